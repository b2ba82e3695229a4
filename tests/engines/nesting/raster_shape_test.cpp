#include "engines/nesting/raster_shape.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::pair<int, int>> t_row;

// A raster with the given rows (nodes none unless added).
void set_rows(t_raster_shape& raster, const std::vector<t_row>& rows, int32_t length)
{
    raster.allocate(int32_t(rows.size()), 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (const auto& p : rows[r])
            raster.rows[r].push_back(p.first, p.second);
    raster.L = length;
}

t_row row_of(const t_raster_shape& raster, int r)
{
    t_row out;
    for (int32_t i = 0; i < raster.rows[r].count; ++i)
        out.push_back({raster.rows[r].items[i].start, raster.rows[r].items[i].end});
    return out;
}

// An empty rectangular sheet of the given rows and length: only its borders
// are blocked.
void empty_sheet(t_raster_shape& sheet, int rows, int length)
{
    std::vector<t_row> all(size_t(rows), t_row{{0, 0}, {length, length}});
    set_rows(sheet, all, length);
}

} // namespace

TEST(RasterCollides, TouchingIsFreeAndAnOverlapJumpsPastTheObstacle)
{
    t_raster_shape sheet, part;
    set_rows(sheet, {{{0, 20}, {30, 50}}}, 50);
    set_rows(part, {{{0, 10}}}, 10);
    int32_t next_x = -7, skip = -7;
    EXPECT_FALSE(raster_collides(sheet, part, 20, 0, next_x, skip));
    EXPECT_TRUE(raster_collides(sheet, part, 21, 0, next_x, skip));
    EXPECT_EQ(next_x, 50);
    EXPECT_EQ(skip, 0);
    // Starting beyond the end of the row's last interval: the row is used up.
    EXPECT_TRUE(raster_collides(sheet, part, 50, 0, next_x, skip));
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(next_x, 0);
}

TEST(RasterCollides, EmptyRowsAndTheNodePretest)
{
    t_raster_shape sheet, part;
    // An empty sheet row is not usable.
    set_rows(sheet, {{{0, 0}, {100, 100}}, {}}, 100);
    set_rows(part, {{{0, 10}}, {{0, 10}}}, 10);
    int32_t next_x, skip;
    EXPECT_TRUE(raster_collides(sheet, part, 5, 0, next_x, skip));
    EXPECT_EQ(skip, 1);
    // A part row without intervals never collides.
    set_rows(part, {{{0, 10}}, {}}, 10);
    EXPECT_FALSE(raster_collides(sheet, part, 5, 0, next_x, skip));

    // Node pre-test: a part of 4 rows with one node on an obstacle of row 2.
    set_rows(sheet, std::vector<t_row>(4, t_row{{0, 0}, {100, 100}}), 100);
    sheet.rows[2].merge_shifted(t_interval_list(), 0);
    {
        t_interval_list obstacle;
        obstacle.push_back(40, 60);
        sheet.rows[2].merge_shifted(obstacle, 0);
    }
    set_rows(part, std::vector<t_row>(4, t_row{{0, 10}}), 10);
    part.allocate(4, 1);
    for (int r = 0; r < 4; ++r)
        part.rows[r].push_back(0, 10);
    part.nodes[0] = {2, 5};
    EXPECT_TRUE(raster_collides(sheet, part, 40, 0, next_x, skip));
    EXPECT_EQ(next_x, 60 - 5); // the node's interval end, less the node's x
    EXPECT_EQ(skip, 0);
    EXPECT_FALSE(raster_collides(sheet, part, 60, 0, next_x, skip));
    // A node at or beyond the end of the row: collision, next row.
    part.nodes[0] = {2, 10};
    EXPECT_TRUE(raster_collides(sheet, part, 95, 0, next_x, skip));
    EXPECT_EQ(skip, 1);
}

