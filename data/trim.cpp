/*
 * Copies, compares, parses and serializes the four edge trims, each side a mixed number. Equality
 * uses the mixed numbers' own comparison. is_zero compares their double values exactly with 0.
 */
#include "data/trim.h"

#include "data/xml_io.h"

t_trim::t_trim() {}

t_trim::t_trim(const t_trim& other) : top(other.top), left(other.left), bottom(other.bottom), right(other.right) {}

t_trim::t_trim(const t_mixed_number& top_, const t_mixed_number& left_, const t_mixed_number& bottom_,
               const t_mixed_number& right_)
    : top(top_), left(left_), bottom(bottom_), right(right_)
{
}

t_trim& t_trim::operator=(const t_trim& other)
{
    if (this != &other) {
        top = other.top;
        left = other.left;
        bottom = other.bottom;
        right = other.right;
    }
    return *this;
}

// All four parses run even when an earlier one fails. The answer reflects only the right side, so
// a failed top, left or bottom goes unnoticed.
bool t_trim::set_texts(const char* top_, const char* left_, const char* bottom_, const char* right_)
{
    parse_mixed_number(top, top_);
    parse_mixed_number(left, left_);
    parse_mixed_number(bottom, bottom_);
    return parse_mixed_number(right, right_);
}

void t_trim::set_all(const t_mixed_number& value)
{
    top = value;
    left = value;
    bottom = value;
    right = value;
}

bool t_trim::is_zero() const
{
    // This is an exact comparison of doubles, so any nonzero side, however small, makes the trim
    // count as not zero.
    return top.to_double() == 0 && left.to_double() == 0 && bottom.to_double() == 0 && right.to_double() == 0;
}

bool t_trim::operator==(const t_trim& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

bool t_trim::operator!=(const t_trim& other) const { return !(*this == other); }

bool t_trim::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "top_thick", top);
    xml_append_mixed(element, "left_thick", left);
    xml_append_mixed(element, "bottom_thick", bottom);
    xml_append_mixed(element, "right_thick", right);
    return true;
}

bool t_trim::read_xml(pugi::xml_node element)
{
    // The two tables keep each side paired with its element name, in the same order as write_xml.
    // A side whose child is missing or unreadable is reset to a default-constructed mixed number
    // instead of keeping its old value.
    t_mixed_number* sides[4] = {&top, &left, &bottom, &right};
    const char* names[4] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};
    for (int i = 0; i < 4; ++i)
        if (!xml_read_mixed(element, names[i], *sides[i]))
            *sides[i] = t_mixed_number();
    return true;
}
