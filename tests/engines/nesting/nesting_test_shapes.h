// Small builders and checks for the nester's outline tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "foundation/point.h"
#include "foundation/polygon.h"

namespace nesting_test {

inline t_polygon* new_polygon(std::initializer_list<t_point> points)
{
    t_polygon* p = new t_polygon(int(points.size()));
    int i = 0;
    for (const t_point& q : points) {
        p->vertices[i] = t_vertex(q.x, q.y, i);
        ++i;
    }
    return p;
}

inline t_polygon make_polygon(std::initializer_list<t_point> points)
{
    t_polygon* p = new_polygon(points);
    t_polygon copy(*p);
    delete p;
    return copy;
}

inline std::vector<t_point> points_of(const t_polygon& p)
{
    std::vector<t_point> out;
    for (int i = 0; i < p.num_vertices; ++i)
        out.push_back(p.vertices[i].point);
    return out;
}

// The vertices, in order, are the expected ones up to the starting vertex.
inline bool same_cycle(const t_polygon& p, const std::vector<t_point>& expected, double tolerance = 1e-9)
{
    const int n = p.num_vertices;
    if (n != int(expected.size()) || n == 0)
        return false;
    for (int shift = 0; shift < n; ++shift) {
        bool all = true;
        for (int i = 0; i < n && all; ++i)
            all = p.vertices[(shift + i) % n].point.equals(expected[i], tolerance);
        if (all)
            return true;
    }
    return false;
}

// The vertices, in order from vertex 0, are exactly the expected ones.
inline bool same_points(const t_polygon& p, const std::vector<t_point>& expected, double tolerance = 1e-9)
{
    if (p.num_vertices != int(expected.size()))
        return false;
    for (int i = 0; i < p.num_vertices; ++i)
        if (!p.vertices[i].point.equals(expected[i], tolerance))
            return false;
    return true;
}

// Twice the signed vertex area: positive for a counter-clockwise outline.
inline double vertex_area(const t_polygon& p)
{
    double sum = 0;
    for (int i = 0; i < p.num_vertices; ++i) {
        const t_point& a = p.vertices[i].point;
        const t_point& b = p.vertices[(i + 1) % p.num_vertices].point;
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

} // namespace nesting_test
