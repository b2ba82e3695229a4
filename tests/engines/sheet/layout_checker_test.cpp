/*
 * Tests a layout checker that reads sheets given as pieces and cuts in integer coordinates, and
 * optionally a part list with quantities. It reports a count for each kind of fault: overlaps,
 * pieces outside the usable area, missing kerfs, non-guillotine cuts, regions holding several
 * pieces, cuts off the sheet, overused parts, wrong sizes and unknown parts. Most tests copy the
 * hand-made sound_layout and break it in one way. Random guillotine layouts and the optimiser's
 * own records, read through to_check_layout and to_check_layouts, are checked too.
 */
#include "support/layout_checker.h"

#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_layout_set.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_work_layout.h"
#include "random_guillotine_layout.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A piece is the rectangle x1..x2 by y1..y2; part defaults to -1 in tests that pass no part list.
t_check_piece piece(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t part = -1)
{
    t_check_piece p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.part = part;
    return p;
}

// A cut runs from (x1, y1) to (x2, y2) with a band of the given thickness; equal x makes it
// vertical, equal y horizontal.
t_check_cut cut(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t thickness)
{
    t_check_cut c;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.thickness = thickness;
    return c;
}

t_check_part check_part(int64_t length, int64_t width, int32_t quantity, bool may_rotate = true)
{
    t_check_part p;
    p.length = length;
    p.width = width;
    p.quantity = quantity;
    p.may_rotate = may_rotate;
    return p;
}

// A sound two-stage layout: sheet 1000 x 600 with a trim of 10 all round,
// kerf 4. Strip 1 (y 10..210) holds pieces 300 x 200 and 200 x 300 turned;
// strip 2 (y 214..514) one 500 x 300 piece.
t_check_layout sound_layout()
{
    t_check_layout l;
    l.sheet.length = 1000;
    l.sheet.width = 600;
    l.sheet.trim_top = l.sheet.trim_left = l.sheet.trim_bottom = l.sheet.trim_right = 10;
    l.kerf = 4;
    // Kerf trace: piece 0 ends at x 310, so piece 1 starts at 310 + 4 = 314; strip 1 ends at y
    // 210, so strip 2 starts at 214, and its piece ends at 514, inside the bottom trim line at 600
    // - 10 = 590.
    l.pieces = {piece(10, 10, 310, 210, 0), piece(314, 10, 614, 210, 1), piece(10, 214, 510, 514, 2)};
    // One cut crosses the whole sheet between the strips, two vertical cuts close strip 1's
    // pieces, and strip 2's piece is freed by cuts at x 510 and y 514.
    l.cuts = {cut(0, 210, 1000, 210, 4), cut(310, 0, 310, 210, 4), cut(614, 0, 614, 210, 4),
              cut(510, 214, 510, 600, 4), cut(0, 514, 510, 514, 4)};
    return l;
}

std::vector<t_check_part> sound_parts()
{
    // Part 2 may not rotate, but its piece lies unturned at 500 x 300, so every part is used once,
    // matching its quantity.
    return {check_part(300, 200, 1), check_part(200, 300, 1), check_part(500, 300, 1, false)};
}

}  // namespace

TEST(LayoutChecker, PassesASoundLayout)
{
    const t_check_report report = check_layout(sound_layout(), sound_parts());
    EXPECT_TRUE(layout_is_sound(report));
    EXPECT_TRUE(report.cuts_guillotine);
    EXPECT_TRUE(report.pieces_guillotine);
    EXPECT_EQ(report.uses, (std::vector<int>{1, 1, 1}));
}

TEST(LayoutChecker, FlagsAHandMadeOverlap)
{
    t_check_layout l = sound_layout();
    // The extra piece spans x 300..400 and y 100..150, so it meets piece 0 at x 300..310 and piece
    // 1 at x 314..400, and the cut at x 310 runs through it.
    l.pieces.push_back(piece(300, 100, 400, 150));
    const t_check_report report = check_layout(l);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.overlaps, 2);  // it meets pieces 0 and 1
    EXPECT_GE(report.cuts_through_pieces, 1);
    EXPECT_NE(report.text().find("overlaps"), std::string::npos);

    // Touching edges are no overlap (without a kerf to keep).
    t_check_layout touching;
    touching.sheet.length = touching.sheet.width = 100;
    touching.pieces = {piece(0, 0, 50, 50), piece(50, 0, 100, 50), piece(0, 50, 50, 100)};
    EXPECT_TRUE(layout_is_sound(check_layout(touching)));
}

