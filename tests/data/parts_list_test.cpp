/*
 * Tests the parts list container and its file formats with GoogleTest: list edits and counts, the
 * seventeen sort keys, the XML parts file, and the CSV readers and writers. The saved flag is
 * checked throughout, because edits and sorts that change the list clear it and a successful load
 * or save sets it. Sort cases come from a table of member-function pointers paired with a rank
 * setter. Each case runs on the same four-part list to check order, stability and the flag. File
 * tests write to temporary paths through the support helpers, compare against fixture files or
 * exact bytes, and remove what they wrote.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/parts_list.h"
#include "lang/ui_text.h"
#include "support/test_files.h"

namespace {

// Parses text such as "12 3/8" into a mixed number. A parse failure fails the current test and
// puts the text in the message, but the value is still returned so the test goes on.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Converts through c_str() into std::string so that EXPECT_EQ compares characters and prints both
// texts on a mismatch.
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Sets only length, width and quantity; every other field keeps what a default-constructed t_part
// holds.
t_part part_of(double length, double width, int quantity)
{
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    return part;
}

// A list of parts read from CSV text.
t_parts_list read_csv_text(const std::string& text, bool* answer = nullptr)
{
    // read_parts_csv takes a file path, so the text goes through a temporary file read with ';' as
    // separator. The file is removed before returning, and the reader's result is passed out only
    // when answer is not null.
    std::string path = temp_path("read.csv");
    write_file(path, text);
    t_parts_list list;
    bool ok = read_parts_csv(list, path.c_str(), ';');
    if (answer != nullptr)
        *answer = ok;
    std::remove(path.c_str());
    return list;
}

}  // namespace

// ------------------------------------------------------------ list changes

TEST(PartsList, AddOrMergeAddsToTheFirstEqualPart)
{
    t_parts_list list;
    list.push_back(part_of(100, 50, 1));
    list.push_back(part_of(200, 50, 1));
    list.push_back(part_of(300, 50, 4));
    // Marking the list saved lets the test see add_or_merge clear the flag.
    list.saved = 1;

    // This part matches index 2 in length and width but has its own id, label and quantity 99. The
    // merge still happens and its 99 is ignored: the passed 3 is added, 4 + 3 = 7, index 2 is
    // returned and no item is added.
    t_part same = part_of(300, 50, 99);
    same.id = 17;
    same.label = "";
    EXPECT_EQ(list.add_or_merge(same, 3), 2);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.items[2].quantity, 7);
    EXPECT_EQ(list.saved, 0);

    // Width 60 matches no part, so the part is appended at index 3 and that index is returned.
    t_part other = part_of(300, 60, 99);
    EXPECT_EQ(list.add_or_merge(other, 5), 3);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.items[3].quantity, 5);  // the quantity passed, not the part's

    // A part of the list itself can be appended.
    list.push_back(list.items[0]);
    // The copy at index 4 carries length 100, so the source was read correctly while the list
    // grew; it is removed again to leave four parts.
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.items[4].length.to_double(), 100);
    list.remove_at(4);

    // Quantities do not overflow.
    EXPECT_EQ(list.add_or_merge(other, INT_MAX), 3);
    // Index 3 holds 5, and 5 + INT_MAX does not fit an int. The expected quantity is INT_MAX, so
    // the sum is held at the top of the range instead of wrapping.
    EXPECT_EQ(list.items[3].quantity, INT_MAX);
}

TEST(PartsList, RemoveAtKeepsOrderAndIgnoresBadIndexes)
{
    t_parts_list list;
    for (int i = 0; i < 4; ++i)
        list.push_back(part_of(100 + i, 10, 1));
    list.saved = 1;
    // With four parts, -1 and 4 lie outside 0..3, and neither call may change the count or the
    // saved flag.
    list.remove_at(-1);
    list.remove_at(4);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.saved, 1);

    // Removing index 1 (length 101) shifts the later parts down one place, keeps their order and
    // clears saved.
    list.remove_at(1);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.items[0].length.to_double(), 100);
    EXPECT_EQ(list.items[1].length.to_double(), 102);
    EXPECT_EQ(list.items[2].length.to_double(), 103);
    EXPECT_EQ(list.saved, 0);

    // The last part only lowers the count; clear still destroys it (ASan).
    t_part with_table = part_of(5, 5, 1);
    // The rotation table gives this part more than plain fields, so the sanitizer can check its
    // release after remove_at and clear.
    double angles[3] = {0, 90, 180};
    with_table.set_rotation_table(angles, 3);
    list.push_back(with_table);
    list.remove_at(3);
    EXPECT_EQ(list.count, 3);
    list.clear();
    EXPECT_EQ(list.count, 0);
    // clear leaves the list with no storage at all, not only a zero count.
    EXPECT_EQ(list.items, nullptr);

    t_parts_list empty;
    // A new list starts saved. Index 0 is out of range on an empty list, so the flag stays 1.
    empty.remove_at(0);
    EXPECT_EQ(empty.saved, 1);
}

TEST(PartsList, ClearCopyAppendAndSaved)
{
    t_parts_list list;
    list.clear();
    EXPECT_EQ(list.saved, 1);  // empty and saved stays saved
    list.push_back(part_of(1, 1, 1));
    list.saved = 1;
    // Clearing a list that held parts is a change, so saved drops to 0.
    list.clear();
    EXPECT_EQ(list.saved, 0);

    t_parts_list a;
    a.push_back(part_of(10, 10, 1));
    a.push_back(part_of(20, 20, 2));
    t_parts_list b;
    // Assignment copies the parts and leaves the target marked unsaved. The self-assignment after
    // it must keep both parts.
    b = a;
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.saved, 0);
    b = b;
    EXPECT_EQ(b.count, 2);

    t_parts_list empty;
    a.saved = 1;
    // Appending an empty list is no change: count and saved both stay.
    a.append(empty);
    EXPECT_EQ(a.saved, 1);
    EXPECT_EQ(a.count, 2);
    // b's two parts land at positions 2 and 3, so items[3] is b's second part with quantity 2.
    a.append(b);
    EXPECT_EQ(a.count, 4);
    EXPECT_EQ(a.saved, 0);
    EXPECT_EQ(a.items[3].quantity, 2);
    // Appending the list to itself doubles it from 4 to 8 while it reads its own items.
    a.append(a);
    EXPECT_EQ(a.count, 8);

    t_parts_list copy(a);
    EXPECT_EQ(copy.count, 8);
    EXPECT_EQ(copy.saved, 0);

    // Reserving less room than the current count keeps every part; the last, at index 7, still
    // holds quantity 2.
    a.reserve(5);
    EXPECT_EQ(a.count, 8);
    EXPECT_EQ(a.items[7].quantity, 2);
}

TEST(PartsList, MergeDuplicatesKeepsFirstOccurrences)
{
    // Two sizes in mixed order: 10 x 10 with quantities 1, 3 and 4, and 20 x 20 with 2 and 5.
    t_parts_list list;
    list.push_back(part_of(10, 10, 1));
    list.push_back(part_of(20, 20, 2));
    list.push_back(part_of(10, 10, 3));
    list.push_back(part_of(10, 10, 4));
    list.push_back(part_of(20, 20, 5));
    list.saved = 1;
    // Each size keeps its first position and sums its quantities: 1 + 3 + 4 = 8 at index 0 and 2 +
    // 5 = 7 at index 1. The call returns true here and clears saved.
    EXPECT_TRUE(list.merge_duplicates());
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].quantity, 8);
    EXPECT_EQ(list.items[1].quantity, 7);
    EXPECT_EQ(list.saved, 0);
}

TEST(PartsList, CountsAndTrueShapeQueries)
{
    // Units are counted by quantity. A width of 0 makes a linear part, a rotation step takes a 500
    // x 300 part out of the rectangular count, and use_it 0 keeps the last part's 100 units out of
    // it.
    t_parts_list list;
    list.push_back(part_of(500, 0, 3));   // linear
    list.push_back(part_of(500, 300, 2)); // rectangular
    t_part turned = part_of(500, 300, 4);
    turned.rotation_step = 45;            // true shape without outline
    turned.material = "Oak";
    list.push_back(turned);
    t_part unused = part_of(500, 300, 100);
    unused.use_it = 0;
    list.push_back(unused);

    // 3 is the linear part's quantity. 2 comes from the only plain rectangular part, since the
    // turned part and the unused part are both left out.
    EXPECT_EQ(list.count_linear_units(), 3);
    EXPECT_EQ(list.count_rectangular_units(), 2);
    EXPECT_TRUE(list.has_any_true_shape_part());
    // The material match ignores letter case, so "OAK" finds "Oak", and an empty name finds
    // nothing. Once the turned part is marked unused, no oak true-shape part is left.
    EXPECT_TRUE(list.has_true_shape_part("OAK"));
    EXPECT_FALSE(list.has_true_shape_part(""));
    list.items[2].use_it = 0;
    EXPECT_FALSE(list.has_true_shape_part("oak"));
}

// ------------------------------------------------------------------- sorts

namespace {

// Each sort key gets three values of rising rank.
struct t_sort_case {
    // name labels the case in SCOPED_TRACE. ascending and descending point at the two sort methods
    // for one key. set_rank writes rank 0, 1 or 2 into that key, so a higher rank sorts later.
    const char* name;
    void (t_parts_list::*ascending)();
    void (t_parts_list::*descending)();
    void (*set_rank)(t_part&, int);
};

// A byte-wise comparison puts upper case before lower, so these texts rise with rank. A comparison
// that ignored case would find ranks 0 and 2 equal, keep list order and fail the expected ids.
void set_text(t_string& field, int rank)
{
    const char* texts[3] = {"B", "a", "b"};  // byte order: "B" < "a" < "b"
    field = texts[rank];
}

void set_size(t_mixed_number& field, int rank)
{
    // The values are 0.5, 2 and 2.125: a fraction alone, a whole number, and a whole number with a
    // fraction that differs from rank 1 only after the point.
    const char* texts[3] = {"0 1/2", "2", "2 1/8"};
    parse_mixed_number(field, texts[rank]);
}

// One row per sort key. grain and allow_rotation use rank - 1, giving -1, 0 and 1. quantity uses
// INT_MIN, 0 and INT_MAX, where a comparison made by subtracting quantities would overflow.
const t_sort_case sort_cases[] = {
    {"length", &t_parts_list::sort_by_length_ascending, &t_parts_list::sort_by_length_descending,
     [](t_part& p, int r) { set_size(p.length, r); }},
    {"width", &t_parts_list::sort_by_width_ascending, &t_parts_list::sort_by_width_descending,
     [](t_part& p, int r) { set_size(p.width, r); }},
    {"quantity", &t_parts_list::sort_by_quantity_ascending, &t_parts_list::sort_by_quantity_descending,
     [](t_part& p, int r) { p.quantity = r == 0 ? INT_MIN : (r == 1 ? 0 : INT_MAX); }},
    {"label", &t_parts_list::sort_by_label_ascending, &t_parts_list::sort_by_label_descending,
     [](t_part& p, int r) { set_text(p.label, r); }},
    {"customer", &t_parts_list::sort_by_customer_ascending, &t_parts_list::sort_by_customer_descending,
     [](t_part& p, int r) { set_text(p.customer, r); }},
    {"material", &t_parts_list::sort_by_material_ascending, &t_parts_list::sort_by_material_descending,
     [](t_part& p, int r) { set_text(p.material, r); }},
    {"grain", &t_parts_list::sort_by_grain_ascending, &t_parts_list::sort_by_grain_descending,
     [](t_part& p, int r) { p.grain = (int8_t)(r - 1); }},
    {"allow_rotation", &t_parts_list::sort_by_allow_rotation_ascending,
     &t_parts_list::sort_by_allow_rotation_descending, [](t_part& p, int r) { p.allow_rotation = (int8_t)(r - 1); }},
    {"edge_band_top", &t_parts_list::sort_by_edge_band_top_ascending,
     &t_parts_list::sort_by_edge_band_top_descending, [](t_part& p, int r) { set_text(p.edge_band.top_name, r); }},
    {"edge_band_left", &t_parts_list::sort_by_edge_band_left_ascending,
     &t_parts_list::sort_by_edge_band_left_descending, [](t_part& p, int r) { set_text(p.edge_band.left_name, r); }},
    {"edge_band_bottom", &t_parts_list::sort_by_edge_band_bottom_ascending,
     &t_parts_list::sort_by_edge_band_bottom_descending,
     [](t_part& p, int r) { set_text(p.edge_band.bottom_name, r); }},
    {"edge_band_right", &t_parts_list::sort_by_edge_band_right_ascending,
     &t_parts_list::sort_by_edge_band_right_descending,
     [](t_part& p, int r) { set_text(p.edge_band.right_name, r); }},
    {"grinding_top", &t_parts_list::sort_by_grinding_top_ascending, &t_parts_list::sort_by_grinding_top_descending,
     [](t_part& p, int r) { set_size(p.grinding.top, r); }},
    {"grinding_left", &t_parts_list::sort_by_grinding_left_ascending,
     &t_parts_list::sort_by_grinding_left_descending, [](t_part& p, int r) { set_size(p.grinding.left, r); }},
    {"grinding_bottom", &t_parts_list::sort_by_grinding_bottom_ascending,
     &t_parts_list::sort_by_grinding_bottom_descending, [](t_part& p, int r) { set_size(p.grinding.bottom, r); }},
    {"grinding_right", &t_parts_list::sort_by_grinding_right_ascending,
     &t_parts_list::sort_by_grinding_right_descending, [](t_part& p, int r) { set_size(p.grinding.right, r); }},
    // Size: length x width when both are above 0, else the one that is.
    {"size", &t_parts_list::sort_by_size_ascending, &t_parts_list::sort_by_size_descending,
     [](t_part& p, int r) {
         // By the rule above, rank 0 is 0 x 5 with only the width above 0, so 5; rank 1 is 7 x 0,
         // so 7; rank 2 is 3 x 3 = 9. A plain product would give 0, 0 and 9 and tie the first two
         // ranks.
         const double lengths[3] = {0, 7, 3};
         const double widths[3] = {5, 0, 3};
         p.length = lengths[r];
         p.width = widths[r];
     }},
};

// Parts with the ranks 1, 0, 2, 1 (ids 0 to 3) in list order.
t_parts_list ranked_list(const t_sort_case& c)
{
    // An ascending stable sort puts rank 0 (id 1) first, then the two rank-1 parts in list order
    // (ids 0 and 3), then id 2: {1, 0, 3, 2}. Descending from there gives {2, 0, 3, 1}, with ids 0
    // and 3 still in their earlier order.
    const int ranks[4] = {1, 0, 2, 1};
    t_parts_list list;
    for (int i = 0; i < 4; ++i) {
        t_part part;
        part.id = i;
        c.set_rank(part, ranks[i]);
        list.push_back(part);
    }
    // Starting saved lets each test tell whether a sort cleared the flag.
    list.saved = 1;
    return list;
}

// Reduces a list to its ids in list order, which is all the sort checks compare.
std::vector<int> ids(const t_parts_list& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count; ++i)
        out.push_back(list.items[i].id);
    return out;
}

}  // namespace

TEST(PartsListSort, EveryKeyBothDirectionsStableAndSavedKept)
{
    // Pins the table at 17 rows, so a row dropped from it fails here instead of going untested.
    EXPECT_EQ(sizeof sort_cases / sizeof sort_cases[0], 17u);
    for (const t_sort_case& c : sort_cases) {
        SCOPED_TRACE(c.name);
        t_parts_list list = ranked_list(c);
        // From ranks 1, 0, 2, 1 the ascending sort must move parts, so saved drops. The repeated
        // call shows that only an actual change of order clears the flag.
        list.saved = 1;
        (list.*c.ascending)();
        EXPECT_EQ(ids(list), (std::vector<int>{1, 0, 3, 2}));
        EXPECT_EQ(list.saved, 0);
        list.saved = 1;
        (list.*c.ascending)();  // already sorted: nothing moves, saved stays
        EXPECT_EQ(ids(list), (std::vector<int>{1, 0, 3, 2}));
        EXPECT_EQ(list.saved, 1);

        (list.*c.descending)();
        // Descending reorders the ascending result, so saved drops again; repeated, it moves
        // nothing and the flag stays.
        EXPECT_EQ(ids(list), (std::vector<int>{2, 0, 3, 1}));
        EXPECT_EQ(list.saved, 0);
        list.saved = 1;
        (list.*c.descending)();
        EXPECT_EQ(list.saved, 1);

        t_parts_list unsaved = ranked_list(c);
        unsaved.saved = 0;
        (unsaved.*c.descending)();
        // After the first call the list is already descending. The flag is reset to 0 so that the
        // second call, which moves nothing, is the one under test.
        unsaved.saved = 0;
        (unsaved.*c.descending)();
        EXPECT_EQ(unsaved.saved, 0);  // never set by a sort
    }
}

TEST(PartsListSort, LengthsWithinToleranceKeepThePassOrder)
{
    // 100, 100.0000005 and 99.9999995 lie within 1e-6 of each other, so no
    // order of them moves.
    const double values[3] = {100, 100.0000005, 99.9999995};
    // All six orders of the three values, each sorted both ways.
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        for (int direction = 0; direction < 2; ++direction) {
            t_parts_list list;
            for (int k = 0; k < 3; ++k) {
                t_part part = part_of(values[order[k]], 1, 1);
                part.id = order[k];
                list.push_back(part);
            }
            list.saved = 1;
            if (direction == 0)
                list.sort_by_length_ascending();
            else
                list.sort_by_length_descending();
            // Every pair compares equal under the 1e-6 tolerance, so each input order comes out
            // unchanged and saved stays 1.
            EXPECT_EQ(ids(list), (std::vector<int>{order[0], order[1], order[2]}));
            EXPECT_EQ(list.saved, 1);
        }
    }

    // x = 100.0000008 and z = 99.9999993 differ, each lies within 1e-6 of
    // y = 100. Ascending from x, z, y: the first pass leaves (z, y) and then
    // exchanges x and z; the second pass finds nothing. x stays before y.
    t_parts_list list;
    // x - z is 1.5e-6, above the tolerance, so only that pair compares unequal. The result z, x, y
    // (ids 1, 0, 2) keeps x before y although x is the larger, because those two count as equal.
    const double chain[3] = {100.0000008, 99.9999993, 100};
    for (int k = 0; k < 3; ++k) {
        t_part part = part_of(chain[k], 1, 1);
        part.id = k;
        list.push_back(part);
    }
    list.sort_by_length_ascending();
    EXPECT_EQ(ids(list), (std::vector<int>{1, 0, 2}));

    // Descending from z, y, x: the first pass leaves (y, x) as equal and
    // leaves (z, y) as equal too: nothing moves although z < x.
    t_parts_list still;
    // Each neighbour pair lies within 1e-6, so no comparison sees a difference, although the ends
    // differ by 1.5e-6.
    const double chain2[3] = {99.9999993, 100, 100.0000008};
    for (int k = 0; k < 3; ++k) {
        t_part part = part_of(chain2[k], 1, 1);
        part.id = k;
        still.push_back(part);
    }
    still.saved = 1;
    still.sort_by_length_descending();
    EXPECT_EQ(ids(still), (std::vector<int>{0, 1, 2}));
    // Nothing moved, so the flag set before the sort is kept.
    EXPECT_EQ(still.saved, 1);
}

// -------------------------------------------------------------- parts files

TEST(PartsFile, DefaultPartHasTheExactFileForm)
{
    // One default part, once saved, must match the fixture byte for byte, so a change to the
    // written layout, defaults or number format shows here. A successful save sets saved.
    t_parts_list list;
    list.push_back(t_part());
    std::string path = temp_path("default.xml");
    ASSERT_TRUE(save_parts_file(list, path.c_str()));
    EXPECT_EQ(file_bytes(path), file_bytes(fixture("default_part.xml")));
    EXPECT_EQ(list.saved, 1);

    t_parts_list back;
    ASSERT_TRUE(load_parts_file(back, path.c_str()));
    ASSERT_EQ(back.count, 1);
    // Loading gives back a part equal to the default one, with allow_rotation -1 and index 0, its
    // position in the file.
    EXPECT_TRUE(back.items[0] == t_part());
    EXPECT_EQ(back.items[0].allow_rotation, -1);
    EXPECT_EQ(back.items[0].index, 0);
    std::remove(path.c_str());
}

TEST(PartsFile, RoundTripKeepsEveryWrittenField)
{
    t_parts_list list;
    for (int i = 0; i < 3; ++i) {
        t_part part;
        // Row 0 uses a fraction for its length and row 1 for its width, so both mixed and decimal
        // forms are written and read.
        part.length = size_of(i == 0 ? "12 3/8" : "1200.25");
        part.width = size_of(i == 1 ? "0 1/32" : "600");
        part.quantity = 5 + i;
        part.grain = (int8_t)i;
        // The third label holds &, <, quotes, a semicolon and a non-ASCII letter, and the file
        // must carry all of them through unchanged.
        part.label = i == 2 ? "A & B <\"x\">; ü" : "side";
        part.material = "Oak 19";
        part.customer = "Smith; Co";
        part.edge_band = t_edge_band_sides("PVC", "", "ABS", "Veneer");
        part.edge_band.top_thick = size_of("0 1/16");
        part.edge_band.bottom_thick = 2;
        part.grinding.left = size_of("0 1/8");
        part.grinding.right = 0.5;
        part.color = 0x123456;
        part.id = 40 + i;
        // use_it alternates 0, 1, 0 across the rows.
        part.use_it = (int8_t)(i % 2);
        part.utilized_in_optimization = 1;
        list.push_back(part);
    }
    std::string path = temp_path("round.xml");
    ASSERT_TRUE(save_parts_file(list, path.c_str()));

    t_parts_list back;
    // back starts unsaved so that the check below sees load_parts_file set the flag.
    back.saved = 0;
    ASSERT_TRUE(load_parts_file(back, path.c_str()));
    EXPECT_EQ(back.saved, 1);
    ASSERT_EQ(back.count, 3);
    for (int i = 0; i < 3; ++i) {
        const t_part& a = list.items[i];
        const t_part& b = back.items[i];
        EXPECT_TRUE(a == b) << i;
        // Beside operator==, the texts are compared, so a fraction such as 12 3/8 must come back
        // in mixed form and not as a decimal.
        EXPECT_EQ(text_of(b.length), text_of(a.length));
        EXPECT_EQ(text_of(b.width), text_of(a.width));
        EXPECT_EQ(b.quantity, a.quantity);
        EXPECT_EQ(b.grain, a.grain);
        // allow_rotation is expected to be -1 on each loaded row, whatever grain was written.
        EXPECT_EQ(b.allow_rotation, -1);
        EXPECT_STREQ(b.label.c_str(), a.label.c_str());
        EXPECT_STREQ(b.material.c_str(), a.material.c_str());
        EXPECT_STREQ(b.customer.c_str(), a.customer.c_str());
        EXPECT_STREQ(b.edge_band.top_name.c_str(), "PVC");
        EXPECT_STREQ(b.edge_band.right_name.c_str(), "Veneer");
        EXPECT_EQ(text_of(b.edge_band.top_thick), "0 1/16");
        EXPECT_EQ(b.edge_band.bottom_thick.to_double(), 2);
        EXPECT_EQ(text_of(b.grinding.left), "0 1/8");
        EXPECT_EQ(b.grinding.right.to_double(), 0.5);
        EXPECT_EQ(b.color, 0x123456);
        EXPECT_EQ(b.id, 40 + i);
        EXPECT_EQ(b.use_it, i % 2);
        EXPECT_EQ(b.utilized_in_optimization, 1);
        // Each loaded part's index is its row position.
        EXPECT_EQ(b.index, i);
    }
    std::remove(path.c_str());
}

TEST(PartsFile, OlderElementNamesAreRead)
{
    t_parts_list list;
    // The fixture uses older element names; the expected values below show how each name is
    // mapped.
    ASSERT_TRUE(load_parts_file(list, fixture("older_parts.xml").c_str()));
    ASSERT_EQ(list.count, 4);

    const t_part& p0 = list.items[0];  // width + height: length 600, width 400
    EXPECT_EQ(p0.length.to_double(), 600);
    EXPECT_EQ(p0.width.to_double(), 400);
    EXPECT_EQ(p0.quantity, 3);
    EXPECT_EQ(p0.grain, -1);
    EXPECT_EQ(p0.allow_rotation, 1);
    EXPECT_STREQ(p0.label.c_str(), "old form");
    EXPECT_EQ(p0.use_it, 0);

    const t_part& p1 = list.items[1];  // a grain element overrides allow_rotation
    EXPECT_EQ(text_of(p1.length), "700 1/2");
    EXPECT_EQ(p1.quantity, 1);
    EXPECT_EQ(p1.grain, 2);
    EXPECT_EQ(p1.allow_rotation, -1);
    EXPECT_EQ(p1.use_it, 1);  // empty useit

    const t_part& p2 = list.items[2];  // use_it wins over useit; step 90 allows rotation
    EXPECT_EQ(p2.use_it, 0);
    EXPECT_EQ(p2.allow_rotation, 1);
    EXPECT_EQ(p2.rotation_step, 90);

    const t_part& p3 = list.items[3];  // an empty row
    EXPECT_EQ(p3.length.to_double(), 0);
    EXPECT_EQ(p3.quantity, 1);
    EXPECT_EQ(p3.grain, -1);
    EXPECT_EQ(p3.allow_rotation, 1);
    EXPECT_EQ(p3.use_it, 1);
    // The empty row also gets its position, 3, as its index.
    EXPECT_EQ(p3.index, 3);
}

TEST(PartsFile, MissingPartsSectionLeavesTheList)
{
    t_parts_list list;
    list.push_back(part_of(10, 20, 3));
    list.saved = 0;
    std::string path = temp_path("sections.xml");
    // A parts section under another root, a root without a parts section, an unclosed document and
    // text that is not XML are each refused.
    const char* refused[] = {"<data><stock><row/></stock></data>", "<other><parts><row/></parts></other>",
                             "<data><parts><row>", "garbage"};
    for (const char* bytes : refused) {
        write_file(path, bytes);
        list.saved = 0;
        // Each refused load returns false and keeps the one part, yet saved is expected at 1
        // afterwards.
        EXPECT_FALSE(load_parts_file(list, path.c_str())) << bytes;
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(list.items[0].length.to_double(), 10);
        EXPECT_EQ(list.saved, 1);
    }
    std::remove(path.c_str());
    // With the file removed, loading fails and the list keeps its part.
    EXPECT_FALSE(load_parts_file(list, path.c_str()));
    EXPECT_EQ(list.count, 1);

    // A parts section whose children are not rows is accepted: the old part is dropped, and the
    // list is left empty and marked saved.
    write_file(path, "<data><parts><other/></parts></data>");
    list.saved = 0;
    EXPECT_TRUE(load_parts_file(list, path.c_str()));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.saved, 1);
    std::remove(path.c_str());
}

TEST(PartsFile, FailedSaveClearsSaved)
{
    t_parts_list list;
    list.push_back(part_of(10, 20, 3));
    list.saved = 1;
    // The folder does not exist, so the save fails and the list is marked unsaved even though it
    // was saved before.
    EXPECT_FALSE(save_parts_file(list, "/nonexistent-folder/parts.xml"));
    EXPECT_EQ(list.saved, 0);
    std::string path = temp_path("saved.xml");
    EXPECT_TRUE(save_parts_file(list, path.c_str()));
    EXPECT_EQ(list.saved, 1);
    std::remove(path.c_str());
}

TEST(PartsFile, OtherRowFormsRoundTrip)
{
    t_parts_list list;
    t_part part = part_of(1500, 40, 6);
    // Angles, a rotation step, mirroring and a rotation table are all set, so the linear and
    // true-shape forms can be told apart by what each keeps.
    part.angle_1 = 45;
    part.angle_2 = 22.5;
    part.label = "bar";
    part.rotation_step = 45;
    part.allow_mirror = 1;
    double angles[3] = {0, 90, 180};
    part.set_rotation_table(angles, 3);
    list.push_back(part);

    std::string path = temp_path("forms.xml");
    ASSERT_TRUE(save_parts_file_linear(list, path.c_str()));
    t_parts_list linear;
    ASSERT_TRUE(load_parts_file(linear, path.c_str()));
    ASSERT_EQ(linear.count, 1);
    EXPECT_EQ(linear.items[0].angle_1, 45);
    EXPECT_EQ(linear.items[0].angle_2, 22.5);
    EXPECT_EQ(linear.items[0].length.to_double(), 1500);
    // The linear form keeps both angles and the length but no rotation table.
    EXPECT_EQ(linear.items[0].rotation_table_count, 0);

    ASSERT_TRUE(save_parts_file_true_shape(list, path.c_str()));
    // The true-shape form writes the table as values each followed by a space, and writes the step
    // with six decimals.
    EXPECT_NE(file_bytes(path).find("<rotation_table>0 90 180 </rotation_table>"), std::string::npos);
    EXPECT_NE(file_bytes(path).find("<rotation_step>45.000000</rotation_step>"), std::string::npos);
    t_parts_list shaped;
    ASSERT_TRUE(load_parts_file(shaped, path.c_str()));
    ASSERT_EQ(shaped.count, 1);
    EXPECT_EQ(shaped.items[0].rotation_step, 45);
    EXPECT_EQ(shaped.items[0].allow_mirror, 1);
    ASSERT_EQ(shaped.items[0].rotation_table_count, 3);
    EXPECT_EQ(shaped.items[0].rotation_table[2], 180);
    // angle_1 reads back as 90, not the 45 that was set, so the true-shape form does not carry it.
    EXPECT_EQ(shaped.items[0].angle_1, 90);
    std::remove(path.c_str());
}

// --------------------------------------------------------------------- CSV

TEST(PartsCsv, LastFieldCountsWithOrWithoutLineFeed)
{
    // The same row ended by a line feed, by the end of the file, by CR LF and by a trailing
    // separator. Each gives one part, and the CR stays out of the quantity.
    const char* texts[] = {"500;300;2\n", "500;300;2", "500;300;2\r\n", "500;300;2;\n"};
    for (const char* text : texts) {
        bool ok = false;
        t_parts_list list = read_csv_text(text, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(list.count, 1) << text;
        EXPECT_EQ(list.items[0].length.to_double(), 500) << text;
        EXPECT_EQ(list.items[0].width.to_double(), 300) << text;
        EXPECT_EQ(list.items[0].quantity, 2) << text;
        // Fields the line lacks keep their defaults: no material and allow_rotation -1.
        EXPECT_STREQ(list.items[0].material.c_str(), "");
        EXPECT_EQ(list.items[0].allow_rotation, -1);
    }
}

TEST(PartsCsv, ShortLinesAreSkipped)
{
    // Only 600;400;1 is read. "1;2", the empty line, "12;" and the final "1;2" without a line feed
    // are all skipped.
    t_parts_list list = read_csv_text("1;2\n600;400;1\n\n12;\n1;2");
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].length.to_double(), 600);
    // This line is read while "1;2\n" and "12;\n", 4 characters each, were skipped, so the cut
    // lies between 4 and 5 characters counting the line feed.
    t_parts_list exactly_five = read_csv_text("1;2;\n");  // 5 characters with the line feed
    ASSERT_EQ(exactly_five.count, 1);
    EXPECT_EQ(exactly_five.items[0].width.to_double(), 2);
    EXPECT_EQ(exactly_five.items[0].quantity, 0);  // an empty quantity field reads as 0
}

TEST(PartsCsv, FieldsByPosition)
{
    // The fields by position are length, width, quantity, material, allow_rotation, label, four
    // edge band names (top, left, bottom, right), four grinding sizes in the same order, and
    // customer. Anything after the fifteenth field is ignored.
    t_parts_list list = read_csv_text(
        "10 1/2;20;3;Oak;1;Door; PVC ;;ABS;V;0 1/8;1;;2;Smith;extra;more\n"
        "5;6;x;;0;;\n"
        "7;8;-2;m;;label\r\n");
    ASSERT_EQ(list.count, 3);
    const t_part& p = list.items[0];
    EXPECT_EQ(text_of(p.length), "10 1/2");
    EXPECT_EQ(p.width.to_double(), 20);
    EXPECT_EQ(p.quantity, 3);
    EXPECT_STREQ(p.material.c_str(), "Oak");
    EXPECT_EQ(p.allow_rotation, 1);
    EXPECT_STREQ(p.label.c_str(), "Door");
    // Spaces around a field are kept as part of the text.
    EXPECT_STREQ(p.edge_band.top_name.c_str(), " PVC ");
    EXPECT_STREQ(p.edge_band.left_name.c_str(), "");
    EXPECT_STREQ(p.edge_band.bottom_name.c_str(), "ABS");
    EXPECT_STREQ(p.edge_band.right_name.c_str(), "V");
    EXPECT_EQ(text_of(p.grinding.top), "0 1/8");
    EXPECT_EQ(p.grinding.left.to_double(), 1);
    // An empty grinding field reads as 0.
    EXPECT_EQ(p.grinding.bottom.to_double(), 0);
    EXPECT_EQ(p.grinding.right.to_double(), 2);
    EXPECT_STREQ(p.customer.c_str(), "Smith");
    // Parts read from CSV get index -1, unlike loaded XML rows.
    EXPECT_EQ(p.index, -1);

    // A quantity of x reads as 0 and -2 is kept as it is. An empty allow-rotation field reads as
    // 0, while a missing one leaves -1, as in the first CSV test.
    EXPECT_EQ(list.items[1].quantity, 0);
    EXPECT_EQ(list.items[1].allow_rotation, 0);
    EXPECT_EQ(list.items[2].quantity, -2);
    EXPECT_EQ(list.items[2].allow_rotation, 0);
    EXPECT_STREQ(list.items[2].label.c_str(), "label");
}

TEST(PartsCsv, LongLineIsOnePart)
{
    // A 12000-character label must stay in one field, with the fields after it in place (customer
    // is the fifteenth) and the next line read as its own part.
    std::string label(12000, 'x');
    std::string text = "500;300;2;m;1;" + label + ";;;;;;;;;c\n400;200;1\n";
    t_parts_list list = read_csv_text(text);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0].label.length(), 12000);
    EXPECT_STREQ(list.items[0].customer.c_str(), "c");
    EXPECT_EQ(list.items[1].length.to_double(), 400);

    // A 20000-character last field with no line feed is still read whole.
    std::string long_material = "500;300;2;" + std::string(20000, 'm');
    t_parts_list one = read_csv_text(long_material);
    ASSERT_EQ(one.count, 1);
    EXPECT_EQ(one.items[0].material.length(), 20000);
}

TEST(PartsCsv, UnreadableFileLeavesTheList)
{
    t_parts_list list;
    list.push_back(part_of(1, 2, 3));
    // A path that cannot be opened and a null path both make the reader return false and leave the
    // existing part.
    EXPECT_FALSE(read_parts_csv(list, "/nonexistent-folder/parts.csv", ';'));
    EXPECT_EQ(list.count, 1);
    EXPECT_FALSE(read_parts_csv(list, nullptr, ';'));

    // An empty file gives no parts.
    t_parts_list empty_file = read_csv_text("");
    EXPECT_EQ(empty_file.count, 0);
}

TEST(PartsCsv, PlainWriteReadsBack)
{
    t_parts_list list;
    list.push_back(part_of(600, 400, 2));
    t_part fraction;
    fraction.length = size_of("12 3/8");
    fraction.width = size_of("0 1/32");
    fraction.quantity = 17;
    // The plain form carries only length, width and quantity, so this label is not written.
    fraction.label = "not written";
    list.push_back(fraction);
    list.push_back(part_of(1234.5, 0.25, 1));

    std::string path = temp_path("plain.csv");
    ASSERT_TRUE(write_parts_csv_plain(list, path.c_str(), ';'));
    // Each row ends with the separator. Fractions keep the mixed form and decimals drop trailing
    // zeros, as 1234.5 and 0.25 show.
    EXPECT_EQ(file_bytes(path), "600;400;2;\n12 3/8;0 1/32;17;\n1234.5;0.25;1;\n");

    t_parts_list back;
    // The full reader takes the plain file and leaves the fields it lacks empty; the plain reader
    // below reads all three rows too.
    ASSERT_TRUE(read_parts_csv(back, path.c_str(), ';'));
    ASSERT_EQ(back.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text_of(back.items[i].length), text_of(list.items[i].length));
        EXPECT_EQ(text_of(back.items[i].width), text_of(list.items[i].width));
        EXPECT_EQ(back.items[i].quantity, list.items[i].quantity);
        EXPECT_STREQ(back.items[i].material.c_str(), "");
    }

    t_parts_list plain;
    ASSERT_TRUE(read_parts_csv_plain(plain, path.c_str(), ';'));
    EXPECT_EQ(plain.count, 3);
    std::remove(path.c_str());
}

TEST(PartsCsv, PlainReaderStopsAtOtherFieldCounts)
{
    std::string path = temp_path("plain_bad.csv");
    // Rows of three fields, with or without a trailing separator, are read. "1;2;3;4;" stops the
    // plain reader, which returns false and keeps only the two rows before it, so "9;9;9;" is
    // never reached.
    write_file(path, "600;400;2;\n700;300;1\n1;2;3;4;\n9;9;9;\n");
    t_parts_list list;
    EXPECT_FALSE(read_parts_csv_plain(list, path.c_str(), ';'));
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[1].length.to_double(), 700);
    std::remove(path.c_str());
}

TEST(PartsCsv, WritersReportFailedWrites)
{
    t_parts_list list;
    list.push_back(part_of(600, 400, 2));
    // Each writer returns false when its file cannot be created.
    EXPECT_FALSE(write_parts_csv_plain(list, "/nonexistent-folder/p.csv", ';'));
    EXPECT_FALSE(write_parts_csv(list, "/nonexistent-folder/p.csv", ';'));
    EXPECT_FALSE(write_parts_csv_true_shape(list, "/nonexistent-folder/p.csv", ';'));
    EXPECT_FALSE(write_parts_csv_linear(list, "/nonexistent-folder/p.csv", ';'));
#if defined(__linux__)
    // On Linux /dev/full opens but its writes fail for lack of space, so these calls check that
    // errors after opening are reported too. The probe open skips the check where the device is
    // absent.
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        std::fclose(full);
        EXPECT_FALSE(write_parts_csv_plain(list, "/dev/full", ';'));
        EXPECT_FALSE(write_parts_csv(list, "/dev/full", ';'));
        EXPECT_FALSE(write_parts_csv_linear(list, "/dev/full", ';'));
    }
#endif
}

TEST(PartsCsv, FullWriterQuotesTextsThatWouldBreakTheLine)
{
    // The header row comes from the loaded English texts, so they must be loaded before writing.
    load_texts_english();
    t_parts_list list;
    t_part part;
    part.length = size_of("10 1/2");
    part.width = 20;
    part.quantity = 3;
    part.material = "Oak";
    part.grain = 1;
    part.label = "Door; left";
    part.edge_band = t_edge_band_sides("PVC", "", "", "");
    part.grinding.top = size_of("0 1/8");
    part.customer = "Smith\nJones";
    list.push_back(part);
    t_part plain_texts = part_of(5, 6, 1);
    plain_texts.label = "Plain \"label\"";
    plain_texts.customer = "Plain customer";
    list.push_back(plain_texts);

    std::string path = temp_path("full.csv");
    ASSERT_TRUE(write_parts_csv(list, path.c_str(), ';'));
    // The full form starts with a fixed byte prefix and a header, then one row per part with the
    // grain, 1 and -1, in the fifth column. Texts holding the separator or a line feed go in
    // quotes with inner quotes doubled, empty grinding sizes are written as 0, and plain texts
    // stay bare.
    EXPECT_EQ(file_bytes(path),
              "\xEF\xBB\xBF"
              "Length;Width;Quantity;Material;Texture;Label;Edge bands;Edge bands;Edge bands;Edge bands;"
              "Grinding;Grinding;Grinding;Grinding;Customer\n"
              "10 1/2;20;3;Oak;1;\"Door; left\";PVC;;;;0 1/8;0;0;0;\"Smith\nJones\"\n"
              "5;6;1;;-1;\"Plain \"\"label\"\"\";;;;;0;0;0;0;Plain customer\n");

    ASSERT_TRUE(write_parts_csv_linear(list, path.c_str(), ';'));
    // The linear form has no header and orders length, quantity, width. It writes the angles with
    // six decimals, ends each row with the separator and quotes texts by the same rules.
    EXPECT_EQ(file_bytes(path),
              "10 1/2;3;20;Oak;\"Door; left\";90.000000;90.000000;\"Smith\nJones\";\n"
              "5;1;6;;\"Plain \"\"label\"\"\";90.000000;90.000000;Plain customer;\n");

    ASSERT_TRUE(write_parts_csv_true_shape(list, path.c_str(), ';'));
    // The true-shape form has no header either. It keeps length, width and quantity first, quotes
    // label and customer the same way, and ends both rows with the same number and the separator.
    EXPECT_EQ(file_bytes(path),
              "10 1/2;20;3;Oak;0.000000;0;\"Door; left\";\"Smith\nJones\";16777215;\n"
              "5;6;1;;0.000000;0;\"Plain \"\"label\"\"\";Plain customer;16777215;\n");
    std::remove(path.c_str());
}
