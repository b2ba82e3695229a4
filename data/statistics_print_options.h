#pragma once

#include <cstdint>

#include <pugixml.hpp>

// Which sections a statistics printout holds: eleven flags, each named as its
// XML key.
struct t_statistics_print_options {
    uint8_t edge_bands;
    uint8_t extra_components;
    uint8_t utilized_parts;
    uint8_t utilized_stock;
    uint8_t garbage_waste;
    uint8_t reused_waste;
    uint8_t materials;
    uint8_t cuts;
    uint8_t misc;
    uint8_t summary;
    uint8_t title;

    t_statistics_print_options() { set_defaults(); }
    void set_defaults();  // all 1, title 0
    void clear();         // all 0
    int count_selected() const;  // 0 to 11

    bool write_xml(pugi::xml_node element) const;
    // Every key missing reads as 1, title included.
    bool read_xml(pugi::xml_node element);
};
