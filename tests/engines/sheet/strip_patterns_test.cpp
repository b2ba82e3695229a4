/*
 * Tests the strip pattern generators, and the search across sheet types for an improving pattern.
 * Each test builds part and stock types whose stored sizes include the cut thickness. It then asks
 * for a pattern worth more than a threshold under the given dual prices. The shared check takes
 * the thickness off again to get the real sheet and parts, and runs the layout checker on the
 * pattern's layout. It then compares the checker's count for each type, and the dual-weighted
 * value, with what the pattern reports. A seeded random test covers kerf, trims, grain and turning
 * together.
 */
#include "engines/sheet/strip_patterns.h"

#include "engines/sheet/lfsr113_random.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Length and width each get the thickness ct added. The quantity is set to 100 so that a type's
// count never caps a pattern here. Turning is allowed by default, and grain defaults to 255.
t_sheet_part_type part_type(int32_t length, int32_t width, int32_t ct, uint8_t rotation = 1, uint8_t grain = 255)
{
    t_sheet_part_type t;
    t.length = length + ct;
    t.width = width + ct;
    t.quantity = 100;
    t.allow_rotation = rotation;
    t.grain = grain;
    return t;
}

// As in part_type, the stored sheet sizes include ct. Each call makes one sheet with the given
// price and trims.
t_sheet_stock_type stock_type(int32_t length, int32_t width, int32_t ct, double price = 1.0,
                              const t_sheet_trim& trim = t_sheet_trim())
{
    t_sheet_stock_type t;
    t.length = length + ct;
    t.width = width + ct;
    t.quantity = 1;
    t.price = price;
    t.trim = trim;
    return t;
}

// The layout of a strip pattern checked on its real sheet; the pieces name
// their part types, turned ones allowed where the type may turn.
void expect_sound_pattern(const t_sheet_pattern& pattern, const std::vector<t_sheet_part_type>& types,
                          const t_sheet_stock_type& sheet, int32_t ct, const double* duals)
{
    ASSERT_NE(pattern.layout, nullptr);
    // The checker works on real sizes, so the thickness added by stock_type is taken off the sheet
    // here and off each part below.
    t_sheet_stock real;
    real.length = sheet.length - ct;
    real.width = sheet.width - ct;
    real.trim = sheet.trim;
    std::vector<t_check_part> parts;
    for (const t_sheet_part_type& t : types) {
        t_check_part p;
        p.length = t.length - ct;
        p.width = t.width - ct;
        // A quantity of 2^20 keeps the checker from rejecting a pattern for using too many of one
        // type. Only the counts it reports are compared.
        p.quantity = 1 << 20;
        // Whether a part may turn depends on the part type and the sheet's grain together. The
        // piece loop at the end applies the same rule.
        p.may_rotate = part_type_may_lie_turned(t, sheet.grain);
        parts.push_back(p);
    }
    // The layout is converted on the real sheet with kerf ct and then checked against the parts.
    // report.uses holds one count per type, in the order of types.
    const t_check_report report = check_layout(to_check_layout(*pattern.layout, real, ct), parts);
    EXPECT_TRUE(layout_is_sound(report));
    double value = 0;
    // The shadow cost must equal the sum of count times dual price over all types, to within 1e-6.
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(report.uses[i], pattern.parts_quantity[i]) << "type " << i;
        value += pattern.parts_quantity[i] * duals[i];
    }
    EXPECT_NEAR(pattern.shadow_cost, value, 1e-6);
    // Each piece must lie in an orientation the grain allows. Its length must be the real length
    // of its type, or the real width when it lies turned.
    for (int32_t k = 0; k < pattern.layout->num_pieces; ++k) {
        const t_sheet_piece& p = pattern.layout->pieces[k];
        const t_sheet_part_type& t = types[size_t(p.part_index)];
        if (p.rotated) {
            EXPECT_TRUE(part_type_may_lie_turned(t, sheet.grain));
            EXPECT_EQ(p.length, t.width - ct);
        } else {
            EXPECT_TRUE(part_type_may_lie_unturned(t, sheet.grain));
            EXPECT_EQ(p.length, t.length - ct);
        }
    }
}

}  // namespace

