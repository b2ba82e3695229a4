// Text extents measured on a device context.

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "drawing/drawing_wx/text_measures.h"

namespace {

TEST(TextMeasures, ExtentsGrowWithTheTextAndTheScale)
{
    // The 10×10, 24-bit bitmap only gives the memory DC a surface; it puts no limit on the
    // measured sizes.
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    const t_font_info font("Liberation Serif", 12, 0, 0);
    const t_drawing_text w("W", font);
    const t_drawing_text ww("WW", font);
    const int32_t one = get_text_width(dc, w, 1.0);
    EXPECT_GT(one, 0);
    EXPECT_GT(get_text_width(dc, ww, 1.0), one);
    EXPECT_GT(get_text_height(dc, w, 1.0), 0);
    // Tripling the scale must give strictly more than twice the size, which still leaves room for
    // rounding.
    EXPECT_GT(get_text_height(dc, w, 3.0), 2 * get_text_height(dc, w, 1.0));
    EXPECT_GT(get_text_width(dc, w, 3.0), 2 * one);
    // The font stays selected at its scaled size.
    EXPECT_EQ(dc.GetFont().GetPointSize(), 36);
}

TEST(TextMeasures, MeasurerAgreesWithTheSingleMeasures)
{
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    const t_font_info serif("Liberation Serif", 12, 0, 0);
    const t_font_info bold("Liberation Sans", 20, 0, 1);
    // The measurer and the single-call functions use the same DC. "2440" appears twice in the
    // list, so a repeated text must measure the same on its second call too.
    t_dc_text_measurer measurer(dc);
    // The last text is non-ASCII UTF-8, so multi-byte characters go through both paths.
    for (const char* text : {"2440", "Quantity=1", "W", "x", "2440", "Eiche \xC3\xA4\xC3\xB6"}) {
        for (const t_font_info* font : {&serif, &bold}) {
            for (double scale : {1.0, 3.125}) {
                const t_drawing_text item(text, *font);
                EXPECT_EQ(measurer.text_width(text, *font, scale), get_text_width(dc, item, scale)) << text;
                EXPECT_EQ(measurer.text_height(text, *font, scale), get_text_height(dc, item, scale)) << text;
            }
        }
    }
}

// Records with equal fields share one toolkit font, IsSameAs the first. A new scale gives a new
// point size: 12 at scale 2 gives 24.
TEST(TextMeasures, OneToolkitFontPerRecordAndScale)
{
    t_font_cache cache;
    const t_font_info a("Liberation Serif", 12, 0, 0);
    const t_font_info same("Liberation Serif", 12, 0, 0);
    // The third argument set to 1 gives an italic font.
    const t_font_info italic("Liberation Serif", 12, 1, 0);
    const wxFont& first = cache.font_for(a, 1.0);
    EXPECT_EQ(first.GetPointSize(), 12);
    EXPECT_TRUE(cache.font_for(same, 1.0).IsSameAs(first));
    EXPECT_EQ(cache.font_for(a, 2.0).GetPointSize(), 24);
    EXPECT_EQ(cache.font_for(italic, 1.0).GetStyle(), wxFONTSTYLE_ITALIC);
}

}  // namespace
