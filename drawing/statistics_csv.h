#pragma once

#include "data/statistics_print_options.h"
#include "drawing/statistics_tables.h"

// Writes the statistics tables as a CSV file for spreadsheet programs: the
// UTF-8 byte order mark, then one section per table whose flag is set
// (utilized_parts, utilized_stock, cuts, reused_waste, garbage_waste, misc,
// in this order). A section is an optional title line (the `title` flag: the
// tab text), the header line "#" and the labels of the columns wider than 0,
// one line per row (its row label, then the cells of those columns), and,
// after the first five sections, one empty line. Every field is followed by
// the separator; lines end with a line feed. Texts lose their trailing white
// space; cell texts, and only they, are quoted when they hold the separator,
// a double quote or a line break.
//
// The file goes through the atomic save step: false, an existing file left as
// it was, when it cannot be created or any write, the flush or the close
// fails.
bool write_statistics_csv(const t_statistics_tables& tables, const char* path, char separator,
                          const t_statistics_print_options& options);
