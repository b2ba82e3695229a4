#include "engines/sheet/staged_decoders.h"

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_geometry.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One decoding set up by hand: candidates, sheet, parameters, an individual
// with the identity order and the search's buffers.
struct t_decode_case {
    std::vector<t_sheet_part> candidates;
    t_sheet_stock sheet;
    t_sheet_parameters parameters;
    t_sheet_individual_2 individual;
    std::unique_ptr<t_sheet_piece[]> pieces;
    std::unique_ptr<t_sheet_cut[]> cuts;
    std::unique_ptr<t_sheet_waste[]> wastes;
    t_staged_decode_buffers buffers;
    t_factor_pair_table table;
    std::vector<t_check_part> parts_for_check;  // the parts behind the candidates, when known

    t_decode_case(int32_t length, int32_t width, int32_t kerf)
    {
        sheet.length = length;
        sheet.width = width;
        parameters.cutter_thickness = kerf;
        parameters.number_of_stages = 2;
        parameters.first_direction_multi_stages = 0;
        parameters.maximal_cut_length = std::max(length, width) + kerf;
    }

    void add(int32_t count, int32_t length, int32_t width, uint8_t allow_rotation)
    {
        for (int32_t k = 0; k < count; ++k) {
            t_sheet_part p;
            p.length = length;
            p.width = width;
            p.allow_rotation = allow_rotation;
            p.index = int32_t(candidates.size());
            p.user_data = 1000 + p.index;
            candidates.push_back(p);
        }
    }

    // The individual with the identity order, every piece unturned, and
    // buffers for capacity pieces (the number of candidates when negative).
    void prepare(int32_t capacity = -1)
    {
        const int32_t n = int32_t(candidates.size());
        if (capacity < 0)
            capacity = n;
        individual.release();
        individual.part_count = n;
        individual.L = sheet.length;
        individual.W = sheet.width;
        individual.capacity = capacity;
        individual.first_direction = parameters.first_direction_multi_stages;
        individual.allocate();
        for (int32_t k = 0; k < n; ++k)
            individual.order[k] = k;
        individual.compute_runs(candidates.data());
        size_buffers(staged_piece_capacity(capacity), staged_cut_capacity(capacity), staged_waste_capacity(capacity));
        table.extend(n);
    }

    void size_buffers(int32_t piece_capacity, int32_t cut_capacity, int32_t waste_capacity)
    {
        pieces.reset(new t_sheet_piece[std::max(piece_capacity, 0)]);
        cuts.reset(new t_sheet_cut[std::max(cut_capacity, 0)]);
        wastes.reset(new t_sheet_waste[std::max(waste_capacity, 0)]);
        buffers.pieces = pieces.get();
        buffers.piece_capacity = piece_capacity;
        buffers.cuts = cuts.get();
        buffers.cut_capacity = cut_capacity;
        buffers.wastes = wastes.get();
        buffers.waste_capacity = waste_capacity;
    }

    void decode_blocks()
    {
        decode_individual_blocks(individual, candidates.data(), sheet, table, parameters, buffers);
    }
    void decode_strips()
    {
        decode_individual_single_piece_strips(individual, candidates.data(), sheet, parameters, buffers);
    }

    const t_sheet_piece& piece(int32_t k) const { return pieces[k]; }
    const t_sheet_cut& cut(int32_t k) const { return cuts[k]; }
    const t_sheet_waste& waste(int32_t k) const { return wastes[k]; }

    t_check_layout check_layout_of() const
    {
        t_check_layout c;
        c.sheet = to_check_sheet(sheet);
        c.kerf = parameters.cutter_thickness;
        for (int32_t k = 0; k < individual.num_pieces; ++k) {
            t_check_piece p;
            p.x1 = pieces[k].top_x;
            p.y1 = pieces[k].top_y;
            p.x2 = pieces[k].bottom_x;
            p.y2 = pieces[k].bottom_y;
            p.part = pieces[k].part_index;
            c.pieces.push_back(p);
        }
        for (int32_t k = 0; k < individual.num_cuts; ++k) {
            t_check_cut x;
            x.x1 = cuts[k].top_x;
            x.y1 = cuts[k].top_y;
            x.x2 = cuts[k].bottom_x;
            x.y2 = cuts[k].bottom_y;
            x.thickness = cuts[k].thickness;
            c.cuts.push_back(x);
        }
        return c;
    }

    double placed_area() const
    {
        double a = 0;
        for (int32_t k = 0; k < individual.num_pieces; ++k)
            a += double(pieces[k].length) * double(pieces[k].width);
        return a;
    }
};

