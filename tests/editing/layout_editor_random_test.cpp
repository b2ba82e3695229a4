// Random sequences of edits: after every operation the layout must be sound
// (see layout_editor_invariant.h); a failed operation leaves every array as
// it was. The long run of thousands of seeds is bench/editor_random_run.
#include <gtest/gtest.h>

#include "layout_editor_random_driver.h"

using namespace editor_random;

namespace {

// Each seed runs on a fresh engine, so one seed's edits cannot carry into the next. A failing
// ASSERT inside this helper returns from run_seeds only, so the calling test goes on with its next
// kerf. The message printed is the driver's problem text for the failing seed.
void run_seeds(const t_driver_options& options, uint64_t first, uint64_t count)
{
    // Seeds run from first up to first + count - 1; for example, first 1 and count 50 gives seeds
    // 1 to 50.
    for (uint64_t seed = first; seed < first + count; seed++) {
        t_layout_editor_engine engine;
        const t_driver_result r = run_random_edits(engine, seed, options);
        ASSERT_TRUE(r.problems.empty()) << r.problems;
    }
}

TEST(LayoutEditorRandom, ApplicationSettingsWithKerfs0To6)
{
    // Every kerf reruns the same seeds 1 to 50, so a failure that shows for one kerf only points
    // at the kerf handling.
    for (int32_t kerf : {0, 3, 6}) {
        t_driver_options options;
        options.kerf = kerf;
        run_seeds(options, 1, 50);
    }
}

TEST(LayoutEditorRandom, TrimsBreaksAndDirections)
{
    t_driver_options options;
    options.trims = true;
    options.breaks = true;
    options.free_direction = true;
    run_seeds(options, 5000, 100);
}

TEST(LayoutEditorRandom, StagedInsertion)
{
    t_driver_options options;
    options.staged = true;
    options.trims = true;
    run_seeds(options, 9000, 60);
}

TEST(LayoutEditorRandom, CutDeletionsAndDirectionChanges)
{
    for (int32_t kerf : {0, 3, 6}) {
        t_driver_options options;
        options.kerf = kerf;
        options.cut_edits = true;
        // Breaks are switched on for the kerf 3 pass only; kerfs 0 and 6 run the cut edits without
        // them.
        options.breaks = kerf == 3;
        run_seeds(options, 20000, 40);
    }
}

// Two engines given seed 77 and the same options must end with equal records, field by field. If
// they differ, the driver's run depends on more than its seed and options.
TEST(LayoutEditorRandom, SameSeedSameRun)
{
    t_driver_options options;
    options.cut_edits = true;
    t_layout_editor_engine a;
    t_layout_editor_engine b;
    run_random_edits(a, 77, options);
    run_random_edits(b, 77, options);
    EXPECT_TRUE(editor_invariant::same_records(editor_invariant::snapshot(a), editor_invariant::snapshot(b)));
}

} // namespace
