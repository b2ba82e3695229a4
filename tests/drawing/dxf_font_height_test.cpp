/*
 * Tests turning DXF font heights into text and checking typed heights. The text of a height must
 * read back as exactly the same double. A typed height is accepted only if it is a finite number
 * above zero, and otherwise the output is left unchanged.
 */
#include "drawing/dxf_font_height.h"

#include <gtest/gtest.h>

TEST(DxfFontHeight, TextOfAHeight)
{
    EXPECT_EQ(dxf_font_height_text(50), "50");
    EXPECT_EQ(dxf_font_height_text(12.5), "12.5");
    EXPECT_EQ(dxf_font_height_text(0.25), "0.25");
    // Large heights are written out in full rather than in exponent form.
    EXPECT_EQ(dxf_font_height_text(1e10), "10000000000");
    EXPECT_EQ(dxf_font_height_text(0.1), "0.1");
    // Every text reads back as the height it shows.
    for (double height : {0.1, 0.3, 1.0 / 3, 12.5, 123456.789, 1e-5, 1e20}) {
        double back = 0;
        ASSERT_EQ(check_dxf_font_height(dxf_font_height_text(height).c_str(), back),
                  t_dxf_font_height_check::accepted);
        // The comparison is exact equality, so the text must carry enough digits for values such
        // as 1/3.
        EXPECT_EQ(back, height);
    }
}

TEST(DxfFontHeight, TypedHeights)
{
    struct {
        const char* text;
        t_dxf_font_height_check check;
        double height;
    } cases[] = {
        {"20", t_dxf_font_height_check::accepted, 20},     {" 12.5 ", t_dxf_font_height_check::accepted, 12.5},
        {"1e3", t_dxf_font_height_check::accepted, 1000},  {"0", t_dxf_font_height_check::not_above_zero, -1},
        {"-3", t_dxf_font_height_check::not_above_zero, -1}, {"abc", t_dxf_font_height_check::not_a_number, -1},
        {"", t_dxf_font_height_check::not_a_number, -1},   {"12x", t_dxf_font_height_check::not_a_number, -1},
        {"nan", t_dxf_font_height_check::not_a_number, -1}, {"inf", t_dxf_font_height_check::not_a_number, -1},
        {"1e999", t_dxf_font_height_check::not_a_number, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The output starts at -1, and every rejected case expects -1, so a rejection must never
        // write the output.
        double height = -1;
        EXPECT_EQ(check_dxf_font_height(c.text, height), c.check);
        EXPECT_EQ(height, c.height);
    }
    double untouched = 5;
    // A null text counts as not a number and leaves the output at 5.
    EXPECT_EQ(check_dxf_font_height(nullptr, untouched), t_dxf_font_height_check::not_a_number);
    EXPECT_EQ(untouched, 5);
}
