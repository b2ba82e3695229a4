// The engine object: construction, setters with their clamps, loading and
// reading back, the layout relations, remove_unused_cuts and the change
// callbacks.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "editing/layout_editor_engine.h"
#include "layout_editor_test_util.h"

using namespace editor_test;

namespace {

TEST(LayoutEditorEngine, NewEngineDefaults)
{
    t_layout_editor_engine engine;
    EXPECT_EQ(engine.get_insert_mode(), 0);
    EXPECT_EQ(engine.get_maximal_cut_length(), 0);
    EXPECT_EQ(engine.get_number_of_stages(), 2);
    EXPECT_EQ(engine.get_cutter_thickness(), 0);
    EXPECT_EQ(engine.enabled, 1);
    EXPECT_EQ(engine.busy, 0);
    EXPECT_EQ(engine.notify, 1);
    EXPECT_EQ(engine.layout, nullptr);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(engine.get_number_of_wastes(), 0);

    char buffer[32];
    std::memset(buffer, 'x', sizeof(buffer));
    engine.get_version(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "2021.03.01.0");
    // A short buffer gets a shortened, terminated text and nothing beyond.
    char small[6];
    std::memset(small, 'x', sizeof(small));
    engine.get_version(small, 5);
    EXPECT_STREQ(small, "2021");
    EXPECT_EQ(small[5], 'x');
}

TEST(LayoutEditorEngine, SetterClamps)
{
    t_layout_editor_engine engine;
    engine.set_insert_mode(2);
    engine.set_insert_mode(3);
    EXPECT_EQ(engine.get_insert_mode(), 2);
    engine.set_insert_mode(-1);
    EXPECT_EQ(engine.get_insert_mode(), 2);

    engine.set_first_direction_multi_stages(5);
    EXPECT_EQ(engine.get_first_direction_multi_stages(), 2);
    engine.set_first_direction_multi_stages(1);
    EXPECT_EQ(engine.get_first_direction_multi_stages(), 1);

    engine.set_number_of_stages(0);
    EXPECT_EQ(engine.get_number_of_stages(), 2);
    engine.set_number_of_stages(-3);
    EXPECT_EQ(engine.get_number_of_stages(), 2);
    engine.set_number_of_stages(4);
    EXPECT_EQ(engine.get_number_of_stages(), 4);

    engine.set_maximal_cut_length(-5);
    EXPECT_EQ(engine.get_maximal_cut_length(), 0);
    EXPECT_EQ(engine.cut_length_limited, 0);
    engine.set_maximal_cut_length(2500);
    EXPECT_EQ(engine.get_maximal_cut_length(), 2500);
    EXPECT_EQ(engine.cut_length_limited, 1);
    engine.set_maximal_cut_length(0);
    EXPECT_EQ(engine.get_maximal_cut_length(), 0);
    EXPECT_EQ(engine.cut_length_limited, 1);

    engine.set_cutter_thickness(-1);
    EXPECT_EQ(engine.get_cutter_thickness(), 0);
    engine.set_minimal_break_width(-7);
    engine.set_minimal_break_length(-8);
    engine.set_size_tolerance(-9);
    EXPECT_EQ(engine.get_minimal_break_width(), 0);
    EXPECT_EQ(engine.get_minimal_break_length(), 0);
    EXPECT_EQ(engine.get_size_tolerance(), 0);

    engine.set_minimal_useful_size(-4);
    EXPECT_EQ(engine.get_minimal_useful_size(), -4);
    engine.set_single_piece_strips(9);
    EXPECT_EQ(engine.get_single_piece_strips(), 1);
    engine.set_cut_all_strips_first(3);
    EXPECT_EQ(engine.get_cut_all_strips_first(), 3);
    engine.set_only_pieces_of_the_same_size_in_a_strip(3);
    EXPECT_EQ(engine.get_only_pieces_of_the_same_size_in_a_strip(), 1);
    engine.set_only_pieces_of_the_same_size_in_a_strip(2);
    EXPECT_EQ(engine.get_only_pieces_of_the_same_size_in_a_strip(), 0);

    // A disabled engine ignores the guarded setters; the strip flag is
    // written as 0; the insert mode is not guarded.
    engine.set_cutter_thickness(4);
    engine.set_only_pieces_of_the_same_size_in_a_strip(1);
    engine.enabled = 0;
    engine.set_cutter_thickness(9);
    engine.set_number_of_stages(7);
    engine.set_only_pieces_of_the_same_size_in_a_strip(1);
    engine.set_insert_mode(1);
    EXPECT_EQ(engine.get_cutter_thickness(), 4);
    EXPECT_EQ(engine.get_number_of_stages(), 4);
    EXPECT_EQ(engine.get_only_pieces_of_the_same_size_in_a_strip(), 0);
    EXPECT_EQ(engine.get_insert_mode(), 1);
}

TEST(LayoutEditorEngine, LoadingAndReadingBack)
{
    t_layout_editor_engine engine;
    engine.set_sheet(1000, 500, 1, 2, 3, 4);
    int32_t l = 0, w = 0, t = 0, le = 0, b = 0, r = 0;
    engine.get_sheet(l, w, t, le, b, r);
    EXPECT_EQ((std::vector<int32_t>{l, w, t, le, b, r}), (std::vector<int32_t>{1000, 500, 1, 2, 3, 4}));

    engine.set_number_of_pieces(2);
    ASSERT_NE(engine.layout, nullptr);
    EXPECT_EQ(engine.layout->index_repository, 0);
    engine.set_piece(0, 10, 10, 0, 0, 1, 77);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t rotated = 0;
    int64_t user = 0;
    engine.get_piece(0, x1, y1, x2, y2, rotated, user);
    EXPECT_EQ((t_rect{x1, y1, x2, y2}), (t_rect{0, 0, 10, 10}));
    EXPECT_EQ(rotated, 1);
    EXPECT_EQ(user, 77);
    EXPECT_EQ(engine.layout->pieces[0].part_index, 0);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 100);
    // Reloading an index first takes off the area of the piece there.
    engine.set_piece(0, 0, 0, 20, 30, 0, 78);
    engine.set_piece(1, 100, 100, 110, 120, 0, 79);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 600 + 200);
    EXPECT_EQ(engine.layout->pieces[1].part_index, 1);
    // Out of range: ignored, outputs untouched.
    engine.set_piece(2, 0, 0, 5, 5, 0, 1);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 800);
    x1 = -9;
    engine.get_piece(2, x1, y1, x2, y2, rotated, user);
    EXPECT_EQ(x1, -9);

    engine.set_number_of_wastes(2);
    EXPECT_EQ(engine.layout->L, 1000);
    EXPECT_EQ(engine.layout->W, 500);
    engine.set_waste(0, 300, 200, 100, 100);
    engine.set_waste(1, 400, 0, 1000, 500);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{100, 100, 300, 200}, {400, 0, 1000, 500}}));
    EXPECT_DOUBLE_EQ(engine.layout->area_max1, 600.0 * 500.0);

    engine.set_number_of_cuts(1);
    engine.set_cut(0, 10, 5, 0, 5, 3);
    int32_t thickness = 0;
    engine.get_cut(0, x1, y1, x2, y2, thickness);
    EXPECT_EQ((t_rect{x1, y1, x2, y2}), (t_rect{0, 5, 10, 5}));
    EXPECT_EQ(thickness, 3);

    // n <= 0 empties an array.
    engine.set_number_of_pieces(0);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    EXPECT_EQ(engine.layout->pieces, nullptr);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 0);

    // A busy engine loads nothing.
    engine.busy = 1;
    engine.set_number_of_wastes(5);
    EXPECT_EQ(engine.get_number_of_wastes(), 2);
}

