/*
 * Keeps a closed outline as two parallel arrays of num_vertices entries. vertices[i] is a corner,
 * and edges[i] is the side from vertex i to the next one (the last side returns to vertex 0),
 * either straight or an arc with centre, radius, angles and direction. compute_area and
 * compute_perimeter cache area and perimeter; update_bounding_box caches bbox, which translate and
 * move_to_origin shift and the other transforms do not touch. allocate sizes both arrays together
 * and discards their contents. Around the geometry sit tests against polygons and circles, a
 * simplifier, a splitter of arcs into y-monotone pieces, text dumps, and XML reading and writing
 * through pugixml.
 */
#include "foundation/polygon.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Larger than any distance between real points. The distance queries return it when the outline
// has no vertices.
const double k_no_distance = 1.7e308;

// Index of the vertex after i.
inline int next_index(int i, int n) { return i + 1 < n ? i + 1 : 0; }

// The mathematical modulus: always in [0, n).
inline int wrap_index(int i, int n)
{
    // C++ % keeps the sign of i, so -1 % 5 is -1; adding n then gives 4.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// Arc directions are 0 and 1 here, and 1 - d swaps them.
inline uint8_t reversed_direction(uint8_t direction) { return static_cast<uint8_t>(1 - direction); }

// Twice the signed area of the vertex chain.
double shoelace_sum(const t_polygon& p)
{
    double sum = 0;
    for (int i = 0; i < p.num_vertices; ++i) {
        const t_point& a = p.vertices[i].point;
        const t_point& b = p.vertices[next_index(i, p.num_vertices)].point;
        // Shoelace term. For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0,
        // giving a sum of 2, which is twice the area, and positive because the order is
        // counter-clockwise.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction, copy and release

t_polygon::t_polygon() : vertices(nullptr), edges(nullptr), num_vertices(0), area(0), perimeter(0), bbox() {}

t_polygon::t_polygon(int count) : t_polygon() { allocate(count); }

t_polygon::t_polygon(int count, double radius, double start_angle_degrees) : t_polygon()
{
    allocate(count);
    for (int i = 0; i < num_vertices; ++i) {
        // Places the vertices evenly on a circle about the origin: count 4, radius 1 and start 0
        // give (1,0), (0,1), (-1,0), (0,-1) up to rounding. The edges stay default-built, and
        // area, perimeter and bbox are not computed.
        const double a = degrees_to_radians(start_angle_degrees + i * 360.0 / count);
        vertices[i].point = t_point(radius * std::cos(a), radius * std::sin(a));
    }
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c) : t_polygon()
{
    allocate(3);
    vertices[0] = a;
    vertices[1] = b;
    vertices[2] = c;
    // Unlike the other constructors, the three- and four-vertex forms also compute the bbox.
    update_bounding_box();
}

t_polygon::t_polygon(const t_vertex& a, const t_vertex& b, const t_vertex& c, const t_vertex& d) : t_polygon()
{
    allocate(4);
    vertices[0] = a;
    vertices[1] = b;
    vertices[2] = c;
    vertices[3] = d;
    update_bounding_box();
}

t_polygon::t_polygon(const t_polygon& other)
    : vertices(nullptr), edges(nullptr), num_vertices(0), area(other.area), perimeter(other.perimeter),
      bbox(other.bbox)
{
    // Fresh arrays are filled element by element, so the copy shares no storage with other.
    allocate(other.num_vertices);
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i] = other.vertices[i];
        edges[i] = other.edges[i];
    }
}

t_polygon& t_polygon::operator=(const t_polygon& other)
{
    if (this == &other)
        return *this;
    // The arrays are reused when the counts match; otherwise allocate drops and resizes both.
    if (num_vertices != other.num_vertices)
        allocate(other.num_vertices);
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i] = other.vertices[i];
        edges[i] = other.edges[i];
    }
    area = other.area;
    perimeter = other.perimeter;
    bbox = other.bbox;
    return *this;
}

t_polygon::~t_polygon() { clear(); }

void t_polygon::clear()
{
    delete[] vertices;
    delete[] edges;
    vertices = nullptr;
    edges = nullptr;
    num_vertices = 0;
    bbox.L = 0;
    bbox.W = 0;
}

void t_polygon::allocate(int count)
{
    delete[] vertices;
    delete[] edges;
    vertices = nullptr;
    edges = nullptr;
    num_vertices = 0;
    // A count of zero or less leaves both arrays null and num_vertices at 0, so every loop over
    // num_vertices then does nothing.
    if (count > 0) {
        vertices = new t_vertex[count];
        edges = new t_edge[count];
        num_vertices = count;
    }
}

void t_polygon::remove_vertex(int index)
{
    if (index < 0 || index >= num_vertices)
        return;
    // Shifts the later vertices and edges down one place. Only num_vertices shrinks, not the
    // arrays; simplify compacts them at its end.
    for (int i = index; i + 1 < num_vertices; ++i) {
        vertices[i] = vertices[i + 1];
        edges[i] = edges[i + 1];
    }
    --num_vertices;
}

