// The engine of the true-shape nester. One run takes the parts and the stock
// that the component's setters filled in, prepares them (areas, orders,
// groups, outlines per rotation and mirror, rasters), fills one sheet after
// the other from the stock in order, turns the placed pieces back into the
// stock's own frame, reports through the callbacks and frees everything
// again.
#pragma once

#include <cstdint>

#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/nesting_result.h"
#include "engines/nesting/part_placement.h"
#include "engines/nesting/raster_arrays.h"
#include "engines/nesting/stock_shape.h"
#include "engines/nesting/true_shape_parameters.h"
#include "foundation/engine_callback.h"
#include "foundation/runtime_random.h"

struct t_nesting_engine {
    t_true_shape_parameters parameters;
    t_raster_list_pair offset_part_grids; // rasters of the offset part outlines (list 0)
    t_raster_list_pair part_grids;        // rasters of the true part outlines, cutter_type 1 only (list 0)
    t_raster_shape_list stock_grids;      // one raster per distinct stock shape
    int32_t* stock_order;                 // stock indexes in the order sheets are filled
    int32_t* part_order;                  // part indexes by decreasing bounding-box area
    int32_t* part_position;               // per part index: its position in part_order
    double x_scale;                       // model x to raster x: 1e8 / widest prepared stock
    double preparation_seconds;           // processor time of the last preparation
    t_nesting_part_list parts;
    t_nesting_stock_list stock;
    t_nesting_result result;
    uint8_t orientation_mirrored;  // 1 for the start orientations that contain a mirror
    uint8_t orientation_direction; // 1 when packing starts in direction 1
    uint8_t stop_requested;        // 1 when idle; cleared by a run, set by a stop request
    uint8_t search_finished;       // 1 when idle; cleared by a run and by each sheet's search
    uint8_t stock_usable;          // set by the preparation: the stock spans a width to rasterise
    t_runtime_random random;       // seeded with random_seed at the run and at the placement loop

    // Parameters at their defaults, nothing held, x_scale 1, both orientation
    // flags 0, both run-state bytes 1.
    t_nesting_engine();
    // release, then everything else.
    ~t_nesting_engine();
    t_nesting_engine(const t_nesting_engine&) = delete;
    t_nesting_engine& operator=(const t_nesting_engine&) = delete;

    // Whether no run is under way (both run-state bytes 1).
    bool is_idle() const { return stop_requested == 1 && search_finished == 1; }

    // One optimisation: preparation, the prepared slot (with the preparation
    // seconds) and the step function, then the placement loop, the
    // orientation of the pieces restored, the finished slot and the end
    // function; everything the run held is released when it returns. A run
    // without parts or without stock, or one stopped during the preparation,
    // returns after the prepared slot and the step function without the
    // finished slot or the end function, and leaves the engine idle.
    void run(t_engine_step_function step_function, t_engine_step_function end_function,
             const t_engine_callback& progress, const t_engine_callback& finished,
             const t_engine_value_callback& prepared);

    // The preparation without nesting: areas, then every part prepared as by a
    // run (its first offset outline can be read) and every stock item, then
    // the part-prepared slot; then release. The starting corner and direction
    // count as 0 for it; the parameters are the same afterwards.
    void prepare_only(const t_engine_callback& part_prepared);

    // Destroys the parts and the stock, empties every raster list, clears the
    // result and frees the stock's priority groups. The parameters stay.
    void release();
    // Frees stock_order, part_order and part_position.
    void free_orders();

    // orientation_mirrored and orientation_direction from the starting corner
    // and direction: mirrored for (0, 1), (1, 0), (2, 1), (3, 0); direction 1
    // for (0, 1), (1, 1), (2, 1), (3, 1).
    void set_orientation_flags();

    // --- steps of a run (public for the tests)
    // The preparation; false when it ended early (no parts, no stock, or a
    // stop request, after which everything is released).
    bool prepare(t_engine_step_function step_function);
    // Marks, per kept rotation of every part, which of its allowed holes can
    // take some part or some stock hole (_AllowFillHole).
    void mark_fillable_holes();
    // The loop over the stock: one sheet after the other.
    void nest_sheets(t_engine_step_function step_function, const t_engine_callback& progress);
    // Turns every piece of every sheet from the packing frame back into the
    // stock's own frame.
    void restore_orientation();

private:
    // A stop check of the preparation: when a stop was requested, frees the
    // orders, releases everything and marks the search finished.
    bool stopped_during_preparation();
    void prepare_parts(t_engine_step_function step_function);
    bool prepare_stock(t_engine_step_function step_function);
    // The next order position after a whose stock group differs.
    int32_t next_stock_group(int32_t a) const;
    // The placement context for the search, pointing into this engine.
    t_placement_context placement_context();
};
