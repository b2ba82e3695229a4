/*
 * Implements the 1-D material record and its list. The record copies, resets and compares by name
 * only, and moves to and from XML; spare_size takes no part in copying. The list keeps an
 * exact-size owned array through the exact_array helpers and saves or loads whole files through
 * the shared material-list functions under the "linear" kind, passing its own XML writer or reader
 * as a callback.
 */
#include "data/linear_material.h"

#include "data/material_list.h"
#include "data/xml_io.h"

t_linear_material::t_linear_material()
    : color(0), ox_rotation_allowed(1), oy_rotation_allowed(1), oz_rotation_allowed(1)
{
}

// spare_size is not in the list, so a copy starts with a default-constructed one.
t_linear_material::t_linear_material(const t_linear_material& other)
    : name(other.name), color(other.color), ox_rotation_allowed(other.ox_rotation_allowed),
      oy_rotation_allowed(other.oy_rotation_allowed), oz_rotation_allowed(other.oz_rotation_allowed)
{
}

// Assignment likewise leaves the target's spare_size untouched.
t_linear_material& t_linear_material::operator=(const t_linear_material& other)
{
    if (this != &other) {
        name = other.name;
        color = other.color;
        ox_rotation_allowed = other.ox_rotation_allowed;
        oy_rotation_allowed = other.oy_rotation_allowed;
        oz_rotation_allowed = other.oz_rotation_allowed;
    }
    return *this;
}

t_linear_material::~t_linear_material() { reset(); }

void t_linear_material::reset()
{
    name.clear();
    color = 0;
    ox_rotation_allowed = 1;
    oy_rotation_allowed = 1;
    oz_rotation_allowed = 1;
}

// Only names are compared: two materials named alike but coloured differently count as the same.
bool t_linear_material::same_name(const t_linear_material& other) const { return name == other.name; }

bool t_linear_material::different_name(const t_linear_material& other) const { return !same_name(other); }

bool t_linear_material::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_int(element, "color", color);
    xml_append_int(element, "ox_rotation_allowed", ox_rotation_allowed);
    xml_append_int(element, "oy_rotation_allowed", oy_rotation_allowed);
    xml_append_int(element, "oz_rotation_allowed", oz_rotation_allowed);
    return true;
}

namespace {

// Only the first character counts: "0" gives 0, "1" gives 1, "10" gives 1, "7" gives 7, and a
// missing element, empty text or "x" gives 1.
uint8_t read_turn_flag(pugi::xml_node element, const char* name)
{
    const char* text = xml_child_text(element, name);
    if (text == nullptr || text[0] < '0' || text[0] > '9')
        return 1;
    return (uint8_t)(text[0] - '0');
}

}  // namespace

bool t_linear_material::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "name", name);
    color = xml_read_int(element, "color", 0);
    ox_rotation_allowed = read_turn_flag(element, "ox_rotation_allowed");
    oy_rotation_allowed = read_turn_flag(element, "oy_rotation_allowed");
    oz_rotation_allowed = read_turn_flag(element, "oz_rotation_allowed");
    return true;
}

t_linear_material_list::t_linear_material_list() : items(nullptr), count(0) {}

t_linear_material_list& t_linear_material_list::operator=(const t_linear_material_list& other)
{
    // The self-check keeps the helper from working on the same array as both source and target.
    if (this != &other)
        exact_array_assign(items, count, other.items, other.count);
    return *this;
}

t_linear_material_list::~t_linear_material_list() { clear(); }

void t_linear_material_list::clear() { exact_array_clear(items, count); }

bool t_linear_material_list::write_xml(pugi::xml_node element) const
{
    exact_array_write_xml(items, count, element, "material");
    return true;
}

bool t_linear_material_list::read_xml(pugi::xml_node element)
{
    exact_array_read_xml(items, count, element, "material");
    return true;
}

bool t_linear_material_list::save_file(const char* path) const
{
    // The helper owns the document and the file; the lambda only fills the node it is handed with
    // this list's entries.
    return save_material_list_file(path, "linear", [this](pugi::xml_node node) { write_xml(node); });
}

bool t_linear_material_list::load_file(const char* path)
{
    return load_material_list_file(path, "linear", [this](pugi::xml_node node) { read_xml(node); });
}

void t_linear_material_list::add(const t_linear_material& material) { exact_array_append(items, count, material); }
