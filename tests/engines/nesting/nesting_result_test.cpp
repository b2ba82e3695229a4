/*
 * Tests the nesting result types: deep copies and transforms of placed pieces, sheet copying,
 * clearing and releasing a result's bookkeeping arrays, the utilisation guard, repeating a
 * finished sheet while parts remain, and building a sheet from a solution so each piece's outline
 * and holes land where the part's rotation and mirror put them. Helpers in the anonymous namespace
 * build rectangles, fill a solution with chosen placements and measure a hole's box against its
 * piece's outline box. Each sheet-building test prepares a fixture bench, initialises a solution
 * for a list of candidate parts, fills it, then calls build_nesting_sheet with the bench's result,
 * parts, stock and parameters.
 */
#include "engines/nesting/nesting_result.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement_fixture.h"

using nesting_bench::t_bench;

namespace {

// Builds an axis-aligned rectangle with its min corner at (x, y), length along x and width along
// y, with vertices counter-clockwise from that corner; the caller takes the returned pointer.
t_polygon* rectangle(double x, double y, double length, double width)
{
    t_polygon* p = new t_polygon(4);
    p->vertices[0] = t_vertex(x, y, 0);
    p->vertices[1] = t_vertex(x + length, y, 1);
    p->vertices[2] = t_vertex(x + length, y + width, 2);
    p->vertices[3] = t_vertex(x, y + width, 3);
    // The tests read bbox straight after building, so it must be refreshed once the vertices are
    // set.
    p->update_bounding_box();
    return p;
}

// A hand-made solution for the candidates with the given placements.
struct t_placing {
    int32_t part;
    int32_t rotation;
    uint8_t mirrored;
    double x;
    double y;
};

// Writes placing f into slot f of s.placements, so s must already hold at least placings.size()
// slots (init_for_parts is called first in every test).
void fill_solution(t_nesting_solution& s, const t_bench& bench, const std::vector<t_placing>& placings)
{
    for (size_t f = 0; f < placings.size(); ++f) {
        t_nesting_piece& piece = s.placements[f];
        const t_nesting_part& part = bench.parts.items[placings[f].part];
        piece.index = placings[f].part;
        piece.type = part.type;
        piece.rotation_index = placings[f].rotation;
        piece.mirrored = placings[f].mirrored;
        piece.position_x = placings[f].x;
        piece.position_y = placings[f].y;
        // Adds to whatever placed_area the solution already holds, so the total is the sum of the
        // areas of the listed parts.
        s.placed_area += part.area;
    }
    s.placed_count = int32_t(placings.size());
}

// The box of a hole of the piece relative to the min corner of the piece's
// outline box.
t_bounding_box relative_hole_box(const t_nesting_piece& piece, int h)
{
    // Holes are measured against the polygon's box when the piece has a polygon, otherwise against
    // the circle's box.
    t_bounding_box outline = piece.polygon ? piece.polygon->bbox : piece.circle->bbox;
    // Works on a copy so refreshing the bounding box leaves the piece's hole untouched.
    t_simple_shape shape = piece.holes[h].shape;
    shape.update_bounding_box();
    t_bounding_box box = shape.bbox;
    // Example: outline min (5, 7) and hole box (6, 8)-(8, 10) give (1, 1)-(3, 3), the first case
    // of the turned-piece test.
    box.min = t_point(box.min.x - outline.min.x, box.min.y - outline.min.y);
    box.max = t_point(box.max.x - outline.min.x, box.max.y - outline.min.y);
    return box;
}

// Compares all four box coordinates within 1e-6 and labels any failure with what, so a loop shows
// which position failed.
void expect_box(const t_bounding_box& box, double x0, double y0, double x1, double y1, const char* what)
{
    EXPECT_NEAR(box.min.x, x0, 1e-6) << what;
    EXPECT_NEAR(box.min.y, y0, 1e-6) << what;
    EXPECT_NEAR(box.max.x, x1, 1e-6) << what;
    EXPECT_NEAR(box.max.y, y1, 1e-6) << what;
}

} // namespace

