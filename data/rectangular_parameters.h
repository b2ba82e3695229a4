#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"

// The 2-D section of the technical parameters (the sheet optimiser's values).
// Each field is named as its XML key.
struct t_rectangular_parameters {
    t_mixed_number cutter_thickness;
    uint8_t use_the_same_cutter_thickness_for_all_materials;
    t_mixed_number minimal_break_width;
    t_mixed_number minimal_break_length_2d;
    int32_t optimization_level;
    uint8_t cut_all_strips_first;
    int8_t first_direction_multi_stages;
    t_mixed_number size_tolerance;
    t_mixed_number maximal_cut_length;
    t_mixed_number minimal_useful_size;
    int32_t number_of_stages;
    uint8_t only_pieces_of_the_same_size_in_a_strip;
    uint8_t single_piece_strips;
    int8_t waste_type;
    double precision;
    int32_t num_threads;
    int32_t which_optimization_engine;
    int32_t max_digits_after_comma;
    uint8_t force_waste_to_fractional;
    uint8_t subtract_band_thickness_from_part_size;
    uint8_t add_grinding_thickness_to_part_size;
    t_mixed_number edge_band_tollerance;
    uint8_t trim_everything_from_beginning;
    int32_t random_seed;

    t_rectangular_parameters();
    void set_defaults();

    // Appends the keys, in the file's order, to `element` ("rectangular").
    bool write_xml(pugi::xml_node element) const;
    // Sets every field from its key, or to its value for a missing key (which
    // is not always the constructor's: optimization_level 1, number_of_stages
    // 3, max_digits_after_comma 1). Older keys cutter_thickness_2d and
    // minimal_useful_size_2d are read when the current key is missing.
    bool read_xml(pugi::xml_node element);
};
