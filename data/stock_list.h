#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/stock_item.h"

// The inventory of a project: a value array of stock items with a saved flag.
//
// The first `count` elements of `items` are the items; the array holds
// `capacity` elements, which may be more than `count` (after removing the last
// item, or after `reserve`), and the list destroys every allocated element.
// Every change clears `saved` unless said otherwise; a successful save sets it.
struct t_stock_list {
    t_stock_item* items;  // one new[] array of `capacity` items, null when nothing is allocated
    int32_t count;
    uint8_t saved;        // 1 when the list equals what was last saved
    int32_t capacity;     // allocated length of `items`

    t_stock_list();
    t_stock_list(const t_stock_list& other);  // copies the items; saved 0
    t_stock_list& operator=(const t_stock_list& other);  // saved 0
    ~t_stock_list();

    // Destroys every allocated item; saved stays 1 only when the list was
    // empty and saved.
    void clear();

    // Appends copies of the other list's items. The array is always replaced
    // and saved cleared, also when the other list is empty.
    void append(const t_stock_list& other);
    // Adds n to the quantity of the first item equal to `item`; otherwise puts
    // a copy with the quantity n after the last item, growing the array when
    // it has no free slot. Returns the item's index.
    int add_or_merge(const t_stock_item& item, int n);
    void push_back(const t_stock_item& item);
    // Removes item i keeping the order of the others; an index outside the
    // list changes nothing.
    void remove_at(int i);
    // For n > 0 makes room for n more items.
    void reserve(int n);
    // Rounds every item to the step 1/n; answers whether any item changed.
    bool round_to_fraction(int n);

    // The item at row `row`, or null when the row lies outside the list.
    t_stock_item* item_at(int row);
    const t_stock_item* item_at(int row) const;

    // Queries. has_true_shape_stock and the unit counts look only at items
    // with use_it set; has_any_true_shape_stock at all items.
    bool has_true_shape_stock(const char* material) const;
    bool has_any_true_shape_stock() const;
    int64_t count_units() const;
    int64_t count_linear_units() const;
    int64_t count_rectangular_units() const;

    // Sorts by one key (stable bubble sort). Sizes and price compare within
    // 1e-6, texts byte by byte. `saved` stays 1 only when nothing moved.
    void sort_by_length_ascending();
    void sort_by_length_descending();
    void sort_by_width_ascending();
    void sort_by_width_descending();
    void sort_by_quantity_ascending();
    void sort_by_quantity_descending();
    void sort_by_priority_ascending();
    void sort_by_priority_descending();
    void sort_by_label_ascending();
    void sort_by_label_descending();
    void sort_by_price_ascending();
    void sort_by_price_descending();
    void sort_by_material_ascending();
    void sort_by_material_descending();
    void sort_by_grain_ascending();
    void sort_by_grain_descending();
    void sort_by_trim_top_ascending();
    void sort_by_trim_top_descending();
    void sort_by_trim_left_ascending();
    void sort_by_trim_left_descending();
    void sort_by_trim_bottom_ascending();
    void sort_by_trim_bottom_descending();
    void sort_by_trim_right_ascending();
    void sort_by_trim_right_descending();
    void sort_by_size_ascending();
    void sort_by_size_descending();

    // One "row" child of `node` per item, in the rectangular, true-shape or
    // linear form. Always answer true.
    bool write_xml(pugi::xml_node node) const;
    bool write_xml_true_shape(pugi::xml_node node) const;
    bool write_xml_linear(pugi::xml_node node) const;
    // Replaces the items by the "row" children of `node`, each item's index
    // being its row number. `saved` is not changed. Always answers true.
    bool read_xml(pugi::xml_node node);

    // Applies one sort comparator (used by the sorts above).
    void sort_with(int (*compare)(const void*, const void*));

private:
    // Replaces the array by a new one of `length` elements holding copies of
    // the first `keep` items; capacity becomes `length`.
    void reallocate(int length, int keep);
};

// Stock files: root "data" with one section "stock". A save sets `saved` to
// its own result. A load leaves `saved` alone and answers false, leaving the
// items unchanged, when the file does not parse or lacks "data" or "stock".
bool save_stock_file(t_stock_list& list, const char* path);
bool save_stock_file_true_shape(t_stock_list& list, const char* path);
bool save_stock_file_linear(t_stock_list& list, const char* path);
bool load_stock_file(t_stock_list& list, const char* path);

// Stock CSV. The writers answer false when the file cannot be created or a
// write fails. Free texts holding the separator, a quote or a line break are
// quoted. Numbers are written under the numeric locale in force.
//  full:        byte order mark, a header of 12 titles, then length, width,
//               quantity, material, grain, label, price, 4 trims, priority
//  plain:       length, width, quantity
//  rectangular: length, width, quantity, material, label, price, priority
//  linear:      length, quantity, width, material, price, label, priority
bool write_stock_csv(const t_stock_list& list, const char* path, char separator);
bool write_stock_csv_plain(const t_stock_list& list, const char* path, char separator);
bool write_stock_csv_rectangular(const t_stock_list& list, const char* path, char separator);
bool write_stock_csv_linear(const t_stock_list& list, const char* path, char separator);

// Reads stock from CSV: every line longer than 4 characters (its line feed
// included) must hold exactly three fields (length, width, quantity; a
// separator closing the last one is allowed) and becomes one item. At the
// first line of another field count it answers false, keeping the items read
// before it. Answers false, leaving the list unchanged, when the file cannot
// be opened or read.
bool read_stock_csv(t_stock_list& list, const char* path, char separator);
