/*
 * Decodes an individual, an order of parts each with an orientation, into a staged guillotine
 * layout of one sheet, written into the caller's piece, cut and waste buffers. run starts from one
 * waste that covers the whole sheet. For each order position, place_position scans every current
 * waste through scan_waste and try_block, which keep the best block through
 * evaluate_waste_candidate. It then writes the block's pieces and cuts and splits the chosen
 * waste. The single-piece-strip decoder, with no factor table, opens rows or columns only on the
 * uncut remainder and otherwise places one piece per cell. The block decoder places grids of rows
 * by columns taken from the table.
 */
#include "engines/sheet/staged_decoders.h"

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "foundation/tolerance.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Negative capacities count as 0.
int32_t staged_piece_capacity(int32_t capacity)
{
    return std::max<int32_t>(capacity, 0);
}

// Example: a capacity of 10 gives 32 cuts here, and staged_waste_capacity gives 44 wastes for it.
int32_t staged_cut_capacity(int32_t capacity)
{
    return 3 * std::max<int32_t>(capacity, 0) + 2;
}

int32_t staged_waste_capacity(int32_t capacity)
{
    return 4 * std::max<int32_t>(capacity, 0) + 4;
}

// With three or more stages, a waste is in its last stage from level stages - 2 on, so levels 2
// and above for 4 stages. With two stages only wastes inside a strip are, and with one stage every
// waste is.
bool is_last_stage(int32_t level, uint8_t in_strip, int32_t number_of_stages)
{
    if (number_of_stages == 1)
        return true;
    if (number_of_stages == 2)
        return in_strip != 0;
    return level + 2 >= number_of_stages;
}

// Unlike is_last_stage, only one level answers true with three or more stages: level stages - 3,
// which is level 1 for 4 stages and level 0 for 3.
bool is_last_stage_exact(int32_t level, uint8_t in_strip, int32_t number_of_stages)
{
    if (number_of_stages == 1)
        return true;
    if (number_of_stages == 2)
        return in_strip != 0;
    return level + 3 == number_of_stages;
}

bool evaluate_waste_candidate(const t_sheet_waste& waste, int32_t block_width, int32_t block_height,
                              const t_sheet_parameters& parameters, int32_t waste_index, int32_t rows,
                              int32_t columns, t_block_candidate_record& best)
{
    const double w = waste.width;
    const double h = waste.height;
    const double bw = block_width;
    const double bh = block_height;
    const double m = parameters.maximal_cut_length;

    // Leftovers of a vertical first cut (over the waste's height) and of a
    // horizontal one (over its width).
    const double vertical = std::max(bw * (h - bh), h * (w - bw));
    const double horizontal = std::max(w * (h - bh), (w - bw) * bh);
    double score;
    // A first cut longer than maximal_cut_length cannot be made. When the height exceeds it, the
    // horizontal score is used; when only the width does, the vertical one. Example: a 100 by 50
    // waste with a 30 by 20 block gives vertical max(900, 3500) = 3500 and horizontal max(3000,
    // 1400) = 3000, so with m of 100 or more the score is 3500.
    if (m < h)
        score = horizontal;
    else if (m < w)
        score = vertical;
    else
        score = std::max(vertical, horizontal);

    const double area = w * h;
    // The first candidate is always taken. After that, a waste smaller by more than 0.01 wins, and
    // one for which compare_within answers 0 at 0.01 wins only with a strictly higher score.
    // Example: against a best of area 500 and score 20, a waste of 400 wins whatever its score,
    // and one of 500 only with a score above 20.
    bool accept = best.waste_index < 0 || best.waste_area - area > 0.01 ||
                  (compare_within(best.waste_area, area, 0.01) == 0 && score > best.score);
    if (!accept)
        return false;
    best.waste_index = waste_index;
    best.score = score;
    best.waste_area = area;
    best.rows = rows;
    best.columns = columns;
    best.block_area = bw * bh;
    // These are the waste's extents left beside and below the block.
    best.leftover_x = waste.width - block_width;
    best.leftover_y = waste.height - block_height;
    return true;
}

namespace {

// Room a block of m pieces needs in the buffers: m pieces, at most m + 3 cuts
// (the cuts between and beside the pieces, the cut below the band and two trim
// cuts) and at most three new wastes (the rest below or beside the block and
// two trim slivers). A block without that room is left out whole, so that no
// half-written block reaches a layout.
constexpr int32_t extra_cuts_per_block = 3;
constexpr int32_t wastes_per_block = 3;

// Holds the inputs of one decoding. The individual's num_pieces, num_cuts and num_wastes index the
// next free slot of each buffer in buf.
struct t_staged_decoder {
    t_sheet_individual_2& ind;
    const t_sheet_part* candidates;
    const t_sheet_stock& sheet;
    const t_sheet_parameters& par;
    const t_staged_decode_buffers& buf;
    const t_factor_pair_table* table;  // null for the single-piece-strip decoder
    // ct is the kerf each cut takes. n bounds both order positions and part indexes.
    int32_t ct;
    int32_t L;
    int32_t W;
    int32_t n;

