// Outward offsetting of star-shaped outlines with many vertices; the
// complexity report shows how the time grows with the vertex count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "foundation/polygon_offset.h"

namespace {

// A counter-clockwise star-shaped outline with jagged radii: every other edge
// turns inwards, so the walk has concave corners to cut.
t_polygon jagged_outline(int count)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    t_polygon p(count);
    for (int i = 0; i < count; ++i) {
        const double a = 2 * 3.141592653589793 * i / count;
        const double r = 100 * (0.8 + 0.2 * unit(rng)) * (i % 2 == 0 ? 1.0 : 0.97);
        p.vertices[i] = t_point(r * std::cos(a), r * std::sin(a));
    }
    p.update_bounding_box();
    return p;
}

void BM_OffsetPolygon(benchmark::State& state)
{
    const t_polygon outline = jagged_outline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        t_polygon* raw = nullptr;
        t_inflated_polygon* result = offset_polygon(outline, true, raw, false, 0.5, 1e-6, 0.1);
        benchmark::DoNotOptimize(result->num_vertices);
        delete raw;
        delete result;
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_OffsetPolygon)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
