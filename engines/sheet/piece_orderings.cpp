/*
 * Sorts and reorders parts, stock sheets, values and integer pairs for the searches. Every sort
 * goes through the local partition_sort wrapper over partition_sort_range: element sorts move the
 * elements and any companion arrays, while index sorts permute an array of positions and leave the
 * parts in place. The run orders split equal-sized neighbouring parts into runs and move whole
 * runs by exchanging neighbouring blocks of the order array, either bubbling them into order or
 * swapping them at random. order_parts_for_start picks one of these orders by number, and two
 * qsort comparators close the file.
 */
#include "engines/sheet/piece_orderings.h"

#include "engines/sheet/partition_sort.h"

#include "foundation/tolerance.h"

#include <utility>
#include <vector>

namespace {

// The partition scheme shared by every sort (partition_sort.h) over items
// that are copied whole as the pivot. Element k of items is moved by
// swap(i, j), which also swaps the companion entries; before(a, b) tells
// whether a sorts strictly before b.
template <typename T, typename Before, typename Swap>
void partition_sort(T* items, int32_t lo, int32_t hi, const Before& before, const Swap& swap)
{
    // The pivot is copied by plain assignment, and the same strict test is passed for both of the
    // range sort's comparison arguments.
    partition_sort_range<T>(
        items, lo, hi, [](T& pivot, const T& item) { pivot = item; }, before, before, swap);
}

// Computed in double because an int32_t product can overflow: 50000 × 50000 is 2.5e9.
double area_of(int32_t length, int32_t width)
{
    return double(length) * double(width);
}

// fit_count ascending, then area descending within 0.001.
bool part_before_by_fit_and_area(const t_sheet_part& a, const t_sheet_part& b)
{
    if (a.fit_count != b.fit_count)
        return a.fit_count < b.fit_count;
    // A positive result puts the larger area first; areas within 0.001 of each other are ordered
    // neither way.
    return compare_within(area_of(a.length, a.width), area_of(b.length, b.width), 0.001) > 0;
}

template <typename Before>
void sort_indices(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi, const Before& before)
{
    // Null arrays and ranges of at most one element are left untouched.
    if (!parts || !indices || hi <= lo)
        return;
    // Comparisons look through the indices into parts, and a swap exchanges only the two indices.
    partition_sort(
        indices, lo, hi, [&](int32_t a, int32_t b) { return before(parts[a], parts[b]); },
        [&](int32_t i, int32_t j) { std::swap(indices[i], indices[j]); });
}

// start and count locate a run's block in the order array; area is the total over all its parts.
struct t_size_run {
    int32_t start;
    int32_t count;
    double area;
};

// Runs of neighbouring parts with the same length and width.
std::vector<t_size_run> build_runs(const t_sheet_part* parts, int32_t n)
{
    // Runs are found in the parts array itself, so a size met again later starts a new run: sizes
    // A A B A give runs {0, 2}, {2, 1}, {3, 1}.
    std::vector<t_size_run> runs;
    if (n <= 0)
        return runs;
    runs.push_back({0, 1, area_of(parts[0].length, parts[0].width)});
    for (int32_t k = 1; k < n; ++k) {
        if (parts[k].length == parts[k - 1].length && parts[k].width == parts[k - 1].width) {
            runs.back().count += 1;
            runs.back().area += area_of(parts[k].length, parts[k].width);
        } else {
            runs.push_back({k, 1, area_of(parts[k].length, parts[k].width)});
        }
    }
    return runs;
}

// Exchanges the neighbouring blocks of runs r and r + 1 in order (block r + 1
// moves to the start of block r) and the runs' counts and areas.
void swap_neighbour_runs(std::vector<t_size_run>& runs, size_t r, int32_t* order, std::vector<int32_t>& scratch)
{
    t_size_run& a = runs[r];
    t_size_run& b = runs[r + 1];
    // Runs r and r + 1 must be adjacent, b.start == a.start + a.count. With a = {0, 2} and b = {2,
    // 3}, order [x0 x1 y0 y1 y2] becomes [y0 y1 y2 x0 x1], runs[r] becomes {0, 3} and runs[r + 1]
    // {3, 2}.
    const int32_t start = a.start;
    scratch.assign(order + start, order + start + a.count);
    for (int32_t k = 0; k < b.count; ++k)
        order[start + k] = order[b.start + k];
    for (int32_t k = 0; k < a.count; ++k)
        order[start + b.count + k] = scratch[size_t(k)];
    std::swap(a.count, b.count);
    std::swap(a.area, b.area);
    b.start = a.start + a.count;
}

template <typename OutOfOrder>
void order_runs(const t_sheet_part* parts, int32_t n, int32_t* order, const OutOfOrder& out_of_order)
{
    if (!parts || !order || n <= 0)
        return;
    for (int32_t k = 0; k < n; ++k)
        order[k] = k;
    std::vector<t_size_run> runs = build_runs(parts, n);
    std::vector<int32_t> scratch;
    scratch.reserve(size_t(n));
    // Bubble passes over the runs until a whole pass swaps nothing; out_of_order must be strict so
    // equal runs stay put and the loop ends.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            if (out_of_order(runs[r], runs[r + 1])) {
                swap_neighbour_runs(runs, r, order, scratch);
                swapped = true;
            }
        }
    }
}

}  // namespace

