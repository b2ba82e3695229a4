#include "engines/sheet/piece_fits_in_rectangle.h"

#include <gtest/gtest.h>

namespace {

t_sheet_parameters kerf_and_break(int32_t kerf, int32_t brk)
{
    t_sheet_parameters p;
    p.cutter_thickness = kerf;
    p.minimal_break_length = brk;
    p.minimal_break_width = brk;
    return p;
}

t_sheet_stock sheet_of(int32_t length, int32_t width)
{
    t_sheet_stock s;
    s.length = length;
    s.width = width;
    return s;
}

struct fit_case {
    const char* name;
    int32_t length;
    bool fits;
};

}  // namespace

// Room 1000 inside the sheet (no edge, so no trim), kerf 4, break 10.
TEST(PieceFitsInRectangle, RoomTableAlongBothAxes)
{
    const t_sheet_parameters p = kerf_and_break(4, 10);
    const t_sheet_stock sheet = sheet_of(3000, 3000);
    const t_sheet_waste room(100, 100, 1100, 1100);
    for (int32_t a = 960; a <= 1010; ++a) {
        bool expected = (a <= 986) || (a >= 996 && a <= 1000);
        EXPECT_EQ(piece_fits_in_rectangle(a, 100, room, 0, sheet, p), expected) << "x, length " << a;
        EXPECT_EQ(piece_fits_in_rectangle(100, a, room, 0, sheet, p), expected) << "y, width " << a;
        // Orientation 1 lays the width along x.
        EXPECT_EQ(piece_fits_in_rectangle(100, a, room, 1, sheet, p), expected) << "turned, width " << a;
    }
}

TEST(PieceFitsInRectangle, EachAxisUsesItsOwnBreak)
{
    t_sheet_parameters p = kerf_and_break(4, 0);
    p.minimal_break_length = 10;  // along x
    p.minimal_break_width = 30;   // along y
    const t_sheet_stock sheet = sheet_of(3000, 3000);
    const t_sheet_waste room(100, 100, 1100, 1100);
    EXPECT_TRUE(piece_fits_in_rectangle(986, 966, room, 0, sheet, p));
    EXPECT_FALSE(piece_fits_in_rectangle(987, 966, room, 0, sheet, p));
    EXPECT_FALSE(piece_fits_in_rectangle(986, 967, room, 0, sheet, p));
}

