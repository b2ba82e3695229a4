#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_making.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_solution.h"

namespace {

// A method's view of one bar: a filler, the optimiser's working fields, the
// solution, the demand list, the stock list and the piece map.
struct t_method {
    t_bar_filler filler;
    int32_t passes = 0;
    int32_t budget = 10;
    uint8_t idle = 0;
    int32_t trial_placed = -7;
    double trial_waste = -7.0;
    double trial_price = -7.0;
    double trial_utility = -7.0;
    t_fill_owner owner;

    t_linear_solution solution;
    t_demand_piece_list demand;
    t_repository_piece_list stock;
    std::vector<int32_t> piece_map;
    t_fill_context context;

    // `lengths` are the demand pieces; demand position k carries the index
    // count - 1 - k, so the bars must map through the list. The stock has
    // `stock_count` bars of 1000 with index 10 + k and price 5 + k.
    t_method(const std::vector<int32_t>& lengths, int32_t stock_count)
    {
        owner.filler = &filler;
        owner.passes_without_improvement = &passes;
        owner.max_passes_without_improvement = &budget;
        owner.idle = &idle;
        owner.trial_placed_count = &trial_placed;
        owner.trial_waste = &trial_waste;
        owner.trial_price = &trial_price;
        owner.trial_utility = &trial_utility;

        const int32_t n = static_cast<int32_t>(lengths.size());
        demand.allocate(n);
        for (int32_t k = 0; k < n; ++k) {
            demand.items[k].length = lengths[k];
            demand.items[k].index = n - 1 - k;
            demand.items[k].utility = 1.5;
        }
        stock.allocate(stock_count);
        for (int32_t k = 0; k < stock_count; ++k) {
            stock.items[k].length = 1000;
            stock.items[k].index = 10 + k;
            stock.items[k].price = 5.0 + k;
        }
        solution.num_parts = n;
        solution.allocated_num_parts = n;
        solution.num_stock = stock_count + 10;
        solution.allocated_num_stock = stock_count + 10;
        solution.reset();

        context.solution = &solution;
        context.demand = &demand;
        context.stock = &stock;
    }

    // Offers every demand piece to the filler (piece_map k -> k) and fills a
    // bar of the stock entry at `position` with the given callbacks.
    void fill(t_fill_callback_function step, t_fill_callback_function filled, int32_t position)
    {
        const int32_t n = demand.count;
        filler.set_number_of_pieces(n);
        piece_map.assign(n, 0);
        for (int32_t k = 0; k < n; ++k) {
            filler.pieces.items[k] = demand.items[k];
            piece_map[k] = k;
        }
        context.piece_map = piece_map.data();
        context.stock_position = position;
        filler.bar_length = stock.items[position].length;
        filler.price = stock.items[position].price;
        passes = 0;
        filler.set_callbacks(&owner, step, filled, &context);
        filler.fill();
    }

    const t_bar_result* bar(int32_t k) const { return solution.bar_at(k); }
};

}  // namespace

// A pattern that repeats 5 times with 3 stock bars left makes 3 bars, all
// carrying the bar count before the first as their index.
TEST(BarMaking, MakeBarsStopsAtTheStock)
{
    t_method m(std::vector<int32_t>(10, 400), 4);
    // One bar already in the solution (from stock entry 0).
    t_bar_result* earlier = new t_bar_result;
    earlier->index = 0;
    m.solution.append_bar(earlier);

    m.fill(count_passes, make_bars, 1);
    ASSERT_EQ(m.filler.get_pattern_count(), 5);
    ASSERT_EQ(m.solution.bars.count, 4);
    for (int32_t b = 1; b <= 3; ++b) {
        const t_bar_result* bar = m.bar(b);
        EXPECT_EQ(bar->index, 1);
        EXPECT_EQ(bar->stock_index, 10 + b);
        EXPECT_EQ(bar->length, 1000);
        EXPECT_EQ(bar->num_utilized, 2);
        EXPECT_EQ(bar->utilized_part_length, 800);
        EXPECT_EQ(bar->waste, 200.0);
        EXPECT_EQ(bar->cost, 6.0);  // the filler's price: the filled entry's
        EXPECT_EQ(bar->utility, 3.0);
        EXPECT_EQ(bar->waste_without_blade, 200.0);
        EXPECT_EQ(m.solution.utilized_stocks[10 + b], b);
        // Repetition b - 1 uses filler pieces 2(b-1) and 2(b-1)+1: demand
        // indices 9 - ..., and those pieces sit on stock 10 + b.
        for (int32_t c = 0; c < 2; ++c) {
            const int32_t demand_index = bar->pieces[c].piece_index;
            EXPECT_EQ(m.solution.repository_index_where_a_demand_piece_is_placed[demand_index], 10 + b);
        }
    }
    int placed = 0;
    for (int32_t i = 0; i < 10; ++i)
        placed += m.solution.repository_index_where_a_demand_piece_is_placed[i] != -1;
    EXPECT_EQ(placed, 6);
    // Repetition 0 took filler pieces 0 and 1 = demand indices 9 and 8.
    std::vector<int32_t> first = {m.bar(1)->pieces[0].piece_index, m.bar(1)->pieces[1].piece_index};
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(m.solution.utilized_part_length, 2400);
    EXPECT_EQ(m.solution.waste, 600.0);
    EXPECT_EQ(m.solution.cost, 18.0);
    EXPECT_EQ(m.solution.utility, 9.0);
    EXPECT_EQ(m.solution.num_wastes, 3);
}

