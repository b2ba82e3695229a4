#include "engines/sheet/knapsack_patterns.h"

#include "engines/sheet/lfsr113_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct knapsack_case {
    const char* name;
    std::vector<double> values;
    std::vector<int32_t> sizes;
    int32_t capacity;
    int32_t b;
    int32_t e;
    bool found;
    std::vector<int32_t> counts;  // expected parts_quantity
    double shadow;
    double used;
};

// Hand-worked cases of the dynamic programme. Two items, value 3 size 4 and
// value 5 size 7, capacity 10: the sizes reached are 4 (3), 8 (6) and 7 (5).
const knapsack_case dp_cases[] = {
    {"no limits: twice the first item", {3, 5}, {4, 7}, 10, 0, 0, true, {2, 0}, 6, 8},
    // rest must be <= 1 or >= 3: 8 (rest 2) is out, 7 (rest 3) is the best
    {"a rest between b and b + e is refused", {3, 5}, {4, 7}, 10, 1, 2, true, {0, 1}, 5, 7},
    // rest must be <= 2 or >= 7: 8 (rest 2) closes the room
    {"a rest within b closes the room", {3, 5}, {4, 7}, 10, 2, 5, true, {2, 0}, 6, 8},
    // rest must be <= 1 or >= 6: only 4 (rest 6) qualifies
    {"only a wide rest qualifies", {3, 5}, {4, 7}, 10, 1, 5, true, {1, 0}, 3, 4},
    // rest must be <= 0 or >= 9: nothing qualifies
    {"nothing admissible", {3, 5}, {4, 7}, 10, 0, 9, false, {}, 0, 0},
    {"an item may be taken many times", {1}, {3}, 10, 0, 0, true, {3}, 3, 9},
    {"exact fill", {1, 2}, {3, 5}, 10, 0, 0, true, {0, 2}, 4, 10},
    {"values at most 1e-6 are never taken", {1e-7, 2}, {1, 6}, 10, 0, 0, true, {0, 1}, 2, 6},
    {"sizes that are not positive are ignored", {9, 2}, {0, 6}, 10, 0, 0, true, {0, 1}, 2, 6},
    {"negative sizes are ignored", {9, 2}, {-3, 6}, 10, 0, 0, true, {0, 1}, 2, 6},
    {"an improvement within 1e-6 does not replace", {2, 2 + 1e-9}, {5, 5}, 5, 0, 0, true, {1, 0}, 2, 5},
    {"a clear improvement replaces", {2, 2.5}, {5, 5}, 5, 0, 0, true, {0, 1}, 2.5, 5},
    {"capacity 0 holds nothing", {1}, {1}, 0, 0, 0, false, {}, 0, 0},
    {"negative capacity", {1}, {1}, -4, 0, 0, false, {}, 0, 0},
    {"item larger than the capacity", {4}, {11}, 10, 0, 0, false, {}, 0, 0},
    {"capacity above the limit", {1}, {1}, knapsack_capacity_limit + 1, 0, 0, false, {}, 0, 0},
    // The reached sizes are visited in the order they were reached: with
    // items (1, size 3) and (10, size 2) on capacity 12 the second item's
    // pass builds 8, 10 and 12 on 6, 9 and 12 before 6 improves to 30, so 12
    // is recorded at 32; counted back through the last items it holds 6 x 10,
    // and the shadow cost is the value of those items, 60.
    {"visiting order of the reached sizes", {1, 10}, {3, 2}, 12, 0, 0, true, {0, 6}, 60, 12},
};

}  // namespace

TEST(SheetKnapsackDp, HandWorkedCasesIncludingItsLimits)
{
    for (const knapsack_case& c : dp_cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = int32_t(c.values.size());
        t_cutting_pattern pattern(n);
        // Marks that show whether the pattern was touched.
        pattern.stock_index = 42;
        pattern.shadow_cost = -7;
        pattern.parts_quantity[0] = 99;
        const bool found =
            solve_knapsack_dp(c.values.data(), c.sizes.data(), n, c.capacity, c.b, c.e, pattern);
        ASSERT_EQ(found, c.found);
        if (!found) {
            EXPECT_EQ(pattern.stock_index, 42);
            EXPECT_EQ(pattern.shadow_cost, -7);
            EXPECT_EQ(pattern.parts_quantity[0], 99);
            continue;
        }
        EXPECT_EQ(pattern.stock_index, -1);  // reset
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(pattern.parts_quantity[i], c.counts[size_t(i)]) << "item " << i;
        EXPECT_NEAR(pattern.shadow_cost, c.shadow, 1e-9);
        EXPECT_EQ(pattern.utilized_part_length, c.used);
        EXPECT_EQ(pattern.unused_length, c.capacity - c.used);
    }
}

TEST(SheetKnapsackDp, RefusesMissingInputAndTooSmallPatterns)
{
    const double values[] = {1, 2};
    const int32_t sizes[] = {1, 2};
    t_cutting_pattern small(1);
    EXPECT_FALSE(solve_knapsack_dp(values, sizes, 2, 10, 0, 0, small));
    t_cutting_pattern empty;
    EXPECT_FALSE(solve_knapsack_dp(values, sizes, 2, 10, 0, 0, empty));
    t_cutting_pattern pattern(2);
    EXPECT_FALSE(solve_knapsack_dp(nullptr, sizes, 2, 10, 0, 0, pattern));
    EXPECT_FALSE(solve_knapsack_dp(values, nullptr, 2, 10, 0, 0, pattern));
    EXPECT_FALSE(solve_knapsack_dp(values, sizes, 0, 10, 0, 0, pattern));
    // A larger pattern is fine: entries past the items stay 0.
    t_cutting_pattern large(5);
    large.parts_quantity[4] = 3;
    ASSERT_TRUE(solve_knapsack_dp(values, sizes, 2, 10, 0, 0, large));
    EXPECT_EQ(large.parts_quantity[4], 0);
}

