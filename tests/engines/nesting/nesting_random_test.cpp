#include <cstdlib>

#include <gtest/gtest.h>

#include "engines/nesting/nesting_random.h"

// The nester's generator gives the runtime's srand/rand sequence, so a seed
// means the same layouts everywhere.
TEST(NestingRandom, FollowsTheRuntimeSequenceForEverySeed)
{
    for (unsigned seed : {0u, 1u, 2u, 42u, 12345u, 2147483647u, 4294967295u}) {
        t_nesting_random random;
        random.seed(seed);
        srand(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(random.next(), rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(NestingRandom, SeedingAgainRestartsTheSequence)
{
    t_nesting_random random;
    random.seed(7);
    const int32_t a = random.next();
    const int32_t b = random.next();
    random.seed(7);
    EXPECT_EQ(random.next(), a);
    EXPECT_EQ(random.next(), b);
}
