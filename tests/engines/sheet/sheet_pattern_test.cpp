/*
 * Checks how parts and stock sheets are grouped into types, how type lists and patterns print, how
 * a pattern owns its layout, and the grain rules that decide how a part type may lie on a sheet.
 * The helpers build parts and sheets with chosen fields, and dump_text captures whatever a print
 * function writes. make_part_types and make_stock_types fill caller-owned pointers with new
 * arrays: the types plus a map from each record's index field to its type. The test frees both
 * arrays with delete[].
 */
#include "engines/sheet/sheet_pattern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gives each part a distinct user_data of 100 plus its index, so parts that differ only in
// identity still compare as equal.
t_sheet_part part_of(int32_t length, int32_t width, uint8_t rotation, uint8_t grain, int32_t index)
{
    t_sheet_part p;
    p.length = length;
    p.width = width;
    p.allow_rotation = rotation;
    p.grain = grain;
    p.index = index;
    p.user_data = 100 + index;
    return p;
}

t_sheet_stock sheet_of(int32_t length, int32_t width, double price, int32_t index, int64_t user_data = 0)
{
    t_sheet_stock s;
    s.length = length;
    s.width = width;
    s.price = price;
    s.index = index;
    s.user_data = user_data;
    return s;
}

// Everything a dump writes, read back from a temporary file.
template <typename F>
std::string dump_text(F write)
{
    // If no temporary file can be opened, a marker string comes back, so the string comparison
    // fails instead of the test crashing.
    FILE* file = std::tmpfile();
    if (!file)
        return "<no file>";
    write(file);
    // The written bytes must be flushed and the position rewound before fread can see them;
    // without this the result would be empty.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    // Reads in 256-byte chunks until fread returns 0, so output of any length is gathered whole.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

TEST(SheetPartTypes, ConsecutiveEqualPartsFormOneTypeAndTheMapGoesByIndex)
{
    // Indices out of array order, as in the driver's sorted working parts.
    std::vector<t_sheet_part> parts = {
        part_of(300, 200, 1, 255, 4), part_of(300, 200, 1, 255, 0), part_of(300, 200, 1, 255, 6),
        part_of(300, 200, 0, 255, 1),  // differs in rotation
        part_of(300, 200, 0, 2, 2),    // differs in grain
        part_of(500, 100, 255, 255, 3), part_of(300, 200, 1, 255, 5),  // equal to the first run, not next to it
    };
    t_sheet_part_type* types = nullptr;
    int32_t count = 0;
    int32_t* map = nullptr;
    int32_t map_size = 0;
    // Only neighbouring equal parts merge. The first three parts form type 0 with quantity 3 and
    // first_part 0, which is an array position, not an index. The last part equals them but
    // follows a different part, so it starts type 4.
    make_part_types(parts.data(), int32_t(parts.size()), types, count, map, map_size);
    ASSERT_EQ(count, 5);
    // map_size is the largest part index plus one, here 6 + 1 = 7.
    ASSERT_EQ(map_size, 7);

    struct expected_type {
        int32_t length, width, quantity, first;
        uint8_t rotation, grain;
    };
    const expected_type expected[] = {
        {300, 200, 3, 0, 1, 255}, {300, 200, 1, 3, 0, 255}, {300, 200, 1, 4, 0, 2},
        {500, 100, 1, 5, 255, 255}, {300, 200, 1, 6, 1, 255},
    };
    for (int32_t t = 0; t < count; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(types[t].length, expected[t].length);
        EXPECT_EQ(types[t].width, expected[t].width);
        EXPECT_EQ(types[t].quantity, expected[t].quantity);
        EXPECT_EQ(types[t].first_part, expected[t].first);
        EXPECT_EQ(types[t].allow_rotation, expected[t].rotation);
        EXPECT_EQ(types[t].grain, expected[t].grain);
    }
    // The map is keyed by each part's index field. Index 4 is array position 0, so it maps to type
    // 0. Index 5 is the last element, so it maps to type 4.
    const int32_t expected_map[] = {0, 1, 2, 3, 0, 4, 0};
    for (int32_t i = 0; i < map_size; ++i)
        EXPECT_EQ(map[i], expected_map[i]) << "index " << i;
    delete[] types;
    delete[] map;

    // A fresh type.
    t_sheet_part_type fresh;
    EXPECT_EQ(fresh.allow_rotation, 1);
    EXPECT_EQ(fresh.grain, 255);
    EXPECT_EQ(fresh.quantity, 0);
}

TEST(SheetPartTypes, NoPartsGiveNoArraysAndUnusedIndicesMapToNothing)
{
    // Non-null sentinels show that a null part array overwrites the outputs rather than leaving
    // them untouched.
    t_sheet_part_type* types = reinterpret_cast<t_sheet_part_type*>(1);
    int32_t count = 7;
    int32_t* map = reinterpret_cast<int32_t*>(1);
    int32_t map_size = 7;
    make_part_types(nullptr, 3, types, count, map, map_size);
    EXPECT_EQ(types, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(map_size, 0);

    std::vector<t_sheet_part> parts = {part_of(10, 10, 1, 255, 5), part_of(10, 10, 1, 255, -1)};
    // The indices are 5 and -1, so map_size is 6. The unused indices 0 to 4 map to -1, and index
    // -1 gets no map slot.
    make_part_types(parts.data(), 2, types, count, map, map_size);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(types[0].quantity, 2);
    ASSERT_EQ(map_size, 6);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(map[i], -1);
    EXPECT_EQ(map[5], 0);
    delete[] types;
    delete[] map;
}

TEST(SheetStockTypes, InterchangeableSheetsFormOneTypeWithTheFirstSheetsValues)
{
    std::vector<t_sheet_stock> stock = {
        sheet_of(2000, 1000, 10.0, 2, 7), sheet_of(2000, 1000, 10.0 + 1e-8, 0, 8),  // price within 1e-6
        sheet_of(2000, 1000, 11.0, 1),                                             // other price
        sheet_of(2000, 1000, 11.0, 3),
    };
    stock[2].trim = t_sheet_trim(5);
    stock[3].trim = t_sheet_trim(5);
    stock[2].grain = 1;
    stock[3].grain = 1;
    t_sheet_stock_type* types = nullptr;
    int32_t count = 0;
    int32_t* map = nullptr;
    int32_t map_size = 0;
    // The first two sheets merge because their prices differ by only 1e-8, even though their
    // user_data differs. The type keeps the first sheet's price of 10.0.
    make_stock_types(stock.data(), 4, types, count, map, map_size);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(types[0].quantity, 2);
    EXPECT_EQ(types[0].first_sheet, 0);
    EXPECT_DOUBLE_EQ(types[0].price, 10.0);
    EXPECT_EQ(types[0].grain, 255);
    EXPECT_EQ(types[1].quantity, 2);
    EXPECT_EQ(types[1].first_sheet, 2);
    EXPECT_EQ(types[1].length, 2000);
    EXPECT_EQ(types[1].width, 1000);
    EXPECT_EQ(types[1].grain, 1);
    EXPECT_TRUE(types[1].trim.equals(t_sheet_trim(5)));
    ASSERT_EQ(map_size, 4);
    // The map goes by the sheet's index field. Sheet index 2, the first element, maps to type 0,
    // and index 3 maps to type 1.
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[2], 0);
    EXPECT_EQ(map[3], 1);
    delete[] types;
    delete[] map;

    t_sheet_stock_type fresh;
    EXPECT_EQ(fresh.quantity, 1);
    EXPECT_EQ(fresh.grain, 255);
}

TEST(SheetPatternDumps, PartTypesStockTypesAndPatternsPrintTheirLines)
{
    t_sheet_part_type parts[2];
    parts[0].length = 300;
    parts[0].width = 200;
    parts[0].quantity = 15;
    parts[1].length = 50;
    parts[1].width = 40;
    parts[1].quantity = 1;
    // The length is printed under the label width and the width under the label height.
    EXPECT_EQ(dump_text([&](FILE* f) { print_part_types(f, parts, 2); }),
              "num parts = 2\n"
              "width = 300 height = 200 quantity = 15\n"
              "width = 50 height = 40 quantity = 1\n");

    t_sheet_stock_type stock[1];
    stock[0].length = 2440;
    stock[0].width = 1220;
    stock[0].quantity = 3;
    stock[0].price = 12.5;
    EXPECT_EQ(dump_text([&](FILE* f) { print_stock_types(f, stock, 1); }),
              "num stock = 1\n"
              "width = 2440 height = 1220 quantity = 3 cost = 12.500000\n");
    // A null array prints a count of 0, whatever count is passed.
    EXPECT_EQ(dump_text([&](FILE* f) { print_stock_types(f, nullptr, 4); }), "num stock = 0\n");

    t_sheet_pattern pattern(3);
    pattern.stock_index = 1;
    pattern.repetitions = 2.5;
    pattern.parts_quantity[0] = 4;
    pattern.parts_quantity[2] = 7;
    // Each quantity is followed by ", ", including the last one, so the line ends with a trailing
    // comma and space.
    EXPECT_EQ(dump_text([&](FILE* f) { pattern.print(f, "pattern 0"); }),
              "pattern 0\n"
              "stock index = 1\n"
              "repetitions = 2.500000\n"
              "parts_quantity = 4, 0, 7, \n");
}

TEST(SheetPattern, OwnsItsLayoutThroughResetAndTheListFree)
{
    t_sheet_pattern sized(4);
    EXPECT_EQ(sized.parts_count, 4);
    EXPECT_EQ(sized.stock_index, -1);
    EXPECT_EQ(sized.layout, nullptr);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(sized.parts_quantity[i], 0);

    sized.layout = new t_sheet_layout;
    sized.parts_quantity[2] = 9;
    sized.stock_index = 3;
    sized.repetitions = 2.0;
    int32_t* array = sized.parts_quantity;
    // reset keeps the same parts_quantity array but zeroes it, and sets stock_index back to -1 and
    // repetitions back to 0.
    sized.reset();  // the layout is freed (the leak checker would see it otherwise)
    EXPECT_EQ(sized.layout, nullptr);
    EXPECT_EQ(sized.parts_quantity, array);
    EXPECT_EQ(sized.parts_quantity[2], 0);
    EXPECT_EQ(sized.stock_index, -1);
    EXPECT_EQ(sized.repetitions, 0.0);

    t_list patterns;
    for (int k = 0; k < 3; ++k) {
        t_sheet_pattern* p = new t_sheet_pattern(2);
        p->layout = new t_sheet_layout;
        append_pattern(patterns, p);
    }
    // A null pattern is not added, so the count stays at 3.
    append_pattern(patterns, nullptr);
    EXPECT_EQ(patterns.count, 3);
    EXPECT_EQ(sheet_pattern_of(patterns.head)->parts_count, 2);
    // Frees every pattern together with its layout and leaves the list empty.
    free_pattern_list(patterns);
    EXPECT_EQ(patterns.count, 0);
    EXPECT_EQ(patterns.head, nullptr);
}

TEST(SheetPatternGrain, TheDriversGrainRulesDecideHowATypeMayLie)
{
    struct row {
        uint8_t rotation, part_grain, sheet_grain;
        bool unturned, turned;
    };
    // In each row, unturned and turned give whether the type may lie as given or rotated. A
    // rotation value of 255 behaves like 1 here. With rotation 0 and part grain 0, the type may
    // still lie turned on a sheet with grain 1. With rotation 1, no part grain and sheet grain 1,
    // it may only lie turned.
    const row rows[] = {
        {1, 255, 255, true, true},   {0, 255, 255, true, false}, {255, 255, 255, true, true},
        {0, 0, 1, true, true},       {0, 1, 0, true, true},      {0, 1, 1, true, false},
        {1, 1, 2, false, true},      {1, 255, 1, false, true},   {0, 2, 2, true, false},
    };
    for (const row& r : rows) {
        t_sheet_part_type type;
        type.allow_rotation = r.rotation;
        type.grain = r.part_grain;
        SCOPED_TRACE(testing::Message() << int(r.rotation) << " " << int(r.part_grain) << " " << int(r.sheet_grain));
        EXPECT_EQ(part_type_may_lie_unturned(type, r.sheet_grain), r.unturned);
        EXPECT_EQ(part_type_may_lie_turned(type, r.sheet_grain), r.turned);
    }
}
