#pragma once

#include "data/stock_list.h"
#include "gui/grid_model/grid_rows.h"

// The row model of the stock grid: one stock item per item row; Length,
// Width, Quantity, Grain, Label, Price, Priority and use-it. The list holds
// the item rows in grid order with their positions as indices; every other
// field of an item takes the t_stock_item constructor's default.

// Fills the list (replacing its items) from the item rows, without checking.
// Price: 0 when empty, not a number or not finite; quantity and priority the
// leading whole number (kept within int32).
void stock_grid_to_list(const t_cell_table& table, const t_grid_columns& columns, t_stock_list& list);
// Item i into row i (rows appended when the list is longer than the grid);
// the price in the shortest text that reads back the same number.
void stock_list_to_grid(t_cell_table& table, const t_grid_columns& columns, const t_stock_list& list);
// Sorts by Length, Width, Quantity, Label, Price or Priority (ascending for
// the code -4, else descending) and writes the items back packed from row 0;
// any other column only packs them. Nothing when the grid holds no item.
// Answers whether the rows were sorted by the column.
bool sort_stock_rows(t_cell_table& table, const t_grid_columns& columns, int column, int code);
