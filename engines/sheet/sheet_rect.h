#ifndef TREVALO_ENGINES_SHEET_SHEET_RECT_H
#define TREVALO_ENGINES_SHEET_SHEET_RECT_H

#include <cstdint>

// A scratch rectangle {x1, y1, x2, y2, width, height} of the waste merging
// and of the containment tests.
struct t_sheet_rect {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t width;
    int32_t height;

    t_sheet_rect();
    // The rectangle (x1, y1)-(x2, y2) with its width and height.
    t_sheet_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // The interiors overlap: the centre distance is below the summed extents
    // along both axes.
    bool overlaps(const t_sheet_rect& other) const;
};

#endif
