// The drawing state of the results page: its initial values and the two
// fields shared with the worker thread.

#include <gtest/gtest.h>

#include <thread>

#include "drawing/layout_view.h"

namespace {

TEST(LayoutView, InitialValues)
{
    t_layout_view view;
    EXPECT_EQ(view.drawing.layers.count, 0);
    EXPECT_EQ(view.dragged_piece, nullptr);
    EXPECT_EQ(view.current_layout, nullptr);
    EXPECT_EQ(view.current_layout_index, -1);
    EXPECT_EQ(view.zoom, 20);
    EXPECT_EQ(view.zoom_base, 20);
    EXPECT_EQ(view.dragged_piece_index, -1);
    EXPECT_EQ(view.clicked_piece_index, -1);
    EXPECT_EQ(view.clicked_waste_index, -1);
    EXPECT_EQ(view.clicked_cut_index, -1);
    EXPECT_EQ(view.accept_state, 0);
    EXPECT_EQ(view.editor_scale, 1.0);
    EXPECT_EQ(view.editor_decimals, 3);
    EXPECT_EQ(view.progress_reports(), 0u);
    EXPECT_TRUE(view.is_optimization_done());
    EXPECT_EQ(view.results_from_file, 0);
    EXPECT_EQ(view.origin_x, 0);
    EXPECT_EQ(view.origin_y, 0);
    EXPECT_EQ(view.scale, 1.0);
    EXPECT_EQ(view.fit_scale, 1.0);
    EXPECT_EQ(view.screen_ppi_x, 0);
    EXPECT_EQ(view.screen_ppi_y, 0);
    EXPECT_EQ(g_layout_view.current_layout, nullptr);
    EXPECT_EQ(g_layout_view.zoom, 20);
}

TEST(LayoutView, GaugeValueWrapsWithoutGoingNegative)
{
    t_layout_view view;
    view.start_optimization();
    EXPECT_FALSE(view.is_optimization_done());
    for (int i = 0; i < 250; ++i)
        view.count_progress();
    EXPECT_EQ(view.progress_reports(), 250u);
    EXPECT_EQ(view.progress_gauge_value(), 50);
    // Past the top of the counter it wraps to 0 (defined for the unsigned
    // counter); the gauge stays within 0 to 99.
    view.progress_count.store(0xFFFFFFFFu);
    EXPECT_EQ(view.progress_gauge_value(), int32_t(0xFFFFFFFFu % 100));
    view.count_progress();
    EXPECT_EQ(view.progress_reports(), 0u);
    EXPECT_EQ(view.progress_gauge_value(), 0);
    view.finish_optimization();
    EXPECT_TRUE(view.is_optimization_done());
}

// The worker counts a million reports and then says it is done; the reader
// polls like the timer, and once it sees done it must see the full count
// (and the results written before it).
TEST(LayoutView, ReaderThatSeesDoneSeesEverythingBefore)
{
    t_layout_view view;
    view.start_optimization();
    int results = 0;  // written by the worker before done, read after
    std::thread worker([&] {
        for (int i = 0; i < 1000000; ++i)
            view.count_progress();
        results = 42;
        view.finish_optimization();
    });
    uint32_t last = 0;
    while (!view.is_optimization_done()) {
        const uint32_t now = view.progress_reports();
        EXPECT_GE(now, last);  // one writer: the count never goes back
        last = now;
        EXPECT_GE(view.progress_gauge_value(), 0);
    }
    EXPECT_EQ(view.progress_reports(), 1000000u);
    EXPECT_EQ(results, 42);
    worker.join();
}

}  // namespace
