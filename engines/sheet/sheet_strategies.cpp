#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_filler.h"
#include "engines/sheet/sheet_geometry.h"

#include <algorithm>
#include <vector>

// The per-sheet strategies of the sheet filler: one scheme for the three
// searches, with the steps that only some of them take.

namespace {

enum : int32_t {
    genetic_search_engine = 0,
    strip_engine = 1,
    genetic_search_2_engine = 2,
};

// Number of parts that lie on the layout itself.
int32_t count_placed(const t_sheet_work_layout& layout, int32_t n)
{
    int32_t placed = 0;
    for (int32_t i = 0; i < n; ++i)
        if (layout.part_repetition[i] == 0)
            ++placed;
    return placed;
}

}  // namespace

t_sheet_filler::t_sheet_filler()
    : mutation_rate(0.1),
      maximal_cut_length_given(0),
      repetitions(0),
      layout_ready(1),
      genetic_search_2_running(0),
      strip_search_running(0),
      genetic_search_running(0),
      spare_work(0),
      spare_setting_1(0),
      spare_setting_2(0),
      spare_setting_3(0),
      spare_setting_4(0),
      number_of_parts(0),
      parts(nullptr),
      parts_capacity(0),
      generations_without_improvement(1)
{
    parameters.cutter_thickness = 0;
    parameters.minimal_break_width = 0;
    parameters.minimal_break_length = 0;
    parameters.optimization_level = 1;
    parameters.cut_all_strips_first = 1;
    parameters.first_direction_multi_stages = 0;
    parameters.size_tolerance = 0;
    parameters.maximal_cut_length = 0;
    parameters.minimal_useful_size = 0;
    parameters.number_of_stages = 2;
    parameters.only_pieces_of_the_same_size_in_a_strip = 0;
    parameters.single_piece_strips = 0;
    parameters.waste_type = 0;
    parameters.which_optimization_engine = 0;
    parameters.random_seed = 0;
}

t_sheet_filler::~t_sheet_filler()
{
    // The members go in reverse order of their construction: the spare
    // layout, the layout, the sheet, the strip search, genetic search 2 and
    // genetic search 1.
    layout.release();
    free_parts();
}

int32_t t_sheet_filler::running_strategy() const
{
    if (genetic_search_running)
        return genetic_search_engine;
    if (strip_search_running)
        return strip_engine;
    if (genetic_search_2_running)
        return genetic_search_2_engine;
    return -1;
}

void t_sheet_filler::stop_strategies()
{
    layout_ready = 1;
    genetic_search.request_stop();
    strip_search.request_stop();
    genetic_search_2.stop_requested = 1;
}

void t_sheet_filler::fill_with_genetic_search(int32_t order_kind, t_factor_pair_table& table)
{
    run_strategy(genetic_search_engine, order_kind, table);
}

void t_sheet_filler::fill_with_strips(int32_t order_kind, t_factor_pair_table& table)
{
    run_strategy(strip_engine, order_kind, table);
}

void t_sheet_filler::fill_with_genetic_search_2(int32_t order_kind, t_factor_pair_table& table)
{
    run_strategy(genetic_search_2_engine, order_kind, table);
}

