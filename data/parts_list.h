#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/part.h"

// The demand of a project: a value array of parts with a saved flag.
//
// The first `count` elements of `items` are the parts; the array may be longer
// (after removing the last part, or after `reserve`), and the list destroys
// every allocated element. Every change clears `saved` unless said otherwise;
// a successful save sets it.
struct t_parts_list {
    t_part* items;   // one new[] array, null when nothing is allocated
    int32_t count;
    uint8_t saved;   // 1 when the list equals what was last saved

    t_parts_list();
    t_parts_list(const t_parts_list& other);  // copies the parts; saved 0
    t_parts_list& operator=(const t_parts_list& other);  // saved 0
    ~t_parts_list();

    // Destroys every allocated part; saved stays 1 only when the list was
    // empty and saved.
    void clear();

    // Adds n to the quantity of the first part equal to `part` and returns its
    // index; otherwise appends a copy of `part` with the quantity n and returns
    // the new index.
    int add_or_merge(const t_part& part, int n);
    // Appends copies of the other list's parts; an empty other list changes
    // nothing, not even `saved`.
    void append(const t_parts_list& other);
    // Removes part i keeping the order of the others; an index outside the
    // list changes nothing.
    void remove_at(int i);
    void push_back(const t_part& part);
    // Merges every later part that equals an earlier one into it (quantities
    // added). Always answers true; saved becomes 0.
    bool merge_duplicates();
    // For n > 0 makes room for n more parts.
    void reserve(int n);
    // Rounds every part to the step 1/n; answers whether any part changed.
    bool round_to_fraction(int n);

    // Queries over the parts that take part in optimisations (use_it set).
    bool has_true_shape_part(const char* material) const;
    bool has_any_true_shape_part() const;
    int64_t count_linear_units() const;
    int64_t count_rectangular_units() const;

    // Sorts by one key (stable bubble sort). Sizes compare within 1e-6, texts
    // byte by byte. `saved` stays 1 only when nothing moved.
    void sort_by_length_ascending();
    void sort_by_length_descending();
    void sort_by_width_ascending();
    void sort_by_width_descending();
    void sort_by_quantity_ascending();
    void sort_by_quantity_descending();
    void sort_by_label_ascending();
    void sort_by_label_descending();
    void sort_by_customer_ascending();
    void sort_by_customer_descending();
    void sort_by_material_ascending();
    void sort_by_material_descending();
    void sort_by_grain_ascending();
    void sort_by_grain_descending();
    void sort_by_allow_rotation_ascending();
    void sort_by_allow_rotation_descending();
    void sort_by_edge_band_top_ascending();
    void sort_by_edge_band_top_descending();
    void sort_by_edge_band_left_ascending();
    void sort_by_edge_band_left_descending();
    void sort_by_edge_band_bottom_ascending();
    void sort_by_edge_band_bottom_descending();
    void sort_by_edge_band_right_ascending();
    void sort_by_edge_band_right_descending();
    void sort_by_grinding_top_ascending();
    void sort_by_grinding_top_descending();
    void sort_by_grinding_left_ascending();
    void sort_by_grinding_left_descending();
    void sort_by_grinding_bottom_ascending();
    void sort_by_grinding_bottom_descending();
    void sort_by_grinding_right_ascending();
    void sort_by_grinding_right_descending();
    void sort_by_size_ascending();
    void sort_by_size_descending();

    // One "row" child of `node` per part, in the rectangular, true-shape or
    // linear form. Always answer true.
    bool write_xml(pugi::xml_node node) const;
    bool write_xml_true_shape(pugi::xml_node node) const;
    bool write_xml_linear(pugi::xml_node node) const;
    // Replaces the parts by the "row" children of `node`, each part's index
    // being its row number. `saved` is not changed. Always answers true.
    bool read_xml(pugi::xml_node node);

    // Applies one sort comparator (used by the sorts above).
    void sort_with(int (*compare)(const void*, const void*));

private:
    // Replaces the array by a new one of `length` elements holding copies of
    // the first `keep` parts.
    void reallocate(int length, int keep);
    // Replaces the array by one of count + 1 elements ending with a copy of
    // `part` (which may be one of the list's own parts).
    void append_copy(const t_part& part);
};

// Parts files: root "data" with one section "parts". The save sets `saved` to
// its own result. The load sets `saved` to 1, and answers false leaving the
// parts unchanged when the file does not parse or lacks "data" or "parts".
bool save_parts_file(t_parts_list& list, const char* path);
bool save_parts_file_true_shape(t_parts_list& list, const char* path);
bool save_parts_file_linear(t_parts_list& list, const char* path);
bool load_parts_file(t_parts_list& list, const char* path);

// Parts CSV. The writers answer false when the file cannot be created or a
// write fails. Free texts holding the separator, a quote or a line break are
// quoted. Numbers are written under the numeric locale in force.
//  plain:      length; width; quantity;   (one line per part, no header)
//  full:       byte order mark, a header of 15 titles, then length, width,
//              quantity, material, grain, label, 4 band names, 4 grinding
//              thicknesses, customer
//  true shape: length, width, quantity, material, rotation step, mirror,
//              label, customer, colour
//  linear:     length, quantity, width, material, label, angle 1, angle 2,
//              customer
bool write_parts_csv_plain(const t_parts_list& list, const char* path, char separator);
bool write_parts_csv(const t_parts_list& list, const char* path, char separator);
bool write_parts_csv_true_shape(const t_parts_list& list, const char* path, char separator);
bool write_parts_csv_linear(const t_parts_list& list, const char* path, char separator);

// Reads parts from CSV: every line longer than 4 characters (its line feed
// included) becomes one part, its fields taken by position (length, width,
// quantity, material, rotation allowed, label, 4 band names, 4 grinding
// thicknesses, customer). The rest of a line after its last separator is its
// last field, whether or not a line feed follows. Answers false, leaving the
// list unchanged, when the file cannot be opened or read.
bool read_parts_csv(t_parts_list& list, const char* path, char separator);
// The same for lines of exactly three fields (length, width, quantity); at the
// first line of another field count it answers false, keeping the parts read
// before it.
bool read_parts_csv_plain(t_parts_list& list, const char* path, char separator);
