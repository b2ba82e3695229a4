/*
 * Drives the DXF export options dialog through the test harness. Each test builds a shown frame
 * with the dialog as its child and fills the dialog from a t_dxf_export_options record. It then
 * either reads and sets controls directly or runs show_modal_driven, whose action inspects the
 * dialog inside its modal loop and ends it by clicking OK or Cancel. The tests cover how font
 * heights are shown and read back, which typed heights are refused and where focus goes, how the
 * checkboxes, unit choice and layer fields map onto the record, how the all-layouts choices depend
 * on the layout count and on each other, the texts, and a screenshot.
 */
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>
#include <wx/frame.h>

#include "drawing/drawing_wx/export_dxf_options_window.h"
#include "lang/ui_text.h"
#include "support_wx/wx_test_harness.h"

namespace {

// Every test gets a fresh frame and dialog; the frame is shown so the dialog has a visible parent
// to centre on and to be modal over.
class ExportDxfOptionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Trevalo"), wxPoint(100, 60), wxSize(800, 860));
        parent->Show();
        dialog = new t_export_dxf_options_window(parent, wxT("DXF Options"), wxPoint(50, 50), wxSize(450, 340));
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion, so pending events are run before the next test
        // builds its windows.
        parent->Destroy();  // and the dialog with it
        process_events(20);
    }

    // Shows the record as the export command does and answers the modal
    // result; `action` runs inside the dialog's loop.
    int show(const t_dxf_export_options& options, int layouts, const t_modal_driver::t_action& action)
    {
        // The record is loaded before the layout count is applied, as the export command does;
        // with one layout the all-layouts boxes keep their loaded ticks but are disabled.
        dialog->set_values(options);
        dialog->enable_layout_choices(layouts);
        dialog->CentreOnParent();
        // Returns the modal result code, such as wxID_OK or wxID_CANCEL, of the button that closed
        // the dialog.
        return show_modal_driven(*dialog, action);
    }

    // Looks the child up by its standard id, so OK and Cancel must be created with wxID_OK and
    // wxID_CANCEL; the cast is not checked.
    wxButton* button(int id) { return static_cast<wxButton*>(dialog->FindWindow(id)); }

    wxFrame* parent = nullptr;
    t_export_dxf_options_window* dialog = nullptr;
};

}  // namespace

