// The grids' events, their row and column menus and the Sort buttons. Every
// change of the parts or the stock goes through the change step, which
// discards the results that no longer match the grids; nothing changes while
// a run is active.

#include <string>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "app/main_trvl_window.h"
#include "app/main_window_drawing.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "data/interface_settings.h"
#include "drawing/layout_view.h"
#include "foundation/mixed_number.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_clipboard.h"
#include "gui/grid_model/grid_cell_checks.h"
#include "gui/grid_model/grid_rows.h"
#include "gui/insert_piece_window.h"
#include "gui/item_grid.h"
#include "gui/parts_grid.h"
#include "gui/sort_options_dialog.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

constexpr int shown_column_width = 65;
constexpr int invalid_number_entry = 144;

// The grid whose column label was right-clicked last: the column menu's
// commands toggle its columns.
wxGrid* g_column_menu_grid = nullptr;

double smallest_size()
{
    if (g_project != nullptr && g_project->technical_parameters != nullptr)
        return g_project->technical_parameters->rectangular.precision;
    return 0.0;
}

// The typed size in normal form, its fraction rounded down to the step of
// the technical parameters (1/2 to 1/32; another index counts as 1/16).
std::string size_rounded_down(const std::string& text)
{
    t_mixed_number number;
    if (!parse_mixed_number(number, text.c_str()))
        return text;
    int index = current_round_to_fractional_index();
    if (index < 0 || index > 4)
        index = 3;
    round_down_to_fraction(number, int64_t(1) << (index + 1));
    return std::string(mixed_number_to_new_text(number).c_str());
}

// The change step: the results no longer match the grids.
void grid_changed(t_main_trvl_window& window, bool parts)
{
    window.clear_results();
    if (parts) {
        window.parts_grid->modified = 1;
        window.save_parts_button->Enable(true);
    } else {
        window.stock_grid->modified = 1;
    }
    g_layout_view.accept_state = 0;
    window.update_accept_button();
    window.update_result_buttons();
}

// The cell-changing step of both grids; `parts` tells which.
void check_changing_cell(t_main_trvl_window& window, wxGridEvent& event, wxGrid& grid, bool parts)
{
    if (main_window_run_active()) {
        event.Veto();
        return;
    }
    const int row = event.GetRow();
    const int column = event.GetCol();
    const std::string text = without_trailing_space(event.GetString().utf8_string());
    const int accepted = parts ? validate_parts_cell(text.c_str(), column, g_interface_settings.parts_columns[0],
                                                     smallest_size())
                               : validate_stock_cell(text.c_str(), column, g_interface_settings.stock_columns[0],
                                                     smallest_size());
    if (accepted == 0) {
        event.Veto();
        wxMessageBox(wxString::FromUTF8(ui_text(invalid_number_entry)) + wxT(":") + wxString::FromUTF8(text.c_str()),
                     wxT("Message"), wxOK | wxCENTRE, &window);
        return;
    }
    const t_grid_columns columns = parts ? window.parts_grid->columns() : window.stock_grid->columns();
    if (!text.empty() && (column == columns.length || column == columns.width)) {
        // The grid stores the normal form in place of what was typed.
        event.Veto();
        grid.SetCellValue(row, column, wxString::FromUTF8(size_rounded_down(text).c_str()));
    }
    grid_changed(window, parts);
}

// A click on a use-it cell: "1" when it was empty or "0", else empty.
void toggle_use_it(t_main_trvl_window& window, wxGrid& grid, const t_grid_columns& columns, int row, bool parts)
{
    t_grid_cell_table table(grid);
    const std::string text = trimmed_cell(table, row, columns.use_it);
    table.begin_changes();
    set_use_it_cell(table, columns, row, text.empty() || text == "0");
    table.end_changes();
    grid_changed(window, parts);
}

// Ctrl+V and the Paste command: the clipboard from the cursor on, the grid
// checked, then the change step (the results would name other rows).
void paste_into_grid(t_main_trvl_window& window, wxGrid& grid, const t_grid_columns& columns, bool parts)
{
    if (main_window_run_active())
        return;
    paste_grid_cells(&grid, true, columns.use_it);
    if (parts)
        window.parts_grid->validate();
    else
        window.stock_grid->validate();
    grid_changed(window, parts);
}

