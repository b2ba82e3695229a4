/*
 * Checks the pixel-to-model conversion: x = (pixel - origin) / scale, so (110 - 10) / 2 = 50. When
 * y is flipped, it is measured down from the height: 300 - (70 - 20) / 0.25 = 100.
 */
#include <gtest/gtest.h>

#include "drawing/pixel_to_model.h"

namespace {

TEST(PixelToModel, UndoesTheOriginAndScaleAndFlipsWhenAsked)
{
    EXPECT_DOUBLE_EQ(pixel_to_model_x(10, 110, 2.0), 50.0);
    EXPECT_DOUBLE_EQ(pixel_to_model_x(10, 0, 0.5), -20.0);
    EXPECT_DOUBLE_EQ(pixel_to_model_y(20, 0, 70, 300.0, 0.25), 200.0);
    EXPECT_DOUBLE_EQ(pixel_to_model_y(20, 1, 70, 300.0, 0.25), 100.0);
    // The lowest int as the pixel gives the exact model value, with no int overflow.
    EXPECT_DOUBLE_EQ(pixel_to_model_y(0, 0, -2147483647 - 1, 1.0, 1.0), -2147483648.0);
    // Round trip with the model-to-screen form pixel = origin + v * scale.
    for (int v = -50; v <= 50; v += 7) {
        const double scale = 1.75;
        const int pixel = 13 + static_cast<int>(v * scale);
        EXPECT_NEAR(pixel_to_model_x(13, pixel, scale), v, 1.0 / scale);
    }
}

}  // namespace
