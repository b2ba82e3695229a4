#include "engines/nesting/part_placement.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "placement_fixture.h"

using nesting_bench::t_bench;

namespace {

const std::vector<t_point> k_l_shape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};

int count_of(const std::vector<int32_t>& v, const std::set<int32_t>& among)
{
    int n = 0;
    for (int32_t x : v)
        n += among.count(x) ? 1 : 0;
    return n;
}

std::vector<int> allowed_of(const t_nesting_solution& s, int c)
{
    return std::vector<int>(s.allowed[c], s.allowed[c] + s.allowed_count[c]);
}

// Places the solution and builds its sheet on stock item 0.
void place_and_build(t_bench& bench, t_nesting_solution& solution, const std::vector<int32_t>& candidates,
                     t_nesting_sheet& sheet)
{
    t_raster_shape work;
    place_solution(solution, bench.context, bench.stock.items[0], candidates.data(), work);
    build_nesting_sheet(solution, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters,
                        bench.orientation_mirrored, bench.orientation_direction);
}

// Whether two placed rasters share a cell: some row where an interval of one
// strictly overlaps an interval of the other.
bool rasters_overlap(const t_raster_shape& a, int32_t xa, int32_t ra, const t_raster_shape& b, int32_t xb,
                     int32_t rb)
{
    for (int32_t i = 0; i < a.num_rows; ++i) {
        const int32_t k = ra + i - rb;
        if (k < 0 || k >= b.num_rows)
            continue;
        const t_interval_list& row_a = a.rows[i];
        const t_interval_list& row_b = b.rows[k];
        for (int32_t p = 0; p < row_a.count; ++p)
            for (int32_t q = 0; q < row_b.count; ++q) {
                const int64_t sa = int64_t(row_a.items[p].start) + xa;
                const int64_t ea = int64_t(row_a.items[p].end) + xa;
                const int64_t sb = int64_t(row_b.items[q].start) + xb;
                const int64_t eb = int64_t(row_b.items[q].end) + xb;
                if (sa < eb && sb < ea)
                    return true;
            }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Part choice

TEST(ChooseSheetParts, RunsFillTheSheetAreaSeparatelyAndSkipPlacedAndUnusableParts)
{
    t_bench bench;
    bench.add_rectangle_part(6, 5, 0, 0, 5);  // parts 0..4, area 30 each
    bench.add_rectangle_part(4, 4, 90, 0, 2); // parts 5, 6, area 16, two rotations
    bench.add_unusable_part();                // part 7: area 0, but never placeable
    bench.add_rectangle_stock(10, 10);
    bench.add_unusable_stock();
    bench.prepare();
    const std::set<int32_t> big = {0, 1, 2, 3, 4};
    const std::set<int32_t> small = {5, 6};

    uint8_t circles = 9;
    uint8_t rotation = 9;
    std::vector<int32_t> c = bench.candidates_for(0, &circles, &rotation);
    EXPECT_EQ(count_of(c, big), 3);   // 3 x 30 <= 100 < 4 x 30
    EXPECT_EQ(count_of(c, small), 2); // the second run starts its own sum
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(std::count(c.begin(), c.end(), 7), 0);
    EXPECT_EQ(circles, 0);
    EXPECT_EQ(rotation, 1); // a 4 x 4 square keeps one rotation

    // Three of the big parts went to an earlier sheet.
    bench.result.part_stock[0] = 0;
    bench.result.part_stock[2] = 0;
    bench.result.part_stock[4] = 0;
    c = bench.candidates_for(0);
    EXPECT_EQ(count_of(c, {0, 2, 4}), 0);
    EXPECT_EQ(count_of(c, {1, 3}), 2);

    // A stock item without an outline gets no candidates.
    EXPECT_TRUE(bench.candidates_for(1).empty());
}

TEST(ChooseSheetParts, FlagsFollowTheUnplacedRuns)
{
    t_bench bench;
    bench.add_circle_part(3, 2);
    bench.add_rectangle_part(5, 2, 90); // two kept rotations
    bench.add_rectangle_stock(50, 50);
    bench.prepare();
    uint8_t circles = 0;
    uint8_t rotation = 0;
    bench.candidates_for(0, &circles, &rotation);
    EXPECT_EQ(circles, 0);
    EXPECT_EQ(rotation, 0);

    bench.result.part_stock[2] = 0; // the rectangle is placed
    bench.candidates_for(0, &circles, &rotation);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(rotation, 1);
}

// ---------------------------------------------------------------------------
// Rotation strategies

TEST(ChooseRotations, StrategiesOnAPartWithFourRotations)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90); // 4 x 3, 3 x 4, 4 x 3, 3 x 4
    bench.add_rectangle_stock(50, 50);
    bench.prepare();
    ASSERT_EQ(bench.parts.items[0].num_rotations, 4);
    const std::vector<int32_t> c = {0};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 1);
    ASSERT_EQ(s.allowed_count[0], 4);

    const struct {
        int strategy;
        std::vector<int> expected;
    } cases[] = {
        {0, {1, 0, 0, 0}},  {4, {1, 0, 1, 0}},  {19, {1, 0, 1, 0}}, // 19 mod 15 = 4
        {2, {0, 1, 0, 0}},  {6, {0, 1, 0, 1}},  {8, {1, 1, 1, 1}},
        {10, {0, 1, 1, 1}}, {12, {1, 1, 1, 1}}, {13, {1, 1, 1, 1}},
    };
    for (const auto& k : cases) {
        choose_rotations(bench.parts, c.data(), 1, k.strategy, s, bench.parameters.precision, bench.random);
        EXPECT_EQ(allowed_of(s, 0), k.expected) << "strategy " << k.strategy;
    }
}

