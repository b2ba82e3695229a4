#ifndef TREVALO_ENGINES_SHEET_SHEET_PATTERN_H
#define TREVALO_ENGINES_SHEET_SHEET_PATTERN_H

#include "engines/linear/cutting_pattern.h"
#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_trim.h"
#include "foundation/list.h"

#include <cstdint>
#include <cstdio>

// Equal parts grouped into one part type. The parts of a type are
// consecutive in the parts array: positions first_part .. first_part +
// quantity - 1 are the ones not given out yet.
struct t_sheet_part_type {
    int32_t length;
    int32_t width;
    int32_t quantity;
    int32_t first_part;      // array position of the first part not given out
    uint8_t allow_rotation;  // 1 after construction; the grouping takes the parts' flag
    uint8_t grain;           // 255 after construction; the grouping takes the parts' grain

    t_sheet_part_type();
};

// Equal (interchangeable) stock sheets grouped into one stock type; its
// sheets are consecutive in the stock array from first_sheet on.
struct t_sheet_stock_type {
    int32_t length;
    int32_t width;
    uint8_t grain;
    t_sheet_trim trim;
    int32_t quantity;
    double price;
    int32_t first_sheet;  // array position of the first sheet not used yet

    t_sheet_stock_type();
};

// A cutting pattern of the sheet optimiser: how many pieces of each part type
// one sheet of stock type stock_index gives, and the layout that cuts them.
// unused_length holds the sheet area of a homogeneous pattern or the leftover
// length of a knapsack result.
//
// Inside a pattern's layout every piece names its part type in part_index;
// the real part (index and user data) is given to each copy of the layout
// when the pattern is applied.
//
// Pattern lists hold t_cutting_pattern pointers; delete a pattern of such a
// list through this type (free_pattern_list does).
struct t_sheet_pattern : t_cutting_pattern {
    t_sheet_layout* layout;  // owned; null after construction

    t_sheet_pattern();
    // n part-type quantities, all 0.
    explicit t_sheet_pattern(int32_t n);
    ~t_sheet_pattern();
    t_sheet_pattern(const t_sheet_pattern&) = delete;
    t_sheet_pattern& operator=(const t_sheet_pattern&) = delete;

    // Resets the pattern (t_cutting_pattern::reset) and deletes the layout.
    void reset();

    // The title line, "stock index = ..", "repetitions = .." and the
    // quantities.
    void print(FILE* file, const char* title) const;
};

// The pattern stored in a node of a pattern list (null for an empty node).
inline t_sheet_pattern* sheet_pattern_of(const t_list_node* node)
{
    return static_cast<t_sheet_pattern*>(static_cast<t_cutting_pattern*>(t_list::item_of(node)));
}
// Appends an owned pattern to a pattern list.
void append_pattern(t_list& patterns, t_sheet_pattern* pattern);
// Deletes every pattern of the list and empties it.
void free_pattern_list(t_list& patterns);

// One part type per run of consecutive parts that are equal in length,
// width, allow_rotation and grain (t_sheet_part::equals); quantity = the
// run's length. types becomes a new[] array of type_count entries (null when
// there are no parts). map becomes a new[] array of map_size = the largest
// part index + 1 entries giving each part's type number by the part's index
// (-1 for an index that no part has; negative indices are not mapped). Old
// arrays in the outputs are not freed.
void make_part_types(const t_sheet_part* parts, int32_t count, t_sheet_part_type*& types, int32_t& type_count,
                     int32_t*& map, int32_t& map_size);
// The same for stock sheets, grouped by t_sheet_stock::equals; each type
// takes the first sheet's length, width, grain, trim and price.
void make_stock_types(const t_sheet_stock* stock, int32_t count, t_sheet_stock_type*& types, int32_t& type_count,
                      int32_t*& map, int32_t& map_size);

// "num parts = n" and one "width = .. height = .. quantity = .." line per
// type (its length, width and quantity).
void print_part_types(FILE* file, const t_sheet_part_type* types, int32_t count);
// "num stock = n" and one "width = .. height = .. quantity = .. cost = .."
// line per type (length, width, quantity, price).
void print_stock_types(FILE* file, const t_sheet_stock_type* types, int32_t count);

// The grain rules of the driver for a part type on a sheet of the given
// grain: whether the part may lie unturned, and whether it may lie turned.
bool part_type_may_lie_unturned(const t_sheet_part_type& type, uint8_t sheet_grain);
bool part_type_may_lie_turned(const t_sheet_part_type& type, uint8_t sheet_grain);

#endif
