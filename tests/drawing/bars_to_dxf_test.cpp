// Cut bars drawn into a DXF writer, mitred pieces slanted.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/bars_to_dxf.h"
#include "drawing/dxf_check.h"
#include "dxf_entities.h"
#include "support/test_files.h"

using namespace dxf_test;

namespace {

// Joins the corners as "x,y" pairs through num, so the comparison is at num's precision rather
// than on exact doubles.
std::string corners_text(const t_bar_piece_corners& piece)
{
    std::string text;
    for (const t_point& corner : piece.corners)
        text += (text.empty() ? "" : " ") + num(corner.x) + "," + num(corner.y);
    return text;
}

TEST(BarsToDxf, PieceCornersFollowTheEndAngles)
{
    // An end at angle a on a piece 10 high shifts one corner by 10 / tan(a): 45 degrees gives 10,
    // 60 about 5.77 and 30 about 17.32.
    const double c60 = 10 / std::tan(60 * M_PI / 180);  // 5.773503
    const double c30 = 10 / std::tan(30 * M_PI / 180);  // 17.320508
    struct t_case {
        double length, a1, a2;
        std::vector<double> xs;  // lower left, lower right, upper right, upper left
    };
    // An angle below 90 pulls that end's upper corner inward. An angle above 90 pulls the lower
    // corner inward by the cut-back of 180 - a, so 150 at the left moves the lower left to 17.32.
    const t_case cases[] = {
        {100, 90, 90, {0, 100, 100, 0}},
        {100, 45, 45, {0, 100, 90, 10}},     // long edge below
        {100, 135, 135, {10, 90, 100, 0}},   // long edge above
        {100, 45, 135, {0, 90, 100, 10}},    // leaning right
        {100, 60, 30, {0, 100, 100 - c30, c60}},
        {100, 150, 90, {c30, 100, 100, 0}},
        {15, 45, 45, {0, 15, 7.5, 7.5}},     // cut-backs longer than the piece: shortened in proportion
        {15, 30, 60, {0, 15, 15 - 15 * c60 / (c30 + c60), 15 * c30 / (c30 + c60)}},
        {100, 0, 180, {0, 100, 100, 0}},     // angles that cannot be cut count as 90
        {100, NAN, -45, {0, 100, 100, 0}},
        {100, INFINITY, 90.0000001, {0, 100, 100, 0}},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.a1 << "/" << c.a2);
        // Every piece starts at (1000, 20) with height 10, so the lower corners are at y 20 and
        // the upper at y 30.
        const t_bar_piece_corners piece = bar_piece_corners(1000, 20, c.length, 10, c.a1, c.a2);
        t_bar_piece_corners expected;
        for (int k = 0; k < 4; ++k)
            expected.corners[k] = t_point(1000 + c.xs[k], k < 2 ? 20 : 30);
        EXPECT_EQ(corners_text(piece), corners_text(expected));
    }
}

// Pieces the optimiser lays out with mitred joints (the next piece starts
// one cut-back before the end of the last) share their cut.
TEST(BarsToDxf, MitredNeighboursShareTheirCut)
{
    const struct {
        double a1, a2, b1, b2;
    } joints[] = {{45, 45, 135, 135}, {45, 135, 45, 135}, {60, 120, 60, 120}, {135, 45, 135, 45}};
    for (const auto& j : joints) {
        SCOPED_TRACE(testing::Message() << j.a1 << "/" << j.a2 << " then " << j.b1 << "/" << j.b2);
        // The overlap is the first piece's right cut-back for height 40, always 40 / tan(45) = 40
        // here. The second piece therefore starts at 460, and its left corners must meet the first
        // piece's right corners.
        const double overlap = 40 / std::tan((j.a2 > 90 ? 180 - j.a2 : j.a2) * M_PI / 180);
        const t_bar_piece_corners first = bar_piece_corners(0, 0, 500, 40, j.a1, j.a2);
        const t_bar_piece_corners second = bar_piece_corners(500 - overlap, 0, 300, 40, j.b1, j.b2);
        EXPECT_NEAR(first.corners[1].x, second.corners[0].x, 1e-9);
        EXPECT_NEAR(first.corners[2].x, second.corners[3].x, 1e-9);
    }
}

