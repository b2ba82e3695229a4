/*
 * Computes the offset outline of a polygon whose edges are straight segments or circular arcs,
 * either grown outward by a distance d or shrunk inward by d. Both variants first build a raw
 * outline of 2n edges: each input edge moved by d sits at an even slot and a corner connection at
 * the odd slot after it. They then walk that raw outline from a chosen start, turning onto another
 * edge at the nearest crossing ahead, so that only one closed boundary is kept. The outward
 * variant starts at the lowest point and falls back to the input's box grown by d when the walk
 * fails or does not reach that box. The inward variant works on a copy scaled into a fixed box,
 * starts at the lowest raw point lying at least d inside the input, and scales the result back.
 * One process-wide folder string, set through set_offset_debug_folder, decides whether and where
 * save_debug writes snapshots.
 */
#include "foundation/polygon_offset.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const double k_two_pi = 6.283185307179586;
const double k_half_pi = 1.5707963267948966;

// The end of a corner join is not known until the next offset edge exists.
const double k_open_end_marker = 1e200;
// Written by nobody: tells that t_edge::lowest_point gave no angle.
const double k_no_angle = 1e300;

// Size of the box that the inward variant scales its work copy to.
const double k_inward_work_size = 100;

// ---------------------------------------------------------------------------
// Debug output

std::string& debug_folder_text()
{
    // A function-local static gives one shared string, created on first use;
    // set_offset_debug_folder writes it, and save_debug and offset_debug_folder read it.
    static std::string folder;
    return folder;
}

// Writes a snapshot only when debug is on and a folder has been set. A slash is inserted when the
// folder lacks one, so folder "/d" and name "a.xml" give "/d/a.xml".
void save_debug(bool debug, const t_polygon& polygon, const char* name)
{
    if (!debug)
        return;
    const std::string& folder = debug_folder_text();
    if (folder.empty())
        return;
    std::string path = folder;
    // The emptiness test above must come first, because back() on an empty string is undefined.
    if (path.back() != '/')
        path += '/';
    path += name;
    save_polygon_file(polygon, path.c_str()); // a file that cannot be written is ignored
}

// ---------------------------------------------------------------------------
// Small helpers

bool is_finite_polygon(const t_polygon& polygon)
{
    // Any NaN or infinite vertex coordinate fails, as does any non-finite circle or angle field on
    // an arc, so later trigonometry and box arithmetic never see them. Field values on straight
    // edges are not examined.
    for (int i = 0; i < polygon.num_vertices; ++i) {
        const t_point& p = polygon.vertices[i].point;
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        const t_edge& e = polygon.edges[i];
        if (e.is_arc && (!std::isfinite(e.radius) || !std::isfinite(e.start_angle) || !std::isfinite(e.end_angle) ||
                         !std::isfinite(e.sweep_angle) || !std::isfinite(e.center.x) || !std::isfinite(e.center.y)))
            return false;
    }
    return true;
}

