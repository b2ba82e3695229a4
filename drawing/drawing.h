// The display list of one drawing: an ordered list of named layers, each with
// lists of rectangles, circles, lines, polygons and texts in model units, and
// a bounding box over the closed shapes. Plain code without toolkit types;
// the renderers of drawing/drawing_wx paint it.
#pragma once

#include <cstdint>

#include "drawing/drawing_items.h"
#include "foundation/bounding_box.h"
#include "foundation/list.h"

// One layer. It owns its name and every item of its lists.
struct t_drawing_layer {
    char* name;            // owned copy; null when made without a name
    t_list circles;        // t_drawing_circle*
    t_list polygons;       // t_drawing_polygon*, each with an outline
    t_list lines;          // t_drawing_line*
    t_list texts;          // t_drawing_text*
    t_list rectangles;     // t_drawing_rectangle*
    t_list other_items;    // no operation puts anything here

    explicit t_drawing_layer(const char* name_ = nullptr);
    t_drawing_layer(const t_drawing_layer&) = delete;
    t_drawing_layer& operator=(const t_drawing_layer&) = delete;
    ~t_drawing_layer();

    int32_t circle_count() const { return circles.count; }
    int32_t polygon_count() const { return polygons.count; }
    int32_t line_count() const { return lines.count; }
    int32_t rectangle_count() const { return rectangles.count; }
    int32_t other_item_count() const { return other_items.count; }

    // The adds of t_drawing on this layer. Each answers 0.
    int32_t add_line(int32_t pen_width, int32_t pen_colour, double x1, double y1, double x2, double y2);
    int32_t add_line(double x1, double y1, double x2, double y2);
    int32_t add_rectangle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind, double x,
                          double y, double width, double height);
    int32_t add_rectangle(double x, double y, double width, double height);
    int32_t add_circle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind, double x,
                       double y, double radius);
    // A null outline is refused: a polygon item needs its outline to be
    // measured and drawn.
    int32_t add_polygon(const t_polygon* outline, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                        int32_t fill_kind);
    int32_t add_text(const char* text, const t_font_info& font, const t_drawing_pen& pen, const t_drawing_fill& fill,
                     double x, double y, double angle, uint8_t flag);
    int32_t add_text(const char* text, const char* face, int32_t size, uint8_t italic, uint8_t bold, double x,
                     double y, double angle, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                     int32_t fill_kind, uint8_t flag);

    // Frees the name and every item of the six lists, leaving them empty.
    void clear_items();
    // Deletes every text item and empties the text list.
    void clear_texts();
};

// The display list. It owns its layers; a layer is addressed by its 0-based
// index in `layers` as t_list::item_at finds it: an index of 0 or less is the
// first layer; an index at or past the count, or a drawing without layers,
// finds nothing and the add does nothing. Every add answers 0. Adding never
// changes the bounds: builders call update_bounds when their shapes are in.
struct t_drawing {
    t_bounding_box bounds;  // empty: min +1.79769e307, max -1.79769e307, L = W = 0
    t_list layers;          // t_drawing_layer*, in the order they were added

    t_drawing();
    t_drawing(const t_drawing&) = delete;
    t_drawing& operator=(const t_drawing&) = delete;
    ~t_drawing();

    // The layer at the index (as above), or null.
    t_drawing_layer* layer_at(int32_t index) const;

    // Appends a layer named with a copy of `name` (no name when null).
    int32_t add_layer(const char* name);
    int32_t add_line(int32_t layer, int32_t pen_width, int32_t pen_colour, double x1, double y1, double x2,
                     double y2);
    int32_t add_line(int32_t layer, double x1, double y1, double x2, double y2);
    int32_t add_rectangle(int32_t layer, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                          int32_t fill_kind, double x, double y, double width, double height);
    int32_t add_rectangle(int32_t layer, double x, double y, double width, double height);
    int32_t add_circle(int32_t layer, int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind,
                       double x, double y, double radius);
    // Keeps a deep copy of the outline; a null outline adds nothing.
    int32_t add_polygon(int32_t layer, const t_polygon* outline, int32_t pen_width, int32_t pen_colour,
                        int32_t fill_colour, int32_t fill_kind);
    int32_t add_text(int32_t layer, const char* text, const t_font_info& font, const t_drawing_pen& pen,
                     const t_drawing_fill& fill, double x, double y, double angle, uint8_t flag);
    int32_t add_text(int32_t layer, const char* text, const char* face, int32_t size, uint8_t italic, uint8_t bold,
                     double x, double y, double angle, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                     int32_t fill_kind, uint8_t flag);

    // The box over every rectangle, circle and polygon (arcs included) of
    // every layer; lines and texts never widen it. Without such shapes it
    // stays empty and L, W come out negative (max - min).
    void update_bounds();
    // Deletes every layer and its items; the bounds become empty.
    void clear();
    // Deletes every text of every layer; layers, shapes and bounds stay.
    void clear_texts();
};
