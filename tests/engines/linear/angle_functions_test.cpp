#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engines/linear/angle_functions.h"
#include "engines/linear/bar_filler.h"
#include "engines/linear/bar_result.h"
#include "engines/linear/linear_solution.h"

namespace {

t_demand_piece piece(int32_t length, double a1, double a2)
{
    t_demand_piece p;
    p.length = length;
    p.angle_1 = a1;
    p.angle_2 = a2;
    return p;
}

t_bar_slot slot(int32_t index, int ox = 0, int oy = 0, int oz = 0)
{
    t_bar_slot s;
    s.piece_index = index;
    s.ox_rotated = static_cast<uint8_t>(ox);
    s.oy_rotated = static_cast<uint8_t>(oy);
    s.oz_rotated = static_cast<uint8_t>(oz);
    return s;
}

void set_demand(t_demand_piece_list& demand, const std::vector<t_demand_piece>& pieces)
{
    demand.allocate(static_cast<int32_t>(pieces.size()));
    for (size_t k = 0; k < pieces.size(); ++k) {
        demand.items[k] = pieces[k];
        demand.items[k].index = static_cast<int32_t>(k);
    }
}

t_bar_result* make_bar(int32_t length, const std::vector<t_bar_slot>& slots)
{
    t_bar_result* bar = new t_bar_result;
    bar->length = length;
    bar->num_utilized = static_cast<int32_t>(slots.size());
    bar->pieces = new t_bar_slot[slots.size()];
    for (size_t k = 0; k < slots.size(); ++k)
        bar->pieces[k] = slots[k];
    bar->waste = 12.5;
    return bar;
}

std::string slots_text(const t_bar_result* bar)
{
    std::string text;
    for (int32_t k = 0; k < bar->num_utilized; ++k) {
        const t_bar_slot& s = bar->pieces[k];
        text += std::to_string(s.piece_index) + ":" + std::to_string(s.ox_rotated) + std::to_string(s.oy_rotated) +
                std::to_string(s.oz_rotated) + " ";
    }
    return text;
}

t_angled_bar_settings settings(bool rotations, int32_t kerf, int32_t width, double space)
{
    t_angled_bar_settings s;
    s.ox_allowed = s.oy_allowed = s.oz_allowed = rotations;
    s.max_pieces_per_bar = 0;
    s.space_between_cuts = space;
    s.blade_width = kerf;
    s.width = width;
    s.precision = 1e-5;
    return s;
}

}  // namespace

// The trailing angle of (30, 100) under every combination of flips, applied
// in the order X, Y, Z.
TEST(AngleFunctions, FlippedEndAngle)
{
    const t_demand_piece p = piece(100, 30, 100);
    struct t_row {
        int ox, oy, oz;
        double leading, trailing;
    };
    const t_row rows[] = {
        {0, 0, 0, 30, 100}, {1, 0, 0, 150, 80}, {0, 1, 0, 80, 150}, {0, 0, 1, 100, 30},
        {1, 1, 0, 100, 30}, {1, 0, 1, 80, 150}, {0, 1, 1, 150, 80}, {1, 1, 1, 30, 100},
    };
    for (const t_row& r : rows) {
        EXPECT_DOUBLE_EQ(flipped_end_angle(r.ox, r.oy, r.oz, p), r.trailing) << r.ox << r.oy << r.oz;
        EXPECT_DOUBLE_EQ(flipped_end_angle(slot(0, r.ox, r.oy, r.oz), p), r.trailing);
        double leading = 0.0;
        double trailing = 0.0;
        flipped_end_angles(r.ox, r.oy, r.oz, p, leading, trailing);
        EXPECT_DOUBLE_EQ(leading, r.leading) << r.ox << r.oy << r.oz;
    }
}

TEST(AngleFunctions, MitreOverlap)
{
    EXPECT_NEAR(mitre_overlap(piece(500, 45, 135), 20, 1e-6), 40.0, 1e-9);
    EXPECT_NEAR(mitre_overlap(piece(500, 90, 60), 10, 1e-6), 10.0 / std::tan(3.141592653589793 / 3.0), 1e-9);
    EXPECT_NEAR(mitre_overlap(piece(500, 120, 90), 10, 1e-6), 10.0 / std::tan(3.141592653589793 / 3.0), 1e-9);
    EXPECT_EQ(mitre_overlap(piece(500, 90, 90), 50, 1e-6), 0.0);
    EXPECT_EQ(mitre_overlap(piece(500, 90.0000005, 89.9999995), 50, 1e-6), 0.0);
    EXPECT_EQ(mitre_overlap(piece(500, 45, 45), 0, 1e-6), 0.0);
}

TEST(AngleFunctions, EndAnglesMatch)
{
    t_demand_piece_list demand;
    set_demand(demand, {piece(100, 90, 45), piece(100, 45, 90), piece(100, 45, 45), piece(100, 135, 90)});
    const t_bar_slot meet[] = {slot(0), slot(1)};
    EXPECT_TRUE(end_angles_match(meet, 2, demand, 1e-5));
    // The first leading end is not square.
    const t_bar_slot slanted[] = {slot(2), slot(1)};
    EXPECT_FALSE(end_angles_match(slanted, 2, demand, 1e-5));
    // 45 does not meet 135 ...
    const t_bar_slot apart[] = {slot(0), slot(3)};
    EXPECT_FALSE(end_angles_match(apart, 2, demand, 1e-5));
    // ... unless X turns 135 into 45.
    const t_bar_slot turned[] = {slot(0), slot(3, 1)};
    EXPECT_TRUE(end_angles_match(turned, 2, demand, 1e-5));
    // One piece always matches.
    const t_bar_slot single[] = {slot(2)};
    EXPECT_TRUE(end_angles_match(single, 1, demand, 1e-5));
}

