// The texts the main window shows at the end of a run for the run summary's
// statuses 8 (a size that cannot be scaled), 9 (not everything placed) and
// 10 (fractions mixed with decimals). Plain code: no toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"
#include "project/run_summary.h"

// Where the grid shows the listed items: entry k is the 0-based grid row of
// the k-th item of a list built from the grid (rows left empty are not
// listed). Without an entry for k the row is k itself.
struct t_listed_rows {
    std::vector<int> parts;
    std::vector<int> stock;
};

// "You cannot mix fractional values with real values!", a blank, the place
// of the first non-integer value, then the place of the first fraction. A
// row below parts_count names a parts row ("PIECES row # n=v "), then up to
// parts_count + stock_count a stock row ("STOCK row # n=v "), beyond that an
// optimisation parameter; the codes -1 to -6 and -11 to -14 name the
// technical parameter; other negative rows add nothing. The decimal is
// written with "%lf", the fraction in the mixed-number text form.
t_string format_mixed_values_message(int32_t non_integer_row, int32_t fraction_row,
                                     const t_mixed_number& fraction_value, int32_t parts_count, int32_t stock_count,
                                     double non_integer_value, const t_listed_rows& rows = t_listed_rows());

// The message for a run summary, "" for a status that shows none.
std::string run_summary_message(const t_run_summary& summary, int32_t parts_count, int32_t stock_count,
                                const t_listed_rows& rows = t_listed_rows());
