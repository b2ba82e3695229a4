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
#include "layout_editor_random_driver.h"
#include "project/cutting_project.h"
#include "project/project_statistics.h"
#include "support/layout_checker.h"

namespace {

using t_box = std::array<double, 4>;  // x1, y1, x2, y2 in layout units

t_mixed_number mixed(double v)
{
    t_mixed_number m;
    m = v;
    return m;
}

// The project, the engine and the view state of one test, made the globals
// the bridge works with.
struct t_bridge_fixture {
    t_cutting_project project;
    t_layout_editor_engine engine;

    t_bridge_fixture()
    {
        g_project = &project;
        g_layout_editor = &engine;
        project.first_fraction_row = -100;
        g_layout_view.editor_scale = 1.0;
        g_layout_view.editor_decimals = 3;
        g_layout_view.dragged_piece_index = -1;
        g_layout_view.clicked_piece_index = -1;
        g_layout_view.clicked_waste_index = -1;
        g_layout_view.clicked_cut_index = -1;
    }
    ~t_bridge_fixture()
    {
        g_project = nullptr;
        g_layout_editor = nullptr;
    }

    // A layout in the project's 2-D results; pieces name the given rows.
    t_sheet_result& add_layout(double length, double width, int32_t quantity, const std::vector<t_box>& pieces,
                               const std::vector<int32_t>& rows, const std::vector<t_box>& wastes,
                               const std::vector<t_box>& cuts, double kerf)
    {
        t_sheet_result* layout = new t_sheet_result();
        layout->board.length = mixed(length);
        layout->board.width = mixed(width);
        layout->board.material = "wood";
        layout->quantity = quantity;
        layout->resize_pieces(int(pieces.size()));
        double area = 0;
        for (size_t i = 0; i < pieces.size(); i++) {
            t_placed_part& p = layout->pieces[i];
            p.top_x = mixed(pieces[i][0]);
            p.top_y = mixed(pieces[i][1]);
            p.bottom_x = mixed(pieces[i][2]);
            p.bottom_y = mixed(pieces[i][3]);
            p.length = mixed(pieces[i][2] - pieces[i][0]);
            p.width = mixed(pieces[i][3] - pieces[i][1]);
            p.row_index = rows[i];
            area += p.length.to_double() * p.width.to_double();
        }
        layout->area_covered = mixed(area);
        layout->resize_wastes(int(wastes.size()));
        double waste_area = 0;
        for (size_t i = 0; i < wastes.size(); i++) {
            t_waste& w = layout->wastes[i];
            w.top_x = mixed(wastes[i][0]);
            w.top_y = mixed(wastes[i][1]);
            w.bottom_x = mixed(wastes[i][2]);
            w.bottom_y = mixed(wastes[i][3]);
            w.length = mixed(wastes[i][2] - wastes[i][0]);
            w.width = mixed(wastes[i][3] - wastes[i][1]);
            waste_area += w.length.to_double() * w.width.to_double();
        }
        layout->waste_surface = mixed(waste_area);
        layout->resize_cuts(int(cuts.size()));
        for (size_t i = 0; i < cuts.size(); i++) {
            t_cut& c = layout->cuts[i];
            c.top_x = mixed(cuts[i][0]);
            c.top_y = mixed(cuts[i][1]);
            c.bottom_x = mixed(cuts[i][2]);
            c.bottom_y = mixed(cuts[i][3]);
            c.thickness = mixed(kerf);
        }
        project.technical_parameters->rectangular.cutter_thickness = mixed(kerf);
        project.rectangular_results->push_back(layout);
        return *layout;
    }

    void add_part(double length, double width, int32_t quantity)
    {
        t_part part;
        part.length = mixed(length);
        part.width = mixed(width);
        part.quantity = quantity;
        part.material = "wood";
        project.parts->push_back(part);
    }
};

std::vector<t_box> boxes_of_wastes(const t_sheet_result& layout)
{
    std::vector<t_box> out;
    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        out.push_back({w.top_x.to_double(), w.top_y.to_double(), w.bottom_x.to_double(), w.bottom_y.to_double()});
    }
    return out;
}

std::vector<t_box> boxes_of_cuts(const t_sheet_result& layout)
{
    std::vector<t_box> out;
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        out.push_back({c.top_x.to_double(), c.top_y.to_double(), c.bottom_x.to_double(), c.bottom_y.to_double()});
    }
    return out;
}

