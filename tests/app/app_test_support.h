// Starting and ending the whole program inside a window test, and the
// recorders of the main window's popup menus, printing and threads.
#ifndef TREVALO_TESTS_APP_APP_TEST_SUPPORT_H
#define TREVALO_TESTS_APP_APP_TEST_SUPPORT_H

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/thread.h>

#include "app/ui_hooks.h"

// The program's static objects back to what they hold when a process starts
// (the interface settings, the drawing state, the paths).
void reset_program_state();

// reset_program_state, then start-up with these command-line arguments
// (without the program's name). Dialogs it shows must be scripted.
bool start_program(const std::vector<std::string>& arguments = {});

// Closes the main window with its close box, waits until it is gone, then
// runs the exit step. Nothing when the program is not running.
void end_program();

// An action for the first start's language chooser: picks `language` and
// answers OK.
int choose_language(wxDialog& dialog, const char* language);

class t_window_manager;

// The first start with English chosen in its language chooser and the main
// window maximised: by the window manager when one runs, else sized to the
// screen. The test checks g_main_window (null when start-up failed).
void start_first_maximised(const t_window_manager& manager);

// Start clicked with the progress dialog shown for real, then a moment for
// the window to paint.
void run_with_progress();

// While it lives, popup menus are recorded instead of shown.
class t_popup_recorder {
public:
    t_popup_recorder();
    ~t_popup_recorder();
    const std::vector<wxMenu*>& menus() const;

private:
    t_popup_menu_function previous;
};

// While it lives, printing answers `result` without a printer, and starting
// a thread answers `error` without starting it (wxTHREAD_NO_ERROR: started
// as usual).
class t_print_and_thread_stand_in {
public:
    explicit t_print_and_thread_stand_in(bool print_result, wxThreadError thread_error);
    ~t_print_and_thread_stand_in();
    int prints() const;

private:
    t_print_function previous_print;
    t_thread_starter previous_starter;
};

// Writes a project file with the first start's sample parts and stock
// (without their material, as the main window saves them) and the layouts
// of one run on them.
void write_project_with_results(const std::string& path);

#endif