void sort_stock_by_priority_and_area(t_sheet_stock* stock, int32_t* companion, int32_t lo, int32_t hi)
{
    if (!stock || hi <= lo)
        return;
    partition_sort(
        stock, lo, hi,
        [](const t_sheet_stock& a, const t_sheet_stock& b) {
            if (a.priority != b.priority)
                return a.priority < b.priority;
            const int c = compare_within(area_of(a.length, a.width), area_of(b.length, b.width), 0.0001);
            if (c != 0)
                return c < 0;
            // The index breaks the last ties, so stock sheets with distinct indices get one fixed
            // order.
            return a.index < b.index;
        },
        [&](int32_t i, int32_t j) {
            std::swap(stock[i], stock[j]);
            if (companion)
                std::swap(companion[i], companion[j]);
        });
}

void sort_parts_by_fit_and_area(t_sheet_part* parts, int32_t* companion, uint8_t* companion_bytes, int32_t lo,
                                int32_t hi)
{
    if (!parts || hi <= lo)
        return;
    partition_sort(parts, lo, hi, part_before_by_fit_and_area, [&](int32_t i, int32_t j) {
        std::swap(parts[i], parts[j]);
        if (companion)
            std::swap(companion[i], companion[j]);
        if (companion_bytes)
            std::swap(companion_bytes[i], companion_bytes[j]);
    });
}

void sort_part_indices_by_fit_and_area(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi)
{
    sort_indices(parts, indices, lo, hi, part_before_by_fit_and_area);
}

void sort_part_indices_by_fit_and_longer_side(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi)
{
    sort_indices(parts, indices, lo, hi, [](const t_sheet_part& a, const t_sheet_part& b) {
        if (a.fit_count != b.fit_count)
            return a.fit_count < b.fit_count;
        const int32_t la = a.length > a.width ? a.length : a.width;
        const int32_t lb = b.length > b.width ? b.length : b.width;
        // Equal longer sides return false both ways and keep no particular order.
        return la > lb;
    });
}

void sort_part_indices_by_fit_and_shorter_side(const t_sheet_part* parts, int32_t* indices, int32_t lo,
                                               int32_t hi)
{
    sort_indices(parts, indices, lo, hi, [](const t_sheet_part& a, const t_sheet_part& b) {
        if (a.fit_count != b.fit_count)
            return a.fit_count < b.fit_count;
        const int32_t sa = a.length < a.width ? a.length : a.width;
        const int32_t sb = b.length < b.width ? b.length : b.width;
        return sa > sb;
    });
}

