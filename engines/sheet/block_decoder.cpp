#include "engines/sheet/block_decoder.h"

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_individual.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

t_block_choice::t_block_choice()
    : waste_index(-1), columns(0), rows(0), waste_area(0), score(0), direction(0), turned(0), allowance_x(0),
      allowance_y(0)
{
}

void t_block_choice::reset(double sheet_area)
{
    *this = t_block_choice();
    waste_area = sheet_area;
}

namespace {

// Takes the offer when there is no best yet, when its waste is smaller than
// the best's, or when it is as large and scores higher.
bool accept_offer(t_block_choice& best, int32_t waste_index, uint8_t direction, double score, double waste_area)
{
    bool take = best.waste_index < 0;
    if (!take) {
        const int c = compare_within(best.waste_area, waste_area, 0.01);
        take = c > 0 || (c == 0 && score > best.score);
    }
    if (take) {
        best.waste_index = waste_index;
        best.direction = direction;
        best.score = score;
        best.waste_area = waste_area;
    }
    return take;
}

// The leftovers of a block in a waste. Horizontal first leaves ww x dy and
// dx x BW, vertical first BL x dy and wh x dx.
struct t_leftovers {
    double ww, wh, dx, dy;
    double h1, h2, v1, v2;
    double hm, v;

    t_leftovers(const t_sheet_waste& w, int32_t block_length, int32_t block_width)
    {
        ww = w.width;
        wh = w.height;
        dx = ww - block_length;
        dy = wh - block_width;
        h1 = ww * dy;
        h2 = dx * block_width;
        v1 = static_cast<double>(block_length) * dy;
        v2 = wh * dx;
        hm = std::max(h1, h2);
        v = std::max(v1, v2);
    }
};

// The sizes of the three buffers for a capacity c: c pieces, 6c + 2 cuts,
// 8c + 4 wastes (0 when they would not fit an int32).
void buffer_sizes(int32_t capacity, int64_t& pieces, int64_t& cuts, int64_t& wastes)
{
    const int64_t c = capacity > 0 ? capacity : 0;
    if (8 * c + 4 > INT32_MAX) {
        pieces = cuts = wastes = 0;
        return;
    }
    pieces = c;
    cuts = 6 * c + 2;
    wastes = 8 * c + 4;
}

void set_extent(t_sheet_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    w.top_x = x1;
    w.top_y = y1;
    w.bottom_x = x2;
    w.bottom_y = y2;
    w.width = x2 - x1;
    w.height = y2 - y1;
}

// The cut and waste lists of one decode, with the bookkeeping that keeps the
// wastes' cut indices true when a cut leaves the list.
struct t_decode_lists {
    t_sheet_cut* cuts;
    int32_t& num_cuts;
    t_sheet_waste* wastes;
    int32_t& num_wastes;

    int32_t add_cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness, int32_t level,
                    int32_t pieces_across)
    {
        t_sheet_cut& c = cuts[num_cuts];
        c.top_x = x1;
        c.top_y = y1;
        c.bottom_x = x2;
        c.bottom_y = y2;
        c.thickness = thickness;
        c.level = level;
        c.work = 0;
        c.pieces_across = pieces_across;
        return num_cuts++;
    }

    static void retarget(t_sheet_waste& w, int32_t from, int32_t to)
    {
        if (w.top_cut == from)
            w.top_cut = to;
        if (w.left_cut == from)
            w.left_cut = to;
        if (w.bottom_cut == from)
            w.bottom_cut = to;
        if (w.right_cut == from)
            w.right_cut = to;
    }

    // Removes cut i: the last cut moves into its slot. References to the
    // removed cut become -1, references to the moved one follow it (in the
    // list and in the waste not yet entered).
    void remove_cut(int32_t i, t_sheet_waste& pending)
    {
        const int32_t last = num_cuts - 1;
        if (i < 0 || i > last)
            return;
        for (int32_t k = 0; k < num_wastes; ++k)
            retarget(wastes[k], i, -1);
        retarget(pending, i, -1);
        if (i != last) {
            cuts[i] = cuts[last];
            for (int32_t k = 0; k < num_wastes; ++k)
                retarget(wastes[k], last, i);
            retarget(pending, last, i);
        }
        --num_cuts;
    }

