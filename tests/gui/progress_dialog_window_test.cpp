/*
 * Tests the progress dialog built with a caption-only style. It checks the title, name, icon,
 * style flags, gauge, single Cancel button and fitted size, how gauge values are kept in range,
 * and how Escape, the Cancel button and a timer-driven Close end its modal loop. Each test builds
 * its own dialog through make_progress_dialog and destroys it at the end. show_modal_driven shows
 * the dialog modally and runs the given action from inside that loop.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/timer.h>

#include "gui/app_icon_picture.h"
#include "gui/progress_dialog_window.h"
#include "support_wx/wx_test_harness.h"

namespace {

// As the Start command makes it: caption only, so no close box.
t_progress_dialog_window* make_progress_dialog()
{
    // The 550x340 size passed here is not kept: MadeAsStartMakesIt expects the fitted height to
    // come out below 340.
    return new t_progress_dialog_window(nullptr, wxT("Optimizing..."), wxPoint(50, 50), wxSize(550, 340), wxCAPTION,
                                        make_app_icon());
}

}  // namespace

TEST(ProgressDialogWindow, MadeAsStartMakesIt)
{
    t_progress_dialog_window* dialog = make_progress_dialog();
    EXPECT_EQ(dialog->GetTitle(), wxT("Optimizing..."));
    EXPECT_EQ(dialog->GetName(), wxT("dialog"));
    EXPECT_TRUE(dialog->GetIcon().IsOk());
    long style = dialog->GetWindowStyleFlag();
    EXPECT_NE(style & wxCAPTION, 0);
    EXPECT_EQ(style & wxCLOSE_BOX, 0);
    EXPECT_EQ(style & wxSYSTEM_MENU, 0);
    ASSERT_NE(dialog->gauge, nullptr);
    EXPECT_EQ(dialog->gauge->GetRange(), 100);
    EXPECT_EQ(dialog->gauge->GetName(), wxT("gauge"));
    EXPECT_TRUE(dialog->gauge->IsVertical() == false);
    // Only a Cancel button; the fitting replaces the size asked for.
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_LT(dialog->GetSize().GetHeight(), 340);
    dialog->Destroy();
}

TEST(ProgressDialogWindow, GaugeGetsOnlyValuesInItsRange)
{
    t_progress_dialog_window* dialog = make_progress_dialog();
    // 250 % 100 is 50, a value already inside 0..99, so the gauge must show it unchanged.
    dialog->set_progress(250 % 100);
    EXPECT_EQ(dialog->gauge->GetValue(), 50);
    // For a negative value the test demands only that the gauge ends inside 0..99, not any
    // particular value.
    dialog->set_progress(-7);
    EXPECT_GE(dialog->gauge->GetValue(), 0);
    EXPECT_LE(dialog->gauge->GetValue(), 99);
    dialog->set_progress(99);
    EXPECT_EQ(dialog->gauge->GetValue(), 99);
    // This is the most negative int, written as a subtraction so that the literal 2147483647 still
    // fits an int.
    dialog->set_progress(-2147483647 - 1);
    EXPECT_GE(dialog->gauge->GetValue(), 0);
    EXPECT_LE(dialog->gauge->GetValue(), 99);
    dialog->Destroy();
}

TEST(ProgressDialogWindow, EscapeAndCancelAnswerCancel)
{
    t_progress_dialog_window* dialog = make_progress_dialog();
    dialog->CentreOnParent(wxBOTH);
    int result = show_modal_driven(*dialog, [](wxDialog& shown) { press_key(&shown, WXK_ESCAPE); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(dialog->IsShown());
    // The same dialog is shown a second time. 5101 is the value of wxID_CANCEL, as the sort dialog
    // test pins down, so the Cancel button answers as Escape does.
    result = show_modal_driven(*dialog, [](wxDialog& shown) { click_button(shown.FindWindow(wxID_CANCEL)); });
    EXPECT_EQ(result, 5101);
    dialog->Destroy();
}

TEST(ProgressDialogWindow, TimerThatClosesItEndsTheLoopWithCancel)
{
    // As the main window's timer does: move the gauge every 50 ms while the
    // run is active, then a close that may be refused.
    t_progress_dialog_window* dialog = make_progress_dialog();
    wxTimer timer;
    int ticks = 0;
    int shown_values[3] = {-1, -1, -1};
    // The first three ticks set (ticks * 125) % 100, which is 0, 125 % 100 = 25 and 250 % 100 =
    // 50. The fourth tick stops the timer and closes the dialog.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (ticks < 3) {
            dialog->set_progress((ticks * 125) % 100);
            shown_values[ticks] = dialog->gauge->GetValue();
            ++ticks;
            return;
        }
        // Stopping before Close means no further tick is queued against the dialog once its loop
        // has ended.
        timer.Stop();
        dialog->Close();
    });
    // The timer is started from inside the modal loop, so every tick is handled while the dialog
    // is shown.
    int result = show_modal_driven(*dialog, [&](wxDialog&) { timer.Start(50); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(shown_values[0], 0);
    EXPECT_EQ(shown_values[1], 25);
    EXPECT_EQ(shown_values[2], 50);
    // The gauge keeps its last value until the next run sets it.
    EXPECT_EQ(dialog->gauge->GetValue(), 50);
    dialog->Destroy();
}
