// The Project command: open a project, save one with a choice of sections or
// whole.

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/main_trvl_window.h"
#include "app/content_not_kept.h"
#include "app/file_messages.h"
#include "app/results_command_steps.h"
#include "app/trvl_app.h"
#include "data/interface_settings.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/save_load_options.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/parts_grid.h"
#include "gui/project_save_load_options_window.h"
#include "gui/project_selector_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

// Looks up the numbered interface text and converts its UTF-8 bytes into a wxString.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// Gives the null icon while no application icon is set, so the dialogs below can still be built.
const wxIcon& app_icon() { return g_app_icon != nullptr ? *g_app_icon : wxNullIcon; }

// Converts through UTF-8 into the project's own string type.
t_string to_own_text(const wxString& text) { return t_string(text.utf8_string().c_str()); }

// Counts a missing project as a running one, so every caller that returns on it also never reaches
// a null g_project.
bool run_active() { return g_project == nullptr || g_project->is_run_active(); }

// The section options dialog with the sections of `options`; false unless it
// ended with OK, else the ticks are in bytes 0 to 3.
bool ask_sections(wxWindow* parent, t_save_load_options& options)
{
    // Built on the first call and reused afterwards; later calls only refill it from the options.
    if (g_project_save_load_options_window == nullptr)
        g_project_save_load_options_window =
            new t_project_save_load_options_window(parent, wxT("Options"), wxDefaultPosition, wxDefaultSize, app_icon());
    // The options go in here and come back through get_options only after OK; on Cancel the
    // caller's options are left as they were passed in.
    g_project_save_load_options_window->set_options(options);
    g_project_save_load_options_window->Centre(wxBOTH);
    if (g_project_save_load_options_window->ShowModal() != wxID_OK)
        return false;
    g_project_save_load_options_window->get_options(options);
    return true;
}

// The project file to save to, asked under the default name; "" on Cancel.
wxString ask_project_path(t_main_trvl_window* window)
{
    // The proposed name is text 514, then "_TRVL_", then the current time stamp.
    window->save_project_dialog->SetFilename(text_of(514) + wxT("_TRVL_") + wxString::FromUTF8(time_stamp_string()));
    // Cancel and an empty path both give the empty string, which every caller takes as the end of
    // the command.
    if (window->save_project_dialog->ShowModal() != wxID_OK || window->save_project_dialog->GetPath().empty())
        return wxString();
    // The chosen path, put through path_with_extension with the xml extension.
    return path_with_extension(window->save_project_dialog->GetPath(), wxT("xml"));
}

// The project's parts and stock lists as the grids hold them.
void lists_from_grids(t_main_trvl_window* window)
{
    // Each list is emptied before the grid is read into it, so the list holds only the rows the
    // grid holds now.
    g_project->stock->clear();
    window->stock_grid->grid_to_list(*g_project->stock);
    g_project->parts->clear();
    window->parts_grid->grid_to_list(*g_project->parts);
}

// The file to save to and the project's lists from the grids; "" when the
// command ends there.
wxString prepare_save(t_main_trvl_window* window)
{
    // The run check follows the file dialog: the dialog runs events, so a run may have started
    // while it was open.
    const wxString path = ask_project_path(window);
    if (path.empty() || run_active())
        return wxString();
    // The lists are taken from the grids only once the save goes ahead, so the file gets the edits
    // not yet saved elsewhere.
    lists_from_grids(window);
    return path;
}

// The parts file and the program version, which both saves record.
void fill_common_info(t_project_info& info)
{
    info.demand_file_name = to_own_text(g_parts_file_path);
    info.version = g_interface_settings.version_text;
}

