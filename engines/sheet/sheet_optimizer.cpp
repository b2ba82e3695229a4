/*
 * Provides the optimiser's public calls, and idle gates most of them: setters and input calls take
 * effect only while idle is nonzero, and getters return 0, false or null otherwise. Input goes
 * into the parts and stock arrays. run_entry() guards against re-entry through in_run and resets
 * the layout cursor. run_with_patterns() runs pattern generation into alternative_set, then runs
 * once more on the leftovers and appends that result. Result getters read results and walk its
 * list through a cursor that makes consecutive requests cheap.
 */
#include "engines/sheet/sheet_optimizer.h"

#include "engines/sheet/pattern_generation.h"
#include "engines/sheet/sheet_filler.h"

#include <pugixml.hpp>

// The component side of the sheet optimiser: construction, setters, input,
// the run entries and the result getters. The run itself is in
// sheet_driver.cpp.

t_sheet_optimizer::t_sheet_optimizer()
    : last_accept(0),
      compare_by_area(0),
      sweep_start_count(0),
      current_sheet(-1),
      passes(5),
      candidate_to_run_part(nullptr),
      candidate_to_part(nullptr),
      stock_order(nullptr),
      part_order(nullptr),
      part_position(nullptr),
      filler(new t_sheet_filler),
      kept_layout(nullptr),
      candidate_layout(nullptr),
      part_marks(nullptr),
      stock_marks(nullptr),
      copies(0),
      parts(nullptr),
      num_parts(0),
      working_parts(nullptr),
      num_working_parts(0),
      run_parts(nullptr),
      num_run_parts(0),
      stock(nullptr),
      num_stock(0),
      working_stock(nullptr),
      num_working_stock(0),
      run_stock(nullptr),
      num_run_stock(0),
      generations_without_improvement(5),
      idle(1),
      num_stock_groups(0),
      stock_group_ends(nullptr),
      stock_group_of_sheet(nullptr),
      total_placed_pieces(0),
      mutation_rate(0.2),
      cut_length_limited(0),
      engine_0(0),
      engine_2(0),
      engine_1(0),
      version("4.7.3.6"),
      cursor_index(-1),
      cursor_node(nullptr),
      in_run(0),
      run_input_parts(0),
      run_input_stock(0)
{
    // The remaining parameter fields start from the defaults set by set_optimizer_defaults().
    parameters.set_optimizer_defaults();
}

t_sheet_optimizer::~t_sheet_optimizer()
{
    // The input arrays, the filler and the working and group arrays are freed here. Each result
    // set's clear() deletes the layouts that set owns.
    delete[] stock;
    delete[] parts;
    delete filler;
    free_working_arrays();
    free_stock_groups();
    run_set.clear();
    alternative_set.clear();
    results.clear();
}

// Setters.

void t_sheet_optimizer::set_cutter_thickness(int32_t value)
{
    // Each setter is ignored unless idle is nonzero, and a negative thickness is stored as 0.
    if (idle)
        parameters.cutter_thickness = value < 0 ? 0 : value;
}

void t_sheet_optimizer::set_minimal_break_width(int32_t value)
{
    if (idle)
        parameters.minimal_break_width = value < 0 ? 0 : value;
}

void t_sheet_optimizer::set_minimal_break_length(int32_t value)
{
    if (idle)
        parameters.minimal_break_length = value < 0 ? 0 : value;
}

void t_sheet_optimizer::set_optimization_level(int32_t value)
{
    // Zero or a negative level is stored as 1.
    if (idle)
        parameters.optimization_level = value <= 0 ? 1 : value;
}

void t_sheet_optimizer::set_random_seed(int32_t value)
{
    // The seed and the mutation rate are set even while a run is under way, because these two
    // setters do not check idle.
    parameters.random_seed = value;
}

void t_sheet_optimizer::set_cut_all_strips_first(uint8_t value)
{
    if (idle)
        parameters.cut_all_strips_first = value;
}

void t_sheet_optimizer::set_first_direction_multi_stages(uint8_t value)
{
    // 0 and 1 are kept as given, and every larger value is stored as 2.
    if (idle)
        parameters.first_direction_multi_stages = value <= 1 ? value : 2;
}

