// The nester's component interface: version, parameter setters and their
// clamps, run-state guards, input setters and read-back, the result getters
// and the sheet cursor.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engines/nesting/nesting_optimizer.h"
#include "nesting_run_helpers.h"

using namespace nesting_run;

// A fresh optimizer must be idle, have the sheet cursor cleared (index -1, no node) and no
// callback set, and start at optimization level 1 and resolution 1 with empty part and stock
// lists; later tests compare against these defaults.
TEST(NestingOptimizer, ConstructionIsIdleWithTheVersionAndDefaults)
{
    t_nesting_optimizer opt;
    EXPECT_STREQ(opt.get_version(), "2020.10.30.0");
    EXPECT_TRUE(opt.is_idle());
    EXPECT_EQ(opt.last_sheet_index, -1);
    EXPECT_EQ(opt.last_sheet_node, nullptr);
    EXPECT_FALSE(opt.on_progress.is_set());
    EXPECT_FALSE(opt.on_finished.is_set());
    EXPECT_FALSE(opt.on_prepared.is_set());
    EXPECT_FALSE(opt.on_part_prepared.is_set());
    EXPECT_EQ(opt.engine.parameters.optimization_level, 1);
    EXPECT_EQ(opt.engine.parameters.resolution, 1.0);
    EXPECT_EQ(opt.engine.parts.count, 0);
    EXPECT_EQ(opt.engine.stock.count, 0);
}

TEST(NestingOptimizer, ParameterSettersClampAsTheTableSays)
{
    t_nesting_optimizer opt;
    // p refers to the engine's stored parameters, so each check reads what a setter actually kept;
    // only precision is read back through its getter.
    const t_true_shape_parameters& p = opt.engine.parameters;
    double precision = 0;

    // Each row pairs an input with the precision kept: 2e-8 and 0.01 are stored as given, while
    // 1e-8, 1e-9, zero and negatives all fall back to 1e-6.
    struct {
        double in;
        double stored;
    } const precisions[] = {{1e-9, 1e-6}, {2e-8, 2e-8}, {1e-8, 1e-6}, {0, 1e-6}, {-3, 1e-6}, {0.01, 0.01}};
    for (const auto& c : precisions) {
        opt.set_precision(c.in);
        opt.get_precision(precision);
        EXPECT_EQ(precision, c.stored) << c.in;
    }

    // Zero and negative resolutions leave 1.0 stored, and a positive 0.25 is kept.
    opt.set_resolution(0);
    EXPECT_EQ(p.resolution, 1.0);
    opt.set_resolution(-2);
    EXPECT_EQ(p.resolution, 1.0);
    opt.set_resolution(0.25);
    EXPECT_EQ(p.resolution, 0.25);

    // Out-of-range values do not share one rule: corner 7 stores 0, while direction 5 and rotation
    // center 9 store 1.
    opt.set_starting_corner(7);
    EXPECT_EQ(p.starting_corner, 0);
    opt.set_starting_corner(3);
    EXPECT_EQ(p.starting_corner, 3);
    opt.set_starting_direction(5);
    EXPECT_EQ(p.starting_direction, 1);
    opt.set_starting_direction(0);
    EXPECT_EQ(p.starting_direction, 0);
    opt.set_rotation_center(9);
    EXPECT_EQ(p.rotation_center, 1);
    opt.set_rotation_center(0);
    EXPECT_EQ(p.rotation_center, 0);

    // Unlike the settings above, an unknown cutter type is dropped rather than mapped, as the next
    // step shows.
    opt.set_cutter_type(1);
    EXPECT_EQ(p.cutter_type, 1);
    opt.set_cutter_type(2); // ignored: the previous value stays
    EXPECT_EQ(p.cutter_type, 1);
    opt.set_cutter_type(0);
    EXPECT_EQ(p.cutter_type, 0);

    // Zero and negative levels store 1; the upper clamp is checked in the next test.
    opt.set_optimization_level(0);
    EXPECT_EQ(p.optimization_level, 1);
    opt.set_optimization_level(-5);
    EXPECT_EQ(p.optimization_level, 1);
    opt.set_optimization_level(30);
    EXPECT_EQ(p.optimization_level, 30);

    opt.set_cutter_diameter(-1.5); // no clamp
    EXPECT_EQ(p.cutter_diameter, -1.5);
    opt.set_cutter_diameter(2.5);
    EXPECT_EQ(p.cutter_diameter, 2.5);
    // The seed keeps its sign and the thread count is stored as given.
    opt.set_random_seed(-77);
    EXPECT_EQ(p.random_seed, -77);
    opt.set_num_threads(8);
    EXPECT_EQ(p.num_threads, 8);
}