TEST(LayoutChecker, FlagsAPieceInTheTrim)
{
    struct t_case {
        const char* name;
        t_check_piece p;
    };
    // Each case breaks one bound: x 5 and y 5 fall in the left and top trims of 10, x 995 and y
    // 595 pass the right and bottom lines at 990 and 590, x -50 leaves the sheet, and x1 = x2
    // gives no area.
    const t_case cases[] = {
        {"left trim", piece(5, 530, 100, 580)},   {"top trim", piece(520, 5, 600, 100)},
        {"right trim", piece(900, 530, 995, 590)}, {"bottom trim", piece(520, 530, 600, 595)},
        {"off the sheet", piece(-50, 530, 8, 580)}, {"no area", piece(700, 300, 700, 400)},
    };
    for (const t_case& c : cases) {
        t_check_layout l = sound_layout();
        l.pieces.push_back(c.p);
        const t_check_report report = check_layout(l);
        EXPECT_EQ(report.pieces_outside, 1) << c.name;
        EXPECT_FALSE(report.ok()) << c.name;
    }
}

TEST(LayoutChecker, FlagsAMissingKerf)
{
    // The second piece of strip 1 starts right behind the first: the cut
    // between them has no room.
    t_check_layout l = sound_layout();
    // Piece 1 now starts 1 unit after piece 0 ends at 310, short of the kerf of 4.
    l.pieces[1] = piece(311, 10, 611, 210, 1);
    t_check_report report = check_layout(l, sound_parts());
    EXPECT_EQ(report.kerf_violations, 1);
    EXPECT_EQ(report.cuts_through_pieces, 1);  // the band 310..314 meets it
    EXPECT_FALSE(report.ok());

    // Pieces meeting at a corner need a kerf along one axis as well.
    t_check_layout corner;
    corner.sheet.length = corner.sheet.width = 100;
    corner.kerf = 2;
    // The gaps are 1 in both x and y, below the kerf of 2 on either axis; the moved piece leaves a
    // full gap of 2 along x, which suffices even though the two pieces meet at y 50.
    corner.pieces = {piece(0, 0, 50, 50), piece(51, 51, 100, 100)};
    report = check_layout(corner);
    EXPECT_EQ(report.kerf_violations, 1);
    corner.pieces[1] = piece(52, 50, 100, 100);
    EXPECT_TRUE(layout_is_sound(check_layout(corner)));
}

TEST(LayoutChecker, FlagsANonGuillotineCutSet)
{
    // The pinwheel: five pieces, no cut from edge to edge.
    t_check_layout l;
    l.sheet.length = l.sheet.width = 100;
    // Four 70 x 30 or 30 x 70 pieces circle a 40 x 40 centre, so any straight line across the
    // sheet enters a piece.
    l.pieces = {piece(0, 0, 70, 30), piece(70, 0, 100, 70), piece(30, 70, 100, 100), piece(0, 30, 30, 100),
                piece(30, 30, 70, 70)};
    l.cuts = {cut(0, 30, 70, 30, 0), cut(70, 0, 70, 70, 0), cut(30, 70, 100, 70, 0), cut(30, 30, 30, 100, 0)};
    const t_check_report report = check_layout(l);
    EXPECT_FALSE(report.cuts_guillotine);
    EXPECT_EQ(report.unreached_cuts, 4);
    EXPECT_FALSE(report.pieces_guillotine);
    EXPECT_EQ(report.overlaps + report.kerf_violations + report.pieces_outside, 0);
    EXPECT_FALSE(report.ok());

    // A cut across a region's edge, and a slanted cut.
    t_check_layout s = sound_layout();
    s.cuts.push_back(cut(400, 214, 400, 600, 4));  // would cut through strip 2's piece
    EXPECT_FALSE(check_layout(s).ok());
    s = sound_layout();
    s.cuts.push_back(cut(700, 300, 800, 400, 4));
    t_check_report slanted = check_layout(s);
    EXPECT_FALSE(slanted.cuts_guillotine);
}

