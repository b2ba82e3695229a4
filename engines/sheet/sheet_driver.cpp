/*
 * Builds sorted working copies of the caller's parts and sheets, then runs repeated searches whose
 * best result set is handed to the finished callback. Within one search, sheets are swept group by
 * group, each sheet is offered the parts that fit it, and a filler engine fills it. The filler
 * reports finished layouts through on_layout_done, where accept_layout keeps the best layout of
 * the current sweep, undoing the sweep's earlier placements through part_marks and stock_marks.
 * Call order matters: begin_working_run allocates and prepares, make_stock_groups needs the
 * prepared working stock, run_multi_start allocates the per-run state, and free_working_arrays
 * releases everything at the end.
 */
#include "engines/sheet/sheet_driver.h"

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_filler.h"
#include "engines/sheet/sheet_optimizer.h"

#include <algorithm>
#include <cstdint>

// The multi-start driver of the sheet optimiser: working copies, priority
// groups, the two phases of single runs, the sheet-by-sheet sweeps of one run
// and the accept step that keeps the best layout of a sweep.

namespace {

// The seed of the next run; it wraps round instead of overflowing.
int32_t next_seed(int32_t seed)
{
    // Adding in unsigned arithmetic avoids signed overflow, so 2147483647 is followed by
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(seed) + 1u);
}

// The part fits when it fits either way round; grain and trims are not considered here, since this
// only counts candidate sheets for fit_count.
bool sheet_fits_part(const t_sheet_stock& sheet, const t_sheet_part& part)
{
    return (sheet.length >= part.length && sheet.width >= part.width) ||
           (sheet.length >= part.width && sheet.width >= part.length);
}

// Nulls the pointer after deleting, so a second call on the same pointer deletes nothing.
template <typename T>
void free_array(T*& array)
{
    delete[] array;
    array = nullptr;
}

}  // namespace

// Each output array must hold as many entries as the matching input array. Each working copy
// stores its input position in index. part_position maps an input position to the part's position
// after sorting, or -1 for a part that was skipped.
void prepare_working_copies(const t_sheet_part* parts, int32_t num_parts, const t_sheet_stock* stock,
                            int32_t num_stock, t_sheet_part* working_parts, int32_t& num_working_parts,
                            t_sheet_stock* working_stock, int32_t& num_working_stock, int32_t* stock_order,
                            int32_t* part_order, int32_t* part_position)
{
    num_working_stock = 0;
    for (int32_t k = 0; stock && k < num_stock; ++k) {
        // Sheets with a zero or negative side are dropped, so num_working_stock can be smaller
        // than num_stock.
        if (stock[k].length <= 0 || stock[k].width <= 0)
            continue;
        t_sheet_stock& sheet = working_stock[num_working_stock];
        sheet.assign(stock[k]);
        sheet.index = k;
        stock_order[num_working_stock] = k;
        ++num_working_stock;
    }
    // stock_order is permuted together with the sheets, so it still gives each sorted sheet's
    // input position.
    sort_stock_by_priority_and_area(working_stock, stock_order, 0, num_working_stock - 1);

    num_working_parts = 0;
    for (int32_t p = 0; parts && p < num_parts; ++p) {
        // Set before the size check so that skipped parts keep -1.
        part_position[p] = -1;
        if (parts[p].length <= 0 || parts[p].width <= 0)
            continue;
        t_sheet_part& part = working_parts[num_working_parts];
        part.assign(parts[p]);
        part.index = p;
        // fit_count counts the working sheets that hold the part in either orientation; for
        // example, a part fitting 2 of 3 sheets gets 2.
        part.fit_count = 0;
        for (int32_t s = 0; s < num_working_stock; ++s)
            if (sheet_fits_part(working_stock[s], part))
                ++part.fit_count;
        part_order[num_working_parts] = p;
        ++num_working_parts;
    }
    sort_parts_by_fit_and_area(working_parts, part_order, nullptr, 0, num_working_parts - 1);
    // Inverts part_order; for example, if input part 4 is sorted to position 0, then
    // part_position[4] becomes 0.
    for (int32_t w = 0; w < num_working_parts; ++w)
        part_position[part_order[w]] = w;
}

