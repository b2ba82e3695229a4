/*
 * Tests turning shapes to a sheet's starting corner and back, filling and measuring sheets
 * (`t_stock_shape`), preparing them into normalized outlines, comparing them, and grouping them in
 * a `t_nesting_stock_list`. The helpers fill a sheet as the component does: `set_stock` sizes it,
 * then `set_vertex` and `set_hole`/`set_hole_vertex` fill each slot. Most tests then follow one
 * order of calls: fill, `compute_stock_areas`, then `prepare_stock_shape` or
 * `prepare_circle_stock_shape`. Preparation builds the oriented copies (turned about the origin)
 * and the normalized ones (turned and moved so their box starts at (0, 0)) from the initial
 * outlines, leaving those untouched.
 */
#include "engines/nesting/stock_shape.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engines/nesting/orient_to_start.h"
#include "foundation/edge.h"
#include "nesting_test_shapes.h"

using nesting_test::points_of;
using nesting_test::same_cycle;
using nesting_test::same_points;
using nesting_test::vertex_area;

namespace {

// Used only for the expected areas of circles and half discs.
const double k_pi = 3.141592653589793;

// Only the corner and direction are set; every other parameter keeps its default.
t_true_shape_parameters parameters_for(int corner, int direction)
{
    t_true_shape_parameters p;
    p.starting_corner = uint8_t(corner);
    p.starting_direction = uint8_t(direction);
    return p;
}

// A polygon sheet through the points, filled as the component does.
void fill_polygon_sheet(t_stock_shape& s, std::initializer_list<t_point> points, int hole_count = 0,
                        int32_t priority = 0)
{
    // Index 0, type 0 (polygon), one vertex slot per point. An ASSERT inside a void helper ends
    // only the helper, but gtest still records the failure for the calling test.
    ASSERT_TRUE(s.set_stock(0, 0, int32_t(points.size()), hole_count, priority, 0, 0, 0, 0, -1));
    int j = 0;
    for (const t_point& p : points) {
        ASSERT_TRUE(s.set_vertex(j, j, p.x, p.y));
        ++j;
    }
}

// Counter-clockwise from the origin, so its vertex area is positive.
void fill_rectangle_sheet(t_stock_shape& s, double length, double width, int hole_count = 0, int32_t priority = 0)
{
    fill_polygon_sheet(s, {{0, 0}, {length, 0}, {length, width}, {0, width}}, hole_count, priority);
}

void set_square_hole(t_stock_shape& s, int h, double x, double y, double side)
{
    // A four-vertex polygon hole whose UserDefinedData is 50 + h and whose trim is 0.25; the
    // half-turn test reads both values back.
    ASSERT_TRUE(s.set_hole(h, 0, 4, 50 + h, 0, 0, 0, 0.25));
    // Counter-clockwise square with its lower left corner at (x, y).
    ASSERT_TRUE(s.set_hole_vertex(h, 0, 0, x, y));
    ASSERT_TRUE(s.set_hole_vertex(h, 1, 0, x + side, y));
    ASSERT_TRUE(s.set_hole_vertex(h, 2, 0, x + side, y + side));
    ASSERT_TRUE(s.set_hole_vertex(h, 3, 0, x, y + side));
}

// The asymmetric L: (0,0) (4,0) (4,1) (1,1) (1,3) (0,3).
t_polygon l_shape()
{
    t_polygon p;
    p.set_l_shape(4, 3, 3, 2);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// orient_to_start

TEST(OrientToStart, AllEightPairsOnAnAsymmetricL)
{
    // Worked by hand: turn +90 maps (x, y) to (-y, x), turn -90 to (y, -x),
    // turn 180 to (-x, -y); flip x negates x, flip y negates y.
    struct Case {
        int corner;
        int direction;
        std::vector<t_point> expected;
    };
    // Each expected list is the L's six vertices, in their original order, mapped by the transform
    // noted beside it; for example, (0, 1) swaps x and y, so (4, 1) becomes (1, 4).
    const std::vector<Case> cases = {
        {0, 0, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {0, 1, {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 0}}},       // +90, flip x: (y, x)
        {1, 0, {{0, 0}, {-4, 0}, {-4, 1}, {-1, 1}, {-1, 3}, {0, 3}}},   // flip x: (-x, y)
        {1, 1, {{0, 0}, {0, -4}, {1, -4}, {1, -1}, {3, -1}, {3, 0}}},   // -90: (y, -x)
        {2, 0, {{0, 0}, {-4, 0}, {-4, -1}, {-1, -1}, {-1, -3}, {0, -3}}}, // 180: (-x, -y)
        {2, 1, {{0, 0}, {0, -4}, {-1, -4}, {-1, -1}, {-3, -1}, {-3, 0}}}, // +90, flip y: (-y, -x)
        {3, 0, {{0, 0}, {4, 0}, {4, -1}, {1, -1}, {1, -3}, {0, -3}}},   // flip y: (x, -y)
        {3, 1, {{0, 0}, {0, 4}, {-1, 4}, {-1, 1}, {-3, 1}, {-3, 0}}},   // +90: (-y, x)
    };
    for (const Case& c : cases) {
        t_polygon p = l_shape();
        orient_to_start(p, c.corner, c.direction);
        // Every map only swaps or negates coordinates, so the results are exact up to rounding
        // noise.
        EXPECT_TRUE(same_points(p, c.expected, 1e-12)) << "corner " << c.corner << " direction " << c.direction;
        // The mirroring pairs turn the outline's orientation round.
        const bool mirrored = (c.corner == 0 && c.direction == 1) || (c.corner == 1 && c.direction == 0) ||
                              (c.corner == 2 && c.direction == 1) || (c.corner == 3 && c.direction == 0);
        // The L is counter-clockwise, so the shoelace area is positive; each pair that reflects
        // instead of turning reverses the winding and makes the area negative.
        EXPECT_EQ(vertex_area(p) < 0, mirrored) << "corner " << c.corner << " direction " << c.direction;

        // Applying the inverse after the forward map has to give back the starting L for all eight
        // pairs.
        orient_back_from_start(p, c.corner, c.direction);
        EXPECT_TRUE(same_points(p, points_of(l_shape()), 1e-12))
            << "inverse of corner " << c.corner << " direction " << c.direction;
    }

    // A corner outside 0..3 changes nothing, either way.
    t_polygon p = l_shape();
    // Corners 4 and 255 are outside 0..3, so the points must match exactly, hence tolerance 0.
    orient_to_start(p, 4, 0);
    orient_to_start(p, 255, 1);
    orient_back_from_start(p, 9, 1);
    EXPECT_TRUE(same_points(p, points_of(l_shape()), 0));
}

TEST(OrientToStart, InverseRestoresArcsCirclesAndHoles)
{
    for (int corner = 0; corner < 4; ++corner) {
        for (int direction = 0; direction < 2; ++direction) {
            // A half disc of radius 2 above the x axis, centred at (3, 1).
            t_polygon arc = nesting_test::make_polygon({{1, 1}, {5, 1}});
            // Edge 0 becomes a counter-clockwise arc about (3, 1) from (1, 1) to (5, 1).
            arc.edges[0] = t_edge(k_arc_counter_clockwise, t_point(3, 1), t_point(1, 1), t_point(5, 1), 7, 1e-9);
            arc.update_bounding_box();
            // The box is saved before the round trip, so any bulge that ends up on the wrong side
            // shows as a changed min.y or max.y.
            const t_bounding_box box = arc.bbox;
            orient_to_start(arc, corner, direction);
            arc.update_bounding_box();
            orient_back_from_start(arc, corner, direction);
            arc.update_bounding_box();
            EXPECT_TRUE(same_points(arc, {{1, 1}, {5, 1}}, 1e-12));
            // A reflection reverses an arc's direction; the inverse has to reverse it again.
            EXPECT_EQ(arc.edges[0].direction, k_arc_counter_clockwise);
            EXPECT_NEAR(arc.edges[0].center.x, 3, 1e-12);
            EXPECT_NEAR(arc.edges[0].center.y, 1, 1e-12);
            EXPECT_NEAR(arc.bbox.max.y, box.max.y, 1e-9);
            EXPECT_NEAR(arc.bbox.min.y, box.min.y, 1e-9);

            t_circle circle(7, 2, 1.5);
            orient_to_start(circle, corner, direction);
            orient_back_from_start(circle, corner, direction);
            EXPECT_NEAR(circle.center.x, 7, 1e-12);
            EXPECT_NEAR(circle.center.y, 2, 1e-12);
            EXPECT_EQ(circle.radius, 1.5);

            // The hole overload has to reach the circle its shape points to.
            t_hole hole;
            hole.shape.circle = new t_circle(-1, 4, 0.5);
            orient_to_start(hole, corner, direction);
            orient_back_from_start(hole, corner, direction);
            EXPECT_NEAR(hole.shape.circle->center.x, -1, 1e-12);
            EXPECT_NEAR(hole.shape.circle->center.y, 4, 1e-12);
        }
    }
    // Circles turn only their centre.
    t_circle circle(7, 2, 1.5);
    // Corner 2, direction 1 maps (x, y) to (-y, -x): the centre (7, 2) becomes (-2, -7), and the
    // radius stays the same.
    orient_to_start(circle, 2, 1);
    EXPECT_NEAR(circle.center.x, -2, 1e-12);
    EXPECT_NEAR(circle.center.y, -7, 1e-12);
}

// ---------------------------------------------------------------------------
// Filling and areas

TEST(StockShape, DefaultsReleaseAndFilling)
{
    t_stock_shape s;
    EXPECT_EQ(s.type, 255);
    EXPECT_EQ(s.UserDefinedData, -1);
    EXPECT_EQ(s.index_grid, -1);
    EXPECT_EQ(s.index, -1);
    EXPECT_EQ(s.num_holes, 0);
    EXPECT_FALSE(s.is_usable());

    // Index 3, polygon type, 4 vertices, 2 holes, priority 7, trim 1.5, user data 99, as the
    // checks below read back.
    ASSERT_TRUE(s.set_stock(3, 0, 4, 2, 7, 0, 0, 0, 1.5, 99));
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.index, 3);
    EXPECT_EQ(s.priority, 7);
    EXPECT_EQ(s.TrimMargin, 1.5);
    EXPECT_EQ(s.UserDefinedData, 99);
    EXPECT_EQ(s.num_holes, 2);
    EXPECT_NE(s.holes, nullptr);
    EXPECT_NE(s.oriented_holes, nullptr);
    EXPECT_NE(s.normalized_holes, nullptr);
    ASSERT_NE(s.initial_polygon, nullptr);
    EXPECT_EQ(s.initial_polygon->num_vertices, 4);

    // Indexes outside the counts are refused.
    EXPECT_FALSE(s.set_vertex(4, 0, 1, 1));
    EXPECT_FALSE(s.set_vertex(-1, 0, 1, 1));
    EXPECT_FALSE(s.set_arc(4, 0, 0, 1, 1));
    // Only holes 0 and 1 exist.
    EXPECT_FALSE(s.set_hole(2, 1, 0, 0, 1, 1, 1, 0));
    EXPECT_FALSE(s.set_hole_vertex(0, 0, 0, 1, 1)); // hole 0 has no polygon yet
    // Type 1 makes hole 0 a circle, so any later vertex for it is refused.
    EXPECT_TRUE(s.set_hole(0, 1, 0, 5, 1, 1, 1, 0.5));
    EXPECT_EQ(s.holes[0].UserDefinedData, 5);
    EXPECT_EQ(s.holes[0].trim, 0.5);
    EXPECT_EQ(s.holes[0].AllowFillHole, 0);
    ASSERT_NE(s.holes[0].shape.circle, nullptr);
    EXPECT_FALSE(s.set_hole_vertex(0, 0, 0, 1, 1));
    // Hole 1 is a three-vertex polygon, so vertex 2 is its last slot.
    EXPECT_TRUE(s.set_hole(1, 0, 3, 6, 0, 0, 0, 0));
    EXPECT_TRUE(s.set_hole_vertex(1, 2, 0, 1, 1));
    EXPECT_FALSE(s.set_hole_vertex(1, 3, 0, 1, 1));
    // Edge 0 of hole 1 becomes an arc, and the checks confirm its flag and direction 1.
    EXPECT_TRUE(s.set_hole_arc(1, 0, 1, 4, 0.5, 0.5));
    EXPECT_EQ(s.holes[1].shape.polygon->edges[0].is_arc, 1);
    EXPECT_EQ(s.holes[1].shape.polygon->edges[0].direction, 1);

    // A negative vertex count changes nothing; a negative hole count is 0.
    EXPECT_FALSE(s.set_stock(4, 1, -1, 0, 0, 0, 0, 10, 0, -1));
    EXPECT_EQ(s.index, 3);
    EXPECT_EQ(s.num_holes, 2);
    // A hole count of -3 is taken as zero, and all three hole arrays are left null.
    ASSERT_TRUE(s.set_stock(4, 0, 4, -3, 0, 0, 0, 0, 0, -1));
    EXPECT_EQ(s.num_holes, 0);
    EXPECT_EQ(s.holes, nullptr);
    EXPECT_EQ(s.oriented_holes, nullptr);
    EXPECT_EQ(s.normalized_holes, nullptr);

    // Release returns the sheet to the default state checked at the top.
    s.release();
    EXPECT_EQ(s.type, 255);
    EXPECT_EQ(s.initial_polygon, nullptr);
    EXPECT_EQ(s.index, -1);
}

TEST(StockShape, AreasWithArcsAndHoles)
{
    const double tol = 1e-6;
    // 100 x 50 with a round end: the right edge is a half circle of radius 25
    // bulging out to x = 125.
    t_stock_shape s;
    // Two hole slots: a square and a circle.
    fill_polygon_sheet(s, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2);
    // Edge 1, from (100, 0) to (100, 50), becomes an arc about (100, 25), so the radius is 25 and
    // the box reaches x 125.
    ASSERT_TRUE(s.set_arc(1, 0, 0, 100, 25));
    set_square_hole(s, 0, 10, 10, 10);
    // A circle hole of radius 5 at (60, 25), area 25π.
    ASSERT_TRUE(s.set_hole(1, 1, 0, 9, 60, 25, 5, 0));
    compute_stock_areas(s, tol);
    // 100 × 50 = 5000 plus half of 625π, about 5981.7; area then subtracts the 10 × 10 square and
    // the 25π circle.
    const double outline = 5000 + k_pi * 25 * 25 / 2;
    EXPECT_NEAR(s.area_without_holes, outline, 1e-6);
    EXPECT_NEAR(s.area, outline - 100 - k_pi * 25, 1e-6);
    EXPECT_NEAR(s.initial_polygon->bbox.max.x, 125, 1e-9);
    EXPECT_NEAR(s.initial_polygon->edges[1].radius, 25, 1e-12);
    EXPECT_NEAR(s.holes[0].shape.bbox.max.x, 20, 1e-12);

    // A clockwise outline keeps a negative area_without_holes.
    t_stock_shape cw;
    // Clockwise order: area_without_holes keeps the sign (-5000), while area is the absolute
    // value.
    fill_polygon_sheet(cw, {{0, 0}, {0, 50}, {100, 50}, {100, 0}});
    compute_stock_areas(cw, tol);
    EXPECT_NEAR(cw.area_without_holes, -5000, 1e-9);
    EXPECT_NEAR(cw.area, 5000, 1e-9);

    t_stock_shape circle;
    // Type 1 with centre (10, 10) and radius 10 gives an area of 100π, and no holes.
    ASSERT_TRUE(circle.set_stock(0, 1, 0, 0, 0, 10, 10, 10, 0, -1));
    compute_stock_areas(circle, tol);
    EXPECT_NEAR(circle.area, k_pi * 100, 1e-9);
    EXPECT_NEAR(circle.area_without_holes, k_pi * 100, 1e-9);
}

// ---------------------------------------------------------------------------
// Preparation

TEST(StockShape, ClockwiseSheetBecomesCounterClockwiseAtTheOrigin)
{
    t_stock_shape s;
    // A clockwise 100 × 50 rectangle moved by (10, 20).
    fill_polygon_sheet(s, {{10, 20}, {10, 70}, {110, 70}, {110, 20}}); // clockwise
    compute_stock_areas(s, 1e-6);
    EXPECT_LT(s.area_without_holes, 0);
    s.index_grid = -1;
    prepare_stock_shape(s, parameters_for(0, 0));
    ASSERT_NE(s.normalized_polygon, nullptr);
    const t_inflated_polygon& n = *s.normalized_polygon;
    EXPECT_GT(vertex_area(n), 0);
    // same_cycle accepts any starting vertex; the outline is moved back by (-10, -20) and its
    // winding reversed so that it runs counter-clockwise.
    EXPECT_TRUE(same_cycle(n, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    EXPECT_EQ(n.bbox.min.x, 0);
    EXPECT_EQ(n.bbox.min.y, 0);
    EXPECT_EQ(n.bbox.max.x, 100);
    EXPECT_EQ(n.bbox.max.y, 50);
    EXPECT_EQ(n.inflated_min_x, 0);
    EXPECT_EQ(n.inflated_max_y, 0);
    // The area stays signed; the engine makes it positive later.
    EXPECT_LT(s.area_without_holes, 0);
    // The oriented copy keeps the supplied order and position.
    EXPECT_TRUE(same_points(*s.oriented_polygon, {{10, 20}, {10, 70}, {110, 70}, {110, 20}}));
}

TEST(StockShape, HalfTurnMirrorsTheFeaturesThroughTheCentre)
{
    // An L-shaped sheet with a square hole, turned by 180 degrees and moved
    // back: same size, every feature at (L - x, W - y).
    t_stock_shape s;
    // An L-shaped sheet, 100 × 50, with one square hole from (5, 5) to (15, 15).
    fill_polygon_sheet(s, {{0, 0}, {100, 0}, {100, 20}, {30, 20}, {30, 50}, {0, 50}}, 1);
    set_square_hole(s, 0, 5, 5, 10);
    compute_stock_areas(s, 1e-6);
    // Corner 2 is the half turn (-x, -y); the box is then moved back to the origin, giving (100 -
    // x, 50 - y). For example, vertex (30, 20) ends at (70, 30) and hole corner (5, 5) at (95,
    // 45).
    prepare_stock_shape(s, parameters_for(2, 0));
    const t_inflated_polygon& n = *s.normalized_polygon;
    EXPECT_NEAR(n.bbox.max.x, 100, 1e-9);
    EXPECT_NEAR(n.bbox.max.y, 50, 1e-9);
    EXPECT_TRUE(same_cycle(n, {{100, 50}, {0, 50}, {0, 30}, {70, 30}, {70, 0}, {100, 0}}));
    EXPECT_GT(vertex_area(n), 0);

    const t_hole& hole = s.normalized_holes[0];
    ASSERT_NE(hole.shape.polygon, nullptr);
    EXPECT_TRUE(same_cycle(*hole.shape.polygon, {{95, 45}, {85, 45}, {85, 35}, {95, 35}}));
    // The hole's box follows the turned hole.
    EXPECT_NEAR(hole.shape.bbox.min.x, 85, 1e-9);
    EXPECT_NEAR(hole.shape.bbox.max.y, 45, 1e-9);
    EXPECT_EQ(hole.UserDefinedData, 50);
    EXPECT_EQ(hole.trim, 0.25);
    // The oriented hole is about the origin, the supplied one untouched.
    EXPECT_TRUE(same_cycle(*s.oriented_holes[0].shape.polygon, {{-5, -5}, {-15, -5}, {-15, -15}, {-5, -15}}));
    EXPECT_TRUE(same_points(*s.holes[0].shape.polygon, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}));

    // Preparing again rebuilds the same outlines from the initial ones.
    prepare_stock_shape(s, parameters_for(2, 0));
    EXPECT_TRUE(same_cycle(*s.normalized_polygon, {{100, 50}, {0, 50}, {0, 30}, {70, 30}, {70, 0}, {100, 0}}));
    EXPECT_TRUE(same_cycle(*s.normalized_holes[0].shape.polygon, {{95, 45}, {85, 45}, {85, 35}, {95, 35}}));
}

TEST(StockShape, CircleSheetLosesTheTrimMargin)
{
    t_stock_shape s;
    // A circle at (300, 50) of radius 100 with trim 5: normalized, its radius is 95, its centre is
    // at (95, 95) and its box spans 0..190.
    ASSERT_TRUE(s.set_stock(0, 1, 0, 1, 0, 300, 50, 100, 5, -1));
    // A circle hole of radius 10 at (300, 80), 30 above the sheet's centre.
    ASSERT_TRUE(s.set_hole(0, 1, 0, 1, 300, 80, 10, 0));
    compute_stock_areas(s, 1e-6);
    EXPECT_TRUE(s.is_usable());
    // A circle is the same under every corner, so all four give the same normalized sheet; the
    // loop ends on corner 3, which is the case the hole checks below read.
    for (int corner = 0; corner < 4; ++corner) {
        prepare_circle_stock_shape(s, parameters_for(corner, 0));
        ASSERT_NE(s.normalized_circle, nullptr);
        const t_inflated_circle& c = *s.normalized_circle;
        EXPECT_NEAR(c.radius, 95, 1e-12);
        EXPECT_NEAR(c.center.x, 95, 1e-9);
        EXPECT_NEAR(c.center.y, 95, 1e-9);
        EXPECT_EQ(c.bbox.min.x, 0);
        EXPECT_EQ(c.bbox.min.y, 0);
        EXPECT_NEAR(c.bbox.max.x, 190, 1e-9);
        EXPECT_NEAR(c.bbox.max.y, 190, 1e-9);
        EXPECT_EQ(c.inflated_max_x, 0);
    }
    // Corner 3 flips y: the hole 30 above the centre ends 30 below it.
    const t_circle& hole = *s.normalized_holes[0].shape.circle;
    EXPECT_NEAR(hole.center.x, 95, 1e-9);
    // 95 - 30 = 65, because corner 3 negates y.
    EXPECT_NEAR(hole.center.y, 65, 1e-9);
    // The oriented circle is the turned one, untrimmed.
    EXPECT_NEAR(s.oriented_circle->radius, 100, 1e-12);
    EXPECT_NEAR(s.oriented_circle->center.y, -50, 1e-12);
}

TEST(StockShape, SheetsThatCannotTakePartsAreLeftWithoutOutline)
{
    const t_true_shape_parameters p = parameters_for(1, 1);
    std::vector<t_stock_shape> sheets(6);
    // 0: never filled; 1: an unknown type; 2: a polygon of two vertices;
    // 3: trim equal to the radius; 4: trim above it; 5: no circle at all.
    ASSERT_TRUE(sheets[1].set_stock(1, 7, 4, 0, 0, 0, 0, 10, 0, -1));
    fill_polygon_sheet(sheets[2], {{0, 0}, {10, 0}});
    // Trim 10 equals radius 10, which would leave nothing of the sheet.
    ASSERT_TRUE(sheets[3].set_stock(3, 1, 0, 0, 0, 0, 0, 10, 10, -1));
    ASSERT_TRUE(sheets[4].set_stock(4, 1, 0, 1, 0, 0, 0, 10, 12, -1));
    ASSERT_TRUE(sheets[4].set_hole(0, 1, 0, 0, 1, 1, 1, 0));
    ASSERT_TRUE(sheets[5].set_stock(5, 1, 0, 0, 0, 0, 0, 10, 0, -1));
    // Deleting the circle and nulling the pointer leaves a circle-type sheet with no outline at
    // all.
    delete sheets[5].initial_circle;
    sheets[5].initial_circle = nullptr;
    for (size_t i = 0; i < sheets.size(); ++i) {
        t_stock_shape& s = sheets[i];
        EXPECT_FALSE(s.is_usable()) << i;
        compute_stock_areas(s, 1e-6);
        EXPECT_EQ(s.area, 0) << i;
        EXPECT_EQ(s.area_without_holes, 0) << i;
        // Type 0 goes to the polygon preparation; all other types, known or not, go to the circle
        // one.
        if (s.type == 0)
            prepare_stock_shape(s, p);
        else
            prepare_circle_stock_shape(s, p);
        EXPECT_EQ(s.normalized_polygon, nullptr) << i;
        EXPECT_EQ(s.normalized_circle, nullptr) << i;
    }
    // Sheets without their outline never equal each other.
    EXPECT_FALSE(sheets[0].equals(sheets[0], 1e-6));
    EXPECT_FALSE(sheets[5].equals(sheets[5], 1e-6));

    // A radius just above the trim keeps a usable sheet.
    t_stock_shape thin;
    // Radius 10 less trim 9.5 leaves a radius of 0.5, which is still usable.
    ASSERT_TRUE(thin.set_stock(0, 1, 0, 0, 0, 0, 0, 10, 9.5, -1));
    EXPECT_TRUE(thin.is_usable());
    prepare_circle_stock_shape(thin, p);
    ASSERT_NE(thin.normalized_circle, nullptr);
    EXPECT_NEAR(thin.normalized_circle->radius, 0.5, 1e-12);
}

TEST(StockShape, Equality)
{
    const double tol = 1e-6;
    t_stock_shape a;
    t_stock_shape b;
    fill_rectangle_sheet(a, 100, 50, 2, 1);
    // Same rectangle, started from another vertex and with a different priority, trim and user
    // data; equals is expected to ignore all of these.
    fill_polygon_sheet(b, {{100, 50}, {0, 50}, {0, 0}, {100, 0}}, 2, 2); // same outline from another vertex
    b.TrimMargin = 3;
    b.UserDefinedData = 1234;
    set_square_hole(a, 0, 5, 5, 10);
    set_square_hole(a, 1, 50, 5, 10);
    set_square_hole(b, 0, 5, 5, 10);
    set_square_hole(b, 1, 50, 5, 10);
    compute_stock_areas(a, tol);
    compute_stock_areas(b, tol);
    EXPECT_TRUE(a.equals(b, tol));
    EXPECT_TRUE(b.equals(a, tol));

    // The same holes in another order make another sheet.
    set_square_hole(b, 0, 50, 5, 10);
    set_square_hole(b, 1, 5, 5, 10);
    compute_stock_areas(b, tol);
    EXPECT_FALSE(a.equals(b, tol));

    t_stock_shape c1;
    t_stock_shape c2;
    // The two circles differ in index, priority and trim but are still equal; only a radius change
    // or a polygon sheet makes them unequal.
    ASSERT_TRUE(c1.set_stock(0, 1, 0, 0, 5, 10, 10, 10, 0, -1));
    ASSERT_TRUE(c2.set_stock(1, 1, 0, 0, 6, 10, 10, 10, 2, -1));
    EXPECT_TRUE(c1.equals(c2, tol));
    c2.initial_circle->radius = 11;
    EXPECT_FALSE(c1.equals(c2, tol));
    EXPECT_FALSE(c1.equals(a, tol));
}

// ---------------------------------------------------------------------------
// The stock list

TEST(NestingStockList, PriorityGroupsAreRunsAlongTheOrder)
{
    t_nesting_stock_list list;
    // Each new slot gets its own index, type 0, user data -1 and group 0.
    list.allocate(4);
    ASSERT_EQ(list.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.items[i].index, i);
        EXPECT_EQ(list.items[i].type, 0);
        EXPECT_EQ(list.items[i].UserDefinedData, -1);
        EXPECT_EQ(list.group_ids[i], 0);
    }
    // Along the order the priorities 1, 1, 2, 1 form the runs [0, 1], [2] and [3];
    // priority_group_last holds each run's last position.
    const int32_t priorities[4] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i)
        fill_rectangle_sheet(list.items[i], 100, 50, 0, priorities[i]);
    int32_t order[4];
    list.set_identity_order(order);
    EXPECT_EQ(order[3], 3);

