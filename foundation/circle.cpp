/*
 * Implements circles. The constructors and compute_area keep area equal to pi * r * r. The box is
 * set only by update_bounding_box and normalize_bounding_box and shifted by translate, so rotating
 * or flipping leaves it stale until update_bounding_box runs. The text and XML helpers handle only
 * the centre and the radius. t_inflated_circle adds four bound fields, which assignment from a
 * plain circle leaves unchanged, and clamps the radius at 0 when it grows or shrinks.
 */
#include "foundation/circle.h"

#include <cstdlib>

#include "foundation/edge.h"

t_circle::t_circle() : radius(0), area(0), center()
{
    // The box, which its own constructor leaves empty, is overwritten with zeros, so a default
    // circle's box is the point (0, 0).
    bbox.set(0, 0, 0, 0, 0, 0);
}

t_circle::t_circle(double x, double y, double circle_radius) : radius(circle_radius), area(0), center(x, y)
{
    compute_area();
}

t_circle::~t_circle()
{
    radius = 0;
    area = 0;
    center = t_point();
    bbox.min = t_point();
    bbox.max = t_point();
}

void t_circle::compute_area() { area = k_circle_pi * radius * radius; }

void t_circle::update_bounding_box()
{
    bbox.min = t_point(center.x - radius, center.y - radius);
    bbox.max = t_point(center.x + radius, center.y + radius);
    bbox.L = bbox.max.x - bbox.min.x;
    bbox.W = bbox.max.y - bbox.min.y;
}

bool t_circle::equals(const t_circle& other, double tolerance) const
{
    return equal_within(radius, other.radius, tolerance) && equal_within(center.x, other.center.x, tolerance) &&
           equal_within(center.y, other.center.y, tolerance);
}

void t_circle::rotate(const t_point& about, double angle_degrees) { center.rotate(about, angle_degrees); }

void t_circle::rotate_about(const t_point& about, double angle_degrees) { center.rotate(about, angle_degrees); }

// The box centre reflects the last update_bounding_box, translate or normalize_bounding_box, not
// later rotations or flips.
t_point t_circle::rotation_center(int mode, const t_point& given) const
{
    if (mode == 0)
        return given;
    return t_point((bbox.min.x + bbox.max.x) / 2, (bbox.min.y + bbox.max.y) / 2);
}

// Both corners move by the same amount, so L and W stay valid without a recompute.
void t_circle::translate(double dx, double dy)
{
    center.x += dx;
    center.y += dy;
    bbox.min.x += dx;
    bbox.min.y += dy;
    bbox.max.x += dx;
    bbox.max.y += dy;
}

// Only the centre is mirrored; the box is left as it was.
void t_circle::flip_x() { center.x = -center.x; }

void t_circle::flip_y() { center.y = -center.y; }

// Example: with radius 3, a point 5 from the centre and a point 1 from the centre both give 2.
double t_circle::distance_to_outline(const t_point& p) const { return std::fabs(point_distance(p, center) - radius); }

bool t_circle::is_inside(const t_circle& other, double tolerance) const
{
    // Example: centres 2 apart with radii 1 and 3 give 2 + 1 <= 3, so the circle counts as inside
    // with no tolerance needed.
    return point_distance(center, other.center) + radius <= other.radius + tolerance;
}

double t_circle::gap_to(const t_circle& other) const
{
    return point_distance(center, other.center) - radius - other.radius;
}

bool t_circle::overlaps(const t_circle& other, double tolerance) const
{
    // A positive tolerance requires the overlap to be deeper than the tolerance. Example: radii 2
    // and 3 with centres 5 apart just touch, and they do not count.
    return point_distance(center, other.center) <= radius + other.radius - tolerance;
}

void t_circle::to_quarter_arcs(t_point* points, t_edge* edges, int& count) const
{
    count = 4;
    // The order is bottom, right, top, left, so the last arc runs from the left point back to the
    // bottom one.
    points[0] = t_point(center.x, center.y - radius);
    points[1] = t_point(center.x + radius, center.y);
    points[2] = t_point(center.x, center.y + radius);
    points[3] = t_point(center.x - radius, center.y);
    for (int i = 0; i < 4; ++i) {
        t_edge& e = edges[i];
        e.is_arc = 1;
        e.direction = k_arc_counter_clockwise;
        e.radius = radius;
        e.center = center;
        e.start = points[i];
        e.end = points[(i + 1) % 4];
    }
}

