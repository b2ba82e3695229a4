/*
 * Checks the point, distance, scanline, interval and bounding-box helpers against small cases
 * worked out by hand. Each test builds its inputs directly, calls the helpers and compares the
 * results with traced numbers. The interval test also checks every small proper interval pair
 * exhaustively. The bounding-box tests reuse one box across several add_rectangle calls, so each
 * expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/bounding_box.h"
#include "foundation/point.h"

namespace {

// Reads back everything written to a temporary file as one string. The rewind comes first because
// writing leaves the position at the end, where fgetc would return EOF at once.
std::string text_of_file(FILE* file)
{
    std::string text;
    rewind(file);
    int c;
    while ((c = fgetc(file)) != EOF)
        text += static_cast<char>(c);
    return text;
}

} // namespace

TEST(PointTest, RotateTurnsCounterClockwiseForPositiveAngles)
{
    // Positive angles are degrees turning counter-clockwise: (1, 0) turned 90 about the origin
    // lands on (0, 1), and turned -90 lands on (0, -1).
    t_point p(1, 0);
    p.rotate(t_point(0, 0), 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    t_point q(1, 0);
    q.rotate(t_point(0, 0), -90);
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, -1, 1e-12);

    // About another centre: (3, 2) about (2, 2) by 180 lands on (1, 2).
    t_vertex v(3, 2, 77);
    v.rotate(t_point(2, 2), 180);
    EXPECT_NEAR(v.point.x, 1, 1e-12);
    EXPECT_NEAR(v.point.y, 2, 1e-12);
    // Rotating a vertex moves only its point, so the tag 77 survives.
    EXPECT_EQ(v.tag, 77);
}

TEST(PointTest, VertexTakesAPointAndDropsItsTag)
{
    t_vertex v(1, 2, 99);
    // Assigning a bare point resets the tag to 0 rather than keeping 99.
    v = t_point(5, 6);
    EXPECT_EQ(v.point.x, 5);
    EXPECT_EQ(v.point.y, 6);
    EXPECT_EQ(v.tag, 0);
    // equals takes either two coordinates or a point. A gap of 1e-7 passes a 1e-6 tolerance, while
    // a gap of 1e-5 fails it.
    EXPECT_TRUE(v.point.equals(5.0000001, 6, 1e-6));
    EXPECT_FALSE(v.point.equals(t_point(5.00001, 6), 1e-6));
}

TEST(PointTest, SegmentDistances)
{
    const t_point a(0, 0), b(4, 0);
    // Measured from the segment (0,0)-(4,0), the point (2, 3) projects onto (2, 0) and gives 3.
    // Points past an end measure to that end: (7, 4) to (4, 0) is a 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(point_segment_distance(a, b, t_point(2, 3)), 3);
    EXPECT_DOUBLE_EQ(point_segment_distance(a, b, t_point(-3, 4)), 5); // beyond a
    EXPECT_DOUBLE_EQ(point_segment_distance(a, b, t_point(7, 4)), 5);  // beyond b
    // A segment without length measures to its point, never NaN.
    EXPECT_DOUBLE_EQ(point_segment_distance(a, a, t_point(3, 4)), 5);

    double d = -1;
    // The foot variant answers true only when the perpendicular foot falls on the segment; (1, -2)
    // has its foot at (1, 0), so d becomes 2. For (5, 1) the foot (5, 0) lies past b, and a
    // zero-length segment has no foot. Both calls return false and leave d at -1.
    EXPECT_TRUE(point_segment_foot_distance(a, b, t_point(1, -2), d));
    EXPECT_DOUBLE_EQ(d, 2);
    d = -1;
    EXPECT_FALSE(point_segment_foot_distance(a, b, t_point(5, 1), d));
    EXPECT_FALSE(point_segment_foot_distance(a, a, t_point(5, 1), d));
    EXPECT_EQ(d, -1);

    EXPECT_DOUBLE_EQ(point_distance(t_point(1, 1), t_point(4, 5)), 5);
    // The arguments are read as three x,y pairs. Counter-clockwise order (0,0),(1,0),(0,1) gives a
    // positive value, the reverse order a negative one and collinear points zero.
    EXPECT_GT(orientation_determinant(0, 0, 1, 0, 0, 1), 0);
    EXPECT_LT(orientation_determinant(0, 0, 0, 1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(orientation_determinant(0, 0, 1, 1, 2, 2), 0);
    // The order of the two arguments matters: (5, 3) gives 8 while (3, 5) gives 0.
    EXPECT_DOUBLE_EQ(chord_length(5, 3), 8);
    EXPECT_DOUBLE_EQ(chord_length(3, 5), 0);
    EXPECT_NEAR(degrees_to_radians(180), 3.141592653589793, 1e-15);
    EXPECT_NEAR(radians_to_degrees(3.141592653589793 / 2), 90, 1e-12);
}

TEST(PointTest, SegmentIntersection)
{
    t_point out;
    // The diagonals of the square (0,0)-(2,2) cross at its centre (1, 1); the last argument is the
    // tolerance.
    ASSERT_TRUE(segment_intersection(t_point(0, 0), t_point(2, 2), t_point(0, 2), t_point(2, 0), out, 1e-9));
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);

    ASSERT_TRUE(segment_intersection(t_point(1, -1), t_point(1, 5), t_point(-2, 3), t_point(4, 3), out, 1e-9));
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);

    // Parallel segments, and lines that cross outside one segment.
    EXPECT_FALSE(segment_intersection(t_point(0, 0), t_point(2, 0), t_point(0, 1), t_point(2, 1), out, 1e-9));
    // The lines through these segments meet at (2, 2), beyond the first segment's end (1, 1), so
    // no intersection is reported.
    EXPECT_FALSE(segment_intersection(t_point(0, 0), t_point(1, 1), t_point(0, 4), t_point(4, 0), out, 1e-9));
}

TEST(PointTest, ScanlineCrossings)
{
    double x = -100;
    // Strictly inside: both agree.
    EXPECT_TRUE(scanline_x_exclusive(x, 0, 0, 4, 8, 2, 1e-9));
    // The segment (0,0)-(4,8) reaches height 2 at x = 4 * 2 / 8 = 1. The inclusive call below
    // passes the ends the other way round and at height 6 gets x = 3.
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_TRUE(scanline_x_inclusive(x, 4, 8, 0, 0, 6, 1e-9));
    EXPECT_DOUBLE_EQ(x, 3);
    // At an end height only the inclusive test answers true.
    x = -100;
    // The exclusive test treats the end height 8 as outside, even when the scan height lies within
    // the tolerance of it. When it answers false it leaves x untouched.
    EXPECT_FALSE(scanline_x_exclusive(x, 0, 0, 4, 8, 8, 1e-9));
    EXPECT_FALSE(scanline_x_exclusive(x, 0, 0, 4, 8, 8.0000000001, 1e-9));
    EXPECT_EQ(x, -100);
    // The inclusive test accepts a height within 1e-9 of the end and returns the end's x of 4;
    // height 9 lies past the tolerance.
    EXPECT_TRUE(scanline_x_inclusive(x, 0, 0, 4, 8, 8.0000000001, 1e-9));
    EXPECT_NEAR(x, 4, 1e-9);
    EXPECT_FALSE(scanline_x_inclusive(x, 0, 0, 4, 8, 9, 1e-9));
    // A horizontal segment at the scan height gives a finite x.
    EXPECT_TRUE(scanline_x_inclusive(x, 2, 5, 7, 5, 5, 1e-9));
    EXPECT_TRUE(std::isfinite(x));
    // line_x_at_height works on the whole line, not the segment: height 10 lies above the end (4,
    // 8) and still gives x = 5.
    EXPECT_DOUBLE_EQ(line_x_at_height(0, 0, 4, 8, 4), 2);
    EXPECT_DOUBLE_EQ(line_x_at_height(t_point(0, 0), t_point(4, 8), 10), 5);
}

TEST(PointTest, PointInSegmentBox)
{
    struct t_case {
        t_point p, a, b;
        bool inside;
    };
    const double tol = 1e-6;
    const t_case cases[] = {
        // Horizontal segment: only x counts.
        {{2, 100}, {0, 1}, {4, 1}, true},
        {{4.0000005, -3}, {0, 1}, {4, 1}, true},
        {{4.1, 1}, {0, 1}, {4, 1}, false},
        // Vertical segment: p.x is ignored entirely.
        {{1000, 2}, {1, 0}, {1, 4}, true},
        {{1, 4.1}, {1, 0}, {1, 4}, false},
        // Diagonal: both ranges.
        {{1, 1}, {0, 0}, {2, 3}, true},
        {{3, 1}, {0, 0}, {2, 3}, false},
        {{1, 3.5}, {0, 0}, {2, 3}, false},
    };
    // Each case prints its point in the failure message, so a broken row can be found.
    for (const t_case& c : cases)
        EXPECT_EQ(point_in_segment_box(c.p, c.a, c.b, tol), c.inside) << c.p.x << "," << c.p.y;
}

TEST(IntervalTest, RangesAndOverlaps)
{
    // int_in_range includes both ends; int_strictly_in_range excludes them.
    EXPECT_TRUE(int_in_range(5, 5, 9));
    EXPECT_TRUE(int_in_range(9, 5, 9));
    EXPECT_FALSE(int_in_range(10, 5, 9));
    EXPECT_FALSE(int_strictly_in_range(5, 5, 9));
    EXPECT_TRUE(int_strictly_in_range(6, 5, 9));
    EXPECT_FALSE(int_strictly_in_range(9, 5, 9));

    struct t_case {
        int a1, a2, b1, b2;
        bool overlap;
    };
    const t_case cases[] = {
        {0, 10, 10, 20, false}, // touching
        {0, 10, 9, 20, true},   {0, 10, 2, 3, true},   {5, 5, 5, 5, true},
        {10, 20, 0, 10, false}, // touching from the other side
        {0, 10, 11, 20, false}, {2, 3, 0, 10, true},   {0, 10, 0, 10, true},
    };
    // Ranges that only share an end do not overlap, while a zero-length range such as (5, 5)
    // overlaps itself.
    for (const t_case& c : cases)
        EXPECT_EQ(int_ranges_overlap(c.a1, c.a2, c.b1, c.b2), c.overlap)
            << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2;
}

TEST(IntervalTest, OverlapOfProperIntervalsMeansASharedInterior)
{
    // For every pair of proper intervals with ends from 0 to 8, the result must say whether the
    // shared interior is non-empty: the larger start lies below the smaller end. This must hold
    // with the arguments in either order.
    for (int a1 = 0; a1 < 8; ++a1)
        for (int a2 = a1 + 1; a2 < 9; ++a2)
            for (int b1 = 0; b1 < 8; ++b1)
                for (int b2 = b1 + 1; b2 < 9; ++b2) {
                    const bool expected = std::max(a1, b1) < std::min(a2, b2);
                    ASSERT_EQ(int_ranges_overlap(a1, a2, b1, b2), expected) << a1 << a2 << b1 << b2;
                    ASSERT_EQ(int_ranges_overlap(b1, b2, a1, a2), expected);
                }
}

TEST(BoundingBoxTest, EmptyBoxAndFirstRectangle)
{
    t_bounding_box box;
    // A fresh box holds large values of opposite sign, so the first rectangle added replaces them
    // on every side.
    EXPECT_EQ(box.min.x, 1.79769e307);
    EXPECT_EQ(box.min.y, 1.79769e307);
    EXPECT_EQ(box.max.x, -1.79769e307);
    EXPECT_EQ(box.max.y, -1.79769e307);
    EXPECT_EQ(box.L, 0);
    EXPECT_EQ(box.W, 0);

    // Placement 0 puts the 30 by 20 size at (5, 7), so the corners become (5, 7) and (35, 27). L
    // and W are then the box's width and height.
    box.add_rectangle(t_point(30, 20), 0, 0, 5, 7, 1e-6);
    EXPECT_EQ(box.min.x, 5);
    EXPECT_EQ(box.min.y, 7);
    EXPECT_EQ(box.max.x, 35);
    EXPECT_EQ(box.max.y, 27);
    EXPECT_EQ(box.L, 30);
    EXPECT_EQ(box.W, 20);

    // Rotated: the size is swapped.
    box.add_rectangle(t_point(30, 20), 3, 1, 40, 0, 1e-6);
    // The 20 by 30 rectangle at (40, 0) pushes the box out to (60, 30) and lowers min y to 0. That
    // gives L = 60 - 5 = 55 and W = 30 - 0 = 30.
    EXPECT_EQ(box.min.y, 0);
    EXPECT_EQ(box.max.x, 60);
    EXPECT_EQ(box.max.y, 30);
    EXPECT_EQ(box.L, 55);
    EXPECT_EQ(box.W, 30);

    // An unknown placement code leaves the corners but recomputes the sizes.
    box.L = -1;
    box.W = -1;
    // L and W were set to -1 just before, so getting 55 by 30 back shows they were rebuilt from
    // the unchanged corners.
    box.add_rectangle(t_point(1000, 1000), 4, 0, -500, -500, 1e-6);
    EXPECT_EQ(box.min.x, 5);
    EXPECT_EQ(box.max.x, 60);
    EXPECT_EQ(box.L, 55);
    EXPECT_EQ(box.W, 30);

    // reset brings back the empty-box extremes and the zero sizes.
    box.reset();
    EXPECT_EQ(box.min.x, 1.79769e307);
    EXPECT_EQ(box.L, 0);
}

TEST(BoundingBoxTest, IsInside)
{
    t_bounding_box outer;
    // set takes L and W, then min x, min y, max x and max y, as the print test below confirms.
    outer.set(10, 10, 0, 0, 10, 10);

    t_bounding_box wider;
    // Its width is 1e-9 larger than the outer box's 10.
    wider.set(10 + 1e-9, 5, 0, 0, 10 + 1e-9, 5);
    EXPECT_FALSE(wider.is_inside(outer, 1e-3)); // sizes compare exactly

    const double tol = 1e-3;
    t_bounding_box shifted;
    // The position may stray past the outer corners by 1.5 tol but not by 2.5 tol, on the low side
    // and on the high side alike.
    shifted.set(5, 5, -1.5 * tol, 2, 5 - 1.5 * tol, 7);
    EXPECT_TRUE(shifted.is_inside(outer, tol));
    shifted.set(5, 5, -2.5 * tol, 2, 5 - 2.5 * tol, 7);
    EXPECT_FALSE(shifted.is_inside(outer, tol));
    shifted.set(5, 5, 5 + 1.5 * tol, 5 + 1.5 * tol, 10 + 1.5 * tol, 10 + 1.5 * tol);
    EXPECT_TRUE(shifted.is_inside(outer, tol));

    t_bounding_box sized;
    // set_size places the box at the origin, so a 3 by 4 box sits inside the outer box even with
    // zero tolerance.
    sized.set_size(3, 4);
    EXPECT_EQ(sized.min.x, 0);
    EXPECT_EQ(sized.max.y, 4);
    EXPECT_TRUE(sized.is_inside(outer, 0));
}

TEST(BoundingBoxTest, PrintWritesEveryField)
{
    t_bounding_box box;
    box.set(3, 4, 1, 2, 4, 6);
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // print writes each field as name=value with six decimals, one per line, in the order min,
    // max, L, W.
    box.print(file);
    EXPECT_EQ(text_of_file(file),
              "min_x=1.000000\nmin_y=2.000000\nmax_x=4.000000\nmax_y=6.000000\nL=3.000000\nW=4.000000\n");
    fclose(file);
}