    list.build_priority_groups(order);
    ASSERT_EQ(list.num_priority_groups, 3);
    EXPECT_EQ(list.priority_group_last[0], 1);
    EXPECT_EQ(list.priority_group_last[1], 2);
    EXPECT_EQ(list.priority_group_last[2], 3);
    EXPECT_EQ(list.priority_group_of[0], 0);
    EXPECT_EQ(list.priority_group_of[1], 0);
    EXPECT_EQ(list.priority_group_of[2], 1);
    EXPECT_EQ(list.priority_group_of[3], 2);

    // Equal sheets with other priorities still share a group and one raster.
    for (int i = 0; i < 4; ++i)
        compute_stock_areas(list.items[i], 1e-6);
    // Grouping by shape ignores priority, so the four equal rectangles share group 0 and count as
    // one distinct sheet.
    list.assign_stock_groups(order, 1e-6);
    int32_t distinct = -1;
    list.count_distinct_stock(order, distinct, 1e-6);
    EXPECT_EQ(distinct, 1);
    EXPECT_EQ(list.distinct_count, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.group_ids[i], 0);

    // Building again replaces the groups (no leak), here in reverse order.
    const int32_t reverse[4] = {3, 2, 1, 0};
    // Along 3, 2, 1, 0 the priorities read 1, 2, 1, 1, giving the runs {3}, {2} and {1, 0}, which
    // end at positions 0, 1 and 3.
    list.build_priority_groups(reverse);
    ASSERT_EQ(list.num_priority_groups, 3);
    EXPECT_EQ(list.priority_group_last[0], 0);
    EXPECT_EQ(list.priority_group_last[1], 1);
    EXPECT_EQ(list.priority_group_last[2], 3);
    list.free_priority_groups();
    EXPECT_EQ(list.num_priority_groups, 0);
    EXPECT_EQ(list.priority_group_last, nullptr);
}