std::string text_of(const t_mixed_number& m) { return mixed_number_to_string(m).c_str(); }

// The layout's board, pieces, wastes and cuts, one a line (for failures).
std::string layout_text(const t_sheet_result& layout)
{
    auto box = [](const t_mixed_number& a, const t_mixed_number& b, const t_mixed_number& c,
                  const t_mixed_number& d) {
        return "(" + text_of(a) + ", " + text_of(b) + ")-(" + text_of(c) + ", " + text_of(d) + ")\n";
    };
    std::string text = "board " + text_of(layout.board.length) + " x " + text_of(layout.board.width) + "\n";
    for (int32_t i = 0; i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        text += "  piece " + box(p.top_x, p.top_y, p.bottom_x, p.bottom_y);
    }
    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        text += "  waste " + box(w.top_x, w.top_y, w.bottom_x, w.bottom_y);
    }
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        text += "  cut " + box(c.top_x, c.top_y, c.bottom_x, c.bottom_y);
    }
    return text;
}

TEST(EditingBridge, InsertionScalesByTheLayoutsFactor)
{
    t_bridge_fixture f;
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {}, {}, {{0, 0, 1000, 500}}, {}, 0);
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(600);
    part.width = mixed(400.5);
    part.label = "new";
    part.color = 0x123456;
    int32_t row = -7;
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    EXPECT_DOUBLE_EQ(g_layout_view.editor_scale, 10.0);
    EXPECT_EQ(g_layout_view.editor_decimals, 1);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t rotated = 9;
    int64_t user = 0;
    f.engine.get_piece(0, x1, y1, x2, y2, rotated, user);
    EXPECT_EQ(x2 - x1, 6000);
    EXPECT_EQ(y2 - y1, 4005);
    EXPECT_EQ(row, 0);
    ASSERT_EQ(f.project.parts->count, 1);
    EXPECT_EQ(f.project.parts->items[0].quantity, 1);
    ASSERT_EQ(layout.num_pieces, 1);
    const t_placed_part& piece = layout.pieces[0];
    EXPECT_EQ(text_of(piece.width), "400.5");
    EXPECT_EQ(text_of(piece.length), "600");
    EXPECT_EQ(piece.row_index, 0);
    EXPECT_EQ(piece.rotated, 0);
    EXPECT_EQ(piece.color, 0x123456);
    EXPECT_STREQ(piece.label.c_str(), "new");
    EXPECT_DOUBLE_EQ(layout.area_covered.to_double(), 600 * 400.5);
    EXPECT_DOUBLE_EQ(layout.waste_surface.to_double(), 500000 - 600 * 400.5);
    EXPECT_EQ(g_layout_view.clicked_waste_index, -1);
    // The cut beside the piece comes back in decimal form.
    bool found = false;
    for (const t_box& c : boxes_of_cuts(layout))
        found = found || c == t_box{0, 400.5, 600, 400.5};
    EXPECT_TRUE(found);

    // Fraction form: 6005 at scale 10 is 600 1/2.
    t_bridge_fixture g;
    g.project.first_fraction_row = 0;
    t_sheet_result& other = g.add_layout(1000, 500, 1, {}, {}, {{0, 0, 1000, 500}}, {}, 0);
    g_layout_view.clicked_waste_index = 0;
    part.length = mixed(600.5);
    part.width = mixed(400);
    ASSERT_EQ(insert_piece_into_layout(&other, part, row), insert_piece_done);
    EXPECT_EQ(text_of(other.pieces[0].length), "600 1/2");
    bool fraction_cut = false;
    for (int32_t i = 0; i < other.num_cuts; i++)
        fraction_cut = fraction_cut || text_of(other.cuts[i].top_x) == "600 1/2";
    EXPECT_TRUE(fraction_cut);
}

TEST(EditingBridge, InsertionRoundsTheTargetAsTheLoad)
{
    // 0.29 x 100 is 28.99... in doubles: the waste's corner loads as 29 and
    // the piece pointed there must be pointed at 29 as well.
    t_bridge_fixture f;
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
    EXPECT_NEAR(layout.pieces[1].top_x.to_double(), 0.29, 1e-12);
    EXPECT_EQ(text_of(layout.pieces[1].top_x), "0.29");
    EXPECT_EQ(row, 1);
}

