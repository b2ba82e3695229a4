// The scan-line rasteriser of the true-shape nester: one outline (a polygon
// with line and arc edges, or a circle) with its holes becomes the rows of a
// raster shape.
//
// Part mode records, row by row, the x-intervals that the part may touch
// anywhere within the row's band; stock mode records the x-intervals of a
// sheet that are not available anywhere within the band (left of the sheet,
// inside its holes, right of it). Both are conservative: a part's rows only
// grow and a sheet's free space only shrinks compared with the exact shape.
#pragma once

#include <cstdint>

#include "engines/nesting/hole.h"
#include "engines/nesting/raster_shape.h"
#include "foundation/circle.h"
#include "foundation/polygon.h"

// Fills the raster (its previous rows and nodes are freed first).
// polygon or circle is the outline, is_circle tells which one is used; the
// shapes are expected with their bounding box starting at (0, 0) and the box
// refreshed. holes: stock mode uses every hole, part mode only those whose
// _AllowFillHole is set. step is the row height, tolerance the nester's
// precision, scale the model-to-raster factor for x.
//
// A missing outline, a step or scale that is not a positive finite number, a
// length whose raster x does not fit 32 bits or more than k_max_raster_rows
// rows leave the raster unusable (it fits nowhere and takes nothing).
void rasterize_shape(t_raster_shape& raster, const t_polygon* polygon, const t_circle* circle, bool is_circle,
                     const t_hole* holes, int32_t num_holes, double step, double tolerance, double scale,
                     bool part_mode);
