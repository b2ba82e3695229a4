/*
 * Runs a fixed sequence of cutting methods on one 1-D problem, each into the scratch solution W
 * held by t_portfolio, and keeps the best in B. run_method_portfolio decides whether all angles
 * are square and counts the stock lengths, then takes first_branch when a waste threshold is set
 * and second_branch otherwise; finish then reorders the pieces in B's bars. Each run resets W, may
 * set the filler's exact-fill limit, reseeds the generator from RandomSeed, records statistics,
 * and takes or offers W by its outcome. The optimiser's idle and method_completed fields, shared
 * with the methods, stop the sequence and gate the offers.
 */
#include "engines/linear/method_portfolio.h"

#include <cmath>
#include <functional>

#include "engines/linear/angle_functions.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/fill_methods.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/list_heuristics.h"
#include "engines/linear/pattern_method.h"
#include "engines/linear/pool_combination.h"
#include "foundation/clamp_to_int32.h"
#include "foundation/tolerance.h"

namespace {

// Above this piece count a better W from outcome_offered_if_large is kept even if its method did
// not complete, and the filling methods and methods 17, 18 and 19 are skipped.
const int32_t many_pieces = 30000;
// Exact-fill limit of the first branch, and the result of exact_fill_limit when stock lengths x
// pieces is below 1.
const int32_t exact_always = 1000000000;

// How a method's solution W meets the solution B kept so far.
enum t_outcome {
    outcome_taken,             // B := W
    outcome_offered,           // B := W when the method completed and W is better
    outcome_offered_always,    // B := W when W is better
    outcome_offered_if_large,  // B := W when W is better and (many pieces or the method completed)
};

// -1 marks a slot not yet written: the first value replaces it and later ones add with saturation,
// e.g. -1, then 5, then 7 gives 12.
void add_to_slot(int32_t& field, int32_t value)
{
    field = field == -1 ? value : saturated_sum(field, value);
}

// The same for double fields, with -1 recognised within 1e-6.
void add_to_slot(double& field, double value)
{
    field = equal_within(field, -1.0, 1e-6) ? value : field + value;
}

// State of one portfolio run: the best solution B, the scratch W, the four stock orders, and the
// pool of bar copies that angled filling runs collect for combine_pool.
struct t_portfolio {
    t_linear_optimizer& optimizer;
    t_linear_solution& B;
    const t_demand_piece_list& D;
    const t_repository_piece_list& L1;
    const t_repository_piece_list& L2;
    const t_repository_piece_list& L3;
    const t_repository_piece_list& L4;
    t_linear_solution W;
    t_list pool;  // of t_bar_result copies, owned
    bool square;
    bool pooling;  // methods add their bars to the pool
    // Demand piece count, compared with many_pieces.
    int32_t n;

    t_portfolio(t_linear_optimizer& o, t_linear_solution& best, const t_demand_piece_list& demand,
                const t_repository_piece_list& l1, const t_repository_piece_list& l2,
                const t_repository_piece_list& l3, const t_repository_piece_list& l4)
        : optimizer(o), B(best), D(demand), L1(l1), L2(l2), L3(l3), L4(l4), square(true), pooling(false), n(demand.count)
    {
        // W takes B's counts and allocation sizes before its reset, so every method fills a
        // solution of B's shape and B.assign(W) can copy it.
        W.num_stock = B.num_stock;
        W.num_parts = B.num_parts;
        W.allocated_num_stock = B.allocated_num_stock;
        W.allocated_num_parts = B.allocated_num_parts;
        W.reset();
    }

    ~t_portfolio()
    {
        while (pool.count > 0) {
            delete static_cast<t_bar_result*>(pool.front());
            pool.pop_front();
        }
    }

    bool stopped() const { return optimizer.idle != 0; }
    // stopped() is checked after each call, so a stop seen by then skips the following method.
    void method_done() { optimizer.on_method_done.call(); }
    void seed() { optimizer.filler->random.seed(static_cast<uint32_t>(optimizer.RandomSeed)); }

