/*
 * Runs the population search that fills one sheet and holds the candidate solutions it works on. A
 * t_nesting_solution keeps a placement order, one allowed-rotation byte per index-grid position of
 * each candidate (all bytes in one shared block) and the placed entries that place_solution
 * writes. is_better_solution, compare_with_pivot and sort_population rank solutions by placed
 * count, then placed area, then the top of the used box. search_sheet places the initial
 * individuals, then runs generations of mutation, placement and sorting. It copies every
 * improvement into best and stops after four generations in a row without one, or on a stop
 * request.
 */
#include "engines/nesting/nesting_solution.h"

#include <utility>
#include <vector>

#include "engines/nesting/nesting_part.h"
#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/part_placement.h"
#include "engines/nesting/raster_shape.h"
#include "engines/nesting/stock_shape.h"
#include "foundation/runtime_random.h"
#include "foundation/tolerance.h"

// ---------------------------------------------------------------------------
// t_nesting_solution

t_nesting_solution::t_nesting_solution()
    : fill_variant(0), count(0), order(nullptr), placements(nullptr), placed_count(0), allowed(nullptr),
      allowed_count(nullptr), placed_area(0), used_box(), allowed_bytes(nullptr), allowed_total(0)
{
}

// Starts from the empty state, so that assign sees a different shape and allocates fresh arrays
// rather than touching unset pointers.
t_nesting_solution::t_nesting_solution(const t_nesting_solution& other) : t_nesting_solution() { assign(other); }

t_nesting_solution& t_nesting_solution::operator=(const t_nesting_solution& other)
{
    // assign does nothing on self-assignment and reuses the arrays when both solutions have the
    // same candidate shape.
    assign(other);
    return *this;
}

t_nesting_solution::~t_nesting_solution() { release(); }

// Resets the counts together with the pointers, so a released solution has no candidates, nothing
// placed and an empty box.
void t_nesting_solution::release()
{
    delete[] order;
    order = nullptr;
    delete[] placements;
    placements = nullptr;
    delete[] allowed;
    allowed = nullptr;
    delete[] allowed_count;
    allowed_count = nullptr;
    delete[] allowed_bytes;
    allowed_bytes = nullptr;
    allowed_total = 0;
    count = 0;
    placed_count = 0;
    placed_area = 0;
    fill_variant = 0;
    used_box.reset();
}

namespace {

// Arrays for n candidates whose allowed sizes are sizes[0 .. n - 1].
void allocate_solution(t_nesting_solution& s, int32_t n, const int32_t* sizes)
{
    // n <= 0 leaves the solution released, with no arrays at all.
    s.release();
    if (n <= 0)
        return;
    s.count = n;
    s.order = new int32_t[n];
    s.placements = new t_nesting_piece[n];
    s.allowed = new uint8_t*[n];
    s.allowed_count = new int32_t[n];
    // The sum is taken in 64 bits and then stored in the 32-bit allowed_total.
    int64_t total = 0;
    for (int32_t c = 0; c < n; ++c) {
        s.allowed_count[c] = sizes[c] > 0 ? sizes[c] : 0;
        total += s.allowed_count[c];
    }
    s.allowed_total = int32_t(total);
    s.allowed_bytes = total > 0 ? new uint8_t[size_t(total)] : nullptr;
    int64_t at = 0;
    // Cuts the shared block into slices: sizes {4, 0, 2} give a total of 6, allowed[0] at offset
    // 0, allowed[1] null and allowed[2] at offset 4.
    for (int32_t c = 0; c < n; ++c) {
        s.allowed[c] = s.allowed_count[c] > 0 ? s.allowed_bytes + at : nullptr;
        at += s.allowed_count[c];
    }
    // Every byte starts at 0, so no position is allowed in pass 0 until choose_rotations sets one.
    for (int64_t b = 0; b < total; ++b)
        s.allowed_bytes[b] = 0;
    for (int32_t c = 0; c < n; ++c)
        s.order[c] = c;
}

// Same candidate count and the same byte count per candidate mean that the existing arrays can
// take another solution's contents as they are.
bool same_shape(const t_nesting_solution& a, const t_nesting_solution& b)
{
    if (a.count != b.count || a.allowed_total != b.allowed_total)
        return false;
    for (int32_t c = 0; c < a.count; ++c)
        if (a.allowed_count[c] != b.allowed_count[c])
            return false;
    return true;
}

} // namespace