t_point point_on_circle(const t_point& center, double radius, double angle_degrees)
{
    // Angles in the edge records are in degrees. A negative radius yields the point on the
    // opposite side of the centre.
    const double a = degrees_to_radians(angle_degrees);
    return t_point(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
}

// Angle of p about the centre in degrees, 0 <= a < 360.
double plain_angle(const t_point& p, const t_point& center)
{
    double a = radians_to_degrees(std::atan2(p.y - center.y, p.x - center.x));
    // atan2 gives angles in (-180, 180]. Adding 360 maps the negative ones, and the second test
    // catches a tiny negative angle that rounds to exactly 360 after the addition.
    if (a < 0)
        a += 360;
    if (a >= 360)
        a -= 360;
    return a;
}

// This is the cyclic successor, so next_of(n - 1, n) is 0. Edge i always runs from vertex i to
// vertex next_of(i, n), and the last edge closes back to vertex 0.
int next_of(int i, int n) { return i + 1 < n ? i + 1 : 0; }

struct t_box {
    double min_x, min_y, max_x, max_y;
    bool overlaps(const t_box& o) const
    {
        // The comparisons are strict, so boxes that only touch still count as overlapping.
        return !(o.min_x > max_x || o.max_x < min_x || o.min_y > max_y || o.max_y < min_y);
    }
};

// Box of edge i of the polygon, grown by the margin.
t_box edge_box(const t_polygon& polygon, int i, double margin)
{
    const t_point& a = polygon.vertices[i].point;
    const t_point& b = polygon.vertices[next_of(i, polygon.num_vertices)].point;
    // The box starts from the chord's two end points. For a straight edge nothing more is added
    // apart from the margin.
    t_box box = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    const t_edge& e = polygon.edges[i];
    if (e.is_arc) {
        // The whole circle: safe whatever the angle fields hold.
        const double r = std::fabs(e.radius);
        box.min_x = std::fmin(box.min_x, e.center.x - r);
        box.min_y = std::fmin(box.min_y, e.center.y - r);
        box.max_x = std::fmax(box.max_x, e.center.x + r);
        box.max_y = std::fmax(box.max_y, e.center.y + r);
        // A start or end point away from the circle still counts.
        box.min_x = std::fmin(box.min_x, std::fmin(e.start.x, e.end.x));
        box.min_y = std::fmin(box.min_y, std::fmin(e.start.y, e.end.y));
        box.max_x = std::fmax(box.max_x, std::fmax(e.start.x, e.end.x));
        box.max_y = std::fmax(box.max_y, std::fmax(e.start.y, e.end.y));
    }
    // The margin is added after the arc extension, so it widens every side of both kinds of box
    // equally.
    box.min_x -= margin;
    box.min_y -= margin;
    box.max_x += margin;
    box.max_y += margin;
    return box;
}

double polygon_extent(const t_polygon& polygon)
{
    // The result is the largest absolute coordinate or arc radius, which gives a magnitude used to
    // make tolerance margins grow with the size of the coordinates. An empty polygon gives 0.
    double extent = 0;
    for (int i = 0; i < polygon.num_vertices; ++i) {
        extent = std::fmax(extent, std::fabs(polygon.vertices[i].point.x));
        extent = std::fmax(extent, std::fabs(polygon.vertices[i].point.y));
        if (polygon.edges[i].is_arc)
            extent = std::fmax(extent, std::fabs(polygon.edges[i].radius));
    }
    return extent;
}

// An arc record with the given circle and start angle; its end follows later.
t_edge arc_like(const t_edge& source, double start_angle)
{
    // Only the circle, the direction and the start angle are set. The walk fills in end_angle and
    // sweep_angle when it leaves this edge.
    t_edge e;
    e.is_arc = 1;
    e.center = source.center;
    e.radius = source.radius;
    e.direction = source.direction;
    e.start_angle = start_angle;
    return e;
}

// ---------------------------------------------------------------------------
// Raw outline of the outward offset

t_polygon* build_raw_outward(const t_polygon& work, double d, double t)
{
    // Input edge i becomes raw edge 2i, moved by d, so raw vertex 2i is its moved start and 2i + 1
    // its moved end. Raw edge 2i + 1 is a counter-clockwise join of radius d about input vertex i
    // + 1. The caller owns the returned polygon.
    const int n = work.num_vertices;
    const int m = 2 * n;
    t_polygon* raw = new t_polygon(m);
    for (int i = 0; i < n; ++i) {
        const t_point& a = work.vertices[i].point;
        const t_point& b = work.vertices[next_of(i, n)].point;
        const t_edge& e = work.edges[i];
        t_edge& offset_edge = raw->edges[2 * i];
        if (!e.is_arc) {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double len = safe_sqrt(dx * dx + dy * dy, t);
            const double g = std::atan2(dy, dx);
            // The normal is the edge direction turned 90 degrees clockwise. Example: for the edge
            // (0,0) to (1,0), g is 0 and normal wraps to 3pi/2, so p0 is (0,-d) and p1 is (1,-d).
            double normal = g - k_half_pi;
            if (normal < 0)
                normal += k_two_pi;
            const t_point p0(a.x + d * std::cos(normal), a.y + d * std::sin(normal));
            // p1 is built from p0 along the direction by the edge length, so the moved segment has
            // the same length and direction as the original.
            const t_point p1(p0.x + len * std::cos(g), p0.y + len * std::sin(g));
            raw->vertices[2 * i] = p0;
            raw->vertices[2 * i + 1] = p1;
            offset_edge = t_edge();
        } else {
            offset_edge = e;
            // A clockwise arc loses d and a counter-clockwise arc gains d. Example:
            // counter-clockwise radius 5 with d 1 gives 6. Clockwise radius 0.5 with d 1 gives
            // -0.5, which is then flipped to 0.5 with both angles turned by 180.
            double radius = e.direction == k_arc_clockwise ? e.radius - d : e.radius + d;
            double start_angle = e.start_angle;
            double end_angle = e.end_angle;
            if (compare_within(radius, 0, t) < 0) {
                // A clockwise arc tighter than the distance flips to the other
                // side of its centre.
                radius = -radius;
                start_angle += 180;
                if (start_angle > 360)
                    start_angle -= 360;
                end_angle += 180;
                if (end_angle > 360)
                    end_angle -= 360;
            }
            offset_edge.radius = radius;
            offset_edge.start_angle = start_angle;
            offset_edge.end_angle = end_angle;
            offset_edge.sweep_angle = e.sweep_angle;
            offset_edge.start = point_on_circle(e.center, radius, start_angle);
            offset_edge.end = point_on_circle(e.center, radius, end_angle);
            // The moved arc's own start and end become the raw vertices, so the straight moved
            // edges and the joins connect to points that lie exactly on the new circle.
            raw->vertices[2 * i] = offset_edge.start;
            raw->vertices[2 * i + 1] = offset_edge.end;
        }
        // The join about the corner at vertex i + 1 of the input.
        t_edge& join = raw->edges[2 * i + 1];
        join = t_edge();
        join.is_arc = 1;
        join.direction = k_arc_counter_clockwise;
        join.radius = d;
        join.center = b;
        join.start = raw->vertices[2 * i + 1].point;
        // The join's end is the start of the next moved edge, raw vertex 2i + 2, which does not
        // exist yet for the last corner because that vertex wraps to raw vertex 0. The marker
        // holds the place until the second pass.
        join.end = t_point(k_open_end_marker, 0);
    }
    for (int k = 0; k < m; ++k) {
        t_edge& e = raw->edges[k];
        // Moved arcs have real end points, so only joins carry the marker. Each join gets the next
        // raw vertex as its end and then has its angles refreshed through update_angles.
        if (e.is_arc && equal_within(e.end.x, k_open_end_marker, t)) {
            e.end = raw->vertices[next_of(k, m)].point;
            e.update_angles(t);
        }
    }
    return raw;
}

// ---------------------------------------------------------------------------
// Outer boundary walk

struct t_walk_start {
    // A walk's start is recorded as the raw edge index and the point on it. When the point lies on
    // an arc, angle holds its position on that circle in degrees.
    int edge = 0;
    t_point point;
    bool on_arc = false;
    double angle = 0;
};

// The lowest point of the raw outline: a vertex or the bottom of an arc. Later
// equal points win.
bool find_lowest_start(const t_polygon& raw, double t, t_walk_start& start)
{
    // A vertex or arc bottom replaces the current start whenever its y is not above the start's y
    // within t, so on ties the higher index wins. The function returns false only for an empty
    // outline.
    const int m = raw.num_vertices;
    if (m < 1)
        return false;
    start = t_walk_start();
    start.point = raw.vertices[0].point;
    for (int i = 0; i < m; ++i) {
        const t_point& v = raw.vertices[i].point;
        if (compare_within(v.y, start.point.y, t) <= 0) {
            start.edge = i;
            start.point = v;
            start.on_arc = false;
            start.angle = 0;
        }
        const t_edge& e = raw.edges[i];
        if (e.is_arc) {
            t_point low;
            double angle = k_no_angle;
            bool end_is_lowest = false;
            e.lowest_point(v, raw.vertices[next_of(i, m)].point, t, low, angle, end_is_lowest);
            // When the lowest point of the arc is its end, that end is vertex i + 1, and the next
            // iteration considers it as a vertex.
            if (!end_is_lowest && compare_within(low.y, start.point.y, t) <= 0) {
                start.edge = i;
                start.point = low;
                start.on_arc = true;
                // If lowest_point left the angle untouched, the arc's start angle is used instead.
                start.angle = angle == k_no_angle ? e.start_angle : angle;
            }
        }
    }
    // A start at the first vertex of an arc walks along the arc, not its chord.
    if (raw.edges[start.edge].is_arc && !start.on_arc) {
        start.on_arc = true;
        start.angle = raw.edges[start.edge].start_angle;
    }
    return true;
}

// Walks the raw outline from the start, turning onto the crossing edge at the
// nearest crossing ahead. The output has room for 2m + 1 vertices and is never
// written past it: a walk that would need more fails.
bool walk_outer_boundary(const t_polygon& raw, const t_walk_start& start, double t, t_polygon& out)
{
    // h is the edge being followed, current is the point on it (with current_angle on arcs), and k
    // is the last filled output slot. Each step either turns onto the nearest crossing ahead on h
    // or runs to the end of h and moves on to the next raw edge. The walk stops when h returns to
    // start.edge. On failure, out is left untouched.
    const int m = raw.num_vertices;
    if (m < 2 || start.edge < 0 || start.edge >= m)
        return false;
    const int room = 2 * m + 1;
    std::vector<t_vertex> out_vertices(room);
    std::vector<t_edge> out_edges(room);

    // Boxes only skip edges that cannot meet the current one; the margin keeps
    // every crossing that the tolerant tests would accept.
    const double margin = 4 * t + 1e-9 * (1 + polygon_extent(raw)) +
                          polygon_extent(raw) * degrees_to_radians(4 * t);
    std::vector<t_box> boxes(m);
    for (int i = 0; i < m; ++i)
        boxes[i] = edge_box(raw, i, margin);

    auto begin_edge = [&](int slot, int edge_index, double angle) {
        // A new output slot copies the circle of an arc source edge, starting at the given angle.
        // Otherwise the slot is a plain straight edge.
        out_edges[slot] = raw.edges[edge_index].is_arc ? arc_like(raw.edges[edge_index], angle) : t_edge();
    };

    int h = start.edge;
    int previous = h;
    int k = 0;
    bool first = true;
    t_point current = start.point;
    double current_angle = start.angle;
    out_vertices[0] = current;
    if (start.on_arc && raw.edges[h].is_arc)
        begin_edge(0, h, start.angle);
    else
        out_edges[0] = t_edge();

    int count = 0;
    // After the first step, the scan only reaches edges h + 1 through start.edge. The walk can
    // therefore still cross back onto the start edge to close, but never onto an edge it has
    // already passed.
    const int stop_after = (start.edge + 1) % m;
    for (int steps = 0;; ++steps) {
        // These two limits bound the loop: more than m steps counts as a walk that does not close,
        // and k + 1 reaching room would write past the output.
        if (steps > m || k + 1 >= room)
            return false;
        const t_edge& eh = raw.edges[h];
        const t_point& a = raw.vertices[h].point;
        const t_point& b = raw.vertices[next_of(h, m)].point;

        int winner = -1;
        t_point winner_point;
        double winner_angle_h = 0;
        double winner_angle_j = 0;
        double winner_sweep = 0;
        // best starts just beyond the whole of h, so any crossing along h can win. Lines compare
        // by distance from current, arcs by sweep in degrees from current_angle.
        double best = eh.is_arc ? eh.sweep_angle + 1 : point_distance(a, b) + 1;

        for (int j = next_of(h, m);; j = next_of(j, m)) {
            if (next_of(j, m) == h)
                break; // the edge just before h is never a candidate
            if (!first && j == stop_after)
                break; // edges already passed are not scanned again
            // The edge just left meets h at current, and skipping it keeps the walk from turning
            // straight back. The box test skips edges that cannot meet h.
            if (j == previous || !boxes[h].overlaps(boxes[j]))
                continue;
            const t_point& u = raw.vertices[j].point;
            const t_point& v = raw.vertices[next_of(j, m)].point;
            t_point q;
            if (!eh.is_arc) {
                double angle_j = 0;
                if (!intersect_line_with_edge_ahead(a, b, u, v, current, raw.edges[j], t, q, angle_j))
                    continue;
                const double dist = point_distance(q, current);
                // A crossing at current itself, with distance 0 within t, is rejected. Because the
                // test is <=, a tie goes to the later edge in scan order.
                if (compare_within(dist, 0, t) > 0 && compare_within(dist, best, t) <= 0) {
                    best = dist;
                    winner = j;
                    winner_point = q;
                    winner_angle_j = angle_j;
                }
            } else {
                double angle_h = 0;
                double angle_j = 0;
                if (!intersect_arc_with_edge_ahead(u, v, eh, raw.edges[j], current_angle, t, q, angle_h, angle_j))
                    continue;
                const double sweep = sweep_between(eh.direction, current_angle, angle_h, t);
                // A sweep near 0 or near 360 means the crossing sits at current, so it is not
                // progress.
                if (compare_within(sweep, 0, t) > 0 && compare_within(sweep, 360, t) < 0 &&
                    compare_within(sweep, best, t) <= 0) {
                    best = sweep;
                    winner = j;
                    winner_point = q;
                    winner_angle_h = angle_h;
                    winner_angle_j = angle_j;
                    winner_sweep = sweep;
                }
            }
        }

        if (winner >= 0) {
            // When turning, the output arc ends at the crossing's angle on h and takes the
            // measured sweep. The new slot then starts on the winning edge at that edge's angle.
            if (out_edges[k].is_arc) {
                out_edges[k].end_angle = winner_angle_h;
                out_edges[k].sweep_angle = winner_sweep;
            }
            out_vertices[k + 1] = winner_point;
            begin_edge(k + 1, winner, winner_angle_j);
            previous = h;
            h = winner;
            current = winner_point;
            current_angle = winner_angle_j;
        } else {
            if (out_edges[k].is_arc) {
                // With no crossing, the output arc runs to h's own end angle and its sweep is
                // recomputed.
                out_edges[k].end_angle = eh.end_angle;
                out_edges[k].update_sweep_angle();
            }
            previous = h;
            h = next_of(h, m);
            out_vertices[k + 1] = raw.vertices[h];
            begin_edge(k + 1, h, raw.edges[h].start_angle);
            current = raw.vertices[h].point;
            current_angle = raw.edges[h].start_angle;
        }

        if (h != start.edge) {
            // first is cleared after the first step, which switches on the stop_after limit for
            // every later scan.
            ++k;
            first = false;
            continue;
        }
        // Back on the start edge.
        if (!out_edges[k + 1].is_arc || !out_edges[0].is_arc) {
            // If the closing edge and the first edge are not both arcs, slot k + 1 holds the
            // return point as its own vertex, so k = 4 gives 6 vertices. Both arcs come from
            // start.edge and so share one circle. In that case the first arc is made to begin
            // where the walk came back, and the duplicate slot is dropped, giving 5.
            count = k + 2;
        } else {
            out_vertices[0] = out_vertices[k + 1];
            out_edges[0].start_angle = out_edges[k + 1].start_angle;
            out_edges[0].update_sweep_angle();
            count = k + 1;
        }
        break;
    }

    // The result is copied into a polygon of exactly count vertices before out is replaced.
    t_polygon walked(count);
    for (int i = 0; i < count; ++i) {
        walked.vertices[i] = out_vertices[i];
        walked.edges[i] = out_edges[i];
    }
    out = walked;
    return true;
}

// Sets the arcs' start and end from the vertices.
void set_arc_points(t_polygon& polygon)
{
    const int n = polygon.num_vertices;
    // Walked arcs carry only angles, so arc i gets its end points from vertex i and the next
    // vertex.
    for (int i = 0; i < n; ++i) {
        t_edge& e = polygon.edges[i];
        if (e.is_arc) {
            e.start = polygon.vertices[i].point;
            e.end = polygon.vertices[next_of(i, n)].point;
        }
    }
}

// Whether the walked outline reaches the input's box grown by d on every side
// and runs counter-clockwise.
bool covers_grown_box(t_polygon& outline, const t_bounding_box& box, double d, double t)
{
    // Example: for an input box from (0,0) to (10,10) with d = 1, the outline's box must reach
    // (-1+t, -1+t) and (11-t, 11-t), and each side must be at least 12 - t long. The area must
    // also be positive. The caller refreshes outline.bbox before calling.
    if (outline.num_vertices < 3)
        return false;
    const t_bounding_box& o = outline.bbox;
    if (o.L < box.L + 2 * d - t || o.W < box.W + 2 * d - t)
        return false;
    if (o.min.x > box.min.x - d + t || o.min.y > box.min.y - d + t || o.max.x < box.max.x + d - t ||
        o.max.y < box.max.y + d - t)
        return false;
    return outline.compute_area() > 0;
}

void set_grown_rectangle(t_polygon& outline, const t_bounding_box& box, double d)
{
    // The vertices run from the lower-left corner in the order (min,min), (max,min), (max,max),
    // (min,max). Example: box (0,0) to (10,4) with d = 1 gives (-1,-1), (11,-1), (11,5), (-1,5).
    t_polygon rectangle(4);
    rectangle.vertices[0] = t_point(box.min.x - d, box.min.y - d);
    rectangle.vertices[1] = t_point(box.max.x + d, box.min.y - d);
    rectangle.vertices[2] = t_point(box.max.x + d, box.max.y + d);
    rectangle.vertices[3] = t_point(box.min.x - d, box.max.y + d);
    rectangle.update_bounding_box();
    outline = rectangle;
}

// ---------------------------------------------------------------------------
// Inward variant: the raw outline and the region that lies at least d inside

t_polygon* build_raw_inward(const t_polygon& work, double d, double t)
{
    // The layout is the same as the outward raw outline, but edges move to the left of their
    // direction, clockwise arcs gain d and counter-clockwise arcs lose d. Example: the edge (0,0)
    // to (1,0) moves to (0,d) to (1,d). The caller owns the result.
    const int n = work.num_vertices;
    std::vector<t_point> starts(n);
    std::vector<t_point> ends(n);
    std::vector<t_edge> moved(n);
    for (int i = 0; i < n; ++i) {
        const t_point& a = work.vertices[i].point;
        const t_point& b = work.vertices[next_of(i, n)].point;
        const t_edge& e = work.edges[i];
        if (!e.is_arc) {
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double len = safe_sqrt(dx * dx + dy * dy, t);
            const double g = std::atan2(dy, dx);
            const double normal = g + k_half_pi;
            starts[i] = t_point(a.x + d * std::cos(normal), a.y + d * std::sin(normal));
            ends[i] = t_point(starts[i].x + len * std::cos(g), starts[i].y + len * std::sin(g));
            moved[i] = t_edge();
        } else {
            t_edge arc = e;
            double radius = e.direction == k_arc_clockwise ? e.radius + d : e.radius - d;
            if (compare_within(radius, 0, t) < 0) {
                radius = -radius;
                arc.start_angle += 180;
                if (arc.start_angle > 360)
                    arc.start_angle -= 360;
                arc.end_angle += 180;
                if (arc.end_angle > 360)
                    arc.end_angle -= 360;
            }
            arc.radius = radius;
            arc.start = point_on_circle(e.center, radius, arc.start_angle);
            arc.end = point_on_circle(e.center, radius, arc.end_angle);
            starts[i] = arc.start;
            ends[i] = arc.end;
            moved[i] = arc;
        }
    }
    // Corners: where the moved edges part (a concave corner seen from inside)
    // a clockwise round join about the corner closes the gap; where they
    // overlap a straight connection is left for the walk to cut, and two lines
    // are cut at their crossing right away.
    std::vector<t_edge> joins(n);
    for (int i = 0; i < n; ++i) {
        const int next = next_of(i, n);
        const t_point& corner = work.vertices[next].point;
        const double a_in = angle_of_point(ends[i], corner, d, t);
        const double a_out = angle_of_point(starts[next], corner, d, t);
        // Example: at the corner (1,0) between (0,0)-(1,0) and (1,0)-(1,1), the moved end (1,d)
        // lies at 90 degrees and the next start (1-d,0) at 180. The clockwise sweep is 270, so no
        // arc is added, and the two lines are trimmed at (1-d,d).
        const double sweep = sweep_between(k_arc_clockwise, a_in, a_out, t);
        if (compare_within(sweep, 180, t) < 0) {
            t_edge join(k_arc_clockwise, corner, ends[i], starts[next], 0, d, t);
            joins[i] = join;
        } else {
            joins[i] = t_edge();
            t_point crossing;
            if (!moved[i].is_arc && !moved[next].is_arc &&
                segment_intersection(starts[i], ends[i], starts[next], ends[next], crossing, t)) {
                ends[i] = crossing;
                starts[next] = crossing;
            }
        }
    }
    // Moved edges take the even slots and their joins the odd slots, matching the outward layout
    // so that the same walk can follow either.
    t_polygon* raw = new t_polygon(2 * n);
    for (int i = 0; i < n; ++i) {
        raw->vertices[2 * i] = starts[i];
        raw->edges[2 * i] = moved[i];
        raw->vertices[2 * i + 1] = ends[i];
        raw->edges[2 * i + 1] = joins[i];
    }
    return raw;
}

// Distance from p to edge i of the polygon (arcs measured exactly).
double edge_distance(const t_polygon& polygon, int i, const t_point& p, double t)
{
    const t_point& a = polygon.vertices[i].point;
    const t_point& b = polygon.vertices[next_of(i, polygon.num_vertices)].point;
    const t_edge& e = polygon.edges[i];
    // A point within the arc's angular range is measured radially as |to_center - radius|. A point
    // outside that range, or at the centre where no angle exists, gets the nearer end point
    // instead.
    if (!e.is_arc)
        return point_segment_distance(a, b, p);
    const double to_center = point_distance(p, e.center);
    if (to_center > 0 && e.angle_in_arc(e.start_angle, e.end_angle, plain_angle(p, e.center), t))
        return std::fabs(to_center - e.radius);
    return std::fmin(point_distance(p, a), point_distance(p, b));
}

double boundary_distance(const t_polygon& polygon, const t_point& p, double t)
{
    // Starting near the largest double lets any edge distance replace it. An outline without edges
    // keeps this value.
    double best = 1.7e308;
    for (int i = 0; i < polygon.num_vertices; ++i)
        best = std::fmin(best, edge_distance(polygon, i, p, t));
    return best;
}

// Even-odd membership with arcs: the chord polygon, toggled inside every
// circular segment between an arc and its chord.
bool inside_with_arcs(const t_polygon& polygon, const t_point& p)
{
    // The chord polygon's answer is toggled for each arc whose circle holds p when p and the arc's
    // midpoint lie strictly on the same side of the chord, that is, when p is in the arc's bulge.
    // A point on the chord line never toggles.
    bool inside = polygon.contains_point(p);
    const int n = polygon.num_vertices;
    for (int i = 0; i < n; ++i) {
        const t_edge& e = polygon.edges[i];
        if (!e.is_arc || point_distance(p, e.center) >= e.radius)
            continue;
        const t_point& a = polygon.vertices[i].point;
        const t_point& b = polygon.vertices[next_of(i, n)].point;
        const double middle_angle =
            e.direction == k_arc_clockwise ? e.start_angle - e.sweep_angle / 2 : e.start_angle + e.sweep_angle / 2;
        const t_point middle = point_on_circle(e.center, e.radius, middle_angle);
        const double side_p = orientation_determinant(a.x, a.y, b.x, b.y, p.x, p.y);
        const double side_m = orientation_determinant(a.x, a.y, b.x, b.y, middle.x, middle.y);
        if ((side_p > 0 && side_m > 0) || (side_p < 0 && side_m < 0))
            inside = !inside;
    }
    return inside;
}

// A point belongs to the inner region when it is inside the outline and at least d - slack away
// from every edge. The slack lets points exactly d away, such as those on the raw outline, pass
// despite rounding.
struct t_inward_region {
    const t_polygon* outline;
    double d;
    double slack;
    double t;
    bool holds(const t_point& p) const
    {
        return inside_with_arcs(*outline, p) && boundary_distance(*outline, p, t) >= d - slack;
    }
};

// A point a little further along edge i from q (at angle on an arc); false
// when the edge ends there.
bool point_ahead(const t_polygon& raw, int i, const t_point& q, double angle, double step, double t, t_point& out)
{
    const t_edge& e = raw.edges[i];
    // On a line, the step is capped at half the remaining length, and the move fails within 2t of
    // the end. Example: 0.05 remaining with a step of 0.1 moves 0.025. On an arc, the step becomes
    // degrees through step / radius and is capped at half the remaining sweep.
    if (!e.is_arc) {
        const t_point& b = raw.vertices[next_of(i, raw.num_vertices)].point;
        const double remaining = point_distance(q, b);
        if (remaining <= 2 * t)
            return false;
        const double s = std::fmin(step, remaining / 2) / remaining;
        out = t_point(q.x + (b.x - q.x) * s, q.y + (b.y - q.y) * s);
        return true;
    }
    if (e.radius <= 0)
        return false;
    const double remaining = sweep_between(e.direction, angle, e.end_angle, t);
    if (remaining <= 2 * t || remaining >= 360)
        return false;
    const double turn = std::fmin(radians_to_degrees(step / e.radius), remaining / 2);
    out = point_on_circle(e.center, e.radius, e.direction == k_arc_clockwise ? angle - turn : angle + turn);
    return true;
}

// Every crossing of edges i and j (up to two), with the angle on each arc.
int edge_crossings(const t_polygon& raw, int i, int j, double t, t_point points[2], double angles_i[2],
                   double angles_j[2])
{
    // Each edge is tested as its full line or circle first. keep then retains a point only if it
    // lies within each straight edge's parameter range [0,1], allowing eps, and within each arc's
    // angular range. At most two points are stored.
    const int m = raw.num_vertices;
    const t_edge* e[2] = {&raw.edges[i], &raw.edges[j]};
    const t_point a[2] = {raw.vertices[i].point, raw.vertices[j].point};
    const t_point b[2] = {raw.vertices[next_of(i, m)].point, raw.vertices[next_of(j, m)].point};
    const double eps = 1e-12;
    int count = 0;
    auto on_arc = [&](int which, const t_point& p, double& angle) {
        if (!e[which]->is_arc)
            return true;
        angle = plain_angle(p, e[which]->center);
        return e[which]->angle_in_arc(e[which]->start_angle, e[which]->end_angle, angle, t);
    };
    auto on_line = [&](int which, const t_point& p) {
        if (e[which]->is_arc)
            return true;
        const double dx = b[which].x - a[which].x;
        const double dy = b[which].y - a[which].y;
        const double len2 = dx * dx + dy * dy;
        if (len2 <= 0)
            return false;
        const double s = ((p.x - a[which].x) * dx + (p.y - a[which].y) * dy) / len2;
        return s >= -eps && s <= 1 + eps;
    };
    auto keep = [&](const t_point& p) {
        double ai = 0;
        double aj = 0;
        if (count < 2 && on_line(0, p) && on_line(1, p) && on_arc(0, p, ai) && on_arc(1, p, aj)) {
            points[count] = p;
            angles_i[count] = ai;
            angles_j[count] = aj;
            ++count;
        }
    };
    if (!e[0]->is_arc && !e[1]->is_arc) {
        const double dx1 = b[0].x - a[0].x;
        const double dy1 = b[0].y - a[0].y;
        const double dx2 = b[1].x - a[1].x;
        const double dy2 = b[1].y - a[1].y;
        const double cross = dx1 * dy2 - dy1 * dx2;
        // Parallel lines, including collinear overlapping ones, give no crossing.
        if (cross == 0)
            return 0;
        // s is the crossing's parameter along edge i's line, found by Cramer's rule.
        const double s = ((a[1].x - a[0].x) * dy2 - (a[1].y - a[0].y) * dx2) / cross;
        keep(t_point(a[0].x + s * dx1, a[0].y + s * dy1));
        return count;
    }
    if (e[0]->is_arc != e[1]->is_arc) {
        const int line = e[0]->is_arc ? 1 : 0;
        const t_edge& arc = *e[1 - line];
        const double dx = b[line].x - a[line].x;
        const double dy = b[line].y - a[line].y;
        const double fx = a[line].x - arc.center.x;
        const double fy = a[line].y - arc.center.y;
        // These are the coefficients of the quadratic in the line parameter u for |a + u(b - a) -
        // centre|^2 = r^2. A zero discriminant (tangent) adds only one point.
        const double qa = dx * dx + dy * dy;
        const double qb = 2 * (fx * dx + fy * dy);
        const double qc = fx * fx + fy * fy - arc.radius * arc.radius;
        const double disc = qb * qb - 4 * qa * qc;
        if (qa <= 0 || disc < 0)
            return 0;
        const double root = std::sqrt(disc);
        keep(t_point(a[line].x + dx * (-qb - root) / (2 * qa), a[line].y + dy * (-qb - root) / (2 * qa)));
        if (root > 0)
            keep(t_point(a[line].x + dx * (-qb + root) / (2 * qa), a[line].y + dy * (-qb + root) / (2 * qa)));
        return count;
    }
    const t_point& z1 = e[0]->center;
    const t_point& z2 = e[1]->center;
    const double r1 = e[0]->radius;
    const double r2 = e[1]->radius;
    const double dist = point_distance(z1, z2);
    // Circles that are too far apart, nested, or concentric give nothing.
    if (dist <= 0 || dist > r1 + r2 || dist < std::fabs(r1 - r2))
        return 0;
    // along is the distance from z1 to the foot of the common chord, and h is half the chord.
    // Example: z1 (0,0), r1 5, z2 (8,0), r2 5 give along 4, h 3, and the points (4,3) and (4,-3).
    const double along = (dist * dist + r1 * r1 - r2 * r2) / (2 * dist);
    const double h = std::sqrt(std::fmax(0.0, r1 * r1 - along * along));
    const double ux = (z2.x - z1.x) / dist;
    const double uy = (z2.y - z1.y) / dist;
    const t_point base(z1.x + along * ux, z1.y + along * uy);
    keep(t_point(base.x - h * uy, base.y + h * ux));
    if (h > 0)
        keep(t_point(base.x + h * uy, base.y - h * ux));
    return count;
}

// The lowest point of the raw outline that lies on the boundary of the inner
// region, with the edge that leads on along that boundary.
bool find_inward_start(const t_polygon& raw, const t_inward_region& region, double step, double t,
                       t_walk_start& start)
{
    // The candidates are every raw vertex, the bottom of each arc that passes through angle 270,
    // and every crossing of two raw edges. offer keeps a point only if it is strictly lower than
    // the best so far (so earlier ones win ties), it lies in the region, and a point a step
    // further along its edge does too.
    const int m = raw.num_vertices;
    bool found = false;
    auto offer = [&](int edge, const t_point& p, double angle) {
        if (found && p.y >= start.point.y)
            return;
        t_point ahead;
        if (!region.holds(p) || !point_ahead(raw, edge, p, angle, step, t, ahead) || !region.holds(ahead))
            return;
        start.edge = edge;
        start.point = p;
        start.on_arc = raw.edges[edge].is_arc != 0;
        start.angle = angle;
        found = true;
    };
    for (int i = 0; i < m; ++i) {
        const t_edge& e = raw.edges[i];
        offer(i, raw.vertices[i].point, e.is_arc ? e.start_angle : 0);
        if (e.is_arc && e.angle_in_arc(e.start_angle, e.end_angle, 270, t))
            offer(i, t_point(e.center.x, e.center.y - e.radius), 270);
    }
    const double margin = 4 * t + 1e-9 * (1 + polygon_extent(raw));
    std::vector<t_box> boxes(m);
    for (int i = 0; i < m; ++i)
        boxes[i] = edge_box(raw, i, margin);
    for (int i = 0; i < m; ++i) {
        // Each crossing is offered for both edges, because either one may be the edge that leads
        // along the region's boundary.
        for (int j = i + 1; j < m; ++j) {
            if (!boxes[i].overlaps(boxes[j]))
                continue;
            t_point points[2];
            double angles_i[2];
            double angles_j[2];
            const int count = edge_crossings(raw, i, j, t, points, angles_i, angles_j);
            for (int c = 0; c < count; ++c) {
                offer(i, points[c], angles_i[c]);
                offer(j, points[c], angles_j[c]);
            }
        }
    }
    return found;
}

} // namespace

