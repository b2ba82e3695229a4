// The sorts of the parts list by one column. Each comparator answers the
// three-way comparison of the first part's key with the second's, which the
// bubble sort turns into descending order; the ascending comparators answer
// its negation. Sizes compare within 1e-6, integers exactly (never by
// subtraction), texts byte by byte, so letter case matters.

#include <cstring>

#include "data/bubble_sort.h"
#include "data/parts_list.h"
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

double size_key(const t_part& part)
{
    double length = part.length.to_double();
    double width = part.width.to_double();
    if (length > 0 && width > 0)
        return length * width;
    if (length > 0)
        return length;
    if (width > 0)
        return width;
    return 0;
}

int key_length(const t_part& a, const t_part& b) { return compare_sizes(a.length, b.length); }
int key_width(const t_part& a, const t_part& b) { return compare_sizes(a.width, b.width); }
int key_quantity(const t_part& a, const t_part& b) { return three_way(a.quantity, b.quantity); }
int key_label(const t_part& a, const t_part& b) { return compare_texts(a.label, b.label); }
int key_customer(const t_part& a, const t_part& b) { return compare_texts(a.customer, b.customer); }
int key_material(const t_part& a, const t_part& b) { return compare_texts(a.material, b.material); }
int key_grain(const t_part& a, const t_part& b) { return three_way(a.grain, b.grain); }
int key_allow_rotation(const t_part& a, const t_part& b) { return three_way(a.allow_rotation, b.allow_rotation); }
int key_band_top(const t_part& a, const t_part& b) { return compare_texts(a.edge_band.top_name, b.edge_band.top_name); }
int key_band_left(const t_part& a, const t_part& b)
{
    return compare_texts(a.edge_band.left_name, b.edge_band.left_name);
}
int key_band_bottom(const t_part& a, const t_part& b)
{
    return compare_texts(a.edge_band.bottom_name, b.edge_band.bottom_name);
}
int key_band_right(const t_part& a, const t_part& b)
{
    return compare_texts(a.edge_band.right_name, b.edge_band.right_name);
}
int key_grinding_top(const t_part& a, const t_part& b) { return compare_sizes(a.grinding.top, b.grinding.top); }
int key_grinding_left(const t_part& a, const t_part& b) { return compare_sizes(a.grinding.left, b.grinding.left); }
int key_grinding_bottom(const t_part& a, const t_part& b)
{
    return compare_sizes(a.grinding.bottom, b.grinding.bottom);
}
int key_grinding_right(const t_part& a, const t_part& b)
{
    return compare_sizes(a.grinding.right, b.grinding.right);
}
int key_size(const t_part& a, const t_part& b) { return compare_within(size_key(a), size_key(b), size_tolerance); }

template <int (*key)(const t_part&, const t_part&)>
int descending(const void* a, const void* b)
{
    return key(*static_cast<const t_part*>(a), *static_cast<const t_part*>(b));
}

template <int (*key)(const t_part&, const t_part&)>
int ascending(const void* a, const void* b)
{
    return -key(*static_cast<const t_part*>(a), *static_cast<const t_part*>(b));
}

}  // namespace

void t_parts_list::sort_with(int (*compare)(const void*, const void*))
{
    bool moved = bubble_sort(items, count, sizeof(t_part), compare);
    saved = (saved && !moved) ? 1 : 0;
}

#define TREVALO_PARTS_SORT(name, key)                                                  \
    void t_parts_list::sort_by_##name##_ascending() { sort_with(ascending<key>); }   \
    void t_parts_list::sort_by_##name##_descending() { sort_with(descending<key>); }

TREVALO_PARTS_SORT(length, key_length)
TREVALO_PARTS_SORT(width, key_width)
TREVALO_PARTS_SORT(quantity, key_quantity)
TREVALO_PARTS_SORT(label, key_label)
TREVALO_PARTS_SORT(customer, key_customer)
TREVALO_PARTS_SORT(material, key_material)
TREVALO_PARTS_SORT(grain, key_grain)
TREVALO_PARTS_SORT(allow_rotation, key_allow_rotation)
TREVALO_PARTS_SORT(edge_band_top, key_band_top)
TREVALO_PARTS_SORT(edge_band_left, key_band_left)
TREVALO_PARTS_SORT(edge_band_bottom, key_band_bottom)
TREVALO_PARTS_SORT(edge_band_right, key_band_right)
TREVALO_PARTS_SORT(grinding_top, key_grinding_top)
TREVALO_PARTS_SORT(grinding_left, key_grinding_left)
TREVALO_PARTS_SORT(grinding_bottom, key_grinding_bottom)
TREVALO_PARTS_SORT(grinding_right, key_grinding_right)
TREVALO_PARTS_SORT(size, key_size)

#undef TREVALO_PARTS_SORT
