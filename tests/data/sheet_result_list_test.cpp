#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "data/sheet_result_list.h"

namespace {

// A layout of one piece at (x, 0) on a 1000 x 500 board.
t_sheet_result* layout_at(double x, int quantity)
{
    t_sheet_result* layout = new t_sheet_result();
    layout->board.length = 1000;
    layout->board.width = 500;
    layout->quantity = quantity;
    layout->resize_pieces(1);
    layout->pieces[0].top_x = x;
    layout->pieces[0].bottom_x = x + 100;
    layout->pieces[0].bottom_y = 50;
    layout->pieces[0].row_index = 0;
    layout->resize_cuts(1);
    layout->cuts[0].top_x = x + 100;
    layout->cuts[0].bottom_x = x + 100;
    layout->cuts[0].bottom_y = 500;
    return layout;
}

std::vector<int> quantities(const t_sheet_result_list& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.at(i)->quantity);
    return out;
}

}  // namespace

TEST(SheetResultList, UngroupThenGroupGivesBackTheQuantity)
{
    t_sheet_result_list list;
    list.push_back(layout_at(0, 3));
    list.grouped = 1;
    list.ungroup();
    EXPECT_EQ(list.grouped, 0);
    ASSERT_EQ(quantities(list), (std::vector<int>{1, 1, 1}));
    EXPECT_NE(list.at(0), list.at(1));
    EXPECT_NE(list.at(1)->pieces, list.at(2)->pieces);  // deep copies
    EXPECT_TRUE(list.at(2)->equals(*list.at(0), 1e-6));

    list.group();
    EXPECT_EQ(list.grouped, 1);
    EXPECT_EQ(quantities(list), (std::vector<int>{3}));
}

TEST(SheetResultList, GroupAddsTheMergedQuantity)
{
    // [A x1, B x1, A' x2, B' x1, C x1]: A' merges into A with its own
    // quantity, so no sheet is lost.
    t_sheet_result_list list;
    list.push_back(layout_at(0, 1));
    list.push_back(layout_at(200, 1));
    list.push_back(layout_at(0, 2));
    list.push_back(layout_at(200, 1));
    list.push_back(layout_at(400, 1));
    list.group();
    EXPECT_EQ(list.grouped, 1);
    ASSERT_EQ(quantities(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.at(0)->pieces[0].top_x.to_double(), 0);
    EXPECT_EQ(list.at(1)->pieces[0].top_x.to_double(), 200);
    EXPECT_EQ(list.at(2)->pieces[0].top_x.to_double(), 400);

    // Nothing equal: the order stays and grouped is cleared.
    list.group();
    EXPECT_EQ(list.grouped, 0);
    EXPECT_EQ(quantities(list), (std::vector<int>{3, 2, 1}));

    // Sheets are counted up and down without change.
    list.ungroup();
    EXPECT_EQ(quantities(list), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    list.group();
    EXPECT_EQ(quantities(list), (std::vector<int>{3, 2, 1}));
}

TEST(SheetResultList, UngroupLeavesAbsurdQuantitiesAndEmptyLists)
{
    t_sheet_result_list list;
    list.ungroup();
    list.group();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.grouped, 0);

    list.push_back(layout_at(0, INT_MAX));  // e.g. read from a damaged file
    list.push_back(layout_at(200, 0));
    list.push_back(layout_at(400, -2));
    list.push_back(nullptr);  // ignored
    list.ungroup();
    EXPECT_EQ(quantities(list), (std::vector<int>{INT_MAX, 0, -2}));
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);

    // Merged quantities stop at the int range.
    list.push_back(layout_at(0, 5));
    list.group();
    EXPECT_EQ(quantities(list), (std::vector<int>{INT_MAX, 0, -2}));

    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(SheetResultList, UngroupBoundsTheWholeList)
{
    // Each quantity lies under the per-layout limit, but together they would
    // make more layouts than the list may hold: the layout that would cross
    // the limit stays grouped, the others are split.
    t_sheet_result_list list;
    list.push_back(layout_at(0, 60000));
    list.push_back(layout_at(200, 60000));
    list.push_back(layout_at(400, 3));
    list.ungroup();
    std::vector<int> q = quantities(list);
    int64_t sheets = 0;
    int ones = 0;
    for (int v : q) {
        sheets += v;
        ones += v == 1 ? 1 : 0;
    }
    EXPECT_EQ(sheets, 120003);  // no sheet lost or added
    EXPECT_LE(list.count(), t_sheet_result_list::ungroup_limit);
    EXPECT_EQ(ones, 60000 + 3);
    EXPECT_EQ(std::count(q.begin(), q.end(), 60000), 1);
}
