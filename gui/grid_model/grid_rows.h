#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/interface_settings.h"
#include "gui/grid_model/cell_table.h"

// What the parts grid and the stock grid share: one item per row, the rows
// in which both sizes are filled being item rows and all others empty rows;
// cell texts used after removing their trailing white space; the grain and
// use-it texts; the check of every row before a run; clearing and colouring
// rows; the column widths.

// Which grid column shows what, -1 where the grid has no such column.
struct t_grid_columns {
    int length, width, quantity, grain, label, customer, color, price, priority, use_it;
    int list_name_entry;  // ui_text entry naming the grid in messages
};
t_grid_columns parts_grid_columns(const t_parts_column_indices& indices);
t_grid_columns stock_grid_columns(const t_stock_column_indices& indices);
// The number of columns of a grid with a width list of `width_count`
// entries: that count, but at least enough for every column named.
int grid_column_count(int width_count, const t_grid_columns& columns);

// The text without its trailing blanks, tabs and line ends.
std::string without_trailing_space(const std::string& text);
// The cell's text without trailing white space; "" for column -1.
std::string trimmed_cell(const t_cell_table& table, int row, int column);
// Both sizes filled.
bool is_item_row(const t_cell_table& table, const t_grid_columns& columns, int row);
// The rows of the items, in grid order: entry k is the row of the k-th item
// of a list built from the grid.
std::vector<int> item_rows(const t_cell_table& table, const t_grid_columns& columns);

// Grain: " " none, "=" 1, "||" 2; any other value shows " ", any other text
// reads 0.
extern const char* const grain_texts[3];
const char* grain_to_text(int grain);
int8_t grain_from_text(const std::string& trimmed);
// Use-it: empty or "0" read 0, anything else 1.
uint8_t use_it_from_text(const std::string& trimmed);

// A whole number written exactly as its decimal rendering ("0" or digits
// without a leading 0; no sign, blank or point) between minimum and the
// largest int32.
bool read_canonical_whole_number(const std::string& text, int64_t minimum, int32_t& value);
// The leading decimal whole number as the C library's atoi reads it
// (leading white space and a sign allowed, 0 when there is none), without
// overflow: kept within int64 for sums, within int32 for fields.
int64_t leading_whole_number(const std::string& text);
int32_t leading_whole_number_int32(const std::string& text);

// A cell refused by the check of the rows.
struct t_cell_refusal {
    bool refused = false;
    int row = -1;
    int column = -1;
    std::string message;  // UTF-8, as shown to the user
};
// Checks and normalises every row, top to bottom, up to the first bad cell:
// trailing white space removed from every cell but use-it; a row without
// both sizes emptied (its colour cell reset); sizes checked and written in
// normal form with the fraction rounded up to 1/2^(round_to_fractional_index
// + 1); quantity empty -> "1", else a canonical whole number of at least 1;
// on the stock grid price empty -> "0", else a finite number of at least 0,
// and priority empty -> "0", else a canonical whole number of at least 0.
// The refusal names the cell and holds "Invalid number: PIECES| Quantity:
// 2.5" (in English) with the cell's trimmed text.
t_cell_refusal validate_grid_rows(t_cell_table& table, const t_grid_columns& columns, int round_to_fractional_index);

// Every row gets use-it "1" and its colour cell reset (a new grid).
void init_grid_rows(t_cell_table& table, const t_grid_columns& columns);
// Appends rows that start like those of a new grid.
void append_grid_rows(t_cell_table& table, const t_grid_columns& columns, int count);
// Every cell emptied, every row in the normal colour, use-it "1"; colour
// cell backgrounds are kept.
void clear_grid_rows(t_cell_table& table, const t_grid_columns& columns);
// Use-it "1" with the row in the normal colour, or "" with the row grey.
void set_use_it_cell(t_cell_table& table, const t_grid_columns& columns, int row, bool used);
// Every row grey when its use-it text is empty or "0", else normal.
void update_grid_row_colours(t_cell_table& table, const t_grid_columns& columns);

// One column by which a list can be sorted, with its two sorts.
template <class List>
struct t_column_sort {
    int column;
    void (List::*ascending)();
    void (List::*descending)();
};
// Sorts the list by the entry of the column; false (list unchanged) when the
// column has none.
template <class List, size_t N>
bool sort_list_by_column(List& list, const t_column_sort<List> (&sorts)[N], int column, bool ascending)
{
    if (column < 0)
        return false;
    for (const t_column_sort<List>& sort : sorts) {
        if (sort.column == column) {
            (list.*(ascending ? sort.ascending : sort.descending))();
            return true;
        }
    }
    return false;
}
// After a sort: the column becomes the sorting column when it was sorted by,
// the rows are cleared and `write_items` writes the items back from row 0,
// all in one repaint.
void rewrite_sorted_rows(t_cell_table& table, const t_grid_columns& columns, bool sorted, int column, bool ascending,
                         const std::function<void()>& write_items);

// Widths of a grid from a width list (entry 0 the row labels, entry c + 1
// column c; the last column has none). Each width is kept within
// 0..max_grid_width (row labels) or min_grid_column_width..max_grid_width
// (columns), so no stored value can hide, invert or overflow the grid.
constexpr int32_t min_grid_column_width = 25;
constexpr int32_t max_grid_width = 2000;
struct t_grid_widths {
    int32_t row_label = 0;
    std::vector<int32_t> columns;
};
t_grid_widths grid_widths_to_apply(const int32_t* widths, int count);
// Stores the shown widths back into the list (as many as it has entries).
void store_grid_widths(const t_grid_widths& shown, int32_t* widths, int count);
