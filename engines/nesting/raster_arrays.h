// The raster containers of the true-shape nester and the three passes that
// fill them: every distinct sheet into the stock rasters, every distinct
// (part, rotation, mirror) position into the offset part rasters and, with
// cutter_type 1, into the true part rasters. The passes also fill every
// part's index grid, through which the placement reaches its rasters.
#pragma once

#include <cstdint>

#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/raster_shape.h"
#include "engines/nesting/stock_shape.h"

struct t_raster_shape_list {
    t_raster_shape* items;
    int32_t count;

    // Empty.
    t_raster_shape_list();
    // clear.
    ~t_raster_shape_list();
    t_raster_shape_list(const t_raster_shape_list&) = delete;
    t_raster_shape_list& operator=(const t_raster_shape_list&) = delete;

    // Destroys every raster, then holds n fresh rasters (none for n <= 0).
    void reset(int32_t n);
    // Destroys every raster; count 0.
    void clear();
};

// List 0: one raster per (part, rotation, mirror) position. List 1: rasters of
// pairs of identical parts, which nothing builds here and nothing reads.
struct t_raster_list_pair {
    t_raster_shape_list lists[2];
    int32_t num_lists; // 2 while the pair lives

    t_raster_list_pair();
    ~t_raster_list_pair();
    t_raster_list_pair(const t_raster_list_pair&) = delete;
    t_raster_list_pair& operator=(const t_raster_list_pair&) = delete;
};

// The engine's step function: called between rasters; it may set the stop
// flag.
typedef void (*t_raster_step_function)();

// Rasterises the sheet at stock_order[0] into raster 0 of stock_grids (stock
// mode: normalized outline and normalized holes, row height resolution) and
// walks the order: a sheet equal to its predecessor takes its raster, any
// other is rasterised into the next raster after a call of the step function
// (a set stop flag ends the pass at once; later sheets keep index_grid -1).
// Every sheet reached gets its raster's index in index_grid. Answers false
// when stopped.
bool rasterize_stock_list(t_nesting_stock_list& stock, const int32_t* stock_order, t_raster_shape_list& stock_grids,
                          t_raster_step_function step_function, const uint8_t* stop_flag, double resolution,
                          double precision, double x_scale);

// Walks the parts along part_order. A part equal to its predecessor
// (ignore_centre: rotation centres not compared) takes the predecessor's
// index-grid entries (no more than its own grid holds). Any other part gets,
// per kept rotation, after a call of the step function and a look at the stop
// flag, the next raster of list 0 of offset_part_grids (part mode: offset
// outline, offset holes whose _AllowFillHole is set) and the entry (raster,
// rotation, 0); with allow_mirror also the mirrored copy (top-bottom when
// mirror_rows is set, else left-right) as the next raster with the entry
// (raster, rotation, 1). Answers false when stopped.
bool rasterize_part_rotations(t_nesting_part_list& parts, const int32_t* part_order, bool ignore_centre,
                              bool mirror_rows, t_raster_list_pair& offset_part_grids,
                              t_raster_step_function step_function, double resolution, double precision,
                              double x_scale, const uint8_t* stop_flag);

// The same walk, numbering and index-grid entries; the rasters (from the
// normalized outlines and holes) are built only when cutter_type is 1.
bool rasterize_true_part_rotations(t_nesting_part_list& parts, const int32_t* part_order, bool ignore_centre,
                                   bool mirror_rows, uint8_t cutter_type, t_raster_list_pair& part_grids,
                                   double resolution, double precision, double x_scale,
                                   t_raster_step_function step_function, const uint8_t* stop_flag);
