/*
 * Drives the interface settings dialog through modal runs. The fixture builds one window per test
 * and fills a settings record. show_with_record loads that record into the dialog, runs a scripted
 * action while the dialog is modal, and returns the button that ended it. The tests check that the
 * language list, group titles and font buttons follow the record, and that only OK writes choices
 * back. A font chooser installed for the test stands in for the toolkit font dialog, whose own
 * cancel path is checked at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/statbox.h>

#include "data/interface_language_names.h"
#include "dialog_test_util.h"
#include "gui/font_chooser.h"
#include "gui/interface_settings_window.h"
#include "support_wx/wx_test_harness.h"

namespace {

class InterfaceSettingsWindow : public ::testing::Test {
protected:
    // The window is built once per test and reused by every run inside it, so each run shows
    // whatever the record holds at that moment.
    InterfaceSettingsWindow()
        : window(new t_interface_settings_window(nullptr, wxT("Interface Settings"), wxPoint(50, 0),
                                                 wxSize(450, -1)))
    {
        record.language = "English";
        record.font = t_font_info("Liberation Sans", 9, 0, 0);
        // The trailing flags are checked below against the buttons: font_print's button comes out
        // bold and font_grid's italic.
        record.font_print = t_font_info("Liberation Serif", 11, 0, 1);
        record.font_grid = t_font_info("DejaVu Sans", 10, 1, 0);
    }
    // Top-level toolkit windows are disposed of with Destroy rather than delete.
    ~InterfaceSettingsWindow() override { window->Destroy(); }

    // Returns the modal result; the action runs while the dialog is shown and must end it, here
    // always with an OK or Cancel click.
    int run(const t_modal_driver::t_action& action) { return show_with_record(*window, record, action); }

    // Buttons read as "face, size", e.g. "Liberation Sans, 9" for the record's drawing font.
    std::string button_label(int which) const { return utf8(window->font_buttons[which]->GetLabel()); }
    wxWindow* ok_button() const { return window->FindWindow(wxID_OK); }
    wxWindow* cancel_button() const { return window->FindWindow(wxID_CANCEL); }

    t_interface_settings_data record;
    t_interface_settings_window* window;
};

TEST_F(InterfaceSettingsWindow, ShowsTheLanguagesFontsAndTranslatedLabels)
{
    const int result = run([&](wxDialog&) {
        ASSERT_EQ(window->language_choice->GetCount(), static_cast<unsigned>(interface_language_count));
        for (int i = 0; i < interface_language_count; ++i)
            EXPECT_EQ(utf8(window->language_choice->GetString(i)), interface_language_names[i]);
        EXPECT_EQ(utf8(window->language_choice->GetValue()), "English");
        // The title differs from the "Interface Settings" passed to the constructor, so the dialog
        // sets its own translated title.
        EXPECT_EQ(utf8(window->GetTitle()), "Interface settings");
        EXPECT_EQ(utf8(window->font_groups[0]->GetStaticBox()->GetLabel()), "Drawing");
        EXPECT_EQ(utf8(window->font_groups[1]->GetStaticBox()->GetLabel()), "Printing");
        EXPECT_EQ(utf8(window->font_groups[2]->GetStaticBox()->GetLabel()), "Tables");
        EXPECT_EQ(button_label(0), "Liberation Sans, 9");
        EXPECT_EQ(button_label(1), "Liberation Serif, 11");
        EXPECT_EQ(button_label(2), "DejaVu Sans, 10");
        // Each button shows its label in its own font.
        EXPECT_EQ(window->font_buttons[1]->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(window->font_buttons[2]->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_TRUE(window->GetIcon().IsOk());
        // The 450 passed as width stays a lower bound after the dialog is fitted.
        EXPECT_GE(window->GetSize().x, 450);
        expect_contents_fit(*window);
        click_button(ok_button());
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_STREQ(record.language.c_str(), "English");
    EXPECT_TRUE(record.font == t_font_info("Liberation Sans", 9, 0, 0));
    EXPECT_TRUE(record.font_print == t_font_info("Liberation Serif", 11, 0, 1));
    EXPECT_TRUE(record.font_grid == t_font_info("DejaVu Sans", 10, 1, 0));
}

TEST_F(InterfaceSettingsWindow, StoredLanguageIsFoundWithoutLetterCaseOrFallsBackToEnglish)
{
    struct t_case {
        const char* stored;
        const char* selected;
    };
    // Stored names match a listed language regardless of letter case; the rest, the empty name
    // included, select English.
    const t_case cases[] = {{"french", "French"}, {"ROMANA", "Romana"}, {"Chinese", "English"},
                            {"Hindi", "English"}, {"Klingon", "English"}, {"", "English"}};
    for (const t_case& c : cases) {
        record.language = c.stored;
        int result = run([&](wxDialog&) {
            EXPECT_EQ(utf8(window->language_choice->GetValue()), c.selected) << c.stored;
            click_button(cancel_button());
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_STREQ(record.language.c_str(), c.stored);  // Cancel keeps the stored name
        // An OK run then writes the shown selection back, so "french" becomes "French" and
        // "Klingon" becomes "English".
        result = run([&](wxDialog&) { click_button(ok_button()); });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_STREQ(record.language.c_str(), c.selected) << c.stored;
    }
    // A language picked in the dialog.
    run([&](wxDialog&) {
        // Index 24 of the choice holds "Romana", as the choice is filled in the order of the names
        // list.
        window->language_choice->SetSelection(24);
        click_button(ok_button());
    });
    EXPECT_STREQ(record.language.c_str(), "Romana");
}

TEST_F(InterfaceSettingsWindow, ChosenFontReachesTheRecordOnlyAfterOk)
{
    const t_interface_settings_data before = record;
    wxFont big(wxFontInfo(14).FaceName(wxT("Liberation Mono")).Bold());
    {
        // While chooser lives, clicking a font button gets big instead of opening a dialog, and
        // the chooser records the font it was started with; the block ends it before the second
        // run installs another.
        t_font_chooser_answer chooser(big);
        const int result = run([&](wxDialog&) {
            click_button(window->font_buttons[1]);
            EXPECT_EQ(button_label(1), "Liberation Mono, 14");
            expect_contents_fit(*window);
            click_button(cancel_button());
        });
        EXPECT_EQ(result, wxID_CANCEL);
        ASSERT_EQ(chooser.initial_fonts().size(), 1u);
        // Button 1 started the chooser with the printing font, Liberation Serif 11, not the
        // drawing font.
        EXPECT_EQ(utf8(chooser.initial_fonts()[0].GetFaceName()), "Liberation Serif");
        EXPECT_EQ(chooser.initial_fonts()[0].GetPointSize(), 11);
    }
    EXPECT_TRUE(record.font == before.font);
    EXPECT_TRUE(record.font_print == before.font_print);
    EXPECT_TRUE(record.font_grid == before.font_grid);

    // The next use shows the record's fonts again; now the choice is kept.
    t_font_chooser_answer chooser(big);
    const int result = run([&](wxDialog&) {
        EXPECT_EQ(button_label(1), "Liberation Serif, 11");
        click_button(window->font_buttons[2]);
        click_button(ok_button());
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_TRUE(record.font == before.font);
    EXPECT_TRUE(record.font_print == before.font_print);
    // Mono 14 bold reads back with trailing flags 0, 1, the same bold pairing as font_print.
    EXPECT_TRUE(record.font_grid == t_font_info("Liberation Mono", 14, 0, 1));
}

TEST_F(InterfaceSettingsWindow, CancelledFontChooserChangesNothing)
{
    // An invalid font as the answer acts like a cancelled chooser: the label and the record stay
    // unchanged.
    t_font_chooser_answer chooser{wxFont()};
    const int result = run([&](wxDialog&) {
        click_button(window->font_buttons[0]);
        EXPECT_EQ(button_label(0), "Liberation Sans, 9");
        click_button(ok_button());
    });
    ASSERT_EQ(result, wxID_OK);
    // The chooser was still asked exactly once.
    EXPECT_EQ(chooser.initial_fonts().size(), 1u);
    EXPECT_TRUE(record.font == t_font_info("Liberation Sans", 9, 0, 0));
}

TEST_F(InterfaceSettingsWindow, ScreenshotOfTheDialog)
{
    record.language = "french";
    std::string path;
    run([&](wxDialog&) {
        path = take_screenshot("interface_settings");
        click_button(cancel_button());
    });
    // An empty path means nothing could be captured, and the test is skipped rather than failed.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace

namespace {

// The toolkit's own font dialog, which the buttons open when no test
// chooser is installed: cancelled, it leaves the font alone.
TEST(FontChooserDialog, CancelledDialogChoosesNothing)
{
    wxFont initial(wxFontInfo(9).FaceName(wxT("Liberation Sans")));
    wxFont chosen;
    bool shown = false;
    // The driver ends whatever dialog goes modal, here the toolkit font dialog opened by
    // choose_font.
    t_modal_driver driver([&](wxDialog& dialog) {
        shown = true;
        dialog.EndModal(wxID_CANCEL);
    });
    // A cancelled dialog makes choose_font return false and leaves chosen an invalid font.
    EXPECT_FALSE(choose_font(nullptr, initial, chosen));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(chosen.IsOk());
}

}  // namespace
