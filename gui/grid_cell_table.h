#pragma once

#include <wx/grid.h>

#include "gui/grid_model/cell_table.h"

// The toolkit's grid as the row models' cell table. Row text colours and the
// background of a cell without a colour are the system's button-text and
// grey-text colours; changes are batched and repainted once at the end.
class t_grid_cell_table : public t_cell_table {
public:
    explicit t_grid_cell_table(wxGrid& grid) : grid(grid) {}

    int row_count() const override;
    int column_count() const override;
    std::string cell_text(int row, int column) const override;
    void set_cell_text(int row, int column, const std::string& text) override;
    void append_rows(int count) override;
    void set_row_text_colour(int row, t_row_text_colour colour) override;
    int32_t cell_colour(int row, int column) const override;
    void set_cell_colour(int row, int column, int32_t colour) override;
    void reset_cell_colour(int row, int column) override;
    void select_only(int row, int column) override;
    void set_sorting_column(int column, bool ascending) override;
    void begin_changes() override;
    void end_changes() override;

private:
    wxGrid& grid;
};

// The toolkit colour of a row text colour.
wxColour row_text_wx_colour(t_row_text_colour colour);
// A colour value red + 256 x green + 65536 x blue, and back.
wxColour colour_from_value(int32_t value);
int32_t colour_to_value(const wxColour& colour);
