#ifndef TREVALO_ENGINES_LINEAR_LIST_HEURISTICS_H
#define TREVALO_ENGINES_LINEAR_LIST_HEURISTICS_H

#include <cstdint>

#include "engines/linear/demand_piece.h"
#include "engines/linear/repository_piece.h"

struct t_linear_optimizer;
struct t_linear_solution;

// Methods that fill a fresh solution (reset, with its counts set) without
// the single-bar filler. They neither flip pieces nor look at angles: they
// are meant for square pieces. The first three open one bar per stock entry
// and put the demand pieces, in the demand list's order, into those bars;
// bars that received nothing are removed again at the end. Each placed piece
// costs its length and one kerf; a piece that fits only without its whole
// kerf takes the rest of the bar (the bar's free length becomes 0 and its
// last_blade_thick the part of the kerf that fitted). Bars left without free
// length are not counted in num_wastes. A bar's `waste` is its free length.

// Each piece goes into the first bar that has room and, when `max_pieces`
// is not 0, fewer than that many pieces.
void first_fit(t_linear_solution& solution, const t_demand_piece_list& demand, const t_repository_piece_list& stock,
               int32_t max_pieces, int32_t kerf);

// first_fit with the optimiser's MaxPiecesPerBar and BladeWidth; the
// assignment array is rebuilt from the kept bars at the end.
void first_fit_in_order(const t_linear_optimizer& optimizer, t_linear_solution& solution,
                        const t_demand_piece_list& demand, const t_repository_piece_list& stock);

// The first piece goes into the first bar with room; every later piece into
// the bar, among those up to one past the furthest bar used so far, that
// leaves it the least free length (the first such bar on ties).
void best_fit(const t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
              const t_repository_piece_list& stock);

// Enumerates the orders of the stock entries (identical lengths in their
// listed order) and, for each, fills bar after bar by an exhaustive search
// over the free pieces: the bar keeps the selection of the highest utility
// (OptimizationType 2) or the least free length (type 0). The best
// solution of all orders replaces `solution` when it is better. The
// optimiser's node_count counts the search nodes of the whole run; the
// search ends at OptimizationLevel x 1000 nodes, and an order whose search
// reached that budget is not taken.
void branch_and_bound(t_linear_optimizer& optimizer, t_linear_solution& solution, const t_demand_piece_list& demand,
                      const t_repository_piece_list& stock);

#endif
