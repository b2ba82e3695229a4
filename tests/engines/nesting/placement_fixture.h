// A small nesting bench for the placement, search and result tests: parts and
// stock are described first, then prepared and rasterised the way a run
// prepares them, and the placement context points into the bench. It also
// holds independent checks of a built sheet on a cell grid.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engines/nesting/nesting_part.h"
#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/nesting_result.h"
#include "engines/nesting/nesting_solution.h"
#include "engines/nesting/part_placement.h"
#include "engines/nesting/raster_arrays.h"
#include "engines/nesting/raster_shape.h"
#include "engines/nesting/stock_shape.h"
#include "foundation/runtime_random.h"

namespace nesting_bench {

struct t_point_list {
    std::vector<t_point> points;
};

// Parts and stock are first recorded only as filler closures; prepare() turns them into the part
// and stock lists and then orders, groups, rasterises and seeds them. Call prepare() once after
// all add_* calls and before candidates_for or any use of context. The context holds raw pointers
// to this bench's own members, so it stays valid only while this bench lives at the same address.
class t_bench {
public:
    t_true_shape_parameters parameters;
    t_nesting_part_list parts;
    t_nesting_stock_list stock;
    // Filled by parts.order_parts in prepare(); candidates_for and both part rasterisers read the
    // parts through this order.
    std::vector<int32_t> part_order;
    // Starts at -1 for every part and is filled from part_order by invert_part_order once
    // rasterising is done; the context receives this array.
    std::vector<int32_t> part_position;
    std::vector<int32_t> stock_order;
    // Only list 0 is used, and prepare() resets it only when cutter_type is 1; otherwise it keeps
    // whatever it held before.
    t_raster_list_pair part_grids;
    t_raster_list_pair offset_part_grids;
    t_raster_shape_list stock_grids;
    t_nesting_result result;
    t_runtime_random random;
    // Set by prepare() to 1e8 divided by the widest stock max x, so a widest sheet of 20 gives 5e6
    // raster units per length unit; it stays 1 if no stock has positive width.
    double x_scale = 1;
    // Both orientation flags are derived in prepare() from starting_corner and starting_direction
    // and passed to build_nesting_sheet by the tests.
    uint8_t orientation_mirrored = 0;
    uint8_t orientation_direction = 0;
    t_placement_context context;

