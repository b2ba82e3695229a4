#ifndef TREVALO_ENGINES_SHEET_SHEET_WASTE_H
#define TREVALO_ENGINES_SHEET_SHEET_WASTE_H

#include "engines/sheet/sheet_rect.h"

#include <cstdint>
#include <cstdio>
#include <pugixml.hpp>

// A rectangle of a layout that holds no piece; also the free rectangle given
// to the fit test.
struct t_sheet_waste {
    int32_t top_x;
    int32_t top_y;
    int32_t bottom_x;
    int32_t bottom_y;
    int32_t width;         // x extent
    int32_t height;        // y extent
    int32_t level;         // stage of the next cut made in this waste
    uint8_t in_strip;      // 0 uncut remainder of the sheet, 1 made inside a strip
    int32_t top_cut;       // index of the cut along each edge, -1 none
    int32_t left_cut;
    int32_t bottom_cut;
    int32_t right_cut;
    int32_t parent_waste;  // index of the waste it was split from, -1 none

    t_sheet_waste();
    // The rectangle (x1, y1)-(x2, y2) with its width and height, other fields default.
    t_sheet_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Both corners within the closed rectangle.
    bool is_inside(const t_sheet_rect& rect) const;

    // "length" (width), "width" (height), "top_x", "top_y", "bottom_x", "bottom_y".
    void write_xml(pugi::xml_node node) const;
    // "topX = .. topY = .. BottomX = .. BottomY = .. W = .. H = ..\n"
    void print(FILE* file) const;
};

#endif
