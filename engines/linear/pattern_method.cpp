/*
 * Cuts demand pieces from stock bars by repeating cutting patterns. The constructor groups equal
 * pieces and bars, adding one blade width to every length. pattern_method then loops: it builds
 * patterns by exhaustive enumeration and search, by a bounded search over the enumerated patterns,
 * or by LP column generation with greedy or knapsack pricing. make_bars turns each pattern's whole
 * repetitions into bar results and consumes the pieces and bars it used, and narrow drops groups
 * that can no longer take part. Pieces and bars still left at the end go to fill_best_stock or
 * first_fit, and that result is merged into the solution.
 */
#include "engines/linear/pattern_method.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engines/linear/bar_result.h"
#include "engines/linear/demand_group.h"
#include "engines/linear/fill_methods.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/list_heuristics.h"
#include "engines/linear/pattern_lp.h"
#include "engines/linear/stock_group.h"
#include "foundation/clamp_to_int32.h"

namespace {

// enumerate_patterns stops only after the count has gone past this value, so it can leave 1001
// patterns. enumerate_and_search and generate_patterns treat any count above this value as too
// many to search.
const int32_t max_enumerated_patterns = 1000;
// The column-generation loop solves at most this many LPs, so it can price in at most 300 new
// patterns.
const int32_t max_lp_solves = 301;

// Whole repetitions of a value, 0 for anything below 1 or not finite, and
// never more than an int32 holds.
int64_t whole_repetitions(double value)
{
    // The negated comparison also sends NaN to 0, because every comparison with NaN is false.
    if (!(value >= 1.0))
        return 0;
    // Caps the result at the int32 maximum, so the cast below cannot overflow.
    if (value >= 2147483647.0)
        return 2147483647;
    return static_cast<int64_t>(value);
}

// ceil(remaining / quantity) of the pieces still to cover, never below 0.
int64_t repetitions_to_cover(int64_t remaining, int64_t quantity)
{
    if (remaining <= 0 || quantity <= 0)
        return 0;
    // This is integer ceiling division. For example, 7 pieces still to cover with 3 per repetition
    // gives (7 + 2) / 3 = 3.
    return (remaining + quantity - 1) / quantity;
}

// The cheapest covering of every group by whole repetitions of the patterns,
// depth-first over the patterns in list order.
struct t_covering_search {
    // per pattern: (group, quantity) of the groups it holds
    std::vector<std::vector<std::pair<int32_t, int32_t>>> items;
    // price is the stock group price of each pattern, in the same order as items.
    std::vector<double> price;
    // last_use points at the run's table, which gives, for each group, the index of the last
    // pattern in list order that holds it. A pattern at that index must finish covering the group,
    // because no later pattern can.
    const std::vector<int32_t>* last_use;
    // remaining holds the pieces of each group still uncovered along the current path. It starts
    // at the group counts and is shared by every level of the search.
    std::vector<int64_t> remaining;
    std::vector<int64_t> choice;
    std::vector<int64_t> best;
    double best_cost;
    bool found;
    bool prices_not_negative;

    // The search fixes pattern p's repetitions and recurses to p + 1. When it returns, it undoes
    // its change to remaining, so the caller's state is intact.
    void search(size_t p, double cost)
    {
        // A leaf where any group still has pieces uncovered is rejected, so best only ever holds
        // full coverings.
        if (p == items.size()) {
            for (int64_t left : remaining)
                if (left > 0)
                    return;
            // Only a covering cheaper by more than 1e-6 replaces the best one. Repetitions are
            // tried from low to high, so among coverings of equal cost the first one found is
            // kept.
            if (cost <= best_cost - 1e-6) {
                best_cost = cost;
                best = choice;
                found = true;
            }
            return;
        }
        // With no negative price the cost only grows: a branch already at
        // the best cost cannot improve on it.
        if (prices_not_negative && found && cost > best_cost - 1e-6)
            return;
        // Both bounds count only the pieces still to cover, so a group that
        // an earlier pattern over-covered asks for no repetitions (never a
        // negative number of them).
        int64_t lower = 0;
        // upper is the largest number of repetitions that any of p's groups still needs; more than
        // that would over-cover every group it holds. For example, a pattern holding 2 pieces of a
        // group with 5 left gives 3.
        int64_t upper = 0;
        for (const std::pair<int32_t, int32_t>& item : items[p]) {
            const int64_t needed = repetitions_to_cover(remaining[item.first], item.second);
            upper = std::max(upper, needed);
            // If p is the last pattern holding this group, it has to cover all of the rest now.
            // That need raises the lower bound.
            if ((*last_use)[item.first] == static_cast<int32_t>(p))
                lower = std::max(lower, needed);
        }
        if (upper < lower)
            return;
        // The repetitions are subtracted before the recursion and added back after it, so every
        // value of r starts from the same remaining counts.
        for (int64_t r = lower; r <= upper; ++r) {
            for (const std::pair<int32_t, int32_t>& item : items[p])
                remaining[item.first] -= r * item.second;
            choice[p] = r;
            search(p + 1, cost + static_cast<double>(r) * price[p]);
            for (const std::pair<int32_t, int32_t>& item : items[p])
                remaining[item.first] += r * item.second;
        }
        // Sets choice back to 0 on the way out, so the vector holds values only for the path being
        // explored.
        choice[p] = 0;
    }
};

// The repetitions that cover the most length, within a budget of leaves.
struct t_bounded_search {
    // Unlike the covering search, this search never over-covers a group and never uses more bars
    // than a stock group has. It maximises the length covered, and among equal lengths it takes
    // the lower cost.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> items;
    std::vector<int32_t> stock_group;
    std::vector<double> price;
    const std::vector<t_pattern_demand_group>* groups;
    std::vector<int64_t> remaining;
    // stock_left holds the bars still free in each stock group and is indexed by stock_group[p].
    std::vector<int64_t> stock_left;
    std::vector<int64_t> choice;
    std::vector<int64_t> best;
    double best_length;
    double best_cost;
    bool found;
    // leaves counts the complete assignments visited. When it reaches budget, the search is
    // abandoned and the result is treated as not found.
    int64_t leaves;
    int64_t budget;

