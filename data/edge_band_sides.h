#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// The edge band glued to each side of a part, by band name and thickness, in
// the order top, left, bottom, right. An empty name means no band.
// `rotated` tells whether the record was turned with its part; it is not
// stored in files and takes no part in comparisons.
struct t_edge_band_sides {
    t_string top_name;
    t_string left_name;
    t_string bottom_name;
    t_string right_name;
    t_mixed_number top_thick;
    t_mixed_number left_thick;
    t_mixed_number bottom_thick;
    t_mixed_number right_thick;
    uint8_t rotated;

    t_edge_band_sides();
    t_edge_band_sides(const t_edge_band_sides& other);
    // A copy, turned a quarter turn (names and thicknesses) when `rotated_` is set.
    t_edge_band_sides(const t_edge_band_sides& other, uint8_t rotated_);
    t_edge_band_sides(const char* top, const char* left, const char* bottom, const char* right);
    t_edge_band_sides& operator=(const t_edge_band_sides& other);

    // Nothing when the flag equals `rotated`; otherwise a set flag gives the
    // quarter turn of t_sides_thickness::rotate and a clear flag the opposite
    // turn. Stores the flag.
    void set_rotated(uint8_t flag);
    // With the flag set, the opposite quarter turn. Stores the flag.
    void rotate_back(uint8_t flag);

    bool has_no_bands() const;
    // top, separator, left, separator, bottom, separator, right
    t_string joined_names(char separator) const;

    // The four names equal ignoring the case of ASCII letters; thicknesses and
    // the flag take no part.
    bool operator==(const t_edge_band_sides& other) const;
    bool operator!=(const t_edge_band_sides& other) const;

    // Children "top_name", "top_thick", "left_name", "left_thick",
    // "bottom_name", "bottom_thick", "right_name", "right_thick" of the owner's
    // element ("edge_band"). A missing name keeps its value, a missing
    // thickness reads as 0.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);

private:
    void quarter_turn();       // new top = old right, left = old top, ...
    void quarter_turn_back();  // new top = old left, left = old bottom, ...
};