    // --- description
    void add_polygon_part(const std::vector<t_point>& points, double step, uint8_t mirror = 0, int quantity = 1)
    {
        // Each copy gets its own filler, so a quantity of 3 yields three parts with consecutive
        // indexes k.
        for (int q = 0; q < quantity; ++q)
            part_fillers.push_back([points, step, mirror](t_nesting_part& part, int k, double precision) {
                // The points are captured by value, so the caller's vector may be gone before
                // prepare() runs the filler.
                part.set_part(k, 0, int32_t(points.size()), 0, mirror, 0, 0, 0, step, 0, 0, 1000 + k, precision);
                for (size_t j = 0; j < points.size(); ++j)
                    part.set_vertex(int32_t(j), int64_t(j), points[j].x, points[j].y);
            });
    }
    void add_rectangle_part(double length, double width, double step, uint8_t mirror = 0, int quantity = 1)
    {
        // Counter-clockwise from the origin; for example 6 x 5 gives a part of area 30.
        add_polygon_part({{0, 0}, {length, 0}, {length, width}, {0, width}}, step, mirror, quantity);
    }
    // A part with one square hole (no filling allowed).
    void add_rectangle_part_with_hole(double length, double width, double hx, double hy, double side, double step,
                                      uint8_t mirror = 0)
    {
        // Captures by copy; unlike the other part builders it adds exactly one part.
        part_fillers.push_back([=](t_nesting_part& part, int k, double precision) {
            part.set_part(k, 0, 4, 1, mirror, 0, 0, 0, step, 0, 0, 1000 + k, precision);
            part.set_vertex(0, 0, 0, 0);
            part.set_vertex(1, 1, length, 0);
            part.set_vertex(2, 2, length, width);
            part.set_vertex(3, 3, 0, width);
            part.set_hole(0, 0, 4, 0, 0, 0, 0, 77);
            part.set_hole_vertex(0, 0, 0, hx, hy);
            part.set_hole_vertex(0, 1, 0, hx + side, hy);
            part.set_hole_vertex(0, 2, 0, hx + side, hy + side);
            part.set_hole_vertex(0, 3, 0, hx, hy + side);
        });
    }
    void add_circle_part(double radius, int quantity = 1)
    {
        for (int q = 0; q < quantity; ++q)
            part_fillers.push_back([radius](t_nesting_part& part, int k, double precision) {
                part.set_part(k, 1, 0, 0, 0, radius, radius, radius, 0, 0, 0, 1000 + k, precision);
            });
    }
    // A circle part with one square hole (no filling allowed).
    void add_circle_part_with_hole(double radius, double hx, double hy, double side, double step, uint8_t mirror)
    {
        part_fillers.push_back([=](t_nesting_part& part, int k, double precision) {
            part.set_part(k, 1, 0, 1, mirror, radius, radius, radius, step, 0, 0, 1000 + k, precision);
            part.set_hole(0, 0, 4, 0, 0, 0, 0, 66);
            part.set_hole_vertex(0, 0, 0, hx, hy);
            part.set_hole_vertex(0, 1, 0, hx + side, hy);
            part.set_hole_vertex(0, 2, 0, hx + side, hy + side);
            part.set_hole_vertex(0, 3, 0, hx, hy + side);
        });
    }
    // A part that is never given an outline.
    void add_unusable_part()
    {
        // The part keeps its default state; the part-choice test expects such a part never to
        // become a candidate.
        part_fillers.push_back([](t_nesting_part&, int, double) {});
    }
    void add_rectangle_stock(double length, double width, int quantity = 1)
    {
        for (int q = 0; q < quantity; ++q)
            stock_fillers.push_back([length, width](t_stock_shape& sheet, int k) {
                sheet.set_stock(k, 0, 4, 0, 0, 0, 0, 0, 0, 500 + k);
                sheet.set_vertex(0, 0, 0, 0);
                sheet.set_vertex(1, 1, length, 0);
                sheet.set_vertex(2, 2, length, width);
                sheet.set_vertex(3, 3, 0, width);
            });
    }
    void add_polygon_stock(const std::vector<t_point>& points)
    {
        stock_fillers.push_back([points](t_stock_shape& sheet, int k) {
            sheet.set_stock(k, 0, int32_t(points.size()), 0, 0, 0, 0, 0, 0, 500 + k);
            for (size_t j = 0; j < points.size(); ++j)
                sheet.set_vertex(int32_t(j), int64_t(j), points[j].x, points[j].y);
        });
    }
    // The square hole spans (hx, hy) to (hx + side, hy + side); a 12 x 9 sheet with hx = hy = side
    // = 3 leaves the point (4.5, 4.5) uncovered.
    void add_rectangle_stock_with_hole(double length, double width, double hx, double hy, double side)
    {
        stock_fillers.push_back([=](t_stock_shape& sheet, int k) {
            sheet.set_stock(k, 0, 4, 1, 0, 0, 0, 0, 0, 500 + k);
            sheet.set_vertex(0, 0, 0, 0);
            sheet.set_vertex(1, 1, length, 0);
            sheet.set_vertex(2, 2, length, width);
            sheet.set_vertex(3, 3, 0, width);
            sheet.set_hole(0, 0, 4, 88, 0, 0, 0, 0);
            sheet.set_hole_vertex(0, 0, 0, hx, hy);
            sheet.set_hole_vertex(0, 1, 0, hx + side, hy);
            sheet.set_hole_vertex(0, 2, 0, hx + side, hy + side);
            sheet.set_hole_vertex(0, 3, 0, hx, hy + side);
        });
    }
    // A stock item that is never given an outline.
    void add_unusable_stock()
    {
        // The stock item keeps its default state; candidates_for on it answers an empty list.
        stock_fillers.push_back([](t_stock_shape&, int) {});
    }
    void add_circle_stock(double radius)
    {
        stock_fillers.push_back([radius](t_stock_shape& sheet, int k) {
            sheet.set_stock(k, 1, 0, 0, 0, radius, radius, radius, 0, 500 + k);
        });
    }

