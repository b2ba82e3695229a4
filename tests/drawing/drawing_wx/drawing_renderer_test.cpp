// Painting a layout on a memory bitmap and reading the pixels back.

#include <algorithm>
#include <cmath>
#include <functional>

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
#include "print_preview_page.h"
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

// --- Polygons with arcs and circles -----------------------------------------

// Shapes about the model origin painted into a 300 x 300 bitmap, fitted with
// margin 10 and placed as the printed page places a drawing: the bounds'
// minimum one margin in from the top-left corner.
class RenderShapes : public ::testing::Test {
protected:
    static constexpr int k_side = 300;

    wxImage paint(bool rotated = false)
    {
        drawing.update_bounds();
        if (rotated)
            fit_drawing_scale(k_side, k_side, k_margin, scale, drawing);
        else
            fit_drawing_scale(k_side, k_side, k_margin, scale, drawing);
        const double across = rotated ? drawing.bounds.min.y : drawing.bounds.min.x;
        const double down = rotated ? drawing.bounds.min.x : drawing.bounds.min.y;
        origin_x = truncate_to_int32(k_margin - across * scale);
        origin_y = truncate_to_int32(down * scale + k_margin);
        wxBitmap bitmap(k_side, k_side, 24);
        {
            wxMemoryDC dc(bitmap);
            const wxRect clip(0, 0, k_side, k_side);
            if (rotated)
                render_drawing_rotated(drawing, dc, clip, scale, 1.0, origin_x, origin_y, true);
            else
                render_drawing(drawing, dc, clip, scale, 1.0, origin_x, origin_y, true);
        }
        return bitmap.ConvertToImage();
    }

    // The pixel of a model point in the upright view.
    wxPoint at(double x, double y) const
    {
        return wxPoint(model_to_screen_x(origin_x, 0, x, scale),
                       model_to_screen_y(origin_y, 0, true, y, scale, drawing.bounds.W));
    }

    // The pixels that `is_in` takes and their box.
    static t_ink area_of(const wxImage& image, const std::function<bool(const t_rgb&)>& is_in)
    {
        return find_ink(image, 0, 0, image.GetWidth() - 1, image.GetHeight() - 1,
                        [&](const unsigned char* p) { return is_in(t_rgb{p[0], p[1], p[2]}); });
    }
    static bool not_white(const t_rgb& c) { return c.r < 200 || c.g < 200 || c.b < 200; }

    t_drawing drawing;
    double scale = 1;
    int32_t origin_x = 0, origin_y = 0;
};

// The line (cx - 100, 0) -> (cx + 100, 0), then the counter-clockwise arc
// about (cx, 0) back through (cx, 100).
t_polygon half_disc(double cx = 0)
{
    t_polygon half(2);
    half.vertices[0].point = t_point(cx - 100, 0);
    half.vertices[1].point = t_point(cx + 100, 0);
    half.edges[1] = t_edge(0, t_point(cx, 0), t_point(cx + 100, 0), t_point(cx - 100, 0), 0, 1e-9);
    half.update_bounding_box();
    return half;
}

TEST_F(RenderShapes, HalfDiscFilledUpToItsArc)
{
    const t_polygon half = half_disc();
    drawing.add_layer("shapes");
    drawing.add_polygon(0, &half, 1, 0, 255, k_fill_solid);  // red, black outline
    const wxImage image = paint();
    EXPECT_NEAR(drawing.bounds.min.x, -100, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.x, 100, 1e-9);
    EXPECT_NEAR(drawing.bounds.min.y, 0, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.y, 100, 1e-9);
    // Wider than tall: the width limits, 280 pixels for 200 units.
    EXPECT_DOUBLE_EQ(scale, 280.0 / 200);

    const t_rgb red{255, 0, 0}, white{255, 255, 255};
    for (const t_point& p : {t_point(0, 50), t_point(0, 95), t_point(-90, 10), t_point(60, 60), t_point(-60, 60)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), red) << p.x << ", " << p.y;
    // Beyond the arc, inside its box: white.
    for (const t_point& p : {t_point(90, 90), t_point(-90, 90), t_point(80, 70), t_point(-75, 75)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), white) << p.x << ", " << p.y;

    // The painted shape fills its bounds and has the half disc's area (the
    // arc is drawn as chords of 10 degrees: 0.5 per cent less).
    const t_ink shape = area_of(image, not_white);
    const wxPoint low = at(-100, 0), high = at(100, 100);
    EXPECT_NEAR(shape.min_x, low.x, 1);
    EXPECT_NEAR(shape.max_x, high.x, 1);
    EXPECT_NEAR(shape.min_y, high.y, 1);
    EXPECT_NEAR(shape.max_y, low.y, 1);
    const double r = 100 * scale;
    EXPECT_NEAR(double(shape.count), M_PI * r * r / 2, 0.03 * M_PI * r * r / 2);
}

