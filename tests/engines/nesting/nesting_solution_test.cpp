/*
 * Exercises the nesting solution routines: the comparison of two results, sorting of a population
 * range, copying, swapping and comparing rotation choices, seeding and mutation of individuals,
 * population sizing and the per-sheet search. Most tests build a small bench of parts and stock
 * with the fixture, prepare it and take one sheet's candidate list. The step and progress
 * callbacks count calls in globals, and the step callback can raise the search's stop flag after a
 * chosen number of steps, so reset_counters must run before each search. Several tests replay
 * srand/rand with the bench's seed to predict every number the code draws.
 */
#include "engines/nesting/nesting_solution.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "placement_fixture.h"

using nesting_bench::t_bench;

namespace {

// An L of six vertices with area 4 × 1 + 1 × 2 = 6.
const std::vector<t_point> k_l_shape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};

// A solution with a given result, for the comparisons.
void set_result(t_nesting_solution& s, int32_t placed, double area, double max_y)
{
    s.placed_count = placed;
    s.placed_area = area;
    s.used_box.reset();
    if (placed > 0)
        s.used_box.add_rectangle(t_point(1, max_y), 0, 0, 0, 0, 1e-6);
}

// All rotation flags of the solution as one flat run of allowed_total bytes.
std::vector<uint8_t> bytes_of(const t_nesting_solution& s)
{
    return std::vector<uint8_t>(s.allowed_bytes, s.allowed_bytes + s.allowed_total);
}

// The first count entries of the placement order.
std::vector<int32_t> order_of(const t_nesting_solution& s) { return std::vector<int32_t>(s.order, s.order + s.count); }

int g_progress_calls = 0;
int g_step_calls = 0;
// -1 never equals a step count, so the stop flag stays down unless a test sets a limit.
int g_stop_after_steps = -1;
uint8_t* g_stop_flag = nullptr;

void count_progress(int64_t) { ++g_progress_calls; }

// The flag is raised only on the exact step g_stop_after_steps, and only when a test has supplied
// the flag.
void count_steps()
{
    ++g_step_calls;
    if (g_stop_flag && g_step_calls == g_stop_after_steps)
        *g_stop_flag = 1;
}

// The globals outlive each test, so every search test resets them before it runs.
void reset_counters()
{
    g_progress_calls = 0;
    g_step_calls = 0;
    g_stop_after_steps = -1;
    g_stop_flag = nullptr;
}

// The bench of the search tests: parts of a few shapes on one sheet.
void fill_search_bench(t_bench& bench, int level, int seed)
{
    bench.parameters.optimization_level = level;
    bench.parameters.random_seed = seed;
    bench.add_polygon_part(k_l_shape, 90, 1, 3);
    bench.add_rectangle_part(5, 2, 90, 0, 3);
    bench.add_rectangle_part(3, 3, 0, 0, 2);
    bench.add_circle_part(1.5, 2);
    bench.add_rectangle_stock(12, 9);
    bench.prepare();
}

} // namespace

// The rows show that placed_count is never compared: area decides first, within the tolerance,
// then the lower max y, and full equality gives false both ways. For example, {2, 5, 3} against
// {3, 5, 3} is false.
TEST(IsBetterSolution, Table)
{
    const struct {
        int32_t a_count;
        double a_area;
        double a_y;
        int32_t b_count;
        double b_area;
        double b_y;
        bool better;
    } cases[] = {
        {1, 5, 9, 0, 0, 0, true},    // something against nothing
        {0, 0, 0, 0, 0, 0, false},   // nothing is never better
        {0, 0, 0, 2, 5, 3, false},
        {2, 6, 9, 2, 5, 3, true},    // larger area wins whatever the box
        {2, 5, 1, 2, 6, 9, false},
        {2, 5, 3, 3, 5, 3, false},   // equal area and equal max y: neither
        {3, 5, 3, 2, 5, 3, false},
        {2, 5, 2, 2, 5, 3, true},    // equal area, lower box
        {2, 5, 3 + 1e-7, 2, 5, 3, false},
        {2, 5 + 1e-7, 2, 2, 5, 3, true}, // areas equal within the tolerance
    };
    for (const auto& k : cases) {
        t_nesting_solution a;
        t_nesting_solution b;
        set_result(a, k.a_count, k.a_area, k.a_y);
        set_result(b, k.b_count, k.b_area, k.b_y);
        EXPECT_EQ(is_better_solution(a, b, 1e-6), k.better)
            << k.a_count << " " << k.a_area << " " << k.a_y << " vs " << k.b_count << " " << k.b_area << " " << k.b_y;
    }
    // A placed solution whose box is still empty counts as better on equal areas.
    t_nesting_solution a;
    t_nesting_solution b;
    set_result(a, 1, 5, 3);
    a.used_box.reset();
    set_result(b, 1, 5, 1);
    EXPECT_TRUE(is_better_solution(a, b, 1e-6));
}

