#ifndef TREVALO_ENGINES_SHEET_SHEET_GEOMETRY_H
#define TREVALO_ENGINES_SHEET_SHEET_GEOMETRY_H

#include "engines/sheet/sheet_cut.h"
#include "engines/sheet/sheet_layout_base.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_piece.h"
#include "engines/sheet/sheet_rect.h"
#include "engines/sheet/sheet_trim.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>

// Small geometric operations on the layout records shared by the strategies.

// The largest top_x or bottom_x (top_y or bottom_y) of the pieces that lie
// inside the rectangle, at least the rectangle's x1 (y1).
int32_t max_piece_x_in_rect(const t_sheet_piece* pieces, int32_t count, const t_sheet_rect& rect);
int32_t max_piece_y_in_rect(const t_sheet_piece* pieces, int32_t count, const t_sheet_rect& rect);

// Exchanges two neighbouring blocks along one axis (x when along_x, else y):
// every cut (but the three skipped indices), piece and waste inside r1 moves by
// b + kerf, every one inside r2 (and not in r1) by -(a + kerf). Membership is
// decided on the positions before the move.
void shift_layout_contents(t_sheet_piece* pieces, int32_t num_pieces, t_sheet_cut* cuts, int32_t num_cuts,
                           t_sheet_waste* wastes, int32_t num_wastes, int32_t skip_1, int32_t skip_2,
                           int32_t skip_3, const t_sheet_rect& r1, const t_sheet_rect& r2, bool along_x, int32_t a,
                           int32_t b, int32_t kerf);

// True at once when limit < count; otherwise true when some cut crosses the
// interior of the rectangle from cut i's first corner to rect's second corner,
// and that rectangle is not degenerate.
bool cut_inside_corner_rect(const t_sheet_cut* cuts, int32_t count, int32_t i, int32_t limit,
                            const t_sheet_rect& rect);

// Cuts a rectangle back to the usable area of a sheet of the given length and
// width, the sheet less its trims. A rectangle that lay entirely in a trim is
// left without area (x2 <= x1 or y2 <= y1).
void clip_to_usable_area(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t length, int32_t width,
                         const t_sheet_trim& trim);

// Removes every waste whose width or height is below 1, keeping the order of
// the others; count is updated.
void remove_degenerate_wastes(t_sheet_waste* wastes, int32_t& count);

// Adds one waste area to a layout's figures: the total, and the three
// largest areas max1 >= max2 >= max3 (compared within 0.01; an area equal to
// max1 or max2 pushes the smaller ones down without replacing it).
void add_waste_area(double area, double& total, double& max1, double& max2, double& max3);

// Reading order of two wastes: -1 when a comes first, 1 when b does.
int compare_wastes_by_position(const t_sheet_waste& a, const t_sheet_waste& b);

// 1 when part k has the size of the piece's part, 2 when it may turn and has
// that size turned, else 0 (also for indices outside the parts).
int part_matches_piece(const t_sheet_part* parts, int32_t num_parts, int32_t k, const t_sheet_piece& piece);

// Array holders exchanged with a layout's arrays.
struct t_sheet_layout_arrays {
    t_sheet_piece* pieces;
    t_sheet_cut* cuts;
    t_sheet_waste* wastes;
};
// Exchanges the layout's piece, cut and waste arrays with the holder's.
void swap_layout_arrays(t_sheet_layout_base& layout, t_sheet_layout_arrays& arrays);

// True when the first size pair has fewer sides below e than the second; on
// a tie, when its shorter side is shorter, or equally short with the second's
// longer side shorter than the first's.
bool prefer_split_by_threshold(const int32_t first[2], const int32_t second[2], int32_t e);

#endif
