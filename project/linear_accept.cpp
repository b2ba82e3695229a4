/*
 * Applies accepted true-shape sheets and 1-D bars to the project's stock and parts lists, turns
 * the rests of accepted bars into new stock items, and clears the bars' accepted marks on undo.
 * Each accept step walks its result list and counts entries without a stock row, or with a
 * quantity below 1, in the report. For every other entry it takes the units off stock and off the
 * parts matched piece by piece. append_linear_waste_stock reads the accepted mark, so it sees bars
 * only after accept_linear_results has set it.
 */
#include "data/bar.h"
#include "data/true_shape_sheet.h"
#include "foundation/tolerance.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"

// The true-shape and 1-D steps of Accept and Undo Accept.

namespace {

const double size_tolerance = 1e-6;

t_bar* bar_of(const t_list_node* node)
{
    return static_cast<t_bar*>(t_list::item_of(node));
}

}  // namespace

void accept_true_shape_results(t_cutting_project& project, t_accept_report& report)
{
    if (!project.true_shape_results)
        return;
    for (t_list_node* node = project.true_shape_results->head; node; node = node->next) {
        const t_true_shape_sheet* sheet = static_cast<const t_true_shape_sheet*>(node->item);
        if (!sheet)
            continue;
        // A sheet's quantity is the number of equal sheets merged into it, so stock and every
        // placed piece lose that many units.
        if (!project.stock->item_at(sheet->index) || sheet->quantity < 1) {
            ++report.skipped_true_shape_sheets;
            continue;
        }
        take_units_off_stock(*project.stock, sheet->index, sheet->quantity);
        // Each piece names its part by row; the units go off the parts equal
        // to that part, in list order.
        const t_parts_list& parts = *project.parts;
        for (int32_t j = 0; sheet->pieces && j < sheet->num_pieces; ++j) {
            const t_true_shape_piece& piece = sheet->pieces[j];
            take_piece_off_parts(*project.parts, sheet->quantity, sheet->material,
                                 [&piece, &parts](const t_part& part) { return piece.is_of_part(part, parts); });
        }
    }
}

void accept_linear_results(t_cutting_project& project, t_accept_report& report)
{
    if (!project.linear_results)
        return;
    for (t_list_node* node = project.linear_results->head; node; node = node->next) {
        t_bar* bar = bar_of(node);
        if (!bar)
            continue;
        // Bars read from a project file carry no stock row: they cannot say
        // what they used and are left out whole.
        if (!project.stock->item_at(bar->stock_index) || bar->quantity < 1) {
            ++report.skipped_bars;
            continue;
        }
        // The mark is what append_linear_waste_stock later selects bars by.
        bar->accepted = 1;
        for (int32_t j = 0; bar->pieces && j < bar->num_pieces; ++j) {
            const t_bar_piece& piece = bar->pieces[j];
            take_piece_off_parts(*project.parts, bar->quantity, bar->material,
                                 [&piece](const t_part& part) { return piece.matches_part(part); });
        }
        take_units_off_stock(*project.stock, bar->stock_index, bar->quantity);
    }
}

void append_linear_waste_stock(t_cutting_project& project, t_stock_list& new_stock)
{
    if (!project.linear_results || !project.technical_parameters)
        return;
    const double minimal_useful_size = project.technical_parameters->linear.minimal_useful_size.to_double();
    for (t_list_node* node = project.linear_results->head; node; node = node->next) {
        const t_bar* bar = bar_of(node);
        if (!bar || !bar->accepted)
            continue;
        const t_stock_item* source = project.stock->item_at(bar->stock_index);
        if (!source)
            continue;
        const double waste = bar->waste.to_double();
        // !(waste > 0) also rejects a NaN waste. A rest shorter than the minimal useful size,
        // compared within 1e-6, is not turned into stock.
        if (!(waste > 0) || compare_within(waste, minimal_useful_size, size_tolerance) < 0)
            continue;
        t_stock_item item;
        // The rest of a bar is a bar again.
        item.kind = source->kind;
        item.length = bar->waste;
        item.width = bar->width;
        item.quantity = bar->quantity;
        item.grain = source->grain;
        item.index = bar->stock_index;
        const double source_length = source->length.to_double();
        const double source_width = source->width.to_double();
        // The price is prorated by length. Example: a source bar priced 12.0 and 6000 long leaves
        // a 1500 rest priced 3.0. Width is the fallback when the length is about zero, and 0.0
        // when both are, so no division by zero occurs.
        if (source_length > size_tolerance)
            item.price = source->price / source_length * waste;
        else if (source_width > size_tolerance)
            item.price = source->price / source_width * bar->width.to_double();
        else
            item.price = 0.0;
        item.material = bar->material;
        new_stock.push_back(item);
    }
}

void undo_linear_accept(t_cutting_project& project)
{
    if (!project.linear_results)
        return;
    // Only the accepted marks are cleared here; the stock and parts lists are not touched.
    for (t_list_node* node = project.linear_results->head; node; node = node->next)
        if (t_bar* bar = bar_of(node))
            bar->accepted = 0;
}
