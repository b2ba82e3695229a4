// Closed outlines with straight and circular-arc edges.
//
// Edge i runs from vertex i to vertex (i + 1) mod num_vertices. The polygon
// owns both arrays, which always have num_vertices entries (null when there
// are none). area, perimeter and bbox are caches: only the operations that
// compute them (and copies and translations, which carry them along) change
// them. A counter-clockwise outline has a positive area.
#pragma once

#include <cstdint>
#include <cstdio>

#include <pugixml.hpp>

#include "foundation/bounding_box.h"
#include "foundation/circle.h"
#include "foundation/edge.h"
#include "foundation/point.h"

struct t_polygon {
    t_vertex* vertices;
    t_edge* edges;
    int32_t num_vertices;
    double area;
    double perimeter;
    t_bounding_box bbox;

    // --- construction, copy and release
    t_polygon();
    // count default vertices and count line edges (none for a count below 1).
    explicit t_polygon(int count);
    // Regular polygon about (0, 0): vertex i at angle start + i * 360 / count.
    t_polygon(int count, double radius, double start_angle_degrees);
    // Triangle and quadrilateral through the given vertices; the box is
    // computed.
    t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c);
    t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d);
    t_polygon(const t_polygon& other);
    t_polygon& operator=(const t_polygon& other);
    ~t_polygon();
    // Releases both arrays; the box keeps its corners, its sizes become 0.
    void clear();
    // Replaces the outline by the four corners of the box (the caches stay).
    void set_rectangle(const t_bounding_box& box);
    // The L shape (0, 0), (a, 0), (a, b - f), (a - e, b - f), (a - e, b), (0, b).
    void set_l_shape(double a, double b, double e, double f);
    // The L shape with every x negated.
    void set_mirrored_l_shape(double a, double b, double e, double f);

    // --- measures and queries
    void update_bounding_box();
    double compute_area();
    double compute_perimeter();
    // Area centroid of the vertex chain; also refreshes area.
    t_point centroid();
    t_point bounding_box_center() const;
    // Mode 1: centre of the stored box; mode 0: the given point; any other
    // mode: the centroid.
    t_point rotation_center(int mode, const t_point& given);
    // Same outline up to the starting vertex (see the source for the rules).
    bool equals(const t_polygon& other, double tolerance) const;
    // The vertex shoelace sum (arcs ignored) is 0 or negative within the
    // tolerance; an empty or flat outline counts as clockwise.
    bool is_clockwise(double tolerance) const;
    bool is_rectangle(double tolerance) const;
    bool is_square(double tolerance) const;
    bool is_triangle() const;
    // Two reserved shape predicates; both always answer false.
    bool is_reserved_shape_1() const { return false; }
    bool is_reserved_shape_2() const { return false; }
    // Even-odd test against the vertex chain (arcs taken as their chords).
    bool contains_point(const t_point& p) const;
    bool is_inside_polygon(const t_polygon& other) const;
    bool straddles_polygon(const t_polygon& other) const;
    // Shortest distance from a point to the chords (1.7e308 without vertices).
    double distance_to_point(const t_point& p) const;
    double distance_to_polygon(const t_polygon& other) const;
    bool straddles_circle(const t_circle& circle, double tolerance) const;
    double distance_to_circle(const t_circle& circle) const;
    bool is_inside_circle(const t_circle& circle, double tolerance) const;
    bool is_outside_circle(const t_circle& circle, double tolerance) const;

    // --- transforms (none refreshes area; only translate and move_to_origin
    // touch bbox)
    void translate(double dx, double dy);
    void rotate(const t_point& about, double angle_degrees);
    void flip_x();
    void flip_y();
    // Reverses a clockwise outline; arcs change direction and swap their ends.
    void make_counter_clockwise(double tolerance);
    void move_to_origin();
    void scale(double factor);
    // For every arc: radius from its centre to vertex i, then the angles from
    // the arc's start and end.
    void update_arcs(double tolerance);
    // For every arc: start and end from vertices i and i + 1, then the angles.
    void update_arc_points(double tolerance);
    // Turns degenerate arcs into lines, removes short lines and merges
    // collinear lines.
    void simplify(double tolerance, double angle_tolerance);
    // Room that split_arcs_monotone needs: an upper bound of its count.
    int count_monotone_edges(double tolerance) const;
    // Cuts every arc where it passes the top or bottom of its circle so that
    // every horizontal line crosses each output edge at most once. Edge k runs
    // from point k to point k + 1 (the last back to point 0). Writes at most
    // capacity entries; answers the number of edges (also stored in count), or
    // -1 when capacity is too small.
    int split_arcs_monotone(t_point* points, t_edge* edges, int capacity, int& count, double tolerance) const;

    // --- diagnostic text forms
    void print(FILE* file) const;
    void dump(FILE* file) const;
    void dump_from(FILE* file, int first_index) const;
    void print_to_console() const;
    // Reads the count, then x, y and the arc flag of every vertex (and, for an
    // arc, direction, centre x, centre y and radius). False, with an empty
    // outline, when the text ends early.
    bool read_text(FILE* file);

    // --- internal helpers
    // Releases the arrays and makes room for count vertices and edges.
    void allocate(int count);
    // Removes vertex i and edge i.
    void remove_vertex(int index);
};

// Writes "num_vertices" and one "vertex" per vertex into the element.
bool write_polygon_xml(const t_polygon& polygon, pugi::xml_node element);
// Reads the polygon from the element that holds "num_vertices". A count that
// is negative or larger than the number of "vertex" children is refused (false,
// empty outline).
bool read_polygon_xml(t_polygon& polygon, pugi::xml_node element);
// A document whose root "data" holds one "polygon".
bool save_polygon_file(const t_polygon& polygon, const char* path);
bool load_polygon_file(t_polygon& polygon, const char* path);
