/*
 * Checks the ordering routines of the sheet engine: range sorts of parts by fit count and a size
 * key, a stock sort by priority, area and index, a value sort with companion indices, the orders
 * and shuffle of runs of equal-sized parts, and two qsort comparators. The sorts take inclusive
 * first and last positions and move every companion array with the same permutation. Small
 * fixtures pin exact permutations where keys tie. Random inputs are checked against reference
 * comparators, against std::sort where the order is total, and for giving the same result twice.
 */
#include "engines/sheet/piece_orderings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Sets only size, fit count and index; the run tests leave fit count and index at zero, since runs
// are told apart by their sizes.
t_sheet_part make_part(int32_t length, int32_t width, int32_t fit_count = 0, int32_t index = 0)
{
    t_sheet_part p;
    p.length = length;
    p.width = width;
    p.fit_count = fit_count;
    p.index = index;
    return p;
}

// The fixture whose ties show the partition scheme: every fit count 2 part
// but one has the area 60000.
std::vector<t_sheet_part> tie_fixture()
{
    // Traced through the keys: part 3 has fit count 1 and comes first, and part 5 has fit count 3
    // and comes last. The six fit count 2 parts all have area 60000, so their order 4, 6, 7, 2, 1,
    // 0 in kTieOrder comes from how the sort moves elements, not from any key.
    return {make_part(300, 200, 2, 0), make_part(200, 300, 2, 1), make_part(600, 100, 2, 2),
            make_part(400, 400, 1, 3), make_part(100, 600, 2, 4), make_part(500, 500, 3, 5),
            make_part(300, 200, 2, 6), make_part(120, 500, 2, 7)};
}

std::vector<int32_t> identity(int32_t n)
{
    std::vector<int32_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Expected result of a full-range fit-and-area sort of tie_fixture; the moving sort and the
// index-only sort must both give it.
const std::vector<int32_t> kTieOrder = {3, 4, 6, 7, 2, 1, 0, 5};

}  // namespace

TEST(PieceOrderings, PartSortGivesThePartitionPermutationOnTies)
{
    std::vector<t_sheet_part> parts = tie_fixture();
    std::vector<int32_t> companion = identity(8);
    std::vector<uint8_t> bytes = {10, 11, 12, 13, 14, 15, 16, 17};
    // The last argument is a last position, not a count, so 0, 7 covers all eight parts; the
    // parts, the int companion and the byte array are permuted together.
    sort_parts_by_fit_and_area(parts.data(), companion.data(), bytes.data(), 0, 7);

    EXPECT_EQ(companion, kTieOrder);
    std::vector<int32_t> moved;
    for (const t_sheet_part& p : parts)
        moved.push_back(p.index);
    EXPECT_EQ(moved, kTieOrder);
    // Each byte started as 10 plus its position, so after the sort it must be 10 plus the original
    // position now at k.
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(bytes[k], 10 + kTieOrder[k]) << k;
}

TEST(PieceOrderings, IndexSortGivesTheSamePermutationAndLeavesThePartsAlone)
{
    const std::vector<t_sheet_part> parts = tie_fixture();
    std::vector<int32_t> order = identity(8);
    // Only the index array is permuted; its entries name positions in the unmoved part array.
    sort_part_indices_by_fit_and_area(parts.data(), order.data(), 0, 7);
    EXPECT_EQ(order, kTieOrder);
    for (size_t k = 0; k < parts.size(); ++k)
        EXPECT_EQ(parts[k].index, int32_t(k));
}

TEST(PieceOrderings, SortsOnlyTheGivenRangeAndIgnoreEmptyRanges)
{
    std::vector<t_sheet_part> parts = tie_fixture();
    std::vector<int32_t> order = identity(8);
    // A last position below the first and a one-element range must both leave the order as it was.
    sort_part_indices_by_fit_and_area(parts.data(), order.data(), 0, -1);
    sort_part_indices_by_fit_and_area(parts.data(), order.data(), 5, 5);
    EXPECT_EQ(order, identity(8));
    sort_parts_by_fit_and_area(nullptr, nullptr, nullptr, 0, 7);  // nothing to sort, no crash

    // Only positions 2..5 move: fit 1 (3) first, then fit 2 by area (2, 4), then fit 3 (5).
    sort_part_indices_by_fit_and_area(parts.data(), order.data(), 2, 5);
    // Positions outside 2..5 keep their values; inside, only the fit 1 part at the front and the
    // fit 3 part at the end are checked, because parts 2 and 4 tie on fit count and area.
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 3);
    EXPECT_EQ(order[5], 5);
    EXPECT_EQ(order[6], 6);
    EXPECT_EQ(order[7], 7);
}

