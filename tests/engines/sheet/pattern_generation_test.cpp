/*
 * Tests sheet pattern generation. make_homogeneous_patterns lays one part type as a grid on the
 * first stock type that holds it, and select_patterns_by_lp chooses how often to repeat such
 * patterns to meet demand. run_pattern_generation places real parts on real sheets into a
 * t_sheet_layout_set, and collect_patterns_from_layouts turns finished layouts back into patterns
 * per part type. Part and stock types carry sizes already enlarged by the kerf; real_sheet and
 * type_parts take the kerf away again before a layout goes to the layout checker. expect_sound_run
 * checks every run against its input.
 */
#include "engines/sheet/pattern_generation.h"

#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_layout_set.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A part type with sizes already increased by the kerf.
t_sheet_part_type part_type(int32_t length, int32_t width, int32_t quantity, int32_t ct = 0)
{
    t_sheet_part_type t;
    // The kerf is added to both sides, so one grid step along x is length + ct, as the nx formula
    // in the random grid test uses.
    t.length = length + ct;
    t.width = width + ct;
    t.quantity = quantity;
    return t;
}

t_sheet_stock_type stock_type(int32_t length, int32_t width, int32_t quantity, int32_t ct = 0, double price = 1.0,
                              const t_sheet_trim& trim = t_sheet_trim())
{
    t_sheet_stock_type t;
    // The sheet gets the same kerf added. With ct 4, a 1000 sheet becomes 1004 and holds 1004 /
    // 304 = 3 columns of 300 parts.
    t.length = length + ct;
    t.width = width + ct;
    t.quantity = quantity;
    t.price = price;
    t.trim = trim;
    return t;
}

// The real sheet of a stock type.
t_sheet_stock real_sheet(const t_sheet_stock_type& type, int32_t ct)
{
    t_sheet_stock s;
    // This undoes stock_type's kerf so the checker sees the sheet's real size; the trim is copied
    // unchanged.
    s.length = type.length - ct;
    s.width = type.width - ct;
    s.trim = type.trim;
    return s;
}

// Check parts for a pattern layout, whose pieces name their part type.
std::vector<t_check_part> type_parts(const t_sheet_part_type* types, int32_t count, int32_t ct)
{
    std::vector<t_check_part> parts;
    for (int32_t i = 0; i < count; ++i) {
        t_check_part p;
        // Pieces in a pattern layout carry their type index as part_index, so one check part per
        // type, at real size, stands for all its pieces.
        p.length = types[i].length - ct;
        p.width = types[i].width - ct;
        // The large quantity keeps the per-type count from limiting the check, so only placement
        // is judged.
        p.quantity = 1 << 20;
        p.may_rotate = false;
        parts.push_back(p);
    }
    return parts;
}

struct run_input {
    std::vector<t_sheet_part> parts;
    std::vector<t_sheet_stock> stock;
};

// Adds count equal parts; each part's index is its position.
void add_parts(run_input& in, int32_t length, int32_t width, int32_t count, uint8_t rotation = 1,
               uint8_t grain = 255)
{
    for (int32_t k = 0; k < count; ++k) {
        t_sheet_part p;
        p.length = length;
        p.width = width;
        p.allow_rotation = rotation;
        p.grain = grain;
        // index equals the part's position in in.parts. expect_sound_run relies on this when it
        // reads the part map by p->index and turns leftover pointers into positions.
        p.index = int32_t(in.parts.size());
        // user_data is offset from index, so each piece's copied user_data can be traced to
        // exactly one part.
        p.user_data = 5000 + p.index;
        in.parts.push_back(p);
    }
}

void add_sheets(run_input& in, int32_t length, int32_t width, int32_t count, double price = 1.0,
                const t_sheet_trim& trim = t_sheet_trim(), uint8_t grain = 255)
{
    for (int32_t k = 0; k < count; ++k) {
        t_sheet_stock s;
        s.length = length;
        s.width = width;
        s.price = price;
        s.trim = trim;
        s.grain = grain;
        // The sheet's index is its position, which is also what index_repository and the sheet map
        // use.
        s.index = int32_t(in.stock.size());
        s.user_data = 7000 + s.index;
        in.stock.push_back(s);
    }
}

struct run_output {
    t_sheet_layout_set set;
    t_list leftover_parts;
    t_list leftover_stock;
};

void run(run_input& in, run_output& out, int32_t ct, int32_t mbl = 0, int32_t mbw = 0, int32_t max_cut = 0)
{
    // The counts are set before reset(); the maps read in expect_sound_run are indexed by part and
    // sheet positions below these counts.
    out.set.num_parts = int32_t(in.parts.size());
    out.set.num_stocks = int32_t(in.stock.size());
    out.set.reset();
    // ct is the kerf, and max_cut 0 sets no cut-length limit. Parts or sheets that are not placed
    // come back through the two leftover lists.
    run_pattern_generation(out.set, in.parts.data(), int32_t(in.parts.size()), in.stock.data(),
                           int32_t(in.stock.size()), ct, mbl, mbw, max_cut, out.leftover_parts, out.leftover_stock);
}

