/*
 * Runs genetic search 1 on one sheet. Each individual holds an order of the candidate parts with
 * per-part orientation and split choices; decoding it yields a layout, and the best one found is
 * kept. The population has 4 x pairs slots: the first 2 x pairs are parents built as twins, and
 * the rest receive mutated copies of parents. Decoding writes into one shared set of buffers; when
 * an individual beats best, best takes them by pointer exchange, so the next decode writes into
 * the arrays best gave up. The loop ends at zero waste, on stop, or after generations without
 * improvement, and best is then written to the result.
 */
#include "engines/sheet/sheet_genetic_search.h"

#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_geometry.h"
#include "foundation/tolerance.h"

#include <climits>
#include <cstddef>

namespace {

// The three decode buffers of a run, sized once from the capacity.
struct t_decode_buffers {
    t_sheet_layout_arrays arrays;

    // The buffers hold c pieces, 6c + 2 cuts and 8c + 4 wastes, e.g. capacity 10 gives 10, 62 and
    // 84. When 8c + 4 would exceed INT32_MAX, all three pointers stay null. A capacity of 0 or
    // below allocates no pieces but still 2 cuts and 4 wastes.
    explicit t_decode_buffers(int32_t capacity) : arrays{nullptr, nullptr, nullptr}
    {
        const int64_t c = capacity > 0 ? capacity : 0;
        if (8 * c + 4 > INT32_MAX)
            return;
        arrays.pieces = c > 0 ? new t_sheet_piece[static_cast<size_t>(c)] : nullptr;
        arrays.cuts = new t_sheet_cut[static_cast<size_t>(6 * c + 2)];
        arrays.wastes = new t_sheet_waste[static_cast<size_t>(8 * c + 4)];
    }
    ~t_decode_buffers()
    {
        delete[] arrays.pieces;
        delete[] arrays.cuts;
        delete[] arrays.wastes;
    }
    t_decode_buffers(const t_decode_buffers&) = delete;
    t_decode_buffers& operator=(const t_decode_buffers&) = delete;
};

// Orientation of the ordered starts: turned exactly when the candidate may
// turn and its longer side would otherwise lie across the sheet's longer side.
uint8_t natural_orientation(const t_sheet_part& part, int32_t length, int32_t width)
{
    if (part.allow_rotation == 0)
        return 0;
    // For example, a rotatable 300 x 100 part on a 1000 x 2000 sheet compares true against false
    // and turns (1); on a 2000 x 1000 sheet it keeps 0.
    return ((part.length >= part.width) != (length >= width)) ? 1 : 0;
}

}  // namespace

t_sheet_genetic_search::t_sheet_genetic_search()
    : releases_best(1), stop(0), population(nullptr), population_count(0), generations_without_improvement(1),
      mutation_rate(0.1)
{
}

t_sheet_genetic_search::~t_sheet_genetic_search()
{
    free_population();
}

void t_sheet_genetic_search::make_population(int32_t count, int32_t n, int32_t length, int32_t width,
                                             int32_t capacity)
{
    // The old population is freed first, so a count of 0 or below leaves none.
    free_population();
    if (count <= 0)
        return;
    population = new t_sheet_individual[static_cast<size_t>(count)];
    population_count = count;
    for (int32_t i = 0; i < count; ++i) {
        t_sheet_individual& s = population[i];
        s.part_count = n;
        s.L = length;
        s.W = width;
        s.capacity = capacity;
        // Each individual copies waste_type from parameters here, so parameters must be set before
        // make_population.
        s.waste_type = parameters.waste_type;
        s.allocate_genome();
    }
}

void t_sheet_genetic_search::free_population()
{
    // delete[] destroys the individuals from the last to the first.
    delete[] population;
    population = nullptr;
    population_count = 0;
}

void t_sheet_genetic_search::initial_population(const t_sheet_part* candidates, int32_t n, int32_t pairs,
                                                int32_t order_kind, t_lfsr113_random& random)
{
    if (!population || n <= 0)
        return;
    // Slots are filled in pairs (i, i + 1) up to 2 x pairs, stopping before a slot that has no
    // twin.
    for (int32_t i = 0; i + 1 < population_count && i < 2 * pairs; i += 2) {
        t_sheet_individual& s = population[i];
        s.always_try_rotation = 0;
        s.split_by_leftover = random.coin() ? 1 : 0;
        for (int32_t c = 0; c < n; ++c) {
            // The first five pairs (i below 10) take the natural orientation and later pairs a
            // random one; both apply only where rotation is allowed.
            if (i < 10)
                s.orientation[c] = natural_orientation(candidates[c], s.L, s.W);
            else
                s.orientation[c] = (candidates[c].allow_rotation != 0 && random.coin()) ? 1 : 0;
            s.split_choice[c] = random.coin() ? 1 : 0;
        }
        // Pair 0 uses order_kind only when there is a single pair, otherwise ordering 0. Pairs 1
        // to 4 use orderings 1 to 4 (i / 2), and later pairs shuffle within size groups.
        if (i == 0)
            order_parts_for_start(pairs > 1 ? 0 : order_kind, candidates, n, s.order);
        else if (i < 10)
            order_parts_for_start(i / 2, candidates, n, s.order);
        else
            shuffle_size_groups(candidates, n, s.order, random);
        s.compute_runs(candidates);

        // The twin shares the genome but always tries rotation and draws its own split flag.
        t_sheet_individual& twin = population[i + 1];
        twin.assign_genome(s);
        twin.always_try_rotation = 1;
        twin.split_by_leftover = random.coin() ? 1 : 0;
    }
}

