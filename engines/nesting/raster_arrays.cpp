/*
 * Owns arrays of rasters and fills them in three passes over sheets and parts taken in a given
 * order. The stock pass rasterises each sheet that differs from its predecessor into the next
 * stock raster and stores that raster's index in the sheet. The two part passes share one walk. It
 * gives each rotation of each part, and its mirror when allowed, consecutive raster numbers and
 * records them as index-grid entries (raster, rotation, mirrored). A part or sheet equal to its
 * neighbour reuses the earlier raster or entries, and a set stop flag ends a pass with false.
 */
#include "engines/nesting/raster_arrays.h"

#include "engines/nesting/rasterizer.h"

t_raster_shape_list::t_raster_shape_list() : items(nullptr), count(0) {}

t_raster_shape_list::~t_raster_shape_list() { clear(); }

void t_raster_shape_list::clear()
{
    // delete[] on null does nothing, so clear may run again on an empty or already cleared list.
    delete[] items;
    items = nullptr;
    count = 0;
}

void t_raster_shape_list::reset(int32_t n)
{
    // Clearing first means n <= 0 leaves an empty list with items null and count 0.
    clear();
    if (n <= 0)
        return;
    // Each raster starts default-constructed: no rows or nodes, and bounds -1.
    items = new t_raster_shape[size_t(n)];
    count = n;
}

t_raster_list_pair::t_raster_list_pair() : num_lists(2) {}

t_raster_list_pair::~t_raster_list_pair()
{
    // The lists' own destructors clear again afterwards, which clear tolerates because it nulls
    // items.
    lists[0].clear();
    lists[1].clear();
    num_lists = 0;
}

namespace {

// A null flag means the pass can never be stopped.
bool stopped(const uint8_t* stop_flag) { return stop_flag && *stop_flag; }

void call_step(t_raster_step_function step_function)
{
    if (step_function)
        step_function();
}

void rasterize_sheet(t_raster_shape& raster, const t_stock_shape& sheet, double resolution, double precision,
                     double x_scale)
{
    // Any nonzero sheet type is rasterised as a circle; part_mode false makes the raster record
    // the space outside the sheet and inside every hole, not only fillable ones.
    const bool is_circle = sheet.type != 0;
    rasterize_shape(raster, sheet.normalized_polygon, sheet.normalized_circle, is_circle, sheet.normalized_holes,
                    sheet.num_holes, resolution, precision, x_scale, false);
}

// Entries of the index grid that the part can hold.
int32_t grid_room(const t_nesting_part& part)
{
    // With no index grid the room is 0, so add_entry drops every entry for the part.
    return part.index_grid ? part.index_grid_capacity() : 0;
}

void add_entry(t_nesting_part& part, int32_t grid_index, int32_t rotation, uint8_t mirrored)
{
    // Entries past the capacity are dropped silently, so num_positions_1x counts only entries
    // written and never exceeds the capacity.
    if (part.num_positions_1x >= grid_room(part))
        return;
    t_index_grid_entry& entry = part.index_grid[part.num_positions_1x];
    entry.grid_index = grid_index;
    entry.relative_rotation_index = rotation;
    entry.mirrored = mirrored;
    part.num_positions_1x += 1;
}

// The shared walk of both part passes. build: whether rasters are made;
// true_shapes: normalized (true) or offset shapes.
bool rasterize_parts(t_nesting_part_list& parts, const int32_t* part_order, bool ignore_centre, bool mirror_rows,
                     t_raster_shape_list& list, bool build, bool true_shapes,
                     t_raster_step_function step_function, double resolution, double precision, double x_scale,
                     const uint8_t* stop_flag)
{
    // No order or no parts leaves nothing to do, and the pass counts as finished.
    if (!part_order || parts.count <= 0)
        return true;
    // n numbers the next raster; it grows by one per position, or two with a mirror, whether or
    // not a raster is built, so both part passes number positions alike.
    int32_t n = 0;
    for (int32_t i = 0; i < parts.count; ++i) {
        // An out-of-range order entry is skipped, and the predecessor test below skips it too, so
        // it breaks any run of equal parts.
        if (part_order[i] < 0 || part_order[i] >= parts.count)
            continue;
        t_nesting_part& part = parts.items[part_order[i]];
        if (i > 0 && part_order[i - 1] >= 0 && part_order[i - 1] < parts.count) {
            const t_nesting_part& previous = parts.items[part_order[i - 1]];
            // Only the immediate predecessor is compared, so equal parts share rasters only when
            // adjacent in part_order.
            if (part.equals(previous, ignore_centre, precision)) {
                // Shared rasters: copy the predecessor's entries, never more
                // than this part's own grid holds.
                int32_t shared = previous.num_positions_1x;
                if (shared > grid_room(part))
                    shared = grid_room(part);
                if (shared < 0 || !previous.index_grid)
                    shared = 0;
                for (int32_t k = 0; k < shared; ++k)
                    part.index_grid[k] = previous.index_grid[k];
                part.num_positions_1x = shared;
                continue;
            }
        }
        // Entries are refilled from 0, so a later pass replaces the part's index grid rather than
        // extending it.
        part.num_positions_1x = 0;
        const bool is_circle = part.type == 1;
        // For a part with 2 rotations, allow_mirror set and n 5 on entry: rasters 5 to 8, entries
        // (5,0,0), (6,0,1), (7,1,0), (8,1,1), and n leaves as 9.
        for (int32_t j = 0; j < part.num_rotations; ++j) {
            call_step(step_function);
            if (stopped(stop_flag))
                return false;
            const int32_t needed = part.allow_mirror ? 2 : 1;
            // int64 keeps the room test from overflowing; since n only grows, once one position
            // misses the list every later position misses it too.
            if (build && int64_t(n) + needed > list.count) {
                // The list was sized for fewer rasters: this position gets no
                // raster and no entry rather than one written past the list.
                n += needed;
                continue;
            }
            if (build) {
                t_raster_shape& raster = list.items[n];
                const t_hole* holes = nullptr;
                // Holes are looked up per rotation j only when the part has any; a missing array
                // leaves holes null.
                if (part.num_holes > 0)
                    holes = true_shapes ? (part.normalized_holes ? part.normalized_holes[j] : nullptr)
                                        : (part.offset_holes ? part.offset_holes[j] : nullptr);
                const t_polygon* polygon = nullptr;
                const t_circle* circle = nullptr;
                // A circle uses one circle for every rotation; polygons are indexed by rotation.
                if (is_circle)
                    circle = true_shapes ? part.normalized_circle : part.offset_circle;
                else if (true_shapes)
                    polygon = part.normalized_polygons ? &part.normalized_polygons[j] : nullptr;
                else
                    polygon = part.offset_polygons ? &part.offset_polygons[j] : nullptr;
                rasterize_shape(raster, polygon, circle, is_circle, holes, part.num_holes, resolution, precision,
                                x_scale, true);
                // rasterize_shape leaves max_row_end unset on success, so it is computed here from
                // the new rows.
                raster.update_max_row_end();
            }
            // The entry is added even when build is false, so the true pass rewrites index grids
            // without making rasters.
            add_entry(part, n, j, 0);
            if (part.allow_mirror) {
                if (build) {
                    t_raster_shape& mirrored = list.items[n + 1];
                    // The mirror is derived from raster n just built instead of being rasterised
                    // again.
                    if (mirror_rows) {
                        mirrored.assign_mirrored_rows(list.items[n]);
                        // assign_mirrored_rows does not set max_row_end, so it is computed for the
                        // copy.
                        mirrored.update_max_row_end();
                    } else {
                        mirrored.assign_mirrored_x(list.items[n]);
                    }
                }
                add_entry(part, n + 1, j, 1);
                n += 2;
            } else {
                n += 1;
            }
        }
    }
    return true;
}

} // namespace

