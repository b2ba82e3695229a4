#ifndef TREVALO_ENGINES_SHEET_SHEET_CANDIDATES_H
#define TREVALO_ENGINES_SHEET_SHEET_CANDIDATES_H

#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>

// Picks from the parts offered for a sheet (equal parts next to each other)
// those that may go on it: every part that fits the free rectangle room in an
// allowed orientation, unturned when possible, and of each run of equal parts
// only as many as fit by area (their summed area within length x width of the
// sheet). A part that fits only turned is written turned, with
// stored_rotated 1; one that may not rotate is passed over.
//
// candidates receives the copies (it has room for room_for entries; nothing is
// written past them); the number written is returned. capacity receives an
// upper bound of the number of pieces one sheet can take: the runs taken from
// the smallest piece area upwards while sheet area is left, each as many
// pieces as could cover the rest (at most its length); 0 when nothing fits.
int32_t select_sheet_candidates(const t_sheet_part* parts, int32_t count, const t_sheet_waste& room,
                                const t_sheet_stock& sheet, const t_sheet_parameters& parameters,
                                t_sheet_part* candidates, int32_t room_for, int32_t& capacity);

#endif
