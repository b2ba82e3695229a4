/*
 * Drives t_cutting_project::run_all_optimizations end to end, covering the sheet run and the
 * linear and true-shape runs that follow it. The tests check the run summary's status and values,
 * and the search for decimal and fraction sizes. They also cover material grouping, limits on unit
 * counts and scaling, stopping from the progress callback, and the clearing of backups and old
 * results by a new run. Most tests use t_quick_project at optimisation level 1 to stay fast, and
 * read layouts back from rectangular_results to check them with the helpers of
 * project_test_helpers.h. Progress calls are counted in a global that each test resets before use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engines/sheet/sheet_optimizer.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"

namespace {

// Global because the callback takes no arguments; each test that reads it sets it to 0 first.
int progress_calls = 0;
void count_progress()
{
    ++progress_calls;
}

// A project at optimisation level 1 (fast, deterministic).
struct t_quick_project : t_cutting_project {
    // Level 1 keeps the sheet search short; all other parameters stay at their defaults.
    t_quick_project() { technical_parameters->rectangular.optimization_level = 1; }
};

TEST(RunAllOptimizations, SampleData)
{
    t_cutting_project project;  // default parameters
    // The sample data places 17 pieces on boards labelled "window" of material "wood" with grain
    // 2, as the checks below expect.
    project.make_sample_data();
    progress_calls = 0;
    // begin_run is called before the run; afterwards stopped reads 1 and is_run_active is false.
    ASSERT_TRUE(project.begin_run());
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    // A run without problems returns a summary equal to a default one, and get_run_summary gives
    // the same summary back.
    EXPECT_EQ(summary, t_run_summary());
    EXPECT_EQ(project.get_run_summary(), summary);
    EXPECT_EQ(project.stopped.load(), 1);
    EXPECT_FALSE(project.is_run_active());
    EXPECT_GT(progress_calls, 0);
    ASSERT_GT(project.rectangular_results->count(), 0);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 17);
    EXPECT_EQ(project.rectangular_placed_count, 17);
    EXPECT_EQ(project.rectangular_multiplier, 1.0);
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        EXPECT_STREQ(layout.board.label.c_str(), "window");
        EXPECT_STREQ(layout.board.material.c_str(), "wood");
        EXPECT_EQ(layout.board.grain, 2);
        // The board index points back into the stock list and must be 0 or 1 here, so the board's
        // length can be compared with that stock row.
        ASSERT_TRUE(layout.board.index == 0 || layout.board.index == 1);
        EXPECT_EQ(layout.board.length, project.stock->items[layout.board.index].length);
        EXPECT_GE(layout.quantity, 1);
    }
    // The rows that results carry are the list positions.
    for (int32_t i = 0; i < project.parts->count; ++i)
        EXPECT_EQ(project.parts->items[i].index, i);
    // Layouts are checked at scale 1 and kerf 0, the default parameters, against the parts list at
    // the same scale.
    const std::vector<t_check_layout> layouts = check_layouts_of(*project.rectangular_results, 1, 0);
    EXPECT_TRUE(layout_is_sound(check_layouts(layouts, check_parts_of(*project.parts, 1))));
}

TEST(RunAllOptimizations, SameInputSameResult)
{
    std::string first;
    // Two fresh projects with random seed 17 must give the same quantities and piece corners for
    // every layout in list order; the text of round 0 is the reference for round 1.
    for (int round = 0; round < 2; ++round) {
        t_quick_project project;
        project.make_sample_data();
        project.technical_parameters->rectangular.random_seed = 17;
        project.run_all_optimizations(nullptr);
        std::string text;
        for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
            const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
            text += std::to_string(layout.quantity) + ":";
            for (int32_t j = 0; j < layout.num_pieces; ++j)
                text += text_of(layout.pieces[j].top_x) + "," + text_of(layout.pieces[j].top_y) + ";";
            text += "\n";
        }
        if (round == 0)
            first = text;
        else
            EXPECT_EQ(text, first);
    }
}

TEST(RunAllOptimizations, MixedNotation)
{
    t_quick_project project;
    // The part length "10 1/2" is a fraction and the stock length "2440.5" a decimal. Mixing the
    // two notations refuses the run with status 10 before any engine step, so progress is never
    // called and no layout is made.
    project.parts->push_back(make_part("10 1/2", "100", 1));
    project.parts->push_back(make_part("200", "100", 1));
    project.stock->push_back(make_stock("2440", "1220", 1));
    project.stock->push_back(make_stock("2440.5", "1220", 1));
    progress_calls = 0;
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    // 2440.5 is in stock row 1, so int_values[0] is 2 parts + 1 = 3; size_values[0] and
    // real_values[0] carry the two offending sizes.
    EXPECT_EQ(summary.status, 10);
    EXPECT_EQ(summary.int_values[0], 2 + 1);  // number of parts + stock position
    EXPECT_EQ(summary.int_values[1], 0);      // the fraction part
    EXPECT_EQ(text_of(summary.size_values[0]), "10 1/2");
    EXPECT_EQ(summary.real_values[0], 2440.5);
    EXPECT_EQ(project.rectangular_results->count(), 0);
    EXPECT_EQ(progress_calls, 0);
    EXPECT_EQ(project.stopped.load(), 1);
}

TEST(RunAllOptimizations, NotationRows)
{
    t_quick_project project;
    project.parts->push_back(make_part("100", "100", 1));
    project.stock->push_back(make_stock("2440", "1220", 1));
    // Each find_ call stores its row in first_non_integer_row or first_fraction_row and the size
    // found in its argument; -100 means nothing of that notation was found.
    double value = 0;
    t_mixed_number size;

    // Neither notation.
    project.find_non_integer_size_row(value);
    project.find_fraction_size_row(size);
    EXPECT_EQ(project.first_non_integer_row, -100);
    EXPECT_EQ(project.first_fraction_row, -100);

    // Grinding sides are searched in different orders: decimals top, left,
    // right, bottom; fractions top, left, bottom, right.
    project.parts->items[0].grinding.right = size_of("0.5");
    project.parts->items[0].grinding.bottom = size_of("0 1/4");
    project.find_non_integer_size_row(value);
    project.find_fraction_size_row(size);
    EXPECT_EQ(project.first_non_integer_row, 0);
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(project.first_fraction_row, 0);
    EXPECT_EQ(text_of(size), "0 1/4");
    // Grinding is reset, so the part holds neither notation before the parameters are tried.
    project.parts->items[0].grinding = t_sides_thickness();

    // Parameters by their codes.
    project.technical_parameters->rectangular.edge_band_tollerance = size_of("0.2");
    project.technical_parameters->linear.waste_greater_equal_to = size_of("0 1/8");
    project.find_non_integer_size_row(value);
    project.find_fraction_size_row(size);
    EXPECT_EQ(project.first_non_integer_row, -6);
    EXPECT_EQ(project.first_fraction_row, -14);
    // With both the tolerance and maximal_cut_length decimal, -2 is reported instead of -6, so
    // maximal_cut_length comes earlier in the search, and value becomes 7000.5.
    project.technical_parameters->rectangular.maximal_cut_length = size_of("7000.5");
    project.find_non_integer_size_row(value);
    EXPECT_EQ(project.first_non_integer_row, -2);
    EXPECT_EQ(value, 7000.5);

    // A whole part beyond the 32-bit range is still an integer.
    t_quick_project big;
    // 3000000000 exceeds the int32 maximum of 2147483647 yet has no fractional part, so it counts
    // as neither notation; adding .5 makes row 0 non-integer.
    big.parts->push_back(make_part("3000000000", "100", 1));
    big.find_non_integer_size_row(value);
    EXPECT_EQ(big.first_non_integer_row, -100);
    big.parts->items[0].length = size_of("3000000000.5");
    big.find_non_integer_size_row(value);
    EXPECT_EQ(big.first_non_integer_row, 0);
}

TEST(RunAllOptimizations, OneNotationOnlyRuns)
{
    // Each pair stays in one notation: fraction with whole, decimal with decimal, whole with
    // whole. Each must run with status 0 and place both units.
    const char* sizes[3][2] = {{"500 1/2", "1000"}, {"500.5", "1000.25"}, {"500", "1000"}};
    for (auto& pair : sizes) {
        t_quick_project project;
        project.parts->push_back(make_part(pair[0], "300", 2));
        project.stock->push_back(make_stock(pair[1], "1220", 1));
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 0) << pair[0];
        EXPECT_EQ(placed_pieces(*project.rectangular_results), 2) << pair[0];
    }
}

TEST(RunAllOptimizations, PartTooLargeGivesStatus9)
{
    t_quick_project project;
    // 3000 x 3000 cannot fit the 2440 x 1220 stock, so the run gives status 9 while the four units
    // of row 1 are still placed.
    project.parts->push_back(make_part("3000", "3000", 1));
    project.parts->push_back(make_part("500", "300", 4));
    project.stock->push_back(make_stock("2440", "1220", 2));
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 9);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 4);
    EXPECT_EQ(project.rectangular_placed_count, 4);
    // Every placed piece must come from row 1; nothing from the oversized row 0 may appear.
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t j = 0; j < layout.num_pieces; ++j)
            EXPECT_EQ(layout.pieces[j].row_index, 1);
    }
}

TEST(RunAllOptimizations, SizeThatCannotBeScaled)
{
    // 0.3333333 needs 10^7, and then the other sizes of the group pass the
    // limit: the first of them in the search order is reported.
    {
        t_quick_project project;
        project.parts->push_back(make_part("0.3333333", "100", 1));
        project.stock->push_back(make_stock("2440", "1220", 1));
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 8);
        EXPECT_EQ(summary.size_values[0].to_double(), 100.0);
        EXPECT_EQ(project.rectangular_results->count(), 0);
    }
    // An endless decimal is reported itself.
    {
        t_quick_project project;
        project.parts->push_back(make_part("0.333333333333", "100", 1));
        project.stock->push_back(make_stock("2440", "1220", 1));
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 8);
        EXPECT_EQ(summary.size_values[0].to_double(), 0.333333333333);
    }
    // Status 8 in the first group stays when the second group goes through.
    {
        t_quick_project project;
        // The oak part cannot be scaled, but the pine group is independent and places its two
        // units.
        project.parts->push_back(make_part("0.333333333333", "100", 1, "oak"));
        project.parts->push_back(make_part("500", "300", 2, "pine"));
        project.stock->push_back(make_stock("2440", "1220", 1, "oak"));
        project.stock->push_back(make_stock("2440", "1220", 1, "pine"));
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 8);
        EXPECT_EQ(placed_pieces(*project.rectangular_results), 2);
    }
}

TEST(RunAllOptimizations, MaterialGroups)
{
    // A material without usable stock gives 9 while another is placed fine;
    // materials match ignoring letter case; each group is labelled with its
    // own key.
    t_quick_project project;
    // The parts "Oak" and "oak" join the stock "OAK". Birch has stock only with use_it 0, so it
    // has no usable board and causes status 9.
    project.parts->push_back(make_part("500", "300", 2, "Oak"));
    project.parts->push_back(make_part("400", "300", 1, "pine"));
    project.parts->push_back(make_part("600", "300", 1, "oak"));
    project.parts->push_back(make_part("100", "100", 1, "birch"));
    project.stock->push_back(make_stock("2440", "1220", 1, "OAK", "first"));
    project.stock->push_back(make_stock("2440", "1220", 1, "pine", "second"));
    t_stock_item unused = make_stock("2440", "1220", 1, "birch");
    unused.use_it = 0;
    project.stock->push_back(unused);
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 9);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 4);
    // Two layouts result, oak first and pine second. The oak layout holds 2 + 1 = 3 pieces, spells
    // its material "Oak", and takes its label from the stock row "first".
    ASSERT_EQ(project.rectangular_results->count(), 2);
    const t_sheet_result& oak = *project.rectangular_results->at(0);
    const t_sheet_result& pine = *project.rectangular_results->at(1);
    EXPECT_STREQ(oak.board.material.c_str(), "Oak");
    EXPECT_STREQ(oak.board.label.c_str(), "first");
    EXPECT_EQ(oak.num_pieces, 3);
    EXPECT_STREQ(pine.board.material.c_str(), "pine");
    EXPECT_STREQ(pine.board.label.c_str(), "second");
}

TEST(RunAllOptimizations, UnitsBeyondTheEnginesAreRefused)
{
    // 2e9 + 2e9 units overflow 32 bits; the group is refused with status 9
    // and the number of units, and nothing is allocated for it.
    t_quick_project project;
    // The two rows without a given material sum to 4e9 units; real_values[0] reports that count,
    // while the pine group's 3 units are still placed.
    project.parts->push_back(make_part("500", "300", 2000000000));
    project.parts->push_back(make_part("400", "300", 2000000000));
    project.parts->push_back(make_part("100", "100", 3, "pine"));
    project.stock->push_back(make_stock("2440", "1220", 1));
    project.stock->push_back(make_stock("2440", "1220", 1, "pine"));
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 9);
    EXPECT_EQ(summary.real_values[0], 4e9);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 3);

    // A stock quantity beyond the engines is refused the same way.
    t_quick_project stock_heavy;
    stock_heavy.parts->push_back(make_part("500", "300", 1));
    // 2000000000 sheets are refused in the same way, reported as 2e9, and no layout is made at
    // all.
    stock_heavy.stock->push_back(make_stock("2440", "1220", 2000000000));
    const t_run_summary stock_summary = stock_heavy.run_all_optimizations(nullptr);
    EXPECT_EQ(stock_summary.status, 9);
    EXPECT_EQ(stock_summary.real_values[0], 2e9);
    EXPECT_EQ(stock_heavy.rectangular_results->count(), 0);
}

TEST(RunAllOptimizations, UnknownEngineVariantPlacesNothing)
{
    t_quick_project project;
    // 3 is outside the variants 0 to 2 run in EveryEngineVariantRuns; it places nothing and gives
    // status 9.
    project.technical_parameters->rectangular.which_optimization_engine = 3;
    project.parts->push_back(make_part("500", "300", 1));
    project.stock->push_back(make_stock("2440", "1220", 1));
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 9);
    EXPECT_EQ(project.rectangular_results->count(), 0);
}

TEST(RunAllOptimizations, EveryEngineVariantRuns)
{
    for (int variant = 0; variant < 3; ++variant) {
        t_quick_project project;
        project.technical_parameters->rectangular.which_optimization_engine = variant;
        // A kerf of 4 is set for each variant, and the soundness check below uses scale 1 and kerf
        // 4 to match it.
        project.technical_parameters->rectangular.cutter_thickness = size_of("4");
        project.make_sample_data();
        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 0) << variant;
        EXPECT_EQ(placed_pieces(*project.rectangular_results), 17) << variant;
        const std::vector<t_check_layout> layouts = check_layouts_of(*project.rectangular_results, 1, 4);
        EXPECT_TRUE(layout_is_sound(check_layouts(layouts, check_parts_of(*project.parts, 1)))) << variant;
    }
}

TEST(RunAllOptimizations, NoPartsOrUnusedParts)
{
    t_quick_project project;
    progress_calls = 0;
    // An empty project still completes each run with status 0 and makes no layout.
    EXPECT_EQ(project.run_all_optimizations(count_progress).status, 0);
    EXPECT_EQ(project.rectangular_results->count(), 0);
    EXPECT_EQ(progress_calls, 3);  // the closing step of each engine run

    t_part unused = make_part("500", "300", 2);
    // A part with use_it 0 is left out, so the result is the same as with no parts at all.
    unused.use_it = 0;
    project.parts->push_back(unused);
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    EXPECT_EQ(project.rectangular_results->count(), 0);
}

// Stops the run at the n-th step.
t_cutting_project* stopping_project = nullptr;
// stop_at_step counts calls in progress_calls and asks stopping_project to stop on call number
// stop_at; the test sets both before each run.
int stop_at = 0;
void stop_at_step()
{
    if (++progress_calls == stop_at)
        stopping_project->request_stop();
}

TEST(RunAllOptimizations, StopFromTheProgressFunctionSkipsTheLaterEngines)
{
    // Stops on the first, second and fifth progress call; level 50 is used instead of the quick
    // level 1.
    for (int step : {1, 2, 5}) {
        t_cutting_project project;
        project.make_sample_data();
        project.technical_parameters->rectangular.optimization_level = 50;
        // The later runs would reset these when they start.
        project.linear_multiplier = 7;
        project.true_shape_merged = 1;
        stopping_project = &project;
        stop_at = step;
        progress_calls = 0;
        ASSERT_TRUE(project.begin_run());
        project.run_all_optimizations(stop_at_step);
        EXPECT_EQ(project.linear_multiplier, 7) << step;
        EXPECT_EQ(project.true_shape_merged, 1) << step;
        // The seconds of those runs stay 0 for the same reason.
        EXPECT_EQ(project.linear_seconds, 0) << step;
        EXPECT_EQ(project.true_shape_seconds, 0) << step;
        // stopped reads 1 after a stopped run just as after a finished one.
        EXPECT_EQ(project.stopped.load(), 1);
        // Whatever was placed before the stop is sound.
        const std::vector<t_check_layout> layouts = check_layouts_of(*project.rectangular_results, 1, 0);
        EXPECT_TRUE(layout_is_sound(check_layouts(layouts, check_parts_of(*project.parts, 1))));
    }
    // Without a stop the later engines run.
    t_quick_project project;
    project.make_sample_data();
    // Without a stop the same marks are reset to 1 and 0, which shows that the later runs did
    // start.
    project.linear_multiplier = 7;
    project.true_shape_merged = 1;
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(project.linear_multiplier, 1);
    EXPECT_EQ(project.true_shape_merged, 0);
}

TEST(RunAllOptimizations, EachRunTakesOnlyItsKindOfParts)
{
    // "pipe" has only a linear part: the sheet run does not form a group for
    // it, so the odd size of a pipe sheet cannot fail its scaling.
    t_quick_project project;
    // Width "0" makes this a linear part, so pipe forms no sheet group and its 2440.123456789
    // sheet is never scaled.
    project.parts->push_back(make_part("1000", "0", 1, "pipe"));
    project.parts->push_back(make_part("500", "300", 1, "oak"));
    t_part turned = make_part("200", "100", 1, "glass");
    turned.rotation_step = 45;  // a free-form part: glass belongs to the nester
    project.parts->push_back(turned);
    project.parts->push_back(make_part("300", "100", 1, "glass"));
    project.stock->push_back(make_stock("2440.123456789", "1220", 1, "pipe"));
    project.stock->push_back(make_stock("6000", "0", 1, "pipe"));
    project.stock->push_back(make_stock("2440", "1220", 1, "oak"));
    project.stock->push_back(make_stock("2440", "1220", 1, "glass"));
    // begin_run opens the run for the single-engine calls below; end_run at the end closes it.
    ASSERT_TRUE(project.begin_run());
    // Only oak forms a sheet layout: pipe is linear, and all of glass goes elsewhere because one
    // of its parts turns in 45-degree steps.
    const t_run_summary sheet = project.run_rectangular_optimization();
    EXPECT_EQ(sheet.status, 0);
    ASSERT_EQ(project.rectangular_results->count(), 1);
    EXPECT_STREQ(project.rectangular_results->at(0)->board.material.c_str(), "oak");

    // The linear run groups by material and width and scales the bars.
    project.linear_minimal_digits = 2;
    const t_run_summary linear = project.run_linear_optimization();
    EXPECT_EQ(project.linear_multiplier, 1.0);
    EXPECT_EQ(project.linear_digits, 2);
    EXPECT_NE(linear.status, 8);
    // Lengthening the pipe bar to 6000.123456789 makes the linear run give status 8 and report
    // that length.
    project.stock->items[1].length = size_of("6000.123456789");
    const t_run_summary odd_bar = project.run_linear_optimization();
    EXPECT_EQ(odd_bar.status, 8);
    EXPECT_EQ(odd_bar.size_values[0].to_double(), 6000.123456789);
    project.end_run();
}

TEST(RunAllOptimizations, NewRunDropsBackupsAndOldResults)
{
    t_quick_project project;
    project.make_sample_data();
    project.run_all_optimizations(nullptr);
    const int layouts = project.rectangular_results->count();
    // The next run must set both backup pointers to null, and must replace the earlier layouts
    // rather than add to them, so the count and the 17 placed pieces stay the same.
    project.parts_backup = new t_parts_list(*project.parts);
    project.stock_backup = new t_stock_list(*project.stock);
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(project.parts_backup, nullptr);
    EXPECT_EQ(project.stock_backup, nullptr);
    EXPECT_EQ(project.rectangular_results->count(), layouts);
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 17);
}

}  // namespace
