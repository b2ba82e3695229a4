// The nester's run: preparation, the placement loop over the stock, copies of
// finished sheets on identical stock, fillable holes, the orientation of the
// pieces, callbacks and run state. Layouts are checked with the independent
// polygon-overlap checker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "engines/nesting/nesting_engine.h"
#include "engines/nesting/nesting_optimizer.h"
#include "foundation/polygon_offset.h"
#include "nesting_layout_checks.h"
#include "nesting_run_helpers.h"
#include "support/polygon_overlap_checker.h"

using namespace nesting_run;

namespace {

// The same points in the same cyclic order, from any starting point.
bool same_cycle(const std::vector<t_point>& a, const std::vector<t_point>& b, double tolerance)
{
    // Vectors of different sizes, or empty ones, never match. Otherwise every cyclic shift of a is
    // tried against b in the same direction, with each point compared within the tolerance.
    if (a.size() != b.size() || a.empty())
        return false;
    for (size_t shift = 0; shift < a.size(); ++shift) {
        bool all = true;
        for (size_t i = 0; i < a.size() && all; ++i)
            all = a[(i + shift) % a.size()].equals(b[i], tolerance);
        if (all)
            return true;
    }
    return false;
}

// Order matters here, unlike same_cycle; two empty vectors count as equal.
bool same_points(const std::vector<t_point>& a, const std::vector<t_point>& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].equals(b[i], tolerance))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Twelve squares on three identical sheets, for every start orientation.

class TwelveSquaresTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TwelveSquaresTest, ThreeSheetsOfFourOneSearchTwoCopiesNoOverlap)
{
    const int corner = GetParam().first;
    const int direction = GetParam().second;
    t_nesting_optimizer opt;
    opt.set_starting_corner(uint8_t(corner));
    opt.set_starting_direction(uint8_t(direction));
    // 40 x 40 squares on 100 x 100 sheets: 3 x 40 = 120 > 100, so 2 x 2 fit per sheet, and twelve
    // parts fill three sheets. Utilisation is 4 x 1600 / 10000 = 0.64.
    const std::vector<t_item> parts = {item(rectangle(0, 0, 40, 40), 12)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 100, 100), 3)};
    const t_run_record run = run_nesting(opt, parts, stock);

    ASSERT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(run.idle_in_finished);
    ASSERT_EQ(run.sheets.size(), 3u);
    EXPECT_EQ(run.placed, 12);
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(run.sheets[s].stock_index, int32_t(s));
        ASSERT_EQ(run.sheets[s].pieces.size(), 4u);
        EXPECT_NEAR(run.sheets[s].utilization, 0.64, 1e-9);
    }
    // Sheets 2 and 3 are copies of sheet 1: the same geometry, other parts.
    for (size_t s = 1; s < 3; ++s)
        for (size_t j = 0; j < 4; ++j) {
            const t_piece_record& a = run.sheets[0].pieces[j];
            const t_piece_record& b = run.sheets[s].pieces[j];
            EXPECT_TRUE(same_points(a.vertices, b.vertices, 1e-9));
            EXPECT_DOUBLE_EQ(a.offset_x, b.offset_x);
            EXPECT_DOUBLE_EQ(a.offset_y, b.offset_y);
            // A copied sheet reuses the geometry of sheet 1 at each slot but must hold other
            // parts.
            EXPECT_NE(a.part_index, b.part_index);
        }
    expect_each_part_once(run, 12);
    expect_sound_layout(run, units_of(stock));
    EXPECT_TRUE(opt.is_idle());
}

INSTANTIATE_TEST_SUITE_P(AllStartOrientations, TwelveSquaresTest,
                         ::testing::Values(std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(1, 0),
                                           std::make_pair(1, 1), std::make_pair(2, 0), std::make_pair(2, 1),
                                           std::make_pair(3, 0), std::make_pair(3, 1)));

// Mixed outlines (an L, a triangle, an arc-edged part, a circle, a part with a
// hole) on sheets that are not at the origin, for every start orientation.
class MixedOutlinesTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MixedOutlinesTest, PiecesStayInsideTheirSheetsAndApart)
{
    t_nesting_optimizer opt;
    opt.set_starting_corner(uint8_t(GetParam().first));
    opt.set_starting_direction(uint8_t(GetParam().second));
    opt.set_cutter_diameter(0.5);
    opt.set_random_seed(7);

