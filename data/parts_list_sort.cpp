// The sorts of the parts list by one column. Each comparator answers the
// three-way comparison of the first part's key with the second's, which the
// bubble sort turns into descending order; the ascending comparators answer
// its negation. Sizes compare within 1e-6, integers exactly (never by
// subtraction), texts byte by byte, so letter case matters.

#include "data/parts_list.h"
#include "data/record_list.h"

namespace {

// Each key is a three-way comparison of the first part's column with the second's; the sort_key
// helpers supply the size tolerance, integer ordering and byte comparison.
int key_length(const t_part& a, const t_part& b) { return sort_key_size(a.length, b.length); }
int key_width(const t_part& a, const t_part& b) { return sort_key_size(a.width, b.width); }
int key_quantity(const t_part& a, const t_part& b) { return sort_key_int(a.quantity, b.quantity); }
int key_label(const t_part& a, const t_part& b) { return sort_key_text(a.label, b.label); }
int key_customer(const t_part& a, const t_part& b) { return sort_key_text(a.customer, b.customer); }
int key_material(const t_part& a, const t_part& b) { return sort_key_text(a.material, b.material); }
int key_grain(const t_part& a, const t_part& b) { return sort_key_int(a.grain, b.grain); }
// allow_rotation holds -1, 0 or 1, so parts with the value not set sort as the smallest.
int key_allow_rotation(const t_part& a, const t_part& b) { return sort_key_int(a.allow_rotation, b.allow_rotation); }
int key_band_top(const t_part& a, const t_part& b) { return sort_key_text(a.edge_band.top_name, b.edge_band.top_name); }
int key_band_left(const t_part& a, const t_part& b)
{
    return sort_key_text(a.edge_band.left_name, b.edge_band.left_name);
}
int key_band_bottom(const t_part& a, const t_part& b)
{
    return sort_key_text(a.edge_band.bottom_name, b.edge_band.bottom_name);
}
int key_band_right(const t_part& a, const t_part& b)
{
    return sort_key_text(a.edge_band.right_name, b.edge_band.right_name);
}
// Grinding thicknesses are mixed numbers and compare within the size tolerance like length and
// width.
int key_grinding_top(const t_part& a, const t_part& b) { return sort_key_size(a.grinding.top, b.grinding.top); }
int key_grinding_left(const t_part& a, const t_part& b) { return sort_key_size(a.grinding.left, b.grinding.left); }
int key_grinding_bottom(const t_part& a, const t_part& b)
{
    return sort_key_size(a.grinding.bottom, b.grinding.bottom);
}
int key_grinding_right(const t_part& a, const t_part& b)
{
    return sort_key_size(a.grinding.right, b.grinding.right);
}

}  // namespace

// Passing saved lets record_array_sort keep it at 1 when no part moved.
void t_parts_list::sort_with(int (*compare)(const void*, const void*))
{
    record_array_sort(items, count, saved, compare);
}

// Each column gets one ascending and one descending method, both wrapping the same key through
// sort_ascending and sort_descending, so a new column needs only a key function and one macro
// line.
#define TREVALO_PARTS_SORT(name, key)                                                             \
    void t_parts_list::sort_by_##name##_ascending() { sort_with(sort_ascending<t_part, key>); }   \
    void t_parts_list::sort_by_##name##_descending() { sort_with(sort_descending<t_part, key>); }

// Each line defines both sorts for one column; the last, size, uses the shared key
// sort_key_record_size instead of a key of this file.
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
TREVALO_PARTS_SORT(size, sort_key_record_size<t_part>)

#undef TREVALO_PARTS_SORT
