/*
 * Tests the language chooser dialog that start-up shows. The fixture builds a fresh, centred
 * dialog for each test and destroys it afterwards. Each test drives the dialog through
 * show_modal_driven, acting from inside the modal loop, and then reads the radio box's selected
 * string the way start-up does. The checks cover the offered list and its default, a changed
 * choice, and a screenshot that is skipped when there is no display.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/interface_language_names.h"
#include "dialog_test_util.h"
#include "gui/app_icon_picture.h"
#include "gui/choose_lang_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

class ChooseLangWindow : public ::testing::Test {
protected:
    ChooseLangWindow()
        : window(new t_choose_lang_window(nullptr, wxT("Language"), wxDefaultPosition, wxDefaultSize,
                                          make_app_icon()))
    {
        window->CentreOnScreen();
    }
    // Top-level windows are ended with Destroy rather than delete.
    ~ChooseLangWindow() override { window->Destroy(); }

    // What start-up stores, whatever ended the dialog.
    std::string chosen() const { return utf8(window->language_box->GetStringSelection()); }

    t_choose_lang_window* window;
};

TEST_F(ChooseLangWindow, OffersTheLanguagesInThreeColumnsWithEnglishChosen)
{
    wxRadioBox* box = window->language_box;
    // Thirty-four entries in three columns. Each must equal the names table at the same index and
    // must have a language table of its own.
    ASSERT_EQ(box->GetCount(), 34u);
    EXPECT_EQ(box->GetColumnCount(), 3u);
    for (unsigned i = 0; i < box->GetCount(); ++i) {
        const std::string name = utf8(box->GetString(i));
        EXPECT_EQ(name, interface_language_names[i]);
        EXPECT_NE(find_language_table(name.c_str()), nullptr) << name;
        EXPECT_NE(name, "Chinese");
        EXPECT_NE(name, "Hindi");
    }
    // Index 8 is the default; the first test shows it reads back as "English" once the dialog
    // closes untouched.
    EXPECT_EQ(box->GetSelection(), 8);
    EXPECT_EQ(utf8(box->GetLabel()), "Language");
    EXPECT_TRUE(window->GetIcon().IsOk());
    // The dialog has no Cancel button, which the close-box comment below relies on.
    EXPECT_EQ(window->FindWindow(wxID_CANCEL), nullptr);

    const int result = show_modal_driven(*window, [&](wxDialog&) {
        expect_contents_fit(*window);
        click_close_box(window);
    });
    // The close box presses the only button, OK; start-up reads the choice
    // whatever the result.
    EXPECT_TRUE(result == wxID_OK || result == wxID_CANCEL) << result;
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(chosen(), "English");
}

TEST_F(ChooseLangWindow, ChosenLanguageIsReadAsItIsSpelt)
{
    const int result = show_modal_driven(*window, [&](wxDialog&) {
        // The selection is set by its label, so this also proves "Romana" is in the list spelt
        // exactly so.
        window->language_box->SetStringSelection(wxT("Romana"));
        click_button(window->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(chosen(), "Romana");
}

TEST_F(ChooseLangWindow, ScreenshotOfTheChooser)
{
    std::string path;
    show_modal_driven(*window, [&](wxDialog&) {
        path = take_screenshot("choose_language");
        click_button(window->FindWindow(wxID_OK));
    });
    // take_screenshot answers an empty path when there is no display, and that turns the test into
    // a skip rather than a pass.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
