/*
 * Checks t_edge, which is either a line or a circular arc, against hand-worked values and against
 * fixed-seed random sampling. The checks cover its angle, sweep, bounding box, measurement,
 * crossing-height and intersection helpers. Angles are in degrees, counter-clockwise from the
 * positive x axis about the arc's centre. Direction 0 sweeps counter-clockwise and direction 1
 * clockwise, as angle_along encodes. The helpers in the anonymous namespace let each test state an
 * arc by its centre, radius and two angles rather than by coordinates. Fixed seeds make each
 * random case repeat exactly on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/edge.h"

namespace {

const double k_pi = 3.141592653589793;
// The tolerance handed to the edge functions; the tighter 1e-9 and 1e-12 bounds in the
// expectations only absorb rounding.
const double k_tol = 1e-6;

// With z (1, 1), r 2 and 90 degrees this gives (1, 3), up to the rounding of cos(pi/2).
t_point on_circle(const t_point& z, double r, double degrees)
{
    const double a = degrees * k_pi / 180.0;
    return t_point(z.x + r * std::cos(a), z.y + r * std::sin(a));
}

// An arc about z from one angle to another.
t_edge arc_between(uint8_t direction, const t_point& z, double r, double from, double to)
{
    // The fifth argument is the tag, 0 here, and the sixth the radius; the tolerance 1e-9 passed
    // to the constructor is tighter than k_tol.
    return t_edge(direction, z, on_circle(z, r, from), on_circle(z, r, to), 0, r, 1e-9);
}

// The angle reached after walking `along` degrees from the arc's start.
double angle_along(const t_edge& e, double along)
{
    // A clockwise arc walks to smaller angles, so start 10 walked 30 gives -20, which on_circle
    // accepts because cos and sin are periodic.
    return e.direction == 1 ? e.start_angle - along : e.start_angle + along;
}

} // namespace

TEST(EdgeAngleTest, AngleOfPoint)
{
    const t_point z(0, 0);
    // The four axis points of the unit circle give 270, 180, 90 and 0, so angles off the seam lie
    // in 0 to 360.
    EXPECT_NEAR(angle_of_point(t_point(0, -1), z, 1, k_tol), 270, 1e-9);
    EXPECT_NEAR(angle_of_point(t_point(-1, 0), z, 1, k_tol), 180, 1e-9);
    EXPECT_NEAR(angle_of_point(t_point(0, 1), z, 1, k_tol), 90, 1e-9);
    EXPECT_NEAR(angle_of_point(t_point(1, 0), z, 1, k_tol), 0, 1e-9);
    // Within the tolerance below the axis: the tiny negative inverse sine,
    // not an angle near 360.
    const double a = angle_of_point(t_point(1, -1e-9), z, 1, k_tol);
    EXPECT_LT(a, 0);
    // -1e-9 radians times 180/pi is about -5.73e-8 degrees, the value asin(-1e-9) gives.
    EXPECT_NEAR(a, -5.7e-8, 0.05e-8);
    // (3, -3) lies 45 degrees below the +x axis as seen from (2, -2), giving 315;
    // angle_about_center takes no radius, and the distance here is sqrt 2.
    EXPECT_NEAR(angle_about_center(t_point(3, -3), t_point(2, -2), k_tol), 315, 1e-9);
}

TEST(EdgeAngleTest, AngleOfPointInvertsTheCircle)
{
    std::mt19937 random(7);
    // Angles keep 0.01 away from 0 and 360, so the seam's wrap-around never enters the round trip.
    std::uniform_real_distribution<double> angle(0.01, 359.99);
    std::uniform_real_distribution<double> radius(0.1, 50);
    for (int i = 0; i < 2000; ++i) {
        const double a = angle(random);
        const double r = radius(random);
        // The centre uses two more radius draws and lies where x > 0 and y < 0; with tolerance
        // 1e-12 the bound below is sqrt(2e-12), about 1.4e-6 radians or 8.1e-5 degrees, inside the
        // 1e-4 allowed.
        const t_point z(radius(random), -radius(random));
        // The clamping near the poles of the inverse sine and cosine costs at
        // most about sqrt(2 tolerance) radians.
        ASSERT_NEAR(angle_of_point(on_circle(z, r, a), z, r, 1e-12), a, 1e-4) << a << " r " << r;
    }
}

TEST(EdgeAngleTest, SweepsAndRangesOfArcs)
{
    t_edge e;
    e.start_angle = 350;
    e.end_angle = 10;
    // Counter-clockwise from 350 to 10 crosses 0 and covers 20 degrees; clockwise takes the other
    // 340.
    e.update_sweep_angle();
    EXPECT_DOUBLE_EQ(e.sweep_angle, 20);
    e.direction = 1;
    e.update_sweep_angle();
    EXPECT_DOUBLE_EQ(e.sweep_angle, 340);
    e.end_angle = 350;
    e.update_sweep_angle();
    EXPECT_DOUBLE_EQ(e.sweep_angle, 360); // coinciding ends: a full circle
    e.direction = 0;
    e.update_sweep_angle();
    // Equal ends give 360 in either direction.
    EXPECT_DOUBLE_EQ(e.sweep_angle, 360);

    // The free function takes the direction first and matches update_sweep_angle; clockwise from
    // 90 to 0 is 90.
    EXPECT_DOUBLE_EQ(sweep_between(0, 350, 10, k_tol), 20);
    EXPECT_DOUBLE_EQ(sweep_between(1, 350, 10, k_tol), 340);
    EXPECT_NEAR(sweep_between(0, 10, 10.0000001, k_tol), 360, 1e-6); // within the tolerance: a full turn
    EXPECT_DOUBLE_EQ(sweep_between(1, 90, 0, k_tol), 90);

    t_edge ccw;
    ccw.is_arc = 1;
    // The two edges differ only in direction; angle_in_arc is given the start and end angles
    // explicitly.
    t_edge cw = ccw;
    cw.direction = 1;
    // 0 and 360 name the same point on the seam, and both count as inside 350 to 10.
    for (double inside : {355.0, 0.0, 5.0, 360.0})
        EXPECT_TRUE(ccw.angle_in_arc(350, 10, inside, k_tol)) << inside;
    EXPECT_FALSE(ccw.angle_in_arc(350, 10, 180, k_tol));
    // 349 is one degree outside the range, well beyond the k_tol tolerance.
    EXPECT_FALSE(ccw.angle_in_arc(350, 10, 349, k_tol));
    // Clockwise from 10 to 350 is the same 20-degree span walked the other way.
    for (double inside : {5.0, 0.0, 355.0, 360.0})
        EXPECT_TRUE(cw.angle_in_arc(10, 350, inside, k_tol)) << inside;
    EXPECT_FALSE(cw.angle_in_arc(10, 350, 180, k_tol));
    // Clockwise from 90 to 0 is the first quadrant, so 45 is inside and 135 is not.
    EXPECT_TRUE(cw.angle_in_arc(90, 0, 45, k_tol));
    EXPECT_FALSE(cw.angle_in_arc(90, 0, 135, k_tol));
    // Equal start and end angles count as a full circle, so every angle is inside in either
    // direction.
    for (double any : {0.0, 45.0, 180.0, 359.0}) {
        EXPECT_TRUE(ccw.angle_in_arc(30, 30, any, k_tol));
        EXPECT_TRUE(cw.angle_in_arc(30, 30, any, k_tol));
    }

    // Start and end at one point: a full circle that holds every angle.
    const t_edge full(0, t_point(0, 0), t_point(1, 0), t_point(1, 0), 0, 1, k_tol);
    EXPECT_DOUBLE_EQ(full.sweep_angle, 360);
    // angle_in_edge uses the edge's own angles; like angle_in_arc_from, it accepts any angle on
    // this full circle.
    EXPECT_TRUE(full.angle_in_edge(200, k_tol));
    EXPECT_TRUE(full.angle_in_arc_from(0, 123, k_tol));

    // A 90-degree sweep counts as minor; a 270-degree sweep does not.
    EXPECT_TRUE(arc_between(0, t_point(0, 0), 1, 0, 90).is_minor_arc(k_tol));
    EXPECT_FALSE(arc_between(0, t_point(0, 0), 1, 0, 270).is_minor_arc(k_tol));
}

TEST(EdgeAngleTest, MirrorAngles)
{
    struct t_case {
        double angle, mirrored_x, mirrored_y;
    };
    const t_case cases[] = {
        {180, 0, 180}, {270, 270, 90}, {0, 180, 360}, {90, 90, 270}, {30, 150, 330}, {300, 240, 60},
    };
    for (const t_case& c : cases) {
        EXPECT_DOUBLE_EQ(mirror_angle_x(c.angle), c.mirrored_x) << c.angle;
        EXPECT_DOUBLE_EQ(mirror_angle_y(c.angle), c.mirrored_y) << c.angle;
    }
}

TEST(EdgeConstructionTest, ArcConstructors)
{
    const t_point z(1, 1);
    // Going from (3, 1) at 0 degrees to (1, 3) at 90 degrees about (1, 1), a clockwise arc covers
    // 270.
    const t_edge by_points(1, z, t_point(3, 1), t_point(1, 3), 42, 2, k_tol);
    EXPECT_EQ(by_points.is_arc, 1);
    EXPECT_EQ(by_points.direction, 1);
    EXPECT_EQ(by_points.tag, 42);
    EXPECT_NEAR(by_points.start_angle, 0, 1e-9);
    EXPECT_NEAR(by_points.end_angle, 90, 1e-9);
    EXPECT_NEAR(by_points.sweep_angle, 270, 1e-9);

    // Without a radius argument the radius comes from the geometry: (1, 4) is 3 above (1, 1), and
    // counter-clockwise from 90 to 180, where (-2, 1) lies, sweeps 90.
    const t_edge own_radius(0, z, t_point(1, 4), t_point(-2, 1), 0, k_tol);
    EXPECT_DOUBLE_EQ(own_radius.radius, 3);
    EXPECT_NEAR(own_radius.sweep_angle, 90, 1e-9);

    // The fourth argument is the radius and the last two the start and end angles, so the start is
    // (1 + 2 cos 90, 1 + 2 sin 90) = (1, 3); this form leaves sweep_angle at 0.
    const t_edge by_angles(0, z, 5, 2, 90, 180);
    EXPECT_NEAR(by_angles.start.x, 1, 1e-12);
    EXPECT_NEAR(by_angles.start.y, 3, 1e-12);
    EXPECT_NEAR(by_angles.end.x, -1, 1e-12);
    EXPECT_EQ(by_angles.sweep_angle, 0);

    // (1, -1) lies at 270 about (1, 1) and becomes the end; start angle 180 places the start at
    // (-1, 1).
    const t_edge from_start = t_edge::arc_from_start_angle(0, z, t_point(1, -1), 0, 2, 180, k_tol);
    EXPECT_NEAR(from_start.start.x, -1, 1e-12);
    EXPECT_NEAR(from_start.end_angle, 270, 1e-9);
    // (3, 1) at 0 degrees becomes the start; end angle 90 places the end at (1, 3).
    const t_edge from_end = t_edge::arc_from_end_angle(0, z, t_point(3, 1), 0, 2, 90, k_tol);
    EXPECT_NEAR(from_end.end.y, 3, 1e-12);
    EXPECT_NEAR(from_end.start_angle, 0, 1e-9);

    t_edge copy(by_points);
    // Both ends of by_points lie 2 from its centre, so recomputing the radius gives 2 again.
    copy.update_radius();
    EXPECT_DOUBLE_EQ(copy.radius, 2);

    // A default edge is a line with zero radius.
    const t_edge line;
    EXPECT_EQ(line.is_arc, 0);
    EXPECT_EQ(line.radius, 0);
}

TEST(EdgeMeasureTest, ArcBoxes)
{
    double min_x, min_y, max_x, max_y;
    const t_point z(0, 0);
    // A quarter circle from (1, 0) to (0, 1) reaches its extremes at its ends, giving the box [0,
    // 1] by [0, 1].
    const t_edge quarter = arc_between(0, z, 1, 0, 90);
    quarter.extend_bounds_by_arc(t_point(1, 0), t_point(0, 1), min_x, min_y, max_x, max_y);
    EXPECT_NEAR(min_x, 0, 1e-12);
    EXPECT_NEAR(min_y, 0, 1e-12);
    EXPECT_NEAR(max_x, 1, 1e-12);
    EXPECT_NEAR(max_y, 1, 1e-12);

    // The upper half passes 90, so max_y reaches 1 even though both ends have y 0.
    const t_edge upper = arc_between(0, z, 1, 0, 180);
    upper.extend_bounds_by_arc(t_point(1, 0), t_point(-1, 0), min_x, min_y, max_x, max_y);
    EXPECT_NEAR(max_y, 1, 1e-12);
    EXPECT_NEAR(min_y, 0, 1e-12);

    // Clockwise from 0 to 180 is the lower half and passes 270, so min_y drops to -1.
    const t_edge lower = arc_between(1, z, 1, 0, 180);
    lower.extend_bounds_by_arc(t_point(1, 0), t_point(-1, 0), min_x, min_y, max_x, max_y);
    EXPECT_NEAR(min_y, -1, 1e-12);
    EXPECT_NEAR(max_y, 0, 1e-12);
}

TEST(EdgeMeasureTest, ArcBoxEqualsTheBoxOfItsPoints)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> angle(0, 359.999);
    std::uniform_real_distribution<double> coordinate(-20, 20);
    std::uniform_real_distribution<double> radius(0.5, 10);
    for (int i = 0; i < 500; ++i) {
        // Even cases run counter-clockwise, odd ones clockwise.
        const uint8_t direction = static_cast<uint8_t>(i % 2);
        const t_point z(coordinate(random), coordinate(random));
        const double r = radius(random);
        // Both angles are random, so sweeps span nearly the whole range and many arcs cross
        // several axis extremes.
        const t_edge e = arc_between(direction, z, r, angle(random), angle(random));
        double min_x, min_y, max_x, max_y;
        e.extend_bounds_by_arc(e.start, e.end, min_x, min_y, max_x, max_y);
        double s_min_x = 1e300, s_min_y = 1e300, s_max_x = -1e300, s_max_y = -1e300;
        // 4001 samples along the sweep, both ends included, give the reference box.
        const int steps = 4000;
        for (int k = 0; k <= steps; ++k) {
            const t_point p = on_circle(z, r, angle_along(e, e.sweep_angle * k / steps));
            s_min_x = std::min(s_min_x, p.x);
            s_min_y = std::min(s_min_y, p.y);
            s_max_x = std::max(s_max_x, p.x);
            s_max_y = std::max(s_max_y, p.y);
        }
        // Sampling misses an extreme by at most r (1 - cos(step / 2)).
        const double slack = r * (1 - std::cos(k_pi * e.sweep_angle / 180 / steps / 2)) + 1e-9;
        // For r 10 and a 360-degree sweep each step is 0.09 degrees, and the slack is 10 (1 - cos
        // 0.045 degrees), about 3.1e-6.
        ASSERT_NEAR(min_x, s_min_x, slack) << i;
        ASSERT_NEAR(min_y, s_min_y, slack) << i;
        ASSERT_NEAR(max_x, s_max_x, slack) << i;
        ASSERT_NEAR(max_y, s_max_y, slack) << i;
    }
}

TEST(EdgeMeasureTest, AreaLengthAndDistance)
{
    const t_edge half = arc_between(0, t_point(0, 0), 2, 0, 180);
    // With a diameter as the chord, the segment is the whole half disc, pi 4 / 2; the arc length
    // is pi times 2.
    EXPECT_NEAR(half.segment_area(), k_pi * 4 / 2, 1e-9);
    EXPECT_NEAR(half.arc_length(), 2 * k_pi, 1e-9);
    const t_edge quarter = arc_between(0, t_point(0, 0), 1, 0, 90);
    // The quarter's sector pi/4 less the triangle 1/2 leaves (pi/2 - 1)/2, about 0.285.
    EXPECT_NEAR(quarter.segment_area(), (k_pi / 2 - 1) / 2, 1e-12);

    // 90 degrees on radius 2 about the origin is (0, 2).
    const t_point p = half.point_at_angle(90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
    // (0, 5) lies straight above the arc's top, so its distance is 5 - 2 = 3.
    EXPECT_NEAR(half.arc_distance_to_point(t_point(0, 5), k_tol), 3, 1e-9);
    // Below the centre lies outside the upper half: the nearer end counts.
    EXPECT_NEAR(half.arc_distance_to_point(t_point(2, -1), k_tol), 1, 1e-9);
}

TEST(EdgeMeasureTest, LowestPoint)
{
    t_point point;
    double angle = -1;
    bool end_is_lowest = false;
    const t_edge line;
    // For a line the two ends are passed in; the end (3, 2) is below the start (0, 5).
    line.lowest_point(t_point(0, 5), t_point(3, 2), k_tol, point, angle, end_is_lowest);
    EXPECT_TRUE(end_is_lowest);
    // When the start is lower, the point is the start and the angle keeps its earlier value, -1
    // here.
    line.lowest_point(t_point(0, 2), t_point(3, 5), k_tol, point, angle, end_is_lowest);
    EXPECT_FALSE(end_is_lowest);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 2);
    EXPECT_EQ(angle, -1);

    // An arc through the bottom of its circle.
    const t_edge lower = arc_between(0, t_point(0, 0), 1, 180, 0);
    // Counter-clockwise from 180 to 0 passes 270, so the lowest point lies inside the arc at (0,
    // -1), angle 270.
    lower.lowest_point(lower.start, lower.end, k_tol, point, angle, end_is_lowest);
    EXPECT_FALSE(end_is_lowest);
    EXPECT_NEAR(point.x, 0, 1e-12);
    EXPECT_NEAR(point.y, -1, 1e-12);
    EXPECT_EQ(angle, 270);
    // Clockwise from 0 through -90.
    const t_edge cw = arc_between(1, t_point(0, 0), 1, 10, 200);
    // Clockwise from 10 to 200 passes 270, so the bottom (0, -1) is reached.
    cw.lowest_point(cw.start, cw.end, k_tol, point, angle, end_is_lowest);
    EXPECT_NEAR(point.y, -1, 1e-12);
    // The upper half does not pass the bottom.
    const t_edge upper = arc_between(0, t_point(0, 0), 1, 0, 180);
    // The angle is reset so the check below shows this call leaves it untouched; both ends sit at
    // y 0 up to rounding, and end_is_lowest is expected true.
    angle = -1;
    upper.lowest_point(upper.start, upper.end, k_tol, point, angle, end_is_lowest);
    EXPECT_EQ(angle, -1);
    EXPECT_TRUE(end_is_lowest);
}

TEST(EdgeMeasureTest, CrossingOfAHeight)
{
    double x = -100;
    t_edge line;
    // On the line from (0, 0) to (4, 4), height 1 gives x 1, and the top end at height 4 also
    // counts.
    EXPECT_TRUE(line.x_at_y(t_point(0, 0), t_point(4, 4), x, 1, k_tol));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_TRUE(line.x_at_y(t_point(0, 0), t_point(4, 4), x, 4, k_tol));
    EXPECT_DOUBLE_EQ(x, 4);
    x = -100;
    // The exclusive variant rejects the end at height 4 and leaves x as it was.
    EXPECT_FALSE(line.x_at_y_exclusive(t_point(0, 0), t_point(4, 4), x, 4, k_tol));
    EXPECT_EQ(x, -100);

    const t_point z(1, 1);
    // Right half, going up counter-clockwise, and down clockwise.
    const t_edge right_up = arc_between(0, z, 2, 270, 90);
    const t_edge right_down = arc_between(1, z, 2, 90, 270);
    // Left half, going down counter-clockwise, and up clockwise.
    const t_edge left_down = arc_between(0, z, 2, 90, 270);
    const t_edge left_up = arc_between(1, z, 2, 270, 90);
    // The half-chord one unit from the centre is sqrt(2^2 - 1^2) = sqrt 3, so heights 2 and 0, one
    // above and one below the centre height 1, cross at x = 1 + 1.73 on the right and 1 - 1.73 on
    // the left.
    const double h = std::sqrt(4 - 1);
    for (const t_edge* e : {&right_up, &right_down}) {
        // Default points are passed as the ends, and the expected x follows from the arc's centre,
        // radius and half alone, whatever its direction.
        ASSERT_TRUE(e->x_at_y(t_point(), t_point(), x, 2, k_tol));
        EXPECT_NEAR(x, 1 + h, 1e-12);
    }
    for (const t_edge* e : {&left_down, &left_up}) {
        ASSERT_TRUE(e->x_at_y(t_point(), t_point(), x, 0, k_tol));
        EXPECT_NEAR(x, 1 - h, 1e-12);
    }
    x = -100;
    // 3.1 is above the circle's top at 3, so there is no crossing and x stays unchanged.
    EXPECT_FALSE(right_up.x_at_y(t_point(), t_point(), x, 3.1, k_tol));
    EXPECT_EQ(x, -100);
    EXPECT_TRUE(right_up.arc_x_at_y(x, 3.0000001, k_tol)); // end included within the tolerance
}

TEST(EdgeIntersectionTest, LineAheadMeetsLinesAndArcs)
{
    t_point out;
    double angle = -1;
    // A default edge serves as the other, straight, edge.
    t_edge other_line;
    // The current edge runs from (0, 0) to (10, 0) and the walk stands at 2.
    EXPECT_TRUE(intersect_line_with_edge_ahead(t_point(0, 0), t_point(10, 0), t_point(5, -1), t_point(5, 1),
                                               t_point(2, 0), other_line, k_tol, out, angle));
    // The crossing at (5, 0) lies past the current point (2, 0).
    EXPECT_NEAR(out.x, 5, 1e-12);
    // Behind the current point it does not count.
    EXPECT_FALSE(intersect_line_with_edge_ahead(t_point(0, 0), t_point(10, 0), t_point(1, -1), t_point(1, 1),
                                                t_point(2, 0), other_line, k_tol, out, angle));

    // A circle about (6, 0) of radius 2: of the two crossings ahead the nearer
    // one wins.
    const t_edge full(0, t_point(6, 0), t_point(8, 0), t_point(8, 0), 0, 2, k_tol);
    // The line y = 0 meets the circle about (6, 0) at x 4 and x 8; seen from (6, 0), the point (4,
    // 0) is at angle 180.
    ASSERT_TRUE(intersect_line_with_edge_ahead(t_point(0, 0), t_point(10, 0), t_point(8, 0), t_point(8, 0),
                                               t_point(2, 0), full, k_tol, out, angle));
    EXPECT_NEAR(out.x, 4, 1e-9);
    EXPECT_NEAR(angle, 180, 1e-9);
    // From x 5, the crossing at 4 is behind, so the one at 8, angle 0, is taken.
    ASSERT_TRUE(intersect_line_with_edge_ahead(t_point(0, 0), t_point(10, 0), t_point(8, 0), t_point(8, 0),
                                               t_point(5, 0), full, k_tol, out, angle));
    EXPECT_NEAR(out.x, 8, 1e-9);

    // Tangent lines: a horizontal one touches, a vertical one misses.
    const t_edge upper = arc_between(0, t_point(0, 0), 1, 0, 180);
    // The line y = 1 touches the unit circle at its top (0, 1), which lies on the upper half.
    ASSERT_TRUE(intersect_line_with_edge_ahead(t_point(-5, 1), t_point(5, 1), upper.start, upper.end,
                                               t_point(-5, 1), upper, k_tol, out, angle));
    EXPECT_NEAR(out.x, 0, 1e-9);
    EXPECT_NEAR(out.y, 1, 1e-9);
    const t_edge right = arc_between(0, t_point(0, 0), 1, 270, 90);
    EXPECT_FALSE(intersect_line_with_edge_ahead(t_point(1, -5), t_point(1, 5), right.start, right.end,
                                                t_point(1, -5), right, k_tol, out, angle));

    // Through the circle, but outside the arc's range.
    EXPECT_FALSE(intersect_line_with_edge_ahead(t_point(-5, -0.5), t_point(5, -0.5), upper.start, upper.end,
                                                t_point(-5, -0.5), upper, k_tol, out, angle));
    // A slanted line through the upper half.
    ASSERT_TRUE(intersect_line_with_edge_ahead(t_point(-2, -1), t_point(2, 3), upper.start, upper.end,
                                               t_point(-2, -1), upper, k_tol, out, angle));
    // The line y = x + 1 meets the unit circle at (-1, 0) and (0, 1), both on the upper half.
    EXPECT_NEAR(out.x * out.x + out.y * out.y, 1, 1e-9);
    EXPECT_GE(out.y, 0);
}

TEST(EdgeIntersectionTest, ArcAheadMeetsLinesAndArcs)
{
    t_point out;
    double angle = -1, other_angle = -1;
    const t_edge upper = arc_between(0, t_point(0, 0), 1, 0, 180);
    const t_edge line;
    // A vertical line at x = 0.5 crosses the upper half at 60 degrees.
    ASSERT_TRUE(intersect_arc_with_edge_ahead(t_point(0.5, -2), t_point(0.5, 2), upper, line, 0, k_tol, out, angle,
                                              other_angle));
    // The line x = 0.5 meets the circle where cos a = 0.5, so a = 60 and y = sqrt 0.75; the
    // argument 0 is the angle the walk has reached.
    EXPECT_NEAR(out.x, 0.5, 1e-9);
    EXPECT_NEAR(out.y, std::sqrt(0.75), 1e-9);
    // Walking counter-clockwise from 70, the crossing at 60 is already behind.
    EXPECT_NEAR(angle, 60, 1e-9);
    // Walked past it already.
    EXPECT_FALSE(intersect_arc_with_edge_ahead(t_point(0.5, -2), t_point(0.5, 2), upper, line, 70, k_tol, out, angle,
                                               other_angle));

    // A second circle of radius 1 about (1, 0) meets the first at 60 and -60.
    const t_edge other = arc_between(0, t_point(1, 0), 1, 90, 270);
    ASSERT_TRUE(
        intersect_arc_with_edge_ahead(other.start, other.end, upper, other, 0, k_tol, out, angle, other_angle));
    EXPECT_NEAR(out.x, 0.5, 1e-9);
    EXPECT_NEAR(out.y, std::sqrt(0.75), 1e-9);
    EXPECT_NEAR(angle, 60, 1e-9);
    // Seen from (1, 0), the crossing (0.5, 0.866) lies at (-0.5, 0.866), angle 120, inside the
    // other arc's 90 to 270.
    EXPECT_NEAR(other_angle, 120, 1e-9);

    // The full circle meets it twice; walking from 200 to its end at 0 only
    // the crossing at 300 lies ahead.
    const t_edge full(0, t_point(0, 0), t_point(1, 0), t_point(1, 0), 0, 1, k_tol);
    ASSERT_TRUE(intersect_arc_with_edge_ahead(other.start, other.end, full, other, 200, k_tol, out, angle,
                                              other_angle));
    // From 200 to the end at 360, the crossing at 60 is behind and the one at 300 is ahead; seen
    // from (1, 0) it lies at 240, inside the other arc's range.
    EXPECT_NEAR(angle, 300, 1e-9);
    EXPECT_NEAR(out.y, -std::sqrt(0.75), 1e-9);

    // Circles too far apart, and concentric ones.
    const t_edge far = arc_between(0, t_point(5, 0), 1, 0, 180);
    // Centres 5 apart exceed the radii's sum of 2, so the circles never meet.
    EXPECT_FALSE(intersect_arc_with_edge_ahead(far.start, far.end, upper, far, 0, k_tol, out, angle, other_angle));
    // Concentric circles of radius 1 and 0.5 never meet.
    const t_edge inner = arc_between(0, t_point(0, 0), 0.5, 0, 180);
    EXPECT_FALSE(
        intersect_arc_with_edge_ahead(inner.start, inner.end, upper, inner, 0, k_tol, out, angle, other_angle));
}

TEST(EdgeIntersectionTest, WholeEdgeIntersections)
{
    t_point out;
    const t_edge line;
    // The whole-edge forms take no current point or angle; the diagonals of the square from (0, 0)
    // to (2, 2) meet at (1, 1).
    EXPECT_TRUE(intersect_line_with_edge(t_point(0, 0), t_point(2, 2), t_point(0, 2), t_point(2, 0), line, k_tol, out));
    EXPECT_NEAR(out.x, 1, 1e-12);
    const t_edge upper = arc_between(0, t_point(0, 0), 1, 0, 180);
    // The y axis meets the unit circle at (0, 1) and (0, -1), and only (0, 1) lies on the upper
    // half.
    EXPECT_TRUE(intersect_line_with_edge(t_point(0, -3), t_point(0, 3), upper.start, upper.end, upper, k_tol, out));
    EXPECT_NEAR(out.y, 1, 1e-9);
    // The same crossing with the roles swapped: the arc comes first and the line is given by its
    // ends.
    EXPECT_TRUE(intersect_arc_with_edge(upper, t_point(0, -3), t_point(0, 3), line, k_tol, out));
    EXPECT_NEAR(out.y, 1, 1e-9);
    const t_edge lower = arc_between(0, t_point(0, 0), 1, 180, 360);
    // The circle about (0, 3) has centres 3 apart from the unit circle against a radii sum of 2,
    // so they cannot meet.
    EXPECT_FALSE(intersect_arc_with_edge(upper, lower.start, lower.end, arc_between(0, t_point(0, 3), 1, 180, 360),
                                         k_tol, out));
    const t_edge shifted = arc_between(0, t_point(1, 0), 1, 90, 270);
    // The left half of the circle about (1, 0) meets the upper half at (0.5, sqrt 0.75).
    EXPECT_TRUE(intersect_arc_with_edge(upper, shifted.start, shifted.end, shifted, k_tol, out));
    EXPECT_NEAR(out.x, 0.5, 1e-9);
}

TEST(EdgeConstructionTest, CenterFromRadius)
{
    // The chord from (1, 0) to (-1, 0) has half-length 1, so with radius 2 the centre sits sqrt(4
    // - 1) = sqrt 3 below or above its midpoint.
    t_edge e(0, t_point(0, 0), t_point(1, 0), t_point(-1, 0), 0, 2, k_tol);
    const double s = std::sqrt(3.0);
    e.center_from_radius(false, k_tol);
    EXPECT_NEAR(e.center.x, 0, 1e-9);
    EXPECT_NEAR(e.center.y, -s, 1e-9); // the minor counter-clockwise arc
    // The flag true puts the centre on the other side of the chord.
    e.center_from_radius(true, k_tol);
    EXPECT_NEAR(e.center.y, s, 1e-9);
    // Going clockwise reverses the choice, so false now gives the centre above.
    e.direction = 1;
    e.center_from_radius(false, k_tol);
    EXPECT_NEAR(e.center.y, s, 1e-9);
}
