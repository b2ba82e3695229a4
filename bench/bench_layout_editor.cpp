// The layout editing engine on a 500-piece layout: one insertion, one
// removal and one move, each after reloading the layout the way the editing
// bridge does before every edit.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editing/layout_editor_engine.h"

namespace {

using t_rect = std::array<int32_t, 4>;

// The sheet's length and width, and the cut thickness given both to set_cutter_thickness and to
// every cut.
const int32_t k_length = 60000;
const int32_t k_width = 30000;
const int32_t k_kerf = 4;

// Each rectangle is top_x, top_y, bottom_x, bottom_y, in the order layout_500 copies them out of
// the engine.
struct t_stored_layout {
    std::vector<t_rect> pieces;
    std::vector<t_rect> wastes;
    std::vector<t_rect> cuts;
};

// Resets the engine to a stored layout: each count is set first, then each entry by its index. A
// piece gets its own index as its last argument.
void load(t_layout_editor_engine& engine, const t_stored_layout& stored)
{
    engine.set_sheet(k_length, k_width, 0, 0, 0, 0);
    engine.set_number_of_pieces(int32_t(stored.pieces.size()));
    for (size_t i = 0; i < stored.pieces.size(); i++) {
        const t_rect& r = stored.pieces[i];
        engine.set_piece(int32_t(i), r[0], r[1], r[2], r[3], 0, int64_t(i));
    }
    engine.set_number_of_wastes(int32_t(stored.wastes.size()));
    for (size_t i = 0; i < stored.wastes.size(); i++) {
        const t_rect& r = stored.wastes[i];
        engine.set_waste(int32_t(i), r[0], r[1], r[2], r[3]);
    }
    engine.set_number_of_cuts(int32_t(stored.cuts.size()));
    for (size_t i = 0; i < stored.cuts.size(); i++) {
        const t_rect& r = stored.cuts[i];
        engine.set_cut(int32_t(i), r[0], r[1], r[2], r[3], k_kerf);
    }
}

// 500 pieces of a few sizes, each pointed at the top-left corner of the
// first waste that takes it.
const t_stored_layout& layout_500()
{
    // Built on the first call and then returned as is while it holds pieces. If no piece could be
    // placed, the building runs again on each call.
    static t_stored_layout stored;
    if (!stored.pieces.empty())
        return stored;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(k_kerf);
    // The building starts from a single waste that covers the whole sheet.
    stored.wastes.push_back({0, 0, k_length, k_width});
    load(engine, stored);
    const int32_t sizes[4][2] = {{1200, 700}, {900, 500}, {1500, 800}, {600, 600}};
    // The sizes cycle with n % 4, so n = 5 uses 900 x 500. The n < 5000 bound ends the loop even
    // when pieces stop fitting before 500.
    for (int32_t n = 0; engine.get_number_of_pieces() < 500 && n < 5000; n++) {
        const int32_t* size = sizes[n % 4];
        // Each piece goes into the first waste that can_insert_piece accepts. If no waste accepts
        // it, that attempt places nothing.
        for (int32_t w = 0; w < engine.get_number_of_wastes(); w++) {
            const t_sheet_waste& waste = engine.layout->wastes[w];
            uint8_t ok = 0;
            engine.can_insert_piece(waste.top_x, waste.top_y, waste.top_x + size[0], waste.top_y + size[1], 0, ok);
            if (!ok)
                continue;
            int32_t used, a, b, ca, cb;
            engine.insert_piece(waste.top_x, waste.top_y, waste.top_x + size[0], waste.top_y + size[1], 0, 0, 0,
                                used, a, b, ca, cb, ok);
            break;
        }
    }
    // The wastes are cleared to drop the starting whole-sheet one, then refilled with the engine's
    // wastes and cuts after the insertions.
    stored.pieces.clear();
    stored.wastes.clear();
    for (int32_t i = 0; i < engine.get_number_of_pieces(); i++) {
        const t_sheet_piece& p = engine.layout->pieces[i];
        stored.pieces.push_back({p.top_x, p.top_y, p.bottom_x, p.bottom_y});
    }
    for (int32_t i = 0; i < engine.get_number_of_wastes(); i++) {
        const t_sheet_waste& w = engine.layout->wastes[i];
        stored.wastes.push_back({w.top_x, w.top_y, w.bottom_x, w.bottom_y});
    }
    for (int32_t i = 0; i < engine.get_number_of_cuts(); i++) {
        const t_sheet_cut& c = engine.layout->cuts[i];
        stored.cuts.push_back({c.top_x, c.top_y, c.bottom_x, c.bottom_y});
    }
    return stored;
}

// The largest waste: the target of the insertion and of the move.
t_rect largest_waste(const t_stored_layout& stored)
{
    // front() needs at least one waste. On equal areas the earlier waste is kept.
    t_rect best = stored.wastes.front();
    for (const t_rect& w : stored.wastes)
        if (int64_t(w[2] - w[0]) * (w[3] - w[1]) > int64_t(best[2] - best[0]) * (best[3] - best[1]))
            best = w;
    return best;
}

void BM_layout_editor_insert(benchmark::State& state)
{
    const t_stored_layout& stored = layout_500();
    const t_rect target = largest_waste(stored);
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(k_kerf);
    uint8_t inserted = 0;
    for (auto _ : state) {
        // The layout is reloaded on every iteration so each timed edit starts from the same
        // layout. The reload's time is part of the measurement.
        load(engine, stored);
        uint8_t ok = 0;
        // The 300 x 200 piece sits at the target's top-left corner. The ok from this check is
        // overwritten by insert_piece.
        engine.can_insert_piece(target[0], target[1], target[0] + 300, target[1] + 200, 0, ok);
        int32_t used, a, b, ca, cb;
        engine.insert_piece(target[0], target[1], target[0] + 300, target[1] + 200, 0, 0, 0, used, a, b, ca, cb, ok);
        benchmark::DoNotOptimize(ok);
        // Only the last iteration's result reaches the counter.
        inserted = ok;
    }
    state.counters["pieces"] = double(stored.pieces.size());
    state.counters["inserted"] = inserted;
}
BENCHMARK(BM_layout_editor_insert)->Unit(benchmark::kMillisecond);

void BM_layout_editor_remove(benchmark::State& state)
{
    const t_stored_layout& stored = layout_500();
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(k_kerf);
    for (auto _ : state) {
        load(engine, stored);
        // Removes the middle piece, index 250 when there are 500 pieces.
        engine.remove_piece(int32_t(stored.pieces.size() / 2));
        benchmark::DoNotOptimize(engine.layout->num_cuts);
    }
    state.counters["pieces"] = double(stored.pieces.size());
}
BENCHMARK(BM_layout_editor_remove)->Unit(benchmark::kMillisecond);

void BM_layout_editor_move(benchmark::State& state)
{
    const t_stored_layout& stored = layout_500();
    const t_rect target = largest_waste(stored);
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(k_kerf);
    const int32_t index = int32_t(stored.pieces.size() / 2);
    const t_rect& piece = stored.pieces[size_t(index)];
    uint8_t moved = 0;
    for (auto _ : state) {
        load(engine, stored);
        uint8_t ok = 0;
        // The piece keeps its width and height and only its top-left corner moves to the target's.
        engine.move_piece(index, target[0], target[1], target[0] + piece[2] - piece[0],
                          target[1] + piece[3] - piece[1], 0, 0, ok);
        benchmark::DoNotOptimize(ok);
        moved = ok;
    }
    state.counters["pieces"] = double(stored.pieces.size());
    state.counters["moved"] = moved;
}
BENCHMARK(BM_layout_editor_move)->Unit(benchmark::kMillisecond);

} // namespace