    // The L-shape may also be mirrored; each part gets its own third argument to item (90, 45,
    // 180), while the circle gets none.
    t_item l_shape = item(polygon({t_point(0, 0), t_point(30, 0), t_point(30, 10), t_point(10, 10),
                                   t_point(10, 25), t_point(0, 25)}),
                          4, 90);
    l_shape.allow_mirror = 1;
    t_item triangle = item(polygon({t_point(0, 0), t_point(24, 0), t_point(6, 18)}), 4, 45);
    t_outline arched = polygon({t_point(0, 0), t_point(20, 0), t_point(20, 10), t_point(0, 10)});
    // Edge 2 runs from (20, 10) to (0, 10). Its centre (10, 10) lies on that edge, so the edge
    // becomes a half circle of radius 10.
    arched.arc_edges = {2};
    arched.arc_centers = {t_point(10, 10)};
    arched.arc_directions = {0};
    t_item framed = item(rectangle(0, 0, 30, 30), 2, 90);
    framed.holes = {rectangle(8, 8, 14, 14)};
    const std::vector<t_item> parts = {l_shape, triangle, item(arched, 3, 180), item(circle(0, 0, 6), 5), framed};
    // rectangle takes a corner and a size, so this sheet spans (50, 20) to (140, 90). The pentagon
    // reaches into negative coordinates, so neither sheet starts at the origin.
    const std::vector<t_item> stock = {item(rectangle(50, 20, 90, 70), 2),
                                       item(polygon({t_point(-40, -10), t_point(60, -10), t_point(60, 50),
                                                     t_point(10, 80), t_point(-40, 50)}),
                                            1)};
    const t_run_record run = run_nesting(opt, parts, stock);

    ASSERT_EQ(run.finished_calls, 1);
    EXPECT_GT(run.placed, 0);
    expect_each_part_once(run, total_quantity(parts));
    // The gap handed to the layout check equals the cutter diameter set above.
    expect_sound_layout(run, units_of(stock), 0.5);
}

INSTANTIATE_TEST_SUITE_P(AllStartOrientations, MixedOutlinesTest,
                         ::testing::Values(std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(1, 0),
                                           std::make_pair(1, 1), std::make_pair(2, 0), std::make_pair(2, 1),
                                           std::make_pair(3, 0), std::make_pair(3, 1)));

// ---------------------------------------------------------------------------
// Holes and gaps

TEST(NestingEngineRun, NoPieceInACentredCircularHoleOfTheSheet)
{
    t_nesting_optimizer opt;
    t_item sheet = item(rectangle(0, 0, 100, 100), 1);
    sheet.holes = {circle(50, 50, 20)};
    // Without the hole, 8 x 8 = 64 squares of 12 would fit in 100 (8 x 12 = 96). The hole of
    // radius 20 at the centre must push the count below 60.
    const std::vector<t_item> parts = {item(rectangle(0, 0, 12, 12), 60)};
    const t_run_record run = run_nesting(opt, parts, {sheet});

    ASSERT_EQ(run.sheets.size(), 1u);
    EXPECT_GT(run.placed, 30);
    EXPECT_LT(run.placed, 60); // the hole keeps some of them out
    expect_sound_layout(run, {sheet});
    // And, directly: no piece corner lies inside the hole.
    for (const t_piece_record& p : run.sheets[0].pieces)
        for (const t_point& v : p.vertices)
            EXPECT_GE(std::hypot(v.x - 50, v.y - 50), 20 - 1e-6);
}

TEST(NestingEngineRun, SmallPartGoesIntoTheAllowedHoleOfABigPartWhenTheSheetIsFull)
{
    t_nesting_optimizer opt;
    t_item frame = item(rectangle(0, 0, 100, 100), 1);
    frame.holes = {rectangle(25, 25, 50, 50)};
    const std::vector<t_item> parts = {frame, item(rectangle(0, 0, 20, 20), 1)};
    // The frame leaves a strip of 1 along two sides: no room for the small
    // part outside the hole.
    const std::vector<t_item> stock = {item(rectangle(0, 0, 101, 101), 1)};
    const t_run_record run = run_nesting(opt, parts, stock);

    ASSERT_EQ(run.sheets.size(), 1u);
    ASSERT_EQ(run.placed, 2);
    expect_sound_layout(run, stock);
    const t_piece_record* small = nullptr;
    for (const t_piece_record& p : run.sheets[0].pieces)
        if (p.part_index == 1)
            small = &p;
    ASSERT_NE(small, nullptr);
    // The hole runs from 25 to 75 on each axis, so every corner of the small part must lie in that
    // range.
    for (const t_point& v : small->vertices) {
        EXPECT_GE(v.x, 25 - 1e-6);
        EXPECT_LE(v.x, 75 + 1e-6);
        EXPECT_GE(v.y, 25 - 1e-6);
        EXPECT_LE(v.y, 75 + 1e-6);
    }
}

