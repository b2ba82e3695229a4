/*
 * Holds the grinding allowance of the four sides and turns it with its part. rotate moves each
 * value one side round and rotate_back undoes that move, both recording the flag in rotated; the
 * two-argument copy constructor copies and then turns. Comparison looks at the sides only, and XML
 * holds one child per side.
 */
#include "data/sides_thickness.h"

#include "data/xml_io.h"

t_sides_thickness::t_sides_thickness() : rotated(0) {}

t_sides_thickness::t_sides_thickness(const t_sides_thickness& other)
    : top(other.top), left(other.left), bottom(other.bottom), right(other.right), rotated(other.rotated)
{
}

// rotated is copied and then overwritten by rotate with rotated_, so the new record's flag is
// always the argument.
t_sides_thickness::t_sides_thickness(const t_sides_thickness& other, uint8_t rotated_)
    : top(other.top), left(other.left), bottom(other.bottom), right(other.right), rotated(other.rotated)
{
    rotate(rotated_);
}

t_sides_thickness::t_sides_thickness(const t_mixed_number& top_, const t_mixed_number& left_,
                                     const t_mixed_number& bottom_, const t_mixed_number& right_)
    : top(top_), left(left_), bottom(bottom_), right(right_), rotated(0)
{
}

t_sides_thickness& t_sides_thickness::operator=(const t_sides_thickness& other)
{
    if (this != &other) {
        top = other.top;
        left = other.left;
        bottom = other.bottom;
        right = other.right;
        rotated = other.rotated;
    }
    return *this;
}

bool t_sides_thickness::set_texts(const char* top_, const char* left_, const char* bottom_, const char* right_)
{
    // All four texts are parsed; the results of the first three are not checked.
    parse_mixed_number(top, top_);
    parse_mixed_number(left, left_);
    parse_mixed_number(bottom, bottom_);
    return parse_mixed_number(right, right_);
}

void t_sides_thickness::rotate(uint8_t flag)
{
    if (flag) {
        // Example: top 1, left 2, bottom 3, right 4 become top 4, left 1, bottom 2, right 3.
        t_mixed_number old_top = top;
        top = right;
        right = bottom;
        bottom = left;
        left = old_top;
    }
    // The flag is stored even when it is 0, which clears an earlier turn without moving any side.
    rotated = flag;
}

void t_sides_thickness::rotate_back(uint8_t flag)
{
    if (flag) {
        // Undoes rotate: from top 4, left 1, bottom 2, right 3 it gives back 1, 2, 3, 4.
        t_mixed_number old_top = top;
        top = left;
        left = bottom;
        bottom = right;
        right = old_top;
    }
    rotated = flag;
}

bool t_sides_thickness::is_zero() const
{
    // Exact comparison of the doubles with 0, unlike operator==, which allows a tolerance.
    return top.to_double() == 0 && left.to_double() == 0 && bottom.to_double() == 0 && right.to_double() == 0;
}

bool t_sides_thickness::operator==(const t_sides_thickness& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

bool t_sides_thickness::operator!=(const t_sides_thickness& other) const { return !(*this == other); }

bool t_sides_thickness::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "top_thick", top);
    xml_append_mixed(element, "left_thick", left);
    xml_append_mixed(element, "bottom_thick", bottom);
    xml_append_mixed(element, "right_thick", right);
    return true;
}

bool t_sides_thickness::read_xml(pugi::xml_node element)
{
    t_mixed_number* sides[4] = {&top, &left, &bottom, &right};
    const char* names[4] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};
    for (int i = 0; i < 4; ++i)
        if (!xml_read_mixed(element, names[i], *sides[i]))
            *sides[i] = t_mixed_number();
    return true;
}
