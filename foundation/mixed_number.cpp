/*
 * Implements the size type: exact fractions where 64-bit integers can hold them, with a fallback
 * to a plain decimal in whole. The helpers in the unnamed namespace do the exact work.
 * improper_numerator and from_improper convert between the mixed form and a signed improper
 * fraction, combine adds or subtracts, and plain builds the decimal fallback. Every
 * overflow-checked step falls back to plain. Comparisons all go through to_double and a 1e-6
 * tolerance. The text writers share text_of, and parse_mixed_number is the one reader that the
 * wide and classifying readers build on.
 */
#include "foundation/mixed_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/int_mixed_number.h"
#include "foundation/number_text.h"
#include "foundation/tolerance.h"

namespace {

// Used by every comparison, by the integer test when classifying parsed text, and by combine's
// test for a negative whole part.
const double size_tolerance = 1e-6;
// The parser refuses whole parts at or above this magnitude.
const double largest_whole = 1e15;
// The parser's numerators and denominators have at most nine digits.
const int64_t largest_fraction_term = 999999999;

// Negates in unsigned arithmetic, so INT64_MIN gives 2^63 without signed overflow.
uint64_t magnitude(int64_t v)
{
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Euclid's algorithm; gcd_of(6, 8) goes (8, 6), (6, 2), (2, 0) and answers 2. With a = 0 it
// answers b, so a zero numerator reduces the denominator to 1.
uint64_t gcd_of(uint64_t a, uint64_t b)
{
    while (b != 0) {
        uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// A whole part that converts to a 64-bit integer exactly.
bool is_integral(double w)
{
    // 9e15 lies below 2^53, where every integer is a double, so the cast to int64_t is exact and
    // the improper-fraction arithmetic works on the true whole part.
    return std::isfinite(w) && std::fabs(w) < 9e15 && w == std::trunc(w);
}

// The double constructor is deleted, so a plain decimal is built through operator=(double), which
// sets numerator 0 and denominator 1.
t_mixed_number plain(double value)
{
    t_mixed_number result;
    result = value;
    return result;
}

// The improper numerator denominator * whole + s * numerator of a number with
// an integral whole part; false when it does not fit.
bool improper_numerator(const t_mixed_number& m, int64_t& out)
{
    if (!is_integral(m.whole) || m.denominator <= 0 || m.numerator < 0)
        return false;
    int64_t scaled;
    if (__builtin_mul_overflow(static_cast<int64_t>(m.whole), m.denominator, &scaled))
        return false;
    // The sign of the whole part goes onto the fraction, as in the value formula: whole -2, 1/2
    // gives -4 + -1 = -5, that is -5/2.
    int64_t fraction = sign_of(m.whole) < 0 ? -m.numerator : m.numerator;
    return !__builtin_add_overflow(scaled, fraction, &out);
}

// The value t / d (d > 0) in normal form. A value between -1 and 0 can only
// be held as a plain decimal.
t_mixed_number from_improper(int64_t t, int64_t d)
{
    // t = 6, d = 4 reduces to 3/2, giving q 1, r 1, so 1 1/2. t = -5, d = 2 gives whole -2, 1/2. t
    // = -1, d = 2 has q 0: a whole part of zero cannot carry a minus sign, so the result is plain
    // -0.5.
    uint64_t g = gcd_of(magnitude(t), static_cast<uint64_t>(d));
    if (g > 1) {
        t /= static_cast<int64_t>(g);
        d /= static_cast<int64_t>(g);
    }
    uint64_t q = magnitude(t) / static_cast<uint64_t>(d);
    int64_t r = static_cast<int64_t>(magnitude(t) % static_cast<uint64_t>(d));
    t_mixed_number result;
    if (t >= 0) {
        result.whole = static_cast<double>(q);
    } else if (q == 0) {
        return plain(static_cast<double>(t) / static_cast<double>(d));
    } else {
        result.whole = -static_cast<double>(q);
    }
    result.numerator = r;
    // A zero remainder gets denominator 1, so whole results have one form.
    result.denominator = r == 0 ? 1 : d;
    return result;
}

// a + sign * b, keeping fractions exact where the integers hold them.
t_mixed_number combine(const t_mixed_number& a, const t_mixed_number& b, int sign)
{
    // Whole parts are added as doubles, so decimal whole parts take part too.
    double whole = sign > 0 ? a.whole + b.whole : a.whole - b.whole;
    if (a.numerator == 0 && b.numerator == 0)
        return plain(whole);
    // Worked out first because several exits below cannot stay exact.
    double fallback = sign > 0 ? a.to_double() + b.to_double() : a.to_double() - b.to_double();
    // to_double ignores a fraction whose denominator is not positive, so exact arithmetic would
    // not match the value.
    if (a.denominator <= 0 || b.denominator <= 0)
        return plain(fallback);

    int64_t d, ta, tb, n;
    // Each numerator carries the sign of its own whole part, so n below is the signed fraction sum
    // over d.
    int64_t na = sign_of(a.whole) < 0 ? -a.numerator : a.numerator;
    int64_t nb = sign_of(b.whole) < 0 ? -b.numerator : b.numerator;
    if (sign < 0)
        nb = -nb;
    // Example: 1 1/2 + 2 1/4 gives d 8, ta 4, tb 2, n 6, whole 3; below t = 24 + 6 = 30, and
    // from_improper(30, 8) gives 3 3/4.
    if (__builtin_mul_overflow(a.denominator, b.denominator, &d) ||
        __builtin_mul_overflow(na, b.denominator, &ta) ||
        __builtin_mul_overflow(nb, a.denominator, &tb) || __builtin_add_overflow(ta, tb, &n))
        return plain(fallback);

    // With an integral whole part the whole sum becomes one improper fraction. from_improper then
    // handles a sum that crosses zero: -2 1/2 + 1 gives t = -2 - 1 = -3, so -1 1/2.
    if (is_integral(whole)) {
        int64_t t;
        if (__builtin_mul_overflow(static_cast<int64_t>(whole), d, &t) ||
            __builtin_add_overflow(t, n, &t))
            return plain(fallback);
        return from_improper(t, d);
    }

    // A whole part with decimals: carry whole units of the fraction into it.
    int64_t q = n / d;
    int64_t r = n % d;
    if (r < 0) {
        r += d;
        q -= 1;
    }
    whole += static_cast<double>(q);
    // The fraction is only ever added to a positive decimal whole here; a clearly negative one
    // would subtract it, so the double result is taken.
    if (whole < -size_tolerance)
        return plain(fallback);  // a negative decimal whole part cannot carry a fraction
    t_mixed_number result;
    result.whole = whole;
    result.numerator = r;
    result.denominator = d;
    // r is already below d, so reduce only divides by the common divisor.
    result.reduce();
    return result;
}

t_mixed_number negated(const t_mixed_number& m)
{
    if (m.numerator == 0)
        return plain(-m.whole);
    int64_t t;
    // -INT64_MIN would overflow. Otherwise -(1 1/2) is t 3, giving -3/2, which from_improper turns
    // into -1 1/2.
    if (improper_numerator(m, t) && t != INT64_MIN)
        return from_improper(-t, m.denominator);
    return plain(-m.to_double());
}

t_mixed_number times_integer(const t_mixed_number& m, int64_t k)
{
    // Multiplies by the magnitude, then negates. k comes from an int, so -k fits in int64_t.
    if (k < 0)
        return negated(times_integer(m, -k));
    t_mixed_number result = m;
    // The whole part is scaled as a double, the numerator as an integer; reduce then carries. 1
    // 3/4 * 2 gives whole 2 and 6/4, reduced to 3/2 and carried to 3 1/2.
    result.whole = m.whole * static_cast<double>(k);
    if (m.numerator == 0)
        return result;
    if (__builtin_mul_overflow(m.numerator, k, &result.numerator))
        return plain(m.to_double() * static_cast<double>(k));
    result.reduce();
    return result;
}

bool is_parser_space(char c)
{
    // Only these four characters count as space for the parser; other control characters make the
    // text invalid.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Optional white space, then nothing but digits (an empty run reads as 0).
bool read_digits(const std::string& text, int64_t& value)
{
    // Leading space is skipped because the parser splits at the first space and after the slash,
    // so "3 / 8" still reads. An empty run reads 0, so "/8" reads numerator 0.
    size_t i = 0;
    while (i < text.size() && is_parser_space(text[i]))
        ++i;
    value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value within int64_t: "1000000000" fails at its tenth
        // digit.
        if (value > largest_fraction_term)
            return false;
    }
    return true;
}

// The whole text as a finite decimal below the size limit.
bool read_whole(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod also takes a sign, an exponent, or "inf" and "nan", which the isfinite test rejects;
    // the end test refuses trailing text such as "12abc".
    double w = std::strtod(text.c_str(), &end);
    if (!std::isfinite(w))
        return false;
    // Stored before the end and size tests, so a caller sees what was read even when the answer is
    // false.
    value = w;
    return end == text.c_str() + text.size() && std::fabs(w) < largest_whole;
}

std::string text_of(const t_mixed_number& m)
{
    std::string text;
    double w = m.whole;
    double t = std::trunc(w);
    // Within 1e-7 of an integer the integer is printed: 2.00000001 prints as "2". The 9.2e18 bound
    // keeps the cast inside long long.
    if (std::isfinite(w) && std::fabs(w) < 9.2e18 && std::fabs(w - t) <= 1e-7) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(t));
        text = buffer;
    } else {
        text = format_number_shortest(w).c_str();
    }
    // A space before the fraction, the one separator the parser accepts, so the text reads back:
    // "-2 1/2".
    if (m.numerator != 0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " %lld/%lld", static_cast<long long>(m.numerator),
                      static_cast<long long>(m.denominator));
        text += buffer;
    }
    return text;
}

// w truncated toward zero; NaN gives 0, values beyond the 64-bit range the
// nearest end of the range.
int64_t truncated_whole(double w)
{
    // 2^63 is a double exactly; anything at or above it would overflow the cast, while -2^63
    // itself converts exactly, so only values below it are clamped.
    const double two_to_63 = 9223372036854775808.0;
    if (std::isnan(w))
        return 0;
    if (w >= two_to_63)
        return INT64_MAX;
    if (w < -two_to_63)
        return INT64_MIN;
    return static_cast<int64_t>(w);
}

}  // namespace

