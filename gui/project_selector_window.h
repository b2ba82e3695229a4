#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/icon.h>

// What the Project command's selector answers besides the close box's
// wxID_CANCEL: open, save with a choice of sections, save everything, or 0
// from Escape and Ctrl+W.
enum {
    project_selector_open = -4,
    project_selector_save = -5,
    project_selector_save_everything = -6,
    project_selector_dismissed = 0,
};

// The Project command's first question: open a project, save one with a
// choice of sections, or save everything.
class t_project_selector_window : public wxDialog {
public:
    t_project_selector_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                              const wxIcon& icon);
    ~t_project_selector_window() override;

    // The title and the three button labels from the interface texts.
    void set_labels();

    wxButton* load_button;
    wxButton* save_button;
    wxButton* save_everything_button;

private:
    void on_load_clicked(wxCommandEvent& event);
    void on_save_clicked(wxCommandEvent& event);
    void on_save_everything_clicked(wxCommandEvent& event);
    void on_char_hook(wxKeyEvent& event);
    void on_show(wxShowEvent& event);

    wxSize nominal_size;
};

extern t_project_selector_window* g_project_selector_window;