// The result is q times g. q counts how many parts, starting from the last working part, can be
// subtracted from the last sheet's area before it reaches zero; each subtraction uses that part's
// length times the last part's width. g counts the runs of adjacent sheets that differ in size.
// Example: a last sheet of 100x50 (area 5000), a last width of 10 and parts 20 long take 200 each,
// so the 25th subtraction hits 0 and q is 24; sheet sizes A, A, B give g = 2, so the result is 48.
int64_t sheet_size_class(const t_sheet_part* working_parts, int32_t num_working_parts,
                         const t_sheet_stock* working_stock, int32_t num_working_stock)
{
    if (num_working_parts <= 0 || num_working_stock <= 0)
        return 0;
    const t_sheet_stock& last_sheet = working_stock[num_working_stock - 1];
    double area = double(last_sheet.length) * double(last_sheet.width);
    const double w = double(working_parts[num_working_parts - 1].width);
    int64_t q = 0;
    for (int32_t p = num_working_parts - 1; p >= 0; --p) {
        area -= double(working_parts[p].length) * w;
        if (area <= 0.0)
            break;
        ++q;
    }
    int64_t g = 1;
    for (int32_t f = 1; f < num_working_stock; ++f)
        if (working_stock[f].length != working_stock[f - 1].length ||
            working_stock[f].width != working_stock[f - 1].width)
            ++g;
    return q * g;
}

// Larger j values get fewer first-phase runs. For the second phase, the optimisation level is
// capped by j, and d is derived from the cap. Example: j = 48 with level 250 gives cap 250 and d =
// 7 * (2 + 1) = 21, hence 10 runs; j = 300 with level 150 gives d = 6, hence 3 runs; any j from
// 601 up leaves d at 0, hence 1 run.
t_sheet_run_budget sheet_run_budget(int64_t j, int32_t level, int32_t num_working_parts)
{
    t_sheet_run_budget budget;
    if (j <= 199) {
        budget.runs_per_pass = 10;
        budget.generations_without_improvement = 10;
    } else if (j <= 500) {
        budget.runs_per_pass = 5;
        budget.generations_without_improvement = 5;
    } else if (j <= 1000) {
        budget.runs_per_pass = 3;
        budget.generations_without_improvement = 6;
    } else if (j <= 1999) {
        budget.runs_per_pass = 2;
        budget.generations_without_improvement = 5;
    } else {
        budget.runs_per_pass = 1;
        budget.generations_without_improvement = 5;
    }
    // A single part overrides the table above, whatever j is.
    if (num_working_parts == 1) {
        budget.runs_per_pass = 1;
        budget.generations_without_improvement = 3;
    }

    // The second phase: a capped level and a number of runs d, both by j.
    int32_t cap = 0;
    int32_t d = 0;  // 0: exactly one run
    if (j >= 10001) {
        cap = std::min(level, 10);
    } else if (j >= 5001) {
        cap = std::min(level, 20);
    } else if (j >= 1001) {
        cap = std::min(level, 100);
    } else if (j >= 601) {
        cap = std::min(level, 200);
    } else if (j >= 501) {
        cap = std::min(level, 200);
        d = 2 * (cap / 100) + 2;
    } else if (j >= 401) {
        cap = std::min(level, 300);
        d = 2 * (cap / 100 + 1);
    } else if (j >= 200) {
        cap = std::min(level, 300);
        d = 3 * (cap / 100 + 1);
    } else if (j >= 101) {
        cap = std::min(level, 300);
        d = 4 * (cap / 100 + 1);
    } else if (j == 100) {
        cap = std::min(level, 400);
        d = 4 * (cap / 100 + 1);
    } else if (j >= 50) {
        cap = std::min(level, 400);
        d = 5 * (cap / 100 + 1);
    } else {
        cap = std::min(level, 400);
        d = 7 * (cap / 100 + 1);
    }
    int32_t runs = 1;
    if (d > 20)
        runs = 10;
    else if (d > 10)
        runs = 5;
    else if (d > 5)
        runs = 3;
    else if (d > 3)
        runs = 2;
    budget.level = cap;
    // A capped level below 6 skips the second phase; for example, level 5 gives 0 second-phase
    // runs even though runs is at least 1.
    budget.second_phase_runs = cap >= 6 ? runs : 0;
    return budget;
}