void t_nesting_solution::init_for_parts(const t_nesting_part_list& parts, const int32_t* candidates,
                                        int32_t candidate_count)
{
    if (candidate_count <= 0 || !candidates) {
        release();
        return;
    }
    // A candidate whose part index lies outside the list keeps size 0 and so gets no allowed
    // bytes.
    std::vector<int32_t> sizes(size_t(candidate_count), 0);
    for (int32_t c = 0; c < candidate_count; ++c) {
        const int32_t p = candidates[c];
        if (p >= 0 && p < parts.count && parts.items)
            sizes[size_t(c)] = parts.items[p].index_grid_capacity();
    }
    allocate_solution(*this, candidate_count, sizes.data());
}

void t_nesting_solution::assign(const t_nesting_solution& other)
{
    if (this == &other)
        return;
    // Only the placement fields of the placed entries are copied below; any geometry a reused
    // placement already holds stays untouched.
    if (!same_shape(*this, other))
        allocate_solution(*this, other.count, other.allowed_count);
    for (int32_t c = 0; c < count; ++c)
        order[c] = other.order[c];
    for (int32_t b = 0; b < allowed_total; ++b)
        allowed_bytes[b] = other.allowed_bytes[b];
    // The placed count is clamped to count so that the copy never runs past this solution's
    // placements.
    placed_count = other.placed_count < count ? other.placed_count : count;
    for (int32_t f = 0; f < placed_count; ++f)
        placements[f].copy_placement(other.placements[f]);
    placed_area = other.placed_area;
    used_box = other.used_box;
    fill_variant = other.fill_variant;
}

// Only pointers and scalars change hands, with no element copies, which lets the sort move whole
// solutions cheaply.
void t_nesting_solution::swap(t_nesting_solution& other)
{
    std::swap(fill_variant, other.fill_variant);
    std::swap(count, other.count);
    std::swap(order, other.order);
    std::swap(placements, other.placements);
    std::swap(placed_count, other.placed_count);
    std::swap(allowed, other.allowed);
    std::swap(allowed_count, other.allowed_count);
    std::swap(placed_area, other.placed_area);
    std::swap(used_box, other.used_box);
    std::swap(allowed_bytes, other.allowed_bytes);
    std::swap(allowed_total, other.allowed_total);
}

// ---------------------------------------------------------------------------
// Comparison and survivor sort

namespace {

bool box_is_empty(const t_bounding_box& box, double tolerance)
{
    // Only min.y is tested, against the k_empty_box_extent marker.
    return equal_within(box.min.y, k_empty_box_extent, tolerance);
}

} // namespace

bool is_better_solution(const t_nesting_solution& a, const t_nesting_solution& b, double tolerance)
{
    // Something placed against nothing wins first; two solutions that both placed nothing are
    // never better than each other.
    if (b.placed_count == 0 && a.placed_count > 0)
        return true;
    if (a.placed_count == 0)
        return false;
    const int area = compare_within(a.placed_area, b.placed_area, tolerance);
    if (area > 0)
        return true;
    if (area < 0)
        return false;
    if (box_is_empty(a.used_box, tolerance))
        return true;
    // Example: areas 50 and 50 within the tolerance, with max y 8 for a and 10 for b, make a
    // better.
    return compare_within(a.used_box.max.y, b.used_box.max.y, tolerance) < 0;
}

int compare_with_pivot(const t_nesting_solution& a, int32_t pivot_count, double pivot_area,
                       const t_bounding_box& pivot_box, double tolerance)
{
    // A pivot with nothing placed ranks every solution that placed something above it and ties
    // with every empty one.
    if (pivot_count == 0)
        return a.placed_count > 0 ? 1 : 0;
    if (a.placed_count == 0)
        return -1;
    const int area = compare_within(a.placed_area, pivot_area, tolerance);
    if (area != 0)
        return area;
    // At equal area this never answers -1: a box as high or higher gives 0, which stops both scans
    // of the sort.
    if (box_is_empty(a.used_box, tolerance) || compare_within(a.used_box.max.y, pivot_box.max.y, tolerance) < 0)
        return 1;
    return 0;
}

