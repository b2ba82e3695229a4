#ifndef TREVALO_ENGINES_SHEET_SHEET_PARAMETERS_H
#define TREVALO_ENGINES_SHEET_SHEET_PARAMETERS_H

#include <cstdint>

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
};

#endif
