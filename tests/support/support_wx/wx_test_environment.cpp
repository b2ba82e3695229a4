// Starts the toolkit once for the whole test program (the tests run under a
// virtual X server) and shuts it down at the end; see wx_test_harness.h.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "lang/ui_text.h"
#include "support_wx/wx_test_harness_internal.h"

namespace {

// Toolkit assertions become failures of the running test.
void fail_on_assertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "toolkit assertion \"" << condition.utf8_string() << "\" in "
                                                 << function.utf8_string() << ": " << message.utf8_string();
}

class t_wx_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        make_temporary_home();
        static char name[] = "trevalo_window_test";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // No accessibility bridge: it only talks to a session bus that the
        // virtual display does not have, and keeps its allocations for good.
        setenv("NO_AT_BRIDGE", "1", 0);
        wxApp::SetInstance(new wxApp());
        started = wxEntryStart(argc, argv);
        ASSERT_TRUE(started) << "the toolkit could not start (no display?)";
        wxTheApp->CallOnInit();
        wxSetAssertHandler(fail_on_assertion);
        delete wxLog::SetActiveTarget(new wxLogStderr());
        wxInitAllImageHandlers();
        register_modal_hook();
        load_texts_english();
    }

    void TearDown() override
    {
        if (started) {
            unregister_modal_hook();
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        if (!home.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        }
    }

private:
    void make_temporary_home()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/trevalo_home_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary home folder";
            return;
        }
        home = pattern;
        std::string config = home + "/.config";
        std::filesystem::create_directories(config);
        std::filesystem::create_directories(home + "/Documents");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }

    bool started = false;
    std::string home;
};

::testing::Environment* const wx_environment = ::testing::AddGlobalTestEnvironment(new t_wx_environment);

}  // namespace
