// The statistics tables filled from a project, the statistics CSV written
// from them (read back byte for byte and with Python's csv module) and the
// statistics history records.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/sheet_result_list.h"
#include "data/statistics_lists.h"
#include "drawing/statistics_csv.h"
#include "drawing/statistics_history.h"
#include "drawing/statistics_tables.h"
#include "drawing_test_util.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "support/test_files.h"

using drawing_test::number;

namespace {

// Builds a placed part for the project lists: length and width go through number(), grain is
// narrowed to int8_t (the tests pass -1 to 2), and color defaults to 0 when a test does not care
// about it.
t_part make_part(double length, double width, int quantity, int grain, const char* label, const char* customer,
                 int32_t color = 0)
{
    t_part part;
    part.length = number(length);
    part.width = number(width);
    part.quantity = quantity;
    part.grain = int8_t(grain);
    part.label = label;
    part.customer = customer;
    part.color = color;
    return part;
}

// Starts from clear() so that every other CSV section is off, then sets the single flag named by
// the pointer-to-member; the written file then holds just that section, which the byte-for-byte
// checks depend on.
t_statistics_print_options only(uint8_t t_statistics_print_options::*flag)
{
    t_statistics_print_options options;
    options.clear();
    options.*flag = 1;
    return options;
}

// Runs the Python checker on the CSV with stderr merged into stdout and splits what it prints at
// each '\n'; text after the last newline is dropped; status is the exit code, or -1 when popen
// fails or the child did not exit normally.
std::vector<std::string> python_records(const std::string& path, int& status)
{
    // Uses /usr/bin/python3 when it is executable and otherwise leaves the lookup of python3 to
    // the shell's PATH.
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const std::string command = std::string(python) + " '" + TREVALO_SOURCE_DIR +
                                "/tests/drawing/check_statistics_csv.py' '" + path + "' 2>&1";
    std::vector<std::string> lines;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return lines;
    }
    std::string line;
    // c is an int so EOF stays distinct from a 0xFF byte of the UTF-8 output.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(c);
        }
    }
    // pclose returns a wait status, so WIFEXITED must be checked before WEXITSTATUS means
    // anything.
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return lines;
}

class StatisticsTables : public ::testing::Test {
protected:
    // The tab, column and row labels compared below are English texts, so they must be loaded
    // before each test.
    void SetUp() override { load_texts_english(); }

    // Writes the current tables to a temporary file and returns the raw bytes for exact
    // comparison; a failed write is recorded but does not stop the test.
    std::string write(const t_statistics_print_options& options, char separator = ';')
    {
        const std::string path = temp_path("statistics.csv");
        EXPECT_TRUE(write_statistics_csv(tables, path.c_str(), separator, options));
        return file_bytes(path);
    }

    t_cutting_project project;
    t_statistics_tables tables;
};

