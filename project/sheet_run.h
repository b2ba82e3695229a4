#ifndef TREVALO_PROJECT_SHEET_RUN_H
#define TREVALO_PROJECT_SHEET_RUN_H

#include <cstdint>

struct t_cutting_project;
struct t_sheet_optimizer;
struct t_sheet_result;

// The sheet-optimiser run of the project (t_cutting_project::
// set_rectangular_parameters, optimize_rectangular_group and the two engine
// callbacks) and the conversion of one engine layout into a t_sheet_result.
//
// Frame of converted layouts: every coordinate of a converted layout -
// pieces, wastes and cuts alike - is measured from the corner of the whole
// board, trims included. The engine works on the usable area left after the
// left and top trims, so everything it reports is moved right by the left
// trim and down by the top trim. The board itself runs from (0, 0) to
// (length, width) with its four trims.

// Converts layout i of the engine's last run (asked inside its finished
// callback) into `layout`, which must be empty: board, pieces, wastes, cuts
// and totals, in the user's units and, with fraction input, the user's
// notation. Answers false when the engine has no such layout.
bool convert_sheet_layout(t_cutting_project& project, t_sheet_optimizer& optimizer, int32_t i,
                          t_sheet_result& layout);

// The cost of a layout by the run's rule: with price_per_what 1 the covered
// area times the sheet's price, otherwise that price shared by the covered
// fraction of the board (0 for a board without area).
double layout_solution_cost(double area_covered, double sheet_price, double board_length, double board_width,
                            int32_t price_per_what);

#endif