void t_sheet_optimizer::set_only_pieces_of_the_same_size_in_a_strip(int32_t value)
{
    // Any positive value is stored as 1, and zero or a negative value as 0.
    if (idle)
        parameters.only_pieces_of_the_same_size_in_a_strip = value > 0 ? 1 : 0;
}

void t_sheet_optimizer::set_single_piece_strips(uint8_t value)
{
    if (idle)
        parameters.single_piece_strips = value;
}

void t_sheet_optimizer::set_waste_type(uint8_t value)
{
    // A value above 1 is ignored, so the previous waste type stays.
    if (idle && value <= 1)
        parameters.waste_type = value;
}

void t_sheet_optimizer::set_size_tolerance(int32_t value)
{
    if (idle)
        parameters.size_tolerance = value < 0 ? 0 : value;
}

void t_sheet_optimizer::set_maximal_cut_length(int32_t value)
{
    // cut_length_limited is set only when take_maximal_cut_length accepts the value, and nothing
    // here ever clears it again.
    if (idle && parameters.take_maximal_cut_length(value))
        cut_length_limited = 1;
}

void t_sheet_optimizer::set_minimal_useful_size(int32_t value)
{
    // The value goes in as given, without a lower clamp. compute_totals uses it as the garbage
    // threshold m.
    if (idle)
        parameters.minimal_useful_size = value;
}

void t_sheet_optimizer::set_number_of_stages(int32_t value)
{
    // Zero or a negative stage count is stored as 2.
    if (idle)
        parameters.number_of_stages = value <= 0 ? 2 : value;
}

void t_sheet_optimizer::set_mutation_rate(double value)
{
    mutation_rate = value;
}

// Input.

void t_sheet_optimizer::set_number_of_parts(int32_t n)
{
    // The old parts are always discarded, so a count of zero or less leaves no parts. New parts
    // are default-constructed until they are filled in.
    if (!idle)
        return;
    delete[] parts;
    parts = nullptr;
    num_parts = 0;
    if (n <= 0)
        return;
    parts = new t_sheet_part[size_t(n)];
    num_parts = n;
}

void t_sheet_optimizer::set_part_with_rotation(int32_t k, int32_t length, int32_t width, uint8_t allow_rotation,
                                               int64_t user_data)
{
    if (!idle || !parts || k < 0 || k >= num_parts)
        return;
    t_sheet_part& part = parts[k];
    part.length = length;
    part.width = width;
    part.allow_rotation = allow_rotation;
    part.user_data = user_data;
    // Each part records its own position k in index. The placement getters look the part up
    // through that index.
    part.stored_rotated = 0;
    part.index = k;
    // This form of input sets grain to 255. set_part_with_grain leaves allow_rotation unchanged
    // instead.
    part.grain = 255;
}

void t_sheet_optimizer::set_part_with_grain(int32_t k, int32_t length, int32_t width, uint8_t grain,
                                            int64_t user_data)
{
    if (!idle || !parts || k < 0 || k >= num_parts)
        return;
    t_sheet_part& part = parts[k];
    part.length = length;
    part.width = width;
    part.grain = grain;
    part.user_data = user_data;
    part.stored_rotated = 0;
    part.index = k;
}

void t_sheet_optimizer::set_number_of_stock(int32_t n)
{
    if (!idle)
        return;
    // The old stock is discarded just as the parts are. A count of zero or less leaves no stock.
    delete[] stock;
    stock = nullptr;
    num_stock = 0;
    if (n <= 0)
        return;
    stock = new t_sheet_stock[size_t(n)];
    num_stock = n;
}

void t_sheet_optimizer::set_stock(int32_t k, int32_t length, int32_t width, int32_t trim_top, int32_t trim_left,
                                  int32_t trim_bottom, int32_t trim_right, double price, int64_t user_data,
                                  int32_t priority, uint8_t grain)
{
    if (!idle || !stock || k < 0 || k >= num_stock)
        return;
    t_sheet_stock& sheet = stock[k];
    sheet.length = length;
    sheet.width = width;
    sheet.trim.top_thick = trim_top;
    sheet.trim.left_thick = trim_left;
    sheet.trim.bottom_thick = trim_bottom;
    sheet.trim.right_thick = trim_right;
    sheet.price = price;
    sheet.user_data = user_data;
    sheet.priority = priority;
    sheet.grain = grain;
    // index = k lets stock_user_data_of find this sheet by position on its fast path.
    sheet.index = k;
}

