/*
 * Tests for t_sheet_work_layout: how its arrays are sized and kept, how it is copied, and how it
 * is mirrored and shifted. Most tests build a layout through prepare, fill its pieces, cuts and
 * wastes by hand, and then check the counts and coordinates. The mirror tests also use random
 * guillotine layouts and pass them through the layout checker, which must still judge them sound
 * after each flip. Release, then allocate, then reset is the order each fresh layout goes through.
 */
#include "engines/sheet/sheet_work_layout.h"

#include "engines/sheet/sheet_stock.h"

#include "random_guillotine_layout.h"
#include "work_layout_records.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

namespace {

// Releases first, so the same layout can be prepared again. part_count must be set before
// allocate, because the array sizes come from it; reset then marks every part -1.
void prepare(t_sheet_work_layout& layout, int32_t parts, int32_t length, int32_t width)
{
    layout.release();
    layout.part_count = parts;
    layout.L = length;
    layout.W = width;
    layout.allocate();
    layout.reset();
}

}  // namespace

// The expected figures fit 2 + 6n cuts and 4 + 8n wastes for n parts: 3 parts give 20 cuts and 28
// wastes, and 0 parts give 2 and 4.
TEST(SheetWorkLayout, AllocateSizesTheArraysFromThePartCount)
{
    t_sheet_work_layout layout;
    EXPECT_EQ(layout.pieces, nullptr);
    EXPECT_EQ(layout.part_repetition, nullptr);
    prepare(layout, 3, 100, 50);
    EXPECT_EQ(layout.piece_capacity, 3);
    EXPECT_EQ(layout.cut_capacity, 20);
    EXPECT_EQ(layout.waste_capacity, 28);
    EXPECT_EQ(layout.repetition_capacity, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(layout.part_repetition[i], -1);
    // The last waste slot already holds a default waste, so every slot up to the capacity is
    // constructed.
    EXPECT_EQ(layout.wastes[27].parent_waste, -1);  // default-constructed
    EXPECT_EQ(layout.L, 100);
    EXPECT_EQ(layout.W, 50);

    // Allocating again frees the old arrays (LeakSanitizer watches) and
    // starts with empty counts.
    layout.num_pieces = 2;
    // Allocating a second time, without reset, still clears num_pieces.
    layout.allocate();
    EXPECT_EQ(layout.num_pieces, 0);

    // Zero parts still give room for the frame: 2 cuts and 4 wastes.
    prepare(layout, 0, 10, 10);
    EXPECT_EQ(layout.cut_capacity, 2);
    EXPECT_EQ(layout.waste_capacity, 4);
    // With zero parts there is no piece array at all, yet the cut and waste arrays exist.
    EXPECT_EQ(layout.pieces, nullptr);

    layout.release();
    EXPECT_EQ(layout.cuts, nullptr);
    EXPECT_EQ(layout.part_count, 0);
    EXPECT_EQ(layout.cut_capacity, 0);
}

// The cuts pointer is kept, so reset clears only counts and figures and never reallocates.
TEST(SheetWorkLayout, ResetClearsCountsAndFiguresButKeepsArrays)
{
    t_sheet_work_layout layout;
    prepare(layout, 2, 10, 10);
    t_sheet_cut* cuts = layout.cuts;
    layout.num_pieces = 1;
    layout.num_cuts = 2;
    layout.num_wastes = 3;
    layout.part_repetition[1] = 4;
    layout.last_x = 5;
    layout.last_y = 6;
    layout.covered_area_by_parts_full = 1;
    layout.area_max1 = layout.area_max2 = layout.area_max3 = layout.waste_surface = 2;
    layout.reset();
    EXPECT_EQ(layout.cuts, cuts);
    EXPECT_EQ(layout.num_pieces + layout.num_cuts + layout.num_wastes, 0);
    EXPECT_EQ(layout.part_repetition[1], -1);
    EXPECT_EQ(layout.last_x + layout.last_y, 0);
    EXPECT_EQ(layout.covered_area_by_parts_full + layout.area_max1 + layout.area_max2 + layout.area_max3 +
                  layout.waste_surface,
              0.0);
}

// The source holds 5 pieces, 25 cuts and 40 wastes, which is more than a one-part target's
// capacities of 1, 8 and 12.
TEST(SheetWorkLayout, AssignGrowsTargetsThatAreTooSmall)
{
    // A layout made for all five parts copied into one made for a single
    // part: the target's arrays grow instead of being written past.
    t_sheet_work_layout big;
    prepare(big, 5, 300, 200);
    for (int32_t i = 0; i < 5; ++i) {
        big.pieces[big.num_pieces++] = make_piece(i * 10, 0, i * 10 + 8, 8, i);
        big.part_repetition[i] = i % 2;
    }
    for (int32_t i = 0; i < 25; ++i)
        big.cuts[big.num_cuts++] = make_cut(i, 0, i, 200, 1);
    for (int32_t i = 0; i < 40; ++i)
        big.wastes[big.num_wastes++] = t_sheet_waste(i, 0, i + 1, 1);
    big.last_x = 48;
    big.last_y = 8;
    big.covered_area_by_parts_full = 320;
    big.area_max1 = 3;
    big.area_max2 = 2;
    big.area_max3 = 1;
    big.waste_surface = 40;

    t_sheet_work_layout small;
    prepare(small, 1, 1, 1);
    small.assign(big);
    EXPECT_TRUE(small.equals(big));
    // part_repetition still gets all five entries, so its array grows too, even though part_count
    // stays 1.
    EXPECT_EQ(small.part_count, 1);  // the part count is not copied
    EXPECT_GE(small.piece_capacity, 5);
    EXPECT_GE(small.cut_capacity, 25);
    EXPECT_GE(small.waste_capacity, 40);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(small.part_repetition[i], i % 2);
    EXPECT_EQ(small.last_x, 48);
    EXPECT_EQ(small.last_y, 8);
    EXPECT_EQ(small.covered_area_by_parts_full, 320);
    EXPECT_EQ(small.area_max1, 3);
    EXPECT_EQ(small.area_max2, 2);
    EXPECT_EQ(small.area_max3, 1);
    EXPECT_EQ(small.waste_surface, 40);

    // Into a layout without arrays at all.
    t_sheet_work_layout empty;
    // A layout never allocated has null arrays, and assign must create them.
    empty.assign(big);
    EXPECT_TRUE(empty.equals(big));

    small.assign(small);  // self-assignment changes nothing
    EXPECT_TRUE(small.equals(big));
}

// Copying a two-part layout into a six-part one writes only the first two repetition marks. Marks
// 2 to 5 keep their 7, and the target keeps its own part_count.
TEST(SheetWorkLayout, AssignIntoALargerLayoutKeepsTheEntriesBehind)
{
    t_sheet_work_layout candidates;
    prepare(candidates, 2, 50, 40);
    candidates.part_repetition[0] = 0;
    candidates.pieces[candidates.num_pieces++] = make_piece(0, 0, 10, 10);

    t_sheet_work_layout all;
    prepare(all, 6, 1, 1);
    for (int32_t i = 0; i < 6; ++i)
        all.part_repetition[i] = 7;
    t_sheet_piece* pieces = all.pieces;
    all.assign(candidates);
    // Enough capacity means the piece array is reused rather than replaced.
    EXPECT_EQ(all.pieces, pieces);  // large enough: no new array
    EXPECT_EQ(all.part_repetition[0], 0);
    EXPECT_EQ(all.part_repetition[1], -1);
    for (int32_t i = 2; i < 6; ++i)
        EXPECT_EQ(all.part_repetition[i], 7);
    EXPECT_EQ(all.L, 50);
    EXPECT_EQ(all.W, 40);
    EXPECT_EQ(all.num_pieces, 1);
    EXPECT_EQ(all.part_count, 6);
}

// Wastes with zero width or zero height are dropped, and the rest close up in their old order.
TEST(SheetWorkLayout, RemoveEmptyWastesKeepsOrder)
{
    t_sheet_work_layout layout;
    prepare(layout, 1, 100, 100);
    layout.wastes[0] = t_sheet_waste(0, 0, 10, 10);
    layout.wastes[1] = t_sheet_waste(10, 0, 10, 90);  // width 0, tall
    layout.wastes[2] = t_sheet_waste(20, 0, 30, 5);
    layout.wastes[3] = t_sheet_waste(30, 5, 60, 5);  // height 0
    layout.num_wastes = 4;
    layout.remove_empty_wastes();
    ASSERT_EQ(layout.num_wastes, 2);
    EXPECT_EQ(layout.wastes[0].top_x, 0);
    EXPECT_EQ(layout.wastes[1].top_x, 20);
}

// With one part the capacity is 12 wastes; add_waste_slots(3) raises it to 15 and leaves the
// twelve entries as they were.
TEST(SheetWorkLayout, AddWasteSlotsKeepsTheOldWastes)
{
    t_sheet_work_layout layout;
    prepare(layout, 1, 100, 100);  // 12 wastes
    for (int32_t i = 0; i < 12; ++i)
        layout.wastes[layout.num_wastes++] = t_sheet_waste(i, i, i + 5, i + 5);
    layout.add_waste_slots(3);
    ASSERT_EQ(layout.waste_capacity, 15);
    EXPECT_EQ(layout.num_wastes, 12);
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(layout.wastes[i].top_x, i);
    layout.wastes[14] = t_sheet_waste(1, 2, 3, 4);  // the new slots are usable
    layout.add_waste_slots(0);
    EXPECT_EQ(layout.waste_capacity, 15);

    // remake_wastes sets the capacity to exactly the number given and empties the list, whatever
    // it held.
    layout.remake_wastes(2);
    EXPECT_EQ(layout.waste_capacity, 2);
    EXPECT_EQ(layout.num_wastes, 0);
}

// Worked example on a 100 x 60 sheet with kerf 4. The vertical cut at x 30 covers 30..34 and lands
// at 100 - 34 = 66. The span 0..30 of the piece and of the horizontal cut becomes 70..100. The
// waste 34..100 becomes 0..66.
TEST(SheetWorkLayout, MirrorMovesACutBackByItsThickness)
{
    t_sheet_work_layout layout;
    prepare(layout, 2, 100, 60);
    layout.cuts[0] = make_cut(30, 0, 30, 60, 4);   // vertical at x = 30
    layout.cuts[1] = make_cut(0, 20, 30, 20, 4);   // horizontal from 0 to 30
    layout.num_cuts = 2;
    layout.pieces[0] = make_piece(0, 0, 30, 20);
    layout.num_pieces = 1;
    layout.wastes[0] = t_sheet_waste(34, 0, 100, 60);
    layout.num_wastes = 1;

    layout.mirror_along_length(100);
    EXPECT_EQ(layout.cuts[0].top_x, 100 - 30 - 4);
    EXPECT_EQ(layout.cuts[0].bottom_x, 66);
    EXPECT_EQ(layout.cuts[0].top_y, 0);
    EXPECT_EQ(layout.cuts[1].top_x, 70);  // the extent is mirrored, not moved
    EXPECT_EQ(layout.cuts[1].bottom_x, 100);
    EXPECT_EQ(layout.cuts[1].top_y, 20);
    EXPECT_EQ(layout.pieces[0].top_x, 70);
    EXPECT_EQ(layout.pieces[0].bottom_x, 100);
    EXPECT_EQ(layout.pieces[0].length, 30);
    EXPECT_EQ(layout.wastes[0].top_x, 0);
    EXPECT_EQ(layout.wastes[0].bottom_x, 66);
    EXPECT_EQ(layout.wastes[0].width, 66);

    // Along the width of 60, the horizontal cut at y 20 with thickness 4 goes to 60 - 24 = 36. The
    // piece spanning 0..20 goes to 40..60.
    layout.mirror_along_width(60);
    EXPECT_EQ(layout.cuts[1].top_y, 60 - 20 - 4);
    EXPECT_EQ(layout.cuts[0].top_y, 0);
    EXPECT_EQ(layout.cuts[0].bottom_y, 60);
    EXPECT_EQ(layout.pieces[0].top_y, 40);
}

// Kerf runs 0 to 3 and the length 401 to 460 across the seeds. Each mirror must undo itself, so
// flipping both axes twice must give a layout equal to a fresh fill from the same generator.
TEST(SheetWorkLayout, MirroringRandomLayoutsKeepsThemSoundAndTwiceRestores)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const int32_t kerf = int32_t(seed % 4);
        const t_random_guillotine g = t_random_guillotine::make(seed, 400 + int32_t(seed), 250, kerf);
        t_sheet_work_layout layout;
        g.fill(layout);
        t_sheet_work_layout original;
        g.fill(original);
        ASSERT_TRUE(layout_is_sound(check_layout(check_input(layout, kerf)))) << "seed " << seed;

        layout.mirror_along_length(layout.L);
        EXPECT_TRUE(layout_is_sound(check_layout(check_input(layout, kerf)))) << "seed " << seed;
        layout.mirror_along_width(layout.W);
        EXPECT_TRUE(layout_is_sound(check_layout(check_input(layout, kerf)))) << "seed " << seed;
        layout.mirror_along_length(layout.L);
        layout.mirror_along_width(layout.W);
        EXPECT_TRUE(layout.equals(original)) << "seed " << seed;
    }
}

