#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_genetic_search.h"
#include "engines/sheet/sheet_individual.h"
#include "engines/sheet/sheet_individual_3.h"
#include "engines/sheet/sheet_work_layout.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

t_sheet_part make_part(int32_t length, int32_t width, uint8_t allow_rotation, int32_t index)
{
    t_sheet_part p;
    p.length = length;
    p.width = width;
    p.allow_rotation = allow_rotation;
    p.index = index;
    p.user_data = 500 + index;
    p.fit_count = 1;
    return p;
}

// An individual for the candidates, its genome in the given order and
// orientations (identity and 0 when not given).
struct decoded {
    std::vector<t_sheet_part> candidates;
    t_sheet_individual_3 s;
    t_placement_profiles profiles;
    int32_t L;
    int32_t W;
    int32_t kerf;

    decoded(const std::vector<t_sheet_part>& c, int32_t length, int32_t width, int32_t k,
            const std::vector<int32_t>& order = {}, const std::vector<uint8_t>& orientation = {})
        : candidates(c), L(length), W(width), kerf(k)
    {
        const int32_t n = static_cast<int32_t>(c.size());
        s.allocate(n, n);
        s.L = L;
        s.W = W;
        for (int32_t i = 0; i < n; ++i) {
            if (!order.empty())
                s.order[i] = order[size_t(i)];
            if (!orientation.empty())
                s.orientation[i] = orientation[size_t(i)];
        }
        s.decode(candidates.data(), L, W, kerf, nullptr, &profiles);
    }
};

t_check_layout region_layout(const t_sheet_individual_3& s, int32_t length, int32_t width, int32_t kerf)
{
    t_check_layout l;
    l.sheet.length = length;
    l.sheet.width = width;
    l.kerf = kerf;
    for (int32_t i = 0; i < s.num_pieces; ++i) {
        const t_sheet_piece& p = s.pieces[i];
        t_check_piece c;
        c.x1 = p.top_x;
        c.y1 = p.top_y;
        c.x2 = p.bottom_x;
        c.y2 = p.bottom_y;
        c.part = p.part_index;
        l.pieces.push_back(c);
    }
    return l;
}

// A feasible packing: inside the region, no overlaps, a kerf between pieces,
// every piece of its part's size, no part twice.
::testing::AssertionResult packing_is_sound(const t_sheet_individual_3& s, const std::vector<t_sheet_part>& parts,
                                            int32_t length, int32_t width, int32_t kerf)
{
    std::vector<t_check_part> check_parts;
    for (const t_sheet_part& p : parts) {
        t_check_part c;
        c.length = p.length;
        c.width = p.width;
        c.may_rotate = true;  // a candidate may be stored turned
        if (size_t(p.index) >= check_parts.size())
            check_parts.resize(size_t(p.index) + 1, t_check_part{0, 0, 0, true});
        check_parts[size_t(p.index)] = c;
    }
    const t_check_report r = check_layout(region_layout(s, length, width, kerf), check_parts);
    if (r.pieces_outside || r.overlaps || r.kerf_violations || r.unknown_parts || r.size_mismatches ||
        r.overused_parts)
        return ::testing::AssertionFailure() << r.text();
    return ::testing::AssertionSuccess();
}

// Wastes inside the region, of positive size, clear of every piece's kerf
// zone and of each other.
::testing::AssertionResult wastes_are_sound(const t_sheet_individual_3& s, int32_t length, int32_t width,
                                            int32_t kerf)
{
    for (int32_t i = 0; i < s.num_wastes; ++i) {
        const t_sheet_waste& w = s.wastes[i];
        if (w.width < 1 || w.height < 1 || w.width != w.bottom_x - w.top_x || w.height != w.bottom_y - w.top_y)
            return ::testing::AssertionFailure() << "waste " << i << " has a bad size";
        if (w.top_x < 0 || w.top_y < 0 || w.bottom_x > length || w.bottom_y > width)
            return ::testing::AssertionFailure() << "waste " << i << " leaves the region";
        for (int32_t k = 0; k < s.num_pieces; ++k) {
            const t_sheet_piece& p = s.pieces[k];
            if (w.top_x < p.bottom_x + kerf && p.top_x - kerf < w.bottom_x && w.top_y < p.bottom_y + kerf &&
                p.top_y - kerf < w.bottom_y)
                return ::testing::AssertionFailure() << "waste " << i << " meets piece " << k;
        }
        for (int32_t k = i + 1; k < s.num_wastes; ++k) {
            const t_sheet_waste& v = s.wastes[k];
            if (w.top_x < v.bottom_x && v.top_x < w.bottom_x && w.top_y < v.bottom_y && v.top_y < w.bottom_y)
                return ::testing::AssertionFailure() << "wastes " << i << " and " << k << " overlap";
        }
    }
    return ::testing::AssertionSuccess();
}