void t_polygon::set_rectangle(const t_bounding_box& box)
{
    allocate(4);
    // Corners go from box.min along x, then along y, then back, which is counter-clockwise when
    // the box offsets are positive.
    vertices[0].point = t_point(box.min.x, box.min.y);
    vertices[1].point = t_point(box.min.x + box.L, box.min.y);
    vertices[2].point = t_point(box.min.x + box.L, box.min.y + box.W);
    vertices[3].point = t_point(box.min.x, box.min.y + box.W);
}

void t_polygon::set_l_shape(double a, double b, double e, double f)
{
    allocate(6);
    // With a = 10, b = 8, e = 4 and f = 3 the corners are (0,0), (10,0), (10,5), (6,5), (6,8),
    // (0,8): an a by b rectangle with an e by f notch cut from its top right.
    vertices[0].point = t_point(0, 0);
    vertices[1].point = t_point(a, 0);
    vertices[2].point = t_point(a, b - f);
    vertices[3].point = t_point(a - e, b - f);
    vertices[4].point = t_point(a - e, b);
    vertices[5].point = t_point(0, b);
}

void t_polygon::set_mirrored_l_shape(double a, double b, double e, double f)
{
    set_l_shape(a, b, e, f);
    // Negating x mirrors the shape about the y axis, which also reverses the turning sense of the
    // vertex order.
    for (int i = 0; i < num_vertices; ++i)
        vertices[i].point.x = -vertices[i].point.x;
}

// ---------------------------------------------------------------------------
// Measures and queries

void t_polygon::update_bounding_box()
{
    // An outline without vertices gets an all-zero box.
    if (num_vertices <= 0) {
        bbox.set(0, 0, 0, 0, 0, 0);
        return;
    }
    double min_x = vertices[0].point.x;
    double max_x = min_x;
    double min_y = vertices[0].point.y;
    double max_y = min_y;
    for (int i = 1; i < num_vertices; ++i) {
        const t_point& p = vertices[i].point;
        if (p.x < min_x)
            min_x = p.x;
        if (p.x > max_x)
            max_x = p.x;
        if (p.y < min_y)
            min_y = p.y;
        if (p.y > max_y)
            max_y = p.y;
    }
    // An arc can bulge past its end vertices, so each arc edge may widen the box found from the
    // vertices alone.
    for (int i = 0; i < num_vertices; ++i) {
        if (!edges[i].is_arc)
            continue;
        double a_min_x, a_min_y, a_max_x, a_max_y;
        edges[i].extend_bounds_by_arc(vertices[i].point, vertices[next_index(i, num_vertices)].point, a_min_x, a_min_y,
                                      a_max_x, a_max_y);
        if (a_min_x < min_x)
            min_x = a_min_x;
        if (a_max_x > max_x)
            max_x = a_max_x;
        if (a_min_y < min_y)
            min_y = a_min_y;
        if (a_max_y > max_y)
            max_y = a_max_y;
    }
    // The first two arguments receive the extents along x and y, and the next four the corners.
    bbox.set(max_x - min_x, max_y - min_y, min_x, min_y, max_x, max_y);
}

double t_polygon::compute_area()
{
    // Starts from the polygon of chords, then adds each counter-clockwise arc's segment and takes
    // away every other arc's segment.
    double result = shoelace_sum(*this) / 2.0;
    for (int i = 0; i < num_vertices; ++i) {
        if (!edges[i].is_arc)
            continue;
        if (edges[i].direction == k_arc_counter_clockwise)
            result += edges[i].segment_area();
        else
            result -= edges[i].segment_area();
    }
    area = result;
    return area;
}

double t_polygon::compute_perimeter()
{
    double result = 0;
    for (int i = 0; i < num_vertices; ++i) {
        if (edges[i].is_arc)
            result += edges[i].arc_length();
        else
            result += point_distance(vertices[i].point, vertices[next_index(i, num_vertices)].point);
    }
    perimeter = result;
    return perimeter;
}

t_point t_polygon::centroid()
{
    // Also refreshes the cached area, which is why this method is not const.
    const double a = compute_area();
    if (num_vertices <= 0)
        return t_point();
    if (a == 0) {
        // A flat outline has no area centroid: the mean of its vertices keeps
        // the answer finite.
        t_point mean;
        for (int i = 0; i < num_vertices; ++i) {
            mean.x += vertices[i].point.x;
            mean.y += vertices[i].point.y;
        }
        return t_point(mean.x / num_vertices, mean.y / num_vertices);
    }
    double sx = 0;
    double sy = 0;
    for (int i = 0; i < num_vertices; ++i) {
        const t_point& p = vertices[i].point;
        const t_point& q = vertices[next_index(i, num_vertices)].point;
        const double cross = p.x * q.y - q.x * p.y;
        sx += cross * (p.x + q.x);
        sy += cross * (p.y + q.y);
    }
    // Area-weighted centroid of the vertex chain: each sum is divided by six times the signed
    // area, so the sign cancels for either vertex order.
    return t_point(sx / (6 * a), sy / (6 * a));
}

