// The parts and stock file commands of the data page: Open, Save, Save as,
// Clear, Load and append, Clear stock, the two Print buttons, and the stock
// saved to "stock.xml" with its time-stamped copy.
//
// Every command that changes the project's lists or results is refused while
// a run is active (the run uses them without locks).

#include <ctime>
#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/content_not_kept.h"
#include "app/file_messages.h"
#include "app/main_trvl_window.h"
#include "app/stock_backup_name.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "data/parts_list.h"
#include "data/stock_list.h"
#include "drawing/drawing_wx/printout_grid.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

bool run_active() { return g_project == nullptr || g_project->is_run_active(); }

// "xml", "csv" or "" by the path's extension in lower case.
std::string file_kind(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("xml") || extension == wxT("csv"))
        return extension.utf8_string();
    return "";
}

// Shows the parts file dialog and reads the chosen file by its extension
// into `list` (read aside: a file that cannot be read, or whose extension
// names no parts form, changes nothing and is reported). False when nothing
// was read; `path` is the chosen file.
bool read_chosen_parts(t_main_trvl_window* window, t_parts_list& list, wxString& path)
{
    if (window->load_parts_dialog->ShowModal() != wxID_OK)
        return false;
    path = window->load_parts_dialog->GetPath();
    const std::string kind = file_kind(path);
    const std::string file = path.utf8_string();
    const bool read = kind == "xml"   ? load_parts_file(list, file.c_str())
                      : kind == "csv" ? read_parts_csv(list, file.c_str(), ';')
                                      : false;
    if (!read)
        report_not_read(window, path);
    return read;
}

// What the file just read holds that the grid does not keep, said once the
// grid shows the rest.
void tell_parts_not_kept(t_main_trvl_window* window, const wxString& path, const t_parts_list& list)
{
    t_content_not_kept content;
    add_parts_not_kept(content, list);
    report_content_not_kept(window, path, content);
}

// "Do you want to save the parts?" when the parts changed: false when the
// command must end (Cancel, or Yes and nothing was written).
bool parts_saved_or_dropped(t_main_trvl_window* window)
{
    if (window->parts_grid->modified != 1)
        return true;
    const int answer = wxMessageBox(wxString::FromUTF8(ui_text(85)), wxT("info"), wxYES_NO | wxCANCEL, window);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxYES)
        return window->save_parts_to_file();
    return true;
}

void results_discarded(t_main_trvl_window* window)
{
    window->clear_results();
    window->update_result_buttons();
    g_layout_view.accept_state = 0;
    window->update_accept_button();
}

void show_parts_file(t_main_trvl_window* window, const wxString& path)
{
    window->parts_title->SetToolTip(path);
    window->parts_file_text->SetLabel(path);
}

}  // namespace

bool t_main_trvl_window::write_parts_file()
{
    if (run_active())
        return false;
    const std::string kind = file_kind(g_parts_file_path);
    if (kind.empty()) {
        // No parts form has this extension: nothing is written, and the
        // user is told so.
        report_not_written(this, g_parts_file_path);
        return false;
    }
    parts_grid->grid_to_list(*g_project->parts);
    const std::string file = g_parts_file_path.utf8_string();
    const bool written = kind == "xml" ? save_parts_file(*g_project->parts, file.c_str())
                                       : write_parts_csv_plain(*g_project->parts, file.c_str(), ';');
    if (!written) {
        report_not_written(this, g_parts_file_path);
        return false;
    }
    parts_grid->modified = 0;
    save_parts_button->Enable(false);
    return true;
}

bool t_main_trvl_window::save_parts_to_file()
{
    // A current file whose extension names no parts form (kept from a Save
    // as) cannot be written: a name is asked for as by Save as.
    if (g_parts_file_path.empty() || file_kind(g_parts_file_path).empty())
        return save_parts_as_to_file();
    const bool written = write_parts_file();
    save_parts_button->Enable(parts_grid->modified == 1);
    return written;
}

