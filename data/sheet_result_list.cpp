/*
 * Keeps an owned list of layouts and turns quantities into repeated entries and back. ungroup
 * expands each layout of quantity n into n entries under caps counted over the whole list, copying
 * the layout only after its quantity is set to 1. group takes layouts one by one, compares each
 * with those already kept and folds a duplicate into the first match, summing quantities with
 * saturation. Both rebuild the list through a second t_list and hand the same layouts back, so
 * only the made copies are new and only the merged duplicates are destroyed.
 */
#include "data/sheet_result_list.h"

#include <climits>

namespace {

const double layout_tolerance = 1e-6;

t_sheet_result* layout_of(const t_list_node* node) { return static_cast<t_sheet_result*>(t_list::item_of(node)); }

int32_t add_quantity(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits and then clamped, so merging two large quantities cannot wrap:
    // 2,000,000,000 + 500,000,000 gives INT32_MAX.
    int64_t sum = (int64_t)a + (int64_t)b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return (int32_t)sum;
}

}  // namespace

// Out-of-class definitions give the in-class constants storage, which code before C++17 needs once
// one of them is bound to a reference.
const int t_sheet_result_list::ungroup_limit;
const int t_sheet_result_list::ungroup_entry_limit;

t_sheet_result_list::t_sheet_result_list() : grouped(0) {}

t_sheet_result_list::~t_sheet_result_list() { clear(); }

void t_sheet_result_list::clear()
{
    // The layouts are deleted here, before the nodes that hold them are released.
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next)
        delete layout_of(node);
    layouts.clear();
    grouped = 0;
}

void t_sheet_result_list::push_back(t_sheet_result* layout)
{
    if (layout != nullptr)
        layouts.push_back(layout);
}

t_sheet_result* t_sheet_result_list::at(int index) const
{
    return layout_of(layouts.node_at(index));
}

void t_sheet_result_list::ungroup()
{
    // The copies are counted over the whole list, so that the quantities of
    // many layouts read from a file cannot add up to an unbounded list either.
    int64_t layouts_made = 0;
    int64_t entries_made = 0;
    // The first pass counts every layout already present and its entries, so the caps cover the
    // list as it stands: three layouts of 10 entries each start the counts at 3 and 30.
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = layout_of(node);
        ++layouts_made;
        if (layout != nullptr)
            entries_made += (int64_t)layout->num_pieces + layout->num_cuts + layout->num_wastes;
    }
    // result receives the same pointers in the same order, each followed by its copies; null items
    // keep their place.
    t_list result;
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next) {
        t_sheet_result* layout = layout_of(node);
        result.push_back(layout);
        if (layout == nullptr)
            continue;
        int n = layout->quantity;
        // A quantity above ungroup_limit is skipped at once, which also keeps copies * entries
        // well inside 64 bits.
        if (n <= 1 || n > ungroup_limit)
            continue;
        const int64_t copies = n - 1;
        const int64_t entries = (int64_t)layout->num_pieces + layout->num_cuts + layout->num_wastes;
        // When a cap would be passed the layout keeps its full quantity, and later, smaller
        // layouts may still be expanded. Example: with 3 layouts counted, a quantity of 4 adds 3
        // copies and the count becomes 6.
        if (layouts_made + copies > ungroup_limit || entries_made + copies * entries > ungroup_entry_limit)
            continue;
        layouts_made += copies;
        entries_made += copies * entries;
        // Set before copying, so that each of the n - 1 copies carries quantity 1 as well.
        layout->quantity = 1;
        for (int k = 1; k < n; ++k)
            result.push_back(new t_sheet_result(*layout));
    }
    // The old nodes are dropped; the layouts now hang from result, whose items are appended back.
    layouts.clear();
    layouts.append_list(result);
    grouped = 0;
}

void t_sheet_result_list::group()
{
    // Reset first, so a pass that merges nothing reports 0 even after an earlier merge.
    grouped = 0;
    t_list kept;
    // Each layout is taken off the front and either kept or merged, so the list is empty when the
    // loop ends and kept holds the survivors in first-seen order.
    while (layouts.head != nullptr) {
        t_sheet_result* layout = layout_of(layouts.head);
        layouts.pop_front();
        // A null item is dropped rather than kept.
        if (layout == nullptr)
            continue;
        t_sheet_result* partner = nullptr;
        // Only kept layouts are compared, so three equal layouts of quantities 2, 1 and 5 end as
        // one layout of quantity 8.
        for (t_list_node* node = kept.head; node != nullptr; node = node->next) {
            t_sheet_result* candidate = layout_of(node);
            if (candidate->equals(*layout, layout_tolerance)) {
                partner = candidate;
                break;
            }
        }
        if (partner != nullptr) {
            partner->quantity = add_quantity(partner->quantity, layout->quantity);
            delete layout;
            grouped = 1;
        } else {
            kept.push_back(layout);
        }
    }
    layouts.append_list(kept);
}
