// Display lists of free-form outlines, sets of outlines and nested sheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/true_shape_drawing.h"
#include "true_shape_test_util.h"

using namespace true_shape_test;

namespace {

// One item of a layer as plain values: kind, pen colour, fill colour and
// kind, and the box of the item.
struct t_item {
    std::string kind;
    int32_t pen;
    int32_t fill;
    int32_t fill_kind;
    double min_x, min_y, max_x, max_y;
    // Names and colours compare exactly, while box corners get a 1e-9 tolerance because arc
    // extents are computed in floating point.
    bool operator==(const t_item& o) const
    {
        return kind == o.kind && pen == o.pen && fill == o.fill && fill_kind == o.fill_kind &&
               std::abs(min_x - o.min_x) < 1e-9 && std::abs(min_y - o.min_y) < 1e-9 &&
               std::abs(max_x - o.max_x) < 1e-9 && std::abs(max_y - o.max_y) < 1e-9;
    }
};

// Lets gtest print items that do not match.
std::ostream& operator<<(std::ostream& out, const t_item& i)
{
    return out << "{" << i.kind << " pen " << i.pen << " fill " << i.fill << "/" << i.fill_kind << " (" << i.min_x
               << ", " << i.min_y << ")-(" << i.max_x << ", " << i.max_y << ")}";
}

// Circles first, then polygons, each in list order; nothing else may be there.
std::vector<t_item> items_of(const t_drawing& drawing, int index)
{
    std::vector<t_item> items;
    const t_drawing_layer* layer = drawing.layer_at(index);
    // layer_at gives nullptr past the last layer, so a missing layer reads as an empty item list.
    if (layer == nullptr)
        return items;
    // Only circles and polygons may be in the layer; any line, rectangle, text or other item fails
    // the test.
    EXPECT_EQ(layer->line_count() + layer->rectangle_count() + layer->texts.count + layer->other_item_count(), 0);
    for (const t_list_node* n = layer->circles.head; n; n = n->next) {
        const t_drawing_circle& c = *static_cast<const t_drawing_circle*>(n->item);
        // A circle's box is its centre plus or minus its radius.
        items.push_back({"circle", c.pen.colour, c.fill.colour, c.fill.kind, c.x - c.radius, c.y - c.radius,
                         c.x + c.radius, c.y + c.radius});
        EXPECT_EQ(c.pen.width, 1);
    }
    for (const t_list_node* n = layer->polygons.head; n; n = n->next) {
        const t_drawing_polygon& p = *static_cast<const t_drawing_polygon*>(n->item);
        const t_bounding_box& b = p.outline->bbox;
        // A polygon's box is taken from the outline's stored bbox.
        items.push_back({"polygon", p.pen.colour, p.fill.colour, p.fill.kind, b.min.x, b.min.y, b.max.x, b.max.y});
        EXPECT_EQ(p.pen.width, 1);
    }
    return items;
}

std::vector<std::string> layer_names(const t_drawing& drawing)
{
    std::vector<std::string> names;
    for (const t_list_node* n = drawing.layers.head; n; n = n->next) {
        const t_drawing_layer* layer = static_cast<const t_drawing_layer*>(n->item);
        // A layer without a name is listed as "(null)" instead of crashing the string conversion.
        names.push_back(layer->name ? layer->name : "(null)");
    }
    return names;
}

TEST(TrueShapeDrawing, OutlineWithItsHoles)
{
    t_shape shape;
    set_polygon(*shape.main_shape, d_shape(0, 0));
    shape.holes->push_back(new t_simple_shape(new t_circle(100, 100, 50)));
    shape.holes->push_back(new t_simple_shape(polygon_through({t_point(10, 10), t_point(40, 10), t_point(10, 40)})));
    t_drawing drawing;
    build_true_shape_outline_drawing(shape, drawing);
    EXPECT_EQ(layer_names(drawing), std::vector<std::string>{"first layer"});
    // The circular hole comes first because items_of lists circles before polygons, not because of
    // the order of the holes.
    const std::vector<t_item> expected = {
        {"circle", 0, 0xffffff, 2, 50, 50, 150, 150},
        {"polygon", 0, 0xffffff, 2, 0, 0, 300, 200},  // the half circle reaches x 300
        {"polygon", 0, 0xffffff, 2, 10, 10, 40, 40},
    };
    EXPECT_EQ(items_of(drawing, 0), expected);
    // The bounds follow the main outline, including the arc that bulges out to x 300.
    EXPECT_EQ(drawing.bounds.min.x, 0);
    EXPECT_NEAR(drawing.bounds.max.x, 300, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.y, 200, 1e-9);

    // A round outline is a circle item.
    t_shape disc;
    set_circle(*disc.main_shape, 5, 5, 5);
    t_drawing round;
    build_true_shape_outline_drawing(disc, round);
    EXPECT_EQ(items_of(round, 0), (std::vector<t_item>{{"circle", 0, 0xffffff, 2, 0, 0, 10, 10}}));

    // Without a main outline nothing is added, not even the layer.
    t_shape empty;
    t_drawing none;
    build_true_shape_outline_drawing(empty, none);
    EXPECT_EQ(none.layers.count, 0);
    // A cleared shape likewise draws nothing.
    empty.clear();
    build_true_shape_outline_drawing(empty, none);
    EXPECT_EQ(none.layers.count, 0);
}

TEST(TrueShapeDrawing, ShapeSetMarksTheCurrentAndTheSelectedItems)
{
    t_shape_set set;
    t_shape_set_item* first = set.add(new t_simple_shape(new t_circle(0, 0, 10)));
    t_shape_set_item* second = set.add(new t_simple_shape(polygon_through({t_point(0, 0), t_point(5, 0), t_point(0, 5)})));
    set.add(new t_simple_shape(new t_circle(100, 0, 1)));
    t_shape_set_item* fourth = set.add(new t_simple_shape(new t_circle(0, 100, 2)));
    set.current = second;
    // The selected items get pen 0xff00, the current item pen 255 and the others pen 0; toggling
    // two items selects both whatever the order.
    set.toggle_selected(fourth);
    set.toggle_selected(first);
    t_drawing drawing;
    build_shape_set_drawing(set, drawing);
    EXPECT_EQ(layer_names(drawing), std::vector<std::string>{"first layer"});
    const std::vector<t_item> expected = {
        {"circle", 0xff00, 0xffffff, 2, -10, -10, 10, 10},
        {"circle", 0, 0xffffff, 2, 99, -1, 101, 1},
        {"circle", 0xff00, 0xffffff, 2, -2, 98, 2, 102},
        {"polygon", 255, 0xffffff, 2, 0, 0, 5, 5},
    };
    EXPECT_EQ(items_of(drawing, 0), expected);
    // The bounds span every item: -10 from the first circle and 102 from the fourth.
    EXPECT_EQ(drawing.bounds.min.x, -10);
    EXPECT_EQ(drawing.bounds.max.y, 102);

    t_shape_set empty;
    t_drawing none;
    build_shape_set_drawing(empty, none);
    EXPECT_EQ(none.layers.count, 0);
}

TEST(TrueShapeDrawing, ColouredSheetPutsEveryNestingLevelOnItsOwnLayers)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    t_interface_settings_data settings;
    settings.show_info_2d.show_color_pieces_2d = 1;
    t_drawing drawing;
    build_true_shape_sheet_drawing(sheet, drawing, settings);
    // The coloured mode puts each nesting level on a p#n layer and its holes on h#n, between the
    // "sheet" layer and "sheet_holes".
    EXPECT_EQ(layer_names(drawing),
              (std::vector<std::string>{"sheet", "p#0", "h#0", "p#1", "h#1", "sheet_holes"}));
    EXPECT_EQ(items_of(drawing, 0), (std::vector<t_item>{{"polygon", 0, 0xffffff, 2, 100, 50, 1100, 650}}));
    // Level-0 pieces are filled with their own colour, fill kind 0.
    EXPECT_EQ(items_of(drawing, 1), (std::vector<t_item>{{"polygon", 0, 0x0000ff, 0, 110, 60, 410, 260},
                                                         {"polygon", 0, 0xff0000, 0, 600, 100, 900, 300}}));
    // Holes of pieces are drawn with pen 0xff0000 and a white fill.
    EXPECT_EQ(items_of(drawing, 2), (std::vector<t_item>{{"circle", 0xff0000, 0xffffff, 0, 150, 100, 270, 220},
                                                         {"polygon", 0xff0000, 0xffffff, 0, 130, 80, 170, 120}}));
    EXPECT_EQ(items_of(drawing, 3), (std::vector<t_item>{{"circle", 0, 0x00ff00, 0, 170, 120, 250, 200}}));
    // The disc on level 1 has no holes, yet its h#1 layer still exists.
    EXPECT_TRUE(items_of(drawing, 4).empty());
    EXPECT_EQ(items_of(drawing, 5), (std::vector<t_item>{{"circle", 255, 0xffffff, 0, 970, 520, 1030, 580}}));
    EXPECT_EQ(drawing.bounds.min.x, 100);
    EXPECT_EQ(drawing.bounds.min.y, 50);
    EXPECT_EQ(drawing.bounds.max.x, 1100);
    EXPECT_EQ(drawing.bounds.max.y, 650);