// idle is 0 while working; the progress hook and the loops check it to wind down early. results is
// cleared right after finished returns, so the finished callback is the only place where the
// layouts can be read.
void t_sheet_optimizer::optimize(const t_engine_callback& progress, const t_engine_callback& finished)
{
    // Without parts or sheets there is nothing to do and nothing to report;
    // the component stays idle.
    if (!parts || num_parts <= 0 || !stock || num_stock <= 0)
        return;

    run_progress = progress;
    idle = 0;
    int32_t caller_break_width = 0;
    int32_t caller_break_length = 0;
    begin_working_run(caller_break_width, caller_break_length);

    // Every part or every sheet had a non-positive side; finished is still called, with no layouts
    // and zero placed pieces.
    if (num_working_stock == 0 || num_working_parts == 0) {
        idle = 1;
        restore_minimal_breaks(caller_break_width, caller_break_length);
        total_placed_pieces = 0;
        finished.call();
        results.clear();
        reset_cursor();
        free_working_arrays();
        return;
    }

    make_stock_groups();
    t_factor_pair_table table;
    // The same table is handed to every fill call of every run.
    run_multi_start(table);
    free_stock_groups();

    idle = 1;
    total_placed_pieces = 0;
    for (t_list_node* node = results.layouts.head; node; node = node->next) {
        t_sheet_layout* layout = static_cast<t_sheet_layout*>(node->item);
        if (!layout)
            continue;
        // Second cuts are made only for engine_2, just before the layouts are handed over.
        if (engine_2)
            layout->make_second_cuts();
        total_placed_pieces += layout->num_pieces;
    }

    run_set.clear();
    // Puts back the caller's values, including any -1 that begin_working_run replaced.
    restore_minimal_breaks(caller_break_width, caller_break_length);
    finished.call();
    results.clear();
    reset_cursor();
    free_working_arrays();
}

// The arrays are sized by the input counts because the working counts are only known after
// prepare_working_copies. The caller's break values are returned so that optimize can restore them
// afterwards.
void t_sheet_optimizer::begin_working_run(int32_t& caller_break_width, int32_t& caller_break_length)
{
    // The run keeps its own input counts: after a stop request the caller may
    // already feed new input while the run winds down.
    run_input_parts = num_parts;
    run_input_stock = num_stock;
    free_working_arrays();
    working_stock = new t_sheet_stock[size_t(num_stock)];
    working_parts = new t_sheet_part[size_t(num_parts)];
    stock_order = new int32_t[size_t(num_stock)];
    part_order = new int32_t[size_t(num_parts)];
    part_position = new int32_t[size_t(num_parts)];
    candidate_to_part = new int32_t[size_t(num_parts)];

    // Breaks not set take the other one's value, or 0 when neither is set.
    caller_break_width = parameters.minimal_break_width;
    caller_break_length = parameters.minimal_break_length;
    // Example: a width of -1 with a length of 12 gives 12 for both.
    if (parameters.minimal_break_width == -1) {
        if (parameters.minimal_break_length == -1) {
            parameters.minimal_break_width = 0;
            parameters.minimal_break_length = 0;
        } else {
            parameters.minimal_break_width = parameters.minimal_break_length;
        }
    } else if (parameters.minimal_break_length == -1) {
        parameters.minimal_break_length = parameters.minimal_break_width;
    }

    prepare_working_copies(parts, num_parts, stock, num_stock, working_parts, num_working_parts, working_stock,
                           num_working_stock, stock_order, part_order, part_position);
}

void t_sheet_optimizer::restore_minimal_breaks(int32_t caller_break_width, int32_t caller_break_length)
{
    parameters.minimal_break_width = caller_break_width;
    parameters.minimal_break_length = caller_break_length;
}

// candidate_to_run_part is sized by the input part count, which bounds the number of candidates
// offered for a sheet. The mark arrays hold one byte per working part and per working sheet, and
// run_once clears them.
void t_sheet_optimizer::prepare_run_state()
{
    // run_set is indexed by the input positions of parts and sheets.
    run_set.num_stocks = run_input_stock;
    run_set.num_parts = run_input_parts;
    free_array(candidate_to_run_part);
    candidate_to_run_part = new int32_t[size_t(run_input_parts)];
    free_array(part_marks);
    free_array(stock_marks);
    part_marks = new uint8_t[size_t(num_working_parts)];
    stock_marks = new uint8_t[size_t(num_working_stock)];
}

