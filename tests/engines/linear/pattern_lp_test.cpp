#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engines/linear/cutting_pattern.h"
#include "engines/linear/pattern_fixing.h"
#include "engines/linear/pattern_lp.h"

namespace {

struct t_patterns {
    std::vector<t_cutting_pattern*> items;
    t_list list;

    t_cutting_pattern& add(const std::vector<int32_t>& quantities, double repetitions = -7.0)
    {
        t_cutting_pattern* p = new t_cutting_pattern(static_cast<int32_t>(quantities.size()));
        for (size_t i = 0; i < quantities.size(); ++i)
            p->parts_quantity[i] = quantities[i];
        p->repetitions = repetitions;  // a mark that shows whether the LP wrote it
        items.push_back(p);
        list.push_back(p);
        return *p;
    }
    ~t_patterns()
    {
        for (t_cutting_pattern* p : items)
            delete p;
    }
};

}  // namespace

TEST(PatternFixing, StartsAllFree)
{
    t_pattern_fixing f(3);
    ASSERT_NE(f.fixed, nullptr);
    EXPECT_EQ(f.size, 3);
    for (int32_t j = 0; j < 3; ++j)
        EXPECT_EQ(f.fixed[j], -1);
    EXPECT_EQ(f.fixed_count, 0);
    EXPECT_EQ(f.fixed_cost, 0.0);
    t_pattern_fixing none(0);
    EXPECT_EQ(none.fixed, nullptr);
}

// One step keeps the fractional LP value.
TEST(PatternLp, OneStepKeepsTheFractionalValue)
{
    t_patterns set;
    t_cutting_pattern& five = set.add({5});
    t_cutting_pattern& one = set.add({1});
    const double cost[] = {1.0, 1.0};
    const double demand[] = {13.0};
    double duals[1] = {-1.0};
    t_pattern_lp lp;
    ASSERT_TRUE(lp.solve(set.list, 1, cost, demand, 1, duals));
    EXPECT_NEAR(five.repetitions, 2.6, 1e-9);
    EXPECT_EQ(one.repetitions, -7.0);  // neither basic nor fixed: unchanged
    EXPECT_NEAR(duals[0], 0.2, 1e-9);
    EXPECT_EQ(lp.queue.count, 0);
}

// Two steps fix 2.6 at 2 and solve again with the demand less two copies.
TEST(PatternLp, TwoStepsFixAndSolveAgain)
{
    {
        t_patterns set;
        t_cutting_pattern& five = set.add({5});
        t_cutting_pattern& one = set.add({1});
        const double cost[] = {1.0, 1.0};
        const double demand[] = {13.0};
        double duals[1] = {-1.0};
        t_pattern_lp lp;
        ASSERT_TRUE(lp.solve(set.list, 1, cost, demand, 2, duals));
        EXPECT_EQ(five.repetitions, 2.0);
        EXPECT_NEAR(one.repetitions, 3.0, 1e-9);  // 13 - 2 x 5
        EXPECT_NEAR(duals[0], 1.0, 1e-9);         // the duals of the second LP
        EXPECT_EQ(lp.queue.count, 0);
    }
    {
        // Two rows: the fixed copies take their quantities from each row;
        // a row they over-cover is left with nothing to cover.
        t_patterns set;
        t_cutting_pattern& a = set.add({5, 2});
        t_cutting_pattern& b = set.add({1, 0});
        t_cutting_pattern& c = set.add({0, 1});
        const double cost[] = {1.0, 1.0, 1.0};
        const double demand[] = {13.0, 3.0};
        double duals[2] = {-1.0, -1.0};
        t_pattern_lp lp;
        ASSERT_TRUE(lp.solve(set.list, 2, cost, demand, 2, duals));
        EXPECT_EQ(a.repetitions, 2.0);
        EXPECT_NEAR(b.repetitions, 3.0, 1e-9);
        EXPECT_EQ(c.repetitions, -7.0);
        EXPECT_NEAR(duals[0], 1.0, 1e-9);
        EXPECT_NEAR(duals[1], 1.0, 1e-9);  // pattern 2 basic at 0 in the covered row
    }
    {
        // As above without a pattern for row 1 alone: after the fixing, row 1
        // has nothing left to cover and no free pattern, and is still solved.
        t_patterns set;
        t_cutting_pattern& a = set.add({5, 2});
        t_cutting_pattern& b = set.add({1, 0});
        const double cost[] = {1.0, 1.0};
        const double demand[] = {13.0, 3.0};
        double duals[2] = {-1.0, -1.0};
        t_pattern_lp lp;
        ASSERT_TRUE(lp.solve(set.list, 2, cost, demand, 2, duals));
        EXPECT_EQ(a.repetitions, 2.0);
        EXPECT_NEAR(b.repetitions, 3.0, 1e-9);
    }
}

