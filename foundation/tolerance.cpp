#include "foundation/tolerance.h"

#include <cstdint>
#include <limits>

namespace {

const double pi = 3.14159265358979323846;

// x as a 64-bit integer after it has been made integral; NaN gives 0 and
// values past the range the nearest end, so the conversion is always defined.
int64_t clamp_to_int64(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

}  // namespace

double safe_asin(double x, double tolerance)
{
    if (x >= 1 || equal_within(x, 1, tolerance))
        return pi / 2;
    if (x < -1 || equal_within(x, -1, tolerance))
        return -pi / 2;
    return std::asin(x);
}

double safe_acos(double x, double tolerance)
{
    if (x >= 1 || equal_within(x, 1, tolerance))
        return 0;
    if (x < -1 || equal_within(x, -1, tolerance))
        return pi;
    return std::acos(x);
}

double safe_sqrt(double x, double tolerance)
{
    if (x < 0 || std::fabs(x) <= tolerance)
        return 0;
    return std::sqrt(x);
}

double round_to_decimals(int n, double x)
{
    double y = x * std::pow(10.0, n + 1);
    y += x < 0 ? -5 : 5;
    y /= 10;
    return std::trunc(y) / std::pow(10.0, n);
}

double truncate_to_decimals(int n, double x)
{
    static const double powers[10] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};
    if (n < 0 || n > 9)
        return x;
    // Truncated in double precision: the same as through a 64-bit integer
    // wherever that holds the value, and defined everywhere else.
    double scaled = x * powers[n];
    if (!std::isfinite(scaled))
        return x;
    return std::trunc(scaled) / powers[n];
}

int64_t round_to_long(double x)
{
    return clamp_to_int64(std::floor(x + 0.5));
}

int64_t ceil_scaled(int n, double x)
{
    double v = x * std::pow(10.0, n);
    if (v < 0)
        return clamp_to_int64(std::trunc(v));
    double below = std::floor(v);
    if (v - below <= 1e-10)
        return clamp_to_int64(below);
    return clamp_to_int64(below + 1);
}
