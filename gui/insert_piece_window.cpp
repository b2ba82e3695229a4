/*
 * Implements the dialog that collects a new piece's length, width, label, customer and colour. On
 * OK, the sizes are checked against the project's rounding step and rewritten in normal form, and
 * the dialog ends only when both pass. Clicking the colour swatch goes through a replaceable
 * chooser, which by default is the colour dialog. After OK, get_values copies the fields into a
 * part; clear_values resets them before the next use.
 */
#include "gui/insert_piece_window.h"

#include <string>

#include <wx/colordlg.h>
#include <wx/sizer.h>

#include "data/part.h"
#include "data/technical_parameters.h"
#include "foundation/foundation_wx/size_text_checks.h"
#include "gui/app_icon_picture.h"
#include "gui/dialog_model/piece_colour.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

// Global instance pointer, null until it is set.
t_insert_piece_window* g_insert_piece_window = nullptr;

namespace {

// The chooser used by swatch clicks, replaceable through set_piece_colour_chooser.
t_piece_colour_chooser g_piece_colour_chooser = choose_colour_with_dialog;

// The rounding step of the technical parameters (sixteenths while there is
// no project).
int current_round_to_fractional_index()
{
    // If either object is missing, the default step is used.
    if (g_project == nullptr || g_project->technical_parameters == nullptr)
        return default_round_to_fractional_index;
    return g_project->technical_parameters->round_to_fractional_index;
}

std::string field_utf8(const wxTextCtrl* field)
{
    // utf8_string gives the UTF-8 bytes of the field's text for the parsers.
    return field->GetValue().utf8_string();
}

}  // namespace

bool choose_colour_with_dialog(wxWindow* parent, wxColour& colour)
{
    wxColourData data;
    // The dialog opens on the current colour.
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    // On Cancel the colour is left unchanged, and false tells the caller to keep the swatch.
    if (dialog.ShowModal() == wxID_CANCEL)
        return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

t_piece_colour_chooser set_piece_colour_chooser(t_piece_colour_chooser chooser)
{
    // The previous chooser is returned so that a caller can restore it. Null restores the colour
    // dialog, so the stored pointer is never null when it is called.
    t_piece_colour_chooser previous = g_piece_colour_chooser;
    g_piece_colour_chooser = chooser != nullptr ? chooser : choose_colour_with_dialog;
    return previous;
}

t_insert_piece_window::t_insert_piece_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                             const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog"))
{
    wxIcon icon = make_app_icon();
    if (icon.IsOk())
        SetIcon(icon);

    // These are English placeholders; set_labels replaces them in the current language each time
    // the dialog is shown.
    length_label = new wxStaticText(this, wxID_ANY, wxT("Length"), wxDefaultPosition, wxDefaultSize, 0);
    width_label = new wxStaticText(this, wxID_ANY, wxT("Width"), wxDefaultPosition, wxDefaultSize, 0);
    label_label = new wxStaticText(this, wxID_ANY, wxT("Label"), wxDefaultPosition, wxDefaultSize, 0);
    colour_label = new wxStaticText(this, wxID_ANY, wxT("Color"), wxDefaultPosition, wxDefaultSize, 0);
    customer_label = new wxStaticText(this, wxID_ANY, wxT("Customer"), wxDefaultPosition, wxDefaultSize, 0);
    length_field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, wxT("text"));
    width_field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, wxT("text"));
    label_field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, wxT("text"));
    customer_field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, wxT("text"));
    // A fixed 40x30 swatch whose background holds the piece colour.
    colour_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(40, 30), wxTAB_TRAVERSAL | wxBORDER_NONE,
                               wxT("panel"));

    wxBoxSizer* fields = new wxBoxSizer(wxVERTICAL);
    const int label_flags = wxEXPAND | wxTOP | wxLEFT;
    fields->Add(length_label, 0, label_flags, 10);
    fields->Add(length_field, 0, wxLEFT, 10);
    fields->Add(width_label, 0, label_flags, 10);
    fields->Add(width_field, 0, wxLEFT, 10);
    fields->Add(label_label, 0, label_flags, 10);
    fields->Add(label_field, 0, wxLEFT, 10);
    fields->Add(customer_label, 0, label_flags, 10);
    fields->Add(customer_field, 0, wxLEFT, 10);
    fields->Add(colour_label, 0, label_flags, 10);
    fields->Add(colour_panel, 0, wxLEFT, 10);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 1, wxEXPAND, 0);
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND | wxTOP, 10);
    // SetSizer is used without fitting, so the dialog keeps the size given to the constructor.
    SetSizer(column);

    // The handler is bound on the panel itself, since mouse clicks on a child window do not
    // propagate to the dialog.
    colour_panel->Bind(wxEVT_LEFT_UP, &t_insert_piece_window::on_colour_clicked, this);
    Bind(wxEVT_CLOSE_WINDOW, &t_insert_piece_window::on_close, this);
    // Binding wxID_OK replaces the default OK handling, so only on_ok decides whether the dialog
    // ends.
    Bind(wxEVT_BUTTON, &t_insert_piece_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_insert_piece_window::on_show, this);
}

