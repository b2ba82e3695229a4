#ifndef TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_2_H
#define TREVALO_ENGINES_SHEET_SHEET_INDIVIDUAL_2_H

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_layout_base.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>

struct t_sheet_work_layout;

// One individual of genetic search 2: an order of the sheet's candidates and
// one orientation bit per candidate, with the figures its decoding gave.
//
// The base holds L, W, the number of candidates n (part_count) and the counts
// of the decoded layout. Members of the population keep the three layout
// arrays null; only the search's best individual owns layout arrays, sized by
// capacity (pieces capacity, cuts 3 x capacity + 2, wastes 4 x capacity + 4).
struct t_sheet_individual_2 : t_sheet_layout_base {
    uint8_t waste_type;   // 1 switches on the extent tie-break
    int32_t capacity;     // upper bound of pieces on one sheet
    int32_t* order;       // n: permutation of the candidate positions
    uint8_t* orientation; // n, per candidate: 0 length along x, 1 turned
    uint8_t* placed;      // n, per candidate: 255 not placed, 0 placed
    double covered_area_by_parts_full;
    double waste_surface;
    double area_max1;
    double area_max2;
    double area_max3;
    int32_t last_x;
    int32_t last_y;
    // Per order position k: 1 + the number of following positions, without a
    // break, whose pieces have the same extents as the piece at k as they lie.
    int32_t* run_same_size;
    // The same for pieces of the same size in either orientation that all
    // allow rotation.
    int32_t* run_any_orientation;
    uint8_t always_try_rotation;  // 1: turned blocks are tried also where a plain one was accepted
    uint8_t first_direction;      // copy of first_direction_multi_stages

    t_sheet_individual_2();
    ~t_sheet_individual_2();
    t_sheet_individual_2(const t_sheet_individual_2&) = delete;
    t_sheet_individual_2& operator=(const t_sheet_individual_2&) = delete;

    // The five arrays of part_count entries (zeroed); layout arrays stay null.
    void allocate();
    // The same plus the layout arrays sized by capacity (a capacity below 0
    // counts as 0).
    void allocate_with_layout();
    // Frees every array and zeroes waste_type, capacity, always_try_rotation,
    // first_direction, last_x, last_y and the five area figures.
    void release();

    // Strictly better: smaller uncovered area (beyond 0.01), then with
    // waste_type 1 the smaller extent (last_y for first direction 0, else
    // last_x), then the larger waste areas (beyond 0.01).
    bool is_better_than(const t_sheet_individual_2& other) const;
    // Swaps order entries (from parent index 5 on) and flips orientation bits
    // of rotatable candidates, n x rate + 1 steps, then recomputes the runs.
    void mutate(const t_sheet_part* candidates, int32_t parent_index, t_lfsr113_random& random, double rate);
    // Fills run_same_size and run_any_orientation from order and orientation.
    void compute_runs(const t_sheet_part* candidates);
    // Copies the other's genome, runs, placed flags and figures; part_count
    // and the layout arrays stay.
    void assign(const t_sheet_individual_2& other);
    // Writes this individual's layout (its own arrays) and figures into the
    // strategy's result layout.
    void write_to_layout(t_sheet_work_layout& layout) const;
    // covered_area_by_parts_full x 100 / (L x W); 0 when L x W is 0.
    double utilization_percent() const;
    // waste_surface and the three largest waste areas of the given wastes.
    // Records without a positive width and height are no wastes and count
    // for nothing.
    void evaluate_wastes(const t_sheet_waste* wastes, int32_t count);
    // Drops the individual's own wastes of width or height below 1.
    void remove_degenerate_wastes();
};

// Order of the population sort: negative when a sorts before b.
int compare_individuals_2(const t_sheet_individual_2& a, const t_sheet_individual_2& b);

// Exchanges every field of two individuals (their arrays move with them).
void swap_individuals_2(t_sheet_individual_2& a, t_sheet_individual_2& b);

// Sorts the positions lo..hi of an index array over the individual's pieces
// with the engine's quicksort scheme: by top_x ascending, length descending,
// width descending when by_x is set, else by top_y ascending, width
// descending, length descending. The individual's order entries at the same
// positions are swapped along. Nothing happens when hi <= lo, when the
// individual has no pieces, when hi lies beyond its order or when an index of
// the range names no piece.
void sort_piece_indices_by_position(t_sheet_individual_2& individual, int32_t* indices, int32_t lo, int32_t hi,
                                    bool by_x);

#endif
