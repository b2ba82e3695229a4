/*
 * Fills one free rectangle of a sheet with candidate parts by running several searches and keeping
 * the best layout. First the rectangle is shrunk by the trims of any sheet edges it touches. Then
 * an order-and-orientation search runs on the result, the same search runs on the turned rectangle
 * when that is not square, and genetic search 1 runs on it too. The winner is written back moved
 * by the left and top trims. Decoded pieces land in one shared buffer, and a new best takes that
 * buffer by exchanging array pointers, so nothing is copied. refill_wastes calls run on each waste
 * of a finished layout and splices accepted sub-layouts into it.
 */
#include "engines/sheet/sheet_strip_search.h"

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_geometry.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The shared piece buffer of a run, sized once from the capacity. A better
// individual takes it by exchanging array pointers.
struct t_piece_buffer {
    // The destructor frees all three pointers, so the buffer owns whatever arrays it holds at the
    // end, including ones received from individuals in exchange.
    t_sheet_layout_arrays arrays;

    explicit t_piece_buffer(int32_t capacity) : arrays{nullptr, nullptr, nullptr}
    {
        // With a capacity of zero or less no array is made and pieces stays null.
        if (capacity > 0)
            arrays.pieces = new t_sheet_piece[static_cast<size_t>(capacity)];
    }
    ~t_piece_buffer()
    {
        delete[] arrays.pieces;
        delete[] arrays.cuts;
        delete[] arrays.wastes;
    }
    // A copy would delete the same arrays twice, so copying is ruled out.
    t_piece_buffer(const t_piece_buffer&) = delete;
    t_piece_buffer& operator=(const t_piece_buffer&) = delete;
};

// Exchanges x and y of every piece and waste of a layout found on the turned
// region, with the extents and figures that go with them.
void transpose(t_sheet_individual_3& s)
{
    // Length and width are recomputed from the swapped corners. Example: piece (2,5)-(10,8)
    // becomes (5,2)-(8,10), so its length is 3 and its width 8.
    for (int32_t i = 0; s.pieces && i < s.num_pieces; ++i) {
        t_sheet_piece& p = s.pieces[i];
        std::swap(p.top_x, p.top_y);
        std::swap(p.bottom_x, p.bottom_y);
        p.length = p.bottom_x - p.top_x;
        p.width = p.bottom_y - p.top_y;
    }
    for (int32_t i = 0; s.wastes && i < s.num_wastes; ++i) {
        t_sheet_waste& w = s.wastes[i];
        std::swap(w.top_x, w.top_y);
        std::swap(w.bottom_x, w.bottom_y);
        w.width = w.bottom_x - w.top_x;
        w.height = w.bottom_y - w.top_y;
    }
    // These figures are kept per axis, so they swap along with the coordinates.
    std::swap(s.last_x, s.last_y);
    std::swap(s.profile_steps_x, s.profile_steps_y);
}

// The piece as a waste record of the same corners, its length and width in
// the places of the waste's width and height.
t_sheet_waste as_waste(const t_sheet_piece& p)
{
    t_sheet_waste w(p.top_x, p.top_y, p.bottom_x, p.bottom_y);
    w.width = p.length;
    w.height = p.width;
    return w;
}

// Reading order of the pieces of a genetic search 1 result, by exchange
// passes with the waste position order.
void order_pieces_by_position(t_sheet_piece* pieces, int32_t count)
{
    // This pass swaps whenever the earlier piece compares after a later one. After pass i, slot i
    // holds a piece that no later piece precedes. The cost grows as count squared.
    for (int32_t i = 0; pieces && i < count; ++i)
        for (int32_t k = i + 1; k < count; ++k)
            if (compare_wastes_by_position(as_waste(pieces[i]), as_waste(pieces[k])) == 1)
                std::swap(pieces[i], pieces[k]);
}