// A second LP that fails leaves the first LP's values.
TEST(PatternLp, FailedSecondSolveKeepsTheFirstValues)
{
    t_patterns set;
    t_cutting_pattern& two = set.add({2});
    const double cost[] = {1.0};
    const double demand[] = {5.2};
    double duals[1] = {-1.0};
    t_pattern_lp lp;
    // Fixing 2.6 at 2 leaves no free pattern for the remaining 1.2.
    ASSERT_TRUE(lp.solve(set.list, 1, cost, demand, 5, duals));
    EXPECT_NEAR(two.repetitions, 2.6, 1e-9);
    EXPECT_NEAR(duals[0], 0.5, 1e-9);
    EXPECT_EQ(lp.queue.count, 0);
}

// Values within 1e-6 of an integer are integral, not cut down to the floor.
TEST(PatternLp, FloatNoiseCountsAsIntegral)
{
    for (const double demand_value : {14.9999995, 15.0000005}) {
        t_patterns set;
        t_cutting_pattern& five = set.add({5});
        t_cutting_pattern& one = set.add({1});
        const double cost[] = {1.0, 1.0};
        const double demand[] = {demand_value};
        double duals[1];
        for (const int32_t steps : {1, 2}) {
            t_pattern_lp lp;
            ASSERT_TRUE(lp.solve(set.list, 1, cost, demand, steps, duals));
            EXPECT_EQ(five.repetitions, 3.0) << demand_value << " steps " << steps;
            EXPECT_EQ(one.repetitions, -7.0);
        }
    }
}

TEST(PatternLp, IntegralFirstSolveAndFailures)
{
    t_patterns set;
    t_cutting_pattern& a = set.add({2, 0});
    t_cutting_pattern& b = set.add({0, 3});
    const double cost[] = {1.0, 4.0};
    double duals[2] = {-1.0, -1.0};
    t_pattern_lp lp;
    const double demand[] = {6.0, 9.0};
    ASSERT_TRUE(lp.solve(set.list, 2, cost, demand, 1, duals));
    EXPECT_EQ(a.repetitions, 3.0);
    EXPECT_EQ(b.repetitions, 3.0);
    EXPECT_NEAR(duals[0], 0.5, 1e-9);
    EXPECT_NEAR(duals[1], 4.0 / 3.0, 1e-9);

    // No step allowed, or an uncovered row: false, the patterns unchanged.
    a.repetitions = b.repetitions = -7.0;
    EXPECT_FALSE(lp.solve(set.list, 2, cost, demand, 0, duals));
    t_patterns uncovered;
    t_cutting_pattern& u = uncovered.add({1, 0});
    const double one_cost[] = {1.0};
    EXPECT_FALSE(lp.solve(uncovered.list, 2, one_cost, demand, 1, duals));
    EXPECT_EQ(u.repetitions, -7.0);
    EXPECT_EQ(a.repetitions, -7.0);
    EXPECT_EQ(lp.queue.count, 0);
}
