// The window-test harness itself: what every window test relies on.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include "foundation/foundation_wx/size_text_checks.h"
#include "support_wx/wx_test_harness.h"

namespace {

// A dialog with two buttons that end it with 11 and 12, Escape ending it
// with 0 through its key hook.
class t_two_button_dialog : public wxDialog {
public:
    // The dialog has no parent and is sized by its sizer; each button ends the modal loop with its
    // own code, so a test can tell from the result which button was pressed.
    t_two_button_dialog() : wxDialog(nullptr, wxID_ANY, wxT("Harness"))
    {
        first = new wxButton(this, wxID_ANY, wxT("First"));
        second = new wxButton(this, wxID_ANY, wxT("Second"));
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(first, 0, wxALL, 10);
        sizer->Add(second, 0, wxALL, 10);
        SetSizerAndFit(sizer);
        first->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(11); });
        second->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(12); });
        // Only Escape is handled here; any other key is skipped so that it goes on to its normal
        // handling.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE)
                EndModal(0);
            else
                event.Skip();
        });
    }

    wxButton* first;
    wxButton* second;
};

}  // namespace

// The harness is expected to point HOME at a temporary directory whose name contains the given
// prefix, with XDG_CONFIG_HOME under it, so the toolkit's user config directory resolves to that
// home and no test writes to the real one.
TEST(WindowTestHarness, HomeAndConfigAreTemporary)
{
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_NE(std::string(home).find("trevalo_home_"), std::string::npos) << home;
    EXPECT_EQ(std::string(config), std::string(home) + "/.config");
    EXPECT_EQ(wxStandardPaths::Get().GetUserConfigDir().utf8_string(), std::string(home));
}

TEST(WindowTestHarness, ToolkitAssertionFailsTheTest)
{
    // A toolkit assertion must become a non-fatal test failure whose text contains the assertion
    // message or the phrase checked here; otherwise these expectations fail.
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG(wxT("planted")), "planted");
    EXPECT_NONFATAL_FAILURE(wxASSERT(1 + 1 == 3), "toolkit assertion");
}

TEST(WindowTestHarness, ButtonKeyAndCloseBoxEndTheModalLoop)
{
    t_two_button_dialog dialog;
    // The same dialog is shown four times; each result must be the code given to EndModal by
    // whatever ended that loop: 12, 11, 0 from Escape, then wxID_CANCEL from the close box.
    EXPECT_EQ(show_modal_driven(dialog, [&](wxDialog&) { click_button(dialog.second); }), 12);
    EXPECT_EQ(show_modal_driven(dialog, [&](wxDialog&) { click_button(dialog.first); }), 11);
    // The key reaches the dialog's hook from a child.
    EXPECT_EQ(show_modal_driven(dialog, [&](wxDialog&) { EXPECT_TRUE(press_key(dialog.first, WXK_ESCAPE)); }), 0);
    // The close box ends the loop with wxID_CANCEL, and the dialog must be hidden after the loop
    // returns.
    EXPECT_EQ(show_modal_driven(dialog, [&](wxDialog& shown) { click_close_box(&shown); }), wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
}

TEST(WindowTestHarness, DialogShownInsideTheCodeIsDriven)
{
    t_two_button_dialog dialog;
    // The driver is set up before ShowModal is called, the way a program command would open a
    // dialog itself; its action runs once the loop is entered, and the flags record that it
    // entered and acted without timing out.
    t_modal_driver driver([](wxDialog& shown) {
        EXPECT_TRUE(shown.IsModal());
        EXPECT_EQ(shown.GetTitle(), wxT("Harness"));
        shown.EndModal(42);
    });
    EXPECT_FALSE(driver.entered());
    int result = dialog.ShowModal();  // as a command of the program would
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(driver.entered());
    EXPECT_TRUE(driver.acted());
    EXPECT_FALSE(driver.timed_out());
}

TEST(WindowTestHarness, WatchdogEndsAStuckDialog)
{
    t_two_button_dialog dialog;
    int result = 0;
    // The action does nothing, so only the 300 ms watchdog can end the loop; it reports a failure
    // naming the wait and returns modal_timeout_result. The assignment sits inside the macro so
    // the result is still recorded.
    EXPECT_NONFATAL_FAILURE(result = show_modal_driven(dialog, [](wxDialog&) {}, 300), "still open after 300 ms");
    EXPECT_EQ(result, modal_timeout_result);
}

TEST(WindowTestHarness, MessagesAreCaptured)
{
    t_mixed_number number;
    wxString output;
    {
        // While the capture is alive, messages are collected rather than shown. The first comes
        // from rejecting "-4", the second is reported directly, and clear() empties the list.
        t_message_capture capture;
        EXPECT_EQ(validate_positive_size_text_with_message(wxT("-4"), 3, number, output), size_text_out_of_range);
        report_size_text_message(wxT("second"));
        ASSERT_EQ(capture.messages().size(), 2u);
        EXPECT_EQ(capture.messages()[0], "Invalid number: -4");
        EXPECT_EQ(capture.messages()[1], "second");
        capture.clear();
        EXPECT_TRUE(capture.messages().empty());
    }
    // Without a capture the real box appears: wxTEST_DIALOG answers it.
    t_message_box_seen seen;
    // With no capture left, a real message box opens; the expectation records its text, caption
    // and style into seen and answers it with wxID_OK.
    wxTEST_DIALOG(report_size_text_message(wxT("boxed")), t_expect_message_box(seen, wxID_OK));
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.message, "boxed");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_TRUE(seen.style & wxCENTRE);
}

TEST(WindowTestHarness, UnexpectedBoxFailsTheTest)
{
    t_message_box_seen seen;
    // The expression shows no box, so the expected box is never met and the test must fail with
    // "was not shown".
    EXPECT_NONFATAL_FAILURE(wxTEST_DIALOG((void)0, t_expect_message_box(seen, wxID_OK)), "was not shown");
}

TEST(WindowTestHarnessScreenshot, ShowsTheDialog)
{
    t_window_manager manager;
    // The window manager is only required when a display exists; with no display, the screenshot
    // step below skips the test.
    if (std::getenv("DISPLAY") != nullptr) {
        EXPECT_TRUE(manager.running()) << "openbox is needed";
    }
    t_two_button_dialog dialog;
    dialog.Centre();
    std::string path;
    // The screenshot is taken while the dialog is open, and the click then ends the loop so the
    // test does not wait for the watchdog.
    show_modal_driven(dialog, [&](wxDialog&) {
        path = take_screenshot("harness_dialog");
        click_button(dialog.first);
    });
    if (path.empty())
        GTEST_SKIP() << "no display";
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    // The image is expected to be 1280 by 1024 pixels, larger than the dialog.
    EXPECT_EQ(picture.GetWidth(), 1280);
    EXPECT_EQ(picture.GetHeight(), 1024);
    std::string refused;
    // A name that climbs out of the screenshot directory is refused with a failure, and an empty
    // path is returned.
    EXPECT_NONFATAL_FAILURE(refused = take_screenshot("../escape"), "unusable screenshot name");
    EXPECT_TRUE(refused.empty());
}
