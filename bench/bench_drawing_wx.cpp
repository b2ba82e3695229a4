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
    static bool started = [] {
        static char name[] = "bench_drawing_wx";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        setenv("NO_AT_BRIDGE", "1", 0);
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "bench_drawing_wx: the toolkit could not start (run under xvfb-run)\n");
            std::exit(1);
        }
        wxTheApp->CallOnInit();
        load_texts_english();
        return true;
    }();
    (void)started;
}

// 40 x 25 pieces of 61 x 44 on a 2440 x 1220 board, each with a label and a
// customer, a cut along every row and column, and a waste per column.
void make_large_layout(t_sheet_result& layout)
{
    set_board(layout, 2440, 1220);
    layout.quantity = 1;
    layout.area_covered = number(2440.0 * 1220 * 0.9);
    char text[32];
    for (int column = 0; column < 40; ++column) {
        for (int row = 0; row < 25; ++row) {
            t_placed_part& piece = add_piece(layout, column * 61, row * 44, 61, 44, 0x102030 * (row + column));
            std::snprintf(text, sizeof text, "P%d", column * 25 + row);
            piece.label = text;
            piece.customer = row % 2 ? "Acme" : "Smith & Sons";
        }
        add_cut(layout, column * 61, 0, column * 61, 1220);
        add_waste(layout, column * 61, 1100, 61, 120);
    }
    for (int row = 0; row < 25; ++row)
        add_cut(layout, 0, row * 44, 2440, row * 44);
}

void redraw(benchmark::State& state, bool with_texts)
{
    start_toolkit();
    t_sheet_result layout;
    make_large_layout(layout);
    t_interface_settings_data options;
    options.show_info_2d.show_part_size_2d = 1;
    options.show_info_2d.show_part_label_2d = 1;
    options.show_info_2d.show_customer_name_2d = 1;
    options.show_info_2d.show_waste_size_2d = 1;
    options.show_info_2d.show_color_pieces_2d = 1;
    const int width = 1280, height = 1024, margin = 20;
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    g_layout_view.current_layout = &layout;
    t_drawing& drawing = g_layout_view.drawing;
    for (auto _ : state) {
        drawing.clear();
        build_layout_drawing(layout, drawing, options);
        double scale = 1;
        fit_drawing_scale(width, height, margin, scale, drawing);
        if (with_texts)
            add_layout_texts(dc, layout, drawing, options, options.font, width, 1.0, 1.0, height, margin);
        render_layout_view(drawing, dc, width, height, margin, margin, scale, 1.0, false);
    }
    state.counters["texts"] = static_cast<const t_drawing_layer*>(drawing.layers.front())->texts.count;
    drawing.clear();
    g_layout_view.current_layout = nullptr;
}

void BM_redraw_with_texts_1000_pieces(benchmark::State& state) { redraw(state, true); }
void BM_redraw_geometry_1000_pieces(benchmark::State& state) { redraw(state, false); }

BENCHMARK(BM_redraw_with_texts_1000_pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_redraw_geometry_1000_pieces)->Unit(benchmark::kMillisecond);

}  // namespace
