/*
 * Checks a nested sheet layout whose pieces are free-form regions (an outline ring plus hole
 * rings), with arcs and circles turned into chords first. The ring_of overloads build vertex
 * rings; point_in_region, distance_to_boundary and segment tests underlie regions_overlap and
 * region_inside_sheet, all with a tolerance so that touching boundaries do not count.
 * check_nested_sheet first tests each piece against the sheet, then each pair for overlap and,
 * when min_gap is positive, for closeness, returning one readable line per problem. Overlap means
 * either two boundary segments clearly crossing or a sample point just inside one region lying
 * deep inside the other.
 */
#include "support/polygon_overlap_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/circle.h"
#include "foundation/polygon.h"
#include "foundation/shape.h"

namespace overlap_check {

namespace {

const double k_pi = 3.14159265358979323846;

// Number of chords for an arc of the given radius and sweep (radians).
int chord_count(double radius, double sweep, double max_sagitta)
{
    // Non-positive or NaN radius or sweep gets a single chord.
    if (!(radius > 0) || !(sweep > 0))
        return 1;
    // Steps are capped at a quarter turn, so even a coarse tolerance gives one chord per 90
    // degrees.
    double step = k_pi / 2;
    if (max_sagitta < radius)
        step = std::min(step, 2 * std::acos(1 - max_sagitta / radius));
    // A zero max_sagitta gives acos(1) = 0, so the step is floored to keep the division finite.
    if (!(step > 1e-6))
        step = 1e-6;
    const double n = std::ceil(sweep / step);
    // The count is clamped to 1..100000.
    return n < 1 ? 1 : (n > 100000 ? 100000 : int(n));
}

// Positive when b lies to the left of the direction o to a.
double cross(const t_point& o, const t_point& a, const t_point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double segment_distance(const t_point& p, const t_point& a, const t_point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0)
        t = std::max(0.0, std::min(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2));
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Signed distance of p from the line through a and b (positive on the left).
double line_distance(const t_point& p, const t_point& a, const t_point& b)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // A zero-length line yields 0, which never counts as a clear side in segments_cross.
    if (!(len > 0))
        return 0;
    return cross(a, b, p) / len;
}

// The segments cross at a point inside both, each end lying clearly (more
// than the tolerance) on its own side of the other segment's line.
bool segments_cross(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2, double tolerance)
{
    const double d1 = line_distance(p1, q1, q2);
    const double d2 = line_distance(p2, q1, q2);
    const double d3 = line_distance(q1, p1, p2);
    const double d4 = line_distance(q2, p1, p2);
    // Touching, collinear or endpoint-on-line cases need a margin beyond the tolerance on both
    // sides, so they are not crossings.
    return ((d1 > tolerance && d2 < -tolerance) || (d1 < -tolerance && d2 > tolerance)) &&
           ((d3 > tolerance && d4 < -tolerance) || (d3 < -tolerance && d4 > tolerance));
}

double segments_distance(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2)
{
    if (segments_cross(p1, p2, q1, q2, 0))
        return 0;
    // For segments that do not cross, the closest pair always involves an endpoint, so these four
    // distances give the exact minimum.
    return std::min(std::min(segment_distance(p1, q1, q2), segment_distance(p2, q1, q2)),
                    std::min(segment_distance(q1, p1, p2), segment_distance(q2, p1, p2)));
}

bool point_in_ring(const t_ring& ring, const t_point& p)
{
    bool inside = false;
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const t_point& a = ring[i];
        const t_point& b = ring[j];
        // Half-open test: a vertex at the ray's height is counted once and horizontal edges are
        // skipped, so the division below never divides by zero. Example: square (0,0)-(2,2) and p
        // = (1,1): only the edge at x = 2 lies right of p, one toggle, inside.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

std::vector<const t_ring*> rings_of(const t_region& region)
{
    // The pointers refer into region and are valid only while it lives.
    std::vector<const t_ring*> rings;
    rings.push_back(&region.outline);
    for (const t_ring& hole : region.holes)
        rings.push_back(&hole);
    return rings;
}

// Compares every edge pair over all rings, closing edges included, so its cost is the product of
// the vertex counts.
bool boundaries_cross(const t_region& a, const t_region& b, double tolerance)
{
    for (const t_ring* ra : rings_of(a))
        for (const t_ring* rb : rings_of(b))
            for (size_t i = 0; i < ra->size(); ++i) {
                const t_point& p1 = (*ra)[i];
                const t_point& p2 = (*ra)[(i + 1) % ra->size()];
                for (size_t j = 0; j < rb->size(); ++j)
                    if (segments_cross(p1, p2, (*rb)[j], (*rb)[(j + 1) % rb->size()], tolerance))
                        return true;
            }
    return false;
}

// Points just inside the region: beside the middle of every boundary segment
// (on the side that lies inside the region) and beside every vertex.
std::vector<t_point> inner_samples(const t_region& region, double offset)
{
    std::vector<t_point> samples;
    for (const t_ring* ring : rings_of(region)) {
        const size_t n = ring->size();
        for (size_t i = 0; i < n; ++i) {
            const t_point& a = (*ring)[i];
            const t_point& b = (*ring)[(i + 1) % n];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (!(len > 0))
                continue;
            // Left normal of a to b; which side is inside depends on ring orientation and on
            // whether the ring is a hole, so both sides are tested against the whole region and a
            // sample is dropped when neither is inside.
            const double nx = -(b.y - a.y) / len;
            const double ny = (b.x - a.x) / len;
            // Three samples per edge, at its middle and near each end.
            for (double t : {0.5, 0.1, 0.9}) {
                const t_point m(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
                const t_point left(m.x + nx * offset, m.y + ny * offset);
                const t_point right(m.x - nx * offset, m.y - ny * offset);
                if (point_in_region(region, left))
                    samples.push_back(left);
                else if (point_in_region(region, right))
                    samples.push_back(right);
            }
        }
    }
    return samples;
}

struct t_box {
    double min_x, min_y, max_x, max_y;
};

t_box box_of(const t_ring& ring)
{
    // An empty ring leaves an inverted infinite box, which boxes_apart always reports as apart.
    t_box box = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const t_point& p : ring) {
        box.min_x = std::min(box.min_x, p.x);
        box.min_y = std::min(box.min_y, p.y);
        box.max_x = std::max(box.max_x, p.x);
        box.max_y = std::max(box.max_y, p.y);
    }
    return box;
}

bool boxes_apart(const t_box& a, const t_box& b, double gap)
{
    // Strict comparisons: boxes that touch or lie within gap of each other are not apart. Example:
    // a.max_x = 10, b.min_x = 12, gap 3 gives 13 < 12 false, so the pair is examined.
    return a.max_x + gap < b.min_x || b.max_x + gap < a.min_x || a.max_y + gap < b.min_y || b.max_y + gap < a.min_y;
}

bool deep_inside(const t_region& region, const t_point& p, double tolerance)
{
    // Points within tolerance of b's boundary are ignored so shared edges do not count as overlap.
    return point_in_region(region, p) && distance_to_boundary(region, p) > tolerance;
}

std::string region_name(size_t i)
{
    char text[32];
    // Longer names are truncated to 31 characters.
    std::snprintf(text, sizeof text, "piece %zu", i);
    return text;
}

} // namespace

t_ring ring_of(const t_polygon& polygon, double max_sagitta)
{
    t_ring ring;
    const int n = polygon.num_vertices;
    if (n <= 0 || !polygon.vertices)
        return ring;
    for (int i = 0; i < n; ++i) {
        const t_point& start = polygon.vertices[i].point;
        ring.push_back(start);
        // Vertex i starts edge i; a straight edge adds only its start point.
        if (!polygon.edges || !polygon.edges[i].is_arc)
            continue;
        const t_edge& edge = polygon.edges[i];
        const t_point& end = polygon.vertices[(i + 1) % n].point;
        const t_point& c = edge.center;
        // The radius is taken from the start point alone.
        const double radius = std::hypot(start.x - c.x, start.y - c.y);
        const double a0 = std::atan2(start.y - c.y, start.x - c.x);
        const double a1 = std::atan2(end.y - c.y, end.x - c.x);
        // Direction 0 sweeps by increasing angle, any other by decreasing; the sweep is brought
        // into (0, 2π], so equal start and end give a full turn.
        double sweep = edge.direction == 0 ? a1 - a0 : a0 - a1;
        while (sweep <= 0)
            sweep += 2 * k_pi;
        while (sweep > 2 * k_pi)
            sweep -= 2 * k_pi;
        const int chords = chord_count(radius, sweep, max_sagitta);
        const double sign = edge.direction == 0 ? 1 : -1;
        // Only interior arc points are added; the arc's end arrives as the next vertex.
        for (int k = 1; k < chords; ++k) {
            const double angle = a0 + sign * sweep * k / chords;
            ring.push_back(t_point(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)));
        }
    }
    return ring;
}

t_ring ring_of(const t_circle& circle, double max_sagitta)
{
    t_ring ring;
    if (!(circle.radius > 0))
        return ring;
    // At least 8 chords, starting at angle 0.
    const int chords = std::max(8, chord_count(circle.radius, 2 * k_pi, max_sagitta));
    for (int k = 0; k < chords; ++k) {
        const double angle = 2 * k_pi * k / chords;
        ring.push_back(t_point(circle.center.x + circle.radius * std::cos(angle),
                               circle.center.y + circle.radius * std::sin(angle)));
    }
    return ring;
}

t_ring ring_of(const t_simple_shape& shape, double max_sagitta)
{
    // A polygon with vertices takes precedence over a circle.
    if (shape.polygon && shape.polygon->num_vertices > 0)
        return ring_of(*shape.polygon, max_sagitta);
    if (shape.circle)
        return ring_of(*shape.circle, max_sagitta);
    return t_ring();
}

double ring_area(const t_ring& ring)
{
    double sum = 0;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const t_point& a = ring[i];
        const t_point& b = ring[(i + 1) % n];
        // Shoelace sum; the absolute value makes orientation irrelevant and holes are not
        // subtracted. Example: square (0,0),(2,0),(2,2),(0,2) sums 8, area 4.
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

bool point_in_region(const t_region& region, const t_point& p)
{
    // An outline of fewer than 3 points contains nothing; such holes are likewise ignored.
    if (region.outline.size() < 3 || !point_in_ring(region.outline, p))
        return false;
    for (const t_ring& hole : region.holes)
        if (hole.size() >= 3 && point_in_ring(hole, p))
            return false;
    return true;
}

double distance_to_boundary(const t_region& region, const t_point& p)
{
    // Infinity when the region has no edges.
    double best = std::numeric_limits<double>::infinity();
    for (const t_ring* ring : rings_of(region))
        for (size_t i = 0; i < ring->size(); ++i)
            best = std::min(best, segment_distance(p, (*ring)[i], (*ring)[(i + 1) % ring->size()]));
    return best;
}

bool regions_overlap(const t_region& a, const t_region& b, double tolerance)
{
    if (a.outline.size() < 3 || b.outline.size() < 3)
        return false;
    if (boxes_apart(box_of(a.outline), box_of(b.outline), 0))
        return false;
    if (boundaries_cross(a, b, tolerance))
        return true;
    // Samples sit four tolerances in, well beyond the tolerance band; this catches one region
    // lying wholly inside the other, where no boundaries cross. Example: tolerance 0.01 puts
    // samples 0.04 in, and they must be more than 0.01 from b's boundary.
    const double offset = 4 * tolerance;
    for (const t_point& p : inner_samples(a, offset))
        if (deep_inside(b, p, tolerance))
            return true;
    for (const t_point& p : inner_samples(b, offset))
        if (deep_inside(a, p, tolerance))
            return true;
    return false;
}

bool region_inside_sheet(const t_region& piece, const t_region& sheet, double tolerance)
{
    if (piece.outline.size() < 3 || sheet.outline.size() < 3)
        return false;
    // The sheet's holes are stripped here and the piece's holes are irrelevant to containment; the
    // sheet's holes are checked separately below.
    t_region outline;
    outline.outline = sheet.outline;
    t_region piece_outline;
    piece_outline.outline = piece.outline;
    if (boundaries_cross(piece_outline, outline, tolerance))
        return false;
    // Vertices within tolerance of the sheet boundary are accepted.
    for (const t_point& p : piece.outline)
        if (!point_in_region(outline, p) && distance_to_boundary(outline, p) > tolerance)
            return false;
    for (const t_point& p : inner_samples(piece_outline, 4 * tolerance))
        if (!point_in_region(outline, p) && distance_to_boundary(outline, p) > tolerance)
            return false;
    for (const t_ring& hole : sheet.holes) {
        t_region hole_region;
        hole_region.outline = hole;
        // Each sheet hole is treated as a solid region against the piece with its holes, so a
        // sheet hole lying inside a hole of the piece is no conflict.
        if (regions_overlap(piece, hole_region, tolerance))
            return false;
    }
    return true;
}

// Zero when any edges cross; cost is the product of the vertex counts.
double boundary_gap(const t_region& a, const t_region& b)
{
    double best = std::numeric_limits<double>::infinity();
    for (const t_ring* ra : rings_of(a))
        for (const t_ring* rb : rings_of(b))
            for (size_t i = 0; i < ra->size(); ++i)
                for (size_t j = 0; j < rb->size(); ++j)
                    best = std::min(best, segments_distance((*ra)[i], (*ra)[(i + 1) % ra->size()], (*rb)[j],
                                                            (*rb)[(j + 1) % rb->size()]));
    return best;
}

std::vector<std::string> check_nested_sheet(const t_region& sheet, const std::vector<t_region>& pieces,
                                            double tolerance, double min_gap)
{
    std::vector<std::string> problems;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].outline.size() < 3)
            problems.push_back(region_name(i) + " has no outline");
        else if (!region_inside_sheet(pieces[i], sheet, tolerance))
            problems.push_back(region_name(i) + " is not inside the sheet or lies in one of its holes");
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            // An overlapping pair skips the gap test, so it yields one problem.
            if (regions_overlap(pieces[i], pieces[j], tolerance)) {
                problems.push_back(region_name(i) + " overlaps " + region_name(j));
                continue;
            }
            // The exact gap is computed only for pairs whose boxes come within min_gap.
            if (min_gap > 0 && !boxes_apart(box_of(pieces[i].outline), box_of(pieces[j].outline), min_gap)) {
                const double gap = boundary_gap(pieces[i], pieces[j]);
                // Example: min_gap 5, tolerance 0.01 reports a gap of 4.98 but not 4.995.
                if (gap < min_gap - tolerance) {
                    char text[96];
                    std::snprintf(text, sizeof text, " is %.6g from ", gap);
                    problems.push_back(region_name(i) + text + region_name(j));
                }
            }
        }
    return problems;
}

} // namespace overlap_check
