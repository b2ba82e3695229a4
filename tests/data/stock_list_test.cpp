/*
 * Exercises the stock list container and its XML and CSV input and output with Google Test. The
 * first group covers list edits (merging adds, append, copy, removal, row lookup), unit counts,
 * true-shape queries and fraction rounding. The second group covers every sort key in both
 * directions, and the last covers file formats. Small helpers build items, parse or print mixed
 * numbers and collect ids, so a check on order is a check on a vector of ids. A recurring thread
 * is the saved flag: the tests pin which operations clear it, which set it and which leave it
 * alone. File tests write to temporary paths, compare bytes with fixtures or literal text, and
 * remove their files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/stock_list.h"
#include "lang/ui_text.h"
#include "support/test_files.h"

namespace {

// Records a non-fatal failure naming the text when parsing fails, so a mistyped size literal shows
// up in the output instead of quietly giving whatever value the parse left behind.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Converting to std::string lets EXPECT_EQ compare characters and print both texts on failure.
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Fields other than length, width and quantity stay as a default-constructed item has them, which
// later equality checks against t_stock_item() rely on.
t_stock_item item_of(double length, double width, int quantity)
{
    t_stock_item item;
    item.length = length;
    item.width = width;
    item.quantity = quantity;
    return item;
}

// Only the first count entries are read, so slots that are reserved but unused never appear;
// distinct ids make the vector show the order after sorts and removals.
std::vector<int> ids(const t_stock_list& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count; ++i)
        out.push_back(list.items[i].id);
    return out;
}

}  // namespace

// ------------------------------------------------------------ list changes

TEST(StockList, AddOrMergeUsesFreeSlotsAndGrowsWhenFull)
{
    // As the optimisation manager uses it: an array with room for the items.
    t_stock_list used;
    // reserve(2) gives capacity 2 with count 0; the array pointer is kept to prove that the next
    // two adds fill those slots without reallocating.
    used.reserve(2);
    t_stock_item* array = used.items;
    EXPECT_EQ(used.capacity, 2);
    // The returned value is the index where the item landed, and the stored quantity is the
    // argument (3), not the item's own quantity (1); the next add likewise stores 1 rather than 9.
    EXPECT_EQ(used.add_or_merge(item_of(2800, 2070, 1), 3), 0);
    EXPECT_EQ(used.add_or_merge(item_of(2500, 1250, 9), 1), 1);
    EXPECT_EQ(used.items, array);  // the free slots were used, no new array
    EXPECT_EQ(used.items[0].quantity, 3);
    EXPECT_EQ(used.items[1].quantity, 1);

    // An equal item (other quantity, id and letter case) is merged into the first.
    t_stock_item same = item_of(2800, 2070, 50);
    same.id = 12;
    // The merge adds the argument to the existing quantity, 3 + 2 = 5, returns index 0 and keeps
    // count at 2; the item's own quantity 50 and id 12 play no part in matching.
    EXPECT_EQ(used.add_or_merge(same, 2), 0);
    EXPECT_EQ(used.count, 2);
    EXPECT_EQ(used.items[0].quantity, 5);

    // No free slot: the array grows instead of being written past its end.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(used.add_or_merge(item_of(100 + i, 50, 1), i + 1), 2 + i);
    // Forty distinct lengths, 100 to 139, each land at index 2 + i, which takes the count from 2
    // to 42, far past the reserved 2.
    ASSERT_EQ(used.count, 42);
    EXPECT_GE(used.capacity, used.count);
    for (int i = 0; i < 40; ++i) {
        // After growth every earlier entry must have been carried over: each appended length and
        // quantity, and the merged quantity 5 of item 0.
        EXPECT_EQ(used.items[2 + i].length.to_double(), 100 + i);
        EXPECT_EQ(used.items[2 + i].quantity, i + 1);
    }
    EXPECT_EQ(used.items[0].quantity, 5);

    // Quantities stop at the int range.
    EXPECT_EQ(used.add_or_merge(used.items[1], INT_MAX), 1);
    // Adding INT_MAX to the existing quantity 1 would go past the int range; the expected result
    // is INT_MAX at the matching index 1, here with an argument that is the list's own element.
    EXPECT_EQ(used.items[1].quantity, INT_MAX);
}

// Capacity equal to count after each append (1, then 3) shows a fresh array sized to the total,
// even when the other list is empty.
TEST(StockList, AppendAlwaysReplacesTheArrayAndClearsSaved)
{
    t_stock_list list;
    list.push_back(item_of(100, 50, 1));
    list.saved = 1;
    t_stock_list empty;
    list.append(empty);
    EXPECT_EQ(list.saved, 0);  // also for an empty other list
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.capacity, 1);

    t_stock_list other;
    other.push_back(item_of(200, 50, 2));
    other.push_back(item_of(300, 50, 3));
    list.saved = 1;
    list.append(other);
    EXPECT_EQ(list.saved, 0);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.capacity, 3);
    EXPECT_EQ(list.items[2].quantity, 3);

    // Appending a list to itself doubles it from 3 to 6 items, with item 5 a copy of item 2, so
    // the source items must be read before the old array is released.
    list.append(list);  // with itself
    ASSERT_EQ(list.count, 6);
    EXPECT_EQ(list.items[5].quantity, 3);

    t_stock_list nothing;
    nothing.append(empty);
    EXPECT_EQ(nothing.count, 0);
    // Two empty lists allocate nothing, yet saved still drops from its starting 1 to 0.
    EXPECT_EQ(nothing.items, nullptr);
    EXPECT_EQ(nothing.saved, 0);
}

TEST(StockList, ClearCopyRemoveAndRowLookUp)
{
    t_stock_list list;
    // A new list starts with saved 1; clearing an empty list does not count as a change.
    EXPECT_EQ(list.saved, 1);
    list.clear();
    EXPECT_EQ(list.saved, 1);  // empty and saved stays saved
    for (int i = 0; i < 4; ++i) {
        t_stock_item item = item_of(100 + i, 10, 1);
        item.id = i;
        list.push_back(item);
    }
    // Set so that the copy and removal checks below can see whether saved is cleared.
    list.saved = 1;

    t_stock_list copy(list);
    // The copy starts unsaved but holds the same ids in the same order.
    EXPECT_EQ(copy.saved, 0);
    EXPECT_EQ(ids(copy), ids(list));
    t_stock_list assigned;
    assigned = list;
    // Self-assignment must leave the contents intact, which the id comparison on the next line
    // checks.
    assigned = assigned;
    EXPECT_EQ(ids(assigned), ids(list));
    // Assignment gives the target its own array rather than sharing the source pointer.
    EXPECT_NE(assigned.items, list.items);

    // Index -1 and index 4 (equal to count) both fall outside 0..count-1.
    list.remove_at(-1);
    list.remove_at(4);
    EXPECT_EQ(list.saved, 1);  // out of range: nothing happens
    // Removing index 1 shifts the later items down: ids 0, 1, 2, 3 become 0, 2, 3.
    list.remove_at(1);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(list.saved, 0);
    list.remove_at(2);  // the last item only lowers the count
    EXPECT_EQ(ids(list), (std::vector<int>{0, 2}));
    // Capacity 3 matches the count after the middle removal; removing the last item afterwards
    // leaves the array alone, so capacity stays 3 while count is 2.
    EXPECT_EQ(list.capacity, 3);

    // A row that the list does not have gives no item (a board read from a
    // file has the row -1).
    EXPECT_EQ(list.item_at(-1), nullptr);
    EXPECT_EQ(list.item_at(2), nullptr);  // allocated, but beyond the count
    EXPECT_EQ(list.item_at(INT_MAX), nullptr);
    ASSERT_NE(list.item_at(1), nullptr);
    EXPECT_EQ(list.item_at(1)->id, 2);
    // The const overload returns the address inside the array, not a pointer to a copy.
    const t_stock_list& constant = list;
    EXPECT_EQ(constant.item_at(0), &list.items[0]);

    // Unlike the empty clear above, clearing a non-empty list clears saved and drops the array to
    // capacity 0.
    list.clear();
    EXPECT_EQ(list.saved, 0);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.item_at(0), nullptr);
}

TEST(StockList, CountsAndTrueShapeQueries)
{
    t_stock_list list;
    list.push_back(item_of(2800, 2070, 3));
    list.push_back(item_of(6000, 0, 4));  // linear
    t_stock_item unused = item_of(2800, 2070, 100);
    unused.use_it = 0;
    list.push_back(unused);
    t_stock_item shaped = item_of(1, 1, 5);
    shaped.material = "Oak";
    // A right triangle with legs 500 and 300; the polygon's bounding box is updated first, then
    // the main shape's box once the polygon is attached to it.
    shaped.shape.shape = new t_shape();
    t_polygon* triangle = new t_polygon(3);
    triangle->vertices[0] = t_point{0, 0};
    triangle->vertices[1] = t_point{500, 0};
    triangle->vertices[2] = t_point{0, 300};
    triangle->update_bounding_box();
    shaped.shape.shape->main_shape->polygon = triangle;
    shaped.shape.shape->main_shape->update_bounding_box();
    list.push_back(shaped);

    // The unused item's 100 units are left out: 3 + 4 + 5 = 12. The width-0 bar counts as linear
    // (4), and only the plain sheet counts as rectangular (3), not the shaped item.
    EXPECT_EQ(list.count_units(), 3 + 4 + 5);
    EXPECT_EQ(list.count_linear_units(), 4);
    EXPECT_EQ(list.count_rectangular_units(), 3);
    EXPECT_TRUE(list.has_any_true_shape_stock());
    // The material match ignores letter case: "oak" finds "Oak".
    EXPECT_TRUE(list.has_true_shape_stock("oak"));
    EXPECT_FALSE(list.has_true_shape_stock("Beech"));
    list.items[3].use_it = 0;
    // With use_it cleared, the material query no longer finds the shape, while the query for any
    // true shape below still does.
    EXPECT_FALSE(list.has_true_shape_stock("Oak"));
    EXPECT_TRUE(list.has_any_true_shape_stock());
}

TEST(StockList, RoundToFractionClearsSavedOnlyOnChange)
{
    t_stock_list list;
    list.push_back(item_of(100, 50, 1));
    list.saved = 1;
    // Width 50 is already a whole number of eighths, so nothing changes, false is returned and
    // saved stays 1.
    EXPECT_FALSE(list.round_to_fraction(8));
    EXPECT_EQ(list.saved, 1);
    list.items[0].width = size_of("50 1/16");
    // 1/16 is half an eighth; here it rounds to 50, and the change returns true and clears saved.
    EXPECT_TRUE(list.round_to_fraction(8));
    EXPECT_EQ(text_of(list.items[0].width), "50");
    EXPECT_EQ(list.saved, 0);
}

// ------------------------------------------------------------------- sorts

namespace {

// A member-function pointer for each direction plus a setter that writes a rank 0, 1 or 2 into one
// key field, so a single loop drives every sort key.
struct t_sort_case {
    const char* name;
    void (t_stock_list::*ascending)();
    void (t_stock_list::*descending)();
    void (*set_rank)(t_stock_item&, int);  // rank 0 < 1 < 2
};

void set_size(t_mixed_number& size, int rank)
{
    // 10 1/2 = 10.5 < 10.75 < 11, mixing fraction and decimal forms of the same kind of size.
    const char* texts[3] = {"10 1/2", "10.75", "11"};
    size = size_of(texts[rank]);
}

void set_text(t_string& text, int rank)
{
    const char* texts[3] = {"B", "a", "b"};  // byte order: "B" < "a" < "b"
    text = texts[rank];
}

// Quantity and priority use INT_MIN, 0 and INT_MAX, so the ranks sit at the int extremes; price
// ranks are 10, 10.000002 and 10.000004; grain ranks are -1, 0 and 1.
const t_sort_case sort_cases[] = {
    {"length", &t_stock_list::sort_by_length_ascending, &t_stock_list::sort_by_length_descending,
     [](t_stock_item& s, int r) { set_size(s.length, r); }},
    {"width", &t_stock_list::sort_by_width_ascending, &t_stock_list::sort_by_width_descending,
     [](t_stock_item& s, int r) { set_size(s.width, r); }},
    {"quantity", &t_stock_list::sort_by_quantity_ascending, &t_stock_list::sort_by_quantity_descending,
     [](t_stock_item& s, int r) { s.quantity = r == 0 ? INT_MIN : (r == 1 ? 0 : INT_MAX); }},
    {"priority", &t_stock_list::sort_by_priority_ascending, &t_stock_list::sort_by_priority_descending,
     [](t_stock_item& s, int r) { s.priority = r == 0 ? INT_MIN : (r == 1 ? 0 : INT_MAX); }},
    {"label", &t_stock_list::sort_by_label_ascending, &t_stock_list::sort_by_label_descending,
     [](t_stock_item& s, int r) { set_text(s.label, r); }},
    {"price", &t_stock_list::sort_by_price_ascending, &t_stock_list::sort_by_price_descending,
     [](t_stock_item& s, int r) { s.price = 10 + r * 2e-6; }},
    {"material", &t_stock_list::sort_by_material_ascending, &t_stock_list::sort_by_material_descending,
     [](t_stock_item& s, int r) { set_text(s.material, r); }},
    {"grain", &t_stock_list::sort_by_grain_ascending, &t_stock_list::sort_by_grain_descending,
     [](t_stock_item& s, int r) { s.grain = (int8_t)(r - 1); }},
    {"trim_top", &t_stock_list::sort_by_trim_top_ascending, &t_stock_list::sort_by_trim_top_descending,
     [](t_stock_item& s, int r) { set_size(s.trim.top, r); }},
    {"trim_left", &t_stock_list::sort_by_trim_left_ascending, &t_stock_list::sort_by_trim_left_descending,
     [](t_stock_item& s, int r) { set_size(s.trim.left, r); }},
    {"trim_bottom", &t_stock_list::sort_by_trim_bottom_ascending, &t_stock_list::sort_by_trim_bottom_descending,
     [](t_stock_item& s, int r) { set_size(s.trim.bottom, r); }},
    {"trim_right", &t_stock_list::sort_by_trim_right_ascending, &t_stock_list::sort_by_trim_right_descending,
     [](t_stock_item& s, int r) { set_size(s.trim.right, r); }},
    // Size: length x width when both are above 0, else the one that is.
    {"size", &t_stock_list::sort_by_size_ascending, &t_stock_list::sort_by_size_descending,
     [](t_stock_item& s, int r) {
         // The sizes by rank are 0 x 5 giving 5, 7 x 0 giving 7, and 3 x 3 giving 9, so 5 < 7 < 9
         // follows the rank order.
         const double lengths[3] = {0, 7, 3};
         const double widths[3] = {5, 0, 3};
         s.length = lengths[r];
         s.width = widths[r];
     }},
};

// Items with the ranks 1, 0, 2, 1 (ids 0 to 3) in list order.
t_stock_list ranked_list(const t_sort_case& c)
{
    // A stable ascending sort gives ids 1, 0, 3, 2, with the equal-rank ids 0 and 3 keeping their
    // list order. Descending from there gives 2, 0, 3, 1.
    const int ranks[4] = {1, 0, 2, 1};
    t_stock_list list;
    for (int i = 0; i < 4; ++i) {
        t_stock_item item;
        item.id = i;
        c.set_rank(item, ranks[i]);
        list.push_back(item);
    }
    list.saved = 1;
    return list;
}

}  // namespace

TEST(StockListSort, EveryKeyBothDirectionsStableAndSavedKept)
{
    for (const t_sort_case& c : sort_cases) {
        SCOPED_TRACE(c.name);
        t_stock_list list = ranked_list(c);
        list.saved = 1;
        (list.*c.ascending)();
        EXPECT_EQ(ids(list), (std::vector<int>{1, 0, 3, 2}));
        // Items moved, so saved is cleared.
        EXPECT_EQ(list.saved, 0);
        list.saved = 1;
        (list.*c.ascending)();  // already sorted: nothing moves, saved stays
        EXPECT_EQ(ids(list), (std::vector<int>{1, 0, 3, 2}));
        // A sort that leaves the order unchanged counts as no change and keeps saved at 1.
        EXPECT_EQ(list.saved, 1);

        (list.*c.descending)();
        // Ids 0 and 3 share rank 1 and stay in the order 0, 3 in this direction too.
        EXPECT_EQ(ids(list), (std::vector<int>{2, 0, 3, 1}));
        EXPECT_EQ(list.saved, 0);
        list.saved = 1;
        (list.*c.descending)();
        EXPECT_EQ(list.saved, 1);
    }
}

TEST(StockListSort, PricesWithinToleranceDoNotMove)
{
    t_stock_list list;
    // Neighbouring prices differ by 5e-7; the sort treats them as equal, so nothing moves and
    // saved stays 1, while the 2e-6 steps in the price sort case above are ordered.
    const double prices[3] = {10.0000005, 10, 9.9999995};
    for (int i = 0; i < 3; ++i) {
        t_stock_item item;
        item.id = i;
        item.price = prices[i];
        list.push_back(item);
    }
    list.saved = 1;
    list.sort_by_price_ascending();
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.saved, 1);
}

// -------------------------------------------------------------- stock files

TEST(StockFile, RoundTripExactFormAndSaved)
{
    t_stock_list list;
    t_stock_item a = item_of(2800, 2070, 3);
    a.length = size_of("96 3/8");
    a.grain = 1;
    a.label = "Birch <12>";
    // The label and material hold characters that XML reserves, which the writer has to escape and
    // the loader has to restore.
    a.material = "Birch & co";
    a.trim = t_trim(size_of("0 1/8"), 5, 0, 2);
    a.price = 45.5;
    a.priority = 2;
    a.id = 7;
    list.push_back(a);
    t_stock_item b = item_of(2500, 1250, 1);
    b.use_it = 0;
    list.push_back(b);
    // Set to 0 so that the successful save setting it to 1 is visible.
    list.saved = 0;

    std::string path = temp_path("stock.xml");
    ASSERT_TRUE(save_stock_file(list, path.c_str()));
    EXPECT_EQ(list.saved, 1);
    // Comparing bytes with the fixture pins the exact element order and number formatting.
    EXPECT_EQ(file_bytes(path), file_bytes(fixture("stock_two_items.xml")));

    // Loading leaves saved as it was, whatever it was.
    for (uint8_t before : {0, 1}) {
        t_stock_list back;
        // The list starts with one item, so a count of 2 afterwards shows that loading replaces
        // the contents rather than adding to them.
        back.push_back(item_of(1, 1, 1));
        back.saved = before;
        ASSERT_TRUE(load_stock_file(back, path.c_str()));
        EXPECT_EQ(back.saved, before);
        ASSERT_EQ(back.count, 2);
        for (int i = 0; i < 2; ++i) {
            // Quantity and id are checked on their own because item equality does not compare
            // them; the index becomes the row position in the file.
            EXPECT_TRUE(back.items[i] == list.items[i]) << i;
            EXPECT_EQ(back.items[i].quantity, list.items[i].quantity);
            EXPECT_EQ(back.items[i].id, list.items[i].id);
            EXPECT_EQ(back.items[i].index, i);
        }
        // Fractions come back in mixed form, not as decimals.
        EXPECT_EQ(text_of(back.items[0].length), "96 3/8");
        EXPECT_STREQ(back.items[0].label.c_str(), "Birch <12>");
        EXPECT_EQ(text_of(back.items[0].trim.top), "0 1/8");
    }
    std::remove(path.c_str());
}

TEST(StockFile, OlderFormsAndBadFiles)
{
    t_stock_list list;
    // Set to 0 to show that loading does not set saved.
    list.saved = 0;
    ASSERT_TRUE(load_stock_file(list, fixture("older_stock.xml").c_str()));
    EXPECT_EQ(list.saved, 0);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.items[0].length.to_double(), 2800);  // "width" and "height"
    EXPECT_EQ(list.items[0].width.to_double(), 2070);
    EXPECT_EQ(text_of(list.items[0].trim.top), "10");
    EXPECT_EQ(text_of(list.items[0].trim.left), "5");
    EXPECT_EQ(text_of(list.items[0].trim.bottom), "0");
    EXPECT_EQ(list.items[0].use_it, 0);  // "useit"
    EXPECT_EQ(text_of(list.items[1].trim.top), "0");  // "trim" wins over "trim_top"
    EXPECT_EQ(text_of(list.items[1].trim.right), "3");
    EXPECT_EQ(list.items[1].use_it, 1);
    EXPECT_EQ(list.items[2].use_it, 0);  // "use_it" 0 before "useit" 1
    EXPECT_TRUE(list.items[3] == t_stock_item());  // an empty row
    // Even an empty row gets its row position as index.
    EXPECT_EQ(list.items[3].index, 3);

    // A file that does not parse, lacks "stock" or cannot be read changes nothing.
    std::string path = temp_path("bad.xml");
    // An unterminated document, one without a stock section, and one with a different root
    // element; each load returns false and leaves count 4 and saved 0.
    const char* bad[] = {"<data><stock><row>", "<data><parts/></data>", "<other><stock/></other>"};
    for (const char* text : bad) {
        write_file(path, text);
        EXPECT_FALSE(load_stock_file(list, path.c_str())) << text;
        EXPECT_EQ(list.count, 4);
        EXPECT_EQ(list.saved, 0);
    }
    EXPECT_FALSE(load_stock_file(list, "/nonexistent-folder/stock.xml"));
    EXPECT_EQ(list.count, 4);

    // A "stock" section without rows empties the list.
    write_file(path, "<data><stock/></data>");
    // Loading succeeds and the list ends empty: the old four items are dropped before any rows are
    // read.
    EXPECT_TRUE(load_stock_file(list, path.c_str()));
    EXPECT_EQ(list.count, 0);
    std::remove(path.c_str());

    list.push_back(item_of(1, 1, 1));
    list.saved = 1;
    EXPECT_FALSE(save_stock_file(list, "/nonexistent-folder/stock.xml"));
    // A failed save clears saved, even though it started at 1.
    EXPECT_EQ(list.saved, 0);
}

TEST(StockFile, TrueShapeAndLinearFormsRoundTrip)
{
    t_stock_list list;
    // Width 0 makes a linear bar; with use_it 0, price, priority and id set, the round trip checks
    // each of these through both the linear and the true-shape writers.
    t_stock_item bar = item_of(6000, 0, 4);
    bar.label = "Bar";
    bar.material = "Steel";
    bar.price = 3.5;
    bar.priority = 1;
    bar.id = 3;
    bar.use_it = 0;
    list.push_back(bar);
    std::string path = temp_path("forms.xml");
    for (bool linear : {true, false}) {
        ASSERT_TRUE(linear ? save_stock_file_linear(list, path.c_str())
                           : save_stock_file_true_shape(list, path.c_str()));
        std::string bytes = file_bytes(path);
        // Neither writer emits trim or grain elements, yet loading gives an item equal to the
        // original, so those fields come back as the defaults the bar already had.
        EXPECT_EQ(bytes.find("<trim>"), std::string::npos);
        EXPECT_EQ(bytes.find("<grain>"), std::string::npos);
        t_stock_list back;
        ASSERT_TRUE(load_stock_file(back, path.c_str()));
        ASSERT_EQ(back.count, 1);
        EXPECT_TRUE(back.items[0] == bar);
        EXPECT_EQ(back.items[0].quantity, 4);
        EXPECT_EQ(back.items[0].id, 3);
    }
    std::remove(path.c_str());
}

// --------------------------------------------------------------------- CSV

TEST(StockCsv, WritersExactBytes)
{
    // Loads the English texts that the header labels of the full writer take.
    load_texts_english();
    t_stock_list list;
    t_stock_item a = item_of(0, 0, 3);
    a.length = size_of("96 1/2");
    a.width = 48;
    a.material = "Oak";
    a.grain = 1;
    a.label = "Left; top";
    a.price = 12.5;
    a.trim = t_trim(10, size_of("0 1/4"), 0, 2);
    a.priority = -1;
    list.push_back(a);
    t_stock_item b = item_of(2800, 2070.5, 1);
    b.label = "Say \"hi\"";
    list.push_back(b);

    std::string path = temp_path("stock.csv");
    // The full writer puts a header before the rows. A field holding the separator is quoted and
    // inner quotes are doubled, prices have six decimals, and item b's grain, never set, is
    // written as -1.
    ASSERT_TRUE(write_stock_csv(list, path.c_str(), ';'));
    EXPECT_EQ(file_bytes(path),
              "\xEF\xBB\xBF"
              "Length;Width;Quantity;Material;Texture;Label;Price;Trim;Trim;Trim;Trim;Priority\n"
              "96 1/2;48;3;Oak;1;\"Left; top\";12.500000;10;0 1/4;0;2;-1\n"
              "2800;2070.5;1;;-1;\"Say \"\"hi\"\"\";0.000000;0;0;0;0;0\n");

    ASSERT_TRUE(write_stock_csv_plain(list, path.c_str(), ';'));
    // Only length, width and quantity, with a separator before each newline and no header.
    EXPECT_EQ(file_bytes(path), "96 1/2;48;3;\n2800;2070.5;1;\n");

    // Rectangular order is length, width, quantity, material, label, price and priority, with no
    // grain or trim.
    ASSERT_TRUE(write_stock_csv_rectangular(list, path.c_str(), ';'));
    EXPECT_EQ(file_bytes(path),
              "96 1/2;48;3;Oak;\"Left; top\";12.500000;-1;\n"
              "2800;2070.5;1;;\"Say \"\"hi\"\"\";0.000000;0;\n");

    // Linear order differs: length, quantity, width, material, price, label, priority.
    ASSERT_TRUE(write_stock_csv_linear(list, path.c_str(), ';'));
    EXPECT_EQ(file_bytes(path),
              "96 1/2;3;48;Oak;12.500000;\"Left; top\";-1;\n"
              "2800;1;2070.5;;0.000000;\"Say \"\"hi\"\"\";0;\n");
    std::remove(path.c_str());

    EXPECT_FALSE(write_stock_csv(list, "/nonexistent-folder/s.csv", ';'));
    EXPECT_FALSE(write_stock_csv_plain(list, "/nonexistent-folder/s.csv", ';'));
    EXPECT_FALSE(write_stock_csv_rectangular(list, "/nonexistent-folder/s.csv", ';'));
    EXPECT_FALSE(write_stock_csv_linear(list, "/nonexistent-folder/s.csv", ';'));
#if defined(__linux__)
    // On Linux, /dev/full opens but every write fails for lack of space, so false from the two
    // writers below shows that they report failed writes, not only failed opens.
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        std::fclose(full);
        EXPECT_FALSE(write_stock_csv(list, "/dev/full", ';'));
        EXPECT_FALSE(write_stock_csv_plain(list, "/dev/full", ';'));
    }
#endif
}

TEST(StockCsv, ReaderTakesThreeFieldLines)
{
    t_stock_list list;
    list.push_back(item_of(1, 1, 1));
    list.push_back(item_of(2, 2, 2));
    std::string path = temp_path("read.csv");

    // The plain writer's output reads back; short lines are skipped.
    write_file(path, "2800;2070;3;\n1;2\n96 1/2;48;1\r\n");
    // A trailing separator still leaves three fields, "1;2" has two and is skipped, and the CRLF
    // line reads as 96 1/2; the two earlier items are replaced by the two read.
    ASSERT_TRUE(read_stock_csv(list, path.c_str(), ';'));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].length.to_double(), 2800);
    EXPECT_EQ(list.items[0].width.to_double(), 2070);
    EXPECT_EQ(list.items[0].quantity, 3);
    EXPECT_EQ(text_of(list.items[1].length), "96 1/2");
    EXPECT_EQ(list.items[1].quantity, 1);

    // At the first line of another field count: false, keeping what was read.
    write_file(path, "600;400;2;\n1;2;3;4;\n9;9;9;\n");
    // The four-field line stops reading with false: the one item read before it is kept, and
    // "9;9;9;" after it is never read.
    EXPECT_FALSE(read_stock_csv(list, path.c_str(), ';'));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].length.to_double(), 600);

    // An unreadable path returns false and leaves the list as it was.
    EXPECT_FALSE(read_stock_csv(list, "/nonexistent-folder/s.csv", ';'));
    EXPECT_EQ(list.count, 1);
    std::remove(path.c_str());
}