// ------------------------------------------------------------ construction

t_mixed_number::t_mixed_number() : numerator(0), denominator(1), whole(0) {}

t_mixed_number::t_mixed_number(int value) : numerator(0), denominator(1), whole(value) {}

t_mixed_number::t_mixed_number(double whole_part, int numerator_part, int denominator_part)
    : t_mixed_number(whole_part, static_cast<int64_t>(numerator_part),
                     static_cast<int64_t>(denominator_part))
{
}

// A denominator of 0 or below is kept as given; to_double then ignores the fraction.
t_mixed_number::t_mixed_number(double whole_part, int64_t numerator_part, int64_t denominator_part)
    : numerator(numerator_part), denominator(denominator_part), whole(whole_part)
{
    if (denominator > 0)
        reduce();
}

t_mixed_number& t_mixed_number::operator=(double value)
{
    whole = value;
    numerator = 0;
    denominator = 1;
    return *this;
}

t_mixed_number::t_mixed_number(const t_int_mixed_number& other)
    : numerator(other.numerator), denominator(other.denominator), whole(static_cast<double>(other.whole))
{
    // Example: whole 0, numerator -1, denominator 2 gives sign 1 and the plain decimal 0 + -0.5 =
    // -0.5.
    if (numerator < 0 && denominator > 0) {
        // A negative numerator, as a value between -1 and 0 has there:
        // only a plain decimal holds such a value here.
        int sign = other.whole < 0 ? -1 : 1;
        *this = whole + sign * static_cast<double>(numerator) / static_cast<double>(denominator);
    }
}

