/*
 * Keeps one raster row of intervals in an array that starts in four inline slots and moves to the
 * heap when it outgrows them; after that the room only grows. Copying and assignment reuse the
 * existing room. insert_at, remove_at and merge_shifted shift blocks with memmove. merge_shifted
 * and append_shifted combine another row moved by a shift, with sums clamped by add_clamped.
 * merge_overlapping compacts a start-sorted row in place and finishes every merge.
 */
#include "engines/nesting/interval_list.h"

#include <cstring>

t_interval_list::t_interval_list() : items(local_items), count(0), capacity(k_interval_inline_capacity) {}

t_interval_list::t_interval_list(const t_interval_list& other)
    : items(local_items), count(0), capacity(k_interval_inline_capacity)
{
    assign(other);
}

t_interval_list& t_interval_list::operator=(const t_interval_list& other)
{
    assign(other);
    return *this;
}

t_interval_list::~t_interval_list()
{
    // Only heap storage is freed; the inline slots belong to the object.
    if (items != local_items)
        delete[] items;
    items = local_items;
    count = 0;
    capacity = k_interval_inline_capacity;
}

void t_interval_list::grow_to(int32_t n)
{
    if (n <= capacity)
        return;
    // Doubles the room, or takes n when doubling is not enough: capacity 4 with n = 5 gives 8, and
    // capacity 4 with n = 20 gives 20. The 64-bit product cannot overflow before the clamp.
    int64_t room = int64_t(capacity) * 2;
    if (room < n)
        room = n;
    if (room > INT32_MAX)
        room = INT32_MAX;
    t_interval* fresh = new t_interval[size_t(room)];
    // t_interval holds two int32_t values, so a byte copy carries the intervals over.
    if (count > 0)
        std::memcpy(fresh, items, sizeof(t_interval) * size_t(count));
    if (items != local_items)
        delete[] items;
    items = fresh;
    capacity = int32_t(room);
}

void t_interval_list::reserve(int32_t n) { grow_to(n); }

void t_interval_list::assign(const t_interval_list& other)
{
    if (&other == this)
        return;
    if (other.count > capacity) {
        // Nothing to keep: drop the old intervals before growing.
        count = 0;
        grow_to(other.count);
    }
    if (other.count > 0)
        std::memcpy(items, other.items, sizeof(t_interval) * size_t(other.count));
    count = other.count;
}

t_interval* t_interval_list::push_back(int32_t start, int32_t end)
{
    // A request for one more slot doubles the room under grow_to's rule.
    if (count == capacity)
        grow_to(count + 1);
    t_interval* slot = items + count;
    slot->start = start;
    slot->end = end;
    ++count;
    return slot;
}

t_interval* t_interval_list::push_back(const t_interval& interval) { return push_back(interval.start, interval.end); }

void t_interval_list::insert_at(int32_t position, const t_interval& interval, int32_t shift)
{
    // The shift is applied before the position is checked, so the append path also stores the
    // moved interval.
    const t_interval moved = {add_clamped(interval.start, shift), add_clamped(interval.end, shift)};
    if (position >= count) {
        push_back(moved);
        return;
    }
    if (position < 0)
        position = 0;
    if (count == capacity)
        grow_to(count + 1);
    // memmove is used because source and destination overlap in all but one slot.
    std::memmove(items + position + 1, items + position, sizeof(t_interval) * size_t(count - position));
    items[position] = moved;
    ++count;
}

void t_interval_list::remove_at(int32_t position)
{
    if (position < 0 || position >= count)
        return;
    // Removing the last interval moves zero bytes.
    std::memmove(items + position, items + position + 1, sizeof(t_interval) * size_t(count - position - 1));
    --count;
}

void t_interval_list::merge_overlapping()
{
    if (count < 2)
        return;
    // kept is the index of the last output interval; each later interval either opens a new output
    // interval or extends that one. Example: [0, 5], [5, 9], [12, 14] give [0, 9], [12, 14], and
    // [0, 9], [2, 4] give [0, 9].
    int32_t kept = 0;
    for (int32_t i = 1; i < count; ++i) {
        t_interval& current = items[kept];
        const t_interval& next = items[i];
        if (next.start > current.end)
            items[++kept] = next;
        else if (next.end > current.end)
            current.end = next.end;
    }
    count = kept + 1;
}

void t_interval_list::merge_shifted(const t_interval_list& other, int32_t shift)
{
    if (&other == this) {
        // Merging a row with itself would read intervals that the merge is overwriting, so it
        // works on a copy.
        const t_interval_list copy(other);
        merge_shifted(copy, shift);
        return;
    }
    const int32_t n = other.count;
    if (n > 0) {
        const int32_t own = count;
        grow_to(own + n);
        // Move this row's intervals to the back of the room, then merge both
        // sequences forward into the front: the write position never passes
        // the read position of this row's intervals.
        std::memmove(items + n, items, sizeof(t_interval) * size_t(own));
        // write is the number of own intervals taken plus the number of other's taken, and mine
        // starts n ahead, so write <= mine holds throughout. Example: [0, 3], [10, 12] merged with
        // [5, 6] at shift 2 gives [0, 3], [7, 8], [10, 12].
        int32_t write = 0;
        int32_t mine = n;
        const int32_t mine_end = n + own;
        int32_t theirs = 0;
        while (mine < mine_end && theirs < n) {
            const int32_t moved_start = add_clamped(other.items[theirs].start, shift);
            // The comparison is strict, so an equal start takes this row's interval first.
            if (moved_start < items[mine].start) {
                items[write].start = moved_start;
                items[write].end = add_clamped(other.items[theirs].end, shift);
                ++theirs;
            } else {
                items[write] = items[mine];
                ++mine;
            }
            ++write;
        }
        while (mine < mine_end)
            items[write++] = items[mine++];
        while (theirs < n) {
            items[write].start = add_clamped(other.items[theirs].start, shift);
            items[write].end = add_clamped(other.items[theirs].end, shift);
            ++theirs;
            ++write;
        }
        count = write;
    }
    // Runs for an empty other too, so every call leaves a merged row.
    merge_overlapping();
}

void t_interval_list::append_shifted(const t_interval_list& other, int32_t shift)
{
    if (&other == this) {
        const t_interval_list copy(other);
        append_shifted(copy, shift);
        return;
    }
    const int32_t n = other.count;
    // With nothing to append, the row is left exactly as it is.
    if (n == 0)
        return;
    grow_to(count + n);
    int32_t i = 0;
    const int32_t first_start = add_clamped(other.items[0].start, shift);
    // Example: a last interval [0, 5] and a moved first interval [4, 9] make the last interval [0,
    // 9]; a moved first interval starting at 6 is appended instead.
    if (count > 0 && items[count - 1].end >= first_start) {
        items[count - 1].end = add_clamped(other.items[0].end, shift);
        i = 1;
    }
    // The remaining intervals are appended without being joined to each other.
    for (; i < n; ++i) {
        items[count].start = add_clamped(other.items[i].start, shift);
        items[count].end = add_clamped(other.items[i].end, shift);
        ++count;
    }
}
