/*
 * Checks the search for a power of ten that turns every size of a cutting job into a whole number.
 * compute_integer_multiplier takes the parts, stock, technical parameters, extra sizes and a
 * scaling kind. It returns the multiplier, its count of decimal digits and, on failure, the value
 * it stopped on. As these cases show, a size needing more than eight decimals, or one whose scaled
 * value passes 214748364, makes it fail. The tests also cover the single-size step
 * find_decimal_multiplier, the layout variant, and scale_to_integer, which rounds a scaled value
 * and clamps it to int32.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "project/integer_multiplier.h"
#include "project_test_helpers.h"

namespace {

// Outcome of one search: ok is the return value, multiplier and digits are the outputs as the call
// left them, and failed is the value the search stopped on. digits starts at -1 so that a call
// which never writes it can be seen.
struct t_search_result {
    bool ok = false;
    double multiplier = 0;
    int32_t digits = -1;
    t_mixed_number failed;
};

// One part per pair of sizes (quantity 1), the stock items given, default
// parameters with the given cutter thickness and no maximal cut length (the
// default 7000 allows at most four decimals: 7000 x 10^5 passes the limit).
t_search_result search(const std::vector<const char*>& part_sizes, const char* cutter = "0",
                       const std::vector<const char*>& stock_sizes = {}, int32_t kind = scaling_kind_rectangular)
{
    // Sizes are read in pairs as length and width. An odd last size gets width "1", which needs no
    // decimals and so never changes the result.
    t_parts_list parts;
    for (size_t k = 0; k < part_sizes.size(); k += 2)
        parts.push_back(make_part(part_sizes[k], k + 1 < part_sizes.size() ? part_sizes[k + 1] : "1", 1));
    t_stock_list stock;
    for (size_t k = 0; k < stock_sizes.size(); k += 2)
        stock.push_back(make_stock(stock_sizes[k], stock_sizes[k + 1], 1));
    t_technical_parameters parameters;
    // Both kinds get the same cutter, so a case reads the same whichever kind is searched.
    parameters.rectangular.cutter_thickness = size_of(cutter);
    parameters.linear.cutter_thickness = size_of(cutter);
    parameters.rectangular.maximal_cut_length = 0;
    t_search_result r;
    // No extra sizes are passed (nullptr, 0), and the outputs are written straight into r.
    r.ok = compute_integer_multiplier(parts, stock, parameters, nullptr, 0, kind, r.multiplier, r.digits, r.failed);
    return r;
}

TEST(IntegerMultiplier, CasesOfTheSearch)
{
    struct t_case {
        std::vector<const char*> parts;
        const char* cutter;
        std::vector<const char*> stock;
        bool ok;
        double multiplier;
        int32_t digits;
        const char* failed;  // text of the failed value
    };
    // Each row lists part sizes, cutter and stock sizes, then the expected outcome. 10.5 and 0.25
    // need two decimals, giving 100 and 2. A 0.125 cutter needs three, giving 1000. 3000000 next
    // to 0.05 would need 100, and 3000000 x 100 = 3e8 passes the limit, so 3000000 is named.
    // 214748364 at a multiplier of 1 is the largest whole size that still passes, while 214748365
    // fails.
    const std::vector<t_case> cases = {
        {{"2440", "1220"}, "4", {}, true, 1, 0, ""},
        {{"10.5", "0.25"}, "0", {}, true, 100, 2, ""},
        {{"0 1/3", "1"}, "0", {}, false, 0, 0, "0 1/3"},
        {{"3000000", "0.05"}, "0", {}, false, 0, 0, "3000000"},
        {{"0.1", "1"}, "0", {}, true, 10, 1, ""},  // 0.1 x 10 is 1 within 1e-6
        {{"100", "200"}, "0.125", {"2440.5", "1220"}, true, 1000, 3, ""},
        {{"0.12345678", "1"}, "0", {}, true, 1e8, 8, ""},
        {{"0.123456789", "1"}, "0", {}, false, 0, 0, "0.123456789"},
        {{"0.3333333", "1"}, "0", {}, true, 1e7, 7, ""},
        {{"0.3333333", "100"}, "0", {"2440", "1220"}, false, 0, 0, "100"},  // range pass: 100 x 1e7
        {{"214748364", "1"}, "0", {}, true, 1, 0, ""},
        {{"214748365", "1"}, "0", {}, false, 0, 0, "214748365"},
        {{"-300000000", "1"}, "0", {}, false, 0, 0, "-300000000"},
    };
    // With the default maximal cut length, five decimals already fail on it.
    t_parts_list parts;
    // A part of 0.12345 needs 10^5, and the default cut length gives 7000 x 10^5 = 7e8, which
    // passes the limit. So the failed value is the cut length, not the part.
    parts.push_back(make_part("0.12345", "1", 1));
    t_stock_list stock;
    t_technical_parameters parameters;
    double multiplier = 0;
    int32_t digits = 0;
    t_mixed_number failed;
    EXPECT_FALSE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                            multiplier, digits, failed));
    EXPECT_EQ(failed.to_double(), 7000.0);

    for (const t_case& c : cases) {
        const t_search_result r = search(c.parts, c.cutter, c.stock);
        // The trace names the first part's pair, so a failing row of the table can be found.
        SCOPED_TRACE(std::string(c.parts[0]) + " / " + c.parts[1]);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.multiplier, c.multiplier);
            EXPECT_EQ(r.digits, c.digits);
        } else {
            // A failed case compares both the value and the numerator of the parsed text, so the
            // failed value must match in form and not only in size.
            const t_mixed_number expected = size_of(c.failed);
            EXPECT_EQ(r.failed.to_double(), expected.to_double());
            EXPECT_EQ(r.failed.numerator, expected.numerator);
        }
    }
}

TEST(IntegerMultiplier, FailedSearchKeepsTheLastPowerTried)
{
    // The cutter defaults to "0" and there is no stock, so only the 1/3 part is searched, and no
    // power of ten makes it whole.
    const t_search_result r = search({"0 1/3", "1"});
    EXPECT_FALSE(r.ok);
    // 1/3 is tried up to 10^8; the next power would pass the limit.
    EXPECT_EQ(r.digits, 9);
    EXPECT_EQ(r.multiplier, 1e9);
}

TEST(IntegerMultiplier, UnusedItemsAreNotLookedAt)
{
    t_technical_parameters parameters;
    // Variant 0 gives the odd part quantity 0. Variant 1 keeps quantity 3 but clears use_it.
    // Variants 2 and 3 do the same to a stock item. The odd size would need nine decimals and
    // fail, so a multiplier of 1 shows that the item was skipped.
    for (int variant = 0; variant < 4; ++variant) {
        t_parts_list parts;
        t_stock_list stock;
        parts.push_back(make_part("500", "300", 2));
        stock.push_back(make_stock("2440", "1220", 1));
        if (variant < 2) {
            t_part odd = make_part("0.123456789", "1", variant == 0 ? 0 : 3);
            if (variant == 1)
                odd.use_it = 0;
            parts.push_back(odd);
        } else {
            t_stock_item odd = make_stock("0.123456789", "1", variant == 2 ? 0 : 3);
            if (variant == 3)
                odd.use_it = 0;
            stock.push_back(odd);
        }
        double multiplier = 0;
        int32_t digits = -1;
        t_mixed_number failed;
        EXPECT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                               multiplier, digits, failed))
            << variant;
        EXPECT_EQ(multiplier, 1.0);
        EXPECT_EQ(digits, 0);
    }
}

TEST(IntegerMultiplier, BandsGrindingTrimsParametersAndExtraSizes)
{
    t_technical_parameters parameters;
    t_parts_list parts;
    t_part part = make_part("500", "300", 1);
    part.edge_band.left_thick = size_of("0.5");
    part.grinding.top = size_of("0.25");
    parts.push_back(part);
    t_stock_list stock;
    double multiplier = 0;
    int32_t digits = 0;
    t_mixed_number failed;

    // Band and grinding thicknesses count only with their flags, and never
    // for the linear kind.
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                           multiplier, digits, failed));
    EXPECT_EQ(multiplier, 1.0);
    // With the subtract flag set, the 0.5 band counts and needs one decimal: 10.
    parameters.rectangular.subtract_band_thickness_from_part_size = 1;
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                           multiplier, digits, failed));
    EXPECT_EQ(multiplier, 10.0);
    // The 0.25 grinding adds a second decimal: 100.
    parameters.rectangular.add_grinding_thickness_to_part_size = 1;
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                           multiplier, digits, failed));
    EXPECT_EQ(multiplier, 100.0);
    // The linear kind ignores both thicknesses, so the result drops back to 1.
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_linear, multiplier,
                                           digits, failed));
    EXPECT_EQ(multiplier, 1.0);

    // Stock trims, the parameters of each kind and the extra sizes count.
    t_stock_item item = make_stock("2440", "1220", 1);
    // The stock trim of 1.5 counts for the linear kind too, with no flag needed: 10.
    item.trim.right = size_of("1.5");
    stock.push_back(item);
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_linear, multiplier,
                                           digits, failed));
    EXPECT_EQ(multiplier, 10.0);
    // The linear waste limit of 0.05 needs two decimals: 100.
    parameters.linear.waste_greater_equal_to = size_of("0.05");
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_linear, multiplier,
                                           digits, failed));
    EXPECT_EQ(multiplier, 100.0);
    // The rectangular minimal useful size of 0.001 needs three decimals: 1000.
    parameters.rectangular.minimal_useful_size = size_of("0.001");
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                           multiplier, digits, failed));
    EXPECT_EQ(multiplier, 1000.0);
    // The extra sizes are searched as well: 1 changes nothing, and 0.0001 needs four decimals.
    const t_mixed_number extra[2] = {size_of("1"), size_of("0.0001")};
    ASSERT_TRUE(compute_integer_multiplier(parts, stock, parameters, extra, 2, scaling_kind_rectangular,
                                           multiplier, digits, failed));
    EXPECT_EQ(multiplier, 10000.0);
    EXPECT_EQ(digits, 4);
    // The default maximal cut length (7000) is in the range pass too.
    parameters.rectangular.maximal_cut_length = size_of("30000");
    // 30000 x 10^4 = 3e8 passes the limit, so the search fails and names the cut length.
    EXPECT_FALSE(compute_integer_multiplier(parts, stock, parameters, extra, 2, scaling_kind_rectangular,
                                            multiplier, digits, failed));
    EXPECT_EQ(text_of(failed), "30000");
}

TEST(IntegerMultiplier, ValuesThatAreNotFiniteFail)
{
    t_technical_parameters parameters;
    // Each value goes straight into the part's width, bypassing size_of. The first three are not
    // finite, and 1e300 passes the limit at any power.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e300}) {
        t_parts_list parts;
        t_part part = make_part("500", "300", 1);
        part.width = bad;
        parts.push_back(part);
        t_stock_list stock;
        double multiplier = 0;
        int32_t digits = 0;
        t_mixed_number failed;
        EXPECT_FALSE(compute_integer_multiplier(parts, stock, parameters, nullptr, 0, scaling_kind_rectangular,
                                                multiplier, digits, failed))
            << bad;
        // A failed search must stop by 10^9 and not keep raising the multiplier.
        EXPECT_LE(multiplier, 1e9);
    }
}

TEST(IntegerMultiplier, FindDecimalMultiplierOnlyRaises)
{
    // Starts from a multiplier already raised to 100 with two digits, as earlier sizes would leave
    // it.
    double multiplier = 100;
    int32_t digits = 2;
    t_mixed_number failed = size_of("7");
    // 3 needs no decimals, so the multiplier stays at 100 rather than falling back to 1.
    EXPECT_TRUE(find_decimal_multiplier(size_of("3"), multiplier, digits, failed));
    EXPECT_EQ(multiplier, 100);
    EXPECT_EQ(digits, 2);
    // 0.125 needs three decimals, so 100 is raised to 1000.
    EXPECT_TRUE(find_decimal_multiplier(size_of("0.125"), multiplier, digits, failed));
    EXPECT_EQ(multiplier, 1000);
    EXPECT_EQ(digits, 3);
    EXPECT_EQ(text_of(failed), "7");  // untouched on success
    // 21474836.4 x 10 is the limit itself; 21474836.5 x 10 passes it.
    multiplier = 1;
    digits = 0;
    EXPECT_TRUE(find_decimal_multiplier(size_of("21474836.4"), multiplier, digits, failed));
    EXPECT_EQ(digits, 1);
    multiplier = 1;
    digits = 0;
    EXPECT_FALSE(find_decimal_multiplier(size_of("21474836.5"), multiplier, digits, failed));
    EXPECT_EQ(failed.to_double(), 21474836.5);
}

TEST(IntegerMultiplier, LayoutSearch)
{
    t_technical_parameters parameters;
    t_sheet_result layout;
    // The board, the 500 x 300 piece and the 100 x 100 part are all whole, so the result is 1 with
    // no digits.
    layout.board.length = size_of("2440");
    layout.board.width = size_of("1220");
    layout.resize_pieces(1);
    layout.pieces[0].length = size_of("500");
    layout.pieces[0].width = size_of("300");
    t_part part = make_part("100", "100", 1);
    double multiplier = 0;
    int32_t digits = -1;
    t_mixed_number failed;
    ASSERT_TRUE(compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed));
    EXPECT_EQ(multiplier, 1.0);
    EXPECT_EQ(digits, 0);

    // A piece's grinding counts whatever the flags say; the part's only with
    // its flag.
    layout.pieces[0].grinding.left = size_of("0.5");
    ASSERT_TRUE(compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed));
    EXPECT_EQ(multiplier, 10.0);
    // Without the flag the part's 0.25 grinding is ignored, so the result stays at 10 from the
    // piece's 0.5.
    part.grinding.left = size_of("0.25");
    ASSERT_TRUE(compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed));
    EXPECT_EQ(multiplier, 10.0);
    // With the flag the part's 0.25 counts as well: 100.
    parameters.rectangular.add_grinding_thickness_to_part_size = 1;
    ASSERT_TRUE(compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed));
    EXPECT_EQ(multiplier, 100.0);
    // A third has no decimal form, so the search fails and names the part length.
    part.length = size_of("0 1/3");
    EXPECT_FALSE(compute_layout_integer_multiplier(layout, part, parameters, multiplier, digits, failed));
    EXPECT_EQ(text_of(failed), "0 1/3");
}

TEST(IntegerMultiplier, ScaleToInteger)
{
    // 700.5 x 10 gives 7005.
    EXPECT_EQ(scale_to_integer(700.5, 10), 7005);
    // In double, 0.1 x 3 lies slightly above 0.3, and scaling by 10 still rounds to 3.
    EXPECT_EQ(scale_to_integer(0.1 * 3, 10), 3);
    // Halves round upward: 2.5 gives 3 and -2.5 gives -2.
    EXPECT_EQ(scale_to_integer(2.5, 1), 3);
    EXPECT_EQ(scale_to_integer(-2.5, 1), -2);
    // Values outside int32 clamp to its ends, and NaN gives 0.
    EXPECT_EQ(scale_to_integer(1e12, 1), 2147483647);
    EXPECT_EQ(scale_to_integer(-1e12, 1), -2147483647 - 1);
    EXPECT_EQ(scale_to_integer(std::numeric_limits<double>::quiet_NaN(), 1), 0);
    // A mixed number of 10 1/2 scaled by 100 gives 1050.
    EXPECT_EQ(scale_to_integer(size_of("10 1/2"), 100), 1050);
}

}  // namespace
