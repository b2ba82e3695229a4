/*
 * Drives the nesting engine's raster building end to end and checks its results. For parts,
 * `t_prepared_parts` runs the preparation chain (areas, ordering, grouping, per-part preparation,
 * index grids, raster count), then the true and offset rasterisation passes, and the tests inspect
 * each part's index grid entries and the row intervals of the built rasters. For sheets,
 * `prepare_stock` runs the matching stock chain, then `rasterize_stock_list` fills one raster per
 * distinct sheet. A global step counter paired with a stop flag lets tests count progress calls
 * and request a stop after a given number of steps.
 */
#include "engines/nesting/raster_arrays.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Tolerance passed both to `set_part` and to the equality checks `equals` and `all_identical`.
const double k_tol = 1e-6;
// One raster row as (start, end) pairs, so whole rows compare with a single `EXPECT_EQ`.
typedef std::vector<std::pair<int, int>> t_row;

// Copies the intervals of row r in stored order; r must be a valid row of the raster.
t_row row_of(const t_raster_shape& raster, int r)
{
    t_row out;
    for (int32_t i = 0; i < raster.rows[r].count; ++i)
        out.push_back({raster.rows[r].items[i].start, raster.rows[r].items[i].end});
    return out;
}

// Sets part k as a type 0 outline with one vertex per point, the given rotation step and mirror
// flag, and id 100 + k. A failing `ASSERT_TRUE` here only returns from this helper; the calling
// test goes on.
void fill_polygon(t_nesting_part& part, int32_t k, std::initializer_list<t_point> points, double step,
                  uint8_t mirror)
{
    ASSERT_TRUE(part.set_part(k, 0, int32_t(points.size()), 0, mirror, 0, 0, 0, step, 0, 0, 100 + k, k_tol));
    int j = 0;
    for (const t_point& p : points)
        ASSERT_TRUE(part.set_vertex(j++, 0, p.x, p.y));
}

void fill_rectangle(t_nesting_part& part, int32_t k, double length, double width, double step, uint8_t mirror)
{
    // Corner at the origin, with the length along x and the width along y.
    fill_polygon(part, k, {{0, 0}, {length, 0}, {length, width}, {0, width}}, step, mirror);
}

void fill_circle(t_nesting_part& part, int32_t k, double radius, uint8_t mirror)
{
    // Type 1 with no vertices; the radius fills all three size arguments.
    ASSERT_TRUE(part.set_part(k, 1, 0, 0, mirror, radius, radius, radius, 0, 0, 0, 100 + k, k_tol));
}

// The engine's preparation of the parts, up to the rasters: areas, order,
// groups, per-part preparation and index grids, raster count.
struct t_prepared_parts {
    t_nesting_part_list parts;
    std::vector<int32_t> order;
    t_true_shape_parameters parameters;
    // Number of rasters the parts need, written by `count_part_rasters`.
    int32_t n = 0;

    // Areas come first because ordering and grouping compare parts by them; index grids are
    // initialised before `count_part_rasters` and before the passes write entries into them.
    void prepare()
    {
        for (int32_t i = 0; i < parts.count; ++i)
            compute_part_areas(parts.items[i], parameters.precision);
        // Every slot starts at -1 so that `order_parts` fills the whole permutation.
        order.assign(size_t(parts.count), -1);
        parts.order_parts(order.data(), parameters.precision);
        parts.assign_part_groups(order.data(), parameters.precision);
        for (int32_t i = 0; i < parts.count; ++i) {
            t_nesting_part& part = parts.items[i];
            if (part.type == 1) {
                prepare_circle_part(part, parameters);
                init_circle_index_grid(part);
            } else {
                prepare_polygon_part(part, parameters, false, false);
                init_polygon_index_grid(part);
            }
        }
        // The raster count must be known before `rasterize` sizes the lists with n.
        parts.count_part_rasters(order.data(), parameters.rotation_center != 0, n, parameters.precision);
    }

    // Both part passes as the engine runs them.
    bool rasterize(t_raster_list_pair& offset_grids, t_raster_list_pair& true_grids, double x_scale,
                   t_raster_step_function step = nullptr, const uint8_t* stop = nullptr)
    {
        // True rasters are only built for cutter type 1; otherwise the true list keeps count 0, as
        // the first test checks.
        if (parameters.cutter_type == 1)
            true_grids.lists[0].reset(n);
        offset_grids.lists[0].reset(n);
        const bool ignore = parameters.rotation_center != 0;
        const bool mirror_rows = parameters.starting_direction != 0;
        // The true pass runs first, and a false result (a stop) skips the offset pass entirely.
        if (!rasterize_true_part_rotations(parts, order.data(), ignore, mirror_rows, parameters.cutter_type,
                                           true_grids, parameters.resolution, parameters.precision, x_scale, step,
                                           stop))
            return false;
        return rasterize_part_rotations(parts, order.data(), ignore, mirror_rows, offset_grids, step,
                                        parameters.resolution, parameters.precision, x_scale, stop);
    }
};

