// The items of a display list: pens, fills, texts, lines, rectangles, circles
// and polygons, in model units. Plain code without toolkit types.
//
// Colours are int32 values 0x00BBGGRR (red in the low byte); the top byte is
// ignored and colours are drawn opaque.
#pragma once

#include <cstdint>

#include "data/font_info.h"
#include "foundation/point.h"
#include "foundation/polygon.h"

// Colours the builders use.
constexpr int32_t k_colour_black = 0;
constexpr int32_t k_colour_white = 0xffffff;
constexpr int32_t k_colour_green = 0xff00;
constexpr int32_t k_colour_light_grey = 0xe0e0e0;
constexpr int32_t k_colour_red = 255;
constexpr int32_t k_colour_blue = 0xff0000;

// Fill kinds: solid, a hatch of diagonal lines (any value but 0 and 2), none.
constexpr int32_t k_fill_solid = 0;
constexpr int32_t k_fill_hatch = 1;
constexpr int32_t k_fill_none = 2;

// A new[] copy of a UTF-8 text with its terminating zero; null for null.
char* copy_drawing_text(const char* text);

// The outline style of an item.
struct t_drawing_pen {
    int32_t width;
    int32_t colour;

    t_drawing_pen() : width(1), colour(0) {}
    t_drawing_pen(int32_t width_, int32_t colour_) : width(width_), colour(colour_) {}
    bool operator==(const t_drawing_pen& other) const { return width == other.width && colour == other.colour; }
};

// The inside of a closed item.
struct t_drawing_fill {
    int32_t colour;
    int32_t kind;  // k_fill_solid, k_fill_none, anything else a hatch

    t_drawing_fill() : colour(0xffffff), kind(0) {}
    t_drawing_fill(int32_t colour_, int32_t kind_) : colour(colour_), kind(kind_) {}
    bool operator==(const t_drawing_fill& other) const { return colour == other.colour && kind == other.kind; }
};

// A text. The anchor is the top-left corner of the text as drawn, before the
// turn by `angle` (degrees, counter-clockwise, about the anchor). Texts are
// always drawn in black; pen, fill and flag are kept but not drawn.
struct t_drawing_text {
    char* text;  // owned UTF-8 copy; null when made without text
    double x;
    double y;
    double angle;
    t_font_info font;
    t_drawing_pen pen;
    t_drawing_fill fill;
    uint8_t flag;

    t_drawing_text();                                                   // flag 1
    t_drawing_text(const char* text_, double x_, double y_);            // flag 1
    t_drawing_text(const char* text_, double x_, double y_, double angle_);  // flag 0
    t_drawing_text(const char* text_, const t_font_info& font_);        // flag 0
    t_drawing_text(const char* text_, const t_font_info& font_, const t_drawing_pen& pen_,
                   const t_drawing_fill& fill_, uint8_t flag_, double x_, double y_, double angle_);
    // A null face takes "Times New Roman".
    t_drawing_text(const char* text_, const char* face, int32_t size, uint8_t italic, uint8_t bold, double x_,
                   double y_, double angle_, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                   int32_t fill_kind, uint8_t flag_);
    t_drawing_text(const t_drawing_text&) = delete;
    t_drawing_text& operator=(const t_drawing_text&) = delete;
    ~t_drawing_text();

    // The text, or "" when the item has none.
    const char* c_str() const { return text ? text : ""; }
};

struct t_drawing_line {
    double x1;
    double y1;
    double x2;
    double y2;
    t_drawing_pen pen;

    t_drawing_line();
    t_drawing_line(const t_point& first, const t_point& second);
    t_drawing_line(const t_point& first, const t_point& second, const t_drawing_pen& pen_);
    t_drawing_line(const t_drawing_pen& pen_, double x1_, double y1_, double x2_, double y2_);
    t_drawing_line(int32_t pen_width, int32_t pen_colour, double x1_, double y1_, double x2_, double y2_);
    t_drawing_line(double x1_, double y1_, double x2_, double y2_);
};

// (x, y) is the corner with the smaller coordinates.
struct t_drawing_rectangle {
    double x;
    double y;
    double width;
    double height;
    t_drawing_pen pen;
    t_drawing_fill fill;

    t_drawing_rectangle();
    t_drawing_rectangle(const t_point& corner, const t_drawing_pen& pen_, const t_drawing_fill& fill_,
                        double width_, double height_);
    t_drawing_rectangle(const t_point& corner, double width_, double height_);
    t_drawing_rectangle(double x_, double y_, double width_, double height_);
    t_drawing_rectangle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind, double x_,
                        double y_, double width_, double height_);
};

// (x, y) is the centre.
struct t_drawing_circle {
    double x;
    double y;
    double radius;
    t_drawing_pen pen;
    t_drawing_fill fill;

    t_drawing_circle();
    t_drawing_circle(const t_point& centre, const t_drawing_pen& pen_, const t_drawing_fill& fill_, double radius_);
    t_drawing_circle(const t_point& centre, double radius_);
    t_drawing_circle(double x_, double y_, double radius_);
    t_drawing_circle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind, double x_,
                     double y_, double radius_);
};

// A closed outline of lines and arcs. The item owns a deep copy of it.
struct t_drawing_polygon {
    t_drawing_pen pen;
    t_drawing_fill fill;
    t_polygon* outline;  // null only for a default-made item
    uint8_t has_arcs;    // 1 when an edge of the outline is an arc

    t_drawing_polygon();
    // A null outline gives an item without outline.
    t_drawing_polygon(const t_polygon* outline_, int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                      int32_t fill_kind);
    t_drawing_polygon(const t_drawing_polygon&) = delete;
    t_drawing_polygon& operator=(const t_drawing_polygon&) = delete;
    ~t_drawing_polygon();
};
