/*
 * Handles the genome of a genetic-search individual: an order of the candidates and an orientation
 * bit per candidate, plus two run-length arrays derived from them and optional layout arrays.
 * allocate and release pair up around the five genome arrays; mutate changes the order and
 * orientations and then rebuilds the runs through compute_runs. A decoder elsewhere fills placed,
 * the counts and the figures, which evaluate_wastes, is_better_than and compare_individuals_2 then
 * read to rank individuals. assign and swap_individuals_2 carry the best layout between
 * individuals, and write_to_layout hands it to the result layout.
 */
#include "engines/sheet/sheet_individual_2.h"

#include "engines/sheet/partition_sort.h"
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_work_layout.h"
#include "engines/sheet/staged_decoders.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Every pointer starts null, so the destructor's release deletes nothing on an individual that was
// never allocated.
t_sheet_individual_2::t_sheet_individual_2()
    : waste_type(0), capacity(0), order(nullptr), orientation(nullptr), placed(nullptr),
      covered_area_by_parts_full(0), waste_surface(0), area_max1(0), area_max2(0), area_max3(0), last_x(0),
      last_y(0), run_same_size(nullptr), run_any_orientation(nullptr), always_try_rotation(0), first_direction(0)
{
}

t_sheet_individual_2::~t_sheet_individual_2()
{
    release();
}

namespace {

template <typename T>
void free_array(T*& array)
{
    delete[] array;
    array = nullptr;
}

// A negative count becomes 0, so new[] receives a valid size and yields an empty array.
std::size_t entries(int32_t count)
{
    return count > 0 ? std::size_t(count) : 0;
}

}  // namespace

// The old arrays are freed first, so this can be called again after part_count changes. The
// value-initialising () gives identity nothing: order starts all zeros, not a permutation, until
// the caller fills it.
void t_sheet_individual_2::allocate()
{
    free_array(order);
    free_array(orientation);
    free_array(placed);
    free_array(run_same_size);
    free_array(run_any_orientation);
    const std::size_t n = entries(part_count);
    order = new int32_t[n]();
    orientation = new uint8_t[n]();
    placed = new uint8_t[n]();
    run_same_size = new int32_t[n]();
    run_any_orientation = new int32_t[n]();
}

// The counts are reset because the fresh layout arrays hold nothing yet.
void t_sheet_individual_2::allocate_with_layout()
{
    allocate();
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    pieces = new t_sheet_piece[entries(staged_piece_capacity(capacity))];
    cuts = new t_sheet_cut[entries(staged_cut_capacity(capacity))];
    wastes = new t_sheet_waste[entries(staged_waste_capacity(capacity))];
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
}

void t_sheet_individual_2::release()
{
    free_array(order);
    free_array(orientation);
    free_array(placed);
    free_array(run_same_size);
    free_array(run_any_orientation);
    // Clears the base layout part; the genome arrays were already freed above.
    clear();
    waste_type = 0;
    capacity = 0;
    always_try_rotation = 0;
    first_direction = 0;
    last_x = 0;
    last_y = 0;
    covered_area_by_parts_full = 0;
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
}

namespace {

double uncovered_area(const t_sheet_individual_2& a)
{
    // Sheet area minus the area covered by parts; for example, L 1000 x W 500 with 400000 covered
    // gives 100000.
    return double(a.L) * double(a.W) - a.covered_area_by_parts_full;
}

int32_t used_extent(const t_sheet_individual_2& a, uint8_t first_direction)
{
    // A nonzero first_direction selects last_x; 0 selects last_y.
    return first_direction != 0 ? a.last_x : a.last_y;
}

}  // namespace

bool t_sheet_individual_2::is_better_than(const t_sheet_individual_2& other) const
{
    // The first key is the uncovered area, where differences within 0.01 count as equal. The
    // extent tie-break uses this individual's first_direction for both sides. Unlike
    // compare_individuals_2, the area_max keys here use the 0.01 tolerance and the number of
    // wastes is not compared, so two individuals that differ only in waste count are not better
    // than each other.
    const int c = compare_within(uncovered_area(*this), uncovered_area(other), 0.01);
    if (c != 0)
        return c < 0;
    if (waste_type == 1) {
        const int32_t mine = used_extent(*this, first_direction);
        const int32_t theirs = used_extent(other, first_direction);
        if (mine != theirs)
            return mine < theirs;
    }
    int m = compare_within(area_max1, other.area_max1, 0.01);
    if (m != 0)
        return m > 0;
    m = compare_within(area_max2, other.area_max2, 0.01);
    if (m != 0)
        return m > 0;
    return compare_within(area_max3, other.area_max3, 0.01) > 0;
}