// Runs.

void t_sheet_optimizer::run_entry(uint8_t* engine_flag)
{
    // While a run is under way, a call from a progress or finish callback returns at once.
    if (in_run)
        return;  // a run started from inside one of the callbacks
    // The engine's flag is 1 only for the length of the run and is cleared afterwards, so a null
    // flag runs without marking any engine.
    if (engine_flag)
        *engine_flag = 1;
    // The cursor is reset before optimize runs, so no getter can reuse a list node cached from an
    // earlier result.
    reset_cursor();
    in_run = 1;
    optimize(on_progress, on_finished);
    in_run = 0;
    if (engine_flag)
        *engine_flag = 0;
}

void t_sheet_optimizer::optimize_engine_0()
{
    run_entry(&engine_0);
}

void t_sheet_optimizer::optimize_engine_1()
{
    run_entry(&engine_1);
}

void t_sheet_optimizer::optimize_engine_2()
{
    run_entry(&engine_2);
}

void t_sheet_optimizer::optimize_without_engine()
{
    run_entry(nullptr);
}

void t_sheet_optimizer::run_with_patterns()
{
    // The call does nothing during a run, unless engine_0 or engine_1 is nonzero, or without both
    // parts and stock.
    if (in_run || (!engine_0 && !engine_1))
        return;
    if (!parts || num_parts <= 0 || !stock || num_stock <= 0)
        return;
    in_run = 1;
    reset_cursor();
    run_progress = on_progress;
    // idle is 0 from here on, so setters are ignored and getters return zeros until the end of
    // this call.
    idle = 0;
    int32_t caller_break_width = 0;
    int32_t caller_break_length = 0;
    // The two locals passed here are passed again to restore_minimal_breaks at the end.
    begin_working_run(caller_break_width, caller_break_length);

    alternative_set.clear();
    // The counts are set before reset(), because reset() sizes the two maps from num_parts and
    // num_stocks.
    alternative_set.num_parts = run_input_parts;
    alternative_set.num_stocks = run_input_stock;
    alternative_set.reset();
    t_list leftover_parts;
    t_list leftover_stock;
    // Pattern generation fills alternative_set and puts the parts and sheets it did not use into
    // the two leftover lists.
    run_pattern_generation(alternative_set, working_parts, num_working_parts, working_stock, num_working_stock,
                           parameters.cutter_thickness, parameters.minimal_break_length,
                           parameters.minimal_break_width, parameters.maximal_cut_length, leftover_parts,
                           leftover_stock);

    // The extra run happens only when both unplaced parts and unused sheets are left.
    if (leftover_parts.count > 0 && leftover_stock.count > 0) {
        // The leftovers are copied out and become the working arrays of one
        // run, all sheets in one priority group.
        t_sheet_part* parts_left = new t_sheet_part[size_t(leftover_parts.count)];
        int32_t n = 0;
        for (t_list_node* node = leftover_parts.head; node; node = node->next)
            parts_left[n++].assign(*static_cast<const t_sheet_part*>(node->item));
        t_sheet_stock* stock_left = new t_sheet_stock[size_t(leftover_stock.count)];
        int32_t m = 0;
        for (t_list_node* node = leftover_stock.head; node; node = node->next)
            stock_left[m++].assign(*static_cast<const t_sheet_stock*>(node->item));
        // The items were already copied into the new arrays, so the lists are emptied before the
        // old working arrays are replaced.
        leftover_parts.clear();
        leftover_stock.clear();
        delete[] working_parts;
        working_parts = parts_left;
        num_working_parts = n;
        delete[] working_stock;
        working_stock = stock_left;
        num_working_stock = m;

        // With a single group, every sheet maps to group 0 and the group ends at the last sheet.
        // For example, with m = 3, the ends are {2} and the groups are {0, 0, 0}.
        free_stock_groups();
        stock_group_ends = new int32_t[size_t(m)];
        stock_group_of_sheet = new int32_t[size_t(m)];
        for (int32_t f = 0; f < m; ++f)
            stock_group_of_sheet[f] = 0;
        stock_group_ends[0] = m - 1;
        num_stock_groups = 1;

        prepare_run_state();
        run_set.reset();
        compare_by_area = 0;
        t_factor_pair_table table;
        run_once(1, 0, table);
        // append_set moves run_set's layouts into alternative_set and shifts their positions
        // behind the pattern layouts.
        alternative_set.append_set(run_set);
    }

    // The caller's break settings are restored and the working arrays freed before idle is set
    // again, so getters see the final state.
    run_set.clear();
    restore_minimal_breaks(caller_break_width, caller_break_length);
    free_working_arrays();
    idle = 1;
    in_run = 0;
}

