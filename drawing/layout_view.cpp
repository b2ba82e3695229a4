/*
 * Defines the one drawing state and the lock-free progress handshake between the optimisation
 * worker and the main window: start_optimization resets both fields, the worker counts and then
 * finishes, and the main window polls.
 */
#include "drawing/layout_view.h"

t_layout_view g_layout_view;

t_layout_view::t_layout_view()
    : dragged_piece(nullptr), current_layout(nullptr), current_layout_index(-1), zoom(20), zoom_base(20),
      dragged_piece_index(-1), clicked_piece_index(-1), clicked_waste_index(-1), clicked_cut_index(-1),
      accept_state(0), editor_scale(1.0), editor_decimals(3), progress_count(0), optimization_done(1),
      results_from_file(0), origin_x(0), origin_y(0), scale(1.0), fit_scale(1.0), screen_ppi_x(0), screen_ppi_y(0)
{
}

void t_layout_view::start_optimization()
{
    progress_count.store(0, std::memory_order_relaxed);
    optimization_done.store(0, std::memory_order_release);
}

void t_layout_view::count_progress() { progress_count.fetch_add(1, std::memory_order_relaxed); }

void t_layout_view::finish_optimization() { optimization_done.store(1, std::memory_order_release); }

bool t_layout_view::is_optimization_done() const { return optimization_done.load(std::memory_order_acquire) == 1; }

uint32_t t_layout_view::progress_reports() const { return progress_count.load(std::memory_order_relaxed); }

// Example: 1234 reports show 34.
int32_t t_layout_view::progress_gauge_value() const { return static_cast<int32_t>(progress_reports() % 100u); }
