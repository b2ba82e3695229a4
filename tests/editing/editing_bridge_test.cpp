// The editing bridge between the shown layouts of the project and the layout
// editing engine: scaling, writing back, the parts list and the statistics.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/part.h"
#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "editing/editing_bridge.h"
#include "editing/layout_editor_engine.h"
#include "editing_bridge_random_driver.h"
#include "editing_bridge_test_util.h"
#include "layout_editor_random_driver.h"
#include "project/cutting_project.h"
#include "project/project_statistics.h"
#include "support/layout_checker.h"

namespace {

using namespace bridge_test;

// Inserting 600 x 400.5 into an empty 1000 x 500 board: the one decimal of 400.5 sets the editor
// scale to 10, so the engine holds integer units and the layout gets the sizes back divided by 10.
TEST(EditingBridge, InsertionScalesByTheLayoutsFactor)
{
    t_bridge_fixture f;
    // The add_layout arguments, as used throughout: board length and width, layout quantity, piece
    // boxes {x1, y1, x2, y2}, the row of each piece, waste boxes, cut boxes and the kerf. Here a
    // single waste covers the whole board.
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {}, {}, {{0, 0, 1000, 500}}, {}, 0);
    // The insertion target is whichever waste this view field names, so it must be set before each
    // call.
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(600);
    part.width = mixed(400.5);
    part.label = "new";
    part.color = 0x123456;
    // Row starts at -7 so the test can see that the call writes the new part's row, 0 here because
    // the parts list starts empty.
    int32_t row = -7;
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    EXPECT_DOUBLE_EQ(g_layout_view.editor_scale, 10.0);
    EXPECT_EQ(g_layout_view.editor_decimals, 1);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t rotated = 9;
    int64_t user = 0;
    // Engine units: 600 * 10 = 6000 and 400.5 * 10 = 4005, read back as corner differences.
    f.engine.get_piece(0, x1, y1, x2, y2, rotated, user);
    EXPECT_EQ(x2 - x1, 6000);
    EXPECT_EQ(y2 - y1, 4005);
    EXPECT_EQ(row, 0);
    // The inserted part joins the parts list with quantity 1, the quantity of the layout it went
    // into.
    ASSERT_EQ(f.project.parts->count, 1);
    EXPECT_EQ(f.project.parts->items[0].quantity, 1);
    ASSERT_EQ(layout.num_pieces, 1);
    const t_placed_part& piece = layout.pieces[0];
    // Written back divided by the scale: 4005 / 10 = 400.5, shown in decimal form.
    EXPECT_EQ(text_of(piece.width), "400.5");
    EXPECT_EQ(text_of(piece.length), "600");
    EXPECT_EQ(piece.row_index, 0);
    EXPECT_EQ(piece.rotated, 0);
    EXPECT_EQ(piece.color, 0x123456);
    EXPECT_STREQ(piece.label.c_str(), "new");
    // Covered area 600 * 400.5 = 240300; the waste surface is 500000 - 240300 = 259700.
    EXPECT_DOUBLE_EQ(layout.area_covered.to_double(), 600 * 400.5);
    EXPECT_DOUBLE_EQ(layout.waste_surface.to_double(), 500000 - 600 * 400.5);
    // A completed insertion resets the picked waste to -1.
    EXPECT_EQ(g_layout_view.clicked_waste_index, -1);
    // The cut beside the piece comes back in decimal form.
    bool found = false;
    // The cut along the piece's top edge runs from x 0 to 600 at y 400.5.
    for (const t_box& c : boxes_of_cuts(layout))
        found = found || c == t_box{0, 400.5, 600, 400.5};
    EXPECT_TRUE(found);

    // Fraction form: 6005 at scale 10 is 600 1/2.
    t_bridge_fixture g;
    // With first_fraction_row at 0 the written-back sizes come out as fractions, as the
    // expectations below show.
    g.project.first_fraction_row = 0;
    t_sheet_result& other = g.add_layout(1000, 500, 1, {}, {}, {{0, 0, 1000, 500}}, {}, 0);
    g_layout_view.clicked_waste_index = 0;
    // 600.5 at scale 10 is 6005, which comes back as 600 1/2.
    part.length = mixed(600.5);
    part.width = mixed(400);
    ASSERT_EQ(insert_piece_into_layout(&other, part, row), insert_piece_done);
    EXPECT_EQ(text_of(other.pieces[0].length), "600 1/2");
    bool fraction_cut = false;
    // Only one cut needs the fraction: the one at the piece's right edge, starting at x 600 1/2.
    for (int32_t i = 0; i < other.num_cuts; i++)
        fraction_cut = fraction_cut || text_of(other.cuts[i].top_x) == "600 1/2";
    EXPECT_TRUE(fraction_cut);
}

TEST(EditingBridge, InsertionRoundsTheTargetAsTheLoad)
{
    // 0.29 x 100 is 28.99... in doubles: the waste's corner loads as 29 and
    // the piece pointed there must be pointed at 29 as well.
    t_bridge_fixture f;
    // A piece 0.29 x 10 at the left and one waste from x 0.29 to 10. The two decimals make the
    // scale 100.
    t_sheet_result& layout = f.add_layout(10, 10, 1, {{0, 0, 0.29, 10}}, {0}, {{0.29, 0, 10, 10}}, {}, 0);
    f.add_part(0.29, 10, 1);
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(1);
    part.width = mixed(1);
    int32_t row = -1;
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    EXPECT_DOUBLE_EQ(g_layout_view.editor_scale, 100.0);
    ASSERT_EQ(layout.num_pieces, 2);
    // pieces[1] is the new piece at the waste's corner, reading exactly 0.29 with no rounding
    // noise in its text.
    EXPECT_NEAR(layout.pieces[1].top_x.to_double(), 0.29, 1e-12);
    EXPECT_EQ(text_of(layout.pieces[1].top_x), "0.29");
    // Row 1, because part 0 already exists and the new part is appended after it.
    EXPECT_EQ(row, 1);
}