// NaN and infinity must not reach the parameters: precision and resolution fall back to their
// defaults, and the cutter diameter keeps its previous value.
TEST(NestingOptimizer, AbsurdParameterValuesAreMadeSafe)
{
    t_nesting_optimizer opt;
    const t_true_shape_parameters& p = opt.engine.parameters;
    const double nan = std::nan("");
    double precision = 0;
    opt.set_precision(nan);
    opt.get_precision(precision);
    EXPECT_EQ(precision, 1e-6);
    opt.set_precision(HUGE_VAL);
    opt.get_precision(precision);
    EXPECT_EQ(precision, 1e-6);
    opt.set_resolution(nan);
    EXPECT_EQ(p.resolution, 1.0);
    opt.set_resolution(HUGE_VAL);
    EXPECT_EQ(p.resolution, 1.0);
    // Setting 2 first lets the NaN case tell a kept previous value apart from a reset to zero.
    opt.set_cutter_diameter(2);
    opt.set_cutter_diameter(nan);
    EXPECT_EQ(p.cutter_diameter, 2.0);
    // The population grows with the level: a level from a damaged file
    // must not size it.
    opt.set_optimization_level(2147483647);
    // The largest int32 level is clamped to 1000.
    EXPECT_EQ(p.optimization_level, 1000);
}

// ---------------------------------------------------------------------------
// During a run

namespace {

// State shared with the on_prepared callback through its int64 user value. idle_seen starts true,
// so the check that it is false fails if the callback never ran.
struct t_during_run {
    t_nesting_optimizer* opt;
    bool idle_seen = true;
    int calls = 0;
};

// Runs once the run is prepared. It records whether the optimizer reports idle, then calls every
// setter, so the test can see which ones act mid-run: only the seed and the precision are stored.
void change_parameters_while_running(int64_t user, double)
{
    t_during_run* d = reinterpret_cast<t_during_run*>(user);
    t_nesting_optimizer& opt = *d->opt;
    d->idle_seen = opt.is_idle();
    d->calls++;
    opt.set_optimization_level(5);
    opt.set_random_seed(99);
    opt.set_precision(2e-6);
    opt.set_resolution(3);
    opt.set_starting_corner(2);
    opt.set_cutter_type(1);
    opt.set_cutter_diameter(4);
    // Had these counts of 0 been accepted, the run would have lost its parts and stock; the layout
    // check in the test shows they were kept.
    opt.set_number_of_parts(0);
    opt.set_number_of_stock(0);
}

// Rectangles of many sizes and a triangle with 12 rotations: the random
// individuals of a level-30 search decide some of the layout.
const std::vector<t_item>& seed_parts()
{
    // The list is built once by an immediately invoked lambda, so every seeded run and the hooked
    // run below use the same vector: eight rectangles, two each with a 90 step, and three
    // triangles with a 30 step.
    static const std::vector<t_item> parts = [] {
        std::vector<t_item> list;
        const double sizes[][2] = {{23, 7}, {11, 19}, {31, 5}, {9, 9}, {17, 13}, {6, 27}, {14, 8}, {21, 11}};
        for (const auto& s : sizes)
            list.push_back(item(rectangle(0, 0, s[0], s[1]), 2, 90));
        list.push_back(item(polygon({t_point(0, 0), t_point(24, 0), t_point(6, 18)}), 3, 30));
        return list;
    }();
    return parts;
}

const std::vector<t_item>& seed_stock()
{
    // Four 50 x 45 sheets.
    static const std::vector<t_item> stock = {item(rectangle(0, 0, 50, 45), 4)};
    return stock;
}

// A fresh level-30 optimizer with the given seed; only the sheets of the run are kept for
// comparison.
std::vector<t_sheet_record> seeded_layout(int32_t seed)
{
    t_nesting_optimizer opt;
    opt.set_optimization_level(30);
    opt.set_random_seed(seed);
    return run_nesting(opt, seed_parts(), seed_stock()).sheets;
}

// Layouts are equal only if the sheet and piece counts match and every piece, taken in order, has
// the same part, offsets, angle and mirroring. The comparison is exact with ==, so it relies on
// one seed always giving the same layout.
bool same_layout(const std::vector<t_sheet_record>& a, const std::vector<t_sheet_record>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t s = 0; s < a.size(); ++s) {
        if (a[s].pieces.size() != b[s].pieces.size())
            return false;
        for (size_t j = 0; j < a[s].pieces.size(); ++j) {
            const t_piece_record& x = a[s].pieces[j];
            const t_piece_record& y = b[s].pieces[j];
            if (x.part_index != y.part_index || x.offset_x != y.offset_x || x.offset_y != y.offset_y ||
                x.angle != y.angle || x.mirrored != y.mirrored)
                return false;
        }
    }
    return true;
}

} // namespace

