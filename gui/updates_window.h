#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/stattext.h>

// Tells that a newer version exists: the installed and the available
// version (red), and a Download button that opens the product's page. The
// update check writes both lines and the address before every showing; the
// title is the one given at construction.
class t_updates_window : public wxDialog {
public:
    t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                     const wxIcon& icon);
    ~t_updates_window() override;

    // The Download button's label from the interface texts.
    void set_labels();

    wxButton* download_button;
    wxStaticText* current_version_line;
    wxStaticText* new_version_line;
    // The page the Download button opens; empty until the check sets it.
    wxString download_address;

private:
    void on_show(wxShowEvent& event);
    void on_download_clicked(wxCommandEvent& event);

    wxSize nominal_size;
};