    bool valid_cut(int32_t i) const { return i >= 0 && i < num_cuts; }
};

void empty_waste(t_sheet_waste& w)
{
    w.bottom_x = w.top_x;
    w.bottom_y = w.top_y;
    w.width = 0;
    w.height = 0;
    w.top_cut = -1;
    w.left_cut = -1;
    w.bottom_cut = -1;
    w.right_cut = -1;
}

// Joins the waste j (the lower rest g after a vertical-first split, the new
// waste N after a horizontal-first one) with the waste p to its left when the
// two line up: equal heights, top cuts on one line that meet, p's right cut
// being j's left cut and the outer side cuts spanning the same range. On a
// join, p grows over j, the shared cut ends at the top line, p's top cut runs
// on over j's, j is emptied and its top cut leaves the list.
bool try_join(t_decode_lists& lists, t_sheet_waste& p, int32_t p_index, t_sheet_waste& j, t_sheet_waste& n,
              bool take_level, int32_t kerf, int64_t maximal_cut_length)
{
    const auto meets = [kerf](int64_t a, int64_t b) { return std::llabs(a - b) <= kerf; };
    if (j.width <= 0 || j.height <= 0 || p.height != j.height)
        return false;
    if (static_cast<int64_t>(p.width) + j.width > maximal_cut_length)
        return false;
    if (!lists.valid_cut(p.top_cut) || !lists.valid_cut(j.top_cut) || p.top_cut == j.top_cut)
        return false;
    t_sheet_cut& p_top = lists.cuts[p.top_cut];
    const t_sheet_cut& j_top = lists.cuts[j.top_cut];
    if (p_top.top_y != j_top.top_y || !meets(p_top.bottom_x, j_top.top_x))
        return false;
    if (!meets(p.bottom_x, j.top_x))
        return false;
    if (!lists.valid_cut(j.left_cut) || j.left_cut != p.right_cut)
        return false;
    t_sheet_cut& shared = lists.cuts[j.left_cut];
    const auto same_range = [&](int32_t i) {
        if (i == -1)
            return true;
        if (!lists.valid_cut(i))
            return false;
        return lists.cuts[i].top_y == shared.top_y && lists.cuts[i].bottom_y == shared.bottom_y;
    };
    if (!same_range(j.right_cut) || !same_range(p.left_cut))
        return false;

    shared.bottom_y = p_top.top_y;
    p_top.bottom_x = j_top.bottom_x;
    p_top.pieces_across = std::max(p_top.pieces_across, j_top.pieces_across);
    p.right_cut = j.right_cut;
    p.bottom_x = j.bottom_x;
    p.width = p.bottom_x - p.top_x;
    if (take_level)
        p.level = std::max(p.level, j.level);
    n.parent_waste = p_index;
    const int32_t removed = j.top_cut;
    empty_waste(j);
    lists.remove_cut(removed, n);
    return true;
}

}  // namespace

bool evaluate_block_by_leftover(const t_sheet_waste& waste, int32_t block_length, int32_t block_width,
                                int32_t maximal_cut_length, int32_t waste_index, t_block_choice& best)
{
    const t_leftovers s(waste, block_length, block_width);
    const double m = maximal_cut_length;
    uint8_t direction;
    if (s.wh > m)
        direction = 0;
    else if (s.ww > m)
        direction = 1;
    else if (s.dx == 0)
        direction = 1;
    else if (s.dy == 0)
        direction = 0;
    else {
        const int c = compare_within(s.v, s.hm, 0.01);
        if (c != 0)
            direction = c > 0 ? 1 : 0;
        else
            direction = compare_within(std::min(s.v1, s.v2), std::min(s.h1, s.h2), 0.01) < 0 ? 1 : 0;
    }
    double score;
    if (s.wh > m)
        score = s.hm;
    else if (s.ww > m)
        score = s.v;
    else
        score = std::max(s.v, s.hm);
    return accept_offer(best, waste_index, direction, score, s.ww * s.wh);
}

