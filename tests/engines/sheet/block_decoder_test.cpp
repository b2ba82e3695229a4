#include "engines/sheet/block_decoder.h"
#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_geometry.h"
#include "engines/sheet/sheet_individual.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct part_case {
    int32_t length;
    int32_t width;
    uint8_t allow_rotation;
};

std::vector<t_sheet_part> make_candidates(const std::vector<part_case>& wanted)
{
    std::vector<t_sheet_part> parts(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        parts[i].length = wanted[i].length;
        parts[i].width = wanted[i].width;
        parts[i].allow_rotation = wanted[i].allow_rotation;
        parts[i].index = static_cast<int32_t>(i);
        parts[i].user_data = 100 + static_cast<int64_t>(i);
        parts[i].fit_count = 1;
    }
    return parts;
}

t_sheet_stock make_sheet(int32_t length, int32_t width, int32_t top = 0, int32_t left = 0, int32_t bottom = 0,
                         int32_t right = 0)
{
    t_sheet_stock s;
    s.length = length;
    s.width = width;
    s.trim.top_thick = top;
    s.trim.left_thick = left;
    s.trim.bottom_thick = bottom;
    s.trim.right_thick = right;
    return s;
}

t_sheet_parameters make_parameters(int32_t kerf, int32_t break_length, int32_t break_width, int32_t max_cut)
{
    t_sheet_parameters p;
    p.cutter_thickness = kerf;
    p.minimal_break_length = break_length;
    p.minimal_break_width = break_width;
    p.maximal_cut_length = max_cut;
    return p;
}

// An individual that owns its layout arrays, with the identity order, every
// orientation 0 and the given split bits; the runs computed.
struct decoder_fixture {
    std::vector<t_sheet_part> candidates;
    t_sheet_stock sheet;
    t_sheet_parameters parameters;
    t_factor_pair_table table;
    t_sheet_individual individual;

    decoder_fixture(const std::vector<part_case>& wanted, const t_sheet_stock& s, const t_sheet_parameters& p,
                    uint8_t split_by_leftover, const std::vector<uint8_t>& split_bits = {})
        : candidates(make_candidates(wanted)), sheet(s), parameters(p)
    {
        const int32_t n = static_cast<int32_t>(candidates.size());
        table.extend(n);
        individual.part_count = n;
        individual.L = sheet.length;
        individual.W = sheet.width;
        individual.capacity = n;
        individual.allocate_layout();
        individual.split_by_leftover = split_by_leftover;
        for (int32_t i = 0; i < n && i < static_cast<int32_t>(split_bits.size()); ++i)
            individual.split_choice[i] = split_bits[size_t(i)];
        individual.compute_runs(candidates.data());
    }

    void decode()
    {
        individual.decode(candidates.data(), sheet, table, parameters, individual.pieces, individual.cuts,
                          individual.wastes);
    }

    void remove_degenerate() { remove_degenerate_wastes(individual.wastes, individual.num_wastes); }

    t_check_report check() const
    {
        return check_layout(to_check_layout(individual, sheet, parameters.cutter_thickness),
                            to_check_parts(candidates.data(), static_cast<int32_t>(candidates.size())));
    }
};

t_sheet_waste waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return t_sheet_waste(x1, y1, x2, y2);
}

}  // namespace

