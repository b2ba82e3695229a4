#ifndef TREVALO_ENGINES_LINEAR_POOL_COMBINATION_H
#define TREVALO_ENGINES_LINEAR_POOL_COMBINATION_H

#include <cstdint>

#include "engines/linear/bar_result.h"
#include "engines/linear/cutting_pattern.h"
#include "engines/linear/demand_piece.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/repository_piece.h"
#include "foundation/list.h"

struct t_linear_optimizer;

// A pooled bar seen as a cutting pattern: the pattern (its first base, so a
// pattern list can hold it as a t_cutting_pattern) and the bar it was made
// from, owned.
struct t_pattern_bar : t_cutting_pattern {
    t_bar_result* bar;

    explicit t_pattern_bar(int32_t n) : t_cutting_pattern(n), bar(nullptr) {}
    ~t_pattern_bar() { delete bar; }

    t_pattern_bar(const t_pattern_bar&) = delete;
    t_pattern_bar& operator=(const t_pattern_bar&) = delete;
};

// The combination of pooled bars: every bar of the pool (a t_list of
// t_bar_result, laid out with their mitres by the methods that made them)
// becomes a pattern of the pieces it holds; the pattern LP chooses how often
// each is used; the chosen bars are built again, in their order and with
// their flips and waste, from the pieces of D still free (each slot takes a
// free piece equal to the one it held), and the pieces left are placed by
// fill_best_stock on the stock of S left. Calls on_method_done once at its
// start; does not test for a stop. The pool's bars pass to the method and
// are destroyed by it (bars it cannot use as well): the pool is empty
// afterwards, unless there was no demand or no stock to work on.
void combine_pool(t_linear_optimizer& optimizer, t_linear_solution& W, t_list& pool, const t_demand_piece_list& D,
                  const t_repository_piece_list& S);

#endif
