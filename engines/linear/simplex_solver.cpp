#include "engines/linear/simplex_solver.h"

#include <cmath>

#include "engines/linear/cutting_pattern.h"
#include "foundation/tolerance.h"

namespace {

const double simplex_tolerance = 1e-6;
// A phase stops after the pivot that follows this many.
const int32_t pivot_budget = 200;

}  // namespace

t_simplex_solver::t_simplex_solver() : version("1.0.0.1") {}

t_simplex_solver::~t_simplex_solver()
{
    clear_all();
}

void t_simplex_solver::clear_all()
{
    basis.clear();
    rhs.clear();
    other_row.clear();
    objective_row.clear();
    tableau.clear();
}

int32_t t_simplex_solver::entering_column(bool phase_one, int32_t columns) const
{
    const double* row = objective_row.data[0];
    int32_t choice = -1;
    double best = 0.0;
    if (phase_one) {
        // Largest entry; among near-equal entries the last column wins.
        for (int32_t j = 0; j < columns; ++j) {
            if (row[j] >= simplex_tolerance && row[j] >= best - simplex_tolerance) {
                choice = j;
                best = row[j];
            }
        }
    } else {
        // Most negative entry; among near-equal entries the first column wins.
        for (int32_t j = 0; j < columns; ++j) {
            if (row[j] <= simplex_tolerance && row[j] <= best - simplex_tolerance) {
                choice = j;
                best = row[j];
            }
        }
    }
    return choice;
}

int32_t t_simplex_solver::leaving_row(int32_t c) const
{
    const int32_t m = tableau.rows;
    const int32_t* basic = basis.data[0];
    double best = 1.7e308;
    int32_t choice = -1;
    for (int32_t i = 0; i < m; ++i) {
        const double entry = tableau.data[i][c];
        if (entry < simplex_tolerance)
            continue;
        const double ratio = rhs.data[i][0] / entry;
        if (ratio <= best - simplex_tolerance) {
            choice = i;
            best = ratio;
        } else if (choice >= 0 && equal_within(ratio, best, simplex_tolerance) && basic[i] < basic[choice]) {
            // A tie leaves the row whose basic column is smaller.
            choice = i;
        }
    }
    return choice;
}

void t_simplex_solver::pivot(int32_t r, int32_t c, int32_t columns)
{
    const int32_t m = tableau.rows;
    double* pivot_row = tableau.data[r];
    const double p = pivot_row[c];
    const double pivot_rhs = rhs.data[r][0];

    for (int32_t i = 0; i < m; ++i) {
        if (i == r)
            continue;
        double* row = tableau.data[i];
        const double f = row[c] / p;
        if (f == 0.0)
            continue;
        for (int32_t j = 0; j < columns; ++j)
            row[j] -= f * pivot_row[j];
        rhs.data[i][0] -= f * pivot_rhs;
    }

    double* objective = objective_row.data[0];
    const double g = objective[c] / p;
    for (int32_t j = 0; j < columns; ++j)
        objective[j] -= g * pivot_row[j];
    rhs.data[m + 1][0] -= g * pivot_rhs;

    double* other = other_row.data[0];
    const double h = other[c] / p;
    for (int32_t j = 0; j < columns; ++j)
        other[j] -= h * pivot_row[j];
    rhs.data[m][0] -= h * pivot_rhs;

    for (int32_t j = 0; j < columns; ++j)
        pivot_row[j] /= p;
    rhs.data[r][0] = pivot_rhs / p;
}

void t_simplex_solver::run_phase(bool phase_one, int32_t columns)
{
    int32_t pivots = 0;
    for (;;) {
        const int32_t c = entering_column(phase_one, columns);
        if (c < 0)
            return;  // optimal
        const int32_t r = leaving_row(c);
        if (r < 0)
            return;  // unbounded
        basis.data[0][r] = c;
        pivot(r, c, columns);
        if (++pivots > pivot_budget)
            return;
    }
}

