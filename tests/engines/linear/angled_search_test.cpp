#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engines/linear/angle_functions.h"
#include "engines/linear/angled_search.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_making.h"

namespace {

struct t_piece_case {
    int32_t length;
    double angle_1;
    double angle_2;
};

void set_list(t_demand_piece_list& list, const std::vector<t_piece_case>& wanted)
{
    list.allocate(static_cast<int32_t>(wanted.size()));
    for (size_t k = 0; k < wanted.size(); ++k) {
        list.items[k].length = wanted[k].length;
        list.items[k].angle_1 = wanted[k].angle_1;
        list.items[k].angle_2 = wanted[k].angle_2;
        list.items[k].index = static_cast<int32_t>(k);
    }
}

void set_variant(t_bar_filler& filler, int variant)
{
    filler.ox_allowed = (variant & 4) != 0;
    filler.oy_allowed = (variant & 2) != 0;
    filler.oz_allowed = (variant & 1) != 0;
}

struct t_flips {
    int ox, oy, oz;
};

::testing::AssertionResult has_flips(const t_bar_slot& slot, t_flips f)
{
    if (slot.ox_rotated == f.ox && slot.oy_rotated == f.oy && slot.oz_rotated == f.oz)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "flips " << int(slot.ox_rotated) << int(slot.oy_rotated)
                                         << int(slot.oz_rotated) << ", expected " << f.ox << f.oy << f.oz;
}

// Fills the pieces in list order with one variant.
struct t_filled {
    int32_t count;
    std::vector<t_bar_slot> slots;
    double used;
    double net;
    int32_t placed_length;
};

t_filled fill_in_order(const t_bar_filler& filler, const t_demand_piece_list& list, bool first_flip = false)
{
    t_fill_order order;
    order.allocate(list.count);
    for (int32_t k = 0; k < list.count; ++k)
        order.order[k] = k;
    order.first_flip = first_flip;
    t_filled result;
    result.slots.assign(list.count, t_bar_slot());
    filler.order_fill(list.count, list, order, result.count, result.slots.data());
    result.slots.resize(result.count);
    result.used = order.used_length;
    result.net = order.net_length;
    result.placed_length = order.placed_length;
    return result;
}

const char* variant_name(int v)
{
    static const char* names[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};
    return names[v];
}

}  // namespace

