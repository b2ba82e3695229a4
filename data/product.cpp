/*
 * Holds one products-list entry, a name with a quantity, and moves it to and from two XML
 * children. Copying, assigning and reading set is_filled to 1, while default construction and
 * destruction leave it 0.
 */
#include "data/product.h"

#include "data/xml_io.h"

t_product::t_product() : is_filled(0) {}

t_product::t_product(const t_product& other) : is_filled(1), name(other.name), quantity(other.quantity) {}

t_product::~t_product()
{
    is_filled = 0;
    quantity = t_mixed_number();
}

t_product& t_product::operator=(const t_product& other)
{
    if (this != &other) {
        name = other.name;
        quantity = other.quantity;
        is_filled = 1;
    }
    return *this;
}

void t_product::round_up_quantity(int n) { round_up_to_fraction(quantity, n); }

bool t_product::same_name(const t_product& other) const { return name.compare(other.name) == 0; }

bool t_product::different_name(const t_product& other) const { return !same_name(other); }

bool t_product::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_mixed(element, "quantity", quantity);
    return true;
}

bool t_product::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "name", name);
    // Whenever xml_read_mixed answers false the quantity becomes 1, while a missing name leaves
    // the old name in place.
    if (!xml_read_mixed(element, "quantity", quantity))
        quantity = t_mixed_number(1);
    is_filled = 1;
    return true;
}
