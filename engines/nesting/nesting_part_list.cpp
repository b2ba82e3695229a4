/*
 * Holds the parts of one nesting run in an owned array and works on them along a part order.
 * order_parts sorts the part positions by decreasing bounding-box area through sort_part_keys.
 * assign_part_groups then gives each position of that order a group id, and count_part_rasters
 * counts the rasters that the differing neighbours need. Parts are compared only with their
 * neighbours in the order, so equal parts that are not adjacent are treated as different.
 * group_ids is indexed by order position, not by part index.
 */
#include "engines/nesting/nesting_part_list.h"

#include <cmath>
#include <vector>

#include "foundation/tolerance.h"

t_nesting_part_list::t_nesting_part_list()
    : count(0), items(nullptr), group_ids(nullptr), distinct_count(0), identical_runs(0)
{
}

t_nesting_part_list::~t_nesting_part_list() { release(); }

// delete[] runs each part's destructor. The counters are reset so that a later allocate or count
// starts from zero.
void t_nesting_part_list::release()
{
    count = 0;
    delete[] items;
    items = nullptr;
    delete[] group_ids;
    group_ids = nullptr;
    distinct_count = 0;
    identical_runs = 0;
}

// Any earlier parts are dropped first, so a second call keeps only the new set. An n of 0 or less
// leaves an empty list.
void t_nesting_part_list::allocate(int32_t n)
{
    release();
    if (n <= 0)
        return;
    items = new t_nesting_part[size_t(n)];
    group_ids = new int32_t[size_t(n)];
    count = n;
    for (int32_t i = 0; i < n; ++i) {
        items[i].type = 0;
        items[i].index = i;
        group_ids[i] = 0;
    }
}

namespace {

// Order for the merge sort: int_key ascending, then key descending (compare_within above 0 means
// a.key is the larger beyond the tolerance), then part ascending. Example with tolerance 0.01:
// keys 5.0 and 5.005 compare equal, so part 2 goes before part 7.
bool key_before(const t_part_key& a, const t_part_key& b, double tolerance)
{
    if (a.int_key != b.int_key)
        return a.int_key < b.int_key;
    const int c = compare_within(a.key, b.key, tolerance);
    if (c != 0)
        return c > 0;
    return a.part < b.part;
}

// Sort key: L x W of the supplied outline's box, e.g. 20 x 30 gives 600. A missing outline, a
// polygon without vertices or any other type gives 0, and so does an infinite or NaN product.
double bounding_box_key(const t_nesting_part& part)
{
    const t_bounding_box* box = nullptr;
    if (part.type == 1 && part.initial_circle)
        box = &part.initial_circle->bbox;
    else if (part.type == 0 && part.initial_polygon && part.initial_polygon->num_vertices > 0)
        box = &part.initial_polygon->bbox;
    if (!box)
        return 0;
    const double key = box->L * box->W;
    return std::isfinite(key) ? key : 0;
}

} // namespace

void sort_part_keys(t_part_key* records, int32_t* order, int32_t* second, int32_t first, int32_t last,
                    double tolerance)
{
    // An empty or reversed range, a negative first or null records leaves everything as it is.
    if (!records || first < 0 || last <= first)
        return;
    const size_t n = size_t(last - first + 1);
    // A stable merge sort of the positions; it needs no transitive order, so
    // keys equal within the tolerance cannot upset it.
    std::vector<int32_t> perm(n), buffer(n);
    for (size_t i = 0; i < n; ++i)
        perm[i] = int32_t(i);
    // Bottom-up merge over positions 0..n-1 relative to first: runs of width 1, 2, 4, ... are
    // merged into buffer, which is then swapped in. Taking from the right run only when it is
    // strictly before the left one keeps equal keys in their input order.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = lo + width < n ? lo + width : n;
            const size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            size_t a = lo, b = mid, w = lo;
            while (a < mid && b < hi) {
                if (key_before(records[first + perm[b]], records[first + perm[a]], tolerance))
                    buffer[w++] = perm[b++];
                else
                    buffer[w++] = perm[a++];
            }
            while (a < mid)
                buffer[w++] = perm[a++];
            while (b < hi)
                buffer[w++] = perm[b++];
        }
        perm.swap(buffer);
    }
    // Records, order and second are rewritten through copies, because permuting in place would
    // overwrite entries that are still to be read.
    std::vector<t_part_key> sorted_records(n);
    std::vector<int32_t> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted_records[i] = records[first + perm[i]];
    for (size_t i = 0; i < n; ++i)
        records[first + int32_t(i)] = sorted_records[i];
    int32_t* arrays[2] = {order, second};
    for (int32_t* array : arrays) {
        if (!array)
            continue;
        for (size_t i = 0; i < n; ++i)
            sorted[i] = array[first + perm[i]];
        for (size_t i = 0; i < n; ++i)
            array[first + int32_t(i)] = sorted[i];
    }
}

