#ifndef TREVALO_ENGINES_LINEAR_FILL_METHODS_H
#define TREVALO_ENGINES_LINEAR_FILL_METHODS_H

#include <cstdint>

#include "engines/linear/demand_piece.h"
#include "engines/linear/repository_piece.h"

struct t_linear_optimizer;
struct t_linear_solution;

// The fill-driven methods of the portfolio: each builds `solution` (already
// reset, with its counts set) bar by bar with the optimiser's single-bar
// filler, taking the pieces of `demand` that the solution has not placed yet
// and the bars of `stock`. They test the optimiser's idle flag, so they do
// their work only while a run is active (begin_run). Whatever way they end,
// the solution's utilized stock length and waste without blade are summed
// from its bars.
//
// A demand piece is offered only when its `index` lies inside the
// solution's assignment array (otherwise its placement could not be
// recorded).

// `stock` holds bars of one length: every bar takes the first entry's length
// and price. Each fill is repeated as often as identical pieces and stock
// entries allow.
void fill_with_repetitions(t_linear_optimizer& optimizer, t_linear_solution& solution,
                           const t_demand_piece_list& demand, const t_repository_piece_list& stock);

// As fill_with_repetitions, but the angled search stops after its first
// orders and the bars' wastes are summed into the optimiser's trial_waste.
// A stop clears the optimiser's method_completed.
void fill_with_summed_waste(t_linear_optimizer& optimizer, t_linear_solution& solution,
                            const t_demand_piece_list& demand, const t_repository_piece_list& stock);

// Before every bar, one trial fill per distinct stock length among the
// entries not cut yet; the entry whose bar leaves the least waste (first
// wins ties) is filled. `exact_fill_max_length` is the filler's exact-fill
// limit for every fill.
void fill_best_stock(t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
                     const t_repository_piece_list& stock, int32_t exact_fill_max_length);

// One fill per stock entry, in the stock's order; an entry on which no
// unplaced piece fits is skipped. A stop clears method_completed.
void fill_each_stock_piece(t_linear_optimizer& optimizer, t_linear_solution& solution,
                           const t_demand_piece_list& demand, const t_repository_piece_list& stock);

#endif
