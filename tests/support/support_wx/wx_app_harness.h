// What the window tests of the whole program need besides
// wx_test_harness.h: a fresh home folder, a script of the modal dialogs the
// code under test will show, captured error logs, waiting for events, a
// loopback HTTP server (the window manager for maximised windows is
// wx_test_harness.h's t_window_manager).
#ifndef TREVALO_TESTS_SUPPORT_WX_APP_HARNESS_H
#define TREVALO_TESTS_SUPPORT_WX_APP_HARNESS_H

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>

// --- A fresh home ----------------------------------------------------------

// While it lives, HOME and XDG_CONFIG_HOME point into a new temporary folder
// whose "user-dirs.dirs" names $HOME/Documents (which exists) as the
// Documents folder; both are restored and the folder removed at the end.
class t_temp_home {
public:
    t_temp_home();
    ~t_temp_home();
    t_temp_home(const t_temp_home&) = delete;
    t_temp_home& operator=(const t_temp_home&) = delete;

    const std::string& path() const { return home; }
    std::string documents() const { return home + "/Documents"; }

private:
    std::string home;
    std::string old_home;
    std::string old_config;
    bool had_home = false;
    bool had_config = false;
};

// --- Scripted modal dialogs ------------------------------------------------

// What a message box showed.
struct t_message_box_record {
    std::string message;  // UTF-8
    std::string caption;
    long buttons = 0;  // wxOK, wxYES_NO, wxCANCEL ... of its style
};

// While it lives, every modal dialog (a ShowModal, the message, file and
// colour boxes included) is taken by the script, in order:
// - an expected dialog (by its exact class) is answered as its entry says,
//   without being shown: with a code, a path (file dialogs: the path is set
//   and the answer is wxID_OK), a colour (colour dialogs, wxID_OK), or an
//   action that may change the dialog and answers the code;
// - a dialog of a class listed with run_for_real runs as usual (a progress
//   dialog, or one that a t_modal_driver drives inside its loop);
// - any other dialog fails the test and is answered wxID_CANCEL.
// Message boxes (wxMessageDialog) are recorded with their text, caption and
// buttons, expected or not. At the end, expected dialogs that never came
// fail the test.
class t_dialog_script : public wxModalDialogHook {
public:
    using t_action = std::function<int(wxDialog& dialog)>;

    t_dialog_script();
    ~t_dialog_script() override;

    template <typename Dialog>
    t_dialog_script& expect_code(int code)
    {
        return add(typeid(Dialog), [code](wxDialog&) { return code; });
    }
    template <typename Dialog>
    t_dialog_script& expect_action(t_action action)
    {
        return add(typeid(Dialog), std::move(action));
    }
    // A message box answered with `code` (wxID_OK, wxID_YES, ...).
    t_dialog_script& expect_message_box(int code);
    // A file dialog answered with `path` and wxID_OK (an open dialog takes
    // only a file that exists).
    t_dialog_script& expect_file_path(const std::string& path);
    // A colour dialog answered with `colour` and wxID_OK.
    t_dialog_script& expect_colour(const wxColour& colour);
    // Dialogs of this class run as usual and take no entry.
    template <typename Dialog>
    t_dialog_script& run_for_real()
    {
        real_classes.push_back(typeid(Dialog));
        return *this;
    }

    const std::vector<t_message_box_record>& message_boxes() const { return boxes; }
    // Entries not taken yet.
    size_t pending() const { return entries.size() - next; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct t_entry {
        std::type_index type;
        std::string name;
        t_action action;
    };
    t_dialog_script& add(const std::type_info& type, t_action action);
    std::string readable_name_of(size_t index) const;

    std::vector<t_entry> entries;
    size_t next = 0;
    std::vector<std::type_index> real_classes;
    std::vector<t_message_box_record> boxes;
};

// --- Error logs --------------------------------------------------------------

// While it lives, wxLogError (and warnings) are collected instead of shown.
class t_log_capture : public wxLog {
public:
    t_log_capture();
    ~t_log_capture() override;

    const std::vector<std::string>& errors() const { return messages; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;

private:
    wxLog* previous;
    std::vector<std::string> messages;
};

// --- Waiting ---------------------------------------------------------------

// Runs the toolkit's events until `done` answers true or `timeout_ms` have
// passed; answers what `done` answered last.
bool run_events_until(const std::function<bool()>& done, int timeout_ms = 10000);

// --- A loopback HTTP server --------------------------------------------------

// Serves every request on 127.0.0.1 with one fixed answer, from its own
// thread, until it is destroyed.
class t_loopback_http_server {
public:
    // `status` such as 200 or 404; the body is sent as it is, without a
    // length header, and the connection is closed after it.
    t_loopback_http_server(int status, std::string body);
    ~t_loopback_http_server();
    t_loopback_http_server(const t_loopback_http_server&) = delete;
    t_loopback_http_server& operator=(const t_loopback_http_server&) = delete;

    int port() const { return listen_port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    int requests() const { return request_count.load(); }

private:
    void serve();

    int status;
    std::string body;
    int listen_socket = -1;
    int listen_port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> request_count{0};
    std::thread thread;
};

// A port on 127.0.0.1 that nothing listens on (it was bound and closed).
int closed_loopback_port();

#endif