TEST(SheetKnapsackDp, RandomResultsAreConsistentAndAdmissible)
{
    t_lfsr113_random random;
    random.seed(12345);
    for (int round = 0; round < 400; ++round) {
        const int32_t n = 1 + int32_t(random.uniform_int(0, 5));
        std::vector<double> values(static_cast<size_t>(n));
        std::vector<int32_t> sizes(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            values[size_t(i)] = double(random.uniform_int(0, 999)) / 100.0;
            sizes[size_t(i)] = 1 + int32_t(random.uniform_int(0, 39));
        }
        const int32_t K = int32_t(random.uniform_int(0, 119));
        const int32_t b = int32_t(random.uniform_int(0, 4));
        const int32_t e = int32_t(random.uniform_int(0, 19));
        t_cutting_pattern pattern(n);
        const bool found = solve_knapsack_dp(values.data(), sizes.data(), n, K, b, e, pattern);
        auto admissible = [&](int64_t t) { return t <= K - b - e || t >= K - b; };
        SCOPED_TRACE(round);
        if (!found) {
            // No single item reaches an admissible size either.
            for (int32_t i = 0; i < n; ++i) {
                if (values[size_t(i)] > 1e-6 && sizes[size_t(i)] <= K) {
                    EXPECT_FALSE(admissible(sizes[size_t(i)])) << "item " << i;
                }
            }
            continue;
        }
        double value = 0;
        int64_t used = 0;
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_GE(pattern.parts_quantity[i], 0);
            value += pattern.parts_quantity[i] * values[size_t(i)];
            used += int64_t(pattern.parts_quantity[i]) * sizes[size_t(i)];
        }
        EXPECT_NEAR(pattern.shadow_cost, value, 1e-9);
        EXPECT_EQ(pattern.utilized_part_length, double(used));
        EXPECT_EQ(pattern.unused_length, double(K - used));
        EXPECT_LE(used, K);
        EXPECT_TRUE(admissible(used));
        // At least as good as any one item alone on an admissible size.
        for (int32_t i = 0; i < n; ++i) {
            if (values[size_t(i)] > 1e-6 && sizes[size_t(i)] <= K && admissible(sizes[size_t(i)])) {
                EXPECT_GE(pattern.shadow_cost, values[size_t(i)] - 1e-9);
            }
        }
    }
}

TEST(SheetKnapsackGreedy, SortsByRatioThenIndex)
{
    const double values[] = {1, 2, 3, 4, 1};
    const int32_t sizes[] = {2, 4, 2, 0, 1};
    int32_t order[5];
    sort_items_by_ratio(values, sizes, 5, order);
    // ratios 0.5, 0.5, 1.5, (size 0 last), 1.0; equal ratios by index
    const int32_t expected[] = {2, 4, 0, 1, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i], expected[i]) << i;

    const double close[] = {1.0, 1.0 + 1e-12};
    const int32_t same[] = {1, 1};
    sort_items_by_ratio(close, same, 2, order);
    EXPECT_EQ(order[0], 0);  // within 1e-10: index decides
    EXPECT_EQ(order[1], 1);
}

TEST(SheetKnapsackGreedy, TakesEachItemAsOftenAsItFitsInRatioOrder)
{
    struct greedy_case {
        const char* name;
        std::vector<double> values;
        std::vector<int32_t> sizes;
        int32_t capacity;
        std::vector<int32_t> counts;
        double shadow;
        double used;
    };
    const greedy_case cases[] = {
        // ratios 0.75 and 0.71: the first item twice (8), the second does not fit
        {"room left below every item ends the filling", {3, 5}, {4, 7}, 10, {2, 0}, 6, 8},
        {"the next item fills what is left", {3, 0.5}, {4, 1}, 10, {2, 2}, 7, 10},
        {"worthless items are skipped", {0, 1}, {1, 5}, 10, {0, 2}, 2, 10},
        {"nothing fits", {3}, {11}, 10, {0}, 0, 0},
        {"zero capacity", {3}, {1}, 0, {0}, 0, 0},
    };
    for (const greedy_case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = int32_t(c.values.size());
        t_cutting_pattern pattern(n);
        pattern.stock_index = 5;
        ASSERT_TRUE(solve_knapsack_greedy(c.values.data(), c.sizes.data(), n, c.capacity, pattern));
        EXPECT_EQ(pattern.stock_index, -1);
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(pattern.parts_quantity[i], c.counts[size_t(i)]) << "item " << i;
        EXPECT_NEAR(pattern.shadow_cost, c.shadow, 1e-9);
        EXPECT_EQ(pattern.utilized_part_length, c.used);
        EXPECT_EQ(pattern.unused_length, c.capacity - c.used);
    }
    t_cutting_pattern small(1);
    const double values[] = {1, 1};
    const int32_t sizes[] = {1, 1};
    EXPECT_FALSE(solve_knapsack_greedy(values, sizes, 2, 10, small));
}