// One vertical cut at x = 500 (kerf 4) between two wastes, no pieces.
TEST(LayoutEditorRelations, UnusedCutJoinsTheWastesBesideIt)
{
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 500, 500}, {504, 0, 1000, 500}}, {{500, 0, 500, 500}});
    engine.remove_unused_cuts();
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 1000, 500}}));
    EXPECT_EQ(engine.layout->wastes[0].width, 1000);

    // A cut with a waste on one side only: that waste grows over the band.
    load(engine, 1000, 500, {{0, 0, 1000, 200}}, {{0, 204, 1000, 500}}, {{0, 200, 1000, 200}});
    engine.remove_unused_cuts();  // borders the piece: stays
    EXPECT_EQ(engine.get_number_of_cuts(), 1);
    load(engine, 1000, 500, {{0, 0, 1000, 196}}, {{0, 204, 1000, 500}}, {{0, 196, 1000, 196}, {0, 200, 1000, 200}});
    engine.remove_unused_cuts();
    EXPECT_EQ(cuts_of(engine), (std::vector<t_rect>{{0, 196, 1000, 196}}));
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 200, 1000, 500}}));
    EXPECT_EQ(engine.layout->wastes[0].height, 300);

    // A region that no cut divides and that holds no piece is free as a
    // whole: its wastes become one waste over all of it.
    load(engine, 1000, 500, {}, {{0, 204, 1000, 500}, {0, 0, 300, 100}}, {{0, 200, 1000, 200}});
    engine.remove_unused_cuts();
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 1000, 500}}));
}

