/*
 * Exercises the bar result and the linear solution, which holds a linked list of bars, two index
 * arrays sized by the allocated part and stock counts, and running totals. Helpers build heap bars
 * with numbered slots, size a solution by setting its current and allocated counts before reset,
 * and read bar indices in list order. The tests cover defaults, deep copy and release of bars, and
 * what reset keeps and refills. They also cover the order of criteria in better_than, how merge
 * renumbers, moves and shifts bars and entries, deep assign, and appending copies of a bar list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_solution.h"

namespace {

// A bar with `pieces` slots (piece indices 10, 11, ...) and the given values.
t_bar_result* make_bar(int32_t index, double waste, int32_t pieces = 2, int32_t stock_index = 0)
{
    // Every field a test reads later is set here, so copy_from and release can be checked against
    // known values; the bar is heap-allocated and is either handed to append_bar or deleted by the
    // test.
    t_bar_result* bar = new t_bar_result;
    bar->index = index;
    bar->waste = waste;
    bar->stock_index = stock_index;
    bar->length = 1000;
    bar->num_utilized = pieces;
    // A bar with no pieces keeps pieces null, the same as a freshly constructed bar.
    bar->pieces = pieces > 0 ? new t_bar_slot[pieces] : nullptr;
    for (int32_t k = 0; k < pieces; ++k) {
        bar->pieces[k].piece_index = 10 + k;
        // k % 2 alternates 0, 1, 0, so slot 1 is the rotated one the copy test checks; piece
        // indices start at 10 so they never look like bar indices.
        bar->pieces[k].oy_rotated = static_cast<uint8_t>(k % 2);
    }
    return bar;
}

// Both the current and the allocated counts are set before reset, because reset is what sizes and
// fills the two index arrays; the tests read those arrays only after this call.
void set_problem(t_linear_solution& s, int32_t parts, int32_t stock)
{
    s.num_parts = parts;
    s.num_stock = stock;
    s.allocated_num_parts = parts;
    s.allocated_num_stock = stock;
    s.reset();
}

// Walks the list from head through next, so the result shows both the bar indices and the order in
// which merge or append linked the bars.
std::vector<int32_t> bar_indices(const t_linear_solution& s)
{
    std::vector<int32_t> indices;
    for (const t_list_node* node = s.bars.head; node; node = node->next)
        indices.push_back(static_cast<const t_bar_result*>(node->item)->index);
    return indices;
}

// Totals and bars for the better-than test.
struct t_totals {
    int32_t bars;  // bars with the wastes below
    int32_t part_length;
    int32_t stock_length;
    double waste;
    int32_t num_wastes;
    double cost;
    double utility;
    // Waste of each bar by position; bars past its end get 0, and these decide a comparison only
    // when every total ties.
    std::vector<double> bar_wastes;
};

void build(t_linear_solution& s, const t_totals& t)
{
    // Every case uses the same 4 parts and 4 stock, so the index arrays play no part in a
    // comparison.
    set_problem(s, 4, 4);
    for (int32_t k = 0; k < t.bars; ++k)
        s.append_bar(make_bar(k, k < static_cast<int32_t>(t.bar_wastes.size()) ? t.bar_wastes[k] : 0.0));
    // The totals are written after the bars are appended, so the solution carries exactly the
    // case's numbers whatever append_bar adds to them.
    s.utilized_part_length = t.part_length;
    s.utilized_stock_length = t.stock_length;
    s.waste = t.waste;
    s.num_wastes = t.num_wastes;
    s.cost = t.cost;
    s.utility = t.utility;
}

}  // namespace

TEST(BarResult, ConstructCopyRelease)
{
    // A default bar has no slots, index -1 and zero waste; release must bring a bar back to this
    // state.
    t_bar_result fresh;
    EXPECT_EQ(fresh.num_utilized, 0);
    EXPECT_EQ(fresh.pieces, nullptr);
    EXPECT_EQ(fresh.index, -1);
    EXPECT_EQ(fresh.waste, 0.0);

    // Three slots with piece indices 10, 11, 12 and stock index 8, so pieces[2] is 12 and
    // pieces[1] is the rotated slot.
    t_bar_result* source = make_bar(3, 12.5, 3, 8);
    source->cost = 4.0;
    source->utility = 2.0;
    source->last_blade_thick = 3.0;
    source->waste_without_blade = 20.0;
    source->utilized_part_length = 950;
    t_bar_result copy;
    copy.copy_from(*source);
    delete source;  // the copy has its own slots
    EXPECT_EQ(copy.num_utilized, 3);
    ASSERT_NE(copy.pieces, nullptr);
    EXPECT_EQ(copy.pieces[2].piece_index, 12);
    EXPECT_EQ(copy.pieces[1].oy_rotated, 1);
    EXPECT_EQ(copy.stock_index, 8);
    EXPECT_EQ(copy.index, 3);
    EXPECT_EQ(copy.waste, 12.5);
    EXPECT_EQ(copy.cost, 4.0);
    EXPECT_EQ(copy.utility, 2.0);
    EXPECT_EQ(copy.last_blade_thick, 3.0);
    EXPECT_EQ(copy.waste_without_blade, 20.0);
    EXPECT_EQ(copy.utilized_part_length, 950);
    EXPECT_EQ(copy.length, 1000);

    // release frees the slots and resets the same fields a fresh bar starts with.
    copy.release();
    EXPECT_EQ(copy.pieces, nullptr);
    EXPECT_EQ(copy.num_utilized, 0);
    EXPECT_EQ(copy.index, -1);
    EXPECT_EQ(copy.waste, 0.0);
}

TEST(LinearSolution, ResetKeepsCountsAndFillsArrays)
{
    // Before any sizing both arrays are null.
    t_linear_solution s;
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed, nullptr);
    EXPECT_EQ(s.utilized_stocks, nullptr);
    set_problem(s, 3, 2);
    ASSERT_NE(s.repository_index_where_a_demand_piece_is_placed, nullptr);
    // Values other than -1 are written so that reset has to refill them.
    s.repository_index_where_a_demand_piece_is_placed[1] = 0;
    s.utilized_stocks[0] = 0;
    s.append_bar(make_bar(0, 5.0));
    s.waste = 5.0;
    s.waste_fara_lama = 7.0;
    s.num_wastes = 1;
    // reset empties the bar list and zeroes the totals but leaves the problem counts and allocated
    // sizes alone, and fills each array with -1.
    s.reset();
    EXPECT_EQ(s.bars.count, 0);
    EXPECT_EQ(s.waste, 0.0);
    EXPECT_EQ(s.waste_fara_lama, 0.0);
    EXPECT_EQ(s.num_wastes, 0);
    EXPECT_EQ(s.num_parts, 3);
    EXPECT_EQ(s.allocated_num_stock, 2);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[k], -1);
    for (int32_t k = 0; k < 2; ++k)
        EXPECT_EQ(s.utilized_stocks[k], -1);

    // A larger problem set without a release gets arrays of its size.
    s.allocated_num_parts = 50;
    s.allocated_num_stock = 40;
    s.reset();
    for (int32_t k = 0; k < 50; ++k)
        EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[k], -1);
    for (int32_t k = 0; k < 40; ++k)
        EXPECT_EQ(s.utilized_stocks[k], -1);

    // release frees both arrays and zeroes the counts, current and allocated alike.
    s.release();
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed, nullptr);
    EXPECT_EQ(s.utilized_stocks, nullptr);
    EXPECT_EQ(s.allocated_num_parts, 0);
    EXPECT_EQ(s.num_stock, 0);
}

TEST(LinearSolution, BetterThanTable)
{
    // Base: 2 bars, 900 placed, 2000 stock, waste 30 in 1 waste, cost 10, utility 5, bar wastes 30
    // and 0; each case changes only the fields that decide it.
    const t_totals base = {2, 900, 2000, 30.0, 1, 10.0, 5.0, {30.0, 0.0}};
    struct t_case {
        const char* name;
        t_totals a;
        t_totals b;
        int32_t type;
        bool a_better;
        bool b_better;
    };
    // Copies base and applies the given change, so a case lists only how it differs.
    auto with = [&base](auto change) {
        t_totals t = base;
        change(t);
        return t;
    };
    // Cases follow the order in which better_than decides: empty lists, placed part length, cost
    // for type 1 or utility for type 2, stock length, total waste, number of wastes, largest
    // single bar waste. A difference of 0.000005 stays below the 1e-5 precision and passes to the
    // next criterion; in the full tie the largest wastes are 20.000005 and 20.0, so neither wins.
    const t_case cases[] = {
        {"candidate without bars is never better", with([](t_totals& t) { t.bars = 0; }),
         with([](t_totals& t) { t.bars = 0; }), 0, false, false},
        {"incumbent without bars loses", base, with([](t_totals& t) { t.bars = 0; t.part_length = 5000; }), 0, true,
         false},
        {"more placed length wins", with([](t_totals& t) { t.part_length = 901; t.stock_length = 9000; }), base, 0,
         true, false},
        {"type 1: lower cost wins", with([](t_totals& t) { t.cost = 9.0; t.stock_length = 3000; }), base, 1, true,
         false},
        {"type 1: cost within precision goes on", with([](t_totals& t) { t.cost = 10.000005; t.stock_length = 1900; }),
         base, 1, true, false},
        {"type 2: higher utility wins", with([](t_totals& t) { t.utility = 6.0; t.stock_length = 3000; }), base, 2,
         true, false},
        {"type 0: cost and utility take no part", with([](t_totals& t) { t.cost = 1.0; t.utility = 99.0; }), base, 0,
         false, false},
        {"less stock length wins", with([](t_totals& t) { t.stock_length = 1999; t.waste = 0.0; }), base, 0, true,
         false},
        {"more waste wins: 30 against 20", base, with([](t_totals& t) { t.waste = 20.0; }), 0, true, false},
        {"waste within precision goes on", with([](t_totals& t) { t.waste = 30.000005; t.num_wastes = 2; }), base, 0,
         false, true},
        {"fewer wastes win", with([](t_totals& t) { t.num_wastes = 0; }), base, 0, true, false},
        {"larger single bar waste wins",
         with([](t_totals& t) { t.bar_wastes = {10.0, 20.0}; }),
         with([](t_totals& t) { t.bar_wastes = {15.0, 15.0}; }), 0, true, false},
        {"single bar wastes within precision: full tie",
         with([](t_totals& t) { t.bar_wastes = {20.000005, 10.0}; }),
         with([](t_totals& t) { t.bar_wastes = {15.0, 20.0}; }), 0, false, false},
        {"identical solutions: neither", base, base, 2, false, false},
    };
    for (const t_case& c : cases) {
        t_linear_solution a, b;
        build(a, c.a);
        build(b, c.b);
        // Each case is checked both ways, so a tie must give false in both directions and a win in
        // one direction must give false in the other.
        EXPECT_EQ(t_linear_solution::better_than(a, b, c.type, 1e-5), c.a_better) << c.name;
        EXPECT_EQ(t_linear_solution::better_than(b, a, c.type, 1e-5), c.b_better) << c.name << " (reversed)";
    }
}

TEST(LinearSolution, MergeIntoEmptyKeepsIndices)
{
    t_linear_solution target, source;
    set_problem(target, 4, 3);
    set_problem(source, 4, 3);
    // Two bars share index 0; with an empty target there is no last index to add after, so merge
    // keeps 0, 0, 2.
    source.append_bar(make_bar(0, 1.0));
    source.append_bar(make_bar(0, 2.0));
    source.append_bar(make_bar(2, 3.0));
    source.utilized_stocks[1] = 2;
    source.repository_index_where_a_demand_piece_is_placed[3] = 1;
    source.waste = 6.0;
    source.utilized_part_length = 100;
    source.num_wastes = 3;
    // merge moves the bars out of the source, adds its totals and copies its array entries,
    // shifting stock positions by the target's bar count, here 0.
    target.merge(source);
    EXPECT_EQ(bar_indices(target), (std::vector<int32_t>{0, 0, 2}));
    EXPECT_EQ(target.bars.count, 3);
    EXPECT_EQ(source.bars.count, 0);
    EXPECT_EQ(source.bars.head, nullptr);
    EXPECT_EQ(target.utilized_stocks[1], 2);  // shifted by 0 bars
    EXPECT_EQ(target.repository_index_where_a_demand_piece_is_placed[3], 1);
    EXPECT_EQ(target.waste, 6.0);
    EXPECT_EQ(target.num_wastes, 3);
    EXPECT_EQ(target.utilized_part_length, 100);
    // The source keeps its arrays and totals.
    EXPECT_EQ(source.utilized_stocks[1], 2);
    EXPECT_EQ(source.waste, 6.0);
}

TEST(LinearSolution, MergeAfterLastIndexFourAddsFive)
{
    t_linear_solution target, source;
    set_problem(target, 4, 4);
    set_problem(source, 4, 4);
    target.append_bar(make_bar(0, 0.0));
    target.append_bar(make_bar(4, 0.0));  // the last bar carries index 4
    target.utilized_stocks[0] = 0;
    target.repository_index_where_a_demand_piece_is_placed[0] = 0;
    target.waste = 1.5;
    target.cost = 2.0;
    target.utility = 1.0;
    target.waste_fara_lama = 3.0;
    target.utilized_stock_length = 2000;
    source.append_bar(make_bar(0, 0.0));
    source.append_bar(make_bar(1, 0.0));
    source.utilized_stocks[0] = 0;  // taken already in the target
    source.utilized_stocks[2] = 1;
    source.repository_index_where_a_demand_piece_is_placed[0] = 3;  // taken already
    source.repository_index_where_a_demand_piece_is_placed[2] = 2;
    source.waste = 0.5;
    source.cost = 1.0;
    source.utility = 4.0;
    source.waste_fara_lama = 1.0;
    source.utilized_stock_length = 1000;
    source.num_parts = 99;  // not taken over
    // Source bar indices are raised by the target's last index plus one, 4 + 1 = 5, so 0 and 1
    // become 5 and 6.
    target.merge(source);
    EXPECT_EQ(bar_indices(target), (std::vector<int32_t>{0, 4, 5, 6}));
    EXPECT_EQ(static_cast<const t_bar_result*>(target.bars.back())->index, 6);
    EXPECT_EQ(target.bars.count, 4);
    EXPECT_EQ(source.bars.count, 0);
    // Where the target already has an entry it keeps it; the source's 0 is neither copied nor
    // shifted.
    EXPECT_EQ(target.utilized_stocks[0], 0);
    EXPECT_EQ(target.utilized_stocks[2], 1 + 2);  // shifted by the target's 2 bars
    // Neither side used stock 1, so it stays -1.
    EXPECT_EQ(target.utilized_stocks[1], -1);
    EXPECT_EQ(target.repository_index_where_a_demand_piece_is_placed[0], 0);
    EXPECT_EQ(target.repository_index_where_a_demand_piece_is_placed[2], 2);  // not shifted
    // Each total is a sum: waste 1.5 + 0.5, cost 2 + 1, utility 1 + 4, waste_fara_lama 3 + 1,
    // stock length 2000 + 1000.
    EXPECT_EQ(target.waste, 2.0);
    EXPECT_EQ(target.cost, 3.0);
    EXPECT_EQ(target.utility, 5.0);
    EXPECT_EQ(target.waste_fara_lama, 4.0);
    EXPECT_EQ(target.utilized_stock_length, 3000);
    // num_parts keeps the target's value.
    EXPECT_EQ(target.num_parts, 4);
    // A further bar pushed on the target links after the moved ones.
    target.append_bar(make_bar(7, 0.0));
    EXPECT_EQ(bar_indices(target), (std::vector<int32_t>{0, 4, 5, 6, 7}));
}

TEST(LinearSolution, CopySurvivesFreeingTheSource)
{
    t_linear_solution* source = new t_linear_solution;
    set_problem(*source, 3, 2);
    source->append_bar(make_bar(0, 4.0, 3, 1));
    source->append_bar(make_bar(1, 6.0, 1, 0));
    source->utilized_stocks[1] = 0;
    source->repository_index_where_a_demand_piece_is_placed[2] = 1;
    source->waste = 10.0;
    source->waste_fara_lama = 11.0;
    source->utilized_part_length = 1990;
    source->utilized_stock_length = 2000;
    source->num_wastes = 2;

    t_linear_solution copy;
    // The copy starts with other counts and one bar, so assign must replace the list and resize
    // the arrays rather than add to them.
    set_problem(copy, 1, 1);
    copy.append_bar(make_bar(9, 0.0));  // replaced by the copy
    copy.assign(*source);
    copy.assign(copy);  // self-assignment changes nothing
    // The source's bars and arrays are freed before any check, so the copy must own its bars,
    // slots and arrays.
    source->release();
    delete source;

    ASSERT_EQ(copy.bars.count, 2);
    EXPECT_EQ(bar_indices(copy), (std::vector<int32_t>{0, 1}));
    const t_bar_result* first = static_cast<const t_bar_result*>(copy.bars.front());
    ASSERT_EQ(first->num_utilized, 3);
    EXPECT_EQ(first->pieces[2].piece_index, 12);
    EXPECT_EQ(first->stock_index, 1);
    // Allocated counts follow the source, 3 and 2, not the copy's earlier 1 and 1.
    EXPECT_EQ(copy.allocated_num_parts, 3);
    EXPECT_EQ(copy.allocated_num_stock, 2);
    EXPECT_EQ(copy.num_parts, 3);
    // An entry the source left at -1 stays -1 in the copy.
    EXPECT_EQ(copy.utilized_stocks[0], -1);
    EXPECT_EQ(copy.utilized_stocks[1], 0);
    EXPECT_EQ(copy.repository_index_where_a_demand_piece_is_placed[2], 1);
    EXPECT_EQ(copy.waste, 10.0);
    EXPECT_EQ(copy.waste_fara_lama, 11.0);
    EXPECT_EQ(copy.utilized_part_length, 1990);
    EXPECT_EQ(copy.utilized_stock_length, 2000);
    EXPECT_EQ(copy.num_wastes, 2);
}

TEST(LinearSolution, AppendBarCopiesRaisesIndices)
{
    t_linear_solution pool_owner;
    set_problem(pool_owner, 2, 2);
    pool_owner.append_bar(make_bar(0, 0.0));
    t_linear_solution from;
    set_problem(from, 2, 2);
    from.append_bar(make_bar(0, 1.0));
    from.append_bar(make_bar(0, 2.0));
    from.append_bar(make_bar(2, 3.0));
    // Copies are appended with indices raised by the target's last index plus one, here 0 + 1: 0,
    // 0, 2 become 1, 1, 3.
    append_bar_copies(pool_owner.bars, from.bars);
    EXPECT_EQ(bar_indices(pool_owner), (std::vector<int32_t>{0, 1, 1, 3}));
    EXPECT_EQ(from.bars.count, 3);  // the source keeps its bars
    EXPECT_EQ(bar_indices(from), (std::vector<int32_t>{0, 0, 2}));
    // A list appended to itself gets one copy of each bar it held.
    append_bar_copies(from.bars, from.bars);
    // The list's last index is 2, so the copies get 3, 3, 5; only the three bars present before
    // the call are copied.
    EXPECT_EQ(bar_indices(from), (std::vector<int32_t>{0, 0, 2, 3, 3, 5}));
}
