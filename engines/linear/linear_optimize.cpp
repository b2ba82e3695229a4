/*
 * Drives one optimisation run: linear_optimize starts the run, seeds the filler, and either scans
 * a range of stock lengths or does a normal run on the given repository, then reports and ends the
 * run. A normal run sorts and trims copies of the demand and stock (prepare_working_stock), splits
 * the stock into runs of equal attribute, and runs the method portfolio once or per group, merging
 * each group's result into the optimiser's solution. When some piece is angled, the portfolio also
 * runs on straight pieces lengthened by their extra kerf, and relayout_solution re-fills each bar
 * with the real pieces, dropping those that no longer fit; the better solution is kept. The
 * optimiser's solution, groups and repository are shared state written along this path.
 */
#include "engines/linear/linear_optimize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/linear/angle_functions.h"
#include "engines/linear/angled_search.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimizer.h"
#include "foundation/clamp_to_int32.h"
#include "foundation/point.h"
#include "foundation/tolerance.h"

namespace {

// A solution for the same problem as `model`: the four counts, reset.
void set_up_like(t_linear_solution& solution, const t_linear_solution& model)
{
    // Only the four counts are taken from the model, none of its bars or totals; reset is called
    // after they are set.
    solution.num_stock = model.num_stock;
    solution.num_parts = model.num_parts;
    solution.allocated_num_stock = model.allocated_num_stock;
    solution.allocated_num_parts = model.allocated_num_parts;
    solution.reset();
}

void set_counts(t_linear_solution& solution, int32_t num_stock, int32_t num_parts, int32_t allocated_stock,
                int32_t allocated_parts)
{
    solution.num_stock = num_stock;
    solution.num_parts = num_parts;
    solution.allocated_num_stock = allocated_stock;
    solution.allocated_num_parts = allocated_parts;
    solution.reset();
}

void copy_range(const t_repository_piece_list& source, int32_t first, int32_t last, t_repository_piece_list& target)
{
    // Copies entries first .. last inclusive, so first 2 and last 4 give three entries; a reversed
    // range, a range outside the source or a source without items leaves target released.
    if (!source.items || first < 0 || last >= source.count || last < first) {
        target.release();
        return;
    }
    target.allocate(last - first + 1);
    for (int32_t k = first; k <= last; ++k)
        target.items[k - first] = source.items[k];
}

// The runs of equal attribute of a list, as the last index of each run.
template <class T>
void attribute_runs(const T* items, int32_t count, int32_t& run_count, int32_t*& runs)
{
    // The old runs array is freed first, so runs must be null or come from new[]. One pass counts
    // the runs and a second records where each ends: attributes 5, 5, 7, 7, 7, 9 give run_count 3
    // and runs 1, 4, 5. Runs are whole attribute groups only when the list is sorted by attribute.
    delete[] runs;
    runs = nullptr;
    run_count = 0;
    if (!items || count <= 0)
        return;
    int32_t n = 1;
    for (int32_t k = 1; k < count; ++k)
        if (items[k].attribute != items[k - 1].attribute)
            ++n;
    runs = new int32_t[n];
    int32_t r = 0;
    for (int32_t k = 1; k < count; ++k)
        if (items[k].attribute != items[k - 1].attribute)
            runs[r++] = k - 1;
    // The last run always ends at the last item, so it is closed after the loop.
    runs[r] = count - 1;
    run_count = n;
}

void count_cut_pieces(t_linear_optimizer& o)
{
    // Summed in 64 bits over the final solution's bars, skipping null items, then stored in
    // total_cut_pieces.
    int64_t total = 0;
    for (const t_list_node* node = o.solution.bars.head; node; node = node->next) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
        if (bar)
            total += bar->num_utilized;
    }
    o.total_cut_pieces = static_cast<int32_t>(total);
}

// The demand with every piece straight and lengthened by the kerf of its
// sharpest end.
void straight_demand(const t_linear_optimizer& o, const t_demand_piece_list& D, t_demand_piece_list& straight)
{
    // Only length and the two angles change; index and the other fields stay, so placements made
    // on the straight copy still name the real pieces.
    straight.assign(D);
    for (int32_t k = 0; k < straight.count; ++k) {
        t_demand_piece& piece = straight.items[k];
        int64_t length = piece.length;
        length += straight_length_increase(piece, o.BladeWidth, o.SpaceBetweenCuts, o.precision);
        // The sum is made in 64 bits and clamped into the int32 range before it is stored.
        if (length > INT32_MAX)
            length = INT32_MAX;
        if (length < INT32_MIN)
            length = INT32_MIN;
        piece.length = static_cast<int32_t>(length);
        piece.angle_1 = 90.0;
        piece.angle_2 = 90.0;
    }
}

