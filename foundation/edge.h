// The edge record of every outline: a straight line or a circular arc.
//
// Edge i of a polygon runs from vertex i to vertex i + 1. For a line only
// is_arc (0) counts; its other fields may hold old values. For an arc the
// polygon's vertices are the authoritative end points and start / end are
// copies of them. Angles are degrees, counter-clockwise from the +x axis.
#pragma once

#include <cstdint>

#include "foundation/point.h"

// Arc directions.
const uint8_t k_arc_counter_clockwise = 0;
const uint8_t k_arc_clockwise = 1;

struct t_edge {
    uint8_t is_arc;       // 1 arc, 0 line
    uint8_t direction;    // arcs only: 0 counter-clockwise, 1 clockwise
    int64_t tag;          // a caller's value carried with the edge
    double radius;        // arc radius
    double start_angle;   // angle of the start point about the centre
    double end_angle;     // angle of the end point about the centre
    double sweep_angle;   // degrees swept from start to end in the direction
    t_point center;       // arc centre
    t_point start;        // copy of the arc's start vertex
    t_point end;          // copy of the arc's end vertex

    // A line with every field 0.
    t_edge();
    t_edge(const t_edge& other) = default;
    t_edge& operator=(const t_edge& other) = default;

    // An arc with the given fields; its angles follow from the points.
    t_edge(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point, const t_point& end_point,
           int64_t tag_value, double arc_radius, double tolerance);
    // As above with the radius taken as the distance from the start point to the
    // centre.
    t_edge(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point, const t_point& end_point,
           int64_t tag_value, double tolerance);
    // An arc between two angles; start and end are the circle's points at those
    // angles; the sweep is left 0.
    t_edge(uint8_t arc_direction, const t_point& arc_center, int64_t tag_value, double arc_radius,
           double from_angle, double to_angle);

    // An arc given its start angle and its end point; the sweep is left 0.
    static t_edge arc_from_start_angle(uint8_t arc_direction, const t_point& arc_center, const t_point& end_point,
                                       int64_t tag_value, double arc_radius, double from_angle, double tolerance);
    // An arc given its start point and its end angle; the sweep is left 0.
    static t_edge arc_from_end_angle(uint8_t arc_direction, const t_point& arc_center, const t_point& start_point,
                                     int64_t tag_value, double arc_radius, double to_angle, double tolerance);

    // --- angles
    // start_angle and end_angle from start and end about the centre, then the
    // sweep.
    void update_angles(double tolerance);
    // Sweep from start_angle to end_angle in the arc's direction (exact
    // comparisons; equal angles give 360).
    void update_sweep_angle();
    // radius = distance from start to the centre.
    void update_radius();
    // Whether angle lies in the range from a to b in the edge's direction; with
    // a = b every angle lies inside.
    bool angle_in_arc(double a, double b, double angle, double tolerance) const;
    bool angle_in_edge(double angle, double tolerance) const;
    bool angle_in_arc_from(double from_angle, double angle, double tolerance) const;
    bool angle_in_arc_reversed(double angle, double end_value, double start_value, double tolerance) const;
    bool is_minor_arc(double tolerance) const;

    // --- measures
    // Widens the box of the two end points by every extreme point of the circle
    // that the arc passes.
    void extend_bounds_by_arc(const t_point& start_point, const t_point& end_point, double& min_x, double& min_y,
                              double& max_x, double& max_y) const;
    // Area between the arc and its chord.
    double segment_area() const;
    double arc_length() const;
    t_point point_at_angle(double angle_degrees) const;
    double arc_distance_to_point(const t_point& p, double tolerance) const;
    // Lowest point of the edge from a to b. The flag tells whether the end
    // point b is (one of) the lowest points; the angle is written only for the
    // bottom point of an arc's circle.
    void lowest_point(const t_point& a, const t_point& b, double tolerance, t_point& out_point, double& out_angle,
                      bool& out_end_is_lowest) const;

    // Whether the edge from start_vertex to end_vertex passes height y, and at
    // which x. Arcs must lie in one half of their circle (left or right of the
    // centre) and use their own start and end.
    bool x_at_y(const t_point& start_vertex, const t_point& end_vertex, double& x, double y, double tolerance) const
    {
        if (!is_arc)
            return scanline_x_inclusive(x, start_vertex.x, start_vertex.y, end_vertex.x, end_vertex.y, y, tolerance);
        return arc_x_at_y(x, y, tolerance);
    }
    bool x_at_y_exclusive(const t_point& start_vertex, const t_point& end_vertex, double& x, double y,
                          double tolerance) const
    {
        if (!is_arc)
            return scanline_x_exclusive(x, start_vertex.x, start_vertex.y, end_vertex.x, end_vertex.y, y, tolerance);
        return arc_x_at_y(x, y, tolerance);
    }
    bool arc_x_at_y(double& x, double y, double tolerance) const
    {
        using namespace geometry_detail;
        if (!within_range(y, min2(start.y, end.y), max2(start.y, end.y), tolerance))
            return false;
        const double dy = y - center.y;
        const double h = std::sqrt(std::fabs(radius * radius - dy * dy));
        if (direction == k_arc_clockwise)
            x = end.y <= start.y ? center.x + h : center.x - h;
        else if (direction == k_arc_counter_clockwise)
            x = end.y > start.y ? center.x + h : center.x - h;
        return true;
    }

    // Of the two circles of this radius through start and end, takes the centre
    // whose sweep is the larger (major) or the smaller.
    void center_from_radius(bool major, double tolerance);
};

// Angle in degrees of p about the centre z on a circle of radius r. Points on
// the circle give 0 <= a < 360, except that a point within the tolerance below
// the +x axis gives a tiny negative angle.
double angle_of_point(const t_point& p, const t_point& z, double r, double tolerance);
// angle_of_point with the radius = distance from p to z.
double angle_about_center(const t_point& p, const t_point& z, double tolerance);
// Degrees swept from a to b in the given direction.
double sweep_between(int direction, double a, double b, double tolerance);
// The angle after the mirror x -> -x and y -> -y.
double mirror_angle_x(double a);
double mirror_angle_y(double a);

// Intersection ahead of the current point on the line edge a-b with the other
// edge u-v (line or arc); for an arc the point's angle on it is given too.
bool intersect_line_with_edge_ahead(const t_point& a, const t_point& b, const t_point& u, const t_point& v,
                                    const t_point& current, const t_edge& other, double tolerance, t_point& out_point,
                                    double& out_angle);
// Intersection ahead of from_angle on the current arc with the other edge u-v.
bool intersect_arc_with_edge_ahead(const t_point& u, const t_point& v, const t_edge& current_arc,
                                   const t_edge& other, double from_angle, double tolerance, t_point& out_point,
                                   double& out_angle_current, double& out_angle_other);
// First intersection of the segment p-q with the other edge u-v.
bool intersect_line_with_edge(const t_point& p, const t_point& q, const t_point& u, const t_point& v,
                              const t_edge& other, double tolerance, t_point& out_point);
// First intersection of the arc with the other edge u-v.
bool intersect_arc_with_edge(const t_edge& arc, const t_point& u, const t_point& v, const t_edge& other,
                             double tolerance, t_point& out_point);