TEST(PieceOrderings, AreaTieToleranceOfThePartSorts)
{
    // Whole areas that differ by 1 are not equal within 0.001: 1001 sorts
    // before 1000 (area descending), whatever the tie order would be.
    std::vector<t_sheet_part> parts = {make_part(10, 100, 1, 0), make_part(7, 143, 1, 1)};
    // Both parts have fit count 1, so the areas 1000 and 1001 alone decide, and index 1 goes
    // first.
    std::vector<int32_t> order = identity(2);
    sort_part_indices_by_fit_and_area(parts.data(), order.data(), 0, 1);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0}));
}

TEST(PieceOrderings, IndexSortsFollowTheirKeysOnRandomParts)
{
    // Sides of 1..40 and fit counts of 0..3 make equal keys common, so the checks accept any order
    // among ties.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int32_t> side(1, 40);
    std::uniform_int_distribution<int32_t> fit(0, 3);

    struct t_case {
        const char* name;
        void (*sort)(const t_sheet_part*, int32_t*, int32_t, int32_t);
        // -1 a before b, 1 b before a, 0 equal.
        int (*compare)(const t_sheet_part&, const t_sheet_part&);
    };
    // Each case pairs an index sort with a reference comparator for its key: fit count ascending,
    // then the size key descending.
    const t_case cases[] = {
        {"area", sort_part_indices_by_fit_and_area,
         [](const t_sheet_part& a, const t_sheet_part& b) {
             if (a.fit_count != b.fit_count)
                 return a.fit_count < b.fit_count ? -1 : 1;
             const double x = double(a.length) * a.width, y = double(b.length) * b.width;
             return x > y ? -1 : x < y ? 1 : 0;
         }},
        {"longer", sort_part_indices_by_fit_and_longer_side,
         [](const t_sheet_part& a, const t_sheet_part& b) {
             if (a.fit_count != b.fit_count)
                 return a.fit_count < b.fit_count ? -1 : 1;
             const int32_t x = std::max(a.length, a.width), y = std::max(b.length, b.width);
             return x > y ? -1 : x < y ? 1 : 0;
         }},
        {"shorter", sort_part_indices_by_fit_and_shorter_side,
         [](const t_sheet_part& a, const t_sheet_part& b) {
             if (a.fit_count != b.fit_count)
                 return a.fit_count < b.fit_count ? -1 : 1;
             const int32_t x = std::min(a.length, a.width), y = std::min(b.length, b.width);
             return x > y ? -1 : x < y ? 1 : 0;
         }},
        {"length-width", sort_part_indices_by_fit_length_width,
         [](const t_sheet_part& a, const t_sheet_part& b) {
             if (a.fit_count != b.fit_count)
                 return a.fit_count < b.fit_count ? -1 : 1;
             // Length decides before width, so a 30 by 5 part sorts before a 20 by 40 part.
             if (a.length != b.length)
                 return a.length > b.length ? -1 : 1;
             return a.width > b.width ? -1 : a.width < b.width ? 1 : 0;
         }},
    };

    for (int round = 0; round < 40; ++round) {
        // Sizes run 1, 4, 7, up to 118, so the one-element case and larger ranges are both
        // covered.
        const int32_t n = 1 + round * 3;
        std::vector<t_sheet_part> parts;
        for (int32_t k = 0; k < n; ++k)
            parts.push_back(make_part(side(gen), side(gen), fit(gen), k));
        for (const t_case& c : cases) {
            std::vector<int32_t> order = identity(n);
            c.sort(parts.data(), order.data(), 0, n - 1);
            std::vector<int32_t> seen = order;
            std::sort(seen.begin(), seen.end());
            // A sorted copy equal to identity shows that the result is a permutation, with no
            // index lost or duplicated.
            ASSERT_EQ(seen, identity(n)) << c.name;
            // Every neighbouring pair must compare as before or equal; since the comparators are
            // transitive, the whole range is then in key order.
            for (int32_t k = 0; k + 1 < n; ++k)
                ASSERT_LE(c.compare(parts[size_t(order[size_t(k)])], parts[size_t(order[size_t(k + 1)])]), 0)
                    << c.name << " n=" << n << " k=" << k;
            // The same input gives the same permutation.
            std::vector<int32_t> again = identity(n);
            // A fresh identity array sorted again must match, so the order among ties depends on
            // the input alone.
            c.sort(parts.data(), again.data(), 0, n - 1);
            EXPECT_EQ(again, order) << c.name;
        }
    }
}

