/*
 * Offers three check boxes for the CSV export options, with OK and Cancel. The boxes are made with
 * English placeholder labels. Each time the dialog is shown, set_labels replaces the title and
 * labels with the current language's texts and refits the sizer. The caller loads the flags with
 * set_options before showing and reads them with get_options afterwards. Any nonzero byte ticks a
 * box, and a ticked box always reads back as exactly 1.
 */
#include "gui/export_csv_options_window.h"

#include <wx/sizer.h>

#include "gui/app_icon_picture.h"
#include "lang/ui_text.h"

t_export_csv_options_window* g_export_csv_options_window = nullptr;

t_export_csv_options_window::t_export_csv_options_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& position, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog"))
{
    wxIcon icon = make_app_icon();
    if (icon.IsOk())
        SetIcon(icon);
    pieces_check = new wxCheckBox(this, wxID_ANY, wxT("Pieces"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, wxT("check"));
    waste_check = new wxCheckBox(this, wxID_ANY, wxT("Waste"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, wxT("check"));
    cuts_check = new wxCheckBox(this, wxID_ANY, wxT("Cuts"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxT("check"));
    // The standard button sizer can be null, so it is added to the column only when it exists.
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(pieces_check, 0, wxEXPAND | wxALL, 10);
    column->Add(waste_check, 0, wxEXPAND | wxALL, 10);
    column->Add(cuts_check, 0, wxEXPAND | wxALL, 10);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, 0);
    // Relabelling on every show, not once here, means a language chosen after construction still
    // reaches the dialog.
    Bind(wxEVT_SHOW, &t_export_csv_options_window::on_show, this);
    SetSizerAndFit(column);
}

t_export_csv_options_window::~t_export_csv_options_window() {}

void t_export_csv_options_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
        set_labels();
    // Skip lets the default handling of the show event run as well.
    event.Skip();
}

void t_export_csv_options_window::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(502)));
    pieces_check->SetLabel(wxString::FromUTF8(ui_text(216)));
    waste_check->SetLabel(wxString::FromUTF8(ui_text(389)));
    cuts_check->SetLabel(wxString::FromUTF8(ui_text(62)));
    // A longer text in another language must not be cut off.
    GetSizer()->SetSizeHints(this);
}

void t_export_csv_options_window::set_options(uint8_t pieces, uint8_t waste, uint8_t cuts)
{
    pieces_check->SetValue(pieces != 0);
    waste_check->SetValue(waste != 0);
    cuts_check->SetValue(cuts != 0);
}

void t_export_csv_options_window::get_options(uint8_t& pieces, uint8_t& waste, uint8_t& cuts) const
{
    pieces = pieces_check->GetValue() ? 1 : 0;
    waste = waste_check->GetValue() ? 1 : 0;
    cuts = cuts_check->GetValue() ? 1 : 0;
}
