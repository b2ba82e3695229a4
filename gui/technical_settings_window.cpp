/*
 * A modal dialog with a labelled text field for each technical size, a read-only combo box for the
 * rounding step of fractions, and OK and Cancel. Values travel as t_technical_settings_fields.
 * set_values turns a record into field texts and a rounding index, read_fields gathers these back,
 * and get_values turns them into the record. OK checks the fields first and closes the dialog only
 * when no field is refused. Each showing swaps in the translated labels and refits from the
 * construction size.
 */
#include "gui/technical_settings_window.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "foundation/foundation_wx/size_text_checks.h"
#include "gui/app_icon_picture.h"
#include "gui/dialog_fit.h"
#include "lang/ui_text.h"

t_technical_settings_window* g_technical_settings_window = nullptr;

namespace {

// The labels above the fields as made, and the interface entries they take
// when shown; the usable size keeps its English label.
struct t_label_text {
    const char* made;
    int entry;
};
// There is one entry more than there are fields, because the last label sits above the rounding
// choice. An entry of -1 keeps the label as made when the texts are applied.
const t_label_text label_texts[t_technical_settings_fields::count + 1] = {
    {"cutter thickness", 63},
    {"minimal break size", 181},
    {"maximal cut length", 177},
    {"Usable size", -1},
    {"The fractional values must be rounded to:", 270},
};

wxString utf8_text(const char* text)
{
    return wxString::FromUTF8(text);
}

}  // namespace

t_technical_settings_window::t_technical_settings_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& position, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog")),
      nominal_size(size)
{
    SetIcon(make_app_icon());

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // The loop runs one past the fields so the rounding label is made too. Only the labels before
    // it get a text field below them, starting at "0".
    for (int i = 0; i <= t_technical_settings_fields::count; ++i) {
        labels[i] = new wxStaticText(this, wxID_ANY, utf8_text(label_texts[i].made));
        if (i < t_technical_settings_fields::count) {
            column->Add(labels[i], 0, wxLEFT | wxTOP, 10);
            size_fields[i] = new wxTextCtrl(this, wxID_ANY, wxT("0"));
            column->Add(size_fields[i], 0, wxLEFT, 10);
        } else {
            column->Add(labels[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
        }
    }
    // Five steps at indices 0 to 4. Index 3 matches the initial value "1/16".
    const wxString steps[] = {wxT("1/2"), wxT("1/4"), wxT("1/8"), wxT("1/16"), wxT("1/32")};
    rounding_choice = new wxComboBox(this, wxID_ANY, wxT("1/16"), wxDefaultPosition, wxDefaultSize,
                                     WXSIZEOF(steps), steps, wxCB_READONLY);
    rounding_choice->SetSelection(3);
    column->Add(rounding_choice, 0, wxLEFT | wxBOTTOM, 10);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // Only the OK button is bound here, so Cancel keeps the dialog's default handling and closes
    // without any check.
    Bind(wxEVT_BUTTON, &t_technical_settings_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_technical_settings_window::on_show, this);
}

t_technical_settings_window::~t_technical_settings_window() = default;

void t_technical_settings_window::set_values(const t_technical_parameters& record)
{
    t_technical_settings_fields fields;
    fields.from_record(record);
    for (int i = 0; i < t_technical_settings_fields::count; ++i)
        size_fields[i]->SetValue(utf8_text(fields.texts[i].c_str()));
    const int index = fields.round_to_fractional_index;
    // An index outside 0 to 4 falls back to default_round_to_fractional_index; for example, an
    // index of 7 selects the default.
    rounding_choice->SetSelection(index >= 0 && index <= 4 ? index : default_round_to_fractional_index);
}

t_technical_settings_fields t_technical_settings_window::read_fields() const
{
    t_technical_settings_fields fields;
    for (int i = 0; i < t_technical_settings_fields::count; ++i)
        fields.texts[i] = size_fields[i]->GetValue().utf8_string().c_str();
    // GetSelection gives wxNOT_FOUND (-1) when nothing is selected, and that value is passed on as
    // it is.
    fields.round_to_fractional_index = rounding_choice->GetSelection();
    return fields;
}

void t_technical_settings_window::get_values(t_technical_parameters& record) const
{
    read_fields().to_record(record);
}

void t_technical_settings_window::apply_texts()
{
    SetTitle(utf8_text(ui_text(296)));
    for (int i = 0; i <= t_technical_settings_fields::count; ++i) {
        // Labels whose entry is -1 keep the text they were made with.
        if (label_texts[i].entry >= 0)
            labels[i]->SetLabel(utf8_text(ui_text(label_texts[i].entry)));
    }
}

void t_technical_settings_window::on_ok(wxCommandEvent&)
{
    t_technical_settings_fields fields = read_fields();
    const t_technical_settings_check check = check_technical_settings_fields(fields);
    // The fields above a refused one show their normal form; it and the
    // fields below it keep what was typed.
    const int checked = check.refused_field < 0 ? t_technical_settings_fields::count : check.refused_field;
    for (int i = 0; i < checked; ++i)
        size_fields[i]->ChangeValue(utf8_text(fields.texts[i].c_str()));
    if (check.refused_field >= 0) {
        report_size_text_message(utf8_text(check.message.c_str()));
        // The dialog stays open with the focus on the refused field, so it can be corrected.
        size_fields[check.refused_field]->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

void t_technical_settings_window::on_show(wxShowEvent& event)
{
    // Only a showing relabels and refits, and the fit starts from the size given at construction
    // each time.
    if (event.IsShown()) {
        apply_texts();
        fit_dialog_to_contents(*this, nominal_size);
    }
    event.Skip();
}
