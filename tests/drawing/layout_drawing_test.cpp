// The geometry of a layout as a display list, the fit scale and the
// transforms between model units and pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/layout_drawing.h"
#include "drawing_test_util.h"

using namespace drawing_test;

namespace {

// Returns the rectangle at index on the first layer; the layer and the index must exist.
const t_drawing_rectangle& rectangle_at(const t_drawing& drawing, int index)
{
    return *static_cast<const t_drawing_rectangle*>(drawing.layer_at(0)->rectangles.item_at(index));
}

// The sample sheet is 2440 x 1220, with one 1000 x 600 piece and the waste strip above it from y
// 600, 620 high. With colours on, the piece is blue and the waste light grey. Two green cut lines
// are drawn, and the bounds are the sheet's.
TEST(LayoutDrawing, SheetCutsPiecesAndWastesInColour)
{
    t_sheet_result layout;
    make_sample_layout(layout);
    t_interface_settings_data settings;
    settings.show_info_2d.show_color_pieces_2d = 1;
    t_drawing drawing;
    build_layout_drawing(layout, drawing, settings);

    ASSERT_EQ(drawing.layers.count, 1);
    const t_drawing_layer* layer = drawing.layer_at(0);
    EXPECT_STREQ(layer->name, "draw");
    ASSERT_EQ(layer->rectangle_count(), 3);
    EXPECT_EQ(layer->line_count(), 2);
    EXPECT_EQ(layer->texts.count, 0);

    const t_drawing_rectangle& sheet = rectangle_at(drawing, 0);
    EXPECT_EQ(sheet.x, 0);
    EXPECT_EQ(sheet.width, 2440);
    EXPECT_EQ(sheet.height, 1220);
    EXPECT_EQ(sheet.pen, t_drawing_pen(1, 0));
    // The sheet keeps its white fill with style 2 whatever the colour option.
    EXPECT_EQ(sheet.fill, t_drawing_fill(0xffffff, 2));
    const t_drawing_rectangle& piece = rectangle_at(drawing, 1);
    EXPECT_EQ(piece.fill, t_drawing_fill(0x0000FF, 0));
    EXPECT_EQ(piece.width, 1000);
    EXPECT_EQ(piece.height, 600);
    const t_drawing_rectangle& waste = rectangle_at(drawing, 2);
    EXPECT_EQ(waste.fill, t_drawing_fill(0xE0E0E0, 0));
    EXPECT_EQ(waste.y, 600);
    EXPECT_EQ(waste.height, 620);

    for (int i = 0; i < 2; ++i) {
        const t_drawing_line* cut = static_cast<const t_drawing_line*>(layer->lines.item_at(i));
        EXPECT_EQ(cut->pen, t_drawing_pen(1, 0x00FF00));
    }
    const t_drawing_line* second = static_cast<const t_drawing_line*>(layer->lines.item_at(1));
    EXPECT_EQ(second->y1, 600);
    EXPECT_EQ(second->x2, 1000);

    EXPECT_EQ(drawing.bounds.min.x, 0);
    EXPECT_EQ(drawing.bounds.min.y, 0);
    EXPECT_EQ(drawing.bounds.max.x, 2440);
    EXPECT_EQ(drawing.bounds.max.y, 1220);
}

TEST(LayoutDrawing, WithoutColoursPiecesAreWhiteAndWastesHatched)
{
    t_sheet_result layout;
    make_sample_layout(layout);
    t_interface_settings_data settings;
    settings.show_info_2d.show_color_pieces_2d = 0;
    t_drawing drawing;
    build_layout_drawing(layout, drawing, settings);
    EXPECT_EQ(rectangle_at(drawing, 1).fill, t_drawing_fill(0xFFFFFF, 0));
    // Without colours only the fill changes: the piece turns white and the waste gets black with
    // style 1.
    EXPECT_EQ(rectangle_at(drawing, 2).fill, t_drawing_fill(0, 1));
}

TEST(LayoutDrawing, FitScaleTakesTheTighterDirection)
{
    t_sheet_result layout;
    make_sample_layout(layout);
    t_drawing drawing;
    build_layout_drawing(layout, drawing, t_interface_settings_data());
    double scale = 0;
    // Room is 1000 - 20 = 980 by 500 - 20 = 480. 980 / 2440 ≈ 0.402 and 480 / 1220 ≈ 0.393, so the
    // smaller, vertical ratio wins.
    const double answer = fit_drawing_scale(1000, 500, 10, scale, drawing);
    EXPECT_DOUBLE_EQ(answer, 480.0 / 1220);
    EXPECT_NEAR(answer, 0.3934426, 1e-7);
    EXPECT_EQ(scale, answer);
}

// Areas and bounds that would give a zero, negative, infinite or undefined
// scale: the answer is always positive and finite.
TEST(LayoutDrawing, FitScaleIsAlwaysPositiveAndFinite)
{
    // Each case gives the area, the margin and a bounding rectangle, with the expected scale.
    struct t_case {
        int32_t width, height, margin;
        double x0, y0, x1, y1;  // a rectangle giving the bounds; x1 < x0: no shapes
        double expected;        // 0: only positive and finite
    };
    const t_case cases[] = {
        {15, 15, 10, 0, 0, 100, 100, 0.01},      // room below two margins: 1 pixel each way
        {0, 0, 0, 0, 0, 100, 50, 0.01},
        {-50, -50, 10, 0, 0, 100, 50, 0.01},
        {200, 100, 0, 0, 0, 0, 0, 1},            // no extent at all
        {200, 100, 0, 0, 0, 100, 0, 2},          // a flat shape: the length decides
        {200, 100, 0, 0, 0, 0, 50, 2},
        {200, 100, 0, 1, 1, 0, 0, 1},            // no shapes: empty bounds
        {INT32_MAX, INT32_MAX, INT32_MIN, 0, 0, 10, 10, 0},
        {1000, 1000, 0, 0, 0, 1e-310, 1e-310, 1},  // would be infinite
    };
    for (const t_case& c : cases) {
        t_drawing drawing;
        drawing.add_layer("draw");
        // Giving no rectangle leaves the bounds empty.
        if (c.x1 >= c.x0)
            drawing.add_rectangle(0, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
        drawing.update_bounds();
        // Starting at -1 proves that the out parameter is always overwritten with the returned
        // value.
        double scale = -1;
        const double answer = fit_drawing_scale(c.width, c.height, c.margin, scale, drawing);
        EXPECT_GT(answer, 0) << c.width << " " << c.margin;
        EXPECT_TRUE(std::isfinite(answer)) << c.width << " " << c.margin;
        EXPECT_EQ(scale, answer);
        if (c.expected != 0) {
            EXPECT_DOUBLE_EQ(answer, c.expected) << c.width << " " << c.height << " " << c.margin;
        }
    }
}

TEST(LayoutDrawing, UprightAndRotatedMappings)
{
    const double W = 1220, max_x = 2440;
    // Upright: (x, y) -> (x, W - y).
    EXPECT_EQ(model_to_screen_x(10, 0, 0, 0.5), 10);
    // Upright y is flipped: 10 + (1220 - 0) × 0.5 = 620.
    EXPECT_EQ(model_to_screen_y(10, 0, true, 0, 0.5, W), 620);
    EXPECT_EQ(model_to_screen_x(10, 0, 2440, 0.5), 1230);
    EXPECT_EQ(model_to_screen_y(10, 0, true, 1220, 0.5, W), 10);
    // Rotated: (x, y) -> (W - y, max_x - x).
    EXPECT_EQ(model_to_screen_x(10, 0, W - 0, 0.5), 620);
    EXPECT_EQ(model_to_screen_y(10, 0, true, 0, 0.5, max_x), 1230);
    EXPECT_EQ(model_to_screen_x(10, 0, W - 1220, 0.5), 10);
    EXPECT_EQ(model_to_screen_y(10, 0, true, 2440, 0.5, max_x), 10);
    // Not upright, and an offset.
    EXPECT_EQ(model_to_screen_y(10, 5, false, 100, 0.5, W), 65);
    // Truncation toward zero.
    EXPECT_EQ(model_to_screen_x(0, 0, -3, 0.5), -1);
    EXPECT_EQ(model_to_screen_x(0, 0, 3, 0.5), 1);
}

TEST(LayoutDrawing, ScreenToModelInvertsTheMapping)
{
    // The inverse subtracts the margin and divides by the scale: (1230 - 10) / 0.5 = 2440. Upright
    // y is then flipped back against the height: 1220 - (620 - 10) / 0.5 = 0.
    EXPECT_DOUBLE_EQ(screen_to_model_x(1230, 10, 0.5), 2440);
    EXPECT_DOUBLE_EQ(screen_to_model_y(620, 10, true, 0.5, 1220), 0);
    EXPECT_DOUBLE_EQ(screen_to_model_y(620, 10, false, 0.5, 1220), 1220);
    // With scale 0.25 each pixel maps to an exact model value, so the round trip must give back
    // the same pixel.
    for (int pixel = -50; pixel < 1300; pixel += 37) {
        const double x = screen_to_model_x(pixel, 10, 0.25);
        EXPECT_EQ(model_to_screen_x(10, 0, x, 0.25), pixel);
    }
}

TEST(LayoutDrawing, TransformsSaturateOutOfRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Results beyond the int32 range clamp to its ends; a NaN coordinate adds nothing, leaving the
    // margin 5.
    EXPECT_EQ(model_to_screen_x(0, 0, 1e300, 1), INT32_MAX);
    EXPECT_EQ(model_to_screen_x(0, 0, -1e300, 1), INT32_MIN);
    EXPECT_EQ(model_to_screen_x(100, 0, inf, 1), INT32_MAX);
    EXPECT_EQ(model_to_screen_x(-100, 0, -inf, 1), INT32_MIN);
    EXPECT_EQ(model_to_screen_x(5, 0, nan, 1), 5);
    // The margin already at INT32_MAX plus a positive term stays clamped rather than wrapping.
    EXPECT_EQ(model_to_screen_x(INT32_MAX, INT32_MAX, 1e10, 1), INT32_MAX);
    EXPECT_EQ(model_to_screen_y(INT32_MIN, -1, true, 1e12, 1, 0), INT32_MIN);
    EXPECT_EQ(model_to_screen_y(0, 0, false, 3e9, 1, 0), INT32_MAX);
    // truncate_to_int32 cuts toward zero and clamps at the int32 limits.
    EXPECT_EQ(truncate_to_int32(2147483647.9), INT32_MAX);
    EXPECT_EQ(truncate_to_int32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(truncate_to_int32(-2.9), -2);
}

}  // namespace