TEST(NestingEngineRun, AHoleThatMayNotBeFilledStaysEmpty)
{
    t_nesting_optimizer opt;
    t_item frame = item(rectangle(0, 0, 100, 100), 1);
    frame.holes = {rectangle(25, 25, 50, 50)};
    // With fill_holes 0 the small part has no room anywhere, so only the frame is placed.
    frame.fill_holes = 0;
    const std::vector<t_item> parts = {frame, item(rectangle(0, 0, 20, 20), 1)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 101, 101), 1)};
    const t_run_record run = run_nesting(opt, parts, stock);

    ASSERT_EQ(run.sheets.size(), 1u);
    EXPECT_EQ(run.placed, 1);
    ASSERT_EQ(run.sheets[0].pieces.size(), 1u);
    EXPECT_EQ(run.sheets[0].pieces[0].part_index, 0);
}

TEST(NestingEngineRun, CutterDistanceTwoKeepsRectanglesFourApart)
{
    t_nesting_optimizer opt;
    opt.set_cutter_diameter(2);
    // With type 0 and diameter 2, the test expects pieces to stay 4 apart.
    opt.set_cutter_type(0);
    const std::vector<t_item> parts = {item(rectangle(0, 0, 30, 20), 10), item(rectangle(0, 0, 15, 15), 6)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 120, 100), 1)};
    const t_run_record run = run_nesting(opt, parts, stock);

    ASSERT_EQ(run.sheets.size(), 1u);
    EXPECT_GE(run.placed, 10);
    expect_sound_layout(run, stock, 4.0);
    // Two pieces side by side are exactly 4 apart somewhere: the gap is kept,
    // not exceeded everywhere.
    double smallest = 1e9;
    const std::vector<t_piece_record>& pieces = run.sheets[0].pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            smallest = std::min(smallest, overlap_check::boundary_gap(pieces[i].region, pieces[j].region));
    // The smallest gap over all pairs must come within 0.05 of 4, which shows pieces are packed up
    // to the gap and not kept farther apart.
    EXPECT_NEAR(smallest, 4.0, 0.05);
}

// ---------------------------------------------------------------------------
// The placement loop over the stock

TEST(NestingEngineRun, ACopyThatFindsTooFewPartsIsDroppedAndTheNextSheetSearchedAnew)
{
    t_nesting_optimizer opt;
    const std::vector<t_item> parts = {item(rectangle(0, 0, 40, 40), 5)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 100, 100), 3)};
    const t_run_record run = run_nesting(opt, parts, stock);

    // Sheet 1 holds four of the five parts. A copy onto stock unit 1 would need four more but only
    // one is left, so it is dropped and that unit is searched anew with the one part.
    ASSERT_EQ(run.sheets.size(), 2u);
    EXPECT_EQ(run.sheets[0].pieces.size(), 4u);
    EXPECT_EQ(run.sheets[1].pieces.size(), 1u);
    EXPECT_EQ(run.sheets[0].stock_index, 0);
    EXPECT_EQ(run.sheets[1].stock_index, 1);
    EXPECT_EQ(run.placed, 5);
    expect_each_part_once(run, 5);
}