// A portfolio run on the straight demand into S2 (already set up), laid out
// again with the real pieces.
void run_straight(t_linear_optimizer& o, t_linear_solution& S2, const t_demand_piece_list& D,
                  const t_stock_lists& lists)
{
    t_demand_piece_list straight;
    straight_demand(o, D, straight);
    // The portfolio sees straight pieces; relayout_solution then re-fills each bar, in its order,
    // with the optimiser's real demand pieces, so wastes and placements are those of the real
    // pieces.
    run_method_portfolio(o, S2, straight, lists);
    relayout_solution(o, S2);
}

// After a portfolio run on S: when some piece is angled, the run on straight
// copies of the pieces, laid out again, replaces S when it is better.
void angle_rerun(t_linear_optimizer& o, t_linear_solution& S, const t_demand_piece_list& D,
                 const t_stock_lists& lists)
{
    if (all_angles_square(D))
        return;
    t_linear_solution S2;
    set_up_like(S2, S);
    run_straight(o, S2, D, lists);
    // S2 has S's counts, so assigning it keeps a solution of the same shape.
    if (t_linear_solution::better_than(S2, S, 0, o.precision))
        S.assign(S2);
}

void normal_run(t_linear_optimizer& o, t_demand_piece_list& working, t_working_stock& stock)
{
    // Sorted by length before prepare_working_stock, whose trimming compares the first and last
    // pieces with the stock.
    if (working.count >= 2)
        sort_demand_by_length(working, 0, working.count - 1);
    prepare_working_stock(o, working, stock);

    // Both lists are ordered by attribute by now, so each run is one attribute group; stock_groups
    // holds the last by_length position of each group.
    attribute_runs(stock.by_length.items, stock.by_length.count, o.stock_group_count, o.stock_groups);
    attribute_runs(working.items, working.count, o.demand_group_count, o.demand_groups);

    // num_stock and num_parts are the trimmed counts, while the allocated counts stay those of the
    // full repository and demand, sizing the placement arrays.
    set_counts(o.solution, stock.by_length.count, working.count, o.repository.count, o.demand.count);
    if (stock.by_length.count <= 0 || working.count <= 0)
        return;

    // One group is the whole stock, so no slicing or merging is needed.
    if (o.stock_group_count == 1) {
        run_method_portfolio(o, o.solution, working, stock.lists());
        angle_rerun(o, o.solution, working, stock.lists());
        return;
    }

    // The price lists exist only for OptimizationType 1 (prepare_working_stock releases them
    // otherwise), so only then are they sliced.
    const bool by_price = o.OptimizationType == 1;
    int32_t first = 0;
    for (int32_t g = 0; g < o.stock_group_count; ++g) {
        // Group g covers by_length positions first .. last, and the same positions are sliced from
        // every list, which matches one group in each when every list is ordered by attribute
        // first.
        const int32_t last = o.stock_groups[g];
        t_linear_solution group_solution;
        set_up_like(group_solution, o.solution);

        t_working_stock group_stock;
        copy_range(stock.by_length, first, last, group_stock.by_length);
        copy_range(stock.by_length_desc, first, last, group_stock.by_length_desc);
        if (by_price) {
            copy_range(stock.by_price, first, last, group_stock.by_price);
            copy_range(stock.by_price_per_length, first, last, group_stock.by_price_per_length);
        }

        // The pieces that no earlier group placed.
        t_demand_piece_list group_demand;
        group_demand.allocate(working.count);
        int32_t n = 0;
        // A piece is offered when there is no placement array, its index lies outside it or its
        // entry is -1; pieces of every attribute are offered, not only this group's.
        const int32_t* placed = o.solution.repository_index_where_a_demand_piece_is_placed;
        for (int32_t k = 0; k < working.count; ++k) {
            const int32_t index = working.items[k].index;
            const bool unplaced = !placed || index < 0 || index >= o.solution.allocated_num_parts || placed[index] == -1;
            if (unplaced)
                group_demand.items[n++] = working.items[k];
        }
        group_demand.count = n;
        // Once every piece is placed, the remaining groups are not run.
        if (n == 0)
            break;

        run_method_portfolio(o, group_solution, group_demand, group_stock.lists());
        angle_rerun(o, group_solution, group_demand, group_stock.lists());
        // Merged after each group, so the next group's demand already leaves out these placements.
        merge_group_solution(o.solution, group_solution);
        first = last + 1;
    }
}