// Down arrow in the last row appends one; Ctrl+V pastes, Ctrl+C copies.
void grid_key_down(t_main_trvl_window& window, wxKeyEvent& event, wxGrid& grid, const t_grid_columns& columns,
                   bool parts)
{
    const int code = event.GetKeyCode();
    if (code == WXK_DOWN && grid.GetGridCursorRow() == grid.GetNumberRows() - 1) {
        grid.AppendRows(1);
        const int row = grid.GetNumberRows() - 1;
        if (columns.use_it >= 0)
            grid.SetCellValue(row, columns.use_it, wxT("1"));
        if (parts && columns.color >= 0)
            grid.SetCellBackgroundColour(row, columns.color, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        grid.AutoSizeRows(false);
        event.Skip();
        return;
    }
    if (event.CmdDown() && code == 'V') {
        paste_into_grid(window, grid, columns, parts);
        return;
    }
    if (event.CmdDown() && code == 'C') {
        copy_grid_cells(&grid);
        return;
    }
    event.Skip();
}

// Delete row: only a row with both sizes.
void delete_popup_row(t_main_trvl_window& window, wxGrid& grid, const t_grid_columns& columns, bool parts)
{
    const int row = window.popup_row;
    if (main_window_run_active() || row < 0 || row >= grid.GetNumberRows())
        return;
    t_grid_cell_table table(grid);
    if (!is_item_row(table, columns, row))
        return;
    grid.DeleteRows(row, 1);
    grid_changed(window, parts);
}

void toggle_menu_column(wxCommandEvent& event)
{
    wxGrid* grid = g_column_menu_grid;
    const int column = event.GetId() - column_menu_first_command;
    if (grid == nullptr || column < 0 || column >= grid->GetNumberCols())
        return;
    grid->SetColSize(column, grid->GetColSize(column) == 0 ? shown_column_width : 0);
    grid->ForceRefresh();
}

// A new column menu for the grid: one check item per column, checked while
// the column is shown.
void show_column_menu(t_main_trvl_window& window, wxGrid& grid)
{
    delete window.column_menu;
    window.column_menu = new wxMenu();
    for (int column = 0; column < grid.GetNumberCols(); ++column) {
        wxMenuItem* item = window.column_menu->AppendCheckItem(column_menu_first_command + column,
                                                               grid.GetColLabelValue(column));
        item->Check(grid.GetColSize(column) != 0);
    }
    g_column_menu_grid = &grid;
    window.column_menu->Bind(wxEVT_MENU, toggle_menu_column, column_menu_first_command,
                             column_menu_first_command + grid.GetNumberCols() - 1);
    show_popup_menu(&grid, window.column_menu);
}

// The sort dialog's name of a column; 0 for a column that is not sorted.
int sort_column_entry(const t_grid_columns& columns, int column, bool parts)
{
    if (column < 0)
        return 0;
    if (column == columns.length)
        return 156;
    if (column == columns.width)
        return 396;
    if (column == columns.quantity)
        return 253;
    if (column == columns.label)
        return 149;
    if (column == columns.grain)
        return 124;
    if (parts && column == columns.customer)
        return 59;
    if (!parts && column == columns.price)
        return 233;
    if (!parts && column == columns.priority)
        return 245;
    return 0;
}

void sort_grid(t_main_trvl_window& window, wxGrid& grid, const t_grid_columns& columns, bool parts)
{
    if (main_window_run_active())
        return;
    const int column = grid.GetGridCursorCol();
    const int entry = sort_column_entry(columns, column, parts);
    if (entry == 0)
        return;
    if (g_sort_options_dialog == nullptr)
        g_sort_options_dialog = new t_sort_options_dialog(g_main_window, wxT("Sort"), wxDefaultPosition,
                                                          wxDefaultSize,
                                                          g_app_icon != nullptr ? *g_app_icon : wxIcon());
    g_sort_options_dialog->set_column_name(wxString::FromUTF8(ui_text(entry)));
    g_sort_options_dialog->Fit();
    g_sort_options_dialog->CentreOnParent();
    const int answer = g_sort_options_dialog->ShowModal();
    if (answer != t_sort_options_dialog::ascending_result && answer != t_sort_options_dialog::descending_result)
        return;
    // Grain is named but never sorted.
    if (column == columns.grain)
        return;
    if (parts)
        window.parts_grid->sort_by_column(column, answer);
    else
        window.stock_grid->sort_by_column(column, answer);
    grid_changed(window, parts);
}

// The chosen colour for the parts row: its pieces in every layout (a list
// position is the k-th filled grid row) and its part in the project.
void recolour_part(t_main_trvl_window& window, int row, const wxColour& colour)
{
    t_grid_cell_table table(*window.parts_grid);
    const std::vector<int> rows = item_rows(table, window.parts_grid->columns());
    int position = -1;
    for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k] == row)
            position = int(k);
    const int32_t value = colour_to_value(colour);
    if (position < 0 || g_project == nullptr)
        return;
    if (g_project->parts != nullptr && position < g_project->parts->count)
        g_project->parts->items[position].color = value;
    if (g_layout_view.current_layout == nullptr || g_project->rectangular_results == nullptr)
        return;
    t_sheet_result_list& layouts = *g_project->rectangular_results;
    for (int i = 0; i < layouts.count(); ++i) {
        t_sheet_result* layout = layouts.at(i);
        for (int32_t p = 0; p < layout->num_pieces; ++p)
            if (layout->pieces[p].row_index == position)
                layout->pieces[p].color = value;
    }
    rebuild_shown_layout(window);
}

}  // namespace

