/*
 * Checks the parts and stock grids shown inside a test frame. The tests cover their columns and
 * defaults, validation that reports a message and selects the bad cell, and list round trips that
 * grow and clear rows. They also cover sorting, greying of rows that are unused or unplaced, and
 * column widths read from and written back to the layout settings. Both grids have eight columns;
 * the parts grid's Customer and Color columns become Price and Priority in the stock grid. Each
 * test builds its own t_grid_frame, and the unplaced-parts test swaps g_project for a local
 * project and puts the old one back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/settings.h>

#include "data/sheet_result.h"
#include "grid_model/grid_model_fixture.h"
#include "grid_test_support.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_clipboard.h"
#include "project/cutting_project.h"

namespace {


// The selected cells as "row,column".
std::vector<std::string> selected_cells(const wxGrid& grid)
{
    std::vector<std::string> cells;
    // Every cell is visited, so the selection is listed in row-major order, e.g. {"3,2"}, however
    // it was made.
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            if (grid.IsInSelection(row, column))
                cells.push_back(std::to_string(row) + "," + std::to_string(column));
    return cells;
}

// Normal rows use the button text colour and greyed rows the grey text colour, so both are read
// from the system settings for comparison.
wxColour button_text() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT); }
wxColour grey_text() { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }

}  // namespace

TEST(PartsGrid, StartsWithFiftyRowsAndItsColumns)
{
    t_grid_frame grids;
    t_parts_grid& grid = *grids.parts;
    ASSERT_EQ(grid.GetNumberRows(), 50);
    ASSERT_EQ(grid.GetNumberCols(), 8);
    const char* labels[] = {"Length", "Width", "Quantity", "Texture", "Label", "Customer", "Color", "Use it"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid.GetColLabelValue(column).utf8_string(), labels[column]);
    for (int row = 0; row < 50; ++row) {
        // An empty row still shows 1 in the Use it column.
        EXPECT_EQ(grid_row_text(grid, row), "\t\t\t\t\t\t\t1");
        // The Color column of each empty row has the button text colour as its background.
        EXPECT_EQ(grid.GetCellBackgroundColour(row, 6), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    }
    EXPECT_TRUE(grid.IsReadOnly(0, 6));
    EXPECT_TRUE(grid.IsReadOnly(3, 7));
    EXPECT_FALSE(grid.IsReadOnly(0, 4));
    // The fixture's stored widths give the row labels 30 pixels and column 0 65 pixels.
    EXPECT_EQ(grid.GetRowLabelSize(), 30);  // the stored width list applied
    EXPECT_EQ(grid.GetColSize(0), 65);
    EXPECT_EQ(grid.grain_choices.size(), 3u);
    EXPECT_EQ(grid.grain_choices[0], wxT(" "));
    EXPECT_EQ(grid.grain_choices[2], wxT("||"));
    EXPECT_EQ(grid.modified, 0);
    wxGridCellEditor* editor = grid.GetCellEditor(0, 3);
    EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
    // GetCellEditor hands back a referenced editor, so each one must be released with DecRef.
    editor->DecRef();
    editor = grid.GetCellEditor(0, 7);
    EXPECT_NE(dynamic_cast<wxGridCellBoolEditor*>(editor), nullptr);
    editor->DecRef();
}

TEST(PartsGrid, ValidateShowsTheMessageBoxAndSelectsOnlyTheBadCell)
{
    t_grid_frame grids;
    t_parts_grid& grid = *grids.parts;
    // Row 0 has a trailing space and no quantity, row 1 a quantity but no length, and row 3 a
    // fractional length and a quantity of 2.5.
    set_grid_row(grid, 0, "100 \t50\t\t=\tA\t\t\t1");
    set_grid_row(grid, 1, "\t5\t3\t\tlost\t\t\t1");
    set_grid_row(grid, 3, "2 1/3\t1\t2.5\t\tB\t\t\t1");
    // The selection spans all four rows, so the test can see validate replace it with the bad cell
    // alone.
    grid.SelectBlock(0, 0, 4, 4);
    bool valid = true;
    t_message_box_seen seen;
    // wxTEST_DIALOG answers the expected message box with OK and records its text, caption and
    // style.
    wxTEST_DIALOG(valid = grid.validate(), t_expect_message_box(seen, wxID_OK));
    EXPECT_FALSE(valid);
    EXPECT_EQ(seen.message, "Invalid number: PIECES| Quantity: 2.5");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_EQ(selected_cells(grid), (std::vector<std::string>{"3,2"}));
    // The rows before it are normalised, its own sizes too.
    EXPECT_EQ(grid_row_text(grid, 0), "100\t50\t1\t=\tA\t\t\t1");
    // Row 1 had no length, so its width, quantity and label are dropped and it is left as an empty
    // row.
    EXPECT_EQ(grid_row_text(grid, 1), "\t\t\t\t\t\t\t1");
    // The length 2 1/3 comes back as 2 3/8, while the bad quantity stays in place for the user to
    // fix.
    EXPECT_EQ(grid_row_text(grid, 3), "2 3/8\t1\t2.5\t\tB\t\t\t1");

    grid.SetCellValue(3, 2, wxT("2"));
    t_message_capture capture;
    // Once the quantity is whole, validate succeeds and the capture sees no message.
    EXPECT_TRUE(grid.validate());
    EXPECT_TRUE(capture.messages().empty());
}

TEST(PartsGrid, ListsGoInAndComeBack)
{
    t_grid_frame grids;
    t_parts_grid& grid = *grids.parts;
    t_parts_list seventy;
    for (int i = 0; i < 70; ++i)
        seventy.push_back(make_part(100 + i, 50, 1 + i % 3, i % 2 ? "Z" : "a"));
    seventy.items[3].use_it = 0;
    seventy.items[4].color = 0x3366cc;
    seventy.items[5].grain = -1;
    seventy.items[6].length = t_mixed_number(12, 3, 8);
    grid.clear_cells();
    // Seventy items grow the grid from 50 rows to 70.
    grid.list_to_grid(seventy);
    EXPECT_EQ(grid.GetNumberRows(), 70);
    // Row 3's use_it of 0 greys the row text and empties its Use it cell.
    EXPECT_EQ(grid.GetCellTextColour(3, 0), grey_text());
    EXPECT_EQ(grid.GetCellTextColour(2, 0), button_text());
    EXPECT_EQ(grid.GetCellValue(3, 7), wxT(""));
    // The colour 0x3366cc is shown as red 0xcc, green 0x66, blue 0x33, so the low byte is red.
    EXPECT_EQ(grid.GetCellBackgroundColour(4, 6), wxColour(0xcc, 0x66, 0x33));
    // Grain -1 shows as the first choice, a blank, and reads back as 0.
    EXPECT_EQ(grid.GetCellValue(5, 3), wxT(" "));
    EXPECT_EQ(grid.GetCellValue(6, 0), wxT("12 3/8"));

    t_parts_list back;
    grid.grid_to_list(back);
    ASSERT_EQ(back.count, 70);
    EXPECT_EQ(back.items[3].use_it, 0);
    EXPECT_EQ(back.items[4].color, 0x3366cc);
    EXPECT_EQ(back.items[5].grain, 0);
    EXPECT_TRUE(back.items[6].length == t_mixed_number(12, 3, 8));
    // index carries the row number, 69 for the last row.
    EXPECT_EQ(back.items[69].index, 69);

    t_parts_list ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(make_part(10, 5, 1, "t"));
    grid.clear_cells();
    grid.list_to_grid(ten);
    // A shorter list keeps the grid at 70 rows; clear_cells has emptied rows 10 to 69.
    EXPECT_EQ(grid.GetNumberRows(), 70);
    for (int row = 10; row < 70; ++row)
        EXPECT_EQ(grid_row_text(grid, row), "\t\t\t\t\t\t\t1");
    EXPECT_EQ(grid.GetCellTextColour(3, 0), button_text());  // clearing restores the colour
    EXPECT_EQ(grid.GetCellBackgroundColour(4, 6), wxColour(0xff, 0xff, 0xff));  // ten's colour
}

TEST(PartsGrid, SortMarksTheColumnAndUnplacedPartsTurnGrey)
{
    t_grid_frame grids;
    t_parts_grid& grid = *grids.parts;
    set_grid_row(grid, 0, "10\t5\t1\t\ta\t\t\t1");
    set_grid_row(grid, 3, "20\t5\t1\t\tZ\t\t\t1");
    // Sorting by Label puts "Z" before "a", upper case first, and packs the filled rows from rows
    // 0 and 3 into rows 0 and 1.
    grid.sort_by_column(4, -4);
    EXPECT_EQ(grid.GetCellValue(0, 4), wxT("Z"));
    EXPECT_EQ(grid.GetCellValue(1, 4), wxT("a"));
    EXPECT_TRUE(grid.IsSortingBy(4));
    EXPECT_TRUE(grid.IsSortOrderAscending());
    grid.sort_by_column(3, -5);  // grain: packed only, the mark stays
    EXPECT_TRUE(grid.IsSortingBy(4));

    // Row 3, empty after the sort, gets a new part with quantity 2.
    set_grid_row(grid, 3, "30\t5\t2\t\tq\t\t\t1");
    t_cutting_project project;
    t_cutting_project* previous = g_project;
    g_project = &project;
    // The layout places pieces from rows 0, 1 and 7; row 3 is not placed, and row 7 holds no part.
    t_sheet_result* layout = new t_sheet_result();
    layout->quantity = 1;
    layout->num_pieces = 3;
    layout->pieces = new t_placed_part[3];
    layout->pieces[0].row_index = 0;
    layout->pieces[1].row_index = 1;
    layout->pieces[2].row_index = 7;
    project.rectangular_results->push_back(layout);
    // Rows whose parts appear in no layout turn grey, so only row 3 changes.
    grid.mark_unplaced_parts();
    EXPECT_EQ(grid.GetCellTextColour(0, 0), button_text());
    EXPECT_EQ(grid.GetCellTextColour(1, 0), button_text());
    EXPECT_EQ(grid.GetCellTextColour(3, 0), grey_text());
    // update_row_colours repaints rows from the Use it flag, so row 3, which is ticked, goes back
    // to the normal colour.
    grid.update_row_colours();
    EXPECT_EQ(grid.GetCellTextColour(3, 0), button_text());
    // Restores the global project so later tests do not see this local one.
    g_project = previous;
}

TEST(PartsGrid, WidthsFromTheSettingsAreBoundedAndStored)
{
    t_grid_frame grids;
    t_parts_grid& grid = *grids.parts;
    int32_t* widths = grids.layout.PartsColsWidth.widths;
    // Slot 0 holds the row label width and slot k+1 holds column k; the values try a negative, a
    // tiny and a huge width.
    const int32_t stored[8] = {-5, 10, 2147483647, 90, 2147483647, 2147483647, 2147483647, 2147483647};
    std::copy(stored, stored + 8, widths);
    grid.apply_column_widths();
    // -5 becomes 0 for the row labels, 10 is raised to 30, and 2147483647 is cut to 2000.
    EXPECT_EQ(grid.GetRowLabelSize(), 0);
    EXPECT_EQ(grid.GetColSize(0), 30);  // the narrowest the grid allows
    EXPECT_EQ(grid.GetColSize(1), 2000);
    EXPECT_EQ(grid.GetColSize(2), 90);
    grid.SetColSize(2, 120);
    grid.SetRowLabelSize(40);
    // Writing back puts the row label width 40 in slot 0 and column 2's 120 in slot 3.
    grid.store_column_widths();
    EXPECT_EQ(widths[0], 40);
    EXPECT_EQ(widths[3], 120);
    EXPECT_EQ(grids.layout.PartsColsWidth.count, 8);
}

TEST(StockGrid, PricesRowsAndChecks)
{
    t_grid_frame grids;
    t_stock_grid& grid = *grids.stock;
    const char* labels[] = {"Length", "Width", "Quantity", "Texture", "Label", "Price", "Priority", "Use it"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid.GetColLabelValue(column).utf8_string(), labels[column]);
    t_stock_list list;
    for (int i = 0; i < 52; ++i) {
        t_stock_item item;
        item.length = 2800;
        item.width = 2070;
        item.quantity = 3;
        // Row 0 gets a price with seven whole digits and two decimals, which must survive display
        // and reading back.
        item.price = i == 0 ? 1234567.89 : 12.5;
        item.priority = i;
        list.push_back(item);
    }
    list.items[1].use_it = 0;
    grid.clear_cells();
    grid.list_to_grid(list);
    EXPECT_EQ(grid.GetNumberRows(), 52);
    EXPECT_EQ(grid.GetCellValue(0, 5), wxT("1234567.89"));
    EXPECT_EQ(grid.GetCellTextColour(1, 0), grey_text());
    t_stock_list back;
    grid.grid_to_list(back);
    ASSERT_EQ(back.count, 52);
    EXPECT_EQ(back.items[0].price, 1234567.89);
    EXPECT_EQ(back.items[1].use_it, 0);
    EXPECT_EQ(back.items[51].priority, 51);
    // The first 50 rows keep their height, appended ones may be resized.
    EXPECT_FALSE(grid.CanDragRowSize(0));
    EXPECT_FALSE(grid.CanDragRowSize(49));
    // Row 50, the first appended row, is the first whose height may be dragged.
    EXPECT_TRUE(grid.CanDragRowSize(50));

    set_grid_row(grid, 2, "10\t5\t1\t\t\t-3\t0\t1");
    // t_message_capture collects the message instead of showing a box.
    t_message_capture capture;
    EXPECT_FALSE(grid.validate());
    // A negative price is refused, and only the price cell is selected.
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"Invalid number: STOCK| Price: -3"}));
    EXPECT_EQ(selected_cells(grid), (std::vector<std::string>{"2,5"}));
    grid.SetCellValue(2, 5, wxT("nan"));
    // A price of "nan" is refused as well.
    EXPECT_FALSE(grid.validate());
    grid.SetCellValue(2, 5, wxT(""));
    EXPECT_TRUE(grid.validate());
    // An empty price passes and is written back as 0.
    EXPECT_EQ(grid.GetCellValue(2, 5), wxT("0"));

    grid.sort_by_column(5, -5);
    EXPECT_EQ(grid.GetCellValue(0, 5), wxT("1234567.89"));
    EXPECT_TRUE(grid.IsSortingBy(5));
    // Price sorts with the largest first, and the sort mark shows descending order.
    EXPECT_FALSE(grid.IsSortOrderAscending());
}

TEST(GridRowColour, ColoursEveryCellOfTheRow)
{
    t_grid_frame grids;
    set_grid_row_colour(grids.stock, 4, *wxRED);
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grids.stock->GetCellTextColour(4, column), *wxRED);
    // Other rows keep the default text colour.
    EXPECT_EQ(grids.stock->GetCellTextColour(5, 0), grids.stock->GetDefaultCellTextColour());
    // Row 50 is past the stock grid's last row and -1 is before its first; these rows and a null
    // grid must pass without effect.
    set_grid_row_colour(grids.stock, 50, *wxRED);  // outside: ignored
    set_grid_row_colour(grids.stock, -1, *wxRED);
    set_grid_row_colour(nullptr, 0, *wxRED);
}
