#ifndef TREVALO_ENGINES_LINEAR_PATTERN_FIXING_H
#define TREVALO_ENGINES_LINEAR_PATTERN_FIXING_H

#include <cstdint>

// One entry of the pattern LP's work queue: which patterns are fixed, and at
// how many repetitions.
struct t_pattern_fixing {
    int32_t* fixed;       // one entry per pattern: -1 free, else the fixed repetitions
    int32_t size;         // entries of fixed
    int32_t fixed_count;  // entries that are not -1
    double fixed_cost;    // sum of fixed repetitions x pattern cost

    // n entries, all free (no array for n <= 0).
    explicit t_pattern_fixing(int32_t n);
    ~t_pattern_fixing();

    t_pattern_fixing(const t_pattern_fixing&) = delete;
    t_pattern_fixing& operator=(const t_pattern_fixing&) = delete;
};

#endif
