#ifndef TREVALO_ENGINES_LINEAR_BAR_RESULT_H
#define TREVALO_ENGINES_LINEAR_BAR_RESULT_H

#include <cstdint>

#include "engines/linear/bar_slot.h"

// One filled bar of a 1-D solution.
struct t_bar_result {
    int32_t num_utilized;        // pieces on the bar
    t_bar_slot* pieces;          // num_utilized slots in cutting order, owned
    int32_t stock_index;         // the stock piece's index
    int32_t length;              // the bar's length
    int32_t utilized_part_length;
    double waste;                // unused length behind the last cut
    double cost;                 // price of the stock piece
    double utility;
    double last_blade_thick;     // width of the final cut behind the last piece
    double waste_without_blade;  // bar length less the net length of the pieces
    int32_t index;               // bar position of the first bar of the step that made it

    t_bar_result();
    ~t_bar_result() { release(); }

    // Frees the slots and returns to the constructed state.
    void release();
    // Copies every value and the slots (a new array) of the source; the
    // record's own slots are released first.
    void copy_from(const t_bar_result& source);

    t_bar_result(const t_bar_result&) = delete;
    t_bar_result& operator=(const t_bar_result&) = delete;
};

#endif
