/*
 * Prices strip patterns for column generation: given a dual value for each part type, it lays one
 * stock sheet out in parallel strips. A knapsack along each strip picks that strip's contents, and
 * a second knapsack across the sheet picks the mix of strips. generate_strip_pattern lists every
 * allowed orientation of each part type, values the strip each one heads, solves the across
 * knapsack, then solves the chosen strips again to build the layout and the part counts. The rows
 * and columns entry points differ only in which sheet side the strips run along.
 * find_improving_pattern walks the stock types and stops at the first pattern worth more than its
 * sheet's price.
 */
#include "engines/sheet/strip_patterns.h"

#include "engines/sheet/knapsack_patterns.h"
#include "engines/sheet/pattern_layout.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A strip pattern never holds more pieces than this (the layout arrays grow
// with the number of pieces).
const int64_t strip_pattern_piece_limit = 1 << 20;

// One way of laying a part type in a strip: its extent along the strip, its
// height across it (both increased by the kerf) and whether it lies turned.
struct t_strip_candidate {
    int32_t type;
    int32_t along;
    int32_t height;
    uint8_t rotated;
};

// Makes sure the pattern has exactly n quantities.
void size_pattern(t_cutting_pattern& pattern, int32_t n)
{
    // A pattern whose quantity array is null is also replaced, so indices 0..n-1 can be written
    // afterwards.
    if (pattern.parts_count != n || !pattern.parts_quantity)
        pattern = t_cutting_pattern(n);
}

// Makes sure the scratch pattern has at least n quantities.
void grow_scratch(t_cutting_pattern& scratch, int32_t n)
{
    // A larger scratch pattern is kept, so only its first n quantities are meaningful after a
    // solve.
    if (scratch.parts_count < n || !scratch.parts_quantity)
        scratch = t_cutting_pattern(n);
}

// NaN or infinite duals count as 0 so they cannot enter any knapsack value.
double dual_of(const double* duals, int32_t type)
{
    const double d = duals[type];
    return std::isfinite(d) ? d : 0.0;
}