TEST(EditingBridge, RefusedInsertionChangesNothing)
{
    t_bridge_fixture f;
    // Piece 0..300, kerf 4, waste 304..1000 by 500: a 696 x 500 waste that cannot hold an 800-long
    // part.
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}},
                                          {{300, 0, 300, 500}}, 4);
    f.add_part(300, 500, 1);
    // The statistics are built first so the layout starts consistent with them.
    update_rectangular_statistics(f.project);
    // Copy kept to prove that the refused call leaves the layout unchanged.
    const t_sheet_result before(layout);
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(800);
    part.width = mixed(100);
    int32_t row = -9;
    EXPECT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_does_not_fit);
    // A refused insertion writes no row, so the -9 survives.
    EXPECT_EQ(row, -9);
    // The no-fit refusal keeps the picked waste, unlike a completed insertion.
    EXPECT_EQ(g_layout_view.clicked_waste_index, 0);
    EXPECT_EQ(f.project.parts->count, 1);
    EXPECT_TRUE(layout.equals(before, 1e-9));
    EXPECT_EQ(boxes_of_wastes(layout), boxes_of_wastes(before));

    // Sizes that no power of ten makes integers answer 5.
    part.length = mixed(1.0 / 3.0);
    part.width = mixed(10);
    EXPECT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_not_scalable);
    // Unlike the no-fit refusal, the not-scalable answer clears the picked waste. The parts list
    // and the pieces still stay as they were.
    EXPECT_EQ(g_layout_view.clicked_waste_index, -1);
    EXPECT_EQ(f.project.parts->count, 1);
    EXPECT_EQ(layout.num_pieces, 1);
}

// A dragged index left over from an earlier drag must not turn an insertion into a move of piece
// 0. Piece 0 keeps its place and length, and the new piece is appended at index 1.
TEST(EditingBridge, CaptureLossDoesNotMoveAnotherPiece)
{
    t_bridge_fixture f;
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}},
                                          {{300, 0, 300, 500}}, 4);
    f.add_part(300, 500, 1);
    g_layout_view.dragged_piece_index = 0;  // left over from a lost drag
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(100);
    part.width = mixed(100);
    int32_t row = -1;
    // The 100 x 100 part fits in the 696 x 500 waste beside piece 0.
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    ASSERT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(text_of(layout.pieces[0].bottom_x), "300");
    EXPECT_EQ(text_of(layout.pieces[0].length), "300");
    EXPECT_EQ(text_of(layout.pieces[1].length), "100");
}

// In a layout of quantity 3, removing one piece takes 3 off its part's quantity, and a part whose
// quantity reaches 0 loses its row.
TEST(EditingBridge, RemovalTakesTheLayoutQuantityOffItsPart)
{
    t_bridge_fixture f;
    // add_part arguments: length, width, quantity.
    f.add_part(300, 500, 6);
    f.add_part(200, 500, 3);
    f.add_part(100, 500, 3);
    // Three pieces 300, 200 and 100 long, rows 0, 1 and 2, each with a kerf-4 cut after it.
    t_sheet_result& layout = f.add_layout(1000, 500, 3, {{0, 0, 300, 500}, {304, 0, 504, 500}, {508, 0, 608, 500}},
                                          {0, 1, 2}, {{612, 0, 1000, 500}},
                                          {{300, 0, 300, 500}, {504, 0, 504, 500}, {608, 0, 608, 500}}, 4);
    // Second layout, quantity 1, using rows 0 and 2.
    t_sheet_result& other = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}, {304, 0, 404, 500}}, {0, 2},
                                         {{408, 0, 1000, 500}}, {{300, 0, 300, 500}, {404, 0, 404, 500}}, 4);
    // Part 0 is used 3 + 1 = 4 times and part 2 also 4 times, so quantities 6 and 4 cover every
    // use.
    f.project.parts->items[0].quantity = 6;
    f.project.parts->items[2].quantity = 4;
    update_rectangular_statistics(f.project);

    // Quantity 3 off part 0: 3 left.
    int32_t quantity = -1;
    g_layout_view.clicked_piece_index = 0;
    // The return value is the removed piece's row. quantity receives what is left of that part: 6
    // - 3 = 3.
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 0);
    EXPECT_EQ(quantity, 3);
    EXPECT_EQ(f.project.parts->count, 3);
    ASSERT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(g_layout_view.clicked_piece_index, -1);

    // Part 1 reaches 0: its row goes, later rows drop by one in every layout.
    int32_t index_of_row1 = layout.pieces[0].row_index == 1 ? 0 : 1;
    g_layout_view.clicked_piece_index = index_of_row1;
    // Part 1 had 3, so 3 - 3 = 0 and its row is dropped.
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 1);
    EXPECT_EQ(quantity, 0);
    ASSERT_EQ(f.project.parts->count, 2);
    ASSERT_EQ(layout.num_pieces, 1);
    // The old row 2 becomes row 1 here and in the other layout, whose row-0 piece keeps row 0.
    EXPECT_EQ(layout.pieces[0].row_index, 1);
    EXPECT_EQ(other.pieces[0].row_index, 0);
    EXPECT_EQ(other.pieces[1].row_index, 1);

    // A piece that names no row: removed, the parts untouched, -1.
    other.pieces[1].row_index = -1;
    g_layout_view.clicked_piece_index = 1;
    quantity = 77;
    EXPECT_EQ(remove_piece_from_layout(&other, quantity), -1);
    EXPECT_EQ(quantity, 77);
    EXPECT_EQ(other.num_pieces, 1);
    // items[1] is the former part 2; its quantity 4 is not touched by the row-less removal.
    EXPECT_EQ(f.project.parts->items[0].quantity, 3);
    EXPECT_EQ(f.project.parts->items[1].quantity, 4);

    // The statistics follow every edit.
    const t_material_statistics* edited =
        t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head);
    ASSERT_NE(edited, nullptr);
    const double utilized = edited->utilized_size.to_double();
    const double reused = edited->reused_waste.to_double();
    // A rebuild from scratch must give the same figures the edits left behind.
    update_rectangular_statistics(f.project);
    const t_material_statistics* rebuilt =
        t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head);
    EXPECT_NEAR(utilized, rebuilt->utilized_size.to_double(), 1e-6);
    EXPECT_NEAR(reused, rebuilt->reused_waste.to_double(), 1e-6);
}