TEST(PieceOrderings, StockSortIsTotalByPriorityAreaAndIndex)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int32_t> side(1, 6);
    std::uniform_int_distribution<int32_t> prio(0, 2);
    for (int round = 0; round < 30; ++round) {
        const int32_t n = 1 + round;
        std::vector<t_sheet_stock> stock(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            stock[size_t(k)].length = side(gen);
            stock[size_t(k)].width = side(gen);
            stock[size_t(k)].priority = prio(gen);
            stock[size_t(k)].index = n - 1 - k;  // unique, so the order is total
        }
        std::vector<int32_t> map = identity(n);
        std::vector<t_sheet_stock> sorted = stock;
        // The copy is permuted in place, while map records which original entry lands at each new
        // position.
        sort_stock_by_priority_and_area(sorted.data(), map.data(), 0, n - 1);

        std::vector<int32_t> expected = identity(n);
        // Priority ascending, then area ascending in 64 bits, then index ascending. The indices
        // are unique, so the order is total and map must match exactly. For example, two 2x3
        // sheets of priority 0 with indices 4 and 1 end as index 1, then 4.
        std::sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
            const t_sheet_stock& x = stock[size_t(a)];
            const t_sheet_stock& y = stock[size_t(b)];
            if (x.priority != y.priority)
                return x.priority < y.priority;
            const int64_t ax = int64_t(x.length) * x.width, ay = int64_t(y.length) * y.width;
            if (ax != ay)
                return ax < ay;
            return x.index < y.index;
        });
        ASSERT_EQ(map, expected) << "n=" << n;
        for (int32_t k = 0; k < n; ++k)
            EXPECT_EQ(sorted[size_t(k)].index, stock[size_t(map[size_t(k)])].index);
    }
}

TEST(PieceOrderings, ValueSortKeepsCompanionsAndTolerance)
{
    // 0.5 and 5.0 are the unique extremes, so companions 5 and 0 must end at the front and back;
    // the slack of 0.01 in the check lets 1.0 and 1.005 come out in either order.
    std::vector<double> values = {5.0, 1.0, 3.0, 1.005, 2.0, 0.5};
    std::vector<int32_t> companion = identity(6);
    const std::vector<double> original = values;
    sort_values_with_indices(values.data(), companion.data(), 0, 5);
    for (size_t k = 0; k < values.size(); ++k)
        EXPECT_EQ(values[k], original[size_t(companion[k])]);
    for (size_t k = 0; k + 1 < values.size(); ++k)
        EXPECT_LE(values[k], values[k + 1] + 0.01);
    EXPECT_EQ(companion.front(), 5);
    EXPECT_EQ(companion.back(), 0);
}

TEST(PieceOrderings, DeepSortsOfManyEqualOrSortedElementsEnd)
{
    // All-equal and reversed inputs of some size: the result is a sorted
    // permutation.
    const int32_t n = 200000;
    // The test asks only that the sort returns a permutation for 200000 equal values and then a
    // sorted result for strictly descending ones.
    std::vector<double> values(size_t(n), 7.0);
    std::vector<int32_t> companion = identity(n);
    sort_values_with_indices(values.data(), companion.data(), 0, n - 1);
    std::vector<int32_t> seen = companion;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, identity(n));

    for (int32_t k = 0; k < n; ++k)
        values[size_t(k)] = double(n - k);
    sort_values_with_indices(values.data(), companion.data(), 0, n - 1);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