TEST(LayoutChecker, FlagsPiecesLeftInOneRegionAndCutsOffTheSheet)
{
    t_check_layout l = sound_layout();
    // Dropping the cut at x 310 leaves a valid guillotine sequence of cuts, but pieces 0 and 1 now
    // share one region.
    l.cuts.erase(l.cuts.begin() + 1);  // strip 1 no longer separates its pieces
    t_check_report report = check_layout(l);
    EXPECT_TRUE(report.cuts_guillotine);
    EXPECT_EQ(report.unseparated_regions, 1);
    EXPECT_FALSE(report.ok());

    l = sound_layout();
    l.cuts.push_back(cut(0, 600, 1001, 600, 0));
    report = check_layout(l);
    EXPECT_EQ(report.cuts_outside, 1);
}

TEST(LayoutChecker, FlagsPartsUsedTooOftenAndPiecesOfTheWrongSize)
{
    const std::vector<t_check_part> parts = sound_parts();
    t_check_layout l = sound_layout();
    // Usage is counted over all sheets.
    t_check_report report = check_layouts({l, l}, parts);
    EXPECT_EQ(report.overused_parts, 3);
    EXPECT_EQ(report.uses, (std::vector<int>{2, 2, 2}));
    EXPECT_NE(report.text().find("part 0 is used 2 times, its quantity is 1"), std::string::npos);
    t_check_layout outside = l;
    // The 5 x 5 piece sits in the corner trim, and the report names it by sheet position 1 and
    // piece index 3.
    outside.pieces.push_back(piece(995, 0, 1000, 5));
    EXPECT_NE(check_layouts({l, outside}).text().find("sheet 1: piece 3"), std::string::npos);
    std::vector<t_check_part> two_each = parts;
    for (t_check_part& p : two_each)
        p.quantity = 2;
    EXPECT_TRUE(layout_is_sound(check_layouts({l, l}, two_each)));

    // Part 2 may not rotate: its piece laid turned is the wrong size.
    l.pieces[2] = piece(10, 214, 310, 714, 2);
    l.sheet.width = 1000;
    l.cuts = {cut(0, 210, 1000, 210, 4), cut(310, 0, 310, 210, 4), cut(614, 0, 614, 210, 4)};
    report = check_layout(l, parts);
    EXPECT_EQ(report.size_mismatches, 1);

    // A piece naming no part.
    l = sound_layout();
    l.pieces[0].part = 7;
    report = check_layout(l, parts);
    EXPECT_EQ(report.unknown_parts, 1);
}

TEST(LayoutChecker, RandomGuillotineLayoutsPassAndBrokenCopiesFail)
{
    for (unsigned seed = 1; seed <= 80; ++seed) {
        // Kerfs 0 to 3 cycle with the seed, so each is tried 20 times over the 80 seeds.
        const int32_t kerf = int32_t(seed % 4);
        const t_random_guillotine g = t_random_guillotine::make(seed, 600, 400, kerf);
        t_sheet_work_layout layout;
        g.fill(layout);
        t_sheet_stock sheet;
        sheet.length = 600;
        sheet.width = 400;
        t_check_layout l = to_check_layout(layout, sheet, kerf);
        ASSERT_TRUE(layout_is_sound(check_layout(l))) << "seed " << seed;
        if (l.pieces.size() < 2)
            continue;

        // A piece placed twice overlaps itself.
        t_check_layout doubled = l;
        doubled.pieces.push_back(l.pieces[0]);
        EXPECT_GE(check_layout(doubled).overlaps, 1) << "seed " << seed;

        // Shuffling the cut list does not matter.
        std::mt19937 gen(seed);
        std::shuffle(l.cuts.begin(), l.cuts.end(), gen);
        EXPECT_TRUE(layout_is_sound(check_layout(l))) << "seed " << seed;

        // Without any cut the pieces alone are still separable.
        t_check_layout uncut = l;
        uncut.cuts.clear();
        const t_check_report r = check_layout(uncut);
        EXPECT_TRUE(r.pieces_guillotine) << "seed " << seed;
        EXPECT_TRUE(layout_is_sound(r)) << "seed " << seed;

        // Moving one piece onto the band of a cut that separates it is seen.
        t_check_layout moved = l;
        // Only the first cut is tried, and only when it is vertical; the first piece whose right
        // edge lies on it within its y range moves 1 to the right, and the loop stops after that
        // single check.
        const t_check_cut& c = l.cuts.front();
        for (t_check_piece& p : moved.pieces) {
            const bool vertical = c.x1 == c.x2;
            if (vertical && p.x2 == c.x1 && p.y1 >= c.y1 && p.y2 <= c.y2) {
                p.x1 += 1;
                p.x2 += 1;
                const t_check_report broken = check_layout(moved);
                EXPECT_FALSE(broken.ok()) << "seed " << seed;
                break;
            }
        }
    }
}