TEST(EditingBridge, CutsAtHalvesStayWhereTheyAre)
{
    // Kerf 0.5; the first edit is a removal: the layout's own factor 10 keeps
    // every other cut and waste in place (the factor 1 would move 300.5).
    t_bridge_fixture f;
    // Kerf 0.5 puts cuts and positions on halves: the cut at 300.5 and the second piece starting
    // at 301.
    f.add_part(300.5, 200, 1);
    f.add_part(699, 200, 1);
    t_sheet_result& layout =
        f.add_layout(1000, 500, 1, {{0, 0, 300.5, 200}, {301, 0, 1000, 200}}, {0, 1}, {{0, 200.5, 1000, 500}},
                     {{0, 200, 1000, 200}, {300.5, 0, 300.5, 200}}, 0.5);
    g_layout_view.editor_scale = 1.0;  // what the last insertion elsewhere left
    g_layout_view.clicked_piece_index = 1;
    int32_t quantity = 0;
    // Removing piece 1 (row 1) returns 1.
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 1);
    // Both cuts stay where they were, and the freed area 301..1000 by 0..200 is appended as a new
    // waste.
    EXPECT_EQ(boxes_of_cuts(layout), (std::vector<t_box>{{0, 200, 1000, 200}, {300.5, 0, 300.5, 200}}));
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{0, 200.5, 1000, 500}, {301, 0, 1000, 200}}));
    // The remaining cuts keep their 0.5 thickness in decimal form.
    EXPECT_EQ(text_of(layout.cuts[0].thickness), "0.5");
}

TEST(EditingBridge, SolutionCostFollowsTheRunsRule)
{
    // price_per_what 1 multiplies the covered area by the sheet price; 0 divides that by the board
    // area as well.
    for (int32_t per_what : {0, 1}) {
        SCOPED_TRACE(per_what);
        t_bridge_fixture f;
        f.project.technical_parameters->price_per_what = per_what;
        f.add_part(300, 500, 1);
        t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}},
                                              {{300, 0, 300, 500}}, 4);
        layout.board.sheet_price = 20;
        g_layout_view.clicked_waste_index = 0;
        t_part part;
        part.length = mixed(100);
        part.width = mixed(50);
        int32_t row = 0;
        ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
        // Covered area 150000 + 5000 = 155000. Cost is 3100000 with per_what 1, and 155000 * 20 /
        // 500000 = 6.2 with 0.
        const double area = 300 * 500 + 100 * 50;
        EXPECT_DOUBLE_EQ(layout.area_covered.to_double(), area);
        EXPECT_DOUBLE_EQ(layout.solution_cost, per_what == 1 ? area * 20 : area * 20 / 1000 / 500);
    }
}

TEST(EditingBridge, CutCommandsAndDrop)
{
    // The junction of the engine's own case, in layout units.
    t_bridge_fixture f;
    // Two pieces side by side below a horizontal cut at y 150, with a vertical cut at x 100
    // between them.
    f.add_part(100, 150, 1);
    f.add_part(200, 150, 1);
    t_sheet_result& layout =
        f.add_layout(304, 300, 1, {{0, 0, 100, 150}, {104, 0, 304, 150}}, {0, 1}, {{0, 154, 304, 300}},
                     {{0, 150, 304, 150}, {100, 0, 100, 150}}, 4);
    update_rectangular_statistics(f.project);
    uint8_t can_delete = 7, can_change = 7;
    // Cut 0, the horizontal one, is asked about at (98, 152). Both answers replace the 7s: it
    // cannot be deleted but its direction can change.
    ask_cut_commands(&layout, 0, 98, 152, can_delete, can_change);
    EXPECT_EQ(can_delete, 0);
    EXPECT_EQ(can_change, 1);
    // After the change the vertical cut at x 100 spans the full width 0..300, and the horizontal
    // cut splits into 0..100 and 104..304. The waste splits the same way.
    change_clicked_cut_direction(&layout);
    EXPECT_EQ(boxes_of_cuts(layout),
              (std::vector<t_box>{{0, 150, 100, 150}, {100, 0, 100, 300}, {104, 150, 304, 150}}));
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{0, 154, 100, 300}, {104, 154, 304, 300}}));
    // Cut length 100 + 300 + 200 = 600.
    EXPECT_DOUBLE_EQ(layout.cut_length.to_double(), 100 + 300 + 200);

    // The drop moves the pressed piece and turns it.
    ASSERT_TRUE(begin_piece_drag(&layout, 0));
    // The target box is 150 x 100, so the 100 x 150 piece lands turned: length 150, width 100,
    // rotated 1. Piece 1 stays at x 104.
    EXPECT_TRUE(drop_dragged_piece(&layout, 104, 154, 254, 254, 1));
    EXPECT_EQ(layout.pieces[0].rotated, 1);
    EXPECT_EQ(text_of(layout.pieces[0].length), "150");
    EXPECT_EQ(text_of(layout.pieces[0].width), "100");
    EXPECT_EQ(text_of(layout.pieces[1].top_x), "104");
    // A drop where the piece does not fit changes nothing.
    const t_sheet_result before(layout);
    ASSERT_TRUE(begin_piece_drag(&layout, 1));
    // A box reaching x 400 exceeds the 304-long board, so the drop is refused and the layout
    // equals the copy.
    EXPECT_FALSE(drop_dragged_piece(&layout, 0, 154, 400, 300, 0));
    EXPECT_TRUE(layout.equals(before, 1e-9));

    // Statistics equal a rebuild.
    const t_material_statistics* edited =
        t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head);
    // The edited cut length must match the value that the rebuild below produces.
    const double cuts = edited->length_of_cuts.to_double();
    update_rectangular_statistics(f.project);
    EXPECT_NEAR(cuts, t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head)
                          ->length_of_cuts.to_double(),
                1e-6);

    // A cut that can be deleted: the popup offers the deletion.
    t_bridge_fixture g;
    // No pieces: two wastes on either side of one vertical cut at x 100.
    t_sheet_result& free_cut = g.add_layout(304, 300, 1, {}, {}, {{0, 0, 100, 300}, {104, 0, 304, 300}},
                                            {{100, 0, 100, 300}}, 4);
    // The click at (102, 10) lies on the kerf of cut 0.
    ask_cut_commands(&free_cut, 0, 102, 10, can_delete, can_change);
    EXPECT_EQ(can_delete, 1);
    g_layout_view.clicked_cut_index = 0;
    // Deleting the only cut merges both wastes, kerf included, into one 304 x 300 waste.
    delete_clicked_cut(&free_cut);
    EXPECT_EQ(free_cut.num_cuts, 0);
    EXPECT_EQ(boxes_of_wastes(free_cut), (std::vector<t_box>{{0, 0, 304, 300}}));
}

