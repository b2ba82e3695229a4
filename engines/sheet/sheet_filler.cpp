/*
 * Holds the filler's preparation setters and the getters that read a finished layout. Most of them
 * first check layout_ready, so while a strategy runs (layout_ready 0) changes are dropped and
 * reads answer false or 0. The guarded size and trim setters clamp negative values to 0. The
 * filler owns the parts array: allocate_parts replaces it only when the count changes, and
 * set_part, set_number_of_parts and get_part stay within number_of_parts and parts_capacity.
 * Layout readers index pieces, cuts, wastes and part_repetition only after checking the counts and
 * capacities stored in the layout.
 */
#include "engines/sheet/sheet_filler.h"

// The filler's own operations: preparation for a sheet and reading the
// finished layout. The strategies themselves are in sheet_strategies.cpp.

void t_sheet_filler::set_callbacks(int64_t user_data, t_engine_callback_function progress,
                                   t_engine_callback_function done)
{
    // The progress and layout callbacks are registered with the same user_data value.
    progress_callback.set(progress, user_data);
    layout_callback.set(done, user_data);
}

void t_sheet_filler::set_parameters(const t_sheet_parameters& values)
{
    if (!layout_ready)
        return;
    parameters = values;
    // The flag follows the copied parameters: a maximal cut length of 1200 gives 1, while 0 or a
    // negative value gives 0.
    maximal_cut_length_given = values.maximal_cut_length > 0 ? 1 : 0;
}

void t_sheet_filler::set_mutation_rate(double rate)
{
    // The new rate is what has to make sense; NaN fails both tests.
    if (rate >= 0.0 && rate <= 1.0)
        mutation_rate = rate;
}

void t_sheet_filler::set_level(int32_t level)
{
    if (!layout_ready)
        return;
    // For example 0 or -3 become 1, so a level set here is at least 1.
    parameters.optimization_level = level <= 0 ? 1 : level;
}

void t_sheet_filler::set_minimal_break_width(int32_t value)
{
    if (!layout_ready)
        return;
    parameters.minimal_break_width = value < 0 ? 0 : value;
}

void t_sheet_filler::set_minimal_break_length(int32_t value)
{
    if (!layout_ready)
        return;
    parameters.minimal_break_length = value < 0 ? 0 : value;
}

void t_sheet_filler::set_sheet_length(int32_t length)
{
    sheet.length = length;
}

void t_sheet_filler::set_sheet_width(int32_t width)
{
    if (!layout_ready)
        return;
    sheet.width = width < 0 ? 0 : width;
}

void t_sheet_filler::set_trim_top(int32_t value)
{
    if (!layout_ready)
        return;
    sheet.trim.top_thick = value < 0 ? 0 : value;
}

void t_sheet_filler::set_trim_left(int32_t value)
{
    if (!layout_ready)
        return;
    sheet.trim.left_thick = value < 0 ? 0 : value;
}

void t_sheet_filler::set_trim_bottom(int32_t value)
{
    if (!layout_ready)
        return;
    sheet.trim.bottom_thick = value < 0 ? 0 : value;
}

void t_sheet_filler::set_trim_right(int32_t value)
{
    if (!layout_ready)
        return;
    sheet.trim.right_thick = value < 0 ? 0 : value;
}

void t_sheet_filler::set_generations_limit(int32_t limit)
{
    generations_without_improvement = limit;
}

void t_sheet_filler::free_parts()
{
    // delete[] on a null pointer does nothing, so this may run with no array. Resetting the
    // capacity and count keeps set_number_of_parts and the getters from reaching freed memory.
    delete[] parts;
    parts = nullptr;
    parts_capacity = 0;
    number_of_parts = 0;
}

void t_sheet_filler::allocate_parts(int32_t n)
{
    if (!layout_ready)
        return;
    if (n <= 0) {
        free_parts();
        return;
    }
    // The array is kept only when n equals the current capacity. Any other n, smaller or larger,
    // frees the array and allocates exactly n. Either way every entry is reset below, so no
    // earlier part survives a call.
    if (!parts || n != parts_capacity) {
        free_parts();
        parts = new t_sheet_part[size_t(n)];
        parts_capacity = n;
    }
    number_of_parts = n;
    for (int32_t i = 0; i < n; ++i) {
        t_sheet_part& part = parts[i];
        part.length = 0;
        part.width = 0;
        part.allow_rotation = 0;
        part.stored_rotated = 0;
        // An entry that set_part never fills still reports its own position as index and -1 as
        // user_data.
        part.index = i;
        part.user_data = -1;
        part.fit_count = 0;
    }
}

