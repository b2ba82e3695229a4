/*
 * Implements the bar-by-bar fill procedures of the linear optimiser, each driving the shared bar
 * filler through a t_fill_run. For every bar a procedure counts the unplaced pieces, sets the
 * filler from the optimiser and one stock entry, installs a step and a filled callback from
 * bar_making, offers the fitting unplaced pieces and calls fill. The filled callback appends bars
 * and writes each placed piece's stock index into the solution's assignment array, which keeps
 * that piece out of the next offer. Every procedure ends by summing the stock length and the waste
 * without blade over all of the solution's bars.
 */
#include "engines/linear/fill_methods.h"

#include <cstdint>
#include <vector>

#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_making.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"
#include "foundation/tolerance.h"

namespace {

// This is the starting best waste of a trial round, so the first trial that places pieces with a
// smaller waste is chosen.
const double no_trial_yet = 9223372036854775808.0;  // 2^63

// Clamps a 64-bit sum into the int32 range. Example: 3,000,000,000 becomes INT32_MAX.
int32_t saturated(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// What one procedure run keeps: the piece map and the fill context handed
// to the callbacks, and the steps every procedure shares.
struct t_fill_run {
    t_linear_optimizer& optimizer;
    t_bar_filler& filler;
    t_linear_solution& solution;
    const t_demand_piece_list& demand;
    const t_repository_piece_list& stock;
    std::vector<int32_t> piece_map;
    t_fill_context context;
    int32_t stock_count;

    // piece_map always has at least one entry, so its data pointer handed to the callbacks is
    // never null. Its entries stay -1 until offer writes them.
    t_fill_run(t_linear_optimizer& o, t_linear_solution& w, const t_demand_piece_list& d,
               const t_repository_piece_list& s)
        : optimizer(o),
          filler(*o.filler),
          solution(w),
          demand(d),
          stock(s),
          piece_map(static_cast<size_t>(d.items && d.count > 0 ? d.count : 1), -1),
          stock_count(s.items && s.count > 0 ? s.count : 0)
    {
        context.solution = &solution;
        context.demand = &demand;
        context.stock = &stock;
        context.piece_map = piece_map.data();
    }

    int32_t demand_count() const { return demand.items && demand.count > 0 ? demand.count : 0; }

    // A piece can go on a bar when its assignment entry exists and is -1.
    bool unplaced(const t_demand_piece& piece) const
    {
        // A piece whose index lies outside the assignment array, or when there is no array at all,
        // never counts as unplaced and so is never offered.
        const int32_t* placed = solution.repository_index_where_a_demand_piece_is_placed;
        return placed && piece.index >= 0 && piece.index < solution.allocated_num_parts && placed[piece.index] == -1;
    }

    // How many pieces are unplaced, and how many of them fit a bar of
    // `length`.
    void count_pieces(int32_t length, int32_t& unplaced_count, int32_t& fitting) const
    {
        unplaced_count = 0;
        fitting = 0;
        const int32_t n = demand_count();
        for (int32_t k = 0; k < n; ++k) {
            const t_demand_piece& piece = demand.items[k];
            if (!unplaced(piece))
                continue;
            ++unplaced_count;
            if (piece.length <= length)
                ++fitting;
        }
    }

    // Puts copies of the unplaced pieces that fit a bar of `length` into the
    // filler, in the demand list's order, and records their positions.
    // Returns how many were offered.
    int32_t offer(int32_t length)
    {
        int32_t fitting = 0;
        int32_t unplaced_count = 0;
        count_pieces(length, unplaced_count, fitting);
        // The filler's list is sized to the fitting pieces before they are copied in, and the loop
        // below stops at that room should the list come out smaller.
        filler.set_number_of_pieces(fitting);
        const int32_t room = filler.pieces.items ? filler.pieces.count : 0;
        int32_t offered = 0;
        const int32_t n = demand_count();
        for (int32_t k = 0; k < n && offered < room; ++k) {
            const t_demand_piece& piece = demand.items[k];
            if (!unplaced(piece) || piece.length > length)
                continue;
            filler.pieces.items[offered] = piece;
            // The entry maps filler position to demand position for make_bar. Entries past the
            // pieces just offered keep whatever an earlier offer wrote.
            piece_map[static_cast<size_t>(offered)] = k;
            ++offered;
        }
        return offered;
    }

    // The filler's settings for a bar of the given stock entry.
    void settings(const t_repository_piece& entry, bool find_repetitions)
    {
        // exact_fill_max_length is not set here, so fill_best_stock sets it after each call. The
        // pass counter is cleared so that count_passes begins every bar at zero.
        filler.bar_length = entry.length;
        filler.ox_allowed = optimizer.OxRotationAllowed != 0;
        filler.oy_allowed = optimizer.OyRotationAllowed != 0;
        filler.oz_allowed = optimizer.OzRotationAllowed != 0;
        filler.seed = static_cast<uint32_t>(optimizer.RandomSeed);
        filler.profile_width = optimizer.Width;
        filler.space_between_cuts = optimizer.SpaceBetweenCuts;
        filler.blade_width = optimizer.BladeWidth;
        filler.max_pieces = optimizer.MaxPiecesPerBar;
        filler.price = entry.price;
        filler.max_garbage_waste = optimizer.MaxGarbageWaste;
        filler.min_reused_waste = optimizer.MinReusedWaste;
        filler.find_repetitions = find_repetitions;
        optimizer.passes_without_improvement = 0;
    }

    void callbacks(t_fill_callback_function step, t_fill_callback_function filled, int32_t stock_position,
                   uint8_t make_all)
    {
        context.stock_position = stock_position;
        context.make_all = make_all;
        // The filler keeps the addresses of the optimiser's fill_owner and of this run's context,
        // so both must outlive every fill call of the run.
        filler.set_callbacks(&optimizer.fill_owner, step, filled, &context);
    }

    // The bar that a one-bar fill appended last: it takes the entry's index,
    // and the entry's assignment points at it.
    void claim_last_bar(const t_repository_piece& entry)
    {
        // back() gives null on an empty bar list, and then nothing is claimed.
        t_bar_result* bar = static_cast<t_bar_result*>(solution.bars.back());
        if (!bar)
            return;
        bar->stock_index = entry.index;
        if (solution.utilized_stocks && entry.index >= 0 && entry.index < solution.allocated_num_stock)
            solution.utilized_stocks[entry.index] = solution.bars.count - 1;
    }

    // The stock length and the waste without blade are summed from the bars.
    void close()
    {
        int64_t stock_length = 0;
        double without_blade = 0.0;
        // Every bar of the solution is summed, including bars that were already there before this
        // run started.
        for (const t_list_node* node = solution.bars.head; node; node = node->next) {
            const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
            if (!bar)
                continue;
            stock_length += bar->length;
            without_blade += bar->waste_without_blade;
        }
        solution.utilized_stock_length = saturated(stock_length);
        solution.waste_fara_lama = without_blade;
    }
};

// fill_with_repetitions and fill_with_summed_waste.
void fill_repeating(t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
                    const t_repository_piece_list& stock, bool summing)
{
    if (!optimizer.filler)
        return;
    t_fill_run run(optimizer, solution, demand, stock);
    solution.utilized_part_length = 0;
    // When summing, make_bars_summing_waste adds each bar's waste to trial_waste, so the total
    // starts from 0.
    if (summing) {
        optimizer.trial_waste = 0.0;
        optimizer.trial_price = 0.0;
    }
    if (run.stock_count > 0) {
        // Only entry 0's length and price are used for every bar. The repetitions take successive
        // stock entries because the stock position passed is the current bar count.
        const t_repository_piece& entry = stock.items[0];
        while (solution.bars.count < run.stock_count) {
            optimizer.on_progress.call();
            if (optimizer.idle) {
                if (summing)
                    optimizer.method_completed = 0;
                break;
            }
            // Summing uses stop_after_first_pass, so only the angled search's first orders are
            // tried, together with make_bars_summing_waste. Otherwise it uses count_passes with
            // make_bars.
            run.callbacks(summing ? stop_after_first_pass : count_passes, summing ? make_bars_summing_waste : make_bars,
                          solution.bars.count, 1);
            int32_t unplaced_count = 0;
            int32_t fitting = 0;
            run.count_pieces(entry.length, unplaced_count, fitting);
            // The loop ends when no piece is unplaced or none is as short as entry 0.
            if (unplaced_count == 0 || fitting == 0)
                break;
            run.settings(entry, true);
            const int32_t offered = run.offer(entry.length);
            const int32_t before = solution.bars.count;
            run.filler.fill();
            // A fill that appended no bar would repeat identically, so the loop stops.
            if (solution.bars.count <= before)
                break;
            const t_bar_result* last = static_cast<const t_bar_result*>(solution.bars.back());
            // One bar that took every offered piece leaves no piece that fits, and longer pieces
            // can never fit entry 0's length.
            if (!last || last->num_utilized >= offered)
                break;
        }
    }
    run.close();
}

}  // namespace

void fill_with_repetitions(t_linear_optimizer& optimizer, t_linear_solution& solution,
                           const t_demand_piece_list& demand, const t_repository_piece_list& stock)
{
    fill_repeating(optimizer, solution, demand, stock, false);
}

void fill_with_summed_waste(t_linear_optimizer& optimizer, t_linear_solution& solution,
                            const t_demand_piece_list& demand, const t_repository_piece_list& stock)
{
    fill_repeating(optimizer, solution, demand, stock, true);
}

void fill_best_stock(t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
                     const t_repository_piece_list& stock, int32_t exact_fill_max_length)
{
    if (!optimizer.filler)
        return;
    t_fill_run run(optimizer, solution, demand, stock);
    const int32_t m = run.stock_count;
    // Per stock entry, the bar made from it (-1: not cut yet).
    std::vector<int32_t> cut(static_cast<size_t>(m > 0 ? m : 1), -1);
    solution.utilized_part_length = 0;

    while (solution.bars.count < m && !optimizer.idle) {
        double best = no_trial_yet;
        int32_t chosen = -1;
        int32_t last = -1;
        bool nothing_left = false;
        for (int32_t i = 0; i < m; ++i) {
            const t_repository_piece& entry = stock.items[i];
            if (cut[static_cast<size_t>(i)] != -1)
                continue;
            // Only the previously tried entry's length is compared. Example: uncut lengths 6000,
            // 6000 and 4000 trial only the first 6000 and the 4000.
            if (last != -1 && entry.length == stock.items[last].length)
                continue;
            if (optimizer.idle)
                break;
            int32_t unplaced_count = 0;
            int32_t fitting = 0;
            run.count_pieces(entry.length, unplaced_count, fitting);
            // With no unplaced pieces at all, the whole procedure ends rather than just this
            // round.
            if (unplaced_count == 0) {
                nothing_left = true;
                break;
            }
            run.settings(entry, false);
            run.filler.set_exact_fill_max_length(exact_fill_max_length);
            // record_trial appends no bar; it only copies the placed count, waste, price and
            // utility into the optimiser's trial fields.
            run.callbacks(count_passes, record_trial, i, 0);
            run.offer(entry.length);
            run.filler.fill();
            // Only a waste smaller by more than the precision replaces the best, so on ties the
            // earlier entry is kept. A trial that placed nothing is never chosen.
            if (compare_within(optimizer.trial_waste, best, optimizer.precision) < 0 &&
                optimizer.trial_placed_count > 0) {
                best = optimizer.trial_waste;
                chosen = i;
            }
            last = i;
        }
        if (nothing_left || chosen < 0 || optimizer.idle)
            break;

        const t_repository_piece& entry = stock.items[chosen];
        int32_t unplaced_count = 0;
        int32_t fitting = 0;
        run.count_pieces(entry.length, unplaced_count, fitting);
        if (unplaced_count == 0)
            break;
        // The settings and seed are those of the chosen trial, and the filler reseeds at every
        // angled fill, so this fill repeats that trial.
        run.settings(entry, false);
        run.filler.set_exact_fill_max_length(exact_fill_max_length);
        run.callbacks(count_passes, make_one_bar, chosen, 0);
        run.offer(entry.length);
        const int32_t before = solution.bars.count;
        run.filler.fill();
        // The trial placed pieces on this entry, so the same fill does; should
        // it not, no bar of an earlier step may be taken for this one.
        if (solution.bars.count <= before)
            break;
        // make_one_bar left the stock index at 0, so it is set here together with the entry's
        // assignment.
        run.claim_last_bar(entry);
        // Marking the entry as cut keeps it out of every later trial round.
        cut[static_cast<size_t>(chosen)] = solution.bars.count - 1;
    }
    run.close();
}

void fill_each_stock_piece(t_linear_optimizer& optimizer, t_linear_solution& solution,
                           const t_demand_piece_list& demand, const t_repository_piece_list& stock)
{
    if (!optimizer.filler)
        return;
    t_fill_run run(optimizer, solution, demand, stock);
    solution.utilized_part_length = 0;
    // One fill per stock entry in list order, each giving at most one bar.
    for (int32_t i = 0; i < run.stock_count; ++i) {
        optimizer.on_progress.call();
        if (optimizer.idle) {
            optimizer.method_completed = 0;
            break;
        }
        const t_repository_piece& entry = stock.items[i];
        run.callbacks(count_passes, make_one_bar, i, 0);
        int32_t unplaced_count = 0;
        int32_t fitting = 0;
        run.count_pieces(entry.length, unplaced_count, fitting);
        // No unplaced piece left ends the procedure, while an entry too short for all remaining
        // pieces is only skipped.
        if (unplaced_count == 0)
            break;
        if (fitting == 0)
            continue;
        run.settings(entry, false);
        run.offer(entry.length);
        const int32_t before = solution.bars.count;
        run.filler.fill();
        // A fill that placed nothing appends no bar, and the entry stays unused.
        if (solution.bars.count > before)
            run.claim_last_bar(entry);
    }
    run.close();
}