// --- Random edits on the results of a real run ---

t_check_layout check_layout_of(const t_sheet_result& layout, double kerf)
{
    const double k = 1000;  // the checker works in integers
    // Each mixed number is turned into rounded thousandths, so a 0.5 kerf becomes 500 and 408.5
    // becomes 408500.
    auto v = [&](const t_mixed_number& m) { return int64_t(std::llround(m.to_double() * k)); };
    t_check_layout c;
    c.sheet.length = v(layout.board.length);
    c.sheet.width = v(layout.board.width);
    // The checker gets the kerf passed in, while each cut below carries its own thickness.
    c.kerf = int64_t(std::llround(kerf * k));
    for (int32_t i = 0; i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        // Pieces have -1 in the fifth field where cuts have their thickness.
        c.pieces.push_back({v(p.top_x), v(p.top_y), v(p.bottom_x), v(p.bottom_y), -1});
    }
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& cut = layout.cuts[i];
        c.cuts.push_back({v(cut.top_x), v(cut.top_y), v(cut.bottom_x), v(cut.bottom_y), v(cut.thickness)});
    }
    return c;
}

// The sample project is optimized once. Each of 200 seeds then restarts from those results and
// parts, makes 30 random edits, and every step is checked for a sound layout, valid rows and
// statistics that match a rebuild.
TEST(EditingBridge, RandomEditsOnSampleResults)
{
    t_bridge_fixture f;
    f.project.make_sample_data();
    // Kerf 4 matches the kerf given to the checker below.
    f.project.technical_parameters->rectangular.cutter_thickness = mixed(4);
    f.project.technical_parameters->rectangular.minimal_useful_size = mixed(150);
    // Distinct prices per stock item make the price figures differ between materials.
    for (int32_t i = 0; i < f.project.stock->count; i++)
        f.project.stock->items[i].price = 10 + i;
    // The run must report status 0 before anything is edited.
    ASSERT_EQ(f.project.run_all_optimizations(nullptr).status, 0);
    // The bridge's global project pointer is set to this fixture's project.
    g_project = &f.project;
    f.project.first_fraction_row = -100;
    ASSERT_GT(f.project.rectangular_results->layouts.count, 0);
    const double kerf = 4;

    // Each seed starts from the run's results and parts.
    std::vector<t_sheet_result> results;
    // Each layout is copied by value so every seed can start again from the same results.
    for (t_list_node* node = f.project.rectangular_results->layouts.head; node; node = node->next)
        results.push_back(*static_cast<t_sheet_result*>(node->item));
    const t_parts_list parts(*f.project.parts);

    for (uint64_t seed = 1; seed <= 200; seed++) {
        // Old results are cleared and fresh copies pushed, the parts list is restored by
        // assignment, and the statistics are rebuilt, so seeds do not affect each other.
        f.project.rectangular_results->clear();
        for (const t_sheet_result& r : results)
            f.project.rectangular_results->push_back(new t_sheet_result(r));
        *f.project.parts = parts;
        update_rectangular_statistics(f.project);
        // One generator per seed makes each seed's run repeatable. The history log is printed with
        // any failure.
        editor_random::t_random rnd(seed);
        std::string history = "seed " + std::to_string(seed) + "\n";
        for (int step = 0; step < 30; step++) {
            const int32_t layouts = f.project.rectangular_results->layouts.count;
            t_sheet_result& layout =
                *static_cast<t_sheet_result*>(f.project.rectangular_results->layouts.item_at(rnd.in(0, layouts - 1)));
            // Kinds 0 to 2 remove, move and insert. Kinds 3 and 4, and any kind whose layout lacks
            // the pieces or wastes it needs, fall through to a cut command when the layout has
            // cuts.
            const int kind = rnd.in(0, 4);
            if (kind == 0 && layout.num_pieces > 0) {
                g_layout_view.clicked_piece_index = rnd.in(0, layout.num_pieces - 1);
                int32_t quantity = 0;
                remove_piece_from_layout(&layout, quantity);
                history += "remove\n" + layout_text(layout);
            } else if (kind == 1 && layout.num_pieces > 0 && layout.num_wastes > 0) {
                const int32_t p = rnd.in(0, layout.num_pieces - 1);
                const t_waste& w = layout.wastes[rnd.in(0, layout.num_wastes - 1)];
                const bool turn = rnd.chance(30);
                // When the piece is turned, length and width swap so the drop box matches the
                // turned piece, and the rotated flag passed is toggled.
                const double l = (turn ? layout.pieces[p].width : layout.pieces[p].length).to_double();
                const double wd = (turn ? layout.pieces[p].length : layout.pieces[p].width).to_double();
                const double x = w.top_x.to_double();
                const double y = w.top_y.to_double();
                // The box is placed at a random waste's top corner. A drop that does not fit is
                // refused and still counts as a step.
                if (begin_piece_drag(&layout, p))
                    drop_dragged_piece(&layout, x, y, x + l, y + wd, uint8_t(turn ? !layout.pieces[p].rotated
                                                                                  : layout.pieces[p].rotated));
                history += "move\n";
            } else if (kind == 2 && layout.num_wastes > 0) {
                const int32_t w = rnd.in(0, layout.num_wastes - 1);
                g_layout_view.clicked_waste_index = w;
                t_part part;
                const double wl = layout.wastes[w].length.to_double();
                const double ww = layout.wastes[w].width.to_double();
                // Integer sizes from 1 up to the waste's truncated size, at least 1: a waste 12.7
                // long gives 1..12. The kerf can still make the part not fit, and the result is
                // logged.
                part.length = mixed(double(rnd.in(1, int32_t(wl > 1 ? wl : 1))));
                part.width = mixed(double(rnd.in(1, int32_t(ww > 1 ? ww : 1))));
                int32_t row = -1;
                const int32_t r = insert_piece_into_layout(&layout, part, row);
                history += "insert " + text_of(part.length) + " x " + text_of(part.width) + " into waste " +
                           std::to_string(w) + ": " + std::to_string(r) + "\n" + layout_text(layout);
                // Reset afterwards because a refused insertion leaves the picked waste set.
                g_layout_view.clicked_waste_index = -1;
            } else if (layout.num_cuts > 0) {
                const int32_t c = rnd.in(0, layout.num_cuts - 1);
                const t_cut& cut = layout.cuts[c];
                // The click point lies at a random hundredth along the cut's span.
                const double x = cut.top_x.to_double() +
                                 rnd.in(0, 100) / 100.0 * (cut.bottom_x.to_double() - cut.top_x.to_double());
                const double y = cut.top_y.to_double() +
                                 rnd.in(0, 100) / 100.0 * (cut.bottom_y.to_double() - cut.top_y.to_double());
                uint8_t can_delete = 0, can_change = 0;
                ask_cut_commands(&layout, c, x, y, can_delete, can_change);
                g_layout_view.clicked_cut_index = c;
                // Deletion is preferred whenever it is offered; otherwise the direction changes if
                // that is allowed.
                if (can_delete)
                    delete_clicked_cut(&layout);
                else if (can_change)
                    change_clicked_cut_direction(&layout);
                history += "cut " + std::to_string(can_delete) + std::to_string(can_change) + "\n";
            }

            // The edited layout sound (the others are untouched), every
            // row_index valid and covered.
            const t_check_report report = check_layout(check_layout_of(layout, kerf));
            ASSERT_TRUE(report.ok()) << history << report.text() << layout_text(layout);
            std::map<int32_t, int64_t> used;
            for (t_list_node* node = f.project.rectangular_results->layouts.head; node; node = node->next) {
                const t_sheet_result& l = *static_cast<const t_sheet_result*>(node->item);
                for (int32_t j = 0; j < l.num_pieces; j++) {
                    const int32_t row = l.pieces[j].row_index;
                    ASSERT_TRUE(row >= 0 && row < f.project.parts->count) << history << "row " << row;
                    // Each piece uses its part as many times as its layout's quantity.
                    used[row] += l.quantity;
                }
            }
            for (const auto& u : used)
                ASSERT_GE(f.project.parts->items[u.first].quantity, u.second) << history << "row " << u.first;

            // The statistics equal a rebuild.
            const auto edited = figures_of(f.project.rectangular_material_statistics);
            update_rectangular_statistics(f.project);
            const auto rebuilt = figures_of(f.project.rectangular_material_statistics);
            ASSERT_EQ(edited.size(), rebuilt.size()) << history;
            for (const auto& e : edited) {
                const t_material_figures& a = e.second;
                // at() throws if the rebuild lacks a material that the edits still have.
                const t_material_figures& b = rebuilt.at(e.first);
                ASSERT_NEAR(a.utilized, b.utilized, 1e-6) << history;
                ASSERT_NEAR(a.reused, b.reused, 1e-6) << history;
                ASSERT_NEAR(a.garbage, b.garbage, 1e-6) << history;
                ASSERT_NEAR(a.stock, b.stock, 1e-6) << history;
                ASSERT_NEAR(a.cuts, b.cuts, 1e-6) << history;
                ASSERT_NEAR(a.price, b.price, 1e-6) << history;
                ASSERT_EQ(a.parts, b.parts) << history;
            }
        }
    }
}

} // namespace

