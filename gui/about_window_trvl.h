#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

// The about box: the product's name, the program's version (written by the
// main window before every showing), the maker's web site and e-mail address,
// and the terms of the license, which are on the web site.
class t_about_window_trvl : public wxDialog {
public:
    t_about_window_trvl(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_about_window_trvl() override;

    // The title and the terms button's label from the interface texts.
    void set_labels();

    wxStaticText* product_name;
    wxButton* web_site_button;
    wxStaticText* email_line;
    wxButton* terms_button;
    wxStaticText* version_line;

private:
    void on_show(wxShowEvent& event);
    void on_web_site_clicked(wxCommandEvent& event);
    void on_terms_clicked(wxCommandEvent& event);

    wxSize nominal_size;
};
