/*
 * Table-driven tests pin down how compare_sheet_layouts, compare_sheet_layouts_by_area and
 * t_sheet_layout_set::is_better_than rank two results. Each case states a short record of figures,
 * and a fill helper copies it into the real struct. The comparison then runs with the case's
 * engine, waste type and direction flags passed through unchanged. In the layout table -1 means
 * the first argument wins, 1 the second and 0 a tie. In the set table true means the first
 * argument beats the second.
 */
#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_layout_set.h"

#include <gtest/gtest.h>

namespace {

// A layout summary as the driver builds it: counts and figures only.
struct layout_figures {
    int32_t pieces;
    int32_t part_count;
    double coverage;
    double max1;
    double max2;
    int32_t wastes;
    int32_t L;
    int32_t W;
    int32_t last_x;
    int32_t last_y;
};

// Copies only the fields the comparison reads. covered_area_by_parts_full is derived as coverage
// times 100, so 80.0 becomes 8000.0; tests that need a different area must overwrite it after the
// call.
void fill(t_sheet_layout& layout, const layout_figures& f)
{
    layout.num_pieces = f.pieces;
    layout.part_count = f.part_count;
    layout.covered_area_percent = f.coverage;
    layout.covered_area_by_parts_full = f.coverage * 100.0;
    layout.area_max1 = f.max1;
    layout.area_max2 = f.max2;
    layout.num_wastes = f.wastes;
    layout.L = f.L;
    layout.W = f.W;
    layout.last_x = f.last_x;
    layout.last_y = f.last_y;
}

struct layout_case {
    const char* name;
    layout_figures a;
    layout_figures b;
    uint8_t engine_0;
    uint8_t engine_1;
    uint8_t waste_type;
    uint8_t first_direction;
    // Sign of the result: -1 when a is preferred, 1 when b is, 0 when neither.
    int expected;
};

}  // namespace

TEST(CompareSheetLayouts, Table)
{
    // Every variant below changes one or two figures of base, so the case that uses it isolates
    // one rule of the ranking.
    const layout_figures base = {4, 10, 80.0, 500.0, 200.0, 3, 2000, 1000, 1500, 900};
    layout_figures empty = base;
    empty.pieces = 0;
    layout_figures all_placed = base;
    all_placed.pieces = 5;
    all_placed.part_count = 5;
    all_placed.coverage = 40.0;
    layout_figures more_not_all = all_placed;
    more_not_all.part_count = 6;
    layout_figures cov_tie = base;
    cov_tie.coverage = 80.005;
    cov_tie.max1 = 400.0;  // worse largest waste decides once coverage ties
    layout_figures cov_better = base;
    // Only 0.02 above base while max1 drops from 500 to 10, so winning here shows coverage is
    // weighed before the largest waste.
    cov_better.coverage = 80.02;
    cov_better.max1 = 10.0;
    layout_figures shorter_x = base;
    shorter_x.last_x = 1400;
    // max1 is lowered so that whenever the extent is not consulted, base wins on the largest waste
    // and the case expects 1.
    shorter_x.max1 = 10.0;
    layout_figures shorter_y = base;
    shorter_y.last_y = 800;
    shorter_y.max1 = 10.0;
    layout_figures max2_worse = base;
    max2_worse.max2 = 150.0;
    layout_figures fewer_wastes = base;
    fewer_wastes.wastes = 2;
    // Square sheet with last extents 700 and 950; square_other has 900 and 600 plus a tiny max1,
    // so its win must come from the extents.
    layout_figures square = base;
    square.L = square.W = 1000;
    square.last_x = 700;
    square.last_y = 950;
    layout_figures square_other = square;
    square_other.last_x = 900;
    square_other.last_y = 600;
    square_other.max1 = 10.0;

    // The engine, waste type and direction columns are passed through exactly as written; the case
    // names describe which extent each combination is expected to examine.
    const layout_case cases[] = {
        {"candidate without pieces", empty, base, 1, 0, 0, 0, 1},
        {"kept without pieces", base, empty, 1, 0, 0, 0, -1},
        {"both empty", empty, empty, 1, 0, 0, 0, 1},
        {"all parts placed and more pieces wins before coverage", all_placed, base, 1, 0, 0, 0, -1},
        {"more pieces without all placed: coverage decides", more_not_all, base, 1, 0, 0, 0, 1},
        {"coverage 0.005 apart ties, largest waste decides", cov_tie, base, 1, 0, 0, 0, 1},
        {"coverage 0.02 larger wins", cov_better, base, 1, 0, 0, 0, -1},
        {"coverage 0.02 smaller loses", base, cov_better, 1, 0, 0, 0, 1},
        {"waste type 0 ignores the extent", shorter_x, base, 1, 0, 0, 0, 1},
        {"waste type 1, engine 0, long sheet: last_x", shorter_x, base, 1, 0, 1, 0, -1},
        {"waste type 1, engine 0, long sheet: last_y not looked at", shorter_y, base, 1, 0, 1, 0, 1},
        {"waste type 1, engine 2, direction 0: last_y", shorter_y, base, 0, 0, 1, 0, -1},
        {"waste type 1, engine 2, direction 1: last_x", shorter_x, base, 0, 0, 1, 1, -1},
        {"waste type 1, engine 2, direction 1: larger last_x loses", base, shorter_x, 0, 0, 1, 1, 1},
        {"square sheet: the smaller extent", square_other, square, 0, 1, 1, 0, -1},
        {"second largest waste decides", base, max2_worse, 1, 0, 0, 0, -1},
        {"fewer wastes", fewer_wastes, base, 1, 0, 0, 0, -1},
        {"more wastes", base, fewer_wastes, 1, 0, 0, 0, 1},
        {"equal", base, base, 1, 0, 0, 0, 0},
    };
    for (const layout_case& c : cases) {
        t_sheet_layout a;
        t_sheet_layout b;
        fill(a, c.a);
        fill(b, c.b);
        // EXPECT_EQ keeps going after a failure, so every case runs, and the streamed name
        // identifies the row that broke.
        EXPECT_EQ(compare_sheet_layouts(a, b, c.engine_0, c.engine_1, c.waste_type, c.first_direction), c.expected)
            << c.name;
    }
}