TEST(NestingPiece, CopyIsDeepAndTransformsMoveOutlineHolesAndOffset)
{
    t_nesting_piece piece;
    // Outline box (1, 2)-(5, 5); the hole box is (2, 3)-(3, 4).
    piece.polygon = rectangle(1, 2, 4, 3);
    piece.num_holes = 1;
    piece.holes = new t_hole[1];
    piece.holes[0].shape.polygon = rectangle(2, 3, 1, 1);
    piece.holes[0].UserDefinedData = 9;
    piece.offset_x = 5;
    piece.offset_y = 6;
    piece.index = 3;

    // The copy must own its own outline and hole arrays, so transforming it below cannot move the
    // original.
    t_nesting_piece copy = piece;
    ASSERT_NE(copy.polygon, piece.polygon);
    ASSERT_NE(copy.holes, piece.holes);
    EXPECT_EQ(copy.holes[0].UserDefinedData, 9);
    EXPECT_EQ(copy.index, 3);

    // flip_x negates x, so min.x 1 becomes -5 (from max.x 5) and the hole's min.x 2 becomes its
    // max.x -2.
    copy.flip_x();
    EXPECT_DOUBLE_EQ(copy.offset_x, -5);
    EXPECT_DOUBLE_EQ(copy.polygon->bbox.min.x, -5);
    EXPECT_DOUBLE_EQ(copy.holes[0].shape.polygon->bbox.max.x, -2);
    EXPECT_DOUBLE_EQ(piece.polygon->bbox.min.x, 1); // the original stays

    // Assigning from the untouched original resets the copy before each transform.
    copy = piece;
    copy.flip_y();
    EXPECT_DOUBLE_EQ(copy.offset_y, -6);
    EXPECT_DOUBLE_EQ(copy.polygon->bbox.max.y, -2);

    copy = piece;
    // A quarter turn about the origin maps (x, y) to (-y, x): offset (5, 6) becomes (-6, 5),
    // outline y 2..5 becomes x -5..-2, x 1..5 becomes y 1..5, and hole y 3..4 becomes x -4..-3.
    copy.rotate(t_point(0, 0), 90);
    EXPECT_NEAR(copy.offset_x, -6, 1e-12);
    EXPECT_NEAR(copy.offset_y, 5, 1e-12);
    EXPECT_NEAR(copy.polygon->bbox.min.x, -5, 1e-12);
    EXPECT_NEAR(copy.polygon->bbox.min.y, 1, 1e-12);
    EXPECT_NEAR(copy.holes[0].shape.polygon->bbox.min.x, -4, 1e-12);
}

TEST(NestingSheet, AssignmentCopiesEveryPiece)
{
    t_nesting_sheet sheet;
    sheet.num_pieces = 2;
    // Slot 0 is given no outline, so the copy also has to handle a piece without a polygon.
    sheet.allocate_pieces();
    sheet.pieces[1].polygon = rectangle(0, 0, 1, 1);
    sheet.index = 4;
    sheet.placed_area = 2;
    t_nesting_sheet copy;
    copy = sheet;
    EXPECT_EQ(copy.num_pieces, 2);
    EXPECT_EQ(copy.index, 4);
    ASSERT_NE(copy.pieces[1].polygon, nullptr);
    // A different pointer shows the pieces were copied deeply and not shared.
    EXPECT_NE(copy.pieces[1].polygon, sheet.pieces[1].polygon);
    copy = copy; // self-assignment keeps everything
    EXPECT_EQ(copy.num_pieces, 2);
}

