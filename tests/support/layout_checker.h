#ifndef TREVALO_TESTS_SUPPORT_LAYOUT_CHECKER_H
#define TREVALO_TESTS_SUPPORT_LAYOUT_CHECKER_H

// An independent checker of cutting layouts for the tests. It knows nothing of
// how an engine builds a layout: it is given the sheet (size and trims), the
// kerf, the placed pieces, the cuts and optionally the parts with their
// quantities, and it reports what is wrong with them.
//
// Conventions: x runs along the sheet's length, y along its width; a piece is
// the rectangle (x1, y1)-(x2, y2); a cut is horizontal when y1 == y2 and
// vertical when x1 == x2, and occupies the band [position, position +
// thickness) across its extent. The usable area is the sheet less its trims:
// (trim_left, trim_top)-(length - trim_right, width - trim_bottom).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct t_sheet_layout_base;
struct t_sheet_layout_set;
struct t_sheet_part;
struct t_sheet_stock;

struct t_check_sheet {
    int64_t length = 0;
    int64_t width = 0;
    int64_t trim_top = 0;     // at y = 0
    int64_t trim_left = 0;    // at x = 0
    int64_t trim_bottom = 0;  // at y = width
    int64_t trim_right = 0;   // at x = length
};

struct t_check_piece {
    int64_t x1 = 0;
    int64_t y1 = 0;
    int64_t x2 = 0;
    int64_t y2 = 0;
    int32_t part = -1;  // position in the parts list; -1 none
};

struct t_check_cut {
    int64_t x1 = 0;
    int64_t y1 = 0;
    int64_t x2 = 0;
    int64_t y2 = 0;
    int64_t thickness = 0;
};

struct t_check_part {
    int64_t length = 0;
    int64_t width = 0;
    int32_t quantity = 1;
    bool may_rotate = true;  // a piece may show the part turned
};

struct t_check_layout {
    t_check_sheet sheet;
    int64_t kerf = 0;
    std::vector<t_check_piece> pieces;
    std::vector<t_check_cut> cuts;
};

struct t_check_report {
    // One readable line per problem found.
    std::vector<std::string> problems;

    int pieces_outside = 0;       // a piece not within the usable area, or without area
    int overlaps = 0;             // pairs of pieces whose interiors meet
    int kerf_violations = 0;      // pairs of pieces less than one kerf apart along both axes
                                  // (a cut has to run between any two pieces)
    int cuts_through_pieces = 0;  // a cut's band meets a piece's interior
    int cuts_outside = 0;         // a cut end point outside the sheet
    int unknown_parts = 0;        // a piece names no part of the list
    int size_mismatches = 0;      // a piece's size is not its part's (turned when allowed)
    int overused_parts = 0;       // parts placed more often than their quantity
    bool cuts_guillotine = true;  // the cuts form a guillotine tree over the whole sheet
                                  // (trims included), each cut from edge to edge of its region
    int unreached_cuts = 0;       // cuts the tree could not reach
    int unseparated_regions = 0;  // leaf regions of the cut tree holding two or more pieces
                                  // (looked at only when there are cuts)
    bool pieces_guillotine = true;  // the pieces alone can be separated by guillotine cuts

    std::vector<int> uses;  // per part: number of pieces placed (when parts were given)

    bool ok() const { return problems.empty(); }
    // The problems, one a line.
    std::string text() const;
};

// Checks one sheet. With a non-empty parts list every piece must name one of
// its parts and have its size, and no part may be used more often than its
// quantity.
t_check_report check_layout(const t_check_layout& layout, const std::vector<t_check_part>& parts = {});
// Checks several sheets; part usage is counted over all of them. Problems are
// prefixed with "sheet k: ".
t_check_report check_layouts(const std::vector<t_check_layout>& layouts,
                             const std::vector<t_check_part>& parts = {});

// For gtest: EXPECT_TRUE(layout_is_sound(report)).
::testing::AssertionResult layout_is_sound(const t_check_report& report);

// Adapters from the sheet optimiser's records.

t_check_sheet to_check_sheet(const t_sheet_stock& sheet);
// The layout's pieces (part = part_index) and cuts on the given sheet.
t_check_layout to_check_layout(const t_sheet_layout_base& layout, const t_sheet_stock& sheet, int64_t kerf);
// One entry per part index (largest index + 1 entries): quantity the number
// of parts with that index (one unit each), size and may_rotate
// (allow_rotation != 0) of the first of them; unused indices quantity 0.
std::vector<t_check_part> to_check_parts(const t_sheet_part* parts, int32_t count);
// Every layout of a result set, each on the stock sheet whose index is its
// index_repository (on a sheet of the layout's size without trims when no
// such sheet is given).
std::vector<t_check_layout> to_check_layouts(const t_sheet_layout_set& set, const t_sheet_stock* stock,
                                             int32_t stock_count, int64_t kerf);

#endif
