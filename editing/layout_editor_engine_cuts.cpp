// Deleting cuts and changing cut directions. A cut that no piece needs can be
// deleted, joining the wastes beside it. At a junction, where a cut line P
// ends on a continuous cut K, the direction change makes P's line run through
// K and splits K there; where P has no continuation Q on K's other face, the
// waste there is first split on P's line so that the new cut serves as Q.
#include "editing/layout_editor_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "foundation/point.h"

// delete_cut copies the cut record before calling this, because merge_wastes_beside_cut still
// needs the deleted cut's geometry afterwards.
void erase_cut(t_sheet_layout& layout, int32_t index) { erase_entry(layout.cuts, layout.num_cuts, index); }

void t_layout_editor_engine::notify_change()
{
    // While notify is 0 no callback fires, so callers that clear it can make several edits and
    // report them once; on_change_first is always called before on_change.
    if (!notify)
        return;
    on_change_first.call();
    on_change.call();
}

void t_layout_editor_engine::can_delete_cut(int32_t index, uint8_t& ok)
{
    ok = 0;
    // On a missing layout or an index outside 0..num_cuts-1, ok stays 0.
    if (!layout || index < 0 || index >= layout->num_cuts)
        return;
    // cut_marks is rebuilt as one zeroed byte per current cut for cut_is_removable's use, then
    // freed and nulled right after, so marks never outlive the query and always match num_cuts at
    // the time of the test.
    delete[] cut_marks;
    cut_marks = new uint8_t[static_cast<size_t>(layout->num_cuts)]();
    ok = cut_is_removable(layout->cuts[index]) ? 1 : 0;
    delete[] cut_marks;
    cut_marks = nullptr;
}

void t_layout_editor_engine::delete_cut(int32_t index)
{
    // With the guard closed nothing happens, not even finish_edit; an invalid index or a cut that
    // a piece still needs still ends in finish_edit, with the layout unchanged.
    if (!guard_open() || !layout)
        return;
    if (index >= 0 && index < layout->num_cuts) {
        delete[] cut_marks;
        cut_marks = new uint8_t[static_cast<size_t>(layout->num_cuts)]();
        const bool removable = cut_is_removable(layout->cuts[index]);
        delete[] cut_marks;
        cut_marks = nullptr;
        if (removable) {
            // A copy is taken because erase_cut removes the slot, while merge_wastes_beside_cut
            // needs the cut's position and thickness to find the wastes beside it.
            const t_sheet_cut cut = layout->cuts[index];
            erase_cut(*layout, index);
            merge_wastes_beside_cut(cut);
            // Joined wastes can be larger than any before, so area_max1 is recomputed.
            update_area_max1();
        }
    }
    finish_edit();
}

// Returns the first waste in array order whose rectangle int_in_range accepts for both
// coordinates, or -1; layout is used unchecked, so callers test it first.
int32_t t_layout_editor_engine::waste_at(int32_t x, int32_t y) const
{
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_sheet_waste& w = layout->wastes[i];
        if (int_in_range(x, w.top_x, w.bottom_x) && int_in_range(y, w.top_y, w.bottom_y))
            return i;
    }
    return -1;
}

bool t_layout_editor_engine::waste_split_fits(const t_sheet_waste& waste, int32_t x, int32_t y, int32_t direction,
                                              int32_t thickness) const
{
    // Both sides keep an area: a cut on the waste's own edge would lie on the
    // line that already closes it.
    if (direction == 2) {
        const int32_t m = parameters.minimal_break_length;
        // Direction 2 is a vertical cut at x: x must lie strictly inside, the right side must
        // still start before bottom_x after the band, and both sides keep the minimal break.
        // Example: waste x 0..100, thickness 4, break 10: x 50 fits; x 92 fails since 100 - 92 = 8
        // < 10; x 97 fails since 97 + 4 > 100. The 64-bit sums cannot overflow near INT32_MAX.
        return int64_t(waste.bottom_x) > int64_t(x) + thickness && x > waste.top_x &&
               int64_t(x) - waste.top_x >= m && int64_t(waste.bottom_x) - x >= m;
    }
    // Any other direction (the callers let only 1 through) is a horizontal cut at y, tested the
    // same way against the minimal break width.
    const int32_t m = parameters.minimal_break_width;
    return int64_t(waste.bottom_y) > int64_t(y) + thickness && y > waste.top_y && int64_t(y) - waste.top_y >= m &&
           int64_t(waste.bottom_y) - y >= m;
}

