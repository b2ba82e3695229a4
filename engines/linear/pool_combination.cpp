/*
 * Rebuilds a solution from a pool of finished bars. Each pooled bar becomes a t_pattern_bar whose
 * per-group quantities count the pieces it holds, and the pattern LP sets how many repetitions of
 * each to use. Whole repetitions are then rebuilt bar by bar from the next free pieces and bars of
 * the run's groups, and take_repetitions advances those groups after each pattern, so later
 * patterns start after what earlier ones took. The pieces and bars left are placed by
 * fill_best_stock into a separate solution that is merged into W. Each pattern owns its pooled
 * bar, so destroying the pattern list destroys the bars that became patterns.
 */
#include "engines/linear/pool_combination.h"

#include <algorithm>
#include <vector>

#include "engines/linear/fill_methods.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/pattern_lp.h"
#include "engines/linear/pattern_method.h"

namespace {

// Every item of a pattern list here is a t_pattern_bar stored through its t_cutting_pattern base,
// so the item is cast to the base first and then down to the derived type.
t_pattern_bar* pattern_bar_of(const t_list_node* node)
{
    return static_cast<t_pattern_bar*>(static_cast<t_cutting_pattern*>(t_list::item_of(node)));
}

void destroy_patterns(t_list& patterns)
{
    while (patterns.count > 0) {
        // Deleting as t_pattern_bar runs its destructor, so the pooled bar the pattern owns is
        // deleted with it.
        delete static_cast<t_pattern_bar*>(static_cast<t_cutting_pattern*>(patterns.front()));
        patterns.pop_front();
    }
}

// The demand group of a bar's piece, -1 when the piece is not in the run.
int32_t group_of_piece(const t_pattern_run& run, int32_t piece_index)
{
    // The map covers only the indices of the run's demand list; an index outside it gives -1, as
    // does an index the map holds as -1.
    if (piece_index < 0 || piece_index >= static_cast<int32_t>(run.demand_map.size()))
        return -1;
    return run.demand_map[piece_index];
}

// Takes the pooled bars into patterns. A bar whose stock piece or one of
// whose pieces is not part of the run cannot be built again; it is dropped.
void pool_to_patterns(const t_pattern_run& run, t_list& pool, t_list& patterns)
{
    const int32_t G = run.group_count();
    while (pool.count > 0) {
        t_bar_result* bar = static_cast<t_bar_result*>(pool.front());
        pool.pop_front();
        if (!bar)
            continue;
        t_pattern_bar* pattern = new t_pattern_bar(G);
        // The bar is attached before any check, so deleting a dropped pattern also deletes its
        // bar; the pool never gets it back.
        pattern->bar = bar;
        bool usable = bar->num_utilized > 0 && bar->pieces;
        // Counts the pieces per demand group: a bar holding pieces of groups 0, 0 and 2 gets
        // quantities {2, 0, 1}. A bar without pieces is unusable.
        for (int32_t k = 0; usable && k < bar->num_utilized; ++k) {
            const int32_t g = group_of_piece(run, bar->pieces[k].piece_index);
            if (g < 0)
                usable = false;
            else
                pattern->parts_quantity[g] += 1;
        }
        const int32_t stock_group = (bar->stock_index >= 0 && bar->stock_index < static_cast<int32_t>(run.stock_map.size()))
                                        ? run.stock_map[bar->stock_index]
                                        : -1;
        if (!usable || stock_group < 0) {
            delete pattern;
            continue;
        }
        // From here stock_index holds a stock group, not a bar index; the costs and
        // build_chosen_bars read it that way.
        pattern->stock_index = stock_group;
        pattern->unused_length = bar->waste;
        pattern->utilized_part_length = bar->utilized_part_length;
        patterns.push_back(static_cast<t_cutting_pattern*>(pattern));
    }
}

// Builds the chosen repetitions of the patterns as bars of W. Returns the
// number of bars made and sets the flags when a group was emptied.
int32_t build_chosen_bars(t_pattern_run& run, t_list& patterns, t_linear_solution& W, bool& demand_emptied,
                          bool& stock_emptied)
{
    demand_emptied = false;
    stock_emptied = false;
    const int32_t G = run.group_count();
    const t_demand_piece_list& D = *run.demand;
    const t_repository_piece_list& S = *run.stock;
    int32_t made = 0;
    std::vector<int64_t> taken(G > 0 ? G : 0, 0);
    for (t_list_node* node = patterns.head; node; node = node->next) {
        t_pattern_bar* pattern = pattern_bar_of(node);
        // Only patterns given at least one repetition are built; a fractional part is dropped.
        if (!pattern || !pattern->bar || !(pattern->repetitions >= 1.0))
            continue;
        t_pattern_stock_group& sgroup = run.stock_groups[pattern->stock_index];
        // v is the whole repetitions, capped so the groups can supply them: repetitions 3.7, a
        // stock group of 5 bars and a demand group of 7 pieces with quantity 2 give v = min(3, 5,
        // 7 / 2 = 3) = 3.
        int64_t v = pattern->repetitions >= 2147483647.0 ? 2147483647 : static_cast<int64_t>(pattern->repetitions);
        v = std::min<int64_t>(v, sgroup.count);
        for (int32_t g = 0; g < G; ++g) {
            const int32_t q = pattern->quantity(g);
            if (q > 0)
                v = std::min<int64_t>(v, run.demand_groups[g].count / q);
        }
        if (v <= 0)
            continue;

        const int32_t first_index = W.bars.count;
        for (int64_t b = 0; b < v; ++b) {
            // Bar b of the pattern takes the stock bar b places after the group's first free one.
            const int64_t stock_position = sgroup.first + b;
            if (!S.items || stock_position < 0 || stock_position >= S.count)
                break;
            const t_repository_piece& bar_stock = S.items[stock_position];
            t_bar_result* bar = new t_bar_result;
            bar->copy_from(*pattern->bar);
            bar->index = first_index;
            bar->utility = 0.0;
            bar->stock_index = bar_stock.index;
            // Each slot keeps its place and flips and takes the next free
            // piece of the group of the piece it held.
            std::fill(taken.begin(), taken.end(), 0);
            for (int32_t k = 0; k < bar->num_utilized; ++k) {
                t_bar_slot& slot = bar->pieces[k];
                const int32_t g = group_of_piece(run, pattern->bar->pieces[k].piece_index);
                const int32_t q = pattern->quantity(g);
                // A slot of group g on bar b takes piece first + b * q + taken[g]: with q = 2 and
                // first = 10, bar 1 gets pieces 12 and 13, so the v bars use the first v * q free
                // pieces of the group in order.
                const int64_t at = run.demand_groups[g].first + b * q + taken[g];
                taken[g] += 1;
                if (!D.items || at < 0 || at >= D.count)
                    continue;
                const t_demand_piece& piece = D.items[at];
                slot.piece_index = piece.index;
                bar->utility += piece.utility;
                if (W.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
                    piece.index < W.allocated_num_parts)
                    W.repository_index_where_a_demand_piece_is_placed[piece.index] = bar_stock.index;
            }
            append_pattern_bar(W, bar, bar_stock.index);
            ++made;
        }
        // Moves the groups past what was just built, so the next pattern sharing these groups
        // starts after these pieces and bars.
        run.take_repetitions(*pattern, v, demand_emptied, stock_emptied);
    }
    return made;
}

}  // namespace

