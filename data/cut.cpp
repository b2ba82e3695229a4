/*
 * Reads and writes one guillotine cut as children of a given XML node: four mixed-number
 * coordinates, the mixed-number thickness and the integer stage level, all through the shared
 * xml_io helpers.
 */
#include "data/cut.h"

#include "data/xml_io.h"

t_cut::t_cut() : level(0) {}

bool t_cut::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "top_x", top_x);
    xml_append_mixed(element, "top_y", top_y);
    xml_append_mixed(element, "bottom_x", bottom_x);
    xml_append_mixed(element, "bottom_y", bottom_y);
    xml_append_mixed(element, "thickness", thickness);
    xml_append_int(element, "level", level);
    return true;
}

bool t_cut::read_xml(pugi::xml_node element)
{
    t_mixed_number* values[5] = {&top_x, &top_y, &bottom_x, &bottom_y, &thickness};
    const char* names[5] = {"top_x", "top_y", "bottom_x", "bottom_y", "thickness"};
    for (int i = 0; i < 5; ++i) {
        *values[i] = t_mixed_number();
        xml_read_mixed(element, names[i], *values[i]);
    }
    level = xml_read_int(element, "level", 0);
    return true;
}