TEST(EditingBridge, RefusedInsertionChangesNothing)
{
    t_bridge_fixture f;
    t_sheet_result& layout = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}}, {0}, {{304, 0, 1000, 500}},
                                          {{300, 0, 300, 500}}, 4);
    f.add_part(300, 500, 1);
    update_rectangular_statistics(f.project);
    const t_sheet_result before(layout);
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = mixed(800);
    part.width = mixed(100);
    int32_t row = -9;
    EXPECT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_does_not_fit);
    EXPECT_EQ(row, -9);
    EXPECT_EQ(g_layout_view.clicked_waste_index, 0);
    EXPECT_EQ(f.project.parts->count, 1);
    EXPECT_TRUE(layout.equals(before, 1e-9));
    EXPECT_EQ(boxes_of_wastes(layout), boxes_of_wastes(before));

    // Sizes that no power of ten makes integers answer 5.
    part.length = mixed(1.0 / 3.0);
    part.width = mixed(10);
    EXPECT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_not_scalable);
    EXPECT_EQ(g_layout_view.clicked_waste_index, -1);
    EXPECT_EQ(f.project.parts->count, 1);
    EXPECT_EQ(layout.num_pieces, 1);
}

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
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    ASSERT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(text_of(layout.pieces[0].bottom_x), "300");
    EXPECT_EQ(text_of(layout.pieces[0].length), "300");
    EXPECT_EQ(text_of(layout.pieces[1].length), "100");
}

TEST(EditingBridge, RemovalTakesTheLayoutQuantityOffItsPart)
{
    t_bridge_fixture f;
    f.add_part(300, 500, 6);
    f.add_part(200, 500, 3);
    f.add_part(100, 500, 3);
    t_sheet_result& layout = f.add_layout(1000, 500, 3, {{0, 0, 300, 500}, {304, 0, 504, 500}, {508, 0, 608, 500}},
                                          {0, 1, 2}, {{612, 0, 1000, 500}},
                                          {{300, 0, 300, 500}, {504, 0, 504, 500}, {608, 0, 608, 500}}, 4);
    t_sheet_result& other = f.add_layout(1000, 500, 1, {{0, 0, 300, 500}, {304, 0, 404, 500}}, {0, 2},
                                         {{408, 0, 1000, 500}}, {{300, 0, 300, 500}, {404, 0, 404, 500}}, 4);
    f.project.parts->items[0].quantity = 6;
    f.project.parts->items[2].quantity = 4;
    update_rectangular_statistics(f.project);

    // Quantity 3 off part 0: 3 left.
    int32_t quantity = -1;
    g_layout_view.clicked_piece_index = 0;
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 0);
    EXPECT_EQ(quantity, 3);
    EXPECT_EQ(f.project.parts->count, 3);
    ASSERT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(g_layout_view.clicked_piece_index, -1);

    // Part 1 reaches 0: its row goes, later rows drop by one in every layout.
    int32_t index_of_row1 = layout.pieces[0].row_index == 1 ? 0 : 1;
    g_layout_view.clicked_piece_index = index_of_row1;
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 1);
    EXPECT_EQ(quantity, 0);
    ASSERT_EQ(f.project.parts->count, 2);
    ASSERT_EQ(layout.num_pieces, 1);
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
    EXPECT_EQ(f.project.parts->items[0].quantity, 3);
    EXPECT_EQ(f.project.parts->items[1].quantity, 4);

    // The statistics follow every edit.
    const t_material_statistics* edited =
        t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head);
    ASSERT_NE(edited, nullptr);
    const double utilized = edited->utilized_size.to_double();
    const double reused = edited->reused_waste.to_double();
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
    f.add_part(300.5, 200, 1);
    f.add_part(699, 200, 1);
    t_sheet_result& layout =
        f.add_layout(1000, 500, 1, {{0, 0, 300.5, 200}, {301, 0, 1000, 200}}, {0, 1}, {{0, 200.5, 1000, 500}},
                     {{0, 200, 1000, 200}, {300.5, 0, 300.5, 200}}, 0.5);
    g_layout_view.editor_scale = 1.0;  // what the last insertion elsewhere left
    g_layout_view.clicked_piece_index = 1;
    int32_t quantity = 0;
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 1);
    EXPECT_EQ(boxes_of_cuts(layout), (std::vector<t_box>{{0, 200, 1000, 200}, {300.5, 0, 300.5, 200}}));
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{0, 200.5, 1000, 500}, {301, 0, 1000, 200}}));
    EXPECT_EQ(text_of(layout.cuts[0].thickness), "0.5");
}