// Builds n equal bars of the given length: repository entries get price 0 and attribute 0, while
// the working copies carry price equal to length; user_data and index are each bar's position.
void set_scan_bars(t_linear_optimizer& o, t_working_stock& stock, int32_t n, int32_t length)
{
    for (int32_t i = 0; i < n; ++i) {
        t_repository_piece& piece = o.repository.items[i];
        piece.length = length;
        piece.price = 0.0;
        piece.attribute = 0;
        piece.user_data = i;
        piece.index = i;
        t_repository_piece entry = piece;
        entry.price = static_cast<double>(length);
        stock.by_length.items[i] = entry;
        stock.by_length_desc.items[i] = entry;
    }
    // With all entries equal, the price lists are plain copies of by_length.
    if (o.OptimizationType == 1) {
        stock.by_price.assign(stock.by_length);
        stock.by_price_per_length.assign(stock.by_length);
    } else {
        stock.by_price.release();
        stock.by_price_per_length.release();
    }
}

void stock_length_scan(t_linear_optimizer& o, t_demand_piece_list& working, t_working_stock& stock)
{
    const int32_t n = working.count;
    // Nothing to cut: the solution stays empty.
    if (n <= 0 || !working.items) {
        set_counts(o.solution, 0, 0, o.repository.count, o.demand.count);
        return;
    }
    // The repository and the solution are sized to n entries, one per piece.
    o.repository.allocate(n);
    set_counts(o.solution, n, n, n, n);
    t_linear_solution best;
    set_up_like(best, o.solution);
    // prepare_working_stock is not called on this path, so the single group spanning all n bars
    // and both equal flags are set here.
    o.release_groups();
    o.stock_groups = new int32_t[1];
    o.stock_groups[0] = n - 1;
    o.stock_group_count = 1;
    stock.by_length.allocate(n);
    stock.by_length_desc.allocate(n);
    o.all_prices_equal = 1;
    o.all_utilities_equal = 1;
    if (n >= 2)
        sort_demand_by_attribute_and_length(working, 0, n - 1);

    // Starts at the length of the last piece after the sort, raised to min_stock_length, and grows
    // by stock_length_step while within max_stock_length; min 6000, max 6500 and step 250 try
    // 6000, 6250 and 6500. length is 64-bit, so adding the step cannot overflow before the bound
    // check.
    int64_t length = working.items[n - 1].length;
    if (o.min_stock_length > length)
        length = o.min_stock_length;
    int64_t best_length = -1;
    const bool angled = !all_angles_square(working);
    while (o.idle == 0 && length <= o.max_stock_length) {
        const int32_t L = static_cast<int32_t>(length);
        set_scan_bars(o, stock, n, L);
        o.solution.reset();
        run_method_portfolio(o, o.solution, working, stock.lists());
        // Each length is compared with the best so far, not with the previous length, and
        // best_length records the length that gave it.
        if (t_linear_solution::better_than(o.solution, best, 0, o.precision)) {
            best.assign(o.solution);
            best_length = L;
        }
        // The straight layout is also checked against best, so at one length either layout can
        // win.
        if (angled) {
            t_linear_solution S2;
            set_up_like(S2, o.solution);
            run_straight(o, S2, working, stock.lists());
            if (t_linear_solution::better_than(S2, best, 0, o.precision)) {
                best.assign(S2);
                best_length = L;
            }
        }
        // idle is 1 while on_length_done is reported and returns to 0 only when no stop was
        // requested; otherwise the loop condition ends the scan.
        o.idle = 1;
        o.report_results(o.on_length_done);
        if (o.stop_requested == 0)
            o.idle = 0;
        // A step below 1 would never end the scan: only this length is tried.
        if (o.stock_length_step < 1)
            break;
        length += o.stock_length_step;
    }

    // If no length beat the reset best, best_length stays -1 and no stock is rebuilt.
    o.solution.assign(best);
    o.release_groups();
    if (best_length < 0)
        return;
    // One stock piece of the best length per bar; bar b is cut from piece b.
    const int32_t bars = o.solution.bars.count;
    // The repository becomes exactly one bar of the best length per solution bar; three bars give
    // stock 0, 1, 2, utilized_stocks[b] = b, and each placed piece's entry set to its bar's
    // position.
    o.repository.allocate(bars);
    for (int32_t i = 0; i < bars; ++i) {
        t_repository_piece& piece = o.repository.items[i];
        piece.length = static_cast<int32_t>(best_length);
        piece.price = 0.0;
        piece.attribute = 0;
        piece.user_data = i;
        piece.index = i;
    }
    t_linear_solution& s = o.solution;
    // Entries left from the n-bar scan are cleared first, since the new repository may be shorter.
    for (int32_t k = 0; s.utilized_stocks && k < s.allocated_num_stock; ++k)
        s.utilized_stocks[k] = -1;
    int32_t b = 0;
    for (t_list_node* node = s.bars.head; node; node = node->next, ++b) {
        t_bar_result* bar = static_cast<t_bar_result*>(t_list::item_of(node));
        bar->stock_index = b;
        if (s.utilized_stocks && b < s.allocated_num_stock)
            s.utilized_stocks[b] = b;
        for (int32_t k = 0; bar->pieces && k < bar->num_utilized; ++k) {
            const int32_t d = bar->pieces[k].piece_index;
            if (s.repository_index_where_a_demand_piece_is_placed && d >= 0 && d < s.allocated_num_parts)
                s.repository_index_where_a_demand_piece_is_placed[d] = b;
        }
    }
}

}  // namespace

