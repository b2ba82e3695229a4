/*
 * Tests the four fill methods called directly on a prepared optimiser rather than through a full
 * optimise run. Each test builds a t_problem, which loads demand and stock into the optimiser,
 * copies both into working lists, sizes and resets a solution and begins a run. A method is then
 * called with these, and the resulting bars are read back through bar(). expect_consistent checks
 * the links among bars, pieces, stock entries and totals that every method must keep. Progress
 * callbacks either count passes or call Stop, so tests can see how a method reacts when the run
 * ends partway.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/fill_methods.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"

namespace {

// One demand piece given as its length and its two end angles; square() gives 90 at both ends.
struct t_piece_shape {
    int32_t length;
    double angle_1;
    double angle_2;
};

// An optimiser with its demand and stock, the method's working copies of
// both and a fresh solution for them; the run is started so that the
// methods find the optimiser busy.
struct t_problem {
    t_linear_optimizer optimizer;
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    t_linear_solution solution;

    t_problem(const std::vector<t_piece_shape>& pieces, const std::vector<int32_t>& stock_lengths, int32_t kerf = 0)
    {
        // The kerf goes to the optimiser before any piece is set, and expect_consistent must be
        // given the same value for its length check.
        optimizer.set_BladeWidth(kerf);
        optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
        for (size_t k = 0; k < pieces.size(); ++k)
            optimizer.SetDemandPiece3(static_cast<int32_t>(k), pieces[k].length, pieces[k].angle_1, pieces[k].angle_2,
                                      0.0, 0, 100 + static_cast<int64_t>(k));
        optimizer.set_NumberOfRepositoryPieces(static_cast<int32_t>(stock_lengths.size()));
        for (size_t k = 0; k < stock_lengths.size(); ++k)
            optimizer.SetRepositoryPiece2(static_cast<int32_t>(k), stock_lengths[k], stock_lengths[k], 0,
                                          200 + static_cast<int64_t>(k));
        // The working copies are taken only after every entry is set, so they hold the complete
        // lists the methods will consume.
        demand.assign(optimizer.demand);
        stock.assign(optimizer.repository);
        // All four counts are set before reset, so the solution is prepared for exactly these
        // lists; unplaced() and expect_consistent later scan the arrays up to the allocated
        // counts.
        solution.num_stock = stock.count;
        solution.num_parts = demand.count;
        solution.allocated_num_stock = stock.count;
        solution.allocated_num_parts = demand.count;
        solution.reset();
        // The run is begun last; DoesNothingOutsideARun undoes this with Stop to test the inactive
        // case.
        optimizer.begin_run();
    }

    static std::vector<t_piece_shape> square(const std::vector<int32_t>& lengths)
    {
        std::vector<t_piece_shape> pieces;
        for (int32_t length : lengths)
            pieces.push_back({length, 90.0, 90.0});
        return pieces;
    }

    // Dereferences bar_at without a check, so callers assert bars.count before reading a bar.
    const t_bar_result& bar(int32_t i) const { return *solution.bar_at(i); }

    // Counts demand entries whose recorded stock index is -1, meaning the piece is on no bar.
    int32_t unplaced() const
    {
        int32_t count = 0;
        for (int32_t k = 0; k < solution.allocated_num_parts; ++k)
            count += solution.repository_index_where_a_demand_piece_is_placed[k] == -1 ? 1 : 0;
        return count;
    }
};

// The ties between the bars, the pieces and the stock that every method must
// leave: each piece on at most one bar, the assignment arrays pointing at
// the bars, square pieces with their kerfs within the bar, and the totals
// summed from the bars.
void expect_consistent(const t_problem& p, int32_t kerf)
{
    const t_linear_solution& s = p.solution;
    std::set<int32_t> seen_pieces;
    std::set<int32_t> seen_stock;
    int64_t part_length = 0;
    int64_t stock_length = 0;
    int32_t position = 0;
    // Walks the bars in list order; position is each bar's place in that order, which
    // utilized_stocks must record for the bar's stock entry.
    for (const t_list_node* node = s.bars.head; node; node = node->next, ++position) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(node->item);
        // ASSERT rather than EXPECT, because an empty bar would make the piece loop and the kerf
        // count below meaningless.
        ASSERT_GT(bar->num_utilized, 0);
        EXPECT_TRUE(seen_stock.insert(bar->stock_index).second) << "stock entry used twice";
        EXPECT_EQ(s.utilized_stocks[bar->stock_index], position);
        int64_t sum = 0;
        for (int32_t j = 0; j < bar->num_utilized; ++j) {
            const int32_t index = bar->pieces[j].piece_index;
            ASSERT_GE(index, 0);
            ASSERT_LT(index, p.optimizer.demand.count);
            EXPECT_TRUE(seen_pieces.insert(index).second) << "piece placed twice";
            EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[index], bar->stock_index);
            sum += p.optimizer.demand.items[index].length;
        }
        EXPECT_EQ(bar->utilized_part_length, sum);
        // With n pieces there are n - 1 cuts between them. In the settings test each bar holds one
        // 400 piece, giving 400 + 0 * 7 = 400 <= 1000; three 400 pieces with kerf 7 would need
        // 1214 and could not pass.
        EXPECT_LE(sum + static_cast<int64_t>(bar->num_utilized - 1) * kerf, bar->length);
        part_length += sum;
        stock_length += bar->length;
    }
    // The reverse direction: a piece or stock entry marked as used must also have been found on
    // some bar.
    for (int32_t k = 0; k < s.allocated_num_parts; ++k) {
        if (s.repository_index_where_a_demand_piece_is_placed[k] != -1) {
            EXPECT_TRUE(seen_pieces.count(k)) << "piece " << k << " assigned but on no bar";
        }
    }
    for (int32_t k = 0; k < s.allocated_num_stock; ++k) {
        if (s.utilized_stocks[k] != -1) {
            EXPECT_TRUE(seen_stock.count(k)) << "stock " << k << " assigned but cut into no bar";
        }
    }
    EXPECT_EQ(s.utilized_part_length, part_length);
    EXPECT_EQ(s.utilized_stock_length, stock_length);
}

// Shared by every test that counts progress, so each such test zeroes it before setting the
// callback.
int g_progress_calls = 0;
void count_progress(int64_t user_data)
{
    (void)user_data;
    ++g_progress_calls;
}

// user_data carries the optimiser's address; calling Stop from inside the progress callback ends
// the run in the middle of the method.
void stop_optimizer(int64_t user_data)
{
    reinterpret_cast<t_linear_optimizer*>(user_data)->Stop();
}

TEST(FillWithRepetitions, RepeatsOnePatternOverAsManyBarsAsThePiecesNeed)
{
    // Twelve pieces of 250 on bars of 1000 with no kerf: four fill a bar exactly, so three bars
    // use stock entries 0 to 2 and the fourth entry stays unused.
    t_problem p(t_problem::square(std::vector<int32_t>(12, 250)), std::vector<int32_t>(10, 1000));
    g_progress_calls = 0;
    p.optimizer.on_progress.set(count_progress, 0);
    fill_with_repetitions(p.optimizer, p.solution, p.demand, p.stock);

    ASSERT_EQ(p.solution.bars.count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.bar(i).num_utilized, 4);
        EXPECT_EQ(p.bar(i).index, 0) << "bars of one pattern share the index of the first";
        EXPECT_EQ(p.bar(i).stock_index, i);
        EXPECT_EQ(p.solution.utilized_stocks[i], i);
    }
    EXPECT_EQ(p.solution.utilized_stocks[3], -1);
    EXPECT_EQ(p.unplaced(), 0);
    // The second pass finds nothing left and ends the procedure.
    EXPECT_EQ(g_progress_calls, 2);
    EXPECT_EQ(p.solution.utilized_stock_length, 3000);
    EXPECT_EQ(p.solution.utilized_part_length, 3000);
    // Every bar is filled to its full length, so there is no waste.
    EXPECT_DOUBLE_EQ(p.solution.waste_fara_lama, 0.0);
    expect_consistent(p, 0);
}

TEST(FillWithRepetitions, StopsWhenTheStockIsUsedUp)
{
    // Two bars hold 8 of the 12 pieces, which leaves 4 unplaced.
    t_problem p(t_problem::square(std::vector<int32_t>(12, 250)), std::vector<int32_t>(2, 1000));
    fill_with_repetitions(p.optimizer, p.solution, p.demand, p.stock);
    ASSERT_EQ(p.solution.bars.count, 2);
    EXPECT_EQ(p.unplaced(), 4);
    expect_consistent(p, 0);
}

TEST(FillWithRepetitions, DoesNothingWhenNoPieceFitsOrNoRunIsActive)
{
    // Both pieces are longer than every bar, so no pattern exists.
    t_problem p(t_problem::square({1200, 1300}), {1000, 1000});
    fill_with_repetitions(p.optimizer, p.solution, p.demand, p.stock);
    EXPECT_EQ(p.solution.bars.count, 0);
    EXPECT_EQ(p.solution.utilized_stock_length, 0);

    // A stop before the first bar: the solution stays empty but consistent.
    t_problem q(t_problem::square({400, 400}), {1000});
    // The first progress call stops the run before any bar is kept.
    q.optimizer.on_progress.set(stop_optimizer, reinterpret_cast<int64_t>(&q.optimizer));
    fill_with_repetitions(q.optimizer, q.solution, q.demand, q.stock);
    EXPECT_EQ(q.solution.bars.count, 0);
}

TEST(FillWithSummedWaste, SumsTheWasteOfItsBarsAndClearsCompletionOnStop)
{
    t_problem p(t_problem::square(std::vector<int32_t>(6, 300)), std::vector<int32_t>(5, 1000));
    // Non-zero starting values show that the method replaces these totals rather than adding to
    // them.
    p.optimizer.trial_waste = 55.0;
    p.optimizer.trial_price = 7.0;
    fill_with_summed_waste(p.optimizer, p.solution, p.demand, p.stock);
    // Six pieces of 300 put three on each bar of 1000, leaving 100 on each of two bars.
    ASSERT_EQ(p.solution.bars.count, 2);
    EXPECT_DOUBLE_EQ(p.optimizer.trial_waste, 200.0);  // two bars of 3 x 300 in 1000
    EXPECT_DOUBLE_EQ(p.optimizer.trial_price, 0.0);
    expect_consistent(p, 0);

    t_problem q(t_problem::square(std::vector<int32_t>(6, 300)), std::vector<int32_t>(5, 1000));
    // Preset to 1, so the test shows that a stop clears it.
    q.optimizer.method_completed = 1;
    q.optimizer.on_progress.set(stop_optimizer, reinterpret_cast<int64_t>(&q.optimizer));
    fill_with_summed_waste(q.optimizer, q.solution, q.demand, q.stock);
    EXPECT_EQ(q.optimizer.method_completed, 0);
    EXPECT_EQ(q.solution.bars.count, 0);
}

TEST(FillBestStock, ChoosesTheStockLengthWithTheLeastWaste)
{
    // A bar of 1000 holds one 600 with 400 left over, while a bar of 1200 holds both with nothing
    // left, so the 1200 length wins.
    t_problem p(t_problem::square({600, 600}), {1000, 1200});
    fill_best_stock(p.optimizer, p.solution, p.demand, p.stock, 1000000000);
    ASSERT_EQ(p.solution.bars.count, 1);
    EXPECT_EQ(p.bar(0).length, 1200);
    EXPECT_EQ(p.bar(0).stock_index, 1);
    EXPECT_EQ(p.bar(0).num_utilized, 2);
    EXPECT_DOUBLE_EQ(p.bar(0).waste, 0.0);
    EXPECT_EQ(p.solution.utilized_stocks[1], 0);
    EXPECT_EQ(p.solution.utilized_stocks[0], -1);
    expect_consistent(p, 0);
}

TEST(FillBestStock, TriesEachLengthOnceAndTakesEntriesInTheirOrder)
{
    // Four pieces of 600 on 1000, 1200, 1200: both 1200 bars are cut, the
    // first listed one first, and the 1000 bar stays whole.
    t_problem p(t_problem::square({600, 600, 600, 600}), {1000, 1200, 1200});
    fill_best_stock(p.optimizer, p.solution, p.demand, p.stock, 1000000000);
    ASSERT_EQ(p.solution.bars.count, 2);
    EXPECT_EQ(p.bar(0).stock_index, 1);
    EXPECT_EQ(p.bar(1).stock_index, 2);
    // Unlike fill_with_repetitions, the second bar cut from the same length gets its own index.
    EXPECT_EQ(p.bar(1).index, 1);
    EXPECT_EQ(p.solution.utilized_stocks[0], -1);
    EXPECT_EQ(p.unplaced(), 0);
    expect_consistent(p, 0);
}

TEST(FillBestStock, DoesNothingOutsideARun)
{
    t_problem p(t_problem::square({600, 600}), {1000, 1200});
    // Stop right after begin_run leaves the optimiser outside a run.
    p.optimizer.Stop();
    fill_best_stock(p.optimizer, p.solution, p.demand, p.stock, 1000000000);
    EXPECT_EQ(p.solution.bars.count, 0);
}

TEST(FillEachStockPiece, SkipsAnEntryOnWhichNothingFits)
{
    // Entry 0 (300) is shorter than either 400 piece and is skipped; entry 1 (1000) takes both,
    // 800 in all.
    t_problem p(t_problem::square({400, 400}), {300, 1000});
    g_progress_calls = 0;
    p.optimizer.on_progress.set(count_progress, 0);
    fill_each_stock_piece(p.optimizer, p.solution, p.demand, p.stock);
    ASSERT_EQ(p.solution.bars.count, 1);
    EXPECT_EQ(p.bar(0).stock_index, 1);
    EXPECT_EQ(p.bar(0).num_utilized, 2);
    EXPECT_EQ(p.solution.utilized_stocks[1], 0);
    EXPECT_EQ(g_progress_calls, 2);
    expect_consistent(p, 0);

    t_problem q(t_problem::square({400, 400}), {300, 1000});
    q.optimizer.method_completed = 1;
    q.optimizer.on_progress.set(stop_optimizer, reinterpret_cast<int64_t>(&q.optimizer));
    fill_each_stock_piece(q.optimizer, q.solution, q.demand, q.stock);
    EXPECT_EQ(q.optimizer.method_completed, 0);
    EXPECT_EQ(q.solution.bars.count, 0);
}

TEST(FillMethods, PassFillerSettingsFromTheOptimizer)
{
    // Three 400 pieces on two bars with kerf 7; MaxPiecesPerBar of 1 allows one piece per bar, so
    // one piece stays unplaced.
    t_problem p(t_problem::square({400, 400, 400}), {1000, 1000}, 7);
    p.optimizer.set_RandomSeed(31);
    p.optimizer.MaxPiecesPerBar = 1;
    p.optimizer.MaxGarbageWaste = 3;
    p.optimizer.MinReusedWaste = 500;
    p.optimizer.SpaceBetweenCuts = 2.5;
    p.optimizer.Width = 40;
    p.optimizer.OyRotationAllowed = 0;
    fill_each_stock_piece(p.optimizer, p.solution, p.demand, p.stock);
    // The filler is read after the call, so these values are the settings the method handed over
    // from the optimiser.
    const t_bar_filler& f = *p.optimizer.filler;
    EXPECT_EQ(f.blade_width, 7);
    EXPECT_EQ(f.seed, 31u);
    EXPECT_EQ(f.max_pieces, 1);
    EXPECT_EQ(f.max_garbage_waste, 3);
    EXPECT_EQ(f.min_reused_waste, 500);
    EXPECT_DOUBLE_EQ(f.space_between_cuts, 2.5);
    EXPECT_EQ(f.profile_width, 40);
    // Ox rotation is never set here, so true is the optimiser's own setting; find_repetitions is
    // false for this method.
    EXPECT_TRUE(f.ox_allowed);
    EXPECT_FALSE(f.oy_allowed);
    EXPECT_FALSE(f.find_repetitions);
    EXPECT_DOUBLE_EQ(f.price, 1000.0);
    // One piece per bar, so two bars for the two entries.
    EXPECT_EQ(p.solution.bars.count, 2);
    expect_consistent(p, 7);
}

// Random square problems: whatever the method, the bars, the assignment
// arrays and the totals stay consistent, and the same input gives the same
// bars.
TEST(FillMethods, RandomSquareProblemsStayConsistentAndRepeatable)
{
    // A fixed seed makes every trial draw the same instance on every test run.
    std::mt19937 random(20240611u);
    for (int trial = 0; trial < 40; ++trial) {
        const int32_t kerf = static_cast<int32_t>(random() % 6);
        std::vector<int32_t> lengths;
        const int n = 1 + static_cast<int>(random() % 25);
        for (int k = 0; k < n; ++k)
            lengths.push_back(50 + static_cast<int32_t>(random() % 700));
        std::vector<int32_t> stock;
        const int m = 1 + static_cast<int>(random() % 8);
        // Even trials use stock of a single length, 1500; the first two methods are run only on
        // these.
        const bool one_length = trial % 2 == 0;
        for (int k = 0; k < m; ++k)
            stock.push_back(one_length ? 1500 : 400 + static_cast<int32_t>(random() % 1600));

        for (int method = 0; method < 4; ++method) {
            if (method < 2 && !one_length)
                continue;
            std::vector<std::vector<int32_t>> runs;
            for (int repeat = 0; repeat < 2; ++repeat) {
                t_problem p(t_problem::square(lengths), stock, kerf);
                switch (method) {
                case 0: fill_with_repetitions(p.optimizer, p.solution, p.demand, p.stock); break;
                case 1: fill_with_summed_waste(p.optimizer, p.solution, p.demand, p.stock); break;
                case 2:
                    // Every third trial passes 0 as the last argument, so both values are
                    // exercised.
                    fill_best_stock(p.optimizer, p.solution, p.demand, p.stock, trial % 3 == 0 ? 0 : 1000000000);
                    break;
                default: fill_each_stock_piece(p.optimizer, p.solution, p.demand, p.stock); break;
                }
                SCOPED_TRACE(testing::Message() << "trial " << trial << " method " << method);
                expect_consistent(p, kerf);
                // Each bar is encoded as its stock index, then its piece indexes, then -1, so bar
                // boundaries cannot blur when the two runs are compared.
                std::vector<int32_t> shape;
                for (int32_t i = 0; i < p.solution.bars.count; ++i) {
                    shape.push_back(p.bar(i).stock_index);
                    for (int32_t j = 0; j < p.bar(i).num_utilized; ++j)
                        shape.push_back(p.bar(i).pieces[j].piece_index);
                    shape.push_back(-1);
                }
                runs.push_back(shape);
            }
            // Two independent problems built from the same input must give identical bars.
            EXPECT_EQ(runs[0], runs[1]);
        }
    }
}

TEST(FillMethods, AngledPiecesGiveTheSameBarsForTheSameSeed)
{
    // Mixed end angles with kerf 3 and width 30, so rotation choices affect the layout.
    const std::vector<t_piece_shape> pieces = {{500, 45, 90}, {420, 45, 135}, {380, 90, 45},
                                              {610, 60, 120}, {300, 45, 45},  {275, 90, 90}};
    std::vector<std::vector<int32_t>> runs;
    for (int repeat = 0; repeat < 2; ++repeat) {
        t_problem p(pieces, {1000, 1200, 1500}, 3);
        p.optimizer.set_RandomSeed(5);
        p.optimizer.Width = 30;
        fill_best_stock(p.optimizer, p.solution, p.demand, p.stock, 1000000000);
        std::vector<int32_t> shape;
        for (int32_t i = 0; i < p.solution.bars.count; ++i) {
            shape.push_back(p.bar(i).stock_index);
            for (int32_t j = 0; j < p.bar(i).num_utilized; ++j) {
                const t_bar_slot& slot = p.bar(i).pieces[j];
                // Packs the piece index and its three flags into one number; piece 2 with only ox
                // set gives 2 * 8 + 4 = 20, so any difference in rotation shows in the comparison.
                shape.push_back(slot.piece_index * 8 + slot.ox_rotated * 4 + slot.oy_rotated * 2 + slot.oz_rotated);
            }
        }
        // Checks that at least one bar exists, so the comparison does not pass trivially on two
        // empty results.
        EXPECT_GT(p.solution.bars.count, 0);
        runs.push_back(shape);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
