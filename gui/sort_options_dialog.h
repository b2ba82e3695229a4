#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/stattext.h>

// The small modal dialog shown before a grid is sorted: it names the column
// and offers Ascending and Descending. Modal results: -4 (Ascending), -5
// (Descending), 0 (Esc, or W with the command key), wxID_CANCEL (the title
// bar's close box). Created once and shown again for each sort.
class t_sort_options_dialog : public wxDialog {
public:
    static constexpr int ascending_result = -4;
    static constexpr int descending_result = -5;

    t_sort_options_dialog(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                          const wxIcon& icon);
    ~t_sort_options_dialog() override;

    void set_column_name(const wxString& text);
    // Title and button labels from the UI texts (at every showing); the
    // dialog is fitted to them.
    void set_labels();

    wxButton* ascending_button;
    wxButton* descending_button;
    wxStaticText* column_name_text;

private:
    void on_ascending_clicked(wxCommandEvent& event);
    void on_descending_clicked(wxCommandEvent& event);
    void on_char_hook(wxKeyEvent& event);
    void on_show(wxShowEvent& event);
};

// The one sort dialog of the program, made by the main window on first use.
extern t_sort_options_dialog* g_sort_options_dialog;