// ---------------------------------------------------------------------------
// Outward offset

t_inflated_polygon* offset_polygon(const t_polygon& polygon, bool clean, t_polygon*& raw_outline, bool debug,
                                   double d, double t, double s)
{
    // raw_outline is set on every path, and the caller owns it as well as the returned result. For
    // invalid input the raw outline is a copy, and the result is a copy only when clean is set.
    // The !(t >= 0) test also rejects NaN.
    raw_outline = nullptr;
    save_debug(debug, polygon, "original_pol.xml");
    if (polygon.num_vertices < 1 || !std::isfinite(d) || !std::isfinite(t) || !(t >= 0) || !std::isfinite(s) ||
        compare_within(d, 0, t) <= 0 || !is_finite_polygon(polygon)) {
        raw_outline = new t_polygon(polygon);
        return clean ? new t_inflated_polygon(polygon) : nullptr;
    }

    // 1. Work copy: its box before the clean-up is the input's box.
    t_polygon work(polygon);
    work.update_bounding_box();
    // The box is taken before simplify, so the final coverage check and the fallback rectangle use
    // the input's own extent.
    const t_bounding_box input_box = work.bbox;
    save_debug(debug, work, "original_scaled.xml");
    work.simplify(t, s);
    work.update_bounding_box();
    save_debug(debug, work, "original_scaled_cleared.xml");

    // 2, 3. Raw outline: moved edges and corner joins, cleaned up.
    t_polygon* raw = build_raw_outward(work, d, t);
    save_debug(debug, *raw, "tmp_offset_scaled_before_cleared.xml");
    raw->simplify(t, s);
    save_debug(debug, *raw, "tmp_offset_scaled.xml");
    raw_outline = raw;
    // Without clean, only the raw outline is produced.
    if (!clean) {
        save_debug(debug, *raw, "tmp_offset.xml");
        return nullptr;
    }

    // 4, 5. Outer boundary walk from the lowest point. An outline that is flat
    // or has fewer than three corners after the clean-up has no boundary to
    // walk: it gets the grown rectangle.
    t_inflated_polygon* result = new t_inflated_polygon();
    bool walked = false;
    // The walk runs only for at least three vertices and an area not zero within t. Otherwise
    // walked stays false and the grown rectangle is used.
    if (work.num_vertices >= 3 && compare_within(t_polygon(work).compute_area(), 0, t) != 0) {
        t_walk_start start;
        walked = find_lowest_start(*raw, t, start);
        save_debug(debug, *raw, "tmp_offset_ordered_scaled.xml");
        if (walked)
            walked = walk_outer_boundary(*raw, start, t, *result);
        save_debug(debug, *result, "offset_scaled.xml");
    }

    // 6, 7. Clean-up and the check against the grown box of the input.
    if (walked) {
        result->simplify(t, s);
        result->update_bounding_box();
    }
    // A failed walk, or a walked outline that misses the grown box, is replaced by that rectangle.
    if (!walked || !covers_grown_box(*result, input_box, d, t)) {
        set_grown_rectangle(*result, input_box, d);
    } else {
        set_arc_points(*result);
        result->update_bounding_box();
    }
    // These four fields are zeroed on every path that reaches here, whatever shape the result has.
    result->inflated_min_x = 0;
    result->inflated_min_y = 0;
    result->inflated_max_x = 0;
    result->inflated_max_y = 0;
    save_debug(debug, *result, "offset_clear_scaled.xml");
    save_debug(debug, *raw, "tmp_offset1.xml");
    save_debug(debug, *result, "offset2.xml");
    return result;
}