// The eight rotation variants on two and three pieces, K 0, W 0, S 10: the
// flips and used lengths derived by hand from the joint rules.
// P0 = (90, 60), P1 = (60, 90), P2 = (90, 60), all of length 100.
TEST(AngledSearch, RotationVariantTable)
{
    struct t_row {
        int variant;      // Ox Oy Oz as bits 4 2 1
        t_flips second;   // flips of the second piece
        double used;      // after two pieces
    };
    // P0 then P1: the first piece stays unturned in every variant (its
    // folded leading 90 is not below its folded trailing 60), trailing 60.
    const t_row p0_p1[] = {
        {0, {0, 0, 0}, 210.0},  // 60 + 60 != 180: the space is charged
        {4, {1, 0, 0}, 200.0},  // X turns 60 to 120, meeting 60
        {2, {0, 1, 0}, 210.0},  // equal costs, fold(90) > fold(60): B
        {1, {0, 0, 1}, 210.0},  // the same with Z
        {6, {1, 0, 0}, 200.0},
        {5, {1, 0, 0}, 200.0},
        {3, {0, 1, 1}, 200.0},  // Y then Z gives (120, 90)
        {7, {1, 0, 0}, 200.0},
    };
    // P0 then P2: the trailing 60 end of P2 is the one that can meet 60.
    const t_row p0_p2[] = {
        {0, {0, 0, 0}, 210.0},
        {4, {1, 0, 0}, 210.0},  // only A: 90 cannot meet; X because 90 is not opposite 60
        {2, {0, 1, 0}, 200.0},  // B: leading 180 - 60 = 120 meets 60
        {1, {0, 0, 0}, 210.0},  // B leads with 60: no match; tie goes to A
        {6, {0, 1, 0}, 200.0},
        {5, {1, 0, 1}, 200.0},  // X then Z gives (120, 90)
        {3, {0, 1, 0}, 200.0},
        {7, {0, 1, 0}, 200.0},
    };
    t_bar_filler filler;
    filler.bar_length = 1000;
    filler.blade_width = 0;
    filler.profile_width = 0;
    filler.space_between_cuts = 10.0;
    t_demand_piece_list list;
    for (int table = 0; table < 2; ++table) {
        set_list(list, table == 0 ? std::vector<t_piece_case>{{100, 90, 60}, {100, 60, 90}}
                                  : std::vector<t_piece_case>{{100, 90, 60}, {100, 90, 60}});
        for (const t_row& row : table == 0 ? p0_p1 : p0_p2) {
            set_variant(filler, row.variant);
            const t_filled filled = fill_in_order(filler, list);
            ASSERT_EQ(filled.count, 2) << variant_name(row.variant);
            EXPECT_TRUE(has_flips(filled.slots[0], {0, 0, 0})) << variant_name(row.variant);
            EXPECT_TRUE(has_flips(filled.slots[1], row.second)) << "table " << table << " " << variant_name(row.variant);
            EXPECT_DOUBLE_EQ(filled.used, row.used) << "table " << table << " " << variant_name(row.variant);
            EXPECT_EQ(filled.slots[1].piece_index, 1);
            EXPECT_EQ(filled.placed_length, 200);
        }
    }

    // Three pieces P0, P1, P2: the third joint follows the second piece's
    // turned trailing end.
    struct t_three {
        int variant;
        t_flips second;
        t_flips third;
        double used;
    };
    const t_three three[] = {
        {0, {0, 0, 0}, {0, 0, 0}, 310.0},  // 90 meets 90 behind P1
        {7, {1, 0, 0}, {1, 0, 0}, 300.0},  // P1 ends at 90; X keeps P2's 90 leading (90 is not opposite 90)
        {2, {0, 1, 0}, {0, 0, 0}, 320.0},  // P1 ends at 120; no end of P2 meets it; tie to A
        {3, {0, 1, 1}, {0, 1, 1}, 300.0},  // P1 ends at 90; Y and Z lead P2 with 90
    };
    set_list(list, {{100, 90, 60}, {100, 60, 90}, {100, 90, 60}});
    for (const t_three& row : three) {
        set_variant(filler, row.variant);
        const t_filled filled = fill_in_order(filler, list);
        ASSERT_EQ(filled.count, 3) << variant_name(row.variant);
        EXPECT_TRUE(has_flips(filled.slots[1], row.second)) << variant_name(row.variant);
        EXPECT_TRUE(has_flips(filled.slots[2], row.third)) << variant_name(row.variant);
        EXPECT_DOUBLE_EQ(filled.used, row.used) << variant_name(row.variant);
    }
}

