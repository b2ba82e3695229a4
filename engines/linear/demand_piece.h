#ifndef TREVALO_ENGINES_LINEAR_DEMAND_PIECE_H
#define TREVALO_ENGINES_LINEAR_DEMAND_PIECE_H

#include <cstdint>

#include "engines/linear/owned_list.h"

// One piece to be cut from a bar. Angles are the mitre angles of the two ends
// in degrees; 90 is a square cut.
struct t_demand_piece {
    int32_t mark;       // work value of the methods and the filler
    int32_t length;
    int32_t attribute;  // group key
    int64_t user_data;  // the owner's value, handed back with the results
    int32_t index;      // the piece's own position in the demand array
    double angle_1;     // leading end
    double angle_2;     // trailing end
    double utility;     // never negative

    t_demand_piece()
        : mark(0), length(0), attribute(0), user_data(0), index(0), angle_1(90.0), angle_2(90.0), utility(0.0)
    {
    }
};

// The demand pieces of a problem: an owned array with its count.
struct t_demand_piece_list : t_owned_list<t_demand_piece> {};

// Equal lengths, and both angles and the utility equal within 1e-6; the
// attribute, user value and index take no part.
bool demand_pieces_equal(const t_demand_piece& a, const t_demand_piece& b);
bool demand_pieces_differ(const t_demand_piece& a, const t_demand_piece& b);

// In-place sorts of the items lo .. hi (inclusive). The sorts are not stable:
// the order of pieces with equal keys is the one the partition leaves, and
// callers rely on it. A range outside the list is cut to the list.
// length ascending
void sort_demand_by_length(t_demand_piece_list& list, int32_t lo, int32_t hi);
// attribute ascending, length descending, index ascending
void sort_demand_by_attribute_and_length(t_demand_piece_list& list, int32_t lo, int32_t hi);
// attribute ascending, utility descending
void sort_demand_by_attribute_and_utility(t_demand_piece_list& list, int32_t lo, int32_t hi);

#endif