TEST(NestingResult, ClearMakesMissingArraysAndReleaseFreesThem)
{
    t_nesting_result result;
    // The tests read the arrays as 5 part entries and 3 stock entries, each cleared to the first
    // count.
    result.set_counts(3, 5);
    result.clear();
    ASSERT_NE(result.part_stock, nullptr);
    ASSERT_NE(result.stock_sheet, nullptr);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(result.part_stock[p], 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(result.stock_sheet[s], 3);

    // A changed entry and an appended sheet show that a second clear resets existing arrays and
    // drops sheets instead of only filling missing ones.
    result.part_stock[1] = 0;
    result.append_sheet(new t_nesting_sheet());
    result.total_area = 7;
    result.clear();
    EXPECT_EQ(result.part_stock[1], 3);
    EXPECT_EQ(result.sheet_count(), 0);
    EXPECT_EQ(result.total_area, 0);

    // New counts give arrays of the new sizes.
    result.set_counts(1, 2);
    result.clear();
    EXPECT_EQ(result.part_stock[0], 1);
    EXPECT_EQ(result.part_stock[1], 1);
    // Index 7 lies past the two parts, so is_placed must answer false without reading outside the
    // array.
    EXPECT_FALSE(result.is_placed(1));
    EXPECT_FALSE(result.is_placed(7));

    result.append_sheet(new t_nesting_sheet());
    // After release the arrays are gone, no sheets remain and the stock count is zero, so the
    // result can be set up again from scratch.
    result.release();
    EXPECT_EQ(result.part_stock, nullptr);
    EXPECT_EQ(result.stock_sheet, nullptr);
    EXPECT_EQ(result.sheet_count(), 0);
    EXPECT_EQ(result.stock_count, 0);
}

// The component's utilisation getter divides by the stock item's area: a
// stock item without area answers 0 instead of infinity or NaN.
TEST(NestingResult, UtilizationOfAStockItemWithoutAreaIsZero)
{
    t_nesting_sheet sheet;
    sheet.placed_area = 30;
    // 30 / 100 gives 0.3; zero, negative and NaN stock areas all give 0.
    EXPECT_DOUBLE_EQ(sheet_utilization(sheet, 100), 0.3);
    EXPECT_EQ(sheet_utilization(sheet, 0), 0);
    EXPECT_EQ(sheet_utilization(sheet, -4), 0);
    EXPECT_EQ(sheet_utilization(sheet, std::numeric_limits<double>::quiet_NaN()), 0);
    sheet.placed_area = 0;
    EXPECT_EQ(sheet_utilization(sheet, 0), 0);
}

TEST(RepeatSheet, CopyThatRunsOutOfPartsIsDroppedAndItsUnitsFreed)
{
    t_bench bench;
    // One 3x3 part with seven units (0 to 6) and three 10x4 stock items; each sheet holds three
    // pieces of area 9.
    bench.add_rectangle_part(3, 3, 0, 0, 7);
    bench.add_rectangle_stock(10, 4, 3);
    bench.prepare();
    const std::vector<int32_t> c = {0, 1, 2};
    t_nesting_solution s;
    s.init_for_parts(bench.parts, c.data(), 3);
    // Units 0, 1 and 2 sit side by side at x = 0, 3 and 6.
    fill_solution(s, bench, {{0, 0, 0, 0, 0}, {1, 0, 0, 3, 0}, {2, 0, 0, 6, 0}});

    t_nesting_result& result = bench.result;
    t_nesting_sheet* sheet = new t_nesting_sheet();
    // Marks stock item 0 as taken by sheet 0 before building, as the builder only fills the
    // pieces.
    result.stock_sheet[0] = 0;
    build_nesting_sheet(s, result, bench.parts, bench.stock, *sheet, 0, bench.parameters, 0, 0);
    // The test does the result bookkeeping itself here, so the totals below count both sheets.
    result.total_area += sheet->placed_area;
    result.placed_count += sheet->num_pieces;
    result.append_sheet(sheet);
    // Building assigns each placed unit to stock item 0.
    EXPECT_EQ(result.part_stock[2], 0);

    // One copy uses units 3 to 5 on stock item 1; the next would need three units but only unit 6
    // is left, so it is dropped.
    const int32_t made = repeat_sheet(*sheet, bench.parts, result, 3, 0, bench.parameters, bench.stock_order.data());
    EXPECT_EQ(made, 2);
    ASSERT_EQ(result.sheet_count(), 2);
    const t_nesting_sheet& copy = *result.sheet_at(1);
    EXPECT_EQ(copy.index, 1);
    EXPECT_EQ(copy.pieces[0].index, 3);
    EXPECT_EQ(copy.pieces[1].index, 4);
    EXPECT_EQ(copy.pieces[2].index, 5);
    EXPECT_EQ(copy.pieces[2].UserDefinedData, 1005);
    EXPECT_NEAR(copy.pieces[1].polygon->bbox.min.x, 3, 1e-9); // the geometry of the sheet copied
    EXPECT_EQ(result.placed_count, 6);
    // Six pieces of area 9 give 54.
    EXPECT_NEAR(result.total_area, 54, 1e-9);
    EXPECT_EQ(result.stock_sheet[1], 1);
    EXPECT_EQ(result.stock_sheet[2], 3); // no sheet on the third item
    for (int p = 3; p <= 5; ++p)
        EXPECT_EQ(result.part_stock[p], 1);
    // Unit 6 reads back as the same value as a never-assigned entry, so the dropped copy's claim
    // was undone.
    EXPECT_EQ(result.part_stock[6], 3); // the unit the dropped copy took is free again
}

TEST(BuildNestingSheet, PlacesTurnedPiecesWithTheirHolesInRegister)
{
    t_bench bench;
    // A 10x6 rectangle whose hole box, relative to the outline, is (1, 1)-(3, 3).
    bench.add_rectangle_part_with_hole(10, 6, 1, 1, 2, 90, 1);
    bench.add_rectangle_stock(40, 40);
    bench.prepare();
    const t_nesting_part& part = bench.parts.items[0];
    ASSERT_EQ(part.num_rotations, 4); // the hole makes every quarter turn distinct
    const std::vector<int32_t> c = {0};

    // Each case gives a rotation index, the mirror flag, the expected hole box relative to the
    // outline's min corner, and the outline size after turning.
    struct {
        int32_t rotation;
        uint8_t mirrored;
        double hx0, hy0, hx1, hy1; // hole box relative to the outline box
        double length, width;
    } cases[] = {
        {0, 0, 1, 1, 3, 3, 10, 6},
        {0, 1, 7, 1, 9, 3, 10, 6}, // mirrored in x
        {1, 0, 3, 1, 5, 3, 6, 10}, // turned by 90 about the box centre
        {1, 1, 1, 1, 3, 3, 6, 10},
    };
    // Every case uses a new solution and sheet but the same bench.result, so part 0's stock entry
    // is set again each time.
    for (const auto& k : cases) {
        t_nesting_solution s;
        s.init_for_parts(bench.parts, c.data(), 1);
        fill_solution(s, bench, {{0, k.rotation, k.mirrored, 5, 7}});
        t_nesting_sheet sheet;
        build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters,
                            bench.orientation_mirrored, bench.orientation_direction);
        ASSERT_EQ(sheet.num_pieces, 1);
        const t_nesting_piece& piece = sheet.pieces[0];
        ASSERT_NE(piece.polygon, nullptr);
        // The placement (5, 7) becomes the outline's min corner whatever the turn or mirror.
        expect_box(piece.polygon->bbox, 5, 7, 5 + k.length, 7 + k.width, "outline");
        ASSERT_EQ(piece.num_holes, 1);
        EXPECT_EQ(piece.holes[0].UserDefinedData, 77);
        expect_box(relative_hole_box(piece, 0), k.hx0, k.hy0, k.hx1, k.hy1, "hole");
        EXPECT_EQ(piece.UserDefinedData, 1000);
        EXPECT_EQ(bench.result.part_stock[0], 0);
        EXPECT_EQ(sheet.index, 0);
    }
}

