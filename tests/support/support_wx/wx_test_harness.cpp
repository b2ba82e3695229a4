/*
 * Implements the window-test helpers: pumping events, driving modal dialogs from inside their own
 * loops, synthetic clicks and keys, capturing size-text messages, and screenshots with a window
 * manager started when needed. A t_modal_driver queues its shared state in g_waiting_drivers. The
 * t_driver_hook, registered once by register_modal_hook, pairs each modal dialog it enters with
 * the oldest live waiting driver, starts a watchdog timer and a hard-exit guard, and schedules
 * run_action. run_action reschedules itself through CallAfter until the dialog is modal, shown and
 * has had its show event, then runs the action once. Exit takes the dialog off g_open_dialogs and
 * stops the watching.
 */
#include "support_wx/wx_test_harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "foundation/foundation_wx/size_text_checks.h"
#include "support_wx/wx_test_harness_internal.h"

extern char** environ;

void process_events(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // At least one pass runs even for ms <= 0; with ms > 0 each pass sleeps 5 ms, so
    // process_events(50) makes roughly ten passes.
    do {
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        // Inside a modal loop the active loop yields; with no active loop the application yields,
        // and the argument true lets a nested call return instead of asserting.
        if (loop != nullptr)
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

// --- Modal drivers ---------------------------------------------------------

namespace {

// Ends the program when a dialog stays open although the watchdog ended it:
// better a failed run than one that hangs.
class t_hard_guard {
public:
    // The thread waits up to timeout_ms for `cancelled`; if the destructor has not set it by then,
    // std::_Exit(3) ends the process without running destructors or atexit handlers.
    t_hard_guard(int timeout_ms, std::string title)
        : thread([this, timeout_ms, title] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!cancelled_cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return cancelled; })) {
                  std::fprintf(stderr, "modal dialog \"%s\" is stuck; giving up\n", title.c_str());
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          })
    {
    }
    ~t_hard_guard()
    {
        {
            // `cancelled` is set under the lock before the notify, so the waiting thread cannot
            // miss it; join then waits for that thread to return.
            std::lock_guard<std::mutex> lock(mutex);
            cancelled = true;
        }
        cancelled_cv.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable cancelled_cv;
    bool cancelled = false;
    // Members are built in declaration order; with the thread last, its lambda never uses a mutex
    // or condition variable that is not yet built.
    std::thread thread;  // last: starts once the others exist
};

class t_watchdog_timer;

}  // namespace

// Owned only by the t_modal_driver; the queue, the open-dialog list, the timer and the callbacks
// hold weak pointers, so once the driver is gone they do nothing.
struct t_modal_driver::t_state {
    t_action action;
    int timeout_ms = default_modal_timeout_ms;
    wxDialog* dialog = nullptr;  // while it is shown modally
    bool entered = false;
    bool shown = false;          // the dialog's show event has been handled
    // 0 means not tried yet; the first run_action call sets it.
    long long first_try_ms = 0;  // when the action was first due
    bool acted = false;
    bool timed_out = false;
    std::unique_ptr<t_watchdog_timer> timer;
    std::unique_ptr<t_hard_guard> guard;

    void stop_watching();
};

namespace {

// Drivers made but not yet paired with a dialog, oldest first; entries whose driver has expired
// are skipped in Enter.
std::deque<std::weak_ptr<t_modal_driver::t_state>> g_waiting_drivers;
// The modal dialogs now shown, innermost last, with their drivers if any.
struct t_open_dialog {
    wxDialog* dialog;
    std::weak_ptr<t_modal_driver::t_state> driver;
};
std::vector<t_open_dialog> g_open_dialogs;

class t_watchdog_timer : public wxTimer {
public:
    explicit t_watchdog_timer(std::weak_ptr<t_modal_driver::t_state> state) : state(std::move(state)) {}

