// The update check against a small HTTP server on the loopback address.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "app/update_check.h"
#include "app_test_support.h"
#include "data/maker_addresses.h"
#include "gui/updates_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

#include <filesystem>

namespace {

// The cases show that shown_version_text keeps the first line only, drops control bytes, DEL,
// embedded NULs and the bytes of a multibyte character, and stops at 32 characters, so 100 nines
// give 32 nines.
TEST(UpdateCheckText, FirstLineOfPrintableCharactersAtMost32)
{
    EXPECT_EQ(shown_version_text("2021.10.1.0\r\nmore"), "2021.10.1.0");
    EXPECT_EQ(shown_version_text("2021.10\x01.1.0\x7f\n"), "2021.10.1.0");
    EXPECT_EQ(shown_version_text(std::string(100, '9')), std::string(32, '9'));
    EXPECT_EQ(shown_version_text(std::string("20\0" "21", 5)), "2021");
    EXPECT_EQ(shown_version_text(""), "");
    EXPECT_EQ(shown_version_text("\xc3\xa9" "1.2.3.4"), "1.2.3.4");

    // Each case pairs a version text with the verdict judge_version must give against the
    // installed "2021.09.27.0".
    struct t_case {
        const char* text;
        t_version_verdict verdict;
    };
    // The fields are compared in order: "2021.10.1.0" is newer on its second field even though its
    // third is smaller. "2021.09.27.1" is newer on its fourth field alone. Fewer than four fields,
    // letters, an empty text or an oversized first field all give incomplete.
    for (const t_case& test : {t_case{"2021.10.1.0", t_version_verdict::newer},
                               t_case{"2021.09.27.1", t_version_verdict::newer},
                               t_case{"2022.1.1.0", t_version_verdict::newer},
                               t_case{"2021.09.27.0", t_version_verdict::latest},
                               t_case{"2020.12.31.9", t_version_verdict::latest},
                               t_case{"2021.09", t_version_verdict::incomplete},
                               t_case{"", t_version_verdict::incomplete},
                               t_case{"a.b.c.d", t_version_verdict::incomplete},
                               t_case{"99999999999.1.1.1", t_version_verdict::incomplete}})
        EXPECT_EQ(judge_version(test.text, "2021.09.27.0"), test.verdict) << test.text;
}

TEST(UpdateCheckText, AddressIsTheMakersUnlessTheEnvironmentNamesOne)
{
    // The variable is cleared first so that the runner's own environment cannot change the answer.
    unsetenv("TREVALO_UPDATE_URL");
    const std::string address = version_file_address().utf8_string();
    EXPECT_EQ(address, maker_version_file_address);
    EXPECT_NE(address.find(".invalid/"), std::string::npos);
    // substr(size - 16) takes exactly the 16 characters of "trvl_version.txt".
    EXPECT_EQ(address.substr(address.size() - 16), "trvl_version.txt");
    // With the overwrite flag 1, any earlier value is replaced, and the address is then the
    // variable's text unchanged.
    setenv("TREVALO_UPDATE_URL", "http://127.0.0.1:1/v/trvl_version.txt", 1);
    EXPECT_EQ(version_file_address().utf8_string(), "http://127.0.0.1:1/v/trvl_version.txt");
    // The variable is cleared again so that later tests get the maker's address.
    unsetenv("TREVALO_UPDATE_URL");
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are written before start_program so that the program finds them already in
        // place when it starts.
        const std::string settings = home.documents() + "/brenlow/trevalo/settings";
        std::filesystem::create_directories(settings);
        write_file(settings + "/interface.xml", "<data><first_start>0</first_start></data>");
        t_dialog_script script;
        ASSERT_TRUE(start_program());
    }
    void TearDown() override
    {
        unsetenv("TREVALO_UPDATE_URL");
        end_program();
    }

