#ifndef TREVALO_ENGINES_SHEET_SHEET_DRIVER_H
#define TREVALO_ENGINES_SHEET_SHEET_DRIVER_H

#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"

#include <cstdint>

// The working copies of one optimisation (the multi-start driver of the sheet
// optimiser, whose members are in sheet_optimizer.h).
//
// working_stock gets the input sheets, each with its input position as
// index, sorted by priority, area and index; stock_order maps a working
// position to the input position. Every working part gets the input part,
// its input position as index and its fit_count (the number of sheets it fits
// on in either orientation, trims and rotation flags aside), sorted by fit
// count and falling area; part_order maps a working position to the input
// position and part_position is its inverse (-1 for a part left out).
//
// Parts and sheets with a side of 0 or less are left out: no search ever
// sees them, and such parts end as not placed.
//
// The output arrays hold at least num_parts (num_stock) entries.
void prepare_working_copies(const t_sheet_part* parts, int32_t num_parts, const t_sheet_stock* stock,
                            int32_t num_stock, t_sheet_part* working_parts, int32_t& num_working_parts,
                            t_sheet_stock* working_stock, int32_t& num_working_stock, int32_t* stock_order,
                            int32_t* part_order, int32_t* part_position);

// Runs per pass, the generation limit and the second phase of the
// multi-start driver for a problem of size class j.
struct t_sheet_run_budget {
    int32_t runs_per_pass;                    // first phase: runs of level 1 in each pass
    int32_t generations_without_improvement;  // handed to the searches
    int32_t level;                            // second phase: level of its runs
    int32_t second_phase_runs;                // 0 when there is no second phase
};

// The size class of a problem: the number of the smallest working parts
// that fit the last (largest) sheet by area, times the number of distinct
// sheet sizes.
int64_t sheet_size_class(const t_sheet_part* working_parts, int32_t num_working_parts,
                         const t_sheet_stock* working_stock, int32_t num_working_stock);

// The budget for size class j, level L and the number of working parts.
t_sheet_run_budget sheet_run_budget(int64_t j, int32_t level, int32_t num_working_parts);

#endif
