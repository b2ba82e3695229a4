/*
 * Turns a sheet layout into a drawing and maps points between model and screen coordinates.
 * build_layout_drawing adds the board, cuts, pieces and wastes, then refreshes the drawing's
 * bounds. fit_drawing_scale reads those bounds to choose a scale. The model_to_screen and
 * screen_to_model functions convert with that scale and optionally flip y.
 */
#include "drawing/layout_drawing.h"

#include <cmath>

#include "foundation/clamp_to_int32.h"

void build_layout_drawing(const t_sheet_result& layout, t_drawing& drawing, const t_interface_settings_data& settings)
{
    drawing.add_layer("draw");
    // With colours off, pieces are white and wastes are black hatch; with colours on, pieces take
    // their own colour and wastes are solid light grey.
    const bool colours = settings.show_info_2d.show_color_pieces_2d != 0;

    drawing.add_rectangle(0, 1, k_colour_black, k_colour_white, k_fill_none, 0, 0, layout.board.length.to_double(),
                          layout.board.width.to_double());
    for (int i = 0; i < layout.num_cuts; ++i) {
        const t_cut& cut = layout.cuts[i];
        drawing.add_line(0, 1, k_colour_green, cut.top_x.to_double(), cut.top_y.to_double(), cut.bottom_x.to_double(),
                         cut.bottom_y.to_double());
    }
    for (int i = 0; i < layout.num_pieces; ++i) {
        const t_placed_part& piece = layout.pieces[i];
        const double x = piece.top_x.to_double();
        const double y = piece.top_y.to_double();
        drawing.add_rectangle(0, 1, k_colour_black, colours ? piece.color : k_colour_white, k_fill_solid, x, y,
                              piece.bottom_x.to_double() - x, piece.bottom_y.to_double() - y);
    }
    for (int i = 0; i < layout.num_wastes; ++i) {
        const t_waste& waste = layout.wastes[i];
        const double x = waste.top_x.to_double();
        const double y = waste.top_y.to_double();
        drawing.add_rectangle(0, 1, k_colour_black, colours ? k_colour_light_grey : k_colour_black,
                              colours ? k_fill_solid : k_fill_hatch, x, y, waste.bottom_x.to_double() - x,
                              waste.bottom_y.to_double() - y);
    }
    // fit_drawing_scale reads the bounds, so they are refreshed after every item has been added.
    drawing.update_bounds();
}

double fit_drawing_scale(int32_t width, int32_t height, int32_t margin, double& scale, const t_drawing& drawing)
{
    // In doubles: no int32 overflow for any argument.
    double room_x = static_cast<double>(width) - 2.0 * margin;
    double room_y = static_cast<double>(height) - 2.0 * margin;
    // The negated test also rejects NaN. A margin wider than half the area leaves 1 pixel of room
    // instead of producing a negative scale.
    if (!(room_x >= 1))
        room_x = 1;
    if (!(room_y >= 1))
        room_y = 1;

    double result = 0;
    bool limited = false;
    const double extent_x = drawing.bounds.max.x - drawing.bounds.min.x;
    const double extent_y = drawing.bounds.max.y - drawing.bounds.min.y;
    // The smaller axis ratio wins so the drawing fits both ways. For example, 800x600 with margin
    // 10 and a 2440x1220 drawing give 780/2440 ≈ 0.320 against 580/1220 ≈ 0.475, so the scale is
    // 0.320.
    if (extent_x > 0 && std::isfinite(extent_x)) {
        result = room_x / extent_x;
        limited = true;
    }
    if (extent_y > 0 && std::isfinite(extent_y)) {
        const double sy = room_y / extent_y;
        if (!limited || sy < result)
            result = sy;
        limited = true;
    }
    // A drawing with no positive finite extent, or a ratio that is not positive and finite, falls
    // back to scale 1.
    if (!limited || !std::isfinite(result) || !(result > 0))
        result = 1;
    scale = result;
    return result;
}

int32_t truncate_to_int32(double value)
{
    if (std::isnan(value))
        return 0;
    // Saturates instead of overflowing the cast; values in range truncate toward zero, so -2.7
    // gives -2.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t model_to_screen_x(int32_t origin, int32_t offset, double x, double scale)
{
    // The sum is taken in int64 so it cannot overflow before the clamp. For example, origin 10,
    // offset 5 and x 100 at scale 0.5 give 65.
    return clamp_to_int32(static_cast<int64_t>(origin) + offset + truncate_to_int32(x * scale));
}

int32_t model_to_screen_y(int32_t origin, int32_t offset, bool upright, double y, double scale, double height)
{
    // When upright, y is measured down from `height`, so model y = height lands at origin + offset
    // and y = 0 lands at height * scale below it.
    return clamp_to_int32(static_cast<int64_t>(origin) + offset + truncate_to_int32((upright ? height - y : y) * scale));
}

double screen_to_model_x(int32_t pixel, int32_t origin, double scale)
{
    return (static_cast<double>(pixel) - origin) / scale;
}

double screen_to_model_y(int32_t pixel, int32_t origin, bool upright, double scale, double height)
{
    const double v = (static_cast<double>(pixel) - origin) / scale;
    return upright ? height - v : v;
}