// Same key order as is_better_than, but area_max1..3 are compared exactly and the waste count
// breaks the final tie. Both the waste_type test and the extent choice read a's fields only.
int compare_individuals_2(const t_sheet_individual_2& a, const t_sheet_individual_2& b)
{
    const int c = compare_within(uncovered_area(a), uncovered_area(b), 0.01);
    if (c != 0)
        return c;
    if (a.waste_type == 1) {
        const int32_t ea = used_extent(a, a.first_direction);
        const int32_t eb = used_extent(b, a.first_direction);
        if (ea != eb)
            return ea < eb ? -1 : 1;
    }
    if (a.area_max1 != b.area_max1)
        return a.area_max1 > b.area_max1 ? -1 : 1;
    if (a.area_max2 != b.area_max2)
        return a.area_max2 > b.area_max2 ? -1 : 1;
    if (a.area_max3 != b.area_max3)
        return a.area_max3 > b.area_max3 ? -1 : 1;
    if (a.num_wastes != b.num_wastes)
        return a.num_wastes < b.num_wastes ? -1 : 1;
    return 0;
}

void t_sheet_individual_2::mutate(const t_sheet_part* candidates, int32_t parent_index, t_lfsr113_random& random,
                                  double rate)
{
    const int32_t n = part_count;
    // Nothing is drawn for an empty genome or missing arrays, so the random sequence does not
    // advance. The runs are still recomputed, and compute_runs returns early itself in that case.
    if (n >= 1 && order && orientation) {
        // A rate that is no number draws nothing; one far beyond any sensible
        // value is held to a thousand steps per candidate, so that the step
        // count stays a number and the loop ends.
        const double steps = std::min(double(n) * rate, double(n) * 1000.0);
        // A negative rate makes steps negative and skips the loop. Otherwise the loop runs m + 1
        // passes: for n 20 and rate 0.05, steps is 1.0 and m is 1, so there are two passes.
        if (steps >= 0) {
            const int32_t m = int32_t(steps);
            for (int32_t step = 0; step <= m; ++step) {
                // Parents below index 5 keep their order and only have orientations flipped.
                if (parent_index >= 5) {
                    const int a = random.uniform_int(0, n - 1);
                    const int b = random.uniform_int(0, n - 1);
                    std::swap(order[a], order[b]);
                }
                const int p = random.uniform_int(0, n - 1);
                // A drawn candidate that may not rotate keeps its bit, so that pass changes no
                // orientation.
                if (candidates[p].allow_rotation == 1)
                    orientation[p] = uint8_t(1 - orientation[p]);
                random.uniform_int(0, n - 1);  // drawn and not used
            }
        }
    }
    compute_runs(candidates);
}

void t_sheet_individual_2::compute_runs(const t_sheet_part* candidates)
{
    const int32_t n = part_count;
    if (n < 1 || !order || !orientation || !run_same_size || !run_any_orientation)
        return;
    // The runs are filled from the back, so each entry extends the one after it. For example, with
    // three order positions of extents 100x50, 100x50 and 50x100 as they lie, run_same_size
    // becomes 2, 1, 1. If all three may rotate, run_any_orientation becomes 3, 2, 1.
    run_same_size[n - 1] = 1;
    run_any_orientation[n - 1] = 1;
    for (int32_t k = n - 2; k >= 0; --k) {
        const int32_t a = order[k];
        const int32_t b = order[k + 1];
        const t_sheet_part& pa = candidates[a];
        const t_sheet_part& pb = candidates[b];
        const int32_t ax = orientation[a] == 0 ? pa.length : pa.width;
        const int32_t ay = orientation[a] == 0 ? pa.width : pa.length;
        const int32_t bx = orientation[b] == 0 ? pb.length : pb.width;
        const int32_t by = orientation[b] == 0 ? pb.width : pb.length;
        run_same_size[k] = (ax == bx && ay == by) ? run_same_size[k + 1] + 1 : 1;

        // This ignores the orientation bits: the sizes match either directly or when crossed.
        const bool same_size = (pa.length == pb.length && pa.width == pb.width) ||
                               (pa.length == pb.width && pa.width == pb.length);
        const bool both_rotate = pa.allow_rotation != 0 && pb.allow_rotation != 0;
        run_any_orientation[k] = (same_size && both_rotate) ? run_any_orientation[k + 1] + 1 : 1;
    }
}

