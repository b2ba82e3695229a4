/*
 * Tests the circle packer. pack_circle_rows lays the candidates of stock item 0 in square rows
 * (flag 1) or staggered rows (flag 0). pack_identical_circles packs them and returns false on
 * inputs that are not identical circles on a plain rectangle. Each test fills a t_bench with parts
 * and stock and calls prepare(). It then takes the candidates for stock item 0 and runs
 * init_for_parts on a t_nesting_solution with that same list before packing. Finally it compares
 * the placement positions, or checks the sheet that build_nesting_sheet makes from the solution.
 */
#include "engines/nesting/circle_packer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement_fixture.h"

using nesting_bench::t_bench;

namespace {

// sqrt(3) to full double precision. Staggered rows lie pitch x sqrt(3) / 2 apart, so a pitch of 10
// gives 5 x sqrt(3), about 8.66.
const double k_sqrt_3 = 1.7320508075688772;

struct t_spot {
    double x;
    double y;
};

// Reads only the first placed_count placements, in placement order, so entries past the packed
// ones never reach a comparison.
std::vector<t_spot> spots_of(const t_nesting_solution& s)
{
    std::vector<t_spot> out;
    for (int f = 0; f < s.placed_count; ++f)
        out.push_back({s.placements[f].position_x, s.placements[f].position_y});
    return out;
}

void expect_spots(const std::vector<t_spot>& got, const std::vector<t_spot>& expected)
{
    // ASSERT stops at a count mismatch, so the loop below never indexes past the shorter vector.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << "circle " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << "circle " << i;
    }
}

// Packs every candidate of stock item 0 into s, in square (1) or staggered
// (0) rows.
void pack_all_candidates(t_bench& bench, t_nesting_solution& s, uint8_t square)
{
    const std::vector<int32_t> c = bench.candidates_for(0);
    // The solution must be set up for exactly the candidate list that is then packed; both calls
    // get the same pointer and count.
    s.init_for_parts(bench.parts, c.data(), int32_t(c.size()));
    pack_circle_rows(s, bench.context, bench.stock.items[0], c.data(), int32_t(c.size()), square);
}

} // namespace

TEST(CirclePacker, TenCirclesInSquareAndStaggeredRows)
{
    t_bench bench;
    bench.add_circle_part(5, 10);
    bench.add_rectangle_stock(40, 40);
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    ASSERT_EQ(c.size(), 10u);

    t_nesting_solution square;
    square.init_for_parts(bench.parts, c.data(), 10);
    // Radius 5 and no cutter gap give a pitch of 10. Four circles fit across 40 (30 + 10 = 40), so
    // the ten circles fall into rows of 4, 4 and 2.
    pack_circle_rows(square, bench.context, bench.stock.items[0], c.data(), 10, 1);
    expect_spots(spots_of(square), {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {0, 10}, {10, 10}, {20, 10}, {30, 10},
                                    {0, 20}, {10, 20}});

    t_nesting_solution staggered;
    staggered.init_for_parts(bench.parts, c.data(), 10);
    pack_circle_rows(staggered, bench.context, bench.stock.items[0], c.data(), 10, 0);
    // The middle row starts half a pitch in (x = 5) and holds only three circles, since 35 + 10 >
    // 40. The outer rows hold four, and the last one takes the remaining three.
    const double h = 5 * k_sqrt_3;
    expect_spots(spots_of(staggered), {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {5, h}, {15, h}, {25, h}, {0, 2 * h},
                                       {10, 2 * h}, {20, 2 * h}});
    EXPECT_NEAR(staggered.placed_area, 10 * 25 * 3.141592653589793, 1e-9);
    // The used box ends at the last row's y plus one diameter: 2 x 8.66 + 10, about 27.32. That is
    // lower than the square rows' 20 + 10 = 30, which is why the staggered packing is expected
    // below.
    EXPECT_NEAR(staggered.used_box.max.y, 2 * h + 10, 1e-9);
    // A placement carries the candidate's part index and copies that part's UserDefinedData.
    EXPECT_EQ(staggered.placements[4].index, c[4]);
    EXPECT_EQ(staggered.placements[4].UserDefinedData, bench.parts.items[c[4]].UserDefinedData);

    // Both hold all ten; the staggered rows end lower and are kept.
    t_nesting_solution packed;
    packed.init_for_parts(bench.parts, c.data(), 10);
    EXPECT_TRUE(pack_identical_circles(packed, bench.context, bench.stock.items[0], c.data(), 10));
    EXPECT_EQ(packed.placed_count, 10);
    expect_spots(spots_of(packed), spots_of(staggered));

    t_nesting_sheet sheet;
    build_nesting_sheet(packed, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters, 0, 0);
    // The grid check runs on the sheet built from the chosen packing with the stock's 40 x 40
    // size.
    EXPECT_GT(nesting_bench::check_sheet_on_grid(sheet, 40, 40, 0.25), 0);
}

