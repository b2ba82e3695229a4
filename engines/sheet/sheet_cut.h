#ifndef TREVALO_ENGINES_SHEET_SHEET_CUT_H
#define TREVALO_ENGINES_SHEET_SHEET_CUT_H

#include "engines/sheet/sheet_rect.h"

#include <cstdint>
#include <cstdio>

// A guillotine cut; horizontal when its two y are equal, vertical when its
// two x are equal.
struct t_sheet_cut {
    int32_t top_x;
    int32_t top_y;
    int32_t bottom_x;
    int32_t bottom_y;
    int32_t thickness;       // kerf of this cut
    int32_t level;           // guillotine stage, 0 for the first
    int32_t work;            // work field of the strategies
    int32_t pieces_across;   // number of pieces the cut runs along (decoders)

    t_sheet_cut();

    bool is_horizontal() const { return top_y == bottom_y; }
    bool is_vertical() const { return top_x == bottom_x; }
    // |bottom_x - top_x| + |bottom_y - top_y|
    int64_t cut_length() const;
    // Four corners and thickness equal.
    bool equals(const t_sheet_cut& other) const;
    // Both end points within the closed rectangle.
    bool is_inside(const t_sheet_rect& rect) const;
    // The cut runs through the rectangle's interior: both x strictly inside
    // with both y within [y1, y2], or both x within [x1, x2] with both y
    // strictly inside.
    bool crosses_interior(const t_sheet_rect& rect) const;

    // "topX = .. topY = .. BottomX = .. BottomY = .. thick = ..\n"
    void print(FILE* file) const;
};

#endif