TEST(LayoutEditorRelations, UnusedHorizontalCutGoesBeforeTheVerticalItEndsOn)
{
    // Vertical cut at x = 300 over the whole sheet; left of it a horizontal
    // cut at y = 200 that ends on it. No piece: both are unused. The vertical
    // cut is listed first, so it can only go after the horizontal one.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 300, 200}, {0, 204, 300, 500}, {304, 0, 1000, 500}},
         {{300, 0, 300, 500}, {0, 200, 300, 200}});
    EXPECT_TRUE(engine.cut_ends_on_cut(engine.layout->cuts[1], engine.layout->cuts[0]));
    EXPECT_FALSE(engine.cut_ends_on_cut(engine.layout->cuts[0], engine.layout->cuts[1]));
    EXPECT_FALSE(engine.cut_is_removable(engine.layout->cuts[0]));
    engine.remove_unused_cuts();
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 1000, 500}}));
}

TEST(LayoutEditorRelations, CutWithAUsedCutEndingOnItStays)
{
    // The horizontal cut H at y = 300 borders no piece, but the vertical cut
    // V at x = 200, which borders the piece, ends on it: H stays. The unused
    // vertical cut U at x = 600 below H ends on H too and goes.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {{0, 0, 200, 250}},
         {{204, 0, 1000, 300}, {0, 254, 200, 300}, {0, 304, 600, 500}, {604, 304, 1000, 500}},
         {{0, 300, 1000, 300}, {200, 0, 200, 300}, {0, 250, 200, 250}, {600, 304, 600, 500}});
    int32_t side = -1;
    EXPECT_TRUE(engine.cut_borders_piece(engine.layout->cuts[1], engine.layout->pieces[0], side));
    EXPECT_EQ(side, 1);
    EXPECT_TRUE(engine.cut_borders_piece(engine.layout->cuts[2], engine.layout->pieces[0], side));
    EXPECT_EQ(side, 2);
    EXPECT_TRUE(engine.cut_is_unused(engine.layout->cuts[0]));
    EXPECT_TRUE(engine.cut_ends_on_cut(engine.layout->cuts[1], engine.layout->cuts[0]));
    EXPECT_TRUE(engine.cut_ends_on_cut(engine.layout->cuts[3], engine.layout->cuts[0]));
    engine.remove_unused_cuts();
    EXPECT_EQ(cuts_of(engine), (std::vector<t_rect>{{0, 300, 1000, 300}, {200, 0, 200, 300}, {0, 250, 200, 250}}));
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{204, 0, 1000, 300}, {0, 254, 200, 300}, {0, 304, 1000, 500}}));
}

