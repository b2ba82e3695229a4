#pragma once

#include <cstddef>

// Exchanges `size` bytes between two places; 0 bytes change nothing.
inline void swap_bytes(void* a, void* b, size_t size)
{
    unsigned char* p = static_cast<unsigned char*>(a);
    unsigned char* q = static_cast<unsigned char*>(b);
    for (; size > 0; --size) {
        unsigned char byte = *p;
        *p++ = *q;
        *q++ = byte;
    }
}

// The stable sort by one key of the parts and stock lists.
//
// A pass runs i from count - 2 down to a lower bound (0 in the first pass) and
// exchanges elements i and i + 1 when the comparator, given element i first,
// answers a negative number; the next pass runs down to the index of the last
// exchange of the pass before, and a pass without exchange ends the sort.
// Afterwards the comparator answers 0 or more for every pair of neighbours:
// comparing the first key against the second gives descending order, the
// negation ascending order. Elements that compare equal never change places.
// The comparators of the lists compare sizes within a tolerance, so the result
// depends on exactly this order of passes.
//
// Elements are exchanged byte by byte, so they must not point into themselves
// (the records of the data model hold only pointers to separate allocations).
// Answers whether any element moved.
inline bool bubble_sort(void* array, int count, size_t element_size, int (*compare)(const void*, const void*))
{
    if (array == nullptr || count < 2 || element_size == 0)
        return false;
    unsigned char* bytes = static_cast<unsigned char*>(array);
    bool moved = false;
    int lower = 0;
    for (;;) {
        int last_exchange = -1;
        for (int i = count - 2; i >= lower; --i) {
            unsigned char* first = bytes + (size_t)i * element_size;
            unsigned char* second = first + element_size;
            if (compare(first, second) < 0) {
                swap_bytes(first, second, element_size);
                last_exchange = i;
            }
        }
        if (last_exchange < 0)
            break;
        moved = true;
        lower = last_exchange;
    }
    return moved;
}
