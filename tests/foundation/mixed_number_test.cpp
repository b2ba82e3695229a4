/*
 * Tests the floating mixed number, which holds a double whole part beside an int64 numerator and
 * denominator, checking it against plain doubles. Helpers build numbers in three ways: through the
 * reducing constructors, through with_fields for exact unreduced fields, or by assigning a double,
 * which gives a plain decimal with fraction 0/1. The cases cover construction, tolerant
 * comparison, narrow and wide text output and parsing, and rounding to fraction steps. They also
 * cover arithmetic with its fallback on overflow, and conversion to and from t_int_mixed_number.
 */
#include "foundation/mixed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/int_mixed_number.h"
#include "mixed_number_fields.h"

namespace {

std::string text(const t_mixed_number& m)
{
    return mixed_number_to_string(m).c_str();
}

t_mixed_number mixed(double whole, int64_t numerator, int64_t denominator)
{
    return with_fields<t_mixed_number>(whole, numerator, denominator);
}

t_mixed_number decimal(double value)
{
    t_mixed_number m;
    // Assigning a double, rather than passing it to a constructor, is how these tests get a plain
    // decimal such as 2.3 held wholly in the whole part.
    m = value;
    return m;
}

void expect_fields(const t_mixed_number& m, double whole, int64_t numerator, int64_t denominator)
{
    EXPECT_EQ(m.whole, whole) << text(m);
    EXPECT_EQ(m.numerator, numerator) << text(m);
    // A zero numerator means no fraction, so its denominator is left unchecked; tests that need it
    // pinned compare denominator separately.
    if (numerator != 0) {
        EXPECT_EQ(m.denominator, denominator) << text(m);
    }
}

TEST(MixedNumber, ValueAndConstruction)
{
    t_mixed_number zero;
    expect_fields(zero, 0, 0, 1);
    // Pinned here because expect_fields skips the denominator when the numerator is zero.
    EXPECT_EQ(zero.denominator, 1);
    expect_fields(t_mixed_number(7), 7, 0, 1);
    expect_fields(t_mixed_number(2, 6, 8), 2, 3, 4);  // reduced
    // The improper 9/4 is carried into the whole part: 9/4 = 2 1/4, and 2 + 2 1/4 = 4 1/4.
    expect_fields(t_mixed_number(2, int64_t{9}, int64_t{4}), 4, 1, 4);
    // The whole part's sign covers the fraction too, so -2 with 1/2 is -2.5, not -1.5.
    EXPECT_DOUBLE_EQ(mixed(-2, 1, 2).to_double(), -2.5);
    EXPECT_DOUBLE_EQ(mixed(12, 3, 8).to_double(), 12.375);
    EXPECT_DOUBLE_EQ(mixed(0, 3, 8).to_double(), 0.375);
}

TEST(MixedNumber, Comparisons)
{
    // Equality allows a small tolerance: 12 1/3 is about 12.33333333, which differs from
    // 12.3333333 by about 3e-8.
    EXPECT_TRUE(t_mixed_number(12, 1, 3) == 12.3333333);
    EXPECT_TRUE(mixed(12, 1, 3) == decimal(12.3333333));
    // The tolerance lies between the two offsets here: 1.0000005 counts as equal to 1, so < and >
    // are false while <= and >= hold, but 1.00001 is clearly greater.
    EXPECT_FALSE(t_mixed_number(1) < 1.0000005);
    EXPECT_TRUE(t_mixed_number(1) < 1.00001);
    EXPECT_TRUE(t_mixed_number(1) <= 1.0000005);
    EXPECT_TRUE(t_mixed_number(1) >= 1.0000005);
    EXPECT_FALSE(t_mixed_number(1) > 1.0000005);
    EXPECT_TRUE(mixed(2, 1, 2) > t_mixed_number(2));
    EXPECT_TRUE(mixed(2, 1, 2) != t_mixed_number(2));
    EXPECT_TRUE(mixed(2, 1, 2) <= decimal(2.5));
    // equals takes its own tolerance: 2.5 and 2.6 differ by 0.1, which is inside 0.2 but outside
    // 0.05.
    EXPECT_TRUE(mixed(2, 1, 2).equals(decimal(2.6), 0.2));
    EXPECT_FALSE(mixed(2, 1, 2).equals(decimal(2.6), 0.05));
}

TEST(MixedNumber, TextForm)
{
    // Decimals print with up to six places and trailing zeros dropped, so 1/3 shows 0.333333 and
    // 2.9999999 rounds to 3. Fractions print as the whole part, a space, then
    // numerator/denominator.
    struct {
        t_mixed_number number;
        const char* text;
    } cases[] = {
        {mixed(0, 3, 8), "0 3/8"},       {t_mixed_number(12), "12"},
        {decimal(12.5), "12.5"},         {mixed(12, 1, 2), "12 1/2"},
        {mixed(-2, 1, 2), "-2 1/2"},     {decimal(3.0000000001), "3"},
        {decimal(2.999999), "2.999999"}, {decimal(2.9999999), "3"},
        {decimal(-0.00000001), "0"},     {decimal(1.0 / 3), "0.333333"},
        {decimal(123456789012345.0), "123456789012345"},
    };
    // The same text is checked from three outputs: the owned string, the newly allocated text and
    // the wide text, each ASCII byte widened for the last.
    for (const auto& c : cases) {
        EXPECT_EQ(text(c.number), c.text);
        EXPECT_EQ(std::string(mixed_number_to_new_text(c.number).c_str()), c.text);
        std::wstring wide = mixed_number_to_wide_text(c.number);
        EXPECT_EQ(wide, std::wstring(c.text, c.text + std::strlen(c.text)));
    }
}

TEST(MixedNumber, TextNeverOverrunsItsBuffer)
{
    // Filled with z first so that any byte written past the given size of 8 would show.
    char buffer[12];
    std::memset(buffer, 'z', sizeof buffer);
    t_mixed_number big = mixed(123456789, 123456789, 987654321);
    // The return is the length the full text needs, 29 here, while only 7 characters and the
    // terminator are written into the 8 given.
    int full = mixed_number_to_text(big, buffer, 8);
    EXPECT_EQ(full, static_cast<int>(std::strlen("123456789 123456789/987654321")));
    EXPECT_STREQ(buffer, "1234567");
    EXPECT_EQ(buffer[8], 'z');
    // A whole part far beyond any size still gives a complete owned text.
    EXPECT_EQ(mixed_number_to_string(decimal(1e300)).length(), 301);
}

TEST(MixedNumber, Parsing)
{
    t_mixed_number m;
    // Accepted forms are a whole, a whole with a fraction, a fraction alone and a decimal, with
    // blanks allowed around the text and spaces between the whole and the fraction.
    EXPECT_TRUE(parse_mixed_number(m, "12 3/8"));
    expect_fields(m, 12, 3, 8);
    EXPECT_TRUE(parse_mixed_number(m, "3/8"));
    expect_fields(m, 0, 3, 8);
    // Parsing keeps fields as read, unlike the constructors: 6/8 is not reduced and 5/4 is not
    // carried into the whole part.
    EXPECT_TRUE(parse_mixed_number(m, "6/8"));
    expect_fields(m, 0, 6, 8);  // kept as read
    EXPECT_TRUE(parse_mixed_number(m, "5/4"));
    expect_fields(m, 0, 5, 4);
    EXPECT_TRUE(parse_mixed_number(m, "  12.5 \r\n"));
    expect_fields(m, 12.5, 0, 1);
    EXPECT_TRUE(parse_mixed_number(m, "-2 1/2"));
    expect_fields(m, -2, 1, 2);
    EXPECT_TRUE(parse_mixed_number(m, "12  3/8"));  // blanks before the numerator
    expect_fields(m, 12, 3, 8);

    // Blank texts are valid and leave the number as it was.
    const char* blanks[] = {nullptr, "", "   ", " \t\r\n"};
    for (const char* blank : blanks) {
        t_mixed_number kept = mixed(4, 1, 4);
        EXPECT_TRUE(parse_mixed_number(kept, blank));
        expect_fields(kept, 4, 1, 4);
    }

    // Rejected texts include trailing junk, a sign on the numerator or denominator, a zero
    // denominator, a missing part and a tab between whole and fraction. Whole parts of magnitude
    // 1e15 or more are rejected too, while 999999999999999 passes below.
    const char* invalid[] = {
        "1/0", "12 3/8a", "12a 3/8", "12\t3/8", "12 3", "abc", "12 3/-8", "12 -3/8",
        "12 +3/8", "1/2/3", "12 3/8 1/2", "3/", "12 3/0x8",
        // Non-finite and absurd magnitudes.
        "nan", "inf", "-infinity", "1e300", "1e15", "-1e15", "nan 1/2", "1e300 1/2",
        // Numerators and denominators too long for exact arithmetic.
        "1 1/9999999999", "1 99999999999999999999/2", "99999999999999999999999/3",
    };
    for (const char* bad : invalid) {
        t_mixed_number n;
        EXPECT_FALSE(parse_mixed_number(n, bad)) << bad;
        // Even after a refused text the target must hold a finite value and a positive
        // denominator.
        EXPECT_TRUE(std::isfinite(n.to_double())) << bad;
        EXPECT_GT(n.denominator, 0) << bad;
    }
    EXPECT_TRUE(parse_mixed_number(m, "999999999999999"));
    // Nine-digit numerators and denominators are still accepted, while ten digits such as
    // 9999999999 are refused above.
    EXPECT_TRUE(parse_mixed_number(m, "1 999999999/999999999"));

    t_mixed_number w;
    EXPECT_TRUE(parse_mixed_number_wide(w, L" 12 3/8 "));
    expect_fields(w, 12, 3, 8);
    // The wide parser does not take the no-break space as a separator, so this text is refused.
    EXPECT_FALSE(parse_mixed_number_wide(w, L"12\u00a03/8"));
    EXPECT_FALSE(parse_mixed_number_wide(w, L"1/0"));
}

TEST(MixedNumber, TextRoundTrip)
{
    // The fixed seed makes every run check the same values.
    std::mt19937 random(3);
    for (int i = 0; i < 500; ++i) {
        // Denominators are powers of two from 1 to 32, with numerators below them. The constructor
        // reduces, so the printed text is in lowest terms, and the parser, which keeps fields as
        // read, must give back the same fields.
        int64_t denominator = int64_t{1} << (random() % 6);
        t_mixed_number m(static_cast<double>(random() % 5000),
                         static_cast<int64_t>(random() % denominator), denominator);
        t_mixed_number back;
        ASSERT_TRUE(parse_mixed_number(back, mixed_number_to_string(m).c_str())) << text(m);
        expect_fields(back, m.whole, m.numerator, m.denominator);

        // Values have at most three decimals and stay at or below 1428.571, so six printed places
        // are enough for == to match after reading back.
        t_mixed_number d = decimal(std::round((random() % 10000000) / 7.0) / 1000.0);
        ASSERT_TRUE(parse_mixed_number(back, mixed_number_to_string(d).c_str())) << text(d);
        EXPECT_TRUE(back == d) << text(d);
    }
}

TEST(MixedNumber, FractionSteps)
{
    // Rounding to a step of 1/8: 1/16 goes up to 1/8 or down to nothing, and an empty fraction
    // becomes 0/1, so the text is just 2.
    t_mixed_number up = mixed(2, 1, 16);
    EXPECT_TRUE(up.round_up(8));
    expect_fields(up, 2, 1, 8);
    t_mixed_number down = mixed(2, 1, 16);
    EXPECT_TRUE(down.round_down(8));
    expect_fields(down, 2, 0, 1);
    EXPECT_EQ(text(down), "2");

    // 15/16 rounds up to 8/8, which carries into the whole part to give 3; rounded down it becomes
    // 7/8.
    t_mixed_number up2 = mixed(2, 15, 16);
    EXPECT_TRUE(round_up_to_fraction(up2, 8));
    expect_fields(up2, 3, 0, 1);
    EXPECT_EQ(text(up2), "3");
    t_mixed_number down2 = mixed(2, 15, 16);
    EXPECT_TRUE(round_down_to_fraction(down2, 8));
    expect_fields(down2, 2, 7, 8);

    // A plain decimal has no fraction to round, so both calls report false and 2.3 stays as it
    // was.
    t_mixed_number plain = decimal(2.3);
    EXPECT_FALSE(plain.round_up(8));
    EXPECT_FALSE(plain.round_down(8));
    EXPECT_EQ(plain.whole, 2.3);
    // 2/8 already sits on a step of 8; the call still returns true and leaves it reduced to 1/4.
    t_mixed_number quarter = mixed(2, 2, 8);
    EXPECT_TRUE(quarter.round_up(8));
    expect_fields(quarter, 2, 1, 4);

    // Worked case: 1/3 lies between 2/8 and 3/8, so 3 1/3 rounds up to 3.375 and down to 3.25.
    // Rounded up to sixteenths, 31/32 reaches 16/16 and carries to 11.
    struct {
        t_mixed_number in;
        int64_t n;
        double up, down;
    } cases[] = {
        {mixed(10, 1, 64), 16, 10 + 1.0 / 16, 10},
        {mixed(10, 31, 32), 16, 11, 10 + 15.0 / 16},
        {mixed(3, 1, 3), 8, 3.375, 3.25},
        {mixed(1, 1, 64), 32, 1 + 1.0 / 32, 1},
        {mixed(1, 1, 64), 2, 1.5, 1},
        {mixed(10, 1, 2), 16, 10.5, 10.5},
    };
    for (const auto& c : cases) {
        t_mixed_number a = c.in, b = c.in;
        round_up_to_fraction(a, c.n);
        round_down_to_fraction(b, c.n);
        EXPECT_DOUBLE_EQ(a.to_double(), c.up) << text(c.in);
        EXPECT_DOUBLE_EQ(b.to_double(), c.down) << text(c.in);
        // Whatever the step, each result keeps its numerator below its denominator.
        EXPECT_TRUE(a.numerator < a.denominator && b.numerator < b.denominator);
    }

    t_mixed_number odd = mixed(1, 3, 6);
    EXPECT_TRUE(odd.needs_rounding(4));
    EXPECT_FALSE(odd.needs_rounding(2));
    EXPECT_FALSE(t_mixed_number(3).needs_rounding(8));
}

TEST(MixedNumber, ToFractionAndFitsStep)
{
    // to_fraction snaps a decimal's fractional part to the nearest 1/16. 0.3 * 16 = 4.8 gives
    // 5/16, and 0.99 * 16 = 15.84 gives 16/16, which carries to 3. 0.03 * 16 = 0.48 gives no
    // fraction.
    t_mixed_number a = decimal(2.3);
    a.to_fraction(16);
    expect_fields(a, 2, 5, 16);
    t_mixed_number b = decimal(2.99);
    b.to_fraction(16);
    expect_fields(b, 3, 0, 1);
    EXPECT_EQ(text(b), "3");
    t_mixed_number c = decimal(0.03);
    c.to_fraction(16);
    expect_fields(c, 0, 0, 1);
    // A number that already holds a fraction is left as it is, even though 1/3 is not a step of
    // 16.
    t_mixed_number d = mixed(1, 1, 3);
    d.to_fraction(16);
    expect_fields(d, 1, 1, 3);
    t_mixed_number e = decimal(-2.3);
    e.to_fraction(16);
    EXPECT_DOUBLE_EQ(e.to_double(), -2 - 5.0 / 16);
    // A whole part of 5e9, beyond 32 bits, still splits exactly: 0.5 * 2 = 1 gives 1/2.
    t_mixed_number huge = decimal(5e9 + 0.5);
    huge.to_fraction(2);
    expect_fields(huge, 5e9, 1, 2);

    // fits_fraction_step answers without changing the number. 2.3 is no multiple of 1/16, while
    // 2.25 is 2 2/8; wholes and numbers that already hold a fraction count as fitting.
    EXPECT_FALSE(decimal(2.3).fits_fraction_step(8, 16));
    EXPECT_TRUE(decimal(2.25).fits_fraction_step(8, 16));
    EXPECT_TRUE(mixed(2, 1, 3).fits_fraction_step(8, 16));
    EXPECT_TRUE(decimal(7).fits_fraction_step(8, 16));
    t_mixed_number unchanged = decimal(2.3);
    unchanged.fits_fraction_step(8, 16);
    EXPECT_EQ(unchanged.whole, 2.3);
}

TEST(MixedNumber, SumsAndDifferences)
{
    // Worked: 3 1/4 - 1 1/2 = 1 3/4, and 5 1/4 + (-1 1/2) = 3 3/4, since the whole part's sign
    // covers the fraction. Sums are reduced and carried, so 1/3 + 2/3 gives 2 with no fraction.
    expect_fields(mixed(3, 1, 4) - mixed(1, 1, 2), 1, 3, 4);
    expect_fields(mixed(5, 1, 4) + mixed(-1, 1, 2), 3, 3, 4);
    expect_fields(mixed(1, 1, 4) + mixed(1, 1, 4), 2, 1, 2);
    expect_fields(mixed(1, 1, 3) + mixed(0, 2, 3), 2, 0, 1);
    // Two plain decimals add up to a plain decimal.
    expect_fields(decimal(2.5) + decimal(0.25), 2.75, 0, 1);
    // Negative results come out exact.
    EXPECT_DOUBLE_EQ((mixed(1, 1, 2) - mixed(3, 1, 4)).to_double(), -1.75);
    EXPECT_DOUBLE_EQ((mixed(0, 1, 4) - mixed(0, 1, 2)).to_double(), -0.25);
    EXPECT_DOUBLE_EQ((mixed(-2, 1, 2) - mixed(1, 1, 2)).to_double(), -4);

    // A number combined with itself: the sum is expected as the plain decimal 2.5 with fraction
    // 0/1, and the difference as zero.
    t_mixed_number self = mixed(1, 1, 4);
    self += self;
    expect_fields(self, 2.5, 0, 1);
    t_mixed_number gone = mixed(1, 1, 4);
    gone -= gone;
    expect_fields(gone, 0, 0, 1);
    // 1 1/8 + 7/8 carries to exactly 2, and taking 1/16 away borrows one whole to give 1 15/16.
    t_mixed_number acc = mixed(1, 1, 8);
    acc += mixed(0, 7, 8);
    expect_fields(acc, 2, 0, 1);
    acc -= mixed(0, 1, 16);
    expect_fields(acc, 1, 15, 16);

    // A double operand gives a plain decimal, as in 2 1/2 + 1.25 = 3.75, while an integer operand
    // only moves the whole part and keeps the 1/2.
    t_mixed_number p = mixed(2, 1, 2) + 1.25;
    expect_fields(p, 3.75, 0, 1);
    expect_fields(mixed(2, 1, 2) - 0.5, 2, 0, 1);
    expect_fields(mixed(2, 1, 2) + 3, 5, 1, 2);
    EXPECT_DOUBLE_EQ((mixed(0, 1, 2) + (-1)).to_double(), -0.5);
    t_mixed_number inc = mixed(2, 1, 2);
    // Increment and decrement change the whole part by one and keep the fraction.
    ++inc;
    expect_fields(inc, 3, 1, 2);
    --inc;
    --inc;
    expect_fields(inc, 1, 1, 2);
}

TEST(MixedNumber, Products)
{
    // The expected form depends on operand order: 2 1/2 * 5 stays the fraction 12 1/2, while 5 * 2
    // 1/2 comes out as the plain decimal 12.5.
    expect_fields(mixed(2, 1, 2) * t_mixed_number(5), 12, 1, 2);
    expect_fields(t_mixed_number(5) * mixed(2, 1, 2), 12.5, 0, 1);
    expect_fields(decimal(2.5) * decimal(3.5), 8.75, 0, 1);
    // 2 1/2 squared: 5/2 * 5/2 = 25/4 = 6 1/4.
    expect_fields(mixed(2, 1, 2) * mixed(2, 1, 2), 6, 1, 4);
    expect_fields(mixed(2, 1, 2) * 5, 12, 1, 2);
    expect_fields(mixed(2, 1, 2) * 2.0, 5, 0, 1);
    EXPECT_DOUBLE_EQ((mixed(-2, 1, 2) * t_mixed_number(2)).to_double(), -5);
    EXPECT_DOUBLE_EQ((mixed(2, 1, 2) * -3).to_double(), -7.5);

    // A decimal whole part beside a fraction, or a decimal operand: the plain
    // decimal product, never a truncated one.
    EXPECT_DOUBLE_EQ((mixed(2.5, 1, 4) * t_mixed_number(2)).to_double(), 5.5);
    EXPECT_DOUBLE_EQ((mixed(2, 1, 2) * decimal(2.5)).to_double(), 6.25);
    EXPECT_DOUBLE_EQ((mixed(2, 1, 2) * mixed(1.5, 1, 2)).to_double(), 5);

    // Compound forms follow the same rules: 10/4 * 4 gives exactly 10 with no fraction, and
    // multiplying by 2.0 makes the result a plain decimal.
    t_mixed_number m = mixed(2, 1, 2);
    m *= 1;
    expect_fields(m, 2, 1, 2);
    m *= 4;
    expect_fields(m, 10, 0, 1);
    t_mixed_number n = mixed(2, 1, 2);
    n *= mixed(2, 1, 2);
    expect_fields(n, 6, 1, 4);
    n *= 2.0;
    expect_fields(n, 12.5, 0, 1);
}

TEST(MixedNumber, OverflowFallsBackToThePlainDecimal)
{
    // Products of large denominators do not fit 64 bits.
    t_mixed_number a = mixed(1, 1, 999999937);
    // The three denominators are near 1e9, so their product is about 1e27, far beyond the int64
    // limit of about 9.2e18; results are only checked against doubles within a margin.
    t_mixed_number b = mixed(1, 1, 999999929);
    t_mixed_number c = mixed(1, 1, 999999893);
    t_mixed_number sum = a + b + c;
    EXPECT_NEAR(sum.to_double(), 3 + 1.0 / 999999937 + 1.0 / 999999929 + 1.0 / 999999893, 1e-9);
    t_mixed_number product = a * b * c;
    EXPECT_NEAR(product.to_double(), (1 + 1.0 / 999999937) * (1 + 1.0 / 999999929) * (1 + 1.0 / 999999893),
                1e-9);
    // A 9e14 whole part squared is about 8.1e29, so the check is on the ratio to that value rather
    // than on an absolute difference.
    t_mixed_number big = mixed(9e14, 1, 999999937);
    EXPECT_NEAR((big * big).to_double() / 8.1e29, 1, 1e-12);
    EXPECT_NEAR((big * 2000000000).to_double() / 1.8e24, 1, 1e-12);
    t_mixed_number huge = mixed(1, 999999936, 999999937);
    EXPECT_NEAR((huge * 2147483647).to_double(), 2147483647 * (2 - 1.0 / 999999937), 1e-3);
}

TEST(MixedNumber, ArithmeticMatchesDoublesOnRandomSizes)
{
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        int64_t da = int64_t{1} << (random() % 6);
        int64_t db = int64_t{1} << (random() % 6);
        t_mixed_number a(static_cast<double>(random() % 3000), static_cast<int64_t>(random() % da), da);
        t_mixed_number b(static_cast<double>(random() % 3000), static_cast<int64_t>(random() % db), db);
        double x = a.to_double(), y = b.to_double();
        t_mixed_number s = a + b, d = a - b, p = a * b;
        EXPECT_NEAR(s.to_double(), x + y, 1e-9);
        EXPECT_NEAR(d.to_double(), x - y, 1e-9);
        EXPECT_NEAR(p.to_double(), x * y, 1e-6);
        // Any result that holds a fraction must keep 0 < numerator < denominator beside an
        // integral whole part.
        for (const t_mixed_number* r : {&s, &d, &p}) {
            if (r->numerator != 0) {
                EXPECT_GT(r->numerator, 0);
                EXPECT_LT(r->numerator, r->denominator);
                EXPECT_EQ(r->whole, std::trunc(r->whole));
            }
        }
    }
}

