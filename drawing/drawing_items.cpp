/*
 * Builds the items of a display list. Each constructor copies its coordinates, pen and fill, and
 * the two items that own memory make private copies of their inputs. Texts copy their string with
 * copy_drawing_text and free it in their destructor. Polygons copy the outline and note whether
 * any edge is an arc. Items made without a pen or fill argument keep the defaults of t_drawing_pen
 * and t_drawing_fill: width 1, a black outline and a solid white inside.
 */
#include "drawing/drawing_items.h"

#include <cstring>

char* copy_drawing_text(const char* text)
{
    // A null text gives a null copy, which c_str later shows as an empty string.
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    // One byte more than strlen holds the terminating zero: "ab" takes 3 bytes, and memcpy copies
    // all of them.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// --- texts

t_drawing_text::t_drawing_text() : text(nullptr), x(0), y(0), angle(0), flag(1) {}

t_drawing_text::t_drawing_text(const char* text_, double x_, double y_)
    : text(copy_drawing_text(text_)), x(x_), y(y_), angle(0), flag(1)
{
}

t_drawing_text::t_drawing_text(const char* text_, double x_, double y_, double angle_)
    : text(copy_drawing_text(text_)), x(x_), y(y_), angle(angle_), flag(0)
{
}

// x, y and angle start at 0; pen and fill keep their defaults.
t_drawing_text::t_drawing_text(const char* text_, const t_font_info& font_)
    : text(nullptr), x(0), y(0), angle(0), font(font_), flag(0)
{
    text = copy_drawing_text(text_);
}

t_drawing_text::t_drawing_text(const char* text_, const t_font_info& font_, const t_drawing_pen& pen_,
                               const t_drawing_fill& fill_, uint8_t flag_, double x_, double y_, double angle_)
    : text(nullptr), x(x_), y(y_), angle(angle_), font(font_), pen(pen_), fill(fill_), flag(flag_)
{
    // The string is copied after the members are set, so the item owns its text apart from the
    // caller's buffer.
    text = copy_drawing_text(text_);
}

// Font, pen and fill are each built from the loose values instead of ready records.
t_drawing_text::t_drawing_text(const char* text_, const char* face, int32_t size, uint8_t italic, uint8_t bold,
                               double x_, double y_, double angle_, int32_t pen_width, int32_t pen_colour,
                               int32_t fill_colour, int32_t fill_kind, uint8_t flag_)
    : text(nullptr), x(x_), y(y_), angle(angle_), font(face, size, italic, bold), pen(pen_width, pen_colour),
      fill(fill_colour, fill_kind), flag(flag_)
{
    text = copy_drawing_text(text_);
}

t_drawing_text::~t_drawing_text()
{
    // delete[] matches the new[] of copy_drawing_text; nulling leaves no dangling pointer in the
    // item.
    delete[] text;
    text = nullptr;
}

// --- lines

t_drawing_line::t_drawing_line() : x1(0), y1(0), x2(0), y2(0) {}

t_drawing_line::t_drawing_line(const t_point& first, const t_point& second)
    : x1(first.x), y1(first.y), x2(second.x), y2(second.y)
{
}

t_drawing_line::t_drawing_line(const t_point& first, const t_point& second, const t_drawing_pen& pen_)
    : x1(first.x), y1(first.y), x2(second.x), y2(second.y), pen(pen_)
{
}

t_drawing_line::t_drawing_line(const t_drawing_pen& pen_, double x1_, double y1_, double x2_, double y2_)
    : x1(x1_), y1(y1_), x2(x2_), y2(y2_), pen(pen_)
{
}

t_drawing_line::t_drawing_line(int32_t pen_width, int32_t pen_colour, double x1_, double y1_, double x2_,
                               double y2_)
    : x1(x1_), y1(y1_), x2(x2_), y2(y2_), pen(pen_width, pen_colour)
{
}

// The pen stays at its default, width 1 in black.
t_drawing_line::t_drawing_line(double x1_, double y1_, double x2_, double y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_)
{
}

// --- rectangles

t_drawing_rectangle::t_drawing_rectangle() : x(0), y(0), width(0), height(0) {}

t_drawing_rectangle::t_drawing_rectangle(const t_point& corner, const t_drawing_pen& pen_,
                                         const t_drawing_fill& fill_, double width_, double height_)
    : x(corner.x), y(corner.y), width(width_), height(height_), pen(pen_), fill(fill_)
{
}

t_drawing_rectangle::t_drawing_rectangle(const t_point& corner, double width_, double height_)
    : x(corner.x), y(corner.y), width(width_), height(height_)
{
}

// Pen and fill stay at their defaults.
t_drawing_rectangle::t_drawing_rectangle(double x_, double y_, double width_, double height_)
    : x(x_), y(y_), width(width_), height(height_)
{
}

t_drawing_rectangle::t_drawing_rectangle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour,
                                         int32_t fill_kind, double x_, double y_, double width_, double height_)
    : x(x_), y(y_), width(width_), height(height_), pen(pen_width, pen_colour), fill(fill_colour, fill_kind)
{
}

// --- circles

t_drawing_circle::t_drawing_circle() : x(0), y(0), radius(0) {}

t_drawing_circle::t_drawing_circle(const t_point& centre, const t_drawing_pen& pen_, const t_drawing_fill& fill_,
                                   double radius_)
    : x(centre.x), y(centre.y), radius(radius_), pen(pen_), fill(fill_)
{
}

t_drawing_circle::t_drawing_circle(const t_point& centre, double radius_) : x(centre.x), y(centre.y), radius(radius_)
{
}

t_drawing_circle::t_drawing_circle(double x_, double y_, double radius_) : x(x_), y(y_), radius(radius_) {}

t_drawing_circle::t_drawing_circle(int32_t pen_width, int32_t pen_colour, int32_t fill_colour, int32_t fill_kind,
                                   double x_, double y_, double radius_)
    : x(x_), y(y_), radius(radius_), pen(pen_width, pen_colour), fill(fill_colour, fill_kind)
{
}

// --- polygons

t_drawing_polygon::t_drawing_polygon() : outline(nullptr), has_arcs(0) {}

t_drawing_polygon::t_drawing_polygon(const t_polygon* outline_, int32_t pen_width, int32_t pen_colour,
                                     int32_t fill_colour, int32_t fill_kind)
    : pen(pen_width, pen_colour), fill(fill_colour, fill_kind), outline(nullptr), has_arcs(0)
{
    // Without an outline the item keeps outline null and has_arcs 0.
    if (outline_ == nullptr)
        return;
    // The item keeps its own t_polygon, made by its copy constructor, and deletes it in the
    // destructor.
    outline = new t_polygon(*outline_);
    // One edge is read per vertex of the closed outline. Any arc sets has_arcs to 1, and a later
    // straight edge never resets it.
    for (int i = 0; i < outline->num_vertices; ++i)
        if (outline->edges[i].is_arc)
            has_arcs = 1;
}

t_drawing_polygon::~t_drawing_polygon()
{
    // Frees the copy made by the constructor; delete on null does nothing, which covers a
    // default-made item.
    delete outline;
    outline = nullptr;
}
