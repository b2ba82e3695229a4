/*
 * Builds the six statistics tables from a cutting project. fill_statistics_tables first resets
 * every page through start_table, which sets the tab text, the column labels and a width of 1 for
 * each column. It then fills the parts, stock, cuts and two waste pages with one row per item,
 * each row numbered from 1. Finally it fills the misc page with one value per labelled line, taken
 * from the first material totals. Tab and column texts are looked up through ui_text by their
 * entry numbers.
 */
#include "drawing/statistics_tables.h"

#include <cmath>
#include <cstdio>

#include "data/layout_cuts_text.h"
#include "data/sheet_result_list.h"
#include "foundation/round_trip_text.h"
#include "gui/grid_model/grid_rows.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

std::string size_text(const t_mixed_number& number) { return mixed_number_to_new_text(number).c_str(); }

std::string whole_text(long long value) { return std::to_string(value); }

// A null text becomes an empty string, because constructing std::string from a null pointer is
// undefined.
std::string label_text(const t_string& text) { return text.c_str() ? text.c_str() : ""; }

// Page 0..5 in order: utilized parts, utilized stock, cuts, reused waste,
// garbage waste, misc.
const int tab_entries[statistics_page_count] = {381, 383, 62, 266, 123, 187};

void start_table(t_statistics_table& table, int page)
{
    table.tab_label = ui_text(statistics_tab_entry(page));
    table.column_labels.clear();
    for (int entry : statistics_column_entries(page))
        table.column_labels.push_back(ui_text(entry));
    // Every column starts visible with width 1, since the CSV writer shows only columns whose
    // width is above 0.
    table.column_widths.assign(table.column_labels.size(), 1);
    table.row_labels.clear();
    table.cells.clear();
    // row_colours is cleared on every page but refilled only for the utilized parts.
    table.row_colours.clear();
}

void add_row(t_statistics_table& table, std::vector<std::string> cells)
{
    // Row labels are 1-based and come from the current row count, so the third row added is
    // labelled "3".
    table.row_labels.push_back(whole_text(table.row_count() + 1));
    table.cells.push_back(std::move(cells));
}

void add_waste_rows(t_statistics_table& table, const t_list& wastes)
{
    for (const t_list_node* node = wastes.head; node; node = node->next) {
        const auto* waste = static_cast<const t_waste_statistics*>(node->item);
        // One row per waste entry (length, width, quantity), matching the three columns of both
        // waste pages.
        add_row(table, {size_text(waste->length), size_text(waste->width), whole_text(waste->quantity)});
    }
}

}  // namespace

// A page out of range gives -1.
int statistics_tab_entry(int page) { return page >= 0 && page < statistics_page_count ? tab_entries[page] : -1; }

const std::vector<int>& statistics_column_entries(int page)
{
    static const std::vector<int> columns[statistics_page_count] = {
        {156, 396, 253, 433, 149, 59, 41},   // Length Width Quantity Texture Label Customer Color
        {156, 396, 253, 433, 149, 233, 245}, // ... Label Price Priority
        {156, 396, 253, 149, 62},            // Length Width Quantity Label Cuts
        {156, 396, 253},
        {156, 396, 253},
        {384},                               // Value
    };
    static const std::vector<int> none;
    // An unknown page gets a shared empty list, so callers loop over nothing.
    return page >= 0 && page < statistics_page_count ? columns[page] : none;
}

std::vector<std::string> statistics_misc_row_labels()
{
    // Nine labels in the order of the nine misc cells filled below; the third reuses the first
    // label with " %" appended, so the two lists must change together.
    return {ui_text(364), ui_text(25), std::string(ui_text(364)) + " %", ui_text(363), ui_text(361),
            ui_text(61),  ui_text(233), ui_text(380), ui_text(273)};
}

