// Points, polygon vertices, the primitive measures on points and segments,
// and the integer interval tests of the sheet optimiser and the layout editor.
//
// Every comparison that takes a tolerance uses equal_within / compare_within
// with the tolerance the caller passes. The small tests below run inside the
// inner loops of the engines: they are inline and allocate nothing.
#pragma once

#include <cstdint>
#include <cmath>

#include "foundation/tolerance.h"

// A point or a vector.
struct t_point {
    double x;
    double y;

    t_point() : x(0), y(0) {}
    t_point(double x_value, double y_value) : x(x_value), y(y_value) {}
    t_point(const t_point& other) = default;
    t_point& operator=(const t_point& other) = default;

    // Turns the point about the centre, counter-clockwise for positive angles.
    void rotate(const t_point& center, double angle_degrees);

    bool equals(const t_point& other, double tolerance) const
    {
        return equal_within(x, other.x, tolerance) && equal_within(y, other.y, tolerance);
    }
    bool equals(double other_x, double other_y, double tolerance) const
    {
        return equal_within(x, other_x, tolerance) && equal_within(y, other_y, tolerance);
    }
};

// A polygon vertex: its position and a caller's value that no operation
// consults.
struct t_vertex {
    t_point point;
    int64_t tag;

    t_vertex() : point(), tag(0) {}
    t_vertex(double x, double y, int64_t tag_value) : point(x, y), tag(tag_value) {}
    t_vertex(const t_vertex& other) = default;
    t_vertex& operator=(const t_vertex& other) = default;
    // Takes the position of a point; the tag becomes 0.
    t_vertex& operator=(const t_point& p)
    {
        point = p;
        tag = 0;
        return *this;
    }

    void rotate(const t_point& center, double angle_degrees) { point.rotate(center, angle_degrees); }
};

// ---------------------------------------------------------------------------
// Angles

const double k_geometry_pi = 3.141592653589793;

inline double degrees_to_radians(double x) { return x * k_geometry_pi / 180.0; }
inline double radians_to_degrees(double x) { return x * 180.0 / k_geometry_pi; }

// ---------------------------------------------------------------------------
// Point and segment measures

inline double point_distance(const t_point& p, const t_point& q)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Twice the signed area of the triangle; positive when the three points turn
// counter-clockwise.
inline double orientation_determinant(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
}

// Distance from p to the segment a-b.
double point_segment_distance(const t_point& a, const t_point& b, const t_point& p);

// Distance from p to the foot of its perpendicular on the segment a-b; false
// when the foot lies outside the segment (or the segment has no length).
bool point_segment_foot_distance(const t_point& a, const t_point& b, const t_point& p, double& out);

namespace geometry_detail {
inline double min2(double a, double b) { return a < b ? a : b; }
inline double max2(double a, double b) { return a > b ? a : b; }
inline bool within_range(double v, double lo, double hi, double tolerance)
{
    return compare_within(v, lo, tolerance) >= 0 && compare_within(v, hi, tolerance) <= 0;
}
} // namespace geometry_detail

// Whether p lies in the box of the segment a-b. A horizontal segment tests only
// x, a vertical one only y, any other segment both.
inline bool point_in_segment_box(const t_point& p, const t_point& a, const t_point& b, double tolerance)
{
    using namespace geometry_detail;
    const bool x_inside = within_range(p.x, min2(a.x, b.x), max2(a.x, b.x), tolerance);
    if (equal_within(a.y, b.y, tolerance))
        return x_inside;
    if (!equal_within(a.x, b.x, tolerance) && !x_inside)
        return false;
    return within_range(p.y, min2(a.y, b.y), max2(a.y, b.y), tolerance);
}

// Crossing point of the segments a-b and u-v; false for parallel segments or
// when the crossing of the two lines lies outside either segment's box.
bool segment_intersection(const t_point& a, const t_point& b, const t_point& u, const t_point& v, t_point& out,
                          double tolerance);

// The x where the line through (x1, y1) and (x2, y2) passes height y, without
// any test. A horizontal line gives x1.
inline double line_x_at_height(double x1, double y1, double x2, double y2, double y)
{
    const double dy = y2 - y1;
    if (dy == 0)
        return x1;
    return x1 + (x2 - x1) * (y - y1) / dy;
}
inline double line_x_at_height(const t_point& p, const t_point& q, double y)
{
    return line_x_at_height(p.x, p.y, q.x, q.y, y);
}

// Whether the segment crosses height y with y strictly between its end
// heights; out is written only when the answer is true.
inline bool scanline_x_exclusive(double& out, double x1, double y1, double x2, double y2, double y, double tolerance)
{
    using namespace geometry_detail;
    const double lo = min2(y1, y2);
    const double hi = max2(y1, y2);
    if (compare_within(y, lo, tolerance) > 0 && compare_within(y, hi, tolerance) < 0) {
        out = line_x_at_height(x1, y1, x2, y2, y);
        return true;
    }
    return false;
}

// As scanline_x_exclusive, but y may also equal either end height within the
// tolerance. A horizontal segment at that height gives x1.
inline bool scanline_x_inclusive(double& out, double x1, double y1, double x2, double y2, double y, double tolerance)
{
    using namespace geometry_detail;
    if (within_range(y, min2(y1, y2), max2(y1, y2), tolerance)) {
        out = line_x_at_height(x1, y1, x2, y2, y);
        return true;
    }
    return false;
}

// Length of the chord at distance d from the centre of a circle of radius r.
inline double chord_length(double r, double d)
{
    if (r > d)
        return 2.0 * std::sqrt(r * r - d * d);
    return 0;
}

// ---------------------------------------------------------------------------
// Integer interval tests (inner loops of the sheet optimiser and the editor)

inline bool int_in_range(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

inline bool int_strictly_in_range(int32_t v, int32_t lo, int32_t hi) { return lo < v && v < hi; }

// Whether the intervals [a1, a2] and [b1, b2] share more than an end point.
inline bool int_ranges_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    if ((a2 == b1 && a1 < b2) || (b1 < a2 && a1 == b2))
        return false;
    const int held = int(int_in_range(b1, a1, a2)) + int(int_in_range(a2, b1, b2)) + int(int_in_range(a1, b1, b2)) +
                     int(int_in_range(b2, a1, a2));
    return held >= 2;
}
