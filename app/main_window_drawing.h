// Steps of the drawing window that the grid handlers share with the
// drawing's own handlers.
#pragma once

#include <cstdint>

class t_main_trvl_window;

// Builds the shown layout's display list afresh (drawing and texts at the
// current zoom, fit scale and origin unchanged) and asks the drawing window
// to repaint; only clears the list when no layout is shown.
void rebuild_shown_layout(t_main_trvl_window& window);

// The same after the fonts changed: the drawing fitted anew to the window's
// size with the text line height, the view's scale taken from the new fit at
// the current zoom, and the origin moved by `margin_change` (the change of
// the line height, which is the drawing's margin), so that a view that was
// not panned starts at the new margin and a panned one keeps its place.
void refit_shown_layout(t_main_trvl_window& window, int32_t margin_change);

// Whether the optimisation's worker may still be writing the project: the
// window then refuses every change of the data and of the results.
bool main_window_run_active();
