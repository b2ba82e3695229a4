/*
 * Tests the grid logic that runs without a display. grid_copy_text turns selected cells of a table
 * into tab- and newline-separated text. plan_grid_paste turns clipboard text into a list of cell
 * writes plus a count of rows to append, without touching any grid. validate_parts_cell and
 * validate_stock_cell answer 1 or 0 for one cell's text in a given column. The copy and paste
 * tests run on an in-memory cell table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/interface_defaults.h"
#include "gui/grid_model/grid_cell_checks.h"
#include "gui/grid_model/grid_clipboard_text.h"
#include "memory_cell_table.h"

namespace {

// The selection is given as a set of (row, column) pairs and passed on as a predicate.
std::string copy_of(const t_memory_cell_table& table, const std::set<std::pair<int, int>>& cells)
{
    return grid_copy_text(table, [&](int row, int column) { return cells.count({row, column}) != 0; });
}

// Formats each planned write as "row,column=text", in plan order, so whole plans compare at once.
std::vector<std::string> writes_of(const t_paste_plan& plan)
{
    std::vector<std::string> writes;
    for (const t_cell_write& w : plan.writes)
        writes.push_back(std::to_string(w.row) + "," + std::to_string(w.column) + "=" + w.text);
    return writes;
}

}  // namespace

TEST(GridCopyText, RowsAndTabs)
{
    t_memory_cell_table table(5, 3);
    table.set_row(0, "a\tb\tq");
    table.set_row(1, "c\td");
    table.set_row(3, "\tx");
    table.set_row(4, "\ty");
    EXPECT_EQ(copy_of(table, {{0, 0}, {0, 1}, {1, 0}}), "a\tb\nc");
    // A column whose first cell is empty keeps its rows apart.
    EXPECT_EQ(copy_of(table, {{2, 1}, {3, 1}, {4, 1}}), "\nx\ny");
    // Row 2 gives two empty cells joined by a tab. Row 3 has nothing selected and adds no line.
    // Row 4 gives "y". The result is "\t\ny".
    EXPECT_EQ(copy_of(table, {{2, 0}, {2, 1}, {4, 1}}), "\t\ny");
    EXPECT_EQ(copy_of(table, {}), "");
    EXPECT_EQ(copy_of(table, {{0, 2}}), "q");
}

TEST(GridPastePlan, LinesPiecesAndGrowth)
{
    // The arguments are text, cursor row and column, row count, column count, whether to grow, and
    // the column that gets "1" on each appended row (-1 for none). The blank line is skipped
    // without using a row, so "7" lands on row 5.
    t_paste_plan plan = plan_grid_paste("5\t3\n\n7\t2", 4, 0, 50, 8, true, 7);
    EXPECT_EQ(plan.rows_to_append, 0);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"4,0=5", "4,1=3", "5,0=7", "5,1=2"}));

    // From row 49 of 50, the lines "b" and "c" fall on rows 50 and 51. Two rows are appended, and
    // each gets its "1" in column 7 before its cells are written.
    plan = plan_grid_paste("a\nb\nc", 49, 1, 50, 8, true, 7);
    EXPECT_EQ(plan.rows_to_append, 2);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"49,1=a", "50,7=1", "50,1=b", "51,7=1", "51,1=c"}));

    // Without growing, the lines past the end are dropped.
    plan = plan_grid_paste("a\nb\nc", 49, 1, 50, 8, false, 7);
    EXPECT_EQ(plan.rows_to_append, 0);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"49,1=a"}));

    // Twelve values from column 3: only columns 3 to 7 are written.
    plan = plan_grid_paste("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", 0, 3, 50, 8, true, 7);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,3=1", "0,4=2", "0,5=3", "0,6=4", "0,7=5"}));

    // Empty pieces empty their cells; a trailing tab writes nothing more.
    plan = plan_grid_paste("a\t\tb\t", 0, 0, 2, 8, true, -1);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,0=a", "0,1=", "0,2=b"}));
    plan = plan_grid_paste("\tx", 0, 0, 2, 8, true, -1);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,0=", "0,1=x"}));

    // Windows line ends: split at the line feeds, each line keeps its return.
    plan = plan_grid_paste("1\t2\r\n3\t4\r\n", 0, 0, 5, 8, true, 7);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,0=1", "0,1=2\r", "1,0=3", "1,1=4\r"}));
    // Old Mac line ends: split at the returns.
    plan = plan_grid_paste("1\r2", 0, 0, 5, 8, true, 7);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,0=1", "1,0=2"}));

    // A grid without rows grows from its first line.
    plan = plan_grid_paste("z", 0, 0, 0, 8, true, 7);
    EXPECT_EQ(plan.rows_to_append, 1);
    EXPECT_EQ(writes_of(plan), (std::vector<std::string>{"0,7=1", "0,0=z"}));

    // No cursor cell, or nothing to paste: nothing.
    EXPECT_TRUE(plan_grid_paste("a\tb", -1, -1, 50, 8, true, 7).writes.empty());
    EXPECT_TRUE(plan_grid_paste("a\tb", 3, -1, 50, 8, true, 7).writes.empty());
    EXPECT_TRUE(plan_grid_paste("", 3, 0, 50, 8, true, 7).writes.empty());
    EXPECT_TRUE(plan_grid_paste("\n\n", 3, 0, 50, 8, true, 7).writes.empty());
}

TEST(GridCellChecks, PartsAndStockCells)
{
    t_interface_settings settings;
    // The columns below are taken by number from the start-up indices. By the messages in the row
    // tests, 0, 1 and 2 are length, width and quantity, and 5 and 6 are price and priority.
    init_column_indices(settings);
    const t_parts_column_indices& parts = settings.parts_columns[0];
    const t_stock_column_indices& stock = settings.stock_columns[0];
    // Sizes are checked against this minimum. The last checks show that 0.5 is refused under a
    // minimum of 1.0 while 1 passes.
    const double minimum = 1e-6;
    struct t_case {
        int column;
        const char* text;
        int parts_answer;
        int stock_answer;
    };
    // Quantity must be a whole number that fits 32 bits and is above 0; a leading blank, a plus
    // sign and leading zeros pass here. Parts accept any price and priority, while stock refuses a
    // negative or non-finite price and a negative or too-large priority. Columns 3, 4 and 7 are
    // not checked. Empty text passes.
    const t_case cases[] = {
        {0, "0", 1, 1},      {0, "-5", 0, 0},  {0, "abc", 0, 0},  {1, "12 3/8", 1, 1}, {1, "1/0", 0, 0},
        {2, " 7", 1, 1},     {2, "+7", 1, 1},  {2, "007", 1, 1},  {2, "7.5", 0, 0},    {2, "0", 0, 0},
        {2, "2147483647", 1, 1}, {2, "2147483648", 0, 0}, {2, "99999999999999999999", 0, 0},
        {5, "-0.01", 1, 0},  {5, "0", 1, 1},   {5, "1e2", 1, 1},  {5, "nan", 1, 0},    {5, "inf", 1, 0},
        {6, "-1", 1, 0},     {6, "0", 1, 1},   {6, "2147483648", 1, 0},
        {3, "anything", 1, 1}, {4, "", 1, 1},  {7, "x", 1, 1},    {0, "", 1, 1},
    };
    for (const t_case& c : cases) {
        EXPECT_EQ(validate_parts_cell(c.text, c.column, parts, minimum), c.parts_answer) << c.column << " " << c.text;
        EXPECT_EQ(validate_stock_cell(c.text, c.column, stock, minimum), c.stock_answer) << c.column << " " << c.text;
    }
    EXPECT_EQ(validate_parts_cell(nullptr, 0, parts, minimum), 1);
    EXPECT_EQ(validate_stock_cell(nullptr, 5, stock, minimum), 1);
    // Below a larger minimum.
    EXPECT_EQ(validate_parts_cell("0.5", 0, parts, 1.0), 0);
    EXPECT_EQ(validate_parts_cell("1", 0, parts, 1.0), 1);
}
