/*
 * Tests the project object: its starting state, clear_results, the run lifecycle and stop
 * handling, the routing of engine callbacks to the progress function, and the sample data. The
 * lifecycle as tested: begin_run sets stopped to 0 and marks a run active, and it fails while a
 * run is active. request_stop sets stopped to 1, and end_run leaves no run active with stopped
 * still at 1. run_all_optimizations is called both after begin_run and without it. A global
 * counter records how often the progress function is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "data/bar.h"
#include "data/true_shape_sheet.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/nesting/nesting_optimizer.h"
#include "engines/sheet/sheet_optimizer.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"

namespace {

// Shared by several tests; each test that checks it resets it first.
int progress_calls = 0;
void count_progress()
{
    ++progress_calls;
}

TEST(CuttingProject, FreshProject)
{
    t_cutting_project project;
    EXPECT_STREQ(project.get_version(), "2021.01.24.0");
    // A new project starts stopped (1) with no run active.
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_FALSE(project.is_run_active());
    EXPECT_EQ(project.first_fraction_row, -100);
    EXPECT_EQ(project.first_non_integer_row, -100);
    EXPECT_EQ(project.parts->count, 0);
    EXPECT_EQ(project.stock->count, 0);
    EXPECT_EQ(project.rectangular_results->count(), 0);
    EXPECT_EQ(project.linear_results->count, 0);
    EXPECT_EQ(project.true_shape_results->count, 0);
    EXPECT_EQ(project.run_summary, t_run_summary());
    EXPECT_EQ(project.get_run_summary().status, 0);
    EXPECT_EQ(project.rectangular_multiplier, 1.0);
    EXPECT_EQ(project.linear_multiplier, 1.0);
    EXPECT_EQ(project.progress, nullptr);
    EXPECT_EQ(project.parts_backup, nullptr);
    EXPECT_EQ(project.linear_materials, nullptr);
    ASSERT_NE(project.edge_band_usage, nullptr);
    ASSERT_NE(project.extra_component_usage, nullptr);
    // The engines exist with their own versions and their slots point back
    // to the project.
    const int64_t self = static_cast<int64_t>(reinterpret_cast<intptr_t>(&project));
    ASSERT_NE(project.rectangular_optimizer, nullptr);
    EXPECT_STREQ(project.get_rectangular_optimizer_version(), "4.7.3.6");
    EXPECT_STRNE(project.get_linear_optimizer_version(), "");
    EXPECT_STRNE(project.get_nesting_optimizer_version(), "");
    // The callbacks are static members of t_cutting_project, so they can be compared as plain
    // function pointers.
    EXPECT_EQ(project.rectangular_optimizer->on_progress.function, &t_cutting_project::on_rectangular_progress);
    EXPECT_EQ(project.rectangular_optimizer->on_finished.function, &t_cutting_project::on_rectangular_finished);
    EXPECT_EQ(project.rectangular_optimizer->on_finished.user_data, self);
    EXPECT_EQ(project.linear_optimizer->on_progress.function, &t_cutting_project::on_linear_progress);
    EXPECT_EQ(project.linear_optimizer->on_method_done.function, &t_cutting_project::on_linear_method_done);
    EXPECT_EQ(project.linear_optimizer->on_length_done.function, &t_cutting_project::on_linear_length_done);
    EXPECT_EQ(project.linear_optimizer->on_finished.user_data, self);
    EXPECT_EQ(project.nesting_optimizer->on_progress.function, &t_cutting_project::on_nesting_progress);
    EXPECT_EQ(project.nesting_optimizer->on_prepared.function, &t_cutting_project::on_nesting_prepared);
    EXPECT_EQ(project.nesting_optimizer->on_part_prepared.user_data, self);
}

TEST(CuttingProject, ClearResultsDestroysResultsOnly)
{
    t_cutting_project project;
    // Calling clear_results on an empty project must be harmless.
    project.clear_results();  // nothing to clear
    project.parts->push_back(make_part("500", "300", 2));
    project.stock->push_back(make_stock("2440", "1220", 1));
    // A raw backup that clear_results must leave in place.
    project.parts_backup = new t_parts_list;
    project.rectangular_results->push_back(new t_sheet_result);
    project.rectangular_results->push_back(new t_sheet_result);
    project.linear_results->push_back(new t_bar);
    project.true_shape_results->push_back(new t_true_shape_sheet);
    project.rectangular_used_stock.push_back(make_stock("2440", "1220", 1));
    project.rectangular_placed_parts.push_back(make_part("500", "300", 2));
    project.run_summary.status = 9;
    project.rectangular_placed_count = 4;
    // Only the result lists, used stock and placed parts are emptied. The inputs, the backup, the
    // summary status and the placed count are kept.
    project.clear_results();
    EXPECT_EQ(project.rectangular_results->count(), 0);
    EXPECT_EQ(project.linear_results->count, 0);
    EXPECT_EQ(project.true_shape_results->count, 0);
    EXPECT_EQ(project.rectangular_used_stock.count, 0);
    EXPECT_EQ(project.rectangular_placed_parts.count, 0);
    EXPECT_EQ(project.parts->count, 1);
    EXPECT_EQ(project.stock->count, 1);
    EXPECT_NE(project.parts_backup, nullptr);
    EXPECT_EQ(project.run_summary.status, 9);
    EXPECT_EQ(project.rectangular_placed_count, 4);
    // The destructor frees the backup (the sanitizer checks for leaks).
}

TEST(CuttingProject, BeginRunAndStop)
{
    t_cutting_project project;
    // A stop while no run is active changes nothing visible.
    project.request_stop();
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_TRUE(project.begin_run());
    EXPECT_EQ(project.stopped.load(), 0);
    EXPECT_TRUE(project.is_run_active());
    // A second begin_run fails while the first run is active.
    EXPECT_FALSE(project.begin_run());  // one run at a time
    project.request_stop();
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_TRUE(project.is_run_active());
    project.end_run();
    EXPECT_FALSE(project.is_run_active());
    // end_run leaves the flag at 1, and a new begin_run succeeds afterwards.
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_TRUE(project.begin_run());
    project.end_run();
}

TEST(CuttingProject, StopBeforeTheRunBeginsIsKept)
{
    t_cutting_project project;
    project.make_sample_data();
    progress_calls = 0;
    ASSERT_TRUE(project.begin_run());
    // The stop comes after begin_run but before the run starts, and it must not be reset when the
    // run starts.
    project.request_stop();  // the worker has not started yet
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    EXPECT_EQ(summary.status, 0);
    EXPECT_EQ(project.rectangular_results->count(), 0);
    // The first step of the sheet run sees the stop, the run's closing step
    // follows; the later engines do not run.
    EXPECT_EQ(progress_calls, 2);
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_FALSE(project.is_run_active());
}

TEST(CuttingProject, StopRequestedWhileIdleDoesNotStopTheNextRun)
{
    t_cutting_project project;
    project.make_sample_data();
    project.technical_parameters->rectangular.optimization_level = 1;
    // A stop requested while no run is active must not reach the next run, which places all 10 + 5
    // + 2 = 17 sample units.
    project.request_stop();
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    EXPECT_EQ(summary.status, 0);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 17);
}

TEST(CuttingProject, StopFromAnotherThreadWhileRunning)
{
    t_cutting_project project;
    project.make_sample_data();
    // A level high enough that the run lasts until the stop arrives.
    project.technical_parameters->rectangular.optimization_level = 100000;
    project.linear_multiplier = 7;  // the linear run would reset it
    // The progress callback is a lambda without captures, so it can reach only a static counter,
    // not a local one.
    static std::atomic<int> ticks;
    ticks = 0;
    ASSERT_TRUE(project.begin_run());
    std::thread worker([&project] { project.run_all_optimizations([] { ++ticks; }); });
    // Waits until the run has made 20 progress calls, or has ended, so the stop arrives during the
    // sheet run.
    while (ticks.load() < 20 && project.is_run_active())
        std::this_thread::yield();
    project.request_stop();
    worker.join();
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_FALSE(project.is_run_active());
    // The linear and true-shape runs never started: the multiplier keeps its value and both
    // durations stay 0.
    EXPECT_EQ(project.linear_multiplier, 7);
    EXPECT_EQ(project.linear_seconds, 0);
    EXPECT_EQ(project.true_shape_seconds, 0);
}

TEST(CuttingProject, ProgressCallbacksCallProgressOncePerCall)
{
    t_cutting_project project;
    progress_calls = 0;
    project.progress = count_progress;
    const int64_t self = static_cast<int64_t>(reinterpret_cast<intptr_t>(&project));
    // on_nesting_step takes no argument and finds the project through g_project.
    g_project = &project;
    for (int stopped = 0; stopped < 2; ++stopped) {
        project.stopped = static_cast<uint8_t>(stopped);
        const int before = progress_calls;
        t_cutting_project::on_rectangular_progress(self);
        t_cutting_project::on_linear_progress(self);
        t_cutting_project::on_linear_method_done(self);
        t_cutting_project::on_linear_length_done(self);
        t_cutting_project::on_nesting_progress(self);
        t_cutting_project::on_nesting_prepared(self, 1.5);
        t_cutting_project::on_nesting_step();
        // Seven callbacks are called but five progress calls are expected, and the count is the
        // same with stopped at 0 and 1.
        EXPECT_EQ(progress_calls - before, 5);
    }
    // Without a progress function the step function does nothing.
    project.progress = nullptr;
    t_cutting_project::on_nesting_step();
    g_project = nullptr;
    t_cutting_project::on_nesting_step();
    // Two passes of 5 give 10. The two on_nesting_step calls without a progress function, and then
    // without a project, add nothing.
    EXPECT_EQ(progress_calls, 10);
}

TEST(CuttingProject, SampleData)
{
    t_cutting_project project;
    project.make_sample_data();
    ASSERT_EQ(project.parts->count, 3);
    ASSERT_EQ(project.stock->count, 2);
    EXPECT_EQ(project.parts->saved, 0);
    EXPECT_EQ(project.stock->saved, 0);
    // The sample has three part rows: 500 by 800 (10 units), 300 by 700 (5 units) and 800 by 700
    // (2 units).
    const int lengths[3] = {500, 300, 800};
    const int widths[3] = {800, 700, 700};
    const int quantities[3] = {10, 5, 2};
    const int grains[3] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const t_part& part = project.parts->items[i];
        EXPECT_EQ(part.length, lengths[i]);
        EXPECT_EQ(part.width, widths[i]);
        EXPECT_FALSE(part.length.has_fraction());
        EXPECT_EQ(part.quantity, quantities[i]);
        EXPECT_EQ(part.grain, grains[i]);
        EXPECT_STREQ(part.material.c_str(), "wood");
        EXPECT_FALSE(part.label.is_empty());
        EXPECT_EQ(part.use_it, 1);
        // The sample parts keep index -1.
        EXPECT_EQ(part.index, -1);
    }
    const int stock_lengths[2] = {1000, 2000};
    const int stock_widths[2] = {2000, 1500};
    const int stock_quantities[2] = {10, 7};
    for (int i = 0; i < 2; ++i) {
        const t_stock_item& item = project.stock->items[i];
        EXPECT_EQ(item.length, stock_lengths[i]);
        EXPECT_EQ(item.width, stock_widths[i]);
        EXPECT_EQ(item.quantity, stock_quantities[i]);
        // Both sample stock rows are "wood" with grain 2 and the label "window".
        EXPECT_EQ(item.grain, 2);
        EXPECT_STREQ(item.label.c_str(), "window");
        EXPECT_STREQ(item.material.c_str(), "wood");
        EXPECT_EQ(item.use_it, 1);
    }
}

}  // namespace
