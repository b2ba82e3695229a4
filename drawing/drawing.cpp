/*
 * Builds and measures a display list. t_drawing keeps its layers in a list and forwards each add
 * to the layer at an index. Each layer heap-allocates one item per add into the list for that
 * kind. Layers own their items and the drawing owns its layers, so clear and the destructors free
 * everything from the top down. The adds never touch the bounds; update_bounds recomputes them
 * from scratch over rectangles, circles and polygons, so it must run again after later adds.
 */
#include "drawing/drawing.h"

#include "drawing/owned_list_items.h"

namespace {

// Widens the box by the corners (x0, y0) and (x1, y1), strict comparisons.
void widen(t_bounding_box& box, double x0, double y0, double x1, double y1)
{
    // Each coordinate is tested on its own, so the minimum comes only from (x0, y0) and the
    // maximum only from (x1, y1). The callers here pass x, y then x + width, y + height, or the
    // centre minus and plus the radius. Against an empty box (min +1.79769e307, max -1.79769e307)
    // the first shape sets all four sides.
    if (x0 < box.min.x)
        box.min.x = x0;
    if (y0 < box.min.y)
        box.min.y = y0;
    if (x1 > box.max.x)
        box.max.x = x1;
    if (y1 > box.max.y)
        box.max.y = y1;
}

}  // namespace

// --- layer

t_drawing_layer::t_drawing_layer(const char* name_) : name(copy_drawing_text(name_)) {}

// The name and every item are freed through clear_items.
t_drawing_layer::~t_drawing_layer() { clear_items(); }

int32_t t_drawing_layer::add_line(int32_t pen_width, int32_t pen_colour, double x1, double y1, double x2, double y2)
{
    // Each add makes one heap item that the layer owns from here on; the answer is 0 whatever
    // happens.
    lines.push_back(new t_drawing_line(pen_width, pen_colour, x1, y1, x2, y2));
    return 0;
}

int32_t t_drawing_layer::add_line(double x1, double y1, double x2, double y2)
{
    // The short form keeps the pen's default: width 1, colour 0 (black).
    lines.push_back(new t_drawing_line(x1, y1, x2, y2));
    return 0;
}

int32_t t_drawing_layer::add_rectangle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                                       int32_t fill_kind, double x, double y, double width, double height)
{
    rectangles.push_back(new t_drawing_rectangle(pen_width, pen_colour, fill_colour, fill_kind, x, y, width, height));
    return 0;
}

int32_t t_drawing_layer::add_rectangle(double x, double y, double width, double height)
{
    // Without style arguments the rectangle gets pen width 1 in black and the default fill, colour
    // 0xffffff with kind 0 (solid white).
    rectangles.push_back(new t_drawing_rectangle(x, y, width, height));
    return 0;
}

int32_t t_drawing_layer::add_circle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind,
                                    double x, double y, double radius)
{
    // The circle is stored with (x, y) as its centre; update_bounds widens by the radius on each
    // side of it.
    circles.push_back(new t_drawing_circle(pen_width, pen_colour, fill_colour, fill_kind, x, y, radius));
    return 0;
}

int32_t t_drawing_layer::add_polygon(const t_polygon* outline, int32_t pen_width, int32_t pen_colour,
                                     int32_t fill_colour, int32_t fill_kind)
{
    // Returning before the new ensures every item in polygons has an outline.
    if (outline == nullptr)
        return 0;
    t_drawing_polygon* item = new t_drawing_polygon(outline, pen_width, pen_colour, fill_colour, fill_kind);
    // The box of the copy is made here, arcs included, so the bounds never
    // rest on a box the caller left stale.
    item->outline->update_bounding_box();
    polygons.push_back(item);
    return 0;
}

int32_t t_drawing_layer::add_text(const char* text, const t_font_info& font, const t_drawing_pen& pen,
                                  const t_drawing_fill& fill, double x, double y, double angle, uint8_t flag)
{
    // The item takes its own copy of text through copy_drawing_text, so the caller's buffer may go
    // after the call.
    texts.push_back(new t_drawing_text(text, font, pen, fill, flag, x, y, angle));
    return 0;
}

int32_t t_drawing_layer::add_text(const char* text, const char* face, int32_t size, uint8_t italic, uint8_t bold,
                                  double x, double y, double angle, int32_t pen_width, int32_t pen_colour,
                                  int32_t fill_colour, int32_t fill_kind, uint8_t flag)
{
    texts.push_back(new t_drawing_text(text, face, size, italic, bold, x, y, angle, pen_width, pen_colour,
                                       fill_colour, fill_kind, flag));
    return 0;
}

void t_drawing_layer::clear_items()
{
    // The name goes too, so after clear_items the layer has no name; the destructor relies on this
    // to free it.
    delete[] name;
    name = nullptr;
    // Each list's items are deleted as their own type, so the matching destructor runs (the
    // polygon frees its outline, the text its string).
    delete_list_items<t_drawing_circle>(circles);
    delete_list_items<t_drawing_polygon>(polygons);
    delete_list_items<t_drawing_line>(lines);
    delete_list_items<t_drawing_text>(texts);
    delete_list_items<t_drawing_rectangle>(rectangles);
    // Nothing adds to the sixth list, so it holds no items to free.
    other_items.clear();
}

// Only texts go; the other five lists and the name stay.
void t_drawing_layer::clear_texts() { delete_list_items<t_drawing_text>(texts); }

// --- drawing

t_drawing::t_drawing() {}

