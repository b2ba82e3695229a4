/*
 * Holds one part to cut, its XML form, and the turning of parts for the optimiser.
 * read_sheet_parts_xml builds a new array from the "row" children and numbers each part by its row
 * position. write_sheet_parts_xml writes such rows back. swap_part_sides and rotate_part_list
 * exchange a part's length and width, and rotate_part_list also swaps a directional grain of 1 or
 * 2.
 */
#include "engines/sheet/sheet_part.h"

#include "engines/sheet/sheet_xml.h"

#include <utility>

// Both allow_rotation and grain start at 255, the not-set value.
t_sheet_part::t_sheet_part()
    : length(0), width(0), allow_rotation(255), stored_rotated(0), index(0), user_data(0), fit_count(0), grain(255)
{
}

void t_sheet_part::assign(const t_sheet_part& other)
{
    if (this == &other)
        return;
    length = other.length;
    width = other.width;
    allow_rotation = other.allow_rotation;
    stored_rotated = other.stored_rotated;
    index = other.index;
    user_data = other.user_data;
    fit_count = other.fit_count;
    grain = other.grain;
}

// index, user_data, stored_rotated and fit_count are not compared, so parts that differ only in
// them count as equal and end up in one part type.
bool t_sheet_part::equals(const t_sheet_part& other) const
{
    return length == other.length && width == other.width && allow_rotation == other.allow_rotation &&
           grain == other.grain;
}

void t_sheet_part::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "length", length);
    sheet_xml_append_int(node, "width", width);
    // Through the int8_t casts the not-set value 255 is written as -1, and read_xml turns -1 back
    // into 255 with its uint8_t cast.
    sheet_xml_append_int(node, "grain", static_cast<int8_t>(grain));
    sheet_xml_append_int(node, "allow_rotation", static_cast<int8_t>(allow_rotation));
    sheet_xml_append_int(node, "id", static_cast<int32_t>(user_data));
}

void t_sheet_part::read_xml(pugi::xml_node node)
{
    length = sheet_xml_read_int(node, "length");
    width = sheet_xml_read_int(node, "width");
    // -1 is the value for a missing child, and the uint8_t cast makes it 255 (not set).
    grain = static_cast<uint8_t>(sheet_xml_read_int(node, "grain", -1));
    allow_rotation = static_cast<uint8_t>(sheet_xml_read_int(node, "allow_rotation", -1));
    user_data = sheet_xml_read_int(node, "id");
}

void write_sheet_parts_xml(pugi::xml_node node, const t_sheet_part* parts, int32_t count)
{
    if (!parts)
        return;
    for (int32_t i = 0; i < count; ++i)
        parts[i].write_xml(node.append_child("row"));
}

t_sheet_part* read_sheet_parts_xml(pugi::xml_node node, int32_t& count)
{
    count = 0;
    int32_t rows = 0;
    // The rows are counted first so that the array can be sized exactly before any row is read;
    // the second loop stops at that same count.
    for (pugi::xml_node row = node.child("row"); row && rows < INT32_MAX; row = row.next_sibling("row"))
        ++rows;
    if (rows == 0)
        return nullptr;
    t_sheet_part* parts = new t_sheet_part[rows];
    int32_t i = 0;
    for (pugi::xml_node row = node.child("row"); row && i < rows; row = row.next_sibling("row"), ++i) {
        parts[i].read_xml(row);
        parts[i].index = i;
    }
    count = rows;
    return parts;
}

void swap_part_sides(t_sheet_part& part, int32_t pair[2])
{
    std::swap(part.length, part.width);
    std::swap(pair[0], pair[1]);
}

void rotate_part_list(const t_sheet_part* parts, int32_t count, t_sheet_part* output)
{
    if (!parts || !output)
        return;
    for (int32_t i = 0; i < count; ++i) {
        t_sheet_part turned;
        turned.assign(parts[i]);
        turned.length = parts[i].width;
        turned.width = parts[i].length;
        if (parts[i].grain == 1)
            turned.grain = 2;
        else if (parts[i].grain == 2)
            turned.grain = 1;
        output[i].assign(turned);
    }
}
