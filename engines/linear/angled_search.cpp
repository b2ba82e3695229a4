/*
 * Fills one bar with pieces whose ends may be cut at an angle, using a random local search over
 * piece orders. order_fill walks one order and turns each piece whichever allowed way joins the
 * previous trailing angle most cheaply. It keeps only the prefix up to the last state whose waste
 * was acceptable. angled_fill seeds eight orders, then repeatedly swaps a few entries of each and
 * keeps a change only when fill_order_better rates it higher, copying the best fill's slots out as
 * the result. piece_positions replays a filled order through placed_joint, so each piece gets a
 * place on the bar with the same joint costs.
 */
#include "engines/linear/angled_search.h"

#include <cmath>

#include "engines/linear/angle_functions.h"
#include "engines/linear/bar_filler.h"
#include "foundation/tolerance.h"

void t_fill_order::release()
{
    // Leaves the object as freshly constructed, so both the destructor and a later allocate find a
    // null order.
    delete[] order;
    order = nullptr;
    placed_length = 0;
    first_flip = false;
    net_length = 0.0;
    used_length = 0.0;
}

void t_fill_order::allocate(int32_t n)
{
    delete[] order;
    // n <= 0 gives a null order, which order_fill and piece_positions treat as nothing to fill.
    order = n > 0 ? new int32_t[n] : nullptr;
    // Every entry starts at -1, which ends the order, so entries never set are never read as
    // pieces.
    for (int32_t k = 0; k < n; ++k)
        order[k] = -1;
}

bool fill_order_better(const t_fill_order& a, const t_fill_order& b, double tolerance)
{
    // Placed length decides first, so a bar holding more piece length wins even when its joints
    // consume more of the bar.
    if (a.placed_length != b.placed_length)
        return a.placed_length > b.placed_length;
    return compare_within(a.used_length, b.used_length, tolerance) < 0;
}

namespace {

// Copies the lengths, the turn and the first `n` entries of one order into
// another of at least that size.
void copy_order(t_fill_order& target, const t_fill_order& source, int32_t n)
{
    for (int32_t k = 0; k < n; ++k)
        target.order[k] = source.order[k];
    target.placed_length = source.placed_length;
    target.first_flip = source.first_flip;
    target.net_length = source.net_length;
    target.used_length = source.used_length;
}

// One way of putting a piece behind the previous one: its flips and what the
// joint costs.
struct t_joint {
    // Whether used + cost stays within the bar length.
    bool fits;
    double cost;       // kerf + length - reduction + space
    double reduction;  // mitre length shared with the previous piece
    double cut;        // kerf of the joint
    double gap;        // space left before the piece
    // The turns this joint assumes; order_fill stores the chosen joint's turns in the piece's
    // slot.
    bool ox;
    bool oy;
    bool oz;
};

// The settings that cost a joint.
struct t_joint_rules {
    double bar;        // L
    double kerf;       // K
    double width;      // W
    double space;      // S
    double tolerance;

    bool equal(double a, double b) const { return equal_within(a, b, tolerance); }

    // Ends folded below 90 meet: t is the previous trailing angle folded, f
    // the folded angle of the end that leads.
    t_joint folded(double t, double f, double length, double used) const
    {
        t_joint joint = {};
        // Example: t = 30 gives gap 0 for f = 30 or f = 60, and the full space for f = 45.
        const double gap = (equal(t, f) || equal(90.0 - t, f)) ? 0.0 : space;
        const double m = t > f ? t : f;
        // The larger folded angle sets the overlap W / tan(m), which is zero at 90. Example: W =
        // 60 gives 60 at m = 45 and about 34.64 at m = 60.
        joint.reduction = equal(m, 90.0) ? 0.0 : width / std::tan(engine_radians(m));
        // The kerf grows as the previous end leans: K / cos(90 - t) is K at t = 90 and about 1.414
        // K at t = 45.
        const double cut = kerf / std::cos(engine_radians(90.0 - t));
        // Example: K = 4, W = 60, t = f = 45, length 500: cut 5.657, reduction 60, gap 0, cost
        // 445.657.
        joint.cost = cut + length - joint.reduction + gap;
        joint.fits = used + joint.cost <= bar;
        joint.cut = cut;
        joint.gap = gap;
        return joint;
    }