// Destroying the drawing deletes every layer through clear.
t_drawing::~t_drawing() { clear(); }

t_drawing_layer* t_drawing::layer_at(int32_t index) const
{
    // The cast rests on every entry of layers being a t_drawing_layer, as add_layer puts them; a
    // null from item_at passes through as null.
    return static_cast<t_drawing_layer*>(layers.item_at(index));
}

int32_t t_drawing::add_layer(const char* name)
{
    // The layer copies name itself, so the caller keeps ownership of its string.
    layers.push_back(new t_drawing_layer(name));
    return 0;
}

int32_t t_drawing::add_line(int32_t layer, int32_t pen_width, int32_t pen_colour, double x1, double y1, double x2,
                            double y2)
{
    // A missing layer is skipped without notice, and the layer's own answer is dropped.
    if (t_drawing_layer* target = layer_at(layer))
        target->add_line(pen_width, pen_colour, x1, y1, x2, y2);
    return 0;
}

int32_t t_drawing::add_line(int32_t layer, double x1, double y1, double x2, double y2)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_line(x1, y1, x2, y2);
    return 0;
}

int32_t t_drawing::add_rectangle(int32_t layer, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                                 int32_t fill_kind, double x, double y, double width, double height)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_rectangle(pen_width, pen_colour, fill_colour, fill_kind, x, y, width, height);
    return 0;
}

int32_t t_drawing::add_rectangle(int32_t layer, double x, double y, double width, double height)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_rectangle(x, y, width, height);
    return 0;
}

int32_t t_drawing::add_circle(int32_t layer, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                              int32_t fill_kind, double x, double y, double radius)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_circle(pen_width, pen_colour, fill_colour, fill_kind, x, y, radius);
    return 0;
}

int32_t t_drawing::add_polygon(int32_t layer, const t_polygon* outline, int32_t pen_width, int32_t pen_colour,
                               int32_t fill_colour, int32_t fill_kind)
{
    // The layer refuses a null outline, so both a bad index and a null outline end with nothing
    // added.
    if (t_drawing_layer* target = layer_at(layer))
        target->add_polygon(outline, pen_width, pen_colour, fill_colour, fill_kind);
    return 0;
}

int32_t t_drawing::add_text(int32_t layer, const char* text, const t_font_info& font, const t_drawing_pen& pen,
                            const t_drawing_fill& fill, double x, double y, double angle, uint8_t flag)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_text(text, font, pen, fill, x, y, angle, flag);
    return 0;
}

int32_t t_drawing::add_text(int32_t layer, const char* text, const char* face, int32_t size, uint8_t italic,
                            uint8_t bold, double x, double y, double angle, int32_t pen_width, int32_t pen_colour,
                            int32_t fill_colour, int32_t fill_kind, uint8_t flag)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_text(text, face, size, italic, bold, x, y, angle, pen_width, pen_colour, fill_colour, fill_kind,
                         flag);
    return 0;
}

void t_drawing::update_bounds()
{
    // Starts from the empty box each time, so the result depends only on the shapes held now.
    bounds.reset();
    for (t_list_node* node = layers.head; node != nullptr; node = node->next) {
        const t_drawing_layer* layer = static_cast<const t_drawing_layer*>(node->item);
        for (t_list_node* n = layer->rectangles.head; n != nullptr; n = n->next) {
            const t_drawing_rectangle* r = static_cast<const t_drawing_rectangle*>(n->item);
            // A rectangle at (2, 3) sized 4 by 5 widens by the corners (2, 3) and (6, 8).
            widen(bounds, r->x, r->y, r->x + r->width, r->y + r->height);
        }
        for (t_list_node* n = layer->circles.head; n != nullptr; n = n->next) {
            const t_drawing_circle* c = static_cast<const t_drawing_circle*>(n->item);
            // A circle at (0, 0) with radius 1 adds (-1, -1) and (1, 1); after the rectangle above
            // the box is (-1, -1) to (6, 8).
            widen(bounds, c->x - c->radius, c->y - c->radius, c->x + c->radius, c->y + c->radius);
        }
        for (t_list_node* n = layer->polygons.head; n != nullptr; n = n->next) {
            const t_drawing_polygon* p = static_cast<const t_drawing_polygon*>(n->item);
            // A polygon without outline or vertices adds nothing, so its box is never read.
            if (p->outline == nullptr || p->outline->num_vertices <= 0)
                continue;
            // The box stored with the outline is used as it is; nothing here recomputes it.
            const t_bounding_box& box = p->outline->bbox;
            widen(bounds, box.min.x, box.min.y, box.max.x, box.max.y);
        }
    }
    // With the example above, L = 6 - (-1) = 7 and W = 8 - (-1) = 9.
    bounds.L = bounds.max.x - bounds.min.x;
    bounds.W = bounds.max.y - bounds.min.y;
}

void t_drawing::clear()
{
    // Each layer is unlinked before it is deleted, so layers never holds a freed pointer; the
    // layer's destructor frees its name and items.
    while (layers.count > 0) {
        t_drawing_layer* layer = static_cast<t_drawing_layer*>(layers.front());
        layers.pop_front();
        delete layer;
    }
    // Resetting here keeps bounds from describing shapes that are gone.
    bounds.reset();
}

void t_drawing::clear_texts()
{
    // Bounds stay valid, since texts never widen them.
    for (t_list_node* node = layers.head; node != nullptr; node = node->next)
        static_cast<t_drawing_layer*>(node->item)->clear_texts();
}
