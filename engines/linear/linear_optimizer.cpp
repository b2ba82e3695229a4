/*
 * Implements the 1-D cutting component's own bookkeeping: construction and teardown, the flags
 * that frame a run, and the getters that read the finished solution. Three flags, idle, running
 * and results_open, are shared by Stop, begin_run, report_results and end_run, and
 * results_readable combines them to decide whether any result getter answers. Bar getters reach
 * bars through a cached cursor over the solution's bar list. GetBarPiecePosition replays the bar's
 * fill with the component's settings to compute where each piece lies. Method statistics are read
 * straight from their slots.
 */
#include "engines/linear/linear_optimizer.h"

#include <vector>

#include "engines/linear/angled_search.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"

t_linear_optimizer::t_linear_optimizer()
    : cursor_index(-1),
      cursor_node(nullptr),
      stop_requested(0),
      OptimizationType(0),
      version("3.9.8.1"),
      CutNotMatchedAngles(0),
      MaxPiecesPerBar(0),
      trial_placed_count(0),
      filler(new t_bar_filler),
      MaxGarbageWaste(0),
      MinReusedWaste(0),
      passes_without_improvement(0),
      max_passes_without_improvement(10),
      SpaceBetweenCuts(0.0),
      Width(0),
      BladeWidth(0),
      precision(1e-5),
      trial_waste(0.0),
      trial_price(0.0),
      trial_utility(0.0),
      total_cut_pieces(0),
      OxRotationAllowed(1),
      OyRotationAllowed(1),
      OzRotationAllowed(1),
      OptimizationLevel(1),
      idle(1),
      RandomSeed(0),
      method_completed(0),
      node_count(0),
      all_prices_equal(1),
      all_utilities_equal(1),
      best_method(-1),
      stock_group_count(0),
      stock_groups(nullptr),
      demand_group_count(0),
      demand_groups(nullptr),
      min_stock_length(0),
      max_stock_length(0),
      stock_length_step(1),
      running(0),
      results_open(0)
{
    // fill_owner stores pointers into this object's own fields, so the fill callbacks read and
    // write the component's working state directly rather than copies. Copying is deleted in the
    // class, so these pointers cannot end up aimed at another object's fields.
    fill_owner.filler = filler;
    fill_owner.passes_without_improvement = &passes_without_improvement;
    fill_owner.max_passes_without_improvement = &max_passes_without_improvement;
    fill_owner.idle = &idle;
    fill_owner.trial_placed_count = &trial_placed_count;
    fill_owner.trial_waste = &trial_waste;
    fill_owner.trial_price = &trial_price;
    fill_owner.trial_utility = &trial_utility;
}

t_linear_optimizer::~t_linear_optimizer()
{
    // The cursor holds a node of the solution's bar list, so it is cleared before that list is
    // released below.
    reset_cursor();
    delete filler;
    filler = nullptr;
    demand.release();
    repository.release();
    release_groups();
    solution.release();
}

// ---------------------------------------------------------------------------
// Run control

void t_linear_optimizer::Stop()
{
    // Setting idle alone does not open the results during a run: results_readable also needs
    // running to be 0 or results_open to be 1, and Stop touches neither.
    idle = 1;
    stop_requested = 1;
}

void t_linear_optimizer::begin_run()
{
    // Any cursor left from the previous run points into a bar list the new run will replace, so it
    // is dropped before anything else.
    reset_cursor();
    stop_requested = 0;
    release_groups();
    results_open = 0;
    running = 1;
    idle = 0;
}

void t_linear_optimizer::report_results(const t_engine_callback& slot)
{
    // The cursor is cleared before the call so the callback starts from a fresh lookup. It is
    // cleared again afterwards so no node pointer survives into the rest of the run, where the
    // bars may change.
    reset_cursor();
    results_open = 1;
    slot.call();
    results_open = 0;
    reset_cursor();
}