    // Ends as they are: p is the previous trailing angle, q the leading
    // angle of this piece; the angled kerf follows q or the folded p.
    t_joint plain(double p, double q, double length, double used, bool kerf_by_leading) const
    {
        t_joint joint = {};
        // Example: p = 45 with q = 135 needs no space, while p = 45 with q = 45 takes the full
        // space.
        const double gap = equal(q + p, 180.0) ? 0.0 : space;
        double cut = kerf;
        joint.reduction = 0.0;
        // Only when opposite_sides holds are a mitre reduction and an angled kerf costed;
        // otherwise the cost is K + length + gap.
        if (opposite_sides(p, q)) {
            const double t = folded_angle(p);
            const double fq = folded_angle(q);
            const double m = t > fq ? t : fq;
            joint.reduction = equal(m, 90.0) ? 0.0 : width / std::tan(engine_radians(m));
            // kerf_by_leading is set only in variant 0, which takes the kerf from the unfolded
            // leading angle q; variants 1 and 2 take it from the folded previous angle.
            cut = kerf / std::cos(engine_radians(90.0 - (kerf_by_leading ? q : t)));
        }
        joint.cost = cut + length - joint.reduction + gap;
        joint.fits = used + joint.cost <= bar;
        joint.cut = cut;
        joint.gap = gap;
        return joint;
    }
};

t_joint with_flips(t_joint joint, bool ox, bool oy, bool oz)
{
    // The joint is taken by value, so one costed joint can be returned with any set of turns.
    joint.ox = ox;
    joint.oy = oy;
    joint.oz = oz;
    return joint;
}

// The fill variant that the allowed turns select: 4 for X, 2 for Y, 1 for Z,
// added up.
int rotation_variant(bool ox, bool oy, bool oz)
{
    // Example: X and Z allowed give 4 + 1 = 5.
    return (ox ? 4 : 0) + (oy ? 2 : 0) + (oz ? 1 : 0);
}

// Variants 4 (X only) and 3, 5, 6, 7 (two or more turns) cost the joint on
// folded angles, the others (none, Y only, Z only) on the ends as they are.
bool folded_variant(int variant)
{
    return variant >= 3;
}

// The joint of a piece placed with the given flips behind a previous piece
// whose trailing angle is p, costed exactly as the order fill of `variant`
// costed it when it chose those flips.
t_joint placed_joint(const t_joint_rules& rules, int variant, double p, const t_demand_piece& piece, bool ox, bool oy,
                     bool oz, double used)
{
    const double length = piece.length;
    if (folded_variant(variant)) {
        // Turning end for end (Y or Z, not both) puts angle_2 in front; X
        // leaves the folded angles as they are.
        const double f = folded_angle(oy != oz ? piece.angle_2 : piece.angle_1);
        // The previous trailing angle arrives unfolded and is folded here, as order_fill does
        // before it calls folded.
        return rules.folded(folded_angle(p), f, length, used);
    }
    double leading = 0.0;
    double trailing = 0.0;
    // The other variants turn the ends through flipped_end_angles, and only variant 0 takes the
    // kerf from the leading angle, which matches the calls order_fill made.
    flipped_end_angles(ox, oy, oz, piece, leading, trailing);
    return rules.plain(p, leading, length, used, variant == 0);
}

}  // namespace