TEST(CompareSheetLayouts, ByAreaTreatsOtherSheetSizesAsWorse)
{
    t_sheet_layout a;
    t_sheet_layout b;
    fill(a, {4, 10, 50.0, 500.0, 200.0, 3, 2000, 1000, 0, 0});
    fill(b, {4, 10, 80.0, 100.0, 200.0, 3, 1000, 2000, 0, 0});
    // Set after fill, which would otherwise derive these areas from coverage.
    a.covered_area_by_parts_full = 1000.0;
    b.covered_area_by_parts_full = 1000.005;
    EXPECT_EQ(compare_sheet_layouts_by_area(a, b, 1, 0, 0, 0), 1);
    b.L = 2000;
    b.W = 1000;
    EXPECT_EQ(compare_sheet_layouts_by_area(a, b, 1, 0, 0, 0), -1);
    b.covered_area_by_parts_full = 1000.5;
    EXPECT_EQ(compare_sheet_layouts_by_area(a, b, 1, 0, 0, 0), 1);
}

namespace {

struct set_figures {
    int32_t pieces;
    double covered;
    double uncovered;
    int32_t last_x;
    int32_t last_y;
    int32_t last_L;
    int32_t last_W;
    double s1;
    double s2;
    double s3;
    int32_t wastes;
};

// uncovered feeds waste_plus_cuts_coverage, the figure the uncovered-area cases vary.
void fill(t_sheet_layout_set& set, const set_figures& f)
{
    set.num_pieces = f.pieces;
    set.covered_area = f.covered;
    set.waste_plus_cuts_coverage = f.uncovered;
    set.last_sheet_last_x = f.last_x;
    set.last_sheet_last_y = f.last_y;
    set.last_sheet_Length = f.last_L;
    set.last_sheet_Width = f.last_W;
    set.surfmax1 = f.s1;
    set.surfmax2 = f.s2;
    set.surfmax3 = f.s3;
    set.num_wastes = f.wastes;
}

struct set_case {
    const char* name;
    set_figures a;
    set_figures b;
    uint8_t engine_0;
    uint8_t engine_1;
    uint8_t waste_type;
    uint8_t first_direction;
    bool expected;
};

// Takes f by value and returns a copy with both areas replaced, so one base record can serve
// several tolerance cases.
set_figures with(set_figures f, double covered, double uncovered)
{
    f.covered = covered;
    f.uncovered = uncovered;
    return f;
}

}  // namespace

