#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engines/linear/cutting_pattern.h"
#include "engines/linear/simplex_solver.h"

namespace {

// Patterns owned by the test, listed in a t_list as the solver wants them.
struct t_pattern_set {
    std::vector<t_cutting_pattern*> items;
    t_list list;

    t_cutting_pattern* add(const std::vector<int32_t>& quantities)
    {
        t_cutting_pattern* pattern = new t_cutting_pattern(static_cast<int32_t>(quantities.size()));
        for (size_t i = 0; i < quantities.size(); ++i)
            pattern->parts_quantity[i] = quantities[i];
        items.push_back(pattern);
        list.push_back(pattern);
        return pattern;
    }
    ~t_pattern_set()
    {
        for (t_cutting_pattern* pattern : items)
            delete pattern;
    }
};

struct t_lp_answer {
    bool ok = false;
    double objective = 0.0;
    std::vector<double> duals, values;
    std::vector<int32_t> basis, column_map;
};

t_lp_answer solve(const t_pattern_set& set, const std::vector<double>& cost, const std::vector<double>& demand,
                  const int32_t* fixed = nullptr, int32_t fixed_count = 0)
{
    const int32_t m = static_cast<int32_t>(demand.size());
    t_lp_answer answer;
    answer.duals.assign(m, -99.0);
    answer.values.assign(m, -99.0);
    answer.basis.assign(m, -99);
    answer.column_map.assign(set.items.size() + 1, -99);
    t_simplex_solver solver;
    answer.ok = solver.solve_patterns(set.list, m, cost.data(), demand.data(), fixed, fixed_count, answer.objective,
                                      answer.duals.data(), answer.values.data(), answer.basis.data(),
                                      answer.column_map.data());
    // Between solves the solver holds no matrices.
    EXPECT_EQ(solver.tableau.data, nullptr);
    EXPECT_EQ(solver.objective_row.data, nullptr);
    EXPECT_EQ(solver.other_row.data, nullptr);
    EXPECT_EQ(solver.rhs.data, nullptr);
    EXPECT_EQ(solver.basis.data, nullptr);
    return answer;
}

}  // namespace

TEST(SimplexSolver, OnePatternHalfCoversTheDemand)
{
    t_pattern_set set;
    set.add({2});
    const t_lp_answer a = solve(set, {1.0}, {5.0});
    ASSERT_TRUE(a.ok);
    EXPECT_NEAR(a.objective, 2.5, 1e-12);
    EXPECT_NEAR(a.duals[0], 0.5, 1e-12);
    EXPECT_NEAR(a.values[0], 2.5, 1e-12);
    EXPECT_EQ(a.basis[0], 0);
    EXPECT_EQ(a.column_map[0], 0);
}

TEST(SimplexSolver, VersionText)
{
    t_simplex_solver solver;
    EXPECT_STREQ(solver.version.c_str(), "1.0.0.1");
}

TEST(SimplexSolver, UncoveredRowIsInfeasible)
{
    t_pattern_set set;
    set.add({1, 0});
    set.add({3, 0});
    EXPECT_FALSE(solve(set, {1.0, 2.0}, {3.0, 2.0}).ok);
    // A row without demand needs no cover.
    const t_lp_answer a = solve(set, {1.0, 2.0}, {3.0, 0.0});
    ASSERT_TRUE(a.ok);
    EXPECT_NEAR(a.objective, 2.0, 1e-9);  // one copy of the second pattern
}

// Two rows whose ratios tie: the row with the smaller basic column leaves.
TEST(SimplexSolver, RatioTieLeavesTheSmallerBasicColumn)
{
    {
        // At the start the tie is between the artificial columns 3 and 4:
        // row 0 leaves, then the surplus of row 0 (column 1) enters row 1.
        t_pattern_set set;
        set.add({1, 1});
        const t_lp_answer a = solve(set, {1.0}, {3.0, 3.0});
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(a.basis, (std::vector<int32_t>{0, 1}));
        EXPECT_NEAR(a.values[0], 3.0, 1e-9);
        EXPECT_NEAR(a.values[1], 0.0, 1e-9);
        EXPECT_NEAR(a.objective, 3.0, 1e-9);
    }
    {
        // Pattern 1 first enters row 1; then pattern 0 ties between row 0
        // (artificial column 4) and row 1 (column 1): row 1 leaves although
        // row 0 comes first, and the surplus of row 1 (column 3) ends in row 0.
        t_pattern_set set;
        set.add({1, 1});
        set.add({0, 3});
        const t_lp_answer a = solve(set, {1.0, 1.0}, {3.0, 3.0});
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(a.basis, (std::vector<int32_t>{3, 0}));
        EXPECT_NEAR(a.values[0], 0.0, 1e-9);
        EXPECT_NEAR(a.values[1], 3.0, 1e-9);
        EXPECT_NEAR(a.objective, 3.0, 1e-9);
        EXPECT_NEAR(a.duals[0], 1.0, 1e-9);
        EXPECT_NEAR(a.duals[1], 0.0, 1e-9);
    }
}