TEST(ChooseRotations, StrategiesWithMirroredPositions)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1);
    bench.add_rectangle_stock(50, 50);
    bench.prepare();
    const std::vector<int32_t> c = {0};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 1);
    ASSERT_EQ(s.allowed_count[0], 8);

    const struct {
        int strategy;
        std::vector<int> expected;
    } cases[] = {
        {0, {1, 0, 0, 0, 0, 0, 0, 0}},  {1, {1, 1, 0, 0, 0, 0, 0, 0}}, {4, {1, 0, 0, 0, 1, 0, 0, 0}},
        {5, {1, 1, 0, 0, 1, 1, 0, 0}},  {9, {1, 1, 1, 1, 1, 1, 1, 1}}, {12, {1, 0, 1, 0, 1, 0, 1, 0}},
        {13, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& k : cases) {
        choose_rotations(bench.parts, c.data(), 1, k.strategy, s, bench.parameters.precision, bench.random);
        EXPECT_EQ(allowed_of(s, 0), k.expected) << "strategy " << k.strategy;
    }
}

TEST(ChooseRotations, RandomStrategyIsReproduciblePerSeed)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1, 12);
    bench.add_rectangle_stock(100, 100);
    bench.prepare();
    std::vector<int32_t> c(12);
    for (int i = 0; i < 12; ++i)
        c[size_t(i)] = i;
    t_nesting_solution a;
    t_nesting_solution b;
    a.init_for_parts(bench.parts, c.data(), 12);
    b.init_for_parts(bench.parts, c.data(), 12);

    auto draw = [&](t_nesting_solution& s, unsigned seed) {
        bench.random.seed(seed);
        choose_rotations(bench.parts, c.data(), 12, 14, s, bench.parameters.precision, bench.random);
        return std::vector<uint8_t>(s.allowed_bytes, s.allowed_bytes + s.allowed_total);
    };
    const std::vector<uint8_t> first = draw(a, 5);
    EXPECT_EQ(draw(b, 5), first);
    EXPECT_NE(draw(b, 6), first);
    // The bytes are those of the runtime's rand() mod 2 in order.
    srand(5);
    for (uint8_t byte : first)
        EXPECT_EQ(int(byte), rand() % 2);
}

TEST(ShuffleOrder, IsAPermutationDrawnLikeTheRuntime)
{
    t_runtime_random random;
    random.seed(3);
    std::vector<int32_t> order(9);
    shuffle_order(order.data(), 9, random);
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(sorted[size_t(i)], i);

    std::vector<int32_t> expected(9);
    for (int i = 0; i < 9; ++i)
        expected[size_t(i)] = i;
    srand(3);
    for (int m = 9; m >= 2; --m)
        std::swap(expected[size_t(rand() % m)], expected[size_t(m - 1)]);
    EXPECT_EQ(order, expected);
}

// ---------------------------------------------------------------------------
// Placement

