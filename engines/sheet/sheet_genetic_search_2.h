#ifndef TREVALO_ENGINES_SHEET_SHEET_GENETIC_SEARCH_2_H
#define TREVALO_ENGINES_SHEET_SHEET_GENETIC_SEARCH_2_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_individual_2.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "foundation/engine_callback.h"

#include <cstdint>

struct t_sheet_work_layout;

// Genetic search 2, the search of engine 2: a mutation-only evolution of
// individuals (an order of the sheet's candidates and an orientation bit
// each), every one decoded into a staged guillotine layout. The population
// holds 2N parents and 2N children (N the optimisation level); each
// generation every parent makes one mutated child, the first parents (the
// elite) are replaced only by their own better child, the rest is chosen by
// sorting. The run ends after generations_without_improvement generations in
// a row without a new best, or on a stop request.
struct t_sheet_genetic_search_2 {
    t_sheet_individual_2* individuals;  // 4N while a run goes, null between runs
    int32_t num_individuals;
    t_sheet_individual_2 best;          // best of the current run, with its own layout arrays
    t_sheet_parameters parameters;      // copied in before every run
    uint8_t stop_requested;             // set by a stop request; read after each progress call
    int32_t generations_without_improvement;
    double mutation_rate;

    t_sheet_genetic_search_2();
    ~t_sheet_genetic_search_2();
    t_sheet_genetic_search_2(const t_sheet_genetic_search_2&) = delete;
    t_sheet_genetic_search_2& operator=(const t_sheet_genetic_search_2&) = delete;

    // Builds the best layout of the n candidates on the sheet into result
    // (whose arrays are sized for the candidates). capacity is the upper
    // bound of pieces on the sheet; the table is extended to n. Progress is
    // reported twice after the initial population and once per generation.
    void run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n, const t_sheet_stock& sheet,
             int32_t order_kind, int32_t capacity, t_factor_pair_table& table, const t_engine_callback& progress);

    // The population of count individuals (count > 0), each given n, L, W,
    // capacity, waste_type and first_direction, with its arrays.
    void allocate_population(int32_t count, int32_t n, int32_t L, int32_t W, int32_t capacity);
    // Destroys the population, from the last individual to the first.
    void free_population();
    // Initial orders and orientations of the first 2N individuals (pairs with
    // always_try_rotation 0 and 1).
    void init_population(int32_t N, int32_t order_kind, const t_sheet_part* candidates, int32_t n,
                         t_lfsr113_random& random);
    // The first individuals of the population with the identity order: the
    // pair 0 and 1 with every candidate that may rotate laid with its longer
    // side along the sheet's longer side; and, when count exceeds 2, the
    // population holds four individuals, some candidate may rotate and the
    // sheet is not square, the pair 2 and 3 with those candidates laid the
    // other way, their longer side across the sheet's longer side. The second
    // of each pair is the twin of the first with always_try_rotation 1; both
    // get their runs. candidates must hold n >= part_count entries (nothing
    // happens otherwise). Answers the number of individuals set: 0, 2 or 4.
    int32_t init_first_individuals(int32_t count, const t_sheet_part* candidates, int32_t n);
    // Sorts the slots b .. a - b - 1 by compare_individuals_2 when b < a.
    void sort_population(int32_t a, int32_t b);
};

// Sets the individual's order to the identity, clears always_try_rotation and
// turns every part that may rotate so that its longer side runs along the
// sheet's longer side; answers whether any part may rotate.
bool orient_parts_along_sheet(t_sheet_individual_2& individual, const t_sheet_part* parts);

#endif
