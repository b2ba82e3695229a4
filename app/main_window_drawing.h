// Steps of the drawing window that the grid handlers share with the
// drawing's own handlers.
#pragma once

class t_main_trvl_window;

// Builds the shown layout's display list afresh (drawing and texts at the
// current zoom, fit scale and origin unchanged) and asks the drawing window
// to repaint; only clears the list when no layout is shown.
void rebuild_shown_layout(t_main_trvl_window& window);

// Whether the optimisation's worker may still be writing the project: the
// window then refuses every change of the data and of the results.
bool main_window_run_active();
