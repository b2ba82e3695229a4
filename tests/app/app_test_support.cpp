/*
 * Brings the whole program up and down inside a window test, and swaps the program's UI hooks for
 * recorders. start_program resets the static objects and then calls start_application. end_program
 * closes the main window through its close box, waits for it to go, then calls exit_application.
 * start_first_maximised and run_with_progress build on these with scripted dialogs. The two
 * recorder classes install their functions through the set_* hooks when built and put the previous
 * ones back when destroyed; the results live in file-scope globals, which each new recorder
 * clears. write_project_with_results writes a project file without any window.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <new>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/radiobox.h>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "data/interface_settings.h"
#include "data/project_file.h"
#include "drawing/layout_view.h"
#include "gui/choose_lang_window.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"

void reset_program_state()
{
    // Each of the two globals is destroyed and then constructed again in its own storage, which
    // leaves it as freshly constructed. The paths are simply assigned a default value.
    g_interface_settings.~t_interface_settings();
    new (&g_interface_settings) t_interface_settings();
    g_layout_view.~t_layout_view();
    new (&g_layout_view) t_layout_view();
    g_app_paths = t_app_paths();
}

bool start_program(const std::vector<std::string>& arguments)
{
    reset_program_state();
    wxArrayString list;
    for (const std::string& argument : arguments)
        list.Add(wxString::FromUTF8(argument));
    return start_application(list);
}

void end_program()
{
    if (g_main_window != nullptr) {
        // A test's parts are not kept: the close asks nothing.
        g_main_window->parts_grid->modified = 0;
        click_close_box(g_main_window);
        // Each round runs idle processing, in which wxWidgets carries out pending window
        // deletions, until the main window pointer is cleared.
        const bool gone = run_events_until([] {
            wxTheApp->ProcessIdle();
            return g_main_window == nullptr;
        });
        EXPECT_TRUE(gone) << "the main window did not close";
    }
    // Runs the exit step whenever a project is still set, including when there was no main window.
    if (g_project != nullptr)
        exit_application();
}

void start_first_maximised(const t_window_manager& manager)
{
    {
        // The script ends before the window is checked, so a language chooser that was never shown
        // fails the test.
        t_dialog_script script;
        script.expect_action<t_choose_lang_window>([](wxDialog& dialog) { return choose_language(dialog, "English"); });
        ASSERT_TRUE(start_program());
    }
    t_main_trvl_window* window = g_main_window;
    ASSERT_NE(window, nullptr);
    window->Maximize(true);
    // Sized to the display's client area when no window manager runs, or when the maximise is not
    // seen within 5000.
    if (!manager.running() || !run_events_until([&] { return window->IsMaximized(); }, 5000))
        window->SetSize(wxDisplay().GetClientArea());
    process_events(500);
}

void run_with_progress()
{
    {
        t_dialog_script script;
        // The progress dialog runs unscripted while Start is clicked, and the script covers any
        // other dialog.
        script.run_for_real<t_progress_dialog_window>();
        click_button(g_main_window->start_button);
    }
    process_events(500);
}

int choose_language(wxDialog& dialog, const char* language)
{
    t_choose_lang_window* chooser = dynamic_cast<t_choose_lang_window*>(&dialog);
    // Any other dialog is a failure and is answered with Cancel so that it closes.
    if (chooser == nullptr) {
        ADD_FAILURE() << "not the language chooser";
        return wxID_CANCEL;
    }
    EXPECT_EQ(chooser->GetTitle(), wxT("Language"));
    EXPECT_EQ(chooser->GetParent(), g_main_window);
    // When the language is not among the choices, the failure message names it.
    EXPECT_TRUE(chooser->language_box->SetStringSelection(wxString::FromUTF8(language))) << language;
    return wxID_OK;
}

namespace {

// State shared between the hook functions below and the recorder classes that read and reset it.
std::vector<wxMenu*> g_recorded_menus;
int g_prints = 0;
bool g_print_result = false;
wxThreadError g_thread_error = wxTHREAD_NO_ERROR;

void record_menu(wxWindow*, wxMenu* menu) { g_recorded_menus.push_back(menu); }

bool stand_in_print(wxWindow*, wxPrintout*)
{
    ++g_prints;
    return g_print_result;
}

wxThreadError stand_in_start(wxThread* thread)
{
    // wxTHREAD_NO_ERROR means the thread is started as usual; any other value is returned without
    // starting it.
    if (g_thread_error == wxTHREAD_NO_ERROR)
        return thread->Run();
    return g_thread_error;
}

}  // namespace

// The previous hook is saved in the initializer and restored by the destructor.
t_popup_recorder::t_popup_recorder() : previous(set_popup_menu_function(record_menu)) { g_recorded_menus.clear(); }

t_popup_recorder::~t_popup_recorder() { set_popup_menu_function(previous); }

const std::vector<wxMenu*>& t_popup_recorder::menus() const { return g_recorded_menus; }

t_print_and_thread_stand_in::t_print_and_thread_stand_in(bool print_result, wxThreadError thread_error)
    : previous_print(set_print_function(stand_in_print)), previous_starter(set_thread_starter(stand_in_start))
{
    g_prints = 0;
    g_print_result = print_result;
    g_thread_error = thread_error;
}

t_print_and_thread_stand_in::~t_print_and_thread_stand_in()
{
    set_print_function(previous_print);
    set_thread_starter(previous_starter);
}

int t_print_and_thread_stand_in::prints() const { return g_prints; }

void write_project_with_results(const std::string& path)
{
    t_cutting_project maker;
    maker.make_sample_data();
    // As the window saves them: its tables keep no material.
    for (int32_t i = 0; i < maker.parts->count; ++i)
        maker.parts->items[i].material = "";
    for (int32_t i = 0; i < maker.stock->count; ++i)
        maker.stock->items[i].material = "";
    // The run must succeed with status 0 and leave at least one layout before the file is written.
    ASSERT_EQ(maker.run_all_optimizations(nullptr).status, 0);
    ASSERT_GT(maker.rectangular_results->count(), 0);
    ASSERT_TRUE(save_project_file(path.c_str(), maker.parts, maker.stock, maker.technical_parameters, nullptr,
                                  maker.rectangular_results, nullptr, nullptr, nullptr, nullptr, nullptr));
}
