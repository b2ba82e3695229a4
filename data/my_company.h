#pragma once

#include <pugixml.hpp>

#include "foundation/own_string.h"

// The user's company address, printed on labels. Each field is named as its
// XML key; all empty by default.
struct t_my_company {
    t_string name;
    t_string address_line1;
    t_string address_line2;
    t_string city;
    t_string zip;
    t_string email;
    t_string phone;

    t_my_company();
    ~t_my_company();
    void clear();  // every field ""

    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);  // a missing key reads as ""
};