TEST(SortPopulation, BestFirstKeepsEverySolution)
{
    t_runtime_random dice;
    dice.seed(11);
    for (int round = 0; round < 50; ++round) {
        // n runs from 1 to 40; fill_variant keeps each solution's original index as a tag, so the
        // sort can be checked to be a permutation.
        const int n = 1 + dice.next() % 40;
        std::vector<t_nesting_solution> population(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            t_nesting_solution& s = population[size_t(i)];
            s.count = 0;
            const int placed = dice.next() % 4;
            set_result(s, placed, placed ? double(dice.next() % 6) : 0, double(dice.next() % 5));
            s.fill_variant = uint8_t(i); // tag
        }
        // When n > 3, entries 0 and 1 lie outside the sorted range [first, n-1] and must stay
        // where they were.
        const int first = n > 3 ? 2 : 0;
        std::multiset<int> tags_before;
        for (int i = first; i < n; ++i)
            tags_before.insert(population[size_t(i)].fill_variant);
        sort_population(population.data(), first, n - 1, 1e-6);
        std::multiset<int> tags_after;
        for (int i = first; i < n; ++i)
            tags_after.insert(population[size_t(i)].fill_variant);
        EXPECT_EQ(tags_after, tags_before);
        for (int i = 0; i < first; ++i)
            EXPECT_EQ(population[size_t(i)].fill_variant, i); // outside the range nothing moves
        // A placed solution may never follow an unplaced one, and among placed solutions the area
        // never rises, so every unplaced solution ends up last.
        for (int i = first; i + 1 < n; ++i) {
            const t_nesting_solution& a = population[size_t(i)];
            const t_nesting_solution& b = population[size_t(i + 1)];
            if (b.placed_count > 0) {
                EXPECT_GT(a.placed_count, 0);
                EXPECT_GE(a.placed_area, b.placed_area);
            }
        }
    }
}

TEST(NestingSolution, AssignSwapAndSameRotationChoices)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1);
    bench.add_rectangle_part(5, 2, 90);
    bench.add_rectangle_stock(20, 20);
    bench.prepare();
    const std::vector<int32_t> c = {0, 1};
    t_nesting_solution a;
    a.init_for_parts(bench.parts, c.data(), 2);
    // The mirrored L has 8 rotation choices and the rectangle 2; these counts size the byte rows
    // that the later comparisons cover.
    EXPECT_EQ(a.allowed_count[0], 8);
    EXPECT_EQ(a.allowed_count[1], 2);
    EXPECT_EQ(order_of(a), (std::vector<int32_t>{0, 1}));
    choose_rotations(bench.parts, c.data(), 2, 5, a, 1e-6, bench.random);
    a.order[0] = 1;
    a.order[1] = 0;
    a.fill_variant = 1;
    set_result(a, 1, 12, 4);
    a.placements[0].index = 1;
    a.placements[0].position_x = 2.5;

    // b starts with no candidates, so assign must resize it to a's two candidates before it copies
    // flags, order, placements and result.
    t_nesting_solution b; // made for no candidates: rebuilt to a's shape
    b.assign(a);
    EXPECT_EQ(bytes_of(b), bytes_of(a));
    EXPECT_EQ(order_of(b), order_of(a));
    EXPECT_EQ(b.placements[0].index, 1);
    EXPECT_EQ(b.placements[0].position_x, 2.5);
    EXPECT_EQ(b.placed_area, 12);
    EXPECT_TRUE(same_rotation_choices(a, b));
    // same_rotation_choices compares the flags and fill_variant but not the order, as the next
    // checks show by changing each one.
    b.order[0] = 0; // the order is not compared
    EXPECT_TRUE(same_rotation_choices(a, b));
    b.allowed[1][1] ^= 1;
    EXPECT_FALSE(same_rotation_choices(a, b));
    b.allowed[1][1] ^= 1;
    b.fill_variant = 0;
    EXPECT_FALSE(same_rotation_choices(a, b));

    t_nesting_solution empty;
    // After the swap, a holds empty's former state (count 0) and empty holds a's candidates and
    // result.
    empty.swap(a);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(empty.count, 2);
    EXPECT_EQ(empty.placed_area, 12);
}