// For every start orientation, rotation and mirror: the hole of a built piece
// sits in its outline where the part's raster of that position has it (the
// normalized hole of the rotation, mirrored within the box for a mirrored
// position: left-right in direction 0, top-bottom in direction 1).
TEST(BuildNestingSheet, HolesFollowTheRasterOfEveryPosition)
{
    // Each start corner and direction gives its own stock orientation, so every pairing is checked
    // against the part's rasters.
    for (int corner = 0; corner < 4; ++corner)
        for (int direction = 0; direction < 2; ++direction) {
            t_bench bench;
            bench.parameters.starting_corner = uint8_t(corner);
            bench.parameters.starting_direction = uint8_t(direction);
            bench.add_rectangle_part_with_hole(10, 6, 1, 1, 2, 90, 1);
            bench.add_rectangle_stock(40, 40);
            bench.prepare();
            const t_nesting_part& part = bench.parts.items[0];
            ASSERT_EQ(part.num_rotations, 4);
            const std::vector<int32_t> c = {0};
            for (int32_t r = 0; r < part.num_rotations; ++r)
                for (uint8_t m : {0, 1}) {
                    t_nesting_solution s;
                    s.init_for_parts(bench.parts, c.data(), 1);
                    fill_solution(s, bench, {{0, r, m, 3, 4}});
                    t_nesting_sheet sheet;
                    build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters,
                                        bench.orientation_mirrored, bench.orientation_direction);
                    const t_nesting_piece& piece = sheet.pieces[0];
                    // The expected outline size and hole position come from the part's normalized
                    // data for rotation r, not from fixed numbers.
                    const t_bounding_box& outline = part.normalized_polygons[r].bbox;
                    t_simple_shape hole = part.normalized_holes[r][0].shape;
                    hole.update_bounding_box();
                    double x0 = hole.bbox.min.x, x1 = hole.bbox.max.x, y0 = hole.bbox.min.y, y1 = hole.bbox.max.y;
                    // Mirroring in direction 0 reflects x within the box and swaps min and max: L
                    // 10 and hole x 1..3 give 7..9.
                    if (m && direction == 0) {
                        x0 = outline.L - hole.bbox.max.x;
                        x1 = outline.L - hole.bbox.min.x;
                    } else if (m) {
                        y0 = outline.W - hole.bbox.max.y;
                        y1 = outline.W - hole.bbox.min.y;
                    }
                    const std::string what = "corner " + std::to_string(corner) + " direction " +
                                             std::to_string(direction) + " rotation " + std::to_string(r) +
                                             " mirrored " + std::to_string(m);
                    expect_box(relative_hole_box(piece, 0), x0, y0, x1, y1, what.c_str());
                    EXPECT_NEAR(piece.polygon->bbox.L, outline.L, 1e-6) << what;
                    EXPECT_NEAR(piece.polygon->bbox.W, outline.W, 1e-6) << what;
                }
        }
}

