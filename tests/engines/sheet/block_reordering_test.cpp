/*
 * Checks the pass that reorders neighbouring blocks of a work layout by width, wider first, region
 * by region and level by level. Each test builds a layout, either from hand-written records or
 * from one of two random guillotine generators. It runs the pass from a region and a starting
 * level and checks the returned count, and where exact records are known, the resulting record
 * text. It also checks that sizes, levels and list slots are kept (t_kept), that the layout
 * checker still finds the layout sound, and that a second pass returns 0. out_of_order_blocks
 * recounts, independently of the pass, the neighbouring pairs left out of order.
 */
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_genetic_search_2.h"
#include "engines/sheet/sheet_work_layout.h"

#include "random_guillotine_layout.h"
#include "work_layout_records.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A working layout of the given records.
void fill(t_sheet_work_layout& layout, int32_t length, int32_t width, const std::vector<t_sheet_piece>& pieces,
          const std::vector<t_sheet_cut>& cuts, const std::vector<t_sheet_waste>& wastes)
{
    // Hand-written records go through the same t_random_guillotine fill as the random layouts, so
    // both kinds of test load the work layout the same way.
    t_random_guillotine records;
    records.length = length;
    records.width = width;
    records.pieces = pieces;
    records.cuts = cuts;
    records.wastes = wastes;
    records.fill(layout);
}

// Formats a rectangle the way the expected strings spell it, e.g. corners(0, 0, 20, 50) gives
// "(0,0)-(20,50)".
std::string corners(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
           std::to_string(y2) + ")";
}

// The records of a layout as text, in list order.
std::string layout_text(const t_sheet_work_layout& layout)
{
    // Each record ends with a space, so the expected strings end with one too; because the text
    // follows list order, comparing it checks both the new coordinates and which slot each record
    // sits in.
    std::string text;
    for (int32_t i = 0; i < layout.num_pieces; ++i) {
        const t_sheet_piece& p = layout.pieces[i];
        text += "P" + std::to_string(p.part_index) + corners(p.top_x, p.top_y, p.bottom_x, p.bottom_y) + " ";
    }
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_sheet_cut& c = layout.cuts[i];
        text += "C" + std::to_string(c.level) + corners(c.top_x, c.top_y, c.bottom_x, c.bottom_y) + " ";
    }
    for (int32_t i = 0; i < layout.num_wastes; ++i) {
        const t_sheet_waste& w = layout.wastes[i];
        text += "W" + corners(w.top_x, w.top_y, w.bottom_x, w.bottom_y) + " ";
    }
    return text;
}

// What a reordering must keep: every piece with its part, size and turn,
// every cut with its level, thickness, direction and length, every waste
// with its size, and the sizes the work layout records.
struct t_kept {
    // Part index, extent along x, extent along y and the rotated flag; positions are left out so
    // that moving a block does not change the key.
    std::vector<std::tuple<int32_t, int32_t, int32_t, int>> pieces;
    // Level, thickness, direction and length of each cut; the position is again left out.
    std::vector<std::tuple<int32_t, int32_t, bool, int64_t>> cuts;
    std::vector<std::pair<int32_t, int32_t>> wastes;
    int32_t L;
    int32_t W;

    // Besides collecting the keys, the constructor checks that each piece's stored length and
    // width and each waste's stored width and height still equal its corner differences, so a move
    // that shifts only one corner fails here.
    explicit t_kept(const t_sheet_work_layout& layout) : L(layout.L), W(layout.W)
    {
        for (int32_t i = 0; i < layout.num_pieces; ++i) {
            const t_sheet_piece& p = layout.pieces[i];
            pieces.emplace_back(p.part_index, p.bottom_x - p.top_x, p.bottom_y - p.top_y, p.rotated);
            EXPECT_EQ(p.length, p.bottom_x - p.top_x);
            EXPECT_EQ(p.width, p.bottom_y - p.top_y);
        }
        for (int32_t i = 0; i < layout.num_cuts; ++i) {
            const t_sheet_cut& c = layout.cuts[i];
            cuts.emplace_back(c.level, c.thickness, c.is_vertical(), c.cut_length());
        }
        for (int32_t i = 0; i < layout.num_wastes; ++i) {
            const t_sheet_waste& w = layout.wastes[i];
            wastes.emplace_back(w.bottom_x - w.top_x, w.bottom_y - w.top_y);
            EXPECT_EQ(w.width, w.bottom_x - w.top_x);
            EXPECT_EQ(w.height, w.bottom_y - w.top_y);
        }
        // Pieces, cuts and wastes keep their places in the lists.
    }

