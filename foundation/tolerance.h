#ifndef TREVALO_FOUNDATION_TOLERANCE_H
#define TREVALO_FOUNDATION_TOLERANCE_H

#include <cmath>
#include <cstdint>

// Tolerance tests. The caller always passes the tolerance. A NaN never
// compares equal: equal_within answers false and compare_within 1.

inline bool equal_within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// 0 when a and b lie within the tolerance, else -1 (a < b) or 1.
inline int compare_within(double a, double b, double tolerance)
{
    if (std::fabs(a - b) <= tolerance)
        return 0;
    return a < b ? -1 : 1;
}

// -1 when x lies more than 1e-6 below zero, else +1.
inline int sign_of(double x)
{
    return (x < 0 && std::fabs(x) > 1e-6) ? -1 : 1;
}

inline double min_of(double a, double b) { return a < b ? a : b; }
inline double max_of(double a, double b) { return a > b ? a : b; }

// Clamped functions for the arc geometry.
double safe_asin(double x, double tolerance);
double safe_acos(double x, double tolerance);
double safe_sqrt(double x, double tolerance);

// Decimal rounding (n is the count of decimals).

// Half away from zero: trunc((x * 10^(n+1) +/- 5) / 10) / 10^n.
double round_to_decimals(int n, double x);
// For n of 0 to 9 x * 10^n truncated toward zero, over 10^n; x itself above 9.
double truncate_to_decimals(int n, double x);
// floor(x + 0.5); NaN gives 0 and values beyond the 64-bit range the nearest
// end of the range.
int64_t round_to_long(double x);
// x * 10^n rounded up, a value no more than 1e-10 above an integer counting
// as that integer (negative values truncated toward zero); clamped like
// round_to_long.
int64_t ceil_scaled(int n, double x);

#endif
