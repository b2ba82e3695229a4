/*
 * Works out the end angles of pieces laid along a linear bar after the X, Y and Z flips, the
 * length two neighbouring mitres share, and whether a bar's neighbouring ends meet. It then relays
 * the bars whose ends do not meet. improve_angled_bars walks the solution's bars, skips those that
 * end_angles_match accepts, and feeds every row of the shared order table to the filler's
 * order_fill, keeping the shortest full placement. The table is a function-local static, built
 * once on first use, and every later caller reads the same copy.
 */
#include "engines/linear/angle_functions.h"

#include <cmath>

#include "engines/linear/angled_search.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_solution.h"
#include "foundation/tolerance.h"

// X, then Y, then Z act on the pair in turn: (45, 90) becomes (135, 90) after X, then (90, 45)
// after Y, then (45, 90) after Z.
void flipped_end_angles(bool ox, bool oy, bool oz, const t_demand_piece& piece, double& leading, double& trailing)
{
    leading = piece.angle_1;
    trailing = piece.angle_2;
    if (ox) {
        leading = 180.0 - leading;
        trailing = 180.0 - trailing;
    }
    if (oy) {
        const double old_leading = leading;
        leading = 180.0 - trailing;
        trailing = 180.0 - old_leading;
    }
    if (oz) {
        const double old_leading = leading;
        leading = trailing;
        trailing = old_leading;
    }
}

double flipped_end_angle(bool ox, bool oy, bool oz, const t_demand_piece& piece)
{
    double leading = 0.0;
    double trailing = 0.0;
    flipped_end_angles(ox, oy, oz, piece, leading, trailing);
    return trailing;
}

double flipped_end_angle(const t_bar_slot& slot, const t_demand_piece& piece)
{
    return flipped_end_angle(slot.ox_rotated != 0, slot.oy_rotated != 0, slot.oz_rotated != 0, piece);
}

// Each end adds W / tan of its folded angle. With W 60, both 45 and 135 add 60, and an end at 90
// adds nothing.
double mitre_overlap(const t_demand_piece& piece, int32_t profile_width, double tolerance)
{
    double overlap = 0.0;
    const double ends[2] = {piece.angle_1, piece.angle_2};
    for (double angle : ends) {
        const double folded = folded_angle(angle);
        if (!equal_within(folded, 90.0, tolerance))
            overlap += profile_width / std::tan(engine_radians(folded));
    }
    return overlap;
}

namespace {

bool valid_piece_index(int32_t index, const t_demand_piece_list& demand)
{
    // A null item array makes every index invalid.
    return demand.items && index >= 0 && index < demand.count;
}

void slot_angles(const t_bar_slot& slot, const t_demand_piece& piece, double& leading, double& trailing)
{
    flipped_end_angles(slot.ox_rotated != 0, slot.oy_rotated != 0, slot.oz_rotated != 0, piece, leading, trailing);
}

// Builds the orders of n places from those of n - 1: for the place p of the
// new position n - 1, from n - 1 down to 0, every shorter order in its own
// sequence with n - 1 put in at p.
void build_order_table(t_piece_order_table& table)
{
    // Each row starts as the identity, so the places from n to 4 keep their own number in every
    // row.
    for (int r = 0; r < 120; ++r)
        for (int j = 0; j < 5; ++j)
            table.rows[r][j] = static_cast<int8_t>(j);
    int rows = 1;  // orders of one place: just 0
    for (int n = 2; n <= 5; ++n) {
        int8_t next[120][5];
        int made = 0;
        // Going from p = n - 1 down keeps the shorter orders as the first rows. For n = 2 this
        // gives [0,1] then [1,0], and for n = 3 it gives [0,1,2], [1,0,2] first, so the first n!
        // rows always hold the orders of n places.
        for (int p = n - 1; p >= 0; --p) {
            for (int r = 0; r < rows; ++r) {
                int from = 0;
                for (int j = 0; j < n; ++j)
                    next[made][j] = (j == p) ? static_cast<int8_t>(n - 1) : table.rows[r][from++];
                for (int j = n; j < 5; ++j)
                    next[made][j] = static_cast<int8_t>(j);
                ++made;
            }
        }
        for (int r = 0; r < made; ++r)
            for (int j = 0; j < 5; ++j)
                table.rows[r][j] = next[r][j];
        rows = made;
    }
}

int factorial(int n)
{
    int f = 1;
    for (int k = 2; k <= n; ++k)
        f *= k;
    return f;
}

}  // namespace