TEST(CirclePacker, GapsAndCutterTypes)
{
    // cutter_type 0: pitch 2(r + g); cutter_type 1: pitch D + g.
    for (uint8_t type : {0, 1}) {
        t_bench bench;
        bench.parameters.cutter_type = type;
        bench.parameters.cutter_diameter = 1;
        bench.add_circle_part(2, 6);
        bench.add_rectangle_stock(20, 20);
        bench.prepare();
        t_nesting_solution s;
        pack_all_candidates(bench, s, 1);
        // The worked values are r = 2, D = 4 and g = 1. Type 0 gives 2(2 + 1) = 6 and type 1 gives
        // 4 + 1 = 5.
        const double pitch = type == 0 ? 6 : 5;
        ASSERT_GE(s.placed_count, 4);
        EXPECT_NEAR(s.placements[1].position_x, pitch, 1e-9);
        const int per_row = type == 0 ? 3 : 4; // 18 + 6 > 20; 15 + 5 <= 20
        // The first circle of the second row sits at index per_row, back at x 0 and one pitch up.
        EXPECT_NEAR(s.placements[per_row].position_y, pitch, 1e-9);
        EXPECT_NEAR(s.placements[per_row].position_x, 0, 1e-9);

        t_nesting_sheet sheet;
        build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters, 0, 0);
        // The grid result is not checked here; only the call on a built sheet is made.
        nesting_bench::check_sheet_on_grid(sheet, 20, 20, 0.25);
    }
}

TEST(CirclePacker, StaggeredRowsWithCutterTypeOneStartHalfAPitchIn)
{
    t_bench bench;
    bench.parameters.cutter_type = 1;
    bench.parameters.cutter_diameter = 2;
    bench.add_circle_part(3, 5);
    // Radius 3 with gap 2 gives pitch 8 on a 20-wide sheet. The five circles fill rows of 2, 2 and
    // 1, the third row at 2 x 4 x sqrt(3), about 13.86.
    bench.add_rectangle_stock(20, 30);
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 5);
    pack_circle_rows(s, bench.context, bench.stock.items[0], c.data(), 5, 0);
    // Rows of 2 (8 + 8 + 8 > 20); the second row starts at r + g / 2 = 4 and
    // lies (D + g) x sqrt(3) / 2 higher, so every circle keeps D + g to its
    // neighbours in both rows.
    expect_spots(spots_of(s), {{0, 0}, {8, 0}, {4, 4 * k_sqrt_3}, {12, 4 * k_sqrt_3}, {0, 8 * k_sqrt_3}});
}

