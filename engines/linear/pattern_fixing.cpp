/*
 * Creates a pattern-LP work-queue entry with every pattern free (-1); the destructor frees its
 * array.
 */
#include "engines/linear/pattern_fixing.h"

t_pattern_fixing::t_pattern_fixing(int32_t n) : fixed(nullptr), size(0), fixed_count(0), fixed_cost(0.0)
{
    if (n <= 0)
        return;
    fixed = new int32_t[n];
    for (int32_t j = 0; j < n; ++j)
        fixed[j] = -1;
    size = n;
}

t_pattern_fixing::~t_pattern_fixing()
{
    delete[] fixed;
    fixed = nullptr;
    size = 0;
    fixed_count = 0;
    fixed_cost = 0.0;
}
