// Staged insertion (insert mode 2): first-stage cuts run right across the
// sheet in one direction and divide it into strips (rows across the sheet's
// length when first_direction_multi_stages is 0, else columns across its
// width); a new piece goes only into a waste that fills a strip across its
// whole breadth, and the strip decides the direction of the split.
#include "editing/layout_editor_engine.h"

#include <algorithm>

namespace {

// A zero trim puts the strip edge at the sheet edge itself, otherwise the larger of trim and kerf
// plus minimal break applies: trim 10, kerf 4, break 8 gives max(10, 12) = 12.
int32_t sheet_allowance(int32_t trim, int32_t kerf, int32_t minimal_break)
{
    if (trim == 0)
        return 0;
    return std::max(trim, kerf + minimal_break);
}

} // namespace

// A row cut must be horizontal and reach from the left edge (or its allowance) to the right edge
// (or its allowance), a column cut likewise in y. With length 2800, right trim 10, kerf 4 and
// break 8, bottom_x must be 2800 or 2788.
bool t_layout_editor_engine::is_first_stage_cut(const t_sheet_cut& cut, bool rows) const
{
    const int32_t kerf = parameters.cutter_thickness;
    const t_sheet_trim& trim = sheet.trim;
    if (rows) {
        if (cut.top_y != cut.bottom_y)
            return false;
        const int32_t al = sheet_allowance(trim.left_thick, kerf, parameters.minimal_break_length);
        const int32_t ar = sheet_allowance(trim.right_thick, kerf, parameters.minimal_break_length);
        return (cut.top_x == 0 || cut.top_x == al) &&
               (cut.bottom_x == sheet.length || cut.bottom_x == sheet.length - ar);
    }
    if (cut.top_x != cut.bottom_x)
        return false;
    const int32_t at = sheet_allowance(trim.top_thick, kerf, parameters.minimal_break_width);
    const int32_t ab = sheet_allowance(trim.bottom_thick, kerf, parameters.minimal_break_width);
    return (cut.top_y == 0 || cut.top_y == at) && (cut.bottom_y == sheet.width || cut.bottom_y == sheet.width - ab);
}

bool t_layout_editor_engine::is_first_stage_waste(const t_sheet_waste& waste) const
{
    if (!layout)
        return false;
    const bool rows = parameters.first_direction_multi_stages == 0;
    const int32_t low = rows ? waste.top_y : waste.top_x;
    const int32_t high = rows ? waste.bottom_y : waste.bottom_x;
    // A side counts as closed at the sheet edge or against a first-stage cut. The low side starts
    // exactly after the cut's thickness, and the high side ends where a cut starts: with a cut at
    // y 500 of thickness 4, a waste from 504 is closed below, and one ending at 500 is closed
    // above.
    bool low_closed = low == 0;
    bool high_closed = high == (rows ? sheet.width : sheet.length);
    // Stops as soon as both sides are closed, so the cut list is scanned no further than needed.
    for (int32_t i = 0; i < layout->num_cuts && !(low_closed && high_closed); i++) {
        const t_sheet_cut& cut = layout->cuts[i];
        if (!is_first_stage_cut(cut, rows))
            continue;
        const int32_t at = rows ? cut.top_y : cut.top_x;
        if (at + cut.thickness == low)
            low_closed = true;
        if (at == high)
            high_closed = true;
    }
    return low_closed && high_closed;
}

// Returns the first waste in array order that fills a strip, holds the point (x1, y1) with its
// edges counted as inside, and takes the piece. Returns -1 when none does.
int32_t t_layout_editor_engine::find_staged_waste(int32_t x1, int32_t y1, int32_t plen, int32_t pwid) const
{
    const bool rows = parameters.first_direction_multi_stages == 0;
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_sheet_waste& waste = layout->wastes[i];
        if (!is_first_stage_waste(waste))
            continue;
        if (x1 < waste.top_x || x1 > waste.bottom_x || y1 < waste.top_y || y1 > waste.bottom_y)
            continue;
        if (!piece_fits_waste(waste, plen, pwid))
            continue;
        // The breadth check skips a waste that starts at the strip's leading edge, and the int64
        // cast keeps the difference from overflowing. With height 300 and tolerance 5, pwid 295
        // passes and pwid 294 is rejected.
        if (parameters.only_pieces_of_the_same_size_in_a_strip) {
            // Inside a strip, a piece must fill its breadth up to the tolerance.
            if (rows && waste.top_x != 0 && int64_t(waste.height) - pwid > parameters.size_tolerance)
                continue;
            if (!rows && waste.top_y != 0 && int64_t(waste.width) - plen > parameters.size_tolerance)
                continue;
        }
        return i;
    }
    return -1;
}

// For rows, a waste at the left edge gets direction 1 and any other gets 2. For columns, a waste
// away from the top gets 1 and one at the top gets 2.
int32_t t_layout_editor_engine::staged_direction(const t_sheet_waste& waste) const
{
    if (parameters.first_direction_multi_stages == 0)
        return waste.top_x == 0 ? 1 : 2;
    return waste.top_y != 0 ? 1 : 2;
}

void t_layout_editor_engine::insert_piece_staged(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                                                 int64_t user_data, int32_t& used_waste, int32_t& new_waste_a,
                                                 int32_t& new_waste_b, int32_t& new_cut_a, int32_t& new_cut_b,
                                                 uint8_t& ok)
{
    // Ends the call as soon as begin_insert refuses, and again below when the rectangle cannot be
    // normalised or no strip waste takes the piece.
    if (!begin_insert(used_waste, new_waste_a, new_waste_b, new_cut_a, new_cut_b, ok))
        return;
    int32_t plen = 0;
    int32_t pwid = 0;
    if (!normalise_rectangle(x1, y1, x2, y2, plen, pwid))
        return;

    const int32_t index = find_staged_waste(x1, y1, plen, pwid);
    if (index < 0)
        return;
    const int32_t direction = staged_direction(layout->wastes[index]);
    default_maximal_cut_length();
    complete_insert(index, x1, y1, plen, pwid, rotated, user_data, direction, true, used_waste, new_waste_a,
                    new_waste_b, new_cut_a, new_cut_b, ok);
}