t_point t_polygon::bounding_box_center() const
{
    return t_point((bbox.min.x + bbox.max.x) / 2, (bbox.min.y + bbox.max.y) / 2);
}

t_point t_polygon::rotation_center(int mode, const t_point& given)
{
    // Mode 1 takes the box centre, mode 0 the given point, and any other value the centroid.
    if (mode == 1)
        return bounding_box_center();
    if (mode == 0)
        return given;
    return centroid();
}

bool t_polygon::equals(const t_polygon& other, double tolerance) const
{
    const int n = num_vertices;
    // The counts and the cached areas must agree first. The area is only the cached value, so both
    // outlines need compute_area beforehand for this test to mean anything.
    if (n != other.num_vertices || n <= 0 || !equal_within(area, other.area, tolerance))
        return false;
    // Only the first vertex of the other outline that matches our vertex 0 is
    // tried as the shift.
    int shift = -1;
    for (int k = 0; k < n; ++k) {
        if (other.vertices[k].point.equals(vertices[0].point, tolerance)) {
            shift = k;
            break;
        }
    }
    if (shift < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        // The other outline is read from the shift onward, so the same ring started at a different
        // vertex compares equal; the same ring in the opposite order does not.
        const int j = (shift + i) % n;
        if (!vertices[i].point.equals(other.vertices[j].point, tolerance))
            return false;
        if (edges[i].is_arc != other.edges[j].is_arc)
            return false;
        if (edges[i].is_arc && !edges[i].center.equals(other.edges[j].center, tolerance))
            return false;
    }
    return true;
}

// A sum within the tolerance of zero also counts as clockwise.
bool t_polygon::is_clockwise(double tolerance) const { return compare_within(shoelace_sum(*this), 0, tolerance) <= 0; }

