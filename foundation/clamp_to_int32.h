#ifndef TREVALO_FOUNDATION_CLAMP_TO_INT32_H
#define TREVALO_FOUNDATION_CLAMP_TO_INT32_H

#include <cstdint>

// A 64-bit value held at the ends of the int32 range.
inline int32_t clamp_to_int32(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// a + b, held at the ends of the int32 range.
inline int32_t saturated_sum(int64_t a, int64_t b)
{
    return clamp_to_int32(a + b);
}

#endif
