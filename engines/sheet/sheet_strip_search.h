#ifndef TREVALO_ENGINES_SHEET_SHEET_STRIP_SEARCH_H
#define TREVALO_ENGINES_SHEET_SHEET_STRIP_SEARCH_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_genetic_search.h"
#include "engines/sheet/sheet_individual_3.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_waste.h"
#include "engines/sheet/sheet_work_layout.h"
#include "foundation/engine_callback.h"

#include <cstdint>

// The strip search of the strip-filling strategy: fills one region with the
// best of three searches: a search over orders and orientations whose
// decoder places the pieces on two placement profiles, on the region as it
// lies; the same search on the region turned by 90 degrees (when it is not
// square); and a run of genetic search 1 whose pieces are then re-placed by
// the profile rule. Its layouts carry pieces and wastes but no cuts.
//
// The searches share one scheme: N parents (N = optimization_level) with as
// many child slots, one mutated child per parent and generation, the first
// min(N, 5) parents replaced only by their own better child, the middle of
// the population sorted, and an end after the set number of generations
// without improvement or on a stop request (read right after each progress
// call). A stop request also reaches the genetic search 1 run.
struct t_sheet_strip_search {
    t_sheet_individual_3* population;         // search on the region as it lies (null between runs)
    int32_t population_count;
    t_sheet_individual_3* turned_population;  // search on the turned region (null between runs)
    int32_t turned_population_count;
    t_sheet_individual_3 best_turned;         // best of the turned search
    t_sheet_individual_3 best_converted;      // genetic search 1's result re-placed by the profile rule
    t_sheet_individual_3 best;                // best overall
    t_sheet_parameters parameters;            // optimization_level, cutter_thickness, waste_type, random_seed
    uint8_t stop;                             // 1 ends the search at the next generation
    int32_t generations_without_improvement;
    double mutation_rate;

    // The genetic search 1 run of a search while it works (else null), and the
    // progress callback of that run, so that a stop request reaches it.
    t_sheet_genetic_search* inner_search;
    t_engine_callback inner_progress;

    t_sheet_strip_search();
    ~t_sheet_strip_search();
    t_sheet_strip_search(const t_sheet_strip_search&) = delete;
    t_sheet_strip_search& operator=(const t_sheet_strip_search&) = delete;

    // Fills the region (a free rectangle of the sheet) with the n candidates
    // into result (part count n): part_repetition entry i is 0 for the
    // candidates placed, -1 for the others; the pieces and wastes lie
    // relative to the region's first corner, and result's L and W are the
    // region's width and height. Where the region reaches an edge of the sheet
    // that carries a trim, the search keeps clear of that trim (for the whole
    // sheet: it runs on length - left - right trim by width - top - bottom
    // trim, and the result is moved by the left and top trims). The factor
    // pair table is extended to n.
    void run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n, const t_sheet_waste& region,
             const t_sheet_stock& sheet, int32_t order_kind, int32_t capacity, t_factor_pair_table& table,
             const t_engine_callback& progress);

    // Fills each waste of a finished layout in turn with the parts not yet on
    // it (part_repetition -1), by a run on that waste; the run's layout is
    // taken only when it leaves exactly one waste that differs from the old
    // one. Taken pieces and wastes join the layout, the parts are marked 0
    // and the old waste leaves the list. True when anything was taken; the
    // layout is unchanged otherwise.
    bool refill_wastes(t_sheet_work_layout& layout, const t_sheet_part* parts, int32_t count, int32_t order_kind,
                       const t_sheet_stock& sheet, t_factor_pair_table& table, const t_engine_callback& progress);

    // stop := 1, also for a genetic search 1 run in progress.
    void request_stop();

    // count individuals for n candidates on a length x width region, each
    // with its genome arrays, the capacity and the waste type.
    t_sheet_individual_3* make_population(int32_t count, int32_t n, int32_t length, int32_t width,
                                          int32_t capacity);
    // Orders and orientations of the first N individuals: orientations by
    // coin flips for the candidates that may turn, then the order of the
    // start (sorted by fit and area, by group count, by group area, by longer
    // side, by shorter side, then shuffled groups; a single individual takes
    // the order of order_kind).
    void initial_orders(t_sheet_individual_3* individuals, int32_t N, int32_t n, const t_sheet_part* candidates,
                        int32_t order_kind, t_lfsr113_random& random);
    // Destroys the individuals from the last to the first; the pointer
    // becomes null and the count 0.
    static void free_population(t_sheet_individual_3*& individuals, int32_t& count);
};

#endif
