#pragma once

#include <wx/colour.h>
#include <wx/grid.h>

// Copy and paste of grid cells through the system clipboard as plain text (a
// tab between the cells of a row, a line feed between rows), and the text
// colour of a whole row. A null grid does nothing; a clipboard that cannot be
// opened leaves everything as it is.

// Copies the selected cells; when nothing is selected, the cursor cell.
void copy_grid_cells(wxGrid* grid);
// Pastes the clipboard's text at the cursor cell (nothing without one):
// lines into rows, tab-separated pieces into columns; with `grow` a line past
// the last row appends a row, with "1" in its use-it column (-1: none).
// Pieces past the grid are dropped. Writes texts only.
void paste_grid_cells(wxGrid* grid, bool grow, int use_it_column);
// Sets the text colour of every cell of the row (a row outside the grid is
// ignored); the grid shows it when it next paints.
void set_grid_row_colour(wxGrid* grid, int row, const wxColour& colour);
