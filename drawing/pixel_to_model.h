#pragma once

#include <cstdint>

#include "drawing/layout_drawing.h"

// From a position on the drawing window back to the layout, with the
// arguments in the order the window's handlers hold them: the screen
// transforms of the layout drawing serve.

// (pixel - origin) / scale.
inline double pixel_to_model_x(int32_t origin, int32_t pixel, double scale)
{
    return screen_to_model_x(pixel, origin, scale);
}

// v = (pixel - origin) / scale; height - v when `flip` is not 0, else v.
inline double pixel_to_model_y(int32_t origin, int32_t flip, int32_t pixel, double height, double scale)
{
    return screen_to_model_y(pixel, origin, flip != 0, scale, height);
}
