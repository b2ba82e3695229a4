// Nested sheets drawn into a DXF writer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/dxf_check.h"
#include "drawing/true_shape_to_dxf.h"
#include "dxf_entities.h"
#include "support/test_files.h"
#include "true_shape_test_util.h"

using namespace dxf_test;
using namespace true_shape_test;

namespace {

t_dxf_export_options named_layers()
{
    // Short layer names keep the expected entity strings compact; every other option keeps its
    // default.
    t_dxf_export_options options;
    options.sheet_layer_name = "S";
    options.parts_layer_name = "P";
    options.text_layer_name = "T";
    return options;
}

// The sample sheet of true_shape_test_util.h drawn at offset o: everything
// relative to the stock's lower corner (100, 50).
std::vector<std::string> sample_polylines(double o)
{
    // Each vertex is written as " x,y,bulge", and the offset is added to y only; the expected
    // strings are already relative to the stock corner, so the tab's corner (110, 60) appears as
    // (10, 10).
    auto p = [o](double x, double y, double bulge) { return " " + num(x) + "," + num(y + o) + "," + num(bulge); };
    // Colour 0 is used for the outlines and colour 5 for the tab's triangular hole; the bulge 1 on
    // the edge from (210, 10) is the half circle.
    return {
        "POLYLINE S 0" + p(0, 0, 0) + p(1000, 0, 0) + p(1000, 600, 0) + p(0, 600, 0),
        "POLYLINE P 0" + p(10, 10, 0) + p(210, 10, 1) + p(210, 210, 0) + p(10, 210, 0),  // the half circle
        "POLYLINE P 5" + p(30, 30, 0) + p(70, 30, 0) + p(30, 70, 0),
        "POLYLINE P 0" + p(500, 50, 0) + p(800, 50, 0) + p(500, 250, 0),
    };
}

std::vector<std::string> sample_circles(double o)
{
    // The sheet hole at (1000, 550) becomes (900, 500) with colour 1; the tab's round hole (colour
    // 5) and the disc share the centre (110, 110).
    return {"CIRCLE S 1 900.000000 " + num(500 + o) + " 30.000000",
            "CIRCLE P 5 110.000000 " + num(110 + o) + " 60.000000",
            "CIRCLE P 0 110.000000 " + num(110 + o) + " 40.000000"};
}

TEST(TrueShapeToDxf, SheetFromTheCornerOfItsBox)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    for (double offset : {0.0, 1234.5}) {
        SCOPED_TRACE(offset);
        t_dxf_writer writer;
        true_shape_sheet_to_dxf(writer, sheet, named_layers(), offset, 1.2);
        EXPECT_EQ(polylines_of(writer), sample_polylines(offset));
        EXPECT_EQ(circles_of(writer), sample_circles(offset));
        // The text sits above the stock: y = 600 + (1.2 - 1) x 50 = 610.
        EXPECT_EQ(texts_of(writer), std::vector<std::string>{"TEXT T 0.000000 " + num(610 + offset) +
                                                            " 50.000000 600.000000|Plate:2x"});
        // Drawing one sheet leaves the writer's units and extents at zero.
        EXPECT_EQ(writer.units, 0);  // units and extents are the callers' business
        EXPECT_EQ(writer.max_x, 0);
    }
    // The factor sets the gap below the text: 0.5 text heights.
    t_dxf_writer writer;
    true_shape_sheet_to_dxf(writer, sheet, named_layers(), 0, 1.5);
    // With factor 1.5 the gap is 0.5 x 50 = 25, so y = 625.
    EXPECT_EQ(texts_of(writer)[0], "TEXT T 0.000000 625.000000 50.000000 600.000000|Plate:2x");
}

TEST(TrueShapeToDxf, SheetOptionsChooseOutlineAndText)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    struct t_case {
        int sheet_drawn, label, quantity;
        const char* sheet_label;
        const char* text;  // "" for none
    };
    // Label and quantity join as "label:Nx"; an empty label leaves "2x", and with both switched
    // off or absent there is no TEXT at all.
    const t_case cases[] = {
        {1, 1, 1, "Plate", "Plate:2x"}, {1, 0, 1, "Plate", "2x"}, {1, 1, 0, "Plate", "Plate"},
        {1, 1, 1, "", "2x"},            {1, 1, 0, "", ""},        {0, 1, 1, "Plate", "Plate:2x"},
        {0, 0, 0, "Plate", ""},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet_drawn << c.label << c.quantity << " " << c.sheet_label);
        t_dxf_export_options options = named_layers();
        options.export_sheet = uint8_t(c.sheet_drawn);
        options.export_sheet_label = uint8_t(c.label);
        options.export_sheet_quantity = uint8_t(c.quantity);
        options.export_sheet_size = 1;  // a nested sheet's text holds no size
        sheet.label = c.sheet_label;
        t_dxf_writer writer;
        true_shape_sheet_to_dxf(writer, sheet, options, 0, 1.2);
        const std::vector<std::string> texts = texts_of(writer);
        // An empty expected text marks the cases where no TEXT may be written.
        if (c.text[0] == '\0')
            EXPECT_TRUE(texts.empty());
        else
            EXPECT_EQ(texts, std::vector<std::string>{std::string("TEXT T 0.000000 610.000000 50.000000 "
                                                                  "600.000000|") +
                                                      c.text});
        // Without the sheet only the pieces and their holes are drawn.
        std::vector<std::string> polylines = sample_polylines(0);
        std::vector<std::string> circles = sample_circles(0);
        if (!c.sheet_drawn) {
            // Dropping the sheet removes the first polyline and the first circle, which are the
            // stock outline and the sheet's hole.
            polylines.erase(polylines.begin());
            circles.erase(circles.begin());
        }
        EXPECT_EQ(polylines_of(writer), polylines);
        EXPECT_EQ(circles_of(writer), circles);
    }
}

