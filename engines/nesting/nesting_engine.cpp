/*
 * Runs one nesting job over the parts and stock held in the engine. prepare checks the input,
 * computes areas, builds the stock and part orders and groups, prepares outlines per rotation,
 * marks fillable holes and rasterises stock and parts. nest_sheets then fills sheets in stock
 * order, trying circle packing and a search on each sheet and keeping the better result, and
 * restore_orientation turns the pieces back. stop_requested and search_finished are the shared run
 * state: both are 1 when idle and cleared at the start of run, and stop_requested is read after
 * each step-function call so that a stop ends the work at the next check. The order arrays live
 * from prepare until the end of run, and parts, stock and result are released after the finished
 * slot and the end function.
 */
#include "engines/nesting/nesting_engine.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "engines/nesting/circle_packer.h"
#include "engines/nesting/nesting_solution.h"
#include "engines/nesting/orient_to_start.h"

namespace {

// Measures processor time, not wall time, from std::clock. When either reading is the clock_t(-1)
// failure value the result is 0; otherwise a difference of 3 * CLOCKS_PER_SEC ticks gives 3.0.
double processor_seconds_since(std::clock_t start)
{
    const std::clock_t now = std::clock();
    if (start == std::clock_t(-1) || now == std::clock_t(-1))
        return 0;
    return double(now - start) / double(CLOCKS_PER_SEC);
}

// The bounding box of a hole's outline, refreshed.
const t_bounding_box& hole_box(t_hole& hole)
{
    hole.shape.update_bounding_box();
    return hole.shape.bbox;
}

// Whether a box of length l and width w takes something of length need_l and
// width need_w (within the tolerance).
bool box_takes(double l, double w, double need_l, double need_w, double tolerance)
{
    // Each side is compared only with its own counterpart and no quarter turn is tried: a box 10
    // long and 4 wide takes a 9 by 3 need but not a 3 by 9 one.
    return compare_within(l, need_l, tolerance) >= 0 && compare_within(w, need_w, tolerance) >= 0;
}

bool finite_point(const t_point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool finite_polygon(const t_polygon* polygon)
{
    // A missing polygon has no numbers to check, so it counts as finite.
    if (!polygon)
        return true;
    for (int32_t i = 0; i < polygon->num_vertices; ++i) {
        // Missing vertex or edge arrays are skipped rather than failing. An edge's centre is
        // checked only when the edge is an arc, so unused centres of straight edges never reject a
        // polygon.
        if (polygon->vertices && !finite_point(polygon->vertices[i].point))
            return false;
        if (polygon->edges && polygon->edges[i].is_arc && !finite_point(polygon->edges[i].center))
            return false;
    }
    return true;
}

bool finite_circle(const t_circle* circle)
{
    // A missing circle passes, as a missing polygon does.
    return !circle || (finite_point(circle->center) && std::isfinite(circle->radius));
}

bool finite_holes(const t_hole* holes, int32_t count)
{
    // A null holes array passes whatever count says.
    for (int32_t h = 0; h < count && holes; ++h)
        if (!finite_polygon(holes[h].shape.polygon) || !finite_circle(holes[h].shape.circle))
            return false;
    return true;
}

// Whether every number of the part as given is finite: its outline, arcs,
// holes, rotation angles and (when the caller's point is used) its rotation
// centre.
bool finite_input(const t_nesting_part& part, uint8_t rotation_center)
{
    if (!finite_polygon(part.initial_polygon) || !finite_circle(part.initial_circle) ||
        !finite_holes(part.holes, part.num_holes))
        return false;
    // Angles are checked only when a rotation table is present.
    for (int32_t r = 0; r < part.num_rotations && part.rotation_table; ++r)
        if (!std::isfinite(part.rotation_table[r]))
            return false;
    return rotation_center != 0 || (std::isfinite(part.rot_center_x) && std::isfinite(part.rot_center_y));
}

bool finite_input(const t_stock_shape& item)
{
    // Unlike a part, a stock item also needs a finite trim margin, and it has no rotation data to
    // check.
    return finite_polygon(item.initial_polygon) && finite_circle(item.initial_circle) &&
           finite_holes(item.holes, item.num_holes) && std::isfinite(item.TrimMargin);
}

} // namespace

// Both run-state bytes start at 1 so that is_idle holds before the first run. The order pointers
// start null, so free_orders and the destructor delete nothing until prepare allocates them.
t_nesting_engine::t_nesting_engine()
    : stock_order(nullptr), part_order(nullptr), part_position(nullptr), x_scale(1.0), preparation_seconds(0),
      orientation_mirrored(0), orientation_direction(0), stop_requested(1), search_finished(1), stock_usable(0)
{
}

t_nesting_engine::~t_nesting_engine()
{
    release();
    // release leaves the three order arrays alone, so they are freed here.
    free_orders();
    result.release();
    stock.release();
    parts.release();
    offset_part_grids.lists[0].clear();
    offset_part_grids.lists[1].clear();
    part_grids.lists[0].clear();
    part_grids.lists[1].clear();
    stock_grids.clear();
}

void t_nesting_engine::release()
{
    parts.release();
    stock.release();
    for (int l = 0; l < 2; ++l) {
        offset_part_grids.lists[l].clear();
        part_grids.lists[l].clear();
    }
    stock_grids.clear();
    // The result of a run lives only until its finished slot returns.
    result.release();
    // The stock's priority groups are freed apart from the stock items; build_priority_groups in
    // prepare creates them again for the next run.
    stock.free_priority_groups();
    // A later run can set this again only by completing its preparation.
    stock_usable = 0;
}

void t_nesting_engine::free_orders()
{
    // Each pointer is reset to null after delete[], so free_orders may be called repeatedly: run
    // calls it on both of its exits and the destructor calls it again.
    delete[] stock_order;
    stock_order = nullptr;
    delete[] part_order;
    part_order = nullptr;
    delete[] part_position;
    part_position = nullptr;
}

void t_nesting_engine::set_orientation_flags()
{
    // Both flags start at 0, so a starting direction other than 1 with corner 0 or 2, or any
    // corner outside 0 to 3, leaves the plain orientation. Example: corner 3 with direction 0
    // gives mirrored 1 and direction 0; corner 2 with direction 1 gives both 1.
    orientation_mirrored = 0;
    orientation_direction = 0;
    const bool direction_1 = parameters.starting_direction == 1;
    switch (parameters.starting_corner) {
    case 0:
    case 2:
        if (direction_1) {
            orientation_mirrored = 1;
            orientation_direction = 1;
        }
        break;
    case 1:
    case 3:
        if (direction_1)
            orientation_direction = 1;
        else
            orientation_mirrored = 1;
        break;
    default:
        break;
    }
}

t_placement_context t_nesting_engine::placement_context()
{
    // The context holds pointers into this engine, including the current part_position array. It
    // must therefore be built after prepare allocates the orders, and it no longer holds once
    // free_orders or release runs.
    t_placement_context context;
    context.parameters = &parameters;
    context.parts = &parts;
    context.part_position = part_position;
    context.x_scale = x_scale;
    context.part_grids = &part_grids;
    context.offset_part_grids = &offset_part_grids;
    context.stock_grids = &stock_grids;
    context.random = &random;
    return context;
}

// ---------------------------------------------------------------------------
// Run

void t_nesting_engine::run(t_engine_step_function step_function, t_engine_step_function end_function,
                           const t_engine_callback& progress, const t_engine_callback& finished,
                           const t_engine_value_callback& prepared)
{
    // 1-2.
    preparation_seconds = 0;
    // Cleared before the preparation so that a stop requested while preparing is caught by the
    // checks in prepare; search_finished is cleared so that is_idle reports a run under way.
    stop_requested = 0;
    search_finished = 0;
    // nest_sheets seeds the generator again with the same value, so the placement loop starts from
    // the same state regardless of any numbers drawn during preparation.
    random.seed(uint32_t(parameters.random_seed));

    // 3-4.
    const std::clock_t preparation_start = std::clock();
    // The return value is not used; the count test below and stock_usable carry its outcome.
    prepare(step_function);
    // Measured even when the preparation ended early, so the prepared slot always receives a
    // value.
    preparation_seconds = processor_seconds_since(preparation_start);
    // Fires in every run, including one with empty input and one whose preparation was stopped.
    prepared.call(preparation_seconds);
    call_step_function(step_function);

    // 5. Nothing to nest (or a stop during the preparation, which released
    // everything): no finished slot, but the component is idle again.
    if (stock.count == 0 || parts.count == 0) {
        // A preparation that found no parts or no stock returns after allocating the orders, so
        // they are freed here.
        free_orders();
        stop_requested = 1;
        search_finished = 1;
        return;
    }

    // 6. The result is made empty in every case, so that a run stopped
    // right after its preparation reports no sheets.
    result.clear();
    // A stop requested after the last check of the preparation skips the search here, yet the run
    // still reaches the finished slot with an empty result.
    if (!stop_requested && !search_finished) {
        const std::clock_t search_start = std::clock();
        // stock_usable is 0 when prepare returned at the width check. Parts and stock remain in
        // that case, so the run goes on to the finished slot with no sheets.
        if (stock_usable)
            nest_sheets(step_function, progress);
        // Runs even without sheets, since it only walks the sheet list.
        restore_orientation();
        result.search_seconds = processor_seconds_since(search_start);
    }

    // 7-9.
    stop_requested = 1;
    search_finished = 1;
    free_orders();
    finished.call();
    call_step_function(end_function);
    release();
}

// ---------------------------------------------------------------------------
// Preparation

bool t_nesting_engine::stopped_during_preparation()
{
    // Called after each step-function call of the preparation; unless a stop was requested it
    // returns false and changes nothing.
    if (!stop_requested)
        return false;
    free_orders();
    release();
    // stop_requested is already 1, so setting search_finished makes the engine idle again, and
    // run's count test sees the released lists.
    search_finished = 1;
    return true;
}

bool t_nesting_engine::prepare(t_engine_step_function step_function)
{
    const double tolerance = parameters.precision;
    // Reset first so that every early return leaves the stock unusable and the scale at 1.
    stock_usable = 0;
    x_scale = 1.0;

    // A part or sheet given with a number that is not finite cannot be
    // measured, turned or rasterised: it is set aside like one without an
    // outline (never placed, never filled).
    for (int32_t k = 0; k < parts.count; ++k)
        if (!finite_input(parts.items[k], parameters.rotation_center))
            parts.items[k].type = 255;
    for (int32_t k = 0; k < stock.count; ++k)
        if (!finite_input(stock.items[k]))
            stock.items[k].type = 255;

    // 1. Areas, boxes and perimeters.
    for (int32_t k = 0; k < parts.count; ++k)
        compute_part_areas(parts.items[k], tolerance);
    for (int32_t k = 0; k < stock.count; ++k)
        compute_stock_areas(stock.items[k], tolerance);

    // 2. Orders.
    free_orders();
    // Arrays are allocated only for a nonzero count; with a zero count the pointer stays null from
    // free_orders.
    if (stock.count > 0) {
        stock_order = new int32_t[size_t(stock.count)];
        stock.set_identity_order(stock_order);
    }
    if (parts.count > 0) {
        part_order = new int32_t[size_t(parts.count)];
        part_position = new int32_t[size_t(parts.count)];
        parts.order_parts(part_order, tolerance);
        // part_position is the inverse of part_order. With part_order {2, 0, 1}, part 2 sits at
        // position 0, so part_position becomes {1, 2, 0}.
        invert_part_order(part_order, parts.count, part_position);
    }

    // 3.
    if (stock.count == 0 || parts.count == 0)
        return false;

    // 4. Groups.
    parts.assign_part_groups(part_order, tolerance);
    // The groups come after the orders because the group assignments and build_priority_groups are
    // handed those orders.
    result.set_counts(stock.count, parts.count);
    stock.build_priority_groups(stock_order);
    stock.assign_stock_groups(stock_order, tolerance);

    // 5.
    set_orientation_flags();

    // 6-7. Parts.
    prepare_parts(step_function);
    // prepare_parts returns on a stop without releasing anything; this check does the release.
    if (stopped_during_preparation())
        return false;
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;

    // 8-9. Stock.
    if (!prepare_stock(step_function))
        return false;
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;

    // 10-12.
    const double widest = stock.largest_stock_max_x();
    // Parts and stock must both be prepared by now, since the marking reads the normalized and
    // offset holes, offset outlines and stock holes that the preparation produces.
    mark_fillable_holes();
    // Areas become absolute values after the marking, so later sums and comparisons do not depend
    // on the sign the area computation gave them.
    for (int32_t k = 0; k < parts.count; ++k) {
        parts.items[k].area = std::fabs(parts.items[k].area);
        parts.items[k].area_without_holes = std::fabs(parts.items[k].area_without_holes);
    }
    for (int32_t k = 0; k < stock.count; ++k) {
        stock.items[k].area = std::fabs(stock.items[k].area);
        stock.items[k].area_without_holes = std::fabs(stock.items[k].area_without_holes);
    }

    // 13. A stock without any width (every sheet unusable or degenerate)
    // cannot be rasterised: the run ends without sheets.
    const double scale = widest > 0 ? 1e8 / widest : 0;
    // Example: a widest stock of 2500 gives a scale of 40000, so that stock spans 1e8 in raster x.
    // A widest of 0 or NaN fails this test and leaves stock_usable at 0.
    if (!(widest > 0) || !std::isfinite(scale) || !(scale > 0))
        return false;
    x_scale = scale;

    // 14. Stock rasters.
    int32_t distinct = 0;
    // distinct counts the stock shapes that differ within the tolerance, and stock_grids gets one
    // slot for each.
    stock.count_distinct_stock(stock_order, distinct, tolerance);
    stock_grids.reset(distinct);
    rasterize_stock_list(stock, stock_order, stock_grids, step_function, &stop_requested, parameters.resolution,
                         tolerance, x_scale);
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;

    // 15. Part rasters.
    const bool ignore_centre = parameters.rotation_center != 0;
    const bool mirror_rows = parameters.starting_direction != 0;
    int32_t raster_count = 0;
    parts.count_part_rasters(part_order, ignore_centre, raster_count, tolerance);
    // The true-outline list is sized only for cutter_type 1; for other cutter types it stays
    // empty, while the offset list is always sized.
    if (parameters.cutter_type == 1)
        part_grids.lists[0].reset(raster_count);
    offset_part_grids.lists[0].reset(raster_count);

    // 16.
    rasterize_true_part_rotations(parts, part_order, ignore_centre, mirror_rows, parameters.cutter_type, part_grids,
                                  parameters.resolution, tolerance, x_scale, step_function, &stop_requested);
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;
    rasterize_part_rotations(parts, part_order, ignore_centre, mirror_rows, offset_part_grids, step_function,
                             parameters.resolution, tolerance, x_scale, &stop_requested);
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;

    // 17-18. The rasters of pairs of identical parts are read by nothing, so
    // their lists stay empty; the steps keep their calls and stop checks.
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;
    call_step_function(step_function);
    if (stopped_during_preparation())
        return false;

    // Reached only when every step ran without a stop, so nest_sheets runs only after a full
    // preparation.
    stock_usable = 1;
    return true;
}

void t_nesting_engine::prepare_parts(t_engine_step_function step_function)
{
    const bool ignore_centre = parameters.rotation_center != 0;
    for (int32_t k = 0; k < parts.count; ++k) {
        t_nesting_part& part = parts.items[k];
        // Circles are prepared on their own path and are never copied from a neighbour.
        if (part.type == 1) {
            prepare_circle_part(part, parameters);
            init_circle_index_grid(part);
        } else if (k > 0 && part.type == 0 && parts.items[k - 1].type == 0 &&
                   part.equals(parts.items[k - 1], ignore_centre, parameters.precision)) {
            // Only the direct predecessor is compared. In parts A, A, B, A the second A copies the
            // first, but the last A is prepared again.
            copy_prepared_part(part, parts.items[k - 1]);
        } else {
            prepare_polygon_part(part, parameters, orientation_mirrored != 0, false);
            init_polygon_index_grid(part);
        }
        // One step call per part; on a stop this returns without releasing and leaves that to the
        // caller's check.
        call_step_function(step_function);
        if (stop_requested)
            return;
    }
}

bool t_nesting_engine::prepare_stock(t_engine_step_function step_function)
{
    for (int32_t k = 0; k < stock.count; ++k) {
        t_stock_shape& item = stock.items[k];
        item.index_grid = -1;
        // Any nonzero type takes the circle path here, while parts treat only type 1 as a circle.
        if (item.type != 0)
            prepare_circle_stock_shape(item, parameters);
        else
            prepare_stock_shape(item, parameters);
        call_step_function(step_function);
        // Unlike prepare_parts, a stop here releases everything at once and returns false.
        if (stopped_during_preparation())
            return false;
    }
    return true;
}

void t_nesting_engine::mark_fillable_holes()
{
    const double tolerance = parameters.precision;
    for (int32_t p = 0; p < parts.count; ++p) {
        t_nesting_part& part = parts.items[p];
        // Parts without holes or without per-rotation normalized holes are left as they are.
        if (part.num_holes <= 0 || !part.holes || !part.normalized_holes)
            continue;
        for (int32_t r = 0; r < part.num_rotations; ++r) {
            t_hole* normalized = part.normalized_holes[r];
            // Offset holes are optional; when they are missing, only the normalized and original
            // holes are marked.
            t_hole* offset = part.offset_holes ? part.offset_holes[r] : nullptr;
            if (!normalized)
                continue;
            for (int32_t h = 0; h < part.num_holes; ++h) {
                // Holes that may not be filled keep whatever _AllowFillHole they already had.
                if (!part.holes[h].AllowFillHole)
                    continue;
                // The box is taken from this rotation's normalized hole, so the same hole can get
                // different answers in different rotations.
                const t_bounding_box box = hole_box(normalized[h]);
                const double l = box.L;
                const double w = box.W;
                bool fillable = false;

                // Some part in some kept rotation, the part itself included.
                for (int32_t q = 0; q < parts.count && !fillable; ++q) {
                    const t_nesting_part& other = parts.items[q];
                    // A part that is_usable rejects never counts as a filler.
                    if (!other.is_usable())
                        continue;
                    if (other.type == 1) {
                        // A circle needs its diameter in both directions: a radius of 5 needs a
                        // box of at least 10 by 10. The normalized circle is preferred, and the
                        // initial circle is used when it is missing.
                        const t_circle* circle = other.normalized_circle ? other.normalized_circle : other.initial_circle;
                        if (circle && other.num_rotations > 0) {
                            const double d = 2 * circle->radius;
                            fillable = box_takes(l, w, d, d, tolerance);
                        }
                    } else if (other.offset_polygons) {
                        // Each kept rotation's offset bounding box is tried until one fits, so a
                        // part that fits only when turned still makes the hole fillable.
                        for (int32_t s = 0; s < other.num_rotations && !fillable; ++s) {
                            const t_bounding_box& b = other.offset_polygons[s].bbox;
                            fillable = box_takes(l, w, b.L, b.W, tolerance);
                        }
                    }
                }
                // Some hole of some stock item.
                for (int32_t k = 0; k < stock.count && !fillable; ++k) {
                    t_stock_shape& item = stock.items[k];
                    // Normalized stock holes are preferred over the holes as given.
                    t_hole* holes = item.normalized_holes ? item.normalized_holes : item.holes;
                    for (int32_t j = 0; j < item.num_holes && holes && !fillable; ++j) {
                        // Holes with no outline are skipped.
                        if (!holes[j].shape.has_outline())
                            continue;
                        const t_bounding_box b = hole_box(holes[j]);
                        fillable = box_takes(l, w, b.L, b.W, tolerance);
                    }
                }

                const uint8_t answer = fillable ? 1 : 0;
                // The same answer goes to the normalized, offset and original hole. The original
                // is written once per rotation, so it ends with the answer of the last rotation
                // that has normalized holes.
                normalized[h]._AllowFillHole = answer;
                if (offset)
                    offset[h]._AllowFillHole = answer;
                part.holes[h]._AllowFillHole = answer;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Placement loop

int32_t t_nesting_engine::next_stock_group(int32_t a) const
{
    // Without group ids, or for a position out of range, the next position is simply a + 1.
    // Otherwise group_ids is read by order position: with group_ids {4, 4, 7} and a = 0, b stops
    // at 2.
    int32_t b = a + 1;
    if (!stock.group_ids || a < 0 || a >= stock.count)
        return b;
    while (b < stock.count && stock.group_ids[b] == stock.group_ids[a])
        ++b;
    return b;
}

void t_nesting_engine::nest_sheets(t_engine_step_function step_function, const t_engine_callback& progress)
{
    // Without orders or with an empty list the loop is never entered and the result stays empty.
    if (!stock_order || !part_order || !part_position || parts.count <= 0 || stock.count <= 0)
        return;
    random.seed(uint32_t(parameters.random_seed));
    t_placement_context context = placement_context();
    // One slot per part: choose_sheet_parts writes the chosen part indexes for a sheet into it and
    // their number into count.
    std::vector<int32_t> candidates(size_t(parts.count), 0);
    const double tolerance = parameters.precision;

    int32_t a = 0;
    for (;;) {
        // 1-2.
        if (result.sheet_count() >= stock.count || a >= stock.count || result.placed_count >= parts.count)
            break;
        // The step function runs once per stock position, and a stop ends the loop before the next
        // sheet is tried.
        call_step_function(step_function);
        if (stop_requested)
            break;

        // 3-5.
        search_finished = 0;
        int32_t count = 0;
        // Both flags start at 1 and go to choose_sheet_parts by reference, which may clear them
        // before search_sheet reads them.
        uint8_t all_circles = 1;
        uint8_t one_rotation = 1;
        choose_sheet_parts(result, parts, stock, part_order, stock_order, candidates.data(), tolerance, count, a,
                           all_circles, one_rotation);
        // When no part is chosen for this position, the rest of its stock group is skipped as
        // well.
        if (count <= 0) {
            a = next_stock_group(a);
            continue;
        }
        const int32_t stock_index = stock_order[a];
        const t_stock_shape& item = stock.items[stock_index];

        // 6-7.
        t_nesting_solution kept;
        kept.init_for_parts(parts, candidates.data(), count);
        // Circle packing fills kept first. The search below starts from an empty solution of the
        // same candidates and replaces kept only when is_better_solution says so.
        pack_identical_circles(kept, context, item, candidates.data(), count);
        // A stop requested during the circle packing skips the search, and kept is used as it
        // stands.
        if (!stop_requested) {
            t_nesting_solution searched;
            searched.init_for_parts(parts, candidates.data(), count);
            search_sheet(context, item, candidates.data(), count, all_circles, one_rotation, step_function, progress,
                         searched, search_finished, stop_requested);
            if (is_better_solution(searched, kept, tolerance))
                kept.assign(searched);
        }

        // 8-9.
        if (kept.placed_area > 0 && kept.placed_count > 0) {
            // stock_sheet maps a stock index to the position of its sheet in the result. It is
            // written before append_sheet, so sheet_count is the new sheet's position.
            if (result.stock_sheet && stock_index < result.allocated_stock)
                result.stock_sheet[stock_index] = result.sheet_count();
            t_nesting_sheet* sheet = new t_nesting_sheet();
            build_nesting_sheet(kept, result, parts, stock, *sheet, stock_index, parameters, orientation_mirrored,
                                orientation_direction);
            sheet->index = stock_index;
            result.total_area += sheet->placed_area;
            result.placed_count += sheet->num_pieces;
            result.append_sheet(sheet);

            // run_length counts the consecutive order positions whose stock equals this item.
            // Example: a = 3, with positions 4 and 5 equal and 6 different, gives 3; if
            // repeat_sheet reports 3 sheets made, a moves by 2 and then by 1, to 6.
            int32_t run_length = 1;
            while (a + run_length < stock.count &&
                   stock.items[stock_order[a + run_length]].equals(item, tolerance))
                ++run_length;
            if (run_length >= 2) {
                const int32_t made = repeat_sheet(*sheet, parts, result, run_length, a, parameters, stock_order);
                if (made > 1)
                    a += made - 1;
            }
            a += 1;
        } else {
            a = next_stock_group(a);
        }

        // 10.
        if (stop_requested)
            break;
    }
}

void t_nesting_engine::restore_orientation()
{
    const int corner = parameters.starting_corner;
    const int direction = parameters.starting_direction;
    // Corners beyond 3 leave the pieces as placed.
    if (corner > 3)
        return;
    // Every piece of every sheet is turned with the same corner and direction.
    for (t_list_node* node = result.sheets.head; node; node = node->next) {
        t_nesting_sheet* sheet = static_cast<t_nesting_sheet*>(t_list::item_of(node));
        if (!sheet || !sheet->pieces)
            continue;
        for (int32_t j = 0; j < sheet->num_pieces; ++j)
            orient_back_from_start(sheet->pieces[j], corner, direction);
    }
}

// ---------------------------------------------------------------------------
// Preparation only

void t_nesting_engine::prepare_only(const t_engine_callback& part_prepared)
{
    // Cleared for the duration so that is_idle is false while outlines are prepared;
    // search_finished is left at 1.
    stop_requested = 0;
    const double tolerance = parameters.precision;
    for (int32_t k = 0; k < parts.count; ++k)
        compute_part_areas(parts.items[k], tolerance);
    for (int32_t k = 0; k < stock.count; ++k)
        compute_stock_areas(stock.items[k], tolerance);
    // Empty input ends here without the part-prepared slot, with the engine idle again.
    if (stock.count == 0 || parts.count == 0) {
        stop_requested = 1;
        return;
    }

    // The outlines are prepared for the plain start orientation; the caller's
    // starting corner and direction are kept for the next run.
    const uint8_t corner = parameters.starting_corner;
    const uint8_t direction = parameters.starting_direction;
    // With both set to 0, set_orientation_flags leaves mirrored and direction at 0, so the
    // outlines are prepared unmirrored.
    parameters.starting_corner = 0;
    parameters.starting_direction = 0;
    set_orientation_flags();
    const bool ignore_centre = parameters.rotation_center != 0;
    for (int32_t k = 0; k < parts.count; ++k) {
        t_nesting_part& part = parts.items[k];
        if (part.type == 1)
            prepare_circle_part(part, parameters);
        else if (k > 0 && part.type == 0 && parts.items[k - 1].type == 0 &&
                 part.equals(parts.items[k - 1], ignore_centre, tolerance))
            copy_prepared_part(part, parts.items[k - 1]);
        else
            prepare_polygon_part(part, parameters, orientation_mirrored != 0, true);
    }
    for (int32_t k = 0; k < stock.count; ++k) {
        t_stock_shape& item = stock.items[k];
        // Stock items are prepared here too, with no step calls and no stop checks between them.
        item.index_grid = -1;
        if (item.type != 0)
            prepare_circle_stock_shape(item, parameters);
        else
            prepare_stock_shape(item, parameters);
    }
    parameters.starting_corner = corner;
    parameters.starting_direction = direction;

    // The engine is marked idle before the slot, so getters that require idleness can read the
    // prepared outlines inside it; release afterwards frees them.
    stop_requested = 1;
    part_prepared.call();
    release();
}