TEST(RasterCollides, ACornerOnTheSheetsRightBorderIsOnTheSheet)
{
    // A part exactly as long as the sheet, whose corner points lie on the
    // sheet's right border, fits at x 0; one unit further it does not.
    t_raster_shape sheet, part;
    empty_sheet(sheet, 4, 100);
    part.allocate(4, 2);
    for (int r = 0; r < 4; ++r)
        part.rows[r].push_back(0, 100);
    part.L = 100;
    part.nodes[0] = {0, 100};
    part.nodes[1] = {3, 100};
    int32_t next_x, skip;
    EXPECT_FALSE(raster_collides(sheet, part, 0, 0, next_x, skip));
    EXPECT_TRUE(raster_collides(sheet, part, 1, 0, next_x, skip));
    EXPECT_EQ(skip, 1);
    int32_t x = -1, row = -1, limit = 4;
    EXPECT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(row, 0);
}

TEST(FindFirstFit, UsesTheRememberedBoundsAndTheRowLimit)
{
    t_raster_shape sheet, part;
    empty_sheet(sheet, 10, 100);
    set_rows(part, {{{0, 10}}}, 10);

    // Row 5 starts at x 40, every later row at 0.
    part.LowerBoundY = 5;
    part.LowerBoundX = 40;
    int32_t x = -1, row = -1, limit = 9;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(limit, 5);
    EXPECT_EQ(part.LowerBoundX, 40);
    EXPECT_EQ(part.LowerBoundY, 5);

    // Row 5 fully blocked from 40 on: row 6 starts at 0.
    {
        t_interval_list block;
        block.push_back(30, 100);
        sheet.rows[5].merge_shifted(block, 0);
    }
    limit = 9;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(row, 6);
    EXPECT_EQ(x, 0);

    // A row limit below the remembered row answers false at once.
    part.LowerBoundY = 5;
    part.LowerBoundX = 40;
    limit = 4;
    EXPECT_FALSE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(limit, 4);
    EXPECT_EQ(part.LowerBoundY, 5);

    // A fresh raster (bounds -1) starts at row 0 and never left of x 0.
    part.LowerBoundY = -1;
    part.LowerBoundX = -1;
    limit = 9;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(x, 0);
}

TEST(FindFirstFit, JumpsObstaclesAndGivesUpAtTheLimit)
{
    t_raster_shape sheet, part;
    // Two rows: row 0 has room for 10 only at [70, 80], row 1 is full.
    set_rows(sheet, {{{0, 20}, {29, 60}, {69, 70}, {80, 100}}, {{0, 100}}}, 100);
    set_rows(part, {{{0, 10}}}, 10);
    int32_t x, row, limit = 1;
    part.LowerBoundX = 0;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(x, 70);

    part.LowerBoundX = 0;
    part.LowerBoundY = -1;
    set_rows(part, {{{0, 11}}}, 11); // too long for any gap
    limit = 1;
    EXPECT_FALSE(find_first_fit(sheet, part, x, row, limit));
}

TEST(RasterShape, CopyAndMirroredCopies)
{
    t_raster_shape a;
    set_rows(a, {{{2, 5}}, {{0, 1}, {6, 10}}, {}}, 10);
    a.allocate(3, 2);
    a.rows[0].push_back(2, 5);
    a.rows[1].push_back(0, 1);
    a.rows[1].push_back(6, 10);
    a.nodes[0] = {0, 2};
    a.nodes[1] = {1, 10};
    a.W = 3;
    a.step = 0.5;
    a.scale = 7;
    a.LowerBoundX = 3;
    a.LowerBoundY = 1;
    a.update_max_row_end();
    EXPECT_EQ(a.max_row_end, 10);

    t_raster_shape copy;
    copy = a;
    EXPECT_EQ(copy.LowerBoundX, -1);
    EXPECT_EQ(copy.LowerBoundY, -1);
    EXPECT_EQ(copy.num_rows, 3);
    EXPECT_EQ(row_of(copy, 1), (t_row{{0, 1}, {6, 10}}));
    EXPECT_EQ(copy.nodes[1].x, 10);
    EXPECT_EQ(copy.step, 0.5);
    EXPECT_EQ(copy.scale, 7);
    a.rows[1].clear();
    EXPECT_EQ(copy.rows[1].count, 2); // deep

    t_raster_shape mx;
    mx.assign_mirrored_x(copy);
    EXPECT_EQ(row_of(mx, 0), (t_row{{5, 8}}));
    EXPECT_EQ(row_of(mx, 1), (t_row{{0, 4}, {9, 10}}));
    EXPECT_EQ(mx.nodes[0].x, 8);
    EXPECT_EQ(mx.nodes[0].row, 0);
    EXPECT_EQ(mx.LowerBoundY, -1);

    t_raster_shape my;
    my.assign_mirrored_rows(copy);
    EXPECT_EQ(row_of(my, 0), t_row{});
    EXPECT_EQ(row_of(my, 2), (t_row{{2, 5}}));
    EXPECT_EQ(my.nodes[1].row, 1);
    EXPECT_EQ(my.nodes[0].row, 2);
}

