/*
 * Implements the four-sided trim margin. The constructors set every side to 0 or to one shared
 * value, and equals and is_zero compare the sides one by one. write_xml and read_xml store each
 * side as its own integer child element through the sheet XML helpers, so read_xml reads back what
 * write_xml wrote.
 */
#include "engines/sheet/sheet_trim.h"

#include "engines/sheet/sheet_xml.h"

t_sheet_trim::t_sheet_trim() : top_thick(0), left_thick(0), bottom_thick(0), right_thick(0) {}

t_sheet_trim::t_sheet_trim(int32_t all_sides)
    : top_thick(all_sides), left_thick(all_sides), bottom_thick(all_sides), right_thick(all_sides)
{
}

bool t_sheet_trim::equals(const t_sheet_trim& other) const
{
    return top_thick == other.top_thick && left_thick == other.left_thick && bottom_thick == other.bottom_thick &&
           right_thick == other.right_thick;
}

bool t_sheet_trim::is_zero() const
{
    return top_thick == 0 && left_thick == 0 && bottom_thick == 0 && right_thick == 0;
}

void t_sheet_trim::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "top_thick", top_thick);
    sheet_xml_append_int(node, "left_thick", left_thick);
    sheet_xml_append_int(node, "bottom_thick", bottom_thick);
    sheet_xml_append_int(node, "right_thick", right_thick);
}

void t_sheet_trim::read_xml(pugi::xml_node node)
{
    // Each side is read on its own, so a node that lacks some of the elements gives 0 for those
    // sides and still reads the others.
    top_thick = sheet_xml_read_int(node, "top_thick");
    left_thick = sheet_xml_read_int(node, "left_thick");
    bottom_thick = sheet_xml_read_int(node, "bottom_thick");
    right_thick = sheet_xml_read_int(node, "right_thick");
}
