/*
 * Turns a run's parts and sheets into layouts cut from repeated patterns. run_pattern_generation
 * groups parts and sheets into types and adds the kerf to every size. It then loops:
 * select_patterns_by_lp builds one homogeneous grid pattern per part type and has the simplex
 * solver give each pattern a number of repetitions, and whole repetitions are copied onto sheets
 * by append_copy. Each copy consumes type quantities and advances the types' first_part and
 * first_sheet cursors, and emptied types are removed before the next pass. Whatever stays is
 * listed as leftovers; collect_patterns_from_layouts separately turns existing layouts into
 * patterns.
 */
#include "engines/sheet/pattern_generation.h"

#include "engines/linear/simplex_solver.h"
#include "engines/sheet/pattern_layout.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

const int32_t int32_max = std::numeric_limits<int32_t>::max();

// A size increased by the kerf; sizes that would not fit an int32 stay at
// the largest value, which no pattern uses.
int32_t with_kerf(int32_t size, int32_t ct)
{
    // The sum is taken in 64 bits; with size = int32_max - 1 and ct = 5 it would overflow int32,
    // so the size is pinned at int32_max instead.
    const int64_t grown = static_cast<int64_t>(size) + ct;
    return grown >= int32_max ? int32_max : static_cast<int32_t>(grown);
}

// Whether a type size (increased by ct) stands for a real size that a
// pattern can use.
bool usable_size(int32_t size, int32_t ct)
{
    // With ct = 3, a type size of 3 means a real size of 0 and is rejected; int32_max marks a size
    // that overflowed in with_kerf.
    return size < int32_max && static_cast<int64_t>(size) - ct > 0;
}

