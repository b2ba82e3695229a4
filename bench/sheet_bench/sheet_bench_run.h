#ifndef TREVALO_BENCH_SHEET_BENCH_RUN_H
#define TREVALO_BENCH_SHEET_BENCH_RUN_H

#include "data/parts_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One optimisation of the sheet benchmark runner, fed the way the
// application's manager feeds the sheet optimiser: one engine part per unit of
// quantity with the part's row as user data, sizes scaled by one power of ten
// to integers, sheets less their left and top trims (and, with
// trim_everything_from_beginning, all four) with the far trims handed to the
// engine. Results come back in input units, in the frame of the whole board
// (pieces, cuts and wastes shifted by the left and top trims), and equal
// layouts are merged into one with a quantity.

struct t_bench_row {
    char kind = 'P';   // P piece, C cut, W waste
    int64_t x1 = 0;    // engine units, board frame
    int64_t y1 = 0;
    int64_t x2 = 0;
    int64_t y2 = 0;
    int64_t part = -1;  // P: the part's row
    int rotated = 0;    // P
    int64_t thickness = 0;  // C

    bool operator==(const t_bench_row& o) const
    {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && part == o.part &&
               rotated == o.rotated && thickness == o.thickness;
    }
};

struct t_bench_layout {
    int32_t stock_row = -1;
    int64_t length = 0;  // board, engine units
    int64_t width = 0;
    std::vector<t_bench_row> rows;  // pieces, then cuts, then wastes
    int32_t quantity = 1;
};

struct t_bench_result {
    std::string error;            // why nothing ran, empty otherwise
    double multiplier = 1;        // engine units per input unit (a power of ten)
    int32_t digits = 0;           // its exponent
    int64_t part_units = 0;       // engine parts fed
    int32_t placed = 0;           // pieces on the layouts
    int32_t sheets = 0;           // sheets used (layouts counted with their quantity)
    double part_area = 0;         // all part units, input units
    double placed_area = 0;       // placed pieces, input units
    double used_sheet_area = 0;   // boards of the used sheets, input units
    double largest_sheet_area = 0;  // largest board offered, input units
    int64_t progress_calls = 0;
    int finished_calls = 0;
    double cpu_seconds = 0;
    double wall_seconds = 0;
    std::vector<t_bench_layout> layouts;
};

// Runs the engine of parameters.rectangular.which_optimization_engine.
// False, with result.error set, when the sizes cannot be scaled to integers
// or there is nothing to optimise.
bool run_sheet_bench(const t_parts_list& parts, const t_stock_list& stock, const t_technical_parameters& parameters,
                     t_bench_result& result);

// ceil(total part area / largest sheet area), 0 without sheets.
int64_t bench_lower_bound(const t_bench_result& result);

// Every layout as "layout;stock;L;W;kind;x1;y1;x2;y2;part;rotated;thickness;quantity"
// lines in input units. False when a write fails.
bool write_bench_layouts(FILE* file, const t_bench_result& result);

// A number of engine units in input units, exactly: v / 10^digits.
std::string bench_number(int64_t value, int32_t digits);

#endif