    // The most repetitions pattern p can have now.
    int64_t most_of(size_t p) const
    {
        // The limit is the smaller of the free bars and, for each group, whole repetitions of the
        // remaining pieces. For example, 4 bars free and 7 pieces left at 3 per bar gives 2.
        int64_t most = stock_left[stock_group[p]];
        for (const std::pair<int32_t, int32_t>& item : items[p])
            most = std::min(most, remaining[item.first] / item.second);
        return most < 0 ? 0 : most;
    }

    void search(size_t p, double covered, double cost)
    {
        // Once the budget is used up, every pending level returns at once.
        if (leaves >= budget)
            return;
        // Patterns that can have no repetition have one choice, 0: they are
        // passed over without a level of their own (the leaves are the same).
        while (p < items.size() && most_of(p) == 0)
            choice[p++] = 0;
        if (p == items.size()) {
            ++leaves;
            // The first leaf is always accepted. After that, a leaf wins by covering more than
            // 1e-6 extra length, or by covering the same length (within 1e-6) at a lower cost.
            if (!found || covered > best_length + 1e-6 ||
                (std::fabs(covered - best_length) <= 1e-6 && cost < best_cost - 1e-6)) {
                found = true;
                best_length = covered;
                best_cost = cost;
                best = choice;
            }
            return;
        }
        const int64_t most = most_of(p);
        double length_per_bar = 0.0;
        for (const std::pair<int32_t, int32_t>& item : items[p])
            length_per_bar += static_cast<double>(item.second) * static_cast<double>((*groups)[item.first].length);
        // r counts up from 0, so the first leaf reached is the one with no repetitions at all.
        for (int64_t r = 0; r <= most; ++r) {
            for (const std::pair<int32_t, int32_t>& item : items[p])
                remaining[item.first] -= r * item.second;
            stock_left[stock_group[p]] -= r;
            choice[p] = r;
            search(p + 1, covered + static_cast<double>(r) * length_per_bar, cost + static_cast<double>(r) * price[p]);
            stock_left[stock_group[p]] += r;
            for (const std::pair<int32_t, int32_t>& item : items[p])
                remaining[item.first] += r * item.second;
            // The break comes after the counts are restored, so stopping early leaves remaining
            // and stock_left unchanged.
            if (leaves >= budget)
                break;
        }
        choice[p] = 0;
    }
};

}  // namespace

// Builds the run's group tables from the piece lists. Each demand group and stock group gets its
// length plus one kerf, so pieces fit a bar when their padded lengths sum to no more than the
// padded bar. For example, with kerf 3, a bar of 1000 becomes 1003. Two pieces of 498 become 1002,
// which fits (498 + 3 + 498 = 999). Two pieces of 500 become 1006, which does not.
t_pattern_run::t_pattern_run(const t_pattern_settings& run_settings, const t_demand_piece_list& demand_list,
                             const t_repository_piece_list& stock_list)
    : settings(run_settings),
      demand(&demand_list),
      stock(&stock_list),
      knapsack_value(nullptr),
      knapsack_group(nullptr),
      knapsack_size(0)
{
    // A negative blade width is treated as no kerf.
    const int64_t kerf = settings.blade_width > 0 ? settings.blade_width : 0;

    t_demand_group_list dgroups;
    int32_t* dmap = nullptr;
    int32_t dmap_count = 0;
    group_demand_pieces(demand_list, dgroups, dmap, dmap_count);
    // A group of pieces without a length takes no part in the patterns.
    std::vector<int32_t> renumber(dgroups.count > 0 ? dgroups.count : 0, -1);
    for (int32_t g = 0; g < dgroups.count; ++g) {
        const t_demand_group& group = dgroups.items[g];
        if (group.length <= 0 || group.count <= 0)
            continue;
        renumber[g] = static_cast<int32_t>(demand_groups.size());
        demand_groups.push_back(t_pattern_demand_group{group.length + kerf, group.count, group.first});
    }
    // demand_map takes each dmap entry to the new group number, or to -1 when the entry is out of
    // range or its group was dropped.
    demand_map.assign(dmap_count > 0 ? dmap_count : 0, -1);
    for (int32_t k = 0; k < dmap_count; ++k)
        if (dmap[k] >= 0 && dmap[k] < dgroups.count)
            demand_map[k] = renumber[dmap[k]];
    // Frees the map filled by group_demand_pieces once its entries have been renumbered.
    delete[] dmap;

    t_stock_group_list sgroups;
    int32_t* smap = nullptr;
    int32_t smap_count = 0;
    group_stock_pieces(stock_list, sgroups, smap, smap_count);
    std::vector<int32_t> stock_renumber(sgroups.count > 0 ? sgroups.count : 0, -1);
    for (int32_t g = 0; g < sgroups.count; ++g) {
        const t_stock_group& group = sgroups.items[g];
        if (group.length <= 0 || group.count <= 0)
            continue;
        stock_renumber[g] = static_cast<int32_t>(stock_groups.size());
        stock_groups.push_back(t_pattern_stock_group{group.length + kerf, group.count, group.first, group.price});
    }
    stock_map.assign(smap_count > 0 ? smap_count : 0, -1);
    for (int32_t k = 0; k < smap_count; ++k)
        if (smap[k] >= 0 && smap[k] < sgroups.count)
            stock_map[k] = stock_renumber[smap[k]];
    delete[] smap;
}

