// Random edits through the editing bridge on the layouts of real runs (see
// editing_bridge_random_driver.h): after the run and after every step every
// layout is sound and the statistics equal a rebuild. The long run of
// thousands of seeds is bench/bridge_random_run.
#include <gtest/gtest.h>

#include "editing_bridge_random_driver.h"

namespace {

using namespace bridge_random;

// Seeds first .. first + count - 1 with 30 steps each; every seed must run
// clean, and most must have layouts to edit.
void run_seeds(uint64_t first, uint64_t count)
{
    uint64_t edited = 0;
    for (uint64_t seed = first; seed < first + count; seed++) {
        const t_bridge_result r = run_bridge_edits(seed, 30);
        ASSERT_TRUE(r.problems.empty()) << r.problems;
        edited += r.ran ? 1 : 0;
    }
    EXPECT_GE(edited, count * 9 / 10);
}

TEST(EditingBridgeRandom, Seeds1To75) { run_seeds(1, 75); }
TEST(EditingBridgeRandom, Seeds76To150) { run_seeds(76, 75); }
TEST(EditingBridgeRandom, Seeds151To225) { run_seeds(151, 75); }
TEST(EditingBridgeRandom, Seeds226To300) { run_seeds(226, 75); }

TEST(EditingBridgeRandom, EveryStepIsTaken)
{
    // Over the seeds of one test every kind of step happens and changes
    // layouts.
    t_bridge_result total;
    for (uint64_t seed = 1; seed <= 40; seed++) {
        const t_bridge_result r = run_bridge_edits(seed, 30);
        ASSERT_TRUE(r.problems.empty()) << r.problems;
        total.insertions += r.insertions;
        total.removals += r.removals;
        total.moves += r.moves;
        total.cut_deletions += r.cut_deletions;
        total.direction_changes += r.direction_changes;
    }
    EXPECT_GT(total.insertions, 50);
    EXPECT_GT(total.removals, 50);
    EXPECT_GT(total.moves, 20);
    EXPECT_GT(total.direction_changes, 5);
}

TEST(EditingBridgeRandom, SameSeedSameRun)
{
    const t_bridge_result a = run_bridge_edits(77, 30);
    const t_bridge_result b = run_bridge_edits(77, 30);
    EXPECT_EQ(a.insertions, b.insertions);
    EXPECT_EQ(a.removals, b.removals);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.cut_deletions, b.cut_deletions);
    EXPECT_EQ(a.direction_changes, b.direction_changes);
    EXPECT_EQ(a.refused, b.refused);
}

} // namespace