TEST(LayoutSetIsBetterThan, Table)
{
    const set_figures base = {10, 5000.0, 1000.0, 1500, 900, 2000, 1000, 300.0, 200.0, 100.0, 4};
    set_figures empty = base;
    empty.pieces = 0;
    // bigger_waste and smaller_waste make the outcome visible when an area comparison ties and
    // falls through to the largest waste: a fall-through with smaller_waste yields false, and one
    // with bigger_waste yields true.
    set_figures bigger_waste = base;
    bigger_waste.s1 = 400.0;
    set_figures smaller_waste = base;
    smaller_waste.s1 = 200.0;
    // Built from bigger_waste, but s1 is reset to 200, below base's 300, so only a decision on
    // last_x can make it win.
    set_figures shorter_x = bigger_waste;
    shorter_x.s1 = 200.0;
    shorter_x.last_x = 1400;
    set_figures shorter_y = smaller_waste;
    shorter_y.last_y = 800;
    set_figures square_a = base;
    square_a.last_L = square_a.last_W = 1000;
    square_a.last_x = 700;
    square_a.last_y = 950;
    // s1 of 100 against square_b's 300 would lose on waste, so the expected true shows the extent
    // answers first.
    square_a.s1 = 100.0;
    set_figures square_b = base;
    square_b.last_L = square_b.last_W = 1000;
    square_b.last_x = 900;
    square_b.last_y = 800;
    // Shares the smaller extent 800 with square_b (800/800 against 900/800) and has a far larger
    // s1 of 900, yet the case expects false, so waste is not reached.
    set_figures square_equal = square_b;
    square_equal.last_x = 800;
    square_equal.s1 = 900.0;
    // s2 and s3 raise only the second and third largest wastes; the larger value wins once the
    // earlier figures tie.
    set_figures s2 = base;
    s2.s2 = 250.0;
    set_figures s3 = base;
    s3.s3 = 150.0;
    set_figures fewer = base;
    fewer.wastes = 3;

    // Uncovered-area tolerance is asymmetric: lower by 0.002 wins and higher by 0.02 loses. Gaps
    // of 0.0005 lower or 0.005 higher fall through to the waste figures.
    const set_case cases[] = {
        {"kept set empty, candidate has pieces", base, empty, 1, 0, 0, 0, true},
        {"both empty", empty, empty, 1, 0, 0, 0, false},
        {"candidate empty", empty, base, 1, 0, 0, 0, false},
        {"covered area larger by 0.001", with(base, 5000.001, 1000.0), base, 1, 0, 0, 0, true},
        {"covered area smaller by 0.001", with(base, 4999.999, 1000.0), base, 1, 0, 0, 0, false},
        {"covered area within 0.0001 goes on", with(smaller_waste, 5000.00005, 1000.0), base, 1, 0, 0, 0, false},
        {"uncovered lower by 0.002 wins", with(smaller_waste, 5000.0, 999.998), base, 1, 0, 0, 0, true},
        {"uncovered lower by 0.0005 goes on", with(smaller_waste, 5000.0, 999.9995), base, 1, 0, 0, 0, false},
        {"uncovered higher by 0.005 goes on", with(bigger_waste, 5000.0, 1000.005), base, 1, 0, 0, 0, true},
        {"uncovered higher by 0.02 loses", with(bigger_waste, 5000.0, 1000.02), base, 1, 0, 0, 0, false},
        {"waste type 0 ignores the last sheet", shorter_x, base, 1, 0, 0, 0, false},
        {"waste type 1, long last sheet: last_x", shorter_x, base, 1, 0, 1, 0, true},
        {"waste type 1, engine 2, direction 0: last_y", shorter_y, base, 0, 0, 1, 0, true},
        {"waste type 1, engine 2, direction 1: last_y not looked at", shorter_y, base, 0, 0, 1, 1, false},
        {"square last sheet: smaller extent answers at once", square_a, square_b, 1, 0, 1, 0, true},
        {"square last sheet: equal extents answer no", square_equal, square_b, 1, 0, 1, 0, false},
        {"larger largest waste", bigger_waste, base, 1, 0, 0, 0, true},
        {"smaller largest waste", smaller_waste, base, 1, 0, 0, 0, false},
        {"second largest waste", s2, base, 1, 0, 0, 0, true},
        {"third largest waste", s3, base, 1, 0, 0, 0, true},
        {"fewer wastes", fewer, base, 1, 0, 0, 0, true},
        {"more wastes", base, fewer, 1, 0, 0, 0, false},
        {"equal sets", base, base, 1, 0, 0, 0, false},
    };
    for (const set_case& c : cases) {
        t_sheet_layout_set a;
        t_sheet_layout_set b;
        fill(a, c.a);
        fill(b, c.b);
        // Called as a static member with both sets passed explicitly; equal sets give false, so
        // the result is never true for a tie.
        EXPECT_EQ(t_sheet_layout_set::is_better_than(a, b, c.engine_0, c.engine_1, c.waste_type, c.first_direction),
                  c.expected)
            << c.name;
    }
}