    t_staged_decoder(t_sheet_individual_2& individual, const t_sheet_part* c, const t_sheet_stock& s,
                     const t_sheet_parameters& p, const t_staged_decode_buffers& b, const t_factor_pair_table* t)
        : ind(individual), candidates(c), sheet(s), par(p), buf(b), table(t), ct(p.cutter_thickness),
          L(s.length), W(s.width), n(individual.part_count)
    {
    }

    // The block chosen for one order position.
    struct t_choice {
        t_block_candidate_record record;
        bool turned;
    };

    // A waste at x = 0 on a sheet with a left trim keeps a strip free: the trim or a kerf plus
    // minimal_break_length, whichever is larger. Example: trim 3, kerf 4 and minimal break 5 give
    // 9. Wastes away from the left edge keep nothing.
    int32_t left_allowance(const t_sheet_waste& g) const
    {
        if (g.top_x == 0 && sheet.trim.left_thick > 0)
            return std::max(sheet.trim.left_thick, ct + par.minimal_break_length);
        return 0;
    }

    // This is the same for the top trim, using minimal_break_width.
    int32_t top_allowance(const t_sheet_waste& g) const
    {
        if (g.top_y == 0 && sheet.trim.top_thick > 0)
            return std::max(sheet.trim.top_thick, ct + par.minimal_break_width);
        return 0;
    }

    // The part of the waste that a block may use: the waste without the room
    // kept free in front of it for a trim. The fit tests run on this room, so
    // that an allowance wider than the trim itself (a trim narrower than a
    // kerf plus the minimal break) cannot push a block past the waste's far
    // edge; where the allowance equals the trim the answer is the same as on
    // the whole waste.
    static t_sheet_waste usable_room(const t_sheet_waste& g, int32_t aL, int32_t aT)
    {
        // The four-corner constructor recomputes width and height, so the room is shorter by aL
        // along x and by aT along y.
        t_sheet_waste room(g.top_x + aL, g.top_y + aT, g.bottom_x, g.bottom_y);
        return room;
    }

    int64_t reach_x(const t_sheet_waste& g, int32_t aL) const
    {
        // The reach is the right edge less the allowance, less the right trim when the waste
        // touches the sheet's right edge, plus one kerf, because k pieces need k * extent + (k -
        // 1) * ct. It is measured from x = 0, so the counts are upper bounds that try_block tests
        // against the room. Example: bottom_x 100, no trims and ct 4 give 104.
        int64_t far = g.bottom_x == L ? sheet.trim.right_thick : 0;
        return int64_t(g.bottom_x) - aL - far + ct;
    }

    int64_t reach_y(const t_sheet_waste& g, int32_t aT) const
    {
        int64_t far = g.bottom_y == W ? sheet.trim.bottom_thick : 0;
        return int64_t(g.bottom_y) - aT - far + ct;
    }

    // How many pieces of the given extent fit one after another in reach.
    int64_t count_in(int64_t reach, int32_t extent) const
    {
        // Example: reach 104 and extent 30 with ct 4 give 104 / 34 = 3 pieces, and 3 * 30 + 2 * 4
        // = 98 fits in 100. A non-positive step or reach gives 0.
        int64_t step = int64_t(extent) + ct;
        if (step <= 0 || reach <= 0)
            return 0;
        return reach / step;
    }

    static bool rotates(const t_sheet_part& part) { return part.allow_rotation != 0; }

    void piece_sides(int32_t q, int32_t& px, int32_t& py) const
    {
        const t_sheet_part& c = candidates[q];
        // Orientation 0 keeps the part's length along x; any other value swaps the sides.
        if (ind.orientation[q] == 0) {
            px = c.length;
            py = c.width;
        } else {
            px = c.width;
            py = c.length;
        }
    }

    // --- appending records -------------------------------------------------

    int32_t add_cut(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t level, int64_t thickness)
    {
        // A full buffer makes it answer -1 and write nothing; place_position checks room for a
        // whole block beforehand. The record is reset first, so no field keeps an older cut's
        // value.
        if (ind.num_cuts >= buf.cut_capacity)
            return -1;
        t_sheet_cut& c = buf.cuts[ind.num_cuts];
        c = t_sheet_cut();
        c.top_x = int32_t(x1);
        c.top_y = int32_t(y1);
        c.bottom_x = int32_t(x2);
        c.bottom_y = int32_t(y2);
        c.thickness = int32_t(thickness);
        c.level = level;
        // Answers the new cut's index, which callers keep so they can widen or thin that cut
        // afterwards.
        return ind.num_cuts++;
    }

    int32_t add_waste(const t_sheet_waste& w)
    {
        if (ind.num_wastes >= buf.waste_capacity)
            return -1;
        buf.wastes[ind.num_wastes] = w;
        return ind.num_wastes++;
    }

