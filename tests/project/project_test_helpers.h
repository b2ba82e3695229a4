/*
 * Builds test inputs from text sizes and converts results into the layout checker's integer units.
 * Every size is multiplied by a scale and rounded to the nearest unit. check_layouts_of repeats
 * each layout once per sheet so that part usage matches the sheets cut. placed_pieces and text_of
 * give totals and printable sizes for assertions.
 */
#ifndef TREVALO_TESTS_PROJECT_PROJECT_TEST_HELPERS_H
#define TREVALO_TESTS_PROJECT_PROJECT_TEST_HELPERS_H

// Small builders and checks shared by the project tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "foundation/mixed_number.h"
#include "support/layout_checker.h"

// A size from its text form ("2440", "10.5", "10 1/2").
inline t_mixed_number size_of(const char* text)
{
    t_mixed_number size;
    // A failed parse is recorded as a test failure, and the function still returns.
    EXPECT_TRUE(parse_mixed_number(size, text)) << text;
    return size;
}

// Grain is narrowed to int8_t. Fields not set here, such as allow_rotation, are left as
// constructed.
inline t_part make_part(const char* length, const char* width, int quantity, const char* material = "wood",
                        int grain = 0, const char* label = "")
{
    t_part part;
    part.length = size_of(length);
    part.width = size_of(width);
    part.quantity = quantity;
    part.grain = static_cast<int8_t>(grain);
    part.material = material;
    part.label = label;
    return part;
}

// Stock always gets grain 0, and its price is left as constructed.
inline t_stock_item make_stock(const char* length, const char* width, int quantity, const char* material = "wood",
                               const char* label = "")
{
    t_stock_item item;
    item.length = size_of(length);
    item.width = size_of(width);
    item.quantity = quantity;
    item.grain = 0;
    item.material = material;
    item.label = label;
    return item;
}

// A mixed-number size in integer units of 1 / scale.
inline int64_t scaled(const t_mixed_number& size, double scale)
{
    // Rounds to the nearest integer unit, so 10.5 at scale 10 gives 105.
    return std::llround(size.to_double() * scale);
}

// A converted layout for the layout checker, in units of 1 / scale, in the
// board's frame: the sheet is the whole board with its four trims.
inline t_check_layout check_layout_of(const t_sheet_result& layout, double scale, double kerf)
{
    t_check_layout out;
    out.sheet.length = scaled(layout.board.length, scale);
    out.sheet.width = scaled(layout.board.width, scale);
    out.sheet.trim_top = scaled(layout.board.trim.top, scale);
    out.sheet.trim_left = scaled(layout.board.trim.left, scale);
    out.sheet.trim_bottom = scaled(layout.board.trim.bottom, scale);
    out.sheet.trim_right = scaled(layout.board.trim.right, scale);
    // The kerf is a plain double and is scaled and rounded in the same way as the sizes.
    out.kerf = std::llround(kerf * scale);
    for (int32_t j = 0; j < layout.num_pieces; ++j) {
        const t_placed_part& p = layout.pieces[j];
        t_check_piece piece;
        piece.x1 = scaled(p.top_x, scale);
        piece.y1 = scaled(p.top_y, scale);
        piece.x2 = scaled(p.bottom_x, scale);
        piece.y2 = scaled(p.bottom_y, scale);
        // Each piece keeps its row index so the checker can match it to a part.
        piece.part = p.row_index;
        out.pieces.push_back(piece);
    }
    for (int32_t j = 0; j < layout.num_cuts; ++j) {
        const t_cut& c = layout.cuts[j];
        t_check_cut cut;
        cut.x1 = scaled(c.top_x, scale);
        cut.y1 = scaled(c.top_y, scale);
        cut.x2 = scaled(c.bottom_x, scale);
        cut.y2 = scaled(c.bottom_y, scale);
        cut.thickness = scaled(c.thickness, scale);
        out.cuts.push_back(cut);
    }
    return out;
}

// Each layout as many times as its quantity, so that part usage is counted
// over every sheet cut.
inline std::vector<t_check_layout> check_layouts_of(const t_sheet_result_list& results, double scale, double kerf)
{
    std::vector<t_check_layout> out;
    for (t_list_node* node = results.layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t q = 0; q < layout.quantity; ++q)
            out.push_back(check_layout_of(layout, scale, kerf));
    }
    return out;
}

// Converts the parts in list order, scaled like the layouts. A nonzero allow_rotation means the
// part may rotate.
inline std::vector<t_check_part> check_parts_of(const t_parts_list& parts, double scale)
{
    std::vector<t_check_part> out;
    for (int32_t i = 0; i < parts.count; ++i) {
        t_check_part part;
        part.length = scaled(parts.items[i].length, scale);
        part.width = scaled(parts.items[i].width, scale);
        part.quantity = parts.items[i].quantity;
        part.may_rotate = parts.items[i].allow_rotation != 0;
        out.push_back(part);
    }
    return out;
}

// Sum over the layouts of quantity x pieces.
inline int64_t placed_pieces(const t_sheet_result_list& results)
{
    int64_t placed = 0;
    for (t_list_node* node = results.layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        // The quantity is widened before the multiplication, so the product is formed in 64 bits.
        placed += static_cast<int64_t>(layout.quantity) * layout.num_pieces;
    }
    return placed;
}

inline std::string text_of(const t_mixed_number& size)
{
    // The text from mixed_number_to_string is copied into a std::string, so the result does not
    // depend on the temporary.
    return mixed_number_to_string(size).c_str();
}

#endif
