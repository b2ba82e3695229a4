// The result of polygon offsetting: a polygon with four extra bounds that the
// true-shape nester fills. Offsetting itself never sets them.
#pragma once

#include <cstdio>

#include "foundation/polygon.h"

struct t_inflated_polygon : t_polygon {
    double inflated_min_x;
    double inflated_min_y;
    double inflated_max_x;
    double inflated_max_y;

    // Empty polygon, the four bounds 0.
    t_inflated_polygon();
    // Deep copy of the polygon, bounds 0.
    explicit t_inflated_polygon(const t_polygon& polygon);
    // Deep copy of the polygon and of the four bounds.
    t_inflated_polygon(const t_inflated_polygon& other);
    // Polygon assignment and the four bounds; self-assignment does nothing.
    t_inflated_polygon& operator=(const t_inflated_polygon& other);
    // Polygon assignment, bounds 0.
    t_inflated_polygon& operator=(const t_polygon& polygon);
    ~t_inflated_polygon();

    // Releases the outline; bounds 0.
    void clear();
    // The polygon's dump, then the four bounds.
    void dump(FILE* file) const;
};
