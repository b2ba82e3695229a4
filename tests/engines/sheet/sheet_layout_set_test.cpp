/*
 * Checks t_sheet_layout_set against two hand-built layouts whose wastes, cuts and areas are known,
 * so every total can be worked out by hand. Each test calls reset() before filling the repository
 * and demand arrays, because reset() sizes them from num_parts and num_stocks and fills them with
 * -1. Layouts are handed over with add_layout(), and compute_totals() must run before any total is
 * read. The tests cover per-layout and set totals, merging one set into another with sheet
 * positions shifted, deep copies with assign(), clear(), and the plain-text statistics dump.
 */
#include "engines/sheet/sheet_layout_set.h"

#include "work_layout_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Keeps the layout builders to one call per cut: the two end points, then the kerf thickness.
t_sheet_cut cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness)
{
    return make_cut(x1, y1, x2, y2, thickness);
}

// Sheet 1000 x 500: one piece 800 x 500, one vertical cut, a useful waste
// 196 x 500 and a narrow one 40 x 500.
t_sheet_layout* first_layout()
{
    // With a minimal useful size of 50, the 196-wide waste (98000) stays useful and the 40-wide
    // one (20000) counts as garbage. The single 500-long cut of thickness 4 gives a cut waste of
    // 2000. area_max1 equals the useful waste's area, so surfmax1 can be checked as a maximum.
    t_sheet_layout* l = new t_sheet_layout;
    l->L = 1000;
    l->W = 500;
    l->part_count = 3;
    l->num_pieces = 1;
    l->pieces = new t_sheet_piece[1];
    l->pieces[0].bottom_x = 800;
    l->pieces[0].bottom_y = 500;
    l->covered_area_by_parts_full = 400000.0;
    l->area_max1 = 98000.0;
    l->num_cuts = 1;
    l->cuts = new t_sheet_cut[1];
    l->cuts[0] = cut(800, 0, 800, 500, 4);
    l->num_wastes = 2;
    l->wastes = new t_sheet_waste[2];
    l->wastes[0] = t_sheet_waste(804, 0, 1000, 500);
    l->wastes[0].width = 196;
    l->wastes[1] = t_sheet_waste(0, 0, 40, 500);
    l->last_x = 800;
    l->last_y = 500;
    l->index_repository = 0;
    return l;
}

// Sheet 600 x 400: two cuts, a narrow waste 100 x 30 and a useful 120 x 60.
t_sheet_layout* second_layout()
{
    // The cuts run 600 and 300 long at thickness 3, so cut_length is 900 and cut_waste 2700. The
    // 30-high waste (3000) falls under 50 and is garbage; the 120 x 60 one (7200) does not.
    // last_x, last_y and index_repository differ from first_layout, so the last-sheet fields show
    // which layout they were read from.
    t_sheet_layout* l = new t_sheet_layout;
    l->L = 600;
    l->W = 400;
    l->part_count = 3;
    l->num_pieces = 2;
    l->pieces = new t_sheet_piece[2];
    l->covered_area_by_parts_full = 200000.0;
    l->area_max1 = 7200.0;
    l->num_cuts = 2;
    l->cuts = new t_sheet_cut[2];
    l->cuts[0] = cut(0, 300, 600, 300, 3);
    l->cuts[1] = cut(500, 0, 500, 300, 3);
    l->num_wastes = 2;
    l->wastes = new t_sheet_waste[2];
    l->wastes[0] = t_sheet_waste(0, 303, 100, 333);
    l->wastes[1] = t_sheet_waste(480, 303, 600, 363);
    l->last_x = 500;
    l->last_y = 300;
    l->index_repository = 2;
    return l;
}

// Reads the whole file in binary mode. A path that can't be opened yields an empty string, so the
// comparison fails instead of the test crashing.
std::string read_file(const std::string& path)
{
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

}  // namespace

