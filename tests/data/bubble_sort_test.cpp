/*
 * Exercises bubble_sort and swap_bytes on arrays of t_item records, with comparators that take
 * const void pointers. A file-scope counter counts every comparator call, so the tests can check
 * how many pairs each pass compares. The origin field, checked against std::stable_sort, shows
 * that equal keys keep their order and that the sort answers true exactly when the input was not
 * already in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "data/bubble_sort.h"

namespace {

// key decides the order; origin is checked afterwards to catch equal keys that changed places.
struct t_item {
    int key;
    int origin;  // position before sorting
};

// Both comparators share this counter; each test that checks it sets it to 0 right before the sort
// it counts.
int calls = 0;

// Returns the usual three-way sign (-1, 0 or 1) of key a against key b, and counts the call.
int descending_by_key(const void* a, const void* b)
{
    ++calls;
    int x = static_cast<const t_item*>(a)->key;
    int y = static_cast<const t_item*>(b)->key;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Flips the sign but still goes through descending_by_key, so its calls are counted too; the
// two-item case below shows this flipped form puts smaller keys first.
int ascending_by_key(const void* a, const void* b) { return -descending_by_key(a, b); }

}  // namespace

TEST(BubbleSort, OrderedArrayMakesOnePassAndAnswersFalse)
{
    std::vector<t_item> items = {{1, 0}, {2, 1}, {2, 2}, {5, 3}};
    calls = 0;
    EXPECT_FALSE(bubble_sort(items.data(), (int)items.size(), sizeof(t_item), ascending_by_key));
    // Four items give three neighbouring pairs, and a pass with no exchange ends the sort.
    EXPECT_EQ(calls, 3);

    std::vector<t_item> two = {{3, 0}, {1, 1}};
    EXPECT_TRUE(bubble_sort(two.data(), 2, sizeof(t_item), ascending_by_key));
    EXPECT_EQ(two[0].key, 1);
    EXPECT_EQ(two[1].key, 3);

    EXPECT_FALSE(bubble_sort(two.data(), 1, sizeof(t_item), ascending_by_key));
    EXPECT_FALSE(bubble_sort(two.data(), 0, sizeof(t_item), ascending_by_key));
    // A null array answers false even with n of 5.
    EXPECT_FALSE(bubble_sort(nullptr, 5, sizeof(t_item), ascending_by_key));
}

TEST(BubbleSort, LaterPassesStopAtTheLastExchange)
{
    // Descending pass order: [1, 2, 3, 4] ascending by key needs no exchange;
    // [4, 1, 2, 3] needs the 4 to travel up. Pass 1 compares 3 pairs and
    // exchanges only at i = 0; pass 2 runs from 2 down to 0 and exchanges at
    // i = 1; pass 3 runs down to 1, exchanges at 2; pass 4 runs down to 2.
    std::vector<t_item> items = {{4, 0}, {1, 1}, {2, 2}, {3, 3}};
    calls = 0;
    EXPECT_TRUE(bubble_sort(items.data(), 4, sizeof(t_item), ascending_by_key));
    // Nine calls rather than twelve for four full passes, because each later pass stops at the
    // previous pass's last exchange.
    EXPECT_EQ(calls, 3 + 3 + 2 + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items[i].key, i + 1);
}

TEST(BubbleSort, MatchesAStableSortForExactKeys)
{
    // A fixed seed makes failures repeat; keys in -3..2 over up to 39 items force many equal keys.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        int n = (int)(random() % 40);
        std::vector<t_item> items(n);
        for (int i = 0; i < n; ++i)
            items[i] = {(int)(random() % 6) - 3, i};
        bool descending = round % 2 == 0;
        std::vector<t_item> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [&](const t_item& a, const t_item& b) {
            return descending ? a.key > b.key : a.key < b.key;
        });
        // Only input already in stable-sorted order, compared by origin, may report no movement.
        bool was_sorted = std::equal(items.begin(), items.end(), expected.begin(),
                                     [](const t_item& a, const t_item& b) { return a.origin == b.origin; });
        bool moved = bubble_sort(items.data(), n, sizeof(t_item), descending ? descending_by_key : ascending_by_key);
        EXPECT_EQ(moved, !was_sorted);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(items[i].key, expected[i].key);
            EXPECT_EQ(items[i].origin, expected[i].origin) << "equal keys changed places";
        }
    }
}

TEST(BubbleSort, SwapBytesExchangesExactly)
{
    unsigned char a[5] = {1, 2, 3, 4, 5};
    unsigned char b[5] = {9, 8, 7, 6, 5};
    // Only the first four bytes change places.
    swap_bytes(a, b, 4);
    EXPECT_EQ(a[0], 9);
    EXPECT_EQ(a[3], 6);
    EXPECT_EQ(a[4], 5);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[3], 4);
    // A one-byte swap puts the first bytes back: a[0] returns to 1 and b[0] to 9.
    swap_bytes(a, b, 1);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(b[0], 9);
}
