/*
 * Checks how the project's statistics are rebuilt from its rectangular layouts: placed parts, used
 * stock, reused and garbage wastes, per-material totals and edge band lengths. It also checks the
 * decimal cutting of converted wastes. Each test fills rectangular_results with layouts from
 * make_layout, calls update_rectangular_statistics and/or update_edge_band_usage, and then reads
 * the resulting lists. Layout quantities multiply every piece and waste count, so most expected
 * numbers are products. statistics_text flattens every list into one string, so a second rebuild,
 * or a rebuild after clearing the results, can be compared whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "foundation/tolerance.h"
#include "project/cutting_project.h"
#include "project/project_statistics.h"
#include "project_test_helpers.h"

namespace {

// Copies a part's sizes and attributes into a placed piece. The bottom corner is set to the part's
// own length and width, and the top corner keeps its constructed value.
t_placed_part piece_of(const t_part& part)
{
    t_placed_part piece;
    piece.length = part.length;
    piece.width = part.width;
    piece.bottom_x = part.length;
    piece.bottom_y = part.width;
    piece.grain = part.grain;
    piece.allow_rotation = part.allow_rotation;
    piece.label = part.label;
    piece.customer = part.customer;
    piece.edge_band = part.edge_band;
    piece.grinding = part.grinding;
    piece.color = part.color;
    return piece;
}

// Builds a waste whose bottom corner equals its length and width, in the same way as piece_of.
t_waste waste_of(double length, double width)
{
    t_waste waste;
    waste.length = length;
    waste.width = width;
    waste.bottom_x = length;
    waste.bottom_y = width;
    return waste;
}

// Builds one layout on a fixed 2440 x 1220 board with grain 2 and sheet price 50, cut length 3000
// and cost 12.5. The tests' expected stock, grain, cut length and price figures are these numbers
// multiplied by the layout quantity.
t_sheet_result* make_layout(int32_t quantity, const std::vector<t_placed_part>& pieces,
                            const std::vector<t_waste>& wastes = {}, const char* material = "wood")
{
    t_sheet_result* layout = new t_sheet_result;
    layout->board.length = 2440;
    layout->board.width = 1220;
    layout->board.corner_2.x = 2440;
    layout->board.corner_2.y = 1220;
    layout->board.material = material;
    layout->board.label = "window";
    layout->board.grain = 2;
    layout->board.sheet_price = 50;
    layout->board.index = 0;
    layout->quantity = quantity;
    layout->area_covered = 0;
    // area_covered is the sum of the piece areas, for example 600 x 400 + 300 x 200 = 300000. The
    // tests expect utilized size to be this sum times the quantity.
    for (const t_placed_part& piece : pieces)
        layout->area_covered = layout->area_covered.to_double() + piece.length.to_double() * piece.width.to_double();
    layout->cut_length = 3000;
    layout->solution_cost = 12.5;
    // Pieces and wastes are sized first and then copied in the given order.
    layout->resize_pieces(static_cast<int>(pieces.size()));
    for (size_t j = 0; j < pieces.size(); ++j)
        layout->pieces[j] = pieces[j];
    layout->resize_wastes(static_cast<int>(wastes.size()));
    for (size_t j = 0; j < wastes.size(); ++j)
        layout->wastes[j] = wastes[j];
    return layout;
}

// Reads a list's items from head to tail. The cast is valid only for lists that hold
// t_waste_statistics.
std::vector<const t_waste_statistics*> entries_of(const t_list& list)
{
    std::vector<const t_waste_statistics*> out;
    for (t_list_node* node = list.head; node; node = node->next)
        out.push_back(static_cast<const t_waste_statistics*>(node->item));
    return out;
}

// Every list of the 2-D set and the edge band totals as one text, so that
// two rebuilds can be compared whole.
std::string statistics_text(const t_cutting_project& project)
{
    std::string out;
    // Each entry ends with a bar, so a project with every list empty gives an empty string.
    auto add = [&out](const std::string& text) { out += text + "|"; };
    for (int32_t i = 0; i < project.rectangular_used_stock.count; ++i) {
        const t_stock_item& item = project.rectangular_used_stock.items[i];
        add("stock " + text_of(item.length) + "x" + text_of(item.width) + " q" + std::to_string(item.quantity) + " " +
            item.label.c_str() + " " + item.material.c_str() + " p" + std::to_string(item.price));
    }
    for (int32_t i = 0; i < project.rectangular_placed_parts.count; ++i) {
        const t_part& part = project.rectangular_placed_parts.items[i];
        add("part " + text_of(part.length) + "x" + text_of(part.width) + " q" + std::to_string(part.quantity) + " " +
            part.material.c_str());
    }
    // Reused wastes are written before garbage wastes, so a waste that moves between the two lists
    // changes the text.
    for (const t_list* list : {static_cast<const t_list*>(&project.rectangular_reused_wastes),
                               static_cast<const t_list*>(&project.rectangular_garbage_wastes)})
        for (const t_waste_statistics* entry : entries_of(*list))
            add("waste " + text_of(entry->length) + "x" + text_of(entry->width) + " q" +
                std::to_string(entry->quantity) + " g" + std::to_string(entry->grain) + " v" +
                std::to_string(entry->value));
    for (t_list_node* node = project.rectangular_material_statistics.head; node; node = node->next) {
        const t_material_statistics& entry = *static_cast<const t_material_statistics*>(node->item);
        add(std::string("material ") + entry.material.c_str() + " " + text_of(entry.utilized_size) + " " +
            text_of(entry.size_of_stock) + " " + text_of(entry.length_of_cuts) + " " + std::to_string(entry.price) +
            " " + std::to_string(entry.count_parts));
    }
    for (int32_t i = 0; i < project.edge_bands.count; ++i)
        add(std::string("band ") + project.edge_bands.items[i].name.c_str() + " " +
            text_of(project.edge_bands.items[i].quantity));
    return out;
}

// The two parts differ in size and label, so they stay two entries. Repeated pieces of one part on
// one layout are merged into one count.
TEST(ProjectStatistics, PiecesCountWithTheLayoutQuantity)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10, "wood", 1, "door");
    const t_part other = make_part("300", "200", 10, "wood", 0, "shelf");
    project.rectangular_results->push_back(make_layout(3, {piece_of(part), piece_of(other), piece_of(part)}));
    project.rectangular_results->push_back(make_layout(2, {piece_of(part)}));
    update_rectangular_statistics(project);

    // Two pieces of one part on a layout cut 3 times, and one more on a layout
    // cut twice: one entry of 8.
    ASSERT_EQ(project.rectangular_placed_parts.count, 2);
    const t_part& door = project.rectangular_placed_parts.items[0];
    EXPECT_EQ(door.label, "door");
    EXPECT_EQ(door.material, "wood");
    EXPECT_EQ(door.quantity, 3 * 2 + 2);
    EXPECT_EQ(project.rectangular_placed_parts.items[1].quantity, 3);

    // Both boards are the same stock: one entry of 5 sheets.
    ASSERT_EQ(project.rectangular_used_stock.count, 1);
    const t_stock_item& used = project.rectangular_used_stock.items[0];
    EXPECT_EQ(used.quantity, 5);
    EXPECT_EQ(used.label, "window");
    EXPECT_EQ(used.grain, 2);
    EXPECT_DOUBLE_EQ(used.price, 50);

    ASSERT_EQ(project.rectangular_material_statistics.count, 1);
    const t_material_statistics& wood =
        *t_material_statistics_list::item_at(project.rectangular_material_statistics.head);
    // count_parts counts every piece of the material: 3 pieces on the layout of quantity 3 and 1
    // piece on the layout of quantity 2 give 11.
    EXPECT_EQ(wood.count_parts, 3 * 3 + 2 * 1);
    EXPECT_DOUBLE_EQ(wood.size_of_stock.to_double(), 5 * 2440.0 * 1220.0);
    // The part is 600 x 400 = 240000 and the other is 300 x 200 = 60000. Each layout's covered
    // area is multiplied by its quantity.
    EXPECT_DOUBLE_EQ(wood.utilized_size.to_double(), 3 * (2 * 240000.0 + 60000.0) + 2 * 240000.0);
    EXPECT_DOUBLE_EQ(wood.length_of_cuts.to_double(), 5 * 3000.0);
    EXPECT_DOUBLE_EQ(wood.price, 5 * 12.5);
}

// The same part on boards of two materials gives separate part, stock and material entries, listed
// in layout order.
TEST(ProjectStatistics, PiecesOfTwoMaterialsStaySeparate)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.rectangular_results->push_back(make_layout(1, {piece_of(part)}, {}, "oak"));
    project.rectangular_results->push_back(make_layout(1, {piece_of(part)}, {}, "pine"));
    update_rectangular_statistics(project);
    ASSERT_EQ(project.rectangular_placed_parts.count, 2);
    EXPECT_EQ(project.rectangular_placed_parts.items[0].material, "oak");
    EXPECT_EQ(project.rectangular_placed_parts.items[1].material, "pine");
    EXPECT_EQ(project.rectangular_used_stock.count, 2);
    EXPECT_EQ(project.rectangular_material_statistics.count, 2);
}

TEST(ProjectStatistics, WastesGoToTheirListByTheMinimalUsefulSize)
{
    t_cutting_project project;
    // With a minimal useful size of 10, the 5 wide waste is garbage and the 10 wide ones are
    // reused, so a waste exactly at the bound counts as useful.
    project.technical_parameters->rectangular.minimal_useful_size = 10;
    const t_part part = make_part("600", "400", 10);
    // A waste with an extent of 0 would count as reusable in the reused
    // list's own rule; it is offered to neither list.
    const std::vector<t_waste> wastes = {waste_of(5, 1000), waste_of(10, 1000), waste_of(1000, 0),
                                         waste_of(0, 1000), waste_of(10, 1000)};
    project.rectangular_results->push_back(make_layout(3, {piece_of(part)}, wastes));
    update_rectangular_statistics(project);

    const std::vector<const t_waste_statistics*> garbage = entries_of(project.rectangular_garbage_wastes);
    const std::vector<const t_waste_statistics*> reused = entries_of(project.rectangular_reused_wastes);
    ASSERT_EQ(garbage.size(), 1u);
    EXPECT_EQ(text_of(garbage[0]->length), "5");
    EXPECT_EQ(text_of(garbage[0]->width), "1000");
    // One such waste on a layout of quantity 3 gives quantity 3, and the entry takes the board's
    // grain of 2.
    EXPECT_EQ(garbage[0]->quantity, 3);
    EXPECT_EQ(garbage[0]->grain, 2);
    // The expected value is the waste area, 5 x 1000, times the board's sheet price of 50.
    EXPECT_DOUBLE_EQ(garbage[0]->value, 5 * 1000 * 50.0);
    ASSERT_EQ(reused.size(), 1u);
    EXPECT_EQ(text_of(reused[0]->length), "10");
    // Two equal 10 x 1000 wastes per sheet over 3 sheets merge into one entry of 6.
    EXPECT_EQ(reused[0]->quantity, 6);
    EXPECT_EQ(reused[0]->material, "wood");
}

TEST(ProjectStatistics, BandAndGrindingFlagsRestoreThePartSizes)
{
    t_cutting_project project;
    t_part part = make_part("600", "400", 10);
    part.edge_band.left_thick = 1;
    part.edge_band.right_thick = 2;
    part.grinding.top = 3;
    part.grinding.bottom = 4;
    project.rectangular_results->push_back(make_layout(1, {piece_of(part)}));

    struct t_case {
        uint8_t subtract_band;
        uint8_t add_grinding;
        const char* length;
        const char* width;
    };
    // The left and right bands add up to 1 + 2 = 3 and change the length. The top and bottom
    // grinding add up to 3 + 4 = 7 and change the width. So 600 becomes 603 and 400 becomes 393
    // when the matching flag is set.
    const t_case cases[] = {{0, 0, "600", "400"}, {1, 0, "603", "400"}, {0, 1, "600", "393"}, {1, 1, "603", "393"}};
    // The same project is rebuilt for each case, so a count of 1 also shows that each rebuild
    // replaces the previous parts list.
    for (const t_case& c : cases) {
        project.technical_parameters->rectangular.subtract_band_thickness_from_part_size = c.subtract_band;
        project.technical_parameters->rectangular.add_grinding_thickness_to_part_size = c.add_grinding;
        update_rectangular_statistics(project);
        ASSERT_EQ(project.rectangular_placed_parts.count, 1);
        EXPECT_EQ(text_of(project.rectangular_placed_parts.items[0].length), c.length);
        EXPECT_EQ(text_of(project.rectangular_placed_parts.items[0].width), c.width);
    }
}

TEST(ProjectStatistics, EdgeBandTotals)
{
    t_cutting_project project;
    t_part part = make_part("600", "400", 10);
    // With the totals expected below, ABS covers one side counted by length and one side counted
    // by width. The lower-case abs is merged into the first spelling.
    part.edge_band = t_edge_band_sides("ABS", "PVC", "", "abs");
    const t_part plain = make_part("300", "200", 10);
    project.rectangular_results->push_back(make_layout(3, {piece_of(part), piece_of(plain)}));
    project.rectangular_results->push_back(make_layout(1, {piece_of(part)}));
    update_edge_band_usage(project);

    // Top counts the length, left and right the width; names ignore letter
    // case.
    ASSERT_EQ(project.edge_bands.count, 2);
    EXPECT_EQ(project.edge_bands.items[0].name, "ABS");
    // The banded part is cut 3 + 1 = 4 times, and the plain part adds nothing. ABS totals 4 x (600
    // + 400) = 4000 and PVC totals 4 x 400 = 1600.
    EXPECT_DOUBLE_EQ(project.edge_bands.items[0].quantity.to_double(), 4 * (600.0 + 400.0));
    EXPECT_EQ(project.edge_bands.items[1].name, "PVC");
    EXPECT_DOUBLE_EQ(project.edge_bands.items[1].quantity.to_double(), 4 * 400.0);
}

TEST(ProjectStatistics, RebuildingTwiceGivesTheSameLists)
{
    t_cutting_project project;
    // A minimal useful size of 100 makes the 50 x 1220 waste garbage and the 500 x 300 waste
    // reusable.
    project.technical_parameters->rectangular.minimal_useful_size = 100;
    t_part part = make_part("600", "400", 10);
    part.edge_band = t_edge_band_sides("ABS", "", "ABS", "");
    const t_part other = make_part("300", "200", 10);
    project.rectangular_results->push_back(
        make_layout(3, {piece_of(part), piece_of(other)}, {waste_of(500, 300), waste_of(50, 1220)}));
    // The oak layout's 500 x 300 waste has another material, so the wood entry keeps quantity 3.
    project.rectangular_results->push_back(make_layout(2, {piece_of(other)}, {waste_of(500, 300)}, "oak"));

    update_rectangular_statistics(project);
    update_edge_band_usage(project);
    const std::string once = statistics_text(project);
    // The results are unchanged, so a second rebuild must not add to any list.
    update_rectangular_statistics(project);
    update_edge_band_usage(project);
    EXPECT_EQ(statistics_text(project), once);
    EXPECT_NE(once.find("waste 500x300 q3"), std::string::npos) << once;
    // The part carries ABS on two sides that each count 600 and is cut 3 times: 3 x 1200 = 3600.
    EXPECT_NE(once.find("band ABS 3600"), std::string::npos) << once;
}

TEST(ProjectStatistics, NoResultsEmptyEveryList)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    t_part banded = part;
    banded.edge_band = t_edge_band_sides("ABS", "", "", "");
    project.rectangular_results->push_back(make_layout(1, {piece_of(banded)}, {waste_of(500, 300)}));
    update_rectangular_statistics(project);
    update_edge_band_usage(project);
    // Requires a non-empty first build, so the empty text at the end proves that clearing took
    // effect.
    ASSERT_FALSE(statistics_text(project).empty());

    // After the results are cleared, a rebuild must empty every list rather than keep the previous
    // entries.
    project.rectangular_results->clear();
    update_rectangular_statistics(project);
    update_edge_band_usage(project);
    EXPECT_EQ(statistics_text(project), "");
    EXPECT_EQ(project.rectangular_reused_wastes.count, 0);
    EXPECT_EQ(project.rectangular_garbage_wastes.count, 0);
    EXPECT_EQ(project.rectangular_material_statistics.count, 0);
    EXPECT_EQ(project.edge_bands.count, 0);
}

// The statistics of a real run agree with its layouts.
TEST(ProjectStatistics, SampleRun)
{
    t_cutting_project project;
    project.make_sample_data();
    // The run must report status 0 before its statistics are read.
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    update_rectangular_statistics(project);
    int64_t placed = 0;
    for (int32_t i = 0; i < project.rectangular_placed_parts.count; ++i)
        placed += project.rectangular_placed_parts.items[i].quantity;
    // The sample data places 17 pieces in total, counted once per sheet cut.
    EXPECT_EQ(placed, 17);
    int64_t sheets = 0;
    for (int32_t i = 0; i < project.rectangular_used_stock.count; ++i)
        sheets += project.rectangular_used_stock.items[i].quantity;
    int64_t layout_sheets = 0;
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next)
        layout_sheets += static_cast<const t_sheet_result*>(node->item)->quantity;
    // The stock quantities must add up to the sheets cut across all layouts.
    EXPECT_EQ(sheets, layout_sheets);
    ASSERT_EQ(project.rectangular_material_statistics.count, 1);
    EXPECT_EQ(t_material_statistics_list::item_at(project.rectangular_material_statistics.head)->count_parts, 17);
}

// --- cutting a converted waste to k decimals

TEST(CutWasteToDecimals, Cases)
{
    struct t_case {
        int32_t digits;
        double value;
        double expected;
    };
    // Values are truncated toward zero, not rounded: 0.5699 gives 0.56 and -3.789 gives -3.78.
    // Negative digits act like 0, a value already exact at the given decimals keeps it (4.35 at 2
    // decimals), and 1e15 comes back unchanged.
    const t_case cases[] = {
        {2, 0.57, 0.57},          {3, 12.34567, 12.345},  {2, 0.5699, 0.56},    {0, 7.9, 7},
        {2, -3.789, -3.78},       {2, -0.57, -0.57},      {12, 3.789, 3.789},   {-1, 7.9, 7},
        {3, 1.0049999, 1.004},    {1, 4.35, 4.3},         {2, 4.35, 4.35},      {3, 1e15, 1e15},
        {9, 0.123456789, 0.123456789},
    };
    for (const t_case& c : cases)
        EXPECT_DOUBLE_EQ(cut_waste_to_decimals(c.digits, c.value), c.expected) << c.digits << " " << c.value;
    // NaN and infinity come back unchanged.
    EXPECT_TRUE(std::isnan(cut_waste_to_decimals(2, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(cut_waste_to_decimals(2, std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

// An engine waste v over a power of ten m, cut to as many decimals as m has,
// keeps its value; plain truncation loses a step for many of them.
TEST(CutWasteToDecimals, ExactDecimalsKeepTheirValue)
{
    // Each value is v / 10^k for k from 0 to 6, so it has at most k decimals.
    const double powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // A fixed seed draws the same values on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int64_t> draw(0, 100000000);
    int truncation_losses = 0;
    for (int k = 0; k <= 6; ++k) {
        for (int n = 0; n < 2000; ++n) {
            const int64_t v = draw(random);
            const double value = static_cast<double>(v) / powers[k];
            ASSERT_EQ(cut_waste_to_decimals(k, value), value) << v << " / " << powers[k];
            // truncate_to_decimals is only counted, not asserted, because it can lose the last
            // step for some of these values.
            if (truncate_to_decimals(k, value) != value)
                ++truncation_losses;
            // One more decimal than the value has changes nothing either.
            if (k < 6) {
                ASSERT_EQ(cut_waste_to_decimals(k + 1, value), value) << v << " / " << powers[k];
            }
        }
    }
    // At least one loss shows that the drawn values include cases where plain truncation fails, so
    // the assertions above really test the difference.
    EXPECT_GT(truncation_losses, 0);
}

}  // namespace