TEST(NestingEngineRun, UnusableSheetsAreSkipped)
{
    t_nesting_optimizer opt;
    opt.set_number_of_parts(2);
    for (int k = 0; k < 2; ++k) {
        // Two 30 x 30 squares are given through set_part and set_part_vertex instead of the
        // helpers.
        opt.set_part(k, 0, 4, 0, 0, 0, 0, 0, 90, 0, 0, k);
        const double xy[4][2] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
        for (int j = 0; j < 4; ++j)
            opt.set_part_vertex(k, j, j, xy[j][0], xy[j][1]);
    }
    opt.set_number_of_stock(3);
    // Stock 0 gets only two vertices, stock 1 an unknown type 7, and stock 2 a proper square. The
    // last set_stock argument comes back as stock_user, so 102 shows which stock was used.
    opt.set_stock(0, 0, 2, 0, 0, 0, 0, 0, 0, 100); // two vertices: no outline to nest on
    opt.set_stock_vertex(0, 0, 0, 0, 0);
    opt.set_stock_vertex(0, 1, 1, 100, 0);
    opt.set_stock(1, 7, 0, 0, 0, 0, 0, 0, 0, 101); // unknown type
    opt.set_stock(2, 0, 4, 0, 0, 0, 0, 0, 0, 102);
    const double xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int j = 0; j < 4; ++j)
        opt.set_stock_vertex(2, j, j, xy[j][0], xy[j][1]);
    t_run_record run;
    attach(opt, run);
    // No step or end function is passed.
    opt.optimize(nullptr, nullptr);

    ASSERT_EQ(run.finished_calls, 1);
    ASSERT_EQ(run.sheets.size(), 1u);
    EXPECT_EQ(run.sheets[0].stock_index, 2);
    EXPECT_EQ(run.sheets[0].stock_user, 102);
    EXPECT_EQ(run.placed, 2);
}

TEST(NestingEngineRun, APartLargerThanEverySheetGivesNoSheetsAndFinishes)
{
    t_nesting_optimizer opt;
    const std::vector<t_item> parts = {item(rectangle(0, 0, 150, 150), 1)};
    // The circle sheet has a diameter of 120, also below 150. The run still calls prepared and
    // finished once each and ends idle.
    const std::vector<t_item> stock = {item(rectangle(0, 0, 100, 100), 2), item(circle(0, 0, 60), 1)};
    const t_run_record run = run_nesting(opt, parts, stock);

    EXPECT_EQ(run.prepared_calls, 1);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(run.sheets.empty());
    EXPECT_EQ(run.placed, 0);
    EXPECT_TRUE(opt.is_idle());
}

TEST(NestingEngineRun, StockWithoutWidthEndsTheRunWithoutSheets)
{
    t_nesting_optimizer opt;
    const std::vector<t_item> parts = {item(rectangle(0, 0, 10, 10), 2)};
    // Every vertex on one vertical line: the widest prepared sheet has max x 0.
    const std::vector<t_item> stock = {item(polygon({t_point(5, 0), t_point(5, 50), t_point(5, 100)}), 2)};
    const t_run_record run = run_nesting(opt, parts, stock);

    EXPECT_EQ(run.prepared_calls, 1);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_TRUE(run.sheets.empty());
    EXPECT_EQ(run.placed, 0);
    EXPECT_TRUE(opt.is_idle());
}

TEST(NestingEngineRun, RunsWithoutPartsOrStockLeaveTheComponentIdle)
{
    for (int which = 0; which < 3; ++which) {
        t_nesting_optimizer opt;
        std::vector<t_item> parts = {item(rectangle(0, 0, 10, 10), 2)};
        std::vector<t_item> stock = {item(rectangle(0, 0, 100, 100), 1)};
        // which 0 keeps only the stock, which 1 keeps only the parts, and which 2 clears both.
        // prepared is called every time but finished never is.
        if (which != 1)
            parts.clear();
        if (which != 0)
            stock.clear();
        const t_run_record run = run_nesting(opt, parts, stock);
        EXPECT_EQ(run.prepared_calls, 1) << which;
        EXPECT_EQ(run.finished_calls, 0) << which;
        EXPECT_TRUE(opt.is_idle()) << which;

        // The component takes input and runs again.
        const t_run_record again = run_nesting(opt, {item(rectangle(0, 0, 10, 10), 2)},
                                               {item(rectangle(0, 0, 100, 100), 1)});
        EXPECT_EQ(again.finished_calls, 1) << which;
        EXPECT_EQ(again.placed, 2) << which;
    }
}