    // --- preparation, in the order of a run
    void prepare()
    {
        const double precision = parameters.precision;
        const int n = int(part_fillers.size());
        const int m = int(stock_fillers.size());
        // Fillers run in the order of the add_* calls, so a part's index is its position among
        // those calls.
        parts.allocate(n);
        for (int k = 0; k < n; ++k)
            part_fillers[size_t(k)](parts.items[k], k, precision);
        stock.allocate(m);
        for (int k = 0; k < m; ++k)
            stock_fillers[size_t(k)](stock.items[k], k);

        // Areas are computed before any ordering or grouping step below runs.
        for (int k = 0; k < n; ++k)
            compute_part_areas(parts.items[k], precision);
        for (int k = 0; k < m; ++k)
            compute_stock_areas(stock.items[k], precision);
        stock_order.assign(size_t(m), 0);
        part_order.assign(size_t(n), 0);
        part_position.assign(size_t(n), -1);
        stock.set_identity_order(stock_order.data());
        parts.order_parts(part_order.data(), precision);
        parts.assign_part_groups(part_order.data(), precision);
        result.set_counts(m, n);
        stock.build_priority_groups(stock_order.data());
        stock.assign_stock_groups(stock_order.data(), precision);

        // Mirrored when corner 0 or 2 meets direction 1, or corner 1 or 3 meets direction 0:
        // corner 2 with direction 1 gives mirrored 1, corner 3 with direction 1 gives 0, and any
        // corner outside 0..3 gives 0. These flags must exist before the part loop below, which
        // passes orientation_mirrored on.
        const int corner = parameters.starting_corner;
        const int direction = parameters.starting_direction;
        orientation_direction = direction == 1 ? 1 : 0;
        orientation_mirrored = ((corner == 0 || corner == 2) && direction == 1) ||
                                       ((corner == 1 || corner == 3) && direction == 0)
                                   ? 1
                                   : 0;

        for (int k = 0; k < n; ++k) {
            t_nesting_part& part = parts.items[k];
            if (part.type == 1) {
                prepare_circle_part(part, parameters);
                init_circle_index_grid(part);
            } else if (k > 0 && part.equals(parts.items[k - 1], parameters.rotation_center != 0, precision)) {
                copy_prepared_part(part, parts.items[k - 1]);
            } else {
                prepare_polygon_part(part, parameters, orientation_mirrored != 0, false);
                init_polygon_index_grid(part);
            }
        }
        for (int k = 0; k < m; ++k) {
            t_stock_shape& sheet = stock.items[k];
            // Reset here; the tests later read it as the index of the item's raster in
            // stock_grids.
            sheet.index_grid = -1;
            // Type 1 is what add_circle_stock sets; every non-zero type takes the circle path.
            if (sheet.type != 0)
                prepare_circle_stock_shape(sheet, parameters);
            else
                prepare_stock_shape(sheet, parameters);
        }
        const double widest = stock.largest_stock_max_x();
        for (int k = 0; k < n; ++k) {
            // Areas are forced non-negative whatever the winding of the outline.
            parts.items[k].area = std::fabs(parts.items[k].area);
            parts.items[k].area_without_holes = std::fabs(parts.items[k].area_without_holes);
        }
        for (int k = 0; k < m; ++k) {
            stock.items[k].area = std::fabs(stock.items[k].area);
            stock.items[k].area_without_holes = std::fabs(stock.items[k].area_without_holes);
        }
        x_scale = widest > 0 ? 1e8 / widest : 1;

        // stock_grids is sized by the count this call reports, not by the number of stock items.
        int32_t distinct = 0;
        stock.count_distinct_stock(stock_order.data(), distinct, precision);
        stock_grids.reset(distinct);
        rasterize_stock_list(stock, stock_order.data(), stock_grids, nullptr, nullptr, parameters.resolution,
                             precision, x_scale);
        int32_t rasters = 0;
        const bool ignore_centre = parameters.rotation_center != 0;
        // The same raster count sizes both part raster lists.
        parts.count_part_rasters(part_order.data(), ignore_centre, rasters, precision);
        if (parameters.cutter_type == 1)
            part_grids.lists[0].reset(rasters);
        offset_part_grids.lists[0].reset(rasters);
        // Called for both cutter types; the cutter type itself is handed to the rasteriser.
        rasterize_true_part_rotations(parts, part_order.data(), ignore_centre, parameters.starting_direction != 0,
                                      parameters.cutter_type, part_grids, parameters.resolution, precision, x_scale,
                                      nullptr, nullptr);
        rasterize_part_rotations(parts, part_order.data(), ignore_centre, parameters.starting_direction != 0,
                                 offset_part_grids, nullptr, parameters.resolution, precision, x_scale, nullptr);

        invert_part_order(part_order.data(), n, part_position.data());
        result.clear();
        // Reseeding from random_seed makes each prepare() restart the same random sequence; tests
        // that need another seed reseed afterwards.
        random.seed(uint32_t(parameters.random_seed));

        // Every pointer targets a member of this bench, and x_scale is copied by value, so the
        // context must be rebuilt if prepare() changes x_scale again.
        context.parameters = &parameters;
        context.parts = &parts;
        context.part_position = part_position.data();
        context.x_scale = x_scale;
        context.part_grids = &part_grids;
        context.offset_part_grids = &offset_part_grids;
        context.stock_grids = &stock_grids;
        context.random = &random;
    }