TEST(RasterShape, MergeSkipsRowsBelowTheSheetAndStopsAtItsTop)
{
    t_raster_shape sheet, part;
    empty_sheet(sheet, 3, 100);
    set_rows(part, {{{0, 5}}, {{0, 6}}, {{0, 7}}, {{0, 8}}}, 8);
    merge_part_raster(sheet, part, -2, -1); // rows -1..2
    EXPECT_EQ(row_of(sheet, 0), (t_row{{-2, 4}, {100, 100}}));
    EXPECT_EQ(row_of(sheet, 2), (t_row{{-2, 6}, {100, 100}}));
    merge_part_raster(sheet, part, 50, 2);
    EXPECT_EQ(row_of(sheet, 2), (t_row{{-2, 6}, {50, 55}, {100, 100}}));
}

TEST(RasterShape, UnusableRastersFitNowhere)
{
    t_raster_shape sheet, part;
    empty_sheet(sheet, 5, 100);
    part.make_unusable();
    int32_t x, row, limit = 5;
    EXPECT_FALSE(find_first_fit(sheet, part, x, row, limit));
    set_rows(part, {}, 0); // no rows at all: fits only a usable sheet
    part.L = 0;
    sheet.make_unusable();
    limit = 5;
    EXPECT_FALSE(find_first_fit(sheet, part, x, row, limit));
}

// Greedy filling with random rectangles and notched parts: every place found
// is free on a cell grid of the sheet, and merging keeps the rows disjoint.
TEST(RasterShape, PlacementsFoundNeverOverlap)
{
    std::srand(77);
    const int rows = 30, length = 200;
    for (int trial = 0; trial < 40; ++trial) {
        t_raster_shape sheet;
        empty_sheet(sheet, rows, length);
        std::vector<std::vector<int>> cells(rows, std::vector<int>(length, 0));
        for (int k = 0; k < 60; ++k) {
            t_raster_shape part;
            const int h = 1 + std::rand() % 6;
            const int w = 2 + std::rand() % 30;
            std::vector<t_row> pr;
            for (int r = 0; r < h; ++r) {
                if (std::rand() % 4 == 0 && w > 6)
                    pr.push_back({{0, 2}, {w - 3, w}}); // a notched row
                else
                    pr.push_back({{0, w}});
            }
            set_rows(part, pr, w);
            part.LowerBoundX = 0;
            part.LowerBoundY = -1;
            int32_t x, row, limit = rows - h;
            if (!find_first_fit(sheet, part, x, row, limit))
                continue;
            ASSERT_GE(x, 0);
            ASSERT_LE(x + w, length);
            for (int r = 0; r < h; ++r)
                for (const auto& iv : pr[size_t(r)])
                    for (int c = iv.first + x; c < iv.second + x; ++c) {
                        ASSERT_EQ(cells[size_t(row + r)][size_t(c)], 0) << "overlap at " << c;
                        cells[size_t(row + r)][size_t(c)] = 1;
                    }
            merge_part_raster(sheet, part, x, row);
            for (int r = 0; r < rows; ++r)
                for (int32_t i = 1; i < sheet.rows[r].count; ++i)
                    ASSERT_GT(sheet.rows[r].items[i].start, sheet.rows[r].items[i - 1].end);
        }
    }
}