// The invariants of every run: every layout is sound on its sheet, every
// part and every sheet is either used or left over, exactly once, and the
// set's maps and totals agree with its layouts.
void expect_sound_run(const run_input& in, const run_output& out, int32_t ct)
{
    const t_sheet_layout_set& set = out.set;
    // Layouts and parts are converted to the checker's form, and check_layouts judges all sheets
    // together.
    const std::vector<t_check_layout> checks =
        to_check_layouts(set, in.stock.data(), int32_t(in.stock.size()), ct);
    const std::vector<t_check_part> parts = to_check_parts(in.parts.data(), int32_t(in.parts.size()));
    EXPECT_TRUE(layout_is_sound(check_layouts(checks, parts)));

    // Each part and each sheet is counted once per piece in a layout and once per leftover node;
    // every count must end at exactly 1.
    std::vector<int> part_uses(in.parts.size(), 0);
    std::vector<int> sheet_uses(in.stock.size(), 0);
    double covered = 0;
    int32_t pieces = 0;
    for (int32_t i = 0; i < set.count(); ++i) {
        const t_sheet_layout* layout = set.layout_at(i);
        ASSERT_NE(layout, nullptr);
        ASSERT_GE(layout->index_repository, 0);
        ASSERT_LT(layout->index_repository, int32_t(in.stock.size()));
        // The bound checks just above make index_repository a safe position in in.stock.
        const t_sheet_stock& sheet = in.stock[size_t(layout->index_repository)];
        ++sheet_uses[size_t(layout->index_repository)];
        // A layout records the real sheet size, not the kerf-enlarged one.
        EXPECT_EQ(layout->L, sheet.length);
        EXPECT_EQ(layout->W, sheet.width);
        // The sheet map leads from a stock index back to this layout's position in the set.
        EXPECT_EQ(set.sheet_index_of_a_repository_piece[layout->index_repository], i);
        EXPECT_GT(layout->num_pieces, 0);
        for (int32_t k = 0; k < layout->num_pieces; ++k) {
            const t_sheet_piece& p = layout->pieces[k];
            ASSERT_GE(p.part_index, 0);
            ASSERT_LT(p.part_index, int32_t(in.parts.size()));
            // Positioned: inside the sheet with an area.
            EXPECT_LT(p.top_x, p.bottom_x);
            EXPECT_LT(p.top_y, p.bottom_y);
            EXPECT_EQ(p.user_data, in.parts[size_t(p.part_index)].user_data);
            // The part map holds the sheet's index field, which add_sheets makes equal to
            // index_repository.
            EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[p.part_index], sheet.index);
            ++part_uses[size_t(p.part_index)];
        }
        // These sums are compared with the set's covered_area and num_pieces below.
        covered += layout->covered_area_by_parts_full;
        pieces += layout->num_pieces;
    }
    EXPECT_NEAR(set.covered_area, covered, 1e-6);
    EXPECT_EQ(set.num_pieces, pieces);

    for (t_list_node* node = out.leftover_parts.head; node; node = node->next) {
        const t_sheet_part* p = static_cast<const t_sheet_part*>(node->item);
        // Leftover nodes point into in.parts, so the pointer difference is the part's position; it
        // is range-checked before use.
        ASSERT_GE(p - in.parts.data(), 0);
        ASSERT_LT(p - in.parts.data(), std::ptrdiff_t(in.parts.size()));
        ++part_uses[size_t(p - in.parts.data())];
        // A leftover part must not also be marked as placed; the same rule holds for leftover
        // sheets below.
        EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[p->index], -1);
    }
    for (t_list_node* node = out.leftover_stock.head; node; node = node->next) {
        const t_sheet_stock* s = static_cast<const t_sheet_stock*>(node->item);
        ASSERT_GE(s - in.stock.data(), 0);
        ASSERT_LT(s - in.stock.data(), std::ptrdiff_t(in.stock.size()));
        ++sheet_uses[size_t(s - in.stock.data())];
        EXPECT_EQ(set.sheet_index_of_a_repository_piece[s->index], -1);
    }
    for (size_t i = 0; i < part_uses.size(); ++i)
        EXPECT_EQ(part_uses[i], 1) << "part " << i;
    for (size_t i = 0; i < sheet_uses.size(); ++i)
        EXPECT_EQ(sheet_uses[i], 1) << "sheet " << i;
}

}  // namespace