    // One method run: reset W, set the exact-fill limit (when one is named),
    // seed the generator, run, record, and take or offer W.
    void run(int32_t number, bool set_limit, int32_t limit, t_outcome outcome,
             const std::function<void(t_linear_solution&)>& procedure)
    {
        W.reset();
        if (set_limit)
            optimizer.filler->set_exact_fill_max_length(limit);
        // t0 is taken before seeding, so the recorded seconds include the seeding.
        const std::clock_t t0 = std::clock();
        seed();
        procedure(W);
        // Every run is recorded, whether or not W is kept.
        record_method_statistics(optimizer, number, W, t0);
        bool replace = false;
        switch (outcome) {
            case outcome_taken:
                replace = true;
                break;
            case outcome_offered:
                // method_completed is read as the procedure left it, or as the branch set it just
                // before the run.
                replace = optimizer.method_completed == 1 && better();
                break;
            case outcome_offered_always:
                replace = better();
                break;
            case outcome_offered_if_large:
                // Example: with n = 40000 a better W is kept even when the method did not
                // complete; with n = 100 the method must also have completed.
                replace = better() && (n > many_pieces || optimizer.method_completed == 1);
                break;
        }
        if (replace) {
            B.assign(W);
            // best_method names the last method whose W became B.
            optimizer.best_method = number;
        }
        if (pooling && !square)
            append_bar_copies(pool, W.bars);
    }

    bool better() const
    {
        return t_linear_solution::better_than(W, B, optimizer.OptimizationType, optimizer.precision);
    }

    // Reworks B's bars in place with the optimiser's rotation and cut settings; the work is always
    // recorded as method 25, but best_method becomes 25 only when something changed.
    void improve_angled(std::clock_t t0)
    {
        t_angled_bar_settings settings;
        settings.ox_allowed = optimizer.OxRotationAllowed != 0;
        settings.oy_allowed = optimizer.OyRotationAllowed != 0;
        settings.oz_allowed = optimizer.OzRotationAllowed != 0;
        settings.max_pieces_per_bar = optimizer.MaxPiecesPerBar;
        settings.space_between_cuts = optimizer.SpaceBetweenCuts;
        settings.blade_width = optimizer.BladeWidth;
        settings.width = optimizer.Width;
        settings.precision = optimizer.precision;
        const bool changed = improve_angled_bars(B, optimizer.demand, *optimizer.filler, settings);
        record_method_statistics(optimizer, 25, B, t0);
        if (changed)
            optimizer.best_method = 25;
    }