namespace {

// Takes the offset's vertices and edges into the polygon; its caches stay.
void take_outline(t_polygon& polygon, const t_polygon& result)
{
    // The cached area, perimeter and box are saved before the assignment and restored after it, so
    // they still describe the polygon as it was before the offset.
    const double area = polygon.area;
    const double perimeter = polygon.perimeter;
    const t_bounding_box box = polygon.bbox;
    polygon = result;
    polygon.area = area;
    polygon.perimeter = perimeter;
    polygon.bbox = box;
    for (int i = 0; i < polygon.num_vertices; ++i)
        if (polygon.edges[i].is_arc)
            polygon.edges[i].update_sweep_angle();
}

} // namespace

void offset_polygon_in_place(t_polygon& polygon, bool debug, double d, double t, double s)
{
    // Rejecting d here avoids the copy that offset_polygon would make for such a d. Because clean
    // is true, the result is non-null and both objects are owned and deleted here.
    if (!std::isfinite(d) || compare_within(d, 0, t) <= 0)
        return;
    t_polygon* raw = nullptr;
    t_inflated_polygon* result = offset_polygon(polygon, true, raw, debug, d, t, s);
    if (result)
        take_outline(polygon, *result);
    delete raw;
    delete result;
}

// ---------------------------------------------------------------------------
// Inward offset

