/*
 * Builds one-dimensional cutting solutions from the demand and stock lists with three strategies:
 * first fit, best fit and a branch-and-bound search. first_fit and best_fit share t_open_bars. It
 * opens one bar per stock entry at the start, charging the entry's full length to waste and its
 * price to cost, and lets the strategy place demand positions into those bars. Its close step then
 * drops the bars that received nothing and fills in the piece slots and the solution's totals.
 * branch_and_bound enumerates orders of the stock entries and, for each order, has t_bound_search
 * fill the bars in turn with an exhaustive subset search. The whole search stays within a node
 * budget of OptimizationLevel times 1000, counted in optimizer.node_count.
 */
#include "engines/linear/list_heuristics.h"

#include <cstdint>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"

namespace {

// Clamps to the int32_t range; for example, 3000000000 becomes 2147483647.
int32_t saturated(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t list_count(const t_demand_piece_list& list)
{
    // A null array and a negative count both read as an empty list.
    return list.items && list.count > 0 ? list.count : 0;
}

int32_t list_count(const t_repository_piece_list& list)
{
    return list.items && list.count > 0 ? list.count : 0;
}

// The bars opened on the stock entries, one per entry, with their free
// lengths and the pieces put into them (chained through the demand
// positions, so that placing allocates nothing).
class t_open_bars {
public:
    // Every stock entry becomes a bar immediately, whether or not it is used later. close
    // subtracts the unused ones, so waste, cost and num_wastes are only right after close.
    // first_node records how many bars the solution already held, so close can step over them.
    t_open_bars(t_linear_solution& solution, const t_demand_piece_list& demand, const t_repository_piece_list& stock,
                int32_t max_pieces, int32_t kerf)
        : solution(solution),
          demand(demand),
          max_pieces(max_pieces),
          kerf(kerf),
          first_node(solution.bars.count)
    {
        const int32_t m = list_count(stock);
        const int32_t n = list_count(demand);
        bars.reserve(static_cast<size_t>(m));
        free_length.assign(static_cast<size_t>(m), 0);
        piece_count.assign(static_cast<size_t>(m), 0);
        counted.assign(static_cast<size_t>(m), 0);
        head.assign(static_cast<size_t>(m), -1);
        tail.assign(static_cast<size_t>(m), -1);
        // next is indexed by demand position, and a minimum size of 1 keeps the vector non-empty
        // when there is no demand.
        next.assign(static_cast<size_t>(n > 0 ? n : 1), -1);
        for (int32_t i = 0; i < m; ++i) {
            const t_repository_piece& entry = stock.items[i];
            t_bar_result* bar = new t_bar_result;
            bar->stock_index = entry.index;
            bar->length = entry.length;
            bar->waste = entry.length;
            bar->cost = entry.price;
            bar->index = i;
            solution.append_bar(bar);
            bars.push_back(bar);
            free_length[static_cast<size_t>(i)] = entry.length;
            counted[static_cast<size_t>(i)] = 1;
            solution.waste += entry.length;
            solution.cost += entry.price;
            solution.utility = 0.0;
            solution.num_wastes += 1;
        }
    }

    int32_t count() const { return static_cast<int32_t>(bars.size()); }
    int64_t free_of(int32_t b) const { return free_length[static_cast<size_t>(b)]; }

    bool admits(int32_t b, const t_demand_piece& piece) const
    {
        // Only the piece's length is tested, not the kerf, because place handles a kerf that does
        // not fit. A max_pieces of 0 means no limit.
        return free_length[static_cast<size_t>(b)] >= piece.length &&
               (max_pieces == 0 || piece_count[static_cast<size_t>(b)] < max_pieces);
    }

    // Puts the piece at demand position k into bar b.
    void place(int32_t b, int32_t k)
    {
        const size_t at = static_cast<size_t>(b);
        const t_demand_piece& piece = demand.items[k];
        t_bar_result& bar = *bars[at];
        const int64_t l = piece.length;
        int64_t& free = free_length[at];
        // For example, with free 100, piece 60 and kerf 5, free becomes 35 and waste falls by 65.
        // With free 62 the else branch runs: waste falls by 62, last_blade_thick is 2 and the bar
        // is used up.
        if (free >= l + kerf) {
            free -= l + kerf;
            solution.waste -= static_cast<double>(l + kerf);
            bar.last_blade_thick = kerf;
        } else {
            // Only part of the kerf fits behind the piece: the bar is used up.
            solution.waste -= static_cast<double>(free);
            bar.last_blade_thick = static_cast<double>(free - l);
            free = 0;
        }
        bar.waste = static_cast<double>(free);
        bar.utility += piece.utility;
        solution.utility += piece.utility;
        bar.utilized_part_length = saturated(static_cast<int64_t>(bar.utilized_part_length) + l);
        // A bar is counted among the wastes once; a used-up bar leaves the
        // count once, however many pieces come after.
        if (free == 0 && counted[at]) {
            counted[at] = 0;
            solution.num_wastes -= 1;
        }
        // The entry is keyed by the piece's own index, not its position in this list, so a
        // reordered demand list still records the right piece.
        if (solution.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
            piece.index < solution.allocated_num_parts)
            solution.repository_index_where_a_demand_piece_is_placed[piece.index] = bar.stock_index;
        // Appending at the tail keeps each bar's chain in placement order, and close copies the
        // chain into the slots in that order.
        if (tail[at] < 0)
            head[at] = k;
        else
            next[static_cast<size_t>(tail[at])] = k;
        tail[at] = k;
        next[static_cast<size_t>(k)] = -1;
        piece_count[at] += 1;
    }

    // Keeps the bars that received pieces and removes the others.
    void close()
    {
        // Every stock entry is first marked unused; only the bars that keep pieces mark their
        // entry again below.
        if (solution.utilized_stocks)
            for (int32_t s = 0; s < solution.allocated_num_stock; ++s)
                solution.utilized_stocks[s] = -1;
        int64_t part_length = solution.utilized_part_length;
        int64_t stock_length = solution.utilized_stock_length;

        t_list_node* previous = nullptr;
        t_list_node* node = solution.bars.head;
        int32_t position = 0;
        // Steps over the bars the solution held before this object appended its own.
        for (; node && position < first_node; ++position) {
            previous = node;
            node = node->next;
        }
        // bars[b] and node advance together. node takes the node that erase_node returns, and
        // previous stays unchanged when a bar is removed.
        for (size_t b = 0; b < bars.size() && node; ++b) {
            t_bar_result* bar = bars[b];
            if (piece_count[b] > 0) {
                bar->num_utilized = piece_count[b];
                bar->pieces = new t_bar_slot[static_cast<size_t>(piece_count[b])];
                int32_t slot = 0;
                for (int32_t k = head[b]; k >= 0 && slot < piece_count[b]; k = next[static_cast<size_t>(k)])
                    bar->pieces[slot++].piece_index = demand.items[k].index;
                if (solution.utilized_stocks && bar->stock_index >= 0 &&
                    bar->stock_index < solution.allocated_num_stock)
                    solution.utilized_stocks[bar->stock_index] = position;
                part_length += bar->utilized_part_length;
                stock_length += bar->length;
                previous = node;
                node = node->next;
                ++position;
            } else {
                // An unused bar's free length is still its full length, which the constructor
                // added to waste, along with its price to cost; both are taken back here.
                solution.waste -= static_cast<double>(free_length[b]);
                solution.cost -= bar->cost;
                if (counted[b])
                    solution.num_wastes -= 1;
                delete bar;
                bars[b] = nullptr;
                node = solution.bars.erase_node(node, previous);
            }
        }
        solution.utilized_part_length = saturated(part_length);
        solution.utilized_stock_length = saturated(stock_length);
        // The difference between stock length and part length over the whole solution; for
        // example, 6000 of stock with 5400 of parts gives 600.
        solution.waste_fara_lama =
            static_cast<double>(solution.utilized_stock_length) - static_cast<double>(solution.utilized_part_length);
    }

private:
    t_linear_solution& solution;
    const t_demand_piece_list& demand;
    const int32_t max_pieces;
    const int64_t kerf;
    const int32_t first_node;  // bars the solution held before these
    std::vector<t_bar_result*> bars;
    std::vector<int64_t> free_length;
    std::vector<int32_t> piece_count;
    std::vector<uint8_t> counted;  // still counted in num_wastes
    std::vector<int32_t> head;     // first demand position of each bar
    std::vector<int32_t> tail;
    std::vector<int32_t> next;  // demand position -> next one on the same bar
};

// ---------------------------------------------------------------------------
// Branch-and-bound

// The run of branch_and_bound: the exhaustive search of one bar and the
// evaluation of one order of the stock entries.
class t_bound_search {
public:
    // The node budget is OptimizationLevel times 1000; for example, 50 gives 50000 nodes. The path
    // vectors have n + 1 entries because the search depth can reach n.
    t_bound_search(t_linear_optimizer& optimizer, const t_demand_piece_list& demand,
                   const t_repository_piece_list& stock)
        : optimizer(optimizer),
          demand(demand),
          stock(stock),
          n(list_count(demand)),
          m(list_count(stock)),
          budget(static_cast<int64_t>(optimizer.OptimizationLevel) * 1000),
          kerf(optimizer.BladeWidth),
          max_pieces(optimizer.MaxPiecesPerBar),
          placed(static_cast<size_t>(n), 0),
          selection(static_cast<size_t>(n) + 1, -1),
          used(static_cast<size_t>(n) + 1, 0),
          value(static_cast<size_t>(n) + 1, 0.0),
          next_position(static_cast<size_t>(n) + 1, 0),
          best_selection(static_cast<size_t>(n) + 1, -1),
          best_count(0),
          best_waste(0),
          best_utility(0.0)
    {
    }

    // node_count lives in the optimizer and is shared by every bar and every order;
    // branch_and_bound zeroes it.
    bool budget_spent() const { return optimizer.node_count >= budget; }

    // Fills `trial` with the bars of one order of the stock entries.
    void evaluate(const std::vector<int32_t>& order, t_linear_solution& trial)
    {
        // reset empties the trial and sets its arrays to -1. placed is cleared because each order
        // starts with every piece free.
        trial.reset();
        for (size_t k = 0; k < placed.size(); ++k)
            placed[k] = 0;
        int32_t placed_total = 0;
        int64_t part_length = 0;
        int64_t stock_length = 0;
        for (int32_t j = 0; j < m; ++j) {
            // Remaining entries are left out once every piece is placed or the budget is spent.
            if (placed_total >= n || budget_spent())
                break;
            const t_repository_piece& entry = stock.items[order[static_cast<size_t>(j)]];
            search_bar(entry.length);
            // An entry on which nothing fits gets no bar, and its utilized_stocks entry stays -1.
            if (best_count <= 0)
                continue;
            t_bar_result* bar = new t_bar_result;
            bar->stock_index = entry.index;
            bar->length = entry.length;
            // index is the entry's position in this order, not in the bar list.
            bar->index = j;
            bar->cost = entry.price;
            bar->num_utilized = best_count;
            bar->pieces = new t_bar_slot[static_cast<size_t>(best_count)];
            int64_t bar_part_length = 0;
            for (int32_t s = 0; s < best_count; ++s) {
                const int32_t k = best_selection[static_cast<size_t>(s)];
                const t_demand_piece& piece = demand.items[k];
                bar->pieces[s].piece_index = piece.index;
                bar_part_length += piece.length;
                placed[static_cast<size_t>(k)] = 1;
                ++placed_total;
                if (trial.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
                    piece.index < trial.allocated_num_parts)
                    trial.repository_index_where_a_demand_piece_is_placed[piece.index] = entry.index;
            }
            bar->utilized_part_length = saturated(bar_part_length);
            // best_waste is the bar length minus the used length, which includes each kerf; for
            // example, a 1000 bar with pieces 300 and 400 and kerf 5 uses 710 and wastes 290.
            bar->waste = static_cast<double>(best_waste);
            bar->utility = best_utility;
            trial.append_bar(bar);
            if (trial.utilized_stocks && entry.index >= 0 && entry.index < trial.allocated_num_stock)
                trial.utilized_stocks[entry.index] = trial.bars.count - 1;
            trial.waste += bar->waste;
            trial.utility += bar->utility;
            trial.cost += bar->cost;
            part_length += bar->utilized_part_length;
            stock_length += bar->length;
            // Only bars with waste above 0 count in num_wastes.
            if (bar->waste > 0.0)
                trial.num_wastes += 1;
        }
        trial.utilized_part_length = saturated(part_length);
        trial.utilized_stock_length = saturated(stock_length);
    }

private:
    t_linear_optimizer& optimizer;
    const t_demand_piece_list& demand;
    const t_repository_piece_list& stock;
    const int32_t n;
    const int32_t m;
    const int64_t budget;
    const int64_t kerf;
    const int32_t max_pieces;
    std::vector<uint8_t> placed;  // per demand position: on an earlier bar of this order
    // The search path: the demand position chosen at each depth, and the
    // used length, the utility and the next position to try at each depth.
    std::vector<int32_t> selection;
    std::vector<int64_t> used;
    std::vector<double> value;
    std::vector<int32_t> next_position;
    std::vector<int32_t> best_selection;
    int32_t best_count;
    int64_t best_waste;
    double best_utility;

    // A node of the search at depth d: its selection is a candidate for the
    // bar, and it is counted. Returns whether the search goes deeper.
    bool enter(int32_t d, int64_t a)
    {
        const size_t at = static_cast<size_t>(d);
        if (d >= 1) {
            const int64_t free = a - used[at];
            // The first node with at least one piece always becomes the best. After that, type 2
            // keeps the higher utility and type 0 the smaller free length. Any other type keeps
            // the first candidate found.
            bool take = best_count == 0;
            if (!take && optimizer.OptimizationType == 2)
                take = value[at] > best_utility;
            else if (!take && optimizer.OptimizationType == 0)
                take = free < best_waste;
            if (take) {
                for (int32_t s = 0; s < d; ++s)
                    best_selection[static_cast<size_t>(s)] = selection[static_cast<size_t>(s)];
                best_count = d;
                best_waste = free;
                best_utility = value[at];
            }
        }
        optimizer.node_count += 1;
        // The search stops going deeper once the budget is spent, once the bar is full (a piece
        // placed without its kerf sets used to a), or at the piece limit. The node is still
        // counted first.
        if (budget_spent() || used[at] >= a || (max_pieces != 0 && d >= max_pieces))
            return false;
        // Children start after the last chosen position, so each subset is built only once, in
        // increasing positions; for example, {2, 5} and never {5, 2}.
        next_position[at] = d == 0 ? 0 : selection[at - 1] + 1;
        return true;
    }

    // Depth-first search over the subsets of the free pieces (in the demand
    // list's order) for one bar of length a. Each piece costs its length and
    // a kerf; a piece that fits only without its kerf fills the bar.
    void search_bar(int64_t a)
    {
        // The bests are cleared so that each bar starts its own search.
        best_count = 0;
        best_waste = 0;
        best_utility = 0.0;
        used[0] = 0;
        value[0] = 0.0;
        int32_t d = 0;
        if (!enter(0, a))
            return;
        while (d >= 0) {
            if (budget_spent())
                return;
            const size_t at = static_cast<size_t>(d);
            int32_t found = -1;
            int64_t child_used = 0;
            // Takes the first free piece that fits. Its later siblings are tried when the loop
            // returns to this depth and resumes from next_position.
            for (int32_t k = next_position[at]; k < n; ++k) {
                if (placed[static_cast<size_t>(k)])
                    continue;
                const int64_t l = demand.items[k].length;
                if (used[at] + l + kerf <= a) {
                    child_used = used[at] + l + kerf;
                    found = k;
                    break;
                }
                // For example, with a 1000, used 600, l 398 and kerf 5: 1003 does not fit, but 998
                // does, so child_used becomes 1000 and the bar is full.
                if (used[at] + l <= a) {
                    child_used = a;
                    found = k;
                    break;
                }
            }
            // No piece is left to try at this depth, so the search backs up one level.
            if (found < 0) {
                --d;
                continue;
            }
            next_position[at] = found + 1;
            selection[at] = found;
            used[at + 1] = child_used;
            value[at + 1] = value[at] + demand.items[found].utility;
            // When enter returns false, the child has been counted and possibly recorded but is
            // not expanded; the loop stays at d and tries the next sibling.
            if (enter(d + 1, a))
                ++d;
        }
    }
};

}  // namespace

void first_fit(t_linear_solution& solution, const t_demand_piece_list& demand, const t_repository_piece_list& stock,
               int32_t max_pieces, int32_t kerf)
{
    t_open_bars open(solution, demand, stock, max_pieces, kerf);
    const int32_t n = list_count(demand);
    // Demand is taken in list order, each piece into the lowest bar that admits it; a piece that
    // fits nowhere keeps its assignment at -1.
    for (int32_t k = 0; k < n; ++k) {
        const t_demand_piece& piece = demand.items[k];
        for (int32_t b = 0; b < open.count(); ++b) {
            if (open.admits(b, piece)) {
                open.place(b, k);
                break;
            }
        }
    }
    open.close();
}

void first_fit_in_order(const t_linear_optimizer& optimizer, t_linear_solution& solution,
                        const t_demand_piece_list& demand, const t_repository_piece_list& stock)
{
    first_fit(solution, demand, stock, optimizer.MaxPiecesPerBar, optimizer.BladeWidth);
    int32_t* placed = solution.repository_index_where_a_demand_piece_is_placed;
    if (!placed)
        return;
    // Rebuilt from the slots of the bars that close kept, so every entry matches a bar in the
    // list.
    for (int32_t k = 0; k < solution.allocated_num_parts; ++k)
        placed[k] = -1;
    for (const t_list_node* node = solution.bars.head; node; node = node->next) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
        if (!bar || !bar->pieces)
            continue;
        for (int32_t s = 0; s < bar->num_utilized; ++s) {
            const int32_t index = bar->pieces[s].piece_index;
            if (index >= 0 && index < solution.allocated_num_parts)
                placed[index] = bar->stock_index;
        }
    }
}

