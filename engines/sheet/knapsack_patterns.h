#ifndef TREVALO_ENGINES_SHEET_KNAPSACK_PATTERNS_H
#define TREVALO_ENGINES_SHEET_KNAPSACK_PATTERNS_H

#include "engines/linear/cutting_pattern.h"

#include <cstdint>

// The largest capacity the knapsack programme accepts; a larger one finds
// nothing (its tables would grow with the capacity).
const int32_t knapsack_capacity_limit = 1 << 23;

// Unbounded knapsack by dynamic programming over the used size: items with
// value values[i] and integer size sizes[i] (count items), capacity K. An
// item may be taken any number of times; items whose value is not above 1e-6
// or whose size is not positive are never taken. A used size t counts as a
// result only when the rest K - t is at most b, or at least b + e.
//
// With a result the pattern is reset, its parts_quantity[i] counts the items
// taken (the pattern needs at least count entries), shadow_cost = their total
// value, utilized_part_length = the sum of their sizes and unused_length =
// K minus that sum; the result is true. Without one (no admissible size, no
// item, K < 0, K above knapsack_capacity_limit, or a pattern with too few
// entries) the pattern is left as it was and the result is false.
bool solve_knapsack_dp(const double* values, const int32_t* sizes, int32_t count, int32_t capacity, int32_t limit_b,
                       int32_t limit_e, t_cutting_pattern& pattern);

// Orders item numbers by value / size descending (ratios within 1e-10 are
// equal), then by item number ascending. order receives count entries.
// Items whose size is not positive come last.
void sort_items_by_ratio(const double* values, const int32_t* sizes, int32_t count, int32_t* order);

// Greedy knapsack: the pattern is reset; in ratio order every item with a
// value above 1e-6 and a positive size that still fits is taken as often as
// it fits into the rest; shadow_cost, utilized_part_length (the used length)
// and unused_length = K - used are set. False (pattern untouched) when the
// pattern has fewer than count entries or the input is missing.
bool solve_knapsack_greedy(const double* values, const int32_t* sizes, int32_t count, int32_t capacity,
                           t_cutting_pattern& pattern);

#endif
