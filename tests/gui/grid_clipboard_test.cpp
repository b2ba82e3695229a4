// Copy and paste through the real clipboard of the display (run one at a
// time: "Clipboard" in the suite name).

#include <gtest/gtest.h>

#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "grid_test_support.h"
#include "gui/grid_clipboard.h"

namespace {

std::string clipboard_text()
{
    std::string text = "(clipboard closed)";
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        text = wxTheClipboard->GetData(data) ? data.GetText().utf8_string() : "(no text)";
        wxTheClipboard->Close();
    }
    return text;
}

void set_clipboard_text(const std::string& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
    wxTheClipboard->Close();
}

}  // namespace

TEST(GridClipboard, CopyKeepsRowsApart)
{
    t_grid_frame grids;
    wxGrid& grid = *grids.parts;
    set_grid_row(grid, 1, "a\tb");
    set_grid_row(grid, 2, "c\td");
    grid.SelectBlock(1, 0, 1, 1);
    grid.SelectBlock(2, 0, 2, 0, true);
    copy_grid_cells(&grid);
    EXPECT_EQ(clipboard_text(), "a\tb\nc");

    // A column "", "x", "y": the empty first cell keeps its line.
    grid.SetCellValue(5, 4, wxT("x"));
    grid.SetCellValue(6, 4, wxT("y"));
    grid.SelectBlock(4, 4, 6, 4);
    copy_grid_cells(&grid);
    EXPECT_EQ(clipboard_text(), "\nx\ny");

    // Nothing selected, as after a click: the cursor cell.
    grid.ClearSelection();
    grid.SetGridCursor(2, 1);
    copy_grid_cells(&grid);
    EXPECT_EQ(clipboard_text(), "d");
    copy_grid_cells(nullptr);
}

TEST(GridClipboard, PasteFillsRowsGrowsAndDropsWhatFallsOutside)
{
    t_grid_frame grids;
    wxGrid& grid = *grids.parts;

    set_clipboard_text("5\t3\n\n7\t2");
    grid.SetGridCursor(4, 0);
    paste_grid_cells(&grid, true, 7);
    EXPECT_EQ(grid_row_text(grid, 4), "5\t3\t\t\t\t\t\t1");
    EXPECT_EQ(grid_row_text(grid, 5), "7\t2\t\t\t\t\t\t1");
    EXPECT_EQ(grid_row_text(grid, 6), "\t\t\t\t\t\t\t1");

    set_clipboard_text("a\nb\nc");
    grid.SetGridCursor(49, 0);
    paste_grid_cells(&grid, true, 7);
    EXPECT_EQ(grid.GetNumberRows(), 52);
    EXPECT_EQ(grid_row_text(grid, 50), "b\t\t\t\t\t\t\t1");
    EXPECT_EQ(grid_row_text(grid, 51), "c\t\t\t\t\t\t\t1");

    // Twelve values from column 3: what lies past the last column is
    // dropped before it reaches the grid (no bound assertion).
    set_clipboard_text("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
    grid.SetGridCursor(0, 3);
    paste_grid_cells(&grid, true, 7);
    EXPECT_EQ(grid_row_text(grid, 0), "\t\t\t1\t2\t3\t4\t5");

    // Without growing, the lines past the end are dropped too.
    set_clipboard_text("p\nq\nr");
    grid.SetGridCursor(51, 1);
    paste_grid_cells(&grid, false, 7);
    EXPECT_EQ(grid.GetNumberRows(), 52);
    EXPECT_EQ(grid.GetCellValue(51, 1), wxT("p"));
    paste_grid_cells(nullptr, true, 7);
}
