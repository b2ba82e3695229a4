#ifndef TREVALO_ENGINES_LINEAR_ANGLED_SEARCH_H
#define TREVALO_ENGINES_LINEAR_ANGLED_SEARCH_H

#include <cstdint>

// One order of the angled search of the bar filler: the pieces in the order
// in which they are tried, and what filling the bar in that order gave.
// The order fill and the piece-position replay live with t_bar_filler
// (angled_search.cpp).
struct t_fill_order {
    int32_t* order;         // piece indices, owned; -1 ends the order early
    int32_t placed_length;  // sum of the placed pieces' lengths
    bool first_flip;        // turn of the first piece in the one-rotation variants
    double net_length;      // placed lengths less the mitre reductions
    double used_length;     // bar length consumed

    t_fill_order() : order(nullptr), placed_length(0), first_flip(false), net_length(0.0), used_length(0.0) {}
    ~t_fill_order() { release(); }

    // Frees the order and zeroes everything.
    void release();
    // Replaces the order by n entries (none for n <= 0), values kept.
    void allocate(int32_t n);

    t_fill_order(const t_fill_order&) = delete;
    t_fill_order& operator=(const t_fill_order&) = delete;
};

// Whether `a` is a better filled order than `b`: more placed length, or the
// same placed length and a used length smaller by more than the tolerance.
bool fill_order_better(const t_fill_order& a, const t_fill_order& b, double tolerance);

#endif