void t_bar_filler::order_fill(int32_t count, const t_demand_piece_list& list, t_fill_order& order, int32_t& placed_out,
                              t_bar_slot* slots) const
{
    // The outputs are cleared first, so an early return reports an empty bar.
    placed_out = 0;
    order.placed_length = 0;
    order.net_length = 0.0;
    order.used_length = 0.0;
    if (!order.order || !slots || !list.items)
        return;

    const t_joint_rules rules = {static_cast<double>(bar_length), static_cast<double>(blade_width),
                                 static_cast<double>(profile_width), space_between_cuts, tolerance};
    const int variant = rotation_variant(ox_allowed, oy_allowed, oz_allowed);

    int32_t count_now = 0;
    int32_t placed_length = 0;
    double net = 0.0;
    double used = 0.0;
    // The last state whose waste was acceptable.
    int32_t snap_count = 0;
    int32_t snap_placed = 0;
    double snap_net = 0.0;
    double snap_used = 0.0;
    // Overwritten once the first piece is placed, before any joint reads it.
    double previous_trailing = 90.0;

    for (int32_t k = 0; k < count; ++k) {
        const int32_t index = order.order[k];
        // -1 ends the order, while an index past the list only skips that entry.
        if (index < 0)
            break;
        if (index >= list.count)
            continue;
        const t_demand_piece& piece = list.items[index];
        const double a1 = piece.angle_1;
        const double a2 = piece.angle_2;
        const double f1 = folded_angle(a1);
        const double f2 = folded_angle(a2);
        bool ox = false, oy = false, oz = false;

        if (count_now == 0) {
            // A piece longer than the bar cannot be its first piece.
            if (piece.length > bar_length)
                continue;
            // The first piece has no joint: no kerf or space is charged, and its turn costs
            // nothing. With one turn allowed, first_flip decides it, which lets the search try
            // both. With several, the folded angles decide it; e.g. variant 6 with f1 = 30 and f2
            // = 60 sets oy.
            switch (variant) {
            case 4: ox = order.first_flip; break;
            case 2: oy = order.first_flip; break;
            case 1: oz = order.first_flip; break;
            case 6: oy = f1 <= f2; break;
            case 5: ox = oz = f1 <= f2; break;
            case 3: oy = f1 <= f2; break;
            case 7: oy = f1 < f2; break;
            default: break;
            }
            used += piece.length;
            net += piece.length;
        } else {
            // Once max_pieces are placed, every later entry is skipped, since count_now no longer
            // grows.
            if (max_pieces > 0 && count_now >= max_pieces)
                continue;
            const double p = previous_trailing;
            const double t = folded_angle(p);
            const double length = piece.length;
            // a costs the piece with angle_1 leading and b with angle_2 leading, each tagged with
            // the turns that give that end in this variant.
            t_joint a = {};
            t_joint b = {};
            bool offer_b = false;
            switch (variant) {
            case 0:
                a = with_flips(rules.plain(p, a1, length, used, true), false, false, false);
                break;
            case 4:
                a = with_flips(rules.folded(t, f1, length, used), !opposite_sides(a1, p), false, false);
                break;
            case 2:
                a = with_flips(rules.plain(p, a1, length, used, false), false, false, false);
                b = with_flips(rules.plain(p, 180.0 - a2, length, used, false), false, true, false);
                offer_b = true;
                break;
            case 1:
                a = with_flips(rules.plain(p, a1, length, used, false), false, false, false);
                b = with_flips(rules.plain(p, a2, length, used, false), false, false, true);
                offer_b = true;
                break;
            case 6:
                a = with_flips(rules.folded(t, f1, length, used), !opposite_sides(a1, p), false, false);
                b = with_flips(rules.folded(t, f2, length, used), opposite_sides(a2, p), true, false);
                // With equal folded angles, b would cost exactly as a, so it is not offered.
                offer_b = !rules.equal(f1, f2);
                break;
            case 5:
                a = with_flips(rules.folded(t, f1, length, used), !opposite_sides(a1, p), false, false);
                b = with_flips(rules.folded(t, f2, length, used), !opposite_sides(a2, p), false, true);
                offer_b = !rules.equal(f1, f2);
                break;
            case 3: {
                const bool turn = !opposite_sides(a1, p);
                a = with_flips(rules.folded(t, f1, length, used), false, turn, turn);
                const bool across = opposite_sides(a2, p);
                b = with_flips(rules.folded(t, f2, length, used), false, !across, across);
                offer_b = !rules.equal(f1, f2);
                break;
            }
            case 7: {
                a = with_flips(rules.folded(t, f1, length, used), !opposite_sides(a1, p), false, false);
                const bool across = opposite_sides(a2, p);
                b = with_flips(rules.folded(t, f2, length, used), false, !across, across);
                offer_b = !rules.equal(f1, f2);
                break;
            }
            default:
                break;
            }
            // A b that is not offered must lose the choice below even when it was costed.
            if (!offer_b)
                b.fits = false;

            const t_joint* chosen = nullptr;
            // The cheaper fitting joint wins, but b wins outright only when its cost is lower by
            // more than the tolerance. A near tie goes to a when f2 <= f1, else to b. Example with
            // tolerance 1e-6: a 500.0000004 and b 500 reach the tie; a 500 and b 500.0000004 pick
            // a outright.
            if (a.fits && (!b.fits || b.cost > a.cost))
                chosen = &a;
            else if (b.fits && (!a.fits || (b.cost < a.cost && !rules.equal(a.cost, b.cost))))
                chosen = &b;
            else if (a.fits && b.fits)
                chosen = f2 <= f1 ? &a : &b;
            // A piece that fits neither way is skipped, and later, shorter pieces are still tried.
            if (!chosen)
                continue;
            ox = chosen->ox;
            oy = chosen->oy;
            oz = chosen->oz;
            // used grows by the whole joint cost and net by the piece less the shared mitre, so
            // net leaves out kerf and space.
            used += chosen->cost;
            net += length - chosen->reduction;
        }

        // Raw piece lengths are summed here; this is the first criterion of fill_order_better.
        placed_length += piece.length;
        // Slots are written for every placed piece, including pieces after the last acceptable
        // state; only the first placed_out slots form the result.
        t_bar_slot& slot = slots[count_now];
        slot.ox_rotated = ox ? 1 : 0;
        slot.oy_rotated = oy ? 1 : 0;
        slot.oz_rotated = oz ? 1 : 0;
        slot.piece_index = index;
        ++count_now;
        // The trailing angle after the chosen turns is what the next joint is costed against.
        previous_trailing = flipped_end_angle(ox, oy, oz, piece);

        // One more kerf is counted for the cut that frees the remainder, clamped at zero; e.g. bar
        // 6000, used 5990, kerf 4 gives 6.
        double w = bar_length - used - blade_width;
        if (w < 0.0)
            w = 0.0;
        // Each acceptable state is snapshotted, and the result rolls back to the last one, so
        // pieces placed after it are dropped from the result.
        if (waste_acceptable(w)) {
            snap_count = count_now;
            snap_placed = placed_length;
            snap_net = net;
            snap_used = used;
        }
    }

    placed_out = snap_count;
    order.placed_length = snap_placed;
    order.net_length = snap_net;
    order.used_length = snap_used;
}

