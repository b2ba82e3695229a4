/*
 * Runs the project runner in-process through run_project_tool, with argument vectors, temporary
 * streams and a fresh temporary folder for each case. The expected answers are 0 for a finished
 * run, 1 when a file cannot be read or written, 2 for a bad command line and 9 when a part row
 * cannot be cut. A finished run prints one line of eight comma-separated fields; the checks read
 * the first six as status, layouts, sheets, placed units, part units and utilisation. Saved
 * projects are loaded back and checked with the layout helpers, and drawings are read back through
 * check_dxf_files. Example projects come from the examples folder, and some are edited as text
 * before they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/project_file.h"
#include "data/project_info.h"
#include "project/cutting_project.h"
#include "drawing/dxf_check.h"
#include "project_test_helpers.h"

// The runner's code is compiled into this test, so that it is tested without
// its executable.
#include "bench/project_run/project_run_tool.cpp"

namespace {

// Reads a whole file as bytes; it serves both for CSV output and for example projects that are
// edited before a run.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string read_stream(std::FILE* file)
{
    // The tool has just written to the stream, so it is rewound before being read back.
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

struct t_temp_folder {
    std::string path;
    t_temp_folder()
    {
        // mkdtemp replaces the six X's with a unique name and creates the folder; a failure fails
        // the test.
        char pattern[] = "/tmp/project_run_XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made ? made : "/tmp";
    }
    ~t_temp_folder()
    {
        // Only the four names the tests write are removed; rmdir removes the folder only once it
        // is empty.
        for (const char* name : {"/in.xml", "/out.xml", "/out.csv", "/out.dxf"})
            std::remove((path + name).c_str());
        rmdir(path.c_str());
    }
};

struct t_tool_run {
    int answer = -1;
    std::string out;
    std::string err;
};

// Like run in the DXF tests, but standard output is kept as well as standard error; argv[0] is put
// in front.
t_tool_run run_tool(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "project_run");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    t_tool_run run;
    run.answer = run_project_tool(static_cast<int>(arguments.size()), arguments.data(), out, err);
    run.out = read_stream(out);
    run.err = read_stream(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

// getline splits at each separator and keeps an empty field in the middle, but returns no trailing
// empty field: "0,,1," gives {"0", "", "1"}.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    return fields;
}

TEST(ProjectRun, SavedSampleProject)
{
    t_temp_folder folder;
    const std::string in_path = folder.path + "/in.xml";
    const std::string out_path = folder.path + "/out.xml";
    const std::string csv_path = folder.path + "/out.csv";
    const std::string dxf_path = folder.path + "/out.dxf";
    {
        t_cutting_project project;
        project.make_sample_data();
        // The kerf of 3 is set before saving, so the reloaded parameters show it was carried
        // through and the layouts can be checked against it.
        project.technical_parameters->rectangular.cutter_thickness = size_of("3");
        t_project_info info;
        ASSERT_TRUE(save_project_file(in_path.c_str(), project.parts, project.stock, project.technical_parameters,
                                      nullptr, nullptr, nullptr, &info, nullptr, nullptr, nullptr));
    }

    const t_tool_run run =
        run_tool({"--project", in_path.c_str(), "--save", out_path.c_str(), "--csv", csv_path.c_str(), "--dxf",
                  dxf_path.c_str()});
    ASSERT_EQ(run.answer, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    // The first line feed being the last character means exactly one line was printed.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);  // one line
    const std::vector<std::string> fields = split(run.out.substr(0, run.out.size() - 1), ',');
    ASSERT_EQ(fields.size(), 8u) << run.out;
    EXPECT_EQ(fields[0], "0");     // status
    EXPECT_EQ(fields[3], "17");    // placed
    EXPECT_EQ(fields[4], "17");    // parts
    const double utilisation = std::stod(fields[5]);
    EXPECT_GT(utilisation, 0.0);
    EXPECT_LE(utilisation, 1.0);

    // The saved project holds the layouts, and they are sound.
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_result_list sheets;
    ASSERT_TRUE(load_project_file(out_path.c_str(), &parts, true, &stock, true, &parameters, true, nullptr, false,
                                  &sheets, true, nullptr, false, nullptr, false, nullptr, nullptr, nullptr));
    ASSERT_EQ(parts.count, 3);
    ASSERT_EQ(stock.count, 2);
    EXPECT_EQ(parameters.rectangular.cutter_thickness, 3);
    // fields[1] is the number of distinct layouts; fields[2] counts the sheets cut, each layout by
    // its quantity.
    EXPECT_EQ(std::to_string(sheets.count()), fields[1]);
    int64_t sheet_count = 0;
    for (t_list_node* node = sheets.layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        sheet_count += layout.quantity;
        EXPECT_STREQ(layout.board.label.c_str(), "window");
        EXPECT_STREQ(layout.board.material.c_str(), "wood");
    }
    EXPECT_EQ(std::to_string(sheet_count), fields[2]);
    EXPECT_EQ(placed_pieces(sheets), 17);
    // The 3 is the kerf set above. report.uses holds one count per part row: 10 + 5 + 2 = 17
    // units.
    const std::vector<t_check_layout> layouts = check_layouts_of(sheets, 1, 3);
    const t_check_report report = check_layouts(layouts, check_parts_of(parts, 1));
    EXPECT_TRUE(layout_is_sound(report));
    EXPECT_EQ(report.uses, (std::vector<int>{10, 5, 2}));

    // The DXF drawing: one closed polyline per layout and per piece, the
    // layouts stacked as the export stacks them.
    int status = -1;
    const std::vector<std::string> dxf = check_dxf_files({dxf_path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(dxf);
    EXPECT_EQ(lines_of(dxf, "VERSION"), std::vector<std::string>{"VERSION AC1015 INSUNITS 4"});
    // Each layout is stacked its board width + 70 above the one before, and the drawing is as wide
    // as the longest board. The gap after the last layout is not drawn: widths 800 and 600 stack
    // to 870 + 670 = 1540, a box 1470 high.
    double stacked = 0;
    double largest = 0;
    size_t polylines = 0;
    for (t_list_node* node = sheets.layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        stacked += layout.board.width.to_double() + 70;
        largest = std::max(largest, layout.board.length.to_double());
        // One outline per layout plus one per piece, whatever the layout's quantity.
        polylines += 1 + layout.num_pieces;
    }
    EXPECT_EQ(lines_of(dxf, "LWPOLYLINE").size(), polylines);
    char box[128];
    std::snprintf(box, sizeof box, "BBOX 0.000000 0.000000 %.6f %.6f", largest, stacked - 70);
    EXPECT_EQ(lines_of(dxf, "BBOX"), std::vector<std::string>{box});

    const std::string csv = read_file(csv_path);
    // The CSV begins with a version line, the layout count from fields[1], a blank line and the
    // first sheet's heading.
    const std::string head = "VERSION;2021.01.24.0;\nNumber of pieces;" + fields[1] + ";\n\nSheet;1;\n";
    EXPECT_EQ(csv.compare(0, head.size(), head), 0) << csv.substr(0, 80);
}

TEST(ProjectRun, PlacedCountsThePiecesOfEveryEngine)
{
    t_temp_folder folder;
    const std::string in_path = folder.path + "/in.xml";
    {
        // Profiles only: every unit goes on a bar, none on a sheet.
        t_parts_list parts;
        t_stock_list stock;
        // Four rows of lengths 500, 600, 700 and 800, width 0 and 23 units each give 4 × 23 = 92
        // units, all of them bar pieces for the 6000-long bars.
        for (int i = 0; i < 4; ++i)
            parts.push_back(make_part(std::to_string(500 + 100 * i).c_str(), "0", 23, "alu", 0, "profile"));
        stock.push_back(make_stock("6000", "0", 40, "alu", "bar"));
        t_technical_parameters parameters;
        parameters.linear.optimization_level = 1;
        t_project_info info;
        ASSERT_TRUE(save_project_file(in_path.c_str(), &parts, &stock, &parameters, nullptr, nullptr, nullptr, &info,
                                      nullptr, nullptr, nullptr));
    }
    const t_tool_run run = run_tool({"--project", in_path.c_str()});
    ASSERT_EQ(run.answer, 0) << run.err;
    const std::vector<std::string> fields = split(run.out.substr(0, run.out.size() - 1), ',');
    ASSERT_EQ(fields.size(), 8u) << run.out;
    EXPECT_EQ(fields[1], "0");   // no 2-D layout
    EXPECT_EQ(fields[3], "92");  // placed
    EXPECT_EQ(fields[4], "92");  // parts
}

TEST(ProjectRun, BadCommandLinesAndFiles)
{
    t_temp_folder folder;
    // No options, --project with no value, --save without --project, and an unknown option each
    // answer 2.
    EXPECT_EQ(run_tool({}).answer, 2);
    EXPECT_EQ(run_tool({"--project"}).answer, 2);
    EXPECT_EQ(run_tool({"--save", "x.xml"}).answer, 2);
    EXPECT_EQ(run_tool({"--project", "a.xml", "--speed", "9"}).answer, 2);
    // A project file that does not exist gives answer 1, nothing on standard output, and an error
    // that names the file.
    const t_tool_run missing = run_tool({"--project", (folder.path + "/none.xml").c_str()});
    EXPECT_EQ(missing.answer, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("none.xml"), std::string::npos);

    // An empty project runs and saves; a save into a missing folder fails.
    const std::string in_path = folder.path + "/in.xml";
    {
        t_project_info info;
        t_parts_list parts;
        t_stock_list stock;
        ASSERT_TRUE(save_project_file(in_path.c_str(), &parts, &stock, nullptr, nullptr, nullptr, nullptr, &info,
                                      nullptr, nullptr, nullptr));
    }
    const t_tool_run empty = run_tool({"--project", in_path.c_str()});
    EXPECT_EQ(empty.answer, 0);
    // An empty project finishes with status 0 and zeros in the first six fields.
    EXPECT_EQ(empty.out.compare(0, 11, "0,0,0,0,0,0"), 0) << empty.out;
    // The folder "no" is never created, so each output fails to open and the answer is 1; --dxf
    // with no name after it is command-line error 2.
    EXPECT_EQ(run_tool({"--project", in_path.c_str(), "--save", (folder.path + "/no/out.xml").c_str()}).answer, 1);
    EXPECT_EQ(run_tool({"--project", in_path.c_str(), "--csv", (folder.path + "/no/out.csv").c_str()}).answer, 1);
    EXPECT_EQ(run_tool({"--project", in_path.c_str(), "--dxf", (folder.path + "/no/out.dxf").c_str()}).answer, 1);
    EXPECT_EQ(run_tool({"--project", in_path.c_str(), "--dxf"}).answer, 2);
}

}  // namespace

namespace {

// The part units a project asks for (rows in use, with their quantities).
int64_t asked_units(const std::string& path)
{
    t_parts_list parts;
    // Only the part rows are loaded. -1 marks a project that cannot be read, which then fails the
    // caller's ASSERT_GT.
    if (!load_project_file(path.c_str(), &parts, true, nullptr, false, nullptr, false, nullptr, false, nullptr,
                           false, nullptr, false, nullptr, false, nullptr, nullptr, nullptr))
        return -1;
    int64_t units = 0;
    // Rows that are switched off or have no positive quantity ask for nothing.
    for (int32_t i = 0; i < parts.count; ++i)
        if (parts.items[i].use_it && parts.items[i].quantity > 0)
            units += parts.items[i].quantity;
    return units;
}

// The sample projects shipped in examples/: each runs to status 0 with
// every unit placed, by the engine its parts need.
TEST(ProjectRun, ExamplesRunToTheEnd)
{
    struct t_example {
        const char* file;
        bool sheets;  // 2-D layouts expected
        double kerf;
    };
    const t_example examples[] = {
        {"kitchen.xml", true, 4},     // cut list with grain and kerf
        {"profiles.xml", false, 0},   // bars with mitred pieces
        {"nesting.xml", false, 0},    // outline with a hole, discs
    };
    // Each example runs in a fresh folder, and SCOPED_TRACE names the file in any failure.
    for (const t_example& example : examples) {
        SCOPED_TRACE(example.file);
        t_temp_folder folder;
        const std::string path = std::string(TREVALO_SOURCE_DIR) + "/examples/" + example.file;
        const int64_t units = asked_units(path);
        ASSERT_GT(units, 0);
        const std::string out_path = folder.path + "/out.xml";
        const t_tool_run run = run_tool({"--project", path.c_str(), "--save", out_path.c_str()});
        ASSERT_EQ(run.answer, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> fields = split(run.out.substr(0, run.out.size() - 1), ',');
        ASSERT_EQ(fields.size(), 8u) << run.out;
        EXPECT_EQ(fields[0], "0");
        EXPECT_EQ(fields[3], std::to_string(units));  // placed
        EXPECT_EQ(fields[4], std::to_string(units));  // parts
        // Only the kitchen is cut into rectangular layouts; the profiles go on bars and the
        // nesting example goes to the nester, so fields[1] is 0 for both.
        EXPECT_EQ(fields[1] != "0", example.sheets) << run.out;

        t_parts_list parts;
        t_sheet_result_list sheets;
        ASSERT_TRUE(load_project_file(out_path.c_str(), &parts, true, nullptr, false, nullptr, false, nullptr, false,
                                      &sheets, true, nullptr, false, nullptr, false, nullptr, nullptr, nullptr));
        if (example.sheets) {
            // The kerf given to the check is the example's own: 4 for the kitchen.
            const t_check_report report =
                check_layouts(check_layouts_of(sheets, 1, example.kerf), check_parts_of(parts, 1));
            EXPECT_TRUE(layout_is_sound(report));
        }
    }
}

TEST(ProjectRun, HelpAndBadOptionsNameThemselves)
{
    const t_tool_run help = run_tool({"--help"});
    EXPECT_EQ(help.answer, 0);
    EXPECT_EQ(help.err, "");
    // The help text must list each of these options.
    for (const char* option : {"--project", "--save", "--csv", "--dxf", "--pdf", "--picture"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const t_tool_run unknown = run_tool({"--project", "a.xml", "--speed", "9"});
    EXPECT_EQ(unknown.answer, 2);
    // rfind at position 0 checks that the error begins with this message.
    EXPECT_EQ(unknown.err.rfind("project_run: unknown option \"--speed\"\n", 0), 0u) << unknown.err;
    const t_tool_run no_value = run_tool({"--project", "a.xml", "--csv"});
    EXPECT_EQ(no_value.answer, 2);
    EXPECT_EQ(no_value.err.rfind("project_run: --csv needs a file name\n", 0), 0u) << no_value.err;
}

// A part that cannot be cut: the line is printed, the part is named on
// standard error and the answer is the run's status.
TEST(ProjectRun, PartThatCannotBeCutIsNamed)
{
    t_temp_folder folder;
    const std::string in_path = folder.path + "/in.xml";
    // The first 1200 × 560 length and width pair in the kitchen is enlarged to 3000 × 3000. The
    // error below names that row as row 6, "Worktop support"; 17 of 18 units placed means the row
    // had one unit.
    std::string text = read_file(std::string(TREVALO_SOURCE_DIR) + "/examples/kitchen.xml");
    const std::string support = "<length>1200</length>\n\t\t\t<width>560</width>";
    ASSERT_NE(text.find(support), std::string::npos);
    text.replace(text.find(support), support.size(), "<length>3000</length>\n\t\t\t<width>3000</width>");
    {
        std::ofstream out(in_path, std::ios::binary);
        out << text;
    }
    const t_tool_run run = run_tool({"--project", in_path.c_str()});
    // The run still prints its line with status 9, and that status is the answer.
    EXPECT_EQ(run.answer, 9) << run.err;
    EXPECT_EQ(run.out.rfind("9,", 0), 0u) << run.out;
    EXPECT_EQ(run.err,
              "project_run: part row 6 (\"Worktop support\", 3000 x 3000): larger than every sheet of its material\n"
              "project_run: 17 of 18 part units placed\n");
}

}  // namespace

namespace {

// A part row whose sizes no engine can take is left out of the run: the line
// is printed with status 9, the row is named, and the rows of its material
// still run as they would without it.
TEST(ProjectRun, RowsWithSizesThatCannotBeCutAreNamed)
{
    struct t_case {
        const char* example;
        const char* from;
        const char* to;
        const char* err;
    };
    // The kitchen asks for 18 units, and losing Side's 4 leaves 14; the profiles ask for 16, and
    // losing row 1's 4 leaves 12.
    const t_case cases[] = {
        // A 2-D part: the rest of the kitchen still goes on sheets.
        {"kitchen.xml", "<length>720</length>", "<length>-720</length>",
         "project_run: part row 1 (\"Side\", -720 x 560): a size is not positive\n"
         "project_run: 14 of 18 part units placed\n"},
        {"kitchen.xml", "<width>560</width>", "<width>-560</width>",
         "project_run: part row 1 (\"Side\", 720 x -560): a size is not positive\n"
         "project_run: 14 of 18 part units placed\n"},
        {"kitchen.xml", "<length>720</length>", "<length>0</length>",
         "project_run: part row 1 (\"Side\", 0 x 560): a size is not positive\n"
         "project_run: 14 of 18 part units placed\n"},
        // A width of 0 makes a bar piece, and there are no bars.
        {"kitchen.xml", "<width>560</width>", "<width>0</width>",
         "project_run: part row 1 (\"Side\", 720 x 0): no bar of its material\n"
         "project_run: 14 of 18 part units placed\n"},
        // A bar piece.
        {"profiles.xml", "<length>1200</length>", "<length>-1200</length>",
         "project_run: part row 1 (\"Frame top/bottom\", -1200 x 0): a size is not positive\n"
         "project_run: 12 of 16 part units placed\n"},
        {"profiles.xml", "<length>1200</length>", "<length>0</length>",
         "project_run: part row 1 (\"Frame top/bottom\", 0 x 0): a size is not positive\n"
         "project_run: 12 of 16 part units placed\n"},
        {"profiles.xml", "<width>0</width>", "<width>-5</width>",
         "project_run: part row 1 (\"Frame top/bottom\", 1200 x -5): a size is not positive\n"
         "project_run: 12 of 16 part units placed\n"},
        {"profiles.xml", "<length>1200</length>", "<length>7000</length>",
         "project_run: part row 1 (\"Frame top/bottom\", 7000 x 0): longer than every bar of its material\n"
         "project_run: 12 of 16 part units placed\n"},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + ": " + c.to);
        t_temp_folder folder;
        const std::string in_path = folder.path + "/in.xml";
        const std::string out_path = folder.path + "/out.xml";
        std::string text = read_file(std::string(TREVALO_SOURCE_DIR) + "/examples/" + c.example);
        // Only the first match is replaced; in these examples it lies in row 1.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        {
            std::ofstream out(in_path, std::ios::binary);
            out << text;
        }
        const t_tool_run run = run_tool({"--project", in_path.c_str(), "--save", out_path.c_str()});
        EXPECT_EQ(run.answer, 9) << run.err;
        EXPECT_EQ(run.out.rfind("9,", 0), 0u) << run.out;
        EXPECT_EQ(run.err, c.err);

        // Nothing of the row is in the saved results, and the 2-D parts of
        // the kitchen stay on sheets rather than going to the nester.
        struct t_saved {
            // Bars and nested sheets come back as raw pointers in plain lists and are deleted
            // here.
            t_sheet_result_list sheets;
            t_list bars;
            t_list nested;
            ~t_saved()
            {
                for (t_list_node* node = bars.head; node; node = node->next)
                    delete static_cast<t_bar*>(node->item);
                for (t_list_node* node = nested.head; node; node = node->next)
                    delete static_cast<t_true_shape_sheet*>(node->item);
            }
        } saved;
        ASSERT_TRUE(load_project_file(out_path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                      &saved.sheets, true, &saved.bars, true, nullptr, false, nullptr, nullptr,
                                      nullptr, &saved.nested, true));
        // No nested sheets appear, and sheets appear only for the kitchen, so the rest of a bad
        // kitchen row's material is not sent to the nester.
        EXPECT_EQ(saved.nested.count, 0);
        EXPECT_EQ(saved.sheets.count() > 0, std::string(c.example) == "kitchen.xml");
        // The altered row, named as row 1, must have no piece on any bar; its pieces would carry
        // part_index 0.
        for (t_list_node* node = saved.bars.head; node; node = node->next) {
            const t_bar& bar = *static_cast<const t_bar*>(node->item);
            for (int32_t j = 0; j < bar.num_pieces; ++j)
                EXPECT_NE(bar.pieces[j].part_index, 0);
        }
    }
}

}  // namespace