    void add_piece(int64_t x, int64_t y, int32_t px, int32_t py, int32_t order_position)
    {
        const int32_t q = ind.order[order_position];
        // An order entry outside 0..n-1, or a full piece buffer, writes nothing.
        if (q < 0 || q >= n || ind.num_pieces >= buf.piece_capacity)
            return;
        const t_sheet_part& c = candidates[q];
        t_sheet_piece& piece = buf.pieces[ind.num_pieces++];
        piece.top_x = int32_t(x);
        piece.top_y = int32_t(y);
        piece.bottom_x = int32_t(x + px);
        piece.bottom_y = int32_t(y + py);
        piece.length = px;
        piece.width = py;
        // The stored rotation and the orientation add modulo 2, so a part stored rotated and
        // turned again lies unrotated.
        piece.rotated = uint8_t((c.stored_rotated + ind.orientation[q]) % 2);
        piece.part_index = c.index;
        piece.user_data = c.user_data;
        // 0 marks the part placed; run sets every part to 255 before decoding.
        ind.placed[q] = 0;
        // Only pieces actually written count as covered.
        ind.covered_area_by_parts_full += double(px) * double(py);
    }

    static t_sheet_waste waste_of(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t level, uint8_t in_strip)
    {
        // The four-corner constructor makes width and height follow the corners. Level and strip
        // flag are set afterwards, and the other fields keep their defaults.
        t_sheet_waste w{static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                        static_cast<int32_t>(y2)};
        w.level = level;
        w.in_strip = in_strip;
        return w;
    }

    static void reshape(t_sheet_waste& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t level,
                        uint8_t in_strip)
    {
        // Only geometry, level and strip flag change; the cut indices and parent_waste stay.
        g.top_x = int32_t(x1);
        g.top_y = int32_t(y1);
        g.bottom_x = int32_t(x2);
        g.bottom_y = int32_t(y2);
        g.width = int32_t(x2 - x1);
        g.height = int32_t(y2 - y1);
        g.level = level;
        g.in_strip = in_strip;
    }

    // Wastes with no area are not added to the buffer.
    static bool counted(const t_sheet_waste& w) { return w.width >= 1 && w.height >= 1; }

    // The slivers between the trims and the block, with their cuts. g0 is the
    // waste as it was before the placement.
    void trim_slivers(const t_sheet_waste& g0, int32_t aL, int32_t aT, int64_t BW, int64_t BH, int32_t left_level,
                      int32_t top_level)
    {
        const int64_t x1 = g0.top_x;
        const int64_t y1 = g0.top_y;
        // aL and aT are positive only for a waste at x = 0 or y = 0, so aL - ct and aT - ct are
        // sheet coordinates. Example: aL 9 with ct 4 gives a sliver [0, 5) and a cut at 5 covering
        // [5, 9), and the block starts at 9.
        if (aL > 0) {
            t_sheet_waste s = g0;
            // The left sliver spans the top allowance plus the block's height; the top sliver
            // covers only the block's width.
            reshape(s, x1, y1, aL - ct, y1 + aT + BH, g0.level, g0.in_strip);
            add_waste(s);
            add_cut(aL - ct, y1, aL - ct, y1 + aT + BH, left_level, ct);
        }
        if (aT > 0) {
            t_sheet_waste s = g0;
            reshape(s, x1 + aL, y1, x1 + aL + BW, aT - ct, g0.level, g0.in_strip);
            add_waste(s);
            add_cut(x1 + aL, aT - ct, x1 + aL + BW, aT - ct, top_level, ct);
        }
    }

    // --- the waste scan ----------------------------------------------------

    // Tests one block in waste i and offers it to the evaluation.
    bool try_block(const t_sheet_waste& g, int32_t i, const t_sheet_waste& room, int32_t p, bool last_stage,
                   int32_t bpx, int32_t bpy, int32_t columns, int32_t rows, bool turned, t_choice& choice)
    {
        // The block is pieces side by side with a kerf between each pair. Example: three columns
        // of 30 with ct 4 give 98.
        const int64_t bw = int64_t(columns) * bpx + int64_t(columns - 1) * ct;
        const int64_t bh = int64_t(rows) * bpy + int64_t(rows - 1) * ct;
        if (bw > room.width || bh > room.height)
            return false;

        // In a last stage that requires equal sizes, the waste's height (p 0) or width (p 1) must
        // be within size_tolerance of the piece's matching side.
        if (par.only_pieces_of_the_same_size_in_a_strip && last_stage) {
            if (p == 0 && std::llabs(int64_t(g.height) - bpy) > par.size_tolerance)
                return false;
            if (p == 1 && std::llabs(int64_t(g.width) - bpx) > par.size_tolerance)
                return false;
        }

        const int64_t m = par.maximal_cut_length;
        // The single-piece decoder rejects a waste whose width (p 0) or height (p 1) exceeds the
        // cut limit. The block decoder needs that side of the waste within the limit, and the
        // block's other side within it too unless the block spans the waste.
        if (table == nullptr) {
            if (p == 0 ? g.width > m : g.height > m)
                return false;
        } else if (p == 0) {
            if (!(m >= g.width && (m >= bh || bw == g.width)))
                return false;
        } else {
            if (!(m >= g.height && (m >= bw || bh == g.height)))
                return false;
        }

        // The whole block is tested as one rectangle in orientation 0, its sides already turned by
        // the caller.
        if (!piece_fits_in_rectangle(int32_t(bw), int32_t(bh), room, 0, sheet, par))
            return false;
        // A block that evaluate_waste_candidate does not prefer over the best so far is rejected
        // here too.
        if (!evaluate_waste_candidate(g, int32_t(bw), int32_t(bh), par, i, rows, columns, choice.record))
            return false;
        choice.turned = turned;
        return true;
    }

