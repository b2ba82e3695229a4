/*
 * Runs a modal dialog for the settings of adhesive label printing: row and column counts, a font,
 * which fields to print, a custom text, and label and paper margins in percent. Callers fill it
 * with set_values, show it modally and read it back with get_values. It ends with
 * adhesive_labels_print or adhesive_labels_preview, or with wxID_CANCEL on Cancel or close. The
 * constructor builds the controls with placeholder captions; each time the dialog is shown,
 * set_labels replaces them with texts from ui_text and grows the window to fit. Print and Preview
 * first pass validate_margins, which can rewrite blank margin fields.
 */
#include "drawing/drawing_wx/adhesive_labels_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "data/adhesive_label_settings.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "foundation/number_text.h"
#include "lang/ui_text.h"

// Points at the live dialog; the destructor clears it only while it still names that dialog.
t_adhesive_labels_window* g_adhesive_labels_window = nullptr;

namespace {

// Texts come from ui_text by entry number and are converted from UTF-8.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

wxString percent_text(double value)
{
    char text[64];
    // %g keeps short forms, with at most six significant digits: 1 shows as "1" and 12.5 as
    // "12.5".
    std::snprintf(text, sizeof text, "%g", value);
    return wxString::FromUTF8(text);
}

// Face name, ", " and point size.
wxString font_label_of(const wxFont& font)
{
    return font.GetFaceName() + wxT(", ") + wxString::Format(wxT("%d"), font.GetPointSize());
}

std::string utf8_of(const wxString& text)
{
    // A conversion without data yields an empty string rather than one built from a null pointer.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// The field's number when it is one that is finite.
bool read_percent(const wxTextCtrl* field, double& value)
{
    // value is written only on success, so a field that does not parse, or that holds an infinite
    // or NaN number, leaves the setting as it was.
    double read = 0;
    if (!parse_double_strict(utf8_of(field->GetValue()).c_str(), read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

wxSpinCtrl* make_spin(wxWindow* parent, int value)
{
    // Spin controls take 1 to 100, the same range that set_values clamps to.
    return new wxSpinCtrl(parent, wxID_ANY, wxString::Format(wxT("%d"), value), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS | wxALIGN_RIGHT, 1, 100, value);
}

}  // namespace

t_adhesive_labels_window::t_adhesive_labels_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                                   const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog"))
{
    // The program's icon, as the main window carries it.
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow))
        SetIcons(top->GetIcons());
    // These are placeholder captions; set_labels replaces them when the dialog is shown.
    count_label = new wxStaticText(this, wxID_ANY, wxT("Count:"));
    count_text = new wxStaticText(this, wxID_ANY, wxT("00000"));
    rows_label = new wxStaticText(this, wxID_ANY, wxT("Num rows:"));
    rows_spin = make_spin(this, 8);
    columns_label = new wxStaticText(this, wxID_ANY, wxT("Num cols"));
    columns_spin = make_spin(this, 3);
    font_button = new wxButton(this, wxID_ANY, wxT("Times New Roman"));

    wxStaticBoxSizer* print_sizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("What to print"));
    print_box = print_sizer->GetStaticBox();
    // The check boxes are children of the static box, as wxStaticBoxSizer expects for its
    // contents.
    label_check = new wxCheckBox(print_box, wxID_ANY, wxT("Label"));
    date_check = new wxCheckBox(print_box, wxID_ANY, wxT("Current Date"));
    custom_check = new wxCheckBox(print_box, wxID_ANY, wxT("custom text"));
    custom_text = new wxTextCtrl(print_box, wxID_ANY, wxEmptyString);
    for (wxWindow* item : std::initializer_list<wxWindow*>{label_check, date_check, custom_check, custom_text})
        print_sizer->Add(item, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    print_sizer->AddSpacer(5);

    label_margin_label = new wxStaticText(this, wxID_ANY, wxT("Label margins"));
    label_margin_field = new wxTextCtrl(this, wxID_ANY, wxT("0.1"));

    wxStaticBoxSizer* paper_sizer = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Paper margins"));
    paper_box = paper_sizer->GetStaticBox();
    wxFlexGridSizer* paper_grid = new wxFlexGridSizer(2, 5, 10);
    paper_grid->AddGrowableCol(1);
    // A table of member addresses lets one loop create each label and field pair in Top, Left,
    // Bottom, Right order, in a two-column grid whose field column grows.
    struct {
        wxStaticText** label;
        wxTextCtrl** field;
        const wxChar* text;
    } margins[] = {{&top_label, &top_field, wxT("Top")},
                   {&left_label, &left_field, wxT("Left")},
                   {&bottom_label, &bottom_field, wxT("Bottom")},
                   {&right_label, &right_field, wxT("Right")}};
    for (auto& margin : margins) {
        *margin.label = new wxStaticText(paper_box, wxID_ANY, margin.text);
        *margin.field = new wxTextCtrl(paper_box, wxID_ANY, wxT("1"));
        paper_grid->Add(*margin.label, 0, wxALIGN_CENTER_VERTICAL);
        paper_grid->Add(*margin.field, 1, wxEXPAND);
    }
    paper_sizer->Add(paper_grid, 0, wxEXPAND | wxALL, 5);

    print_button = new wxButton(this, wxID_ANY, wxT("Print"));
    preview_button = new wxButton(this, wxID_ANY, wxT("Preview"));
    cancel_button = new wxButton(this, wxID_ANY, wxT("Cancel"));

    wxBoxSizer* count_row = new wxBoxSizer(wxHORIZONTAL);
    count_row->Add(count_label, 0, wxALIGN_CENTER_VERTICAL);
    count_row->Add(count_text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    wxBoxSizer* button_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {print_button, preview_button, cancel_button})
        button_row->Add(button, 0, wxRIGHT, 10);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(count_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    for (wxWindow* item :
         std::initializer_list<wxWindow*>{rows_label, rows_spin, columns_label, columns_spin, font_button})
        column->Add(item, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(print_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(label_margin_label, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(label_margin_field, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(paper_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(button_row, 0, wxALL, 10);
    SetSizer(column);

    font_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_font_clicked, this);
    print_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_print_clicked, this);
    preview_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_preview_clicked, this);
    cancel_button->Bind(wxEVT_BUTTON, &t_adhesive_labels_window::on_cancel_clicked, this);
    Bind(wxEVT_CLOSE_WINDOW, &t_adhesive_labels_window::on_close, this);
    // Showing triggers on_show, which refreshes the captions each time.
    Bind(wxEVT_SHOW, &t_adhesive_labels_window::on_show, this);
}

t_adhesive_labels_window::~t_adhesive_labels_window()
{
    // Only a pointer to this dialog is cleared, so another dialog's registration survives.
    if (g_adhesive_labels_window == this)
        g_adhesive_labels_window = nullptr;
}

void t_adhesive_labels_window::set_values(const t_adhesive_label_settings& settings)
{
    wxFont font;
    // The button carries the chosen font itself; get_values reads it back from there.
    font_info_to_wx_font(font, settings.font);
    font_button->SetFont(font);
    font_button->SetLabel(font_label_of(font));
    // Counts are clamped to the spin range: 0 becomes 1 and 250 becomes 100.
    rows_spin->SetValue(std::min(100, std::max(1, int(settings.num_rows))));
    columns_spin->SetValue(std::min(100, std::max(1, int(settings.num_cols))));
    // ChangeValue sets the text without sending a text event.
    top_field->ChangeValue(percent_text(settings.paper_top_margin_percent));
    left_field->ChangeValue(percent_text(settings.paper_left_margin_percent));
    bottom_field->ChangeValue(percent_text(settings.paper_bottom_margin_percent));
    right_field->ChangeValue(percent_text(settings.paper_right_margin_percent));
    label_margin_field->ChangeValue(percent_text(settings.label_margin_percent));
    label_check->SetValue(settings.show_label != 0);
    custom_check->SetValue(settings.show_custom_text1 != 0);
    date_check->SetValue(settings.show_date != 0);
    custom_text->ChangeValue(wxString::FromUTF8(settings.text1.c_str()));
}

void t_adhesive_labels_window::get_values(t_adhesive_label_settings& settings) const
{
    wx_font_to_font_info(font_button->GetFont(), settings.font);
    settings.num_rows = rows_spin->GetValue();
    settings.num_cols = columns_spin->GetValue();
    read_percent(top_field, settings.paper_top_margin_percent);
    read_percent(left_field, settings.paper_left_margin_percent);
    read_percent(bottom_field, settings.paper_bottom_margin_percent);
    read_percent(right_field, settings.paper_right_margin_percent);
    read_percent(label_margin_field, settings.label_margin_percent);
    settings.show_label = label_check->GetValue() ? 1 : 0;
    settings.show_custom_text1 = custom_check->GetValue() ? 1 : 0;
    settings.show_date = date_check->GetValue() ? 1 : 0;
    // These three are set to 1 on every read; the dialog has no controls for them.
    settings.show_size = 1;
    settings.show_material = 1;
    wxString text = custom_text->GetValue();
    // Trim(true) drops trailing whitespace only; leading spaces stay.
    text.Trim(true);
    settings.text1 = utf8_of(text).c_str();
    settings.print_all_parts = 1;
}

void t_adhesive_labels_window::set_labels()
{
    SetTitle(text_of(15));
    count_label->SetLabel(text_of(199) + wxT(": "));
    rows_label->SetLabel(text_of(271));
    columns_label->SetLabel(text_of(45));
    print_box->SetLabel(text_of(393));
    label_check->SetLabel(text_of(149));
    date_check->SetLabel(text_of(444));
    custom_check->SetLabel(text_of(454));
    label_margin_label->SetLabel(text_of(417) + wxT(" (%)"));
    paper_box->SetLabel(text_of(415) + wxT(" (%)"));
    top_label->SetLabel(text_of(359));
    left_label->SetLabel(text_of(154));
    bottom_label->SetLabel(text_of(30));
    right_label->SetLabel(text_of(267));
    // Grown where the new texts need more room, so that nothing is cut off.
    const wxSize needed = GetSizer()->GetMinSize();
    SetMinClientSize(needed);
    // Each side grows to the sizer's minimum but never shrinks, so a size the user chose stays
    // when it is already large enough.
    SetClientSize(wxSize(std::max(GetClientSize().x, needed.x), std::max(GetClientSize().y, needed.y)));
    Layout();
}

bool t_adhesive_labels_window::validate_margins()
{
    struct {
        wxTextCtrl* field;
        const wxChar* blank;
    } fields[] = {{label_margin_field, wxT("0")},
                  {bottom_field, wxT("1")},
                  {top_field, wxT("1")},
                  {left_field, wxT("1")},
                  {right_field, wxT("1")}};
    for (auto& f : fields) {
        wxString trimmed = f.field->GetValue();
        trimmed.Trim(true);
        // A field of only spaces counts as blank, is rewritten and is not parsed.
        if (trimmed.empty()) {
            f.field->ChangeValue(f.blank);
            continue;
        }
        double value = 0;
        // The untrimmed text is parsed. A failure or a negative number stops at the first bad
        // field, in the order of the table, and keeps the dialog open with the focus on that
        // field.
        if (!parse_double_strict(utf8_of(f.field->GetValue()).c_str(), value) || value < 0) {
            wxMessageBox(text_of(144), wxT("Error"), wxOK | wxCENTRE);
            f.field->SetFocus();
            return false;
        }
    }
    return true;
}

void t_adhesive_labels_window::on_font_clicked(wxCommandEvent&)
{
    wxFontData data;
    // The chooser starts at the button's font and offers no effects or symbol fonts.
    data.SetInitialFont(font_button->GetFont());
    data.EnableEffects(false);
    data.SetAllowSymbols(false);
    wxFontDialog dialog(this, data);
    // A cancelled chooser, or a font that is not valid, leaves the current font.
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    font_button->SetFont(chosen);
    font_button->SetLabel(font_label_of(chosen));
    // Layout runs again because the button's new label and font change its size.
    Layout();
}

void t_adhesive_labels_window::on_print_clicked(wxCommandEvent&)
{
    if (validate_margins())
        EndModal(adhesive_labels_print);
}

void t_adhesive_labels_window::on_preview_clicked(wxCommandEvent&)
{
    if (validate_margins())
        EndModal(adhesive_labels_preview);
}

void t_adhesive_labels_window::on_cancel_clicked(wxCommandEvent&) { EndModal(wxID_CANCEL); }

void t_adhesive_labels_window::on_close(wxCloseEvent&)
{
    // Without Skip the default close handling does not destroy the dialog; a modeless one is only
    // hidden.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void t_adhesive_labels_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
        set_labels();
    // Skip lets the default show handling run as well.
    event.Skip();
}
