#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/trim.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"
#include "foundation/true_shape.h"

// One row of the inventory: a sheet, a bar or a free-form offcut with its
// sizes, quantity, grain, price, priority and trims. The item owns its texts
// and its outline; copies are deep.
struct t_stock_item {
    uint8_t kind;            // 1 linear stock (a bar), 2 every other item
    t_mixed_number length;
    t_mixed_number width;    // 0 for a bar
    int32_t quantity;
    int8_t grain;            // -1 not set, 0 none, 1 and 2 the two directions
    t_string label;
    int32_t id;
    int32_t index;           // row number in its list; not stored
    t_string material;
    double price;
    t_trim trim;
    int32_t priority;
    uint8_t use_it;          // 1 = take part in optimisations
    t_true_shape shape;      // free-form outline and the name of its file
    uint8_t format_flag_1;   // 0 asks for bar values as fractions; not stored
    uint8_t format_flag_2;   // the same for a second bar value; not stored

    t_stock_item();
    t_stock_item(const t_stock_item& other);
    t_stock_item& operator=(const t_stock_item& other);
    ~t_stock_item();

    // Sizes and price within 1e-6, material and label ignoring letter case,
    // grain, use_it, trims, priority, kind, outline and both format flags.
    // quantity, id and index take no part.
    bool operator==(const t_stock_item& other) const;
    bool operator!=(const t_stock_item& other) const { return !(*this == other); }

    bool has_outline() const { return shape.shape != nullptr; }
    bool is_linear() const;
    bool is_rectangular() const;
    // Has an outline and is neither linear nor rectangular.
    bool is_true_shape() const;
    bool is_nestable() const;

    // Rounds length and width down, the four trims up, to the step 1/n;
    // answers whether any of the six changed.
    bool round_to_fraction(int n);

    // The children of one "row" element in the rectangular, true-shape or
    // linear form. Always answer true.
    bool write_xml(pugi::xml_node row) const;
    bool write_xml_true_shape(pugi::xml_node row) const;
    bool write_xml_linear(pugi::xml_node row) const;

    // Fills a freshly constructed item from a row of any of the three forms,
    // older element names included ("height", "trim_top" ..., "useit").
    // Never fails: missing values give their defaults. Always answers true.
    bool read_xml(pugi::xml_node row);
};
