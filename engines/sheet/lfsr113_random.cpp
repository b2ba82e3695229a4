/*
 * Generates LFSR113 random numbers. Each step shifts and masks the four components and XORs them
 * in next_raw, and next, uniform_int, coin and uniform_real all scale that one draw, so every call
 * advances the state exactly once.
 */
#include "engines/sheet/lfsr113_random.h"

static const uint32_t seed_offset = 987654321u;

t_lfsr113_random::t_lfsr113_random() : z1(seed_offset), z2(seed_offset), z3(seed_offset), z4(seed_offset) {}

void t_lfsr113_random::seed(int32_t s)
{
    uint32_t v = static_cast<uint32_t>(s) + seed_offset;
    // Example: s = -987654321 wraps to 0, so the components are raised to 2, 8, 16 and 128.
    z1 = z2 = z3 = z4 = v;
    if (z1 < 2u)
        z1 += 2u;
    if (z2 < 8u)
        z2 += 8u;
    if (z3 < 16u)
        z3 += 16u;
    if (z4 < 128u)
        z4 += 128u;
}

double t_lfsr113_random::next()
{
    return static_cast<double>(next_raw()) * 2.3283064365386963e-10;
}

uint32_t t_lfsr113_random::next_raw()
{
    uint32_t b;
    b = ((z1 << 6) ^ z1) >> 13;
    z1 = ((z1 & 4294967294u) << 18) ^ b;
    b = ((z2 << 2) ^ z2) >> 27;
    z2 = ((z2 & 4294967288u) << 2) ^ b;
    b = ((z3 << 13) ^ z3) >> 21;
    z3 = ((z3 & 4294967280u) << 7) ^ b;
    b = ((z4 << 3) ^ z4) >> 12;
    z4 = ((z4 & 4294967168u) << 13) ^ b;
    return z1 ^ z2 ^ z3 ^ z4;
}

int t_lfsr113_random::uniform_int(int a, int b)
{
    // The span is formed in 64 bits, so a = INT_MIN, b = INT_MAX gives 2^32 without overflow; with
    // a = 1, b = 6 the value lies in [1, 7) and truncates to 1..6.
    double span = static_cast<double>(static_cast<int64_t>(b) - static_cast<int64_t>(a) + 1);
    // The whole value is truncated towards zero, as the searches expect.
    double value = static_cast<double>(a) + span * next();
    return static_cast<int>(static_cast<int64_t>(value));
}

bool t_lfsr113_random::coin()
{
    return next() > 0.5;
}

double t_lfsr113_random::uniform_real(double a, double b)
{
    return a + next() * (b - a);
}