void t_main_trvl_window::on_sort_parts_clicked(wxCommandEvent&)
{
    sort_grid(*this, *parts_grid, parts_grid->columns(), true);
}

void t_main_trvl_window::on_sort_stock_clicked(wxCommandEvent&)
{
    sort_grid(*this, *stock_grid, stock_grid->columns(), false);
}

void t_main_trvl_window::on_parts_delete_row_clicked(wxCommandEvent&)
{
    delete_popup_row(*this, *parts_grid, parts_grid->columns(), true);
}

void t_main_trvl_window::on_stock_delete_row_clicked(wxCommandEvent&)
{
    delete_popup_row(*this, *stock_grid, stock_grid->columns(), false);
}

void t_main_trvl_window::on_parts_copy_clicked(wxCommandEvent&) { copy_grid_cells(parts_grid); }

void t_main_trvl_window::on_parts_paste_clicked(wxCommandEvent&)
{
    paste_into_grid(*this, *parts_grid, parts_grid->columns(), true);
}

void t_main_trvl_window::on_stock_copy_clicked(wxCommandEvent&) { copy_grid_cells(stock_grid); }

void t_main_trvl_window::on_stock_paste_clicked(wxCommandEvent&)
{
    paste_into_grid(*this, *stock_grid, stock_grid->columns(), false);
}

void t_main_trvl_window::on_parts_cell_left_click(wxGridEvent& event)
{
    const t_grid_columns columns = parts_grid->columns();
    const int row = event.GetRow();
    const int column = event.GetCol();
    if (column >= 0 && column == columns.color) {
        if (main_window_run_active())
            return;
        wxColour colour = parts_grid->GetCellBackgroundColour(row, column);
        // The chooser installed for the insert piece dialog serves here too.
        const t_piece_colour_chooser chooser = set_piece_colour_chooser(nullptr);
        set_piece_colour_chooser(chooser);
        if (!chooser(this, colour))
            return;
        parts_grid->SetCellBackgroundColour(row, column, colour);
        // The grid caches the cell's merged attribute: drop the old colour.
        parts_grid->RefreshAttr(row, column);
        parts_grid->RefreshBlock(row, column, row, column);
        recolour_part(*this, row, colour);
        parts_grid->modified = 1;
        save_parts_button->Enable(true);
        return;
    }
    if (column >= 0 && column == columns.use_it && !main_window_run_active())
        toggle_use_it(*this, *parts_grid, columns, row, true);
    event.Skip();
}

void t_main_trvl_window::on_parts_cell_right_click(wxGridEvent& event)
{
    popup_row = event.GetRow();
    show_popup_menu(parts_grid, parts_row_menu);
}

void t_main_trvl_window::on_parts_cell_changed(wxGridEvent& event) { event.Skip(); }

void t_main_trvl_window::on_parts_cell_changing(wxGridEvent& event)
{
    check_changing_cell(*this, event, *parts_grid, true);
}

void t_main_trvl_window::on_parts_key_down(wxKeyEvent& event)
{
    grid_key_down(*this, event, *parts_grid, parts_grid->columns(), true);
}

void t_main_trvl_window::on_parts_label_right_click(wxGridEvent& event)
{
    if (event.GetCol() < 0)
        return;
    show_column_menu(*this, *parts_grid);
}

void t_main_trvl_window::on_stock_cell_changed(wxGridEvent& event) { event.Skip(); }

void t_main_trvl_window::on_stock_cell_changing(wxGridEvent& event)
{
    check_changing_cell(*this, event, *stock_grid, false);
}

void t_main_trvl_window::on_stock_cell_right_click(wxGridEvent& event)
{
    popup_row = event.GetRow();
    show_popup_menu(stock_grid, stock_row_menu);
}

void t_main_trvl_window::on_stock_cell_left_click(wxGridEvent& event)
{
    const t_grid_columns columns = stock_grid->columns();
    if (event.GetCol() >= 0 && event.GetCol() == columns.use_it && !main_window_run_active())
        toggle_use_it(*this, *stock_grid, columns, event.GetRow(), false);
    event.Skip();
}

void t_main_trvl_window::on_stock_key_down(wxKeyEvent& event)
{
    grid_key_down(*this, event, *stock_grid, stock_grid->columns(), false);
}

void t_main_trvl_window::on_stock_label_right_click(wxGridEvent& event)
{
    if (event.GetCol() < 0)
        return;
    show_column_menu(*this, *stock_grid);
}
