#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"

// One guillotine cut of a 2-D result layout: from (top_x, top_y) to
// (bottom_x, bottom_y), `thickness` wide, made at the guillotine stage `level`.
struct t_cut {
    t_mixed_number top_x;
    t_mixed_number top_y;
    t_mixed_number bottom_x;
    t_mixed_number bottom_y;
    t_mixed_number thickness;  // the cutter thickness
    int32_t level;

    t_cut();

    // Children "top_x", "top_y", "bottom_x", "bottom_y", "thickness", "level"
    // of a "cut" element; missing values read as 0. Always answer true.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};