TEST(MixedNumber, FromTheIntegerType)
{
    // The integer type can hold values such as INT64_MIN exactly. -2^63 is a power of two, so the
    // double whole part holds it without loss.
    struct {
        t_int_mixed_number in;
        double whole;
        int64_t numerator, denominator;
        double value;
    } cases[] = {
        {int_mixed(12, 3, 8), 12, 3, 8, 12.375},
        {int_mixed(-2, 1, 2), -2, 1, 2, -2.5},
        {int_mixed(7, 0, 1), 7, 0, 1, 7},
        {int_mixed(2, 6, 8), 2, 6, 8, 2.75},  // copied, not reduced
        // Between -1 and 0: only the plain decimal holds the value.
        {int_mixed(0, -1, 2), -0.5, 0, 1, -0.5},
        {int_mixed(0, -3, 8), -0.375, 0, 1, -0.375},
        {int_mixed(INT64_MIN, 0, 1), -9223372036854775808.0, 0, 1, -9223372036854775808.0},
    };
    // Each case is checked twice: through the constructor and through assignment over a number
    // that held 99.
    for (const auto& c : cases) {
        t_mixed_number m(c.in);
        expect_fields(m, c.whole, c.numerator, c.denominator);
        // Pinned separately because expect_fields ignores the denominator of a zero numerator, and
        // the unreduced denominator must be copied over.
        EXPECT_EQ(m.denominator, c.denominator);
        EXPECT_DOUBLE_EQ(m.to_double(), c.value);
        t_mixed_number assigned = decimal(99);
        assigned = c.in;
        expect_fields(assigned, c.whole, c.numerator, c.denominator);
    }
}