void t_bar_filler::piece_positions(const t_demand_piece_list& list, const t_fill_order& order, int32_t& count,
                                   const t_bar_slot* slots, double* starts, double* ends) const
{
    // count comes in as the number of order entries to replay and goes out as the number placed.
    const int32_t total = count;
    count = 0;
    if (!order.order || !slots || !starts || !ends || total <= 0)
        return;
    // Every joint is costed as the order fill of the allowed turns costed it
    // when it put the piece there, so each piece of a filled bar gets its
    // place.
    const t_joint_rules rules = {static_cast<double>(bar_length), static_cast<double>(blade_width),
                                 static_cast<double>(profile_width), space_between_cuts, tolerance};
    const int variant = rotation_variant(ox_allowed, oy_allowed, oz_allowed);
    double used = 0.0;
    double previous_trailing = 90.0;

    for (int32_t j = 0; j < total; ++j) {
        // An entry that is not placed keeps -1 for both its start and its end.
        starts[j] = -1.0;
        ends[j] = -1.0;
        const int32_t index = order.order[j];
        if (!list.items || index < 0 || index >= list.count)
            continue;
        const t_demand_piece& piece = list.items[index];
        // The turns are read from slot j next to order entry j, so the slots must follow the order
        // entry by entry.
        const bool ox = slots[j].ox_rotated != 0;
        const bool oy = slots[j].oy_rotated != 0;
        const bool oz = slots[j].oz_rotated != 0;
        if (count == 0) {
            // The first piece starts at the bar's start with no kerf before it.
            starts[j] = 0.0;
            ends[j] = piece.length;
            used = piece.length;
        } else {
            if (max_pieces > 0 && count >= max_pieces)
                continue;
            const t_joint joint = placed_joint(rules, variant, previous_trailing, piece, ox, oy, oz, used);
            // A piece whose joint does not fit stays unplaced, and the next piece is costed
            // against the last placed one.
            if (!joint.fits)
                continue;
            // The piece starts after the kerf and any space, pulled back by the shared mitre, so
            // end - start equals its length. Example: used 500, cut 5.657, gap 0, reduction 60,
            // length 500 give start 445.657 and end 945.657.
            starts[j] = used + joint.cut + joint.gap - joint.reduction;
            used += joint.cost;
            ends[j] = used;
        }
        previous_trailing = flipped_end_angle(ox, oy, oz, piece);
        ++count;
    }
}

