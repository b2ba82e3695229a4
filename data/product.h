#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// A name with a quantity: the entry of the products list.
struct t_product {
    uint8_t is_filled;        // 1 once copied, assigned or read; consulted by nothing
    t_string name;
    t_mixed_number quantity;

    t_product();
    t_product(const t_product& other);
    ~t_product();
    t_product& operator=(const t_product& other);

    // Rounds the quantity up to a step of 1/n.
    void round_up_quantity(int n);

    // The names equal (not equal) ignoring the case of ASCII letters.
    bool same_name(const t_product& other) const;
    bool different_name(const t_product& other) const;

    // Children "name" and "quantity" of the owner's element ("row"). A missing
    // name keeps its value; a missing quantity reads as 1.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};
