/*
 * Converts between the stock grid and a stock list and sorts its rows. Reading follows item_rows,
 * so item k comes from the k-th row with both sizes filled and gets index k. Writing puts item i
 * into row i, appending rows when needed. sort_stock_rows reads the grid into a list, sorts it and
 * hands the writing back to rewrite_sorted_rows.
 */
#include "gui/grid_model/stock_rows.h"

#include <string>
#include <vector>

#include "foundation/mixed_number.h"
#include "foundation/number_text.h"
#include "foundation/round_trip_text.h"

void stock_grid_to_list(const t_cell_table& table, const t_grid_columns& columns, t_stock_list& list)
{
    // The list is cleared so that a reused list ends with exactly the grid's items.
    list.clear();
    std::vector<int> rows = item_rows(table, columns);
    list.reserve((int)rows.size());
    for (int k = 0; k < (int)rows.size(); ++k) {
        const int row = rows[k];
        t_stock_item item;
        parse_mixed_number(item.length, trimmed_cell(table, row, columns.length).c_str());
        parse_mixed_number(item.width, trimmed_cell(table, row, columns.width).c_str());
        item.quantity = leading_whole_number_int32(trimmed_cell(table, row, columns.quantity));
        item.grain = grain_from_text(trimmed_cell(table, row, columns.grain));
        item.label = trimmed_cell(table, row, columns.label).c_str();
        // Like the check of the rows, the whole text must be a finite number.
        std::string price = trimmed_cell(table, row, columns.price);
        // A refused price gives 0: "12.5" reads 12.5, while "12 eur" reads 0.
        double value = 0;
        item.price = parse_double_strict(price.c_str(), value) ? value : 0.0;
        // Unlike price, priority takes only a leading number, so "3x" reads 3.
        item.priority = leading_whole_number_int32(trimmed_cell(table, row, columns.priority));
        item.use_it = use_it_from_text(trimmed_cell(table, row, columns.use_it));
        // This is the position among item rows, not the grid row.
        item.index = k;
        list.push_back(item);
    }
}

void stock_list_to_grid(t_cell_table& table, const t_grid_columns& columns, const t_stock_list& list)
{
    // The changes object is kept until return, so the appended rows and all writes fall within it.
    t_cell_table_changes changes(table);
    if (list.count > table.row_count())
        append_grid_rows(table, columns, list.count - table.row_count());
    for (int row = 0; row < list.count; ++row) {
        const t_stock_item& item = list.items[row];
        // Columns the grid lacks (-1) are skipped; the lambda is built per row because it captures
        // the row.
        auto put = [&](int column, const std::string& text) {
            if (column >= 0)
                table.set_cell_text(row, column, text);
        };
        put(columns.length, mixed_number_to_new_text(item.length).c_str());
        put(columns.width, mixed_number_to_new_text(item.width).c_str());
        put(columns.quantity, std::to_string(item.quantity));
        put(columns.grain, grain_to_text(item.grain));
        put(columns.label, item.label.c_str());
        // The price is written so that reading it back gives the same double.
        put(columns.price, double_to_round_trip_text(item.price).c_str());
        put(columns.priority, std::to_string(item.priority));
        // The stock grid has no colour column to write; use-it also sets the row grey or normal.
        set_use_it_cell(table, columns, row, item.use_it != 0);
    }
}

bool sort_stock_rows(t_cell_table& table, const t_grid_columns& columns, int column, int code)
{
    t_stock_list stock;
    stock_grid_to_list(table, columns, stock);
    // An empty grid is left as it is, not even packed.
    if (stock.count == 0)
        return false;
    const t_column_sort<t_stock_list> sorts[] = {
        {columns.length, &t_stock_list::sort_by_length_ascending, &t_stock_list::sort_by_length_descending},
        {columns.width, &t_stock_list::sort_by_width_ascending, &t_stock_list::sort_by_width_descending},
        {columns.quantity, &t_stock_list::sort_by_quantity_ascending, &t_stock_list::sort_by_quantity_descending},
        {columns.label, &t_stock_list::sort_by_label_ascending, &t_stock_list::sort_by_label_descending},
        {columns.price, &t_stock_list::sort_by_price_ascending, &t_stock_list::sort_by_price_descending},
        {columns.priority, &t_stock_list::sort_by_priority_ascending, &t_stock_list::sort_by_priority_descending},
    };
    // The code -4 selects ascending; every other code sorts descending.
    const bool ascending = code == -4;
    const bool sorted = sort_list_by_column(stock, sorts, column, ascending);
    // This also runs when no sort matched, packing the items from row 0.
    rewrite_sorted_rows(table, columns, sorted, column, ascending,
                        [&] { stock_list_to_grid(table, columns, stock); });
    return sorted;
}
