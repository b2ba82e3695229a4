#ifndef TREVALO_ENGINES_SHEET_SHEET_GENETIC_SEARCH_H
#define TREVALO_ENGINES_SHEET_SHEET_GENETIC_SEARCH_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_individual.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_work_layout.h"
#include "foundation/engine_callback.h"

#include <cstdint>

// Genetic search 1: builds the layout of one sheet from the candidates.
//
// A population of 2N parents (N = optimization_level) with as many child
// slots; in every generation each parent makes one mutated child, an elite
// parent is replaced only by its own better child, and the middle of the
// population is sorted. The search keeps the best layout found and ends when
// that layout has no waste, when the generation limit without improvement is
// reached, or on a stop request (read right after each progress call). The
// order of the random draws is fixed, so a seed always gives the same layout.
struct t_sheet_genetic_search {
    uint8_t releases_best;       // 1: best's arrays are freed at the end of run
    t_sheet_individual best;     // best individual so far
    uint8_t stop;                // 1 ends the search at the next generation
    t_sheet_individual* population;  // 4N individuals during a run, null otherwise
    int32_t population_count;
    t_sheet_parameters parameters;   // optimization_level, waste_type, random_seed; the rest is the decoder's
    int32_t generations_without_improvement;
    double mutation_rate;

    t_sheet_genetic_search();
    ~t_sheet_genetic_search();
    t_sheet_genetic_search(const t_sheet_genetic_search&) = delete;
    t_sheet_genetic_search& operator=(const t_sheet_genetic_search&) = delete;

    // Builds the layout of the sheet from the n candidates into result (part
    // count n). Nothing happens when capacity is 0 (or there is no candidate).
    // The factor pair table is extended to n.
    void run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n, const t_sheet_stock& sheet,
             int32_t order_kind, int32_t capacity, t_factor_pair_table& table, const t_engine_callback& progress);

    // Asks the running search to end after the current progress call.
    void request_stop() { stop = 1; }

    // count individuals sized for n candidates on an L x W sheet.
    void make_population(int32_t count, int32_t n, int32_t length, int32_t width, int32_t capacity);
    // The genomes of the parents 0 .. 2N - 1 (pairs of twins).
    void initial_population(const t_sheet_part* candidates, int32_t n, int32_t pairs, int32_t order_kind,
                            t_lfsr113_random& random);
    // Destroys the individuals from the last to the first and frees the array.
    void free_population();
};

#endif