bool t_main_trvl_window::save_parts_as_to_file()
{
    if (run_active())
        return false;
    save_parts_dialog->SetFilename(wxString::FromUTF8(ui_text(216)) + wxT("_") +
                                   wxString::FromUTF8(time_stamp_string()));
    if (save_parts_dialog->ShowModal() != wxID_OK)
        return false;
    wxFileName name(save_parts_dialog->GetPath());
    if (!name.HasExt())
        name.SetExt(wxT("xml"));
    g_parts_file_path = name.GetFullPath();
    const bool written = write_parts_file();
    save_parts_button->Enable(parts_grid->modified == 1);
    show_parts_file(this, g_parts_file_path);
    return written;
}

void t_main_trvl_window::save_parts(wxCommandEvent&)
{
    if (!run_active())
        save_parts_to_file();
}

void t_main_trvl_window::on_save_parts_as_clicked(wxCommandEvent&)
{
    if (!run_active())
        save_parts_as_to_file();
}

void t_main_trvl_window::on_load_parts_clicked(wxCommandEvent&)
{
    if (run_active() || !parts_saved_or_dropped(this))
        return;
    t_parts_list list;
    wxString path;
    if (!read_chosen_parts(this, list, path))
        return;
    g_parts_file_path = path;
    *g_project->parts = list;
    parts_grid->clear_cells();
    parts_grid->list_to_grid(*g_project->parts);
    show_parts_file(this, path);
    parts_grid->modified = 0;
    save_parts_button->Enable(false);
    results_discarded(this);
    tell_parts_not_kept(this, path, list);
}

void t_main_trvl_window::on_append_parts_clicked(wxCommandEvent&)
{
    if (run_active())
        return;
    t_parts_list list;
    wxString path;
    if (!read_chosen_parts(this, list, path))
        return;
    parts_grid->grid_to_list(*g_project->parts);
    g_project->parts->append(list);
    parts_grid->list_to_grid(*g_project->parts);
    parts_grid->modified = 1;
    save_parts_button->Enable(true);
    results_discarded(this);
    tell_parts_not_kept(this, path, list);
}

void t_main_trvl_window::on_new_parts_clicked(wxCommandEvent&)
{
    if (run_active() || !parts_saved_or_dropped(this))
        return;
    parts_grid->clear_cells();
    parts_grid->modified = 0;
    g_parts_file_path = wxEmptyString;
    clear_results();
    update_result_buttons();
    show_parts_file(this, wxEmptyString);
    g_layout_view.accept_state = 0;
    update_accept_button();
}

void t_main_trvl_window::save_stock()
{
    t_stock_list list;
    stock_grid->grid_to_list(list);
    const std::string stock_file = g_app_paths.stock_file.utf8_string();
    if (!save_stock_file(list, stock_file.c_str()))
        report_not_written(this, g_app_paths.stock_file);

    const std::time_t now = std::time(nullptr);
    std::tm local_time{};
    localtime_r(&now, &local_time);
    const wxString backup =
        wxFileName(g_app_paths.backup_folder, wxString::FromUTF8(stock_backup_name(local_time))).GetFullPath();
    const std::string backup_file = backup.utf8_string();
    if (!save_stock_file(list, backup_file.c_str()))
        report_not_written(this, backup);
}

void t_main_trvl_window::on_clear_stock_clicked(wxCommandEvent&)
{
    if (run_active())
        return;
    if (wxMessageBox(wxString::FromUTF8(ui_text(83)), wxT("Info"), wxYES_NO, this) != wxYES)
        return;
    stock_grid->clear_cells();
    results_discarded(this);
}

void t_main_trvl_window::on_print_parts(wxCommandEvent&)
{
    t_printout_grid printout(parts_grid, wxString::FromUTF8(ui_text(216)));
    print_printout(this, &printout);
}

void t_main_trvl_window::on_print_stock(wxCommandEvent&)
{
    t_printout_grid printout(stock_grid, wxString::FromUTF8(ui_text(148)));
    print_printout(this, &printout);
}
