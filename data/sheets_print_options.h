#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/print_margins.h"

// How layouts are printed.
struct t_sheets_print_options {
    int32_t sheets_per_page_horizontal;
    int32_t sheets_per_page_vertical;
    double print_magnification;  // percent
    uint8_t print_only_usable_parts;
    uint8_t fill_wastes;
    t_print_margins print_margins;

    t_sheets_print_options() { set_defaults(); }
    void set_defaults();  // 1, 1, 100, 0, 1, margins all 5

    // sheets_per_page_horizontal, sheets_per_page_vertical,
    // print_only_usable_parts, fill_wastes, print_magnification ("%lf"), then
    // the element print_margins.
    bool write_xml(pugi::xml_node element) const;
    // Missing keys: 1, 1, 100, 0, 1; the margins only when print_margins exists.
    bool read_xml(pugi::xml_node element);
};
