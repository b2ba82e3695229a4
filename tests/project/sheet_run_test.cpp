/*
 * Checks how the sheet run turns project parts and stock into engine items, and how it turns
 * engine layouts back into boards. The tests cover trims on each side, scaling of decimal and
 * fraction sizes, one engine item per unit, rotation of pieces with their bands and grinding, and
 * merging of equal layouts. They also cover waste figures and prices. expect_on_board checks that
 * pieces lie inside the trimmed area and that wastes and cuts stay on the board.
 * engine_frame_layout moves a layout back into the engine's coordinates so the guillotine checks
 * from project_test_helpers.h can run there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/statistics_lists.h"
#include "data/technical_parameters.h"
#include "engines/sheet/sheet_optimizer.h"
#include "project/cutting_project.h"
#include "project/sheet_run.h"
#include "project_test_helpers.h"

namespace {

// Level 1 keeps the searches short; every other setting stays at its default.
struct t_quick_project : t_cutting_project {
    t_quick_project() { technical_parameters->rectangular.optimization_level = 1; }
};

const t_sheet_result& layout_at(const t_cutting_project& project, int i)
{
    // at returns a pointer; the returned reference is valid only while the project keeps that
    // layout.
    return *project.rectangular_results->at(i);
}

// Everything of a layout lies on its board, and the pieces within the area
// left by the trims.
void expect_on_board(const t_sheet_result& layout)
{
    // The usable area runs from the left and top trims to the length and width less the right and
    // bottom trims; 1e-9 absorbs rounding in to_double.
    const double length = layout.board.length.to_double();
    const double width = layout.board.width.to_double();
    const double left = layout.board.trim.left.to_double();
    const double top = layout.board.trim.top.to_double();
    const double right = length - layout.board.trim.right.to_double();
    const double bottom = width - layout.board.trim.bottom.to_double();
    for (int32_t j = 0; j < layout.num_pieces; ++j) {
        const t_placed_part& p = layout.pieces[j];
        EXPECT_GE(p.top_x.to_double(), left - 1e-9);
        EXPECT_GE(p.top_y.to_double(), top - 1e-9);
        EXPECT_LE(p.bottom_x.to_double(), right + 1e-9);
        EXPECT_LE(p.bottom_y.to_double(), bottom + 1e-9);
    }
    // Wastes and cuts are held to the left and top trims but only to the board's outer edges on
    // the right and bottom; WastesStayOutOfTheTrims checks the tighter bound for wastes.
    for (int32_t j = 0; j < layout.num_wastes; ++j) {
        const t_waste& w = layout.wastes[j];
        EXPECT_GE(w.top_x.to_double(), left - 1e-9);
        EXPECT_GE(w.top_y.to_double(), top - 1e-9);
        EXPECT_LE(w.bottom_x.to_double(), length + 1e-9);
        EXPECT_LE(w.bottom_y.to_double(), width + 1e-9);
    }
    for (int32_t j = 0; j < layout.num_cuts; ++j) {
        const t_cut& c = layout.cuts[j];
        for (const t_mixed_number* x : {&c.top_x, &c.bottom_x}) {
            EXPECT_GE(x->to_double(), left - 1e-9);
            EXPECT_LE(x->to_double(), length + 1e-9);
        }
        for (const t_mixed_number* y : {&c.top_y, &c.bottom_y}) {
            EXPECT_GE(y->to_double(), top - 1e-9);
            EXPECT_LE(y->to_double(), width + 1e-9);
        }
    }
}

// The layout moved back into the engine's frame (less the left and top
// trims), where the cut tree starts at the usable corner.
t_check_layout engine_frame_layout(const t_sheet_result& layout, double scale, double kerf)
{
    // check_layout_of scales the layout by scale. Subtracting the left and top trims from every
    // piece, cut and the sheet size puts the usable corner at 0,0, while the right and bottom
    // trims stay part of the sheet.
    t_check_layout out = check_layout_of(layout, scale, kerf);
    const int64_t dx = out.sheet.trim_left;
    const int64_t dy = out.sheet.trim_top;
    out.sheet.length -= dx;
    out.sheet.width -= dy;
    out.sheet.trim_left = 0;
    out.sheet.trim_top = 0;
    for (t_check_piece& p : out.pieces) {
        p.x1 -= dx;
        p.x2 -= dx;
        p.y1 -= dy;
        p.y2 -= dy;
    }
    for (t_check_cut& c : out.cuts) {
        c.x1 -= dx;
        c.x2 -= dx;
        c.y1 -= dy;
        c.y2 -= dy;
    }
    return out;
}

TEST(SheetRun, TrimsOnEverySide)
{
    // Runs once with trims taken off all four sides before the engine (1) and once with only the
    // left and top taken off (0).
    for (int everything_first = 0; everything_first < 2; ++everything_first) {
        SCOPED_TRACE(everything_first);
        t_quick_project project;
        project.technical_parameters->rectangular.trim_everything_from_beginning =
            static_cast<uint8_t>(everything_first);
        project.technical_parameters->rectangular.cutter_thickness = size_of("4");
        project.parts->push_back(make_part("700", "500", 3));
        project.parts->push_back(make_part("300", "200", 4));
        t_stock_item item = make_stock("2440", "1220", 2);
        // A trim of 10 on every side of a 2440 x 1220 board, and a kerf of 4.
        item.trim.set_all(size_of("10"));
        project.stock->push_back(item);
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        ASSERT_EQ(summary.status, 0);

        // The engine saw the reduced sheet.
        int32_t length = 0, width = 0, top = -1, left = -1, bottom = -1, right = -1, priority = 0;
        int64_t user_data = -1;
        uint8_t grain = 0;
        double price = 0;
        // With everything_first the engine gets stock 0 as 2440 - 20 = 2420 by 1220 - 20 = 1200
        // with no trims. Otherwise it gets 2430 x 1210 with right and bottom trims of 10 still
        // inside. The left and top trims are always 0.
        ASSERT_TRUE(project.rectangular_optimizer->get_stock(0, length, width, top, left, bottom, right, user_data,
                                                             priority, grain, price));
        EXPECT_EQ(length, everything_first ? 2420 : 2430);
        EXPECT_EQ(width, everything_first ? 1200 : 1210);
        EXPECT_EQ(top, 0);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(bottom, everything_first ? 0 : 10);
        EXPECT_EQ(right, everything_first ? 0 : 10);
        EXPECT_EQ(user_data, 0);

        ASSERT_GE(project.rectangular_results->count(), 1);
        for (int i = 0; i < project.rectangular_results->count(); ++i) {
            const t_sheet_result& layout = layout_at(project, i);
            // Results are back on the full board, with the user's trims and corner_2 at the far
            // corner 2440, 1220.
            EXPECT_EQ(layout.board.length, 2440);
            EXPECT_EQ(layout.board.width, 1220);
            EXPECT_EQ(layout.board.trim, item.trim);
            EXPECT_EQ(layout.board.corner_2.x, 2440);
            EXPECT_EQ(layout.board.corner_2.y, 1220);
            expect_on_board(layout);
            // Pieces, wastes and cuts share one frame: in the engine's frame
            // the layout is a sound guillotine layout.
            t_check_layout check = engine_frame_layout(layout, 1, 4);
            // When all trims were cut off first, the engine's sheet also lacks the right and
            // bottom strips, so the check sheet drops them too.
            if (everything_first) {
                check.sheet.trim_right = 0;
                check.sheet.trim_bottom = 0;
                check.sheet.length -= 10;
                check.sheet.width -= 10;
            }
            EXPECT_TRUE(layout_is_sound(check_layout(check, check_parts_of(*project.parts, 1))));
            // In the board's frame every piece lies within the trims.
            const t_check_report board_report =
                check_layout(check_layout_of(layout, 1, 4), check_parts_of(*project.parts, 1));
            EXPECT_EQ(board_report.pieces_outside, 0);
            EXPECT_EQ(board_report.overlaps, 0);
            EXPECT_EQ(board_report.size_mismatches, 0);
            // Pieces and wastes together fit the engine's sheet (whose
            // wastes may run over its own right and bottom trims).
            double area = 0;
            // Waste area plus covered area may not exceed the engine sheet, 2420 x 1200 or 2430 x
            // 1210 depending on the mode.
            for (int32_t j = 0; j < layout.num_wastes; ++j)
                area += layout.wastes[j].width.to_double() * layout.wastes[j].length.to_double();
            EXPECT_LE(area + layout.area_covered.to_double(), double(length) * width + 1e-6);
        }
        // Over all layouts 3 + 4 = 7 units must be placed.
        EXPECT_EQ(placed_pieces(*project.rectangular_results), 7);
    }
}

TEST(SheetRun, TrimAtTheTopLeftMovesAWaste)
{
    // One piece filling the usable width: the engine reports the waste right
    // of it from its own corner; on the board it lies right of the left trim
    // and ends at the right trim (the engine's sheet holds the right trim,
    // and its waste runs over it to the sheet's edge).
    t_quick_project project;
    // The part's 1200 is exactly the 1220 width less top and bottom trims of 10, so the piece
    // fills the usable height.
    project.parts->push_back(make_part("1000", "1200", 1));
    t_stock_item item = make_stock("2440", "1220", 1);
    item.trim.set_all(size_of("10"));
    project.stock->push_back(item);
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    ASSERT_EQ(project.rectangular_results->count(), 1);
    const t_sheet_result& layout = layout_at(project, 0);
    ASSERT_EQ(layout.num_pieces, 1);
    EXPECT_EQ(layout.pieces[0].top_x, 10);
    EXPECT_EQ(layout.pieces[0].top_y, 10);
    EXPECT_EQ(layout.pieces[0].bottom_x, 1010);
    EXPECT_EQ(layout.pieces[0].bottom_y, 1210);
    ASSERT_GE(layout.num_wastes, 1);
    bool found = false;
    for (int32_t j = 0; j < layout.num_wastes; ++j) {
        const t_waste& w = layout.wastes[j];
        // The waste starts at the piece's right edge 1010 and ends at 2440 - 10 = 2430, so its
        // length is 1420 and its width 1200.
        if (w.top_x == 1010 && w.top_y == 10) {
            found = true;
            EXPECT_EQ(w.length, 1420);
            EXPECT_EQ(w.bottom_x, 2430);
            EXPECT_EQ(w.width, 1200);
        }
    }
    EXPECT_TRUE(found);
}

TEST(SheetRun, WastesStayOutOfTheTrims)
{
    // Two pieces fill the first row up to the right trim; the engine cuts
    // after the second one and reports the strip beyond that cut, which lies
    // in the trim, and a waste under the row that runs over the right and
    // bottom trims. The layout's wastes stop at the trims, like the left and
    // top ones, and its waste figures count no trim.
    for (int engine = 0; engine < 3; ++engine) {
        for (int everything_first = 0; everything_first < 2; ++everything_first) {
            SCOPED_TRACE(std::to_string(engine) + " " + std::to_string(everything_first));
            t_quick_project project;
            // Trims of 12.5 on top, bottom and right and none on the left give a usable area from
            // x 0 to 987.5 and y 12.5 to 597.5.
            t_rectangular_parameters& r = project.technical_parameters->rectangular;
            r.which_optimization_engine = static_cast<uint8_t>(engine);
            r.trim_everything_from_beginning = static_cast<uint8_t>(everything_first);
            r.cutter_thickness = size_of("3");
            r.minimal_useful_size = size_of("50");
            // Two units of 492.25 plus one kerf of 3 make 987.5, so the row reaches the right trim
            // exactly.
            project.parts->push_back(make_part("492.25", "100", 2));
            t_stock_item item = make_stock("1000", "610", 1);
            item.trim.top = size_of("12.5");
            item.trim.bottom = size_of("12.5");
            item.trim.right = size_of("12.5");
            project.stock->push_back(item);
            ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
            ASSERT_EQ(project.rectangular_results->count(), 1);
            const t_sheet_result& layout = layout_at(project, 0);
            ASSERT_EQ(layout.num_pieces, 2);
            expect_on_board(layout);
            double total = 0;
            double garbage = 0;
            // Each waste must lie in the usable area, have a positive size, and have a length and
            // width matching its corners; one under 50 in either direction also counts as garbage.
            for (int32_t j = 0; j < layout.num_wastes; ++j) {
                const t_waste& w = layout.wastes[j];
                EXPECT_GE(w.top_y.to_double(), 12.5) << j;
                EXPECT_LE(w.bottom_x.to_double(), 987.5) << j;
                EXPECT_LE(w.bottom_y.to_double(), 597.5) << j;
                EXPECT_GT(w.length.to_double(), 0) << j;
                EXPECT_GT(w.width.to_double(), 0) << j;
                EXPECT_DOUBLE_EQ(w.length.to_double(), w.bottom_x.to_double() - w.top_x.to_double());
                EXPECT_DOUBLE_EQ(w.width.to_double(), w.bottom_y.to_double() - w.top_y.to_double());
                const double area = w.length.to_double() * w.width.to_double();
                total += area;
                if (w.length.to_double() < 50 || w.width.to_double() < 50)
                    garbage += area;
            }
            // The layout's waste_surface and garbage_waste must equal these sums, and the
            // material's statistics must split the same total into reused and garbage waste.
            EXPECT_DOUBLE_EQ(layout.waste_surface.to_double(), total);
            EXPECT_DOUBLE_EQ(layout.garbage_waste.to_double(), garbage);
            const t_material_statistics* figures =
                t_material_statistics_list::item_at(project.rectangular_material_statistics.head);
            ASSERT_NE(figures, nullptr);
            EXPECT_DOUBLE_EQ(figures->reused_waste.to_double() + figures->garbage_waste.to_double(), total);
            // For engines 0 and 2 with only left and top trims taken off, the one waste is the
            // strip under the row. It runs from y 12.5 + 100 + 3 = 115.5 to 597.5, so it is 482
            // high and 987.5 long.
            if (engine != 1 && !everything_first) {
                // The row across the sheet: the strip in the trim is no waste.
                ASSERT_EQ(layout.num_wastes, 1);
                EXPECT_EQ(text_of(layout.wastes[0].top_x), "0");
                EXPECT_EQ(text_of(layout.wastes[0].top_y), "115.5");
                EXPECT_EQ(text_of(layout.wastes[0].bottom_x), "987.5");
                EXPECT_EQ(text_of(layout.wastes[0].bottom_y), "597.5");
                EXPECT_DOUBLE_EQ(layout.waste_surface.to_double(), 987.5 * 482);
            }
        }
    }
}

TEST(SheetRun, DecimalAndFractionSizes)
{
    // 700.5 goes to the engine as 7005 and comes back as 700.5; with
    // fraction input it reads 700 1/2.
    const char* sizes[2] = {"700.5", "700 1/2"};
    const char* expected[2] = {"700.5", "700 1/2"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(sizes[k]);
        t_quick_project project;
        project.parts->push_back(make_part(sizes[k], "500", 1));
        project.stock->push_back(make_stock("2440", "1220", 1));
        ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
        // One decimal place gives multiplier 10 and digits 1, whether written 700.5 or 700 1/2, so
        // the engine gets 7005 by 5000.
        EXPECT_EQ(project.rectangular_multiplier, 10.0);
        EXPECT_EQ(project.rectangular_digits, 1);
        int32_t length = 0, width = 0;
        uint8_t grain = 0;
        int64_t user_data = -1;
        ASSERT_TRUE(project.rectangular_optimizer->get_part_with_grain(0, length, width, grain, user_data));
        EXPECT_EQ(length, 7005);
        EXPECT_EQ(width, 5000);
        ASSERT_EQ(project.rectangular_results->count(), 1);
        const t_sheet_result& layout = layout_at(project, 0);
        ASSERT_EQ(layout.num_pieces, 1);
        const t_placed_part& piece = layout.pieces[0];
        // The piece may lie turned, so the side matching the input length is its width when
        // rotated.
        const t_mixed_number& along = piece.rotated ? piece.width : piece.length;
        EXPECT_EQ(text_of(along), expected[k]);
        EXPECT_EQ(layout.board.length, 2440);
        // The covered area is 700.5 x 500 = 350250.
        EXPECT_EQ(text_of(layout.area_covered), k == 0 ? "350250" : "350250");
        const bool fraction = k == 1;
        // Only the fraction input may leave fractional parts on the placed piece; with decimal
        // input no cut's top_x may carry one either.
        EXPECT_EQ(piece.bottom_x.has_fraction() || piece.top_x.has_fraction() || piece.length.has_fraction() ||
                      piece.width.has_fraction(),
                  fraction);
        for (int32_t j = 0; j < layout.num_cuts; ++j) {
            EXPECT_FALSE(!fraction && layout.cuts[j].top_x.has_fraction());
        }
        // The check runs at scale 10 to match the multiplier.
        const std::vector<t_check_layout> layouts = check_layouts_of(*project.rectangular_results, 10, 0);
        EXPECT_TRUE(layout_is_sound(check_layouts(layouts, check_parts_of(*project.parts, 10))));
    }
}

TEST(SheetRun, EqualLayoutsAreMerged)
{
    t_quick_project project;
    // Four parts each the full board give four identical layouts. They merge into one of quantity
    // 4, so rectangular_merged is 1 while the layout and placed counts stay 4, and the stock label
    // "full" is kept.
    project.parts->push_back(make_part("2440", "1220", 4));
    project.stock->push_back(make_stock("2440", "1220", 6, "wood", "full"));
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    ASSERT_EQ(project.rectangular_results->count(), 1);
    EXPECT_EQ(layout_at(project, 0).quantity, 4);
    EXPECT_EQ(project.rectangular_merged, 1);
    EXPECT_EQ(project.rectangular_layout_count, 4);
    EXPECT_EQ(project.rectangular_placed_count, 4);
    EXPECT_STREQ(layout_at(project, 0).board.label.c_str(), "full");
}

TEST(SheetRun, UnitsBecomeEngineItems)
{
    t_quick_project project;
    // Quantities 2 and 3 give 5 engine parts, and stock quantities 1 and 2 give 3 engine boards.
    // Each carries its list row in user_data, so a row repeats once per unit.
    project.parts->push_back(make_part("100", "100", 2));
    project.parts->push_back(make_part("200", "100", 3));
    project.stock->push_back(make_stock("1000", "1000", 1));
    project.stock->push_back(make_stock("2440", "1220", 2));
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    t_sheet_optimizer& engine = *project.rectangular_optimizer;
    ASSERT_EQ(engine.get_number_of_parts(), 5);
    ASSERT_EQ(engine.get_number_of_stock(), 3);
    const int64_t part_rows[5] = {0, 0, 1, 1, 1};
    for (int32_t k = 0; k < 5; ++k) {
        int32_t length = 0, width = 0;
        uint8_t grain = 9;
        int64_t user_data = -1;
        ASSERT_TRUE(engine.get_part_with_grain(k, length, width, grain, user_data));
        EXPECT_EQ(user_data, part_rows[k]);
        // grain starts at 9, so a value the engine never wrote would show; each part must read 0.
        EXPECT_EQ(grain, 0);
    }
    const int64_t stock_rows[3] = {0, 1, 1};
    for (int32_t k = 0; k < 3; ++k) {
        int32_t length = 0, width = 0, top = 0, left = 0, bottom = 0, right = 0, priority = 0;
        int64_t user_data = -1;
        uint8_t grain = 0;
        double price = 0;
        ASSERT_TRUE(engine.get_stock(k, length, width, top, left, bottom, right, user_data, priority, grain, price));
        EXPECT_EQ(user_data, stock_rows[k]);
    }
}

TEST(SheetRun, RotationFlagsFeedAndRotatedSides)
{
    // A first part with allow_rotation set feeds every part with its flag;
    // a piece that lies turned carries its bands and grinding turned.
    t_quick_project project;
    // 1000 does not fit along the 300-long stock, so the part can only lie turned, as 200 x 1000
    // across the 1100 width.
    t_part part = make_part("1000", "200", 1, "wood", 0, "long");
    part.allow_rotation = 1;
    part.edge_band.top_name = "oak band";
    part.grinding.top = size_of("2");
    project.parts->push_back(part);
    project.stock->push_back(make_stock("300", "1100", 1));
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    int32_t length = 0, width = 0;
    uint8_t allow_rotation = 0;
    int64_t user_data = -1;
    // The engine part must have received the rotation flag 1 from the first part.
    ASSERT_TRUE(project.rectangular_optimizer->get_part_with_rotation(0, length, width, allow_rotation, user_data));
    EXPECT_EQ(allow_rotation, 1);
    ASSERT_EQ(project.rectangular_results->count(), 1);
    const t_placed_part& piece = layout_at(project, 0).pieces[0];
    EXPECT_EQ(piece.rotated, 1);
    EXPECT_EQ(piece.length, 200);
    EXPECT_EQ(piece.width, 1000);
    EXPECT_STREQ(piece.label.c_str(), "long");
    EXPECT_EQ(piece.row_index, 0);
    // A quarter turn: the old top becomes the left side.
    EXPECT_STREQ(piece.edge_band.left_name.c_str(), "oak band");
    EXPECT_TRUE(piece.edge_band.top_name.is_empty());
    // Grinding of 2 moves from top to left like the band, and matches_part must still recognise
    // the turned piece as the original part.
    EXPECT_EQ(piece.grinding.left, 2);
    EXPECT_TRUE(piece.matches_part(part));
}

TEST(SheetRun, GarbageWaste)
{
    // 1000 x 1000 on 1000 x 1005 leaves a waste of 5 x 1000; with 1010 the
    // waste is 10 x 1000.
    const char* widths[2] = {"1005", "1010"};
    // With a minimal useful size of 10, a 5-wide waste is garbage (5 x 1000 = 5000), while a
    // 10-wide one is not; only a waste below the minimum counts.
    const double garbage[2] = {5000, 0};
    for (int k = 0; k < 2; ++k) {
        t_quick_project project;
        project.technical_parameters->rectangular.minimal_useful_size = size_of("10");
        project.parts->push_back(make_part("1000", "1000", 1));
        project.stock->push_back(make_stock("1000", widths[k], 1));
        ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
        ASSERT_EQ(project.rectangular_results->count(), 1);
        EXPECT_EQ(layout_at(project, 0).garbage_waste.to_double(), garbage[k]) << widths[k];
    }
}

TEST(SheetRun, PriceAndCost)
{
    for (int per_area = 0; per_area < 2; ++per_area) {
        t_quick_project project;
        // With price_per_what 1 the cost is the covered 1000 x 500 = 500000 times the price 80.
        // With 0 the expected cost is 40, which is 80 times 500000 / 1000000.
        project.technical_parameters->price_per_what = per_area;
        project.parts->push_back(make_part("1000", "500", 1));
        t_stock_item item = make_stock("1000", "1000", 1);
        item.price = 80;
        project.stock->push_back(item);
        ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
        const t_sheet_result& layout = layout_at(project, 0);
        EXPECT_EQ(layout.board.sheet_price, 80);
        EXPECT_DOUBLE_EQ(layout.solution_cost, per_area ? 500000.0 * 80 : 40.0);
        EXPECT_EQ(layout.area_covered, 500000);
    }
}

}  // namespace
