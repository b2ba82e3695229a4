#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

struct t_adhesive_label_settings;

// The set-up of the adhesive labels before printing: labels per page, font,
// the lines to print, the custom text and the margins (percent of the page).
// The Label command fills it (set_values and the count text), shows it
// modally and reads it back (get_values) after Print (10000) or Preview
// (10001); Cancel and the close box answer wxID_CANCEL and change nothing.
// Print and Preview first check the five margins.
class t_adhesive_labels_window : public wxDialog {
public:
    t_adhesive_labels_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_adhesive_labels_window() override;

    void set_values(const t_adhesive_label_settings& settings);
    void get_values(t_adhesive_label_settings& settings) const;
    void set_labels();
    // Fields in the order label, bottom, top, left, right: a blank field
    // becomes "0" (label) or "1" (paper); a field that is not a number in the
    // user's format, or is below 0, is refused with the "Invalid number" box
    // and gets the focus, and the later fields are not tested.
    bool validate_margins();

    void on_font_clicked(wxCommandEvent& event);
    void on_print_clicked(wxCommandEvent& event);
    void on_preview_clicked(wxCommandEvent& event);
    void on_cancel_clicked(wxCommandEvent& event);
    void on_close(wxCloseEvent& event);
    void on_show(wxShowEvent& event);

    wxStaticText* count_label;
    wxStaticText* count_text;
    wxStaticText* rows_label;
    wxSpinCtrl* rows_spin;
    wxStaticText* columns_label;
    wxSpinCtrl* columns_spin;
    wxButton* font_button;
    wxStaticBox* print_box;
    wxCheckBox* label_check;
    wxCheckBox* date_check;
    wxCheckBox* custom_check;
    wxTextCtrl* custom_text;
    wxStaticText* label_margin_label;
    wxTextCtrl* label_margin_field;
    wxStaticBox* paper_box;
    wxStaticText* top_label;
    wxTextCtrl* top_field;
    wxStaticText* left_label;
    wxTextCtrl* left_field;
    wxStaticText* bottom_label;
    wxTextCtrl* bottom_field;
    wxStaticText* right_label;
    wxTextCtrl* right_field;
    wxButton* print_button;
    wxButton* preview_button;
    wxButton* cancel_button;
};

// Modal results of Print and Preview.
constexpr int adhesive_labels_print = 10000;
constexpr int adhesive_labels_preview = 10001;

// The dialog of the Label command, made on its first use.
extern t_adhesive_labels_window* g_adhesive_labels_window;
