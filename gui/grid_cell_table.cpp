/*
 * Adapts a wxGrid to the cell table interface used by the row models. Each method forwards to the
 * grid, converting texts between UTF-8 and wxString and colours between wxColour and the packed
 * value red + 256 green + 65536 blue. begin_changes and end_changes wrap the grid's batch counter,
 * and the grid is refreshed only when the outermost batch ends.
 */
#include "gui/grid_cell_table.h"

#include <wx/settings.h>

#include "gui/grid_clipboard.h"

wxColour row_text_wx_colour(t_row_text_colour colour)
{
    return wxSystemSettings::GetColour(colour == row_text_grey ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_BTNTEXT);
}

wxColour colour_from_value(int32_t value)
{
    // The top byte is ignored; for example, 0x00FF8000 gives red 0, green 128, blue 255.
    return wxColour((unsigned char)(value & 0xff), (unsigned char)((value >> 8) & 0xff),
                    (unsigned char)((value >> 16) & 0xff), wxALPHA_OPAQUE);
}

int32_t colour_to_value(const wxColour& colour)
{
    return (int32_t)colour.Red() + 256 * (int32_t)colour.Green() + 65536 * (int32_t)colour.Blue();
}

int t_grid_cell_table::row_count() const { return grid.GetNumberRows(); }

int t_grid_cell_table::column_count() const { return grid.GetNumberCols(); }

std::string t_grid_cell_table::cell_text(int row, int column) const
{
    return grid.GetCellValue(row, column).utf8_string();
}

void t_grid_cell_table::set_cell_text(int row, int column, const std::string& text)
{
    grid.SetCellValue(row, column, wxString::FromUTF8(text.c_str()));
}

void t_grid_cell_table::append_rows(int count)
{
    if (count > 0)
        grid.AppendRows(count);
}

void t_grid_cell_table::set_row_text_colour(int row, t_row_text_colour colour)
{
    set_grid_row_colour(&grid, row, row_text_wx_colour(colour));
}

int32_t t_grid_cell_table::cell_colour(int row, int column) const
{
    return colour_to_value(grid.GetCellBackgroundColour(row, column));
}

void t_grid_cell_table::set_cell_colour(int row, int column, int32_t colour)
{
    grid.SetCellBackgroundColour(row, column, colour_from_value(colour));
}

void t_grid_cell_table::reset_cell_colour(int row, int column)
{
    grid.SetCellBackgroundColour(row, column, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
}

void t_grid_cell_table::select_only(int row, int column)
{
    grid.ClearSelection();
    // The selection is cleared first and false is passed, so the block replaces any older
    // selection instead of adding to it.
    grid.SelectBlock(row, column, row, column, false);
    grid.MakeCellVisible(row, column);
}

void t_grid_cell_table::set_sorting_column(int column, bool ascending) { grid.SetSortingColumn(column, ascending); }

void t_grid_cell_table::begin_changes() { grid.BeginBatch(); }

void t_grid_cell_table::end_changes()
{
    grid.EndBatch();
    // Nested batches keep the count above zero, so only the last end_changes repaints.
    if (grid.GetBatchCount() == 0)
        grid.ForceRefresh();
}
