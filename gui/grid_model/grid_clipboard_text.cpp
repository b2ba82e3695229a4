/*
 * Turns grid cells into clipboard text, and clipboard text into a paste plan. The copy side reads
 * through a cell table and a selection test. The paste side only computes appended rows and cell
 * writes, which the caller applies in order.
 */
#include "gui/grid_model/grid_clipboard_text.h"

std::string grid_copy_text(const t_cell_table& table, const std::function<bool(int row, int column)>& selected)
{
    std::string text;
    bool first_row = true;
    for (int row = 0; row < table.row_count(); ++row) {
        bool first_in_row = true;
        for (int column = 0; column < table.column_count(); ++column) {
            if (!selected(row, column))
                continue;
            if (first_in_row) {
                // The line feed is written before a row's first selected cell, so the text never
                // ends with one.
                if (!first_row)
                    text += '\n';
                first_row = false;
                first_in_row = false;
            } else {
                text += '\t';
            }
            text += table.cell_text(row, column);
        }
    }
    return text;
}

t_paste_plan plan_grid_paste(const std::string& text, int row, int column, int row_count, int column_count,
                             bool grow, int use_it_column)
{
    t_paste_plan plan;
    if (row < 0 || column < 0 || row_count < 0 || column_count <= 0)
        return plan;
    const char separator = text.find('\n') != std::string::npos ? '\n' : '\r';
    int rows = row_count;
    int r = row;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // An empty line is skipped without moving on to the next row.
        if (line.empty())
            continue;
        // Example: pasting "a\tb\n\nc" at cursor (2, 1) of a 3 x 3 grid with grow writes a and b
        // into row 2 and skips the empty line. It then appends row 3, puts "1" in its use-it
        // column when that lies in the grid, and writes c at (3, 1).
        if (grow && r == rows) {
            ++rows;
            ++plan.rows_to_append;
            if (use_it_column >= 0 && use_it_column < column_count)
                plan.writes.push_back(t_cell_write{r, use_it_column, "1"});
        }
        if (r < rows) {
            int c = column;
            size_t piece_start = 0;
            while (piece_start < line.size()) {
                size_t tab = line.find('\t', piece_start);
                if (tab == std::string::npos)
                    tab = line.size();
                if (c < column_count)
                    plan.writes.push_back(t_cell_write{r, c, line.substr(piece_start, tab - piece_start)});
                ++c;
                piece_start = tab + 1;
            }
        }
        ++r;
    }
    return plan;
}
