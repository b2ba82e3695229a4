/*
 * Drives the rectangular sheet engine for one material group and turns its layouts back into
 * project results. set_rectangular_parameters scales every length parameter to integers with the
 * run's multiplier. optimize_rectangular_group fills one engine slot per unit of each part and
 * stock row and starts the chosen engine. The finished callback converts each layout with
 * convert_sheet_layout and merges equal layouts by quantity. The multiplier is read from the
 * project both when feeding and when converting, so it must not change between the two.
 */
#include "project/sheet_run.h"

#include <array>
#include <cmath>
#include <vector>

#include "data/sheet_result.h"
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_optimizer.h"
#include "foundation/tolerance.h"
#include "project/cutting_project.h"
#include "project/integer_multiplier.h"

namespace {

// Reads the callback's 64-bit user data as the project's address. The value must be a
// t_cutting_project pointer stored as an integer, and that project must still exist when the
// callback runs.
t_cutting_project* project_of(int64_t user_data)
{
    return reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
}

// A length back from the engine: integer over the multiplier, moved by
// `offset` (a trim), held to the group's decimals (which only removes the
// noise of the division: every size of the group has at most that many).
// With fraction input it becomes a fraction over the multiplier.
t_mixed_number user_length(double engine_value, double multiplier, int32_t digits, double offset,
                           bool fraction_input)
{
    t_mixed_number size;
    // Example: engine value 1234 with multiplier 10, 1 decimal and offset 5 gives 123.4 + 5 =
    // 128.4, and the rounding drops noise such as 128.39999999.
    size = round_to_decimals(digits, engine_value / multiplier + offset);
    if (fraction_input)
        size.to_fraction(multiplier);
    return size;
}

}  // namespace

t_run_summary t_cutting_project::run_rectangular_optimization()
{
    // Returns whatever summary the shared group loop builds for the rectangular kind.
    return run_material_groups(t_engine_run_kind::rectangular);
}

void t_cutting_project::set_rectangular_parameters(double m)
{
    const t_rectangular_parameters& r = technical_parameters->rectangular;
    t_sheet_optimizer& engine = *rectangular_optimizer;
    // Every length is scaled with the same multiplier as the part and stock sizes, so the engine
    // compares them in one integer unit. Counts, flags, level and seed pass unscaled.
    engine.set_cutter_thickness(scale_to_integer(r.cutter_thickness, m));
    engine.set_minimal_break_width(scale_to_integer(r.minimal_break_width, m));
    engine.set_minimal_break_length(scale_to_integer(r.minimal_break_length_2d, m));
    engine.set_optimization_level(r.optimization_level);
    engine.set_random_seed(r.random_seed);
    engine.set_cut_all_strips_first(r.cut_all_strips_first);
    engine.set_first_direction_multi_stages(static_cast<uint8_t>(r.first_direction_multi_stages));
    engine.set_single_piece_strips(r.single_piece_strips);
    engine.set_waste_type(static_cast<uint8_t>(r.waste_type));
    engine.set_only_pieces_of_the_same_size_in_a_strip(r.only_pieces_of_the_same_size_in_a_strip);
    engine.set_number_of_stages(r.number_of_stages);
    engine.set_size_tolerance(scale_to_integer(r.size_tolerance, m));
    engine.set_maximal_cut_length(scale_to_integer(r.maximal_cut_length, m));
    engine.set_minimal_useful_size(scale_to_integer(r.minimal_useful_size, m));
}

