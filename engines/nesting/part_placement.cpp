/*
 * Builds one sheet layout from raster shapes. choose_sheet_parts picks a stock item's candidate
 * parts, and choose_rotations and shuffle_order prepare a candidate solution's allowed positions
 * and order. place_solution then lays the solution greedily on the stock item's raster. For each
 * part in order, it asks choose_part_position or choose_part_position_by_top for the best free
 * spot among the part's positions, records it with record_placement and merges the part's offset
 * raster into the work raster, so later searches see the sheet filling. The part rasters'
 * LowerBoundX and LowerBoundY act as a per-layout search memo that place_solution clears first,
 * while the context's empty_sheet_fit keeps per-sheet fit results across layouts.
 */
#include "engines/nesting/part_placement.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engines/nesting/nesting_part.h"
#include "engines/nesting/nesting_result.h"
#include "engines/nesting/nesting_solution.h"
#include "engines/nesting/raster_arrays.h"
#include "engines/nesting/raster_shape.h"
#include "engines/nesting/stock_shape.h"
#include "foundation/clamp_to_int32.h"
#include "foundation/runtime_random.h"
#include "foundation/tolerance.h"

namespace {

// Index-grid positions of the part that can be read.
int32_t usable_positions(const t_nesting_part& part)
{
    // No grid or a non-positive count gives 0, so callers' loops over positions run no times.
    if (!part.index_grid || part.num_positions_1x <= 0)
        return 0;
    const int32_t capacity = part.index_grid_capacity();
    // The smaller of the stated count and the grid's capacity, so index_grid[j] is read only below
    // both; e.g. 8 stated with capacity 6 gives 6.
    return part.num_positions_1x < capacity ? part.num_positions_1x : capacity;
}

// In this file list 1 of a pair is touched only when place_solution clears its memos; list 0 is
// the one searched and merged.
t_raster_shape_list& single_rasters(t_raster_list_pair& pair) { return pair.lists[0]; }

// The raster of index-grid position j of the part, or null when the grid
// names none that the list holds.
t_raster_shape* position_raster(const t_nesting_part& part, int32_t j, t_raster_shape_list& rasters)
{
    // grid_index maps the position to a raster of the list; a negative or too large index, or a
    // list without items, yields null and the caller skips the position.
    const int32_t g = part.index_grid[j].grid_index;
    if (g < 0 || g >= rasters.count || !rasters.items)
        return nullptr;
    return &rasters.items[g];
}

// The integer part of a raster distance, kept within the 32-bit range.
int64_t truncate_to_int64(double v)
{
    // NaN and infinity give 0, values beyond the int32 range saturate at its ends, and the rest
    // truncate toward zero, e.g. 10.9 gives 10 and -2.5 gives -2.
    if (!std::isfinite(v))
        return 0;
    if (v > double(INT32_MAX))
        return INT32_MAX;
    if (v < double(INT32_MIN))
        return INT32_MIN;
    return int64_t(v);
}

bool considered(const uint8_t* allowed, int32_t j, int32_t pass)
{
    // Pass 0 takes the allowed positions and pass 1 the rest, so the two passes together cover
    // each position once; with no allowed array pass 0 takes none and pass 1 all.
    const bool is_allowed = allowed && allowed[j] != 0;
    return pass == 0 ? is_allowed : !is_allowed;
}

// Whether the raster (one of rasters) fits the empty sheet somewhere; found
// by one scan of the empty sheet the first time it is asked, with the
// raster's remembered bounds kept as they were. True when nothing is known.
bool fits_empty_sheet(const t_empty_sheet_fits* fits, const t_raster_shape_list& rasters, t_raster_shape& raster)
{
    // Without a sheet, states or items the answer is true, so the caller still runs its own scan.
    if (!fits || !fits->sheet || !fits->states || !rasters.items)
        return true;
    // The raster's index in the list picks its state byte; a raster outside the stored range is
    // not cached and counts as fitting.
    const ptrdiff_t k = &raster - rasters.items;
    if (k < 0 || k >= fits->count)
        return true;
    uint8_t& state = fits->states[k];
    // The bounds are set to the fresh values place_solution uses (0 and -1) so the empty-sheet
    // scan starts from the beginning, then restored so the running layout keeps its search
    // progress.
    if (state == 0) {
        const int32_t bound_x = raster.LowerBoundX;
        const int32_t bound_y = raster.LowerBoundY;
        raster.LowerBoundX = 0;
        raster.LowerBoundY = -1;
        int32_t x = 0;
        int32_t row = 0;
        // Start rows run from 0 up to sheet rows minus raster rows; the difference is taken in 64
        // bits and clamped.
        int32_t limit = clamp_to_int32(int64_t(fits->sheet->num_rows) - raster.num_rows);
        // State 1 means fits, 2 fits nowhere; either stays for this sheet raster until
        // place_solution reassigns empty_sheet_fit.
        state = find_first_fit(*fits->sheet, raster, x, row, limit) ? 1 : 2;
        raster.LowerBoundX = bound_x;
        raster.LowerBoundY = bound_y;
    }
    return state == 1;
}

// Circle parts: the lowest row (beyond the tolerance) wins; the first found
// stays on ties.
bool choose_circle_position(t_raster_shape& work, const t_nesting_part& part, int32_t n, t_raster_shape_list& rasters,
                            const uint8_t* allowed, double sheet_height, int32_t pass,
                            const t_true_shape_parameters& parameters, int32_t& out_x, int32_t& out_row,
                            int32_t& out_position, t_empty_sheet_fits* fits)
{
    const double resolution = parameters.resolution;
    const double tolerance = parameters.precision;
    // A fit only counts when its height is below the sheet height less the tolerance, so a part
    // whose bottom lies at the sheet's top is never chosen.
    double best = sheet_height;
    bool found = false;
    for (int32_t j = 0; j < n; ++j) {
        if (!considered(allowed, j, pass))
            continue;
        t_raster_shape* raster = position_raster(part, j, rasters);
        if (!raster || !raster->is_usable())
            continue;
        // Taken in 64 bits and clamped, so a raster taller than the work raster gives a negative
        // limit instead of overflowing.
        int32_t limit = clamp_to_int32(int64_t(work.num_rows) - raster->num_rows);
        int32_t x = 0;
        int32_t row = 0;
        // A raster that fits nowhere on the empty sheet is not scanned on the fuller work raster.
        if (!fits_empty_sheet(fits, rasters, *raster) || !find_first_fit(work, *raster, x, row, limit))
            continue;
        const double height = row * resolution;
        // Strictly lower by more than the tolerance: with resolution 0.5 and precision 0.1, a
        // later fit at row 20 (height 10) does not replace an earlier one at row 20, but one at
        // row 19 (height 9.5) does.
        if (height < best - tolerance) {
            out_x = x;
            out_row = row;
            out_position = j;
            // The winner's x is kept in its raster's LowerBoundX memo.
            raster->LowerBoundX = x;
            best = height;
            found = true;
        }
    }
    return found;
}

} // namespace

