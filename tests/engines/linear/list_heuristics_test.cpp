/*
 * Tests the list heuristics that place demand pieces on stock bars: first_fit with its piece limit
 * and kerf arguments, first_fit_in_order and best_fit with optimizer settings, and
 * branch_and_bound. A fixture builds the demand and stock lists and a solution sized for them, and
 * the tests read placements through the solution's index arrays and bar list. Branch-and-bound is
 * checked against an exhaustive reference that tries each order of the stock and, bar by bar,
 * takes the fitting subset of highest utility, ranked by a utility-first comparison. Further
 * checks make sure each bar agrees with the pieces it holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/list_heuristics.h"

namespace {

// A demand list, a stock list (indices = positions, or as given) and a fresh
// solution for them.
struct t_lists {
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    t_linear_solution solution;

    // Demand indices equal positions; stock price equals stock length, so costs are sums of stock
    // lengths, as in 1000 + 1200 = 2200 below.
    t_lists(const std::vector<int32_t>& lengths, const std::vector<int32_t>& stock_lengths,
            const std::vector<double>& utilities = {}, const std::vector<int32_t>& stock_indices = {})
    {
        demand.allocate(static_cast<int32_t>(lengths.size()));
        for (int32_t k = 0; k < demand.count; ++k) {
            demand.items[k].length = lengths[static_cast<size_t>(k)];
            demand.items[k].index = k;
            demand.items[k].utility = utilities.empty() ? 0.0 : utilities[static_cast<size_t>(k)];
        }
        stock.allocate(static_cast<int32_t>(stock_lengths.size()));
        for (int32_t k = 0; k < stock.count; ++k) {
            stock.items[k].length = stock_lengths[static_cast<size_t>(k)];
            stock.items[k].price = stock_lengths[static_cast<size_t>(k)];
            stock.items[k].index = stock_indices.empty() ? k : stock_indices[static_cast<size_t>(k)];
        }
        // Given stock indices may exceed the list size, so the stock array is sized by the highest
        // index plus one; indices {0, 5} on two bars give 6 entries.
        int32_t highest_stock = stock.count;
        for (int32_t index : stock_indices)
            highest_stock = std::max(highest_stock, index + 1);
        // Counts and allocated sizes are set before reset, which fills both index arrays with -1,
        // so an unplaced piece reads -1.
        solution.num_stock = stock.count;
        solution.num_parts = demand.count;
        solution.allocated_num_stock = highest_stock;
        solution.allocated_num_parts = demand.count;
        solution.reset();
    }

    // The bar at list position i, not the bar of stock index i.
    const t_bar_result& bar(int32_t i) const { return *solution.bar_at(i); }
    // The stock index the piece was placed on, or -1 if it was not placed.
    int32_t placed_on(int32_t piece) const { return solution.repository_index_where_a_demand_piece_is_placed[piece]; }
};

TEST(FirstFit, TakesTheFirstBarWithRoomInStockOrder)
{
    // Ascending stock: 700 into the 1000 bar, 500 into the 1200 bar.
    t_lists up({700, 500}, {1000, 1200});
    // The two trailing arguments are the piece limit and the kerf; a limit of 0 puts no cap on
    // pieces per bar, as the three pieces on one bar in a later test show.
    first_fit(up.solution, up.demand, up.stock, 0, 0);
    ASSERT_EQ(up.solution.bars.count, 2);
    EXPECT_EQ(up.placed_on(0), 0);
    EXPECT_EQ(up.placed_on(1), 1);
    EXPECT_DOUBLE_EQ(up.bar(0).waste, 300.0);
    EXPECT_DOUBLE_EQ(up.bar(1).waste, 700.0);
    // Totals sum over bars: waste 300 + 700, cost 1000 + 1200, and with no kerf waste_fara_lama is
    // stock length minus placed length, 2200 - 1200.
    EXPECT_DOUBLE_EQ(up.solution.waste, 1000.0);
    EXPECT_DOUBLE_EQ(up.solution.cost, 2200.0);
    EXPECT_EQ(up.solution.num_wastes, 2);
    EXPECT_EQ(up.solution.utilized_stock_length, 2200);
    EXPECT_EQ(up.solution.utilized_part_length, 1200);
    EXPECT_DOUBLE_EQ(up.solution.waste_fara_lama, 1000.0);

    // Descending stock: both into the 1200 bar, and the 1000 bar is removed.
    t_lists down({700, 500}, {1200, 1000});
    first_fit(down.solution, down.demand, down.stock, 0, 0);
    // 700 + 500 fills the 1200 bar exactly, so it has no waste and num_wastes is 0.
    ASSERT_EQ(down.solution.bars.count, 1);
    EXPECT_EQ(down.bar(0).stock_index, 0);
    EXPECT_EQ(down.bar(0).num_utilized, 2);
    EXPECT_EQ(down.bar(0).pieces[0].piece_index, 0);
    EXPECT_EQ(down.bar(0).pieces[1].piece_index, 1);
    EXPECT_DOUBLE_EQ(down.solution.waste, 0.0);
    EXPECT_DOUBLE_EQ(down.solution.cost, 1200.0);
    EXPECT_EQ(down.solution.num_wastes, 0);
    // utilized_stocks maps a stock index to its bar's list position, and to -1 for stock that
    // holds no bar.
    EXPECT_EQ(down.solution.utilized_stocks[0], 0);
    EXPECT_EQ(down.solution.utilized_stocks[1], -1);
}

TEST(FirstFit, PartialKerfUsesUpTheBarWithoutCountingAWaste)
{
    // 997 + kerf 5 does not fit 1000: the piece takes the bar with a kerf of
    // 3; a second bar keeps its full kerf and its free length.
    t_lists lists({997, 500}, {1000, 1000});
    first_fit(lists.solution, lists.demand, lists.stock, 0, 5);
    ASSERT_EQ(lists.solution.bars.count, 2);
    // Bar 0 gets zero waste and is left out of the waste count, with 997 + 3 using the whole 1000.
    EXPECT_DOUBLE_EQ(lists.bar(0).waste, 0.0);
    EXPECT_DOUBLE_EQ(lists.bar(0).last_blade_thick, 3.0);
    // 1000 - 500 - 5 = 495, so a full kerf is taken after the last piece of a bar as well.
    EXPECT_DOUBLE_EQ(lists.bar(1).waste, 495.0);
    EXPECT_DOUBLE_EQ(lists.bar(1).last_blade_thick, 5.0);
    EXPECT_EQ(lists.solution.num_wastes, 1);
    EXPECT_DOUBLE_EQ(lists.solution.waste, 495.0);
}

TEST(FirstFit, PiecesAfterAUsedUpBarDoNotUncountItAgain)
{
    // The 1000 piece fills its bar exactly; the piece of length 0 still fits
    // there but the bar leaves the waste count only once.
    t_lists lists({1000, 0, 600}, {1000, 1000});
    first_fit(lists.solution, lists.demand, lists.stock, 0, 0);
    // Pieces go in demand order: 1000 fills bar 0, length 0 still fits there, and 600 opens bar 1
    // with 400 left, the only counted waste.
    ASSERT_EQ(lists.solution.bars.count, 2);
    EXPECT_EQ(lists.bar(0).num_utilized, 2);
    EXPECT_EQ(lists.solution.num_wastes, 1);
}

TEST(FirstFit, LeavesTooLongPiecesUnplacedAndHonoursThePieceLimit)
{
    t_lists lists({1500, 200, 300, 100}, {1000, 1000});
    first_fit(lists.solution, lists.demand, lists.stock, 0, 0);
    // 1500 exceeds every bar, so it stays -1 and takes no bar, while 200 + 300 + 100 share a
    // single bar.
    EXPECT_EQ(lists.placed_on(0), -1);
    EXPECT_EQ(lists.solution.bars.count, 1);
    EXPECT_EQ(lists.bar(0).num_utilized, 3);

    t_lists limited({200, 300, 100}, {1000, 1000, 1000, 1000});
    // With a limit of 1 each piece opens the next stock in order, so stock 3 stays unused.
    first_fit(limited.solution, limited.demand, limited.stock, 1, 0);
    ASSERT_EQ(limited.solution.bars.count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(limited.bar(i).num_utilized, 1);
        EXPECT_EQ(limited.placed_on(i), i);
        EXPECT_EQ(limited.solution.utilized_stocks[i], i);
    }
    EXPECT_EQ(limited.solution.utilized_stocks[3], -1);
}

TEST(FirstFitInOrder, MatchesFirstFitWithTheOptimizerSettings)
{
    // The blade width and piece limit set here equal the kerf and limit given to the plain call,
    // so both runs must agree piece by piece.
    t_linear_optimizer optimizer;
    optimizer.set_BladeWidth(4);
    optimizer.set_MaxPiecesPerBar(2);
    const std::vector<int32_t> lengths = {450, 300, 250, 700, 120, 90, 600};
    const std::vector<int32_t> stock = {800, 1000, 1000, 1200};
    t_lists plain(lengths, stock);
    first_fit(plain.solution, plain.demand, plain.stock, 2, 4);
    t_lists ordered(lengths, stock);
    first_fit_in_order(optimizer, ordered.solution, ordered.demand, ordered.stock);
    ASSERT_EQ(plain.solution.bars.count, ordered.solution.bars.count);
    for (int32_t k = 0; k < ordered.demand.count; ++k)
        EXPECT_EQ(plain.placed_on(k), ordered.placed_on(k));
    for (int32_t i = 0; i < ordered.solution.bars.count; ++i)
        EXPECT_LE(ordered.bar(i).num_utilized, 2);
}

TEST(BestFit, TakesTheTightestBarAfterTheFirstPiece)
{
    t_linear_optimizer optimizer;
    t_lists lists({600, 300, 300}, {1000, 1000, 1000});
    // Expected: 600 opens bar 0; the first 300 joins bar 0, leaving 100 instead of a fresh 1000;
    // the second 300 no longer fits there and opens bar 1.
    best_fit(optimizer, lists.solution, lists.demand, lists.stock);
    EXPECT_EQ(lists.placed_on(0), 0);
    EXPECT_EQ(lists.placed_on(1), 0);
    EXPECT_EQ(lists.placed_on(2), 1);
    ASSERT_EQ(lists.solution.bars.count, 2);
    EXPECT_DOUBLE_EQ(lists.bar(0).waste, 100.0);
    EXPECT_DOUBLE_EQ(lists.bar(1).waste, 700.0);
    EXPECT_EQ(lists.solution.utilized_stocks[2], -1);

    // A limit of 1 forces one bar per piece, so all three stock are used.
    optimizer.set_MaxPiecesPerBar(1);
    t_lists single({600, 300, 300}, {1000, 1000, 1000});
    best_fit(optimizer, single.solution, single.demand, single.stock);
    ASSERT_EQ(single.solution.bars.count, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(single.bar(i).num_utilized, 1);
}

// ---------------------------------------------------------------------------
// Branch-and-bound against an exhaustive reference

struct t_totals {
    // The totals of a solution or of the reference in one comparable record; sums are 64-bit and
    // largest_waste is the largest waste of a single bar.
    int64_t part_length = 0;
    int64_t stock_length = 0;
    double utility = 0.0;
    double waste = 0.0;
    int32_t num_wastes = 0;
    double largest_waste = 0.0;
    int32_t bars = 0;
};

// The better-than test of two solutions with higher utility preferred.
bool better_by_utility(const t_totals& a, const t_totals& b)
{
    // Order of decision: empty lists, placed part length, utility, stock length, total waste,
    // number of wastes, largest single waste; real values tie within 1e-5.
    if (a.bars == 0)
        return false;
    if (b.bars == 0)
        return true;
    if (a.part_length != b.part_length)
        return a.part_length > b.part_length;
    if (std::abs(a.utility - b.utility) > 1e-5)
        return a.utility > b.utility;
    if (a.stock_length != b.stock_length)
        return a.stock_length < b.stock_length;
    if (std::abs(a.waste - b.waste) > 1e-5)
        return a.waste > b.waste;
    if (a.num_wastes != b.num_wastes)
        return a.num_wastes < b.num_wastes;
    // Strict, so largest wastes within 1e-5 of each other give false both ways.
    return a.largest_waste > b.largest_waste + 1e-5;
}

// Every order of the stock; in each, bar after bar takes the subset of the
// free pieces with the highest utility that fits (its pieces plus a kerf
// between each two, at most max_pieces of them). The utilities are powers
// of two, so that subset is unique.
t_totals brute_force(const std::vector<int32_t>& lengths, const std::vector<double>& utilities,
                     const std::vector<int32_t>& stock, int64_t kerf, int32_t max_pieces)
{
    // Pieces become bits of an unsigned mask, so their count must stay below its bit width; the
    // tests use 8.
    const int n = static_cast<int>(lengths.size());
    // Starting from the sorted order 0, 1, ... lets next_permutation visit every order; equal
    // stock lengths repeat some results without changing the best.
    std::vector<int> order(stock.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    t_totals best;
    do {
        t_totals r;
        // All n low bits set: every piece is free.
        unsigned free = (1u << n) - 1u;
        for (int entry : order) {
            // Once every piece is placed the remaining stock takes no bar.
            if (free == 0)
                break;
            const int64_t a = stock[static_cast<size_t>(entry)];
            unsigned chosen = 0;
            double chosen_utility = -1.0;
            // Visits every nonempty subset of the free pieces and ends at 0; free = 0b101 gives
            // 101, 100, 001.
            for (unsigned mask = free; mask; mask = (mask - 1) & free) {
                int count = 0;
                int64_t sum = 0;
                double utility = 0.0;
                for (int k = 0; k < n; ++k)
                    if (mask & (1u << k)) {
                        ++count;
                        sum += lengths[static_cast<size_t>(k)];
                        utility += utilities[static_cast<size_t>(k)];
                    }
                // A max_pieces of 0 leaves the count uncapped, the same convention as the
                // heuristics.
                if (max_pieces != 0 && count > max_pieces)
                    continue;
                // The fit rule counts a kerf only between pieces: three 300 pieces with kerf 5
                // need 910.
                if (sum + (count - 1) * kerf > a)
                    continue;
                // Distinct powers of two give each subset a distinct utility, so the strict
                // comparison settles on one subset; starting from -1 lets any fitting subset beat
                // none.
                if (utility > chosen_utility) {
                    chosen = mask;
                    chosen_utility = utility;
                }
            }
            // A stock entry on which nothing fits is skipped and not counted as a bar.
            if (!chosen)
                continue;
            int count = 0;
            int64_t sum = 0;
            for (int k = 0; k < n; ++k)
                if (chosen & (1u << k)) {
                    ++count;
                    sum += lengths[static_cast<size_t>(k)];
                }
            free &= ~chosen;
            // Waste takes a kerf after every piece, the last one included, and is clamped at 0:
            // three 300 pieces on 1000 with kerf 5 leave 1000 - 900 - 15 = 85, and 997 on 1000
            // with kerf 5 leaves 0.
            const double waste = static_cast<double>(std::max<int64_t>(0, a - sum - count * kerf));
            r.part_length += sum;
            r.stock_length += a;
            r.utility += chosen_utility;
            r.waste += waste;
            // Only a positive waste is counted.
            r.num_wastes += waste > 0 ? 1 : 0;
            r.largest_waste = std::max(r.largest_waste, waste);
            r.bars += 1;
        }
        // best starts with no bars, so the first order that places anything replaces it.
        if (better_by_utility(r, best))
            best = r;
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

// Reads the solution's totals and takes largest_waste from the wastes of its bars.
t_totals totals_of(const t_linear_solution& solution)
{
    t_totals t;
    t.part_length = solution.utilized_part_length;
    t.stock_length = solution.utilized_stock_length;
    t.utility = solution.utility;
    t.waste = solution.waste;
    t.num_wastes = solution.num_wastes;
    t.bars = solution.bars.count;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
        t.largest_waste = std::max(t.largest_waste, static_cast<const t_bar_result*>(node->item)->waste);
    return t;
}

void expect_same_totals(const t_totals& got, const t_totals& want)
{
    EXPECT_EQ(got.part_length, want.part_length);
    EXPECT_DOUBLE_EQ(got.utility, want.utility);
    EXPECT_EQ(got.stock_length, want.stock_length);
    EXPECT_DOUBLE_EQ(got.waste, want.waste);
    EXPECT_EQ(got.num_wastes, want.num_wastes);
    EXPECT_EQ(got.bars, want.bars);
}

// Checks the bars of a branch-and-bound solution against its pieces.
void expect_valid_bars(const t_lists& lists, int64_t kerf, int32_t max_pieces)
{
    // Counts how often each piece appears over all bars; each may appear at most once.
    std::vector<int> seen(static_cast<size_t>(lists.demand.count), 0);
    int32_t position = 0;
    for (const t_list_node* node = lists.solution.bars.head; node; node = node->next, ++position) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(node->item);
        int64_t sum = 0;
        double utility = 0.0;
        for (int32_t j = 0; j < bar->num_utilized; ++j) {
            const int32_t k = bar->pieces[j].piece_index;
            seen[static_cast<size_t>(k)] += 1;
            sum += lists.demand.items[k].length;
            utility += lists.demand.items[k].utility;
            // Each placed piece records the stock index of the bar that holds it.
            EXPECT_EQ(lists.placed_on(k), bar->stock_index);
        }
        // The same fit rule as the reference: pieces plus a kerf between each two must fit the bar
        // length.
        EXPECT_LE(sum + (bar->num_utilized - 1) * kerf, bar->length);
        if (max_pieces) {
            EXPECT_LE(bar->num_utilized, max_pieces);
        }
        EXPECT_EQ(bar->utilized_part_length, sum);
        EXPECT_DOUBLE_EQ(bar->utility, utility);
        // Stock price equals stock length in the fixture, so each bar costs its length.
        EXPECT_DOUBLE_EQ(bar->cost, static_cast<double>(bar->length));
        // position counts bars along the list, so utilized_stocks must lead from the bar's stock
        // index back to this position.
        EXPECT_EQ(lists.solution.utilized_stocks[bar->stock_index], position);
    }
    for (int v : seen)
        EXPECT_LE(v, 1);
    // Over the whole solution waste_fara_lama is stock length minus placed length, kerfs included.
    EXPECT_DOUBLE_EQ(lists.solution.waste_fara_lama,
                     lists.solution.utilized_stock_length - lists.solution.utilized_part_length);
}

TEST(BranchAndBound, FindsTheUtilityMaximalBarsOfTheReference)
{
    t_linear_optimizer optimizer;
    // Type 2 ranks by utility, matching better_by_utility; powers of two as utilities keep the
    // best subset per bar unique.
    optimizer.set_OptimizationType(2);
    optimizer.set_OptimizationLevel(20);
    optimizer.set_BladeWidth(5);
    const std::vector<int32_t> lengths = {420, 310, 650, 180, 500, 275, 390, 230};
    const std::vector<double> utilities = {1, 2, 4, 8, 16, 32, 64, 128};
    const std::vector<int32_t> stock = {700, 1000, 1200};
    t_lists lists(lengths, stock, utilities);
    branch_and_bound(optimizer, lists.solution, lists.demand, lists.stock);
    // The search must end in under 20000 nodes while matching the reference with kerf 5 and no
    // piece limit.
    EXPECT_LT(optimizer.node_count, 20000);
    expect_same_totals(totals_of(lists.solution), brute_force(lengths, utilities, stock, 5, 0));
    expect_valid_bars(lists, 5, 0);
}

TEST(BranchAndBound, AgreesWithTheReferenceOnRandomInstances)
{
    // A fixed seed makes each trial reproducible; SCOPED_TRACE below names the trial that fails.
    std::mt19937 random(77u);
    for (int trial = 0; trial < 30; ++trial) {
        // Kerf 0 to 7; every fourth trial limits bars to 2 pieces.
        const int32_t kerf = static_cast<int32_t>(random() % 8);
        const int32_t max_pieces = trial % 4 == 0 ? 2 : 0;
        std::vector<int32_t> lengths;
        std::vector<double> utilities;
        for (int k = 0; k < 8; ++k) {
            // Lengths 100 to 699; utilities are the powers of two 1 to 128, shuffled so the most
            // valuable piece varies.
            lengths.push_back(100 + static_cast<int32_t>(random() % 600));
            utilities.push_back(static_cast<double>(1 << k));
        }
        std::shuffle(utilities.begin(), utilities.end(), random);
        // Stock sorted by length, with equal lengths next to each other.
        std::vector<int32_t> stock;
        // 2 to 4 stock of length 500 to 1499; on every third trial every entry repeats the first
        // length.
        const int m = 2 + static_cast<int>(random() % 3);
        for (int k = 0; k < m; ++k)
            stock.push_back(trial % 3 == 0 && k > 0 ? stock.back() : 500 + static_cast<int32_t>(random() % 1000));
        std::sort(stock.begin(), stock.end());

        t_linear_optimizer optimizer;
        optimizer.set_OptimizationType(2);
        optimizer.set_OptimizationLevel(200);
        optimizer.set_BladeWidth(kerf);
        optimizer.set_MaxPiecesPerBar(max_pieces);
        t_lists lists(lengths, stock, utilities);
        branch_and_bound(optimizer, lists.solution, lists.demand, lists.stock);
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ASSERT_LT(optimizer.node_count, 200000);
        expect_same_totals(totals_of(lists.solution), brute_force(lengths, utilities, stock, kerf, max_pieces));
        expect_valid_bars(lists, kerf, max_pieces);
    }
}

TEST(BranchAndBound, KeepsNothingWhenTheNodeBudgetRunsOut)
{
    // Twelve short pieces on a long bar: the first bar's search alone needs
    // more than the 1000 nodes of level 1.
    t_linear_optimizer optimizer;
    optimizer.set_OptimizationType(2);
    t_lists lists(std::vector<int32_t>(12, 10), {5000, 6000}, std::vector<double>(12, 1.0));
    branch_and_bound(optimizer, lists.solution, lists.demand, lists.stock);
    // The count stops exactly at the budget, and the unfinished search leaves no bars in the
    // solution.
    EXPECT_EQ(optimizer.node_count, 1000);
    EXPECT_EQ(lists.solution.bars.count, 0);
}

TEST(BranchAndBound, HandlesEmptyListsAndUnplaceablePieces)
{
    t_linear_optimizer optimizer;
    optimizer.set_OptimizationType(2);
    t_lists none({}, {1000});
    // No demand pieces: no bars.
    branch_and_bound(optimizer, none.solution, none.demand, none.stock);
    EXPECT_EQ(none.solution.bars.count, 0);

    t_lists too_long({1500, 2000}, {1000, 1000, 1000});
    branch_and_bound(optimizer, too_long.solution, too_long.demand, too_long.stock);
    // Pieces longer than every stock: no bars, and the pieces read -1.
    EXPECT_EQ(too_long.solution.bars.count, 0);
    EXPECT_EQ(too_long.placed_on(0), -1);

    // Many identical stock bars: each distinct order is tried once and the
    // budget bounds the rest.
    t_lists many(std::vector<int32_t>(3, 400), std::vector<int32_t>(9, 1000), {1, 2, 4});
    branch_and_bound(optimizer, many.solution, many.demand, many.stock);
    // 3 × 400 = 1200 exceeds one 1000 bar, so two bars hold all three pieces and the utility is 1
    // + 2 + 4.
    EXPECT_EQ(many.solution.bars.count, 2);
    EXPECT_DOUBLE_EQ(many.solution.utility, 7.0);
}

}  // namespace
