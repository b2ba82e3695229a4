/*
 * Tests drive the Insert piece dialog against a project placed in g_project, reading its labels,
 * its answers and the t_part that get_values fills. The fixture swaps the global project in for
 * each test and restores it, along with the set_piece_colour_chooser hook, so no test leaves its
 * settings behind. OK checks both size fields and rounds an accepted fraction to the project's
 * step, writing it back in normal form. A refused text stays as typed and keeps the dialog open.
 * The colour comes either from a chooser a test can replace with a plain function, or from the
 * real colour dialog answered through wxWidgets' modal dialog testing.
 */
#include <gtest/gtest.h>

#include <wx/colordlg.h>

#include "data/part.h"
#include "gui/insert_piece_window.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"

namespace {

// As the Insert piece command makes it, with a project whose technical
// parameters round fractions to sixteenths.
class InsertPieceWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_texts_english();
        previous_project = g_project;
        // The step is set before the dialog is made, and g_project points at this local project
        // for the length of each test.
        project.technical_parameters->round_to_fractional_index = 3;
        g_project = &project;
        dialog = new t_insert_piece_window(nullptr, wxT("Insert piece"), wxPoint(50, 50), wxSize(450, 340));
        dialog->CentreOnScreen(wxBOTH);
        // Fields start cleared and the colour panel white, as the dialog is before its first use.
        dialog->clear_values();
    }
    void TearDown() override
    {
        dialog->Destroy();
        g_project = previous_project;
        // The chooser is reset to nullptr so a replacement set by one test does not reach the
        // next.
        set_piece_colour_chooser(nullptr);
    }

    void click_colour_panel()
    {
        // A left-button release is handed straight to the panel's own handlers; that release is
        // what opens the chooser.
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(dialog->colour_panel);
        dialog->colour_panel->HandleWindowEvent(release);
    }

    t_cutting_project project;
    t_cutting_project* previous_project = nullptr;
    t_insert_piece_window* dialog = nullptr;
};

wxColour g_chosen_colour;
bool choose_fixed_colour(wxWindow*, wxColour& colour)
{
    // Hands over the colour the test chose and reports acceptance.
    colour = g_chosen_colour;
    return true;
}
bool cancel_colour(wxWindow*, wxColour& colour)
{
    colour = wxColour(1, 2, 3);  // a cancelled chooser's colour is not taken
    return false;
}

// Answers the real colour dialog in place of the user and notes the colour
// it was preset with. (The GTK dialog reads its colour back from its own
// widget after an OK, so a colour cannot be handed in this way: the tests
// that choose a colour replace the chooser.)
class t_expect_colour : public wxExpectModalBase<wxColourDialog, t_expect_colour> {
public:
    explicit t_expect_colour(int id) : id(id) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        // The colour the dialog was opened with is kept so the test can compare it with the panel.
        preset = dialog->GetColourData().GetColour();
        return id;
    }

public:
    // mutable because OnInvoked is const yet must record the preset.
    mutable wxColour preset;

private:
    int id;
};

}  // namespace