void t_layout_editor_engine::can_split_waste(int32_t x, int32_t y, int32_t direction, int32_t thickness, uint8_t& ok)
{
    ok = 0;
    // The band may be anything from 0 up to one kerf; apply_direction_change passes the thickness
    // of the cut P that the new cut continues.
    if (!guard_open() || !layout || thickness < 0 || thickness > parameters.cutter_thickness)
        return;
    if (direction != 1 && direction != 2)
        return;
    const int32_t w = waste_at(x, y);
    if (w >= 0)
        ok = waste_split_fits(layout->wastes[w], x, y, direction, thickness) ? 1 : 0;
}

void t_layout_editor_engine::split_waste(int32_t x, int32_t y, int32_t direction, int32_t thickness, uint8_t& ok,
                                         int32_t& new_cut)
{
    // With the guard closed, ok and new_cut are not written, so callers preset them
    // (apply_direction_change starts them at 0 and -1).
    if (!guard_open())
        return;
    ok = 0;
    new_cut = -1;
    // A bad thickness or direction still calls notify_change though nothing changed; a missing
    // layout returns without notifying.
    if (thickness < 0 || thickness > parameters.cutter_thickness || (direction != 1 && direction != 2)) {
        notify_change();
        return;
    }
    if (!layout)
        return;
    const int32_t w = waste_at(x, y);
    if (w < 0 || !waste_split_fits(layout->wastes[w], x, y, direction, thickness)) {
        notify_change();
        return;
    }
    ok = 1;
    // The waste is copied because append_waste may move the waste array, which would leave a
    // reference dangling.
    const t_sheet_waste waste = layout->wastes[w];
    // The new cut runs across the whole waste; each side becomes a waste
    // (a side without area is no waste).
    if (direction == 2) {
        // Example: waste x 0..100, y 0..60, x = 40, thickness 4: the cut runs (40,0)-(40,60) and
        // the wastes become x 0..40 and x 44..100.
        new_cut = append_cut(x, waste.top_y, x, waste.bottom_y);
        layout->cuts[new_cut].thickness = thickness;
        append_waste(waste.top_x, waste.top_y, x, waste.bottom_y);
        append_waste(x + thickness, waste.top_y, waste.bottom_x, waste.bottom_y);
    } else {
        new_cut = append_cut(waste.top_x, y, waste.bottom_x, y);
        layout->cuts[new_cut].thickness = thickness;
        append_waste(waste.top_x, waste.top_y, waste.bottom_x, y);
        append_waste(waste.top_x, y + thickness, waste.bottom_x, waste.bottom_y);
    }
    // The old waste goes only after both appends: the new wastes sit after index w, so w still
    // names the split waste, and removing a waste does not touch cut indices, so new_cut stays
    // valid.
    remove_waste(w);
    update_area_max1();
    notify_change();
}