bool t_polygon::is_rectangle(double tolerance) const
{
    if (num_vertices != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (edges[i].is_arc)
            return false;
    const t_point& p0 = vertices[0].point;
    const t_point& p1 = vertices[1].point;
    const t_point& p2 = vertices[2].point;
    const t_point& p3 = vertices[3].point;
    auto eq = [tolerance](double a, double b) { return equal_within(a, b, tolerance); };
    // Accepts either order of sides, vertical first or horizontal first, so only axis-aligned
    // rectangles pass.
    return (eq(p0.x, p1.x) && eq(p1.y, p2.y) && eq(p2.x, p3.x) && eq(p3.y, p0.y)) ||
           (eq(p0.y, p1.y) && eq(p1.x, p2.x) && eq(p2.y, p3.y) && eq(p3.x, p0.x));
}

bool t_polygon::is_square(double tolerance) const
{
    if (!is_rectangle(tolerance))
        return false;
    // Once the shape is an axis-aligned rectangle, two adjacent sides of equal length make it a
    // square.
    return equal_within(point_distance(vertices[0].point, vertices[1].point),
                        point_distance(vertices[1].point, vertices[2].point), tolerance);
}

bool t_polygon::is_triangle() const { return num_vertices == 3; }

bool t_polygon::contains_point(const t_point& p) const
{
    bool inside = false;
    // Even-odd ray casting: each side that spans the height of p and crosses to the right of p
    // flips the answer. Sides are taken as chords between vertices.
    for (int i = 0, j = num_vertices - 1; i < num_vertices; j = i++) {
        const t_point& a = vertices[i].point;
        const t_point& b = vertices[j].point;
        // The half-open test counts a vertex lying at p's height only once and never counts a
        // horizontal side, which also keeps the division below away from zero.
        if ((p.y < a.y) != (p.y < b.y)) {
            const double x = a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

bool t_polygon::is_inside_polygon(const t_polygon& other) const
{
    // Only the vertices are tested, each against the even-odd rule of other.
    for (int i = 0; i < num_vertices; ++i)
        if (!other.contains_point(vertices[i].point))
            return false;
    return true;
}

bool t_polygon::straddles_polygon(const t_polygon& other) const
{
    bool some_inside = false;
    bool some_outside = false;
    for (int i = 0; i < num_vertices; ++i) {
        if (other.contains_point(vertices[i].point))
            some_inside = true;
        else
            some_outside = true;
    }
    return some_inside && some_outside;
}

double t_polygon::distance_to_point(const t_point& p) const
{
    double best = k_no_distance;
    for (int i = 0; i < num_vertices; ++i) {
        // Each side is measured as a straight segment, and the smallest distance wins.
        const double d =
            point_segment_distance(vertices[i].point, vertices[next_index(i, num_vertices)].point, p);
        if (d < best)
            best = d;
    }
    return best;
}

double t_polygon::distance_to_polygon(const t_polygon& other) const
{
    double best = k_no_distance;
    for (int i = 0; i < num_vertices; ++i) {
        // Only this outline's vertices are measured against the other's sides, so swapping the two
        // outlines can give a different result.
        const double d = other.distance_to_point(vertices[i].point);
        if (d < best)
            best = d;
    }
    return best;
}

bool t_polygon::straddles_circle(const t_circle& circle, double tolerance) const
{
    bool some_outside = false;
    bool some_inside = false;
    for (int i = 0; i < num_vertices; ++i) {
        const double d = point_distance(vertices[i].point, circle.center);
        // A vertex within the tolerance of the circle is neither inside nor outside, so it never
        // decides the answer.
        if (d >= circle.radius + tolerance)
            some_outside = true;
        if (d <= circle.radius - tolerance)
            some_inside = true;
    }
    return some_outside && some_inside;
}

double t_polygon::distance_to_circle(const t_circle& circle) const
{
    double best = k_no_distance;
    for (int i = 0; i < num_vertices; ++i) {
        // Signed: negative for a vertex inside the circle.
        const double d = point_distance(vertices[i].point, circle.center) - circle.radius;
        if (d < best)
            best = d;
    }
    return best;
}

bool t_polygon::is_inside_circle(const t_circle& circle, double tolerance) const
{
    // A vertex within the tolerance of the circle still counts as inside; only one clearly outside
    // fails the test.
    for (int i = 0; i < num_vertices; ++i)
        if (point_distance(vertices[i].point, circle.center) >= circle.radius + tolerance)
            return false;
    return true;
}

bool t_polygon::is_outside_circle(const t_circle& circle, double tolerance) const
{
    // The mirror of is_inside_circle: only a vertex clearly inside fails.
    for (int i = 0; i < num_vertices; ++i)
        if (point_distance(vertices[i].point, circle.center) <= circle.radius - tolerance)
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Transforms

void t_polygon::translate(double dx, double dy)
{
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i].point.x += dx;
        vertices[i].point.y += dy;
        t_edge& e = edges[i];
        if (e.is_arc) {
            e.center.x += dx;
            e.center.y += dy;
            e.start.x += dx;
            e.start.y += dy;
            e.end.x += dx;
            e.end.y += dy;
        }
    }
    // Shifting the cached box keeps it matching the vertices without a new scan.
    bbox.min.x += dx;
    bbox.min.y += dy;
    bbox.max.x += dx;
    bbox.max.y += dy;
}

void t_polygon::rotate(const t_point& about, double angle_degrees)
{
    for (int i = 0; i < num_vertices; ++i)
        vertices[i].rotate(about, angle_degrees);
    // Back into one turn; a value within 1e-6 below 0 stays as it is.
    auto bring_into_turn = [](double a) {
        // fmod keeps the sign of its argument, so -90 stays -90 and is then raised to 270.
        a = std::fmod(a, 360.0);
        if (a < -1e-6)
            a += 360;
        return a;
    };
    for (int i = 0; i < num_vertices; ++i) {
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        e.center.rotate(about, angle_degrees);
        e.start_angle = bring_into_turn(e.start_angle + angle_degrees);
        e.end_angle = bring_into_turn(e.end_angle + angle_degrees);
        // The arc end points are copied from the rotated vertices instead of being rotated
        // themselves, so they match the vertices exactly.
        e.start = vertices[i].point;
        e.end = vertices[next_index(i, num_vertices)].point;
    }
}

void t_polygon::flip_x()
{
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i].point.x = -vertices[i].point.x;
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        // Mirroring reverses the turning sense of each arc, and the angles are mirrored to match.
        e.direction = reversed_direction(e.direction);
        e.center.x = -e.center.x;
        e.start.x = -e.start.x;
        e.end.x = -e.end.x;
        e.start_angle = mirror_angle_x(e.start_angle);
        e.end_angle = mirror_angle_x(e.end_angle);
    }
}

void t_polygon::flip_y()
{
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i].point.y = -vertices[i].point.y;
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        e.direction = reversed_direction(e.direction);
        e.center.y = -e.center.y;
        e.start.y = -e.start.y;
        e.end.y = -e.end.y;
        e.start_angle = mirror_angle_y(e.start_angle);
        e.end_angle = mirror_angle_y(e.end_angle);
    }
}

void t_polygon::make_counter_clockwise(double tolerance)
{
    const int n = num_vertices;
    // Does nothing unless is_clockwise holds, and a zero sum counts as clockwise there.
    if (n < 1 || !is_clockwise(tolerance))
        return;
    t_vertex* new_vertices = new t_vertex[n];
    t_edge* new_edges = new t_edge[n];
    // With n = 4 the new vertices are old 3, 2, 1, 0, and new edge 0 is old edge 2 reversed,
    // running from old vertex 3 to old vertex 2.
    for (int j = 0; j < n; ++j) {
        new_vertices[j] = vertices[n - 1 - j];
        // New edge j runs from old vertex n-1-j to old vertex n-2-j: the old
        // edge n-2-j reversed (for j = n-1 that is the closing edge n-1).
        t_edge e = edges[wrap_index(n - 2 - j, n)];
        // A reversed arc also swaps its start and end, together with its angles and direction.
        if (e.is_arc) {
            e.direction = reversed_direction(e.direction);
            const double a = e.start_angle;
            e.start_angle = e.end_angle;
            e.end_angle = a;
            const t_point p = e.start;
            e.start = e.end;
            e.end = p;
        }
        new_edges[j] = e;
    }
    // The new arrays are complete before the old ones are freed; the count stays n.
    delete[] vertices;
    delete[] edges;
    vertices = new_vertices;
    edges = new_edges;
}

