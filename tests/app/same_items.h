// Whether two value-array lists (parts, stock) hold equal items in the same
// order.
#ifndef TREVALO_TESTS_APP_SAME_ITEMS_H
#define TREVALO_TESTS_APP_SAME_ITEMS_H

#include <cstdint>

template <typename List>
bool same_items(const List& a, const List& b)
{
    if (a.count != b.count)
        return false;
    for (int32_t i = 0; i < a.count; ++i)
        if (!(a.items[i] == b.items[i]))
            return false;
    return true;
}

#endif