    // Runs the check against `address`; answers the one message box's text,
    // or "" when the updates window came instead.
    std::string check(const std::string& address, bool expect_updates_window = false)
    {
        // version_file_address reads the variable, so it must be set before the click that runs
        // the check.
        setenv("TREVALO_UPDATE_URL", address.c_str(), 1);
        // The script is armed before the click so that the single modal window the check opens
        // gets OK.
        t_dialog_script script;
        if (expect_updates_window)
            script.expect_code<t_updates_window>(wxID_OK);
        else
            script.expect_message_box(wxID_OK);
        click_button(g_main_window->check_updates_button);
        if (expect_updates_window)
            return "";
        // Any count other than one gives a text no case expects, so the caller's expectation fails
        // and shows it.
        if (script.message_boxes().size() != 1)
            return "no message box";
        EXPECT_EQ(script.message_boxes()[0].caption, "Message");
        EXPECT_EQ(script.message_boxes()[0].buttons, wxOK);
        return script.message_boxes()[0].message;
    }

    t_temp_home home;
};

TEST_F(UpdateCheck, NewerVersionShowsBothVersions)
{
    t_loopback_http_server server(200, "2021.10.1.0\n");
    EXPECT_EQ(check(server.url("/version/trvl_version.txt"), true), "");
    // One click makes exactly one request to the server.
    EXPECT_EQ(server.requests(), 1);
    ASSERT_NE(g_updates_window, nullptr);
    EXPECT_EQ(g_updates_window->current_version_line->GetLabel().utf8_string(), "Current version: 2021.09.27.0");
    EXPECT_EQ(g_updates_window->new_version_line->GetLabel().utf8_string(), "New version: 2021.10.1.0");
    EXPECT_EQ(g_updates_window->download_address.utf8_string(), maker_product_page_address);
    EXPECT_EQ(g_updates_window->GetTitle().utf8_string(), ui_text(543));
}

TEST_F(UpdateCheck, SameOrOlderVersionIsTheLatest)
{
    // An equal and an older version both count as latest, and the trailing CR LF is ignored.
    for (const char* body : {"2021.09.27.0", "2020.12.31.9\r\n"}) {
        t_loopback_http_server server(200, body);
        EXPECT_EQ(check(server.url("/trvl_version.txt")), "You already have the latest version installed!") << body;
    }
}

TEST_F(UpdateCheck, FailuresAreReported)
{
    {
        // "2021.09" has only two fields, so the message is the incomplete one, ending in the
        // contact address.
        t_loopback_http_server server(200, "2021.09");
        EXPECT_EQ(check(server.url("/trvl_version.txt")),
                  std::string("Incomplete version number! Please contact us at ") + maker_contact_email);
    }
    {
        // A 404 status counts as unreadable even though its body holds a newer version.
        t_loopback_http_server server(404, "2021.10.1.0");
        EXPECT_EQ(check(server.url("/trvl_version.txt")), "Cannot read version file!");
    }
    const std::string closed = "http://127.0.0.1:" + std::to_string(closed_loopback_port()) + "/trvl_version.txt";
    // A refused connection gives the same message as the 404.
    EXPECT_EQ(check(closed), "Cannot read version file!");
    // An address that cannot be parsed gives a text other than the one for a failed fetch.
    EXPECT_EQ(check("not a url at all"), ui_text(549));
}

TEST_F(UpdateCheck, HugeAnswerShowsAtMost32Characters)
{
    // The 1 MiB body has no line break, so the shown text stops at 32 characters: 11 for
    // "2021.10.1.0" and 21 for the x's.
    t_loopback_http_server server(200, "2021.10.1.0" + std::string(1 << 20, 'x'));
    EXPECT_EQ(check(server.url("/trvl_version.txt"), true), "");
    ASSERT_NE(g_updates_window, nullptr);
    EXPECT_EQ(g_updates_window->new_version_line->GetLabel().utf8_string(),
              "New version: 2021.10.1.0" + std::string(21, 'x'));
}

}  // namespace