TEST(MixedNumber, ToTheIntegerType)
{
    // Conversion to the integer type truncates toward zero. NaN gives 0, and infinities and values
    // beyond the int64 range saturate to INT64_MAX or INT64_MIN; 2^63 itself is one past
    // INT64_MAX.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so it is already
    // 9007199254740992 before conversion.
    struct {
        t_mixed_number in;
        int64_t whole, numerator, denominator;
    } cases[] = {
        {mixed(12, 3, 8), 12, 3, 8},
        {mixed(-2, 1, 2), -2, 1, 2},
        {mixed(0, 3, 8), 0, 3, 8},
        {decimal(2.7), 2, 0, 1},  // truncated toward zero
        {decimal(-2.7), -2, 0, 1},
        {decimal(-0.5), 0, 0, 1},
        {mixed(2, 6, 8), 2, 6, 8},  // copied, not reduced
        {decimal(nan), 0, 0, 1},
        {decimal(inf), INT64_MAX, 0, 1},
        {decimal(-inf), INT64_MIN, 0, 1},
        {decimal(1e300), INT64_MAX, 0, 1},
        {decimal(-9223372036854775808.0), INT64_MIN, 0, 1},
        {decimal(9223372036854775808.0), INT64_MAX, 0, 1},
        {decimal(9007199254740993.0), 9007199254740992, 0, 1},
    };
    for (const auto& c : cases) {
        expect_int_fields(c.in.to_int_mixed_number(), c.whole, c.numerator, c.denominator);
    }
}

