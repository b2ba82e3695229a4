/*
 * Converts between the project's lists and the linear optimiser. optimize_linear_group scales a
 * group's parts and stock into engine demand and repository pieces, and on_linear_finished reads
 * each engine bar back through convert_linear_bar. Both directions use linear_multiplier and
 * linear_digits, which must therefore be unchanged between handing a group over and its finished
 * callback. update_linear_statistics later rebuilds the 1-D statistics lists from linear_results
 * alone. turn_bar_piece_angles gives each rotated piece the end angles it has in the bar.
 */
#include <cmath>

#include "data/bar.h"
#include "data/linear_material.h"
#include "data/technical_parameters.h"
#include "engines/linear/linear_optimizer.h"
#include "foundation/tolerance.h"
#include "project/cutting_project.h"
#include "project/integer_multiplier.h"
#include "project/linear_run.h"
#include "project/project_statistics.h"

// The linear-optimiser run of the project: the material-and-width groups of
// linear parts go through the shared group loop, which scales them and calls
// optimize_linear_group for each. Inside the engine's finished callback every
// bar of the solution becomes a t_bar in the user's units, and equal bars are
// merged by quantity.

namespace {

t_cutting_project* project_of(int64_t user_data)
{
    // The engine passes the project back as the int64 user data of its callbacks.
    return reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
}

const double angle_tolerance = 1e-6;
const double size_tolerance = 1e-6;

// The pieces of equal end angles are ordered longest first; pieces of equal
// length whose labels and customers both differ are exchanged as well.
void order_bar_pieces(t_bar& bar)
{
    // This is a pairwise exchange over all pairs. Pieces whose end angles differ are never
    // compared, so they keep their places relative to each other. Example: two 90/90 pieces of 500
    // and 800 end up as 800, then 500.
    for (int32_t u = 0; u < bar.num_pieces; ++u) {
        for (int32_t v = u + 1; v < bar.num_pieces; ++v) {
            t_bar_piece& a = bar.pieces[u];
            t_bar_piece& b = bar.pieces[v];
            if (!equal_within(a.a1, b.a1, angle_tolerance) || !equal_within(a.a2, b.a2, angle_tolerance))
                continue;
            const int order = compare_within(a.length.to_double(), b.length.to_double(), size_tolerance);
            const bool exchange = order < 0 || (order == 0 && a.label != b.label && a.customer != b.customer);
            if (exchange) {
                t_bar_piece kept = a;
                a = b;
                b = kept;
            }
        }
    }
}

}  // namespace

// The turns apply in the order x, y, z, so they combine. Example: a1 45, a2 60 becomes 135, 120
// about x; 120, 135 about y; and 60, 45 about both x and y. A turn about z only swaps the two
// ends.
void turn_bar_piece_angles(bool about_x, bool about_y, bool about_z, double& a1, double& a2)
{
    if (about_x) {
        a1 = 180.0 - a1;
        a2 = 180.0 - a2;
    }
    if (about_y) {
        const double first = 180.0 - a2;
        const double second = 180.0 - a1;
        a1 = first;
        a2 = second;
    }
    if (about_z) {
        const double first = a2;
        a2 = a1;
        a1 = first;
    }
}

t_mixed_number converted_bar_waste(double engine_waste, double multiplier, const t_technical_parameters& parameters,
                                   bool fraction_input)
{
    // The engine waste is divided back into user units. It keeps a fraction form only for fraction
    // input that fits the step of the chosen denominator; otherwise it is cut to the digits after
    // the comma given in the parameters.
    const double value = engine_waste / multiplier;
    const int32_t digits = parameters.rectangular.max_digits_after_comma;
    t_mixed_number waste;
    if (fraction_input) {
        waste = value;
        if (waste.fits_fraction_step(fraction_denominator(parameters.round_to_fractional_index), multiplier)) {
            waste.to_fraction(multiplier);
            return waste;
        }
    }
    waste = cut_waste_to_decimals(digits, value);
    return waste;
}

t_run_summary t_cutting_project::run_linear_optimization()
{
    return run_material_groups(t_engine_run_kind::linear);
}

