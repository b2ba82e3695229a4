/*
 * Tests the project selector dialog. It checks that each of its three buttons, Escape, Ctrl+W and
 * the close box end the modal loop with their own code, and that other keys leave the dialog open.
 * It also checks the labels and 16x16 button pictures, and the open and save XPM pictures on their
 * own. The fixture makes one centred window per test and destroys it afterwards; the screenshot
 * test builds its own window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "dialog_test_util.h"
#include "gui/app_icon_picture.h"
#include "gui/button_pictures.h"
#include "gui/project_selector_window.h"
#include "support_wx/wx_test_harness.h"

namespace {

class ProjectSelectorWindow : public ::testing::Test {
protected:
    ProjectSelectorWindow()
        : window(new t_project_selector_window(nullptr, wxT("Project"), wxDefaultPosition, wxDefaultSize,
                                               make_app_icon()))
    {
        window->Centre();
    }
    ~ProjectSelectorWindow() override { window->Destroy(); }

    t_project_selector_window* window;
};

TEST_F(ProjectSelectorWindow, ButtonsKeysAndCloseBoxGiveTheirAnswers)
{
    struct t_case {
        const char* what;
        std::function<void()> act;
        int result;
    };
    // The buttons answer -4, -5 and -6. Escape and Ctrl+W answer 0, while the close box answers
    // wxID_CANCEL, so a key and the close box can be told apart.
    const t_case cases[] = {
        {"Open", [&] { click_button(window->load_button); }, -4},
        {"Save", [&] { click_button(window->save_button); }, -5},
        {"Save everything", [&] { click_button(window->save_everything_button); }, -6},
        {"Escape", [&] { EXPECT_TRUE(press_key(window->save_button, WXK_ESCAPE)); }, 0},
        {"Ctrl+W", [&] { EXPECT_TRUE(press_key(window->load_button, 'W', wxMOD_CONTROL)); }, 0},
        {"close box", [&] { click_close_box(window); }, wxID_CANCEL},
    };
    for (const t_case& c : cases) {
        // The same window is shown again for every case, so each answer must also leave it hidden.
        const int result = show_modal_driven(*window, [&](wxDialog&) { c.act(); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_FALSE(window->IsShown()) << c.what;
    }
}

TEST_F(ProjectSelectorWindow, WAloneAndOtherKeysAreOrdinaryKeys)
{
    // W alone, Shift+W, Ctrl+Q and Return are not taken. Return in particular does not act as a
    // default button.
    const int result = show_modal_driven(*window, [&](wxDialog&) {
        EXPECT_FALSE(press_key(window->load_button, 'W'));
        EXPECT_FALSE(press_key(window->load_button, 'W', wxMOD_SHIFT));
        EXPECT_FALSE(press_key(window->load_button, 'Q', wxMOD_CONTROL));
        EXPECT_FALSE(press_key(window->load_button, WXK_RETURN));
        // Pending events are processed so that a close caused by any of these keys would already
        // have happened before IsModal is checked.
        process_events(50);
        EXPECT_TRUE(window->IsModal());
        click_button(window->save_button);
    });
    EXPECT_EQ(result, -5);
}

TEST_F(ProjectSelectorWindow, LabelsPicturesAndLayout)
{
    show_modal_driven(*window, [&](wxDialog&) {
        EXPECT_EQ(utf8(window->GetTitle()), "Project");
        EXPECT_EQ(utf8(window->load_button->GetLabel()), "Open");
        EXPECT_EQ(utf8(window->save_button->GetLabel()), "Save");
        EXPECT_EQ(utf8(window->save_everything_button->GetLabel()), "Save everything");
        for (wxButton* button : {window->load_button, window->save_button, window->save_everything_button}) {
            const wxBitmap picture = button->GetBitmap();
            ASSERT_TRUE(picture.IsOk());
            EXPECT_EQ(picture.GetWidth(), 16);
            EXPECT_EQ(picture.GetHeight(), 16);
        }
        EXPECT_TRUE(window->GetIcon().IsOk());
        expect_contents_fit(*window);
        click_close_box(window);
    });
}

// Each picture must be 16x16 and use at most 16 colours. Its corners (0,0) and (15,15) must be
// transparent while pixel (5,9) is drawn.
TEST(ButtonPictures, AreSmallPicturesWithATransparentGround)
{
    for (const char* const* xpm : {project_open_picture_xpm, project_save_picture_xpm}) {
        wxImage picture = wxBitmap(xpm).ConvertToImage();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), 16);
        EXPECT_EQ(picture.GetHeight(), 16);
        // This is an ASSERT because the transparency checks that follow need a mask or an alpha
        // channel to mean anything.
        ASSERT_TRUE(picture.HasMask() || picture.HasAlpha());
        EXPECT_TRUE(picture.IsTransparent(0, 0));
        EXPECT_TRUE(picture.IsTransparent(15, 15));
        EXPECT_FALSE(picture.IsTransparent(5, 9));
        EXPECT_LE(picture.CountColours(), 16u);
    }
}

}  // namespace

namespace {

TEST(ProjectSelectorScreenshot, ShowsTheThreeButtons)
{
    t_project_selector_window* window =
        new t_project_selector_window(nullptr, wxT("Project"), wxDefaultPosition, wxDefaultSize, make_app_icon());
    window->Centre();
    std::string path;
    show_modal_driven(*window, [&](wxDialog&) {
        path = take_screenshot("project_selector");
        click_close_box(window);
    });
    // The window is destroyed before the possible skip, because GTEST_SKIP leaves the test at
    // once.
    window->Destroy();
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
