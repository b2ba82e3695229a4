#ifndef TREVALO_PROJECT_LINEAR_RUN_H
#define TREVALO_PROJECT_LINEAR_RUN_H

#include <cstdint>

#include "foundation/mixed_number.h"

struct t_bar;
struct t_cutting_project;
struct t_linear_optimizer;
struct t_technical_parameters;

// The linear-optimiser run of the project (t_cutting_project::
// set_linear_parameters, optimize_linear_group, on_linear_finished and
// update_linear_statistics) and the conversion of one engine bar into a t_bar.
//
// A bar goes to the engine as its length less its left and right trims and
// comes back with its full length and both trims; the pieces' start positions
// are measured along the usable length, from the end of the left trim.

// Converts bar b of the engine's last run (asked inside its finished
// callback) into `bar`, which must be freshly constructed: stock, pieces in
// their order with their turns, cost, waste and garbage waste, in the user's
// units and, where the items ask for it, the user's notation.
void convert_linear_bar(t_cutting_project& project, t_linear_optimizer& optimizer, int32_t b, t_bar& bar);

// The end angles of a piece after the engine's turns, applied in this order:
// about X both angles a become 180 - a; about Y the piece is turned end for
// end with its slants reversed, (a1, a2) -> (180 - a2, 180 - a1); about Z the
// ends are exchanged.
void turn_bar_piece_angles(bool about_x, bool about_y, bool about_z, double& a1, double& a2);

// A bar's waste from the engine (an integer over the multiplier) in the
// user's units. Without fraction input it is cut to the rectangular
// max_digits_after_comma decimals; with fraction input it becomes a fraction
// over the multiplier when that is a multiple of the fraction step of
// round_to_fractional_index, and is cut to those decimals otherwise.
t_mixed_number converted_bar_waste(double engine_waste, double multiplier, const t_technical_parameters& parameters,
                                   bool fraction_input);

#endif
