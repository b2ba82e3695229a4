// Painting a layout on a memory bitmap and reading the pixels back.

#include <algorithm>

#include <gtest/gtest.h>


#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "drawing/drawing_test_util.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "drawing_wx_test_util.h"
#include "support/test_files.h"

using namespace drawing_test;
using namespace drawing_wx_test;

namespace {

const int k_width = 400;
const int k_height = 200;
const int k_margin = 10;

// The sample layout of the display-list tests painted into a 400 x 200
// bitmap with margin 10, as the results panel paints it.
class RenderLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_sample_layout(layout);
        previous = g_layout_view.current_layout;
        g_layout_view.current_layout = &layout;
    }
    void TearDown() override { g_layout_view.current_layout = previous; }

    wxImage paint(bool colours, bool rotated = false, bool texts = false)
    {
        t_interface_settings_data settings;
        settings.show_info_2d.show_color_pieces_2d = colours;
        drawing.clear();
        build_layout_drawing(layout, drawing, settings);
        if (rotated)
            fit_drawing_scale(k_height, k_width, k_margin, scale, drawing);
        else
            fit_drawing_scale(k_width, k_height, k_margin, scale, drawing);
        wxBitmap bitmap(k_width, k_height, 24);
        {
            wxMemoryDC dc(bitmap);
            if (texts)
                add_layout_texts(dc, layout, drawing, settings, settings.font, rotated ? k_height : k_width, 1.0,
                                 1.0, rotated ? k_width : k_height, k_margin);
            render_layout_view(drawing, dc, k_width, k_height, k_margin, k_margin, scale, 1.0, rotated);
        }
        return bitmap.ConvertToImage();
    }

    wxPoint at(double x, double y) const
    {
        return wxPoint(model_to_screen_x(k_margin, 0, x, scale),
                       model_to_screen_y(k_margin, 0, true, y, scale, drawing.bounds.W));
    }

    // Whether a pure green pixel lies within one pixel of p.
    static bool green_near(const wxImage& image, wxPoint p)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (pixel(image, p.x + dx, p.y + dy) == t_rgb{0, 255, 0})
                    return true;
        return false;
    }

    t_sheet_result layout;
    t_drawing drawing;
    double scale = 1;
    t_sheet_result* previous = nullptr;
};

TEST_F(RenderLayout, PiecesWastesCutsAndTheSheetInColour)
{
    const wxImage image = paint(true);
    const t_rgb red{255, 0, 0}, grey{224, 224, 224}, white{255, 255, 255};
    EXPECT_EQ(pixel(image, at(500, 300).x, at(500, 300).y), red);
    EXPECT_EQ(pixel(image, at(500, 900).x, at(500, 900).y), grey);
    EXPECT_EQ(pixel(image, at(1700, 600).x, at(1700, 600).y), white);  // on the sheet, outside every piece
    EXPECT_EQ(pixel(image, 2, 2), white);                                // outside the board
    EXPECT_EQ(pixel(image, k_width - 2, k_height - 2), white);
    EXPECT_EQ(pixel(image, at(2440, 600).x + 5, at(2440, 600).y), white);
    // Both cuts green, the horizontal one over the piece's black outline.
    for (double y : {100.0, 300.0, 900.0, 1100.0})
        EXPECT_TRUE(green_near(image, at(1000, y))) << "vertical cut at y " << y;
    for (double x : {100.0, 500.0, 900.0})
        EXPECT_TRUE(green_near(image, at(x, 600))) << "horizontal cut at x " << x;
    // The sheet's outline is black; a rectangle's outline runs on the pixels
    // from its first corner up to the last before the other one.
    EXPECT_EQ(pixel(image, at(1700, 0).x, at(1700, 0).y - 1), (t_rgb{0, 0, 0}));
    EXPECT_EQ(pixel(image, at(1700, 1220).x, at(1700, 1220).y), (t_rgb{0, 0, 0}));
}