TEST_F(InsertPieceWindow, MadeWithEnglishTextsAndRelabelledWhenShown)
{
    EXPECT_EQ(dialog->GetName(), wxT("dialog"));
    EXPECT_NE(dialog->GetWindowStyleFlag() & wxCLOSE_BOX, 0);
    EXPECT_TRUE(dialog->GetIcon().IsOk());
    EXPECT_EQ(dialog->GetIcon().GetWidth(), 32);
    EXPECT_EQ(dialog->GetSize(), wxSize(450, 340));
    EXPECT_EQ(dialog->length_field->GetName(), wxT("text"));
    EXPECT_EQ(dialog->colour_panel->GetName(), wxT("panel"));
    EXPECT_EQ(dialog->colour_panel->GetSize(), wxSize(40, 30));
    EXPECT_EQ(dialog->colour_label->GetLabel(), wxT("Color"));

    // Texts 156 and 140 are replaced; while shown, they supply the length label and the title, and
    // the other labels stay English.
    t_ui_text_item changed[] = {{156, "Longueur"}, {140, "Insérer une pièce"}};
    store_ui_texts(changed, 2);
    wxString title, length, width, label, colour, customer;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        title = shown.GetTitle();
        length = dialog->length_label->GetLabel();
        width = dialog->width_label->GetLabel();
        label = dialog->label_label->GetLabel();
        colour = dialog->colour_label->GetLabel();
        customer = dialog->customer_label->GetLabel();
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    // English texts are restored so the next showing relabels the title back to "Insert piece".
    load_texts_english();
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(title, wxString::FromUTF8("Insérer une pièce"));
    EXPECT_EQ(length, wxT("Longueur"));
    EXPECT_EQ(width, wxT("Width"));
    EXPECT_EQ(label, wxT("Label"));
    EXPECT_EQ(colour, wxT("Color"));
    EXPECT_EQ(customer, wxT("Customer"));

    result = show_modal_driven(*dialog, [&](wxDialog& shown) { title = shown.GetTitle(); click_close_box(&shown); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(title, wxT("Insert piece"));
    // Escape also ends the dialog with wxID_CANCEL.
    result = show_modal_driven(*dialog, [&](wxDialog& shown) { press_key(&shown, WXK_ESCAPE); });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(InsertPieceWindow, SizesAreRoundedToTheStepBeforeTheDialogAnswers)
{
    t_message_capture capture;
    wxString length_before_end;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        dialog->length_field->ChangeValue(wxT("600 1/3"));
        dialog->width_field->ChangeValue(wxT("400"));
        click_button(shown.FindWindow(wxID_OK));
        // Read inside the callback after OK, so the rounded length is already in the field before
        // the dialog returns.
        length_before_end = dialog->length_field->GetValue();
    });
    EXPECT_EQ(result, 5100);
    EXPECT_TRUE(capture.messages().empty());
    // 1/3 is 5.33 sixteenths, and the expected 3/8 is 6/16, the next sixteenth above it. It is
    // stored reduced, with numerator 3 and denominator 8, and is worth 600.375.
    EXPECT_EQ(length_before_end, wxT("600 3/8"));
    EXPECT_EQ(dialog->width_field->GetValue(), wxT("400"));

    t_part part;
    dialog->get_values(part);
    EXPECT_EQ(part.length.numerator, 3);
    EXPECT_EQ(part.length.denominator, 8);
    EXPECT_DOUBLE_EQ(part.length.to_double(), 600.375);
    EXPECT_DOUBLE_EQ(part.width.to_double(), 400.0);
    // White panel, empty label and customer.
    EXPECT_EQ(part.color, 0xFFFFFF);
    EXPECT_STREQ(part.label.c_str(), "");
    EXPECT_STREQ(part.customer.c_str(), "");
}

TEST_F(InsertPieceWindow, TheStepComesFromTheTechnicalParameters)
{
    // The step is changed after the dialog was made, so it must be read when OK is pressed. 1/3
    // becomes 1/2, while the width 2.25 is expected back unchanged.
    project.technical_parameters->round_to_fractional_index = 0;  // halves
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        dialog->length_field->ChangeValue(wxT("600 1/3"));
        dialog->width_field->ChangeValue(wxT("2.25"));
        click_button(shown.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->length_field->GetValue(), wxT("600 1/2"));
    EXPECT_EQ(dialog->width_field->GetValue(), wxT("2.25"));
}

TEST_F(InsertPieceWindow, RefusedSizesKeepTheDialogOpenAndTheirText)
{
    t_message_capture capture;
    struct t_case {
        const char* length;
        const char* width;
        std::vector<std::string> messages;
        const char* length_after;  // a refused text is left as typed
        const char* width_after;   // an accepted one is in normal form
    };
    // Length is checked before width, so when both are bad the length message comes first. Zero
    // and negative sizes count as invalid numbers. An accepted length is still rewritten, "2 1/3"
    // becoming "2 3/8", even when the width is refused.
    const t_case cases[] = {
        {"", "400", {"Invalid number: "}, "", "400"},
        {"500", "", {"Invalid number: "}, "500", ""},
        {"0", "400", {"Invalid number: 0"}, "0", "400"},
        {"-5", "400", {"Invalid number: -5"}, "-5", "400"},
        {"2 1/3", "-5", {"Invalid number: -5"}, "2 3/8", "-5"},
        {"abc", "-5", {"Invalid number: abc", "Invalid number: -5"}, "abc", "-5"},
        {"", "", {"Invalid number: ", "Invalid number: "}, "", ""},
    };
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        for (const t_case& c : cases) {
            // Messages are cleared for each case, so the comparison holds only what that OK
            // produced.
            capture.clear();
            dialog->length_field->ChangeValue(wxString::FromUTF8(c.length));
            dialog->width_field->ChangeValue(wxString::FromUTF8(c.width));
            click_button(shown.FindWindow(wxID_OK));
            EXPECT_TRUE(shown.IsModal()) << c.length << " / " << c.width;
            EXPECT_EQ(capture.messages(), c.messages) << c.length << " / " << c.width;
            EXPECT_EQ(dialog->length_field->GetValue().utf8_string(), c.length_after);
            EXPECT_EQ(dialog->width_field->GetValue().utf8_string(), c.width_after);
        }
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(InsertPieceWindow, ChosenColourBecomesThePartColour)
{
    g_chosen_colour = wxColour(255, 128, 0);
    set_piece_colour_chooser(choose_fixed_colour);
    // The chosen colour is painted on the panel at once.
    click_colour_panel();
    EXPECT_EQ(dialog->colour_panel->GetBackgroundColour(), wxColour(255, 128, 0));
    // A cancelled chooser keeps the panel's colour.
    set_piece_colour_chooser(cancel_colour);
    click_colour_panel();
    EXPECT_EQ(dialog->colour_panel->GetBackgroundColour(), wxColour(255, 128, 0));

    dialog->length_field->ChangeValue(wxT("100"));
    dialog->width_field->ChangeValue(wxT("50 1/2"));
    dialog->label_field->ChangeValue(wxString::FromUTF8("Tür"));
    dialog->customer_field->ChangeValue(wxT("Smith"));
    t_part part;
    dialog->get_values(part);
    // 33023 is 255 + 128 × 256 + 0 × 65536, the panel's colour with red in the low byte.
    EXPECT_EQ(part.color, 33023);
    EXPECT_STREQ(part.label.c_str(), "Tür");
    EXPECT_STREQ(part.customer.c_str(), "Smith");
    EXPECT_DOUBLE_EQ(part.width.to_double(), 50.5);

    // The next showing starts white again.
    dialog->clear_values();
    EXPECT_EQ(dialog->colour_panel->GetBackgroundColour(), *wxWHITE);
    EXPECT_TRUE(dialog->length_field->IsEmpty());
    EXPECT_TRUE(dialog->label_field->IsEmpty());
}

TEST_F(InsertPieceWindow, StandardColourDialogIsPresetWithThePanelColour)
{
    // (10, 20, 30) appears in HTML form as #0A141E.
    dialog->colour_panel->SetBackgroundColour(wxColour(10, 20, 30));
    t_expect_colour cancelled(wxID_CANCEL);
    // Cancelling the real dialog leaves the panel as it was.
    wxTEST_DIALOG(click_colour_panel(), cancelled);
    EXPECT_EQ(cancelled.preset.GetAsString(wxC2S_HTML_SYNTAX), wxT("#0A141E"));
    EXPECT_EQ(dialog->colour_panel->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX), wxT("#0A141E"));

    t_expect_colour accepted(wxID_OK);
    // OK with the preset unchanged leaves the same colour on the panel.
    wxTEST_DIALOG(click_colour_panel(), accepted);
    EXPECT_EQ(accepted.preset.GetAsString(wxC2S_HTML_SYNTAX), wxT("#0A141E"));
    EXPECT_EQ(dialog->colour_panel->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX), wxT("#0A141E"));
}

