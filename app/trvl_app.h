#pragma once

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/icon.h>
#include <wx/string.h>

class t_about_window_trvl;
class t_updates_window;

// The program's folders and files, filled by start-up.
struct t_app_paths {
    wxString parts_file;      // current parts file; empty when the parts have none
    wxString stock_file;      // "stock.xml" in the product folder
    wxString unused_2;
    wxString technical_file;  // "technical.xml" in the settings folder
    wxString interface_file;  // "interface.xml" in the settings folder
    wxString unused_5;
    wxString unused_6;
    wxString settings_folder;
    wxString backup_folder;
};

extern t_app_paths g_app_paths;
// The current parts file (g_app_paths.parts_file).
extern wxString& g_parts_file_path;

// The program's icon; made when the toolkit starts, null before.
extern wxIcon* g_app_icon;

// The dialogs of the top bar, made on first use.
extern t_about_window_trvl* g_about_window;
extern t_updates_window* g_updates_window;

// The program's version text.
constexpr const char* program_version_text = "2021.09.27.0";

// Start-up: the project, the layout editor, the settings folders and files,
// the main window in the stored language, the language chooser and the
// sample data on the first start, the file named by the first of
// `arguments` (the program's name not included), then the window shown and
// maximised. Answers true.
bool start_application(const wxArrayString& arguments);

// Exit, after the main window was destroyed: writes "interface.xml" and
// "technical.xml" and deletes what start-up made.
void exit_application();

// The dialogs kept in globals are children of the main window and go with
// it: their globals become null.
void forget_main_window_dialogs();

// The application object: start-up and exit.
class t_TRVL_app : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};
