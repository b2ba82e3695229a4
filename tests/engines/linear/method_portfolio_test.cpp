/*
 * Tests the linear optimizer's portfolio of methods and the step that combines pooled bars. For
 * the portfolio, a full Optimize runs on square-cut demand and stock bars, and the test checks
 * which statistics slots were filled. It also covers a stop request before the first method, how
 * repeated records add up in a slot, and the order of pieces on a finished bar. For combine_pool,
 * t_pool_problem copies the optimizer's demand and stock lists into a solution sized to them and
 * calls begin_run. It then owns any pooled bars, so each test only adds bars and calls
 * combine_pool.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/method_portfolio.h"
#include "engines/linear/pool_combination.h"

namespace {

// The callback receives the optimizer's address packed into an int64_t by the test that registers
// it, so the cast back must name the same type.
void stop_now(int64_t user_data)
{
    reinterpret_cast<t_linear_optimizer*>(user_data)->Stop();
}

// The statistics slots that a finished Optimize left filled.
std::set<int32_t> slots_run(const t_linear_optimizer& optimizer)
{
    // A slot counts as run when its part length is not -1; the expectation fails a slot whose
    // length and time disagree on being filled.
    std::set<int32_t> run;
    for (int32_t k = 0; k < t_linear_optimizer::method_slot_count; ++k) {
        int32_t part_length = 0;
        double seconds = 0.0;
        optimizer.GetMethodUtilizedPartLength(k, part_length);
        optimizer.GetMethodTime(k, seconds);
        EXPECT_EQ(part_length == -1, seconds == -1.0) << "slot " << k << " only partly filled";
        if (part_length != -1)
            run.insert(k);
    }
    return run;
}

// Every piece gets 90/90 angles and its own position as id, so a case that wants an angled piece
// overwrites one entry afterwards.
void set_square_pieces(t_linear_optimizer& optimizer, const std::vector<int32_t>& lengths)
{
    optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(lengths.size()));
    for (size_t k = 0; k < lengths.size(); ++k)
        optimizer.SetDemandPiece(static_cast<int32_t>(k), lengths[k], 90.0, 90.0, static_cast<int64_t>(k));
}

// Every bar is set with 1.0 and 0 as the middle arguments and its position as id; only the lengths
// vary between cases.
void set_stock(t_linear_optimizer& optimizer, const std::vector<int32_t>& lengths)
{
    optimizer.set_NumberOfRepositoryPieces(static_cast<int32_t>(lengths.size()));
    for (size_t k = 0; k < lengths.size(); ++k)
        optimizer.SetRepositoryPiece2(static_cast<int32_t>(k), lengths[k], 1.0, 0, static_cast<int64_t>(k));
}

}  // namespace

TEST(MethodPortfolio, StatisticsSlotsNameTheMethodsThatRan)
{
    // One input per case, with the exact set of slot numbers a finished Optimize must leave
    // filled.
    struct t_case {
        const char* name;
        std::vector<int32_t> pieces;
        std::vector<int32_t> stock;
        int32_t min_reused_waste;
        bool angled;
        std::set<int32_t> expected;
    };
    // Sixty distinct lengths, 100, 107, …, 513, none repeated, against fifty distinct stock
    // lengths 1000 … 1490.
    std::vector<int32_t> sixty;
    for (int32_t k = 0; k < 60; ++k)
        sixty.push_back(100 + 7 * k);
    std::vector<int32_t> fifty_lengths;
    for (int32_t k = 0; k < 50; ++k)
        fifty_lengths.push_back(1000 + 10 * k);
    const std::vector<t_case> cases = {
        {"one length, ten pieces", {310, 320, 330, 340, 350, 360, 370, 380, 390, 400}, {1000, 1000, 1000}, 0, false,
         {0, 2, 4, 16, 18, 22, 23}},
        {"fifty lengths, sixty pieces", sixty, fifty_lengths, 0, false, {7, 8, 10, 11, 12, 16, 18, 19}},
        {"reusable waste, several lengths", {300, 400, 500}, {1000, 1200}, 500, false, {7, 16}},
        {"reusable waste, one length", {300, 400, 500}, {1000, 1000}, 500, false, {0, 16}},
        // Angled pieces: the portfolio ends with method 25, and the rerun on
        // straight copies adds the square methods' runs to their slots.
        {"angled, one length", {300, 400, 500}, {1000, 1000}, 0, true, {0, 2, 4, 16, 18, 22, 23, 25}},
        {"angled, reusable waste", {300, 400, 500}, {1000, 1200}, 500, true, {7, 16, 25}},
    };
    for (const t_case& c : cases) {
        // A fresh optimizer per case, so slots filled by one case cannot leak into the next.
        t_linear_optimizer optimizer;
        set_square_pieces(optimizer, c.pieces);
        // Only piece 0 becomes angled (45 degrees on one end); it keeps its length and id, so the
        // rest of the demand matches the square case.
        if (c.angled)
            optimizer.SetDemandPiece(0, c.pieces[0], 45.0, 90.0, 0);
        set_stock(optimizer, c.stock);
        optimizer.set_MinReusedWaste(c.min_reused_waste);
        optimizer.Optimize();
        EXPECT_EQ(slots_run(optimizer), c.expected) << c.name;
    }
}

TEST(MethodPortfolio, StopBeforeTheFirstMethodRunsNothing)
{
    t_linear_optimizer optimizer;
    set_square_pieces(optimizer, {300, 400, 500});
    set_stock(optimizer, {1000, 1200});
    // The stop is requested from the first method-done notification; the empty slot set and
    // best_method -1 show that no method recorded a result.
    optimizer.on_method_done.set(stop_now, reinterpret_cast<int64_t>(&optimizer));
    optimizer.Optimize();
    EXPECT_TRUE(slots_run(optimizer).empty());
    EXPECT_EQ(optimizer.best_method, -1);
}

TEST(MethodPortfolio, SlotsAddUpOverTheRunsOfOneOptimize)
{
    t_linear_optimizer optimizer;
    t_linear_solution s;
    s.utilized_part_length = 700;
    s.utilized_stock_length = 1000;
    s.waste = 300.0;
    s.cost = 2.0;
    // Slots start at -1 in the fields being checked, as after a reset, so the sums below show that
    // -1 is replaced rather than added to: 700 then 700 gives 1400, not 1399.
    for (int32_t k = 0; k < t_linear_optimizer::method_slot_count; ++k) {
        optimizer.method_statistics[k].utilized_part_length = -1;
        optimizer.method_statistics[k].waste = -1.0;
    }
    // Slot 3 also clears its stock length and cost, which then go 1000 → 2000 and 2.0 → 4.0 over
    // the two records.
    optimizer.method_statistics[3].utilized_stock_length = -1;
    optimizer.method_statistics[3].cost = -1.0;
    // The clock value only serves as a start time; the elapsed time is not checked here.
    record_method_statistics(optimizer, 3, s, std::clock());
    record_method_statistics(optimizer, 3, s, std::clock());
    record_method_statistics(optimizer, 26, s, std::clock());  // no such slot: nothing happens
    EXPECT_EQ(optimizer.method_statistics[3].utilized_part_length, 1400);
    EXPECT_EQ(optimizer.method_statistics[3].utilized_stock_length, 2000);
    EXPECT_EQ(optimizer.method_statistics[3].waste, 600.0);
    EXPECT_EQ(optimizer.method_statistics[3].cost, 4.0);
    // Zero arguments still give a finite limit, 1000000000.
    EXPECT_EQ(exact_fill_limit(2, 1000), 500000);
    EXPECT_EQ(exact_fill_limit(0, 0), 1000000000);
}

TEST(MethodPortfolio, SquareBarsEndWithTheirLongestPiecesFirst)
{
    t_linear_optimizer optimizer;
    set_square_pieces(optimizer, {100, 300, 200, 250});
    set_stock(optimizer, {1000});
    int32_t longest_first = 0;
    // A captureless lambda is needed because the callback takes a plain function and an int64_t,
    // so the optimizer and the result flag travel through this struct's address.
    struct t_check {
        t_linear_optimizer* o;
        int32_t* ok;
    } check = {&optimizer, &longest_first};
    optimizer.on_finished.set(
        [](int64_t user) {
            t_check& c = *reinterpret_cast<t_check*>(user);
            const t_bar_result* bar = c.o->solution.bar_at(0);
            // An ASSERT inside the lambda returns only from the lambda; the flag then stays 0, and
            // the check after Optimize reports the failure.
            ASSERT_NE(bar, nullptr);
            ASSERT_EQ(bar->num_utilized, 4);
            // A start larger than any test length, so the first piece always passes.
            int32_t previous = 1 << 30;
            for (int32_t j = 0; j < 4; ++j) {
                const int32_t length = c.o->demand.items[bar->pieces[j].piece_index].length;
                EXPECT_LE(length, previous);
                previous = length;
            }
            *c.ok = 1;
        },
        reinterpret_cast<int64_t>(&check));
    optimizer.Optimize();
    // The pieces total 850, which fits the single 1000 bar, so bar 0 must hold all four, ordered
    // 300, 250, 200, 100.
    EXPECT_EQ(longest_first, 1);
}

namespace {

// Demand in group order (each piece's index its position) and stock, for
// the combination run on its own.
struct t_pool_problem {
    t_linear_optimizer optimizer;
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    t_linear_solution solution;
    t_list pool;

    // Each inner vector is {length, first angle, second angle}; the length is truncated to an
    // integer.
    t_pool_problem(const std::vector<std::vector<double>>& pieces, int32_t stock_length, int32_t stock_count)
    {
        optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
        for (size_t k = 0; k < pieces.size(); ++k)
            optimizer.SetDemandPiece(static_cast<int32_t>(k), static_cast<int32_t>(pieces[k][0]), pieces[k][1],
                                     pieces[k][2], static_cast<int64_t>(k));
        optimizer.set_NumberOfRepositoryPieces(stock_count);
        for (int32_t k = 0; k < stock_count; ++k)
            optimizer.SetRepositoryPiece2(k, stock_length, stock_length, 0, k);
        // The lists are copied only after all setters have run, so combine_pool sees the same
        // pieces and bars as the optimizer.
        demand.assign(optimizer.demand);
        stock.assign(optimizer.repository);
        // The counts are set before reset(), which prepares the assignment arrays for these sizes.
        solution.num_stock = solution.allocated_num_stock = stock_count;
        solution.num_parts = solution.allocated_num_parts = static_cast<int32_t>(pieces.size());
        solution.reset();
        optimizer.begin_run();
    }

    // Frees only the bars still in the pool; the test with a pooled bar expects combine_pool to
    // leave the pool empty.
    ~t_pool_problem()
    {
        while (pool.count > 0) {
            delete static_cast<t_bar_result*>(pool.front());
            pool.pop_front();
        }
    }

    // waste_without_blade is set one above waste, so a copy that took either field by mistake is
    // caught (12.5 against 13.5).
    void pool_bar(int32_t stock_index, const std::vector<int32_t>& pieces, double waste, uint8_t first_ox)
    {
        t_bar_result* bar = new t_bar_result;
        bar->stock_index = stock_index;
        bar->length = stock.items[stock_index].length;
        bar->cost = stock.items[stock_index].price;
        bar->waste = waste;
        bar->waste_without_blade = waste + 1.0;
        bar->num_utilized = static_cast<int32_t>(pieces.size());
        bar->pieces = new t_bar_slot[pieces.size()];
        int32_t length = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            bar->pieces[k].piece_index = pieces[k];
            length += demand.items[pieces[k]].length;
        }
        // Only the first slot gets the flip flag; the copies are checked for it in that slot.
        bar->pieces[0].ox_rotated = first_ox;
        bar->utilized_part_length = length;
        pool.push_back(bar);
    }

    // Counts demand pieces whose assignment is not -1, that is, placed on some stock bar.
    int32_t placed() const
    {
        int32_t n = 0;
        for (int32_t k = 0; k < solution.allocated_num_parts; ++k)
            n += solution.repository_index_where_a_demand_piece_is_placed[k] != -1;
        return n;
    }
};

}  // namespace

TEST(PoolCombination, AnEmptyPoolSendsEveryPieceToTheRemainder)
{
    // 400 + 400 + 300 = 1100 exceeds one bar of 1000, yet with no pooled bar every piece must
    // still be placed through the remainder.
    t_pool_problem p({{400, 45, 90}, {400, 45, 90}, {300, 90, 90}}, 1000, 3);
    combine_pool(p.optimizer, p.solution, p.pool, p.demand, p.stock);
    EXPECT_EQ(p.placed(), 3);
    EXPECT_GE(p.solution.bars.count, 1);
}

TEST(PoolCombination, ChosenBarsAreCopiedWithTheirWasteAndFlips)
{
    // 27 equal pieces, one pooled bar of 10: the LP uses it 2.7 times, so two
    // copies are made; the other 7 pieces go to the remainder.
    std::vector<std::vector<double>> pieces(27, std::vector<double>{100, 60, 120});
    t_pool_problem p(pieces, 1000, 10);
    // The pooled bar sits on stock 4, but its copies are expected on stocks 0 and 1, each taking
    // the next ten pieces (first piece 0, then 10).
    p.pool_bar(4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 12.5, 1);
    combine_pool(p.optimizer, p.solution, p.pool, p.demand, p.stock);
    EXPECT_EQ(p.pool.count, 0);
    ASSERT_GE(p.solution.bars.count, 3);
    for (int32_t b = 0; b < 2; ++b) {
        const t_bar_result& bar = *p.solution.bar_at(b);
        EXPECT_EQ(bar.waste, 12.5);
        EXPECT_EQ(bar.waste_without_blade, 13.5);
        EXPECT_EQ(bar.index, 0);
        EXPECT_EQ(bar.stock_index, b);
        EXPECT_EQ(bar.num_utilized, 10);
        EXPECT_EQ(bar.pieces[0].ox_rotated, 1);
        EXPECT_EQ(bar.pieces[0].piece_index, 10 * b);
        EXPECT_EQ(p.solution.utilized_stocks[b], b);
    }
    EXPECT_EQ(p.placed(), 27);
    EXPECT_EQ(p.solution.waste_fara_lama >= 27.0, true);
}

TEST(PoolCombination, EachSlotTakesAPieceLikeTheOneItHeld)
{
    // Groups in list order: 300 (pieces 0, 1), then 200 (pieces 2, 3); the
    // pooled bar holds a 200 first, then a 300.
    t_pool_problem p({{300, 45, 90}, {300, 45, 90}, {200, 90, 45}, {200, 90, 45}}, 1000, 4);
    // The pooled bar on stock 3 holds piece 2 (a 200) before piece 0 (a 300); both copies must
    // keep that length order, drawing pieces from the matching groups.
    p.pool_bar(3, {2, 0}, 480.0, 0);
    combine_pool(p.optimizer, p.solution, p.pool, p.demand, p.stock);
    ASSERT_EQ(p.solution.bars.count, 2);
    for (int32_t b = 0; b < 2; ++b) {
        const t_bar_result& bar = *p.solution.bar_at(b);
        ASSERT_EQ(bar.num_utilized, 2);
        EXPECT_EQ(p.demand.items[bar.pieces[0].piece_index].length, 200) << "bar " << b;
        EXPECT_EQ(p.demand.items[bar.pieces[1].piece_index].length, 300) << "bar " << b;
    }
    EXPECT_EQ(p.placed(), 4);
}