TEST(MixedNumber, IntegerTypeRoundTripsOnRandomNumbers)
{
    std::mt19937_64 random(17);
    // Wholes up to 2^53 in magnitude are exact as doubles, so the round trips can require
    // identical fields.
    std::uniform_int_distribution<int64_t> whole(-(int64_t{1} << 53), int64_t{1} << 53);
    std::uniform_int_distribution<int64_t> small_whole(-3000, 3000);
    for (int i = 0; i < 3000; ++i) {
        int64_t w = i % 2 ? whole(random) : small_whole(random);
        int64_t denominator = int64_t{1} << (random() % 6);
        // Every third case uses a denominator of up to 1000000007 instead of a power of two.
        if (i % 3 == 0)
            denominator = 1 + static_cast<int64_t>(random() % 1000000007);
        int64_t numerator = static_cast<int64_t>(random() % static_cast<uint64_t>(denominator));
        if (w == 0 && i % 4 == 0)
            w = 1;  // values between -1 and 0 are checked below
        t_int_mixed_number exact(w, numerator, denominator);
        // A case that comes out with a negative numerator is replaced by the next whole number, so
        // only non-negative numerators enter the round trip.
        if (exact.numerator < 0)
            exact = t_int_mixed_number(exact.whole + 1);
        std::string shown = int_text(exact);

        // Integer type -> mixed number -> integer type keeps every field.
        t_mixed_number m(exact);
        expect_int_fields(m.to_int_mixed_number(), exact.whole, exact.numerator, exact.denominator);
        // The mixed number prints like the exact one, and sizes read back.
        EXPECT_EQ(std::string(mixed_number_to_string(m).c_str()), shown);
        // Only wholes below 1e15 in magnitude are read back, because the parser refuses larger
        // ones.
        if (std::fabs(m.whole) < 1e15) {
            t_mixed_number parsed;
            ASSERT_TRUE(parse_mixed_number(parsed, shown.c_str())) << shown;
            EXPECT_TRUE(parsed == m) << shown;
        }

        // Mixed number -> integer type -> mixed number keeps every field.
        t_mixed_number sized(static_cast<double>(small_whole(random)), numerator, denominator);
        t_mixed_number back(sized.to_int_mixed_number());
        expect_fields(back, sized.whole, sized.numerator, sized.denominator);
        EXPECT_EQ(back.denominator, sized.denominator);

        // Values between -1 and 0 keep their value on the way to the mixed
        // number, which holds them as plain decimals, and come back truncated.
        if (numerator != 0) {
            t_int_mixed_number below(0, -numerator, denominator);
            t_mixed_number plain(below);
            EXPECT_EQ(plain.numerator, 0);
            EXPECT_DOUBLE_EQ(plain.to_double(), -static_cast<double>(numerator) / static_cast<double>(denominator));
            expect_int_fields(plain.to_int_mixed_number(), 0, 0, 1);
        }
    }
}