// Four equal pieces fill the sheet as one 2 x 2 block; the block fills the
// usable height, so the split is horizontal first and leaves only a record of
// width 0, which goes away: no waste at all.
TEST(BlockDecoder, TwoByTwoBlockFillsTheSheet)
{
    for (uint8_t leftover = 0; leftover < 2; ++leftover) {
        decoder_fixture f({{500, 400, 1}, {500, 400, 1}, {500, 400, 1}, {500, 400, 1}},
                          make_sheet(1000, 800), make_parameters(0, 0, 0, 1000), leftover, {1, 1, 1, 1});
        f.decode();
        const t_sheet_individual& s = f.individual;
        ASSERT_EQ(s.num_pieces, 4);
        EXPECT_EQ(s.covered_area_by_parts_full, 800000.0);
        EXPECT_EQ(s.covered_area_percent, 100.0);
        EXPECT_EQ(s.split_choice[0], 0) << "the block fills the usable height";
        EXPECT_EQ(s.last_x, 1000);
        EXPECT_EQ(s.last_y, 800);
        // Column by column: (0,0), (0,400), (500,0), (500,400).
        const int32_t expected[4][2] = {{0, 0}, {0, 400}, {500, 0}, {500, 400}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.pieces[k].top_x, expected[k][0]);
            EXPECT_EQ(s.pieces[k].top_y, expected[k][1]);
            EXPECT_EQ(s.pieces[k].length, 500);
            EXPECT_EQ(s.pieces[k].width, 400);
            EXPECT_EQ(s.pieces[k].part_index, k);
            EXPECT_EQ(s.pieces[k].user_data, 100 + k);
            EXPECT_EQ(s.placed[k], 0);
        }
        // One column cut, one row cut per column.
        ASSERT_EQ(s.num_cuts, 3);
        EXPECT_TRUE(s.cuts[0].is_horizontal());
        EXPECT_EQ(s.cuts[0].top_y, 400);
        EXPECT_EQ(s.cuts[1].top_x, 500);
        EXPECT_EQ(s.cuts[1].bottom_y, 800);
        EXPECT_EQ(s.cuts[2].top_y, 400);
        EXPECT_EQ(s.cuts[2].top_x, 500);
        EXPECT_EQ(s.waste_surface, 0.0);
        ASSERT_EQ(s.num_wastes, 1);
        EXPECT_EQ(s.wastes[0].width, 0);
        f.remove_degenerate();
        EXPECT_EQ(f.individual.num_wastes, 0);
        EXPECT_TRUE(layout_is_sound(f.check()));
    }
}

// A waste at the left edge with a trim keeps max(trim, kerf + break) free: the
// piece starts at 24 and a trim waste of width 20 with its cut at x = 20 is
// recorded.
TEST(BlockDecoder, LeftTrimKeepsKerfAndBreakFree)
{
    decoder_fixture f({{100, 100, 0}}, make_sheet(1000, 500, 0, 10, 0, 10), make_parameters(4, 20, 20, 1004), 0,
                      {1});
    f.decode();
    const t_sheet_individual& s = f.individual;
    ASSERT_EQ(s.num_pieces, 1);
    EXPECT_EQ(s.pieces[0].top_x, 24);
    EXPECT_EQ(s.pieces[0].top_y, 0);
    bool trim_waste = false;
    for (int32_t i = 0; i < s.num_wastes; ++i)
        if (s.wastes[i].top_x == 0 && s.wastes[i].bottom_x == 20 && s.wastes[i].width == 20)
            trim_waste = true;
    EXPECT_TRUE(trim_waste);
    bool trim_cut = false;
    for (int32_t i = 0; i < s.num_cuts; ++i) {
        const t_sheet_cut& c = s.cuts[i];
        if (c.is_vertical() && c.top_x == 20) {
            trim_cut = true;
            EXPECT_EQ(c.thickness, 4);
            EXPECT_EQ(c.pieces_across, 0);
            EXPECT_EQ(c.level, 2) << "left trim cut of a vertical-first placement";
        }
    }
    EXPECT_TRUE(trim_cut);
    EXPECT_TRUE(layout_is_sound(f.check()));
}

// Top and left trims together: the pieces keep clear of both, the trim cuts
// are 2 and 3 deep after a vertical-first split.
TEST(BlockDecoder, TopAndLeftTrims)
{
    decoder_fixture f({{300, 200, 0}, {300, 200, 0}}, make_sheet(1000, 800, 15, 10, 15, 10),
                      make_parameters(4, 20, 30, 1004), 0, {1, 1});
    f.decode();
    const t_sheet_individual& s = f.individual;
    ASSERT_EQ(s.num_pieces, 2);
    EXPECT_EQ(s.pieces[0].top_x, 24);
    EXPECT_EQ(s.pieces[0].top_y, 34);
    int trim_levels = 0;
    for (int32_t i = 0; i < s.num_cuts; ++i) {
        const t_sheet_cut& c = s.cuts[i];
        if (c.pieces_across == 0 && c.is_vertical() && c.top_x == 20)
            trim_levels += c.level == 2;
        if (c.pieces_across == 0 && c.is_horizontal() && c.top_y == 30)
            trim_levels += c.level == 3 ? 10 : 0;
    }
    EXPECT_EQ(trim_levels, 11);
    EXPECT_TRUE(layout_is_sound(f.check()));
}

