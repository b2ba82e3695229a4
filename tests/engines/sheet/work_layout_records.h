#ifndef TREVALO_TESTS_ENGINES_SHEET_WORK_LAYOUT_RECORDS_H
#define TREVALO_TESTS_ENGINES_SHEET_WORK_LAYOUT_RECORDS_H

// Records of working layouts for the tests of the layout passes, and the
// layout checker's view of a working layout.

#include "engines/sheet/sheet_cut.h"
#include "engines/sheet/sheet_piece.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_work_layout.h"

#include "support/layout_checker.h"

inline t_sheet_cut make_cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness, int32_t level = 0)
{
    t_sheet_cut c;
    c.top_x = x1;
    c.top_y = y1;
    c.bottom_x = x2;
    c.bottom_y = y2;
    c.thickness = thickness;
    c.level = level;
    return c;
}

// The piece (x1, y1)-(x2, y2) with its sizes.
inline t_sheet_piece make_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t part = 0)
{
    t_sheet_piece p;
    p.top_x = x1;
    p.top_y = y1;
    p.bottom_x = x2;
    p.bottom_y = y2;
    p.length = x2 - x1;
    p.width = y2 - y1;
    p.part_index = part;
    return p;
}

// The layout on a sheet of its own size with the given trims.
inline t_check_layout check_input(const t_sheet_work_layout& layout, int32_t kerf, int32_t top = 0, int32_t left = 0,
                                  int32_t bottom = 0, int32_t right = 0)
{
    t_sheet_stock sheet;
    sheet.length = layout.L;
    sheet.width = layout.W;
    sheet.trim.top_thick = top;
    sheet.trim.left_thick = left;
    sheet.trim.bottom_thick = bottom;
    sheet.trim.right_thick = right;
    return to_check_layout(layout, sheet, kerf);
}

#endif
