/*
 * Holds one part as placed on a sheet: its sizes, the two corners it occupies, whether it was
 * turned, its texts, side finishes and colour, and its row index. Copying and assignment take
 * every field. matches_part and to_part link a placed piece back to a demand t_part, swapping
 * length and width and turning the side records when the piece is rotated. The two XML writers
 * share the size and corner elements, and read_xml accepts either form.
 */
#include "data/placed_part.h"

#include "data/xml_io.h"

// colour 0xffffff is 255 in each channel of the red + 256 green + 65536 blue encoding.
// allow_rotation starts at 1 here, but read_xml gives -1 when the element is missing; row_index -1
// matches read_xml's default.
t_placed_part::t_placed_part()
    : grain(0), allow_rotation(1), rotated(0), manually_rotated(0), color(0xffffff), row_index(-1)
{
}

t_placed_part::t_placed_part(const t_placed_part& other)
    : length(other.length),
      width(other.width),
      top_x(other.top_x),
      top_y(other.top_y),
      bottom_x(other.bottom_x),
      bottom_y(other.bottom_y),
      grain(other.grain),
      allow_rotation(other.allow_rotation),
      rotated(other.rotated),
      manually_rotated(other.manually_rotated),
      label(other.label),
      customer(other.customer),
      edge_band(other.edge_band),
      grinding(other.grinding),
      color(other.color),
      row_index(other.row_index)
{
}

t_placed_part& t_placed_part::operator=(const t_placed_part& other)
{
    if (this != &other) {
        length = other.length;
        width = other.width;
        top_x = other.top_x;
        top_y = other.top_y;
        bottom_x = other.bottom_x;
        bottom_y = other.bottom_y;
        grain = other.grain;
        allow_rotation = other.allow_rotation;
        rotated = other.rotated;
        manually_rotated = other.manually_rotated;
        label = other.label;
        customer = other.customer;
        edge_band = other.edge_band;
        grinding = other.grinding;
        color = other.color;
        row_index = other.row_index;
    }
    return *this;
}

t_placed_part::~t_placed_part() {}

bool t_placed_part::operator==(const t_placed_part& other) const
{
    // Label, customer, the two rotation flags and row_index take no part, so pieces differing only
    // in these compare equal.
    return length == other.length && width == other.width && top_x == other.top_x && top_y == other.top_y &&
           bottom_x == other.bottom_x && bottom_y == other.bottom_y && allow_rotation == other.allow_rotation &&
           edge_band == other.edge_band && grinding == other.grinding && grain == other.grain &&
           color == other.color;
}

bool t_placed_part::operator!=(const t_placed_part& other) const { return !(*this == other); }

bool t_placed_part::matches_part(const t_part& part) const
{
    // A rotated piece stores the demand's sizes swapped: a 600 x 400 part placed turned has length
    // 400 and width 600. Its side records are compared with the part's records converted by the
    // constructors taking 1.
    if (rotated) {
        if (width != part.length || length != part.width)
            return false;
        if (edge_band != t_edge_band_sides(part.edge_band, 1) || grinding != t_sides_thickness(part.grinding, 1))
            return false;
    } else {
        if (length != part.length || width != part.width)
            return false;
        if (edge_band != part.edge_band || grinding != part.grinding)
            return false;
    }
    // Quantity, material and the outline are not compared.
    return grain == part.grain && label == part.label && customer == part.customer && color == part.color;
}

