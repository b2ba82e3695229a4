// Raster shapes of the true-shape nester: a stack of rows of equal height,
// each row holding the sorted x-intervals of the shape within that row.
//
// Row r covers the band from r x step to (r + 1) x step above the shape's
// lowest point; x is the model x times scale, rounded to an integer. A sheet
// raster records the space that is not available (outside the sheet and
// inside its holes); a part raster records the space that the part covers.
// A placed part is merged into the sheet raster; a candidate position is
// tested by comparing rows; the first free position is found by a scan that
// jumps over occupied intervals.
#pragma once

#include <cstdint>

#include "engines/nesting/interval_list.h"

// A corner point of the outline in raster coordinates.
struct t_raster_node {
    int32_t row;
    int32_t x;
};

// L of a raster that fits nowhere: its shape is too large for 32-bit raster
// coordinates (or was given no usable size). Such a raster has no rows.
const int32_t k_raster_unusable_length = INT32_MAX;

// The most rows a raster may have; a taller shape gets no usable raster.
const int32_t k_max_raster_rows = 1 << 21;

struct t_raster_shape {
    t_interval_list* rows; // num_rows rows
    int32_t num_rows;
    t_raster_node* nodes;  // the outline's corner points ("polygon nodes")
    int32_t num_nodes;
    int32_t L;             // length in raster x units
    int32_t W;             // height times scale, rounded (clamped to the 32-bit range)
    int32_t LowerBoundX;   // x of the last position found; scans on that row start there
    int32_t LowerBoundY;   // row of the last position found, or -1
    double step;           // row height in model units
    double scale;          // model-to-raster factor for x
    double max_row_end;    // largest end of the last interval of any row

    // No rows and no nodes, L and W 0, bounds -1, step and scale 1, max_row_end 0.
    t_raster_shape();
    // A fresh raster followed by operator=.
    t_raster_shape(const t_raster_shape& other);
    ~t_raster_shape();

    // Destroys the rows and the nodes; num_rows and num_nodes 0, step 1 (L, W,
    // the bounds, scale and max_row_end stay).
    void clear();
    // Copies rows, nodes, num_rows, max_row_end, L, W, step and scale; the
    // bounds become -1. Storage of this raster is reused when the row and
    // node counts match, so copying a sheet raster onto a work raster of the
    // same sheet allocates nothing once the rows have grown.
    t_raster_shape& operator=(const t_raster_shape& other);
    // The raster of the left-right mirror image: [s, e] becomes [L - e, L - s]
    // and node x becomes L - x. max_row_end is left as it is.
    void assign_mirrored_x(const t_raster_shape& other);
    // The top-bottom mirror: row r becomes other's row num_rows - 1 - r, node
    // rows likewise. The caller refreshes max_row_end.
    void assign_mirrored_rows(const t_raster_shape& other);
    // max_row_end := the largest end of the last interval over the rows (0
    // when every row is empty).
    void update_max_row_end();

    // Whether the raster can be placed or filled at all (see
    // k_raster_unusable_length).
    bool is_usable() const { return L != k_raster_unusable_length; }
    // Empties the raster and marks it as fitting nowhere.
    void make_unusable();
    // Frees the rows and nodes and makes room for n fresh empty rows and m
    // nodes (both at least 0).
    void allocate(int32_t n, int32_t m);
};

// Whether the part at (x, row) overlaps the sheet. The part's row i lies on
// the sheet's row row + i and its interval [s, e] at [s + x, e + x]; overlap
// is strict (touching ends are free). On a collision next_x is the next x
// worth trying in this row (always greater than x) and skip_rows 1 when the
// rest of this row cannot take the part (an empty sheet row, or the part
// passing the end of the row's last interval), else 0. Rows outside the
// sheet count as collisions with skip_rows 1.
bool raster_collides(const t_raster_shape& sheet, const t_raster_shape& part, int32_t x, int32_t row,
                     int32_t& next_x, int32_t& skip_rows);

// Bottom-left scan for the first free place of the part at or below
// row_limit: the lowest row where it fits and, in it, the smallest x reached
// by jumping past obstacles. The scan starts at the part's remembered row
// (LowerBoundY, 0 when -1) and, on that row, at LowerBoundX (never left of
// 0); later rows start at 0. On success x, row, the part's bounds and
// row_limit become the place found. row_limit is used only up to the sheet's
// row count minus the part's.
bool find_first_fit(const t_raster_shape& sheet, t_raster_shape& part, int32_t& x, int32_t& row,
                    int32_t& row_limit);

// Merges the part's rows into the sheet at (x, row); part rows that fall
// below row 0 are skipped, the merge stops at the sheet's top.
void merge_part_raster(t_raster_shape& sheet, const t_raster_shape& part, int32_t x, int32_t row);