// The order table: the documented sequences for 2 and 3 places, and the
// nesting of every smaller table in the larger one.
TEST(AngleFunctions, OrderTable)
{
    const t_piece_order_table& table = piece_order_table();
    auto row_text = [&](int r, int n) {
        std::string text;
        for (int j = 0; j < n; ++j)
            text += static_cast<char>('0' + table.rows[r][j]);
        return text;
    };
    EXPECT_EQ(row_text(0, 2), "01");
    EXPECT_EQ(row_text(1, 2), "10");
    const char* three[] = {"012", "102", "021", "120", "201", "210"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(row_text(r, 3), three[r]) << r;
    const int factorial[] = {1, 1, 2, 6, 24, 120};
    for (int n = 2; n <= 5; ++n) {
        std::set<std::string> seen;
        for (int r = 0; r < factorial[n]; ++r) {
            const std::string text = row_text(r, 5);
            for (int j = n; j < 5; ++j)
                EXPECT_EQ(text[j], '0' + j) << "n " << n << " row " << r;
            std::string head = text.substr(0, n);
            std::string sorted = head;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, std::string("01234").substr(0, n));
            seen.insert(head);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), factorial[n]);
    }
    // Four places: the last place moves from the end to the front.
    EXPECT_EQ(row_text(6, 4), "0132");
    EXPECT_EQ(row_text(23, 4), "3210");
}

// The improvement of angled bars.
TEST(AngleFunctions, ImproveAngledBars)
{
    t_demand_piece_list demand;
    // 0: Z (45, 90), 1: X (90, 45), 2: A (45, 90), 3: B (90, 135), 4..: fillers
    set_demand(demand, {piece(100, 45, 90), piece(100, 90, 45), piece(100, 45, 90), piece(100, 90, 135),
                        piece(100, 45, 45), piece(100, 90, 45)});
    t_bar_filler filler;

    // Every rotation, K 0, W 10, S 5. Bar [Z, X]: order 01 turns Z by Y to
    // (90, 135) and X by Z to (45, 90): 100 + 100 - 10 = 190; order 10 also
    // gives 190, which is not smaller beyond the precision, so 01 is kept.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(1000, {slot(0), slot(1)}));
        EXPECT_TRUE(improve_angled_bars(solution, demand, filler, settings(true, 0, 10, 5.0)));
        EXPECT_EQ(slots_text(solution.bar_at(0)), "0:010 1:001 ");
        EXPECT_EQ(solution.bar_at(0)->waste, 12.5);  // other fields are left
        EXPECT_EQ(filler.bar_length, 1000);
        EXPECT_EQ(filler.profile_width, 10);
        EXPECT_EQ(filler.space_between_cuts, 5.0);
        EXPECT_EQ(filler.tolerance, 1e-5);
    }
    // The same bar of length 190: no order beats the bar's length beyond the
    // precision, nothing changes.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(190, {slot(0), slot(1)}));
        EXPECT_FALSE(improve_angled_bars(solution, demand, filler, settings(true, 0, 10, 5.0)));
        EXPECT_EQ(slots_text(solution.bar_at(0)), "0:000 1:000 ");
    }
    // No rotation, bar [A, B]: order 01 costs 200 (90 meets 90), order 10
    // nests 135 and 45 for 190 and wins: both orders are tried.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(1000, {slot(2), slot(3)}));
        EXPECT_TRUE(improve_angled_bars(solution, demand, filler, settings(false, 0, 10, 5.0)));
        EXPECT_EQ(slots_text(solution.bar_at(0)), "3:000 2:000 ");
        EXPECT_FALSE(filler.ox_allowed || filler.oy_allowed || filler.oz_allowed);
    }
    // Bars that are left alone: a matching bar, a bar of one piece, a bar of
    // six pieces.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(1000, {slot(1), slot(0)}));  // (90, 45) then (45, 90)
        solution.append_bar(make_bar(1000, {slot(4)}));
        solution.append_bar(make_bar(1000, {slot(4), slot(0), slot(3), slot(2), slot(4), slot(0)}));
        const std::string before = slots_text(solution.bar_at(2));
        EXPECT_FALSE(improve_angled_bars(solution, demand, filler, settings(true, 0, 10, 5.0)));
        EXPECT_EQ(slots_text(solution.bar_at(0)), "1:000 0:000 ");
        EXPECT_EQ(slots_text(solution.bar_at(1)), "4:000 ");
        EXPECT_EQ(slots_text(solution.bar_at(2)), before);
    }
    // Five pieces that do not match are all retried; whatever order wins
    // keeps every piece once.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(2000, {slot(4), slot(0), slot(3), slot(2), slot(5)}));
        EXPECT_TRUE(improve_angled_bars(solution, demand, filler, settings(true, 4, 10, 5.0)));
        std::multiset<int32_t> pieces;
        for (int32_t k = 0; k < 5; ++k)
            pieces.insert(solution.bar_at(0)->pieces[k].piece_index);
        EXPECT_EQ(pieces, (std::multiset<int32_t>{0, 2, 3, 4, 5}));
    }
    // A bar naming a piece outside the demand is left alone.
    {
        t_linear_solution solution;
        solution.append_bar(make_bar(1000, {slot(0), slot(42)}));
        EXPECT_FALSE(improve_angled_bars(solution, demand, filler, settings(true, 0, 10, 5.0)));
    }
}
