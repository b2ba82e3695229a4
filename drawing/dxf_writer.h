#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/circle.h"
#include "foundation/edge.h"
#include "foundation/list.h"
#include "foundation/own_string.h"
#include "foundation/point.h"

// A straight line; kept by the writer but never written to the file.
struct t_dxf_line {
    t_point start;
    t_point end;
    t_string layer;
    int32_t color;
};

// An arc with its layer and colour.
struct t_dxf_arc {
    t_edge arc;
    t_string layer;
    int32_t color;

    t_dxf_arc() : arc(), layer(), color(0) {}
};

// A point with a height; z is 0 unless given.
struct t_point3d : t_point {
    double z;

    t_point3d() : t_point(), z(0) {}
    t_point3d(double x_value, double y_value) : t_point(x_value, y_value), z(0) {}
    t_point3d(double x_value, double y_value, double z_value) : t_point(x_value, y_value), z(z_value) {}
    explicit t_point3d(const t_point& point, double z_value = 0) : t_point(point), z(z_value) {}
};

struct t_dxf_circle {
    t_circle circle;
    t_string layer;
    int32_t color;
};

// One vertex of a closed polyline; it begins the segment to the next vertex,
// an arc from start_angle to end_angle (degrees, counter-clockwise from +x)
// when is_arc is set.
struct t_dxf_vertex {
    uint8_t is_arc;
    t_point point;
    double start_angle;
    double end_angle;
    double sweep_angle;
    uint8_t clockwise;
    double bulge;

    t_dxf_vertex();
};

// A closed polyline: the last vertex joins the first.
struct t_dxf_polyline {
    t_list vertices;  // owned t_dxf_vertex
    t_string layer;
    int32_t color;

    t_dxf_polyline();
    ~t_dxf_polyline();
    t_dxf_polyline(const t_dxf_polyline&) = delete;
    t_dxf_polyline& operator=(const t_dxf_polyline&) = delete;
};

// A single-line text; its insertion point is the left end of the base line.
// TEXT entities carry neither the width nor the colour.
struct t_dxf_text {
    t_string layer;
    t_string text;
    double x;
    double y;
    double height;
    double width;
    double angle;
    int32_t color;
};

// A two-dimensional drawing of closed polylines, circles and texts, written
// as a DXF file of drawing version "AC1015" (R2000): the drawing template
// with the insertion units, an active viewport computed from the extents and
// the ENTITIES section (polylines, then circles, then texts, each kind in the
// order added; handles from 0x292 on). Reals are written "%lf" with a
// decimal point whatever the user's locale; a number that is not finite is
// written as 0. Texts and layer names are written as R2000 readers expect
// them: control characters become blanks and characters beyond ASCII the
// escape \U+XXXX; a layer name gets "_" for each character it cannot hold
// (<>/\":;?*|= and the backquote) and "0" when it is empty.
struct t_dxf_writer {
    t_list* lines;      // owned t_dxf_line
    t_list* circles;    // owned t_dxf_circle
    t_list* polylines;  // owned t_dxf_polyline
    t_list* texts;      // owned t_dxf_text
    double min_x;
    double min_y;
    double max_x;
    double max_y;
    int32_t units;  // $INSUNITS: 0 unitless, 1 in, 2 ft, 3 mi, 4 mm, 5 cm, 6 m
    char version[13];

    t_dxf_writer();
    ~t_dxf_writer();
    t_dxf_writer(const t_dxf_writer&) = delete;
    t_dxf_writer& operator=(const t_dxf_writer&) = delete;

    // Deletes every entity; the extents and the units stay.
    void clear();
    void set_extents(double x1, double y1, double x2, double y2);
    void set_units(int32_t value) { units = value; }
    int32_t get_units() const { return units; }
    const char* get_version() const { return version; }

    // A polyline of colour 0 through (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    void add_rectangle(const char* layer, double x1, double y1, double x2, double y2);
    // An empty polyline; add_vertex fills it.
    void add_polyline(const char* layer, int32_t color);
    // Appends a vertex to the polyline added last (nothing when there is
    // none). An arc vertex gets its sweep: clockwise start - end, otherwise
    // end - start, plus 360 when that is not positive (equal angles make a
    // full turn).
    void add_vertex(bool is_arc, bool clockwise, double x, double y, double start_angle, double end_angle);
    void add_circle(const char* layer, int32_t color, double center_x, double center_y, double radius);
    void add_text(const char* layer, const char* text, int32_t color, double x, double y, double height,
                  double width, double angle);
    void add_line(const char* layer, double x1, double y1, double x2, double y2);

    // Writes the whole file through the save step (foundation/atomic_save.h).
    // True only when every byte was written and the file closed; a failure
    // leaves an existing file as it was. Saving does not change the writer.
    bool save_file(const char* path) const;
    // The file's text, as save_file writes it.
    std::string file_text() const;

    // The pieces of the file, each appended to `out`: the variable
    // $INSUNITS with its value and the group code 9 that introduces the next
    // variable; the active viewport table from the extents; one vertex
    // (10 x, 20 y, 30 0, 42 its stored bulge); and the entities, each with
    // its handle.
    void write_insunits(std::string& out) const;
    void write_vport_table(std::string& out) const;
    void write_vertex(std::string& out, const t_dxf_vertex& vertex) const;
    void write_polyline(std::string& out, const t_dxf_polyline& polyline, uint32_t handle) const;
    void write_circle(std::string& out, const t_dxf_circle& circle, uint32_t handle) const;
    void write_text(std::string& out, const t_dxf_text& text, uint32_t handle) const;
    // A text as an MTEXT entity, with its colour and its width as the
    // reference rectangle's width; a backslash and braces stay plain
    // characters. The file itself writes texts as TEXT entities.
    void write_mtext(std::string& out, const t_dxf_text& text, uint32_t handle) const;
};

// The handle that follows the last entity of a drawing with `entities`
// entities, and the seed written for $HANDSEED: at least 0x1000 and above
// every handle used.
uint32_t dxf_handle_seed(int64_t entities);

// A text as a TEXT entity holds it, and a layer name as a layer may be named.
std::string dxf_text_value(const char* text);
std::string dxf_layer_name(const char* layer);