// With kerf 0, 1000 / 300 = 3 columns and 1000 / 200 = 5 rows give 15 pieces. That is below the
// demand of 40, so the grid is full.
TEST(SheetHomogeneousPatterns, ThreeHundredByTwoHundredOnAMetreSquareIsAThreeByFiveGrid)
{
    t_sheet_part_type types[] = {part_type(300, 200, 40)};
    t_sheet_stock_type sheets[] = {stock_type(1000, 1000, 3)};
    t_list patterns;
    // The four zeros are the kerf, mbl, mbw and a max_cut of 0, which means no cut limit.
    make_homogeneous_patterns(types, 1, sheets, 1, 0, 0, 0, 0, patterns);
    ASSERT_EQ(patterns.count, 1);
    const t_sheet_pattern* pattern = sheet_pattern_of(patterns.head);
    EXPECT_EQ(pattern->stock_index, 0);
    EXPECT_EQ(pattern->parts_quantity[0], 15);
    EXPECT_EQ(pattern->unused_length, 1000.0 * 1000.0);
    const t_sheet_layout* layout = pattern->layout;
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->L, 1000);
    EXPECT_EQ(layout->W, 1000);
    ASSERT_EQ(layout->num_pieces, 15);
    std::set<std::pair<int32_t, int32_t>> corners;
    for (int32_t k = 0; k < layout->num_pieces; ++k) {
        const t_sheet_piece& p = layout->pieces[k];
        EXPECT_EQ(p.length, 300);
        EXPECT_EQ(p.width, 200);
        EXPECT_EQ(p.part_index, 0);  // the part type
        corners.insert({p.top_x, p.top_y});
    }
    std::set<std::pair<int32_t, int32_t>> grid;
    for (int32_t column = 0; column < 3; ++column)
        for (int32_t row = 0; row < 5; ++row)
            grid.insert({column * 300, row * 200});
    // The 15 corners must be exactly the 3 by 5 grid points, with no gaps and no duplicates.
    EXPECT_EQ(corners, grid);
    // Row by row: the first three pieces share the top row.
    EXPECT_EQ(layout->pieces[0].top_y, 0);
    EXPECT_EQ(layout->pieces[2].top_y, 0);
    EXPECT_EQ(layout->pieces[3].top_y, 200);
    // 15 * 60000 = 900000 of 1000000 is covered, which gives the 90 percent below; the remaining
    // 100000 is waste.
    EXPECT_DOUBLE_EQ(layout->covered_area_by_parts_full, 15 * 300.0 * 200.0);
    EXPECT_DOUBLE_EQ(layout->waste_surface, 1000.0 * 1000.0 - 15 * 300.0 * 200.0);
    EXPECT_DOUBLE_EQ(layout->covered_area_percent, 90.0);

    // The checker works at real sizes with kerf 0 and must count 15 pieces of the single type.
    const t_check_report report =
        check_layout(to_check_layout(*layout, real_sheet(sheets[0], 0), 0), type_parts(types, 1, 0));
    EXPECT_TRUE(layout_is_sound(report));
    EXPECT_EQ(report.uses[0], 15);
    free_pattern_list(patterns);
}