void t_sheet_individual_2::assign(const t_sheet_individual_2& other)
{
    if (this == &other)
        return;
    // Only as many entries as both individuals hold are copied, and an array that is null on
    // either side is skipped. Counts, L and W are copied even though the layout arrays stay, so
    // num_pieces may now describe pieces this individual's array does not hold.
    const int32_t n = std::min(part_count, other.part_count);
    if (order && other.order)
        std::copy(other.order, other.order + std::max(n, 0), order);
    if (orientation && other.orientation)
        std::copy(other.orientation, other.orientation + std::max(n, 0), orientation);
    if (placed && other.placed)
        std::copy(other.placed, other.placed + std::max(n, 0), placed);
    if (run_same_size && other.run_same_size)
        std::copy(other.run_same_size, other.run_same_size + std::max(n, 0), run_same_size);
    if (run_any_orientation && other.run_any_orientation)
        std::copy(other.run_any_orientation, other.run_any_orientation + std::max(n, 0), run_any_orientation);
    covered_area_by_parts_full = other.covered_area_by_parts_full;
    waste_surface = other.waste_surface;
    area_max1 = other.area_max1;
    area_max2 = other.area_max2;
    area_max3 = other.area_max3;
    num_pieces = other.num_pieces;
    num_cuts = other.num_cuts;
    num_wastes = other.num_wastes;
    L = other.L;
    W = other.W;
    always_try_rotation = other.always_try_rotation;
    last_x = other.last_x;
    last_y = other.last_y;
    first_direction = other.first_direction;
    waste_type = other.waste_type;
    capacity = other.capacity;
}

void t_sheet_individual_2::write_to_layout(t_sheet_work_layout& layout) const
{
    const int32_t n = std::max(part_count, 0);
    // Without its own array a section counts as empty, so the layout receives zero entries rather
    // than reading through a null pointer.
    const int32_t own_pieces = pieces ? num_pieces : 0;
    const int32_t own_cuts = cuts ? num_cuts : 0;
    const int32_t own_wastes = wastes ? num_wastes : 0;
    // The layout is sized for the candidates; should it be shorter, it grows.
    layout.make_room(own_pieces, own_cuts, 0, n);

    if (placed)
        for (int32_t k = 0; k < n; ++k)
            layout.part_repetition[k] = int32_t(int8_t(placed[k]));
    for (int32_t k = 0; k < own_pieces; ++k)
        layout.pieces[k] = pieces[k];
    for (int32_t k = 0; k < own_cuts; ++k)
        layout.cuts[k] = cuts[k];
    layout.remake_wastes(own_wastes);
    for (int32_t k = 0; k < own_wastes; ++k)
        layout.wastes[k] = wastes[k];

    layout.covered_area_by_parts_full = covered_area_by_parts_full;
    layout.area_max1 = area_max1;
    layout.area_max2 = area_max2;
    layout.area_max3 = area_max3;
    layout.waste_surface = waste_surface;
    layout.num_pieces = own_pieces;
    layout.num_cuts = own_cuts;
    layout.num_wastes = own_wastes;
    layout.L = L;
    layout.W = W;
    layout.last_x = last_x;
    layout.last_y = last_y;
}

double t_sheet_individual_2::utilization_percent() const
{
    const double area = double(L) * double(W);
    // An empty sheet returns 0 instead of dividing by zero. For example, L 1000 x W 500 with
    // 400000 covered gives 80.
    if (area == 0)
        return 0;
    return covered_area_by_parts_full * 100.0 / area;
}

