// One hole of a nesting part, of a stock sheet or of a placed piece: its
// outline and the values that the nester and its callers attach to it.
#pragma once

#include <cstdint>

#include "foundation/point.h"
#include "foundation/shape.h"

struct t_hole {
    uint8_t AllowFillHole;   // the caller allows other parts inside this hole
    uint8_t _AllowFillHole;  // set by the engine: allowed and large enough for some part
    int64_t UserDefinedData; // caller's value, carried with the hole
    double trim;             // margin given with a stock hole
    t_simple_shape shape;    // the outline: exactly one of polygon or circle in use

    // Both flags 0, UserDefinedData -1, trim 0, no outline.
    t_hole();
    // A default hole followed by assign.
    t_hole(const t_hole& other);
    t_hole& operator=(const t_hole& other) { return assign(other); }
    // Resets the values and deletes the outline.
    ~t_hole();

    // Copies UserDefinedData, both flags, trim and a deep copy of the outline
    // (the previous one is deleted). Assigning a hole to itself changes nothing.
    t_hole& assign(const t_hole& other);

    // Same kind of outline, same AllowFillHole and equal outlines within the
    // tolerance. _AllowFillHole, UserDefinedData and trim are not compared.
    // Two holes without any outline are equal when AllowFillHole matches.
    bool equals(const t_hole& other, double tolerance) const;

    // Turns the outline about a copy of centre (degrees, counter-clockwise);
    // the bounding box is not refreshed.
    void rotate(const t_point& centre, double angle_degrees);
    // Mirrors the outline (x to -x, resp. y to -y); arcs follow; the bounding
    // box is not refreshed.
    void flip_x();
    void flip_y();
};

// A new array of count holes copied from source (null for a count below 1).
t_hole* copy_hole_array(const t_hole* source, int count);

// Whether two hole arrays of count holes are equal hole by hole (equals);
// true for a count below 1, and where an array is missing only when both are.
bool equal_hole_arrays(const t_hole* a, const t_hole* b, int count, double tolerance);

// Refreshes the arc data, area and box of a hole's outline and answers its
// area: a polygon's absolute area, a circle's area, 0 without an outline.
double refresh_hole_outline(t_hole& hole, double tolerance);

// The polygon outline of hole h of an array of count holes; null for h
// outside the array, a missing array or a hole without a polygon.
t_polygon* hole_polygon(t_hole* holes, int32_t count, int32_t h);