    // The vectors compare element by element in order, so two records that trade list slots fail
    // the comparison even when the same records are present.
    bool operator==(const t_kept& o) const
    {
        return pieces == o.pieces && cuts == o.cuts && wastes == o.wastes && L == o.L && W == o.W;
    }
};

// Counts the neighbouring blocks left out of order: over the region tree of
// the layout (in a region, the cuts from edge to edge with the lowest level
// at or above the region's, in the direction of the first one; the blocks
// between them have the next level), the pairs whose first block holds a
// piece and is narrower than the second. Meant for layouts in which every
// record lies inside one block, as a guillotine layout's do.
int out_of_order_blocks(const t_sheet_work_layout& layout, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t level, int& pairs)
{
    // An empty or inverted region has no blocks and adds nothing to pairs.
    if (x2 <= x1 || y2 <= y1)
        return 0;
    // A cut spans the region in a direction when it is a straight line in that direction whose
    // position lies within the region, edges included, and whose two ends are exactly the region's
    // other two edges.
    const auto spans = [&](const t_sheet_cut& c, bool vertical) {
        if (vertical)
            return c.top_x == c.bottom_x && x1 <= c.top_x && c.top_x <= x2 && std::min(c.top_y, c.bottom_y) == y1 &&
                   std::max(c.top_y, c.bottom_y) == y2;
        return c.top_y == c.bottom_y && y1 <= c.top_y && c.top_y <= y2 && std::min(c.top_x, c.bottom_x) == x1 &&
               std::max(c.top_x, c.bottom_x) == x2;
    };
    // Picks the spanning cut of lowest level at or above the one asked for; on equal levels the
    // first in the list stays, and its direction decides how the region is split.
    int found = -1;
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_sheet_cut& c = layout.cuts[i];
        if (c.level >= level && (spans(c, true) || spans(c, false)) &&
            (found < 0 || c.level < layout.cuts[found].level))
            found = i;
    }
    if (found < 0)
        return 0;
    const bool vertical = spans(layout.cuts[found], true);
    // Every spanning cut of that level and direction is a separator, sorted by position so the
    // blocks come out in order.
    std::vector<std::pair<int32_t, int32_t>> separators;  // position, thickness
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_sheet_cut& c = layout.cuts[i];
        if (c.level == layout.cuts[found].level && spans(c, vertical))
            separators.emplace_back(vertical ? c.top_x : c.top_y, c.thickness);
    }
    std::sort(separators.begin(), separators.end());
    std::vector<std::pair<int32_t, int32_t>> blocks;  // start, end
    // Each block runs from behind the previous cut's band to the next cut. Example: a region with
    // x from 0 to 100 and cuts at 20 and 52 of thickness 2 gives the blocks 0..20, 22..52 and
    // 54..100.
    int32_t start = vertical ? x1 : y1;
    for (const auto& s : separators) {
        blocks.emplace_back(start, s.first);
        start = s.first + s.second;
    }
    blocks.emplace_back(start, vertical ? x2 : y2);
    int wrong = 0;
    // Every neighbouring pair adds one to pairs; a pair is wrong when its first block holds a
    // piece and is narrower than the second, so in the example above 0..20 (20 wide) before 22..52
    // (30 wide) counts once if a piece lies in it.
    for (size_t k = 0; k + 1 < blocks.size(); ++k) {
        const auto& a = blocks[k];
        bool holds_piece = false;
        for (int32_t i = 0; i < layout.num_pieces; ++i) {
            const t_sheet_piece& p = layout.pieces[i];
            const int32_t lo = vertical ? p.top_x : p.top_y;
            const int32_t hi = vertical ? p.bottom_x : p.bottom_y;
            const int32_t across_lo = vertical ? p.top_y : p.top_x;
            const int32_t across_hi = vertical ? p.bottom_y : p.bottom_x;
            // A piece counts only if it lies wholly inside the block along the split and inside
            // the region across it.
            holds_piece = holds_piece || (lo >= a.first && hi <= a.second && across_lo >= (vertical ? y1 : x1) &&
                                          across_hi <= (vertical ? y2 : x2));
        }
        ++pairs;
        if (holds_piece && a.second - a.first < blocks[k + 1].second - blocks[k + 1].first)
            ++wrong;
    }
    // Blocks are searched again from the next level; since the search takes the lowest level at or
    // above it, gaps in the level numbers do not stop the descent.
    const int32_t next = layout.cuts[found].level + 1;
    for (const auto& b : blocks) {
        if (vertical)
            wrong += out_of_order_blocks(layout, b.first, y1, b.second, y2, next, pairs);
        else
            wrong += out_of_order_blocks(layout, x1, b.first, x2, b.second, next, pairs);
    }
    return wrong;
}