void t_cutting_project::set_linear_parameters(double m)
{
    const t_linear_parameters& l = technical_parameters->linear;
    t_linear_optimizer& engine = *linear_optimizer;
    // Sizes are scaled by m; the level, seed, piece count, type and rotation flags go to the
    // engine as they are.
    engine.set_BladeWidth(scale_to_integer(l.cutter_thickness, m));
    engine.set_OptimizationLevel(l.optimization_level);
    engine.set_RandomSeed(l.random_seed);
    engine.set_MinReusedWaste(scale_to_integer(l.waste_greater_equal_to, m));
    engine.set_MaxGarbageWaste(scale_to_integer(l.waste_less_equal_to, m));
    engine.set_MaxPiecesPerBar(l.max_pieces_per_bar);
    engine.set_OptimizationType(l.optimization_type);
    // When the global flags do not hold for all materials, the turns are set per material in
    // optimize_linear_group.
    if (l.use_global_rotation_for_all_materials) {
        engine.set_OxRotationAllowed(l.ox_rotation_allowed);
        engine.set_OyRotationAllowed(l.oy_rotation_allowed);
        engine.set_OzRotationAllowed(l.oz_rotation_allowed);
    }
}

void t_cutting_project::optimize_linear_group(const t_parts_list& group_parts, int64_t part_units,
                                              const t_stock_list& group_stock, int64_t stock_units)
{
    // An empty group returns before Optimize, so it produces no finished callback and no bars.
    if (part_units <= 0 || stock_units <= 0 || group_parts.count == 0 || group_stock.count == 0)
        return;
    // The group loop refuses groups beyond the engines' reach; this keeps the
    // counts within int32 whoever calls.
    if (part_units > max_engine_units_per_group || stock_units > max_engine_units_per_group)
        return;
    const double m = linear_multiplier;
    const t_linear_parameters& l = technical_parameters->linear;
    t_linear_optimizer& engine = *linear_optimizer;
    set_linear_parameters(m);
    // The group shares one width, so the first part's width stands for all of them.
    engine.set_Width(scale_to_integer(group_parts.items[0].width, m));

    // One demand piece is written per unit, with k counting from 0. part_units must therefore
    // equal the sum of the group's quantities.
    engine.set_NumberOfDemandPieces(static_cast<int32_t>(part_units));
    int32_t k = 0;
    for (int32_t i = 0; i < group_parts.count; ++i) {
        const t_part& part = group_parts.items[i];
        double length = part.length.to_double();
        // Only the left and right grinding lengthen a piece; the edge bands do not change its
        // length.
        if (l.add_grinding_thickness_to_part_size)
            length += part.grinding.left.to_double() + part.grinding.right.to_double();
        const int32_t engine_length = scale_to_integer(length, m);
        // Attribute 0, the part's row as user data; the last value is the
        // piece's utility, 0.
        for (int32_t unit = 0; unit < part.quantity; ++unit, ++k)
            engine.SetDemandPiece3(k, engine_length, part.angle_1, part.angle_2, 0.0, 0, part.index);
    }

    engine.set_NumberOfRepositoryPieces(static_cast<int32_t>(stock_units));
    k = 0;
    for (int32_t i = 0; i < group_stock.count; ++i) {
        const t_stock_item& item = group_stock.items[i];
        // The engine gets the length after trims. Example: 6000 with trims 10 and 15 at m = 1
        // gives 5975. convert_linear_bar adds the trims back.
        const double length = item.length.to_double() - item.trim.left.to_double() - item.trim.right.to_double();
        const int32_t engine_length = scale_to_integer(length, m);
        for (int32_t unit = 0; unit < item.quantity; ++unit, ++k)
            engine.SetRepositoryPiece2(k, engine_length, item.price, item.priority, item.index);
    }

    // Per-material turns: only when the global flags do not hold for all
    // materials and a material list is given; otherwise the engine keeps the
    // flags it has.
    if (!l.use_global_rotation_for_all_materials && linear_materials) {
        // Every turn stays allowed when the group's material is not in the list.
        uint8_t ox = 1;
        uint8_t oy = 1;
        uint8_t oz = 1;
        const t_string& material = group_parts.items[0].material;
        for (int32_t i = 0; linear_materials->items && i < linear_materials->count; ++i) {
            const t_linear_material& entry = linear_materials->items[i];
            if (entry.name == material) {
                ox = entry.ox_rotation_allowed;
                oy = entry.oy_rotation_allowed;
                oz = entry.oz_rotation_allowed;
                break;
            }
        }
        engine.set_OxRotationAllowed(ox);
        engine.set_OyRotationAllowed(oy);
        engine.set_OzRotationAllowed(oz);
    }

    engine.Optimize();
}