// No waste whose both sides exceed the maximal cut length takes a block.
TEST(BlockDecoder, MaximalCutLengthShorterThanBothSidesPlacesNothing)
{
    decoder_fixture f({{100, 100, 1}, {100, 100, 1}}, make_sheet(1000, 800), make_parameters(0, 0, 0, 500), 1);
    f.decode();
    const t_sheet_individual& s = f.individual;
    EXPECT_EQ(s.num_pieces, 0);
    EXPECT_EQ(s.num_cuts, 0);
    EXPECT_EQ(s.placed[0], 255);
    EXPECT_EQ(s.placed[1], 255);
    ASSERT_EQ(s.num_wastes, 1);
    EXPECT_EQ(s.waste_surface, 800000.0);
    EXPECT_EQ(s.covered_area_by_parts_full, 0.0);
}

// A candidate that fits no waste stays unplaced and the next position is
// tried.
TEST(BlockDecoder, UnfittingCandidateIsSkipped)
{
    decoder_fixture f({{1200, 100, 0}, {300, 300, 0}}, make_sheet(1000, 800), make_parameters(0, 0, 0, 1000), 1);
    f.decode();
    const t_sheet_individual& s = f.individual;
    EXPECT_EQ(s.placed[0], 255);
    EXPECT_EQ(s.placed[1], 0);
    ASSERT_EQ(s.num_pieces, 1);
    EXPECT_EQ(s.pieces[0].part_index, 1);
}

// The block fills the usable height: horizontal first whatever the bit said,
// and the bit is rewritten.
TEST(BlockDecoder, BlockFillingTheHeightIsSplitHorizontallyFirst)
{
    // The sheet is longer than the maximal cut length, so the evaluator asks
    // for the vertical cut first.
    decoder_fixture f({{300, 800, 0}}, make_sheet(1000, 800), make_parameters(0, 0, 0, 900), 0, {1});
    f.decode();
    const t_sheet_individual& s = f.individual;
    EXPECT_EQ(s.split_choice[0], 0);
    EXPECT_EQ(s.last_x, 1000);
    EXPECT_EQ(s.last_y, 800);
    ASSERT_EQ(s.num_cuts, 1);
    EXPECT_TRUE(s.cuts[0].is_vertical());
    EXPECT_EQ(s.cuts[0].top_x, 300);
}

// A rest between -kerf and 0 still gets its cut, thinned; one of -kerf or
// less gets none.
TEST(BlockDecoder, ThinRemaindersGetThinnedCuts)
{
    struct example {
        int32_t piece_length;
        int32_t expected_cut_thickness;  // 0: no vertical cut
    };
    const example examples[] = {{998, 2}, {997, 3}, {996, 4}, {1000, 0}};
    for (const example& e : examples) {
        decoder_fixture f({{e.piece_length, 300, 0}}, make_sheet(1000, 800), make_parameters(4, 0, 0, 1004), 0,
                          {1});
        f.decode();
        const t_sheet_individual& s = f.individual;
        ASSERT_EQ(s.num_pieces, 1) << e.piece_length;
        int32_t vertical = 0;
        for (int32_t i = 0; i < s.num_cuts; ++i)
            if (s.cuts[i].is_vertical()) {
                vertical = s.cuts[i].thickness;
                EXPECT_EQ(s.cuts[i].top_x, e.piece_length);
            }
        EXPECT_EQ(vertical, e.expected_cut_thickness) << e.piece_length;
        EXPECT_TRUE(layout_is_sound(f.check())) << e.piece_length;
    }
}

