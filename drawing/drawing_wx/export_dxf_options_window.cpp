/*
 * Builds and runs the DXF export options dialog. The constructor lays out the export check boxes,
 * the unit list, the font height field and three layer-name rows, then binds the handlers.
 * set_values and get_values copy between the controls and a t_dxf_export_options. on_ok checks the
 * typed height before closing with wxID_OK, and on_show reapplies the interface texts each time
 * the dialog appears. The one-file box follows the export-all box: whenever export-all is off,
 * one-file is cleared and disabled.
 */
#include "drawing/drawing_wx/export_dxf_options_window.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/sizer.h>

#include "drawing/dxf_font_height.h"
#include "foundation/foundation_wx/size_text_checks.h"
#include "lang/ui_text.h"

// Cleared again by the destructor when it points at the dialog being destroyed.
t_export_dxf_options_window* g_export_dxf_options_window = nullptr;

namespace {

// Interface text of the given entry, read as UTF-8.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// The dialog's own 32 x 32 icon: a sheet with two cut pieces.
wxIcon make_dxf_options_icon()
{
    wxBitmap picture(32, 32);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(40, 40, 40), 2));
        dc.SetBrush(wxBrush(wxColour(230, 200, 150)));
        dc.DrawRectangle(2, 4, 28, 24);
        dc.SetBrush(wxBrush(wxColour(120, 160, 220)));
        dc.DrawRectangle(4, 6, 14, 10);
        dc.DrawRectangle(4, 17, 10, 9);
    }
    wxIcon icon;
    icon.CopyFromBitmap(picture);
    return icon;
}

}  // namespace

