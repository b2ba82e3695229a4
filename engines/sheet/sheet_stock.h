#ifndef TREVALO_ENGINES_SHEET_SHEET_STOCK_H
#define TREVALO_ENGINES_SHEET_SHEET_STOCK_H

#include "engines/sheet/sheet_trim.h"

#include <cstdint>
#include <pugixml.hpp>

// One stock sheet (one entry per unit of quantity).
struct t_sheet_stock {
    int32_t length;     // size along x
    int32_t width;      // size along y
    int64_t user_data;  // the caller's value
    t_sheet_trim trim;
    int32_t priority;   // lower values are used first
    int32_t index;      // position of the sheet in the input array
    uint8_t grain;      // 0 none, 1 or 2 a direction, 255 not set
    double price;

    t_sheet_stock();

    void assign(const t_sheet_stock& other);
    // Interchangeable sheets: same sizes, trims, priority and grain and prices
    // equal within 1e-6; user_data and index are not compared.
    bool equals(const t_sheet_stock& other) const;

    // "length", "width", "grain", "trim", "price", "priority", "id".
    void write_xml(pugi::xml_node node) const;
};

// One "row" child per sheet.
void write_sheet_stock_xml(pugi::xml_node node, const t_sheet_stock* stock, int32_t count);

#endif