std::string wastes_text(const t_sheet_individual_3& s)
{
    std::ostringstream out;
    for (int32_t i = 0; i < s.num_wastes; ++i) {
        const t_sheet_waste& w = s.wastes[i];
        out << '(' << w.top_x << ',' << w.top_y << ")-(" << w.bottom_x << ',' << w.bottom_y << ") " << w.width
            << 'x' << w.height << '\n';
    }
    out << s.waste_surface << ' ' << s.area_max1 << ' ' << s.area_max2 << ' ' << s.area_max3;
    return out.str();
}

std::string profile_text(const t_profile_segment* segments, int32_t count)
{
    std::ostringstream out;
    for (int32_t i = 0; i < count; ++i)
        out << '(' << segments[i].start << ',' << segments[i].extent << ',' << segments[i].reach << ')';
    return out.str();
}

// Random candidates and a random genome, decoded.
struct random_decoded {
    std::vector<t_sheet_part> parts;
    int32_t L;
    int32_t W;
    int32_t kerf;
    std::vector<int32_t> order;
    std::vector<uint8_t> orientation;

    random_decoded(std::mt19937& gen, int32_t count, bool tiny)
    {
        std::uniform_int_distribution<int32_t> pick(0, 1 << 20);
        L = tiny ? 20 + pick(gen) % 60 : 400 + pick(gen) % 2600;
        W = tiny ? 20 + pick(gen) % 60 : 300 + pick(gen) % 1800;
        kerf = tiny ? pick(gen) % 2 : pick(gen) % 6;
        for (int32_t i = 0; i < count;) {
            const int32_t run = 1 + pick(gen) % 5;
            const int32_t length = tiny ? 1 + pick(gen) % 8 : 10 + pick(gen) % (L / 3);
            const int32_t width = tiny ? 1 + pick(gen) % 8 : 10 + pick(gen) % (W / 3);
            const uint8_t rotate = pick(gen) % 3 ? 1 : 0;
            for (int32_t k = 0; k < run && i < count; ++k, ++i)
                parts.push_back(make_part(length, width, rotate, i));
        }
        order.resize(parts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int32_t(i);
        std::shuffle(order.begin(), order.end(), gen);
        for (const t_sheet_part& p : parts)
            orientation.push_back(p.allow_rotation && pick(gen) % 2 ? 1 : 0);
    }
};

}  // namespace

// A single candidate goes to (0, 0); the x profile is then the piece plus
// kerf and the rest.
TEST(SheetIndividual3, SingleCandidateLandsAtTheOrigin)
{
    decoded d({make_part(300, 200, 1, 7)}, 1000, 500, 4);
    ASSERT_EQ(d.s.num_pieces, 1);
    const t_sheet_piece& p = d.s.pieces[0];
    EXPECT_EQ(p.top_x, 0);
    EXPECT_EQ(p.top_y, 0);
    EXPECT_EQ(p.bottom_x, 300);
    EXPECT_EQ(p.bottom_y, 200);
    EXPECT_EQ(p.part_index, 7);
    EXPECT_EQ(p.user_data, 507);
    EXPECT_EQ(d.s.last_x, 300);
    EXPECT_EQ(d.s.last_y, 200);
    EXPECT_EQ(d.s.profile_steps_x, 2);
    EXPECT_EQ(d.s.profile_steps_y, 2);
    EXPECT_EQ(profile_text(d.profiles.x_segments, d.profiles.x_count), "(0,304,204)(304,696,0)");
    EXPECT_EQ(profile_text(d.profiles.y_segments, d.profiles.y_count), "(0,204,304)(204,296,0)");
    EXPECT_EQ(d.s.placed[0], 0);
    EXPECT_DOUBLE_EQ(d.s.covered_area, 60000);
    EXPECT_EQ(d.s.num_wastes, 0);
    EXPECT_EQ(d.s.num_cuts, 0);
}