bool t_simplex_solver::solve_patterns(const t_list& patterns, int32_t m, const double* cost, const double* demand,
                                      const int32_t* fixed, int32_t fixed_count, double& objective, double* duals,
                                      double* values, int32_t* basis_out, int32_t* column_map)
{
    clear_all();
    const int32_t P = patterns.count;
    if (m < 1 || P < 0 || !demand || !duals || !values || !basis_out || (P > 0 && (!cost || !column_map)))
        return false;
    for (int32_t i = 0; i < m; ++i)
        if (!std::isfinite(demand[i]))
            return false;

    // The free patterns and the fixed count must agree.
    int32_t F = P;
    if (fixed) {
        F = 0;
        for (int32_t j = 0; j < P; ++j) {
            if (fixed[j] == -1)
                ++F;
            else if (fixed[j] < 0)
                return false;
        }
    }
    if (P - F != fixed_count)
        return false;
    for (int32_t j = 0; j < P; ++j)
        if ((!fixed || fixed[j] == -1) && !std::isfinite(cost[j]))
            return false;

    const int32_t n = F + 2 * m;
    tableau.allocate(m, n);
    objective_row.allocate(1, n);
    other_row.allocate(1, n);
    rhs.allocate(m + 2, 1);
    basis.allocate(1, m);

    // Step 1: the free patterns become the columns in list order; the fixed
    // ones take their share of the demand.
    for (int32_t i = 0; i < m; ++i)
        rhs.data[i][0] = demand[i];
    int32_t k = 0;
    int32_t j = 0;
    for (const t_list_node* node = patterns.head; node && j < P; node = node->next, ++j) {
        const t_cutting_pattern* pattern = static_cast<const t_cutting_pattern*>(t_list::item_of(node));
        if (!fixed || fixed[j] == -1) {
            column_map[k] = j;
            double column_sum = 0.0;
            for (int32_t i = 0; i < m; ++i) {
                const double q = pattern ? pattern->quantity(i) : 0.0;
                tableau.data[i][k] = q;
                column_sum += q;
            }
            objective_row.data[0][k] = column_sum;
            other_row.data[0][k] = cost[j];
            ++k;
        } else if (pattern) {
            for (int32_t i = 0; i < m; ++i)
                rhs.data[i][0] -= static_cast<double>(fixed[j]) * pattern->quantity(i);
        }
    }

    // Step 2: surplus and artificial columns. A row that the fixed patterns
    // already cover needs nothing more: its demand stays at 0, never below,
    // since the artificial start basis needs right-hand sides of 0 or more.
    double demand_sum = 0.0;
    for (int32_t i = 0; i < m; ++i) {
        if (rhs.data[i][0] < 0.0)
            rhs.data[i][0] = 0.0;
        tableau.data[i][F + i] = -1.0;
        tableau.data[i][F + m + i] = 1.0;
        objective_row.data[0][F + i] = -1.0;
        basis.data[0][i] = F + m + i;
        demand_sum += rhs.data[i][0];
    }
    // Step 3: the two objective values.
    rhs.data[m + 1][0] = demand_sum;
    rhs.data[m][0] = 0.0;

    // Phase 1: drive the artificial columns out.
    run_phase(true, n);
    if (!equal_within(rhs.data[m + 1][0], 0.0, simplex_tolerance)) {
        clear_all();  // some row cannot be covered
        return false;
    }
    // An artificial column can stay basic at value 0, in a row with nothing
    // left to cover (a demand of 0) that no free pattern serves. The row
    // still has a non-zero entry outside the artificial columns (at least its
    // surplus column), and a pivot on it changes no value, so the artificial
    // column leaves the basis there; only a row without such an entry fails.
    for (int32_t i = 0; i < m; ++i) {
        if (basis.data[0][i] < F + m)
            continue;
        int32_t best_column = -1;
        double best_entry = 0.0;
        for (int32_t c = 0; c < F + m; ++c) {
            const double entry = std::fabs(tableau.data[i][c]);
            if (entry >= simplex_tolerance && (best_column < 0 || entry > best_entry)) {
                best_column = c;
                best_entry = entry;
            }
        }
        if (best_column < 0 || !equal_within(rhs.data[i][0], 0.0, simplex_tolerance)) {
            clear_all();
            return false;
        }
        rhs.data[i][0] = 0.0;
        basis.data[0][i] = best_column;
        pivot(i, best_column, n);
    }

    // Switch: the artificial columns are dropped (the phases only look at
    // the first F + m columns from here on) and the cost row takes over.
    const int32_t columns = F + m;
    for (int32_t c = 0; c < n; ++c) {
        const double t = objective_row.data[0][c];
        objective_row.data[0][c] = other_row.data[0][c];
        other_row.data[0][c] = t;
    }
    rhs.data[m + 1][0] = rhs.data[m][0];

    // Phase 2 reports success however it ends.
    run_phase(false, columns);
    tableau.clear();
    other_row.clear();

    objective = -rhs.data[m + 1][0];
    for (int32_t i = 0; i < m; ++i) {
        duals[i] = objective_row.data[0][F + i];
        values[i] = rhs.data[i][0];
        basis_out[i] = basis.data[0][i];
    }
    clear_all();
    return true;
}
