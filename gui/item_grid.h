#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/grid.h>

#include "gui/grid_model/grid_rows.h"

// What the parts grid and the stock grid do alike on the toolkit's grid.

// The grain texts of the choice editor: " ", "=", "||".
wxArrayString make_grain_choices();
// Creates the table (50 rows, `column_count` columns, cell selection) and
// sets it up: default width 65, minimal widths 30, the editors (text editor
// for Label and Price, grain choice without other text, use-it as a
// read-only tick box, Color read-only), use-it "1" and the colour cells'
// backgrounds, row labels 35 wide, the grid font, fitted row heights.
void init_item_grid(wxGrid& grid, const t_grid_columns& columns, int column_count, const wxArrayString& grain_choices);
// The grid font of the interface settings as the default cell font.
void apply_grid_font_to_cells(wxGrid& grid);
// Column labels from the UI texts.
void set_item_grid_labels(wxGrid& grid, const t_grid_columns& columns);
// Checks every row; a refused cell is reported through the size-text
// reporter (a "Message" box) and becomes the only selection.
bool validate_item_grid(wxGrid& grid, const t_grid_columns& columns);
// Widths from and to a width list (null: nothing).
void apply_item_grid_widths(wxGrid& grid, const int32_t* widths, int count);
void store_item_grid_widths(const wxGrid& grid, int32_t* widths, int count);
// The step of fractions of the project's technical parameters.
int current_round_to_fractional_index();
