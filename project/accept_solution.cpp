/*
 * Applies the last solution to the project's lists and can put them back. accept_solution refuses
 * to run while a run is active, while a list is missing, or while parts_backup exists; a set
 * parts_backup is the "accepted" state that both accept and undo read. It copies parts and stock
 * first, then takes the 2-D layouts, true-shape sheets and bars off the stock and the parts. It
 * then adds reusable wastes as priced stock and merges equal stock items. Last it books products
 * and edge bands into the usage lists, keeping copies of those too. undo_accept_solution copies
 * every backup back and deletes it.
 */
#include "project/accept_solution.h"

#include <climits>
#include <vector>

#include "data/sheet_result.h"
#include "foundation/tolerance.h"
#include "project/cutting_project.h"

namespace {

// Absolute slack for comparing sizes and for treating a source sheet's area as empty.
const double size_tolerance = 1e-6;

t_sheet_result* layout_of(const t_list_node* node)
{
    return static_cast<t_sheet_result*>(t_list::item_of(node));
}

// A waste extent that may become stock: at least the minimal useful size
// (within the tolerance) and above 0.
bool is_useful_extent(const t_mixed_number& extent, double minimal_useful_size)
{
    const double value = extent.to_double();
    return value > 0 && compare_within(value, minimal_useful_size, size_tolerance) >= 0;
}

// Adds two quantities in 64 bits and clamps the sum to the int32_t range instead of wrapping; e.g.
// INT32_MAX + 1 gives 2147483648, which is above INT32_MAX, so INT32_MAX comes back.
int32_t add_quantities(int32_t a, int32_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// The parts of quantity other than 0, in their order.
void remove_used_up_parts(t_parts_list& parts)
{
    // Only quantity 0 counts as used up; a negative quantity is kept. When nothing is 0, the list
    // is left untouched and no copy is made.
    int32_t kept_count = 0;
    for (int32_t i = 0; i < parts.count; ++i)
        if (parts.items[i].quantity != 0)
            ++kept_count;
    if (kept_count == parts.count)
        return;
    t_parts_list kept;
    kept.reserve(kept_count);
    for (int32_t i = 0; i < parts.count; ++i)
        if (parts.items[i].quantity != 0)
            kept.push_back(parts.items[i]);
    parts = kept;
}

// Every later item equal to an earlier one of quantity other than 0 adds its
// quantity to it; then the items of quantity 0 go, the others keep their
// order.
void merge_equal_stock(t_stock_list& stock)
{
    // Equal items are summed into the first one, and each later copy is zeroed so it is neither
    // counted twice nor kept. E.g. A(2), B(1), A(3) becomes A(5), B(1), A(0), and then A(5), B(1).
    for (int32_t i = 0; i < stock.count; ++i) {
        t_stock_item& item = stock.items[i];
        if (item.quantity == 0)
            continue;
        for (int32_t j = i + 1; j < stock.count; ++j) {
            t_stock_item& later = stock.items[j];
            if (later.quantity != 0 && later == item) {
                item.quantity = add_quantities(item.quantity, later.quantity);
                later.quantity = 0;
            }
        }
    }
    int32_t kept_count = 0;
    for (int32_t i = 0; i < stock.count; ++i)
        if (stock.items[i].quantity != 0)
            ++kept_count;
    if (kept_count == stock.count)
        return;
    t_stock_list kept;
    kept.reserve(kept_count);
    for (int32_t i = 0; i < stock.count; ++i)
        if (stock.items[i].quantity != 0)
            kept.push_back(stock.items[i]);
    stock = kept;
}

// One stock item per reusable waste of an applied layout, priced by the share
// of the source sheet's area that it covers.
void append_rectangular_waste_stock(const t_cutting_project& project, const std::vector<const t_sheet_result*>& layouts,
                                    t_stock_list& new_stock)
{
    // Only layouts that Accept applied are passed in, so wastes of skipped layouts never become
    // stock. A source row that is not in the stock list adds nothing. A waste must be useful in
    // both width and length.
    const double minimal_useful_size = project.technical_parameters->rectangular.minimal_useful_size.to_double();
    for (const t_sheet_result* layout : layouts) {
        const t_stock_item* source = project.stock->item_at(layout->board.index);
        if (!source)
            continue;
        const double source_area = source->length.to_double() * source->width.to_double();
        for (int32_t j = 0; layout->wastes && j < layout->num_wastes; ++j) {
            const t_waste& waste = layout->wastes[j];
            if (!is_useful_extent(waste.width, minimal_useful_size) ||
                !is_useful_extent(waste.length, minimal_useful_size))
                continue;
            t_stock_item item;
            item.length = waste.length;
            item.width = waste.width;
            // Each waste appears once per copy of the layout, so the new stock item takes the
            // layout's quantity.
            item.quantity = layout->quantity;
            item.grain = source->grain;
            item.index = layout->board.index;
            item.id = layout->board.id;
            // A source without area has no price to share.
            item.price = source_area > size_tolerance
                             ? source->price / source_area * (item.length.to_double() * item.width.to_double())
                             : 0.0;
            item.material = layout->board.material;
            new_stock.push_back(item);
        }
    }
}

// Drops any earlier backup (deleting null does nothing) and stores a fresh copy built by the
// list's copy constructor, so the backup and the live list are separate objects.
template <class t_list_type>
void replace_backup(t_list_type*& backup, const t_list_type& current)
{
    delete backup;
    backup = new t_list_type(current);
}

}  // namespace

// A quantity of 0 or below changes nothing but still answers true, because the row exists. A
// larger quantity than the item holds leaves 0; e.g. taking 5 off an item of 3 gives 0.
bool take_units_off_stock(t_stock_list& stock, int32_t row, int32_t quantity)
{
    t_stock_item* item = stock.item_at(row);
    if (!item)
        return false;
    if (quantity > 0)
        item->quantity = item->quantity > quantity ? item->quantity - quantity : 0;
    return true;
}

t_accept_report accept_solution(t_cutting_project& project)
{
    t_accept_report report;
    // With these early exits the report still says applied false and counts nothing.
    if (project.parts_backup || project.is_run_active() || !project.parts || !project.stock ||
        !project.technical_parameters)
        return report;
    report.applied = true;

    // Parts and stock are copied before any change, so Undo Accept restores the state from before
    // this Accept.
    replace_backup(project.parts_backup, *project.parts);
    replace_backup(project.stock_backup, *project.stock);

    // 2-D layouts. A layout whose stock row is no row of the stock list (as
    // for layouts read from a project file) cannot say what it used: it is
    // left out whole.
    std::vector<const t_sheet_result*> applied_layouts;
    if (project.rectangular_results) {
        for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
            t_sheet_result* layout = layout_of(node);
            if (!layout)
                continue;
            if (!project.stock->item_at(layout->board.index) || layout->quantity < 1) {
                ++report.skipped_layouts;
                continue;
            }
            // The layout is marked accepted before its units come off, and undo clears every mark.
            // Each placed piece takes the layout's quantity off the parts, since every copy of the
            // layout places it.
            layout->accepted = 1;
            take_units_off_stock(*project.stock, layout->board.index, layout->quantity);
            for (int32_t j = 0; layout->pieces && j < layout->num_pieces; ++j) {
                const t_placed_part& piece = layout->pieces[j];
                take_piece_off_parts(*project.parts, layout->quantity, layout->board.material,
                                     [&piece](const t_part& part) { return piece.matches_part(part); });
            }
            applied_layouts.push_back(layout);
        }
    }

