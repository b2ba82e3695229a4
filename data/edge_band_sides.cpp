/*
 * Implements the per-side edge band record: copying, the quarter turns that follow a part's
 * rotation, comparison by name, and the XML form. Names and thicknesses move together in each
 * turn. `rotated` records the current orientation, so set_rotated turns only when the flag
 * changes. rotate_back turns back whenever its flag is set, whatever the stored flag is.
 */
#include "data/edge_band_sides.h"

#include <string>

#include "data/xml_io.h"

t_edge_band_sides::t_edge_band_sides() : rotated(0) {}

t_edge_band_sides::t_edge_band_sides(const t_edge_band_sides& other)
    : top_name(other.top_name),
      left_name(other.left_name),
      bottom_name(other.bottom_name),
      right_name(other.right_name),
      top_thick(other.top_thick),
      left_thick(other.left_thick),
      bottom_thick(other.bottom_thick),
      right_thick(other.right_thick),
      rotated(other.rotated)
{
}

// The fields are copied by delegation and then turned; the stored flag is the argument, not the
// one copied from `other`.
t_edge_band_sides::t_edge_band_sides(const t_edge_band_sides& other, uint8_t rotated_) : t_edge_band_sides(other)
{
    if (rotated_)
        quarter_turn();
    rotated = rotated_;
}

t_edge_band_sides::t_edge_band_sides(const char* top, const char* left, const char* bottom, const char* right)
    : top_name(top), left_name(left), bottom_name(bottom), right_name(right), rotated(0)
{
}

t_edge_band_sides& t_edge_band_sides::operator=(const t_edge_band_sides& other)
{
    if (this != &other) {
        top_name = other.top_name;
        left_name = other.left_name;
        bottom_name = other.bottom_name;
        right_name = other.right_name;
        top_thick = other.top_thick;
        left_thick = other.left_thick;
        bottom_thick = other.bottom_thick;
        right_thick = other.right_thick;
        rotated = other.rotated;
    }
    return *this;
}

// Example: top "A", left "B", bottom "C", right "D" become top "D", left "A", bottom "B", right
// "C".
void t_edge_band_sides::quarter_turn()
{
    // The old top is held aside because the four-way shift overwrites it first.
    t_string name = top_name;
    top_name = right_name;
    right_name = bottom_name;
    bottom_name = left_name;
    left_name = name;

    t_mixed_number thick = top_thick;
    top_thick = right_thick;
    right_thick = bottom_thick;
    bottom_thick = left_thick;
    left_thick = thick;
}

// This is the exact inverse of quarter_turn: one after the other restores every name and
// thickness.
void t_edge_band_sides::quarter_turn_back()
{
    t_string name = top_name;
    top_name = left_name;
    left_name = bottom_name;
    bottom_name = right_name;
    right_name = name;

    t_mixed_number thick = top_thick;
    top_thick = left_thick;
    left_thick = bottom_thick;
    bottom_thick = right_thick;
    right_thick = thick;
}

void t_edge_band_sides::set_rotated(uint8_t flag)
{
    // Equal flags mean the record already has that orientation, and turning again would rotate it
    // twice.
    if (flag == rotated)
        return;
    if (flag)
        quarter_turn();
    else
        quarter_turn_back();
    rotated = flag;
}

void t_edge_band_sides::rotate_back(uint8_t flag)
{
    // No check against the stored flag is made before turning.
    if (flag)
        quarter_turn_back();
    rotated = flag;
}

bool t_edge_band_sides::has_no_bands() const
{
    return top_name.length() == 0 && left_name.length() == 0 && bottom_name.length() == 0 &&
           right_name.length() == 0;
}

t_string t_edge_band_sides::joined_names(char separator) const
{
    // The separators are kept even for empty names, so four empty names with ';' give ";;;".
    std::string text(top_name.data);
    text += separator;
    text += left_name.data;
    text += separator;
    text += bottom_name.data;
    text += separator;
    text += right_name.data;
    return t_string(text.c_str());
}

bool t_edge_band_sides::operator==(const t_edge_band_sides& other) const
{
    return top_name.compare(other.top_name) == 0 && left_name.compare(other.left_name) == 0 &&
           bottom_name.compare(other.bottom_name) == 0 && right_name.compare(other.right_name) == 0;
}

bool t_edge_band_sides::operator!=(const t_edge_band_sides& other) const { return !(*this == other); }

bool t_edge_band_sides::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "top_name", top_name);
    xml_append_mixed(element, "top_thick", top_thick);
    xml_append_text(element, "left_name", left_name);
    xml_append_mixed(element, "left_thick", left_thick);
    xml_append_text(element, "bottom_name", bottom_name);
    xml_append_mixed(element, "bottom_thick", bottom_thick);
    xml_append_text(element, "right_name", right_name);
    xml_append_mixed(element, "right_thick", right_thick);
    return true;
}

bool t_edge_band_sides::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "top_name", top_name);
    xml_read_text(element, "left_name", left_name);
    xml_read_text(element, "bottom_name", bottom_name);
    xml_read_text(element, "right_name", right_name);

    t_mixed_number* sides[4] = {&top_thick, &left_thick, &bottom_thick, &right_thick};
    const char* names[4] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};
    // A missing or unreadable thickness becomes 0, while a missing name keeps its current text.
    for (int i = 0; i < 4; ++i)
        if (!xml_read_mixed(element, names[i], *sides[i]))
            *sides[i] = t_mixed_number();
    return true;
}
