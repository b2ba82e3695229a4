// A random editing driver for the layout editing engine: from one seed it
// makes a sheet, a kerf and the cutting parameters, then runs a sequence of
// insertions, removals and moves (and, when asked, cut deletions and changes
// of cut direction) and checks the layout after every operation. Same seed,
// same run. Plain code shared by the editor tests and the long runner under
// bench/.
#ifndef TREVALO_TESTS_EDITING_LAYOUT_EDITOR_RANDOM_DRIVER_H
#define TREVALO_TESTS_EDITING_LAYOUT_EDITOR_RANDOM_DRIVER_H

#include <cstdint>
#include <set>
#include <string>

#include "editing/layout_editor_engine.h"
#include "layout_editor_invariant.h"

namespace editor_random {

struct t_driver_options {
    int32_t kerf = -1;          // -1: drawn from the seed (0 to 6)
    bool trims = false;         // random trims on the sheet edges
    bool staged = false;        // insert mode 2
    bool breaks = false;        // random minimal break width and length
    bool free_direction = false;  // random directions 0, 1, 2 instead of 0 only
    bool cut_edits = false;     // also delete cuts and change cut directions
    int operations = 60;
};

// A small fixed generator (splitmix64), the same on every platform.
struct t_random {
    uint64_t state;
    explicit t_random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi]; lo when hi <= lo.
    int32_t in(int32_t lo, int32_t hi) { return hi <= lo ? lo : lo + int32_t(next() % uint64_t(int64_t(hi) - lo + 1)); }
    bool chance(int percent) { return in(0, 99) < percent; }
};

struct t_driver_result {
    std::string problems;  // empty when every step was sound
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int failed_moves = 0;
    int cut_edits = 0;
    int direction_changes = 0;
};

