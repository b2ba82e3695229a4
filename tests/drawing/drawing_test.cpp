// The display list: adds by layer index, bounds, clearing.

#include <gtest/gtest.h>

#include <vector>

#include "drawing/drawing.h"
#include "drawing/drawing_values.h"
#include "drawing_test_util.h"

using namespace drawing_test;

namespace {

// layer_at is only given indices of layers that exist.
int rectangles_in(const t_drawing& drawing, int layer) { return drawing.layer_at(layer)->rectangles.count; }

TEST(Drawing, NewDrawingIsEmpty)
{
    t_drawing drawing;
    EXPECT_EQ(drawing.layers.count, 0);
    // Bounds start inverted, with min at 1.79769e307 and max at its negative, so the first shape
    // measured sets both; L and W start at 0.
    EXPECT_EQ(drawing.bounds.min.x, 1.79769e307);
    EXPECT_EQ(drawing.bounds.max.y, -1.79769e307);
    EXPECT_EQ(drawing.bounds.L, 0);
    EXPECT_EQ(drawing.bounds.W, 0);
}

TEST(Drawing, LayerIndexIsFoundAsTheListFindsItems)
{
    t_drawing none;
    // Every add here returns 0 whether or not it lands; with no layers, nothing is created.
    EXPECT_EQ(none.add_rectangle(0, 0, 0, 1, 1), 0);
    EXPECT_EQ(none.add_text(0, "a", t_font_info(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 1), 0);
    EXPECT_EQ(none.layers.count, 0);

    t_drawing drawing;
    drawing.add_layer("first");
    drawing.add_layer(nullptr);
    // Indices -3, 5 and 2 lie outside the two layers and are dropped, so layers 0 and 1 get one
    // rectangle each.
    EXPECT_EQ(drawing.add_rectangle(-3, 0, 0, 1, 1), 0);
    EXPECT_EQ(drawing.add_rectangle(5, 0, 0, 1, 1), 0);
    EXPECT_EQ(drawing.add_rectangle(2, 0, 0, 1, 1), 0);
    // This form takes pen width, pen colour, fill colour and fill kind before the box: pen (1,
    // 0xff) and fill (0xabc, 1).
    EXPECT_EQ(drawing.add_rectangle(1, 1, 0xff, 0xabc, 1, 0, 0, 1, 1), 0);
    EXPECT_EQ(rectangles_in(drawing, 0), 1);
    EXPECT_EQ(rectangles_in(drawing, 1), 1);
    EXPECT_STREQ(drawing.layer_at(0)->name, "first");
    // A layer added with a null name keeps null rather than an empty string.
    EXPECT_EQ(drawing.layer_at(1)->name, nullptr);
    const t_drawing_rectangle* r = static_cast<const t_drawing_rectangle*>(drawing.layer_at(1)->rectangles.front());
    EXPECT_EQ(r->pen, t_drawing_pen(1, 0xff));
    EXPECT_EQ(r->fill, t_drawing_fill(0xabc, 1));
    const t_drawing_rectangle* plain =
        static_cast<const t_drawing_rectangle*>(drawing.layer_at(0)->rectangles.front());
    // Without pen and fill, a rectangle gets a width-1 pen of colour 0 and a white fill of kind 0.
    EXPECT_EQ(plain->pen, t_drawing_pen(1, 0));
    EXPECT_EQ(plain->fill, t_drawing_fill(0xffffff, 0));
}

TEST(Drawing, EveryAddGoesToItsOwnListInOrder)
{
    t_drawing drawing;
    drawing.add_layer("draw");
    drawing.add_line(0, 1, 0xff00, 0, 0, 1, 1);
    // The short add_line takes no pen and gets the default t_drawing_pen.
    drawing.add_line(0, 2, 2, 3, 3);
    drawing.add_circle(0, 1, 0, 0xffffff, 2, 5, 5, 1);
    t_polygon triangle(t_vertex(0, 0, 0), t_vertex(4, 0, 0), t_vertex(0, 3, 0));
    drawing.add_polygon(0, &triangle, 1, 0, 0xffffff, 2);
    // The null outline is refused, so only the triangle counts.
    drawing.add_polygon(0, nullptr, 1, 0, 0xffffff, 2);  // refused: nothing to draw or measure
    drawing.add_text(0, "Oak", nullptr, 9, 1, 0, 1, 2, 90, 1, 0, 0, 0, 1);
    const t_drawing_layer* layer = drawing.layer_at(0);
    EXPECT_EQ(layer->line_count(), 2);
    EXPECT_EQ(layer->circle_count(), 1);
    EXPECT_EQ(layer->polygon_count(), 1);
    EXPECT_EQ(layer->texts.count, 1);
    const t_drawing_line* second = static_cast<const t_drawing_line*>(layer->lines.item_at(1));
    EXPECT_EQ(second->x1, 2);
    EXPECT_EQ(second->pen, t_drawing_pen());
    const t_drawing_text* text = static_cast<const t_drawing_text*>(layer->texts.front());
    // The size 9, italic 1 and angle 90 checked below come from the add_text arguments.
    EXPECT_STREQ(text->font.name, "Times New Roman");  // a text without face
    EXPECT_EQ(text->font.size, 9);
    EXPECT_EQ(text->font.italic, 1);
    EXPECT_EQ(text->angle, 90);
    // The polygon is a copy: changing the caller's outline changes nothing.
    triangle.vertices[1].point.x = 100;
    const t_drawing_polygon* polygon = static_cast<const t_drawing_polygon*>(layer->polygons.front());
    EXPECT_EQ(polygon->outline->vertices[1].point.x, 4);
    EXPECT_EQ(polygon->has_arcs, 0);
}

TEST(Drawing, ItemConstructorsTakeTheirFlagsAndDefaults)
{
    // flag is 1 for a plain unrotated text and 0 once an angle or a font is given.
    EXPECT_EQ(t_drawing_text().flag, 1);
    EXPECT_EQ(t_drawing_text().text, nullptr);
    EXPECT_EQ(t_drawing_text("a", 1, 2).flag, 1);
    t_drawing_text turned("a", 1, 2, 90);
    EXPECT_EQ(turned.flag, 0);
    EXPECT_EQ(turned.angle, 90);
    t_font_info font("Arial", 14, 0, 1);
    t_drawing_text with_font("abc", font);
    EXPECT_EQ(with_font.flag, 0);
    EXPECT_STREQ(with_font.font.name, "Arial");
    EXPECT_EQ(with_font.font.bold, 1);
    EXPECT_STREQ(with_font.text, "abc");
    // The default font is "Times New Roman" at size 12.
    EXPECT_STREQ(t_drawing_text().font.name, "Times New Roman");
    EXPECT_EQ(t_drawing_text().font.size, 12);

    t_drawing_line line(t_point(1, 2), t_point(3, 4), t_drawing_pen(3, 7));
    EXPECT_EQ(line.y2, 4);
    EXPECT_EQ(line.pen.width, 3);
    t_drawing_rectangle r(t_point(1, 2), 5, 6);
    EXPECT_EQ(r.height, 6);
    EXPECT_EQ(r.fill, t_drawing_fill());
    t_drawing_circle c(t_point(1, 2), t_drawing_pen(2, 5), t_drawing_fill(1, 1), 7);
    EXPECT_EQ(c.radius, 7);
    EXPECT_EQ(c.fill.kind, 1);
    t_drawing_polygon empty;
    EXPECT_EQ(empty.outline, nullptr);
    // Building from a null outline leaves it null rather than making an empty polygon.
    t_drawing_polygon from_null(nullptr, 1, 0, 0, 0);
    EXPECT_EQ(from_null.outline, nullptr);
}

TEST(Drawing, BoundsCoverClosedShapesOnly)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_layer("b");
    // Only circles and rectangles are measured, across all layers. The circle at (10, 10) with
    // radius 5 reaches 15 and the rectangle starts at 0, so the box is 0 to 15. The line out to
    // ±100 and the text at 500 are ignored.
    drawing.add_circle(1, 1, 0, 0, 0, 10, 10, 5);
    drawing.add_rectangle(0, 0, 0, 4, 4);
    drawing.add_line(0, -100, -100, 100, 100);
    drawing.add_text(0, "far", t_font_info(), t_drawing_pen(), t_drawing_fill(), 500, 500, 0, 1);
    drawing.update_bounds();
    EXPECT_EQ(drawing.bounds.min.x, 0);
    EXPECT_EQ(drawing.bounds.min.y, 0);
    EXPECT_EQ(drawing.bounds.max.x, 15);
    EXPECT_EQ(drawing.bounds.max.y, 15);
    EXPECT_EQ(drawing.bounds.L, 15);
    EXPECT_EQ(drawing.bounds.W, 15);
}

TEST(Drawing, BoundsWithoutClosedShapesStayEmpty)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_line(0, 0, 0, 10, 10);
    drawing.add_text(0, "t", t_font_info(), t_drawing_pen(), t_drawing_fill(), 1, 1, 0, 1);
    drawing.update_bounds();
    EXPECT_EQ(drawing.bounds.min.x, 1.79769e307);
    EXPECT_EQ(drawing.bounds.min.y, 1.79769e307);
    EXPECT_EQ(drawing.bounds.max.x, -1.79769e307);
    // With nothing closed the box stays inverted, and L and W come out negative, unlike the 0 of a
    // new drawing.
    EXPECT_LT(drawing.bounds.L, 0);
    EXPECT_LT(drawing.bounds.W, 0);
}

