/*
 * Holds one inventory row and decides its kind from its fields. Kind 1 makes the item linear and
 * never rectangular. An outline that is an axis-parallel rectangle, or no outline with two
 * positive sizes, makes it rectangular, and any other outline makes it true shape. Equality
 * compares the fields that matter for cutting, so a list can merge identical rows by adding
 * quantities. The three XML writers share append_tail for the last four values, and read_xml
 * accepts all three forms plus the older element names, filling defaults for whatever is absent.
 */
#include "data/stock_item.h"

#include "data/record_list.h"
#include "data/xml_io.h"
#include "foundation/tolerance.h"

namespace {

// Here this is used only for price in operator==; sizes and trims go through the comparisons of
// their own types.
const double size_tolerance = 1e-6;

// Holds the last four values of every row form. write_xml calls it directly, and
// write_xml_true_shape reaches it through write_xml_linear.
void append_tail(pugi::xml_node row, const t_stock_item& item)
{
    xml_append_double(row, "price", item.price);
    xml_append_int(row, "priority", item.priority);
    xml_append_int(row, "id", item.id);
    xml_append_int(row, "use_it", item.use_it ? 1 : 0);
}

}  // namespace

// A new item has kind 2 (not a bar), grain -1 meaning not set, id -1 and one piece, and use_it is
// on so the row takes part in optimisations.
t_stock_item::t_stock_item()
    : kind(2),
      quantity(1),
      grain(-1),
      id(-1),
      index(-1),
      price(0),
      priority(0),
      use_it(1),
      format_flag_1(2),
      format_flag_2(2)
{
}

t_stock_item::t_stock_item(const t_stock_item& other)
    : kind(other.kind),
      length(other.length),
      width(other.width),
      quantity(other.quantity),
      grain(other.grain),
      label(other.label),
      id(other.id),
      index(other.index),
      material(other.material),
      price(other.price),
      trim(other.trim),
      priority(other.priority),
      use_it(other.use_it),
      shape(other.shape),
      format_flag_1(other.format_flag_1),
      format_flag_2(other.format_flag_2)
{
}

t_stock_item& t_stock_item::operator=(const t_stock_item& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    length = other.length;
    width = other.width;
    quantity = other.quantity;
    grain = other.grain;
    label = other.label;
    id = other.id;
    index = other.index;
    material = other.material;
    price = other.price;
    trim = other.trim;
    priority = other.priority;
    use_it = other.use_it;
    shape = other.shape;
    format_flag_1 = other.format_flag_1;
    format_flag_2 = other.format_flag_2;
    return *this;
}

t_stock_item::~t_stock_item() {}

bool t_stock_item::operator==(const t_stock_item& other) const
{
    // quantity, id and index are skipped, so the stock list's add_or_merge treats rows that differ
    // only in count or position as one row and adds their quantities.
    if (length != other.length || width != other.width)
        return false;
    if (grain != other.grain || use_it != other.use_it)
        return false;
    if (material != other.material || label != other.label)
        return false;
    if (!equal_within(price, other.price, size_tolerance))
        return false;
    if (trim != other.trim)
        return false;
    if (priority != other.priority || kind != other.kind)
        return false;
    if (shape != other.shape)
        return false;
    return format_flag_1 == other.format_flag_1 && format_flag_2 == other.format_flag_2;
}

bool t_stock_item::is_linear() const { return record_is_linear(*this); }

bool t_stock_item::is_rectangular() const
{
    // A bar is never rectangular, even when both its sizes are positive.
    if (kind == 1)
        return false;
    // Without an outline the sizes decide: 2000 by 1000 is rectangular, 2000 by 0 is not.
    if (!has_outline())
        return record_size_above_zero(length) && record_size_above_zero(width);
    return outline_is_axis_parallel_rectangle(shape);
}

// An L-shaped outline makes the item true shape; an outline that is a plain axis-parallel
// rectangle makes it rectangular instead.
bool t_stock_item::is_true_shape() const { return has_outline() && !is_linear() && !is_rectangular(); }

bool t_stock_item::is_nestable() const { return is_true_shape() || is_rectangular(); }

bool t_stock_item::round_to_fraction(int n)
{
    bool changed = false;
    // changed is written last in each line so every call runs. With changed first, || would
    // short-circuit after the first change and leave the remaining sizes unrounded.
    changed = round_down_to_fraction(length, n) || changed;
    changed = round_down_to_fraction(width, n) || changed;
    changed = round_up_to_fraction(trim.top, n) || changed;
    changed = round_up_to_fraction(trim.left, n) || changed;
    changed = round_up_to_fraction(trim.bottom, n) || changed;
    changed = round_up_to_fraction(trim.right, n) || changed;
    return changed;
}

bool t_stock_item::write_xml(pugi::xml_node row) const
{
    // A free-form sheet keeps its outline, which the reader takes first.
    if (has_outline())
        write_true_shape_xml(shape, row);
    xml_append_mixed(row, "length", length);
    xml_append_mixed(row, "width", width);
    xml_append_int(row, "quantity", quantity);
    xml_append_int(row, "grain", grain);
    xml_append_text(row, "label", label);
    xml_append_text(row, "material", material);
    // Only this rectangular form writes grain and the trim element. When the linear and true-shape
    // forms are read back, grain gets -1 and read_xml falls back to the per-side trim keys.
    trim.write_xml(row.append_child("trim"));
    append_tail(row, *this);
    return true;
}

bool t_stock_item::write_xml_true_shape(pugi::xml_node row) const
{
    if (has_outline())
        write_true_shape_xml(shape, row);
    return write_xml_linear(row);
}

bool t_stock_item::write_xml_linear(pugi::xml_node row) const
{
    xml_append_mixed(row, "length", length);
    xml_append_mixed(row, "width", width);
    xml_append_int(row, "quantity", quantity);
    xml_append_text(row, "label", label);
    xml_append_text(row, "material", material);
    append_tail(row, *this);
    return true;
}

bool t_stock_item::read_xml(pugi::xml_node row)
{
    // 1. The outline, and the sizes from its box or from the row; older files
    // name the width "height" and the length "width".
    read_row_outline_and_sizes(row, shape, length, width);

    // 2. to 5. Quantity, grain, texts and price.
    quantity = xml_read_int(row, "quantity", 1);
    grain = (int8_t)xml_read_int(row, "grain", -1, -1);
    xml_read_text(row, "label", label);
    xml_read_text(row, "material", material);
    price = xml_read_double(row, "price", 0);

    // 6. Trims: the "trim" element wins over the older one-element-per-side form.
    if (pugi::xml_node element = row.child("trim")) {
        trim.read_xml(element);
    } else {
        // Pointers and names are kept in matching order, so one loop reads the four older per-side
        // keys.
        t_mixed_number* sides[4] = {&trim.top, &trim.left, &trim.bottom, &trim.right};
        const char* names[4] = {"trim_top", "trim_left", "trim_bottom", "trim_right"};
        for (int i = 0; i < 4; ++i) {
            *sides[i] = t_mixed_number();
            xml_read_mixed(row, names[i], *sides[i]);
        }
    }

    // 7. to 9. Priority, id and use_it ("useit" is its older name).
    priority = xml_read_int(row, "priority", 0);
    id = xml_read_int(row, "id", -1);
    // "use_it" is used when that child exists and "useit" otherwise. Either way a value of 0 or
    // less switches the item off, and any positive value becomes 1.
    const char* use_name = row.child("use_it") ? "use_it" : "useit";
    use_it = xml_read_int(row, use_name, 1) > 0 ? 1 : 0;
    return true;
}
