#ifndef TREVALO_ENGINES_SHEET_LFSR113_RANDOM_H
#define TREVALO_ENGINES_SHEET_LFSR113_RANDOM_H

#include <cstdint>

// The sheet optimiser's own random generator: the combined Tausworthe
// generator LFSR113 with four 32-bit components. A run depends only on its
// seed, whatever the runtime library's generator does.
struct t_lfsr113_random {
    uint32_t z1;
    uint32_t z2;
    uint32_t z3;
    uint32_t z4;

    // The state of seed 0: every component 987654321.
    t_lfsr113_random();

    // Every component s + 987654321 (unsigned, wrapping). A component below
    // the generator's lower bound (2, 8, 16, 128) is raised by that bound, so
    // that no seed leaves the generator stuck.
    void seed(int32_t s);

    // One step; a value in [0, 1): the raw draw times 2^-32.
    double next();
    // One step; the raw draw z1 ^ z2 ^ z3 ^ z4 as it is, before any scaling.
    uint32_t next_raw();
    // a + (b - a + 1) x next, truncated towards zero: an integer in [a, b].
    int uniform_int(int a, int b);
    // next > 0.5
    bool coin();
    // a + next x (b - a)
    double uniform_real(double a, double b);
};

#endif
