/*
 * Checks the nesting-part model through its life: filling outline, holes and rotation table,
 * computing areas, preparing normalized and offset shapes for each kept rotation, sharing a
 * preparation between equal parts, and looking up positions in the index grid. The
 * unnamed-namespace helpers build rectangles, an L and square holes. prepare runs areas,
 * type-specific preparation and index-grid setup in that order. fill_index_grid writes grid
 * entries the way the rasterising would, so the lookups can be checked without it. Most tests are
 * case tables whose expected values are worked by hand in the comments.
 */
#include "engines/nesting/nesting_part.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/edge.h"
#include "nesting_test_shapes.h"

using nesting_test::points_of;
using nesting_test::same_cycle;
using nesting_test::same_points;
using nesting_test::vertex_area;

namespace {

// Used for the expected areas and arc lengths of circles and half circles.
const double k_pi = 3.141592653589793;
// Precision handed to set_part, compute_part_areas, equals and the lookups; the expectations are
// checked with their own, often tighter, tolerances.
const double k_tol = 1e-6;

// Fills part index 0 as type 0, the polygon type, with one vertex per listed point and tags 100,
// 101, ... so that each vertex is distinct. ASSERT_TRUE in a void helper only leaves the helper,
// so the calling test keeps running after a failed fill.
void fill_polygon_part(t_nesting_part& part, std::initializer_list<t_point> points, double step, int hole_count = 0,
                       uint8_t mirror = 0)
{
    ASSERT_TRUE(part.set_part(0, 0, int32_t(points.size()), hole_count, mirror, 0, 0, 0, step, 0, 0, -1, k_tol));
    int j = 0;
    for (const t_point& p : points) {
        ASSERT_TRUE(part.set_vertex(j, 100 + j, p.x, p.y));
        ++j;
    }
}

// Counter-clockwise rectangle with its corner at the origin: (0,0), (length,0), (length,width),
// (0,width).
void fill_rectangle_part(t_nesting_part& part, double length, double width, double step, int hole_count = 0,
                         uint8_t mirror = 0)
{
    fill_polygon_part(part, {{0, 0}, {length, 0}, {length, width}, {0, width}}, step, hole_count, mirror);
}

// L of area 6, a 4 x 1 foot with a 1 x 2 stem, given counter-clockwise. It has no symmetry, so
// each 90 degree turn is a distinct rotation.
void fill_l_part(t_nesting_part& part, double step, int hole_count = 0, uint8_t mirror = 0)
{
    fill_polygon_part(part, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, step, hole_count, mirror);
}

// Polygon hole h with 4 vertices, given counter-clockwise from (x, y), with user data 40 + h so
// that holes can be told apart.
void set_square_hole(t_nesting_part& part, int h, double x, double y, double side, uint8_t allow_fill = 0)
{
    ASSERT_TRUE(part.set_hole(h, 0, 4, allow_fill, 0, 0, 0, 40 + h));
    ASSERT_TRUE(part.set_hole_vertex(h, 0, 0, x, y));
    ASSERT_TRUE(part.set_hole_vertex(h, 1, 0, x + side, y));
    ASSERT_TRUE(part.set_hole_vertex(h, 2, 0, x + side, y + side));
    ASSERT_TRUE(part.set_hole_vertex(h, 3, 0, x, y + side));
}

// Default-constructed parameters; tests that need a cutter or a starting corner set those fields
// on their own copy.
t_true_shape_parameters default_parameters()
{
    t_true_shape_parameters p;
    return p;
}

// Areas, preparation and index grid as the engine runs them.
void prepare(t_nesting_part& part, const t_true_shape_parameters& p, bool mirrors = false)
{
    // Areas come first, then preparation by type (1 is a circle, anything else goes the polygon
    // way), and only then the index grid, which is sized from the kept rotations.
    compute_part_areas(part, p.precision);
    if (part.type == 1) {
        prepare_circle_part(part, p);
        init_circle_index_grid(part);
    } else {
        prepare_polygon_part(part, p, mirrors, false);
        init_polygon_index_grid(part);
    }
}

// The index grid as the rasterising fills it: per kept rotation the plain and,
// with mirroring, the mirrored position.
void fill_index_grid(t_nesting_part& part)
{
    // n counts entries. Each kept rotation gets a plain entry, and with mirroring a mirrored one
    // right after it. For 2 rotations with mirroring that gives grid_index 0..3, rotations 0,0,1,1
    // and mirrored 0,1,0,1. The grid must already hold that many entries, as index_grid_capacity
    // reports after prepare.
    int n = 0;
    for (int j = 0; j < part.num_rotations; ++j) {
        part.index_grid[n].grid_index = n;
        part.index_grid[n].relative_rotation_index = j;
        part.index_grid[n].mirrored = 0;
        ++n;
        if (part.allow_mirror) {
            part.index_grid[n].grid_index = n;
            part.index_grid[n].relative_rotation_index = j;
            part.index_grid[n].mirrored = 1;
            ++n;
        }
    }
    // Lookups treat this count as the number of grid entries in use.
    part.num_positions_1x = n;
}

// After preparation absolute_rotation_index holds the angle, in degrees, of each kept rotation, so
// duplicates dropped by preparation do not show here.
std::vector<double> kept_angles(const t_nesting_part& part)
{
    return std::vector<double>(part.absolute_rotation_index, part.absolute_rotation_index + part.num_rotations);
}

// The raw table as set_part or set_rotation_angle filled it, before preparation removes
// duplicates.
std::vector<double> table_of(const t_nesting_part& part)
{
    return std::vector<double>(part.rotation_table, part.rotation_table + part.num_rotations);
}

} // namespace

// ---------------------------------------------------------------------------
// Filling