t_mixed_number& t_mixed_number::operator=(const t_int_mixed_number& other)
{
    return *this = t_mixed_number(other);
}

t_int_mixed_number t_mixed_number::to_int_mixed_number() const
{
    t_int_mixed_number result;
    result.numerator = numerator;
    result.denominator = denominator;
    result.whole = truncated_whole(whole);
    return result;
}

double t_mixed_number::to_double() const
{
    // A denominator of 0 or below would divide by zero or flip the sign, so the fraction is
    // ignored.
    if (numerator == 0 || denominator <= 0)
        return whole;
    // -2 1/2 gives -2 + (-1) * 1/2 = -2.5.
    return whole + sign_of(whole) * static_cast<double>(numerator) / static_cast<double>(denominator);
}

bool t_mixed_number::reduce()
{
    if (denominator <= 0)
        return false;
    bool changed = false;
    // A zero numerator has gcd equal to the denominator, so 0/8 becomes 0/1.
    uint64_t g = gcd_of(magnitude(numerator), static_cast<uint64_t>(denominator));
    if (g > 1) {
        numerator /= static_cast<int64_t>(g);
        denominator /= static_cast<int64_t>(g);
        changed = true;
    }
    // Whole 1, 7/4 carries to 2 3/4. Whole -1, 5/4 carries to -2 1/4, that is -2.25 as before. A
    // negative numerator never carries.
    if (numerator >= denominator) {
        // The carry keeps the value: a negative number's fraction is subtracted.
        int sign = sign_of(whole);
        whole += sign * static_cast<double>(numerator / denominator);
        numerator %= denominator;
        changed = true;
    }
    return changed;
}