// Random guillotine layouts whose regions are split by one to four parallel
// cuts of one level; a block is split again, holds one piece (somewhere in
// it, the rest waste) or is waste.
struct t_multi_cut_layout {
    // The records built so far, the cut thickness used for every cut, and the generator that makes
    // a seed reproducible.
    t_random_guillotine out;
    int32_t kerf = 0;
    std::mt19937 gen;

    // Both bounds are inclusive.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }

    void split(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level)
    {
        const int32_t w = x2 - x1;
        const int32_t h = y2 - y1;
        // A side can be split only if it is longer than 2 * (kerf + 1); with kerf 2, a width of 7
        // or more.
        const bool can_x = w > 2 * (kerf + 1);
        const bool can_y = h > 2 * (kerf + 1);
        // Below level 5 a splittable region is split with a 75 in 100 chance; otherwise it becomes
        // a leaf.
        if ((can_x || can_y) && level < 5 && pick(0, 99) < 75) {
            // When both sides can be split the direction is random; otherwise the only possible
            // one is used.
            const bool vertical = can_x && can_y ? pick(0, 1) == 0 : can_x;
            const int32_t lo_edge = vertical ? x1 : y1;
            const int32_t hi_edge = vertical ? x2 : y2;
            const int wanted = pick(1, 4);
            std::vector<int32_t> positions;
            int32_t from = lo_edge;
            for (int j = 0; j < wanted; ++j) {
                // Room for the cuts still to come and a block after each.
                const int32_t lo = from + 1;
                // Example: an edge from 0 to 100, kerf 2, three cuts wanted; for the first, lo is
                // 1 and hi is 100 - 3 * 3 = 91, and the pick is further capped at 1 + 50 = 51.
                const int32_t hi = hi_edge - (wanted - j) * (kerf + 1);
                // With no room left fewer cuts are made; if none fit, the region falls through to
                // a leaf.
                if (lo > hi)
                    break;
                const int32_t p = pick(lo, std::min(hi, lo + (hi_edge - lo_edge) / 2));
                positions.push_back(p);
                from = p + kerf;
            }
            if (!positions.empty()) {
                int32_t start = lo_edge;
                for (int32_t p : positions) {
                    // All cuts of one region share its level and the blocks are split at the next
                    // level, which is the shape out_of_order_blocks expects.
                    out.cuts.push_back(vertical ? make_cut(p, y1, p, y2, kerf, level)
                                            : make_cut(x1, p, x2, p, kerf, level));
                    if (vertical)
                        split(start, y1, p, y2, level + 1);
                    else
                        split(x1, start, x2, p, level + 1);
                    // The next block starts behind the band of the cut just made.
                    start = p + kerf;
                }
                if (vertical)
                    split(start, y1, x2, y2, level + 1);
                else
                    split(x1, start, x2, y2, level + 1);
                return;
            }
        }
        // A leaf holds a piece with a 70 in 100 chance. The piece is at least half the block each
        // way, rounded up, at a random offset; a block 5 wide gives a piece 3 to 5 wide.
        if (w >= 1 && h >= 1 && pick(0, 99) < 70) {
            const int32_t pw = pick((w + 1) / 2, w);
            const int32_t ph = pick((h + 1) / 2, h);
            const int32_t px = x1 + pick(0, w - pw);
            const int32_t py = y1 + pick(0, h - ph);
            // The part index is the number of pieces so far, so every piece has its own part.
            out.pieces.push_back(make_piece(px, py, px + pw, py + ph, int32_t(out.pieces.size())));
            // Only the band to the right of the piece, over the block's full height, is recorded
            // as waste.
            if (px + pw < x2)
                out.wastes.emplace_back(px + pw, y1, x2, y2);
        } else {
            out.wastes.emplace_back(x1, y1, x2, y2);
        }
    }

    // The whole sheet is the first region, at level 0, so the same seed, sizes and kerf give the
    // same layout.
    static t_random_guillotine make(unsigned seed, int32_t length, int32_t width, int32_t kerf)
    {
        t_multi_cut_layout g;
        g.gen.seed(seed);
        g.kerf = kerf;
        g.out.length = length;
        g.out.width = width;
        g.out.kerf = kerf;
        g.split(0, 0, length, width, 0);
        return g.out;
    }
};

}  // namespace

