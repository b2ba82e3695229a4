#pragma once

#include <cstdint>

#include "foundation/list.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

struct t_waste;
struct t_sheet_result;
struct t_bar;
struct t_true_shape_sheet;

// The summaries of an engine's results that the statistics window shows: the
// wastes large enough to be used again, the wastes too small to be used, and
// one line of totals per material. Each list is a t_list whose items are
// entries owned by the list: clear and the destructor free them.

// One waste size.
struct t_waste_statistics {
    t_mixed_number length;
    t_mixed_number width;   // the bar width for a 1-D waste
    int32_t quantity;       // wastes of this size
    t_string material;
    int8_t grain;           // grain of the sheet the waste lies on; 0 for 1-D wastes
    double value;           // area (2-D) or length (1-D) times the caller's value factor

    t_waste_statistics();
    t_waste_statistics& operator=(const t_waste_statistics& other);
    // Length and width within 1e-6, material ignoring letter case, grain.
    bool operator==(const t_waste_statistics& other) const;
    bool operator!=(const t_waste_statistics& other) const { return !(*this == other); }
};

// The wastes that can be used again: a 2-D waste whose length is at least
// the minimal useful size and whose width is too, or is 0; a 1-D waste of at
// least the minimal useful size.
struct t_reused_waste_list : t_list {
    t_reused_waste_list();
    t_reused_waste_list(const t_reused_waste_list&) = delete;
    t_reused_waste_list& operator=(const t_reused_waste_list&) = delete;
    ~t_reused_waste_list();  // frees the entries

    void clear();  // frees every entry and node
    static t_waste_statistics* item_at(const t_list_node* node);

    // Offers one 2-D waste that occurs n times: merged into the entry of the
    // same size and material, else appended when this list takes it.
    void add_rectangular(const t_waste& waste, const t_mixed_number& minimal_useful_size, const t_string& material,
                         int8_t grain, int32_t n, double value_factor);
    // Offers one 1-D waste of a bar of the given width.
    void add_linear(const t_mixed_number& length, const t_mixed_number& minimal_useful_size, const t_string& material,
                    int32_t n, const t_mixed_number& width, double value_factor);
};

// The wastes too small to be used again: the exact complement of the reused
// list's rule, for wastes of a length from 0 up.
struct t_garbage_waste_list : t_list {
    t_garbage_waste_list();
    t_garbage_waste_list(const t_garbage_waste_list&) = delete;
    t_garbage_waste_list& operator=(const t_garbage_waste_list&) = delete;
    ~t_garbage_waste_list();  // frees the entries

    void clear();
    static t_waste_statistics* item_at(const t_list_node* node);

    void add_rectangular(const t_waste& waste, const t_mixed_number& minimal_useful_size, const t_string& material,
                         int8_t grain, int32_t n, double value_factor);
    void add_linear(const t_mixed_number& length, const t_mixed_number& minimal_useful_size, const t_string& material,
                    int32_t n, const t_mixed_number& width, double value_factor);
};

// The totals of one material (of one bar width for 1-D results).
struct t_material_statistics {
    t_string material;
    t_mixed_number utilized_size;   // area (2-D, true shape) or length (1-D) covered by parts
    t_mixed_number reused_waste;    // waste surface less garbage waste
    t_mixed_number garbage_waste;
    t_mixed_number size_of_stock;   // area or length of the stock used
    t_mixed_number length_of_cuts;  // 2-D only
    t_mixed_number width;           // the bar width of a 1-D entry, else 0
    double price;
    int32_t count_parts;            // pieces placed

    t_material_statistics();
    t_material_statistics& operator=(const t_material_statistics& other);
};

struct t_material_statistics_list : t_list {
    t_material_statistics_list();
    t_material_statistics_list(const t_material_statistics_list&) = delete;
    t_material_statistics_list& operator=(const t_material_statistics_list&) = delete;
    ~t_material_statistics_list();  // frees the entries

    void clear();
    static t_material_statistics* item_at(const t_list_node* node);

    // Adds a layout, a bar or a true-shape sheet, each counted `quantity`
    // times, to the entry of its material (a bar: of its material and width),
    // making the entry when there is none.
    void add_sheet_result(const t_sheet_result& layout);
    // Takes off exactly what add_sheet_result adds; nothing when there is no
    // entry of the layout's material.
    void remove_sheet_result(const t_sheet_result& layout);
    void add_bar(const t_bar& bar);
    void add_true_shape_sheet(const t_true_shape_sheet& sheet);
};