// Groups are maximal runs of adjacent sheets with equal priority; stock_group_ends[g] is the last
// sheet of group g. Example: priorities 1, 1, 2 give ends {1, 2}, stock_group_of_sheet {0, 0, 1}
// and 2 groups.
void t_sheet_optimizer::make_stock_groups()
{
    free_stock_groups();
    if (num_working_stock <= 0)
        return;
    stock_group_ends = new int32_t[size_t(num_working_stock)];
    stock_group_of_sheet = new int32_t[size_t(num_working_stock)];
    num_stock_groups = 0;
    for (int32_t f = 0; f < num_working_stock; ++f) {
        if (f > 0 && working_stock[f].priority != working_stock[f - 1].priority)
            ++num_stock_groups;
        stock_group_ends[num_stock_groups] = f;
        stock_group_of_sheet[f] = num_stock_groups;
    }
    ++num_stock_groups;
}

void t_sheet_optimizer::free_stock_groups()
{
    free_array(stock_group_ends);
    free_array(stock_group_of_sheet);
    num_stock_groups = 0;
}

// Each run writes into run_set, and run_set replaces results only when is_better_than ranks it
// first. The idle check comes after the comparison, so a run that was stopped can still be kept.
// parameters.random_seed is changed during the runs and set back to s0 at the end.
void t_sheet_optimizer::run_multi_start(t_factor_pair_table& table)
{
    const int64_t j = sheet_size_class(working_parts, num_working_parts, working_stock, num_working_stock);

    // Both sets are indexed by the input positions of parts and sheets.
    prepare_run_state();
    results.num_stocks = run_input_stock;
    results.num_parts = run_input_parts;

    const t_sheet_run_budget budget = sheet_run_budget(j, parameters.optimization_level, num_working_parts);
    generations_without_improvement = budget.generations_without_improvement;

    results.reset();
    reset_cursor();
    const int32_t s0 = parameters.random_seed;
    bool stopped = false;

    // First phase: level-1 runs, one pass per initial order.
    for (int32_t k = 0; k < passes && !stopped; ++k) {
        // Every pass restarts at s0, so each initial order k sees the same seeds s0, s0+1, and so
        // on.
        parameters.random_seed = s0;
        for (int32_t r = 0; r < budget.runs_per_pass; ++r) {
            run_set.reset();
            compare_by_area = 0;
            run_once(1, k, table);
            if (t_sheet_layout_set::is_better_than(run_set, results, engine_0, engine_1, parameters.waste_type,
                                                   parameters.first_direction_multi_stages)) {
                results.assign(run_set);
                reset_cursor();
            }
            if (idle) {
                stopped = true;
                break;
            }
            parameters.random_seed = next_seed(parameters.random_seed);
        }
    }

    // Second phase: fewer runs with larger populations.
    parameters.random_seed = s0;
    for (int32_t r = 0; r < budget.second_phase_runs && !stopped; ++r) {
        run_set.reset();
        compare_by_area = 0;
        // Second-phase runs always use order kind 0 and the capped level.
        run_once(budget.level, 0, table);
        if (t_sheet_layout_set::is_better_than(run_set, results, engine_0, engine_1, parameters.waste_type,
                                               parameters.first_direction_multi_stages)) {
            results.assign(run_set);
            reset_cursor();
        }
        if (idle)
            break;
        parameters.random_seed = next_seed(parameters.random_seed);
    }
    parameters.random_seed = s0;
}