void t_sheet_filler::set_number_of_parts(int32_t n)
{
    // The count never reaches past the parts that exist.
    if (n < 0 || !parts)
        n = 0;
    // A missing array gives 0, and a request above the allocation is cut back, e.g. capacity 10
    // and n 15 give 10.
    if (n > parts_capacity)
        n = parts_capacity;
    number_of_parts = n;
}

void t_sheet_filler::set_part(int32_t i, int32_t length, int32_t width, uint8_t allow_rotation, int64_t user_data,
                              int32_t fit_count, uint8_t stored_rotated)
{
    // i is checked against number_of_parts, not parts_capacity, so once set_number_of_parts has
    // shrunk the count, the trailing entries cannot be set.
    if (!layout_ready || !parts || i < 0 || i >= number_of_parts)
        return;
    t_sheet_part& part = parts[i];
    part.length = length;
    part.width = width;
    part.allow_rotation = allow_rotation;
    part.user_data = user_data;
    part.fit_count = fit_count;
    part.stored_rotated = stored_rotated;
    // index is rewritten to i, so a part's index equals its array position whatever the caller
    // held.
    part.index = i;
}

void t_sheet_filler::set_random_seed(int32_t seed)
{
    parameters.random_seed = seed;
}

void t_sheet_filler::set_first_direction_multi_stages(uint8_t value)
{
    if (!layout_ready)
        return;
    // For example 2 or 255 are stored as 0.
    parameters.first_direction_multi_stages = value <= 1 ? value : 0;
}

void t_sheet_filler::set_maximal_cut_length(int32_t value)
{
    // The flag is raised only when take_maximal_cut_length returns true; a false result leaves it
    // as it was.
    if (layout_ready && parameters.take_maximal_cut_length(value))
        maximal_cut_length_given = 1;
}

void t_sheet_filler::set_size_tolerance(int32_t value)
{
    // A negative tolerance keeps the previous value instead of being clamped to 0, unlike the
    // break settings.
    if (!layout_ready || value < 0)
        return;
    parameters.size_tolerance = value;
}

void t_sheet_filler::set_cut_all_strips_first(uint8_t value)
{
    if (!layout_ready)
        return;
    parameters.cut_all_strips_first = value;
}

void t_sheet_filler::set_number_of_stages(int32_t value)
{
    parameters.number_of_stages = value;
}

void t_sheet_filler::set_only_pieces_of_the_same_size_in_a_strip(uint8_t value)
{
    if (!layout_ready || value > 1)
        return;
    parameters.only_pieces_of_the_same_size_in_a_strip = value;
}

void t_sheet_filler::set_waste_type(uint8_t value)
{
    if (!layout_ready || value > 1)
        return;
    parameters.waste_type = value;
}

void t_sheet_filler::set_spare_setting_1(int32_t value)
{
    if (!layout_ready || (spare_setting_1 != 0 && spare_setting_1 != 1))
        return;
    spare_setting_1 = value;
}

void t_sheet_filler::set_spare_setting_2(int32_t value)
{
    if (!layout_ready || (value != 0 && value != 1))
        return;
    spare_setting_2 = value;
}

void t_sheet_filler::set_spare_setting_3(int32_t value)
{
    if (!layout_ready)
        return;
    spare_setting_3 = spare_setting_3 > 0 ? value : 0;
}

void t_sheet_filler::set_spare_setting_4(int32_t value)
{
    if (!layout_ready)
        return;
    spare_setting_4 = spare_setting_3 > 0 ? value : 0;
}

void t_sheet_filler::stop()
{
    stop_strategies();
}

double t_sheet_filler::coverage_percent() const
{
    if (layout_ready) {
        // The area is formed in double so L x W cannot overflow int32, e.g. 100000 x 100000 =
        // 1e10. A zero-area layout yields 0 instead of a division by zero.
        const double area = double(layout.L) * double(layout.W);
        return area == 0.0 ? 0.0 : layout.covered_area_by_parts_full * 100.0 / area;
    }
    // While a strategy runs, the answer comes from that engine's best individual. Engine 2 reports
    // utilisation rather than coverage.
    switch (running_strategy()) {
    case 0:
        return genetic_search.best.coverage_percent();
    case 1:
        return strip_search.best.coverage_percent();
    case 2:
        return genetic_search_2.best.utilization_percent();
    default:
        return 0.0;
    }
}

int32_t t_sheet_filler::get_number_of_pieces() const
{
    // These counts read 0 while a strategy runs, so 0 alone does not tell an empty layout from a
    // running search.
    return layout_ready ? layout.num_pieces : 0;
}