// Frees the patterns, which the list owns, and the knapsack tables that knapsack_pricing keeps
// between calls.
t_pattern_run::~t_pattern_run()
{
    clear_patterns();
    delete[] knapsack_value;
    delete[] knapsack_group;
}

// Every list item is a t_cutting_pattern created with new, so each one is deleted before its node
// is popped.
void t_pattern_run::clear_patterns()
{
    while (patterns.count > 0) {
        delete static_cast<t_cutting_pattern*>(patterns.front());
        patterns.pop_front();
    }
}

t_cutting_pattern* t_pattern_run::pattern_at(int32_t k) const
{
    // Out-of-range indices give nullptr instead of touching the list.
    if (k < 0 || k >= patterns.count)
        return nullptr;
    return static_cast<t_cutting_pattern*>(patterns.item_at(k));
}

bool t_pattern_run::waste_excluded(double waste) const
{
    // Only a waste strictly between the two thresholds is excluded. For example, with 50 and 200,
    // a waste of 100 is excluded but 50 and 200 are allowed. When min_reused_waste is not above
    // max_garbage_waste, nothing is excluded.
    return settings.max_garbage_waste < waste && waste < settings.min_reused_waste;
}

t_cutting_pattern* t_pattern_run::new_pattern(int32_t stock_group) const
{
    // The pattern is sized for the current group count and belongs to the caller until it is
    // pushed into patterns.
    t_cutting_pattern* pattern = new t_cutting_pattern(group_count());
    pattern->stock_index = stock_group;
    return pattern;
}

// Enumerates patterns for each stock group in turn. Each group before the last counts from 0 up to
// the most that fits, and the last group fills what is left. For example, with pieces of 300 and
// 400 and a bar of 1000 (counts ample), this yields (0,2), (1,1), (2,1) and (3,0). last_use is
// filled as patterns are added.
void t_pattern_run::enumerate_patterns()
{
    clear_patterns();
    const int32_t G = group_count();
    // A group held by no pattern keeps -1, so the covering search never forces a lower bound for
    // it.
    last_use.assign(G, -1);
    if (G == 0)
        return;
    std::vector<int64_t> quantity(G, 0);
    // free_before[g] is the free length left before group g takes its pieces.
    std::vector<int64_t> free_before(G + 1, 0);

    // The most pieces of group g that fit the free length.
    auto most_of = [this](int32_t g, int64_t free_length) -> int64_t {
        const t_pattern_demand_group& group = demand_groups[g];
        if (free_length <= 0)
            return 0;
        // Capped by the group's count, so a pattern never holds more pieces of a group than are
        // demanded.
        return std::min<int64_t>(free_length / group.length, group.count);
    };

    for (int32_t s = 0; s < static_cast<int32_t>(stock_groups.size()); ++s) {
        // Checked both here and in the odometer loop, so enumeration stops as soon as the limit is
        // passed, even partway through a stock group.
        if (patterns.count > max_enumerated_patterns)
            break;
        const int64_t stock_length = stock_groups[s].length;
        // An odometer over the quantities of the groups before the last,
        // each from 0 up; the last group takes as many as fit.
        int32_t g = 0;
        free_before[0] = stock_length;
        quantity[0] = 0;
        while (patterns.count <= max_enumerated_patterns) {
            if (g == G - 1) {
                quantity[g] = most_of(g, free_before[g]);
                int64_t pieces = 0;
                for (int32_t i = 0; i < G; ++i)
                    pieces += quantity[i];
                // An all-zero odometer position gives no pattern.
                if (pieces > 0) {
                    t_cutting_pattern* pattern = new_pattern(s);
                    double used = 0.0;
                    for (int32_t i = 0; i < G; ++i) {
                        pattern->parts_quantity[i] = static_cast<int32_t>(quantity[i]);
                        used += static_cast<double>(quantity[i]) * static_cast<double>(demand_groups[i].length);
                        if (quantity[i] > 0)
                            last_use[i] = patterns.count;
                    }
                    pattern->utilized_part_length = used;
                    pattern->unused_length = static_cast<double>(stock_length) - used;
                    patterns.push_back(pattern);
                }
                quantity[g] = 0;
                // Back to the deepest group that can take one more piece.
                --g;
                // Climbs back past every group already at its maximum. When group 0 is exhausted
                // too, this stock group is done.
                while (g >= 0 && quantity[g] >= most_of(g, free_before[g])) {
                    quantity[g] = 0;
                    --g;
                }
                if (g < 0)
                    break;
                ++quantity[g];
            }
            // Passes the free length on to the next group and starts that group at 0.
            free_before[g + 1] = free_before[g] - quantity[g] * demand_groups[g].length;
            ++g;
            quantity[g] = 0;
        }
    }
}

// Returns false when the enumerated list is too long, or when the estimated search is too large.
// The enumerated patterns then stay listed for generate_patterns to use.
bool t_pattern_run::enumerate_and_search()
{
    enumerate_patterns();
    if (patterns.count > max_enumerated_patterns)
        return false;

    // At level 1 the limit is 100000 leaves.
    const double limit = static_cast<double>(settings.level) * 100000.0;
    double size = 1.0;
    for (const t_list_node* node = patterns.head; node; node = node->next) {
        const t_cutting_pattern* pattern = static_cast<const t_cutting_pattern*>(t_list::item_of(node));
        int64_t largest = 0;
        for (int32_t g = 0; g < group_count(); ++g)
            largest = std::max(largest, repetitions_to_cover(demand_groups[g].count, pattern->quantity(g)));
        // For each pattern, the size estimate multiplies in one plus the most repetitions any of
        // its groups would need. This bounds the covering search's tree, and it stops once the
        // product passes the limit.
        size *= static_cast<double>(1 + largest);
        if (size > limit)
            return false;
    }
    return exhaustive_search();
}