// One index grid position: the raster it uses, its rotation index, and whether it is mirrored.
struct t_entry {
    int grid_index, rotation, mirrored;
    bool operator==(const t_entry& o) const
    {
        return grid_index == o.grid_index && rotation == o.rotation && mirrored == o.mirrored;
    }
};

// Reads only the first `num_positions_1x` entries, which are the positions the passes filled.
std::vector<t_entry> grid_of(const t_nesting_part& part)
{
    std::vector<t_entry> out;
    for (int32_t i = 0; i < part.num_positions_1x; ++i)
        out.push_back({part.index_grid[i].grid_index, part.index_grid[i].relative_rotation_index,
                       part.index_grid[i].mirrored});
    return out;
}

// Globals shared by the step callback; each test that uses them resets all three first, because
// they persist between tests.
int g_steps = 0;
uint8_t g_stop = 0;
int g_stop_after = 0;
// Counts each call and raises `g_stop` once the count reaches `g_stop_after`; a limit of 0 never
// stops.
void counting_step()
{
    ++g_steps;
    if (g_stop_after > 0 && g_steps >= g_stop_after)
        g_stop = 1;
}

} // namespace

// Step 90 with mirroring gives two kept rotations times two mirror states, so 4 rasters, which all
// three identical parts share through one group.
TEST(RasterArrays, ThreeIdenticalRectanglesShareFourRasters)
{
    t_prepared_parts p;
    p.parts.allocate(3);
    for (int k = 0; k < 3; ++k)
        fill_rectangle(p.parts.items[k], k, 4, 2, 90, 1);
    p.prepare();
    EXPECT_EQ(p.n, 4);
    EXPECT_EQ(p.parts.distinct_count, 1);
    EXPECT_EQ(p.parts.identical_runs, 1);
    EXPECT_EQ(p.parts.group_ids[0], 0);
    EXPECT_EQ(p.parts.group_ids[2], 0);

    t_raster_list_pair offset_grids, true_grids;
    g_steps = 0;
    g_stop = 0;
    g_stop_after = 0;
    // With `x_scale` 10, the 4-unit length becomes a row end of 40, while the 2-unit width gives 2
    // rows under the default parameters.
    ASSERT_TRUE(p.rasterize(offset_grids, true_grids, 10.0, counting_step, &g_stop));
    // Two kept rotations, per pass one step each: the copies take no step.
    EXPECT_EQ(g_steps, 4);
    // Entries are ordered rotation-major: grid 0 plain, grid 1 mirrored, then grids 2 and 3 for
    // the second rotation.
    const std::vector<t_entry> expected = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(grid_of(p.parts.items[k]), expected) << "part " << k;

    // cutter_type 0: no true rasters, while the index grids are filled.
    EXPECT_EQ(true_grids.lists[0].count, 0);
    ASSERT_EQ(offset_grids.lists[0].count, 4);
    const t_raster_shape& flat = offset_grids.lists[0].items[0];
    const t_raster_shape& upright = offset_grids.lists[0].items[2];
    ASSERT_EQ(flat.num_rows, 2);
    EXPECT_EQ(row_of(flat, 1), (t_row{{0, 40}}));
    ASSERT_EQ(upright.num_rows, 4);
    EXPECT_EQ(row_of(upright, 3), (t_row{{0, 20}}));
    EXPECT_EQ(flat.max_row_end, 40);
    // The mirrored position is the left-right mirror of the rotated raster.
    EXPECT_EQ(offset_grids.lists[0].items[1].num_rows, 2);
    EXPECT_EQ(row_of(offset_grids.lists[0].items[1], 0), (t_row{{0, 40}}));
}

