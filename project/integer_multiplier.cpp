/*
 * Finds one power of ten that turns every size of a material group, or of a shown layout plus a
 * part to insert, into an integer, and scales sizes to the int32 values the engines take. The
 * collectors push pointers to the sizes, in a fixed order, into one value list. search runs
 * find_decimal_multiplier over the whole list, then checks every scaled value against
 * integer_scale_limit with the final multiplier. Multiplier and digits restart at 1 and 0 on each
 * search, so nothing carries over from an earlier group.
 */
#include "project/integer_multiplier.h"

#include <cmath>
#include <vector>

#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "foundation/tolerance.h"

namespace {

// Half away from zero.
double round_half_away(double a)
{
    // Examples: 2.5 gives 3 and -2.5 gives -3. For a scaled value that is already near an integer
    // it gives that integer, which the caller then compares within 1e-6.
    return a < 0 ? -std::floor(-a + 0.5) : std::floor(a + 0.5);
}

// The values of one search in their order; the search only reads them.
typedef std::vector<const t_mixed_number*> t_value_list;

// Only the size-like parameters go in. Counts and flags are not scaled, so they never raise the
// multiplier.
void add_rectangular_parameters(t_value_list& values, const t_technical_parameters& parameters)
{
    const t_rectangular_parameters& r = parameters.rectangular;
    values.push_back(&r.cutter_thickness);
    values.push_back(&r.minimal_break_width);
    values.push_back(&r.minimal_break_length_2d);
    values.push_back(&r.size_tolerance);
    values.push_back(&r.maximal_cut_length);
    values.push_back(&r.minimal_useful_size);
}

void add_linear_parameters(t_value_list& values, const t_technical_parameters& parameters)
{
    const t_linear_parameters& l = parameters.linear;
    values.push_back(&l.cutter_thickness);
    values.push_back(&l.waste_less_equal_to);
    values.push_back(&l.waste_greater_equal_to);
    values.push_back(&l.minimal_useful_size);
}

void add_bands(t_value_list& values, const t_edge_band_sides& band)
{
    values.push_back(&band.top_thick);
    values.push_back(&band.left_thick);
    values.push_back(&band.bottom_thick);
    values.push_back(&band.right_thick);
}

void add_grinding(t_value_list& values, const t_sides_thickness& grinding)
{
    values.push_back(&grinding.top);
    values.push_back(&grinding.left);
    values.push_back(&grinding.bottom);
    values.push_back(&grinding.right);
}

// Pass 1 finds the power of ten, pass 2 checks the range with it.
bool search(const t_value_list& values, double& multiplier, int32_t& digits, t_mixed_number& failed)
{
    // Starting from 1 gives each list the smallest power of ten that it needs itself.
    multiplier = 1.0;
    digits = 0;
    // Pass 1. The multiplier only grows, and a value that is already an integer at the current
    // power leaves it unchanged. Example: 12.5 raises it to 10 (125). Then 0.25 gives 2.5 at 10,
    // so it is raised to 100 (25) with digits 2. The final 100 still serves 12.5 (1250).
    for (const t_mixed_number* value : values) {
        if (!find_decimal_multiplier(*value, multiplier, digits, failed))
            return false;
    }
    // Pass 2 is needed because a value checked early may pass at a small power but overflow at the
    // final one. Example: 200000000 passes at 1, then 0.5 raises the power to 10, and 2000000000
    // is beyond the limit, so `failed` becomes 200000000.
    for (const t_mixed_number* value : values) {
        const double scaled = value->to_double() * multiplier;
        // A value that is not finite fails here too.
        if (!(std::fabs(scaled) <= integer_scale_limit)) {
            failed = *value;
            return false;
        }
    }
    return true;
}

}  // namespace

bool find_decimal_multiplier(const t_mixed_number& value, double& multiplier, int32_t& digits,
                             t_mixed_number& failed)
{
    // The search continues from the multiplier passed in. The 1e-6 test is absolute, on the scaled
    // value. Example: 0.125 at multiplier 1 goes through 1.25 and 12.5 to 125, which leaves
    // multiplier 1000 and digits 3.
    double a = value.to_double() * multiplier;
    for (;;) {
        if (equal_within(a, round_half_away(a), 1e-6))
            return true;
        // a is raised together with the multiplier, so it stays equal to value times multiplier.
        multiplier *= 10.0;
        digits += 1;
        a *= 10.0;
        // Not a number never passes the test above; the growing multiplier
        // ends the loop.
        if (std::fabs(a) > integer_scale_limit || multiplier > integer_scale_limit) {
            failed = value;
            return false;
        }
    }
}