TEST(EditingBridge, SolutionCostFollowsTheRunsRule)
{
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
        const double area = 300 * 500 + 100 * 50;
        EXPECT_DOUBLE_EQ(layout.area_covered.to_double(), area);
        EXPECT_DOUBLE_EQ(layout.solution_cost, per_what == 1 ? area * 20 : area * 20 / 1000 / 500);
    }
}

TEST(EditingBridge, CutCommandsAndDrop)
{
    // The junction of the engine's own case, in layout units.
    t_bridge_fixture f;
    f.add_part(100, 150, 1);
    f.add_part(200, 150, 1);
    t_sheet_result& layout =
        f.add_layout(304, 300, 1, {{0, 0, 100, 150}, {104, 0, 304, 150}}, {0, 1}, {{0, 154, 304, 300}},
                     {{0, 150, 304, 150}, {100, 0, 100, 150}}, 4);
    update_rectangular_statistics(f.project);
    uint8_t can_delete = 7, can_change = 7;
    ask_cut_commands(&layout, 0, 98, 152, can_delete, can_change);
    EXPECT_EQ(can_delete, 0);
    EXPECT_EQ(can_change, 1);
    change_clicked_cut_direction(&layout);
    EXPECT_EQ(boxes_of_cuts(layout),
              (std::vector<t_box>{{0, 150, 100, 150}, {100, 0, 100, 300}, {104, 150, 304, 150}}));
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{0, 154, 100, 300}, {104, 154, 304, 300}}));
    EXPECT_DOUBLE_EQ(layout.cut_length.to_double(), 100 + 300 + 200);

    // The drop moves the pressed piece and turns it.
    ASSERT_TRUE(begin_piece_drag(&layout, 0));
    EXPECT_TRUE(drop_dragged_piece(&layout, 104, 154, 254, 254, 1));
    EXPECT_EQ(layout.pieces[0].rotated, 1);
    EXPECT_EQ(text_of(layout.pieces[0].length), "150");
    EXPECT_EQ(text_of(layout.pieces[0].width), "100");
    EXPECT_EQ(text_of(layout.pieces[1].top_x), "104");
    // A drop where the piece does not fit changes nothing.
    const t_sheet_result before(layout);
    ASSERT_TRUE(begin_piece_drag(&layout, 1));
    EXPECT_FALSE(drop_dragged_piece(&layout, 0, 154, 400, 300, 0));
    EXPECT_TRUE(layout.equals(before, 1e-9));

    // Statistics equal a rebuild.
    const t_material_statistics* edited =
        t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head);
    const double cuts = edited->length_of_cuts.to_double();
    update_rectangular_statistics(f.project);
    EXPECT_NEAR(cuts, t_material_statistics_list::item_at(f.project.rectangular_material_statistics.head)
                          ->length_of_cuts.to_double(),
                1e-6);

    // A cut that can be deleted: the popup offers the deletion.
    t_bridge_fixture g;
    t_sheet_result& free_cut = g.add_layout(304, 300, 1, {}, {}, {{0, 0, 100, 300}, {104, 0, 304, 300}},
                                            {{100, 0, 100, 300}}, 4);
    ask_cut_commands(&free_cut, 0, 102, 10, can_delete, can_change);
    EXPECT_EQ(can_delete, 1);
    g_layout_view.clicked_cut_index = 0;
    delete_clicked_cut(&free_cut);
    EXPECT_EQ(free_cut.num_cuts, 0);
    EXPECT_EQ(boxes_of_wastes(free_cut), (std::vector<t_box>{{0, 0, 304, 300}}));
}

// --- Random edits on the results of a real run ---

struct t_material_figures {
    double utilized, reused, garbage, stock, cuts, price;
    int32_t parts;
};

