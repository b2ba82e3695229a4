// Polygon offsetting: every edge moves by a distance d to its right (outwards
// for a counter-clockwise outline), the gaps at the corners are closed by
// circular joins about the input's corners, and the loops that the moved edges
// form at concave corners are cut away by a walk along the outer boundary.
//
// Tolerances: t for lengths and angles in the edge operations, s for the
// sweeps that the clean-up of t_polygon::simplify compares.
#pragma once

#include "foundation/inflated_polygon.h"
#include "foundation/polygon.h"

// Builds the raw offset outline of P (handed back through raw_outline; the
// caller releases it) and, when clean is set, returns a new polygon holding the
// cleaned outer boundary (the caller releases it); with clean clear it returns
// null. P is not changed. A distance that is not above 0 beyond t, an empty
// outline or one with non-finite numbers is not grown: the raw and the clean
// outline are then copies of P.
t_inflated_polygon* offset_polygon(const t_polygon& polygon, bool clean, t_polygon*& raw_outline, bool debug,
                                   double d, double t, double s);

// Replaces the polygon's vertices and edges by its cleaned outward offset when
// d is above 0 beyond t; area, perimeter and bbox stay as they were (the caller
// refreshes them). Otherwise the polygon is left unchanged.
void offset_polygon_in_place(t_polygon& polygon, bool debug, double d, double t, double s);

// The inward variant: every edge moves d to its left (inwards for a
// counter-clockwise outline); the corners that open up get clockwise round
// joins. The work runs on a copy scaled to a box of about 100 units. The clean
// result is the boundary of the region that lies at least d inside the
// outline (the piece reached first from below when the region falls apart);
// when nothing is left it is an empty polygon. raw_outline as above.
t_inflated_polygon* offset_polygon_inward(const t_polygon& polygon, bool clean, t_polygon*& raw_outline, double d,
                                          double t, double s);
void offset_polygon_inward_in_place(t_polygon& polygon, double d, double t, double s);

// Refreshes the polygon's bbox and returns the smaller of size / L and
// size / W (a side of no length is left out; 0 when both are), with the box's
// minimum in min_x and min_y.
double polygon_fit_scale(t_polygon& polygon, double size, double& min_x, double& min_y);

// The folder that receives the intermediate polygons of offsetting when its
// debug flag is set. Debug files are written only while a folder is set, and
// only an absolute path is taken (so nothing ever lands in the working
// folder). Null or an empty text switches the output off. Answers whether the
// folder was taken.
bool set_offset_debug_folder(const char* folder);
// The folder set, or an empty text.
const char* offset_debug_folder();