// Placement cases: kerf between neighbours, a far edge reached without kerf,
// the turned orientation only when it is lower or further left, a square
// candidate in its own orientation only.
TEST(SheetIndividual3, PlacementRules)
{
    {
        // 50 + 5 + 50 > 100: the second goes above the first, one kerf away.
        decoded d({make_part(50, 40, 0, 0), make_part(50, 40, 0, 1)}, 100, 100, 5);
        ASSERT_EQ(d.s.num_pieces, 2);
        EXPECT_EQ(d.s.pieces[1].top_x, 0);
        EXPECT_EQ(d.s.pieces[1].top_y, 45);
    }
    {
        // 60 + 5 + 35 = 100: the second ends on the region's edge.
        decoded d({make_part(60, 30, 0, 0), make_part(35, 30, 0, 1)}, 100, 100, 5);
        ASSERT_EQ(d.s.num_pieces, 2);
        EXPECT_EQ(d.s.pieces[1].top_x, 65);
        EXPECT_EQ(d.s.pieces[1].top_y, 0);
        EXPECT_EQ(d.s.pieces[1].bottom_x, 100);
    }
    {
        // Unturned the 50 x 30 part only fits at y = 50; turned it fits at y = 0.
        decoded d({make_part(70, 50, 0, 0), make_part(50, 30, 1, 1)}, 100, 100, 0);
        ASSERT_EQ(d.s.num_pieces, 2);
        EXPECT_EQ(d.s.pieces[1].top_x, 70);
        EXPECT_EQ(d.s.pieces[1].top_y, 0);
        EXPECT_EQ(d.s.pieces[1].length, 30);
        EXPECT_EQ(d.s.pieces[1].width, 50);
        EXPECT_EQ(d.s.pieces[1].rotated, 1);
        EXPECT_EQ(d.s.orientation[1], 1);
    }
    {
        // Equally low and equally far left: the first orientation stays.
        decoded d({make_part(100, 30, 0, 0), make_part(20, 60, 1, 1)}, 100, 100, 0);
        ASSERT_EQ(d.s.num_pieces, 2);
        EXPECT_EQ(d.s.pieces[1].top_y, 30);
        EXPECT_EQ(d.s.orientation[1], 0);
        EXPECT_EQ(d.s.pieces[1].length, 20);
    }
    {
        // A stored-turned candidate laid as stored is marked rotated; a
        // square one keeps its orientation.
        std::vector<t_sheet_part> c = {make_part(40, 40, 1, 0), make_part(30, 20, 1, 1)};
        c[1].stored_rotated = 1;
        decoded d(c, 100, 100, 0, {0, 1}, {1, 0});
        ASSERT_EQ(d.s.num_pieces, 2);
        EXPECT_EQ(d.s.orientation[0], 1);
        EXPECT_EQ(d.s.pieces[0].rotated, 1);
        EXPECT_EQ(d.s.pieces[1].rotated, 1);
    }
    {
        // Nothing fits: nothing is placed; a part with a side of 0 never is.
        decoded d({make_part(120, 10, 1, 0), make_part(0, 10, 1, 1)}, 100, 100, 0);
        EXPECT_EQ(d.s.num_pieces, 0);
        EXPECT_EQ(d.s.placed[0], 255);
        EXPECT_EQ(d.s.placed[1], 255);
        EXPECT_EQ(d.s.profile_steps_x, 1);
    }
}

// A placement from the y profile under an overhang: the x profile is raised
// from the start of the segment that holds x, not split at x.
TEST(SheetIndividual3, ProfileUpdateFromTheYProfile)
{
    // A 60 x 20 piece at (0, 0), a 20 x 80 piece next to it at (60, 0), then
    // a 30 x 30 piece: the lowest place is (0, 20) under nothing.
    decoded d({make_part(60, 20, 0, 0), make_part(20, 80, 0, 1), make_part(30, 30, 0, 2)}, 100, 100, 0);
    ASSERT_EQ(d.s.num_pieces, 3);
    EXPECT_EQ(d.s.pieces[2].top_x, 0);
    EXPECT_EQ(d.s.pieces[2].top_y, 20);
    EXPECT_EQ(profile_text(d.profiles.x_segments, d.profiles.x_count), "(0,30,50)(30,30,20)(60,20,80)(80,20,0)");
    // Along y the third piece lies below the x already reached (80): its
    // stretch is raised from the segment's own start and stays at 80.
    EXPECT_EQ(profile_text(d.profiles.y_segments, d.profiles.y_count), "(0,80,80)(80,20,0)");
    EXPECT_TRUE(packing_is_sound(d.s, d.candidates, 100, 100, 0));
}

TEST(SheetIndividual3, NormalizeProfile)
{
    // Equal neighbours fold; a segment without width folds into the one
    // before it; a reach above the cap is cut to it; a negative reach makes
    // the segment empty.
    t_profile_segment s[6] = {{0, 10, 5}, {10, 10, 5}, {20, 0, 9}, {20, 30, 120}, {50, 25, -3}, {75, 25, 7}};
    int32_t count = 6;
    normalize_profile(s, count, 100, 100);
    EXPECT_EQ(profile_text(s, count), "(0,20,5)(20,30,100)(75,25,7)");
    // Widths stay within the extent.
    t_profile_segment t[2] = {{0, 80, 3}, {80, 40, 3}};
    count = 2;
    normalize_profile(t, count, 100, 100);
    EXPECT_EQ(profile_text(t, count), "(0,100,3)");
}

