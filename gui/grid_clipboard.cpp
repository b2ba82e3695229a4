/*
 * Bridges the grid and the system clipboard. Copying builds the text with grid_copy_text through a
 * cell table view of the grid. Pasting reads the clipboard's text and carries out the plan from
 * plan_grid_paste. The clipboard is opened, used and closed within each call.
 */
#include "gui/grid_clipboard.h"

#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "gui/grid_cell_table.h"
#include "gui/grid_model/grid_clipboard_text.h"

void copy_grid_cells(wxGrid* grid)
{
    if (grid == nullptr)
        return;
    t_grid_cell_table table(*grid);
    std::string text;
    if (grid->IsSelection()) {
        // Every cell in the selection is tested on its own, so a selection of separate blocks
        // still copies row by row.
        text = grid_copy_text(table, [grid](int row, int column) { return grid->IsInSelection(row, column); });
    } else {
        // A click moves the cursor without selecting: copy the cursor cell.
        const int cursor_row = grid->GetGridCursorRow();
        const int cursor_column = grid->GetGridCursorCol();
        if (cursor_row < 0 || cursor_column < 0)
            return;
        text = grid_copy_text(table, [=](int row, int column) { return row == cursor_row && column == cursor_column; });
    }
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
    wxTheClipboard->Close();
}

void paste_grid_cells(wxGrid* grid, bool grow, int use_it_column)
{
    if (grid == nullptr)
        return;
    if (!wxTheClipboard->Open())
        return;
    wxTextDataObject data;
    // A clipboard without text leaves `data` empty; the resulting empty plan ends the paste below.
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))
        wxTheClipboard->GetData(data);
    wxTheClipboard->Close();

    t_paste_plan plan = plan_grid_paste(data.GetText().utf8_string(), grid->GetGridCursorRow(),
                                        grid->GetGridCursorCol(), grid->GetNumberRows(), grid->GetNumberCols(),
                                        grow, use_it_column);
    if (plan.writes.empty() && plan.rows_to_append == 0)
        return;
    t_grid_cell_table table(*grid);
    // The appended rows and all the writes happen inside one batch, so the grid repaints once.
    t_cell_table_changes changes(table);
    table.append_rows(plan.rows_to_append);
    for (const t_cell_write& write : plan.writes)
        table.set_cell_text(write.row, write.column, write.text);
}

void set_grid_row_colour(wxGrid* grid, int row, const wxColour& colour)
{
    // Rows outside the grid are ignored and never passed to the toolkit.
    if (grid == nullptr || row < 0 || row >= grid->GetNumberRows())
        return;
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        grid->SetCellTextColour(row, column, colour);
}