// First two seeds are shown to differ. Then a seed-1 run switches to 99 from on_prepared, and a
// layout equal to seed 99's proves that the switch took effect.
TEST(NestingOptimizer, DuringARunTheLevelIsIgnoredWhileSeedAndPrecisionAct)
{
    // Find a seed whose layout differs from that of seed 1, so that the seed
    // visibly acts.
    const std::vector<t_sheet_record> seed_1 = seeded_layout(1);
    const std::vector<t_sheet_record> seed_99 = seeded_layout(99);
    ASSERT_FALSE(same_layout(seed_1, seed_99)) << "seeds 1 and 99 give the same layout";

    t_nesting_optimizer opt;
    opt.set_optimization_level(30);
    opt.set_random_seed(1);
    t_during_run during;
    during.opt = &opt;
    t_run_record run;
    // run is filled through attach; its finished_calls and sheets are read after optimize.
    attach(opt, run);
    // The address of during travels as an int64 through intptr_t and is cast back in the callback.
    // It must outlive optimize, which it does as a local here.
    opt.on_prepared.set(change_parameters_while_running, int64_t(reinterpret_cast<intptr_t>(&during)));
    feed_parts(opt, seed_parts());
    feed_stock(opt, seed_stock());
    // The checks below read the callback's effects as soon as optimize returns.
    opt.optimize(nullptr, nullptr);

    EXPECT_EQ(during.calls, 1);
    EXPECT_FALSE(during.idle_seen);
    const t_true_shape_parameters& p = opt.engine.parameters;
    // The level (30), resolution, corner and cutter settings keep their pre-run values, while seed
    // 99 and precision 2e-6, set mid-run, are stored.
    EXPECT_EQ(p.optimization_level, 30);
    EXPECT_EQ(p.resolution, 1.0);
    EXPECT_EQ(p.starting_corner, 0);
    EXPECT_EQ(p.cutter_type, 0);
    EXPECT_EQ(p.cutter_diameter, 0);
    EXPECT_EQ(p.random_seed, 99);
    EXPECT_EQ(p.precision, 2e-6);
    // The parts and stock were kept: the run placed them with seed 99, which
    // the placement loop took when it started.
    ASSERT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(same_layout(run.sheets, seed_99));
}

// Starting work from on_finished must be refused. If the nested optimize were accepted, it would
// fire on_finished again, and the count would exceed 1.
TEST(NestingOptimizer, OptimizeFromInsideARunIsRefused)
{
    struct t_nested {
        t_nesting_optimizer* opt;
        int finished = 0;
    };
    // A lambda without captures is needed to pass it as a plain callback, so it reaches this state
    // through static storage.
    static t_nested nested;
    t_nesting_optimizer opt;
    nested.opt = &opt;
    // The static survives repeated runs of the test, so its state is reset here.
    nested.finished = 0;
    opt.on_finished.set(
        [](int64_t) {
            nested.finished++;
            nested.opt->optimize(nullptr, nullptr); // idle, but inside the run
            // Preparing parts from inside the run is expected to be refused as well.
            nested.opt->prepare_parts();
        },
        0);
    feed_parts(opt, {item(rectangle(0, 0, 10, 10), 2)});
    feed_stock(opt, {item(rectangle(0, 0, 50, 50), 1)});
    opt.optimize(nullptr, nullptr);
    EXPECT_EQ(nested.finished, 1);
    // Even after the refused calls, the optimizer returns to idle.
    EXPECT_TRUE(opt.is_idle());
}

// ---------------------------------------------------------------------------
// Input setters and read-back

