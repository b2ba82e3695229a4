/*
 * Writes vertices and arc centres into a polygon's arrays by index, making the edge that starts at
 * each vertex a line or an arc, and later derives every arc's end points, radius and angles from
 * those vertices.
 */
#include "engines/nesting/nesting_outline.h"

#include "foundation/edge.h"

bool set_outline_vertex(t_polygon* polygon, int32_t j, int64_t tag, double x, double y)
{
    if (!polygon || j < 0 || j >= polygon->num_vertices)
        return false;
    polygon->vertices[j] = t_vertex(x, y, tag);
    // Setting a vertex clears its edge's arc flag, so an arc has to be set after the vertex it
    // starts from.
    polygon->edges[j].is_arc = 0;
    return true;
}

bool set_outline_arc(t_polygon* polygon, int32_t j, uint8_t direction, int64_t tag, double center_x,
                     double center_y)
{
    if (!polygon || j < 0 || j >= polygon->num_vertices)
        return false;
    t_edge& e = polygon->edges[j];
    e.is_arc = 1;
    e.direction = direction == k_arc_counter_clockwise ? k_arc_counter_clockwise : k_arc_clockwise;
    e.tag = tag;
    e.center = t_point(center_x, center_y);
    return true;
}

void refresh_arc_data(t_polygon& polygon, double tolerance)
{
    const int n = polygon.num_vertices;
    for (int i = 0; i < n; ++i) {
        t_edge& e = polygon.edges[i];
        if (!e.is_arc)
            continue;
        e.start = polygon.vertices[i].point;
        // The last edge wraps around: with n = 4, edge 3 ends at vertex 0.
        e.end = polygon.vertices[(i + 1) % n].point;
        e.radius = point_distance(e.start, e.center);
        e.update_angles(tolerance);
    }
}