// 80 circles of radius 7 on 100 x 80 with cutter type 1: every pair of circles
// of the packed sheet keeps at least the gap, measured on the sheet built from
// the packing.
TEST(CirclePacker, StaggeredRowsKeepTheGapBetweenEveryPair)
{
    for (double g : {1.0, 2.5}) {
        t_bench bench;
        bench.parameters.cutter_type = 1;
        bench.parameters.cutter_diameter = g;
        // Not all 80 circles need to fit; the test asks only for more than ten so that many
        // neighbouring pairs are measured.
        bench.add_circle_part(7, 80);
        bench.add_rectangle_stock(100, 80);
        bench.prepare();
        t_nesting_solution s;
        pack_all_candidates(bench, s, 0);
        ASSERT_GT(s.placed_count, 10) << g;
        t_nesting_sheet sheet;
        build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters, 0, 0);
        // Tracks the smallest boundary-to-boundary distance over all pairs: centre distance minus
        // both radii.
        double smallest = 1e300;
        for (int32_t a = 0; a < sheet.num_pieces; ++a) {
            const t_circle* ca = sheet.pieces[a].circle;
            ASSERT_TRUE(ca);
            // Every circle must lie inside the 100 x 80 sheet, to within 1e-9.
            EXPECT_GE(ca->center.x - ca->radius, -1e-9);
            EXPECT_GE(ca->center.y - ca->radius, -1e-9);
            EXPECT_LE(ca->center.x + ca->radius, 100 + 1e-9);
            EXPECT_LE(ca->center.y + ca->radius, 80 + 1e-9);
            for (int32_t b = a + 1; b < sheet.num_pieces; ++b) {
                const t_circle* cb = sheet.pieces[b].circle;
                const double gap = std::hypot(ca->center.x - cb->center.x, ca->center.y - cb->center.y) -
                                   ca->radius - cb->radius;
                smallest = std::min(smallest, gap);
            }
        }
        EXPECT_GE(smallest, g - 1e-9) << "g " << g;
        // Equality within 1e-9 shows that neighbours sit exactly at pitch D + g and not farther
        // apart.
        EXPECT_NEAR(smallest, g, 1e-9) << "g " << g; // the packing is tight
    }
}

TEST(CirclePacker, RowsRunAlongTheWidthInDirectionOne)
{
    t_bench bench;
    bench.parameters.starting_direction = 1;
    bench.add_circle_part(5, 6);
    bench.add_rectangle_stock(40, 20); // rows of 20, 40 high
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 6);
    // In direction 1 the expected rows hold two circles (x 0 and 10). A row spans 20, not 40, and
    // the six circles stack three rows high at y 0, 10 and 20.
    pack_circle_rows(s, bench.context, bench.stock.items[0], c.data(), 6, 1);
    expect_spots(spots_of(s), {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 20}, {10, 20}});
}

TEST(CirclePacker, PacksOnlyIdenticalCirclesOnAPlainRectangle)
{
    struct t_case {
        const char* what;
        std::function<void(t_bench&)> fill;
    };
    const t_case cases[] = {
        {"sheet with a hole",
         [](t_bench& b) {
             b.add_circle_part(5, 4);
             b.add_rectangle_stock_with_hole(40, 40, 30, 30, 5);
         }},
        {"circular sheet",
         [](t_bench& b) {
             b.add_circle_part(5, 4);
             b.add_circle_stock(30);
         }},
        {"identical polygons",
         [](t_bench& b) {
             b.add_rectangle_part(4, 4, 0, 0, 4);
             b.add_rectangle_stock(40, 40);
         }},
        {"different circles",
         [](t_bench& b) {
             b.add_circle_part(5, 2);
             b.add_circle_part(4, 2);
             b.add_rectangle_stock(40, 40);
         }},
        {"sheet that is no rectangle",
         [](t_bench& b) {
             b.add_circle_part(1, 2);
             // An L-shaped outline: its box is 40 x 40, but the polygon is not a rectangle.
             b.add_polygon_stock({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
         }},
    };
    for (const t_case& k : cases) {
        t_bench bench;
        k.fill(bench);
        bench.prepare();
        const std::vector<int32_t> c = bench.candidates_for(0);
        ASSERT_FALSE(c.empty()) << k.what;
        t_nesting_solution s;
        s.init_for_parts(bench.parts, c.data(), int32_t(c.size()));
        // Nonzero count and area are set first, so the test shows that a rejected call resets both
        // to zero.
        s.placed_count = 1;
        s.placed_area = 3;
        EXPECT_FALSE(pack_identical_circles(s, bench.context, bench.stock.items[0], c.data(), int32_t(c.size())))
            << k.what;
        EXPECT_EQ(s.placed_count, 0) << k.what;
        EXPECT_EQ(s.placed_area, 0) << k.what;
    }
}