// Runs one seed on the given engine (which it loads itself).
inline t_driver_result run_random_edits(t_layout_editor_engine& engine, uint64_t seed, const t_driver_options& options)
{
    using namespace editor_invariant;
    t_driver_result result;
    t_random rnd(seed);
    // The sheet is drawn first and every later step draws from the same generator, so the order of
    // the draws fixes the whole run: reordering or adding a draw changes what every seed produces.
    const int32_t L = rnd.in(20, 3000);
    const int32_t W = rnd.in(20, 3000);
    const int32_t kerf = options.kerf >= 0 ? options.kerf : rnd.in(0, 6);
    int32_t trims[4] = {0, 0, 0, 0};
    // Each of the four trims is 0 with a chance of 30 percent, otherwise 1 to 20, and they go to
    // set_sheet in array order.
    if (options.trims)
        for (int32_t& t : trims)
            t = rnd.chance(30) ? 0 : rnd.in(1, 20);

    engine.set_insert_mode(options.staged ? 2 : 0);
    engine.set_cutter_thickness(kerf);
    engine.set_minimal_break_width(options.breaks ? rnd.in(0, 20) : 0);
    engine.set_minimal_break_length(options.breaks ? rnd.in(0, 20) : 0);
    engine.set_maximal_cut_length(0);
    engine.parameters.maximal_cut_length = 0;
    engine.set_first_direction_multi_stages(uint8_t(rnd.in(0, 1)));
    engine.set_sheet(L, W, trims[0], trims[1], trims[2], trims[3]);
    // The layout starts as one waste covering the sheet from (0, 0) to (L, W), with no pieces and
    // no cuts, which the tree check after each step takes as a valid start.
    engine.set_number_of_pieces(0);
    engine.set_number_of_wastes(1);
    engine.set_waste(0, 0, 0, L, W);
    engine.set_number_of_cuts(0);

    // Each inserted piece gets a fresh value, since next_user advances on every attempt, refused
    // ones included; removal erases one copy through find, and after each step the set must equal
    // the user data of the engine's pieces.
    std::multiset<int64_t> users;  // the user data of the pieces in the layout
    int64_t next_user = 1000;
    std::string history = "seed " + std::to_string(seed) + " sheet " + std::to_string(L) + " x " +
                          std::to_string(W) + " kerf " + std::to_string(kerf) + " trims " +
                          std::to_string(trims[0]) + " " + std::to_string(trims[1]) + " " +
                          std::to_string(trims[2]) + " " + std::to_string(trims[3]) + " breaks " +
                          std::to_string(engine.get_minimal_break_width()) + " " +
                          std::to_string(engine.get_minimal_break_length()) + "\n";

    // Filled at the start of every step, so a failure prints the layout as it was before the step
    // that broke it.
    t_snapshot before;
    // Only records the report; each caller returns right after, so the first problem ends the run
    // with the counters as they stand.
    auto fail = [&](const std::string& what) {
        result.problems = history + "-> " + what + "\nlayout before the step:\n" + snapshot_text(before);
    };

    // A piece size for a waste: often one that fills it or leaves a rest
    // about one kerf wide, where the cut rules have their edge cases.
    auto extent = [&](int32_t room) {
        // Kinds 0 to 2 each come one time in six: the full room, the room less 0 to kerf + 2, or
        // the room less the kerf and 0 to 25; kinds 3 to 5 draw uniformly. With room 100 and kerf
        // 3, kind 1 gives 95 to 100 and kind 2 gives 72 to 97.
        const int kind = rnd.in(0, 5);
        int32_t e;
        if (kind == 0)
            e = room;
        else if (kind == 1)
            e = room - rnd.in(0, kerf + 2);
        else if (kind == 2)
            e = room - kerf - rnd.in(0, 25);
        else
            e = rnd.in(1, room > 1 ? room : 1);
        // A small or zero room can leave e at or below 0, so sizes are clamped to at least 1.
        return e < 1 ? 1 : e;
    };
    // A pointed corner: inside a random waste, or anywhere on the sheet.
    auto target = [&](int32_t& x, int32_t& y, int32_t& plen, int32_t& pwid) {
        const int32_t wastes = engine.get_number_of_wastes();
        // The corner is drawn on the closed waste rectangle, so it can fall on the far edge, where
        // a piece of any size reaches past the waste. Sizes are drawn only when plen is not
        // positive, so a move keeps its piece's size and the split branch, passing 1, draws none.
        if (wastes > 0 && rnd.chance(85)) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            engine.get_waste(rnd.in(0, wastes - 1), x1, y1, x2, y2);
            x = rnd.in(x1, x2);
            y = rnd.in(y1, y2);
            if (plen <= 0) {
                plen = extent(x2 - x1);
                pwid = extent(y2 - y1);
            }
        } else {
            // Corners and sizes anywhere on the sheet let pieces run past the sheet edge or over
            // other pieces, to exercise refusals.
            x = rnd.in(0, L);
            y = rnd.in(0, W);
            if (plen <= 0) {
                plen = rnd.in(1, L);
                pwid = rnd.in(1, W);
            }
        }
    };

    for (int op = 0; op < options.operations; op++) {
        const int32_t pieces = engine.get_number_of_pieces();
        before = snapshot(engine);
        // Kept so that a failed move can be checked to restore the covered area exactly.
        const double covered_before = engine.get_covered_area();
        // Draws 0 to 39 insert, 40 to 54 remove, 55 to 84 move, and 85 to 99 edit cuts when
        // cut_edits is set, otherwise move. Among the cut edits, 85 to 89 delete, 90 to 92 split a
        // waste and 93 to 99 change a cut's direction.
        int kind = rnd.in(0, 99);
        // With no pieces, in(0, -1) would give index 0 for a remove or move of a piece that does
        // not exist, so the step becomes an insertion.
        if (pieces == 0 && kind >= 40)
            kind = 0;
        std::string step;
        if (kind < 40) {
            int32_t x = 0, y = 0, plen = 0, pwid = 0;
            target(x, y, plen, pwid);
            const uint8_t direction = options.free_direction ? uint8_t(rnd.in(0, 2)) : 0;
            const int64_t user = next_user++;
            step = "insert " + std::to_string(plen) + " x " + std::to_string(pwid) + " at " + std::to_string(x) + ", " +
                   std::to_string(y) + " direction " + std::to_string(direction);
            uint8_t can = 0;
            // The answer of can_insert_piece must match the outcome of insert_piece exactly.
            engine.can_insert_piece(x, y, x + plen, y + pwid, direction, can);
            int32_t used = 0, wa = 0, wb = 0, ca = 0, cb = 0;
            uint8_t ok = 0;
            engine.insert_piece(x, y, x + plen, y + pwid, 0, direction, user, used, wa, wb, ca, cb, ok);
            history += step + (ok ? " ok\n" : " refused\n");
            if (ok != can) {
                fail("insert answered " + std::to_string(ok) + " after can_insert_piece " + std::to_string(can));
                return result;
            }
            if (ok) {
                result.inserted++;
                users.insert(user);
                // A successful insertion must append its piece as the last record, with the asked
                // size and user data.
                const t_sheet_piece& p = engine.layout->pieces[engine.layout->num_pieces - 1];
                if (engine.layout->num_pieces != pieces + 1 || p.length != plen || p.width != pwid ||
                    p.user_data != user) {
                    fail("the inserted piece is not the last one with its size and user data");
                    return result;
                }
            } else if (!same_records(before, snapshot(engine)) || used != -1) {
                fail("a refused insertion changed the layout");
                return result;
            }
        } else if (kind < 55) {
            // One time in ten the index is -1 or one past the end; the engine must then change
            // nothing, which the checks after the step confirm.
            const int32_t index = rnd.chance(90) ? rnd.in(0, pieces - 1) : (rnd.chance(50) ? -1 : pieces);
            step = "remove " + std::to_string(index);
            history += step + "\n";
            if (index >= 0 && index < pieces) {
                // The user data is taken out before the record disappears, and only for an index
                // that names a piece.
                users.erase(users.find(engine.layout->pieces[index].user_data));
                result.removed++;
            }
            engine.remove_piece(index);
        } else if (kind < 85 || !options.cut_edits) {
            const int32_t index = rnd.in(0, pieces - 1);
            // Copied, not referenced, because the move can reorder the records.
            const t_sheet_piece moved = engine.layout->pieces[index];
            // A turned move swaps length and width; one time in five the piece stays at its own
            // corner.
            const bool turn = rnd.chance(30);
            int32_t plen = turn ? moved.width : moved.length;
            int32_t pwid = turn ? moved.length : moved.width;
            int32_t x = 0, y = 0;
            if (rnd.chance(20)) {
                x = moved.top_x;
                y = moved.top_y;
            } else {
                target(x, y, plen, pwid);
            }
            const uint8_t direction = options.free_direction ? uint8_t(rnd.in(0, 2)) : 0;
            step = "move " + std::to_string(index) + " as " + std::to_string(plen) + " x " + std::to_string(pwid) +
                   " to " + std::to_string(x) + ", " + std::to_string(y) + " direction " + std::to_string(direction);
            uint8_t ok = 7;
            engine.move_piece(index, x, y, x + plen, y + pwid, uint8_t(turn), direction, ok);
            history += step + (ok ? " ok\n" : " refused\n");
            // Whether the move succeeds or fails, notify must be set afterwards.
            if (!engine.notify) {
                fail("move_piece left notify clear");
                return result;
            }
            if (ok) {
                result.moved++;
                // A moved piece must end up as the last record, with the piece count unchanged.
                const t_sheet_piece& p = engine.layout->pieces[engine.layout->num_pieces - 1];
                if (engine.layout->num_pieces != pieces || p.length != plen || p.width != pwid ||
                    p.user_data != moved.user_data) {
                    fail("the moved piece is not the last one with its size and user data");
                    return result;
                }
            } else {
                result.failed_moves++;
                // A failed move must restore every field of every record and the exact covered
                // area.
                if (!same_records(before, snapshot(engine)) || engine.get_covered_area() != covered_before) {
                    fail("a failed move did not restore the layout");
                    return result;
                }
            }
        } else {
            // Counted whatever the outcome.
            result.cut_edits++;
            const int32_t cuts = engine.get_number_of_cuts();
            // With no cuts, both choices give an index that names no cut.
            const int32_t index = rnd.chance(95) ? rnd.in(0, cuts - 1) : cuts;
            if (kind < 90) {
                uint8_t can = 7;
                engine.can_delete_cut(index, can);
                step = "delete cut " + std::to_string(index);
                history += step + " answered " + std::to_string(can) + "\n";
                engine.delete_cut(index);
                // Checked one way only: a deletion that was allowed must lower the cut count,
                // while a refused one is left to the checks after the step.
                if (can == 1 && engine.get_number_of_cuts() >= cuts) {
                    fail("a cut that could be deleted stayed");
                    return result;
                }
            } else if (kind < 93) {
                // A waste split by hand leaves a cut that no piece needs,
                // which a later deletion or clean-up takes away again.
                int32_t x = 0, y = 0, plen = 1, pwid = 1;
                // Sizes of 1 make target draw no sizes, since only the corner is needed.
                target(x, y, plen, pwid);
                const int32_t direction = rnd.in(1, 2);
                uint8_t can = 7, ok = 7;
                int32_t new_cut = -2;
                // The new cut gets the run's kerf as its thickness, and the answer of
                // can_split_waste must match the result of split_waste.
                engine.can_split_waste(x, y, direction, kerf, can);
                engine.split_waste(x, y, direction, kerf, ok, new_cut);
                step = "split waste at " + std::to_string(x) + ", " + std::to_string(y) + " direction " +
                       std::to_string(direction);
                history += step + " answered " + std::to_string(can) + " result " + std::to_string(ok) + "\n";
                if (can != ok) {
                    fail("split_waste disagreed with can_split_waste");
                    return result;
                }
            } else {
                int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, t = 0;
                // For an index with no cut the corners stay 0, so the point is (0, 0); otherwise
                // the point is drawn on the cut's segment.
                engine.get_cut(index, x1, y1, x2, y2, t);
                const int32_t cx = rnd.in(x1, x2);
                const int32_t cy = rnd.in(y1, y2);
                uint8_t can = 7;
                engine.can_change_cut_direction(index, cx, cy, can);
                uint8_t done = 7;
                engine.change_cut_direction(index, cx, cy, done);
                step = "change direction of cut " + std::to_string(index) + " at " + std::to_string(cx) + ", " +
                       std::to_string(cy);
                history += step + " answered " + std::to_string(can) + " result " + std::to_string(done) + "\n";
                if (!engine.notify) {
                    fail("change_cut_direction left notify clear");
                    return result;
                }
                if (can != done) {
                    fail("change_cut_direction disagreed with can_change_cut_direction");
                    return result;
                }
                if (done)
                    result.direction_changes++;
            }
        }

        // Every edit keeps a guillotine tree of cuts that separates the
        // pieces (the sheet starts as one waste without cuts, which is one).
        // Not asked of free insertion with trims, whose trim cuts end where
        // the piece ends (the application loads no trims).
        const bool tree_asked = !options.trims || options.staged;
        // The tree check is skipped only for free insertion with trims, as the comment above
        // explains.
        if (tree_asked && !engine.cuts_form_guillotine_tree()) {
            fail("the cuts form no guillotine tree");
            return result;
        }
        // Checks the geometry: bounds, trims, overlaps, stored sizes and area.
        const std::string problems = check_editor_layout(engine);
        if (!problems.empty()) {
            fail(problems);
            return result;
        }
        // Comparing multisets finds user data that was lost, duplicated or changed on any piece.
        std::multiset<int64_t> now;
        double area = 0;
        for (int32_t i = 0; i < engine.get_number_of_pieces(); i++) {
            now.insert(engine.layout->pieces[i].user_data);
            // The sizes are integers, and with a sheet of at most 3000 x 3000 every sum fits
            // exactly in a double, so the covered area is compared with exact equality.
            area += double(engine.layout->pieces[i].length) * double(engine.layout->pieces[i].width);
        }
        if (now != users) {
            fail("the pieces do not keep their user data");
            return result;
        }
        if (area != engine.get_covered_area()) {
            fail("the covered area " + std::to_string(engine.get_covered_area()) + " is not the pieces' " +
                 std::to_string(area));
            return result;
        }
    }
    // Reaching the end means every step passed, so problems is empty.
    return result;
}

} // namespace editor_random

#endif
