/*
 * Tests the pattern method of the linear engine, both its inner steps on a t_pattern_run and the
 * whole pattern_method on a solution. t_lists builds demand in group order and stock shortest
 * first from runs of (length, count), with each index equal to its position. Checks cover the
 * enumeration and search, the effect of kerf and the waste band on patterns, and knapsack and
 * greedy pricing with a length cap. Randomized runs use a brute-force fewest_bars and a structural
 * check, expect_consistent. That check ties every bar to the assignment arrays and the totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/pattern_method.h"

namespace {

// A demand list in group order (longest first, equal pieces together) and a
// stock list (shortest first), each piece's index its position.
struct t_lists {
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    t_linear_solution solution;

    // Runs expand in order: {{300, 4}, {200, 3}} gives pieces 0–3 of 300 and 4–6 of 200; a
    // negative price makes each bar cost its own length.
    t_lists(const std::vector<std::pair<int32_t, int32_t>>& piece_runs,
            const std::vector<std::pair<int32_t, int32_t>>& stock_runs, double price = -1.0)
    {
        int32_t n = 0;
        for (const auto& run : piece_runs)
            n += run.second;
        demand.allocate(n);
        int32_t k = 0;
        for (const auto& run : piece_runs)
            for (int32_t q = 0; q < run.second; ++q, ++k) {
                demand.items[k].length = run.first;
                demand.items[k].index = k;
            }
        int32_t m = 0;
        for (const auto& run : stock_runs)
            m += run.second;
        stock.allocate(m);
        k = 0;
        for (const auto& run : stock_runs)
            for (int32_t q = 0; q < run.second; ++q, ++k) {
                stock.items[k].length = run.first;
                stock.items[k].price = price >= 0.0 ? price : run.first;
                stock.items[k].index = k;
            }
        // All four sizes are set before reset(), which prepares the assignment arrays for them.
        solution.num_stock = m;
        solution.num_parts = n;
        solution.allocated_num_stock = m;
        solution.allocated_num_parts = n;
        solution.reset();
    }
};

// Copies the per-group counts so they can be compared with vector literals.
std::vector<int32_t> quantities(const t_cutting_pattern& pattern)
{
    return std::vector<int32_t>(pattern.parts_quantity, pattern.parts_quantity + pattern.parts_count);
}

// Every bar's pieces, the assignment arrays and the totals agree, and no
// piece or stock bar is used twice.
void expect_consistent(const t_lists& lists, int32_t kerf)
{
    const t_linear_solution& s = lists.solution;
    std::set<int32_t> pieces;
    std::set<int32_t> bars;
    int64_t part_length = 0;
    int64_t stock_length = 0;
    int32_t position = 0;
    // position counts bars in list order, and utilized_stocks of a bar's stock index must equal
    // that position.
    for (const t_list_node* node = s.bars.head; node; node = node->next, ++position) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(node->item);
        ASSERT_GT(bar->num_utilized, 0);
        EXPECT_TRUE(bars.insert(bar->stock_index).second);
        EXPECT_EQ(s.utilized_stocks[bar->stock_index], position);
        int64_t sum = 0;
        for (int32_t j = 0; j < bar->num_utilized; ++j) {
            const int32_t d = bar->pieces[j].piece_index;
            ASSERT_GE(d, 0);
            ASSERT_LT(d, lists.demand.count);
            EXPECT_TRUE(pieces.insert(d).second);
            EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[d], bar->stock_index);
            sum += lists.demand.items[d].length;
        }
        EXPECT_EQ(bar->utilized_part_length, sum);
        // n pieces need n − 1 cuts, so 3 × 330 + 2 × 5 = 1000 still fits a bar of 1000.
        EXPECT_LE(sum + static_cast<int64_t>(bar->num_utilized - 1) * kerf, bar->length);
        part_length += sum;
        stock_length += bar->length;
    }
    // Both directions are checked: a piece is assigned exactly when it lies on some bar, so
    // unplaced pieces must stay at -1.
    for (int32_t d = 0; d < s.allocated_num_parts; ++d)
        EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[d] != -1, pieces.count(d) == 1);
    EXPECT_EQ(s.utilized_part_length, part_length);
    EXPECT_EQ(s.utilized_stock_length, stock_length);
}

// The fewest bars of one length that hold the pieces (kerf 0), by trying
// every assignment.
int32_t fewest_bars(const std::vector<int32_t>& lengths, int32_t bar_length)
{
    // Tries 1, 2, … bars and backtracks each piece into every bar with room; the first count that
    // holds all pieces is the minimum.
    const int32_t n = static_cast<int32_t>(lengths.size());
    for (int32_t bars = 1; bars <= n; ++bars) {
        std::vector<int32_t> free(bars, bar_length);
        std::function<bool(int32_t)> place = [&](int32_t k) -> bool {
            if (k == n)
                return true;
            for (int32_t b = 0; b < bars; ++b) {
                if (free[b] >= lengths[k]) {
                    free[b] -= lengths[k];
                    const bool done = place(k + 1);
                    free[b] += lengths[k];
                    if (done)
                        return true;
                }
                // Once a piece has been tried in an empty bar, trying it in the other empty bars
                // would repeat the same search, so the loop stops there.
                if (free[b] == bar_length)
                    break;  // empty bars are all alike
            }
            return false;
        };
        if (place(0))
            return bars;
    }
    // Reached only if no count up to n worked; the callers use pieces shorter than the bar, so one
    // bar per piece always suffices.
    return n;
}

t_pattern_settings plain_settings(int32_t kerf = 0)
{
    t_pattern_settings settings;
    settings.blade_width = kerf;
    settings.level = 1;
    return settings;
}

}  // namespace

TEST(PatternMethod, EnumeratesThePatternsAndKeepsTheFirstCheapestCovering)
{
    // Bars cost 1000 each, so the cheapest covering uses the fewest bars.
    t_lists lists({{300, 4}, {200, 3}}, {{1000, 5}}, 1000.0);
    t_pattern_run run(plain_settings(), lists.demand, lists.stock);
    ASSERT_EQ(run.group_count(), 2);
    ASSERT_TRUE(run.enumerate_and_search());
    ASSERT_EQ(run.patterns.count, 4);
    // Each vector is (count of 300, count of 200), listed in the order the patterns were stored.
    const std::vector<std::vector<int32_t>> expected = {{0, 3}, {1, 3}, {2, 2}, {3, 0}};
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(quantities(*run.pattern_at(p)), expected[p]) << "pattern " << p;
        // Two bars of {2, 2} cover 4 of 300 and 4 of 200 against a demand of 3; {1, 3} plus {3, 0}
        // would also cover it with two bars, and the test pins that {2, 2} twice is the covering
        // kept.
        EXPECT_EQ(run.pattern_at(p)->repetitions, p == 2 ? 2.0 : 0.0) << "pattern " << p;
    }
    EXPECT_EQ(run.pattern_at(2)->unused_length, 0.0);
    EXPECT_EQ(run.pattern_at(3)->unused_length, 100.0);
}

TEST(PatternMethod, PlacesAllSevenPiecesOnTwoBars)
{
    t_lists lists({{300, 4}, {200, 3}}, {{1000, 5}}, 1000.0);
    t_linear_optimizer optimizer;
    pattern_method(optimizer, lists.solution, lists.demand, lists.stock);
    expect_consistent(lists, 0);
    ASSERT_EQ(lists.solution.bars.count, 2);
    const t_bar_result& first = *lists.solution.bar_at(0);
    EXPECT_EQ(first.num_utilized, 4);  // one bar of (2, 2): the 200 group allows only one
    EXPECT_EQ(first.waste, 0.0);
    EXPECT_EQ(first.stock_index, 0);
    const t_bar_result& second = *lists.solution.bar_at(1);
    EXPECT_EQ(second.num_utilized, 3);
    // The second bar holds the rest, 300 + 300 + 200 = 800, leaving 200.
    EXPECT_EQ(second.waste, 200.0);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(lists.solution.utilized_part_length, 1800);
    EXPECT_EQ(lists.solution.utilized_stock_length, 2000);
    EXPECT_EQ(lists.solution.waste, 200.0);
    EXPECT_EQ(lists.solution.cost, 2000.0);
    EXPECT_EQ(lists.solution.num_wastes, 1);
}

TEST(PatternMethod, KerfWidensEveryPieceAndTheStockByOneCut)
{
    // 3 x 330 + 2 kerfs of 5 = 1000: three pieces fit exactly (the last cut
    // falls off the end), four bars of 330 need two bars.
    t_lists lists({{330, 4}}, {{1000, 4}});
    t_linear_optimizer optimizer;
    optimizer.set_BladeWidth(5);
    pattern_method(optimizer, lists.solution, lists.demand, lists.stock);
    expect_consistent(lists, 5);
    ASSERT_EQ(lists.solution.bars.count, 2);
    EXPECT_EQ(lists.solution.bar_at(0)->num_utilized, 3);
    EXPECT_EQ(lists.solution.bar_at(0)->waste, 0.0);
    // A bar with one piece still loses one kerf: 1000 − 330 − 5 = 665.
    EXPECT_EQ(lists.solution.bar_at(1)->waste, 1000 - 330 - 5);
}

TEST(PatternMethod, ExhaustiveSearchNeverChoosesNegativeRepetitionsAndFindsTheFewestBars)
{
    // Random small instances with one stock length and price 1 per bar: the
    // search must choose whole, non-negative repetitions that cover every
    // group with the fewest bars there are.
    std::mt19937 random(7);
    for (int32_t trial = 0; trial < 150; ++trial) {
        const int32_t bar_length = 100;
        const int32_t types = 1 + static_cast<int32_t>(random() % 3);
        std::vector<std::pair<int32_t, int32_t>> runs;
        std::vector<int32_t> lengths;
        std::set<int32_t> used;
        for (int32_t t = 0; t < types; ++t) {
            // Lengths start in 15..84 and are bumped upward until distinct, so each run is its own
            // group.
            int32_t length = 15 + static_cast<int32_t>(random() % 70);
            while (used.count(length))
                ++length;
            used.insert(length);
            const int32_t count = 1 + static_cast<int32_t>(random() % 3);
            runs.push_back({length, count});
        }
        // Longest first, matching the group order t_lists is meant to build.
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& run : runs)
            for (int32_t q = 0; q < run.second; ++q)
                lengths.push_back(run.first);
        // One bar per piece in stock, so stock never limits the covering and the minimum is set by
        // the lengths alone.
        t_lists lists(runs, {{bar_length, static_cast<int32_t>(lengths.size())}}, 1.0);
        t_pattern_settings settings = plain_settings();
        settings.level = 200;
        t_pattern_run run(settings, lists.demand, lists.stock);
        ASSERT_TRUE(run.enumerate_and_search()) << "trial " << trial;
        std::vector<int64_t> covered(run.group_count(), 0);
        double bars = 0.0;
        for (int32_t p = 0; p < run.patterns.count; ++p) {
            const t_cutting_pattern& pattern = *run.pattern_at(p);
            ASSERT_GE(pattern.repetitions, 0.0) << "trial " << trial;
            // The repetition must be a whole number, since casting to int64_t and back must not
            // change it.
            ASSERT_EQ(pattern.repetitions, static_cast<double>(static_cast<int64_t>(pattern.repetitions)));
            bars += pattern.repetitions;
            for (int32_t g = 0; g < run.group_count(); ++g)
                covered[g] += static_cast<int64_t>(pattern.repetitions) * pattern.quantity(g);
        }
        for (int32_t g = 0; g < run.group_count(); ++g)
            EXPECT_GE(covered[g], run.demand_groups[g].count) << "trial " << trial;
        // The total of repetitions is compared with the brute-force minimum at kerf 0 and one
        // price per bar.
        EXPECT_EQ(bars, fewest_bars(lengths, bar_length)) << "trial " << trial;
    }
}

TEST(PatternMethod, RandomRunsLeaveConsistentSolutions)
{
    std::mt19937 random(11);
    for (int32_t trial = 0; trial < 60; ++trial) {
        std::vector<std::pair<int32_t, int32_t>> runs;
        const int32_t types = 1 + static_cast<int32_t>(random() % 6);
        std::set<int32_t> used;
        for (int32_t t = 0; t < types; ++t) {
            int32_t length = 50 + static_cast<int32_t>(random() % 900);
            while (used.count(length))
                ++length;
            used.insert(length);
            runs.push_back({length, 1 + static_cast<int32_t>(random() % 12)});
        }
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The stock may be too short for the demand; expect_consistent still holds then, with
        // unplaced pieces left at -1.
        std::vector<std::pair<int32_t, int32_t>> stock = {{1000, 1 + static_cast<int32_t>(random() % 30)}};
        if (trial % 2)
            stock.push_back({1500, 1 + static_cast<int32_t>(random() % 5)});
        t_lists lists(runs, stock);
        t_linear_optimizer optimizer;
        const int32_t kerf = static_cast<int32_t>(random() % 4);
        optimizer.set_BladeWidth(kerf);
        // Every third trial sets a reusable-waste minimum of 100..299, and every fifth a maximum
        // garbage waste of 0..49, so the branches for these settings are mixed into the runs.
        if (trial % 3 == 0)
            optimizer.set_MinReusedWaste(100 + static_cast<int32_t>(random() % 200));
        if (trial % 5 == 0)
            optimizer.set_MaxGarbageWaste(static_cast<int32_t>(random() % 50));
        // begin_run is called before pattern_method here, after all settings are made.
        optimizer.begin_run();
        pattern_method(optimizer, lists.solution, lists.demand, lists.stock);
        expect_consistent(lists, kerf);
    }
}

TEST(PatternMethod, WasteThresholdsStartFromOnePiecePerPatternAndPriceAroundTheBand)
{
    t_lists lists({{400, 3}, {250, 4}}, {{1000, 6}});
    t_pattern_settings settings = plain_settings();
    settings.min_reused_waste = 100;
    t_pattern_run run(settings, lists.demand, lists.stock);
    // Starting patterns hold one piece of a single group each: {1, 0} and {0, 1}.
    run.starting_patterns();
    ASSERT_EQ(run.patterns.count, 2);
    EXPECT_EQ(quantities(*run.pattern_at(0)), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(quantities(*run.pattern_at(1)), (std::vector<int32_t>{0, 1}));

    // The priced patterns leave a waste of 0 or at least 100, never inside
    // the excluded band (0, 100).
    run.generate_patterns();
    EXPECT_GT(run.patterns.count, 2);
    for (int32_t p = 0; p < run.patterns.count; ++p) {
        // With kerf 0, unused length is the waste itself.
        const double waste = run.pattern_at(p)->unused_length;  // the kerf is 0
        EXPECT_FALSE(waste > 0.0 && waste < 100.0) << "pattern " << p << " waste " << waste;
    }
}

TEST(PatternMethod, KnapsackPricingFindsTheBestValueAndRefusesHugeStock)
{
    t_lists lists({{600, 2}, {300, 2}, {250, 2}}, {{1000, 3}});
    t_pattern_run run(plain_settings(), lists.demand, lists.stock);
    // Per length, 250 earns 0.3 / 250 = 0.0012, 300 earns about 0.00117 and 600 earns 0.001.
    const double duals[3] = {0.6, 0.35, 0.3};
    double value = 0.0;
    t_cutting_pattern* pattern = run.knapsack_pricing(0, duals, value);
    ASSERT_NE(pattern, nullptr);
    // 600 + 300: 0.95; 4 x 250: 1.2; 3 x 300: 1.05; 300 + 250 x 2 ... = 0.95
    EXPECT_NEAR(value, 1.2, 1e-9);
    // Four 250s win although only two are demanded, so the pricing is not limited to each group's
    // count.
    EXPECT_EQ(quantities(*pattern), (std::vector<int32_t>{0, 0, 4}));
    delete pattern;

    // The greedy pricing walks by value per length: 250s first, four of them.
    pattern = run.greedy_pricing(0, duals, value);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(quantities(*pattern), (std::vector<int32_t>{0, 0, 4}));
    delete pattern;

    // A stock length far beyond the tables' cap gives no pattern (and
    // allocates nothing for it).
    t_lists huge({{600, 2}}, {{2000000000, 1}});
    t_pattern_run huge_run(plain_settings(), huge.demand, huge.stock);
    const double one[1] = {1.0};
    EXPECT_EQ(huge_run.knapsack_pricing(0, one, value), nullptr);
    t_lists above({{600, 2}}, {{static_cast<int32_t>(knapsack_length_cap) + 1, 1}});
    t_pattern_run above_run(plain_settings(), above.demand, above.stock);
    EXPECT_EQ(above_run.knapsack_pricing(0, one, value), nullptr);
}

TEST(PatternMethod, HugeStockStillCutsThroughTheOtherSteps)
{
    // Stock far beyond the knapsack cap with more than 1000 patterns: the
    // method must end with every piece placed, without the knapsack tables.
    std::vector<std::pair<int32_t, int32_t>> runs;
    // 40 groups of two pieces, lengths 10000000 down to 6100000, against 40 bars of 50000000.
    for (int32_t t = 0; t < 40; ++t)
        runs.push_back({10000000 - t * 100000, 2});
    t_lists lists(runs, {{50000000, 40}});
    t_linear_optimizer optimizer;
    pattern_method(optimizer, lists.solution, lists.demand, lists.stock);
    expect_consistent(lists, 0);
    int32_t placed = 0;
    for (int32_t d = 0; d < lists.demand.count; ++d)
        placed += lists.solution.repository_index_where_a_demand_piece_is_placed[d] != -1;
    EXPECT_EQ(placed, lists.demand.count);
}

TEST(PatternMethod, PiecesLeftAfterThePatternsGoToFirstFitAfterThePatternBars)
{
    // One piece of 900 fits no bar of 800, so the groups are narrowed away
    // from it; two bars of 1000 hold the 500s as patterns, the 700 on the
    // 800 comes from the patterns too, and the 900 stays unplaced.
    t_lists lists({{900, 1}, {700, 1}, {500, 4}}, {{800, 1}, {1000, 2}});
    t_linear_optimizer optimizer;
    pattern_method(optimizer, lists.solution, lists.demand, lists.stock);
    expect_consistent(lists, 0);
    EXPECT_EQ(lists.solution.repository_index_where_a_demand_piece_is_placed[0], -1);
    int32_t placed = 0;
    for (int32_t d = 1; d < lists.demand.count; ++d)
        placed += lists.solution.repository_index_where_a_demand_piece_is_placed[d] != -1;
    // The five others, the 700 and four 500s, must all be placed.
    EXPECT_EQ(placed, 5);
}