// The homogeneous pattern of part type i on stock type j, or null.
t_sheet_pattern* homogeneous_pattern(const t_sheet_part_type* part_types, int32_t num_part_types, int32_t i,
                                     const t_sheet_stock_type& sheet, int32_t j, int32_t ct,
                                     int32_t minimal_break_length, int32_t minimal_break_width,
                                     int32_t maximal_cut_length)
{
    const t_sheet_part_type& type = part_types[i];
    const int64_t l = type.length;
    const int64_t w = type.width;
    const int64_t L = sheet.length;
    const int64_t W = sheet.width;
    // A stock type with no sheets left, or with an unusable size, gets no pattern.
    if (sheet.quantity <= 0 || !usable_size(sheet.length, ct) || !usable_size(sheet.width, ct))
        return nullptr;
    // Comparing kerf-grown sizes means one part plus its kerf must fit into the sheet plus one
    // kerf.
    if (L < l || W < w || !part_type_may_lie_unturned(type, sheet.grain))
        return nullptr;

    // The layout is built in real sizes, so the kerf is taken off again here.
    const int64_t real_l = l - ct;
    const int64_t real_w = w - ct;
    const int64_t real_L = L - ct;
    const int64_t real_W = W - ct;
    // A saw that cannot cut along either side of the sheet cannot cut the
    // grid at all: no pattern on this sheet.
    const bool limited = maximal_cut_length > 0;
    if (limited && maximal_cut_length < real_L && maximal_cut_length < real_W)
        return nullptr;
    // Columns are chosen exactly when a limit is set that is shorter than real_L; the check above
    // then guarantees the limit is not shorter than real_W. Example: real_L 2800, real_W 2070 and
    // a limit of 2500 give columns.
    const bool columns = limited && maximal_cut_length < real_L;

    const t_sheet_trim& trim = sheet.trim;
    // The right and bottom sides keep whichever is larger, the trim or the minimal break, and
    // negative values count as 0. Example: L 2803, left trim 10, right trim 5, break 20 and l 503
    // give room_x 2773, so nx is 5.
    const int64_t room_x =
        L - std::max<int64_t>(trim.left_thick, 0) - std::max<int64_t>({trim.right_thick, minimal_break_length, 0});
    const int64_t room_y =
        W - std::max<int64_t>(trim.top_thick, 0) - std::max<int64_t>({trim.bottom_thick, minimal_break_width, 0});
    const int64_t nx = room_x > 0 ? room_x / l : 0;
    const int64_t ny = room_y > 0 ? room_y / w : 0;
    const int64_t count = std::min<int64_t>(type.quantity, nx * ny);
    if (nx <= 0 || ny <= 0 || count <= 0)
        return nullptr;

    // Rows: horizontal strips of height w with up to nx pieces; columns:
    // vertical strips of width l with up to ny pieces.
    const int64_t per_strip = columns ? ny : nx;
    // Ceiling division: with count 7 and per_strip 5 there are 2 strips, and the second holds the
    // remaining 2 pieces.
    const int64_t strip_count = (count + per_strip - 1) / per_strip;
    std::vector<t_pattern_piece> pieces(static_cast<size_t>(count));
    for (t_pattern_piece& p : pieces) {
        // In column mode the piece's along and across sizes swap, so along always follows the
        // strip's direction.
        p.along = static_cast<int32_t>(columns ? real_w : real_l);
        p.across = static_cast<int32_t>(columns ? real_l : real_w);
        p.type = i;
        p.rotated = 0;
    }
    std::vector<t_pattern_strip> strips(static_cast<size_t>(strip_count));
    for (int64_t s = 0; s < strip_count; ++s) {
        t_pattern_strip& strip = strips[static_cast<size_t>(s)];
        strip.height = static_cast<int32_t>(columns ? real_l : real_w);
        strip.first_piece = static_cast<int32_t>(s * per_strip);
        strip.piece_count = static_cast<int32_t>(std::min(per_strip, count - s * per_strip));
    }
    t_sheet_layout* layout = build_strip_layout(
        static_cast<int32_t>(real_L), static_cast<int32_t>(real_W), trim, ct, columns, strips.data(),
        static_cast<int32_t>(strip_count), pieces.data(), static_cast<int32_t>(count), maximal_cut_length);
    // A null layout means the grid could not be cut; the vectors free themselves and no pattern is
    // made.
    if (!layout)
        return nullptr;

    t_sheet_pattern* pattern = new t_sheet_pattern(num_part_types);
    pattern->stock_index = j;
    pattern->parts_quantity[i] = static_cast<int32_t>(count);
    // Here unused_length holds the whole real sheet area, not a waste figure;
    // collect_patterns_from_layouts stores waste_surface in it instead.
    pattern->unused_length = static_cast<double>(real_L) * static_cast<double>(real_W);
    pattern->utilized_part_length = layout->covered_area_by_parts_full;
    pattern->layout = layout;
    return pattern;
}

// Whether the pattern can be applied: a layout whose pieces all have an area
// and name a part type, as many of each type as the pattern's quantities say.
bool pattern_is_applicable(const t_sheet_pattern& pattern, int32_t num_part_types, int32_t num_stock_types)
{
    const t_sheet_layout* layout = pattern.layout;
    if (!layout || !layout->pieces || layout->num_pieces <= 0)
        return false;
    if (pattern.stock_index < 0 || pattern.stock_index >= num_stock_types)
        return false;
    if (!pattern.parts_quantity || pattern.parts_count != num_part_types)
        return false;
    // Counting pieces per type lets any extra, missing or foreign piece reject the pattern, so
    // append_copy can index part_types by piece.part_index and the caller can index stock_types by
    // stock_index.
    std::vector<int64_t> found(static_cast<size_t>(num_part_types), 0);
    for (int32_t k = 0; k < layout->num_pieces; ++k) {
        const t_sheet_piece& p = layout->pieces[k];
        if (p.part_index < 0 || p.part_index >= num_part_types)
            return false;
        if (p.bottom_x <= p.top_x || p.bottom_y <= p.top_y)
            return false;
        ++found[static_cast<size_t>(p.part_index)];
    }
    for (int32_t t = 0; t < num_part_types; ++t)
        if (found[static_cast<size_t>(t)] != pattern.parts_quantity[t])
            return false;
    return true;
}