TEST(InitIndividual, StrategiesVariantsAndRandomIndividuals)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1, 2);
    bench.add_rectangle_part(5, 2, 90, 1, 2);
    bench.add_rectangle_stock(30, 30);
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    ASSERT_EQ(c.size(), 4u);
    const int32_t n = 4;
    const struct {
        int i;
        int strategy;
        int variant;
    } cases[] = {{0, 0, 0}, {13, 13, 0}, {14, 0, 1}, {20, 6, 1}, {26, 12, 1}};
    for (const auto& k : cases) {
        t_nesting_solution s;
        t_nesting_solution expected;
        s.init_for_parts(bench.parts, c.data(), n);
        expected.init_for_parts(bench.parts, c.data(), n);
        init_individual(s, k.i, bench.parts, c.data(), n, 1e-6, bench.random);
        choose_rotations(bench.parts, c.data(), n, k.strategy, expected, 1e-6, bench.random);
        EXPECT_EQ(bytes_of(s), bytes_of(expected)) << "individual " << k.i;
        EXPECT_EQ(s.fill_variant, k.variant) << "individual " << k.i;
        EXPECT_EQ(order_of(s), (std::vector<int32_t>{0, 1, 2, 3}));
    }

    // Beyond 26: a random order, random rotations, a random variant, drawn in
    // that order from the runtime sequence.
    bench.random.seed(17);
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), n);
    init_individual(s, 27, bench.parts, c.data(), n, 1e-6, bench.random);
    // The expected draws are replayed with rand(): a shuffle with m running from 4 down to 2 that
    // swaps slot rand() % m with slot m - 1, then one rand() % 2 per rotation flag, candidate by
    // candidate, then one draw for the variant.
    srand(17);
    std::vector<int32_t> order = {0, 1, 2, 3};
    for (int m = 4; m >= 2; --m)
        std::swap(order[size_t(rand() % m)], order[size_t(m - 1)]);
    EXPECT_EQ(order_of(s), order);
    for (int cand = 0; cand < n; ++cand)
        for (int j = 0; j < s.allowed_count[cand]; ++j)
            EXPECT_EQ(int(s.allowed[cand][j]), rand() % 2);
    EXPECT_EQ(int(s.fill_variant), rand() % 2);
}

