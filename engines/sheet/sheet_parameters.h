#ifndef TREVALO_ENGINES_SHEET_SHEET_PARAMETERS_H
#define TREVALO_ENGINES_SHEET_SHEET_PARAMETERS_H

#include <cstdint>
#include <pugixml.hpp>

// The parameter block of the sheet optimiser, its filler and searches, and
// of the layout editor. All sizes are in the engine's integer units.
struct t_sheet_parameters {
    int32_t cutter_thickness;                        // kerf of every cut
    int32_t minimal_break_width;                     // least gap along y behind a part, besides the kerf
    int32_t minimal_break_length;                    // least gap along x behind a part, besides the kerf
    int32_t optimization_level;                      // effort (population size of the searches)
    uint8_t cut_all_strips_first;
    uint8_t first_direction_multi_stages;            // 0, 1 or 2
    int32_t size_tolerance;
    int32_t maximal_cut_length;                      // 0: no limit
    int32_t minimal_useful_size;                     // narrower wastes are garbage
    int32_t number_of_stages;
    uint8_t only_pieces_of_the_same_size_in_a_strip;
    uint8_t single_piece_strips;
    uint8_t waste_type;                              // 0 or 1
    uint8_t which_optimization_engine;               // 0, 1 or 2
    int32_t random_seed;

    t_sheet_parameters();

    // The values the sheet optimiser starts from: both breaks -1 (not set),
    // level 1, maximal cut length 1073741824, 2 stages, everything else 0.
    void set_optimizer_defaults();

    // The setters' rule for the maximal cut length: 0 or less means no limit
    // (0 kept); any other value is kept. True when a limit was given.
    bool take_maximal_cut_length(int32_t value);

    // Appends every field as a child with "%d" text, in the order
    // random_seed, cutter_thickness, minimal_break_width,
    // minimal_break_length_2d, size_tolerance, maximal_cut_length,
    // minimal_useful_size, optimization_level, cut_all_strips_first,
    // first_direction_multi_stages, number_of_stages,
    // only_pieces_of_the_same_size_in_a_strip, single_piece_strips,
    // waste_type, which_optimization_engine.
    void write_xml(pugi::xml_node node) const;
    // Reads the children written by write_xml. A missing number reads as 0,
    // but optimization_level as 1, maximal_cut_length as 7000 and
    // number_of_stages as 3; a number_of_stages of 0 or less reads as 1. The
    // three flags are 1 when their number is positive; the three one-digit
    // keys take their first character minus '0' (0 when missing or empty).
    void read_xml(pugi::xml_node node);
};

#endif