void t_working_stock::release()
{
    // Frees the four ordered copies; the repository they were taken from is not touched.
    by_length.release();
    by_length_desc.release();
    by_price.release();
    by_price_per_length.release();
}

void prepare_working_stock(t_linear_optimizer& o, t_demand_piece_list& D, t_working_stock& stock)
{
    // Outside OptimizationType 1 each price is replaced by the length, so every order and sum
    // involving price follows length instead.
    const bool price_is_length = o.OptimizationType != 1;
    t_repository_piece_list& L1 = stock.by_length;
    L1.assign(o.repository);
    if (price_is_length)
        for (int32_t k = 0; k < L1.count; ++k)
            L1.items[k].price = static_cast<double>(L1.items[k].length);
    if (L1.count > 1)
        sort_stock_by_length_and_price(L1, 0, L1.count - 1, o.precision);

    // Stock shorter than every piece, and pieces longer than every bar, take
    // no part in the run.
    if (L1.count > 0 && D.count > 0)
        while (L1.count > 0 && L1.items[L1.count - 1].length < D.items[0].length)
            --L1.count;
    if (L1.count > 0 && D.count > 0)
        while (D.count > 0 && D.items[D.count - 1].length > L1.items[0].length)
            --D.count;

    // Of each run of identical bars no more than there are pieces.
    if (L1.count > 1) {
        std::vector<t_repository_piece> kept;
        std::vector<t_repository_piece> surplus;
        kept.push_back(L1.items[0]);
        int64_t run = 1;
        for (int32_t k = 1; k < L1.count; ++k) {
            run = stock_pieces_equal(L1.items[k], L1.items[k - 1]) ? run + 1 : 1;
            if (run > D.count)
                surplus.push_back(L1.items[k]);
            else
                kept.push_back(L1.items[k]);
        }
        int32_t at = 0;
        for (const t_repository_piece& piece : kept)
            L1.items[at++] = piece;
        for (const t_repository_piece& piece : surplus)
            L1.items[at++] = piece;
        L1.count = static_cast<int32_t>(kept.size());
    }

    if (D.count > 1)
        sort_demand_by_attribute_and_length(D, 0, D.count - 1);

    t_repository_piece_list& L2 = stock.by_length_desc;
    // L2 is copied from the trimmed, thinned L1 before L1 itself is re-sorted by attribute, length
    // and price.
    L2.assign(L1);
    if (price_is_length)
        for (int32_t k = 0; k < L2.count; ++k)
            L2.items[k].price = static_cast<double>(L2.items[k].length);
    if (L2.count > 1)
        sort_stock_by_attribute_longest_first(L2, 0, L2.count - 1, o.precision);
    if (L1.count > 1)
        sort_stock_by_attribute_length_price(L1, 0, L1.count - 1, o.precision);

    // Stays 1 outside OptimizationType 1; otherwise cleared when any two neighbours in the price
    // order differ exactly.
    o.all_prices_equal = 1;
    if (o.OptimizationType == 1) {
        t_repository_piece_list& L3 = stock.by_price;
        t_repository_piece_list& L4 = stock.by_price_per_length;
        L3.assign(L1);
        L4.assign(L1);
        if (L3.count > 1)
            sort_stock_by_attribute_and_price(L3, 0, L3.count - 1, o.precision);
        if (L4.count > 1)
            sort_stock_by_attribute_and_unit_price(L4, 0, L4.count - 1, o.precision);
        for (int32_t k = 1; k < L3.count; ++k)
            if (L3.items[k].price != L3.items[k - 1].price)
                o.all_prices_equal = 0;
    } else {
        stock.by_price.release();
        stock.by_price_per_length.release();
    }

    o.all_utilities_equal = 1;
    // For OptimizationType 2 the demand's order by attribute and utility replaces its length
    // order, and all_utilities_equal records whether every neighbour's utility matches.
    if (o.OptimizationType == 2 && D.count >= 2) {
        sort_demand_by_attribute_and_utility(D, 0, D.count - 1);
        for (int32_t k = 1; k < D.count; ++k)
            if (D.items[k].utility != D.items[k - 1].utility)
                o.all_utilities_equal = 0;
    }
}

