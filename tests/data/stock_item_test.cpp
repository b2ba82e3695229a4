/*
 * Unit tests for the stock item record: defaults, deep copies, which fields equality compares, the
 * linear, rectangular, true-shape and nestable predicates, rounding to a fraction, and the XML
 * forms it writes and reads. Helpers build items with plain sizes, attach a polygon outline, read
 * an item from a row of child elements, and flatten written children into "name=text" lines with
 * nested elements in braces. The reading tests cover missing children, empty texts and older
 * element names, and check which element wins when both are present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/stock_item.h"

namespace {

t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// "name=text" lines of the children of an element, nested elements in braces.
std::string children_of(pugi::xml_node element)
{
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        out += child.name();
        // An element whose first child is an element prints as a nested block, so the trim element
        // shows as trim{...}; one with text or no child prints as name=text, an empty text giving
        // "name=".
        if (child.first_child() && child.first_child().type() == pugi::node_element)
            out += "{" + children_of(child) + "}";
        else
            out += std::string("=") + child.text().get();
        out += "\n";
    }
    return out;
}

t_stock_item sheet(double length, double width)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    return item;
}

void set_outline(t_stock_item& item, const std::vector<t_point>& corners)
{
    // Drops any outline the item has, then attaches one polygon holding the corners; the polygon's
    // box and area are computed before it is attached, and the main shape's box is updated after.
    item.shape.delete_shape();
    item.shape.shape = new t_shape();
    t_polygon* polygon = new t_polygon((int)corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
        polygon->vertices[i] = corners[i];
    polygon->update_bounding_box();
    polygon->compute_area();
    item.shape.shape->main_shape->polygon = polygon;
    item.shape.shape->main_shape->update_bounding_box();
}

t_stock_item read_row(const std::string& children)
{
    pugi::xml_document doc;
    // Wraps the children in a row element and reads a fresh item from it, failing the test if the
    // text does not parse or read_xml answers false.
    EXPECT_TRUE(doc.load_string(("<row>" + children + "</row>").c_str())) << children;
    t_stock_item item;
    EXPECT_TRUE(item.read_xml(doc.child("row")));
    return item;
}

std::string trims_of(const t_stock_item& item)
{
    // The four trims as text, comma separated, in top, left, bottom, right order.
    return text_of(item.trim.top) + "," + text_of(item.trim.left) + "," + text_of(item.trim.bottom) + "," +
           text_of(item.trim.right);
}

}  // namespace

TEST(StockItem, DefaultsAndDeepCopies)
{
    t_stock_item item;
    EXPECT_EQ(item.kind, 2);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.grain, -1);
    EXPECT_EQ(item.id, -1);
    EXPECT_EQ(item.index, -1);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.price, 0);
    EXPECT_EQ(item.priority, 0);
    EXPECT_EQ(item.format_flag_1, 2);
    EXPECT_EQ(item.format_flag_2, 2);
    EXPECT_FALSE(item.has_outline());

    t_stock_item shaped = sheet(500, 300);
    set_outline(shaped, {{0, 0}, {500, 0}, {500, 300}, {0, 300}});
    shaped.label = "offcut";
    t_stock_item copy(shaped);
    t_stock_item assigned;
    assigned = shaped;
    // Assigning an item to itself must leave its outline and label in place.
    assigned = assigned;  // to itself: nothing happens
    for (const t_stock_item* other : {&copy, &assigned}) {
        ASSERT_TRUE(other->has_outline());
        // Each copy owns its own outline and label storage: the pointers differ from the source
        // while the items still compare equal.
        EXPECT_NE(other->shape.shape, shaped.shape.shape);
        EXPECT_NE(other->label.data, shaped.label.data);
        EXPECT_TRUE(*other == shaped);
    }
}

TEST(StockItem, EqualityLeavesOutQuantityIdIndexAndLetterCase)
{
    t_stock_item base = sheet(2800, 2070);
    base.material = "Oak";
    base.label = "Sheet A";
    base.price = 12.5;
    base.trim.top = 10;

    t_stock_item same = base;
    same.quantity = 7;
    same.id = 99;
    same.index = 4;
    same.material = "OAK";
    same.label = "sheet a";
    // Price and length differ by 5e-7 here and still compare equal, while the table below shows
    // that 2e-6 on price and 1e-5 on length do not.
    same.price = 12.5 + 5e-7;
    same.length = 2800.0000005;
    EXPECT_TRUE(base == same);

    // Each change alters one field of a copy of base and names it, so a failing check says which
    // field equality missed.
    struct t_change {
        const char* name;
        void (*apply)(t_stock_item&);
    } changes[] = {
        {"price", [](t_stock_item& i) { i.price += 2e-6; }},
        {"length", [](t_stock_item& i) { i.length = 2800.00001; }},
        {"width", [](t_stock_item& i) { i.width = 2071; }},
        {"grain", [](t_stock_item& i) { i.grain = 1; }},
        {"use_it", [](t_stock_item& i) { i.use_it = 0; }},
        {"material", [](t_stock_item& i) { i.material = "Beech"; }},
        {"label", [](t_stock_item& i) { i.label = "Sheet B"; }},
        {"trim", [](t_stock_item& i) { i.trim.right = 1; }},
        {"priority", [](t_stock_item& i) { i.priority = 1; }},
        {"kind", [](t_stock_item& i) { i.kind = 1; }},
        {"format flag 1", [](t_stock_item& i) { i.format_flag_1 = 0; }},
        {"format flag 2", [](t_stock_item& i) { i.format_flag_2 = 0; }},
        {"outline", [](t_stock_item& i) { set_outline(i, {{0, 0}, {2800, 0}, {2800, 2070}, {0, 2070}}); }},
    };
    for (const t_change& change : changes) {
        t_stock_item other = base;
        change.apply(other);
        EXPECT_FALSE(base == other) << change.name;
        EXPECT_TRUE(base != other) << change.name;
    }
}

TEST(StockItem, Predicates)
{
    struct t_case {
        const char* name;
        t_stock_item item;
        bool linear, rectangular, true_shape, nestable;
    };
    // kind 1 makes a 6000 x 40 item linear although both sizes are above 0.
    t_stock_item bar = sheet(6000, 40);
    bar.kind = 1;
    // These items are 1 x 1, so their answers come from the outlines: an axis-aligned 500 x 300
    // outline is rectangular, a tilted quadrilateral or a triangle is true shape, and every
    // outlined item is nestable.
    t_stock_item square = sheet(1, 1);
    set_outline(square, {{0, 0}, {500, 0}, {500, 300}, {0, 300}});
    t_stock_item tilted = sheet(1, 1);
    set_outline(tilted, {{0, 0}, {500, 10}, {490, 310}, {-10, 300}});
    t_stock_item triangle = sheet(1, 1);
    set_outline(triangle, {{0, 0}, {500, 0}, {0, 300}});
    // A size of 0 makes an item linear, a width of 5e-7 is neither linear nor rectangular, and in
    // these cases only rectangular or outlined items are nestable.
    std::vector<t_case> cases = {
        {"no outline, length 0", sheet(0, 2070), true, false, false, false},
        {"no outline, width 0", sheet(6000, 0), true, false, false, false},
        {"2800 x 2070", sheet(2800, 2070), false, true, false, true},
        {"width 5e-7 is not above 0", sheet(2800, 5e-7), false, false, false, false},
        {"kind 1", bar, true, false, false, false},
        {"rectangle outline", square, false, true, false, true},
        {"tilted outline", tilted, false, false, true, true},
        {"triangle outline", triangle, false, false, true, true},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.is_linear(), c.linear);
        EXPECT_EQ(c.item.is_rectangular(), c.rectangular);
        EXPECT_EQ(c.item.is_true_shape(), c.true_shape);
        EXPECT_EQ(c.item.is_nestable(), c.nestable);
    }
}

TEST(StockItem, RoundToFractionRoundsSizesDownAndTrimsUp)
{
    t_stock_item item;
    item.length = size_of("100 1/64");
    item.width = size_of("50 31/32");
    item.trim.top = size_of("0 1/64");
    item.trim.left = size_of("2 1/2");
    // With step 16, sizes round down and trims up: 100 1/64 becomes 100, 50 31/32 becomes 50
    // 15/16, trim 0 1/64 becomes 0 1/16, and 2 1/2, already on the step, stays; the call answers
    // true.
    EXPECT_TRUE(item.round_to_fraction(16));
    EXPECT_EQ(text_of(item.length), "100");
    EXPECT_EQ(text_of(item.width), "50 15/16");
    EXPECT_EQ(text_of(item.trim.top), "0 1/16");
    EXPECT_EQ(text_of(item.trim.left), "2 1/2");

    t_stock_item plain = sheet(100.3, 50);
    // A decimal size such as 100.3 is left as it is and the call answers false.
    EXPECT_FALSE(plain.round_to_fraction(16));
    EXPECT_EQ(text_of(plain.length), "100.3");
}

TEST(StockItem, WriteFormsHaveTheirChildrenInOrder)
{
    t_stock_item item = sheet(2800, 2070);
    item.quantity = 3;
    item.grain = 2;
    item.label = "A";
    item.material = "Oak";
    item.price = 12.5;
    item.trim.top = 10;
    item.priority = 4;
    item.id = 8;
    item.use_it = 0;
    item.kind = 1;  // never written
    item.index = 5;

    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    EXPECT_TRUE(item.write_xml(row));
    // The full form writes trim as a nested element between material and price, writes price with
    // six decimals, and leaves out kind and index.
    EXPECT_EQ(children_of(row),
              "length=2800\nwidth=2070\nquantity=3\ngrain=2\nlabel=A\nmaterial=Oak\n"
              "trim{top_thick=10\nleft_thick=0\nbottom_thick=0\nright_thick=0\n}\n"
              "price=12.500000\npriority=4\nid=8\nuse_it=0\n");

    // The linear form drops grain and trim; the true-shape form gives the same children when the
    // item has no outline.
    const char* short_form = "length=2800\nwidth=2070\nquantity=3\nlabel=A\nmaterial=Oak\n"
                             "price=12.500000\npriority=4\nid=8\nuse_it=0\n";
    pugi::xml_node linear = doc.append_child("row");
    EXPECT_TRUE(item.write_xml_linear(linear));
    EXPECT_EQ(children_of(linear), short_form);
    pugi::xml_node no_outline = doc.append_child("row");
    EXPECT_TRUE(item.write_xml_true_shape(no_outline));
    EXPECT_EQ(children_of(no_outline), short_form);

    set_outline(item, {{0, 0}, {500, 0}, {500, 300}, {0, 300}});
    item.shape.filename = "offcut.dxf";
    pugi::xml_node shaped = doc.append_child("row");
    item.write_xml_true_shape(shaped);
    // With an outline the true-shape form starts with filename and then shape.
    ASSERT_STREQ(shaped.first_child().name(), "filename");
    ASSERT_STREQ(shaped.first_child().next_sibling().name(), "shape");
    t_stock_item back;
    back.read_xml(shaped);
    ASSERT_TRUE(back.has_outline());
    EXPECT_EQ(back.length.to_double(), 500);  // the outline's box gives the sizes
    EXPECT_EQ(back.width.to_double(), 300);
    EXPECT_STREQ(back.shape.filename.c_str(), "offcut.dxf");
}

TEST(StockItem, ReadingDefaultsAndOlderForms)
{
    t_stock_item empty = read_row("");
    // An empty row reads as a default item.
    EXPECT_TRUE(empty == t_stock_item());
    EXPECT_EQ(empty.quantity, 1);
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.use_it, 1);

    // The older one-element-per-side trims; the "trim" element wins over them.
    EXPECT_EQ(trims_of(read_row("<trim_top>10</trim_top><trim_left>5</trim_left>")), "10,5,0,0");
    EXPECT_EQ(trims_of(read_row("<trim_top>10</trim_top><trim_left>5</trim_left><trim_bottom>1 1/2</trim_bottom>"
                                "<trim_right>2</trim_right>")),
              "10,5,1 1/2,2");
    // When a trim element is present the older trim_top is ignored: top reads 0, and the sides
    // missing from trim become 0.
    EXPECT_EQ(trims_of(read_row("<trim_top>10</trim_top><trim><left_thick>3</left_thick></trim>")), "0,3,0,0");

    // use_it reads as 1 for positive numbers and 0 for zero or negative ones, defaults to 1, falls
    // back to useit when use_it is absent, and use_it wins when both are present.
    struct t_use_case {
        const char* children;
        int use_it;
    } uses[] = {
        {"<use_it>0</use_it>", 0},
        {"<use_it>1</use_it>", 1},
        {"<use_it>2</use_it>", 1},
        {"<use_it>-1</use_it>", 0},
        {"", 1},
        {"<useit>0</useit>", 0},
        {"<useit>1</useit>", 1},
        {"<use_it>1</use_it><useit>0</useit>", 1},
        {"<use_it>0</use_it><useit>1</useit>", 0},
    };
    for (const t_use_case& c : uses)
        EXPECT_EQ(read_row(c.children).use_it, c.use_it) << c.children;

    // "height" marks the older size names: width from "height", length from "width".
    t_stock_item old = read_row("<width>2800</width><height>2070</height><length>1</length>");
    // With height present, length is taken from width and width from height, and the length
    // element is ignored: 2800 and 2070 here.
    EXPECT_EQ(old.length.to_double(), 2800);
    EXPECT_EQ(old.width.to_double(), 2070);

    t_stock_item values = read_row("<grain></grain><price>3.25</price><priority>-2</priority><id>17</id>"
                                   "<quantity>9</quantity><label>L</label><material>M</material>");
    EXPECT_EQ(values.grain, -1);  // an empty grain is not set
    EXPECT_EQ(values.price, 3.25);
    EXPECT_EQ(values.priority, -2);
    EXPECT_EQ(values.id, 17);
    EXPECT_EQ(values.quantity, 9);
    EXPECT_STREQ(values.label.c_str(), "L");
    EXPECT_STREQ(values.material.c_str(), "M");
    // A grain element with text is read.
    EXPECT_EQ(read_row("<grain>1</grain>").grain, 1);
}
