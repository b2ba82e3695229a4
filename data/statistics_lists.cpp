/*
 * Builds the statistics of a result: waste entries grouped by size and material, and totals per
 * material. A waste goes to the reused list or to the garbage list by one rule, and each list
 * appends only the wastes on its own side, so feeding the same new waste to both places it in one.
 * Material entries sum layouts, bars and true-shape sheets weighted by quantity;
 * remove_sheet_result subtracts what add_sheet_result added, so it must get the same layout with
 * the same quantity. Each list deletes its entries on clear.
 */
#include "data/statistics_lists.h"

#include <climits>
#include <cmath>

#include "data/bar.h"
#include "data/sheet_result.h"
#include "data/true_shape_sheet.h"
#include "data/waste.h"
#include "foundation/tolerance.h"

namespace {

const double k_size_tolerance = 1e-6;

// Sizes compared with the tolerance: -1, 0 or 1.
int compare_size(double a, double b) { return compare_within(a, b, k_size_tolerance); }

// A count plus q times n, kept inside the 32-bit range.
int32_t add_count(int32_t count, int64_t q, int64_t n)
{
    // q * n is formed in 64 bits before the clamp: a count of 2,000,000,000 plus 3 * 500,000,000
    // ends at INT32_MAX instead of wrapping.
    int64_t sum = (int64_t)count + q * n;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return (int32_t)sum;
}

void free_waste_entries(t_list& list)
{
    for (t_list_node* node = list.head; node; node = node->next)
        delete static_cast<t_waste_statistics*>(node->item);
    // The qualified name calls the base list's clear, which cannot reach back into the derived
    // clear that called this function.
    list.t_list::clear();
}

// The entry of this size (length, and width when `with_width` is set) and
// material, or null.
t_waste_statistics* find_waste(const t_list& list, double length, double width, bool with_width,
                               const t_string& material)
{
    for (t_list_node* node = list.head; node; node = node->next) {
        t_waste_statistics* entry = static_cast<t_waste_statistics*>(node->item);
        if (entry == nullptr)
            continue;
        // Sizes match within the tolerance while the material must be equal; the width is skipped
        // for 1-D wastes.
        if (compare_size(entry->length.to_double(), length) != 0)
            continue;
        if (with_width && compare_size(entry->width.to_double(), width) != 0)
            continue;
        if (entry->material == material)
            return entry;
    }
    return nullptr;
}

void append_waste(t_list& list, const t_mixed_number& length, const t_mixed_number& width, int32_t n,
                  const t_string& material, int8_t grain, double value)
{
    t_waste_statistics* entry = new t_waste_statistics();
    entry->length = length;
    entry->width = width;
    entry->quantity = n;
    entry->material = material;
    entry->grain = grain;
    entry->value = value;
    list.push_back(entry);
}

// The rule of the reused list for a 2-D waste; the garbage list takes exactly
// the other wastes.
bool is_reusable_rectangle(double length, double width, double minimal)
{
    // Example with a minimal size of 100: 150 x 120 and 150 x 0 are reusable, 150 x 50 and 80 x
    // 200 are garbage. A width within the tolerance of 0 passes on the length alone.
    return compare_size(length, minimal) >= 0 &&
           (compare_size(width, minimal) >= 0 || compare_size(width, k_size_tolerance) <= 0);
}

// Adds a 2-D waste to `list` when it is the list that takes it (`reused`
// tells which list this is).
void add_rectangular_waste(t_list& list, bool reused, const t_waste& waste, const t_mixed_number& minimal_useful_size,
                           const t_string& material, int8_t grain, int32_t n, double value_factor)
{
    const double length = waste.length.to_double();
    const double width = waste.width.to_double();
    // An equal entry already in this list takes the quantity before the rule is checked; its value
    // is set once when it is appended and is not raised here.
    if (t_waste_statistics* entry = find_waste(list, length, width, true, material)) {
        entry->quantity = add_count(entry->quantity, n, 1);
        return;
    }
    // Only a waste on this list's side of the rule is appended.
    if (is_reusable_rectangle(length, width, minimal_useful_size.to_double()) != reused)
        return;
    // The value is the area times the factor: 150 x 120 at a factor of 0.01 gives 180.
    append_waste(list, waste.length, waste.width, n, material, grain, length * width * value_factor);
}

void add_linear_waste(t_list& list, bool reused, const t_mixed_number& length,
                      const t_mixed_number& minimal_useful_size, const t_string& material, int32_t n,
                      const t_mixed_number& width, double value_factor)
{
    const double l = length.to_double();
    if (t_waste_statistics* entry = find_waste(list, l, 0, false, material)) {
        entry->quantity = add_count(entry->quantity, n, 1);
        return;
    }
    // A length below the tolerance goes to neither list.
    if (compare_size(l, k_size_tolerance) < 0)
        return;
    // For a 1-D waste only the length is tested; the width given is stored but never matched.
    const bool reusable = compare_size(l, minimal_useful_size.to_double()) >= 0;
    if (reusable != reused)
        return;
    // Grain is 0 for every 1-D entry, and the value is the length times the factor.
    append_waste(list, length, width, n, material, 0, l * value_factor);
}

// Area of a stock outline: of its polygon, else of its circle. Computed on a
// copy, since the polygon's stored area is a cache that a reader leaves
// unset; taken positive whatever the outline's direction.
double outline_area(const t_simple_shape& shape)
{
    if (shape.polygon != nullptr) {
        t_polygon copy(*shape.polygon);
        return std::fabs(copy.compute_area());
    }
    if (shape.circle != nullptr)
        return k_circle_pi * shape.circle->radius * shape.circle->radius;
    return 0;
}

// Assigning the double makes the sum a plain decimal mixed number.
t_mixed_number plain(double value)
{
    t_mixed_number number;
    number = value;
    return number;
}

}  // namespace

