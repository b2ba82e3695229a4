/*
 * Implements the fill callbacks that the bar filler calls during and after a fill. The step
 * callbacks decide when the angled search ends by calling the filler's stop. The filled callbacks
 * read the finished pattern through the filler's getters, then either turn its repetitions into
 * bar results appended to the solution or copy the trial outcome into the owner's fields. The
 * owner passed as user data supplies the filler and pointers to optimiser fields. The context
 * supplies the solution, the demand and stock lists, and the map from filler piece to demand
 * position.
 */
#include "engines/linear/bar_making.h"

#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_solution.h"

namespace {

// Both sides of a callback, or null when the method did not hand them over.
bool unpack(void* user_data, void* context, t_fill_owner*& owner, t_fill_context*& fill)
{
    owner = static_cast<t_fill_owner*>(user_data);
    fill = static_cast<t_fill_context*>(context);
    // Any missing pointer makes the callback return without touching the solution, so a half-built
    // owner or context is simply ignored.
    return owner && owner->filler && fill && fill->solution && fill->demand && fill->stock && fill->piece_map;
}

// Makes the bar of repetition r and appends it to the solution. Returns the
// new bar, or null when repetition r has no stock entry left.
t_bar_result* make_bar(const t_bar_filler& filler, t_fill_context& fill, int32_t r, int32_t index,
                       bool set_stock_index)
{
    t_linear_solution& solution = *fill.solution;
    const t_demand_piece_list& demand = *fill.demand;
    const t_repository_piece_list& stock = *fill.stock;
    // The sum is widened so that a large stock position plus r cannot overflow. Example:
    // stock_position 5 and repetition 2 take stock entry 7.
    const int64_t position = static_cast<int64_t>(fill.stock_position) + r;
    // A repetition past the end of the stock gives null, which ends the repetition loop in
    // make_repeated_bars.
    if (!stock.items || position < 0 || position >= stock.count)
        return nullptr;
    const int32_t stock_index = stock.items[position].index;

    // The placed count reads 0 unless the filler is idle, and a count of 0 or less gives a bar
    // with no slots.
    const int32_t count = filler.get_number_of_placed_pieces();
    t_bar_result* bar = new t_bar_result;
    bar->length = filler.bar_length;
    bar->last_blade_thick = static_cast<double>(filler.last_blade_thick);
    bar->num_utilized = count > 0 ? count : 0;
    bar->pieces = count > 0 ? new t_bar_slot[count] : nullptr;

    for (int32_t c = 0; c < count; ++c) {
        t_bar_slot slot;
        // get_slot leaves an out-of-range slot untouched, so such a slot keeps its default
        // piece_index of -1 and is skipped below.
        filler.get_slot(c, r, slot);
        t_bar_slot& target = bar->pieces[c];
        target = slot;
        // The filler's piece index is replaced by -1 first, so a slot whose piece cannot be mapped
        // never carries a filler index into the result.
        target.piece_index = -1;
        if (slot.piece_index < 0 || slot.piece_index >= filler.pieces.count)
            continue;
        // piece_map turns the filler's piece position into a demand position. The demand piece's
        // own index is what the result and the assignment array use.
        const int32_t at = fill.piece_map[slot.piece_index];
        if (!demand.items || at < 0 || at >= demand.count)
            continue;
        const t_demand_piece& piece = demand.items[at];
        target.piece_index = piece.index;
        // Writing the stock index here marks the piece as placed, which keeps it out of every
        // later offer of the fill procedures.
        if (solution.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
            piece.index < solution.allocated_num_parts)
            solution.repository_index_where_a_demand_piece_is_placed[piece.index] = stock_index;
        // Only pieces that mapped to a demand piece add to the utilized length.
        bar->utilized_part_length += piece.length;
    }

    // make_one_bar passes false and leaves 0 here, because the caller sets the stock index itself
    // afterwards.
    bar->stock_index = set_stock_index ? stock_index : 0;
    bar->waste = filler.get_waste();
    bar->cost = filler.price;
    bar->utility = filler.get_utility();
    bar->waste_without_blade = filler.waste_without_blade;
    bar->index = index;

    solution.utilized_part_length += bar->utilized_part_length;
    solution.append_bar(bar);
    // The stock entry points at the bar just appended, which sits at position count - 1.
    if (solution.utilized_stocks && stock_index >= 0 && stock_index < solution.allocated_num_stock)
        solution.utilized_stocks[stock_index] = solution.bars.count - 1;
    solution.waste += bar->waste;
    solution.cost += bar->cost;
    solution.utility += bar->utility;
    // num_wastes counts the bars with positive waste, not the amount of waste.
    if (bar->waste > 0.0)
        solution.num_wastes += 1;
    return bar;
}

// make_bars and make_bars_summing_waste: one bar per repetition while stock
// entries remain.
void make_repeated_bars(void* user_data, void* context, bool sum_waste)
{
    t_fill_owner* owner = nullptr;
    t_fill_context* fill = nullptr;
    if (!unpack(user_data, context, owner, fill))
        return;
    const t_bar_filler& filler = *owner->filler;
    t_linear_solution& solution = *fill->solution;
    // The index is taken before any bar is appended, so every repetition of this pattern carries
    // the same first-bar index.
    const int32_t first_index = solution.bars.count;
    int32_t bars = filler.get_pattern_count();
    // Each bar uses one stock entry. Example: pattern_count 5, 10 stock entries and 7 bars already
    // made give 3 bars.
    const int32_t left = fill->stock->count - solution.bars.count;
    if (left < bars)
        bars = left;
    if (filler.get_number_of_placed_pieces() <= 0)
        bars = 0;
    for (int32_t r = 0; r < bars; ++r) {
        const t_bar_result* bar = make_bar(filler, *fill, r, first_index, true);
        // A null bar means the stock ran out, so the remaining repetitions are dropped.
        if (!bar)
            break;
        if (sum_waste && owner->trial_waste)
            *owner->trial_waste += bar->waste;
    }
}

}  // namespace

