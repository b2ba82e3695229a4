/*
 * Runs the mutation-only genetic search of engine 2 over one sheet, and manages the population
 * storage the search needs. run sizes a population of 4N individuals and seeds the first 2N as
 * parent pairs through init_population. It decodes each parent into a staged layout, then in every
 * generation copies each parent into its own child slot at the far end of the array, mutates the
 * child and decodes it. One set of work buffers receives every decoding. A better result trades
 * arrays with best, so best owns the arrays of the best layout seen so far. The random generator
 * is seeded from parameters.random_seed once per run.
 */
#include "engines/sheet/sheet_genetic_search_2.h"

#include "engines/sheet/partition_sort.h"
#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_work_layout.h"
#include "engines/sheet/staged_decoders.h"

#include <algorithm>
#include <climits>
#include <cstddef>

// generations_without_improvement starts at 1, so with default settings a run ends after the first
// generation that brings no new best.
t_sheet_genetic_search_2::t_sheet_genetic_search_2()
    : individuals(nullptr), num_individuals(0), stop_requested(0), generations_without_improvement(1),
      mutation_rate(0.1)
{
}

t_sheet_genetic_search_2::~t_sheet_genetic_search_2()
{
    free_population();
}

// parameters must already hold waste_type and first_direction_multi_stages, because every
// individual copies them here. Any earlier population is freed first, so a count of 0 or below
// leaves individuals null and num_individuals 0.
void t_sheet_genetic_search_2::allocate_population(int32_t count, int32_t n, int32_t L, int32_t W,
                                                   int32_t capacity)
{
    free_population();
    if (count <= 0)
        return;
    individuals = new t_sheet_individual_2[std::size_t(count)];
    num_individuals = count;
    for (int32_t i = 0; i < count; ++i) {
        t_sheet_individual_2& a = individuals[i];
        a.part_count = n;
        a.L = L;
        a.W = W;
        a.capacity = capacity;
        a.waste_type = parameters.waste_type;
        a.first_direction = parameters.first_direction_multi_stages;
        a.allocate();
    }
}

void t_sheet_genetic_search_2::free_population()
{
    if (!individuals)
        return;
    // Released from the last to the first; the array itself goes afterwards.
    for (int32_t i = num_individuals - 1; i >= 0; --i)
        individuals[i].release();
    delete[] individuals;
    individuals = nullptr;
    num_individuals = 0;
}

// The sheet counts as long along x when L >= W, and a part counts as long along its length when
// length >= width, so square sheets and square parts both fall to the along-x case. A rotatable
// part gets orientation 1 only when these two disagree. On a 3000 x 1500 sheet a rotatable 200 x
// 600 part gets 1 and a 600 x 200 part gets 0. A part that may not rotate always gets 0.
bool orient_parts_along_sheet(t_sheet_individual_2& individual, const t_sheet_part* parts)
{
    bool any = false;
    const bool sheet_long_along_x = individual.L >= individual.W;
    individual.always_try_rotation = 0;
    for (int32_t k = 0; k < individual.part_count; ++k) {
        individual.order[k] = k;
        const t_sheet_part& part = parts[k];
        const bool rotates = part.allow_rotation != 0;
        any = any || rotates;
        individual.orientation[k] = uint8_t(rotates && sheet_long_along_x != (part.length >= part.width));
    }
    return any;
}

namespace {

// b becomes the twin of a: the same first n order entries, orientations and
// runs, with always_try_rotation 1.
void make_rotation_twin(const t_sheet_individual_2& a, t_sheet_individual_2& b, int32_t n)
{
    // Copying is held to the smallest of the requested count and the two part counts, so a twin
    // sized for more parts keeps its remaining entries.
    n = std::min(n, std::min(a.part_count, b.part_count));
    if (n > 0) {
        std::copy(a.order, a.order + n, b.order);
        std::copy(a.orientation, a.orientation + n, b.orientation);
        std::copy(a.run_same_size, a.run_same_size + n, b.run_same_size);
        std::copy(a.run_any_orientation, a.run_any_orientation + n, b.run_any_orientation);
    }
    b.always_try_rotation = 1;
}

}  // namespace