// A circle's holes turn with the circle by the plain angle and mirror with it
// about its centre line, as the circle's rasters have them.
TEST(BuildNestingSheet, CircleHolesStayInRegister)
{
    for (int corner = 0; corner < 4; ++corner)
        for (int direction = 0; direction < 2; ++direction) {
            t_bench bench;
            bench.parameters.starting_corner = uint8_t(corner);
            bench.parameters.starting_direction = uint8_t(direction);
            bench.add_circle_part_with_hole(5, 6, 4, 2, 90, 1);
            bench.add_rectangle_stock(40, 40);
            bench.prepare();
            const t_nesting_part& part = bench.parts.items[0];
            ASSERT_EQ(part.num_rotations, 4);
            const std::vector<int32_t> c = {0};
            // The mirror line passes through the centre of the normalized circle, not the middle
            // of a box.
            const t_point centre = part.normalized_circle->center;
            for (int32_t r = 0; r < part.num_rotations; ++r)
                for (uint8_t m : {0, 1}) {
                    t_nesting_solution s;
                    s.init_for_parts(bench.parts, c.data(), 1);
                    fill_solution(s, bench, {{0, r, m, 3, 4}});
                    t_nesting_sheet sheet;
                    build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters,
                                        bench.orientation_mirrored, bench.orientation_direction);
                    const t_nesting_piece& piece = sheet.pieces[0];
                    ASSERT_NE(piece.circle, nullptr);
                    // Placed in the frame of the oriented stock outline.
                    const t_point stock_min = bench.stock.items[0].oriented_polygon->bbox.min;
                    // The placement point is added to the oriented stock's min corner, which moves
                    // with the start corner.
                    EXPECT_NEAR(piece.circle->bbox.min.x, stock_min.x + 3, 1e-9);
                    EXPECT_NEAR(piece.circle->bbox.min.y, stock_min.y + 4, 1e-9);
                    t_simple_shape hole = part.normalized_holes[r][0].shape;
                    hole.update_bounding_box();
                    double x0 = hole.bbox.min.x, x1 = hole.bbox.max.x, y0 = hole.bbox.min.y, y1 = hole.bbox.max.y;
                    if (m && direction == 0) {
                        // Reflecting about the centre maps x to 2 * centre.x - x, with min and max
                        // swapped.
                        x0 = 2 * centre.x - hole.bbox.max.x;
                        x1 = 2 * centre.x - hole.bbox.min.x;
                    } else if (m) {
                        y0 = 2 * centre.y - hole.bbox.max.y;
                        y1 = 2 * centre.y - hole.bbox.min.y;
                    }
                    const std::string what = "corner " + std::to_string(corner) + " direction " +
                                             std::to_string(direction) + " rotation " + std::to_string(r) +
                                             " mirrored " + std::to_string(m);
                    expect_box(relative_hole_box(piece, 0), x0, y0, x1, y1, what.c_str());
                }
        }
}