// Returns true only when a layout was built and its value beats threshold. pattern is reset first,
// and it keeps its quantities and layout even when the value falls short.
bool generate_strip_pattern(const double* duals, const t_sheet_part_type* part_types, int32_t num_part_types,
                            const t_sheet_stock_type& sheet, t_cutting_pattern& knapsack, double threshold,
                            int32_t f, int32_t g, int32_t h, t_sheet_pattern& pattern, bool columns)
{
    if (!duals || !part_types || num_part_types <= 0)
        return false;
    size_pattern(pattern, num_part_types);
    pattern.reset();
    // A negative kerf counts as 0. Sizes carry one kerf, which is taken off again: the layout gets
    // sheet.length - kerf and each piece gets along - kerf.
    const int32_t kerf = f > 0 ? f : 0;
    const int32_t int32_max = std::numeric_limits<int32_t>::max();
    // Rejecting sizes at the int32 maximum keeps the later int32 casts of capacities in range.
    if (sheet.length >= int32_max || sheet.width >= int32_max || sheet.length - kerf <= 0 ||
        sheet.width - kerf <= 0)
        return false;

    // Strip coordinates: A along the strips, C across them.
    const int64_t X = sheet.length;
    const int64_t Y = sheet.width;
    // Example: rows on a 2440 x 1220 sheet give A = 2440 and C = 1220. Columns swap them, and the
    // trims and break limits swap with them.
    const int64_t A = columns ? Y : X;
    const int64_t C = columns ? X : Y;
    const int64_t a0 = std::max<int32_t>(columns ? sheet.trim.top_thick : sheet.trim.left_thick, 0);
    const int64_t a1 = std::max<int32_t>(columns ? sheet.trim.bottom_thick : sheet.trim.right_thick, 0);
    const int64_t c0 = std::max<int32_t>(columns ? sheet.trim.left_thick : sheet.trim.top_thick, 0);
    const int64_t c1 = std::max<int32_t>(columns ? sheet.trim.right_thick : sheet.trim.bottom_thick, 0);
    const int64_t break_along = columns ? h : g;
    const int64_t break_across = columns ? g : h;

    std::vector<t_strip_candidate> candidates;
    for (int32_t i = 0; i < num_part_types; ++i) {
        const t_sheet_part_type& type = part_types[i];
        if (type.length - kerf <= 0 || type.width - kerf <= 0 || type.length >= int32_max ||
            type.width >= int32_max)
            continue;
        // turned = 1 swaps length and width. An orientation is kept only when the grain allows it
        // and both extents lie strictly below the sheet's sides.
        for (int turned = 0; turned < 2; ++turned) {
            const bool allowed = turned ? part_type_may_lie_turned(type, sheet.grain)
                                        : part_type_may_lie_unturned(type, sheet.grain);
            const int64_t xe = turned ? type.width : type.length;
            const int64_t ye = turned ? type.length : type.width;
            if (!allowed || xe >= X || ye >= Y)
                continue;
            t_strip_candidate c;
            c.type = i;
            c.along = static_cast<int32_t>(columns ? ye : xe);
            c.height = static_cast<int32_t>(columns ? xe : ye);
            c.rotated = static_cast<uint8_t>(turned);
            candidates.push_back(c);
        }
    }
    const int32_t nc = static_cast<int32_t>(candidates.size());
    if (nc == 0)
        return false;
    grow_scratch(knapsack, nc);

    std::vector<int32_t> along(static_cast<size_t>(nc));
    std::vector<int32_t> heights(static_cast<size_t>(nc));
    for (int32_t c = 0; c < nc; ++c) {
        along[static_cast<size_t>(c)] = candidates[static_cast<size_t>(c)].along;
        heights[static_cast<size_t>(c)] = candidates[static_cast<size_t>(c)].height;
    }
    std::vector<double> values(static_cast<size_t>(nc));
    // The break along less the far trim, floored at 0; for example, g = 50 with a1 = 10 gives 40.
    // Every strip knapsack gets this value.
    const int32_t strip_limit_e = static_cast<int32_t>(std::max<int64_t>(break_along - a1, 0));

    // The strip that candidate k defines: k once, then the knapsack over the
    // candidates that are not higher (and, when lower, lower by at least the
    // break across). found tells whether the knapsack took anything.
    auto fill_strip = [&](int32_t k, bool& found) -> bool {
        const t_strip_candidate& head = candidates[static_cast<size_t>(k)];
        // Capacity is what remains after both trims and the head. For example, A = 2440, a0 = a1 =
        // 10 and a head along of 600 give 1820. A negative capacity means the head alone does not
        // fit, and the strip is skipped.
        const int64_t capacity = A - a0 - a1 - head.along;
        found = false;
        if (capacity < 0 || capacity > int32_max)
            return false;
        for (int32_t c = 0; c < nc; ++c) {
            const t_strip_candidate& other = candidates[static_cast<size_t>(c)];
            // Example: a head of height 400 with a break across of 30 values heights 400 and 350,
            // but gives 380 the value 0, since a step of 20 is too small to cut.
            const bool fits = other.height == head.height ||
                              (other.height < head.height && head.height - other.height >= break_across);
            values[static_cast<size_t>(c)] = fits ? dual_of(duals, other.type) : 0.0;
        }
        found = solve_knapsack_dp(values.data(), along.data(), nc, static_cast<int32_t>(capacity), kerf,
                                  strip_limit_e, knapsack);
        return true;
    };

    std::vector<double> strip_value(static_cast<size_t>(nc), 0.0);
    for (int32_t k = 0; k < nc; ++k) {
        bool found = false;
        if (!fill_strip(k, found))
            continue;
        // A strip is worth its head's dual plus the value of its along knapsack. Strips that were
        // skipped keep the value 0.
        strip_value[static_cast<size_t>(k)] =
            dual_of(duals, candidates[static_cast<size_t>(k)].type) + (found ? knapsack.shadow_cost : 0.0);
    }

    // The across knapsack packs strip heights into the sheet side less both trims, with its own
    // break limit derived like strip_limit_e.
    const int64_t across_capacity = C - c0 - c1;
    if (across_capacity < 0 || across_capacity > int32_max)
        return false;
    const int32_t across_limit_e = static_cast<int32_t>(std::max<int64_t>(break_across - c1, 0));
    if (!solve_knapsack_dp(strip_value.data(), heights.data(), nc, static_cast<int32_t>(across_capacity), kerf,
                           across_limit_e, knapsack))
        return false;
    // These are copied now because the fill_strip calls below reuse knapsack and overwrite its
    // value, its leftover and its quantities.
    const double shadow_cost = knapsack.shadow_cost;
    const double unused = knapsack.unused_length;
    std::vector<int32_t> strip_times(knapsack.parts_quantity, knapsack.parts_quantity + nc);

    // The strips taken, in candidate order, each as often as the knapsack
    // took it; their contents are worked out again.
    std::vector<t_pattern_strip> strips;
    std::vector<t_pattern_piece> pieces;
    std::vector<int64_t> quantities(static_cast<size_t>(num_part_types), 0);
    auto add_piece = [&](const t_strip_candidate& c) {
        t_pattern_piece p;
        p.along = c.along - kerf;
        p.across = c.height - kerf;
        p.type = c.type;
        p.rotated = c.rotated;
        pieces.push_back(p);
        ++quantities[static_cast<size_t>(c.type)];
    };
    int64_t total_pieces = 0;
    for (int32_t k = 0; k < nc; ++k) {
        const int32_t times = strip_times[static_cast<size_t>(k)];
        if (times <= 0)
            continue;
        bool found = false;
        // The first pass did not store each strip's contents, so solving its knapsack again
        // rebuilds them. A failure here abandons the whole pattern.
        if (!fill_strip(k, found))
            return false;
        std::vector<int32_t> contents(static_cast<size_t>(nc), 0);
        if (found)
            std::copy(knapsack.parts_quantity, knapsack.parts_quantity + nc, contents.begin());
        // per_strip starts at 1 for the head. The running total is checked before any pieces are
        // appended, so the arrays never grow past strip_pattern_piece_limit.
        int64_t per_strip = 1;
        for (int32_t c = 0; c < nc; ++c)
            per_strip += contents[static_cast<size_t>(c)];
        total_pieces += per_strip * times;
        if (total_pieces > strip_pattern_piece_limit)
            return false;
        for (int32_t r = 0; r < times; ++r) {
            t_pattern_strip strip;
            strip.height = candidates[static_cast<size_t>(k)].height - kerf;
            strip.first_piece = static_cast<int32_t>(pieces.size());
            add_piece(candidates[static_cast<size_t>(k)]);
            for (int32_t c = 0; c < nc; ++c)
                for (int32_t n = 0; n < contents[static_cast<size_t>(c)]; ++n)
                    add_piece(candidates[static_cast<size_t>(c)]);
            strip.piece_count = static_cast<int32_t>(pieces.size()) - strip.first_piece;
            strips.push_back(strip);
        }
    }

    // The sheet is passed with one kerf taken off. A null layout leaves pattern reset, with no
    // quantities.
    t_sheet_layout* layout = build_strip_layout(
        sheet.length - kerf, sheet.width - kerf, sheet.trim, kerf, columns, strips.data(),
        static_cast<int32_t>(strips.size()), pieces.data(), static_cast<int32_t>(pieces.size()), 0);
    if (!layout)
        return false;
    // Each count fits an int32 because the total is capped at 1 << 20.
    for (int32_t i = 0; i < num_part_types; ++i)
        pattern.parts_quantity[i] = static_cast<int32_t>(quantities[static_cast<size_t>(i)]);
    pattern.shadow_cost = shadow_cost;
    pattern.unused_length = unused;
    pattern.utilized_part_length = layout->covered_area_by_parts_full;
    pattern.layout = layout;
    // True only when compare_within ranks shadow_cost above threshold with a tolerance of 1e-6.
    return compare_within(shadow_cost, threshold, 1e-6) > 0;
}

}  // namespace

