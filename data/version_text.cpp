#include "data/version_text.h"

#include <climits>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the leading integer of one part (the bytes up to the next dot or the
// end). Answers false when the part holds no number or the number does not
// fit an int. `position` is left at the end of the part.
bool read_part(const char*& position, int& value)
{
    const char* p = position;
    while (is_blank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    bool any_digit = false;
    bool fits = true;
    long long number = 0;  // grows only while it fits an int, so it never overflows
    while (*p >= '0' && *p <= '9') {
        any_digit = true;
        if (fits) {
            number = number * 10 + (*p - '0');
            if (number > (long long)INT_MAX + 1)
                fits = false;
        }
        ++p;
    }
    while (*p != '\0' && *p != '.')
        ++p;
    position = p;
    if (!any_digit || !fits)
        return false;
    if (negative)
        number = -number;
    if (number > INT_MAX || number < INT_MIN)
        return false;
    value = (int)number;
    return true;
}

}  // namespace

bool parse_version(const char* text, int& first, int& second, int& third, int& fourth)
{
    if (text == nullptr)
        return false;
    int numbers[4];
    const char* position = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*position != '.')
                return false;  // fewer than four parts
            ++position;
        }
        if (!read_part(position, numbers[i]))
            return false;
    }
    first = numbers[0];
    second = numbers[1];
    third = numbers[2];
    fourth = numbers[3];
    return true;
}

bool is_newer_version(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4)
{
    const int a[4] = {a1, a2, a3, a4};
    const int b[4] = {b1, b2, b3, b4};
    for (int i = 0; i < 4; ++i) {
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return false;
}