TEST(LayoutChecker, AdaptsTheOptimisersRecords)
{
    t_sheet_part parts[3];
    for (int32_t i = 0; i < 3; ++i) {
        parts[i].length = 300;
        parts[i].width = 200;
        // Only part 2 forbids rotation, and it becomes 500 x 300; no quantity is set here, yet the
        // test expects to_check_parts to give 1.
        parts[i].allow_rotation = i == 2 ? 0 : 1;
        parts[i].index = i;
    }
    parts[2].length = 500;
    parts[2].width = 300;
    const std::vector<t_check_part> check_parts = to_check_parts(parts, 3);
    ASSERT_EQ(check_parts.size(), 3u);
    EXPECT_EQ(check_parts[2].length, 500);
    EXPECT_FALSE(check_parts[2].may_rotate);
    EXPECT_EQ(check_parts[0].quantity, 1);

    t_sheet_stock stock;
    stock.length = 1000;
    stock.width = 600;
    // A single trim value of 10, which the adapted sheet reports on its right and top sides.
    stock.trim = t_sheet_trim(10);
    stock.index = 4;

    const t_check_layout hand = sound_layout();
    // The optimiser's layout is built by hand from the sound layout's piece corners and cut
    // thicknesses.
    t_sheet_layout* layout = new t_sheet_layout;
    layout->L = 1000;
    layout->W = 600;
    layout->index_repository = 4;
    layout->num_pieces = int32_t(hand.pieces.size());
    layout->pieces = new t_sheet_piece[hand.pieces.size()];
    for (size_t i = 0; i < hand.pieces.size(); ++i) {
        t_sheet_piece& p = layout->pieces[i];
        p.top_x = int32_t(hand.pieces[i].x1);
        p.top_y = int32_t(hand.pieces[i].y1);
        p.bottom_x = int32_t(hand.pieces[i].x2);
        p.bottom_y = int32_t(hand.pieces[i].y2);
        // Naming part 0 on piece 1 makes part 0 used twice and part 1 not at all, until piece 1 is
        // set back to part 1 further down.
        p.part_index = i == 1 ? 0 : int32_t(i);  // 200 x 300 is part 0 turned
    }
    layout->num_cuts = int32_t(hand.cuts.size());
    layout->cuts = new t_sheet_cut[hand.cuts.size()];
    for (size_t i = 0; i < hand.cuts.size(); ++i) {
        t_sheet_cut& c = layout->cuts[i];
        c.top_x = int32_t(hand.cuts[i].x1);
        c.top_y = int32_t(hand.cuts[i].y1);
        c.bottom_x = int32_t(hand.cuts[i].x2);
        c.bottom_y = int32_t(hand.cuts[i].y2);
        c.thickness = int32_t(hand.cuts[i].thickness);
    }

    const t_check_layout adapted = to_check_layout(*layout, stock, 4);
    EXPECT_EQ(adapted.sheet.trim_right, 10);
    EXPECT_EQ(adapted.pieces.size(), 3u);
    EXPECT_EQ(adapted.cuts.size(), 5u);
    // Part 0 is placed twice but exists once.
    t_check_report report = check_layout(adapted, check_parts);
    EXPECT_EQ(report.overused_parts, 1);
    EXPECT_EQ(report.uses[1], 0);

    t_sheet_layout_set set;
    set.add_layout(layout);
    const std::vector<t_check_layout> all = to_check_layouts(set, &stock, 1, 4);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].sheet.trim_top, 10);
    // With part 1 restored on piece 1, usage matches the quantities, and the layout read again
    // through the set passes.
    layout->pieces[1].part_index = 1;
    EXPECT_TRUE(layout_is_sound(check_layouts(to_check_layouts(set, &stock, 1, 4), check_parts)));
}
