/*
 * Tests that accepting a sheet solution books it against the project's parts and stock, that undo
 * restores the earlier lists, and that layouts can be grouped and ungrouped. Most tests build
 * layouts by hand with the helpers below and push them into the project's rectangular results, so
 * no optimizer has to run. The sample-run tests get real results from run_all_optimizations
 * instead. Accept takes placed units off parts and cut sheets off stock, adds reusable wastes as
 * new stock, marks each booked layout accepted and keeps backups. Undo restores from those backups
 * and clears them, and the next run drops them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"

namespace {

// A piece placed unturned for `part`.
t_placed_part piece_of(const t_part& part, double x = 0, double y = 0)
{
    t_placed_part piece;
    piece.length = part.length;
    piece.width = part.width;
    piece.top_x = x;
    piece.top_y = y;
    // The bottom corner is the top corner plus the part's extents, with the piece unturned: a 600
    // by 400 part at x = 0, y = 0 ends at 600, 400.
    piece.bottom_x = x + part.length.to_double();
    piece.bottom_y = y + part.width.to_double();
    piece.grain = part.grain;
    piece.allow_rotation = part.allow_rotation;
    piece.label = part.label;
    piece.customer = part.customer;
    piece.edge_band = part.edge_band;
    piece.grinding = part.grinding;
    piece.color = part.color;
    // The part's index is copied as the piece's row index; the sample-run test tallies placed
    // units per part row by this field.
    piece.row_index = part.index;
    return piece;
}

// A waste of the given horizontal (length) and vertical (width) extents.
t_waste waste_of(double length, double width)
{
    t_waste waste;
    waste.length = length;
    waste.width = width;
    // Only the bottom corner is set, at the extents, so the top corner stays at its default; the
    // tests read the waste's size from length and width.
    waste.bottom_x = length;
    waste.bottom_y = width;
    return waste;
}

// A layout on the sheet of stock row `row`, cut `quantity` times.
t_sheet_result* make_layout(int32_t row, int32_t quantity, const std::vector<t_placed_part>& pieces,
                            const std::vector<t_waste>& wastes = {}, const char* material = "wood",
                            double length = 2440, double width = 1220)
{
    // Allocated with new; every test hands the result straight to rectangular_results->push_back.
    t_sheet_result* layout = new t_sheet_result;
    layout->board.length = length;
    layout->board.width = width;
    // The far corner matches the sheet extents, so the board spans from the origin to length by
    // width.
    layout->board.corner_2.x = length;
    layout->board.corner_2.y = width;
    layout->board.material = material;
    // Accept books the sheets against this stock row; the skipping test shows that rows of -1 or
    // past the end of the stock list are left out.
    layout->board.index = row;
    layout->quantity = quantity;
    // The arrays are sized first because the loops below assign into them by index.
    layout->resize_pieces(static_cast<int>(pieces.size()));
    for (size_t j = 0; j < pieces.size(); ++j)
        layout->pieces[j] = pieces[j];
    layout->resize_wastes(static_cast<int>(wastes.size()));
    for (size_t j = 0; j < wastes.size(); ++j)
        layout->wastes[j] = wastes[j];
    return layout;
}

void expect_same_parts(const t_parts_list& a, const t_parts_list& b)
{
    // The counts are asserted first, so the loop never reads past the end of the shorter list.
    ASSERT_EQ(a.count, b.count);
    for (int32_t i = 0; i < a.count; ++i) {
        const t_part& x = a.items[i];
        const t_part& y = b.items[i];
        // Besides operator==, quantity, index, id, kind and the optimization flag are compared one
        // by one, so undo must restore them too.
        EXPECT_TRUE(x == y) << "part " << i;
        EXPECT_EQ(x.quantity, y.quantity) << "part " << i;
        EXPECT_EQ(x.index, y.index) << "part " << i;
        EXPECT_EQ(x.id, y.id) << "part " << i;
        EXPECT_EQ(x.kind, y.kind) << "part " << i;
        EXPECT_EQ(x.utilized_in_optimization, y.utilized_in_optimization) << "part " << i;
    }
}

void expect_same_item(const t_stock_item& x, const t_stock_item& y, int32_t i)
{
    // The same pattern as for parts: equality plus quantity, id and index checked explicitly.
    EXPECT_TRUE(x == y) << "stock item " << i;
    EXPECT_EQ(x.quantity, y.quantity) << "stock item " << i;
    EXPECT_EQ(x.id, y.id) << "stock item " << i;
    EXPECT_EQ(x.index, y.index) << "stock item " << i;
}

void expect_same_stock(const t_stock_list& a, const t_stock_list& b)
{
    ASSERT_EQ(a.count, b.count);
    for (int32_t i = 0; i < a.count; ++i)
        expect_same_item(a.items[i], b.items[i], i);
}

// --- Accept on a real run

TEST(AcceptSolution, SampleRunAcceptUndoAndSecondAccept)
{
    t_cutting_project project;
    project.make_sample_data();
    // A real run on the sample data gives layouts to accept; status 0 is required before anything
    // is booked.
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    ASSERT_EQ(summary.status, 0);
    ASSERT_GT(project.rectangular_results->count(), 0);

    const t_parts_list parts_before(*project.parts);
    const t_stock_list stock_before(*project.stock);

    // What the solution uses: sheets per stock row, units per part row.
    std::map<int32_t, int32_t> sheets_used;
    std::map<int32_t, int32_t> units_placed;
    double reusable_area = 0;
    // Walks the result list node by node; each node's item is a t_sheet_result.
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        // A layout with quantity 3 stands for three identical sheets, so both the sheets and the
        // units it places count three times.
        sheets_used[layout.board.index] += layout.quantity;
        for (int32_t j = 0; j < layout.num_pieces; ++j)
            units_placed[layout.pieces[j].row_index] += layout.quantity;
        for (int32_t j = 0; j < layout.num_wastes; ++j) {
            const double l = layout.wastes[j].length.to_double();
            const double w = layout.wastes[j].width.to_double();
            // Wastes with a zero extent are not counted; the check on the new stock area further
            // down expects this sum.
            if (l > 0 && w > 0)
                reusable_area += l * w * layout.quantity;
        }
    }

    ASSERT_GT(reusable_area, 0);

    const t_accept_report report = accept_solution(project);
    EXPECT_TRUE(report.applied);
    EXPECT_EQ(report.skipped(), 0);
    // After accept the parts and stock lists both carry saved = 0.
    EXPECT_EQ(project.parts->saved, 0);
    EXPECT_EQ(project.stock->saved, 0);
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next)
        EXPECT_EQ(static_cast<const t_sheet_result*>(node->item)->accepted, 1);

    // Parts: what is left of each, fully placed parts gone, order kept.
    std::vector<int32_t> left_parts;
    // A part row stays only while units are left, e.g. 10 units with 10 placed drops it; the
    // survivors keep their original relative order.
    for (int32_t i = 0; i < parts_before.count; ++i)
        if (parts_before.items[i].quantity - units_placed[i] > 0)
            left_parts.push_back(i);
    ASSERT_EQ(project.parts->count, static_cast<int32_t>(left_parts.size()));
    for (size_t k = 0; k < left_parts.size(); ++k) {
        const int32_t i = left_parts[k];
        EXPECT_TRUE(project.parts->items[k] == parts_before.items[i]);
        EXPECT_EQ(project.parts->items[k].quantity, parts_before.items[i].quantity - units_placed[i]);
    }
    // The sample places every unit.
    EXPECT_EQ(project.parts->count, 0);

    // Stock: each item less the sheets cut from it (gone at 0), then the
    // reusable wastes as new items without a label.
    int32_t k = 0;
    // Stock rows are compared in order. A row whose sheets are all cut is gone, so k runs behind
    // i.
    for (int32_t i = 0; i < stock_before.count; ++i) {
        const int32_t left = stock_before.items[i].quantity - sheets_used[i];
        ASSERT_GE(left, 0);
        if (left == 0)
            continue;
        ASSERT_LT(k, project.stock->count);
        EXPECT_TRUE(project.stock->items[k] == stock_before.items[i]);
        EXPECT_EQ(project.stock->items[k].quantity, left);
        ++k;
    }
    double new_area = 0;
    // Everything after the surviving original rows comes from reusable wastes.
    for (; k < project.stock->count; ++k) {
        const t_stock_item& item = project.stock->items[k];
        EXPECT_EQ(item.label, "");
        EXPECT_EQ(item.material, "wood");
        // Grain 2 is the grain of the sample sheets, carried over to their wastes.
        EXPECT_EQ(item.grain, 2);
        EXPECT_GT(item.quantity, 0);
        new_area += item.length.to_double() * item.width.to_double() * item.quantity;
    }
    // Total area is compared instead of item by item, because equal wastes may be merged into one
    // item with a higher quantity.
    EXPECT_NEAR(new_area, reusable_area, 1e-6);

    // A second Accept changes nothing.
    const t_parts_list parts_accepted(*project.parts);
    const t_stock_list stock_accepted(*project.stock);
    // With every layout already marked accepted, a second call applies nothing and leaves both
    // lists as they were.
    EXPECT_FALSE(accept_solution(project).applied);
    expect_same_parts(*project.parts, parts_accepted);
    expect_same_stock(*project.stock, stock_accepted);

    // Undo puts parts and stock back field for field.
    undo_accept_solution(project);
    expect_same_parts(*project.parts, parts_before);
    expect_same_stock(*project.stock, stock_before);
    EXPECT_EQ(project.parts->saved, 0);
    EXPECT_EQ(project.stock->saved, 0);
    EXPECT_EQ(project.parts_backup, nullptr);
    EXPECT_EQ(project.stock_backup, nullptr);
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next)
        EXPECT_EQ(static_cast<const t_sheet_result*>(node->item)->accepted, 0);

    // Undo without an Accept changes nothing.
    undo_accept_solution(project);
    expect_same_parts(*project.parts, parts_before);
    expect_same_stock(*project.stock, stock_before);

    // After Undo the solution can be accepted again, with the same outcome.
    EXPECT_TRUE(accept_solution(project).applied);
    expect_same_parts(*project.parts, parts_accepted);
    expect_same_stock(*project.stock, stock_accepted);
}

TEST(AcceptSolution, NextRunDropsTheBackups)
{
    t_cutting_project project;
    project.make_sample_data();
    ASSERT_EQ(project.run_all_optimizations(nullptr).status, 0);
    ASSERT_TRUE(accept_solution(project).applied);
    ASSERT_NE(project.parts_backup, nullptr);

    // The accepted lists are the input of the next run; Undo is gone then.
    const t_parts_list parts_accepted(*project.parts);
    // A new run takes the accepted lists as input and drops the backups, so the following undo has
    // nothing to restore.
    project.run_all_optimizations(nullptr);
    EXPECT_EQ(project.parts_backup, nullptr);
    // The accepted parts must survive this undo unchanged.
    undo_accept_solution(project);
    expect_same_parts(*project.parts, parts_accepted);
}

// --- the budget walk over the parts and the stock item

TEST(AcceptSolution, PieceBudgetWalksThePartsInOrder)
{
    t_cutting_project project;
    // The fourth argument gives this part a material other than the layout's.
    t_part oak = make_part("600", "400", 9, "oak");
    t_part first = make_part("600", "400", 2);
    t_part other = make_part("300", "300", 7);
    t_part second = make_part("600", "400", 5);
    for (const t_part* part : {&oak, &first, &other, &second})
        project.parts->push_back(*part);
    project.stock->push_back(make_stock("2440", "1220", 10));

    // Letter case of the material does not matter.
    project.rectangular_results->push_back(make_layout(0, 3, {piece_of(first)}, {}, "WOOD"));
    ASSERT_TRUE(accept_solution(project).applied);

    // 2 from the first matching part (then removed), 1 from the second; the
    // oak part is of another material and the other part does not match.
    ASSERT_EQ(project.parts->count, 3);
    EXPECT_EQ(project.parts->items[0].material, "oak");
    EXPECT_EQ(project.parts->items[0].quantity, 9);
    EXPECT_EQ(text_of(project.parts->items[1].length), "300");
    EXPECT_EQ(project.parts->items[1].quantity, 7);
    EXPECT_EQ(text_of(project.parts->items[2].length), "600");
    EXPECT_EQ(project.parts->items[2].quantity, 4);
    EXPECT_EQ(project.stock->items[0].quantity, 7);
}

TEST(AcceptSolution, StockItemLosesTheLayoutQuantity)
{
    struct t_case {
        int32_t layout_quantity;
        int32_t stock_count;  // items left
        int32_t quantity;     // of item 0 when it is left
    };
    // Each case is {sheets cut, rows left, quantity of row 0}: 5 - 2 = 3 and 5 - 1 = 4 keep the
    // first row, while 5 - 5 = 0 removes it and leaves one row.
    const t_case cases[] = {{2, 2, 3}, {5, 1, 0}, {1, 2, 4}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.layout_quantity);
        t_cutting_project project;
        const t_part part = make_part("600", "400", 100);
        project.parts->push_back(part);
        project.stock->push_back(make_stock("2440", "1220", 5, "wood", "first"));
        project.stock->push_back(make_stock("2000", "1000", 3, "wood", "second"));
        project.rectangular_results->push_back(make_layout(0, c.layout_quantity, {piece_of(part)}));
        ASSERT_TRUE(accept_solution(project).applied);
        ASSERT_EQ(project.stock->count, c.stock_count);
        if (c.stock_count == 2) {
            EXPECT_EQ(project.stock->items[0].label, "first");
            EXPECT_EQ(project.stock->items[0].quantity, c.quantity);
        }
        // The untouched second row is always last and keeps its 3 sheets.
        EXPECT_EQ(project.stock->items[c.stock_count - 1].label, "second");
        EXPECT_EQ(project.stock->items[c.stock_count - 1].quantity, 3);
        EXPECT_EQ(project.parts->items[0].quantity, 100 - c.layout_quantity);
    }
}

TEST(AcceptSolution, TwoLayoutsOfOneStockItemNeverDriveItBelowZero)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    project.stock->push_back(make_stock("2440", "1220", 3));
    project.stock->push_back(make_stock("2000", "1000", 2, "wood", "kept"));
    // Two layouts of 2 sheets each ask for 4 sheets from a row of 3; the row is removed rather
    // than left at -1.
    project.rectangular_results->push_back(make_layout(0, 2, {piece_of(part)}));
    project.rectangular_results->push_back(make_layout(0, 2, {piece_of(part)}));
    ASSERT_TRUE(accept_solution(project).applied);
    ASSERT_EQ(project.stock->count, 1);
    EXPECT_EQ(project.stock->items[0].label, "kept");
    // The parts are still booked for all 4 sheets: 10 - 4 = 6.
    EXPECT_EQ(project.parts->items[0].quantity, 6);
}

// Results read from a project file carry stock row -1; others may name a row
// that the stock list no longer has. Such results are left out and reported,
// and nothing outside the lists is touched.
TEST(AcceptSolution, ResultsWithoutAValidStockRowAreSkippedAndReported)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    project.stock->push_back(make_stock("2440", "1220", 4));
    const std::vector<t_waste> wastes = {waste_of(500, 300)};
    // Row -1, as in results read from a project file.
    project.rectangular_results->push_back(make_layout(-1, 2, {piece_of(part)}, wastes));
    // Row 1 does not exist, since there is only one stock row.
    project.rectangular_results->push_back(make_layout(1, 2, {piece_of(part)}, wastes));
    project.rectangular_results->push_back(make_layout(1000000, 1, {piece_of(part)}, wastes));
    // Quantity 0 is also skipped and reported, although row 0 is valid.
    project.rectangular_results->push_back(make_layout(0, 0, {piece_of(part)}, wastes));
    project.rectangular_results->push_back(make_layout(0, 1, {piece_of(part)}));

    const t_accept_report report = accept_solution(project);
    EXPECT_TRUE(report.applied);
    // The four invalid layouts are counted, and their wastes never reach the stock.
    EXPECT_EQ(report.skipped_layouts, 4);
    EXPECT_EQ(report.skipped(), 4);

    // Only the last layout applied: one sheet, one part unit, no waste stock.
    ASSERT_EQ(project.stock->count, 1);
    // Only the last layout is booked: 4 - 1 sheets and 10 - 1 units.
    EXPECT_EQ(project.stock->items[0].quantity, 3);
    EXPECT_EQ(project.parts->items[0].quantity, 9);
    int32_t k = 0;
    // The accepted flag is set only on the fifth layout, the one that was booked.
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next, ++k)
        EXPECT_EQ(static_cast<const t_sheet_result*>(node->item)->accepted, k == 4 ? 1 : 0) << k;

    // Undo still restores everything.
    undo_accept_solution(project);
    EXPECT_EQ(project.stock->items[0].quantity, 4);
    EXPECT_EQ(project.parts->items[0].quantity, 10);
}

TEST(AcceptSolution, RefusedWhileARunIsActive)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    project.stock->push_back(make_stock("2440", "1220", 4));
    project.rectangular_results->push_back(make_layout(0, 1, {piece_of(part)}));
    // While a run is active, accept changes nothing and creates no backup; after end_run the same
    // call goes through.
    ASSERT_TRUE(project.begin_run());
    EXPECT_FALSE(accept_solution(project).applied);
    EXPECT_EQ(project.parts_backup, nullptr);
    EXPECT_EQ(project.stock->items[0].quantity, 4);
    project.end_run();
    EXPECT_TRUE(accept_solution(project).applied);
    EXPECT_EQ(project.stock->items[0].quantity, 3);
}

// --- reusable wastes become stock

TEST(AcceptSolution, ReusableWastesBecomePricedStock)
{
    t_cutting_project project;
    // Wastes narrower than 10 in either extent are not turned into stock.
    project.technical_parameters->rectangular.minimal_useful_size = 10;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    t_stock_item sheet = make_stock("2440", "1220", 1, "wood", "window");
    sheet.price = 100;
    sheet.grain = 1;
    sheet.id = 7;
    project.stock->push_back(sheet);

    // Two equal reusable wastes, one with an extent of 0, one too narrow, one
    // of exactly the minimal size and one a hair below it (within 1e-6).
    const std::vector<t_waste> wastes = {waste_of(500, 300), waste_of(500, 300), waste_of(0, 300),
                                         waste_of(5, 1000),  waste_of(10, 1000), waste_of(1000, 9.9999995)};
    t_sheet_result* layout = make_layout(0, 1, {piece_of(part)}, wastes, "Wood");
    // The board's id is what the new stock items inherit, as checked below.
    layout->board.id = 7;
    project.rectangular_results->push_back(layout);
    ASSERT_TRUE(accept_solution(project).applied);

    // The sheet is used up; the wastes follow in their order, equal ones
    // merged.
    ASSERT_EQ(project.stock->count, 3);
    const t_stock_item& merged = project.stock->items[0];
    EXPECT_EQ(text_of(merged.length), "500");
    EXPECT_EQ(text_of(merged.width), "300");
    EXPECT_EQ(merged.quantity, 2);
    // The price is the sheet's price per unit of area times the waste area: 100 / (2440 * 1220) *
    // 500 * 300 ≈ 5.04 per piece.
    EXPECT_DOUBLE_EQ(merged.price, 100.0 / (2440.0 * 1220.0) * 150000.0);
    EXPECT_EQ(merged.label, "");
    // The material is taken from the layout's board ("Wood"), not from the stock row ("wood").
    EXPECT_STREQ(merged.material.c_str(), "Wood");
    EXPECT_EQ(merged.grain, 1);
    EXPECT_EQ(merged.id, 7);
    // The new items get index 0, use_it 1, kind 2 and priority 0, whatever the source sheet had.
    EXPECT_EQ(merged.index, 0);
    EXPECT_EQ(merged.use_it, 1);
    EXPECT_EQ(merged.kind, 2);
    EXPECT_EQ(merged.priority, 0);

    EXPECT_EQ(text_of(project.stock->items[1].length), "10");
    EXPECT_EQ(text_of(project.stock->items[1].width), "1000");
    EXPECT_DOUBLE_EQ(project.stock->items[1].price, 100.0 / (2440.0 * 1220.0) * 10000.0);
    EXPECT_EQ(text_of(project.stock->items[2].length), "1000");
}

TEST(AcceptSolution, WasteEqualToAnExistingItemMergesIntoIt)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    t_stock_item sheet = make_stock("2440", "1220", 5, "wood", "window");
    sheet.price = 100;
    sheet.grain = 1;
    project.stock->push_back(sheet);
    t_stock_item offcut = make_stock("500", "300", 4, "wood", "");
    // This offcut is given the size, price, grain and empty label that the waste would get, so the
    // waste merges into it instead of adding a row.
    offcut.price = 100.0 / (2440.0 * 1220.0) * 150000.0;
    offcut.grain = 1;
    project.stock->push_back(offcut);

    // Three sheets leave 5 - 3 = 2, and each sheet's 500 by 300 waste adds to the offcut: 4 + 3 =
    // 7.
    project.rectangular_results->push_back(make_layout(0, 3, {piece_of(part)}, {waste_of(500, 300)}));
    ASSERT_TRUE(accept_solution(project).applied);
    ASSERT_EQ(project.stock->count, 2);
    EXPECT_EQ(project.stock->items[0].quantity, 2);
    EXPECT_EQ(project.stock->items[1].quantity, 4 + 3);
    EXPECT_EQ(project.stock->items[1].label, "");
}

// --- products and edge bands

TEST(AcceptSolution, UsageListsAreBookedAndRestored)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.parts->push_back(part);
    project.stock->push_back(make_stock("2440", "1220", 5));
    project.rectangular_results->push_back(make_layout(0, 1, {piece_of(part)}));

    t_product hinge;
    hinge.name = "hinge";
    hinge.quantity = 4;
    // The product "hinge" with 4 is booked against the usage entry "Hinge" with 10, leaving 6, so
    // names match across letter case.
    project.products.add_or_merge(hinge);
    t_extra_component_usage hinges;
    hinges.name = "Hinge";
    hinges.quantity = 10;
    project.extra_component_usage->append(hinges);
    t_edge_band_usage abs;
    abs.name = "ABS";
    abs.quantity = 5000;
    project.edge_band_usage->append(abs);
    // The project's edge bands record 1200 of "abs" and 300 of "PVC". "abs" comes off the "ABS"
    // entry: 5000 - 1200 = 3800. "PVC" has no entry, so it is appended with -300.
    project.edge_bands.append_usage("abs", t_mixed_number(1200));
    project.edge_bands.append_usage("PVC", t_mixed_number(300));

    ASSERT_TRUE(accept_solution(project).applied);
    // Accept empties the products list.
    EXPECT_EQ(project.products.count, 0);
    ASSERT_EQ(project.extra_component_usage->count, 1);
    EXPECT_DOUBLE_EQ(project.extra_component_usage->items[0]->quantity.to_double(), 6);
    ASSERT_EQ(project.edge_band_usage->count, 2);
    EXPECT_DOUBLE_EQ(project.edge_band_usage->items[0].quantity.to_double(), 3800);
    EXPECT_EQ(project.edge_band_usage->items[1].name, "PVC");
    EXPECT_DOUBLE_EQ(project.edge_band_usage->items[1].quantity.to_double(), -300);

    // Undo restores all three lists and clears their backups.
    undo_accept_solution(project);
    ASSERT_EQ(project.products.count, 1);
    EXPECT_EQ(project.products.items[0]->name, "hinge");
    EXPECT_DOUBLE_EQ(project.products.items[0]->quantity.to_double(), 4);
    ASSERT_EQ(project.extra_component_usage->count, 1);
    EXPECT_DOUBLE_EQ(project.extra_component_usage->items[0]->quantity.to_double(), 10);
    ASSERT_EQ(project.edge_band_usage->count, 1);
    EXPECT_DOUBLE_EQ(project.edge_band_usage->items[0].quantity.to_double(), 5000);
    EXPECT_EQ(project.products_backup, nullptr);
    EXPECT_EQ(project.extra_component_usage_backup, nullptr);
    EXPECT_EQ(project.edge_band_usage_backup, nullptr);
}

// --- grouping

TEST(GroupLayouts, UngroupAndGroupAgain)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    project.rectangular_results->push_back(make_layout(0, 3, {piece_of(part)}));

    // A layout of quantity 3 splits into three copies of quantity 1 that are equal within 1e-6,
    // and rectangular_merged drops to 0.
    EXPECT_TRUE(ungroup_rectangular_layouts(project));
    ASSERT_EQ(project.rectangular_results->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(project.rectangular_results->at(i)->quantity, 1);
        EXPECT_TRUE(project.rectangular_results->at(i)->equals(*project.rectangular_results->at(0), 1e-6));
    }
    EXPECT_EQ(project.rectangular_merged, 0);
    // Once every layout has quantity 1, ungrouping finds nothing to split and returns false.
    EXPECT_FALSE(ungroup_rectangular_layouts(project));
    EXPECT_EQ(project.rectangular_results->count(), 3);

    // Grouping merges the three copies back into one layout of quantity 3 and sets
    // rectangular_merged to 1.
    EXPECT_TRUE(group_rectangular_layouts(project));
    EXPECT_EQ(project.rectangular_merged, 1);
    ASSERT_EQ(project.rectangular_results->count(), 1);
    EXPECT_EQ(project.rectangular_results->at(0)->quantity, 3);
}

TEST(GroupLayouts, GroupAddsTheMergedQuantity)
{
    t_cutting_project project;
    const t_part part = make_part("600", "400", 10);
    const t_part other = make_part("300", "300", 10);
    project.rectangular_results->push_back(make_layout(0, 1, {piece_of(part)}));
    project.rectangular_results->push_back(make_layout(0, 4, {piece_of(other)}));
    // The first and third layouts are equal and merge into the first position with 1 + 2 = 3. The
    // other layout keeps its place with 4.
    project.rectangular_results->push_back(make_layout(0, 2, {piece_of(part)}));

    EXPECT_TRUE(group_rectangular_layouts(project));
    ASSERT_EQ(project.rectangular_results->count(), 2);
    EXPECT_EQ(project.rectangular_results->at(0)->quantity, 3);
    EXPECT_EQ(project.rectangular_results->at(1)->quantity, 4);

    // Nothing left to merge.
    EXPECT_FALSE(group_rectangular_layouts(project));
    EXPECT_EQ(project.rectangular_merged, 0);
    ASSERT_EQ(project.rectangular_results->count(), 2);

    // Sheets are neither lost nor made by a round trip.
    EXPECT_TRUE(ungroup_rectangular_layouts(project));
    EXPECT_EQ(project.rectangular_results->count(), 7);
    EXPECT_TRUE(group_rectangular_layouts(project));
    // Each sheet carries one piece, so the 7 sheets must still account for 7 pieces after
    // regrouping.
    EXPECT_EQ(placed_pieces(*project.rectangular_results), 7);
}

}  // namespace
