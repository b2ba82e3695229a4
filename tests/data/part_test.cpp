/*
 * Exercises the part record: its defaults, its three XML row forms (rectangular, true-shape and
 * linear), how the reader accepts older element names and fills in absent ones, rotation-table
 * parsing, outlines built from polygons, the shape predicates, equality, deep copies and rounding
 * to fractions. Helpers build parts by size or with a polygon outline, parse a row from text, and
 * flatten a row into "name=value" lines, with nested elements in braces. Whole row layouts can
 * then be compared as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/part.h"

namespace {

// Parse failures are reported with the text, but the default value is returned so the test
// continues.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Recurses only when the child's first child is an element. Otherwise it writes "=" and the text,
// which is empty for an empty element. For example, an edge band comes out as
// "edge_band{top_name=\n...}".
std::string children_of(pugi::xml_node element)
{
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        out += child.name();
        if (child.first_child() && child.first_child().type() == pugi::node_element)
            out += "{" + children_of(child) + "}";
        else
            out += std::string("=") + child.text().get();
        out += "\n";
    }
    return out;
}

t_part sized(double length, double width)
{
    t_part part;
    part.length = length;
    part.width = width;
    return part;
}

// Gives the part a polygon outline through the given corners.
void set_outline(t_part& part, const std::vector<t_point>& corners)
{
    // Any earlier shape is removed first, so calling this twice replaces the outline rather than
    // stacking a second one.
    part.shape.delete_shape();
    part.shape.shape = new t_shape();
    t_polygon* polygon = new t_polygon((int)corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        polygon->vertices[i] = corners[i];
    // The box and area are computed here because outline equality compares areas. The main shape's
    // box is updated after the polygon is attached because the reader takes sizes from that box.
    polygon->update_bounding_box();
    polygon->compute_area();
    part.shape.shape->main_shape->polygon = polygon;
    part.shape.shape->main_shape->update_bounding_box();
}

// A 500 by 300 rectangle that starts at the origin along the x axis.
const std::vector<t_point> rectangle = {{0, 0}, {500, 0}, {500, 300}, {0, 300}};

// A row element parsed from text.
struct t_row {
    // The document is kept alongside the node, because a pugixml node is only valid while its
    // document exists.
    pugi::xml_document doc;
    pugi::xml_node row;
    explicit t_row(const std::string& children)
    {
        EXPECT_TRUE(doc.load_string(("<row>" + children + "</row>").c_str())) << children;
        row = doc.child("row");
    }
};

// The part is filled before the temporary row and its document are destroyed.
t_part read_row(const std::string& children)
{
    t_row r(children);
    t_part part;
    EXPECT_TRUE(part.read_xml(r.row));
    return part;
}

}  // namespace

TEST(Part, DefaultsOfTheRecord)
{
    t_part p;
    // grain and allow_rotation start at -1. The reading tests treat -1 as "not set".
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.quantity, 1);
    EXPECT_EQ(p.grain, -1);
    EXPECT_EQ(p.allow_rotation, -1);
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(p.use_it, 1);
    EXPECT_EQ(p.angle_1, 90);
    EXPECT_EQ(p.angle_2, 90);
    EXPECT_EQ(p.rotation_step, 0);
    EXPECT_EQ(p.rotation_table, nullptr);
    EXPECT_EQ(p.rotation_table_count, 0);
    EXPECT_EQ(p.allow_mirror, 0);
    EXPECT_EQ(p.format_flag_1, 2);
    EXPECT_EQ(p.format_flag_2, 2);
    EXPECT_EQ(p.color, 16777215);
    EXPECT_EQ(p.utilized_in_optimization, 0);
    EXPECT_FALSE(p.has_outline());
}

// The default rectangular row has this exact element order, with edge band and grinding as nested
// groups.
TEST(Part, DefaultRectangularRowHasTheExactChildrenAndReadsBackEqual)
{
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    EXPECT_TRUE(t_part().write_xml(row));
    EXPECT_EQ(children_of(row),
              "length=0\nwidth=0\nquantity=1\ngrain=-1\nallow_rotation=-1\nlabel=\nmaterial=\ncustomer=\n"
              "edge_band{top_name=\ntop_thick=0\nleft_name=\nleft_thick=0\nbottom_name=\nbottom_thick=0\n"
              "right_name=\nright_thick=0\n}\n"
              "grinding{top_thick=0\nleft_thick=0\nbottom_thick=0\nright_thick=0\n}\n"
              "color=16777215\nid=-1\nuse_it=1\nutilized_in_optimization=0\n");
    // The preset allow_rotation of 1 is overwritten by the written -1, and the result equals a
    // fresh part.
    t_part back;
    back.allow_rotation = 1;
    EXPECT_TRUE(back.read_xml(row));
    EXPECT_TRUE(back == t_part());
    EXPECT_EQ(back.allow_rotation, -1);
    EXPECT_EQ(back.grain, -1);
    EXPECT_EQ(back.angle_1, 90);
}

TEST(Part, OlderFormsAndDefaultsWhenReading)
{
    // Older rows give width and height: when height is present, width becomes the length and
    // height the width, overriding any length element. A grain of anything but -1 or empty, "x"
    // included as 0, forces allow_rotation to -1. A rotation_step of exactly 90 restores it to 1.
    // Quantity reads its leading digits. An element named use_it, even an empty one, wins over the
    // older useit.
    struct {
        const char* children;
        double length, width;
        int quantity, grain, allow_rotation, use_it;
    } cases[] = {
        {"<length>500</length><width>300</width>", 500, 300, 1, -1, 1, 1},
        {"<width>600</width><height>400</height>", 600, 400, 1, -1, 1, 1},
        {"<height>400</height>", 0, 400, 1, -1, 1, 1},
        {"<length>7</length><width>600</width><height>400</height>", 600, 400, 1, -1, 1, 1},
        {"<allow_rotation>1</allow_rotation><grain>0</grain>", 0, 0, 1, 0, -1, 1},
        {"<allow_rotation>0</allow_rotation>", 0, 0, 1, -1, 0, 1},
        {"<allow_rotation></allow_rotation>", 0, 0, 1, -1, 1, 1},
        // A grain that is not set leaves the rotation flag as written.
        {"<grain></grain><allow_rotation>0</allow_rotation>", 0, 0, 1, -1, 0, 1},
        {"<grain>-1</grain><allow_rotation>1</allow_rotation>", 0, 0, 1, -1, 1, 1},
        {"<grain>-1</grain>", 0, 0, 1, -1, -1, 1},
        {"<grain>2</grain><allow_rotation>0</allow_rotation>", 0, 0, 1, 2, -1, 1},
        {"<grain>x</grain>", 0, 0, 1, 0, -1, 1},
        {"<quantity></quantity>", 0, 0, 0, -1, 1, 1},
        {"<quantity> 12abc</quantity>", 0, 0, 12, -1, 1, 1},
        {"<useit>0</useit>", 0, 0, 1, -1, 1, 0},
        {"<useit></useit>", 0, 0, 1, -1, 1, 1},
        {"<use_it></use_it><useit>0</useit>", 0, 0, 1, -1, 1, 1},
        {"<use_it>0</use_it><useit>1</useit>", 0, 0, 1, -1, 1, 0},
        {"<rotation_step>90.000000</rotation_step><grain>1</grain>", 0, 0, 1, 1, 1, 1},
        {"<rotation_step>90.5</rotation_step>", 0, 0, 1, -1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        t_part p = read_row(c.children);
        EXPECT_EQ(p.length.to_double(), c.length);
        EXPECT_EQ(p.width.to_double(), c.width);
        EXPECT_EQ(p.quantity, c.quantity);
        EXPECT_EQ(p.grain, c.grain);
        EXPECT_EQ(p.allow_rotation, c.allow_rotation);
        EXPECT_EQ(p.use_it, c.use_it);
    }

    // An empty angle_1 reads as 0, while an absent angle_2 keeps 90. An empty allow_mirror reads
    // as 0.
    t_part p = read_row("<angle_1></angle_1><color>255</color><id>7</id><allow_mirror></allow_mirror>"
                        "<utilized_in_optimization></utilized_in_optimization>");
    EXPECT_EQ(p.angle_1, 0);
    EXPECT_EQ(p.angle_2, 90);
    EXPECT_EQ(p.color, 255);
    EXPECT_EQ(p.id, 7);
    EXPECT_EQ(p.allow_mirror, 0);
    EXPECT_EQ(p.utilized_in_optimization, 0);
}

TEST(Part, RotationStepIsReadAsAReal)
{
    // With neither a grain nor an allow_rotation element, rotation reads as allowed.
    t_part p = read_row("<rotation_step>22.500000</rotation_step>");
    EXPECT_EQ(p.rotation_step, 22.5);
    EXPECT_EQ(p.allow_rotation, 1);  // no grain element, no allow_rotation element
    t_part q = read_row("<grain>0</grain><rotation_step>90.000000</rotation_step>");
    EXPECT_EQ(q.rotation_step, 90);
    EXPECT_EQ(q.allow_rotation, 1);
    // Only a step of exactly 90 overrides grain 0; 89.999999 leaves rotation at -1.
    t_part r = read_row("<grain>0</grain><rotation_step>89.999999</rotation_step>");
    EXPECT_EQ(r.allow_rotation, -1);
}

// Angles may be separated by any run of spaces, tabs or newlines. Reading stops at the first word
// that is not a number, "nan" is left out while the numbers after it still count, and exponents
// are accepted.
TEST(Part, RotationTableTexts)
{
    struct {
        const char* text;
        std::vector<double> angles;
    } cases[] = {
        {"0 90 180 ", {0, 90, 180}},
        {"0 90 180", {0, 90, 180}},
        {"", {}},
        {"0  90\t180\n", {0, 90, 180}},
        {"  \t\n 45", {45}},
        {"0\n\n90  \n 180 \t", {0, 90, 180}},
        {"0 abc 90", {0}},
        {"12.5 -30 1e2 ", {12.5, -30, 100}},
        {"0 nan 90", {0, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        t_part p;
        // Each case starts from a two-entry table, to show that reading replaces it.
        double old_table[2] = {1, 2};
        p.set_rotation_table(old_table, 2);
        t_row r(std::string("<rotation_table>") + c.text + "</rotation_table>");
        p.read_xml(r.row);
        ASSERT_EQ(p.rotation_table_count, (int)c.angles.size());
        for (size_t i = 0; i < c.angles.size(); ++i)
            EXPECT_EQ(p.rotation_table[i], c.angles[i]);
    }
    t_part p;
    double old_table[2] = {1, 2};
    p.set_rotation_table(old_table, 2);
    // A row with no rotation_table element also empties the table and nulls the pointer.
    p.read_xml(t_row("<length>1</length>").row);
    EXPECT_EQ(p.rotation_table_count, 0);
    EXPECT_EQ(p.rotation_table, nullptr);
}

// The true-shape form writes the mirror flag, the rotation step with six decimals and the table
// with a trailing space, but no grain, rotation flag, edge band, grinding or angles. The linear
// form writes the angles and none of the rotation fields.
TEST(Part, TrueShapeAndLinearFormsWriteTheirChildren)
{
    t_part p = sized(1500, 40);
    p.quantity = 3;
    p.label = "L";
    p.material = "M";
    p.customer = "C";
    p.allow_mirror = 1;
    p.rotation_step = 45;
    double angles[3] = {0, 90, 180.5};
    p.set_rotation_table(angles, 3);
    p.angle_1 = 45;
    p.angle_2 = 22.5;
    p.id = 9;

    pugi::xml_document doc;
    pugi::xml_node shaped = doc.append_child("row");
    p.write_xml_true_shape(shaped);
    EXPECT_EQ(children_of(shaped),
              "length=1500\nwidth=40\nquantity=3\nlabel=L\nmaterial=M\nallow_mirror=1\n"
              "rotation_step=45.000000\nrotation_table=0 90 180.5 \ncustomer=C\ncolor=16777215\nid=9\n"
              "use_it=1\nutilized_in_optimization=0\n");
    t_part back;
    back.read_xml(shaped);
    // Neither angles nor grain belong to this form: the angles read as 90 and,
    // without a grain element, rotation reads as allowed.
    EXPECT_EQ(back.angle_1, 90);
    EXPECT_EQ(back.allow_rotation, 1);
    back.angle_1 = p.angle_1;
    back.angle_2 = p.angle_2;
    back.allow_rotation = p.allow_rotation;
    EXPECT_TRUE(back == p);

    pugi::xml_node linear = doc.append_child("row");
    p.write_xml_linear(linear);
    EXPECT_EQ(children_of(linear),
              "length=1500\nwidth=40\nquantity=3\nlabel=L\nmaterial=M\ncustomer=C\nangle_1=45.000000\n"
              "angle_2=22.500000\ncolor=16777215\nid=9\nuse_it=1\nutilized_in_optimization=0\n");
    t_part line;
    line.read_xml(linear);
    EXPECT_EQ(line.angle_1, 45);
    EXPECT_EQ(line.angle_2, 22.5);
    EXPECT_EQ(line.rotation_table_count, 0);

    // A part with an empty table and no outline writes neither a rotation_table nor a shape
    // element.
    t_part no_table;
    pugi::xml_node plain = doc.append_child("row");
    no_table.write_xml_true_shape(plain);
    EXPECT_FALSE(plain.child("rotation_table"));
    EXPECT_FALSE(plain.child("shape"));
}

// The outline's file name is written as the first child of the row.
TEST(Part, OutlineRowsGiveTheSizesOfTheOutline)
{
    t_part p;
    set_outline(p, rectangle);
    p.shape.filename = "door.dxf";
    p.length = 1;  // the outline's box wins when reading
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    p.write_xml_true_shape(row);
    ASSERT_TRUE(row.child("shape"));
    EXPECT_STREQ(row.first_child().name(), "filename");

    // Reading takes length and width from the outline's box, 500 by 300, over the written length
    // of 1. The vertices come back in order.
    t_part back;
    back.read_xml(row);
    ASSERT_TRUE(back.has_outline());
    EXPECT_STREQ(back.shape.filename.c_str(), "door.dxf");
    EXPECT_EQ(back.length.to_double(), 500);
    EXPECT_EQ(back.width.to_double(), 300);
    const t_polygon* polygon = back.shape.shape->main_shape->polygon;
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->num_vertices, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polygon->vertices[i].point.x, rectangle[i].x);
        EXPECT_EQ(polygon->vertices[i].point.y, rectangle[i].y);
    }
    EXPECT_TRUE(back.is_rectangular());
    // Reading the same row twice gives equal parts.
    t_part again;
    again.read_xml(row);
    EXPECT_TRUE(again == back);

    // A file name without shape, or a shape without main outline, gives no
    // outline and the sizes of the size elements.
    t_part named = read_row("<filename>a.dxf</filename><length>20</length><width>10</width>");
    EXPECT_FALSE(named.has_outline());
    EXPECT_STREQ(named.shape.filename.c_str(), "a.dxf");
    EXPECT_EQ(named.length.to_double(), 20);
    t_part hollow = read_row("<shape><holes><hole/></holes></shape><length>20</length><width>10</width>");
    EXPECT_FALSE(hollow.has_outline());
    EXPECT_EQ(hollow.width.to_double(), 10);
    EXPECT_FALSE(hollow.is_true_shape());
    EXPECT_TRUE(hollow.is_rectangular());
    t_part empty_main = read_row("<shape><main_shape/></shape><length>20</length><width>10</width>");
    EXPECT_FALSE(empty_main.has_outline());
    EXPECT_EQ(empty_main.length.to_double(), 20);
}

// Without an outline, a zero length or width, or kind 1, makes a part linear. A rotation step
// within a small tolerance of a multiple of 90 keeps a rectangle rectangular, while 45 makes it a
// true shape. Outlines count as rectangular only for four straight, axis-aligned edges with no
// holes, in either winding.
TEST(Part, Predicates)
{
    struct t_case {
        const char* name;
        t_part part;
        bool linear, rectangular, rectangular_outline, true_shape, nestable;
    };
    std::vector<t_case> cases;
    cases.push_back({"500 x 0", sized(500, 0), true, false, false, false, false});
    cases.push_back({"0 x 300", sized(0, 300), true, false, false, false, false});
    cases.push_back({"500 x 300", sized(500, 300), false, true, true, false, true});
    {
        t_part p = sized(500, 300);
        p.rotation_step = 45;
        cases.push_back({"step 45", p, false, false, true, true, true});
        p.rotation_step = 270.0000005;
        cases.push_back({"step 270 within tolerance", p, false, true, true, false, true});
        p.kind = 1;
        cases.push_back({"kind 1", p, true, false, false, false, false});
    }
    cases.push_back({"width barely above 0", sized(500, 0.0000005), false, false, false, true, true});
    {
        t_part p;  // outline, sizes 0: not linear, because it has an outline
        set_outline(p, rectangle);
        cases.push_back({"rectangle outline", p, false, true, true, false, true});
        p.rotation_step = 45;
        cases.push_back({"rectangle outline step 45", p, false, false, false, true, true});
    }
    {
        t_part p;
        set_outline(p, {{0, 0}, {0, 300}, {500, 300}, {500, 0}});  // starts with a vertical edge
        cases.push_back({"clockwise rectangle outline", p, false, true, true, false, true});
    }
    {
        t_part p;
        set_outline(p, rectangle);
        // The rotation by 3 about the centre moves the edges off the axes, so the outline is no
        // longer rectangular. The main shape's box must be refreshed afterwards.
        p.shape.shape->main_shape->polygon->rotate(t_point(250, 150), 3);
        p.shape.shape->main_shape->update_bounding_box();
        cases.push_back({"rotated rectangle outline", p, false, false, false, true, true});
    }
    {
        t_part p;
        set_outline(p, {{0, 0}, {500, 0}, {500, 300}, {250, 400}, {0, 300}});
        cases.push_back({"five vertices", p, false, false, false, true, true});
    }
    {
        t_part p;
        set_outline(p, rectangle);
        p.shape.shape->main_shape->polygon->edges[1].is_arc = 1;
        cases.push_back({"arc edge", p, false, false, false, true, true});
    }
    {
        t_part p;
        set_outline(p, rectangle);
        t_simple_shape* hole = new t_simple_shape(new t_circle(100, 100, 10));
        p.shape.shape->holes->push_back(hole);
        cases.push_back({"rectangle with a hole", p, false, false, false, true, true});
    }
    {
        t_part p;
        p.shape.shape = new t_shape();
        p.shape.shape->main_shape->circle = new t_circle(0, 0, 50);
        p.shape.shape->main_shape->update_bounding_box();
        cases.push_back({"circle outline", p, false, false, false, true, true});
    }
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.part.is_linear(), c.linear);
        EXPECT_EQ(c.part.is_rectangular(), c.rectangular);
        EXPECT_EQ(c.part.has_rectangular_outline(), c.rectangular_outline);
        EXPECT_EQ(c.part.is_true_shape(), c.true_shape);
        EXPECT_EQ(c.part.is_nestable(), c.nestable);
    }
}

// Equality ignores quantity, id, index, kind, the utilized flag, the letter case of label and
// material, length differences below 1e-6, edge band thicknesses and the outline file name. Every
// other field checked below counts.
TEST(Part, Equality)
{
    t_part base = sized(500, 300);
    base.label = "Door";
    base.material = "Oak";
    base.customer = "Smith";
    double angles[2] = {0, 90};
    base.set_rotation_table(angles, 2);

    struct t_change {
        const char* name;
        void (*apply)(t_part&);
        bool equal;
    };
    const t_change changes[] = {
        {"quantity", [](t_part& p) { p.quantity = 99; }, true},
        {"id", [](t_part& p) { p.id = 5; }, true},
        {"index", [](t_part& p) { p.index = 5; }, true},
        {"kind", [](t_part& p) { p.kind = 1; }, true},
        {"utilized", [](t_part& p) { p.utilized_in_optimization = 1; }, true},
        {"label case", [](t_part& p) { p.label = "DOOR"; }, true},
        {"material case", [](t_part& p) { p.material = "oak"; }, true},
        {"length within 1e-6", [](t_part& p) { p.length = 500.0000009; }, true},
        {"band name case and thickness",
         [](t_part& p) {
             p.edge_band.top_name = "";
             p.edge_band.top_thick = 3;
         },
         true},
        {"file name", [](t_part& p) { p.shape.filename = "x.dxf"; }, true},
        {"label", [](t_part& p) { p.label = "Drawer"; }, false},
        {"customer", [](t_part& p) { p.customer = "Jones"; }, false},
        {"length", [](t_part& p) { p.length = 500.00001; }, false},
        {"width", [](t_part& p) { p.width = 301; }, false},
        {"grain", [](t_part& p) { p.grain = 1; }, false},
        {"allow_rotation", [](t_part& p) { p.allow_rotation = 0; }, false},
        {"use_it", [](t_part& p) { p.use_it = 0; }, false},
        {"band", [](t_part& p) { p.edge_band.left_name = "PVC"; }, false},
        {"grinding", [](t_part& p) { p.grinding.top = 1; }, false},
        {"mirror", [](t_part& p) { p.allow_mirror = 1; }, false},
        {"format flag 1", [](t_part& p) { p.format_flag_1 = 0; }, false},
        {"format flag 2", [](t_part& p) { p.format_flag_2 = 0; }, false},
        {"rotation step", [](t_part& p) { p.rotation_step = 90; }, false},
        {"angle 2", [](t_part& p) { p.angle_2 = 45; }, false},
        {"color", [](t_part& p) { p.color = 0; }, false},
        {"outline", [](t_part& p) { set_outline(p, rectangle); }, false},
        {"rotation table value",
         [](t_part& p) {
             double other[2] = {0, 91};
             p.set_rotation_table(other, 2);
         },
         false},
        {"rotation table count", [](t_part& p) { p.set_rotation_table(nullptr, 0); }, false},
    };
    // Both operand orders and != are checked, so the comparison must be symmetric and != must
    // match ==.
    for (const t_change& c : changes) {
        SCOPED_TRACE(c.name);
        t_part changed = base;
        c.apply(changed);
        EXPECT_EQ(changed == base, c.equal);
        EXPECT_EQ(base == changed, c.equal);
        EXPECT_EQ(changed != base, !c.equal);
    }
}

// After the original's table, label, vertices and outline are changed or freed, both the copy and
// the assigned part keep their own values.
TEST(Part, CopiesAreDeep)
{
    t_part original = sized(500, 300);
    original.label = "Door";
    set_outline(original, rectangle);
    double angles[3] = {0, 90, 180};
    original.set_rotation_table(angles, 3);

    t_part copy(original);
    t_part assigned;
    assigned = original;
    original.rotation_table[0] = 45;
    original.label = "Changed";
    original.shape.shape->main_shape->polygon->vertices[0].point.x = -10;
    original.set_rotation_table(nullptr, 0);
    original.shape.delete_shape();

    for (const t_part* p : {&copy, &assigned}) {
        ASSERT_EQ(p->rotation_table_count, 3);
        EXPECT_EQ(p->rotation_table[0], 0);
        EXPECT_STREQ(p->label.c_str(), "Door");
        ASSERT_TRUE(p->has_outline());
        EXPECT_EQ(p->shape.shape->main_shape->polygon->vertices[0].point.x, 0);
    }
    assigned = assigned;
    EXPECT_EQ(assigned.rotation_table_count, 3);
    // Assigning a default part releases the table back to null and removes the outline.
    assigned = t_part();
    EXPECT_EQ(assigned.rotation_table, nullptr);
    EXPECT_FALSE(assigned.has_outline());
}

// Rounding to sixteenths sends the length 10 1/64 (a quarter of a sixteenth) up to 10 1/16, while
// the same grinding value drops to 10. 10 31/32 becomes 11, and a value already on the grid is
// unchanged.
TEST(Part, RoundToFraction)
{
    t_part p;
    p.length = size_of("10 1/64");
    p.width = size_of("10 31/32");
    p.grinding.top = size_of("10 1/64");
    p.grinding.right = size_of("2 15/16");
    EXPECT_TRUE(p.round_to_fraction(16));
    EXPECT_EQ(text_of(p.length), "10 1/16");
    EXPECT_EQ(text_of(p.width), "11");
    EXPECT_EQ(text_of(p.grinding.top), "10");
    EXPECT_EQ(text_of(p.grinding.right), "2 15/16");

    // 10.3 has no exact fraction form, so nothing is rounded and false is returned.
    t_part decimals = sized(10.3, 20);
    EXPECT_FALSE(decimals.round_to_fraction(8));
    EXPECT_EQ(decimals.length.to_double(), 10.3);
}

TEST(Part, OutlineRoundTripEqualsThePartBuiltInMemory)
{
    // An outline with a notch and a hole: written, read back, the same part
    // (outlines compare their areas too, which the reader computes).
    t_part p;
    set_outline(p, {{0, 0}, {500, 0}, {500, 300}, {300, 300}, {300, 200}, {0, 200}});
    t_polygon* hole = new t_polygon(3);
    hole->vertices[0] = t_point(100, 50);
    hole->vertices[1] = t_point(200, 50);
    hole->vertices[2] = t_point(150, 150);
    hole->compute_area();
    hole->update_bounding_box();
    t_simple_shape* hole_shape = new t_simple_shape(hole);
    hole_shape->update_bounding_box();
    p.shape.shape->holes->push_back(hole_shape);
    p.shape.filename = "notch.dxf";
    p.length = 500;
    p.width = 300;
    p.label = "side";
    p.allow_rotation = 1;  // a true-shape row holds no grain: it reads as free to turn
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    ASSERT_TRUE(p.write_xml_true_shape(row));

    t_part back;
    ASSERT_TRUE(back.read_xml(row));
    ASSERT_TRUE(back.has_outline());
    // The notched outline covers 500 × 200 plus 200 × 100, which is 120000. The hole is a triangle
    // with base 100 and height 100, area 5000.
    EXPECT_DOUBLE_EQ(back.shape.shape->main_shape->polygon->area, 500.0 * 200 + 200.0 * 100);
    ASSERT_EQ(back.shape.shape->hole_count(), 1);
    EXPECT_DOUBLE_EQ(back.shape.shape->hole_at(0)->polygon->area, 100.0 * 100 / 2);
    EXPECT_TRUE(back.shape == p.shape);
    EXPECT_TRUE(p.shape == back.shape);
    EXPECT_TRUE(back == p);
    EXPECT_TRUE(p == back);
}