TEST(MixedNumber, ParseAndClassifyWide)
{
    // Classification works as follows. A text with a nonzero fraction is a fraction, and a decimal
    // value is a decimal. A value within tolerance of a whole number is an integer, though its
    // decimal stays stored, as 12.0000005 and 0.9999995 show. 2 0/8 is an integer but keeps its
    // denominator of 8.
    struct {
        const wchar_t* text;
        int kind;
        double whole;
        int64_t numerator, denominator;
    } cases[] = {
        {L"12 3/8", mixed_number_text_fraction, 12, 3, 8},
        {L"6/8", mixed_number_text_fraction, 0, 6, 8},
        {L"12.5", mixed_number_text_decimal, 12.5, 0, 1},
        {L"12.00001", mixed_number_text_decimal, 12.00001, 0, 1},
        {L"-0.25", mixed_number_text_decimal, -0.25, 0, 1},
        {L"12", mixed_number_text_integer, 12, 0, 1},
        {L" -3 ", mixed_number_text_integer, -3, 0, 1},
        {L"12.0000005", mixed_number_text_integer, 12.0000005, 0, 1},
        {L"0.9999995", mixed_number_text_integer, 0.9999995, 0, 1},
        {L"2 0/8", mixed_number_text_integer, 2, 0, 8},
        // Blank texts give zero, an integer.
        {nullptr, mixed_number_text_integer, 0, 0, 1},
        {L"", mixed_number_text_integer, 0, 0, 1},
        {L" \t ", mixed_number_text_integer, 0, 0, 1},
    };
    // Each case starts from 4 1/4, so the blank cases show that this parser sets zero, unlike
    // parse_mixed_number, which leaves a number alone on blank input.
    for (const auto& c : cases) {
        t_mixed_number m = mixed(4, 1, 4);
        EXPECT_EQ(parse_and_classify_mixed_number_wide(m, c.text), c.kind) << (c.text ? c.text[0] : L'-');
        expect_fields(m, c.whole, c.numerator, c.denominator);
        EXPECT_EQ(m.denominator, c.denominator);
    }
    // A refused text must still leave a positive denominator.
    const wchar_t* invalid[] = {L"1/0", L"abc", L"12 3/8a", L"12\t3/8", L"12\u00a03/8", L"nan"};
    for (const wchar_t* bad : invalid) {
        t_mixed_number m;
        EXPECT_EQ(parse_and_classify_mixed_number_wide(m, bad), mixed_number_text_invalid);
        EXPECT_GT(m.denominator, 0);
    }
}

}  // namespace