// Appends one copy of the pattern's layout on the given sheet; its pieces
// take the next parts of their types.
void append_copy(t_sheet_layout_set& set, const t_sheet_pattern& pattern, t_sheet_part_type* part_types,
                 const t_sheet_part* parts, const t_sheet_stock& sheet)
{
    t_sheet_layout* copy = new t_sheet_layout;
    copy->assign(*pattern.layout);
    copy->index_repository = sheet.index;
    // Taken before the layout is added, this is the set's count, which is recorded for the sheet
    // in the map below.
    const int32_t position = set.count();
    for (int32_t k = 0; k < copy->num_pieces; ++k) {
        t_sheet_piece& piece = copy->pieces[k];
        // Parts of one type lie next to each other from first_part, so advancing that cursor hands
        // each piece the next unused part. The piece's part_index, until now a type index, becomes
        // the part's own index.
        t_sheet_part_type& type = part_types[piece.part_index];
        const t_sheet_part& part = parts[type.first_part];
        ++type.first_part;
        piece.part_index = part.index;
        piece.user_data = part.user_data;
        // Both maps are optional and are written only for indices inside the set's ranges.
        if (set.repository_index_where_a_demand_piece_is_placed && part.index >= 0 && part.index < set.num_parts)
            set.repository_index_where_a_demand_piece_is_placed[part.index] = sheet.index;
    }
    if (set.sheet_index_of_a_repository_piece && sheet.index >= 0 && sheet.index < set.num_stocks)
        set.sheet_index_of_a_repository_piece[sheet.index] = position;

    // These are running totals over every appended copy. waste_plus_cuts_coverage adds the sheet
    // area minus the parts' area, and the percentage is recomputed from the totals: for example,
    // 4.5 covered out of 6 gives 75.
    set.covered_area += copy->covered_area_by_parts_full;
    set.num_wastes += copy->num_wastes;
    set.waste += copy->waste_surface;
    set.num_pieces += copy->num_pieces;
    set.num_cuts += copy->num_cuts;
    const double sheet_area = static_cast<double>(copy->L) * static_cast<double>(copy->W);
    set.sheet_area += sheet_area;
    set.waste_plus_cuts_coverage += sheet_area - copy->covered_area_by_parts_full;
    if (set.sheet_area > 0.0)
        set.covered_area_percent = set.covered_area / set.sheet_area * 100.0;
    if (copy->area_max1 > set.surfmax1)
        set.surfmax1 = copy->area_max1;
    // The last_sheet figures always describe the most recently appended copy.
    set.last_sheet_last_x = copy->last_x;
    set.last_sheet_last_y = copy->last_y;
    set.last_sheet_Length = copy->L;
    set.last_sheet_Width = copy->W;
    set.add_layout(copy);
}

// Removes the types whose quantity is 0, keeping the order of the others.
template <typename T>
void remove_empty_types(T* types, int32_t& count)
{
    // This is a stable compaction: quantities 3, 0, 2 become 3, 2 with count 2. Positions shift,
    // so any pattern's stock_index or quantities made before the compaction no longer match.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (types[i].quantity > 0)
            types[kept++] = types[i];
    count = kept;
}

}  // namespace

