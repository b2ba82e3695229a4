/*
 * Stores the user's company address and moves it to and from XML as one text child per field, each
 * keyed by the field's name. Reading sets all seven fields, so a reused record keeps nothing from
 * earlier data.
 */
#include "data/my_company.h"

#include "data/xml_io.h"

t_my_company::t_my_company() {}

t_my_company::~t_my_company() {}

void t_my_company::clear()
{
    name.clear();
    address_line1.clear();
    address_line2.clear();
    city.clear();
    zip.clear();
    email.clear();
    phone.clear();
}

bool t_my_company::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_text(element, "address_line1", address_line1);
    xml_append_text(element, "address_line2", address_line2);
    xml_append_text(element, "city", city);
    xml_append_text(element, "zip", zip);
    xml_append_text(element, "email", email);
    xml_append_text(element, "phone", phone);
    return true;
}

namespace {

// A key that is missing or cannot be read sets the field to empty instead of leaving its old value
// in place.
void read_text(pugi::xml_node element, const char* key, t_string& value)
{
    if (!xml_read_text(element, key, value))
        value = "";
}

}  // namespace

bool t_my_company::read_xml(pugi::xml_node element)
{
    read_text(element, "name", name);
    read_text(element, "address_line1", address_line1);
    read_text(element, "address_line2", address_line2);
    read_text(element, "city", city);
    read_text(element, "zip", zip);
    read_text(element, "email", email);
    read_text(element, "phone", phone);
    return true;
}