t_insert_piece_window::~t_insert_piece_window() {}

void t_insert_piece_window::on_show(wxShowEvent& event)
{
    if (event.IsShown()) {
        set_labels();
        // The focus starts in the length field on every showing.
        length_field->SetFocus();
    }
    event.Skip();
}

void t_insert_piece_window::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(140)));
    length_label->SetLabel(wxString::FromUTF8(ui_text(156)));
    width_label->SetLabel(wxString::FromUTF8(ui_text(396)));
    label_label->SetLabel(wxString::FromUTF8(ui_text(149)));
    colour_label->SetLabel(wxString::FromUTF8(ui_text(41)));
    customer_label->SetLabel(wxString::FromUTF8(ui_text(59)));
    // Layout re-fits the sizer after the labels change width.
    Layout();
}

void t_insert_piece_window::clear_values()
{
    // The swatch is reset to white, which is the colour get_values encodes unless the swatch is
    // clicked.
    colour_panel->SetBackgroundColour(wxColour(255, 255, 255, 255));
    // Refresh repaints the swatch; changing the background alone does not.
    colour_panel->Refresh();
    // ChangeValue, unlike SetValue, sends no text-change events.
    length_field->ChangeValue(wxEmptyString);
    width_field->ChangeValue(wxEmptyString);
    label_field->ChangeValue(wxEmptyString);
    customer_field->ChangeValue(wxEmptyString);
}

void t_insert_piece_window::on_colour_clicked(wxMouseEvent& event)
{
    wxColour colour = colour_panel->GetBackgroundColour();
    // A cancelled choice leaves the swatch as it was.
    if (g_piece_colour_chooser(this, colour)) {
        colour_panel->SetBackgroundColour(colour);
        colour_panel->Refresh();
    }
    event.Skip();
}

void t_insert_piece_window::on_close(wxCloseEvent& event)
{
    (void)event;
    // The window is ended or hidden, never destroyed, so it can be shown again with its fields
    // intact.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

bool t_insert_piece_window::check_size_field(wxTextCtrl* field)
{
    t_mixed_number number;
    wxString normal;
    // A refused size is left as typed; the message comes from the check itself.
    int result = validate_positive_size_text_with_message(field->GetValue(), current_round_to_fractional_index(),
                                                          number, normal);
    if (result != size_text_accepted) {
        field->SetFocus();
        return false;
    }
    // An accepted size replaces the typed text with the normal form returned by the check.
    field->ChangeValue(normal);
    return true;
}

void t_insert_piece_window::on_ok(wxCommandEvent& event)
{
    (void)event;
    // Both fields are checked, so one click can report both.
    bool length_accepted = check_size_field(length_field);
    // Width is checked second, so when both fail the focus ends in the width field.
    bool width_accepted = check_size_field(width_field);
    if (length_accepted && width_accepted && IsModal())
        EndModal(wxID_OK);
}

void t_insert_piece_window::get_values(t_part& part) const
{
    // If either size is empty, the part is left untouched, including its label, customer and
    // colour.
    if (length_field->IsEmpty() || width_field->IsEmpty())
        return;
    // A size that does not read (the fields were not checked) keeps the
    // part's value rather than a half-read one.
    t_mixed_number length = part.length;
    if (parse_mixed_number(length, field_utf8(length_field).c_str()))
        part.length = length;
    t_mixed_number width = part.width;
    if (parse_mixed_number(width, field_utf8(width_field).c_str()))
        part.width = width;
    part.label = field_utf8(label_field).c_str();
    part.customer = field_utf8(customer_field).c_str();
    wxColour colour = colour_panel->GetBackgroundColour();
    // Only red, green and blue are encoded; the alpha is dropped.
    part.color = encode_piece_colour(colour.Red(), colour.Green(), colour.Blue());
}
