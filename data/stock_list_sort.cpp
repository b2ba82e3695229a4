// The sorts of the stock list by one column. Each comparator answers the
// three-way comparison of the first item's key with the second's, which the
// bubble sort turns into descending order; the ascending comparators answer
// its negation. Sizes and the price compare within 1e-6, integers exactly
// (never by subtraction), texts byte by byte, so letter case matters.

#include <cstring>

#include "data/bubble_sort.h"
#include "data/stock_list.h"
#include "foundation/tolerance.h"

namespace {

const double size_tolerance = 1e-6;

int three_way(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compare_texts(const t_string& a, const t_string& b)
{
    int result = std::strcmp(a.c_str(), b.c_str());
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int compare_sizes(const t_mixed_number& a, const t_mixed_number& b)
{
    return compare_within(a.to_double(), b.to_double(), size_tolerance);
}

double size_key(const t_stock_item& item)
{
    double length = item.length.to_double();
    double width = item.width.to_double();
    if (length > 0 && width > 0)
        return length * width;
    if (length > 0)
        return length;
    if (width > 0)
        return width;
    return 0;
}

typedef t_stock_item t_item;

int key_length(const t_item& a, const t_item& b) { return compare_sizes(a.length, b.length); }
int key_width(const t_item& a, const t_item& b) { return compare_sizes(a.width, b.width); }
int key_quantity(const t_item& a, const t_item& b) { return three_way(a.quantity, b.quantity); }
int key_priority(const t_item& a, const t_item& b) { return three_way(a.priority, b.priority); }
int key_label(const t_item& a, const t_item& b) { return compare_texts(a.label, b.label); }
int key_price(const t_item& a, const t_item& b) { return compare_within(a.price, b.price, size_tolerance); }
int key_material(const t_item& a, const t_item& b) { return compare_texts(a.material, b.material); }
int key_grain(const t_item& a, const t_item& b) { return three_way(a.grain, b.grain); }
int key_trim_top(const t_item& a, const t_item& b) { return compare_sizes(a.trim.top, b.trim.top); }
int key_trim_left(const t_item& a, const t_item& b) { return compare_sizes(a.trim.left, b.trim.left); }
int key_trim_bottom(const t_item& a, const t_item& b) { return compare_sizes(a.trim.bottom, b.trim.bottom); }
int key_trim_right(const t_item& a, const t_item& b) { return compare_sizes(a.trim.right, b.trim.right); }
int key_size(const t_item& a, const t_item& b) { return compare_within(size_key(a), size_key(b), size_tolerance); }

template <int (*key)(const t_item&, const t_item&)>
int descending(const void* a, const void* b)
{
    return key(*static_cast<const t_item*>(a), *static_cast<const t_item*>(b));
}

template <int (*key)(const t_item&, const t_item&)>
int ascending(const void* a, const void* b)
{
    return -key(*static_cast<const t_item*>(a), *static_cast<const t_item*>(b));
}

}  // namespace

void t_stock_list::sort_with(int (*compare)(const void*, const void*))
{
    bool moved = bubble_sort(items, count, sizeof(t_stock_item), compare);
    saved = (saved && !moved) ? 1 : 0;
}

#define TREVALO_STOCK_SORT(name, key)                                                  \
    void t_stock_list::sort_by_##name##_ascending() { sort_with(ascending<key>); }   \
    void t_stock_list::sort_by_##name##_descending() { sort_with(descending<key>); }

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
TREVALO_STOCK_SORT(size, key_size)

#undef TREVALO_STOCK_SORT
