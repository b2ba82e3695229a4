/*
 * Six display flags for 1-D layouts: defaults set in set_defaults, written as integer children and
 * read back by key as 0 or 1.
 */
#include "data/show_info_1d.h"

#include "data/xml_io.h"

void t_show_info_1d::set_defaults()
{
    show_part_size_1d = 1;
    show_part_label_1d = 1;
    show_customer_name_1d = 0;
    group_identical_parts_1d = 0;
    show_waste_size_1d = 0;
    as_text = 1;
}

// Written in an order other than the fields'; reading looks each key up by name, so the order has
// no effect.
bool t_show_info_1d::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "show_part_size_1d", show_part_size_1d);
    xml_append_int(element, "show_waste_size_1d", show_waste_size_1d);
    xml_append_int(element, "show_part_label_1d", show_part_label_1d);
    xml_append_int(element, "show_customer_name_1d", show_customer_name_1d);
    xml_append_int(element, "group_identical_parts_1d", group_identical_parts_1d);
    xml_append_int(element, "as_text", as_text);
    return true;
}

namespace {

// Collapses any stored integer to a flag: 2 gives 1, -1 gives 0. Internal linkage lets
// show_info_2d.cpp hold its own helper of the same name.
uint8_t read_flag(pugi::xml_node element, const char* key, int if_missing)
{
    return xml_read_int(element, key, if_missing) > 0 ? 1 : 0;
}

}  // namespace

bool t_show_info_1d::read_xml(pugi::xml_node element)
{
    // Every flag is assigned whether or not its key exists, so a read fully replaces the earlier
    // settings.
    show_part_size_1d = read_flag(element, "show_part_size_1d", 1);
    show_part_label_1d = read_flag(element, "show_part_label_1d", 1);
    show_customer_name_1d = read_flag(element, "show_customer_name_1d", 0);
    group_identical_parts_1d = read_flag(element, "group_identical_parts_1d", 0);
    show_waste_size_1d = read_flag(element, "show_waste_size_1d", 0);
    as_text = read_flag(element, "as_text", 0);
    return true;
}
