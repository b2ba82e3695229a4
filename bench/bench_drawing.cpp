// Building the display list of a 1000-piece layout and adding its texts
// (every text option on) with a measurer of fixed extents.

#include <benchmark/benchmark.h>


#include "../tests/drawing/drawing_test_util.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_texts.h"
#include "lang/ui_text.h"

namespace {

using namespace drawing_test;

void BM_build_and_texts_1000_pieces(benchmark::State& state)
{
    load_texts_english();
    t_sheet_result layout;
    make_large_layout(layout);
    t_interface_settings_data options;
    show_everything(options.show_info_2d);
    t_fixed_measurer measurer(7, 15);
    t_drawing drawing;
    for (auto _ : state) {
        drawing.clear();
        build_layout_drawing(layout, drawing, options);
        add_layout_texts(measurer, layout, drawing, options, options.font, 1280, 1.0, 1.0, 1024, 20);
        benchmark::DoNotOptimize(drawing.layers.head);
    }
    state.counters["texts"] = static_cast<const t_drawing_layer*>(drawing.layers.front())->texts.count;
}
BENCHMARK(BM_build_and_texts_1000_pieces)->Unit(benchmark::kMillisecond);

}  // namespace