// The keys in the comments are length times width, or the bounding box for the triangle (6 x 5 =
// 30). Part 2 equals part 0, but part 1 lies between them in the order, so it gets its own raster.
TEST(RasterArrays, EqualKeysKeepSuppliedOrderAndSeparatedTwinsAreRasterisedTwice)
{
    t_prepared_parts p;
    p.parts.allocate(4);
    fill_rectangle(p.parts.items[0], 0, 4, 2, 0, 0);                   // key 8
    fill_rectangle(p.parts.items[1], 1, 2, 4, 0, 0);                   // key 8, another outline
    fill_rectangle(p.parts.items[2], 2, 4, 2, 0, 0);                   // key 8, equal to part 0
    fill_polygon(p.parts.items[3], 3, {{0, 0}, {6, 0}, {0, 5}}, 0, 0); // key 30
    p.prepare();
    // The largest key comes first; equal keys keep their supplied order 0, 1, 2.
    EXPECT_EQ(p.order, (std::vector<int32_t>{3, 0, 1, 2}));
    EXPECT_EQ(p.n, 4);
    EXPECT_EQ(p.parts.distinct_count, 4);
    EXPECT_EQ(p.parts.identical_runs, 0);
    std::vector<int32_t> groups(p.parts.group_ids, p.parts.group_ids + 4);
    EXPECT_EQ(groups, (std::vector<int32_t>{0, 1, 2, 3}));

    t_raster_list_pair offset_grids, true_grids;
    ASSERT_TRUE(p.rasterize(offset_grids, true_grids, 10.0));
    EXPECT_EQ(grid_of(p.parts.items[3]), (std::vector<t_entry>{{0, 0, 0}}));
    EXPECT_EQ(grid_of(p.parts.items[0]), (std::vector<t_entry>{{1, 0, 0}}));
    EXPECT_EQ(grid_of(p.parts.items[1]), (std::vector<t_entry>{{2, 0, 0}}));
    EXPECT_EQ(grid_of(p.parts.items[2]), (std::vector<t_entry>{{3, 0, 0}}));
    // The triangle's top row narrows to its apex band.
    EXPECT_EQ(row_of(offset_grids.lists[0].items[0], 4), (t_row{{0, 12}}));

    // Index lists into `parts.items`; the boolean and the tolerance are passed just as in the
    // `equals` call below.
    const int32_t same[] = {0, 2};
    const int32_t mixed[] = {0, 1};
    EXPECT_TRUE(p.parts.all_identical(same, 2, true, k_tol));
    EXPECT_FALSE(p.parts.all_identical(mixed, 2, true, k_tol));
}

// One rotation with mirroring gives n = 2. The offset grows the 4 x 2 rectangle to 6 x 4, so 4
// rows and L = 6 x 10 = 60.
TEST(RasterArrays, CutterTypeOneBuildsTrueRastersBesideTheOffsetOnes)
{
    t_prepared_parts p;
    p.parameters.cutter_type = 1;
    p.parameters.cutter_diameter = 1;
    p.parts.allocate(1);
    fill_rectangle(p.parts.items[0], 0, 4, 2, 0, 1);
    p.prepare();
    ASSERT_EQ(p.n, 2);
    t_raster_list_pair offset_grids, true_grids;
    ASSERT_TRUE(p.rasterize(offset_grids, true_grids, 10.0));
    ASSERT_EQ(true_grids.lists[0].count, 2);
    // The true rectangle is 4 x 2; its offset grows by 1 all round.
    EXPECT_EQ(true_grids.lists[0].items[0].num_rows, 2);
    EXPECT_EQ(row_of(true_grids.lists[0].items[0], 0), (t_row{{0, 40}}));
    EXPECT_EQ(offset_grids.lists[0].items[0].num_rows, 4);
    EXPECT_EQ(offset_grids.lists[0].items[0].L, 60);
    EXPECT_EQ(grid_of(p.parts.items[0]), (std::vector<t_entry>{{0, 0, 0}, {1, 0, 1}}));
}

// With `starting_direction` 1, the mirrored raster's row r equals the plain raster's row `num_rows
// - 1 - r`; the L shape makes reversed rows differ from the original.
TEST(RasterArrays, MirroredRowsWithStartingDirectionOne)
{
    t_prepared_parts p;
    p.parameters.starting_direction = 1;
    p.parts.allocate(1);
    // An L: wide at the bottom, narrow at the top.
    fill_polygon(p.parts.items[0], 0, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 0, 1);
    p.prepare();
    t_raster_list_pair offset_grids, true_grids;
    ASSERT_TRUE(p.rasterize(offset_grids, true_grids, 1.0));
    const t_raster_shape& plain = offset_grids.lists[0].items[0];
    const t_raster_shape& mirrored = offset_grids.lists[0].items[1];
    ASSERT_EQ(mirrored.num_rows, plain.num_rows);
    for (int r = 0; r < plain.num_rows; ++r)
        EXPECT_EQ(row_of(mirrored, r), row_of(plain, plain.num_rows - 1 - r));
}

