// A grid in memory for the row-model tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui/grid_model/cell_table.h"

// A t_cell_table kept in vectors; every setter records what a real grid would show, so tests can
// read it back.
class t_memory_cell_table : public t_cell_table {
public:
    // What reset_cell_colour leaves (the system colour of a real grid).
    static constexpr int32_t default_colour = 0x203040;

    // Rows only come from append_rows, so texts, colours and row_colours grow together and keep
    // the same length.
    t_memory_cell_table(int rows, int columns) : columns(columns) { append_rows(rows); }

    int row_count() const override { return (int)texts.size(); }
    int column_count() const override { return columns; }
    // Access goes through at(), so a row or column out of range throws std::out_of_range instead
    // of growing the table.
    std::string cell_text(int row, int column) const override { return texts.at(row).at(column); }
    void set_cell_text(int row, int column, const std::string& text) override { texts.at(row).at(column) = text; }
    void append_rows(int count) override
    {
        for (int i = 0; i < count; ++i) {
            texts.emplace_back(columns);
            // New cells are white 0xffffff, unlike default_colour, so a test can tell a reset cell
            // from one never touched.
            colours.emplace_back(columns, 0xffffff);
            row_colours.push_back(row_text_normal);
        }
    }
    void set_row_text_colour(int row, t_row_text_colour colour) override { row_colours.at(row) = colour; }
    int32_t cell_colour(int row, int column) const override { return colours.at(row).at(column); }
    void set_cell_colour(int row, int column, int32_t colour) override { colours.at(row).at(column) = colour; }
    void reset_cell_colour(int row, int column) override { colours.at(row).at(column) = default_colour; }
    void select_only(int row, int column) override { selected = {row, column}; }
    void set_sorting_column(int column, bool ascending) override { sorting = {column, ascending}; }
    // depth counts nested begin_changes calls. end_changes counts a repaint only when the
    // outermost pair closes.
    void begin_changes() override { ++depth; }
    void end_changes() override
    {
        --depth;
        if (depth == 0)
            ++repaints;
    }

    // A row of texts, one per column, from a tab-separated line.
    void set_row(int row, const std::string& line)
    {
        // Fields past the last column are dropped and missing ones clear their cells: "1\t1" on
        // eight columns sets columns 0 and 1 to "1" and empties columns 2 to 7.
        size_t start = 0;
        for (int column = 0; column < columns; ++column) {
            size_t tab = line.find('\t', start);
            texts.at(row).at(column) = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (tab == std::string::npos) {
                for (++column; column < columns; ++column)
                    texts.at(row).at(column).clear();
                break;
            }
            start = tab + 1;
        }
    }
    std::string row_text(int row) const
    {
        // A row of eight empty cells gives seven tabs, the form the tests compare with.
        std::string line;
        for (int column = 0; column < columns; ++column)
            line += (column ? "\t" : "") + texts.at(row).at(column);
        return line;
    }

    int columns;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<int32_t>> colours;
    std::vector<t_row_text_colour> row_colours;
    // The -1 values show that select_only or set_sorting_column has not been called yet.
    std::pair<int, int> selected{-1, -1};
    std::pair<int, bool> sorting{-1, false};
    int depth = 0;
    int repaints = 0;
};
