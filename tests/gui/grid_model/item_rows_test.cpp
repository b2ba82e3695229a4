/*
 * Tests exercise the grid row model on a t_memory_cell_table. parts_grid_to_list and
 * stock_grid_to_list read rows into lists, parts_list_to_grid and stock_list_to_grid write lists
 * back, and the sort and add helpers rearrange or fill rows. Each test prepares the table with
 * init_grid_rows and writes rows as tab-separated text. It then compares cell texts, row colours
 * and the sorting mark with what each call should leave. table.depth is checked as 0 after grouped
 * changes, so every begin_changes is expected to be matched by an end_changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "gui/grid_model/parts_rows.h"
#include "gui/grid_model/stock_rows.h"
#include "grid_model_fixture.h"
#include "memory_cell_table.h"

namespace {

class ItemRows : public t_grid_model_fixture {};


// A layout placing one piece of each given part row, cut `quantity` times.
t_sheet_result* make_layout(const std::vector<int>& row_indices, int quantity)
{
    // Each given index becomes one placed piece. The layout's quantity multiplies every piece when
    // placements are counted, as the worked counts in the first test show.
    t_sheet_result* layout = new t_sheet_result();
    layout->quantity = quantity;
    layout->num_pieces = (int)row_indices.size();
    layout->pieces = new t_placed_part[row_indices.size()];
    for (size_t i = 0; i < row_indices.size(); ++i)
        layout->pieces[i].row_index = row_indices[i];
    return layout;
}

}  // namespace

TEST_F(ItemRows, PartRowsAroundAnEmptyRowGiveConsecutiveIndices)
{
    t_memory_cell_table table(50, 8);
    init_grid_rows(table, parts);
    // The grain texts are expected to read "=" as 1, "||" as 2 and " " as 0, and the label "A "
    // comes back trimmed as "A".
    table.set_row(0, "100\t50\t2\t=\tA \tX\t\t1");
    // Row 1 has no length, so it is not a part. item_rows skips it, and the list indices stay 0, 1
    // and 2 for grid rows 0, 2 and 3.
    table.set_row(1, "\t50\t9\t\t\t\t\t1");
    table.set_row(2, "1 1/2\t3\t4\t||\tB\t\t\t0");
    table.set_row(3, "7\t8\t1\t \tC\tY\t\t1");
    // Only row 0 gets its own colour. The part from row 2 is expected to read default_colour, the
    // value reset_cell_colour leaves, not the 0xffffff a new table starts with.
    table.colours[0][parts.color] = 0x0000ff;
    t_parts_list list;
    parts_grid_to_list(table, parts, list);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(item_rows(table, parts), (std::vector<int>{0, 2, 3}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(list.items[k].index, k);
    EXPECT_DOUBLE_EQ(list.items[0].length.to_double(), 100);
    EXPECT_EQ(list.items[0].quantity, 2);
    EXPECT_EQ(list.items[0].grain, 1);
    EXPECT_STREQ(list.items[0].label.c_str(), "A");
    EXPECT_STREQ(list.items[0].customer.c_str(), "X");
    EXPECT_EQ(list.items[0].color, 0x0000ff);
    EXPECT_EQ(list.items[0].use_it, 1);
    EXPECT_DOUBLE_EQ(list.items[1].length.to_double(), 1.5);
    EXPECT_EQ(list.items[1].grain, 2);
    EXPECT_EQ(list.items[1].use_it, 0);
    EXPECT_EQ(list.items[1].color, t_memory_cell_table::default_colour);
    EXPECT_EQ(list.items[2].grain, 0);

    // The first two placed in full, the third not at all: only row 3 greys.
    t_sheet_result_list results;
    // Counting each index once per piece times the layout quantity: index 0 gets 1 + 2 = 3 against
    // quantity 2, index 1 gets 2×1 + 1×2 = 4 against quantity 4, and index 2 gets nothing against
    // quantity 1.
    results.push_back(make_layout({0, 1, 1}, 1));
    results.push_back(make_layout({0, 1}, 2));
    results.push_back(make_layout({7, -1}, 5));  // outside the parts: not counted
    update_grid_row_colours(table, parts);
    // update_grid_row_colours greys row 2 because its use column is "0". Setting the row back to
    // normal shows that mark_unplaced_parts does not grey a fully placed row.
    table.row_colours[2] = row_text_normal;
    mark_unplaced_parts(table, parts, &results);
    EXPECT_EQ(table.row_colours[0], row_text_normal);
    EXPECT_EQ(table.row_colours[1], row_text_normal);
    EXPECT_EQ(table.row_colours[2], row_text_normal);
    EXPECT_EQ(table.row_colours[3], row_text_grey);
    EXPECT_EQ(table.depth, 0);

    // Without results every part row is unplaced.
    mark_unplaced_parts(table, parts, nullptr);
    EXPECT_EQ(table.row_colours[0], row_text_grey);
    EXPECT_EQ(table.row_colours[1], row_text_normal);
}

TEST_F(ItemRows, LoadingMoreRowsThanTheGridHasThenFewer)
{
    t_memory_cell_table table(50, 8);
    init_grid_rows(table, parts);
    t_parts_list seventy;
    for (int i = 0; i < 70; ++i)
        seventy.push_back(make_part(10 + i, 5, 1));
    // The grid has 50 rows, so writing 70 parts is expected to append 20; row 69 holds length 10 +
    // 69 = 79.
    parts_list_to_grid(table, parts, seventy);
    EXPECT_EQ(table.row_count(), 70);
    EXPECT_EQ(table.cell_text(69, 0), "79");
    EXPECT_EQ(table.depth, 0);

    t_parts_list ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(make_part(1 + i, 2, 3));
    // Three items are changed so the written rows show each special case: grain -1, an unused part
    // and an own colour.
    ten.items[4].grain = -1;
    ten.items[5].use_it = 0;
    ten.items[6].color = 0x123456;
    // clear_grid_rows keeps all 70 rows. The ten parts fill rows 0 to 9, and rows 10 to 69 stay
    // empty apart from the use column's "1".
    clear_grid_rows(table, parts);
    parts_list_to_grid(table, parts, ten);
    EXPECT_EQ(table.row_count(), 70);
    for (int row = 10; row < 70; ++row)
        EXPECT_EQ(table.row_text(row), "\t\t\t\t\t\t\t1") << row;
    // Grain -1 is written as " ", the same text as grain 0, which is why it reads back as 0 below.
    EXPECT_EQ(table.row_text(4), "5\t2\t3\t \t\t\t\t1");
    // use_it 0 leaves the last column empty and greys the row.
    EXPECT_EQ(table.row_text(5), "6\t2\t3\t \t\t\t\t");
    EXPECT_EQ(table.row_colours[5], row_text_grey);
    EXPECT_EQ(table.colours[6][parts.color], 0x123456);

    t_parts_list back;
    parts_grid_to_list(table, parts, back);
    ASSERT_EQ(back.count, 10);
    EXPECT_EQ(back.items[4].grain, 0);  // -1 comes back as 0
    EXPECT_EQ(back.items[5].use_it, 0);
    EXPECT_EQ(back.items[6].color, 0x123456);
}

TEST_F(ItemRows, PriceSurvivesListGridList)
{
    t_stock_list list;
    // The prices cover a large value with cents, zero, the binary-inexact 0.1, a tiny 1e-9 and a
    // value beyond int32, and each must read back exactly equal.
    const double prices[] = {1234567.89, 12.5, 0, 0.1, 1e-9, 98765432109.25};
    for (double price : prices) {
        t_stock_item item;
        item.length = 2800;
        item.width = 2070;
        item.quantity = 4;
        item.price = price;
        item.priority = 2;
        item.grain = 2;
        item.label = "board";
        list.push_back(item);
    }
    list.items[1].use_it = 0;
    t_memory_cell_table table(50, 8);
    init_grid_rows(table, stock);
    stock_list_to_grid(table, stock, list);
    // Grain 2 is written as "||", and the price keeps its decimals with no exponent or padding.
    EXPECT_EQ(table.row_text(0), "2800\t2070\t4\t||\tboard\t1234567.89\t2\t1");
    EXPECT_EQ(table.row_text(1), "2800\t2070\t4\t||\tboard\t12.5\t2\t");
    EXPECT_EQ(table.row_colours[1], row_text_grey);
    t_stock_list back;
    stock_grid_to_list(table, stock, back);
    ASSERT_EQ(back.count, list.count);
    for (int i = 0; i < list.count; ++i) {
        EXPECT_EQ(back.items[i].price, list.items[i].price) << i;
        EXPECT_EQ(back.items[i].priority, 2);
        EXPECT_EQ(back.items[i].grain, 2);
        EXPECT_EQ(back.items[i].index, i);
    }
    EXPECT_EQ(back.items[1].use_it, 0);

    // Unchecked text: non-finite or unreadable prices read 0, huge numbers
    // stay inside int32.
    table.set_row(0, "10\t5\t99999999999\t\t\tnan\t-99999999999\t1");
    table.set_row(1, "10\t5\tx\t\t\tinf\t\t1");
    // "12abc" reads 0 rather than 12, so a price with trailing characters is refused whole.
    table.set_row(2, "10\t5\t3\t\t\t12abc\t4\t1");
    stock_grid_to_list(table, stock, back);
    EXPECT_EQ(back.items[0].quantity, 2147483647);
    EXPECT_EQ(back.items[0].price, 0.0);
    EXPECT_EQ(back.items[0].priority, -2147483647 - 1);
    EXPECT_EQ(back.items[1].quantity, 0);
    EXPECT_EQ(back.items[1].price, 0.0);
    EXPECT_EQ(back.items[1].priority, 0);
    EXPECT_EQ(back.items[2].price, 0.0);
}

TEST_F(ItemRows, SortPacksTheRowsInOrder)
{
    // Six rows with parts at rows 0 and 3 and empty rows between them, so sorting also packs the
    // parts to the top.
    t_memory_cell_table table(6, 8);
    init_grid_rows(table, parts);
    table.set_row(0, "10\t1\t1\t\ta\t\t\t1");
    table.set_row(3, "20\t1\t1\t\tZ\t\t\t1");
    // With -4 the test expects the smaller text first and an ascending mark. With -5 below, it
    // expects the larger text first and a descending mark.
    EXPECT_TRUE(sort_parts_rows(table, parts, parts.label, -4));
    EXPECT_EQ(table.cell_text(0, parts.label), "Z");  // case-sensitive: "Z" before "a"
    EXPECT_EQ(table.cell_text(1, parts.label), "a");
    // After packing, row 3 is emptied except for the use column's "1".
    EXPECT_EQ(table.row_text(3), "\t\t\t\t\t\t\t1");
    EXPECT_EQ(table.sorting, (std::pair<int, bool>{parts.label, true}));
    EXPECT_TRUE(sort_parts_rows(table, parts, parts.length, -5));
    EXPECT_EQ(table.cell_text(0, parts.length), "20");
    EXPECT_EQ(table.sorting, (std::pair<int, bool>{parts.length, false}));

    // Grain is not sorted by; the rows are only packed.
    table.set_row(1, "");
    table.set_row(4, "5\t1\t1\t\tq\t\t\t1");
    EXPECT_FALSE(sort_parts_rows(table, parts, parts.grain, -4));
    EXPECT_EQ(table.cell_text(0, parts.length), "20");
    EXPECT_EQ(table.cell_text(1, parts.length), "5");
    EXPECT_EQ(table.sorting, (std::pair<int, bool>{parts.length, false}));

    t_memory_cell_table empty(3, 8);
    // A table without part rows has nothing to sort and is expected to return false.
    EXPECT_FALSE(sort_parts_rows(empty, parts, parts.length, -4));

    // The stock table, made without init_grid_rows, sorts its price and priority columns in the
    // same way.
    t_memory_cell_table board(4, 8);
    board.set_row(0, "10\t1\t1\t\t\t5.5\t2\t1");
    board.set_row(2, "11\t1\t1\t\t\t0.25\t9\t1");
    EXPECT_TRUE(sort_stock_rows(board, stock, stock.price, -4));
    EXPECT_EQ(board.cell_text(0, stock.price), "0.25");
    EXPECT_EQ(board.cell_text(1, stock.price), "5.5");
    EXPECT_TRUE(sort_stock_rows(board, stock, stock.priority, -5));
    EXPECT_EQ(board.cell_text(0, stock.priority), "9");
}

TEST_F(ItemRows, AddingAPartToARow)
{
    t_memory_cell_table table(3, 8);
    init_grid_rows(table, parts);
    table.set_row(0, "10\t5\t2147483647\t\t\t\t\t1");
    add_part_to_row(table, parts, make_part(10, 5, 5), 0);
    // 2147483647 + 5 = 2147483652, a value above int32 that still appears in full in the cell.
    EXPECT_EQ(table.cell_text(0, parts.quantity), "2147483652");  // summed in 64 bits
    add_part_to_row(table, parts, make_part(3, 4, 2, "new"), 1);
    EXPECT_EQ(table.row_text(1), "3\t4\t2\t \tnew\t\t\t1");
    // Two rows past the end: rows appended up to it.
    add_part_to_row(table, parts, make_part(6, 7, 1), 5);
    EXPECT_EQ(table.row_count(), 6);
    EXPECT_EQ(table.row_text(5), "6\t7\t1\t \t\t\t\t1");
    EXPECT_EQ(table.row_text(4), "\t\t\t\t\t\t\t1");
    // A negative row adds nothing, and the row count stays 6.
    add_part_to_row(table, parts, make_part(6, 7, 1), -1);
    EXPECT_EQ(table.row_count(), 6);

    // Row 2 is the first row left without a part after rows 0 and 1 were filled.
    EXPECT_EQ(add_part_to_first_empty_row(table, parts, make_part(8, 8, 8)), 2);
    table.set_row(3, "1\t1");
    table.set_row(4, "1\t1");
    // Rows 3 and 4 now hold text and row 5 holds a part. With no empty row from 0 to 5, the part
    // goes into a new row 6.
    EXPECT_EQ(add_part_to_first_empty_row(table, parts, make_part(9, 9, 9)), 6);
    EXPECT_EQ(table.row_count(), 7);
}
