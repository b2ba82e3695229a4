#ifndef TREVALO_TESTS_SUPPORT_POLYGON_OVERLAP_CHECKER_H
#define TREVALO_TESTS_SUPPORT_POLYGON_OVERLAP_CHECKER_H

// An independent checker of nested (free-form) layouts for the tests. It
// knows nothing of rasters or of how the nester places parts: outlines are
// flattened into plain point rings (arcs and circles become chords whose
// bulge stays below a given sagitta) and compared with elementary geometry:
// segment crossings, ray-cast point-in-ring tests and point-to-segment
// distances.
//
// A region is an outer ring less its hole rings. Two regions overlap when
// their interiors share an area deeper than the tolerance: touching edges
// and corners are allowed, and a region that lies inside a hole of another
// does not overlap it.

#include <string>
#include <vector>

#include "foundation/point.h"

struct t_polygon;
struct t_circle;
struct t_simple_shape;

namespace overlap_check {

typedef std::vector<t_point> t_ring;

struct t_region {
    t_ring outline;
    std::vector<t_ring> holes;
};

// The outline as a ring; arc edges (edge i from vertex i to vertex i + 1 about
// its centre, direction 0 counter-clockwise) are split into chords.
t_ring ring_of(const t_polygon& polygon, double max_sagitta = 1e-4);
t_ring ring_of(const t_circle& circle, double max_sagitta = 1e-4);
// The shape's polygon or circle; an empty ring for a shape without outline.
t_ring ring_of(const t_simple_shape& shape, double max_sagitta = 1e-4);

// Area enclosed by the ring (absolute value).
double ring_area(const t_ring& ring);
// Whether p lies inside the region (inside the outline, outside every hole),
// boundaries not counted.
bool point_in_region(const t_region& region, const t_point& p);
// Smallest distance from p to any ring of the region.
double distance_to_boundary(const t_region& region, const t_point& p);

// Whether the interiors of a and b share an area deeper than the tolerance.
bool regions_overlap(const t_region& a, const t_region& b, double tolerance);
// Whether the piece lies within the sheet's outline (touching allowed) and
// shares no area with any of the sheet's holes.
bool region_inside_sheet(const t_region& piece, const t_region& sheet, double tolerance);
// Smallest distance between the boundaries of a and b (every ring of both).
double boundary_gap(const t_region& a, const t_region& b);

// Every problem of a nested sheet, as readable texts: a piece outside the
// sheet or in one of its holes, two pieces that overlap, and (when min_gap
// is above 0) two pieces closer than min_gap - tolerance. Empty when sound.
std::vector<std::string> check_nested_sheet(const t_region& sheet, const std::vector<t_region>& pieces,
                                            double tolerance, double min_gap = 0);

} // namespace overlap_check

#endif