// The bar is made on the heap and deleted by t_bars. A length or width that fails to parse leaves
// that field as constructed.
t_bar* make_bar(const char* length, const char* width, int quantity, const char* label)
{
    t_bar* bar = new t_bar();
    parse_mixed_number(bar->length, length);
    parse_mixed_number(bar->width, width);
    bar->quantity = quantity;
    bar->label = label;
    return bar;
}

// Replaces any earlier piece array with a new one holding copies of the pieces, and keeps
// num_pieces in step with it.
void add_pieces(t_bar& bar, const std::vector<t_bar_piece>& pieces)
{
    delete[] bar.pieces;
    bar.num_pieces = static_cast<int32_t>(pieces.size());
    bar.pieces = new t_bar_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
        bar.pieces[i] = pieces[i];
}

t_bar_piece make_piece(double start, const char* length, double a1, double a2, const char* label = "")
{
    t_bar_piece piece;
    piece.start_x = start;
    parse_mixed_number(piece.length, length);
    piece.a1 = a1;
    piece.a2 = a2;
    piece.label = label;
    return piece;
}

// Owns the bars in its list and deletes each one on destruction; the null entry is harmless
// because deleting null does nothing.
struct t_bars {
    t_list list;
    ~t_bars()
    {
        for (t_list_node* node = list.head; node; node = node->next)
            delete static_cast<t_bar*>(node->item);
    }
};

// A 6000 bar of width 40 cut twice (a mitred frame piece and a square one),
// then a 3000 bar without width with a left trim of 10 and one 60/30 piece.
void make_bars(t_bars& bars)
{
    t_bar* first = make_bar("6000", "40", 2, "alu");
    add_pieces(*first, {make_piece(0, "1200", 45, 45, "top"), make_piece(1203, "800 1/2", 90, 90)});
    t_bar* second = make_bar("3000", "0", 1, "");
    parse_mixed_number(second->trim.left, "10");
    add_pieces(*second, {make_piece(0, "500", 60, 30)});
    bars.list.push_back(first);
    // Only the two real bars appear in the expected output, so export must skip the null entry.
    bars.list.push_back(nullptr);
    bars.list.push_back(second);
}

