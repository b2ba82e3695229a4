// The window-test harness of the whole program: scripted dialogs, captured
// logs and the stand-ins of popup menus, printing and threads.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/ui_hooks.h"
#include "app_test_support.h"
#include "support_wx/wx_app_harness.h"
#include "test_files.h"

namespace {

// Holds the dialog's answer outside the failure-checking block, because the statement given to
// EXPECT_NONFATAL_FAILURE cannot use the test's local non-static variables.
int g_answer = 0;

// An unscripted modal dialog fails the test and is answered with wxID_CANCEL. A scripted answer
// that is never used fails when its script is destroyed at the end of the block.
TEST(AppHarness, UnexpectedDialogFailsTheTestAndIsCancelled)
{
    EXPECT_NONFATAL_FAILURE(
        {
            t_dialog_script script;
            wxMessageDialog box(nullptr, wxT("Surprise"), wxT("Info"));
            g_answer = box.ShowModal();
        },
        "unexpected modal dialog");
    // Checked outside the block, after the script has gone, through the global that kept the
    // answer.
    EXPECT_EQ(g_answer, wxID_CANCEL);
    EXPECT_NONFATAL_FAILURE(
        {
            t_dialog_script script;
            script.expect_message_box(wxID_OK);
        },
        "was not shown");
}

TEST(AppHarness, DialogsAreAnsweredInOrderAndMessageBoxesRecorded)
{
    t_dialog_script script;
    // An open dialog takes only a file that exists.
    const std::string path = temp_path("some file.xml");
    write_file(path, "<data/>");
    // Expectations are chained and used in the order the dialogs appear. The first message box
    // gets wxID_NO, which wxMessageBox turns into wxNO.
    script.expect_message_box(wxID_NO).expect_file_path(path).expect_message_box(wxID_OK);
    EXPECT_EQ(wxMessageBox(wxT("Save the parts?"), wxT("info"), wxYES_NO | wxCANCEL), wxNO);
    wxFileDialog open(nullptr, wxT("Open files"), wxEmptyString, wxEmptyString, wxT("XML files (.xml)|*.xml"),
                      wxFD_OPEN);
    EXPECT_EQ(open.ShowModal(), wxID_OK);
    EXPECT_EQ(open.GetPath().utf8_string(), path);
    // The file has to exist only while the open dialog takes it, so it is removed once the dialog
    // has answered.
    std::remove(path.c_str());
    EXPECT_EQ(wxMessageBox(wxT("Done"), wxT("Message"), wxOK), wxOK);
    // A save dialog takes a new name in a folder that exists.
    const std::string new_path = temp_path("new project.xml");
    // Removed first so the path is a new name, even when an earlier run of the test left the file
    // behind.
    std::remove(new_path.c_str());
    script.expect_file_path(new_path);
    wxFileDialog save(nullptr, wxT("Save files"), wxEmptyString, wxEmptyString, wxT("XML files (.xml)|*.xml"),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(save.ShowModal(), wxID_OK);
    EXPECT_EQ(save.GetPath().utf8_string(), new_path);
    // Only the two message boxes are recorded; file dialogs do not appear in message_boxes.
    ASSERT_EQ(script.message_boxes().size(), 2u);
    EXPECT_EQ(script.message_boxes()[0].message, "Save the parts?");
    EXPECT_EQ(script.message_boxes()[0].caption, "info");
    EXPECT_EQ(script.message_boxes()[0].buttons, wxYES_NO | wxCANCEL);
    EXPECT_EQ(script.message_boxes()[1].buttons, wxOK);
    // Zero pending means every scripted answer was used.
    EXPECT_EQ(script.pending(), 0u);
}

// Joinable, so the test can Wait on it while it stays on the stack; Entry returns at once.
class t_idle_thread : public wxThread {
public:
    t_idle_thread() : wxThread(wxTHREAD_JOINABLE) {}
    ExitCode Entry() override { return nullptr; }
};

TEST(AppHarness, LogsPopupMenusPrintsAndThreadsAreCaught)
{
    {
        t_log_capture logs;
        wxLogError(wxT("Can't create the analyzer!"));
        wxLogMessage(wxT("just information"));
        ASSERT_EQ(logs.errors().size(), 1u);
        EXPECT_EQ(logs.errors()[0], "Can't create the analyzer!");
    }
    {
        t_popup_recorder popups;
        wxMenu menu;
        show_popup_menu(nullptr, &menu);
        ASSERT_EQ(popups.menus().size(), 1u);
        EXPECT_EQ(popups.menus()[0], &menu);
    }
    {
        // With false and wxTHREAD_NO_RESOURCE, printing fails without a printer but is still
        // counted. Starting a thread returns the error without running the thread.
        t_print_and_thread_stand_in stand_in(false, wxTHREAD_NO_RESOURCE);
        EXPECT_FALSE(print_printout(nullptr, nullptr));
        EXPECT_EQ(stand_in.prints(), 1);
        t_idle_thread thread;
        EXPECT_EQ(start_thread(&thread), wxTHREAD_NO_RESOURCE);
        EXPECT_FALSE(thread.IsRunning());
    }
    t_idle_thread thread;
    ASSERT_EQ(start_thread(&thread), wxTHREAD_NO_ERROR);
    thread.Wait();
}

TEST(AppHarness, RunEventsUntilStopsAtTheConditionOrTheTimeout)
{
    int rounds = 0;
    // The condition is polled until its third call returns true, so rounds ends at 3.
    EXPECT_TRUE(run_events_until([&] { return ++rounds == 3; }));
    EXPECT_EQ(rounds, 3);
    // A condition that never holds returns false once the timeout of 50 runs out.
    EXPECT_FALSE(run_events_until([] { return false; }, 50));
}

}  // namespace