// Turned as a printed page turns a layout (bounds from 0, as every layout
// drawing has them).
TEST_F(RenderShapes, TurnedHalfDiscStandsOnItsSide)
{
    const t_polygon half = half_disc(100);
    drawing.add_layer("shapes");
    drawing.add_polygon(0, &half, 1, 0, 255, k_fill_solid);
    const wxImage image = paint(true);
    // Turned counter-clockwise: the flat side on the right, the arc bulging
    // to the left; twice as tall as wide.
    const t_ink shape = area_of(image, not_white);
    EXPECT_NEAR(shape.max_y - shape.min_y + 1, 2 * (shape.max_x - shape.min_x + 1), 3);
    const int middle_y = (shape.min_y + shape.max_y) / 2;
    EXPECT_EQ(pixel(image, shape.max_x - 3, shape.min_y + 3), (t_rgb{255, 0, 0}));   // flat side: full height
    EXPECT_EQ(pixel(image, shape.min_x + 3, shape.min_y + 3), (t_rgb{255, 255, 255}));  // beyond the arc
    EXPECT_EQ(pixel(image, shape.min_x + 3, middle_y), (t_rgb{255, 0, 0}));             // the arc's top
    const double r = 100 * scale;
    EXPECT_NEAR(double(shape.count), M_PI * r * r / 2, 0.03 * M_PI * r * r / 2);
}

// A ring as the true-shape drawings make one: the outline filled, its hole a
// white circle over it; and the same ring outlined only.
TEST_F(RenderShapes, RingFilledAroundItsHole)
{
    drawing.add_layer("shapes");
    drawing.add_circle(0, 1, 0, 0xff0000, k_fill_solid, 0, 0, 100);  // blue
    drawing.add_circle(0, 1, 0xff0000, 0xffffff, k_fill_solid, 0, 0, 50);
    const wxImage image = paint();
    EXPECT_NEAR(drawing.bounds.min.x, -100, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.y, 100, 1e-9);
    const t_rgb blue{0, 0, 255}, white{255, 255, 255};
    EXPECT_EQ(pixel(image, at(0, 0).x, at(0, 0).y), white);
    EXPECT_EQ(pixel(image, at(30, -30).x, at(30, -30).y), white);
    for (const t_point& p : {t_point(75, 0), t_point(0, -75), t_point(-53, 53), t_point(0, 95)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), blue) << p.x << ", " << p.y;
    for (const t_point& p : {t_point(80, 80), t_point(-75, -75)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), white) << p.x << ", " << p.y;
    const t_ink ring = area_of(image, [](const t_rgb& c) { return c.b > 128 && c.r < 128 && c.g < 128; });
    const double r = 100 * scale;
    EXPECT_NEAR(double(ring.count), M_PI * (r * r - r * r / 4), 0.03 * M_PI * r * r * 0.75);
    const t_ink shape = area_of(image, not_white);
    EXPECT_NEAR(shape.min_x, at(-100, 0).x, 1);
    EXPECT_NEAR(shape.max_x, at(100, 0).x, 1);
    EXPECT_NEAR(shape.min_y, at(0, 100).y, 1);
    EXPECT_NEAR(shape.max_y, at(0, -100).y, 1);

    // Outlined only: along rays from the centre, dark only where the two
    // circles cross them, white inside and between.
    drawing.clear();
    drawing.add_layer("shapes");
    drawing.add_circle(0, 1, 0, 0xffffff, k_fill_none, 0, 0, 100);
    drawing.add_circle(0, 1, 0, 0xffffff, k_fill_none, 0, 0, 50);
    const wxImage outlined = paint();
    const double pixel_units = 1 / scale;
    for (int step = 0; step < 16; ++step) {
        const double a = step * M_PI / 8;
        bool outer = false, inner = false;
        for (double d = 0; d <= 100 + 4 * pixel_units; d += pixel_units / 4) {
            const wxPoint p = at(d * std::cos(a), d * std::sin(a));
            const t_rgb c = pixel(outlined, p.x, p.y);
            const bool dark = c.r < 200 && c.g < 200 && c.b < 200;  // smoothed lines: grey on diagonals
            const double from_line = std::min(std::abs(d - 100), std::abs(d - 50)) * scale;
            if (from_line > 2.5) {
                EXPECT_EQ(c, white) << "ray " << step << " at " << d;
            }
            outer = outer || (dark && std::abs(d - 100) * scale <= 2.5);
            inner = inner || (dark && std::abs(d - 50) * scale <= 2.5);
        }
        EXPECT_TRUE(outer) << "ray " << step;
        EXPECT_TRUE(inner) << "ray " << step;
    }
    const t_ink lines = area_of(outlined, not_white);
    EXPECT_NEAR(lines.min_x, at(-100, 0).x, 1);
    EXPECT_NEAR(lines.max_x, at(100, 0).x, 1);
    EXPECT_NEAR(lines.min_y, at(0, 100).y, 1);
    EXPECT_NEAR(lines.max_y, at(0, -100).y, 1);
}