// The progress callback of the genetic search 1 run: the search's own
// progress callback, then a stop request of the strip search passed on.
void forward_progress(int64_t user_data)
{
    // user_data carries this search's address, packed where the callback is built in run. Checking
    // stop after the outer callback passes on a stop that was set during or before that call.
    t_sheet_strip_search* self = reinterpret_cast<t_sheet_strip_search*>(static_cast<intptr_t>(user_data));
    self->inner_progress.call();
    if (self->stop && self->inner_search)
        self->inner_search->request_stop();
}

// Keeps negative trims and cutter thickness from growing the working region.
inline int32_t non_negative(int32_t v)
{
    return v > 0 ? v : 0;
}

// Parts equal in length, width and rotation permission form a run. refill_wastes tests fit once
// per run of consecutive equal parts.
bool same_run(const t_sheet_part& a, const t_sheet_part& b)
{
    return a.length == b.length && a.width == b.width && a.allow_rotation == b.allow_rotation;
}

// waste_surface and area_max1..3 of a working layout from its waste list,
// with the insertion rule of the searches.
void evaluate_layout_wastes(t_sheet_work_layout& layout)
{
    // Only the waste fields are set. That is enough for evaluate_wastes, whose figures are then
    // copied back.
    t_sheet_individual_3 figures;
    figures.wastes = layout.wastes;
    figures.num_wastes = layout.num_wastes;
    figures.evaluate_wastes();
    layout.waste_surface = figures.waste_surface;
    layout.area_max1 = figures.area_max1;
    layout.area_max2 = figures.area_max2;
    layout.area_max3 = figures.area_max3;
    figures.wastes = nullptr;  // borrowed
    figures.num_wastes = 0;
}

}  // namespace

// stop starts at 1, so the object is idle until run clears it. With the limit at 1, a search ends
// after its first generation without improvement.
t_sheet_strip_search::t_sheet_strip_search()
    : population(nullptr), population_count(0), turned_population(nullptr), turned_population_count(0), stop(1),
      generations_without_improvement(1), mutation_rate(0.1), inner_search(nullptr)
{
}

t_sheet_strip_search::~t_sheet_strip_search()
{
    // run frees both populations after each search, so these are normally null here.
    free_population(population, population_count);
    free_population(turned_population, turned_population_count);
}

// The search loop reads stop only after a progress call, so a generation in progress still
// finishes.
void t_sheet_strip_search::request_stop()
{
    stop = 1;
    if (inner_search)
        inner_search->request_stop();
}

t_sheet_individual_3* t_sheet_strip_search::make_population(int32_t count, int32_t n, int32_t length,
                                                            int32_t width, int32_t capacity)
{
    // The search lambda always asks for 2N individuals, and N is at least 1, so this branch is not
    // reached from run.
    if (count <= 0)
        return nullptr;
    t_sheet_individual_3* individuals = new t_sheet_individual_3[static_cast<size_t>(count)];
    for (int32_t i = 0; i < count; ++i) {
        t_sheet_individual_3& s = individuals[i];
        // The child slots get genomes as well, because they later take parents by assign.
        s.allocate_genome(n);
        s.L = length;
        s.W = width;
        s.capacity = capacity;
        s.waste_type = parameters.waste_type;
    }
    return individuals;
}

// The parameters are references so the owner's pointer and count are reset in place.
void t_sheet_strip_search::free_population(t_sheet_individual_3*& individuals, int32_t& count)
{
    // delete[] destroys the individuals from the last to the first.
    delete[] individuals;
    individuals = nullptr;
    count = 0;
}

void t_sheet_strip_search::initial_orders(t_sheet_individual_3* individuals, int32_t N, int32_t n,
                                          const t_sheet_part* candidates, int32_t order_kind,
                                          t_lfsr113_random& random)
{
    // Only the first N individuals, the parents, are initialised here. The child slots receive
    // their genomes by copying a parent in each generation.
    if (!individuals || !candidates || n <= 0)
        return;
    for (int32_t i = 0; i < N; ++i) {
        t_sheet_individual_3& s = individuals[i];
        // An individual with a missing or too short genome is left as it is.
        if (!s.order || !s.orientation || s.part_count < n)
            continue;
        // Each rotatable candidate draws one coin per individual, before any shuffle uses the
        // generator.
        for (int32_t c = 0; c < n; ++c)
            s.orientation[c] = (candidates[c].allow_rotation != 0 && random.coin()) ? 1 : 0;
        // order_kind is used only when there is a single individual. Example N=3: individuals 0, 1
        // and 2 take start orders 0, 1 and 2. From individual 5 on, size groups are shuffled.
        if (i == 0)
            order_parts_for_start(N > 1 ? 0 : order_kind, candidates, n, s.order);
        else if (i < 5)
            order_parts_for_start(i, candidates, n, s.order);
        else
            shuffle_size_groups(candidates, n, s.order, random);
    }
}