void t_cutting_project::on_linear_finished(int64_t user_data)
{
    t_cutting_project& project = *project_of(user_data);
    t_linear_optimizer& engine = *project.linear_optimizer;
    int32_t bars = 0;
    engine.get_NumberOfBars(bars);
    int32_t cut_pieces = 0;
    engine.get_NumberOfCutPieces(cut_pieces);
    project.linear_bar_count = bars;
    project.linear_placed_count = cut_pieces;
    for (int32_t b = 0; b < bars; ++b) {
        t_bar* bar = new t_bar;
        convert_linear_bar(project, engine, b, *bar);
        // Each new bar is compared with every kept bar, and an equal one only raises the kept
        // bar's quantity. The duplicate is then deleted, so the list owns each distinct bar once.
        // Example: three identical engine bars leave one t_bar with quantity 3.
        bool merged = false;
        for (t_list_node* node = project.linear_results->head; node; node = node->next) {
            t_bar* kept = static_cast<t_bar*>(node->item);
            if (kept && kept->equals(*bar)) {
                kept->quantity += 1;
                merged = true;
                break;
            }
        }
        if (merged)
            delete bar;
        else
            project.linear_results->push_back(bar);
    }
}

void convert_linear_bar(t_cutting_project& project, t_linear_optimizer& engine, int32_t b, t_bar& bar)
{
    const double m = project.linear_multiplier;
    const int32_t d = project.linear_digits;
    const t_technical_parameters& parameters = *project.technical_parameters;
    const bool fraction_input = project.first_fraction_row != no_row_found;

    // Each engine bar starts at quantity 1; merging in on_linear_finished raises it.
    bar.quantity = 1;
    bar.bar_index = engine.GetBarIndex(b);
    int32_t repository_index = -1;
    int64_t stock_row = -1;
    engine.GetBarRepositoryIndex(b, repository_index, stock_row);
    int32_t engine_length = 0;
    double price = 0.0;
    int32_t attribute = 0;
    int64_t repository_user_data = -1;
    engine.GetRepositoryPiece2(repository_index, engine_length, price, attribute, repository_user_data);
    bar.bar_price = price;

    // A stock row outside the int32 range is looked up as -1. bar.stock_index keeps the row only
    // when an item was found.
    const t_stock_item* source = project.stock->item_at(stock_row >= 0 && stock_row <= INT32_MAX
                                                            ? static_cast<int32_t>(stock_row)
                                                            : -1);
    bar.stock_index = source ? static_cast<int32_t>(stock_row) : -1;
    // engine_length is the trimmed repository length, so with a stock row the trims are added back
    // below. Example: 5975 at m = 1 plus 10 and 15 gives 6000.
    bar.length = round_to_decimals(d, engine_length / m);
    if (source) {
        bar.id = source->id;
        bar.width = source->width;
        bar.label = source->label;
        bar.priority = source->priority;
        // The group's key material, as the run labels the bar; set here too
        // so that bars of different materials never merge.
        bar.material = source->material;
        bar.trim.left = source->trim.left;
        bar.trim.right = source->trim.right;
        if (source->format_flag_2 == 0)
            bar.width.to_fraction(m);
        t_mixed_number trims = bar.trim.left + bar.trim.right;
        if (source->format_flag_1 == 0) {
            // Decimal trims join a fraction length as fractions too.
            bar.length.to_fraction(m);
            trims.to_fraction(m);
        }
        bar.length = bar.length + trims;
    } else {
        // Without a stock row, the bar keeps the trimmed engine length and takes its priority from
        // the repository attribute.
        bar.priority = attribute;
    }

    // Pieces, in the order of the bar.
    int32_t num_pieces = 0;
    int32_t count_repository = 0;
    int64_t count_user_data = 0;
    engine.GetBarNumberOfPieces(b, num_pieces, count_repository, count_user_data);
    if (num_pieces < 0)
        num_pieces = 0;
    // Old pieces are freed first, so converting into a bar that already holds pieces does not leak
    // them. A negative count from the engine is treated as 0.
    delete[] bar.pieces;
    bar.pieces = num_pieces > 0 ? new t_bar_piece[num_pieces] : nullptr;
    bar.num_pieces = num_pieces;
    t_mixed_number utilized_length;
    for (int32_t j = 0; j < num_pieces; ++j) {
        t_bar_piece& piece = bar.pieces[j];
        int32_t piece_repository = -1;
        int32_t demand_index = -1;
        uint8_t ox = 0, oy = 0, oz = 0;
        int64_t piece_repository_user_data = -1;
        int64_t part_row = -1;
        engine.GetBarPiece(b, j, piece_repository, demand_index, ox, oy, oz, piece_repository_user_data, part_row);
        piece.rotated_ox = ox ? 1 : 0;
        piece.rotated_oy = oy ? 1 : 0;
        piece.rotated_oz = oz ? 1 : 0;
        double start = 0.0;
        double end = 0.0;
        engine.GetBarPiecePosition(b, j, start, end);
        // Only the start position is kept, scaled back to user units.
        piece.start_x = start / m;

        int32_t demand_length = 0;
        double a1 = 90.0;
        double a2 = 90.0;
        int64_t demand_user_data = -1;
        engine.GetDemandPiece(demand_index, demand_length, a1, a2, demand_user_data);
        // The angles before turning are kept beside the turned ones.
        piece.original_a1 = a1;
        piece.original_a2 = a2;
        turn_bar_piece_angles(ox != 0, oy != 0, oz != 0, a1, a2);
        piece.a1 = a1;
        piece.a2 = a2;

        // part_row is the user data the demand piece carried, part.index at insertion. It is
        // checked against the project's parts before it is used as an index.
        t_part* part = part_row >= 0 && part_row < project.parts->count
                           ? &project.parts->items[static_cast<int32_t>(part_row)]
                           : nullptr;
        if (part) {
            piece.part_index = static_cast<int32_t>(part_row);
            piece.id = part->id;
            piece.length = part->length;
            piece.customer = part->customer;
            piece.label = part->label;
            piece.color = part->color;
            // This marks the part as used by the run.
            part->utilized_in_optimization = 1;
            if (part->format_flag_1 == 0)
                piece.length.to_fraction(m);
        } else {
            piece.part_index = -1;
            // A piece with no part row gets the engine length rounded to the linear digits.
            piece.length = round_to_decimals(d, demand_length / m);
        }
        utilized_length += piece.length;
    }
    bar.utilized_length = utilized_length;
    // Reordering does not change utilized_length, so it can follow the sum.
    order_bar_pieces(bar);

    const double utilized = utilized_length.to_double();
    const double bar_length = bar.length.to_double();
    // With price_per_what 1 the price is per unit of length. Otherwise the bar price is spread
    // over the bar length. Example: price 12, length 6000 and 4500 utilized give 9.0.
    if (parameters.price_per_what == 1)
        bar.solution_cost = utilized * bar.bar_price;
    else
        bar.solution_cost = bar_length > 0 ? utilized * bar.bar_price / bar_length : 0.0;

    double engine_waste = 0.0;
    int32_t waste_repository = 0;
    int64_t waste_user_data = 0;
    engine.GetBarWaste(b, engine_waste, waste_repository, waste_user_data);
    bar.waste = converted_bar_waste(engine_waste, m, parameters, fraction_input);
    bar.garbage_waste = t_mixed_number();
    // garbage_waste is reset first, so converting again does not count the rest twice. A rest
    // below the minimal useful size, within 1e-6, counts as garbage.
    if (compare_within(bar.waste.to_double(), parameters.linear.minimal_useful_size.to_double(), size_tolerance) < 0)
        bar.garbage_waste += bar.waste;
}