    void Notify() override
    {
        // Fires once, timeout_ms after the dialog was entered, unless stop_watching stopped it
        // when the dialog exited.
        std::shared_ptr<t_modal_driver::t_state> driven = state.lock();
        if (!driven || driven->dialog == nullptr)
            return;
        driven->timed_out = true;
        ADD_FAILURE() << "the modal dialog \"" << driven->dialog->GetTitle().utf8_string() << "\" is still open after "
                      << driven->timeout_ms << " ms";
        // End the dialogs shown on top of it first, then the driven one.
        for (size_t i = g_open_dialogs.size(); i-- > 0;) {
            wxDialog* dialog = g_open_dialogs[i].dialog;
            if (dialog->IsModal())
                dialog->EndModal(modal_timeout_result);
            if (dialog == driven->dialog)
                break;
        }
    }

private:
    std::weak_ptr<t_modal_driver::t_state> state;
};

void run_action(const std::weak_ptr<t_modal_driver::t_state>& weak)
{
    // Each call either acts or schedules itself again for a later turn of the loop; `acted` keeps
    // the action from running twice.
    std::shared_ptr<t_modal_driver::t_state> state = weak.lock();
    if (!state || state->dialog == nullptr || state->acted)
        return;
    wxDialog* dialog = state->dialog;
    // GTK may deliver the show event (where dialogs set their texts) a few
    // turns of the loop after the dialog became modal (later still on a busy
    // display): act only after it, or after three seconds for a dialog that
    // never gets one.
    const long long now = wxGetLocalTimeMillis().GetValue();
    if (state->first_try_ms == 0)
        state->first_try_ms = now;
    // E.g. with a first try at 1000 ms and no show event, it keeps retrying until a call after
    // 4000 ms.
    const bool waited_enough = state->shown || now - state->first_try_ms > 3000;
    if (!dialog->IsModal() || !dialog->IsShown() || !waited_enough) {
        dialog->CallAfter([weak] { run_action(weak); });
        return;
    }
    // `acted` is set before the action, so a nested modal loop that the action starts cannot run
    // it again.
    state->acted = true;
    state->action(*dialog);
}

class t_driver_hook : public wxModalDialogHook {
protected:
    // Each modal dialog goes onto g_open_dialogs, driven or not, so the watchdog can also end the
    // dialogs nested in it; wxID_NONE lets every dialog run.
    int Enter(wxDialog* dialog) override
    {
        std::shared_ptr<t_modal_driver::t_state> state;
        // Expired drivers are popped and dropped until a live one turns up or the queue is empty.
        while (!state && !g_waiting_drivers.empty()) {
            state = g_waiting_drivers.front().lock();
            g_waiting_drivers.pop_front();
        }
        g_open_dialogs.push_back(t_open_dialog{dialog, state});
        if (state) {
            state->dialog = dialog;
            state->entered = true;
            state->timer.reset(new t_watchdog_timer(state));
            state->timer->StartOnce(state->timeout_ms);
            // The guard allows 20 s more than the watchdog, so the watchdog's EndModal has time to
            // work before the process is ended.
            state->guard.reset(new t_hard_guard(state->timeout_ms + 20000, dialog->GetTitle().utf8_string()));
            std::weak_ptr<t_modal_driver::t_state> weak = state;
            dialog->Bind(wxEVT_SHOW, [weak](wxShowEvent& event) {
                // Skip lets the dialog's own show handlers run as well.
                event.Skip();
                if (std::shared_ptr<t_modal_driver::t_state> shown_state = weak.lock())
                    if (event.IsShown())
                        shown_state->shown = true;
            });
            dialog->CallAfter([weak] { run_action(weak); });
        }
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        // The search starts at the top, where the exiting dialog normally is; only the first match
        // is removed.
        for (size_t i = g_open_dialogs.size(); i-- > 0;) {
            if (g_open_dialogs[i].dialog != dialog)
                continue;
            if (std::shared_ptr<t_modal_driver::t_state> state = g_open_dialogs[i].driver.lock())
                state->stop_watching();
            g_open_dialogs.erase(g_open_dialogs.begin() + i);
            break;
        }
    }
};

t_driver_hook* g_driver_hook = nullptr;

}  // namespace