// Asks for the file, offers to save changed parts, learns from the file which sections it holds,
// lets the user pick sections, loads them and then brings the window in line with what was loaded.
void open_project(t_main_trvl_window* window)
{
    if (window->open_project_dialog->ShowModal() != wxID_OK || window->open_project_dialog->GetPath().empty())
        return;
    const wxString path = window->open_project_dialog->GetPath();
    // A value of 1 marks parts typed into the grid and not yet saved.
    if (window->parts_grid->modified == 1) {
        // Yes saves the parts first, No drops them and Cancel ends the command.
        const int answer = wxMessageBox(text_of(278), wxT("Confirmation"), wxYES_NO | wxCANCEL, window);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES) {
            wxCommandEvent save_event;
            window->save_parts(save_event);
            // A save that wrote nothing keeps the parts marked as changed:
            // they are not replaced then.
            if (window->parts_grid->modified == 1)
                return;
        }
    }
    // The worker may have started meanwhile (the question box runs events).
    if (run_active())
        return;

    // Kept as one std::string so the same c_str stays valid for both the probe and the load.
    const std::string file = path.utf8_string();
    t_save_load_options options;
    // flags points into options, so the probe writes its found bytes straight into what the
    // sections dialog is given.
    uint8_t* flags = options.flags;
    t_string comments;
    // The probe only reads which sections the file holds; the project is not touched until the
    // load below. The comments it returns are not used further here.
    if (!probe_project_file(file.c_str(), &flags[t_save_load_options::found_parts],
                            &flags[t_save_load_options::found_stock], &flags[t_save_load_options::found_parameters],
                            &flags[t_save_load_options::found_results], &flags[t_save_load_options::found_materials],
                            nullptr, &flags[t_save_load_options::found_edge_bands],
                            &flags[t_save_load_options::found_extra_components],
                            &flags[t_save_load_options::found_products], &comments)) {
        // Nothing is changed; the user is told which file was not read.
        report_not_read(window, path);
        return;
    }
    // Cancel here leaves the project exactly as it was, since nothing has been loaded yet.
    if (!ask_sections(window, options))
        return;

    bool loaded = false;
    {
        // The inner scope ends the busy cursor before any message box below.
        wxBusyCursor busy;
        // The results are cleared before loading, also when the load then fails, which is why the
        // failure path updates the result buttons.
        window->clear_results();
        // Each section is read only when its tick is set; unticked sections of the project keep
        // their current contents.
        loaded = load_project_file(file.c_str(), g_project->parts, flags[t_save_load_options::parts] != 0,
                                   g_project->stock, flags[t_save_load_options::stock] != 0,
                                   g_project->technical_parameters, flags[t_save_load_options::parameters] != 0,
                                   nullptr, false, g_project->rectangular_results,
                                   flags[t_save_load_options::results] != 0, nullptr, false, nullptr, false, nullptr,
                                   nullptr, nullptr);
    }
    if (!loaded) {
        window->update_result_buttons();
        report_not_read(window, path);
        return;
    }

    wxBusyCursor busy;
    // Results read from a file are flagged here, so a later regrouping leaves them with nothing to
    // accept.
    g_project->technical_parameters->rectangular.which_optimization_engine = 0;
    g_layout_view.results_from_file = 1;
    g_project->stopped = 1;
    // The parts label and tooltip are emptied, and further down g_parts_file_path too: the loaded
    // parts belong to no parts file.
    window->parts_title->SetToolTip(wxString());
    window->parts_file_text->SetLabel(wxString());
    g_layout_view.accept_state = 0;
    window->update_accept_button();
    t_interface_settings_data& settings = g_interface_settings.settings;
    // The fonts are checked before apply_view_settings below builds the grid font from font_grid.
    validate_font_info(settings.font);
    validate_font_info(settings.font_print);
    validate_font_info(settings.font_grid);

    // The stock grid is refilled from the loaded list and so starts unmodified.
    if (flags[t_save_load_options::stock] != 0) {
        window->stock_grid->clear_cells();
        window->stock_grid->list_to_grid(*g_project->stock);
        window->stock_grid->modified = 0;
    }
    if (flags[t_save_load_options::parts] != 0) {
        // Loaded parts count as unsaved, with Save enabled, since no parts file holds them.
        window->parts_grid->modified = 1;
        window->save_parts_button->Enable(true);
        g_parts_file_path = wxString();
        window->parts_grid->clear_cells();
        window->parts_grid->list_to_grid(*g_project->parts);
    }
    window->apply_view_settings(settings);
    // Only when results were loaded; refresh_results also sets the accept state back to 0.
    if (flags[t_save_load_options::results] != 0)
        window->refresh_results();
    window->update_result_buttons();

    // What of the chosen sections the window does not keep.
    t_content_not_kept content;
    // Only the sections that were actually loaded are checked, and everything found is reported to
    // the user in one go at the end.
    if (flags[t_save_load_options::parts] != 0)
        add_parts_not_kept(content, *g_project->parts);
    if (flags[t_save_load_options::stock] != 0)
        add_stock_not_kept(content, *g_project->stock);
    if (flags[t_save_load_options::results] != 0)
        add_results_not_kept(content, file.c_str());
    report_content_not_kept(window, path, content);
}

