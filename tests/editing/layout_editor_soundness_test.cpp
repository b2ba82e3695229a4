// The smallest cases of edits that used to leave an unsound layout: a cut
// for a rest thinner than the kerf, wastes joined over free area only, a
// trim step that repeated the main cut, piece sizes beyond 32 bits, and a
// failed move that must restore every array.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "layout_editor_invariant.h"
#include "layout_editor_test_util.h"

using namespace editor_test;
using namespace editor_invariant;

namespace {

using t_rects = std::vector<t_rect>;

TEST(LayoutEditorSoundness, RestNoWiderThanTheKerfGetsACutAsThickAsTheRest)
{
    // 293 x 1789, kerf 3: the first piece leaves a waste 564 high; a piece
    // 563 high in it leaves a rest of 1. Its cut is 1 thick, so that the band
    // ends at the sheet's edge instead of reaching past it.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(3);
    load(engine, 293, 1789, {}, {{0, 0, 293, 1789}}, {});
    ASSERT_EQ(insert(engine, 0, 0, 293, 1222).ok, 1);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 1225, 293, 1789}}));
    ASSERT_EQ(insert(engine, 0, 1225, 100, 1788).ok, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 1222, 293, 1222}, {0, 1788, 293, 1788}, {100, 1225, 100, 1788}}));
    EXPECT_EQ(engine.layout->cuts[1].thickness, 1);
    EXPECT_EQ(wastes_of(engine), (t_rects{{103, 1225, 293, 1788}}));
    EXPECT_EQ(check_editor_layout(engine), "");
    EXPECT_TRUE(engine.cuts_form_guillotine_tree());

    // Then a move and the removal of the first piece: the wastes stay
    // disjoint and a later insertion lands on free area.
    uint8_t ok = 0;
    engine.move_piece(1, 193, 1225, 293, 1788, 0, 0, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(check_editor_layout(engine), "");
    engine.remove_piece(0);
    EXPECT_EQ(check_editor_layout(engine), "");
    EXPECT_EQ(pieces_of(engine), (t_rects{{193, 1225, 293, 1788}}));
    ASSERT_EQ(insert(engine, 0, 1300, 150, 1789).ok, 1);
    EXPECT_EQ(check_editor_layout(engine), "");
    EXPECT_EQ(insert(engine, 0, 0, 290, 1000).ok, 1);
    EXPECT_EQ(check_editor_layout(engine), "");

    // Kerf 6, a rest of 3 beside the cut above: the new cut fills the rest
    // and touches that cut's band without reaching into it.
    t_layout_editor_engine six;
    six.set_cutter_thickness(6);
    load(six, 1195, 587, {}, {{0, 0, 1195, 587}}, {});
    ASSERT_EQ(insert(six, 79, 18, 1274, 581).ok, 1);
    ASSERT_EQ(insert(six, 595, 582, 1649, 597).ok, 1);
    EXPECT_EQ(cuts_of(six), (t_rects{{0, 563, 1195, 563}, {1054, 569, 1054, 587}, {0, 569, 1054, 569}}));
    EXPECT_EQ(six.layout->cuts[2].thickness, 3);
    EXPECT_EQ(check_editor_layout(six), "");
    EXPECT_TRUE(six.cuts_form_guillotine_tree());
}

TEST(LayoutEditorSoundness, WastesJoinOnlyOverFreeArea)
{
    // A vertical cut between a tall waste on its left and a short one on its
    // right, with a piece above the short one: the union across the cut
    // would cover the piece, so only the band joins the left waste.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 200, 300, {{104, 104, 200, 300}}, {{0, 0, 100, 300}, {104, 0, 200, 100}},
         {{100, 0, 100, 300}, {104, 100, 200, 100}});
    t_sheet_cut cut = engine.layout->cuts[0];
    engine.merge_wastes_beside_cut(cut);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 104, 300}, {104, 0, 200, 100}}));

    // Wastes of the same extent along the cut become one rectangle with the
    // band; one shorter than the other joins where the rest beside it is
    // free, and the joined waste keeps the longer extent.
    load(engine, 200, 300, {}, {{104, 0, 200, 300}, {0, 0, 100, 200}}, {{100, 0, 100, 300}});
    cut = engine.layout->cuts[0];
    engine.merge_wastes_beside_cut(cut);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 200, 300}}));

    // A later merge starts from what the first one made, never from a union
    // that reaches over a cut band.
    load(engine, 300, 300, {{0, 154, 150, 300}},
         {{0, 0, 150, 150}, {154, 0, 300, 300}}, {{150, 0, 150, 300}, {0, 150, 150, 150}});
    engine.remove_unused_cuts();
    EXPECT_EQ(check_editor_layout(engine), "");
    EXPECT_EQ(cuts_of(engine), (t_rects{{150, 0, 150, 300}, {0, 150, 150, 150}}));
    engine.remove_piece(0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 300, 300}}));
}

TEST(LayoutEditorSoundness, CutBeyondAnUnlistedStripStaysWithItsPiece)
{
    // Kerf 3, minimal break length 16: the piece above keeps a strip of 13
    // without a cut of its own; the cut at y = 50 separates it from what lies
    // below. Removing the piece below keeps that cut, so that a piece put
    // there later is cut off from the piece above.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(3);
    engine.set_minimal_break_length(16);
    load(engine, 100, 100, {{0, 0, 100, 37}, {0, 53, 100, 100}}, {}, {{0, 50, 100, 50}});
    engine.remove_piece(1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 50, 100, 50}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 53, 100, 100}}));
    ASSERT_EQ(insert(engine, 0, 53, 50, 80).ok, 1);
    EXPECT_TRUE(engine.cuts_form_guillotine_tree());
    EXPECT_EQ(check_editor_layout(engine), "");

    // A cut beyond another cut's band faces nothing across it: it goes.
    load(engine, 100, 100, {{0, 0, 100, 37}}, {{0, 43, 100, 100}}, {{0, 37, 100, 37}, {0, 40, 100, 40}});
    engine.remove_unused_cuts();
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 37, 100, 37}}));
}

