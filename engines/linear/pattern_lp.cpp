#include "engines/linear/pattern_lp.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engines/linear/cutting_pattern.h"
#include "engines/linear/pattern_fixing.h"

namespace {

const double lp_tolerance = 1e-6;

// The nearest integer when the value lies within the tolerance of it, else
// the value itself, so that float noise such as 2.9999999 counts as 3 and
// is not cut down to 2 later.
double snap_to_integer(double value)
{
    const double nearest = std::round(value);
    return std::fabs(value - nearest) <= lp_tolerance ? nearest : value;
}

bool is_fractional(double value)
{
    return std::fabs(value - std::round(value)) > lp_tolerance;
}

t_cutting_pattern* pattern_at(const std::vector<t_cutting_pattern*>& patterns, int32_t j)
{
    return (j >= 0 && j < static_cast<int32_t>(patterns.size())) ? patterns[j] : nullptr;
}

}  // namespace

t_pattern_lp::~t_pattern_lp()
{
    empty_queue();
}

void t_pattern_lp::empty_queue()
{
    while (queue.count > 0) {
        delete static_cast<t_pattern_fixing*>(queue.front());
        queue.pop_front();
    }
}

bool t_pattern_lp::solve(const t_list& patterns, int32_t m, const double* cost, const double* demand,
                         int32_t max_steps, double* duals)
{
    empty_queue();
    const int32_t P = patterns.count;
    if (max_steps < 1 || m < 1 || P < 0 || !duals)
        return false;

    std::vector<t_cutting_pattern*> by_index;
    by_index.reserve(P);
    for (const t_list_node* node = patterns.head; node && static_cast<int32_t>(by_index.size()) < P; node = node->next)
        by_index.push_back(static_cast<t_cutting_pattern*>(t_list::item_of(node)));

    std::vector<double> lp_duals(m), lp_values(m);
    std::vector<int32_t> lp_basis(m), lp_columns(P > 0 ? P : 1);
    std::vector<double> first_values(m), last_duals(m);
    std::vector<int32_t> first_basis(m), first_columns(P > 0 ? P : 1);
    int32_t first_free = 0;
    bool solved_any = false;

    queue.push_back(new t_pattern_fixing(P));
    int32_t steps = 0;
    while (steps < max_steps && queue.count > 0) {
        t_pattern_fixing* f = static_cast<t_pattern_fixing*>(queue.front());
        double objective = 0.0;
        if (!solver.solve_patterns(patterns, m, cost, demand, f->fixed, f->fixed_count, objective, lp_duals.data(),
                                   lp_values.data(), lp_basis.data(), lp_columns.data()))
            break;
        const int32_t free_columns = P - f->fixed_count;
        last_duals = lp_duals;
        if (!solved_any) {
            solved_any = true;
            first_values = lp_values;
            first_basis = lp_basis;
            first_columns = lp_columns;
            first_free = free_columns;
        }

        // The first row whose basic column is a free pattern at a fractional
        // value fixes that pattern at the floor of the value.
        int32_t fractional_row = -1;
        for (int32_t i = 0; i < m; ++i) {
            if (lp_basis[i] < free_columns && lp_values[i] >= lp_tolerance && is_fractional(lp_values[i])) {
                fractional_row = i;
                break;
            }
        }
        if (fractional_row >= 0) {
            const int32_t j = lp_columns[lp_basis[fractional_row]];
            const double floor_value = std::floor(lp_values[fractional_row]);
            if (floor_value >= 2147483647.0)
                break;  // beyond any count: the first LP's values stand
            f->fixed[j] = static_cast<int32_t>(floor_value);
            f->fixed_count += 1;
            f->fixed_cost += floor_value * cost[j];
            queue.pop_front();
            queue.push_back(f);
            ++steps;
            continue;
        }

        // Integral: the basic free patterns and the fixed ones take their
        // repetitions.
        for (int32_t i = 0; i < m; ++i) {
            if (lp_basis[i] < free_columns && lp_values[i] >= lp_tolerance) {
                t_cutting_pattern* pattern = pattern_at(by_index, lp_columns[lp_basis[i]]);
                if (pattern)
                    pattern->repetitions = snap_to_integer(lp_values[i]);
            }
        }
        for (int32_t j = 0; j < P; ++j) {
            if (f->fixed[j] != -1) {
                t_cutting_pattern* pattern = pattern_at(by_index, j);
                if (pattern)
                    pattern->repetitions = f->fixed[j];
            }
        }
        for (int32_t i = 0; i < m; ++i)
            duals[i] = lp_duals[i];
        empty_queue();
        return true;
    }

    empty_queue();
    if (!solved_any)
        return false;

    // The step budget ran out, or a later LP failed: the first LP's values
    // stand, with the duals of the last LP solved.
    for (int32_t i = 0; i < m; ++i) {
        if (first_basis[i] < first_free && first_values[i] >= lp_tolerance) {
            t_cutting_pattern* pattern = pattern_at(by_index, first_columns[first_basis[i]]);
            if (pattern)
                pattern->repetitions = snap_to_integer(first_values[i]);
        }
    }
    for (int32_t i = 0; i < m; ++i)
        duals[i] = last_duals[i];
    return true;
}