    // These steps run after the 2-D layouts and before waste stock is built, so each branch takes
    // its pieces from the parts that remain.
    accept_true_shape_results(project, report);
    accept_linear_results(project, report);

    t_stock_list new_stock;
    append_rectangular_waste_stock(project, applied_layouts, new_stock);
    append_linear_waste_stock(project, new_stock);

    // Wastes are appended before the merge, so a waste equal to an existing stock item joins its
    // quantity rather than standing as a second row.
    remove_used_up_parts(*project.parts);
    if (new_stock.count > 0)
        project.stock->append(new_stock);
    merge_equal_stock(*project.stock);

    // Products are copied, subtracted from the extra-component usage by name and quantity, then
    // cleared; undo brings them back from products_backup.
    if (project.extra_component_usage) {
        replace_backup(project.products_backup, project.products);
        replace_backup(project.extra_component_usage_backup, *project.extra_component_usage);
        for (int32_t i = 0; i < project.products.count; ++i) {
            const t_product* product = project.products.items ? project.products.items[i] : nullptr;
            if (product)
                project.extra_component_usage->subtract(product->name, product->quantity);
        }
        project.products.clear();
    }

    // Edge bands are subtracted from their usage list but stay in the project's edge band list.
    if (project.edge_band_usage) {
        replace_backup(project.edge_band_usage_backup, *project.edge_band_usage);
        for (int32_t i = 0; project.edge_bands.items && i < project.edge_bands.count; ++i) {
            const t_edge_band& band = project.edge_bands.items[i];
            project.edge_band_usage->subtract(band.name, band.quantity);
        }
    }

