#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/icon.h>

#include "data/project_sections_choice.h"
#include "data/save_load_options.h"

// The sections of a project open or save: parts, stock, parameters and
// results, with the Results rule of t_project_sections_choice (results go
// only with the data they were computed from).
class t_project_save_load_options_window : public wxDialog {
public:
    t_project_save_load_options_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                       const wxSize& size, const wxIcon& icon);
    ~t_project_save_load_options_window() override;

    // Enables and ticks the boxes of the available sections (bytes 8 to 11),
    // copies the record into g_save_load_options, then the Results rule.
    void set_options(const t_save_load_options& options);
    // Bytes 0 to 3 from the ticks; nothing else changes.
    void get_options(t_save_load_options& options) const;
    // Ticks the boxes from bytes 0 to 3.
    void set_ticks(const t_save_load_options& options);
    void apply_results_rule();
    // The title and the four labels from the interface texts.
    void set_labels();

    // Parts, stock, parameters and results, top to bottom.
    wxCheckBox* section_boxes[t_project_sections_choice::count];

private:
    void on_results_clicked(wxCommandEvent& event);
    void on_show(wxShowEvent& event);

    t_project_sections_choice read_boxes() const;
    void show_boxes(const t_project_sections_choice& choice);

    wxSize nominal_size;
};

extern t_project_save_load_options_window* g_project_save_load_options_window;
