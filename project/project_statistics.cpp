#include "project/project_statistics.h"

#include <cmath>

#include "data/sheet_result.h"
#include "project/cutting_project.h"

namespace {

t_sheet_result* layout_of(const t_list_node* node)
{
    return static_cast<t_sheet_result*>(t_list::item_of(node));
}

}  // namespace

void update_rectangular_statistics(t_cutting_project& project)
{
    project.rectangular_used_stock.clear();
    project.rectangular_placed_parts.clear();
    project.rectangular_reused_wastes.clear();
    project.rectangular_garbage_wastes.clear();
    project.rectangular_material_statistics.clear();

    // Room for what the lists will usually hold. The room is bounded by the
    // project's own lists, never by quantities read with the results: both
    // lists merge equal entries and grow when they need to.
    if (project.stock && project.stock->count > 0)
        project.rectangular_used_stock.reserve(project.stock->count);
    if (project.parts && project.parts->count > 0)
        project.rectangular_placed_parts.reserve(project.parts->count);

    if (!project.rectangular_results || !project.technical_parameters)
        return;
    const t_rectangular_parameters& parameters = project.technical_parameters->rectangular;
    const bool add_band = parameters.subtract_band_thickness_from_part_size != 0;
    const bool remove_grinding = parameters.add_grinding_thickness_to_part_size != 0;

    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result* layout = layout_of(node);
        if (!layout)
            continue;
        const t_string& material = layout->board.material;

        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            t_part part;
            layout->pieces[j].to_part(part, add_band, remove_grinding);
            part.material = material;
            project.rectangular_placed_parts.add_or_merge(part, layout->quantity);
        }

        for (int32_t j = 0; layout->wastes && j < layout->num_wastes; ++j) {
            const t_waste& waste = layout->wastes[j];
            if (!(waste.width.to_double() > 0) || !(waste.length.to_double() > 0))
                continue;
            project.rectangular_garbage_wastes.add_rectangular(waste, parameters.minimal_useful_size, material,
                                                               layout->board.grain, layout->quantity,
                                                               layout->board.sheet_price);
            project.rectangular_reused_wastes.add_rectangular(waste, parameters.minimal_useful_size, material,
                                                              layout->board.grain, layout->quantity,
                                                              layout->board.sheet_price);
        }

        t_stock_item item;
        layout->board.to_stock_item(item);
        project.rectangular_used_stock.add_or_merge(item, layout->quantity);

        project.rectangular_material_statistics.add_sheet_result(*layout);
    }
}

void update_edge_band_usage(t_cutting_project& project)
{
    project.edge_bands.clear();
    if (!project.rectangular_results)
        return;
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result* layout = layout_of(node);
        if (!layout)
            continue;
        for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
            const t_placed_part& piece = layout->pieces[j];
            project.edge_bands.add_part_usage(piece.edge_band, piece.length, piece.width, layout->quantity);
        }
    }
}

double cut_waste_to_decimals(int32_t digits, double value)
{
    static const double powers[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (!std::isfinite(value) || digits > 9)
        return value;
    if (digits < 0)
        digits = 0;
    const double scale = powers[digits];
    const double scaled = value * scale;
    // A waste comes back from the engine as an integer over a power of ten;
    // the division and the scaling above leave it a few units in the last
    // place away from the decimal it stands for. Such noise must not cost a
    // whole step.
    const double nearest = std::round(scaled);
    const double noise = 1e-12 * std::fmax(1.0, std::fabs(scaled));
    if (std::fabs(scaled - nearest) <= noise)
        return nearest / scale;
    return std::trunc(scaled) / scale;
}