// Three strips of widths 20, 30 and 46 side by side end widest first; inside
// the last one a narrow row before a wider one changes places as well.
TEST(BlockReordering, WiderBlocksMoveForwardLevelByLevel)
{
    // The level-0 cuts at x 20 and 52 make strips 20, 30 and 46 wide. The level-1 cut at y 10
    // splits the last strip into rows 10 and 38 high. Reversing three strips takes three swaps of
    // neighbours and the rows take one more, which matches the expected 4.
    t_sheet_work_layout layout;
    fill(layout, 100, 50,
         {make_piece(0, 0, 20, 50, 0), make_piece(22, 0, 52, 30, 1), make_piece(54, 0, 90, 10, 2),
          make_piece(54, 12, 100, 50, 3)},
         {make_cut(20, 0, 20, 50, 2, 0), make_cut(52, 0, 52, 50, 2, 0), make_cut(22, 30, 52, 30, 2, 1),
          make_cut(54, 10, 100, 10, 2, 1)},
         {t_sheet_waste(22, 32, 52, 50), t_sheet_waste(90, 0, 100, 10)});
    const t_kept before(layout);

    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 100, 50, 0), 4);
    // The strips now sit 46, 30 and 20 wide at x 0, 48 and 80, with the cuts at 46 and 78. In the
    // first strip the 38-high row comes first and its cut moves to y 38; every record keeps its
    // list slot.
    EXPECT_EQ(layout_text(layout),
              "P0(80,0)-(100,50) P1(48,0)-(78,30) P2(0,40)-(36,50) P3(0,0)-(46,38) "
              "C0(46,0)-(46,50) C0(78,0)-(78,50) C1(48,30)-(78,30) C1(0,38)-(46,38) "
              "W(48,32)-(78,50) W(36,40)-(46,50) ");
    EXPECT_TRUE(t_kept(layout) == before);
    EXPECT_TRUE(layout_is_sound(check_layout(check_input(layout, 2))));
    // Once in order, nothing is left to swap.
    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 100, 50, 0), 0);

    // Starting from level 1 only the rows are reordered, and only in a
    // region whose edges the level-1 cut runs between.
    fill(layout, 100, 50, {make_piece(54, 0, 90, 10, 2), make_piece(54, 12, 100, 50, 3)},
         {make_cut(52, 0, 52, 50, 2, 0), make_cut(54, 10, 100, 10, 2, 1)}, {});
    // Over the whole sheet the only cut at level 1 or above, the one at y 10, runs from x 54 to
    // 100 rather than 0 to 100, so it does not span the region and nothing moves.
    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 100, 50, 1), 0);
    // In the region from x 54 the level-1 cut spans, and the 10-high row before the 38-high one is
    // one swap.
    EXPECT_EQ(layout.reorder_blocks_by_width(54, 0, 100, 50, 1), 1);
    EXPECT_EQ(layout_text(layout),
              "P2(54,40)-(90,50) P3(54,0)-(100,38) C0(52,0)-(52,50) C1(54,38)-(100,38) ");
}