// Finds the cheapest covering by whole repetitions. Stock counts are not limited here; make_bars
// caps them later. The function returns true whether or not a covering was found, and when none
// was found the repetitions are left as they were.
bool t_pattern_run::exhaustive_search()
{
    t_covering_search search;
    search.last_use = &last_use;
    // Starts at a huge cost, so the first complete covering is always accepted.
    search.best_cost = 1.7e308;
    search.found = false;
    search.prices_not_negative = true;
    for (int32_t g = 0; g < group_count(); ++g)
        search.remaining.push_back(demand_groups[g].count);
    for (const t_list_node* node = patterns.head; node; node = node->next) {
        const t_cutting_pattern* pattern = static_cast<const t_cutting_pattern*>(t_list::item_of(node));
        std::vector<std::pair<int32_t, int32_t>> items;
        for (int32_t g = 0; g < group_count(); ++g)
            if (pattern->quantity(g) > 0)
                items.push_back(std::make_pair(g, pattern->quantity(g)));
        search.items.push_back(items);
        const double price = stock_groups[pattern->stock_index].price;
        // A single negative price turns off the cost pruning, because adding repetitions could
        // then lower the cost.
        if (price < 0.0)
            search.prices_not_negative = false;
        search.price.push_back(price);
    }
    search.choice.assign(search.items.size(), 0);
    search.search(0, 0.0);
    if (search.found) {
        int32_t k = 0;
        for (t_list_node* node = patterns.head; node; node = node->next, ++k)
            static_cast<t_cutting_pattern*>(t_list::item_of(node))->repetitions = static_cast<double>(search.best[k]);
    }
    return true;
}

// Returns false when the leaf count reached the budget or no assignment was found. In both cases
// the repetitions are not touched.
bool t_pattern_run::bounded_search(int64_t budget)
{
    t_bounded_search search;
    search.groups = &demand_groups;
    search.best_length = 0.0;
    search.best_cost = 0.0;
    search.found = false;
    search.leaves = 0;
    search.budget = budget;
    for (int32_t g = 0; g < group_count(); ++g)
        search.remaining.push_back(demand_groups[g].count);
    for (const t_pattern_stock_group& group : stock_groups)
        search.stock_left.push_back(group.count);
    for (const t_list_node* node = patterns.head; node; node = node->next) {
        const t_cutting_pattern* pattern = static_cast<const t_cutting_pattern*>(t_list::item_of(node));
        std::vector<std::pair<int32_t, int32_t>> items;
        for (int32_t g = 0; g < group_count(); ++g)
            if (pattern->quantity(g) > 0)
                items.push_back(std::make_pair(g, pattern->quantity(g)));
        search.items.push_back(items);
        search.stock_group.push_back(pattern->stock_index);
        search.price.push_back(stock_groups[pattern->stock_index].price);
    }
    search.choice.assign(search.items.size(), 0);
    search.search(0, 0.0, 0.0);
    // Reaching the budget counts as failure even when the best assignment has already been found.
    if (search.leaves >= budget || !search.found)
        return false;
    int32_t k = 0;
    for (t_list_node* node = patterns.head; node; node = node->next, ++k)
        static_cast<t_cutting_pattern*>(t_list::item_of(node))->repetitions = static_cast<double>(search.best[k]);
    return true;
}

// Builds one pattern per demand group i, on the first stock group in list order whose leftover
// after one piece of i is at least min_reused_waste and, unless max_garbage_waste is 0, at most
// max_garbage_waste. Without thresholds, it fills greedily from group i onward, wrapping round.
// With thresholds, the pattern holds a single piece of i.
void t_pattern_run::starting_patterns()
{
    clear_patterns();
    const int32_t G = group_count();
    const int64_t g_limit = settings.max_garbage_waste;
    const int64_t r_limit = settings.min_reused_waste;
    const bool thresholds = g_limit != 0 || r_limit != 0;
    for (int32_t i = 0; i < G; ++i) {
        const int64_t l = demand_groups[i].length;
        int32_t chosen = -1;
        for (int32_t s = 0; s < static_cast<int32_t>(stock_groups.size()); ++s) {
            const int64_t difference = stock_groups[s].length - l;
            if (difference >= 0 && difference >= r_limit && (difference <= g_limit || g_limit == 0)) {
                chosen = s;
                break;
            }
        }
        // A group that no stock group accepts gets no starting pattern.
        if (chosen < 0)
            continue;
        t_cutting_pattern* pattern = new_pattern(chosen);
        const int64_t stock_length = stock_groups[chosen].length;
        int64_t used = 0;
        for (int32_t step = 0; step < G; ++step) {
            const int32_t g = (i + step) % G;
            const t_pattern_demand_group& group = demand_groups[g];
            // For example, with a bar of 1000, group i at 400 takes 2 pieces (800 used), and a
            // next group at 300 then takes 0, since 200 / 300 = 0.
            int64_t q = std::min<int64_t>((stock_length - used) / group.length, group.count);
            if (thresholds)
                q = std::min<int64_t>(q, 1);
            if (q > 0) {
                pattern->parts_quantity[g] = static_cast<int32_t>(q);
                used += q * group.length;
            }
            // With thresholds, the loop stops after group i, so the pattern holds that one piece
            // only.
            if (thresholds)
                break;
        }
        pattern->utilized_part_length = static_cast<double>(used);
        pattern->unused_length = static_cast<double>(stock_length - used);
        patterns.push_back(pattern);
    }
}

