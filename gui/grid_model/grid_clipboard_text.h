#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/grid_model/cell_table.h"

// Grid cells as clipboard text: a tab between the cells of a row, a line
// feed between rows.

// The selected cells (by `selected`), row by row and left to right: one line
// per row holding selected cells, a line feed before every such row but the
// first (also when the cells before it are empty), no line feed at the end.
std::string grid_copy_text(const t_cell_table& table, const std::function<bool(int row, int column)>& selected);

// What a paste writes.
struct t_cell_write {
    int row;
    int column;
    std::string text;
};
struct t_paste_plan {
    int rows_to_append = 0;             // appended at the end first
    std::vector<t_cell_write> writes;   // then written in this order
};
// Pasting `text` at the cursor cell (row, column) of a grid of row_count x
// column_count cells. Lines are split at line feeds, or at carriage returns
// when the text has no line feed; each non-empty line goes into the next row,
// its tab-separated pieces from the cursor column rightwards (an empty piece
// between two tabs empties its cell, a trailing tab writes nothing). With
// `grow`, a line that reaches past the last row appends a row, with "1" in
// its use-it column when that is not -1. Pieces past the last column, or past
// the last row without grow, are dropped. No cursor cell (negative row or
// column): nothing.
t_paste_plan plan_grid_paste(const std::string& text, int row, int column, int row_count, int column_count,
                             bool grow, int use_it_column);
