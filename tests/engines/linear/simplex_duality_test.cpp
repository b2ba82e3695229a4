/*
 * Cross-checks t_simplex_solver::solve_patterns against linear programming duality on thousands of
 * random covering problems, with and without fixed patterns. Each instance builds patterns, costs
 * and demands, and solves once. It then rebuilds the primal solution from basis, values and
 * column_map and compares its cost and coverage with the objective and the dual prices. Both tests
 * use fixed seeds, so every run draws the same instances.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engines/linear/cutting_pattern.h"
#include "engines/linear/simplex_solver.h"

namespace {

// Solves random covering problems of 3 to 8 rows and checks strong duality:
// the objective equals the dual prices times the (reduced) demands, no free
// pattern has a negative reduced cost, the duals are non-negative, and the
// primal values cover every row at the objective's cost. With `with_fixing`
// some patterns are fixed at small counts; the rows they over-cover have
// nothing left to cover.
void check_random_problems(uint32_t seed, int instances, bool with_fixing)
{
    std::mt19937 random(seed);
    int solved = 0;
    for (int instance = 0; instance < instances; ++instance) {
        // There are 3 to 8 rows and m to 3m patterns, so there are never fewer patterns than rows.
        const int m = 3 + static_cast<int>(random() % 6);
        const int P = m + static_cast<int>(random() % (2 * m + 1));
        std::vector<t_cutting_pattern*> patterns;
        t_list list;
        std::vector<double> cost(P), demand(m);
        for (int j = 0; j < P; ++j) {
            t_cutting_pattern* pattern = new t_cutting_pattern(m);
            for (int i = 0; i < m; ++i)
                pattern->parts_quantity[i] = (random() % 3 == 0) ? static_cast<int32_t>(random() % 5) : 0;
            if (j < m && pattern->parts_quantity[j] == 0)
                pattern->parts_quantity[j] = 1 + static_cast<int32_t>(random() % 3);  // every row coverable
            // Odd instances use whole costs from 1 to 10 and even ones costs from 0.5 in steps of
            // 0.001. Demands are whole numbers from 1 to 40, except when instance % 3 is 0; then
            // they run from 0 to just under 50 in steps of 0.001, so a demand can be 0.
            cost[j] = (instance % 2) ? 1.0 + static_cast<double>(random() % 10) : 0.5 + (random() % 10000) / 1000.0;
            patterns.push_back(pattern);
            list.push_back(pattern);
        }
        for (int i = 0; i < m; ++i)
            demand[i] = (instance % 3) ? static_cast<double>(1 + random() % 40) : (random() % 50000) / 1000.0;

        // Fixing only patterns beyond the first m keeps every row coverable.
        std::vector<int32_t> fixed(P, -1);
        int32_t fixed_count = 0;
        std::vector<double> reduced = demand;
        if (with_fixing) {
            for (int j = m; j < P; ++j) {
                if (random() % 2 == 0)
                    continue;
                // A fixed count of 0 still adds to fixed_count and removes the pattern from the
                // free columns, but leaves the demand unchanged.
                fixed[j] = static_cast<int32_t>(random() % 6);
                ++fixed_count;
                for (int i = 0; i < m; ++i)
                    reduced[i] -= fixed[j] * patterns[j]->parts_quantity[i];
            }
            // A row already over-covered by fixed copies keeps a demand of 0, not a negative one.
            for (int i = 0; i < m; ++i)
                if (reduced[i] < 0.0)
                    reduced[i] = 0.0;
        }
        const int F = P - fixed_count;

        std::vector<double> duals(m), values(m);
        std::vector<int32_t> basis(m), column_map(P);
        double objective = 0.0;
        t_simplex_solver solver;
        // The solver gets the original demand plus the fixed counts; the checks below use the
        // reduced demand it is expected to derive from them.
        const bool ok = solver.solve_patterns(list, m, cost.data(), demand.data(), with_fixing ? fixed.data() : nullptr,
                                              fixed_count, objective, duals.data(), values.data(), basis.data(),
                                              column_map.data());
        EXPECT_TRUE(ok) << "instance " << instance;
        if (ok) {
            ++solved;
            double dual_value = 0.0;
            for (int i = 0; i < m; ++i) {
                dual_value += duals[i] * reduced[i];
                EXPECT_GE(duals[i], -1e-6) << "instance " << instance;
            }
            EXPECT_NEAR(objective, dual_value, 1e-6) << "instance " << instance;
            for (int k = 0; k < F; ++k) {
                // column_map[k] names the pattern behind free column k, so only the F free
                // patterns are priced here.
                const int j = column_map[k];
                double priced = 0.0;
                for (int i = 0; i < m; ++i)
                    priced += patterns[j]->parts_quantity[i] * duals[i];
                EXPECT_GE(cost[j] - priced, -1e-6) << "instance " << instance << " pattern " << j;
            }
            std::vector<double> x(P, 0.0);
            // Basis columns below F are patterns and F to F+m-1 are surplus columns; values[i] is
            // the level of the column that is basic in row i.
            for (int i = 0; i < m; ++i) {
                EXPECT_GE(values[i], -1e-6);
                EXPECT_LT(basis[i], F + m);  // a pattern or a surplus column, never an artificial one
                if (basis[i] < F)
                    x[column_map[basis[i]]] = values[i];
            }
            double primal = 0.0;
            for (int j = 0; j < P; ++j) {
                if (fixed[j] != -1) {
                    // Fixed patterns never appear among the free columns, so their x stays 0.
                    EXPECT_EQ(x[j], 0.0);
                }
                primal += cost[j] * x[j];
            }
            EXPECT_NEAR(primal, objective, 1e-6) << "instance " << instance;
            for (int i = 0; i < m; ++i) {
                double covered = 0.0;
                for (int j = 0; j < P; ++j)
                    covered += patterns[j]->parts_quantity[i] * x[j];
                EXPECT_GE(covered, reduced[i] - 1e-6) << "instance " << instance << " row " << i;
            }
        }
        for (t_cutting_pattern* pattern : patterns)
            delete pattern;
    }
    // Every instance is built to be feasible, so a single failed solve fails the test.
    EXPECT_EQ(solved, instances);
}

}  // namespace

TEST(SimplexDuality, RandomCoveringProblems)
{
    check_random_problems(12345, 3000, false);
}

TEST(SimplexDuality, RandomCoveringProblemsWithFixedPatterns)
{
    check_random_problems(777, 2000, true);
}