::testing::AssertionResult piece_is(const t_sheet_piece& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (p.top_x == x1 && p.top_y == y1 && p.bottom_x == x2 && p.bottom_y == y2 && p.length == x2 - x1 &&
        p.width == y2 - y1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "piece (" << p.top_x << ", " << p.top_y << ")-(" << p.bottom_x << ", "
                                         << p.bottom_y << ") size " << p.length << " x " << p.width;
}

::testing::AssertionResult cut_is(const t_sheet_cut& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t thickness, int32_t level)
{
    if (c.top_x == x1 && c.top_y == y1 && c.bottom_x == x2 && c.bottom_y == y2 && c.thickness == thickness &&
        c.level == level)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cut (" << c.top_x << ", " << c.top_y << ")-(" << c.bottom_x << ", "
                                         << c.bottom_y << ") thickness " << c.thickness << " level " << c.level;
}

::testing::AssertionResult waste_is(const t_sheet_waste& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (w.top_x == x1 && w.top_y == y1 && w.bottom_x == x2 && w.bottom_y == y2 && w.width == x2 - x1 &&
        w.height == y2 - y1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waste (" << w.top_x << ", " << w.top_y << ")-(" << w.bottom_x << ", "
                                         << w.bottom_y << ") size " << w.width << " x " << w.height;
}

// The number of guillotine stages the cuts make, found from the geometry
// alone: a region is cut first by every cut of the current direction that
// spans it, its parts then by the other direction; a stage without such a cut
// still counts when a cut of the other direction follows. Answers 1000 when
// the cuts form no guillotine tree.
struct t_stage_counter {
    std::vector<t_sheet_cut> cuts;

    int count(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool horizontal, int depth = 0) const
    {
        if (depth > 60)
            return 1000;
        std::vector<const t_sheet_cut*> inside;
        for (const t_sheet_cut& c : cuts) {
            const bool h = c.top_y == c.bottom_y;
            const int64_t far = (h ? c.top_y : c.top_x) + c.thickness;
            if (c.top_x >= x1 && c.bottom_x <= x2 && c.top_y >= y1 && c.bottom_y <= y2 &&
                (h ? far <= y2 && c.top_y >= y1 : far <= x2 && c.top_x >= x1) &&
                !(h ? (c.top_y == y1 && c.thickness == 0) || c.top_y == y2
                    : (c.top_x == x1 && c.thickness == 0) || c.top_x == x2))
                inside.push_back(&c);
        }
        if (inside.empty())
            return 0;
        std::vector<const t_sheet_cut*> spanning;
        for (const t_sheet_cut* c : inside) {
            const bool h = c->top_y == c->bottom_y;
            if (h == horizontal && (h ? c->top_x == x1 && c->bottom_x == x2 : c->top_y == y1 && c->bottom_y == y2))
                spanning.push_back(c);
        }
        if (spanning.empty()) {
            bool other = false;
            for (const t_sheet_cut* c : inside) {
                const bool h = c->top_y == c->bottom_y;
                if (h != horizontal && (h ? c->top_x == x1 && c->bottom_x == x2 : c->top_y == y1 && c->bottom_y == y2))
                    other = true;
            }
            if (!other)
                return 1000;
            return 1 + count(x1, y1, x2, y2, !horizontal, depth + 1);
        }
        std::sort(spanning.begin(), spanning.end(), [&](const t_sheet_cut* a, const t_sheet_cut* b) {
            return horizontal ? a->top_y < b->top_y : a->top_x < b->top_x;
        });
        int deepest = 0;
        int64_t start = horizontal ? y1 : x1;
        for (size_t k = 0; k <= spanning.size(); ++k) {
            const int64_t end = k < spanning.size() ? (horizontal ? spanning[k]->top_y : spanning[k]->top_x)
                                                    : (horizontal ? y2 : x2);
            if (end > start) {
                const int sub = horizontal ? count(x1, start, x2, end, false, depth + 1)
                                           : count(start, y1, end, y2, true, depth + 1);
                deepest = std::max(deepest, sub);
            }
            if (k < spanning.size())
                start = std::max(start, end + int64_t(spanning[k]->thickness));
        }
        return 1 + deepest;
    }
};

// A random sheet with random candidates (runs of equal parts) chosen by the
// candidate selection, random parameters and a random genome. near_trims
// tells whether the sheet got a left or top trim.
void make_random_case(std::mt19937& gen, t_decode_case& c, bool allow_near_trims, bool& near_trims)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    c.sheet.length = pick(300, 2500);
    c.sheet.width = pick(300, 2000);
    c.parameters.cutter_thickness = pick(0, 3) == 0 ? 0 : pick(1, 6);
    c.parameters.minimal_break_length = pick(0, 2) == 0 ? pick(0, 12) : 0;
    c.parameters.minimal_break_width = pick(0, 2) == 0 ? pick(0, 12) : 0;
    c.parameters.number_of_stages = pick(1, 4);
    c.parameters.first_direction_multi_stages = uint8_t(pick(0, 2));
    c.parameters.only_pieces_of_the_same_size_in_a_strip = uint8_t(pick(0, 3) == 0);
    c.parameters.size_tolerance = pick(0, 2) == 0 ? pick(0, 30) : 0;
    const int32_t longer = std::max(c.sheet.length, c.sheet.width);
    const int32_t shorter = std::min(c.sheet.length, c.sheet.width);
    c.parameters.maximal_cut_length =
        pick(0, 4) == 0 ? pick(shorter / 2, longer) : longer + c.parameters.cutter_thickness;
    t_sheet_trim& t = c.sheet.trim;
    t = t_sheet_trim();
    near_trims = false;
    if (pick(0, 2) == 0) {
        t.right_thick = pick(1, 25);
        t.bottom_thick = pick(0, 25);
        if (allow_near_trims && pick(0, 1) == 0) {
            t.left_thick = pick(1, 25);
            t.top_thick = pick(0, 25);
            near_trims = true;
        }
    }

    std::vector<t_sheet_part> parts;
    const int runs = pick(1, 10);
    for (int r = 0; r < runs; ++r) {
        const int count = pick(1, 8);
        t_sheet_part p;
        p.length = pick(15, std::max(16, c.sheet.length / pick(2, 6)));
        p.width = pick(15, std::max(16, c.sheet.width / pick(2, 6)));
        p.allow_rotation = uint8_t(pick(0, 1));
        for (int k = 0; k < count; ++k) {
            p.index = int32_t(parts.size());
            p.user_data = 500 + p.index;
            parts.push_back(p);
        }
    }
    std::vector<t_sheet_part> candidates(parts.size());
    int32_t capacity = 0;
    const t_sheet_waste whole(0, 0, c.sheet.length, c.sheet.width);
    const int32_t n = select_sheet_candidates(parts.data(), int32_t(parts.size()), whole, c.sheet, c.parameters,
                                              candidates.data(), int32_t(candidates.size()), capacity);
    candidates.resize(std::max(n, 0));
    c.candidates = candidates;
    c.prepare(capacity);

    // A random genome: shuffled order, random orientation bits.
    t_sheet_individual_2& a = c.individual;
    std::shuffle(a.order, a.order + n, gen);
    for (int32_t k = 0; k < n; ++k)
        a.orientation[k] = c.candidates[k].allow_rotation ? uint8_t(pick(0, 1)) : 0;
    a.always_try_rotation = uint8_t(pick(0, 1));
    a.compute_runs(c.candidates.data());
    c.parts_for_check = to_check_parts(parts.data(), int32_t(parts.size()));
}

}  // namespace

TEST(StagedDecoders, IsLastStageByStageCount)
{
    struct row {
        int32_t level;
        uint8_t in_strip;
        int32_t stages;
        bool last;
        bool exact;
    } rows[] = {
        {0, 0, 1, true, true},   {5, 1, 1, true, true},   {0, 0, 2, false, false}, {3, 1, 2, true, true},
        {0, 0, 3, false, true},  {1, 0, 3, true, false},  {0, 1, 4, false, false}, {1, 0, 4, false, true},
        {2, 0, 4, true, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(is_last_stage(r.level, r.in_strip, r.stages), r.last) << r.level << " " << r.stages;
        EXPECT_EQ(is_last_stage_exact(r.level, r.in_strip, r.stages), r.exact) << r.level << " " << r.stages;
    }
}

TEST(StagedDecoders, WasteCandidatePrefersSmallerWasteThenLargerLeftover)
{
    t_sheet_parameters p;
    p.maximal_cut_length = 5000;
    t_block_candidate_record best{-1, 0, 1e6, 0, 0, 0, 0, 0};

    // First offer is always taken.
    const t_sheet_waste big(0, 0, 1000, 1000);
    EXPECT_TRUE(evaluate_waste_candidate(big, 400, 300, p, 0, 1, 1, best));
    EXPECT_EQ(best.waste_index, 0);
    EXPECT_DOUBLE_EQ(best.score, 700000.0);  // the larger of V = 1000 x 600 and H = 1000 x 700
    EXPECT_EQ(best.leftover_x, 600);
    EXPECT_EQ(best.leftover_y, 700);

    // A larger waste loses; an equal one needs a strictly larger score.
    const t_sheet_waste bigger(0, 0, 1100, 1000);
    EXPECT_FALSE(evaluate_waste_candidate(bigger, 400, 300, p, 1, 1, 1, best));
    EXPECT_FALSE(evaluate_waste_candidate(big, 400, 300, p, 2, 1, 1, best));
    EXPECT_TRUE(evaluate_waste_candidate(big, 300, 200, p, 3, 1, 1, best));  // H = 1000 x 800
    EXPECT_EQ(best.waste_index, 3);
    EXPECT_DOUBLE_EQ(best.score, 800000.0);

    // A smaller waste wins whatever its score.
    const t_sheet_waste small(0, 0, 400, 300);
    EXPECT_TRUE(evaluate_waste_candidate(small, 400, 300, p, 4, 1, 1, best));
    EXPECT_DOUBLE_EQ(best.score, 0.0);

    // A cut limit below the waste's height forces the horizontal first cut.
    t_sheet_parameters limited;
    limited.maximal_cut_length = 500;
    t_block_candidate_record fresh{-1, 0, 1e6, 0, 0, 0, 0, 0};
    EXPECT_TRUE(evaluate_waste_candidate(t_sheet_waste(0, 0, 1000, 800), 900, 100, limited, 0, 1, 1, fresh));
    EXPECT_DOUBLE_EQ(fresh.score, 700000.0);  // H = max(1000 x 700, 100 x 100)
}

// A sheet that no candidate fits: nothing placed, one waste, the sheet.
TEST(StagedDecoders, NothingFitsLeavesTheSheetAsOneWaste)
{
    for (int blocks = 0; blocks < 2; ++blocks) {
        t_decode_case c(500, 400, 3);
        c.add(2, 600, 100, 0);
        c.add(1, 450, 450, 1);
        c.prepare();
        blocks ? c.decode_blocks() : c.decode_strips();
        EXPECT_EQ(c.individual.num_pieces, 0);
        EXPECT_EQ(c.individual.num_cuts, 0);
        ASSERT_EQ(c.individual.num_wastes, 1);
        EXPECT_TRUE(waste_is(c.waste(0), 0, 0, 500, 400));
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(c.individual.placed[k], 255);
        EXPECT_DOUBLE_EQ(c.individual.waste_surface, 200000.0);
        EXPECT_DOUBLE_EQ(c.individual.area_max1, 200000.0);
        EXPECT_DOUBLE_EQ(c.individual.covered_area_by_parts_full, 0.0);
    }
}

// Four 500 x 500 pieces on a 1000 x 1000 sheet: one 2 x 2 block, records in
// cutting order with their stage levels.
TEST(StagedDecoders, BlocksStagedExampleRecordsAndLevels)
{
    t_decode_case c(1000, 1000, 0);
    c.add(4, 500, 500, 0);
    c.prepare();
    c.decode_blocks();

    ASSERT_EQ(c.individual.num_pieces, 4);
    EXPECT_TRUE(piece_is(c.piece(0), 0, 0, 500, 500));
    EXPECT_TRUE(piece_is(c.piece(1), 0, 500, 500, 1000));
    EXPECT_TRUE(piece_is(c.piece(2), 500, 0, 1000, 500));
    EXPECT_TRUE(piece_is(c.piece(3), 500, 500, 1000, 1000));
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(c.piece(k).part_index, k);
        EXPECT_EQ(c.piece(k).user_data, 1000 + k);
        EXPECT_EQ(c.piece(k).rotated, 0);
        EXPECT_EQ(c.individual.placed[k], 0);
    }
    ASSERT_EQ(c.individual.num_cuts, 3);
    EXPECT_TRUE(cut_is(c.cut(0), 0, 500, 500, 500, 0, 2));
    EXPECT_TRUE(cut_is(c.cut(1), 500, 0, 500, 1000, 0, 1));
    EXPECT_TRUE(cut_is(c.cut(2), 500, 500, 1000, 500, 0, 2));

    // The band's rest has no extent and stays in the list; nothing else.
    ASSERT_EQ(c.individual.num_wastes, 1);
    EXPECT_EQ(c.waste(0).width, 0);
    int32_t count = c.individual.num_wastes;
    remove_degenerate_wastes(c.wastes.get(), count);
    EXPECT_EQ(count, 0);
    EXPECT_DOUBLE_EQ(c.individual.covered_area_by_parts_full, 1e6);
    EXPECT_DOUBLE_EQ(c.individual.waste_surface, 0.0);
    EXPECT_EQ(c.individual.last_x, 1000);
    EXPECT_EQ(c.individual.last_y, 1000);
}

// k pieces of length L/k open one strip: cuts between them, none at x = L,
// and a level-0 strip cut under the row.
TEST(StagedDecoders, SinglePieceStripsRowAcrossTheSheet)
{
    t_decode_case c(1000, 600, 0);
    c.add(4, 250, 200, 0);
    c.prepare();
    c.decode_strips();

    ASSERT_EQ(c.individual.num_pieces, 4);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_TRUE(piece_is(c.piece(k), 250 * k, 0, 250 * (k + 1), 200));
    ASSERT_EQ(c.individual.num_cuts, 4);
    EXPECT_TRUE(cut_is(c.cut(0), 250, 0, 250, 200, 0, 1));
    EXPECT_TRUE(cut_is(c.cut(1), 500, 0, 500, 200, 0, 1));
    EXPECT_TRUE(cut_is(c.cut(2), 750, 0, 750, 200, 0, 1));
    EXPECT_TRUE(cut_is(c.cut(3), 0, 200, 1000, 200, 0, 0));

    // The sheet's remainder keeps index 0; the strip's rest has no extent.
    ASSERT_EQ(c.individual.num_wastes, 2);
    EXPECT_TRUE(waste_is(c.waste(0), 0, 200, 1000, 600));
    EXPECT_EQ(c.waste(0).level, 0);
    EXPECT_EQ(c.waste(0).in_strip, 0);
    EXPECT_TRUE(waste_is(c.waste(1), 1000, 0, 1000, 200));
    EXPECT_EQ(c.waste(1).in_strip, 1);
    EXPECT_DOUBLE_EQ(c.individual.waste_surface, 400000.0);
}

// A block closing a waste to less than a kerf gets a separating cut as thick
// as the gap; one that reaches the edge exactly gets none.
TEST(StagedDecoders, SeparatingCutAsThickAsTheGap)
{
    struct row {
        int32_t sheet_length;
        int32_t cuts;
        int32_t last_thickness;
    } rows[] = {{1000, 2, 4}, {1002, 3, 2}, {1010, 3, 4}};
    for (const row& r : rows) {
        t_decode_case c(r.sheet_length, 400, 4);
        c.add(2, 498, 100, 0);
        c.prepare();
        c.decode_strips();
        ASSERT_EQ(c.individual.num_pieces, 2) << r.sheet_length;
        EXPECT_TRUE(piece_is(c.piece(1), 502, 0, 1000, 100));
        ASSERT_EQ(c.individual.num_cuts, r.cuts) << r.sheet_length;
        if (r.cuts == 3) {
            // The cut after the last piece, then the strip cut.
            EXPECT_TRUE(cut_is(c.cut(1), 1000, 0, 1000, 100, r.last_thickness, 1));
        }
        EXPECT_TRUE(cut_is(c.cut(r.cuts - 1), 0, 100, r.sheet_length, 100, 4, 0));
        // The strip's rest behind the row is not a waste of positive size.
        EXPECT_LT(c.waste(1).width, r.sheet_length == 1010 ? 7 : 1);
        EXPECT_TRUE(layout_is_sound(check_layout(c.check_layout_of())));
    }
}

// Left trim 10 with kerf 4: the block starts at x = 10 and a sliver of width
// 6 with a cut at x = 6 is recorded; left trim 2 keeps kerf plus break free,
// so the block starts at x = 4 and the sliver has no width.
TEST(StagedDecoders, LeftTrimSliverAndAllowance)
{
    struct row {
        int32_t trim;
        int32_t start;
    } rows[] = {{10, 10}, {2, 4}};
    for (int blocks = 0; blocks < 2; ++blocks) {
        for (const row& r : rows) {
            t_decode_case c(1000, 500, 4);
            c.sheet.trim.left_thick = r.trim;
            c.parameters.minimal_break_length = 0;
            c.add(3, 100, 100, 0);
            c.prepare();
            blocks ? c.decode_blocks() : c.decode_strips();
            SCOPED_TRACE(std::string(blocks ? "blocks" : "strips") + " trim " + std::to_string(r.trim));

            ASSERT_EQ(c.individual.num_pieces, 3);
            EXPECT_EQ(c.piece(0).top_x, r.start);
            EXPECT_EQ(c.piece(0).top_y, 0);
            // Strips: a row of three; blocks: a column of three.
            const int32_t band = blocks ? 308 : 100;
            bool sliver = false;
            for (int32_t k = 0; k < c.individual.num_wastes; ++k)
                if (c.waste(k).top_x == 0 && c.waste(k).top_y == 0 && c.waste(k).bottom_x == r.start - 4 &&
                    c.waste(k).bottom_y == band)
                    sliver = true;
            EXPECT_TRUE(sliver);
            bool trim_cut = false;
            for (int32_t k = 0; k < c.individual.num_cuts; ++k)
                if (cut_is(c.cut(k), r.start - 4, 0, r.start - 4, band, 4, 1))
                    trim_cut = true;
            EXPECT_TRUE(trim_cut);
            EXPECT_TRUE(layout_is_sound(check_layout(c.check_layout_of())));
        }
    }
}

// The strips decoder on the trim case, record by record.
TEST(StagedDecoders, SinglePieceStripsTrimRecords)
{
    t_decode_case c(1000, 500, 4);
    c.sheet.trim.left_thick = 10;
    c.add(3, 100, 100, 0);
    c.prepare();
    c.decode_strips();
    ASSERT_EQ(c.individual.num_pieces, 3);
    EXPECT_TRUE(piece_is(c.piece(0), 10, 0, 110, 100));
    EXPECT_TRUE(piece_is(c.piece(1), 114, 0, 214, 100));
    EXPECT_TRUE(piece_is(c.piece(2), 218, 0, 318, 100));
    ASSERT_EQ(c.individual.num_cuts, 5);
    EXPECT_TRUE(cut_is(c.cut(0), 110, 0, 110, 100, 4, 1));
    EXPECT_TRUE(cut_is(c.cut(1), 214, 0, 214, 100, 4, 1));
    EXPECT_TRUE(cut_is(c.cut(2), 318, 0, 318, 100, 4, 1));
    EXPECT_TRUE(cut_is(c.cut(3), 0, 100, 1000, 100, 4, 0));
    EXPECT_TRUE(cut_is(c.cut(4), 6, 0, 6, 100, 4, 1));
    ASSERT_EQ(c.individual.num_wastes, 3);
    EXPECT_TRUE(waste_is(c.waste(0), 0, 104, 1000, 500));
    EXPECT_TRUE(waste_is(c.waste(1), 322, 0, 1000, 100));
    EXPECT_TRUE(waste_is(c.waste(2), 0, 0, 6, 100));
}

// With the plain block of a size accepted, the turned block of that size is
// compared only when always_try_rotation is set; choosing it flips exactly
// the orientation bits of the block's pieces.
TEST(StagedDecoders, TurnedBlocksAndAlwaysTryRotation)
{
    for (uint8_t always = 0; always < 2; ++always) {
        t_decode_case c(1000, 1000, 0);
        c.add(2, 400, 300, 1);
        c.add(1, 50, 50, 0);
        c.prepare();
        c.individual.always_try_rotation = always;
        c.decode_blocks();
        ASSERT_GE(c.individual.num_pieces, 2);
        if (always) {
            // A turned column of two 300 x 400 pieces.
            EXPECT_TRUE(piece_is(c.piece(0), 0, 0, 300, 400));
            EXPECT_TRUE(piece_is(c.piece(1), 0, 400, 300, 800));
            EXPECT_EQ(c.piece(0).rotated, 1);
            EXPECT_EQ(c.individual.orientation[0], 1);
            EXPECT_EQ(c.individual.orientation[1], 1);
        } else {
            // A plain row of two 400 x 300 pieces.
            EXPECT_TRUE(piece_is(c.piece(0), 0, 0, 400, 300));
            EXPECT_TRUE(piece_is(c.piece(1), 400, 0, 800, 300));
            EXPECT_EQ(c.piece(0).rotated, 0);
            EXPECT_EQ(c.individual.orientation[0], 0);
            EXPECT_EQ(c.individual.orientation[1], 0);
        }
        EXPECT_EQ(c.individual.orientation[2], 0);
    }
}

// A square piece or one that may not rotate is never offered turned.
TEST(StagedDecoders, SquareAndFixedPiecesAreNeverTurned)
{
    for (int blocks = 0; blocks < 2; ++blocks) {
        t_decode_case c(700, 300, 2);
        c.add(3, 200, 200, 1);
        c.add(3, 100, 250, 0);
        c.prepare();
        c.individual.always_try_rotation = 1;
        blocks ? c.decode_blocks() : c.decode_strips();
        for (int32_t k = 0; k < 6; ++k)
            EXPECT_EQ(c.individual.orientation[k], 0);
        for (int32_t k = 0; k < c.individual.num_pieces; ++k)
            EXPECT_EQ(c.piece(k).rotated, 0);
    }
}

// One stage in the strips decoder: only the uncut remainder takes pieces;
// with the same-size rule a row needs the remainder's height.
TEST(StagedDecoders, SinglePieceStripsOneStageSameSizeRule)
{
    t_decode_case c(1000, 300, 0);
    c.parameters.number_of_stages = 1;
    c.parameters.only_pieces_of_the_same_size_in_a_strip = 1;
    c.parameters.size_tolerance = 5;
    c.add(2, 400, 100, 0);  // remainder height 300: refused
    c.add(2, 300, 298, 0);  // within the tolerance of 300: placed
    c.prepare();
    c.decode_strips();
    ASSERT_EQ(c.individual.num_pieces, 2);
    EXPECT_EQ(c.piece(0).part_index, 2);
    EXPECT_EQ(c.piece(1).part_index, 3);
    EXPECT_EQ(c.individual.placed[0], 255);
    EXPECT_EQ(c.individual.placed[1], 255);

    c.parameters.only_pieces_of_the_same_size_in_a_strip = 0;
    c.decode_strips();
    // Without the rule the 400 x 100 row opens a strip; the 300 x 298 pieces
    // no longer fit the remainder, and one stage uses nothing else.
    ASSERT_EQ(c.individual.num_pieces, 2);
    EXPECT_EQ(c.piece(0).part_index, 0);
    EXPECT_EQ(c.individual.placed[2], 255);
}

// The first direction 2 chooses by parity: the strips decoder places what it
// chose on a fresh sheet, exactly as with 0, and counts only what it placed.
TEST(StagedDecoders, FirstDirectionTwoPlacesPiecesLikeZero)
{
    std::mt19937 gen(515);
    int placed_total = 0;
    for (int round = 0; round < 80; ++round) {
        t_decode_case two(0, 0, 0);
        bool near = false;
        make_random_case(gen, two, true, near);
        two.parameters.first_direction_multi_stages = 2;
        SCOPED_TRACE("round " + std::to_string(round));

        // The same genome decoded with direction 0.
        t_decode_case zero(0, 0, 0);
        zero.candidates = two.candidates;
        zero.sheet = two.sheet;
        zero.parameters = two.parameters;
        zero.parameters.first_direction_multi_stages = 0;
        zero.prepare(two.individual.capacity);
        const int32_t n = two.individual.part_count;
        std::copy(two.individual.order, two.individual.order + n, zero.individual.order);
        std::copy(two.individual.orientation, two.individual.orientation + n, zero.individual.orientation);
        zero.individual.always_try_rotation = two.individual.always_try_rotation;
        zero.individual.compute_runs(zero.candidates.data());

        two.decode_strips();
        zero.decode_strips();

        const t_sheet_individual_2& a = two.individual;
        EXPECT_DOUBLE_EQ(a.covered_area_by_parts_full, two.placed_area());
        int placed = 0;
        for (int32_t k = 0; k < n; ++k)
            placed += a.placed[k] == 0;
        EXPECT_EQ(placed, a.num_pieces);
        placed_total += placed;
        // Without a limit that refuses the sheet, the first piece always
        // goes onto the fresh sheet.
        if (n > 0 && !two.parameters.only_pieces_of_the_same_size_in_a_strip &&
            two.parameters.maximal_cut_length >= std::max(two.sheet.length, two.sheet.width)) {
            EXPECT_GT(a.num_pieces, 0);
        }

        ASSERT_EQ(zero.individual.num_pieces, a.num_pieces);
        ASSERT_EQ(zero.individual.num_cuts, a.num_cuts);
        ASSERT_EQ(zero.individual.num_wastes, a.num_wastes);
        for (int32_t k = 0; k < a.num_pieces; ++k)
            EXPECT_TRUE(piece_is(two.piece(k), zero.piece(k).top_x, zero.piece(k).top_y, zero.piece(k).bottom_x,
                                 zero.piece(k).bottom_y));
        for (int32_t k = 0; k < a.num_cuts; ++k)
            EXPECT_TRUE(cut_is(two.cut(k), zero.cut(k).top_x, zero.cut(k).top_y, zero.cut(k).bottom_x,
                               zero.cut(k).bottom_y, zero.cut(k).thickness, zero.cut(k).level));
        EXPECT_TRUE(layout_is_sound(check_layout(two.check_layout_of(), two.parts_for_check)));
    }
    EXPECT_GT(placed_total, 200);
}

// Buffers too small for the layout: the decoding stays inside them and what
// it writes is still a sound layout.
TEST(StagedDecoders, ShortBuffersAreNeverOverrun)
{
    struct row {
        int32_t pieces;
        int32_t cuts;
        int32_t wastes;
    } rows[] = {{0, 0, 0}, {1, 2, 1}, {2, 4, 3}, {3, 3, 8}, {20, 5, 40}, {20, 40, 2}};
    for (int blocks = 0; blocks < 2; ++blocks) {
        for (const row& r : rows) {
            t_decode_case c(1000, 800, 3);
            c.sheet.trim.left_thick = 10;
            c.sheet.trim.top_thick = 10;
            c.add(6, 130, 70, 1);
            c.add(5, 90, 90, 0);
            c.add(4, 333, 120, 1);
            c.prepare();
            c.size_buffers(r.pieces, r.cuts, r.wastes);
            blocks ? c.decode_blocks() : c.decode_strips();
            EXPECT_LE(c.individual.num_pieces, r.pieces);
            EXPECT_LE(c.individual.num_cuts, r.cuts);
            EXPECT_LE(c.individual.num_wastes, r.wastes);
            EXPECT_DOUBLE_EQ(c.individual.covered_area_by_parts_full, c.placed_area());
            EXPECT_TRUE(layout_is_sound(check_layout(c.check_layout_of())));
        }
    }
}

// Random instances of both decoders: sound guillotine layouts, every placed
// candidate once, the covered area that of the pieces, and no stage beyond
// the setting.
TEST(StagedDecoders, RandomInstancesAreSoundStagedGuillotineLayouts)
{
    std::mt19937 gen(20260514);
    int pieces_total = 0;
    for (int round = 0; round < 400; ++round) {
        t_decode_case c(0, 0, 0);
        bool near_trims = false;
        make_random_case(gen, c, true, near_trims);
        const bool blocks = round % 2 == 0;
        blocks ? c.decode_blocks() : c.decode_strips();
        SCOPED_TRACE("round " + std::to_string(round) + (blocks ? " blocks" : " strips") + " stages " +
                     std::to_string(c.parameters.number_of_stages) + " direction " +
                     std::to_string(c.parameters.first_direction_multi_stages));

        const t_check_report report = check_layout(c.check_layout_of(), c.parts_for_check);
        EXPECT_TRUE(layout_is_sound(report));
        EXPECT_TRUE(report.cuts_guillotine);

        const t_sheet_individual_2& a = c.individual;
        EXPECT_DOUBLE_EQ(a.covered_area_by_parts_full, c.placed_area());
        int placed = 0;
        for (int32_t k = 0; k < a.part_count; ++k)
            placed += a.placed[k] == 0;
        EXPECT_EQ(placed, a.num_pieces);
        pieces_total += a.num_pieces;

        // Every piece has its candidate's size as it lies.
        for (int32_t k = 0; k < a.num_pieces; ++k) {
            const t_sheet_piece& p = c.piece(k);
            const t_sheet_part* part = nullptr;
            for (const t_sheet_part& q : c.candidates)
                if (q.index == p.part_index)
                    part = &q;
            ASSERT_NE(part, nullptr);
            const bool turned = (p.rotated + part->stored_rotated) % 2 != 0;
            const int32_t length = part->stored_rotated ? part->width : part->length;
            const int32_t width = part->stored_rotated ? part->length : part->width;
            EXPECT_EQ(p.length, turned ? width : length);
            EXPECT_EQ(p.width, turned ? length : width);
        }

        if (near_trims)
            continue;
        // Stage levels: none beyond the setting, each cut's direction that of
        // its level, and the geometry needs no more stages than the levels.
        const int32_t stages = c.parameters.number_of_stages;
        const int parity = c.parameters.first_direction_multi_stages % 2;
        int32_t deepest = -1;
        t_stage_counter counter;
        for (int32_t k = 0; k < a.num_cuts; ++k) {
            const t_sheet_cut& cut = c.cut(k);
            EXPECT_GE(cut.level, 0);
            EXPECT_LE(cut.level, stages) << "cut " << k;
            const bool horizontal = cut.top_y == cut.bottom_y;
            EXPECT_EQ(horizontal, (cut.level + parity) % 2 == 0) << "cut " << k << " level " << cut.level;
            deepest = std::max(deepest, cut.level);
            counter.cuts.push_back(cut);
        }
        const int geometric = counter.count(0, 0, c.sheet.length, c.sheet.width, parity == 0);
        EXPECT_LE(geometric, deepest + 1);
        EXPECT_LE(geometric, stages + 1);
    }
    EXPECT_GT(pieces_total, 2000);
}

// One stage: every band holds one row (first direction 0) or one column
// (first direction 1) of equal pieces, cut off across the whole remaining
// sheet.
TEST(StagedDecoders, OneStageGivesSingleRowsOrColumns)
{
    std::mt19937 gen(77);
    for (int round = 0; round < 200; ++round) {
        t_decode_case c(0, 0, 0);
        bool near_trims = false;
        make_random_case(gen, c, false, near_trims);
        c.parameters.number_of_stages = 1;
        c.parameters.first_direction_multi_stages = uint8_t(round % 2);
        const bool blocks = (round / 2) % 2 == 0;
        blocks ? c.decode_blocks() : c.decode_strips();
        SCOPED_TRACE("round " + std::to_string(round));
        const bool rows = round % 2 == 0;
        const t_sheet_individual_2& a = c.individual;

        // Band cuts run across the sheet at level 0; the rest are level 1.
        std::vector<int64_t> band_starts{0};
        for (int32_t k = 0; k < a.num_cuts; ++k) {
            const t_sheet_cut& cut = c.cut(k);
            const bool horizontal = cut.top_y == cut.bottom_y;
            if (horizontal == rows) {
                EXPECT_EQ(cut.level, 0);
                if (rows)
                    EXPECT_TRUE(cut.top_x == 0 && cut.bottom_x == c.sheet.length);
                else
                    EXPECT_TRUE(cut.top_y == 0 && cut.bottom_y == c.sheet.width);
                band_starts.push_back((rows ? cut.top_y : cut.top_x) + cut.thickness);
            } else {
                EXPECT_EQ(cut.level, 1);
            }
        }
        // Every piece starts a band, and the pieces of one band are equal.
        for (int32_t k = 0; k < a.num_pieces; ++k) {
            const t_sheet_piece& p = c.piece(k);
            const int64_t start = rows ? p.top_y : p.top_x;
            EXPECT_NE(std::find(band_starts.begin(), band_starts.end(), start), band_starts.end());
            for (int32_t m = 0; m < k; ++m) {
                const t_sheet_piece& q = c.piece(m);
                if ((rows ? q.top_y : q.top_x) == start) {
                    EXPECT_EQ(q.length, p.length);
                    EXPECT_EQ(q.width, p.width);
                }
            }
        }
        EXPECT_TRUE(layout_is_sound(check_layout(c.check_layout_of(), c.parts_for_check)));
    }
}

// A trim narrower than a kerf plus the minimal break keeps the wider room
// free; the fit is then judged on what is left, so a piece that would close
// the whole waste is not pushed past the sheet's edge.
TEST(StagedDecoders, AllowanceWiderThanTrimKeepsPiecesOnTheSheet)
{
    struct row {
        int32_t top_trim;
        int32_t piece_width;
        int32_t placed_at;  // -1 not placed
    } rows[] = {{0, 100, 0}, {2, 100, -1}, {2, 96, 4}, {10, 90, 10}};
    for (int blocks = 0; blocks < 2; ++blocks) {
        for (const row& r : rows) {
            t_decode_case c(500, 102, 4);
            c.sheet.trim.top_thick = r.top_trim;
            c.add(1, 200, r.piece_width, 0);
            c.prepare();
            blocks ? c.decode_blocks() : c.decode_strips();
            SCOPED_TRACE(std::to_string(r.top_trim) + " " + std::to_string(r.piece_width));
            if (r.placed_at < 0) {
                EXPECT_EQ(c.individual.num_pieces, 0);
                continue;
            }
            ASSERT_EQ(c.individual.num_pieces, 1);
            EXPECT_EQ(c.piece(0).top_y, r.placed_at);
            EXPECT_LE(c.piece(0).bottom_y, 102);
            EXPECT_TRUE(layout_is_sound(check_layout(c.check_layout_of())));
        }
    }
}