void make_homogeneous_patterns(const t_sheet_part_type* part_types, int32_t num_part_types,
                               const t_sheet_stock_type* stock_types, int32_t num_stock_types, int32_t ct,
                               int32_t minimal_break_length, int32_t minimal_break_width,
                               int32_t maximal_cut_length, t_list& patterns)
{
    if (!part_types || num_part_types <= 0 || !stock_types || num_stock_types <= 0)
        return;
    // A negative kerf counts as 0.
    if (ct < 0)
        ct = 0;
    for (int32_t i = 0; i < num_part_types; ++i) {
        const t_sheet_part_type& type = part_types[i];
        // Types with no quantity or a size that is unusable after the kerf get no pattern.
        if (type.quantity <= 0 || !usable_size(type.length, ct) || !usable_size(type.width, ct))
            continue;
        for (int32_t j = 0; j < num_stock_types; ++j) {
            t_sheet_pattern* pattern =
                homogeneous_pattern(part_types, num_part_types, i, stock_types[j], j, ct, minimal_break_length,
                                    minimal_break_width, maximal_cut_length);
            if (pattern) {
                append_pattern(patterns, pattern);
                // Only the first stock type in list order that yields a pattern is used, so each
                // part type gets at most one pattern.
                break;
            }
        }
    }
}

bool select_patterns_by_lp(const t_sheet_part_type* part_types, int32_t num_part_types,
                           const t_sheet_stock_type* stock_types, int32_t num_stock_types, t_list& patterns,
                           int32_t ct, int32_t minimal_break_length, int32_t minimal_break_width,
                           int32_t maximal_cut_length)
{
    make_homogeneous_patterns(part_types, num_part_types, stock_types, num_stock_types, ct, minimal_break_length,
                              minimal_break_width, maximal_cut_length, patterns);
    // P counts every pattern in the list, including any that were there before the call.
    const int32_t P = patterns.count;
    const int32_t m = num_part_types;
    if (P <= 0 || m <= 0)
        return false;

    std::vector<double> cost(static_cast<size_t>(P), 0.0);
    std::vector<double> demand(static_cast<size_t>(m), 0.0);
    std::vector<uint8_t> covered(static_cast<size_t>(m), 0);
    int32_t k = 0;
    // k follows list order, so cost[k] belongs to the k-th pattern.
    for (t_list_node* node = patterns.head; node; node = node->next, ++k) {
        const t_sheet_pattern* pattern = sheet_pattern_of(node);
        cost[static_cast<size_t>(k)] = stock_types[pattern->stock_index].price;
        for (int32_t i = 0; i < m; ++i)
            if (pattern->quantity(i) > 0)
                covered[static_cast<size_t>(i)] = 1;
    }
    // A part type that no pattern holds cannot be covered; asking for it
    // would make the whole programme infeasible, so it asks for nothing and
    // its parts stay over for the other ways of cutting.
    for (int32_t i = 0; i < m; ++i)
        demand[static_cast<size_t>(i)] = covered[static_cast<size_t>(i)] ? part_types[i].quantity : 0.0;

    std::vector<double> duals(static_cast<size_t>(m));
    std::vector<double> values(static_cast<size_t>(m));
    std::vector<int32_t> basis(static_cast<size_t>(m));
    std::vector<int32_t> column_map(static_cast<size_t>(P));
    double objective = 0.0;
    t_simplex_solver solver;
    // No extra columns are passed (nullptr, 0). values and basis are per row, and column_map gives
    // each column's position in the list; duals are not read afterwards.
    if (!solver.solve_patterns(patterns, m, cost.data(), demand.data(), nullptr, 0, objective, duals.data(),
                               values.data(), basis.data(), column_map.data()))
        return false;

    // Columns below the number of patterns are patterns (all are free here).
    for (int32_t i = 0; i < m; ++i) {
        const int32_t column = basis[static_cast<size_t>(i)];
        // Column numbers outside 0..P-1 are not patterns and are skipped.
        if (column < 0 || column >= P)
            continue;
        const double value = values[static_cast<size_t>(i)];
        // Values at or below 1e-6, and non-finite values, leave the pattern's repetitions
        // unchanged.
        if (compare_within(value, 0.0, 1e-6) <= 0 || !std::isfinite(value))
            continue;
        const int32_t index = column_map[static_cast<size_t>(column)];
        t_sheet_pattern* pattern = sheet_pattern_of(patterns.node_at(index));
        if (pattern)
            pattern->repetitions = value;
    }
    // The result is true even when no pattern received repetitions.
    return true;
}