TEST(SheetHomogeneousPatterns, KerfTrimsBreaksAndPartialStripsGiveSoundGrids)
{
    struct grid_case {
        const char* name;
        int32_t l, w, q;     // real part size and quantity
        int32_t L, W;        // real sheet size
        t_sheet_trim trim;   // top, left, bottom, right
        int32_t ct, mbl, mbw;
        int32_t pieces;      // expected
    };
    t_sheet_trim trims;
    trims.top_thick = 12;
    trims.left_thick = 3;
    trims.bottom_thick = 0;
    trims.right_thick = 25;
    // For trims of 2 with kerf 6: nx = (1006 - 2 - 2) / 306 = 3 and ny = 1002 / 206 = 4, so 12
    // pieces. For 495 by 240 with kerf 10: nx = 1010 / 505 = 2 exactly and ny = 1010 / 250 = 4, so
    // 8 pieces. Seven parts fill only part of the 3 by 5 grid.
    const grid_case cases[] = {
        // nx = (1004 - 0 - 0) / 304 = 3, ny = (1004) / 204 = 4
        {"kerf 4", 300, 200, 40, 1000, 1000, t_sheet_trim(), 4, 0, 0, 12},
        // nx = (1004 - 3 - 25) / 304 = 3, ny = (1004 - 12 - 30) / 204 = 4
        {"trims and a break", 300, 200, 40, 1000, 1000, trims, 4, 0, 30, 12},
        // nx = (1005 - 100) / 305 = 2
        {"a break wider than the rest", 300, 200, 40, 1000, 1000, t_sheet_trim(), 5, 100, 0, 8},
        {"a partly filled last strip", 300, 200, 7, 1000, 1000, t_sheet_trim(), 0, 0, 0, 7},
        {"trims thinner than the kerf", 300, 200, 40, 1000, 1000, t_sheet_trim(2), 6, 0, 0, 12},
        {"exact fit along the length with kerf", 495, 240, 40, 1000, 1000, t_sheet_trim(), 10, 0, 0, 8},
    };
    for (const grid_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes are enlarged by the kerf here, and real_sheet and type_parts reduce them again for
        // the check.
        t_sheet_part_type types[] = {part_type(c.l, c.w, c.q, c.ct)};
        t_sheet_stock_type sheets[] = {stock_type(c.L, c.W, 1, c.ct, 1.0, c.trim)};
        t_list patterns;
        make_homogeneous_patterns(types, 1, sheets, 1, c.ct, c.mbl, c.mbw, 0, patterns);
        ASSERT_EQ(patterns.count, 1);
        const t_sheet_pattern* pattern = sheet_pattern_of(patterns.head);
        EXPECT_EQ(pattern->parts_quantity[0], c.pieces);
        ASSERT_NE(pattern->layout, nullptr);
        EXPECT_EQ(pattern->layout->num_pieces, c.pieces);
        const t_check_report report = check_layout(
            to_check_layout(*pattern->layout, real_sheet(sheets[0], c.ct), c.ct), type_parts(types, 1, c.ct));
        EXPECT_TRUE(layout_is_sound(report));
        // The first piece sits in the top-left trim corner.
        EXPECT_EQ(pattern->layout->pieces[0].top_x, c.trim.left_thick);
        EXPECT_EQ(pattern->layout->pieces[0].top_y, c.trim.top_thick);
        // Behind the last column and row at least the break is left.
        for (int32_t k = 0; k < pattern->layout->num_pieces; ++k) {
            // Behind the last column the larger of the right trim and mbl stays free, the same
            // term the nx formula subtracts.
            EXPECT_LE(pattern->layout->pieces[k].bottom_x, c.L - std::max(c.trim.right_thick, c.mbl));
            EXPECT_LE(pattern->layout->pieces[k].bottom_y, c.W - std::max(c.trim.bottom_thick, c.mbw));
        }
        free_pattern_list(patterns);
    }
}

TEST(SheetHomogeneousPatterns, ACutLengthLimitChoosesColumnsOrNoPattern)
{
    t_sheet_part_type types[] = {part_type(300, 200, 100)};
    t_sheet_stock_type sheets[] = {stock_type(2000, 1000, 1)};

    // The limit is below the length but not below the width: vertical strips
    // of width 300 (cuts of 1000 at most), filled column by column.
    t_list patterns;
    // The limit of 1500 is under the 2000 length but not under the 1000 width. 2000 / 300 = 6
    // columns of 1000 / 200 = 5 pieces give 30.
    make_homogeneous_patterns(types, 1, sheets, 1, 0, 0, 0, 1500, patterns);
    ASSERT_EQ(patterns.count, 1);
    const t_sheet_layout* layout = sheet_pattern_of(patterns.head)->layout;
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->num_pieces, 30);
    // Pieces 0 to 4 fill the first column from the top; piece 5 starts the second column at x =
    // 300.
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(layout->pieces[k].top_x, 0);
        EXPECT_EQ(layout->pieces[k].top_y, 200 * k);
    }
    EXPECT_EQ(layout->pieces[5].top_x, 300);
    // No cut in the layout may be longer than 1500.
    for (int32_t k = 0; k < layout->num_cuts; ++k)
        EXPECT_LE(layout->cuts[k].cut_length(), 1500) << "cut " << k;
    EXPECT_TRUE(layout_is_sound(
        check_layout(to_check_layout(*layout, real_sheet(sheets[0], 0), 0), type_parts(types, 1, 0))));
    free_pattern_list(patterns);

    // A limit at least the length: rows as without a limit.
    make_homogeneous_patterns(types, 1, sheets, 1, 0, 0, 0, 2000, patterns);
    // A limit of 2000 equals the length, so pieces run in rows again, and the second piece sits
    // beside the first.
    ASSERT_EQ(patterns.count, 1);
    EXPECT_EQ(sheet_pattern_of(patterns.head)->layout->pieces[1].top_x, 300);
    EXPECT_EQ(sheet_pattern_of(patterns.head)->layout->pieces[1].top_y, 0);
    free_pattern_list(patterns);

    // A limit shorter than both sides: the saw cannot cut this sheet, no
    // pattern (and no layout with unpositioned pieces).
    make_homogeneous_patterns(types, 1, sheets, 1, 0, 0, 0, 999, patterns);
    // The list holds no pattern, so there is nothing to free before it is reused.
    EXPECT_EQ(patterns.count, 0);

    // Columns whose pieces would need cross cuts longer than the limit.
    t_sheet_part_type long_parts[] = {part_type(1200, 100, 10)};
    // Parts 1200 long need cuts across columns longer than the 1100 limit, so again no pattern is
    // made.
    make_homogeneous_patterns(long_parts, 1, sheets, 1, 0, 0, 0, 1100, patterns);
    EXPECT_EQ(patterns.count, 0);

    // With a second sheet type that the saw can cut, that one is used.
    t_sheet_stock_type two[] = {stock_type(2000, 1000, 1), stock_type(900, 900, 1)};
    // Both sides of the 900 by 900 sheet are under 999. It holds 900 / 300 = 3 by 900 / 200 = 4 =
    // 12 pieces, so stock_index is 1.
    make_homogeneous_patterns(types, 1, two, 2, 0, 0, 0, 999, patterns);
    ASSERT_EQ(patterns.count, 1);
    EXPECT_EQ(sheet_pattern_of(patterns.head)->stock_index, 1);
    EXPECT_EQ(sheet_pattern_of(patterns.head)->parts_quantity[0], 12);
    free_pattern_list(patterns);
}