namespace {

using namespace bridge_test;

// The index of the first waste whose smaller corner is (x, y); -1 none.
int32_t waste_at(const t_sheet_result& layout, double x, double y)
{
    // Both coordinates are compared within 1e-9 to absorb the conversion of mixed numbers to
    // doubles.
    for (int32_t i = 0; i < layout.num_wastes; i++)
        if (std::fabs(layout.wastes[i].top_x.to_double() - x) < 1e-9 &&
            std::fabs(layout.wastes[i].top_y.to_double() - y) < 1e-9)
            return i;
    return -1;
}

// Picks the waste and inserts a part of the given size, returning the insertion result; the new
// row is discarded.
int32_t insert_part(t_sheet_result& layout, int32_t waste, double length, double width)
{
    g_layout_view.clicked_waste_index = waste;
    t_part part;
    part.length = mixed(length);
    part.width = mixed(width);
    int32_t row = -1;
    return insert_piece_into_layout(&layout, part, row);
}

// Clicks the piece at index and removes it; the returned row and the part's remaining quantity are
// ignored.
void remove_piece_at(t_sheet_result& layout, int32_t index)
{
    g_layout_view.clicked_piece_index = index;
    int32_t quantity = 0;
    remove_piece_from_layout(&layout, quantity);
}

TEST(EditingBridge, PositionsWithDecimalsNoSizeHasStayInPlace)
{
    // Piece B of 100.5 puts the next wastes at 408.5; after B and A are
    // deleted, every size left is an integer, but the positions still carry
    // the decimal: the load keeps them exact, so the cut left of C stays at
    // 404.5 and no band runs over C.
    t_bridge_fixture f;
    f.add_part(300, 500, 1);
    t_sheet_result& layout =
        f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}}, {{300, 0, 300, 500}}, 4);
    update_rectangular_statistics(f.project);
    // 100.5 sets scale 10. Piece B spans 304..404.5, so the next waste starts at 408.5.
    ASSERT_EQ(insert_part(layout, 0, 100.5, 100), insert_piece_done);
    const int32_t beside = waste_at(layout, 408.5, 0);
    ASSERT_GE(beside, 0) << layout_text(layout);
    // Piece C, 200 x 100, goes at 408.5.
    ASSERT_EQ(insert_part(layout, beside, 200, 100), insert_piece_done);
    // Index 1 is B and index 0 is A, leaving only C.
    remove_piece_at(layout, 1);
    remove_piece_at(layout, 0);
    ASSERT_EQ(layout.num_pieces, 1);
    const t_placed_part& c = layout.pieces[0];
    EXPECT_EQ(text_of(c.top_x) + " " + text_of(c.top_y) + " " + text_of(c.bottom_x) + " " + text_of(c.bottom_y),
              "408.5 0 608.5 100");
    EXPECT_EQ(boxes_of_cuts(layout),
              (std::vector<t_box>{{404.5, 0, 404.5, 500}, {608.5, 0, 608.5, 500}, {408.5, 100, 608.5, 100}}));
    EXPECT_EQ(boxes_of_wastes(layout),
              (std::vector<t_box>{{0, 0, 404.5, 500}, {612.5, 0, 1000, 500}, {408.5, 104, 608.5, 500}}));
    // With only integer sizes left, the 408.5 positions still require scale 10.
    EXPECT_DOUBLE_EQ(g_layout_view.editor_scale, 10.0);
    // check_shown_layout returns empty text for a sound layout.
    EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");
}