TEST(BarsToDxf, BarsStackUpwardsFromTheLast)
{
    t_bars bars;
    make_bars(bars);
    t_dxf_export_options options;
    options.parts_layer_name = "P";
    options.text_layer_name = "T";
    options.sheet_layer_name = "not used";
    options.measurement_unit = 1;
    t_dxf_writer writer;
    export_bars_dxf(writer, bars.list, options);
    EXPECT_EQ(writer.units, 1);

    // The last bar at the bottom, drawn 50 (the text height) high; the first
    // 1.4 text heights above it, 40 high.
    const double c60 = 50 / std::tan(60 * M_PI / 180);
    const double c30 = 50 / std::tan(30 * M_PI / 180);
    // Bar outlines go on layer "0" and pieces on the parts layer "P". The 3000 bar's piece starts
    // at its left trim, x 10.
    const std::vector<std::string> polylines = {
        "POLYLINE 0 0 0.000000,0.000000,0.000000 0.000000,50.000000,0.000000 3000.000000,50.000000,0.000000 "
        "3000.000000,0.000000,0.000000",
        "POLYLINE P 0 10.000000,0.000000,0.000000 510.000000,0.000000,0.000000 " + num(510 - c30) +
            ",50.000000,0.000000 " + num(10 + c60) + ",50.000000,0.000000",
        "POLYLINE 0 0 0.000000,120.000000,0.000000 0.000000,160.000000,0.000000 6000.000000,160.000000,0.000000 "
        "6000.000000,120.000000,0.000000",
        "POLYLINE P 0 0.000000,120.000000,0.000000 1200.000000,120.000000,0.000000 "
        "1160.000000,160.000000,0.000000 40.000000,160.000000,0.000000",
        "POLYLINE P 0 1203.000000,120.000000,0.000000 1203.000000,160.000000,0.000000 "
        "2003.500000,160.000000,0.000000 2003.500000,120.000000,0.000000",
    };
    EXPECT_EQ(polylines_of(writer), polylines);
    // Each bar's caption is centred 60 below it: at (1500, -60) for the 3000 bar and at (3000, 60)
    // for the 6000 bar. Each piece's length text sits at its start.
    EXPECT_EQ(texts_of(writer), (std::vector<std::string>{
                                    "TEXT T 1500.000000 -60.000000 50.000000 50.000000|3000x0:1x",
                                    "TEXT T 10.000000 0.000000 50.000000 50.000000|500",
                                    "TEXT T 3000.000000 60.000000 50.000000 40.000000|6000x40:alu:2x",
                                    "TEXT T 0.000000 115.000000 50.000000 40.000000|1200",
                                    "TEXT T 1203.000000 115.000000 50.000000 40.000000|800 1/2",
                                }));
    EXPECT_TRUE(circles_of(writer).empty());
    // The bounds take in the caption under the last bar, so min_y is -60.
    EXPECT_EQ(std::vector<double>({writer.min_x, writer.min_y, writer.max_x, writer.max_y}),
              (std::vector<double>{0, -60, 6000, 160}));

    // The piece options choose the piece lines, the sheet options the bar
    // line.
    options.export_parts_label = 1;
    options.export_sheet_size = 0;
    options.export_sheet_quantity = 0;
    t_dxf_writer labelled;
    export_bars_dxf(labelled, bars.list, options);
    EXPECT_EQ(texts_of(labelled), (std::vector<std::string>{
                                      "TEXT T 10.000000 0.000000 50.000000 50.000000|500",
                                      "TEXT T 3000.000000 60.000000 50.000000 40.000000|alu",
                                      "TEXT T 0.000000 145.000000 50.000000 40.000000|1200",
                                      "TEXT T 0.000000 85.000000 50.000000 40.000000|top",
                                      "TEXT T 1203.000000 115.000000 50.000000 40.000000|800 1/2",
                                  }));

    t_dxf_writer none;
    // An empty list draws nothing and leaves the bounds at zero.
    export_bars_dxf(none, t_list(), options);
    EXPECT_EQ(none.polylines->count + none.texts->count, 0);
    EXPECT_EQ(std::vector<double>({none.min_x, none.min_y, none.max_x, none.max_y}),
              (std::vector<double>{0, 0, 0, 0}));
}

TEST(BarsToDxf, ReadersAcceptTheBars)
{
    t_bars bars;
    make_bars(bars);
    t_dxf_writer writer;
    export_bars_dxf(writer, bars.list, t_dxf_export_options());
    const std::string path = temp_path("bars.dxf");
    ASSERT_TRUE(writer.save_file(path.c_str()));
    int status = -1;
    // The saved file is read back by the checker. It must exit 0, audit "0 0", and return five
    // LWPOLYLINE outlines whose box, 0 to 160, leaves out the captions.
    const std::vector<std::string> lines = check_dxf_files({path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "AUDIT"), std::vector<std::string>{"AUDIT 0 0"});
    EXPECT_EQ(lines_of(lines, "LWPOLYLINE").size(), 5u);
    EXPECT_EQ(lines_of(lines, "BBOX"), std::vector<std::string>{"BBOX 0.000000 0.000000 6000.000000 160.000000"});
    std::remove(path.c_str());
}

}  // namespace