TEST_F(InsertPieceWindow, EmptySizeLeavesThePartAsItWas)
{
    t_part part;
    part.length = 7.0;
    part.width = 3.0;
    part.label = "keep";
    part.color = 42;
    dialog->length_field->ChangeValue(wxT("100"));
    dialog->label_field->ChangeValue(wxT("new"));
    // With the width still empty, get_values changes nothing, not even the label and colour whose
    // fields hold text.
    dialog->get_values(part);
    EXPECT_DOUBLE_EQ(part.length.to_double(), 7.0);
    EXPECT_DOUBLE_EQ(part.width.to_double(), 3.0);
    EXPECT_STREQ(part.label.c_str(), "keep");
    EXPECT_EQ(part.color, 42);

    // The same holds when only the length is empty.
    dialog->length_field->ChangeValue(wxT(""));
    dialog->width_field->ChangeValue(wxT("100"));
    dialog->get_values(part);
    EXPECT_DOUBLE_EQ(part.length.to_double(), 7.0);
    EXPECT_STREQ(part.label.c_str(), "keep");
}

TEST_F(InsertPieceWindow, FocusGoesToTheLengthFieldWhenShownAndWhenRefused)
{
    t_message_capture capture;
    wxWindow* focus_when_shown = nullptr;
    wxWindow* focus_after_refusal = nullptr;
    int result = show_modal_driven(*dialog, [&](wxDialog& shown) {
        // Events are processed so the focus set on showing has arrived before it is read.
        process_events(100);
        focus_when_shown = wxWindow::FindFocus();
        // Focus is moved away first, so the check after the refusal shows the dialog put it back
        // in the length field.
        dialog->label_field->SetFocus();
        process_events(50);
        dialog->width_field->ChangeValue(wxT("400"));
        // The length is still empty from clear_values, so OK refuses with a single message.
        click_button(shown.FindWindow(wxID_OK));
        process_events(100);
        focus_after_refusal = wxWindow::FindFocus();
        click_button(shown.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"Invalid number: "});
    EXPECT_EQ(focus_when_shown, dialog->length_field);
    EXPECT_EQ(focus_after_refusal, dialog->length_field);
}