// Uses column generation from the starting patterns when thresholds are set or the enumeration
// overflowed. Otherwise it tries the bounded search on the enumerated patterns first. If that
// fails, it solves one LP over them and adds no patterns (single_lp).
void t_pattern_run::generate_patterns()
{
    const bool thresholds = settings.max_garbage_waste != 0 || settings.min_reused_waste != 0;
    bool single_lp = false;
    if (thresholds || patterns.count > max_enumerated_patterns) {
        starting_patterns();
    } else {
        const int64_t budget = static_cast<int64_t>(settings.level) * 10000;
        if (bounded_search(budget))
            return;
        single_lp = true;
    }
    const int32_t m = group_count();
    // With no patterns, for example when no demand group fits any stock group, no repetitions are
    // set.
    if (patterns.count == 0 || m == 0)
        return;

    t_pattern_lp lp;
    std::vector<double> duals(m, 0.0);
    std::vector<double> demand_counts(m, 0.0);
    // Each round solves the LP over every pattern so far, then prices one new pattern from the
    // duals. The loop ends when the LP fails, after the single LP, at the solve limit, or when no
    // pattern prices in.
    for (int32_t solve = 1; solve <= max_lp_solves; ++solve) {
        std::vector<double> costs;
        costs.reserve(patterns.count);
        for (t_list_node* node = patterns.head; node; node = node->next) {
            t_cutting_pattern* pattern = static_cast<t_cutting_pattern*>(t_list::item_of(node));
            // Repetitions are zeroed before each solve, because the LP leaves patterns that are
            // neither basic nor fixed as they are.
            pattern->repetitions = 0.0;
            costs.push_back(stock_groups[pattern->stock_index].price);
        }
        for (int32_t g = 0; g < m; ++g)
            demand_counts[g] = demand_groups[g].count;
        if (!lp.solve(patterns, m, costs.data(), demand_counts.data(), 1, duals.data()) || single_lp)
            break;
        if (solve == max_lp_solves)
            break;
        t_cutting_pattern* pattern = price_pattern(duals.data());
        if (!pattern)
            break;
        // The list takes ownership of the priced pattern, and the next round's LP includes it.
        patterns.push_back(pattern);
    }
}

// Returns a new pattern whose dual value beats its stock price, so its reduced cost is negative.
// Without thresholds, the greedy fill is tried on every stock group first. The knapsack then
// covers any case greedy missed, with a looser 1e-5 margin. Rejected patterns are deleted, and the
// caller owns the returned one.
t_cutting_pattern* t_pattern_run::price_pattern(const double* duals)
{
    const bool thresholds = settings.max_garbage_waste != 0 || settings.min_reused_waste != 0;
    const int32_t S = static_cast<int32_t>(stock_groups.size());
    if (!thresholds) {
        for (int32_t s = S - 1; s >= 0; --s) {
            double value = 0.0;
            t_cutting_pattern* pattern = greedy_pricing(s, duals, value);
            if (pattern && value > stock_groups[s].price + 1e-6)
                return pattern;
            delete pattern;
        }
    }
    for (int32_t s = S - 1; s >= 0; --s) {
        double value = 0.0;
        t_cutting_pattern* pattern = knapsack_pricing(s, duals, value);
        if (pattern && value > stock_groups[s].price + 1e-5)
            return pattern;
        delete pattern;
    }
    return nullptr;
}

// Fills the bar with groups in order of dual per unit length, taking as many of each as fit in the
// length left, not limited by the group's count. For example, with a bar of 1000, A at 300 with
// dual 0.4 comes before B at 450 with dual 0.5; A takes 3, B no longer fits, and the value is 1.2.
t_cutting_pattern* t_pattern_run::greedy_pricing(int32_t s, const double* duals, double& value) const
{
    value = 0.0;
    const int32_t G = group_count();
    if (s < 0 || s >= static_cast<int32_t>(stock_groups.size()) || G == 0)
        return nullptr;
    std::vector<double> ratio(G);
    std::vector<int32_t> order(G);
    for (int32_t g = 0; g < G; ++g) {
        ratio[g] = duals[g] / static_cast<double>(demand_groups[g].length);
        order[g] = g;
    }
    std::sort(order.begin(), order.end(), [&ratio](int32_t a, int32_t b) {
        if (ratio[a] != ratio[b])
            return ratio[a] > ratio[b];
        return a < b;
    });
    // Ratios within 1e-10 of each other go by group number: an insertion
    // pass over the nearly sorted order.
    for (int32_t k = 1; k < G; ++k) {
        int32_t j = k;
        while (j > 0 && std::fabs(ratio[order[j]] - ratio[order[j - 1]]) <= 1e-10 && order[j] < order[j - 1]) {
            std::swap(order[j], order[j - 1]);
            --j;
        }
    }

    const int64_t stock_length = stock_groups[s].length;
    t_cutting_pattern* pattern = new_pattern(s);
    int64_t used = 0;
    for (int32_t k = 0; k < G && used < stock_length; ++k) {
        const int32_t g = order[k];
        const int64_t l = demand_groups[g].length;
        // Groups with a dual of at most 1e-6 add nothing to the value and are left out.
        if (duals[g] > 1e-6 && used + l <= stock_length) {
            const int64_t q = (stock_length - used) / l;
            pattern->parts_quantity[g] = static_cast<int32_t>(std::min<int64_t>(q, 2147483647));
            used += q * l;
            value += static_cast<double>(q) * duals[g];
        }
    }
    pattern->utilized_part_length = static_cast<double>(used);
    pattern->unused_length = static_cast<double>(stock_length - used);
    return pattern;
}