void t_sheet_optimizer::stop()
{
    // Only idle is set here. From then on, setters apply again and getters report values.
    idle = 1;
}

// Result getters.

int64_t t_sheet_optimizer::stock_user_data_of(int32_t stock_index) const
{
    if (!stock)
        return 0;
    // The entry at position stock_index is tried first. If its index differs, a linear search
    // follows. An index that no sheet has gives 0.
    if (stock_index >= 0 && stock_index < num_stock && stock[stock_index].index == stock_index)
        return stock[stock_index].user_data;
    for (int32_t k = 0; k < num_stock; ++k)
        if (stock[k].index == stock_index)
            return stock[k].user_data;
    return 0;
}

t_sheet_layout* t_sheet_optimizer::layout_for_getter(int32_t i)
{
    // The getter returns null while a run is under way or when i is out of range.
    if (!idle || i < 0 || i >= results.layouts.count)
        return nullptr;
    t_list_node* node = nullptr;
    // The cursor makes sequential reads cheap. A repeated i, or i + 1, reuses the cached node, and
    // any other i walks the list through node_at. For example, reading layouts 0, 1, 2 in turn
    // takes one step each.
    if (cursor_node && i == cursor_index)
        node = cursor_node;
    else if (cursor_node && i == cursor_index + 1)
        node = cursor_node->next;
    else
        node = results.layouts.node_at(i);
    if (!node)
        return nullptr;
    cursor_index = i;
    cursor_node = node;
    return static_cast<t_sheet_layout*>(node->item);
}

int32_t t_sheet_optimizer::get_number_of_layouts()
{
    return idle ? results.layouts.count : 0;
}

int32_t t_sheet_optimizer::get_number_of_placed_pieces() const
{
    return idle ? total_placed_pieces : 0;
}

bool t_sheet_optimizer::get_layout_stock(int32_t i, int32_t& stock_index, int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout)
        return false;
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

int32_t t_sheet_optimizer::get_layout_number_of_pieces(int32_t i, int32_t& stock_index, int64_t& stock_user_data)
{
    if (!get_layout_stock(i, stock_index, stock_user_data))
        return 0;
    // The second lookup with the same i hits the cursor cached by get_layout_stock, so it does not
    // walk the list again.
    return layout_for_getter(i)->num_pieces;
}

int32_t t_sheet_optimizer::get_layout_number_of_cuts(int32_t i, int32_t& stock_index, int64_t& stock_user_data)
{
    if (!get_layout_stock(i, stock_index, stock_user_data))
        return 0;
    return layout_for_getter(i)->num_cuts;
}

int32_t t_sheet_optimizer::get_layout_number_of_wastes(int32_t i, int32_t& stock_index, int64_t& stock_user_data)
{
    if (!get_layout_stock(i, stock_index, stock_user_data))
        return 0;
    return layout_for_getter(i)->num_wastes;
}

