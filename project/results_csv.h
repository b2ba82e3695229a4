#ifndef TREVALO_PROJECT_RESULTS_CSV_H
#define TREVALO_PROJECT_RESULTS_CSV_H

struct t_cutting_project;

// Writes the 2-D layouts of the last run as a table separated by ";":
//   VERSION;<project version>;
//   <"Number of pieces">;<number of layouts>;
// then for each layout d = 1, 2, ... an empty line, <"Sheet">;d; and the
// layout's own block (t_sheet_result::write_csv with the three flags). The
// labels are the texts of the active language. The file is always written
// with ";", whatever `separator` says, and has no byte order mark. A layout
// with a quantity above 1 is written once, with its quantity in its block.
//
// Numbers in the layout blocks use the decimal conventions of the user's
// default locale (the environment's). Only the calling thread switches to
// them, and only while it writes; the process locale is never touched.
//
// Answers false when the path is null, when the file cannot be created (a
// folder that does not exist: nothing is written) or when a write fails.
bool write_results_csv(const t_cutting_project& project, const char* path, char separator, bool with_pieces,
                       bool with_wastes, bool with_cuts);

#endif