void t_sheet_genetic_search::run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n,
                                 const t_sheet_stock& sheet, int32_t order_kind, int32_t capacity,
                                 t_factor_pair_table& table, const t_engine_callback& progress)
{
    // 1.
    if (capacity <= 0 || n <= 0 || !candidates)
        return;
    result.L = sheet.length;
    result.W = sheet.width;
    table.extend(n);

    // 2. Pairs and the elite count; a level below 1 still makes one pair.
    int32_t pairs = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
    // The cap keeps 4 x pairs within int32.
    if (pairs > INT32_MAX / 4)
        pairs = INT32_MAX / 4;
    const int32_t parents = 2 * pairs;
    const int32_t slots = 4 * pairs;
    // For example, level 1 gives 1 pair, 2 parents, 4 slots and elite 2; level 4 gives 8 parents,
    // 16 slots and elite 5.
    const int32_t elite = pairs < 3 ? parents : 5;

    // 3., 4.
    make_population(slots, n, sheet.length, sheet.width, capacity);
    best.release();
    best.part_count = n;
    best.L = sheet.length;
    best.W = sheet.width;
    best.capacity = capacity;
    best.allocate_layout();
    best.waste_type = parameters.waste_type;
    // stop is cleared here, so a stop raised before run begins is discarded.
    stop = 0;
    t_lfsr113_random random;
    // Seeding from parameters makes the same seed and inputs repeat the same run.
    random.seed(parameters.random_seed);

    // 5.
    initial_population(candidates, n, pairs, order_kind, random);

    // 6. The parents decoded into the shared buffers; a better one takes the
    // buffers by pointer exchange.
    t_decode_buffers buffers(capacity);
    const auto decode = [&](t_sheet_individual& s) {
        s.decode(candidates, sheet, table, parameters, buffers.arrays.pieces, buffers.arrays.cuts,
                 buffers.arrays.wastes);
        remove_degenerate_wastes(buffers.arrays.wastes, s.num_wastes);
    };
    const auto take_as_best = [&](const t_sheet_individual& s) {
        best.assign(s);
        swap_layout_arrays(best, buffers.arrays);
    };
    // Only the parents are decoded here; the child slots stay undecoded until the first
    // generation.
    for (int32_t i = 0; i < parents; ++i) {
        decode(population[i]);
        if (population[i].is_better(best))
            take_as_best(population[i]);
    }

    // 7. Generations.
    progress.call();
    int32_t without_improvement = 0;
    // Generations continue while best's waste_surface exceeds 0 by more than the 0.0001 tolerance.
    // Progress is called at the top of each generation, so a stop set inside the callback ends the
    // loop at once.
    while (compare_within(best.waste_surface, 0, 0.0001) > 0) {
        progress.call();
        if (stop || without_improvement >= generations_without_improvement)
            break;
        bool improved = false;
        for (int32_t j = 0; j < parents; ++j) {
            // Children are placed from the end: with 4 slots, parent 0 goes to slot 3 and parent 1
            // to slot 2.
            t_sheet_individual& child = population[slots - 1 - j];
            child.assign_genome(population[j]);
            child.mutate(candidates, j, random, mutation_rate);
            decode(child);
            if (child.is_better(best)) {
                take_as_best(child);
                improved = true;
            }
            // Only the first elite parents can be replaced, and each only by its own child.
            if (j < elite && child.is_better(population[j]))
                population[j].assign(child);
        }
        if (slots > elite)
            sort_individuals(population, elite, slots - elite - 1);
        without_improvement = improved ? 0 : without_improvement + 1;
    }

    // 8.
    stop = 1;
    // The population is freed before best is written. best is released afterwards only when
    // releases_best is set, which it is from construction.
    free_population();
    best.write_to(result);
    if (releases_best)
        best.release();
}