void combine_pool(t_linear_optimizer& optimizer, t_linear_solution& W, t_list& pool, const t_demand_piece_list& D,
                  const t_repository_piece_list& S)
{
    optimizer.on_method_done.call();

    t_pattern_run run(pattern_settings_of(optimizer), D, S);
    // With no groups the method returns before touching the pool; otherwise the pool is emptied
    // below.
    if (run.demand_groups.empty() || run.stock_groups.empty())
        return;

    // Built once: the demand map is the one of the groups as first built,
    // before any narrowing renumbers them.
    t_list patterns;
    pool_to_patterns(run, pool, patterns);

    if (patterns.count > 0) {
        const int32_t m = run.group_count();
        std::vector<double> costs;
        for (const t_list_node* node = patterns.head; node; node = node->next)
            costs.push_back(run.stock_groups[pattern_bar_of(node)->stock_index].price);
        std::vector<double> demand_counts(m);
        for (int32_t g = 0; g < m; ++g)
            demand_counts[g] = run.demand_groups[g].count;
        std::vector<double> duals(m, 0.0);
        t_pattern_lp lp;
        // build_chosen_bars then reads each pattern's repetitions as the LP leaves them.
        lp.solve(patterns, m, costs.data(), demand_counts.data(), 1, duals.data());

        bool demand_emptied = false;
        bool stock_emptied = false;
        // Narrowing runs only after bars were made; its result is not needed, since empty
        // remainder lists stop the method below.
        if (build_chosen_bars(run, patterns, W, demand_emptied, stock_emptied) > 0)
            run.narrow(demand_emptied, stock_emptied);
    }
    destroy_patterns(patterns);

    t_demand_piece_list pieces;
    t_repository_piece_list bars;
    run.remainder_lists(pieces, bars);
    if (pieces.count <= 0 || bars.count <= 0)
        return;
    // The remainder goes into a fresh solution with W's sizes, so fill_best_stock starts from a
    // reset state without touching the bars already in W; merge then adds its bars.
    t_linear_solution rest;
    rest.num_stock = W.num_stock;
    rest.num_parts = W.num_parts;
    rest.allocated_num_stock = W.allocated_num_stock;
    rest.allocated_num_parts = W.allocated_num_parts;
    rest.reset();
    fill_best_stock(optimizer, rest, pieces, bars, 1000000000);
    W.merge(rest);
}