TEST(EditingBridge, CutsKeepTheirOwnThickness)
{
    // Cut with a kerf of 3.5, the kerf then set to 4: every size is an
    // integer, the cuts' positions and thicknesses are not. Deleting the
    // last piece leaves the other cuts where they are, 3.5 thick, clear of
    // the piece at 303.5.
    t_bridge_fixture f;
    f.add_part(300, 500, 3);
    // Three 300-long pieces with a 3.5 kerf: 0..300, 303.5..603.5 and 607..907, then the waste
    // from 910.5.
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}, {303.5, 0, 603.5, 500}, {607, 0, 907, 500}},
                                          {0, 0, 0}, {{910.5, 0, 1000, 500}},
                                          {{300, 0, 300, 500}, {603.5, 0, 603.5, 500}, {907, 0, 907, 500}}, 3.5);
    // The kerf is raised to 4 only after the layout was cut.
    f.project.technical_parameters->rectangular.cutter_thickness = mixed(4);
    update_rectangular_statistics(f.project);
    // Removing the piece at 607..907 drops its cut at 907, and the waste runs from 607 to 1000.
    remove_piece_at(layout, 2);
    EXPECT_EQ(boxes_of_cuts(layout), (std::vector<t_box>{{300, 0, 300, 500}, {603.5, 0, 603.5, 500}}));
    for (int32_t i = 0; i < layout.num_cuts; i++)
        EXPECT_EQ(text_of(layout.cuts[i].thickness), "3.5");
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{607, 0, 1000, 500}}));
    EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");

    // A piece inserted now is cut with the kerf of 4.
    ASSERT_EQ(insert_part(layout, 0, 100, 500), insert_piece_done);
    EXPECT_EQ(boxes_of_cuts(layout),
              (std::vector<t_box>{{300, 0, 300, 500}, {603.5, 0, 603.5, 500}, {707, 0, 707, 500}}));
    EXPECT_EQ(text_of(layout.cuts[2].thickness), "4");
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{711, 0, 1000, 500}}));
}

TEST(EditingBridge, GarbageWasteIsAWasteShortOrNarrowerThanTheMinimalUsefulSize)
{
    // One waste beside a piece on a 1000 x 500 board (kerf 0); the change
    // callback counts it as garbage when its length or its width is below
    // the minimal useful size of 150.
    const struct {
        t_box waste;
        double garbage;
    } cases[] = {
        {{0, 400, 1000, 500}, 1000 * 100},    // long but narrow
        {{900, 0, 1000, 500}, 100 * 500},     // wide but short
        {{850, 0, 1000, 500}, 0},             // 150 long: not below
        {{0, 350, 1000, 500}, 0},             // 150 wide: not below
        {{950, 450, 1000, 500}, 50 * 50},     // small both ways
        {{600, 0, 1000, 500}, 0},             // large both ways
    };
    for (const auto& c : cases) {
        // The trace key x1 + y1 differs for every case: 400, 900, 850, 350, 1400, 600.
        SCOPED_TRACE(c.waste[0] + c.waste[1]);
        t_bridge_fixture f;
        f.project.technical_parameters->rectangular.minimal_useful_size = mixed(150);
        f.add_part(100, 100, 1);
        t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 100, 100}}, {0}, {c.waste}, {}, 0);
        // 12345 is preset so any garbage figure the callback fails to write would show up.
        layout.garbage_waste = mixed(12345);
        ASSERT_TRUE(load_layout_into_editor(&layout));
        // The callback receives the layout's address as a 64-bit integer.
        on_layout_changed(int64_t(reinterpret_cast<intptr_t>(&layout)));
        EXPECT_DOUBLE_EQ(layout.garbage_waste.to_double(), c.garbage);
        // waste_surface is the sum of the waste areas, not the board less the pieces: the 100-wide
        // case gives 100000, not 490000.
        const double area = (c.waste[2] - c.waste[0]) * (c.waste[3] - c.waste[1]);
        EXPECT_DOUBLE_EQ(layout.waste_surface.to_double(), area);
    }
}

