#ifndef TREVALO_PROJECT_INTEGER_MULTIPLIER_H
#define TREVALO_PROJECT_INTEGER_MULTIPLIER_H

#include <cstdint>

#include "foundation/mixed_number.h"

struct t_parts_list;
struct t_stock_list;
struct t_technical_parameters;
struct t_sheet_result;
struct t_part;

// The sheet and linear optimisers work in integers. Before a material group
// is handed to one of them, one power of ten is found by which every size of
// the group and every size-like parameter becomes an integer (within 1e-6);
// sizes then go to the engine as floor(size x multiplier + 0.5) and come back
// divided by the same multiplier.

// No scaled value may exceed this, and the multiplier may not pass it: the
// largest int32 divided by ten, truncated.
constexpr double integer_scale_limit = 214748364.0;

// Kinds of scaling.
constexpr int32_t scaling_kind_linear = 1;
constexpr int32_t scaling_kind_rectangular = 2;

// Raises multiplier (a power of ten, digits its exponent) until value x
// multiplier is an integer within 1e-6. Fails, copying value into `failed`,
// when the scaled value or the multiplier would pass integer_scale_limit;
// multiplier and digits then hold the last power tried. Because the
// multiplier only grows, a sequence of calls ends with the smallest power of
// ten that serves every value of the sequence.
bool find_decimal_multiplier(const t_mixed_number& value, double& multiplier, int32_t& digits,
                             t_mixed_number& failed);

// The multiplier of one material group, in two passes over the same values
// (parts with a quantity other than 0 and use_it set: length, width, and for
// the rectangular kind the band and grinding thicknesses when the parameters
// ask for them; used stock items: length, width, the four trims; the
// parameters of the kind; the extra sizes): the first pass finds the power of
// ten, the second checks that every scaled value stays within the limit (in
// magnitude). The first value that fails ends the search with false and is
// copied into `failed`.
bool compute_integer_multiplier(const t_parts_list& parts, const t_stock_list& stock,
                                const t_technical_parameters& parameters, const t_mixed_number* extra_sizes,
                                int32_t extra_count, int32_t kind, double& multiplier, int32_t& digits,
                                t_mixed_number& failed);

// The same two passes over one shown layout (board, trims, every piece with
// its band and grinding thicknesses), the rectangular parameters and a part
// about to be inserted into the layout.
bool compute_layout_integer_multiplier(const t_sheet_result& layout, const t_part& part,
                                       const t_technical_parameters& parameters, double& multiplier,
                                       int32_t& digits, t_mixed_number& failed);

// floor(value x multiplier + 0.5) as the engines take it; a result outside
// the int32 range (or not a number) is held at the nearest end of the range
// (0 for not a number).
int32_t scale_to_integer(double value, double multiplier);
int32_t scale_to_integer(const t_mixed_number& value, double multiplier);

#endif