    void first_branch(int32_t stock_lengths);
    void second_branch(int32_t stock_lengths);
    void finish();
};

// With a waste threshold, one stock length runs method 0 and several run method 7, both with
// exact_always, and W is always taken. Angled pieces then only get improve_angled; square pieces
// get pattern_method (16) when there is no piece limit.
void t_portfolio::first_branch(int32_t stock_lengths)
{
    t_linear_optimizer& o = optimizer;
    if (stock_lengths == 1) {
        method_done();
        if (!stopped())
            run(0, true, exact_always, outcome_taken,
                [&](t_linear_solution& s) { fill_with_repetitions(o, s, D, L1); });
    } else {
        method_done();
        if (!stopped()) {
            run(7, true, exact_always, outcome_taken,
                [&](t_linear_solution& s) { fill_best_stock(o, s, D, L1, exact_always); });
            // Set only on the several-lengths path; after method 0 the flag stays as that method
            // left it.
            o.method_completed = 1;
        }
    }
    if (stopped())
        return;
    if (!square) {
        const std::clock_t t0 = std::clock();
        seed();
        improve_angled(t0);
        return;
    }
    if (o.MaxPiecesPerBar == 0) {
        method_done();
        if (!stopped())
            run(16, false, 0, outcome_offered_if_large,
                [&](t_linear_solution& s) { pattern_method(o, s, D, L1); });
    }
}

// Up to 30000 pieces, the filling methods run with limit trunc(1e9 / (lengths x n)); the first is
// taken and the others only offered. Square pieces then try the pattern, branch-and-bound,
// first-fit and best-fit methods; angled pieces combine the pooled bars and are improved.
void t_portfolio::second_branch(int32_t stock_lengths)
{
    t_linear_optimizer& o = optimizer;
    const int32_t limit = exact_fill_limit(stock_lengths, n);
    // Pooling covers only the filling stage, so only the bars of methods 0 to 14 reach
    // combine_pool.
    pooling = true;
    if (n <= many_pieces) {
        if (stock_lengths == 1) {
            method_done();
            if (!stopped())
                run(0, true, limit, outcome_taken, [&](t_linear_solution& s) { fill_with_repetitions(o, s, D, L1); });
            // Set whether or not method 0 ran, so the offer test of method 2 reads 1 unless method
            // 2 itself changes it.
            o.method_completed = 1;
            method_done();
            if (!stopped())
                run(2, true, 0, outcome_offered, [&](t_linear_solution& s) { fill_with_repetitions(o, s, D, L1); });
            o.method_completed = 1;
            method_done();
            if (!stopped())
                run(4, true, 0, outcome_offered, [&](t_linear_solution& s) { fill_with_summed_waste(o, s, D, L1); });
        } else {
            method_done();
            if (!stopped()) {
                run(7, true, limit, outcome_taken,
                    [&](t_linear_solution& s) { fill_best_stock(o, s, D, L1, limit); });
                o.method_completed = 1;
            }
            // No method_done precedes method 8; it runs under method 7's check and with its own
            // limit.
            if (!stopped())
                run(8, true, limit, outcome_offered,
                    [&](t_linear_solution& s) { fill_best_stock(o, s, D, L2, limit); });
            method_done();
            if (!stopped())
                run(10, true, 0, outcome_offered, [&](t_linear_solution& s) { fill_best_stock(o, s, D, L2, 0); });
            o.method_completed = 1;
            method_done();
            if (!stopped())
                run(11, true, limit, outcome_offered,
                    [&](t_linear_solution& s) { fill_each_stock_piece(o, s, D, L1); });
            method_done();
            if (!stopped())
                run(12, true, limit, outcome_offered,
                    [&](t_linear_solution& s) { fill_each_stock_piece(o, s, D, L2); });
            // The price-ordered lists are tried only for OptimizationType 1 with differing prices;
            // L3 and L4 are empty otherwise.
            if (o.OptimizationType == 1 && o.all_prices_equal == 0) {
                o.method_completed = 1;
                method_done();
                if (!stopped())
                    run(13, true, limit, outcome_offered,
                        [&](t_linear_solution& s) { fill_each_stock_piece(o, s, D, L3); });
                o.method_completed = 1;
                method_done();
                if (!stopped())
                    run(14, true, limit, outcome_offered,
                        [&](t_linear_solution& s) { fill_each_stock_piece(o, s, D, L4); });
            }
        }
    }
    pooling = false;
    if (stopped())
        return;

    if (square) {
        if (o.MaxPiecesPerBar == 0) {
            method_done();
            if (!stopped())
                run(16, false, 0, outcome_offered_if_large,
                    [&](t_linear_solution& s) { pattern_method(o, s, D, L1); });
        }
        if (o.OptimizationType == 2) {
            method_done();
            if (!stopped() && n <= many_pieces)
                run(17, false, 0, outcome_offered, [&](t_linear_solution& s) { branch_and_bound(o, s, D, L1); });
        }
        method_done();
        if (!stopped() && n <= many_pieces)
            run(18, false, 0, outcome_offered,
                [&](t_linear_solution& s) { first_fit(s, D, L1, o.MaxPiecesPerBar, o.BladeWidth); });
        method_done();
        // When L2's first and last entries have the same length, method 19 is skipped.
        const bool lengths_differ =
            L2.items && L2.count > 0 && L2.items[0].length != L2.items[L2.count - 1].length;
        if (!stopped() && n <= many_pieces && lengths_differ)
            run(19, false, 0, outcome_offered_always,
                [&](t_linear_solution& s) { first_fit(s, D, L2, o.MaxPiecesPerBar, o.BladeWidth); });
        if (stopped())
            return;
        // Example: level 5 runs best_fit while stock entries plus pieces stay at or below 500, and
        // first_fit_in_order while stock entries stay at or below 50. The 64-bit level keeps level
        // x 100 from overflowing.
        const int64_t level = o.OptimizationLevel;
        if (static_cast<int64_t>(L1.count) + n <= level * 100) {
            method_done();
            run(22, false, 0, outcome_offered, [&](t_linear_solution& s) { best_fit(o, s, D, L1); });
            if (stopped())
                return;
        }
        if (static_cast<int64_t>(L1.count) <= level * 10) {
            method_done();
            run(23, false, 0, outcome_offered, [&](t_linear_solution& s) { first_fit_in_order(o, s, D, L1); });
        }
        return;
    }

    // Angled pieces: the pooled bars are combined, then the kept bars are
    // laid out again in better orders.
    const std::clock_t t0 = std::clock();
    seed();
    method_done();
    W.reset();
    seed();
    // The pooled bars are combined into W; W replaces B when better, without a statistics record
    // or a best_method change.
    combine_pool(o, W, pool, D, L1);
    if (better())
        B.assign(W);
    // improve_angled reworks B whichever solution it now holds.
    improve_angled(t0);
}

// Sorts the pieces of each bar of B by descending demand length, but only in bars of two or more
// pieces that are all square and whose piece indices all lie inside the optimiser's demand list;
// other bars keep their order.
void t_portfolio::finish()
{
    const t_demand_piece_list& demand = optimizer.demand;
    for (t_list_node* node = B.bars.head; node; node = node->next) {
        t_bar_result* bar = static_cast<t_bar_result*>(t_list::item_of(node));
        if (!bar || !bar->pieces || bar->num_utilized < 2)
            continue;
        bool all_square = true;
        for (int32_t k = 0; k < bar->num_utilized && all_square; ++k) {
            const int32_t d = bar->pieces[k].piece_index;
            if (!demand.items || d < 0 || d >= demand.count)
                all_square = false;
            else
                all_square = demand.items[d].angle_1 == 90.0 && demand.items[d].angle_2 == 90.0;
        }
        if (!all_square)
            continue;
        // Pairwise exchange sort: each position j ends with the longest remaining piece, and equal
        // lengths are not swapped. Lengths 300, 500, 400 become 500, 300, 400 after j = 0 and 500,
        // 400, 300 after j = 1.
        for (int32_t j = 0; j < bar->num_utilized; ++j)
            for (int32_t k = j + 1; k < bar->num_utilized; ++k)
                if (demand.items[bar->pieces[k].piece_index].length > demand.items[bar->pieces[j].piece_index].length) {
                    const t_bar_slot swap = bar->pieces[j];
                    bar->pieces[j] = bar->pieces[k];
                    bar->pieces[k] = swap;
                }
    }
}

}  // namespace

