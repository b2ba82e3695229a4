// The population search of one sheet: candidate solutions (an order of the
// candidate parts, the rotations each may try first and a fill variant), each
// turned into a layout by the greedy raster placement, improved generation by
// generation by mutation until four generations in a row bring nothing new or
// a stop is requested.
#pragma once

#include <cstdint>

#include "engines/nesting/nesting_result.h"
#include "foundation/bounding_box.h"
#include "foundation/engine_callback.h"

struct t_nesting_part_list;
struct t_placement_context;
class t_runtime_random;

// One candidate layout for one sheet.
struct t_nesting_solution {
    uint8_t fill_variant;        // 0: lowest bottom first; 1: lowest top first
    int32_t count;               // number of candidate parts
    int32_t* order;              // placement order: a permutation of 0 .. count - 1
    t_nesting_piece* placements; // [count]; the first placed_count are placed, in placing order
    int32_t placed_count;
    uint8_t** allowed;           // per candidate: one byte per index-grid position (1: try in pass 0)
    int32_t* allowed_count;      // per candidate: number of those bytes
    double placed_area;          // sum of the placed parts' areas
    t_bounding_box used_box;     // box of the placed offset shapes; empty at the start
    uint8_t* allowed_bytes;      // storage of every candidate's bytes
    int32_t allowed_total;       // size of allowed_bytes

    // No candidates, variant 0, nothing placed, empty box.
    t_nesting_solution();
    t_nesting_solution(const t_nesting_solution& other);
    t_nesting_solution& operator=(const t_nesting_solution& other);
    ~t_nesting_solution();

    // Frees the arrays; no candidates.
    void release();
    // Arrays for the candidate list: order the identity, empty placements,
    // num_rotations x (allow_mirror + 1) bytes of 0 per candidate (none for a
    // part index outside the list).
    void init_for_parts(const t_nesting_part_list& parts, const int32_t* candidates, int32_t candidate_count);
    // Copies order, allowed, the placed entries, placed_count, placed_area,
    // used_box and fill_variant. A solution made for other candidates is
    // rebuilt to the other's shape first.
    void assign(const t_nesting_solution& other);
    // Exchanges the complete contents.
    void swap(t_nesting_solution& other);
};

// Whether a is better than b: something placed against nothing, a larger
// placed area beyond the tolerance, or, for equal areas, an empty box or a
// box whose max y is lower beyond the tolerance.
bool is_better_solution(const t_nesting_solution& a, const t_nesting_solution& b, double tolerance);

// Three-way comparison against a pivot's placed count, area and box: 1
// better, -1 worse, 0 otherwise.
int compare_with_pivot(const t_nesting_solution& a, int32_t pivot_count, double pivot_area,
                       const t_bounding_box& pivot_box, double tolerance);

// Sorts positions first .. last best first (a quicksort that exchanges whole
// solutions).
void sort_population(t_nesting_solution* population, int32_t first, int32_t last, double tolerance);

// Equal fill variants and, for every candidate, the same allowed bytes (the
// order is not compared).
bool same_rotation_choices(const t_nesting_solution& a, const t_nesting_solution& b);

// Initial individual i: the identity order with rotation strategy i mod 14 and
// variant 1 for i > 13 (i <= 26); else a random order, random rotations and a
// random variant.
void init_individual(t_nesting_solution& solution, int32_t i, const t_nesting_part_list& parts,
                     const int32_t* candidates, int32_t count, double tolerance, t_runtime_random& random);

// Mutation of individual k: for k > 26 and at least 4 candidates,
// int(count x 0.3) swaps in the order and flips of allowed bytes; then, when
// both flags are 0, the fill variant flips with probability 0.001.
void mutate_solution(t_nesting_solution& solution, uint8_t all_circles, uint8_t one_rotation, int32_t k,
                     t_runtime_random& random);

// Number of solutions of the population for an optimisation level: the level
// up to 26, else 2 x level - 26 (a level below 1 counts as 1).
int32_t population_size(int32_t optimization_level);

// Position of the child of individual k (27 <= k < level) in the population
// of a level above 26: level + k - 26 (position level itself stays unused).
inline int32_t child_position(int32_t optimization_level, int32_t k) { return optimization_level + k - 26; }

// Improves best, a solution prepared for the candidates (empty or already
// holding a layout), by the population search. search_finished is set by the
// stop rule; stop_requested is only read. The progress slot and the step
// function are called after every placement and at the top of every
// generation.
void search_sheet(t_placement_context& context, const t_stock_shape& stock_item, const int32_t* candidates,
                  int32_t count, uint8_t all_circles, uint8_t one_rotation, t_engine_step_function step_function,
                  const t_engine_callback& progress, t_nesting_solution& best, uint8_t& search_finished,
                  const uint8_t& stop_requested);