// The first piece's turn in each variant: the one-rotation variants take the
// order's first_flip, the others compare the folded end angles.
TEST(AngledSearch, FirstPieceRules)
{
    struct t_row {
        int variant;
        t_flips flip_off;  // first_flip 0, piece (60, 90)
        t_flips flip_on;   // first_flip 1, piece (60, 90)
        t_flips equal;     // piece (60, 120): folded ends equal
    };
    const t_row rows[] = {
        {0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {4, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {2, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {1, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
        {6, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {5, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
        {3, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {7, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}},  // 111 needs fold(a1) < fold(a2)
    };
    t_bar_filler filler;
    filler.bar_length = 1000;
    t_demand_piece_list plain;
    set_list(plain, {{100, 60, 90}});
    t_demand_piece_list equal;
    set_list(equal, {{100, 60, 120}});
    for (const t_row& row : rows) {
        set_variant(filler, row.variant);
        EXPECT_TRUE(has_flips(fill_in_order(filler, plain, false).slots[0], row.flip_off)) << variant_name(row.variant);
        EXPECT_TRUE(has_flips(fill_in_order(filler, plain, true).slots[0], row.flip_on)) << variant_name(row.variant);
        EXPECT_TRUE(has_flips(fill_in_order(filler, equal, false).slots[0], row.equal)) << variant_name(row.variant);
        EXPECT_DOUBLE_EQ(fill_in_order(filler, plain).used, 100.0);
    }
}

// Without rotation two 45/135 pieces nest: no space, kerf K / cos 45 and the
// mitre W / tan 45 = W taken off. The replay puts the second piece at
// len1 + K / cos45 - W.
TEST(AngledSearch, MitreJointWithoutRotation)
{
    t_bar_filler filler;
    filler.bar_length = 2000;
    filler.blade_width = 4;
    filler.profile_width = 20;
    filler.space_between_cuts = 7.0;
    set_variant(filler, 0);
    t_demand_piece_list list;
    set_list(list, {{500, 45, 135}, {600, 45, 135}});
    const double kerf = 4.0 / std::cos(3.141592653589793 / 4.0);

    const t_filled filled = fill_in_order(filler, list);
    ASSERT_EQ(filled.count, 2);
    EXPECT_NEAR(filled.used, 500 + kerf + 600 - 20, 1e-9);
    EXPECT_NEAR(filled.net, 1080.0, 1e-9);
    EXPECT_EQ(filled.placed_length, 1100);

    t_fill_order order;
    order.allocate(2);
    order.order[0] = 0;
    order.order[1] = 1;
    t_bar_slot slots[2];
    double starts[2] = {};
    double ends[2] = {};
    int32_t count = 2;
    filler.piece_positions(list, order, count, slots, starts, ends);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(starts[0], 0.0);
    EXPECT_EQ(ends[0], 500.0);
    EXPECT_NEAR(starts[1], 500 + kerf - 20, 1e-9);
    EXPECT_NEAR(ends[1], 500 + kerf - 20 + 600, 1e-9);

    // With every rotation the folded rule gives the same joint and leaves the
    // pieces unturned.
    set_variant(filler, 7);
    const t_filled folded = fill_in_order(filler, list);
    EXPECT_NEAR(folded.used, filled.used, 1e-9);
    EXPECT_TRUE(has_flips(folded.slots[1], {0, 0, 0}));

    // Ends that do not meet: space and a square kerf, no mitre.
    set_variant(filler, 0);
    set_list(list, {{500, 45, 45}, {600, 45, 135}});
    const t_filled apart = fill_in_order(filler, list);
    EXPECT_NEAR(apart.used, 500 + 4 + 600 + 7, 1e-9);
}

// The order fill skips what does not fit and goes on, honours the piece
// limit, and ends at the last state whose waste was acceptable.
TEST(AngledSearch, OrderFillCases)
{
    struct t_case {
        const char* name;
        std::vector<t_piece_case> pieces;
        int32_t max_pieces;
        int32_t garbage;
        int32_t reused;
        std::vector<int32_t> expected;
        double used;
    };
    const t_case cases[] = {
        {"skip and go on", {{300, 90, 90}, {800, 90, 90}, {200, 90, 90}}, 0, 0, 0, {0, 2}, 500.0},
        {"piece limit", {{100, 90, 90}, {100, 90, 90}, {100, 90, 90}}, 2, 0, 0, {0, 1}, 200.0},
        // wastes 700, 400, 100: the last lies in (50, 200)
        {"snapshot", {{300, 90, 90}, {300, 90, 90}, {300, 90, 90}}, 0, 50, 200, {0, 1}, 600.0},
        {"no acceptable state", {{300, 90, 90}}, 0, 50, 800, {}, 0.0},
        {"first piece longer than the bar", {{1200, 45, 90}, {300, 45, 90}}, 0, 0, 0, {1}, 300.0},
        {"order ended by -1 is handled by count", {}, 0, 0, 0, {}, 0.0},
    };
    t_bar_filler filler;
    filler.bar_length = 1000;
    set_variant(filler, 0);
    for (const t_case& c : cases) {
        filler.max_pieces = c.max_pieces;
        filler.max_garbage_waste = c.garbage;
        filler.min_reused_waste = c.reused;
        t_demand_piece_list list;
        set_list(list, c.pieces);
        const t_filled filled = fill_in_order(filler, list);
        std::vector<int32_t> indices;
        for (const t_bar_slot& slot : filled.slots)
            indices.push_back(slot.piece_index);
        EXPECT_EQ(indices, c.expected) << c.name;
        EXPECT_DOUBLE_EQ(filled.used, c.used) << c.name;
    }

    // An entry of -1 ends the order.
    filler.max_pieces = 0;
    filler.max_garbage_waste = 0;
    filler.min_reused_waste = 0;
    t_demand_piece_list list;
    set_list(list, {{100, 90, 90}, {100, 90, 90}, {100, 90, 90}});
    t_fill_order order;
    order.allocate(3);
    order.order[0] = 2;
    order.order[1] = -1;
    order.order[2] = 0;
    t_bar_slot slots[3];
    int32_t count = 0;
    filler.order_fill(3, list, order, count, slots);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(slots[0].piece_index, 2);
}

// The replay keeps its outputs per slot: a piece that does not fit (or lies
// past the piece limit) gets -1 and the next piece follows the last kept one.
TEST(AngledSearch, PiecePositions)
{
    t_bar_filler filler;
    filler.bar_length = 1000;
    filler.blade_width = 5;
    t_demand_piece_list list;
    set_list(list, {{400, 90, 90}, {700, 90, 90}, {300, 90, 90}, {100, 90, 90}});
    t_fill_order order;
    order.allocate(4);
    for (int32_t k = 0; k < 4; ++k)
        order.order[k] = k;
    t_bar_slot slots[4];
    double starts[4];
    double ends[4];
    int32_t count = 4;
    filler.piece_positions(list, order, count, slots, starts, ends);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::vector<double>(starts, starts + 4), (std::vector<double>{0, -1, 405, 710}));
    EXPECT_EQ(std::vector<double>(ends, ends + 4), (std::vector<double>{400, -1, 705, 810}));

    filler.max_pieces = 2;
    count = 4;
    filler.piece_positions(list, order, count, slots, starts, ends);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(starts[3], -1.0);

    // Turned pieces: (90, 45) with Oz leads with 45 and ends square; the
    // next (90, 135) with Ox leads with 90 -> square joint, no mitre.
    filler.max_pieces = 0;
    filler.profile_width = 10;
    set_list(list, {{400, 90, 45}, {300, 90, 135}});
    slots[0].oz_rotated = 1;
    slots[1].ox_rotated = 1;
    count = 2;
    filler.piece_positions(list, order, count, slots, starts, ends);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(starts[1], 405.0);
    EXPECT_DOUBLE_EQ(ends[1], 705.0);
}

// The replay costs each joint as the fill that made the bar: with no
// rotation a mitre joint's kerf follows the leading angle of the piece put
// on, not the previous trailing one. Here 141 meets 60: kerf 5 / cos 30
// (5 / cos 51 would overrun the 1200 bar by 0.93).
TEST(AngledSearch, ReplayCostsTheKerfAsTheFillDid)
{
    t_bar_filler filler;
    filler.bar_length = 1200;
    filler.blade_width = 5;
    filler.profile_width = 26;
    filler.space_between_cuts = 4.0;
    set_variant(filler, 0);
    t_demand_piece_list list;
    set_list(list, {{649, 90, 90}, {422, 61, 141}, {124, 60, 80}});
    const t_filled filled = fill_in_order(filler, list);
    ASSERT_EQ(filled.count, 3);

    t_fill_order order;
    order.allocate(3);
    for (int32_t k = 0; k < 3; ++k)
        order.order[k] = k;
    double starts[3];
    double ends[3];
    int32_t count = 3;
    filler.piece_positions(list, order, count, filled.slots.data(), starts, ends);
    EXPECT_EQ(count, 3);
    const double pi = 3.141592653589793;
    const double kerf = 5.0 / std::cos(30.0 * pi / 180.0);
    const double mitre = 26.0 / std::tan(60.0 * pi / 180.0);
    EXPECT_EQ(std::vector<double>(starts, starts + 2), (std::vector<double>{0.0, 658.0}));
    EXPECT_EQ(std::vector<double>(ends, ends + 2), (std::vector<double>{649.0, 1080.0}));
    EXPECT_NEAR(starts[2], 1080.0 + kerf + 4.0 - mitre, 1e-9);
    EXPECT_NEAR(ends[2], 1080.0 + kerf + 4.0 - mitre + 124.0, 1e-9);
    EXPECT_EQ(ends[2], filled.used);
}

// Over random orders, pieces and settings in each rotation variant, the
// replay of what the order fill placed keeps every piece, ends exactly where
// the fill's used length ends and gives each piece its own length.
TEST(AngledSearch, ReplayKeepsEveryPieceTheFillPlaced)
{
    std::mt19937 random(4117);
    for (int trial = 0; trial < 400; ++trial) {
        const int variant = trial % 8;
        t_bar_filler filler;
        set_variant(filler, variant);
        filler.bar_length = 600 + static_cast<int32_t>(random() % 2000);
        filler.blade_width = static_cast<int32_t>(random() % 8);
        filler.profile_width = static_cast<int32_t>(random() % 40);
        filler.space_between_cuts = static_cast<double>(random() % 6);
        filler.max_pieces = random() % 6 == 0 ? 2 + static_cast<int32_t>(random() % 4) : 0;
        const int32_t n = 2 + static_cast<int32_t>(random() % 12);
        std::vector<t_piece_case> wanted;
        for (int32_t k = 0; k < n; ++k) {
            const double a1 = random() % 4 == 0 ? 90.0 : 30.0 + static_cast<double>(random() % 121);
            const double a2 = random() % 4 == 0 ? 90.0 : 30.0 + static_cast<double>(random() % 121);
            wanted.push_back({100 + static_cast<int32_t>(random() % 500), a1, a2});
        }
        t_demand_piece_list list;
        set_list(list, wanted);
        t_fill_order order;
        order.allocate(n);
        for (int32_t k = 0; k < n; ++k)
            order.order[k] = k;
        for (int32_t k = n - 1; k > 0; --k)
            std::swap(order.order[k], order.order[random() % (k + 1)]);
        order.first_flip = random() % 2 == 1;
        std::vector<t_bar_slot> slots(n);
        int32_t placed = 0;
        filler.order_fill(n, list, order, placed, slots.data());
        ASSERT_GE(placed, 1) << "trial " << trial;

        t_fill_order bar;
        bar.allocate(placed);
        for (int32_t j = 0; j < placed; ++j)
            bar.order[j] = slots[j].piece_index;
        std::vector<double> starts(placed, -2.0);
        std::vector<double> ends(placed, -2.0);
        int32_t count = placed;
        filler.piece_positions(list, bar, count, slots.data(), starts.data(), ends.data());
        ASSERT_EQ(count, placed) << "trial " << trial << " variant " << variant_name(variant);
        EXPECT_EQ(starts[0], 0.0);
        for (int32_t j = 0; j < placed; ++j) {
            EXPECT_NEAR(ends[j] - starts[j], list.items[slots[j].piece_index].length, 1e-9) << "trial " << trial;
            if (j > 0) {
                EXPECT_GE(ends[j], ends[j - 1]) << "trial " << trial;
            }
        }
        EXPECT_EQ(ends[placed - 1], order.used_length) << "trial " << trial << " variant " << variant_name(variant);
        EXPECT_LE(ends[placed - 1], filler.bar_length);
    }
}

namespace {

// A search watcher: counts on_step calls, keeps the chains' orders at the
// first call, passes on to count_passes or stop_after_first_pass, and records
// the result.
struct t_watch {
    t_fill_owner* owner = nullptr;
    bool first_pass_only = false;
    int32_t capture_count = 0;  // entries of the chains' orders to keep (the candidate count)
    int steps = 0;
    std::vector<std::vector<int32_t>> initial_orders;
    int32_t placed = 0;
    double waste = 0.0;
    double utility = 0.0;
    double waste_without_blade = 0.0;
    int32_t last_blade_thick = 0;
    std::vector<std::vector<t_bar_slot>> rows;
};

void watch_step(void* user_data, void* context)
{
    t_watch* watch = static_cast<t_watch*>(context);
    t_bar_filler* filler = static_cast<t_fill_owner*>(user_data)->filler;
    if (watch->steps == 0 && filler->orders && watch->capture_count > 0) {
        for (int c = 0; c < 8; ++c)
            watch->initial_orders.push_back(
                std::vector<int32_t>(filler->orders[c].order, filler->orders[c].order + watch->capture_count));
    }
    watch->steps += 1;
    if (watch->first_pass_only)
        stop_after_first_pass(user_data, nullptr);
    else
        count_passes(user_data, nullptr);
}

void watch_filled(void* user_data, void* context)
{
    t_watch* watch = static_cast<t_watch*>(context);
    const t_bar_filler* filler = static_cast<t_fill_owner*>(user_data)->filler;
    watch->placed = filler->get_number_of_placed_pieces();
    watch->waste = filler->get_waste();
    watch->utility = filler->get_utility();
    watch->waste_without_blade = filler->waste_without_blade;
    watch->last_blade_thick = filler->last_blade_thick;
    watch->rows.clear();
    for (int32_t r = 0; r < filler->get_pattern_count(); ++r) {
        std::vector<t_bar_slot> row(watch->placed);
        for (int32_t c = 0; c < watch->placed; ++c)
            filler->get_slot(c, r, row[c]);
        watch->rows.push_back(row);
    }
}

struct t_search {
    t_bar_filler filler;
    int32_t passes = 0;
    int32_t budget = 10;
    uint8_t idle = 0;
    t_fill_owner owner;

    t_search()
    {
        owner.filler = &filler;
        owner.passes_without_improvement = &passes;
        owner.max_passes_without_improvement = &budget;
        owner.idle = &idle;
    }

    t_watch run(bool first_pass_only, int32_t capture_count = 0)
    {
        t_watch watch;
        watch.first_pass_only = first_pass_only;
        watch.capture_count = capture_count;
        passes = 0;
        filler.set_callbacks(&owner, watch_step, watch_filled, &watch);
        filler.fill();
        return watch;
    }
};

void angled_pieces(t_bar_filler& filler)
{
    const t_piece_case wanted[] = {{700, 45, 135}, {650, 60, 90},  {500, 45, 90},  {480, 90, 90},
                                  {450, 30, 150}, {420, 45, 135}, {400, 135, 45}, {380, 60, 120}};
    filler.set_number_of_pieces(8);
    for (int32_t k = 0; k < 8; ++k) {
        filler.pieces.items[k].length = wanted[k].length;
        filler.pieces.items[k].angle_1 = wanted[k].angle_1;
        filler.pieces.items[k].angle_2 = wanted[k].angle_2;
        filler.pieces.items[k].utility = k;
    }
    filler.bar_length = 2300;
    filler.blade_width = 4;
    filler.profile_width = 30;
    filler.space_between_cuts = 3.0;
    filler.seed = 12345;
}

bool same_rows(const std::vector<std::vector<t_bar_slot>>& a, const std::vector<std::vector<t_bar_slot>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size())
            return false;
        for (size_t c = 0; c < a[r].size(); ++c)
            if (a[r][c].piece_index != b[r][c].piece_index || a[r][c].ox_rotated != b[r][c].ox_rotated ||
                a[r][c].oy_rotated != b[r][c].oy_rotated || a[r][c].oz_rotated != b[r][c].oz_rotated)
                return false;
    }
    return true;
}

}  // namespace

// The same seed gives the same bar on every run, whatever else draws from the
// runtime's generator in between, and on another filler.
TEST(AngledSearch, SameSeedSameResult)
{
    t_search first;
    angled_pieces(first.filler);
    const t_watch a = first.run(false);
    ASSERT_GT(a.placed, 0);
    std::srand(777);
    for (int k = 0; k < 100; ++k)
        std::rand();
    const t_watch b = first.run(false);
    t_search second;
    angled_pieces(second.filler);
    second.filler.random.seed(999);  // the fill seeds it again
    const t_watch c = second.run(false);
    EXPECT_TRUE(same_rows(a.rows, b.rows));
    EXPECT_TRUE(same_rows(a.rows, c.rows));
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.steps, c.steps);
    EXPECT_DOUBLE_EQ(a.waste, c.waste);
    EXPECT_DOUBLE_EQ(a.waste_without_blade, c.waste_without_blade);
    EXPECT_EQ(a.last_blade_thick, c.last_blade_thick);
    // The budget of 10 passes without improvement: at least 11 steps.
    EXPECT_GE(a.steps, 11);
}

// The initial chains are the identity and seven random orders drawn in the
// documented sequence; stop_after_first_pass fills exactly those eight: one
// on_step call and no further draw.
TEST(AngledSearch, FirstPassOnly)
{
    t_search search;
    angled_pieces(search.filler);
    const int32_t n = 8;  // every piece is a candidate
    const t_watch watch = search.run(true, n);
    EXPECT_EQ(watch.steps, 1);
    ASSERT_EQ(watch.initial_orders.size(), 8u);

    t_runtime_random expected;
    expected.seed(12345);
    for (int c = 0; c < 8; ++c) {
        std::vector<int32_t> order(n);
        for (int32_t k = 0; k < n; ++k)
            order[k] = k;
        if (c > 0) {
            for (int s = 0; s < n / 2; ++s) {
                const int32_t i = expected.next() % n;
                const int32_t j = expected.next() % n;
                std::swap(order[i], order[j]);
            }
        }
        EXPECT_EQ(watch.initial_orders[c], order) << "chain " << c;
    }
    // Seven orders of n / 2 swaps, two draws each, and nothing after them.
    EXPECT_EQ(search.filler.random.next(), expected.next());

    // A full search draws 1 + 2 x (n / 10 + 1) numbers per chain and pass.
    t_search full;
    angled_pieces(full.filler);
    const t_watch all = full.run(false);
    t_runtime_random replay;
    replay.seed(12345);
    const int draws = 7 * (n / 2) * 2 + (all.steps - 1) * 8 * (1 + 2 * (n / 10 + 1));
    for (int k = 0; k < draws; ++k)
        replay.next();
    EXPECT_EQ(full.filler.random.next(), replay.next());
    // The search never does worse than its first orders.
    int32_t first_length = 0;
    int32_t full_length = 0;
    for (const t_bar_slot& slot : watch.rows.at(0))
        first_length += search.filler.pieces.items[slot.piece_index].length;
    for (const t_bar_slot& slot : all.rows.at(0))
        full_length += full.filler.pieces.items[slot.piece_index].length;
    EXPECT_GE(full_length, first_length);
}

// With no on_step installed the search ends after its first orders instead
// of running for ever.
TEST(AngledSearch, NoStepCallbackEnds)
{
    t_bar_filler filler;
    angled_pieces(filler);
    filler.set_callbacks(nullptr, nullptr, nullptr, nullptr);
    filler.fill();
    EXPECT_TRUE(filler.idle);
    EXPECT_GT(filler.placed_count, 0);
    EXPECT_EQ(filler.orders, nullptr);
}

// Random angled bars: every repetition repeats the pattern's pieces (same
// length and angles), each piece is used at most once, marks name the
// repetitions, and the values stay in range.
TEST(AngledSearch, RandomBarsKeepInvariants)
{
    std::mt19937 rng(4242);
    const double angles[] = {30, 45, 60, 90, 90, 120, 135, 150};
    for (int round = 0; round < 200; ++round) {
        t_search search;
        t_bar_filler& filler = search.filler;
        const int32_t n = 1 + static_cast<int32_t>(rng() % 14);
        filler.set_number_of_pieces(n);
        for (int32_t k = 0; k < n; ++k) {
            t_demand_piece& piece = filler.pieces.items[k];
            // runs of identical pieces now and then
            if (k > 0 && rng() % 3 == 0) {
                piece = filler.pieces.items[k - 1];
                continue;
            }
            piece.length = 100 + static_cast<int32_t>(rng() % 900);
            piece.angle_1 = angles[rng() % 8];
            piece.angle_2 = angles[rng() % 8];
            piece.utility = static_cast<double>(rng() % 5);
        }
        filler.pieces.items[0].angle_1 = 45.0;  // at least one mitre
        filler.bar_length = 1500 + static_cast<int32_t>(rng() % 2000);
        filler.blade_width = static_cast<int32_t>(rng() % 6);
        filler.profile_width = static_cast<int32_t>(rng() % 40);
        filler.space_between_cuts = static_cast<double>(rng() % 4);
        filler.max_pieces = static_cast<int32_t>(rng() % 4);
        if (rng() % 3 == 0) {
            filler.max_garbage_waste = 50;
            filler.min_reused_waste = 300;
        }
        set_variant(filler, static_cast<int>(rng() % 8));
        filler.seed = static_cast<uint32_t>(rng());
        search.budget = 3;
        const t_watch watch = search.run(false);

        ASSERT_GE(watch.waste, 0.0) << round;
        if (filler.max_pieces > 0) {
            ASSERT_LE(watch.placed, filler.max_pieces) << round;
        }
        ASSERT_LE(watch.last_blade_thick, filler.blade_width) << round;
        std::vector<int32_t> used(n, -1);
        for (size_t r = 0; r < watch.rows.size(); ++r) {
            for (int32_t c = 0; c < watch.placed; ++c) {
                const int32_t k = watch.rows[r][c].piece_index;
                ASSERT_TRUE(k >= 0 && k < n) << round;
                ASSERT_EQ(used[k], -1) << round;
                used[k] = static_cast<int32_t>(r);
                const t_demand_piece& model = filler.pieces.items[watch.rows[0][c].piece_index];
                const t_demand_piece& piece = filler.pieces.items[k];
                ASSERT_EQ(piece.length, model.length) << round;
                ASSERT_EQ(piece.angle_1, model.angle_1) << round;
                ASSERT_EQ(piece.angle_2, model.angle_2) << round;
                ASSERT_EQ(watch.rows[r][c].ox_rotated, watch.rows[0][c].ox_rotated) << round;
            }
        }
        for (int32_t k = 0; k < n; ++k)
            ASSERT_EQ(filler.pieces.items[k].mark, used[k]) << round;
        double utility = 0.0;
        int64_t length = 0;
        if (!watch.rows.empty())
            for (const t_bar_slot& slot : watch.rows[0]) {
                utility += filler.pieces.items[slot.piece_index].utility;
                length += filler.pieces.items[slot.piece_index].length;
            }
        ASSERT_DOUBLE_EQ(watch.utility, utility) << round;
        if (watch.placed > 0) {
            // The mitres only ever shorten the net length.
            ASSERT_GE(watch.waste_without_blade, filler.bar_length - length - 1e-9) << round;
        }
    }
}