TEST(PlaceSolution, APartThatFitsOnlyInAnotherRotationComesInTheSecondPass)
{
    t_bench bench;
    bench.add_rectangle_part(2, 6, 90); // part 0: 2 wide, 6 high; turned 6 x 2
    bench.add_rectangle_part(2, 2, 0);  // part 1
    bench.add_rectangle_stock(20, 3);
    bench.prepare();
    const std::vector<int32_t> c = {0, 1};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 2);
    const t_nesting_part& tall = bench.parts.items[0];
    ASSERT_EQ(tall.num_positions_1x, 2);
    // Only the upright position, which is too high for the sheet, is allowed.
    const int32_t upright = t_bench::position_of(tall, 0, 0);
    ASSERT_GE(upright, 0);
    s.allowed[0][upright] = 1;
    s.allowed[1][0] = 1;

    t_nesting_sheet sheet;
    place_and_build(bench, s, c, sheet);
    ASSERT_EQ(s.placed_count, 2);
    EXPECT_EQ(s.placements[0].index, 1); // fits in its allowed rotation: pass 0
    EXPECT_EQ(s.placements[1].index, 0); // pass 1, turned
    EXPECT_EQ(s.placements[1].rotation_index, 1);
    EXPECT_NEAR(s.placements[1].position_x, 2, 1e-6);
    EXPECT_NEAR(s.placed_area, 16, 1e-9);
    EXPECT_NEAR(sheet.pieces[1].polygon->bbox.L, 6, 1e-9);
    EXPECT_NEAR(sheet.pieces[1].polygon->bbox.W, 2, 1e-9);
    nesting_bench::check_sheet_on_grid(sheet, 20, 3, 0.25);
}

TEST(PlaceSolution, IdenticalNeighbourIsNotTriedAfterAnUnplacedOne)
{
    // Part order by box area: 1, 2 (identical, 2 x 6), then 0 (2 x 2). The
    // groups are those of the order positions, not of the part indexes.
    t_bench bench;
    bench.add_rectangle_part(2, 2, 0);
    bench.add_rectangle_part(2, 6, 90, 0, 2);
    bench.add_rectangle_stock(20, 3);
    bench.prepare();
    ASSERT_EQ(bench.part_order, (std::vector<int32_t>{1, 2, 0}));
    const std::vector<int32_t> c = {1, 2, 0};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 3);
    const t_nesting_part& tall = bench.parts.items[1];
    s.allowed[0][t_bench::position_of(tall, 0, 0)] = 1; // part 1: upright only, does not fit
    s.allowed[1][t_bench::position_of(tall, 1, 0)] = 1; // part 2: lying only, would fit
    s.allowed[2][0] = 1;

    t_raster_shape work;
    place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
    // Pass 0: part 1 fails, part 2 is skipped, part 0 is placed. Pass 1: part
    // 1 lies down; part 2 now tries only its upright position, which fails.
    ASSERT_EQ(s.placed_count, 2);
    EXPECT_EQ(s.placements[0].index, 0);
    EXPECT_EQ(s.placements[1].index, 1);
}

TEST(PlaceSolution, SmallerXWinsOnTheSameRowAndTheFirstPositionKeepsTies)
{
    // A 2 x 1 rectangle on an empty sheet: lying (2 x 1) and upright (1 x 2)
    // both fit at (0, 0).
    t_bench bench;
    bench.add_rectangle_part(2, 1, 90);
    bench.add_rectangle_stock(10, 10);
    bench.prepare();
    const std::vector<int32_t> c = {0};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 1);
    choose_rotations(bench.parts, c.data(), 1, 13, s, bench.parameters.precision, bench.random);
    t_raster_shape work;
    place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
    ASSERT_EQ(s.placed_count, 1);
    // Both fit at (0, 0): the first index-grid position stays.
    EXPECT_EQ(s.placements[0].rotation_index, bench.parts.items[0].index_grid[0].relative_rotation_index);
    EXPECT_NEAR(s.placements[0].position_x, 0, 1e-9);
}