void t_cutting_project::update_linear_statistics()
{
    // Each of the five lists starts empty, so they reflect only the current results, and they stay
    // empty when there are no results or no parameters.
    linear_used_stock.clear();
    linear_placed_parts.clear();
    linear_reused_wastes.clear();
    linear_garbage_wastes.clear();
    linear_material_statistics.clear();
    // Room for what the lists usually hold, bounded by the project's own
    // lists; both lists merge equal entries and grow when they need to.
    if (stock && stock->count > 0)
        linear_used_stock.reserve(stock->count);
    if (parts && parts->count > 0)
        linear_placed_parts.reserve(parts->count);
    if (!linear_results || !technical_parameters)
        return;
    const t_linear_parameters& l = technical_parameters->linear;

    for (t_list_node* node = linear_results->head; node; node = node->next) {
        const t_bar* bar = static_cast<const t_bar*>(node->item);
        if (!bar)
            continue;
        for (int32_t j = 0; bar->pieces && j < bar->num_pieces; ++j) {
            t_part part;
            // Each piece becomes a part carrying the bar's width and material, counted
            // bar->quantity times.
            bar->pieces[j].to_part(part);
            part.width = bar->width;
            part.material = bar->material;
            linear_placed_parts.add_or_merge(part, bar->quantity);
        }
        // Rests below the linear precision go into neither waste list.
        if (bar->waste.to_double() >= l.precision) {
            linear_garbage_wastes.add_linear(bar->waste, l.minimal_useful_size, bar->material, bar->quantity,
                                             bar->width, bar->bar_price);
            linear_reused_wastes.add_linear(bar->waste, l.minimal_useful_size, bar->material, bar->quantity,
                                            bar->width, bar->bar_price);
        }
        t_stock_item item;
        bar->to_stock_item(item);
        // Each bar adds its stock item and its material statistics once, with the units weighted
        // by the bar's quantity.
        linear_used_stock.add_or_merge(item, bar->quantity);
        linear_material_statistics.add_bar(*bar);
    }
}
