/*
 * Builds the about dialog's controls in a vertical sizer and wires both link buttons to
 * launch_browser. Each time the dialog is shown, it refreshes the title and the terms button's
 * label from the interface texts and refits itself.
 */
#include "gui/about_window_trvl.h"

#include <wx/sizer.h>

#include "data/maker_addresses.h"
#include "gui/app_icon_picture.h"
#include "gui/browser_launch.h"
#include "gui/dialog_fit.h"
#include "lang/ui_text.h"

t_about_window_trvl::t_about_window_trvl(wxWindow* parent, const wxString& title, const wxPoint& position,
                                         const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog")),
      nominal_size(size)
{
    SetIcon(make_app_icon());

    // The product name is shown in the label's own font made bold.
    product_name = new wxStaticText(this, wxID_ANY, wxT("Trevalo"), wxDefaultPosition, wxDefaultSize, 0);
    wxFont bold = product_name->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    product_name->SetFont(bold);
    // The version line starts as 19 spaces until its text is written.
    version_line = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 19));
    web_site_button = new wxButton(this, wxID_ANY, wxString::FromUTF8(maker_web_site_address), wxDefaultPosition,
                                   wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, wxT("button"));
    web_site_button->Bind(wxEVT_BUTTON, &t_about_window_trvl::on_web_site_clicked, this);
    email_line = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(maker_contact_email));
    terms_button = new wxButton(this, wxID_ANY, wxT("Terms of license"), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE, wxDefaultValidator, wxT("button"));
    terms_button->Bind(wxEVT_BUTTON, &t_about_window_trvl::on_terms_clicked, this);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* item : {static_cast<wxWindow*>(product_name), static_cast<wxWindow*>(version_line),
                           static_cast<wxWindow*>(web_site_button), static_cast<wxWindow*>(email_line),
                           static_cast<wxWindow*>(terms_button)})
        top->Add(item, 0, wxEXPAND | wxALL, 10);
    // The standard OK button row goes last, below the five labels and buttons.
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // Labels are set on each showing, not here, so they follow the interface language in effect at
    // that time.
    Bind(wxEVT_SHOW, &t_about_window_trvl::on_show, this);
}

t_about_window_trvl::~t_about_window_trvl() = default;

void t_about_window_trvl::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(5)));
    terms_button->SetLabel(wxString::FromUTF8(ui_text(574)));
}

void t_about_window_trvl::on_show(wxShowEvent& event)
{
    if (event.IsShown()) {
        set_labels();
        // The dialog is refitted after the labels change, since their widths may differ.
        fit_dialog_to_contents(*this, nominal_size);
    }
    // Skip lets the toolkit's own show handling run as well.
    event.Skip();
}

void t_about_window_trvl::on_web_site_clicked(wxCommandEvent&)
{
    launch_browser(wxString::FromUTF8(maker_web_site_address));
}

void t_about_window_trvl::on_terms_clicked(wxCommandEvent&)
{
    // The terms are on the web site, so this button opens the same address as the web site button.
    launch_browser(wxString::FromUTF8(maker_web_site_address));
}
