#ifndef TREVALO_ENGINES_SHEET_PATTERN_LAYOUT_H
#define TREVALO_ENGINES_SHEET_PATTERN_LAYOUT_H

#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_trim.h"

#include <cstdint>

// The layouts of the cutting patterns are strip layouts: strips stacked from
// the sheet's first trim, each strip cut off by a cut across the whole sheet,
// each piece of a strip cut off by a cut across the strip, a piece lower than
// its strip cut off below by a third cut. "Along" is the strips' direction
// (x for horizontal strips, y for vertical ones), "across" the other one.

// One piece of a strip, in real sizes.
struct t_pattern_piece {
    int32_t along;    // extent along the strip
    int32_t across;   // extent across the strip (at most the strip's height)
    int32_t type;     // part type, kept in the piece's part_index
    uint8_t rotated;  // 1 when the part lies turned

    t_pattern_piece() : along(0), across(0), type(0), rotated(0) {}
};

// A strip: its height (across) and its pieces, pieces[first_piece ..
// first_piece + piece_count - 1], placed from the strip's start.
struct t_pattern_strip {
    int32_t height;
    int32_t first_piece;
    int32_t piece_count;

    t_pattern_strip() : height(0), first_piece(0), piece_count(0) {}
};

// Builds the strip layout of a sheet of real length and width with its trims
// and the kerf ct. columns false: horizontal strips stacked from the top
// trim, pieces from the left trim; true: vertical strips stacked from the
// left trim, pieces from the top trim.
//
// Every trim side that is positive gets a cut of thickness min(ct, trim) at
// the trim's inner edge inside the trim and a waste of the rest of the trim.
// Cuts behind a piece or a strip are made only where room is left before the
// usable edge, and are never thicker than that room. Unfilled ends of strips,
// the room under low pieces and the room beyond the last strip become wastes.
//
// The layout's figures: covered area and percentage, waste_surface (sheet
// area less covered area), the three largest waste areas, cut length and cut
// waste, last_x and last_y.
//
// Returns null when there is no piece, when a size is not positive, when the
// pieces or strips do not fit inside the trims with a kerf between them, or
// when maximal_cut_length > 0 and some cut would be longer than it.
t_sheet_layout* build_strip_layout(int32_t length, int32_t width, const t_sheet_trim& trim, int32_t ct,
                                   bool columns, const t_pattern_strip* strips, int32_t strip_count,
                                   const t_pattern_piece* pieces, int32_t piece_count, int32_t maximal_cut_length);

#endif