// Random genomes: the pieces form a feasible packing, placed flags and
// pieces agree, the figures are those of the pieces.
TEST(SheetIndividual3, RandomDecodesAreFeasible)
{
    std::mt19937 gen(1234);
    for (int round = 0; round < 150; ++round) {
        random_decoded r(gen, 1 + round % 60, round % 5 == 0);
        decoded d(r.parts, r.L, r.W, r.kerf, r.order, r.orientation);
        ASSERT_TRUE(packing_is_sound(d.s, d.candidates, r.L, r.W, r.kerf)) << "round " << round;
        int placed = 0;
        double area = 0;
        int32_t last_x = 0;
        int32_t last_y = 0;
        for (size_t i = 0; i < r.parts.size(); ++i)
            placed += d.s.placed[i] == 0;
        for (int32_t i = 0; i < d.s.num_pieces; ++i) {
            const t_sheet_piece& p = d.s.pieces[i];
            area += double(p.length) * p.width;
            last_x = std::max(last_x, p.bottom_x);
            last_y = std::max(last_y, p.bottom_y);
            ASSERT_EQ(d.s.placed[size_t(p.part_index)], 0);
        }
        EXPECT_EQ(placed, d.s.num_pieces);
        EXPECT_DOUBLE_EQ(area, d.s.covered_area);
        EXPECT_EQ(last_x, d.s.last_x);
        EXPECT_EQ(last_y, d.s.last_y);
        EXPECT_EQ(d.s.profile_steps_x, d.profiles.x_count);
        // The profiles cover the region without gaps.
        int32_t at = 0;
        for (int32_t i = 0; i < d.profiles.x_count; ++i) {
            EXPECT_EQ(d.profiles.x_segments[i].start, at);
            at += d.profiles.x_segments[i].extent;
        }
        EXPECT_EQ(at, r.L);
    }
}

// An empty individual: one waste, the whole region.
TEST(SheetIndividual3, CompleteOnAnEmptyIndividual)
{
    decoded d({}, 700, 300, 3);
    d.s.complete(700, 300, 3);
    EXPECT_EQ(wastes_text(d.s), "(0,0)-(700,300) 700x300\n210000 210000 0 0");
    EXPECT_EQ(d.s.num_cuts, 0);
}

// One piece: the wastes above it and beside it are one kerf apart, the one
// starting higher keeping its full width.
TEST(SheetIndividual3, TouchingWastesArePartedByOneKerf)
{
    decoded d({make_part(300, 200, 1, 0)}, 1000, 500, 4);
    d.s.complete(1000, 500, 4);
    EXPECT_EQ(wastes_text(d.s), "(0,204)-(300,500) 300x296\n(304,0)-(1000,500) 696x500\n"
                                "436800 348000 88800 0");
    EXPECT_TRUE(wastes_are_sound(d.s, 1000, 500, 4));
    // The reference gives the same.
    decoded e({make_part(300, 200, 1, 0)}, 1000, 500, 4);
    e.s.complete_by_point_tests(1000, 500, 4);
    EXPECT_EQ(wastes_text(e.s), wastes_text(d.s));
}

// A piece one unit wide without kerf has no integer point inside it; its
// cell is still recognised as taken.
TEST(SheetIndividual3, CompleteSeesPiecesOfSideOne)
{
    decoded d({make_part(1, 10, 0, 0)}, 10, 10, 0);
    ASSERT_EQ(d.s.num_pieces, 1);
    d.s.complete(10, 10, 0);
    EXPECT_EQ(wastes_text(d.s), "(1,0)-(10,10) 9x10\n90 90 0 0");
    decoded e({make_part(1, 10, 0, 0)}, 10, 10, 0);
    e.s.complete_by_point_tests(10, 10, 0);
    EXPECT_EQ(wastes_text(e.s), wastes_text(d.s));
}