void t_polygon::move_to_origin()
{
    // Moves by the cached box, so the box must match the vertices, as it does after
    // update_bounding_box.
    translate(-bbox.min.x, -bbox.min.y);
    bbox.set(bbox.L, bbox.W, 0, 0, bbox.L, bbox.W);
}

void t_polygon::scale(double factor)
{
    for (int i = 0; i < num_vertices; ++i) {
        vertices[i].point.x *= factor;
        vertices[i].point.y *= factor;
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        e.center.x *= factor;
        e.center.y *= factor;
        e.start.x *= factor;
        e.start.y *= factor;
        e.end.x *= factor;
        e.end.y *= factor;
        // A negative factor also negates the radius; simplify later takes its absolute value.
        e.radius *= factor;
    }
}

void t_polygon::update_arcs(double tolerance)
{
    for (int i = 0; i < num_vertices; ++i) {
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        // The radius is measured from the centre to the start vertex, then the angles follow from
        // it.
        e.radius = point_distance(e.center, vertices[i].point);
        e.update_angles(tolerance);
    }
}

void t_polygon::update_arc_points(double tolerance)
{
    for (int i = 0; i < num_vertices; ++i) {
        t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        e.start = vertices[i].point;
        // Rebuilds the arc end points from the current vertices before recomputing the angles.
        e.end = vertices[next_index(i, num_vertices)].point;
        e.update_angles(tolerance);
    }
}

void t_polygon::simplify(double tolerance, double angle_tolerance)
{
    // Kept to decide at the end whether the arrays need compacting.
    const int original_count = num_vertices;

    // 1. Degenerate arcs: equal end angles or a sweep of 0 or 360 make a line;
    //    an arc without radius goes away with its vertex.
    for (int i = 0; i < num_vertices;) {
        // i advances only when nothing was removed, because remove_vertex moves the next vertex
        // into slot i.
        t_edge& e = edges[i];
        if (e.is_arc) {
            if (equal_within(e.start_angle, e.end_angle, tolerance) ||
                equal_within(e.sweep_angle, 360, angle_tolerance) || equal_within(e.sweep_angle, 0, angle_tolerance)) {
                e.is_arc = 0;
            } else if (equal_within(e.radius, 0, tolerance) && num_vertices > 1) {
                remove_vertex(i);
                continue;
            }
        }
        ++i;
    }

    // 2. Lines no longer than the tolerance go away with their start vertex.
    //    At least one vertex stays, so the outline keeps its position.
    for (int i = 0; i < num_vertices;) {
        if (!edges[i].is_arc && num_vertices > 1 &&
            point_distance(vertices[i].point, vertices[next_index(i, num_vertices)].point) <= tolerance) {
            remove_vertex(i);
            continue;
        }
        ++i;
    }
    // Radii become non-negative once the removals are done, for example after scale by a negative
    // factor.
    for (int i = 0; i < num_vertices; ++i)
        if (edges[i].is_arc)
            edges[i].radius = std::fabs(edges[i].radius);

    // 3. Two consecutive lines along one straight line merge. Two vertices stay
    //    at least, so a flat outline keeps its extent.
    for (int i = 0; i < num_vertices;) {
        const int n = num_vertices;
        const int j = next_index(i, n);
        const int k = next_index(j, n);
        if (n > 2 && !edges[i].is_arc && !edges[j].is_arc) {
            const t_point& a = vertices[i].point;
            const t_point& b = vertices[j].point;
            const t_point& c = vertices[k].point;
            // A zero determinant means a, b and c are collinear. The determinant is twice the
            // triangle's area, so the tolerance applies to an area, not to a distance, and it
            // grows with the side lengths.
            if (equal_within(orientation_determinant(a.x, a.y, b.x, b.y, c.x, c.y), 0, tolerance)) {
                // Edge i now runs straight to c; edge j (b to c) goes away.
                remove_vertex(j);
                if (j < i)
                    --i; // vertex 0 went away: every index moved down by one
                continue;
            }
        }
        ++i;
    }

    // Give the arrays their exact length again.
    if (num_vertices != original_count) {
        const int n = num_vertices;
        // A count of zero gives null arrays, as allocate(0) would.
        t_vertex* new_vertices = n > 0 ? new t_vertex[n] : nullptr;
        t_edge* new_edges = n > 0 ? new t_edge[n] : nullptr;
        for (int i = 0; i < n; ++i) {
            new_vertices[i] = vertices[i];
            new_edges[i] = edges[i];
        }
        delete[] vertices;
        delete[] edges;
        vertices = new_vertices;
        edges = new_edges;
    }
}

