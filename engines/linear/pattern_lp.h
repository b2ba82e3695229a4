#ifndef TREVALO_ENGINES_LINEAR_PATTERN_LP_H
#define TREVALO_ENGINES_LINEAR_PATTERN_LP_H

#include <cstdint>

#include "engines/linear/simplex_solver.h"
#include "foundation/list.h"

// Drives the simplex solver for the 1-D pattern methods: solves the covering
// LP over a pattern list, can fix a fractional pattern at its floor and solve
// again, writes the repetitions into the patterns and hands back the duals.
struct t_pattern_lp {
    t_simplex_solver solver;
    t_list queue;  // of t_pattern_fixing, owned; empty between calls

    t_pattern_lp() {}
    ~t_pattern_lp();

    // patterns: a t_list of P t_cutting_pattern; m rows; cost: P doubles;
    // demand: m doubles; max_steps: how many fixings may be made (the
    // methods pass 1); duals: the caller's m doubles, which receive the
    // duals of the last LP solved.
    // True when at least one LP was solved: an integral solution sets the
    // repetitions of its basic patterns and of the fixed ones; otherwise the
    // patterns basic in the first LP take their (possibly fractional) values.
    // A value within 1e-6 of an integer counts as that integer. False when
    // no LP was solved (duals then not to be used). Patterns that are
    // neither basic nor fixed keep their repetitions.
    bool solve(const t_list& patterns, int32_t m, const double* cost, const double* demand, int32_t max_steps,
               double* duals);

    t_pattern_lp(const t_pattern_lp&) = delete;
    t_pattern_lp& operator=(const t_pattern_lp&) = delete;

private:
    void empty_queue();
};

#endif