// Every cut gets a stage of its own: nothing of an earlier decode survives in
// the buffer, and the stages follow the split.
TEST(BlockDecoder, EveryCutGetsADefinedLevel)
{
    decoder_fixture f({{500, 400, 1}, {500, 400, 1}, {500, 400, 1}, {500, 400, 1}}, make_sheet(1000, 800),
                      make_parameters(0, 0, 0, 1000), 1);
    for (int32_t i = 0; i < 6 * 4 + 2; ++i)
        f.individual.cuts[i].level = -777;
    f.decode();
    const t_sheet_individual& s = f.individual;
    ASSERT_EQ(s.num_cuts, 3);
    // Horizontal first in the whole sheet: columns at stage 1, rows at 2.
    EXPECT_EQ(s.cuts[0].level, 2);
    EXPECT_EQ(s.cuts[1].level, 1);
    EXPECT_EQ(s.cuts[2].level, 2);

    // A vertical-first placement: first cut 0, the cut under the block 1;
    // the next placement in the rest under the block is one stage deeper.
    decoder_fixture g({{300, 400, 0}, {300, 200, 0}}, make_sheet(1000, 1000), make_parameters(0, 0, 0, 1000), 0,
                      {1, 1});
    for (int32_t i = 0; i < 6 * 2 + 2; ++i)
        g.individual.cuts[i].level = -777;
    g.decode();
    const t_sheet_individual& t = g.individual;
    ASSERT_EQ(t.num_pieces, 2);
    for (int32_t i = 0; i < t.num_cuts; ++i) {
        EXPECT_GE(t.cuts[i].level, 0) << i;
        EXPECT_LE(t.cuts[i].level, 4) << i;
    }
    EXPECT_EQ(t.cuts[0].level, 0);
    EXPECT_EQ(t.cuts[1].level, 1);
    EXPECT_TRUE(layout_is_sound(g.check()));
}

// A horizontal-first placement whose new lower waste lines up with the waste
// to its left joins it. The cut that leaves the list is replaced by the last
// one, and every waste follows: the rest beside the block names the moved cut
// as its left cut, and no waste names the removed cut.
TEST(BlockDecoder, HorizontalFirstJoinRewritesMovedCut)
{
    decoder_fixture f({{300, 400, 0}, {350, 400, 0}}, make_sheet(1000, 1000), make_parameters(0, 0, 0, 1000), 0,
                      {1, 0});
    f.decode();
    const t_sheet_individual& s = f.individual;
    ASSERT_EQ(s.num_pieces, 2);
    EXPECT_EQ(s.pieces[1].top_x, 300);
    EXPECT_EQ(s.pieces[1].top_y, 0);
    // Cuts: the first vertical cut shortened to the top line, the top line
    // of the left waste run on to the sheet's edge, and the moved cut beside
    // the second block.
    ASSERT_EQ(s.num_cuts, 3);
    EXPECT_TRUE(s.cuts[0].is_vertical());
    EXPECT_EQ(s.cuts[0].top_x, 300);
    EXPECT_EQ(s.cuts[0].bottom_y, 400);
    EXPECT_TRUE(s.cuts[1].is_horizontal());
    EXPECT_EQ(s.cuts[1].top_x, 0);
    EXPECT_EQ(s.cuts[1].bottom_x, 1000);
    EXPECT_EQ(s.cuts[1].top_y, 400);
    EXPECT_TRUE(s.cuts[2].is_vertical());
    EXPECT_EQ(s.cuts[2].top_x, 650);
    // Wastes: the joined one below, the rest beside the second block.
    ASSERT_EQ(s.num_wastes, 2);
    const t_sheet_waste& joined = s.wastes[0];
    EXPECT_EQ(joined.top_x, 0);
    EXPECT_EQ(joined.top_y, 400);
    EXPECT_EQ(joined.bottom_x, 1000);
    EXPECT_EQ(joined.width, 1000);
    EXPECT_EQ(joined.top_cut, 1);
    EXPECT_EQ(joined.right_cut, -1);
    const t_sheet_waste& rest = s.wastes[1];
    EXPECT_EQ(rest.top_x, 650);
    EXPECT_EQ(rest.bottom_y, 400);
    EXPECT_EQ(rest.left_cut, 2) << "the moved cut is followed";
    EXPECT_EQ(rest.bottom_cut, -1) << "the removed cut is named by nobody";
    for (int32_t i = 0; i < s.num_wastes; ++i) {
        for (int32_t c : {s.wastes[i].top_cut, s.wastes[i].left_cut, s.wastes[i].bottom_cut, s.wastes[i].right_cut})
            EXPECT_TRUE(c >= -1 && c < s.num_cuts) << i;
    }
    EXPECT_EQ(s.waste_surface, 1000.0 * 600 + 350.0 * 400);
    EXPECT_TRUE(layout_is_sound(f.check()));
}

