/*
 * Tests a table that, once extended to a bound n, holds the divisor pairs (columns, rows) of every
 * number 1..n, ordered by ascending columns. pairs_of flattens one entry into a vector so that
 * each test can compare it with a hand-written or brute-force list. The tests cover lookups
 * outside 1..count, extend leaving the table as it is for bounds at or below its count, entries
 * staying put while it grows, and clear emptying it.
 */
#include "engines/sheet/factor_pair_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

static std::vector<std::pair<int, int>> pairs_of(const t_factor_pair_table& table, int n)
{
    std::vector<std::pair<int, int>> out;
    // entry gives null for n outside 1..count, and the helper then returns an empty list.
    const t_factor_pair_entry* e = table.entry(n);
    if (!e)
        return out;
    for (int i = 0; i < e->num_pairs; ++i)
        out.emplace_back(e->pairs[i].columns, e->pairs[i].rows);
    return out;
}

TEST(FactorPairTable, PairsOfTwelveAndSixteen)
{
    t_factor_pair_table table;
    table.extend(16);
    std::vector<std::pair<int, int>> twelve = {{1, 12}, {2, 6}, {3, 4}, {4, 3}, {6, 2}, {12, 1}};
    EXPECT_EQ(pairs_of(table, 12), twelve);
    std::vector<std::pair<int, int>> sixteen = {{1, 16}, {2, 8}, {4, 4}, {8, 2}, {16, 1}};
    EXPECT_EQ(pairs_of(table, 16), sixteen);
    std::vector<std::pair<int, int>> one = {{1, 1}};
    EXPECT_EQ(pairs_of(table, 1), one);
    std::vector<std::pair<int, int>> seven = {{1, 7}, {7, 1}};
    EXPECT_EQ(pairs_of(table, 7), seven);
}

TEST(FactorPairTable, EmptyAndOutOfRange)
{
    t_factor_pair_table table;
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.entry(1), nullptr);
    table.extend(0);
    table.extend(-5);
    EXPECT_EQ(table.count, 0);
    table.extend(3);
    EXPECT_EQ(table.entry(0), nullptr);
    EXPECT_EQ(table.entry(4), nullptr);
    EXPECT_EQ(table.entry(-1), nullptr);
}

TEST(FactorPairTable, ExtendKeepsExistingEntries)
{
    t_factor_pair_table table;
    table.extend(10);
    const t_factor_pair_entry* ten = table.entry(10);
    table.extend(5);  // smaller: nothing changes
    EXPECT_EQ(table.count, 10);
    EXPECT_EQ(table.entry(10), ten);
    table.extend(300);
    EXPECT_EQ(table.count, 300);
    // The same pointer after growing to 300 shows that extend kept the entry for 10 in place
    // instead of rebuilding it.
    EXPECT_EQ(table.entry(10), ten);

    // Every entry holds exactly the divisor pairs of n, columns ascending.
    for (int n = 1; n <= 300; ++n) {
        std::vector<std::pair<int, int>> expected;
        // Brute force: for n = 12 this yields (1,12), (2,6), (3,4), (4,3), (6,2), (12,1).
        for (int c = 1; c <= n; ++c)
            if (n % c == 0)
                expected.emplace_back(c, n / c);
        ASSERT_EQ(pairs_of(table, n), expected) << "n = " << n;
    }
    table.clear();
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.entry(10), nullptr);
}