// --- t_waste_statistics

t_waste_statistics::t_waste_statistics() : quantity(0), grain(0), value(0) {}

t_waste_statistics& t_waste_statistics::operator=(const t_waste_statistics& other)
{
    if (this == &other)
        return *this;
    length = other.length;
    width = other.width;
    quantity = other.quantity;
    material = other.material;
    grain = other.grain;
    value = other.value;
    return *this;
}

bool t_waste_statistics::operator==(const t_waste_statistics& other) const
{
    // Quantity and value take no part; sizes are compared within the tolerance, material and grain
    // exactly.
    return compare_size(length.to_double(), other.length.to_double()) == 0 &&
           compare_size(width.to_double(), other.width.to_double()) == 0 && material == other.material &&
           grain == other.grain;
}

// --- t_reused_waste_list

t_reused_waste_list::t_reused_waste_list() {}
t_reused_waste_list::~t_reused_waste_list() { clear(); }
void t_reused_waste_list::clear() { free_waste_entries(*this); }

t_waste_statistics* t_reused_waste_list::item_at(const t_list_node* node)
{
    return static_cast<t_waste_statistics*>(t_list::item_of(node));
}

void t_reused_waste_list::add_rectangular(const t_waste& waste, const t_mixed_number& minimal_useful_size,
                                          const t_string& material, int8_t grain, int32_t n, double value_factor)
{
    // true marks the reused side of the rule.
    add_rectangular_waste(*this, true, waste, minimal_useful_size, material, grain, n, value_factor);
}

void t_reused_waste_list::add_linear(const t_mixed_number& length, const t_mixed_number& minimal_useful_size,
                                     const t_string& material, int32_t n, const t_mixed_number& width,
                                     double value_factor)
{
    add_linear_waste(*this, true, length, minimal_useful_size, material, n, width, value_factor);
}

// --- t_garbage_waste_list

t_garbage_waste_list::t_garbage_waste_list() {}
t_garbage_waste_list::~t_garbage_waste_list() { clear(); }
void t_garbage_waste_list::clear() { free_waste_entries(*this); }

t_waste_statistics* t_garbage_waste_list::item_at(const t_list_node* node)
{
    return static_cast<t_waste_statistics*>(t_list::item_of(node));
}

void t_garbage_waste_list::add_rectangular(const t_waste& waste, const t_mixed_number& minimal_useful_size,
                                           const t_string& material, int8_t grain, int32_t n, double value_factor)
{
    // false marks the garbage side, which takes exactly the new wastes the reused list refuses.
    add_rectangular_waste(*this, false, waste, minimal_useful_size, material, grain, n, value_factor);
}

void t_garbage_waste_list::add_linear(const t_mixed_number& length, const t_mixed_number& minimal_useful_size,
                                      const t_string& material, int32_t n, const t_mixed_number& width,
                                      double value_factor)
{
    add_linear_waste(*this, false, length, minimal_useful_size, material, n, width, value_factor);
}

// --- t_material_statistics

t_material_statistics::t_material_statistics() : price(0), count_parts(0) {}

t_material_statistics& t_material_statistics::operator=(const t_material_statistics& other)
{
    if (this == &other)
        return *this;
    material = other.material;
    utilized_size = other.utilized_size;
    reused_waste = other.reused_waste;
    garbage_waste = other.garbage_waste;
    size_of_stock = other.size_of_stock;
    length_of_cuts = other.length_of_cuts;
    width = other.width;
    price = other.price;
    count_parts = other.count_parts;
    return *this;
}

// --- t_material_statistics_list