TEST(SheetHomogeneousPatterns, FirstStockTypeThatHoldsThePartUnturned)
{
    t_sheet_part_type types[] = {part_type(300, 200, 5), part_type(5000, 100, 1), part_type(0, 100, 3),
                                 part_type(100, 100, 0)};
    // Type 0 has grain 1, which stock type 2 with grain 2 does not match.
    types[0].grain = 1;
    // Sheet 0 would hold the part turned (200 along its 250 length) but not unturned, so it is
    // skipped.
    t_sheet_stock_type sheets[] = {stock_type(250, 1000, 1),   // too short
                                   stock_type(1000, 1000, 0),  // no sheet left
                                   stock_type(1000, 1000, 1),  // wrong grain
                                   stock_type(600, 400, 2)};
    sheets[2].grain = 2;
    t_list patterns;
    make_homogeneous_patterns(types, 4, sheets, 4, 0, 0, 0, 0, patterns);
    // Only the first type gets a pattern: the second fits no sheet, the
    // third has no size, the fourth no quantity.
    ASSERT_EQ(patterns.count, 1);
    const t_sheet_pattern* pattern = sheet_pattern_of(patterns.head);
    // Stock type 3 holds 600 / 300 = 2 by 400 / 200 = 2 = 4 pieces, one less than the demand of 5.
    EXPECT_EQ(pattern->stock_index, 3);
    // parts_count is the number of part types, 4, and types not in this pattern get quantity 0.
    EXPECT_EQ(pattern->parts_count, 4);
    EXPECT_EQ(pattern->parts_quantity[0], 4);
    EXPECT_EQ(pattern->parts_quantity[1], 0);
    free_pattern_list(patterns);
}

TEST(SheetHomogeneousPatterns, RandomGridsAreSoundAndHoldTheirCount)
{
    t_lfsr113_random random;
    random.seed(777);
    int made = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Each round draws a kerf, part and sheet sizes, four trims and two breaks. About one
        // round in three also draws a cut limit; otherwise the limit is 0.
        const int32_t ct = int32_t(random.uniform_int(0, 7));
        const int32_t l = 20 + int32_t(random.uniform_int(0, 399));
        const int32_t w = 20 + int32_t(random.uniform_int(0, 399));
        const int32_t q = 1 + int32_t(random.uniform_int(0, 59));
        const int32_t L = 200 + int32_t(random.uniform_int(0, 1799));
        const int32_t W = 200 + int32_t(random.uniform_int(0, 1799));
        t_sheet_trim trim;
        trim.top_thick = int32_t(random.uniform_int(0, 14));
        trim.left_thick = int32_t(random.uniform_int(0, 14));
        trim.bottom_thick = int32_t(random.uniform_int(0, 14));
        trim.right_thick = int32_t(random.uniform_int(0, 14));
        const int32_t mbl = int32_t(random.uniform_int(0, 39));
        const int32_t mbw = int32_t(random.uniform_int(0, 39));
        const int32_t max_cut = random.uniform_int(0, 2) == 0 ? int32_t(random.uniform_int(0, 2199)) : 0;
        t_sheet_part_type types[] = {part_type(l, w, q, ct)};
        t_sheet_stock_type sheets[] = {stock_type(L, W, 1, ct, 1.0, trim)};
        t_list patterns;
        make_homogeneous_patterns(types, 1, sheets, 1, ct, mbl, mbw, max_cut, patterns);
        // nx and ny use the grid room formula. A negative result counts as zero columns or rows,
        // and the grid size is capped by the quantity q.
        const int64_t nx = (L + ct - trim.left_thick - std::max(trim.right_thick, mbl)) / (l + ct);
        const int64_t ny = (W + ct - trim.top_thick - std::max(trim.bottom_thick, mbw)) / (w + ct);
        const int64_t expected = std::min<int64_t>(q, std::max<int64_t>(nx, 0) * std::max<int64_t>(ny, 0));
        if (patterns.count == 0) {
            // Only a grid that holds nothing or that the saw cannot cut is refused.
            EXPECT_TRUE(expected <= 0 || L + ct < l + ct || W + ct < w + ct || max_cut > 0) << expected;
            continue;
        }
        ++made;
        const t_sheet_pattern* pattern = sheet_pattern_of(patterns.head);
        EXPECT_EQ(pattern->parts_quantity[0], expected);
        ASSERT_NE(pattern->layout, nullptr);
        EXPECT_EQ(pattern->layout->num_pieces, expected);
        EXPECT_TRUE(layout_is_sound(check_layout(
            to_check_layout(*pattern->layout, real_sheet(sheets[0], ct), ct), type_parts(types, 1, ct))));
        // Cut lengths are checked only when a limit was drawn.
        for (int32_t k = 0; max_cut > 0 && k < pattern->layout->num_cuts; ++k) {
            EXPECT_LE(pattern->layout->cuts[k].cut_length(), max_cut);
        }
        free_pattern_list(patterns);
    }
    // More than 100 of the 300 rounds must make a pattern, so the checks above are not mostly
    // skipped.
    EXPECT_GT(made, 100);
}