// Fresh run copies, layouts and marks are made for each run. The outer loop is one sweep per pass;
// it ends when every run sheet has a layout, when a sweep adds no layout, or when idle is set.
void t_sheet_optimizer::run_once(int32_t level, int32_t order_kind, t_factor_pair_table& table)
{
    if (run_hook.function)
        run_hook.function(run_hook.user_data, level, order_kind, parameters.random_seed);

    free_run_copies();
    kept_layout = new t_sheet_layout;
    candidate_layout = new t_sheet_layout;
    num_run_stock = num_working_stock;
    run_stock = new t_sheet_stock[size_t(num_run_stock)];
    for (int32_t f = 0; f < num_run_stock; ++f)
        run_stock[f].assign(working_stock[f]);
    num_run_parts = num_working_parts;
    run_parts = new t_sheet_part[size_t(num_run_parts)];
    for (int32_t p = 0; p < num_run_parts; ++p)
        run_parts[p].assign(working_parts[p]);
    sweep_start_count = 0;
    std::fill(part_marks, part_marks + num_run_parts, uint8_t(0));
    std::fill(stock_marks, stock_marks + num_run_stock, uint8_t(0));
    std::fill(candidate_to_part, candidate_to_part + run_input_parts, -1);
    filler->allocate_parts(num_run_parts);

    int32_t* const sheet_layout_of = run_set.sheet_index_of_a_repository_piece;
    while (run_set.count() < num_run_stock) {
        current_sheet = -1;
        // kept_layout is reset each sweep, so accept_layout compares only against the best layout
        // found in this sweep.
        kept_layout->num_pieces = 0;
        kept_layout->num_cuts = 0;
        kept_layout->num_wastes = 0;
        copies = 0;
        if (idle)
            break;

        bool stop_sweep = false;
        for (int32_t g = 0; g < num_stock_groups && !stop_sweep; ++g) {
            const int32_t first = g == 0 ? 0 : stock_group_ends[g - 1] + 1;
            const int32_t last = stock_group_ends[g];
            int32_t tried = -1;
            bool filled = false;
            for (int32_t f = first; f <= last; ++f) {
                const t_sheet_stock& sheet = run_stock[f];
                // sheet_layout_of is indexed by input sheet position; a value other than -1 means
                // the sheet already has a layout.
                if (sheet_layout_of[sheet.index] != -1)
                    continue;
                // Only the last sheet tried in this group is compared, so a sheet of the same size
                // is skipped only when it follows that one.
                if (tried != -1 && run_stock[tried].length == sheet.length && run_stock[tried].width == sheet.width)
                    continue;
                current_sheet = f;
                filler->set_sheet_length(sheet.length);
                filler->set_sheet_width(sheet.width);
                prepare_filler_for_sheet(f, level);
                const bool any_free = offer_parts_for_sheet(f);
                if (filler->get_number_of_parts() > 0) {
                    if (engine_0)
                        filler->fill_with_genetic_search(order_kind, table);
                    else if (engine_1)
                        filler->fill_with_strips(order_kind, table);
                    else if (engine_2)
                        filler->fill_with_genetic_search_2(order_kind, table);
                    // idle is checked after the fill, because on_filler_progress only asks the
                    // filler to stop.
                    if (idle) {
                        stop_sweep = true;
                        break;
                    }
                    filled = true;
                    tried = f;
                } else if (any_free) {
                    tried = f;
                } else {
                    // Ends this group only; later groups repeat the check and stop the same way.
                    break;  // no part is free at all
                }
            }
            if (filled)
                stop_sweep = true;
        }

        // Setting sweep_start_count and clearing the marks make this sweep's placements final, so
        // a later accept_layout cannot undo them.
        if (run_set.count() == sweep_start_count || idle)
            break;
        // The sweep's placements become final.
        sweep_start_count = run_set.count();
        std::fill(part_marks, part_marks + num_run_parts, uint8_t(0));
        std::fill(stock_marks, stock_marks + num_run_stock, uint8_t(0));
    }

    filler->allocate_parts(0);
    // Totals are computed once per run, over every layout the run kept.
    run_set.compute_totals(parameters.minimal_useful_size);
    free_run_copies();
}

// this is passed as an integer and recovered in the static callbacks; the trims come from the
// sheet being filled.
void t_sheet_optimizer::prepare_filler_for_sheet(int32_t sheet, int32_t level)
{
    const t_sheet_stock& s = run_stock[sheet];
    filler->set_callbacks(reinterpret_cast<intptr_t>(this), on_filler_progress, on_layout_done);
    filler->set_parameters(parameters);
    filler->set_mutation_rate(mutation_rate);
    filler->set_level(level);
    filler->set_minimal_break_width(parameters.minimal_break_width);
    filler->set_minimal_break_length(parameters.minimal_break_length);
    filler->set_trim_top(s.trim.top_thick);
    filler->set_trim_left(s.trim.left_thick);
    filler->set_trim_bottom(s.trim.bottom_thick);
    filler->set_trim_right(s.trim.right_thick);
    filler->set_generations_limit(generations_without_improvement);
}

