#ifndef TREVALO_ENGINES_SHEET_BLOCK_DECODER_H
#define TREVALO_ENGINES_SHEET_BLOCK_DECODER_H

#include "engines/sheet/sheet_waste.h"

#include <cstdint>

// The block decoder of genetic search 1 (t_sheet_individual::decode, defined
// beside these helpers): at each order position it places a block of equal
// pieces (columns x rows) into the waste that suits it best, splits the rest
// of that waste by two guillotine cuts and joins a new waste with its
// neighbour where they line up.

// The best block found so far for one order position.
struct t_block_choice {
    int32_t waste_index;  // -1: none yet
    int32_t columns;      // the block, columns x rows; 0 x 0 while none
    int32_t rows;
    double waste_area;    // width x height of the chosen waste
    double score;         // the evaluator's score of the chosen split
    uint8_t direction;    // first cut of the split: 1 vertical, 0 horizontal
    uint8_t turned;       // 1: the block lies turned against the genome
    int32_t allowance_x;  // room kept free at the sheet's left edge (trim)
    int32_t allowance_y;  // room kept free at the sheet's top edge (trim)

    t_block_choice();
    // No choice yet; the waste area starts as the sheet's area.
    void reset(double sheet_area);
};

// Offers a block of block_length x block_width in the waste; the first cut
// follows the larger leftover (a side longer than the maximal cut length
// forces the direction). True, and best replaced (waste, direction, score and
// waste area), when there is no best yet, when the waste is smaller than the
// best's, or when it is as large (within 0.01) and the score is higher.
bool evaluate_block_by_leftover(const t_sheet_waste& waste, int32_t block_length, int32_t block_width,
                                int32_t maximal_cut_length, int32_t waste_index, t_block_choice& best);

// The same with the first cut taken from the split bit, unless a side of the
// waste is longer than the maximal cut length or the block fills a side.
bool evaluate_block_by_bit(const t_sheet_waste& waste, int32_t block_length, int32_t block_width,
                           int32_t maximal_cut_length, int32_t waste_index, t_block_choice& best,
                           uint8_t split_bit);

#endif