void t_linear_optimizer::end_run()
{
    // After this, results_readable is true again, because idle is 1 and running is 0, so the final
    // solution stays readable until the next begin_run.
    reset_cursor();
    results_open = 0;
    running = 0;
    idle = 1;
}

void t_linear_optimizer::release_groups()
{
    // Both pointers are nulled and both counts zeroed, so calling this again, as begin_run and the
    // destructor both do, deletes nothing twice.
    delete[] stock_groups;
    stock_groups = nullptr;
    stock_group_count = 0;
    delete[] demand_groups;
    demand_groups = nullptr;
    demand_group_count = 0;
}

// ---------------------------------------------------------------------------
// Results

void t_linear_optimizer::reset_cursor()
{
    cursor_index = -1;
    cursor_node = nullptr;
}

t_bar_result* t_linear_optimizer::bar_at(int32_t i)
{
    // An index is checked against the bar count before any list walk, so out-of-range reads cost
    // nothing and return null.
    if (!results_readable() || i < 0 || i >= solution.bars.count)
        return nullptr;
    t_list_node* node = nullptr;
    // For the same index the cached node is reused, and for the next index it steps one node
    // forward; any other index goes through node_at. For example, bar_at(3) followed by bar_at(4)
    // takes node 3's next, while a jump back to bar_at(2) looks the node up again.
    if (cursor_node && i == cursor_index)
        node = cursor_node;
    else if (cursor_node && i == cursor_index + 1)
        node = cursor_node->next;
    else
        node = solution.bars.node_at(i);
    // Clearing the cursor here keeps a later call from stepping forward from a node that was not
    // found.
    if (!node) {
        reset_cursor();
        return nullptr;
    }
    cursor_index = i;
    cursor_node = node;
    return static_cast<t_bar_result*>(t_list::item_of(node));
}

int64_t t_linear_optimizer::repository_user_data_of(int32_t k) const
{
    // The value -1 stands for "none", so a piece whose user data really is -1 cannot be told apart
    // from a missing one.
    if (!repository.items || k < 0 || k >= repository.count)
        return -1;
    return repository.items[k].user_data;
}

int64_t t_linear_optimizer::demand_user_data_of(int32_t k) const
{
    if (!demand.items || k < 0 || k >= demand.count)
        return -1;
    return demand.items[k].user_data;
}

void t_linear_optimizer::get_NumberOfBars(int32_t& n) const
{
    // While the results are closed, the count reads 0 instead of a partly built solution's size.
    n = results_readable() ? solution.bars.count : 0;
}

int32_t t_linear_optimizer::get_NumberOfCutPieces(int32_t& n) const
{
    n = results_readable() ? total_cut_pieces : 0;
    return n;
}

int32_t t_linear_optimizer::GetBarIndex(int32_t i)
{
    // Here -1 means the bar is unreachable: the results are closed or i is out of range.
    const t_bar_result* bar = bar_at(i);
    return bar ? bar->index : -1;
}

void t_linear_optimizer::GetBarRepositoryIndex(int32_t i, int32_t& repository_index, int64_t& repository_user_data)
{
    const t_bar_result* bar = bar_at(i);
    // Each bar getter leaves all its outputs untouched when the bar is unreachable, so callers
    // must preset them if they need a defined value.
    if (!bar)
        return;
    repository_index = bar->stock_index;
    repository_user_data = repository_user_data_of(bar->stock_index);
}

void t_linear_optimizer::GetBarNumberOfPieces(int32_t i, int32_t& count, int32_t& repository_index,
                                              int64_t& repository_user_data)
{
    const t_bar_result* bar = bar_at(i);
    if (!bar)
        return;
    count = bar->num_utilized;
    repository_index = bar->stock_index;
    repository_user_data = repository_user_data_of(bar->stock_index);
}

void t_linear_optimizer::GetBarWaste(int32_t i, double& waste, int32_t& repository_index,
                                     int64_t& repository_user_data)
{
    const t_bar_result* bar = bar_at(i);
    if (!bar)
        return;
    waste = bar->waste;
    repository_index = bar->stock_index;
    repository_user_data = repository_user_data_of(bar->stock_index);
}