// A part placed in an earlier sweep is skipped. One placed in the current sweep (marked) is
// offered again, because accept_layout may undo it. The return value tells the caller whether any
// part was still free, even if none fits this sheet. room is the whole sheet, from (0,0) to its
// length and width.
bool t_sheet_optimizer::offer_parts_for_sheet(int32_t f)
{
    const t_sheet_stock& sheet = run_stock[f];
    const t_sheet_waste room(0, 0, sheet.length, sheet.width);
    const int32_t* placed_on = run_set.repository_index_where_a_demand_piece_is_placed;
    filler->set_number_of_parts(num_run_parts);

    bool any_free = false;
    int32_t count = 0;
    for (int32_t p = 0; p < num_run_parts; ++p) {
        const t_sheet_part& part = run_parts[p];
        if (placed_on[part.index] != -1 && !part_marks[p])
            continue;
        any_free = true;

        const bool unturned = piece_fits_in_rectangle(part, room, 0, sheet, parameters);
        bool offered = false;
        int32_t length = part.length;
        int32_t width = part.width;
        uint8_t allow_rotation = part.allow_rotation;
        uint8_t stored_rotated = 0;
        // The 255 test comes first, so a 255 on either side wins over a 0 on the other.
        if (sheet.grain == 255 || part.grain == 255) {
            // The sheet or the part has no grain: the part's own rotation
            // flag rules, so a part the user locked is never turned.
            offered = unturned ||
                      (part.allow_rotation != 0 && piece_fits_in_rectangle(part, room, 1, sheet, parameters));
        } else if (part.grain == 0 || sheet.grain == 0) {
            // A grain of 0 on one side allows both orientations, and the part is sent as rotatable
            // whatever its own flag says.
            offered = unturned || piece_fits_in_rectangle(part, room, 1, sheet, parameters);
            allow_rotation = 1;
        } else if (part.grain == sheet.grain) {
            offered = unturned;
            allow_rotation = 0;
        } else {
            // Grains across each other: only the turned part may go on.
            offered = piece_fits_in_rectangle(part, room, 1, sheet, parameters);
            // Example: sheet grain 1 with part grain 2 sends a 30x10 part as 10x30, not rotatable,
            // with stored_rotated 1.
            length = part.width;
            width = part.length;
            allow_rotation = 0;
            stored_rotated = 1;
        }
        if (!offered)
            continue;
        filler->set_part(count, length, width, allow_rotation, part.user_data, part.fit_count, stored_rotated);
        // Candidate i maps back to its run part (used for part_marks) and to its input position
        // (used for placements).
        candidate_to_run_part[count] = p;
        candidate_to_part[count] = part.index;
        ++count;
    }
    // Clears the tail so that entries left from a previous sheet are not read as candidates.
    for (int32_t i = count; i < run_input_parts; ++i)
        candidate_to_part[i] = -1;
    filler->set_number_of_parts(count);
    return any_free;
}

// Forwards each progress tick to the caller; if idle has been set meanwhile, the filler is asked
// to stop.
void t_sheet_optimizer::on_filler_progress(int64_t user_data)
{
    t_sheet_optimizer* self = reinterpret_cast<t_sheet_optimizer*>(static_cast<intptr_t>(user_data));
    self->run_progress.call();
    if (self->idle)
        self->filler->stop();
}

void t_sheet_optimizer::on_layout_done(int64_t user_data)
{
    t_sheet_optimizer* self = reinterpret_cast<t_sheet_optimizer*>(static_cast<intptr_t>(user_data));
    self->accept_layout();
}