TEST(NestingStockList, GroupsCompareOnlyNeighbours)
{
    t_nesting_stock_list list;
    list.allocate(5);
    // A A B A C along the order.
    fill_rectangle_sheet(list.items[0], 100, 50);
    fill_rectangle_sheet(list.items[1], 100, 50);
    fill_rectangle_sheet(list.items[2], 80, 50);
    fill_rectangle_sheet(list.items[3], 100, 50);
    ASSERT_TRUE(list.items[4].set_stock(4, 1, 0, 0, 0, 50, 50, 50, 0, -1));
    for (int i = 0; i < 5; ++i)
        compute_stock_areas(list.items[i], 1e-6);
    int32_t order[5];
    list.set_identity_order(order);
    list.assign_stock_groups(order, 1e-6);
    const int32_t expected[5] = {0, 0, 1, 2, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.group_ids[i], expected[i]) << i;
    int32_t distinct = 0;
    list.count_distinct_stock(order, distinct, 1e-6);
    EXPECT_EQ(distinct, 4);

    // The largest max x over the prepared sheets.
    EXPECT_EQ(list.largest_stock_max_x(), 0); // nothing prepared yet
    const t_true_shape_parameters p = parameters_for(0, 0);
    for (int i = 0; i < 4; ++i)
        prepare_stock_shape(list.items[i], p);
    prepare_circle_stock_shape(list.items[4], p);
    EXPECT_NEAR(list.largest_stock_max_x(), 100, 1e-12);
    // The value comes from the normalized circle's box max x, not from its radius.
    list.items[4].normalized_circle->radius = 0; // the box counts, not the radius
    EXPECT_NEAR(list.largest_stock_max_x(), 100, 1e-12);
    list.items[4].normalized_circle->bbox.max.x = 150;
    EXPECT_NEAR(list.largest_stock_max_x(), 150, 1e-12);

    list.release();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.group_ids, nullptr);
}

