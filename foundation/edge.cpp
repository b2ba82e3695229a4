/*
 * Handles the edges of outlines. An edge is either a segment from start to end or an arc about
 * center, with a radius, a direction and start and end angles in degrees counted counter-clockwise
 * from the positive x axis. Arcs are built from end points, with the angles derived, or from
 * angles, with the points derived. Intersections solve line-line, line-circle or circle-circle
 * equations and then keep only the candidates whose angle lies on the arc and which lie within the
 * segment's box, with every comparison made within the tolerance.
 */
#include "foundation/edge.h"

namespace {

const double k_pi = 3.141592653589793;
const double k_two_pi = 6.283185307179586;
const double k_half_pi = 1.5707963267948966;

bool in_segment_box(const t_point& p, const t_point& a, const t_point& b, double tolerance)
{
    return point_in_segment_box(p, a, b, tolerance);
}

// Where the infinite line through a and b meets the circle about z of radius
// r. A horizontal line misses when it passes farther than r (beyond the
// tolerance) and touches with a double point; any other line misses when the
// discriminant is at most `miss_limit` (0 for an exact test, the tolerance for
// a tolerant one). Answers the number of candidates written (0 or 2).
int line_circle_candidates(const t_point& a, const t_point& b, const t_point& z, double r, double tolerance,
                           double miss_limit, t_point& first, t_point& second)
{
    // A horizontal line cannot be written as x = m y + c, so it is solved directly. Example:
    // centre (0, 0), r = 5 and the line y = 3 give dy = 3 and h = 4, so the points are (-4, 3) and
    // (4, 3).
    if (equal_within(a.y, b.y, tolerance)) {
        const double dy = a.y - z.y;
        if (compare_within(std::fabs(dy), r, tolerance) > 0)
            return 0;
        const double h = safe_sqrt(r * r - dy * dy, tolerance);
        first = t_point(z.x - h, a.y);
        second = t_point(z.x + h, a.y);
        return 2;
    }
    // x = m y + c along the line; substituted into the circle's equation:
    // (m^2 + 1) y^2 + 2 (m (c - z.x) - z.y) y + (c - z.x)^2 + z.y^2 - r^2 = 0.
    const double m = (b.x - a.x) / (b.y - a.y);
    const double c = a.x - m * a.y;
    const double e = c - z.x;
    const double qa = m * m + 1;
    const double qb = 2 * (m * e - z.y);
    const double qc = e * e + z.y * z.y - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    // With miss_limit 0 a tangent (disc exactly 0) counts as a miss. Example: the line x = 0
    // against centre (3, 0), r = 5 gives qa = 1, qb = 0, qc = -16 and disc = 64, so y = -4 and y =
    // 4.
    if (miss_limit == 0 ? disc <= 0 : compare_within(disc, 0, miss_limit) <= 0)
        return 0;
    const double root = std::sqrt(disc);
    const double y1 = (-qb - root) / (2 * qa);
    const double y2 = (-qb + root) / (2 * qa);
    first = t_point(m * y1 + c, y1);
    second = t_point(m * y2 + c, y2);
    return 2;
}

// Where two circles meet. Answers the number of candidates written (0 or 2).
int circle_circle_candidates(const t_point& z1, double r1, const t_point& z2, double r2, double tolerance,
                             t_point& first, t_point& second)
{
    const double d = point_distance(z1, z2);
    const double a1 = std::fabs(r1);
    const double a2 = std::fabs(r2);
    // There are no candidates for coincident centres, for circles farther apart than their radii
    // summed, or for one circle inside the other; these tests use the absolute radii.
    if (compare_within(d, 0, tolerance) <= 0 || compare_within(d, a1 + a2, tolerance) > 0 ||
        compare_within(d, std::fabs(a1 - a2), tolerance) < 0)
        return 0;
    // m is the distance from z1 along the centre line to the common chord, and h is half that
    // chord. Example: z1 = (0, 0), r1 = 5, z2 = (8, 0), r2 = 5 give m = 4 and h = 3, so the points
    // are (4, 3) and (4, -3).
    const double m = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = safe_sqrt(r1 * r1 - m * m, tolerance);
    const double ux = (z2.x - z1.x) / d;
    const double uy = (z2.y - z1.y) / d;
    const t_point base(z1.x + m * ux, z1.y + m * uy);
    first = t_point(base.x - h * uy, base.y + h * ux);
    second = t_point(base.x + h * uy, base.y - h * ux);
    return 2;
}

// Intersection of the infinite lines a-b and u-v; false when parallel.
bool line_line_point(const t_point& a, const t_point& b, const t_point& u, const t_point& v, double tolerance,
                     t_point& out)
{
    const double dx1 = b.x - a.x;
    const double dy1 = b.y - a.y;
    const double dx2 = v.x - u.x;
    const double dy2 = v.y - u.y;
    // A cross product within the tolerance of 0 means the lines are parallel or collinear; t is
    // the parameter along a-b. Example: a = (0, 0), b = (2, 0), u = (1, -1), v = (1, 1) give cross
    // = 4 and t = 0.5, so the point is (1, 0).
    const double cross = dx1 * dy2 - dy1 * dx2;
    if (equal_within(cross, 0, tolerance))
        return false;
    const double t = ((u.x - a.x) * dy2 - (u.y - a.y) * dx2) / cross;
    out = t_point(a.x + t * dx1, a.y + t * dy1);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

t_edge::t_edge()
    : is_arc(0), direction(0), tag(0), radius(0), start_angle(0), end_angle(0), sweep_angle(0), center(), start(),
      end()
{
}

namespace {

// An arc edge with its direction, centre, tag and radius set; its ends and
// angles are left for the caller to fill.
t_edge bare_arc(uint8_t arc_direction, const t_point& arc_center, int64_t tag_value, double arc_radius)
{
    t_edge e;
    e.is_arc = 1;
    e.direction = arc_direction;
    e.tag = tag_value;
    e.radius = arc_radius;
    e.center = arc_center;
    return e;
}

} // namespace

t_edge::t_edge(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point, const t_point& end_point,
               int64_t tag_value, double arc_radius, double tolerance)
    : t_edge(bare_arc(arc_direction, arc_center, tag_value, arc_radius))
{
    // The ends are stored first, because update_angles derives both angles from them using the
    // given radius and then sets the sweep.
    start = start_point;
    end = end_point;
    update_angles(tolerance);
}

t_edge::t_edge(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point, const t_point& end_point,
               int64_t tag_value, double tolerance)
    : t_edge(arc_direction, arc_center, start_point, end_point, tag_value, point_distance(start_point, arc_center),
             tolerance)
{
}

t_edge::t_edge(uint8_t arc_direction, const t_point& arc_center, int64_t tag_value, double arc_radius,
               double from_angle, double to_angle)
    : t_edge(bare_arc(arc_direction, arc_center, tag_value, arc_radius))
{
    // The ends are derived from the angles here. update_sweep_angle is not called, so sweep_angle
    // keeps its default of 0.
    start_angle = from_angle;
    end_angle = to_angle;
    start = point_at_angle(from_angle);
    end = point_at_angle(to_angle);
}

t_edge t_edge::arc_from_start_angle(uint8_t arc_direction, const t_point& arc_center, const t_point& end_point,
                                    int64_t tag_value, double arc_radius, double from_angle, double tolerance)
{
    // The end angle comes from angle_about_center, which uses the end's own distance to the centre
    // rather than arc_radius. sweep_angle stays 0 here, as it does in arc_from_end_angle.
    t_edge e = bare_arc(arc_direction, arc_center, tag_value, arc_radius);
    e.start_angle = from_angle;
    e.start = e.point_at_angle(from_angle);
    e.end = end_point;
    e.end_angle = angle_about_center(end_point, arc_center, tolerance);
    return e;
}

t_edge t_edge::arc_from_end_angle(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point,
                                  int64_t tag_value, double arc_radius, double to_angle, double tolerance)
{
    t_edge e = bare_arc(arc_direction, arc_center, tag_value, arc_radius);
    e.end_angle = to_angle;
    e.end = e.point_at_angle(to_angle);
    e.start = start_point;
    e.start_angle = angle_about_center(start_point, arc_center, tolerance);
    return e;
}

// ---------------------------------------------------------------------------
// Angles

double angle_of_point(const t_point& p, const t_point& z, double r, double tolerance)
{
    // asin of the y offset picks the upper or lower half, and acos of the x offset picks the side;
    // r must not be 0. Example: offset (-1, -1) with r = sqrt 2 gives s = -45 and k = 135 degrees,
    // so the angle is 180 + 45 = 225. Offset (1, -1) gives 315.
    const double s = safe_asin((p.y - z.y) / r, tolerance);
    const double k = safe_acos((p.x - z.x) / r, tolerance);
    double angle;
    if (compare_within(s, 0, tolerance) < 0)
        angle = compare_within(k, k_half_pi, tolerance) <= 0 ? s + k_two_pi : k_pi - s;
    else
        angle = compare_within(k, k_half_pi, tolerance) > 0 ? k : s;
    return angle * 180.0 / k_pi;
}

double angle_about_center(const t_point& p, const t_point& z, double tolerance)
{
    return angle_of_point(p, z, point_distance(p, z), tolerance);
}

void t_edge::update_angles(double tolerance)
{
    start_angle = angle_of_point(start, center, radius, tolerance);
    end_angle = angle_of_point(end, center, radius, tolerance);
    update_sweep_angle();
}

void t_edge::update_sweep_angle()
{
    // A clockwise arc runs down from start_angle to end_angle, and a counter-clockwise one runs
    // up; equal angles give a full 360. Example: counter-clockwise from 350 to 10 gives -340 + 360
    // = 20.
    if (direction == k_arc_clockwise) {
        sweep_angle = start_angle - end_angle;
        if (start_angle <= end_angle)
            sweep_angle += 360;
    } else {
        sweep_angle = end_angle - start_angle;
        if (end_angle <= start_angle)
            sweep_angle += 360;
    }
}

void t_edge::update_radius() { radius = point_distance(start, center); }

// This is the tolerant form of update_sweep_angle for two given angles: b within the tolerance of
// a gives about 360.
double sweep_between(int direction, double a, double b, double tolerance)
{
    if (direction == k_arc_clockwise)
        return compare_within(b, a, tolerance) < 0 ? a - b : a + 360 - b;
    return compare_within(b, a, tolerance) > 0 ? b - a : b + 360 - a;
}

// a is the start angle and b the end angle. An arc that does not pass 0 is tested as one interval,
// and any other as the two pieces on either side of 0 (or 360). Example: counter-clockwise from
// 350 to 10, angle 5 counts and angle 180 does not.
bool t_edge::angle_in_arc(double a, double b, double angle, double tolerance) const
{
    auto at_least = [tolerance](double v, double limit) { return compare_within(v, limit, tolerance) >= 0; };
    auto at_most = [tolerance](double v, double limit) { return compare_within(v, limit, tolerance) <= 0; };
    if (direction == k_arc_clockwise) {
        if (compare_within(b, a, tolerance) < 0)
            return at_least(angle, b) && at_most(angle, a);
        return (at_least(angle, b) && at_most(angle, 360)) || at_most(angle, a);
    }
    if (compare_within(b, a, tolerance) > 0)
        return at_least(angle, a) && at_most(angle, b);
    return (at_least(angle, a) && at_most(angle, 360)) || at_most(angle, b);
}

bool t_edge::angle_in_edge(double angle, double tolerance) const
{
    return angle_in_arc(start_angle, end_angle, angle, tolerance);
}

bool t_edge::angle_in_arc_from(double from_angle, double angle, double tolerance) const
{
    return angle_in_arc(from_angle, end_angle, angle, tolerance);
}

bool t_edge::angle_in_arc_reversed(double angle, double end_value, double start_value, double tolerance) const
{
    return angle_in_arc(angle, end_value, start_value, tolerance);
}

bool t_edge::is_minor_arc(double tolerance) const { return compare_within(sweep_angle, 180, tolerance) <= 0; }

// The angle is mirrored across the y axis and kept below 360. Example: 30 gives 150, and 270 stays
// 270.
double mirror_angle_x(double a) { return a <= 180 ? 180 - a : 540 - a; }

// Mirrors across the x axis; 0 gives 360 rather than 0.
double mirror_angle_y(double a) { return 360 - a; }

// ---------------------------------------------------------------------------
// Measures

void t_edge::extend_bounds_by_arc(const t_point& start_point, const t_point& end_point, double& min_x, double& min_y,
                                  double& max_x, double& max_y) const
{
    // The box starts as that of the two end points. The lambda then adds each axis extreme of the
    // circle whose angle the arc passes.
    min_x = start_point.x < end_point.x ? start_point.x : end_point.x;
    max_x = start_point.x > end_point.x ? start_point.x : end_point.x;
    min_y = start_point.y < end_point.y ? start_point.y : end_point.y;
    max_y = start_point.y > end_point.y ? start_point.y : end_point.y;
    const double r = std::fabs(radius);

    // The circle's extreme point at angle k (any multiple of 90 degrees).
    auto take_extreme = [&](int k) {
        // Quarter 0 is the rightmost point, 1 the top, 2 the leftmost and 3 the bottom; negative k
        // wrap around, so -90 gives 3.
        int quarter = (k / 90) % 4;
        if (quarter < 0)
            quarter += 4;
        switch (quarter) {
        case 0:
            if (center.x + r > max_x)
                max_x = center.x + r;
            break;
        case 1:
            if (center.y + r > max_y)
                max_y = center.y + r;
            break;
        case 2:
            if (center.x - r < min_x)
                min_x = center.x - r;
            break;
        default:
            if (center.y - r < min_y)
                min_y = center.y - r;
            break;
        }
    };

    // A clockwise arc covers start_angle - sweep_angle up to start_angle, which can go below 0.
    // Example: start 45 with sweep 90 reaches -45, so only k = 0 is added.
    if (direction == k_arc_clockwise) {
        static const int k_within[] = {0, 90, 180, 270};
        for (int k : k_within)
            if (start_angle - sweep_angle <= k && k <= start_angle)
                take_extreme(k);
        static const int k_below[] = {-90, -180, -270};
        for (int k : k_below)
            if (start_angle >= 0 && start_angle - sweep_angle <= k)
                take_extreme(k);
    } else {
        // A counter-clockwise arc covers start_angle up to start_angle + sweep_angle, which can
        // pass 360, so multiples up to 630 are tested.
        static const int k_ahead[] = {90, 180, 270, 360, 450, 540, 630};
        for (int k : k_ahead)
            if (start_angle <= k && k <= start_angle + sweep_angle)
                take_extreme(k);
    }
}

double t_edge::segment_area() const
{
    // This is the area between the arc and its chord. Example: r = 2 and a sweep of 180 give 2 pi,
    // which is half the circle.
    const double t = sweep_angle * k_pi / 180.0;
    return radius * radius * (t - std::sin(t)) / 2.0;
}

double t_edge::arc_length() const { return sweep_angle / 180.0 * radius * k_pi; }

t_point t_edge::point_at_angle(double angle_degrees) const
{
    const double a = degrees_to_radians(angle_degrees);
    return t_point(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
}

double t_edge::arc_distance_to_point(const t_point& p, double tolerance) const
{
    // When the point's direction from the centre falls on the arc, the nearest point is the arc
    // point at that angle; otherwise it is the nearer end.
    const double angle = angle_of_point(p, center, radius, tolerance);
    if (angle_in_arc(start_angle, end_angle, angle, tolerance))
        return point_distance(p, point_at_angle(angle));
    const double ds = point_distance(p, start);
    const double de = point_distance(p, end);
    return ds < de ? ds : de;
}

void t_edge::lowest_point(const t_point& a, const t_point& b, double tolerance, t_point& out_point, double& out_angle,
                          bool& out_end_is_lowest) const
{
    out_point = a;
    if (compare_within(b.y, a.y, tolerance) < 0)
        out_point.y = b.y;
    out_end_is_lowest = true;

    if (is_arc) {
        auto le = [tolerance](double v, double limit) { return compare_within(v, limit, tolerance) <= 0; };
        auto ge = [tolerance](double v, double limit) { return compare_within(v, limit, tolerance) >= 0; };
        bool passes_bottom;
        // The arc passes the circle's bottom at 270 degrees, or at -90 clockwise or 630
        // counter-clockwise when its angles wrap. out_angle is written only when that bottom point
        // is taken.
        if (direction == k_arc_clockwise)
            passes_bottom = (ge(start_angle, 270) && le(start_angle - sweep_angle, 270)) ||
                            (ge(start_angle, 0) && le(start_angle - sweep_angle, -90));
        else
            passes_bottom = (le(start_angle, 270) && ge(start_angle + sweep_angle, 270)) ||
                            (le(start_angle, 630) && ge(start_angle + sweep_angle, 630));
        const double bottom = center.y - radius;
        if (passes_bottom && compare_within(out_point.y, bottom, tolerance) >= 0) {
            out_point = t_point(center.x, bottom);
            out_angle = 270;
            out_end_is_lowest = false;
        }
    }
    // Whatever was assigned above, the flag finally says whether the lowest y equals b's y within
    // the tolerance.
    out_end_is_lowest = equal_within(out_point.y, b.y, tolerance);
}

void t_edge::center_from_radius(bool major, double tolerance)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (chord == 0)
        return; // no pair of circles through a single point
    // Centres of both circles with this radius through start and end lie on the chord's
    // perpendicular bisector, at distance h from its midpoint. Example: start (0, 0), end (2, 0)
    // and radius sqrt 2 give centres (1, 1) and (1, -1); counter-clockwise these sweep 90 and 270,
    // so major takes (1, -1).
    const double half = chord / 2;
    const double h = safe_sqrt(radius * radius - half * half, tolerance);
    const t_point mid(start.x + dx / 2, start.y + dy / 2);
    const t_point normal(-dy / chord, dx / chord);
    const t_point centers[2] = {t_point(mid.x + h * normal.x, mid.y + h * normal.y),
                                t_point(mid.x - h * normal.x, mid.y - h * normal.y)};
    double sweeps[2];
    for (int i = 0; i < 2; ++i)
        sweeps[i] = sweep_between(direction, angle_of_point(start, centers[i], radius, tolerance),
                                  angle_of_point(end, centers[i], radius, tolerance), tolerance);
    const bool take_second = major ? sweeps[1] > sweeps[0] : sweeps[1] < sweeps[0];
    center = centers[take_second ? 1 : 0];
}

// ---------------------------------------------------------------------------
// Intersections

bool intersect_line_with_edge_ahead(const t_point& a, const t_point& b, const t_point& u, const t_point& v,
                                    const t_point& current, const t_edge& other, double tolerance, t_point& out_point,
                                    double& out_angle)
{
    // A segment counts when the crossing lies between current and b and also on u-v; out_angle is
    // not written in this case.
    if (!other.is_arc) {
        t_point p;
        if (!line_line_point(a, b, u, v, tolerance, p))
            return false;
        if (!in_segment_box(p, current, b, tolerance) || !in_segment_box(p, u, v, tolerance))
            return false;
        out_point = p;
        return true;
    }

    t_point candidates[2];
    // Here u and v are not used. The crossings that lie on the arc and between current and b
    // qualify, and the one nearest current wins, with its angle about the other arc's centre.
    if (line_circle_candidates(a, b, other.center, other.radius, tolerance, 0, candidates[0], candidates[1]) == 0)
        return false;
    bool found = false;
    double best_distance = 0;
    for (const t_point& p : candidates) {
        const double angle = angle_of_point(p, other.center, other.radius, tolerance);
        if (!other.angle_in_arc(other.start_angle, other.end_angle, angle, tolerance))
            continue;
        if (!in_segment_box(p, current, b, tolerance))
            continue;
        const double distance = point_distance(p, current);
        if (!found || distance < best_distance) {
            found = true;
            best_distance = distance;
            out_point = p;
            out_angle = angle;
        }
    }
    return found;
}

bool intersect_arc_with_edge_ahead(const t_point& u, const t_point& v, const t_edge& current_arc,
                                   const t_edge& other, double from_angle, double tolerance, t_point& out_point,
                                   double& out_angle_current, double& out_angle_other)
{
    t_point candidates[2];
    bool counts[2] = {false, false};
    double angles[2] = {0, 0};
    double other_angles[2] = {0, 0};

    // The walk goes along the current arc from from_angle to its end. Against a segment, near
    // tangents within the tolerance still give candidates, and each must lie on that stretch and
    // within the segment's box.
    if (!other.is_arc) {
        if (line_circle_candidates(u, v, current_arc.center, current_arc.radius, tolerance, tolerance, candidates[0],
                                   candidates[1]) == 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            angles[i] = angle_of_point(candidates[i], current_arc.center, current_arc.radius, tolerance);
            counts[i] = current_arc.angle_in_arc(from_angle, current_arc.end_angle, angles[i], tolerance) &&
                        in_segment_box(candidates[i], u, v, tolerance);
        }
    } else {
        // Against an arc, a candidate must also lie on the current arc's full span and on the
        // other arc; only here is out_angle_other written.
        if (circle_circle_candidates(current_arc.center, current_arc.radius, other.center, other.radius, tolerance,
                                     candidates[0], candidates[1]) == 0)
            return false;
        const double r1 = std::fabs(current_arc.radius);
        const double r2 = std::fabs(other.radius);
        for (int i = 0; i < 2; ++i) {
            angles[i] = angle_of_point(candidates[i], current_arc.center, r1, tolerance);
            other_angles[i] = angle_of_point(candidates[i], other.center, r2, tolerance);
            counts[i] = current_arc.angle_in_arc(current_arc.start_angle, current_arc.end_angle, angles[i], tolerance) &&
                        current_arc.angle_in_arc(from_angle, current_arc.end_angle, angles[i], tolerance) &&
                        other.angle_in_arc(other.start_angle, other.end_angle, other_angles[i], tolerance);
        }
    }

    int chosen = -1;
    if (counts[0])
        chosen = 0;
    // The second one wins when it counts and lies nearer along the arc.
    if (counts[1] && (chosen < 0 || current_arc.angle_in_arc(from_angle, angles[0], angles[1], tolerance)))
        chosen = 1;
    if (chosen < 0)
        return false;
    out_point = candidates[chosen];
    out_angle_current = angles[chosen];
    if (other.is_arc)
        out_angle_other = other_angles[chosen];
    return true;
}

bool intersect_line_with_edge(const t_point& p, const t_point& q, const t_point& u, const t_point& v,
                              const t_edge& other, double tolerance, t_point& out_point)
{
    // Unlike the ahead variants, this one returns the first qualifying candidate rather than the
    // nearest.
    if (!other.is_arc) {
        t_point x;
        if (!line_line_point(p, q, u, v, tolerance, x))
            return false;
        if (!in_segment_box(x, p, q, tolerance) || !in_segment_box(x, u, v, tolerance))
            return false;
        out_point = x;
        return true;
    }
    t_point candidates[2];
    if (line_circle_candidates(p, q, other.center, other.radius, tolerance, 0, candidates[0], candidates[1]) == 0)
        return false;
    for (const t_point& c : candidates) {
        const double angle = angle_of_point(c, other.center, other.radius, tolerance);
        if (other.angle_in_arc(other.start_angle, other.end_angle, angle, tolerance) &&
            in_segment_box(c, p, q, tolerance)) {
            out_point = c;
            return true;
        }
    }
    return false;
}

bool intersect_arc_with_edge(const t_edge& arc, const t_point& u, const t_point& v, const t_edge& other,
                             double tolerance, t_point& out_point)
{
    t_point candidates[2];
    if (!other.is_arc) {
        // The tolerant miss limit is used, and the first candidate that lies on the arc and within
        // the segment's box is returned.
        if (line_circle_candidates(u, v, arc.center, arc.radius, tolerance, tolerance, candidates[0], candidates[1]) ==
            0)
            return false;
        for (const t_point& c : candidates) {
            const double angle = angle_of_point(c, arc.center, arc.radius, tolerance);
            if (arc.angle_in_arc(arc.start_angle, arc.end_angle, angle, tolerance) &&
                in_segment_box(c, u, v, tolerance)) {
                out_point = c;
                return true;
            }
        }
        return false;
    }
    if (circle_circle_candidates(arc.center, arc.radius, other.center, other.radius, tolerance, candidates[0],
                                 candidates[1]) == 0)
        return false;
    // Each candidate's angle is taken about each centre using the absolute radius, and the first
    // that lies on both arcs is returned.
    for (const t_point& c : candidates) {
        const double a1 = angle_of_point(c, arc.center, std::fabs(arc.radius), tolerance);
        const double a2 = angle_of_point(c, other.center, std::fabs(other.radius), tolerance);
        if (arc.angle_in_arc(arc.start_angle, arc.end_angle, a1, tolerance) &&
            other.angle_in_arc(other.start_angle, other.end_angle, a2, tolerance)) {
            out_point = c;
            return true;
        }
    }
    return false;
}
