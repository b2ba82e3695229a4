#ifndef TREVALO_ENGINES_LINEAR_ANGLE_FUNCTIONS_H
#define TREVALO_ENGINES_LINEAR_ANGLE_FUNCTIONS_H

#include <cstdint>

#include "engines/linear/bar_slot.h"
#include "engines/linear/demand_piece.h"

struct t_bar_filler;
struct t_bar_result;
struct t_linear_solution;

// Orientation of a placed piece: its leading end (toward the start of the
// bar) has angle_1, its trailing end angle_2. The flips act in the order X,
// Y, Z: X turns each angle a into 180 - a, Y turns (leading, trailing) into
// (180 - trailing, 180 - leading), Z swaps leading and trailing.

// The leading and trailing angles of the piece after the three flips.
void flipped_end_angles(bool ox, bool oy, bool oz, const t_demand_piece& piece, double& leading, double& trailing);
// The trailing angle of the piece after the three flips.
double flipped_end_angle(bool ox, bool oy, bool oz, const t_demand_piece& piece);
// The same for a slot's flips.
double flipped_end_angle(const t_bar_slot& slot, const t_demand_piece& piece);

// 180 - a for a above 90, else a.
inline double folded_angle(double a) { return a > 90.0 ? 180.0 - a : a; }
// Degrees to radians with the engine's own value of pi.
inline double engine_radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }
// Whether a and b lie on opposite sides of 90 (one below, the other above).
inline bool opposite_sides(double a, double b) { return (a < 90.0 && b > 90.0) || (a > 90.0 && b < 90.0); }

// Sum over both ends of W / tan(folded angle), an end whose folded angle is
// 90 within the tolerance giving 0: the length two neighbouring mitres share.
double mitre_overlap(const t_demand_piece& piece, int32_t profile_width, double tolerance);

// Whether the neighbouring ends of a bar's pieces meet: the trailing angle of
// each piece equals the leading angle of the next (each after its flips)
// within the precision, and the first piece's leading end is square. A bar of
// one piece (or none) matches. The slots name demand pieces by their index
// in `demand`; a bar naming a piece outside it counts as matching (there is
// nothing to lay out again).
bool end_angles_match(const t_bar_slot* slots, int32_t count, const t_demand_piece_list& demand, double precision);

// The orders tried for a bar of 2 to 5 pieces: all 120 orders of five places
// in a fixed sequence whose first n! rows are the orders of n places (the
// places n .. 4 left as they are). Row k, place j names the bar place whose
// piece goes to place j.
struct t_piece_order_table {
    int8_t rows[120][5];
};
const t_piece_order_table& piece_order_table();

// What the angled-bar improvement takes from the optimiser.
struct t_angled_bar_settings {
    bool ox_allowed;
    bool oy_allowed;
    bool oz_allowed;
    int32_t max_pieces_per_bar;
    double space_between_cuts;
    int32_t blade_width;
    int32_t width;
    double precision;
};

// Lays every bar of 2 to 5 pieces whose ends do not match out again in every
// order of its pieces (with the filler's order fill) and keeps the order that
// places every piece in the least bar length, when it beats the bar's length
// by more than the precision. Only the bars' slots change. `demand` is the
// optimiser's demand array (indexed by the slots' piece indices). Returns
// whether any bar changed.
bool improve_angled_bars(t_linear_solution& solution, const t_demand_piece_list& demand, t_bar_filler& filler,
                         const t_angled_bar_settings& settings);

#endif