TEST(MutateSolution, SwapsAndFlipsOnlyForRandomIndividualsOfFourOrMoreCandidates)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1, 10);
    bench.add_rectangle_stock(100, 100);
    bench.prepare();
    std::vector<int32_t> c = bench.candidates_for(0);
    ASSERT_EQ(c.size(), 10u);

    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 10);
    choose_rotations(bench.parts, c.data(), 10, 13, s, 1e-6, bench.random);
    const std::vector<uint8_t> bytes = bytes_of(s);

    // k <= 26: nothing but the rare variant flip, which both flags set to 1
    // rule out; no number is drawn.
    bench.random.seed(4);
    // With k = 26, and both flags at 1 ruling out the variant flip, nothing changes.
    mutate_solution(s, 1, 1, 26, bench.random);
    EXPECT_EQ(bytes_of(s), bytes);
    EXPECT_EQ(order_of(s), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    srand(4);
    // The bench's next number equals the first rand() after the same seed, which shows that
    // mutate_solution drew nothing.
    EXPECT_EQ(bench.random.next(), rand());

    // k > 26 with 10 candidates: int(10 x 0.3) = 3 swaps and flips, then one
    // draw for the variant (both flags 0).
    bench.random.seed(8);
    mutate_solution(s, 0, 0, 27, bench.random);
    srand(8);
    std::vector<int32_t> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> expected = bytes;
    // Each of the 3 rounds draws two slots to swap, then a candidate j and a value d; byte j × 8 +
    // d % 8 is flipped, because every L candidate owns 8 consecutive flag bytes.
    for (int t = 0; t < 3; ++t) {
        const int a = rand() % 10;
        const int b = rand() % 10;
        std::swap(order[size_t(a)], order[size_t(b)]);
        const int j = rand() % 10;
        const int d = rand();
        expected[size_t(j * 8 + d % 8)] ^= 1;
    }
    const int draw = rand();
    EXPECT_EQ(order_of(s), order);
    EXPECT_EQ(bytes_of(s), expected);
    // The variant becomes 1 only when the draw divided by 2147483647 is below 0.001.
    EXPECT_EQ(int(s.fill_variant), draw / 2147483647.0 < 0.001 ? 1 : 0);
    EXPECT_EQ(bench.random.next(), rand());

    // Three candidates: never swaps or flips.
    t_nesting_solution few;
    few.init_for_parts(bench.parts, c.data(), 3);
    choose_rotations(bench.parts, c.data(), 3, 0, few, 1e-6, bench.random);
    const std::vector<uint8_t> few_bytes = bytes_of(few);
    // With 3 candidates, every k from 27 to 39 leaves the flags and the order untouched.
    for (int k = 27; k < 40; ++k)
        mutate_solution(few, 0, 0, k, bench.random);
    EXPECT_EQ(bytes_of(few), few_bytes);
    EXPECT_EQ(order_of(few), (std::vector<int32_t>{0, 1, 2}));
}

TEST(Population, SizesAndChildPositions)
{
    // Up to 26 the size equals the level, with a minimum of 1. Above 26 it is level + (level -
    // 26): 27 gives 28 and 30 gives 34. Child positions follow level + (index - 26), so 30 with 27
    // gives 31.
    EXPECT_EQ(population_size(1), 1);
    EXPECT_EQ(population_size(0), 1);
    EXPECT_EQ(population_size(26), 26);
    EXPECT_EQ(population_size(27), 28);
    EXPECT_EQ(population_size(30), 34);
    EXPECT_EQ(child_position(30, 27), 31);
    EXPECT_EQ(child_position(30, 28), 32);
    EXPECT_EQ(child_position(30, 29), 33);
    EXPECT_EQ(child_position(27, 26 + 1), 28); // level 27: the one child at 28, position 27 unused
}

TEST(SearchSheet, LevelOneEndsAfterTheFirstImprovementAndFourStagnantGenerations)
{
    t_bench bench;
    bench.parameters.optimization_level = 1;
    bench.add_circle_part(2, 3);
    bench.add_rectangle_stock(20, 20);
    bench.prepare();
    uint8_t circles = 0;
    uint8_t rotation = 0;
    const std::vector<int32_t> c = bench.candidates_for(0, &circles, &rotation);
    ASSERT_EQ(c.size(), 3u);
    t_nesting_solution best;
    best.init_for_parts(bench.parts, c.data(), 3);
    uint8_t finished = 1;
    uint8_t stop = 0;
    reset_counters();
    const t_engine_callback progress(count_progress, 0);
    // circles and rotation come from candidates_for; the progress callback's user value is unused.
    search_sheet(bench.context, bench.stock.items[0], c.data(), 3, circles, rotation, count_steps, progress, best,
                 finished, stop);
    // 1 in the initial phase; generations 1 (improves best) to 5 with 2 calls
    // each; the top of generation 6 returns.
    EXPECT_EQ(g_progress_calls, 12);
    // The step and progress counts agree, so each step goes with exactly one progress call.
    EXPECT_EQ(g_step_calls, 12);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(best.placed_count, 3);
}