TEST(EditingBridge, InsertionCutsThePartLessItsBandsPlusItsGrinding)
{
    // A part of 600 x 400 with edge bands left 2, right 3, top 1, bottom 4
    // and grinding left 0.5, right 1, top 1.5, bottom 2: the piece is cut
    // less the bands (length less left and right, width less top and
    // bottom) when the parameters say so, plus the grinding when they say
    // so. The parts list keeps the part's own sizes; the covered area grows
    // by the size cut.
    const struct {
        uint8_t subtract_bands;
        uint8_t add_grinding;
        const char* length;
        const char* width;
    } cases[] = {
        {0, 0, "600", "400"},
        {1, 0, "595", "395"},
        {0, 1, "601.5", "403.5"},
        {1, 1, "596.5", "398.5"},
    };
    // Bands take 2 + 3 off the length and 1 + 4 off the width (595 x 395). Grinding adds 0.5 + 1
    // and 1.5 + 2 (601.5 x 403.5). Both together give 596.5 x 398.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.subtract_bands) + std::to_string(c.add_grinding));
        t_bridge_fixture f;
        t_rectangular_parameters& r = f.project.technical_parameters->rectangular;
        r.subtract_band_thickness_from_part_size = c.subtract_bands;
        r.add_grinding_thickness_to_part_size = c.add_grinding;
        t_sheet_result& layout = f.add_layout(1000, 500, 1, {}, {}, {{0, 0, 1000, 500}}, {}, 4);
        update_rectangular_statistics(f.project);
        g_layout_view.clicked_waste_index = 0;
        t_part part;
        part.length = mixed(600);
        part.width = mixed(400);
        part.edge_band.left_thick = mixed(2);
        part.edge_band.right_thick = mixed(3);
        part.edge_band.top_thick = mixed(1);
        part.edge_band.bottom_thick = mixed(4);
        part.grinding.left = mixed(0.5);
        part.grinding.right = mixed(1);
        part.grinding.top = mixed(1.5);
        part.grinding.bottom = mixed(2);
        int32_t row = -1;
        ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
        ASSERT_EQ(layout.num_pieces, 1);
        EXPECT_EQ(text_of(layout.pieces[0].length), c.length);
        EXPECT_EQ(text_of(layout.pieces[0].width), c.width);
        EXPECT_EQ(text_of(layout.pieces[0].bottom_x), c.length);
        EXPECT_EQ(text_of(layout.pieces[0].bottom_y), c.width);
        ASSERT_EQ(row, 0);
        EXPECT_EQ(text_of(f.project.parts->items[0].length), "600");
        EXPECT_EQ(text_of(f.project.parts->items[0].width), "400");
        // The covered area follows the size actually cut, not the part's listed size.
        EXPECT_DOUBLE_EQ(layout.area_covered.to_double(), std::stod(c.length) * std::stod(c.width));
        EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");
        // check_statistics returns empty text when the statistics equal a rebuild.
        EXPECT_EQ(bridge_random::check_statistics(f.project), "");
    }
}

TEST(EditingBridge, TakeAPieceFromOneLayoutAndPutItIntoAnother)
{
    t_bridge_fixture f;
    f.add_part(300, 500, 2);
    f.add_part(200, 100, 1);
    t_sheet_result& from = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}, {304, 0, 504, 100}}, {0, 1},
                                        {{508, 0, 1000, 500}, {304, 104, 504, 500}},
                                        {{300, 0, 300, 500}, {504, 0, 504, 500}, {304, 100, 504, 100}}, 4);
    from.pieces[1].label = "shelf";
    from.pieces[1].color = 0x00ff00;
    t_sheet_result& into =
        f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}}, {{300, 0, 300, 500}}, 4);
    update_rectangular_statistics(f.project);
    const t_parts_list parts_before(*f.project.parts);

    // An index that names no piece takes nothing.
    t_placed_part piece;
    const t_sheet_result unchanged(from);
    // Index 2 is past the last piece and -1 is before the first; both return false and take
    // nothing.
    EXPECT_FALSE(take_piece_from_layout(&from, 2, piece));
    EXPECT_FALSE(take_piece_from_layout(&from, -1, piece));
    EXPECT_TRUE(from.equals(unchanged, 1e-9));

    // Taking piece 1 returns it with its label, color and row. Its cuts at x 504 and y 100 go, and
    // the wastes merge into 304..1000.
    ASSERT_TRUE(take_piece_from_layout(&from, 1, piece));
    EXPECT_STREQ(piece.label.c_str(), "shelf");
    EXPECT_EQ(piece.row_index, 1);
    ASSERT_EQ(from.num_pieces, 1);
    EXPECT_EQ(boxes_of_cuts(from), (std::vector<t_box>{{300, 0, 300, 500}}));
    EXPECT_EQ(boxes_of_wastes(from), (std::vector<t_box>{{304, 0, 1000, 500}}));
    EXPECT_EQ(bridge_random::check_shown_layout(from, f.project), "");
    EXPECT_EQ(bridge_random::check_statistics(f.project), "");

    // The drawing shows the layout at scale 1 from the pixel origin (0, 0),
    // y upwards: the pixel (400, 500) is the layout point (400, 0).
    g_layout_view.origin_x = 0;
    g_layout_view.origin_y = 0;
    g_layout_view.scale = 1.0;
    // Layout point (400, 0) lies in the waste 304..1000. The piece goes to that waste's corner
    // (304, 0), not to the click point, keeping its 200 x 100 size.
    EXPECT_EQ(put_piece_into_layout(&into, piece, 400, 500), insert_piece_done);
    ASSERT_EQ(into.num_pieces, 2);
    const t_placed_part& put = into.pieces[1];
    // The put piece splits the waste into two.
    EXPECT_EQ(boxes_of_wastes(into).size(), 2u);
    EXPECT_EQ(text_of(put.top_x) + " " + text_of(put.top_y) + " " + text_of(put.bottom_x) + " " + text_of(put.bottom_y),
              "304 0 504 100");
    EXPECT_STREQ(put.label.c_str(), "shelf");
    EXPECT_EQ(put.color, 0x00ff00);
    EXPECT_EQ(put.row_index, 1);
    EXPECT_EQ(put.rotated, 0);
    EXPECT_EQ(bridge_random::check_shown_layout(into, f.project), "");
    EXPECT_EQ(bridge_random::check_statistics(f.project), "");
    // The parts list is not touched.
    ASSERT_EQ(f.project.parts->count, parts_before.count);
    for (int32_t i = 0; i < parts_before.count; i++)
        EXPECT_EQ(f.project.parts->items[i].quantity, parts_before.items[i].quantity);
}

