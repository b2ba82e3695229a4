/*
 * Checks the linear (bar) run of a cutting project. Parts and bar stock are split into groups by
 * material and width, scaled by the linear multiplier and fed to the linear optimizer. Its results
 * come back as t_bar entries in the project's result list, with original sizes, trims, angles,
 * wastes and statistics, and then go through Accept and Undo. A hook on the engine's finished
 * callback copies what the engine was given into the global g_fed before handing over to the
 * project's own conversion. This lets a test check both the fed values and the returned bars,
 * while the other helpers build bar rows and check that a bar's pieces fit its usable length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/bar.h"
#include "data/linear_material.h"
#include "engines/linear/linear_optimizer.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"
#include "project/linear_run.h"
#include "project_test_helpers.h"

namespace {

// A project whose linear runs are quick.
struct t_linear_project : t_cutting_project {
    t_linear_project()
    {
        technical_parameters->linear.optimization_level = 1;
        technical_parameters->rectangular.optimization_level = 1;
    }
};

// Every bar part here has width "0", so parts of one material share one width group.
t_part linear_part(const char* length, int quantity, const char* material = "alu", const char* label = "")
{
    t_part part = make_part(length, "0", quantity, material, 0, label);
    return part;
}

t_stock_item bar_stock(const char* length, int quantity, const char* material = "alu", double price = 0.0)
{
    // Every bar stock row is labelled "bar", and the returned bars are expected to carry that
    // label.
    t_stock_item item = make_stock(length, "0", quantity, material, "bar");
    item.price = price;
    return item;
}

std::vector<const t_bar*> bars_of(const t_cutting_project& project)
{
    // The pointers refer to bars held in the project's result list, in list order, and are only
    // good while those results are kept.
    std::vector<const t_bar*> bars;
    for (t_list_node* node = project.linear_results->head; node; node = node->next)
        bars.push_back(static_cast<const t_bar*>(node->item));
    return bars;
}

// What the engine was given, read back inside its finished callback before
// the project converts the results.
struct t_fed_demand {
    // Fields in the order GetDemandPiece3 writes them.
    int32_t length;
    double angle_1, angle_2, utility;
    int32_t attribute;
    int64_t user_data;
};
// Fields in the order GetRepositoryPiece2 writes them.
struct t_fed_repository {
    int32_t length;
    double price;
    int32_t attribute;
    int64_t user_data;
};
struct t_fed_group {
    std::vector<t_fed_demand> demand;
    std::vector<t_fed_repository> repository;
    // The engine width from get_Width; one t_fed_group is recorded per engine run.
    int32_t width;
};
// The callback is a plain function with only an int64 of user data, so what it records goes in
// this global, one entry per engine run in run order.
std::vector<t_fed_group> g_fed;

void record_then_convert(int64_t user_data)
{
    // The user data holds the project's address, as stored by record_feeding.
    t_cutting_project& project = *reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
    t_linear_optimizer& engine = *project.linear_optimizer;
    t_fed_group group;
    int32_t n = 0;
    // n is reused for both piece counts.
    engine.get_NumberOfDemandPieces(n);
    for (int32_t k = 0; k < n; ++k) {
        t_fed_demand d{};
        engine.GetDemandPiece3(k, d.length, d.angle_1, d.angle_2, d.utility, d.attribute, d.user_data);
        group.demand.push_back(d);
    }
    engine.get_NumberOfRepositoryPieces(n);
    for (int32_t k = 0; k < n; ++k) {
        t_fed_repository r{};
        engine.GetRepositoryPiece2(k, r.length, r.price, r.attribute, r.user_data);
        group.repository.push_back(r);
    }
    engine.get_Width(group.width);
    g_fed.push_back(group);
    // Handing over to the project's own handler keeps the run turning the engine's output into
    // bars after the recording.
    t_cutting_project::on_linear_finished(user_data);
}

void record_feeding(t_cutting_project& project)
{
    g_fed.clear();
    // Replaces this project's finished handler with the recording one. g_fed is cleared first so
    // that only this run's groups remain.
    project.linear_optimizer->on_finished.set(&record_then_convert,
                                              static_cast<int64_t>(reinterpret_cast<intptr_t>(&project)));
}

// Every bar's pieces lie one after the other within the bar's usable length.
void expect_sound_bar(const t_bar& bar, double kerf)
{
    // Piece starts are measured from 0 inside the trims, so the room is the length minus both
    // trims.
    const double usable = bar.length.to_double() - bar.trim.left.to_double() - bar.trim.right.to_double();
    std::vector<std::pair<double, double>> spans;
    for (int32_t j = 0; j < bar.num_pieces; ++j) {
        const double start = bar.pieces[j].start_x.to_double();
        spans.push_back({start, start + bar.pieces[j].length.to_double()});
    }
    // Sorting by start lets the pieces be checked in position order, whatever order the bar lists
    // them in.
    std::sort(spans.begin(), spans.end());
    double end = 0.0;
    for (size_t j = 0; j < spans.size(); ++j) {
        // Each piece after the first must start at least one kerf past the previous end, allowing
        // 1e-6 for double error.
        EXPECT_GE(spans[j].first, (j ? end + kerf : 0.0) - 1e-6);
        end = spans[j].second;
    }
    EXPECT_LE(end, usable + 1e-6);
    double used = 0.0;
    for (int32_t j = 0; j < bar.num_pieces; ++j)
        used += bar.pieces[j].length.to_double();
    // The utilized length is the sum of the piece lengths alone, with no kerf.
    EXPECT_NEAR(bar.utilized_length.to_double(), used, 1e-9);
}

TEST(LinearRun, TrimmedBarsGoToTheEngineWithoutTrimsAndComeBackWhole)
{
    struct t_case {
        const char* part_length;
        double multiplier;
    };
    // 1000 keeps a multiplier of 1, while 1000.5 needs one decimal and so 10.
    for (const t_case& c : {t_case{"1000", 1.0}, t_case{"1000.5", 10.0}}) {
        SCOPED_TRACE(c.part_length);
        t_linear_project project;
        // Row 0 is a group of its own, so that the rows the engine carries
        // are not simply 0.
        project.parts->push_back(linear_part("700", 1, "steel"));
        project.parts->push_back(linear_part(c.part_length, 4, "alu", "rail"));
        project.stock->push_back(bar_stock("3000", 1, "steel"));
        // Two alu bars of 6000 with trims of 5 and 5, price 12.5 and priority 3; the engine's
        // repository should carry these values.
        t_stock_item bar = bar_stock("6000", 2, "alu", 12.5);
        bar.trim.left = size_of("5");
        bar.trim.right = size_of("5");
        bar.priority = 3;
        project.stock->push_back(bar);
        record_feeding(project);

        const t_run_summary summary = project.run_all_optimizations(nullptr);
        EXPECT_EQ(summary.status, 0);
        // Steel and alu are fed as two runs, and the alu group is the second.
        ASSERT_EQ(g_fed.size(), 2u);
        const t_fed_group& fed = g_fed[1];
        ASSERT_EQ(fed.demand.size(), 4u);
        for (const t_fed_demand& d : fed.demand) {
            // Each piece is fed as its length times the multiplier: 1000.5 x 10 = 10005.
            EXPECT_EQ(d.length, std::lround(std::stod(c.part_length) * c.multiplier));
            EXPECT_EQ(d.user_data, 1);  // the part's row
            EXPECT_EQ(d.utility, 0.0);
            EXPECT_EQ(d.attribute, 0);
            EXPECT_EQ(d.angle_1, 90.0);
            EXPECT_EQ(d.angle_2, 90.0);
        }
        ASSERT_EQ(fed.repository.size(), 2u);
        for (const t_fed_repository& r : fed.repository) {
            // The trims are taken off before feeding: 6000 - 5 - 5 = 5990, times the multiplier.
            EXPECT_EQ(r.length, std::lround(5990 * c.multiplier));
            EXPECT_EQ(r.user_data, 1);  // the stock row
            EXPECT_EQ(r.attribute, 3);  // the priority
            EXPECT_EQ(r.price, 12.5);
        }
        // Bar runs are fed with width 0.
        EXPECT_EQ(fed.width, 0);
        EXPECT_EQ(project.linear_multiplier, c.multiplier);

        int64_t alu_pieces = 0;
        for (const t_bar* b : bars_of(project)) {
            if (!(b->material == "alu"))
                continue;
            // The bar comes back showing the stock length and trims again, along with stock row
            // 1's label, priority and price.
            EXPECT_EQ(text_of(b->length), "6000");
            EXPECT_EQ(text_of(b->trim.left), "5");
            EXPECT_EQ(text_of(b->trim.right), "5");
            EXPECT_EQ(b->trim.top.to_double(), 0.0);
            EXPECT_EQ(b->trim.bottom.to_double(), 0.0);
            EXPECT_EQ(b->stock_index, 1);
            EXPECT_STREQ(b->label.c_str(), "bar");
            EXPECT_EQ(b->priority, 3);
            EXPECT_EQ(b->bar_price, 12.5);
            for (int32_t j = 0; j < b->num_pieces; ++j) {
                // Piece lengths come back as the original text, not the scaled integer.
                EXPECT_EQ(text_of(b->pieces[j].length), c.part_length);
                EXPECT_STREQ(b->pieces[j].label.c_str(), "rail");
                EXPECT_EQ(b->pieces[j].part_index, 1);
            }
            expect_sound_bar(*b, 0.0);
            // Equal bars may be merged into one entry, so each bar's pieces count quantity times.
            alu_pieces += static_cast<int64_t>(b->quantity) * b->num_pieces;
        }
        EXPECT_EQ(alu_pieces, 4);
        // Both the project counter and the part row record that all four pieces were placed.
        EXPECT_EQ(project.linear_placed_count, 4);
        EXPECT_EQ(project.parts->items[1].utilized_in_optimization, 1);
    }
}

TEST(LinearRun, AngleTurns)
{
    struct t_case {
        bool x, y, z;
        double a1, a2;
    };
    // Each row gives the X, Y and Z turn flags and what the angles 45 and 90 become. Z alone swaps
    // the two ends, X with Y gives the same as Z alone, and all three together give back 45 and
    // 90.
    const t_case cases[] = {
        {false, false, false, 45, 90}, {true, false, false, 135, 90}, {false, true, false, 90, 135},
        {false, false, true, 90, 45},  {true, true, false, 90, 45},   {true, false, true, 90, 135},
        {true, true, true, 45, 90},
    };
    for (const t_case& c : cases) {
        double a1 = 45;
        double a2 = 90;
        turn_bar_piece_angles(c.x, c.y, c.z, a1, a2);
        EXPECT_DOUBLE_EQ(a1, c.a1) << c.x << c.y << c.z;
        EXPECT_DOUBLE_EQ(a2, c.a2) << c.x << c.y << c.z;
    }
}

TEST(LinearRun, MitredPiecesKeepTheirOriginalAnglesAndShowTheirTurns)
{
    t_linear_project project;
    // With a kerf of 3, three 500 pieces take 1506 of a 2000 bar, while four would need 2009. So
    // the seven pieces need all three bars.
    project.technical_parameters->linear.cutter_thickness = size_of("3");
    t_part part = linear_part("500", 7, "alu", "mitre");
    part.angle_1 = 45;
    part.angle_2 = 90;
    project.parts->push_back(part);
    project.stock->push_back(bar_stock("2000", 3));
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    EXPECT_EQ(summary.status, 0);
    int64_t pieces = 0;
    for (const t_bar* bar : bars_of(project)) {
        for (int32_t j = 0; j < bar->num_pieces; ++j) {
            const t_bar_piece& piece = bar->pieces[j];
            EXPECT_EQ(piece.original_a1, 45.0);
            EXPECT_EQ(piece.original_a2, 90.0);
            double a1 = 45;
            double a2 = 90;
            // The shown angles must equal the original 45 and 90 turned by the piece's own flags.
            turn_bar_piece_angles(piece.rotated_ox, piece.rotated_oy, piece.rotated_oz, a1, a2);
            EXPECT_DOUBLE_EQ(piece.a1, a1);
            EXPECT_DOUBLE_EQ(piece.a2, a2);
        }
        pieces += static_cast<int64_t>(bar->quantity) * bar->num_pieces;
    }
    EXPECT_EQ(pieces, 7);
    // The run leaves the part row's own angles as they were.
    EXPECT_EQ(project.parts->items[0].angle_1, 45.0);
    EXPECT_EQ(project.parts->items[0].angle_2, 90.0);
}

TEST(LinearRun, WasteIsCutToTheDecimalsOfTheParameters)
{
    t_technical_parameters parameters;
    parameters.rectangular.max_digits_after_comma = 3;
    // 1234567 / 100000 = 12.34567, which is cut, not rounded, to three decimals: 12.345.
    EXPECT_EQ(text_of(converted_bar_waste(1234567, 100000, parameters, false)), "12.345");
    parameters.rectangular.max_digits_after_comma = 2;
    EXPECT_EQ(text_of(converted_bar_waste(57, 100, parameters, false)), "0.57");
    // A waste beyond the int32 range once scaled by the decimals.
    parameters.rectangular.max_digits_after_comma = 3;
    // 3000000 x 10^3 = 3e9 passes int32, yet the waste still comes back whole.
    EXPECT_EQ(text_of(converted_bar_waste(3000000, 1, parameters, false)), "3000000");
    // With fraction input: a multiple of the fraction step becomes a
    // fraction, anything else is cut to the decimals.
    parameters.round_to_fractional_index = 3;  // sixteenths
    parameters.rectangular.max_digits_after_comma = 1;
    // 125 / 10 = 12.5 is eight sixteenths, so it becomes 12 1/2; 12.3 is no multiple of a
    // sixteenth and is cut to one decimal.
    EXPECT_EQ(text_of(converted_bar_waste(125, 10, parameters, true)), "12 1/2");
    EXPECT_EQ(text_of(converted_bar_waste(123, 10, parameters, true)), "12.3");

    // Through a run: a bar of 1012.34567 with one piece of 1000 and no kerf.
    t_linear_project project;
    project.technical_parameters->rectangular.max_digits_after_comma = 3;
    project.technical_parameters->linear.minimal_useful_size = size_of("20");
    project.parts->push_back(linear_part("1000", 1));
    project.stock->push_back(bar_stock("1012.34567", 1));
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    // 1012.34567 needs five decimals, so the multiplier is 10^5.
    EXPECT_EQ(project.linear_multiplier, 100000.0);
    const std::vector<const t_bar*> bars = bars_of(project);
    ASSERT_EQ(bars.size(), 1u);
    // The waste of 12.34567 is shown cut to the three decimals of the parameters.
    EXPECT_EQ(text_of(bars[0]->waste), "12.345");
    // Below the minimal useful size the waste is garbage.
    EXPECT_EQ(text_of(bars[0]->garbage_waste), "12.345");
    EXPECT_EQ(text_of(bars[0]->length), "1012.34567");
}

TEST(LinearRun, EqualBarsMergeAndTheStatisticsCountThemWithTheirQuantity)
{
    t_linear_project project;
    // With a minimal useful size of 100, a 200 waste is reusable rather than garbage.
    project.technical_parameters->linear.minimal_useful_size = size_of("100");
    project.parts->push_back(linear_part("2900", 4, "alu", "post"));
    project.stock->push_back(bar_stock("6000", 2, "alu", 30));
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    const std::vector<const t_bar*> bars = bars_of(project);
    // Two 2900 pieces fit a 6000 bar with 200 left over, and the two equal bars merge into one
    // entry with quantity 2.
    ASSERT_EQ(bars.size(), 1u);
    const t_bar& bar = *bars[0];
    EXPECT_EQ(bar.quantity, 2);
    EXPECT_EQ(bar.num_pieces, 2);
    EXPECT_EQ(text_of(bar.waste), "200");
    EXPECT_EQ(text_of(bar.garbage_waste), "0");
    EXPECT_EQ(text_of(bar.utilized_length), "5800");
    EXPECT_STREQ(bar.material.c_str(), "alu");
    // The bar counter counts the merged entry twice.
    EXPECT_EQ(project.linear_bar_count, 2);
    EXPECT_EQ(project.linear_placed_count, 4);
    // price per unit of length by default: the used length's share
    EXPECT_DOUBLE_EQ(bar.solution_cost, 5800 * 30.0 / 6000);

    auto check_statistics = [&]() {
        // Each distinct stock or part is one row carrying the merged quantity: the 6000 bar twice
        // and the 2900 part four times.
        ASSERT_EQ(project.linear_used_stock.count, 1);
        EXPECT_EQ(project.linear_used_stock.items[0].quantity, 2);
        EXPECT_EQ(text_of(project.linear_used_stock.items[0].length), "6000");
        ASSERT_EQ(project.linear_placed_parts.count, 1);
        EXPECT_EQ(project.linear_placed_parts.items[0].quantity, 4);
        EXPECT_EQ(text_of(project.linear_placed_parts.items[0].length), "2900");
        EXPECT_STREQ(project.linear_placed_parts.items[0].material.c_str(), "alu");
        EXPECT_EQ(project.linear_reused_wastes.count, 1);
        EXPECT_EQ(project.linear_garbage_wastes.count, 0);
        ASSERT_EQ(project.linear_material_statistics.count, 1);
        const t_material_statistics& totals =
            *t_material_statistics_list::item_at(project.linear_material_statistics.head);
        EXPECT_EQ(totals.count_parts, 4);
    };
    check_statistics();
    // Recomputing gives the same counts, so update_linear_statistics replaces the totals rather
    // than adding to them.
    project.update_linear_statistics();
    check_statistics();

    // A waste below the linear precision is offered to neither waste list.
    t_bar* tiny = new t_bar(bar);
    // The copy keeps the same stock and pieces but has a waste of 0.0005, and it alone replaces
    // the run's bars in the result list.
    tiny->waste = 0.0005;
    project.clear_results();
    project.linear_results->push_back(tiny);
    project.update_linear_statistics();
    EXPECT_EQ(project.linear_reused_wastes.count, 0);
    EXPECT_EQ(project.linear_garbage_wastes.count, 0);
    // The bar still counts as used stock.
    EXPECT_EQ(project.linear_used_stock.count, 1);
}

TEST(LinearRun, AcceptTakesBarsOffAndTurnsLongWastesIntoBars)
{
    t_linear_project project;
    project.technical_parameters->linear.minimal_useful_size = size_of("500");
    // No waste of the sheet is large enough to become stock.
    project.technical_parameters->rectangular.minimal_useful_size = size_of("3000");
    // Four 1000 pieces fill one 6000 bar with 2000 left over, which is at least the linear minimal
    // useful size of 500.
    project.parts->push_back(linear_part("1000", 4, "alu", "rail"));
    project.parts->push_back(make_part("600", "400", 1, "wood"));
    project.stock->push_back(bar_stock("6000", 2, "alu", 60));
    project.stock->push_back(make_stock("2440", "1220", 1, "wood"));
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    const std::vector<const t_bar*> bars = bars_of(project);
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(bars[0]->num_pieces, 4);
    EXPECT_EQ(text_of(bars[0]->waste), "2000");

    // Copies taken before Accept, to compare against after Undo.
    const t_parts_list parts_before = *project.parts;
    const t_stock_list stock_before = *project.stock;
    const t_accept_report report = accept_solution(project);
    EXPECT_TRUE(report.applied);
    EXPECT_EQ(report.skipped(), 0);
    EXPECT_EQ(bars[0]->accepted, 1);
    EXPECT_EQ(project.parts->count, 0);  // every part was placed
    // The bar row keeps one bar, the sheet is used up, the rest of the bar
    // becomes a bar of its own priced by its share of the length.
    ASSERT_EQ(project.stock->count, 2);
    EXPECT_EQ(text_of(project.stock->items[0].length), "6000");
    EXPECT_EQ(project.stock->items[0].quantity, 1);
    const t_stock_item& rest = project.stock->items[1];
    EXPECT_EQ(text_of(rest.length), "2000");
    EXPECT_EQ(rest.width.to_double(), 0.0);
    EXPECT_EQ(rest.quantity, 1);
    // 2000 of a 6000 bar priced 60 gives 60 x 2000 / 6000 = 20.
    EXPECT_DOUBLE_EQ(rest.price, 20.0);
    EXPECT_STREQ(rest.label.c_str(), "");
    EXPECT_STREQ(rest.material.c_str(), "alu");
    EXPECT_TRUE(rest.is_linear());

    // A second Accept changes nothing; Undo puts everything back.
    EXPECT_FALSE(accept_solution(project).applied);
    // The bar is already accepted, so the second Accept applied nothing and the stock keeps its
    // two rows.
    EXPECT_EQ(project.stock->count, 2);
    undo_accept_solution(project);
    EXPECT_EQ(bars[0]->accepted, 0);
    ASSERT_EQ(project.parts->count, parts_before.count);
    for (int32_t i = 0; i < parts_before.count; ++i) {
        EXPECT_TRUE(project.parts->items[i] == parts_before.items[i]);
        EXPECT_EQ(project.parts->items[i].quantity, parts_before.items[i].quantity);
    }
    ASSERT_EQ(project.stock->count, stock_before.count);
    for (int32_t i = 0; i < stock_before.count; ++i) {
        EXPECT_TRUE(project.stock->items[i] == stock_before.items[i]);
        EXPECT_EQ(project.stock->items[i].quantity, stock_before.items[i].quantity);
    }
    EXPECT_EQ(project.parts->saved, 0);
    EXPECT_EQ(project.stock->saved, 0);
}

TEST(LinearRun, BarsWithoutAStockRowAreLeftOutOfAccept)
{
    t_linear_project project;
    project.parts->push_back(linear_part("1000", 2));
    project.stock->push_back(bar_stock("6000", 1));
    t_bar* bar = new t_bar;  // as read from a project file: no stock row
    bar->quantity = 1;
    bar->material = "alu";
    bar->length = 6000;
    project.linear_results->push_back(bar);
    // Accept still applies but skips that bar, leaving the part and stock quantities untouched.
    const t_accept_report report = accept_solution(project);
    EXPECT_TRUE(report.applied);
    EXPECT_EQ(report.skipped_bars, 1);
    EXPECT_EQ(bar->accepted, 0);
    EXPECT_EQ(project.parts->items[0].quantity, 2);
    EXPECT_EQ(project.stock->items[0].quantity, 1);
}

TEST(LinearRun, GroupsByWidthAndReportsUnplacedPieces)
{
    t_linear_project project;
    // Two widths of one material are two groups; the second has no bar of
    // its width, and a piece longer than every bar stays unplaced.
    t_part narrow = linear_part("1000", 2);
    project.parts->push_back(narrow);
    t_part wide = make_part("1000", "0", 1, "alu");
    // Kind 1 with width 40 puts this alu part in a second group, whose width has no bar in stock.
    wide.kind = 1;
    wide.width = size_of("40");
    project.parts->push_back(wide);
    project.stock->push_back(bar_stock("6000", 1));
    // Status 9 is returned when some pieces stay unplaced, yet the two narrow pieces are still
    // placed.
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 9);
    int64_t placed = 0;
    for (const t_bar* bar : bars_of(project))
        placed += static_cast<int64_t>(bar->quantity) * bar->num_pieces;
    EXPECT_EQ(placed, 2);

    t_linear_project too_long;
    too_long.parts->push_back(linear_part("7000", 1));
    too_long.parts->push_back(linear_part("1000", 1));
    too_long.stock->push_back(bar_stock("6000", 1));
    // 7000 is longer than the only bar, so only the 1000 piece is placed and the status is again
    // 9.
    EXPECT_EQ(too_long.run_all_optimizations(nullptr).status, 9);
    EXPECT_EQ(too_long.linear_placed_count, 1);
}

TEST(LinearRun, SameSeedGivesTheSameBars)
{
    auto run = []() {
        t_linear_project project;
        project.technical_parameters->linear.cutter_thickness = size_of("2.5");
        // A fixed seed of 7 must give the same bars on a second run, and each bar is also checked
        // against the 2.5 kerf.
        project.technical_parameters->linear.random_seed = 7;
        const char* lengths[] = {"1200", "850.5", "430", "2210", "615"};
        for (int i = 0; i < 5; ++i)
            project.parts->push_back(linear_part(lengths[i], 3 + i));
        project.stock->push_back(bar_stock("6000", 10));
        project.stock->push_back(bar_stock("4000", 10));
        EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
        std::string text;
        for (const t_bar* bar : bars_of(project)) {
            expect_sound_bar(*bar, 2.5);
            // Quantity and pattern text of each bar form the string compared between the two runs.
            text += std::to_string(bar->quantity) + "x" + bar->pattern_text(false, false).c_str() + ";";
        }
        return text;
    };
    const std::string first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST(LinearRun, TurnFlagsComeFromTheParametersOrTheMaterialList)
{
    t_linear_project project;
    project.parts->push_back(linear_part("1000", 1));
    project.stock->push_back(bar_stock("6000", 1));
    auto flags = [&]() {
        // The flags start at -1, so a getter that writes nothing would show up in the text.
        int32_t ox = -1, oy = -1, oz = -1;
        project.linear_optimizer->get_OxRotationAllowed(ox);
        project.linear_optimizer->get_OyRotationAllowed(oy);
        project.linear_optimizer->get_OzRotationAllowed(oz);
        return std::to_string(ox) + std::to_string(oy) + std::to_string(oz);
    };
    // Global flags hold for every material.
    t_linear_parameters& l = project.technical_parameters->linear;
    l.use_global_rotation_for_all_materials = 1;
    l.ox_rotation_allowed = 0;
    l.oy_rotation_allowed = 1;
    l.oz_rotation_allowed = 0;
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(flags(), "010");
    // Without them and without a material list the engine keeps its flags.
    l.use_global_rotation_for_all_materials = 0;
    l.ox_rotation_allowed = 1;
    l.oz_rotation_allowed = 1;
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(flags(), "010");
    // A material list gives the flags of the group's material (letter case
    // ignored), and all turns to a material it does not name.
    t_linear_material_list materials;
    t_linear_material entry;
    // The upper-case name still matches the alu rows, since letter case is ignored.
    entry.name = "ALU";
    entry.ox_rotation_allowed = 1;
    entry.oy_rotation_allowed = 0;
    entry.oz_rotation_allowed = 0;
    materials.add(entry);
    project.linear_materials = &materials;
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(flags(), "100");
    // Moving both rows to steel, a material the list does not name, gives all three turns.
    project.parts->items[0].material = "steel";
    project.stock->items[0].material = "steel";
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(flags(), "111");
    // materials is destroyed before project, so the pointer is cleared while it is still valid.
    project.linear_materials = nullptr;
}

TEST(LinearRun, NotationBytesAskForFractions)
{
    t_linear_project project;
    t_part part = linear_part("1000.5", 2, "alu", "rail");
    // A format_flag_1 of 0 on the part and stock rows makes the returned lengths show as
    // fractions.
    part.format_flag_1 = 0;
    project.parts->push_back(part);
    t_stock_item bar = bar_stock("5000.5", 1);
    bar.format_flag_1 = 0;
    bar.trim.left = size_of("0.25");
    project.stock->push_back(bar);
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    // The 0.25 trim needs two decimals, so the multiplier is 100 even though the halves need only
    // one.
    EXPECT_EQ(project.linear_multiplier, 100.0);
    const std::vector<const t_bar*> bars = bars_of(project);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(text_of(bars[0]->length), "5000 1/2");
    // The trim stays a decimal even with the flag at 0.
    EXPECT_EQ(text_of(bars[0]->trim.left), "0.25");
    ASSERT_EQ(bars[0]->num_pieces, 2);
    EXPECT_EQ(text_of(bars[0]->pieces[0].length), "1000 1/2");
    // Two pieces of 1000 1/2 add up to 2001.
    EXPECT_EQ(text_of(bars[0]->utilized_length), "2001");
    // Without the bytes the same sizes stay decimals.
    project.parts->items[0].format_flag_1 = 2;
    project.stock->items[0].format_flag_1 = 2;
    EXPECT_EQ(project.run_all_optimizations(nullptr).status, 0);
    EXPECT_EQ(text_of(bars_of(project)[0]->length), "5000.5");
    EXPECT_EQ(text_of(bars_of(project)[0]->pieces[0].length), "1000.5");
}

}  // namespace