bool t_sheet_optimizer::get_layout_piece(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                         int32_t& bottom_y, uint8_t& rotated, int32_t& stock_index,
                                         int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout || !layout->pieces || j < 0 || j >= layout->num_pieces)
        return false;
    const t_sheet_piece& piece = layout->pieces[j];
    top_x = piece.top_x;
    top_y = piece.top_y;
    bottom_x = piece.bottom_x;
    bottom_y = piece.bottom_y;
    rotated = piece.rotated;
    stock_index = layout->index_repository;
    part_index = piece.part_index;
    stock_user_data = stock_user_data_of(layout->index_repository);
    part_user_data = piece.user_data;
    return true;
}

bool t_sheet_optimizer::get_layout_cut(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                       int32_t& bottom_y, int32_t& thickness, int32_t& level, int32_t& stock_index,
                                       int64_t& stock_user_data)
{
    // The pieces-across count is taken into a local and thrown away.
    int32_t pieces_across = 0;
    return get_layout_cut_with_pieces_across(i, j, top_x, top_y, bottom_x, bottom_y, thickness, level,
                                             pieces_across, stock_index, stock_user_data);
}

bool t_sheet_optimizer::get_layout_waste(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                         int32_t& bottom_y, int32_t& stock_index, int64_t& stock_user_data)
{
    // The grain is taken into a local and thrown away.
    uint8_t grain = 0;
    return get_layout_waste_with_grain(i, j, top_x, top_y, bottom_x, bottom_y, grain, stock_index,
                                       stock_user_data);
}

bool t_sheet_optimizer::get_layout_waste_surface(int32_t i, double& waste_surface, int32_t& stock_index,
                                                 int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout)
        return false;
    waste_surface = layout->waste_surface;
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

bool t_sheet_optimizer::get_layout_cut_length(int32_t i, double& cut_length, int32_t& stock_index,
                                              int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout)
        return false;
    cut_length = layout->cut_length;
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

bool t_sheet_optimizer::get_stock(int32_t k, int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left,
                                  int32_t& trim_bottom, int32_t& trim_right, int64_t& user_data, int32_t& priority,
                                  uint8_t& grain, double& price) const
{
    if (!stock || k < 0 || k >= num_stock)
        return false;
    const t_sheet_stock& sheet = stock[k];
    length = sheet.length;
    width = sheet.width;
    trim_top = sheet.trim.top_thick;
    trim_left = sheet.trim.left_thick;
    trim_bottom = sheet.trim.bottom_thick;
    trim_right = sheet.trim.right_thick;
    user_data = sheet.user_data;
    priority = sheet.priority;
    grain = sheet.grain;
    price = sheet.price;
    return true;
}

// Further getters.

int32_t t_sheet_optimizer::get_cutter_thickness() const
{
    return idle ? parameters.cutter_thickness : 0;
}

int32_t t_sheet_optimizer::get_number_of_parts() const
{
    return idle ? num_parts : 0;
}

int32_t t_sheet_optimizer::get_number_of_stock() const
{
    return idle ? num_stock : 0;
}

int32_t t_sheet_optimizer::get_optimization_level() const
{
    return idle ? parameters.optimization_level : 0;
}

int32_t t_sheet_optimizer::get_random_seed() const
{
    return idle ? parameters.random_seed : 0;
}

int32_t t_sheet_optimizer::get_first_direction_multi_stages() const
{
    return idle ? parameters.first_direction_multi_stages : 0;
}

int32_t t_sheet_optimizer::get_maximal_cut_length() const
{
    return idle ? parameters.maximal_cut_length : 0;
}

int32_t t_sheet_optimizer::get_minimal_break_width() const
{
    return idle && parameters.minimal_break_width > 0 ? parameters.minimal_break_width : 0;
}

int32_t t_sheet_optimizer::get_minimal_break_length() const
{
    return idle && parameters.minimal_break_length > 0 ? parameters.minimal_break_length : 0;
}

int32_t t_sheet_optimizer::get_cut_all_strips_first() const
{
    return idle ? parameters.cut_all_strips_first : 0;
}

int32_t t_sheet_optimizer::get_only_pieces_of_the_same_size_in_a_strip() const
{
    return idle ? parameters.only_pieces_of_the_same_size_in_a_strip : 0;
}

int32_t t_sheet_optimizer::get_size_tolerance() const
{
    return idle ? parameters.size_tolerance : 0;
}

