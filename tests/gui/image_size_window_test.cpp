/*
 * Tests drive the image size dialog through show_modal_driven, whose callback runs while the
 * dialog is modal and ends it with a button, the close box or a key. They check that the dialog
 * takes its size from g_interface_settings when it is made and is relabelled each time it is
 * shown. Bad size texts must be refused with a captured message while the dialog stays modal, and
 * whole numbers from 1 to 4096 must be accepted. The field text and the current or all images
 * choice are expected to carry over between showings, and a refusal returns the focus to the size
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/interface_settings.h"
#include "gui/image_size_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

// As the save picture command makes it on first use.
t_image_size_window* make_image_size_dialog()
{
    // The title given at construction is replaced when the dialog is shown, as the first test
    // checks.
    return new t_image_size_window(nullptr, wxString::FromUTF8(ui_text(238)), wxDefaultPosition, wxDefaultSize,
                                   wxNullIcon);
}

struct t_refusal {
    const char* text;
    const char* message;
};

// Each bad text is paired with its exact message. Fractions and trailing letters count as invalid
// numbers, while zero, negatives and blanks-only text fall under the zero rule, with the blanks
// dropped from the message.
const t_refusal refusals[] = {
    {"4097", "The number is too big!: 4097"},
    {"0", "Value must be greater than zero: 0"},
    {"-5", "Value must be greater than zero: -5"},
    {"12a", "Invalid number: 12a"},
    {"1.5", "Invalid number: 1.5"},
    {"", "Invalid number: "},
    {"   ", "Value must be greater than zero: "},
};

}  // namespace

TEST(ImageSizeWindow, MadeFromTheStoredSizeAndRelabelledWhenShown)
{
    load_texts_english();
    int32_t stored = g_interface_settings.settings.image_size_to_file;
    // The stored size is set only for construction and restored before the checks, so the field's
    // "1234" shows it was read when the dialog was made.
    g_interface_settings.settings.image_size_to_file = 1234;
    t_image_size_window* dialog = make_image_size_dialog();
    g_interface_settings.settings.image_size_to_file = stored;

    EXPECT_EQ(dialog->GetTitle(), wxT("Print"));
    EXPECT_EQ(dialog->size_field->GetValue(), wxT("1234"));
    EXPECT_EQ(dialog->height_label->GetLabel(), wxT("Height"));
    EXPECT_EQ(dialog->current_image_radio->GetLabel(), wxT("Save the current image"));
    EXPECT_EQ(dialog->all_images_radio->GetLabel(), wxT("Save all images"));
    EXPECT_TRUE(dialog->current_image_radio->GetValue());
    EXPECT_FALSE(dialog->all_images_radio->GetValue());

    wxString title, label;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        title = shown.GetTitle();
        // Labels are read inside the callback because the relabelling happens on showing.
        label = dialog->height_label->GetLabel();
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(title, wxT("Save"));
    EXPECT_EQ(label, wxT("Height (pixels) [1..4096]"));
    // The whole label fits the dialog after the relabelling.
    EXPECT_GE(dialog->height_label->GetSize().GetWidth(), dialog->height_label->GetBestSize().GetWidth());
    dialog->Destroy();
}

TEST(ImageSizeWindow, RefusedTextsKeepTheDialogOpen)
{
    load_texts_english();
    t_image_size_window* dialog = make_image_size_dialog();
    t_message_capture capture;
    std::vector<bool> still_open;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        for (const t_refusal& refusal : refusals) {
            dialog->size_field->ChangeValue(wxString::FromUTF8(refusal.text));
            click_button(shown.FindWindow(wxID_OK));
            // IsModal after each click tells whether the refusal kept the dialog open.
            still_open.push_back(shown.IsModal());
        }
        // Trailing blanks are accepted, so "800  " ends the dialog with a size of 800.
        dialog->size_field->ChangeValue(wxT("800  "));
        click_button(shown.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->get_size(), 800);
    const size_t count = sizeof refusals / sizeof refusals[0];
    ASSERT_EQ(still_open.size(), count);
    ASSERT_EQ(capture.messages().size(), count);
    for (size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(still_open[i]) << refusals[i].text;
        EXPECT_EQ(capture.messages()[i], refusals[i].message);
    }
    dialog->Destroy();
}

TEST(ImageSizeWindow, ValidSizesEndWithOkAndTheTextStaysForTheNextShowing)
{
    t_image_size_window* dialog = make_image_size_dialog();
    t_message_capture capture;
    // Both ends of the range, 1 and 4096, are accepted without a message.
    for (const char* text : {"720", "4096", "1"}) {
        int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
            dialog->size_field->ChangeValue(wxString::FromUTF8(text));
            click_button(shown.FindWindow(wxID_OK));
        });
        EXPECT_EQ(result, wxID_OK) << text;
        EXPECT_EQ(dialog->get_size(), std::stoi(text));
    }
    EXPECT_TRUE(capture.messages().empty());

    // The last typed text stays, even a refused one after Cancel.
    wxString seen;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        seen = dialog->size_field->GetValue();
        // Cancel does not validate, so "9999" raises no message and is still in the field at the
        // next showing.
        dialog->size_field->ChangeValue(wxT("9999"));
        dialog->all_images_radio->SetValue(true);
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(seen, wxT("1"));
    EXPECT_TRUE(capture.messages().empty());
    result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        seen = dialog->size_field->GetValue();
        EXPECT_TRUE(dialog->all_images_radio->GetValue());
        // The close box answers wxID_CANCEL, as the Cancel button does.
        click_close_box(&shown);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(seen, wxT("9999"));
    EXPECT_TRUE(capture.messages().empty());
    dialog->Destroy();
}

TEST(ImageSizeWindowFocus, RefusalPutsTheFocusInTheField)
{
    t_image_size_window* dialog = make_image_size_dialog();
    t_message_capture capture;
    wxWindow* focus_after = nullptr;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        // Focus is put on OK first, so the move back to the size field after the refusal can be
        // seen.
        shown.FindWindow(wxID_OK)->SetFocus();
        process_events(100);
        dialog->size_field->ChangeValue(wxT("4097"));
        click_button(shown.FindWindow(wxID_OK));
        process_events(100);
        focus_after = wxWindow::FindFocus();
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(focus_after, dialog->size_field);
    dialog->Destroy();
}

// The choice between the current image and all images, as the user leaves
// it; it stays from one showing to the next.
TEST(ImageSizeWindow, AllImagesTellsTheChoice)
{
    t_image_size_window* dialog = make_image_size_dialog();
    EXPECT_FALSE(dialog->is_all_images());
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        dialog->all_images_radio->SetValue(true);
        click_button(shown.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog->is_all_images());
    EXPECT_FALSE(dialog->current_image_radio->GetValue());
    bool offered_all = false;
    // The choice made before OK is still offered at the next showing, and a change followed by
    // Cancel is kept as well.
    result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        offered_all = dialog->is_all_images();
        dialog->current_image_radio->SetValue(true);
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_TRUE(offered_all);
    EXPECT_FALSE(dialog->is_all_images());
    dialog->Destroy();
}