// ------------------------------------------------------------ comparisons

bool t_mixed_number::operator==(const t_mixed_number& other) const
{
    // All twelve comparison operators go through to_double, so 1/3 and 0.3333333 compare equal.
    return equal_within(to_double(), other.to_double(), size_tolerance);
}
bool t_mixed_number::operator!=(const t_mixed_number& other) const
{
    return !(*this == other);
}
bool t_mixed_number::operator<(const t_mixed_number& other) const
{
    return compare_within(to_double(), other.to_double(), size_tolerance) < 0;
}
bool t_mixed_number::operator<=(const t_mixed_number& other) const
{
    return compare_within(to_double(), other.to_double(), size_tolerance) <= 0;
}
bool t_mixed_number::operator>(const t_mixed_number& other) const
{
    return compare_within(to_double(), other.to_double(), size_tolerance) > 0;
}
bool t_mixed_number::operator>=(const t_mixed_number& other) const
{
    return compare_within(to_double(), other.to_double(), size_tolerance) >= 0;
}
bool t_mixed_number::operator==(double value) const
{
    return equal_within(to_double(), value, size_tolerance);
}
bool t_mixed_number::operator!=(double value) const
{
    return !(*this == value);
}
bool t_mixed_number::operator<(double value) const
{
    return compare_within(to_double(), value, size_tolerance) < 0;
}
bool t_mixed_number::operator<=(double value) const
{
    return compare_within(to_double(), value, size_tolerance) <= 0;
}
bool t_mixed_number::operator>(double value) const
{
    return compare_within(to_double(), value, size_tolerance) > 0;
}
bool t_mixed_number::operator>=(double value) const
{
    return compare_within(to_double(), value, size_tolerance) >= 0;
}
bool t_mixed_number::equals(const t_mixed_number& other, double tolerance) const
{
    return equal_within(to_double(), other.to_double(), tolerance);
}

bool t_mixed_number::needs_rounding(int64_t n)
{
    // reduce changes the number, so this test is not const.
    reduce();
    return numerator != 0 && denominator != n;
}

