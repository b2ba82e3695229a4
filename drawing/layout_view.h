// The drawing state of the results page: the display list of the shown
// layout, the layout itself, zoom and pan, the items picked with the mouse,
// the accept state, the layout editor's unit factor and the two progress
// fields that the optimisation's worker thread shares with the main window.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/placed_part.h"
#include "data/sheet_result.h"
#include "drawing/drawing.h"

struct t_layout_view {
    t_drawing drawing;                 // display list of the shown layout
    t_placed_part* dragged_piece;      // piece being dragged (not owned)
    t_sheet_result* current_layout;    // shown layout, in the project's results (not owned); null: none
    int32_t current_layout_index;      // its index in that list, -1 when none
    int32_t zoom;                      // zoom numerator
    int32_t zoom_base;                 // zoom denominator
    int32_t dragged_piece_index;       // -1 when nothing is dragged
    int32_t clicked_piece_index;       // item under the pointer at the last right click, -1: none
    int32_t clicked_waste_index;
    int32_t clicked_cut_index;
    int32_t accept_state;              // 0 nothing to accept, 1 can be accepted, 2 accepted
    double editor_scale;               // layout units to the layout editor's integer units
    int32_t editor_decimals;           // decimals that go with editor_scale

    // Shared with the worker thread without a lock: the worker adds to the
    // count at every progress report and sets the done flag as its last step;
    // the main window's timer reads both. Use the member functions below.
    // The count wraps at 2^32 (defined for an unsigned atomic).
    std::atomic<uint32_t> progress_count;
    std::atomic<uint8_t> optimization_done;  // 0 while a run is active, 1 otherwise

    uint8_t results_from_file;         // 1 when the shown results came from a project file
    int32_t origin_x;                  // pixel origin of the renderers on the results panel
    int32_t origin_y;
    double scale;                      // pixels per model unit on the results panel
    double fit_scale;                  // scale at which the whole layout fits the panel
    int32_t screen_ppi_x;              // screen resolution measured by the main window; 0 until then
    int32_t screen_ppi_y;

    t_layout_view();
    t_layout_view(const t_layout_view&) = delete;
    t_layout_view& operator=(const t_layout_view&) = delete;

    // Main thread, before the worker starts: count 0, done 0.
    void start_optimization();
    // Worker thread: one more progress report.
    void count_progress();
    // Worker thread, last step: done 1, stored with release so that a reader
    // that sees it also sees the results written before it.
    void finish_optimization();
    // Main thread: whether the worker has finished (read with acquire; the
    // caller may then read the results).
    bool is_optimization_done() const;
    // The reports counted so far, wrapping at 2^32.
    uint32_t progress_reports() const;
    // What the progress gauge shows: the count modulo 100, never negative.
    int32_t progress_gauge_value() const;
};

// The one drawing state of the program.
extern t_layout_view g_layout_view;
