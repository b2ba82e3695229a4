// The result of a nesting run: the sheets filled, the pieces placed on each,
// and which part went to which stock item. A sheet is built from the best
// candidate solution of the search with the real placed geometry, and a
// finished sheet may be repeated on the identical stock items that follow it.
#pragma once

#include <cstdint>

#include "engines/nesting/hole.h"
#include "engines/nesting/true_shape_parameters.h"
#include "foundation/circle.h"
#include "foundation/list.h"
#include "foundation/point.h"
#include "foundation/polygon.h"

struct t_nesting_part_list;
struct t_nesting_solution;
struct t_stock_shape;
struct t_nesting_stock_list;

// One placed part. In a candidate solution only the placement fields are
// used; a built sheet also holds the placed outline and holes.
struct t_nesting_piece {
    uint8_t type;            // 0 polygon, 1 circle (the part's type)
    t_polygon* polygon;      // placed outline of a polygon part, owned
    t_circle* circle;        // placed outline of a circle part, owned
    t_hole* holes;           // placed holes, owned, num_holes of them
    int32_t num_holes;
    uint8_t mirrored;        // 1 when the part is placed mirrored
    int32_t rotation_index;  // index of the kept rotation
    int32_t index;           // index of the part in the engine's parts
    int64_t UserDefinedData; // the part's caller value
    double offset_x;         // translation applied to the part's oriented shape
    double offset_y;
    double position_x;       // placement point found on the raster, packing frame
    double position_y;

    // type 0, no geometry, not mirrored, rotation_index 0, index -1,
    // UserDefinedData -1, the doubles 0.
    t_nesting_piece();
    t_nesting_piece(const t_nesting_piece& other);
    // Deep copy of outline and holes, copy of every other field.
    t_nesting_piece& operator=(const t_nesting_piece& other);
    ~t_nesting_piece();

    // Frees the outline and the holes.
    void clear_geometry();
    // Copies the placement fields only (type, mirrored flag, rotation index,
    // part index, UserDefinedData, position); the geometry stays.
    void copy_placement(const t_nesting_piece& other);

    // Outline and holes x -> -x and offset_x := -offset_x.
    void flip_x();
    // Outline and holes y -> -y and offset_y := -offset_y.
    void flip_y();
    // Turns the outline, every hole and the point (offset_x, offset_y) about
    // the point (degrees, counter-clockwise).
    void rotate(const t_point& about, double angle_degrees);
};

// One filled stock item.
struct t_nesting_sheet {
    t_nesting_piece* pieces; // owned, num_pieces of them
    int32_t num_pieces;
    int32_t index;           // the stock item; -1 until set
    double placed_area;      // sum of the pieces' part areas

    // No pieces, index -1, placed area 0.
    t_nesting_sheet();
    t_nesting_sheet(const t_nesting_sheet& other);
    t_nesting_sheet& operator=(const t_nesting_sheet& other);
    ~t_nesting_sheet();

    // A fresh piece array for the num_pieces set before (none for a count
    // below 1; the count then becomes 0).
    void allocate_pieces();
};

// The share of the stock item's area that the sheet's pieces cover; 0 for a
// stock item without area (never a division by 0).
double sheet_utilization(const t_nesting_sheet& sheet, double stock_area);

struct t_nesting_result {
    int32_t placed_count;  // part units placed
    int32_t* part_stock;   // per part: stock index it went to; stock_count when not placed
    int32_t* stock_sheet;  // per stock item: index in sheets of its last sheet; stock_count when none
    int32_t stock_count;
    int32_t part_count;
    double total_area;     // placed area of all sheets
    t_list sheets;         // owned t_nesting_sheet records in the order they were made
    double search_seconds; // processor time of the placement loop

    t_nesting_result();
    ~t_nesting_result();
    t_nesting_result(const t_nesting_result&) = delete;
    t_nesting_result& operator=(const t_nesting_result&) = delete;

    // Stores the two counts (negative ones count as 0); arrays of another size
    // are freed, so that clear makes them anew for the new counts.
    void set_counts(int32_t stocks, int32_t parts);
    // Deletes every sheet, sets every part_stock and stock_sheet entry to the
    // stock count (allocating the arrays when missing), total_area and the
    // placed count 0.
    void clear();
    // Deletes every sheet and frees both arrays; counts and totals 0.
    void release();

    int32_t sheet_count() const { return sheets.count; }
    // Sheet i, or null when i is out of range.
    t_nesting_sheet* sheet_at(int32_t i) const;
    // Takes ownership of the sheet and appends it.
    void append_sheet(t_nesting_sheet* sheet);

    // Whether part p is already on some stock item (false for p out of range).
    bool is_placed(int32_t p) const;

    int32_t allocated_parts; // entries of part_stock as allocated
    int32_t allocated_stock; // entries of stock_sheet as allocated
};

// Builds the sheet from the solution's placements: for every placed entry, in
// placing order, the part's oriented outline and holes turned by the kept
// angle (negated for polygons under a mirroring orientation), mirrored when
// the piece is mirrored (in y for orientation_direction 1, else in x) and
// moved into the frame of the stock item's oriented outline. Records the stock
// index in part_stock of every placed part; the sheet's placed area is the
// solution's. The sheet gets one piece per placed entry and the stock index.
void build_nesting_sheet(const t_nesting_solution& solution, t_nesting_result& result,
                         const t_nesting_part_list& parts, const t_nesting_stock_list& stock, t_nesting_sheet& sheet,
                         int32_t stock_index, const t_true_shape_parameters& parameters,
                         uint8_t orientation_mirrored, uint8_t orientation_direction);

// Repeats the sheet just made at order position a on the run of n positions
// a .. a + n - 1 of stock_order whose stock items equal it: each copy takes,
// for each of its pieces, the first unplaced part equal to the piece's part.
// A copy for which some piece finds no such part is dropped and its parts are
// free again. Answers the number of sheets made from the run (the sheet at a
// included): n when every copy was made.
int32_t repeat_sheet(const t_nesting_sheet& sheet, const t_nesting_part_list& parts, t_nesting_result& result,
                     int32_t n, int32_t a, const t_true_shape_parameters& parameters, const int32_t* stock_order);
