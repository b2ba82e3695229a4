/*
 * Tests t_hole: its defaults, deep copies through assign, the copy constructor and
 * copy_hole_array, equality within a tolerance, and rotate and flip. The helpers build holes whose
 * shape owns either a newly allocated circle or a newly allocated polygon. The tests check that
 * copies get their own outline and that transforms move the outline but leave the stored bounding
 * box as it was.
 */
#include "engines/nesting/hole.h"

#include <gtest/gtest.h>

#include "foundation/edge.h"
#include "nesting_test_shapes.h"

using nesting_test::new_polygon;
using nesting_test::same_points;

namespace {

// Only shape.circle is set; shape.polygon keeps its default of nullptr, as DefaultsAndDeepCopy
// checks.
t_hole circle_hole(double x, double y, double r)
{
    t_hole h;
    h.shape.circle = new t_circle(x, y, r);
    return h;
}

// first_vertex picks which corner starts the cycle while keeping the same counterclockwise order.
// For example, 2 starts at (x + side, y + side), so equality can be tested from another starting
// vertex.
t_hole square_hole(double x, double y, double side, int first_vertex = 0)
{
    const t_point corners[4] = {t_point(x, y), t_point(x + side, y), t_point(x + side, y + side),
                                t_point(x, y + side)};
    t_hole h;
    h.shape.polygon = new_polygon({corners[first_vertex % 4], corners[(first_vertex + 1) % 4],
                                   corners[(first_vertex + 2) % 4], corners[(first_vertex + 3) % 4]});
    // The area is computed here so the polygon carries it as other code builds it.
    h.shape.polygon->compute_area();
    return h;
}

} // namespace

TEST(Hole, DefaultsAndDeepCopy)
{
    t_hole h;
    EXPECT_EQ(h.AllowFillHole, 0);
    EXPECT_EQ(h._AllowFillHole, 0);
    EXPECT_EQ(h.UserDefinedData, -1);
    EXPECT_EQ(h.trim, 0);
    EXPECT_EQ(h.shape.polygon, nullptr);
    EXPECT_EQ(h.shape.circle, nullptr);

    t_hole source = square_hole(1, 2, 3);
    source.AllowFillHole = 1;
    source._AllowFillHole = 1;
    source.UserDefinedData = 77;
    source.trim = 0.5;
    // The box is computed on the source before the copy. A side of 3 from (1, 2) gives max (4, 5),
    // and the copy's box must show those values.
    source.shape.update_bounding_box();

    // A hole holding a circle takes the polygon; its circle is released.
    t_hole target = circle_hole(0, 0, 5);
    target.assign(source);
    ASSERT_NE(target.shape.polygon, nullptr);
    EXPECT_EQ(target.shape.circle, nullptr);
    EXPECT_NE(target.shape.polygon, source.shape.polygon);
    EXPECT_EQ(target.AllowFillHole, 1);
    EXPECT_EQ(target._AllowFillHole, 1);
    EXPECT_EQ(target.UserDefinedData, 77);
    EXPECT_EQ(target.trim, 0.5);
    EXPECT_EQ(target.shape.bbox.max.x, 4);
    EXPECT_EQ(target.shape.bbox.max.y, 5);

    // The copy is independent of its source.
    source.shape.polygon->translate(100, 100);
    // Moving the source by 100 leaves the target's points unchanged, which shows the target owns a
    // separate polygon.
    EXPECT_TRUE(same_points(*target.shape.polygon, {{1, 2}, {4, 2}, {4, 5}, {1, 5}}));

    t_hole constructed(target);
    EXPECT_NE(constructed.shape.polygon, target.shape.polygon);
    EXPECT_TRUE(constructed.equals(target, 1e-9));
    EXPECT_EQ(constructed.UserDefinedData, 77);

    // Assigning a hole to itself keeps it.
    t_polygon* before = target.shape.polygon;
    // Self-assignment must keep the same polygon pointer and points, so assign may not free its
    // own outline before reading the source.
    target.assign(target);
    EXPECT_EQ(target.shape.polygon, before);
    EXPECT_TRUE(same_points(*target.shape.polygon, {{1, 2}, {4, 2}, {4, 5}, {1, 5}}));
    EXPECT_EQ(target.UserDefinedData, 77);

    t_hole* array = copy_hole_array(&constructed, 1);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array[0].equals(constructed, 1e-9));
    EXPECT_NE(array[0].shape.polygon, constructed.shape.polygon);
    delete[] array;
    // A count of zero returns nullptr rather than an empty array.
    EXPECT_EQ(copy_hole_array(&constructed, 0), nullptr);
}

