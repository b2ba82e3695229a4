// Turning a stock item and the unplaced parts into one layout: the choice of
// the candidate parts of a sheet, the fifteen rotation strategies, the greedy
// placement of a candidate solution on the sheet raster in two passes and the
// choice of the best free position of one part among its rotations and
// mirrors.
#pragma once

#include <cstdint>
#include <vector>

#include "engines/nesting/true_shape_parameters.h"
#include "foundation/bounding_box.h"

struct t_nesting_part;
struct t_nesting_part_list;
struct t_nesting_piece;
struct t_nesting_result;
struct t_nesting_solution;
struct t_nesting_stock_list;
struct t_raster_list_pair;
struct t_raster_shape;
struct t_raster_shape_list;
struct t_stock_shape;
class t_runtime_random;

// What the placement and the search read from the engine. The engine fills it
// once its preparation is done; every pointer stays owned by the engine.
struct t_placement_context {
    const t_true_shape_parameters* parameters;
    t_nesting_part_list* parts;
    const int32_t* part_position;          // per part index: its position in part_order
    double x_scale;                        // model x to raster x
    t_raster_list_pair* part_grids;        // true part rasters (searched with cutter_type 1)
    t_raster_list_pair* offset_part_grids; // offset part rasters (merged always, searched with cutter_type 0)
    const t_raster_shape_list* stock_grids;
    t_runtime_random* random;
    std::vector<uint8_t> placed_scratch;   // per order position: placed; kept so that placements allocate nothing
    // Per stock raster and searched part raster (stock raster x count of the
    // searched list + part raster): 0 not known yet, 1 the part raster fits
    // the empty sheet somewhere, 2 it fits nowhere. A sheet only fills up, so
    // a part raster that fits nowhere on the empty sheet is not searched on
    // that sheet again: a part that fits nowhere costs one scan per sheet
    // shape and position in a run, not one in every layout the search tries.
    // It belongs to the rasters the context points to.
    std::vector<uint8_t> empty_sheet_fit;

    t_placement_context()
        : parameters(nullptr), parts(nullptr), part_position(nullptr), x_scale(1.0), part_grids(nullptr),
          offset_part_grids(nullptr), stock_grids(nullptr), random(nullptr)
    {
    }
};

// part_position[part_order[i]] = i for every position i (the inverse of the
// part order). Entries of parts that the order does not name stay -1.
void invert_part_order(const int32_t* part_order, int32_t count, int32_t* part_position);

// The group of identical parts of part p, taken at its position in the part
// order; -1 - p (a group of its own) when it cannot be looked up.
int32_t part_group(const t_nesting_part_list& parts, const int32_t* part_position, int32_t p);

// The candidate parts for the stock item at position a of stock_order. The
// walk goes along part_order; runs of identical parts (one group id) are
// taken together: each unplaced, usable part of a run whose area without holes
// still fits, together with the run's parts already taken, into the stock
// item's area becomes a candidate. candidates needs room for every part. Both
// flags start at 1: all_circles drops to 0 when some unplaced run is of
// polygons, one_rotation when such a run has several rotations. A stock item
// that cannot be used gets no candidates.
void choose_sheet_parts(const t_nesting_result& result, const t_nesting_part_list& parts,
                        const t_nesting_stock_list& stock, const int32_t* part_order, const int32_t* stock_order,
                        int32_t* candidates, double tolerance, int32_t& count, int32_t a, uint8_t& all_circles,
                        uint8_t& one_rotation);

// Fills the solution's allowed bytes of every candidate by rotation strategy
// strategy mod 15 (strategy 14 draws every byte at random).
void choose_rotations(const t_nesting_part_list& parts, const int32_t* candidates, int32_t count, int32_t strategy,
                      t_nesting_solution& solution, double tolerance, t_runtime_random& random);

// A random permutation of 0 .. count - 1: the identity, then for m = count
// down to 2 entries (draw mod m) and m - 1 exchanged.
void shuffle_order(int32_t* order, int32_t count, t_runtime_random& random);

// Number of raster rows by which the offset raster is shifted back with
// cutter_type 1: cutter_diameter / resolution truncated, plus 1 unless that is
// a whole multiple within the precision.
int32_t cutter_rows(const t_true_shape_parameters& parameters);

// Places the solution on a fresh copy of the stock item's raster (the work
// raster) in two passes: pass 0 tries every part in its allowed positions,
// pass 1 the parts still unplaced in the others. Fills placements,
// placed_count, placed_area and used_box (emptied first).
void place_solution(t_nesting_solution& solution, t_placement_context& context, const t_stock_shape& stock_item,
                    const int32_t* candidates, t_raster_shape& work);

// The empty sheet's raster and the states of empty_sheet_fit for it, one per
// raster of the searched list (see t_placement_context).
struct t_empty_sheet_fits {
    const t_raster_shape* sheet;
    uint8_t* states;
    int32_t count;
};

// The best free place of one part on the work raster among its positions
// 0 .. num_positions - 1 of the raster list (pass 0: those allowed, pass 1
// those not allowed), the lowest bottom first and then the smallest x. Answers
// whether one was found, with its x, row and position.
bool choose_part_position(t_raster_shape& work, const t_nesting_part& part, int32_t num_positions,
                          t_raster_shape_list& rasters, const uint8_t* allowed, double sheet_height, int32_t pass,
                          const t_true_shape_parameters& parameters, int32_t& out_x, int32_t& out_row,
                          int32_t& out_position, t_empty_sheet_fits* fits = nullptr);
// The same for polygon parts ranked by their top (row + raster rows); circle
// parts as above. With fits, positions whose raster fits nowhere on the empty
// sheet are passed over as a scan that finds nothing.
bool choose_part_position_by_top(t_raster_shape& work, const t_nesting_part& part, int32_t num_positions,
                                 t_raster_shape_list& rasters, const uint8_t* allowed, double sheet_height,
                                 int32_t pass, const t_true_shape_parameters& parameters, int32_t& out_x,
                                 int32_t& out_row, int32_t& out_position, t_empty_sheet_fits* fits = nullptr);

// Writes the placement of the part into the piece (position_x = x / x_scale,
// position_y = y) and widens used_box by the box of the part's offset outline
// for that rotation at that point.
void record_placement(const t_nesting_part& part, int32_t rotation_index, uint8_t mirrored, t_nesting_piece& piece,
                      int32_t x, const t_true_shape_parameters& parameters, double y, double x_scale,
                      t_bounding_box& used_box);