TEST(LayoutEditorRelations, CutBandPastTheSheetEdgeGivesNoWastePastIt)
{
    // A piece 999 long leaves a rest of 1 under a kerf of 4: its cut at
    // x = 999 is one unit thick and ends at the sheet's edge.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {});
    t_insert_result r = insert(engine, 0, 0, 999, 100, 2);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(cuts_of(engine), (std::vector<t_rect>{{999, 0, 999, 500}, {0, 100, 999, 100}}));
    EXPECT_EQ(engine.layout->cuts[0].thickness, 1);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 104, 999, 500}}));
    EXPECT_EQ(r.waste_a, -1);
    engine.remove_piece(0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 1000, 500}}));

    // A loaded layout may hold such a cut a full kerf thick, its band past
    // the sheet. With no piece left, the cuts go and the one waste is the
    // sheet again, not wider.
    load(engine, 1000, 500, {}, {{0, 104, 999, 500}, {0, 0, 999, 100}}, {{999, 0, 999, 500}, {0, 100, 999, 100}});
    engine.remove_unused_cuts();
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 1000, 500}}));
}

TEST(LayoutEditorRelations, BordersAndTouchesNeedMoreThanACommonEndPoint)
{
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    t_sheet_cut cut;
    cut.top_x = 0;
    cut.bottom_x = 100;
    cut.top_y = cut.bottom_y = 50;
    cut.thickness = 4;
    t_sheet_piece piece;
    piece.top_x = 100;  // starts where the cut ends
    piece.bottom_x = 200;
    piece.top_y = 54;
    piece.bottom_y = 80;
    int32_t side = -1;
    EXPECT_FALSE(engine.cut_borders_piece(cut, piece, side));
    piece.top_x = 99;
    EXPECT_TRUE(engine.cut_borders_piece(cut, piece, side));
    EXPECT_EQ(side, 0);
    piece.top_y = 10;
    piece.bottom_y = 50;
    EXPECT_TRUE(engine.cut_borders_piece(cut, piece, side));
    EXPECT_EQ(side, 2);

    t_sheet_waste waste(0, 54, 100, 90);
    int32_t code = -1;
    EXPECT_TRUE(t_layout_editor_engine::cut_touches_waste(cut, waste, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(t_layout_editor_engine::waste_within_cut_span(cut, waste));
    t_sheet_waste wider(0, 54, 101, 90);
    EXPECT_FALSE(t_layout_editor_engine::waste_within_cut_span(cut, wider));
}

TEST(LayoutEditorRelations, TwoWastesOnOneSideAreNotJoinedAcrossTheCut)
{
    // An unused horizontal cut with two wastes above it and one below. No
    // pair makes a rectangle in free area (the union of either upper waste
    // with the lower one would cover the other upper waste), so the first
    // waste only grows over the band next to it; nothing is lost or doubled.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 500, 200}, {500, 0, 1000, 200}, {0, 204, 1000, 500}}, {});
    t_sheet_cut cut;
    cut.top_x = 0;
    cut.bottom_x = 1000;
    cut.top_y = cut.bottom_y = 200;
    cut.thickness = 4;
    engine.merge_wastes_beside_cut(cut);
    EXPECT_EQ(wastes_of(engine), (std::vector<t_rect>{{0, 0, 500, 204}, {500, 0, 1000, 200}, {0, 204, 1000, 500}}));
}

struct t_call_log {
    std::vector<int> calls;
};

void first_callback(int64_t user) { reinterpret_cast<t_call_log*>(user)->calls.push_back(1); }
void second_callback(int64_t user) { reinterpret_cast<t_call_log*>(user)->calls.push_back(2); }

TEST(LayoutEditorEngine, ChangeCallbacksRunInOrderWhileNotifyIsSet)
{
    t_call_log log;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.on_change.set(second_callback, reinterpret_cast<int64_t>(&log));
    engine.on_change_first.set(first_callback, reinterpret_cast<int64_t>(&log));
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {});

    t_insert_result r = insert(engine, 10, 10, 210, 110);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2}));

    engine.notify = 0;
    r = insert(engine, 300, 10, 400, 60);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2}));

    // A refused insertion changes nothing and calls nothing.
    engine.notify = 1;
    r = insert(engine, 10, 10, 2000, 110);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2}));

    engine.finish_edit();
    EXPECT_EQ(log.calls, (std::vector<int>{1, 2, 1, 2}));
}

