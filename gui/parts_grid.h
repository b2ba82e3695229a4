#pragma once

#include <cstdint>

#include <wx/grid.h>

#include "data/parts_list.h"
#include "gui/grid_model/grid_rows.h"

// The parts list of the main window's data page as an editable table: one
// part per row in the columns Length, Width, Quantity, Grain, Label,
// Customer, Color (the cell's background) and Use it, found through the
// parts column indices of g_interface_settings. The logic lives in the row
// model (gui/grid_model/parts_rows.h); this class adapts it to the toolkit's
// grid. Starts with 50 rows and only grows.
class t_parts_grid : public wxGrid {
public:
    t_parts_grid(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                 const wxString& name = wxASCII_STR(wxGridNameStr));
    ~t_parts_grid() override;

    // Creates the table: 50 rows, as many columns as "PartsColsWidth" has
    // entries, the editors, use-it "1", the grid font.
    void init_grid();
    void set_column_labels();
    // Checks and normalises every row before a run; the first bad cell is
    // reported ("Invalid number: PIECES| ...", captioned "Message") and
    // selected. True when every row is valid.
    bool validate();
    void grid_to_list(t_parts_list& list) const;
    void list_to_grid(const t_parts_list& list);
    void put_part_in_row(const t_part& part, int row);
    void add_part_to_row(const t_part& part, int row);
    int add_part_to_first_empty_row(const t_part& part);
    void clear_cells();
    void update_row_colours();
    // Greys the rows of the parts that the project's 2-D layouts did not
    // place in full.
    void mark_unplaced_parts();
    // Sorts by the column for the sort dialog's code (-4 ascending).
    void sort_by_column(int column, int code);
    void apply_column_widths();
    void store_column_widths();

    // The grid's columns, from g_interface_settings.
    t_grid_columns columns() const;

    wxArrayString grain_choices;
    // 1 when the parts changed since they were last loaded, cleared or saved;
    // kept by the main window, never by the grid.
    uint8_t modified;
};
