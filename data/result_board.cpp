/*
 * Describes one cut stock sheet of a 2-D layout, with member-wise copying, a tolerant comparison,
 * conversion to a single stock item, and XML reading and writing. read_xml rebuilds the corners
 * from the sizes, since write_xml stores neither the corners nor the index.
 */
#include "data/result_board.h"

#include "data/xml_io.h"
#include "foundation/tolerance.h"

t_result_board::t_result_board() : sheet_price(0), grain(-1), priority(0), index(-1), id(-1) {}

t_result_board::t_result_board(const t_result_board& other)
    : length(other.length),
      width(other.width),
      corner_1(other.corner_1),
      corner_2(other.corner_2),
      sheet_price(other.sheet_price),
      grain(other.grain),
      trim(other.trim),
      priority(other.priority),
      label(other.label),
      material(other.material),
      index(other.index),
      id(other.id)
{
}

// Self-assignment is skipped; otherwise every field, index included, is copied as in the copy
// constructor.
t_result_board& t_result_board::operator=(const t_result_board& other)
{
    if (this != &other) {
        length = other.length;
        width = other.width;
        corner_1 = other.corner_1;
        corner_2 = other.corner_2;
        sheet_price = other.sheet_price;
        grain = other.grain;
        trim = other.trim;
        priority = other.priority;
        label = other.label;
        material = other.material;
        index = other.index;
        id = other.id;
    }
    return *this;
}

t_result_board::~t_result_board() {}

bool t_result_board::equals(const t_result_board& other, double tolerance) const
{
    // The price goes through equal_within with the same tolerance as the sizes; corners and index
    // are not compared, so two boards at different positions can still be equal.
    return length.equals(other.length, tolerance) && width.equals(other.width, tolerance) &&
           material == other.material && label == other.label &&
           equal_within(sheet_price, other.sheet_price, tolerance) && trim == other.trim &&
           priority == other.priority && grain == other.grain;
}

void t_result_board::to_stock_item(t_stock_item& item) const
{
    item.length = length;
    item.width = width;
    item.grain = grain;
    item.label = label;
    item.id = id;
    item.material = material;
    item.price = sheet_price;
    item.trim = trim;
    item.priority = priority;
    item.index = -1;
    item.quantity = 1;
    item.use_it = 1;
    item.kind = 2;
}

bool t_result_board::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "length", length);
    xml_append_mixed(element, "width", width);
    // The trim goes into its own nested child, which read_xml prefers over the flat keys.
    trim.write_xml(element.append_child("trim"));
    xml_append_int(element, "grain", grain);
    xml_append_text(element, "material", material);
    xml_append_text(element, "label", label);
    xml_append_int(element, "priority", priority);
    xml_append_int(element, "id", id);
    xml_append_double(element, "sheet_price", sheet_price);
    return true;
}

bool t_result_board::read_xml(pugi::xml_node element)
{
    // Sizes are reset first, so a missing "length" or "width" gives 0 rather than the previous
    // value; with length 2800 and width 2070 the corners become (0, 0) and (2800, 2070).
    length = t_mixed_number();
    width = t_mixed_number();
    xml_read_mixed(element, "length", length);
    xml_read_mixed(element, "width", width);
    corner_1 = t_mixed_point();
    corner_2.x = length;
    corner_2.y = width;

    if (pugi::xml_node trim_element = element.child("trim")) {
        trim.read_xml(trim_element);
    } else {
        // Without a "trim" child, each side is reset and then read from its flat older key, so a
        // side missing there is 0.
        t_mixed_number* sides[4] = {&trim.top, &trim.left, &trim.bottom, &trim.right};
        const char* names[4] = {"trim_top", "trim_left", "trim_bottom", "trim_right"};
        for (int i = 0; i < 4; ++i) {
            *sides[i] = t_mixed_number();
            xml_read_mixed(element, names[i], *sides[i]);
        }
    }

    xml_read_text(element, "label", label);
    xml_read_text(element, "material", material);
    sheet_price = xml_read_double(element, "sheet_price", 0);
    grain = (int8_t)xml_read_int(element, "grain", -1, -1);
    priority = xml_read_int(element, "priority", 0);
    // index is left untouched; a board the caller built fresh keeps its -1.
    id = xml_read_int(element, "id", -1);
    return true;
}