TEST(Hole, Equality)
{
    const double tol = 1e-6;
    struct Case {
        const char* what;
        t_hole a;
        t_hole b;
        bool equal;
    };
    std::vector<Case> cases;
    cases.push_back({"same circle", circle_hole(5, 5, 2), circle_hole(5, 5, 2), true});
    // A centre offset of 5e-7 is within the 1e-6 tolerance.
    cases.push_back({"circle within tolerance", circle_hole(5, 5, 2), circle_hole(5 + 5e-7, 5, 2), true});
    cases.push_back({"other radius", circle_hole(5, 5, 2), circle_hole(5, 5, 2.1), false});
    cases.push_back({"other centre", circle_hole(5, 5, 2), circle_hole(5, 6, 2), false});
    cases.push_back({"same square from another vertex", square_hole(0, 0, 4), square_hole(0, 0, 4, 2), true});
    cases.push_back({"moved square", square_hole(0, 0, 4), square_hole(1, 0, 4), false});
    // A polygon and a circle are never equal, even over the same region.
    cases.push_back({"polygon against circle", square_hole(0, 0, 4), circle_hole(2, 2, 2), false});
    cases.push_back({"circle against polygon", circle_hole(2, 2, 2), square_hole(0, 0, 4), false});
    // Two holes without any outline count as equal; one outline against none does not.
    cases.push_back({"no outlines", t_hole(), t_hole(), true});
    cases.push_back({"no outline against circle", t_hole(), circle_hole(2, 2, 2), false});
    cases.push_back({"circle against no outline", circle_hole(2, 2, 2), t_hole(), false});
    for (Case& c : cases)
        EXPECT_EQ(c.a.equals(c.b, tol), c.equal) << c.what;

    // _AllowFillHole, UserDefinedData and trim do not count; AllowFillHole does.
    t_hole a = circle_hole(5, 5, 2);
    t_hole b = circle_hole(5, 5, 2);
    b._AllowFillHole = 1;
    b.UserDefinedData = 12;
    b.trim = 3;
    EXPECT_TRUE(a.equals(b, tol));
    b.AllowFillHole = 1;
    EXPECT_FALSE(a.equals(b, tol));
    EXPECT_FALSE(b.equals(a, tol));
    t_hole empty_a;
    t_hole empty_b;
    empty_b.AllowFillHole = 1;
    EXPECT_FALSE(empty_a.equals(empty_b, tol));
}

TEST(Hole, TurnsAndMirrorsWithoutRefreshingTheBox)
{
    // A turn of 90 degrees about the origin maps (x, y) to (-y, x): (2, 0) goes to (0, 2) and (4,
    // 2) to (-2, 4).
    t_hole h = square_hole(2, 0, 2); // (2,0) (4,0) (4,2) (2,2)
    h.shape.update_bounding_box();
    h.rotate(t_point(0, 0), 90);
    EXPECT_TRUE(same_points(*h.shape.polygon, {{0, 2}, {0, 4}, {-2, 4}, {-2, 2}}));
    // The box keeps its old extents until refreshed.
    EXPECT_EQ(h.shape.bbox.min.x, 2);
    EXPECT_EQ(h.shape.bbox.max.x, 4);
    h.shape.update_bounding_box();
    EXPECT_NEAR(h.shape.bbox.min.x, -2, 1e-12);
    EXPECT_NEAR(h.shape.bbox.max.y, 4, 1e-12);

    // Turning about a point of the hole itself.
    t_hole c = circle_hole(3, 1, 1);
    // Turning about its own centre leaves the circle in place. The later 180-degree turn about the
    // origin negates the centre to (-3, -1).
    c.rotate(c.shape.circle->center, 90);
    EXPECT_NEAR(c.shape.circle->center.x, 3, 1e-12);
    EXPECT_NEAR(c.shape.circle->center.y, 1, 1e-12);
    c.rotate(t_point(0, 0), 180);
    EXPECT_NEAR(c.shape.circle->center.x, -3, 1e-12);
    EXPECT_NEAR(c.shape.circle->center.y, -1, 1e-12);

    // Mirroring an arc hole: vertices, centre and direction follow.
    t_hole arc;
    // Two vertices joined by two counterclockwise arcs about (1, 0): a full circle as two half
    // arcs.
    arc.shape.polygon = new_polygon({{0, 0}, {2, 0}});
    arc.shape.polygon->edges[0] = t_edge(k_arc_counter_clockwise, t_point(1, 0), t_point(0, 0), t_point(2, 0), 0, 1e-9);
    arc.shape.polygon->edges[1] = t_edge(k_arc_counter_clockwise, t_point(1, 0), t_point(2, 0), t_point(0, 0), 0, 1e-9);
    // flip_x negates x for the vertices and arc centres, which moves the centre from 1 to -1 and
    // reverses the arc direction. flip_y then reverses it back to counterclockwise.
    arc.flip_x();
    EXPECT_TRUE(same_points(*arc.shape.polygon, {{0, 0}, {-2, 0}}));
    EXPECT_EQ(arc.shape.polygon->edges[0].direction, k_arc_clockwise);
    EXPECT_EQ(arc.shape.polygon->edges[0].center.x, -1);
    arc.flip_y();
    EXPECT_EQ(arc.shape.polygon->edges[0].direction, k_arc_counter_clockwise);
    EXPECT_EQ(c.shape.bbox.L, 0); // never refreshed
}