t_inflated_polygon* offset_polygon_inward(const t_polygon& polygon, bool clean, t_polygon*& raw_outline, double d,
                                          double t, double s)
{
    raw_outline = nullptr;
    t_polygon work(polygon);
    double min_x = 0;
    double min_y = 0;
    // The scale is computed before validation. This also refreshes work's bounding box, and a box
    // of zero size gives f = 0, which the checks below reject.
    const double f = polygon_fit_scale(work, k_inward_work_size, min_x, min_y);
    if (polygon.num_vertices < 1 || !std::isfinite(d) || !std::isfinite(t) || !(t >= 0) || !std::isfinite(s) ||
        compare_within(d, 0, t) <= 0 || !is_finite_polygon(polygon) || !(f > 0) || !std::isfinite(f)) {
        raw_outline = new t_polygon(polygon);
        return clean ? new t_inflated_polygon(polygon) : nullptr;
    }

    // Translation comes first and then scaling, and both are undone in reverse order later.
    // Example: a 200 by 50 box at (10,20) gives f = min(0.5, 2) = 0.5, so work spans 100 by 25
    // from the origin and d = 4 becomes 2.
    work.translate(-min_x, -min_y);
    work.scale(f);
    work.simplify(t, s);
    work.update_arc_points(t);
    const double scaled_d = d * f;

    t_polygon* raw = build_raw_inward(work, scaled_d, t);
    raw->simplify(t, s);

    t_inflated_polygon* result = nullptr;
    if (clean) {
        result = new t_inflated_polygon();
        // The region tests against the scaled input, not the raw outline. The slack and step are
        // fixed in scaled units, 1e-5 and 0.1.
        const t_inward_region region = {&work, scaled_d, 1e-7 * k_inward_work_size, t};
        t_walk_start start;
        const double step = 1e-3 * k_inward_work_size;
        if (work.num_vertices >= 3 && find_inward_start(*raw, region, step, t, start) &&
            walk_outer_boundary(*raw, start, t, *result)) {
            result->simplify(t, s);
            result->scale(1 / f);
            result->translate(min_x, min_y);
            set_arc_points(*result);
            result->update_bounding_box();
        } else {
            result->clear(); // nothing lies that far inside
        }
    }
    // The raw outline is returned in input coordinates even when clean is off.
    raw->scale(1 / f);
    raw->translate(min_x, min_y);
    raw_outline = raw;
    return result;
}