TEST(NestingPart, Defaults)
{
    // A fresh part: type 255 marks it as unfilled, which release restores, while num_positions_2x
    // starts at 1 rather than 0.
    t_nesting_part part;
    EXPECT_EQ(part.type, 255);
    EXPECT_EQ(part.num_holes, 0);
    EXPECT_EQ(part.allow_mirror, 0);
    EXPECT_EQ(part.UserDefinedData, -1);
    EXPECT_EQ(part.num_rotations, 0);
    EXPECT_EQ(part.num_positions_1x, 0);
    EXPECT_EQ(part.num_positions_2x, 1);
    EXPECT_EQ(part.index, -1);
    EXPECT_EQ(part.rotation_table, nullptr);
    t_index_grid_entry e;
    EXPECT_EQ(e.grid_index, -1);
    EXPECT_EQ(e.relative_rotation_index, -1);
    EXPECT_EQ(e.mirrored, 0);
    t_position_pair pair;
    EXPECT_EQ(pair.grid_index, -1);
    EXPECT_EQ(pair.relative_rotation_index2, -1);
    EXPECT_EQ(pair.dy, 0);
}

// The table holds the multiples of the step below 360. Steps that are zero, within the precision,
// negative, at or above 360, or not a number give only the angle 0. A circle gets a full table
// only when it has a hole, since turning a plain circle changes nothing, and an unknown type gets
// only 0.
TEST(NestingPart, RotationTablesFromTheStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        uint8_t type;
        int holes;
        double step;
        std::vector<double> angles;
    };
    const std::vector<Case> cases = {
        {"step 90", 0, 0, 90, {0, 90, 180, 270}},
        {"step 120", 0, 0, 120, {0, 120, 240}},
        {"step 0", 0, 0, 0, {0}},
        {"step within the precision", 0, 0, 5e-7, {0}},
        {"negative step", 0, 0, -90, {0}},
        {"step 360", 0, 0, 360, {0}},
        {"step above 360 keeps the angle 0", 0, 0, 400, {0}},
        {"step not a number", 0, 0, nan, {0}},
        {"circle without holes", 1, 0, 90, {0}},
        {"circle with a hole", 1, 1, 90, {0, 90, 180, 270}},
        {"unknown type", 9, 0, 90, {0}},
    };
    for (const Case& c : cases) {
        t_nesting_part part;
        // The index (5) and the user data (77) must pass through unchanged for every type and
        // step.
        ASSERT_TRUE(part.set_part(5, c.type, 4, c.holes, 0, 1, 2, 3, c.step, 0, 0, 77, k_tol)) << c.what;
        EXPECT_EQ(table_of(part), c.angles) << c.what;
        EXPECT_EQ(part.index, 5);
        EXPECT_EQ(part.UserDefinedData, 77);
    }

    // An absurdly small step gives a bounded table instead of an overflow.
    t_nesting_part tiny;
    // The precision of 1e-308 keeps the step from being dismissed as zero. The table then stops at
    // 360000 entries instead of trying 360 / 1e-300, and its second entry is the step itself.
    ASSERT_TRUE(tiny.set_part(0, 0, 3, 0, 0, 0, 0, 0, 1e-300, 0, 0, -1, 1e-308));
    EXPECT_EQ(tiny.num_rotations, 360000);
    EXPECT_EQ(tiny.rotation_table[1], 1e-300);
}

TEST(NestingPart, FillingAndItsFaults)
{
    t_nesting_part part;
    // Mirror value 3, a hole count of 2 and a rotation centre of (1.5, 2.5) with step 90, which
    // gives 4 table entries.
    ASSERT_TRUE(part.set_part(2, 0, 4, 2, 3, 0, 0, 0, 90, 1.5, 2.5, 11, k_tol));
    EXPECT_EQ(part.type, 0);
    EXPECT_EQ(part.allow_mirror, 1); // any non-zero value means mirroring
    EXPECT_EQ(part.rotation_step, 90);
    EXPECT_EQ(part.rot_center_x, 1.5);
    EXPECT_EQ(part.rot_center_y, 2.5);
    EXPECT_EQ(part.num_holes, 2);
    EXPECT_NE(part.holes, nullptr);
    EXPECT_NE(part.oriented_holes, nullptr);
    ASSERT_NE(part.initial_polygon, nullptr);
    EXPECT_NE(part.oriented_polygon, nullptr);

    // Vertex indices run 0..3 for 4 vertices, so index 4 is refused.
    EXPECT_TRUE(part.set_vertex(3, 9, 1, 2));
    EXPECT_EQ(part.initial_polygon->vertices[3].tag, 9);
    EXPECT_FALSE(part.set_vertex(4, 9, 1, 2));
    // Marks edge 3 as an arc with tag 5; the later set_vertex on the same index turns the edge
    // back into a line.
    EXPECT_TRUE(part.set_arc(3, 0, 5, 0.5, 1));
    EXPECT_EQ(part.initial_polygon->edges[3].is_arc, 1);
    EXPECT_EQ(part.initial_polygon->edges[3].tag, 5);
    EXPECT_TRUE(part.set_vertex(3, 9, 1, 2)); // the edge becomes a line again
    EXPECT_EQ(part.initial_polygon->edges[3].is_arc, 0);
    // Hole 1 as type 1, a circle, with the fill flag 1 and user data 33; both fill fields take the
    // flag.
    EXPECT_TRUE(part.set_hole(1, 1, 0, 1, 5, 5, 1, 33));
    EXPECT_EQ(part.holes[1].AllowFillHole, 1);
    EXPECT_EQ(part.holes[1]._AllowFillHole, 1);
    EXPECT_EQ(part.holes[1].UserDefinedData, 33);
    // Only holes 0 and 1 exist, so hole 2 is refused, as is a negative hole index below.
    EXPECT_FALSE(part.set_hole(2, 1, 0, 1, 5, 5, 1, 33));
    EXPECT_FALSE(part.set_hole_vertex(1, 0, 0, 1, 1)); // a circle hole has no vertices
    EXPECT_FALSE(part.set_hole_arc(-1, 0, 0, 0, 1, 1));
    // The step-90 table has entries 0..3 only.
    EXPECT_FALSE(part.set_rotation_angle(4, 10));
    EXPECT_TRUE(part.set_rotation_angle(3, 10));
    EXPECT_EQ(part.rotation_table[3], 10);

    // A negative vertex count changes nothing.
    EXPECT_FALSE(part.set_part(3, 1, -1, 0, 0, 0, 0, 5, 0, 0, 0, -1, k_tol));
    EXPECT_EQ(part.index, 2);
    EXPECT_EQ(part.type, 0);

    // A negative hole count counts as none.
    ASSERT_TRUE(part.set_part(3, 0, 4, -2, 0, 0, 0, 0, 0, 0, 0, -1, k_tol));
    EXPECT_EQ(part.num_holes, 0);
    EXPECT_EQ(part.holes, nullptr);
    EXPECT_EQ(part.oriented_holes, nullptr);

    // With an explicit table a circle part gets its table too, and both own
    // hole arrays exist.
    ASSERT_TRUE(part.set_part_with_rotation_table(4, 1, 0, 1, 3, 0, 0, 0, 10, 0, 0, -1));
    EXPECT_EQ(part.rotation_step, 0);
    ASSERT_NE(part.rotation_table, nullptr);
    EXPECT_EQ(table_of(part), (std::vector<double>{0, 0, 0}));
    EXPECT_NE(part.holes, nullptr);
    EXPECT_NE(part.oriented_holes, nullptr);
    EXPECT_TRUE(part.set_rotation_angle(1, 90));
    EXPECT_TRUE(part.set_rotation_angle(2, 180));
    ASSERT_TRUE(part.set_hole(0, 1, 0, 0, 5, 0, 1, 8));
    // The hole of radius 1 at (5, 0) is off the circle's centre, so 0, 90 and 180 all differ;
    // without mirroring the grid has one entry per kept rotation, 3.
    prepare(part, default_parameters());
    EXPECT_EQ(kept_angles(part), (std::vector<double>{0, 90, 180}));
    EXPECT_EQ(part.index_grid_capacity(), 3);

    // A table size of 0 still yields the single angle 0.
    ASSERT_TRUE(part.set_part_with_rotation_table(4, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, -1));
    EXPECT_EQ(table_of(part), (std::vector<double>{0}));

    // release keeps the position counts and the rotation centre.
    part.num_positions_1x = 6;
    part.num_positions_2x = 2;
    part.rot_center_x = 4;
    // release frees the shapes and the table and marks the part unfilled, but leaves the position
    // counts and the rotation centre as they were.
    part.release();
    EXPECT_EQ(part.num_positions_1x, 6);
    EXPECT_EQ(part.num_positions_2x, 2);
    EXPECT_EQ(part.rot_center_x, 4);
    EXPECT_EQ(part.type, 255);
    EXPECT_EQ(part.rotation_table, nullptr);
}