    // Examines waste i for the piece at order position d.
    void scan_waste(int32_t i, int32_t d, t_choice& choice)
    {
        const t_sheet_waste& g = buf.wastes[i];
        const int32_t stages = par.number_of_stages;
        // The remainder is the uncut rest of the sheet: level 0 and outside any strip.
        const bool remainder = g.level == 0 && g.in_strip == 0;

        if (table == nullptr) {
            // With one stage, the single-piece decoder uses only the remainder; with more stages,
            // it uses wastes whose next level stays below the stage count. The block decoder uses
            // any waste below the stage count.
            if (stages == 1 ? !remainder : !(g.level + 1 < stages))
                return;
        } else if (!(g.level < stages)) {
            return;
        }

        const int32_t aL = left_allowance(g);
        const int32_t aT = top_allowance(g);
        // A waste smaller than its allowances offers no room.
        if (int64_t(g.top_x) + aL > g.bottom_x || int64_t(g.top_y) + aT > g.bottom_y)
            return;
        const t_sheet_waste room = usable_room(g, aL, aT);

        const int32_t q = ind.order[d];
        const t_sheet_part& c = candidates[q];
        const bool may_rotate = rotates(c);
        // This is a quick rejection: the single part must fit the room plain or, if it may rotate,
        // turned.
        if (!piece_fits_in_rectangle(c, room, 0, sheet, par) &&
            !(may_rotate && piece_fits_in_rectangle(c, room, 1, sheet, par)))
            return;

        int32_t px;
        int32_t py;
        piece_sides(q, px, py);
        // The direction alternates with the level, and first_direction_multi_stages shifts the
        // start. Example: first direction 1 at level 2 gives p 1.
        const int32_t p = int32_t((int64_t(g.level) + par.first_direction_multi_stages) % 2);
        const int64_t rx = reach_x(g, aL);
        const int64_t ry = reach_y(g, aT);
        const bool last = is_last_stage(g.level, g.in_strip, stages);

        // Upper bounds of the block along x and y, plain and turned.
        int64_t nx_plain = 1, ny_plain = 1, nx_turned = 1, ny_turned = 1;
        int64_t G;
        if (table == nullptr) {
            int64_t n_plain = 1;
            int64_t n_turned = 1;
            // The single-piece decoder counts a row (p 0) or a column (p 1) only on the remainder;
            // on other wastes a block is one piece.
            if (remainder) {
                n_plain = p == 0 ? count_in(rx, px) : count_in(ry, py);
                n_turned = p == 0 ? count_in(rx, py) : count_in(ry, px);
            }
            nx_plain = ny_plain = n_plain;
            nx_turned = ny_turned = n_turned;
            G = std::max(n_plain, n_turned);
        } else {
            if (p == 0) {
                nx_plain = count_in(rx, px);
                nx_turned = count_in(rx, py);
                // The block decoder counts along p, and across it too when later stages can still
                // cut there; otherwise that side stays 1.
                if (stages != 1 && !last) {
                    ny_plain = count_in(ry, py);
                    ny_turned = count_in(ry, px);
                }
            } else {
                ny_plain = count_in(ry, py);
                ny_turned = count_in(ry, px);
                if (stages != 1 && !last) {
                    nx_plain = count_in(rx, px);
                    nx_turned = count_in(rx, py);
                }
            }
            G = std::max(nx_plain * ny_plain, nx_turned * ny_turned);
        }
        // A block holds no more pieces than the run of equal-sized positions from d, or than the
        // positions left. Example: 3 by reach with a run of 5 gives 3.
        G = std::min<int64_t>(G, ind.run_same_size[d]);
        G = std::min<int64_t>(G, n - d);
        if (G < 1)
            return;

        // A turned block needs a rotatable part that is not square, with run_any_orientation[d] at
        // least run_same_size[d].
        const bool turn_possible = may_rotate && ind.run_any_orientation[d] >= ind.run_same_size[d] &&
                                   c.length != c.width;
        bool accepted = false;
        for (int64_t j64 = G; j64 >= 1; --j64) {
            const int32_t j = int32_t(j64);
            // Sizes go from largest down. One smaller than the best block found in an earlier
            // waste cannot win, so the scan of this waste stops. The record starts at 0 by 0, so
            // the first waste is never cut short.
            if (j < choice.record.rows * choice.record.columns)
                break;
            if (table == nullptr) {
                // A row of j when p = 0, a column of j when p = 1.
                const int32_t columns = p == 0 ? j : 1;
                const int32_t rows = p == 0 ? 1 : j;
                if (j <= nx_plain && try_block(g, i, room, p, last, px, py, columns, rows, false, choice))
                    accepted = true;
                // The turned form is tried only when the plain one failed, unless
                // always_try_rotation asks for both; evaluate_waste_candidate then keeps the
                // better.
                if (j <= nx_turned && (!accepted || ind.always_try_rotation) && turn_possible &&
                    try_block(g, i, room, p, last, py, px, columns, rows, true, choice))
                    accepted = true;
            } else {
                // The table lists the column and row pairs for j; a size with no entry is passed
                // over.
                const t_factor_pair_entry* entry = table->entry(j);
                if (entry) {
                    for (int32_t k = 0; k < entry->num_pairs; ++k) {
                        const int32_t columns = entry->pairs[k].columns;
                        const int32_t rows = entry->pairs[k].rows;
                        if (columns <= nx_plain && rows <= ny_plain &&
                            try_block(g, i, room, p, last, px, py, columns, rows, false, choice))
                            accepted = true;
                        if (columns <= nx_turned && rows <= ny_turned && (!accepted || ind.always_try_rotation) &&
                            turn_possible && try_block(g, i, room, p, last, py, px, columns, rows, true, choice))
                            accepted = true;
                    }
                }
            }
            // The first size that is accepted ends the scan of this waste.
            if (accepted || j < 2)
                break;
        }
    }

