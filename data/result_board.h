#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/mixed_point.h"
#include "data/stock_item.h"
#include "data/trim.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// The stock sheet that a 2-D result layout cuts.
struct t_result_board {
    t_mixed_number length;
    t_mixed_number width;
    t_mixed_point corner_1;  // the sheet's corners in layout coordinates
    t_mixed_point corner_2;
    double sheet_price;      // price of the stock item the sheet came from
    int8_t grain;
    t_trim trim;
    int32_t priority;
    t_string label;
    t_string material;
    // Row of the stock item in the project's stock list. It is not stored in
    // files, so a board read from a file has -1; look the row up with
    // t_stock_list::item_at, which answers null for -1 or a row that the list
    // no longer has.
    int32_t index;
    int32_t id;              // the stock item's id

    t_result_board();
    t_result_board(const t_result_board& other);
    t_result_board& operator=(const t_result_board& other);
    ~t_result_board();

    // Sizes and price within the tolerance, material and label ignoring letter
    // case, trims (within 1e-6), priority and grain.
    bool equals(const t_result_board& other, double tolerance) const;

    // A stock item of quantity 1 made from the board: sizes, grain, label, id,
    // material, price, trims and priority; index -1, use_it 1, kind 2.
    void to_stock_item(t_stock_item& item) const;

    // Children of a "board" element: "length", "width", "trim", "grain",
    // "material", "label", "priority", "id", "sheet_price". The index and the
    // corners are not written. Always answers true.
    bool write_xml(pugi::xml_node element) const;
    // Reads the same children (the older "trim_top" ... when there is no
    // "trim"); the corners become (0, 0) and (length, width). Always answers
    // true.
    bool read_xml(pugi::xml_node element);
};