TEST_F(StatisticsTables, FilledFromTheProjectResults)
{
    // The four parts cover grains 1, 2, 0 and -1, which the loop below maps to "=", "||", " " and
    // " ", so both 0 and -1 show as a blank.
    project.rectangular_placed_parts.push_back(make_part(600, 400, 2, 1, "Door", "Shop", 0x0000FF));
    project.rectangular_placed_parts.push_back(make_part(300.5, 200, 1, 2, "Shelf", "", 0x00FF00));
    project.rectangular_placed_parts.push_back(make_part(100, 50, 3, 0, "", "", 0));
    project.rectangular_placed_parts.push_back(make_part(10, 5, 1, -1, "", "", 0));
    t_stock_item sheet;
    sheet.length = number(2800);
    sheet.width = number(2070);
    sheet.quantity = 1;
    sheet.grain = 1;
    sheet.label = "Board";
    // A price of 1234567.89 must come out with all its digits, in neither exponent form nor
    // rounded form.
    sheet.price = 1234567.89;
    sheet.priority = 3;
    project.rectangular_used_stock.push_back(sheet);
    auto* layout = new t_sheet_result;
    drawing_test::set_board(*layout, 2800, 2070);
    layout->board.label = "Board";
    // The layout's quantity 2 and board label "Board" are what the cuts row shows in its columns 2
    // and 3.
    layout->quantity = 2;
    project.rectangular_results->push_back(layout);
    fill_statistics_tables(tables, project);

    const t_statistics_table& parts = tables.pages[statistics_utilized_parts];
    EXPECT_EQ(parts.tab_label, "Utilized parts");
    EXPECT_EQ(parts.column_labels,
              (std::vector<std::string>{"Length", "Width", "Quantity", "Texture", "Label", "Customer", "Color"}));
    ASSERT_EQ(parts.row_count(), 4);
    // The Color cell stays empty even though the part has a colour; the colour travels in
    // row_colours instead.
    EXPECT_EQ(parts.cells[0], (std::vector<std::string>{"600", "400", "2", "=", "Door", "Shop", ""}));
    EXPECT_EQ(parts.cells[1][0], "300.5");
    const char* grains[] = {"=", "||", " ", " "};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(parts.cells[r][3], grains[r]) << r;
    // Row labels are 1-based ordinals of the rows.
    EXPECT_EQ(parts.row_labels, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(parts.row_colours[0], 0x0000FF);

    const t_statistics_table& stock = tables.pages[statistics_utilized_stock];
    ASSERT_EQ(stock.row_count(), 1);
    EXPECT_EQ(stock.cells[0], (std::vector<std::string>{"2800", "2070", "1", "=", "Board", "1234567.89", "3"}));
    EXPECT_EQ(stock.column_labels[5], "Price");

    const t_statistics_table& cuts = tables.pages[statistics_cuts];
    ASSERT_EQ(cuts.row_count(), 1);
    EXPECT_EQ(cuts.cells[0][2], "2");
    EXPECT_EQ(cuts.cells[0][3], "Board");

    // No material entry: zeros, and 0 / 0 gives 0.000 rather than nan.
    const t_statistics_table& misc = tables.pages[statistics_misc];
    ASSERT_EQ(misc.row_count(), statistics_misc_row_count);
    EXPECT_EQ(misc.row_labels[2], "Total used area %");
    EXPECT_EQ(misc.row_labels[8], "Running time");
    // Every total is zero, the percentage shows three decimals, and the running time carries an
    // "s" suffix.
    const char* values[] = {"0", "0", "0.000", "0", "0", "0", "0", "0", "0s"};
    for (int r = 0; r < statistics_misc_row_count; ++r)
        EXPECT_EQ(misc.cells[r][0], values[r]) << r;
}

TEST_F(StatisticsTables, MiscRowsOfAMaterialEntry)
{
    auto* totals = new t_material_statistics;
    // 750 used out of 1000 of stock gives the "75.000" percentage, and the mixed number 12 + 1/2
    // shows as "12 1/2".
    totals->utilized_size = number(750);
    totals->size_of_stock = number(1000);
    totals->reused_waste = number(200);
    totals->garbage_waste = number(50);
    totals->length_of_cuts = t_mixed_number(12, 1, 2);
    // 0.1 + 0.2 is not exactly 0.3, and the expected "0.30000000000000004" shows that the price is
    // printed at full round-trip precision, not with fixed decimals.
    totals->price = 0.1 + 0.2;
    totals->count_parts = 7;
    project.rectangular_material_statistics.push_back(totals);
    project.rectangular_seconds = 1.5;
    fill_statistics_tables(tables, project);
    std::vector<std::string> shown;
    for (const auto& row : tables.pages[statistics_misc].cells)
        shown.push_back(row[0]);
    EXPECT_EQ(shown, (std::vector<std::string>{"750", "1000", "75.000", "200", "50", "12 1/2",
                                                "0.30000000000000004", "7", "1.5s"}));
    // A zero denominator yields "0.000" instead of nan or inf; 1 of 3 is rounded to three
    // decimals, "33.333".
    EXPECT_EQ(statistics_percent_text(5, 0), "0.000");
    EXPECT_EQ(statistics_percent_text(1, 3), "33.333");
}

TEST_F(StatisticsTables, RefilledTablesHoldOnlyTheCurrentRows)
{
    project.rectangular_placed_parts.push_back(make_part(600, 400, 2, 1, "A", ""));
    project.rectangular_placed_parts.push_back(make_part(500, 400, 2, 1, "B", ""));
    fill_statistics_tables(tables, project);
    project.rectangular_placed_parts.clear();
    project.rectangular_placed_parts.push_back(make_part(100, 100, 1, 0, "C", ""));
    // The second fill must replace the rows rather than append to them, and row_colours must
    // shrink along with the cells.
    fill_statistics_tables(tables, project);
    ASSERT_EQ(tables.pages[statistics_utilized_parts].row_count(), 1);
    EXPECT_EQ(tables.pages[statistics_utilized_parts].cells[0][4], "C");
    EXPECT_EQ(tables.pages[statistics_utilized_parts].row_colours.size(), 1u);
}

TEST_F(StatisticsTables, CsvSectionsByteForByte)
{
    project.rectangular_placed_parts.push_back(make_part(600, 400, 2, 1, "Door", "Shop"));
    fill_statistics_tables(tables, project);

    t_statistics_print_options none;
    none.clear();
    // All section flags are cleared, so the file holds only its three leading bytes; the four
    // flags set here write nothing to the CSV.
    none.materials = none.edge_bands = none.extra_components = none.summary = 1;  // no effect on the file
    EXPECT_EQ(write(none), "\xEF\xBB\xBF");

    // A grid section is a header starting with "#", one row per item led by its row label, a
    // separator after every cell including the last, and then an empty line.
    EXPECT_EQ(write(only(&t_statistics_print_options::utilized_parts)),
              "\xEF\xBB\xBF#;Length;Width;Quantity;Texture;Label;Customer;Color;\n"
              "1;600;400;2;=;Door;Shop;;\n\n");

    // The misc section has one label/value row per entry and, unlike the grids, no empty line
    // after it.
    const std::string misc = write(only(&t_statistics_print_options::misc));
    EXPECT_EQ(misc,
              "\xEF\xBB\xBF#;Value;\n"
              "Total used area;0;\nArea of utilized sheets;0;\nTotal used area %;0.000;\nAll reused waste;0;\n"
              "All discarded scrap;0;\nThe length of the cut;0;\nPrice;0;\nNumber of utilized parts;0;\n"
              "Running time;0s;\n");

    // Title lines, empty grids with their header and empty line, another
    // separator everywhere.
    t_statistics_print_options titled = only(&t_statistics_print_options::reused_waste);
    // title adds the section's name on a line of its own; an empty grid still writes its header
    // and the empty line, and ',' replaces ';' everywhere.
    titled.title = 1;
    titled.garbage_waste = 1;
    EXPECT_EQ(write(titled, ','),
              "\xEF\xBB\xBFReused waste\n#,Length,Width,Quantity,\n\nDisposed scrap\n#,Length,Width,Quantity,\n\n");
}

TEST_F(StatisticsTables, CsvTextsQuotedTrimmedAndHiddenColumnsLeftOut)
{
    // A text that contains the separator is quoted, and quotes inside a quoted text are doubled.
    project.rectangular_placed_parts.push_back(make_part(600, 400, 2, 1, "A;B", "say \"hi\""));
    // Leading spaces are kept and trailing ones trimmed; the grain-0 texture " " is trimmed to an
    // empty cell the same way.
    project.rectangular_placed_parts.push_back(make_part(1, 2, 1, 0, "  lead", "trail   "));
    fill_statistics_tables(tables, project);
    // A column width of 0 removes the column from both the header and the rows.
    tables.pages[statistics_utilized_parts].column_widths[1] = 0;  // Width hidden
    // Header labels are trimmed too, so "Length  " is written as "Length".
    tables.pages[statistics_utilized_parts].column_labels[0] = "Length  ";
    EXPECT_EQ(write(only(&t_statistics_print_options::utilized_parts)),
              "\xEF\xBB\xBF#;Length;Quantity;Texture;Label;Customer;Color;\n"
              "1;600;2;=;\"A;B\";\"say \"\"hi\"\"\";;\n"
              "2;1;1;;  lead;trail;;\n\n");
}

TEST_F(StatisticsTables, CsvReadByPythonsCsvModule)
{
    project.rectangular_placed_parts.push_back(make_part(600, 400, 2, 1, "A;B", "Gießerei \"Nord\""));
    project.rectangular_placed_parts.push_back(make_part(300, 200, 1, 2, "two\nlines", "Ünïcode ✓"));
    fill_statistics_tables(tables, project);
    const std::string path = temp_path("statistics_python.csv");
    t_statistics_print_options options;
    // Default options write the parts grid first and misc last, which the checks of records[0] and
    // records.back() depend on.
    ASSERT_TRUE(write_statistics_csv(tables, path.c_str(), ';', options));
    int status = 0;
    const std::vector<std::string> records = python_records(path, status);
    ASSERT_EQ(status, 0);
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0], R"(["#", "Length", "Width", "Quantity", "Texture", "Label", "Customer", "Color", ""])");
    EXPECT_EQ(records[1], R"(["1", "600", "400", "2", "=", "A;B", "Gießerei \"Nord\"", "", ""])");
    // The newline inside the quoted label must reach Python as part of one field, not as a record
    // break.
    EXPECT_EQ(records[2], R"(["2", "300", "200", "1", "||", "two\nlines", "Ünïcode ✓", "", ""])");
    EXPECT_EQ(records[3], "[]");  // the empty line after the section
    // The trailing separator gives each record a final empty field.
    EXPECT_EQ(records.back(), R"(["Running time", "0s", ""])");
}