const t_piece_order_table& piece_order_table()
{
    // The lambda runs once, and C++11 makes that first initialisation thread-safe.
    static const t_piece_order_table table = [] {
        t_piece_order_table t;
        build_order_table(t);
        return t;
    }();
    return table;
}

bool end_angles_match(const t_bar_slot* slots, int32_t count, const t_demand_piece_list& demand, double precision)
{
    // Bars that cannot be checked count as matching and are left alone by improve_angled_bars.
    if (!slots || count <= 1)
        return true;
    for (int32_t i = 0; i < count; ++i)
        if (!valid_piece_index(slots[i].piece_index, demand))
            return true;
    double leading = 0.0;
    double trailing = 0.0;
    slot_angles(slots[0], demand.items[slots[0].piece_index], leading, trailing);
    // A first piece whose leading end is not square fails before any joint is compared.
    if (!equal_within(leading, 90.0, precision))
        return false;
    for (int32_t i = 0; i + 1 < count; ++i) {
        double lead_i = 0.0, trail_i = 0.0, lead_next = 0.0, trail_next = 0.0;
        slot_angles(slots[i], demand.items[slots[i].piece_index], lead_i, trail_i);
        slot_angles(slots[i + 1], demand.items[slots[i + 1].piece_index], lead_next, trail_next);
        if (!equal_within(trail_i, lead_next, precision))
            return false;
    }
    return true;
}

bool improve_angled_bars(t_linear_solution& solution, const t_demand_piece_list& demand, t_bar_filler& filler,
                         const t_angled_bar_settings& settings)
{
    // The flip permissions are copied into the filler on every call, so its earlier settings do
    // not carry over.
    filler.ox_allowed = settings.ox_allowed;
    filler.oy_allowed = settings.oy_allowed;
    filler.oz_allowed = settings.oz_allowed;
    const t_piece_order_table& table = piece_order_table();
    bool changed = false;

    t_fill_order order;
    // The order is sized for five, the largest bar tried.
    order.allocate(5);
    t_bar_slot slots[5];
    t_bar_slot best_slots[5];

    for (t_list_node* node = solution.bars.head; node; node = node->next) {
        t_bar_result* bar = static_cast<t_bar_result*>(t_list::item_of(node));
        if (!bar || !bar->pieces)
            continue;
        const int32_t n = bar->num_utilized;
        if (n < 2 || n > 5)
            continue;
        if (end_angles_match(bar->pieces, n, demand, settings.precision))
            continue;

        // Starting from the bar's own length means only an order shorter by more than the
        // precision counts as an improvement.
        double best = static_cast<double>(bar->length);
        bool improved = false;
        filler.bar_length = bar->length;
        filler.max_pieces = settings.max_pieces_per_bar;
        filler.space_between_cuts = settings.space_between_cuts;
        filler.blade_width = settings.blade_width;
        filler.profile_width = settings.width;
        filler.tolerance = settings.precision;

        const int rows = factorial(n);
        for (int r = 0; r < rows; ++r) {
            // The row names the original bar place for each position. bar->pieces is only
            // overwritten after all rows are tried, so every row reads the original slots.
            for (int j = 0; j < n; ++j)
                order.order[j] = bar->pieces[table.rows[r][j]].piece_index;
            order.first_flip = false;
            int32_t placed = 0;
            filler.order_fill(n, demand, order, placed, slots);
            // An order that leaves any piece unplaced is rejected, however short it is.
            if (placed == n && compare_within(order.used_length, best, settings.precision) < 0) {
                best = order.used_length;
                for (int j = 0; j < n; ++j)
                    best_slots[j] = slots[j];
                improved = true;
            }
        }
        if (improved) {
            for (int j = 0; j < n; ++j)
                bar->pieces[j] = best_slots[j];
            changed = true;
        }
    }
    return changed;
}