void sort_part_indices_by_fit_length_width(const t_sheet_part* parts, int32_t* indices, int32_t lo, int32_t hi)
{
    sort_indices(parts, indices, lo, hi, [](const t_sheet_part& a, const t_sheet_part& b) {
        if (a.fit_count != b.fit_count)
            return a.fit_count < b.fit_count;
        if (a.length != b.length)
            return a.length > b.length;
        return a.width > b.width;
    });
}

void sort_values_with_indices(double* values, int32_t* companion, int32_t lo, int32_t hi)
{
    if (!values || hi <= lo)
        return;
    partition_sort(
        values, lo, hi, [](double a, double b) { return compare_within(a, b, 0.01) < 0; },
        [&](int32_t i, int32_t j) {
            std::swap(values[i], values[j]);
            if (companion)
                std::swap(companion[i], companion[j]);
        });
}

void order_size_groups_by_area(const t_sheet_part* parts, int32_t n, int32_t* order)
{
    // Swaps only when the next run's area is strictly larger, so runs end largest first and equal
    // areas keep their order.
    order_runs(parts, n, order, [](const t_size_run& r, const t_size_run& next) { return next.area > r.area; });
}

void order_size_groups_by_count(const t_sheet_part* parts, int32_t n, int32_t* order)
{
    order_runs(parts, n, order, [](const t_size_run& r, const t_size_run& next) {
        // Larger count first; equal counts by larger total area, and a full tie leaves the runs as
        // they are.
        return next.count > r.count || (next.count == r.count && next.area > r.area);
    });
}

void shuffle_size_groups(const t_sheet_part* parts, int32_t n, int32_t* order, t_lfsr113_random& random)
{
    if (!parts || !order || n <= 0)
        return;
    for (int32_t k = 0; k < n; ++k)
        order[k] = k;
    if (n < 2)
        return;
    std::vector<t_size_run> runs = build_runs(parts, n);
    const int64_t g = int64_t(runs.size());
    if (g <= 1)
        return;
    std::vector<int32_t> scratch;
    scratch.reserve(size_t(n));
    // g(g - 1)/2 swaps of neighbouring runs; with g = 4 that is 6 swaps, each at a drawn position
    // 0..2.
    const int64_t swaps = g * (g - 1) / 2;
    for (int64_t s = 0; s < swaps; ++s) {
        int r = random.uniform_int(0, int(g - 2));
        // Draws are clamped to 0..g - 2, the index of the last neighbouring pair, before the runs
        // are touched.
        if (r < 0)
            r = 0;
        if (r > g - 2)
            r = int(g - 2);
        swap_neighbour_runs(runs, size_t(r), order, scratch);
    }
}

void order_parts_for_start(int32_t kind, const t_sheet_part* parts, int32_t n, int32_t* order)
{
    // The identity comes first so that unknown kinds leave it in place.
    for (int32_t k = 0; k < n; ++k)
        order[k] = k;
    switch (kind) {
    case 0:
        // hi = n - 1; with n at most 1 the index sorts return at once.
        sort_part_indices_by_fit_and_area(parts, order, 0, n - 1);
        break;
    case 1:
        order_size_groups_by_count(parts, n, order);
        break;
    case 2:
        order_size_groups_by_area(parts, n, order);
        break;
    case 3:
        sort_part_indices_by_fit_and_longer_side(parts, order, 0, n - 1);
        break;
    case 4:
        sort_part_indices_by_fit_and_shorter_side(parts, order, 0, n - 1);
        break;
    default:
        break;
    }
}

namespace {

int compare_ints(int32_t a, int32_t b)
{
    // Compares instead of subtracting, which could overflow: INT32_MIN - 1 does not fit in
    // int32_t.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int compare_int_values(const void* a, const void* b)
{
    return compare_ints(*static_cast<const int32_t*>(a), *static_cast<const int32_t*>(b));
}

int compare_int_pairs_by_second(const void* a, const void* b)
{
    const t_int_pair& p = *static_cast<const t_int_pair*>(a);
    const t_int_pair& q = *static_cast<const t_int_pair*>(b);
    const int c = compare_ints(p.second, q.second);
    // Equal seconds fall back to the first members, ascending.
    return c != 0 ? c : compare_ints(p.first, q.first);
}