// ---------------------------------------------------------------------------
// Areas

TEST(NestingPart, Areas)
{
    // 10 x 4 with a half-circle end of radius 2 bulging to x = 12, and a hole.
    t_nesting_part part;
    // The arc on edge 1, from (10,0) to (10,4), has its centre at (10,2) and radius 2. Area
    // without holes is 40 + half of 4pi = 40 + 2pi. Taking out the 2 x 2 square (4) and the circle
    // of radius 1 (pi) gives the net area. The perimeter is 10 + 2pi + 10 + 4.
    fill_rectangle_part(part, 10, 4, 0, 2);
    ASSERT_TRUE(part.set_arc(1, 0, 0, 10, 2));
    set_square_hole(part, 0, 1, 1, 2);
    ASSERT_TRUE(part.set_hole(1, 1, 0, 0, 6, 2, 1, 0));
    compute_part_areas(part, k_tol);
    EXPECT_NEAR(part.area_without_holes, 40 + k_pi * 2, 1e-9);
    EXPECT_NEAR(part.area, 40 + k_pi * 2 - 4 - k_pi, 1e-9);
    EXPECT_NEAR(part.perimeter, 10 + 2 * k_pi + 10 + 4, 1e-9);
    EXPECT_NEAR(part.initial_polygon->bbox.max.x, 12, 1e-9);

    t_nesting_part clockwise;
    // The same rectangle given clockwise: area_without_holes keeps the sign (-40), area is the
    // absolute value.
    fill_polygon_part(clockwise, {{0, 0}, {0, 4}, {10, 4}, {10, 0}}, 0);
    compute_part_areas(clockwise, k_tol);
    EXPECT_NEAR(clockwise.area_without_holes, -40, 1e-9);
    EXPECT_NEAR(clockwise.area, 40, 1e-9);

    t_nesting_part circle;
    // Circle centred at (3, 4) with radius 5: area 25pi and perimeter 10pi, with no holes to
    // subtract.
    ASSERT_TRUE(circle.set_part(0, 1, 0, 0, 0, 3, 4, 5, 0, 0, 0, -1, k_tol));
    compute_part_areas(circle, k_tol);
    EXPECT_NEAR(circle.area, 25 * k_pi, 1e-9);
    EXPECT_NEAR(circle.area_without_holes, 25 * k_pi, 1e-9);
    EXPECT_NEAR(circle.perimeter, 10 * k_pi, 1e-9);
}

// ---------------------------------------------------------------------------
// Preparation

