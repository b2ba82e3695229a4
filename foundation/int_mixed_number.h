#ifndef TREVALO_FOUNDATION_INT_MIXED_NUMBER_H
#define TREVALO_FOUNDATION_INT_MIXED_NUMBER_H

#include <cstdint>
#include <string>

#include "foundation/own_string.h"

// An exact fraction with an integer whole part, the twin of t_mixed_number
// for work that must not round: value = whole + s * numerator / denominator,
// s = -1 when whole < 0, else +1 (-2 1/2 is whole -2, numerator 1,
// denominator 2).
//
// Normal form, which every operation below gives: denominator >= 1, no
// common factor, denominator 1 when there is no fraction, and
// 0 <= numerator < denominator, except for a value between -1 and 0, which
// keeps whole 0 and a negative numerator (-1/2 is 0 -1/2).
//
// Arithmetic is exact. A result beyond the 64-bit range of the whole part
// becomes the nearest end of that range with no fraction; a fraction whose
// reduced denominator does not fit 64 bits is replaced by one over a
// denominator that fits (an error below 1e-18). A denominator of 0 or below is never
// divided by: reduce() leaves such a number alone and the other operations
// read it as its whole part.
struct t_int_mixed_number {
    int64_t numerator;
    int64_t denominator;
    int64_t whole;

    t_int_mixed_number();               // zero
    t_int_mixed_number(int64_t value);  // whole number
    t_int_mixed_number(int64_t whole_part, int numerator_part, int denominator_part);  // reduced
    t_int_mixed_number(int64_t whole_part, int64_t numerator_part, int64_t denominator_part);
    t_int_mixed_number(const t_int_mixed_number& other) = default;
    t_int_mixed_number& operator=(const t_int_mixed_number& other) = default;

    // Brings the number to normal form keeping its value; answers whether a
    // field changed. A denominator of 0 or below is left alone (false).
    bool reduce();

    // Exact comparisons of the values (2 2/4 equals 2 1/2).
    bool operator==(const t_int_mixed_number& other) const;
    bool operator!=(const t_int_mixed_number& other) const;
    bool operator<(const t_int_mixed_number& other) const;
    bool operator<=(const t_int_mixed_number& other) const;
    bool operator>(const t_int_mixed_number& other) const;
    bool operator>=(const t_int_mixed_number& other) const;

    t_int_mixed_number operator+(const t_int_mixed_number& other) const;
    t_int_mixed_number operator-(const t_int_mixed_number& other) const;
    t_int_mixed_number& operator+=(const t_int_mixed_number& other);
    t_int_mixed_number& operator-=(const t_int_mixed_number& other);
    t_int_mixed_number operator*(const t_int_mixed_number& other) const;
    t_int_mixed_number& operator*=(const t_int_mixed_number& other);

    t_int_mixed_number operator*(int64_t k) const;
    t_int_mixed_number& operator*=(int64_t k);
    // Dividing by 0 gives the nearest end of the range in the direction of
    // the number's sign (zero stays zero).
    t_int_mixed_number operator/(int64_t k) const;
    t_int_mixed_number& operator/=(int64_t k);

    t_int_mixed_number& operator++();  // plus 1
    t_int_mixed_number& operator--();  // minus 1
};

// Text form: "%lld" of the whole part, then " %lld/%lld" when there is a
// fraction: "12", "12 3/8", "-2 1/2", "0 3/8", "0 -1/2".
t_string int_mixed_number_to_string(const t_int_mixed_number& number);
std::wstring int_mixed_number_to_wide_text(const t_int_mixed_number& number);

// Reads the text form. A null, empty or blank text (space, tab, line feed,
// carriage return) answers true and leaves the number unchanged; surrounding
// blanks are ignored. Otherwise the fields keep what was read, unreduced
// ("6/8" stays 6/8). Only a space separates the whole part from the fraction
// and the whole part must end at it. The whole part may carry a sign; the
// numerator a minus sign only when the whole part is absent or 0 ("0 -1/2",
// "-1/2"), and "-0 1/2" reads as minus one half; the denominator is digits
// and at least 1. Every part must fit 64 bits.
bool parse_int_mixed_number_wide(t_int_mixed_number& number, const wchar_t* text);

#endif
