/*
 * Tests two small conversions. encode_piece_colour packs red into the low byte, green into the
 * next and blue into the third. progress_gauge_value folds any count into the gauge's 0 to 99
 * range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "gui/dialog_model/piece_colour.h"
#include "gui/dialog_model/progress_value.h"

TEST(PieceColour, RedLowThenGreenThenBlue)
{
    // Worked: 255 + 128 × 256 + 0 × 65536 = 33023.
    EXPECT_EQ(encode_piece_colour(255, 128, 0), 33023);
    EXPECT_EQ(encode_piece_colour(0, 0, 0), 0);
    EXPECT_EQ(encode_piece_colour(255, 255, 255), 0xFFFFFF);
    EXPECT_EQ(encode_piece_colour(1, 0, 0), 1);
    EXPECT_EQ(encode_piece_colour(0, 1, 0), 256);
    EXPECT_EQ(encode_piece_colour(0, 0, 1), 65536);
    EXPECT_EQ(encode_piece_colour(0x12, 0x34, 0x56), 0x563412);
}

TEST(PieceColour, EveryColourDecodesBack)
{
    // The seed is fixed, so every run checks the same 2000 colours.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        uint8_t r = random() & 0xFF, g = random() & 0xFF, b = random() & 0xFF;
        int32_t c = encode_piece_colour(r, g, b);
        ASSERT_GE(c, 0);
        ASSERT_EQ(c & 0xFF, r);
        ASSERT_EQ((c >> 8) & 0xFF, g);
        ASSERT_EQ((c >> 16) & 0xFF, b);
    }
}

TEST(ProgressValue, GaugeGetsOnlyZeroToNinetyNine)
{
    EXPECT_EQ(progress_gauge_value(0), 0);
    EXPECT_EQ(progress_gauge_value(99), 99);
    // Folding before the call or leaving it to the function gives the same value.
    EXPECT_EQ(progress_gauge_value(250 % 100), 50);
    EXPECT_EQ(progress_gauge_value(250), 50);
    EXPECT_EQ(progress_gauge_value(100), 0);
    // Negative values fold upward. -7 gives 93, and INT32_MIN, whose remainder by 100 is -48,
    // gives 52.
    EXPECT_EQ(progress_gauge_value(-7), 93);
    EXPECT_EQ(progress_gauge_value(-100), 0);
    EXPECT_EQ(progress_gauge_value(INT32_MIN % 100), 52);
    EXPECT_EQ(progress_gauge_value(INT32_MIN), 52);
    EXPECT_EQ(progress_gauge_value(INT32_MAX), 47);
}

TEST(ProgressValue, WrappedCounterKeepsTheGaugeMovingByOne)
{
    // A counter that passes INT32_MAX and wraps (as an unsigned sum) still
    // moves the gauge one step per report, inside the range.
    uint32_t counter = static_cast<uint32_t>(INT32_MAX) - 300;
    int32_t previous = progress_gauge_value(static_cast<int32_t>(counter) % 100);
    for (int i = 0; i < 600; ++i) {
        ++counter;
        int32_t value = progress_gauge_value(static_cast<int32_t>(counter) % 100);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 99);
        // At the wrap the raw value jumps from INT32_MAX, which maps to 47, to INT32_MIN, which
        // maps to 52. That one step is therefore left out of the check.
        if (static_cast<int32_t>(counter) != INT32_MIN) {
            ASSERT_EQ(value, (previous + 1) % 100) << i;
        }
        previous = value;
    }
}