TEST(PieceFitsInRectangle, TrimTable)
{
    const t_sheet_parameters p = kerf_and_break(4, 10);
    const fit_case left_trim[] = {
        {"fills the room", 990, true},   {"one kerf short", 986, true},   {"kerf plus one short", 985, false},
        {"break short", 977, false},     {"kerf and break short", 976, true}, {"longer than the room", 991, false},
    };
    // A left trim of 10 counts for a room at x = 0: the room is 990.
    t_sheet_stock sheet = sheet_of(3000, 3000);
    sheet.trim.left_thick = 10;
    const t_sheet_waste at_left(0, 100, 1000, 1100);
    for (const fit_case& c : left_trim)
        EXPECT_EQ(piece_fits_in_rectangle(c.length, 100, at_left, 0, sheet, p), c.fits) << c.name;
    // The same room away from the edge loses nothing.
    const t_sheet_waste inside(10, 100, 1010, 1100);
    EXPECT_TRUE(piece_fits_in_rectangle(1000, 100, inside, 0, sheet, p));

    // Right trim 20 where the room ends at the sheet's length: the part may
    // never reach into the trim, not even by "closing" the room.
    t_sheet_stock trimmed = sheet_of(1000, 3000);
    trimmed.trim.right_thick = 20;
    const t_sheet_waste to_right(0, 100, 1000, 1100);
    const fit_case right_trim[] = {
        {"reaches into the trim by 18", 998, false},
        {"reaches into the trim by 20", 1000, false},
        {"reaches into the trim by 1", 981, false},
        {"ends at the trim", 980, true},
        {"short of the trim", 900, true},
    };
    for (const fit_case& c : right_trim)
        EXPECT_EQ(piece_fits_in_rectangle(c.length, 100, to_right, 0, trimmed, p), c.fits) << c.name;

    // A trim narrower than kerf plus break: the gap behind is kerf plus break
    // and the closing branch stays shut.
    t_sheet_stock thin = sheet_of(1000, 3000);
    thin.trim.right_thick = 2;
    EXPECT_TRUE(piece_fits_in_rectangle(986, 100, to_right, 0, thin, p));
    EXPECT_FALSE(piece_fits_in_rectangle(998, 100, to_right, 0, thin, p));
    EXPECT_FALSE(piece_fits_in_rectangle(987, 100, to_right, 0, thin, p));

    // The same holds along y with the bottom trim.
    t_sheet_stock bottom = sheet_of(3000, 1000);
    bottom.trim.bottom_thick = 20;
    const t_sheet_waste to_bottom(100, 0, 1100, 1000);
    EXPECT_FALSE(piece_fits_in_rectangle(100, 998, to_bottom, 0, bottom, p));
    EXPECT_TRUE(piece_fits_in_rectangle(100, 980, to_bottom, 0, bottom, p));
    // A top trim at y = 0 shortens the room.
    bottom.trim.top_thick = 15;
    EXPECT_TRUE(piece_fits_in_rectangle(100, 965, to_bottom, 0, bottom, p));
    EXPECT_FALSE(piece_fits_in_rectangle(100, 966, to_bottom, 0, bottom, p));

    // Without trims the room at the sheet's far edge may still be closed.
    const t_sheet_stock plain = sheet_of(1000, 3000);
    EXPECT_TRUE(piece_fits_in_rectangle(998, 100, to_right, 0, plain, p));
    EXPECT_FALSE(piece_fits_in_rectangle(990, 100, to_right, 0, plain, p));
}

TEST(PieceFitsInRectangle, SizePairAndPartForms)
{
    const t_sheet_parameters p = kerf_and_break(4, 10);
    const t_sheet_stock sheet = sheet_of(3000, 3000);
    const t_sheet_waste room(100, 100, 1100, 600);
    t_sheet_part part;
    part.length = 998;  // closes the 1000 room along x
    part.width = 490;   // 10 short of the 500 room along y: neither closes nor leaves kerf and break
    EXPECT_FALSE(piece_fits_in_rectangle(part, room, 0, sheet, p));
    part.width = 470;
    EXPECT_TRUE(piece_fits_in_rectangle(part, room, 0, sheet, p));
    EXPECT_FALSE(piece_fits_in_rectangle(part, room, 1, sheet, p));
    const int32_t pair[2] = {470, 998};
    EXPECT_TRUE(piece_fits_in_rectangle(pair, room, 1, sheet, p));
    EXPECT_FALSE(piece_fits_in_rectangle(pair, room, 0, sheet, p));
}

TEST(PieceFitsInRectangle, ZeroKerfAndHugeValuesDoNotOverflow)
{
    t_sheet_parameters p = kerf_and_break(0, 0);
    const t_sheet_stock sheet = sheet_of(1000, 1000);
    const t_sheet_waste room(0, 0, 1000, 1000);
    EXPECT_TRUE(piece_fits_in_rectangle(1000, 1000, room, 0, sheet, p));
    EXPECT_TRUE(piece_fits_in_rectangle(1, 1, room, 0, sheet, p));
    p = kerf_and_break(2147483647, 2147483647);
    EXPECT_TRUE(piece_fits_in_rectangle(1000, 1000, room, 0, sheet, p));
    // Any part within a huge kerf of the room closes it.
    EXPECT_TRUE(piece_fits_in_rectangle(500, 1000, room, 0, sheet, p));
    EXPECT_FALSE(piece_fits_in_rectangle(1001, 1000, room, 0, sheet, p));
}