// Runs inside the filler for each finished layout. A comparison result of -1 means the new layout
// ranks before the kept one; only then is it taken, and last_accept is set to 1. A taken layout
// replaces every placement this sweep made so far. It is then written once per identical free
// sheet it can serve, and each candidate part is placed on the sheet of its repetition.
void t_sheet_optimizer::accept_layout()
{
    if (!kept_layout || !candidate_layout || current_sheet < 0 || current_sheet >= num_run_stock)
        return;

    // The summary of the finished layout (figures only, no arrays).
    const t_sheet_work_layout& done = filler->result_layout();
    t_sheet_layout& candidate = *candidate_layout;
    candidate.num_pieces = done.num_pieces;
    candidate.num_wastes = done.num_wastes;
    candidate.num_cuts = done.num_cuts;
    candidate.covered_area_by_parts_full = done.covered_area_by_parts_full;
    candidate.L = filler->get_sheet_length();
    candidate.W = filler->get_sheet_width();
    const double area = double(candidate.L) * double(candidate.W);
    candidate.covered_area_percent = area > 0.0 ? 100.0 * done.covered_area_by_parts_full / area : 0.0;
    candidate.area_max1 = done.area_max1;
    candidate.area_max2 = done.area_max2;
    candidate.area_max3 = done.area_max3;
    candidate.part_count = filler->get_number_of_parts();
    candidate.last_x = done.last_x;
    candidate.last_y = done.last_y;

    // compare_by_area picks which comparison ranks the two summaries; both get the same engine
    // flags and waste settings.
    const int order = compare_by_area
                          ? compare_sheet_layouts_by_area(candidate, *kept_layout, engine_0, engine_1,
                                                          parameters.waste_type,
                                                          parameters.first_direction_multi_stages)
                          : compare_sheet_layouts(candidate, *kept_layout, engine_0, engine_1, parameters.waste_type,
                                                  parameters.first_direction_multi_stages);
    if (order != -1) {
        last_accept = 0;
        return;
    }
    last_accept = 1;

    t_sheet_layout& kept = *kept_layout;
    kept.num_pieces = candidate.num_pieces;
    kept.num_wastes = candidate.num_wastes;
    kept.num_cuts = candidate.num_cuts;
    kept.covered_area_by_parts_full = candidate.covered_area_by_parts_full;
    kept.covered_area_percent = candidate.covered_area_percent;
    kept.area_max1 = candidate.area_max1;
    kept.area_max2 = candidate.area_max2;
    kept.area_max3 = candidate.area_max3;
    kept.part_count = candidate.part_count;
    kept.L = candidate.L;
    kept.W = candidate.W;
    kept.last_x = candidate.last_x;
    kept.last_y = candidate.last_y;
    // A winning layout with no pieces only updates the kept figures; run_set is left unchanged.
    if (kept.num_pieces == 0)
        return;

    // Undo what this sweep placed so far.
    while (run_set.layouts.count > sweep_start_count) {
        const int32_t last = run_set.layouts.count - 1;
        delete static_cast<t_sheet_layout*>(run_set.layouts.item_at(last));
        run_set.layouts.remove_at(last);
    }
    int32_t* const sheet_layout_of = run_set.sheet_index_of_a_repository_piece;
    int32_t* const placed_on = run_set.repository_index_where_a_demand_piece_is_placed;
    for (int32_t s = 0; s < num_run_stock; ++s)
        if (stock_marks[s]) {
            sheet_layout_of[run_stock[s].index] = -1;
            stock_marks[s] = 0;
        }
    for (int32_t p = 0; p < num_run_parts; ++p)
        if (part_marks[p]) {
            placed_on[run_parts[p].index] = -1;
            part_marks[p] = 0;
        }

    // One result layout for each of the identical free sheets the layout
    // serves, from the current sheet on.
    const int32_t f = current_sheet;
    // Example: 3 repetitions where sheets f and f+1 are equal and free but f+2 differs give 2
    // copies.
    const int32_t repetitions = std::max(filler->get_repetitions(), 1);
    copies = 0;
    for (int32_t s = f; s < num_run_stock && copies < repetitions; ++s) {
        if (!run_stock[s].equals(run_stock[f]))
            break;
        if (s != f && sheet_layout_of[run_stock[s].index] != -1)
            break;  // never hand out a sheet twice
        ++copies;
    }
    for (int32_t r = 0; r < copies; ++r) {
        t_sheet_layout* layout = new t_sheet_layout;
        make_result_layout(*layout, r);
        layout->index_repository = run_stock[f + r].index;
        // The stored value is the layout's position in run_set, taken before add_layout appends
        // it.
        sheet_layout_of[layout->index_repository] = run_set.layouts.count;
        stock_marks[f + r] = 1;
        run_set.add_layout(layout);
    }
    const int32_t candidates = filler->get_number_of_parts();
    for (int32_t i = 0; i < candidates; ++i) {
        const int32_t k = filler->get_part_repetition(i);
        // A part whose repetition has no copy stays unplaced and is offered again in a later
        // sweep.
        if (k < 0 || k >= copies)
            continue;
        const int32_t part = candidate_to_part[i];
        if (part < 0 || part >= run_input_parts)
            continue;
        placed_on[part] = run_stock[f + k].index;
        part_marks[candidate_to_run_part[i]] = 1;
    }
}