TEST(TrueShapeToDxf, ArcsTakeTheirBulgesFromTheirEndPoints)
{
    struct t_case {
        const char* name;
        uint8_t direction;
        t_point center;
        double bulge;
    };
    // The edge from (100, 0) to (0, 100) of the triangle (0, 0), (100, 0),
    // (0, 100) as a quarter circle.
    const t_case cases[] = {
        {"convex quarter", k_arc_counter_clockwise, t_point(0, 0), std::tan(22.5 * M_PI / 180)},
        {"concave quarter", k_arc_clockwise, t_point(100, 100), -std::tan(22.5 * M_PI / 180)},
        {"three quarters round", k_arc_clockwise, t_point(0, 0), -std::tan(67.5 * M_PI / 180)},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        t_simple_shape shape;
        set_polygon(shape, polygon_through({t_point(0, 0), t_point(100, 0), t_point(0, 100)}, 0, 0, 1, c.center,
                                           c.direction));
        // Angles left stale by an earlier transform are not used.
        shape.polygon->edges[1].start_angle = 17;
        shape.polygon->edges[1].end_angle = 17;
        t_dxf_writer writer;
        // The offset (5, -5) is added to every vertex, and 7 is the colour.
        add_outline_dxf(writer, "L", 7, shape, 5, -5);
        EXPECT_EQ(polylines_of(writer), std::vector<std::string>{"POLYLINE L 7 5.000000,-5.000000,0.000000 "
                                                                 "105.000000,-5.000000," +
                                                                 num(c.bulge) + " 5.000000,95.000000,0.000000"});
    }

    // An arc whose two ends coincide is a straight edge; an outline of
    // nothing draws nothing.
    t_simple_shape point_arc;
    // Vertices 1 and 2 coincide, so the arc edge between them has zero length and is written with
    // bulge 0.
    set_polygon(point_arc,
                polygon_through({t_point(0, 0), t_point(10, 0), t_point(10, 0), t_point(0, 10)}, 0, 0, 1,
                                t_point(5, 5), 0));
    t_dxf_writer writer;
    add_outline_dxf(writer, "L", 0, point_arc, 0, 0);
    add_outline_dxf(writer, "L", 0, t_simple_shape(), 0, 0);
    // The empty shape adds neither a polyline nor a circle.
    ASSERT_EQ(writer.polylines->count, 1);
    // The vertex list must start right after the "POLYLINE L 0 " prefix.
    EXPECT_EQ(polylines_of(writer)[0].find("0.000000,0.000000,0.000000 10.000000,0.000000,0.000000 "
                                           "10.000000,0.000000,0.000000"),
              std::string("POLYLINE L 0 ").size());
    EXPECT_EQ(writer.circles->count, 0);
}

// A round stock of radius 250 about (300, 300): box 500 x 500 from (50, 50).
void make_round_sheet(t_true_shape_sheet& sheet)
{
    set_circle(sheet.main_shape, 300, 300, 250);
    sheet.quantity = 1;
    t_true_shape_piece& piece = add_piece(sheet);
    set_circle(piece.main_shape, 300, 300, 100);
}

