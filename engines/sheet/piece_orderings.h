#ifndef TREVALO_ENGINES_SHEET_PIECE_ORDERINGS_H
#define TREVALO_ENGINES_SHEET_PIECE_ORDERINGS_H

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"

#include <cstdint>

// Orderings of parts and stock sheets shared by the driver and the per-sheet
// strategies.
//
// The sorts are one recursive quicksort scheme (middle pivot copied before
// partitioning, i and j moving towards each other, lo..j then i..hi sorted).
// Equal elements keep no particular order, but the order they end in is fixed
// by the scheme, so every platform reproduces the same permutation. Each sorts
// the inclusive range lo..hi; hi < lo leaves the array as it is. None
// allocates. Companion arrays (which may be null) have their entries swapped
// alongside the sorted elements.

// Priority ascending; area (length x width) ascending, equal within 0.0001;
// index ascending.
void sort_stock_by_priority_and_area(t_sheet_stock* stock, int32_t* companion, int32_t lo, int32_t hi);

// fit_count ascending; area descending, equal within 0.001.
void sort_parts_by_fit_and_area(t_sheet_part* parts, int32_t* companion, uint8_t* companion_bytes, int32_t lo,
                                int32_t hi);

// The index sorts order an array of positions into parts; the parts stay.
// fit_count ascending; area descending, equal within 0.001.
void sort_part_indices_by_fit_and_area(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi);
// fit_count ascending; max(length, width) descending.
void sort_part_indices_by_fit_and_longer_side(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi);
// fit_count ascending; min(length, width) descending.
void sort_part_indices_by_fit_and_shorter_side(const t_sheet_part* parts, int32_t* indices, int32_t lo,
                                               int32_t hi);
// fit_count ascending; length descending; width descending.
void sort_part_indices_by_fit_length_width(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi);

// Value ascending, equal within 0.01.
void sort_values_with_indices(double* values, int32_t* companion, int32_t lo, int32_t hi);

// Run orders. Each writes a permutation of 0..n-1 into order for n parts that
// hold equal-sized parts next to each other; a run is a block of neighbouring
// parts with the same length and width, and runs stay contiguous.

// Runs ordered by total area, largest first (equal areas keep their order).
void order_size_groups_by_area(const t_sheet_part* parts, int32_t n, int32_t* order);
// Runs ordered by piece count, larger first; equal counts by total area.
void order_size_groups_by_count(const t_sheet_part* parts, int32_t n, int32_t* order);
// Runs moved by g(g - 1)/2 random swaps of neighbouring runs (g runs); with
// fewer than two runs no number is drawn.
void shuffle_size_groups(const t_sheet_part* parts, int32_t n, int32_t* order, t_lfsr113_random& random);

// The order of the start with this order number (the searches' table of
// initial orders): 0 by fit and area, 1 by group count, 2 by group area, 3 by
// longer side, 4 by shorter side, other numbers the identity. Writes a
// permutation of 0..n-1 into order.
void order_parts_for_start(int32_t kind, const t_sheet_part* parts, int32_t n, int32_t* order);

// Comparators for the runtime library's qsort: negative, 0 or positive, never
// overflowing whatever the values.

// Two int32_t values, ascending.
int compare_int_values(const void* a, const void* b);

// A pair of integers.
struct t_int_pair {
    int32_t first;
    int32_t second;
};
// Two t_int_pair: second ascending, then first ascending.
int compare_int_pairs_by_second(const void* a, const void* b);

#endif
