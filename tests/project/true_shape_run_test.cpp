/*
 * Tests the free-form (true shape) run of a cutting project from start to finish. Parts and stock
 * are built with circle or polygon outlines, then run_all_optimizations is called, and the
 * resulting sheets, pieces, statistics and accept/undo behaviour are checked. record_feeding
 * replaces the nester's finished callback with record_then_convert. That callback copies what the
 * nester was given into g_parts and g_stock and then calls the project's own conversion, so
 * record_feeding must come before the run and the globals describe only the latest run.
 * expect_sound_sheet turns a sheet and its pieces into overlap-check regions and reports each
 * problem found as a test failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/true_shape_sheet.h"
#include "engines/nesting/nesting_optimizer.h"
#include "foundation/shape.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"
#include "support/polygon_overlap_checker.h"

namespace {

// Project used by every test: the optimisation levels of both optimisers are set to 1 and the
// true-shape resolution to 2, so all runs share the same settings.
struct t_nesting_project : t_cutting_project {
    t_nesting_project()
    {
        technical_parameters->rectangular.optimization_level = 1;
        technical_parameters->true_shape.optimization_level = 1;
        technical_parameters->true_shape.resolution = 2;
    }
};

// A stock item or part outline: a circle of the given radius whose box starts
// at (0, 0).
t_shape* circle_outline(double radius)
{
    t_shape* shape = new t_shape();
    shape->main_shape->circle = new t_circle(radius, radius, radius);
    // The box is updated after the circle is attached, so the stored box matches the circle.
    shape->main_shape->update_bounding_box();
    return shape;
}

// A polygon outline through the points; edge `arc_edge` (when not -1) is an
// arc about `center` in `direction`.
t_shape* polygon_outline(const std::vector<t_point>& points, int arc_edge = -1, t_point center = t_point(),
                         uint8_t direction = 0)
{
    t_shape* shape = new t_shape();
    t_polygon* polygon = new t_polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon->vertices[i] = points[i];
    if (arc_edge >= 0) {
        // Only one edge can be made an arc; -1 or any negative index leaves every edge straight.
        t_edge& edge = polygon->edges[arc_edge];
        edge.is_arc = 1;
        edge.direction = direction;
        edge.center = center;
    }
    // Runs only after the vertices and the arc edge are set, so the derived arc points, box and
    // area see the final outline.
    polygon->update_arc_points(1e-6);
    polygon->update_bounding_box();
    polygon->compute_area();
    shape->main_shape->polygon = polygon;
    shape->main_shape->update_bounding_box();
    return shape;
}

// Free-form stock made from a rectangular row with "0" x "0" size: the circle outline replaces it,
// and length and width become the diameter (radius 450 gives 900 x 900).
t_stock_item circle_stock(double radius, int quantity, const char* material = "wood", const char* label = "round")
{
    t_stock_item item = make_stock("0", "0", quantity, material, label);
    item.shape.shape = circle_outline(radius);
    item.length = 2 * radius;
    item.width = 2 * radius;
    return item;
}

// Sheets in the order of the project's result list; each list item is cast to a sheet.
std::vector<const t_true_shape_sheet*> sheets_of(const t_cutting_project& project)
{
    std::vector<const t_true_shape_sheet*> sheets;
    for (t_list_node* node = project.true_shape_results->head; node; node = node->next)
        sheets.push_back(static_cast<const t_true_shape_sheet*>(node->item));
    return sheets;
}

// One outline ring plus one ring per hole; a null hole array or a count of 0 gives a region
// without holes.
overlap_check::t_region region_of(const t_simple_shape& shape, const t_hole* holes, int count)
{
    overlap_check::t_region region;
    region.outline = overlap_check::ring_of(shape);
    for (int h = 0; holes && h < count; ++h)
        region.holes.push_back(overlap_check::ring_of(holes[h].shape));
    return region;
}

// Every piece lies on its sheet, outside the sheet's holes, and no two
// overlap.
void expect_sound_sheet(const t_true_shape_sheet& sheet)
{
    std::vector<overlap_check::t_region> pieces;
    for (int32_t j = 0; j < sheet.num_pieces; ++j)
        pieces.push_back(region_of(sheet.pieces[j].main_shape, sheet.pieces[j].holes, sheet.pieces[j].num_holes));
    const std::vector<std::string> problems =
        overlap_check::check_nested_sheet(region_of(sheet.main_shape, sheet.holes, sheet.num_holes), pieces, 1e-3);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}

// A sheet stands for `quantity` equal copies, so each of its pieces counts that many times: a
// merged sheet of quantity 2 with one piece gives 2.
int64_t placed_units(const t_cutting_project& project)
{
    int64_t placed = 0;
    for (const t_true_shape_sheet* sheet : sheets_of(project))
        placed += static_cast<int64_t>(sheet->quantity) * sheet->num_pieces;
    return placed;
}

// What the nester was given, read inside its finished callback before the
// project converts the result.
struct t_fed_part {
    uint8_t type;
    int32_t vertex_count, hole_count;
    double rotation_step, radius;
    int64_t user_data;
    std::vector<t_point> vertices;
    std::vector<int> arcs;
    std::vector<double> table;
};
struct t_fed_stock {
    uint8_t type;
    int32_t vertex_count, hole_count, priority;
    double radius, trim;
    int64_t user_data;
};
std::vector<t_fed_part> g_parts;
std::vector<t_fed_stock> g_stock;

// user_data carries the project's address. The globals are cleared first so a second run does not
// append to the first. Each part and each stock entry is read through the engine's getters. The
// finished handler of the project is called last with the same user_data, so the result is still
// converted as in a normal run.
void record_then_convert(int64_t user_data)
{
    t_cutting_project& project = *reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
    t_nesting_optimizer& engine = *project.nesting_optimizer;
    g_parts.clear();
    g_stock.clear();
    for (int32_t k = 0; k < engine.engine.parts.count; ++k) {
        t_fed_part p{};
        // cx, cy, rx, ry, mirror and reserved receive values the tests do not check; cx and cy are
        // reused for each arc centre.
        double cx = 0, cy = 0, rx = 0, ry = 0;
        uint8_t mirror = 0;
        int32_t reserved = 0;
        engine.get_part(k, p.type, p.vertex_count, cx, cy, p.radius, p.hole_count, p.rotation_step, rx, ry, mirror,
                        reserved, p.user_data);
        for (int32_t j = 0; j < p.vertex_count; ++j) {
            double x = 0, y = 0;
            int64_t tag = 0;
            engine.get_part_vertex(k, j, x, y, tag);
            p.vertices.push_back(t_point(x, y));
            uint8_t is_arc = 0, direction = 0;
            engine.get_part_arc(k, j, is_arc, cx, cy, direction, tag);
            if (is_arc)
                p.arcs.push_back(j);
        }
        // The rotation table is read straight from the engine's part record, and only when the
        // step is 0 and a table is present.
        const t_nesting_part& part = engine.engine.parts.items[k];
        if (part.rotation_step == 0 && part.rotation_table)
            for (int32_t j = 0; j < part.num_rotations; ++j)
                p.table.push_back(part.rotation_table[j]);
        g_parts.push_back(p);
    }
    for (int32_t k = 0; k < engine.engine.stock.count; ++k) {
        t_fed_stock s{};
        double cx = 0, cy = 0;
        engine.get_stock(k, s.type, s.vertex_count, cx, cy, s.radius, s.hole_count, s.trim, s.priority,
                         s.user_data);
        g_stock.push_back(s);
    }
    t_cutting_project::on_nesting_finished(user_data);
}

void record_feeding(t_cutting_project& project)
{
    // Passes the project's address as the callback's user data; any callback set before is
    // replaced.
    project.nesting_optimizer->on_finished.set(&record_then_convert,
                                               static_cast<int64_t>(reinterpret_cast<intptr_t>(&project)));
}

// Only the wood panel (row 1, quantity 2) goes to the nester, once per unit. Its user data is the
// row index 1. The round stock (row 1, quantity 2) is likewise fed twice. The two equal one-panel
// sheets are merged into a single result of quantity 2.
TEST(TrueShapeRun, RectanglesBecomeFourVertexPolygonsAndEqualSheetsMerge)
{
    t_nesting_project project;
    project.parts->push_back(make_part("100", "100", 1, "steel"));  // row 0: another material
    project.parts->push_back(make_part("600", "400", 2, "wood", 0, "panel"));
    project.stock->push_back(make_stock("1000", "1000", 1, "steel"));
    // Two round sheets that each take one panel only.
    project.stock->push_back(circle_stock(450, 2));
    // A price is set on the round stock so the test can show that it does not reach the solution
    // cost.
    project.stock->items[1].price = 80;
    project.technical_parameters->price_per_what = 1;
    record_feeding(project);

    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 0);
    // One entry per unit of the wood panel: quantity 2 gives two equal rectangles.
    ASSERT_EQ(g_parts.size(), 2u);
    for (const t_fed_part& part : g_parts) {
        EXPECT_EQ(part.type, 0);
        EXPECT_EQ(part.hole_count, 0);
        EXPECT_EQ(part.user_data, 1);
        const double corners[4][2] = {{0, 0}, {600, 0}, {600, 400}, {0, 400}};
        ASSERT_EQ(part.vertices.size(), 4u);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(part.vertices[j].x, corners[j][0]);
            EXPECT_EQ(part.vertices[j].y, corners[j][1]);
        }
        EXPECT_TRUE(part.arcs.empty());
    }
    ASSERT_EQ(g_stock.size(), 2u);
    for (const t_fed_stock& stock : g_stock) {
        // Type 1 with a radius marks the circular stock; the rectangular parts are type 0.
        EXPECT_EQ(stock.type, 1);
        EXPECT_EQ(stock.radius, 450);
        EXPECT_EQ(stock.user_data, 1);
        EXPECT_EQ(stock.priority, 0);
        EXPECT_EQ(stock.trim, 0);
    }

    // The steel material has no free-form item: its part went to the sheet
    // optimiser.
    EXPECT_EQ(project.rectangular_results->count(), 1);
    const std::vector<const t_true_shape_sheet*> sheets = sheets_of(project);
    ASSERT_EQ(sheets.size(), 1u);
    const t_true_shape_sheet& sheet = *sheets[0];
    EXPECT_EQ(sheet.quantity, 2);
    EXPECT_EQ(project.true_shape_merged, 1);
    EXPECT_EQ(project.true_shape_sheet_count, 2);
    EXPECT_EQ(project.true_shape_placed_count, 2);
    ASSERT_NE(sheet.main_shape.circle, nullptr);
    EXPECT_EQ(sheet.main_shape.polygon, nullptr);
    EXPECT_EQ(sheet.main_shape.circle->radius, 450);
    EXPECT_EQ(sheet.index, 1);
    EXPECT_STREQ(sheet.label.c_str(), "round");
    EXPECT_STREQ(sheet.material.c_str(), "wood");
    EXPECT_EQ(sheet.solution_cost, 0.0);  // no price reaches the nester
    // Covered fraction = panel area over circle area: 240000 / (pi * 202500), about 0.377.
    EXPECT_NEAR(sheet.area_covered, 600.0 * 400.0 / (k_circle_pi * 450 * 450), 1e-3);
    ASSERT_EQ(sheet.num_pieces, 1);
    const t_true_shape_piece& piece = sheet.pieces[0];
    EXPECT_EQ(piece.index, 1);
    EXPECT_STREQ(piece.label.c_str(), "panel");
    ASSERT_NE(piece.main_shape.polygon, nullptr);
    EXPECT_EQ(piece.main_shape.polygon->num_vertices, 4);
    EXPECT_NEAR(piece.main_shape.polygon->area, 240000, 1e-6);
    expect_sound_sheet(sheet);

    // Statistics: the round sheet used twice, the panel placed twice.
    ASSERT_EQ(project.true_shape_used_stock.count, 1);
    EXPECT_EQ(project.true_shape_used_stock.items[0].quantity, 2);
    ASSERT_EQ(project.true_shape_placed_parts.count, 1);
    EXPECT_EQ(project.true_shape_placed_parts.items[0].quantity, 2);
    EXPECT_EQ(project.true_shape_material_statistics.count, 1);
    // A second statistics update leaves the counts as they were, so the update recomputes them
    // rather than adding to them.
    project.update_true_shape_statistics();
    EXPECT_EQ(project.true_shape_used_stock.count, 1);
    EXPECT_EQ(project.true_shape_placed_parts.items[0].quantity, 2);
}

// The D shape's edge 1 runs from (200, 0) to (200, 200) and is an arc about (200, 100) with radius
// 100, so it bulges out to x = 300. That is why its length is 300. Quantity 2 feeds it twice, as
// g_parts[0] and g_parts[1]; the plate is g_parts[2] with user data 1.
TEST(TrueShapeRun, OutlinesArcsHolesAndRotationTablesReachTheNester)
{
    t_nesting_project project;
    // A D shape: a square whose right side bulges out as a half circle.
    t_part d_shape = make_part("0", "0", 2, "wood", 0, "d");
    d_shape.shape.shape = polygon_outline({t_point(0, 0), t_point(200, 0), t_point(200, 200), t_point(0, 200)}, 1,
                                          t_point(200, 100), 0);
    d_shape.length = 300;
    d_shape.width = 200;
    d_shape.rotation_step = 90;
    // A plate with a round hole, given a table of two angles (which its
    // shape keeps apart).
    t_part plate = make_part("300", "200", 1, "wood", 0, "plate");
    plate.shape.shape = polygon_outline({t_point(0, 0), t_point(300, 0), t_point(300, 200), t_point(0, 200)});
    // Hole: a circle of radius 60 centred at (100, 100) inside the 300 x 200 plate.
    plate.shape.shape->holes->push_back(new t_simple_shape(new t_circle(100, 100, 60)));
    const double angles[] = {0, 90};
    // With a table set, the plate reaches the nester with rotation step 0 and the two angles, in
    // the order given.
    plate.set_rotation_table(angles, 2);
    project.parts->push_back(d_shape);
    project.parts->push_back(plate);
    project.stock->push_back(make_stock("1200", "800", 1, "wood"));
    record_feeding(project);

    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 0);
    ASSERT_EQ(g_parts.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(g_parts[k].type, 0);
        EXPECT_EQ(g_parts[k].vertex_count, 4);
        EXPECT_EQ(g_parts[k].arcs, std::vector<int>{1});
        EXPECT_EQ(g_parts[k].rotation_step, 90);
        EXPECT_EQ(g_parts[k].user_data, 0);
    }
    EXPECT_EQ(g_parts[2].hole_count, 1);
    EXPECT_EQ(g_parts[2].rotation_step, 0);
    EXPECT_EQ(g_parts[2].table, (std::vector<double>{0, 90}));
    EXPECT_EQ(g_parts[2].user_data, 1);
    ASSERT_EQ(g_stock.size(), 1u);
    // Rectangular wood stock reaches the nester as a four-vertex polygon (type 0), not as a
    // circle.
    EXPECT_EQ(g_stock[0].type, 0);
    EXPECT_EQ(g_stock[0].vertex_count, 4);

    EXPECT_EQ(placed_units(project), 3);
    for (const t_true_shape_sheet* sheet : sheets_of(project)) {
        EXPECT_NE(sheet->main_shape.polygon, nullptr);
        EXPECT_EQ(sheet->main_shape.circle, nullptr);
        expect_sound_sheet(*sheet);
        for (int32_t j = 0; j < sheet->num_pieces; ++j) {
            const t_true_shape_piece& piece = sheet->pieces[j];
            if (piece.index == 1) {
                ASSERT_EQ(piece.num_holes, 1);
                ASSERT_NE(piece.holes[0].shape.circle, nullptr);
                EXPECT_NEAR(piece.holes[0].shape.circle->radius, 60, 1e-6);
            } else {
                EXPECT_STREQ(piece.label.c_str(), "d");
                ASSERT_NE(piece.main_shape.polygon, nullptr);
                int arcs = 0;
                for (int32_t e = 0; e < piece.main_shape.polygon->num_vertices; ++e)
                    if (piece.main_shape.polygon->edges[e].is_arc) {
                        ++arcs;
                        EXPECT_NEAR(piece.main_shape.polygon->edges[e].radius, 100, 1e-6);
                    }
                EXPECT_EQ(arcs, 1);
                // Expected area: 200 * 200 + pi * 100 * 100 / 2, about 55708. The tolerance of 1
                // allows for the arc being approximated.
                EXPECT_NEAR(piece.main_shape.polygon->area, 200 * 200 + k_circle_pi * 100 * 100 / 2, 1);
            }
        }
    }
}

TEST(TrueShapeRun, AcceptTakesSheetsAndPiecesOffAndUndoPutsThemBack)
{
    t_nesting_project project;
    // Five units in all (2 + 3) against three round sheets, so at least the two large panels must
    // be placed.
    project.parts->push_back(make_part("600", "400", 2, "wood"));
    project.parts->push_back(make_part("100", "100", 3, "wood"));
    project.stock->push_back(circle_stock(450, 3));
    project.run_all_optimizations(nullptr);
    const int64_t placed = placed_units(project);
    EXPECT_EQ(placed, project.true_shape_placed_count);
    ASSERT_GE(placed, 2);

    // Copies taken before accepting, so the quantities after undo can be compared row by row.
    const t_parts_list parts_before = *project.parts;
    const t_stock_list stock_before = *project.stock;
    int64_t sheets_used = 0;
    for (const t_true_shape_sheet* sheet : sheets_of(project))
        sheets_used += sheet->quantity;

    const t_accept_report report = accept_solution(project);
    EXPECT_TRUE(report.applied);
    EXPECT_EQ(report.skipped(), 0);
    int64_t parts_left = 0;
    for (int32_t i = 0; i < project.parts->count; ++i)
        parts_left += project.parts->items[i].quantity;
    // Accepting subtracts every placed unit from the part quantities; with 5 units, 5 - placed
    // remain.
    EXPECT_EQ(parts_left, 5 - placed);
    int64_t stock_left = 0;
    for (int32_t i = 0; i < project.stock->count; ++i)
        stock_left += project.stock->items[i].quantity;
    EXPECT_EQ(stock_left, 3 - sheets_used);

    undo_accept_solution(project);
    ASSERT_EQ(project.parts->count, parts_before.count);
    for (int32_t i = 0; i < parts_before.count; ++i)
        EXPECT_EQ(project.parts->items[i].quantity, parts_before.items[i].quantity);
    ASSERT_EQ(project.stock->count, stock_before.count);
    EXPECT_EQ(project.stock->items[0].quantity, 3);

    // A sheet whose stock row is not a row of the list is left out.
    t_true_shape_sheet* stray = new t_true_shape_sheet;
    stray->quantity = 1;
    stray->index = 7;
    project.true_shape_results->push_back(stray);
    EXPECT_EQ(accept_solution(project).skipped_true_shape_sheets, 1);
    undo_accept_solution(project);

    // ... and the statistics of sheets with such rows are dropped.
    project.update_true_shape_statistics();
    EXPECT_EQ(project.true_shape_used_stock.count, 0);
    EXPECT_EQ(project.true_shape_placed_parts.count, 0);
}

TEST(TrueShapeRun, SheetCostIsZeroWhateverThePriceBasis)
{
    // Basis 0 and basis 1 are both tried, with a stock price of 50; the sheet cost stays 0 either
    // way.
    for (int basis : {0, 1}) {
        t_nesting_project project;
        project.technical_parameters->price_per_what = basis;
        project.parts->push_back(make_part("200", "100", 1, "wood"));
        t_stock_item round = circle_stock(300, 1);
        round.price = 50;
        project.stock->push_back(round);
        EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
        const std::vector<const t_true_shape_sheet*> sheets = sheets_of(project);
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0]->solution_cost, 0.0);
    }
}

// Status 9 covers both a part that fits no sheet and a free-form part without stock of its
// material.
TEST(TrueShapeRun, UnplacedPartsAndMissingStockGiveStatusNine)
{
    // A part larger than the only sheet.
    t_nesting_project too_large;
    // 1000 x 1000 cannot fit a circle of radius 300, whose diameter is only 600.
    too_large.parts->push_back(make_part("1000", "1000", 1, "wood"));
    too_large.stock->push_back(circle_stock(300, 1));
    EXPECT_EQ(too_large.run_all_optimizations(nullptr).status, 9);
    EXPECT_EQ(placed_units(too_large), 0);

    // A free-form part without any stock of its material.
    t_nesting_project no_stock;
    t_part round = make_part("0", "0", 1, "glass");
    round.shape.shape = circle_outline(50);
    round.length = 100;
    round.width = 100;
    no_stock.parts->push_back(round);
    no_stock.stock->push_back(make_stock("1000", "1000", 1, "wood"));
    EXPECT_EQ(no_stock.run_all_optimizations(nullptr).status, 9);
    EXPECT_EQ(no_stock.true_shape_results->count, 0);
}

}  // namespace
