/*
 * Checks three passes over a layout's cut list: removing redundant cuts, ordering cuts by regions,
 * and ordering cuts from the sheet frame. set_cuts loads a bare cut list, with no pieces or
 * wastes, into a freshly allocated layout. Each test runs one pass and compares the list with an
 * expected one through same_cuts. For shuffled random guillotine cuts it checks the result is the
 * same multiset as the generated cuts and, for the region ordering, a valid guillotine sequence
 * under is_guillotine_sequence.
 */
#include "engines/sheet/sheet_work_layout.h"

#include "random_guillotine_layout.h"
#include "work_layout_records.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Thickness 2 and level 0 unless given, matching the two-stage example below.
t_sheet_cut cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness = 2, int32_t level = 0)
{
    return make_cut(x1, y1, x2, y2, thickness, level);
}

void set_cuts(t_sheet_work_layout& layout, int32_t length, int32_t width, const std::vector<t_sheet_cut>& cuts)
{
    // Releasing first lets one layout be loaded again within a test; the cuts are written straight
    // into the array after reset and counted by num_cuts.
    layout.release();
    layout.part_count = int32_t(cuts.size()) + 1;
    layout.L = length;
    layout.W = width;
    layout.allocate();
    layout.reset();
    for (const t_sheet_cut& c : cuts)
        layout.cuts[layout.num_cuts++] = c;
}

std::vector<t_sheet_cut> cuts_of(const t_sheet_work_layout& layout)
{
    return std::vector<t_sheet_cut>(layout.cuts, layout.cuts + layout.num_cuts);
}

bool same_cut(const t_sheet_cut& a, const t_sheet_cut& b)
{
    // The level is compared explicitly alongside equals.
    return a.equals(b) && a.level == b.level;
}

::testing::AssertionResult same_cuts(const std::vector<t_sheet_cut>& got, const std::vector<t_sheet_cut>& want)
{
    // Reports the first difference, either the count or the index and corners of the first cut
    // that does not match.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " cuts, expected " << want.size();
    for (size_t k = 0; k < got.size(); ++k)
        if (!same_cut(got[k], want[k]))
            return ::testing::AssertionFailure()
                   << "cut " << k << " is (" << got[k].top_x << "," << got[k].top_y << ")-(" << got[k].bottom_x
                   << "," << got[k].bottom_y << ")";
    return ::testing::AssertionSuccess();
}

// Whether cutting in this order is a guillotine sequence over the sheet:
// every cut, when its turn comes, runs from edge to edge of one of the
// regions made so far and splits it into the part before it and the part
// behind its band.
bool is_guillotine_sequence(const std::vector<t_sheet_cut>& cuts, int32_t length, int32_t width)
{
    struct t_r {
        int32_t x1, y1, x2, y2;
    };
    // The whole sheet is the first region. A cut is accepted only if its ends meet two opposite
    // edges of a region and its position lies within it. That region keeps the part before the
    // cut, and the part behind its band is appended. Example: a cut at y 20 of thickness 2 over a
    // 100 x 60 sheet leaves 0..20 and 22..60.
    std::vector<t_r> regions = {{0, 0, length, width}};
    for (const t_sheet_cut& c : cuts) {
        bool done = false;
        for (size_t k = 0; k < regions.size() && !done; ++k) {
            const t_r r = regions[k];
            if (c.top_y == c.bottom_y && c.top_x == r.x1 && c.bottom_x == r.x2 && c.top_y >= r.y1 &&
                c.top_y <= r.y2) {
                regions[k] = {r.x1, r.y1, r.x2, c.top_y};
                // Clamping to the far edge makes a cut on that edge leave an empty region rather
                // than an inverted one.
                regions.push_back({r.x1, std::min(c.top_y + c.thickness, r.y2), r.x2, r.y2});
                done = true;
            } else if (c.top_x == c.bottom_x && c.top_y == r.y1 && c.bottom_y == r.y2 && c.top_x >= r.x1 &&
                       c.top_x <= r.x2) {
                regions[k] = {r.x1, r.y1, c.top_x, r.y2};
                regions.push_back({std::min(c.top_x + c.thickness, r.x2), r.y1, r.x2, r.y2});
                done = true;
            }
        }
        // A cut that no current region admits means the order is not a guillotine sequence.
        if (!done)
            return false;
    }
    return true;
}

bool same_multiset(std::vector<t_sheet_cut> a, std::vector<t_sheet_cut> b)
{
    auto key = [](const t_sheet_cut& c) {
        return std::vector<int32_t>{c.top_x, c.top_y, c.bottom_x, c.bottom_y, c.thickness, c.level};
    };
    // Both lists are sorted by corners, thickness and level, then compared key by key, so order
    // does not matter but duplicates do.
    auto less = [&](const t_sheet_cut& x, const t_sheet_cut& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (key(a[k]) != key(b[k]))
            return false;
    return true;
}

// A two-stage layout on 100 x 60 with kerf 2: strips at y 0..20 and 22..42
// cut by horizontal cuts, each strip cut once more vertically.
const t_sheet_cut kH20 = cut(0, 20, 100, 20, 2, 0);
const t_sheet_cut kH42 = cut(0, 42, 100, 42, 2, 0);
const t_sheet_cut kV30 = cut(30, 0, 30, 20, 2, 1);
const t_sheet_cut kV50 = cut(50, 22, 50, 42, 2, 1);

// The pinwheel of 100 x 100: no cut runs from edge to edge.
std::vector<t_sheet_cut> pinwheel_cuts()
{
    // Each cut ends on another cut, so none of the four runs across the whole sheet.
    return {cut(0, 30, 70, 30, 0), cut(70, 0, 70, 70, 0), cut(30, 70, 100, 70, 0), cut(30, 30, 30, 100, 0)};
}

}  // namespace