void t_bar_filler::angled_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count)
{
    const int32_t n = candidates.count;
    count = 0;
    if (n <= 0)
        return;
    const double L = bar_length;
    const double K = blade_width;

    random.seed(seed);

    delete[] orders;
    // Eight orders are improved side by side, and each is only ever replaced by a better version
    // of itself.
    orders = new t_fill_order[8];
    t_fill_order work;
    work.allocate(n);
    t_fill_order best;
    // work_slots holds the slots of the latest trial fill, so take_best must run right after the
    // order_fill that wrote them.
    t_bar_slot* work_slots = new t_bar_slot[n];

    // A new best order: its slots become the result and the bar's values
    // follow it.
    auto take_best = [&](const t_fill_order& source, int32_t placed) {
        best.placed_length = source.placed_length;
        best.net_length = source.net_length;
        best.used_length = source.used_length;
        count = placed;
        double sum = 0.0;
        for (int32_t j = 0; j < placed; ++j) {
            slots[j] = work_slots[j];
            sum += candidates.items[work_slots[j].piece_index].utility;
        }
        utility = sum;
        // Example: L 6000, used 5990.5, K 4 give waste 5.5; the rest is 9.5, so last_blade_thick
        // is K, 4, truncated to an int.
        waste = L - source.used_length - K;
        if (waste < 0.0)
            waste = 0.0;
        waste_without_blade = L - source.net_length;
        const double rest = L - source.used_length;
        last_blade_thick = static_cast<int32_t>(rest < K ? rest : K);
    };

    best.placed_length = 0;
    // best starts empty with the whole bar used; chain 0 is taken regardless.
    best.used_length = L;
    for (int32_t c = 0; c < 8; ++c) {
        t_fill_order& chain = orders[c];
        chain.allocate(n);
        for (int32_t k = 0; k < n; ++k)
            chain.order[k] = k;
        // Chain 0 keeps the list order, and the other seven start from n / 2 random swaps of it,
        // e.g. 5 swaps for 10 pieces.
        if (c > 0 && n >= 2) {
            for (int32_t s = 0; s < n / 2; ++s) {
                const int32_t i = random.next() % n;
                const int32_t j = random.next() % n;
                const int32_t held = chain.order[i];
                chain.order[i] = chain.order[j];
                chain.order[j] = held;
            }
        }
        int32_t placed = 0;
        order_fill(n, candidates, chain, placed, work_slots);
        if (c == 0 || fill_order_better(chain, best, tolerance))
            take_best(chain, placed);
    }

    improved = true;
    // The search ends only when idle is set before the check below; improved is cleared each round
    // and set when that round raised the best.
    for (;;) {
        if (on_step.function)
            on_step.function(on_step.user_data, on_step.context);
        else
            stop();  // nothing decides how long to search: the first orders only
        improved = false;
        if (idle)
            break;
        for (int32_t c = 0; c < 8; ++c) {
            t_fill_order& chain = orders[c];
            for (int32_t k = 0; k < n; ++k)
                work.order[k] = chain.order[k];
            work.first_flip = chain.first_flip;
            int32_t r = random.next();
            // Each trial makes n / 10 + 1 random swaps of its chain's order, e.g. 3 for 25 pieces;
            // the first swap uses the r drawn above.
            for (int32_t s = 0; s < n / 10 + 1; ++s) {
                const int32_t i = r % n;
                const int32_t j = random.next() % n;
                const int32_t held = work.order[i];
                work.order[i] = work.order[j];
                work.order[j] = held;
                r = random.next();
            }
            // When the last draw is at most a tenth of 2147483647, the turn of the first piece in
            // the one-turn variants flips as well.
            if (r / 2147483647.0 <= 0.1)
                work.first_flip = !work.first_flip;
            int32_t placed = 0;
            order_fill(n, candidates, work, placed, work_slots);
            // A trial replaces its chain only when strictly better, so no chain gets worse; if it
            // also beats the best, its slots, still in work_slots, become the result.
            if (fill_order_better(work, chain, tolerance)) {
                copy_order(chain, work, n);
                if (fill_order_better(chain, best, tolerance)) {
                    take_best(chain, placed);
                    improved = true;
                }
            }
        }
    }

    // Placed candidates are marked 1, the mark fill() copies back to the pieces.
    for (int32_t j = 0; j < count; ++j)
        candidates.items[slots[j].piece_index].mark = 1;

    delete[] work_slots;
    delete[] orders;
    orders = nullptr;
}
