/*
 * Tests outward and inward polygon offsets, and the inflated polygon that carries their results,
 * against geometry computed here independently. Small shapes are checked against vertices, radii
 * and areas worked out by hand. Random outlines with and without arcs are checked through helpers
 * that cut arcs into short chords, test the chain for self-contact, test containment by ray
 * crossing and measure exact distance to lines and arcs. Further tests cover degenerate input,
 * in-place variants that leave cached fields stale, copying of the inflated bounds, and where
 * debug files are written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include "foundation/inflated_polygon.h"
#include "foundation/polygon_offset.h"

namespace {

const double kPi = 3.141592653589793;
const double kTol = 1e-6;
const double kAngleTol = 0.1;

// Fills the vertices, then caches the box and the area, which tests later read as p.bbox and
// p.area.
t_polygon make_polygon(const std::vector<t_point>& points)
{
    t_polygon p(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        p.vertices[i] = points[i];
    p.update_bounding_box();
    p.compute_area();
    return p;
}

// Turns edge i into an arc about the centre; its angles follow from the
// vertices.
void make_arc(t_polygon& p, int i, const t_point& center, int direction)
{
    // The radius is the distance from the centre to the arc's first vertex. update_arc_points then
    // fills the rest of the arc's fields from the vertices, as the start and end angle asserts in
    // the tight-arc test show.
    t_edge& e = p.edges[i];
    e.is_arc = 1;
    e.direction = static_cast<uint8_t>(direction);
    e.center = center;
    e.radius = point_distance(center, p.vertices[i].point);
    p.update_arc_points(1e-9);
}

double angle_deg(const t_point& p, const t_point& c)
{
    // atan2 returns -180 to 180 degrees after scaling; negatives are shifted so the result lies in
    // [0, 360).
    double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// Sweep from the vertex angles in the arc's direction (independent of the
// stored angle fields).
double arc_sweep(const t_edge& e, const t_point& a, const t_point& b)
{
    const double sa = angle_deg(a, e.center);
    const double ea = angle_deg(b, e.center);
    // Direction 1 runs clockwise, so its sweep is start minus end. A zero or negative result gets
    // 360 added, so ends at the same angle count as a full circle. A counter-clockwise arc from
    // angle 0 to 180 gives 180.
    double s = e.direction == 1 ? sa - ea : ea - sa;
    if (s <= 1e-9)
        s += 360;
    return s;
}

// The outline as a closed chain of points, arcs cut into pieces of at most
// two degrees.
std::vector<t_point> sample(const t_polygon& p)
{
    std::vector<t_point> out;
    const int n = p.num_vertices;
    for (int i = 0; i < n; ++i) {
        const t_point a = p.vertices[i].point;
        const t_point b = p.vertices[(i + 1) % n].point;
        out.push_back(a);
        const t_edge& e = p.edges[i];
        if (!e.is_arc)
            continue;
        const double sweep = arc_sweep(e, a, b);
        const double start = angle_deg(a, e.center);
        const double r = point_distance(a, e.center);
        // Each piece spans at most two degrees. A 90-degree arc gives 45 pieces and so 44 points
        // between its ends; the far end is added as the next vertex.
        const int pieces = static_cast<int>(std::ceil(sweep / 2));
        for (int k = 1; k < pieces; ++k) {
            // Clockwise arcs step towards smaller angles, so the sign of the step follows the
            // direction.
            const double ang = (start + (e.direction == 1 ? -1 : 1) * sweep * k / pieces) * kPi / 180;
            out.push_back(t_point(e.center.x + r * std::cos(ang), e.center.y + r * std::sin(ang)));
        }
    }
    return out;
}

double cross(const t_point& o, const t_point& a, const t_point& b)
{
    // Twice the signed area of o, a, b: positive when b lies left of the line from o to a.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segments_touch(const t_point& a, const t_point& b, const t_point& c, const t_point& d)
{
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other's line.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Otherwise the segments touch only if an end lies on the other segment. Collinearity and the
    // coordinate ranges each get a small tolerance, so shared points and overlaps count as
    // contact.
    auto on = [](const t_point& p, const t_point& q, const t_point& r) {
        return std::fabs(cross(p, q, r)) < 1e-14 && std::fmin(p.x, q.x) - 1e-12 <= r.x &&
               r.x <= std::fmax(p.x, q.x) + 1e-12 && std::fmin(p.y, q.y) - 1e-12 <= r.y &&
               r.y <= std::fmax(p.y, q.y) + 1e-12;
    };
    return on(c, d, a) || on(c, d, b) || on(a, b, c) || on(a, b, d);
}

// No two non-neighbouring pieces of the chain meet.
bool is_simple(const std::vector<t_point>& chain)
{
    const size_t n = chain.size();
    // Fewer than three points enclose no area, so such a chain is not counted as simple.
    if (n < 3)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const t_point& a = chain[i];
        const t_point& b = chain[(i + 1) % n];
        // j starts two past i, so neighbouring pieces, which share a point, are not compared. The
        // first and last pieces also share chain[0] and are skipped.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (segments_touch(a, b, chain[j], chain[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

bool chain_contains(const std::vector<t_point>& chain, const t_point& p)
{
    bool inside = false;
    // Even-odd ray cast to the right of p: each edge that straddles p's height and crosses to its
    // right flips the answer. The straddle test makes a.y and b.y differ, so the division is never
    // by zero.
    for (size_t i = 0, j = chain.size() - 1; i < chain.size(); j = i++) {
        const t_point& a = chain[i];
        const t_point& b = chain[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Exact distance from a point to the outline.
double outline_distance(const t_polygon& p, const t_point& q)
{
    double best = 1e300;
    const int n = p.num_vertices;
    for (int i = 0; i < n; ++i) {
        const t_point a = p.vertices[i].point;
        const t_point b = p.vertices[(i + 1) % n].point;
        const t_edge& e = p.edges[i];
        if (!e.is_arc) {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            // A zero-length line falls back to s = 0, the distance to its point. s is clamped to
            // [0, 1], so points past an end measure to that end.
            double s = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0;
            s = std::fmax(0.0, std::fmin(1.0, s));
            best = std::fmin(best, point_distance(q, t_point(a.x + s * dx, a.y + s * dy)));
            continue;
        }
        const double sweep = arc_sweep(e, a, b);
        // r comes from the vertex rather than the stored radius, keeping the measure independent
        // of the fields under test.
        const double r = point_distance(a, e.center);
        // rel is q's angle measured from a in the arc's direction. Within the sweep, the nearest
        // arc point lies on the ray from the centre, at |distance - r|. The ends are checked on
        // every arc as well, which covers points outside the sweep.
        double rel = e.direction == 1 ? angle_deg(a, e.center) - angle_deg(q, e.center)
                                      : angle_deg(q, e.center) - angle_deg(a, e.center);
        if (rel < 0)
            rel += 360;
        if (rel <= sweep)
            best = std::fmin(best, std::fabs(point_distance(q, e.center) - r));
        best = std::fmin(best, std::fmin(point_distance(q, a), point_distance(q, b)));
    }
    return best;
}

int count_arcs(const t_polygon& p)
{
    int arcs = 0;
    for (int i = 0; i < p.num_vertices; ++i)
        arcs += p.edges[i].is_arc ? 1 : 0;
    return arcs;
}

// Asks for the inflated result with debug output off, and frees the raw outline that comes back
// through raw. The caller owns and deletes the returned polygon.
t_inflated_polygon* grow(const t_polygon& p, double d)
{
    t_polygon* raw = nullptr;
    t_inflated_polygon* out = offset_polygon(p, true, raw, false, d, kTol, kAngleTol);
    delete raw;
    return out;
}

// A random star-shaped outline about (0, 0), counter-clockwise; some edges
// become arcs bulging out (counter-clockwise) or in (clockwise).
t_polygon random_outline(std::mt19937& rng, bool with_arcs)
{
    std::uniform_int_distribution<int> count_dist(3, 14);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (;;) {
        // Sorting random angles and giving each a radius from 0.4 to 1.6 walks once round the
        // origin counter-clockwise.
        const int n = count_dist(rng);
        std::vector<double> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(unit(rng) * 2 * kPi);
        std::sort(angles.begin(), angles.end());
        std::vector<t_point> points;
        for (int i = 0; i < n; ++i) {
            const double r = 0.4 + 1.2 * unit(rng);
            points.push_back(t_point(r * std::cos(angles[i]), r * std::sin(angles[i])));
        }
        t_polygon p = make_polygon(points);
        if (with_arcs) {
            for (int i = 0; i < n; ++i) {
                if (unit(rng) < 0.5)
                    continue;
                const t_point a = p.vertices[i].point;
                const t_point b = p.vertices[(i + 1) % n].point;
                const double len = point_distance(a, b);
                if (len < 1e-3)
                    continue;
                // Centre on the bisector of the chord; the half sweep lies
                // between 15 and 75 degrees.
                const double half = (15 + 60 * unit(rng)) * kPi / 180;
                // The chord subtends twice the half sweep at the centre, so the centre lies (len /
                // 2) / tan(half) from the midpoint. A chord of 2 with a half sweep of 45 degrees
                // puts the centre 1 away, at radius about 1.414.
                const double h = (len / 2) / std::tan(half);
                const t_point mid((a.x + b.x) / 2, (a.y + b.y) / 2);
                // Unit normal to the left of a to b, which points inwards for a counter-clockwise
                // outline.
                const t_point left(-(b.y - a.y) / len, (b.x - a.x) / len);
                if (unit(rng) < 0.5)
                    make_arc(p, i, t_point(mid.x + h * left.x, mid.y + h * left.y), 0);
                else
                    make_arc(p, i, t_point(mid.x - h * left.x, mid.y - h * left.y), 1);
            }
        }
        // The box cached by make_polygon was built before the arcs, so it is rebuilt here.
        p.update_bounding_box();
        // compute_area also refreshes the cached area that the random test compares against.
        // Outlines that are too thin, or whose arcs make the sampled chain touch itself, are
        // rejected and the loop draws again.
        if (p.compute_area() > 1e-3 && is_simple(sample(p)))
            return p;
    }
}

} // namespace

TEST(PolygonOffset, UnitSquareGetsFourLinesAndFourQuarterArcs)
{
    // Offset by 0.1, the square's four sides move out and stay 1 long, joined by four
    // counter-clockwise quarter arcs of radius 0.1 about the old corners. Area: 1 + 4 * 0.1 + 0.01
    // pi = 1.4 + 0.01 pi.
    const t_polygon square = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    t_inflated_polygon* out = grow(square, 0.1);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->num_vertices, 8);
    const t_point corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int lines = 0;
    int arcs = 0;
    for (int i = 0; i < 8; ++i) {
        const t_edge& e = out->edges[i];
        const t_point a = out->vertices[i].point;
        const t_point b = out->vertices[(i + 1) % 8].point;
        if (e.is_arc) {
            ++arcs;
            EXPECT_EQ(e.direction, 0);
            EXPECT_NEAR(e.radius, 0.1, 1e-9);
            EXPECT_NEAR(arc_sweep(e, a, b), 90, 1e-4);
            bool on_corner = false;
            for (const t_point& c : corners)
                on_corner = on_corner || c.equals(e.center, 1e-9);
            EXPECT_TRUE(on_corner) << e.center.x << "," << e.center.y;
        } else {
            ++lines;
            EXPECT_NEAR(point_distance(a, b), 1.0, 1e-7);
        }
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(arcs, 4);
    EXPECT_NEAR(out->bbox.min.x, -0.1, 1e-9);
    EXPECT_NEAR(out->bbox.min.y, -0.1, 1e-9);
    EXPECT_NEAR(out->bbox.max.x, 1.1, 1e-9);
    EXPECT_NEAR(out->bbox.max.y, 1.1, 1e-9);
    EXPECT_NEAR(out->compute_area(), 1.4 + 0.01 * kPi, 1e-9);
    // This offset leaves the inflated bounds at 0.
    EXPECT_EQ(out->inflated_min_x, 0);
    EXPECT_EQ(out->inflated_max_y, 0);
    delete out;
}

TEST(PolygonOffset, LShapeKeepsOneVertexAtTheConcaveCorner)
{
    const t_polygon l_shape = make_polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    t_inflated_polygon* out = grow(l_shape, 0.1);
    ASSERT_NE(out, nullptr);
    // At the concave corner (1, 1), the moved edges y = 1.1 and x = 1.1 meet in one vertex with no
    // arc, while the five convex corners each get a quarter arc. Area: 3 + 0.1 * 8 of perimeter
    // strip, minus the 0.01 square counted twice at the concave corner, gives 3.79; the corners
    // add 5 * 0.0025 pi.
    int at_corner = 0;
    for (int i = 0; i < out->num_vertices; ++i)
        at_corner += out->vertices[i].point.equals(t_point(1.1, 1.1), 1e-9) ? 1 : 0;
    EXPECT_EQ(at_corner, 1);
    EXPECT_TRUE(is_simple(sample(*out)));
    EXPECT_NEAR(out->compute_area(), 3.79 + 0.0125 * kPi, 1e-6);
    EXPECT_EQ(count_arcs(*out), 5);
    delete out;
}

TEST(PolygonOffset, ThreeCollinearVerticesLeaveNoVertexBetweenThem)
{
    const t_polygon p = make_polygon({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
    t_inflated_polygon* out = grow(p, 0.1);
    ASSERT_NE(out, nullptr);
    // The middle vertex (1, 0) on the straight bottom leaves no vertex on the moved bottom edge,
    // so the result has the eight vertices of the grown rectangle. Area: 2 + 0.1 * 6 + 0.01 pi.
    EXPECT_EQ(out->num_vertices, 8);
    for (int i = 0; i < out->num_vertices; ++i)
        EXPECT_FALSE(out->vertices[i].point.equals(t_point(1, -0.1), 1e-6));
    EXPECT_NEAR(out->compute_area(), 2 + 0.6 + 0.01 * kPi, 1e-9);
    delete out;
}

TEST(PolygonOffset, CounterClockwiseArcGrowsByTheDistance)
{
    // Unit square whose top edge is a half circle bulging upwards.
    t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Centre (0.5, 1) with direction 0 makes a counter-clockwise half circle of radius 0.5 from
    // (1, 1) to (0, 1).
    make_arc(p, 2, t_point(0.5, 1), 0);
    t_inflated_polygon* out = grow(p, 0.1);
    ASSERT_NE(out, nullptr);
    bool found = false;
    for (int i = 0; i < out->num_vertices; ++i) {
        const t_edge& e = out->edges[i];
        if (e.is_arc && e.center.equals(t_point(0.5, 1), 1e-9)) {
            found = true;
            EXPECT_EQ(e.direction, 0);
            // The arc keeps its centre and grows to 0.5 + 0.1. Its top then reaches 1 + 0.6 = 1.6.
            EXPECT_NEAR(e.radius, 0.6, 1e-9);
            EXPECT_NEAR(e.start_angle, 0, 1e-6);
            EXPECT_NEAR(e.end_angle, 180, 1e-6);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_NEAR(out->bbox.max.y, 1.6, 1e-9);
    delete out;
}

TEST(PolygonOffset, TightClockwiseArcFlipsToTheOtherSide)
{
    // 2 x 2 square whose top edge is a half circle of radius 1 cut inwards.
    t_polygon p = make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    make_arc(p, 2, t_point(1, 2), 1);
    ASSERT_NEAR(p.edges[2].start_angle, 0, 1e-9);
    ASSERT_NEAR(p.edges[2].end_angle, 180, 1e-9);
    t_polygon* raw = nullptr;
    // With the second argument false, the call returns null and only fills raw. The clockwise arc
    // of radius 1, moved by 1.5, would need radius 1 - 1.5 = -0.5. It reappears with radius 0.5
    // about the same centre, running from 180 to 360 degrees and starting at (1 - 0.5, 2).
    t_inflated_polygon* none = offset_polygon(p, false, raw, false, 1.5, kTol, kAngleTol);
    EXPECT_EQ(none, nullptr);
    ASSERT_NE(raw, nullptr);
    bool found = false;
    for (int i = 0; i < raw->num_vertices; ++i) {
        const t_edge& e = raw->edges[i];
        if (e.is_arc && e.center.equals(t_point(1, 2), 1e-9)) {
            found = true;
            EXPECT_EQ(e.direction, 1);
            EXPECT_NEAR(e.radius, 0.5, 1e-9);
            EXPECT_NEAR(e.start_angle, 180, 1e-9);
            EXPECT_NEAR(e.end_angle, 360, 1e-9);
            EXPECT_TRUE(raw->vertices[i].point.equals(t_point(0.5, 2), 1e-9));
        }
    }
    EXPECT_TRUE(found);
    delete raw;

    // A clockwise arc wider than the distance keeps its side: radius r - d.
    raw = nullptr;
    // A distance of 0.25 leaves radius 1 - 0.25 = 0.75.
    offset_polygon(p, false, raw, false, 0.25, kTol, kAngleTol);
    ASSERT_NE(raw, nullptr);
    found = false;
    for (int i = 0; i < raw->num_vertices; ++i) {
        const t_edge& e = raw->edges[i];
        if (e.is_arc && e.center.equals(t_point(1, 2), 1e-9)) {
            found = true;
            EXPECT_NEAR(e.radius, 0.75, 1e-9);
            EXPECT_NEAR(e.start_angle, 0, 1e-9);
        }
    }
    EXPECT_TRUE(found);
    delete raw;
}

TEST(PolygonOffset, RandomOutlinesGrowIntoSimpleOutlinesAtTheDistance)
{
    // The fixed seed makes the 300 rounds repeat exactly; odd rounds add arcs.
    std::mt19937 rng(20210927);
    std::uniform_real_distribution<double> dist_d(0.02, 0.6);
    int fallbacks = 0;
    for (int round = 0; round < 300; ++round) {
        const bool with_arcs = round % 2 == 1;
        const t_polygon p = random_outline(rng, with_arcs);
        const double d = dist_d(rng);
        t_inflated_polygon* out = grow(p, d);
        ASSERT_NE(out, nullptr);
        SCOPED_TRACE("round " + std::to_string(round) + " d " + std::to_string(d));

        const std::vector<t_point> chain = sample(*out);
        EXPECT_TRUE(is_simple(chain));
        EXPECT_GT(out->compute_area(), p.area);

        t_polygon box_source(p);
        box_source.update_bounding_box();
        const t_bounding_box& in = box_source.bbox;
        // Each side of the box must move out by at least d, less the tolerance.
        EXPECT_LE(out->bbox.min.x, in.min.x - d + kTol);
        EXPECT_LE(out->bbox.min.y, in.min.y - d + kTol);
        EXPECT_GE(out->bbox.max.x, in.max.x + d - kTol);
        EXPECT_GE(out->bbox.max.y, in.max.y + d - kTol);

        for (int i = 0; i < p.num_vertices; ++i) {
            const t_point& v = p.vertices[i].point;
            // Every input vertex must lie inside the grown chain and at least d from it.
            EXPECT_GE(outline_distance(*out, v), d - 1e-5);
            EXPECT_TRUE(chain_contains(chain, v));
        }
        // Unless the walk fell back to the rectangle, the outline keeps to the
        // distance: no vertex lies farther than d from the input.
        const bool rectangle = out->num_vertices == 4 && count_arcs(*out) == 0;
        if (rectangle)
            ++fallbacks;
        else
            for (int i = 0; i < out->num_vertices; ++i)
                EXPECT_LE(outline_distance(p, out->vertices[i].point), d + 1e-5);
        delete out;
    }
    EXPECT_EQ(fallbacks, 0);
}

TEST(PolygonOffset, DegenerateInputFallsBackToTheGrownRectangle)
{
    const struct {
        std::vector<t_point> points;
        double min_x, min_y, max_x, max_y;
    } cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}}, 0, 0, 2, 0},
        {{{0, 0}, {2, 0}, {1, 0}}, 0, 0, 2, 0},
        {{{3, 4}}, 3, 4, 3, 4},
        {{{1, 1}, {1, 5}}, 1, 1, 1, 5},
    };
    // The cases are collinear, backtracking, a single point and two points. The fallback grows the
    // input box by d on every side, so the point (3, 4) becomes the square (2.5, 3.5)-(3.5, 4.5)
    // with L = W = 1.
    const double d = 0.5;
    for (const auto& c : cases) {
        const t_polygon p = make_polygon(c.points);
        t_inflated_polygon* out = grow(p, d);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->num_vertices, 4);
        EXPECT_EQ(count_arcs(*out), 0);
        // Vertex 0 is the low corner and vertex 2 the high one.
        EXPECT_TRUE(out->vertices[0].point.equals(t_point(c.min_x - d, c.min_y - d), 1e-12));
        EXPECT_TRUE(out->vertices[2].point.equals(t_point(c.max_x + d, c.max_y + d), 1e-12));
        // The rectangle carries its real box.
        EXPECT_DOUBLE_EQ(out->bbox.L, c.max_x - c.min_x + 2 * d);
        EXPECT_DOUBLE_EQ(out->bbox.W, c.max_y - c.min_y + 2 * d);
        EXPECT_DOUBLE_EQ(out->bbox.min.x, c.min_x - d);
        EXPECT_EQ(out->inflated_min_x, 0);
        delete out;
    }
}

TEST(PolygonOffset, InPlaceKeepsThePolygonForDistancesNotAboveZero)
{
    t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The distances are zero, negative, 5e-7 (below kTol) and NaN. Each leaves the copy equal to
    // the original with zero tolerance and its cached box untouched.
    for (double d : {0.0, -0.5, 5e-7, std::nan("")}) {
        t_polygon q(p);
        offset_polygon_in_place(q, false, d, kTol, kAngleTol);
        EXPECT_TRUE(q.equals(p, 0));
        EXPECT_EQ(q.num_vertices, 4);
        EXPECT_EQ(q.bbox.max.x, 1);
    }
}

TEST(PolygonOffset, InPlaceTakesTheOutlineAndLeavesTheCachesStale)
{
    t_polygon p = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The perimeter is cached first so the test can show that it stays at 4.
    p.compute_perimeter();
    offset_polygon_in_place(p, false, 0.1, kTol, kAngleTol);
    ASSERT_EQ(p.num_vertices, 8);
    // The outline is now the grown one, but area, perimeter and box still hold the square's values
    // until they are recomputed below.
    EXPECT_EQ(p.area, 1);
    EXPECT_EQ(p.perimeter, 4);
    EXPECT_EQ(p.bbox.max.x, 1);
    for (int i = 0; i < 8; ++i) {
        if (p.edges[i].is_arc) {
            EXPECT_NEAR(p.edges[i].sweep_angle, 90, 1e-4);
        }
    }
    p.update_bounding_box();
    EXPECT_NEAR(p.bbox.max.x, 1.1, 1e-9);
    EXPECT_NEAR(p.compute_area(), 1.4 + 0.01 * kPi, 1e-9);
}

TEST(PolygonOffset, EmptyAndNonFiniteInputIsHandedBackUnchanged)
{
    t_polygon empty;
    t_inflated_polygon* out = grow(empty, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->num_vertices, 0);
    delete out;

    // A NaN coordinate comes back with the input's three vertices.
    t_polygon bad = make_polygon({{0, 0}, {1, 0}, {std::nan(""), 1}});
    out = grow(bad, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->num_vertices, 3);
    delete out;
}

TEST(PolygonOffset, ComplexOutlinesNeverOverrunTheWalk)
{
    // A comb whose teeth lie closer than twice the distance: the moved edges
    // cross many times and the walk jumps across every gap.
    std::vector<t_point> comb = {{0, 0}, {21, 0}, {21, 5}};
    // Each k adds a notch one unit wide, between x = 2k and 2k + 1, reaching from y = 5 down to 1.
    // The moved notch walls x = 2k + d and 2k + 1 - d cross once d passes 0.5, so 0.2 keeps the
    // notches while 0.6 and 3.0 close them.
    for (int k = 10; k >= 0; --k) {
        comb.push_back(t_point(2 * k + 1, 5));
        comb.push_back(t_point(2 * k + 1, 1));
        comb.push_back(t_point(2 * k, 1));
        comb.push_back(t_point(2 * k, 5));
    }
    comb.pop_back();
    comb.push_back(t_point(0, 5));
    const t_polygon p = make_polygon(comb);
    ASSERT_GT(p.area, 0);
    for (double d : {0.2, 0.6, 3.0}) {
        t_inflated_polygon* out = grow(p, d);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(is_simple(sample(*out))) << d;
        // The left side at x = 0 must still move out by d.
        EXPECT_LE(out->bbox.min.x, -d + kTol);
        delete out;
    }
}

TEST(InflatedPolygon, CopiesTakeTheOutlineAndTheBounds)
{
    // Building from a plain polygon leaves the four inflated bounds at 0.
    t_inflated_polygon a(make_polygon({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(a.num_vertices, 3);
    EXPECT_EQ(a.inflated_min_x, 0);
    a.inflated_min_x = -1;
    a.inflated_min_y = -2;
    a.inflated_max_x = 3;
    a.inflated_max_y = 4;

    const t_inflated_polygon copy(a);
    EXPECT_EQ(copy.num_vertices, 3);
    // A copy gets its own vertex array as well as the inflated bounds.
    EXPECT_NE(copy.vertices, a.vertices);
    EXPECT_TRUE(copy.equals(a, 1e-12));
    EXPECT_EQ(copy.inflated_min_x, -1);
    EXPECT_EQ(copy.inflated_min_y, -2);
    EXPECT_EQ(copy.inflated_max_x, 3);
    EXPECT_EQ(copy.inflated_max_y, 4);

    t_inflated_polygon assigned;
    assigned = a;
    EXPECT_TRUE(assigned.equals(a, 1e-12));
    EXPECT_EQ(assigned.inflated_max_y, 4);
    // Self-assignment must leave the outline intact.
    assigned = assigned;
    EXPECT_EQ(assigned.num_vertices, 3);

    // Assigning a plain polygon through the base reference takes its outline and resets the
    // inflated bounds to 0.
    assigned = static_cast<const t_polygon&>(make_polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(assigned.num_vertices, 4);
    EXPECT_EQ(assigned.inflated_min_x, 0);
    EXPECT_EQ(assigned.inflated_max_y, 0);

    assigned.clear();
    EXPECT_EQ(assigned.num_vertices, 0);
    EXPECT_EQ(assigned.vertices, nullptr);
}

namespace {

// Makes a unique folder under /tmp when built, with an empty path if mkdtemp fails. When destroyed
// it removes each entry that files() lists, then the folder itself.
struct t_temp_folder {
    std::string path;
    t_temp_folder()
    {
        char name[] = "/tmp/offset_test_XXXXXX";
        const char* made = mkdtemp(name);
        path = made ? made : "";
    }
    ~t_temp_folder()
    {
        for (const std::string& f : files())
            std::remove((path + "/" + f).c_str());
        rmdir(path.c_str());
    }
    std::vector<std::string> files() const
    {
        // Names come back sorted, without "." and "..", so they compare directly with an expected
        // list. A folder that cannot be opened gives an empty list.
        std::vector<std::string> names;
        DIR* dir = opendir(path.c_str());
        if (!dir)
            return names;
        while (dirent* entry = readdir(dir)) {
            const std::string n = entry->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST(PolygonOffset, DebugFilesGoOnlyIntoASetAbsoluteFolder)
{
    const t_polygon square = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    t_temp_folder work;
    t_temp_folder target;
    ASSERT_FALSE(work.path.empty());
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // Moving into the empty work folder makes any file written to a relative path show up there.
    ASSERT_EQ(chdir(work.path.c_str()), 0);

    // Debug asked for, no folder set: nothing is written anywhere.
    ASSERT_TRUE(set_offset_debug_folder(nullptr));
    t_polygon* raw = nullptr;
    // The fourth argument true asks for debug output.
    delete offset_polygon(square, true, raw, true, 0.1, kTol, kAngleTol);
    delete raw;
    EXPECT_TRUE(work.files().empty());

    // A relative folder is refused (it would land in the working folder).
    EXPECT_FALSE(set_offset_debug_folder("debug"));
    // After a refusal the folder reads as empty.
    EXPECT_STREQ(offset_debug_folder(), "");

    ASSERT_TRUE(set_offset_debug_folder(target.path.c_str()));
    delete offset_polygon(square, true, raw, true, 0.1, kTol, kAngleTol);
    delete raw;
    // An empty string switches the debug folder off again.
    set_offset_debug_folder("");
    EXPECT_TRUE(work.files().empty());
    const std::vector<std::string> expected = {"offset2.xml",
                                               "offset_clear_scaled.xml",
                                               "offset_scaled.xml",
                                               "original_pol.xml",
                                               "original_scaled.xml",
                                               "original_scaled_cleared.xml",
                                               "tmp_offset1.xml",
                                               "tmp_offset_ordered_scaled.xml",
                                               "tmp_offset_scaled.xml",
                                               "tmp_offset_scaled_before_cleared.xml"};
    // All ten debug files land in the target folder and none in the work folder. offset2.xml loads
    // as an eight-vertex polygon, the shape of the square's grown outline.
    EXPECT_EQ(target.files(), expected);
    t_polygon loaded;
    EXPECT_TRUE(load_polygon_file(loaded, (target.path + "/offset2.xml").c_str()));
    EXPECT_EQ(loaded.num_vertices, 8);
    ASSERT_EQ(chdir(previous), 0);
}

TEST(PolygonOffset, InwardOffsetShrinksSquareAndRoundsTheConcaveCorner)
{
    const t_polygon square = make_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    t_polygon* raw = nullptr;
    t_inflated_polygon* in = offset_polygon_inward(square, true, raw, 0.1, kTol, kAngleTol);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(raw, nullptr);
    // Moving each side in by 0.1 leaves a 0.8 square: four vertices and area 0.64, with no arcs at
    // the convex corners.
    EXPECT_EQ(in->num_vertices, 4);
    EXPECT_NEAR(in->bbox.min.x, 0.1, 1e-9);
    EXPECT_NEAR(in->bbox.max.y, 0.9, 1e-9);
    EXPECT_NEAR(in->compute_area(), 0.64, 1e-9);
    delete in;
    delete raw;

    const t_polygon l_shape = make_polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    in = offset_polygon_inward(l_shape, true, raw, 0.1, kTol, kAngleTol);
    ASSERT_NE(in, nullptr);
    // Sharp joins would leave two rectangles totalling 2.24. The concave corner becomes an arc of
    // radius 0.1 about (1, 1), which adds the 0.01 corner square minus a quarter disc of 0.0025
    // pi.
    EXPECT_NEAR(in->compute_area(), 2.25 - 0.0025 * kPi, 1e-9);
    EXPECT_EQ(count_arcs(*in), 1);
    EXPECT_TRUE(is_simple(sample(*in)));
    for (int i = 0; i < l_shape.num_vertices; ++i)
        EXPECT_GE(outline_distance(*in, l_shape.vertices[i].point), 0.1 - 1e-9);
    delete in;
    delete raw;

    // Nothing lies that far inside: an empty outline.
    in = offset_polygon_inward(square, true, raw, 0.6, kTol, kAngleTol);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->num_vertices, 0);
    delete in;
    delete raw;

    t_polygon q(l_shape);
    offset_polygon_inward_in_place(q, 0.1, kTol, kAngleTol);
    // The in-place call leaves the cached area stale, just like the outward version.
    EXPECT_EQ(q.area, l_shape.area);
    EXPECT_NEAR(q.compute_area(), 2.25 - 0.0025 * kPi, 1e-9);
}

TEST(PolygonOffset, FitScaleTakesTheSmallerRatio)
{
    t_polygon p = make_polygon({{1, 2}, {5, 2}, {5, 4}, {1, 4}});
    double min_x = 0;
    double min_y = 0;
    // The 4 by 2 box gives 100 / 4 = 25 and 100 / 2 = 50, and the smaller ratio is taken. The
    // box's low corner (1, 2) comes back through the reference arguments.
    EXPECT_DOUBLE_EQ(polygon_fit_scale(p, 100, min_x, min_y), 25);
    EXPECT_EQ(min_x, 1);
    EXPECT_EQ(min_y, 2);
    t_polygon flat = make_polygon({{0, 0}, {0, 0}});
    // A box of zero size gives a scale of 0.
    EXPECT_EQ(polygon_fit_scale(flat, 100, min_x, min_y), 0);
}