bool compute_integer_multiplier(const t_parts_list& parts, const t_stock_list& stock,
                                const t_technical_parameters& parameters, const t_mixed_number* extra_sizes,
                                int32_t extra_count, int32_t kind, double& multiplier, int32_t& digits,
                                t_mixed_number& failed)
{
    const bool rectangular = kind == scaling_kind_rectangular;
    t_value_list values;
    for (int32_t i = 0; i < parts.count; ++i) {
        const t_part& part = parts.items[i];
        // Skipped rows add no values, so an odd size on an unused row can neither raise the
        // multiplier nor fail the group.
        if (part.quantity == 0 || !part.use_it)
            continue;
        values.push_back(&part.length);
        values.push_back(&part.width);
        if (rectangular) {
            if (parameters.rectangular.subtract_band_thickness_from_part_size)
                add_bands(values, part.edge_band);
            if (parameters.rectangular.add_grinding_thickness_to_part_size)
                add_grinding(values, part.grinding);
        }
    }
    for (int32_t i = 0; i < stock.count; ++i) {
        const t_stock_item& item = stock.items[i];
        if (item.quantity == 0 || !item.use_it)
            continue;
        values.push_back(&item.length);
        values.push_back(&item.width);
        values.push_back(&item.trim.top);
        values.push_back(&item.trim.left);
        values.push_back(&item.trim.right);
        values.push_back(&item.trim.bottom);
    }
    // A kind other than the two constants adds no parameters, only the sizes and the extras.
    if (rectangular)
        add_rectangular_parameters(values, parameters);
    else if (kind == scaling_kind_linear)
        add_linear_parameters(values, parameters);
    // A null extra_sizes adds nothing, whatever extra_count says.
    for (int32_t k = 0; extra_sizes && k < extra_count; ++k)
        values.push_back(&extra_sizes[k]);
    return search(values, multiplier, digits, failed);
}

// Every piece already on the layout brings its band and grinding thicknesses unconditionally. The
// part to be inserted brings them only when the parameter flags ask for them.
bool compute_layout_integer_multiplier(const t_sheet_result& layout, const t_part& part,
                                       const t_technical_parameters& parameters, double& multiplier,
                                       int32_t& digits, t_mixed_number& failed)
{
    t_value_list values;
    values.push_back(&layout.board.length);
    values.push_back(&layout.board.width);
    values.push_back(&layout.board.trim.top);
    values.push_back(&layout.board.trim.left);
    values.push_back(&layout.board.trim.bottom);
    values.push_back(&layout.board.trim.right);
    // A layout with no pieces array contributes its board and trims only.
    for (int32_t j = 0; layout.pieces && j < layout.num_pieces; ++j) {
        const t_placed_part& piece = layout.pieces[j];
        values.push_back(&piece.width);
        values.push_back(&piece.length);
        add_bands(values, piece.edge_band);
        add_grinding(values, piece.grinding);
    }
    add_rectangular_parameters(values, parameters);
    values.push_back(&part.length);
    values.push_back(&part.width);
    if (parameters.rectangular.subtract_band_thickness_from_part_size)
        add_bands(values, part.edge_band);
    if (parameters.rectangular.add_grinding_thickness_to_part_size)
        add_grinding(values, part.grinding);
    return search(values, multiplier, digits, failed);
}

int32_t scale_to_integer(double value, double multiplier)
{
    // floor(x + 0.5) rounds halves upward, so -2.5 gives -2 here, unlike round_half_away. The +0.5
    // also absorbs products such as 12344.9999 for 12.345 x 1000, which gives 12345.
    const double scaled = std::floor(value * multiplier + 0.5);
    // Only a NaN compares unequal to itself.
    if (scaled != scaled)
        return 0;
    if (scaled >= 2147483647.0)
        return 2147483647;
    // -2147483647 - 1 is written this way so that the constant stays an int32 expression.
    if (scaled <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(scaled);
}

int32_t scale_to_integer(const t_mixed_number& value, double multiplier)
{
    return scale_to_integer(value.to_double(), multiplier);
}
