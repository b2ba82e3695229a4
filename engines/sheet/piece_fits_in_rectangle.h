#ifndef TREVALO_ENGINES_SHEET_PIECE_FITS_IN_RECTANGLE_H
#define TREVALO_ENGINES_SHEET_PIECE_FITS_IN_RECTANGLE_H

#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>

// Whether a part of the given length and width, laid with the size of the
// orientation index along x (0: length along x, 1: width along x) and the
// other along y, can be cut from the free rectangle room of the sheet.
//
// Trims count only where the room reaches the sheet's edge. Along each axis
// the part must either leave behind it a kerf plus the minimal break (or the
// far trim, where that is wider), or close the room up to less than one kerf;
// the latter only where the far edge of the room carries no trim, so that a
// part never reaches into a trim.
bool piece_fits_in_rectangle(int32_t length, int32_t width, const t_sheet_waste& room, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters);
// The same with the part's length and width.
bool piece_fits_in_rectangle(const t_sheet_part& part, const t_sheet_waste& room, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters);
// The same with a size pair {length, width}.
bool piece_fits_in_rectangle(const int32_t size[2], const t_sheet_waste& room, int orientation,
                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters);

#endif