// Slots outside the statistics array are ignored; each field accumulates through add_to_slot, the
// seconds being the clock time since t0.
void record_method_statistics(t_linear_optimizer& optimizer, int32_t k, const t_linear_solution& S, std::clock_t t0)
{
    if (k < 0 || k >= t_linear_optimizer::method_slot_count)
        return;
    t_method_statistics& slot = optimizer.method_statistics[k];
    add_to_slot(slot.utilized_part_length, S.utilized_part_length);
    add_to_slot(slot.utilized_stock_length, S.utilized_stock_length);
    add_to_slot(slot.seconds, static_cast<double>(std::clock() - t0) / static_cast<double>(CLOCKS_PER_SEC));
    add_to_slot(slot.waste, S.waste);
    add_to_slot(slot.cost, S.cost);
}

bool all_angles_square(const t_demand_piece_list& D)
{
    // A list with no items array counts as all square.
    for (int32_t k = 0; D.items && k < D.count; ++k)
        if (!equal_within(D.items[k].angle_1, 90.0, 1e-5) || !equal_within(D.items[k].angle_2, 90.0, 1e-5))
            return false;
    return true;
}

// Counts changes between neighbours, so it equals the number of distinct lengths only in a sorted
// list such as L1; e.g. 600, 600, 800, 1200 gives 3.
int32_t count_stock_lengths(const t_repository_piece_list& stock)
{
    if (!stock.items || stock.count <= 0)
        return 0;
    int32_t runs = 1;
    for (int32_t k = 1; k < stock.count; ++k)
        if (stock.items[k].length != stock.items[k - 1].length)
            ++runs;
    return runs;
}

int32_t exact_fill_limit(int32_t stock_lengths, int32_t pieces)
{
    const double divisor = static_cast<double>(stock_lengths) * static_cast<double>(pieces);
    // The negated test also catches NaN; with no pieces or no stock the divisor is 0 and
    // exact_always is returned. Example: 3 lengths and 400 pieces give trunc(1e9 / 1200) = 833333.
    if (!(divisor >= 1.0))
        return exact_always;
    return static_cast<int32_t>(std::trunc(1e9 / divisor));
}

void run_method_portfolio(t_linear_optimizer& optimizer, t_linear_solution& B, const t_demand_piece_list& D,
                          const t_stock_lists& lists)
{
    // A missing list is read as this static empty one, so the methods see count 0 and not a null
    // pointer.
    static const t_repository_piece_list empty_list;
    const t_repository_piece_list& L1 = lists.by_length ? *lists.by_length : empty_list;
    const t_repository_piece_list& L2 = lists.by_length_desc ? *lists.by_length_desc : empty_list;
    const t_repository_piece_list& L3 = lists.by_price ? *lists.by_price : empty_list;
    const t_repository_piece_list& L4 = lists.by_price_per_length ? *lists.by_price_per_length : empty_list;
    // Without a filler no method can seed or run, and B stays as passed.
    if (!optimizer.filler)
        return;

    t_portfolio portfolio(optimizer, B, D, L1, L2, L3, L4);
    portfolio.square = all_angles_square(D);
    // Cleared for each portfolio run, so no state is carried over from an earlier run.
    optimizer.method_completed = 0;
    const int32_t stock_lengths = count_stock_lengths(L1);
    if (optimizer.MaxGarbageWaste != 0 || optimizer.MinReusedWaste != 0)
        portfolio.first_branch(stock_lengths);
    else
        portfolio.second_branch(stock_lengths);
    // finish also runs after a stop, on whatever B holds.
    portfolio.finish();
}