TEST(SheetStripPatterns, RowsFillStripsByTheDualPrices)
{
    // Parts 400 x 300 (worth 1) and 200 x 100 (worth 0.05), no turning, on a
    // 1000 x 1000 sheet without kerf. The strip of the large part (height
    // 300) holds 400 + 400 + 200: worth 2.05; the strip of the small part
    // (height 100) five small ones: 0.25. Across the width three large strips
    // and one small strip fill the 1000: 3 x 2.05 + 0.25 = 6.4.
    std::vector<t_sheet_part_type> types = {part_type(400, 300, 0, 0), part_type(200, 100, 0, 0)};
    const double duals[] = {1.0, 0.05};
    t_sheet_stock_type sheet = stock_type(1000, 1000, 0);
    t_cutting_pattern knapsack;
    t_sheet_pattern pattern(2);
    // After the sheet come the knapsack workspace, the threshold 1.0 the pattern must beat, then
    // ct and the two values the random test calls g and h, all zero here.
    ASSERT_TRUE(generate_strip_pattern_rows(duals, types.data(), 2, sheet, knapsack, 1.0, 0, 0, 0, pattern));
    // Each of the three large strips holds two large parts and one small part, giving 6 large. The
    // small parts are 3 from the large strips plus 5 from the small strip, giving 8.
    EXPECT_EQ(pattern.parts_quantity[0], 6);
    EXPECT_EQ(pattern.parts_quantity[1], 8);
    EXPECT_NEAR(pattern.shadow_cost, 6.4, 1e-9);
    expect_sound_pattern(pattern, types, sheet, 0, duals);
    // The strips are horizontal: the first three pieces share y = 0.
    EXPECT_EQ(pattern.layout->pieces[0].top_y, 0);
    EXPECT_EQ(pattern.layout->pieces[1].top_y, 0);
    EXPECT_EQ(pattern.layout->pieces[2].top_y, 0);
    // The fourth piece starts the second large strip, at y = 300.
    EXPECT_EQ(pattern.layout->pieces[3].top_y, 300);

    // A threshold the pattern does not beat.
    EXPECT_FALSE(generate_strip_pattern_rows(duals, types.data(), 2, sheet, knapsack, 6.4, 0, 0, 0, pattern));
    EXPECT_NE(pattern.layout, nullptr);
}

TEST(SheetStripPatterns, ColumnsAreTheSameAcrossTheWidth)
{
    // These are the parts of the rows test with length and width swapped, so vertical strips give
    // the same counts, 6 and 8.
    std::vector<t_sheet_part_type> types = {part_type(300, 400, 0, 0), part_type(100, 200, 0, 0)};
    const double duals[] = {1.0, 0.05};
    t_sheet_stock_type sheet = stock_type(1000, 1000, 0);
    t_cutting_pattern knapsack;
    t_sheet_pattern pattern(2);
    ASSERT_TRUE(generate_strip_pattern_columns(duals, types.data(), 2, sheet, knapsack, 1.0, 0, 0, 0, pattern));
    EXPECT_EQ(pattern.parts_quantity[0], 6);
    EXPECT_EQ(pattern.parts_quantity[1], 8);
    expect_sound_pattern(pattern, types, sheet, 0, duals);
    // Vertical strips: the first three pieces share x = 0.
    EXPECT_EQ(pattern.layout->pieces[1].top_x, 0);
    EXPECT_EQ(pattern.layout->pieces[2].top_x, 0);
}

