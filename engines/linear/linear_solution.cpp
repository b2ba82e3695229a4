/*
 * Holds the lifetime operations of a one-dimensional cutting solution: making and freeing its bars
 * and its two assignment arrays, clearing it for a new trial, deep-copying it, moving one
 * solution's bars onto another and ranking two solutions. reset and assign size the arrays from
 * allocated_num_parts and allocated_num_stock, which the owner sets beforehand. parts_array_size
 * and stock_array_size record the sizes actually made, so copies and merges read no further than
 * either array holds. Bars are owned t_bar_result pointers in a t_list, freed by delete_bars, and
 * append_bar_copies is the deep-copy helper that assign uses for them.
 */
#include "engines/linear/linear_solution.h"

#include "foundation/tolerance.h"

namespace {

// A fresh array of n entries, all -1; null for n <= 0.
int32_t* new_assignment_array(int32_t n)
{
    // Zero or negative sizes give null, and every caller then records a size of 0; for example,
    // reset with allocated_num_parts 0 leaves that array null.
    if (n <= 0)
        return nullptr;
    int32_t* array = new int32_t[n];
    for (int32_t k = 0; k < n; ++k)
        array[k] = -1;
    return array;
}

// The largest single bar waste of a solution, 0 when no bar has more.
double largest_bar_waste(const t_linear_solution& solution)
{
    double largest = 0.0;
    // Starting from 0 makes a solution whose bars all have waste 0 report 0, and null list items
    // are skipped.
    for (const t_list_node* node = solution.bars.head; node; node = node->next) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
        if (bar && bar->waste > largest)
            largest = bar->waste;
    }
    return largest;
}

}  // namespace

// Arrays start null and all counts start at 0; reset makes the arrays only once the owner has set
// the allocated counts.
t_linear_solution::t_linear_solution()
    : utilized_part_length(0),
      utilized_stock_length(0),
      num_wastes(0),
      repository_index_where_a_demand_piece_is_placed(nullptr),
      utilized_stocks(nullptr),
      num_stock(0),
      num_parts(0),
      allocated_num_stock(0),
      allocated_num_parts(0),
      waste(0.0),
      cost(0.0),
      utility(0.0),
      waste_fara_lama(0.0),
      parts_array_size(0),
      stock_array_size(0)
{
}

t_linear_solution::~t_linear_solution()
{
    release();
}

void t_linear_solution::delete_bars()
{
    // Each bar is deleted before its node is popped, because the list holds only the pointers.
    while (bars.count > 0) {
        delete static_cast<t_bar_result*>(bars.front());
        bars.pop_front();
    }
}

void t_linear_solution::release()
{
    delete_bars();
    utilized_part_length = 0;
    utilized_stock_length = 0;
    num_wastes = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    // Freeing both arrays here means the next reset makes them again at whatever allocated counts
    // are current then.
    delete[] repository_index_where_a_demand_piece_is_placed;
    repository_index_where_a_demand_piece_is_placed = nullptr;
    parts_array_size = 0;
    delete[] utilized_stocks;
    utilized_stocks = nullptr;
    stock_array_size = 0;
    // The four counts are zeroed as well, so after release the owner sets them again before reset
    // can make arrays of the right size.
    num_stock = 0;
    num_parts = 0;
    allocated_num_stock = 0;
    allocated_num_parts = 0;
}

void t_linear_solution::reset()
{
    delete_bars();
    // An array made for another allocated count is made again, so that the
    // arrays always hold exactly the allocated counts.
    if (repository_index_where_a_demand_piece_is_placed && parts_array_size != allocated_num_parts) {
        delete[] repository_index_where_a_demand_piece_is_placed;
        repository_index_where_a_demand_piece_is_placed = nullptr;
        parts_array_size = 0;
    }
    if (utilized_stocks && stock_array_size != allocated_num_stock) {
        delete[] utilized_stocks;
        utilized_stocks = nullptr;
        stock_array_size = 0;
    }
    if (!repository_index_where_a_demand_piece_is_placed) {
        repository_index_where_a_demand_piece_is_placed = new_assignment_array(allocated_num_parts);
        parts_array_size = repository_index_where_a_demand_piece_is_placed ? allocated_num_parts : 0;
    }
    if (!utilized_stocks) {
        utilized_stocks = new_assignment_array(allocated_num_stock);
        stock_array_size = utilized_stocks ? allocated_num_stock : 0;
    }
    // new_assignment_array already fills -1, so these loops matter only when an existing array of
    // the right size is reused.
    for (int32_t k = 0; k < parts_array_size; ++k)
        repository_index_where_a_demand_piece_is_placed[k] = -1;
    for (int32_t k = 0; k < stock_array_size; ++k)
        utilized_stocks[k] = -1;
    utilized_part_length = 0;
    utilized_stock_length = 0;
    num_wastes = 0;
    waste = 0.0;
    cost = 0.0;
    utility = 0.0;
    waste_fara_lama = 0.0;
}