TEST(PlaceSolution, CutterTypeOneShiftsTheMergedOffsetRasterByWholeRows)
{
    t_bench bench;
    bench.parameters.cutter_type = 1;
    bench.parameters.cutter_diameter = 2.5;
    bench.parameters.resolution = 1;
    bench.add_rectangle_part(10, 10, 0, 0, 2);
    bench.add_rectangle_stock(40, 30);
    bench.prepare();
    EXPECT_EQ(cutter_rows(bench.parameters), 3);

    const std::vector<int32_t> c = bench.candidates_for(0);
    ASSERT_EQ(c.size(), 2u);
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 2);
    choose_rotations(bench.parts, c.data(), 2, 0, s, bench.parameters.precision, bench.random);
    t_raster_shape work;
    place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
    ASSERT_EQ(s.placed_count, 2);
    // The true raster of the first part sits at the origin; the second keeps
    // 3 = k x resolution away from it (an offset grown by 3 and shifted back
    // by 3 rows and 3 x_scale units).
    EXPECT_NEAR(s.placements[0].position_x, 0, 1e-9);
    EXPECT_NEAR(s.placements[0].position_y, 0, 1e-9);
    EXPECT_NEAR(s.placements[1].position_x, 13, 1e-6);
    EXPECT_NEAR(s.placements[1].position_y, 0, 1e-9);
    // The two offset rasters (grown by 3, shifted back by 3) join into one
    // interval from -3 to 26 on sheet rows 0 .. 12; row 13 keeps only the
    // sheet's border.
    const int64_t right = int64_t(std::llround(26 * bench.x_scale));
    EXPECT_NEAR(double(work.rows[5].items[0].end), double(right), 2.0);
    EXPECT_NEAR(double(work.rows[0].items[0].start), double(-3 * bench.x_scale), 2.0);
    EXPECT_GT(work.rows[12].items[0].end, 0); // the rounded top corner of the offset
    EXPECT_EQ(work.rows[13].items[0].end, 0);

    const std::vector<int> k_cases[] = {{0, 1, 0}, {25, 10, 3}, {3, 1, 3}, {30, 10, 3}, {1, 2, 1}};
    for (const auto& k : k_cases) {
        t_true_shape_parameters p;
        p.cutter_diameter = k[0] / 10.0;
        p.resolution = k[1] / 10.0;
        EXPECT_EQ(cutter_rows(p), k[2]) << k[0] << " " << k[1];
    }
}

// The rasters remember where their last search ended; every placement starts
// that memo afresh, so placing the same solution again gives the same layout.
TEST(PlaceSolution, PlacingAgainGivesTheSameLayout)
{
    t_bench bench;
    bench.add_polygon_part(k_l_shape, 90, 1, 6);
    bench.add_rectangle_part(3, 2, 90, 0, 4);
    bench.add_rectangle_stock(14, 9);
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    const int32_t n = int32_t(c.size());
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), n);
    choose_rotations(bench.parts, c.data(), n, 13, s, bench.parameters.precision, bench.random);
    t_raster_shape work;
    std::vector<std::vector<double>> layouts;
    for (int round = 0; round < 2; ++round) {
        place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
        std::vector<double> layout;
        for (int f = 0; f < s.placed_count; ++f) {
            layout.push_back(s.placements[f].index);
            layout.push_back(s.placements[f].position_x);
            layout.push_back(s.placements[f].position_y);
        }
        layout.push_back(s.used_box.max.y);
        layouts.push_back(layout);
    }
    EXPECT_GT(s.placed_count, 6);
    EXPECT_EQ(layouts[0], layouts[1]);
}

// The box of a solution describes its latest layout, not the union with the
// layout it held before (the search places copies of earlier solutions).
TEST(PlaceSolution, UsedBoxDescribesOnlyTheNewLayout)
{
    t_bench bench;
    bench.add_rectangle_part(2, 6, 90);
    bench.add_rectangle_stock(20, 20);
    bench.prepare();
    const std::vector<int32_t> c = {0};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 1);
    const t_nesting_part& part = bench.parts.items[0];
    t_raster_shape work;
    s.allowed[0][t_bench::position_of(part, 0, 0)] = 1;
    place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
    EXPECT_NEAR(s.used_box.max.y, 6, 1e-9);
    s.allowed[0][t_bench::position_of(part, 0, 0)] = 0;
    s.allowed[0][t_bench::position_of(part, 1, 0)] = 1;
    place_solution(s, bench.context, bench.stock.items[0], c.data(), work);
    EXPECT_NEAR(s.used_box.max.y, 2, 1e-9);
    EXPECT_NEAR(s.used_box.max.x, 6, 1e-9);
}