// Each height must show as plain decimal text without trailing zeros or an exponent, for example
// 1e10 as "10000000000", and survive OK unchanged.
TEST_F(ExportDxfOptionsWindow, HeightsShowAsTypedAndOkKeepsThem)
{
    struct {
        double height;
        const char* shown;
    } cases[] = {{12.5, "12.5"}, {50, "50"}, {0.25, "0.25"}, {1e10, "10000000000"}, {3.125, "3.125"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        t_dxf_export_options options;
        options.font_height = c.height;
        EXPECT_EQ(show(options, 2,
                       [&](wxDialog&) {
                           EXPECT_EQ(dialog->font_height_field->GetValue().ToStdString(), c.shown);
                           click_button(button(wxID_OK));
                       }),
                  wxID_OK);
        t_dxf_export_options back;
        // Starting from -1 makes the later equality prove that get_values wrote the height.
        back.font_height = -1;
        dialog->get_values(back);
        EXPECT_EQ(back.font_height, c.height);
    }
}

// The two texts are checked first so the expected messages below read in English; a non-number
// shows the first text, a colon and what was typed, while zero or a negative value shows only the
// second.
TEST_F(ExportDxfOptionsWindow, RefusedHeightsKeepTheDialogOpenWithTheFocusOnTheField)
{
    const std::string invalid = ui_text(144);
    const std::string not_above_zero = ui_text(386);
    EXPECT_EQ(invalid, "Invalid number");
    EXPECT_EQ(not_above_zero, "Value must be greater than zero");
    struct {
        const char* typed;
        std::string message;
    } cases[] = {{"abc", invalid + ": abc"}, {"0", not_above_zero}, {"-3", not_above_zero},
                 {"nan", invalid + ": nan"}, {"inf", invalid + ": inf"}, {"", invalid + ": "},
                 {"12x", invalid + ": 12x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        t_message_capture capture;
        const int answer = show(t_dxf_export_options(), 1, [&](wxDialog&) {
            // Focus is moved away first so the later check proves the refusal put it back on the
            // height field.
            dialog->unit_choice->SetFocus();
            // ChangeValue sets the text without sending a text-changed event, as if typed before
            // OK.
            dialog->font_height_field->ChangeValue(wxString::FromUTF8(c.typed));
            click_button(button(wxID_OK));
            // Lets the OK handler's message and focus change be handled before they are checked.
            process_events(20);
            EXPECT_TRUE(dialog->IsModal());
            EXPECT_EQ(wxWindow::FindFocus(), dialog->font_height_field);
            // A refused OK must produce exactly one message; the ASSERT ends the action before
            // indexing an empty list.
            ASSERT_EQ(capture.messages().size(), 1u);
            EXPECT_EQ(capture.messages()[0], c.message);
            // The dialog stays open after a refusal, so Cancel is needed to end the modal loop.
            click_button(button(wxID_CANCEL));
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
}

// One Labels box and one Sizes box show the pieces' flags and write back to both sheet and pieces;
// the unit index maps straight onto the choice, and an out-of-range index selects entry 4.
TEST_F(ExportDxfOptionsWindow, ControlsToRecordAndBack)
{
    t_dxf_export_options options;
    options.export_sheet_label = 1;
    options.export_parts_label = 0;
    options.export_sheet_size = 0;
    options.export_parts_size = 1;
    options.measurement_unit = 1;
    options.text_layer_name = "Texte Küche";
    options.parts_layer_name = "P";
    options.sheet_layer_name = "S";
    dialog->set_values(options);
    EXPECT_FALSE(dialog->label_check->GetValue());  // from the pieces' flag
    EXPECT_TRUE(dialog->size_check->GetValue());
    EXPECT_EQ(dialog->unit_choice->GetSelection(), 1);
    // The non-ASCII layer name must pass through UTF-8 into the control unchanged.
    EXPECT_EQ(dialog->text_layer_field->GetValue(), wxString::FromUTF8("Texte Küche"));

    // One box serves the sheet and the pieces; an emptied layer field
    // stores "0".
    dialog->label_check->SetValue(true);
    dialog->size_check->SetValue(false);
    dialog->parts_layer_field->ChangeValue(wxT(""));
    dialog->unit_choice->SetSelection(6);
    t_dxf_export_options back;
    dialog->get_values(back);
    EXPECT_EQ(back.export_parts_label, 1);
    EXPECT_EQ(back.export_sheet_label, 1);
    EXPECT_EQ(back.export_parts_size, 0);
    EXPECT_EQ(back.export_sheet_size, 0);
    EXPECT_EQ(back.measurement_unit, 6);
    EXPECT_STREQ(back.parts_layer_name.c_str(), "0");
    EXPECT_STREQ(back.text_layer_name.c_str(), "Texte Küche");
    EXPECT_STREQ(back.sheet_layer_name.c_str(), "S");

    // A stored unit outside the list shows millimetres.
    options.measurement_unit = 9;
    dialog->set_values(options);
    EXPECT_EQ(dialog->unit_choice->GetSelection(), 4);
}

// With one layout both all-layouts boxes are disabled; with three they are enabled and show the
// record.
TEST_F(ExportDxfOptionsWindow, AllLayoutsChoicesFollowTheProjectAndEachOther)
{
    t_dxf_export_options options;
    options.export_all_diagrams = 1;
    options.export_all_diagrams_in_one_file = 1;
    dialog->set_values(options);
    dialog->enable_layout_choices(1);
    EXPECT_FALSE(dialog->export_all_check->IsEnabled());
    EXPECT_TRUE(dialog->export_all_check->GetValue());
    EXPECT_FALSE(dialog->one_file_check->IsEnabled());

    dialog->set_values(options);
    dialog->enable_layout_choices(3);
    EXPECT_TRUE(dialog->export_all_check->IsEnabled());
    EXPECT_TRUE(dialog->one_file_check->IsEnabled());
    EXPECT_TRUE(dialog->one_file_check->GetValue());

    // Unticking "Export all diagrams" unticks and disables the single file.
    dialog->export_all_check->SetValue(false);
    // SetValue sends no event, so a checkbox event is sent by hand to run the dialog's handler.
    wxCommandEvent untick(wxEVT_CHECKBOX, dialog->export_all_check->GetId());
    untick.SetEventObject(dialog->export_all_check);
    untick.SetInt(0);
    dialog->export_all_check->ProcessWindowEvent(untick);
    EXPECT_FALSE(dialog->one_file_check->GetValue());
    EXPECT_FALSE(dialog->one_file_check->IsEnabled());
    dialog->export_all_check->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, dialog->export_all_check->GetId());
    tick.SetEventObject(dialog->export_all_check);
    tick.SetInt(1);
    dialog->export_all_check->ProcessWindowEvent(tick);
    EXPECT_TRUE(dialog->one_file_check->IsEnabled());
    // Ticking again re-enables the single-file box but leaves it unticked.
    EXPECT_FALSE(dialog->one_file_check->GetValue());

    // A record without "export all" shows the single file unticked and off.
    options.export_all_diagrams = 0;
    dialog->set_values(options);
    EXPECT_FALSE(dialog->one_file_check->GetValue());
    EXPECT_FALSE(dialog->one_file_check->IsEnabled());
}

// Checks the texts the dialog sets when shown, then edits a field and cancels.
TEST_F(ExportDxfOptionsWindow, ShowingSetsTheTextsAndCancelKeepsTheRecord)
{
    t_dxf_export_options options;
    options.font_height = 7;
    const int answer = show(options, 2, [&](wxDialog& shown) {
        EXPECT_EQ(shown.GetTitle(), wxT("DXF Options"));
        EXPECT_EQ(dialog->export_all_check->GetLabel(), wxT("Export all diagrams"));
        EXPECT_EQ(dialog->one_file_check->GetLabel(), wxT("Export all to a single file"));
        EXPECT_EQ(dialog->export_box->GetLabel(), wxT("Export"));
        EXPECT_EQ(dialog->size_check->GetLabel(), wxT("Sizes"));
        EXPECT_EQ(dialog->label_check->GetLabel(), wxT("Labels"));
        EXPECT_EQ(dialog->customer_check->GetLabel(), wxT("Customer name"));
        EXPECT_EQ(dialog->unit_label->GetLabel(), wxT("Measurement unit"));
        EXPECT_EQ(dialog->layer_box->GetLabel(), wxT("Layer's name"));
        EXPECT_EQ(dialog->parts_layer_label->GetLabel(), wxT("Pieces"));
        EXPECT_EQ(dialog->sheet_layer_label->GetLabel(), wxT("Sheet"));
        dialog->font_height_field->ChangeValue(wxT("99"));
        click_button(button(wxID_CANCEL));
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(options.font_height, 7);
}

TEST_F(ExportDxfOptionsWindow, Screenshot)
{
    t_dxf_export_options options;
    options.font_height = 12.5;
    options.text_layer_name = "Texts";
    show(options, 3, [&](wxDialog&) {
        // An empty path means no screenshot was taken; the test passes either way.
        const std::string path = take_screenshot("export_dxf_options_window");
        if (!path.empty())
            std::printf("screenshot: %s\n", path.c_str());
        click_button(button(wxID_CANCEL));
    });
}
