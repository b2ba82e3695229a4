#ifndef TREVALO_ENGINES_LINEAR_PATTERN_METHOD_H
#define TREVALO_ENGINES_LINEAR_PATTERN_METHOD_H

#include <cstdint>
#include <vector>

#include "engines/linear/cutting_pattern.h"
#include "engines/linear/demand_piece.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/repository_piece.h"
#include "foundation/list.h"

struct t_linear_optimizer;

// The pattern method treats a 1-D problem as a cutting-stock problem over
// groups of identical pieces and identical stock bars: it finds cutting
// patterns and their repetitions (an exhaustive search when the problem is
// small, otherwise a bounded search or column generation over the pattern
// LP), turns whole repetitions into bars, repeats on what is left and hands
// the last remainder to a list heuristic. The combination of pooled bars
// shares its groups, its narrowing and its remainder lists.

// What the pattern search takes from the optimiser.
struct t_pattern_settings {
    int32_t blade_width;        // K: every group length is widened by it
    int32_t level;              // OptimizationLevel: search budgets
    int32_t max_garbage_waste;  // g
    int32_t min_reused_waste;   // r: a waste w with g < w < r is excluded

    t_pattern_settings() : blade_width(0), level(1), max_garbage_waste(0), min_reused_waste(0) {}
};

// A run of equal demand pieces; the length includes one kerf.
struct t_pattern_demand_group {
    int64_t length;
    int32_t count;  // pieces left
    int32_t first;  // list position of the first piece left
};

// A run of equal stock bars; the length includes one kerf.
struct t_pattern_stock_group {
    int64_t length;
    int32_t count;  // bars left
    int32_t first;  // list position of the first bar left
    double price;
};

// Largest kerf-widened stock length for which the knapsack pricing sizes its
// tables (12 bytes per length); a longer stock group gets no priced pattern.
constexpr int64_t knapsack_length_cap = int64_t(1) << 22;

// The working state of one run of the pattern method (or of the combination
// of pooled bars) over a demand list D and a stock list S. D must hold equal
// pieces next to each other (they form one group), S likewise.
struct t_pattern_run {
    t_pattern_settings settings;
    const t_demand_piece_list* demand;
    const t_repository_piece_list* stock;
    std::vector<t_pattern_demand_group> demand_groups;
    std::vector<t_pattern_stock_group> stock_groups;
    // A piece's index -> its demand group, a bar's index -> its stock group,
    // as first built (-1 for an index that no piece has).
    std::vector<int32_t> demand_map;
    std::vector<int32_t> stock_map;
    t_list patterns;  // of t_cutting_pattern, owned
    // For each demand group the position in `patterns` of the last
    // enumerated pattern that holds it (-1: none).
    std::vector<int32_t> last_use;

    t_pattern_run(const t_pattern_settings& settings, const t_demand_piece_list& demand,
                  const t_repository_piece_list& stock);
    ~t_pattern_run();

    // Deletes every pattern.
    void clear_patterns();
    t_cutting_pattern* pattern_at(int32_t k) const;

    // Every pattern of every stock group (depth-first over the demand groups,
    // the last group taking as many as fit), while there are at most 1000.
    // Patterns without any piece are left out.
    void enumerate_patterns();
    // Enumerates and, when the problem is small enough, searches the
    // cheapest covering by whole repetitions. False when there are more than
    // 1000 patterns or the search would be too large (the patterns stay).
    bool enumerate_and_search();
    // Starting patterns, bounded search or column generation.
    void generate_patterns();
    // The first pattern of each demand group for the pattern LP.
    void starting_patterns();
    // Depth-first search of repetitions that cover the most length within a
    // budget of leaves; true when it finished within the budget (the kept
    // choice is then set as the repetitions).
    bool bounded_search(int64_t budget);
    // A new pattern at the duals, null when none is worth its price.
    t_cutting_pattern* price_pattern(const double* duals);
    t_cutting_pattern* greedy_pricing(int32_t stock_group, const double* duals, double& value) const;
    t_cutting_pattern* knapsack_pricing(int32_t stock_group, const double* duals, double& value) const;

    // Turns whole repetitions of the patterns into bars of W (the bars of a
    // pattern take consecutive bars of its stock group and consecutive pieces
    // of its demand groups). Returns the number of bars made; sets the two
    // flags when a group was emptied.
    int32_t make_bars(t_linear_solution& W, bool& demand_emptied, bool& stock_emptied);
    // Takes v repetitions of the pattern from the groups: v times its
    // quantity from the start of each demand group, v bars from the start of
    // its stock group, v from its repetitions. Sets a flag when a group is
    // emptied (and leaves it as it is otherwise).
    void take_repetitions(t_cutting_pattern& pattern, int64_t v, bool& demand_emptied, bool& stock_emptied);
    // Keeps the demand groups that have pieces left and fit the longest stock
    // group left, and (after a stock group was emptied) the stock groups that
    // have bars left and hold the shortest demand group left. False when
    // either list is then empty.
    bool narrow(bool demand_emptied, bool stock_emptied);
    // The pieces and bars left in the groups, in group order; the stock
    // sorted by ascending attribute, then price per length.
    void remainder_lists(t_demand_piece_list& pieces, t_repository_piece_list& bars) const;

    int32_t group_count() const { return static_cast<int32_t>(demand_groups.size()); }

    t_pattern_run(const t_pattern_run&) = delete;
    t_pattern_run& operator=(const t_pattern_run&) = delete;

private:
    // Reusable tables of the knapsack pricing.
    mutable double* knapsack_value;
    mutable int32_t* knapsack_group;
    mutable int64_t knapsack_size;

    bool waste_excluded(double waste) const;
    bool exhaustive_search();
    t_cutting_pattern* new_pattern(int32_t stock_group) const;
};

// Appends a bar made from a pattern to W: the stock entry stock_index points
// at it, and W's lengths (held in the int32 range), waste, cost and count of
// wastes take it in.
void append_pattern_bar(t_linear_solution& W, t_bar_result* bar, int32_t stock_index);

// The pattern search settings of the optimiser's parameters.
t_pattern_settings pattern_settings_of(const t_linear_optimizer& optimizer);

// Method 16: runs the pattern method on the scratch solution W (already
// reset) with the demand list D and the stock list S (ascending lengths).
// Calls on_method_done once at its start and does not test for a stop.
void pattern_method(t_linear_optimizer& optimizer, t_linear_solution& W, const t_demand_piece_list& D,
                    const t_repository_piece_list& S);

#endif