TEST(TrueShapeToDxf, SheetsStackFromTheBottomUp)
{
    t_true_shape_sheet first;
    make_sample_sheet(first);
    t_true_shape_sheet second;
    make_round_sheet(second);
    t_list sheets;
    sheets.push_back(&first);
    // The null entry in the list is skipped.
    sheets.push_back(nullptr);
    sheets.push_back(&second);
    t_dxf_export_options options = named_layers();
    options.measurement_unit = 1;
    t_dxf_writer writer;
    export_true_shape_sheets_dxf(writer, sheets, options);
    // measurement_unit is written as the units.
    EXPECT_EQ(writer.units, 1);
    // The second sheet lies 600 + 1.4 x 50 up; the extents end 70 above it.
    std::vector<std::string> circles = sample_circles(0);
    // The round sheet's box starts at 600 + 70 = 670, so its centre is 670 + 250 = 920; its text
    // at 1180 is 10 above its top edge at 1170, and the extent ends at 1240.
    circles.push_back("CIRCLE S 0 250.000000 920.000000 250.000000");
    circles.push_back("CIRCLE P 0 250.000000 920.000000 100.000000");
    EXPECT_EQ(circles_of(writer), circles);
    EXPECT_EQ(polylines_of(writer), sample_polylines(0));
    // The round sheet has no label, so its text is only "1x".
    EXPECT_EQ(texts_of(writer), (std::vector<std::string>{"TEXT T 0.000000 610.000000 50.000000 600.000000|Plate:2x",
                                                         "TEXT T 0.000000 1180.000000 50.000000 500.000000|1x"}));
    EXPECT_EQ(std::vector<double>({writer.min_x, writer.min_y, writer.max_x, writer.max_y}),
              (std::vector<double>{0, 0, 1000, 1240}));

    double largest = 1200;
    t_dxf_writer more;
    // Stacking from y 10 returns 1250, that is 10 plus the 1240 height of the whole stack.
    EXPECT_DOUBLE_EQ(stack_true_shape_sheets_dxf(more, sheets, options, 10, largest), 1250);
    EXPECT_EQ(largest, 1200);  // only raised

    t_dxf_writer none;
    // An empty list writes no entities and leaves max_y at 0.
    export_true_shape_sheets_dxf(none, t_list(), options);
    EXPECT_EQ(none.polylines->count + none.circles->count + none.texts->count, 0);
    EXPECT_EQ(none.max_y, 0);
}

TEST(TrueShapeToDxf, OneSheetSetsUnitsAndExtents)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    t_dxf_writer writer;
    export_true_shape_sheet_dxf(writer, sheet, named_layers());
    // Exporting a single sheet sets the units and the extents of the stock's box, measured from
    // the origin.
    EXPECT_EQ(writer.units, 4);
    EXPECT_EQ(std::vector<double>({writer.min_x, writer.min_y, writer.max_x, writer.max_y}),
              (std::vector<double>{0, 0, 1000, 600}));
    EXPECT_EQ(polylines_of(writer), sample_polylines(0));

    // A sheet without outline: its pieces where they are, no extent.
    t_true_shape_sheet bare;
    // Without a stock outline there is no corner to shift by, so the piece keeps its own
    // coordinates and the extents stay 0.
    set_circle(add_piece(bare).main_shape, 7, 8, 2);
    t_dxf_writer bare_writer;
    export_true_shape_sheet_dxf(bare_writer, bare, named_layers());
    EXPECT_EQ(circles_of(bare_writer), std::vector<std::string>{"CIRCLE P 0 7.000000 8.000000 2.000000"});
    EXPECT_EQ(bare_writer.max_x, 0);
}

// A workshop's CAD reader takes the outlines with their arcs and colours.
TEST(TrueShapeToDxf, ReadersAcceptTheSheet)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    t_dxf_writer writer;
    export_true_shape_sheet_dxf(writer, sheet, named_layers());
    const std::string path = temp_path("true_shape_sheet.dxf");
    ASSERT_TRUE(writer.save_file(path.c_str()));
    int status = -1;
    // --detail makes the checker print one line per entity read back.
    const std::vector<std::string> lines = check_dxf_files({"--detail", path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "AUDIT"), std::vector<std::string>{"AUDIT 0 0"});
    // The checker reports the polylines as LWPOLYLINE with their boxes, and the tab's box includes
    // its arc out to x 310.
    const std::vector<std::string> expected_polylines = {
        "LWPOLYLINE S 1 0.000000 0.000000 1000.000000 600.000000 4 0",
        "LWPOLYLINE P 1 10.000000 10.000000 310.000000 210.000000 4 0",  // the half circle reaches x 310
        "LWPOLYLINE P 1 30.000000 30.000000 70.000000 70.000000 3 5",
        "LWPOLYLINE P 1 500.000000 50.000000 800.000000 250.000000 3 0",
    };
    EXPECT_EQ(lines_of(lines, "LWPOLYLINE"), expected_polylines);
    // Index 5 is the tab's second vertex (the sheet outline takes 0 to 3), which must keep its
    // bulge of 1.
    EXPECT_EQ(lines_of(lines, "VERTEX")[5], "VERTEX 210.000000 10.000000 1.000000");
    EXPECT_EQ(lines_of(lines, "CIRCLE"), (std::vector<std::string>{"CIRCLE S 900.000000 500.000000 30.000000 1",
                                                                   "CIRCLE P 110.000000 110.000000 60.000000 5",
                                                                   "CIRCLE P 110.000000 110.000000 40.000000 0"}));
    EXPECT_EQ(lines_of(lines, "TEXT"), std::vector<std::string>{"TEXT T 0.000000 610.000000 50.000000|Plate:2x"});
    // Deletes the temporary DXF after the checks have passed.
    std::remove(path.c_str());
}

}  // namespace
