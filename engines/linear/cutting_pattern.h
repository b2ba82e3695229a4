#ifndef TREVALO_ENGINES_LINEAR_CUTTING_PATTERN_H
#define TREVALO_ENGINES_LINEAR_CUTTING_PATTERN_H

#include <cstdint>

// A way of cutting one stock group: how many pieces of each demand group (or
// part type) one bar or sheet of the pattern gives, and how often the pattern
// is used. The pattern generation of both the bar and the sheet optimiser
// keeps these in a t_list; the pattern LP reads the quantities and writes
// the repetitions.
//
// A record that extends the pattern keeps it as its first base; a pattern
// list holds t_cutting_pattern pointers, and the owner deletes each record
// through its own type (the pattern has no virtual destructor).
struct t_cutting_pattern {
    int32_t stock_index;       // the stock group, -1 when none
    int32_t* parts_quantity;   // pieces of each demand group per bar, owned
    int32_t parts_count;       // entries of parts_quantity
    double repetitions;        // how often the pattern is used (fractional from the LP)
    double unused_length;      // stock length less utilized_part_length (the sheet side
                               // keeps a sheet area or a leftover length here)
    double utilized_part_length;
    double shadow_cost;        // sum of parts_quantity[i] x dual[i], when priced

    t_cutting_pattern();
    // A pattern with n quantities, all 0 (no array for n <= 0).
    explicit t_cutting_pattern(int32_t n);
    t_cutting_pattern(const t_cutting_pattern& other);
    // Reuses the array when the counts are equal, else replaces it.
    t_cutting_pattern& operator=(const t_cutting_pattern& other);
    ~t_cutting_pattern();

    // stock_index -1, every value and every quantity 0; array and count kept.
    void reset();
    // Quantity of group i, 0 outside the array.
    int32_t quantity(int32_t i) const { return (parts_quantity && i >= 0 && i < parts_count) ? parts_quantity[i] : 0; }
};

#endif
