// Starts the toolkit once for the whole test program (the tests run under a
// virtual X server) and shuts it down at the end.

#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

#include "lang/ui_text.h"

namespace {

class t_wx_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "test_foundation_wx";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // No accessibility bridge: it only talks to a session bus that the
        // virtual display does not have, and keeps its allocations for good.
        setenv("NO_AT_BRIDGE", "1", 0);
        wxApp::SetInstance(new wxApp());
        started = wxEntryStart(argc, argv);
        ASSERT_TRUE(started) << "the toolkit could not start (no display?)";
        wxTheApp->CallOnInit();
        load_texts_english();
    }

    void TearDown() override
    {
        if (started) {
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
    }

private:
    bool started = false;
};

::testing::Environment* const wx_environment = ::testing::AddGlobalTestEnvironment(new t_wx_environment);

}  // namespace