TEST(NestingEngineRun, AbsurdCoordinatesEndTheRunCleanly)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct {
        const char* name;
        std::vector<t_item> parts;
        std::vector<t_item> stock;
    } const cases[] = {
        {"part with a NaN vertex",
         {item(polygon({t_point(0, 0), t_point(nan, 0), t_point(10, 10)}), 2), item(rectangle(0, 0, 5, 5), 1)},
         {item(rectangle(0, 0, 50, 50), 1)}},
        {"part with an infinite vertex",
         {item(polygon({t_point(0, 0), t_point(inf, 0), t_point(10, 10)}), 1), item(rectangle(0, 0, 5, 5), 1)},
         {item(rectangle(0, 0, 50, 50), 1)}},
        {"stock with a NaN vertex", {item(rectangle(0, 0, 5, 5), 2)},
         {item(polygon({t_point(0, 0), t_point(50, nan), t_point(50, 50), t_point(0, 50)}), 1)}},
        {"part far taller than the widest sheet", {item(rectangle(0, 0, 1, 1e12), 1), item(rectangle(0, 0, 5, 5), 1)},
         {item(rectangle(0, 0, 50, 50), 1)}},
        {"sheet of 1e15", {item(rectangle(0, 0, 5, 5), 2)}, {item(rectangle(0, 0, 1e15, 1e15), 1)}},
        {"tiny sheet", {item(rectangle(0, 0, 5, 5), 2)}, {item(rectangle(0, 0, 1e-300, 1e-300), 1)}},
        {"circle part of radius 0", {item(circle(0, 0, 0), 2)}, {item(rectangle(0, 0, 50, 50), 1)}},
    };
    for (const auto& c : cases) {
        t_nesting_optimizer opt;
        // Each absurd input must end with one finished call and an idle optimizer, and no part may
        // be placed twice or more often than its quantity.
        const t_run_record run = run_nesting(opt, c.parts, c.stock);
        EXPECT_EQ(run.finished_calls, 1) << c.name;
        EXPECT_TRUE(opt.is_idle()) << c.name;
        EXPECT_LE(run.placed, total_quantity(c.parts)) << c.name;
        expect_each_part_once(run, total_quantity(c.parts));
    }

    // A NaN rotation angle, a NaN rotation centre that is used, a NaN hole:
    // those parts are set aside, the sound one is placed.
    t_nesting_optimizer opt;
    opt.set_rotation_center(0);
    t_item holed = item(rectangle(0, 0, 8, 8), 1);
    holed.holes = {circle(4, nan, 1)};
    feed_parts(opt, {item(rectangle(0, 0, 6, 6), 3), holed, item(rectangle(0, 0, 5, 5), 1)});
    // Part 0 is redefined with a rotation table of two angles, and angle 1 is then set to NaN.
    // Part 1 is redefined through set_part with NaN as one of its arguments.
    opt.set_part_with_rotation_table(0, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 1);
    const double xy[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    for (int j = 0; j < 4; ++j)
        opt.set_part_vertex(0, j, j, xy[j][0], xy[j][1]);
    opt.set_part_rotation_angle(0, 1, nan);
    opt.set_part(1, 0, 4, 0, 0, 0, 0, 0, 90, nan, 0, 2);
    for (int j = 0; j < 4; ++j)
        opt.set_part_vertex(1, j, j, xy[j][0], xy[j][1]);
    feed_stock(opt, {item(rectangle(0, 0, 50, 50), 1)});
    t_run_record run;
    attach(opt, run);
    opt.optimize(nullptr, nullptr);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_EQ(run.placed, 2);
    // The placed part indices are compared as a set, so the order of placement does not matter.
    std::set<int32_t> placed;
    for (const t_sheet_record& sheet : run.sheets)
        for (const t_piece_record& p : sheet.pieces)
            placed.insert(p.part_index);
    EXPECT_EQ(placed, (std::set<int32_t>{2, 4}));
}

// ---------------------------------------------------------------------------
// Stop requests and step calls

namespace {

// The step and end callbacks are plain functions without a context argument, so the optimizer to
// stop and the counters live in globals. A g_stop_at_step of -1 never matches, so no stop is
// requested.
t_nesting_optimizer* g_stepping = nullptr;
int g_step_calls = 0;
int g_stop_at_step = -1;
int g_end_calls = 0;

void counting_step()
{
    ++g_step_calls;
    // The stop is requested from inside the callback, on the optimizer that is running.
    if (g_step_calls == g_stop_at_step && g_stepping)
        g_stepping->stop();
}

void counting_end() { ++g_end_calls; }

} // namespace