namespace {

// How an arc must be cut to give y-monotone pieces.
enum t_monotone_split { split_none, split_top, split_bottom, split_bottom_top, split_top_bottom };

t_monotone_split classify_arc(const t_edge& e, const t_point& p0, const t_point& p1, const t_point& z,
                              double tolerance, bool inclusive_heights)
{
    // The two ends lie on opposite sides of the centre's vertical line, so the arc passes once
    // over either the top or the bottom of the circle. A counter-clockwise arc heading towards
    // smaller x goes over the top.
    if ((p0.x - z.x) * (p1.x - z.x) < 0) {
        const bool back = compare_within(p1.x, p0.x, tolerance) <= 0;
        if (e.direction == k_arc_counter_clockwise)
            return back ? split_top : split_bottom;
        return back ? split_bottom : split_top;
    }
    // Both ends lie on one side, so the arc either stays within that half or wraps through both
    // the bottom and the top; the direction and which end is higher decide. For example, a
    // counter-clockwise arc on the left whose start is lower must go down, round the right and up.
    const bool left = p0.x < z.x && p1.x < z.x;
    const bool right = p0.x > z.x && p1.x > z.x;
    const int rise = compare_within(p0.y, p1.y, tolerance); // -1: p0 lower, 1: p0 higher
    if (e.direction == k_arc_counter_clockwise) {
        if (left && rise <= 0)
            return split_bottom_top;
        // The counting pass accepts equal end heights as well. Checked case by case, it therefore
        // splits in every case the splitting pass does, so its count is never smaller than the
        // number of pieces split_arcs_monotone makes with the same tolerance.
        if (right && (inclusive_heights ? rise >= 0 : rise > 0))
            return split_top_bottom;
    } else {
        if (right && (inclusive_heights ? rise <= 0 : rise < 0))
            return split_bottom_top;
        if (left && rise >= 0)
            return split_top_bottom;
    }
    return split_none;
}

} // namespace

int t_polygon::count_monotone_edges(double tolerance) const
{
    // Every edge counts as one piece, plus one for each cut of an arc.
    int count = num_vertices > 0 ? num_vertices : 0;
    for (int i = 0; i < num_vertices; ++i) {
        const t_edge& e = edges[i];
        if (!e.is_arc)
            continue;
        switch (classify_arc(e, vertices[i].point, vertices[next_index(i, num_vertices)].point, e.center, tolerance,
                             true)) {
        case split_top:
        case split_bottom:
            count += 1;
            break;
        case split_bottom_top:
        case split_top_bottom:
            count += 2;
            break;
        case split_none:
            break;
        }
    }
    return count;
}

int t_polygon::split_arcs_monotone(t_point* points, t_edge* out_edges, int capacity, int& count,
                                   double tolerance) const
{
    // count stays 0 when the capacity runs out and -1 is returned.
    count = 0;
    int k = 0;
    for (int i = 0; i < num_vertices; ++i) {
        const t_edge& e = edges[i];
        const t_point& p0 = vertices[i].point;
        const t_point& p1 = vertices[next_index(i, num_vertices)].point;
        if (!e.is_arc) {
            // Capacity is checked before each write, so a short array gives -1 after writing only
            // the edges that fitted.
            if (k + 1 > capacity)
                return -1;
            points[k] = p0;
            out_edges[k] = e;
            ++k;
            continue;
        }
        const t_point z = e.center;
        // The radius is measured from the centre to p0 rather than taken from e.radius, and every
        // piece shares it.
        const double h = point_distance(z, p0);
        // The top and bottom of the circle are where travel turns between rising and falling, so
        // cutting there gives pieces that only rise or only fall.
        const t_point top(z.x, z.y + h);
        const t_point bottom(z.x, z.y - h);
        t_point cuts[2];
        int cut_count = 0;
        switch (classify_arc(e, p0, p1, z, tolerance, false)) {
        case split_top:
            cuts[cut_count++] = top;
            break;
        case split_bottom:
            cuts[cut_count++] = bottom;
            break;
        case split_bottom_top:
            cuts[cut_count++] = bottom;
            cuts[cut_count++] = top;
            break;
        case split_top_bottom:
            cuts[cut_count++] = top;
            cuts[cut_count++] = bottom;
            break;
        case split_none:
            break;
        }
        if (k + cut_count + 1 > capacity)
            return -1;
        // Pieces p0 -> cut 0 -> cut 1 -> p1.
        t_point from = p0;
        for (int c = 0; c <= cut_count; ++c) {
            const t_point to = c < cut_count ? cuts[c] : p1;
            t_edge piece;
            // Each piece keeps the arc's direction, tag and centre; its angles are not set here.
            piece.is_arc = 1;
            piece.direction = e.direction;
            piece.tag = e.tag;
            piece.center = z;
            piece.radius = h;
            piece.start = from;
            piece.end = to;
            points[k] = from;
            out_edges[k] = piece;
            ++k;
            from = to;
        }
    }
    count = k;
    return k;
}

// ---------------------------------------------------------------------------
// Diagnostic text forms

