/*
 * Checks the partition sorts for demand and repository pieces in four ways: exact orders on two
 * seven-item fixtures, the effect of the price tolerance passed as the last argument to the stock
 * sorts, inclusive sub-range bounds that are clamped to the list, and key order plus permutation
 * on random lists. Each sort takes a list and the first and last positions to sort, and reorders
 * whole records in place. order_of reads the result back as the sequence of index fields, which
 * the fixtures set to the original positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engines/linear/demand_piece.h"
#include "engines/linear/repository_piece.h"

namespace {

struct t_demand_row {
    int32_t length;
    int32_t attribute;
    double utility;
};

// Seven demand pieces with repeated keys; the index is the position.
void fill_demand_fixture(t_demand_piece_list& list)
{
    // Keys repeat, and rows 1 and 4 are identical in all three fields, so every sort meets ties.
    // user_data is 100 plus the index, so a test can see that whole records moved and not just
    // their keys.
    const t_demand_row rows[] = {{300, 1, 2.0}, {200, 0, 5.0}, {300, 0, 1.0}, {100, 1, 2.0},
                                 {200, 0, 5.0}, {300, 1, 0.5}, {100, 0, 1.0}};
    list.allocate(7);
    for (int32_t k = 0; k < 7; ++k) {
        list.items[k].length = rows[k].length;
        list.items[k].attribute = rows[k].attribute;
        list.items[k].utility = rows[k].utility;
        list.items[k].index = k;
        list.items[k].user_data = 100 + k;
    }
}

struct t_stock_row {
    int32_t length;
    int32_t attribute;
    double price;
};

// Seven bars: prices 9.9999995 and 10 are equal within 1e-6, bar 3 has no
// length, bars 1, 2 and 6 have the same price per length within 1e-6.
void fill_stock_fixture(t_repository_piece_list& list)
{
    // Unit prices (price over length) are about 0.0049999998 for bar 1 and exactly 0.005 for bars
    // 2 and 6. Bars 0 and 5 have equal length and prices of 10 and 9.9999995, so only the
    // tolerance makes them tie.
    const t_stock_row rows[] = {{1000, 1, 10.0}, {2000, 0, 9.9999995}, {1000, 0, 5.0}, {0, 0, 3.0},
                                {1500, 0, 10.0}, {1000, 1, 9.9999995}, {500, 0, 2.5}};
    list.allocate(7);
    for (int32_t k = 0; k < 7; ++k) {
        list.items[k].length = rows[k].length;
        list.items[k].attribute = rows[k].attribute;
        list.items[k].price = rows[k].price;
        list.items[k].index = k;
    }
}

template <class List>
std::vector<int32_t> order_of(const List& list)
{
    std::vector<int32_t> order;
    for (int32_t k = 0; k < list.count; ++k)
        order.push_back(list.items[k].index);
    return order;
}

typedef std::vector<int32_t> t_order;

}  // namespace

// The orders below were worked out by stepping through the partition by
// hand; ties come out in the order the partition leaves them (not stable).
TEST(PieceSorts, DemandSortsGiveThePartitionOrder)
{
    struct t_case {
        const char* name;
        void (*sort)(t_demand_piece_list&, int32_t, int32_t);
        t_order expected;
    };
    // By length ascending; by attribute ascending, then length descending with equal lengths
    // ordered by index; by attribute ascending, then utility descending, where ties such as 4
    // before 1 and 6 before 2 keep the order the partition leaves.
    const t_case cases[] = {
        {"by length", sort_demand_by_length, {3, 6, 4, 1, 0, 5, 2}},
        {"by attribute and length", sort_demand_by_attribute_and_length, {2, 1, 4, 6, 0, 5, 3}},
        {"by attribute and utility", sort_demand_by_attribute_and_utility, {4, 1, 6, 2, 0, 3, 5}},
    };
    for (const t_case& c : cases) {
        t_demand_piece_list list;
        fill_demand_fixture(list);
        c.sort(list, 0, 6);
        EXPECT_EQ(order_of(list), c.expected) << c.name;
        // Whole records move.
        for (int32_t k = 0; k < list.count; ++k)
            EXPECT_EQ(list.items[k].user_data, 100 + list.items[k].index) << c.name;
    }
}

TEST(PieceSorts, StockSortsGiveThePartitionOrder)
{
    struct t_case {
        const char* name;
        void (*sort)(t_repository_piece_list&, int32_t, int32_t, double);
        t_order expected;
    };
    // With tolerance 1e-6, attribute 0 runs 3, 6, 2, 4, 1 by ascending length in the first sort
    // and 1, 4, 2, 6, 3 in the longest-first sort. The length-and-price sort ignores attribute and
    // orders the three 1000 bars 2, 5, 0 by price. In the unit-price sort, bars 6, 2 and 1 tie
    // within 1e-6 and fall back to length (500, 1000, 2000), and bar 3, which has no length, comes
    // last in attribute 0.
    const t_case cases[] = {
        {"attribute, length, price", sort_stock_by_attribute_length_price, {3, 6, 2, 4, 1, 5, 0}},
        {"attribute, longest first", sort_stock_by_attribute_longest_first, {1, 4, 2, 6, 3, 0, 5}},
        {"length and price", sort_stock_by_length_and_price, {1, 4, 2, 5, 0, 6, 3}},
        {"attribute and price", sort_stock_by_attribute_and_price, {6, 3, 2, 4, 1, 0, 5}},
        {"attribute and unit price", sort_stock_by_attribute_and_unit_price, {6, 2, 1, 4, 3, 0, 5}},
    };
    for (const t_case& c : cases) {
        t_repository_piece_list list;
        fill_stock_fixture(list);
        c.sort(list, 0, 6, 1e-6);
        EXPECT_EQ(order_of(list), c.expected) << c.name;
    }
}

TEST(PieceSorts, WithoutToleranceNearPricesAreOrdered)
{
    struct t_case {
        void (*sort)(t_repository_piece_list&, int32_t, int32_t, double);
        t_order expected;
    };
    // With tolerance 0, the prices 9.9999995 and 10 no longer tie: bar 5 comes before bar 0 and
    // bar 1 before bar 4. Bar 1's unit price of 0.0049999998 now precedes the exact 0.005 of bars
    // 6 and 2.
    const t_case cases[] = {
        {sort_stock_by_attribute_longest_first, {1, 4, 2, 6, 3, 5, 0}},
        {sort_stock_by_attribute_and_price, {6, 3, 2, 1, 4, 5, 0}},
        {sort_stock_by_attribute_and_unit_price, {1, 6, 2, 4, 3, 5, 0}},
    };
    for (const t_case& c : cases) {
        t_repository_piece_list list;
        fill_stock_fixture(list);
        c.sort(list, 0, 6, 0.0);
        EXPECT_EQ(order_of(list), c.expected);
    }
}

TEST(PieceSorts, SubRangesAndOutOfRangeBounds)
{
    t_demand_piece_list list;
    fill_demand_fixture(list);
    // Bounds are inclusive positions: 3..3 is one item, and 5..2, with first above last, sorts
    // nothing.
    sort_demand_by_length(list, 3, 3);  // one element: unchanged
    EXPECT_EQ(order_of(list), (t_order{0, 1, 2, 3, 4, 5, 6}));
    sort_demand_by_length(list, 5, 2);  // empty range
    EXPECT_EQ(order_of(list), (t_order{0, 1, 2, 3, 4, 5, 6}));
    // Positions 2 to 4 hold indices 2, 3, 4 with lengths 300, 100, 200; they become 3, 4, 2, and
    // positions outside the range stay put.
    sort_demand_by_length(list, 2, 4);  // 300, 100, 200 -> only these move
    EXPECT_EQ(order_of(list), (t_order{0, 1, 3, 4, 2, 5, 6}));
    // Once the bounds are clamped to 0 and count minus one, the whole list is sorted, so every
    // neighbour pair must be non-decreasing in length.
    sort_demand_by_length(list, -3, 40);  // cut to the list
    for (int32_t k = 1; k < list.count; ++k)
        EXPECT_LE(list.items[k - 1].length, list.items[k].length);

    t_demand_piece_list empty;
    sort_demand_by_length(empty, 0, 5);
    EXPECT_EQ(empty.count, 0);
}

// Bars without length have no finite price per length: they come last within
// their attribute, in a fixed order, and the other bars are still ordered.
TEST(PieceSorts, UnitPriceSortWithZeroLengths)
{
    // A fixed seed means every run draws the same lists; about one bar in four has length 0, and
    // prices are whole numbers from 0 to 3.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        t_repository_piece_list list;
        const int32_t n = 1 + static_cast<int32_t>(random() % 40);
        list.allocate(n);
        for (int32_t k = 0; k < n; ++k) {
            list.items[k].length = (random() % 4 == 0) ? 0 : static_cast<int32_t>(1 + random() % 5) * 500;
            list.items[k].attribute = static_cast<int32_t>(random() % 3);
            list.items[k].price = static_cast<double>(random() % 4);
            list.items[k].index = k;
        }
        t_repository_piece_list again;
        again.assign(list);
        // Sorting an identical copy must give the identical order, so the placement of zero-length
        // bars and of ties depends on the input alone.
        sort_stock_by_attribute_and_unit_price(list, 0, n - 1, 1e-6);
        sort_stock_by_attribute_and_unit_price(again, 0, n - 1, 1e-6);
        EXPECT_EQ(order_of(list), order_of(again));

        std::vector<int> seen(n, 0);
        for (int32_t k = 0; k < n; ++k)
            ++seen[list.items[k].index];
        for (int32_t k = 0; k < n; ++k)
            EXPECT_EQ(seen[k], 1);
        for (int32_t k = 1; k < n; ++k) {
            const t_repository_piece& a = list.items[k - 1];
            const t_repository_piece& b = list.items[k];
            ASSERT_LE(a.attribute, b.attribute);
            if (a.attribute != b.attribute)
                continue;
            // Once a zero-length bar appears within an attribute, every later bar of that
            // attribute must also lack length.
            if (a.length <= 0) {
                EXPECT_LE(b.length, 0) << "a bar without length before one with length";
                continue;
            }
            if (b.length <= 0)
                continue;
            // Neighbours with length must rise in unit price up to 1e-6, and near-equal unit
            // prices must rise in length, as bars 6, 2 and 1 do in the fixture.
            const double ua = a.price / a.length;
            const double ub = b.price / b.length;
            EXPECT_LE(ua, ub + 1e-6);
            if (std::abs(ua - ub) <= 1e-6) {
                EXPECT_LE(a.length, b.length);
            }
        }
    }
}

// Over random lists with exact keys every sort leaves the keys in order and
// keeps every record once.
TEST(PieceSorts, RandomListsEndSorted)
{
    // Rounds cycle through eight sorts by round % 8: values 0 to 2 select the demand sorts, and 3
    // to 7 the five stock sorts in the order of the sorts array.
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 60);
        t_demand_piece_list demand;
        demand.allocate(n);
        t_repository_piece_list stock;
        stock.allocate(n);
        for (int32_t k = 0; k < n; ++k) {
            // Stock lengths start at 100, so the unit price is always finite; demand lengths may
            // be 0.
            demand.items[k].length = static_cast<int32_t>(random() % 6) * 100;
            demand.items[k].attribute = static_cast<int32_t>(random() % 3);
            demand.items[k].utility = static_cast<double>(random() % 4);
            demand.items[k].index = k;
            stock.items[k].length = static_cast<int32_t>(1 + random() % 6) * 100;
            stock.items[k].attribute = static_cast<int32_t>(random() % 3);
            stock.items[k].price = static_cast<double>(random() % 4);
            stock.items[k].index = k;
        }
        const int32_t which = round % 8;
        if (which < 3) {
            if (which == 0)
                sort_demand_by_length(demand, 0, n - 1);
            else if (which == 1)
                sort_demand_by_attribute_and_length(demand, 0, n - 1);
            else
                sort_demand_by_attribute_and_utility(demand, 0, n - 1);
            for (int32_t k = 1; k < n; ++k) {
                const t_demand_piece& a = demand.items[k - 1];
                const t_demand_piece& b = demand.items[k];
                if (which == 0) {
                    EXPECT_LE(a.length, b.length);
                } else {
                    ASSERT_LE(a.attribute, b.attribute);
                    if (a.attribute != b.attribute)
                        continue;
                    if (which == 1) {
                        ASSERT_GE(a.length, b.length);
                        if (a.length == b.length) {
                            // Equal attribute and length must leave indices ascending, so this
                            // sort breaks such ties by index.
                            EXPECT_LT(a.index, b.index);
                        }
                    } else {
                        EXPECT_GE(a.utility, b.utility);
                    }
                }
            }
        } else {
            void (*sorts[])(t_repository_piece_list&, int32_t, int32_t, double) = {
                sort_stock_by_attribute_length_price, sort_stock_by_attribute_longest_first,
                sort_stock_by_length_and_price, sort_stock_by_attribute_and_price,
                sort_stock_by_attribute_and_unit_price};
            sorts[which - 3](stock, 0, n - 1, 1e-6);
            for (int32_t k = 1; k < n; ++k) {
                const t_repository_piece& a = stock.items[k - 1];
                const t_repository_piece& b = stock.items[k];
                // key tuples compared lexicographically
                auto key = [which](const t_repository_piece& p) {
                    // Whole prices over lengths in hundreds give distinct unit prices at least
                    // 1/3600 apart, so the 1e-6 tolerance never merges two keys and exact
                    // comparison here matches the sort.
                    const double unit = p.price / p.length;
                    switch (which) {
                    case 3: return std::vector<double>{double(p.attribute), double(p.length), p.price};
                    case 4: return std::vector<double>{double(p.attribute), -double(p.length), p.price};
                    case 5: return std::vector<double>{-double(p.length), p.price};
                    case 6: return std::vector<double>{double(p.attribute), p.price, double(p.length)};
                    default: return std::vector<double>{double(p.attribute), unit, double(p.length)};
                    }
                };
                EXPECT_LE(key(a), key(b)) << "sort " << which;
            }
        }
        // Every index appears once in the demand list and once in the stock list, so each count is
        // 2 whichever list was sorted.
        std::vector<int> seen(n, 0);
        for (int32_t k = 0; k < n; ++k) {
            ++seen[demand.items[k].index];
            ++seen[stock.items[k].index];
        }
        for (int32_t k = 0; k < n; ++k)
            EXPECT_EQ(seen[k], 2);
    }
}

// A long list whose keys are all equal or already sorted does not run deep.
TEST(PieceSorts, LargeListsOfEqualAndSortedKeys)
{
    // First 200000 equal lengths, then lengths equal to their positions so the input is already
    // sorted; the second sort must leave position k holding length k.
    t_demand_piece_list list;
    list.allocate(200000);
    for (int32_t k = 0; k < list.count; ++k) {
        list.items[k].length = 500;
        list.items[k].index = k;
    }
    sort_demand_by_length(list, 0, list.count - 1);
    for (int32_t k = 0; k < list.count; ++k)
        list.items[k].length = k;
    sort_demand_by_length(list, 0, list.count - 1);
    for (int32_t k = 0; k < list.count; ++k)
        ASSERT_EQ(list.items[k].length, k);
}