TEST(EditingBridge, PutTurnsAPieceWhereItMayTurn)
{
    // A waste of 696 x 250: a piece of 100 x 400 fits only turned.
    const struct {
        int8_t allow_rotation;
        int8_t piece_grain;
        int8_t board_grain;
        double length, width;
        int32_t result;
        int8_t manually_rotated;  // afterwards
    } cases[] = {
        {1, 1, 1, 100, 400, insert_piece_done, 1},           // may turn although both have grain
        {0, 0, 1, 100, 400, insert_piece_done, 1},           // the piece has no grain
        {0, 1, 0, 100, 400, insert_piece_done, 1},           // the board has no grain
        {0, 1, 2, 100, 400, insert_piece_does_not_fit, 0},   // held by the grain
        {1, 0, 0, 300, 400, insert_piece_does_not_fit, 1},   // fits neither way
        {1, 0, 0, 200, 100, insert_piece_done, 0},           // fits as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.allow_rotation) + std::to_string(c.piece_grain) + std::to_string(c.board_grain) +
                     " " + std::to_string(c.length));
        t_bridge_fixture f;
        f.add_part(300, 500, 1);
        t_sheet_result& into =
            f.add_layout(1000, 250, 1, {{0, 0, 300, 250}}, {0}, {{304, 0, 1000, 250}}, {{300, 0, 300, 250}}, 4);
        into.board.grain = c.board_grain;
        update_rectangular_statistics(f.project);
        const t_sheet_result before(into);
        t_placed_part piece;
        piece.length = mixed(c.length);
        piece.width = mixed(c.width);
        piece.allow_rotation = c.allow_rotation;
        piece.grain = c.piece_grain;
        piece.row_index = 0;
        g_layout_view.origin_x = 0;
        g_layout_view.origin_y = 0;
        g_layout_view.scale = 1.0;
        // With origin 0 and scale 1 on a 250-wide board, pixel y 250 is layout y 0, so (350, 250)
        // falls in the waste.
        EXPECT_EQ(put_piece_into_layout(&into, piece, 350, 250), c.result);
        // The passed piece's manually_rotated records whether a turn was tried: 1 even when
        // neither way fits, 0 when the grain holds it or it fits as it is.
        EXPECT_EQ(piece.manually_rotated, c.manually_rotated);
        if (c.result != insert_piece_done) {
            EXPECT_TRUE(into.equals(before, 1e-9));
            continue;
        }
        ASSERT_EQ(into.num_pieces, 2);
        const bool turned = c.manually_rotated != 0;
        // A turned piece is stored with swapped sizes and rotated 1, and the stored copy's
        // manually_rotated is 0.
        EXPECT_DOUBLE_EQ(into.pieces[1].length.to_double(), turned ? c.width : c.length);
        EXPECT_DOUBLE_EQ(into.pieces[1].width.to_double(), turned ? c.length : c.width);
        EXPECT_EQ(into.pieces[1].rotated, turned ? 1 : 0);
        EXPECT_EQ(into.pieces[1].manually_rotated, 0);
        EXPECT_EQ(bridge_random::check_shown_layout(into, f.project), "");
        EXPECT_EQ(bridge_random::check_statistics(f.project), "");
    }

    // Sizes that no power of ten makes integers answer 5.
    t_bridge_fixture f;
    t_sheet_result& into = f.add_layout(1000, 250, 1, {}, {}, {{0, 0, 1000, 250}}, {}, 4);
    t_placed_part piece;
    piece.length = mixed(1.0 / 3.0);
    piece.width = mixed(10);
    // One third has no finite decimal, so the put answers not scalable and adds no piece.
    EXPECT_EQ(put_piece_into_layout(&into, piece, 10, 10), insert_piece_not_scalable);
    EXPECT_EQ(into.num_pieces, 0);
}

TEST(EditingBridge, ADroppedPieceKeepsItsSize)
{
    // The layout's factor is 100. The drop's corner 1.005 is 100.49999...
    // scaled and rounds down, the far corner 101.005 rounds up: the piece
    // must still be 100 wide, not 100.01.
    t_bridge_fixture f;
    f.add_part(113.75, 100, 1);
    // 113.75 needs two decimals, so the layout's factor is 100.
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 113.75, 100}}, {0}, {{117.75, 0, 1000, 500}},
                                          {{113.75, 0, 113.75, 500}}, 4);
    update_rectangular_statistics(f.project);
    ASSERT_TRUE(begin_piece_drag(&layout, 0));
    // The box is 100 wide, but rounding each corner on its own would give 10101 - 100 = 10001
    // units, that is 100.01. The expectations require the piece to keep its width of 100.
    ASSERT_TRUE(drop_dragged_piece(&layout, 300, 1.005, 413.75, 101.005, 0));
    EXPECT_DOUBLE_EQ(g_layout_view.editor_scale, 100.0);
    EXPECT_EQ(text_of(layout.pieces[0].length), "113.75");
    EXPECT_EQ(text_of(layout.pieces[0].width), "100");
    EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");
    EXPECT_EQ(bridge_random::check_statistics(f.project), "");
}

} // namespace