void invert_part_order(const int32_t* part_order, int32_t count, int32_t* part_position)
{
    if (!part_order || !part_position || count <= 0)
        return;
    // Every slot is set to -1 first, so parts the order never names stay -1.
    for (int32_t p = 0; p < count; ++p)
        part_position[p] = -1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = part_order[i];
        // Out-of-range entries are ignored; when a part appears twice, its last position wins.
        if (p >= 0 && p < count)
            part_position[p] = i;
    }
}

int32_t part_group(const t_nesting_part_list& parts, const int32_t* part_position, int32_t p)
{
    // -1 - p gives each part its own negative value (p 0 gives -1, p 3 gives -4), so two parts
    // that cannot be looked up never share a group with each other.
    if (!part_position || !parts.group_ids || p < 0 || p >= parts.count)
        return -1 - p;
    const int32_t i = part_position[p];
    if (i < 0 || i >= parts.count)
        return -1 - p;
    // group_ids is indexed by order position, not by part index, hence the lookup through
    // part_position.
    return parts.group_ids[i];
}

// ---------------------------------------------------------------------------
// Part choice

void choose_sheet_parts(const t_nesting_result& result, const t_nesting_part_list& parts,
                        const t_nesting_stock_list& stock, const int32_t* part_order, const int32_t* stock_order,
                        int32_t* candidates, double tolerance, int32_t& count, int32_t a, uint8_t& all_circles,
                        uint8_t& one_rotation)
{
    // Flags and count are set before any check, so an early return leaves no candidates and both
    // flags at 1.
    all_circles = 1;
    one_rotation = 1;
    count = 0;
    if (!part_order || !stock_order || !candidates || !parts.items || !stock.items || a < 0 || a >= stock.count)
        return;
    const int32_t s = stock_order[a];
    if (s < 0 || s >= stock.count)
        return;
    const t_stock_shape& sheet = stock.items[s];
    if (!sheet.is_usable())
        return;

    int32_t i = 0;
    while (i < parts.count) {
        // The run of identical parts that starts at position i.
        int32_t end = i + 1;
        // Without group ids each run is a single part; with them a run is a stretch of equal ids
        // along the order positions.
        if (parts.group_ids)
            while (end < parts.count && parts.group_ids[end] == parts.group_ids[i])
                ++end;
        // Only the first unplaced, usable part of a run sets the flags, and it stands for the
        // whole run.
        bool first_unplaced = true;
        double sum = 0;
        for (int32_t q = i; q < end; ++q) {
            const int32_t p = part_order[q];
            if (p < 0 || p >= parts.count)
                continue;
            // A part already placed, or one that can never be placed, is
            // never a candidate (its area may well be 0).
            if (result.is_placed(p) || !parts.items[p].is_usable())
                continue;
            const t_nesting_part& part = parts.items[p];
            if (first_unplaced) {
                first_unplaced = false;
                // Type 0 is a polygon part; any other type leaves all_circles as it is.
                if (part.type == 0) {
                    all_circles = 0;
                    if (part.num_rotations >= 2)
                        one_rotation = 0;
                }
            }
            // sum holds only this run's areas and starts at 0 for each run, so runs are checked
            // against the sheet area one at a time. E.g. sheet area 100 and a run of three parts
            // of 40: 40 and 80 fit, 120 does not, so two become candidates.
            if (compare_within(part.area_without_holes + sum, sheet.area, tolerance) <= 0) {
                candidates[count++] = p;
                sum += part.area_without_holes;
            }
        }
        i = end;
    }
}

