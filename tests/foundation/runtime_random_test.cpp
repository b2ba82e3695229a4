#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/runtime_random.h"

// The generator gives the runtime's srand/rand sequence for the same seed,
// including seed 0 (taken as 1) and seeds that are negative as int32, so a
// seed means the same results everywhere.
TEST(RuntimeRandom, EqualsRuntimeSequence)
{
    const uint32_t seeds[] = {0u, 1u, 2u, 42u, 12345u, 2147483647u, 2147483648u, 4294967295u,
                              static_cast<uint32_t>(-5)};
    for (uint32_t seed : seeds) {
        std::srand(seed);
        std::vector<int> expected;
        for (int k = 0; k < 2000; ++k)
            expected.push_back(std::rand());
        t_runtime_random random;
        random.seed(seed);
        for (int k = 0; k < 2000; ++k)
            ASSERT_EQ(random.next(), expected[k]) << "seed " << seed << " draw " << k;
    }
}

// Draws elsewhere in the process do not move the generator's sequence, and
// two generators do not disturb each other.
TEST(RuntimeRandom, OwnState)
{
    t_runtime_random a;
    t_runtime_random b;
    a.seed(7);
    b.seed(7);
    std::vector<int32_t> first;
    for (int k = 0; k < 50; ++k) {
        first.push_back(a.next());
        std::srand(99);
        std::rand();
    }
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(b.next(), first[k]);
    a.seed(7);
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(a.next(), first[k]);
        EXPECT_GE(first[k], 0);
        EXPECT_LE(first[k], t_runtime_random::max_value);
    }
}

// A fresh generator behaves as if seeded with 1 (the runtime's start).
TEST(RuntimeRandom, DefaultSeed)
{
    t_runtime_random fresh;
    t_runtime_random one;
    one.seed(1);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(fresh.next(), one.next());
}

// Seeding again restarts the sequence mid-way.
TEST(RuntimeRandom, SeedingAgainRestartsTheSequence)
{
    t_runtime_random random;
    random.seed(7);
    const int32_t a = random.next();
    const int32_t b = random.next();
    random.seed(7);
    EXPECT_EQ(random.next(), a);
    EXPECT_EQ(random.next(), b);
}
