#ifndef TREVALO_ENGINES_LINEAR_BAR_SLOT_H
#define TREVALO_ENGINES_LINEAR_BAR_SLOT_H

#include <cstdint>

// One placed piece of a bar: its three rotation flags and the index of the
// piece (a candidate index inside a fill, a filler piece index in the fill's
// results, a demand piece index in a bar result).
struct t_bar_slot {
    uint8_t ox_rotated;  // both end angles a become 180 - a
    uint8_t oy_rotated;  // turned end for end with the slants reversed
    uint8_t oz_rotated;  // leading and trailing ends swapped
    int32_t piece_index;

    t_bar_slot() : ox_rotated(0), oy_rotated(0), oz_rotated(0), piece_index(-1) {}
};

#endif
