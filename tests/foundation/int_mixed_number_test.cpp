/*
 * Checks t_int_mixed_number, a whole part plus a fraction, against reference fractions held in
 * 128-bit integers, where the products of two 64-bit fields cannot overflow. value_of turns the
 * three fields into a reduced ratio. is_normal states the normal form that every result must keep,
 * and approximate gives a long double for results too large to be exact. The tests cover
 * construction, reduce, the four operators with saturation at the ends of the 64-bit range, exact
 * comparison, and text output and parsing. The random tests use fixed seeds, so any failure
 * repeats.
 */
#include "foundation/int_mixed_number.h"

#include "mixed_number_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

// A compiler extension that is wide enough for whole times denominator plus numerator for any
// 64-bit fields.
typedef __int128 t_wide;

const int64_t max64 = INT64_MAX;
const int64_t min64 = INT64_MIN;

// Euclid's algorithm. Only a is made non-negative, so callers pass b > 0. Example: gcd_of(-6, 8)
// goes 6,8 → 8,6 → 6,2 → 2,0 and returns 2. gcd_of(0, d) is d.
t_wide gcd_of(t_wide a, t_wide b)
{
    if (a < 0)
        a = -a;
    while (b != 0) {
        t_wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A reference fraction n / d, d > 0, in lowest terms.
struct t_ratio {
    t_wide n;
    t_wide d;
};

// Moves the sign into the numerator, then divides by the gcd. Example: ratio(6, -8) becomes -6/8,
// then -3/4. A zero numerator always gives 0/1, because gcd(0, d) is d.
t_ratio ratio(t_wide n, t_wide d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    t_wide g = gcd_of(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    return t_ratio{n, d};
}

t_ratio value_of(const t_int_mixed_number& m)
{
    // A negative whole means the fraction is subtracted. For -2 1/2 the value is (-2·2 + -1·1)/2 =
    // -5/2. With a zero whole, the numerator carries the sign: 0 -1/2 gives -1/2.
    t_wide s = m.whole < 0 ? -1 : 1;
    return ratio(static_cast<t_wide>(m.whole) * m.denominator + s * m.numerator, m.denominator);
}

bool same_value(const t_int_mixed_number& m, t_ratio r)
{
    t_ratio v = value_of(m);
    return v.n == r.n && v.d == r.d;
}

// Cross multiplication is valid here because ratio always leaves both denominators positive.
int compare_ratios(t_ratio a, t_ratio b)
{
    t_wide left = a.n * b.d;
    t_wide right = b.n * a.d;
    return left < right ? -1 : left > right ? 1 : 0;
}

// Normal form: denominator at least 1 and coprime with the numerator, and a zero fraction written
// as 0/1. With a nonzero whole the numerator lies in (0, denominator) and the whole carries the
// sign. With a zero whole the numerator may be negative but its size stays below the denominator.
bool is_normal(const t_int_mixed_number& m)
{
    if (m.denominator < 1 || gcd_of(m.numerator, m.denominator) != 1)
        return false;
    if (m.numerator == 0)
        return m.denominator == 1;
    if (m.whole != 0)
        return m.numerator > 0 && m.numerator < m.denominator;
    return m.numerator > -m.denominator && m.numerator < m.denominator;
}

// Used only where a result cannot be exact in 64 bits and the tests accept a bound on the error.
long double approximate(const t_int_mixed_number& m)
{
    long double s = m.whole < 0 ? -1 : 1;
    return static_cast<long double>(m.whole) + s * m.numerator / static_cast<long double>(m.denominator);
}

// A random number in normal form: whole in [-w, w], denominator in [1, d].
t_int_mixed_number random_number(std::mt19937_64& random, int64_t w, int64_t d)
{
    // The numerator is drawn below the denominator and the constructor reduces it, so (w, 2, 4)
    // comes out as w 1/2 and the result is in normal form.
    std::uniform_int_distribution<int64_t> whole(-w, w);
    std::uniform_int_distribution<int64_t> denominator(1, d);
    int64_t den = denominator(random);
    std::uniform_int_distribution<int64_t> numerator(0, den - 1);
    return t_int_mixed_number(whole(random), numerator(random), den);
}

TEST(IntMixedNumber, Construction)
{
    // The constructor reduces and carries: 6/8 becomes 3/4, and 2 + 9/4 becomes 4 1/4. For a
    // negative whole the fraction is subtracted, so -2 - 5/4 becomes -3 1/4.
    expect_int_fields(t_int_mixed_number(), 0, 0, 1);
    expect_int_fields(t_int_mixed_number(7), 7, 0, 1);
    expect_int_fields(t_int_mixed_number(min64), min64, 0, 1);
    expect_int_fields(t_int_mixed_number(2, 6, 8), 2, 3, 4);
    expect_int_fields(t_int_mixed_number(2, int64_t{9}, int64_t{4}), 4, 1, 4);
    expect_int_fields(t_int_mixed_number(-2, 5, 4), -3, 1, 4);  // -2 - 5/4
    expect_int_fields(t_int_mixed_number(0, -6, 8), 0, -3, 4);
    // A denominator of 0 or below is kept as given.
    expect_int_fields(t_int_mixed_number(2, 3, 0), 2, 3, 0);
    expect_int_fields(t_int_mixed_number(2, 3, -4), 2, 3, -4);
    t_int_mixed_number copy = t_int_mixed_number(1, 1, 3);
    t_int_mixed_number assigned;
    assigned = copy;
    expect_int_fields(assigned, 1, 1, 3);
}

TEST(IntMixedNumber, Reduction)
{
    // int_mixed gives fields that reduce must still change, and reduce must return true only when
    // a field changed. At the ends of the range the carry saturates: max64 + 5/4 cannot hold max64
    // + 1, so it becomes max64 0/1.
    struct {
        t_int_mixed_number in;
        int64_t whole, numerator, denominator;
        bool changed;
    } cases[] = {
        {int_mixed(2, 6, 8), 2, 3, 4, true},
        {int_mixed(2, 3, 4), 2, 3, 4, false},
        {int_mixed(2, 0, 5), 2, 0, 1, true},
        {int_mixed(0, 5, 4), 1, 1, 4, true},
        {int_mixed(0, 8, 4), 2, 0, 1, true},
        {int_mixed(-2, 5, 4), -3, 1, 4, true},
        {int_mixed(-2, 2, 4), -2, 1, 2, true},
        // Negative numerators: a value between -1 and 0 keeps one.
        {int_mixed(0, -1, 2), 0, -1, 2, false},
        {int_mixed(0, -2, 4), 0, -1, 2, true},
        {int_mixed(0, -3, 2), -1, 1, 2, true},
        {int_mixed(3, -1, 2), 2, 1, 2, true},
        {int_mixed(1, -9, 4), -1, 1, 4, true},
        {int_mixed(-1, -1, 2), 0, -1, 2, true},  // -1 + 1/2
        // Never divided by.
        {int_mixed(2, 3, 0), 2, 3, 0, false},
        {int_mixed(2, 6, -4), 2, 6, -4, false},
        // At the ends of the range.
        {int_mixed(min64, 1, 2), min64, 1, 2, false},
        {int_mixed(max64, 1, 2), max64, 1, 2, false},
        {int_mixed(max64, 5, 4), max64, 0, 1, true},
        {int_mixed(min64, 5, 4), min64, 0, 1, true},
    };
    // Reduces a copy, so the case's input stays unchanged for the failure message.
    for (const auto& c : cases) {
        t_int_mixed_number m = c.in;
        EXPECT_EQ(m.reduce(), c.changed) << int_text(c.in);
        expect_int_fields(m, c.whole, c.numerator, c.denominator);
    }
}

// Example of a borrow: 3 1/4 - 1 1/2 = 13/4 - 6/4 = 7/4 = 1 3/4. Example below zero: 1 1/2 - 3 1/4
// = -7/4, which is held as whole -1 with fraction 3/4.
TEST(IntMixedNumber, SumsAndDifferencesBorrow)
{
    struct {
        t_int_mixed_number a, b;
        char op;
        int64_t whole, numerator, denominator;
    } cases[] = {
        {t_int_mixed_number(3, 1, 4), t_int_mixed_number(1, 1, 2), '-', 1, 3, 4},  // borrow
        {t_int_mixed_number(5, 1, 4), t_int_mixed_number(-1, 1, 2), '+', 3, 3, 4},
        {t_int_mixed_number(1, 1, 4), t_int_mixed_number(1, 1, 4), '+', 2, 1, 2},
        {t_int_mixed_number(1, 1, 3), t_int_mixed_number(0, 2, 3), '+', 2, 0, 1},
        {t_int_mixed_number(10, 0, 1), t_int_mixed_number(0, 1, 32), '-', 9, 31, 32},
        // Results below zero come out exact.
        {t_int_mixed_number(0, 1, 4), t_int_mixed_number(0, 1, 2), '-', 0, -1, 4},
        {t_int_mixed_number(1, 1, 2), t_int_mixed_number(3, 1, 4), '-', -1, 3, 4},
        {t_int_mixed_number(-2, 1, 2), t_int_mixed_number(1, 1, 2), '-', -4, 0, 1},
        {t_int_mixed_number(-2, 1, 2), t_int_mixed_number(3), '+', 0, 1, 2},
        {t_int_mixed_number(-2, 1, 2), t_int_mixed_number(2), '+', 0, -1, 2},
        {t_int_mixed_number(0, -1, 2), t_int_mixed_number(0, -1, 3), '+', 0, -5, 6},
        {t_int_mixed_number(0, -1, 2), t_int_mixed_number(0, -1, 2), '+', -1, 0, 1},
    };
    for (const auto& c : cases) {
        t_int_mixed_number r = c.op == '+' ? c.a + c.b : c.a - c.b;
        expect_int_fields(r, c.whole, c.numerator, c.denominator);
        // The compound operators must give exactly the same fields as the binary operators.
        t_int_mixed_number in_place = c.a;
        if (c.op == '+')
            in_place += c.b;
        else
            in_place -= c.b;
        expect_int_fields(in_place, c.whole, c.numerator, c.denominator);
    }

    // In place with itself: exact twice the value, and zero.
    t_int_mixed_number twice = t_int_mixed_number(1, 1, 4);
    // Self-aliasing: the operand is the target itself, so it has to be read before the target is
    // written: 1 1/4 + 1 1/4 = 2 1/2, and x - x = 0 0/1.
    twice += twice;
    expect_int_fields(twice, 2, 1, 2);
    t_int_mixed_number gone = t_int_mixed_number(1, 1, 4);
    gone -= gone;
    expect_int_fields(gone, 0, 0, 1);
}

// Stepping by one through zero moves the sign from the whole to the numerator: 1/2 - 1 is 0 -1/2,
// and one more step is -1 1/2. At max64 and min64 the steps saturate.
TEST(IntMixedNumber, Increments)
{
    t_int_mixed_number m(2, 1, 2);
    ++m;
    expect_int_fields(m, 3, 1, 2);
    --m;
    --m;
    expect_int_fields(m, 1, 1, 2);
    --m;
    expect_int_fields(m, 0, 1, 2);
    --m;
    expect_int_fields(m, 0, -1, 2);  // crosses zero exactly
    --m;
    expect_int_fields(m, -1, 1, 2);
    ++m;
    ++m;
    expect_int_fields(m, 0, 1, 2);
    t_int_mixed_number top(max64);
    ++top;
    expect_int_fields(top, max64, 0, 1);
    t_int_mixed_number bottom(min64);
    --bottom;
    expect_int_fields(bottom, min64, 0, 1);
}

// Example: 2 1/2 · 2 1/2 = 25/4 = 6 1/4, and squaring that in place gives 625/16 = 39 1/16.
TEST(IntMixedNumber, Products)
{
    const t_int_mixed_number two_and_a_half(2, 1, 2);
    expect_int_fields(two_and_a_half * t_int_mixed_number(5), 12, 1, 2);
    expect_int_fields(t_int_mixed_number(5) * two_and_a_half, 12, 1, 2);
    expect_int_fields(two_and_a_half * two_and_a_half, 6, 1, 4);
    expect_int_fields(t_int_mixed_number(-2, 1, 2) * t_int_mixed_number(2), -5, 0, 1);
    expect_int_fields(t_int_mixed_number(-2, 1, 2) * t_int_mixed_number(-2, 1, 2), 6, 1, 4);
    expect_int_fields(t_int_mixed_number(0, -1, 2) * t_int_mixed_number(0, -1, 2), 0, 1, 4);
    expect_int_fields(t_int_mixed_number(0, -1, 2) * t_int_mixed_number(3), -1, 1, 2);
    expect_int_fields(t_int_mixed_number(0, 1, 3) * t_int_mixed_number(3), 1, 0, 1);
    t_int_mixed_number m = two_and_a_half;
    m *= two_and_a_half;
    expect_int_fields(m, 6, 1, 4);
    m *= m;
    expect_int_fields(m, 39, 1, 16);

    // With an integer.
    expect_int_fields(two_and_a_half * 5, 12, 1, 2);
    expect_int_fields(two_and_a_half * -3, -7, 1, 2);
    expect_int_fields(two_and_a_half * 0, 0, 0, 1);
    expect_int_fields(t_int_mixed_number(0, 1, 4) * -1, 0, -1, 4);
    t_int_mixed_number k = two_and_a_half;
    k *= 1;
    expect_int_fields(k, 2, 1, 2);
    k *= 4;
    expect_int_fields(k, 10, 0, 1);
}

// Example: 12 1/2 / 5 = 25/10 = 2 1/2. min64 / -1 is 2^63, which saturates to max64. 1 / min64 is
// -1/2^63, which has no 64-bit denominator and comes out 0. Division by zero goes to the end of
// the range in the direction of the sign, and 0 / 0 gives 0.
TEST(IntMixedNumber, QuotientsWithAnInteger)
{
    struct {
        t_int_mixed_number a;
        int64_t k;
        int64_t whole, numerator, denominator;
    } cases[] = {
        {t_int_mixed_number(12, 1, 2), 5, 2, 1, 2},
        {t_int_mixed_number(7), 2, 3, 1, 2},
        {t_int_mixed_number(2, 1, 2), 3, 0, 5, 6},
        {t_int_mixed_number(1), -2, 0, -1, 2},
        {t_int_mixed_number(-3, 1, 2), 7, 0, -1, 2},
        {t_int_mixed_number(-3, 1, 2), -7, 0, 1, 2},
        {t_int_mixed_number(5, 1, 3), 1, 5, 1, 3},
        {t_int_mixed_number(max64), max64, 1, 0, 1},
        {t_int_mixed_number(min64), -1, max64, 0, 1},  // beyond the range
        {t_int_mixed_number(1), min64, 0, 0, 1},  // -1/2^63 needs a denominator beyond 64 bits
        // Dividing by zero: the end of the range in the direction of the sign.
        {t_int_mixed_number(2, 1, 2), 0, max64, 0, 1},
        {t_int_mixed_number(-2, 1, 2), 0, min64, 0, 1},
        {t_int_mixed_number(0, -1, 2), 0, min64, 0, 1},
        {t_int_mixed_number(), 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        expect_int_fields(c.a / c.k, c.whole, c.numerator, c.denominator);
        t_int_mixed_number in_place = c.a;
        in_place /= c.k;
        expect_int_fields(in_place, c.whole, c.numerator, c.denominator);
    }
}

TEST(IntMixedNumber, OverflowSaturatesOrApproximates)
{
    // Whole parts beyond 64 bits: the nearest end of the range.
    expect_int_fields(t_int_mixed_number(max64) + t_int_mixed_number(1), max64, 0, 1);
    expect_int_fields(t_int_mixed_number(min64) - t_int_mixed_number(1), min64, 0, 1);
    expect_int_fields(t_int_mixed_number(max64) * 2, max64, 0, 1);
    expect_int_fields(t_int_mixed_number(min64) * -1, max64, 0, 1);
    expect_int_fields(t_int_mixed_number(max64) * t_int_mixed_number(max64), max64, 0, 1);
    expect_int_fields(t_int_mixed_number(min64) * t_int_mixed_number(min64), max64, 0, 1);
    expect_int_fields(t_int_mixed_number(min64) * t_int_mixed_number(max64), min64, 0, 1);
    // (max64 + 1/2) / 2 = (2^63 - 1/2) / 2 = 2^62 - 1/4, which is whole 2^62 - 1 plus 3/4; max64 /
    // 2 rounds down to 2^62 - 1.
    expect_int_fields(t_int_mixed_number(max64, 1, 2) * t_int_mixed_number(0, 1, 2), max64 / 2, 3, 4);
    // Values just inside the ends keep their fractions.
    expect_int_fields(t_int_mixed_number(max64) + t_int_mixed_number(0, 1, 2), max64, 1, 2);
    expect_int_fields(t_int_mixed_number(min64) - t_int_mixed_number(0, 1, 2), min64, 1, 2);
    expect_int_fields(t_int_mixed_number(min64, 1, 2) + t_int_mixed_number(0, 1, 2), min64, 0, 1);

    // Denominators whose product does not fit 64 bits: exact when the
    // reduced fraction fits, else a fraction that fits, within 1e-18.
    const int64_t p = 1099511627791;  // primes above 2^40
    // p·q is about 2^80. tiny + tiny must still be exact, since 2/2^40 reduces to 1/2^39.
    const int64_t q = 1099511627803;
    const t_int_mixed_number tiny(0, int64_t{1}, int64_t{1} << 40);
    expect_int_fields(tiny + tiny, 0, 1, int64_t{1} << 39);
    t_int_mixed_number a(1, int64_t{1}, p), b(2, int64_t{1}, q);
    long double exact_sum = 3 + 1.0L / p + 1.0L / q;
    for (t_int_mixed_number r : {a + b, a - b, a * b}) {
        EXPECT_TRUE(is_normal(r)) << int_text(r);
    }
    EXPECT_EQ((a + b).whole, 3);
    EXPECT_LT(std::fabs(approximate(a + b) - exact_sum), 1e-18L);
    EXPECT_LT(std::fabs(approximate(a - b) - (-1 + 1.0L / p - 1.0L / q)), 1e-18L);
    EXPECT_LT(std::fabs(approximate(a * b) - (1 + 1.0L / p) * (2 + 1.0L / q)), 1e-18L);
    // 1 - 1/A^2 with A^2 beyond 64 bits rounds up to 1.
    const int64_t big = (int64_t{1} << 32) + 1;
    expect_int_fields(t_int_mixed_number(0, big - 1, big) * t_int_mixed_number(1, int64_t{1}, big), 1, 0, 1);
    // 1 / (p q) lies within 1e-18 of 0.
    expect_int_fields(t_int_mixed_number(0, int64_t{1}, p) * t_int_mixed_number(0, int64_t{1}, q), 0, 0, 1);
    // 1/max64 / max64 = 1/max64², far below 1e-18, so the result is 0.
    expect_int_fields(t_int_mixed_number(0, int64_t{1}, max64) / max64, 0, 0, 1);
}

TEST(IntMixedNumber, DenominatorOfZeroReadsAsTheWholePart)
{
    // A denominator of zero or below is treated as if the fraction were absent: broken equals 3,
    // and broken / 2 = 3/2 = 1 1/2.
    t_int_mixed_number broken = int_mixed(3, 1, 0);
    EXPECT_TRUE(broken == t_int_mixed_number(3));
    expect_int_fields(broken + t_int_mixed_number(0, 1, 2), 3, 1, 2);
    expect_int_fields(broken * 2, 6, 0, 1);
    expect_int_fields(broken / 2, 1, 1, 2);
    expect_int_fields(int_mixed(-3, 1, -2) * t_int_mixed_number(1), -3, 0, 1);
}

TEST(IntMixedNumber, ExactComparisons)
{
    // These cases need exact comparison. max64 - 1 and max64 are the same as doubles. In the last
    // case the fractions are 1 - 1/max64 and 1 - 1/(max64 - 1), the first being larger, and their
    // cross products do not fit in 64 bits.
    struct {
        t_int_mixed_number a, b;
        int expected;
    } cases[] = {
        {t_int_mixed_number(0, 1, 3), t_int_mixed_number(0, int64_t{333333333}, int64_t{1000000000}), 1},
        {int_mixed(2, 2, 4), t_int_mixed_number(2, 1, 2), 0},
        {int_mixed(0, 5, 4), t_int_mixed_number(1, 1, 4), 0},
        {t_int_mixed_number(max64 - 1), t_int_mixed_number(max64), -1},  // equal as doubles
        {t_int_mixed_number(0, -1, 2), t_int_mixed_number(0), -1},
        {t_int_mixed_number(0, -1, 2), t_int_mixed_number(-1), 1},
        {t_int_mixed_number(-1, 1, 2), t_int_mixed_number(0, -1, 2), -1},
        {t_int_mixed_number(-2, 1, 2), t_int_mixed_number(-2, 1, 3), -1},
        {t_int_mixed_number(0, int64_t{1}, int64_t{1} << 62),
         t_int_mixed_number(0, int64_t{1}, (int64_t{1} << 62) - 1), -1},
        {t_int_mixed_number(max64, 1, 2), t_int_mixed_number(max64), 1},
        {t_int_mixed_number(min64, 1, 2), t_int_mixed_number(min64), -1},
        {t_int_mixed_number(max64 - 1, max64 - 1, max64), t_int_mixed_number(max64 - 1, max64 - 2, max64 - 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int_text(c.a) + " vs " + int_text(c.b));
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        EXPECT_EQ(c.a != c.b, c.expected != 0);
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a <= c.b, c.expected <= 0);
        EXPECT_EQ(c.a > c.b, c.expected > 0);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
        // Swapping the operands checks that < does not simply echo the result of the other order.
        EXPECT_EQ(c.b < c.a, c.expected > 0);
    }
}

TEST(IntMixedNumber, ArithmeticIsExactOnRandomNumbers)
{
    // Denominators up to 64 or 1000 keep the reference products small. Every third b has a whole
    // in [-2, 2], so sums and differences often cross zero. A k of 0 is replaced by 1 because the
    // reference ratio cannot divide by zero.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int64_t> integer(-1000, 1000);
    for (int i = 0; i < 3000; ++i) {
        t_int_mixed_number a = random_number(random, 1000000, i % 2 ? 64 : 1000);
        t_int_mixed_number b = random_number(random, i % 3 ? 1000000 : 2, i % 2 ? 64 : 1000);
        ASSERT_TRUE(is_normal(a) && is_normal(b));
        t_ratio x = value_of(a), y = value_of(b);
        int64_t k = integer(random);
        struct {
            t_int_mixed_number result;
            t_ratio expected;
        } checks[] = {
            {a + b, ratio(x.n * y.d + y.n * x.d, x.d * y.d)},
            {a - b, ratio(x.n * y.d - y.n * x.d, x.d * y.d)},
            {a * b, ratio(x.n * y.n, x.d * y.d)},
            {a * k, ratio(x.n * k, x.d)},
            {a / (k == 0 ? 1 : k), ratio(x.n, x.d * (k == 0 ? 1 : k))},
        };
        for (const auto& c : checks) {
            EXPECT_TRUE(is_normal(c.result)) << int_text(a) << " " << int_text(b) << " -> " << int_text(c.result);
            EXPECT_TRUE(same_value(c.result, c.expected))
                << int_text(a) << " " << int_text(b) << " -> " << int_text(c.result);
        }
        int expected = compare_ratios(x, y);
        EXPECT_EQ(a < b, expected < 0) << int_text(a) << " " << int_text(b);
        EXPECT_EQ(a == b, expected == 0) << int_text(a) << " " << int_text(b);
        EXPECT_EQ(a > b, expected > 0) << int_text(a) << " " << int_text(b);
        // The same value in unreduced fields compares equal.
        t_int_mixed_number scaled = int_mixed(a.whole, a.numerator * 3, a.denominator * 3);
        EXPECT_TRUE(scaled == a) << int_text(a);
        EXPECT_TRUE(scaled.reduce());
        expect_int_fields(scaled, a.whole, a.numerator, a.denominator);
    }
}

// The expected forms: a zero numerator prints the whole alone; otherwise "whole
// numerator/denominator", with the zero whole kept for fractions below one. A negative fraction
// with a zero whole keeps its minus sign, and a zero denominator is printed as stored.
TEST(IntMixedNumber, TextForm)
{
    struct {
        t_int_mixed_number number;
        const char* text;
    } cases[] = {
        {t_int_mixed_number(12), "12"},
        {t_int_mixed_number(12, 3, 8), "12 3/8"},
        {t_int_mixed_number(-2, 1, 2), "-2 1/2"},
        {t_int_mixed_number(0, 3, 8), "0 3/8"},
        {t_int_mixed_number(0, -1, 2), "0 -1/2"},
        {t_int_mixed_number(), "0"},
        {t_int_mixed_number(min64), "-9223372036854775808"},
        {t_int_mixed_number(max64, max64 - 1, max64), "9223372036854775807 9223372036854775806/9223372036854775807"},
        {int_mixed(3, 1, 0), "3 1/0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(int_text(c.number), c.text);
        // All expected texts are ASCII, so widening each char gives the wide form.
        std::string narrow = c.text;
        EXPECT_EQ(int_mixed_number_to_wide_text(c.number), std::wstring(narrow.begin(), narrow.end()));
    }
}

TEST(IntMixedNumber, WideParsing)
{
    // The parser keeps the fraction as read, without reducing: 6/8 and 5/4 stay as they are.
    // Surrounding whitespace is allowed. "-0 1/2" puts the sign on the fraction, and "/8" reads as
    // 0 0/8.
    struct {
        const wchar_t* text;
        int64_t whole, numerator, denominator;
    } valid[] = {
        {L"12 3/8", 12, 3, 8},
        {L"3/8", 0, 3, 8},
        {L"6/8", 0, 6, 8},  // kept as read
        {L"5/4", 0, 5, 4},
        {L"  -2 1/2 \r\n", -2, 1, 2},
        {L"12  3/8", 12, 3, 8},
        {L"12 \t3/8", 12, 3, 8},
        {L"12 3/ 8", 12, 3, 8},
        {L"12 3/8\t", 12, 3, 8},
        {L"0 -1/2", 0, -1, 2},
        {L"-1/2", 0, -1, 2},
        {L"-0 1/2", 0, -1, 2},
        {L"+7", 7, 0, 1},
        {L"-0", 0, 0, 1},
        {L"/8", 0, 0, 8},
        {L"-9223372036854775808", min64, 0, 1},
        {L"9223372036854775807 1/9223372036854775807", max64, 1, max64},
    };
    for (const auto& c : valid) {
        // Starting from a nonzero number shows whether the parse wrote all three fields.
        t_int_mixed_number m(5, 1, 3);
        EXPECT_TRUE(parse_int_mixed_number_wide(m, c.text)) << std::wstring(c.text).size();
        expect_int_fields(m, c.whole, c.numerator, c.denominator);
    }

    // A null or blank string succeeds and leaves every field as it was, even unreduced ones.
    const wchar_t* blanks[] = {nullptr, L"", L"   ", L" \t\r\n"};
    for (const wchar_t* blank : blanks) {
        t_int_mixed_number kept = int_mixed(4, 2, 8);
        EXPECT_TRUE(parse_int_mixed_number_wide(kept, blank));
        expect_int_fields(kept, 4, 2, 8);
    }

    // Among the rejected inputs: a tab alone between whole and fraction, a sign on the
    // denominator, a minus on a fraction after a nonzero whole, values past 64 bits, and non-ASCII
    // characters.
    const wchar_t* invalid[] = {
        L"1/0", L"12 3/8a", L"12a 3/8", L"12\t3/8", L"12 3", L"12.5", L"1e3", L"abc", L"12 3/-8",
        L"12 3/+8", L"5 -1/2", L"-0 -1/2", L"+1/2", L"12 +3/8", L"1/2/3", L"12 3/8 1/2", L"3/",
        L"12 3/0x8", L"-", L"- 1", L"-/2", L"9223372036854775808", L"-9223372036854775809",
        L"1 1/99999999999999999999", L"1 99999999999999999999/2", L"12\u00a03/8", L"\u0661\u0662",
        L"\uff11\uff12",
    };
    for (const wchar_t* bad : invalid) {
        t_int_mixed_number m(5, 1, 3);
        EXPECT_FALSE(parse_int_mixed_number_wide(m, bad)) << std::wstring(bad).size();
        // Even a failed parse must never leave a denominator below 1.
        EXPECT_GE(m.denominator, 1);
    }
}

TEST(IntMixedNumber, TextRoundTripsOnRandomNumbers)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> any(min64, max64);
    for (int i = 0; i < 3000; ++i) {
        t_int_mixed_number m;
        switch (i % 3) {
        case 0:
            m = random_number(random, 5000, 32);
            break;
        case 1:
            // Wholes and denominators across almost the whole 64-bit range test the longest texts.
            m = random_number(random, max64 - 1, max64);
            break;
        default: {
            // Any fields at all, brought to normal form.
            int64_t denominator = any(random);
            // Negating min64 overflows, so min64 is replaced by 1. For any other value, taking the
            // size and setting the low bit gives an odd, nonzero, positive denominator. The
            // constructor then brings any numerator to normal form.
            denominator = denominator == min64 ? 1 : (denominator < 0 ? -denominator : denominator) | 1;
            m = t_int_mixed_number(any(random), any(random), denominator);
        }
        }
        ASSERT_TRUE(is_normal(m)) << int_text(m);
        std::wstring wide = int_mixed_number_to_wide_text(m);
        std::string narrow = int_text(m);
        EXPECT_EQ(wide, std::wstring(narrow.begin(), narrow.end()));
        t_int_mixed_number back(9, 1, 7);
        ASSERT_TRUE(parse_int_mixed_number_wide(back, wide.c_str())) << narrow;
        expect_int_fields(back, m.whole, m.numerator, m.denominator);
        // Text written from a number in normal form parses back to fields that need no reduction.
        EXPECT_FALSE(back.reduce()) << narrow;
    }
}

TEST(IntMixedNumber, LongChainsStayInNormalForm)
{
    // Growing denominators and wholes, divisions by zero: every step answers
    // a number in normal form.
    std::mt19937_64 random(3);
    t_int_mixed_number acc(1);
    for (int i = 0; i < 400; ++i) {
        t_int_mixed_number b = random_number(random, 50, 1 << 20);
        switch (i % 4) {
        case 0:
            acc += b;
            break;
        case 1:
            acc -= b;
            break;
        case 2:
            acc *= b;
            break;
        default:
            // The divisor runs over -3..3 as i varies, so division by zero occurs within the
            // chain.
            acc /= static_cast<int64_t>(i % 7) - 3;
            break;
        }
        ASSERT_TRUE(is_normal(acc)) << i << " " << int_text(acc);
    }
}

}  // namespace
