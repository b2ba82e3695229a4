// Every sheet of a run as DXF: nested sheets and 2-D layouts in one drawing,
// or one file each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "drawing/layout_to_dxf.h"
#include "drawing/results_to_dxf.h"
#include "drawing/true_shape_to_dxf.h"
#include "drawing_test_util.h"
#include "dxf_entities.h"
#include "support/test_files.h"
#include "true_shape_test_util.h"

namespace {

// Two nested sheets (a sample plate, and a circle of radius 250 centred at 300, 300) and one 2000
// by 1000 board with one piece and quantity 3. The lists hold pointers to these members, so a copy
// of t_results would still point into the original.
struct t_results {
    t_true_shape_sheet plate;
    t_true_shape_sheet round;
    t_sheet_result board;
    t_list sheets;
    t_list layouts;

    t_results()
    {
        true_shape_test::make_sample_sheet(plate);
        true_shape_test::set_circle(round.main_shape, 300, 300, 250);
        round.quantity = 1;
        drawing_test::set_board(board, 2000, 1000);
        drawing_test::add_piece(board, 0, 0, 500, 400).label = "door";
        board.quantity = 3;
        sheets.push_back(&plate);
        sheets.push_back(&round);
        layouts.push_back(&board);
    }
};

TEST(ResultsToDxf, NestedSheetsThenLayoutsInOneDrawing)
{
    t_results results;
    t_dxf_export_options options;
    // The measurement unit is passed through as the writer's units, 5.
    options.measurement_unit = 5;
    t_dxf_writer writer;
    export_all_sheets_dxf(writer, results.sheets, results.layouts, options);
    EXPECT_EQ(writer.units, 5);
    // Plate 600 high at 0, the round sheet 500 high at 670, the board at
    // 670 + 570 = 1240; the extents end 70 above the board.
    EXPECT_EQ(std::vector<double>({writer.min_x, writer.min_y, writer.max_x, writer.max_y}),
              (std::vector<double>{0, 0, 2000, 1240 + 1070}));
    const std::vector<std::string> polylines = dxf_test::polylines_of(writer);
    // Four polylines come from the nested sheets, then two for the board and its piece.
    ASSERT_EQ(polylines.size(), 4u + 2u);
    // The board outline starts at its upper-left corner, 1240 + 1000 = 2240.
    EXPECT_EQ(polylines[4], "POLYLINE 0 0 0.000000,2240.000000,0.000000 0.000000,1240.000000,0.000000 "
                            "2000.000000,1240.000000,0.000000 2000.000000,2240.000000,0.000000");
    EXPECT_EQ(dxf_test::texts_of(writer),
              (std::vector<std::string>{"TEXT 0 0.000000 610.000000 50.000000 600.000000|Plate:2x",
                                        "TEXT 0 0.000000 1180.000000 50.000000 500.000000|1x",
                                        "TEXT 0 0.000000 2250.000000 50.000000 1000.000000|2000x1000:3x",
                                        "TEXT 0 0.000000 1415.000000 50.000000 1000.000000|500x400"}));

    // The same as the two stackings one after the other.
    t_dxf_writer by_parts;
    double largest = 0;
    // Each stacking returns the y where the next one starts, and both share largest. The units and
    // extents have to be set by hand to match the single call.
    const double top = stack_true_shape_sheets_dxf(by_parts, results.sheets, options, 0, largest);
    stack_layouts_dxf(by_parts, results.layouts, options, top, largest);
    by_parts.set_units(5);
    by_parts.set_extents(0, 0, 2000, 2310);
    EXPECT_EQ(writer.file_text(), by_parts.file_text());
}

TEST(ResultsToDxf, SavedInOneFileOrOneFileEach)
{
    t_results results;
    t_dxf_export_options options;
    // In one-file mode only base.dxf is written, so the _1 file reads back as empty.
    options.export_all_diagrams_in_one_file = 1;
    const std::string base = temp_path("results");
    ASSERT_TRUE(save_results_dxf(base.c_str(), results.sheets, results.layouts, options));
    t_dxf_writer all;
    export_all_sheets_dxf(all, results.sheets, results.layouts, options);
    EXPECT_EQ(file_bytes(base + ".dxf"), all.file_text());
    EXPECT_EQ(file_bytes(base + "_1.dxf"), "");
    std::remove((base + ".dxf").c_str());

    options.export_all_diagrams_in_one_file = 0;
    // In one-file-each mode the files are numbered from 1, nested sheets first and then layouts,
    // and no base.dxf is made.
    ASSERT_TRUE(save_results_dxf(base.c_str(), results.sheets, results.layouts, options));
    t_dxf_writer one;
    export_true_shape_sheet_dxf(one, results.plate, options);
    EXPECT_EQ(file_bytes(base + "_1.dxf"), one.file_text());
    one.clear();
    export_true_shape_sheet_dxf(one, results.round, options);
    EXPECT_EQ(file_bytes(base + "_2.dxf"), one.file_text());
    one.clear();
    export_layout_dxf(one, results.board, options);
    EXPECT_EQ(file_bytes(base + "_3.dxf"), one.file_text());
    EXPECT_EQ(file_bytes(base + ".dxf"), "");
    for (int i = 1; i <= 3; ++i)
        std::remove((base + "_" + std::to_string(i) + ".dxf").c_str());

    // Nothing to write, one file each: nothing written, and that is fine.
    EXPECT_TRUE(save_results_dxf(base.c_str(), t_list(), t_list(), options));
    EXPECT_EQ(file_bytes(base + "_1.dxf"), "");
}

TEST(ResultsToDxf, FirstFileThatCannotBeWrittenIsNamed)
{
    t_results results;
    t_dxf_export_options options;
    // The directory does not exist, so the first write fails. failed gets that path: _1.dxf in
    // per-file mode, or base.dxf in one-file mode. Leaving out the last argument still returns
    // false.
    const std::string base = temp_path("missing") + "/results";
    t_string failed;
    EXPECT_FALSE(save_results_dxf(base.c_str(), results.sheets, results.layouts, options, &failed));
    EXPECT_EQ(std::string(failed.c_str()), base + "_1.dxf");
    options.export_all_diagrams_in_one_file = 1;
    EXPECT_FALSE(save_results_dxf(base.c_str(), results.sheets, results.layouts, options, &failed));
    EXPECT_EQ(std::string(failed.c_str()), base + ".dxf");
    EXPECT_FALSE(save_results_dxf(base.c_str(), results.sheets, results.layouts, options));
}

}  // namespace
