#ifndef TREVALO_ENGINES_LINEAR_LINEAR_SOLUTION_H
#define TREVALO_ENGINES_LINEAR_LINEAR_SOLUTION_H

#include <cstdint>

#include "engines/linear/bar_result.h"
#include "foundation/list.h"

// A 1-D solution: the filled bars, the totals by which solutions are
// compared, and two arrays that tie demand pieces and stock pieces to bars.
// The owner sets the four counts; the solution owns its bars.
struct t_linear_solution {
    int32_t utilized_part_length;   // sum of the bars' utilized_part_length
    int32_t utilized_stock_length;  // sum of the bars' lengths
    int32_t num_wastes;             // bars with waste > 0
    // per demand piece index: stock piece index of its bar, -1 when not placed
    int32_t* repository_index_where_a_demand_piece_is_placed;
    // per stock piece index: position of its bar in the bar list, -1 when unused
    int32_t* utilized_stocks;
    int32_t num_stock;
    int32_t num_parts;
    int32_t allocated_num_stock;  // size of utilized_stocks
    int32_t allocated_num_parts;  // size of repository_index_where_a_demand_piece_is_placed
    double waste;
    double cost;
    double utility;
    double waste_fara_lama;  // sum of the bars' waste_without_blade
    t_list bars;             // of t_bar_result, owned

    t_linear_solution();
    ~t_linear_solution();

    // Deletes every bar and both arrays; zeroes the totals and the four counts.
    void release();
    // Starts a new solution of the same problem: no bars, totals 0, both
    // arrays (made when missing, sized by the allocated counts) all -1.
    void reset();
    // Deep copy: values, counts, arrays and a copy of every bar in order.
    void assign(const t_linear_solution& source);
    // Moves the source's bars to the end of this solution, renumbering their
    // `index` after this solution's last bar, and adds the source's totals;
    // assignment entries that are -1 here take the source's (stock entries
    // shifted by this solution's bar count). The source keeps its arrays and
    // totals but has no bars afterwards. Both solve the same problem.
    void merge(t_linear_solution& source);

    // Appends a new bar (owned by the solution from then on).
    void append_bar(t_bar_result* bar) { bars.push_back(bar); }
    t_bar_result* bar_at(int32_t k) const { return static_cast<t_bar_result*>(bars.item_at(k)); }

    // Whether the candidate is better than the incumbent for the optimisation
    // type (0 most placed length, 1 lower cost, 2 higher utility); doubles
    // compare within the precision.
    static bool better_than(const t_linear_solution& candidate, const t_linear_solution& incumbent, int32_t type,
                            double precision);

    t_linear_solution(const t_linear_solution&) = delete;
    t_linear_solution& operator=(const t_linear_solution&) = delete;

private:
    // Sizes of the two arrays as they were made; reset remakes an array whose
    // allocated count has changed since.
    int32_t parts_array_size;
    int32_t stock_array_size;

    void delete_bars();
};

// Appends a copy of each bar of `source` (a list of t_bar_result) to `target`,
// each copy's `index` raised by the number of bars `target` held before.
void append_bar_copies(t_list& target, const t_list& source);

#endif
