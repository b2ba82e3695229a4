/*
 * Checks the About box and the updates window by showing each one modally and driving it from
 * inside through the action given to show_modal_driven. Each fixture builds its window in the
 * constructor and destroys it in the destructor, so every test starts from a freshly made window.
 * The fixtures' run methods first set the version lines the way the application does before each
 * showing, then hand control to the action. The action inspects the labels and layout and must end
 * the modal loop, by clicking a button or the close box. A t_browser_recorder collects the
 * addresses the links try to open.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/maker_addresses.h"
#include "dialog_test_util.h"
#include "gui/about_window_trvl.h"
#include "gui/app_icon_picture.h"
#include "gui/updates_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

class AboutWindow : public ::testing::Test {
protected:
    // The window has no parent and is built before any test code runs, so the tests can check its
    // labels both before and during a showing.
    AboutWindow() : window(new t_about_window_trvl(nullptr, wxT("About"), wxPoint(50, 50), wxSize(450, 340))) {}
    // Top-level wxWidgets windows are released with Destroy rather than delete.
    ~AboutWindow() override { window->Destroy(); }

    // The main window's About command.
    int run(const char* version, const t_modal_driver::t_action& action)
    {
        // The version goes into the label before the showing, so the action sees the finished
        // text.
        window->version_line->SetLabel(wxString::FromUTF8(version));
        window->CentreOnScreen(wxBOTH);
        return show_modal_driven(*window, action);
    }

    t_about_window_trvl* window;
};

TEST_F(AboutWindow, ShowsNameVersionAndTheMakersAddresses)
{
    // Before run the version line holds 19 blanks, and the terms button has a shorter label than
    // while the box is shown, where it reads "Terms of the license".
    EXPECT_EQ(utf8(window->version_line->GetLabel()), std::string(19, ' '));
    EXPECT_EQ(utf8(window->terms_button->GetLabel()), "Terms of license");
    const int result = run("2021.09.27.0", [&](wxDialog&) {
        EXPECT_EQ(utf8(window->GetTitle()), "About");
        EXPECT_EQ(utf8(window->product_name->GetLabel()), "Trevalo");
        EXPECT_EQ(window->product_name->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(utf8(window->version_line->GetLabel()), "2021.09.27.0");
        EXPECT_EQ(utf8(window->web_site_button->GetLabel()), maker_web_site_address);
        EXPECT_EQ(utf8(window->email_line->GetLabel()), maker_contact_email);
        EXPECT_EQ(utf8(window->terms_button->GetLabel()), "Terms of the license");
        EXPECT_TRUE(window->web_site_button->HasFlag(wxBORDER_NONE));
        EXPECT_TRUE(window->GetIcon().IsOk());
        // The version line sits right below the product's name.
        EXPECT_LT(window->product_name->GetPosition().y, window->version_line->GetPosition().y);
        EXPECT_LT(window->version_line->GetPosition().y, window->web_site_button->GetPosition().y);
        expect_contents_fit(*window);
        // Clicking OK ends the modal loop, so run returns wxID_OK.
        click_button(window->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(AboutWindow, BothLinksOpenTheWebSiteAndTheBoxStaysOpen)
{
    t_browser_recorder browser;
    const int result = run("2021.09.27.0", [&](wxDialog&) {
        // Both link buttons are clicked before the close box. IsModal is checked after letting
        // events run, which shows that neither click ended the modal loop.
        click_button(window->web_site_button);
        click_button(window->terms_button);
        process_events(50);
        EXPECT_TRUE(window->IsModal());
        click_close_box(window);
    });
    EXPECT_EQ(result, wxID_OK);  // the close box presses the only button
    // One recorded address per click, in click order, and both are the same web site address.
    ASSERT_EQ(browser.addresses().size(), 2u);
    EXPECT_EQ(browser.addresses()[0], maker_web_site_address);
    EXPECT_EQ(browser.addresses()[1], maker_web_site_address);
    EXPECT_NE(browser.addresses()[0].find(".invalid"), std::string::npos);
}

TEST_F(AboutWindow, ScreenshotOfTheAboutBox)
{
    std::string path;
    run("2021.09.27.0", [&](wxDialog&) {
        path = take_screenshot("about");
        click_button(window->FindWindow(wxID_OK));
    });
    // take_screenshot returns an empty path when there is no display, so the test is then reported
    // as skipped instead of passed.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

class UpdatesWindow : public ::testing::Test {
protected:
    // The title is read from text 543 once, at construction, so a later change of texts does not
    // reach it.
    UpdatesWindow()
        : window(new t_updates_window(nullptr, wxString::FromUTF8(ui_text(543)), wxDefaultPosition, wxDefaultSize,
                                      make_app_icon()))
    {
    }
    ~UpdatesWindow() override
    {
        window->Destroy();
        // The English texts are loaded again because a test stores other texts, and otherwise
        // later tests would see them.
        load_texts_english();
    }

    // What the update check does before every showing.
    int run(const char* installed, const char* available, const char* address,
            const t_modal_driver::t_action& action)
    {
        // Each line is a text plus ": " plus the version, for example "Current version:
        // 2021.09.27.0".
        window->current_version_line->SetLabel(wxString::FromUTF8(ui_text(538)) + wxT(": ") +
                                               wxString::FromUTF8(installed));
        window->new_version_line->SetLabel(wxString::FromUTF8(ui_text(539)) + wxT(": ") +
                                           wxString::FromUTF8(available));
        window->download_address = wxString::FromUTF8(address);
        window->Centre();
        return show_modal_driven(*window, action);
    }

    t_updates_window* window;
};

TEST_F(UpdatesWindow, ShowsBothVersionsAndDownloadOpensThePageSet)
{
    EXPECT_TRUE(window->download_address.empty());
    // Before run both lines are padded to 46 characters, and width_made keeps the width they gave
    // the window, so the shown window can be checked not to be narrower.
    EXPECT_EQ(utf8(window->current_version_line->GetLabel()), "Current version                               ");
    EXPECT_EQ(window->current_version_line->GetLabel().length(), 46u);
    EXPECT_EQ(window->new_version_line->GetLabel().length(), 46u);
    const int width_made = window->GetSize().x;
    t_browser_recorder browser;
    const int result = run("2021.09.27.0", "2021.10.1.0", maker_product_page_address, [&](wxDialog&) {
        EXPECT_EQ(utf8(window->GetTitle()), "Updates");
        EXPECT_EQ(utf8(window->current_version_line->GetLabel()), "Current version: 2021.09.27.0");
        EXPECT_EQ(utf8(window->new_version_line->GetLabel()), "New version: 2021.10.1.0");
        EXPECT_EQ(window->new_version_line->GetForegroundColour(), wxColour(255, 0, 0));
        EXPECT_NE(window->current_version_line->GetForegroundColour(), wxColour(255, 0, 0));
        EXPECT_EQ(utf8(window->download_button->GetLabel()), "Download");
        // There is no OK button, so the close box ends the showing and run returns wxID_CANCEL.
        EXPECT_EQ(window->FindWindow(wxID_OK), nullptr);
        EXPECT_GE(window->GetSize().x, width_made);
        EXPECT_TRUE(window->GetIcon().IsOk());
        expect_contents_fit(*window);
        click_button(window->download_button);
        process_events(50);
        EXPECT_TRUE(window->IsModal());
        click_close_box(window);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(browser.addresses().size(), 1u);
    EXPECT_EQ(browser.addresses()[0], maker_product_page_address);
}

TEST_F(UpdatesWindow, SecondShowingShowsTheNewTextsAndKeepsItsTitle)
{
    t_browser_recorder browser;
    run("2021.09.27.0", "2021.10.1.0", "https://first.invalid/", [&](wxDialog&) { click_close_box(window); });
    // Another language now: the labels follow, the title given once stays.
    const t_ui_text_item other[] = {{543, "Aktualisierungen"}, {547, "Herunterladen"}, {538, "Installiert"},
                                    {539, "Neu"}};
    // The texts are stored after the first showing, so only the second showing can pick them up.
    store_ui_texts(other);
    const int result = run("2021.10.1.0", "2022.1.2.3", "https://second.invalid/", [&](wxDialog&) {
        EXPECT_EQ(utf8(window->GetTitle()), "Updates");
        EXPECT_EQ(utf8(window->current_version_line->GetLabel()), "Installiert: 2021.10.1.0");
        EXPECT_EQ(utf8(window->new_version_line->GetLabel()), "Neu: 2022.1.2.3");
        EXPECT_EQ(utf8(window->download_button->GetLabel()), "Herunterladen");
        expect_contents_fit(*window);
        click_button(window->download_button);
        click_close_box(window);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(browser.addresses().size(), 1u);
    // The first showing was closed without a click, so only the second address was recorded.
    EXPECT_EQ(browser.addresses()[0], "https://second.invalid/");
}

TEST_F(UpdatesWindow, ScreenshotOfTheUpdatesWindow)
{
    std::string path;
    run("2021.09.27.0", "2021.10.1.0", maker_product_page_address, [&](wxDialog&) {
        path = take_screenshot("updates");
        click_close_box(window);
    });
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
