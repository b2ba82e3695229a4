#include "engines/sheet/knapsack_patterns.h"

#include "foundation/tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool solve_knapsack_dp(const double* values, const int32_t* sizes, int32_t count, int32_t capacity, int32_t limit_b,
                       int32_t limit_e, t_cutting_pattern& pattern)
{
    if (!values || !sizes || count <= 0 || capacity < 0 || capacity > knapsack_capacity_limit)
        return false;
    if (!pattern.parts_quantity || pattern.parts_count < count)
        return false;

    const int64_t K = capacity;
    const int64_t b = limit_b;
    const int64_t e = limit_e;
    const size_t n = static_cast<size_t>(capacity) + 1;
    std::vector<double> best(n, -1.0);  // -1: size not reached
    std::vector<int32_t> last(n, -1);   // item that reached the size last
    std::vector<int32_t> reached;       // reached sizes in the order they were reached
    best[0] = 0.0;
    reached.push_back(0);

    int64_t best_size = -1;
    double best_total = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        const int64_t s = sizes[i];
        if (!(v > 1e-6) || !std::isfinite(v) || s <= 0)
            continue;
        // The list grows during the pass, so the item may be taken again on
        // a size that it reached itself.
        for (size_t k = 0; k < reached.size(); ++k) {
            const int64_t r = reached[k];
            const int64_t t = r + s;
            if (t > K)
                continue;
            const size_t ti = static_cast<size_t>(t);
            const bool unreached = best[ti] < 0.0;
            if (unreached)
                reached.push_back(static_cast<int32_t>(t));
            const double candidate = best[static_cast<size_t>(r)] + v;
            if (unreached || best[ti] < candidate - 1e-6) {
                best[ti] = candidate;
                last[ti] = i;
                if (best[ti] > best_total && (t <= K - b - e || t >= K - b)) {
                    best_total = best[ti];
                    best_size = t;
                }
            }
        }
    }
    if (best_size < 0)
        return false;

    // The sizes are counted back through the item that reached each size
    // last. A size can improve after a larger size was built on it, so the
    // items counted back may be worth more than the total recorded for the
    // best size: the shadow cost is the value of the items counted.
    pattern.reset();
    double value = 0.0;
    int64_t used = 0;
    int64_t t = best_size;
    while (t > 0) {
        const int32_t item = last[static_cast<size_t>(t)];
        if (item < 0) {
            --t;
            continue;
        }
        ++pattern.parts_quantity[item];
        value += values[item];
        used += sizes[item];
        t -= sizes[item];
    }
    pattern.shadow_cost = value;
    pattern.utilized_part_length = static_cast<double>(used);
    pattern.unused_length = static_cast<double>(K - used);
    return true;
}

void sort_items_by_ratio(const double* values, const int32_t* sizes, int32_t count, int32_t* order)
{
    if (!values || !sizes || !order || count <= 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order, order + count, [&](int32_t a, int32_t b) {
        const bool a_valid = sizes[a] > 0;
        const bool b_valid = sizes[b] > 0;
        if (a_valid != b_valid)
            return a_valid;
        if (a_valid) {
            const double ra = values[a] / sizes[a];
            const double rb = values[b] / sizes[b];
            const int c = compare_within(ra, rb, 1e-10);
            if (c != 0)
                return c > 0;
        }
        return a < b;
    });
}

bool solve_knapsack_greedy(const double* values, const int32_t* sizes, int32_t count, int32_t capacity,
                           t_cutting_pattern& pattern)
{
    if (!values || !sizes || count <= 0)
        return false;
    if (!pattern.parts_quantity || pattern.parts_count < count)
        return false;
    std::vector<int32_t> order(static_cast<size_t>(count));
    sort_items_by_ratio(values, sizes, count, order.data());

    pattern.reset();
    const int64_t K = capacity;
    int64_t used = 0;
    // One pass takes every item as often as it fits into what is left, so a
    // second pass could not add anything: the pass ends the filling even when
    // some room stays below the smallest item.
    for (int32_t k = 0; k < count && used < K; ++k) {
        const int32_t i = order[static_cast<size_t>(k)];
        const int64_t s = sizes[i];
        if (s <= 0 || !(values[i] > 1e-6) || !std::isfinite(values[i]) || s > K - used)
            continue;
        const int64_t times = (K - used) / s;
        pattern.parts_quantity[i] += static_cast<int32_t>(std::min<int64_t>(times, INT32_MAX));
        pattern.shadow_cost += static_cast<double>(times) * values[i];
        used += times * s;
    }
    pattern.utilized_part_length = static_cast<double>(used);
    pattern.unused_length = static_cast<double>(K - used);
    return true;
}
