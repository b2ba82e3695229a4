// Deriving the wastes of a decoded strip individual: the reference that tests
// points against every piece (about the cube of the piece count) against the
// cover count over the grid cells (about its square). Both are run on the same
// decoded layouts of 50, 150 and 300 pieces, and their wastes are checked to
// be identical before timing.

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_individual_3.h"
#include "engines/sheet/sheet_part.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// One benchmark input: the candidate parts, the individual decoded from them and the region they
// were decoded on. Every decode and complete call on this layout passes the same kerf of 4.
struct t_decoded_layout {
    std::vector<t_sheet_part> candidates;
    t_sheet_individual_3 individual;
    int32_t length = 0;
    int32_t width = 0;
    int32_t kerf = 4;
};

// p random candidates (runs of equal parts, sides 40 to 320) decoded in a
// shuffled order on a region about 1.6 times their area, grown until every
// candidate is placed.
std::unique_ptr<t_decoded_layout> make_layout(int32_t p)
{
    std::unique_ptr<t_decoded_layout> d(new t_decoded_layout);
    t_lfsr113_random random;
    // Each piece count gets its own fixed seed, so a count builds the same candidates and order on
    // every run.
    random.seed(12345 + p);
    double area = 0;
    while (static_cast<int32_t>(d->candidates.size()) < p) {
        const int32_t length = random.uniform_int(40, 320);
        const int32_t width = random.uniform_int(40, 320);
        const int32_t run = random.uniform_int(1, 6);
        // A run stops early once p candidates exist, so the last run may be shorter than its draw.
        // Each index equals the candidate's position in the vector.
        for (int32_t k = 0; k < run && static_cast<int32_t>(d->candidates.size()) < p; ++k) {
            t_sheet_part part;
            part.length = length;
            part.width = width;
            part.allow_rotation = 1;
            part.index = static_cast<int32_t>(d->candidates.size());
            part.fit_count = 1;
            d->candidates.push_back(part);
            area += static_cast<double>(length) * width;
        }
    }
    // The square root of 1.6 times the parts' area is the side of a square with that area. The
    // region is 1.5 times that long and two thirds as wide, so the area is kept. For example, area
    // 1,000,000 gives scale 1264.9, length 1897 and width 843.
    double scale = std::sqrt(area * 1.6);
    for (;;) {
        d->length = static_cast<int32_t>(scale * 1.5);
        d->width = static_cast<int32_t>(scale / 1.5);
        d->individual.allocate(p, p);
        d->individual.L = d->length;
        d->individual.W = d->width;
        // Fisher–Yates shuffle of the decode order, with j drawn from 0 to i inclusive. Each
        // attempt shuffles again, so a retry changes the order as well as the region.
        for (int32_t i = p - 1; i > 0; --i) {
            const int32_t j = random.uniform_int(0, i);
            const int32_t t = d->individual.order[i];
            d->individual.order[i] = d->individual.order[j];
            d->individual.order[j] = t;
        }
        d->individual.decode(d->candidates.data(), d->length, d->width, d->kerf, nullptr, nullptr);
        // Fewer pieces than candidates means the region was too small. Both sides grow by 10% and
        // the decode is retried; the loop ends only when every candidate is placed.
        if (d->individual.num_pieces == p)
            break;
        scale *= 1.1;
    }
    return d;
}

t_decoded_layout& layout_of(int32_t p)
{
    // A layout is built once per piece count and shared by both benchmarks. Both therefore time
    // the same decoded pieces, and the build stays out of the timing.
    static std::map<int32_t, std::unique_ptr<t_decoded_layout>> layouts;
    std::unique_ptr<t_decoded_layout>& slot = layouts[p];
    if (!slot)
        slot = make_layout(p);
    return *slot;
}

bool same_wastes(const t_sheet_individual_3& a, const t_sheet_individual_3& b)
{
    // The totals are compared first. Wastes are then compared position by position, so the same
    // rectangles in another order count as different.
    if (a.num_wastes != b.num_wastes || a.waste_surface != b.waste_surface || a.area_max1 != b.area_max1 ||
        a.area_max2 != b.area_max2 || a.area_max3 != b.area_max3)
        return false;
    for (int32_t i = 0; i < a.num_wastes; ++i) {
        const t_sheet_waste& x = a.wastes[i];
        const t_sheet_waste& y = b.wastes[i];
        if (x.top_x != y.top_x || x.top_y != y.top_y || x.bottom_x != y.bottom_x || x.bottom_y != y.bottom_y ||
            x.width != y.width || x.height != y.height)
            return false;
    }
    return true;
}

// Runs both versions once and compares their wastes.
bool outputs_identical(t_decoded_layout& d)
{
    // The copy takes only the decoded pieces. Each version then completes its own individual from
    // the same pieces, so only the completion step is compared. Afterwards d.individual holds the
    // wastes of the point-test version.
    t_sheet_individual_3 copy;
    copy.allocate(d.individual.part_count, d.individual.capacity);
    for (int32_t i = 0; i < d.individual.num_pieces; ++i)
        copy.pieces[i] = d.individual.pieces[i];
    copy.num_pieces = d.individual.num_pieces;
    d.individual.complete_by_point_tests(d.length, d.width, d.kerf);
    copy.complete(d.length, d.width, d.kerf);
    return same_wastes(d.individual, copy);
}

void report(benchmark::State& state, const t_decoded_layout& d)
{
    state.counters["pieces"] = d.individual.num_pieces;
    state.counters["wastes"] = d.individual.num_wastes;
}

void BM_complete_by_point_tests(benchmark::State& state)
{
    t_decoded_layout& d = layout_of(static_cast<int32_t>(state.range(0)));
    if (!outputs_identical(d)) {
        state.SkipWithError("the two versions differ");
        return;
    }
    // Only the completion call is inside the timed loop. DoNotOptimize on the wastes keeps the
    // call's result observable.
    for (auto _ : state) {
        d.individual.complete_by_point_tests(d.length, d.width, d.kerf);
        benchmark::DoNotOptimize(d.individual.wastes);
    }
    report(state, d);
}

void BM_complete_indexed(benchmark::State& state)
{
    t_decoded_layout& d = layout_of(static_cast<int32_t>(state.range(0)));
    if (!outputs_identical(d)) {
        state.SkipWithError("the two versions differ");
        return;
    }
    for (auto _ : state) {
        d.individual.complete(d.length, d.width, d.kerf);
        benchmark::DoNotOptimize(d.individual.wastes);
    }
    report(state, d);
}

}  // namespace

// Each version runs on the 50-, 150- and 300-piece layouts and is reported in milliseconds.
BENCHMARK(BM_complete_by_point_tests)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_complete_indexed)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