// A vertical-first placement whose rest under the block lines up with the
// waste to its left: the two become one, the rest is emptied and its top cut,
// the last of the list, goes.
TEST(BlockDecoder, VerticalFirstJoin)
{
    decoder_fixture f({{300, 400, 0}, {350, 400, 0}}, make_sheet(1000, 1000), make_parameters(0, 0, 0, 1000), 0,
                      {1, 1});
    f.decode();
    const t_sheet_individual& s = f.individual;
    ASSERT_EQ(s.num_pieces, 2);
    ASSERT_EQ(s.num_cuts, 3);
    EXPECT_EQ(s.cuts[0].top_x, 300);
    EXPECT_EQ(s.cuts[0].bottom_y, 400) << "the shared cut ends at the top line";
    EXPECT_EQ(s.cuts[1].bottom_x, 650) << "the left top cut runs on over the rest";
    EXPECT_EQ(s.cuts[1].pieces_across, 1);
    EXPECT_EQ(s.cuts[2].top_x, 650);
    EXPECT_EQ(s.cuts[2].bottom_y, 1000);
    ASSERT_EQ(s.num_wastes, 3);
    EXPECT_EQ(s.wastes[0].bottom_x, 650);
    EXPECT_EQ(s.wastes[0].width, 650);
    EXPECT_EQ(s.wastes[0].right_cut, 2);
    EXPECT_EQ(s.wastes[1].width, 0);
    EXPECT_EQ(s.wastes[1].height, 0);
    EXPECT_EQ(s.wastes[1].top_cut, -1);
    EXPECT_EQ(s.wastes[2].top_x, 650);
    EXPECT_EQ(s.wastes[2].parent_waste, 0);
    EXPECT_EQ(s.wastes[2].left_cut, 2);
    EXPECT_TRUE(layout_is_sound(f.check()));
}

TEST(BlockDecoder, EvaluateWastesCountsOnlyRealWaste)
{
    t_sheet_individual s;
    std::vector<t_sheet_waste> records = {waste(0, 0, 10, 10), waste(0, 0, 30, 10), waste(0, 0, 10, 30),
                                          waste(0, 0, 20, 10)};
    s.evaluate_wastes(records.data(), 4);
    EXPECT_EQ(s.waste_surface, 900.0);
    EXPECT_EQ(s.area_max1, 300.0);
    EXPECT_EQ(s.area_max2, 300.0);
    EXPECT_EQ(s.area_max3, 200.0);

    // Records of negative extent cancel nothing, records of zero add nothing.
    records = {waste(0, 0, 100, 100), waste(50, 0, 48, 100), waste(0, 0, 0, 100), waste(0, 0, -5, -5)};
    s.evaluate_wastes(records.data(), 4);
    EXPECT_EQ(s.waste_surface, 10000.0);
    EXPECT_EQ(s.area_max1, 10000.0);
    EXPECT_EQ(s.area_max2, 0.0);
    EXPECT_EQ(s.area_max3, 0.0);
}