void t_cutting_project::optimize_rectangular_group(const t_parts_list& group_parts, int64_t part_units,
                                                   const t_stock_list& group_stock, int64_t stock_units)
{
    // Returns before any parameter is set, so for an empty group nothing is fed and no engine
    // runs.
    if (part_units <= 0 || stock_units <= 0 || group_parts.count == 0 || group_stock.count == 0)
        return;
    // The group loop refuses groups beyond the engines' reach; this keeps the
    // counts within int32 whoever calls.
    if (part_units > max_engine_units_per_group || stock_units > max_engine_units_per_group)
        return;
    const double m = rectangular_multiplier;
    const t_rectangular_parameters& r = technical_parameters->rectangular;
    t_sheet_optimizer& engine = *rectangular_optimizer;
    // Parameters are set again for every group, so each group's run sees the current technical
    // parameters.
    set_rectangular_parameters(m);

    // One engine slot per unit: a row with quantity 10 fills ten consecutive slots k, all with the
    // same sizes and row index. part_units must equal the sum of the quantities for the slots to
    // match the declared count.
    engine.set_number_of_parts(static_cast<int32_t>(part_units));
    // Grain or rotation rules are chosen from the group's first part alone (allow_rotation -1
    // means grain) and then applied to every part of the group.
    const bool with_grain = group_parts.items[0].allow_rotation == -1;
    int32_t k = 0;
    for (int32_t i = 0; i < group_parts.count; ++i) {
        const t_part& part = group_parts.items[i];
        double length = part.length.to_double();
        double width = part.width.to_double();
        if (r.subtract_band_thickness_from_part_size) {
            // Example: length 800 with left and right bands of 2 each is fed as 796. The grinding
            // step below then adds its allowances on top.
            length -= part.edge_band.left_thick.to_double() + part.edge_band.right_thick.to_double();
            width -= part.edge_band.top_thick.to_double() + part.edge_band.bottom_thick.to_double();
        }
        if (r.add_grinding_thickness_to_part_size) {
            length += part.grinding.left.to_double() + part.grinding.right.to_double();
            width += part.grinding.top.to_double() + part.grinding.bottom.to_double();
        }
        // Scaled once per row, outside the unit loop, since every unit of a row has the same size.
        const int32_t engine_length = scale_to_integer(length, m);
        const int32_t engine_width = scale_to_integer(width, m);
        for (int32_t unit = 0; unit < part.quantity; ++unit, ++k) {
            if (with_grain)
                engine.set_part_with_grain(k, engine_length, engine_width, static_cast<uint8_t>(part.grain),
                                           part.index);
            else
                engine.set_part_with_rotation(k, engine_length, engine_width,
                                              static_cast<uint8_t>(part.allow_rotation), part.index);
        }
    }

    engine.set_number_of_stock(static_cast<int32_t>(stock_units));
    // t is 1 when all trims come off the sheet up front and 0 otherwise. Multiplying the bottom
    // and right trims by 1 - t passes them to the engine only when they were not already
    // subtracted.
    const double t = r.trim_everything_from_beginning ? 1.0 : 0.0;
    k = 0;
    for (int32_t i = 0; i < group_stock.count; ++i) {
        const t_stock_item& item = group_stock.items[i];
        // The left and top trims always come off the engine's sheet. Example: 2000 long with left
        // trim 10 is fed as 1990, or as 1975 with a right trim of 15 when everything is trimmed
        // first.
        double length = item.length.to_double() - item.trim.left.to_double();
        double width = item.width.to_double() - item.trim.top.to_double();
        if (r.trim_everything_from_beginning) {
            length -= item.trim.right.to_double();
            width -= item.trim.bottom.to_double();
        }
        const int32_t engine_length = scale_to_integer(length, m);
        const int32_t engine_width = scale_to_integer(width, m);
        const int32_t trim_bottom = scale_to_integer(item.trim.bottom.to_double() * (1.0 - t), m);
        const int32_t trim_right = scale_to_integer(item.trim.right.to_double() * (1.0 - t), m);
        for (int32_t unit = 0; unit < item.quantity; ++unit, ++k)
            engine.set_stock(k, engine_length, engine_width, 0, 0, trim_bottom, trim_right, item.price, item.index,
                             item.priority, static_cast<uint8_t>(item.grain));
    }

    switch (r.which_optimization_engine) {
    case 0:
        engine.optimize_engine_0();
        break;
    case 1:
        engine.optimize_engine_1();
        break;
    case 2:
        engine.optimize_engine_2();
        break;
    // Any other engine number leaves the engine unstarted.
    default:
        // No such engine: the group places nothing.
        break;
    }
}