TEST(Drawing, PolygonWithAnArcIsBoundedByTheArc)
{
    // A half disc: the line (-10, 0) -> (10, 0), then the counter-clockwise
    // arc about (0, 0) back to (-10, 0) through (0, 10).
    t_polygon half(2);
    half.vertices[0].point = t_point(-10, 0);
    half.vertices[1].point = t_point(10, 0);
    // The box top of 10 comes from the arc's highest point, since no vertex lies above y 0.
    half.edges[1] = t_edge(0, t_point(0, 0), t_point(10, 0), t_point(-10, 0), 0, 1e-6);
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_polygon(0, &half, 1, 0, 0xffffff, 2);
    drawing.update_bounds();
    const t_drawing_polygon* item = static_cast<const t_drawing_polygon*>(drawing.layer_at(0)->polygons.front());
    // has_arcs is 1 for this outline, while the all-straight triangle above got 0.
    EXPECT_EQ(item->has_arcs, 1);
    EXPECT_NEAR(drawing.bounds.min.x, -10, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.x, 10, 1e-9);
    EXPECT_NEAR(drawing.bounds.min.y, 0, 1e-9);
    EXPECT_NEAR(drawing.bounds.max.y, 10, 1e-9);
}

TEST(Drawing, ClearTextsKeepsLayersShapesAndBounds)
{
    t_drawing drawing;
    for (const char* name : {"a", "b"}) {
        drawing.add_layer(name);
        const int index = drawing.layers.count - 1;
        drawing.add_rectangle(index, 0, 0, 10, 20);
        drawing.add_line(index, 0, 0, 1, 1);
        drawing.add_text(index, "t1", t_font_info(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 1);
        drawing.add_text(index, "t2", t_font_info(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 1);
    }
    drawing.update_bounds();
    // clear_texts removes only texts and keeps the bounds as last computed: 10 x 20 from the
    // rectangles.
    drawing.clear_texts();
    ASSERT_EQ(drawing.layers.count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(drawing.layer_at(i)->texts.count, 0);
        EXPECT_EQ(drawing.layer_at(i)->rectangle_count(), 1);
        EXPECT_EQ(drawing.layer_at(i)->line_count(), 1);
    }
    EXPECT_EQ(drawing.bounds.L, 10);
    EXPECT_EQ(drawing.bounds.W, 20);
}

TEST(Drawing, ClearLeavesAnEmptyDrawingThatFillsAgainFromIndexZero)
{
    t_drawing drawing;
    drawing.add_layer("a");
    drawing.add_layer("b");
    drawing.add_rectangle(1, 0, 0, 10, 20);
    drawing.update_bounds();
    // clear drops the layers and resets the bounds to their starting state, so layer indices
    // restart at 0.
    drawing.clear();
    EXPECT_EQ(drawing.layers.count, 0);
    EXPECT_EQ(drawing.bounds.min.x, 1.79769e307);
    EXPECT_EQ(drawing.bounds.L, 0);
    drawing.add_layer("c");
    drawing.add_rectangle(0, 0, 0, 1, 1);
    EXPECT_STREQ(drawing.layer_at(0)->name, "c");
    EXPECT_EQ(rectangles_in(drawing, 0), 1);
}

TEST(Drawing, LayerCountsEveryKindOfItem)
{
    t_drawing_layer layer("counts");
    const auto counts = [&layer] {
        return std::vector<int32_t>{layer.circle_count(), layer.polygon_count(), layer.line_count(),
                                    layer.rectangle_count(), layer.other_item_count()};
    };
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    t_polygon triangle(t_vertex(0, 0, 0), t_vertex(4, 0, 0), t_vertex(0, 3, 0));
    layer.add_circle(1, 0, 0, 0, 1, 1, 1);
    layer.add_circle(1, 0, 0, 0, 2, 2, 1);
    layer.add_polygon(&triangle, 1, 0, 0, 0);
    layer.add_line(0, 0, 1, 1);
    layer.add_line(0, 0, 2, 2);
    layer.add_line(0, 0, 3, 3);
    layer.add_rectangle(0, 0, 1, 1);
    // The text is not counted by any of these five counts, not even other_item_count.
    layer.add_text("not counted", t_font_info(), t_drawing_pen(), t_drawing_fill(), 0, 0, 0, 1);
    EXPECT_EQ(counts(), (std::vector<int32_t>{2, 1, 3, 1, 0}));
    // clear_items empties the item lists but keeps the layer itself.
    layer.clear_items();
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST(Drawing, ValueRecordsStartAtZero)
{
    const t_drawing_point point;
    const t_drawing_size size;
    const t_drawing_box box;
    EXPECT_EQ(std::vector<double>({point.x, point.y, size.width, size.height, box.min_x, box.min_y, box.max_x,
                                   box.max_y}),
              std::vector<double>(8, 0.0));
    // The two-argument constructors set the fields in order, x then y and width then height.
    const t_drawing_point given(-1.5, 2);
    const t_drawing_size sized(3, 4.25);
    EXPECT_EQ(std::vector<double>({given.x, given.y, sized.width, sized.height}),
              (std::vector<double>{-1.5, 2, 3, 4.25}));
}

}  // namespace
