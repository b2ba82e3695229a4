/*
 * Implements the helpers declared in wx_app_harness.h: a temporary home folder, a hook that
 * answers modal dialogs from an ordered script, a log target that keeps warnings and errors, an
 * event-pumping wait, and a loopback HTTP server that always gives one answer. The dialog script
 * registers itself when it is constructed, so each ShowModal made while it lives passes through
 * Enter. Enter records message boxes, lets the listed classes run, takes the next entry when the
 * class matches, and fails the test otherwise. The HTTP server binds a port the system picks
 * before it starts its thread, and its destructor stops and joins that thread before it closes the
 * socket.
 */
#include "support_wx/wx_app_harness.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "support_wx/wx_test_harness.h"


namespace {

// Reports through `had` whether the variable was set, so that restoring it can tell an absent
// variable from one that was set to empty text.
std::string env_or_empty(const char* name, bool& had)
{
    const char* value = std::getenv(name);
    had = value != nullptr;
    return had ? value : "";
}

// Restores a variable saved by env_or_empty: it is set again to its old text, or removed when it
// was absent before.
void restore_env(const char* name, bool had, const std::string& value)
{
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

std::string readable_name(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence std::free; if status is not 0 the
    // mangled name is kept, and freeing a null pointer does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return text;
}

}  // namespace

// --- t_temp_home -------------------------------------------------------------

t_temp_home::t_temp_home()
{
    // The old values are read before anything changes, so the destructor can restore them even
    // when mkdtemp fails below.
    old_home = env_or_empty("HOME", had_home);
    old_config = env_or_empty("XDG_CONFIG_HOME", had_config);
    // mkdtemp replaces the six X's in place, so the pattern itself is the buffer and afterwards
    // names the created folder.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/trevalo_app_home_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary home folder";
        return;
    }
    home = pattern;
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/Documents");
    // The temporary stream is flushed and closed at the end of this statement, before HOME is
    // switched.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

t_temp_home::~t_temp_home()
{
    restore_env("HOME", had_home, old_home);
    restore_env("XDG_CONFIG_HOME", had_config, old_config);
    // home is empty when mkdtemp failed; the error_code overload reports errors instead of
    // throwing out of a destructor.
    if (!home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
}

// --- t_dialog_script ---------------------------------------------------------

t_dialog_script::t_dialog_script() { Register(); }

t_dialog_script::~t_dialog_script()
{
    // Unregister first, so that a dialog shown from now on no longer reaches this script. Each
    // entry from `next` onward was never matched and fails the test once.
    Unregister();
    for (size_t i = next; i < entries.size(); ++i)
        ADD_FAILURE() << "the expected dialog " << readable_name_of(i) << " was not shown";
}

std::string t_dialog_script::readable_name_of(size_t index) const { return entries[index].name; }

t_dialog_script& t_dialog_script::add(const std::type_info& type, t_action action)
{
    // Entries are matched strictly in the order they are added; returning *this lets calls be
    // chained.
    entries.push_back(t_entry{std::type_index(type), readable_name(type), std::move(action)});
    return *this;
}

t_dialog_script& t_dialog_script::expect_message_box(int code) { return expect_code<wxMessageDialog>(code); }

t_dialog_script& t_dialog_script::expect_file_path(const std::string& path)
{
    return expect_action<wxFileDialog>([path](wxDialog& dialog) {
        wxFileDialog& files = static_cast<wxFileDialog&>(dialog);
        const wxString wanted = wxString::FromUTF8(path);
        files.SetPath(wanted);
        // The native chooser takes the path once it has read the folder.
        if (!run_events_until([&] { return files.GetPath() == wanted; }, 3000))
            ADD_FAILURE() << "the file dialog did not take the path " << path;
        // wxID_OK is answered even after that failure, so the code under test carries on.
        return static_cast<int>(wxID_OK);
    });
}

t_dialog_script& t_dialog_script::expect_colour(const wxColour& colour)
{
    return expect_action<wxColourDialog>([colour](wxDialog& dialog) {
        static_cast<wxColourDialog&>(dialog).GetColourData().SetColour(colour);
        return static_cast<int>(wxID_OK);
    });
}

int t_dialog_script::Enter(wxDialog* dialog)
{
    // typeid of the dereferenced pointer gives the dynamic class: a subclass of wxMessageDialog
    // does not match an entry made for wxMessageDialog.
    const std::type_index type(typeid(*dialog));
    // dynamic_cast also records boxes of derived classes, and the record is made before any
    // decision, whether the box is expected, real or unexpected.
    if (wxMessageDialog* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        t_message_box_record record;
        record.message = box->GetMessage().utf8_string();
        record.caption = box->GetCaption().utf8_string();
        // Only the button bits of the style are kept; e.g. wxYES_NO | wxICON_QUESTION becomes
        // wxYES_NO.
        record.buttons = box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxHELP);
        boxes.push_back(record);
    }
    for (const std::type_index& real : real_classes)
        if (real == type)
            return wxID_NONE;
    if (next < entries.size() && entries[next].type == type) {
        // The action is copied and `next` is advanced before it runs, so a dialog that the action
        // opens meets the following entry.
        t_action action = entries[next].action;
        ++next;
        const int answer = action(*dialog);
        // For the hook, wxID_NONE means "show the dialog", so an action that answers it is turned
        // into wxID_CANCEL.
        return answer == wxID_NONE ? wxID_CANCEL : answer;
    }
    // The failure names the entry that was due and, for a plain message box, adds the text just
    // recorded for it.
    std::string expected = next < entries.size() ? entries[next].name : std::string("no dialog");
    ADD_FAILURE() << "unexpected modal dialog " << readable_name(typeid(*dialog)) << " \""
                  << dialog->GetTitle().utf8_string() << "\" (expected " << expected << ")"
                  << (boxes.empty() || type != std::type_index(typeid(wxMessageDialog))
                          ? std::string()
                          : ": " + boxes.back().message);
    return wxID_CANCEL;
}

void t_dialog_script::Exit(wxDialog*) {}

// --- t_log_capture -----------------------------------------------------------

t_log_capture::t_log_capture() : previous(wxLog::SetActiveTarget(this)) {}

t_log_capture::~t_log_capture() { wxLog::SetActiveTarget(previous); }

void t_log_capture::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&)
{
    // Levels count upward from fatal errors, so this keeps fatal errors, errors and warnings and
    // drops messages, status and debug text.
    if (level <= wxLOG_Warning)
        messages.push_back(text.utf8_string());
}