// A quarter disc whose arc runs clockwise from (0, 100) to (100, 0), hatched.
TEST_F(RenderShapes, ClockwiseArcBoundsAHatchedQuarter)
{
    t_polygon quarter(3);
    quarter.vertices[0].point = t_point(0, 0);
    quarter.vertices[1].point = t_point(0, 100);
    quarter.vertices[2].point = t_point(100, 0);
    quarter.edges[1] = t_edge(1, t_point(0, 0), t_point(0, 100), t_point(100, 0), 0, 1e-9);
    quarter.update_bounding_box();
    ASSERT_NEAR(quarter.edges[1].sweep_angle, 90, 1e-9);
    drawing.add_layer("shapes");
    drawing.add_polygon(0, &quarter, 1, 0, 0xff00, k_fill_solid);  // green
    const wxImage image = paint();
    EXPECT_NEAR(drawing.bounds.max.x, 100, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.y, 100, 1e-9);
    const t_rgb green{0, 255, 0}, white{255, 255, 255};
    for (const t_point& p : {t_point(10, 10), t_point(65, 65), t_point(90, 20), t_point(20, 90)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), green) << p.x << ", " << p.y;
    for (const t_point& p : {t_point(78, 78), t_point(95, 45), t_point(45, 95)})
        EXPECT_EQ(pixel(image, at(p.x, p.y).x, at(p.x, p.y).y), white) << p.x << ", " << p.y;
    const double r = 100 * scale;
    const t_ink shape = area_of(image, not_white);
    EXPECT_NEAR(double(shape.count), M_PI * r * r / 4, 0.03 * M_PI * r * r / 4);
    EXPECT_NEAR(shape.min_x, at(0, 0).x, 1);
    EXPECT_NEAR(shape.max_x, at(100, 0).x, 1);
    EXPECT_NEAR(shape.min_y, at(0, 100).y, 1);
    EXPECT_NEAR(shape.max_y, at(0, 0).y, 1);

    // Hatched: black lines on white inside, nothing beyond the arc.
    drawing.clear();
    drawing.add_layer("shapes");
    drawing.add_polygon(0, &quarter, 1, 0, 0, k_fill_hatch);
    const wxImage hatched = paint();
    const t_ink hatch = area_of(hatched, not_white);
    EXPECT_GT(hatch.count, 0.1 * M_PI * r * r / 4);
    EXPECT_LT(hatch.count, 0.7 * M_PI * r * r / 4);
    for (const t_point& p : {t_point(78, 78), t_point(95, 45), t_point(45, 95)})
        EXPECT_EQ(pixel(hatched, at(p.x, p.y).x, at(p.x, p.y).y), white) << p.x << ", " << p.y;
}

}  // namespace
