// What every test program of the toolkit side shares (CMake target
// trevalo_test_support_wx; a test program gets it through
// `trevalo_tests(... WINDOWS)`).
//
// Linking it starts the toolkit once per test program, before the first test:
// - HOME and XDG_CONFIG_HOME point into a fresh temporary folder (removed at
//   the end), so no test reads or writes the real user's settings;
// - the English texts are loaded into ui_text;
// - log messages go to stderr instead of message boxes;
// - every toolkit assertion (wxASSERT, wxFAIL, bound checks, wxTEST_DIALOG
//   mismatches) fails the running test.
// The programs run under a virtual X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96"
//
// The clipboard, the keyboard focus and the screen are shared by every test
// program on one display. Tests that use them must have "Clipboard", "Focus"
// or "Screenshot" in their suite or test name: ctest then runs them one at a
// time (RESOURCE_LOCK trevalo_display).
#ifndef TREVALO_TESTS_SUPPORT_WX_TEST_HARNESS_H
#define TREVALO_TESTS_SUPPORT_WX_TEST_HARNESS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

// Runs the toolkit's pending events, idle handlers and X traffic for about
// `ms` milliseconds (at least one round). Usable inside and outside a modal
// loop.
void process_events(int ms = 0);

// --- Modal dialogs -------------------------------------------------------

// How long a driven dialog may stay open before the watchdog ends it.
constexpr int default_modal_timeout_ms = 10000;
// The modal result of a dialog that the watchdog had to end.
constexpr int modal_timeout_result = wxID_ABORT;

// Drives the next modal dialog (anything derived from wxDialog whose
// ShowModal runs after the driver was made, also one shown deep inside the
// code under test). Once that dialog's modal loop runs, `action` is called
// with it, inside the loop: it may press its buttons, send keys or close it
// (see the event helpers below). Drivers made one after another take the
// dialogs in the order they are shown.
//
// Watchdog: when the dialog is still open `timeout_ms` after it was shown,
// the test fails and the dialog is ended with modal_timeout_result; when even
// that does not end it (a nested native box), the program exits with a
// message some seconds later rather than hang.
//
// Do not combine with wxTEST_DIALOG around the same ShowModal: wxTEST_DIALOG
// reports every dialog it was not told about. Inside an action (for a box the
// dialog shows itself) wxTEST_DIALOG works as usual.
class t_modal_driver {
public:
    using t_action = std::function<void(wxDialog& dialog)>;

    explicit t_modal_driver(t_action action, int timeout_ms = default_modal_timeout_ms);
    ~t_modal_driver();
    t_modal_driver(const t_modal_driver&) = delete;
    t_modal_driver& operator=(const t_modal_driver&) = delete;

    bool entered() const;    // a dialog was shown modally
    bool acted() const;      // the action ran
    bool timed_out() const;  // the watchdog had to end it

    struct t_state;

private:
    std::shared_ptr<t_state> state;
};

// Shows `dialog` modally, runs `action` inside its loop and answers the modal
// result. The test fails when the action did not run.
int show_modal_driven(wxDialog& dialog, const t_modal_driver::t_action& action,
                      int timeout_ms = default_modal_timeout_ms);

// --- Events as the user gives them ---------------------------------------

// A click on the button: its wxEVT_BUTTON, handled by the button and its
// parents.
void click_button(wxWindow* button);
// A key as the dialog's key hook sees it first (wxEVT_CHAR_HOOK, sent to
// `target` and passed up to its top-level window). `modifiers` as
// wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT (wxMOD_CMD is Control here).
// True when a handler took the key without skipping it.
bool press_key(wxWindow* target, int key_code, int modifiers = wxMOD_NONE);
// The title bar's close box: the close event, which the window may veto.
void click_close_box(wxTopLevelWindow* window);

// --- Messages ------------------------------------------------------------

// While it lives, the "Message" texts of the size-text checks and of the
// grids (the foundation_wx message reporter) are collected instead of shown.
// One capture at a time.
class t_message_capture {
public:
    t_message_capture();
    ~t_message_capture();
    t_message_capture(const t_message_capture&) = delete;
    t_message_capture& operator=(const t_message_capture&) = delete;

    const std::vector<std::string>& messages() const;  // UTF-8, in order
    void clear();
};

// What a message box showed.
struct t_message_box_seen {
    std::string message;  // UTF-8
    std::string caption;
    long style = 0;
    int count = 0;  // how many boxes this expectation took
};

// A wxTEST_DIALOG expectation of a real message box (a wxMessageDialog,
// which wxMessageBox makes): it records the box into `seen` and answers `id`
// (wxID_OK, wxID_YES ...) in place of the user:
//   t_message_box_seen seen;
//   wxTEST_DIALOG(grid.validate(), t_expect_message_box(seen, wxID_OK));
//   EXPECT_EQ(seen.caption, "Message");
class t_expect_message_box : public wxExpectModalBase<wxMessageDialog, t_expect_message_box> {
public:
    t_expect_message_box(t_message_box_seen& seen, int id) : seen(&seen), id(id) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    t_message_box_seen* seen;
    int id;
};

// --- Screenshots ---------------------------------------------------------

// While it lives, a window manager runs on the display (openbox, unless one
// runs already), so that windows get title bars with their close boxes and
// are placed and focused as on a desktop. Make it before showing the windows
// to be seen, and only in tests that hold the display lock. When none can be
// started (no DISPLAY, no openbox) the test goes on without one.
class t_window_manager {
public:
    t_window_manager();
    ~t_window_manager();  // stops the one it started
    t_window_manager(const t_window_manager&) = delete;
    t_window_manager& operator=(const t_window_manager&) = delete;

    bool running() const { return manager_running; }

private:
    int started_pid = 0;
    bool manager_running = false;
};

// The folder of the screenshots: $TREVALO_SCREENSHOT_DIR, else
// "screenshots" in the build folder.
std::string screenshot_folder();
// Lets the windows paint, then saves what the screen shows as
// <screenshot_folder>/<name>.png with `import -window root`. Answers the
// file's path, or "" when there is no DISPLAY (the caller then skips) or
// the picture could not be taken (which also fails the test). `name` may
// hold letters, digits, '_' and '-' only.
std::string take_screenshot(const std::string& name);

#endif