TEST(SheetPatternLp, RepetitionsCoverTheDemandAndUncoverableTypesAskForNothing)
{
    // Type 0 gets 15 per sheet as in the first grid test; type 1, 500 by 500, gets 2 by 2 = 4 per
    // sheet.
    t_sheet_part_type types[] = {part_type(300, 200, 40), part_type(500, 500, 4), part_type(3000, 3000, 2)};
    t_sheet_stock_type sheets[] = {stock_type(1000, 1000, 10, 0, 3.0)};
    t_list patterns;
    // The third type fits no sheet; the programme is still solved for the others.
    ASSERT_TRUE(select_patterns_by_lp(types, 3, sheets, 1, patterns, 0, 0, 0, 0));
    ASSERT_EQ(patterns.count, 2);
    const t_sheet_pattern* first = sheet_pattern_of(patterns.head);
    const t_sheet_pattern* second = sheet_pattern_of(patterns.head->next);
    EXPECT_EQ(first->parts_quantity[0], 15);
    // Repetitions may be fractional: 40 parts at 15 per sheet need 40 / 15 ≈ 2.667 sheets, and 4
    // squares at 4 per sheet need exactly 1.
    EXPECT_NEAR(first->repetitions, 40.0 / 15.0, 1e-9);
    EXPECT_EQ(second->parts_quantity[1], 4);
    EXPECT_NEAR(second->repetitions, 1.0, 1e-9);
    free_pattern_list(patterns);

    // No pattern at all.
    t_sheet_part_type big[] = {part_type(3000, 3000, 2)};
    // With no pattern at all the call returns false and leaves the list empty.
    EXPECT_FALSE(select_patterns_by_lp(big, 1, sheets, 1, patterns, 0, 0, 0, 0));
    EXPECT_EQ(patterns.count, 0);
}

TEST(SheetPatternRun, AFullRunPlacesByPatternsAndLeavesTheRestOnce)
{
    run_input in;
    add_parts(in, 300, 200, 40);
    add_parts(in, 500, 500, 4);
    add_parts(in, 2000, 2000, 2);  // fits no sheet
    add_sheets(in, 1000, 1000, 5);
    run_output out;
    run(in, out, 0);
    // First pass: 2 sheets of 15 and 1 sheet of 4 squares; second pass: the
    // last 10 parts on one sheet; then the loop ends.
    ASSERT_EQ(out.set.count(), 4);
    EXPECT_EQ(out.set.layout_at(0)->num_pieces, 15);
    EXPECT_EQ(out.set.layout_at(1)->num_pieces, 15);
    EXPECT_EQ(out.set.layout_at(2)->num_pieces, 4);
    EXPECT_EQ(out.set.layout_at(3)->num_pieces, 10);
    // The two 2000 by 2000 parts stay over. Four of the five sheets carry layouts and one is left.
    EXPECT_EQ(out.leftover_parts.count, 2);
    EXPECT_EQ(out.leftover_stock.count, 1);
    // Parts are given out in order, each layout on the next sheet.
    EXPECT_EQ(out.set.layout_at(0)->pieces[0].part_index, 0);
    EXPECT_EQ(out.set.layout_at(1)->pieces[0].part_index, 15);
    // Parts 0 to 39 are the rectangles, so the squares' layout starts at part 40.
    EXPECT_EQ(out.set.layout_at(2)->pieces[0].part_index, 40);
    EXPECT_EQ(out.set.layout_at(0)->index_repository, 0);
    // The fourth layout goes on sheet 3, the sheet after the first three.
    EXPECT_EQ(out.set.layout_at(3)->index_repository, 3);
    expect_sound_run(in, out, 0);
}