// The indexed complete gives exactly the reference's wastes and figures, on
// decoded layouts and on arbitrary (even overlapping) piece sets, and its
// wastes are sound on the decoded ones.
TEST(SheetIndividual3, CompleteMatchesThePointTests)
{
    std::mt19937 gen(99);
    for (int round = 0; round < 150; ++round) {
        random_decoded r(gen, 1 + round % 45, round % 4 == 0);
        decoded fast(r.parts, r.L, r.W, r.kerf, r.order, r.orientation);
        decoded plain(r.parts, r.L, r.W, r.kerf, r.order, r.orientation);
        fast.s.complete(r.L, r.W, r.kerf);
        plain.s.complete_by_point_tests(r.L, r.W, r.kerf);
        ASSERT_EQ(wastes_text(fast.s), wastes_text(plain.s)) << "round " << round;
        ASSERT_TRUE(wastes_are_sound(fast.s, r.L, r.W, r.kerf)) << "round " << round;
        // The wastes and the pieces' kerf zones cover the region.
        double zone_free = 0;
        for (int32_t i = 0; i < fast.s.num_wastes; ++i)
            zone_free += double(fast.s.wastes[i].width) * fast.s.wastes[i].height;
        EXPECT_LE(zone_free + fast.s.covered_area, double(r.L) * r.W);
    }
    for (int round = 0; round < 100; ++round) {
        std::uniform_int_distribution<int32_t> pick(0, 1 << 20);
        const int32_t L = 5 + pick(gen) % 60;
        const int32_t W = 5 + pick(gen) % 60;
        const int32_t kerf = pick(gen) % 4;
        const int32_t count = pick(gen) % 25;
        t_sheet_individual_3 fast;
        t_sheet_individual_3 plain;
        fast.allocate(count, count);
        plain.allocate(count, count);
        for (int32_t i = 0; i < count; ++i) {
            t_sheet_piece p;
            p.top_x = pick(gen) % (L + 6) - 3;
            p.top_y = pick(gen) % (W + 6) - 3;
            p.bottom_x = p.top_x + pick(gen) % 12;
            p.bottom_y = p.top_y + pick(gen) % 12;
            p.length = p.bottom_x - p.top_x;
            p.width = p.bottom_y - p.top_y;
            fast.pieces[i] = p;
            plain.pieces[i] = p;
        }
        fast.num_pieces = plain.num_pieces = count;
        fast.complete(L, W, kerf);
        plain.complete_by_point_tests(L, W, kerf);
        ASSERT_EQ(wastes_text(fast), wastes_text(plain)) << "arbitrary round " << round;
    }
}

TEST(SheetIndividual3, EvaluateWastesKeepsTheThreeLargest)
{
    t_sheet_individual_3 s;
    s.allocate(0, 2);  // room for 12 wastes
    const int32_t sides[5][2] = {{10, 10}, {10, 10}, {5, 10}, {20, 10}, {5, 10}};
    for (int i = 0; i < 5; ++i)
        s.wastes[i] = t_sheet_waste(0, 0, sides[i][0], sides[i][1]);
    s.num_wastes = 5;
    s.evaluate_wastes();
    EXPECT_DOUBLE_EQ(s.waste_surface, 500);
    EXPECT_DOUBLE_EQ(s.area_max1, 200);
    EXPECT_DOUBLE_EQ(s.area_max2, 100);
    EXPECT_DOUBLE_EQ(s.area_max3, 100);
    s.wastes[1] = t_sheet_waste(3, 3, 3, 9);  // no width
    s.remove_degenerate_wastes();
    EXPECT_EQ(s.num_wastes, 4);
    EXPECT_EQ(s.wastes[1].width, 5);
}

// Hand-made genetic search 1 result whose first piece cannot keep the kerf
// to the later one anywhere left of its old right edge: it is left out and
// its candidate is marked not placed, so that it is offered again.
TEST(SheetIndividual3, RebuildLeavesOutWhatItCannotPlaceAndUnmarksIt)
{
    std::vector<t_sheet_part> candidates = {make_part(100, 100, 0, 40), make_part(10, 10, 0, 41)};
    t_sheet_individual g;
    g.part_count = 2;
    g.capacity = 2;
    g.L = 100;
    g.W = 100;
    g.allocate_layout();
    g.pieces[0].top_x = 0;
    g.pieces[0].top_y = 0;
    g.pieces[0].bottom_x = 100;
    g.pieces[0].bottom_y = 100;
    g.pieces[0].length = 100;
    g.pieces[0].width = 100;
    g.pieces[0].part_index = 40;
    g.pieces[1].top_x = 0;
    g.pieces[1].top_y = 0;
    g.pieces[1].bottom_x = 10;
    g.pieces[1].bottom_y = 10;
    g.pieces[1].length = 10;
    g.pieces[1].width = 10;
    g.pieces[1].part_index = 41;
    g.num_pieces = 2;
    g.placed[0] = 0;
    g.placed[1] = 0;

    t_sheet_individual_3 s;
    s.allocate(2, 2);
    s.L = 100;
    s.W = 100;
    s.rebuild_from(g, candidates.data(), 100, 100, 0);
    ASSERT_EQ(s.num_pieces, 1);
    EXPECT_EQ(s.pieces[0].part_index, 41);
    EXPECT_EQ(s.placed[0], 255);
    EXPECT_EQ(s.placed[1], 0);
    EXPECT_DOUBLE_EQ(s.covered_area, 100);
}