TEST(LayoutSet, ComputeTotalsOverTwoLayouts)
{
    t_sheet_layout_set set;
    set.num_parts = 3;
    set.num_stocks = 3;
    set.reset();
    set.add_layout(first_layout());
    set.add_layout(second_layout());
    // Minimal useful size 50: a waste 40 wide or 30 high counts as garbage, while 196 x 500 and
    // 120 x 60 do not.
    set.compute_totals(50);

    const t_sheet_layout* a = set.layout_at(0);
    const t_sheet_layout* b = set.layout_at(1);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->waste_surface, 98000.0 + 20000.0);
    EXPECT_DOUBLE_EQ(a->garbage_waste, 20000.0);  // 40 wide
    EXPECT_DOUBLE_EQ(a->cut_length, 500.0);
    EXPECT_DOUBLE_EQ(a->cut_waste, 2000.0);
    EXPECT_DOUBLE_EQ(b->waste_surface, 3000.0 + 7200.0);
    EXPECT_DOUBLE_EQ(b->garbage_waste, 3000.0);  // 30 high
    EXPECT_DOUBLE_EQ(b->cut_length, 900.0);
    EXPECT_DOUBLE_EQ(b->cut_waste, 2700.0);

    // waste sums the layouts' waste_surface: 118000 + 10200.
    EXPECT_DOUBLE_EQ(set.waste, 128200.0);
    EXPECT_EQ(set.num_pieces, 3);
    EXPECT_EQ(set.num_cuts, 3);
    EXPECT_EQ(set.num_wastes, 4);
    // covered_area adds covered_area_by_parts_full (400000 + 200000), and sheet_area adds L x W
    // (500000 + 240000).
    EXPECT_DOUBLE_EQ(set.covered_area, 600000.0);
    EXPECT_DOUBLE_EQ(set.sheet_area, 740000.0);
    // waste_plus_cuts_coverage is the sheet area left uncovered, 740000 - 600000. It is not waste
    // plus cut waste (128200 + 4700).
    EXPECT_DOUBLE_EQ(set.waste_plus_cuts_coverage, 140000.0);
    EXPECT_DOUBLE_EQ(set.covered_area_percent, 600000.0 / 740000.0 * 100.0);
    // surfmax1 is the largest area_max1 over the layouts. The last-sheet fields below come from
    // the layout added last.
    EXPECT_DOUBLE_EQ(set.surfmax1, 98000.0);
    EXPECT_EQ(set.last_sheet_last_x, 500);
    EXPECT_EQ(set.last_sheet_last_y, 300);
    EXPECT_EQ(set.last_sheet_Length, 600);
    EXPECT_EQ(set.last_sheet_Width, 400);

    // Running it again gives the same totals (nothing accumulates).
    set.compute_totals(50);
    EXPECT_DOUBLE_EQ(set.waste, 128200.0);
    EXPECT_EQ(set.num_pieces, 3);
    // With a minimal useful size of 0 nothing is garbage.
    set.compute_totals(0);
    // Under a threshold of 0 the 40-wide waste is no longer garbage, so each call re-reads the
    // threshold.
    EXPECT_DOUBLE_EQ(set.layout_at(0)->garbage_waste, 0.0);
}

TEST(LayoutSet, ComputeTotalsOnAnEmptySet)
{
    t_sheet_layout_set set;
    set.last_sheet_Length = 77;
    set.surfmax1 = 5.0;
    // With no layouts the totals come back as zero, and the percentage is 0 rather than the result
    // of dividing by a zero sheet area. The last-sheet fields and surfmax1 keep whatever they
    // held.
    set.compute_totals(50);
    EXPECT_EQ(set.waste, 0.0);
    EXPECT_EQ(set.covered_area_percent, 0.0);
    EXPECT_EQ(set.num_pieces, 0);
    EXPECT_EQ(set.last_sheet_Length, 77);  // last-sheet data unchanged
    EXPECT_EQ(set.surfmax1, 5.0);          // only reset clears it
}

