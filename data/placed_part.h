#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/edge_band_sides.h"
#include "data/part.h"
#include "data/sides_thickness.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// One piece on a 2-D result layout, as placed: when the piece lies turned by
// a quarter turn against its part (`rotated`), its sizes are the part's sizes
// swapped and its edge band and grinding sides are turned with it.
struct t_placed_part {
    t_mixed_number length;
    t_mixed_number width;
    t_mixed_number top_x;     // two opposite corners of the piece
    t_mixed_number top_y;
    t_mixed_number bottom_x;
    t_mixed_number bottom_y;
    int8_t grain;
    int8_t allow_rotation;
    int8_t rotated;           // 1 when turned by 90 degrees against its part
    int8_t manually_rotated;  // flipped by the user in the layout view
    t_string label;
    t_string customer;
    t_edge_band_sides edge_band;  // as placed
    t_sides_thickness grinding;   // as placed
    int32_t color;
    int32_t row_index;        // the index of the part it came from

    t_placed_part();
    t_placed_part(const t_placed_part& other);
    t_placed_part& operator=(const t_placed_part& other);
    ~t_placed_part();

    // Sizes and corners within 1e-6, allow_rotation, edge band names,
    // grinding, grain and colour.
    bool operator==(const t_placed_part& other) const;
    bool operator!=(const t_placed_part& other) const;

    // Whether the piece was cut for `part`: the sizes (swapped when the piece
    // is rotated) within 1e-6, the edge band names and grinding (the part's
    // turned a quarter turn when the piece is rotated), grain, label and
    // customer ignoring letter case, and colour.
    bool matches_part(const t_part& part) const;

    // Makes `part` a default part of quantity 1 holding the piece as its part
    // was: sizes swapped back and edge band and grinding turned back when the
    // piece is rotated. Then `add_band` adds the band thicknesses to the sizes
    // (left and right to the length, top and bottom to the width) and
    // `remove_grinding` takes the grinding thicknesses off them.
    void to_part(t_part& part, bool add_band, bool remove_grinding) const;

    // Children of a "piece" element. The full form: "length", "width",
    // "top_x", "top_y", "bottom_x", "bottom_y", "grain", "allow_rotation",
    // "rotated", "manually_rotated", "label", "customer", "edge_band",
    // "grinding", "color", "row_index". The reduced form leaves out "grain",
    // "manually_rotated", "edge_band" and "grinding". Always answer true.
    bool write_xml(pugi::xml_node element) const;
    bool write_xml_reduced(pugi::xml_node element) const;
    // Reads either form; missing values: grain 0, allow_rotation -1, rotated
    // and manually_rotated 0, colour 0xffffff, row_index -1, sizes and corners
    // 0; texts and side records keep their values. An empty text of a one-byte
    // field counts as missing. Always answers true.
    bool read_xml(pugi::xml_node element);
};
