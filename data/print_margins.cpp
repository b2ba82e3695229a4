/*
 * Keeps the page margins of a printout, each side both as an absolute value and as a percentage of
 * the page, and moves them to and from XML children. read_xml handles each side through read_side,
 * which also accepts files that stored the percentage under the plain key. update_from_page_size
 * then replaces the four absolute values with the percentages applied to a page size.
 */
#include "data/print_margins.h"

#include "data/xml_io.h"

void t_print_margins::set_defaults()
{
    top = bottom = left = right = 5;
    top_percent = bottom_percent = left_percent = right_percent = 5;
}

bool t_print_margins::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "top_percent", top_percent);
    xml_append_int(element, "left_percent", left_percent);
    xml_append_int(element, "bottom_percent", bottom_percent);
    xml_append_int(element, "right_percent", right_percent);
    xml_append_int(element, "top", top);
    xml_append_int(element, "left", left);
    xml_append_int(element, "bottom", bottom);
    xml_append_int(element, "right", right);
    return true;
}

namespace {

// When the percentage key is present without the plain key, or when only the plain key is present,
// the absolute value keeps what it held before.
void read_side(pugi::xml_node element, const char* plain_key, const char* percent_key, int32_t& absolute,
               int32_t& percent)
{
    const char* plain = xml_child_text(element, plain_key);
    const char* percentage = xml_child_text(element, percent_key);
    if (percentage != nullptr) {
        percent = text_to_int(percentage);
        if (plain != nullptr)
            absolute = text_to_int(plain);
    } else if (plain != nullptr) {
        // Older files kept the percentage under the plain name.
        percent = text_to_int(plain);
    } else {
        percent = 5;
        absolute = 10;
    }
}

// w * p / 100 truncated toward zero, kept inside 32 bits.
int32_t part_of(int32_t whole, int32_t percent)
{
    // The product is taken in 64 bits, so it cannot overflow, and only the quotient is clamped.
    // Example: width 2100 at 5 percent gives 10500 / 100 = 105.
    long long value = (long long)whole * percent / 100;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return (int32_t)value;
}

}  // namespace

bool t_print_margins::read_xml(pugi::xml_node element)
{
    read_side(element, "top", "top_percent", top, top_percent);
    read_side(element, "left", "left_percent", left, left_percent);
    read_side(element, "bottom", "bottom_percent", bottom, bottom_percent);
    read_side(element, "right", "right_percent", right, right_percent);
    return true;
}

void t_print_margins::update_from_page_size(int32_t width, int32_t height)
{
    left = part_of(width, left_percent);
    right = part_of(width, right_percent);
    top = part_of(height, top_percent);
    bottom = part_of(height, bottom_percent);
}
