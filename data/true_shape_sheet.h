#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/true_shape_piece.h"
#include "foundation/own_string.h"
#include "foundation/shape.h"

struct t_stock_item;
struct t_stock_list;

// One stock sheet of a nesting result with the free-form pieces placed on it.
// Stored as a "sheet_true_shape" element.
struct t_true_shape_sheet {
    double area_covered;          // covered part of the sheet as the nester reports it
    int64_t spare_value;          // set at construction only
    t_true_shape_piece* pieces;   // owned new[] array, null when none
    int32_t num_pieces;
    int32_t piece_capacity;       // size of the array that allocate_pieces makes
    int32_t quantity;             // identical sheets this record stands for
    int32_t stock_index;          // index of the stock in the nester's stock list; not stored
    uint8_t spare_flag;           // set at construction only
    t_simple_shape main_shape;    // outline of the stock sheet
    t_hole* holes;                // owned new[] array of num_holes entries, null when none
    int32_t num_holes;
    t_string material;
    t_string label;
    double trim;                  // trim margin of the stock outline
    int64_t user_data;            // the nester's value for the stock; not stored
    int32_t index;                // index of the stock item in the stock list
    double solution_cost;
    double stock_area;            // area of the stock outline as the nester reports it; not stored
    int32_t priority;

    t_true_shape_sheet();
    t_true_shape_sheet(const t_true_shape_sheet&) = delete;
    t_true_shape_sheet& operator=(const t_true_shape_sheet&) = delete;
    ~t_true_shape_sheet();

    // Releases the pieces and the holes, clears the outline, area_covered 0;
    // texts, quantity and the other values stay.
    void clear();

    // Outline, hole and piece counts, label, material, trim, cost, priority,
    // then holes and pieces pairwise in order. Quantity, area_covered, index,
    // user data, stock_index and stock_area take no part.
    bool equals(const t_true_shape_sheet& other, double tolerance) const;

    // Copies the stock-list entry at `index` into `item` and answers true;
    // false, with the item untouched, when index lies outside the list.
    bool get_stock_item(t_stock_item& item, const t_stock_list& stock) const;

    // Sets every piece's inside_other_part to the number of other pieces with
    // a hole whose box encloses the piece's box (stored boxes, tolerance t).
    void count_parts_inside_holes(double tolerance);

    // Replaces the pieces by piece_capacity default pieces and sets quantity
    // to 1. num_pieces is kept unless it exceeds the new array.
    void allocate_pieces();

    // The children of a "sheet_true_shape" element. Always answers true.
    bool write_xml(pugi::xml_node element) const;
    // Fills the sheet from a "sheet_true_shape" element; what it held before
    // is released. Always answers true.
    bool read_xml(pugi::xml_node element);
};