TEST(SheetStripPatterns, FindImprovingPatternTriesSheetsFromTheLast)
{
    // Both part types and both sheets carry a thickness of 5, the value passed to the search as
    // well.
    std::vector<t_sheet_part_type> types = {part_type(400, 300, 5), part_type(200, 100, 5)};
    const double duals[] = {1.0, 0.2};
    // Sheet 0 costs 1 and sheet 1 costs 100.
    t_sheet_stock_type sheets[] = {stock_type(1000, 1000, 5, 1.0), stock_type(2000, 1000, 5, 100.0)};
    t_sheet_pattern pattern(2);
    // The expensive last sheet cannot beat its price; the first one can.
    ASSERT_EQ(find_improving_pattern(duals, types.data(), 2, sheets, 2, 5, 10, 10, 0, pattern), 1);
    // stock_index records which sheet the pattern was made for. Here it is sheet 0, reached after
    // sheet 1 fails.
    EXPECT_EQ(pattern.stock_index, 0);
    expect_sound_pattern(pattern, types, sheets[0], 5, duals);

    // Nothing is worth a price of 100.
    sheets[0].price = 100.0;
    EXPECT_EQ(find_improving_pattern(duals, types.data(), 2, sheets, 2, 5, 10, 10, 0, pattern), 0);
    // A cut length limit below both sides allows neither generator.
    sheets[0].price = 1.0;
    EXPECT_EQ(find_improving_pattern(duals, types.data(), 2, sheets, 2, 5, 10, 10, 900, pattern), 0);
}

TEST(SheetStripPatterns, RandomPatternsAreSoundAndWorthTheirShadowCost)
{
    t_lfsr113_random random;
    random.seed(99);
    int found = 0;
    // There are 150 seeded rounds, each with random kerf, part types, duals, trims, sheet size and
    // grain. Each round uses one of the two generators, with a threshold of 0.5, equal to the
    // sheet price.
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const int32_t ct = random.uniform_int(0, 6);
        std::vector<t_sheet_part_type> types;
        std::vector<double> duals;
        const int32_t n = random.uniform_int(1, 5);
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t rotation = uint8_t(random.uniform_int(0, 1));
            // About one part type in four gets grain 1 and the rest get 255. The sheet below gets
            // grain 1 about one time in three.
            const uint8_t grain = uint8_t(random.uniform_int(0, 3) == 0 ? 1 : 255);
            types.push_back(
                part_type(random.uniform_int(40, 600), random.uniform_int(40, 600), ct, rotation, grain));
            // Dual prices run from 0 to 2 in steps of 0.02.
            duals.push_back(random.uniform_int(0, 100) / 50.0);
        }
        t_sheet_trim trim;
        trim.top_thick = random.uniform_int(0, 12);
        trim.left_thick = random.uniform_int(0, 12);
        trim.bottom_thick = random.uniform_int(0, 12);
        trim.right_thick = random.uniform_int(0, 12);
        t_sheet_stock_type sheet =
            stock_type(random.uniform_int(300, 1500), random.uniform_int(300, 1500), ct, 0.5, trim);
        sheet.grain = uint8_t(random.uniform_int(0, 2) == 0 ? 1 : 255);
        const int32_t g = random.uniform_int(0, 30);
        const int32_t h = random.uniform_int(0, 30);
        t_cutting_pattern knapsack;
        t_sheet_pattern pattern(n);
        const bool columns = random.coin();
        const bool better =
            columns ? generate_strip_pattern_columns(duals.data(), types.data(), n, sheet, knapsack, 0.5, ct, g, h,
                                                     pattern)
                    : generate_strip_pattern_rows(duals.data(), types.data(), n, sheet, knapsack, 0.5, ct, g, h,
                                                  pattern);
        // A round without a layout is skipped, so only rounds that made a pattern are checked and
        // counted.
        if (!pattern.layout)
            continue;
        ++found;
        // The return value must say whether the shadow cost beats the threshold by more than 1e-6.
        // A layout can therefore be present even when false is returned.
        EXPECT_EQ(better, pattern.shadow_cost > 0.5 + 1e-6);
        expect_sound_pattern(pattern, types, sheet, ct, duals.data());
    }
    // More than a third of the rounds must yield a layout, so that the checks are not passed with
    // nothing to check.
    EXPECT_GT(found, 50);
}
