/*
 * Tests the tolerance helpers and the number text functions. The checks cover comparison, sign and
 * clamped math within a tolerance; rounding and truncation to decimal places; shortest and trimmed
 * number texts with their buffer limits; strict readers for long and double; and time-stamp names,
 * matched by pattern.
 */
#include "foundation/number_text.h"
#include "foundation/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <regex>
#include <string>

namespace {

const double pi = 3.14159265358979323846;
const double nan_value = std::numeric_limits<double>::quiet_NaN();

TEST(Tolerance, ComparisonsAndSign)
{
    // compare_within returns 0 when the values differ by no more than the tolerance, and otherwise
    // -1 or 1 by order. With NaN on either side it returns 1, and equal_within is false.
    EXPECT_EQ(compare_within(1.0, 1.0000005, 1e-6), 0);
    EXPECT_EQ(compare_within(1.0, 1.00001, 1e-6), -1);
    EXPECT_EQ(compare_within(2, 1, 0), 1);
    EXPECT_TRUE(equal_within(5, 5.5, 0.5));
    EXPECT_FALSE(equal_within(5, 5.6, 0.5));
    EXPECT_FALSE(equal_within(nan_value, nan_value, 1));
    EXPECT_EQ(compare_within(nan_value, 0, 1), 1);
    EXPECT_EQ(compare_within(0, nan_value, 1), 1);

    // sign_of counts a value this close below zero as positive, as it does zero itself, while
    // -0.01 is negative.
    EXPECT_EQ(sign_of(-0.0000005), 1);
    EXPECT_EQ(sign_of(-0.01), -1);
    EXPECT_EQ(sign_of(0), 1);
    EXPECT_EQ(min_of(2, -3), -3);
    EXPECT_EQ(max_of(2, -3), 2);
}

TEST(Tolerance, ClampedFunctions)
{
    // The asin and acos helpers clamp an argument outside [-1, 1] to the nearer end. safe_sqrt
    // gives 0 for a negative value or one below the tolerance, as with 1e-12 < 1e-9.
    EXPECT_DOUBLE_EQ(safe_asin(1.0000001, 1e-6), pi / 2);
    EXPECT_DOUBLE_EQ(safe_asin(-1.5, 1e-9), -pi / 2);
    EXPECT_DOUBLE_EQ(safe_asin(0.5, 1e-9), std::asin(0.5));
    EXPECT_DOUBLE_EQ(safe_acos(-1.5, 1e-9), pi);
    EXPECT_DOUBLE_EQ(safe_acos(0.99999999, 1e-6), 0);
    EXPECT_DOUBLE_EQ(safe_acos(0.5, 1e-9), std::acos(0.5));
    EXPECT_EQ(safe_sqrt(-4, 1e-9), 0);
    EXPECT_EQ(safe_sqrt(1e-12, 1e-9), 0);
    EXPECT_DOUBLE_EQ(safe_sqrt(16, 1e-9), 4);
}

TEST(Tolerance, Rounding)
{
    EXPECT_DOUBLE_EQ(round_to_decimals(2, 2.345), 2.35);
    EXPECT_DOUBLE_EQ(round_to_decimals(2, 2.344999), 2.34);
    // round_to_decimals rounds halves away from zero, so -2.5 goes to -3.
    EXPECT_DOUBLE_EQ(round_to_decimals(0, -2.5), -3);
    EXPECT_DOUBLE_EQ(round_to_decimals(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(round_to_decimals(3, -1.0005), -1.001);

    // Truncation drops digits toward zero for both signs, and 12 places keep all of 3.789.
    EXPECT_DOUBLE_EQ(truncate_to_decimals(2, 3.789), 3.78);
    EXPECT_DOUBLE_EQ(truncate_to_decimals(2, -3.789), -3.78);
    EXPECT_DOUBLE_EQ(truncate_to_decimals(12, 3.789), 3.789);
    EXPECT_DOUBLE_EQ(truncate_to_decimals(0, 7.9), 7);
    EXPECT_DOUBLE_EQ(truncate_to_decimals(9, 1e300), 1e300);  // beyond 64 bits, still defined

    // round_to_long instead rounds halves upward, taking -2.5 to -2 and 2.5 to 3. It returns 0 for
    // NaN and saturates at the int64 limits.
    EXPECT_EQ(round_to_long(-2.5), -2);
    EXPECT_EQ(round_to_long(2.5), 3);
    EXPECT_EQ(round_to_long(-2.6), -3);
    EXPECT_EQ(round_to_long(nan_value), 0);
    EXPECT_EQ(round_to_long(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(round_to_long(-1e300), std::numeric_limits<int64_t>::min());

    // ceil_scaled takes the ceiling of value * 10^decimals while allowing tiny binary error: 1.23
    // * 100 gives 123 and 5.00000000001 gives 5. 1.231 gives 124, and -1.27 * 10 = -12.7 gives
    // -12.
    EXPECT_EQ(ceil_scaled(2, 1.231), 124);
    EXPECT_EQ(ceil_scaled(2, 1.23), 123);  // 122.99999999999999 or 123.00000000000001
    EXPECT_EQ(ceil_scaled(0, 5.00000000001), 5);
    EXPECT_EQ(ceil_scaled(0, 5.000001), 6);
    EXPECT_EQ(ceil_scaled(1, -1.27), -12);
}

TEST(NumberText, ShortestText)
{
    struct {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},        {3.0000004, "3"},     {0.125, "0.125"},  {1.0 / 3, "0.333333"},
        {1.1, "1.1"},        {1.0000001, "1"},     {1.23456789, "1.234568"},
        {12, "12"},          {-2.75, "-2.75"},     {2.999999, "2.999999"},
        {2.9999999, "3"},    {0.000002, "0.000002"}, {0.000001, "0"}, {1e-7, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(format_number_shortest(c.value).c_str()), c.text) << c.value;
        wchar_t wide[100];
        format_number_shortest_wide(wide, 100, c.value);
        std::wstring expected(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(std::wstring(wide), expected) << c.value;
    }
}

TEST(NumberText, BuffersAreNeverOverrun)
{
    // "%lf" of 1e300 is 308 characters.
    char small[8];
    std::memset(small, 'z', sizeof small);
    // Given 5 bytes, 4 characters and a terminator are written. The return is the full shortest
    // length of 301 digits with no decimals, and byte 5 must stay z.
    EXPECT_EQ(format_number_shortest(small, 5, 1e300), 301);
    EXPECT_EQ(std::strlen(small), 4u);
    EXPECT_EQ(small[5], 'z');
    wchar_t wide[6];
    wide[5] = L'z';
    // The wide form counts the minus sign too, giving 302, and shows only -100 in its 5 slots.
    EXPECT_EQ(format_number_shortest_wide(wide, 5, -1e300), 302);
    EXPECT_EQ(std::wstring(wide), L"-100");
    EXPECT_EQ(wide[5], L'z');
    // double_to_new_text keeps the six zero decimals, so 1e300 gives all 308 characters.
    EXPECT_EQ(double_to_new_text(1e300).length(), 308);
    EXPECT_EQ(std::string(double_to_new_text(2.5).c_str()), "2.500000");
}

TEST(NumberText, TrimmedAndCountDecimals)
{
    EXPECT_EQ(std::string(format_number_trimmed(2.5).c_str()), "2.5");
    EXPECT_EQ(std::string(format_number_trimmed(3).c_str()), "3");
    EXPECT_EQ(std::string(format_number_trimmed(-0.125).c_str()), "-0.125");
    EXPECT_EQ(std::string(format_number_trimmed(100).c_str()), "100");
    // count_decimals counts the places needed within the tolerance. 0.1 + 0.2 is
    // 0.30000000000000004, which needs one place, and 2.0004 is within 1e-3 of 2, which needs
    // none. Non-finite values give 0.
    EXPECT_EQ(count_decimals(2.5, 1e-9), 1);
    EXPECT_EQ(count_decimals(7, 1e-9), 0);
    EXPECT_EQ(count_decimals(0.125, 1e-9), 3);
    EXPECT_EQ(count_decimals(0.1 + 0.2, 1e-9), 1);
    EXPECT_EQ(count_decimals(2.0004, 1e-3), 0);
    EXPECT_EQ(count_decimals(std::numeric_limits<double>::infinity(), 1e-9), 0);
    EXPECT_EQ(count_decimals(nan_value, 1e-9), 0);
}

TEST(NumberText, StrictReaders)
{
    long l = 99;
    // A null text is refused and leaves the value alone, while an empty text is accepted as 0.
    EXPECT_FALSE(parse_long_strict(nullptr, l));
    EXPECT_EQ(l, 99);
    EXPECT_TRUE(parse_long_strict("", l));
    EXPECT_EQ(l, 0);
    // Trailing characters, even a blank, are refused while leading blanks are accepted; the number
    // read so far is still stored.
    EXPECT_FALSE(parse_long_strict("12a", l));
    EXPECT_EQ(l, 12);  // stored even though refused
    EXPECT_FALSE(parse_long_strict("12 ", l));
    EXPECT_EQ(l, 12);
    EXPECT_TRUE(parse_long_strict(" -17", l));
    EXPECT_EQ(l, -17);
    EXPECT_FALSE(parse_long_strict("99999999999999999999999", l));

    double d = 5;
    EXPECT_FALSE(parse_double_strict(nullptr, d));
    EXPECT_EQ(d, 5);
    EXPECT_TRUE(parse_double_strict("", d));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(parse_double_strict("2.5", d));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(parse_double_strict("2.5mm", d));
    EXPECT_EQ(d, 2.5);
    // Non-finite and out-of-range doubles are refused.
    EXPECT_FALSE(parse_double_strict("nan", d));
    EXPECT_FALSE(parse_double_strict("inf", d));
    EXPECT_FALSE(parse_double_strict("1e999", d));
}

TEST(NumberText, TimeStamps)
{
    // Only the shape is checked, six groups of digits joined by underscores, because the value
    // depends on the clock.
    std::string stamp = current_time_stamp().c_str();
    EXPECT_TRUE(std::regex_match(stamp, std::regex("[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}")))
        << stamp;
    // The unique name puts the prefix in front and adds one more group of digits after the stamp.
    std::string name = unique_time_name("backup").c_str();
    EXPECT_TRUE(std::regex_match(
        name, std::regex("backup_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]{2}_[0-9]+")))
        << name;
}

}  // namespace
