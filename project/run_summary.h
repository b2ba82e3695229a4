#ifndef TREVALO_PROJECT_RUN_SUMMARY_H
#define TREVALO_PROJECT_RUN_SUMMARY_H

#include <cstdint>

#include "foundation/mixed_number.h"

// Statuses of an optimisation run.
constexpr int32_t run_status_ok = 0;
// A size cannot be scaled to an integer: size_values[0] holds it.
constexpr int32_t run_status_size_not_scalable = 8;
// Not all part units of a material were placed, a material has parts but no
// usable stock, or a material group holds more units than the engines take
// (real_values[0] then holds that number of units).
constexpr int32_t run_status_not_all_placed = 9;
// Sizes with fractions and decimal sizes that are not integers are mixed:
// int_values[0] the first non-integer row, int_values[1] the first fraction
// row, size_values[0] the first size with a fraction, real_values[0] the
// first non-integer decimal size.
constexpr int32_t run_status_mixed_notation = 10;

// The outcome of one run of all optimisations. A new summary has every field
// 0 (sizes 0 0/1); a run sets only the entries its status names.
struct t_run_summary {
    int32_t status;
    int32_t int_values[5];
    t_mixed_number size_values[5];
    double real_values[5];

    t_run_summary();
    t_run_summary(const t_run_summary& other);
    t_run_summary& operator=(const t_run_summary& other);

    // Every field back to 0.
    void clear();
    // Every field equal (sizes within 1e-6, reals exactly).
    bool operator==(const t_run_summary& other) const;
    bool operator!=(const t_run_summary& other) const { return !(*this == other); }
};

#endif