TEST(NestingOptimizer, SetPartBuildsTheRotationTable)
{
    t_nesting_optimizer opt;
    opt.set_number_of_parts(4);
    // A 90 step gives 360 / 90 = 4 rotations, so the table holds 0, 90, 180 and 270.
    opt.set_part(0, 0, 4, 0, 0, 0, 0, 0, 90, 0, 0, 10);
    const t_nesting_part& a = opt.engine.parts.items[0];
    ASSERT_EQ(a.num_rotations, 4);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(a.rotation_table[j], 90.0 * j);

    // A step of 0, a step below the precision, and a circle with a 45 step all collapse to one
    // rotation of 0. Each part's index is its position k.
    opt.set_part(1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 11);
    opt.set_part(2, 0, 4, 0, 0, 0, 0, 0, 5e-7, 0, 0, 12); // within the precision of 0
    opt.set_part(3, 1, 0, 0, 0, 5, 5, 3, 45, 0, 0, 13);   // a circle without holes
    for (int k = 1; k < 4; ++k) {
        const t_nesting_part& part = opt.engine.parts.items[k];
        ASSERT_EQ(part.num_rotations, 1) << k;
        EXPECT_EQ(part.rotation_table[0], 0.0) << k;
        EXPECT_EQ(part.index, k);
    }
}

