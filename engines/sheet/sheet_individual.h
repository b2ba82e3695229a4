#ifndef TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_H
#define TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_layout_base.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_work_layout.h"

#include <cstdint>

// One genome of genetic search 1 and the figures of its decoded layout.
//
// The genome is an order of the n candidates with an orientation and a split
// bit per candidate; the block decoder turns it into a guillotine layout. The
// individuals of a population own only their genome arrays and decode into
// the search's three shared buffers; the search's best individual also owns
// piece, cut and waste arrays sized for its capacity (capacity pieces,
// 6 x capacity + 2 cuts, 8 x capacity + 4 wastes), which it exchanges with
// the buffers when a better layout is found.
struct t_sheet_individual : t_sheet_layout_base {
    uint8_t waste_type;           // 1: the used extent also decides the comparisons
    int32_t capacity;             // upper bound of the pieces on the sheet
    int32_t* order;               // by order position: a candidate index
    uint8_t* orientation;         // by candidate: 0 length along x, 1 turned
    uint8_t* placed;              // by candidate: 255 not placed, 0 placed
    double covered_area_by_parts_full;
    double covered_area_percent;
    double waste_surface;         // summed area of the waste records
    double area_max1;             // the three largest waste areas
    double area_max2;
    double area_max3;
    int32_t last_x;               // largest x and y the placed blocks reached
    int32_t last_y;
    int32_t* run_same_size;       // by order position: equal extents from here on
    int32_t* run_any_orientation; // by order position: equal sizes in either orientation, all turnable
    uint8_t* split_choice;        // by candidate: 0 first cut along x, 1 along y
    uint8_t always_try_rotation;  // 1: turned blocks are tried even where an unturned one was found
    uint8_t split_by_leftover;    // 1: the first cut follows the larger leftover; 0: the split bit

    t_sheet_individual();
    ~t_sheet_individual();
    t_sheet_individual(const t_sheet_individual&) = delete;
    t_sheet_individual& operator=(const t_sheet_individual&) = delete;

    // The six genome arrays for the part count n (order the identity,
    // orientations and split bits 0, nothing placed, runs 1). Arrays held
    // before are freed.
    void allocate_genome();
    // The genome arrays plus own pieces, cuts and wastes for the capacity.
    void allocate_layout();
    // Genome arrays (as many entries as both hold), L, W, the two flags,
    // capacity, last_x, last_y and waste_type.
    void assign_genome(const t_sheet_individual& other);
    // assign_genome plus the six figures and the three counts; the piece, cut
    // and waste arrays are not copied.
    void assign(const t_sheet_individual& other);
    // Frees every array, zeroes the flags, figures and counts, then clears
    // the base.
    void release();
    // Exchanges everything, arrays included, with the other individual.
    void swap(t_sheet_individual& other);

    // Covered area x 100 / (L x W); 0 for an empty sheet.
    double coverage_percent() const;
    // Waste area L x W - covered area.
    double waste_area() const;
    // The used extent along the sheet's longer side: last_x when L > W,
    // last_y when L < W, the smaller of the two on a square sheet.
    int32_t used_extent() const;

    // The run lengths of both kinds for the current order and orientations.
    void compute_runs(const t_sheet_part* candidates);
    // k + 1 passes (k = n x rate, truncated) of: two order positions
    // exchanged (only for parent indices from 10 on), one orientation inverted
    // (when that candidate may turn), one split bit inverted; then the runs.
    void mutate(const t_sheet_part* candidates, int32_t parent_index, t_lfsr113_random& random, double rate);

    // Smaller waste area; with waste_type 1 smaller used extent; fewer wastes;
    // larger area_max1, area_max2, area_max3 (areas within 0.01).
    bool is_better(const t_sheet_individual& other) const;

    // Places the candidates in the genome's order into the given buffers
    // (sized for the capacity) and sets the counts, placed, the split bits,
    // the covered area, last_x, last_y and the waste figures. Allocates
    // nothing. The caller removes the degenerate waste records afterwards.
    void decode(const t_sheet_part* candidates, const t_sheet_stock& sheet, const t_factor_pair_table& table,
                const t_sheet_parameters& parameters, t_sheet_piece* piece_buffer, t_sheet_cut* cut_buffer,
                t_sheet_waste* waste_buffer);
    // waste_surface := the summed area of the waste records of positive
    // width and height; area_max1 >= area_max2 >= area_max3 the largest of
    // them (equal within 0.01 counted twice).
    void evaluate_wastes(const t_sheet_waste* waste_records, int32_t count);

    // Writes the individual into a working layout: placed flags as
    // part_repetition entries (255 becomes -1), pieces, cuts, wastes (the
    // waste array remade to exactly the waste count), figures, counts, L, W.
    void write_to(t_sheet_work_layout& layout) const;

    // Whether piece k moved to the corner (x, y) keeps at least the kerf
    // (beyond 0.01) from every later piece of the list.
    bool is_clear_of_later_pieces(int32_t k, int32_t x, int32_t y, int32_t kerf) const;
};

// The population order: waste area ascending; with waste_type 1 the used
// extent ascending; area_max1, area_max2, area_max3 descending; number of
// wastes ascending (areas within 0.01). Negative: a first, positive: b first.
int compare_individuals(const t_sheet_individual& a, const t_sheet_individual& b);

// Sorts the individuals at positions lo..hi by compare_individuals with the
// engine's quicksort scheme (middle pivot, no allocation), so that every
// platform leaves equal individuals in the same order.
void sort_individuals(t_sheet_individual* individuals, int32_t lo, int32_t hi);

#endif
