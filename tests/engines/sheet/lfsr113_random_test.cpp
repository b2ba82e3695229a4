/*
 * Tests for t_lfsr113_random, whose seed(s) sets the four components z1 to z4 from s + 987654321
 * in unsigned arithmetic and lifts any component below 2, 8, 16 or 128 up to that bound. next()
 * returns a double in [0, 1) that equals the raw 32-bit draw times 2^-32, and uniform_int,
 * uniform_real and coin draw from the same stream, so equal seeds give equal sequences. A
 * default-constructed generator is in the same state as one seeded with 0.
 */
#include "engines/sheet/lfsr113_random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Lfsr113Random, SeedZeroIsTheDefaultState)
{
    t_lfsr113_random fresh;
    t_lfsr113_random seeded;
    // Seeding twice checks that seed(0) replaces all the state left by seed(12345).
    seeded.seed(12345);
    seeded.seed(0);
    EXPECT_EQ(fresh.z1, seeded.z1);
    EXPECT_EQ(fresh.z2, seeded.z2);
    EXPECT_EQ(fresh.z3, seeded.z3);
    EXPECT_EQ(fresh.z4, seeded.z4);
    // With seed 0 the offset alone becomes z1: 0 + 987654321.
    EXPECT_EQ(fresh.z1, 987654321u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(fresh.next(), seeded.next());
}

TEST(Lfsr113Random, ExactOutputs)
{
    t_lfsr113_random r;
    r.seed(0);
    // These exact values fix the output stream, so any change to the step or the scaling shows up
    // here.
    EXPECT_DOUBLE_EQ(r.next(), 0.92027792800217867);
    EXPECT_DOUBLE_EQ(r.next(), 0.27776457089930773);
    EXPECT_DOUBLE_EQ(r.next(), 0.56433507008478045);

    t_lfsr113_random one;
    one.seed(1);
    EXPECT_DOUBLE_EQ(one.next(), 0.92039999831467867);

    t_lfsr113_random digits;
    digits.seed(0);
    // A fresh generator seeded with 0 gives the same first draws, and the first three digits 9, 2
    // and 5 match the leading digits of the three next() values above.
    const int expected[10] = {9, 2, 5, 2, 1, 1, 6, 4, 3, 3};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(digits.uniform_int(0, 9), expected[i]) << "draw " << i;
}

TEST(Lfsr113Random, SeedWrapsInUnsignedArithmetic)
{
    t_lfsr113_random r;
    r.seed(-1);
    // -1 becomes 4294967295 as unsigned, and the sum wraps to 987654320.
    EXPECT_EQ(r.z1, 987654320u);
    r.seed(2147483647);
    // 2147483647 + 987654321 = 3135138968 still fits in uint32_t, though it would overflow a
    // signed int32.
    EXPECT_EQ(r.z1, static_cast<uint32_t>(2147483647u + 987654321u));
}

TEST(Lfsr113Random, SeedsBelowTheComponentBoundsAreRaised)
{
    // seed + 987654321 wraps to 0: every component would be stuck at zero.
    t_lfsr113_random r;
    r.seed(-987654321);
    EXPECT_GE(r.z1, 2u);
    EXPECT_GE(r.z2, 8u);
    EXPECT_GE(r.z3, 16u);
    EXPECT_GE(r.z4, 128u);
    std::set<double> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(r.next());
    // A stuck generator would repeat one value, so more than 45 distinct values in 50 draws shows
    // the state moves.
    EXPECT_GT(seen.size(), 45u);

    // Seeds whose value falls between zero and a bound are raised too.
    for (int32_t s = -987654321; s < -987654321 + 130; ++s) {
        // The sums 0 to 129 reach past the highest bound of 128. For example, s = -987654321 + 5
        // gives 5, which is above z1's bound 2 but below 8, 16 and 128.
        t_lfsr113_random g;
        g.seed(s);
        EXPECT_GE(g.z1, 2u);
        EXPECT_GE(g.z2, 8u);
        EXPECT_GE(g.z3, 16u);
        EXPECT_GE(g.z4, 128u);
    }
}

TEST(Lfsr113Random, DrawsStayInTheirRanges)
{
    t_lfsr113_random r;
    r.seed(77);
    std::set<int> values;
    for (int i = 0; i < 20000; ++i) {
        double u = r.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        int v = r.uniform_int(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 6);
        values.insert(v);
        // A range of one value must return that value on every draw.
        ASSERT_EQ(r.uniform_int(5, 5), 5);
        double x = r.uniform_real(-2.0, 3.0);
        ASSERT_GE(x, -2.0);
        ASSERT_LT(x, 3.0);
    }
    // All seven values appear, so both ends of the inclusive range 0 to 6 are reached.
    EXPECT_EQ(values.size(), 7u);
}

TEST(Lfsr113Random, SameSeedSameSequence)
{
    t_lfsr113_random a;
    t_lfsr113_random b;
    a.seed(424242);
    b.seed(424242);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.coin(), b.coin());
        ASSERT_EQ(a.uniform_int(0, 999), b.uniform_int(0, 999));
    }
}

TEST(Lfsr113Random, RawDrawIsTheUnscaledOutput)
{
    // The first three outputs of LFSR113 from four components 987654321.
    t_lfsr113_random raw;
    EXPECT_EQ(raw.next_raw(), 3952563604u);
    EXPECT_EQ(raw.next_raw(), 1192989748u);
    EXPECT_EQ(raw.next_raw(), 2423800670u);

    // A raw draw is one step like next(): two generators stay in step and
    // next() is the raw draw times 2^-32, whichever entry is used.
    for (int32_t seed : {0, 1, -1, 424242, 2147483647}) {
        t_lfsr113_random a;
        t_lfsr113_random b;
        a.seed(seed);
        b.seed(seed);
        for (int i = 0; i < 200; ++i) {
            const uint32_t r = a.next_raw();
            // The constant is 2^-32 and the comparison is exact. Equal z1 and z4 show that either
            // entry advances the state by one step.
            ASSERT_EQ(static_cast<double>(r) * 2.3283064365386963e-10, b.next()) << "seed " << seed << " draw " << i;
            ASSERT_EQ(a.z1, b.z1);
            ASSERT_EQ(a.z4, b.z4);
        }
    }
}