TEST(LayoutEditorEngine, OperationsWithoutALayoutDoNothing)
{
    t_layout_editor_engine engine;
    engine.remove_unused_cuts();
    EXPECT_EQ(can_insert(engine, 0, 0, 10, 10), 0);
    t_insert_result r = insert(engine, 0, 0, 10, 10);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.used_waste, -1);
    EXPECT_EQ(engine.layout, nullptr);
    t_sheet_waste waste(0, 0, 10, 10);
    EXPECT_FALSE(engine.is_first_stage_waste(waste));
    EXPECT_EQ(engine.get_covered_area(), 0);
}

} // namespace

namespace {

bool rects_overlap(const t_rect& a, const t_rect& b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Layouts built by random insertions; then some pieces are dropped by
// reloading the layout with their rectangles as wastes. Removing the unused
// cuts keeps the cuts that border a piece, never lets wastes overlap each
// other or a piece, and keeps them inside the sheet.
TEST(LayoutEditorRelations, RemovingUnusedCutsKeepsTheLayoutSound)
{
    std::mt19937 random(1301);
    int removed_total = 0;
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        const int32_t length = 500 + int32_t(random() % 1500);
        const int32_t width = 400 + int32_t(random() % 1000);
        t_layout_editor_engine engine;
        engine.set_cutter_thickness(int32_t(random() % 5));
        load(engine, length, width, {}, {{0, 0, length, width}}, {});
        for (int step = 0; step < 60; step++) {
            const int32_t x = int32_t(random() % uint32_t(length));
            const int32_t y = int32_t(random() % uint32_t(width));
            insert(engine, x, y, x + 20 + int32_t(random() % 200), y + 20 + int32_t(random() % 200));
        }
        std::vector<t_rect> pieces = pieces_of(engine);
        std::vector<t_rect> wastes = wastes_of(engine);
        const std::vector<t_rect> cuts = cuts_of(engine);
        std::vector<t_rect> kept;
        for (const t_rect& p : pieces) {
            if (random() % 3 == 0)
                wastes.push_back(p);
            else
                kept.push_back(p);
        }
        load(engine, length, width, kept, wastes, cuts);
        std::vector<bool> unused;
        for (int32_t i = 0; i < engine.get_number_of_cuts(); i++)
            unused.push_back(engine.cut_is_unused(engine.layout->cuts[i]));
        engine.remove_unused_cuts();

        const std::vector<t_rect> after_cuts = cuts_of(engine);
        const std::vector<t_rect> after_wastes = wastes_of(engine);
        removed_total += int(cuts.size() - after_cuts.size());
        // Cuts keep their order; only unused ones are gone.
        size_t next = 0;
        for (size_t i = 0; i < cuts.size(); i++) {
            if (next < after_cuts.size() && after_cuts[next] == cuts[i])
                next++;
            else
                EXPECT_TRUE(unused[i]) << i;
        }
        EXPECT_EQ(next, after_cuts.size());
        EXPECT_LE(after_wastes.size(), wastes.size());
        for (size_t i = 0; i < after_wastes.size(); i++) {
            const t_rect& w = after_wastes[i];
            EXPECT_GE(w[0], 0);
            EXPECT_GE(w[1], 0);
            EXPECT_LE(w[2], length);
            EXPECT_LE(w[3], width);
            EXPECT_EQ(engine.layout->wastes[i].width, w[2] - w[0]);
            EXPECT_EQ(engine.layout->wastes[i].height, w[3] - w[1]);
            for (size_t j = i + 1; j < after_wastes.size(); j++)
                EXPECT_FALSE(rects_overlap(w, after_wastes[j])) << i << " " << j;
            for (const t_rect& p : kept)
                EXPECT_FALSE(rects_overlap(w, p));
        }
    }
    EXPECT_GT(removed_total, 40);
}

} // namespace
