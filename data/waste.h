#pragma once

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// One rectangle left over on a 2-D result layout, with two opposite corners.
// Note the order of the sizes: the width comes first in the record.
struct t_waste {
    t_mixed_number width;
    t_mixed_number length;
    t_mixed_number top_x;
    t_mixed_number top_y;
    t_mixed_number bottom_x;
    t_mixed_number bottom_y;
    t_string label;

    t_waste();
    t_waste(const t_waste& other);
    t_waste& operator=(const t_waste& other);
    ~t_waste();

    // Sizes and both corners within 1e-6, the label ignoring letter case.
    bool operator==(const t_waste& other) const;
    bool operator!=(const t_waste& other) const;

    // Children "length", "width", "top_x", "top_y", "bottom_x", "bottom_y",
    // "label" of a "waste" element; missing numbers read as 0, a missing label
    // keeps its value. Always answer true.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};