// ------------------------------------------------------------ arithmetic

t_mixed_number t_mixed_number::operator+(const t_mixed_number& other) const
{
    return combine(*this, other, +1);
}

t_mixed_number t_mixed_number::operator-(const t_mixed_number& other) const
{
    return combine(*this, other, -1);
}

t_mixed_number& t_mixed_number::operator+=(const t_mixed_number& other)
{
    // Adding a number to itself gives a plain decimal: 1 1/2 += itself gives 3.0 with no fraction.
    if (&other == this)
        *this = 2 * to_double();
    else
        *this = combine(*this, other, +1);
    return *this;
}

t_mixed_number& t_mixed_number::operator-=(const t_mixed_number& other)
{
    if (&other == this)
        *this = t_mixed_number();
    else
        *this = combine(*this, other, -1);
    return *this;
}

t_mixed_number t_mixed_number::operator*(const t_mixed_number& other) const
{
    // Only this number's fraction decides the form: 2 * 1 1/2 gives the plain 3.0.
    if (numerator == 0)
        return plain(whole * other.to_double());
    int64_t ta, tb, t, d;
    // 1 1/2 * 1 1/2 gives ta 3, tb 3, t 9, d 4, so 2 1/4. A decimal whole part or a negative
    // numerator on either side makes improper_numerator fail, giving the double product.
    if (!improper_numerator(*this, ta) || !improper_numerator(other, tb) ||
        __builtin_mul_overflow(ta, tb, &t) ||
        __builtin_mul_overflow(denominator, other.denominator, &d))
        return plain(to_double() * other.to_double());
    return from_improper(t, d);
}

t_mixed_number& t_mixed_number::operator*=(const t_mixed_number& other)
{
    *this = *this * other;
    return *this;
}

t_mixed_number t_mixed_number::operator+(double value) const
{
    // Any double operand gives a plain decimal, dropping the fraction.
    return plain(to_double() + value);
}
t_mixed_number t_mixed_number::operator-(double value) const
{
    return plain(to_double() - value);
}
t_mixed_number t_mixed_number::operator*(double value) const
{
    return plain(to_double() * value);
}
t_mixed_number& t_mixed_number::operator+=(double value)
{
    return *this = to_double() + value;
}
t_mixed_number& t_mixed_number::operator-=(double value)
{
    return *this = to_double() - value;
}
t_mixed_number& t_mixed_number::operator*=(double value)
{
    return *this = to_double() * value;
}

t_mixed_number t_mixed_number::operator*(int k) const
{
    return times_integer(*this, k);
}

t_mixed_number& t_mixed_number::operator*=(int k)
{
    // k == 1 returns the number untouched, without a reduce.
    if (k != 1)
        *this = times_integer(*this, k);
    return *this;
}

t_mixed_number t_mixed_number::operator+(int k) const
{
    t_mixed_number result = *this;
    // -1 1/2 + 2 would give whole 1 with 1/2 added, that is 1.5; the sign change sends it through
    // combine, which gives 0 1/2.
    result.whole += k;
    // When the whole part changes sign the subtracted fraction would turn
    // into an added one: work the sum out exactly instead.
    if (numerator != 0 && sign_of(result.whole) != sign_of(whole))
        return combine(*this, t_mixed_number(k), +1);
    return result;
}

t_mixed_number& t_mixed_number::operator++()
{
    // Both steps go through operator+(int), so the sign check there applies.
    return *this = *this + 1;
}

t_mixed_number& t_mixed_number::operator--()
{
    return *this = *this + (-1);
}

// ------------------------------------------------------------ fraction steps

