#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/product.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// What a project consumes beyond sheets and bars: the stock of edge bands and
// of extra components kept with the project (changed when a solution is
// accepted), and the products (named quantities of extra components) a job
// needs. Both usage lists can write their changed entries back into the
// material library folders (data/material_library.h).

// One edge band of the library with its stock quantity.
struct t_edge_band_usage {
    t_string name;             // the key, compared ignoring letter case
    t_mixed_number quantity;   // length in stock
    t_mixed_number thickness;
    double price;
    uint8_t saved;             // 1 when the library's item file holds this state

    t_edge_band_usage();
    t_edge_band_usage(const t_edge_band_usage& other);
    t_edge_band_usage& operator=(const t_edge_band_usage& other);  // every field, saved too

    bool same_name(const t_string& other_name) const;
    bool different_name(const t_string& other_name) const;

    // From an "edge_band" element: "name" when present, "price" (0 when
    // missing), "thickness" and "quantity" (0 when missing). Always true.
    bool read_xml(pugi::xml_node element);
    // Reads folder + "edge_band.xml" (the folder text ends with the
    // separator) under the "C" numeric locale. False when it does not parse
    // or has no "data" root; otherwise true when the stored name equals
    // `entry_name` exactly (letter case counts), and then saved is 1.
    bool load_from_library_folder(const char* folder, const char* entry_name);
};

// One extra component of the library with its stock quantity.
struct t_extra_component_usage {
    t_string name;
    t_string unit;
    double price;
    t_mixed_number quantity;
    uint8_t saved;

    t_extra_component_usage();
    t_extra_component_usage(const t_extra_component_usage& other);
    t_extra_component_usage& operator=(const t_extra_component_usage& other);

    bool same_name(const t_string& other_name) const;
    bool different_name(const t_string& other_name) const;

    // From an "extra_component" element: "name" and "unit" when present,
    // "price" and "quantity" 0 when missing. Always true.
    bool read_xml(pugi::xml_node element);
    // As for edge bands, from "extra_component.xml"; saved is left alone.
    bool load_from_library_folder(const char* folder, const char* entry_name);
};

// Edge-band usage: a value array of `capacity` entries, the first `count` in
// use; grows by 10 entries when full.
struct t_edge_band_usage_list {
    t_edge_band_usage* items;
    int32_t count;
    int32_t capacity;
    uint8_t modified;  // 1 once an entry was appended; 0 after clear and a complete sync

    t_edge_band_usage_list();
    t_edge_band_usage_list(const t_edge_band_usage_list& other);  // copy_construct
    t_edge_band_usage_list& operator=(const t_edge_band_usage_list& other);  // modified copied
    ~t_edge_band_usage_list();

    // Same count and capacity, own storage, copies of the entries, modified
    // copied. Whatever the list held is destroyed first.
    void copy_construct(const t_edge_band_usage_list& other);
    // Empty list without storage; modified 0.
    void clear();

    int find(const t_edge_band_usage& entry) const;
    int find_name(const t_string& entry_name) const;
    // Adds the quantity to the entry of that name (its saved 0), or appends a
    // copy with saved 0 (modified 1).
    void add_or_merge(const t_edge_band_usage& entry);
    // Appends a copy with saved 0; modified 1. Answers the new count.
    int append(const t_edge_band_usage& entry);
    // Subtracts q from the entry of that name (its saved 0), or appends an
    // entry with that name and the quantity -q as a plain decimal (saved 0,
    // modified 1).
    void subtract(const t_string& entry_name, const t_mixed_number& q);
    // Writes every entry whose saved is 0 into its library folder base + name
    // + separator: a stored item keeps everything but its quantity, a missing
    // one is made from the entry. Nothing happens while modified is 0. An
    // entry that is written gets saved 1; modified becomes 0 only when every
    // entry was written. Answers false when the base text is null, a name is
    // not a plain entry name or an item file cannot be written.
    bool sync_with_library(const char* base);

private:
    void grow_if_full();
};

// Extra-component usage: `capacity` pointer slots, the first `count` owning
// entries; grows by 10 slots when full.
struct t_extra_component_usage_list {
    int32_t count;
    int32_t capacity;
    t_extra_component_usage** items;
    uint8_t modified;

    t_extra_component_usage_list();
    t_extra_component_usage_list(const t_extra_component_usage_list& other);  // copy_construct
    t_extra_component_usage_list& operator=(const t_extra_component_usage_list& other);  // modified copied
    ~t_extra_component_usage_list();

    // Same count and capacity, own slots, copies of the entries; modified 1.
    void copy_construct(const t_extra_component_usage_list& other);
    void clear();  // modified 0

    int find(const t_extra_component_usage& entry) const;
    int find_name(const t_string& entry_name) const;
    // Adds the quantity to the entry of that name (its saved kept), or
    // appends a copy that keeps the given saved (modified 1).
    void add_or_merge(const t_extra_component_usage& entry);
    int append(const t_extra_component_usage& entry);
    void subtract(const t_string& entry_name, const t_mixed_number& q);
    // As for edge bands, with "extra_component.xml" (name, unit, price,
    // quantity).
    bool sync_with_library(const char* base);

    void resize(int n);
    void change_count(int delta);
    void set_count(int n);  // kept within 0..capacity
    int get_count() const { return count; }
    int get_capacity() const { return capacity; }
    void attach(t_extra_component_usage** slots, int n, int slot_capacity);
};

// The products of a job: `capacity` pointer slots, the first `count` owning
// products; grows by 10 slots when full.
struct t_products_list {
    int32_t count;
    int32_t capacity;
    t_product** items;
    uint8_t saved;  // 1 after construction; 0 after a copy, an assignment and appending

    t_products_list();
    t_products_list(const t_products_list& other);  // copy_construct
    t_products_list& operator=(const t_products_list& other);  // saved 0
    ~t_products_list();

    // Same count and capacity, own slots, copies of the products; saved 0.
    void copy_construct(const t_products_list& other);
    // Destroys the products; saved stays 1 only when it was 1 and the list
    // was empty.
    void clear();

    int find(const t_product& product) const;
    // Adds the quantity to the product of that name, or appends a copy
    // (saved 0).
    void add_or_merge(const t_product& product);
    // Appends copies of all the other's products; saved 0.
    void append_all(const t_products_list& other);
    // Rounds every quantity up to 1/n; when any changed, saved 0. Answers
    // whether any changed.
    bool round_up_quantities(int n);

    // One "row" child per product. Always true.
    bool write_xml(pugi::xml_node element) const;
    // Replaces the products by the "row" children; one default product when
    // there are none. Always true.
    bool read_xml(pugi::xml_node element);

    void resize(int n);
    void change_count(int delta);
    void set_count(int n);  // kept within 0..capacity
    int get_count() const { return count; }
    int get_capacity() const { return capacity; }
    void attach(t_product** slots, int n, int slot_capacity);
};