// Re-placement of real genetic search 1 results: a feasible packing, each
// piece no further right than before, placed flags exactly the pieces.
TEST(SheetIndividual3, RebuildOfGeneticSearchResults)
{
    std::mt19937 gen(7);
    for (int round = 0; round < 40; ++round) {
        random_decoded r(gen, 3 + round % 40, false);
        t_sheet_stock sheet;
        sheet.length = r.L;
        sheet.width = r.W;
        t_sheet_genetic_search genetic;
        genetic.parameters.cutter_thickness = r.kerf;
        genetic.parameters.optimization_level = 2;
        genetic.parameters.random_seed = round;
        genetic.parameters.maximal_cut_length = std::max(r.L, r.W);
        genetic.generations_without_improvement = 2;
        genetic.releases_best = 0;
        const int32_t n = int32_t(r.parts.size());
        t_sheet_work_layout result;
        result.part_count = n;
        result.allocate();
        result.reset();
        t_factor_pair_table table;
        genetic.run(result, r.parts.data(), n, sheet, 0, n, table, t_engine_callback());
        std::vector<int32_t> old_right(size_t(n), -1);
        for (int32_t i = 0; i < genetic.best.num_pieces; ++i)
            old_right[size_t(genetic.best.pieces[i].part_index)] = genetic.best.pieces[i].bottom_x;

        t_sheet_individual_3 s;
        s.allocate(n, n);
        s.L = r.L;
        s.W = r.W;
        s.rebuild_from(genetic.best, r.parts.data(), r.L, r.W, r.kerf);
        ASSERT_TRUE(packing_is_sound(s, r.parts, r.L, r.W, r.kerf)) << "round " << round;
        int marked = 0;
        for (int32_t i = 0; i < n; ++i)
            marked += s.placed[i] == 0;
        EXPECT_EQ(marked, s.num_pieces);
        for (int32_t i = 0; i < s.num_pieces; ++i) {
            const t_sheet_piece& p = s.pieces[i];
            EXPECT_EQ(s.placed[p.part_index], 0);
            EXPECT_LE(p.bottom_x, old_right[size_t(p.part_index)]);
        }
        s.complete(r.L, r.W, r.kerf);
        EXPECT_TRUE(wastes_are_sound(s, r.L, r.W, r.kerf));
    }
}

// Mutation: parents below position 5 keep their order; every round draws
// one number (three from position 5 on); only turnable candidates flip.
TEST(SheetIndividual3, Mutation)
{
    std::vector<t_sheet_part> c;
    for (int i = 0; i < 20; ++i)
        c.push_back(make_part(10 + i, 5, i % 2 ? 1 : 0, i));
    t_sheet_individual_3 s;
    s.allocate(20, 20);
    for (int parent : {0, 4, 5, 9}) {
        for (double rate : {0.0, 0.2, 0.5}) {
            s.allocate_genome(20);
            t_lfsr113_random a;
            a.seed(17);
            t_lfsr113_random b = a;
            s.mutate(c.data(), parent, a, rate);
            const int rounds = int(std::trunc(20 * rate)) + 1;
            for (int k = 0; k < rounds * (parent >= 5 ? 3 : 1); ++k)
                b.next();
            EXPECT_EQ(a.z1, b.z1);
            EXPECT_EQ(a.z4, b.z4);
            bool order_changed = false;
            for (int i = 0; i < 20; ++i) {
                order_changed = order_changed || s.order[i] != i;
                if (!c[size_t(i)].allow_rotation) {
                    EXPECT_EQ(s.orientation[i], 0);
                }
            }
            if (parent < 5) {
                EXPECT_FALSE(order_changed);
            }
            if (parent >= 5 && rate >= 0.5) {
                EXPECT_TRUE(order_changed);
            }
        }
    }
    // Not a number: nothing is drawn.
    t_lfsr113_random a;
    const t_lfsr113_random b = a;
    s.mutate(c.data(), 7, a, std::nan(""));
    EXPECT_EQ(a.z1, b.z1);
}

