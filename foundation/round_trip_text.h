#ifndef TREVALO_FOUNDATION_ROUND_TRIP_TEXT_H
#define TREVALO_FOUNDATION_ROUND_TRIP_TEXT_H

#include <cstddef>

#include "foundation/own_string.h"

// The shortest text of x in the printf form "%.*g" that the C library reads
// back (strtod) as exactly x, without an exponent where %g allows one at no
// more than 17 digits: 12.5 -> "12.5", 0 -> "0", 1000 -> "1000",
// 1234567.89 -> "1234567.89", 0.1 -> "0.1", 1e-7 -> "1e-07", 1e20 -> "1e+20". Both directions use the
// numeric locale in force, so the text always reads back the same.
// Non-finite values give "nan", "-nan", "inf" or "-inf".
t_string double_to_round_trip_text(double x);
// The same into a caller's buffer of `capacity` bytes (32 serve every
// double; a shorter buffer gets the text cut short but terminated). Returns
// the full length of the text.
int double_to_round_trip_text(char* buffer, size_t capacity, double x);

#endif
