#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "data/dxf_export_options.h"

// The options of a DXF export, edited before every export: what is drawn,
// the units, the text height, the layers and whether all layouts go out. The
// export command fills it (set_values, enable_layout_choices), shows it
// modally and, after OK, reads it back (get_values). OK checks the text
// height; a refused one is reported through the foundation_wx message
// reporter (report_size_text_message) and keeps the dialog open with the
// focus on the field.
class t_export_dxf_options_window : public wxDialog {
public:
    t_export_dxf_options_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                const wxSize& size);
    ~t_export_dxf_options_window() override;

    void set_values(const t_dxf_export_options& options);
    // All layouts can be chosen only when the project has more than one.
    void enable_layout_choices(int layout_count);
    void get_values(t_dxf_export_options& options) const;
    // The texts of the interface's language.
    void apply_texts();

    void on_export_all_changed(wxCommandEvent& event);
    void on_ok(wxCommandEvent& event);
    void on_show(wxShowEvent& event);

    wxCheckBox* export_all_check;       // 1
    wxCheckBox* one_file_check;         // 2
    wxStaticBox* export_box;            // 3
    wxCheckBox* sheet_check;            // 4
    wxCheckBox* size_check;             // 5
    wxCheckBox* quantity_check;         // 6
    wxCheckBox* label_check;            // 7
    wxCheckBox* customer_check;         // 8
    wxStaticText* unit_label;           // 9
    wxComboBox* unit_choice;            // 10
    wxStaticText* font_label;           // 11
    wxTextCtrl* font_height_field;      // 12
    wxStaticBox* layer_box;             // 13
    wxStaticText* text_layer_label;     // 14
    wxTextCtrl* text_layer_field;
    wxStaticText* parts_layer_label;    // 15
    wxTextCtrl* parts_layer_field;
    wxStaticText* sheet_layer_label;    // 16
    wxTextCtrl* sheet_layer_field;
};

// The dialog of the export command, made on its first use.
extern t_export_dxf_options_window* g_export_dxf_options_window;
