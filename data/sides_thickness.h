#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"

// The grinding allowance of the four sides of a part, held in the order top,
// left, bottom, right. `rotated` tells whether the record was turned with its
// part; it is not stored in files and takes no part in comparisons.
struct t_sides_thickness {
    t_mixed_number top;
    t_mixed_number left;
    t_mixed_number bottom;
    t_mixed_number right;
    uint8_t rotated;

    t_sides_thickness();
    t_sides_thickness(const t_sides_thickness& other);
    // A copy, turned a quarter turn as `rotate` turns when `rotated_` is set.
    t_sides_thickness(const t_sides_thickness& other, uint8_t rotated_);
    t_sides_thickness(const t_mixed_number& top, const t_mixed_number& left, const t_mixed_number& bottom,
                      const t_mixed_number& right);
    t_sides_thickness& operator=(const t_sides_thickness& other);

    // Parses four mixed-number texts; answers the answer of the last parse.
    bool set_texts(const char* top, const char* left, const char* bottom, const char* right);

    // With the flag set, a quarter turn: new top = old right, new left = old
    // top, new bottom = old left, new right = old bottom. Stores the flag.
    void rotate(uint8_t flag);
    // With the flag set, the opposite quarter turn. Stores the flag.
    void rotate_back(uint8_t flag);

    bool is_zero() const;

    bool operator==(const t_sides_thickness& other) const;  // four sides within 1e-6
    bool operator!=(const t_sides_thickness& other) const;

    // Children "top_thick", "left_thick", "bottom_thick", "right_thick" of the
    // owner's element ("grinding"); a missing child reads as 0.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};