void best_fit(const t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
              const t_repository_piece_list& stock)
{
    t_open_bars open(solution, demand, stock, optimizer.MaxPiecesPerBar, optimizer.BladeWidth);
    const int32_t n = list_count(demand);
    const int32_t m = open.count();
    int32_t far = -1;
    for (int32_t k = 0; k < n && m > 0; ++k) {
        const t_demand_piece& piece = demand.items[k];
        // far is the highest bar used so far, and only bars up to far + 1, or the last bar, are
        // examined. For example, with far 2 and m 10, bars 0 to 3 are examined; with m 4, bar 3 is
        // the last. Before any placement, the first bar that admits the piece is taken at once.
        const int32_t last_examined = (far == -1 || far + 1 >= m - 1) ? m - 1 : far + 1;
        int64_t best = static_cast<int64_t>(stock.items[m - 1].length) + 1;
        int32_t candidate = -1;
        for (int32_t b = 0; b <= last_examined; ++b) {
            if (!open.admits(b, piece))
                continue;
            const int64_t rest = open.free_of(b) - piece.length;
            if (far == -1) {
                candidate = b;
                far = b;
                break;
            }
            // A strict comparison means ties keep the lower bar.
            if (rest < best) {
                candidate = b;
                best = rest;
            }
        }
        if (candidate < 0)
            continue;
        open.place(candidate, k);
        if (candidate > far)
            far = candidate;
    }
    open.close();
}

