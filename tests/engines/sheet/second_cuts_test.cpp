/*
 * Checks how a layout derives its second cuts: each cut keeps its level, thickness and other data,
 * but its position on the measured axis becomes a distance from an earlier cut. Hand-made cut
 * lists pin traced examples. A two-stage generator checks random strips against differences
 * computed alongside. Further tests cover rebuilding, copying and the text dump of a layout.
 */
#include "engines/sheet/sheet_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct cut_case {
    int32_t x1, y1, x2, y2, level;
};

void set_cuts(t_sheet_layout& layout, const std::vector<cut_case>& wanted)
{
    // The layout holds cuts as a new[] array, so the old one is freed before it is replaced; an
    // empty list leaves a null pointer.
    delete[] layout.cuts;
    layout.num_cuts = static_cast<int32_t>(wanted.size());
    layout.cuts = wanted.empty() ? nullptr : new t_sheet_cut[wanted.size()];
    for (size_t i = 0; i < wanted.size(); ++i) {
        t_sheet_cut& c = layout.cuts[i];
        c.top_x = wanted[i].x1;
        c.top_y = wanted[i].y1;
        c.bottom_x = wanted[i].x2;
        c.bottom_y = wanted[i].y2;
        c.level = wanted[i].level;
        // A fixed thickness and work value, plus a distinct pieces_across per cut, let the tests
        // see that these fields pass into each second cut unchanged.
        c.thickness = 4;
        c.work = 11;
        c.pieces_across = static_cast<int32_t>(i) + 1;
    }
}

// The position of a second cut along the axis it is measured on.
std::vector<int32_t> positions(const t_sheet_layout& layout)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < layout.num_second_cuts; ++i) {
        const t_sheet_cut& c = layout.second_cuts[i];
        // Horizontal cuts are measured on y and vertical cuts on x; the orientation is taken from
        // the matching original cut.
        out.push_back(layout.cuts[i].is_horizontal() ? c.bottom_y : c.bottom_x);
    }
    return out;
}

}  // namespace

TEST(SecondCuts, ExamplesOfTheFence)
{
    struct example {
        const char* name;
        std::vector<cut_case> cuts;
        std::vector<int32_t> expected;
    };
    // Three horizontal level-0 cuts at 100, 200 and 300 each measure 100 from the cut before.
    // Level-1 cuts at x 50 and 120 give 50 and 70, and a new level-0 cut starts the count afresh
    // for the level-1 cut at 80. A cut at 200 after one at 300 stays 200. The level-2 cut at y 150
    // measures 50 from the level-0 cut at 100.
    const example examples[] = {
        {"three level-0 horizontal cuts", {{0, 100, 1000, 100, 0}, {0, 200, 1000, 200, 0}, {0, 300, 1000, 300, 0}},
         {100, 100, 100}},
        {"two level-1 vertical cuts in a strip after its level-0 cut",
         {{0, 100, 1000, 100, 0}, {50, 0, 50, 100, 1}, {120, 0, 120, 100, 1}},
         {100, 50, 70}},
        {"a lower level ends the group",
         {{0, 100, 1000, 100, 0}, {50, 0, 50, 100, 1}, {0, 200, 1000, 200, 0}, {80, 100, 80, 200, 1}},
         {100, 50, 100, 80}},
        {"a cut not beyond the earlier one keeps its place", {{300, 0, 300, 500, 0}, {200, 0, 200, 500, 0}},
         {300, 200}},
        {"one cut", {{0, 70, 500, 70, 0}}, {70}},
        {"level 2 measured from level 0, not from level 1",
         {{0, 100, 1000, 100, 0}, {300, 100, 300, 200, 1}, {0, 150, 300, 150, 2}},
         {100, 300, 50}},
    };
    for (const example& e : examples) {
        t_sheet_layout layout;
        set_cuts(layout, e.cuts);
        layout.make_second_cuts();
        // One second cut per cut, so the i-th second cut matches the i-th cut.
        ASSERT_EQ(layout.num_second_cuts, layout.num_cuts) << e.name;
        EXPECT_EQ(positions(layout), e.expected) << e.name;
        for (int32_t i = 0; i < layout.num_cuts; ++i) {
            const t_sheet_cut& s = layout.second_cuts[i];
            const t_sheet_cut& c = layout.cuts[i];
            EXPECT_EQ(s.thickness, c.thickness) << e.name;
            EXPECT_EQ(s.level, c.level) << e.name;
            EXPECT_EQ(s.work, c.work) << e.name;
            EXPECT_EQ(s.pieces_across, c.pieces_across) << e.name;
            // Only the coordinates along the measured axis change.
            if (c.is_horizontal()) {
                EXPECT_EQ(s.top_x, c.top_x) << e.name;
                EXPECT_EQ(s.bottom_x, c.bottom_x) << e.name;
                EXPECT_EQ(s.top_y, s.bottom_y) << e.name;
            } else {
                EXPECT_EQ(s.top_y, c.top_y) << e.name;
                EXPECT_EQ(s.bottom_y, c.bottom_y) << e.name;
            }
        }
    }
}

