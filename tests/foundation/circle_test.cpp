/*
 * Tests the circle type: construction and its bounding box, moves and flips, relations between two
 * circles, and the split into four quarter arcs, which is checked through a polygon. It also
 * covers XML and text reading and writing, and the inflated circle's copying, assignment and
 * radius changes. Several checks pin down which operations refresh the bounding box and which
 * leave it as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <pugixml.hpp>

#include "foundation/circle.h"
#include "foundation/edge.h"
#include "foundation/polygon.h"

namespace {

const double k_pi = 3.141592653589793;

// Reads the whole temporary file back from its start, so that what print and dump wrote can be
// compared.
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

TEST(CircleTest, ConstructionAndBox)
{
    t_circle none;
    EXPECT_EQ(none.radius, 0);
    EXPECT_EQ(none.area, 0);
    EXPECT_EQ(none.bbox.min.x, 0); // a zero box, not the empty one
    EXPECT_EQ(none.bbox.max.y, 0);
    EXPECT_EQ(none.bbox.L, 0);

    // With centre (3, 4) and radius 2, the area pi r^2 = 4 pi is set at construction, but the box
    // waits for update_bounding_box.
    t_circle c(3, 4, 2);
    EXPECT_DOUBLE_EQ(c.area, k_pi * 4);
    EXPECT_EQ(c.bbox.min.x, 1.79769e307); // left empty
    // The centre minus and plus the radius 2 gives x from 1 to 5 and y from 2 to 6, with both
    // sides 4.
    c.update_bounding_box();
    EXPECT_EQ(c.bbox.min.x, 1);
    EXPECT_EQ(c.bbox.min.y, 2);
    EXPECT_EQ(c.bbox.max.x, 5);
    EXPECT_EQ(c.bbox.max.y, 6);
    EXPECT_EQ(c.bbox.L, 4);
    EXPECT_EQ(c.bbox.W, 4);

    // With a first argument of 1 the rotation centre is the circle's own centre; with 0 it is the
    // point given.
    t_point centre = c.rotation_center(1, t_point(9, 9));
    EXPECT_EQ(centre.x, 3);
    EXPECT_EQ(centre.y, 4);
    centre = c.rotation_center(0, t_point(9, 9));
    EXPECT_EQ(centre.x, 9);

    // Unlike the rotations below, translate moves the box too: min.x goes from 1 to 2 and max.y
    // from 6 to 5.
    c.translate(1, -1);
    EXPECT_EQ(c.center.x, 4);
    EXPECT_EQ(c.center.y, 3);
    EXPECT_EQ(c.bbox.min.x, 2);
    EXPECT_EQ(c.bbox.max.y, 5);

    // The circle is shifted so that its box starts at the origin. From box minimum (2, 1), the
    // centre (4, 3) becomes (2, 2).
    c.normalize_bounding_box();
    EXPECT_EQ(c.center.x, 2);
    EXPECT_EQ(c.center.y, 2);
    EXPECT_EQ(c.bbox.min.x, 0);
    EXPECT_EQ(c.bbox.max.x, 4);
    EXPECT_EQ(c.bbox.L, 4);
}

TEST(CircleTest, TransformsLeaveTheBox)
{
    t_circle c(1, 0, 1);
    c.update_bounding_box();
    // Rotating (1, 0) by 90 degrees about the origin gives (0, 1).
    c.rotate(t_point(0, 0), 90);
    EXPECT_NEAR(c.center.x, 0, 1e-12);
    EXPECT_NEAR(c.center.y, 1, 1e-12);
    EXPECT_EQ(c.bbox.min.x, 0); // not refreshed
    // rotate_about turns a further 90 degrees, to (-1, 0), and the flips then negate the centre's
    // x and y. All the while the box keeps the values from before the first rotation.
    c.rotate_about(t_point(0, 0), 90);
    EXPECT_NEAR(c.center.x, -1, 1e-12);
    c.flip_x();
    EXPECT_NEAR(c.center.x, 1, 1e-12);
    c.flip_y();
    EXPECT_NEAR(c.center.y, 0, 1e-12);
    EXPECT_EQ(c.bbox.max.x, 2);
}

TEST(CircleTest, RelationsBetweenCircles)
{
    const t_circle big(0, 0, 10);
    const t_circle small(5, 0, 4);
    const t_circle far(20, 0, 3);
    // The cases fit the rule that the distance between centres plus the inner radius is at most
    // the outer radius plus the tolerance. For example, 5 + 4 = 9 <= 10, and 6.0000005 + 4 is
    // within 10 + 1e-6.
    EXPECT_TRUE(small.is_inside(big, 0));
    EXPECT_FALSE(far.is_inside(big, 0));
    EXPECT_TRUE(t_circle(6.0000005, 0, 4).is_inside(big, 1e-6));
    // The gap is the distance between centres minus both radii: 20 - 3 - 10 = 7, and 5 - 4 - 10 =
    // -9 for the nested pair.
    EXPECT_DOUBLE_EQ(far.gap_to(big), 7);
    EXPECT_DOUBLE_EQ(small.gap_to(big), -9);
    EXPECT_TRUE(small.overlaps(big, 1e-6));
    EXPECT_FALSE(far.overlaps(big, 1e-6));
    EXPECT_FALSE(t_circle(13, 0, 3).overlaps(big, 1e-6)); // touching
    // The point (3, 4) lies 5 from the centre, inside, and (0, 12) lies 12 away, outside. Each
    // result is the size of the difference from radius 10.
    EXPECT_DOUBLE_EQ(big.distance_to_outline(t_point(3, 4)), 5);
    EXPECT_DOUBLE_EQ(big.distance_to_outline(t_point(0, 12)), 2);
    // A centre offset of 1e-7 is within the tolerance, but a radius difference of 0.1 is not.
    EXPECT_TRUE(big.equals(t_circle(0.0000001, 0, 10), 1e-6));
    EXPECT_FALSE(big.equals(t_circle(0, 0, 10.1), 1e-6));
}

TEST(CircleTest, QuarterArcsFormTheCircle)
{
    const t_circle c(2, 3, 1.5);
    t_point points[4];
    t_edge edges[4];
    int count = 0;
    c.to_quarter_arcs(points, edges, count);
    ASSERT_EQ(count, 4);
    // The start points run from (cx, cy - r) to (cx + r, cy), (cx, cy + r) and (cx - r, cy). Each
    // edge is an arc of radius r about the centre, with direction 0.
    const t_point expected[4] = {{2, 1.5}, {3.5, 3}, {2, 4.5}, {0.5, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].x, expected[i].x);
        EXPECT_EQ(points[i].y, expected[i].y);
        EXPECT_EQ(edges[i].is_arc, 1);
        EXPECT_EQ(edges[i].direction, 0);
        EXPECT_EQ(edges[i].radius, 1.5);
        EXPECT_EQ(edges[i].center.x, 2);
        EXPECT_EQ(edges[i].center.y, 3);
    }

    // As a polygon the four arcs enclose the disc.
    t_polygon p(4);
    for (int i = 0; i < 4; ++i) {
        p.vertices[i] = points[i];
        p.edges[i] = edges[i];
    }
    // The arc points are updated before measuring, and the area and perimeter must then match pi
    // r^2 and 2 pi r to within 1e-9.
    p.update_arc_points(1e-9);
    EXPECT_NEAR(p.compute_area(), k_pi * 1.5 * 1.5, 1e-9);
    EXPECT_NEAR(p.compute_perimeter(), 2 * k_pi * 1.5, 1e-9);
    p.update_bounding_box();
    EXPECT_NEAR(p.bbox.min.x, 0.5, 1e-12);
    EXPECT_NEAR(p.bbox.max.x, 3.5, 1e-12);
    EXPECT_NEAR(p.bbox.min.y, 1.5, 1e-12);
    EXPECT_NEAR(p.bbox.max.y, 4.5, 1e-12);
}

TEST(CircleTest, XmlRoundTripAndMissingChild)
{
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("circle");
    // Three children are written in order, center_x, center_y and radius, each with six decimals.
    ASSERT_TRUE(write_circle_xml(t_circle(1.25, -2, 3), element));
    pugi::xml_node child = element.first_child();
    ASSERT_STREQ(child.name(), "center_x");
    EXPECT_STREQ(child.text().get(), "1.250000");
    child = child.next_sibling();
    ASSERT_STREQ(child.name(), "center_y");
    EXPECT_STREQ(child.text().get(), "-2.000000");
    child = child.next_sibling();
    ASSERT_STREQ(child.name(), "radius");
    EXPECT_STREQ(child.text().get(), "3.000000");
    EXPECT_FALSE(child.next_sibling());

    t_circle back;
    ASSERT_TRUE(read_circle_xml(back, element));
    EXPECT_TRUE(back.equals(t_circle(1.25, -2, 3), 0));

    // With radius removed, reading fails, but the centre values read before it stay set and the
    // earlier radius 7 is kept.
    element.remove_child("radius");
    t_circle partial;
    partial.radius = 7;
    EXPECT_FALSE(read_circle_xml(partial, element));
    EXPECT_EQ(partial.center.x, 1.25); // read before the missing child
    EXPECT_EQ(partial.center.y, -2);
    EXPECT_EQ(partial.radius, 7);
}

TEST(CircleTest, TextForms)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // print writes the centre and radius on one line with six decimals. read_text reads that form
    // back and returns false once the file is used up.
    t_circle(1.5, 2, 0.25).print(file);
    EXPECT_EQ(text_of_file(file), "1.500000 2.000000 0.250000\n");
    rewind(file);
    t_circle back;
    EXPECT_TRUE(back.read_text(file));
    EXPECT_TRUE(back.equals(t_circle(1.5, 2, 0.25), 0));
    EXPECT_FALSE(back.read_text(file)); // nothing more to read
    fclose(file);

    file = tmpfile();
    ASSERT_NE(file, nullptr);
    // dump writes the circle's three fields with no separators on one line, then each inflated
    // bound on a line of its own.
    t_inflated_circle inflated(t_circle(1, 2, 3));
    inflated.inflated_min_x = -1;
    inflated.inflated_max_x = 4;
    inflated.inflated_min_y = 0.5;
    inflated.inflated_max_y = 6;
    inflated.dump(file);
    EXPECT_EQ(text_of_file(file), "center_x=1.000000center_y=2.000000radius=3.000000\n"
                                  "inflated_min_x=-1.000000\ninflated_max_x=4.000000\n"
                                  "inflated_min_y=0.500000\ninflated_max_y=6.000000\n");
    fclose(file);
}

TEST(InflatedCircleTest, CopiesAndClearance)
{
    t_inflated_circle source(t_circle(1, 2, 3));
    // A new inflated circle starts with zero bounds.
    EXPECT_EQ(source.inflated_min_x, 0);
    source.inflated_min_x = -2;
    source.inflated_max_x = 4;
    source.inflated_min_y = -1;
    source.inflated_max_y = 5;

    const t_inflated_circle copy(source);
    EXPECT_TRUE(copy.equals(source, 0));
    EXPECT_EQ(copy.inflated_min_x, -2);
    EXPECT_EQ(copy.inflated_max_x, 4);
    EXPECT_EQ(copy.inflated_min_y, -1);
    EXPECT_EQ(copy.inflated_max_y, 5);

    t_inflated_circle assigned;
    assigned = source;
    EXPECT_TRUE(assigned.equals(source, 0));
    EXPECT_EQ(assigned.inflated_max_y, 5);
    const t_inflated_circle& same = assigned;
    // Self-assignment leaves the bounds unchanged.
    assigned = same; // no change
    EXPECT_EQ(assigned.inflated_max_y, 5);

    // Assigning a plain circle keeps the bounds.
    assigned = t_circle(7, 8, 9);
    EXPECT_EQ(assigned.radius, 9);
    EXPECT_EQ(assigned.center.x, 7);
    EXPECT_EQ(assigned.inflated_min_x, -2);

    t_inflated_circle c(t_circle(0, 0, 2));
    // inflate and deflate change the radius by the given amount but never take it below zero: 2.5
    // - 10 gives 0, and 1.5 - 5 gives 0.
    c.inflate(0.5);
    EXPECT_EQ(c.radius, 2.5);
    c.inflate(-10);
    EXPECT_EQ(c.radius, 0);
    c.radius = 2;
    c.deflate(0.5);
    EXPECT_EQ(c.radius, 1.5);
    c.deflate(5);
    EXPECT_EQ(c.radius, 0);
}
