/*
 * Copies, compares and stores one leftover rectangle of a layout as XML. The copy constructor,
 * assignment and equality each go through all seven fields in turn, relying on the fields' own
 * copy and == operators. write_xml and read_xml map each field to a child element of the same name
 * through the helpers of data/xml_io.
 */
#include "data/waste.h"

#include "data/xml_io.h"

t_waste::t_waste() {}

t_waste::t_waste(const t_waste& other)
    : width(other.width),
      length(other.length),
      top_x(other.top_x),
      top_y(other.top_y),
      bottom_x(other.bottom_x),
      bottom_y(other.bottom_y),
      label(other.label)
{
}

t_waste& t_waste::operator=(const t_waste& other)
{
    if (this != &other) {
        width = other.width;
        length = other.length;
        top_x = other.top_x;
        top_y = other.top_y;
        bottom_x = other.bottom_x;
        bottom_y = other.bottom_y;
        label = other.label;
    }
    return *this;
}

t_waste::~t_waste() {}

bool t_waste::operator==(const t_waste& other) const
{
    return length == other.length && width == other.width && top_x == other.top_x && top_y == other.top_y &&
           bottom_x == other.bottom_x && bottom_y == other.bottom_y && label == other.label;
}

bool t_waste::operator!=(const t_waste& other) const { return !(*this == other); }

bool t_waste::write_xml(pugi::xml_node element) const
{
    // Length is written before width, the reverse of the order the struct declares them; reading
    // finds each child by name, so the order on disk does not matter.
    xml_append_mixed(element, "length", length);
    xml_append_mixed(element, "width", width);
    xml_append_mixed(element, "top_x", top_x);
    xml_append_mixed(element, "top_y", top_y);
    xml_append_mixed(element, "bottom_x", bottom_x);
    xml_append_mixed(element, "bottom_y", bottom_y);
    xml_append_text(element, "label", label);
    return true;
}

bool t_waste::read_xml(pugi::xml_node element)
{
    // The six numeric fields and their element names are paired by index, so both arrays must stay
    // in the same order.
    t_mixed_number* values[6] = {&length, &width, &top_x, &top_y, &bottom_x, &bottom_y};
    const char* names[6] = {"length", "width", "top_x", "top_y", "bottom_x", "bottom_y"};
    for (int i = 0; i < 6; ++i) {
        *values[i] = t_mixed_number();
        xml_read_mixed(element, names[i], *values[i]);
    }
    // The label is not reset: without a "label" child it keeps what it held.
    xml_read_text(element, "label", label);
    return true;
}
