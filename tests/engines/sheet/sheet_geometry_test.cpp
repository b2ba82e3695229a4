/*
 * Checks the small sheet helpers on fixed inputs with known answers: rectangle and cut tests,
 * waste compaction and ordering, clipping to the trimmed area, swapping two blocks of a layout,
 * part matching and turning, and split preference. A final test covers the engine callback slots,
 * using file-scope globals that the plain callback functions write and the test then reads.
 */
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_layout.h"
#include "foundation/engine_callback.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SheetGeometry, ContainmentAndCrossing)
{
    t_sheet_rect r(0, 0, 100, 50);
    t_sheet_cut c;
    c.top_x = 40;
    c.top_y = 0;
    c.bottom_x = 40;
    c.bottom_y = 50;
    EXPECT_TRUE(c.is_vertical());
    EXPECT_FALSE(c.is_horizontal());
    EXPECT_TRUE(c.is_inside(r));
    EXPECT_TRUE(c.crosses_interior(r));  // x strictly inside, y on the edges
    c.top_x = c.bottom_x = 100;          // on the border
    EXPECT_TRUE(c.is_inside(r));
    EXPECT_FALSE(c.crosses_interior(r));
    c.top_x = c.bottom_x = 101;
    EXPECT_FALSE(c.is_inside(r));
    // The cut runs from y = 0 to y = 50, so its length is 50 whatever its x, even after it has
    // been moved outside the rectangle.
    EXPECT_EQ(c.cut_length(), 50);

    EXPECT_TRUE(t_sheet_rect(0, 0, 10, 10).overlaps(t_sheet_rect(9, 9, 20, 20)));
    // Sharing only the edge x = 10 does not count as overlap.
    EXPECT_FALSE(t_sheet_rect(0, 0, 10, 10).overlaps(t_sheet_rect(10, 0, 20, 10)));  // touching
    EXPECT_TRUE(t_sheet_rect(0, 0, 10, 10).overlaps(t_sheet_rect(2, 2, 3, 3)));
}

