/*
 * Keeps one stock sheet, decides which sheets are interchangeable, and writes sheets to XML as
 * "row" children, each with its trim in a nested "trim" child.
 */
#include "engines/sheet/sheet_stock.h"

#include "engines/sheet/sheet_xml.h"
#include "foundation/tolerance.h"

t_sheet_stock::t_sheet_stock()
    : length(0), width(0), user_data(0), trim(), priority(0), index(0), grain(255), price(0.0)
{
}

void t_sheet_stock::assign(const t_sheet_stock& other)
{
    if (this == &other)
        return;
    length = other.length;
    width = other.width;
    user_data = other.user_data;
    trim = other.trim;
    priority = other.priority;
    index = other.index;
    grain = other.grain;
    price = other.price;
}

bool t_sheet_stock::equals(const t_sheet_stock& other) const
{
    // Prices are compared with a 1e-6 tolerance rather than with ==, so sheets whose prices differ
    // only by rounding fall into one stock type.
    return length == other.length && width == other.width && trim.equals(other.trim) && priority == other.priority &&
           grain == other.grain && equal_within(price, other.price, 1e-6);
}

void t_sheet_stock::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "length", length);
    sheet_xml_append_int(node, "width", width);
    // Through int8_t the not-set grain 255 is written as -1.
    sheet_xml_append_int(node, "grain", static_cast<int8_t>(grain));
    trim.write_xml(node.append_child("trim"));
    sheet_xml_append_double(node, "price", price);
    sheet_xml_append_int(node, "priority", priority);
    sheet_xml_append_int(node, "id", static_cast<int32_t>(user_data));
}

void write_sheet_stock_xml(pugi::xml_node node, const t_sheet_stock* stock, int32_t count)
{
    // A null array writes nothing, and a count of 0 or less writes no rows.
    if (!stock)
        return;
    for (int32_t i = 0; i < count; ++i)
        stock[i].write_xml(node.append_child("row"));
}