// Picks, among three distinct cuts, the one K whose orientation differs from the other two; P and
// Q follow a fixed order (K first: P second, Q third; K second: P first, Q third; K third: P
// second, Q first). Three parallel cuts fail. The thickness test reads the second and third
// arguments as given, before roles are known.
bool t_layout_editor_engine::continuous_roles(int32_t first, int32_t second, int32_t third, int32_t& k, int32_t& p,
                                              int32_t& q) const
{
    const int32_t n = layout->num_cuts;
    if (first < 0 || first >= n || second < 0 || second >= n || third < 0 || third >= n)
        return false;
    if (first == second || first == third || second == third)
        return false;
    const t_sheet_cut* cuts = layout->cuts;
    if (cuts[second].thickness != cuts[third].thickness)
        return false;
    auto horizontal = [&](int32_t i) { return cuts[i].top_y == cuts[i].bottom_y; };
    if (horizontal(first) != horizontal(second) && horizontal(first) != horizontal(third)) {
        k = first;
        p = second;
        q = third;
    } else if (horizontal(second) != horizontal(first) && horizontal(second) != horizontal(third)) {
        k = second;
        p = first;
        q = third;
    } else if (horizontal(third) != horizontal(first) && horizontal(third) != horizontal(second)) {
        k = third;
        p = second;
        q = first;
    } else {
        return false;
    }
    const t_sheet_cut& K = cuts[k];
    const t_sheet_cut& P = cuts[p];
    const t_sheet_cut& Q = cuts[q];
    const int32_t kerf = parameters.cutter_thickness;
    // The new line's band takes the place of K's band where it crosses, so
    // it must be one kerf thick, and both parts of K must keep a length.
    if (P.thickness != kerf)
        return false;
    // For a horizontal K at y with band y..y+thickness, P must end on the near face and Q start at
    // the far face, or the mirror; equal tops fail. Example: K x 0..200 at y 100, thickness 4,
    // kerf 4; P at x 50, y 0..100; Q at x 50, y 104..300 qualifies, since 0 < 50 and 54 < 200.
    if (horizontal(k)) {
        const int32_t y = K.top_y;
        const int64_t far_face = int64_t(y) + K.thickness;
        if (P.top_y < Q.top_y) {
            if (P.bottom_y != y || Q.top_y != far_face)
                return false;
        } else if (Q.top_y < P.top_y) {
            if (P.top_y != far_face || Q.bottom_y != y)
                return false;
        } else {
            return false;
        }
        // P and Q must share one position, taken from P.
        const int32_t x = P.top_x;
        return Q.top_x == x && int_in_range(x, K.top_x, K.bottom_x) && K.top_x < x &&
               int64_t(x) + kerf < K.bottom_x;
    }
    // The vertical K case mirrors the horizontal one with x and y exchanged.
    const int32_t x = K.top_x;
    const int64_t far_face = int64_t(x) + K.thickness;
    if (P.top_x < Q.top_x) {
        if (P.bottom_x != x || Q.top_x != far_face)
            return false;
    } else if (Q.top_x < P.top_x) {
        if (P.top_x != far_face || Q.bottom_x != x)
            return false;
    } else {
        return false;
    }
    const int32_t y = P.top_y;
    return Q.top_y == y && int_in_range(y, K.top_y, K.bottom_y) && K.top_y < y && int64_t(y) + kerf < K.bottom_y;
}

void t_layout_editor_engine::make_cut_continuous(int32_t first, int32_t second, int32_t third, uint8_t& ok,
                                                 int32_t& p_index, int32_t& k_index, int32_t& q_index)
{
    ok = 0;
    // Runs only outside insert mode with the guard open; finish_edit follows on every path except
    // a missing layout, including a closed guard or roles that do not fit.
    if (insert_mode <= 0 && guard_open()) {
        if (!layout)
            return;
        int32_t k = -1, p = -1, q = -1;
        if (continuous_roles(first, second, third, k, p, q)) {
            // These are references into the cut array, so the writes below edit the three records
            // in place and their indices keep their meaning.
            t_sheet_cut& K = layout->cuts[k];
            t_sheet_cut& P = layout->cuts[p];
            t_sheet_cut& Q = layout->cuts[q];
            const int32_t kerf = parameters.cutter_thickness;
            if (K.top_y == K.bottom_y) {
                // P runs through K to Q's far end; Q then holds K after P.
                if (P.top_y < Q.top_y)
                    P.bottom_y = Q.bottom_y;
                else
                    P.top_y = Q.top_y;
                // P is lengthened first, while Q still holds its own far end.
                const int32_t x = P.top_x;
                // Q takes a copy of K before K is shortened, so Q keeps K's original far end, line
                // and thickness.
                Q = K;
                // With the example in continuous_roles: P becomes x 50, y 0..300; K becomes x
                // 0..50; Q becomes x 54..200 on K's line.
                K.bottom_x = x;
                Q.top_x = x + kerf;
            } else {
                if (P.top_x < Q.top_x)
                    P.bottom_x = Q.bottom_x;
                else
                    P.top_x = Q.top_x;
                const int32_t y = P.top_y;
                Q = K;
                K.bottom_y = y;
                Q.top_y = y + kerf;
            }
            // The three indices are written only on success; otherwise the caller's values stay.
            ok = 1;
            p_index = p;
            k_index = k;
            q_index = q;
        }
    }
    finish_edit();
}