TEST(NestingOptimizer, RefusedIndexesChangeNothing)
{
    // Every call after the first set_part names an index outside its list, or a bad count, and
    // must leave part 0 as first set.
    t_nesting_optimizer opt;
    opt.set_number_of_parts(2);
    opt.set_part(0, 0, 3, 0, 0, 0, 0, 0, 90, 0, 0, 7);
    // Each of these is out of range: vertex count -1, part 2 of two, part -1, vertex 3 of three,
    // part 5, arc -1, a hole on a part set with none, rotation 4 of four, and part 3.
    opt.set_part(0, 0, -1, 0, 0, 0, 0, 0, 90, 0, 0, 8); // negative vertex count
    opt.set_part(2, 0, 3, 0, 0, 0, 0, 0, 90, 0, 0, 9);  // k equal to the count
    opt.set_part(-1, 0, 3, 0, 0, 0, 0, 0, 90, 0, 0, 9);
    opt.set_part_vertex(0, 3, 0, 1, 1);
    opt.set_part_vertex(5, 0, 0, 1, 1);
    opt.set_part_arc(0, -1, 0, 0, 1, 1);
    opt.set_part_hole(0, 0, 0, 4, 1, 0, 0, 0, 1);
    opt.set_part_rotation_angle(0, 4, 10);
    opt.set_part_rotation_angle(3, 0, 10);
    // The outputs start as sentinels, so a getter that writes nothing would show.
    uint8_t type = 9, mirror = 9;
    int32_t vertices = -1, holes = -1, reserved = -1;
    double cx = -1, cy = -1, r = -1, step = -1, rx = -1, ry = -1;
    int64_t user = -2;
    opt.get_part(0, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(vertices, 3);
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(user, 7);
    EXPECT_EQ(reserved, 0);
    // Part 1 was never set; user -1 and index 1 are what set_number_of_parts left.
    EXPECT_EQ(opt.engine.parts.items[1].UserDefinedData, -1);
    EXPECT_EQ(opt.engine.parts.items[1].index, 1);

    // Out of range: outputs untouched.
    type = 42;
    user = 42;
    opt.get_part(2, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(type, 42);
    EXPECT_EQ(user, 42);
    double area = 5;
    // In contrast to get_part, an out-of-range stock area writes 0 rather than leaving the output
    // alone.
    opt.get_stock_area(0, area); // no stock: out of range gives 0
    EXPECT_EQ(area, 0);
}

TEST(NestingOptimizer, PartsAndStockReadBackAsSet)
{
    t_nesting_optimizer opt;
    opt.set_number_of_parts(2);
    // A part with mirroring, one hole and rotation point (3, 4), whose rotation angles are then
    // given one by one; entry 1 is checked as 90.
    opt.set_part_with_rotation_table(0, 0, 4, 1, 2, 1, 0, 0, 0, 3, 4, 70);
    opt.set_part_rotation_angle(0, 0, 0);
    opt.set_part_rotation_angle(0, 1, 90);
    const double xy[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (int j = 0; j < 4; ++j)
        opt.set_part_vertex(0, j, 100 + j, xy[j][0], xy[j][1]);
    // Edge 2 becomes an arc with direction 1, center (20, 25) and tag 555.
    opt.set_part_arc(0, 2, 1, 555, 20, 25);
    // A fillable circle hole of radius 4 with user 33; both fill flags of the stored hole are
    // expected to be 1.
    opt.set_part_hole(0, 0, 1, 0, 1, 10, 10, 4, 33);
    opt.set_part(1, 1, 0, 0, 0, 5, 6, 7, 0, 0, 0, 71);

    uint8_t type = 0, mirror = 0, is_arc = 0, direction = 0;
    int32_t vertices = 0, holes = 0, reserved = 0;
    double cx = 0, cy = 0, r = 0, step = 0, rx = 0, ry = 0, x = 0, y = 0;
    int64_t user = 0, tag = 0;
    opt.get_part(0, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(vertices, 4);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(rx, 3);
    EXPECT_EQ(ry, 4);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(user, 70);
    EXPECT_EQ(opt.engine.parts.items[0].rotation_table[1], 90);
    opt.get_part_vertex(0, 2, x, y, tag);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(tag, 102);
    opt.get_part_arc(0, 2, is_arc, cx, cy, direction, tag);
    EXPECT_EQ(is_arc, 1);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 25);
    EXPECT_EQ(tag, 555);
    const t_hole& hole = opt.engine.parts.items[0].holes[0];
    EXPECT_EQ(hole.AllowFillHole, 1);
    EXPECT_EQ(hole._AllowFillHole, 1);
    EXPECT_EQ(hole.UserDefinedData, 33);
    ASSERT_NE(hole.shape.circle, nullptr);
    EXPECT_EQ(hole.shape.circle->radius, 4);

    opt.get_part(1, type, vertices, cx, cy, r, holes, step, rx, ry, mirror, reserved, user);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(cy, 6);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(user, 71);

    // Stock.
    opt.set_number_of_stock(2);
    // Stock 0 is a 100 x 80 polygon with two holes, priority 3, trim 1.5 and user 90.
    opt.set_stock(0, 0, 4, 2, 3, 0, 0, 0, 1.5, 90);
    const double sxy[4][2] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
    for (int j = 0; j < 4; ++j)
        opt.set_stock_vertex(0, j, 200 + j, sxy[j][0], sxy[j][1]);
    opt.set_stock_arc(0, 1, 0, 9, 120, 40);
    // Hole 0 is a triangle with trim 0.5 and user 44, whose vertex tags are 1, 2 and 3; its edge 1
    // is then made an arc.
    opt.set_stock_hole(0, 0, 0, 3, 44, 0, 0, 0, 0.5);
    opt.set_stock_hole_vertex(0, 0, 0, 1, 10, 10);
    opt.set_stock_hole_vertex(0, 0, 1, 2, 20, 10);
    opt.set_stock_hole_vertex(0, 0, 2, 3, 15, 18);
    opt.set_stock_hole_arc(0, 0, 1, 1, 66, 15, 5);
    // Hole 1 is a circle of radius 6 with user 45, and its fill flag reads back as 0.
    opt.set_stock_hole(0, 1, 1, 0, 45, 50, 50, 6, 0);
    // Stock 1 is a circle of radius 25 at (30, 40) with trim 2.
    opt.set_stock(1, 1, 0, 0, 0, 30, 40, 25, 2, 91);

    double trim = 0;
    int32_t priority = 0;
    opt.get_stock(0, type, vertices, cx, cy, r, holes, trim, priority, user);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(vertices, 4);
    EXPECT_EQ(holes, 2);
    EXPECT_EQ(trim, 1.5);
    EXPECT_EQ(priority, 3);
    EXPECT_EQ(user, 90);
    opt.get_stock_vertex(0, 3, x, y, tag);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(tag, 203);
    opt.get_stock_arc(0, 1, is_arc, cx, cy, direction, tag);
    EXPECT_EQ(is_arc, 1);
    EXPECT_EQ(cx, 120);
    EXPECT_EQ(tag, 9);
    uint8_t is_circle = 9;
    double hole_trim = 0;
    opt.get_stock_hole(0, 0, is_circle, vertices, cx, cy, r, hole_trim, user);
    EXPECT_EQ(is_circle, 0);
    EXPECT_EQ(vertices, 3);
    EXPECT_EQ(hole_trim, 0.5);
    EXPECT_EQ(user, 44);
    opt.get_stock_hole_vertex(0, 0, 2, x, y, tag);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 18);
    EXPECT_EQ(tag, 3);
    opt.get_stock_hole_arc(0, 0, 1, is_arc, cx, cy, direction, tag);
    EXPECT_EQ(is_arc, 1);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(cy, 5);
    EXPECT_EQ(tag, 66);
    opt.get_stock_hole(0, 1, is_circle, vertices, cx, cy, r, hole_trim, user);
    EXPECT_EQ(is_circle, 1);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(user, 45);
    EXPECT_EQ(opt.engine.stock.items[0].holes[1].AllowFillHole, 0);
    opt.get_stock(1, type, vertices, cx, cy, r, holes, trim, priority, user);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(cx, 30);
    EXPECT_EQ(cy, 40);
    EXPECT_EQ(r, 25);
    EXPECT_EQ(trim, 2);
    EXPECT_EQ(user, 91);
}

// ---------------------------------------------------------------------------
// Results and the sheet cursor

namespace {

// Results read inside on_finished. The 77 and -1 starting values show whether an out-of-range
// getter wrote its output.
struct t_cursor_check {
    t_nesting_optimizer* opt;
    std::vector<std::vector<double>> in_order;
    std::vector<std::vector<double>> shuffled;
    int32_t bad_stock_index = -1;
    int32_t bad_pieces = -1;
    double bad_utilization = -1;
    uint8_t flag = 77;
    uint8_t untouched_type = 77;
    int64_t untouched_user = 77;
    int32_t placed_out = -1;
    int32_t placed_returned = -1;
};

// The sheet getters' outputs, and for each piece its part, offsets, angle and vertex count, are
// flattened into one vector so that two readings of a sheet compare with ==. The piece count read
// here drives the piece loop.
std::vector<double> sheet_answers(t_nesting_optimizer& opt, int32_t i)
{
    uint8_t type = 0;
    int32_t stock_index = -9, pieces = -9, s2 = -9, s3 = -9;
    int64_t user = -9, u2 = -9, u3 = -9;
    double utilization = -9;
    opt.get_sheet_stock(i, type, stock_index, user);
    opt.get_sheet_number_of_pieces(i, pieces, s2, u2);
    opt.get_sheet_utilization(i, utilization, s3, u3);
    std::vector<double> answers = {double(type), double(stock_index), double(user), double(pieces),
                                   double(s2),   double(u2),          utilization,  double(s3)};
    for (int32_t j = 0; j < pieces; ++j) {
        t_piece_record r;
        int32_t n = 0, holes = 0;
        int64_t su = 0;
        opt.get_piece(i, j, r.type, n, r.center.x, r.center.y, r.radius, r.angle, r.mirrored, holes, r.offset_x,
                      r.offset_y, r.stock_index, r.part_index, su, r.part_user);
        answers.insert(answers.end(), {double(r.part_index), r.offset_x, r.offset_y, r.angle, double(n)});
    }
    return answers;
}

void read_with_cursor(int64_t user)
{
    // Results can be read only while on_finished runs; after the run they are gone.
    t_cursor_check* c = reinterpret_cast<t_cursor_check*>(user);
    t_nesting_optimizer& opt = *c->opt;
    int32_t sheets = 0;
    opt.get_number_of_sheets(sheets);
    c->placed_returned = opt.get_number_of_placed_parts(c->placed_out);
    for (int32_t i = 0; i < sheets; ++i)
        c->in_order.push_back(sheet_answers(opt, i));
    // Reading sheet 0 after the last sheet forces the cursor to move backwards.
    c->in_order.push_back(sheet_answers(opt, 0));
    // The order repeats sheets (2, 2 and 1, 1) and jumps both ways. Indexes at or past the sheet
    // count are skipped, just as the test skips them.
    const int32_t order[] = {2, 0, 2, 1, 1, 3, 0};
    for (int32_t i : order)
        if (i < sheets)
            c->shuffled.push_back(sheet_answers(opt, i));
    // Past the last sheet.
    opt.get_sheet_stock(sheets, c->untouched_type, c->bad_stock_index, c->untouched_user);
    int32_t s = 0;
    int64_t u = 0;
    opt.get_sheet_number_of_pieces(sheets, c->bad_pieces, s, u);
    opt.get_sheet_utilization(-1, c->bad_utilization, s, u);
    // The flag getter is expected not to write, even for sheet 0.
    opt.get_sheet_flag(0, c->flag);
}

} // namespace

// The sheets are 60x60, 70x40, 45x90 and 60x60, and the parts are 9 squares plus 5 rectangles.
TEST(NestingOptimizer, TheSheetCursorAnswersDoNotDependOnTheReadingOrder)
{
    t_nesting_optimizer opt;
    t_cursor_check check;
    check.opt = &opt;
    opt.on_finished.set(read_with_cursor, int64_t(reinterpret_cast<intptr_t>(&check)));
    // Three different sheets (different sizes) and a fourth of the first size.
    feed_parts(opt, {item(rectangle(0, 0, 30, 30), 9), item(rectangle(0, 0, 15, 10), 5)});
    opt.set_number_of_stock(4);
    const double sizes[4][2] = {{60, 60}, {70, 40}, {45, 90}, {60, 60}};
    for (int k = 0; k < 4; ++k) {
        // Stock user values are 500 + k, so each sheet's user reveals which stock item it came
        // from.
        opt.set_stock(k, 0, 4, 0, 0, 0, 0, 0, 0, 500 + k);
        const double xy[4][2] = {{0, 0}, {sizes[k][0], 0}, {sizes[k][0], sizes[k][1]}, {0, sizes[k][1]}};
        for (int j = 0; j < 4; ++j)
            opt.set_stock_vertex(k, j, j, xy[j][0], xy[j][1]);
    }
    opt.optimize(nullptr, nullptr);

    // in_order holds one entry per sheet plus the repeated reading of sheet 0.
    const size_t sheets = check.in_order.size() - 1;
    ASSERT_GE(sheets, 3u);
    EXPECT_EQ(check.in_order.back(), check.in_order[0]);
    const int32_t order[] = {2, 0, 2, 1, 1, 3, 0};
    size_t n = 0;
    for (int32_t i : order) {
        if (size_t(i) < sheets) {
            EXPECT_EQ(check.shuffled[n++], check.in_order[size_t(i)]) << "sheet " << i;
        }
    }
    // Past the last sheet, the getter writes the stock count, 4, as its index.
    EXPECT_EQ(check.bad_stock_index, 4);   // the number of stock items
    EXPECT_EQ(check.untouched_type, 77);   // left alone
    EXPECT_EQ(check.untouched_user, 77);
    EXPECT_EQ(check.bad_pieces, 0);
    EXPECT_EQ(check.bad_utilization, 0);
    EXPECT_EQ(check.flag, 77);
    EXPECT_EQ(check.placed_out, check.placed_returned);
    // All 9 + 5 = 14 units are placed, and the returned count equals the output one.
    EXPECT_EQ(check.placed_out, 14);
    // Each sheet's stock user value is that of its stock item.
    for (size_t i = 0; i < sheets; ++i)
        EXPECT_EQ(check.in_order[i][2], 500 + check.in_order[i][1]);
    // After the run the cursor is reset and nothing is left to read.
    EXPECT_EQ(opt.last_sheet_index, -1);
    EXPECT_EQ(opt.last_sheet_node, nullptr);
    double utilization = 5;
    int32_t s = 0;
    int64_t u = 0;
    // Once the run is over, sheet 0 reads as 0 utilization.
    opt.get_sheet_utilization(0, utilization, s, u);
    EXPECT_EQ(utilization, 0);
}

TEST(NestingOptimizer, PieceGettersGiveThePlacedGeometryAndItsOwners)
{
    t_nesting_optimizer opt;
    // A 40 x 30 part with an 8 x 8 square hole and a circle hole, and a circle part of radius 5.
    t_item framed = item(rectangle(0, 0, 40, 30), 1, 0);
    framed.holes = {rectangle(10, 10, 8, 8), circle(30, 15, 4)};
    t_run_record run = run_nesting(opt, {framed, item(circle(0, 0, 5), 1)}, {item(rectangle(0, 0, 100, 50), 1)});
    ASSERT_EQ(run.sheets.size(), 1u);
    ASSERT_EQ(run.placed, 2);
    for (const t_piece_record& p : run.sheets[0].pieces) {
        EXPECT_EQ(p.stock_index, 0);
        if (p.part_index == 0) {
            EXPECT_EQ(p.type, 0);
            EXPECT_EQ(p.part_user, 0);
            ASSERT_EQ(p.vertices.size(), 4u);
            ASSERT_EQ(p.region.holes.size(), 2u);
            // 40 x 30 gives 1200, and the first hole, the square, gives 8 x 8 = 64.
            EXPECT_NEAR(overlap_check::ring_area(p.region.outline), 1200, 1e-6);
            EXPECT_NEAR(overlap_check::ring_area(p.region.holes[0]), 64, 1e-6);
            // The piece is the part moved by its offset (rotation 0, not
            // mirrored).
            EXPECT_EQ(p.angle, 0);
            // The part's vertex 0 is the origin, so unrotated and unmirrored it lands at the
            // offset.
            EXPECT_NEAR(p.vertices[0].x, p.offset_x, 1e-9);
            EXPECT_NEAR(p.vertices[0].y, p.offset_y, 1e-9);
        } else {
            EXPECT_EQ(p.type, 1);
            // The feeding helper gives the first part user 0 and the second user 1000.
            EXPECT_EQ(p.part_user, 1000);
            EXPECT_EQ(p.radius, 5);
            // A circle piece has only a center and radius, no vertices.
            EXPECT_TRUE(p.vertices.empty());
        }
    }
    {
        std::vector<overlap_check::t_region> pieces;
        for (const t_piece_record& p : run.sheets[0].pieces)
            pieces.push_back(p.region);
        // The sheet is flattened with the default sagitta, and no gap is required.
        EXPECT_TRUE(overlap_check::check_nested_sheet(region_of(item(rectangle(0, 0, 100, 50))), pieces, 1e-3)
                        .empty());
    }
}

// ---------------------------------------------------------------------------
// Preparation only

namespace {

// min_x and min_y start at 1 and the rest at sentinels, so values written by the callback are
// distinguishable.
struct t_prepared_check {
    t_nesting_optimizer* opt;
    int calls = 0;
    bool idle = false;
    uint8_t is_circle = 9;
    int32_t vertices = -1;
    double min_x = 1, min_y = 1;
    int64_t user = -5;
    double first_x = -1, first_y = -1;
};

// Reads prepared part 0 and its first vertex from inside on_part_prepared.
void read_prepared(int64_t user)
{
    t_prepared_check* c = reinterpret_cast<t_prepared_check*>(user);
    c->calls++;
    c->idle = c->opt->is_idle();
    double cx = 0, cy = 0, r = 0;
    c->opt->get_prepared_part(0, c->is_circle, c->vertices, cx, cy, r, c->min_x, c->min_y, c->user);
    uint8_t is_arc = 0, direction = 0;
    double ax = 0, ay = 0;
    int64_t u = 0;
    c->opt->get_prepared_part_vertex(0, 0, is_arc, c->first_x, c->first_y, ax, ay, direction, u);
}

} // namespace

// With cutter diameter 2 and the default type, the 20 x 10 outline grows to a minimum corner of
// (-2, -2), the full diameter rather than the radius.
TEST(NestingOptimizer, PreparePartsReportsTheFirstOffsetOutlineAndKeepsTheOrientation)
{
    t_nesting_optimizer opt;
    opt.set_cutter_diameter(2);
    opt.set_starting_corner(3);
    opt.set_starting_direction(1);
    t_prepared_check check;
    check.opt = &opt;
    opt.on_part_prepared.set(read_prepared, int64_t(reinterpret_cast<intptr_t>(&check)));
    feed_parts(opt, {item(rectangle(0, 0, 20, 10), 1)});
    feed_stock(opt, {item(rectangle(0, 0, 100, 100), 1)});
    // Unlike on_prepared inside optimize, this callback sees the optimizer as idle.
    opt.prepare_parts();

    EXPECT_EQ(check.calls, 1);
    EXPECT_TRUE(check.idle);
    EXPECT_EQ(check.is_circle, 0);
    EXPECT_GE(check.vertices, 4);
    EXPECT_EQ(check.min_x, -2);
    EXPECT_EQ(check.min_y, -2);
    EXPECT_EQ(check.user, 0);
    EXPECT_GE(check.first_x, 0);
    EXPECT_GE(check.first_y, 0);
    EXPECT_TRUE(opt.is_idle());
    // After preparation the part list is empty, while the starting corner 3 and direction 1 set
    // before it are kept.
    EXPECT_EQ(opt.engine.parts.count, 0);
    EXPECT_EQ(opt.engine.parameters.starting_corner, 3);
    EXPECT_EQ(opt.engine.parameters.starting_direction, 1);
}