TEST(NestingEngineRun, StopInTheStepFunctionAfterTheFirstPartEndsTheRunWithoutFinished)
{
    t_nesting_optimizer opt;
    g_stepping = &opt;
    g_step_calls = 0;
    g_stop_at_step = 1; // the first call comes after the first part is prepared
    g_end_calls = 0;
    t_run_record run;
    attach(opt, run);
    feed_parts(opt, {item(rectangle(0, 0, 10, 10), 3), item(rectangle(0, 0, 20, 5), 2)});
    feed_stock(opt, {item(rectangle(0, 0, 100, 100), 1)});
    opt.optimize(counting_step, counting_end);

    EXPECT_EQ(run.prepared_calls, 1);
    EXPECT_EQ(run.finished_calls, 0);
    EXPECT_EQ(g_end_calls, 0);
    // The stop after the first part, then the one call after the prepared slot.
    EXPECT_EQ(g_step_calls, 2);
    EXPECT_TRUE(opt.is_idle());
    // Everything was released; the component takes new input.
    int32_t sheets = -1;
    // After the early stop no sheets remain to be read.
    opt.get_number_of_sheets(sheets);
    EXPECT_EQ(sheets, 0);
    opt.set_number_of_parts(1);
    EXPECT_EQ(opt.engine.parts.count, 1);
    // Cleared so a later test calling counting_step cannot stop an optimizer that no longer
    // exists.
    g_stepping = nullptr;
}

TEST(NestingEngineRun, StopDuringThePlacementLoopStillFinishesWithTheSheetsMadeSoFar)
{
    t_nesting_optimizer opt;
    g_stepping = &opt;
    g_end_calls = 0;
    // Count the steps of a full run first.
    g_step_calls = 0;
    g_stop_at_step = -1;
    const std::vector<t_item> parts = {item(rectangle(0, 0, 60, 60), 4)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 100, 100), 2), item(rectangle(0, 0, 80, 90), 2)};
    // The first run on the same input, with no stop, counts how many step calls a complete run
    // makes.
    t_run_record full = run_nesting(opt, parts, stock, counting_step);
    const int all_steps = g_step_calls;
    ASSERT_EQ(full.sheets.size(), 4u);

    // Stop a few steps before the end: some sheets are made, finished is
    // called, the component is idle.
    g_step_calls = 0;
    // The stop lands three steps before the end, inside the placement loop, so some sheets exist
    // and finished is still expected once.
    g_stop_at_step = all_steps - 3;
    t_run_record cut = run_nesting(opt, parts, stock, counting_step);
    EXPECT_EQ(cut.finished_calls, 1);
    EXPECT_LE(cut.sheets.size(), full.sheets.size());
    EXPECT_TRUE(opt.is_idle());
    expect_sound_layout(cut, units_of(stock));
    g_stepping = nullptr;
}

TEST(NestingEngineRun, FinishedThenEndFunctionThenEverythingReleased)
{
    t_nesting_optimizer opt;
    g_end_calls = 0;
    t_run_record run;
    attach(opt, run);
    feed_parts(opt, {item(rectangle(0, 0, 10, 10), 2)});
    feed_stock(opt, {item(rectangle(0, 0, 50, 50), 1)});
    opt.optimize(nullptr, counting_end);
    EXPECT_EQ(run.finished_calls, 1);
    EXPECT_EQ(g_end_calls, 1);
    EXPECT_GE(run.prepared_seconds, 0);
    EXPECT_GT(run.progress_calls, 0);
    // After finished and the end function, the engine holds no parts, stock, sheets, orders or
    // grids.
    EXPECT_EQ(opt.engine.parts.count, 0);
    EXPECT_EQ(opt.engine.stock.count, 0);
    EXPECT_EQ(opt.engine.result.sheets.count, 0);
    EXPECT_EQ(opt.engine.stock_order, nullptr);
    EXPECT_EQ(opt.engine.part_order, nullptr);
    EXPECT_EQ(opt.engine.offset_part_grids.lists[0].count, 0);
    EXPECT_EQ(opt.engine.stock_grids.count, 0);
}

// ---------------------------------------------------------------------------
// Determinism