TEST(SheetPatternRun, StockRunsOutAndTheNextSheetTypeTakesOver)
{
    run_input in;
    add_parts(in, 300, 200, 45);
    add_sheets(in, 1000, 1000, 1, 1.0);
    // The 1000 sheet is cheaper, but there is only one; the remaining parts must go on the 1500 by
    // 1000 sheets.
    add_sheets(in, 1500, 1000, 4, 2.0);
    run_output out;
    run(in, out, 3, 5, 5);
    ASSERT_GE(out.set.count(), 2);
    EXPECT_EQ(out.set.layout_at(0)->index_repository, 0);
    // The second layout must lie on a 1500-long sheet because the only 1000 sheet is already used
    // by the first.
    EXPECT_EQ(out.set.layout_at(1)->L, 1500);
    expect_sound_run(in, out, 3);
}

TEST(SheetPatternRun, ACutLimitShorterThanBothSidesAppendsNoLayout)
{
    run_input in;
    add_parts(in, 300, 200, 20);
    add_sheets(in, 1000, 800, 3);
    run_output out;
    // A limit of 700 is below both sides, 1000 and 800, so no sheet can be cut.
    run(in, out, 2, 0, 0, 700);
    EXPECT_EQ(out.set.count(), 0);
    EXPECT_EQ(out.leftover_parts.count, 20);
    EXPECT_EQ(out.leftover_stock.count, 3);
    // Even with no layout, every part and every sheet must be in a leftover list exactly once.
    expect_sound_run(in, out, 2);

    // With a second sheet size the saw can cut, only that one gets layouts.
    add_sheets(in, 600, 600, 2);
    run_output more;
    run(in, more, 2, 0, 0, 700);
    EXPECT_GT(more.set.count(), 0);
    // Indices 3 and 4 are the new sheets, so every layout must use one of them.
    for (int32_t i = 0; i < more.set.count(); ++i)
        EXPECT_GE(more.set.layout_at(i)->index_repository, 3);
    expect_sound_run(in, more, 2);
}

TEST(SheetPatternRun, EmptyAndAbsurdInputLeavesEverythingOver)
{
    run_input in;
    add_sheets(in, 1000, 1000, 2);
    run_output out;
    // With no parts nothing is placed, and both sheets come back as leftovers.
    run(in, out, 0);
    EXPECT_EQ(out.set.count(), 0);
    EXPECT_EQ(out.leftover_stock.count, 2);

    run_input odd;
    // Zero, negative and 2147483647 sizes, and sheets of 2147483647 or 0 on each side, with kerf
    // 7, must produce no layout.
    add_parts(odd, 0, 100, 2);
    add_parts(odd, 2147483647, 100, 1);
    add_parts(odd, -5, -5, 1);
    add_sheets(odd, 2147483647, 2147483647, 1);
    add_sheets(odd, 0, 0, 1);
    run_output odd_out;
    run(odd, odd_out, 7);
    EXPECT_EQ(odd_out.set.count(), 0);
    // The soundness check then shows that each odd part and each odd sheet is returned exactly
    // once.
    expect_sound_run(odd, odd_out, 7);
}

TEST(SheetPatternRun, RandomRunsAddUpToTheInput)
{
    t_lfsr113_random random;
    random.seed(4242);
    int with_layouts = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        run_input in;
        const int32_t part_kinds = 1 + int32_t(random.uniform_int(0, 4));
        // Each part kind draws rotation 0 or 1, and all kinds use grain 255.
        for (int32_t k = 0; k < part_kinds; ++k)
            add_parts(in, 30 + int32_t(random.uniform_int(0, 899)), 30 + int32_t(random.uniform_int(0, 899)),
                      1 + int32_t(random.uniform_int(0, 29)), uint8_t(random.uniform_int(0, 1)), 255);
        const int32_t sheet_kinds = 1 + int32_t(random.uniform_int(0, 2));
        for (int32_t k = 0; k < sheet_kinds; ++k) {
            // Each sheet kind gets a trim drawn from 0 to 9, a price from 1 to 5 and a count from
            // 1 to 6.
            t_sheet_trim trim(int32_t(random.uniform_int(0, 9)));
            add_sheets(in, 400 + int32_t(random.uniform_int(0, 1999)), 400 + int32_t(random.uniform_int(0, 1499)),
                       1 + int32_t(random.uniform_int(0, 5)), 1.0 + double(random.uniform_int(0, 4)), trim);
        }
        const int32_t ct = int32_t(random.uniform_int(0, 5));
        // About one round in three gets a cut limit between 300 and 2299; the others get 0, which
        // means no limit.
        const int32_t max_cut = random.uniform_int(0, 2) == 0 ? 300 + int32_t(random.uniform_int(0, 1999)) : 0;
        run_output out;
        run(in, out, ct, int32_t(random.uniform_int(0, 19)), int32_t(random.uniform_int(0, 19)), max_cut);
        if (out.set.count() > 0)
            ++with_layouts;
        expect_sound_run(in, out, ct);
        // Cut lengths are checked in every layout, but only when a limit was set.
        for (int32_t i = 0; max_cut > 0 && i < out.set.count(); ++i) {
            for (int32_t k = 0; k < out.set.layout_at(i)->num_cuts; ++k) {
                EXPECT_LE(out.set.layout_at(i)->cuts[k].cut_length(), max_cut);
            }
        }
    }
    // More than 40 of the 120 rounds must place something.
    EXPECT_GT(with_layouts, 40);
}