TEST_F(StatisticsTables, CsvWriteFailuresAnswerFalse)
{
    fill_statistics_tables(tables, project);
    const t_statistics_print_options options;
    // /dev/full opens but every write fails, so the failure must be caught after the open; the
    // second path fails at the open itself.
    EXPECT_FALSE(write_statistics_csv(tables, "/dev/full", ';', options));
    EXPECT_FALSE(write_statistics_csv(tables, "/nonexistent-folder/statistics.csv", ';', options));
    // A failed save leaves the file that was there.
    std::string folder = temp_path("statistics_XXXXXX");
    // mkdtemp fills in the XXXXXX of the string's own buffer, so folder names the created
    // directory afterwards.
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    const std::string path = folder + "/kept.csv";
    write_file(path, "old");
    // kept.csv itself stays writable while its folder is read-only, so an expected failure shows
    // that the save needs to create a new entry in the folder rather than overwrite the file in
    // place.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    const bool written = write_statistics_csv(tables, path.c_str(), ';', options);
    // Write access is restored before any check so the temporary folder can still be removed.
    chmod(folder.c_str(), 0700);
    // Root ignores the permission bits and the save may succeed, so the checks apply only to other
    // users.
    if (getuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_EQ(file_bytes(path), "old");
    }
}

t_statistics_history_2d history_2d(const char* time, double area, double garbage)
{
    t_statistics_history_2d record;
    record.time = time;
    record.material = "Oak 18";
    record.file_name = "kitchen.xml";
    // The comment holds XML special characters, so the round trip also covers escaping.
    record.comment = "cut <now> & \"later\"";
    record.total_used_area = number(area);
    record.garbage_waste = number(garbage);
    return record;
}

