#pragma once

#include <wx/grid.h>

#include "data/stock_list.h"
#include "gui/grid_model/grid_rows.h"

// The stock list of the main window's data page as an editable table: one
// sheet per row in the columns Length, Width, Quantity, Grain, Label, Price,
// Priority and Use it, found through the stock column indices of
// g_interface_settings. The twin of t_parts_grid without a colour column and
// without the run-related operations; the logic lives in the row model
// (gui/grid_model/stock_rows.h). The first 50 rows have a fixed height.
class t_stock_grid : public wxGrid {
public:
    t_stock_grid(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                 const wxString& name = wxASCII_STR(wxGridNameStr));
    ~t_stock_grid() override;

    void init_grid();
    void set_column_labels();
    // As t_parts_grid::validate, naming "STOCK", with Price (empty -> "0", a
    // finite number of at least 0) and Priority (empty -> "0", a whole number
    // of at least 0) checked too.
    bool validate();
    void grid_to_list(t_stock_list& list) const;
    // Prices in the shortest text that reads back the same number.
    void list_to_grid(const t_stock_list& list);
    void clear_cells();
    void sort_by_column(int column, int code);
    void apply_column_widths();
    void store_column_widths();

    t_grid_columns columns() const;

    wxArrayString grain_choices;
    // 1 when the stock changed in the grid since the window showed the
    // stock last; kept by the main window, never by the grid.
    uint8_t modified;
};