TEST(NestingEngineRun, TheSameSeedGivesTheSameLayout)
{
    const std::vector<t_item> parts = {
        item(polygon({t_point(0, 0), t_point(30, 0), t_point(30, 10), t_point(10, 10), t_point(10, 25),
                      t_point(0, 25)}),
             6, 90),
        item(polygon({t_point(0, 0), t_point(24, 0), t_point(6, 18)}), 6, 45), item(rectangle(0, 0, 17, 9), 5)};
    const std::vector<t_item> stock = {item(rectangle(0, 0, 80, 70), 3)};
    std::vector<std::vector<t_sheet_record>> layouts;
    for (int round = 0; round < 2; ++round) {
        t_nesting_optimizer opt;
        // The seed and optimisation level match in both rounds, and each round uses a fresh
        // optimizer. EXPECT_EQ on the doubles demands bit-identical layouts.
        opt.set_optimization_level(30);
        opt.set_random_seed(12345);
        layouts.push_back(run_nesting(opt, parts, stock).sheets);
    }
    ASSERT_EQ(layouts[0].size(), layouts[1].size());
    ASSERT_FALSE(layouts[0].empty());
    for (size_t s = 0; s < layouts[0].size(); ++s) {
        ASSERT_EQ(layouts[0][s].pieces.size(), layouts[1][s].pieces.size());
        for (size_t j = 0; j < layouts[0][s].pieces.size(); ++j) {
            const t_piece_record& a = layouts[0][s].pieces[j];
            const t_piece_record& b = layouts[1][s].pieces[j];
            EXPECT_EQ(a.part_index, b.part_index);
            EXPECT_EQ(a.offset_x, b.offset_x);
            EXPECT_EQ(a.offset_y, b.offset_y);
            EXPECT_EQ(a.angle, b.angle);
            EXPECT_EQ(a.mirrored, b.mirrored);
        }
    }
}

// ---------------------------------------------------------------------------
// Engine steps

TEST(NestingEngine, OrientationFlagsFollowCornerAndDirection)
{
    t_nesting_engine engine;
    // Corners 0 and 2 are mirrored in direction 1, and corners 1 and 3 in direction 0. Corner 4 is
    // out of range and is expected to give 0 for both flags whatever the direction.
    const int expected_mirrored[4][2] = {{0, 1}, {1, 0}, {0, 1}, {1, 0}};
    for (int corner = 0; corner < 5; ++corner)
        for (int direction = 0; direction < 2; ++direction) {
            engine.parameters.starting_corner = uint8_t(corner);
            engine.parameters.starting_direction = uint8_t(direction);
            engine.set_orientation_flags();
            const int mirrored = corner < 4 ? expected_mirrored[corner][direction] : 0;
            const int dir = corner < 4 ? direction : 0;
            EXPECT_EQ(engine.orientation_mirrored, mirrored) << corner << "," << direction;
            EXPECT_EQ(engine.orientation_direction, dir) << corner << "," << direction;
        }
}

TEST(NestingEngine, CornerTwoTurnsEveryPieceBackByMinus180)
{
    // The same packed layout for corner 0 and corner 2 (direction 0): corner 2
    // packs from the opposite corner, so its pieces are those of corner 0
    // turned by 180 degrees about the sheet's centre (the turned sheet is
    // packed like the plain one, then every piece is turned back by -180).
    std::vector<t_sheet_record> layouts[2];
    for (int c = 0; c < 2; ++c) {
        t_nesting_optimizer opt;
        opt.set_starting_corner(uint8_t(2 * c));
        layouts[c] = run_nesting(opt, {item(rectangle(0, 0, 30, 20), 3)}, {item(rectangle(0, 0, 100, 60), 1)})
                         .sheets;
    }
    ASSERT_EQ(layouts[0].size(), 1u);
    ASSERT_EQ(layouts[1].size(), 1u);
    ASSERT_EQ(layouts[0][0].pieces.size(), layouts[1][0].pieces.size());
    for (size_t j = 0; j < layouts[0][0].pieces.size(); ++j) {
        std::vector<t_point> turned;
        for (const t_point& v : layouts[0][0].pieces[j].vertices)
            turned.push_back(t_point(100 - v.x, 60 - v.y));
        EXPECT_TRUE(same_cycle(turned, layouts[1][0].pieces[j].vertices, 1e-6)) << j;
    }
}

