// Piece insertion of the layout editing engine: a new piece goes into the
// first waste that holds the pointed corner and takes its size; it is moved
// into the corner of that waste nearest to the pointed corner, and the rest
// of the waste is split by at most two guillotine cuts into at most two new
// wastes. Where the waste reaches a trimmed sheet edge, trim strips are cut
// off as well.
#include "editing/layout_editor_engine.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "engines/sheet/sheet_part.h"

namespace {

// The allowances of the sheet edges that a waste reaches: 0 where the waste
// does not reach that edge or the edge has no trim.
struct t_edge_allowances {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

int32_t allowance(int32_t trim, int32_t kerf, int32_t minimal_break)
{
    if (trim == 0)
        return 0;
    return std::max(trim, kerf + minimal_break);
}

t_edge_allowances waste_allowances(const t_sheet_waste& waste, const t_sheet_stock& sheet,
                                   const t_sheet_parameters& parameters)
{
    const int32_t kerf = parameters.cutter_thickness;
    t_edge_allowances a;
    a.top = waste.top_y == 0 ? allowance(sheet.trim.top_thick, kerf, parameters.minimal_break_width) : 0;
    a.left = waste.top_x == 0 ? allowance(sheet.trim.left_thick, kerf, parameters.minimal_break_length) : 0;
    a.bottom = waste.bottom_y == sheet.width ? allowance(sheet.trim.bottom_thick, kerf, parameters.minimal_break_width)
                                             : 0;
    a.right = waste.bottom_x == sheet.length
                  ? allowance(sheet.trim.right_thick, kerf, parameters.minimal_break_length)
                  : 0;
    return a;
}

} // namespace

bool t_layout_editor_engine::normalise_rectangle(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& plen,
                                                 int32_t& pwid)
{
    if (x2 < x1 && y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t dx = int64_t(x2) - int64_t(x1);
    const int64_t dy = int64_t(y2) - int64_t(y1);
    const int64_t l = dx < 0 ? -dx : dx;
    const int64_t w = dy < 0 ? -dy : dy;
    if (l <= 0 || w <= 0 || l > INT32_MAX || w > INT32_MAX)
        return false;
    plen = int32_t(l);
    pwid = int32_t(w);
    return true;
}

void t_layout_editor_engine::default_maximal_cut_length()
{
    if (parameters.maximal_cut_length == 0)
        parameters.maximal_cut_length = std::max(sheet.length, sheet.width);
}

bool t_layout_editor_engine::piece_fits_waste(const t_sheet_waste& waste, int32_t plen, int32_t pwid) const
{
    t_sheet_part size_pair;
    size_pair.length = plen;
    size_pair.width = pwid;
    if (!piece_fits_in_rectangle(size_pair, waste, 0, sheet, parameters))
        return false;
    // The piece is placed between the allowances of the trimmed edges; a trim
    // narrower than a cut plus the minimal break must not push it out of its
    // waste.
    const t_edge_allowances a = waste_allowances(waste, sheet, parameters);
    return int64_t(a.left) + plen + a.right <= waste.width && int64_t(a.top) + pwid + a.bottom <= waste.height;
}

int32_t t_layout_editor_engine::find_free_waste(int32_t x1, int32_t y1, int32_t plen, int32_t pwid) const
{
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_sheet_waste& waste = layout->wastes[i];
        if (x1 < waste.top_x || x1 > waste.bottom_x || y1 < waste.top_y || y1 > waste.bottom_y)
            continue;
        if (piece_fits_waste(waste, plen, pwid))
            return i;
    }
    return -1;
}

bool t_layout_editor_engine::cut_length_fits(const t_sheet_waste& waste, int32_t plen, int32_t pwid,
                                             int32_t direction) const
{
    const int32_t limit = parameters.maximal_cut_length;
    if (direction == 1)
        return waste.width <= limit && pwid <= limit;
    return waste.height <= limit && plen <= limit;
}

bool t_layout_editor_engine::decide_cut(int32_t a, int32_t b, int32_t near_trim, int32_t far_trim,
                                        bool piece_on_near_side, int32_t axis) const
{
    const int32_t kerf = parameters.cutter_thickness;
    // The minimal breaks pair with the axes the other way round than in the
    // fit test and the allowances.
    const int32_t m = axis == 0 ? parameters.minimal_break_width : parameters.minimal_break_length;
    const int64_t piece_side_trim = piece_on_near_side ? near_trim : far_trim;
    const int64_t rest_side_trim = piece_on_near_side ? far_trim : near_trim;
    // The room is the gap the placement really leaves beside the piece: the
    // piece stands off a trimmed edge by that edge's allowance, which pairs
    // the minimal breaks like the fit test. (Taking the other minimal break
    // here would judge a gap that does not exist and put a cut over the
    // waste's edge.)
    const int32_t m_allowance = axis == 0 ? parameters.minimal_break_length : parameters.minimal_break_width;
    const int64_t a_piece =
        piece_side_trim != 0 ? std::max<int64_t>(piece_side_trim, int64_t(kerf) + m_allowance) : 0;
    const int64_t room = int64_t(b) - a - a_piece;
    if (rest_side_trim != 0)
        return room > std::max<int64_t>(rest_side_trim, int64_t(kerf) + m);
    // A rest no wider than the kerf gets its cut (made only as thick as the
    // rest, see place_piece); one above the kerf up to kerf + m none.
    return room > int64_t(kerf) + m || (room > 0 && room <= kerf);
}

int32_t t_layout_editor_engine::append_cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    layout->grow_cuts();
    const int32_t index = layout->num_cuts;
    t_sheet_cut& cut = layout->cuts[index];
    cut.top_x = x1;
    cut.top_y = y1;
    cut.bottom_x = x2;
    cut.bottom_y = y2;
    cut.thickness = parameters.cutter_thickness;
    cut.level = 0;
    layout->num_cuts++;
    return index;
}

