// Outlines of free-form items: one closed outline (a polygon or a circle) and
// an outline with holes.
#pragma once

#include <cstdio>

#include <pugixml.hpp>

#include "foundation/bounding_box.h"
#include "foundation/circle.h"
#include "foundation/list.h"
#include "foundation/point.h"
#include "foundation/polygon.h"

struct t_shape_set;

// One closed outline. In use exactly one of polygon and circle is set; a shape
// read from a file that names both keeps both.
struct t_simple_shape {
    t_polygon* polygon;  // owned, null when the outline is not a polygon
    t_circle* circle;    // owned, null when the outline is not a circle
    t_bounding_box bbox; // refreshed by update_bounding_box

    // No outline, empty box.
    t_simple_shape();
    // Take ownership of the outline; empty box.
    explicit t_simple_shape(t_polygon* owned_polygon);
    explicit t_simple_shape(t_circle* owned_circle);
    // Deep copies: a polygon is copied when there is one (and then no circle),
    // else a circle, else neither; the box is copied.
    t_simple_shape(const t_simple_shape& other);
    t_simple_shape& operator=(const t_simple_shape& other);
    ~t_simple_shape();

    // Releases both outlines; the box stays.
    void clear();
    // Whether the shape holds a circle or a polygon with vertices.
    bool has_outline() const;

    // The polygon's or the circle's box, refreshed and copied into bbox; a shape
    // without outline keeps its box.
    void update_bounding_box();
    // Moves the outline and the box.
    void translate(double dx, double dy);
    // The box is not refreshed by these.
    void rotate(const t_point& center, double angle_degrees);
    void flip_x();
    void flip_y();

    bool equals(const t_simple_shape& other, double tolerance) const;
    // Centre of the polygon's stored box, or the circle's centre, or (0, 0).
    t_point center() const;
    // Only between two circles; otherwise false, 0 and false.
    bool is_inside(const t_simple_shape& other, double tolerance) const;
    double gap_to(const t_simple_shape& other) const;
    bool overlaps(const t_simple_shape& other, double tolerance) const;

    // A new shape in out (the caller releases it; what out held is not
    // released): for a polygon the raw outward offset outline, for a circle a
    // copy with the radius grown by d (never below 0).
    void offset_copy(double d, bool debug, double tolerance, double angle_tolerance, t_simple_shape*& out) const;
    // Shrinks the own outline by d: a polygon becomes its inward offset, a
    // circle loses d of its radius (0 when nothing is left). out receives a new
    // shape with the raw inward outline or a copy of the new circle.
    void deflate(double d, double tolerance, double angle_tolerance, t_simple_shape*& out);

    // Diagnostic text forms.
    void print(FILE* file) const;
    void dump(FILE* file) const;
    // A shape holding a polygon reads a new polygon; any other reads a new
    // circle. False when the text ends early.
    bool read_text(FILE* file);
};

// Appends "polygon" when there is a polygon, then "circle" when there is a
// circle.
bool write_simple_shape_xml(const t_simple_shape& shape, pugi::xml_node element);
// Releases the shape's outlines, reads "circle" and "polygon" when they exist
// and refreshes the box. Answers true; whether an outline was found tells
// t_simple_shape::has_outline.
bool read_simple_shape_xml(t_simple_shape& shape, pugi::xml_node element);

// A main outline with holes.
struct t_shape {
    t_simple_shape* main_shape; // owned, may be null
    t_list* holes;              // owned list of owned t_simple_shape pointers, may be null

    // An empty main shape and an empty hole list.
    t_shape();
    // Deep copy; a null main shape or hole list stays null.
    t_shape(const t_shape& other);
    t_shape& operator=(const t_shape& other);
    ~t_shape();

    // Releases the main shape, every hole and the list; both pointers null.
    void clear();
    // Main outlines and holes (in list order) equal within 1e-6.
    bool equals(const t_shape& other) const;
    // The hole list exists and is not empty.
    bool has_holes() const;
    int hole_count() const;
    t_simple_shape* hole_at(int index) const;
    void update_bounding_boxes();
    void update_arc_points(double tolerance);

    void print(FILE* file) const;
    // The main shape, a count, then the holes; it stops at the first hole that
    // cannot be read, so a count alone never makes shapes. False then.
    bool read_text(FILE* file);

    // A new shape from the set: the item with the largest box area becomes the
    // main shape and every other item a hole; null when every area is 0.
    static t_shape* from_shape_set(t_shape_set& set);
};

// Appends "main_shape" when there is one and "holes" with one "hole" per hole
// when there are holes.
bool write_shape_xml(const t_shape& shape, pugi::xml_node element);
// Reads the shape from the "shape" element. A missing "main_shape", or one
// holding neither polygon nor circle, means no outline: the shape is left
// cleared and the answer is false. Holes without an outline are skipped.
bool read_shape_xml(t_shape& shape, pugi::xml_node element);
