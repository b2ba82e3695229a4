#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

struct t_part;

// The colour chooser behind the colour panel: shows the choice preset with
// `colour` and answers true with the chosen colour in it, or false when the
// user cancelled (the colour is then left alone).
using t_piece_colour_chooser = bool (*)(wxWindow* parent, wxColour& colour);
// The standard colour dialog.
bool choose_colour_with_dialog(wxWindow* parent, wxColour& colour);
// Installs a chooser (null restores the standard dialog) and answers the one
// it replaces.
t_piece_colour_chooser set_piece_colour_chooser(t_piece_colour_chooser chooser);

// The dialog in which the user types a piece to be put into a waste of the
// shown layout: length, width, label, customer and colour. OK closes it only
// when both sizes are positive; each size is rounded to the step of the
// technical parameters and rewritten in normal form.
class t_insert_piece_window : public wxDialog {
public:
    t_insert_piece_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_insert_piece_window() override;

    // White colour, the four fields empty.
    void clear_values();
    // Length, width, label, customer and colour of the part, only when both
    // size fields hold text; otherwise the part stays as it was.
    void get_values(t_part& part) const;

    void on_show(wxShowEvent& event);
    void set_labels();
    void on_ok(wxCommandEvent& event);
    void on_close(wxCloseEvent& event);
    void on_colour_clicked(wxMouseEvent& event);

    wxStaticText* length_label;
    wxStaticText* width_label;
    wxStaticText* label_label;
    wxStaticText* customer_label;
    wxStaticText* colour_label;
    wxTextCtrl* length_field;
    wxTextCtrl* width_field;
    wxTextCtrl* label_field;
    wxTextCtrl* customer_field;
    wxPanel* colour_panel;

private:
    // Checks one size field; true when accepted (the field then shows the
    // number's normal text), false after the refusal was reported and the
    // focus moved to the field.
    bool check_size_field(wxTextCtrl* field);
};

extern t_insert_piece_window* g_insert_piece_window;
