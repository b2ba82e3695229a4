#ifndef TREVALO_ENGINES_SHEET_STAGED_DECODERS_H
#define TREVALO_ENGINES_SHEET_STAGED_DECODERS_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/sheet_cut.h"
#include "engines/sheet/sheet_individual_2.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_piece.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>

// The decoders of genetic search 2 turn one individual (an order of the
// sheet's candidates with an orientation bit each) into a staged guillotine
// layout: pieces, cuts with their thickness and stage level, and wastes. They
// write into buffers owned by the search and allocate nothing.

// The search's working buffers with their capacities. A decoding never writes
// past a capacity: a block for which the buffers have no room is left out.
struct t_staged_decode_buffers {
    t_sheet_piece* pieces;
    int32_t piece_capacity;
    t_sheet_cut* cuts;
    int32_t cut_capacity;
    t_sheet_waste* wastes;
    int32_t waste_capacity;

    t_staged_decode_buffers()
        : pieces(nullptr), piece_capacity(0), cuts(nullptr), cut_capacity(0), wastes(nullptr), waste_capacity(0)
    {
    }
};

// The capacities the search gives its buffers for a sheet that takes at most
// capacity pieces.
int32_t staged_piece_capacity(int32_t capacity);
int32_t staged_cut_capacity(int32_t capacity);
int32_t staged_waste_capacity(int32_t capacity);

// The best block found so far for one order position.
struct t_block_candidate_record {
    int32_t waste_index;   // -1 none yet
    double score;          // the larger leftover rectangle of the chosen first cut
    double waste_area;     // area of the waste that holds the block
    int32_t rows;
    int32_t columns;
    double block_area;
    int32_t leftover_x;    // waste width - block width
    int32_t leftover_y;    // waste height - block height
};

// Whether a cut in a waste of the given level is of the last stage: always
// with one stage; the waste's in_strip with two; otherwise level + 2 >= stages.
bool is_last_stage(int32_t level, uint8_t in_strip, int32_t number_of_stages);
// The same with level + 3 == stages in the last case.
bool is_last_stage_exact(int32_t level, uint8_t in_strip, int32_t number_of_stages);

// Offers a block of block_width x block_height (rows x columns pieces) in the
// waste with the given index. The smallest waste by area wins; among wastes of
// equal area (within 0.01) the one whose chosen first cut leaves the larger
// rectangle. Answers true when the block became the best candidate.
bool evaluate_waste_candidate(const t_sheet_waste& waste, int32_t block_width, int32_t block_height,
                              const t_sheet_parameters& parameters, int32_t waste_index, int32_t rows,
                              int32_t columns, t_block_candidate_record& best);

// Rows or columns of identical pieces only where they open a new strip on the
// sheet's uncut remainder; single pieces in their own cells elsewhere.
void decode_individual_single_piece_strips(t_sheet_individual_2& individual, const t_sheet_part* candidates,
                                           const t_sheet_stock& sheet, const t_sheet_parameters& parameters,
                                           const t_staged_decode_buffers& buffers);

// Rectangular blocks of identical pieces (columns x rows) in any waste, the
// shape chosen among the factor pairs of the block's piece count. The table
// must hold the counts up to the number of candidates; counts it lacks are
// not tried.
void decode_individual_blocks(t_sheet_individual_2& individual, const t_sheet_part* candidates,
                              const t_sheet_stock& sheet, const t_factor_pair_table& table,
                              const t_sheet_parameters& parameters, const t_staged_decode_buffers& buffers);

#endif