bool generate_strip_pattern_rows(const double* duals, const t_sheet_part_type* part_types, int32_t num_part_types,
                                 const t_sheet_stock_type& sheet, t_cutting_pattern& knapsack, double threshold,
                                 int32_t f, int32_t g, int32_t h, t_sheet_pattern& pattern)
{
    return generate_strip_pattern(duals, part_types, num_part_types, sheet, knapsack, threshold, f, g, h, pattern,
                                  false);
}

bool generate_strip_pattern_columns(const double* duals, const t_sheet_part_type* part_types,
                                    int32_t num_part_types, const t_sheet_stock_type& sheet,
                                    t_cutting_pattern& knapsack, double threshold, int32_t f, int32_t g, int32_t h,
                                    t_sheet_pattern& pattern)
{
    return generate_strip_pattern(duals, part_types, num_part_types, sheet, knapsack, threshold, f, g, h, pattern,
                                  true);
}

// Returns 1 with pattern and stock_index set for the first improving pattern, or 0 if none is
// found. Stock types are tried from the last index down, skipping those with quantity <= 0. Each
// sheet's price is the threshold, so a pattern counts only when its dual value exceeds what the
// sheet costs.
int find_improving_pattern(const double* duals, const t_sheet_part_type* part_types, int32_t num_part_types,
                           const t_sheet_stock_type* stock_types, int32_t num_stock_types, int32_t ct,
                           int32_t minimal_break_length, int32_t minimal_break_width, int32_t maximal_cut_length,
                           t_sheet_pattern& pattern)
{
    if (!duals || !part_types || num_part_types <= 0 || !stock_types || num_stock_types <= 0)
        return 0;
    if (ct < 0)
        ct = 0;
    t_cutting_pattern knapsack;
    // A maximal_cut_length of 0 or less means no limit. Otherwise rows need the limit to reach the
    // length less ct, and columns the width less ct. For example, a limit of 2430 with ct = 10
    // allows rows on a sheet of length 2440.
    const bool limited = maximal_cut_length > 0;
    for (int32_t j = num_stock_types - 1; j >= 0; --j) {
        const t_sheet_stock_type& sheet = stock_types[j];
        if (sheet.quantity <= 0)
            continue;
        const int64_t real_length = static_cast<int64_t>(sheet.length) - ct;
        const int64_t real_width = static_cast<int64_t>(sheet.width) - ct;
        if (!limited || maximal_cut_length >= real_length) {
            // Rows are tried before columns for each stock type. minimal_break_length and
            // minimal_break_width become g and h, so rows break along by length and across by
            // width.
            if (generate_strip_pattern_rows(duals, part_types, num_part_types, sheet, knapsack, sheet.price, ct,
                                            minimal_break_length, minimal_break_width, pattern)) {
                pattern.stock_index = j;
                return 1;
            }
        }
        if (!limited || maximal_cut_length >= real_width) {
            if (generate_strip_pattern_columns(duals, part_types, num_part_types, sheet, knapsack, sheet.price, ct,
                                               minimal_break_length, minimal_break_width, pattern)) {
                pattern.stock_index = j;
                return 1;
            }
        }
    }
    return 0;
}
