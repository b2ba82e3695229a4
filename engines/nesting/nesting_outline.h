// Small steps on the outlines that the nester is given: filling vertices and
// arcs with index checks, and refreshing the arc data from the vertices.
#pragma once

#include <cstdint>

#include "foundation/polygon.h"

// Vertex j of the polygon takes (x, y) and the tag; the edge that starts at j
// becomes a line. False (nothing changed) without polygon or for j outside
// the vertex count.
bool set_outline_vertex(t_polygon* polygon, int32_t j, int64_t tag, double x, double y);

// The edge that starts at vertex j becomes an arc about (center_x, center_y)
// with the direction (0 counter-clockwise, any other value clockwise) and the
// tag. Its end points, radius and angles follow from the vertices when the
// arc data is refreshed. False (nothing changed) as above.
bool set_outline_arc(t_polygon* polygon, int32_t j, uint8_t direction, int64_t tag, double center_x,
                     double center_y);

// For every arc edge i: start := vertex i, end := vertex (i + 1) mod n, radius
// := distance from the start to the centre, then the start and end angles
// (with the tolerance).
void refresh_arc_data(t_polygon& polygon, double tolerance);