void sort_population(t_nesting_solution* population, int32_t first, int32_t last, double tolerance)
{
    if (!population)
        return;
    while (first < last) {
        const t_nesting_solution& middle = population[first + (last - first) / 2];
        // The pivot's values are copied because the swaps below can move other contents into the
        // slot that middle refers to.
        const int32_t pivot_count = middle.placed_count;
        const double pivot_area = middle.placed_area;
        const t_bounding_box pivot_box = middle.used_box;
        int32_t i = first;
        int32_t j = last;
        while (i <= j) {
            // i stops at the first entry not better than the pivot and j at the first one not
            // worse; the bounds keep both inside first .. last.
            while (i < last && compare_with_pivot(population[i], pivot_count, pivot_area, pivot_box, tolerance) == 1)
                ++i;
            while (j > first &&
                   compare_with_pivot(population[j], pivot_count, pivot_area, pivot_box, tolerance) == -1)
                --j;
            // Hoare partition: after the exchange both indices step on, and the loop leaves first
            // .. j and i .. last still to sort.
            if (i <= j) {
                if (i < j)
                    population[i].swap(population[j]);
                ++i;
                --j;
            }
        }
        // Sort the smaller half by recursion and the larger one in this loop,
        // so the depth stays logarithmic.
        if (j - first < last - i) {
            if (first < j)
                sort_population(population, first, j, tolerance);
            first = i;
        } else {
            if (i < last)
                sort_population(population, i, last, tolerance);
            last = j;
        }
    }
}