void t_linear_optimizer::GetBarCost(int32_t i, double& cost, int32_t& repository_index,
                                    int64_t& repository_user_data)
{
    const t_bar_result* bar = bar_at(i);
    if (!bar)
        return;
    cost = bar->cost;
    repository_index = bar->stock_index;
    repository_user_data = repository_user_data_of(bar->stock_index);
}

void t_linear_optimizer::GetBarUtility(int32_t i, double& utility, int32_t& repository_index,
                                       int64_t& repository_user_data)
{
    const t_bar_result* bar = bar_at(i);
    if (!bar)
        return;
    utility = bar->utility;
    repository_index = bar->stock_index;
    repository_user_data = repository_user_data_of(bar->stock_index);
}

void t_linear_optimizer::GetBarPiece(int32_t i, int32_t j, int32_t& repository_index, int32_t& demand_index,
                                     uint8_t& ox, uint8_t& oy, uint8_t& oz, int64_t& repository_user_data,
                                     int64_t& demand_user_data)
{
    const t_bar_result* bar = bar_at(i);
    // The index j is checked against num_utilized, the number of slots the bar actually uses.
    if (!bar || !bar->pieces || j < 0 || j >= bar->num_utilized)
        return;
    const t_bar_slot& slot = bar->pieces[j];
    repository_index = bar->stock_index;
    demand_index = slot.piece_index;
    ox = slot.ox_rotated;
    oy = slot.oy_rotated;
    oz = slot.oz_rotated;
    repository_user_data = repository_user_data_of(bar->stock_index);
    demand_user_data = demand_user_data_of(slot.piece_index);
}

void t_linear_optimizer::GetBarPiecePosition(int32_t i, int32_t j, double& start, double& end)
{
    // Both outputs default to 0, which is what a caller sees when the bar, the slot or the replay
    // gives no position.
    start = 0.0;
    end = 0.0;
    const t_bar_result* bar = bar_at(i);
    if (!bar || !bar->pieces || j < 0 || j >= bar->num_utilized || !filler)
        return;
    // The fill order is rebuilt from the bar's slots in their stored order, so the replay places
    // the pieces in the same sequence the bar lists them.
    const int32_t n = bar->num_utilized;
    t_fill_order order;
    order.allocate(n);
    for (int32_t k = 0; k < n; ++k)
        order.order[k] = bar->pieces[k].piece_index;
    // Starts and ends are preset to -1, so any piece the replay does not place stays negative and
    // is recognised below.
    std::vector<double> starts(static_cast<size_t>(n), -1.0);
    std::vector<double> ends(static_cast<size_t>(n), -1.0);

    // The replay uses the filler's settings; they are put back afterwards so
    // that reading a position never changes how a later run fills its bars.
    t_bar_filler& f = *filler;
    const int32_t saved_bar_length = f.bar_length;
    const int32_t saved_max_pieces = f.max_pieces;
    const double saved_space = f.space_between_cuts;
    const int32_t saved_blade = f.blade_width;
    const int32_t saved_width = f.profile_width;
    const double saved_tolerance = f.tolerance;
    const bool saved_ox = f.ox_allowed;
    const bool saved_oy = f.oy_allowed;
    const bool saved_oz = f.oz_allowed;
    f.bar_length = bar->length;
    f.max_pieces = MaxPiecesPerBar;
    f.space_between_cuts = SpaceBetweenCuts;
    f.blade_width = BladeWidth;
    f.profile_width = Width;
    f.tolerance = precision;
    // The allowed turns select the joint rules with which the fill placed
    // the pieces.
    f.ox_allowed = OxRotationAllowed != 0;
    f.oy_allowed = OyRotationAllowed != 0;
    f.oz_allowed = OzRotationAllowed != 0;
    int32_t count = n;
    f.piece_positions(demand, order, count, bar->pieces, starts.data(), ends.data());
    f.bar_length = saved_bar_length;
    f.max_pieces = saved_max_pieces;
    f.space_between_cuts = saved_space;
    f.blade_width = saved_blade;
    f.profile_width = saved_width;
    f.tolerance = saved_tolerance;
    f.ox_allowed = saved_ox;
    f.oy_allowed = saved_oy;
    f.oz_allowed = saved_oz;

    // A piece that the replay could not keep has no place on the bar.
    if (starts[static_cast<size_t>(j)] >= 0.0) {
        start = starts[static_cast<size_t>(j)];
        end = ends[static_cast<size_t>(j)];
    }
}