bool t_layout_editor_engine::find_junction(int32_t index, int32_t click_x, int32_t click_y,
                                           t_junction& junction) const
{
    // Near-face cuts (side 0) are searched before far-face ones, so a match on side 0 wins even
    // when a far-face cut lies nearer the click; layout and index are not checked here.
    const t_sheet_cut& K = layout->cuts[index];
    const bool k_horizontal = K.top_y == K.bottom_y;
    // K's line and range; the perpendicular cuts are measured along the range.
    const int32_t line = k_horizontal ? K.top_y : K.top_x;
    const int32_t low = k_horizontal ? K.top_x : K.top_y;
    const int32_t high = k_horizontal ? K.bottom_x : K.bottom_y;
    const int32_t click = k_horizontal ? click_x : click_y;
    const int64_t far_face = int64_t(line) + K.thickness;

    // A cut perpendicular to K: its position along K, and its two ends
    // across K.
    auto position = [&](const t_sheet_cut& c) { return k_horizontal ? c.top_x : c.top_y; };
    auto start = [&](const t_sheet_cut& c) { return k_horizontal ? c.top_y : c.top_x; };
    auto end = [&](const t_sheet_cut& c) { return k_horizontal ? c.bottom_y : c.bottom_x; };
    auto perpendicular = [&](const t_sheet_cut& c) { return (c.top_y == c.bottom_y) != k_horizontal; };

    for (int side = 0; side < 2; side++) {
        // Side 0: cuts ending on K's near face; side 1: starting at its far face.
        auto on_side = [&](const t_sheet_cut& c, int s) {
            return s == 0 ? end(c) == line : int64_t(start(c)) == far_face;
        };
        // A candidate must lie strictly nearer the click than K's own length; on equal distance
        // the lower index stays.
        int64_t best = std::llabs(int64_t(low) - high);
        int32_t p = -1;
        for (int32_t i = 0; i < layout->num_cuts; i++) {
            const t_sheet_cut& c = layout->cuts[i];
            if (i == index || !perpendicular(c) || !on_side(c, side) || !int_in_range(position(c), low, high))
                continue;
            const int64_t d = std::llabs(int64_t(position(c)) - click);
            if (d < best) {
                best = d;
                p = i;
            }
        }
        if (p < 0)
            continue;
        const int32_t at = position(layout->cuts[p]);
        junction.p_index = p;
        // cross_index is the existing continuation Q on the opposite face at P's position, with P
        // itself excluded, or -1.
        junction.cross_index = cut_on_face(index, 1 - side, at, p);
        // The split point lies one unit inside the far side, on P's line.
        const int32_t across = side == 0 ? int32_t(far_face + 1) : line - 1;
        junction.split_x = k_horizontal ? at : across;
        junction.split_y = k_horizontal ? across : at;
        junction.split_direction = k_horizontal ? 2 : 1;
        return true;
    }
    return false;
}