void merge_group_solution(t_linear_solution& target, t_linear_solution& group)
{
    // Merging a solution into itself would double its totals and append its bars onto themselves.
    if (&target == &group)
        return;
    const int32_t bars_before = target.bars.count;
    target.waste += group.waste;
    target.cost += group.cost;
    target.utility += group.utility;
    target.waste_fara_lama += group.waste_fara_lama;
    target.utilized_part_length = saturated_sum(target.utilized_part_length, group.utilized_part_length);
    target.utilized_stock_length = saturated_sum(target.utilized_stock_length, group.utilized_stock_length);
    target.num_wastes = saturated_sum(target.num_wastes, group.num_wastes);
    const int32_t parts = std::min(target.allocated_num_parts, group.allocated_num_parts);
    // Only entries the group set (not -1) overwrite the target, so pieces placed by earlier groups
    // keep their bars.
    if (target.repository_index_where_a_demand_piece_is_placed && group.repository_index_where_a_demand_piece_is_placed)
        for (int32_t k = 0; k < parts; ++k)
            if (group.repository_index_where_a_demand_piece_is_placed[k] != -1)
                target.repository_index_where_a_demand_piece_is_placed[k] =
                    group.repository_index_where_a_demand_piece_is_placed[k];
    // After the append, group bars follow the target's earlier bars, so their positions move by
    // bars_before: with 4 target bars, group stock 7 on group bar 1 becomes target
    // utilized_stocks[7] = 5.
    const int32_t stocks = std::min(target.allocated_num_stock, group.allocated_num_stock);
    if (target.utilized_stocks && group.utilized_stocks)
        for (int32_t k = 0; k < stocks; ++k)
            if (group.utilized_stocks[k] != -1)
                target.utilized_stocks[k] = group.utilized_stocks[k] + bars_before;
    target.bars.append_list(group.bars);
}

double sharpest_end_angle(const t_demand_piece& piece, double precision)
{
    // Each end counts both as cut and as 180 minus it, and the smallest of the four wins; a
    // candidate replaces theta only when compare_within ranks it below. Angles 45 and 120 give
    // candidates 135, 120, 60, so 45.
    double theta = piece.angle_1;
    const double candidates[3] = {180.0 - piece.angle_1, piece.angle_2, 180.0 - piece.angle_2};
    for (double candidate : candidates)
        if (compare_within(candidate, theta, precision) < 0)
            theta = candidate;
    return theta;
}