void t_placed_part::to_part(t_part& part, bool add_band, bool remove_grinding) const
{
    // Starting from a default part resets every field not set below, such as material and the
    // outline.
    part = t_part();
    part.length = rotated ? width : length;
    part.width = rotated ? length : width;
    part.quantity = 1;
    part.grain = grain;
    part.allow_rotation = allow_rotation;
    part.label = label;
    part.customer = customer;
    part.color = color;
    part.edge_band = edge_band;
    part.grinding = grinding;
    // The result is a part of kind 2, counted in optimisations (use_it 1), with both angles at 90
    // degrees and index -1.
    part.index = -1;
    part.use_it = 1;
    part.kind = 2;
    part.angle_1 = 90;
    part.angle_2 = 90;
    if (rotated) {
        // rotate_back(1) returns the side records to the demand's orientation before their
        // thicknesses are used below.
        part.edge_band.rotate_back(1);
        part.grinding.rotate_back(1);
    }
    if (add_band) {
        // Example: a 600 x 400 part with bands of thickness 2 on every side becomes 604 x 404.
        part.length = part.length + part.edge_band.left_thick + part.edge_band.right_thick;
        part.width = part.width + part.edge_band.top_thick + part.edge_band.bottom_thick;
    }
    if (remove_grinding) {
        // Grinding is removed after the band is added, so with grinding 1 on left and right a
        // length of 604 becomes 602.
        part.length = part.length - part.grinding.left - part.grinding.right;
        part.width = part.width - part.grinding.top - part.grinding.bottom;
    }
}

namespace {

void append_corners(pugi::xml_node element, const t_placed_part& piece)
{
    xml_append_mixed(element, "length", piece.length);
    xml_append_mixed(element, "width", piece.width);
    xml_append_mixed(element, "top_x", piece.top_x);
    xml_append_mixed(element, "top_y", piece.top_y);
    xml_append_mixed(element, "bottom_x", piece.bottom_x);
    xml_append_mixed(element, "bottom_y", piece.bottom_y);
}

}  // namespace

bool t_placed_part::write_xml(pugi::xml_node element) const
{
    append_corners(element, *this);
    xml_append_int(element, "grain", grain);
    xml_append_int(element, "allow_rotation", allow_rotation);
    xml_append_int(element, "rotated", rotated);
    xml_append_int(element, "manually_rotated", manually_rotated);
    xml_append_text(element, "label", label);
    xml_append_text(element, "customer", customer);
    edge_band.write_xml(element.append_child("edge_band"));
    grinding.write_xml(element.append_child("grinding"));
    xml_append_int(element, "color", color);
    xml_append_int(element, "row_index", row_index);
    return true;
}

// The reduced form leaves out grain, manually_rotated and the two side records.
bool t_placed_part::write_xml_reduced(pugi::xml_node element) const
{
    append_corners(element, *this);
    xml_append_int(element, "allow_rotation", allow_rotation);
    xml_append_int(element, "rotated", rotated);
    xml_append_text(element, "label", label);
    xml_append_text(element, "customer", customer);
    xml_append_int(element, "color", color);
    xml_append_int(element, "row_index", row_index);
    return true;
}

bool t_placed_part::read_xml(pugi::xml_node element)
{
    t_mixed_number* values[6] = {&length, &width, &top_x, &top_y, &bottom_x, &bottom_y};
    const char* names[6] = {"length", "width", "top_x", "top_y", "bottom_x", "bottom_y"};
    // Each size is reset before reading so an absent element leaves the default value rather than
    // the previous one.
    for (int i = 0; i < 6; ++i) {
        *values[i] = t_mixed_number();
        xml_read_mixed(element, names[i], *values[i]);
    }
    xml_read_text(element, "label", label);
    xml_read_text(element, "customer", customer);
    grain = (int8_t)xml_read_int(element, "grain", 0, 0);
    allow_rotation = (int8_t)xml_read_int(element, "allow_rotation", -1, -1);
    rotated = (int8_t)xml_read_int(element, "rotated", 0, 0);
    manually_rotated = (int8_t)xml_read_int(element, "manually_rotated", 0, 0);
    // The side records are read only when their element exists; otherwise they keep their earlier
    // values.
    if (pugi::xml_node band = element.child("edge_band"))
        edge_band.read_xml(band);
    if (pugi::xml_node sides = element.child("grinding"))
        grinding.read_xml(sides);
    color = xml_read_int(element, "color", 0xffffff);
    row_index = xml_read_int(element, "row_index", -1);
    return true;
}