int32_t t_sheet_filler::get_number_of_cuts() const
{
    return layout_ready ? layout.num_cuts : 0;
}

int32_t t_sheet_filler::get_number_of_wastes() const
{
    return layout_ready ? layout.num_wastes : 0;
}

bool t_sheet_filler::get_cut(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                             int32_t& thickness, int32_t& level, int32_t& pieces_across) const
{
    // The array pointer is checked as well, so a ready filler with no cuts built answers false
    // instead of reading a null array.
    if (!layout_ready || !layout.cuts || i < 0 || i >= layout.num_cuts)
        return false;
    const t_sheet_cut& cut = layout.cuts[i];
    top_x = cut.top_x;
    top_y = cut.top_y;
    bottom_x = cut.bottom_x;
    bottom_y = cut.bottom_y;
    thickness = cut.thickness;
    level = cut.level;
    pieces_across = cut.pieces_across;
    return true;
}

bool t_sheet_filler::get_waste(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                               int32_t& bottom_y) const
{
    if (!layout_ready || !layout.wastes || i < 0 || i >= layout.num_wastes)
        return false;
    const t_sheet_waste& waste = layout.wastes[i];
    top_x = waste.top_x;
    top_y = waste.top_y;
    bottom_x = waste.bottom_x;
    bottom_y = waste.bottom_y;
    return true;
}

bool t_sheet_filler::get_piece(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                               uint8_t& rotated, int32_t& part_index, int64_t& user_data) const
{
    if (!layout_ready || !layout.pieces || i < 0 || i >= layout.num_pieces)
        return false;
    const t_sheet_piece& piece = layout.pieces[i];
    top_x = piece.top_x;
    top_y = piece.top_y;
    bottom_x = piece.bottom_x;
    bottom_y = piece.bottom_y;
    rotated = piece.rotated;
    part_index = piece.part_index;
    user_data = piece.user_data;
    return true;
}

int32_t t_sheet_filler::get_part_repetition(int32_t i) const
{
    // Both number_of_parts and repetition_capacity are checked, because the part count can change
    // after the layout was built, e.g. 20 parts but 12 entries give 0 for i = 15.
    if (!layout_ready || !layout.part_repetition || i < 0 || i >= number_of_parts ||
        i >= layout.repetition_capacity)
        return 0;
    return layout.part_repetition[i];
}

bool t_sheet_filler::get_repeated_piece(int32_t i, int32_t r, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                        int32_t& bottom_y, int32_t& part_index, uint8_t& rotated,
                                        int64_t& user_data) const
{
    if (!layout_ready || !layout.pieces || i < 0 || i >= layout.num_pieces || r < 0 || r >= repetitions)
        return false;
    // Copies follow the layout's pieces in blocks of num_pieces, so copy r of piece i sits at i +
    // r x num_pieces. For example 5 pieces, i = 2 and r = 3 give slot 17, and r = 0 gives slot i.
    // The sum is formed in 64 bits and must stay below piece_capacity.
    const int64_t slot = int64_t(i) + int64_t(r) * layout.num_pieces;
    if (slot >= layout.piece_capacity)
        return false;
    const t_sheet_piece& piece = layout.pieces[i];
    const t_sheet_piece& copy = layout.pieces[slot];
    // The corners always come from piece i on the layout; only part index, rotation and user data
    // come from the slot.
    top_x = piece.top_x;
    top_y = piece.top_y;
    bottom_x = piece.bottom_x;
    bottom_y = piece.bottom_y;
    part_index = copy.part_index;
    rotated = copy.rotated;
    user_data = copy.user_data;
    return true;
}

int32_t t_sheet_filler::is_part_on_layout(int32_t i) const
{
    if (!layout_ready || !layout.part_repetition || i < 0 || i >= number_of_parts ||
        i >= layout.repetition_capacity)
        return 0;
    // Only an entry of 0 gives 1; -1 (not placed) and a copy number k both give 0.
    return layout.part_repetition[i] == 0 ? 1 : 0;
}

bool t_sheet_filler::get_part(int32_t i, int32_t& length, int32_t& width, uint8_t& allow_rotation,
                              int64_t& user_data) const
{
    // Not guarded by layout_ready, so the input parts can be read while a strategy runs.
    if (!parts || i < 0 || i >= number_of_parts)
        return false;
    length = parts[i].length;
    width = parts[i].width;
    allow_rotation = parts[i].allow_rotation;
    user_data = parts[i].user_data;
    return true;
}