int64_t straight_length_increase(const t_demand_piece& piece, int32_t blade_width, double space_between_cuts,
                                 double precision)
{
    // Far beyond any bar: a kerf this wide already keeps the piece off every
    // bar, and the sums below stay finite.
    const double cap = 4294967296.0;
    // k is the kerf across the sharpest end, blade_width / cos(90 - theta), rounded up unless its
    // fraction is within precision. Blade 4 at theta 45 gives 5.657, so k = 6 and the increase is
    // 6 - 4 = 2 plus the truncated space; at theta 90, k = 4 and only the space is added.
    double k = 0.0;
    if (blade_width != 0) {
        const double theta = sharpest_end_angle(piece, precision);
        const double c = std::cos((90.0 - theta) * 3.141592653589793 / 180.0);
        // A cosine at or below 0 takes the cap; !(k < cap) also sends NaN to the cap.
        k = c > 0.0 ? blade_width / c : cap;
        if (!(k < cap))
            k = cap;
        if (k > -cap && k - std::trunc(k) > precision)
            k = std::trunc(k) + 1.0;
        k = std::trunc(k);
    }
    // The space is truncated toward zero; NaN or a value at or below -cap counts as 0.
    double space = std::trunc(space_between_cuts);
    if (!(space < cap))
        space = cap;
    if (!(space > -cap))
        space = 0.0;
    return static_cast<int64_t>(k) - blade_width + static_cast<int64_t>(space);
}

void relayout_solution(t_linear_optimizer& o, t_linear_solution& S)
{
    if (S.bars.count == 0 || !o.filler)
        return;
    t_bar_filler& filler = *o.filler;
    filler.ox_allowed = o.OxRotationAllowed != 0;
    filler.oy_allowed = o.OyRotationAllowed != 0;
    filler.oz_allowed = o.OzRotationAllowed != 0;
    // Fill-derived totals are reset and summed again below; cost and utilized_stock_length are
    // only lowered for bars that are dropped.
    S.num_wastes = 0;
    S.waste = 0.0;
    S.waste_fara_lama = 0.0;
    S.utilized_part_length = 0;
    t_demand_piece_list demand;
    // Every bar is filled against the optimiser's full demand, so piece_index values index this
    // copy.
    demand.assign(o.demand);

    bool removed = false;
    std::vector<uint8_t> kept;
    t_list_node* previous = nullptr;
    for (t_list_node* node = S.bars.head; node;) {
        t_bar_result* bar = static_cast<t_bar_result*>(t_list::item_of(node));
        const int32_t n = (bar && bar->pieces) ? bar->num_utilized : 0;
        int32_t placed = 0;
        t_fill_order order;
        std::vector<t_bar_slot> slots(n > 0 ? n : 1);
        if (n > 0) {
            // The order lists the bar's pieces as they lie, ended by -1, and order_fill places
            // them in that order on a bar of this length with the optimiser's kerf, space, width
            // and piece limit.
            order.allocate(n + 1);
            for (int32_t k = 0; k < n; ++k)
                order.order[k] = bar->pieces[k].piece_index;
            order.order[n] = -1;
            filler.bar_length = bar->length;
            filler.max_pieces = o.MaxPiecesPerBar;
            filler.space_between_cuts = o.SpaceBetweenCuts;
            filler.blade_width = o.BladeWidth;
            filler.profile_width = o.Width;
            filler.tolerance = o.precision;
            filler.order_fill(n, demand, order, placed, slots.data());
            // A count outside 0 .. n is taken as nothing placed, and the bar is then dropped.
            if (placed < 0 || placed > n)
                placed = 0;
        }
        if (!bar) {
            node = node->next;
            continue;
        }

        // Pieces that no longer fit leave the bar and are unplaced again.
        if (placed < n) {
            // Each placed slot marks the first unmarked bar piece with its index, so a repeated
            // index is matched once per slot; unmarked pieces lose their placement.
            kept.assign(n, 0);
            for (int32_t j = 0; j < placed; ++j)
                for (int32_t k = 0; k < n; ++k)
                    if (!kept[k] && bar->pieces[k].piece_index == slots[j].piece_index) {
                        kept[k] = 1;
                        break;
                    }
            for (int32_t k = 0; k < n; ++k) {
                const int32_t d = bar->pieces[k].piece_index;
                if (kept[k] || d < 0 || d >= S.allocated_num_parts || !S.repository_index_where_a_demand_piece_is_placed)
                    continue;
                S.repository_index_where_a_demand_piece_is_placed[d] = -1;
            }
            // The bar's utility is recomputed from the placed pieces and the difference applied to
            // the solution's total.
            double utility = 0.0;
            for (int32_t j = 0; j < placed; ++j) {
                const int32_t d = slots[j].piece_index;
                if (d >= 0 && d < demand.count)
                    utility += demand.items[d].utility;
            }
            S.utility += utility - bar->utility;
            bar->utility = utility;
        }
        for (int32_t j = 0; j < placed; ++j)
            bar->pieces[j] = slots[j];
        bar->num_utilized = placed;
        if (placed == 0) {
            // A bar without pieces is no bar.
            S.utilized_stock_length = saturated_sum(S.utilized_stock_length, -static_cast<int64_t>(bar->length));
            S.cost -= bar->cost;
            S.utility -= bar->utility;
            delete bar;
            node = S.bars.erase_node(node, previous);
            removed = true;
            continue;
        }
        bar->utilized_part_length = order.placed_length;
        S.utilized_part_length = saturated_sum(S.utilized_part_length, order.placed_length);

        // The closing cut is blade_width, or for CutNotMatchedAngles 1 the blade across the last
        // piece's flipped end angle folded to at most 90: blade 4 at theta 60 gives 4 / cos 30 =
        // 4.62.
        double closing = static_cast<double>(o.BladeWidth);
        if (o.CutNotMatchedAngles == 1) {
            const int32_t last = bar->pieces[placed - 1].piece_index;
            if (last >= 0 && last < demand.count) {
                double theta = flipped_end_angle(bar->pieces[placed - 1], demand.items[last]);
                if (theta > 90.0)
                    theta = 180.0 - theta;
                closing = o.BladeWidth / std::cos(degrees_to_radians(90.0 - theta));
            }
        }
        // Waste is floored at 0 (NaN too) and counts toward num_wastes only above 1e-6;
        // waste_without_blade ignores the kerf.
        double waste = bar->length - order.used_length - closing;
        if (!(waste > 0.0))
            waste = 0.0;
        bar->waste = waste;
        bar->waste_without_blade = bar->length - order.net_length;
        S.waste += waste;
        S.waste_fara_lama += bar->waste_without_blade;
        if (waste > 1e-6)
            S.num_wastes += 1;
        previous = node;
        node = node->next;
    }

    // Dropped bars shift the positions of later ones, so utilized_stocks is rebuilt from each
    // bar's stock_index: bars on stocks 3, 5, 8 with the middle one dropped give [3] = 0, [8] = 1
    // and -1 elsewhere.
    if (removed && S.utilized_stocks) {
        for (int32_t k = 0; k < S.allocated_num_stock; ++k)
            S.utilized_stocks[k] = -1;
        int32_t position = 0;
        for (const t_list_node* node = S.bars.head; node; node = node->next, ++position) {
            const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
            if (bar && bar->stock_index >= 0 && bar->stock_index < S.allocated_num_stock)
                S.utilized_stocks[bar->stock_index] = position;
        }
    }
}

