// Building the display list of a 1000-piece layout and adding its texts
// (every text option on) with a measurer of fixed extents.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "../tests/drawing/drawing_test_util.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_texts.h"
#include "lang/ui_text.h"

namespace {

using namespace drawing_test;

// 40 x 25 pieces of 61 x 48.8 on a 2440 x 1220 board, each with a label and
// a customer, a cut along every row and column, and a waste per column.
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

void BM_build_and_texts_1000_pieces(benchmark::State& state)
{
    load_texts_english();
    t_sheet_result layout;
    make_large_layout(layout);
    t_interface_settings_data options;
    options.show_info_2d.show_part_size_2d = 1;
    options.show_info_2d.show_part_label_2d = 1;
    options.show_info_2d.show_customer_name_2d = 1;
    options.show_info_2d.show_waste_size_2d = 1;
    options.show_info_2d.show_color_pieces_2d = 1;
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
