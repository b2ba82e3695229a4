/*
 * Writes the statistics tables as CSV by walking the pages in order and emitting one section for
 * each page that its options select. write_section lays out the optional title, a header of the
 * visible column labels and one line per row. Hidden columns (width 0, or beyond the width list)
 * are left out of both the header and the rows, so the fields stay aligned. Labels go out raw,
 * while cell texts go through the quoting text writer.
 */
#include "drawing/statistics_csv.h"

#include "data/csv_text.h"
#include "gui/grid_model/grid_rows.h"
#include "lang/ui_text.h"

namespace {

// Maps a page index to its flag in the options; an index outside the six known pages is never
// written.
bool section_wanted(const t_statistics_print_options& options, int page)
{
    switch (page) {
    case statistics_utilized_parts:
        return options.utilized_parts != 0;
    case statistics_utilized_stock:
        return options.utilized_stock != 0;
    case statistics_cuts:
        return options.cuts != 0;
    case statistics_reused_waste:
        return options.reused_waste != 0;
    case statistics_garbage_waste:
        return options.garbage_waste != 0;
    case statistics_misc:
        return options.misc != 0;
    default:
        return false;
    }
}

// A label: without trailing white space, never quoted.
void write_label(t_csv_out& out, const std::string& text)
{
    out.raw(without_trailing_space(text).c_str());
    out.end_field();
}

bool column_shown(const t_statistics_table& table, int column)
{
    // A column without a width entry counts as hidden, so a width list shorter than the labels
    // drops the trailing columns.
    return column < int(table.column_widths.size()) && table.column_widths[column] > 0;
}

void write_section(t_csv_out& out, const t_statistics_table& table, int page, bool title)
{
    if (title) {
        out.raw(ui_text(statistics_tab_entry(page)));
        out.end_line();
    }
    // The first header field stands above the row-label column.
    out.raw("#");
    out.end_field();
    for (int c = 0; c < table.column_count(); ++c)
        if (column_shown(table, c))
            write_label(out, table.column_labels[c]);
    out.end_line();
    for (int r = 0; r < table.row_count(); ++r) {
        // A row without a label still gets an empty first field so that its cells stay under their
        // headers; missing cells likewise become empty texts.
        write_label(out, r < int(table.row_labels.size()) ? table.row_labels[r] : std::string());
        const std::vector<std::string>& row = table.cells[r];
        for (int c = 0; c < table.column_count(); ++c)
            if (column_shown(table, c))
                out.text(t_string(without_trailing_space(c < int(row.size()) ? row[c] : std::string()).c_str()));
        out.end_line();
    }
    // The test is by page, not by position, so when misc is not selected the last section written
    // still ends with an empty line.
    if (page != statistics_misc)
        out.end_line();
}

}  // namespace

bool write_statistics_csv(const t_statistics_tables& tables, const char* path, char separator,
                          const t_statistics_print_options& options)
{
    return write_csv_file(path, separator, [&](t_csv_out& out) {
        // Written once before any section, even when no section is selected.
        out.raw("\xEF\xBB\xBF");
        for (int page = 0; page < statistics_page_count; ++page)
            if (section_wanted(options, page))
                write_section(out, tables.pages[page], page, options.title != 0);
    });
}