// Pairs that stay as they are: each row the records, the region, and why.
TEST(BlockReordering, BlocksStayWhereTheRuleOrTheirNeighboursHoldThem)
{
    struct stay_case {
        const char* why;
        std::vector<t_sheet_piece> pieces;
        std::vector<t_sheet_cut> cuts;
        std::vector<t_sheet_waste> wastes;
    };
    const stay_case cases[] = {
        {"the narrower block holds only waste",
         {make_piece(12, 0, 100, 50, 0)},
         {make_cut(10, 0, 10, 50, 2, 0)},
         {t_sheet_waste(0, 0, 10, 50)}},
        {"the first block is the wider one",
         {make_piece(0, 0, 60, 50, 0), make_piece(62, 0, 100, 50, 1)},
         {make_cut(60, 0, 60, 50, 2, 0)},
         {}},
        {"equal widths",
         {make_piece(0, 0, 49, 50, 0), make_piece(51, 0, 100, 50, 1)},
         {make_cut(49, 0, 49, 50, 2, 0)},
         {}},
        {"a piece reaches across the cut",
         {make_piece(0, 0, 30, 20, 0), make_piece(32, 30, 100, 50, 1)},
         {make_cut(20, 0, 20, 50, 2, 0)},
         {}},
        {"a waste reaches across the cut",
         {make_piece(0, 0, 20, 50, 0)},
         {make_cut(20, 0, 20, 50, 2, 0)},
         {t_sheet_waste(10, 0, 100, 50)}},
        {"a cut of another level crosses it",
         {make_piece(0, 0, 20, 20, 0), make_piece(22, 22, 100, 50, 1)},
         {make_cut(20, 0, 20, 50, 2, 0), make_cut(0, 20, 100, 20, 2, 1)},
         {}},
        {"the cut does not run from edge to edge",
         {make_piece(0, 0, 20, 50, 0), make_piece(22, 0, 100, 40, 1)},
         {make_cut(20, 0, 20, 45, 2, 0)},
         {}},
        {"no cut at all",
         {make_piece(0, 0, 20, 50, 0)},
         {},
         {}},
    };
    for (const stay_case& c : cases) {
        t_sheet_work_layout layout;
        fill(layout, 100, 50, c.pieces, c.cuts, c.wastes);
        const std::string before = layout_text(layout);
        // Every case must return 0 and leave the records exactly as they were; the reason is
        // printed if one does not.
        EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 100, 50, 0), 0) << c.why;
        EXPECT_EQ(layout_text(layout), before) << c.why;
    }

    // An empty region, one of no size and an empty layout change nothing.
    t_sheet_work_layout layout;
    fill(layout, 100, 50, {make_piece(0, 0, 20, 50, 0), make_piece(22, 0, 100, 50, 1)},
         {make_cut(20, 0, 20, 50, 2, 0)}, {});
    const std::string before = layout_text(layout);
    // A region of width 0.
    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 0, 50, 0), 0);
    // A region whose right edge lies left of its left edge.
    EXPECT_EQ(layout.reorder_blocks_by_width(100, 0, 0, 50, 0), 0);
    // The only cut has level 0, below the level asked for.
    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 100, 50, 1), 0);
    EXPECT_EQ(layout_text(layout), before);
    t_sheet_work_layout empty;
    // A layout with no records at all.
    EXPECT_EQ(empty.reorder_blocks_by_width(0, 0, 100, 50, 0), 0);
}

// A block without kerf: the blocks touch the cut, and the cut's level may lie
// above the one asked for.
TEST(BlockReordering, ZeroKerfAndLevelGaps)
{
    t_sheet_work_layout layout;
    // The strips are 10, 30 and 50 wide between level-3 cuts of thickness 0. Inside the widest
    // strip a level-7 cut leaves a 25-high row with the piece before a 15-high waste row, which
    // already stands wider first, so only the three strip swaps count.
    fill(layout, 90, 40,
         {make_piece(0, 0, 10, 40, 0), make_piece(10, 0, 40, 40, 1), make_piece(40, 0, 90, 25, 2)},
         {make_cut(10, 0, 10, 40, 0, 3), make_cut(40, 0, 40, 40, 0, 3), make_cut(40, 25, 90, 25, 0, 7)},
         {t_sheet_waste(40, 25, 90, 40)});
    const t_kept before(layout);
    EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, 90, 40, 0), 3);
    EXPECT_EQ(layout_text(layout),
              "P0(80,0)-(90,40) P1(50,0)-(80,40) P2(0,0)-(50,25) C3(50,0)-(50,40) C3(80,0)-(80,40) "
              "C7(0,25)-(50,25) W(0,25)-(50,40) ");
    EXPECT_TRUE(t_kept(layout) == before);
    EXPECT_TRUE(layout_is_sound(check_layout(check_input(layout, 0))));
}

