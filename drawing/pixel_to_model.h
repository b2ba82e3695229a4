#pragma once

#include <cstdint>

// From a position on the drawing window back to the layout: the
// counterparts of the drawing's model-to-screen transforms.

// (pixel - origin) / scale.
inline double pixel_to_model_x(int32_t origin, int32_t pixel, double scale)
{
    return (static_cast<double>(pixel) - static_cast<double>(origin)) / scale;
}

// v = (pixel - origin) / scale; height - v when `flip` is not 0, else v.
inline double pixel_to_model_y(int32_t origin, int32_t flip, int32_t pixel, double height, double scale)
{
    const double v = (static_cast<double>(pixel) - static_cast<double>(origin)) / scale;
    return flip != 0 ? height - v : v;
}
