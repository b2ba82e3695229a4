// Painting display lists on a toolkit device context: the results panel, a
// memory bitmap for a picture, a printed page.
#pragma once

#include <cstdint>

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "drawing/drawing.h"

// Paints the whole display list upright: clips to `clip`, clears it white,
// then every layer's rectangles, circles, lines, polygons and texts, each
// kind in list order. A point (x, y) lands on (model_to_screen_x(origin_x,
// 0, x, scale), model_to_screen_y(origin_y, 0, upright, y, scale, W)), W the
// drawing's bounds W. Texts are black, their font's point size multiplied by
// font_scale.
void render_drawing(const t_drawing& drawing, wxDC& dc, const wxRect& clip, double scale, double font_scale,
                    int32_t origin_x, int32_t origin_y, bool upright);
// The same turned 90 degrees counter-clockwise: (x, y) lands where the
// upright view puts (W - y, x) with max_x as the height.
void render_drawing_rotated(const t_drawing& drawing, wxDC& dc, const wxRect& clip, double scale, double font_scale,
                            int32_t origin_x, int32_t origin_y, bool upright);
// Without a shown layout (g_layout_view.current_layout null) only clears the
// dc white; otherwise paints the drawing upright or turned, clipped to
// (0, 0, width, height).
void render_layout_view(const t_drawing& drawing, wxDC& dc, int32_t width, int32_t height, int32_t origin_x,
                        int32_t origin_y, double scale, double font_scale, bool rotated);

// A display-list colour 0x00BBGGRR as a toolkit colour.
wxColour drawing_colour(int32_t colour);