void t_cutting_project::on_rectangular_finished(int64_t user_data)
{
    t_cutting_project& project = *project_of(user_data);
    t_sheet_optimizer& engine = *project.rectangular_optimizer;
    // The counts are stored as the engine reports them, before conversion; layouts dropped or
    // merged below do not lower them.
    const int32_t layouts = engine.get_number_of_layouts();
    project.rectangular_layout_count = layouts;
    project.rectangular_placed_count = engine.get_number_of_placed_pieces();
    t_sheet_result_list& results = *project.rectangular_results;
    for (int32_t i = 0; i < layouts; ++i) {
        // Each layout is converted into a fresh result. One that cannot be converted is freed and
        // skipped.
        t_sheet_result* layout = new t_sheet_result;
        if (!convert_sheet_layout(project, engine, i, *layout)) {
            delete layout;
            continue;
        }
        bool merged = false;
        for (t_list_node* node = results.layouts.head; node; node = node->next) {
            t_sheet_result* kept = static_cast<t_sheet_result*>(node->item);
            // Two layouts are compared with a 1e-6 tolerance. A match adds the new layout's
            // quantity (1 from conversion) to the kept one and sets the merged flag. A merged
            // duplicate is freed; an unmatched layout stays in the list and is not freed here.
            if (kept->equals(*layout, 1e-6)) {
                kept->quantity += layout->quantity;
                project.rectangular_merged = 1;
                merged = true;
                break;
            }
        }
        if (merged)
            delete layout;
        else
            results.push_back(layout);
    }
}