void t_sheet_individual_2::evaluate_wastes(const t_sheet_waste* waste_records, int32_t count)
{
    // The figures are zeroed before the null check, so null records or a count of 0 or less leave
    // all four at 0.
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    if (!waste_records)
        return;
    for (int32_t i = 0; i < count; ++i) {
        const t_sheet_waste& w = waste_records[i];
        // A record closed to no extent, or past its edge by less than a kerf,
        // is not a waste: its negative product would cancel real waste.
        if (w.width <= 0 || w.height <= 0)
            continue;
        const double a = double(w.width) * double(w.height);
        add_waste_area(a, waste_surface, area_max1, area_max2, area_max3);
    }
}

// The :: qualifier reaches the namespace-level function, which the member of the same name would
// otherwise hide.
void t_sheet_individual_2::remove_degenerate_wastes()
{
    ::remove_degenerate_wastes(wastes, num_wastes);
}

void swap_individuals_2(t_sheet_individual_2& a, t_sheet_individual_2& b)
{
    // Exchanging an individual with itself is skipped. Unlike assign, part_count and the layout
    // arrays move too, which suits promoting a newly decoded layout to the best individual.
    if (&a == &b)
        return;
    std::swap(a.L, b.L);
    std::swap(a.W, b.W);
    std::swap(a.part_count, b.part_count);
    std::swap(a.pieces, b.pieces);
    std::swap(a.num_pieces, b.num_pieces);
    std::swap(a.cuts, b.cuts);
    std::swap(a.num_cuts, b.num_cuts);
    std::swap(a.wastes, b.wastes);
    std::swap(a.num_wastes, b.num_wastes);
    std::swap(a.waste_type, b.waste_type);
    std::swap(a.capacity, b.capacity);
    std::swap(a.order, b.order);
    std::swap(a.orientation, b.orientation);
    std::swap(a.placed, b.placed);
    std::swap(a.covered_area_by_parts_full, b.covered_area_by_parts_full);
    std::swap(a.waste_surface, b.waste_surface);
    std::swap(a.area_max1, b.area_max1);
    std::swap(a.area_max2, b.area_max2);
    std::swap(a.area_max3, b.area_max3);
    std::swap(a.last_x, b.last_x);
    std::swap(a.last_y, b.last_y);
    std::swap(a.run_same_size, b.run_same_size);
    std::swap(a.run_any_orientation, b.run_any_orientation);
    std::swap(a.always_try_rotation, b.always_try_rotation);
    std::swap(a.first_direction, b.first_direction);
}

void sort_piece_indices_by_position(t_sheet_individual_2& individual, int32_t* indices, int32_t lo, int32_t hi,
                                    bool by_x)
{
    // The range must lie inside both the index array's claimed bounds and the order array (hi <
    // part_count), because order[i] is swapped at the same positions.
    if (!indices || !individual.pieces || !individual.order || lo < 0 || hi <= lo || hi >= individual.part_count)
        return;
    // Every index is checked before sorting, so the comparator never reads a piece beyond
    // num_pieces.
    for (int32_t k = lo; k <= hi; ++k)
        if (indices[k] < 0 || indices[k] >= individual.num_pieces)
            return;
    const t_sheet_piece* pieces = individual.pieces;
    int32_t* order = individual.order;
    // The first key ascending, the two sizes descending.
    const auto before = [pieces, by_x](int32_t a, int32_t b) {
        const t_sheet_piece& p = pieces[a];
        const t_sheet_piece& q = pieces[b];
        const int32_t start_p = by_x ? p.top_x : p.top_y;
        const int32_t start_q = by_x ? q.top_x : q.top_y;
        if (start_p != start_q)
            return start_p < start_q;
        const int32_t along_p = by_x ? p.length : p.width;
        const int32_t along_q = by_x ? q.length : q.width;
        if (along_p != along_q)
            return along_p > along_q;
        const int32_t across_p = by_x ? p.width : p.length;
        const int32_t across_q = by_x ? q.width : q.length;
        return across_p > across_q;
    };
    // The comparator serves as both the less-than and greater-than test for the pivot. The swap
    // callback moves order entries together with indices, so position k of order keeps matching
    // position k of indices.
    partition_sort_range<int32_t>(
        indices, lo, hi, [](int32_t& pivot, int32_t item) { pivot = item; }, before, before,
        [indices, order](int32_t i, int32_t j) {
            std::swap(indices[i], indices[j]);
            std::swap(order[i], order[j]);
        });
}
