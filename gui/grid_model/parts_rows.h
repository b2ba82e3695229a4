#pragma once

#include "data/parts_list.h"
#include "data/sheet_result_list.h"
#include "gui/grid_model/grid_rows.h"

// The row model of the parts grid: one part per item row; Length, Width,
// Quantity, Grain, Label, Customer, the colour cell's background and
// use-it. The list holds the item rows in grid order, part k from the k-th
// item row with index k. Every other field of a part takes the t_part
// constructor's default.

// Fills the list (replacing its parts) from the item rows, without checking:
// sizes as the mixed-number reader leaves them, quantity the leading whole
// number (kept within int32), grain and use-it by their texts.
void parts_grid_to_list(const t_cell_table& table, const t_grid_columns& columns, t_parts_list& list);
// Overwrites the row with the part (row inside the table).
void put_part_in_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part, int row);
// Part i into row i; rows are appended when the list is longer than the
// grid, and rows below the last part are left as they are.
void parts_list_to_grid(t_cell_table& table, const t_grid_columns& columns, const t_parts_list& list);
// Row past the end: rows appended up to it, the part put there. An empty row
// (no length and no width) takes the part; else the part's quantity is added
// to the row's (64-bit sum). A negative row changes nothing.
void add_part_to_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part, int row);
// The first row without a length takes the part (a row is appended when
// there is none); answers the row used.
int add_part_to_first_empty_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part);
// Greys the item row of every part that the layouts (each counted its
// quantity times) did not place in full; a piece whose row_index lies outside
// the parts is not counted. Null or empty results grey every part row.
void mark_unplaced_parts(t_cell_table& table, const t_grid_columns& columns, const t_sheet_result_list* results);
// Sorts the parts by the column (Length, Width, Quantity, Label, Customer;
// ascending for the code -4, else descending) and writes them back packed
// from row 0; any other column only packs them. Nothing when the grid holds
// no part. Answers whether the rows were sorted by the column.
bool sort_parts_rows(t_cell_table& table, const t_grid_columns& columns, int column, int code);