    // The candidates for the stock item at order position a.
    std::vector<int32_t> candidates_for(int32_t a, uint8_t* all_circles = nullptr, uint8_t* one_rotation = nullptr)
    {
        // At least one slot even with no parts; choose_sheet_parts writes count entries, and the
        // rest are trimmed away below.
        std::vector<int32_t> candidates(size_t(parts.count > 0 ? parts.count : 1), -1);
        int32_t count = 0;
        // Both flags start at 1 whatever the caller's pointers held, so values passed in are
        // overwritten, never read.
        uint8_t circles = 1;
        uint8_t rotation = 1;
        choose_sheet_parts(result, parts, stock, part_order.data(), stock_order.data(), candidates.data(),
                           parameters.precision, count, a, circles, rotation);
        candidates.resize(size_t(count));
        if (all_circles)
            *all_circles = circles;
        if (one_rotation)
            *one_rotation = rotation;
        return candidates;
    }

    // The index-grid position of a placement of the part.
    static int32_t position_of(const t_nesting_part& part, int32_t rotation_index, uint8_t mirrored)
    {
        // Linear scan of the first num_positions_1x index-grid entries; the first entry matching
        // both rotation and mirroring wins, and -1 means no such position.
        for (int32_t j = 0; j < part.num_positions_1x; ++j)
            if (part.index_grid[j].relative_rotation_index == rotation_index &&
                part.index_grid[j].mirrored == mirrored)
                return j;
        return -1;
    }

private:
    // Each filler receives the item's index, and part fillers also the precision; prepare() runs
    // them in insertion order.
    std::vector<std::function<void(t_nesting_part&, int, double)>> part_fillers;
    std::vector<std::function<void(t_stock_shape&, int)>> stock_fillers;
};

// --- independent checks of placed geometry

// Whether the point lies inside the piece's outline, away from its border,
// and not inside one of its holes.
inline bool piece_covers(const t_nesting_piece& piece, const t_point& p, double margin)
{
    // A circle takes precedence over a polygon, and a piece with neither covers nothing.
    if (piece.circle) {
        // The point must lie more than margin inside the circle: with radius 3 and margin 1e-6, a
        // point at distance 2.9999995 is not covered.
        if (point_distance(p, piece.circle->center) >= piece.circle->radius - margin)
            return false;
    } else if (piece.polygon) {
        if (!piece.polygon->contains_point(p) || piece.polygon->distance_to_point(p) <= margin)
            return false;
    } else {
        return false;
    }
    // A point within margin of a hole's border still counts as covered, so only points clearly
    // inside a hole are excluded.
    for (int h = 0; h < piece.num_holes; ++h) {
        const t_simple_shape& shape = piece.holes[h].shape;
        if (shape.polygon && shape.polygon->contains_point(p) && shape.polygon->distance_to_point(p) > margin)
            return false;
        if (shape.circle && point_distance(p, shape.circle->center) < shape.circle->radius - margin)
            return false;
    }
    return true;
}

// Samples the sheet's box on a grid of cells (their centres): no cell centre
// may lie inside two pieces, and every centre inside a piece must lie inside
// the rectangle (x0, y0)-(x0 + length, y0 + width). Answers the number of
// covered cells.
inline int check_sheet_on_grid(const t_nesting_sheet& sheet, double length, double width, double cell,
                               double x0 = 0, double y0 = 0)
{
    // The margin lets pieces touch: a centre on a shared border is covered by neither piece.
    const double margin = 1e-6;
    int covered = 0;
    // Two extra cells on each side are sampled so that pieces reaching past the rectangle are
    // caught; length 20 with cell 0.25 gives ix from -2 to 83, centres from x0 - 0.375 to x0 +
    // 20.875.
    const int nx = int(std::ceil(length / cell)) + 4;
    const int ny = int(std::ceil(width / cell)) + 4;
    for (int iy = -2; iy < ny; ++iy)
        for (int ix = -2; ix < nx; ++ix) {
            const t_point p(x0 + (ix + 0.5) * cell, y0 + (iy + 0.5) * cell);
            int owners = 0;
            for (int k = 0; k < sheet.num_pieces; ++k)
                if (piece_covers(sheet.pieces[k], p, margin))
                    ++owners;
            // EXPECT rather than ASSERT, so every bad cell is reported and counting continues.
            EXPECT_LE(owners, 1) << "cell at " << p.x << ", " << p.y;
            if (owners > 0) {
                ++covered;
                // Strict bounds; centres sit at half cells, so none falls exactly on a border when
                // length and width are multiples of cell.
                EXPECT_TRUE(p.x > x0 && p.x < x0 + length && p.y > y0 && p.y < y0 + width)
                    << "covered cell outside the sheet at " << p.x << ", " << p.y;
            }
        }
    return covered;
}

} // namespace nesting_bench
