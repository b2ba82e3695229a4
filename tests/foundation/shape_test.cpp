/*
 * Exercises the shape types through XML reading and writing, equality, copying, transforms,
 * offsetting and the shape set. A t_true_shape pairs a file name with a t_shape, which holds one
 * main simple shape and an optional hole list. Each t_simple_shape carries a polygon, a circle or
 * neither, plus a bounding box that the tests refresh themselves. The helpers build squares on the
 * heap and shapes with square holes, and parse loads XML text and returns its root element.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "foundation/shape.h"
#include "foundation/shape_set.h"
#include "foundation/true_shape.h"

namespace {

// Vertices run counter-clockwise from (x, y); area and box are computed once all four are set.
t_polygon* square_polygon(double x, double y, double size)
{
    t_polygon* p = new t_polygon(4);
    p->vertices[0] = t_point(x, y);
    p->vertices[1] = t_point(x + size, y);
    p->vertices[2] = t_point(x + size, y + size);
    p->vertices[3] = t_point(x, y + size);
    p->compute_area();
    p->update_bounding_box();
    return p;
}

t_simple_shape* square_shape(double x, double y, double size)
{
    t_simple_shape* s = new t_simple_shape(square_polygon(x, y, size));
    s->update_bounding_box();
    return s;
}

// A new t_shape already has a main shape, so it is deleted before the 10 by 10 square replaces it;
// each hole is a unit square at (x, 1), kept in the order given.
t_shape* shape_with_holes(std::initializer_list<double> hole_positions)
{
    t_shape* shape = new t_shape();
    delete shape->main_shape;
    shape->main_shape = square_shape(0, 0, 10);
    for (double x : hole_positions)
        shape->holes->push_back(square_shape(x, 1, 1));
    return shape;
}

// The third vertex starts a 180-degree arc about (2, 2) with radius 2, which rises to y = 4 over
// the 4 by 2 rectangle; the circle hole about (2, 1) with radius 0.5 starts at x = 1.5.
const char* kPolygonRow = R"(<row>
  <filename>outline.dxf</filename>
  <shape>
    <main_shape>
      <polygon>
        <num_vertices>4</num_vertices>
        <vertex><x>0</x><y>0</y></vertex>
        <vertex><x>4</x><y>0</y></vertex>
        <vertex><x>4</x><y>2</y><is_arc>1</is_arc>
          <arc><direction>0</direction><center_x>2</center_x><center_y>2</center_y><radius>2</radius>
               <start_angle>0</start_angle><end_angle>180</end_angle><sweep_angle>180</sweep_angle></arc></vertex>
        <vertex><x>0</x><y>2</y></vertex>
      </polygon>
    </main_shape>
    <holes>
      <hole><circle><center_x>2</center_x><center_y>1</center_y><radius>0.5</radius></circle></hole>
      <hole><polygon><num_vertices>3</num_vertices>
        <vertex><x>0.5</x><y>0.5</y></vertex><vertex><x>1</x><y>0.5</y></vertex><vertex><x>1</x><y>1</y></vertex>
      </polygon></hole>
    </holes>
  </shape>
</row>)";

// A failed load is reported, but the function still returns whatever first_child gives.
pugi::xml_node parse(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.first_child();
}

} // namespace

TEST(TrueShapeXml, ReadsOutlineWithArcAndHoles)
{
    pugi::xml_document doc;
    t_true_shape field;
    ASSERT_TRUE(read_true_shape_xml(field, parse(doc, kPolygonRow)));
    EXPECT_STREQ(field.filename.c_str(), "outline.dxf");
    ASSERT_NE(field.shape, nullptr);
    const t_simple_shape* main = field.shape->main_shape;
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->polygon, nullptr);
    EXPECT_EQ(main->circle, nullptr);
    EXPECT_EQ(main->polygon->num_vertices, 4);
    EXPECT_EQ(main->polygon->edges[2].is_arc, 1);
    // The box is refreshed with the arc's top.
    EXPECT_DOUBLE_EQ(main->bbox.max.y, 4);
    EXPECT_DOUBLE_EQ(main->bbox.L, 4);
    ASSERT_TRUE(field.shape->has_holes());
    ASSERT_EQ(field.shape->hole_count(), 2);
    ASSERT_NE(field.shape->hole_at(0)->circle, nullptr);
    EXPECT_DOUBLE_EQ(field.shape->hole_at(0)->bbox.min.x, 1.5);
    ASSERT_NE(field.shape->hole_at(1)->polygon, nullptr);
    EXPECT_EQ(field.shape->hole_at(1)->polygon->num_vertices, 3);

    // Written back and read again it is the same outline.
    pugi::xml_document out;
    // Writing into a fresh row and reading it back must give an outline equal to the first read,
    // file name included.
    pugi::xml_node row = out.append_child("row");
    ASSERT_TRUE(write_true_shape_xml(field, row));
    t_true_shape again;
    ASSERT_TRUE(read_true_shape_xml(again, row));
    EXPECT_TRUE(again == field);
    EXPECT_STREQ(again.filename.c_str(), "outline.dxf");
}

TEST(TrueShapeXml, RowsWithoutUsableOutlineReadAsNoOutline)
{
    const struct {
        const char* name;
        const char* xml;
    } cases[] = {
        {"no shape", "<row><filename>a.dxf</filename></row>"},
        {"shape without main_shape",
         "<row><filename>a.dxf</filename><shape><holes><hole><circle><center_x>1</center_x>"
         "<center_y>1</center_y><radius>1</radius></circle></hole></holes></shape></row>"},
        {"main_shape without outline", "<row><filename>a.dxf</filename><shape><main_shape/></shape></row>"},
        {"main_shape with an empty polygon",
         "<row><filename>a.dxf</filename><shape><main_shape><polygon/></main_shape></shape></row>"},
    };
    // Each row has a file name but no usable outline: the read must fail and leave shape null, yet
    // still take the file name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        t_true_shape field;
        field.shape = new t_shape(); // an old outline is released
        EXPECT_FALSE(read_true_shape_xml(field, parse(doc, c.xml)));
        EXPECT_EQ(field.shape, nullptr);
        EXPECT_STREQ(field.filename.c_str(), "a.dxf");
        // Copies, comparisons and writing treat the missing outline as absent.
        t_true_shape copy(field);
        EXPECT_EQ(copy.shape, nullptr);
        EXPECT_TRUE(copy == field);
        pugi::xml_document out;
        EXPECT_TRUE(write_true_shape_xml(field, out.append_child("row")));
    }
}

TEST(ShapeXml, ShapeWithoutMainShapeStaysEmptyAndSafe)
{
    pugi::xml_document doc;
    t_shape shape;
    // Without main_shape the read fails and leaves main_shape null, unlike a default t_shape,
    // which has one.
    EXPECT_FALSE(read_shape_xml(shape, parse(doc, "<shape><holes/></shape>")));
    EXPECT_EQ(shape.main_shape, nullptr);
    EXPECT_FALSE(shape.has_holes());
    t_shape copy(shape);
    EXPECT_TRUE(copy.equals(shape));
    // Refreshing boxes and arc points must run without a main shape.
    shape.update_bounding_boxes();
    shape.update_arc_points(1e-6);
    t_shape other;
    EXPECT_FALSE(shape.equals(other));
    EXPECT_FALSE(other.equals(shape));
}

TEST(ShapeXml, EmptyHolesElementAndBothOutlines)
{
    pugi::xml_document doc;
    t_shape shape;
    // The main shape holds both a circle and a polygon; both are read, but the box follows the
    // polygon, reaching (2, 3), not the circle about (50, 50).
    ASSERT_TRUE(read_shape_xml(shape, parse(doc, R"(<shape><main_shape>
        <circle><center_x>50</center_x><center_y>50</center_y><radius>1</radius></circle>
        <polygon><num_vertices>3</num_vertices><vertex><x>0</x><y>0</y></vertex>
          <vertex><x>2</x><y>0</y></vertex><vertex><x>0</x><y>3</y></vertex></polygon>
        </main_shape><holes/></shape>)")));
    // An empty holes element gives an allocated list with no items, which has_holes reports as no
    // holes; with no holes element at all the list stays null.
    ASSERT_NE(shape.holes, nullptr);
    EXPECT_EQ(shape.holes->count, 0);
    EXPECT_FALSE(shape.has_holes());
    ASSERT_NE(shape.main_shape->polygon, nullptr);
    ASSERT_NE(shape.main_shape->circle, nullptr);
    EXPECT_DOUBLE_EQ(shape.main_shape->bbox.max.x, 2);
    EXPECT_DOUBLE_EQ(shape.main_shape->bbox.max.y, 3);

    // A copy keeps the polygon only.
    t_simple_shape copy(*shape.main_shape);
    EXPECT_NE(copy.polygon, nullptr);
    EXPECT_EQ(copy.circle, nullptr);

    t_shape without;
    ASSERT_TRUE(read_shape_xml(without, parse(doc, "<shape><main_shape><circle><center_x>1</center_x>"
                                                   "<center_y>1</center_y><radius>1</radius></circle>"
                                                   "</main_shape></shape>")));
    EXPECT_EQ(without.holes, nullptr);
    EXPECT_FALSE(without.has_holes());
}

TEST(ShapeEquality, HolesMustMatchInOrder)
{
    t_shape* a = shape_with_holes({1, 4});
    t_shape* same = shape_with_holes({1, 4});
    // Holes at 4 and 1 are the same squares as at 1 and 4, so only an in-order comparison tells
    // them apart.
    t_shape* swapped = shape_with_holes({4, 1});
    t_shape* different = shape_with_holes({1, 6});
    t_shape* fewer = shape_with_holes({1});
    EXPECT_TRUE(a->equals(*same));
    EXPECT_FALSE(a->equals(*swapped));
    EXPECT_FALSE(a->equals(*different));
    EXPECT_FALSE(a->equals(*fewer));

    t_true_shape fa;
    t_true_shape fb;
    // a and swapped now sit in fa and fb; the test deletes only the other three shapes itself.
    fa.shape = a;
    fb.shape = swapped;
    EXPECT_TRUE(fa != fb);
    // Copying clones the outline: equal contents at another address.
    t_true_shape fc = fa;
    EXPECT_TRUE(fc == fa);
    EXPECT_NE(fc.shape, fa.shape);
    delete same;
    delete different;
    delete fewer;

    t_true_shape none1;
    t_true_shape none2;
    none1.filename = "a.dxf";
    none2.filename = "b.dxf";
    // Two fields without an outline compare equal although their file names differ.
    EXPECT_TRUE(none1 == none2);
    EXPECT_TRUE(none1 != fa);
}

TEST(ShapeEquality, PolygonAgainstCircleAndEmptyShapes)
{
    t_simple_shape poly(square_polygon(0, 0, 1));
    t_simple_shape circle(new t_circle(0.5, 0.5, 0.5));
    t_simple_shape empty;
    EXPECT_FALSE(poly.equals(circle, 1e-6));
    EXPECT_FALSE(circle.equals(poly, 1e-6));
    // An empty simple shape equals nothing, not even itself.
    EXPECT_FALSE(empty.equals(empty, 1e-6));
    EXPECT_FALSE(poly.equals(empty, 1e-6));
    t_simple_shape circle2(new t_circle(0.5, 0.5, 0.5 + 1e-7));
    // The radii differ by 1e-7, inside the 1e-6 tolerance.
    EXPECT_TRUE(circle.equals(circle2, 1e-6));
}

TEST(SimpleShape, CopiesAreDeepAndSelfAssignmentKeepsTheOutline)
{
    t_simple_shape a(square_polygon(0, 0, 2));
    a.update_bounding_box();
    t_simple_shape b;
    b = a;
    ASSERT_NE(b.polygon, nullptr);
    EXPECT_NE(b.polygon, a.polygon);
    EXPECT_TRUE(b.equals(a, 1e-9));
    // Self-assignment must keep the polygon and its 4 vertices.
    b = b;
    ASSERT_NE(b.polygon, nullptr);
    EXPECT_EQ(b.polygon->num_vertices, 4);
    // translate moves the box as well: min.x goes from 0 to 1 and max.y from 2 to 4, while a's
    // first vertex stays at x = 0.
    b.translate(1, 2);
    EXPECT_DOUBLE_EQ(b.bbox.min.x, 1);
    EXPECT_DOUBLE_EQ(b.bbox.max.y, 4);
    EXPECT_DOUBLE_EQ(a.polygon->vertices[0].point.x, 0);

    t_simple_shape c(new t_circle(1, 1, 1));
    c.update_bounding_box();
    // Rotating the center (1, 1) by 90 degrees about the origin gives (-1, 1); flip_y then turns
    // it into (-1, -1).
    c.rotate(t_point(0, 0), 90);
    EXPECT_NEAR(c.circle->center.x, -1, 1e-12);
    c.flip_y();
    EXPECT_NEAR(c.circle->center.y, -1, 1e-12);
    EXPECT_DOUBLE_EQ(c.bbox.max.x, 2); // box not refreshed by the transforms
    // clear drops the circle but leaves the box as it was.
    c.clear();
    EXPECT_EQ(c.circle, nullptr);
    EXPECT_DOUBLE_EQ(c.bbox.max.x, 2);
}

TEST(SimpleShape, OffsetCopyAndDeflate)
{
    t_simple_shape circle(new t_circle(0, 0, 1));
    t_simple_shape* out = nullptr;
    // Offsetting radius 1 by 0.5 gives 1.5; the offset by -2 would reach -1, and the radius is
    // expected to stop at 0.
    circle.offset_copy(0.5, false, 1e-6, 0.1, out);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->circle, nullptr);
    EXPECT_DOUBLE_EQ(out->circle->radius, 1.5);
    delete out;
    circle.offset_copy(-2, false, 1e-6, 0.1, out);
    EXPECT_DOUBLE_EQ(out->circle->radius, 0);
    delete out;

    t_simple_shape square(square_polygon(0, 0, 1));
    // Offsetting the unit square by 0.1 gives 8 vertices, not 4, and a box reaching 1 + 0.1 = 1.1.
    square.offset_copy(0.1, false, 1e-6, 0.1, out);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out->polygon, nullptr);
    EXPECT_EQ(out->polygon->num_vertices, 8); // the raw outline
    EXPECT_NEAR(out->bbox.max.x, 1.1, 1e-9);
    delete out;

    // deflate also shrinks the source: the unit square loses 0.1 on each side, leaving 0.8 by 0.8,
    // area 0.64, still 4 vertices.
    square.deflate(0.1, 1e-6, 0.1, out);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out->polygon, nullptr);
    EXPECT_EQ(square.polygon->num_vertices, 4);
    EXPECT_NEAR(square.polygon->compute_area(), 0.64, 1e-9);
    delete out;

    // Deflating radius 1 by 0.25 gives 0.75 in both source and result; deflating by 5 stops the
    // source radius at 0.
    circle.deflate(0.25, 1e-6, 0.1, out);
    EXPECT_DOUBLE_EQ(circle.circle->radius, 0.75);
    EXPECT_DOUBLE_EQ(out->circle->radius, 0.75);
    delete out;
    circle.deflate(5, 1e-6, 0.1, out);
    EXPECT_DOUBLE_EQ(circle.circle->radius, 0);
    delete out;
}

TEST(ShapeSet, RoundTripThroughAShape)
{
    t_shape* source = shape_with_holes({1, 4});
    t_shape_set set;
    // The main shape and its two holes become three items, and the set's box spans the 10 by 10
    // main square.
    set.from_shape(*source);
    EXPECT_EQ(set.items.count, 3);
    set.update_bounding_box();
    EXPECT_DOUBLE_EQ(set.bbox.L, 10);

    // The largest item becomes the main shape wherever it stands.
    t_shape_set reordered;
    // Putting the main square second shows that from_shape_set picks the largest item as main
    // shape, not the first one.
    reordered.add(new t_simple_shape(*source->hole_at(0)));
    reordered.add(new t_simple_shape(*source->main_shape));
    reordered.add(new t_simple_shape(*source->hole_at(1)));
    t_shape* rebuilt = t_shape::from_shape_set(reordered);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->main_shape->equals(*source->main_shape, 1e-9));
    EXPECT_EQ(rebuilt->hole_count(), 2);
    EXPECT_TRUE(rebuilt->equals(*source));
    delete rebuilt;

    t_shape_set flat;
    // A single empty simple shape gives no shape, and its box stays at zero.
    flat.add(new t_simple_shape());
    EXPECT_EQ(t_shape::from_shape_set(flat), nullptr);
    flat.update_bounding_box();
    EXPECT_EQ(flat.bbox.L, 0);
    EXPECT_EQ(flat.bbox.min.x, 0);
    delete source;
}

TEST(ShapeSet, SelectionCopiesAndDeletion)
{
    t_shape_set set;
    t_shape_set_item* a = set.add(square_shape(0, 0, 1));
    t_shape_set_item* b = set.add(new t_simple_shape(new t_circle(10, 10, 1)));
    t_shape_set_item* c = set.add(square_shape(20, 0, 1));
    // flag makes item_near skip c, and value marks b so the copy's order can be checked.
    c->flag = 1;
    b->value = 7;

    // (0.5, -0.05) lies 0.05 below a's bottom edge and (10, 11.05) lies 0.05 beyond b's circle,
    // both within 0.1; (20.5, -0.05) is as close to c, but c is flagged.
    EXPECT_EQ(set.item_near(t_point(0.5, -0.05), 0.1, 1e-6), a);
    EXPECT_EQ(set.item_near(t_point(10, 11.05), 0.1, 1e-6), b);
    EXPECT_EQ(set.item_near(t_point(20.5, -0.05), 0.1, 1e-6), nullptr); // flagged
    EXPECT_EQ(set.item_near(t_point(5, 5), 0.1, 1e-6), nullptr);

    set.toggle_selected(a);
    set.toggle_selected(b);
    set.toggle_selected(nullptr);
    EXPECT_NE(set.find_selected(a), nullptr);
    t_list_node* previous = nullptr;
    // The selection keeps toggle order, so the node before b's is a's.
    EXPECT_NE(set.find_selected_with_previous(b, previous), nullptr);
    EXPECT_EQ(previous, set.find_selected(a));
    set.toggle_selected(a);
    EXPECT_EQ(set.find_selected(a), nullptr);
    // With a toggled off only b is selected, and only b moves: its center goes from 10 to 11.
    set.translate(1, 0);
    EXPECT_DOUBLE_EQ(b->shape->circle->center.x, 11);
    EXPECT_DOUBLE_EQ(a->shape->polygon->vertices[0].point.x, 0);

    t_shape_set copy;
    // The copy holds two items with b at index 1, so flagged c is left out, and the selection is
    // not carried over.
    copy = set;
    EXPECT_EQ(copy.items.count, 2);
    EXPECT_EQ(copy.selected->count, 0);
    EXPECT_EQ(static_cast<t_shape_set_item*>(copy.items.item_at(1))->value, 7);

    set.current = b;
    // Deleting the selected b removes it from the items, empties the selection and clears current,
    // which pointed at b.
    set.delete_selected();
    EXPECT_EQ(set.items.count, 2);
    EXPECT_EQ(set.selected->count, 0);
    EXPECT_EQ(set.current, nullptr);
}

TEST(SimpleShapeXml, PolygonOutlineReadBackEqualsTheOutlineBuiltInMemory)
{
    // A square, and the same outline with a half-disc arc over its top edge
    // (edge 2 from (4, 2) to (0, 2) about (2, 2)): the read outline carries
    // the area the in-memory one computed, arc segment included.
    t_polygon* square = square_polygon(0, 0, 4);
    t_polygon* arched = new t_polygon(4);
    arched->vertices[0] = t_point(0, 0);
    arched->vertices[1] = t_point(4, 0);
    arched->vertices[2] = t_point(4, 2);
    arched->vertices[3] = t_point(0, 2);
    arched->edges[2] = t_edge(k_arc_counter_clockwise, t_point(2, 2), 0, 2.0, 0.0, 180.0);
    arched->edges[2].sweep_angle = 180;
    arched->compute_area();
    arched->update_bounding_box();
    // The 4 by 2 rectangle gives 8, plus the half-disc π·2²/2 = 2π.
    ASSERT_NEAR(arched->area, 8 + 3.141592653589793 * 2, 1e-9);

    for (t_polygon* polygon : {square, arched}) {
        t_simple_shape built(polygon);
        built.update_bounding_box();
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("main_shape");
        // Each polygon is written and read back; area, equality in both directions and box size
        // must survive.
        ASSERT_TRUE(write_simple_shape_xml(built, element));

        t_simple_shape read;
        ASSERT_TRUE(read_simple_shape_xml(read, element));
        ASSERT_NE(read.polygon, nullptr);
        EXPECT_DOUBLE_EQ(read.polygon->area, built.polygon->area);
        EXPECT_TRUE(read.equals(built, 1e-6));
        EXPECT_TRUE(built.equals(read, 1e-6));
        EXPECT_DOUBLE_EQ(read.bbox.L, built.bbox.L);
        EXPECT_DOUBLE_EQ(read.bbox.W, built.bbox.W);
    }
}