TEST_F(RenderLayout, WithoutColoursPiecesAreWhiteAndWastesHatched)
{
    const wxImage image = paint(false);
    EXPECT_EQ(pixel(image, at(500, 300).x, at(500, 300).y), (t_rgb{255, 255, 255}));
    // Inside the waste: black hatch lines on white (the lines are smoothed,
    // so their core pixels are near black).
    const wxPoint low = at(100, 700), high = at(900, 1150);
    int black = 0, white = 0;
    for (int x = low.x; x <= high.x; ++x)
        for (int y = high.y; y <= low.y; ++y) {
            const t_rgb c = pixel(image, x, y);
            black += c.r == c.g && c.g == c.b && c.r <= 40;
            white += c == t_rgb{255, 255, 255};
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
}

// A print preview draws the printer's pixels on a smaller surface: at a
// quarter of the size the one-pixel outlines and the cuts still cover at
// least half of a device pixel across (a one-pixel pen would leave a faint
// quarter, which the preview loses).
TEST_F(RenderLayout, ScaledDownLinesKeepADevicePixel)
{
    t_interface_settings_data settings;
    settings.show_info_2d.show_color_pieces_2d = true;
    build_layout_drawing(layout, drawing, settings);
    fit_drawing_scale(k_width, k_height, k_margin, scale, drawing);
    const int shrink = 4;
    wxBitmap bitmap(k_width / shrink, k_height / shrink, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetUserScale(1.0 / shrink, 1.0 / shrink);
        render_layout_view(drawing, dc, k_width, k_height, k_margin, k_margin, scale, 1.0, false);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The strongest showing of a colour within two device pixels of p across
    // the line (vertical lines: along x, horizontal ones: along y).
    auto strongest = [&](wxPoint p, bool across_x, auto strength) {
        int best = -1000;
        for (int d = -2; d <= 2; ++d) {
            const int x = p.x / shrink + (across_x ? d : 0), y = p.y / shrink + (across_x ? 0 : d);
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
                best = std::max(best, strength(pixel(image, x, y)));
        }
        return best;
    };
    auto black = [](const t_rgb& c) { return 255 - std::max({int(c.r), int(c.g), int(c.b)}); };
    auto green = [](const t_rgb& c) { return int(c.g) - std::max(int(c.r), int(c.b)); };
    // The sheet's top and right edges, white on both sides.
    EXPECT_GE(strongest(at(1700, 1220), false, black), 120);
    EXPECT_GE(strongest(at(2440, 600), true, black), 120);
    // The vertical cut beside the white part of the sheet.
    for (double y : {300.0, 900.0})
        EXPECT_GE(strongest(at(1000, y), true, green), 120) << "vertical cut at y " << y;
}

TEST_F(RenderLayout, TurnedViewPutsTheBoardOnItsSide)
{
    const wxImage image = paint(true, true);
    // Turned: (x, y) lands where the upright view puts (W - y, x) with max_x
    // as the height.
    auto turned = [&](double x, double y) {
        return wxPoint(model_to_screen_x(k_margin, 0, drawing.bounds.W - y, scale),
                       model_to_screen_y(k_margin, 0, true, x, scale, drawing.bounds.max.x));
    };
    EXPECT_EQ(pixel(image, turned(500, 300).x, turned(500, 300).y), (t_rgb{255, 0, 0}));
    EXPECT_EQ(pixel(image, turned(500, 900).x, turned(500, 900).y), (t_rgb{224, 224, 224}));
    EXPECT_EQ(pixel(image, turned(2000, 600).x, turned(2000, 600).y), (t_rgb{255, 255, 255}));
    // The board stands upright: taller than wide on the bitmap.
    const wxPoint corner = turned(2440, 1220);
    EXPECT_EQ(corner, wxPoint(k_margin, k_margin));
}

TEST_F(RenderLayout, TextsAreDrawnInBlack)
{
    const wxImage with_texts = paint(true, false, true);
    const wxImage without = paint(true, false, false);
    // The board length above the board: black pixels there only with texts.
    int differing = 0;
    for (int x = 0; x < k_width; ++x)
        for (int y = 0; y < k_height; ++y)
            if (!(pixel(with_texts, x, y) == pixel(without, x, y))) {
                ++differing;
                // Black text, smoothed: never lighter than what lies under it.
                const t_rgb c = pixel(with_texts, x, y), under = pixel(without, x, y);
                ASSERT_TRUE(c.r <= under.r && c.g <= under.g && c.b <= under.b) << c << " over " << under;
            }
    EXPECT_GT(differing, 20);
}

TEST(RenderLayoutView, WithoutShownLayoutEveryPixelIsWhite)
{
    t_sheet_result* previous = g_layout_view.current_layout;
    g_layout_view.current_layout = nullptr;
    t_sheet_result layout;
    make_sample_layout(layout);
    t_drawing drawing;
    build_layout_drawing(layout, drawing, t_interface_settings_data());
    wxBitmap bitmap(k_width, k_height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        render_layout_view(drawing, dc, k_width, k_height, k_margin, k_margin, 0.1, 1.0, false);
    }
    g_layout_view.current_layout = previous;
    const wxImage image = bitmap.ConvertToImage();
    for (int x = 0; x < k_width; ++x)
        for (int y = 0; y < k_height; ++y)
            ASSERT_EQ(pixel(image, x, y), (t_rgb{255, 255, 255})) << x << ", " << y;
}

TEST_F(RenderLayout, PicturesSurviveTheirFileFormats)
{
    const wxImage image = paint(true, false, true);
    const wxPoint samples[] = {at(500, 300), at(500, 900), at(1700, 600), wxPoint(2, 2), at(2000, 1100)};
    struct t_format {
        wxBitmapType type;
        const char* extension;
        int tolerance;
    };
    for (const t_format& f : {t_format{wxBITMAP_TYPE_PNG, "png", 0}, t_format{wxBITMAP_TYPE_BMP, "bmp", 0},
                              t_format{wxBITMAP_TYPE_JPEG, "jpg", 8}}) {
        const std::string path = temp_path(std::string("layout.") + f.extension);
        ASSERT_TRUE(image.SaveFile(path, f.type)) << f.extension;
        wxImage back;
        ASSERT_TRUE(back.LoadFile(path, f.type)) << f.extension;
        EXPECT_EQ(back.GetWidth(), k_width);
        EXPECT_EQ(back.GetHeight(), k_height);
        if (f.tolerance == 0) {
            EXPECT_EQ(memcmp(back.GetData(), image.GetData(), size_t(k_width) * k_height * 3), 0) << f.extension;
        } else {
            for (const wxPoint& p : samples) {
                const t_rgb a = pixel(image, p.x, p.y), b = pixel(back, p.x, p.y);
                EXPECT_NEAR(a.r, b.r, f.tolerance) << p.x << "," << p.y;
                EXPECT_NEAR(a.g, b.g, f.tolerance) << p.x << "," << p.y;
                EXPECT_NEAR(a.b, b.b, f.tolerance) << p.x << "," << p.y;
            }
        }
        std::remove(path.c_str());
    }
}

}  // namespace