// Run orders.

namespace {

std::vector<t_sheet_part> run_fixture()
{
    // Consecutive equal sizes form runs: two 5x5 (total area 50), one 7x3 (21), three 2x2 (12) and
    // one 9x1 (9).
    return {make_part(5, 5), make_part(5, 5), make_part(7, 3), make_part(2, 2),
            make_part(2, 2), make_part(2, 2), make_part(9, 1)};
}

}  // namespace

TEST(RunOrders, FixtureByAreaCountAndShuffle)
{
    const std::vector<t_sheet_part> parts = run_fixture();
    std::vector<int32_t> order(7, -1);

    // Runs are ordered by total area, descending; 50, 21, 12, 9 is already in that order, so the
    // result is identity.
    order_size_groups_by_area(parts.data(), 7, order.data());
    EXPECT_EQ(order, identity(7));

    order_size_groups_by_count(parts.data(), 7, order.data());
    // Count order puts the run of three first, then the run of two, then the two single runs by
    // area, 21 before 9.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 5, 0, 1, 2, 6}));

    t_lfsr113_random random;
    random.seed(0);
    shuffle_size_groups(parts.data(), 7, order.data(), random);
    // The seeded generator gives a fixed run order: 9x1, 7x3, 5x5, 2x2, with the indices of each
    // run kept ascending.
    EXPECT_EQ(order, (std::vector<int32_t>{6, 2, 0, 1, 3, 4, 5}));
}

TEST(RunOrders, AreaOrderMovesOnlyStrictlyLargerRuns)
{
    // Runs: 1x1 (area 1), 3x3 (9), 1x9 (9), 2x2 x3 (12).
    const std::vector<t_sheet_part> parts = {make_part(1, 1), make_part(3, 3), make_part(1, 9),
                                             make_part(2, 2), make_part(2, 2), make_part(2, 2)};
    std::vector<int32_t> order(6);
    order_size_groups_by_area(parts.data(), 6, order.data());
    // 12 first, then the two runs of area 9 in their old order, then 1.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 5, 1, 2, 0}));

    // Equal counts are decided by area, larger first.
    order_size_groups_by_count(parts.data(), 6, order.data());
    // The 2x2 run of three goes first; the three single runs tie on count and follow by area, 9,
    // 9, then 1.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 5, 1, 2, 0}));
}

TEST(RunOrders, RunsAreDecidedBySizeNotByRotationFlag)
{
    std::vector<t_sheet_part> parts = {make_part(4, 4), make_part(4, 4), make_part(6, 6)};
    parts[1].allow_rotation = 0;  // still the same run: only the sizes count
    std::vector<int32_t> order(3);
    order_size_groups_by_count(parts.data(), 3, order.data());
    // The two 4x4 parts form one run of count 2 despite the cleared flag, so they precede the
    // single 6x6.
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
    order_size_groups_by_area(parts.data(), 3, order.data());
    EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 1}));  // area 36 before 32
}

TEST(RunOrders, ShuffleWithOneRunDrawsNothing)
{
    const std::vector<t_sheet_part> same = {make_part(3, 4), make_part(3, 4), make_part(3, 4)};
    std::vector<int32_t> order(3, -1);
    t_lfsr113_random random;
    t_lfsr113_random untouched;
    // Neither generator is seeded. With one run there is nothing to permute, and the next draw
    // must equal that of an unused generator, showing that no number was drawn.
    shuffle_size_groups(same.data(), 3, order.data(), random);
    EXPECT_EQ(order, identity(3));
    shuffle_size_groups(same.data(), 1, order.data(), random);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(random.next(), untouched.next());
}