TEST(BlockDecoder, Evaluators)
{
    struct example {
        const char* name;
        t_sheet_waste w;
        int32_t bl, bw, m;
        uint8_t bit;
        int leftover_direction;
        double leftover_score;
        int bit_direction;
        double bit_score;
    };
    // 1000 x 800 waste, 400 x 300 block: horizontal first leaves 1000 x 500
    // and 600 x 300, vertical first 400 x 500 and 800 x 600.
    const example examples[] = {
        {"larger leftover decides", waste(0, 0, 1000, 800), 400, 300, 2000, 0, 0, 500000, 0, 500000},
        {"the bit decides", waste(0, 0, 1000, 800), 400, 300, 2000, 1, 0, 500000, 1, 500000},
        {"width over the limit", waste(0, 0, 1000, 800), 400, 300, 900, 0, 1, 480000, 1, 480000},
        {"height over the limit", waste(0, 0, 800, 1000), 400, 300, 900, 1, 0, 560000, 0, 560000},
        {"block as wide as the waste", waste(0, 0, 400, 800), 400, 300, 2000, 0, 1, 200000, 1, 200000},
        {"block as high as the waste", waste(0, 0, 1000, 300), 400, 300, 2000, 1, 0, 180000, 0, 180000},
    };
    for (const example& e : examples) {
        t_block_choice a;
        a.reset(1e12);
        ASSERT_TRUE(evaluate_block_by_leftover(e.w, e.bl, e.bw, e.m, 3, a)) << e.name;
        EXPECT_EQ(a.waste_index, 3) << e.name;
        EXPECT_EQ(a.direction, e.leftover_direction) << e.name;
        EXPECT_EQ(a.score, e.leftover_score) << e.name;
        EXPECT_EQ(a.waste_area, double(e.w.width) * e.w.height) << e.name;
        t_block_choice b;
        b.reset(1e12);
        ASSERT_TRUE(evaluate_block_by_bit(e.w, e.bl, e.bw, e.m, 3, b, e.bit)) << e.name;
        EXPECT_EQ(b.direction, e.bit_direction) << e.name;
        EXPECT_EQ(b.score, e.bit_score) << e.name;
    }

    // Acceptance: a smaller waste wins, an equal one only with a higher score.
    t_block_choice best;
    best.reset(1e12);
    EXPECT_TRUE(evaluate_block_by_leftover(waste(0, 0, 1000, 800), 400, 300, 2000, 0, best));
    EXPECT_FALSE(evaluate_block_by_leftover(waste(0, 0, 1000, 900), 400, 300, 2000, 1, best));
    EXPECT_FALSE(evaluate_block_by_leftover(waste(0, 0, 1000, 800), 400, 300, 2000, 2, best));
    EXPECT_TRUE(evaluate_block_by_leftover(waste(0, 0, 1000, 800), 100, 100, 2000, 4, best));
    EXPECT_EQ(best.waste_index, 4);
    EXPECT_TRUE(evaluate_block_by_leftover(waste(0, 0, 500, 500), 400, 300, 2000, 5, best));
    EXPECT_EQ(best.waste_index, 5);
}

// Many genomes decoded into reused buffers: every layout is sound and every
// cut's stage is set by the decode that made it.
TEST(BlockDecoder, RandomGenomesGiveSoundLayouts)
{
    t_lfsr113_random random;
    random.seed(4711);
    for (int instance = 0; instance < 100; ++instance) {
        const int32_t length = random.uniform_int(400, 2500);
        const int32_t width = random.uniform_int(400, 1800);
        const int32_t kerf = random.uniform_int(0, 5);
        std::vector<part_case> wanted;
        const int groups = random.uniform_int(1, 6);
        for (int g = 0; g < groups; ++g) {
            const part_case p{random.uniform_int(30, length / 2), random.uniform_int(30, width / 2),
                              static_cast<uint8_t>(random.uniform_int(0, 1))};
            const int count = random.uniform_int(1, 8);
            for (int k = 0; k < count; ++k)
                wanted.push_back(p);
        }
        const t_sheet_stock sheet = make_sheet(length, width, 0, random.coin() ? 12 : 0, random.coin() ? 7 : 0,
                                               random.coin() ? 9 : 0);
        decoder_fixture f(wanted, sheet,
                          make_parameters(kerf, random.uniform_int(0, 20), random.uniform_int(0, 20),
                                          std::max(length, width) + kerf),
                          static_cast<uint8_t>(random.uniform_int(0, 1)));
        const int32_t n = static_cast<int32_t>(wanted.size());
        for (int round = 0; round < 3; ++round) {
            f.individual.always_try_rotation = static_cast<uint8_t>(round % 2);
            f.individual.mutate(f.candidates.data(), 12, random, 0.3);
            for (int32_t i = 0; i < 6 * n + 2; ++i)
                f.individual.cuts[i].level = -777;
            f.decode();
            for (int32_t i = 0; i < f.individual.num_cuts; ++i)
                ASSERT_GE(f.individual.cuts[i].level, 0) << instance;
            int32_t placed = 0;
            for (int32_t i = 0; i < n; ++i)
                placed += f.individual.placed[i] == 0;
            EXPECT_EQ(placed, f.individual.num_pieces);
            f.remove_degenerate();
            EXPECT_TRUE(layout_is_sound(f.check())) << "instance " << instance << " round " << round;
        }
    }
}
