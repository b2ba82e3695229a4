/*
 * Tests the dialog that chooses which of four project sections to save or load. It checks how
 * set_options turns a t_save_load_options record into enabled and ticked boxes, how clicking
 * Results changes the other boxes, which bytes 0-3 come back on OK, and the labels and layout. The
 * fixture copies g_save_load_options before each test and restores it after, because set_options
 * writes that global. boxes() renders the four boxes as text through sections_text. run() follows
 * the command's order of calls and collects the chosen bytes as digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_util.h"
#include "gui/app_icon_picture.h"
#include "gui/project_save_load_options_window.h"
#include "support/project_sections_cases.h"
#include "support_wx/wx_test_harness.h"

namespace {

class ProjectSaveLoadOptionsWindow : public ::testing::Test {
protected:
    // The global is copied before the window exists, so the destructor can undo whatever
    // set_options stores in it.
    ProjectSaveLoadOptionsWindow()
        : saved(g_save_load_options),
          window(new t_project_save_load_options_window(nullptr, wxT("Options"), wxDefaultPosition, wxDefaultSize,
                                                        make_app_icon()))
    {
        window->Centre();
    }
    ~ProjectSaveLoadOptionsWindow() override
    {
        window->Destroy();
        // The window is destroyed first and the global restored after, so later tests start from
        // the same record.
        g_save_load_options = saved;
    }

    // The boxes as the plain tests write them.
    std::string boxes() const
    {
        t_project_sections_choice choice;
        for (int i = 0; i < t_project_sections_choice::count; ++i) {
            // IsThisEnabled reads the box's own state, so a box counts as enabled even when its
            // parent is disabled.
            choice.boxes[i].enabled = window->section_boxes[i]->IsThisEnabled() ? 1 : 0;
            choice.boxes[i].ticked = window->section_boxes[i]->GetValue() ? 1 : 0;
        }
        return sections_text(choice);
    }

    // A click on a box as the user gives it: the tick flips, then the box's
    // event.
    void click(int which)
    {
        wxCheckBox* box = window->section_boxes[which];
        // An ASSERT failure here returns only from click, and the calling test goes on to its next
        // step.
        ASSERT_TRUE(box->IsThisEnabled());
        // The tick is flipped before the event is sent, so the handler reads the new value, as it
        // would after a real click.
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(box->GetValue() ? 1 : 0);
        box->HandleWindowEvent(event);
    }

    // The command's calling order: options in, centre, show, bytes out on OK.
    int run(const t_save_load_options& options, const t_modal_driver::t_action& action, std::string& chosen)
    {
        window->set_options(options);
        const int result = show_modal_driven(*window, action);
        // chosen is cleared first, so a Cancel leaves it empty rather than holding the previous
        // run's bytes.
        chosen.clear();
        if (result == wxID_OK) {
            // out starts as a copy of the input, so any byte get_options does not write keeps its
            // old value.
            t_save_load_options out = options;
            window->get_options(out);
            for (int i = 0; i < 4; ++i)
                chosen += static_cast<char>('0' + out.flags[i]);
            for (int i = 4; i < 16; ++i)
                EXPECT_EQ(out.flags[i], options.flags[i]) << "byte " << i;
        }
        return result;
    }

    t_save_load_options saved;
    t_project_save_load_options_window* window;
};

TEST_F(ProjectSaveLoadOptionsWindow, BoxesFollowTheSectionsAndTheResultsRule)
{
    using c = t_project_sections_choice;
    struct t_case {
        const char* what;
        t_save_load_options options;
        const char* shown;
        const char* after_unticking_results;  // null: Results cannot be clicked
        const char* chosen;                   // bytes 0-3 after OK without clicks
    };
    const t_case cases[] = {
        {"a file with every section", sections_available(1, 1, 1, 1), "eT eT eT ET", "ET ET ET Et", "1111"},
        {"a file without results", sections_available(1, 1, 1, 0), "ET ET ET et", nullptr, "1110"},
        {"a file of parts and results", sections_available(1, 0, 0, 1), "eT et et ET", "ET et et Et", "1001"},
        {"results without stock", sections_available(1, 0, 1, 1), "eT et eT ET", "ET et ET Et", "1011"},
        {"saving without 2-D results", sections_available(1, 1, 1, 0), "ET ET ET et", nullptr, "1110"},
    };
    // Each case runs once with OK and no clicks. When Results can be clicked, it runs again:
    // Results is unticked and ticked again, the boxes must return to their first state, and the
    // run ends with Cancel.
    for (const t_case& tc : cases) {
        std::string chosen;
        int result = run(tc.options,
                         [&](wxDialog&) {
                             EXPECT_EQ(boxes(), tc.shown) << tc.what;
                             click_button(window->FindWindow(wxID_OK));
                         },
                         chosen);
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(chosen, tc.chosen) << tc.what;
        if (tc.after_unticking_results == nullptr)
            continue;
        result = run(tc.options,
                     [&](wxDialog&) {
                         click(c::results);
                         EXPECT_EQ(boxes(), tc.after_unticking_results) << tc.what;
                         click(c::results);
                         EXPECT_EQ(boxes(), tc.shown) << tc.what;
                         click_button(window->FindWindow(wxID_CANCEL));
                     },
                     chosen);
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

// The first run leaves only stock ticked, so the bytes come back as "0100". In the second run,
// ticking Results again restores every available box, whatever was clicked in between, and the
// bytes come back as "1111".
TEST_F(ProjectSaveLoadOptionsWindow, RetickingResultsTicksEveryAvailableBoxAgain)
{
    using c = t_project_sections_choice;
    std::string chosen;
    run(sections_available(1, 1, 1, 1),
        [&](wxDialog&) {
            click(c::results);
            click(c::parts);
            click(c::parameters);
            EXPECT_EQ(boxes(), "Et ET Et Et");
            click_button(window->FindWindow(wxID_OK));
        },
        chosen);
    EXPECT_EQ(chosen, "0100");
    run(sections_available(1, 1, 1, 1),
        [&](wxDialog&) {
            click(c::results);
            click(c::parts);
            click(c::stock);
            click(c::results);
            EXPECT_EQ(boxes(), "eT eT eT ET");
            click_button(window->FindWindow(wxID_OK));
        },
        chosen);
    EXPECT_EQ(chosen, "1111");
}

TEST_F(ProjectSaveLoadOptionsWindow, SetOptionsRemembersTheRecordAndSetTicksTicks)
{
    t_save_load_options options = sections_available(1, 0, 1, 0);
    // Byte 13 lies outside the four section bytes; it is set to check that set_options copies the
    // whole 16-byte record into the global.
    options.flags[13] = 1;
    window->set_options(options);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g_save_load_options.flags[i], options.flags[i]) << i;
    t_save_load_options ticks = sections_available(0, 0, 0, 0);
    ticks.flags[0] = 0;
    ticks.flags[1] = 1;
    ticks.flags[2] = 1;
    ticks.flags[3] = 0;
    window->set_ticks(ticks);
    // The enabled state still follows the availability (1,0,1,0) given to set_options, while the
    // ticks follow bytes 0-3 of the record given to set_ticks, (0,1,1,0).
    EXPECT_EQ(boxes(), "Et eT ET et");
}

TEST_F(ProjectSaveLoadOptionsWindow, LabelsAndLayout)
{
    std::string chosen;
    const int result = run(sections_available(1, 1, 1, 1),
                           [&](wxDialog&) {
                               EXPECT_EQ(utf8(window->GetTitle()), "Options");
                               const char* labels[] = {"PIECES", "STOCK", "Settings (Technical)", "Results"};
                               for (int i = 0; i < 4; ++i)
                                   EXPECT_EQ(utf8(window->section_boxes[i]->GetLabel()), labels[i]);
                               EXPECT_TRUE(window->GetIcon().IsOk());
                               expect_contents_fit(*window);
                               // Closing through the close box ends the loop with wxID_CANCEL, as
                               // the check below the run expects.
                               click_close_box(window);
                           },
                           chosen);
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(ProjectSaveLoadOptionsWindow, ScreenshotOfResultsWithoutStock)
{
    std::string chosen;
    std::string path;
    run(sections_available(1, 0, 1, 1),
        [&](wxDialog&) {
            path = take_screenshot("project_options");
            click_button(window->FindWindow(wxID_CANCEL));
        },
        chosen);
    // take_screenshot returns an empty path when no picture could be taken, and the test is then
    // skipped rather than failed.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
