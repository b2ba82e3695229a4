#ifndef TREVALO_ENGINES_LINEAR_LINEAR_OPTIMIZE_H
#define TREVALO_ENGINES_LINEAR_LINEAR_OPTIMIZE_H

#include <cstdint>

#include "engines/linear/demand_piece.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/method_portfolio.h"
#include "engines/linear/repository_piece.h"

struct t_linear_optimizer;

// The whole 1-D run behind t_linear_optimizer::Optimize: copies and prepares
// the demand and the stock, runs the method portfolio on each stock group
// (stock of a smaller attribute first), reruns it with kerfs widened for the
// mitres when some piece is angled and keeps the better solution, or tries
// every length of a stock-length range instead; ends by counting the cut
// pieces, calling on_finished and freeing the bars.
void linear_optimize(t_linear_optimizer& optimizer);

// The working stock lists of a run, owned.
struct t_working_stock {
    t_repository_piece_list by_length;            // list 1
    t_repository_piece_list by_length_desc;       // list 2
    t_repository_piece_list by_price;             // list 3 (lower-cost type only)
    t_repository_piece_list by_price_per_length;  // list 4 (lower-cost type only)

    t_stock_lists lists() const { return t_stock_lists{&by_length, &by_length_desc, &by_price, &by_price_per_length}; }
    void release();
};

// Prepares the working stock from the component's repository and the demand
// D (sorted by ascending length): drops stock shorter than every piece and
// pieces longer than every bar, keeps of each run of identical bars no more
// than there are pieces, sorts the lists and D, and sets all_prices_equal
// and all_utilities_equal.
void prepare_working_stock(t_linear_optimizer& optimizer, t_demand_piece_list& D, t_working_stock& stock);

// Adds a group's solution to the run's: totals added, assignment entries
// copied (bar positions shifted by the bars already held), bars moved to the
// end with their own index fields.
void merge_group_solution(t_linear_solution& target, t_linear_solution& group);

// The smallest of angle_1, 180 - angle_1, angle_2, 180 - angle_2, each
// replacing the candidate only when smaller beyond the precision.
double sharpest_end_angle(const t_demand_piece& piece, double precision);
// How much longer the straight copy of a piece is: the kerf of its sharpest
// end (rounded up to an integer) less the straight kerf, plus the whole part
// of the space between cuts.
int64_t straight_length_increase(const t_demand_piece& piece, int32_t blade_width, double space_between_cuts,
                                 double precision);

// Lays every bar of a solution out again with the real pieces of the
// component's demand array, in the bar's order, choosing the flips, and
// recomputes the wastes. A piece that no longer fits is taken off its bar
// and marked unplaced; a bar left without pieces is removed.
void relayout_solution(t_linear_optimizer& optimizer, t_linear_solution& S);

#endif