// --- Waiting -----------------------------------------------------------------

bool run_events_until(const std::function<bool()>& done, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // done is checked once before any event runs, so a condition that already holds returns at
    // once, even with a zero timeout.
    bool result = done();
    while (!result && std::chrono::steady_clock::now() < end) {
        process_events(10);
        result = done();
    }
    return result;
}

// --- t_loopback_http_server --------------------------------------------------

namespace {

int bind_loopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads back which one. On failure -1
    // is returned and `port` is left unchanged.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

void send_all(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; after a partial send the loop
        // sends the rest.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;  // the client stopped reading: that is allowed
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

t_loopback_http_server::t_loopback_http_server(int status, std::string body) : status(status), body(std::move(body))
{
    listen_socket = bind_loopback(listen_port);
    // When listening fails, no thread is started, so the destructor's joinable check skips the
    // join.
    if (listen_socket < 0 || listen(listen_socket, 8) != 0) {
        ADD_FAILURE() << "the loopback server could not listen";
        return;
    }
    thread = std::thread([this] { serve(); });
}

t_loopback_http_server::~t_loopback_http_server()
{
    // The serving thread sees this within one 50 ms poll, or after the request it is reading now.
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (listen_socket >= 0)
        close(listen_socket);
}

std::string t_loopback_http_server::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(listen_port) + path;
}

void t_loopback_http_server::serve()
{
    while (!stopping) {
        pollfd waiting{listen_socket, POLLIN, 0};
        // A poll with a timeout instead of a blocking accept lets the loop notice `stopping`.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept4(listen_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // The request up to its empty line.
        std::string request;
        char buffer[1024];
        // Reading stops at the blank line that ends the headers, at 64 KiB, after 5 s of silence
        // or when the peer closes; a request body is ignored.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 5000) <= 0)
                break;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // The count rises before the answer is sent, so requests() can grow before the client has
        // its reply.
        ++request_count;
        // Statuses other than 200 and 404 get the generic reason "Error".
        const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
        send_all(client, "HTTP/1.0 " + std::to_string(status) + " " + reason +
                             "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
        send_all(client, body);
        // There is no length header, so closing the connection is what ends the body for the
        // client.
        shutdown(client, SHUT_RDWR);
        close(client);
    }
}

int closed_loopback_port()
{
    // Returns 0 when binding failed.
    int port = 0;
    const int fd = bind_loopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}