void linear_optimize(t_linear_optimizer& o)
{
    // The fill methods work only while the run that begin_run starts is active.
    o.begin_run();
    t_demand_piece_list working;
    working.assign(o.demand);
    if (o.filler) {
        // Both the filler's generator and its seed field take RandomSeed at every run.
        o.filler->random.seed(static_cast<uint32_t>(o.RandomSeed));
        o.filler->seed = static_cast<uint32_t>(o.RandomSeed);
    }
    // Every statistics slot starts with -1 in each field, and best_method is reset to -1 with
    // them.
    for (int32_t k = 0; k < t_linear_optimizer::method_slot_count; ++k) {
        t_method_statistics& slot = o.method_statistics[k];
        slot.utilized_part_length = -1;
        slot.utilized_stock_length = -1;
        slot.seconds = -1.0;
        slot.waste = -1.0;
        slot.cost = -1.0;
    }
    o.best_method = -1;

    t_working_stock stock;
    if (o.filler) {
        // Stock lengths are scanned only when 0 < min_stock_length <= max_stock_length; otherwise
        // the repository as given is used. Without a filler neither runs.
        if (0 < o.min_stock_length && o.min_stock_length <= o.max_stock_length)
            stock_length_scan(o, working, stock);
        else
            normal_run(o, working, stock);
    }

    // idle is set before the final report, and the solution is released right after on_finished is
    // reported.
    o.idle = 1;
    stock.release();
    working.release();
    count_cut_pieces(o);
    o.report_results(o.on_finished);
    o.solution.release();
    // The scan settings return to 0, 0 and step 1, so the next run is a normal run unless they are
    // set again.
    o.min_stock_length = 0;
    o.max_stock_length = 0;
    o.stock_length_step = 1;
    o.end_run();
}

void t_linear_optimizer::Optimize()
{
    linear_optimize(*this);
}