TEST(NestingEngine, FillableHolesAreMarkedByWhatFitsThem)
{
    // A frame with a 50 x 50 hole and a 20 x 20 part: fillable. A frame with
    // a 10 x 10 hole and nothing that small: not fillable.
    for (int small_hole = 0; small_hole < 2; ++small_hole) {
        t_nesting_optimizer opt;
        t_item frame = item(rectangle(0, 0, 100, 100), 1);
        frame.holes = {small_hole ? rectangle(45, 45, 10, 10) : rectangle(25, 25, 50, 50)};
        feed_parts(opt, {frame, item(rectangle(0, 0, 20, 20), 1)});
        feed_stock(opt, {item(rectangle(0, 0, 200, 200), 1)});
        t_nesting_engine& engine = opt.engine;
        // prepare is called directly, without optimize, so the run flags are set by hand first and
        // set back to 1 afterwards.
        engine.stop_requested = 0;
        engine.search_finished = 0;
        ASSERT_TRUE(engine.prepare(nullptr));
        const t_nesting_part& part = engine.parts.items[0];
        ASSERT_GE(part.num_rotations, 1);
        EXPECT_EQ(part.holes[0]._AllowFillHole, small_hole ? 0 : 1);
        for (int r = 0; r < part.num_rotations; ++r) {
            // Every rotation's normalized and offset copies of the hole must carry the same flag
            // as the part's own hole.
            EXPECT_EQ(part.normalized_holes[r][0]._AllowFillHole, small_hole ? 0 : 1);
            EXPECT_EQ(part.offset_holes[r][0]._AllowFillHole, small_hole ? 0 : 1);
        }
        // The expected scale is 1e8 divided by the stock width of 200, that is 500000.
        EXPECT_NEAR(engine.x_scale, 1e8 / 200, 1e-6);
        engine.free_orders();
        engine.release();
        engine.stop_requested = 1;
        engine.search_finished = 1;
    }
}

TEST(NestingEngine, NormalRunsWriteNoDebugFiles)
{
    // The folder name carries the process id, so concurrent test processes do not share it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("trevalo_nesting_debug_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(set_offset_debug_folder(folder.string().c_str()));
    t_nesting_optimizer opt;
    // A nonzero cutter diameter makes the run offset the outlines, so the offset code runs while
    // the debug folder is set.
    opt.set_cutter_diameter(1.5); // the outlines are offset
    const t_run_record run =
        run_nesting(opt, {item(polygon({t_point(0, 0), t_point(20, 0), t_point(10, 15)}), 3)},
                    {item(rectangle(0, 0, 60, 60), 1)});
    set_offset_debug_folder(nullptr);
    EXPECT_EQ(run.finished_calls, 1);
    // An empty folder shows that the offset code wrote no debug files during a normal run.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// The checker itself finds what it is meant to find.

TEST(PolygonOverlapChecker, FindsOverlapsStraysAndNarrowGaps)
{
    using overlap_check::t_region;
    // A region with an outline only: a plain square given by corner and side.
    auto square = [](double x, double y, double s) {
        t_region r;
        r.outline = ring_of(rectangle(x, y, s, s));
        return r;
    };
    t_region sheet;
    sheet.outline = ring_of(rectangle(0, 0, 100, 100));
    // The 100 x 100 sheet has a circular hole of radius 20 at its centre, which the hole cases
    // test against.
    sheet.holes = {ring_of(circle(50, 50, 20))};
    t_region frame = square(0, 0, 60);
    frame.holes = {ring_of(rectangle(20, 20, 20, 20))};

    struct {
        const char* name;
        std::vector<t_region> pieces;
        double gap;
        bool sound;
    } const cases[] = {
        {"touching squares", {square(0, 0, 10), square(10, 0, 10), square(0, 10, 10)}, 0, true},
        {"overlapping squares", {square(0, 0, 10), square(9, 0, 10)}, 0, false},
        {"square inside another", {square(0, 0, 30), square(5, 5, 10)}, 0, false},
        {"same square twice", {square(0, 0, 10), square(0, 0, 10)}, 0, false},
        {"crossing at corners only", {square(0, 0, 10), square(10, 10, 10)}, 0, true},
        {"piece past the sheet edge", {square(95, 0, 10)}, 0, false},
        {"piece in the sheet's hole", {square(45, 45, 10)}, 0, false},
        {"piece over the hole's rim", {square(60, 45, 15)}, 0, false},
        {"piece in a frame's hole", {frame, square(22, 22, 10)}, 0, true},
        {"piece over a frame's hole rim", {frame, square(15, 22, 10)}, 0, false},
        {"gap of 4 kept", {square(0, 0, 10), square(14, 0, 10)}, 4, true},
        {"gap of 3 too small", {square(0, 0, 10), square(13, 0, 10)}, 4, false},
    };
    for (const auto& c : cases) {
        // The 60 x 60 frame covers the sheet's hole around (50, 50), so the frame cases drop that
        // hole to test only the frame's own hole.
        t_region checked_sheet = sheet;
        if (std::string(c.name).find("frame") != std::string::npos)
            checked_sheet.holes.clear();
        const std::vector<std::string> problems =
            overlap_check::check_nested_sheet(checked_sheet, c.pieces, 1e-3, c.gap);
        EXPECT_EQ(problems.empty(), c.sound) << c.name << ":\n" << join(problems);
    }
}