bool convert_sheet_layout(t_cutting_project& project, t_sheet_optimizer& engine, int32_t i, t_sheet_result& layout)
{
    const t_rectangular_parameters& r = project.technical_parameters->rectangular;
    const double m = project.rectangular_multiplier;
    const int32_t d = project.rectangular_digits;
    // Output uses fraction notation as soon as the project recorded any fraction row.
    const bool fraction_input = project.first_fraction_row != no_row_found;

    int32_t stock_index = -1;
    int64_t stock_row = -1;
    if (!engine.get_layout_stock(i, stock_index, stock_row))
        return false;
    int32_t engine_length = 0;
    int32_t engine_width = 0;
    int32_t trim_top = 0;
    int32_t trim_left = 0;
    int32_t trim_bottom = 0;
    int32_t trim_right = 0;
    int64_t sheet_user_data = 0;
    int32_t priority = 0;
    // Starts at 255 so that a value the engine leaves unwritten is recognisable.
    uint8_t grain = 255;
    double price = 0.0;
    engine.get_stock(stock_index, engine_length, engine_width, trim_top, trim_left, trim_bottom, trim_right,
                     sheet_user_data, priority, grain, price);

    layout.quantity = 1;
    t_result_board& board = layout.board;
    // A stock row outside the project's list leaves the board unlinked (index -1), without id or
    // label, and priced with the engine's own figure.
    const t_stock_item* source =
        stock_row >= 0 && stock_row < project.stock->count ? &project.stock->items[stock_row] : nullptr;
    board.index = source ? static_cast<int32_t>(stock_row) : -1;
    board.priority = priority;
    board.grain = static_cast<int8_t>(grain);
    if (source) {
        board.id = source->id;
        board.trim = source->trim;
        board.sheet_price = source->price;
        board.label = source->label;
    } else {
        board.sheet_price = price;
    }

    // The engine's sheet is the board less its left and top trims (and, when
    // everything is trimmed first, less the right and bottom trims as well).
    const double left = board.trim.left.to_double();
    const double top = board.trim.top.to_double();
    // Example: engine length 19800 with multiplier 10 and left trim 10 gives 1980 + 10 = 1990.
    // When everything is trimmed first, a right trim of 10 brings it to 2000.
    double board_length = engine_length / m + left;
    double board_width = engine_width / m + top;
    if (r.trim_everything_from_beginning) {
        board_length += board.trim.right.to_double();
        board_width += board.trim.bottom.to_double();
    }
    board.length = round_to_decimals(d, board_length);
    board.width = round_to_decimals(d, board_width);
    if (fraction_input) {
        board.trim.bottom.to_fraction(m);
        board.trim.right.to_fraction(m);
        board.length.to_fraction(m);
        board.width.to_fraction(m);
    }
    // The board's rectangle spans its full size, trims included, matching the frame used for the
    // pieces.
    board.corner_1.x = 0;
    board.corner_1.y = 0;
    board.corner_2.x = board.length;
    board.corner_2.y = board.width;

    // Pieces.
    int32_t count_stock_index = 0;
    int64_t count_user_data = 0;
    const int32_t num_pieces = engine.get_layout_number_of_pieces(i, count_stock_index, count_user_data);
    // Pieces are sized from the engine's count; the loop then runs over the count the layout
    // actually holds.
    layout.resize_pieces(num_pieces);
    double area_covered = 0.0;
    for (int32_t j = 0; j < layout.num_pieces; ++j) {
        int32_t top_x = 0, top_y = 0, bottom_x = 0, bottom_y = 0, part_index = 0, piece_stock = 0;
        uint8_t rotated = 0;
        int64_t piece_stock_user_data = 0, part_row = -1;
        engine.get_layout_piece(i, j, top_x, top_y, bottom_x, bottom_y, rotated, piece_stock, part_index,
                                piece_stock_user_data, part_row);
        t_placed_part& piece = layout.pieces[j];
        // Corners are moved by the left and top trims but kept decimal here. They are turned into
        // fractions only after the sizes have been taken from them.
        piece.top_x = user_length(top_x, m, d, left, false);
        piece.top_y = user_length(top_y, m, d, top, false);
        piece.bottom_x = user_length(bottom_x, m, d, left, false);
        piece.bottom_y = user_length(bottom_y, m, d, top, false);
        piece.rotated = rotated ? 1 : 0;
        const t_part* part =
            part_row >= 0 && part_row < project.parts->count ? &project.parts->items[part_row] : nullptr;
        piece.row_index = part ? static_cast<int32_t>(part_row) : -1;
        if (part) {
            piece.label = part->label;
            piece.customer = part->customer;
            piece.color = part->color;
            piece.allow_rotation = part->allow_rotation;
            piece.grain = part->grain;
            piece.edge_band = part->edge_band;
            piece.grinding = part->grinding;
            // A rotated piece also gets its edge bands and grinding turned, so each side's values
            // follow the side they now lie on.
            if (rotated) {
                piece.edge_band.set_rotated(1);
                piece.grinding.rotate(1);
            }
        }
        // Sizes are differences of corners that were already shifted and rounded. Example: top_x
        // 10.0 and bottom_x 510.0 give length 500.0.
        const double width = round_to_decimals(d, piece.bottom_y.to_double() - piece.top_y.to_double());
        const double length = round_to_decimals(d, piece.bottom_x.to_double() - piece.top_x.to_double());
        piece.width = width;
        piece.length = length;
        if (fraction_input) {
            piece.top_x.to_fraction(m);
            piece.top_y.to_fraction(m);
            piece.bottom_x.to_fraction(m);
            piece.bottom_y.to_fraction(m);
            piece.length.to_fraction(m);
            piece.width.to_fraction(m);
        }
        // Covered area accumulates in user units squared, from the decimal sizes.
        area_covered += length * width;
    }

    // The engine's wastes reach into its sheet's right and bottom trims
    // wherever they reach its far edges. The layout keeps them within the
    // usable area, like the left and top trims, which the engine's sheet
    // leaves out: a piece put into a waste by hand must not lie in a trim, a
    // leftover taken into stock must not hold one, and the waste figures
    // count no trim. The waste surface is the total of the wastes kept.
    int32_t ignored_stock = 0;
    int64_t ignored_user_data = 0;
    t_sheet_trim engine_trim;
    engine_trim.top_thick = trim_top;
    engine_trim.left_thick = trim_left;
    engine_trim.bottom_thick = trim_bottom;
    engine_trim.right_thick = trim_right;
    std::vector<std::array<int32_t, 4>> engine_wastes;
    double waste_surface = 0.0;
    const int32_t engine_waste_count = engine.get_layout_number_of_wastes(i, ignored_stock, ignored_user_data);
    for (int32_t j = 0; j < engine_waste_count; ++j) {
        std::array<int32_t, 4> w = {0, 0, 0, 0};
        engine.get_layout_waste(i, j, w[0], w[1], w[2], w[3], ignored_stock, ignored_user_data);
        const std::array<int32_t, 4> reported = w;
        clip_to_usable_area(w[0], w[1], w[2], w[3], engine_length, engine_width, engine_trim);
        // Only a waste that clipping changed and left without width or length is dropped. A waste
        // the engine itself reported empty is kept.
        if (w != reported && (w[2] <= w[0] || w[3] <= w[1]))
            continue;  // a waste that lay entirely in a trim
        engine_wastes.push_back(w);
        // Accumulates in engine units squared. Example: a 1000 × 500 engine waste is 500000, which
        // becomes 5000 user units² once divided by a multiplier of 10 twice.
        waste_surface += double(w[2] - w[0]) * double(w[3] - w[1]);
    }
    double cut_length = 0.0;
    engine.get_layout_cut_length(i, cut_length, ignored_stock, ignored_user_data);
    layout.waste_surface = waste_surface / m / m;
    layout.cut_length = cut_length / m;
    if (fraction_input) {
        // Areas use the squared multiplier as the denominator, since they are products of two
        // scaled lengths.
        layout.waste_surface.to_fraction(m * m);
        layout.cut_length.to_fraction(m);
    }

    const double board_area_length = board.length.to_double();
    const double board_area_width = board.width.to_double();
    // The price comes from the engine's stock record, not from the stock row's sheet_price.
    layout.solution_cost = layout_solution_cost(area_covered, price, board_area_length, board_area_width,
                                                project.technical_parameters->price_per_what);
    layout.area_covered = area_covered;
    if (fraction_input)
        layout.area_covered.to_fraction(m * m);

    // Wastes.
    layout.resize_wastes(int32_t(engine_wastes.size()));
    // The minimal useful size is compared in user units against the rounded waste sizes, not
    // against engine integers.
    const double minimal_useful_size = r.minimal_useful_size.to_double();
    double garbage_waste = 0.0;
    for (int32_t j = 0; j < layout.num_wastes; ++j) {
        const int32_t top_x = engine_wastes[j][0], top_y = engine_wastes[j][1];
        const int32_t bottom_x = engine_wastes[j][2], bottom_y = engine_wastes[j][3];
        t_waste& waste = layout.wastes[j];
        waste.top_x = user_length(top_x, m, d, left, false);
        waste.top_y = user_length(top_y, m, d, top, false);
        waste.bottom_x = user_length(bottom_x, m, d, left, false);
        waste.bottom_y = user_length(bottom_y, m, d, top, false);
        const double first = round_to_decimals(d, waste.bottom_y.to_double() - waste.top_y.to_double());
        const double second = round_to_decimals(d, waste.bottom_x.to_double() - waste.top_x.to_double());
        waste.width = first;
        waste.length = second;
        if (fraction_input) {
            waste.top_x.to_fraction(m);
            waste.top_y.to_fraction(m);
            waste.bottom_x.to_fraction(m);
            waste.bottom_y.to_fraction(m);
            waste.width.to_fraction(m);
            waste.length.to_fraction(m);
        }
        // A waste counts as garbage when either side is below the minimal useful size (within
        // 1e-6). Example: 300 × 40 with a minimum of 50 adds 12000.
        if (compare_within(first, minimal_useful_size, 1e-6) < 0 ||
            compare_within(second, minimal_useful_size, 1e-6) < 0)
            garbage_waste += first * second;
    }
    layout.garbage_waste = garbage_waste;

    // Cuts.
    const int32_t num_cuts = engine.get_layout_number_of_cuts(i, ignored_stock, ignored_user_data);
    layout.resize_cuts(num_cuts);
    for (int32_t j = 0; j < layout.num_cuts; ++j) {
        int32_t top_x = 0, top_y = 0, bottom_x = 0, bottom_y = 0, thickness = 0, level = 0;
        engine.get_layout_cut(i, j, top_x, top_y, bottom_x, bottom_y, thickness, level, ignored_stock,
                              ignored_user_data);
        t_cut& cut = layout.cuts[j];
        // Cut coordinates feed nothing derived, so they can become fractions straight away.
        cut.top_x = user_length(top_x, m, d, left, fraction_input);
        cut.top_y = user_length(top_y, m, d, top, fraction_input);
        cut.bottom_x = user_length(bottom_x, m, d, left, fraction_input);
        cut.bottom_y = user_length(bottom_y, m, d, top, fraction_input);
        // A thickness is a length, not a position, so it gets no trim offset.
        cut.thickness = user_length(thickness, m, d, 0.0, fraction_input);
        cut.level = level;
    }
    return true;
}

double layout_solution_cost(double area_covered, double sheet_price, double board_length, double board_width,
                            int32_t price_per_what)
{
    // With price_per_what 1 the price applies per unit of area. Otherwise it applies to the whole
    // board and is shared by the covered fraction. Example: covering 1,000,000 of a 1000 × 2000
    // board priced 40 gives 40 × 0.5 = 20.
    if (price_per_what == 1)
        return area_covered * sheet_price;
    if (board_length > 0 && board_width > 0)
        return area_covered * sheet_price / board_length / board_width;
    return 0.0;
}