// The mirrored circle takes two rasters and the unmirrored one takes one, giving n = 3.
TEST(RasterArrays, CirclePartsNeverWritePastTheirIndexGrid)
{
    // Equal circles that differ in mirroring are not shared.
    t_prepared_parts p;
    p.parts.allocate(2);
    fill_circle(p.parts.items[0], 0, 3, 1);
    fill_circle(p.parts.items[1], 1, 3, 0);
    p.prepare();
    EXPECT_EQ(p.n, 3);
    t_raster_list_pair offset_grids, true_grids;
    ASSERT_TRUE(p.rasterize(offset_grids, true_grids, 10.0));
    EXPECT_EQ(grid_of(p.parts.items[0]), (std::vector<t_entry>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(grid_of(p.parts.items[1]), (std::vector<t_entry>{{2, 0, 0}}));

    // A part that counts as equal to its predecessor but whose own grid has
    // less room takes only as many shared entries as it holds.
    t_prepared_parts q;
    q.parts.allocate(3);
    for (int k = 0; k < 3; ++k)
        fill_circle(q.parts.items[k], k, 3, 1);
    q.prepare();
    ASSERT_EQ(q.n, 2);
    // Changed after `prepare`, so the part still counts as equal but has no room left in its own
    // grid.
    t_nesting_part& narrow = q.parts.items[q.order[1]];
    narrow.num_rotations = 0; // no room at all; circles without holes still compare equal
    ASSERT_TRUE(narrow.equals(q.parts.items[q.order[0]], true, k_tol));
    t_raster_list_pair o2, t2;
    ASSERT_TRUE(q.rasterize(o2, t2, 10.0));
    EXPECT_EQ(grid_of(q.parts.items[q.order[0]]), (std::vector<t_entry>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(narrow.num_positions_1x, 0);
    // The part after it shares what its predecessor holds: nothing.
    EXPECT_EQ(q.parts.items[q.order[2]].num_positions_1x, 0);
}

// The stop is raised by the first step, so `rasterize` answers false after exactly one counted
// step.
TEST(RasterArrays, StopRequestEndsThePartPassAtOnce)
{
    t_prepared_parts p;
    p.parts.allocate(2);
    fill_rectangle(p.parts.items[0], 0, 4, 2, 90, 0);
    fill_rectangle(p.parts.items[1], 1, 3, 1, 90, 0);
    p.prepare();
    t_raster_list_pair offset_grids, true_grids;
    g_steps = 0;
    g_stop = 0;
    g_stop_after = 1;
    EXPECT_FALSE(p.rasterize(offset_grids, true_grids, 10.0, counting_step, &g_stop));
    EXPECT_EQ(g_steps, 1);
    // Restored so that later tests start with stopping disabled.
    g_stop_after = 0;
}

namespace {

// Rectangular sheet k with id 500 + k; when holes is above 0, one circular hole is added (radius 2
// at (5, 5), per the test below).
void fill_sheet(t_stock_shape& sheet, int32_t k, double length, double width, int32_t priority, int holes)
{
    ASSERT_TRUE(sheet.set_stock(k, 0, 4, holes, priority, 0, 0, 0, 0, 500 + k));
    ASSERT_TRUE(sheet.set_vertex(0, 0, 0, 0));
    ASSERT_TRUE(sheet.set_vertex(1, 0, length, 0));
    ASSERT_TRUE(sheet.set_vertex(2, 0, length, width));
    ASSERT_TRUE(sheet.set_vertex(3, 0, 0, width));
    if (holes > 0) {
        ASSERT_TRUE(sheet.set_hole(0, 1, 0, 7, 5, 5, 2, 0));
    }
}

// The engine's stock preparation up to the rasters; answers x_scale.
double prepare_stock(t_nesting_stock_list& stock, std::vector<int32_t>& order, t_raster_shape_list& grids,
                     const t_true_shape_parameters& parameters)
{
    order.assign(size_t(stock.count), 0);
    for (int32_t i = 0; i < stock.count; ++i)
        compute_stock_areas(stock.items[i], parameters.precision);
    stock.set_identity_order(order.data());
    stock.build_priority_groups(order.data());
    stock.assign_stock_groups(order.data(), parameters.precision);
    for (int32_t i = 0; i < stock.count; ++i) {
        // -1 marks a sheet with no raster yet; the stop test relies on later sheets keeping it.
        stock.items[i].index_grid = -1;
        prepare_stock_shape(stock.items[i], parameters);
    }
    int32_t distinct = 0;
    stock.count_distinct_stock(order.data(), distinct, parameters.precision);
    // One raster slot for each distinct sheet.
    grids.reset(distinct);
    // The longest sheet's x extent maps to 1e8 raster units; for example, sheets 20 long give
    // `x_scale` 5e6 and a right edge at 1e8, which fits in `int32_t`.
    return 1e8 / stock.largest_stock_max_x();
}

} // namespace

// Sheets 0 and 1 differ only in priority and share raster 0; the hole gives sheet 2 its own
// raster. Sheet 3, though equal to sheet 0, is expected to get a separate raster 2.
TEST(RasterArrays, SheetsDifferingOnlyInPriorityShareOneRaster)
{
    t_nesting_stock_list stock;
    stock.allocate(4);
    fill_sheet(stock.items[0], 0, 20, 10, 1, 0);
    fill_sheet(stock.items[1], 1, 20, 10, 5, 0); // another priority only
    fill_sheet(stock.items[2], 2, 20, 10, 5, 1); // with a hole
    fill_sheet(stock.items[3], 3, 20, 10, 1, 0);
    t_true_shape_parameters parameters;
    std::vector<int32_t> order;
    t_raster_shape_list grids;
    const double x_scale = prepare_stock(stock, order, grids, parameters);
    ASSERT_EQ(grids.count, 3);
    g_steps = 0;
    g_stop = 0;
    g_stop_after = 0;
    ASSERT_TRUE(rasterize_stock_list(stock, order.data(), grids, counting_step, &g_stop, parameters.resolution,
                                     parameters.precision, x_scale));
    EXPECT_EQ(g_steps, 2);
    EXPECT_EQ(stock.items[0].index_grid, 0);
    EXPECT_EQ(stock.items[1].index_grid, 0);
    EXPECT_EQ(stock.items[2].index_grid, 1);
    EXPECT_EQ(stock.items[3].index_grid, 2);
    // Each sheet row holds zero-width intervals at both borders, 0 and the scaled length.
    const int32_t right = int32_t(20 * x_scale + 0.5);
    EXPECT_EQ(row_of(grids.items[0], 5), (t_row{{0, 0}, {right, right}}));
    // The hole (radius 2 at (5, 5)) blocks the middle rows of raster 1.
    EXPECT_EQ(grids.items[1].rows[4].count, 3);
    // The hole spans x from 5 - 2 to 5 + 2, scaled and rounded like the right border.
    EXPECT_EQ(grids.items[1].rows[4].items[1].start, int32_t(3 * x_scale + 0.5));
    EXPECT_EQ(grids.items[1].rows[4].items[1].end, int32_t(7 * x_scale + 0.5));
}

// Stopping after the first step leaves only the first sheet with a raster index.
TEST(RasterArrays, StopDuringTheStockPassLeavesLaterSheetsWithoutRaster)
{
    t_nesting_stock_list stock;
    stock.allocate(3);
    fill_sheet(stock.items[0], 0, 20, 10, 0, 0);
    fill_sheet(stock.items[1], 1, 30, 10, 0, 0);
    fill_sheet(stock.items[2], 2, 40, 10, 0, 0);
    t_true_shape_parameters parameters;
    std::vector<int32_t> order;
    t_raster_shape_list grids;
    const double x_scale = prepare_stock(stock, order, grids, parameters);
    g_steps = 0;
    g_stop = 0;
    g_stop_after = 1;
    EXPECT_FALSE(rasterize_stock_list(stock, order.data(), grids, counting_step, &g_stop, parameters.resolution,
                                      parameters.precision, x_scale));
    g_stop_after = 0;
    EXPECT_EQ(stock.items[0].index_grid, 0);
    EXPECT_EQ(stock.items[1].index_grid, -1);
    EXPECT_EQ(stock.items[2].index_grid, -1);
}

// `reset(n)` sets count to n with each item's `LowerBoundY` at -1; `reset(0)` leaves items null,
// and a negative size acts like 0.
TEST(RasterArrays, ListResetAndPairLifecycle)
{
    t_raster_shape_list list;
    list.reset(3);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.items[2].LowerBoundY, -1);
    list.reset(0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr);
    list.reset(-4);
    EXPECT_EQ(list.count, 0);
    t_raster_list_pair pair;
    // A pair always holds two lists, both empty until they are reset.
    EXPECT_EQ(pair.num_lists, 2);
    EXPECT_EQ(pair.lists[1].count, 0);
}
