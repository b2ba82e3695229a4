/*
 * Checks the equality rules for demand and repository pieces, their default field values, and how
 * group_demand_pieces and group_stock_pieces turn a list into runs of adjacent equal pieces. Each
 * grouping call fills a group list whose entries carry the run's key fields, its size in count and
 * its starting position in first. It also returns an int32_t array through map, which the tests
 * release with delete[]. That array maps each piece's index field to its group number. Lists come
 * from allocate, which default-constructs the items, so the tests set only the fields they vary.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engines/linear/demand_group.h"
#include "engines/linear/demand_piece.h"
#include "engines/linear/repository_piece.h"
#include "engines/linear/stock_group.h"

namespace {

// Fills only the fields that grouping compares, plus the index the map is keyed by; every other
// field keeps its default.
void set_piece(t_demand_piece& piece, int32_t length, double angle_1, double angle_2, int32_t index)
{
    piece.length = length;
    piece.angle_1 = angle_1;
    piece.angle_2 = angle_2;
    piece.index = index;
}

std::vector<int32_t> as_vector(const int32_t* array, int32_t count)
{
    return std::vector<int32_t>(array, array + count);
}

}  // namespace

TEST(PieceEquality, DemandPieces)
{
    t_demand_piece a, b;
    a.length = b.length = 300;
    EXPECT_TRUE(demand_pieces_equal(a, b));
    b.attribute = 3;
    b.user_data = 77;
    b.index = 9;
    b.mark = 1;
    EXPECT_TRUE(demand_pieces_equal(a, b));  // attribute, user value, index and mark take no part
    // Angles match within a tolerance: 9e-7 off still counts as equal, while 1e-5 off on angle_2
    // below does not.
    b.angle_1 = 90.0000009;
    EXPECT_TRUE(demand_pieces_equal(a, b));
    b.angle_1 = 45.0;
    EXPECT_FALSE(demand_pieces_equal(a, b));
    EXPECT_TRUE(demand_pieces_differ(a, b));
    b.angle_1 = 90.0;
    b.angle_2 = 90.00001;
    EXPECT_FALSE(demand_pieces_equal(a, b));
    b.angle_2 = 90.0;
    b.utility = 0.5;
    EXPECT_FALSE(demand_pieces_equal(a, b));
    b.utility = 0.0;
    b.length = 301;
    EXPECT_FALSE(demand_pieces_equal(a, b));
}

TEST(PieceEquality, RepositoryPieces)
{
    t_repository_piece a, b;
    a.length = b.length = 6000;
    a.price = 1.0;
    // Prices 5e-7 apart are equal and 2e-6 apart are not; attribute is compared exactly, while
    // user_data and index are ignored.
    b.price = 1.0000005;
    EXPECT_TRUE(stock_pieces_equal(a, b));
    EXPECT_FALSE(stock_pieces_differ(a, b));
    b.price = 1.000002;
    EXPECT_FALSE(stock_pieces_equal(a, b));
    b.price = 1.0;
    b.attribute = 1;
    EXPECT_FALSE(stock_pieces_equal(a, b));
    b.attribute = 0;
    b.user_data = 5;
    b.index = 5;
    EXPECT_TRUE(stock_pieces_equal(a, b));
    b.length = 5999;
    EXPECT_TRUE(stock_pieces_differ(a, b));
}

TEST(PieceEquality, Defaults)
{
    const t_demand_piece d;
    EXPECT_EQ(d.mark, 0);
    EXPECT_EQ(d.length, 0);
    EXPECT_EQ(d.attribute, 0);
    EXPECT_EQ(d.user_data, 0);
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(d.angle_1, 90.0);
    EXPECT_EQ(d.angle_2, 90.0);
    EXPECT_EQ(d.utility, 0.0);
    const t_repository_piece r;
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(r.attribute, 0);
    EXPECT_EQ(r.user_data, 0);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.price, 1.0);
}

TEST(PieceGroups, AnglesSplitGroupsOnlyWhereTheyDiffer)
{
    // 300 (90/90), 300 (45/90), 300 (90/90): three runs.
    t_demand_piece_list list;
    list.allocate(3);
    set_piece(list.items[0], 300, 90, 90, 0);
    set_piece(list.items[1], 300, 45, 90, 1);
    set_piece(list.items[2], 300, 90, 90, 2);
    t_demand_group_list groups;
    int32_t* map = nullptr;
    int32_t map_count = 0;
    // Only neighbours are merged: the 45/90 piece splits the two 90/90 pieces, so each piece is
    // its own group and the map sends index k to group k.
    group_demand_pieces(list, groups, map, map_count);
    ASSERT_EQ(groups.count, 3);
    EXPECT_EQ(as_vector(map, map_count), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(groups.items[1].angle_1, 45.0);
    EXPECT_EQ(groups.items[2].first, 2);

    // The same pieces with the two equal ones adjacent: two runs.
    set_piece(list.items[0], 300, 90, 90, 0);
    set_piece(list.items[1], 300, 90, 90, 2);
    set_piece(list.items[2], 300, 45, 90, 1);
    group_demand_pieces(list, groups, map, map_count);  // replaces groups and map
    ASSERT_EQ(groups.count, 2);
    EXPECT_EQ(groups.items[0].length, 300);
    EXPECT_EQ(groups.items[0].count, 2);
    EXPECT_EQ(groups.items[0].first, 0);
    EXPECT_EQ(groups.items[0].angle_1, 90.0);
    EXPECT_EQ(groups.items[1].count, 1);
    EXPECT_EQ(groups.items[1].first, 2);
    EXPECT_EQ(groups.items[1].angle_1, 45.0);
    EXPECT_EQ(groups.items[1].angle_2, 90.0);
    // Map entries are keyed by the piece's index field, not its position: indices 0 and 2 sit in
    // group 0 and index 1 in group 1.
    EXPECT_EQ(as_vector(map, map_count), (std::vector<int32_t>{0, 1, 0}));
    delete[] map;
}

TEST(PieceGroups, MapCoversTheLargestIndex)
{
    // Pieces of a sub-list keep their indices in the full demand array.
    t_demand_piece_list list;
    list.allocate(4);
    set_piece(list.items[0], 500, 90, 90, 7);
    set_piece(list.items[1], 500, 90, 90, 2);
    set_piece(list.items[2], 400, 90, 90, 5);
    set_piece(list.items[3], 300, 90, 90, 3);
    t_demand_group_list groups;
    int32_t* map = nullptr;
    int32_t map_count = 0;
    group_demand_pieces(list, groups, map, map_count);
    ASSERT_EQ(groups.count, 3);
    // The runs are 500 twice (indices 7 and 2), 400 (index 5) and 300 (index 3). The map has 8
    // entries, the largest index plus one, and indices that no piece carries get -1.
    EXPECT_EQ(as_vector(map, map_count), (std::vector<int32_t>{-1, -1, 0, 2, -1, 1, -1, 0}));
    delete[] map;

    // One piece: one group of count 1 and a map of one entry.
    t_demand_piece_list one;
    one.allocate(1);
    set_piece(one.items[0], 250, 60, 90, 0);
    map = nullptr;
    group_demand_pieces(one, groups, map, map_count);
    ASSERT_EQ(groups.count, 1);
    EXPECT_EQ(groups.items[0].count, 1);
    EXPECT_EQ(groups.items[0].length, 250);
    EXPECT_EQ(groups.items[0].angle_1, 60.0);
    EXPECT_EQ(map_count, 1);
    EXPECT_EQ(map[0], 0);

    // An empty list: no groups, no map.
    t_demand_piece_list none;
    // An empty list returns map as null and map_count as 0, so there is no new array to release.
    group_demand_pieces(none, groups, map, map_count);
    EXPECT_EQ(groups.count, 0);
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(map_count, 0);
}

TEST(PieceGroups, StockRunsUseThePriceTolerance)
{
    t_repository_piece_list list;
    list.allocate(5);
    const int32_t lengths[] = {6000, 6000, 6000, 6000, 3000};
    const double prices[] = {1.0, 1.0000005, 2.0, 2.0, 2.0};
    const int32_t attributes[] = {0, 0, 0, 1, 1};
    for (int32_t k = 0; k < 5; ++k) {
        list.items[k].length = lengths[k];
        list.items[k].price = prices[k];
        list.items[k].attribute = attributes[k];
        list.items[k].index = 4 - k;
    }
    t_stock_group_list groups;
    int32_t* map = nullptr;
    int32_t map_count = 0;
    // Rows 0 and 1 merge because their prices differ by only 5e-7, and the run keeps the first
    // piece's price of 1.0. Indices run from 4 down to 0, so the map, read by index, lists the
    // groups backwards: {3, 2, 1, 0, 0}.
    group_stock_pieces(list, groups, map, map_count);
    ASSERT_EQ(groups.count, 4);
    EXPECT_EQ(groups.items[0].count, 2);
    EXPECT_EQ(groups.items[0].price, 1.0);
    EXPECT_EQ(groups.items[0].first, 0);
    EXPECT_EQ(groups.items[1].first, 2);
    EXPECT_EQ(groups.items[2].first, 3);  // same length and price, other attribute
    EXPECT_EQ(groups.items[3].length, 3000);
    EXPECT_EQ(groups.items[3].first, 4);
    EXPECT_EQ(as_vector(map, map_count), (std::vector<int32_t>{3, 2, 1, 0, 0}));
    delete[] map;
}

TEST(PieceLists, AllocateAssignAndRelease)
{
    t_demand_piece_list a;
    a.allocate(3);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(a.items[2].angle_1, 90.0);
    a.items[1].length = 42;
    t_demand_piece_list b;
    // After assign, b stands on its own: it keeps its three items and the length 42 after a is
    // released.
    b.assign(a);
    a.release();
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.count, 0);
    ASSERT_EQ(b.count, 3);
    EXPECT_EQ(b.items[1].length, 42);
    // A count of zero, or below zero as with -1 further down, leaves an empty list with null items
    // and count 0.
    b.allocate(0);
    EXPECT_EQ(b.items, nullptr);
    EXPECT_EQ(b.count, 0);

    t_repository_piece_list s;
    s.allocate(2);
    EXPECT_EQ(s.items[0].price, 1.0);
    s.allocate(-1);
    EXPECT_EQ(s.count, 0);
}