// A negative count or null candidates is treated as zero parts. The run then still writes an empty
// layout into result.
void t_sheet_strip_search::run(t_sheet_work_layout& result, const t_sheet_part* candidates, int32_t n,
                               const t_sheet_waste& region, const t_sheet_stock& sheet, int32_t order_kind,
                               int32_t capacity, t_factor_pair_table& table, const t_engine_callback& progress)
{
    // 1. The working region: the region less the trims of the sheet edges it
    // reaches (for the whole sheet, all four). The sheet itself is not
    // touched; the searches below see no trims.
    if (n < 0 || !candidates)
        n = 0;
    if (capacity < 0)
        capacity = 0;
    table.extend(n);
    // A trim counts only where the region reaches that sheet edge. Example: a region spanning a
    // 1000-long sheet with left trim 10 and right trim 5 gives work_length 985, and the result is
    // moved by 10.
    const int32_t left = region.top_x == 0 ? non_negative(sheet.trim.left_thick) : 0;
    const int32_t top = region.top_y == 0 ? non_negative(sheet.trim.top_thick) : 0;
    const int32_t right = region.bottom_x == sheet.length ? non_negative(sheet.trim.right_thick) : 0;
    const int32_t bottom = region.bottom_y == sheet.width ? non_negative(sheet.trim.bottom_thick) : 0;
    // The subtraction is done in 64 bits so it cannot overflow. A result of zero or less clamps to
    // 0, which makes searchable false.
    const int64_t wide = static_cast<int64_t>(region.width) - left - right;
    const int64_t high = static_cast<int64_t>(region.height) - top - bottom;
    const int32_t work_length = wide > 0 ? static_cast<int32_t>(wide) : 0;
    const int32_t work_width = high > 0 ? static_cast<int32_t>(high) : 0;
    const int32_t kerf = non_negative(parameters.cutter_thickness);
    // When nothing is searchable, the searches are skipped, but best and best_converted are still
    // completed and one is written to result.
    const bool searchable = n > 0 && capacity > 0 && work_length > 0 && work_width > 0;

    // 2.
    best.release();
    best.allocate(n, capacity);
    best.L = work_length;
    best.W = work_width;
    best.waste_type = parameters.waste_type;
    // N is capped so that 2N still fits in int32.
    int32_t N = parameters.optimization_level > 0 ? parameters.optimization_level : 1;
    if (N > INT32_MAX / 2)
        N = INT32_MAX / 2;
    const int32_t elite = std::min(N, 5);
    stop = 0;
    t_lfsr113_random random;
    random.seed(parameters.random_seed);
    // The buffer is sized after allocate, from best's own capacity, so it matches every
    // individual's capacity.
    t_piece_buffer buffer(best.capacity);
    t_placement_profiles profiles;
    // Reserves max(5n+1, 2*capacity+3) entries, capped at INT32_MAX. Example: n=10 and capacity=40
    // reserve 83.
    profiles.reserve(static_cast<int32_t>(
        std::min<int64_t>(INT32_MAX, std::max<int64_t>(5 * int64_t(n) + 1, 2 * int64_t(best.capacity) + 3))));

    // Steps 3 to 6 on one orientation of the region.
    const auto search = [&](t_sheet_individual_3*& individuals, int32_t& count, t_sheet_individual_3& top_one,
                            const t_sheet_part* parts, int32_t length, int32_t width) {
        // Slots 0 to N-1 hold parents, and slots N to 2N-1 hold their children.
        individuals = make_population(2 * N, n, length, width, best.capacity);
        count = 2 * N;
        initial_orders(individuals, N, n, parts, order_kind, random);
        // Every decode writes into the buffer. take then gives top_one the decoded arrays and
        // hands the buffer top_one's old ones for the next decode.
        const auto decode = [&](t_sheet_individual_3& s) {
            s.decode(parts, length, width, kerf, buffer.arrays.pieces, &profiles);
        };
        const auto take = [&](const t_sheet_individual_3& s) {
            top_one.assign(s);
            swap_layout_arrays(top_one, buffer.arrays);
        };
        for (int32_t i = 0; i < N; ++i) {
            decode(individuals[i]);
            if (individuals[i].is_better(top_one))
                take(individuals[i]);
        }
        // Progress is called once after the first population and again before each generation.
        // stop is read right after each call.
        progress.call();
        int32_t without_improvement = 0;
        for (;;) {
            progress.call();
            if (stop || without_improvement >= generations_without_improvement)
                break;
            bool improved = false;
            for (int32_t j = 0; j < N; ++j) {
                // Parent j's child goes in slot 2N-1-j. Example N=3: parents 0, 1 and 2 fill slots
                // 5, 4 and 3.
                t_sheet_individual_3& child = individuals[2 * N - 1 - j];
                child.assign(individuals[j]);
                child.mutate(parts, j, random, mutation_rate);
                decode(child);
                if (child.is_better(top_one)) {
                    take(child);
                    improved = true;
                }
                // Only the first elite parents are replaced by a better child. The children of
                // later parents stay in their slots until the sort moves them.
                if (j < elite && child.is_better(individuals[j]))
                    individuals[j].assign(child);
            }
            // The bounds 5 and 2N-6 lie between the five elite slots and slots 2N-5 to 2N-1, which
            // hold the elite's children. Below N=6 there is nothing between them.
            if (N >= 6)
                sort_strip_individuals(individuals, 5, 2 * N - 6);
            // Only an improvement of top_one resets the count, not one of an elite parent.
            without_improvement = improved ? 0 : without_improvement + 1;
        }
        // Freeing after each search keeps both population pointers null between runs.
        free_population(individuals, count);
    };

    if (searchable) {
        // 3. to 6.
        search(population, population_count, best, candidates, work_length, work_width);

        // 7., 8. The turned region.
        if (region.width != region.height) {
            // The turned search works on a rotated copy of the candidates.
            std::vector<t_sheet_part> turned(static_cast<size_t>(n));
            rotate_part_list(candidates, n, turned.data());
            best_turned.release();
            best_turned.allocate(n, capacity);
            best_turned.L = work_width;
            best_turned.W = work_length;
            best_turned.waste_type = parameters.waste_type;
            search(turned_population, turned_population_count, best_turned, turned.data(), work_width,
                   work_length);
            // transpose brings the turned layout back to the region's axes and L and W are
            // restored. The three swaps then move its arrays into best, leaving best's old arrays
            // in best_turned to be released at the end.
            if (compare_turned_strip_result(best_turned, best)) {
                transpose(best_turned);
                best_turned.L = best.L;
                best_turned.W = best.W;
                best.assign(best_turned);
                std::swap(best.pieces, best_turned.pieces);
                std::swap(best.cuts, best_turned.cuts);
                std::swap(best.wastes, best_turned.wastes);
            }
        }
    }

    // 10.
    best.complete(work_length, work_width, kerf);

    // 11. Genetic search 1 on the working region, its pieces re-placed by the
    // profile rule. A stop request reaches it through inner_search and its
    // progress callback.
    best_converted.release();
    // best_converted is allocated even when nothing is searchable, so that completing and
    // comparing it always has a layout.
    best_converted.allocate(n, capacity);
    best_converted.L = work_length;
    best_converted.W = work_width;
    best_converted.waste_type = parameters.waste_type;
    if (searchable) {
        t_sheet_genetic_search genetic;
        genetic.parameters = parameters;
        // No cut may be longer than the longer side of the working region.
        genetic.parameters.maximal_cut_length = std::max(work_length, work_width);
        genetic.mutation_rate = mutation_rate;
        genetic.generations_without_improvement = generations_without_improvement;
        genetic.releases_best = 0;
        // room is the working region as a sheet without trims, so genetic search 1 sees the same
        // area as the strip searches.
        t_sheet_stock room = sheet;
        room.length = work_length;
        room.width = work_width;
        room.trim = t_sheet_trim();
        // The run's own result layout is not used; only genetic.best is read afterwards.
        t_sheet_work_layout discarded;
        discarded.part_count = n;
        discarded.allocate();
        discarded.reset();
        // genetic is local, so inner_search is cleared right after its run. That keeps
        // request_stop from reaching it once it is gone.
        inner_search = &genetic;
        inner_progress = progress;
        const t_engine_callback forward(forward_progress, static_cast<int64_t>(reinterpret_cast<intptr_t>(this)));
        genetic.run(discarded, candidates, n, room, order_kind, capacity, table, forward);
        inner_search = nullptr;
        stop = 1;
        // The pieces are put in position order before they are re-placed by the profile rule.
        order_pieces_by_position(genetic.best.pieces, genetic.best.num_pieces);
        best_converted.rebuild_from(genetic.best, candidates, work_length, work_width, kerf);
        genetic.best.release();
    }
    best_converted.complete(work_length, work_width, kerf);

    // 12.
    const t_sheet_individual_3& chosen = compare_converted_strip_result(best_converted, best) ? best_converted : best;
    // The chosen layout lies in working-region coordinates. Shifting by the left and top trims
    // puts it in region coordinates, e.g. a piece at x 0 moves to x 10 for a left trim of 10.
    chosen.write_to(result);
    result.shift_x(left);
    result.shift_y(top);
    // last_x and last_y move only when there are pieces, so an empty layout keeps them unchanged.
    if (result.num_pieces > 0) {
        result.last_x += left;
        result.last_y += top;
    }
    // L and W are the full region, even though the search ran on the smaller working area.
    result.L = region.width;
    result.W = region.height;

    // 13.
    best.release();
    // The arrays are freed between runs, and stop returns to 1 so the object is idle again.
    best_turned.release();
    best_converted.release();
    stop = 1;
}