TEST(NestingStockList, EmptyListsAndBadOrders)
{
    t_nesting_stock_list list;
    EXPECT_EQ(list.largest_stock_max_x(), 0);
    // A negative count leaves the list empty.
    list.allocate(-2);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, nullptr);
    int32_t distinct = 5;
    // A null order yields zero distinct sheets and no priority groups.
    list.count_distinct_stock(nullptr, distinct, 1e-6);
    EXPECT_EQ(distinct, 0);
    list.assign_stock_groups(nullptr, 1e-6);
    list.build_priority_groups(nullptr);
    EXPECT_EQ(list.num_priority_groups, 0);

    // A single sheet is one group and one distinct sheet; an order entry that
    // names no sheet compares unequal instead of being read.
    list.allocate(2);
    fill_rectangle_sheet(list.items[0], 10, 10);
    fill_rectangle_sheet(list.items[1], 10, 10);
    // Entry 9 names no sheet, so sheet 1 gets a new group id although the two sheets are equal,
    // and the priority groups still come out as one.
    const int32_t bad_order[2] = {0, 9};
    list.assign_stock_groups(bad_order, 1e-6);
    EXPECT_EQ(list.group_ids[1], 1);
    list.build_priority_groups(bad_order);
    EXPECT_EQ(list.num_priority_groups, 1);
}
