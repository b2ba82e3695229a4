/*
 * Checks the linear optimiser's public surface: its defaults, how setters clamp, ignore or replace
 * bad input, how the demand and repository arrays are sized and filled, which setters are refused
 * during a run, and how the bar, placement and method-statistics getters answer. Runs are mimicked
 * by calling begin_run, a fill method, report_results and end_run in that order, or by building a
 * solution by hand in t_finished_run. Outputs are preloaded with sentinels such as -9, so a getter
 * that writes nothing can be told apart from one that writes a default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/fill_methods.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"

namespace {

// Pins the state of a freshly built optimiser: idle, not running, no bar cursor, a filler already
// allocated, no groups, no callbacks, and zero time in every method slot.
TEST(LinearOptimizer, StartsWithItsDocumentedState)
{
    t_linear_optimizer o;
    EXPECT_STREQ(o.get_ComponentVersion(), "3.9.8.1");
    EXPECT_EQ(o.cursor_index, -1);
    EXPECT_EQ(o.cursor_node, nullptr);
    EXPECT_EQ(o.idle, 1);
    EXPECT_EQ(o.running, 0);
    EXPECT_NE(o.filler, nullptr);
    EXPECT_DOUBLE_EQ(o.precision, 1e-5);
    EXPECT_EQ(o.best_method, -1);
    EXPECT_EQ(o.all_prices_equal, 1);
    EXPECT_EQ(o.all_utilities_equal, 1);
    EXPECT_EQ(o.stock_groups, nullptr);
    EXPECT_EQ(o.demand_groups, nullptr);
    EXPECT_FALSE(o.on_progress.is_set());
    EXPECT_FALSE(o.on_finished.is_set());

    // The sentinel -9 differs from every expected value, so each check also proves that the getter
    // wrote its output.
    int32_t value = -9;
    o.get_OptimizationLevel(value);
    EXPECT_EQ(value, 1);
    o.get_MaxPassesWithoutImprovement(value);
    EXPECT_EQ(value, 10);
    o.get_OxRotationAllowed(value);
    EXPECT_EQ(value, 1);
    o.get_OzRotationAllowed(value);
    EXPECT_EQ(value, 1);
    o.get_OptimizationType(value);
    EXPECT_EQ(value, 0);
    int32_t lo = -1, hi = -1, step = -1;
    o.get_StockLengthRange(lo, hi, step);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(step, 1);
    o.get_NumberOfDemandPieces(value);
    EXPECT_EQ(value, 0);
    // The loop runs over all method_slot_count slots, so a slot that starts with nonzero time
    // fails.
    for (int32_t k = 0; k < t_linear_optimizer::method_slot_count; ++k)
        EXPECT_DOUBLE_EQ(o.method_statistics[k].seconds, 0.0);
}

// ---------------------------------------------------------------------------
// Parameter setters

struct t_int_setter_case {
    // Printed with a failing check to show which case broke.
    const char* name;
    // Pointer to a setter, called twice per case through the member-pointer syntax.
    void (t_linear_optimizer::*set)(int32_t);
    void (t_linear_optimizer::*get)(int32_t&) const;
    // Set first so a refused value can be seen to leave this earlier one in place.
    int32_t before;  // set first
    int32_t value;   // then this
    int32_t stored;  // what the getter gives
};

// A refused value keeps the earlier one: level 0 or -3 leaves 7, while level 500 is cut to 200.
// Width, blade width, garbage, reused waste and passes turn negatives into 0. The seed keeps -17
// as given. A type outside 0..2 becomes 0, not the earlier 1.
TEST(LinearOptimizer, IntegerSettersClampTheirValues)
{
    // A short alias so the member pointers in the table stay readable.
    typedef t_linear_optimizer o;
    // The rotation rows fit a rule where only the low eight bits count. 256, -256 and 0x1200 have
    // a zero low byte and give 0, while 257 and 7 give 1. For the mitre flag, only 1 turns it on:
    // 2 and -1 both give 0.
    const t_int_setter_case cases[] = {
        {"level 500", &o::set_OptimizationLevel, &o::get_OptimizationLevel, 7, 500, 200},
        {"level 0 ignored", &o::set_OptimizationLevel, &o::get_OptimizationLevel, 7, 0, 7},
        {"level -3 ignored", &o::set_OptimizationLevel, &o::get_OptimizationLevel, 7, -3, 7},
        {"level 200", &o::set_OptimizationLevel, &o::get_OptimizationLevel, 7, 200, 200},
        {"width -4", &o::set_Width, &o::get_Width, 9, -4, 0},
        {"width 12", &o::set_Width, &o::get_Width, 9, 12, 12},
        {"blade -1", &o::set_BladeWidth, &o::get_BladeWidth, 3, -1, 0},
        {"blade 4", &o::set_BladeWidth, &o::get_BladeWidth, 3, 4, 4},
        {"seed -17", &o::set_RandomSeed, &o::get_RandomSeed, 3, -17, -17},
        {"pieces per bar -2", &o::set_MaxPiecesPerBar, &o::get_MaxPiecesPerBar, 3, -2, 0},
        {"type -1", &o::set_OptimizationType, &o::get_OptimizationType, 1, -1, 0},
        {"type 3", &o::set_OptimizationType, &o::get_OptimizationType, 1, 3, 0},
        {"type 2", &o::set_OptimizationType, &o::get_OptimizationType, 1, 2, 2},
        {"ox 256", &o::set_OxRotationAllowed, &o::get_OxRotationAllowed, 1, 256, 0},
        {"ox 257", &o::set_OxRotationAllowed, &o::get_OxRotationAllowed, 0, 257, 1},
        {"oy -256", &o::set_OyRotationAllowed, &o::get_OyRotationAllowed, 1, -256, 0},
        {"oy 0", &o::set_OyRotationAllowed, &o::get_OyRotationAllowed, 1, 0, 0},
        {"oz 0x1200", &o::set_OzRotationAllowed, &o::get_OzRotationAllowed, 1, 0x1200, 0},
        {"oz 7", &o::set_OzRotationAllowed, &o::get_OzRotationAllowed, 0, 7, 1},
        {"mitre cut 2", &o::set_CutNotMatchedAngles, &o::get_CutNotMatchedAngles, 1, 2, 0},
        {"mitre cut -1", &o::set_CutNotMatchedAngles, &o::get_CutNotMatchedAngles, 1, -1, 0},
        {"mitre cut 1", &o::set_CutNotMatchedAngles, &o::get_CutNotMatchedAngles, 0, 1, 1},
        {"garbage -5", &o::set_MaxGarbageWaste, &o::get_MaxGarbageWaste, 8, -5, 0},
        {"reused -5", &o::set_MinReusedWaste, &o::get_MinReusedWaste, 8, -5, 0},
        {"reused 300", &o::set_MinReusedWaste, &o::get_MinReusedWaste, 8, 300, 300},
        {"passes -3", &o::set_MaxPassesWithoutImprovement, &o::get_MaxPassesWithoutImprovement, 4, -3, 0},
        {"passes 25", &o::set_MaxPassesWithoutImprovement, &o::get_MaxPassesWithoutImprovement, 4, 25, 25},
    };
    // A new optimiser per case keeps one case's value from leaking into the next.
    for (const t_int_setter_case& c : cases) {
        t_linear_optimizer optimizer;
        (optimizer.*c.set)(c.before);
        (optimizer.*c.set)(c.value);
        // An odd sentinel, so a getter that skips its write cannot pass by chance.
        int32_t stored = -12345;
        (optimizer.*c.get)(stored);
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

// A rejected gap is replaced by 0 rather than ignored: after 7.0, a negative, NaN or infinite
// value reads back as 0.
TEST(LinearOptimizer, SpaceBetweenCutsTakesOnlyFiniteNonNegativeGaps)
{
    const double cases[][2] = {{2.5, 2.5}, {0.0, 0.0}, {-1.0, 0.0}, {NAN, 0.0}, {INFINITY, 0.0}};
    for (const auto& c : cases) {
        t_linear_optimizer optimizer;
        optimizer.set_SpaceBetweenCuts(7.0);
        optimizer.set_SpaceBetweenCuts(c[0]);
        double stored = -1.0;
        optimizer.get_SpaceBetweenCuts(stored);
        EXPECT_DOUBLE_EQ(stored, c[1]) << c[0];
    }
}

// The bounds are kept as given, but a step of 0 or -40 becomes 1, so stepping through the range
// always moves forward.
TEST(LinearOptimizer, StockLengthRangeKeepsAPositiveStep)
{
    t_linear_optimizer optimizer;
    optimizer.set_StockLengthRange(1000, 2000, 500);
    int32_t lo = 0, hi = 0, step = 0;
    optimizer.get_StockLengthRange(lo, hi, step);
    EXPECT_EQ(lo, 1000);
    EXPECT_EQ(hi, 2000);
    EXPECT_EQ(step, 500);
    optimizer.set_StockLengthRange(100, 900, 0);
    optimizer.get_StockLengthRange(lo, hi, step);
    EXPECT_EQ(step, 1);
    optimizer.set_StockLengthRange(100, 900, -40);
    optimizer.get_StockLengthRange(lo, hi, step);
    EXPECT_EQ(step, 1);
}

// ---------------------------------------------------------------------------
// Pieces

struct t_angle_case {
    // First end angle in degrees, as passed to SetDemandPiece3.
    double angle_1;
    double angle_2;
    // What GetDemandPiece is expected to hand back for angle_1.
    double stored_1;
    double stored_2;
};

// One bad angle squares both ends: 45 with 180 reads back as 90 and 90. An angle is taken only if
// it lies more than 1e-6 inside 0..180, so 1e-6 and 179.999999 fail while 2e-6 and 179.99999 are
// kept. Negatives, NaN and infinity also fail.
TEST(LinearOptimizer, DemandPieceAnglesOutsideTheOpenRangeBecomeSquare)
{
    const t_angle_case cases[] = {
        {45, 180, 90, 90},       {0.5e-6, 45, 90, 90},    {45, 135, 45, 135},      {1e-6, 45, 90, 90},
        {45, 179.999999, 90, 90}, {2e-6, 179.99999, 2e-6, 179.99999}, {-30, 60, 90, 90}, {NAN, 60, 90, 90},
        {60, INFINITY, 90, 90},
    };
    for (const t_angle_case& c : cases) {
        t_linear_optimizer optimizer;
        optimizer.set_NumberOfDemandPieces(1);
        // Arguments are index, length, two angles, utility, attribute and user data. The utility
        // of 1.0 is valid, so only the angles decide the outcome.
        optimizer.SetDemandPiece3(0, 500, c.angle_1, c.angle_2, 1.0, 0, 0);
        int32_t length = 0;
        double a1 = -1.0, a2 = -1.0;
        int64_t user_data = 0;
        optimizer.GetDemandPiece(0, length, a1, a2, user_data);
        EXPECT_DOUBLE_EQ(a1, c.stored_1) << c.angle_1 << " " << c.angle_2;
        EXPECT_DOUBLE_EQ(a2, c.stored_2) << c.angle_1 << " " << c.angle_2;
    }
}

// The three setter forms differ in what they take. SetDemandPiece3 sets everything,
// SetDemandPiece2 has no attribute (it reads back 0), and SetDemandPiece has no utility (it reads
// back 0). Each slot's index field is its array position.
TEST(LinearOptimizer, DemandPieceSettersAndGettersRoundTrip)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(3);
    optimizer.SetDemandPiece3(0, 1200, 45, 90, 2.5, 7, 0x123456789ll);
    // A utility of -4.0 is stored as 0, and the negative user data -3 is kept unchanged.
    optimizer.SetDemandPiece2(1, 800, 60, 120, -4.0, -3);
    optimizer.SetDemandPiece(2, -10, 90, 90, 42);

    int32_t length = 0, attribute = -1;
    double a1 = 0, a2 = 0, utility = -1;
    int64_t user_data = 0;
    optimizer.GetDemandPiece3(0, length, a1, a2, utility, attribute, user_data);
    EXPECT_EQ(length, 1200);
    EXPECT_DOUBLE_EQ(a1, 45.0);
    EXPECT_DOUBLE_EQ(a2, 90.0);
    EXPECT_DOUBLE_EQ(utility, 2.5);
    EXPECT_EQ(attribute, 7);
    EXPECT_EQ(user_data, 0x123456789ll);
    EXPECT_EQ(optimizer.demand.items[0].index, 0);

    optimizer.GetDemandPiece3(1, length, a1, a2, utility, attribute, user_data);
    EXPECT_EQ(length, 800);
    EXPECT_DOUBLE_EQ(utility, 0.0);  // a negative utility becomes 0
    EXPECT_EQ(attribute, 0);
    EXPECT_EQ(user_data, -3);
    EXPECT_EQ(optimizer.demand.items[1].index, 1);

    optimizer.GetDemandPiece2(2, length, a1, a2, utility, user_data);
    EXPECT_EQ(length, -10);  // lengths are taken as given
    EXPECT_DOUBLE_EQ(utility, 0.0);
    EXPECT_EQ(user_data, 42);

    // NaN utility is also stored as 0, like a negative one.
    optimizer.SetDemandPiece3(0, 10, 90, 90, NAN, 0, 0);
    optimizer.GetDemandPiece2(0, length, a1, a2, utility, user_data);
    EXPECT_DOUBLE_EQ(utility, 0.0);

    // Indices outside the array change nothing and answer nothing.
    optimizer.SetDemandPiece3(3, 999, 45, 45, 1, 1, 1);
    // Index 3 (one past the end) and -1 are both refused, and GetDemandPiece leaves length at -77
    // for them.
    optimizer.SetDemandPiece3(-1, 999, 45, 45, 1, 1, 1);
    length = -77;
    optimizer.GetDemandPiece(3, length, a1, a2, user_data);
    optimizer.GetDemandPiece(-1, length, a1, a2, user_data);
    EXPECT_EQ(length, -77);
    int32_t count = 0;
    optimizer.get_NumberOfDemandPieces(count);
    EXPECT_EQ(count, 3);

    // A count of 0 frees the array, leaving items null. A later set is then ignored rather than
    // writing through null.
    optimizer.set_NumberOfDemandPieces(0);
    optimizer.get_NumberOfDemandPieces(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(optimizer.demand.items, nullptr);
    optimizer.SetDemandPiece(0, 5, 90, 90, 5);  // no array: nothing happens
}

// A new repository slot starts at length 0, price 1.0 and user data 0. SetRepositoryPiece has no
// price or attribute, and they read back 0. A negative length or NaN price refuses the whole call,
// so slot 2 keeps its defaults after both attempts.
TEST(LinearOptimizer, RepositoryPieceSettersRefuseNegativeLengthsAndBadPrices)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfRepositoryPieces(3);
    int32_t length = -1, attribute = -1;
    double price = -1;
    int64_t user_data = -1;
    optimizer.GetRepositoryPiece2(2, length, price, attribute, user_data);
    EXPECT_EQ(length, 0);
    EXPECT_DOUBLE_EQ(price, 1.0);

    optimizer.SetRepositoryPiece2(0, 6000, 12.5, 2, 77);
    optimizer.SetRepositoryPiece(1, 4000, 78);
    optimizer.SetRepositoryPiece2(2, -5, 3.0, 1, 79);
    optimizer.SetRepositoryPiece2(2, 5000, NAN, 1, 79);

    optimizer.GetRepositoryPiece2(0, length, price, attribute, user_data);
    EXPECT_EQ(length, 6000);
    EXPECT_DOUBLE_EQ(price, 12.5);
    EXPECT_EQ(attribute, 2);
    EXPECT_EQ(user_data, 77);
    optimizer.GetRepositoryPiece2(1, length, price, attribute, user_data);
    EXPECT_EQ(length, 4000);
    EXPECT_DOUBLE_EQ(price, 0.0);
    EXPECT_EQ(attribute, 0);
    EXPECT_EQ(optimizer.repository.items[1].index, 1);
    optimizer.GetRepositoryPiece(2, length, user_data);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(user_data, 0);

    // A negative count is treated as 0.
    optimizer.set_NumberOfRepositoryPieces(-4);
    int32_t count = 9;
    optimizer.get_NumberOfRepositoryPieces(count);
    EXPECT_EQ(count, 0);
}

// ---------------------------------------------------------------------------
// Guards of a run

TEST(LinearOptimizer, GuardedSettersWaitForTheEndOfARun)
{
    // Between begin_run and Stop, every setter here except set_RandomSeed is ignored, so the reads
    // show the defaults and counts of 2 while the seed shows 99.
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(2);
    optimizer.set_NumberOfRepositoryPieces(2);
    optimizer.begin_run();

    optimizer.set_OptimizationLevel(9);
    optimizer.set_BladeWidth(4);
    optimizer.set_OptimizationType(2);
    optimizer.set_OxRotationAllowed(0);
    optimizer.set_SpaceBetweenCuts(3.0);
    optimizer.set_StockLengthRange(100, 200, 10);
    optimizer.set_MaxPassesWithoutImprovement(3);
    optimizer.set_NumberOfDemandPieces(5);
    optimizer.set_NumberOfRepositoryPieces(0);
    optimizer.set_RandomSeed(99);

    int32_t value = 0;
    optimizer.get_OptimizationLevel(value);
    EXPECT_EQ(value, 1);
    optimizer.get_BladeWidth(value);
    EXPECT_EQ(value, 0);
    optimizer.get_OptimizationType(value);
    EXPECT_EQ(value, 0);
    optimizer.get_OxRotationAllowed(value);
    EXPECT_EQ(value, 1);
    optimizer.get_MaxPassesWithoutImprovement(value);
    EXPECT_EQ(value, 10);
    optimizer.get_NumberOfDemandPieces(value);
    EXPECT_EQ(value, 2);
    optimizer.get_NumberOfRepositoryPieces(value);
    EXPECT_EQ(value, 2);
    optimizer.get_RandomSeed(value);
    EXPECT_EQ(value, 99);
    int32_t lo = 0, hi = 0, step = 0;
    optimizer.get_StockLengthRange(lo, hi, step);
    // The range call was refused too, so the lower bound is still the default 0.
    EXPECT_EQ(lo, 0);

    // After Stop the parameters may change again, but the arrays that the
    // run still reads stay until it has ended.
    optimizer.Stop();
    // Stop only raises stop_requested; the run is still open until end_run. Parameters become
    // writable again, but the piece counts stay at 2 because the run may still read the arrays.
    EXPECT_EQ(optimizer.stop_requested, 1);
    optimizer.set_OptimizationLevel(9);
    optimizer.get_OptimizationLevel(value);
    EXPECT_EQ(value, 9);
    optimizer.set_NumberOfDemandPieces(0);
    optimizer.set_NumberOfRepositoryPieces(7);
    optimizer.get_NumberOfDemandPieces(value);
    EXPECT_EQ(value, 2);
    optimizer.get_NumberOfRepositoryPieces(value);
    EXPECT_EQ(value, 2);
    EXPECT_NE(optimizer.demand.items, nullptr);

    // Only after end_run can the demand array be resized.
    optimizer.end_run();
    optimizer.set_NumberOfDemandPieces(0);
    optimizer.get_NumberOfDemandPieces(value);
    EXPECT_EQ(value, 0);
}

// What the owner does from inside the progress callback of a method.
struct t_callback_probe {
    // The optimiser that meddle acts on; it must be set before the callback is installed.
    t_linear_optimizer* optimizer = nullptr;
    // Incremented on every progress callback, and also used to vary the level and seed written on
    // each call.
    int calls = 0;
    bool stop_on_second = false;
    // What the getters answered right after the setters, as seen from inside the callback.
    int32_t level_seen = 0;
    int32_t demand_seen = 0;
    int32_t repository_seen = 0;
};

// Progress callback: user_data carries the probe's address. It optionally calls Stop on the second
// call, then tries several setters and records what the getters report right after them.
void meddle(int64_t user_data)
{
    t_callback_probe& probe = *reinterpret_cast<t_callback_probe*>(user_data);
    t_linear_optimizer& o = *probe.optimizer;
    ++probe.calls;
    // Stop comes before the setters, so on that call the level write is expected to take effect.
    if (probe.stop_on_second && probe.calls == 2)
        o.Stop();
    o.set_OptimizationLevel(50 + probe.calls);
    o.set_BladeWidth(11);
    o.set_NumberOfDemandPieces(0);
    o.set_NumberOfRepositoryPieces(1);
    o.set_RandomSeed(1000 + probe.calls);
    o.get_OptimizationLevel(probe.level_seen);
    o.get_NumberOfDemandPieces(probe.demand_seen);
    o.get_NumberOfRepositoryPieces(probe.repository_seen);
}

// The working lists and solution of a method run over the optimiser's own
// pieces.
struct t_method_run {
    // Working copies of the optimiser's pieces, which the fill method consumes instead of the
    // optimiser's own arrays.
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    t_linear_solution solution;

    // Copies the pieces, then sizes the solution for exactly those counts before reset is called.
    explicit t_method_run(const t_linear_optimizer& optimizer)
    {
        demand.assign(optimizer.demand);
        stock.assign(optimizer.repository);
        solution.num_stock = stock.count;
        solution.num_parts = demand.count;
        solution.allocated_num_stock = stock.count;
        solution.allocated_num_parts = demand.count;
        solution.reset();
    }
};

// Four 400-long pieces on four 1000-long bars: two pieces fit per bar (800 ≤ 1000, 1200 does not),
// so entries 0 and 1 make two bars. Entry 2 finds none left, giving three progress calls. Every
// write is ignored except the seed, whose last value is 1000 + 3.
TEST(LinearOptimizer, SettersCalledFromACallbackAreIgnoredWhileRunningExceptTheSeed)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(4);
    for (int32_t k = 0; k < 4; ++k)
        optimizer.SetDemandPiece(k, 400, 90, 90, k);
    optimizer.set_NumberOfRepositoryPieces(4);
    for (int32_t k = 0; k < 4; ++k)
        optimizer.SetRepositoryPiece2(k, 1000, 1000, 0, k);
    t_callback_probe probe;
    probe.optimizer = &optimizer;
    optimizer.on_progress.set(meddle, reinterpret_cast<int64_t>(&probe));

    // The working lists are built before begin_run, from the pieces set above.
    t_method_run run(optimizer);
    optimizer.begin_run();
    fill_each_stock_piece(optimizer, run.solution, run.demand, run.stock);
    EXPECT_EQ(probe.calls, 3);  // entries 0 and 1 take the pieces; entry 2 finds none left
    EXPECT_EQ(probe.level_seen, 1);
    EXPECT_EQ(probe.demand_seen, 4);
    EXPECT_EQ(probe.repository_seen, 4);
    int32_t value = 0;
    optimizer.get_BladeWidth(value);
    EXPECT_EQ(value, 0);
    optimizer.get_RandomSeed(value);
    EXPECT_EQ(value, 1003);
    EXPECT_EQ(run.solution.bars.count, 2);
    optimizer.end_run();

    // A Stop inside the callback: the method ends, the parameters act again
    // but the arrays stay as the run found them.
    t_callback_probe stopping;
    stopping.optimizer = &optimizer;
    stopping.stop_on_second = true;
    optimizer.on_progress.set(meddle, reinterpret_cast<int64_t>(&stopping));
    t_method_run second(optimizer);
    optimizer.begin_run();
    fill_each_stock_piece(optimizer, second.solution, second.demand, second.stock);
    EXPECT_EQ(stopping.calls, 2);
    EXPECT_EQ(stopping.level_seen, 52);
    EXPECT_EQ(stopping.demand_seen, 4);
    EXPECT_EQ(stopping.repository_seen, 4);
    EXPECT_EQ(second.solution.bars.count, 1);
    optimizer.end_run();
}

// With on_progress and on_finished both empty, filling two 300 pieces into one 1000 bar must still
// succeed, as must reporting. The result is one bar.
TEST(LinearOptimizer, EmptyCallbackSlotsAreSkipped)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(2);
    optimizer.SetDemandPiece(0, 300, 90, 90, 0);
    optimizer.SetDemandPiece(1, 300, 90, 90, 1);
    optimizer.set_NumberOfRepositoryPieces(1);
    optimizer.SetRepositoryPiece(0, 1000, 0);
    t_method_run run(optimizer);
    optimizer.begin_run();
    fill_with_repetitions(optimizer, run.solution, run.demand, run.stock);
    EXPECT_EQ(run.solution.bars.count, 1);
    // Set by hand to the idle state that a Stop would leave, before report_results.
    optimizer.idle = 1;
    optimizer.report_results(optimizer.on_finished);
    optimizer.end_run();
}

// ---------------------------------------------------------------------------
// Results

// An optimiser holding a solution of three bars as a run leaves it just
// before on_finished: demand pieces 0..4 (user data 100 + k), repository
// pieces 0..2 (user data 200 + k).
struct t_finished_run {
    // Holds the pieces and a hand-made three-bar solution; blade width 4 sets the gap between
    // pieces in the position checks.
    t_linear_optimizer optimizer;

    // Bar 0 uses stock 2 with pieces 0 and 1, bar 1 uses stock 0 with pieces 2 and 3, and bar 2
    // uses stock 1 with piece 4. Bars 1 and 2 share index 1, and utilized_stocks maps each stock
    // to its bar.
    t_finished_run()
    {
        optimizer.set_BladeWidth(4);
        optimizer.set_NumberOfDemandPieces(5);
        const int32_t lengths[] = {300, 250, 500, 450, 900};
        for (int32_t k = 0; k < 5; ++k)
            optimizer.SetDemandPiece2(k, lengths[k], 90, 90, k + 0.5, 100 + k);
        optimizer.set_NumberOfRepositoryPieces(3);
        for (int32_t k = 0; k < 3; ++k)
            optimizer.SetRepositoryPiece2(k, 1000, 10.0 + k, 0, 200 + k);

        t_linear_solution& s = optimizer.solution;
        s.num_stock = s.allocated_num_stock = 3;
        s.num_parts = s.allocated_num_parts = 5;
        s.reset();
        add_bar(2, {0, 1}, 0);  // bar 0 from repository piece 2
        add_bar(0, {2, 3}, 1);  // bar 1 from repository piece 0
        add_bar(1, {4}, 1);     // bar 2 from repository piece 1
        s.utilized_stocks[2] = 0;
        s.utilized_stocks[0] = 1;
        s.utilized_stocks[1] = 2;
        s.waste = 123.0;
        s.cost = 33.0;
        s.utility = 12.5;
        // Matches the five demand pieces placed across the three bars.
        optimizer.total_cut_pieces = 5;
    }

    // Builds one bar and records each piece's stock in the placement array. Odd slots are marked
    // oz-rotated.
    void add_bar(int32_t stock_index, const std::vector<int32_t>& pieces, int32_t index)
    {
        t_linear_solution& s = optimizer.solution;
        t_bar_result* bar = new t_bar_result;
        bar->stock_index = stock_index;
        bar->length = 1000;
        bar->index = index;
        bar->num_utilized = static_cast<int32_t>(pieces.size());
        bar->pieces = new t_bar_slot[pieces.size()];
        for (size_t j = 0; j < pieces.size(); ++j) {
            bar->pieces[j].piece_index = pieces[j];
            bar->pieces[j].oz_rotated = static_cast<uint8_t>(j % 2);
            s.repository_index_where_a_demand_piece_is_placed[pieces[j]] = stock_index;
        }
        // bars.count is read before append_bar, so the bars get waste 10, 20 and 30 and utility 1,
        // 2 and 3. Cost is 10 + stock, giving 12, 10 and 11.
        bar->waste = 10.0 * (s.bars.count + 1);
        bar->cost = 10.0 + stock_index;
        bar->utility = 1.0 + s.bars.count;
        s.append_bar(bar);
    }

    // One line per bar of everything the bar getters tell.
    std::string read_bar(int32_t i)
    {
        // Calls every bar getter for bar i and joins the answers into one line, so two reads
        // compare in one check.
        t_linear_optimizer& o = optimizer;
        std::string text = std::to_string(o.GetBarIndex(i));
        int32_t repository = -9, count = -9;
        int64_t user = -9;
        double value = -9;
        o.GetBarRepositoryIndex(i, repository, user);
        text += " r" + std::to_string(repository) + "/" + std::to_string(user);
        o.GetBarNumberOfPieces(i, count, repository, user);
        text += " n" + std::to_string(count);
        o.GetBarWaste(i, value, repository, user);
        text += " w" + std::to_string(value);
        o.GetBarCost(i, value, repository, user);
        text += " c" + std::to_string(value);
        o.GetBarUtility(i, value, repository, user);
        text += " u" + std::to_string(value);
        for (int32_t j = 0; j < count; ++j) {
            int32_t demand = -9;
            uint8_t ox = 9, oy = 9, oz = 9;
            int64_t demand_user = -9;
            // The repository and user outputs are reused from the bar calls above; count bounds j
            // to the bar's real pieces.
            o.GetBarPiece(i, j, repository, demand, ox, oy, oz, user, demand_user);
            double start = -9, end = -9;
            o.GetBarPiecePosition(i, j, start, end);
            // The uint8_t flags promote to int in std::to_string, so they print as digits such as
            // 001.
            text += " p" + std::to_string(demand) + "/" + std::to_string(demand_user) + "/" + std::to_string(ox) +
                    std::to_string(oy) + std::to_string(oz) + "@" + std::to_string(start) + "-" +
                    std::to_string(end);
        }
        return text;
    }
};

TEST(LinearOptimizer, BarGettersGiveTheSameAnswersInAnyOrder)
{
    t_finished_run run;
    std::vector<std::string> forward;
    for (int32_t i = 0; i < 3; ++i)
        forward.push_back(run.read_bar(i));
    // Positions follow blade width 4: piece 0 spans 0–300, then piece 1 starts at 300 + 4 = 304
    // and ends at 304 + 250 = 554.
    EXPECT_EQ(forward[0], "0 r2/202 n2 w10.000000 c12.000000 u1.000000 p0/100/000@0.000000-300.000000 "
                          "p1/101/001@304.000000-554.000000");
    // The leading 1 is bar 2's own index field, not its position in the list.
    EXPECT_EQ(forward[2], "1 r1/201 n1 w30.000000 c11.000000 u3.000000 p4/104/000@0.000000-900.000000");
    // Backward jumps, skips and a repeated read of bar 1 must all give the forward text, whatever
    // bar the cursor last stood on.
    const int32_t orders[][3] = {{2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {1, 1, 0}};
    for (const auto& order : orders)
        for (int32_t i : order)
            EXPECT_EQ(run.read_bar(i), forward[static_cast<size_t>(i)]);

    int32_t count = -1;
    run.optimizer.get_NumberOfBars(count);
    EXPECT_EQ(count, 3);
    // get_NumberOfCutPieces both writes count and returns it, and the return value is what is
    // compared.
    EXPECT_EQ(run.optimizer.get_NumberOfCutPieces(count), 5);
    double total = 0;
    run.optimizer.get_TotalWaste(total);
    EXPECT_DOUBLE_EQ(total, 123.0);
    run.optimizer.get_TotalCost(total);
    EXPECT_DOUBLE_EQ(total, 33.0);
    run.optimizer.get_TotalUtility(total);
    EXPECT_DOUBLE_EQ(total, 12.5);
}

// Index-based getters leave their outputs untouched for a bar or slot out of range. GetBarIndex
// answers -1 instead, and the position getter writes 0 and 0. Slot 2 of bar 0 is out of range
// because that bar has two pieces.
TEST(LinearOptimizer, BarGettersIgnoreIndicesOutOfRange)
{
    t_finished_run run;
    t_linear_optimizer& o = run.optimizer;
    EXPECT_EQ(o.GetBarIndex(3), -1);
    EXPECT_EQ(o.GetBarIndex(-1), -1);
    int32_t repository = -9, demand = -9;
    int64_t user = -9, demand_user = -9;
    double value = -9;
    uint8_t ox = 9, oy = 9, oz = 9;
    o.GetBarRepositoryIndex(3, repository, user);
    o.GetBarWaste(-2, value, repository, user);
    o.GetBarPiece(0, 2, repository, demand, ox, oy, oz, user, demand_user);
    o.GetBarPiece(0, -1, repository, demand, ox, oy, oz, user, demand_user);
    EXPECT_EQ(repository, -9);
    EXPECT_EQ(demand, -9);
    EXPECT_EQ(user, -9);
    EXPECT_DOUBLE_EQ(value, -9.0);
    EXPECT_EQ(ox, 9);
    double start = -9, end = -9;
    o.GetBarPiecePosition(0, 5, start, end);
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 0.0);
    // Still in step after the misses.
    EXPECT_EQ(o.GetBarIndex(1), 1);
    EXPECT_EQ(o.GetBarIndex(2), 1);
}

// Bar 1 holds 500 then 450, so its second piece spans 500 + 4 = 504 to 954. That uses the
// optimiser's blade width of 4, not the filler's 1, and the filler fields set here must come back
// unchanged.
TEST(LinearOptimizer, PiecePositionsLeaveTheFillerSettingsAlone)
{
    t_finished_run run;
    t_bar_filler& f = *run.optimizer.filler;
    f.bar_length = 77;
    f.blade_width = 1;
    f.tolerance = 1e-6;
    f.max_pieces = 3;
    f.ox_allowed = false;
    f.oy_allowed = true;
    f.oz_allowed = false;
    double start = 0, end = 0;
    run.optimizer.GetBarPiecePosition(1, 1, start, end);
    EXPECT_DOUBLE_EQ(start, 504.0);
    EXPECT_DOUBLE_EQ(end, 954.0);
    EXPECT_EQ(f.bar_length, 77);
    EXPECT_EQ(f.blade_width, 1);
    EXPECT_DOUBLE_EQ(f.tolerance, 1e-6);
    EXPECT_EQ(f.max_pieces, 3);
    EXPECT_FALSE(f.ox_allowed);
    EXPECT_TRUE(f.oy_allowed);
    EXPECT_FALSE(f.oz_allowed);
}

// Before the run, reading bar 1 moves the cursor. begin_run clears it, and from then on the bar
// getters hide the solution, showing zero bars and zero waste.
TEST(LinearOptimizer, ResultsAreReadableOnlyOutsideARunOrWhileItReports)
{
    t_finished_run run;
    t_linear_optimizer& o = run.optimizer;
    EXPECT_EQ(o.GetBarIndex(1), 1);  // the cursor stands on bar 1
    o.begin_run();
    EXPECT_EQ(o.cursor_index, -1);
    int32_t count = -1;
    o.get_NumberOfBars(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(o.GetBarIndex(0), -1);
    double value = -1;
    o.get_TotalWaste(value);
    EXPECT_DOUBLE_EQ(value, 0.0);

    // A Stop makes the component idle, but the bars are the run's and may
    // still change: they stay closed.
    o.Stop();
    EXPECT_EQ(o.GetBarIndex(0), -1);
    o.get_NumberOfBars(count);
    EXPECT_EQ(count, 0);

    // Inside the reporting callback everything answers.
    struct t_seen {
        // Filled from inside the callback, then checked once report_results returns.
        t_linear_optimizer* o;
        int32_t bars;
        int32_t index;
    } seen = {&o, -1, -1};
    // A captureless lambda serves as the plain callback, and user_data carries the address of
    // seen.
    t_engine_callback slot(
        [](int64_t user_data) {
            t_seen& s = *reinterpret_cast<t_seen*>(user_data);
            s.o->get_NumberOfBars(s.bars);
            s.index = s.o->GetBarIndex(2);
        },
        reinterpret_cast<int64_t>(&seen));
    // Inside the slot the getters see all three bars; afterwards the cursor is cleared and reads
    // are refused again.
    o.report_results(slot);
    EXPECT_EQ(seen.bars, 3);
    EXPECT_EQ(seen.index, 1);
    EXPECT_EQ(o.cursor_index, -1);
    EXPECT_EQ(o.GetBarIndex(0), -1);

    // The run frees its bars after reporting: afterwards there are none.
    o.solution.release();
    o.end_run();
    o.get_NumberOfBars(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(o.GetBarIndex(0), -1);
}

// Demand 3 sits in bar 1 on stock 0 (user data 200), and stock 1 is bar 2. An unplaced piece
// answers -1 for its bar and stock but keeps its own user data. An index outside the arrays
// answers -1 everywhere, including user data.
TEST(LinearOptimizer, PlacementGettersAnswerMinusOneWithoutArraysOrIndex)
{
    t_finished_run run;
    t_linear_optimizer& o = run.optimizer;
    int32_t bar = -9, repository = -9;
    int64_t demand_user = -9, repository_user = -9;
    o.GetDemandPiecePlacement(3, bar, demand_user, repository, repository_user);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(demand_user, 103);
    EXPECT_EQ(repository, 0);
    EXPECT_EQ(repository_user, 200);
    o.GetRepositoryPieceBar(1, bar, repository_user);
    EXPECT_EQ(bar, 2);
    EXPECT_EQ(repository_user, 201);

    // A piece that was not placed.
    o.solution.repository_index_where_a_demand_piece_is_placed[4] = -1;
    o.GetDemandPiecePlacement(4, bar, demand_user, repository, repository_user);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(demand_user, 104);
    EXPECT_EQ(repository, -1);
    EXPECT_EQ(repository_user, -1);

    // Indices outside the arrays.
    const int32_t bad[] = {-1, 5, 1 << 30};
    for (int32_t k : bad) {
        bar = repository = -9;
        demand_user = repository_user = -9;
        o.GetDemandPiecePlacement(k, bar, demand_user, repository, repository_user);
        EXPECT_EQ(bar, -1);
        EXPECT_EQ(demand_user, -1);
        EXPECT_EQ(repository, -1);
        EXPECT_EQ(repository_user, -1);
        bar = -9;
        repository_user = -9;
        o.GetRepositoryPieceBar(k, bar, repository_user);
        EXPECT_EQ(bar, -1);
        EXPECT_EQ(repository_user, -1);
    }

    // After the run has freed the solution's arrays.
    o.solution.release();
    o.GetDemandPiecePlacement(3, bar, demand_user, repository, repository_user);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(demand_user, 103);
    EXPECT_EQ(repository, -1);
    EXPECT_EQ(repository_user, -1);
    o.GetRepositoryPieceBar(0, bar, repository_user);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(repository_user, 200);
}

// Slot 25 answers and 26 does not. For rejected slots, both outputs keep their sentinel -7.
TEST(LinearOptimizer, MethodStatisticsGettersCheckTheSlot)
{
    t_linear_optimizer o;
    // Filled directly, with no run, so only the getters' indexing is exercised.
    o.method_statistics[17].seconds = 0.25;
    o.method_statistics[17].waste = 40.0;
    o.method_statistics[17].cost = 9.0;
    o.method_statistics[17].utilized_part_length = 1234;
    o.method_statistics[25].utilized_stock_length = 5000;
    double value = -7;
    int32_t length = -7;
    o.GetMethodTime(17, value);
    EXPECT_DOUBLE_EQ(value, 0.25);
    o.GetMethodWaste(17, value);
    EXPECT_DOUBLE_EQ(value, 40.0);
    o.GetMethodCost(17, value);
    EXPECT_DOUBLE_EQ(value, 9.0);
    o.GetMethodUtilizedPartLength(17, length);
    EXPECT_EQ(length, 1234);
    o.GetMethodUtilizedStockLength(25, length);
    EXPECT_EQ(length, 5000);

    value = -7;
    length = -7;
    const int32_t bad[] = {-1, 26, 1000};
    for (int32_t k : bad) {
        o.GetMethodTime(k, value);
        o.GetMethodWaste(k, value);
        o.GetMethodCost(k, value);
        o.GetMethodUtilizedPartLength(k, length);
        o.GetMethodUtilizedStockLength(k, length);
    }
    EXPECT_DOUBLE_EQ(value, -7.0);
    EXPECT_EQ(length, -7);
}

}  // namespace
