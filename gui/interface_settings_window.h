#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/sizer.h>

#include "data/interface_settings_data.h"

// The interface settings dialog: the interface language and the fonts of
// drawings, printouts and grids.
class t_interface_settings_window : public wxDialog {
public:
    // The three fonts, top to bottom.
    enum {
        drawing_font = 0,
        printing_font = 1,
        grid_font = 2,
        font_count = 3,
    };

    t_interface_settings_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                const wxSize& size);
    ~t_interface_settings_window() override;

    // Selects the record's language (letter case aside; "English" when the
    // choice has no such name) and takes its three fonts.
    void set_values(const t_interface_settings_data& record);
    // Copies the chosen language and the three fonts into the record.
    void get_values(t_interface_settings_data& record) const;
    // The title and the group labels from the interface texts.
    void set_labels();

    wxComboBox* language_choice;
    wxStaticBoxSizer* font_groups[font_count];
    wxButton* font_buttons[font_count];

private:
    void on_drawing_font_clicked(wxCommandEvent& event);
    void on_printing_font_clicked(wxCommandEvent& event);
    void on_grid_font_clicked(wxCommandEvent& event);
    void on_show(wxShowEvent& event);

    void choose_font_of(int which);
    void set_font_of(int which, const wxFont& font);
    void label_font_buttons();

    wxFont fonts[font_count];
    wxSize nominal_size;
};

// A font button's text: the face name, ", " and the point size.
wxString font_button_label(const wxFont& font);

extern t_interface_settings_window* g_interface_settings_window;