void branch_and_bound(t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
                      const t_repository_piece_list& stock)
{
    // The budget counts from zero on each call.
    optimizer.node_count = 0;
    const int32_t n = list_count(demand);
    const int32_t m = list_count(stock);
    if (n > 0 && m > 0) {
        t_bound_search search(optimizer, demand, stock);
        t_linear_solution trial;
        // The trial copies the counts so that its reset makes arrays of the solution's sizes.
        trial.num_stock = solution.num_stock;
        trial.num_parts = solution.num_parts;
        trial.allocated_num_stock = solution.allocated_num_stock;
        trial.allocated_num_parts = solution.allocated_num_parts;

        // Depth-first over the orders of the stock entries; an entry of the
        // same length as the entry listed before it comes only after that
        // one, so identical stock gives each order once.
        std::vector<int32_t> order(static_cast<size_t>(m), -1);
        std::vector<uint8_t> in_order(static_cast<size_t>(m), 0);
        // next_entry holds, for each depth, the stock position from which the next choice resumes.
        std::vector<int32_t> next_entry(static_cast<size_t>(m) + 1, 0);
        int32_t depth = 0;
        while (depth >= 0 && !search.budget_spent()) {
            if (depth == m) {
                search.evaluate(order, trial);
                // A trial cut short by the budget is dropped rather than compared, because
                // evaluate stopped before filling every bar.
                if (!search.budget_spent() &&
                    t_linear_solution::better_than(trial, solution, optimizer.OptimizationType, optimizer.precision))
                    solution.assign(trial);
                --depth;
                // The last entry is unmarked so that it can be chosen again at a shallower depth.
                in_order[static_cast<size_t>(order[static_cast<size_t>(depth)])] = 0;
                continue;
            }
            int32_t chosen = -1;
            for (int32_t i = next_entry[static_cast<size_t>(depth)]; i < m; ++i) {
                if (in_order[static_cast<size_t>(i)])
                    continue;
                // For example, with lengths 6000, 6000 and 4000 at positions 0, 1 and 2, position
                // 1 is chosen only once position 0 is already in the order, so (0,1,2), (0,2,1)
                // and (2,0,1) are generated, but none that starts with 1.
                const bool follows_twin = i > 0 && stock.items[i].length == stock.items[i - 1].length;
                if (follows_twin && !in_order[static_cast<size_t>(i - 1)])
                    continue;
                chosen = i;
                break;
            }
            // No entry is left at this depth, so the search backs up and frees the entry chosen
            // one level above.
            if (chosen < 0) {
                --depth;
                if (depth >= 0)
                    in_order[static_cast<size_t>(order[static_cast<size_t>(depth)])] = 0;
                continue;
            }
            order[static_cast<size_t>(depth)] = chosen;
            in_order[static_cast<size_t>(chosen)] = 1;
            next_entry[static_cast<size_t>(depth)] = chosen + 1;
            ++depth;
            // The deeper level scans from position 0 again, since any entry not yet in the order
            // may follow.
            next_entry[static_cast<size_t>(depth)] = 0;
        }
    }
    // Computed whether or not a search ran, from the totals the solution holds at this point.
    solution.waste_fara_lama =
        static_cast<double>(solution.utilized_stock_length) - static_cast<double>(solution.utilized_part_length);
}