TEST(SheetIndividual3, Orders)
{
    t_sheet_individual_3 a;
    t_sheet_individual_3 b;
    a.L = b.L = 100;
    a.W = b.W = 50;
    a.covered_area = 3000;
    b.covered_area = 3000.005;
    a.last_y = 30;
    b.last_y = 30;
    a.profile_steps_x = 3;
    b.profile_steps_x = 4;
    EXPECT_TRUE(a.is_better(b));  // equal areas and heights, fewer steps
    EXPECT_FALSE(b.is_better(a));
    EXPECT_FALSE(a.is_better(a));
    b.last_y = 20;
    EXPECT_TRUE(b.is_better(a));
    b.covered_area = 2000;
    EXPECT_TRUE(a.is_better(b));
    EXPECT_LT(compare_strip_individuals(a, b), 0);
    EXPECT_EQ(compare_strip_individuals(a, a), 0);

    // The turned best: its free strip (L - last_x) x W against the other's
    // (W - last_y) x L.
    t_sheet_individual_3 t;
    t.L = 50;
    t.W = 100;
    t.covered_area = 3000;
    t.last_x = 20;  // (50 - 20) x 100 = 3000
    a.last_y = 25;  // (50 - 25) x 100 = 2500
    t.profile_steps_x = 9;
    EXPECT_TRUE(compare_turned_strip_result(t, a));
    a.last_y = 15;  // 3500
    EXPECT_FALSE(compare_turned_strip_result(t, a));
    a.last_y = 20;  // equal: steps decide
    EXPECT_FALSE(compare_turned_strip_result(t, a));
    t.profile_steps_x = 2;
    EXPECT_TRUE(compare_turned_strip_result(t, a));

    t_sheet_individual_3 x;
    t_sheet_individual_3 y;
    x.waste_surface = y.waste_surface = 500;
    x.area_max1 = y.area_max1 = 300;
    x.area_max2 = 150;
    y.area_max2 = 100;
    EXPECT_TRUE(compare_converted_strip_result(x, y));
    EXPECT_FALSE(compare_converted_strip_result(y, x));
    y.area_max2 = 150;
    x.num_wastes = 2;
    y.num_wastes = 3;
    EXPECT_TRUE(compare_converted_strip_result(x, y));
    y.waste_surface = 400;
    EXPECT_FALSE(compare_converted_strip_result(x, y));
}

TEST(SheetIndividual3, SortOfStripIndividuals)
{
    t_sheet_individual_3 s[7];
    const double covered[7] = {10, 50, 30, 50, 20, 40, 50};
    const int32_t last_y[7] = {1, 5, 2, 3, 9, 9, 4};
    for (int i = 0; i < 7; ++i) {
        s[i].allocate_genome(1);
        s[i].order[0] = i;
        s[i].L = 10;
        s[i].W = 10;
        s[i].covered_area = covered[i];
        s[i].last_y = last_y[i];
    }
    sort_strip_individuals(s, 0, 6);
    std::string got;
    for (int i = 0; i < 7; ++i)
        got += std::to_string(s[i].order[0]);
    EXPECT_EQ(got, "3615240");
}

TEST(SheetIndividual3, WriteToAndFigures)
{
    decoded d({make_part(300, 200, 1, 0), make_part(900, 900, 0, 1), make_part(100, 100, 1, 2)}, 1000, 500, 4);
    d.s.complete(1000, 500, 4);
    t_sheet_work_layout layout;
    layout.part_count = 3;
    layout.allocate();
    layout.reset();
    layout.num_cuts = 5;
    d.s.write_to(layout);
    EXPECT_EQ(layout.part_repetition[0], 0);
    EXPECT_EQ(layout.part_repetition[1], -1);
    EXPECT_EQ(layout.part_repetition[2], 0);
    EXPECT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(layout.num_cuts, 0);
    EXPECT_EQ(layout.num_wastes, d.s.num_wastes);
    EXPECT_EQ(layout.waste_capacity, d.s.num_wastes);
    EXPECT_EQ(layout.wastes[0].top_x, d.s.wastes[0].top_x);
    EXPECT_DOUBLE_EQ(layout.covered_area_by_parts_full, 70000);
    EXPECT_DOUBLE_EQ(layout.waste_surface, d.s.waste_surface);
    EXPECT_EQ(layout.last_x, d.s.last_x);
    EXPECT_EQ(layout.L, 1000);
    EXPECT_EQ(layout.W, 500);
    EXPECT_DOUBLE_EQ(d.s.coverage_percent(), 14);
}

