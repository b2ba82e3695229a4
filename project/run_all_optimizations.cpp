/*
 * Prepares and drives one complete optimisation of a cutting project, and the per-material loop
 * that each engine kind goes through. run_all_optimizations clears results and timings, numbers
 * every part and stock row by its position, and refuses the run when one size uses a fraction
 * while another is a non-integer decimal. Otherwise it times the sheet, linear and true-shape runs
 * in that order, skips the later ones once stopped is set, and folds their summaries into one.
 * run_material_groups splits the used rows into groups, hands each group to its engine, labels the
 * new results and then rebuilds that kind's statistics.
 */
#include <cmath>
#include <ctime>
#include <vector>

#include "data/bar.h"
#include "data/true_shape_sheet.h"
#include "foundation/tolerance.h"
#include "project/cutting_project.h"
#include "project/integer_multiplier.h"
#include "project/project_statistics.h"

// One run of all optimisations: the check for mixed size notations, the three
// engine runs in a fixed order, and the material-group loop they share.

namespace {

// Processor seconds since `start`.
double seconds_since(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Decimal notation: the whole part must be an integer within the tolerance.
// The whole part is compared with its truncation as a double, so integers
// beyond the 32-bit range pass and not-a-number fails.
bool is_integer_size(const t_mixed_number& size, double tolerance)
{
    return equal_within(size.whole, std::trunc(size.whole), tolerance);
}

// The group key of one engine run: the material, and for the linear run the
// width as well.
struct t_group_key {
    t_string material;
    // The first part's width in a linear run and 0 in the others, so only linear groups split a
    // material by width. Widths are compared exactly, so 40 and 40.0001 make two groups.
    double width;
};

// t_string equality ignores the case of ASCII letters.
bool same_material(const t_string& a, const t_string& b)
{
    // Every material comparison made while grouping goes through here, so the seen check, the
    // true-shape search and both group filters agree on which rows share a material.
    return a == b;
}

}  // namespace

// An outline makes any part usable. Otherwise the length must be above 0 and the width at least 0:
// a 500 by 0 part passes, a 0 by 300 part fails, and a not-a-number size fails both tests.
bool t_cutting_project::part_size_usable(const t_part& part)
{
    if (part.has_outline())
        return true;
    return part.length.to_double() > 0 && part.width.to_double() >= 0;
}

// Rows are numbered parts first, then stock after them, so with 3 parts stock row 1 is row 4; the
// rectangular settings report -1 to -6 and the linear ones -11 to -14. Parts, stock and
// rectangular settings use the rectangular precision, and the linear settings use the linear
// precision.
void t_cutting_project::find_non_integer_size_row(double& value)
{
    // Reset first so a row from an earlier run is not reported; when every size passes, value is
    // left as the caller gave it.
    first_non_integer_row = no_row_found;
    const double precision = technical_parameters->rectangular.precision;
    const double linear_precision = technical_parameters->linear.precision;
    // Answers true at the first failing size, so each || chain stops there and the caller returns,
    // keeping the first row found.
    auto fails = [&](const t_mixed_number& size, double tolerance, int32_t row) {
        if (is_integer_size(size, tolerance))
            return false;
        first_non_integer_row = row;
        value = size.to_double();
        return true;
    };
    for (int32_t i = 0; i < parts->count; ++i) {
        const t_part& part = parts->items[i];
        if (fails(part.length, precision, i) || fails(part.width, precision, i) ||
            fails(part.grinding.top, precision, i) || fails(part.grinding.left, precision, i) ||
            fails(part.grinding.right, precision, i) || fails(part.grinding.bottom, precision, i))
            return;
    }
    for (int32_t i = 0; i < stock->count; ++i) {
        const t_stock_item& item = stock->items[i];
        const int32_t row = parts->count + i;
        if (fails(item.length, precision, row) || fails(item.width, precision, row) ||
            fails(item.trim.top, precision, row) || fails(item.trim.left, precision, row) ||
            fails(item.trim.right, precision, row) || fails(item.trim.bottom, precision, row))
            return;
    }
    const t_rectangular_parameters& r = technical_parameters->rectangular;
    const t_linear_parameters& l = technical_parameters->linear;
    if (fails(r.cutter_thickness, precision, -1) || fails(r.maximal_cut_length, precision, -2) ||
        fails(r.minimal_break_width, precision, -3) || fails(r.minimal_useful_size, precision, -4) ||
        fails(r.size_tolerance, precision, -5) || fails(r.edge_band_tollerance, precision, -6))
        return;
    if (fails(l.cutter_thickness, linear_precision, -11) || fails(l.minimal_useful_size, linear_precision, -12) ||
        fails(l.waste_less_equal_to, linear_precision, -13) ||
        fails(l.waste_greater_equal_to, linear_precision, -14))
        return;
}

// Uses the row numbering of find_non_integer_size_row. A size counts as a fraction when its
// numerator is not 0, and the whole mixed number is handed back.
void t_cutting_project::find_fraction_size_row(t_mixed_number& size)
{
    first_fraction_row = no_row_found;
    auto fails = [&](const t_mixed_number& candidate, int32_t row) {
        if (candidate.numerator == 0)
            return false;
        first_fraction_row = row;
        size = candidate;
        return true;
    };
    for (int32_t i = 0; i < parts->count; ++i) {
        const t_part& part = parts->items[i];
        if (fails(part.length, i) || fails(part.width, i) || fails(part.grinding.top, i) ||
            fails(part.grinding.left, i) || fails(part.grinding.bottom, i) || fails(part.grinding.right, i))
            return;
    }
    for (int32_t i = 0; i < stock->count; ++i) {
        const t_stock_item& item = stock->items[i];
        const int32_t row = parts->count + i;
        if (fails(item.length, row) || fails(item.width, row) || fails(item.trim.top, row) ||
            fails(item.trim.left, row) || fails(item.trim.bottom, row) || fails(item.trim.right, row))
            return;
    }
    const t_rectangular_parameters& r = technical_parameters->rectangular;
    const t_linear_parameters& l = technical_parameters->linear;
    if (fails(r.cutter_thickness, -1) || fails(r.maximal_cut_length, -2) || fails(r.minimal_break_width, -3) ||
        fails(r.minimal_useful_size, -4) || fails(r.size_tolerance, -5) || fails(r.edge_band_tollerance, -6))
        return;
    if (fails(l.cutter_thickness, -11) || fails(l.minimal_useful_size, -12) || fails(l.waste_less_equal_to, -13) ||
        fails(l.waste_greater_equal_to, -14))
        return;
}

t_run_summary t_cutting_project::run_all_optimizations(t_progress_function progress_function)
{
    // A caller that did not begin the run itself gets it begun here; a run
    // begun by the caller keeps a stop requested since then.
    if (!run_active.load())
        begin_run();
    // Kept on the project so that run_material_groups can report progress for every part row.
    progress = progress_function;

    delete_backups();
    // Results and timings are cleared before the notation check, so a refused run leaves no
    // results of an earlier run behind.
    clear_results();
    rectangular_seconds = 0.0;
    linear_seconds = 0.0;
    true_shape_seconds = 0.0;

    // Results carry rows of the two lists as their engines' user data: the
    // rows must be the positions whatever the lists were built from.
    for (int32_t i = 0; i < parts->count; ++i)
        parts->items[i].index = i;
    // run_material_groups reads a sheet's or true-shape sheet's stock row back through
    // stock->item_at to copy its label and grain.
    for (int32_t i = 0; i < stock->count; ++i)
        stock->items[i].index = i;

    t_run_summary sheet_summary;
    t_run_summary linear_summary;
    t_run_summary true_shape_summary;
    t_run_summary result;

    double non_integer_value = 0.0;
    t_mixed_number fraction_size;
    find_non_integer_size_row(non_integer_value);
    find_fraction_size_row(fraction_size);

    // Both notations at once refuse the run before any engine starts. With 2 parts, a decimal 12.5
    // in part row 0 and a fraction in stock row 1 give int_values 0 and 3.
    if (first_fraction_row != no_row_found && first_non_integer_row != no_row_found) {
        result.status = run_status_mixed_notation;
        result.int_values[0] = first_non_integer_row;
        result.int_values[1] = first_fraction_row;
        result.size_values[0] = fraction_size;
        result.real_values[0] = non_integer_value;
    } else {
        // Each engine is timed in processor seconds on its own. Once a stop is requested the later
        // engines do not run, and their summaries stay default-constructed.
        std::clock_t start = std::clock();
        sheet_summary = run_rectangular_optimization();
        rectangular_seconds = seconds_since(start);
        if (!stopped.load()) {
            start = std::clock();
            linear_summary = run_linear_optimization();
            linear_seconds = seconds_since(start);
        }
        if (!stopped.load()) {
            start = std::clock();
            true_shape_summary = run_true_shape_optimization();
            true_shape_seconds = seconds_since(start);
        }
        // A sheet-run failure comes before a nester failure, and the linear summary is used only
        // when both others are ok. With sheets ok, true shapes not all placed and linear sizes not
        // scalable, the caller sees not all placed.
        if (sheet_summary.status != run_status_ok)
            result = sheet_summary;
        else if (true_shape_summary.status != run_status_ok)
            result = true_shape_summary;
        else
            result = linear_summary;
        // Rows with sizes no engine can take were left out: nothing of them
        // is placed.
        if (result.status == run_status_ok) {
            // This check only turns an ok result into not all placed, so a failure reported by an
            // engine is kept.
            for (int32_t i = 0; i < parts->count; ++i) {
                const t_part& part = parts->items[i];
                if (part.use_it && part.quantity > 0 && !part_size_usable(part)) {
                    result.status = run_status_not_all_placed;
                    break;
                }
            }
        }
    }

    run_summary = result;
    end_run();
    return result;
}

// The first part of each new key starts a group. Its used, usable rows of this kind are gathered
// with the matching stock, then checked, scaled and handed to the engine. A group that fails is
// skipped and sets the status, so a later failure of that kind replaces an earlier one; an
// incomplete placement sets the status only while it is still ok.
t_run_summary t_cutting_project::run_material_groups(t_engine_run_kind kind)
{
    t_run_summary summary;
    int32_t* placed_count = nullptr;
    t_list* result_list = nullptr;
    switch (kind) {
    case t_engine_run_kind::rectangular:
        // Multiplier and digits start neutral, and each group's compute_integer_multiplier call
        // writes them again, so afterwards they hold what the last group's scaling left.
        rectangular_multiplier = 1.0;
        rectangular_digits = 0;
        rectangular_merged = 0;
        placed_count = &rectangular_placed_count;
        result_list = &rectangular_results->layouts;
        break;
    case t_engine_run_kind::linear:
        linear_multiplier = 1.0;
        linear_digits = 0;
        placed_count = &linear_placed_count;
        result_list = linear_results;
        break;
    case t_engine_run_kind::true_shape:
        true_shape_merged = 0;
        placed_count = &true_shape_placed_count;
        result_list = true_shape_results;
        break;
    }

    // Keys already grouped. For Oak at width 40, Oak at width 60 and Pine, a linear run makes
    // three keys and the other runs at most two.
    std::vector<t_group_key> handled;
    for (int32_t i = 0; i < parts->count; ++i) {
        // Progress is reported once per part row, before the stop check, even for rows whose key
        // is already handled.
        if (progress)
            progress();
        if (stopped.load())
            break;

        const t_part& first = parts->items[i];
        t_group_key key;
        key.material = first.material;
        key.width = kind == t_engine_run_kind::linear ? first.width.to_double() : 0.0;
        bool seen = false;
        for (const t_group_key& other : handled) {
            if (same_material(other.material, key.material) && other.width == key.width) {
                seen = true;
                break;
            }
        }
        if (seen)
            continue;

        const char* material = key.material.c_str();
        // A row left out for its sizes does not send its material to the
        // nester.
        bool has_true_shape = stock->has_true_shape_stock(material);
        // Besides free-form stock, one used, usable free-form part of the material is enough; the
        // search stops at the first one found.
        for (int32_t k = 0; k < parts->count && !has_true_shape; ++k) {
            const t_part& part = parts->items[k];
            has_true_shape = part.use_it && same_material(part.material, key.material) && part.is_true_shape() &&
                             part_size_usable(part);
        }
        // The nester skips a material without free-form items without recording its key, so a
        // later part of that material repeats the same check.
        if (kind == t_engine_run_kind::true_shape && !has_true_shape)
            continue;
        handled.push_back(key);
        // The sheet run leaves a material with free-form items to the nester.
        if (kind == t_engine_run_kind::rectangular && has_true_shape)
            continue;

        // Each filter is used once to count and once to gather, so the reserved room matches what
        // is pushed; the linear run also needs the exact key width.
        auto part_in_group = [&](const t_part& part) {
            if (!part.use_it || !same_material(part.material, key.material) || !part_size_usable(part))
                return false;
            switch (kind) {
            case t_engine_run_kind::rectangular:
                return part.is_rectangular();
            case t_engine_run_kind::linear:
                return part.is_linear() && part.width.to_double() == key.width;
            case t_engine_run_kind::true_shape:
                return part.is_nestable();
            }
            return false;
        };
        auto stock_in_group = [&](const t_stock_item& item) {
            if (!item.use_it || !same_material(item.material, key.material))
                return false;
            switch (kind) {
            case t_engine_run_kind::rectangular:
                return item.is_rectangular();
            case t_engine_run_kind::linear:
                return item.is_linear() && item.width.to_double() == key.width;
            case t_engine_run_kind::true_shape:
                return item.is_nestable();
            }
            return false;
        };

        int32_t group_part_count = 0;
        // Only positive quantities add units. A row with quantity 0 still counts as a group row,
        // so a group can run with 0 units.
        int64_t part_units = 0;
        for (int32_t k = 0; k < parts->count; ++k) {
            const t_part& part = parts->items[k];
            if (!part_in_group(part))
                continue;
            ++group_part_count;
            if (part.quantity > 0)
                part_units += part.quantity;
        }
        // A material without parts of this kind is not a group of this run.
        if (group_part_count == 0)
            continue;

        int32_t group_stock_count = 0;
        for (int32_t k = 0; k < stock->count; ++k)
            if (stock_in_group(stock->items[k]))
                ++group_stock_count;
        // A group with parts but no matching stock is not run: its parts stay unplaced.
        if (group_stock_count == 0) {
            summary.status = run_status_not_all_placed;
            continue;
        }

        t_parts_list group_parts;
        t_stock_list group_stock;
        group_parts.reserve(group_part_count);
        group_stock.reserve(group_stock_count);
        for (int32_t k = 0; k < parts->count; ++k)
            if (part_in_group(parts->items[k]))
                group_parts.push_back(parts->items[k]);
        int64_t stock_units = 0;
        for (int32_t k = 0; k < stock->count; ++k) {
            const t_stock_item& item = stock->items[k];
            if (!stock_in_group(item))
                continue;
            group_stock.push_back(item);
            if (item.quantity > 0)
                stock_units += item.quantity;
        }

        // Every unit becomes an engine item: a group beyond what the engines
        // take is refused rather than allocated.
        if (part_units > max_engine_units_per_group || stock_units > max_engine_units_per_group) {
            summary.status = run_status_not_all_placed;
            // Only the first oversized group's unit count is kept, because later ones find
            // real_values[0] already set.
            if (summary.real_values[0] == 0.0)
                summary.real_values[0] =
                    static_cast<double>(part_units > max_engine_units_per_group ? part_units : stock_units);
            continue;
        }

        t_mixed_number failed;
        if (kind == t_engine_run_kind::rectangular) {
            // A group that fails scaling is skipped, and its failing size is kept in
            // size_values[0]; the true-shape run calls no scaling here.
            if (!compute_integer_multiplier(group_parts, group_stock, *technical_parameters, nullptr, 0,
                                            scaling_kind_rectangular, rectangular_multiplier, rectangular_digits,
                                            failed)) {
                summary.status = run_status_size_not_scalable;
                summary.size_values[0] = failed;
                continue;
            }
        } else if (kind == t_engine_run_kind::linear) {
            if (!compute_integer_multiplier(group_parts, group_stock, *technical_parameters, nullptr, 0,
                                            scaling_kind_linear, linear_multiplier, linear_digits, failed)) {
                summary.status = run_status_size_not_scalable;
                summary.size_values[0] = failed;
                continue;
            }
            // The linear run keeps at least linear_minimal_digits decimals, even when its sizes
            // scale with fewer.
            if (linear_digits < linear_minimal_digits)
                linear_digits = linear_minimal_digits;
        }

        // The placed count describes the group that runs now; it is cleared
        // here rather than at every part, so that after the run it still
        // tells what the last engine run placed.
        *placed_count = 0;
        // Results already in the list belong to earlier groups; counting them first keeps the
        // labelling below to this group's results.
        const int32_t results_before = result_list->count;
        switch (kind) {
        case t_engine_run_kind::rectangular:
            optimize_rectangular_group(group_parts, part_units, group_stock, stock_units);
            break;
        case t_engine_run_kind::linear:
            optimize_linear_group(group_parts, part_units, group_stock, stock_units);
            break;
        case t_engine_run_kind::true_shape:
            optimize_true_shape_group(group_parts, part_units, group_stock, stock_units);
            break;
        }

        // Label the results this group added.
        for (t_list_node* node = result_list->node_at(results_before); node; node = node->next) {
            switch (kind) {
            case t_engine_run_kind::rectangular: {
                t_sheet_result* layout = static_cast<t_sheet_result*>(node->item);
                // board.index is a stock row. When item_at finds none, label and grain stay as the
                // engine left them, but the material is still set.
                const t_stock_item* source = stock->item_at(layout->board.index);
                if (source) {
                    layout->board.label = source->label;
                    layout->board.grain = source->grain;
                }
                layout->board.material = key.material;
                break;
            }
            case t_engine_run_kind::linear: {
                t_bar* bar = static_cast<t_bar*>(node->item);
                bar->material = key.material;
                for (int32_t j = 0; bar->pieces && j < bar->num_pieces; ++j) {
                    // part_index is checked against the parts list before its label is read; a
                    // piece outside that range keeps its label.
                    const int32_t row = bar->pieces[j].part_index;
                    if (row >= 0 && row < parts->count)
                        bar->pieces[j].label = parts->items[row].label;
                }
                break;
            }
            case t_engine_run_kind::true_shape: {
                t_true_shape_sheet* sheet = static_cast<t_true_shape_sheet*>(node->item);
                const t_stock_item* source = stock->item_at(sheet->index);
                if (source)
                    sheet->label = source->label;
                sheet->material = key.material;
                break;
            }
            }
        }

        // Each group's placement is judged on its own: 10 units with 9 placed give not all placed,
        // but only while the status is still ok. A group of 0 units is not judged.
        if (part_units != 0 && part_units != *placed_count && summary.status == run_status_ok)
            summary.status = run_status_not_all_placed;
    }

    // The statistics are rebuilt from the result lists even when the loop stopped early or found
    // no group.
    switch (kind) {
    case t_engine_run_kind::rectangular:
        update_rectangular_statistics(*this);
        update_edge_band_usage(*this);
        break;
    case t_engine_run_kind::linear:
        update_linear_statistics();
        break;
    case t_engine_run_kind::true_shape:
        update_true_shape_statistics();
        break;
    }
    if (progress)
        progress();
    return summary;
}