TEST(RemoveRedundantCuts, KeepsTheFirstOfIdenticalCutsAndTheLongerOfOverlappingOnes)
{
    t_sheet_work_layout layout;
    // 0 and 2 identical (different thickness and level play no part), 1 a
    // short cut on the line of 3, 4 on another line, 5 vertical across.
    const std::vector<t_sheet_cut> input = {cut(0, 10, 50, 10, 2, 0), cut(20, 30, 40, 30, 2, 1),
                                            cut(0, 10, 50, 10, 5, 3), cut(0, 30, 100, 30, 2, 0),
                                            cut(0, 31, 100, 31, 2, 0), cut(20, 0, 20, 100, 2, 0)};
    set_cuts(layout, 100, 100, input);
    layout.remove_redundant_cuts();
    // Cut 2 matches cut 0 and goes, cut 1 lies on the line of cut 3 within its ends and goes, and
    // cut 4 on y 31 stays as a separate line.
    EXPECT_TRUE(same_cuts(cuts_of(layout), {input[0], input[3], input[4], input[5]}));
}

TEST(RemoveRedundantCuts, TableOfCases)
{
    struct t_case {
        const char* name;
        std::vector<t_sheet_cut> input;
        std::vector<size_t> kept;
    };
    const t_case cases[] = {
        {"three identical", {cut(5, 0, 5, 9), cut(5, 0, 5, 9), cut(5, 0, 5, 9)}, {0}},
        {"short before long", {cut(5, 2, 5, 4), cut(5, 0, 5, 9)}, {1}},
        {"long before short", {cut(5, 0, 5, 9), cut(5, 2, 5, 4)}, {0}},
        {"short reaching an end", {cut(5, 0, 5, 9), cut(5, 0, 5, 4)}, {0}},
        {"overlapping, neither inside", {cut(5, 0, 5, 6), cut(5, 4, 5, 9)}, {0, 1}},
        {"parallel lines", {cut(5, 0, 5, 9), cut(6, 0, 6, 9)}, {0, 1}},
        {"crossing", {cut(0, 5, 9, 5), cut(5, 0, 5, 9)}, {0, 1}},
        {"single", {cut(0, 5, 9, 5)}, {0}},
    };
    for (const t_case& c : cases) {
        t_sheet_work_layout layout;
        set_cuts(layout, 10, 10, c.input);
        layout.remove_redundant_cuts();
        std::vector<t_sheet_cut> want;
        for (size_t k : c.kept)
            want.push_back(c.input[k]);
        EXPECT_TRUE(same_cuts(cuts_of(layout), want)) << c.name;
    }
}

TEST(OrderCutsByRegions, TwoStageLayoutGetsGuillotineOrder)
{
    t_sheet_work_layout layout;
    // The list is given in reverse; the expected order cuts the first strip off, then cuts inside
    // it, before the next strip.
    set_cuts(layout, 100, 60, {kV50, kH42, kV30, kH20});
    ASSERT_TRUE(layout.order_cuts_by_regions(0, 0, 100, 60));
    EXPECT_TRUE(same_cuts(cuts_of(layout), {kH20, kV30, kH42, kV50}));
}

TEST(OrderCutsByRegions, AVerticalCutAtTheEndOfTheFirstHorizontalOneGoesFirst)
{
    // The frame cut at x = 100 (thickness 0) spans the whole sheet; the
    // horizontal cuts are then taken inside the region before it.
    t_sheet_work_layout layout;
    // With thickness 0 the frame cut leaves the whole sheet before it, so the rest of the list is
    // ordered inside that region.
    const t_sheet_cut frame = cut(100, 0, 100, 60, 0);
    set_cuts(layout, 100, 60, {kH20, kV30, kH42, kV50, frame});
    ASSERT_TRUE(layout.order_cuts_by_regions(0, 0, 100, 60));
    EXPECT_TRUE(same_cuts(cuts_of(layout), {frame, kH20, kV30, kH42, kV50}));
}