// Random guillotine layouts, one cut or several parallel cuts per region:
// afterwards the layout is sound with the same records, no neighbouring
// blocks are left out of order, and a second pass changes nothing.
TEST(BlockReordering, RandomLayoutsStaySoundAndEndInOrder)
{
    int swaps = 0;
    int pairs = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // Kerf runs from 0 to 3 and the sheet sizes change with the seed, so the cases cover zero
        // kerf and several shapes.
        const int32_t kerf = int32_t(seed % 4);
        const int32_t length = 300 + int32_t(seed % 7) * 53;
        const int32_t width = 200 + int32_t(seed % 5) * 41;
        t_sheet_work_layout layout;
        // Even seeds use t_random_guillotine and odd seeds the multi-cut generator above, so half
        // the layouts have regions with several parallel cuts.
        if (seed % 2 == 0)
            t_random_guillotine::make(seed, length, width, kerf).fill(layout);
        else
            t_multi_cut_layout::make(seed, length, width, kerf).fill(layout);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(layout_is_sound(check_layout(check_input(layout, kerf))));
        const t_kept before(layout);

        swaps += layout.reorder_blocks_by_width(0, 0, length, width, 0);
        const t_check_report report = check_layout(check_input(layout, kerf));
        EXPECT_TRUE(layout_is_sound(report));
        EXPECT_TRUE(report.cuts_guillotine);
        EXPECT_TRUE(t_kept(layout) == before);
        for (int32_t i = 0; i < layout.num_wastes; ++i)
            EXPECT_TRUE(layout.wastes[i].is_inside(t_sheet_rect(0, 0, length, width)));
        // The independent recount must find no wrong pair; pairs adds up every neighbouring pair
        // seen over all seeds for the check below.
        EXPECT_EQ(out_of_order_blocks(layout, 0, 0, length, width, 0, pairs), 0);
        EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, length, width, 0), 0);
    }
    // The layouts gave the pass something to do.
    EXPECT_GT(pairs, 2000);
    // The swaps over all seeds must be many, so the checks above ran on layouts that really
    // changed.
    EXPECT_GT(swaps, 1000);
}

// The layouts genetic search 2 builds stay sound with the same pieces, and a
// second pass changes nothing.
TEST(BlockReordering, LayoutsOfGeneticSearch2StaySound)
{
    std::mt19937 gen(31);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int swaps = 0;
    for (int round = 0; round < 40; ++round) {
        t_sheet_stock sheet;
        // The sheet, kerf, stage count, first direction and optimization level are random per
        // round, with the round as the search seed.
        sheet.length = pick(600, 2400);
        sheet.width = pick(400, 1800);
        t_sheet_parameters parameters;
        parameters.cutter_thickness = pick(0, 4);
        parameters.number_of_stages = pick(2, 4);
        parameters.first_direction_multi_stages = uint8_t(pick(0, 1));
        parameters.optimization_level = pick(1, 3);
        parameters.random_seed = round;
        parameters.maximal_cut_length = std::max(sheet.length, sheet.width) + parameters.cutter_thickness;
        std::vector<t_sheet_part> parts;
        // One to six part shapes, each one to five times, every copy with its own index and a
        // random rotation flag.
        for (int r = pick(1, 6); r > 0; --r) {
            const int32_t l = pick(50, sheet.length / 3);
            const int32_t w = pick(50, sheet.width / 3);
            const uint8_t turn = uint8_t(pick(0, 1));
            for (int k = pick(1, 5); k > 0; --k) {
                t_sheet_part p;
                p.length = l;
                p.width = w;
                p.allow_rotation = turn;
                p.index = int32_t(parts.size());
                p.fit_count = 1;
                parts.push_back(p);
            }
        }
        std::vector<t_sheet_part> candidates(parts.size());
        int32_t capacity = 0;
        const int32_t n =
            select_sheet_candidates(parts.data(), int32_t(parts.size()), t_sheet_waste(0, 0, sheet.length, sheet.width),
                                    sheet, parameters, candidates.data(), int32_t(candidates.size()), capacity);
        // The candidate list keeps only as many entries as the selection returned; a negative
        // count leaves it empty.
        candidates.resize(size_t(std::max(n, 0)));

        t_sheet_genetic_search_2 search;
        search.parameters = parameters;
        search.generations_without_improvement = 2;
        t_sheet_work_layout layout;
        // The work layout gets its part count and sheet size, then allocate and reset, before the
        // search fills it.
        layout.part_count = int32_t(candidates.size());
        layout.L = sheet.length;
        layout.W = sheet.width;
        layout.allocate();
        layout.reset();
        t_factor_pair_table table;
        search.run(layout, candidates.data(), int32_t(candidates.size()), sheet, 0, capacity, table,
                   t_engine_callback());
        SCOPED_TRACE("round " + std::to_string(round));
        const t_kept before(layout);

        swaps += layout.reorder_blocks_by_width(0, 0, sheet.length, sheet.width, 0);
        // Soundness is checked against the original parts rather than the candidates.
        EXPECT_TRUE(layout_is_sound(check_layout(to_check_layout(layout, sheet, parameters.cutter_thickness),
                                                 to_check_parts(parts.data(), int32_t(parts.size())))));
        EXPECT_TRUE(t_kept(layout) == before);
        EXPECT_EQ(layout.reorder_blocks_by_width(0, 0, sheet.length, sheet.width, 0), 0);
    }
    // The searches must leave enough out of order that the pass made more than 50 swaps in all.
    EXPECT_GT(swaps, 50);
}
