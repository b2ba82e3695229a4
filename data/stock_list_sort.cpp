// The sorts of the stock list by one column. Each comparator answers the
// three-way comparison of the first item's key with the second's, which the
// bubble sort turns into descending order; the ascending comparators answer
// its negation. Sizes and the price compare within 1e-6, integers exactly
// (never by subtraction), texts byte by byte, so letter case matters.

#include "data/record_list.h"
#include "data/stock_list.h"

namespace {

typedef t_stock_item t_item;

int key_length(const t_item& a, const t_item& b) { return sort_key_size(a.length, b.length); }
int key_width(const t_item& a, const t_item& b) { return sort_key_size(a.width, b.width); }
int key_quantity(const t_item& a, const t_item& b) { return sort_key_int(a.quantity, b.quantity); }
int key_priority(const t_item& a, const t_item& b) { return sort_key_int(a.priority, b.priority); }
int key_label(const t_item& a, const t_item& b) { return sort_key_text(a.label, b.label); }
int key_price(const t_item& a, const t_item& b) { return compare_within(a.price, b.price, record_size_tolerance); }
int key_material(const t_item& a, const t_item& b) { return sort_key_text(a.material, b.material); }
int key_grain(const t_item& a, const t_item& b) { return sort_key_int(a.grain, b.grain); }
int key_trim_top(const t_item& a, const t_item& b) { return sort_key_size(a.trim.top, b.trim.top); }
int key_trim_left(const t_item& a, const t_item& b) { return sort_key_size(a.trim.left, b.trim.left); }
int key_trim_bottom(const t_item& a, const t_item& b) { return sort_key_size(a.trim.bottom, b.trim.bottom); }
int key_trim_right(const t_item& a, const t_item& b) { return sort_key_size(a.trim.right, b.trim.right); }

}  // namespace

void t_stock_list::sort_with(int (*compare)(const void*, const void*))
{
    record_array_sort(items, count, saved, compare);
}

#define TREVALO_STOCK_SORT(name, key)                                                             \
    void t_stock_list::sort_by_##name##_ascending() { sort_with(sort_ascending<t_item, key>); }   \
    void t_stock_list::sort_by_##name##_descending() { sort_with(sort_descending<t_item, key>); }

TREVALO_STOCK_SORT(length, key_length)
TREVALO_STOCK_SORT(width, key_width)
TREVALO_STOCK_SORT(quantity, key_quantity)
TREVALO_STOCK_SORT(priority, key_priority)
TREVALO_STOCK_SORT(label, key_label)
TREVALO_STOCK_SORT(price, key_price)
TREVALO_STOCK_SORT(material, key_material)
TREVALO_STOCK_SORT(grain, key_grain)
TREVALO_STOCK_SORT(trim_top, key_trim_top)
TREVALO_STOCK_SORT(trim_left, key_trim_left)
TREVALO_STOCK_SORT(trim_bottom, key_trim_bottom)
TREVALO_STOCK_SORT(trim_right, key_trim_right)
TREVALO_STOCK_SORT(size, sort_key_record_size<t_item>)

#undef TREVALO_STOCK_SORT