std::string statistics_percent_text(double utilized, double stock)
{
    // A zero stock gives 0 instead of a division, and a non-finite quotient also becomes 0; for
    // example, 45 used of 60 stock gives 75, written as "75.000".
    double percent = 0;
    if (stock != 0)
        percent = utilized / stock * 100;
    if (!std::isfinite(percent))
        percent = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", percent);
    return text;
}

void fill_statistics_tables(t_statistics_tables& tables, const t_cutting_project& project)
{
    for (int page = 0; page < statistics_page_count; ++page)
        start_table(tables.pages[page], page);

    t_statistics_table& parts = tables.pages[statistics_utilized_parts];
    for (int i = 0; i < project.rectangular_placed_parts.count; ++i) {
        const t_part& part = project.rectangular_placed_parts.items[i];
        // The seventh (colour) column gets an empty text; the colour goes to row_colours at the
        // same index instead.
        add_row(parts, {size_text(part.length), size_text(part.width), whole_text(part.quantity),
                        grain_to_text(part.grain), label_text(part.label), label_text(part.customer), ""});
        parts.row_colours.push_back(part.color);
    }

    t_statistics_table& stock = tables.pages[statistics_utilized_stock];
    for (int i = 0; i < project.rectangular_used_stock.count; ++i) {
        const t_stock_item& item = project.rectangular_used_stock.items[i];
        // Prices in their shortest text that reads back the same number.
        add_row(stock, {size_text(item.length), size_text(item.width), whole_text(item.quantity),
                        grain_to_text(item.grain), label_text(item.label),
                        double_to_round_trip_text(item.price).c_str(), whole_text(item.priority)});
    }

    t_statistics_table& cuts = tables.pages[statistics_cuts];
    // The results list may be absent, and null layouts are skipped, so the number of cuts rows can
    // be less than the results count.
    if (project.rectangular_results) {
        for (int i = 0; i < project.rectangular_results->count(); ++i) {
            const t_sheet_result* layout = project.rectangular_results->at(i);
            if (!layout)
                continue;
            t_string cut_list;
            // format_layout_cuts fills cut_list, which then becomes the last cell of the row.
            format_layout_cuts(*layout, 0, cut_list);
            add_row(cuts, {size_text(layout->board.length), size_text(layout->board.width),
                           whole_text(layout->quantity), label_text(layout->board.label), label_text(cut_list)});
        }
    }

    add_waste_rows(tables.pages[statistics_reused_waste], project.rectangular_reused_wastes);
    add_waste_rows(tables.pages[statistics_garbage_waste], project.rectangular_garbage_wastes);

    t_mixed_number utilized, stock_size, garbage, reused, cut_length;
    double price = 0;
    int32_t count_parts = 0;
    // Only the first entry of the material statistics is read; with an empty list the totals stay
    // default-constructed, and price and count stay 0.
    if (const t_list_node* first = project.rectangular_material_statistics.head) {
        const auto* totals = static_cast<const t_material_statistics*>(first->item);
        utilized += totals->utilized_size;
        stock_size += totals->size_of_stock;
        garbage += totals->garbage_waste;
        reused += totals->reused_waste;
        cut_length += totals->length_of_cuts;
        price = totals->price;
        count_parts = totals->count_parts;
    }
    char seconds[64];
    // %g drops trailing zeros, so 2.5 seconds shows as "2.5s" and 3 seconds as "3s".
    std::snprintf(seconds, sizeof seconds, "%gs", project.rectangular_seconds);
    t_statistics_table& misc = tables.pages[statistics_misc];
    misc.row_labels = statistics_misc_row_labels();
    // Each misc row holds a single cell under the one value column; the percent row divides the
    // two totals as doubles.
    misc.cells = {{size_text(utilized)},
                  {size_text(stock_size)},
                  {statistics_percent_text(utilized.to_double(), stock_size.to_double())},
                  {size_text(reused)},
                  {size_text(garbage)},
                  {size_text(cut_length)},
                  {double_to_round_trip_text(price).c_str()},
                  {whole_text(count_parts)},
                  {seconds}};
}
