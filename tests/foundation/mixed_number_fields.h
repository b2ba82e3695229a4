// Field-level helpers for the tests of both fraction types.
#ifndef TREVALO_TESTS_FOUNDATION_MIXED_NUMBER_FIELDS_H
#define TREVALO_TESTS_FOUNDATION_MIXED_NUMBER_FIELDS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/int_mixed_number.h"

// A number with its fields as given, without the constructors' reduction.
template <typename Number, typename Whole>
Number with_fields(Whole whole, int64_t numerator, int64_t denominator)
{
    // Default-constructs, then overwrites each field, so a test can build values such as 2 6/8
    // that the constructors would reduce or carry.
    Number m;
    m.whole = whole;
    m.numerator = numerator;
    m.denominator = denominator;
    return m;
}

inline t_int_mixed_number int_mixed(int64_t whole, int64_t numerator, int64_t denominator)
{
    return with_fields<t_int_mixed_number>(whole, numerator, denominator);
}

inline std::string int_text(const t_int_mixed_number& m)
{
    // The owned text is copied into a std::string within the same statement, before the temporary
    // returned by int_mixed_number_to_string is destroyed.
    return int_mixed_number_to_string(m).c_str();
}

// Each mismatch streams the whole number's text, so a failure shows the value and not just one
// field.
inline void expect_int_fields(const t_int_mixed_number& m, int64_t whole, int64_t numerator, int64_t denominator)
{
    EXPECT_EQ(m.whole, whole) << int_text(m);
    EXPECT_EQ(m.numerator, numerator) << int_text(m);
    EXPECT_EQ(m.denominator, denominator) << int_text(m);
}

#endif
