/*
 * Tests validate_grid_rows and the smaller row helpers. The check walks the table's rows in order
 * and normalises accepted cells in place: it trims trailing blanks, fills defaults and rounds
 * fractions up to the chosen step. It also empties any row that lacks a size. It stops at the
 * first refused cell, reporting its row, column and message. Further tests cover whole-number
 * reading, grain and use-it text, clearing, row colours and the clamping of stored column widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/grid_model/grid_rows.h"
#include "grid_model_fixture.h"
#include "memory_cell_table.h"

namespace {

// Uses the shared setup: English texts, start-up column indices, and parts and stock columns.
class GridRows : public t_grid_model_fixture {};

struct t_row_case {
    const char* row;       // the cells, tab-separated
    bool accepted;
    const char* after;     // the row after the check when accepted
    const char* message;   // the message when refused ("" = any)
};

// Each case gets a fresh one-row, eight-column table so cases cannot affect each other. A
// refusal's message is compared only when the case gives one.
void run_cases(const t_grid_columns& columns, int fraction_index, const std::vector<t_row_case>& cases)
{
    for (const t_row_case& c : cases) {
        t_memory_cell_table table(1, 8);
        table.set_row(0, c.row);
        t_cell_refusal refusal = validate_grid_rows(table, columns, fraction_index);
        EXPECT_EQ(!refusal.refused, c.accepted) << c.row;
        if (c.accepted) {
            EXPECT_EQ(table.row_text(0), c.after) << c.row;
        } else if (*c.message != '\0') {
            EXPECT_EQ(refusal.message, c.message) << c.row;
        }
    }
}

}  // namespace

TEST_F(GridRows, PartsRowChecks)
{
    // Fraction index 3 rounds 2 1/3 up to 2 3/8, and decimals such as 1.5 are kept as typed. An
    // empty quantity becomes 1, a blank grain cell becomes empty, and labels lose their trailing
    // blanks. In the quantity cell, a leading blank, a plus sign, leading zeros and 2147483648 are
    // all refused. The message joins the section, the column title and the cell text.
    run_cases(parts, 3,
              {
                  {"10\t5\t\t=\tA\tB\t\t1", true, "10\t5\t1\t=\tA\tB\t\t1", ""},
                  {"12 \t5 \t3\t \tA  \t\t\t1", true, "12\t5\t3\t\tA\t\t\t1", ""},
                  {"2 1/3\t1.5\t2", true, "2 3/8\t1.5\t2\t\t\t\t\t", ""},
                  {"10\t5\t03", false, "", "Invalid number: PIECES| Quantity: 03"},
                  {"10\t5\t+3", false, "", ""},
                  {"10\t5\t 3", false, "", "Invalid number: PIECES| Quantity:  3"},
                  {"10\t5\t3.0", false, "", ""},
                  {"10\t5\t0", false, "", ""},
                  {"10\t5\t-2", false, "", ""},
                  {"10\t5\t2147483648", false, "", "Invalid number: PIECES| Quantity: 2147483648"},
                  {"10\t5\t99999999999999999999", false, "", ""},
                  {"10\t5\t2147483647", true, "10\t5\t2147483647\t\t\t\t\t", ""},
                  {"10\t5\t2.5", false, "", "Invalid number: PIECES| Quantity: 2.5"},
                  {"0\t5\t1", false, "", "Invalid number: PIECES| Length: 0"},
                  {"-5\t5\t1", false, "", ""},
                  {"abc\t5\t1", false, "", "Invalid number: PIECES| Length: abc"},
                  {"5\tx\t1", false, "", "Invalid number: PIECES| Width: x"},
                  // Without both sizes the row is emptied, use-it kept.
                  {"\t5\t7\t=\tlabel\tcustomer\t\t1", true, "\t\t\t\t\t\t\t1", ""},
                  {"5\t \t7\t=\tlabel\tcustomer\t\t", true, "\t\t\t\t\t\t\t", ""},
              });
    // At halves the fraction rounds up further.
    run_cases(parts, 0, {{"2 1/3\t1 1/4\t1", true, "2 1/2\t1 1/2\t1\t\t\t\t\t", ""}});
}

// For stock, an empty quantity becomes 1, and an empty price or priority becomes 0. Prices are
// kept as typed, including "12.50" and "1e3". Negative, non-numeric and non-finite prices are
// refused, as are priorities that are not whole, are negative or pass 32 bits.
TEST_F(GridRows, StockRowChecks)
{
    run_cases(stock, 3,
              {
                  {"10\t5\t\t\tL", true, "10\t5\t1\t\tL\t0\t0\t", ""},
                  {"10\t5\t1\t\t\t12.50\t3\t1", true, "10\t5\t1\t\t\t12.50\t3\t1", ""},
                  {"10\t5\t1\t\t\t1e3\t0", true, "10\t5\t1\t\t\t1e3\t0\t", ""},
                  {"10\t5\t1\t\t\t-3\t0", false, "", "Invalid number: STOCK| Price: -3"},
                  {"10\t5\t1\t\t\tabc", false, "", "Invalid number: STOCK| Price: abc"},
                  {"10\t5\t1\t\t\tnan", false, "", "Invalid number: STOCK| Price: nan"},
                  {"10\t5\t1\t\t\tinf", false, "", ""},
                  {"10\t5\t1\t\t\t1\t01", false, "", "Invalid number: STOCK| Priority: 01"},
                  {"10\t5\t1\t\t\t1\t2.5", false, "", ""},
                  {"10\t5\t1\t\t\t1\t-1", false, "", "Invalid number: STOCK| Priority: -1"},
                  {"10\t5\t1\t\t\t1\t2147483648", false, "", ""},
                  {"10\t5\t0", false, "", "Invalid number: STOCK| Quantity: 0"},
                  {"\t5\t2\t=\tL\t9\t4\t1", true, "\t\t\t\t\t\t\t1", ""},
              });
}

TEST_F(GridRows, CheckStopsAtTheFirstBadCellAndKeepsWhatWentBefore)
{
    // Row 0 is normalised ("1 2/4 " becomes "1 1/2" and the quantity becomes 1). Row 1 is refused
    // at its quantity. Row 2 keeps its trailing blank. Row 3 would be emptied, but it keeps its
    // colour because the check never reaches it.
    t_memory_cell_table table(4, 8);
    table.set_row(0, "1 2/4 \t3\t\t\t\t\t\t1");
    table.set_row(1, "4\t5\tx");
    table.set_row(2, "6 \t7\t1\t\t\t\t\t1");
    table.colours[1][parts.color] = 0x112233;
    table.colours[3][parts.color] = 0x445566;
    table.set_row(3, "\t\t\t\t\t\t\t");
    t_cell_refusal refusal = validate_grid_rows(table, parts, 3);
    ASSERT_TRUE(refusal.refused);
    EXPECT_EQ(refusal.row, 1);
    EXPECT_EQ(refusal.column, parts.quantity);
    EXPECT_EQ(table.row_text(0), "1 1/2\t3\t1\t\t\t\t\t1");
    EXPECT_EQ(table.cell_text(2, 0), "6 ");  // not looked at
    EXPECT_EQ(table.colours[3][parts.color], 0x445566);
    // A grid without rows is valid.
    t_memory_cell_table empty(0, 8);
    // A table with no rows passes the check.
    EXPECT_FALSE(validate_grid_rows(empty, parts, 3).refused);
}

TEST_F(GridRows, EmptiedRowLosesItsColour)
{
    t_memory_cell_table table(2, 8);
    // The width is missing, so the row is emptied apart from use-it, and its colour cell returns
    // to the table's default.
    table.set_row(0, "5\t\t2\t=\tL\tC\t\t1");
    table.colours[0][parts.color] = 0x00ff00;
    EXPECT_FALSE(validate_grid_rows(table, parts, 3).refused);
    EXPECT_EQ(table.colours[0][parts.color], t_memory_cell_table::default_colour);
    EXPECT_EQ(table.row_text(0), "\t\t\t\t\t\t\t1");
}

TEST_F(GridRows, WholeNumbersAndTexts)
{
    struct t_case {
        const char* text;
        int64_t leading;
    };
    // The reader takes an optional blank and sign, then digits, and stops at the first other
    // character; text with no digits gives 0. A value too large to hold is clamped to 2^60, and
    // the 32-bit variant clamps to the int32 range.
    for (const t_case& c : std::vector<t_case>{{"12", 12},
                                               {" 7x", 7},
                                               {"+3", 3},
                                               {"-2", -2},
                                               {"abc", 0},
                                               {"", 0},
                                               {"3.9", 3},
                                               {"99999999999999999999999", (int64_t)1 << 60}})
        EXPECT_EQ(leading_whole_number(c.text), c.leading) << c.text;
    EXPECT_EQ(leading_whole_number_int32("99999999999"), 2147483647);
    EXPECT_EQ(leading_whole_number_int32("-99999999999"), -2147483647 - 1);

    // 1 is "=", 2 is "||", and any other value is a blank. Reading back maps unknown text to 0.
    // For use-it, "" and "0" read as 0, while "1" and "yes" read as 1.
    EXPECT_STREQ(grain_to_text(-1), " ");
    EXPECT_STREQ(grain_to_text(0), " ");
    EXPECT_STREQ(grain_to_text(1), "=");
    EXPECT_STREQ(grain_to_text(2), "||");
    EXPECT_STREQ(grain_to_text(7), " ");
    EXPECT_EQ(grain_from_text("="), 1);
    EXPECT_EQ(grain_from_text("||"), 2);
    EXPECT_EQ(grain_from_text(" "), 0);
    EXPECT_EQ(grain_from_text("x"), 0);
    EXPECT_EQ(use_it_from_text(""), 0);
    EXPECT_EQ(use_it_from_text("0"), 0);
    EXPECT_EQ(use_it_from_text("1"), 1);
    EXPECT_EQ(use_it_from_text("yes"), 1);
    EXPECT_EQ(without_trailing_space("a b \t\r\n"), "a b");
    EXPECT_EQ(without_trailing_space("   "), "");
}

TEST_F(GridRows, ClearAndColours)
{
    t_memory_cell_table table(3, 8);
    table.set_row(0, "1\t2\t3\t=\tL\tC\t\t");
    table.set_row(1, "1\t2\t3\t=\tL\tC\t\t0");
    table.set_row(2, "1\t2\t3\t=\tL\tC\t\t1 ");
    table.colours[0][parts.color] = 0x0000ff;
    // Rows whose use-it cell is empty or "0" turn grey. The trailing blank in "1 " still reads as
    // used.
    update_grid_row_colours(table, parts);
    EXPECT_EQ(table.row_colours, (std::vector<t_row_text_colour>{row_text_grey, row_text_grey, row_text_normal}));
    // Clearing empties every row except a use-it of "1", returns all rows to normal text, keeps
    // the colour cells and resets depth to 0.
    clear_grid_rows(table, parts);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table.row_text(row), "\t\t\t\t\t\t\t1");
        EXPECT_EQ(table.row_colours[row], row_text_normal);
    }
    EXPECT_EQ(table.colours[0][parts.color], 0x0000ff);  // kept
    EXPECT_EQ(table.depth, 0);
}

TEST_F(GridRows, WidthsKeepWithinBounds)
{
    // The first value is the row-label width, and the other seven are the columns.
    const int32_t defaults[8] = {30, 65, 65, 65, 65, 65, 65, 65};
    t_grid_widths shown = grid_widths_to_apply(defaults, 8);
    EXPECT_EQ(shown.row_label, 30);
    EXPECT_EQ(shown.columns, std::vector<int32_t>(7, 65));

    const int32_t stored[8] = {-40, -1, 10, 2147483647, 100, 0, 25, 1999};
    // A negative label width becomes 0. Column widths below 25 rise to 25, and INT32_MAX is cut to
    // max_grid_width, which is 2000 when stored back. This keeps the sum of all widths within 32
    // bits.
    shown = grid_widths_to_apply(stored, 8);
    EXPECT_EQ(shown.row_label, 0);
    EXPECT_EQ(shown.columns, (std::vector<int32_t>{25, 25, max_grid_width, 100, 25, 25, 1999}));
    int64_t sum = shown.row_label;
    for (int32_t width : shown.columns)
        sum += width;
    EXPECT_LT(sum, 2147483647);

    int32_t back[8] = {};
    shown.row_label = 44;
    store_grid_widths(shown, back, 8);
    EXPECT_EQ((std::vector<int32_t>(back, back + 8)), (std::vector<int32_t>{44, 25, 25, 2000, 100, 25, 25, 1999}));
    // A count of 0 yields no columns.
    EXPECT_TRUE(grid_widths_to_apply(stored, 0).columns.empty());
    EXPECT_EQ(grid_column_count(8, parts), 8);
    // With 0 asked, the count is still the 8 columns the parts layout names.
    EXPECT_EQ(grid_column_count(0, parts), 8);  // never fewer columns than named
}
