/*
 * Tests projects that mix board, bar and free-form parts in one t_cutting_project. The first test
 * gives one part to each engine, switches stock or scalability on and off, and checks which
 * engine's status and size the combined run summary reports. It also checks that each engine still
 * ran on the parts it could take. The second test saves a mixed project into a temporary folder
 * and runs it through run_project_tool with --save and --csv. It then reads the saved file back
 * and compares it with a reference copy of the project that was loaded from the same input and run
 * in this process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/project_run/project_run_tool.h"
#include "data/bar.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/true_shape_sheet.h"
#include "foundation/shape.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"
#include "support/polygon_overlap_checker.h"

// The runner's code is compiled into the test program by project_run_test.cpp;
// this file uses it through its header.

namespace {

// Project with the same reduced settings in every test: each engine's optimization level is 1 and
// the true-shape resolution is 2.
struct t_quick_project : t_cutting_project {
    t_quick_project()
    {
        technical_parameters->rectangular.optimization_level = 1;
        technical_parameters->linear.optimization_level = 1;
        technical_parameters->true_shape.optimization_level = 1;
        technical_parameters->true_shape.resolution = 2;
    }
};

// Width "0" makes the part a bar piece; the test below checks this with is_linear() on such a
// part.
t_part linear_part(const char* length, int quantity, const char* material = "alu", const char* label = "")
{
    return make_part(length, "0", quantity, material, 0, label);
}

// Bar stock: a length with width "0", labelled "bar".
t_stock_item bar_stock(const char* length, int quantity, const char* material = "alu")
{
    return make_stock(length, "0", quantity, material, "bar");
}

// Builds a free-form part: a zero-sized part, then an owned t_shape whose main shape is a circle.
// length and width are set by hand to the diameter, so radius 100 gives a 200 x 200 part.
t_part circle_part(double radius, int quantity, const char* material, const char* label)
{
    t_part part = make_part("0", "0", quantity, material, 0, label);
    part.shape.shape = new t_shape();
    part.shape.shape->main_shape->circle = new t_circle(radius, radius, radius);
    // The bounding box must be refreshed after the circle is attached, or it keeps the empty
    // shape's box.
    part.shape.shape->main_shape->update_bounding_box();
    part.length = 2 * radius;
    part.width = 2 * radius;
    return part;
}

t_part triangle_part(int quantity, const char* material, const char* label)
{
    t_part part = make_part("0", "0", quantity, material, 0, label);
    part.shape.shape = new t_shape();
    // Right triangle with legs of 300 along x and 200 along y; the vertex indices 0, 1 and 2 give
    // the corner order.
    t_polygon* polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(300, 0, 1), t_vertex(0, 200, 2));
    // The area is computed before the polygon is handed to the shape, which takes it over.
    polygon->compute_area();
    part.shape.shape->main_shape->polygon = polygon;
    part.shape.shape->main_shape->update_bounding_box();
    // The part's size matches the triangle's bounding box, 300 x 200.
    part.length = 300;
    part.width = 200;
    part.rotation_step = 90;
    return part;
}

// --- which engine's summary the run answers

struct t_precedence_case {
    // Used in SCOPED_TRACE, so a failing case is reported by its name.
    const char* name;
    bool sheet_not_scalable;    // the sheet run answers 8
    bool linear_not_scalable;   // the linear run answers 8
    bool linear_without_stock;  // the linear run answers 9
    bool free_form_without_stock;  // the true-shape run answers 9
    // Expected status of the combined summary.
    int32_t status;
    const char* size;  // size_values[0] of the answer, "" when 0
};

// Every case has one part for each engine: a board part on wood, a bar part on alu and a disc on
// glass. The flags make a part unscalable or drop its stock. The table shows that a sheet 8
// outranks a 9 from any engine, and that a true-shape 9 outranks a linear 8.
TEST(MixedProject, SummaryPrecedence)
{
    const t_precedence_case cases[] = {
        {"all placed", false, false, false, false, 0, "0"},
        {"sheet 0, true shape 9", false, false, false, true, 9, "0"},
        {"linear 8 loses to true shape 9", false, true, false, true, 9, "0"},
        {"linear 8 alone", false, true, false, false, 8, "0.123456789"},
        {"linear 9 alone", false, false, true, false, 9, "0"},
        {"sheet 8 wins", true, false, true, true, 8, "600.123456789"},
    };
    // Each case builds a fresh project, so no results carry over from one case to the next.
    for (const t_precedence_case& c : cases) {
        SCOPED_TRACE(c.name);
        t_quick_project project;
        // Nine decimals make the size unscalable; the same text then comes back as size_values[0]
        // in the "sheet 8 wins" case.
        project.parts->push_back(make_part(c.sheet_not_scalable ? "600.123456789" : "600", "400", 1, "wood"));
        project.stock->push_back(make_stock("2440", "1220", 1, "wood"));
        project.parts->push_back(linear_part(c.linear_not_scalable ? "0.123456789" : "1000", 1, "alu"));
        if (!c.linear_without_stock)
            project.stock->push_back(bar_stock("6000", 1, "alu"));
        project.parts->push_back(circle_part(100, 1, "glass", "disc"));
        if (!c.free_form_without_stock)
            project.stock->push_back(make_stock("1000", "600", 1, "glass"));
        // The returned summary and the one kept by the project must agree; the next checks compare
        // both.
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, c.status);
        // An empty size is never passed, because every case writes "0" when there is no size, so
        // stod always parses.
        EXPECT_DOUBLE_EQ(summary.size_values[0].to_double(), std::stod(c.size));
        EXPECT_EQ(project.get_run_summary().status, c.status);
        // Whatever the answer, every engine ran on what it could take.
        EXPECT_EQ(project.linear_results->count == 0, c.linear_not_scalable || c.linear_without_stock);
        EXPECT_EQ(project.true_shape_results->count == 0, c.free_form_without_stock);
    }
}

// --- one project of all three kinds through the runner

std::string read_stream(std::FILE* file)
{
    // The tool has written to the file, so the position is at the end; without the rewind, fread
    // would return nothing.
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    // Reads in 256-byte chunks until fread returns 0 at end of file.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

// Temporary folder that lives for one test; its destructor removes the files the test writes.
struct t_folder {
    std::string path;
    t_folder()
    {
        char pattern[] = "/tmp/mixed_project_XXXXXX";
        // mkdtemp replaces the XXXXXX in the array in place and returns null on failure.
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        // If mkdtemp fails, the failure is recorded and /tmp is used, so the paths built from this
        // folder stay valid.
        path = made ? made : "/tmp";
    }
    ~t_folder()
    {
        // Only these three names are removed; rmdir fails if any other file is left in the folder.
        for (const char* name : {"/mixed.xml", "/mixed_out.xml", "/mixed_out.csv"})
            std::remove((path + name).c_str());
        rmdir(path.c_str());
    }
};

// Five part rows hold 14 units: 4 shelves, 3 rails, 3 discs, 2 posts and 2 wedges. The tool's
// "14,14" output depends on these quantities. There is one stock row per material.
void fill_mixed_project(t_cutting_project& project)
{
    t_parts_list& parts = *project.parts;
    parts.push_back(make_part("600", "400", 4, "wood", 0, "shelf"));
    parts.push_back(linear_part("1500", 3, "alu", "rail"));
    parts.push_back(circle_part(100, 3, "glass", "disc"));
    parts.push_back(linear_part("800.5", 2, "alu", "post"));
    parts.push_back(triangle_part(2, "glass", "wedge"));
    t_stock_list& stock = *project.stock;
    stock.push_back(make_stock("2440", "1220", 1, "wood", "board"));
    stock.push_back(bar_stock("6000", 2, "alu"));
    stock.push_back(make_stock("1000", "600", 1, "glass", "pane"));
    // A cutter thickness of 3 on the board engine keeps a gap between the shelves.
    project.technical_parameters->rectangular.cutter_thickness = size_of("3");
    project.technical_parameters->true_shape.optimization_level = 1;
    project.technical_parameters->true_shape.resolution = 2;
    project.technical_parameters->rectangular.optimization_level = 1;
}

// One line per bar in the form "quantity x pattern / waste", for example "1 x ... / 10". It
// compares bars from the saved file with bars from the reference run.
std::string bar_texts(const t_list& bars)
{
    std::string text;
    for (t_list_node* node = bars.head; node; node = node->next) {
        const t_bar& bar = *static_cast<const t_bar*>(node->item);
        text += std::to_string(bar.quantity) + " x " + bar.pattern_text(false, true).c_str() + " / " +
                mixed_number_to_string(bar.waste).c_str() + "\n";
    }
    return text;
}

TEST(MixedProject, AllThreeEnginesRunThroughTheRunnerAndTheirResultsAreSavedAndReadBack)
{
    // Declared first so the folder outlives every object that refers to its files.
    t_folder folder;
    const std::string in_path = folder.path + "/mixed.xml";
    const std::string out_path = folder.path + "/mixed_out.xml";
    const std::string csv_path = folder.path + "/mixed_out.csv";
    {
        // The project lives only inside this block; after the save, everything the test checks
        // comes from files.
        t_quick_project project;
        fill_mixed_project(project);
        ASSERT_TRUE(save_project_file_true_shape(in_path.c_str(), project.parts, true, project.stock, true, nullptr,
                                                 project.technical_parameters, true, nullptr, nullptr, nullptr,
                                                 false, nullptr, nullptr, nullptr, nullptr));
    }

    // The same project run here, for comparison.
    t_quick_project reference;
    // The reference loads the same input, so its run can be compared with what the tool saved.
    ASSERT_TRUE(load_project_file(in_path.c_str(), reference.parts, true, reference.stock, true,
                                  reference.technical_parameters, true, nullptr, false, nullptr, false, nullptr,
                                  false, nullptr, false, nullptr, nullptr, nullptr));
    ASSERT_EQ(reference.parts->count, 5);
    // Items 1, 2 and 4 are the rail, the disc and the wedge, in the order that fill_mixed_project
    // pushed them.
    EXPECT_TRUE(reference.parts->items[1].is_linear());
    EXPECT_TRUE(reference.parts->items[2].is_true_shape());
    EXPECT_TRUE(reference.parts->items[4].is_true_shape());
    EXPECT_EQ(reference.run_all_optimizations(nullptr).status, 0);

    // Seven arguments: the program name, then three option and value pairs.
    const char* arguments[] = {"project_run", "--project", in_path.c_str(), "--save", out_path.c_str(),
                               "--csv",       csv_path.c_str()};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The tool's stderr is added to the failure message, so a nonzero exit shows its reason.
    ASSERT_EQ(run_project_tool(7, arguments, out, err), 0) << read_stream(err);
    const std::string line = read_stream(out);
    std::fclose(out);
    std::fclose(err);
    // status 0, one layout on one sheet; every unit of the three engines
    // placed
    EXPECT_EQ(line.compare(0, 12, "0,1,1,14,14,"), 0) << line;

    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_result_list layouts;
    // The loader fills these lists with heap objects; this destructor deletes each one as its real
    // type when the test ends, including on an early ASSERT return.
    struct t_owned_results {
        t_list bars;
        t_list sheets;
        ~t_owned_results()
        {
            for (t_list_node* node = bars.head; node; node = node->next)
                delete static_cast<t_bar*>(node->item);
            for (t_list_node* node = sheets.head; node; node = node->next)
                delete static_cast<t_true_shape_sheet*>(node->item);
        }
    } owned;
    t_list& bars = owned.bars;
    t_list& sheets = owned.sheets;
    // The tool's output file also holds the parts and stock, so the counts below match the input:
    // 5 part rows and 3 stock rows.
    ASSERT_TRUE(load_project_file_true_shape(out_path.c_str(), &parts, true, &stock, true, &parameters, true,
                                             nullptr, false, &layouts, true, &bars, true, &sheets, true, nullptr,
                                             false, nullptr, nullptr));
    EXPECT_EQ(parts.count, 5);
    EXPECT_EQ(stock.count, 3);

    // 2-D: the shelves on the board.
    ASSERT_EQ(layouts.count(), 1);
    // All 4 shelves are on the single board layout.
    EXPECT_EQ(placed_pieces(layouts), 4);
    const std::vector<t_check_layout> checked = check_layouts_of(layouts, 1, 3);
    t_parts_list shelves;
    shelves.push_back(parts.items[0]);
    // Only the shelf row is given to the layout check, because the board layout holds shelves
    // only.
    EXPECT_TRUE(layout_is_sound(check_layouts(checked, check_parts_of(shelves, 1))));
    EXPECT_STREQ(layouts.at(0)->board.material.c_str(), "wood");

    // 1-D: the rails and posts, as the run made them.
    int64_t bar_pieces = 0;
    for (t_list_node* node = bars.head; node; node = node->next) {
        const t_bar& bar = *static_cast<const t_bar*>(node->item);
        // Each bar counts quantity times its pieces; 3 rails plus 2 posts give 5.
        bar_pieces += static_cast<int64_t>(bar.quantity) * bar.num_pieces;
        EXPECT_EQ(text_of(bar.length), "6000");
        EXPECT_STREQ(bar.material.c_str(), "alu");
    }
    EXPECT_EQ(bar_pieces, 5);
    // The saved bars must match the reference run's bars line for line.
    EXPECT_EQ(bar_texts(bars), bar_texts(*reference.linear_results));
    // A fractional length must survive the save as "800.5", with its label next to it.
    EXPECT_NE(bar_texts(bars).find("(800.5 post)"), std::string::npos) << bar_texts(bars);

    // True shape: the discs and wedges on the pane, sound and equal to the
    // run's own sheets.
    int64_t nested = 0;
    // Equal counts keep expected non-null while both lists are walked in step.
    ASSERT_EQ(sheets.count, reference.true_shape_results->count);
    t_list_node* expected = reference.true_shape_results->head;
    for (t_list_node* node = sheets.head; node; node = node->next, expected = expected->next) {
        const t_true_shape_sheet& sheet = *static_cast<const t_true_shape_sheet*>(node->item);
        t_true_shape_sheet& run_sheet = *static_cast<t_true_shape_sheet*>(expected->item);
        // A piece's rotation step is not stored with it.
        for (int32_t j = 0; j < run_sheet.num_pieces; ++j)
            run_sheet.pieces[j].rotation_step = 0;
        // The sheets are compared with a tolerance of 1e-6, so small float differences from the
        // file round trip are accepted.
        EXPECT_TRUE(sheet.equals(run_sheet, 1e-6));
        EXPECT_EQ(sheet.quantity, run_sheet.quantity);
        EXPECT_STREQ(sheet.material.c_str(), "glass");
        EXPECT_STREQ(sheet.label.c_str(), "pane");
        // Discs and wedges together count 3 + 2 = 5.
        nested += static_cast<int64_t>(sheet.quantity) * sheet.num_pieces;
        std::vector<overlap_check::t_region> pieces;
        for (int32_t j = 0; j < sheet.num_pieces; ++j) {
            overlap_check::t_region region;
            // Chords inside the pieces: coarse, never a false overlap.
            region.outline = overlap_check::ring_of(sheet.pieces[j].main_shape, 0.05);
            pieces.push_back(region);
        }
        overlap_check::t_region pane;
        // The pane outline uses ring_of's default setting, unlike the pieces above.
        pane.outline = overlap_check::ring_of(sheet.main_shape);
        // Each problem string found by the check becomes a separate failure, and the loop goes on.
        for (const std::string& problem : overlap_check::check_nested_sheet(pane, pieces, 1e-3))
            ADD_FAILURE() << problem;
    }
    EXPECT_EQ(nested, 5);

    // The results CSV holds the 2-D layouts only.
    std::ifstream csv(csv_path);
    std::string first;
    std::getline(csv, first);
    // Only the first two lines of the CSV are checked: its version line and a piece count of 1.
    EXPECT_EQ(first, "VERSION;2021.01.24.0;");
    std::string second;
    std::getline(csv, second);
    EXPECT_EQ(second, "Number of pieces;1;");

}

}  // namespace