// Solves an unbounded knapsack over exact lengths 0 to stock_length. best[t] is the largest dual
// sum of pieces whose padded lengths total exactly t, or -1 when t cannot be reached.
// reached_by[t] is the group added last. The end length with the highest value whose waste is not
// excluded is then traced back into a pattern.
t_cutting_pattern* t_pattern_run::knapsack_pricing(int32_t s, const double* duals, double& value) const
{
    value = 0.0;
    const int32_t G = group_count();
    if (s < 0 || s >= static_cast<int32_t>(stock_groups.size()) || G == 0)
        return nullptr;
    const int64_t stock_length = stock_groups[s].length;
    // The tables take 12 bytes per length: a stock group beyond the cap (or
    // tables that cannot be had) gives no pattern.
    if (stock_length < 0 || stock_length > knapsack_length_cap)
        return nullptr;
    const int64_t size = stock_length + 1;
    // The tables only grow and are kept between calls. If an allocation fails, both are freed, the
    // size drops to 0 and no pattern is made.
    if (knapsack_size < size) {
        delete[] knapsack_value;
        delete[] knapsack_group;
        knapsack_size = 0;
        knapsack_value = new (std::nothrow) double[size];
        knapsack_group = new (std::nothrow) int32_t[size];
        if (!knapsack_value || !knapsack_group) {
            delete[] knapsack_value;
            delete[] knapsack_group;
            knapsack_value = nullptr;
            knapsack_group = nullptr;
            return nullptr;
        }
        knapsack_size = size;
    }
    double* best = knapsack_value;
    int32_t* reached_by = knapsack_group;
    best[0] = 0.0;
    reached_by[0] = -1;
    for (int64_t t = 1; t < size; ++t) {
        best[t] = -1.0;
        reached_by[t] = -1;
    }
    for (int32_t g = 0; g < G; ++g) {
        const int64_t l = demand_groups[g].length;
        if (!(duals[g] > 1e-6) || l > stock_length)
            continue;
        const double y = duals[g];
        // t runs upward, so best[t - l] may already include group g, which lets a group repeat.
        // For example, with lengths 300 and 400 and duals 0.35 and 0.5, best[600] is 0.7 and
        // best[1000] becomes 1.2.
        for (int64_t t = l; t < size; ++t) {
            if (best[t - l] < 0.0)
                continue;
            const double candidate = best[t - l] + y;
            // A later group replaces an entry only when it beats it by more than 1e-6, so earlier
            // groups win near-ties.
            if (best[t] < 0.0 || candidate > best[t] + 1e-6) {
                best[t] = candidate;
                reached_by[t] = g;
            }
        }
    }
    const int64_t kerf = settings.blade_width > 0 ? settings.blade_width : 0;
    int64_t end = -1;
    for (int64_t t = 0; t < size; ++t) {
        if (best[t] < 0.0)
            continue;
        // The waste takes off one kerf because both the bar and every piece carry one. The result
        // is what is left after the piece cuts.
        if (waste_excluded(static_cast<double>(stock_length - t - kerf)))
            continue;
        // The strict comparison keeps the shortest end length among equal values.
        if (end < 0 || best[t] > best[end])
            end = t;
    }
    if (end < 0)
        return nullptr;
    t_cutting_pattern* pattern = new_pattern(s);
    // Each step adds one piece of the recorded group and moves back by its length. In the example
    // above, 1000 goes to 600 (one 400), then 300, then 0 (two 300s), giving the pattern (2,1).
    for (int64_t t = end; t > 0;) {
        const int32_t g = reached_by[t];
        if (g < 0)
            break;
        pattern->parts_quantity[g] += 1;
        t -= demand_groups[g].length;
    }
    value = best[end];
    pattern->utilized_part_length = static_cast<double>(end);
    pattern->unused_length = static_cast<double>(stock_length - end);
    return pattern;
}

