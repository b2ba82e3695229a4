#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/bar_piece.h"
#include "data/trim.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

struct t_stock_item;

// One cut bar of a 1-D solution: the stock bar it comes from, the pieces on
// it in cutting order and its totals. Stored as a "bar" element under
// "results" / "linear" of a project file.
struct t_bar {
    t_mixed_number utilized_length;  // sum of the piece lengths
    t_mixed_number waste;            // length left over
    t_bar_piece* pieces;             // owned new[] array of num_pieces entries, null when none
    int32_t num_pieces;
    t_mixed_number garbage_waste;    // part of the waste too short to reuse
    int32_t spare_value_1;           // set at construction and copied only
    int32_t quantity;                // identical bars this record stands for
    int32_t spare_value_2;           // set at construction and copied only
    uint8_t accepted;                // 1 while the bar belongs to an accepted solution; not stored
    t_mixed_number length;
    t_mixed_number width;
    t_string material;
    double solution_cost;
    double bar_price;
    t_string label;
    int32_t priority;
    int32_t stock_index;             // index of the stock item in the stock list; not stored
    int32_t id;                      // id of that stock item
    t_trim trim;
    int32_t bar_index;               // position in the optimiser's solution; not stored

    t_bar();
    t_bar(const t_bar& other);             // deep copy
    t_bar& operator=(const t_bar& other);  // deep copy; self-assignment does nothing
    ~t_bar();

    // Releases the pieces; num_pieces 0, utilized_length 0, label empty.
    void clear();

    // The test by which the manager merges equal bars: material, sizes,
    // utilized length, pieces, label, trim, stock index and price. Quantity,
    // wastes, cost, priority and id take no part.
    bool equals(const t_bar& other) const;

    // Fills the stock item's sizes, label, material, trim, priority, index,
    // id and price from the bar; quantity 1, grain 0, use_it 1, kind 2. The
    // item's other fields keep their values.
    void to_stock_item(t_stock_item& item) const;

    // The children of a "bar" element. Always answers true.
    bool write_xml(pugi::xml_node element) const;
    // Fills the bar from a "bar" element; whatever pieces it held are
    // released first. The pieces are the "piece" children of "pieces" (the
    // stored count is not read). Always answers true.
    bool read_xml(pugi::xml_node element);

    // One line of the cutting pattern, such as "2 x 500+300". With `group`
    // set, runs of equal consecutive pieces are written once with their
    // count; without it, every square-ended piece is written and mitred ones
    // are left out. With `show_labels` set a labelled piece is written as
    // "(450 door)". Empty when nothing is written.
    t_string pattern_text(bool group, bool show_labels) const;
};