TEST(SimplexSolver, FixedPatternsReduceTheDemand)
{
    t_pattern_set set;
    set.add({2, 1});
    set.add({1, 0});
    set.add({0, 1});
    const std::vector<double> cost = {1.0, 1.0, 1.0};
    {
        const int32_t fixed[] = {1, -1, -1};
        const t_lp_answer a = solve(set, cost, {5.0, 1.0}, fixed, 1);
        ASSERT_TRUE(a.ok);
        // 3 of row 0 and none of row 1 are left for the free patterns 1 and 2.
        EXPECT_NEAR(a.objective, 3.0, 1e-9);
        EXPECT_EQ(a.column_map[0], 1);
        EXPECT_EQ(a.column_map[1], 2);
        int row_of_pattern_1 = -1;
        for (int i = 0; i < 2; ++i)
            if (a.basis[i] == 0)
                row_of_pattern_1 = i;
        ASSERT_GE(row_of_pattern_1, 0);
        EXPECT_NEAR(a.values[row_of_pattern_1], 3.0, 1e-9);
    }
    {
        // Three copies of pattern 0 cover more than the demand of both rows:
        // nothing is left to cover (the reduced demand stays at 0).
        const int32_t fixed[] = {3, -1, -1};
        const t_lp_answer a = solve(set, cost, {5.0, 1.0}, fixed, 1);
        ASSERT_TRUE(a.ok);
        EXPECT_NEAR(a.objective, 0.0, 1e-9);
        EXPECT_NEAR(a.values[0], 0.0, 1e-9);
        EXPECT_NEAR(a.values[1], 0.0, 1e-9);
    }
    {
        // The same with row 1 served by no free pattern: its artificial
        // column leaves the basis at value 0, the LP is still solved.
        const int32_t fixed[] = {3, -1, 0};
        const t_lp_answer a = solve(set, cost, {5.0, 1.0}, fixed, 2);
        ASSERT_TRUE(a.ok);
        EXPECT_NEAR(a.objective, 0.0, 1e-9);
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(a.basis[i], 1 + 2);  // no artificial column
            EXPECT_NEAR(a.values[i], 0.0, 1e-9);
        }
    }
    {
        // All free through an array of -1 is the same as no array.
        const int32_t fixed[] = {-1, -1, -1};
        const t_lp_answer with_array = solve(set, cost, {5.0, 1.0}, fixed, 0);
        const t_lp_answer without = solve(set, cost, {5.0, 1.0});
        ASSERT_TRUE(with_array.ok);
        ASSERT_TRUE(without.ok);
        EXPECT_EQ(with_array.basis, without.basis);
        EXPECT_EQ(with_array.values, without.values);
        EXPECT_NEAR(without.objective, 2.5, 1e-9);  // 2.5 copies of pattern 0 cover both rows
    }
}

TEST(SimplexSolver, InputThatCannotBeSolved)
{
    t_pattern_set set;
    set.add({2});
    set.add({1});
    const std::vector<double> cost = {1.0, 1.0};
    const int32_t fixed[] = {2, -1};
    EXPECT_FALSE(solve(set, cost, {5.0}, fixed, 0).ok);  // the count disagrees with the array
    EXPECT_FALSE(solve(set, cost, {5.0}, nullptr, 1).ok);
    const int32_t bad[] = {-3, -1};
    EXPECT_FALSE(solve(set, cost, {5.0}, bad, 1).ok);
    EXPECT_FALSE(solve(set, cost, {}).ok);  // no rows
    EXPECT_FALSE(solve(set, cost, {std::nan("")}).ok);
    EXPECT_FALSE(solve(set, {1.0, HUGE_VAL}, {5.0}).ok);
    EXPECT_TRUE(solve(set, cost, {5.0}, fixed, 1).ok);

    // Patterns whose arrays are shorter than the rows count 0 there.
    t_pattern_set short_set;
    short_set.add({2});
    short_set.add({1, 1});
    const t_lp_answer a = solve(short_set, cost, {4.0, 1.0});
    ASSERT_TRUE(a.ok);
    EXPECT_NEAR(a.objective, 2.5, 1e-9);

    // One solver used for several LPs in turn.
    t_simplex_solver solver;
    double objective = 0, duals[1], values[1];
    int32_t basis[1], map[2];
    const double demand[] = {5.0};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(solver.solve_patterns(set.list, 1, cost.data(), demand, nullptr, 0, objective, duals, values,
                                          basis, map));
        EXPECT_NEAR(objective, 2.5, 1e-9);
    }
}