int32_t t_pattern_run::make_bars(t_linear_solution& W, bool& demand_emptied, bool& stock_emptied)
{
    demand_emptied = false;
    stock_emptied = false;
    const int64_t kerf = settings.blade_width > 0 ? settings.blade_width : 0;
    const int32_t G = group_count();
    int32_t made = 0;
    for (t_list_node* node = patterns.head; node; node = node->next) {
        t_cutting_pattern* pattern = static_cast<t_cutting_pattern*>(t_list::item_of(node));
        if (!pattern || pattern->stock_index < 0 || pattern->stock_index >= static_cast<int32_t>(stock_groups.size()))
            continue;
        int64_t v = whole_repetitions(pattern->repetitions);
        if (v <= 0)
            continue;
        t_pattern_stock_group& sgroup = stock_groups[pattern->stock_index];
        v = std::min<int64_t>(v, sgroup.count);
        int64_t pieces_per_bar = 0;
        for (int32_t g = 0; g < G; ++g) {
            const int32_t q = pattern->quantity(g);
            if (q > 0) {
                v = std::min<int64_t>(v, demand_groups[g].count / q);
                pieces_per_bar += q;
            }
        }
        // A pattern with more pieces than an int32 holds is skipped, since the slot count is
        // int32.
        if (v <= 0 || pieces_per_bar <= 0 || pieces_per_bar > 2147483647)
            continue;

        const int32_t first_index = W.bars.count;
        for (int64_t b = 0; b < v; ++b) {
            // Bar b uses the b-th unused piece of the stock group, because take_repetitions
            // advances first past earlier bars.
            const int64_t stock_position = sgroup.first + b;
            if (!stock->items || stock_position < 0 || stock_position >= stock->count)
                break;
            const t_repository_piece& bar_stock = stock->items[stock_position];
            t_bar_result* bar = new t_bar_result;
            bar->stock_index = bar_stock.index;
            bar->length = static_cast<int32_t>(sgroup.length - kerf);
            bar->cost = sgroup.price;
            bar->index = first_index;
            bar->num_utilized = static_cast<int32_t>(pieces_per_bar);
            bar->pieces = new t_bar_slot[pieces_per_bar];
            int32_t slot = 0;
            int64_t placed_length = 0;
            for (int32_t g = 0; g < G; ++g) {
                const int32_t q = pattern->quantity(g);
                for (int32_t j = 0; j < q; ++j) {
                    // Bar b takes the b-th run of q pieces, counted from the group's first unused
                    // piece.
                    const int64_t at = demand_groups[g].first + b * q + j;
                    if (!demand->items || at < 0 || at >= demand->count)
                        continue;
                    const t_demand_piece& piece = demand->items[at];
                    bar->pieces[slot].piece_index = piece.index;
                    ++slot;
                    placed_length += piece.length;
                    bar->utility += piece.utility;
                    if (W.repository_index_where_a_demand_piece_is_placed && piece.index >= 0 &&
                        piece.index < W.allocated_num_parts)
                        W.repository_index_where_a_demand_piece_is_placed[piece.index] = bar_stock.index;
                }
            }
            // Replaces the planned count with the slots actually filled, since out-of-range pieces
            // were skipped.
            bar->num_utilized = slot;
            bar->utilized_part_length = static_cast<int32_t>(placed_length);
            // unused_length includes the bar's own kerf, so one kerf is taken off here.
            bar->waste = std::max(0.0, pattern->unused_length - static_cast<double>(kerf));
            bar->waste_without_blade = static_cast<double>(bar->length) - static_cast<double>(placed_length);
            // The closing cut: a whole kerf when it fits behind the pieces and
            // their inner cuts, else what is left.
            const double behind = static_cast<double>(bar->length) - static_cast<double>(placed_length) -
                                  static_cast<double>(slot > 0 ? slot - 1 : 0) * static_cast<double>(kerf);
            bar->last_blade_thick = std::max(0.0, std::min(static_cast<double>(kerf), behind));

            append_pattern_bar(W, bar, bar_stock.index);
            ++made;
        }

        take_repetitions(*pattern, v, demand_emptied, stock_emptied);
    }
    return made;
}

// Moves each group's first index past the v * q pieces used and reduces its count, and does the
// same for the stock group with v bars. The flags report any count that reaches exactly 0, and the
// repetitions left on the pattern drop by v.
void t_pattern_run::take_repetitions(t_cutting_pattern& pattern, int64_t v, bool& demand_emptied,
                                     bool& stock_emptied)
{
    const int32_t G = group_count();
    for (int32_t g = 0; g < G; ++g) {
        const int32_t q = pattern.quantity(g);
        if (q <= 0)
            continue;
        demand_groups[g].first += static_cast<int32_t>(v * q);
        demand_groups[g].count -= static_cast<int32_t>(v * q);
        if (demand_groups[g].count == 0)
            demand_emptied = true;
    }
    t_pattern_stock_group& sgroup = stock_groups[pattern.stock_index];
    sgroup.first += static_cast<int32_t>(v);
    sgroup.count -= static_cast<int32_t>(v);
    if (sgroup.count == 0)
        stock_emptied = true;
    pattern.repetitions -= static_cast<double>(v);
}

// Adds the bar to the solution and updates its totals. The length totals go through saturated_sum,
// and a bar counts as a waste only above 1e-6.
void append_pattern_bar(t_linear_solution& W, t_bar_result* bar, int32_t stock_index)
{
    W.append_bar(bar);
    // utilized_stocks records, for the stock piece, the index of the bar just appended.
    if (W.utilized_stocks && stock_index >= 0 && stock_index < W.allocated_num_stock)
        W.utilized_stocks[stock_index] = W.bars.count - 1;
    W.utilized_part_length = saturated_sum(W.utilized_part_length, bar->utilized_part_length);
    W.utilized_stock_length = saturated_sum(W.utilized_stock_length, bar->length);
    W.waste += bar->waste;
    W.cost += bar->cost;
    W.waste_fara_lama += bar->waste_without_blade;
    if (bar->waste > 1e-6)
        W.num_wastes += 1;
}

// Drops demand groups with no pieces left or longer than the last stock group in list order that
// still has bars. When a stock group ran out, it also drops stock groups that are empty or shorter
// than the last demand group still open. It returns false once either table is empty.
bool t_pattern_run::narrow(bool demand_emptied, bool stock_emptied)
{
    int32_t longest_stock = -1;
    for (int32_t s = 0; s < static_cast<int32_t>(stock_groups.size()); ++s)
        if (stock_groups[s].count > 0)
            longest_stock = s;
    int32_t shortest_demand = -1;
    bool demand_left = false;
    for (int32_t g = 0; g < group_count(); ++g)
        if (demand_groups[g].count > 0) {
            shortest_demand = g;
            demand_left = true;
        }
    const int64_t longest_length = longest_stock >= 0 ? stock_groups[longest_stock].length : 0;
    const int64_t shortest_length = shortest_demand >= 0 ? demand_groups[shortest_demand].length : 0;

    // Skipped when no stock is left, so the demand groups are kept as they are.
    if (longest_stock >= 0 && (demand_emptied || demand_left)) {
        std::vector<t_pattern_demand_group> kept;
        for (const t_pattern_demand_group& group : demand_groups)
            if (group.count > 0 && group.length <= longest_length)
                kept.push_back(group);
        demand_groups.swap(kept);
    }
    // Stock groups are filtered only after some stock group ran out, and only while demand
    // remains.
    if (stock_emptied && shortest_demand >= 0) {
        std::vector<t_pattern_stock_group> kept;
        for (const t_pattern_stock_group& group : stock_groups)
            if (group.count > 0 && group.length >= shortest_length)
                kept.push_back(group);
        stock_groups.swap(kept);
    }
    return !demand_groups.empty() && !stock_groups.empty();
}