TEST(BuildNestingSheet, MirroredPieceUnderDirectionOneIsMirroredInY)
{
    t_bench bench;
    // With corner 0 and direction 1 the bench's orientation is mirroring, as the asserts below
    // require.
    bench.parameters.starting_direction = 1; // corner 0: a mirroring orientation
    bench.add_rectangle_part_with_hole(10, 6, 1, 1, 2, 0, 1);
    bench.add_rectangle_stock(40, 40);
    bench.prepare();
    ASSERT_EQ(bench.orientation_mirrored, 1);
    ASSERT_EQ(bench.orientation_direction, 1);
    const std::vector<int32_t> c = {0};
    t_nesting_sheet plain;
    t_nesting_sheet mirrored;
    // The same placement is built unmirrored and mirrored so the two pieces can be compared
    // directly.
    for (uint8_t m : {0, 1}) {
        t_nesting_solution s;
        s.init_for_parts(bench.parts, c.data(), 1);
        fill_solution(s, bench, {{0, 0, m, 0, 0}});
        build_nesting_sheet(s, bench.result, bench.parts, bench.stock, m ? mirrored : plain, 0, bench.parameters,
                            bench.orientation_mirrored, bench.orientation_direction);
    }
    const t_bounding_box& a = plain.pieces[0].polygon->bbox;
    const t_bounding_box& b = mirrored.pieces[0].polygon->bbox;
    expect_box(b, a.min.x, a.min.y, a.max.x, a.max.y, "same outline box");
    const t_bounding_box ha = relative_hole_box(plain.pieces[0], 0);
    const t_bounding_box hb = relative_hole_box(mirrored.pieces[0], 0);
    // Top-bottom mirror within the outline box: x stays, y flips.
    expect_box(hb, ha.min.x, a.W - ha.max.y, ha.max.x, a.W - ha.min.y, "hole mirrored in y");
    // A hole centred on the middle line maps onto itself, so the check needs an offset hole to see
    // the flip.
    EXPECT_GT(std::fabs(ha.min.y - hb.min.y), 1); // the hole is off the middle line
}

TEST(BuildNestingSheet, CutterTypeOneMovesEveryPieceBackByTheDiameter)
{
    double offsets[2][2];
    double corners[2][2];
    // The same two pieces, a 10x6 rectangle at (5, 7) and a circle at (30, 7), are built under
    // cutter types 0 and 1 with diameter 3.
    for (uint8_t type : {0, 1}) {
        t_bench bench;
        bench.parameters.cutter_type = type;
        bench.parameters.cutter_diameter = 3;
        bench.add_rectangle_part(10, 6, 0);
        bench.add_circle_part(4);
        bench.add_rectangle_stock(60, 60);
        bench.prepare();
        const std::vector<int32_t> c = {0, 1};
        t_nesting_solution s;
        s.init_for_parts(bench.parts, c.data(), 2);
        fill_solution(s, bench, {{0, 0, 0, 5, 7}, {1, 0, 0, 30, 7}});
        t_nesting_sheet sheet;
        build_nesting_sheet(s, bench.result, bench.parts, bench.stock, sheet, 0, bench.parameters, 0, 0);
        // Piece 0's x offset and piece 1's y offset, with the matching outline corners, are
        // compared across the two types below.
        offsets[type][0] = sheet.pieces[0].offset_x;
        offsets[type][1] = sheet.pieces[1].offset_y;
        corners[type][0] = sheet.pieces[0].polygon->bbox.min.x;
        corners[type][1] = sheet.pieces[1].circle->bbox.min.y;
    }
    // Type 1 lowers each offset by exactly the diameter.
    EXPECT_NEAR(offsets[1][0], offsets[0][0] - 3, 1e-9);
    EXPECT_NEAR(offsets[1][1], offsets[0][1] - 3, 1e-9);
    // cutter_type 0: the placement point is the offset shape's corner, the
    // part lies the diameter inside it; cutter_type 1: the part's own corner.
    EXPECT_NEAR(corners[0][0], 8, 1e-9);
    // Type 0 puts the rectangle's corner at 5 + 3 = 8 and the circle's at 7 + 3 = 10; type 1
    // leaves them at the placement point.
    EXPECT_NEAR(corners[1][0], 5, 1e-9);
    EXPECT_NEAR(corners[0][1], 10, 1e-9);
    EXPECT_NEAR(corners[1][1], 7, 1e-9);
}
