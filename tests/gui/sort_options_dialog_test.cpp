/*
 * Tests the sort dialog, shown over a visible parent frame. It checks the code each button, key
 * and close box gives, the padded placeholder texts before the first showing and the translated
 * texts after it, and that longer translated texts still fit the dialog. show() sets the column
 * name and centres the dialog on its parent before each modal run, so every run starts alike. The
 * parent owns the dialog, so TearDown destroys both together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>

#include "gui/app_icon_picture.h"
#include "gui/sort_options_dialog.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

class SortOptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Trevalo"), wxDefaultPosition, wxSize(600, 400));
        parent->Show();
        dialog = new t_sort_options_dialog(parent, wxT("Sort"), wxDefaultPosition, wxDefaultSize, make_app_icon());
    }
    void TearDown() override
    {
        parent->Destroy();  // and the dialog with it
        // wxWidgets deletes destroyed top-level windows only when pending events are handled, so
        // they are processed here before the next test starts.
        process_events(20);
    }

    int show(const t_modal_driver::t_action& action)
    {
        dialog->set_column_name(wxT("Length"));
        dialog->CentreOnParent();
        return show_modal_driven(*dialog, action);
    }

    wxFrame* parent = nullptr;
    t_sort_options_dialog* dialog = nullptr;
};

}  // namespace

TEST_F(SortOptionsDialog, ButtonsKeysAndCloseBoxGiveTheirCodes)
{
    // The two buttons answer -4 and -5, both Escape and the command-W key answer 0, and the close
    // box answers wxID_CANCEL.
    EXPECT_EQ(show([&](wxDialog&) { click_button(dialog->ascending_button); }), -4);
    EXPECT_EQ(show([&](wxDialog&) { click_button(dialog->descending_button); }), -5);
    EXPECT_EQ(show([&](wxDialog&) { press_key(dialog->ascending_button, WXK_ESCAPE); }), 0);
    // wxMOD_CMD is Ctrl on most platforms and Cmd on macOS, so this one line covers both.
    EXPECT_EQ(show([&](wxDialog&) { press_key(dialog->descending_button, 'W', wxMOD_CMD); }), 0);
    EXPECT_EQ(show([&](wxDialog& shown) { click_close_box(&shown); }), wxID_CANCEL);
    // This pins wxID_CANCEL to 5101, the plain number the progress dialog test compares against.
    EXPECT_EQ(wxID_CANCEL, 5101);
    // Other keys go on to the controls and leave the dialog open.
    EXPECT_EQ(show([&](wxDialog&) {
                  EXPECT_FALSE(press_key(dialog->ascending_button, 'W'));
                  EXPECT_TRUE(dialog->IsModal());
                  click_button(dialog->descending_button);
              }),
              -5);
}

TEST_F(SortOptionsDialog, ShowingSetsTheTextsOfTheInterface)
{
    // Before the first showing the labels hold padded placeholders, "Ascending" followed by blanks
    // and a column text of 22 blanks. Showing replaces them with the real texts.
    EXPECT_EQ(dialog->ascending_button->GetLabel(), wxT("Ascending          "));
    EXPECT_EQ(dialog->column_name_text->GetLabel(), wxString(wxT(' '), 22));
    EXPECT_EQ(dialog->GetName(), wxT("dialog"));
    show([&](wxDialog& shown) {
        EXPECT_EQ(shown.GetTitle(), wxT("Sort"));
        EXPECT_EQ(dialog->ascending_button->GetLabel(), wxT("Ascending"));
        EXPECT_EQ(dialog->descending_button->GetLabel(), wxT("Descending"));
        EXPECT_EQ(dialog->column_name_text->GetLabel(), wxT("Length"));
        EXPECT_TRUE(dialog->ascending_button->GetBitmap().IsOk());
        EXPECT_EQ(dialog->ascending_button->GetBitmap().GetWidth(), 16);
        click_button(dialog->ascending_button);
    });
    EXPECT_TRUE(dialog->GetIcon().IsOk());
}

// Shown again after a change of language to longer words: every text whole
// inside the dialog.
TEST_F(SortOptionsDialog, ShowingFitsTheTextsOfTheLanguage)
{
    show([&](wxDialog&) { click_button(dialog->descending_button); });
    // Entries 557 and 558 get longer German texts, and the dialog is then shown again to see
    // whether it makes room for them.
    t_ui_text_item longer[] = {t_ui_text_item{557, "Aufsteigend sortieren nach Spalte"},
                               t_ui_text_item{558, "Absteigend sortieren nach Spalte"}};
    store_ui_texts(longer, 2);
    std::vector<std::string> cut;
    show_modal_driven(*dialog, [&](wxDialog& shown) {
        process_events(30);
        const wxRect room(wxPoint(0, 0), shown.GetClientSize());
        for (wxWindow* control : {static_cast<wxWindow*>(dialog->column_name_text),
                                  static_cast<wxWindow*>(dialog->ascending_button),
                                  static_cast<wxWindow*>(dialog->descending_button)}) {
            const wxRect rect(control->GetPosition(), control->GetSize());
            // A control counts as cut when it is narrower than its best size or reaches outside
            // the client area.
            if (rect.width < control->GetBestSize().x || !room.Contains(rect))
                cut.push_back(control->GetLabel().utf8_string());
        }
        click_button(dialog->ascending_button);
    });
    // English is loaded back for the tests that follow, before the results are checked.
    load_texts_english();
    EXPECT_TRUE(cut.empty()) << cut.size() << " cut, first " << (cut.empty() ? "" : cut[0]);
    // The label stays German after English is reloaded, so the dialog takes its texts only when it
    // is shown.
    EXPECT_EQ(dialog->ascending_button->GetLabel(), wxT("Aufsteigend sortieren nach Spalte"));
}

TEST_F(SortOptionsDialog, Screenshot)
{
    t_window_manager manager;  // for the title bar
    std::string path;
    show([&](wxDialog&) {
        path = take_screenshot("sort_options_dialog");
        click_button(dialog->ascending_button);
    });
    if (path.empty())
        GTEST_SKIP() << "no display";
}
