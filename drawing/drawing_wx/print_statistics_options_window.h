#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "data/statistics_print_options.h"

// The small dialog the statistics Save shows first: which sections go into
// the CSV (and whether with titles). It edits eight of the eleven flags;
// edge_bands, extra_components and summary keep their values.
class t_print_statistics_options_window : public wxDialog {
public:
    t_print_statistics_options_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                      const wxSize& size);
    ~t_print_statistics_options_window() override;

    void set_options(const t_statistics_print_options& options);
    void get_options(t_statistics_print_options& options) const;
    void on_show(wxShowEvent& event);

    wxCheckBox* title_check;
    wxCheckBox* utilized_parts_check;
    wxCheckBox* utilized_stock_check;
    wxCheckBox* reused_waste_check;
    wxCheckBox* garbage_waste_check;
    wxCheckBox* materials_check;
    wxCheckBox* cuts_check;
    wxCheckBox* misc_check;
};

// Made by the statistics window's first Save and kept (a child of that
// window).
extern t_print_statistics_options_window* g_print_statistics_options_window;
