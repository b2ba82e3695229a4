/*
 * Tests t_polygon, an outline of vertices joined by straight or circular-arc edges, with gtest
 * cases on measures, shape tests, copying, equality, transforms, simplification and splitting arcs
 * into pieces monotone in y. Helpers in the anonymous namespace build fixed outlines and seeded
 * random star-shaped ones, plus an independent reference. sample_outline walks each arc by raw
 * atan2 angles into a dense point chain, whose shoelace area and point box are compared with
 * compute_area and update_bounding_box. Each random test seeds its own std::mt19937, so a failing
 * round repeats. Arcs are set through set_arc, which reads the vertices and so must run after they
 * are placed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "foundation/polygon.h"

namespace {

// Used for degree and radian conversion and in expected arc areas such as a half circle of radius
// 0.5, pi * 0.25 / 2.
const double k_pi = 3.141592653589793;
// Tolerance handed to the polygon's predicates and to simplify, is_clockwise and the monotone
// split.
const double k_tol = 1e-6;

// Relies on the count constructor to allocate one vertex and one edge per point; the edges keep
// their constructed state, which the tests treat as straight lines.
t_polygon make_polygon(std::initializer_list<t_point> points)
{
    t_polygon p(static_cast<int>(points.size()));
    int i = 0;
    for (const t_point& q : points)
        p.vertices[i++] = q;
    return p;
}

// Makes edge i an arc about the centre, its radius and angles taken from the
// vertices.
void set_arc(t_polygon& p, int i, uint8_t direction, const t_point& center)
{
    // Start and end are copied from vertices i and i + 1, wrapping to 0 for the last edge, so the
    // vertices must be final first. The radius is taken from the start vertex only; the end vertex
    // is not checked against it.
    t_edge& e = p.edges[i];
    e.is_arc = 1;
    e.direction = direction;
    e.center = center;
    e.start = p.vertices[i].point;
    e.end = p.vertices[(i + 1) % p.num_vertices].point;
    e.radius = point_distance(center, e.start);
    e.update_angles(1e-9);
}

// Unit square, counter-clockwise, whose right side (edge 1) is a half circle
// bulging outwards (counter-clockwise) or inwards (clockwise).
t_polygon square_with_half_circle(uint8_t direction)
{
    // With centre (1, 0.5) the arc runs from (1, 0) to (1, 1) with radius 0.5. Direction 0 passes
    // through (1.5, 0.5) and adds pi * 0.25 / 2 to the unit area; direction 1 passes through (0.5,
    // 0.5) and removes it.
    t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    set_arc(p, 1, direction, t_point(1, 0.5));
    return p;
}

// Result in degrees within (-180, 180]; for example (1, 0) seen from (1, 0.5) gives -90.
double raw_angle(const t_point& p, const t_point& z) { return std::atan2(p.y - z.y, p.x - z.x) * 180 / k_pi; }

// The outline as a dense chain of points. Arcs are walked from the angle of
// their start vertex in their direction until the angle of their end vertex,
// without looking at the stored angles.
std::vector<t_point> sample_outline(const t_polygon& p, int steps = 720)
{
    // Uses the start vertex's distance to the centre as radius, not the stored radius, so stale
    // stored values cannot hide in the reference.
    std::vector<t_point> out;
    for (int i = 0; i < p.num_vertices; ++i) {
        const t_point& a = p.vertices[i].point;
        const t_point& b = p.vertices[(i + 1) % p.num_vertices].point;
        // Each edge pushes only its start vertex; its end appears as the next edge's start, so the
        // chain closes without duplicates.
        out.push_back(a);
        const t_edge& e = p.edges[i];
        if (!e.is_arc)
            continue;
        const double from = raw_angle(a, e.center);
        const double to = raw_angle(b, e.center);
        // Direction 1 walks with falling angles, direction 0 with rising ones.
        double sweep = e.direction == 1 ? from - to : to - from;
        // Brings the sweep into (0, 360], so coinciding end angles count as a full circle, never
        // zero. For the outward half circle: from -90 to 90 with direction 0 gives 180.
        while (sweep <= 0)
            sweep += 360;
        const double r = point_distance(a, e.center);
        // Adds steps - 1 interior points per arc; with 3000 steps a 180 degree arc gets one point
        // every 0.06 degrees.
        for (int k = 1; k < steps; ++k) {
            const double t = (e.direction == 1 ? from - sweep * k / steps : from + sweep * k / steps) * k_pi / 180;
            out.push_back(t_point(e.center.x + r * std::cos(t), e.center.y + r * std::sin(t)));
        }
    }
    return out;
}

double chain_area(const std::vector<t_point>& points)
{
    // Shoelace sum over the closed chain, positive for counter-clockwise order; the unit square
    // (0,0),(1,0),(1,1),(0,1) sums to 2 and gives 1.
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const t_point& a = points[i];
        const t_point& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

t_bounding_box chain_box(const std::vector<t_point>& points)
{
    // The reference box for comparisons with update_bounding_box, built with one add_rectangle
    // call per sample point.
    t_bounding_box box;
    for (const t_point& q : points)
        box.add_rectangle(t_point(0, 0), 0, 0, q.x, q.y, 0);
    return box;
}

// A random star-shaped outline about the origin, counter-clockwise, with some
// edges turned into arcs bulging outwards or inwards.
t_polygon random_outline(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 9);
    std::uniform_real_distribution<double> unit(0, 1);
    // Between 3 and 9 vertices, both ends included.
    const int n = count(random);
    // Angles spread round the origin, so the origin lies inside and the
    // vertex chain runs counter-clockwise.
    std::vector<double> angles;
    // Each angle is jittered by at most 0.15 of a step, so angles keep rising and stay within one
    // turn. For n = 4 the step is 90 and vertex 1 lies between 76.5 and 103.5 degrees.
    for (int i = 0; i < n; ++i)
        angles.push_back((i + 0.3 * (unit(random) - 0.5)) * 360.0 / n);
    t_polygon p(n);
    for (int i = 0; i < n; ++i) {
        // Radii in [5, 10), keeping every vertex well away from the origin.
        const double r = 5 + 5 * unit(random);
        const double a = angles[i] * k_pi / 180;
        p.vertices[i] = t_point(r * std::cos(a), r * std::sin(a));
    }
    for (int i = 0; i < n; ++i) {
        // Roughly 40 percent of edges stay straight.
        if (unit(random) < 0.4)
            continue;
        const t_point& a = p.vertices[i].point;
        const t_point& b = p.vertices[(i + 1) % n].point;
        const double len = point_distance(a, b);
        // A near-zero chord would make the unit normal below divide by almost nothing.
        if (len < 1e-3)
            continue;
        // The centre on the chord's perpendicular bisector, on either side.
        const double offset = (unit(random) * 1.6 - 0.8) * len;
        // Unit normal to the left of a to b; for a = (0, 0), b = (1, 0) it is (0, 1). With offset
        // in [-0.8, 0.8) times the chord length, the centre can sit on either side of the chord.
        const t_point left((a.y - b.y) / len, (b.x - a.x) / len);
        const t_point center((a.x + b.x) / 2 + offset * left.x, (a.y + b.y) / 2 + offset * left.y);
        // Either direction, so the arc may bulge outwards or cut inwards; both cases reach the
        // area and box code.
        set_arc(p, i, unit(random) < 0.5 ? 0 : 1, center);
    }
    return p;
}

void expect_box_near(const t_bounding_box& box, const t_bounding_box& expected, double tolerance)
{
    EXPECT_NEAR(box.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(box.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(box.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(box.max.y, expected.max.y, tolerance);
    // Besides the corners, the stored lengths must agree with them almost exactly.
    EXPECT_NEAR(box.L, box.max.x - box.min.x, 1e-12);
    EXPECT_NEAR(box.W, box.max.y - box.min.y, 1e-12);
}

} // namespace

// Signed area is positive for counter-clockwise order, and is_clockwise follows its sign.
TEST(PolygonMeasureTest, SquareAndHalfCircle)
{
    t_polygon square = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(square.compute_area(), 1);
    EXPECT_FALSE(square.is_clockwise(k_tol));
    EXPECT_DOUBLE_EQ(square.compute_perimeter(), 4);

    t_polygon reversed = make_polygon({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_DOUBLE_EQ(reversed.compute_area(), -1);
    EXPECT_TRUE(reversed.is_clockwise(k_tol));
    reversed.make_counter_clockwise(k_tol);
    EXPECT_EQ(reversed.vertices[0].point.x, 0); // the old last vertex
    EXPECT_EQ(reversed.vertices[0].point.y, 0);
    EXPECT_DOUBLE_EQ(reversed.compute_area(), 1);
    EXPECT_FALSE(reversed.is_clockwise(k_tol));

    t_polygon outward = square_with_half_circle(0);
    // Three straight sides of length 1 plus half of a circumference of 2 * pi * 0.5 give the
    // perimeter 3 + pi * 0.5.
    EXPECT_NEAR(outward.compute_area(), 1 + k_pi * 0.25 / 2, 1e-12);
    EXPECT_NEAR(outward.compute_perimeter(), 3 + k_pi * 0.5, 1e-12);
    outward.update_bounding_box();
    EXPECT_NEAR(outward.bbox.max.x, 1.5, 1e-12); // the circle's extreme
    // The box spans x from 0 to 1.5, so L is 1.5 while W stays the square's 1.
    EXPECT_NEAR(outward.bbox.L, 1.5, 1e-12);
    EXPECT_NEAR(outward.bbox.W, 1, 1e-12);

    t_polygon inward = square_with_half_circle(1);
    EXPECT_NEAR(inward.compute_area(), 1 - k_pi * 0.25 / 2, 1e-12);
    inward.update_bounding_box();
    // The inward arc stays within x from 0.5 to 1, so the box is that of the plain square.
    EXPECT_NEAR(inward.bbox.max.x, 1, 1e-12);
    EXPECT_NEAR(inward.bbox.min.x, 0, 1e-12);

    // A default polygon has zero area, counts as clockwise and leaves an all-zero box after
    // update_bounding_box.
    t_polygon empty;
    EXPECT_EQ(empty.compute_area(), 0);
    EXPECT_TRUE(empty.is_clockwise(k_tol));
    empty.update_bounding_box();
    EXPECT_EQ(empty.bbox.min.x, 0);
    EXPECT_EQ(empty.bbox.max.x, 0);
    EXPECT_EQ(empty.bbox.L, 0);
}

TEST(PolygonMeasureTest, AreaAndBoxMatchTheSampledOutline)
{
    // 300 seeded rounds compare against the dense sampling; the box tolerance 1e-4 is looser than
    // the area check needs.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        t_polygon p = random_outline(random);
        const std::vector<t_point> samples = sample_outline(p, 3000);
        // The sampled chords miss at most the thin segments of every arc.
        EXPECT_NEAR(p.compute_area(), chain_area(samples), 2e-3) << round;
        p.update_bounding_box();
        expect_box_near(p.bbox, chain_box(samples), 1e-4);
    }
}

TEST(PolygonMeasureTest, CentroidAndRotationCentre)
{
    t_polygon square = make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    // Centre of the 2 by 2 square; the call also stores the area, as the check below shows.
    t_point c = square.centroid();
    EXPECT_DOUBLE_EQ(c.x, 1);
    EXPECT_DOUBLE_EQ(c.y, 1);
    EXPECT_DOUBLE_EQ(square.area, 4); // refreshed on the way

    t_polygon l_shape;
    l_shape.set_l_shape(2, 2, 1, 1); // three unit squares
    c = l_shape.centroid();
    // The three unit squares are centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5), so each
    // coordinate averages to 2.5 / 3 = 5 / 6.
    EXPECT_NEAR(c.x, 5.0 / 6, 1e-12);
    EXPECT_NEAR(c.y, 5.0 / 6, 1e-12);

    // A flat outline has no area, yet its centre stays finite.
    t_polygon flat = make_polygon({{0, 0}, {3, 0}, {6, 0}});
    c = flat.centroid();
    // Here the result equals the mean of the three vertices, (0 + 3 + 6) / 3 = 3.
    EXPECT_DOUBLE_EQ(c.x, 3);
    EXPECT_DOUBLE_EQ(c.y, 0);

    square.update_bounding_box();
    square.translate(1, 0); // the stored box moves along
    // After the shift the box runs from (1, 0) to (3, 2). Mode 1 gives its centre (2, 1), mode 0
    // returns the given point, and mode 2 also gives (2, 1), which for this square is both box
    // centre and centroid.
    c = square.rotation_center(1, t_point(9, 9));
    EXPECT_DOUBLE_EQ(c.x, 2);
    EXPECT_DOUBLE_EQ(c.y, 1);
    c = square.rotation_center(0, t_point(9, 9));
    EXPECT_DOUBLE_EQ(c.x, 9);
    c = square.rotation_center(2, t_point(9, 9));
    EXPECT_DOUBLE_EQ(c.x, 2);
    EXPECT_DOUBLE_EQ(c.y, 1);
    c = square.bounding_box_center();
    EXPECT_DOUBLE_EQ(c.x, 2);
}

TEST(PolygonMeasureTest, ShapePredicates)
{
    // Accepted in either vertex order; a moved corner, an arc edge or a triangle is rejected.
    // is_square additionally needs equal sides.
    EXPECT_TRUE(make_polygon({{0, 0}, {3, 0}, {3, 2}, {0, 2}}).is_rectangle(k_tol));
    EXPECT_TRUE(make_polygon({{0, 0}, {0, 2}, {3, 2}, {3, 0}}).is_rectangle(k_tol));
    EXPECT_FALSE(make_polygon({{0, 0}, {3, 0}, {3, 2}, {0.1, 2}}).is_rectangle(k_tol));
    EXPECT_FALSE(square_with_half_circle(0).is_rectangle(k_tol));
    EXPECT_FALSE(make_polygon({{0, 0}, {3, 0}, {0, 2}}).is_rectangle(k_tol));
    EXPECT_TRUE(make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).is_square(k_tol));
    EXPECT_FALSE(make_polygon({{0, 0}, {3, 0}, {3, 2}, {0, 2}}).is_square(k_tol));
    EXPECT_TRUE(make_polygon({{0, 0}, {3, 0}, {0, 2}}).is_triangle());
}

TEST(PolygonMeasureTest, PointsPolygonsAndCircles)
{
    const t_polygon square = make_polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_TRUE(square.contains_point(t_point(1, 1)));
    EXPECT_FALSE(square.contains_point(t_point(5, 1)));
    // Distance is measured to the outline even from inside: (2, 1) lies 1 above the bottom side,
    // and (6, 2) lies 2 right of the right side.
    EXPECT_DOUBLE_EQ(square.distance_to_point(t_point(6, 2)), 2);
    EXPECT_DOUBLE_EQ(square.distance_to_point(t_point(2, 1)), 1);
    // An empty polygon reports 1.7e308.
    EXPECT_EQ(t_polygon().distance_to_point(t_point(0, 0)), 1.7e308);

    const t_polygon inner = make_polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    const t_polygon across = make_polygon({{3, 1}, {6, 1}, {6, 2}, {3, 2}});
    // across spans x from 3 to 6 over the square's right side at x = 4, so it straddles instead of
    // lying inside.
    EXPECT_TRUE(inner.is_inside_polygon(square));
    EXPECT_FALSE(across.is_inside_polygon(square));
    EXPECT_TRUE(across.straddles_polygon(square));
    EXPECT_FALSE(inner.straddles_polygon(square));
    // inner's sides lie 1 from the square's left and bottom sides.
    EXPECT_DOUBLE_EQ(inner.distance_to_polygon(square), 1);

    const t_circle big(0, 0, 10);
    // The farthest corners, (4, 4) at about 5.66 and (6, 2) at about 6.32, lie within radius 10.
    EXPECT_TRUE(square.is_inside_circle(big, k_tol));
    EXPECT_FALSE(square.is_outside_circle(big, k_tol));
    EXPECT_TRUE(across.is_inside_circle(big, k_tol));
    const t_circle small(0, 0, 5);
    EXPECT_TRUE(square.straddles_circle(small, k_tol)); // (4, 4) lies outside
    // Square vertex (0, 0) coincides with the circle's centre, and -5 matches that 0 minus the
    // radius 5.
    EXPECT_DOUBLE_EQ(square.distance_to_circle(small), -5);
    // across's nearest corner (3, 1) lies about 3.16 from the origin, beyond radius 1.
    EXPECT_TRUE(across.is_outside_circle(t_circle(0, 0, 1), k_tol));
}

TEST(PolygonCopyTest, ConstructionCopyAndRelease)
{
    // The expected values fit four vertices at distance sqrt(2) from the origin starting at 45
    // degrees: (1, 1), (-1, 1), (-1, -1), (1, -1), a 2 by 2 square of area 4.
    t_polygon regular(4, std::sqrt(2.0), 45);
    EXPECT_NEAR(regular.vertices[0].point.x, 1, 1e-12);
    EXPECT_NEAR(regular.vertices[1].point.x, -1, 1e-12);
    EXPECT_NEAR(regular.compute_area(), 4, 1e-12);

    // The vertex constructors keep tags and fill the box, yet leave the area at 0 until it is
    // computed.
    const t_polygon triangle(t_vertex(0, 0, 1), t_vertex(4, 0, 2), t_vertex(0, 3, 3));
    EXPECT_EQ(triangle.vertices[2].tag, 3);
    EXPECT_EQ(triangle.bbox.L, 4);
    EXPECT_EQ(triangle.bbox.W, 3);
    EXPECT_EQ(triangle.area, 0);
    const t_polygon quad(t_vertex(0, 0, 0), t_vertex(4, 0, 0), t_vertex(4, 3, 0), t_vertex(-1, 3, 0));
    EXPECT_EQ(quad.bbox.min.x, -1);
    EXPECT_EQ(quad.bbox.L, 5);

    // A negative count leaves an empty polygon with no arrays.
    t_polygon bad(-3);
    EXPECT_EQ(bad.num_vertices, 0);
    EXPECT_EQ(bad.vertices, nullptr);

    t_polygon source = square_with_half_circle(0);
    source.compute_area();
    source.compute_perimeter();
    source.update_bounding_box();
    // The copy carries the cached perimeter and box, and owns its own arrays: edits to it leave
    // the source unchanged.
    t_polygon copy(source);
    EXPECT_TRUE(copy.equals(source, 1e-12));
    EXPECT_EQ(copy.perimeter, source.perimeter);
    EXPECT_EQ(copy.bbox.max.x, source.bbox.max.x);
    copy.vertices[0].point.x = 99;
    copy.edges[1].center.x = 99;
    EXPECT_EQ(source.vertices[0].point.x, 0);
    EXPECT_EQ(source.edges[1].center.x, 1);

    t_polygon assigned = make_polygon({{0, 0}, {1, 0}, {0, 1}});
    // Assigning a 4-vertex polygon over a 3-vertex one resizes; self-assignment through a
    // reference keeps the content; assigning an empty one releases both arrays.
    assigned = source;
    EXPECT_EQ(assigned.num_vertices, 4);
    EXPECT_TRUE(assigned.equals(source, 1e-12));
    const t_polygon& same = assigned;
    assigned = same;
    EXPECT_TRUE(assigned.equals(source, 1e-12));
    assigned = t_polygon();
    EXPECT_EQ(assigned.num_vertices, 0);
    EXPECT_EQ(assigned.vertices, nullptr);
    EXPECT_EQ(assigned.edges, nullptr);

    // clear drops the vertices and zeroes the box lengths, as the next checks show.
    source.clear();
    EXPECT_EQ(source.num_vertices, 0);
    EXPECT_EQ(source.vertices, nullptr);
    EXPECT_EQ(source.bbox.L, 0);
    EXPECT_NEAR(source.bbox.max.x, 1.5, 1e-12); // corners stay

    t_bounding_box box;
    // The rectangle built from this box has area 6 and vertex 2 at x = 4, consistent with a 3 by 2
    // box from (1, 1) to (4, 3).
    box.set(3, 2, 1, 1, 4, 3);
    t_polygon rectangle;
    rectangle.set_rectangle(box);
    EXPECT_TRUE(rectangle.is_rectangle(k_tol));
    EXPECT_DOUBLE_EQ(rectangle.compute_area(), 6);
    EXPECT_EQ(rectangle.vertices[2].point.x, 4);

    t_polygon l_shape;
    l_shape.set_l_shape(4, 3, 1, 1);
    // A 4 by 3 block minus a 1 by 1 notch: 12 - 1 = 11, just as (2, 2, 1, 1) gave 4 - 1 = 3.
    EXPECT_DOUBLE_EQ(l_shape.compute_area(), 11);
    l_shape.set_mirrored_l_shape(4, 3, 1, 1);
    // The mirrored shape lies at negative x, vertex 1 at -4, and its signed area is -11, so it
    // runs clockwise.
    EXPECT_DOUBLE_EQ(l_shape.compute_area(), -11);
    EXPECT_EQ(l_shape.vertices[1].point.x, -4);
}

TEST(PolygonEqualityTest, CyclicShiftsMirrorsAndArcs)
{
    // equals compares the stored area, so it must be computed on both sides first.
    t_polygon a = square_with_half_circle(0);
    a.compute_area();
    // The same outline listed from vertex 2.
    t_polygon b = make_polygon({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
    // b's edge 3 runs from (1, 0) to (1, 1), the same arc as a's edge 1; b's vertex 0 is a's
    // vertex 2.
    set_arc(b, 3, 0, t_point(1, 0.5));
    b.compute_area();
    EXPECT_TRUE(a.equals(b, k_tol));
    EXPECT_TRUE(b.equals(a, k_tol));

    t_polygon mirrored = a;
    mirrored.flip_x();
    mirrored.compute_area();
    // The mirror image has the same size but a different outline.
    EXPECT_FALSE(a.equals(mirrored, k_tol));

    t_polygon other_center = b;
    // Each variant below differs in one thing: arc centre, arc presence, or the stored area.
    other_center.edges[3].center.x = 1.1;
    EXPECT_FALSE(a.equals(other_center, k_tol));
    t_polygon no_arc = b;
    no_arc.edges[3].is_arc = 0;
    EXPECT_FALSE(a.equals(no_arc, k_tol));
    t_polygon other_area = b;
    other_area.area += 0.1;
    EXPECT_FALSE(a.equals(other_area, k_tol));

    // Two empty polygons never compare equal.
    EXPECT_FALSE(t_polygon().equals(t_polygon(), k_tol));
}

TEST(PolygonTransformTest, TranslateRotateScale)
{
    t_polygon p = square_with_half_circle(0);
    p.update_bounding_box();
    // Vertices, arc centres, arc end points and the stored box all move: vertex 1 (1, 0) becomes
    // (3, 3) and the centre (1, 0.5) becomes (3, 3.5).
    p.translate(2, 3);
    EXPECT_EQ(p.vertices[1].point.x, 3);
    EXPECT_EQ(p.edges[1].center.x, 3);
    EXPECT_EQ(p.edges[1].center.y, 3.5);
    EXPECT_EQ(p.edges[1].start.y, 3);
    EXPECT_EQ(p.edges[1].end.y, 4);
    EXPECT_NEAR(p.bbox.min.x, 2, 1e-12);
    EXPECT_NEAR(p.bbox.max.x, 3.5, 1e-12);

    // Shifts so the box minimum sits at the origin, bringing vertex 0 back to (0, 0).
    p.move_to_origin();
    EXPECT_NEAR(p.vertices[0].point.x, 0, 1e-12);
    EXPECT_NEAR(p.vertices[0].point.y, 0, 1e-12);
    EXPECT_EQ(p.bbox.min.x, 0);
    EXPECT_NEAR(p.bbox.max.x, 1.5, 1e-12);

    // A 90 degree turn about the origin maps (x, y) to (-y, x): vertex 1 (1, 0) goes to (0, 1) and
    // the centre (1, 0.5) to (-0.5, 1).
    p.rotate(t_point(0, 0), 90);
    const t_edge& arc = p.edges[1];
    EXPECT_NEAR(p.vertices[1].point.x, 0, 1e-12);
    EXPECT_NEAR(p.vertices[1].point.y, 1, 1e-12);
    EXPECT_NEAR(arc.center.x, -0.5, 1e-12);
    EXPECT_NEAR(arc.center.y, 1, 1e-12);
    EXPECT_NEAR(arc.start_angle, 0, 1e-9); // 270 + 90 wraps to 0
    EXPECT_NEAR(arc.end_angle, 180, 1e-9);
    EXPECT_EQ(arc.start.x, p.vertices[1].point.x);
    EXPECT_EQ(arc.end.y, p.vertices[2].point.y);
    p.update_bounding_box();
    // The arc now bulges upward to 1 + 0.5 = 1.5, and vertex 2 (1, 1) has moved to (-1, 1).
    EXPECT_NEAR(p.bbox.max.y, 1.5, 1e-12);
    EXPECT_NEAR(p.bbox.min.x, -1, 1e-12);

    p.scale(2);
    // Scaling by 2 doubles the radius to 1 and multiplies the area 1 + pi / 8 by 4.
    EXPECT_NEAR(p.edges[1].radius, 1, 1e-12);
    EXPECT_NEAR(p.compute_area(), 4 * (1 + k_pi / 8), 1e-12);

    t_polygon q = square_with_half_circle(0);
    q.edges[1].radius = 0;
    q.edges[1].start_angle = 0;
    q.edges[1].end_angle = 0;
    // update_arcs rebuilds radius and angles from the vertices and centre: start (1, 0) lies
    // straight below (1, 0.5), at 270 degrees, and the sweep to 90 is 180.
    q.update_arcs(1e-9);
    EXPECT_DOUBLE_EQ(q.edges[1].radius, 0.5);
    EXPECT_NEAR(q.edges[1].start_angle, 270, 1e-9);
    EXPECT_NEAR(q.edges[1].sweep_angle, 180, 1e-9);
    q.vertices[1].point = t_point(1, 0.1);
    // update_arc_points copies the moved vertex into the arc's start.
    q.update_arc_points(1e-9);
    EXPECT_EQ(q.edges[1].start.y, 0.1);
}

TEST(PolygonTransformTest, RandomRotationsAndMirrorsKeepTheOutline)
{
    std::mt19937 random(99);
    // Angles up to two full turns either way exercise the wrapping of stored angles.
    std::uniform_real_distribution<double> angle(-720, 720);
    for (int round = 0; round < 200; ++round) {
        t_polygon original = random_outline(random);
        const double area = original.compute_area();
        const double perimeter = original.compute_perimeter();

        t_polygon turned = original;
        turned.rotate(t_point(1, -2), angle(random));
        EXPECT_NEAR(turned.compute_area(), area, 1e-9);
        EXPECT_NEAR(turned.compute_perimeter(), perimeter, 1e-9);
        turned.update_bounding_box();
        expect_box_near(turned.bbox, chain_box(sample_outline(turned, 3000)), 1e-4);
        for (int i = 0; i < turned.num_vertices; ++i) {
            const t_edge& e = turned.edges[i];
            if (!e.is_arc)
                continue;
            // Stored start angles must stay in [0, 360) and each arc's start must equal its vertex
            // exactly.
            ASSERT_GE(e.start_angle, -1e-6);
            ASSERT_LT(e.start_angle, 360);
            ASSERT_EQ(e.start.x, turned.vertices[i].point.x);
        }

        for (int axis = 0; axis < 2; ++axis) {
            t_polygon mirrored = original;
            // Both mirrors keep the area's size but flip its sign; make_counter_clockwise must
            // restore area, perimeter and box.
            if (axis == 0)
                mirrored.flip_x();
            else
                mirrored.flip_y();
            // The vertex order stays, so the outline now runs the other way.
            EXPECT_NEAR(mirrored.compute_area(), -area, 1e-9);
            mirrored.update_bounding_box();
            expect_box_near(mirrored.bbox, chain_box(sample_outline(mirrored, 3000)), 1e-4);

            mirrored.make_counter_clockwise(k_tol);
            EXPECT_NEAR(mirrored.compute_area(), area, 1e-9);
            EXPECT_NEAR(mirrored.compute_perimeter(), perimeter, 1e-9);
            mirrored.update_bounding_box();
            expect_box_near(mirrored.bbox, chain_box(sample_outline(mirrored, 3000)), 1e-4);
        }
    }
}

TEST(PolygonTransformTest, MakeCounterClockwiseReversesArcsOnEverySide)
{
    // For every side in turn: the reversed outline, made counter-clockwise,
    // gives back the original vertex for vertex and edge for edge, including
    // the closing edge (old edge n - 1, which needs the wrapped index).
    for (int side = 0; side < 4; ++side) {
        t_polygon original = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        const t_point& a = original.vertices[side].point;
        const t_point& b = original.vertices[(side + 1) % 4].point;
        // The centre is the side's midpoint, so the arc is an outward half circle of radius 0.5
        // adding pi / 8.
        set_arc(original, side, 0, t_point((a.x + b.x) / 2, (a.y + b.y) / 2));
        original.edges[side].tag = 5;
        const double area = original.compute_area();
        EXPECT_NEAR(area, 1 + k_pi / 8, 1e-12);

        // The same outline walked clockwise: vertex j is old vertex 3 - j and
        // edge j is old edge 2 - j (mod 4) reversed.
        t_polygon reversed(4);
        for (int j = 0; j < 4; ++j)
            reversed.vertices[j] = original.vertices[3 - j];
        for (int j = 0; j < 4; ++j) {
            // For j = 0 the reversed edge runs from old vertex 3 to old vertex 2, which is old
            // edge 2 backwards; for j = 3 it is (2 - 3 + 4) % 4 = 3, the closing edge. Direction 1
            // because the walk is reversed.
            const int old = (2 - j + 4) % 4;
            if (original.edges[old].is_arc)
                set_arc(reversed, j, 1, original.edges[old].center);
        }
        EXPECT_NEAR(reversed.compute_area(), -area, 1e-12);

        reversed.make_counter_clockwise(k_tol);
        for (int j = 0; j < 4; ++j) {
            const t_edge& got = reversed.edges[j];
            const t_edge& want = original.edges[j];
            EXPECT_EQ(reversed.vertices[j].point.x, original.vertices[j].point.x) << side << j;
            EXPECT_EQ(reversed.vertices[j].point.y, original.vertices[j].point.y) << side << j;
            ASSERT_EQ(got.is_arc, want.is_arc) << side << j;
            if (!want.is_arc)
                continue;
            // After reversal each arc must run counter-clockwise again with the original angles,
            // end points and radius.
            EXPECT_EQ(got.direction, 0);
            EXPECT_NEAR(got.start_angle, want.start_angle, 1e-9);
            EXPECT_NEAR(got.end_angle, want.end_angle, 1e-9);
            EXPECT_NEAR(got.sweep_angle, 180, 1e-9);
            EXPECT_EQ(got.start.x, want.start.x);
            EXPECT_EQ(got.end.y, want.end.y);
            EXPECT_EQ(got.radius, want.radius);
        }
        EXPECT_NEAR(reversed.compute_area(), area, 1e-12);
        reversed.update_bounding_box();
        original.update_bounding_box();
        expect_box_near(reversed.bbox, original.bbox, 1e-12);
    }

    // A counter-clockwise outline is left alone; so is an empty one.
    t_polygon ccw = square_with_half_circle(0);
    // An unchanged vertex array pointer shows the arrays were not rebuilt.
    t_vertex* before = ccw.vertices;
    ccw.make_counter_clockwise(k_tol);
    EXPECT_EQ(ccw.vertices, before);
    t_polygon empty;
    empty.make_counter_clockwise(k_tol);
    EXPECT_EQ(empty.num_vertices, 0);
}

TEST(PolygonSimplifyTest, DegenerateArcsShortLinesAndCollinearVertices)
{
    // Arcs with a sweep of 0 or 360 become lines.
    for (double sweep : {0.0, 360.0, 359.99999}) {
        t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        t_edge& e = p.edges[1];
        e.is_arc = 1;
        e.radius = 1;
        e.start_angle = 0;
        e.end_angle = 90;
        // 359.99999 lies within 1e-5 of 360 and must be treated like a full turn.
        e.sweep_angle = sweep;
        p.simplify(k_tol, 1e-3);
        EXPECT_EQ(p.num_vertices, 4) << sweep;
        EXPECT_EQ(p.edges[1].is_arc, 0) << sweep;
    }
    // Equal end angles make a line as well.
    t_polygon equal_angles = square_with_half_circle(0);
    equal_angles.edges[1].end_angle = equal_angles.edges[1].start_angle;
    equal_angles.simplify(k_tol, 1e-3);
    EXPECT_EQ(equal_angles.edges[1].is_arc, 0);

    // An arc without radius goes away with its vertex.
    t_polygon no_radius = make_polygon({{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}});
    no_radius.edges[2].is_arc = 1;
    no_radius.edges[2].start_angle = 10;
    no_radius.edges[2].end_angle = 80;
    no_radius.edges[2].sweep_angle = 70;
    no_radius.simplify(k_tol, 1e-3);
    EXPECT_EQ(no_radius.num_vertices, 4);
    EXPECT_DOUBLE_EQ(no_radius.compute_area(), 1);

    // A line shorter than the tolerance is dropped with its start vertex.
    t_polygon short_line = make_polygon({{0, 0}, {1, 0}, {1, 1e-9}, {1, 1}, {0, 1}});
    short_line.simplify(k_tol, 1e-3);
    ASSERT_EQ(short_line.num_vertices, 4);
    EXPECT_EQ(short_line.vertices[1].point.y, 1e-9);
    // The remaining corner is only 1e-9 off, so the area stays within 1e-8 of 1.
    EXPECT_NEAR(short_line.compute_area(), 1, 1e-8);

    // Three collinear vertices merge into one edge.
    t_polygon collinear = make_polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    // (1, 0) lies between (0, 0) and (2, 0) and is removed, so vertex 1 becomes (2, 0).
    collinear.simplify(k_tol, 1e-3);
    ASSERT_EQ(collinear.num_vertices, 4);
    EXPECT_EQ(collinear.vertices[1].point.x, 2);
    EXPECT_DOUBLE_EQ(collinear.compute_area(), 4);

    // The same across the closing edge: vertex 0 lies between its neighbours.
    t_polygon wrapped = make_polygon({{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    wrapped.simplify(k_tol, 1e-3);
    ASSERT_EQ(wrapped.num_vertices, 4);
    EXPECT_DOUBLE_EQ(wrapped.compute_area(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(wrapped.vertices[i].point.equals(1, 0, 1e-12));

    // Negative radii become positive; arcs between collinear lines stay.
    t_polygon negative = square_with_half_circle(0);
    negative.edges[1].radius = -0.5;
    negative.simplify(k_tol, 1e-3);
    EXPECT_EQ(negative.num_vertices, 4);
    // The radius's sign is corrected while all four vertices stay.
    EXPECT_EQ(negative.edges[1].radius, 0.5);

    // A flat outline keeps its extent.
    t_polygon flat = make_polygon({{0, 0}, {1, 0}, {3, 0}});
    flat.simplify(k_tol, 1e-3);
    // The middle vertex may go, but at least the two end points must remain so L stays 3.
    EXPECT_GE(flat.num_vertices, 2);
    flat.update_bounding_box();
    EXPECT_DOUBLE_EQ(flat.bbox.L, 3);
}

TEST(PolygonMonotoneTest, SplitPointsOfTheThreeArcs)
{
    t_point points[8];
    t_edge edges[8];
    // count is set to -1 to show the call overwrites it.
    int count = -1;

    // Counter-clockwise from (1, 0) to (-1, 0): split at the top.
    t_polygon upper = make_polygon({{1, 0}, {-1, 0}});
    set_arc(upper, 0, 0, t_point(0, 0));
    EXPECT_EQ(upper.count_monotone_edges(k_tol), 3);
    // The arc rises to (0, 1) and then falls, so it is split there; the closing straight edge from
    // (-1, 0) back to (1, 0) makes 3 pieces.
    ASSERT_EQ(upper.split_arcs_monotone(points, edges, 8, count, k_tol), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points[1].x, 0);
    EXPECT_EQ(points[1].y, 1);
    EXPECT_EQ(points[2].x, -1);
    EXPECT_EQ(edges[0].is_arc, 1);
    EXPECT_EQ(edges[1].is_arc, 1);
    EXPECT_EQ(edges[2].is_arc, 0);
    EXPECT_EQ(edges[0].end.y, 1);
    EXPECT_EQ(edges[1].start.y, 1);
    EXPECT_EQ(edges[1].end.x, -1);
    EXPECT_EQ(edges[1].radius, 1);
    EXPECT_EQ(edges[1].direction, 0);

    // Clockwise between the same points: split at the bottom.
    t_polygon lower = make_polygon({{1, 0}, {-1, 0}});
    set_arc(lower, 0, 1, t_point(0, 0));
    ASSERT_EQ(lower.split_arcs_monotone(points, edges, 8, count, k_tol), 3);
    EXPECT_EQ(points[1].x, 0);
    EXPECT_EQ(points[1].y, -1);
    EXPECT_EQ(edges[0].direction, 1);

    // The long way round on the left: split twice, bottom first.
    t_polygon long_way = make_polygon({{-1, 0.5}, {-1, 0.6}});
    set_arc(long_way, 0, 0, t_point(0, 0.55));
    // Radius from (0, 0.55) to (-1, 0.5). The arc goes down through the bottom point, round the
    // right side, up through the top and back left: two arcs between the split points, one to the
    // end, plus the closing line.
    const double h = std::sqrt(1 + 0.05 * 0.05);
    EXPECT_EQ(long_way.count_monotone_edges(k_tol), 4);
    ASSERT_EQ(long_way.split_arcs_monotone(points, edges, 8, count, k_tol), 4);
    EXPECT_EQ(points[0].y, 0.5);
    EXPECT_EQ(points[1].x, 0);
    EXPECT_NEAR(points[1].y, 0.55 - h, 1e-12);
    EXPECT_EQ(points[2].x, 0);
    EXPECT_NEAR(points[2].y, 0.55 + h, 1e-12);
    EXPECT_EQ(points[3].y, 0.6);
    EXPECT_NEAR(edges[2].radius, h, 1e-12);

    // Too little room: refused without writing past it.
    EXPECT_EQ(long_way.split_arcs_monotone(points, edges, 3, count, k_tol), -1);
}

TEST(PolygonMonotoneTest, RandomArcsSplitIntoMonotonePieces)
{
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        const t_polygon p = random_outline(random);
        // count_monotone_edges gives the exact room handed to the split, so any overrun would show
        // up as a failure.
        const int room = p.count_monotone_edges(k_tol);
        std::vector<t_point> points(room);
        std::vector<t_edge> edges(room);
        int count = 0;
        ASSERT_GE(p.split_arcs_monotone(points.data(), edges.data(), room, count, k_tol), 0) << round;
        ASSERT_LE(count, room);
        // Splitting only adds pieces, so count lies between the vertex count and the room.
        ASSERT_GE(count, p.num_vertices);

        // The pieces form the same outline: same area and box.
        t_polygon pieces(count);
        for (int k = 0; k < count; ++k) {
            pieces.vertices[k] = points[k];
            pieces.edges[k] = edges[k];
            if (edges[k].is_arc) {
                // Arc pieces must start and end exactly on the emitted points so they chain into a
                // closed outline.
                ASSERT_EQ(edges[k].start.x, points[k].x);
                ASSERT_EQ(edges[k].end.y, points[(k + 1) % count].y);
            }
        }
        t_polygon whole = p;
        const std::vector<t_point> whole_samples = sample_outline(whole, 2000);
        const std::vector<t_point> piece_samples = sample_outline(pieces, 2000);
        // Both areas come from sampling, so arcs are compared through their geometry, not through
        // compute_area.
        EXPECT_NEAR(chain_area(piece_samples), chain_area(whole_samples), 1e-2) << round;

        // Every piece rises or falls throughout.
        for (int k = 0; k < count; ++k) {
            if (!edges[k].is_arc)
                continue;
            t_polygon single(2);
            single.vertices[0] = edges[k].start;
            single.vertices[1] = edges[k].end;
            single.edges[0] = edges[k];
            std::vector<t_point> walk = sample_outline(single, 200);
            walk.push_back(edges[k].end);
            // The net rise sets the expected sign; a zero rise is treated as rising. Every sample
            // step may then move against it by at most 1e-9.
            const double direction = walk.back().y - walk.front().y;
            for (size_t s = 1; s < walk.size(); ++s)
                ASSERT_GE((walk[s].y - walk[s - 1].y) * (direction >= 0 ? 1 : -1), -1e-9)
                    << "round " << round << " piece " << k;
            // And x_at_y finds the piece's own x at every height it spans.
            const double mid_y = walk[walk.size() / 2].y;
            double x = 0;
            // The middle sample lies within the piece's span, so x_at_y must succeed there and
            // match that sample's x.
            ASSERT_TRUE(edges[k].x_at_y(edges[k].start, edges[k].end, x, mid_y, k_tol));
            EXPECT_NEAR(x, walk[walk.size() / 2].x, 1e-6) << "round " << round << " piece " << k;
        }
    }
}