void t_modal_driver::t_state::stop_watching()
{
    // Once dialog is null, later timer notifications and run_action calls return early; calling
    // this again changes nothing.
    dialog = nullptr;
    if (timer)
        timer->Stop();
    timer.reset();
    guard.reset();
}

void register_modal_hook()
{
    // Only the first call creates and registers a hook; later calls keep it.
    if (g_driver_hook == nullptr) {
        g_driver_hook = new t_driver_hook();
        g_driver_hook->Register();
    }
}

void unregister_modal_hook()
{
    // Deleting a null pointer does nothing, so calling this without a registered hook has no
    // effect.
    delete g_driver_hook;  // unregisters itself
    g_driver_hook = nullptr;
}

t_modal_driver::t_modal_driver(t_action action, int timeout_ms) : state(std::make_shared<t_state>())
{
    state->action = std::move(action);
    // A timeout of 0 or less takes the default.
    state->timeout_ms = timeout_ms > 0 ? timeout_ms : default_modal_timeout_ms;
    // The driver takes the next modal dialog that is entered, whichever it is, so it must be made
    // before the ShowModal it is meant for.
    g_waiting_drivers.push_back(state);
}

// If the dialog is still open, its timer and guard stop here; with the driver gone, the shared
// state is freed and the queued weak pointers expire.
t_modal_driver::~t_modal_driver() { state->stop_watching(); }

bool t_modal_driver::entered() const { return state->entered; }
bool t_modal_driver::acted() const { return state->acted; }
bool t_modal_driver::timed_out() const { return state->timed_out; }

int show_modal_driven(wxDialog& dialog, const t_modal_driver::t_action& action, int timeout_ms)
{
    // Made before ShowModal so the hook finds it on entry; it is destroyed on return, after the
    // check.
    t_modal_driver driver(action, timeout_ms);
    int result = dialog.ShowModal();
    EXPECT_TRUE(driver.acted()) << "the dialog's modal loop ended before the test could act in it";
    return result;
}

// --- Events ----------------------------------------------------------------

