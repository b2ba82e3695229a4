#ifndef TREVALO_ENGINES_LINEAR_BAR_MAKING_H
#define TREVALO_ENGINES_LINEAR_BAR_MAKING_H

#include <cstdint>

#include "engines/linear/demand_piece.h"
#include "engines/linear/repository_piece.h"

struct t_bar_filler;
struct t_linear_solution;

// The fill callbacks. A method installs one `on_step` and one `on_filled`
// callback in the bar filler before each bar, with a t_fill_owner as user
// data and a t_fill_context as context:
//   filler.set_callbacks(&owner, count_passes, make_bars, &context);
// `on_step` decides how long the angled search goes on; `on_filled` turns
// the filled bar into bar results of the method's solution, or records the
// outcome of a trial fill.

// The optimiser's side: its filler and the working fields of its methods
// that the callbacks read and write. The optimiser fills it with pointers to
// its own fields; a null pointer makes a callback leave that field alone.
struct t_fill_owner {
    t_bar_filler* filler;
    int32_t* passes_without_improvement;
    const int32_t* max_passes_without_improvement;
    const uint8_t* idle;  // the optimiser's idle flag: set when a stop was requested
    int32_t* trial_placed_count;
    double* trial_waste;
    double* trial_price;
    double* trial_utility;

    t_fill_owner()
        : filler(nullptr),
          passes_without_improvement(nullptr),
          max_passes_without_improvement(nullptr),
          idle(nullptr),
          trial_placed_count(nullptr),
          trial_waste(nullptr),
          trial_price(nullptr),
          trial_utility(nullptr)
    {
    }
};

// The method's side, built for each bar.
struct t_fill_context {
    t_linear_solution* solution;           // the solution being built
    const t_demand_piece_list* demand;     // the method's demand list
    const t_repository_piece_list* stock;  // the stock, in the order it is used
    const int32_t* piece_map;              // filler piece -> position in demand
    int32_t stock_position;                // stock entry of repetition 0; repetition r takes + r
    uint8_t make_all;                      // set by the methods (1: all repetitions), not read here

    t_fill_context()
        : solution(nullptr), demand(nullptr), stock(nullptr), piece_map(nullptr), stock_position(0), make_all(0)
    {
    }
};

// on_step: counts passes without improvement and stops the filler when the
// budget is spent or the optimiser is idle.
void count_passes(void* user_data, void* context);
// on_step: stops the filler at once, so the angled search fills only its
// eight first orders.
void stop_after_first_pass(void* user_data, void* context);
// on_filled: one bar per repetition of the pattern, as many as stock entries
// remain; all carry the solution's bar count before the first as index.
void make_bars(void* user_data, void* context);
// on_filled: as make_bars, adding each bar's waste to trial_waste.
void make_bars_summing_waste(void* user_data, void* context);
// on_filled: no bar; the trial fields take the filler's placed count, waste,
// price and utility.
void record_trial(void* user_data, void* context);
// on_filled: one bar from repetition 0 when pieces were placed, with stock
// index 0 for the method to set.
void make_one_bar(void* user_data, void* context);

#endif