TEST(PlaceSolution, StockHoleIsNeverCovered)
{
    t_bench bench;
    bench.add_rectangle_part(3, 3, 0, 0, 8);
    bench.add_rectangle_stock_with_hole(12, 9, 3, 3, 3);
    bench.prepare();
    const std::vector<int32_t> c = bench.candidates_for(0);
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), int32_t(c.size()));
    choose_rotations(bench.parts, c.data(), int32_t(c.size()), 13, s, bench.parameters.precision, bench.random);
    t_nesting_sheet sheet;
    place_and_build(bench, s, c, sheet);
    EXPECT_EQ(s.placed_count, 8); // 11 free cells of 3 x 3 around the hole
    for (int k = 0; k < sheet.num_pieces; ++k)
        EXPECT_FALSE(sheet.pieces[k].polygon->contains_point(t_point(4.5, 4.5)));
    nesting_bench::check_sheet_on_grid(sheet, 12, 9, 0.25);
}

// Many random instances: every placed raster lies on free sheet cells and
// shares no cell with another placed raster, and the built pieces share no
// point and stay on the sheet, for every start orientation and both cutter
// types.
TEST(PlaceSolution, RandomLayoutsNeverOverlap)
{
    t_runtime_random dice;
    dice.seed(2024);
    auto roll = [&dice](int n) { return int(dice.next() % n); };
    int total_placed = 0;
    for (int round = 0; round < 32; ++round) {
        t_bench bench;
        bench.parameters.starting_corner = uint8_t(round % 4);
        bench.parameters.starting_direction = uint8_t((round / 4) % 2);
        bench.parameters.cutter_type = uint8_t(roll(2));
        const double gaps[] = {0, 0.5, 1.5};
        bench.parameters.cutter_diameter = gaps[roll(3)];
        bench.parameters.resolution = roll(2) ? 1.0 : 0.5;
        bench.parameters.random_seed = round;
        const double length = 15 + roll(30);
        const double width = 10 + roll(20);
        const int n = 4 + roll(9);
        for (int i = 0; i < n; ++i) {
            const double step = roll(2) ? 90 : 0;
            const uint8_t mirror = uint8_t(roll(2));
            switch (roll(3)) {
            case 0:
                bench.add_rectangle_part(1 + roll(9), 1 + roll(7), step, mirror);
                break;
            case 1: {
                std::vector<t_point> l = k_l_shape;
                const double f = 1 + roll(3);
                for (t_point& p : l)
                    p = t_point(p.x * f, p.y * f);
                bench.add_polygon_part(l, step, mirror);
                break;
            }
            default:
                bench.add_circle_part(0.5 + roll(4));
                break;
            }
        }
        bench.add_rectangle_stock(length, width);
        bench.prepare();
        const std::vector<int32_t> c = bench.candidates_for(0);
        if (c.empty())
            continue;
        const int32_t count = int32_t(c.size());
        t_nesting_solution s;
        s.init_for_parts(bench.parts, c.data(), count);
        shuffle_order(s.order, count, bench.random);
        choose_rotations(bench.parts, c.data(), count, roll(15), s, bench.parameters.precision, bench.random);
        s.fill_variant = uint8_t(roll(2));
        t_nesting_sheet sheet;
        place_and_build(bench, s, c, sheet);
        total_placed += s.placed_count;

        // Every part at most once, and only candidates.
        std::set<int32_t> seen;
        for (int f = 0; f < s.placed_count; ++f) {
            EXPECT_TRUE(seen.insert(s.placements[f].index).second);
            EXPECT_NE(std::find(c.begin(), c.end(), s.placements[f].index), c.end());
        }

        // Raster cells: the searched raster of each placement is clear of the
        // sheet raster and of the merged rasters of the parts placed before.
        const bool true_rasters = bench.parameters.cutter_type == 1;
        const t_raster_shape_list& searched = (true_rasters ? bench.part_grids : bench.offset_part_grids).lists[0];
        const t_raster_shape_list& merged = bench.offset_part_grids.lists[0];
        const t_raster_shape& stock_raster = bench.stock_grids.items[bench.stock.items[0].index_grid];
        const int32_t k = cutter_rows(bench.parameters);
        const int32_t shift_x = true_rasters ? int32_t(k * bench.x_scale * bench.parameters.resolution) : 0;
        const int32_t shift_rows = true_rasters ? k : 0;
        struct placed_raster {
            const t_raster_shape* searched;
            const t_raster_shape* merged;
            int32_t x;
            int32_t row;
        };
        std::vector<placed_raster> done;
        for (int f = 0; f < s.placed_count; ++f) {
            const t_nesting_piece& piece = s.placements[f];
            const t_nesting_part& part = bench.parts.items[piece.index];
            const int32_t j = t_bench::position_of(part, piece.rotation_index, piece.mirrored);
            ASSERT_GE(j, 0);
            const int32_t g = part.index_grid[j].grid_index;
            const int32_t x = int32_t(std::llround(piece.position_x * bench.x_scale));
            const int32_t row = int32_t(std::llround(piece.position_y / bench.parameters.resolution));
            int32_t next_x = 0;
            int32_t skip = 0;
            EXPECT_FALSE(raster_collides(stock_raster, searched.items[g], x, row, next_x, skip)) << "round " << round;
            for (const placed_raster& earlier : done)
                EXPECT_FALSE(rasters_overlap(searched.items[g], x, row, *earlier.merged, earlier.x - shift_x,
                                             earlier.row - shift_rows))
                    << "round " << round << " piece " << f;
            done.push_back({&searched.items[g], &merged.items[g], x, row});
        }

        // The built pieces on a grid of cells, in the frame of the oriented
        // stock outline.
        const t_bounding_box& box = bench.stock.items[0].oriented_polygon->bbox;
        nesting_bench::check_sheet_on_grid(sheet, box.L, box.W, 0.5, box.min.x, box.min.y);
    }
    EXPECT_GT(total_placed, 100);
}