    // --- placements of the single-piece-strip decoder ------------------------

    // Case 1: a row of e pieces opens a strip on the uncut remainder.
    void place_row_on_remainder(int32_t gi, int32_t d, int32_t e, int32_t px, int32_t py)
    {
        const t_sheet_waste g0 = buf.wastes[gi];
        const int64_t x1 = g0.top_x, y1 = g0.top_y, x2 = g0.bottom_x, y2 = g0.bottom_y;
        const int32_t aL = left_allowance(g0);
        const int32_t aT = top_allowance(g0);
        const int64_t BW = int64_t(e) * px + int64_t(e - 1) * ct;
        const int64_t BH = py;

        int32_t last_cut = -1;
        for (int32_t k = 0; k < e; ++k) {
            // Each piece gets a kerf after it. One at or beyond the right edge is not made, and
            // last_cut then holds -1.
            const int64_t cx = x1 + aL + int64_t(k + 1) * px + int64_t(k) * ct;
            last_cut = cx < x2 ? add_cut(cx, y1 + aT, cx, y1 + aT + BH, 1, ct) : -1;
            add_piece(x1 + aL + int64_t(k) * (px + ct), y1 + aT, px, py, d + k);
        }
        const t_sheet_waste R = waste_of(x1, y1 + aT + BH + ct, x2, y2, 0, 0);
        // The cut above the rest R thins when R's height is negative, which is when the kerf runs
        // past the waste. Example: height -2 with ct 4 leaves thickness 2. At -ct or less, no cut
        // is made.
        if (R.height > -ct)
            add_cut(x1, R.top_y - ct, x2, R.top_y - ct, 0, ct + std::min(R.height, 0));
        // When the row ends inside the waste, its last kerf is drawn up to the waste's top through
        // the top allowance and thinned to the room left. Example: 3 units left with ct 4 give
        // thickness 3.
        if (x1 + aL + BW < x2 && last_cut >= 0) {
            buf.cuts[last_cut].top_y = int32_t(y1);
            buf.cuts[last_cut].thickness = int32_t(std::min<int64_t>(ct, x2 - (x1 + aL + BW)));
        }
        const int32_t ri = counted(R) ? add_waste(R) : -1;
        trim_slivers(g0, aL, aT, BW, BH, 1, 2);
        // The chosen waste becomes the strip right of the row, at level 0 inside a strip, over the
        // allowance plus the row's height.
        reshape(buf.wastes[gi], x1 + aL + BW + ct, y1, x2, y1 + aT + BH, 0, 1);
        // R takes the chosen waste's index and the strip moves to R's slot at the end.
        if (ri >= 0)
            std::swap(buf.wastes[gi], buf.wastes[ri]);
    }