void t_circle::normalize_bounding_box()
{
    // The radius and area stay as they are, and the box becomes (0, 0)-(2r, 2r).
    center = t_point(radius, radius);
    bbox.set(2 * radius, 2 * radius, 0, 0, 2 * radius, 2 * radius);
}

void t_circle::print(FILE* file) const
{
    if (file)
        fprintf(file, "%lf %lf %lf\n", center.x, center.y, radius);
}

bool t_circle::read_text(FILE* file)
{
    if (!file)
        return false;
    return fscanf(file, "%lf%lf%lf", &center.x, &center.y, &radius) == 3;
}

void t_circle::dump(FILE* file) const
{
    if (file)
        fprintf(file, "center_x=%lfcenter_y=%lfradius=%lf\n", center.x, center.y, radius);
}

namespace {

void append_real(pugi::xml_node parent, const char* name, double value)
{
    char text[400];
    // With %lf the largest double needs about 317 characters, which fits in 400.
    snprintf(text, sizeof text, "%lf", value);
    parent.append_child(name).text().set(text);
}

bool read_real(pugi::xml_node parent, const char* name, double& out)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        return false;
    // atof gives 0 for text that is not a number, so a child that exists but is malformed reads as
    // 0 and still counts as read.
    out = atof(child.text().get());
    return true;
}

} // namespace

bool write_circle_xml(const t_circle& circle, pugi::xml_node element)
{
    append_real(element, "center_x", circle.center.x);
    append_real(element, "center_y", circle.center.y);
    append_real(element, "radius", circle.radius);
    return true;
}

bool read_circle_xml(t_circle& circle, pugi::xml_node element)
{
    return read_real(element, "center_x", circle.center.x) && read_real(element, "center_y", circle.center.y) &&
           read_real(element, "radius", circle.radius);
}

// ---------------------------------------------------------------------------

t_inflated_circle::t_inflated_circle()
    : t_circle(), inflated_min_x(0), inflated_max_x(0), inflated_min_y(0), inflated_max_y(0)
{
}

t_inflated_circle::t_inflated_circle(const t_circle& circle)
    : t_circle(circle), inflated_min_x(0), inflated_max_x(0), inflated_min_y(0), inflated_max_y(0)
{
}

t_inflated_circle::t_inflated_circle(const t_inflated_circle& other)
    : t_circle(other), inflated_min_x(other.inflated_min_x), inflated_max_x(other.inflated_max_x),
      inflated_min_y(other.inflated_min_y), inflated_max_y(other.inflated_max_y)
{
}

t_inflated_circle& t_inflated_circle::operator=(const t_inflated_circle& other)
{
    if (this == &other)
        return *this;
    t_circle::operator=(other);
    inflated_min_x = other.inflated_min_x;
    inflated_max_x = other.inflated_max_x;
    inflated_min_y = other.inflated_min_y;
    inflated_max_y = other.inflated_max_y;
    return *this;
}

t_inflated_circle& t_inflated_circle::operator=(const t_circle& circle)
{
    t_circle::operator=(circle);
    return *this;
}

t_inflated_circle::~t_inflated_circle()
{
    inflated_min_x = 0;
    inflated_max_x = 0;
    inflated_min_y = 0;
    inflated_max_y = 0;
}

void t_inflated_circle::inflate(double d)
{
    // A negative d shrinks the circle, and the radius stops at 0.
    radius += d;
    if (radius < 0)
        radius = 0;
}

void t_inflated_circle::deflate(double d)
{
    radius -= d;
    if (radius <= 0)
        radius = 0;
}

void t_inflated_circle::dump(FILE* file) const
{
    if (!file)
        return;
    t_circle::dump(file);
    fprintf(file, "inflated_min_x=%lf\ninflated_max_x=%lf\ninflated_min_y=%lf\ninflated_max_y=%lf\n", inflated_min_x,
            inflated_max_x, inflated_min_y, inflated_max_y);
}
