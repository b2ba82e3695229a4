#include "foundation/round_trip_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int double_to_round_trip_text(char* buffer, size_t capacity, double x)
{
    char text[40];
    if (!std::isfinite(x)) {
        std::snprintf(text, sizeof text, "%g", x);
    } else {
        // Of the forms with 1 to 17 significant digits that read back (17
        // always do), the one with the fewest characters; at equal length
        // the one with fewer digits. 1000 gives "1000", not "1e+03".
        char candidate[40];
        size_t best = sizeof text;
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(candidate, sizeof candidate, "%.*g", digits, x);
            size_t length = std::strlen(candidate);
            if (length < best && std::strtod(candidate, nullptr) == x) {
                std::memcpy(text, candidate, sizeof text);
                best = length;
            }
        }
    }
    int length = (int)std::strlen(text);
    if (capacity > 0) {
        size_t kept = (size_t)length < capacity ? (size_t)length : capacity - 1;
        std::memcpy(buffer, text, kept);
        buffer[kept] = '\0';
    }
    return length;
}

t_string double_to_round_trip_text(double x)
{
    char text[40];
    double_to_round_trip_text(text, sizeof text, x);
    return t_string(text);
}
