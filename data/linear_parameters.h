#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"

// The 1-D section of the technical parameters (the linear optimiser's
// values). Each field is named as its XML key.
struct t_linear_parameters {
    int32_t optimization_level;
    t_mixed_number cutter_thickness;
    uint8_t use_the_same_cutter_thickness_for_all_materials;
    int32_t max_pieces_per_bar;
    t_mixed_number minimal_useful_size;
    t_mixed_number waste_less_equal_to;
    t_mixed_number waste_greater_equal_to;
    double precision;
    uint8_t subtract_band_thickness_from_part_size;
    uint8_t add_grinding_thickness_to_part_size;
    uint8_t force_waste_to_fractional;
    int32_t optimization_type;
    int32_t random_seed;
    uint8_t ox_rotation_allowed;
    uint8_t oy_rotation_allowed;
    uint8_t oz_rotation_allowed;
    uint8_t use_global_rotation_for_all_materials;
    int32_t num_threads;

    t_linear_parameters();
    void set_defaults();

    // Appends the keys, in the file's order, to `element` ("linear").
    bool write_xml(pugi::xml_node element) const;
    // Sets every field from its key, or to its value for a missing key
    // (optimization_level 1, not the constructor's 100). Older keys with the
    // suffix _1d are read when the current key is missing.
    bool read_xml(pugi::xml_node element);
};