TEST(LayoutSet, AppendSetRemapsSheetPositions)
{
    t_sheet_layout_set set;
    set.num_parts = 4;
    set.num_stocks = 4;
    set.reset();
    set.add_layout(first_layout());
    set.add_layout(first_layout());
    // Repository pieces 0 and 1 sit on sheets 0 and 1 of this set. Demand pieces 0 and 3 are
    // placed in repositories 0 and 1.
    set.sheet_index_of_a_repository_piece[0] = 0;
    set.sheet_index_of_a_repository_piece[1] = 1;
    set.repository_index_where_a_demand_piece_is_placed[0] = 0;
    set.repository_index_where_a_demand_piece_is_placed[3] = 1;
    set.compute_totals(50);

    t_sheet_layout_set other;
    other.num_parts = 4;
    other.num_stocks = 4;
    other.reset();
    other.add_layout(second_layout());
    other.add_layout(second_layout());
    // These sheet positions refer to the other set's own list, so after the append they must read
    // 2 and 3.
    other.sheet_index_of_a_repository_piece[2] = 0;
    other.sheet_index_of_a_repository_piece[3] = 1;
    other.sheet_index_of_a_repository_piece[1] = 0;  // already used here: kept
    other.repository_index_where_a_demand_piece_is_placed[1] = 2;
    other.repository_index_where_a_demand_piece_is_placed[3] = 3;  // already placed here: kept
    other.compute_totals(50);
    // Set after compute_totals, so the merge must keep the larger surfmax1 (98000) rather than
    // take this value.
    other.surfmax1 = 1.0;

    // append_set moves the other set's layouts to the end of this list and leaves the other set
    // empty. An array entry is taken from the other set only where this set still holds -1. Sheet
    // positions are shifted by this set's former count of 2, while repository indices are copied
    // unchanged.
    set.append_set(other);
    EXPECT_EQ(set.count(), 4);
    EXPECT_EQ(other.count(), 0);
    EXPECT_EQ(other.layouts.head, nullptr);
    EXPECT_EQ(other.layouts.tail, nullptr);
    EXPECT_EQ(set.layout_at(2)->L, 600);
    EXPECT_EQ(set.layout_at(3)->L, 600);

    EXPECT_EQ(set.sheet_index_of_a_repository_piece[0], 0);
    EXPECT_EQ(set.sheet_index_of_a_repository_piece[1], 1);
    EXPECT_EQ(set.sheet_index_of_a_repository_piece[2], 2);
    EXPECT_EQ(set.sheet_index_of_a_repository_piece[3], 3);
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[0], 0);
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[1], 2);
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[2], -1);
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[3], 1);

    // Totals are merged as well: each first_layout wastes 118000 and each second_layout 10200.
    EXPECT_DOUBLE_EQ(set.waste, 2 * 118000.0 + 2 * 10200.0);
    EXPECT_EQ(set.num_pieces, 6);
    EXPECT_EQ(set.num_cuts, 6);
    EXPECT_EQ(set.num_wastes, 8);
    EXPECT_DOUBLE_EQ(set.covered_area, 1200000.0);
    EXPECT_DOUBLE_EQ(set.sheet_area, 1480000.0);
    EXPECT_DOUBLE_EQ(set.waste_plus_cuts_coverage, 280000.0);
    EXPECT_DOUBLE_EQ(set.covered_area_percent, 1200000.0 / 1480000.0 * 100.0);
    EXPECT_DOUBLE_EQ(set.surfmax1, 98000.0);  // the larger of the two sets
    EXPECT_EQ(set.last_sheet_Length, 600);
    EXPECT_EQ(set.last_sheet_last_x, 500);

    // Totals recomputed over the joined list agree with the merge.
    double merged_waste = set.waste;
    set.compute_totals(50);
    EXPECT_DOUBLE_EQ(set.waste, merged_waste);

    // Appending a set to itself changes nothing.
    set.append_set(set);
    EXPECT_EQ(set.count(), 4);
}

TEST(LayoutSet, ResetFollowsTheCountsAndAssignCopiesDeeply)
{
    t_sheet_layout_set set;
    set.num_parts = 2;
    set.num_stocks = 1;
    set.reset();
    set.num_parts = 50;  // the driver sets new counts before the next reset
    set.num_stocks = 40;
    // The second reset sizes the arrays to the new counts of 50 and 40 and fills every entry with
    // -1.
    set.reset();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[i], -1);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(set.sheet_index_of_a_repository_piece[i], -1);
    set.repository_index_where_a_demand_piece_is_placed[49] = 3;
    set.add_layout(first_layout());
    set.compute_totals(50);

    t_sheet_layout_set copy;
    // assign gives the copy its own layouts and arrays plus the totals. Changing the source's cut
    // or array entry afterwards leaves the copy unchanged, and assigning a set to itself keeps its
    // one layout.
    copy.assign(set);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_NE(copy.layout_at(0), set.layout_at(0));
    EXPECT_TRUE(copy.layout_at(0)->equals(*set.layout_at(0)));
    EXPECT_EQ(copy.repository_index_where_a_demand_piece_is_placed[49], 3);
    EXPECT_EQ(copy.num_parts, 50);
    EXPECT_DOUBLE_EQ(copy.waste, set.waste);
    set.repository_index_where_a_demand_piece_is_placed[49] = 7;
    set.layout_at(0)->cuts[0].top_x = 1;
    EXPECT_EQ(copy.repository_index_where_a_demand_piece_is_placed[49], 3);
    EXPECT_EQ(copy.layout_at(0)->cuts[0].top_x, 800);
    copy.assign(copy);
    EXPECT_EQ(copy.count(), 1);

    // reset drops the layouts and totals and refills the arrays with -1 but keeps them allocated.
    // Only clear() sets the array pointers to null.
    set.reset();
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[49], -1);
    EXPECT_EQ(set.waste, 0.0);
    set.clear();
    EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed, nullptr);
    EXPECT_EQ(set.sheet_index_of_a_repository_piece, nullptr);
}