    // Without pieces inside others there is one level; a negative level
    // counts as level 0.
    sheet.pieces[1].inside_other_part = -2;
    t_drawing flat;
    build_true_shape_sheet_drawing(sheet, flat, settings);
    EXPECT_EQ(layer_names(flat), (std::vector<std::string>{"sheet", "p#0", "h#0", "sheet_holes"}));
    EXPECT_EQ(items_of(flat, 1).size(), 3u);
}

TEST(TrueShapeDrawing, PlainSheetDrawsEverythingOnOneLayer)
{
    t_true_shape_sheet sheet;
    make_sample_sheet(sheet);
    t_interface_settings_data settings;
    settings.show_info_2d.show_color_pieces_2d = 0;
    t_drawing drawing;
    build_true_shape_sheet_drawing(sheet, drawing, settings);
    EXPECT_EQ(layer_names(drawing), std::vector<std::string>{"sheet"});
    // In the plain mode every item lands on the "sheet" layer with fill kind 2, except the sheet's
    // own hole, which keeps fill kind 0.
    const std::vector<t_item> expected = {
        {"circle", 0xff0000, 0xffffff, 2, 150, 100, 270, 220},  // the tab's hole
        {"circle", 0, 0xffffff, 2, 170, 120, 250, 200},         // the disc
        {"circle", 255, 0xffffff, 0, 970, 520, 1030, 580},      // the sheet's hole, filled white
        {"polygon", 0, 0xffffff, 2, 100, 50, 1100, 650},        // the stock
        {"polygon", 0, 0xffffff, 2, 110, 60, 410, 260},         // the tab
        {"polygon", 0xff0000, 0xffffff, 2, 130, 80, 170, 120},  // its triangular hole
        {"polygon", 0, 0xffffff, 2, 600, 100, 900, 300},        // the triangle
    };
    EXPECT_EQ(items_of(drawing, 0), expected);

    // A sheet without outline or pieces still gets its layer, and the
    // bounds stay empty.
    t_true_shape_sheet empty;
    t_drawing none;
    build_true_shape_sheet_drawing(empty, none, settings);
    EXPECT_EQ(layer_names(none), std::vector<std::string>{"sheet"});
    EXPECT_TRUE(items_of(none, 0).empty());
    // With nothing drawn the bounds stay inverted, max below min.
    EXPECT_LT(none.bounds.max.x, none.bounds.min.x);
}

