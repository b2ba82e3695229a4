#ifndef TREVALO_ENGINES_SHEET_FACTOR_PAIR_TABLE_H
#define TREVALO_ENGINES_SHEET_FACTOR_PAIR_TABLE_H

#include <cstdint>

// One way of arranging n equal pieces as a block: columns x rows = n.
struct t_factor_pair {
    int32_t columns;
    int32_t rows;
};

// All factor pairs of one count, columns ascending.
struct t_factor_pair_entry {
    int32_t num_pairs;
    t_factor_pair* pairs;
};

// For every count n = 1 .. count the factor pairs of n. Entry 0 is empty.
// The table grows on demand and keeps the entries it has.
struct t_factor_pair_table {
    int32_t count;
    t_factor_pair_entry** entries;  // count + 1 pointers, entries[0] null

    t_factor_pair_table();
    ~t_factor_pair_table();
    t_factor_pair_table(const t_factor_pair_table&) = delete;
    t_factor_pair_table& operator=(const t_factor_pair_table&) = delete;

    // Adds the entries count + 1 .. n; a smaller n does nothing.
    void extend(int32_t n);
    // The entry of n, null when n is not in 1 .. count.
    const t_factor_pair_entry* entry(int32_t n) const;
    // Frees every entry; count 0.
    void clear();
};

#endif