// ---------------------------------------------------------------------------
// Rotation strategies

namespace {

// Sets position j and, with twin, the next position when it is the mirrored
// copy of the same rotation.
void set_position(const t_nesting_part& part, int32_t used, uint8_t* bytes, int32_t j, bool twin)
{
    // An out-of-range j, including -1 from a search that found nothing, sets nothing.
    if (j < 0 || j >= used)
        return;
    bytes[j] = 1;
    // The twin is marked only when the very next grid entry has the same relative rotation and is
    // mirrored.
    if (twin && j + 1 < used && part.index_grid[j + 1].relative_rotation_index ==
                                    part.index_grid[j].relative_rotation_index &&
        part.index_grid[j + 1].mirrored)
        bytes[j + 1] = 1;
}

} // namespace

void choose_rotations(const t_nesting_part_list& parts, const int32_t* candidates, int32_t count, int32_t strategy,
                      t_nesting_solution& solution, double tolerance, t_runtime_random& random)
{
    if (!candidates || !parts.items || !solution.allowed)
        return;
    // The remainder keeps the sign in C++, so negative strategies are brought into 0..14, e.g. -1
    // gives 14.
    int32_t s = strategy % 15;
    if (s < 0)
        s += 15;
    // Only as many candidates as the solution has rows of allowed bytes are filled; row c belongs
    // to candidate c, not to part p.
    const int32_t n = count < solution.count ? count : solution.count;
    for (int32_t c = 0; c < n; ++c) {
        const int32_t p = candidates[c];
        uint8_t* bytes = solution.allowed[c];
        const int32_t size = solution.allowed_count[c];
        if (!bytes || size <= 0 || p < 0 || p >= parts.count)
            continue;
        const t_nesting_part& part = parts.items[p];
        int32_t used = usable_positions(part);
        // Positions are capped by the row size, so writes stay within the row.
        if (used > size)
            used = size;
        // Bytes beyond the positions in use are never allowed.
        for (int32_t j = used; j < size; ++j)
            bytes[j] = 0;
        if (used <= 0)
            continue;

        // Strategies 0..11 start from one base rotation: odd s also marks the mirrored twin, s 2,
        // 3, 6, 7, 10 and 11 use the narrowest rotation instead of the lowest, 4..7 add the
        // rotation at 180 degrees and 8..11 up to three quarter turns. E.g. s 9: the lowest
        // rotation and its three quarter turns, each with its mirror.
        if (s <= 11) {
            for (int32_t j = 0; j < used; ++j)
                bytes[j] = 0;
            const bool narrow = s == 2 || s == 3 || s == 6 || s == 7 || s == 10 || s == 11;
            const bool twin = s == 1 || s == 3 || s == 5 || s == 7 || s == 9 || s == 11;
            int32_t j = narrow ? find_narrowest_rotation(part, tolerance) : find_lowest_rotation(part, tolerance);
            set_position(part, used, bytes, j, twin);
            if (s >= 4 && s <= 7) {
                const int32_t k = find_position_at_angle(part, j, 180, tolerance);
                set_position(part, used, bytes, k, twin);
            } else if (s >= 8) {
                // Each step turns 90 degrees from the last position found; a failed lookup ends
                // the chain.
                for (int32_t step = 0; step < 3 && j >= 0; ++step) {
                    j = find_position_at_angle(part, j, 90, tolerance);
                    if (j < 0)
                        break;
                    set_position(part, used, bytes, j, twin);
                }
            }
        } else if (s == 12) {
            // Strategy 12 allows every unmirrored position, 13 every position.
            for (int32_t j = 0; j < used; ++j)
                bytes[j] = part.index_grid[j].mirrored ? 0 : 1;
        } else if (s == 13) {
            for (int32_t j = 0; j < used; ++j)
                bytes[j] = 1;
        } else {
            // Strategy 14 flips a coin per byte, so a candidate may end with no allowed position
            // and then is only tried in pass 1 of place_solution.
            for (int32_t j = 0; j < used; ++j)
                bytes[j] = uint8_t(random.next() % 2);
        }
    }
}