TEST(TrueShapeDrawing, OutlineBoxTakesArcsAndLeavesTheShapeAlone)
{
    t_simple_shape tab;
    set_polygon(tab, d_shape(10, 20));
    // The stale box checks that the outline box is computed from the geometry and that the
    // computed box is not written back into the shape.
    tab.bbox.set(1, 1, 0, 0, 1, 1);  // a stale box
    const t_bounding_box box = true_shape_outline_box(tab);
    EXPECT_NEAR(box.min.x, 10, 1e-9);
    EXPECT_NEAR(box.min.y, 20, 1e-9);
    // The half-circle arc about (210, 120) with radius 100 pushes max x from 210 to 310.
    EXPECT_NEAR(box.max.x, 310, 1e-9);
    EXPECT_NEAR(box.max.y, 220, 1e-9);
    EXPECT_NEAR(box.L, 300, 1e-9);
    EXPECT_EQ(tab.bbox.max.x, 1);  // untouched

    t_simple_shape disc;
    set_circle(disc, 0, 0, 3);
    EXPECT_EQ(true_shape_outline_box(disc).max.x, 3);
    const t_bounding_box none = true_shape_outline_box(t_simple_shape());
    // A shape with no outline yields an inverted box.
    EXPECT_GT(none.min.x, none.max.x);
}

}  // namespace
