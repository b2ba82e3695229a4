/*
 * Implements the point and segment measures that need trigonometry or division: rotation about a
 * centre, distance from a point to a segment, and the crossing of two segments. The segment
 * routines project p onto a parameter t along a-b, with 0 and 1 at the two ends. The crossing
 * solves the two line equations through their determinant, then checks the result against both
 * segments' boxes.
 */
#include "foundation/point.h"

void t_point::rotate(const t_point& center, double angle_degrees)
{
    const double a = degrees_to_radians(angle_degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double dx = x - center.x;
    const double dy = y - center.y;
    // Applies the rotation matrix to the offset from the centre; (1, 0) turned about the origin by
    // 90 degrees gives (0, 1) up to rounding.
    x = center.x + dx * c - dy * s;
    y = center.y + dx * s + dy * c;
}

double point_segment_distance(const t_point& a, const t_point& b, const t_point& p)
{
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    // t is the projection of p onto the line, as a fraction of the segment from a (0) to b (1).
    const double t = (bx * (p.x - a.x) + by * (p.y - a.y)) / (bx * bx + by * by);
    // A segment without length gives no t (NaN) and falls to the end points.
    if (t >= 0 && t <= 1)
        return point_distance(p, t_point(a.x + t * bx, a.y + t * by));
    const double da = point_distance(p, a);
    const double db = point_distance(p, b);
    return da < db ? da : db;
}

bool point_segment_foot_distance(const t_point& a, const t_point& b, const t_point& p, double& out)
{
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double t = (bx * (p.x - a.x) + by * (p.y - a.y)) / (bx * bx + by * by);
    if (!(t >= 0 && t <= 1))
        return false;
    out = point_distance(p, t_point(a.x + t * bx, a.y + t * by));
    return true;
}

bool segment_intersection(const t_point& a, const t_point& b, const t_point& u, const t_point& v, t_point& out,
                          double tolerance)
{
    const double den = (a.y - b.y) * (v.x - u.x) - (u.y - v.y) * (b.x - a.x);
    // A determinant within the tolerance of zero means parallel or collinear lines, which report
    // no crossing.
    if (equal_within(den, 0, tolerance))
        return false;
    const double p = a.x * b.y - a.y * b.x;
    const double q = u.x * v.y - u.y * v.x;
    out.x = ((b.x - a.x) * q - (v.x - u.x) * p) / den;
    out.y = (p * (u.y - v.y) - q * (a.y - b.y)) / den;
    return point_in_segment_box(out, a, b, tolerance) && point_in_segment_box(out, u, v, tolerance);
}
