#ifndef TREVALO_ENGINES_LINEAR_METHOD_PORTFOLIO_H
#define TREVALO_ENGINES_LINEAR_METHOD_PORTFOLIO_H

#include <cstdint>
#include <ctime>

#include "engines/linear/demand_piece.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/repository_piece.h"

struct t_linear_optimizer;

// The working stock lists of one portfolio run: by ascending length (L1), by
// descending length (L2), and, for the lower-cost type only, by price (L3)
// and by price per length (L4); L3 and L4 are empty otherwise.
struct t_stock_lists {
    const t_repository_piece_list* by_length;
    const t_repository_piece_list* by_length_desc;
    const t_repository_piece_list* by_price;
    const t_repository_piece_list* by_price_per_length;
};

// Solves one 1-D problem by the fixed sequence of methods, each into a
// scratch solution, keeping the best in B (already reset). Which methods run
// depends on the waste thresholds, the stock lengths, the angles, the piece
// count, the optimisation type, the piece limit and the level. Every method
// run is recorded in the statistics slot of its number (0, 2, 4, 7, 8, 10 to
// 14, 16 to 19, 22, 23, 25). Skips its methods once a stop was requested.
void run_method_portfolio(t_linear_optimizer& optimizer, t_linear_solution& B, const t_demand_piece_list& D,
                          const t_stock_lists& lists);

// Adds a method run to statistics slot k: each field that holds -1 takes the
// new value, any other adds it, so a slot sums over all portfolio runs of
// one Optimize. A slot outside 0 .. 25 is ignored.
void record_method_statistics(t_linear_optimizer& optimizer, int32_t k, const t_linear_solution& S, std::clock_t t0);

// Whether every piece has both angles 90 within 1e-5.
bool all_angles_square(const t_demand_piece_list& D);

// The number of runs of equal length in a stock list (1: one length).
int32_t count_stock_lengths(const t_repository_piece_list& stock);

// The exact-fill length limit for n pieces and nl stock lengths:
// trunc(1e9 / (nl x n)).
int32_t exact_fill_limit(int32_t stock_lengths, int32_t pieces);

#endif