int32_t t_layout_editor_engine::cut_on_face(int32_t index, int32_t side, int32_t at, int32_t skip) const
{
    // Returns the first cut other than index and skip that is perpendicular to K, sits at position
    // at, and ends on K's line (side 0) or starts at its far face (side 1); unlike find_junction
    // it does not check that at lies within K's range.
    const t_sheet_cut& K = layout->cuts[index];
    const bool k_horizontal = K.top_y == K.bottom_y;
    const int32_t line = k_horizontal ? K.top_y : K.top_x;
    const int64_t far_face = int64_t(line) + K.thickness;
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        const t_sheet_cut& c = layout->cuts[i];
        if (i == index || i == skip || (c.top_y == c.bottom_y) == k_horizontal)
            continue;
        const int32_t position = k_horizontal ? c.top_x : c.top_y;
        const int32_t start = k_horizontal ? c.top_y : c.top_x;
        const int32_t end = k_horizontal ? c.bottom_y : c.bottom_x;
        if (position == at && (side == 0 ? end == line : int64_t(start) == far_face))
            return i;
    }
    return -1;
}

bool t_layout_editor_engine::find_cross(int32_t index, int32_t& first, int32_t& second) const
{
    // Scans cuts in index order for a perpendicular one within K's range that touches either face
    // and has a partner at the same position on the other face; first gets the scanned cut, second
    // its partner, and both stay untouched when nothing is found.
    const t_sheet_cut& K = layout->cuts[index];
    const bool k_horizontal = K.top_y == K.bottom_y;
    const int32_t line = k_horizontal ? K.top_y : K.top_x;
    const int32_t low = k_horizontal ? K.top_x : K.top_y;
    const int32_t high = k_horizontal ? K.bottom_x : K.bottom_y;
    const int64_t far_face = int64_t(line) + K.thickness;
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        const t_sheet_cut& c = layout->cuts[i];
        if (i == index || (c.top_y == c.bottom_y) == k_horizontal)
            continue;
        const int32_t position = k_horizontal ? c.top_x : c.top_y;
        const int32_t start = k_horizontal ? c.top_y : c.top_x;
        const int32_t end = k_horizontal ? c.bottom_y : c.bottom_x;
        if (!int_in_range(position, low, high))
            continue;
        int32_t other = -1;
        if (end == line)
            other = cut_on_face(index, 1, position, i);
        else if (int64_t(start) == far_face)
            other = cut_on_face(index, 0, position, i);
        if (other >= 0) {
            first = i;
            second = other;
            return true;
        }
    }
    return false;
}

void t_layout_editor_engine::is_cut_crossed(int32_t index, uint8_t& crossed)
{
    crossed = 0;
    // Nothing is reported in insert mode, for fewer than two cuts or for a bad index; unlike the
    // editing calls this does not check the guard.
    if (insert_mode > 0 || !layout || layout->num_cuts < 2 || index < 0 || index >= layout->num_cuts)
        return;
    int32_t first = -1, second = -1;
    crossed = find_cross(index, first, second) ? 1 : 0;
}

uint8_t t_layout_editor_engine::change_crossings(int32_t index)
{
    // The crossing found first becomes P and runs through, the cut at index becomes K and is
    // split, then each part recurses for further crossings; the result is 1 when this first join
    // succeeds, whatever the deeper calls return.
    int32_t first = -1, second = -1;
    if (!find_cross(index, first, second))
        return 0;
    // Copies, since make_cut_continuous rewrites these slots.
    const t_sheet_cut old_line = layout->cuts[index];
    const t_sheet_cut crossing = layout->cuts[first];
    uint8_t ok = 0;
    int32_t p = -1, k = -1, q = -1;
    // index goes first so continuous_roles takes it as K, the one of odd orientation; the crossing
    // cut is P and must be one kerf thick.
    make_cut_continuous(index, first, second, ok, p, k, q);
    if (!ok)
        return 0;
    // The two parts of the old line, found again by their records: the
    // clean-up that ends every join may have renumbered the cuts.
    const int32_t kerf = parameters.cutter_thickness;
    t_sheet_cut before = old_line;
    t_sheet_cut after = old_line;
    if (old_line.top_y == old_line.bottom_y) {
        // These match K and Q as make_cut_continuous leaves them. Example: old line x 0..200,
        // crossing at x 50, kerf 4: before x 0..50, after x 54..200.
        before.bottom_x = crossing.top_x;
        after.top_x = crossing.top_x + kerf;
    } else {
        before.bottom_y = crossing.top_y;
        after.top_y = crossing.top_y + kerf;
    }
    for (const t_sheet_cut& part : {before, after}) {
        for (int32_t i = 0; i < layout->num_cuts; i++) {
            // Each part recurses at its first matching record only.
            if (same_cut(layout->cuts[i], part)) {
                change_crossings(i);
                break;
            }
        }
    }
    return 1;
}