TEST(SheetPatternCollect, LayoutsBecomePatternsOfTheirPartTypes)
{
    run_input in;
    add_parts(in, 300, 200, 20);
    // Parts 20 to 22 are the 400 by 400 squares, which the loop below counts by part_index >= 20.
    add_parts(in, 400, 400, 3);
    add_sheets(in, 1000, 1000, 4);
    run_output out;
    run(in, out, 0);
    ASSERT_GT(out.set.count(), 0);

    t_sheet_part_type* types = nullptr;
    int32_t type_count = 0;
    int32_t* part_map = nullptr;
    int32_t part_map_size = 0;
    // With two part sizes and one sheet size, these calls give two part types and one stock type,
    // as the checks below expect.
    make_part_types(in.parts.data(), int32_t(in.parts.size()), types, type_count, part_map, part_map_size);
    t_sheet_stock_type* sheet_types = nullptr;
    int32_t sheet_type_count = 0;
    int32_t* stock_map = nullptr;
    int32_t stock_map_size = 0;
    make_stock_types(in.stock.data(), int32_t(in.stock.size()), sheet_types, sheet_type_count, stock_map,
                     stock_map_size);

    // Take the layouts over from the set's list.
    t_list layouts;
    // The counts are taken beforehand because after collecting, the pieces carry type indices 0 or
    // 1 instead of part positions.
    std::vector<int32_t> piece_counts;
    std::vector<int32_t> big_counts;
    for (t_list_node* node = out.set.layouts.head; node; node = node->next) {
        const t_sheet_layout* layout = static_cast<const t_sheet_layout*>(node->item);
        piece_counts.push_back(layout->num_pieces);
        int32_t big = 0;
        for (int32_t k = 0; k < layout->num_pieces; ++k)
            big += layout->pieces[k].part_index >= 20 ? 1 : 0;
        big_counts.push_back(big);
        layouts.push_back(node->item);
    }
    // The set's list is emptied, so from here the layouts are held only by the local list.
    out.set.layouts.clear();

    t_list patterns;
    collect_patterns_from_layouts(patterns, layouts, part_map, part_map_size, type_count, stock_map,
                                  stock_map_size);
    ASSERT_EQ(patterns.count, int32_t(piece_counts.size()));
    // Every node's item is null afterwards; each layout now sits in a pattern, whose layout
    // pointer is checked below.
    for (t_list_node* node = layouts.head; node; node = node->next)
        EXPECT_EQ(node->item, nullptr);
    size_t i = 0;
    for (t_list_node* node = patterns.head; node; node = node->next, ++i) {
        const t_sheet_pattern* pattern = sheet_pattern_of(node);
        ASSERT_EQ(pattern->parts_count, 2);
        EXPECT_EQ(pattern->parts_quantity[0] + pattern->parts_quantity[1], piece_counts[i]);
        // Type 1 is the square, so its quantity equals the number of parts 20 and above in that
        // layout.
        EXPECT_EQ(pattern->parts_quantity[1], big_counts[i]);
        EXPECT_EQ(pattern->stock_index, 0);
        ASSERT_NE(pattern->layout, nullptr);
        // A pattern's utilized and unused lengths are taken from its layout's covered area and
        // waste surface.
        EXPECT_DOUBLE_EQ(pattern->utilized_part_length, pattern->layout->covered_area_by_parts_full);
        EXPECT_DOUBLE_EQ(pattern->unused_length, pattern->layout->waste_surface);
        for (int32_t k = 0; k < pattern->layout->num_pieces; ++k)
            EXPECT_TRUE(pattern->layout->pieces[k].part_index == 0 || pattern->layout->pieces[k].part_index == 1);
    }
    free_pattern_list(patterns);
    // The type and map arrays filled by make_part_types and make_stock_types are released with
    // delete[].
    delete[] types;
    delete[] part_map;
    delete[] sheet_types;
    delete[] stock_map;
}