// Saves only the sections the user ticks in the options dialog.
void save_project_with_options(t_main_trvl_window* window)
{
    t_save_load_options options;
    uint8_t* flags = options.flags;
    flags[t_save_load_options::found_parts] = 1;
    flags[t_save_load_options::found_stock] = 1;
    flags[t_save_load_options::found_parameters] = 1;
    // Parts, stock and parameters are always offered; results are offered only when there is at
    // least one layout.
    flags[t_save_load_options::found_results] = g_project->rectangular_results->count() > 0 ? 1 : 0;
    // The sections are asked before the file, so a Cancel here never opens the file dialog.
    if (!ask_sections(window, options))
        return;
    const wxString path = prepare_save(window);
    if (path.empty())
        return;
    t_project_info info;
    fill_common_info(info);
    const std::string file = path.utf8_string();
    // Unticked sections are passed as null pointers.
    if (!save_project_file(file.c_str(), flags[t_save_load_options::parts] != 0 ? g_project->parts : nullptr,
                           flags[t_save_load_options::stock] != 0 ? g_project->stock : nullptr,
                           flags[t_save_load_options::parameters] != 0 ? g_project->technical_parameters : nullptr,
                           nullptr,
                           flags[t_save_load_options::results] != 0 ? g_project->rectangular_results : nullptr,
                           nullptr, &info, nullptr, nullptr, nullptr))
        report_not_written(window, path);
}

// Saves every section, adding the inventory file name, the settings folder and the interface
// settings to what the sectioned save records.
void save_whole_project(t_main_trvl_window* window)
{
    const wxString path = prepare_save(window);
    if (path.empty())
        return;
    t_project_info info;
    fill_common_info(info);
    info.inventory_file_name = to_own_text(g_app_paths.stock_file);
    info.settings_dir = to_own_text(g_app_paths.settings_folder);
    const std::string file = path.utf8_string();
    if (!save_project_file(file.c_str(), g_project->parts, g_project->stock, g_project->technical_parameters, nullptr,
                           g_project->rectangular_results, nullptr, &info, &g_interface_settings.settings, nullptr,
                           nullptr))
        report_not_written(window, path);
}

}  // namespace

void t_main_trvl_window::on_project_clicked(wxCommandEvent&)
{
    // Opening replaces what a run reads, and saving reads what it writes.
    if (run_active())
        return;
    // Built on first use and reused.
    if (g_project_selector_window == nullptr)
        g_project_selector_window =
            new t_project_selector_window(this, wxT("Project"), wxDefaultPosition, wxDefaultSize, app_icon());
    g_project_selector_window->Centre(wxBOTH);
    // The value ShowModal returns picks the action; any other value, such as closing the dialog,
    // does nothing.
    switch (g_project_selector_window->ShowModal()) {
    case project_selector_open:
        open_project(this);
        break;
    case project_selector_save:
        save_project_with_options(this);
        break;
    case project_selector_save_everything:
        save_whole_project(this);
        break;
    default:
        break;
    }
}