    // Case 2: a column of S pieces opens a strip on the uncut remainder.
    void place_column_on_remainder(int32_t gi, int32_t d, int32_t S, int32_t px, int32_t py)
    {
        const t_sheet_waste g0 = buf.wastes[gi];
        const int64_t x1 = g0.top_x, y1 = g0.top_y, x2 = g0.bottom_x, y2 = g0.bottom_y;
        const int32_t aL = left_allowance(g0);
        const int32_t aT = top_allowance(g0);
        const int64_t BW = px;
        const int64_t BH = int64_t(S) * py + int64_t(S - 1) * ct;

        int32_t last_cut = -1;
        for (int32_t r = 0; r < S; ++r) {
            const int64_t cy = y1 + aT + int64_t(r + 1) * py + int64_t(r) * ct;
            last_cut = cy < y2 ? add_cut(x1 + aL, cy, x1 + aL + BW, cy, 1, ct) : -1;
            add_piece(x1 + aL, y1 + aT + int64_t(r) * (py + ct), px, py, d + r);
        }
        // This is the transpose of the row case: R lies right of the column over the full height,
        // and the strip lies below the column.
        const t_sheet_waste R = waste_of(x1 + aL + BW + ct, y1, x2, y2, 0, 0);
        if (R.width > -ct)
            add_cut(R.top_x - ct, y1, R.top_x - ct, y2, 0, ct + std::min(R.width, 0));
        if (y1 + aT + BH < y2 && last_cut >= 0) {
            buf.cuts[last_cut].top_x = int32_t(x1);
            buf.cuts[last_cut].thickness = int32_t(std::min<int64_t>(ct, y2 - (y1 + aT + BH)));
        }
        const int32_t ri = counted(R) ? add_waste(R) : -1;
        trim_slivers(g0, aL, aT, BW, BH, 2, 3);
        reshape(buf.wastes[gi], x1, y1 + aT + BH + ct, x1 + aL + BW, y2, 0, 1);
        if (ri >= 0)
            std::swap(buf.wastes[gi], buf.wastes[ri]);
    }

    // Cases 3 and 4: one piece in its own cell of any other waste.
    void place_single_piece(int32_t gi, int32_t d, int32_t p, int32_t px, int32_t py)
    {
        const t_sheet_waste g0 = buf.wastes[gi];
        const int64_t x1 = g0.top_x, y1 = g0.top_y, x2 = g0.bottom_x, y2 = g0.bottom_y;
        const int32_t Lg = g0.level;
        const int32_t aL = left_allowance(g0);
        const int32_t aT = top_allowance(g0);
        int32_t ui = -1;

        // With p 0, a kerf right of the piece runs down to the waste's bottom. The cell U lies
        // below the piece within its column, and the waste shrinks to what lies right of the
        // column, at its own level but now inside a strip.
        if (p == 0) {
            const int64_t cx = x1 + aL + px;
            const int32_t first = cx < x2 ? add_cut(cx, y1 + aT, cx, y2, Lg + 1, ct) : -1;
            add_piece(x1 + aL, y1 + aT, px, py, d);
            const t_sheet_waste U = waste_of(x1, y1 + aT + py + ct, x1 + aL + px, y2, Lg + 1, 1);
            if (U.height > -ct)
                add_cut(x1, U.top_y - ct, x1 + aL + px, U.top_y - ct, Lg + 2, ct + std::min(U.height, 0));
            if (counted(U))
                ui = add_waste(U);
            if (x1 + aL + px < x2 && first >= 0) {
                buf.cuts[first].top_y = int32_t(y1);
                buf.cuts[first].thickness = int32_t(std::min<int64_t>(ct, x2 - (x1 + aL + px)));
            }
            trim_slivers(g0, aL, aT, px, py, 1, 2);
            reshape(buf.wastes[gi], x1 + aL + px + ct, y1, x2, y2, Lg, 1);
        } else {
            // With p 1 it is the transpose: the kerf below runs across the waste, U lies right of
            // the piece, and the waste shrinks to what lies below.
            const int64_t cy = y1 + aT + py;
            const int32_t first = cy < y2 ? add_cut(x1 + aL, cy, x2, cy, Lg + 1, ct) : -1;
            add_piece(x1 + aL, y1 + aT, px, py, d);
            const t_sheet_waste U = waste_of(x1 + aL + px + ct, y1, x2, y1 + aT + py, Lg + 1, 1);
            if (U.width > -ct)
                add_cut(U.top_x - ct, y1, U.top_x - ct, y1 + aT + py, Lg + 2, ct + std::min(U.width, 0));
            if (counted(U))
                ui = add_waste(U);
            if (y1 + aT + py < y2 && first >= 0) {
                buf.cuts[first].top_x = int32_t(x1);
                buf.cuts[first].thickness = int32_t(std::min<int64_t>(ct, y2 - (y1 + aT + py)));
            }
            trim_slivers(g0, aL, aT, px, py, 2, 1);
            reshape(buf.wastes[gi], x1, y1 + aT + py + ct, x2, y2, Lg, 1);
        }
        // U takes the chosen index and the rest of the waste moves to U's slot at the end.
        if (ui >= 0)
            std::swap(buf.wastes[gi], buf.wastes[ui]);
    }

    // --- placements of the block decoder ------------------------------------