bool t_sheet_strip_search::refill_wastes(t_sheet_work_layout& layout, const t_sheet_part* parts, int32_t count,
                                         int32_t order_kind, const t_sheet_stock& sheet, t_factor_pair_table& table,
                                         const t_engine_callback& progress)
{
    // Without parts, a repetition table or a waste list there is nothing to fill or mark, and the
    // layout is left as it is.
    if (!parts || count <= 0 || !layout.part_repetition || !layout.wastes)
        return false;
    // Only parts with an entry in the layout can be offered.
    const int32_t offered = std::min(count, layout.repetition_capacity);
    // -1 marks a part not yet placed on the layout.
    const auto unplaced = [&](int32_t a) { return layout.part_repetition[a] == -1; };
    // positions[m] maps candidate m back to its index in parts, so placed candidates can be marked
    // afterwards.
    std::vector<t_sheet_part> candidates(static_cast<size_t>(offered > 0 ? offered : 0));
    std::vector<int32_t> positions(candidates.size());
    bool merged_any = false;

    // The bound is read on every pass, so wastes appended by earlier merges are visited too.
    for (int32_t i = 0; i < layout.num_wastes; ++i) {
        // w is a copy, because slot i is overwritten when the list is shifted below.
        const t_sheet_waste w = layout.wastes[i];
        if (w.width < 1 || w.height < 1)
            continue;
        // The area is computed in double so large wastes cannot overflow int32.
        const double room = static_cast<double>(w.width) * static_cast<double>(w.height);

        // 2. The candidates for w.
        int32_t m = 0;
        for (int32_t a = 0; a < offered;) {
            if (!unplaced(a)) {
                ++a;
                continue;
            }
            // Fit is tested only for the first unplaced part of a run. The whole run then shares
            // its orientation.
            int turned = -1;
            if (piece_fits_in_rectangle(parts[a], w, 0, sheet, parameters))
                turned = 0;
            else if (parts[a].allow_rotation != 0 && piece_fits_in_rectangle(parts[a], w, 1, sheet, parameters))
                turned = 1;
            if (turned < 0) {
                ++a;
                continue;
            }
            int32_t end = a + 1;
            while (end < offered && same_run(parts[end], parts[a]))
                ++end;
            // Parts are taken in order until the next one would push the total area past the
            // waste's area; the rest stay for later wastes. Example: a 10x10 waste and five 4x6
            // parts give sums 24, 48, 72 and 96, and the fifth would make 120, so it is left.
            double sum = 0;
            for (int32_t k = a; k < end; ++k) {
                if (!unplaced(k))
                    continue;
                const double area = static_cast<double>(parts[k].length) * static_cast<double>(parts[k].width);
                if (sum + area > room)
                    break;
                sum += area;
                t_sheet_part& c = candidates[static_cast<size_t>(m)];
                c.assign(parts[k]);
                // A turned candidate gets swapped sides and its stored_rotated flag flipped.
                if (turned) {
                    std::swap(c.length, c.width);
                    c.stored_rotated = c.stored_rotated ? 0 : 1;
                }
                positions[static_cast<size_t>(m)] = k;
                ++m;
            }
            // The loop continues after the whole run, since its fitting parts were handled
            // together.
            a = end;
        }
        if (m == 0)
            continue;

        // 3. A run on w.
        t_sheet_work_layout sub;
        sub.part_count = m;
        sub.L = w.width;
        sub.W = w.height;
        sub.allocate();
        sub.reset();
        // This reuses the object's population fields, which are null between runs. Capacity m
        // bounds the pieces placed.
        run(sub, candidates.data(), m, w, sheet, order_kind, m, table, progress);

        // 4. Taken only when it leaves exactly one waste that differs from w.
        if (sub.num_wastes != 1 || !sub.wastes ||
            (sub.wastes[0].width == w.width && sub.wastes[0].height == w.height))
            continue;
        layout.covered_area_by_parts_full += sub.covered_area_by_parts_full;
        // A 0 in the sub-layout marks candidate k placed, and positions turns it into the part's
        // index in the layout.
        for (int32_t k = 0; k < m && k < sub.repetition_capacity; ++k)
            if (sub.part_repetition[k] == 0)
                layout.part_repetition[positions[static_cast<size_t>(k)]] = 0;
        layout.make_room(layout.num_pieces + sub.num_pieces, 0, layout.num_wastes + sub.num_wastes, 0);
        // The sub-layout lies relative to the waste's corner, so adding w's corner puts it in
        // layout coordinates.
        for (int32_t k = 0; k < sub.num_wastes; ++k) {
            t_sheet_waste moved = sub.wastes[k];
            moved.top_x += w.top_x;
            moved.bottom_x += w.top_x;
            moved.top_y += w.top_y;
            moved.bottom_y += w.top_y;
            layout.wastes[layout.num_wastes++] = moved;
        }
        for (int32_t k = 0; k < sub.num_pieces; ++k) {
            t_sheet_piece moved = sub.pieces[k];
            moved.top_x += w.top_x;
            moved.bottom_x += w.top_x;
            moved.top_y += w.top_y;
            moved.bottom_y += w.top_y;
            layout.pieces[layout.num_pieces++] = moved;
            layout.last_x = std::max(layout.last_x, moved.bottom_x);
            layout.last_y = std::max(layout.last_y, moved.bottom_y);
        }
        // Appended wastes went to the end, so the old waste is still at i. The later entries shift
        // down and keep their order.
        for (int32_t k = i; k + 1 < layout.num_wastes; ++k)
            layout.wastes[k] = layout.wastes[k + 1];
        --layout.num_wastes;
        // The waste figures are recomputed after the list has changed.
        evaluate_layout_wastes(layout);
        merged_any = true;
    }
    return merged_any;
}
