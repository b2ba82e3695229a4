#ifndef TREVALO_FOUNDATION_MIXED_NUMBER_H
#define TREVALO_FOUNDATION_MIXED_NUMBER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/own_string.h"

struct t_int_mixed_number;

// A size: either a plain decimal held in whole (numerator 0), or a whole
// part with an exact fraction such as 12 3/8.
// Value = whole + s * numerator / denominator, s = sign_of(whole): a negative
// number keeps a positive fraction that is subtracted (-2 1/2 is whole -2,
// numerator 1, denominator 2). Comparisons use a tolerance of 1e-6.
struct t_mixed_number {
    int64_t numerator;
    int64_t denominator;
    double whole;

    t_mixed_number();                // zero
    t_mixed_number(int value);       // whole number
    t_mixed_number(double) = delete; // assign a double instead (plain decimal)
    t_mixed_number(double whole_part, int numerator_part, int denominator_part);  // reduced
    t_mixed_number(double whole_part, int64_t numerator_part, int64_t denominator_part);
    t_mixed_number(const t_mixed_number& other) = default;
    t_mixed_number& operator=(const t_mixed_number& other) = default;
    t_mixed_number& operator=(double value);  // the plain decimal
    // From the integer type: numerator and denominator copied, the whole part
    // as a double. A negative numerator (a value between -1 and 0 there)
    // gives the plain decimal of the value, the only form that holds it here.
    explicit t_mixed_number(const t_int_mixed_number& other);
    t_mixed_number& operator=(const t_int_mixed_number& other);
    // To the integer type: numerator and denominator copied, the whole part
    // truncated toward zero (NaN gives 0, a whole part beyond the 64-bit
    // range the nearest end of the range).
    t_int_mixed_number to_int_mixed_number() const;

    bool has_fraction() const { return numerator != 0; }
    double to_double() const;

    // Divides by the greatest common divisor and carries a whole numerator
    // into the whole part; a denominator of 0 or below is left alone.
    // Answers whether it divided by a divisor above 1 or carried.
    bool reduce();

    bool operator==(const t_mixed_number& other) const;
    bool operator!=(const t_mixed_number& other) const;
    bool operator<(const t_mixed_number& other) const;
    bool operator<=(const t_mixed_number& other) const;
    bool operator>(const t_mixed_number& other) const;
    bool operator>=(const t_mixed_number& other) const;
    bool operator==(double value) const;
    bool operator!=(double value) const;
    bool operator<(double value) const;
    bool operator<=(double value) const;
    bool operator>(double value) const;
    bool operator>=(double value) const;
    bool equals(const t_mixed_number& other, double tolerance) const;
    // Reduces, then answers whether a fraction with a denominator other than n remains.
    bool needs_rounding(int64_t n);

    // Sum and difference keep the fraction exactly; a number added to itself
    // in place becomes the plain decimal twice its value, subtracted from
    // itself it becomes zero. When the integers would overflow the result is
    // the plain decimal.
    t_mixed_number operator+(const t_mixed_number& other) const;
    t_mixed_number operator-(const t_mixed_number& other) const;
    t_mixed_number& operator+=(const t_mixed_number& other);
    t_mixed_number& operator-=(const t_mixed_number& other);
    // Product: when this number has no fraction, the plain decimal
    // whole * other; otherwise exact in fractions when both whole parts are
    // integers, else (or on overflow) the plain decimal product.
    t_mixed_number operator*(const t_mixed_number& other) const;
    t_mixed_number& operator*=(const t_mixed_number& other);  // same as a = a * b

    t_mixed_number operator+(double value) const;  // plain decimals
    t_mixed_number operator-(double value) const;
    t_mixed_number operator*(double value) const;
    t_mixed_number& operator+=(double value);
    t_mixed_number& operator-=(double value);
    t_mixed_number& operator*=(double value);

    t_mixed_number operator*(int k) const;  // whole * k, numerator * k, reduced
    t_mixed_number& operator*=(int k);
    t_mixed_number operator+(int k) const;  // whole + k, fraction kept
    t_mixed_number& operator++();  // whole + 1
    t_mixed_number& operator--();  // whole - 1

    // Fraction steps (n = 2, 4, 8, 16 or 32): see round_up_to_fraction.
    bool round_up(int64_t n);
    bool round_down(int64_t n);
    // A plain decimal becomes whole + a fraction over d (rounded to the
    // nearest 1/d, reduced); a number with a fraction is left alone.
    void to_fraction(double d);
    // Whether to_fraction(d) would give a multiple of 1/n; true for a number
    // that already has a fraction. The number is not changed.
    bool fits_fraction_step(int64_t n, double d) const;
};

// Rounds the fraction up (down) to a multiple of 1/n. A number without a
// fraction, or whose denominator already is n, is only reduced and the answer
// is false; otherwise the answer is true.
bool round_up_to_fraction(t_mixed_number& number, int64_t n);
bool round_down_to_fraction(t_mixed_number& number, int64_t n);

// Text form: the whole part ("%lld" when it lies within 1e-7 of an integer,
// else the shortest decimal), then " numerator/denominator" when there is a
// fraction: "12", "12.5", "12 1/2", "0 3/8", "-2 1/2".
t_string mixed_number_to_string(const t_mixed_number& number);
t_string mixed_number_to_new_text(const t_mixed_number& number);
// Into a caller's buffer, never more than capacity bytes (cut short but
// terminated). Returns the full length of the text. 100 bytes serve every
// size below 1e15.
int mixed_number_to_text(const t_mixed_number& number, char* buffer, size_t capacity);
std::wstring mixed_number_to_wide_text(const t_mixed_number& number);

// Reads the text form. A null, empty or blank text answers true and leaves
// the number unchanged. Otherwise the fields keep what was read, unreduced
// ("6/8" stays 6/8). Only a space separates the whole part from the fraction;
// the numerator and denominator are plain digits (at most 9), the denominator
// not 0; the whole part must be finite and below 1e15 in magnitude.
bool parse_mixed_number(t_mixed_number& number, const char* text);
bool parse_mixed_number_wide(t_mixed_number& number, const wchar_t* text);

// Kinds of number that parse_and_classify_mixed_number_wide reports.
enum {
    mixed_number_text_invalid = -1,
    mixed_number_text_fraction = 0,  // a fraction was read (numerator not 0)
    mixed_number_text_decimal = 1,
    mixed_number_text_integer = 2,  // a decimal within 1e-6 of the integer nearest to it
};

// Reads a wide text like parse_mixed_number_wide and answers its kind, or
// mixed_number_text_invalid when the text is not valid (the number then holds
// what was read). A null, empty or blank text sets the number to zero, an
// integer.
int parse_and_classify_mixed_number_wide(t_mixed_number& number, const wchar_t* text);

// Kept beside the readers for callers that check a text before reading it:
// it accepts every text, also a null one.
bool reserved_check_mixed_number_text(const char* text);

#endif