TEST(NestingPart, DuplicateRotationsAreDropped)
{
    const t_true_shape_parameters p = default_parameters();

    t_nesting_part rectangle;
    // A 2 x 1 rectangle turned by 180 or 270 repeats 0 or 90, so only {0, 90} remain. Rotation 1
    // is moved back to the origin as a 1 x 2 outline, and the grid holds one entry per kept
    // rotation.
    fill_rectangle_part(rectangle, 2, 1, 90);
    prepare(rectangle, p);
    EXPECT_EQ(kept_angles(rectangle), (std::vector<double>{0, 90}));
    EXPECT_TRUE(same_cycle(rectangle.normalized_polygons[0], {{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
    EXPECT_TRUE(same_cycle(rectangle.normalized_polygons[1], {{0, 0}, {1, 0}, {1, 2}, {0, 2}}));
    EXPECT_EQ(rectangle.normalized_polygons[1].bbox.min.x, 0);
    EXPECT_NEAR(rectangle.normalized_polygons[1].bbox.max.y, 2, 1e-12);
    EXPECT_EQ(rectangle.index_grid_capacity(), 2);

    t_nesting_part square;
    // All four turns of a square coincide, so only 0 is kept.
    fill_rectangle_part(square, 3, 3, 90);
    prepare(square, p);
    EXPECT_EQ(kept_angles(square), (std::vector<double>{0}));

    t_nesting_part l;
    fill_l_part(l, 90);
    prepare(l, p);
    EXPECT_EQ(kept_angles(l), (std::vector<double>{0, 90, 180, 270}));

    // A hole off the centre makes the half turn of a rectangle a new rotation.
    t_nesting_part holed;
    // Half turn of the 2 x 1 rectangle: hole corner (0.2, 0.2) goes to (2 - 0.2, 1 - 0.2) = (1.8,
    // 0.8), and (0.7, 0.7) goes to (1.3, 0.3).
    fill_rectangle_part(holed, 2, 1, 90, 1);
    set_square_hole(holed, 0, 0.2, 0.2, 0.5);
    prepare(holed, p);
    EXPECT_EQ(kept_angles(holed), (std::vector<double>{0, 90, 180, 270}));
    EXPECT_TRUE(same_cycle(*holed.normalized_holes[2][0].shape.polygon,
                           {{1.8, 0.8}, {1.3, 0.8}, {1.3, 0.3}, {1.8, 0.3}}));

    // A circle without holes keeps one rotation whatever the step.
    for (double step : {0.0, 1.0, 45.0, 90.0}) {
        t_nesting_part circle;
        // Circle of radius 10 with a 4-entry table; whatever angles are set, all collapse to 0.
        // The normalized circle is moved so that its bounds start at the origin, which puts its
        // centre at (10, 10).
        ASSERT_TRUE(circle.set_part_with_rotation_table(0, 1, 0, 0, 4, 0, 0, 0, 10, 0, 0, -1));
        for (int j = 0; j < 4; ++j)
            circle.set_rotation_angle(j, j * step);
        prepare(circle, p);
        EXPECT_EQ(kept_angles(circle), (std::vector<double>{0})) << step;
        EXPECT_NEAR(circle.normalized_circle->center.x, 10, 1e-12);
        EXPECT_NEAR(circle.normalized_circle->center.y, 10, 1e-12);
    }
}

TEST(NestingPart, CircleWithHolesTurnsItsHolesAboutTheCentre)
{
    t_nesting_part circle;
    // Circle centred at (-20, 7), radius 10, one hole, step 90. The hole of radius 1 at (-15, 7)
    // sits 5 to the right of the centre. After normalizing, the centre is (10, 10), so the hole is
    // at (15, 10), and each quarter turn counter-clockwise about the centre moves it to (10, 15),
    // (5, 10) and (10, 5).
    ASSERT_TRUE(circle.set_part(0, 1, 0, 1, 0, -20, 7, 10, 90, 0, 0, -1, k_tol));
    ASSERT_TRUE(circle.set_hole(0, 1, 0, 0, -15, 7, 1, 3));
    prepare(circle, default_parameters());
    EXPECT_EQ(kept_angles(circle), (std::vector<double>{0, 90, 180, 270}));
    const t_point expected[4] = {t_point(15, 10), t_point(10, 15), t_point(5, 10), t_point(10, 5)};
    for (int k = 0; k < 4; ++k) {
        const t_circle& hole = *circle.normalized_holes[k][0].shape.circle;
        EXPECT_NEAR(hole.center.x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(hole.center.y, expected[k].y, 1e-9) << k;
        EXPECT_NEAR(circle.normalized_holes[k][0].shape.bbox.min.x, expected[k].x - 1, 1e-9) << k;
        EXPECT_EQ(circle.normalized_holes[k][0].UserDefinedData, 3);
    }
    // The rotation centre is the circle's centre (rotation_center 1).
    EXPECT_EQ(circle.rot_center_x, -20);
    EXPECT_EQ(circle.rot_center_y, 7);

    // A hole at the centre gives one rotation.
    t_nesting_part centred;
    // A hole concentric with the circle looks the same at every angle, so only one rotation
    // remains.
    ASSERT_TRUE(centred.set_part(0, 1, 0, 1, 0, 0, 0, 10, 90, 0, 0, -1, k_tol));
    ASSERT_TRUE(centred.set_hole(0, 1, 0, 0, 0, 0, 2, 3));
    prepare(centred, default_parameters());
    EXPECT_EQ(centred.num_rotations, 1);
}

TEST(NestingPart, OffsetOutlinesAndHoles)
{
    // The offset frame's holes sit where the normalized outline sits in that
    // frame (moved by the distance the outline grew); with cutter type 1 they
    // are also narrowed by it, so that a part inside keeps the gap to the
    // edge that a neighbour keeps.
    struct Case {
        // One row per cutter setting. grown is what cutter_distance yields, border the raw
        // diameter, and narrow equals grown for type 1 and is 0 for type 0.
        uint8_t cutter_type;
        double diameter;
        double grown;  // distance the outline grows by, and the hole shift
        double border; // inflated bounds
        double narrow; // how much each hole side moves inwards
    };
    const std::vector<Case> cases = {
        {1, 2.5, 3, 2.5, 3}, {1, 3, 3, 3, 3}, {0, 2.5, 2.5, 2.5, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
        {1, 0.4, 1, 0.4, 1},
    };
    for (const Case& c : cases) {
        t_true_shape_parameters p;
        p.cutter_type = c.cutter_type;
        p.cutter_diameter = c.diameter;
        p.resolution = 1;
        t_nesting_part part;
        // A 30 x 20 rectangle with a 10 x 10 hole at (4, 3). With the first case the offset bounds
        // run 0..36 by 0..26, the inflated bounds -2.5..32.5 by -2.5..22.5, and the offset hole is
        // shifted by 3 and shrinks to 4 x 4, area 16.
        fill_rectangle_part(part, 30, 20, 90, 1);
        set_square_hole(part, 0, 4, 3, 10);
        prepare(part, p);
        ASSERT_EQ(part.num_rotations, 4) << c.diameter; // the hole breaks the symmetry
        for (int k = 0; k < 4; ++k) {
            const t_inflated_polygon& offset = part.offset_polygons[k];
            const t_polygon& normalized = part.normalized_polygons[k];
            const double L = normalized.bbox.L;
            const double W = normalized.bbox.W;
            EXPECT_NEAR(L, k % 2 == 0 ? 30 : 20, 1e-9);
            EXPECT_EQ(offset.bbox.min.x, 0);
            EXPECT_EQ(offset.bbox.min.y, 0);
            EXPECT_NEAR(offset.bbox.max.x, L + 2 * c.grown, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_NEAR(offset.bbox.max.y, W + 2 * c.grown, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_EQ(offset.inflated_min_x, -c.border);
            EXPECT_EQ(offset.inflated_min_y, -c.border);
            EXPECT_NEAR(offset.inflated_max_x, L + c.border, 1e-12);
            EXPECT_NEAR(offset.inflated_max_y, W + c.border, 1e-12);
            const t_hole& n_hole = part.normalized_holes[k][0];
            const t_hole& o_hole = part.offset_holes[k][0];
            ASSERT_TRUE(o_hole.shape.polygon) << c.diameter;
            const t_bounding_box& n_box = n_hole.shape.bbox;
            const t_bounding_box& o_box = o_hole.shape.bbox;
            const double shift = c.grown;
            EXPECT_NEAR(o_box.min.x, n_box.min.x + shift + c.narrow, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_NEAR(o_box.min.y, n_box.min.y + shift + c.narrow, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_NEAR(o_box.max.x, n_box.max.x + shift - c.narrow, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_NEAR(o_box.max.y, n_box.max.y + shift - c.narrow, 1e-6) << c.diameter << " rotation " << k;
            EXPECT_NEAR(std::fabs(o_hole.shape.polygon->compute_area()), (10 - 2 * c.narrow) * (10 - 2 * c.narrow),
                        1e-6);
            // With no cutter, offset and normalized shapes must match point for point.
            if (c.diameter == 0) {
                // No gap: the offset outline is the normalized one.
                EXPECT_TRUE(same_points(offset, points_of(normalized), 1e-12));
                EXPECT_TRUE(o_hole.equals(n_hole, 1e-12));
            }
        }
    }

    // A hole that the cutter distance closes leaves the offset frame solid;
    // a circle hole loses the distance from its radius.
    {
        t_true_shape_parameters p;
        p.cutter_type = 1;
        p.cutter_diameter = 2.5;
        t_nesting_part part;
        // Step 0 keeps one rotation. The 5-wide square hole loses 3 on each side, 5 - 6 < 0, so it
        // vanishes. The circle hole of radius 5 at (22, 10) keeps radius 5 - 3 = 2, and its centre
        // moves by the same shift of 3 as the outline.
        fill_rectangle_part(part, 30, 20, 0, 2);
        set_square_hole(part, 0, 4, 3, 5);
        ASSERT_TRUE(part.set_hole(1, 1, 0, 0, 22, 10, 5, 41));
        prepare(part, p);
        ASSERT_EQ(part.num_rotations, 1);
        EXPECT_FALSE(part.offset_holes[0][0].shape.has_outline());
        const t_circle* ring = part.offset_holes[0][1].shape.circle;
        ASSERT_TRUE(ring);
        EXPECT_NEAR(ring->radius, 2, 1e-12);
        EXPECT_NEAR(ring->center.x, part.normalized_holes[0][1].shape.circle->center.x + 3, 1e-12);
        EXPECT_NEAR(ring->center.y, part.normalized_holes[0][1].shape.circle->center.y + 3, 1e-12);
    }

    // A circle part: radius grown by the cutter distance, bounds by the
    // diameter.
    t_true_shape_parameters p;
    p.cutter_type = 1;
    p.cutter_diameter = 2.5;
    t_nesting_part circle;
    // Circle centred at (50, 50) with radius 10. The cutter distance 3 grows it to radius 13,
    // centred at (13, 13) so that the bounds run 0..26. The inflated bounds use the raw diameter:
    // -2.5 to 20 + 2.5 = 22.5.
    ASSERT_TRUE(circle.set_part(0, 1, 0, 0, 0, 50, 50, 10, 0, 0, 0, -1, k_tol));
    prepare(circle, p);
    const t_inflated_circle& offset = *circle.offset_circle;
    EXPECT_NEAR(offset.radius, 13, 1e-12);
    EXPECT_NEAR(offset.center.x, 13, 1e-12);
    EXPECT_EQ(offset.bbox.min.x, 0);
    EXPECT_NEAR(offset.bbox.max.y, 26, 1e-12);
    EXPECT_NEAR(offset.inflated_min_x, -2.5, 1e-12);
    EXPECT_NEAR(offset.inflated_max_y, 22.5, 1e-12);
    EXPECT_EQ(circle.normalized_circle->bbox.min.x, 0);
    EXPECT_NEAR(circle.normalized_circle->bbox.max.x, 20, 1e-12);
}

TEST(NestingPart, CutterDistance)
{
    struct Case {
        uint8_t type;
        double diameter;
        double resolution;
        double expected;
    };
    // Type 0 returns the diameter as given. Type 1 rounds up to a multiple of the resolution (2.5
    // to 3 at resolution 1, 2.6 to 3 at 0.5, 0.2 to 1), keeps a value within the precision of a
    // multiple (3 + 5e-7 to 3), and leaves 0 at 0. An infinite diameter gives 0.
    const std::vector<Case> cases = {
        {0, 2.5, 1, 2.5}, {1, 2.5, 1, 3},   {1, 3, 1, 3},       {1, 0, 1, 0},
        {1, 2.5, 0.5, 2.5}, {1, 2.6, 0.5, 3}, {1, 3 + 5e-7, 1, 3}, {1, 0.2, 1, 1},
        {0, std::numeric_limits<double>::infinity(), 1, 0},
    };
    for (const Case& c : cases) {
        t_true_shape_parameters p;
        p.cutter_type = c.type;
        p.cutter_diameter = c.diameter;
        p.resolution = c.resolution;
        EXPECT_NEAR(cutter_distance(p), c.expected, 1e-12) << int(c.type) << " " << c.diameter;
    }
}

TEST(NestingPart, ClockwiseAndMirroredOutlinesComeOutCounterClockwise)
{
    // The L given clockwise: every normalized outline counter-clockwise.
    t_nesting_part clockwise;
    // The L given clockwise; preparation reverses it, so every kept rotation has positive vertex
    // area.
    fill_polygon_part(clockwise, {{0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}, {0, 0}}, 90);
    prepare(clockwise, default_parameters());
    ASSERT_EQ(clockwise.num_rotations, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(vertex_area(clockwise.normalized_polygons[k]), 0) << k;
    EXPECT_TRUE(same_cycle(clockwise.normalized_polygons[0], {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}));

    // Starting corner 1, direction 0 mirrors in x; each rotation then turns
    // by the negated angle. Worked by hand from the L (0,0) (4,0) (4,1) (1,1)
    // (1,3) (0,3): flip x, move to the origin, reverse to counter-clockwise;
    // for 90 degrees the flipped outline is turned by -90, (x, y) -> (y, -x).
    t_true_shape_parameters p;
    p.starting_corner = 1;
    p.starting_direction = 0;
    t_nesting_part mirrored;
    fill_l_part(mirrored, 90);
    // With mirroring, the oriented outline is the L flipped in x about 0, (x, y) -> (-x, y), as
    // the check on oriented_polygon shows. Rotation 0 is that flip shifted by +4 and reversed.
    // Rotation 1 turned by -90 spans 3 by 4.
    prepare(mirrored, p, true);
    ASSERT_EQ(mirrored.num_rotations, 4);
    EXPECT_EQ(kept_angles(mirrored), (std::vector<double>{0, 90, 180, 270}));
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(vertex_area(mirrored.normalized_polygons[k]), 0) << k;
    EXPECT_TRUE(same_cycle(mirrored.normalized_polygons[0], {{4, 3}, {3, 3}, {3, 1}, {0, 1}, {0, 0}, {4, 0}}));
    EXPECT_TRUE(same_cycle(mirrored.normalized_polygons[1], {{3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}, {0, 0}}));
    EXPECT_TRUE(same_points(*mirrored.oriented_polygon, {{0, 0}, {-4, 0}, {-4, 1}, {-1, 1}, {-1, 3}, {0, 3}}));
    // The offset outline of rotation 1 is the turned offset of rotation 0.
    EXPECT_NEAR(mirrored.offset_polygons[1].bbox.max.x, 3, 1e-9);
    EXPECT_NEAR(mirrored.offset_polygons[1].bbox.max.y, 4, 1e-9);
}

TEST(NestingPart, EqualNeighboursShareThePreparation)
{
    t_true_shape_parameters p;
    // A non-zero cutter diameter makes the offset shapes differ from the normalized ones, so
    // copying both is checked.
    p.cutter_diameter = 0.5;
    t_nesting_part first;
    t_nesting_part second;
    fill_l_part(first, 90, 1, 1);
    fill_l_part(second, 90, 1, 1);
    set_square_hole(first, 0, 0.25, 0.25, 0.5);
    set_square_hole(second, 0, 0.25, 0.25, 0.5);
    // second differs from first only in values that equals ignores: hole user data and trim, the
    // part's user data and index.
    second.holes[0].UserDefinedData = 99;
    second.holes[0].trim = 0.75;
    second.UserDefinedData = 5;
    second.index = 1;
    compute_part_areas(first, k_tol);
    compute_part_areas(second, k_tol);
    prepare_polygon_part(first, p, false, false);
    init_polygon_index_grid(first);
    // A marker value, so that the copy can be seen to carry first's position pairs.
    first.position_pairs[0].dx = 17;

    ASSERT_TRUE(second.equals(first, p.rotation_center != 0, k_tol));
    // Copies first's preparation into second. The hole arrays come out as distinct arrays with
    // equal contents, so releasing first later does not touch second.
    copy_prepared_part(second, first);
    ASSERT_EQ(second.num_rotations, 4);
    EXPECT_EQ(kept_angles(second), kept_angles(first));
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(same_points(second.normalized_polygons[k], points_of(first.normalized_polygons[k]), 0));
        EXPECT_TRUE(same_points(second.offset_polygons[k], points_of(first.offset_polygons[k]), 0));
        EXPECT_EQ(second.offset_polygons[k].inflated_max_x, first.offset_polygons[k].inflated_max_x);
        EXPECT_NE(second.normalized_holes[k], first.normalized_holes[k]);
        EXPECT_TRUE(second.normalized_holes[k][0].equals(first.normalized_holes[k][0], 0));
        EXPECT_TRUE(second.offset_holes[k][0].equals(first.offset_holes[k][0], 0));
    }
    EXPECT_NE(second.initial_polygon, first.initial_polygon);
    EXPECT_EQ(second.rot_center_x, first.rot_center_x);
    // 4 rotations times 2 for mirroring gives 8 entries. The grid was never filled, so the last
    // entry still holds the default grid_index -1.
    EXPECT_EQ(second.index_grid_capacity(), 8);
    ASSERT_NE(second.index_grid, nullptr);
    EXPECT_EQ(second.index_grid[7].grid_index, -1);
    ASSERT_NE(second.position_pairs, nullptr);
    EXPECT_EQ(second.position_pairs[0].dx, 17);
    // The own values of the part and of its holes stay.
    EXPECT_EQ(second.holes[0].UserDefinedData, 99);
    EXPECT_EQ(second.holes[0].trim, 0.75);
    EXPECT_EQ(second.UserDefinedData, 5);
    EXPECT_EQ(second.index, 1);

    // The copy is independent: releasing the first leaves it whole.
    first.release();
    // Rotation 1 of the L is accepted turned either way, since only independence from first is
    // checked here.
    EXPECT_TRUE(same_cycle(second.normalized_polygons[1], {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 4}, {0, 4}}) ||
                same_cycle(second.normalized_polygons[1], {{0, 0}, {3, 0}, {3, 4}, {2, 4}, {2, 1}, {0, 1}}));
}

TEST(NestingPart, Equality)
{
    // Each case builds a fresh L with one hole and areas, changes one thing, and compares both
    // ways. The second argument of equals, when true, ignores the rotation centre, which is why
    // only the "rotation centre" row differs between the two columns.
    auto make = [](t_nesting_part& part) {
        fill_l_part(part, 90, 1);
        set_square_hole(part, 0, 0.25, 0.25, 0.5);
        compute_part_areas(part, k_tol);
    };
    t_nesting_part base;
    make(base);
    struct Case {
        const char* what;
        void (*change)(t_nesting_part&);
        bool equal;
        bool equal_ignoring_centre;
    };
    const std::vector<Case> cases = {
        {"no change", [](t_nesting_part&) {}, true, true},
        {"user data, index and areas", [](t_nesting_part& p) { p.UserDefinedData = 3; p.index = 8; p.area = 1; },
         true, true},
        {"rotation centre", [](t_nesting_part& p) { p.rot_center_x = 1; }, false, true},
        {"rotation step", [](t_nesting_part& p) { p.rotation_step = 45; }, false, false},
        {"mirroring", [](t_nesting_part& p) { p.allow_mirror = 1; }, false, false},
        {"one angle", [](t_nesting_part& p) { p.rotation_table[2] = 181; }, false, false},
        {"outline", [](t_nesting_part& p) { p.initial_polygon->vertices[1].point.x = 5; }, false, false},
        {"hole", [](t_nesting_part& p) { p.holes[0].shape.polygon->translate(0.1, 0); }, false, false},
        {"hole fill flag", [](t_nesting_part& p) { p.holes[0].AllowFillHole = 1; }, false, false},
        {"hole user data", [](t_nesting_part& p) { p.holes[0].UserDefinedData = 1; }, true, true},
        {"no outline", [](t_nesting_part& p) { delete p.initial_polygon; p.initial_polygon = nullptr; }, false,
         false},
    };
    for (const Case& c : cases) {
        t_nesting_part other;
        make(other);
        c.change(other);
        EXPECT_EQ(other.equals(base, false, k_tol), c.equal) << c.what;
        EXPECT_EQ(base.equals(other, true, k_tol), c.equal_ignoring_centre) << c.what;
    }

    // Circles: equal circles, whatever the step; mirroring must match so that
    // equal parts can share their index grids.
    t_nesting_part c1;
    t_nesting_part c2;
    // The same circle (centre (5, 5), radius 2), once with step 0 and once with a 3-entry table,
    // another index, rotation centre and user data, still counts as equal. Mirroring and radius do
    // not, and a circle never equals the L.
    ASSERT_TRUE(c1.set_part(0, 1, 0, 0, 0, 5, 5, 2, 0, 0, 0, -1, k_tol));
    ASSERT_TRUE(c2.set_part_with_rotation_table(1, 1, 0, 0, 3, 0, 5, 5, 2, 9, 9, 4));
    EXPECT_TRUE(c1.equals(c2, false, k_tol));
    c2.allow_mirror = 1;
    EXPECT_FALSE(c1.equals(c2, false, k_tol));
    c2.allow_mirror = 0;
    c2.initial_circle->radius = 3;
    EXPECT_FALSE(c1.equals(c2, false, k_tol));
    EXPECT_FALSE(c1.equals(base, false, k_tol));
}

// ---------------------------------------------------------------------------
// Lookups

TEST(NestingPart, LookupsOnAMirroredRectangle)
{
    // 2 x 1 with step 90 and mirroring: rotations 0 (2 x 1) and 90 (1 x 2);
    // positions (0: 0 plain), (1: 0 mirrored), (2: 90 plain), (3: 90 mirrored).
    t_nesting_part part;
    // Mirrored 2 x 1 with step 90 keeps 2 rotations and so 4 grid entries, which fill_index_grid
    // then marks as in use.
    fill_rectangle_part(part, 2, 1, 90, 0, 1);
    prepare(part, default_parameters());
    ASSERT_EQ(part.num_rotations, 2);
    ASSERT_EQ(part.index_grid_capacity(), 4);
    fill_index_grid(part);

    // Rotation 0 has height 1 against 2 for rotation 1, so it is the lowest.
    EXPECT_EQ(find_lowest_rotation(part, k_tol), 0);
    // Rotation 1 is the narrowest; its first position from 1 on is 2.
    EXPECT_EQ(find_narrowest_rotation(part, k_tol), 2);

    struct Case {
        int32_t from;
        double offset;
        int32_t expected;
    };
    // Each row asks for the first position after from whose angle is from's angle plus offset. A
    // negative from, a from at or past the end, a missing angle, or an angle already passed gives
    // -1.
    const std::vector<Case> cases = {
        {0, 0, 1},   // the mirrored twin
        {0, 90, 2},  // the plain position at 90
        {1, 90, 2},  // from the mirrored position at 0
        {2, 0, 3},
        {0, 180, -1}, // no 180 kept
        {1, 0, -1},   // position 2 is already past 0 degrees
        {2, 90, -1},  // positions run out
        {3, 0, -1},
        {-1, 0, -1},
        {4, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_position_at_angle(part, c.from, c.offset, k_tol), c.expected) << c.from << " " << c.offset;

    // A count in use larger than the grid is not read beyond it.
    part.num_positions_1x = 100;
    EXPECT_EQ(find_position_at_angle(part, 2, 0, k_tol), 3);
    EXPECT_EQ(find_position_at_angle(part, 3, 0, k_tol), -1);
    EXPECT_EQ(find_narrowest_rotation(part, k_tol), 2);
}

TEST(NestingPart, LookupsWithoutMirroring)
{
    // A tall 1 x 2 rectangle: rotation 1 (2 x 1) is the lowest, rotation 0 the
    // narrowest; the narrowest search starts at position 1 and finds no later
    // position of rotation 0, so it answers the rotation index itself.
    t_nesting_part tall;
    fill_rectangle_part(tall, 1, 2, 90);
    prepare(tall, default_parameters());
    fill_index_grid(tall);
    EXPECT_EQ(find_lowest_rotation(tall, k_tol), 1);
    EXPECT_EQ(find_narrowest_rotation(tall, k_tol), 0);

    // The L: heights 3, 4, 3, 4 and lengths 4, 3, 4, 3; the earliest wins ties.
    t_nesting_part l;
    fill_l_part(l, 90);
    prepare(l, default_parameters());
    fill_index_grid(l);
    EXPECT_EQ(find_lowest_rotation(l, k_tol), 0);
    EXPECT_EQ(find_narrowest_rotation(l, k_tol), 1);
    EXPECT_EQ(find_position_at_angle(l, 0, 180, k_tol), 2);
    EXPECT_EQ(find_position_at_angle(l, 1, 90, k_tol), 2);
    EXPECT_EQ(find_position_at_angle(l, 1, 180, k_tol), 3);

    // Before the rasterising fills the grid nothing is in use.
    t_nesting_part fresh;
    // Without fill_index_grid, num_positions_1x stays 0: the lowest answer falls back to 0 and any
    // position search gives -1.
    fill_l_part(fresh, 90);
    prepare(fresh, default_parameters());
    EXPECT_EQ(find_lowest_rotation(fresh, k_tol), 0);
    EXPECT_EQ(find_position_at_angle(fresh, 0, 90, k_tol), -1);

    // Circle parts use rotation 0.
    t_nesting_part circle;
    // Circle of radius 4 with mirroring: one rotation, two positions, and the narrowest search
    // answers position 1, the mirrored entry of rotation 0.
    ASSERT_TRUE(circle.set_part(0, 1, 0, 0, 1, 0, 0, 4, 0, 0, 0, -1, k_tol));
    prepare(circle, default_parameters());
    fill_index_grid(circle);
    EXPECT_EQ(find_lowest_rotation(circle, k_tol), 0);
    EXPECT_EQ(find_narrowest_rotation(circle, k_tol), 1);
}

// ---------------------------------------------------------------------------
// Parts that cannot be placed

TEST(NestingPart, PartsWithoutAUsableOutlineGetNoRotation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<t_nesting_part> parts(6);
    // 0: never filled; 1: an unknown type; 2: a polygon of two vertices;
    // 3: a circle of radius 0; 4: a circle of no number; 5: outline removed.
    ASSERT_TRUE(parts[1].set_part(1, 4, 3, 1, 1, 0, 0, 5, 90, 0, 0, -1, k_tol));
    fill_polygon_part(parts[2], {{0, 0}, {5, 5}}, 90);
    // Radius 0 in the first case, a radius that is not a number in the second.
    ASSERT_TRUE(parts[3].set_part(3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, k_tol));
    ASSERT_TRUE(parts[4].set_part(4, 1, 0, 0, 0, 0, 0, nan, 0, 0, 0, -1, k_tol));
    fill_rectangle_part(parts[5], 2, 1, 90);
    delete parts[5].initial_polygon;
    parts[5].initial_polygon = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        t_nesting_part& part = parts[i];
        EXPECT_FALSE(part.is_usable()) << i;
        // Either preparation, as the engine might choose by type.
        prepare(part, default_parameters());
        EXPECT_EQ(part.area, 0) << i;
        EXPECT_EQ(part.perimeter, 0) << i;
        EXPECT_EQ(part.num_rotations, 0) << i;
        EXPECT_EQ(part.normalized_polygons, nullptr) << i;
        EXPECT_EQ(part.offset_polygons, nullptr) << i;
        EXPECT_EQ(part.normalized_circle, nullptr) << i;
        EXPECT_EQ(part.index_grid, nullptr) << i;
        EXPECT_EQ(part.index_grid_capacity(), 0) << i;
        // Calling the preparation of the other type as well must still keep nothing.
        prepare_polygon_part(part, default_parameters(), false, false);
        prepare_circle_part(part, default_parameters());
        EXPECT_EQ(part.num_rotations, 0) << i;
        // Even with a stale count in use, no lookup may read the missing grid.
        part.num_positions_1x = 3; // stale count: still nothing is read
        EXPECT_EQ(find_position_at_angle(part, 0, 0, k_tol), -1) << i;
        EXPECT_EQ(find_lowest_rotation(part, k_tol), 0) << i;
    }
    // An unusable part is unequal even to itself, so it can never be chosen to share its
    // preparation.
    EXPECT_FALSE(parts[0].equals(parts[0], false, k_tol));
    EXPECT_FALSE(parts[1].equals(parts[1], false, k_tol));
    EXPECT_FALSE(parts[5].equals(parts[5], false, k_tol));

    // A copy from an unprepared neighbour leaves no rotation either.
    t_nesting_part copy;
    // A filled rectangle that copies from a never-filled part ends up with no rotations and no
    // grid.
    fill_rectangle_part(copy, 2, 1, 90);
    copy_prepared_part(copy, parts[0]);
    EXPECT_EQ(copy.num_rotations, 0);
    EXPECT_EQ(copy.index_grid, nullptr);
}

TEST(NestingPart, PreparingAgainReleasesTheFirstPreparation)
{
    t_nesting_part part;
    // L with one hole and mirroring: 4 kept rotations, 8 grid entries.
    fill_l_part(part, 90, 1, 1);
    set_square_hole(part, 0, 0.25, 0.25, 0.5);
    prepare(part, default_parameters());
    ASSERT_EQ(part.num_rotations, 4);
    // Under the leak checker: the second preparation frees the first one's
    // shapes; with four angles still in the table it keeps the same result.
    prepare(part, default_parameters());
    EXPECT_EQ(kept_angles(part), (std::vector<double>{0, 90, 180, 270}));
    EXPECT_EQ(part.index_grid_capacity(), 8);
}
