// Painting a 1000-piece layout on a 1280 x 1024 memory bitmap: the whole
// redraw of the results panel (clear, shapes, texts with every option on,
// render) and the geometry alone. Needs a display (xvfb-run).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "../tests/drawing/drawing_test_util.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "lang/ui_text.h"

namespace {

using namespace drawing_test;

void start_toolkit()
{
    // The static local set by a lambda starts the toolkit once per process, however many
    // benchmarks call redraw.
    static bool started = [] {
        // Name and argv are static so their storage outlives the lambda.
        static char name[] = "bench_drawing_wx";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // Overwrite flag 0 keeps any value already set in the environment.
        setenv("NO_AT_BRIDGE", "1", 0);
        // The instance is set before wxEntryStart so it is the one initialised, and CallOnInit
        // then runs its OnInit.
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "bench_drawing_wx: the toolkit could not start (run under xvfb-run)\n");
            // A failed start ends the process with status 1 instead of running the benchmarks
            // without a display.
            std::exit(1);
        }
        wxTheApp->CallOnInit();
        load_texts_english();
        return true;
    }();
    (void)started;
}

void redraw(benchmark::State& state, bool with_texts)
{
    start_toolkit();
    t_sheet_result layout;
    make_large_layout(layout);
    t_interface_settings_data options;
    show_everything(options.show_info_2d);
    const int width = 1280, height = 1024, margin = 20;
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    // The view points at this local layout, so the pointer is reset to null at the end before the
    // layout goes out of scope.
    g_layout_view.current_layout = &layout;
    t_drawing& drawing = g_layout_view.drawing;
    for (auto _ : state) {
        drawing.clear();
        build_layout_drawing(layout, drawing, options);
        // The scale restarts at 1 each pass, and fit_drawing_scale sets it from the fresh drawing.
        double scale = 1;
        fit_drawing_scale(width, height, margin, scale, drawing);
        if (with_texts)
            add_layout_texts(dc, layout, drawing, options, options.font, width, 1.0, 1.0, height, margin);
        render_layout_view(drawing, dc, width, height, margin, margin, scale, 1.0, false);
    }
    // Read before drawing.clear below. Without texts the counter holds whatever the layer kept
    // from the geometry.
    state.counters["texts"] = static_cast<const t_drawing_layer*>(drawing.layers.front())->texts.count;
    drawing.clear();
    g_layout_view.current_layout = nullptr;
}

void BM_redraw_with_texts_1000_pieces(benchmark::State& state) { redraw(state, true); }
void BM_redraw_geometry_1000_pieces(benchmark::State& state) { redraw(state, false); }

BENCHMARK(BM_redraw_with_texts_1000_pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_redraw_geometry_1000_pieces)->Unit(benchmark::kMillisecond);

}  // namespace
