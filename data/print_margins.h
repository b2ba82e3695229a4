#pragma once

#include <cstdint>

#include <pugixml.hpp>

// Page margins of a printout: absolute values in the printout's units and
// percentages of the page.
struct t_print_margins {
    int32_t top;
    int32_t bottom;
    int32_t left;
    int32_t right;
    int32_t top_percent;
    int32_t bottom_percent;
    int32_t left_percent;
    int32_t right_percent;

    t_print_margins() { set_defaults(); }
    void set_defaults();  // all eight 5

    // Children top_percent, left_percent, bottom_percent, right_percent, top,
    // left, bottom, right.
    bool write_xml(pugi::xml_node element) const;
    // Per side: with its percentage key, the percentage and (when present) the
    // absolute value; with only the plain key (older files), the percentage
    // from the plain key; with neither, percentage 5 and absolute 10.
    bool read_xml(pugi::xml_node element);

    // Absolute margins from the percentages and the page size, truncated.
    void update_from_page_size(int32_t width, int32_t height);
};