void t_sheet_filler::run_strategy(int32_t engine, int32_t order_kind, t_factor_pair_table& table)
{
    const bool genetic = engine != strip_engine;

    // 1. The strategy runs.
    layout_ready = 0;
    uint8_t& running = engine == genetic_search_engine ? genetic_search_running
                       : engine == strip_engine       ? strip_search_running
                                                      : genetic_search_2_running;
    running = 1;

    // 2. Without a given limit the cut length does not limit the searches.
    if (genetic && (!maximal_cut_length_given || parameters.maximal_cut_length == 0)) {
        const int64_t longest = int64_t(std::max(sheet.length, sheet.width)) + parameters.cutter_thickness;
        parameters.maximal_cut_length = int32_t(std::min<int64_t>(longest, INT32_MAX));
    }

    // 3. The layout to hand over, sized for every offered part. The parts
    // are read through the layout's part count from here on, so a count set
    // while the search runs cannot reach past the layout's arrays.
    const int32_t n_parts = parts ? std::max(0, std::min(number_of_parts, parts_capacity)) : 0;
    layout.release();
    layout.part_count = n_parts;
    layout.L = sheet.length;
    layout.W = sheet.width;
    layout.allocate();
    layout.reset();

    // 4. The candidates of this sheet.
    std::vector<t_sheet_part> candidates(size_t(n_parts > 0 ? n_parts : 0));
    int32_t capacity = 0;
    const t_sheet_waste whole_sheet(0, 0, sheet.length, sheet.width);
    const int32_t n = n_parts > 0 ? select_sheet_candidates(parts, n_parts, whole_sheet, sheet, parameters,
                                                            candidates.data(), n_parts, capacity)
                                  : 0;

    if (n <= 0) {
        // Nothing fits: the layout is the empty sheet.
        layout.make_room(0, 0, 1, 0);
        layout.wastes[0] = t_sheet_waste(0, 0, sheet.length, sheet.width);
        layout.num_wastes = 1;
    } else {
        // 5. The genetic searches keep clear of the far edges only: a lone
        // top (left) trim is moved to the bottom (right) for the search.
        const t_sheet_trim given_trim = sheet.trim;
        bool moved_top = false;
        bool moved_left = false;
        if (genetic) {
            if (sheet.trim.top_thick > 0 && sheet.trim.bottom_thick == 0) {
                sheet.trim.bottom_thick = sheet.trim.top_thick;
                sheet.trim.top_thick = 0;
                moved_top = true;
            }
            if (sheet.trim.left_thick > 0 && sheet.trim.right_thick == 0) {
                sheet.trim.right_thick = sheet.trim.left_thick;
                sheet.trim.left_thick = 0;
                moved_left = true;
            }
        }

        // 6. The search.
        t_sheet_work_layout result;
        result.part_count = n;
        result.L = sheet.length;
        result.W = sheet.width;
        result.allocate();
        result.reset();
        switch (engine) {
        case genetic_search_engine:
            genetic_search.parameters = parameters;
            genetic_search.mutation_rate = mutation_rate;
            genetic_search.generations_without_improvement = generations_without_improvement;
            genetic_search.run(result, candidates.data(), n, sheet, order_kind, capacity, table,
                               progress_callback);
            break;
        case strip_engine:
            strip_search.parameters = parameters;
            strip_search.mutation_rate = mutation_rate;
            strip_search.generations_without_improvement = generations_without_improvement;
            strip_search.run(result, candidates.data(), n, whole_sheet, sheet, order_kind, capacity, table,
                             progress_callback);
            break;
        default:
            genetic_search_2.parameters = parameters;
            genetic_search_2.mutation_rate = mutation_rate;
            genetic_search_2.generations_without_improvement = generations_without_improvement;
            genetic_search_2.run(result, candidates.data(), n, sheet, order_kind, capacity, table,
                                 progress_callback);
            break;
        }

        // 7. The result becomes the layout; the part marks go from candidate
        // positions to the offered parts.
        layout.assign(result);
        for (int32_t i = 0; i < n_parts; ++i)
            layout.part_repetition[i] = -1;
        for (int32_t i = 0; i < n && i < result.repetition_capacity; ++i) {
            const int32_t part = candidates[size_t(i)].index;
            if (result.part_repetition[i] == 0 && part >= 0 && part < n_parts)
                layout.part_repetition[part] = 0;
        }
        result.release();

        // 8. The moved trims go back, and the layout with them.
        if (moved_top)
            layout.mirror_along_width(sheet.width);
        if (moved_left)
            layout.mirror_along_length(sheet.length);
        sheet.trim = given_trim;

        // 9. Strip filling fills its wastes with the parts still free, as
        // long as that places anything.
        if (engine == strip_engine) {
            int32_t placed = count_placed(layout, n_parts);
            while (placed < n_parts &&
                   strip_search.refill_wastes(layout, parts, n_parts, order_kind, sheet, table, progress_callback)) {
                const int32_t now = count_placed(layout, n_parts);
                if (now <= placed)
                    break;
                placed = now;
            }
        }
    }

    // 10. to 12. Finishing.
    layout.remove_empty_wastes();
    finish_cut_order(engine);
    count_repetitions();

    // 13. Hand over.
    layout_ready = 1;
    layout_callback.call();
    layout.release();
    running = 0;
    maximal_cut_length_given = 0;
}