void collect_patterns_from_layouts(t_list& patterns, t_list& layouts, const int32_t* part_map,
                                   int32_t part_map_size, int32_t num_part_types, const int32_t* stock_map,
                                   int32_t stock_map_size)
{
    for (t_list_node* node = layouts.head; node; node = node->next) {
        t_sheet_layout* layout = static_cast<t_sheet_layout*>(node->item);
        if (!layout)
            continue;
        // The new pattern takes ownership of the layout; clearing node->item below leaves the list
        // without a reference to it.
        t_sheet_pattern* pattern = new t_sheet_pattern(num_part_types);
        for (int32_t k = 0; layout->pieces && k < layout->num_pieces; ++k) {
            t_sheet_piece& piece = layout->pieces[k];
            int32_t type = -1;
            if (part_map && piece.part_index >= 0 && piece.part_index < part_map_size)
                type = part_map[piece.part_index];
            if (type >= 0 && type < num_part_types)
                ++pattern->parts_quantity[type];
            else
                type = -1;
            // The piece now names its type (or -1) rather than a part, which is the form
            // append_copy expects.
            piece.part_index = type;
        }
        pattern->unused_length = layout->waste_surface;
        pattern->utilized_part_length = layout->covered_area_by_parts_full;
        // When the map is absent or the index lies outside it, stock_index keeps the constructor's
        // value.
        if (stock_map && layout->index_repository >= 0 && layout->index_repository < stock_map_size)
            pattern->stock_index = stock_map[layout->index_repository];
        pattern->layout = layout;
        node->item = nullptr;
        append_pattern(patterns, pattern);
    }
}