int32_t t_sheet_optimizer::get_number_of_stages() const
{
    return idle ? parameters.number_of_stages : 0;
}

int32_t t_sheet_optimizer::get_minimal_useful_size() const
{
    return idle ? parameters.minimal_useful_size : 0;
}

int32_t t_sheet_optimizer::get_single_piece_strips() const
{
    return idle && parameters.single_piece_strips ? 1 : 0;
}

int32_t t_sheet_optimizer::get_waste_type() const
{
    return idle ? parameters.waste_type : 0;
}

int32_t t_sheet_optimizer::get_which_optimization_engine() const
{
    if (!idle)
        return 0;
    if (engine_0)
        return 0;
    if (engine_1)
        return 1;
    if (engine_2)
        return 2;
    return -1;
}

bool t_sheet_optimizer::get_part_with_rotation(int32_t k, int32_t& length, int32_t& width, uint8_t& allow_rotation,
                                               int64_t& user_data) const
{
    if (!idle || !parts || k < 0 || k >= num_parts)
        return false;
    length = parts[k].length;
    width = parts[k].width;
    allow_rotation = parts[k].allow_rotation;
    user_data = parts[k].user_data;
    return true;
}

bool t_sheet_optimizer::get_part_with_grain(int32_t k, int32_t& length, int32_t& width, uint8_t& grain,
                                            int64_t& user_data) const
{
    if (!idle || !parts || k < 0 || k >= num_parts)
        return false;
    length = parts[k].length;
    width = parts[k].width;
    grain = parts[k].grain;
    user_data = parts[k].user_data;
    return true;
}

double t_sheet_optimizer::get_layout_covered_area_percent(int32_t i)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    return layout ? layout->covered_area_percent : 0.0;
}

double t_sheet_optimizer::get_layout_covered_area(int32_t i)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    return layout ? layout->covered_area_by_parts_full : 0.0;
}

double t_sheet_optimizer::get_layout_cut_waste(int32_t i)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    return layout ? layout->cut_waste : 0.0;
}

double t_sheet_optimizer::get_layout_garbage_waste(int32_t i)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    return layout ? layout->garbage_waste : 0.0;
}

bool t_sheet_optimizer::get_layout_cut_with_pieces_across(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y,
                                                          int32_t& bottom_x, int32_t& bottom_y, int32_t& thickness,
                                                          int32_t& level, int32_t& pieces_across,
                                                          int32_t& stock_index, int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout || !layout->cuts || j < 0 || j >= layout->num_cuts)
        return false;
    const t_sheet_cut& cut = layout->cuts[j];
    top_x = cut.top_x;
    top_y = cut.top_y;
    bottom_x = cut.bottom_x;
    bottom_y = cut.bottom_y;
    thickness = cut.thickness;
    level = cut.level;
    pieces_across = cut.pieces_across;
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

bool t_sheet_optimizer::get_layout_waste_with_grain(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y,
                                                    int32_t& bottom_x, int32_t& bottom_y, uint8_t& grain,
                                                    int32_t& stock_index, int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout || !layout->wastes || j < 0 || j >= layout->num_wastes)
        return false;
    const t_sheet_waste& waste = layout->wastes[j];
    top_x = waste.top_x;
    top_y = waste.top_y;
    bottom_x = waste.bottom_x;
    bottom_y = waste.bottom_y;
    // 255 stays when no stock entry has the layout's index_repository.
    grain = 255;
    for (int32_t k = 0; stock && k < num_stock; ++k)
        if (stock[k].index == layout->index_repository) {
            grain = stock[k].grain;
            break;
        }
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

int32_t t_sheet_optimizer::get_layout_number_of_second_cuts(int32_t i)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    // A layout with no second-cut array reports 0, whatever its count says.
    return layout && layout->second_cuts ? layout->num_second_cuts : 0;
}

