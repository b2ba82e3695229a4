#include "engines/sheet/sheet_candidates.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

t_sheet_part part(int32_t length, int32_t width, uint8_t allow_rotation, int32_t index)
{
    t_sheet_part p;
    p.length = length;
    p.width = width;
    p.allow_rotation = allow_rotation;
    p.index = index;
    p.user_data = 1000 + index;
    p.fit_count = 3;
    return p;
}

t_sheet_stock sheet_of(int32_t length, int32_t width)
{
    t_sheet_stock s;
    s.length = length;
    s.width = width;
    return s;
}

struct t_selection {
    std::vector<t_sheet_part> candidates;
    int32_t capacity = -1;
};

t_selection select(const std::vector<t_sheet_part>& parts, const t_sheet_stock& sheet,
                   const t_sheet_parameters& parameters = t_sheet_parameters())
{
    t_selection s;
    s.candidates.resize(parts.size() + 1);
    const int32_t n = select_sheet_candidates(parts.data(), int32_t(parts.size()),
                                              t_sheet_waste(0, 0, sheet.length, sheet.width), sheet, parameters,
                                              s.candidates.data(), int32_t(s.candidates.size()), s.capacity);
    s.candidates.resize(size_t(n));
    return s;
}

}  // namespace

TEST(SheetCandidates, EqualPartsAreLimitedByAreaAndBoundByCover)
{
    // Five 600 x 500 parts on 1000 x 1000: three fit by area (900000), four
    // could cover the sheet.
    std::vector<t_sheet_part> parts;
    for (int32_t i = 0; i < 5; ++i)
        parts.push_back(part(600, 500, 1, i));
    const t_selection s = select(parts, sheet_of(1000, 1000));
    ASSERT_EQ(s.candidates.size(), 3u);
    EXPECT_EQ(s.capacity, 4);
    for (int32_t i = 0; i < 3; ++i) {
        const t_sheet_part& c = s.candidates[size_t(i)];
        EXPECT_EQ(c.index, i);
        EXPECT_EQ(c.length, 600);
        EXPECT_EQ(c.width, 500);
        EXPECT_EQ(c.user_data, 1000 + i);
        EXPECT_EQ(c.fit_count, 3);
        EXPECT_EQ(c.allow_rotation, 1);
        EXPECT_EQ(c.stored_rotated, 0);
    }
}

TEST(SheetCandidates, APartThatFitsOnlyTurnedIsTurnedWhenItMayRotate)
{
    // 400 x 800 is too wide for a 1000 x 500 sheet unless it lies turned.
    const t_sheet_stock sheet = sheet_of(1000, 500);
    t_selection s = select({part(400, 800, 0, 0)}, sheet);
    EXPECT_TRUE(s.candidates.empty());
    EXPECT_EQ(s.capacity, 0);

    for (uint8_t rotation : {uint8_t(1), uint8_t(255)}) {
        s = select({part(400, 800, rotation, 0)}, sheet);
        ASSERT_EQ(s.candidates.size(), 1u);
        EXPECT_EQ(s.candidates[0].length, 800);
        EXPECT_EQ(s.candidates[0].width, 400);
        EXPECT_EQ(s.candidates[0].stored_rotated, 1);
        EXPECT_EQ(s.candidates[0].allow_rotation, rotation);
        EXPECT_EQ(s.candidates[0].user_data, 1000);
        EXPECT_EQ(s.capacity, 1);
    }
}

TEST(SheetCandidates, APartThatMayNotRotateNeverJoinsATurnedRun)
{
    // Two equal parts that fit only turned: the first may rotate, the second
    // may not. Only the first may be laid turned.
    const std::vector<t_sheet_part> parts = {part(400, 800, 1, 0), part(400, 800, 0, 1), part(400, 800, 1, 2)};
    const t_selection s = select(parts, sheet_of(1000, 500));
    ASSERT_EQ(s.candidates.size(), 2u);
    EXPECT_EQ(s.candidates[0].index, 0);
    EXPECT_EQ(s.candidates[1].index, 2);
    for (const t_sheet_part& c : s.candidates)
        EXPECT_EQ(c.stored_rotated, 1);
}

TEST(SheetCandidates, RunsFollowThePartOrderAndTheBoundTakesSmallPiecesFirst)
{
    // Sheet area 10000: 50 x 50 (area 2500) x 5, then 10 x 10 (100) x 3, a
    // part that fits nowhere, then a turned run.
    std::vector<t_sheet_part> parts;
    for (int32_t i = 0; i < 5; ++i)
        parts.push_back(part(50, 50, 0, i));
    for (int32_t i = 5; i < 8; ++i)
        parts.push_back(part(10, 10, 0, i));
    parts.push_back(part(150, 150, 1, 8));
    parts.push_back(part(30, 120, 1, 9));
    const t_selection s = select(parts, sheet_of(100, 100));
    // 4 of the 50 x 50 (4 x 2500 = 10000 stays within), all 10 x 10, the
    // turned 120 x 30 does not fit either way (120 > 100).
    ASSERT_EQ(s.candidates.size(), 7u);
    const int32_t expected_index[] = {0, 1, 2, 3, 5, 6, 7};
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(s.candidates[k].index, expected_index[k]);
    // Bound: 3 small pieces (300), then min(ceil(9700 / 2500), 5) = 4.
    EXPECT_EQ(s.capacity, 7);
}

TEST(SheetCandidates, TheFitTestDecidesWithKerfAndTrims)
{
    // A 96-wide part on a 100-wide sheet with a trim of 5 on the left does
    // not fit; without the trim it does.
    t_sheet_parameters parameters;
    parameters.cutter_thickness = 3;
    t_sheet_stock sheet = sheet_of(100, 100);
    EXPECT_EQ(select({part(96, 10, 0, 0)}, sheet, parameters).candidates.size(), 1u);
    sheet.trim.left_thick = 5;
    EXPECT_EQ(select({part(96, 10, 0, 0)}, sheet, parameters).candidates.size(), 0u);
}

TEST(SheetCandidates, EmptyInputsAndAShortOutputArray)
{
    int32_t capacity = -1;
    t_sheet_part out[2];
    const t_sheet_stock sheet = sheet_of(100, 100);
    const t_sheet_waste room(0, 0, 100, 100);
    EXPECT_EQ(select_sheet_candidates(nullptr, 3, room, sheet, t_sheet_parameters(), out, 2, capacity), 0);
    EXPECT_EQ(capacity, 0);

    // Nothing fits.
    const t_selection none = select({part(200, 200, 1, 0), part(101, 1, 1, 1)}, sheet);
    EXPECT_TRUE(none.candidates.empty());
    EXPECT_EQ(none.capacity, 0);

    // Five candidates but room for two: nothing is written past the array.
    std::vector<t_sheet_part> parts;
    for (int32_t i = 0; i < 5; ++i)
        parts.push_back(part(10, 10, 1, i));
    t_sheet_part* two = new t_sheet_part[2];
    EXPECT_EQ(select_sheet_candidates(parts.data(), 5, room, sheet, t_sheet_parameters(), two, 2, capacity), 2);
    EXPECT_EQ(capacity, 5);
    delete[] two;
}