void t_sheet_genetic_search_2::init_population(int32_t N, int32_t order_kind, const t_sheet_part* candidates,
                                               int32_t n, t_lfsr113_random& random)
{
    // Only whole pairs are seeded. The parent count is 2N, held to the even part of the population
    // size, and each step fills slot i and its twin i + 1.
    const int32_t parents = std::min(2 * N, num_individuals - num_individuals % 2);
    for (int32_t i = 0; i + 1 < parents; i += 2) {
        t_sheet_individual_2& a = individuals[i];
        t_sheet_individual_2& b = individuals[i + 1];
        a.always_try_rotation = 0;
        if (i == 0) {
            orient_parts_along_sheet(a, candidates);
            // order_kind chooses the first order only when N is 1; for larger populations slot 0
            // always starts from the fit-and-area sort. An unknown kind keeps the identity order
            // that orient_parts_along_sheet set.
            const int kind = N == 1 ? order_kind : 0;
            switch (kind) {
            case 0:
                sort_part_indices_by_fit_and_area(candidates, a.order, 0, n - 1);
                break;
            case 1:
                order_size_groups_by_count(candidates, n, a.order);
                break;
            case 2:
                order_size_groups_by_area(candidates, n, a.order);
                break;
            case 3:
                sort_part_indices_by_fit_and_longer_side(candidates, a.order, 0, n - 1);
                break;
            case 4:
                sort_part_indices_by_fit_and_shorter_side(candidates, a.order, 0, n - 1);
                break;
            default:
                break;  // the identity
            }
        } else if (i == 2) {
            orient_parts_along_sheet(a, candidates);
            order_size_groups_by_area(candidates, n, a.order);
        } else if (i == 4) {
            orient_parts_along_sheet(a, candidates);
            sort_part_indices_by_fit_and_shorter_side(candidates, a.order, 0, n - 1);
        } else {
            // From slot 6 on (N of 4 or more) the pairs are random: one coin per rotatable
            // candidate in index order, then a size-group shuffle. These are the only draws
            // init_population makes.
            for (int32_t k = 0; k < n; ++k)
                a.orientation[k] = candidates[k].allow_rotation != 0 ? uint8_t(random.coin()) : 0;
            shuffle_size_groups(candidates, n, a.order, random);
        }
        // Runs are computed once order and orientation are final, and the twin copies them, so
        // both members of a pair start with matching runs.
        a.compute_runs(candidates);
        make_rotation_twin(a, b, n);
    }
}

int32_t t_sheet_genetic_search_2::init_first_individuals(int32_t count, const t_sheet_part* candidates, int32_t n)
{
    // Nothing is touched unless the first two individuals exist and candidates holds at least as
    // many entries as each one's part_count.
    if (!individuals || num_individuals < 2 || !candidates || n < individuals[0].part_count ||
        n < individuals[1].part_count)
        return 0;
    t_sheet_individual_2& first = individuals[0];
    const bool any_rotates = orient_parts_along_sheet(first, candidates);
    first.compute_runs(candidates);
    make_rotation_twin(first, individuals[1], first.part_count);
    if (count <= 2 || num_individuals < 4 || !any_rotates || first.L == first.W || n < individuals[2].part_count ||
        n < individuals[3].part_count)
        return 2;
    t_sheet_individual_2& third = individuals[2];
    orient_parts_along_sheet(third, candidates);
    // Flipping only the rotatable candidates turns each of them from the along-sheet orientation
    // to the across-sheet one; the fixed candidates stay at 0.
    for (int32_t k = 0; k < third.part_count; ++k)
        if (candidates[k].allow_rotation != 0)
            third.orientation[k] = uint8_t(1 - third.orientation[k]);
    third.compute_runs(candidates);
    make_rotation_twin(third, individuals[3], third.part_count);
    return 4;
}

namespace {

// The population sort (the engine's partition scheme). The pivot is an
// individual that carries only the figures the comparison reads.
void sort_individuals_2(t_sheet_individual_2* items, int32_t lo, int32_t hi)
{
    // The lambdas give sort_population four things: the pivot copy, an item-before-pivot test, a
    // pivot-before-item test (both through compare_individuals_2), and swap_individuals_2 to move
    // whole individuals.
    sort_population<t_sheet_individual_2>(
        items, lo, hi,
        [](t_sheet_individual_2& pivot, const t_sheet_individual_2& middle) {
            pivot.L = middle.L;
            pivot.W = middle.W;
            pivot.covered_area_by_parts_full = middle.covered_area_by_parts_full;
            pivot.waste_type = middle.waste_type;
            pivot.first_direction = middle.first_direction;
            pivot.last_x = middle.last_x;
            pivot.last_y = middle.last_y;
            pivot.area_max1 = middle.area_max1;
            pivot.area_max2 = middle.area_max2;
            pivot.area_max3 = middle.area_max3;
            pivot.num_wastes = middle.num_wastes;
        },
        [](const t_sheet_individual_2& item, const t_sheet_individual_2& pivot) {
            return compare_individuals_2(item, pivot) < 0;
        },
        [](const t_sheet_individual_2& pivot, const t_sheet_individual_2& item) {
            return compare_individuals_2(pivot, item) < 0;
        },
        swap_individuals_2);
}

// The search's three working buffers, into which every decoding writes.
struct t_work_buffers {
    t_sheet_layout_arrays arrays;
    int32_t capacity;

    // The arrays are sized by the staged capacities of c, the same figures view() reports, so the
    // reported capacities match what was allocated.
    explicit t_work_buffers(int32_t c) : capacity(c)
    {
        arrays.pieces = new t_sheet_piece[std::size_t(staged_piece_capacity(c))];
        arrays.cuts = new t_sheet_cut[std::size_t(staged_cut_capacity(c))];
        arrays.wastes = new t_sheet_waste[std::size_t(staged_waste_capacity(c))];
    }
    // After swap_layout_arrays these pointers may hold arrays that best owned before. The buffers
    // therefore free whatever best last gave up, while best keeps the arrays of its own layout.
    ~t_work_buffers()
    {
        delete[] arrays.pieces;
        delete[] arrays.cuts;
        delete[] arrays.wastes;
    }
    t_work_buffers(const t_work_buffers&) = delete;
    t_work_buffers& operator=(const t_work_buffers&) = delete;

