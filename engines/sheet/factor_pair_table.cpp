/*
 * Keeps, for each count from 1 up to a limit that only grows, every columns x rows arrangement of
 * that many pieces. extend moves the existing entry pointers into a larger array and builds only
 * the new counts with make_entry; entry looks one up, and clear frees each entry with its pair
 * array.
 */
#include "engines/sheet/factor_pair_table.h"

#include <cstddef>

t_factor_pair_table::t_factor_pair_table() : count(0), entries(nullptr) {}

t_factor_pair_table::~t_factor_pair_table()
{
    clear();
}

void t_factor_pair_table::clear()
{
    if (entries) {
        // The array has count + 1 slots; slot 0 stays null and is skipped.
        for (int32_t n = 0; n <= count; ++n) {
            if (entries[n]) {
                delete[] entries[n]->pairs;
                delete entries[n];
            }
        }
        delete[] entries;
    }
    entries = nullptr;
    count = 0;
}

static t_factor_pair_entry* make_entry(int32_t n)
{
    // Divisors up to the square root give the first half of the columns; their
    // partners, in reverse order, the second half.
    int32_t small = 0;
    int32_t square = 0;
    for (int64_t c = 1; c * c <= n; ++c) {
        if (n % c == 0) {
            ++small;
            if (c * c == n)
                square = 1;
        }
    }
    t_factor_pair_entry* e = new t_factor_pair_entry;
    // Example: n = 12 has 1, 2, 3 at or below its root, so 6 pairs; n = 16 has 1, 2, 4, with 4 x 4
    // counted once, so 5.
    e->num_pairs = 2 * small - square;
    e->pairs = new t_factor_pair[e->num_pairs];
    int32_t k = 0;
    for (int64_t c = 1; c * c <= n; ++c) {
        if (n % c == 0) {
            e->pairs[k].columns = static_cast<int32_t>(c);
            e->pairs[k].rows = static_cast<int32_t>(n / c);
            ++k;
        }
    }
    // When square is 1 the root pair is not mirrored, so for n = 16 the tail is 8 x 2, 16 x 1.
    for (int32_t i = small - 1 - square; i >= 0; --i, ++k) {
        e->pairs[k].columns = e->pairs[i].rows;
        e->pairs[k].rows = e->pairs[i].columns;
    }
    return e;
}

void t_factor_pair_table::extend(int32_t n)
{
    if (n <= count)
        return;
    t_factor_pair_entry** grown = new t_factor_pair_entry*[static_cast<std::size_t>(n) + 1];
    for (int32_t i = 0; i <= n; ++i)
        grown[i] = nullptr;
    if (entries)
        for (int32_t i = 0; i <= count; ++i)
            grown[i] = entries[i];
    for (int32_t i = count + 1; i <= n; ++i)
        grown[i] = make_entry(i);
    delete[] entries;
    entries = grown;
    count = n;
}

const t_factor_pair_entry* t_factor_pair_table::entry(int32_t n) const
{
    if (n < 1 || n > count || !entries)
        return nullptr;
    return entries[n];
}