TEST(StatisticsHistory, ListsWrittenAndReadBackInOrder)
{
    t_statistics_history_2d_list list;
    list.push_back(history_2d("2026_01_01", 1.5, 0.25));
    list.push_back(history_2d("2026_01_02", 2, 0));
    t_statistics_history_2d third = history_2d("2026_01_03", 0, 3);
    // A fractional mixed number checks that the value survives the XML round trip exactly, not
    // only as a whole number.
    third.total_used_area = t_mixed_number(10, 3, 8);
    list.push_back(third);
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("history");
    ASSERT_TRUE(list.write_xml(parent));
    // Child elements must appear in this order, and file_name is written as "filename".
    const char* order[] = {"time", "material", "filename", "comment", "total_used_area", "garbage_waste"};
    int k = 0;
    for (pugi::xml_node child : parent.first_child().children())
        EXPECT_STREQ(child.name(), order[k++]);
    EXPECT_STREQ(parent.first_child().child("total_used_area").text().get(), "1.5");

    t_statistics_history_2d_list back;
    // The stale item must be dropped: read_xml replaces the list, so count is 3, not 4.
    back.push_back(history_2d("stale", 9, 9));
    ASSERT_TRUE(back.read_xml(parent));
    ASSERT_EQ(back.count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(back.items[i] == list.items[i]) << i;

    pugi::xml_document empty;
    // Reading a parent without records empties the list and releases the items array to nullptr.
    back.read_xml(empty.append_child("history"));
    EXPECT_EQ(back.count, 0);
    EXPECT_EQ(back.items, nullptr);

    t_statistics_history_1d_list lengths;
    t_statistics_history_1d bar;
    bar.total_used_length = number(6000);
    lengths.push_back(bar);
    pugi::xml_document doc1;
    lengths.write_xml(doc1.append_child("h"));
    // The 1d record writes total_used_length in place of the area fields.
    EXPECT_STREQ(doc1.first_child().first_child().child("total_used_length").text().get(), "6000");
    t_statistics_history_1d_list lengths_back;
    lengths_back.read_xml(doc1.first_child());
    ASSERT_EQ(lengths_back.count, 1);
    EXPECT_TRUE(lengths_back.items[0] == bar);
}

TEST(StatisticsHistory, ConstantQueriesAndCopies)
{
    t_statistics_history_2d area = history_2d("2026_02_01", 7.25, 1);
    const t_statistics_history_2d fresh_area;
    t_statistics_history_1d length;
    length.total_used_length = number(6000);
    pugi::xml_document doc;
    // Reading leaves the modified flag unset.
    length.read_xml(doc.append_child("row"));  // reading changes no state
    // Built, default and read records alike report not modified and valid.
    for (const t_statistics_history_fields* record :
         std::initializer_list<const t_statistics_history_fields*>{&area, &fresh_area, &length}) {
        EXPECT_FALSE(record->is_modified());
        EXPECT_TRUE(record->is_valid());
    }

    t_statistics_history_2d copy;
    copy = area;
    EXPECT_TRUE(copy == area);
    EXPECT_STREQ(copy.comment.c_str(), "cut <now> & \"later\"");
    t_statistics_history_2d& same = copy;
    // Self-assignment through a reference must keep the contents intact.
    copy = same;
    EXPECT_TRUE(copy == area);
    t_statistics_history_1d length_copy;
    length_copy = length;
    EXPECT_TRUE(length_copy == length);
}

TEST(StatisticsHistory, RecordFromANodeWithoutChildren)
{
    t_statistics_history_2d record = history_2d("kept time", 5, 6);
    pugi::xml_document doc;
    // Reading a node without children keeps the text fields but resets the numeric fields to 0.
    ASSERT_TRUE(record.read_xml(doc.append_child("row")));
    EXPECT_STREQ(record.time.c_str(), "kept time");
    EXPECT_STREQ(record.comment.c_str(), "cut <now> & \"later\"");
    EXPECT_TRUE(record.total_used_area == 0.0);
    EXPECT_TRUE(record.garbage_waste == 0.0);
    // A default 1d record has an empty material and a zero length.
    const t_statistics_history_1d fresh;
    EXPECT_STREQ(fresh.material.c_str(), "");
    EXPECT_TRUE(fresh.total_used_length == 0.0);
}

}  // namespace