void t_layout_editor_engine::change_cut_line_direction(int32_t index, uint8_t& changed)
{
    changed = 0;
    if (insert_mode > 0 || !guard_open() || !layout)
        return;
    // notify stays 0 through the chain of joins, so notify_change keeps quiet until the final
    // finish_edit; afterwards it is set to 1, not to an earlier value.
    notify = 0;
    if (index >= 0 && index < layout->num_cuts) {
        // As for the direction change at a click: a change that would leave
        // the cuts no guillotine tree is taken back.
        const bool guillotine = cuts_form_guillotine_tree();
        t_saved_layout saved;
        // One snapshot covers the whole chain of joins, so a rejected change undoes every split at
        // once.
        saved.save(*layout);
        changed = change_crossings(index);
        if (changed && guillotine && !cuts_form_guillotine_tree()) {
            saved.restore(*layout);
            changed = 0;
        }
    }
    notify = 1;
    finish_edit();
}

namespace {

// 64-bit bounds keep a cut's position plus its thickness from overflowing.
struct t_region {
    int64_t x1, y1, x2, y2;
};

// Whether the cuts (indices into cuts) form a guillotine tree over the region
// and each region that no cut divides holds at most one of the pieces
// (indices into pieces, each going with the part its top corner lies in).
// The regions that no cut divides are collected into leaves when given.
bool guillotine_region(const t_sheet_layout& layout, const t_region& r, const std::vector<int32_t>& inside,
                       const std::vector<int32_t>& pieces, std::vector<std::pair<t_region, size_t>>* leaves)
{
    // A region with no cut left is a leaf: it is recorded with its piece count and passes only
    // with at most one piece.
    if (inside.empty()) {
        if (leaves)
            leaves->push_back({r, pieces.size()});
        return pieces.size() <= 1;
    }
    const t_sheet_cut* cuts = layout.cuts;
    // Each cut in the region is tried as the dividing cut; it must run exactly from edge to edge
    // of the region and lie within it.
    for (const int32_t candidate : inside) {
        const t_sheet_cut& c = cuts[candidate];
        const bool horizontal = c.top_y == c.bottom_y;
        t_region before = r;
        t_region behind = r;
        if (horizontal && c.top_x == r.x1 && c.bottom_x == r.x2 && c.top_y >= r.y1 && c.top_y <= r.y2) {
            before.y2 = c.top_y;
            // The far part starts after the cut's band, capped at the region's end, with a
            // negative thickness counted as 0. Example: region y 0..500, cut at y 200, thickness
            // 4: parts y 0..200 and y 204..500.
            behind.y1 = std::min<int64_t>(int64_t(c.top_y) + std::max(c.thickness, 0), r.y2);
        } else if (!horizontal && c.top_y == r.y1 && c.bottom_y == r.y2 && c.top_x >= r.x1 && c.top_x <= r.x2) {
            before.x2 = c.top_x;
            behind.x1 = std::min<int64_t>(int64_t(c.top_x) + std::max(c.thickness, 0), r.x2);
        } else {
            continue;
        }
        std::vector<int32_t> in_before;
        std::vector<int32_t> in_behind;
        bool clean = true;
        // Every other cut must fall wholly inside one part; a cut reaching over the line rules
        // this candidate out.
        for (const int32_t k : inside) {
            if (k == candidate)
                continue;
            const t_sheet_cut& o = cuts[k];
            auto within = [&](const t_region& q) {
                return o.top_x >= q.x1 && o.bottom_x <= q.x2 && o.top_y >= q.y1 && o.bottom_y <= q.y2;
            };
            if (within(before))
                in_before.push_back(k);
            else if (within(behind))
                in_behind.push_back(k);
            else {
                clean = false;
                break;
            }
        }
        if (!clean)
            continue;
        std::vector<int32_t> pieces_before;
        std::vector<int32_t> pieces_behind;
        // Pieces are only sorted by whether their top corner lies before the cut's line; they are
        // not checked to fit in the part.
        for (const int32_t k : pieces) {
            const t_sheet_piece& p = layout.pieces[k];
            const bool first = horizontal ? p.top_y < c.top_y : p.top_x < c.top_x;
            (first ? pieces_before : pieces_behind).push_back(k);
        }
        // The first clean candidate decides the result: when its parts fail, no other candidate is
        // tried, and leaves already recorded stay in the list.
        return guillotine_region(layout, before, in_before, pieces_before, leaves) &&
               guillotine_region(layout, behind, in_behind, pieces_behind, leaves);
    }
    // No cut spans the region, so it cannot be divided.
    return false;
}

} // namespace