void t_polygon::print(FILE* file) const
{
    if (!file)
        return;
    // Human-readable listing: one line per vertex, with the centre and radius added for arcs.
    fprintf(file, "num vertices = %d\n", num_vertices);
    for (int i = 0; i < num_vertices; ++i) {
        const t_edge& e = edges[i];
        fprintf(file, "x = %10lf y = %10lf isarc = %d", vertices[i].point.x, vertices[i].point.y, int(e.is_arc));
        if (e.is_arc)
            fprintf(file, " dir = %d cx = %10lf cy = %10lf radius = %10lf\n", int(e.direction), e.center.x,
                    e.center.y, e.radius);
        else
            fprintf(file, "\n");
    }
}

void t_polygon::dump(FILE* file) const
{
    if (!file)
        return;
    // Line form: the count, then per vertex its index, x, y and arc flag, plus direction, centre,
    // radius and three angles for arcs. read_text expects no index and no angles.
    fprintf(file, "%d\n", num_vertices);
    for (int i = 0; i < num_vertices; ++i) {
        const t_edge& e = edges[i];
        fprintf(file, "%d %10lf %10lf %d", i, vertices[i].point.x, vertices[i].point.y, int(e.is_arc));
        if (e.is_arc)
            fprintf(file, " %d %10lf %10lf %lf %lf %lf %lf\n", int(e.direction), e.center.x, e.center.y, e.radius,
                    e.start_angle, e.end_angle, e.sweep_angle);
        else
            fprintf(file, "\n");
    }
}

void t_polygon::dump_from(FILE* file, int first_index) const
{
    if (!file)
        return;
    fprintf(file, "num vertices = %d\n", num_vertices);
    if (num_vertices <= 0)
        return;
    // wrap_index lets first_index be negative or past the end; the printed index counts steps from
    // that first vertex.
    const int first = wrap_index(first_index, num_vertices);
    for (int step = 0; step < num_vertices; ++step) {
        const int i = (first + step) % num_vertices;
        const t_edge& e = edges[i];
        fprintf(file, "index = %d x = %lf y = %lf isarc = %d", step, vertices[i].point.x, vertices[i].point.y,
                int(e.is_arc));
        if (e.is_arc)
            fprintf(file,
                    " dir = %d cx = %lf cy = %lf radius = %lf start_angle = %lf stop_angle = %lf sweep_angle = %lf\n",
                    int(e.direction), e.center.x, e.center.y, e.radius, e.start_angle, e.end_angle, e.sweep_angle);
        else
            fprintf(file, "\n");
    }
}

void t_polygon::print_to_console() const
{
    printf("num_vertices = %d\n", num_vertices);
    for (int i = 0; i < num_vertices; ++i) {
        const t_edge& e = edges[i];
        printf("[%d] %lf, %lf", i, vertices[i].point.x, vertices[i].point.y);
        if (e.is_arc)
            printf(" cx=%lf, cy=%lf, r=%lf, d=%d, sweep=%lf", e.center.x, e.center.y, e.radius, int(e.direction),
                   e.sweep_angle);
        printf("\n");
    }
}