    t_staged_decode_buffers view() const
    {
        t_staged_decode_buffers b;
        b.pieces = arrays.pieces;
        b.piece_capacity = staged_piece_capacity(capacity);
        b.cuts = arrays.cuts;
        b.cut_capacity = staged_cut_capacity(capacity);
        b.wastes = arrays.wastes;
        b.waste_capacity = staged_waste_capacity(capacity);
        return b;
    }
};

}  // namespace

// Sorts slots b through a - b - 1, held to the last individual. With N = 4, run passes a = 16 and
// b = 5, so slots 5 .. 10 are sorted. With N = 1 (a = 4, b = 2) the range is 2 .. 1, which holds
// no slot.
void t_sheet_genetic_search_2::sort_population(int32_t a, int32_t b)
{
    if (b < a && individuals)
        sort_individuals_2(individuals, b, std::min(a - b - 1, num_individuals - 1));
}

void t_sheet_genetic_search_2::run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n,
                                   const t_sheet_stock& sheet, int32_t order_kind, int32_t capacity,
                                   t_factor_pair_table& table, const t_engine_callback& progress)
{
    // A null candidate array or a negative n is treated as no candidates, and a capacity below 0
    // as 0.
    if (!candidates || n < 0)
        n = 0;
    capacity = std::max<int32_t>(capacity, 0);
    // The buffers hold the pieces of the best layout; more than n pieces never
    // occur, and a bound that is too small only leaves blocks out.
    const int32_t L = sheet.length;
    const int32_t W = sheet.width;
    result.L = L;
    result.W = W;
    table.extend(n);

    // N below 1 would make no population; one so large that 4N overflows
    // is cut back.
    const int32_t N = std::min<int32_t>(std::max<int32_t>(parameters.optimization_level, 1), INT32_MAX / 4);
    // elite is 2N while N < 3, so N = 1 gives 2 of 4 slots and N = 2 gives 4 of 8; from N = 3 on
    // it is 5. count = 4N leaves room for 2N children after the 2N parents.
    const int32_t elite = N < 3 ? 2 * N : 5;
    const int32_t count = 4 * N;

    allocate_population(count, n, L, W, capacity);

    // best drops its previous arrays and is rebuilt with its own layout arrays for this run's n,
    // L, W and capacity.
    best.release();
    best.part_count = n;
    best.L = L;
    best.W = W;
    best.capacity = capacity;
    best.allocate_with_layout();

    // stop_requested is cleared here, so a stop requested before the run has no effect; it is read
    // only after progress calls.
    stop_requested = 0;
    t_lfsr113_random random;
    random.seed(parameters.random_seed);

    init_population(N, order_kind, candidates, n, random);

    t_work_buffers work(capacity);

    // Decodes one individual; true when it became the new best.
    auto decode = [&](t_sheet_individual_2& a) {
        if (parameters.single_piece_strips)
            decode_individual_single_piece_strips(a, candidates, sheet, parameters, work.view());
        else
            decode_individual_blocks(a, candidates, sheet, table, parameters, work.view());
        remove_degenerate_wastes(work.arrays.wastes, a.num_wastes);
        if (!a.is_better_than(best))
            return false;
        best.assign(a);
        swap_layout_arrays(best, work.arrays);
        return true;
    };

    // Only the 2N parents are decoded here; the child slots get figures only when a generation
    // fills them.
    for (int32_t i = 0; i < 2 * N; ++i)
        decode(individuals[i]);

    // Two progress calls close the initial phase; a stop request made during them skips every
    // generation.
    progress.call();
    progress.call();

    if (!stop_requested) {
        int32_t g = 0;
        while (g < generations_without_improvement) {
            bool improved = false;
            for (int32_t i = 0; i < 2 * N; ++i) {
                t_sheet_individual_2& parent = individuals[i];
                // Parent i's child sits at count - 1 - i, so parent 0 writes the last slot and
                // parent 2N - 1 writes slot 2N.
                t_sheet_individual_2& child = individuals[count - 1 - i];
                child.assign(parent);
                child.mutate(candidates, i, random, mutation_rate);
                if (decode(child))
                    improved = true;
                // Only elite parents are replaced, and only by their own child when that child is
                // better; the other parent slots are reordered by the sort below.
                if (i < elite && child.is_better_than(parent))
                    parent.assign(child);
            }
            // Sorts slots elite .. count - elite - 1. With N = 4 this range holds parents 5 .. 7
            // and children 8 .. 10, so children can move into parent slots.
            if (count > elite)
                sort_population(count, elite);
            // g counts consecutive generations without a new best. Any improvement resets it, and
            // the loop ends when g reaches generations_without_improvement.
            g = improved ? 0 : g + 1;
            progress.call();
            if (stop_requested)
                break;
        }
    }

    // stop_requested is left at 1 and the population is freed. Only then is best's layout written
    // into result and best released.
    stop_requested = 1;
    free_population();
    best.write_to_layout(result);
    best.release();
}
