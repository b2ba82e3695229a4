#ifndef TREVALO_ENGINES_SHEET_PARTITION_SORT_H
#define TREVALO_ENGINES_SHEET_PARTITION_SORT_H

#include <cstdint>

// The quicksort scheme of every sort in the sheet optimiser: the pivot is
// taken from the middle item before partitioning, i and j move towards each
// other and the two stops are exchanged, then lo..j and i..hi are sorted the
// same way. Equal items keep no particular order, but the order they end in is
// fixed by the scheme, so every platform reproduces the same permutation.
//
// The pivot is a value of type Pivot (default-constructed, then filled by
// take_pivot(pivot, item)); it may hold only the figures that the comparisons
// read, so items that cannot be copied can still be sorted. item_first(item,
// pivot) tells whether the item sorts strictly before the pivot, pivot_first(
// pivot, item) whether the pivot sorts strictly before the item; the two are
// kept apart because some orders are not symmetric. swap_items(i, j)
// exchanges the items at positions i and j (and whatever travels with them).
//
// The two sub-ranges left by a partition are disjoint and sorted
// independently, so the smaller one is sorted first by recursion and the
// larger one by the loop: the permutation is the same as with two recursive
// calls, and the recursion depth stays logarithmic. Nothing is allocated.
template <typename Pivot, typename T, typename TakePivot, typename ItemFirst, typename PivotFirst,
          typename SwapItems>
void partition_sort_range(T* items, int32_t lo, int32_t hi, const TakePivot& take_pivot, const ItemFirst& item_first,
                          const PivotFirst& pivot_first, const SwapItems& swap_items)
{
    if (!items || lo < 0)
        return;
    while (lo < hi) {
        Pivot pivot{};
        take_pivot(pivot, items[lo + (hi - lo) / 2]);
        int32_t i = lo;
        int32_t j = hi;
        do {
            // The bounds only guard against a comparison that answers
            // differently for the same two items; a sound one never reaches
            // them (the item the pivot was taken from stops both scans).
            while (i < hi && item_first(items[i], pivot))
                ++i;
            while (j > lo && pivot_first(pivot, items[j]))
                --j;
            if (i < j) {
                swap_items(i, j);
                ++i;
                --j;
            } else if (i == j) {
                ++i;
                --j;
            }
        } while (i <= j);

        if (j - lo < hi - i) {
            if (lo < j)
                partition_sort_range<Pivot>(items, lo, j, take_pivot, item_first, pivot_first, swap_items);
            lo = i;
        } else {
            if (i < hi)
                partition_sort_range<Pivot>(items, i, hi, take_pivot, item_first, pivot_first, swap_items);
            hi = j;
        }
    }
}

// A population of individuals (genetic search 1 and 2, the strip search)
// sorted in place by the scheme above; whole individuals are exchanged by
// swap_individuals(a, b), their arrays travelling with them.
template <typename Pivot, typename T, typename TakePivot, typename ItemFirst, typename PivotFirst,
          typename SwapIndividuals>
void sort_population(T* individuals, int32_t lo, int32_t hi, const TakePivot& take_pivot, const ItemFirst& item_first,
                     const PivotFirst& pivot_first, const SwapIndividuals& swap_individuals)
{
    partition_sort_range<Pivot>(individuals, lo, hi, take_pivot, item_first, pivot_first,
                                [&](int32_t i, int32_t j) { swap_individuals(individuals[i], individuals[j]); });
}

#endif