int32_t t_layout_editor_engine::append_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A rest that a cut leaves thinner than nothing is no waste.
    if (x2 - x1 <= 0 || y2 - y1 <= 0)
        return -1;
    layout->grow_wastes();
    const int32_t index = layout->num_wastes;
    t_sheet_waste& waste = layout->wastes[index];
    set_waste_corners(waste, x1, y1, x2, y2);
    layout->num_wastes++;
    return index;
}

void t_layout_editor_engine::update_area_max1()
{
    double largest = 0;
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const double area = double(layout->wastes[i].width) * double(layout->wastes[i].height);
        if (area > largest)
            largest = area;
    }
    layout->area_max1 = largest;
}

void t_layout_editor_engine::can_insert_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t direction,
                                              uint8_t& ok)
{
    default_maximal_cut_length();
    ok = 0;
    int32_t plen = 0;
    int32_t pwid = 0;
    if (!normalise_rectangle(x1, y1, x2, y2, plen, pwid))
        return;
    if (!guard_open() || !layout || layout->num_wastes <= 0 || insert_mode == 1)
        return;
    int32_t index;
    int32_t dir;
    if (insert_mode == 2) {
        index = find_staged_waste(x1, y1, plen, pwid);
        if (index < 0)
            return;
        dir = staged_direction(layout->wastes[index]);
    } else {
        index = find_free_waste(x1, y1, plen, pwid);
        if (index < 0)
            return;
        dir = free_direction(layout->wastes[index], direction);
    }
    ok = cut_length_fits(layout->wastes[index], plen, pwid, dir) ? 1 : 0;
}

void t_layout_editor_engine::insert_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                                          uint8_t direction, int64_t user_data, int32_t& used_waste,
                                          int32_t& new_waste_a, int32_t& new_waste_b, int32_t& new_cut_a,
                                          int32_t& new_cut_b, uint8_t& ok)
{
    if (insert_mode == 2) {
        insert_piece_staged(x1, y1, x2, y2, rotated, user_data, used_waste, new_waste_a, new_waste_b, new_cut_a,
                            new_cut_b, ok);
        return;
    }
    if (!begin_insert(used_waste, new_waste_a, new_waste_b, new_cut_a, new_cut_b, ok))
        return;
    default_maximal_cut_length();
    int32_t plen = 0;
    int32_t pwid = 0;
    if (insert_mode == 1 || !normalise_rectangle(x1, y1, x2, y2, plen, pwid))
        return;
    const int32_t index = find_free_waste(x1, y1, plen, pwid);
    if (index < 0)
        return;
    complete_insert(index, x1, y1, plen, pwid, rotated, user_data, free_direction(layout->wastes[index], direction),
                    false, used_waste, new_waste_a, new_waste_b, new_cut_a, new_cut_b, ok);
}

int32_t t_layout_editor_engine::free_direction(const t_sheet_waste& waste, uint8_t direction)
{
    if (direction == 1 || direction == 2)
        return direction;
    return waste.width < waste.height ? 1 : 2;
}

