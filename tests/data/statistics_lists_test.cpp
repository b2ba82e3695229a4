/*
 * Unit tests for the waste and material statistics lists. Wastes added to a reused list and to a
 * garbage list with the same size limit must land in exactly one of them, and wastes of equal size
 * and the same material, in any letter case, merge into one entry by adding their quantities. The
 * material list sums sheet layouts, bars and true-shape sheets per material, each figure taken
 * times the added item's quantity, and removal subtracts the same amounts. Entries are read by
 * walking each list's nodes from head with item_at; every test uses its own lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/bar.h"
#include "data/sheet_result.h"
#include "data/statistics_lists.h"
#include "data/true_shape_sheet.h"
#include "data/waste.h"

namespace {

t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

t_mixed_number plain(double value)
{
    t_mixed_number number;
    number = value;
    return number;
}

std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Builds a rectangular waste whose length and width are plain decimals.
t_waste waste_of(double length, double width)
{
    t_waste waste;
    waste.length = plain(length);
    waste.width = plain(width);
    return waste;
}

// Walks the list from head through next and turns each node into its entry with the list type's
// item_at, giving the entries in list order.
template <class t_entry, class t_list_type>
std::vector<t_entry*> entries_of(const t_list_type& list)
{
    std::vector<t_entry*> out;
    for (t_list_node* node = list.head; node; node = node->next)
        out.push_back(t_list_type::item_at(node));
    return out;
}

// These overloads fix the entry type for each list, so callers need not name the template
// arguments.
std::vector<t_waste_statistics*> wastes_of(const t_reused_waste_list& list)
{
    return entries_of<t_waste_statistics>(list);
}
std::vector<t_waste_statistics*> wastes_of(const t_garbage_waste_list& list)
{
    return entries_of<t_waste_statistics>(list);
}
std::vector<t_material_statistics*> materials_of(const t_material_statistics_list& list)
{
    return entries_of<t_material_statistics>(list);
}

// The limit passed as the second argument of every add call here; the cases below treat 100 as the
// size from which a waste counts as reused.
const t_mixed_number m100 = t_mixed_number(100);

}  // namespace

TEST(StatisticsLists, RectangularWastesGoToExactlyOneList)
{
    // Each case is a waste size and whether it belongs in the reused list, otherwise in garbage.
    // Length must reach 100 within about 1e-6 (99.9999995 passes, 99.99999 fails), and so must
    // width, except that a width of 0 or 1.5e-6 still counts as reused while 2.5e-6 does not; 90 x
    // 500 shows the two sizes are not swapped.
    struct {
        double length;
        double width;
        bool reused;
    } cases[] = {
        {150, 120, true},   {150, 80, false},        {90, 500, false},         {150, 0, true},
        {100, 100, true},   {99.9999995, 100, true}, {99.99999, 100, false},   {150, 0.0000015, true},
        {150, 0.0000025, false}, {0, 0, false},       {150, 99.9999995, true},  {500, 150, true},
    };
    for (const auto& c : cases) {
        t_reused_waste_list reused;
        t_garbage_waste_list garbage;
        // Both lists get the same waste, so the counts check each list's rule on its own and that
        // exactly one list takes it.
        reused.add_rectangular(waste_of(c.length, c.width), m100, "Oak", 1, 2, 0.5);
        garbage.add_rectangular(waste_of(c.length, c.width), m100, "Oak", 1, 2, 0.5);
        EXPECT_EQ(reused.count, c.reused ? 1 : 0) << c.length << " x " << c.width;
        EXPECT_EQ(garbage.count, c.reused ? 0 : 1) << c.length << " x " << c.width;
    }

    // The two rules are complements for any size, tolerance edges included.
    srand(7);
    const double edges[] = {0, 1e-6, 2e-6, 3e-6, 99.999998, 99.999999, 100, 100.000001, 100.000002, 150};
    for (int i = 0; i < 2000; ++i) {
        // Every third length and every second width come from the edge values around 0 and 100;
        // the rest are drawn from 0 to 299.99 in steps of 0.01.
        double l = (i % 3 == 0) ? edges[rand() % 10] : (rand() % 30000) / 100.0;
        double w = (i % 2 == 0) ? edges[rand() % 10] : (rand() % 30000) / 100.0;
        t_reused_waste_list reused;
        t_garbage_waste_list garbage;
        reused.add_rectangular(waste_of(l, w), m100, "", 0, 1, 1);
        garbage.add_rectangular(waste_of(l, w), m100, "", 0, 1, 1);
        // ASSERT stops at the first size that lands in both lists or in neither.
        ASSERT_EQ(reused.count + garbage.count, 1) << l << " x " << w;
    }
}

TEST(StatisticsLists, RectangularEntryHoldsTheWaste)
{
    t_reused_waste_list reused;
    t_waste waste;
    waste.length = size_of("150 1/2");
    waste.width = size_of("120");
    // Material "Oak", grain 2, quantity 3 and factor 0.01; the value is 150.5 × 120 × 0.01 =
    // 180.6, the product of the sizes and the factor, not multiplied by the quantity.
    reused.add_rectangular(waste, m100, "Oak", 2, 3, 0.01);
    ASSERT_EQ(reused.count, 1);
    const t_waste_statistics* e = t_reused_waste_list::item_at(reused.head);
    EXPECT_EQ(text_of(e->length), "150 1/2");
    EXPECT_EQ(text_of(e->width), "120");
    EXPECT_EQ(e->quantity, 3);
    EXPECT_STREQ(e->material.c_str(), "Oak");
    EXPECT_EQ(e->grain, 2);
    EXPECT_DOUBLE_EQ(e->value, 150.5 * 120 * 0.01);
    // item_at maps a null node to null.
    EXPECT_EQ(t_reused_waste_list::item_at(nullptr), nullptr);
}

TEST(StatisticsLists, SameSizeAndMaterialMergeOtherMaterialsDoNot)
{
    t_garbage_waste_list garbage;
    garbage.add_rectangular(waste_of(50, 40), m100, "Oak", 0, 2, 1);
    garbage.add_rectangular(waste_of(60, 60), m100, "Pine", 0, 1, 1);
    garbage.add_rectangular(waste_of(50, 40), m100, "Oak", 0, 3, 1);
    garbage.add_rectangular(waste_of(50.0000005, 40), m100, "OAK", 1, 4, 1);  // within 1e-6, letter case
    garbage.add_rectangular(waste_of(50, 40), m100, "Pine", 0, 5, 1);  // behind the Oak entry
    garbage.add_rectangular(waste_of(40, 50), m100, "Oak", 0, 6, 1);   // turned: another size
    // The three Oak 50 x 40 adds with quantities 2, 3 and 4 merge into the first entry as 9 even
    // though the last has grain 1; new entries go after the existing ones in the order added.
    std::vector<t_waste_statistics*> e = wastes_of(garbage);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_STREQ(e[0]->material.c_str(), "Oak");
    EXPECT_EQ(e[0]->quantity, 9);
    EXPECT_EQ(e[1]->quantity, 1);
    EXPECT_STREQ(e[2]->material.c_str(), "Pine");
    EXPECT_EQ(text_of(e[2]->length), "50");
    EXPECT_EQ(e[2]->quantity, 5);
    EXPECT_EQ(text_of(e[3]->length), "40");
    EXPECT_EQ(e[3]->quantity, 6);
}

TEST(StatisticsLists, LinearWastes)
{
    struct {
        double length;
        bool reused;
        bool garbage;
    } cases[] = {{150, true, false}, {100, true, false}, {99.9999995, true, false}, {50, false, true},
                 {0, false, true},   {-1, false, false}};
    for (const auto& c : cases) {
        t_reused_waste_list reused;
        t_garbage_waste_list garbage;
        reused.add_linear(plain(c.length), m100, "Alu", 1, t_mixed_number(60), 2);
        garbage.add_linear(plain(c.length), m100, "Alu", 1, t_mixed_number(60), 2);
        EXPECT_EQ(reused.count, c.reused ? 1 : 0) << c.length;
        EXPECT_EQ(garbage.count, c.garbage ? 1 : 0) << c.length;
    }

    t_reused_waste_list reused;
    reused.add_linear(size_of("120 1/4"), m100, "Alu", 2, t_mixed_number(60), 2);
    reused.add_linear(size_of("120 1/4"), m100, "alu", 3, t_mixed_number(50), 2);  // same length and material
    reused.add_linear(size_of("120 1/4"), m100, "Steel", 1, t_mixed_number(50), 2);
    // Quantities 2 and 3 merge to 5; the entry keeps width 60 from the first add and grain 0, and
    // its value 240.5 is 120.25 × 2, a single add's length times the factor, so merging does not
    // sum values.
    std::vector<t_waste_statistics*> e = wastes_of(reused);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->quantity, 5);
    EXPECT_EQ(text_of(e[0]->width), "60");
    EXPECT_EQ(e[0]->grain, 0);
    EXPECT_DOUBLE_EQ(e[0]->value, 240.5);
    EXPECT_STREQ(e[1]->material.c_str(), "Steel");
}

TEST(StatisticsLists, ClearFreesEntriesAndDestructorsDoToo)
{
    t_reused_waste_list reused;
    // Clearing an empty list is allowed and leaves count 0.
    reused.clear();  // nothing to clear
    EXPECT_EQ(reused.count, 0);
    for (int i = 0; i < 5; ++i)
        reused.add_rectangular(waste_of(200 + i, 200), m100, "", 0, 1, 1);
    EXPECT_EQ(reused.count, 5);
    reused.clear();
    EXPECT_EQ(reused.count, 0);
    // After clear both ends are null as well as the count being 0.
    EXPECT_EQ(reused.head, nullptr);
    EXPECT_EQ(reused.tail, nullptr);

    // Lists going out of scope with entries: the leak checker finds any entry
    // that the destructors leave behind.
    {
        t_reused_waste_list r;
        t_garbage_waste_list g;
        t_material_statistics_list m;
        // 500 passes the limit and goes to reused, 5 goes to garbage, and the bar gives the
        // material list one entry, so each list is destroyed holding one entry.
        r.add_linear(t_mixed_number(500), m100, "a", 1, t_mixed_number(0), 1);
        g.add_linear(t_mixed_number(5), m100, "a", 1, t_mixed_number(0), 1);
        t_bar bar;
        bar.material = "a";
        bar.quantity = 1;
        m.add_bar(bar);
        EXPECT_EQ(r.count + g.count + m.count, 3);
    }
}

TEST(StatisticsLists, WasteStatisticsEqualityAndCopy)
{
    t_waste_statistics a;
    a.length = size_of("10 1/2");
    a.width = t_mixed_number(5);
    a.material = "Oak";
    a.grain = 1;
    a.quantity = 3;
    a.value = 9;
    t_waste_statistics b;
    // Assignment copies quantity and value too, though == below ignores them.
    b = a;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.quantity, 3);
    EXPECT_EQ(b.value, 9);
    b.material = "oak";
    b.quantity = 4;
    // Letter case of the material, the quantity and a length off by 5e-7 are all ignored by ==;
    // grain is not, unlike the merging in the lists above.
    b.length = plain(10.5000005);
    EXPECT_TRUE(a == b);
    b.grain = 2;
    EXPECT_TRUE(a != b);
}

namespace {

// Fills one layout of a 2800 x 2070 1/2 Oak board used 3 times; covered area, waste and cut length
// carry fractions so the sums are checked to 1e-6.
void fill_layout(t_sheet_result& layout)
{
    layout.board.material = "Oak";
    layout.board.length = size_of("2800");
    layout.board.width = size_of("2070 1/2");
    layout.quantity = 3;
    layout.area_covered = size_of("4000000 1/4");
    layout.waste_surface = size_of("1700000");
    layout.garbage_waste = size_of("200000 1/2");
    layout.cut_length = size_of("12000 3/8");
    layout.solution_cost = 80.5;
    layout.num_pieces = 0;  // no arrays: only the count matters here
}

}  // namespace

TEST(StatisticsLists, SheetResultTotalsAddAndRemove)
{
    t_material_statistics_list list;
    t_sheet_result layout;
    fill_layout(layout);
    t_sheet_result other;
    fill_layout(other);
    other.quantity = 1;
    other.cut_length = size_of("333 1/8");

    // One add gives each figure times quantity 3: utilized 4000000.25 × 3, reused waste (1700000 −
    // 200000.5) × 3 as waste surface less garbage, stock 2800 × 2070.5 × 3 and price 80.5 × 3; a
    // sheet entry's width is 0.
    list.add_sheet_result(layout);
    ASSERT_EQ(list.count, 1);
    t_material_statistics* e = t_material_statistics_list::item_at(list.head);
    EXPECT_STREQ(e->material.c_str(), "Oak");
    EXPECT_NEAR(e->utilized_size.to_double(), 4000000.25 * 3, 1e-6);
    EXPECT_NEAR(e->reused_waste.to_double(), (1700000 - 200000.5) * 3, 1e-6);
    EXPECT_NEAR(e->garbage_waste.to_double(), 200000.5 * 3, 1e-6);
    EXPECT_NEAR(e->size_of_stock.to_double(), 2800 * 2070.5 * 3, 1e-6);
    EXPECT_NEAR(e->length_of_cuts.to_double(), 12000.375 * 3, 1e-6);
    EXPECT_EQ(e->price, 3 * 80.5);
    EXPECT_EQ(text_of(e->width), "0");

    // A layout of the same material in other letters joins the entry.
    other.board.material = "OAK";
    list.add_sheet_result(other);
    EXPECT_EQ(list.count, 1);
    // Only the cuts are checked: 333.125 × 1 is added to the earlier total.
    EXPECT_NEAR(e->length_of_cuts.to_double(), 12000.375 * 3 + 333.125, 1e-6);

    // Removal subtracts the same products, so taking out both layouts brings every total back to 0
    // while the entry itself stays.
    list.remove_sheet_result(other);
    list.remove_sheet_result(layout);
    ASSERT_EQ(list.count, 1);  // the entry stays with every total at 0
    EXPECT_EQ(e->utilized_size.to_double(), 0);
    EXPECT_EQ(e->reused_waste.to_double(), 0);
    EXPECT_EQ(e->garbage_waste.to_double(), 0);
    EXPECT_EQ(e->size_of_stock.to_double(), 0);
    EXPECT_EQ(e->length_of_cuts.to_double(), 0);
    EXPECT_EQ(e->price, 0);
    EXPECT_EQ(e->count_parts, 0);

    // Removing a layout of a material without an entry changes nothing.
    t_sheet_result pine;
    fill_layout(pine);
    pine.board.material = "Pine";
    list.remove_sheet_result(pine);
    EXPECT_EQ(list.count, 1);
    t_material_statistics_list empty;
    // An empty list also ignores the removal.
    empty.remove_sheet_result(pine);
    EXPECT_EQ(empty.count, 0);
}

TEST(StatisticsLists, SheetResultCountsPlacedPieces)
{
    t_sheet_result layout;
    fill_layout(layout);
    // count_parts adds pieces times quantity, 4 × 3 = 12, and removal takes them away again.
    layout.resize_pieces(4);
    ASSERT_EQ(layout.num_pieces, 4);
    t_material_statistics_list list;
    list.add_sheet_result(layout);
    EXPECT_EQ(t_material_statistics_list::item_at(list.head)->count_parts, 12);
    list.remove_sheet_result(layout);
    EXPECT_EQ(t_material_statistics_list::item_at(list.head)->count_parts, 0);
}

TEST(StatisticsLists, BarsOfOtherWidthsAreOtherEntries)
{
    t_material_statistics_list list;
    t_bar bar;
    bar.material = "Alu";
    bar.width = t_mixed_number(50);
    bar.length = size_of("6000");
    bar.utilized_length = size_of("5400 1/2");
    bar.waste = size_of("599 1/2");
    bar.garbage_waste = size_of("99 1/2");
    bar.quantity = 2;
    bar.solution_cost = 10;
    // Per add, utilized is utilized_length × quantity, reused waste is (waste − garbage_waste) ×
    // quantity, i.e. 500 per bar, stock is length × quantity, price is solution_cost × quantity,
    // and bars add no cut length.
    list.add_bar(bar);
    bar.width = t_mixed_number(60);
    list.add_bar(bar);
    bar.width = plain(50.0000005);
    bar.material = "ALU";
    // "ALU" at width 50.0000005 joins the width-50 entry, which then holds quantity 4 (stock
    // 24000, price 40); the width-60 bar stays its own entry with quantity 2.
    list.add_bar(bar);

    std::vector<t_material_statistics*> e = materials_of(list);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(text_of(e[0]->width), "50");
    EXPECT_EQ(text_of(e[1]->width), "60");
    EXPECT_NEAR(e[0]->utilized_size.to_double(), 5400.5 * 4, 1e-6);
    EXPECT_NEAR(e[0]->reused_waste.to_double(), 500 * 4, 1e-6);
    EXPECT_NEAR(e[0]->garbage_waste.to_double(), 99.5 * 4, 1e-6);
    EXPECT_NEAR(e[0]->size_of_stock.to_double(), 24000, 1e-6);
    EXPECT_EQ(e[0]->length_of_cuts.to_double(), 0);
    EXPECT_EQ(e[0]->price, 40);
    EXPECT_NEAR(e[1]->utilized_size.to_double(), 5400.5 * 2, 1e-6);
}

TEST(StatisticsLists, TrueShapeSheetsCountTheOutlineArea)
{
    t_material_statistics_list list;
    {
        // A clockwise rectangle: its area counts as positive.
        t_true_shape_sheet sheet;
        // Stock is the outline area times quantity, 1000 × 500 × 2 = 1000000, and area_covered
        // acts as a fraction of it: 0.25 × 1000000 = 250000.
        sheet.main_shape.polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(0, 500, 0), t_vertex(1000, 500, 0),
                                                 t_vertex(1000, 0, 0));
        sheet.material = "Steel";
        sheet.area_covered = 0.25;
        sheet.quantity = 2;
        sheet.solution_cost = 7;
        sheet.piece_capacity = 3;
        sheet.allocate_pieces();
        // count_parts is num_pieces × quantity, 3 × 2 = 6, and price is 7 × 2 = 14.
        sheet.num_pieces = 3;
        sheet.quantity = 2;
        list.add_true_shape_sheet(sheet);
    }
    {
        t_true_shape_sheet disc;
        // A circle of radius 10 gives π × 100 ≈ 314.159 of stock and half of that as utilized,
        // since area_covered is 0.5.
        disc.main_shape.circle = new t_circle(0, 0, 10);
        disc.material = "Glass";
        disc.area_covered = 0.5;
        disc.quantity = 1;
        list.add_true_shape_sheet(disc);
    }
    std::vector<t_material_statistics*> e = materials_of(list);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0]->size_of_stock.to_double(), 1000000, 1e-6);
    EXPECT_NEAR(e[0]->utilized_size.to_double(), 250000, 1e-6);
    EXPECT_EQ(e[0]->price, 14);
    EXPECT_EQ(e[0]->count_parts, 6);
    // True-shape sheets add no reused or garbage waste.
    EXPECT_EQ(e[0]->reused_waste.to_double(), 0);
    EXPECT_EQ(e[0]->garbage_waste.to_double(), 0);
    EXPECT_NEAR(e[1]->size_of_stock.to_double(), 314.159265358979, 1e-9);
    EXPECT_NEAR(e[1]->utilized_size.to_double(), 157.0796326794895, 1e-9);

    t_material_statistics copy;
    // Assignment copies the material and the part count.
    copy = *e[0];
    EXPECT_STREQ(copy.material.c_str(), "Steel");
    EXPECT_EQ(copy.count_parts, 6);
}