TEST(LayoutSet, StatisticsFile)
{
    t_sheet_layout_set set;
    set.num_parts = 2;
    set.num_stocks = 1;
    set.reset();
    t_sheet_layout* l = new t_sheet_layout;
    l->L = 100;
    l->W = 50;
    l->num_cuts = 1;
    l->cuts = new t_sheet_cut[1];
    l->cuts[0] = cut(60, 0, 60, 50, 2);
    l->num_wastes = 1;
    l->wastes = new t_sheet_waste[1];
    l->wastes[0] = t_sheet_waste(62, 0, 100, 50);
    l->num_pieces = 1;
    l->covered_area_by_parts_full = 3000.0;
    l->last_x = 60;
    l->last_y = 50;
    l->index_repository = 0;
    set.add_layout(l);
    set.sheet_index_of_a_repository_piece[0] = 0;
    set.repository_index_where_a_demand_piece_is_placed[0] = 0;
    // With a threshold of 10 the 38 x 50 waste is useful, so garbage_waste stays 0. The cut gives
    // cut_length 50 and cut_waste 50 x 2 = 100. waste_plus_cuts_coverage is 100 x 50 - 3000 =
    // 2000.
    set.compute_totals(10);

    std::string path = ::testing::TempDir() + "sheet_statistics.txt";
    ASSERT_TRUE(set.write_statistics_file(path.c_str()));
    // The file holds one SHEET block of layout fields, then the set's totals, both index arrays as
    // (index, value) pairs, and the last-sheet data. Demand entry 1 was never set, so it prints
    // -1. Doubles are written with six decimals.
    const std::string expected =
        "SHEET 0 --------------\n"
        "L = 100 W = 50\n"
        "num pieces = 1\n"
        "num cuts = 1\n"
        "topX = 60 topY = 0 BottomX = 60 BottomY = 50 thick = 2\n"
        "num wastes = 1\n"
        "topX = 62 topY = 0 BottomX = 100 BottomY = 50 W = 38 H = 50\n"
        "last_x = 60\n"
        "last_y = 50\n"
        "covered_area_by_parts_full  = 3000.000000\n"
        "covered_area_percent  = 0.000000\n"
        "area_max1 = 0.000000\n"
        "area_max2 = 0.000000\n"
        "area_max3 = 0.000000\n"
        "cut_waste = 100.000000\n"
        "garbage_waste = 0.000000\n"
        "waste_surface = 1900.000000\n"
        "cut_length = 50.000000\n"
        "index_repository = 0\n"
        "waste = 1900.000000\n"
        "num_wastes = 1\n"
        "num_cuts = 1\n"
        "num_pieces = 1\n"
        "num_parts = 2\n"
        "num_stocks = 1\n"
        "repository_index_where_a_demand_piece_is_placed = \n"
        "(0, 0),(1, -1),\n"
        "sheet_index_of_a_repository_piece = \n"
        "(0, 0),\n"
        "surfmax1 = 0.000000\n"
        "surfmax2 = 0.000000\n"
        "surfmax3 = 0.000000\n"
        "covered_area = 3000.000000\n"
        "waste_plus_cuts_coverage = 2000.000000\n"
        "last_sheet_last_x = 60\n"
        "last_sheet_last_y = 50\n"
        "last_sheet_Length = 100\n"
        "last_sheet_Width = 50\n";
    EXPECT_EQ(read_file(path), expected);
    std::remove(path.c_str());

    // Both a path inside a folder that doesn't exist and a null path make the write report
    // failure.
    EXPECT_FALSE(set.write_statistics_file((::testing::TempDir() + "no_such_folder/x/y.txt").c_str()));
    EXPECT_FALSE(set.write_statistics_file(nullptr));
}