    // Case 5 (p = 0: the block heads a band across the waste) and case 6
    // (p = 1: the block heads a column band), S rows and e columns.
    void place_block(int32_t gi, int32_t d, int32_t p, int32_t S, int32_t e, int32_t px, int32_t py)
    {
        const t_sheet_waste g0 = buf.wastes[gi];
        const int64_t x1 = g0.top_x, y1 = g0.top_y, x2 = g0.bottom_x, y2 = g0.bottom_y;
        const int32_t Lg = g0.level;
        const int32_t aL = left_allowance(g0);
        const int32_t aT = top_allowance(g0);
        const int64_t BW = int64_t(e) * px + int64_t(e - 1) * ct;
        const int64_t BH = int64_t(S) * py + int64_t(S - 1) * ct;

        if (p == 0) {
            // With p 0 the band spans the waste's full width, so last_x reaches its right edge.
            ind.last_x = std::max<int32_t>(ind.last_x, int32_t(x2));
            ind.last_y = std::max<int32_t>(ind.last_y, int32_t(y1 + BH));
            // Cuts between rows share the waste's level when a single column fills the waste's
            // width, and are otherwise two levels deeper.
            const int32_t inner = (e == 1 && BW >= g0.width) ? Lg : Lg + 2;
            for (int32_t k = 0; k < e; ++k) {
                const int64_t X = x1 + aL + int64_t(k) * (px + ct);
                // Columns are divided by kerfs at level Lg + 1.
                if (k > 0) {
                    const int64_t cx = x1 + aL + int64_t(k) * px + int64_t(k - 1) * ct;
                    add_cut(cx, y1 + aT, cx, y1 + aT + BH, Lg + 1, ct);
                }
                for (int32_t r = 0; r < S; ++r) {
                    if (r > 0) {
                        const int64_t cy = y1 + aT + int64_t(r) * py + int64_t(r - 1) * ct;
                        add_cut(X, cy, X + px, cy, inner, ct);
                    }
                    // Positions run column by column. Example: with S 2 and e 3, the piece in
                    // column 1, row 0 is position d + 2.
                    add_piece(X, y1 + aT + int64_t(r) * (py + ct), px, py, d + k * S + r);
                }
            }
            trim_slivers(g0, aL, aT, BW, BH, 1, 2);
            // B is the rest below the band, inside a strip at the waste's level. The chosen waste
            // shrinks to the band's part right of the block, at the next level.
            const t_sheet_waste B = waste_of(x1, y1 + aT + BH + ct, x2, y2, Lg, 1);
            t_sheet_waste& g = buf.wastes[gi];
            reshape(g, x1 + aL + BW + ct, y1, x2, y1 + aT + BH, Lg + 1, 1);
            // These kerfs thin or vanish, as in the remainder cases, when their waste has a
            // negative extent.
            if (B.height > -ct)
                add_cut(x1, B.top_y - ct, x2, B.top_y - ct, Lg, ct + std::min(B.height, 0));
            if (g.width > -ct)
                add_cut(g.top_x - ct, y1, g.top_x - ct, y1 + aT + BH, Lg + 1, ct + std::min(g.width, 0));
            // B is appended without a swap, so the band part keeps the chosen index.
            if (counted(B))
                add_waste(B);
        } else {
            ind.last_x = std::max<int32_t>(ind.last_x, int32_t(x1 + BW));
            ind.last_y = std::max<int32_t>(ind.last_y, int32_t(y2));
            const int32_t inner = (S == 1 && BH >= g0.height) ? Lg : Lg + 2;
            for (int32_t r = 0; r < S; ++r) {
                const int64_t Y = y1 + aT + int64_t(r) * (py + ct);
                if (r > 0) {
                    const int64_t cy = y1 + aT + int64_t(r) * py + int64_t(r - 1) * ct;
                    add_cut(x1 + aL, cy, x1 + aL + BW, cy, Lg + 1, ct);
                }
                for (int32_t k = 0; k < e; ++k) {
                    if (k > 0) {
                        const int64_t cx = x1 + aL + int64_t(k) * px + int64_t(k - 1) * ct;
                        add_cut(cx, Y, cx, Y + py, inner, ct);
                    }
                    // Here positions run row by row: d + r * e + k.
                    add_piece(x1 + aL + int64_t(k) * (px + ct), Y, px, py, d + r * e + k);
                }
            }
            trim_slivers(g0, aL, aT, BW, BH, 2, 1);
            // R lies right of the column band over the full height, and the chosen waste becomes
            // the part below the block within the band.
            const t_sheet_waste R = waste_of(x1 + aL + BW + ct, y1, x2, y2, Lg, 1);
            t_sheet_waste& g = buf.wastes[gi];
            reshape(g, x1, y1 + aT + BH + ct, x1 + aL + BW, y2, Lg + 1, 1);
            if (R.width > -ct)
                add_cut(R.top_x - ct, y1, R.top_x - ct, y2, Lg, ct + std::min(R.width, 0));
            if (g.height > -ct)
                add_cut(x1, g.top_y - ct, x1 + aL + BW, g.top_y - ct, Lg + 1, ct + std::min(g.height, 0));
            if (counted(R))
                add_waste(R);
        }
    }