bool t_layout_editor_engine::cuts_form_guillotine_tree() const
{
    // Without a layout there are no cuts to break the tree, so it counts as one.
    if (!layout)
        return true;
    std::vector<int32_t> cuts;
    for (int32_t i = 0; i < layout->num_cuts; i++)
        cuts.push_back(i);
    std::vector<int32_t> pieces;
    for (int32_t i = 0; i < layout->num_pieces; i++)
        pieces.push_back(i);
    // The root region is the whole sheet, 0..length by 0..width, holding every cut and piece.
    return guillotine_region(*layout, t_region{0, 0, sheet.length, sheet.width}, cuts, pieces, nullptr);
}

void t_layout_editor_engine::join_wastes_of_free_regions()
{
    // Nothing is joined unless the cuts form a guillotine tree, since leaves are used only after a
    // successful check.
    if (!layout || layout->num_wastes <= 0)
        return;
    std::vector<int32_t> cuts;
    for (int32_t i = 0; i < layout->num_cuts; i++)
        cuts.push_back(i);
    std::vector<int32_t> pieces;
    for (int32_t i = 0; i < layout->num_pieces; i++)
        pieces.push_back(i);
    std::vector<std::pair<t_region, size_t>> leaves;
    if (!guillotine_region(*layout, t_region{0, 0, sheet.length, sheet.width}, cuts, pieces, &leaves))
        return;
    for (const auto& leaf : leaves) {
        // Regions holding a piece keep their wastes as they are.
        if (leaf.second != 0)
            continue;
        // A region bounded by a cut inside a trim: its waste stops at the
        // trim's line (see keep_within_trims).
        const t_region& whole = leaf.first;
        int32_t x1 = int32_t(whole.x1), y1 = int32_t(whole.y1), x2 = int32_t(whole.x2), y2 = int32_t(whole.y2);
        keep_within_trims(x1, y1, x2, y2);
        const t_region r{x1, y1, x2, y2};
        // A region that keep_within_trims leaves empty is skipped with its wastes untouched.
        if (r.x2 <= r.x1 || r.y2 <= r.y1)
            continue;
        // The wastes inside this region without pieces; the first becomes the
        // whole region, the others go.
        int32_t first = -1;
        // Wastes are matched against the unclamped region. remove_waste moves later wastes down
        // one place, so i stays put after a removal, and first always lies before i, so its index
        // stays valid.
        for (int32_t i = 0; i < layout->num_wastes;) {
            const t_sheet_waste& w = layout->wastes[i];
            if (w.top_x >= whole.x1 && w.bottom_x <= whole.x2 && w.top_y >= whole.y1 && w.bottom_y <= whole.y2) {
                if (first < 0) {
                    first = i;
                    i++;
                } else {
                    remove_waste(i);
                }
            } else {
                i++;
            }
        }
        if (first < 0)
            continue;
        // The kept waste takes the clamped corners and so covers the whole region within the
        // trims.
        set_waste_corners(layout->wastes[first], int32_t(r.x1), int32_t(r.y1), int32_t(r.x2), int32_t(r.y2));
    }
}