void t_linear_solution::assign(const t_linear_solution& source)
{
    // Without this check, release would free the source's own arrays and bars before they were
    // copied.
    if (&source == this)
        return;
    release();
    utilized_part_length = source.utilized_part_length;
    utilized_stock_length = source.utilized_stock_length;
    num_wastes = source.num_wastes;
    num_stock = source.num_stock;
    num_parts = source.num_parts;
    allocated_num_stock = source.allocated_num_stock;
    allocated_num_parts = source.allocated_num_parts;
    waste = source.waste;
    cost = source.cost;
    utility = source.utility;
    waste_fara_lama = source.waste_fara_lama;

    // The arrays take the source's allocated sizes; entries the source does
    // not hold (its array missing or made for fewer entries) are -1.
    repository_index_where_a_demand_piece_is_placed = new_assignment_array(allocated_num_parts);
    parts_array_size = repository_index_where_a_demand_piece_is_placed ? allocated_num_parts : 0;
    // For example, a source holding 8 entries copied into an allocated size of 10 copies the first
    // 8, and the last 2 stay -1.
    const int32_t parts_to_copy = source.parts_array_size < parts_array_size ? source.parts_array_size : parts_array_size;
    for (int32_t k = 0; k < parts_to_copy; ++k)
        repository_index_where_a_demand_piece_is_placed[k] = source.repository_index_where_a_demand_piece_is_placed[k];

    utilized_stocks = new_assignment_array(allocated_num_stock);
    stock_array_size = utilized_stocks ? allocated_num_stock : 0;
    const int32_t stock_to_copy = source.stock_array_size < stock_array_size ? source.stock_array_size : stock_array_size;
    for (int32_t k = 0; k < stock_to_copy; ++k)
        utilized_stocks[k] = source.utilized_stocks[k];

    // The bar list is empty after release, so the shift is 0 and the copies keep their indexes.
    append_bar_copies(bars, source.bars);
}

void t_linear_solution::merge(t_linear_solution& source)
{
    if (&source == this)
        return;
    const int32_t bars_before = bars.count;

    // The shift is the last bar's index plus 1. For example, with bars here indexed 0 to 4, source
    // bars 0 and 1 become 5 and 6. With no bars here, the source indexes are kept.
    if (bars.count > 0) {
        const t_bar_result* last = static_cast<const t_bar_result*>(bars.back());
        const int32_t shift = (last ? last->index : -1) + 1;
        for (t_list_node* node = source.bars.head; node; node = node->next) {
            t_bar_result* bar = static_cast<t_bar_result*>(t_list::item_of(node));
            if (bar)
                bar->index += shift;
        }
    }
    bars.append_list(source.bars);

    // An entry already set here wins. A source entry is a position in the source's bar list, so
    // adding bars_before, the count before the append, maps it into this list; for example, source
    // position 1 with 5 earlier bars becomes 6.
    const int32_t stock_entries = stock_array_size < source.stock_array_size ? stock_array_size : source.stock_array_size;
    for (int32_t k = 0; k < stock_entries; ++k)
        if (utilized_stocks[k] == -1 && source.utilized_stocks[k] != -1)
            utilized_stocks[k] = source.utilized_stocks[k] + bars_before;

    // Part entries hold stock piece indexes, not list positions, so they are copied without a
    // shift.
    const int32_t part_entries = parts_array_size < source.parts_array_size ? parts_array_size : source.parts_array_size;
    for (int32_t k = 0; k < part_entries; ++k)
        if (repository_index_where_a_demand_piece_is_placed[k] == -1 &&
            source.repository_index_where_a_demand_piece_is_placed[k] != -1)
            repository_index_where_a_demand_piece_is_placed[k] = source.repository_index_where_a_demand_piece_is_placed[k];

    utilized_part_length += source.utilized_part_length;
    utilized_stock_length += source.utilized_stock_length;
    num_wastes += source.num_wastes;
    waste += source.waste;
    cost += source.cost;
    utility += source.utility;
    waste_fara_lama += source.waste_fara_lama;
}

bool t_linear_solution::better_than(const t_linear_solution& candidate, const t_linear_solution& incumbent,
                                    int32_t type, double precision)
{
    // A candidate with no bars never wins, and an incumbent with no bars loses to any candidate
    // that has bars.
    if (candidate.bars.count == 0)
        return false;
    if (incumbent.bars.count == 0)
        return true;

    // Placed part length decides first, whatever the type; for example, 950 beats 900 even at a
    // higher cost.
    if (candidate.utilized_part_length != incumbent.utilized_part_length)
        return candidate.utilized_part_length > incumbent.utilized_part_length;

    // Only types 2 and 1 have their own criterion; any other type goes straight to the stock
    // length.
    if (type == 2) {
        const int by_utility = compare_within(candidate.utility, incumbent.utility, precision);
        if (by_utility != 0)
            return by_utility > 0;
    } else if (type == 1) {
        const int by_cost = compare_within(candidate.cost, incumbent.cost, precision);
        if (by_cost != 0)
            return by_cost < 0;
    }

    // Using less stock length wins when the earlier criteria tie.
    if (candidate.utilized_stock_length != incumbent.utilized_stock_length)
        return candidate.utilized_stock_length < incumbent.utilized_stock_length;

    const int by_waste = compare_within(candidate.waste, incumbent.waste, precision);
    if (by_waste != 0)
        return by_waste > 0;

    // Fewer bars with waste wins next.
    if (candidate.num_wastes != incumbent.num_wastes)
        return candidate.num_wastes < incumbent.num_wastes;

    // The last step requires a difference above the precision, so a candidate equal on every
    // criterion returns false and the incumbent is kept.
    return largest_bar_waste(candidate) - largest_bar_waste(incumbent) > precision;
}

void append_bar_copies(t_list& target, const t_list& source)
{
    // Only the bars there before the call are copied, so a list may be
    // appended to itself.
    const int32_t shift = target.count;
    // remaining fixes the loop at the source's count before any push; for example, a target of 3
    // bars appended to itself copies exactly 3 bars, indexed 3, 4 and 5. A null item is skipped
    // but still uses up one step.
    int32_t remaining = source.count;
    for (const t_list_node* node = source.head; node && remaining > 0; node = node->next, --remaining) {
        const t_bar_result* bar = static_cast<const t_bar_result*>(t_list::item_of(node));
        if (!bar)
            continue;
        t_bar_result* copy = new t_bar_result;
        copy->copy_from(*bar);
        copy->index += shift;
        target.push_back(copy);
    }
}
