#ifndef TREVALO_ENGINES_SHEET_SHEET_WORK_LAYOUT_H
#define TREVALO_ENGINES_SHEET_SHEET_WORK_LAYOUT_H

#include "engines/sheet/sheet_layout_base.h"

#include <cstdint>

// The layout a per-sheet strategy fills for one sheet and hands to the sheet
// filler. Its arrays are sized once for the part count n of the base
// (allocate): n pieces, 6n + 2 cuts, 8n + 4 wastes and n part_repetition
// entries, so that the decoders never grow it while they place pieces. The
// piece array holds the layout's own pieces first and, behind the piece count,
// the pieces of its repetitions.
//
// The layout keeps the allocated length of each array beside it. Code that
// replaces one of the arrays goes through remake_wastes or make_room, so that
// the lengths stay true; clear() of the base or release() empties them.
struct t_sheet_work_layout : t_sheet_layout_base {
    int32_t last_x;                     // largest x reached by the placed blocks
    int32_t last_y;                     // largest y reached by the placed blocks
    double covered_area_by_parts_full;  // sum of the placed pieces' areas
    double area_max1;                   // largest waste area
    double area_max2;                   // second largest waste area
    double area_max3;                   // third largest waste area
    double waste_surface;               // sum of all waste areas
    int32_t* part_repetition;           // per part: -1 not placed, 0 here, k >= 1 on the k-th repetition

    // Allocated lengths of the four arrays.
    int32_t piece_capacity;
    int32_t cut_capacity;
    int32_t waste_capacity;
    int32_t repetition_capacity;

    t_sheet_work_layout();
    ~t_sheet_work_layout();
    t_sheet_work_layout(const t_sheet_work_layout&) = delete;
    t_sheet_work_layout& operator=(const t_sheet_work_layout&) = delete;

    // Allocates, for the part count n of the base, the cuts (6n + 2),
    // part_repetition (n), the wastes (8n + 4) and the pieces (n), every element
    // default-constructed (part_repetition entries 0). Arrays held before are
    // freed first and the counts start at 0.
    void allocate();
    // Every part_repetition entry -1; piece, cut and waste counts 0; last_x,
    // last_y and the five area figures 0; the arrays are kept.
    void reset();
    // Copies another working layout: its cuts, its n part_repetition entries
    // (the entries behind them keep their values), its wastes and pieces, the
    // three counts, L, W, last_x, last_y and the five area figures. The part
    // count of this layout is kept. Arrays too short for the other's contents
    // are grown first (to at least the sizes allocate gives for this layout's
    // part count), keeping what they held. Assigning a layout to itself does
    // nothing.
    void assign(const t_sheet_work_layout& other);
    // Forgets the four arrays without freeing them.
    void detach_arrays();
    // Frees the arrays of the base and part_repetition; counts and part count 0.
    void release();

    // Grows each array to at least the given number of entries, keeping the
    // entries it held (and the default value in the new ones). A count that is
    // already met leaves its array as it is.
    void make_room(int32_t pieces, int32_t cuts, int32_t wastes, int32_t repetitions);
    // Replaces the waste array by one of exactly count default wastes; the
    // waste count becomes 0.
    void remake_wastes(int32_t count);

    // Finishing passes.

    // Removes the wastes whose width or height is below 1, keeping the order.
    void remove_empty_wastes();
    // The waste array grows by k default wastes; the old ones are kept.
    void add_waste_slots(int32_t k);
    // Removes every cut that lies on another cut of the same line and within
    // its extent; of identical cuts the first stays. The order is kept.
    void remove_redundant_cuts();
    // Puts the cuts in guillotine order over the region (x1, y1)-(x2, y2): each
    // region is cut by its first full-width horizontal cut (unless a
    // full-height vertical cut stands at that cut's end) or its leftmost
    // full-height vertical cut, the part before the cut is finished first.
    // True with the list rewritten when every cut is reached; false with the
    // list unchanged otherwise, and for a layout without cuts.
    bool order_cuts_by_regions(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Orders the cuts so that each follows the two cuts that bound it,
    // starting from the sheet's frame (0, 0)-(length, width). Horizontal and
    // vertical phases alternate, the first horizontal for an even direction
    // (0) and vertical for an odd one (1). The pass ends when every cut is
    // placed or when two phases in a row place nothing; cuts that nothing
    // bounds then follow in their old order.
    void order_cuts_from_frame(int32_t length, int32_t width, int32_t first_direction);
    // Puts wider blocks first, level by level, inside the region (x1, y1)-
    // (x2, y2) (block_reordering.cpp). The blocks of a region lie between its
    // separators: the cuts from edge to edge of the region with the lowest
    // level at or above the given one, all in the direction of the first of
    // them. Where the block before a separator holds a piece and is narrower
    // than the block after it, the two change places: the pieces, cuts and
    // wastes of the first move forward by the width of the second plus the
    // separator's thickness, those of the second back by the width of the
    // first plus the thickness, and the separator between them. A level is
    // passed over until no pair changes places; then each block is reordered
    // the same way from the next level on. Two blocks stay where they are
    // when anything but their own records reaches into them, so a layout
    // that was sound stays sound. Answers the number of exchanges.
    int32_t reorder_blocks_by_width(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level);
    // x replaced by length - x (y by width - y) for every waste, piece and
    // cut; a cut across the mirrored axis then moves back by its thickness,
    // because it occupies the band [position, position + thickness).
    void mirror_along_length(int32_t length);
    void mirror_along_width(int32_t width);
};

#endif
