#pragma once

#include <cstdint>
#include <string>

// The text colour of a grid row: the system's button-text colour, or its
// grey-text colour for items that are not used or were not placed in full.
enum t_row_text_colour { row_text_normal, row_text_grey };

// The cells of a grid as the row models see them; the window's grid is a thin
// adapter of this, tests use a table in memory. Rows and columns count from
// 0; callers pass only cells inside the table.
class t_cell_table {
public:
    virtual ~t_cell_table() = default;

    virtual int row_count() const = 0;
    virtual int column_count() const = 0;
    // The cell's text, UTF-8.
    virtual std::string cell_text(int row, int column) const = 0;
    virtual void set_cell_text(int row, int column, const std::string& text) = 0;
    // Appends empty rows at the end.
    virtual void append_rows(int count) = 0;
    // The text colour of every cell of the row.
    virtual void set_row_text_colour(int row, t_row_text_colour colour) = 0;
    // A cell's background as red + 256 x green + 65536 x blue.
    virtual int32_t cell_colour(int row, int column) const = 0;
    virtual void set_cell_colour(int row, int column, int32_t colour) = 0;
    // Back to the background of a cell without a colour (the system's
    // button-text colour).
    virtual void reset_cell_colour(int row, int column) = 0;
    // The cell becomes the only selection and is scrolled into view.
    virtual void select_only(int row, int column) = 0;
    // Marks the column as the one the rows are sorted by.
    virtual void set_sorting_column(int column, bool ascending) = 0;
    // Many changes follow: repaint once after end_changes (calls nest).
    virtual void begin_changes() = 0;
    virtual void end_changes() = 0;
};

// Holds repainting for a scope.
class t_cell_table_changes {
public:
    explicit t_cell_table_changes(t_cell_table& table) : table(table) { table.begin_changes(); }
    ~t_cell_table_changes() { table.end_changes(); }
    t_cell_table_changes(const t_cell_table_changes&) = delete;
    t_cell_table_changes& operator=(const t_cell_table_changes&) = delete;

private:
    t_cell_table& table;
};