TEST(SecondCuts, RebuiltOnEveryCallAndCopied)
{
    t_sheet_layout layout;
    set_cuts(layout, {{0, 100, 1000, 100, 0}, {0, 250, 1000, 250, 0}});
    layout.make_second_cuts();
    // A second call still gives 100 and 150, so each call rebuilds from the cuts rather than from
    // the previous second list.
    layout.make_second_cuts();
    EXPECT_EQ(positions(layout), (std::vector<int32_t>{100, 150}));

    t_sheet_layout copy;
    // The copy must get its own second-cut array holding the same values.
    copy.assign(layout);
    ASSERT_EQ(copy.num_second_cuts, 2);
    EXPECT_NE(copy.second_cuts, layout.second_cuts);
    EXPECT_EQ(copy.second_cuts[1].bottom_y, 150);

    // A layout whose cuts are gone keeps no stale second list.
    set_cuts(layout, {});
    layout.make_second_cuts();
    EXPECT_EQ(layout.num_second_cuts, 0);
    EXPECT_EQ(layout.second_cuts, nullptr);
}

TEST(LayoutDump, PrintWritesTheBaseAndTheFigures)
{
    t_sheet_layout layout;
    layout.L = 2440;
    layout.W = 1220;
    layout.num_pieces = 3;
    // The one cut carries thickness 4 from set_cuts, which the dump prints as thick.
    set_cuts(layout, {{0, 600, 2440, 600, 0}});
    layout.num_wastes = 1;
    layout.wastes = new t_sheet_waste[1];
    layout.wastes[0] = t_sheet_waste(0, 604, 2440, 1220);
    layout.last_x = 2440;
    layout.last_y = 600;
    layout.covered_area_by_parts_full = 1464000.0;
    layout.covered_area_percent = 49.180327868852459;
    layout.area_max1 = 1503040.0;
    layout.area_max2 = 0.5;
    layout.area_max3 = 0.25;
    layout.cut_waste = 9760.0;
    layout.garbage_waste = 1.0;
    layout.waste_surface = 1503040.0;
    layout.cut_length = 2440.0;
    layout.index_repository = 7;

    // The dump is written to a temporary file, which is rewound and read back whole for an exact
    // text match.
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    layout.print(f);
    std::rewind(f);
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    // Doubles print with six decimals, so 49.180327868852459 appears as 49.180328; the waste line
    // adds its size, 2440 by 1220 minus 604, which is 616.
    EXPECT_EQ(text,
              "L = 2440 W = 1220\n"
              "num pieces = 3\n"
              "num cuts = 1\n"
              "topX = 0 topY = 600 BottomX = 2440 BottomY = 600 thick = 4\n"
              "num wastes = 1\n"
              "topX = 0 topY = 604 BottomX = 2440 BottomY = 1220 W = 2440 H = 616\n"
              "last_x = 2440\n"
              "last_y = 600\n"
              "covered_area_by_parts_full  = 1464000.000000\n"
              "covered_area_percent  = 49.180328\n"
              "area_max1 = 1503040.000000\n"
              "area_max2 = 0.500000\n"
              "area_max3 = 0.250000\n"
              "cut_waste = 9760.000000\n"
              "garbage_waste = 1.000000\n"
              "waste_surface = 1503040.000000\n"
              "cut_length = 2440.000000\n"
              "index_repository = 7\n");
}

#include "engines/sheet/lfsr113_random.h"

// Random two-stage layouts: level-0 horizontal strip cuts, each followed by the
// level-1 vertical cuts of its strip. The fence distances are the differences
// between neighbouring cuts of one strip (or of the strip cuts), the first
// measured from the origin.
TEST(SecondCuts, TwoStageLayoutsGiveFenceDistances)
{
    // Seed 5 makes the 200 trials repeatable; the steps are drawn from 1 upward, so each strip cut
    // lies below the last and each vertical cut lies right of the last.
    t_lfsr113_random random;
    random.seed(5);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<cut_case> cuts;
        std::vector<int32_t> expected;
        int32_t y = 0;
        int strips = random.uniform_int(1, 6);
        for (int s = 0; s < strips; ++s) {
            int32_t next_y = y + random.uniform_int(1, 300);
            cuts.push_back({0, next_y, 2440, next_y, 0});
            expected.push_back(next_y - y);
            int32_t x = 0;
            int verticals = random.uniform_int(0, 5);
            for (int v = 0; v < verticals; ++v) {
                int32_t next_x = x + random.uniform_int(1, 400);
                // Each level-1 cut spans its strip from the previous strip cut down to the new
                // one, and its x count restarts at 0 for every strip.
                cuts.push_back({next_x, y, next_x, next_y, 1});
                expected.push_back(next_x - x);
                x = next_x;
            }
            y = next_y;
        }
        t_sheet_layout layout;
        set_cuts(layout, cuts);
        layout.make_second_cuts();
        ASSERT_EQ(positions(layout), expected) << "trial " << trial;
    }
}
