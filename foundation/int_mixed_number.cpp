/*
 * Implements exact arithmetic on mixed numbers using 128-bit integers. Each operation first turns
 * its operands into a floor-and-remainder form (exact_of), where signs and carries are simple. It
 * then works on that form and brings the result back to the stored sign convention with
 * normal_form. normal_form reduces the fraction, shrinks an over-wide denominator and saturates at
 * the 64-bit ends. Comparisons look at floor parts first and then at cross-multiplied remainders,
 * so equal values held in different fields compare equal; the text half prints with snprintf and
 * reads each piece with a strict digit reader.
 */
#include "foundation/int_mixed_number.h"

#include <cstdio>

namespace {

// 128-bit intermediates hold every product of two 64-bit fields exactly.
typedef __int128 t_wide;
typedef unsigned __int128 t_uwide;

const t_wide largest_whole = INT64_MAX;
const t_wide smallest_whole = INT64_MIN;
// The floor of the smallest value a number holds: INT64_MIN and a fraction.
const t_wide smallest_floor = smallest_whole - 1;

// A value as floor_part + rest / denominator, 0 <= rest < denominator.
struct t_exact {
    t_wide floor_part;
    t_uwide rest;
    t_uwide denominator;
};

// Euclid's algorithm. gcd_of(0, d) answers d, so a zero remainder reduces the denominator to 1.
t_uwide gcd_of(t_uwide a, t_uwide b)
{
    while (b != 0) {
        t_uwide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Counts bits up to the highest set one: 0 for 0, 63 for INT64_MAX.
int bit_length(t_uwide v)
{
    int bits = 0;
    while (v != 0) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// t / d with d > 0, both below 2^127 in magnitude, rounded toward minus infinity.
t_exact exact_ratio(t_wide t, t_uwide d)
{
    t_wide sd = static_cast<t_wide>(d);
    t_wide q = t / sd;
    t_wide r = t % sd;
    // C++ division truncates toward zero, so a negative remainder is moved into range by borrowing
    // one from the quotient. For example, -7 / 2 gives q -3, r -1, which is corrected to q -4, r
    // 1, since -4 + 1/2 = -3.5.
    if (r < 0) {
        r += sd;
        q -= 1;
    }
    return t_exact{q, static_cast<t_uwide>(r), d};
}

t_exact exact_whole(t_wide w)
{
    return t_exact{w, 0, 1};
}

// The numerator's sign comes from the whole part alone, so a whole part of 0 adds its numerator as
// it stands; this is how 0 -1/2 reads as minus one half.
int sign_rule(int64_t whole)
{
    return whole < 0 ? -1 : 1;
}

// The value of a number's fields. A denominator of 0 or below counts as the
// whole part alone; a value beyond what a number holds is held at the nearest
// end of the range, so that every later product stays below 2^127.
t_exact exact_of(const t_int_mixed_number& m)
{
    if (m.denominator <= 0)
        return exact_whole(m.whole);
    // Example: -2 1/2 gives -2*2 - 1 = -5 over 2, which exact_ratio turns into floor -3, rest 1,
    // that is -3 + 1/2.
    t_wide numerator = sign_rule(m.whole) < 0 ? -static_cast<t_wide>(m.numerator) : m.numerator;
    t_exact e = exact_ratio(static_cast<t_wide>(m.whole) * m.denominator + numerator,
                            static_cast<t_uwide>(m.denominator));
    if (e.floor_part > largest_whole)
        return exact_whole(largest_whole);
    if (e.floor_part < smallest_floor)
        return exact_whole(smallest_whole);
    return e;
}

t_int_mixed_number saturated(bool positive)
{
    t_int_mixed_number m;
    m.whole = positive ? INT64_MAX : INT64_MIN;
    return m;
}

// The normal form of an exact value.
t_int_mixed_number normal_form(t_exact e)
{
    t_wide floor_part = e.floor_part;
    t_uwide rest = e.rest;
    t_uwide denominator = e.denominator;
    // Reducing first may bring the denominator back within 64 bits, which avoids the rounding
    // below.
    t_uwide g = gcd_of(rest, denominator);
    rest /= g;
    denominator /= g;
    if (denominator > static_cast<t_uwide>(INT64_MAX)) {
        // A fraction over a denominator that fits: both terms shifted right,
        // the numerator rounded to nearest; the error stays below 2 / 2^62.
        int shift = bit_length(denominator) - 63;
        denominator >>= shift;
        // Adding half of the dropped unit before shifting rounds to nearest. A rest that rounds up
        // to the whole denominator carries one into the floor part.
        rest = (rest + (t_uwide(1) << (shift - 1))) >> shift;
        if (rest >= denominator) {
            floor_part += 1;
            rest = 0;
        }
        g = gcd_of(rest, denominator);
        rest /= g;
        denominator /= g;
    }

    t_wide whole;
    t_wide numerator;
    // Converts back from floor form to the stored convention. Floor -3 with rest 1 over 2 gives
    // whole -2 and numerator 2 - 1 = 1, that is -2 1/2. Floor -1 with rest 1 over 2 gives 0 -1/2.
    if (rest == 0) {
        whole = floor_part;
        numerator = 0;
        denominator = 1;
    } else if (floor_part >= 0) {
        whole = floor_part;
        numerator = static_cast<t_wide>(rest);
    } else if (floor_part == -1) {
        // Between -1 and 0: whole 0 with a negative numerator.
        whole = 0;
        numerator = -static_cast<t_wide>(denominator - rest);
    } else {
        // A negative whole part subtracts its fraction.
        whole = floor_part + 1;
        numerator = static_cast<t_wide>(denominator - rest);
    }
    // The range check comes after the conversion because the end of the range depends on it. A
    // floor of INT64_MIN - 1 with a fraction becomes a whole of INT64_MIN, while the same floor
    // with no fraction falls outside and saturates.
    if (whole > largest_whole)
        return saturated(true);
    if (whole < smallest_whole)
        return saturated(false);
    t_int_mixed_number m;
    m.whole = static_cast<int64_t>(whole);
    m.numerator = static_cast<int64_t>(numerator);
    m.denominator = static_cast<int64_t>(denominator);
    return m;
}

// a + sign * b.
t_int_mixed_number combine(const t_int_mixed_number& a, const t_int_mixed_number& b, int sign)
{
    t_exact x = exact_of(a);
    t_exact y = exact_of(b);
    // Each cross product stays below 2^126.
    t_wide ra = static_cast<t_wide>(x.rest * y.denominator);
    t_wide rb = static_cast<t_wide>(y.rest * x.denominator);
    // The remainders are added or subtracted over the common denominator, and the floor of that
    // result (0 or 1 for a sum, -1 or 0 for a difference) carries into the floor parts. For
    // example, 1/2 + 1/3 gives 3 + 2 = 5 over 6, floor 0, and 1/2 - 2/3 gives 3 - 4 = -1 over 6,
    // floor -1, rest 5.
    t_exact fraction = exact_ratio(sign > 0 ? ra + rb : ra - rb, x.denominator * y.denominator);
    t_wide floor_part = sign > 0 ? x.floor_part + y.floor_part : x.floor_part - y.floor_part;
    fraction.floor_part += floor_part;
    return normal_form(fraction);
}

int compare(const t_int_mixed_number& a, const t_int_mixed_number& b)
{
    t_exact x = exact_of(a);
    t_exact y = exact_of(b);
    if (x.floor_part != y.floor_part)
        return x.floor_part < y.floor_part ? -1 : 1;
    // With equal floor parts, both remainders lie in [0, 1), so cross-multiplying decides the
    // order with no division or reduction.
    t_uwide left = x.rest * y.denominator;
    t_uwide right = y.rest * x.denominator;
    if (left == right)
        return 0;
    return left < right ? -1 : 1;
}

t_int_mixed_number times_integer(const t_int_mixed_number& m, int64_t k)
{
    t_exact x = exact_of(m);
    // The remainder times k may be negative or reach past the denominator; exact_ratio folds it
    // back into [0, denominator), and its quotient adds to floor_part * k.
    t_exact fraction = exact_ratio(static_cast<t_wide>(x.rest) * k, x.denominator);
    fraction.floor_part += x.floor_part * k;
    return normal_form(fraction);
}

std::string text_of(const t_int_mixed_number& m)
{
    // Three 20-character integers, a space and a slash fit within the 80 bytes.
    char buffer[80];
    if (m.numerator != 0)
        std::snprintf(buffer, sizeof buffer, "%lld %lld/%lld", static_cast<long long>(m.whole),
                      static_cast<long long>(m.numerator), static_cast<long long>(m.denominator));
    else
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(m.whole));
    return buffer;
}

bool is_blank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// Optional blanks, an optional sign when `signed_text` (sign: -1, 0 for none,
// +1), then nothing but ASCII digits, at least one; false as well when the
// value does not fit 64 bits.
bool read_integer(const std::wstring& text, bool signed_text, int64_t& value, int& sign)
{
    size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    sign = 0;
    if (signed_text && i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        sign = text[i] == L'-' ? -1 : 1;
        ++i;
    }
    // A text of only blanks, or a lone sign, has no digits and fails.
    if (i == text.size())
        return false;
    // The magnitude of INT64_MIN is one more than INT64_MAX, so a minus sign raises the limit to
    // 2^63. The check before each step refuses any digit that would pass the limit, so
    // 9223372036854775808 is accepted only after a minus sign.
    const uint64_t limit = sign < 0 ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
    uint64_t magnitude = 0;
    // Blanks are skipped only in front, so anything after the digits, blanks included, fails.
    for (; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        uint64_t digit = static_cast<uint64_t>(c - L'0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    // 0 - magnitude is computed in unsigned arithmetic, so a magnitude of 2^63 becomes INT64_MIN
    // without a signed overflow.
    value = sign < 0 ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

}  // namespace

// ------------------------------------------------------------ construction

t_int_mixed_number::t_int_mixed_number() : numerator(0), denominator(1), whole(0) {}

t_int_mixed_number::t_int_mixed_number(int64_t value) : numerator(0), denominator(1), whole(value) {}

t_int_mixed_number::t_int_mixed_number(int64_t whole_part, int numerator_part, int denominator_part)
    : t_int_mixed_number(whole_part, static_cast<int64_t>(numerator_part), static_cast<int64_t>(denominator_part))
{
}

t_int_mixed_number::t_int_mixed_number(int64_t whole_part, int64_t numerator_part, int64_t denominator_part)
    : numerator(numerator_part), denominator(denominator_part), whole(whole_part)
{
    // A denominator of 0 or below keeps the fields as given, since reduce leaves such a number
    // alone.
    reduce();
}

bool t_int_mixed_number::reduce()
{
    if (denominator <= 0)
        return false;
    t_int_mixed_number normal = normal_form(exact_of(*this));
    // Compares fields, not values: 2 2/4 and 2 1/2 are equal values, but the call on 2 2/4 answers
    // true.
    bool changed = normal.whole != whole || normal.numerator != numerator || normal.denominator != denominator;
    *this = normal;
    return changed;
}

// ------------------------------------------------------------ comparisons

bool t_int_mixed_number::operator==(const t_int_mixed_number& other) const
{
    return compare(*this, other) == 0;
}
bool t_int_mixed_number::operator!=(const t_int_mixed_number& other) const
{
    return compare(*this, other) != 0;
}
bool t_int_mixed_number::operator<(const t_int_mixed_number& other) const
{
    return compare(*this, other) < 0;
}
bool t_int_mixed_number::operator<=(const t_int_mixed_number& other) const
{
    return compare(*this, other) <= 0;
}
bool t_int_mixed_number::operator>(const t_int_mixed_number& other) const
{
    return compare(*this, other) > 0;
}
bool t_int_mixed_number::operator>=(const t_int_mixed_number& other) const
{
    return compare(*this, other) >= 0;
}

// ------------------------------------------------------------ arithmetic

t_int_mixed_number t_int_mixed_number::operator+(const t_int_mixed_number& other) const
{
    return combine(*this, other, +1);
}

t_int_mixed_number t_int_mixed_number::operator-(const t_int_mixed_number& other) const
{
    return combine(*this, other, -1);
}

t_int_mixed_number& t_int_mixed_number::operator+=(const t_int_mixed_number& other)
{
    return *this = combine(*this, other, +1);
}

t_int_mixed_number& t_int_mixed_number::operator-=(const t_int_mixed_number& other)
{
    return *this = combine(*this, other, -1);
}

t_int_mixed_number t_int_mixed_number::operator*(const t_int_mixed_number& other) const
{
    // (fa + ra/da)(fb + rb/db) = fa fb + fa rb/db + fb ra/da + ra rb/(da db);
    // with |fa|, |fb| <= 2^63 + 1 and ra < da, rb < db below 2^63 no term
    // overflows and the fraction's numerator stays below 3 da db < 2^128.
    t_exact x = exact_of(*this);
    t_exact y = exact_of(other);
    t_exact left = exact_ratio(x.floor_part * static_cast<t_wide>(y.rest), y.denominator);
    t_exact right = exact_ratio(y.floor_part * static_cast<t_wide>(x.rest), x.denominator);
    t_uwide denominator = x.denominator * y.denominator;
    // The three remainder terms are brought over da db. Their quotient joins the floor parts, and
    // their remainder becomes the fraction.
    t_uwide fraction = left.rest * x.denominator + right.rest * y.denominator + x.rest * y.rest;
    t_exact result;
    result.floor_part = x.floor_part * y.floor_part + left.floor_part + right.floor_part +
                        static_cast<t_wide>(fraction / denominator);
    result.rest = fraction % denominator;
    result.denominator = denominator;
    return normal_form(result);
}

t_int_mixed_number& t_int_mixed_number::operator*=(const t_int_mixed_number& other)
{
    return *this = *this * other;
}

t_int_mixed_number t_int_mixed_number::operator*(int64_t k) const
{
    return times_integer(*this, k);
}

t_int_mixed_number& t_int_mixed_number::operator*=(int64_t k)
{
    return *this = times_integer(*this, k);
}

t_int_mixed_number t_int_mixed_number::operator/(int64_t k) const
{
    t_exact x = exact_of(*this);
    // Zero divided by zero stays zero. Any other value goes to the end of the range in its sign's
    // direction, judged by the floor part, so -1/2 (floor -1) goes to INT64_MIN.
    if (k == 0) {
        if (x.floor_part == 0 && x.rest == 0)
            return t_int_mixed_number();
        return saturated(x.floor_part >= 0);
    }
    // The improper numerator over denominator * k, the sign moved up.
    t_wide improper = x.floor_part * static_cast<t_wide>(x.denominator) + static_cast<t_wide>(x.rest);
    // Example: 2 1/2 / -3 gives improper 5 over 2, and moving the sign to the numerator gives -5
    // over 6. That is floor -1, rest 1, whose normal form is 0 -5/6.
    t_wide divisor = k;
    if (divisor < 0) {
        divisor = -divisor;
        improper = -improper;
    }
    return normal_form(exact_ratio(improper, x.denominator * static_cast<t_uwide>(divisor)));
}

t_int_mixed_number& t_int_mixed_number::operator/=(int64_t k)
{
    return *this = *this / k;
}

t_int_mixed_number& t_int_mixed_number::operator++()
{
    return *this = combine(*this, t_int_mixed_number(1), +1);
}

t_int_mixed_number& t_int_mixed_number::operator--()
{
    return *this = combine(*this, t_int_mixed_number(1), -1);
}

// ------------------------------------------------------------ text

t_string int_mixed_number_to_string(const t_int_mixed_number& number)
{
    return t_string(text_of(number).c_str());
}

std::wstring int_mixed_number_to_wide_text(const t_int_mixed_number& number)
{
    std::string text = text_of(number);  // plain ASCII
    return std::wstring(text.begin(), text.end());
}

bool parse_int_mixed_number_wide(t_int_mixed_number& number, const wchar_t* text)
{
    if (!text)
        return true;
    std::wstring s(text);
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && is_blank(s[begin]))
        ++begin;
    while (end > begin && is_blank(s[end - 1]))
        --end;
    if (begin == end)
        return true;  // blank: the number keeps its value
    s = s.substr(begin, end - begin);
    // Only a nonblank text resets the number, so parts not named in the text read as whole 0,
    // numerator 0, denominator 1.
    number = t_int_mixed_number();

    int sign = 0;
    size_t slash = s.find(L'/');
    // With no slash, the whole text is one signed integer, and a space inside it fails as a
    // non-digit.
    if (slash == std::wstring::npos)
        return read_integer(s, true, number.whole, sign);

    int64_t denominator = 0;
    // The denominator is read unsigned, so a sign in front of it counts as a non-digit. Failures
    // are gathered in ok rather than returned, so reading goes on and the function answers false
    // at the end.
    bool ok = read_integer(s.substr(slash + 1), false, denominator, sign) && denominator >= 1;
    if (ok)
        number.denominator = denominator;

    // Blanks before the slash are trimmed, so 3 /8 still reads.
    std::wstring before = s.substr(0, slash);
    while (!before.empty() && is_blank(before.back()))
        before.pop_back();
    // The first space splits the whole part from the numerator: 2 3/8 reads as whole 2 and
    // numerator 3, while 3/8 has no space and is read as the numerator alone.
    size_t space = before.find(L' ');
    std::wstring numerator_text = before;
    int whole_sign = 0;
    if (space != std::wstring::npos) {
        if (!read_integer(before.substr(0, space), true, number.whole, whole_sign))
            ok = false;
        numerator_text = before.substr(space + 1);
    }
    if (!numerator_text.empty()) {
        int numerator_sign = 0;
        // A plus sign on the numerator is always refused. A minus sign is refused after a nonzero
        // whole or a minus-signed whole, so 2 -1/2 and -0 -1/2 both fail.
        if (!read_integer(numerator_text, true, number.numerator, numerator_sign))
            ok = false;
        // A signed numerator writes a value between -1 and 0 ("0 -1/2").
        if (numerator_sign > 0 || (numerator_sign < 0 && (number.whole != 0 || whole_sign < 0)))
            ok = false;
    }
    if (whole_sign < 0 && number.whole == 0)
        number.numerator = -number.numerator;  // "-0 1/2" is minus one half
    return ok;
}