    // Saved flags at 0 mark both lists as changed.
    project.parts->saved = 0;
    project.stock->saved = 0;
    return report;
}

void undo_accept_solution(t_cutting_project& project)
{
    // Without parts_backup there is no Accept to undo. Stock is restored only when its backup
    // exists. Both backups are then deleted, which lets the next Accept run.
    if (!project.parts_backup || project.is_run_active() || !project.parts || !project.stock)
        return;
    *project.parts = *project.parts_backup;
    if (project.stock_backup)
        *project.stock = *project.stock_backup;
    project.parts->saved = 0;
    project.stock->saved = 0;
    delete project.parts_backup;
    project.parts_backup = nullptr;
    delete project.stock_backup;
    project.stock_backup = nullptr;

    if (project.rectangular_results)
        for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next)
            if (t_sheet_result* layout = layout_of(node))
                layout->accepted = 0;
    undo_linear_accept(project);

    // Products and the extra-component usage come back together, and only when the usage backup
    // exists; a missing usage list is created first so that the copy has a target.
    if (project.extra_component_usage_backup) {
        if (project.products_backup)
            project.products = *project.products_backup;
        if (!project.extra_component_usage)
            project.extra_component_usage = new t_extra_component_usage_list;
        project.extra_component_usage->clear();
        *project.extra_component_usage = *project.extra_component_usage_backup;
        delete project.products_backup;
        project.products_backup = nullptr;
        delete project.extra_component_usage_backup;
        project.extra_component_usage_backup = nullptr;
    }

    if (project.edge_band_usage_backup) {
        if (!project.edge_band_usage)
            project.edge_band_usage = new t_edge_band_usage_list;
        project.edge_band_usage->clear();
        *project.edge_band_usage = *project.edge_band_usage_backup;
        delete project.edge_band_usage_backup;
        project.edge_band_usage_backup = nullptr;
    }
}

bool group_rectangular_layouts(t_cutting_project& project)
{
    if (!project.rectangular_results || project.is_run_active())
        return false;
    // The answer comes from the results' own grouped flag after grouping, not from whether any
    // quantities changed.
    project.rectangular_results->group();
    project.rectangular_merged = project.rectangular_results->grouped ? 1 : 0;
    return project.rectangular_merged != 0;
}

bool ungroup_rectangular_layouts(t_cutting_project& project)
{
    if (!project.rectangular_results || project.is_run_active())
        return false;
    // Quantities are read before ungroup, because afterwards the layouts that were split all have
    // quantity 1 and the change could no longer be seen.
    bool changed = false;
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result* layout = layout_of(node);
        if (layout && layout->quantity != 1)
            changed = true;
    }
    project.rectangular_results->ungroup();
    project.rectangular_merged = 0;
    return changed;
}
