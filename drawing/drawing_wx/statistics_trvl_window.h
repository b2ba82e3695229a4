#pragma once

#include <cstdint>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/print.h>

#include "drawing/statistics_tables.h"

struct t_interface_layout;

// The statistics of the current 2-D result: a notebook of six read-only
// grids (placed parts, used stock, layouts with their cuts, reused wastes,
// garbage wastes, nine summary figures), Save (the statistics CSV), Print
// (the grid of the current page) and Copy on the cuts grid. Every showing
// refills the grids from g_project, so they always show the results as they
// are; the project is never changed. The texts come from the plain tables
// (drawing/statistics_tables.h).
class t_statistics_trvl_window : public wxDialog {
public:
    t_statistics_trvl_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);
    ~t_statistics_trvl_window() override;

    void create_controls();
    void set_labels();
    // Sets the grids' widths from the layout's width lists (entry 0 the row
    // labels, entry i + 1 column i); an entry of 24 or less is first raised
    // to 25 in the list.
    void apply_column_widths(t_interface_layout* layout);
    void apply_fonts();
    void fill_grids();
    // The current widths into the six width lists.
    void store_column_widths(t_interface_layout* layout) const;

    // The grid of page 0..5 (statistics_utilized_parts ...).
    wxGrid* grid_of_page(int page) const;
    // The texts and current column widths of the grids, as displayed.
    void read_grids(t_statistics_tables& tables) const;
    // The grid of the current page when it has rows, with its tab text as
    // title; null when there is nothing to print.
    wxGrid* printable_grid(wxString& title) const;

    void on_show(wxShowEvent& event);
    void on_size(wxSizeEvent& event);
    void on_save_clicked(wxCommandEvent& event);
    void OnPrintClicked(wxCommandEvent& event);
    void on_cuts_col_size(wxGridSizeEvent& event);
    void on_cuts_cell_right_click(wxGridEvent& event);
    void on_copy(wxCommandEvent& event);

    wxButton* save_button;
    wxButton* print_button;
    wxNotebook* notebook;
    wxMenu* popup_menu;  // owned
    wxMenuItem* copy_item;
    wxGrid* utilized_parts_grid;
    wxGrid* utilized_stock_grid;
    wxGrid* cuts_grid;
    wxGrid* reused_waste_grid;
    wxGrid* garbage_waste_grid;
    wxGrid* misc_grid;
};

// The menu id of Copy.
constexpr int statistics_copy_id = 2001;

// How Print hands on its printout: by default the toolkit's printer with
// fresh print settings and its print dialog; false when nothing was printed
// (Print then logs "There was a problem printing. Perhaps your current
// printer is not set correctly?" when the printer reports an error, and
// nothing after a cancel). A test puts in a function that prints into a
// file; the setter answers the function it replaces, and null restores the
// default.
using t_statistics_print_function = bool (*)(wxWindow* parent, wxPrintout* printout);
bool print_with_dialog(wxWindow* parent, wxPrintout* printout);
t_statistics_print_function set_statistics_print_function(t_statistics_print_function function);

// Writes the statistics CSV of what the window's grids show (texts and
// current column widths) with the sections chosen in the interface settings'
// print_statistics_options_2d. False when the file could not be written.
bool write_statistics_csv(const t_statistics_trvl_window& window, const wxString& path, char separator);

// The window of the main window's Statistics command, made on first use.
extern t_statistics_trvl_window* g_statistics_window;
// The cell of the last right click on the cuts grid.
extern int32_t g_statistics_popup_row;
extern int32_t g_statistics_popup_col;
