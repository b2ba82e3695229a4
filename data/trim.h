#pragma once

#include <pugixml.hpp>

#include "foundation/mixed_number.h"

// The trim cut off the four edges of a stock sheet, a bar or a result board.
struct t_trim {
    t_mixed_number top;
    t_mixed_number left;
    t_mixed_number bottom;
    t_mixed_number right;

    t_trim();
    t_trim(const t_trim& other);
    t_trim(const t_mixed_number& top, const t_mixed_number& left, const t_mixed_number& bottom,
           const t_mixed_number& right);
    t_trim& operator=(const t_trim& other);

    // Parses four mixed-number texts; answers the answer of the last parse.
    bool set_texts(const char* top, const char* left, const char* bottom, const char* right);

    void set_all(const t_mixed_number& value);
    bool is_zero() const;

    bool operator==(const t_trim& other) const;  // every side within 1e-6
    bool operator!=(const t_trim& other) const;

    // Children "top_thick", "left_thick", "bottom_thick", "right_thick" of the
    // owner's element ("trim"); a missing child reads as 0.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};