// Pieces whose bottom_y exceeds 190 are dropped, so none touch a 10 wide bottom strip. After the
// flip along the width, the same strip must be clear at the top.
TEST(SheetWorkLayout, MirrorMovesPiecesAwayFromATrim)
{
    // Pieces kept clear of a bottom trim of 10 end clear of a top trim after
    // mirroring along the width.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        t_random_guillotine g = t_random_guillotine::make(seed, 300, 200, 2);
        std::vector<t_sheet_piece> clear_of_trim;
        for (const t_sheet_piece& p : g.pieces)
            if (p.bottom_y <= 190)
                clear_of_trim.push_back(p);
        g.pieces = clear_of_trim;
        t_sheet_work_layout layout;
        g.fill(layout);
        ASSERT_TRUE(layout_is_sound(check_layout(check_input(layout, 2, 0, 0, 10, 0))));
        layout.mirror_along_width(200);
        EXPECT_TRUE(layout_is_sound(check_layout(check_input(layout, 2, 10, 0, 0, 0)))) << "seed " << seed;
    }
}

// Zero and negative shifts leave every position as it was; only positive amounts move anything.
// After shifts of 10 and 20, the piece (1,2)-(3,4) has top_x 11 and bottom_y 24. Cuts and wastes
// move by the same amounts.
TEST(SheetWorkLayout, ShiftMovesEverythingOnlyForwards)
{
    t_sheet_work_layout layout;
    prepare(layout, 1, 100, 100);
    layout.pieces[layout.num_pieces++] = make_piece(1, 2, 3, 4);
    layout.cuts[layout.num_cuts++] = make_cut(5, 0, 5, 10, 1);
    layout.wastes[layout.num_wastes++] = t_sheet_waste(6, 0, 9, 10);
    layout.shift_x(0);
    layout.shift_x(-3);
    layout.shift_y(-1);
    EXPECT_EQ(layout.pieces[0].top_x, 1);
    EXPECT_EQ(layout.pieces[0].top_y, 2);
    layout.shift_x(10);
    layout.shift_y(20);
    EXPECT_EQ(layout.pieces[0].top_x, 11);
    EXPECT_EQ(layout.pieces[0].bottom_y, 24);
    EXPECT_EQ(layout.cuts[0].top_x, 15);
    EXPECT_EQ(layout.cuts[0].bottom_y, 30);
    EXPECT_EQ(layout.wastes[0].bottom_x, 19);
    EXPECT_EQ(layout.wastes[0].top_y, 20);
    EXPECT_EQ(layout.wastes[0].width, 3);  // sizes unchanged
}
