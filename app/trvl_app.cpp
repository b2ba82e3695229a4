/*
 * Starts and ends the application. start_application fixes the numeric locale, creates the project
 * and editor, and makes the folders under the documents folder. It then reads the settings,
 * creates the main window, applies the language, and loads the stock list and any file named on
 * the command line. exit_application saves the interface and technical settings and frees what
 * start made. The paths found are kept in g_app_paths for the rest of the program, and OnInit and
 * OnExit are the toolkit's entry points into the two functions.
 */
#include "app/trvl_app.h"

#include <clocale>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include "app/content_not_kept.h"
#include "app/file_messages.h"
#include "app/main_trvl_window.h"
#include "data/file_helpers.h"
#include "data/interface_defaults.h"
#include "data/interface_settings.h"
#include "data/maker_addresses.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "editing/layout_editor_engine.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/about_window_trvl.h"
#include "gui/app_icon_picture.h"
#include "gui/choose_lang_window.h"
#include "gui/insert_piece_window.h"
#include "gui/interface_settings_window.h"
#include "gui/project_save_load_options_window.h"
#include "gui/project_selector_window.h"
#include "gui/sort_options_dialog.h"
#include "gui/technical_settings_window.h"
#include "gui/updates_window.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

t_app_paths g_app_paths;
// A reference into g_app_paths, so writing either name changes the same string.
wxString& g_parts_file_path = g_app_paths.parts_file;
wxIcon* g_app_icon = nullptr;
// These dialog pointers start null. Each dialog is made on its first use, and
// forget_main_window_dialogs resets the pointers.
t_about_window_trvl* g_about_window = nullptr;
t_updates_window* g_updates_window = nullptr;

namespace {

std::string utf8_of(const wxString& text) { return text.utf8_string(); }

// Converts to UTF-8 because the path helpers take char strings.
bool entry_exists(const wxString& path) { return path_exists(utf8_of(path).c_str()); }

// Makes the folder when it is missing; a folder that cannot be made is not
// reported (the files in it are then simply not found or not written).
void make_folder(const wxString& path)
{
    const std::string folder = utf8_of(path);
    if (!is_directory(folder.c_str()))
        make_directory(folder.c_str());
}

wxString joined(const wxString& folder, const wxString& name)
{
    // An empty folder yields the bare name, which is then a path relative to the working folder.
    if (folder.empty())
        return name;
    return folder + wxFileName::GetPathSeparator() + name;
}

void show_error(const wxString& text)
{
    wxMessageBox(text, wxT("Error"), wxOK | wxCENTRE);
}

wxString contact_text(const char* first_words)
{
    return wxString::FromUTF8(first_words) + wxString::FromUTF8(maker_contact_email);
}

void read_settings_files(const wxString& settings_folder)
{
    // The separate files take precedence over the combined trvl.xml. trvl.xml is read for either
    // half only when that half's own file is absent.
    const wxString old_file = joined(settings_folder, wxT("trvl.xml"));
    g_app_paths.technical_file = joined(settings_folder, wxT("technical.xml"));
    g_app_paths.interface_file = joined(settings_folder, wxT("interface.xml"));

    // Emptied before loading, so a file that names no font leaves the name empty rather than
    // holding an earlier value.
    g_interface_settings.settings.font.set_name("");
    g_interface_settings.settings.font_print.set_name("");
    g_interface_settings.settings.font_grid.set_name("");

    if (entry_exists(g_app_paths.interface_file))
        load_interface_settings_file(g_interface_settings, utf8_of(g_app_paths.interface_file).c_str());
    else if (entry_exists(old_file))
        load_interface_settings_file(g_interface_settings, utf8_of(old_file).c_str());

    t_technical_parameters& parameters = *g_project->technical_parameters;
    if (entry_exists(g_app_paths.technical_file)) {
        load_technical_parameters_file(parameters, utf8_of(g_app_paths.technical_file).c_str());
        // Only after the technical file, not after the combined one, is the engine choice reset to
        // 0.
        parameters.rectangular.which_optimization_engine = 0;
    } else if (entry_exists(old_file)) {
        load_technical_parameters_file(parameters, utf8_of(old_file).c_str());
    }

    validate_font_info(g_interface_settings.settings.font);
    validate_font_info(g_interface_settings.settings.font_print);
    validate_font_info(g_interface_settings.settings.font_grid);
}

void choose_first_language()
{
    // Runs only on a first start. The chosen language becomes the interface language, first_start
    // is cleared so that later starts skip this step, and the project gets sample data.
    g_choose_lang_window = new t_choose_lang_window(g_main_window, wxT("Language"), wxDefaultPosition, wxDefaultSize,
                                                    make_app_icon());
    g_choose_lang_window->CentreOnScreen(wxBOTH);
    g_choose_lang_window->ShowModal();
    g_interface_settings.settings.language = utf8_of(g_choose_lang_window->language_box->GetStringSelection()).c_str();
    g_interface_settings.first_start = 0;
    g_project->make_sample_data();
}

// The file named on the command line, by its extension in any letter case.
// A file that cannot be read changes nothing and is named in an error box;
// one that holds what the window does not keep is named in an "Info" box.
void open_command_line_file(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    const std::string file = utf8_of(path);
    t_content_not_kept content;
    if (extension == wxT("csv")) {
        // Only a file that was read becomes the parts file: a Save must never
        // overwrite a file the program could not read.
        if (read_parts_csv(*g_project->parts, file.c_str(), ';')) {
            g_parts_file_path = path;
            add_parts_not_kept(content, *g_project->parts);
        } else {
            g_parts_file_path.clear();
            report_not_read(nullptr, path);
        }
    } else if (extension == wxT("xml")) {
        if (load_project_file(file.c_str(), g_project->parts, true, g_project->stock, true,
                              g_project->technical_parameters, true, nullptr, false, g_project->rectangular_results,
                              true, nullptr, false, nullptr, false, nullptr, nullptr, nullptr)) {
            // Results from a file are marked with results_from_file = 1; start() sets the mark
            // back to 0 for a new run.
            g_layout_view.results_from_file = 1;
            add_parts_not_kept(content, *g_project->parts);
            add_stock_not_kept(content, *g_project->stock);
            add_results_not_kept(content, file.c_str());
        } else {
            report_not_read(nullptr, path);
        }
    } else {
        // Any other extension loads nothing and only forgets the parts file path.
        g_parts_file_path.clear();
    }
    // Called after every branch, including the failed and unknown ones, with whatever the branch
    // collected.
    report_content_not_kept(nullptr, path, content);
}

}  // namespace

