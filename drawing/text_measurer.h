// How the layout texts learn the size of a text in pixels: the device that
// will draw the texts measures them (drawing/drawing_wx has the measurer of a
// toolkit device context); tests and benchmarks use fixed measures.
#pragma once

#include <cstdint>

#include "data/font_info.h"

struct t_text_measurer {
    virtual ~t_text_measurer() {}
    // Width and height in pixels of the UTF-8 text drawn in the font with its
    // point size multiplied by font_scale.
    virtual int32_t text_width(const char* text, const t_font_info& font, double font_scale) = 0;
    virtual int32_t text_height(const char* text, const t_font_info& font, double font_scale) = 0;
};