t_export_dxf_options_window::t_export_dxf_options_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& position, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog"))
{
    SetIcon(make_dxf_options_icon());
    // The labels set here are replaced by apply_texts on every show.
    export_all_check = new wxCheckBox(this, wxID_ANY, wxT("Export all diagrams"));
    one_file_check = new wxCheckBox(this, wxID_ANY, text_of(526));
    wxStaticBoxSizer* export_sizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Export"));
    export_box = export_sizer->GetStaticBox();
    // The export boxes are children of the static box, as wxStaticBoxSizer expects.
    sheet_check = new wxCheckBox(export_box, wxID_ANY, wxT("Sheet"));
    size_check = new wxCheckBox(export_box, wxID_ANY, wxT("Size"));
    quantity_check = new wxCheckBox(export_box, wxID_ANY, wxT("Quantity"));
    label_check = new wxCheckBox(export_box, wxID_ANY, wxT("Label"));
    customer_check = new wxCheckBox(export_box, wxID_ANY, wxT("Customer"));
    for (wxCheckBox* box : {sheet_check, size_check, quantity_check, label_check, customer_check})
        export_sizer->Add(box, 0, wxTOP, 10);
    unit_label = new wxStaticText(this, wxID_ANY, wxT("Measurement unit"));
    const wxString units[] = {wxT("Unitless"),    wxT("Inches"),      wxT("Feet"),  wxT("Miles"),
                              wxT("Millimeters"), wxT("Centimeters"), wxT("Meters")};
    // A read-only list of 7 units, starting with index 4, millimetres, selected.
    unit_choice = new wxComboBox(this, wxID_ANY, wxT("Millimeters"), wxDefaultPosition, wxDefaultSize, 7, units,
                                 wxCB_READONLY);
    unit_choice->SetSelection(4);
    font_label = new wxStaticText(this, wxID_ANY, wxT("Font"));
    font_height_field = new wxTextCtrl(this, wxID_ANY, wxT("20"));

    wxStaticBoxSizer* layer_sizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Layer Name"));
    layer_box = layer_sizer->GetStaticBox();
    // Each row ties a label member and a field member to its text. One loop then creates and lays
    // out all three layer rows, each field starting as "0".
    struct {
        wxStaticText** label;
        wxTextCtrl** field;
        const wxChar* text;
    } rows[] = {{&text_layer_label, &text_layer_field, wxT("Text")},
                {&parts_layer_label, &parts_layer_field, wxT("Pieces")},
                {&sheet_layer_label, &sheet_layer_field, wxT("Sheet")}};
    for (auto& row : rows) {
        *row.label = new wxStaticText(layer_box, wxID_ANY, row.text);
        *row.field = new wxTextCtrl(layer_box, wxID_ANY, wxT("0"));
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(*row.label, 0, wxALIGN_CENTER_VERTICAL);
        line->Add(*row.field, 1, wxLEFT | wxEXPAND, 10);
        layer_sizer->Add(line, 0, wxTOP | wxEXPAND, 10);
    }

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* item : std::initializer_list<wxWindow*>{export_all_check, one_file_check})
        column->Add(item, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(export_sizer, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    for (wxWindow* item : std::initializer_list<wxWindow*>{unit_label, unit_choice, font_label, font_height_field})
        column->Add(item, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    column->Add(layer_sizer, 0, wxALL | wxEXPAND, 10);
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND);
    // The standard sizer gives the buttons the ids wxID_OK and wxID_CANCEL, which the OK binding
    // below relies on.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxBOTTOM, 10);
    SetSizer(top);
    // The size asked for, grown where the toolkit's controls need more room,
    // so that no control is cut off.
    const wxSize needed = top->GetMinSize();
    // The minimum also stops the user from shrinking the dialog below what its controls need.
    SetMinClientSize(needed);
    SetClientSize(wxSize(std::max(GetClientSize().x, needed.x), std::max(GetClientSize().y, needed.y)));

    export_all_check->Bind(wxEVT_CHECKBOX, &t_export_dxf_options_window::on_export_all_changed, this);
    // on_ok does not skip the event, so the dialog's default OK handling does not run. The dialog
    // closes on OK only when the height is accepted.
    Bind(wxEVT_BUTTON, &t_export_dxf_options_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_export_dxf_options_window::on_show, this);
}

t_export_dxf_options_window::~t_export_dxf_options_window()
{
    // Clears the global only if it still points at this dialog.
    if (g_export_dxf_options_window == this)
        g_export_dxf_options_window = nullptr;
}

void t_export_dxf_options_window::apply_texts()
{
    // The title is "DXF " followed by entry 523.
    SetTitle(wxT("DXF ") + text_of(523));
    export_all_check->SetLabel(text_of(525));
    one_file_check->SetLabel(text_of(526));
    export_box->SetLabel(text_of(107));
    sheet_check->SetLabel(text_of(297));
    size_check->SetLabel(text_of(321));
    quantity_check->SetLabel(text_of(253));
    label_check->SetLabel(text_of(150));
    customer_check->SetLabel(text_of(60));
    unit_label->SetLabel(text_of(527));
    layer_box->SetLabel(text_of(524));
    // The text layer label stays the fixed word Text in every language.
    text_layer_label->SetLabel(wxT("Text"));
    parts_layer_label->SetLabel(text_of(3));
    sheet_layer_label->SetLabel(text_of(297));
    // Relays out the dialog, since translated labels can change the controls' widths.
    Layout();
}

void t_export_dxf_options_window::set_values(const t_dxf_export_options& options)
{
    export_all_check->SetValue(options.export_all_diagrams != 0);
    one_file_check->SetValue(options.export_all_diagrams_in_one_file != 0);
    // With export-all off, the stored one-file flag is shown cleared and the box disabled, as
    // on_export_all_changed does.
    if (options.export_all_diagrams) {
        one_file_check->Enable();
    } else {
        one_file_check->SetValue(false);
        one_file_check->Disable();
    }
    sheet_check->SetValue(options.export_sheet != 0);
    quantity_check->SetValue(options.export_sheet_quantity != 0);
    label_check->SetValue(options.export_parts_label != 0);
    size_check->SetValue(options.export_parts_size != 0);
    customer_check->SetValue(options.export_customer_name != 0);
    // A stored unit the list does not hold shows millimetres.
    const int unit = options.measurement_unit;
    // For example, a stored unit of 9 or -1 selects dxf_default_measurement_unit.
    unit_choice->SetSelection(unit >= 0 && unit < (int)unit_choice->GetCount() ? unit : dxf_default_measurement_unit);
    // ChangeValue, unlike SetValue, sends no text-changed event.
    font_height_field->ChangeValue(wxString::FromUTF8(dxf_font_height_text(options.font_height)));
    text_layer_field->ChangeValue(wxString::FromUTF8(options.text_layer_name.c_str()));
    parts_layer_field->ChangeValue(wxString::FromUTF8(options.parts_layer_name.c_str()));
    sheet_layer_field->ChangeValue(wxString::FromUTF8(options.sheet_layer_name.c_str()));
}

void t_export_dxf_options_window::enable_layout_choices(int layout_count)
{
    // With one layout or none, export-all and one-file are disabled. With more than one, one-file
    // keeps the state set_values gave it.
    export_all_check->Enable(layout_count > 1);
    if (layout_count <= 1)
        one_file_check->Disable();
}

void t_export_dxf_options_window::get_values(t_dxf_export_options& options) const
{
    options.export_all_diagrams = export_all_check->GetValue() ? 1 : 0;
    options.export_all_diagrams_in_one_file = one_file_check->GetValue() ? 1 : 0;
    options.export_sheet = sheet_check->GetValue() ? 1 : 0;
    options.export_sheet_quantity = quantity_check->GetValue() ? 1 : 0;
    // The single Label box sets both the parts and sheet label flags, and Size likewise sets both
    // size flags.
    options.export_parts_label = options.export_sheet_label = label_check->GetValue() ? 1 : 0;
    options.export_parts_size = options.export_sheet_size = size_check->GetValue() ? 1 : 0;
    options.export_customer_name = customer_check->GetValue() ? 1 : 0;
    const int unit = unit_choice->GetSelection();
    // GetSelection returns wxNOT_FOUND (-1) when nothing is selected, which falls back to the
    // default unit.
    options.measurement_unit = unit >= 0 ? unit : dxf_default_measurement_unit;
    double height = options.font_height;
    // A refused height leaves the stored font height unchanged.
    if (check_dxf_font_height(font_height_field->GetValue().utf8_str(), height) == t_dxf_font_height_check::accepted)
        options.font_height = height;
    struct {
        const wxTextCtrl* field;
        t_string* name;
    } layers[] = {{text_layer_field, &options.text_layer_name},
                  {parts_layer_field, &options.parts_layer_name},
                  {sheet_layer_field, &options.sheet_layer_name}};
    for (auto& layer : layers) {
        const wxString value = layer.field->GetValue();
        const wxScopedCharBuffer text = value.utf8_str();
        *layer.name = text.length() > 0 ? text.data() : "0";
    }
}

void t_export_dxf_options_window::on_export_all_changed(wxCommandEvent& event)
{
    if (export_all_check->GetValue()) {
        one_file_check->Enable();
    } else {
        one_file_check->SetValue(false);
        one_file_check->Disable();
    }
    // Skip lets other handlers of the check box event run as well.
    event.Skip();
}

void t_export_dxf_options_window::on_ok(wxCommandEvent&)
{
    const wxString typed = font_height_field->GetValue();
    double height = 0;
    const t_dxf_font_height_check check = check_dxf_font_height(typed.utf8_str(), height);
    // A height that is not a number is reported with entry 144 and the typed text, and any other
    // refusal with entry 386. In both cases the dialog stays open.
    if (check != t_dxf_font_height_check::accepted) {
        if (check == t_dxf_font_height_check::not_a_number)
            report_size_text_message(text_of(144) + wxT(": ") + typed);
        else
            report_size_text_message(text_of(386));
        font_height_field->SetFocus();
        return;
    }
    // Outside a modal loop only the return code is set, and the dialog stays shown.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void t_export_dxf_options_window::on_show(wxShowEvent& event)
{
    // The texts are set on every show, so a language change made while the dialog was hidden is
    // picked up.
    if (event.IsShown())
        apply_texts();
    event.Skip();
}
