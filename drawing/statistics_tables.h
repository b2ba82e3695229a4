#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct t_cutting_project;
struct t_statistics_print_options;

// The six tables of the statistics window, as plain texts: what the window's
// grids show and what the statistics CSV writes. Every text is UTF-8.
enum t_statistics_page {
    statistics_utilized_parts,
    statistics_utilized_stock,
    statistics_cuts,
    statistics_reused_waste,
    statistics_garbage_waste,
    statistics_misc,
    statistics_page_count
};

// Column positions of the pages (fixed).
enum {
    statistics_parts_color_column = 6,
    statistics_cuts_column = 4,
    statistics_misc_row_count = 9
};

struct t_statistics_table {
    std::string tab_label;
    std::vector<std::string> column_labels;
    std::vector<std::string> row_labels;
    std::vector<std::vector<std::string>> cells;  // one vector of column texts per row
    // Current column widths; a column of width 0 or less is hidden and left
    // out of the CSV. Filled with 1 by fill_statistics_tables.
    std::vector<int> column_widths;
    // Per row: the background colour of the Color cell, 0xBBGGRR (utilized
    // parts only; empty for the other tables).
    std::vector<int32_t> row_colours;

    int row_count() const { return int(cells.size()); }
    int column_count() const { return int(column_labels.size()); }
};

struct t_statistics_tables {
    t_statistics_table pages[statistics_page_count];
};

// The ui_text entries of the pages' tab labels (also the CSV titles) and of
// their column labels.
int statistics_tab_entry(int page);
const std::vector<int>& statistics_column_entries(int page);

// The nine labels of the misc rows in the active language.
std::vector<std::string> statistics_misc_row_labels();

// Fills every table from the project's 2-D results: labels in the active
// language, the rows of the placed parts, the used stock, the layouts with
// their cuts, the reused and garbage wastes, and the nine misc values. The
// project is not changed.
void fill_statistics_tables(t_statistics_tables& tables, const t_cutting_project& project);

// The percentage of the misc page: utilised / stock x 100 as "%.3f";
// "0.000" when the stock size is 0 (or the quotient is not finite).
std::string statistics_percent_text(double utilized, double stock);
