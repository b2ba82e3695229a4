// Circles, and the circles that the nester grows or shrinks by a clearance.
#pragma once

#include <cstdio>

#include <pugixml.hpp>

#include "foundation/bounding_box.h"
#include "foundation/point.h"

struct t_edge;

const double k_circle_pi = 3.141592653589793;

struct t_circle {
    double radius;
    double area;         // pi radius^2, kept by the constructors and compute_area
    t_point center;
    t_bounding_box bbox; // kept by update_bounding_box

    // Radius, area and centre 0, and a box whose corners and sizes are all 0.
    t_circle();
    // Centre and radius set, area computed, box empty.
    t_circle(double x, double y, double circle_radius);
    t_circle(const t_circle& other) = default;
    t_circle& operator=(const t_circle& other) = default;
    ~t_circle();

    void compute_area();
    void update_bounding_box();
    bool equals(const t_circle& other, double tolerance) const;
    // Turn the centre about the point (degrees, counter-clockwise); the box is
    // not refreshed.
    void rotate(const t_point& about, double angle_degrees);
    void rotate_about(const t_point& about, double angle_degrees);
    // Mode 0: the given point; any other mode: the centre of the box.
    t_point rotation_center(int mode, const t_point& given) const;
    void translate(double dx, double dy);
    void flip_x();
    void flip_y();
    double distance_to_outline(const t_point& p) const;
    bool is_inside(const t_circle& other, double tolerance) const;
    // Distance between the outlines; negative when the circles overlap.
    double gap_to(const t_circle& other) const;
    bool overlaps(const t_circle& other, double tolerance) const;
    // The circle as four counter-clockwise quarter arcs, starting at its
    // bottom point. points and edges must hold 4 entries each. The angle fields
    // of the edges are left as they were.
    void to_quarter_arcs(t_point* points, t_edge* edges, int& count) const;
    // Moves the circle so that its box starts at (0, 0).
    void normalize_bounding_box();

    void print(FILE* file) const;
    // Reads centre x, centre y and radius; true when all three were read.
    bool read_text(FILE* file);
    void dump(FILE* file) const;
};

// Appends "center_x", "center_y" and "radius" to the element.
bool write_circle_xml(const t_circle& circle, pugi::xml_node element);
// Reads "center_x", "center_y" and "radius" from the element; false at the
// first missing child, keeping the values read before it.
bool read_circle_xml(t_circle& circle, pugi::xml_node element);

struct t_inflated_circle : t_circle {
    double inflated_min_x;
    double inflated_max_x;
    double inflated_min_y;
    double inflated_max_y;

    t_inflated_circle();
    t_inflated_circle(const t_circle& circle);
    t_inflated_circle(const t_inflated_circle& other);
    t_inflated_circle& operator=(const t_inflated_circle& other);
    // Copies the circle part and keeps the bounds.
    t_inflated_circle& operator=(const t_circle& circle);
    ~t_inflated_circle();

    // radius = max(0, radius + d)
    void inflate(double d);
    // radius = radius - d, or 0 when that is 0 or less
    void deflate(double d);
    void dump(FILE* file) const;
};