bool t_layout_editor_engine::begin_insert(int32_t& used_waste, int32_t& new_waste_a, int32_t& new_waste_b,
                                          int32_t& new_cut_a, int32_t& new_cut_b, uint8_t& ok)
{
    used_waste = -1;
    new_waste_a = -1;
    new_waste_b = -1;
    new_cut_a = -1;
    new_cut_b = -1;
    ok = 0;
    if (!guard_open()) {
        finish_edit();
        return false;
    }
    return layout != nullptr;
}

void t_layout_editor_engine::complete_insert(int32_t index, int32_t x1, int32_t y1, int32_t plen, int32_t pwid,
                                             uint8_t rotated, int64_t user_data, int32_t direction, bool staged,
                                             int32_t& used_waste, int32_t& new_waste_a, int32_t& new_waste_b,
                                             int32_t& new_cut_a, int32_t& new_cut_b, uint8_t& ok)
{
    if (!cut_length_fits(layout->wastes[index], plen, pwid, direction))
        return;
    used_waste = index;
    ok = 1;
    place_piece(index, x1, y1, plen, pwid, rotated, user_data, direction, staged, new_waste_a, new_waste_b, new_cut_a,
                new_cut_b);
    finish_edit();
}

void t_layout_editor_engine::place_piece(int32_t waste_index, int32_t x1, int32_t y1, int32_t plen, int32_t pwid,
                                         uint8_t rotated, int64_t user_data, int32_t direction, bool staged,
                                         int32_t& new_waste_a, int32_t& new_waste_b, int32_t& new_cut_a,
                                         int32_t& new_cut_b)
{
    const int32_t kerf = parameters.cutter_thickness;

    // The piece array grows by one entry at its end.
    const int32_t piece_index = layout->num_pieces;
    t_sheet_piece* pieces = new t_sheet_piece[static_cast<size_t>(piece_index) + 1];
    for (int32_t i = 0; i < piece_index; i++)
        pieces[i] = layout->pieces[i];
    delete[] layout->pieces;
    layout->pieces = pieces;
    layout->num_pieces = piece_index + 1;

    // Corner: chosen by the pointed corner against the centre lines of the
    // waste as found (a corner on a centre line counts as right or bottom).
    const t_sheet_waste& found = layout->wastes[waste_index];
    const bool left = x1 < int32_t((int64_t(found.top_x) + found.bottom_x) / 2);
    const bool top = y1 < int32_t((int64_t(found.top_y) + found.bottom_y) / 2);

    if (staged) {
        // First-stage trim strips: the trims across the strip are cut off
        // over the whole waste, which shrinks by them.
        const bool rows = parameters.first_direction_multi_stages == 0;
        const t_edge_allowances a = waste_allowances(layout->wastes[waste_index], sheet, parameters);
        const t_sheet_trim& trim = sheet.trim;
        // Each lambda cuts one edge off the chosen waste; re-reads the waste
        // since appending may move the array.
        auto cut_low = [&](bool rows_axis) {
            t_sheet_waste w = layout->wastes[waste_index];
            if (rows_axis) {
                const int32_t y = w.top_y + a.top - kerf;
                append_cut(w.top_x, y, w.bottom_x, y);
                append_waste(w.top_x, w.top_y, w.bottom_x, y);
                t_sheet_waste& chosen = layout->wastes[waste_index];
                chosen.top_y = w.top_y + a.top;
                chosen.height = chosen.bottom_y - chosen.top_y;
            } else {
                const int32_t x = w.top_x + a.left - kerf;
                append_cut(x, w.top_y, x, w.bottom_y);
                append_waste(w.top_x, w.top_y, x, w.bottom_y);
                t_sheet_waste& chosen = layout->wastes[waste_index];
                chosen.top_x = w.top_x + a.left;
                chosen.width = chosen.bottom_x - chosen.top_x;
            }
        };
        auto cut_high = [&](bool rows_axis) {
            t_sheet_waste w = layout->wastes[waste_index];
            if (rows_axis) {
                const int32_t y = w.bottom_y - a.bottom;
                append_cut(w.top_x, y, w.bottom_x, y);
                append_waste(w.top_x, y + kerf, w.bottom_x, w.bottom_y);
                t_sheet_waste& chosen = layout->wastes[waste_index];
                chosen.bottom_y = y;
                chosen.height = chosen.bottom_y - chosen.top_y;
            } else {
                const int32_t x = w.bottom_x - a.right;
                append_cut(x, w.top_y, x, w.bottom_y);
                append_waste(x + kerf, w.top_y, w.bottom_x, w.bottom_y);
                t_sheet_waste& chosen = layout->wastes[waste_index];
                chosen.bottom_x = x;
                chosen.width = chosen.bottom_x - chosen.top_x;
            }
        };
        const t_sheet_waste& w0 = layout->wastes[waste_index];
        if (rows) {
            const bool low_edge = trim.top_thick > 0 && w0.top_y == 0;
            const bool high_edge = trim.bottom_thick > 0 && w0.bottom_y == sheet.width;
            if (top) {
                if (low_edge)
                    cut_low(true);
                if (high_edge && layout->wastes[waste_index].height == int64_t(pwid) + a.bottom)
                    cut_high(true);
            } else {
                if (high_edge)
                    cut_high(true);
                if (low_edge && layout->wastes[waste_index].height == int64_t(a.top) + pwid)
                    cut_low(true);
            }
        } else {
            const bool low_edge = trim.left_thick > 0 && w0.top_x == 0;
            const bool high_edge = trim.right_thick > 0 && w0.bottom_x == sheet.length;
            if (left) {
                if (low_edge)
                    cut_low(false);
                if (high_edge && layout->wastes[waste_index].width == int64_t(plen) + a.right)
                    cut_high(false);
            } else {
                if (high_edge)
                    cut_high(false);
                if (low_edge && layout->wastes[waste_index].width == int64_t(a.left) + plen)
                    cut_low(false);
            }
        }
    }

    // From here on the (possibly reduced) waste.
    const t_sheet_waste waste = layout->wastes[waste_index];
    const int32_t wx1 = waste.top_x;
    const int32_t wy1 = waste.top_y;
    const int32_t wx2 = waste.bottom_x;
    const int32_t wy2 = waste.bottom_y;
    const t_edge_allowances a = waste_allowances(waste, sheet, parameters);

    // Placement.
    const int32_t X1 = left ? wx1 + a.left : wx2 - a.right - plen;
    const int32_t Y1 = top ? wy1 + a.top : wy2 - a.bottom - pwid;
    const int32_t X2 = X1 + plen;
    const int32_t Y2 = Y1 + pwid;
    t_sheet_piece& piece = layout->pieces[piece_index];
    piece.top_x = X1;
    piece.top_y = Y1;
    piece.bottom_x = X2;
    piece.bottom_y = Y2;
    piece.length = plen;
    piece.width = pwid;
    piece.rotated = rotated;
    piece.part_index = piece_index;
    piece.user_data = user_data;

    // The raw trims of the waste's edges along each axis (0 off the sheet edges).
    const int32_t near_x = wx1 == 0 ? sheet.trim.left_thick : 0;
    const int32_t far_x = wx2 == sheet.length ? sheet.trim.right_thick : 0;
    const int32_t near_y = wy1 == 0 ? sheet.trim.top_thick : 0;
    const int32_t far_y = wy2 == sheet.width ? sheet.trim.bottom_thick : 0;

    // Main cuts. A vertical cut beside a left piece lies at X2, beside a right
    // piece at X1 - kerf; a horizontal one at Y2 or Y1 - kerf. A rest beside
    // the piece thinner than the kerf gets a cut only as thick as the rest:
    // the band ends where the waste ends (the saw's further width falls on
    // the line that already closes the waste) instead of reaching over the
    // neighbouring cut or the sheet's edge.
    const int32_t gap_x = int32_t(left ? int64_t(wx2) - X2 : int64_t(X1) - wx1);
    const int32_t gap_y = int32_t(top ? int64_t(wy2) - Y2 : int64_t(Y1) - wy1);
    const int32_t tx = std::min(kerf, gap_x);
    const int32_t ty = std::min(kerf, gap_y);
    const int32_t cut_x = left ? X2 : X1 - tx;
    const int32_t cut_y = top ? Y2 : Y1 - ty;
    auto vertical_cut = [&](int32_t y1, int32_t y2) {
        const int32_t index = append_cut(cut_x, y1, cut_x, y2);
        layout->cuts[index].thickness = tx;
        return index;
    };
    auto horizontal_cut = [&](int32_t x1, int32_t x2) {
        const int32_t index = append_cut(x1, cut_y, x2, cut_y);
        layout->cuts[index].thickness = ty;
        return index;
    };
    bool vertical_made = false;
    bool horizontal_made = false;
    if (direction == 2) {
        if (decide_cut(plen, waste.width, near_x, far_x, left, 0)) {
            new_cut_a = vertical_cut(wy1, wy2);
            new_waste_a = left ? append_waste(X2 + tx, wy1, wx2, wy2) : append_waste(wx1, wy1, X1 - tx, wy2);
            vertical_made = true;
        }
        if (decide_cut(pwid, waste.height, near_y, far_y, top, 1)) {
            int32_t bx1 = wx1;
            int32_t bx2 = wx2;
            if (vertical_made) {
                if (left)
                    bx2 = X2;
                else
                    bx1 = X1;
            }
            new_cut_b = horizontal_cut(bx1, bx2);
            horizontal_made = true;
            new_waste_b = top ? append_waste(bx1, Y2 + ty, bx2, wy2) : append_waste(bx1, wy1, bx2, Y1 - ty);
        }
    } else {
        if (decide_cut(pwid, waste.height, near_y, far_y, top, 1)) {
            new_cut_a = horizontal_cut(wx1, wx2);
            horizontal_made = true;
            new_waste_a = top ? append_waste(wx1, Y2 + ty, wx2, wy2) : append_waste(wx1, wy1, wx2, Y1 - ty);
        }
        if (decide_cut(plen, waste.width, near_x, far_x, left, 0)) {
            // Beside the piece's rows when cut A closes them; without cut A
            // over the waste's whole height, as the other direction does, so
            // that the cut runs from edge to edge of what it divides.
            const int32_t by1 = top || !horizontal_made ? wy1 : Y1;
            const int32_t by2 = !top || !horizontal_made ? wy2 : Y2;
            new_cut_b = vertical_cut(by1, by2);
            vertical_made = true;
            new_waste_b = left ? append_waste(X2 + tx, by1, wx2, by2) : append_waste(wx1, by1, X1 - tx, by2);
        }
    }

    // Trim steps: the side edge at the piece's corner, the top or bottom edge
    // at the corner, then the opposite side and the opposite top or bottom
    // edge (these two only where the piece fills the waste along that axis,
    // and only where no main cut runs along that axis: a piece that fills the
    // waste up to the allowance has its main cut exactly on the trim line, and
    // cutting there again would make the same cut and waste twice).
    const t_sheet_trim& trim = sheet.trim;
    const int32_t side_y1 = top ? wy1 : Y1;
    const int32_t side_y2 = top ? Y2 : wy2;
    auto trim_left = [&]() {
        if (trim.left_thick <= 0 || a.left == 0)
            return;
        const int32_t x = wx1 + a.left - kerf;
        append_cut(x, side_y1, x, side_y2);
        append_waste(wx1, side_y1, x, side_y2);
    };
    auto trim_right = [&]() {
        if (trim.right_thick <= 0 || a.right == 0)
            return;
        const int32_t x = wx2 - a.right;
        append_cut(x, side_y1, x, side_y2);
        append_waste(x + kerf, side_y1, wx2, side_y2);
    };
    auto trim_top = [&](int32_t tx1, int32_t tx2) {
        if (trim.top_thick <= 0 || a.top == 0)
            return;
        const int32_t y = wy1 + a.top - kerf;
        append_cut(tx1, y, tx2, y);
        append_waste(tx1, wy1, tx2, y);
    };
    auto trim_bottom = [&](int32_t tx1, int32_t tx2) {
        if (trim.bottom_thick <= 0 || a.bottom == 0)
            return;
        const int32_t y = wy2 - a.bottom;
        append_cut(tx1, y, tx2, y);
        append_waste(tx1, y + kerf, tx2, wy2);
    };
    const bool fills_x = int64_t(waste.width) == int64_t(a.left) + plen + a.right;
    const bool fills_y = int64_t(waste.height) == int64_t(a.top) + pwid + a.bottom;
    if (left)
        trim_left();
    else
        trim_right();
    if (top)
        trim_top(X1, X2);
    else
        trim_bottom(X1, X2);
    if (fills_x && !vertical_made) {
        if (left)
            trim_right();
        else
            trim_left();
    }
    if (fills_y && !horizontal_made) {
        if (top && left)
            trim_bottom(wx1, X2);
        else if (top)
            trim_bottom(vertical_made ? X1 : wx1, wx2);
        else if (!left)
            trim_top(X1, wx2);
        else
            trim_top(X1, X2);
    }

    // The used waste leaves the array; the new wastes move down one place.
    remove_waste(waste_index);
    if (new_waste_a > waste_index)
        new_waste_a--;
    if (new_waste_b > waste_index)
        new_waste_b--;

    update_area_max1();
    layout->covered_area_by_parts_full += double(plen) * double(pwid);
}