void click_button(wxWindow* button)
{
    if (button == nullptr) {
        ADD_FAILURE() << "no button to click";
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    // The event goes straight to the button's own handlers; no native click is made.
    button->HandleWindowEvent(event);
}

bool press_key(wxWindow* target, int key_code, int modifiers)
{
    if (target == nullptr) {
        ADD_FAILURE() << "no window for the key";
        return false;
    }
    // Only a char-hook event is made, with no key-down or char event after it; the return value
    // says whether a handler processed it.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key_code;
    // Only printable ASCII gets a Unicode character: 'a' (97) keeps 97, while WXK_RETURN (13) gets
    // WXK_NONE.
    event.m_uniChar = key_code >= 32 && key_code < 127 ? key_code : WXK_NONE;
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    // Raw control is set along with control, so handlers that test either flag see it.
    event.SetRawControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetMetaDown((modifiers & wxMOD_META) != 0);
    event.SetEventObject(target);
    event.SetId(target->GetId());
    return target->HandleWindowEvent(event);
}

void click_close_box(wxTopLevelWindow* window)
{
    if (window == nullptr) {
        ADD_FAILURE() << "no window to close";
        return;
    }
    // Close(false) sends a close event that the window may veto, as the close box would.
    window->Close(false);
}

// --- Messages --------------------------------------------------------------

namespace {

std::vector<std::string> g_captured_messages;
bool g_capturing = false;
t_size_text_reporter g_previous_reporter = nullptr;

void capture_message(const wxString& message) { g_captured_messages.push_back(message.utf8_string()); }

}  // namespace

t_message_capture::t_message_capture()
{
    // The messages and the previous reporter are globals, so only one capture may live at a time;
    // a second one fails the test.
    if (g_capturing)
        ADD_FAILURE() << "two message captures at once";
    g_capturing = true;
    g_captured_messages.clear();
    // The previous reporter is kept so the destructor can put it back.
    g_previous_reporter = set_size_text_reporter(capture_message);
}

t_message_capture::~t_message_capture()
{
    set_size_text_reporter(g_previous_reporter);
    g_capturing = false;
}

const std::vector<std::string>& t_message_capture::messages() const { return g_captured_messages; }

void t_message_capture::clear() { g_captured_messages.clear(); }

int t_expect_message_box::OnInvoked(wxMessageDialog* dialog) const
{
    // Copies what the box showed into the shared `seen` record and counts the call; the answer is
    // always the stored id.
    seen->message = dialog->GetMessage().utf8_string();
    seen->caption = dialog->GetCaption().utf8_string();
    seen->style = dialog->GetMessageDialogStyle();
    ++seen->count;
    return id;
}

// --- Screenshots -----------------------------------------------------------

namespace {

bool has_display()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Whether a window manager has announced itself on the root window.
bool window_manager_runs()
{
    // A fixed command: nothing from outside reaches the shell.
    FILE* pipe = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (pipe == nullptr)
        return false;
    char line[256];
    std::string output;
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        output += line;
    pclose(pipe);
    // xprop prints "window id" only when the root window carries that property; a command that
    // could not start counts as no window manager.
    return output.find("window id") != std::string::npos;
}

}  // namespace

t_window_manager::t_window_manager()
{
    if (!has_display())
        return;
    // A window manager that is already running is used as it is: started_pid stays 0, so the
    // destructor leaves it alone.
    if (window_manager_runs()) {
        manager_running = true;
        return;
    }
    std::string program = "openbox";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The spawned program's standard output and error go to /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, "openbox", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return;
    started_pid = pid;
    // Waits up to 100 × 50 ms, about 5 s, for it to announce itself; the object may still end up
    // with manager_running false.
    for (int wait = 0; wait < 100 && !manager_running; ++wait) {
        process_events(50);
        manager_running = window_manager_runs();
    }
}

t_window_manager::~t_window_manager()
{
    if (started_pid <= 0)
        return;
    kill(started_pid, SIGTERM);
    int status = 0;
    // waitpid is retried only when a signal interrupts it; it reaps the stopped child.
    while (waitpid(started_pid, &status, 0) < 0 && errno == EINTR) {
    }
    process_events(50);
}

std::string screenshot_folder()
{
    // The environment variable, when set and not empty, takes the place of the folder fixed at
    // build time.
    const char* folder = std::getenv("TREVALO_SCREENSHOT_DIR");
    if (folder != nullptr && *folder != '\0')
        return folder;
    return TREVALO_SCREENSHOT_DIR;
}

std::string take_screenshot(const std::string& name)
{
    if (!has_display())
        return "";
    bool name_ok = !name.empty();
    // Only letters, digits, '_' and '-' are accepted, so the name can add neither folders nor
    // options.
    for (char c : name)
        name_ok = name_ok && (std::isalnum((unsigned char)c) || c == '_' || c == '-');
    if (!name_ok) {
        ADD_FAILURE() << "unusable screenshot name \"" << name << "\"";
        return "";
    }
    std::error_code error;
    std::filesystem::create_directories(screenshot_folder(), error);
    std::string path = screenshot_folder() + "/" + name + ".png";
    // Any old file is removed first, so the exists check below shows that this run wrote it.
    std::filesystem::remove(path, error);

    // Let the windows be mapped and painted before the screen is read.
    process_events(500);

    // No shell: the arguments go to the program as they are.
    std::string program = "import";
    std::string window_option = "-window";
    std::string root = "root";
    char* argv[] = {program.data(), window_option.data(), root.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) != 0) {
        ADD_FAILURE() << "import (imagemagick) could not be started";
        return "";
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Fails unless the program exited normally with code 0 and the file is there.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(path)) {
        ADD_FAILURE() << "import could not take the screenshot " << path;
        return "";
    }
    return path;
}
