/*
 * Tests the technical settings dialog against a t_technical_parameters record. It checks that the
 * four size fields and the rounding choice are filled from the record, and that OK parses each
 * field and rounds fractions up to the chosen step. Empty fields read as zero, and an invalid
 * number is refused with a message, focus on the field and the dialog still open. Cancel leaves
 * the record untouched. The fixture fills the record with known values, and run() shows the dialog
 * through show_with_record, which writes back to the record only on OK.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>

#include "dialog_test_util.h"
#include "gui/technical_settings_window.h"
#include "support_wx/wx_test_harness.h"

namespace {

class TechnicalSettingsWindow : public ::testing::Test {
protected:
    TechnicalSettingsWindow()
        : window(new t_technical_settings_window(nullptr, wxT("Technical Settings"), wxPoint(50, 50),
                                                 wxSize(450, 340)))
    {
        t_rectangular_parameters& sizes = record.rectangular;
        sizes.cutter_thickness = t_mixed_number(0, 1, 8);
        sizes.minimal_break_width = 5;
        sizes.minimal_break_length_2d = 7;
        sizes.maximal_cut_length = 2500;
        sizes.minimal_useful_size = t_mixed_number(12, 3, 16);
        // Index 3 is shown by the dialog as "1/16", the step used for rounding unless a test picks
        // another.
        record.round_to_fractional_index = 3;
    }
    ~TechnicalSettingsWindow() override { window->Destroy(); }

    // The command's calling order: fill, centre, show; on OK read back.
    int run(const t_modal_driver::t_action& action) { return show_with_record(*window, record, action); }

    // The text is set directly without typing keys, so fields are checked only when OK is pressed.
    void type(int field, const char* text) { window->size_fields[field]->SetValue(wxString::FromUTF8(text)); }
    std::string shown(int field) const { return utf8(window->size_fields[field]->GetValue()); }
    // Sizes are compared as strings, so "5" and "2 3/8" stand for the stored mixed numbers.
    static std::string text(const t_mixed_number& number) { return mixed_number_to_string(number).c_str(); }
    wxWindow* ok_button() const { return window->FindWindow(wxID_OK); }
    wxWindow* cancel_button() const { return window->FindWindow(wxID_CANCEL); }

    t_technical_parameters record;
    t_technical_settings_window* window;
};

TEST_F(TechnicalSettingsWindow, ShowsTheRecordAndTheTranslatedTexts)
{
    const int result = run([&](wxDialog&) {
        EXPECT_EQ(shown(0), "0 1/8");
        EXPECT_EQ(shown(1), "5");  // the break width; the break length is not shown
        EXPECT_EQ(shown(2), "2500");
        EXPECT_EQ(shown(3), "12 3/16");
        EXPECT_EQ(window->rounding_choice->GetSelection(), 3);
        // Index 3 selects the "1/16" entry out of the five steps in the choice.
        EXPECT_EQ(utf8(window->rounding_choice->GetValue()), "1/16");
        EXPECT_EQ(window->rounding_choice->GetCount(), 5u);
        EXPECT_EQ(utf8(window->GetTitle()), "Settings");
        const char* labels[] = {"Cut thickness", "Minimal break size", "Maximal cut length", "Usable size",
                                "The fractional values must be rounded to"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(utf8(window->labels[i]->GetLabel()), labels[i]);
        EXPECT_TRUE(window->GetIcon().IsOk());
        // The window is at least the 450x340 asked for in the fixture; laying out does not shrink
        // it.
        EXPECT_GE(window->GetSize().x, 450);
        EXPECT_GE(window->GetSize().y, 340);
        expect_contents_fit(*window);
        click_button(cancel_button());
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(text(record.rectangular.minimal_break_length_2d), "7");  // Cancel changes nothing
}

TEST_F(TechnicalSettingsWindow, EmptyFieldsGiveZeroEverywhere)
{
    const int result = run([&](wxDialog&) {
        // All four fields are emptied. After OK each shows "0", and all five record sizes become
        // 0, the break length too.
        for (int i = 0; i < 4; ++i)
            type(i, "");
        click_button(ok_button());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown(i), "0");
    });
    EXPECT_EQ(result, wxID_OK);
    // wxID_OK has the value 5100.
    EXPECT_EQ(result, 5100);
    const t_rectangular_parameters& sizes = record.rectangular;
    for (const t_mixed_number* size : {&sizes.cutter_thickness, &sizes.minimal_break_width,
                                       &sizes.minimal_break_length_2d, &sizes.maximal_cut_length,
                                       &sizes.minimal_useful_size})
        EXPECT_EQ(text(*size), "0");
}

TEST_F(TechnicalSettingsWindow, OkRoundsFractionsUpToTheChosenStep)
{
    int result = run([&](wxDialog&) {
        // 1/3 is about 5.33 sixteenths, which rounds up to 6/16, so "2 1/3" becomes "2 3/8". The
        // decimal "2.3" is kept as typed.
        type(0, "2 1/3");
        type(2, "2.3");
        click_button(ok_button());
        EXPECT_EQ(shown(0), "2 3/8");
        EXPECT_EQ(shown(2), "2.3");
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(text(record.rectangular.cutter_thickness), "2 3/8");
    EXPECT_EQ(text(record.rectangular.maximal_cut_length), "2.3");
    // Both break fields take the one shown value.
    EXPECT_EQ(text(record.rectangular.minimal_break_width), "5");
    EXPECT_EQ(text(record.rectangular.minimal_break_length_2d), "5");

    // The choice made in the dialog, not the record's, sets the step.
    result = run([&](wxDialog&) {
        type(3, "1 1/8");
        // Selection 1 is the "1/4" step. "1 1/8" rounds up to "1 1/4", and the stored "2 3/8" in
        // field 0 rounds up to "2 1/2".
        window->rounding_choice->SetSelection(1);
        EXPECT_EQ(utf8(window->rounding_choice->GetValue()), "1/4");
        click_button(ok_button());
        EXPECT_EQ(shown(3), "1 1/4");
        EXPECT_EQ(shown(0), "2 1/2");
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(text(record.rectangular.minimal_useful_size), "1 1/4");
    EXPECT_EQ(text(record.rectangular.cutter_thickness), "2 1/2");
    // OK also saves the index chosen in the dialog into the record.
    EXPECT_EQ(record.round_to_fractional_index, 1);
}

TEST_F(TechnicalSettingsWindow, RefusedFieldKeepsTheDialogOpenAndTakesTheFocus)
{
    t_message_capture capture;
    const int result = run([&](wxDialog&) {
        // Field 0 holds a negative number and is refused first, with the message "Invalid number:
        // -1". Focus moves to field 0 even though field 3 had it.
        type(0, "-1");
        type(1, "2 1/3");
        type(3, "");
        window->size_fields[3]->SetFocus();
        process_events(50);
        ASSERT_EQ(wxWindow::FindFocus(), window->size_fields[3]);
        click_button(ok_button());
        process_events(100);
        EXPECT_TRUE(window->IsModal());
        EXPECT_TRUE(window->IsShown());
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0], "Invalid number: -1");
        EXPECT_EQ(wxWindow::FindFocus(), window->size_fields[0]);
        // Nothing after the refused field was checked or changed.
        EXPECT_EQ(shown(0), "-1");
        EXPECT_EQ(shown(1), "2 1/3");
        EXPECT_EQ(shown(2), "2500");
        EXPECT_EQ(shown(3), "");

        // A refusal further down: the fields above it are normalised.
        capture.clear();
        // In the second round field 0 normalises to "1 3/8" and field 1 to "2 3/8", both above the
        // refused "abc" in field 2. The empty field 3 lies below it and is left as it is.
        type(0, "1 1/3");
        type(2, "abc");
        window->size_fields[3]->SetFocus();
        process_events(50);
        click_button(ok_button());
        process_events(50);
        ASSERT_EQ(capture.messages().size(), 1u);
        EXPECT_EQ(capture.messages()[0], "Invalid number: abc");
        EXPECT_EQ(shown(0), "1 3/8");
        EXPECT_EQ(shown(1), "2 3/8");
        EXPECT_EQ(shown(3), "");
        EXPECT_EQ(wxWindow::FindFocus(), window->size_fields[2]);
        EXPECT_TRUE(window->IsModal());
        click_button(cancel_button());
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The record keeps "0 1/8" even though field 0 showed a normalised value, because the record
    // is written only on a successful OK.
    EXPECT_EQ(text(record.rectangular.cutter_thickness), "0 1/8");
}

TEST_F(TechnicalSettingsWindow, BreakLengthTakesTheShownBreakWidth)
{
    const int result = run([&](wxDialog&) {
        EXPECT_EQ(shown(1), "5");
        click_button(ok_button());
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(text(record.rectangular.minimal_break_width), "5");
    // With no edits, OK copies the shown break width 5 into the break length as well, replacing
    // the 7 set in the fixture.
    EXPECT_EQ(text(record.rectangular.minimal_break_length_2d), "5");
    EXPECT_EQ(text(record.rectangular.maximal_cut_length), "2500");
    EXPECT_EQ(record.round_to_fractional_index, 3);
}

TEST_F(TechnicalSettingsWindow, ScreenshotOfTheDialog)
{
    std::string path;
    run([&](wxDialog&) {
        type(0, "2 1/3");
        path = take_screenshot("technical_settings");
        click_button(cancel_button());
    });
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