bool t_sheet_optimizer::get_layout_second_cut(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y,
                                              int32_t& bottom_x, int32_t& bottom_y, int32_t& thickness,
                                              int32_t& level, int32_t& stock_index, int64_t& stock_user_data)
{
    const t_sheet_layout* layout = layout_for_getter(i);
    if (!layout || !layout->second_cuts || j < 0 || j >= layout->num_second_cuts)
        return false;
    const t_sheet_cut& cut = layout->second_cuts[j];
    top_x = cut.top_x;
    top_y = cut.top_y;
    bottom_x = cut.bottom_x;
    bottom_y = cut.bottom_y;
    thickness = cut.thickness;
    level = cut.level;
    stock_index = layout->index_repository;
    stock_user_data = stock_user_data_of(layout->index_repository);
    return true;
}

double t_sheet_optimizer::get_total_waste() const
{
    return idle ? results.waste : 0.0;
}

double t_sheet_optimizer::get_total_covered_area() const
{
    return idle ? results.covered_area : 0.0;
}

double t_sheet_optimizer::get_total_covered_area_percent() const
{
    return idle ? results.covered_area_percent : 0.0;
}

double t_sheet_optimizer::get_total_sheet_area() const
{
    return idle ? results.sheet_area : 0.0;
}

double t_sheet_optimizer::get_waste_percent() const
{
    // An empty sheet area gives 0 instead of dividing by zero. For example, a waste of 2.5e5 over
    // a sheet area of 1e6 gives 25.
    if (!idle || results.sheet_area == 0.0)
        return 0.0;
    return results.waste * 100.0 / results.sheet_area;
}

bool t_sheet_optimizer::get_part_placement(int32_t k, int32_t& layout_position, int32_t& stock_index,
                                           int64_t& part_user_data, int64_t& stock_user_data)
{
    if (!idle || !parts || k < 0 || k >= num_parts)
        return false;
    part_user_data = parts[k].user_data;
    // The value num_stock stands for "not placed" in these outputs, and it stays whenever a step
    // of the lookup below fails.
    layout_position = num_stock;
    stock_index = num_stock;
    stock_user_data = num_stock;
    const int32_t index = parts[k].index;
    // The lookup runs from the part's index to a stock index through the first map, then from that
    // stock index to a layout position through the second.
    if (!results.repository_index_where_a_demand_piece_is_placed || index < 0 || index >= results.num_parts)
        return true;
    const int32_t sheet = results.repository_index_where_a_demand_piece_is_placed[index];
    // A stock index of -1 stops here, as does one beyond results.num_stocks.
    if (sheet < 0 || !results.sheet_index_of_a_repository_piece || sheet >= results.num_stocks)
        return true;
    const int32_t position = results.sheet_index_of_a_repository_piece[sheet];
    if (position < 0)
        return true;
    layout_position = position;
    stock_index = sheet;
    stock_user_data = stock_user_data_of(sheet);
    return true;
}

int32_t t_sheet_optimizer::get_stock_placement(int32_t k, int64_t& user_data)
{
    if (!idle)
        return 0;
    // With no stock, or k out of range, the layout count comes back and user_data is left
    // unchanged.
    if (!stock || k < 0 || k >= num_stock)
        return results.layouts.count;
    user_data = stock[k].user_data;
    const int32_t index = stock[k].index;
    // A sheet that is absent from the map, or marked -1, gives num_stock.
    if (!results.sheet_index_of_a_repository_piece || index < 0 || index >= results.num_stocks)
        return num_stock;
    const int32_t position = results.sheet_index_of_a_repository_piece[index];
    return position < 0 ? num_stock : position;
}

bool t_sheet_optimizer::write_input_file(const char* path) const
{
    if (!path)
        return false;
    // The document has a "data" root with "parts", "stock" and "technical_parameters/rectangular"
    // children. Missing arrays are written with a count of 0.
    pugi::xml_document document;
    pugi::xml_node data = document.append_child("data");
    write_sheet_parts_xml(data.append_child("parts"), parts, parts ? num_parts : 0);
    write_sheet_stock_xml(data.append_child("stock"), stock, stock ? num_stock : 0);
    parameters.write_xml(data.append_child("technical_parameters").append_child("rectangular"));
    // The file is written with tab indentation, and the result of save_file is returned as is.
    return document.save_file(path, "\t");
}