void t_linear_optimizer::GetDemandPiecePlacement(int32_t k, int32_t& bar_index, int64_t& demand_user_data,
                                                 int32_t& repository_index, int64_t& repository_user_data) const
{
    // The placement outputs start at -1. The demand user data is fetched first, so it too is -1
    // when k lies outside the demand array.
    bar_index = -1;
    repository_index = -1;
    repository_user_data = -1;
    demand_user_data = demand_user_data_of(k);
    if (!demand.items || k < 0 || k >= demand.count)
        return;
    const int32_t* placed = solution.repository_index_where_a_demand_piece_is_placed;
    // The assignment array is bounded by its own allocated size, which is checked separately from
    // demand.count.
    if (!placed || k >= solution.allocated_num_parts)
        return;
    // A negative entry means the piece was not placed, so only the demand user data is filled in.
    const int32_t r = placed[k];
    if (r < 0)
        return;
    repository_index = r;
    repository_user_data = repository_user_data_of(r);
    // utilized_stocks maps a repository index to its bar. For example, placed[5] = 2 and
    // utilized_stocks[2] = 0 give repository index 2 and bar 0 for demand piece 5.
    if (solution.utilized_stocks && r < solution.allocated_num_stock)
        bar_index = solution.utilized_stocks[r];
}

void t_linear_optimizer::GetRepositoryPieceBar(int32_t k, int32_t& bar_index, int64_t& user_data) const
{
    bar_index = -1;
    // The user data is filled in even when no bar can be found, because it depends only on the
    // repository array.
    user_data = repository_user_data_of(k);
    if (k < 0 || !solution.utilized_stocks || k >= solution.allocated_num_stock)
        return;
    bar_index = solution.utilized_stocks[k];
}

void t_linear_optimizer::get_TotalWaste(double& value) const
{
    // Each total reads 0 while the results are closed, in the same way as the bar count.
    value = results_readable() ? solution.waste : 0.0;
}

void t_linear_optimizer::get_TotalCost(double& value) const
{
    value = results_readable() ? solution.cost : 0.0;
}

void t_linear_optimizer::get_TotalUtility(double& value) const
{
    value = results_readable() ? solution.utility : 0.0;
}

// ---------------------------------------------------------------------------
// Method statistics

namespace {

bool valid_slot(int32_t k)
{
    // The valid slots are 0 to method_slot_count - 1, which is 0 to 25.
    return k >= 0 && k < t_linear_optimizer::method_slot_count;
}

}  // namespace

// Unlike the bar getters, the statistics getters are not gated by results_readable, so they answer
// at any time, even in the middle of a run.
void t_linear_optimizer::GetMethodTime(int32_t k, double& value) const
{
    if (valid_slot(k))
        value = method_statistics[k].seconds;
}

void t_linear_optimizer::GetMethodWaste(int32_t k, double& value) const
{
    if (valid_slot(k))
        value = method_statistics[k].waste;
}

void t_linear_optimizer::GetMethodCost(int32_t k, double& value) const
{
    if (valid_slot(k))
        value = method_statistics[k].cost;
}

void t_linear_optimizer::GetMethodUtilizedPartLength(int32_t k, int32_t& value) const
{
    if (valid_slot(k))
        value = method_statistics[k].utilized_part_length;
}

void t_linear_optimizer::GetMethodUtilizedStockLength(int32_t k, int32_t& value) const
{
    if (valid_slot(k))
        value = method_statistics[k].utilized_stock_length;
}