bool rasterize_stock_list(t_nesting_stock_list& stock, const int32_t* stock_order, t_raster_shape_list& stock_grids,
                          t_raster_step_function step_function, const uint8_t* stop_flag, double resolution,
                          double precision, double x_scale)
{
    // Nothing to do, or no raster to fill, counts as a finished pass.
    if (!stock_order || stock.count <= 0 || stock_grids.count <= 0)
        return true;
    // The first sheet in the order is rasterised into raster 0 before the loop and without a step
    // call.
    rasterize_sheet(stock_grids.items[0], stock.items[stock_order[0]], resolution, precision, x_scale);
    int32_t n = 0;
    for (int32_t i = 0; i < stock.count; ++i) {
        t_stock_shape& sheet = stock.items[stock_order[i]];
        // Only the predecessor is compared: the order A, A, B, A gives the rasters 0, 0, 1, 2.
        if (i > 0 && !sheet.equals(stock.items[stock_order[i - 1]], precision)) {
            call_step(step_function);
            if (stopped(stop_flag))
                return false;
            // Running out of rasters answers true, since this is not a stop.
            if (n + 1 >= stock_grids.count)
                return true; // more distinct sheets than rasters: the rest keep -1
            n += 1;
            rasterize_sheet(stock_grids.items[n], sheet, resolution, precision, x_scale);
        }
        sheet.index_grid = n;
    }
    return true;
}

bool rasterize_part_rotations(t_nesting_part_list& parts, const int32_t* part_order, bool ignore_centre,
                              bool mirror_rows, t_raster_list_pair& offset_part_grids,
                              t_raster_step_function step_function, double resolution, double precision,
                              double x_scale, const uint8_t* stop_flag)
{
    // Builds from the offset shapes into list 0; list 1 is not touched.
    return rasterize_parts(parts, part_order, ignore_centre, mirror_rows, offset_part_grids.lists[0], true, false,
                           step_function, resolution, precision, x_scale, stop_flag);
}

bool rasterize_true_part_rotations(t_nesting_part_list& parts, const int32_t* part_order, bool ignore_centre,
                                   bool mirror_rows, uint8_t cutter_type, t_raster_list_pair& part_grids,
                                   double resolution, double precision, double x_scale,
                                   t_raster_step_function step_function, const uint8_t* stop_flag)
{
    // With cutter_type other than 1 nothing is rasterised, yet index grids are still rewritten
    // with the same numbering.
    return rasterize_parts(parts, part_order, ignore_centre, mirror_rows, part_grids.lists[0], cutter_type == 1,
                           true, step_function, resolution, precision, x_scale, stop_flag);
}
