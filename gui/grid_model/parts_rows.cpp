/*
 * Converts between the parts grid and a parts list and edits its rows in place. Reading goes
 * through item_rows, so part k comes from the k-th row with both sizes filled and keeps k as its
 * index; writing puts part i into row i. Adding a part either fills an empty row or raises an
 * existing row's quantity. mark_unplaced_parts and sort_parts_rows both rebuild the list from the
 * grid first, so they act on what the grid shows when they are called.
 */
#include "gui/grid_model/parts_rows.h"

#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "foundation/mixed_number.h"

void parts_grid_to_list(const t_cell_table& table, const t_grid_columns& columns, t_parts_list& list)
{
    // The list is cleared so that a reused list holds only the grid's parts; reserve then sizes it
    // once for every item row.
    list.clear();
    std::vector<int> rows = item_rows(table, columns);
    list.reserve((int)rows.size());
    for (int k = 0; k < (int)rows.size(); ++k) {
        const int row = rows[k];
        t_part part;
        parse_mixed_number(part.length, trimmed_cell(table, row, columns.length).c_str());
        parse_mixed_number(part.width, trimmed_cell(table, row, columns.width).c_str());
        part.quantity = leading_whole_number_int32(trimmed_cell(table, row, columns.quantity));
        part.grain = grain_from_text(trimmed_cell(table, row, columns.grain));
        part.label = trimmed_cell(table, row, columns.label).c_str();
        part.customer = trimmed_cell(table, row, columns.customer).c_str();
        // Without a colour column the part keeps its default colour.
        if (columns.color >= 0)
            part.color = table.cell_colour(row, columns.color);
        part.use_it = use_it_from_text(trimmed_cell(table, row, columns.use_it));
        // The index is the part's position among item rows, not its grid row: with items in rows 0
        // and 3, the second part gets index 1.
        part.index = k;
        list.push_back(part);
    }
}

void put_part_in_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part, int row)
{
    // A row outside the table is ignored rather than written.
    if (row < 0 || row >= table.row_count())
        return;
    // Columns that the grid lacks (-1) are skipped, so one routine serves any column layout.
    auto put = [&](int column, const std::string& text) {
        if (column >= 0)
            table.set_cell_text(row, column, text);
    };
    put(columns.length, mixed_number_to_new_text(part.length).c_str());
    put(columns.width, mixed_number_to_new_text(part.width).c_str());
    put(columns.quantity, std::to_string(part.quantity));
    put(columns.grain, grain_to_text(part.grain));
    put(columns.label, part.label.c_str());
    put(columns.customer, part.customer.c_str());
    if (columns.color >= 0)
        table.set_cell_colour(row, columns.color, part.color);
    // This sets use-it and also greys or restores the row, so the row colour follows the part.
    set_use_it_cell(table, columns, row, part.use_it != 0);
}

void parts_list_to_grid(t_cell_table& table, const t_grid_columns& columns, const t_parts_list& list)
{
    // The changes object lives until the function returns, so it covers the appended rows and
    // every write.
    t_cell_table_changes changes(table);
    // For example, 10 parts on an 8-row grid append 2 rows; rows past the last part are left
    // untouched.
    if (list.count > table.row_count())
        append_grid_rows(table, columns, list.count - table.row_count());
    for (int i = 0; i < list.count; ++i)
        put_part_in_row(table, columns, list.items[i], i);
}

void add_part_to_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part, int row)
{
    if (row < 0)
        return;
    // For example, with 5 rows and row 7, 7 - 5 + 1 = 3 rows (5, 6, 7) are appended before the
    // part goes into row 7.
    if (row >= table.row_count()) {
        append_grid_rows(table, columns, row - table.row_count() + 1);
        put_part_in_row(table, columns, part, row);
    } else if (trimmed_cell(table, row, columns.length).empty() && trimmed_cell(table, row, columns.width).empty()) {
        put_part_in_row(table, columns, part, row);
    } else if (columns.quantity >= 0) {
        // The row's quantity is read as atoi would, so "12" and "12 pcs" both give 12, and adding
        // a part of 3 writes "15"; the sum is 64-bit, so it cannot overflow before it is written.
        int64_t sum = leading_whole_number(trimmed_cell(table, row, columns.quantity)) + part.quantity;
        table.set_cell_text(row, columns.quantity, std::to_string(sum));
    }
}

int add_part_to_first_empty_row(t_cell_table& table, const t_grid_columns& columns, const t_part& part)
{
    int row = 0;
    // Only the length decides: a row with a width but no length counts as empty and is
    // overwritten.
    while (row < table.row_count() && !trimmed_cell(table, row, columns.length).empty())
        ++row;
    if (row == table.row_count())
        append_grid_rows(table, columns, 1);
    put_part_in_row(table, columns, part, row);
    return row;
}

void mark_unplaced_parts(t_cell_table& table, const t_grid_columns& columns, const t_sheet_result_list* results)
{
    t_parts_list parts;
    parts_grid_to_list(table, columns, parts);
    // Entry k starts at the quantity of part k, the k-th item row. It is 64-bit so that repeated
    // subtraction of int32 layout quantities stays exact.
    std::vector<int64_t> missing(parts.count);
    for (int i = 0; i < parts.count; ++i)
        missing[i] = parts.items[i].quantity;
    for (int l = 0; results != nullptr && l < results->count(); ++l) {
        const t_sheet_result* layout = results->at(l);
        if (layout == nullptr || layout->quantity <= 0)
            continue;
        // Each sheet of the layout places every piece once.
        for (int p = 0; p < layout->num_pieces; ++p) {
            // row_index is taken as a position in the parts list. For example, part 0 with
            // quantity 5 and one layout of quantity 2 holding part 0 twice leaves 5 - 2 - 2 = 1,
            // so its row is greyed.
            int row_index = layout->pieces[p].row_index;
            if (row_index >= 0 && row_index < parts.count)
                missing[row_index] -= layout->quantity;
        }
    }
    t_cell_table_changes changes(table);
    std::vector<int> rows = item_rows(table, columns);
    // Rows are only greyed here; fully placed rows keep whatever colour they had.
    for (int k = 0; k < parts.count && k < (int)rows.size(); ++k)
        if (missing[k] > 0)
            table.set_row_text_colour(rows[k], row_text_grey);
}

bool sort_parts_rows(t_cell_table& table, const t_grid_columns& columns, int column, int code)
{
    t_parts_list parts;
    parts_grid_to_list(table, columns, parts);
    if (parts.count == 0)
        return false;
    const t_column_sort<t_parts_list> sorts[] = {
        {columns.length, &t_parts_list::sort_by_length_ascending, &t_parts_list::sort_by_length_descending},
        {columns.width, &t_parts_list::sort_by_width_ascending, &t_parts_list::sort_by_width_descending},
        {columns.quantity, &t_parts_list::sort_by_quantity_ascending, &t_parts_list::sort_by_quantity_descending},
        {columns.label, &t_parts_list::sort_by_label_ascending, &t_parts_list::sort_by_label_descending},
        {columns.customer, &t_parts_list::sort_by_customer_ascending, &t_parts_list::sort_by_customer_descending},
    };
    // Any code other than -4 sorts descending.
    const bool ascending = code == -4;
    const bool sorted = sort_list_by_column(parts, sorts, column, ascending);
    // This is called even when no sort matched, so the rows are still packed from row 0 without
    // gaps.
    rewrite_sorted_rows(table, columns, sorted, column, ascending,
                        [&] { parts_list_to_grid(table, columns, parts); });
    return sorted;
}