TEST(RunOrders, ShuffleKeepsRunsContiguousAndReproduces)
{
    std::mt19937 gen(3);
    std::uniform_int_distribution<int32_t> side(1, 4);
    std::uniform_int_distribution<int32_t> repeat(1, 3);
    for (int round = 0; round < 50; ++round) {
        std::vector<t_sheet_part> parts;
        // Two neighbouring runs may get the same size by chance and then form one run, which the
        // check below still accepts.
        const int runs = 1 + round % 9;
        for (int r = 0; r < runs; ++r) {
            const int32_t l = side(gen), w = side(gen);
            for (int k = repeat(gen); k > 0; --k)
                parts.push_back(make_part(l, w));
        }
        const int32_t n = int32_t(parts.size());
        std::vector<int32_t> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
        t_lfsr113_random r1, r2;
        r1.seed(round);
        r2.seed(round);
        shuffle_size_groups(parts.data(), n, a.data(), r1);
        shuffle_size_groups(parts.data(), n, b.data(), r2);
        ASSERT_EQ(a, b);
        std::vector<int32_t> seen = a;
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen, identity(n));
        // Each block of the result is an ascending stretch of one run.
        for (int32_t k = 1; k < n; ++k) {
            // Inside a run, indices rise by one; any other step must land on a run start.
            if (a[size_t(k)] == a[size_t(k - 1)] + 1)
                continue;
            // A jump starts a new run: the new entry is a run start.
            const int32_t s = a[size_t(k)];
            ASSERT_TRUE(s == 0 || parts[size_t(s)].length != parts[size_t(s - 1)].length ||
                        parts[size_t(s)].width != parts[size_t(s - 1)].width)
                << "round " << round << " k " << k;
        }
    }
}

TEST(QsortComparators, IntValuesAndPairsWithTheirExtremes)
{
    struct int_case {
        int32_t a;
        int32_t b;
        int sign;
    };
    // The extremes make a - b leave the int32 range, so only the sign is compared, which is all
    // qsort uses.
    const int_case int_cases[] = {
        {1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {-3, 3, -1}, {INT32_MIN, INT32_MAX, -1}, {INT32_MAX, INT32_MIN, 1},
        {INT32_MIN, INT32_MIN, 0}, {0, -1, 1},
    };
    for (const int_case& c : int_cases) {
        const int got = compare_int_values(&c.a, &c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " against " << c.b;
    }

    struct pair_case {
        t_int_pair a;
        t_int_pair b;
        int sign;
    };
    // Pairs order by second value, then by first; the extreme values again test the sign across
    // the whole int32 range.
    const pair_case pair_cases[] = {
        {{9, 1}, {0, 2}, -1},  // the second values decide first
        {{0, 2}, {9, 1}, 1},
        {{1, 4}, {2, 4}, -1},  // equal second values: the first decides
        {{2, 4}, {1, 4}, 1},
        {{3, 3}, {3, 3}, 0},
        {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, -1},
        {{INT32_MAX, 0}, {INT32_MIN, 0}, 1},
    };
    for (const pair_case& c : pair_cases) {
        const int got = compare_int_pairs_by_second(&c.a, &c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign)
            << "(" << c.a.first << ", " << c.a.second << ") against (" << c.b.first << ", " << c.b.second << ")";
    }
}

TEST(QsortComparators, SortRandomArraysLikeTheStandardOrder)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int32_t> value(-5, 5);
    for (int round = 0; round < 50; ++round) {
        std::vector<int32_t> values(size_t(1 + round));
        for (int32_t& v : values)
            v = round % 7 == 0 ? (value(gen) < 0 ? INT32_MIN : INT32_MAX) : value(gen);
        std::vector<int32_t> expected = values;
        std::sort(expected.begin(), expected.end());
        std::qsort(values.data(), values.size(), sizeof(int32_t), compare_int_values);
        ASSERT_EQ(values, expected) << "round " << round;

        std::vector<t_int_pair> pairs(size_t(1 + round));
        for (t_int_pair& p : pairs)
            p = {value(gen), value(gen)};
        // The pair check compares keys rather than an expected array, so any order among equal
        // pairs passes.
        std::qsort(pairs.data(), pairs.size(), sizeof(t_int_pair), compare_int_pairs_by_second);
        for (size_t k = 1; k < pairs.size(); ++k) {
            const t_int_pair& p = pairs[k - 1];
            const t_int_pair& q = pairs[k];
            ASSERT_TRUE(p.second < q.second || (p.second == q.second && p.first <= q.first))
                << "round " << round << " position " << k;
        }
    }
}