void shuffle_order(int32_t* order, int32_t count, t_runtime_random& random)
{
    if (!order || count <= 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        order[i] = i;
    // Each round moves the entry at a drawn index below m into slot m - 1, which is then fixed.
    // E.g. count 3: m 3 swaps a draw among 0..2 into slot 2, then m 2 settles slots 0 and 1.
    for (int32_t m = count; m >= 2; --m) {
        const int32_t k = random.next() % m;
        const int32_t t = order[k];
        order[k] = order[m - 1];
        order[m - 1] = t;
    }
}

// ---------------------------------------------------------------------------
// Positions of one part

int32_t cutter_rows(const t_true_shape_parameters& parameters)
{
    const double resolution = parameters.resolution;
    const double diameter = parameters.cutter_diameter;
    // A resolution that is not positive, or a diameter that is not positive and finite, gives no
    // shift.
    if (!(resolution > 0) || !std::isfinite(diameter) || !(diameter > 0))
        return 0;
    const double ratio = diameter / resolution;
    // Ratios at the top of the int32 range saturate before the conversion.
    if (!(ratio < double(INT32_MAX) - 1))
        return INT32_MAX - 1;
    int32_t k = int32_t(ratio);
    // E.g. resolution 0.5: diameter 2.2 gives ratio 4.4 and 4 rows cover only 2.0, so 5; diameter
    // 2.0 gives 4, since 4 rows match within the precision.
    if (!equal_within(k * resolution, diameter, parameters.precision))
        k += 1;
    return k;
}

bool choose_part_position(t_raster_shape& work, const t_nesting_part& part, int32_t num_positions,
                          t_raster_shape_list& rasters, const uint8_t* allowed, double sheet_height, int32_t pass,
                          const t_true_shape_parameters& parameters, int32_t& out_x, int32_t& out_row,
                          int32_t& out_position, t_empty_sheet_fits* fits)
{
    // n is bounded both by the grid and by the caller's count, which place_solution takes from the
    // candidate's allowed row size.
    int32_t n = usable_positions(part);
    if (num_positions < n)
        n = num_positions;
    // Non-polygon parts go to the circle search, which ranks by row alone.
    if (part.type != 0)
        return choose_circle_position(work, part, n, rasters, allowed, sheet_height, pass, parameters, out_x,
                                      out_row, out_position, fits);

    const double resolution = parameters.resolution;
    const double tolerance = parameters.precision;
    double best = sheet_height;
    int32_t best_x = 0;
    bool taken = false;
    // bound is the lowest start row any position has found; once a position is taken, later scans
    // stop at that row, since a start above it is higher than one already found.
    int32_t bound = INT32_MAX;
    for (int32_t j = 0; j < n; ++j) {
        if (!considered(allowed, j, pass))
            continue;
        t_raster_shape* raster = position_raster(part, j, rasters);
        // A raster taller than the work raster cannot start anywhere, so the subtraction below
        // stays non-negative.
        if (!raster || !raster->is_usable() || raster->num_rows > work.num_rows)
            continue;
        int32_t limit = work.num_rows - raster->num_rows;
        if (taken && bound < limit)
            limit = bound;
        // The highest start row this scan may try, kept for the memo in case the scan finds
        // nothing.
        const int32_t last_start = limit;
        int32_t x = 0;
        int32_t row = 0;
        if (fits_empty_sheet(fits, rasters, *raster) && find_first_fit(work, *raster, x, row, limit)) {
            if (row < bound)
                bound = row;
            const double height = row * resolution;
            // Lower by more than the tolerance wins; a height equal within tolerance wins only
            // with a smaller x, so among equal rows the leftmost is kept.
            if (height < best - tolerance || (equal_within(height, best, tolerance) && x < best_x)) {
                out_x = x;
                out_row = row;
                out_position = j;
                raster->LowerBoundX = x;
                best = height;
                best_x = x;
                taken = true;
            }
        } else if (raster->LowerBoundY < last_start) {
            raster->LowerBoundY = last_start;
        }
    }
    return taken;
}

bool choose_part_position_by_top(t_raster_shape& work, const t_nesting_part& part, int32_t num_positions,
                                 t_raster_shape_list& rasters, const uint8_t* allowed, double sheet_height,
                                 int32_t pass, const t_true_shape_parameters& parameters, int32_t& out_x,
                                 int32_t& out_row, int32_t& out_position, t_empty_sheet_fits* fits)
{
    int32_t n = usable_positions(part);
    if (num_positions < n)
        n = num_positions;
    if (part.type != 0)
        return choose_circle_position(work, part, n, rasters, allowed, sheet_height, pass, parameters, out_x,
                                      out_row, out_position, fits);

    const double resolution = parameters.resolution;
    const double tolerance = parameters.precision;
    // best starts one above the sheet height, so a part whose top meets the sheet's top edge can
    // still be taken; place_solution checks the bottom row against the sheet height.
    double best = sheet_height + 1;
    int32_t best_x = 0;
    bool taken = false;
    // bound is the lowest top row found so far, starting at the work raster's height. E.g. bound
    // 50 and a raster of 20 rows gives limit 30; a fit at row 10 has top 30, so a following raster
    // of 25 rows may only start at rows up to 5.
    int32_t bound = work.num_rows;
    for (int32_t j = 0; j < n; ++j) {
        if (!considered(allowed, j, pass))
            continue;
        t_raster_shape* raster = position_raster(part, j, rasters);
        if (!raster || !raster->is_usable())
            continue;
        int32_t limit = bound - raster->num_rows;
        // A raster taller than the current bound cannot beat the best top and is skipped without
        // touching its memo.
        if (limit < 0)
            continue;
        const int32_t last_start = limit;
        int32_t x = 0;
        int32_t row = 0;
        if (fits_empty_sheet(fits, rasters, *raster) && find_first_fit(work, *raster, x, row, limit)) {
            const int32_t top_row = raster->num_rows + row;
            if (top_row < bound)
                bound = top_row;
            const double top = double(top_row) * resolution;
            if (top < best - tolerance || (equal_within(top, best, tolerance) && x < best_x)) {
                out_x = x;
                out_row = row;
                out_position = j;
                raster->LowerBoundX = x;
                best = top;
                best_x = x;
                taken = true;
            }
        } else if (raster->LowerBoundY < last_start) {
            raster->LowerBoundY = last_start;
        }
    }
    return taken;
}

void record_placement(const t_nesting_part& part, int32_t rotation_index, uint8_t mirrored, t_nesting_piece& piece,
                      int32_t x, const t_true_shape_parameters& parameters, double y, double x_scale,
                      t_bounding_box& used_box)
{
    piece.index = part.index;
    piece.UserDefinedData = part.UserDefinedData;
    piece.type = part.type;
    piece.rotation_index = rotation_index;
    piece.mirrored = mirrored;
    // Raster x goes back to model units; y arrives as a model height already.
    piece.position_x = x / x_scale;
    piece.position_y = y;
    t_point size(0, 0);
    // A circle's size comes from its offset circle's box, a polygon's from the offset polygon of
    // the given rotation; without either the size stays 0 by 0.
    if (part.type != 0) {
        if (part.offset_circle)
            size = t_point(part.offset_circle->bbox.L, part.offset_circle->bbox.W);
    } else if (part.offset_polygons && rotation_index >= 0 && rotation_index < part.num_rotations) {
        const t_bounding_box& box = part.offset_polygons[rotation_index].bbox;
        size = t_point(box.L, box.W);
    }
    used_box.add_rectangle(size, parameters.starting_corner, parameters.starting_direction, piece.position_x,
                           piece.position_y, parameters.precision);
}

// ---------------------------------------------------------------------------
// Placement of a solution

void place_solution(t_nesting_solution& solution, t_placement_context& context, const t_stock_shape& stock_item,
                    const int32_t* candidates, t_raster_shape& work)
{
    solution.placed_count = 0;
    solution.placed_area = 0;
    // The box describes this layout only, not the one the solution held before.
    solution.used_box.reset();
    // Any missing context input leaves the solution empty, with the counters already at zero.
    if (!context.parameters || !context.parts || !context.offset_part_grids || !context.stock_grids || !candidates)
        return;
    const t_true_shape_parameters& parameters = *context.parameters;
    t_nesting_part_list& parts = *context.parts;
    const int32_t count = solution.count;
    if (count <= 0 || !stock_item.is_usable())
        return;

    // 1. Sheet height.
    double sheet_height = 0;
    // Type 0 is a polygon sheet whose height is its normalized box's W; other types use the
    // circle's diameter, and without the shape the height stays 0.
    if (stock_item.type != 0) {
        if (stock_item.initial_circle)
            sheet_height = 2 * stock_item.initial_circle->radius;
    } else if (stock_item.normalized_polygon) {
        sheet_height = stock_item.normalized_polygon->bbox.W;
    }

    // 2. A fresh work raster.
    const t_raster_shape_list& stock_grids = *context.stock_grids;
    if (stock_item.index_grid < 0 || stock_item.index_grid >= stock_grids.count || !stock_grids.items)
        return;
    // Each layout starts from the stock item's raster, assigned into the caller's work raster.
    work = stock_grids.items[stock_item.index_grid];
    if (!work.is_usable() || work.num_rows <= 0)
        return;

    // 3. The search memo of every raster in use starts afresh.
    const bool true_rasters = parameters.cutter_type == 1;
    t_raster_list_pair* searched_pair = true_rasters ? context.part_grids : context.offset_part_grids;
    if (!searched_pair)
        return;
    // Both lists of the searched pair get fresh memo values, since their LowerBound fields hold
    // the last layout's progress.
    for (int l = 0; l < 2; ++l) {
        t_raster_shape_list& list = searched_pair->lists[l];
        for (int32_t r = 0; r < list.count && list.items; ++r) {
            list.items[r].LowerBoundX = 0;
            list.items[r].LowerBoundY = -1;
        }
    }
    t_raster_shape_list& searched = single_rasters(*searched_pair);
    t_raster_shape_list& merged = single_rasters(*context.offset_part_grids);
    // One state per stock raster and searched raster. E.g. 3 stock rasters and 40 searched rasters
    // give 120 bytes, and stock raster 2 uses bytes 80..119.
    const size_t fit_cells = size_t(stock_grids.count) * size_t(searched.count > 0 ? searched.count : 0);
    // The states are cleared only when the size changes, so they carry over between layouts on the
    // same rasters.
    if (context.empty_sheet_fit.size() != fit_cells)
        context.empty_sheet_fit.assign(fit_cells, 0);
    t_empty_sheet_fits fits = {&stock_grids.items[stock_item.index_grid],
                               context.empty_sheet_fit.data() + size_t(stock_item.index_grid) * size_t(searched.count),
                               searched.count};
    // With true rasters the offset raster is merged shifted back by shift_rows rows and the same
    // model distance in raster x: e.g. 5 rows at resolution 0.5 are 2.5 model units, which with
    // x_scale 4 are 10 raster columns.
    const int32_t shift_rows = true_rasters ? cutter_rows(parameters) : 0;
    const int64_t shift_x = true_rasters ? truncate_to_int64(shift_rows * context.x_scale * parameters.resolution) : 0;

    // 4. Two passes.
    std::vector<uint8_t>& placed = context.placed_scratch;
    // One flag per order position, cleared for each layout.
    placed.assign(size_t(count), 0);
    // Both loops stop as soon as every candidate is placed.
    for (int32_t pass = 0; pass < 2 && solution.placed_count < count; ++pass) {
        for (int32_t i = 0; i < count && solution.placed_count < count; ++i) {
            if (placed[size_t(i)])
                continue;
            const int32_t c = solution.order[i];
            if (c < 0 || c >= count)
                continue;
            const int32_t p = candidates[c];
            if (p < 0 || p >= parts.count)
                continue;
            // A part whose predecessor in the order is unplaced and of the same group is skipped
            // in this pass, so an identical part is not searched right after one that failed.
            if (i > 0 && !placed[size_t(i - 1)]) {
                const int32_t previous = solution.order[i - 1];
                if (previous >= 0 && previous < count &&
                    part_group(parts, context.part_position, candidates[previous]) ==
                        part_group(parts, context.part_position, p))
                    continue;
            }
            const t_nesting_part& part = parts.items[p];
            if (!part.is_usable())
                continue;
            // The candidate's allowed row and its size decide which positions each pass considers.
            const uint8_t* allowed = solution.allowed[c];
            const int32_t positions = solution.allowed_count[c];
            int32_t x = 0;
            int32_t row = 0;
            int32_t j = -1;
            // fill_variant 0 ranks positions by bottom row, any other value by top row.
            const bool found =
                solution.fill_variant == 0
                    ? choose_part_position(work, part, positions, searched, allowed, sheet_height, pass, parameters,
                                           x, row, j, &fits)
                    : choose_part_position_by_top(work, part, positions, searched, allowed, sheet_height, pass,
                                                  parameters, x, row, j, &fits);
            // A placement is kept only when its bottom row lies strictly below the sheet height.
            if (!found || !(sheet_height > row * parameters.resolution))
                continue;
            const t_index_grid_entry& entry = part.index_grid[j];
            // placed_count is below count here, so placements is written at most count times.
            record_placement(part, entry.relative_rotation_index, entry.mirrored,
                             solution.placements[solution.placed_count], x, parameters, row * parameters.resolution,
                             context.x_scale, solution.used_box);
            solution.placed_count += 1;
            // placed_area adds the part's area, not the area without holes used by
            // choose_sheet_parts.
            solution.placed_area += part.area;
            int32_t merge_x = x;
            int32_t merge_row = row;
            if (true_rasters) {
                merge_x = clamp_to_int32(int64_t(x) - shift_x);
                merge_row = clamp_to_int32(int64_t(row) - shift_rows);
            }
            const int32_t g = entry.grid_index;
            // The offset raster of the chosen position is merged into work so later parts see this
            // one; an unknown grid index leaves the part recorded but not merged.
            if (g >= 0 && g < merged.count && merged.items)
                merge_part_raster(work, merged.items[g], merge_x, merge_row);
            placed[size_t(i)] = 1;
        }
    }
}
