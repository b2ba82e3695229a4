#ifndef TREVALO_ENGINES_SHEET_SHEET_PIECE_H
#define TREVALO_ENGINES_SHEET_SHEET_PIECE_H

#include "engines/sheet/sheet_rect.h"

#include <cstdint>
#include <pugixml.hpp>

// A part placed on a layout.
struct t_sheet_piece {
    int32_t top_x;
    int32_t top_y;
    int32_t bottom_x;
    int32_t bottom_y;
    int32_t length;      // bottom_x - top_x
    int32_t width;       // bottom_y - top_y
    uint8_t rotated;     // 1 when the part lies turned
    int32_t part_index;  // index of the part
    int64_t user_data;   // the part's user value

    t_sheet_piece();

    // Both corners within the closed rectangle.
    bool is_inside(const t_sheet_rect& rect) const;

    // "length", "width", "top_x", "top_y", "bottom_x", "bottom_y", "rotated", "id".
    void write_xml(pugi::xml_node node) const;
    // Missing numbers give 0; "rotated" is its first digit (0 when missing or
    // empty); a missing "id" gives -1.
    void read_xml(pugi::xml_node node);
};

#endif