TEST(SheetIndividual3, UnturnedStripOrder)
{
    // Both as they lie: the free strip (W - last_y) x L of each.
    struct strip_case {
        double covered_a;
        int32_t last_y_a;
        int32_t steps_a;
        double covered_b;
        int32_t last_y_b;
        int32_t steps_b;
        bool a_better;
    };
    // Region 100 x 50; a's L is 100, b's L is 80 (a region of another length).
    const strip_case cases[] = {
        {3000, 40, 9, 2000, 10, 1, true},     // less waste decides
        {2000, 10, 1, 3000, 40, 9, false},
        {3000, 30, 9, 3000.005, 30, 1, true},  // equal waste within 0.01: 2000 against 1600
        {3000, 30, 1, 3000, 25, 1, false},     // 2000 against 2000: equal, steps equal
        {3000, 30, 1, 3000, 25, 2, true},      // ... fewer steps
        {3000, 31, 1, 3000, 25, 9, false},     // 1900 against 2000
    };
    for (const strip_case& c : cases) {
        t_sheet_individual_3 a;
        t_sheet_individual_3 b;
        a.L = 100;
        a.W = 50;
        b.L = 80;
        b.W = 50;
        a.covered_area = c.covered_a;
        b.covered_area = c.covered_b - 1000;  // b's region is 1000 smaller
        a.last_y = c.last_y_a;
        b.last_y = c.last_y_b;
        a.profile_steps_x = c.steps_a;
        b.profile_steps_x = c.steps_b;
        EXPECT_EQ(compare_unturned_strip_result(a, b), c.a_better)
            << c.covered_a << " " << c.last_y_a << " " << c.steps_a << " against " << c.covered_b << " "
            << c.last_y_b << " " << c.steps_b;
    }

    // Unlike the turned order, last_x plays no part.
    t_sheet_individual_3 a;
    t_sheet_individual_3 b;
    a.L = b.L = 100;
    a.W = b.W = 50;
    a.last_y = b.last_y = 20;
    a.last_x = 10;
    b.last_x = 90;
    a.profile_steps_x = b.profile_steps_x = 1;
    EXPECT_FALSE(compare_unturned_strip_result(a, b));
    EXPECT_FALSE(compare_unturned_strip_result(b, a));
    EXPECT_TRUE(compare_turned_strip_result(a, b));  // (100 - 10) x 50 against (50 - 20) x 100
}

TEST(SheetIndividual3, AddWasteKeepsOnlyRectanglesWithArea)
{
    t_sheet_individual_3 s;
    s.allocate(2, 2);  // room for 12 wastes
    struct add_case {
        int32_t x1, y1, x2, y2;
        bool added;
    };
    const add_case cases[] = {
        {0, 0, 10, 5, true},
        {10, 0, 10, 5, false},  // no width
        {12, 0, 10, 5, false},  // x1 beyond x2
        {0, 5, 10, 5, false},   // no height
        {0, 6, 10, 5, false},   // negative height
        {-5, -5, 0, 0, true},
        {INT32_MIN, 0, INT32_MAX, 1, false},  // its width does not fit
        {0, 0, 1, 1, true},
    };
    int32_t expected = 0;
    for (const add_case& c : cases) {
        EXPECT_EQ(s.add_waste(c.x1, c.y1, c.x2, c.y2), c.added) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
        if (c.added) {
            const t_sheet_waste& w = s.wastes[expected];
            EXPECT_EQ(w.top_x, c.x1);
            EXPECT_EQ(w.top_y, c.y1);
            EXPECT_EQ(w.bottom_x, c.x2);
            EXPECT_EQ(w.bottom_y, c.y2);
            EXPECT_EQ(w.width, c.x2 - c.x1);
            EXPECT_EQ(w.height, c.y2 - c.y1);
            ++expected;
        }
        EXPECT_EQ(s.num_wastes, expected);
    }
    EXPECT_EQ(s.waste_surface, 0);  // the figures are left to evaluate_wastes
    s.evaluate_wastes();
    EXPECT_DOUBLE_EQ(s.waste_surface, 50 + 25 + 1);

    // After complete the waste array holds exactly the wastes; an added one
    // still gets its own room, and the earlier wastes stay.
    decoded d({make_part(300, 200, 1, 0)}, 1000, 500, 4);
    d.s.complete(1000, 500, 4);
    const int32_t before = d.s.num_wastes;
    const t_sheet_waste first = d.s.wastes[0];
    for (int k = 0; k < 40; ++k)
        ASSERT_TRUE(d.s.add_waste(k, 0, k + 1, 1));
    EXPECT_EQ(d.s.num_wastes, before + 40);
    EXPECT_EQ(d.s.wastes[0].top_x, first.top_x);
    EXPECT_EQ(d.s.wastes[0].bottom_y, first.bottom_y);
    EXPECT_EQ(d.s.wastes[before + 39].top_x, 39);

    // An individual without any array.
    t_sheet_individual_3 empty;
    EXPECT_TRUE(empty.add_waste(1, 2, 3, 4));
    EXPECT_EQ(empty.num_wastes, 1);
    EXPECT_EQ(empty.wastes[0].height, 2);
}