std::map<std::string, t_material_figures> figures_of(const t_material_statistics_list& list)
{
    std::map<std::string, t_material_figures> out;
    for (t_list_node* node = list.head; node; node = node->next) {
        const t_material_statistics* s = t_material_statistics_list::item_at(node);
        out[s->material.c_str()] = {s->utilized_size.to_double(), s->reused_waste.to_double(),
                                    s->garbage_waste.to_double(),  s->size_of_stock.to_double(),
                                    s->length_of_cuts.to_double(), s->price,
                                    s->count_parts};
    }
    return out;
}

t_check_layout check_layout_of(const t_sheet_result& layout, double kerf)
{
    const double k = 1000;  // the checker works in integers
    auto v = [&](const t_mixed_number& m) { return int64_t(std::llround(m.to_double() * k)); };
    t_check_layout c;
    c.sheet.length = v(layout.board.length);
    c.sheet.width = v(layout.board.width);
    c.kerf = int64_t(std::llround(kerf * k));
    for (int32_t i = 0; i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        c.pieces.push_back({v(p.top_x), v(p.top_y), v(p.bottom_x), v(p.bottom_y), -1});
    }
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& cut = layout.cuts[i];
        c.cuts.push_back({v(cut.top_x), v(cut.top_y), v(cut.bottom_x), v(cut.bottom_y), v(cut.thickness)});
    }
    return c;
}

TEST(EditingBridge, RandomEditsOnSampleResults)
{
    t_bridge_fixture f;
    f.project.make_sample_data();
    f.project.technical_parameters->rectangular.cutter_thickness = mixed(4);
    f.project.technical_parameters->rectangular.minimal_useful_size = mixed(150);
    for (int32_t i = 0; i < f.project.stock->count; i++)
        f.project.stock->items[i].price = 10 + i;
    ASSERT_EQ(f.project.run_all_optimizations(nullptr).status, 0);
    g_project = &f.project;
    f.project.first_fraction_row = -100;
    ASSERT_GT(f.project.rectangular_results->layouts.count, 0);
    const double kerf = 4;

    // Each seed starts from the run's results and parts.
    std::vector<t_sheet_result> results;
    for (t_list_node* node = f.project.rectangular_results->layouts.head; node; node = node->next)
        results.push_back(*static_cast<t_sheet_result*>(node->item));
    const t_parts_list parts(*f.project.parts);

    for (uint64_t seed = 1; seed <= 200; seed++) {
        f.project.rectangular_results->clear();
        for (const t_sheet_result& r : results)
            f.project.rectangular_results->push_back(new t_sheet_result(r));
        *f.project.parts = parts;
        update_rectangular_statistics(f.project);
        editor_random::t_random rnd(seed);
        std::string history = "seed " + std::to_string(seed) + "\n";
        for (int step = 0; step < 30; step++) {
            const int32_t layouts = f.project.rectangular_results->layouts.count;
            t_sheet_result& layout =
                *static_cast<t_sheet_result*>(f.project.rectangular_results->layouts.item_at(rnd.in(0, layouts - 1)));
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
                const double l = (turn ? layout.pieces[p].width : layout.pieces[p].length).to_double();
                const double wd = (turn ? layout.pieces[p].length : layout.pieces[p].width).to_double();
                const double x = w.top_x.to_double();
                const double y = w.top_y.to_double();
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
                part.length = mixed(double(rnd.in(1, int32_t(wl > 1 ? wl : 1))));
                part.width = mixed(double(rnd.in(1, int32_t(ww > 1 ? ww : 1))));
                int32_t row = -1;
                const int32_t r = insert_piece_into_layout(&layout, part, row);
                history += "insert " + text_of(part.length) + " x " + text_of(part.width) + " into waste " +
                           std::to_string(w) + ": " + std::to_string(r) + "\n" + layout_text(layout);
                g_layout_view.clicked_waste_index = -1;
            } else if (layout.num_cuts > 0) {
                const int32_t c = rnd.in(0, layout.num_cuts - 1);
                const t_cut& cut = layout.cuts[c];
                const double x = cut.top_x.to_double() +
                                 rnd.in(0, 100) / 100.0 * (cut.bottom_x.to_double() - cut.top_x.to_double());
                const double y = cut.top_y.to_double() +
                                 rnd.in(0, 100) / 100.0 * (cut.bottom_y.to_double() - cut.top_y.to_double());
                uint8_t can_delete = 0, can_change = 0;
                ask_cut_commands(&layout, c, x, y, can_delete, can_change);
                g_layout_view.clicked_cut_index = c;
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