TEST(SearchSheet, StopInTheInitialPhaseKeepsTheBestOfThoseHandled)
{
    t_bench bench;
    fill_search_bench(bench, 20, 1);
    uint8_t circles = 0;
    uint8_t rotation = 0;
    const std::vector<int32_t> c = bench.candidates_for(0, &circles, &rotation);
    t_nesting_solution best;
    best.init_for_parts(bench.parts, c.data(), int32_t(c.size()));
    uint8_t finished = 0;
    uint8_t stop = 0;
    reset_counters();
    g_stop_flag = &stop;
    // The third step raises stop, so the search must return while it is still in the initial
    // phase.
    g_stop_after_steps = 3;
    const t_engine_callback progress(count_progress, 0);
    search_sheet(bench.context, bench.stock.items[0], c.data(), int32_t(c.size()), circles, rotation, count_steps,
                 progress, best, finished, stop);
    // Three individuals, then the top of the first generation returns.
    EXPECT_EQ(g_progress_calls, 4);
    EXPECT_GT(best.placed_count, 0);
    g_stop_flag = nullptr;
}

// A level above 26 fills the children's positions and sorts the survivors;
// the same seed gives the same layout, and the layout is sound.
TEST(SearchSheet, LargePopulationIsReproducibleAndItsBestLayoutSound)
{
    std::vector<std::vector<double>> layouts;
    for (int run = 0; run < 2; ++run) {
        t_bench bench;
        fill_search_bench(bench, 30, 99);
        uint8_t circles = 0;
        uint8_t rotation = 0;
        const std::vector<int32_t> c = bench.candidates_for(0, &circles, &rotation);
        const int32_t n = int32_t(c.size());
        t_nesting_solution best;
        best.init_for_parts(bench.parts, c.data(), n);
        uint8_t finished = 0;
        uint8_t stop = 0;
        reset_counters();
        search_sheet(bench.context, bench.stock.items[0], c.data(), n, circles, rotation, nullptr,
                     t_engine_callback(count_progress, 0), best, finished, stop);
        EXPECT_EQ(finished, 1);
        ASSERT_GT(best.placed_count, 0);
        // The initial phase and every generation report once per individual.
        EXPECT_EQ((g_progress_calls - 30) % 31, 1);

        std::vector<double> layout;
        for (int f = 0; f < best.placed_count; ++f) {
            layout.push_back(best.placements[f].index);
            layout.push_back(best.placements[f].rotation_index);
            layout.push_back(best.placements[f].mirrored);
            layout.push_back(best.placements[f].position_x);
            layout.push_back(best.placements[f].position_y);
        }
        layout.push_back(best.placed_area);
        layouts.push_back(layout);

        t_nesting_sheet sheet;
        build_nesting_sheet(best, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters, 0, 0);
        // The best layout is rebuilt as a sheet and checked on a 12 × 9 grid with a step of 0.25.
        nesting_bench::check_sheet_on_grid(sheet, 12, 9, 0.25);
    }
    // Two runs with seed 99 must give identical placements and area.
    EXPECT_EQ(layouts[0], layouts[1]);
}

// The search never leaves the caller's better layout worse.
TEST(SearchSheet, KeepsABetterLayoutTheCallerAlreadyHas)
{
    t_bench bench;
    fill_search_bench(bench, 3, 5);
    uint8_t circles = 0;
    uint8_t rotation = 0;
    const std::vector<int32_t> c = bench.candidates_for(0, &circles, &rotation);
    t_nesting_solution best;
    best.init_for_parts(bench.parts, c.data(), int32_t(c.size()));
    // An area of 1e9 cannot be beaten, and index -7 marks the layout, so any overwrite by the
    // search would show.
    set_result(best, 1, 1e9, 1);
    best.placements[0].index = -7;
    uint8_t finished = 0;
    uint8_t stop = 0;
    search_sheet(bench.context, bench.stock.items[0], c.data(), int32_t(c.size()), circles, rotation, nullptr,
                 t_engine_callback(), best, finished, stop);
    EXPECT_EQ(best.placements[0].index, -7);
    EXPECT_EQ(best.placed_area, 1e9);
}