uint8_t t_layout_editor_engine::apply_direction_change(int32_t index, int32_t click_x, int32_t click_y)
{
    // With an existing continuation Q it joins P through K at once; otherwise it first splits the
    // waste beyond K on P's line with P's thickness, so the new cut matches P as continuous_roles
    // needs, and joins with that. layout must be non-null; the callers check it.
    t_junction junction;
    if (index < 0 || index >= layout->num_cuts || !find_junction(index, click_x, click_y, junction))
        return 0;
    uint8_t joined = 0;
    int32_t p = -1, k = -1, q = -1;
    if (junction.cross_index >= 0) {
        make_cut_continuous(index, junction.p_index, junction.cross_index, joined, p, k, q);
        return joined;
    }
    uint8_t split = 0;
    int32_t new_cut = -1;
    // split and new_cut start at 0 and -1 because split_waste leaves them unwritten when its guard
    // is closed.
    split_waste(junction.split_x, junction.split_y, junction.split_direction,
                layout->cuts[junction.p_index].thickness, split, new_cut);
    if (split)
        make_cut_continuous(index, junction.p_index, new_cut, joined, p, k, q);
    else
        remove_unused_cuts();
    return joined;
}

void t_layout_editor_engine::can_change_cut_direction(int32_t index, int32_t click_x, int32_t click_y, uint8_t& ok)
{
    ok = 0;
    if (insert_mode > 0 || !guard_open() || !layout || index < 0 || index >= layout->num_cuts)
        return;
    t_junction junction;
    // The junction is looked up first so that a click with no junction returns without saving and
    // restoring.
    if (!find_junction(index, click_x, click_y, junction))
        return;
    // The change is tried on the layout and taken back: it is offered only
    // where it joins the line and keeps the cuts a guillotine tree.
    const bool guillotine = cuts_form_guillotine_tree();
    t_saved_layout saved;
    saved.save(*layout);
    // notify is saved and put back as it was, so a query never reports a change; the layout is
    // restored whether or not the trial succeeded.
    const uint8_t saved_notify = notify;
    notify = 0;
    ok = apply_direction_change(index, click_x, click_y);
    if (ok && guillotine && !cuts_form_guillotine_tree())
        ok = 0;
    saved.restore(*layout);
    notify = saved_notify;
}

void t_layout_editor_engine::change_cut_direction(int32_t index, int32_t click_x, int32_t click_y, uint8_t& result)
{
    notify = 0;
    result = 0;
    if (insert_mode <= 0 && guard_open()) {
        if (!layout) {
            // With no layout notify returns to 1 and no change is reported.
            notify = 1;
            return;
        }
        // A change that would leave the cuts no guillotine tree (the joined
        // line ends inside its region while the cut it crossed is split) is
        // taken back.
        const bool guillotine = cuts_form_guillotine_tree();
        t_saved_layout saved;
        saved.save(*layout);
        result = apply_direction_change(index, click_x, click_y);
        // A failed change is restored too, since a split made before a failing join would
        // otherwise stay in the layout.
        if (!result || (guillotine && !cuts_form_guillotine_tree())) {
            saved.restore(*layout);
            result = 0;
        }
    }
    // remove_unused_cuts runs on every path with a layout, even in insert mode or with the guard
    // closed, and notify_change then reports once.
    remove_unused_cuts();
    notify = 1;
    notify_change();
}