// Only forgets the pointers and deletes nothing. Every command that tests its pointer for null
// will then make a new dialog.
void forget_main_window_dialogs()
{
    g_choose_lang_window = nullptr;
    g_technical_settings_window = nullptr;
    g_interface_settings_window = nullptr;
    g_about_window = nullptr;
    g_updates_window = nullptr;
    g_project_selector_window = nullptr;
    g_project_save_load_options_window = nullptr;
    g_sort_options_dialog = nullptr;
    g_insert_piece_window = nullptr;
}

bool start_application(const wxArrayString& arguments)
{
    // The toolkit set the user's locale; numbers in files and texts are
    // written and read with the "C" conventions.
    std::setlocale(LC_NUMERIC, "C");
    if (g_app_icon == nullptr)
        g_app_icon = new wxIcon(make_app_icon());

    // The project must exist before read_settings_files, which loads into its technical
    // parameters.
    g_project = new t_cutting_project();
    g_layout_editor = new t_layout_editor_engine();
    g_interface_settings.layout = new t_interface_layout();
    init_interface_layout_defaults();
    init_column_indices();

    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    // An empty documents path is reported, but start-up goes on with the folder names relative to
    // the working folder.
    if (documents.empty())
        show_error(contact_text("Documents path does not exist. Please contact us at "));
    const wxString maker_folder = joined(documents, wxT("brenlow"));
    // Each level of the folder tree is made in turn, parent before child.
    make_folder(maker_folder);
    const wxString product_folder = joined(maker_folder, wxT("trevalo"));
    make_folder(product_folder);
    g_app_paths.settings_folder = joined(product_folder, wxT("settings"));
    make_folder(g_app_paths.settings_folder);
    const wxString backup_folder = joined(product_folder, wxT("backup"));
    make_folder(backup_folder);
    g_app_paths.backup_folder = backup_folder;

    read_settings_files(g_app_paths.settings_folder);

    g_main_window = new t_main_trvl_window(wxT("Trevalo"), wxDefaultPosition, wxDefaultSize);
    // English first, so that entries missing from the chosen language keep their English text. On
    // a first start the user's choice is made before the saved language is applied.
    apply_language("English");
    if (g_interface_settings.first_start == 1)
        choose_first_language();
    apply_language(g_interface_settings.settings.language.data);

    // The stock list sits in the product folder itself, not in the settings folder.
    g_app_paths.stock_file = joined(product_folder, wxT("stock.xml"));
    if (entry_exists(g_app_paths.stock_file))
        load_stock_file(*g_project->stock, utf8_of(g_app_paths.stock_file).c_str());

    // Only the first command-line argument is opened; any others are ignored.
    if (!arguments.empty())
        open_command_line_file(arguments[0]);

    // Set after the settings were read, so whatever they held is replaced by program_version_text.
    g_interface_settings.version_text = program_version_text;

    wxTheApp->SetTopWindow(g_main_window);
    g_main_window->Show(true);
    g_main_window->Maximize(true);
    return true;
}

void exit_application()
{
    const std::string interface_file = utf8_of(g_app_paths.interface_file);
    // A failed save is reported but does not stop the rest of the clean-up.
    if (!save_interface_settings_file(g_interface_settings, interface_file.c_str(), false, true, false))
        show_error(contact_text("Cannot save interface settings! Please contact us at "));
    // The technical parameters belong to the project, so they are saved only while one exists.
    if (g_project != nullptr) {
        const std::string technical_file = utf8_of(g_app_paths.technical_file);
        if (!save_technical_parameters_file(*g_project->technical_parameters, technical_file.c_str(), false, true,
                                            false))
            show_error(contact_text("Cannot save technical settings! Please contact us at "));
    }

    delete g_interface_settings.layout;
    g_interface_settings.layout = nullptr;
    delete g_project;  // its destructor forgets g_project
    g_project = nullptr;
    delete g_layout_editor;
    g_layout_editor = nullptr;
    // The view is put back in the empty state that clear_results also sets, since the project
    // holding the results is gone.
    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
}

bool t_TRVL_app::OnInit()
{
    wxArrayString arguments;
    // argv[0] is the program itself, so the arguments start at index 1.
    for (int i = 1; i < argc; ++i)
        arguments.Add(argv[i]);
    return start_application(arguments);
}

int t_TRVL_app::OnExit()
{
    // Saves the settings and frees the objects made at start-up before the toolkit ends the
    // application.
    exit_application();
    return 1;
}