void run_pattern_generation(t_sheet_layout_set& set, t_sheet_part* parts, int32_t num_parts, t_sheet_stock* stock,
                            int32_t num_stock, int32_t ct, int32_t minimal_break_length,
                            int32_t minimal_break_width, int32_t maximal_cut_length, t_list& leftover_parts,
                            t_list& leftover_stock)
{
    if (ct < 0)
        ct = 0;
    if (!parts || num_parts < 0)
        num_parts = 0;
    if (!stock || num_stock < 0)
        num_stock = 0;

    t_sheet_part_type* part_types = nullptr;
    t_sheet_stock_type* stock_types = nullptr;
    int32_t num_part_types = 0;
    int32_t num_stock_types = 0;
    int32_t* part_map = nullptr;
    int32_t* stock_map = nullptr;
    int32_t part_map_size = 0;
    int32_t stock_map_size = 0;
    // Both calls allocate the type and map arrays that are deleted with delete[] at the end.
    make_part_types(parts, num_parts, part_types, num_part_types, part_map, part_map_size);
    make_stock_types(stock, num_stock, stock_types, num_stock_types, stock_map, stock_map_size);
    // Every size grows by the kerf. Example: a 500 part and a 2800 sheet with ct 3 become 503 and
    // 2803, and five parts need 2515.
    for (int32_t i = 0; i < num_part_types; ++i) {
        part_types[i].length = with_kerf(part_types[i].length, ct);
        part_types[i].width = with_kerf(part_types[i].width, ct);
    }
    for (int32_t j = 0; j < num_stock_types; ++j) {
        stock_types[j].length = with_kerf(stock_types[j].length, ct);
        stock_types[j].width = with_kerf(stock_types[j].width, ct);
    }

    t_list patterns;
    int32_t passes_used_up = 0;
    // Each pass rebuilds the patterns and the programme from the quantities that remain.
    while (num_part_types > 0 && num_stock_types > 0) {
        free_pattern_list(patterns);
        select_patterns_by_lp(part_types, num_part_types, stock_types, num_stock_types, patterns, ct,
                              minimal_break_length, minimal_break_width, maximal_cut_length);
        if (patterns.count == 0)
            break;

        bool appended = false;
        bool marked = false;
        for (t_list_node* node = patterns.head; node; node = node->next) {
            t_sheet_pattern* pattern = sheet_pattern_of(node);
            // Writing !(>= 1.0) rejects NaN as well as fractions below one whole repetition.
            if (!pattern || !(pattern->repetitions >= 1.0))
                continue;
            // A pattern whose layout does not hold positioned pieces of its
            // own quantities is never applied.
            if (!pattern_is_applicable(*pattern, num_part_types, num_stock_types))
                continue;
            t_sheet_stock_type& sheet_type = stock_types[pattern->stock_index];
            // k is the whole repetitions, capped at 1e18 before the int64 cast, limited by the
            // sheets left and then reduced so that no part type goes negative. Example: 3.7
            // repetitions, 5 sheets and a pattern with 4 of a type that has 10 left give min(3, 5)
            // = 3, then 12 > 10, so k = 10 / 4 = 2.
            int64_t k = std::min<int64_t>(static_cast<int64_t>(std::min(pattern->repetitions, 1e18)),
                                          sheet_type.quantity);
            for (int32_t i = 0; i < num_part_types; ++i) {
                const int64_t per_sheet = pattern->parts_quantity[i];
                if (per_sheet > 0 && part_types[i].quantity < k * per_sheet)
                    k = part_types[i].quantity / per_sheet;
            }
            if (k < 1)
                continue;
            for (int64_t c = 0; c < k; ++c)
                append_copy(set, *pattern, part_types, parts, stock[sheet_type.first_sheet + c]);
            for (int32_t i = 0; i < num_part_types; ++i) {
                // Every copy consumes per_sheet parts of each type. A type that the pattern uses
                // and that reaches 0, or a stock type that reaches 0, marks the arrays for
                // compaction.
                part_types[i].quantity -= static_cast<int32_t>(k * pattern->parts_quantity[i]);
                if (pattern->parts_quantity[i] > 0 && part_types[i].quantity == 0)
                    marked = true;
            }
            pattern->repetitions -= static_cast<double>(k);
            sheet_type.quantity -= static_cast<int32_t>(k);
            sheet_type.first_sheet += static_cast<int32_t>(k);
            if (sheet_type.quantity == 0)
                marked = true;
            appended = true;
        }

        // When no pattern could be applied nothing changed, and another pass would solve the same
        // programme again, so the loop stops.
        if (!appended)
            break;
        bool some_left = false;
        for (t_list_node* node = patterns.head; node; node = node->next) {
            const t_sheet_pattern* pattern = sheet_pattern_of(node);
            if (pattern && pattern->repetitions >= 1.0)
                some_left = true;
        }
        // passes_used_up counts the passes after which no pattern still had a whole repetition;
        // the second such pass ends the loop.
        if (!some_left) {
            free_pattern_list(patterns);
            if (++passes_used_up == 2)
                break;
        }
        // Compaction happens only after something ran out. The patterns are freed right after and
        // rebuilt on the next pass, so their old stock indices never meet the compacted arrays.
        if (marked) {
            remove_empty_types(part_types, num_part_types);
            remove_empty_types(stock_types, num_stock_types);
        }
        free_pattern_list(patterns);
    }
    free_pattern_list(patterns);

    // The leftover lists are filled once, when no more layouts come: each
    // part and sheet that no layout uses is listed exactly once.
    for (int32_t i = 0; i < num_part_types; ++i)
        for (int32_t k = 0; k < part_types[i].quantity; ++k)
            leftover_parts.push_back(&parts[part_types[i].first_part + k]);
    for (int32_t j = 0; j < num_stock_types; ++j)
        for (int32_t k = 0; k < stock_types[j].quantity; ++k)
            leftover_stock.push_back(&stock[stock_types[j].first_sheet + k]);

    // These arrays come from make_part_types and make_stock_types; parts and stock are the
    // caller's and stay untouched here.
    delete[] part_types;
    delete[] stock_types;
    delete[] part_map;
    delete[] stock_map;
}
