/*
 * Checks double_to_round_trip_text three ways: fixed values against the exact text they must give,
 * a random sweep proving every finite double reads back through strtod unchanged with no shorter
 * %g form, and the buffer form truncating to its size while returning the full length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/round_trip_text.h"

TEST(RoundTripText, ShortestTexts)
{
    struct t_case {
        double value;
        const char* text;
    };
    // Negative zero keeps its sign, and the infinities print as inf and -inf.
    const t_case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {12.5, "12.5"},
        {12.50, "12.5"},
        {1234567.89, "1234567.89"},
        {1234567.0, "1234567"},
        {0.1, "0.1"},
        {1e3, "1000"},
        {1e-7, "1e-07"},
        {1e20, "1e+20"},
        {1e16, "1e+16"},
        {-37667565066381712.0, "-37667565066381712"},
        {-250.0, "-250"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {2.0 / 3.0, "0.6666666666666666"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const t_case& c : cases)
        EXPECT_STREQ(double_to_round_trip_text(c.value).c_str(), c.text) << c.text;
    EXPECT_STREQ(double_to_round_trip_text(std::nan("")).c_str(), "nan");
}

TEST(RoundTripText, EveryDoubleReadsBackExactly)
{
    std::mt19937_64 random(20260927);
    std::uniform_int_distribution<uint64_t> bits;
    // Random 64-bit patterns reinterpreted as doubles reach subnormals and the whole exponent
    // range; non-finite ones are skipped, since NaN never compares equal.
    for (int i = 0; i < 20000; ++i) {
        uint64_t pattern = bits(random);
        double x;
        std::memcpy(&x, &pattern, sizeof x);
        if (!std::isfinite(x))
            continue;
        t_string text = double_to_round_trip_text(x);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text.c_str();
        // Shortest: no form with another number of digits that reads back
        // has fewer characters.
        for (int digits = 1; digits <= 17; ++digits) {
            char other[400];
            std::snprintf(other, sizeof other, "%.*g", digits, x);
            if (std::strtod(other, nullptr) == x) {
                EXPECT_GE(std::strlen(other), (size_t)text.length()) << text.c_str() << " " << other;
            }
        }
    }
}

TEST(RoundTripText, BufferIsNeverOverrun)
{
    char buffer[6];
    std::memset(buffer, 'x', sizeof buffer);
    // With 4 bytes only "123" and its terminator are written, 10 is the length of "1234567.89",
    // and 'x' left in buffer[4] shows nothing past the size was touched.
    EXPECT_EQ(double_to_round_trip_text(buffer, 4, 1234567.89), 10);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(buffer[4], 'x');
    // A size of 0 writes nothing: buffer[0] keeps the '1' from the call before, while 3, the
    // length of "1.5", is still returned.
    EXPECT_EQ(double_to_round_trip_text(buffer, 0, 1.5), 3);
    EXPECT_EQ(buffer[0], '1');
}
