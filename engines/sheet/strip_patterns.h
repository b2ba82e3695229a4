#ifndef TREVALO_ENGINES_SHEET_STRIP_PATTERNS_H
#define TREVALO_ENGINES_SHEET_STRIP_PATTERNS_H

#include "engines/linear/cutting_pattern.h"
#include "engines/sheet/sheet_pattern.h"

#include <cstdint>

// Pricing of two-stage strip patterns for a column generation over the part
// types' dual prices. Sizes of types and sheets are increased by the kerf
// (see pattern_generation.h). The three limits are the kerf f, the minimal
// break along x g and the minimal break along y h: a strip or a stack of
// strips either closes its room to within f, or leaves at least f plus the
// break behind it (a far trim counts towards the break); a piece lower than
// its strip leaves at least h under it.

// Horizontal strips across the sheet's length: each candidate (a part type
// unturned, or turned where the grain rules allow it, smaller than the sheet)
// defines a strip of its height, filled along the length by a knapsack over
// the dual prices of the candidates that are not higher; the strips are then
// stacked across the width by a second knapsack. The pattern (with one
// quantity per part type) is reset and receives the quantities, its
// shadow_cost (the value at the dual prices) and its layout in real sizes.
// knapsack is scratch space for the knapsacks (grown when needed).
// True when the shadow cost exceeds the threshold by more than 1e-6.
bool generate_strip_pattern_rows(const double* duals, const t_sheet_part_type* part_types, int32_t num_part_types,
                                 const t_sheet_stock_type& sheet, t_cutting_pattern& knapsack, double threshold,
                                 int32_t f, int32_t g, int32_t h, t_sheet_pattern& pattern);
// The same with vertical strips across the sheet's width.
bool generate_strip_pattern_columns(const double* duals, const t_sheet_part_type* part_types,
                                    int32_t num_part_types, const t_sheet_stock_type& sheet,
                                    t_cutting_pattern& knapsack, double threshold, int32_t f, int32_t g, int32_t h,
                                    t_sheet_pattern& pattern);

// Tries the stock types with sheets left from the last to the first, with
// the price of the sheet as the threshold: the rows generator when there is
// no cut length limit or it is at least the sheet's length, then the columns
// generator when there is none or it is at least the sheet's width. Returns 1
// with the pattern (stock_index set) at the first improving pattern, else 0.
int find_improving_pattern(const double* duals, const t_sheet_part_type* part_types, int32_t num_part_types,
                           const t_sheet_stock_type* stock_types, int32_t num_stock_types, int32_t ct,
                           int32_t minimal_break_length, int32_t minimal_break_width, int32_t maximal_cut_length,
                           t_sheet_pattern& pattern);

#endif