bool round_up_to_fraction(t_mixed_number& number, int64_t n)
{
    // Reducing first makes 4/8 with n = 2 count as a denominator already equal to n.
    number.reduce();
    if (number.numerator == 0 || number.denominator == n)
        return false;
    if (n <= 0 || number.denominator <= 0 || number.numerator < 0)
        return false;
    double v = static_cast<double>(number.numerator) / static_cast<double>(number.denominator);
    double dn = static_cast<double>(n);
    // The smallest k >= 1 with v <= k / n.
    int64_t k = static_cast<int64_t>(std::ceil(v * dn));
    if (k < 1)
        k = 1;
    if (k > n)
        k = n;
    while (k > 1 && v <= static_cast<double>(k - 1) / dn)
        --k;
    while (k < n && v > static_cast<double>(k) / dn)
        ++k;
    number.numerator = k;
    number.denominator = n;
    // A fraction that rounds up to n/n is carried into the whole part away from zero: 2 15/16 with
    // n = 8 becomes 3, -2 15/16 becomes -3. The denominator stays n.
    if (k == n) {
        number.whole += sign_of(number.whole);
        number.numerator = 0;
    } else {
        number.reduce();
    }
    return true;
}

bool round_down_to_fraction(t_mixed_number& number, int64_t n)
{
    number.reduce();
    if (number.numerator == 0 || number.denominator == n)
        return false;
    if (n <= 0 || number.denominator <= 0 || number.numerator < 0)
        return false;
    double v = static_cast<double>(number.numerator) / static_cast<double>(number.denominator);
    double dn = static_cast<double>(n);
    // The largest k below n with k / n <= v.
    int64_t k = static_cast<int64_t>(std::floor(v * dn));
    if (k > n - 1)
        k = n - 1;
    if (k < 0)
        k = 0;
    while (k > 0 && static_cast<double>(k) / dn > v)
        --k;
    while (k + 1 <= n - 1 && static_cast<double>(k + 1) / dn <= v)
        ++k;
    number.numerator = k;
    number.denominator = n;
    if (k != 0)
        number.reduce();
    return true;
}

bool t_mixed_number::round_up(int64_t n)
{
    return round_up_to_fraction(*this, n);
}

bool t_mixed_number::round_down(int64_t n)
{
    return round_down_to_fraction(*this, n);
}

void t_mixed_number::to_fraction(double d)
{
    if (numerator != 0)
        return;
    double w = whole;
    if (!std::isfinite(w) || !std::isfinite(d) || d < 1 || d > 1e9)
        return;
    double t = std::trunc(w);
    if (t == 0 && w < 0)
        return;  // between -1 and 0 only a plain decimal holds the value
    // The fraction is taken from the magnitude: a negative number subtracts it.
    double fraction = std::fabs(w - t);
    whole = t;
    numerator = static_cast<int64_t>(std::floor(fraction * d + 0.5));
    denominator = static_cast<int64_t>(d);
    reduce();
}

bool t_mixed_number::fits_fraction_step(int64_t n, double d) const
{
    if (numerator != 0)
        return true;
    if (n <= 0)
        return false;
    t_mixed_number converted = *this;
    converted.to_fraction(d);
    // Example: 2.3 with d = 16 gives 5/16, f 0.3125; for n = 8 the nearest step is 3, and neither
    // 2/8, 3/8 nor 4/8 lies within 1e-6, so false.
    double f = converted.numerator == 0 || converted.denominator <= 0
                   ? 0.0
                   : static_cast<double>(converted.numerator) / static_cast<double>(converted.denominator);
    double dn = static_cast<double>(n);
    int64_t nearest = static_cast<int64_t>(std::floor(f * dn + 0.5));
    // Only steps 0..n-1 count, and only the nearest step and its neighbours are tested, to absorb
    // rounding in floor.
    for (int64_t i = nearest - 1; i <= nearest + 1; ++i)
        if (i >= 0 && i <= n - 1 && equal_within(f, static_cast<double>(i) / dn, size_tolerance))
            return true;
    return false;
}

// ------------------------------------------------------------ text

t_string mixed_number_to_string(const t_mixed_number& number)
{
    return t_string(text_of(number).c_str());
}

t_string mixed_number_to_new_text(const t_mixed_number& number)
{
    return mixed_number_to_string(number);
}