void t_nesting_part_list::order_parts(int32_t* part_order, double tolerance) const
{
    if (!part_order || count <= 0)
        return;
    std::vector<t_part_key> records(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // part_order is reset to the identity, and each record carries its own position and int
        // key 0, so only the box key and then the position decide.
        part_order[i] = i;
        records[size_t(i)] = {i, 0, bounding_box_key(items[i])};
    }
    sort_part_keys(records.data(), part_order, nullptr, 0, count - 1, tolerance);
}

void t_nesting_part_list::assign_part_groups(const int32_t* part_order, double tolerance)
{
    if (!part_order || !group_ids || count <= 0)
        return;
    group_ids[0] = 0;
    int32_t largest = 0;
    for (int32_t i = 1; i < count; ++i) {
        // Only the direct predecessor is compared, with rotation centres included, and ids grow by
        // one at each change. Example: an order of parts A, A, B, A gives ids 0, 0, 1, 2.
        if (items[part_order[i]].equals(items[part_order[i - 1]], false, tolerance)) {
            group_ids[i] = group_ids[i - 1];
        } else {
            largest += 1;
            group_ids[i] = largest;
        }
    }
}

namespace {

int64_t rasters_of(const t_nesting_part& part)
{
    // Example: 4 kept rotations with allow_mirror 1 need 8 rasters. A part with no rotation needs
    // none.
    if (part.num_rotations <= 0)
        return 0;
    return int64_t(part.allow_mirror ? 2 : 1) * part.num_rotations;
}

} // namespace

void t_nesting_part_list::count_part_rasters(const int32_t* part_order, bool ignore_centre, int32_t& n,
                                             double tolerance)
{
    n = 0;
    distinct_count = 0;
    identical_runs = 0;
    if (!part_order || count <= 0)
        return;
    distinct_count = 1;
    int64_t total = rasters_of(items[part_order[0]]);
    for (int32_t p = 1; p < count; ++p) {
        const t_nesting_part& part = items[part_order[p]];
        if (!part.equals(items[part_order[p - 1]], ignore_centre, tolerance)) {
            distinct_count += 1;
            total += rasters_of(part);
        } else if (p == 1 || !part.equals(items[part_order[p - 2]], ignore_centre, tolerance)) {
            identical_runs += 1;
        }
    }
    // The sum is kept in 64 bits and clamped, so many parts cannot overflow n.
    n = total > INT32_MAX ? INT32_MAX : int32_t(total);
}

bool t_nesting_part_list::all_identical(const int32_t* positions, int32_t k, bool ignore_centre,
                                        double tolerance) const
{
    // Without positions, only an empty set counts as identical.
    if (!positions)
        return k <= 0;
    for (int32_t i = 0; i + 1 < k; ++i) {
        const int32_t a = positions[i];
        const int32_t b = positions[i + 1];
        // A position outside the list gives false instead of being read. A k of 1 or less is true.
        if (a < 0 || a >= count || b < 0 || b >= count)
            return false;
        if (!items[a].equals(items[b], ignore_centre, tolerance))
            return false;
    }
    return true;
}