// Copies the pieces and bars still unused, in group order, into new lists. The sizes are capped by
// the original list sizes, and the bars are then sorted by attribute and unit price.
void t_pattern_run::remainder_lists(t_demand_piece_list& pieces, t_repository_piece_list& bars) const
{
    int64_t piece_count = 0;
    for (const t_pattern_demand_group& group : demand_groups)
        piece_count += group.count > 0 ? group.count : 0;
    int64_t bar_count = 0;
    for (const t_pattern_stock_group& group : stock_groups)
        bar_count += group.count > 0 ? group.count : 0;

    pieces.allocate(static_cast<int32_t>(std::min<int64_t>(piece_count, demand->count)));
    int32_t n = 0;
    for (const t_pattern_demand_group& group : demand_groups)
        for (int32_t j = 0; j < group.count; ++j) {
            const int64_t at = static_cast<int64_t>(group.first) + j;
            if (demand->items && at >= 0 && at < demand->count && n < pieces.count)
                pieces.items[n++] = demand->items[at];
        }
    pieces.count = n;

    bars.allocate(static_cast<int32_t>(std::min<int64_t>(bar_count, stock->count)));
    n = 0;
    for (const t_pattern_stock_group& group : stock_groups)
        for (int32_t j = 0; j < group.count; ++j) {
            const int64_t at = static_cast<int64_t>(group.first) + j;
            if (stock->items && at >= 0 && at < stock->count && n < bars.count)
                bars.items[n++] = stock->items[at];
        }
    bars.count = n;
    if (bars.count > 1)
        sort_stock_by_attribute_and_unit_price(bars, 0, bars.count - 1, 1e-6);
}

t_pattern_settings pattern_settings_of(const t_linear_optimizer& optimizer)
{
    t_pattern_settings settings;
    settings.blade_width = optimizer.BladeWidth;
    settings.level = optimizer.OptimizationLevel;
    settings.max_garbage_waste = optimizer.MaxGarbageWaste;
    settings.min_reused_waste = optimizer.MinReusedWaste;
    return settings;
}

// Repeats rounds of build patterns, make bars and narrow until a table empties, no bar is made, or
// a second round leaves no pattern with a whole repetition. The leftovers go to fill_best_stock
// when thresholds are set, or to first_fit otherwise. That result is merged into W.
void pattern_method(t_linear_optimizer& optimizer, t_linear_solution& W, const t_demand_piece_list& D,
                    const t_repository_piece_list& S)
{
    optimizer.on_method_done.call();

    const t_pattern_settings settings = pattern_settings_of(optimizer);
    const bool thresholds = settings.max_garbage_waste != 0 || settings.min_reused_waste != 0;
    t_pattern_run run(settings, D, S);

    bool go_to_remainder = true;
    bool nothing_left_before = false;
    while (!run.demand_groups.empty() && !run.stock_groups.empty()) {
        run.clear_patterns();
        // With thresholds, enumeration is skipped. Otherwise a failed enumerate_and_search leaves
        // its patterns listed for generate_patterns.
        if (thresholds || !run.enumerate_and_search())
            run.generate_patterns();

        bool demand_emptied = false;
        bool stock_emptied = false;
        const int32_t made = run.make_bars(W, demand_emptied, stock_emptied);
        // When no bar is made, the loop ends but the leftovers still go to the remainder methods.
        if (made == 0) {
            run.clear_patterns();
            break;
        }
        bool repetitions_left = false;
        for (const t_list_node* node = run.patterns.head; node; node = node->next)
            if (static_cast<const t_cutting_pattern*>(t_list::item_of(node))->repetitions >= 1.0)
                repetitions_left = true;
        if (!repetitions_left) {
            run.clear_patterns();
            // nothing_left_before is never reset, so the second such round in the whole run ends
            // the loop.
            if (nothing_left_before)
                break;
            nothing_left_before = true;
        }
        // Once narrow empties either table, nothing is left to place, so the remainder step is
        // skipped.
        if (!run.narrow(demand_emptied, stock_emptied)) {
            go_to_remainder = false;
            break;
        }
    }
    run.clear_patterns();
    if (!go_to_remainder)
        return;

    t_demand_piece_list pieces;
    t_repository_piece_list bars;
    run.remainder_lists(pieces, bars);
    if (pieces.count <= 0 || bars.count <= 0)
        return;
    t_linear_solution rest;
    rest.num_stock = W.num_stock;
    rest.num_parts = W.num_parts;
    // rest gets the same sizes as W so it can be reset and merged.
    rest.allocated_num_stock = W.allocated_num_stock;
    rest.allocated_num_parts = W.allocated_num_parts;
    rest.reset();
    if (thresholds)
        fill_best_stock(optimizer, rest, pieces, bars, 1000000000);
    else
        first_fit(rest, pieces, bars, 0, settings.blade_width);
    W.merge(rest);
}