// Copies the filler's result for one repetition into a result layout. A piece's part_index maps
// the candidate back to the input part, or is -1 when the candidate is out of range. Sizes come
// from the corners; for example, (0,0) to (300,200) gives 300x200. waste_surface is the sheet area
// minus the area covered by parts.
void t_sheet_optimizer::make_result_layout(t_sheet_layout& layout, int32_t repetition)
{
    const t_sheet_work_layout& done = filler->result_layout();
    layout.clear();
    layout.area_max1 = done.area_max1;
    layout.area_max2 = done.area_max2;
    layout.area_max3 = done.area_max3;
    layout.covered_area_by_parts_full = done.covered_area_by_parts_full;
    layout.L = filler->get_sheet_length();
    layout.W = filler->get_sheet_width();
    const double area = double(layout.L) * double(layout.W);
    layout.covered_area_percent = area > 0.0 ? 100.0 * done.covered_area_by_parts_full / area : 0.0;
    layout.part_count = filler->get_number_of_parts();

    const int32_t num_cuts = filler->get_number_of_cuts();
    if (num_cuts > 0) {
        layout.cuts = new t_sheet_cut[size_t(num_cuts)];
        layout.num_cuts = num_cuts;
        for (int32_t i = 0; i < num_cuts; ++i) {
            t_sheet_cut& cut = layout.cuts[i];
            filler->get_cut(i, cut.top_x, cut.top_y, cut.bottom_x, cut.bottom_y, cut.thickness, cut.level,
                            cut.pieces_across);
        }
    }

    const int32_t num_pieces = filler->get_number_of_pieces();
    const int32_t candidates = filler->get_number_of_parts();
    if (num_pieces > 0) {
        layout.pieces = new t_sheet_piece[size_t(num_pieces)];
        layout.num_pieces = num_pieces;
        for (int32_t i = 0; i < num_pieces; ++i) {
            t_sheet_piece& piece = layout.pieces[i];
            int32_t candidate = -1;
            filler->get_repeated_piece(i, repetition, piece.top_x, piece.top_y, piece.bottom_x, piece.bottom_y,
                                       candidate, piece.rotated, piece.user_data);
            piece.part_index = candidate >= 0 && candidate < candidates ? candidate_to_part[candidate] : -1;
            piece.length = piece.bottom_x - piece.top_x;
            piece.width = piece.bottom_y - piece.top_y;
        }
    }

    const int32_t num_wastes = filler->get_number_of_wastes();
    if (num_wastes > 0) {
        layout.wastes = new t_sheet_waste[size_t(num_wastes)];
        layout.num_wastes = num_wastes;
        for (int32_t i = 0; i < num_wastes; ++i) {
            t_sheet_waste& waste = layout.wastes[i];
            filler->get_waste(i, waste.top_x, waste.top_y, waste.bottom_x, waste.bottom_y);
            waste.width = waste.bottom_x - waste.top_x;
            waste.height = waste.bottom_y - waste.top_y;
        }
    }

    layout.waste_surface = area - done.covered_area_by_parts_full;
    layout.last_x = filler->get_last_x();
    layout.last_y = filler->get_last_y();
}

// Deleting null pointers does nothing, so run_once calls this both before and after a run.
void t_sheet_optimizer::free_run_copies()
{
    delete kept_layout;
    kept_layout = nullptr;
    delete candidate_layout;
    candidate_layout = nullptr;
    free_array(run_stock);
    num_run_stock = 0;
    free_array(run_parts);
    num_run_parts = 0;
}

// Also releases the run copies and the stock groups, and sets the working counts to zero.
void t_sheet_optimizer::free_working_arrays()
{
    free_run_copies();
    free_array(working_stock);
    num_working_stock = 0;
    free_array(working_parts);
    num_working_parts = 0;
    free_array(stock_order);
    free_array(part_order);
    free_array(part_position);
    free_array(candidate_to_part);
    free_array(candidate_to_run_part);
    free_array(part_marks);
    free_array(stock_marks);
    free_stock_groups();
}
