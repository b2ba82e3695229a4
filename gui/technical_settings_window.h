#pragma once

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "data/technical_parameters.h"
#include "data/technical_settings_fields.h"

// The technical settings dialog: cutter thickness, minimal break size (both
// break directions), maximal cut length, usable size and the rounding step of
// fractions. The checks and conversions are those of
// t_technical_settings_fields; the window only shows and reads the texts.
class t_technical_settings_window : public wxDialog {
public:
    t_technical_settings_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                const wxSize& size);
    ~t_technical_settings_window() override;

    // Shows the record in the fields and the rounding choice.
    void set_values(const t_technical_parameters& record);
    // Copies the fields and the rounding choice into the record; other
    // parameters keep their values.
    void get_values(t_technical_parameters& record) const;
    // The title and the four translated labels from the interface texts.
    void apply_texts();

    // The controls, top to bottom.
    wxStaticText* labels[t_technical_settings_fields::count + 1];
    wxTextCtrl* size_fields[t_technical_settings_fields::count];
    wxComboBox* rounding_choice;

private:
    void on_ok(wxCommandEvent& event);
    void on_show(wxShowEvent& event);

    // The texts and the rounding choice as the plain fields.
    t_technical_settings_fields read_fields() const;

    wxSize nominal_size;
};

// The dialog's one instance, made by the Technical settings command on first
// use.
extern t_technical_settings_window* g_technical_settings_window;