TEST(LayoutEditorSoundness, TrimStepDoesNotRepeatTheMainCut)
{
    // Bottom trim 10, kerf 6, minimal break width 15: the 200 x 479 piece
    // fills the waste up to the bottom allowance of 21, so its main cut at
    // y = 479 is the trim cut as well; it is made once, with one waste.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(6);
    engine.set_minimal_break_width(15);
    t_trims trims;
    trims.bottom = 10;
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {}, trims);
    const t_insert_result r = insert(engine, 0, 0, 200, 479);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{200, 0, 200, 500}, {0, 479, 200, 479}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{206, 0, 1000, 500}, {0, 485, 200, 500}}));
    EXPECT_EQ(check_editor_layout(engine), "");
}

TEST(LayoutEditorSoundness, PieceExtentsBeyond32BitsAreRefused)
{
    t_layout_editor_engine engine;
    load(engine, 1000, 500, {{0, 0, 10, 10}}, {{0, 0, 1, 1}}, {});
    engine.set_piece(0, -2000000000, 0, 2000000000, 10, 0, 5);
    EXPECT_EQ(pieces_of(engine), (t_rects{{0, 0, 10, 10}}));
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 100.0);
    engine.set_waste(0, 0, -2000000000, 10, 2000000000);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1, 1}}));

    // The largest extent that fits is taken, its area in full.
    engine.set_piece(0, 0, 0, INT32_MAX, 2, 0, 5);
    EXPECT_EQ(engine.layout->pieces[0].length, INT32_MAX);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 2.0 * INT32_MAX);
}

TEST(LayoutEditorSoundness, FailedMoveRestoresEveryArray)
{
    // A layout as a file may leave it, with a cut that no piece needs: the
    // failed move keeps it, and every field of every record (during the
    // attempt the unused cut went and its wastes joined).
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {{0, 0, 200, 100}, {204, 0, 400, 100}}, {{404, 0, 1000, 100}, {0, 104, 600, 500}, {604, 104, 1000, 500}},
         {{0, 100, 1000, 100}, {200, 0, 200, 100}, {400, 0, 400, 100}, {600, 104, 600, 500}});
    engine.layout->wastes[1].level = 3;
    engine.layout->wastes[1].parent_waste = 7;
    engine.layout->cuts[2].level = 2;
    engine.layout->pieces[1].rotated = 1;
    const t_snapshot before = snapshot(engine);
    uint8_t ok = 7;
    engine.move_piece(0, 0, 104, 700, 600, 0, 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(same_records(before, snapshot(engine)));
    EXPECT_EQ(engine.notify, 1);

    // A refused insertion leaves it as well.
    const t_insert_result r = insert(engine, 0, 104, 700, 600);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(same_records(before, snapshot(engine)));
}

TEST(LayoutEditorSoundness, WastesEnterATrimOnlyWhereTheyReachTheSheetsEdge)
{
    // Sheet 1000 x 500 with trims top 10, left 30, bottom 20, right 40: a
    // side that ends inside a trim short of the edge moves back to the
    // trim's line; a side on the edge (where insertion keeps pieces out of
    // the trim) or within the usable area stays.
    t_layout_editor_engine engine;
    engine.set_sheet(1000, 500, 10, 30, 20, 40);
    const struct {
        t_rect in;
        t_rect out;
    } cases[] = {
        {{0, 0, 1000, 500}, {0, 0, 1000, 500}},        // on every edge
        {{5, 5, 995, 495}, {30, 10, 960, 480}},        // inside every trim
        {{100, 100, 200, 200}, {100, 100, 200, 200}},  // within the usable area
        {{30, 10, 960, 480}, {30, 10, 960, 480}},      // on the trims' lines
        {{0, 200, 970, 500}, {0, 200, 960, 500}},      // on two edges, in the right trim
    };
    for (const auto& c : cases) {
        t_rect r = c.in;
        engine.keep_within_trims(r[0], r[1], r[2], r[3]);
        EXPECT_EQ(r, c.out) << c.in[0] << " " << c.in[1] << " " << c.in[2] << " " << c.in[3];
    }
}

TEST(LayoutEditorSoundness, AWasteGrowsOverABandInATrimOnlyUpToTheTrim)
{
    // Sheet 1000 x 500 with a top trim of 10 and a right trim of 20, kerf 4,
    // as a run leaves it: the cuts start at the top trim, the strip right of
    // the last cut is no waste. Removing the right piece takes its cut away;
    // the waste grows over that cut's band only up to the right trim, so a
    // piece put there stays out of the trim.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {{0, 10, 496, 500}, {500, 10, 980, 500}}, {},
         {{496, 10, 496, 500}, {980, 10, 980, 500}}, t_trims{10, 0, 0, 20});
    engine.remove_piece(1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{496, 10, 496, 500}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{500, 10, 980, 500}}));
    uint8_t ok = 7;
    engine.can_insert_piece(500, 10, 982, 500, 0, ok);
    EXPECT_EQ(ok, 0);
    engine.can_insert_piece(500, 10, 980, 500, 0, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(check_editor_layout(engine), "");
}

} // namespace