// Summing waste: each made bar's waste goes onto trial_waste.
TEST(BarMaking, MakeBarsSummingWaste)
{
    t_method m({400, 400, 400, 400, 300}, 5);
    m.trial_waste = 10.0;
    m.fill(stop_after_first_pass, make_bars_summing_waste, 0);
    // Exact fill: 400 + 400 (waste 200), repeated twice; 300 left over.
    ASSERT_EQ(m.solution.bars.count, 2);
    EXPECT_DOUBLE_EQ(m.trial_waste, 10.0 + 200.0 + 200.0);
    EXPECT_EQ(m.bar(0)->index, 0);
    EXPECT_EQ(m.bar(1)->index, 0);
}

// A waste of 0 is not counted as a waste; make_one_bar makes repetition 0
// only and leaves its stock index to the method, but ties the stock entry.
TEST(BarMaking, MakeOneBar)
{
    t_method m({500, 500, 500, 500}, 3);
    m.filler.find_repetitions = false;
    m.fill(count_passes, make_one_bar, 2);
    ASSERT_EQ(m.solution.bars.count, 1);
    const t_bar_result* bar = m.bar(0);
    EXPECT_EQ(bar->stock_index, 0);
    EXPECT_EQ(bar->index, 0);
    EXPECT_EQ(bar->num_utilized, 2);
    EXPECT_EQ(bar->waste, 0.0);
    EXPECT_EQ(m.solution.num_wastes, 0);
    EXPECT_EQ(m.solution.utilized_stocks[12], 0);
    EXPECT_EQ(m.solution.repository_index_where_a_demand_piece_is_placed[3], 12);
    EXPECT_EQ(m.solution.repository_index_where_a_demand_piece_is_placed[2], 12);
    EXPECT_EQ(m.solution.repository_index_where_a_demand_piece_is_placed[1], -1);
    EXPECT_EQ(m.solution.cost, 7.0);
}

// A fill that placed nothing makes no bar with any on_filled callback and
// leaves the solution as it was; record_trial still records the trial.
TEST(BarMaking, NothingPlaced)
{
    const t_fill_callback_function makers[] = {make_bars, make_bars_summing_waste, make_one_bar};
    for (t_fill_callback_function maker : makers) {
        for (int repetitions = 0; repetitions < 2; ++repetitions) {
            t_method m({1500, 1200}, 3);
            m.filler.find_repetitions = repetitions == 1;
            m.trial_waste = 0.0;
            m.fill(count_passes, maker, 0);
            EXPECT_EQ(m.solution.bars.count, 0);
            EXPECT_EQ(m.solution.utilized_part_length, 0);
            EXPECT_EQ(m.solution.waste, 0.0);
            EXPECT_EQ(m.solution.utilized_stocks[10], -1);
            EXPECT_EQ(m.trial_waste, 0.0);
        }
    }
    t_method m({1500, 1200}, 3);
    m.fill(count_passes, record_trial, 1);
    EXPECT_EQ(m.trial_placed, 0);
    EXPECT_EQ(m.trial_price, 6.0);
    EXPECT_EQ(m.trial_utility, 0.0);
    EXPECT_EQ(m.solution.bars.count, 0);
}

TEST(BarMaking, RecordTrial)
{
    t_method m({600, 300, 450}, 3);
    m.filler.blade_width = 5;
    m.fill(count_passes, record_trial, 2);
    EXPECT_EQ(m.trial_placed, 2);         // 600 + 5 + 300
    EXPECT_EQ(m.trial_waste, 90.0);       // 1000 - 905 - 5
    EXPECT_EQ(m.trial_price, 7.0);
    EXPECT_EQ(m.trial_utility, 3.0);
    EXPECT_EQ(m.solution.bars.count, 0);
}

// count_passes: an improving pass resets the counter, the budget or a stop
// request ends the search and resets it.
TEST(BarMaking, CountPasses)
{
    t_method m({100}, 1);
    m.filler.idle = false;
    m.filler.improved = true;
    m.passes = 4;
    count_passes(&m.owner, nullptr);
    EXPECT_EQ(m.passes, 0);
    EXPECT_FALSE(m.filler.idle);

    m.filler.improved = false;
    for (int k = 1; k < 10; ++k) {
        count_passes(&m.owner, nullptr);
        EXPECT_EQ(m.passes, k);
        EXPECT_FALSE(m.filler.idle);
    }
    count_passes(&m.owner, nullptr);  // the tenth pass without improvement
    EXPECT_EQ(m.passes, 0);
    EXPECT_TRUE(m.filler.idle);

    m.filler.idle = false;
    m.idle = 1;  // a stop was requested
    m.passes = 2;
    count_passes(&m.owner, nullptr);
    EXPECT_TRUE(m.filler.idle);
    EXPECT_EQ(m.passes, 0);

    // A budget of 0 ends at the first call.
    m.idle = 0;
    m.budget = 0;
    m.filler.idle = false;
    m.filler.improved = true;
    count_passes(&m.owner, nullptr);
    EXPECT_TRUE(m.filler.idle);

    m.filler.idle = false;
    stop_after_first_pass(&m.owner, nullptr);
    EXPECT_TRUE(m.filler.idle);

    // Without an owner the callbacks do nothing.
    count_passes(nullptr, nullptr);
    stop_after_first_pass(nullptr, nullptr);
    make_bars(nullptr, nullptr);
    make_one_bar(&m.owner, nullptr);
    record_trial(nullptr, nullptr);
}

// The angled search under count_passes: a stop request from the optimiser
// ends it at the first step.
TEST(BarMaking, AngledSearchStopsWhenIdle)
{
    t_method m({700, 650, 500}, 2);
    m.demand.items[0].angle_1 = 45.0;
    m.idle = 1;
    m.fill(count_passes, make_bars, 0);
    EXPECT_EQ(m.passes, 0);
    EXPECT_EQ(m.solution.bars.count, 1);
    EXPECT_GT(m.bar(0)->num_utilized, 0);
}