void offset_polygon_inward_in_place(t_polygon& polygon, double d, double t, double s)
{
    if (!std::isfinite(d) || compare_within(d, 0, t) <= 0)
        return;
    t_polygon* raw = nullptr;
    t_inflated_polygon* result = offset_polygon_inward(polygon, true, raw, d, t, s);
    if (result)
        take_outline(polygon, *result);
    delete raw;
    delete result;
}

// The larger side is scaled to size. When one side is zero, the other side alone decides, and when
// both are zero the function returns 0. The minimum corner is returned through min_x and min_y.
double polygon_fit_scale(t_polygon& polygon, double size, double& min_x, double& min_y)
{
    polygon.update_bounding_box();
    min_x = polygon.bbox.min.x;
    min_y = polygon.bbox.min.y;
    const double L = polygon.bbox.L;
    const double W = polygon.bbox.W;
    if (L > 0 && W > 0)
        return std::fmin(size / L, size / W);
    if (L > 0)
        return size / L;
    if (W > 0)
        return size / W;
    return 0;
}

bool set_offset_debug_folder(const char* folder)
{
    std::string& text = debug_folder_text();
    // A null or empty folder turns saving off.
    if (!folder || !*folder) {
        text.clear();
        return true;
    }
    if (folder[0] != '/')
        return false; // a relative folder would land in the working folder
    text = folder;
    return true;
}

// The pointer stays valid only until the folder is next changed.
const char* offset_debug_folder() { return debug_folder_text().c_str(); }