TEST(OrderCutsByRegions, NonGuillotineAndEmptyListsAnswerFalseAndStayAsTheyWere)
{
    t_sheet_work_layout layout;
    set_cuts(layout, 100, 100, pinwheel_cuts());
    // A list that cannot be ordered is reported false and left unchanged.
    EXPECT_FALSE(layout.order_cuts_by_regions(0, 0, 100, 100));
    EXPECT_TRUE(same_cuts(cuts_of(layout), pinwheel_cuts()));

    // One cut that no region reaches among reachable ones.
    const std::vector<t_sheet_cut> partial = {kH20, cut(0, 50, 40, 50), kH42};
    set_cuts(layout, 100, 60, partial);
    EXPECT_FALSE(layout.order_cuts_by_regions(0, 0, 100, 60));
    EXPECT_TRUE(same_cuts(cuts_of(layout), partial));

    set_cuts(layout, 100, 60, {});
    // An empty list also answers false.
    EXPECT_FALSE(layout.order_cuts_by_regions(0, 0, 100, 60));
}

TEST(OrderCutsByRegions, ShuffledRandomGuillotineCutsComeBackInCuttingOrder)
{
    // Kerf runs from 0 to 4 and layouts without cuts are skipped.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        const t_random_guillotine g = t_random_guillotine::make(seed, 500, 300, int32_t(seed % 5));
        if (g.cuts.empty())
            continue;
        std::vector<t_sheet_cut> shuffled = g.cuts;
        std::mt19937 gen(seed);
        std::shuffle(shuffled.begin(), shuffled.end(), gen);
        t_sheet_work_layout layout;
        set_cuts(layout, 500, 300, shuffled);
        ASSERT_TRUE(layout.order_cuts_by_regions(0, 0, 500, 300)) << "seed " << seed;
        const std::vector<t_sheet_cut> ordered = cuts_of(layout);
        // No cut is lost, duplicated or altered, and the new order can be carried out as a
        // guillotine sequence.
        EXPECT_TRUE(same_multiset(ordered, g.cuts)) << "seed " << seed;
        EXPECT_TRUE(is_guillotine_sequence(ordered, 500, 300)) << "seed " << seed;
        // The order of a list already in cutting order is a fixed point.
        ASSERT_TRUE(layout.order_cuts_by_regions(0, 0, 500, 300));
        EXPECT_TRUE(same_cuts(cuts_of(layout), ordered)) << "seed " << seed;
    }
}

TEST(OrderCutsFromFrame, CutsFollowTheCutsThatBoundThem)
{
    for (int32_t direction : {0, 1}) {
        t_sheet_work_layout layout;
        set_cuts(layout, 100, 60, {kV50, kH42, kV30, kH20});
        layout.order_cuts_from_frame(100, 60, direction);
        // For this layout both directions give the same list: the horizontal cuts across the sheet
        // first, then the vertical cuts inside the strips they bound.
        EXPECT_TRUE(same_cuts(cuts_of(layout), {kH42, kH20, kV50, kV30})) << direction;
    }
    // Vertical strips first: the vertical cuts span the sheet.
    const t_sheet_cut v40 = cut(40, 0, 40, 60);
    const t_sheet_cut h25 = cut(0, 25, 40, 25);
    const t_sheet_cut h30 = cut(42, 30, 100, 30);
    t_sheet_work_layout layout;
    set_cuts(layout, 100, 60, {h30, h25, v40});
    // The vertical cut spans the sheet, so it comes first, then the horizontal cut to its right,
    // then the one to its left.
    layout.order_cuts_from_frame(100, 60, 1);
    EXPECT_TRUE(same_cuts(cuts_of(layout), {v40, h30, h25}));
}

TEST(OrderCutsFromFrame, EndsOnCutsThatNothingBoundsAndKeepsTheirOrder)
{
    // A horizontal cut starting in the middle of nowhere and a vertical one
    // below the sheet's strips: no pair of cuts bounds them.
    const t_sheet_cut loose_h = cut(10, 50, 60, 50);
    const t_sheet_cut loose_v = cut(70, 44, 70, 55);
    // Unusual and negative direction values give the same list; the loose cuts end up last in
    // their input order.
    for (int32_t direction : {0, 1, 2, 3, 7, -1, -2}) {
        t_sheet_work_layout layout;
        set_cuts(layout, 100, 60, {loose_h, kH20, loose_v, kV30});
        layout.order_cuts_from_frame(100, 60, direction);
        EXPECT_TRUE(same_cuts(cuts_of(layout), {kH20, kV30, loose_h, loose_v})) << direction;
    }
    // Nothing bounded at all.
    t_sheet_work_layout layout;
    set_cuts(layout, 100, 100, pinwheel_cuts());
    layout.order_cuts_from_frame(100, 100, 0);
    EXPECT_TRUE(same_cuts(cuts_of(layout), pinwheel_cuts()));
}

TEST(OrderCutsFromFrame, RandomGuillotineLayoutsKeepEveryCut)
{
    // Only the set of cuts is checked here, not their order.
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const t_random_guillotine g = t_random_guillotine::make(seed, 400, 300, int32_t(seed % 3));
        t_sheet_work_layout layout;
        std::vector<t_sheet_cut> shuffled = g.cuts;
        std::mt19937 gen(seed);
        std::shuffle(shuffled.begin(), shuffled.end(), gen);
        set_cuts(layout, 400, 300, shuffled);
        layout.order_cuts_from_frame(400, 300, int32_t(seed % 2));
        EXPECT_TRUE(same_multiset(cuts_of(layout), g.cuts)) << "seed " << seed;
    }
}