    // --- the decoding --------------------------------------------------------

    void run()
    {
        // last_x and last_y are cleared only for the block decoder, because only place_block
        // updates them.
        ind.num_pieces = 0;
        ind.num_cuts = 0;
        ind.num_wastes = 0;
        ind.covered_area_by_parts_full = 0;
        ind.waste_surface = 0;
        if (table)
            ind.last_x = ind.last_y = 0;
        // 255 marks a part not yet placed on this sheet.
        for (int32_t k = 0; k < n; ++k)
            ind.placed[k] = 255;
        // Without a waste buffer, nothing is placed and no waste is evaluated.
        if (!buf.wastes || buf.waste_capacity < 1) {
            ind.evaluate_wastes(buf.wastes, 0);
            return;
        }

        // The first waste is the whole sheet; the trims are kept out later through the allowances.
        t_sheet_waste sheet_waste(0, 0, L, W);
        sheet_waste.level = 0;
        sheet_waste.in_strip = 0;
        sheet_waste.top_cut = sheet_waste.left_cut = sheet_waste.bottom_cut = sheet_waste.right_cut = -1;
        sheet_waste.parent_waste = -1;
        add_waste(sheet_waste);

        int32_t d = 0;
        // place_position answers at least 1, so the loop ends after at most n rounds.
        while (d < n) {
            d += place_position(d);
        }
        ind.evaluate_wastes(buf.wastes, ind.num_wastes);
    }

    // Handles order position d; answers how far d advances.
    int32_t place_position(int32_t d)
    {
        const int32_t q = ind.order[d];
        // A position that holds no valid part is passed over.
        if (q < 0 || q >= n)
            return 1;

        t_choice choice;
        choice.record.waste_index = -1;
        choice.record.score = 0;
        // Starting at the sheet's area with a 0 by 0 block lets the first candidate in, since
        // waste_index is still below 0.
        choice.record.waste_area = double(L) * double(W);
        choice.record.rows = 0;
        choice.record.columns = 0;
        choice.record.block_area = 0;
        choice.record.leftover_x = choice.record.leftover_y = std::max(L, W);
        choice.turned = false;

        const int32_t count = ind.num_wastes;
        for (int32_t i = 0; i < count; ++i)
            scan_waste(i, d, choice);
        // When no waste takes the part, it stays unplaced and the next position is tried.
        if (choice.record.waste_index < 0)
            return 1;

        const int32_t S = choice.record.rows;
        const int32_t e = choice.record.columns;
        const int32_t m = S * e;
        // A block larger than the positions left is refused.
        if (m < 1 || m > n - d)
            return 1;
        // A block for which the buffers have no room is left out.
        if (ind.num_pieces + m > buf.piece_capacity || ind.num_cuts + m + extra_cuts_per_block > buf.cut_capacity ||
            ind.num_wastes + wastes_per_block > buf.waste_capacity)
            return 1;

        // A turned block flips the orientation of each of its m parts before the sides are read,
        // so px and py are the turned sides.
        if (choice.turned)
            for (int32_t k = d; k < d + m; ++k)
                if (ind.order[k] >= 0 && ind.order[k] < n)
                    ind.orientation[ind.order[k]] ^= 1;
        int32_t px;
        int32_t py;
        piece_sides(q, px, py);

        const int32_t gi = choice.record.waste_index;
        const t_sheet_waste& g = buf.wastes[gi];
        // The direction is read before the placement changes the waste; each placement function
        // works from its own copy of the waste.
        const int32_t p = int32_t((int64_t(g.level) + par.first_direction_multi_stages) % 2);
        if (table) {
            place_block(gi, d, p, S, e, px, py);
        } else if (g.level == 0 && g.in_strip == 0) {
            // The uncut remainder: the first direction decides by its parity,
            // so that every value places the pieces it chose.
            if (p == 0)
                place_row_on_remainder(gi, d, e, px, py);
            else
                place_column_on_remainder(gi, d, S, px, py);
        } else {
            place_single_piece(gi, d, p, px, py);
        }
        // The block's m positions are consumed together.
        return m;
    }
};

}  // namespace

// With no factor table, blocks are rows or columns on the remainder and single pieces elsewhere.
void decode_individual_single_piece_strips(t_sheet_individual_2& individual, const t_sheet_part* candidates,
                                           const t_sheet_stock& sheet, const t_sheet_parameters& parameters,
                                           const t_staged_decode_buffers& buffers)
{
    t_staged_decoder decoder(individual, candidates, sheet, parameters, buffers, nullptr);
    decoder.run();
}

// Blocks are grids of rows by columns drawn from the factor pair table.
void decode_individual_blocks(t_sheet_individual_2& individual, const t_sheet_part* candidates,
                              const t_sheet_stock& sheet, const t_factor_pair_table& table,
                              const t_sheet_parameters& parameters, const t_staged_decode_buffers& buffers)
{
    t_staged_decoder decoder(individual, candidates, sheet, parameters, buffers, &table);
    decoder.run();
}