TEST(SheetGeometry, RemoveDegenerateWastesKeepsOrder)
{
    t_sheet_waste w[5] = {t_sheet_waste(0, 0, 10, 10), t_sheet_waste(10, 0, 10, 10), t_sheet_waste(0, 10, 5, 20),
                          t_sheet_waste(0, 20, 5, 19), t_sheet_waste(5, 10, 9, 11)};
    int32_t count = 5;
    // Compaction works in place: waste 1 has no width and waste 3 has a negative height, so wastes
    // 0, 2 and 4 are left, in their old order, at indices 0 to 2.
    remove_degenerate_wastes(w, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(w[0].bottom_x, 10);
    EXPECT_EQ(w[1].top_y, 10);
    EXPECT_EQ(w[1].top_x, 0);
    EXPECT_EQ(w[2].top_x, 5);
}

TEST(SheetGeometry, ClipToUsableArea)
{
    // Sheet 1000 x 600 with trims top 10, left 20, bottom 30, right 40: the
    // usable area is (20, 10)-(960, 570).
    t_sheet_trim trim;
    trim.top_thick = 10;
    trim.left_thick = 20;
    trim.bottom_thick = 30;
    trim.right_thick = 40;
    const struct {
        int32_t in[4];
        int32_t out[4];
    } cases[] = {
        {{0, 0, 1000, 600}, {20, 10, 960, 570}},         // the whole sheet
        {{100, 100, 200, 200}, {100, 100, 200, 200}},    // inside: unchanged
        {{500, 14, 1000, 570}, {500, 14, 960, 570}},     // over the right trim
        {{965, 14, 1000, 100}, {965, 14, 960, 100}},     // in the right trim: no area left
        {{0, 575, 300, 600}, {20, 575, 300, 570}},       // in the bottom trim: no area left
        {{960, 10, 961, 570}, {960, 10, 960, 570}},      // on the trim's line
    };
    // Each edge is only pulled to its usable bound, so a box lying wholly in a trim ends with its
    // top coordinate past its bottom one rather than being emptied.
    for (const auto& c : cases) {
        int32_t r[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        clip_to_usable_area(r[0], r[1], r[2], r[3], 1000, 600, trim);
        EXPECT_EQ(std::vector<int32_t>(r, r + 4), std::vector<int32_t>(c.out, c.out + 4)) << c.in[0] << " " << c.in[1];
    }
    // No trims: the sheet's own edges.
    int32_t r[4] = {-5, 0, 1200, 600};
    clip_to_usable_area(r[0], r[1], r[2], r[3], 1000, 600, t_sheet_trim());
    EXPECT_EQ(std::vector<int32_t>(r, r + 4), (std::vector<int32_t>{0, 0, 1000, 600}));
}

TEST(SheetGeometry, WastesInReadingOrder)
{
    t_sheet_waste left(0, 0, 10, 10);
    t_sheet_waste right(20, 5, 30, 15);  // same band of y
    EXPECT_EQ(compare_wastes_by_position(left, right), -1);
    EXPECT_EQ(compare_wastes_by_position(right, left), 1);
    // A waste compared with itself gives 1, so the function never reports two wastes as equal.
    EXPECT_EQ(compare_wastes_by_position(left, left), 1);  // equal top_x: the second first
    t_sheet_waste below(0, 20, 10, 30);                    // same column, lower
    EXPECT_EQ(compare_wastes_by_position(below, left), 1);
    EXPECT_EQ(compare_wastes_by_position(left, below), -1);
    t_sheet_waste far(50, 40, 60, 50);  // neither band overlaps
    // With no shared band the result here is -1, even though far lies lower and further right.
    EXPECT_EQ(compare_wastes_by_position(far, left), -1);
}

TEST(SheetGeometry, ShiftExchangesTwoBlocks)
{
    // Two blocks side by side along x: [0, 30) and, after a kerf of 2, [32, 82).
    t_sheet_piece pieces[2];
    pieces[0].top_x = 0;
    pieces[0].bottom_x = 30;
    pieces[0].bottom_y = 10;
    pieces[1].top_x = 32;
    pieces[1].bottom_x = 82;
    pieces[1].bottom_y = 10;
    t_sheet_cut cuts[2];
    cuts[0].top_x = cuts[0].bottom_x = 30;
    cuts[0].bottom_y = 10;
    cuts[1].top_x = cuts[1].bottom_x = 10;
    cuts[1].bottom_y = 10;
    t_sheet_waste wastes[1] = {t_sheet_waste(40, 0, 82, 5)};
    t_sheet_rect r1(0, 0, 30, 10);
    t_sheet_rect r2(32, 0, 82, 10);
    // The blocks are 30 and 50 wide with a kerf of 2. Items in r1 move right by 50 + 2 = 52 (piece
    // 0 goes from 0 to 52, cut 1 from 10 to 62). Items in r2 move left by 30 + 2 = 32 (piece 1
    // goes from 32 to 0, the waste from 40 to 8). Cut 0 on the block boundary at x = 30 is left
    // where it is.
    shift_layout_contents(pieces, 2, cuts, 2, wastes, 1, 0, -1, -1, r1, r2, true, 30, 50, 2);
    EXPECT_EQ(pieces[0].top_x, 52);
    EXPECT_EQ(pieces[0].bottom_x, 82);
    EXPECT_EQ(pieces[1].top_x, 0);
    EXPECT_EQ(pieces[1].bottom_x, 50);
    EXPECT_EQ(cuts[0].top_x, 30);  // skipped
    EXPECT_EQ(cuts[1].top_x, 62);
    EXPECT_EQ(wastes[0].top_x, 8);
    EXPECT_EQ(pieces[0].top_y, 0);  // the other axis stays
}

TEST(SheetGeometry, SmallHelpers)
{
    t_sheet_piece pieces[2];
    pieces[0].top_x = 10;
    pieces[0].bottom_x = 40;
    pieces[0].bottom_y = 20;
    pieces[1].top_x = 200;
    pieces[1].bottom_x = 300;
    pieces[1].bottom_y = 20;
    EXPECT_EQ(max_piece_x_in_rect(pieces, 2, t_sheet_rect(0, 0, 100, 100)), 40);
    // No piece lies in x 50..100, so the result is the rectangle's own left edge.
    EXPECT_EQ(max_piece_x_in_rect(pieces, 2, t_sheet_rect(50, 0, 100, 100)), 50);
    EXPECT_EQ(max_piece_y_in_rect(pieces, 2, t_sheet_rect(0, 0, 400, 100)), 20);

    t_sheet_part parts[3];
    parts[0].length = 30;
    parts[0].width = 20;
    parts[1].length = 20;
    parts[1].width = 30;
    parts[1].allow_rotation = 1;
    parts[2].length = 20;
    parts[2].width = 30;
    parts[2].allow_rotation = 0;
    t_sheet_piece placed;
    placed.part_index = 0;
    // The placed piece refers to part 0 (30 x 20). Part 0 matches as it lies and gives 1; part 1
    // (20 x 30) matches only when turned and is allowed to turn, so it gives 2; part 2 is the same
    // size but may not turn, so it gives 0.
    EXPECT_EQ(part_matches_piece(parts, 3, 0, placed), 1);
    EXPECT_EQ(part_matches_piece(parts, 3, 1, placed), 2);
    EXPECT_EQ(part_matches_piece(parts, 3, 2, placed), 0);
    // Part index 3 is past the count of 3, and part_index 9 on the next check is out of range too;
    // both give 0.
    EXPECT_EQ(part_matches_piece(parts, 3, 3, placed), 0);
    placed.part_index = 9;
    EXPECT_EQ(part_matches_piece(parts, 3, 0, placed), 0);

    int32_t pair[2] = {1, 2};
    // Swapping the sides also swaps the two entries of the paired array.
    swap_part_sides(parts[0], pair);
    EXPECT_EQ(parts[0].length, 20);
    EXPECT_EQ(parts[0].width, 30);
    EXPECT_EQ(pair[0], 2);

    parts[0].grain = 1;
    parts[1].grain = 2;
    parts[2].grain = 0;
    t_sheet_part turned[3];
    // Turning swaps length and width and exchanges grain 1 with grain 2; grain 0 stays 0. Source
    // and destination may be the same array.
    rotate_part_list(parts, 3, turned);
    EXPECT_EQ(turned[0].length, 30);
    EXPECT_EQ(turned[0].grain, 2);
    EXPECT_EQ(turned[1].grain, 1);
    EXPECT_EQ(turned[2].grain, 0);
    rotate_part_list(parts, 3, parts);  // in place
    EXPECT_EQ(parts[0].length, 30);
    EXPECT_EQ(parts[0].width, 20);

    const int32_t a[2] = {5, 100};
    const int32_t b[2] = {5, 5};
    const int32_t c[2] = {20, 100};
    const int32_t d[2] = {20, 90};
    // With a threshold of 10, a has only its 5 side below it while b has both sides below, so a is
    // preferred.
    EXPECT_TRUE(prefer_split_by_threshold(a, b, 10));   // one side below against two
    EXPECT_FALSE(prefer_split_by_threshold(b, a, 10));
    // Equal short sides: the first is preferred when the second's long side is shorter.
    EXPECT_TRUE(prefer_split_by_threshold(c, d, 10));
    EXPECT_FALSE(prefer_split_by_threshold(d, c, 10));
    EXPECT_FALSE(prefer_split_by_threshold(c, c, 10));
    const int32_t e[2] = {15, 100};
    EXPECT_TRUE(prefer_split_by_threshold(e, c, 10));  // shorter short side

    t_sheet_cut cuts[2];
    cuts[0].top_x = 30;
    cuts[0].bottom_x = 90;
    cuts[0].top_y = cuts[0].bottom_y = 50;
    cuts[1].top_x = cuts[1].bottom_x = 20;
    cuts[1].bottom_y = 100;
    EXPECT_TRUE(cut_inside_corner_rect(cuts, 2, 1, 1, t_sheet_rect(0, 0, 100, 100)));
    EXPECT_TRUE(cut_inside_corner_rect(cuts, 2, 1, 2, t_sheet_rect(0, 0, 100, 100)));
    EXPECT_FALSE(cut_inside_corner_rect(cuts, 2, 1, 2, t_sheet_rect(0, 0, 20, 100)));  // degenerate
    // This rectangle ends at y = 40, above the horizontal cut at y = 50.
    EXPECT_FALSE(cut_inside_corner_rect(cuts, 2, 0, 2, t_sheet_rect(0, 0, 100, 40)));

    t_sheet_layout layout;
    t_sheet_layout_arrays arrays = {new t_sheet_piece[1], nullptr, nullptr};
    t_sheet_piece* given = arrays.pieces;
    // The allocated pieces array moves into the layout, and arrays.pieces is null afterwards.
    swap_layout_arrays(layout, arrays);
    EXPECT_EQ(layout.pieces, given);
    EXPECT_EQ(arrays.pieces, nullptr);
}

namespace {
// The callbacks store their arguments here so the test can see what was passed; the values carry
// over between calls.
int64_t g_seen = 0;
void remember(int64_t user) { g_seen = user; }
double g_value = 0;
void remember_value(int64_t user, double value)
{
    g_seen = user;
    g_value = value;
}
}  // namespace

TEST(EngineCallback, CallsWithItsUserValue)
{
    t_engine_callback slot;
    EXPECT_FALSE(slot.is_set());
    // Calling a slot that was never set does nothing and does not fail.
    slot.call();  // an empty slot does nothing
    slot.set(remember, -42);
    slot.call();
    EXPECT_EQ(g_seen, -42);
    // The stored user value (7) is passed along with the value given at call time (1.5).
    t_engine_value_callback timed(remember_value, 7);
    timed.call(1.5);
    EXPECT_EQ(g_seen, 7);
    EXPECT_EQ(g_value, 1.5);
}