void count_passes(void* user_data, void* context)
{
    (void)context;
    t_fill_owner* owner = static_cast<t_fill_owner*>(user_data);
    if (!owner || !owner->filler)
        return;
    t_bar_filler& filler = *owner->filler;
    int32_t passes = owner->passes_without_improvement ? *owner->passes_without_improvement : 0;
    // With no budget pointer the budget is 10 passes.
    const int32_t budget = owner->max_passes_without_improvement ? *owner->max_passes_without_improvement : 10;
    // Any improving pass restarts the count. Example with budget 10: the tenth consecutive pass
    // without improvement stops the search.
    if (filler.get_improved())
        passes = 0;
    else
        passes += 1;
    // At or past the budget, so that a budget lowered during a search still
    // ends it.
    if (passes >= budget || (owner->idle && *owner->idle)) {
        filler.stop();
        // The count is cleared on stop, so the next bar's search starts from zero.
        passes = 0;
    }
    if (owner->passes_without_improvement)
        *owner->passes_without_improvement = passes;
}

void stop_after_first_pass(void* user_data, void* context)
{
    (void)context;
    t_fill_owner* owner = static_cast<t_fill_owner*>(user_data);
    if (owner && owner->filler)
        owner->filler->stop();
}

void make_bars(void* user_data, void* context)
{
    make_repeated_bars(user_data, context, false);
}

void make_bars_summing_waste(void* user_data, void* context)
{
    make_repeated_bars(user_data, context, true);
}

void record_trial(void* user_data, void* context)
{
    (void)context;
    t_fill_owner* owner = static_cast<t_fill_owner*>(user_data);
    if (!owner || !owner->filler)
        return;
    const t_bar_filler& filler = *owner->filler;
    // Each trial field is written only when its pointer was supplied.
    if (owner->trial_placed_count)
        *owner->trial_placed_count = filler.get_number_of_placed_pieces();
    if (owner->trial_waste)
        *owner->trial_waste = filler.get_waste();
    if (owner->trial_price)
        *owner->trial_price = filler.price;
    if (owner->trial_utility)
        *owner->trial_utility = filler.get_utility();
}

void make_one_bar(void* user_data, void* context)
{
    t_fill_owner* owner = nullptr;
    t_fill_context* fill = nullptr;
    if (!unpack(user_data, context, owner, fill))
        return;
    // A fill that placed nothing appends no bar.
    if (owner->filler->get_number_of_placed_pieces() <= 0)
        return;
    // The new bar's index is the current bar count, and its stock index is left at 0 for the
    // method to set.
    make_bar(*owner->filler, *fill, 0, fill->solution->bars.count, false);
}