void t_sheet_filler::finish_cut_order(int32_t engine)
{
    if (engine == genetic_search_engine) {
        layout.remove_redundant_cuts();
        layout.order_cuts_by_regions(0, 0, sheet.length, sheet.width);
    } else if (engine == genetic_search_2_engine) {
        layout.remove_redundant_cuts();
        if (sheet.trim.top_thick == 0 && sheet.trim.left_thick == 0) {
            if (parameters.cut_all_strips_first) {
                layout.order_cuts_from_frame(sheet.length, sheet.width, parameters.first_direction_multi_stages);
            } else {
                add_frame_cut();
                layout.order_cuts_by_regions(0, 0, sheet.length, sheet.width);
            }
        }
    }
    // Strip filling leaves its layouts without cuts.
}

void t_sheet_filler::add_frame_cut()
{
    const int32_t length = sheet.length;
    const int32_t width = sheet.width;
    const bool across_first = parameters.first_direction_multi_stages != 0;
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_sheet_cut& cut = layout.cuts[i];
        const bool horizontal_through = cut.is_horizontal() && std::min(cut.top_x, cut.bottom_x) == 0 &&
                                        std::max(cut.top_x, cut.bottom_x) == length && cut.top_y != width;
        const bool vertical_through = cut.is_vertical() && std::min(cut.top_y, cut.bottom_y) == 0 &&
                                      std::max(cut.top_y, cut.bottom_y) == width && cut.top_x != length;
        t_sheet_cut frame;
        if (across_first && horizontal_through) {
            frame.top_x = length;
            frame.top_y = 0;
            frame.bottom_x = length;
            frame.bottom_y = width;
        } else if (!across_first && vertical_through) {
            frame.top_x = 0;
            frame.top_y = width;
            frame.bottom_x = length;
            frame.bottom_y = width;
        } else {
            continue;
        }
        frame.thickness = 0;
        frame.level = 0;
        for (int32_t k = 0; k < layout.num_cuts; ++k)
            ++layout.cuts[k].level;
        layout.make_room(0, layout.num_cuts + 1, 0, 0);
        layout.cuts[layout.num_cuts++] = frame;
        return;
    }
}

void t_sheet_filler::count_repetitions()
{
    repetitions = 1;
    const int32_t num_pieces = layout.num_pieces;
    const int32_t n = std::min(layout.part_count, std::min(number_of_parts, parts_capacity));
    if (num_pieces <= 0 || !layout.pieces || !layout.part_repetition || !parts || n <= 0)
        return;
    const int32_t marks = std::min(n, layout.repetition_capacity);

    for (;;) {
        bool complete = true;
        for (int32_t i = 0; i < num_pieces && complete; ++i) {
            const t_sheet_piece& piece = layout.pieces[i];
            const int64_t slot = int64_t(num_pieces) * repetitions + i;
            if (slot >= layout.piece_capacity || piece.part_index < 0 || piece.part_index >= n) {
                complete = false;
                break;
            }
            const t_sheet_part& placed_part = parts[piece.part_index];
            // The piece's turn against its part as the part is held here
            // (rotated is told against the caller's part, which a held part
            // may already show turned).
            const int32_t turn = (piece.rotated ^ placed_part.stored_rotated) & 1;
            int32_t found = -1;
            int32_t found_turn = 0;
            for (int32_t j = 0; j < marks; ++j) {
                if (layout.part_repetition[j] != -1)
                    continue;
                const int match = part_matches_piece(parts, n, j, piece);
                if (match == 0)
                    continue;
                // How part j has to lie to take the piece's place; a part that
                // may not turn takes it only unturned (a square also fits so).
                int32_t j_turn = match == 2 ? turn ^ 1 : turn;
                if (j_turn == 1 && parts[j].allow_rotation == 0) {
                    if (parts[j].length != parts[j].width)
                        continue;
                    j_turn = 0;
                }
                found = j;
                found_turn = j_turn;
                break;
            }
            if (found < 0) {
                complete = false;
                break;
            }
            layout.part_repetition[found] = repetitions;
            t_sheet_piece& copy = layout.pieces[slot];
            copy.part_index = found;
            copy.user_data = parts[found].user_data;
            copy.rotated = uint8_t((found_turn ^ parts[found].stored_rotated) & 1);
        }
        if (!complete)
            break;
        ++repetitions;
    }

    // The parts of an incomplete copy are free again.
    for (int32_t j = 0; j < marks; ++j)
        if (layout.part_repetition[j] == repetitions)
            layout.part_repetition[j] = -1;
}
