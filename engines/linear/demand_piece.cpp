/*
 * Defines equality of demand pieces and three in-place orderings of them. Each sort passes
 * hoare_sort_list a strict less-than lambda over two pieces. Lengths are compared exactly, while
 * angles and utility are compared within a fixed tolerance.
 */
#include "engines/linear/demand_piece.h"

#include "engines/linear/hoare_sort.h"
#include "foundation/tolerance.h"

namespace {

// The tolerance applies to the angles and the utility, which are doubles. Lengths are integers and
// must match exactly.
const double piece_tolerance = 1e-6;

}  // namespace

bool demand_pieces_equal(const t_demand_piece& a, const t_demand_piece& b)
{
    // Example: angles of 45.0 and 45.0000005 count as equal, so those two pieces fall into the
    // same run when grouping.
    return a.length == b.length && equal_within(a.angle_1, b.angle_1, piece_tolerance) &&
           equal_within(a.angle_2, b.angle_2, piece_tolerance) &&
           equal_within(a.utility, b.utility, piece_tolerance);
}

bool demand_pieces_differ(const t_demand_piece& a, const t_demand_piece& b)
{
    return !demand_pieces_equal(a, b);
}

void sort_demand_by_length(t_demand_piece_list& list, int32_t lo, int32_t hi)
{
    hoare_sort_list(list, lo, hi, [](const t_demand_piece& a, const t_demand_piece& b) { return a.length < b.length; });
}

void sort_demand_by_attribute_and_length(t_demand_piece_list& list, int32_t lo, int32_t hi)
{
    hoare_sort_list(list, lo, hi, [](const t_demand_piece& a, const t_demand_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        if (a.length != b.length)
            return a.length > b.length;
        // With index as the last key, pieces of the same attribute and length come out in index
        // order.
        return a.index < b.index;
    });
}

void sort_demand_by_attribute_and_utility(t_demand_piece_list& list, int32_t lo, int32_t hi)
{
    hoare_sort_list(list, lo, hi, [](const t_demand_piece& a, const t_demand_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        // Pieces with equal attribute and equal utility stay in whatever order the partition
        // leaves them.
        return a.utility > b.utility;
    });
}