bool same_rotation_choices(const t_nesting_solution& a, const t_nesting_solution& b)
{
    // The order is not compared, so individuals with different orders can still count as equal.
    if (a.fill_variant != b.fill_variant || a.count != b.count)
        return false;
    for (int32_t c = 0; c < a.count; ++c) {
        if (a.allowed_count[c] != b.allowed_count[c])
            return false;
        for (int32_t j = 0; j < a.allowed_count[c]; ++j)
            if (a.allowed[c][j] != b.allowed[c][j])
                return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Individuals and mutation

void init_individual(t_nesting_solution& solution, int32_t i, const t_nesting_part_list& parts,
                     const int32_t* candidates, int32_t count, double tolerance, t_runtime_random& random)
{
    for (int32_t c = 0; c < solution.count; ++c)
        solution.order[c] = c;
    // Example: i = 20 uses strategy 6 with variant 1, and i = 13 uses strategy 13 with variant 0;
    // strategy 14 is used only with a shuffled order.
    if (i <= 26) {
        choose_rotations(parts, candidates, count, i % 14, solution, tolerance, random);
        solution.fill_variant = i > 13 ? 1 : 0;
    } else {
        shuffle_order(solution.order, solution.count, random);
        choose_rotations(parts, candidates, count, 14, solution, tolerance, random);
        solution.fill_variant = uint8_t(random.next() % 2);
    }
}

void mutate_solution(t_nesting_solution& solution, uint8_t all_circles, uint8_t one_rotation, int32_t k,
                     t_runtime_random& random)
{
    const int32_t count = solution.count;
    // Example: count 10 gives int(3.0) = 3 rounds, and count 3 gives 0; each round does one order
    // swap (possibly of a position with itself) and one byte toggle.
    if (k > 26 && count > 0) {
        const int32_t times = int32_t(count * 0.3);
        for (int32_t t = 0; t < times; ++t) {
            const int32_t first = random.next() % count;
            const int32_t second = random.next() % count;
            std::swap(solution.order[first], solution.order[second]);
            const int32_t j = random.next() % count;
            const int32_t draw = random.next();
            const int32_t positions = solution.allowed_count[j];
            // A candidate without allowed bytes is skipped in that round.
            if (positions > 0) {
                uint8_t& byte = solution.allowed[j][draw % positions];
                byte = byte ? 0 : 1;
            }
        }
    }
    if (all_circles == 0 && one_rotation == 0) {
        const int32_t draw = random.next();
        // The fill variant flips only when the draw divided by 2147483647 falls below 0.001.
        if (double(draw) / 2147483647.0 < 0.001)
            solution.fill_variant = solution.fill_variant ? 0 : 1;
    }
}

int32_t population_size(int32_t optimization_level)
{
    const int32_t level = optimization_level < 1 ? 1 : optimization_level;
    // Example: level 30 gives 34 slots, with individuals 0 .. 29, slot 30 unused and the children
    // of 27 .. 29 at 31 .. 33.
    return level <= 26 ? level : 2 * level - 26;
}

// ---------------------------------------------------------------------------
// Search

void search_sheet(t_placement_context& context, const t_stock_shape& stock_item, const int32_t* candidates,
                  int32_t count, uint8_t all_circles, uint8_t one_rotation, t_engine_step_function step_function,
                  const t_engine_callback& progress, t_nesting_solution& best, uint8_t& search_finished,
                  const uint8_t& stop_requested)
{
    search_finished = 0;
    if (!context.parameters || !context.parts || !context.random || !candidates || count <= 0)
        return;
    const t_true_shape_parameters& parameters = *context.parameters;
    const t_nesting_part_list& parts = *context.parts;
    t_runtime_random& random = *context.random;
    const double tolerance = parameters.precision;
    const int32_t L = parameters.optimization_level < 1 ? 1 : parameters.optimization_level;
    const int32_t N = population_size(L);
    auto report = [&progress, step_function]() {
        progress.call();
        if (step_function)
            step_function();
    };

    // 1. The population.
    t_nesting_solution* population = new t_nesting_solution[N];
    // Every slot gets arrays for the same candidate list, so assign between slots never
    // reallocates.
    for (int32_t s = 0; s < N; ++s)
        population[s].init_for_parts(parts, candidates, count);
    t_raster_shape work;

    // 2. Initial phase.
    int32_t last = -1;
    for (int32_t i = 0; i < L; ++i) {
        t_nesting_solution& individual = population[i];
        init_individual(individual, i, parts, candidates, count, tolerance, random);
        int32_t twin = -1;
        for (int32_t t = 0; t < i && twin < 0; ++t)
            if (same_rotation_choices(population[t], individual))
                twin = t;
        // An earlier twin's layout is copied instead of placing again; this also copies the twin's
        // order, because orders are not compared.
        if (twin >= 0)
            individual.assign(population[twin]);
        else
            place_solution(individual, context, stock_item, candidates, work);
        report();
        last = i;
        if (stop_requested || search_finished)
            break;
    }

    // 3. Individual 0 is not compared here.
    for (int32_t i = 1; i <= last; ++i)
        if (is_better_solution(population[i], best, tolerance))
            best.assign(population[i]);

    // 4-5. Generations.
    t_nesting_solution spare;
    // spare has the same shape as the population, so assigning into it and back reuses its arrays.
    spare.init_for_parts(parts, candidates, count);
    int32_t stagnation = 0;
    for (;;) {
        report();
        if (stop_requested || search_finished)
            break;
        last = -1;
        for (int32_t k = 0; k < L; ++k) {
            // For k <= 26, mutate_solution can only flip the fill variant; the placed copy
            // replaces individual k only when it is better.
            if (k <= 26) {
                spare.assign(population[k]);
                mutate_solution(spare, all_circles, one_rotation, k, random);
                place_solution(spare, context, stock_item, candidates, work);
                if (is_better_solution(spare, population[k], tolerance))
                    population[k].assign(spare);
            } else {
                // Above 26 the parent stays, and its mutated, placed copy goes to its own child
                // slot; the sort below decides which of them survive.
                t_nesting_solution& child = population[child_position(L, k)];
                child.assign(population[k]);
                mutate_solution(child, all_circles, one_rotation, k, random);
                place_solution(child, context, stock_item, candidates, work);
            }
            report();
            last = k;
            if (stop_requested)
                break;
        }
        if (last >= 27) {
            // Example: L = 30 and last = 29 sort slots 26 .. 33 best first, so slots 27 .. 29 take
            // the next-best parents or children for the next generation; only slots 0 .. 26 are
            // then scanned.
            sort_population(population, 26, child_position(L, last), tolerance);
            last = 26;
        }
        int32_t b = last;
        // b ends on the best of slots 0 .. last; an earlier slot replaces it only when strictly
        // better.
        for (int32_t j = last - 1; j >= 0; --j)
            if (is_better_solution(population[j], population[b], tolerance))
                b = j;
        // An improvement resets the count; the fourth generation in a row without one sets
        // search_finished, and the loop ends at the next report.
        if (b >= 0 && is_better_solution(population[b], best, tolerance)) {
            best.assign(population[b]);
            stagnation = 0;
        } else if (stagnation < 3) {
            stagnation += 1;
        } else {
            search_finished = 1;
            stagnation = 0;
        }
    }
    // The whole population is freed here; spare frees its own arrays in its destructor.
    delete[] population;
}
