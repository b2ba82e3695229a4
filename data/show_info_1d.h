#pragma once

#include <cstdint>

#include <pugixml.hpp>

// What is written on 1-D layouts: six flags, each named as its XML key.
struct t_show_info_1d {
    uint8_t show_part_size_1d;
    uint8_t show_part_label_1d;
    uint8_t show_customer_name_1d;
    uint8_t group_identical_parts_1d;
    uint8_t show_waste_size_1d;
    uint8_t as_text;

    t_show_info_1d() { set_defaults(); }
    void set_defaults();  // 1, 1, 0, 0, 0, 1

    bool write_xml(pugi::xml_node element) const;
    // Missing keys: show_part_size_1d and show_part_label_1d 1, the others 0
    // (as_text too, although a new record has it on).
    bool read_xml(pugi::xml_node element);
};
