// The geometry of a 2-D result layout as a display list, the scale at which
// a display list fits a rectangle of pixels, and the transforms between
// model units and pixels that the renderers and the mouse handlers share.
#pragma once

#include <cstdint>

#include "data/interface_settings_data.h"
#include "data/sheet_result.h"
#include "drawing/drawing.h"

// Appends the layer "draw" to the drawing and fills the drawing's first
// layer (a caller clears the drawing first): the sheet outline, the cuts in
// green, the pieces (their part colour when show_color_pieces_2d is set,
// else white) and the wastes (light grey, else a black hatch); then the
// bounds, (0, 0) to (board length, board width).
void build_layout_drawing(const t_sheet_result& layout, t_drawing& drawing, const t_interface_settings_data& settings);

// The scale (pixels per model unit) at which the drawing's bounds fit a
// width x height area less `margin` on every side; stored in `scale` and
// answered. Always positive and finite: the room is at least one pixel each
// way, a direction without extent does not limit the scale, and bounds
// without extent give 1.
double fit_drawing_scale(int32_t width, int32_t height, int32_t margin, double& scale, const t_drawing& drawing);

// origin + offset + trunc(x * scale), held within the int32 range.
int32_t model_to_screen_x(int32_t origin, int32_t offset, double x, double scale);
// origin + offset + trunc((upright ? height - y : y) * scale), held within
// the int32 range.
int32_t model_to_screen_y(int32_t origin, int32_t offset, bool upright, double y, double scale, double height);
// (pixel - origin) / scale.
double screen_to_model_x(int32_t pixel, int32_t origin, double scale);
// v = (pixel - origin) / scale; height - v when upright.
double screen_to_model_y(int32_t pixel, int32_t origin, bool upright, double scale, double height);

// Truncation toward zero to an int32, held at the ends of the range (0 for
// a value that is not a number).
int32_t truncate_to_int32(double value);