bool t_polygon::read_text(FILE* file)
{
    // The polygon is emptied first, so a failure below leaves it without vertices.
    allocate(0);
    if (!file)
        return false;
    int count = 0;
    if (fscanf(file, "%d\n", &count) != 1)
        return false;
    // A count below one reads as a valid empty outline.
    if (count < 1)
        return true;
    // The vertices are gathered as they are read, so the stated count alone
    // never sizes an allocation.
    std::vector<t_vertex> read_vertices;
    std::vector<t_edge> read_edges;
    for (int i = 0; i < count; ++i) {
        double x = 0, y = 0;
        int arc_flag = 0;
        if (fscanf(file, "%lf%lf%d", &x, &y, &arc_flag) != 3)
            return false;
        t_vertex v(x, y, 0);
        t_edge e;
        if (arc_flag > 0) {
            int direction = 0;
            double cx = 0, cy = 0, r = 0;
            if (fscanf(file, "%d%lf%lf%lf", &direction, &cx, &cy, &r) != 4)
                return false;
            e.is_arc = 1;
            // Any positive direction is stored as 1, and everything else as 0.
            e.direction = direction > 0 ? 1 : 0;
            e.center = t_point(cx, cy);
            e.radius = r;
        }
        read_vertices.push_back(v);
        read_edges.push_back(e);
    }
    // Only now, with every vertex read, are the arrays sized.
    allocate(count);
    for (int i = 0; i < count; ++i) {
        vertices[i] = read_vertices[i];
        edges[i] = read_edges[i];
    }
    for (int i = 0; i < count; ++i) {
        // The arc end points come from the vertices. The angles are not computed here;
        // update_arc_points sets these same points and recomputes them.
        if (edges[i].is_arc) {
            edges[i].start = vertices[i].point;
            edges[i].end = vertices[next_index(i, count)].point;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// XML and file forms

namespace {

void append_text(pugi::xml_node parent, const char* name, const char* text)
{
    parent.append_child(name).text().set(text);
}

void append_int(pugi::xml_node parent, const char* name, int value)
{
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    append_text(parent, name, text);
}

void append_real(pugi::xml_node parent, const char* name, double value)
{
    char text[400];
    // 400 bytes, because "%lf" of the largest doubles prints more than 300 digits before the
    // point.
    snprintf(text, sizeof text, "%lf", value);
    append_text(parent, name, text);
}

bool read_real(pugi::xml_node parent, const char* name, double& out)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        return false;
    // atof gives 0 for text that is not a number; only a missing child counts as a failure.
    out = atof(child.text().get());
    return true;
}

// The leading integer of a text, as the standard conversion reads it,
// saturated to the 64-bit range.
long long leading_integer(const char* text) { return strtoll(text, nullptr, 10); }

} // namespace

bool write_polygon_xml(const t_polygon& polygon, pugi::xml_node element)
{
    // Vertex elements follow num_vertices as siblings. Arc data is written only for arc edges, so
    // a vertex without is_arc reads back as a line.
    append_int(element, "num_vertices", polygon.num_vertices);
    for (int i = 0; i < polygon.num_vertices; ++i) {
        pugi::xml_node vertex = element.append_child("vertex");
        append_real(vertex, "x", polygon.vertices[i].point.x);
        append_real(vertex, "y", polygon.vertices[i].point.y);
        const t_edge& e = polygon.edges[i];
        if (!e.is_arc)
            continue;
        append_int(vertex, "is_arc", e.is_arc);
        pugi::xml_node arc = vertex.append_child("arc");
        append_int(arc, "direction", e.direction);
        append_real(arc, "center_x", e.center.x);
        append_real(arc, "center_y", e.center.y);
        append_real(arc, "radius", e.radius);
        append_real(arc, "start_angle", e.start_angle);
        append_real(arc, "end_angle", e.end_angle);
        append_real(arc, "sweep_angle", e.sweep_angle);
    }
    return true;
}

bool read_polygon_xml(t_polygon& polygon, pugi::xml_node element)
{
    polygon.allocate(0);
    pugi::xml_node count_node = element.child("num_vertices");
    if (!count_node)
        return true;
    // strtoll saturates text out of range, and the range check below rejects the result.
    const long long stated = leading_integer(count_node.text().get());
    if (stated == 0)
        return true;
    // The stated count must be backed by as many "vertex" elements before it
    // sizes anything.
    long long present = 0;
    // Counting stops at stated, so a huge stated value costs no more than the vertex elements
    // actually present.
    for (pugi::xml_node v = element.child("vertex"); v && present < stated; v = v.next_sibling("vertex"))
        ++present;
    // A negative count, one too large for int, or one not backed by enough vertex elements is
    // rejected before anything is allocated.
    if (stated < 0 || stated > INT_MAX || present < stated)
        return false;

    const int n = static_cast<int>(stated);
    polygon.allocate(n);
    pugi::xml_node vertex = element.child("vertex");
    for (int i = 0; i < n; ++i, vertex = vertex.next_sibling("vertex")) {
        if (!vertex)
            return false;
        if (!read_real(vertex, "x", polygon.vertices[i].point.x) ||
            !read_real(vertex, "y", polygon.vertices[i].point.y))
            return false;
        t_edge& e = polygon.edges[i];
        pugi::xml_node is_arc = vertex.child("is_arc");
        // Only a positive leading integer marks an arc; a missing is_arc means a line.
        e.is_arc = (is_arc && leading_integer(is_arc.text().get()) > 0) ? 1 : 0;
        if (!e.is_arc)
            continue;
        pugi::xml_node arc = vertex.child("arc");
        if (!arc)
            return false;
        pugi::xml_node direction = arc.child("direction");
        if (!direction)
            return false;
        e.direction = leading_integer(direction.text().get()) > 0 ? 1 : 0;
        // Every arc field must be present. The angles are taken as stored, not recomputed.
        if (!read_real(arc, "center_x", e.center.x) || !read_real(arc, "center_y", e.center.y) ||
            !read_real(arc, "radius", e.radius) || !read_real(arc, "start_angle", e.start_angle) ||
            !read_real(arc, "end_angle", e.end_angle) || !read_real(arc, "sweep_angle", e.sweep_angle))
            return false;
    }
    return true;
}

bool save_polygon_file(const t_polygon& polygon, const char* path)
{
    if (!path)
        return false;
    pugi::xml_document document;
    pugi::xml_node data = document.append_child("data");
    // The polygon sits under data/polygon, the path load_polygon_file looks for.
    write_polygon_xml(polygon, data.append_child("polygon"));
    return document.save_file(path, "\t", pugi::format_indent, pugi::encoding_auto);
}

bool load_polygon_file(t_polygon& polygon, const char* path)
{
    if (!path)
        return false;
    pugi::xml_document document;
    if (!document.load_file(path))
        return false;
    pugi::xml_node element = document.child("data").child("polygon");
    if (!element)
        return false;
    // read_polygon_xml empties the polygon before it reads.
    read_polygon_xml(polygon, element);
    return true;
}
