#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// A material of 1-D stock: its name (the key), colour and which turns of a
// bar piece are allowed.
struct t_linear_material {
    t_string name;
    int32_t color;
    uint8_t ox_rotation_allowed;  // 1: pieces may be turned about that axis
    uint8_t oy_rotation_allowed;
    uint8_t oz_rotation_allowed;
    t_mixed_number spare_size;    // not stored, not copied

    t_linear_material();  // empty name, colour 0, all turns allowed
    t_linear_material(const t_linear_material& other);
    t_linear_material& operator=(const t_linear_material& other);
    ~t_linear_material();

    // Name emptied, colour 0, all three turns allowed.
    void reset();

    bool same_name(const t_linear_material& other) const;
    bool different_name(const t_linear_material& other) const;

    // Children "name", "color", "ox_rotation_allowed", "oy_rotation_allowed",
    // "oz_rotation_allowed". Always true.
    bool write_xml(pugi::xml_node element) const;
    // "name" when present; "color" 0 when missing; each turn flag is the
    // digit of its element's first character, 1 when the element is missing,
    // empty or does not begin with a digit. Always true.
    bool read_xml(pugi::xml_node element);
};

// A list of linear materials: a value array of exactly `count` entries.
struct t_linear_material_list {
    t_linear_material* items;  // owned new[] array, null when empty
    int32_t count;

    t_linear_material_list();
    t_linear_material_list(const t_linear_material_list&) = delete;
    t_linear_material_list& operator=(const t_linear_material_list& other);  // deep copy
    ~t_linear_material_list();

    void clear();

    // One "material" child per entry. Always true.
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
    // List file: data/materials/linear, "C" numeric locale.
    bool save_file(const char* path) const;
    bool load_file(const char* path);

    // Appends a copy.
    void add(const t_linear_material& material);
};