// A part that fits nowhere on the empty sheet is found out by one scan of the
// empty sheet and then passed over on that sheet shape, which changes no
// layout: placing with the remembered answers gives what placing afresh gives.
TEST(PlaceSolution, APartThatFitsNowhereOnTheEmptySheetIsPassedOverWithoutChangingTheLayout)
{
    t_bench bench;
    bench.add_rectangle_part(12, 11, 90);         // part 0: too large for the holed sheet
    bench.add_polygon_part(k_l_shape, 90, 1, 4);  // parts 1-4
    bench.add_rectangle_part(3, 2, 90, 0, 6);     // parts 5-10
    bench.add_rectangle_stock_with_hole(20, 20, 6, 6, 8);
    bench.add_rectangle_stock(20, 20);
    bench.prepare();
    ASSERT_EQ(bench.stock_grids.count, 2);
    std::vector<int32_t> c(size_t(bench.parts.count));
    for (int32_t k = 0; k < bench.parts.count; ++k)
        c[size_t(k)] = bench.part_order[size_t(k)];
    const int32_t n = int32_t(c.size());
    ASSERT_EQ(c[0], 0); // the largest box comes first

    auto layout_of = [](const t_nesting_solution& s) {
        std::vector<double> layout;
        for (int f = 0; f < s.placed_count; ++f)
            layout.insert(layout.end(), {double(s.placements[f].index), double(s.placements[f].rotation_index),
                                         s.placements[f].position_x, s.placements[f].position_y});
        return layout;
    };
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), n);
    t_raster_shape work;
    for (int round = 0; round < 6; ++round) {
        choose_rotations(bench.parts, c.data(), n, round == 0 ? 13 : 14, s, bench.parameters.precision,
                         bench.random);
        shuffle_order(s.order, n, bench.random);
        for (int32_t sheet = 0; sheet < 2; ++sheet) {
            place_solution(s, bench.context, bench.stock.items[sheet], c.data(), work);
            const std::vector<double> remembered = layout_of(s);
            t_placement_context fresh = bench.context;
            fresh.empty_sheet_fit.clear();
            place_solution(s, fresh, bench.stock.items[sheet], c.data(), work);
            EXPECT_EQ(layout_of(s), remembered) << "round " << round << " sheet " << sheet;
            bool big_placed = false;
            for (int f = 0; f < s.placed_count; ++f)
                big_placed = big_placed || s.placements[f].index == 0;
            EXPECT_EQ(big_placed, sheet == 1) << "round " << round;
        }
    }
    // What is remembered: per sheet raster and part raster, 2 for the large
    // part's rasters on the holed sheet, 1 for every raster found to fit.
    const t_raster_shape_list& searched = bench.offset_part_grids.lists[0];
    ASSERT_EQ(bench.context.empty_sheet_fit.size(), size_t(2 * searched.count));
    const t_nesting_part& big = bench.parts.items[0];
    for (int32_t j = 0; j < big.num_positions_1x; ++j) {
        const size_t g = size_t(big.index_grid[j].grid_index);
        EXPECT_EQ(bench.context.empty_sheet_fit[g], 2) << "position " << j;
        EXPECT_EQ(bench.context.empty_sheet_fit[size_t(searched.count) + g], 1) << "position " << j;
    }
}
