#ifndef TREVALO_ENGINES_LINEAR_HOARE_SORT_H
#define TREVALO_ENGINES_LINEAR_HOARE_SORT_H

#include <cstdint>
#include <utility>

// The quicksort shared by the piece sorts: the pivot is a copy of the item at
// (lo + hi) / 2; i runs up over items that come before the pivot, j runs down
// over items that the pivot comes before, and the two stops are swapped as
// whole records. Then [lo, j] and [i, hi] are sorted the same way. The two
// ranges are disjoint, so the smaller one is sorted first by recursion and
// the larger one by the loop: the result is the same as sorting them in
// order, and the depth of the recursion stays logarithmic.
//
// `before` must answer false for an item and its own copy.
template <class T, class Before>
void hoare_sort(T* items, int32_t lo, int32_t hi, const Before& before)
{
    while (lo < hi) {
        const T pivot = items[lo + (hi - lo) / 2];
        int32_t i = lo;
        int32_t j = hi;
        while (i <= j) {
            while (before(items[i], pivot))
                ++i;
            while (before(pivot, items[j]))
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            if (lo < j)
                hoare_sort(items, lo, j, before);
            lo = i;
        } else {
            if (i < hi)
                hoare_sort(items, i, hi, before);
            hi = j;
        }
    }
}

// Cuts [lo, hi] to the positions 0 .. count - 1 of a list; false when nothing
// of the range is left to sort.
inline bool clip_sort_range(int32_t count, int32_t& lo, int32_t& hi)
{
    if (lo < 0)
        lo = 0;
    if (hi > count - 1)
        hi = count - 1;
    return lo < hi;
}

// Sorts the items lo .. hi of an owned list (items and count) by hoare_sort,
// the range cut to the list first; a list without items is left alone.
template <class List, class Before>
void hoare_sort_list(List& list, int32_t lo, int32_t hi, const Before& before)
{
    if (!list.items || !clip_sort_range(list.count, lo, hi))
        return;
    hoare_sort(list.items, lo, hi, before);
}

#endif
