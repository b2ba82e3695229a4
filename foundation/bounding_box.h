// Axis-aligned bounding box with an empty state whose first extension sets
// both corners.
#pragma once

#include <cstdio>

#include "foundation/point.h"

// Corners of the empty box: ten times smaller than the largest double.
const double k_empty_box_extent = 1.79769e307;

struct t_bounding_box {
    double L;    // extent along x: max.x - min.x
    double W;    // extent along y: max.y - min.y
    t_point min; // lower corner
    t_point max; // upper corner

    t_bounding_box() { reset(); }
    t_bounding_box(const t_bounding_box& other) = default;
    t_bounding_box& operator=(const t_bounding_box& other) = default;

    // The empty box: min at +1.79769e307, max at -1.79769e307, L = W = 0.
    void reset()
    {
        L = 0;
        W = 0;
        min = t_point(k_empty_box_extent, k_empty_box_extent);
        max = t_point(-k_empty_box_extent, -k_empty_box_extent);
    }

    // Widens the box by the rectangle of the given size (size.x along x, size.y
    // along y; swapped when rotated is set) whose lower corner is (x, y). Only
    // placement codes 0 to 3 widen the box; L and W are recomputed always.
    void add_rectangle(const t_point& size, int placement_code, int rotated, double x, double y, double tolerance);

    // Whether this box fits inside the other one: no larger in either
    // direction, and its corners within twice the tolerance of the other's.
    bool is_inside(const t_bounding_box& other, double tolerance) const;

    void print(FILE* file) const;

    // The box (0, 0)-(L, W).
    void set_size(double length, double width);
    void set(double length, double width, double min_x, double min_y, double max_x, double max_y);
};
