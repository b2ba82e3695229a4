#ifndef TREVALO_ENGINES_LINEAR_SIMPLEX_SOLVER_H
#define TREVALO_ENGINES_LINEAR_SIMPLEX_SOLVER_H

#include <cstdint>

#include "engines/linear/int_matrix.h"
#include "engines/linear/real_matrix.h"
#include "foundation/list.h"
#include "foundation/own_string.h"

// The covering LP of the pattern generation: choose non-negative repetitions
// x of cutting patterns so that every row i (part type) is covered,
// sum over patterns of parts_quantity[i] x x >= demand[i], at minimum total
// cost. A dense two-phase tableau simplex with surplus and artificial
// columns, at most 201 pivots per phase and tolerance 1e-6 throughout.
struct t_simplex_solver {
    t_real_matrix tableau;        // m x n constraint rows
    t_real_matrix objective_row;  // 1 x n: the row that chooses the entering column
    t_real_matrix other_row;      // 1 x n: the other objective row
    t_real_matrix rhs;            // (m + 2) x 1: right-hand sides, then the two objective values
    t_int_matrix basis;           // 1 x m: the basic column of each row
    t_string version;

    t_simplex_solver();
    ~t_simplex_solver();

    // patterns: a t_list of P t_cutting_pattern, the columns in list order
    //   (a quantity missing from a pattern's array counts as 0);
    // m: number of rows; cost: P doubles; demand: m doubles (not changed);
    // fixed: P entries, -1 for a free pattern, otherwise the repetitions to
    //   which the pattern is fixed; null when every pattern is free;
    // fixed_count: the number of entries of `fixed` that are not -1 (0 when
    //   `fixed` is null).
    // The demand of each row less the fixed patterns' quantities (never below
    // 0) is covered by the F = P - fixed_count free patterns.
    // On success (true): objective = the minimum cost of the free patterns;
    // duals[i] = the dual price of row i; values[i] and basis[i] = value and
    // column of row i's basic variable, where columns 0 .. F - 1 are the free
    // patterns (column_map[k] = the pattern index of column k; column_map
    // needs room for P entries) and F .. F + m - 1 the surplus columns of the
    // rows. duals, values and basis hold m entries.
    // Phase 1 may end after 201 pivots; phase 2 reports success however it
    // ends (optimal, unbounded or after 201 pivots).
    // False for an infeasible LP (a row with demand left that no free pattern
    // covers) and for input that cannot be solved (m < 1, missing arrays,
    // non-finite costs or demands, a fixed array that does not agree with
    // fixed_count); the outputs are then not to be used. A row with nothing
    // left to cover needs no pattern.
    bool solve_patterns(const t_list& patterns, int32_t m, const double* cost, const double* demand,
                        const int32_t* fixed, int32_t fixed_count, double& objective, double* duals, double* values,
                        int32_t* basis_out, int32_t* column_map);

    t_simplex_solver(const t_simplex_solver&) = delete;
    t_simplex_solver& operator=(const t_simplex_solver&) = delete;

private:
    void clear_all();
    // The entering column among the first `columns` columns of objective_row,
    // -1 when there is none (the phase is optimal).
    int32_t entering_column(bool phase_one, int32_t columns) const;
    // The leaving row for column c, -1 when there is none (unbounded).
    int32_t leaving_row(int32_t c) const;
    void pivot(int32_t r, int32_t c, int32_t columns);
    // Pivots with one rule until no pivot happens or 201 pivots were made.
    void run_phase(bool phase_one, int32_t columns);
};

#endif
