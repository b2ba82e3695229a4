// One row of a raster shape: sorted integer x-intervals.
//
// The rows of the sheet raster are copied for every candidate fill and grow
// with every merged part, so a row keeps its intervals in one contiguous
// array (a few inline, more on the heap) instead of one heap node per
// interval: copying a row is a block copy into storage that is kept between
// copies, and a warm work raster is copied and merged without allocating.
// Position k of the array is what a linked row calls node number k; every
// operation keeps that order.
#pragma once

#include <cstddef>
#include <cstdint>

struct t_interval {
    int32_t start;
    int32_t end;
};

// Intervals held without touching the heap.
const int32_t k_interval_inline_capacity = 4;

struct t_interval_list {
    t_interval* items; // count intervals in order; inline storage or the heap
    int32_t count;
    int32_t capacity;  // room of items; never shrinks while the row lives

    // An empty row.
    t_interval_list();
    // Deep copies.
    t_interval_list(const t_interval_list& other);
    t_interval_list& operator=(const t_interval_list& other);
    // Frees the heap storage; count 0.
    ~t_interval_list();

    bool empty() const { return count == 0; }
    const t_interval& first() const { return items[0]; }
    const t_interval& last() const { return items[count - 1]; }

    // Copies other's intervals in order, reusing the room this row has.
    void assign(const t_interval_list& other);
    // Appends [start, end]; returns the new interval, which stays valid until
    // the next change of the row.
    t_interval* push_back(int32_t start, int32_t end);
    t_interval* push_back(const t_interval& interval);
    // Inserts [start + shift, end + shift] as interval number position (0 is
    // the new first); a position at or beyond count (or below 0: 0) appends
    // (resp. inserts first). Sums beyond the 32-bit range are clamped.
    void insert_at(int32_t position, const t_interval& interval, int32_t shift);
    // Removes interval number position; nothing when it does not exist.
    void remove_at(int32_t position);
    // Removes every interval; the room stays.
    void clear() { count = 0; }
    // Makes room for n intervals.
    void reserve(int32_t n);

    // Joins every interval into its predecessor whenever it starts at or before
    // the predecessor's end (the end becomes the larger of the two). Touching
    // intervals merge: [0, 5] and [5, 9] give [0, 9]. On a row sorted by
    // start the result is disjoint and sorted.
    void merge_overlapping();
    // Inserts every interval of other, moved by shift, before the first
    // interval of this row that starts later (equal starts keep this row's
    // interval first), then merge_overlapping.
    void merge_shifted(const t_interval_list& other, int32_t shift);
    // Appends other's intervals moved by shift; when this row's last interval
    // ends at or after the first moved interval's start, that last interval
    // takes the moved interval's end instead of a new interval being added.
    void append_shifted(const t_interval_list& other, int32_t shift);

  private:
    t_interval local_items[k_interval_inline_capacity];
    void grow_to(int32_t n);
};

// a + b clamped to the 32-bit range.
inline int32_t add_clamped(int32_t a, int32_t b)
{
    const int64_t s = int64_t(a) + int64_t(b);
    if (s > INT32_MAX)
        return INT32_MAX;
    if (s < INT32_MIN)
        return INT32_MIN;
    return int32_t(s);
}