namespace {

// The entry of the material (and, when `with_width` is set, of the width
// within 1e-6), or null.
t_material_statistics* find_material(const t_list& list, const t_string& material, bool with_width,
                                     const t_mixed_number& width)
{
    for (t_list_node* node = list.head; node; node = node->next) {
        t_material_statistics* entry = static_cast<t_material_statistics*>(node->item);
        if (entry == nullptr || entry->material != material)
            continue;
        // With with_width off any width matches, so the first entry of the material is found,
        // whatever width it holds.
        if (with_width && compare_size(entry->width.to_double(), width.to_double()) != 0)
            continue;
        return entry;
    }
    return nullptr;
}

t_material_statistics* find_or_add_material(t_list& list, const t_string& material, bool with_width,
                                            const t_mixed_number& width)
{
    // A new entry starts from default totals; its width is set only when with_width is on.
    if (t_material_statistics* entry = find_material(list, material, with_width, width))
        return entry;
    t_material_statistics* entry = new t_material_statistics();
    entry->material = material;
    if (with_width)
        entry->width = width;
    list.push_back(entry);
    return entry;
}

}  // namespace

t_material_statistics_list::t_material_statistics_list() {}
t_material_statistics_list::~t_material_statistics_list() { clear(); }

void t_material_statistics_list::clear()
{
    for (t_list_node* node = head; node; node = node->next)
        delete static_cast<t_material_statistics*>(node->item);
    // Entries are deleted first; the base clear then releases the nodes.
    t_list::clear();
}

t_material_statistics* t_material_statistics_list::item_at(const t_list_node* node)
{
    return static_cast<t_material_statistics*>(t_list::item_of(node));
}

void t_material_statistics_list::add_sheet_result(const t_sheet_result& layout)
{
    // Sheets are matched by material alone.
    t_material_statistics* entry = find_or_add_material(*this, layout.board.material, false, t_mixed_number());
    const int q = layout.quantity;
    entry->utilized_size += layout.area_covered * q;
    // Reused waste is the waste surface minus its garbage part, times the quantity.
    entry->reused_waste += (layout.waste_surface - layout.garbage_waste) * q;
    entry->garbage_waste += layout.garbage_waste * q;
    // Example: a 2800 x 2070 board with quantity 3 adds 17,388,000 to size_of_stock.
    entry->size_of_stock += layout.board.length * layout.board.width * q;
    entry->length_of_cuts += layout.cut_length * q;
    entry->price += q * layout.solution_cost;
    // Pieces count per sheet cut: 3 sheets of 12 pieces add 36.
    entry->count_parts = add_count(entry->count_parts, q, layout.num_pieces);
}

void t_material_statistics_list::remove_sheet_result(const t_sheet_result& layout)
{
    t_material_statistics* entry = find_material(*this, layout.board.material, false, t_mixed_number());
    // A material with no entry leaves the list unchanged; an entry whose totals fall to zero stays
    // in the list.
    if (entry == nullptr)
        return;
    const int q = layout.quantity;
    entry->utilized_size -= layout.area_covered * q;
    entry->reused_waste -= (layout.waste_surface - layout.garbage_waste) * q;
    entry->garbage_waste -= layout.garbage_waste * q;
    entry->size_of_stock -= layout.board.length * layout.board.width * q;
    entry->length_of_cuts -= layout.cut_length * q;
    entry->price -= q * layout.solution_cost;
    // The negated quantity makes add_count subtract q times the pieces, clamped like the sum.
    entry->count_parts = add_count(entry->count_parts, -(int64_t)q, layout.num_pieces);
}

void t_material_statistics_list::add_bar(const t_bar& bar)
{
    // Bars are matched by material and by width within the tolerance, so two widths of one
    // material get separate entries.
    t_material_statistics* entry = find_or_add_material(*this, bar.material, true, bar.width);
    const int q = bar.quantity;
    entry->utilized_size += bar.utilized_length * q;
    entry->reused_waste += (bar.waste - bar.garbage_waste) * q;
    entry->garbage_waste += bar.garbage_waste * q;
    // Bars add length, not area, to size_of_stock, and no cut length.
    entry->size_of_stock += bar.length * q;
    entry->price += q * bar.solution_cost;
    entry->count_parts = add_count(entry->count_parts, q, bar.num_pieces);
}

void t_material_statistics_list::add_true_shape_sheet(const t_true_shape_sheet& sheet)
{
    t_material_statistics* entry = find_or_add_material(*this, sheet.material, false, t_mixed_number());
    const int q = sheet.quantity;
    // The outline area is computed once for all q sheets.
    const double area = outline_area(sheet.main_shape);
    // utilized_size gains area_covered times the outline area times the quantity; true-shape
    // sheets add no waste and no cut length.
    entry->utilized_size += plain(sheet.area_covered * area * q);
    entry->size_of_stock += plain(area * q);
    entry->price += q * sheet.solution_cost;
    entry->count_parts = add_count(entry->count_parts, q, sheet.num_pieces);
}