bool evaluate_block_by_bit(const t_sheet_waste& waste, int32_t block_length, int32_t block_width,
                           int32_t maximal_cut_length, int32_t waste_index, t_block_choice& best, uint8_t split_bit)
{
    const t_leftovers s(waste, block_length, block_width);
    const double m = maximal_cut_length;
    uint8_t direction;
    if (s.wh > m)
        direction = 0;
    else if (waste.width == block_length || s.ww > m)
        direction = 1;
    else if (waste.height == block_width)
        direction = 0;
    else
        direction = split_bit ? 1 : 0;
    const double score = (s.wh <= m && (s.ww > m || s.v > s.hm)) ? s.v : s.hm;
    return accept_offer(best, waste_index, direction, score, s.ww * s.wh);
}

void t_sheet_individual::evaluate_wastes(const t_sheet_waste* records, int32_t count)
{
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    for (int32_t i = 0; records && i < count; ++i) {
        // A record of zero or negative extent is no waste: adding its signed
        // product would cancel real waste.
        if (records[i].width <= 0 || records[i].height <= 0)
            continue;
        const double a = static_cast<double>(records[i].width) * static_cast<double>(records[i].height);
        add_waste_area(a, waste_surface, area_max1, area_max2, area_max3);
    }
}

void t_sheet_individual::decode(const t_sheet_part* candidates, const t_sheet_stock& sheet,
                                const t_factor_pair_table& table, const t_sheet_parameters& parameters,
                                t_sheet_piece* piece_buffer, t_sheet_cut* cut_buffer, t_sheet_waste* waste_buffer)
{
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
    covered_area_by_parts_full = 0;
    covered_area_percent = 0;
    last_x = 0;
    last_y = 0;
    waste_surface = 0;
    area_max1 = 0;
    area_max2 = 0;
    area_max3 = 0;
    const int32_t n = part_count;
    if (n <= 0 || !candidates || !order || !orientation || !placed || !run_same_size || !run_any_orientation ||
        !split_choice || !piece_buffer || !cut_buffer || !waste_buffer)
        return;
    int64_t piece_room = 0;
    int64_t cut_room = 0;
    int64_t waste_room = 0;
    buffer_sizes(capacity, piece_room, cut_room, waste_room);
    if (waste_room < 1)
        return;

    for (int32_t i = 0; i < n; ++i)
        placed[i] = 255;

    const int32_t kerf = parameters.cutter_thickness;
    const int32_t mbw = parameters.minimal_break_width;
    const int32_t mbl = parameters.minimal_break_length;
    const int64_t m = parameters.maximal_cut_length;
    const int32_t t_left = sheet.trim.left_thick;
    const int32_t t_top = sheet.trim.top_thick;
    const int32_t t_right = sheet.trim.right_thick;
    const int32_t t_bottom = sheet.trim.bottom_thick;
    const double sheet_area = static_cast<double>(L) * static_cast<double>(W);

    t_decode_lists lists{cut_buffer, num_cuts, waste_buffer, num_wastes};

    t_sheet_waste& whole = waste_buffer[0];
    whole = t_sheet_waste(0, 0, L, W);
    whole.top_cut = whole.left_cut = whole.bottom_cut = whole.right_cut = -1;
    whole.parent_waste = -1;
    num_wastes = 1;

    t_block_choice best;
    int32_t t = 0;
    while (t < n) {
        const int32_t q = order[t];
        if (q < 0 || q >= n) {
            ++t;
            continue;
        }
        const t_sheet_part& cq = candidates[q];
        const bool turnable = cq.allow_rotation != 0;
        int64_t px = orientation[q] ? cq.width : cq.length;
        int64_t py = orientation[q] ? cq.length : cq.width;
        // A part without extent, or a kerf that would make a step of no
        // length, can never be laid out.
        if (px <= 0 || py <= 0 || px + kerf <= 0 || py + kerf <= 0) {
            ++t;
            continue;
        }
        const bool try_turned = turnable && run_same_size[t] <= run_any_orientation[t] && cq.length != cq.width;

        best.reset(sheet_area);
        const int32_t scan_count = num_wastes;
        for (int32_t wi = 0; wi < scan_count; ++wi) {
            const t_sheet_waste& w = waste_buffer[wi];
            // 1. Fit in either allowed orientation.
            if (!((w.width >= px && w.height >= py) || (turnable && w.width >= py && w.height >= px)))
                continue;
            // 2. Room kept free at the sheet's left and top edges.
            const int64_t lx = (w.top_x == 0 && t_left > 0) ? std::max<int64_t>(t_left, int64_t(kerf) + mbl) : 0;
            const int64_t ly = (w.top_y == 0 && t_top > 0) ? std::max<int64_t>(t_top, int64_t(kerf) + mbw) : 0;
            if (w.top_x + lx > w.bottom_x || w.top_y + ly > w.bottom_y)
                continue;
            const int64_t aw = w.width - lx;
            const int64_t ah = w.height - ly;
            if (!((ah >= py && aw >= px) || (turnable && ah >= px && aw >= py)))
                continue;
            // 3. Trims at the far edges.
            const int64_t b_right = w.bottom_x == L ? t_right : 0;
            const int64_t b_bottom = w.bottom_y == W ? t_bottom : 0;
            // 4. How many pieces fit along each axis, unturned and turned.
            const int64_t reach_x = std::min(aw - b_right + kerf, m);
            const int64_t reach_y = std::min(ah - b_bottom + kerf, m);
            int64_t nx = std::max<int64_t>(0, reach_x / (px + kerf));
            int64_t ny = std::max<int64_t>(0, reach_y / (py + kerf));
            int64_t nxt = std::max<int64_t>(0, reach_x / (py + kerf));
            int64_t nyt = std::max<int64_t>(0, reach_y / (px + kerf));
            if (nx == 0 && b_right == 0)
                nx = ah >= py ? 1 : 0;
            if (ny == 0 && b_bottom == 0)
                ny = aw >= px ? 1 : 0;
            if (nxt == 0 && b_right == 0)
                nxt = ah >= px ? 1 : 0;
            if (nyt == 0 && b_bottom == 0)
                nyt = aw >= py ? 1 : 0;
            // 5. The largest block: no more pieces than the run of equal
            // pieces, nor than the piece buffer or the order has room for.
            int64_t g = std::min<int64_t>(std::max(nx * ny, nxt * nyt), run_same_size[t]);
            g = std::min<int64_t>(g, piece_room - num_pieces);
            g = std::min<int64_t>(g, n - t);
            if (g < 1)
                continue;
            const bool both_sides_too_long = w.width > m && w.height > m;
            // 6. Block sizes from g down, never below the best block found.
            bool found = false;
            for (int64_t r = g; r >= 1 && r >= int64_t(best.columns) * best.rows; --r) {
                const t_factor_pair_entry* entry = table.entry(static_cast<int32_t>(r));
                for (int32_t k = 0; entry && k < entry->num_pairs; ++k) {
                    const int64_t a = entry->pairs[k].columns;
                    const int64_t b = entry->pairs[k].rows;
                    for (int turned = 0; turned < 2; ++turned) {
                        int64_t bl;
                        int64_t bw;
                        if (turned == 0) {
                            if (a > nx || b > ny)
                                continue;
                            bl = a * px + (a - 1) * kerf;
                            bw = b * py + (b - 1) * kerf;
                        } else {
                            if (!((!found || always_try_rotation == 1) && try_turned))
                                continue;
                            if (a > nxt || b > nyt)
                                continue;
                            bl = a * py + (a - 1) * kerf;
                            bw = b * px + (b - 1) * kerf;
                        }
                        if (bl > m || bw > m || both_sides_too_long)
                            continue;
                        if (bl > INT32_MAX || bw > INT32_MAX)
                            continue;
                        const int32_t block_length = static_cast<int32_t>(bl);
                        const int32_t block_width = static_cast<int32_t>(bw);
                        if (!piece_fits_in_rectangle(block_length, block_width, w, 0, sheet, parameters))
                            continue;
                        const int32_t cut_limit = m > INT32_MAX ? INT32_MAX : static_cast<int32_t>(m);
                        const bool accepted =
                            split_by_leftover == 1
                                ? evaluate_block_by_leftover(w, block_length, block_width, cut_limit, wi, best)
                                : evaluate_block_by_bit(w, block_length, block_width, cut_limit, wi, best,
                                                        split_choice[q]);
                        if (accepted) {
                            best.columns = static_cast<int32_t>(a);
                            best.rows = static_cast<int32_t>(b);
                            best.turned = static_cast<uint8_t>(turned);
                            best.allowance_x = static_cast<int32_t>(lx);
                            best.allowance_y = static_cast<int32_t>(ly);
                            found = true;
                        }
                    }
                }
                if (found || r < 2)
                    break;
            }
        }

        const int64_t count = int64_t(best.columns) * best.rows;
        // No waste takes the piece, or (never with true buffer sizes) no room
        // is left for the records of the placement: it stays unplaced.
        if (best.waste_index < 0 || count < 1 || num_pieces + count > piece_room ||
            num_cuts + count + 3 > cut_room || num_wastes + 3 > waste_room) {
            ++t;
            continue;
        }

        // 3. Placement.
        const int32_t gi = best.waste_index;
        const t_sheet_waste g = waste_buffer[gi];
        const int32_t a = best.columns;
        const int32_t b = best.rows;
        const int32_t lx = best.allowance_x;
        const int32_t ly = best.allowance_y;
        const int32_t x0 = g.top_x + lx;
        const int32_t y0 = g.top_y + ly;
        if (best.turned) {
            for (int64_t pos = t; pos < t + count; ++pos) {
                const int32_t c = order[pos];
                if (c >= 0 && c < n)
                    orientation[c] = orientation[c] ? 0 : 1;
            }
            px = orientation[q] ? cq.width : cq.length;
            py = orientation[q] ? cq.length : cq.width;
        }
        const int32_t block_length = static_cast<int32_t>(a * px + (a - 1) * int64_t(kerf));
        const int32_t block_width = static_cast<int32_t>(b * py + (b - 1) * int64_t(kerf));
        covered_area_by_parts_full += static_cast<double>(count) * static_cast<double>(px) * static_cast<double>(py);

        // Split direction: a block that fills the usable height is split
        // horizontally first, one that fills the usable width vertically.
        uint8_t direction = best.direction;
        const int64_t usable_height =
            int64_t(g.height) - (g.top_y == 0 ? t_top : 0) - (g.bottom_y == W ? t_bottom : 0);
        const int64_t usable_width = int64_t(g.width) - (g.top_x == 0 ? t_left : 0) - (g.bottom_x == L ? t_right : 0);
        if (block_width == usable_height)
            direction = 0;
        else if (block_length == usable_width)
            direction = 1;
        split_choice[q] = direction;

        if (direction == 1) {
            last_x = std::max(last_x, g.top_x + block_length);
            last_y = std::max(last_y, g.bottom_y);
        } else {
            last_x = std::max(last_x, g.bottom_x);
            last_y = std::max(last_y, g.top_y + block_width);
        }

        // Stages: the first cut of the split is made at the waste's stage,
        // the second one stage deeper; inside the block the column cuts and
        // then the row cuts follow, each stage deeper again.
        const int32_t stage = g.level;
        const int32_t column_level = direction == 1 ? stage + 2 : stage + 1;
        const int32_t row_level = column_level + 1;
        const int32_t left_trim_level = direction == 1 ? stage + 2 : stage + 1;
        const int32_t top_trim_level = left_trim_level + 1;

        // 4. Pieces column by column, with the cuts between them.
        const int32_t step_x = static_cast<int32_t>(px) + kerf;
        const int32_t step_y = static_cast<int32_t>(py) + kerf;
        for (int32_t k = 0; k < a; ++k) {
            const int32_t column_x = x0 + k * step_x;
            if (k >= 1)
                lists.add_cut(column_x - kerf, y0, column_x - kerf, y0 + block_width, kerf, column_level, 1);
            for (int32_t r = 0; r < b; ++r) {
                const int32_t row_y = y0 + r * step_y;
                if (r >= 1)
                    lists.add_cut(column_x, row_y - kerf, column_x + static_cast<int32_t>(px), row_y - kerf, kerf,
                                  row_level, 1);
                const int32_t c = order[t + k * b + r];
                t_sheet_piece& piece = piece_buffer[num_pieces++];
                piece.top_x = column_x;
                piece.top_y = row_y;
                piece.bottom_x = column_x + static_cast<int32_t>(px);
                piece.bottom_y = row_y + static_cast<int32_t>(py);
                piece.length = static_cast<int32_t>(px);
                piece.width = static_cast<int32_t>(py);
                if (c >= 0 && c < n) {
                    piece.rotated = static_cast<uint8_t>((orientation[c] + candidates[c].stored_rotated) % 2);
                    piece.part_index = candidates[c].index;
                    piece.user_data = candidates[c].user_data;
                    placed[c] = 0;
                } else {
                    piece.rotated = 0;
                    piece.part_index = -1;
                    piece.user_data = -1;
                }
            }
        }

        // 5. Trim wastes and their cuts at the sheet's left and top edges.
        if (lx > 0) {
            t_sheet_waste& trim = waste_buffer[num_wastes++];
            trim = g;
            set_extent(trim, g.top_x, g.top_y, lx - kerf, g.top_y + ly + block_width);
            trim.parent_waste = -1;
            lists.add_cut(lx - kerf, g.top_y, lx - kerf, g.top_y + ly + block_width, kerf, left_trim_level, 0);
        }
        if (ly > 0) {
            t_sheet_waste& trim = waste_buffer[num_wastes++];
            trim = g;
            set_extent(trim, g.top_x + lx, g.top_y, g.top_x + lx + block_length, ly - kerf);
            trim.parent_waste = -1;
            lists.add_cut(g.top_x + lx, ly - kerf, g.top_x + lx + block_length, ly - kerf, kerf, top_trim_level, 0);
        }

        // 6./7. The split of the rest of the waste into N and the new g.
        t_sheet_waste nw = g;
        nw.parent_waste = gi;
        t_sheet_waste& rest = waste_buffer[gi];
        rest.level = stage + 1;
        if (direction == 1) {
            set_extent(nw, x0 + block_length + kerf, g.top_y, g.bottom_x, g.bottom_y);
            set_extent(rest, g.top_x, y0 + block_width + kerf, g.top_x + lx + block_length, g.bottom_y);
            if (nw.width > -kerf) {
                const int32_t ci = lists.add_cut(nw.top_x - kerf, nw.top_y, nw.top_x - kerf, g.bottom_y,
                                                 kerf + std::min(nw.width, 0), stage, a);
                nw.left_cut = ci;
                rest.right_cut = ci;
            }
            if (rest.height > -kerf) {
                rest.top_cut = lists.add_cut(rest.top_x, rest.top_y - kerf, rest.top_x + lx + block_length,
                                             rest.top_y - kerf, kerf + std::min(rest.height, 0), stage + 1, 1);
            }
        } else {
            set_extent(nw, g.top_x, y0 + block_width + kerf, g.bottom_x, g.bottom_y);
            set_extent(rest, x0 + block_length + kerf, g.top_y, g.bottom_x, g.top_y + ly + block_width);
            if (nw.height > -kerf) {
                const int32_t ci = lists.add_cut(nw.top_x, nw.top_y - kerf, g.bottom_x, nw.top_y - kerf,
                                                 kerf + std::min(nw.height, 0), stage, b);
                nw.top_cut = ci;
                rest.bottom_cut = ci;
            }
            if (rest.width > -kerf) {
                rest.left_cut = lists.add_cut(rest.top_x - kerf, rest.top_y, rest.top_x - kerf, rest.bottom_y,
                                              kerf + std::min(rest.width, 0), stage + 1, 1);
            }
        }

        // 8. At most one join: the lower rest (vertical first) or N
        // (horizontal first) with the waste g was split from.
        const int32_t pi = rest.parent_waste;
        if (rest.width > 0 && rest.height > 0 && pi >= 0 && pi < num_wastes && pi != gi &&
            waste_buffer[pi].width > 0) {
            t_sheet_waste& p = waste_buffer[pi];
            if (direction == 1)
                try_join(lists, p, pi, rest, nw, false, kerf, m);
            else
                try_join(lists, p, pi, nw, nw, true, kerf, m);
        }

        // 9. N enters the list only with a positive extent.
        if (nw.width > 0 && nw.height > 0)
            waste_buffer[num_wastes++] = nw;

        t += a * b;
    }

    evaluate_wastes(waste_buffer, num_wastes);
    covered_area_percent = sheet_area != 0 ? covered_area_by_parts_full * 100.0 / sheet_area : 0;
}