int mixed_number_to_text(const t_mixed_number& number, char* buffer, size_t capacity)
{
    std::string text = text_of(number);
    if (buffer && capacity > 0) {
        // Copies at most capacity - 1 bytes and always terminates. The full length is returned, so
        // a return at or above capacity means the text was cut.
        size_t n = text.size() < capacity ? text.size() : capacity - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

std::wstring mixed_number_to_wide_text(const t_mixed_number& number)
{
    std::string text = text_of(number);  // plain ASCII
    return std::wstring(text.begin(), text.end());
}

bool parse_mixed_number(t_mixed_number& number, const char* text)
{
    // A null text counts as success and leaves the number as it was.
    if (!text)
        return true;
    size_t begin = 0;
    size_t end = std::strlen(text);
    while (begin < end && is_parser_space(text[begin]))
        ++begin;
    while (end > begin && is_parser_space(text[end - 1]))
        --end;
    if (begin == end)
        return true;  // blank: the number keeps its value
    std::string s(text + begin, end - begin);
    // Reset only once the text is known not to be blank; a failed parse therefore leaves what was
    // read, not the old value.
    number = t_mixed_number();

    size_t slash = s.find('/');
    // Without a slash the whole text must be one decimal, so "12 3" fails at the space.
    if (slash == std::string::npos) {
        double w = 0;
        bool ok = read_whole(s, w);
        number.whole = w;
        return ok;
    }

    int64_t denominator = 0;
    // A bad or zero denominator leaves the field at 1 from the reset, and reading goes on, so the
    // other fields still hold what was read.
    bool ok = read_digits(s.substr(slash + 1), denominator) && denominator != 0;
    if (ok)
        number.denominator = denominator;

    std::string before = s.substr(0, slash);
    // Spaces before the slash are dropped, so "12 3 /8" reads like "12 3/8".
    while (!before.empty() && is_parser_space(before.back()))
        before.pop_back();
    // The first space splits whole part from numerator: "12 3/8" gives "12" and "3". A tab is no
    // separator: "12\t3/8" leaves "12\t3" as numerator text, which fails.
    size_t space = before.find(' ');
    std::string numerator_text = before;
    if (space != std::string::npos) {
        double w = 0;
        if (!read_whole(before.substr(0, space), w))
            ok = false;
        number.whole = w;
        numerator_text = before.substr(space + 1);
    }
    int64_t numerator = 0;
    if (!read_digits(numerator_text, numerator))
        ok = false;
    number.numerator = numerator;
    return ok;
}

bool parse_mixed_number_wide(t_mixed_number& number, const wchar_t* text)
{
    if (!text)
        return true;
    // The text form is plain ASCII; any other character makes the text invalid.
    std::string narrow;
    bool ascii = true;
    // After the first non-ASCII character every later one becomes '?', so the text still parses
    // and fills the fields, but the answer is false.
    for (const wchar_t* p = text; *p; ++p) {
        if (static_cast<unsigned long>(*p) > 127)
            ascii = false;
        narrow += ascii ? static_cast<char>(*p) : '?';
    }
    bool ok = parse_mixed_number(number, narrow.c_str());
    return ok && ascii;
}

int parse_and_classify_mixed_number_wide(t_mixed_number& number, const wchar_t* text)
{
    // The reset is needed because a blank text leaves the number unchanged; blank text thus reads
    // as zero and is classed as an integer.
    number = t_mixed_number();  // a blank text reads as zero
    if (!parse_mixed_number_wide(number, text))
        return mixed_number_text_invalid;
    if (number.numerator != 0)
        return mixed_number_text_fraction;
    // A fraction of 0, as in "2 0/8", leaves numerator 0, so the whole part decides: integer.
    if (equal_within(number.whole, std::round(number.whole), size_tolerance))
        return mixed_number_text_integer;
    return mixed_number_text_decimal;
}

bool reserved_check_mixed_number_text(const char*)
{
    return true;
}
