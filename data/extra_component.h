#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/embedded_file.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

struct t_products_list;

// An extra component such as a screw: name (the key, compared ignoring letter
// case), unit of measure, price, quantity, label and pictures.
struct t_extra_component {
    uint8_t is_filled;  // 1 once copied, assigned, read or loaded; consulted by nothing
    t_string name;
    t_string unit;      // e.g. "pcs"
    double price;
    t_mixed_number quantity;
    t_string label;
    t_string default_image_file_name;
    t_embedded_file* images;  // owned, exactly num_images entries
    int32_t num_images;

    t_extra_component();
    t_extra_component(const t_extra_component& other);
    t_extra_component& operator=(const t_extra_component& other);
    ~t_extra_component();

    // Texts emptied, numbers 0, pictures freed, is_filled 0.
    void reset();

    bool same_name(const t_extra_component& other) const;
    bool different_name(const t_extra_component& other) const;

    // Children "name", "unit", "price", "quantity", "label",
    // "default_image_file_name", "images". Always true.
    bool write_xml(pugi::xml_node element) const;
    // "name" and "unit" when present (else kept), "price" and "quantity" 0
    // when missing, "label" and "default_image_file_name" their text or
    // empty; "images" and is_filled as for edge bands. Always true.
    bool read_xml(pugi::xml_node element);

    // The quantity rounded down to the step 1/n; answers whether it changed.
    bool round_down_quantity(int n);

    // "screw m4", price 1, quantity 100, unit "pcs"; or "nut m4", price 0.5,
    // quantity 20, unit "pcs"; no pictures, no default picture name.
    void set_default_screw();
    void set_default_nut();

    // Library folders (data/material_library.h): "extra_component.xml".
    bool save_to_library_folder(const char* folder) const;
    bool write_images_to_folder(const char* folder) const;
    bool load_from_library_folder(const char* folder, const char* component_name);

    // Reserved per-component steps of the list's reserved visits; they do nothing.
    void reserved_step_1() const {}
    void reserved_step_2() const {}
};

// A list of extra components: `capacity` pointer slots, the first `count`
// pointing to owned entries; grows by 10 slots when full.
struct t_extra_component_list {
    int32_t count;
    int32_t capacity;
    t_extra_component** items;
    uint8_t spare_flag;  // 0; consulted by nothing
    uint8_t saved;       // 0 after every copy, assignment, add and append; consulted by nothing

    t_extra_component_list();
    t_extra_component_list(const t_extra_component_list& other);  // same count and capacity; saved 0
    t_extra_component_list& operator=(const t_extra_component_list& other);
    ~t_extra_component_list();

    // Destroys the entries and the slots; count and capacity 0.
    void clear();

    // One "row" child per entry. Always true.
    bool write_xml(pugi::xml_node element) const;
    // Replaces the entries by the "row" children; one default entry when
    // there are none. Always true.
    bool read_xml(pugi::xml_node element);
    // List file: data/materials/extra_components, "C" numeric locale.
    bool save_file(const char* path) const;
    bool load_file(const char* path);
    // Byte order mark, "Name;Quantity;Measurement unit;Price;Label", then
    // name, quantity, unit, price ("%lf") and label per entry.
    bool write_csv(const char* path, char separator) const;

    int find(const t_extra_component& component) const;
    int find_name(const t_string& component_name) const;
    // Adds the quantity to the entry of that name, or appends a copy.
    void add_or_merge(const t_extra_component& component);
    // Appends copies of all the other's entries.
    void append_all(const t_extra_component_list& other);
    // n entries (default ones added, or the last ones destroyed).
    void resize(int n);
    // delta entries more or fewer.
    void change_count(int delta);
    // Rounds every quantity down to 1/n; answers whether any changed.
    bool round_down_quantities(int n);

    // Plain accessors. set_count keeps the count within 0..capacity, adding
    // default entries or destroying the last ones; attach takes over a slot
    // array built by the caller (its first `n` slots owning entries).
    void set_count(int n);
    int get_count() const { return count; }
    int get_capacity() const { return capacity; }
    void attach(t_extra_component** slots, int n, int slot_capacity);

    // Library folders (data/material_library.h).
    bool save_new_to_library(const char* base) const;
    bool save_all_to_library(const char* base) const;
    // For every named product that the list lacks: a new entry with that name
    // is appended, and its folder base + name is made and the entry saved
    // into it, unless the folder exists already (then the product is skipped)
    // or an earlier product failed. Answers whether no failure happened.
    bool add_products_to_library(const t_products_list& products, const char* base);

    // Reserved visits of every entry with the entries' reserved steps; they
    // change nothing.
    void reserved_visit_1() const;
    void reserved_visit_2() const;
};
