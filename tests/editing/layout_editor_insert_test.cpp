// Free piece insertion: waste search, direction, corner, the main cuts and
// their wastes in order, the minimal break, the trim steps, the cut-length
// test, and invariants over many random insertions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "editing/layout_editor_engine.h"
#include "layout_editor_test_util.h"

using namespace editor_test;

namespace {

using t_rects = std::vector<t_rect>;

// Kerf 4, no trims, no minimal breaks; one waste.
void setup(t_layout_editor_engine& engine, int32_t length, int32_t width, t_rect waste, t_trims trims = t_trims())
{
    engine.set_cutter_thickness(4);
    load(engine, length, width, {}, {waste}, {}, trims);
}

TEST(LayoutEditorInsert, WholeSheetTopLeft)
{
    t_layout_editor_engine engine;
    setup(engine, 1000, 500, {0, 0, 1000, 500});
    EXPECT_EQ(can_insert(engine, 10, 10, 210, 110), 1);
    t_insert_result r = insert(engine, 10, 10, 210, 110, 0, 1234);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(pieces_of(engine), (t_rects{{0, 0, 200, 100}}));
    EXPECT_EQ(cuts_of(engine), (t_rects{{200, 0, 200, 500}, {0, 100, 200, 100}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{204, 0, 1000, 500}, {0, 104, 200, 500}}));
    EXPECT_DOUBLE_EQ(engine.layout->area_max1, 398000.0);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 20000.0);
    EXPECT_EQ(r.used_waste, 0);
    EXPECT_EQ(r.waste_a, 0);
    EXPECT_EQ(r.waste_b, 1);
    EXPECT_EQ(r.cut_a, 0);
    EXPECT_EQ(r.cut_b, 1);
    // The new piece: its own index as part index, the user data, kerf cuts.
    EXPECT_EQ(engine.layout->pieces[0].part_index, 0);
    EXPECT_EQ(engine.layout->pieces[0].user_data, 1234);
    EXPECT_EQ(engine.layout->pieces[0].length, 200);
    EXPECT_EQ(engine.layout->pieces[0].width, 100);
    EXPECT_EQ(engine.layout->cuts[0].thickness, 4);
    EXPECT_EQ(engine.layout->cuts[1].level, 0);
    EXPECT_EQ(engine.layout->wastes[1].width, 200);
    EXPECT_EQ(engine.layout->wastes[1].height, 396);
    // The first call set the maximal cut length to the larger side.
    EXPECT_EQ(engine.get_maximal_cut_length(), 1000);
}

TEST(LayoutEditorInsert, CornersInsideTheSheet)
{
    struct t_case {
        const char* name;
        int32_t x1, y1;
        uint8_t direction;
        t_rect piece;
        t_rects cuts;
        t_rects wastes;
    };
    const t_case cases[] = {
        {"bottom-right, direction 1", 690, 440, 1, {500, 350, 700, 450},
         {{100, 346, 700, 346}, {496, 350, 496, 450}},
         {{100, 50, 700, 346}, {100, 350, 496, 450}}},
        {"top-right, direction 2", 690, 60, 2, {500, 50, 700, 150},
         {{496, 50, 496, 450}, {500, 150, 700, 150}},
         {{100, 50, 496, 450}, {500, 154, 700, 450}}},
        {"bottom-left, direction 2", 110, 440, 2, {100, 350, 300, 450},
         {{300, 50, 300, 450}, {100, 346, 300, 346}},
         {{304, 50, 700, 450}, {100, 50, 300, 346}}},
        // A corner on a centre line counts as right and bottom.
        {"centre", 400, 250, 1, {500, 350, 700, 450},
         {{100, 346, 700, 346}, {496, 350, 496, 450}},
         {{100, 50, 700, 346}, {100, 350, 496, 450}}},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.name);
        t_layout_editor_engine engine;
        setup(engine, 1000, 500, {100, 50, 700, 450});
        t_insert_result r = insert(engine, c.x1, c.y1, c.x1 + 200, c.y1 + 100, c.direction);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(pieces_of(engine), (t_rects{c.piece}));
        EXPECT_EQ(cuts_of(engine), c.cuts);
        EXPECT_EQ(wastes_of(engine), c.wastes);
    }
}

TEST(LayoutEditorInsert, WasteOfThePieceSizeIsUsedUp)
{
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 50, 50}, {100, 100, 300, 200}, {400, 0, 1000, 500}}, {});
    t_insert_result r = insert(engine, 100, 100, 300, 200);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.used_waste, 1);
    EXPECT_EQ((std::vector<int32_t>{r.waste_a, r.waste_b, r.cut_a, r.cut_b}), (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 50, 50}, {400, 0, 1000, 500}}));
    EXPECT_EQ(pieces_of(engine), (t_rects{{100, 100, 300, 200}}));
    EXPECT_DOUBLE_EQ(engine.layout->area_max1, 600.0 * 500.0);
}

TEST(LayoutEditorInsert, MinimalBreakDecidesTheVerticalCut)
{
    // minimal_break_width 10 rules the cut along x: a remainder of 210 - 200
    // = 10 is not above 14, so cut B runs over the whole width.
    t_layout_editor_engine engine;
    setup(engine, 1000, 1000, {100, 100, 310, 500});
    engine.set_minimal_break_width(10);
    t_insert_result r = insert(engine, 100, 100, 300, 200, 2);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{100, 200, 310, 200}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{100, 204, 310, 500}}));
    EXPECT_EQ(r.cut_a, -1);
    EXPECT_EQ(r.waste_a, -1);
    EXPECT_EQ(r.cut_b, 0);
    EXPECT_EQ(r.waste_b, 0);

    t_layout_editor_engine wider;
    setup(wider, 1000, 1000, {100, 100, 315, 500});
    wider.set_minimal_break_width(10);
    r = insert(wider, 100, 100, 300, 200, 2);
    EXPECT_EQ(cuts_of(wider), (t_rects{{300, 100, 300, 500}, {100, 200, 300, 200}}));
    EXPECT_EQ(wastes_of(wider), (t_rects{{304, 100, 315, 500}, {100, 204, 300, 500}}));
    EXPECT_EQ(wider.layout->wastes[0].width, 11);
}

TEST(LayoutEditorInsert, RemainderTableAlongX)
{
    // A remainder of at most the kerf gets a cut as thick as the remainder
    // but no waste (its waste would have no width); 5 to 14 neither; 15
    // both.
    for (int32_t rest = 1; rest <= 16; rest++) {
        SCOPED_TRACE(rest);
        t_layout_editor_engine engine;
        setup(engine, 1000, 1000, {100, 100, 300 + rest, 500});
        engine.set_minimal_break_width(10);
        t_insert_result r = insert(engine, 100, 100, 300, 200, 2);
        ASSERT_EQ(r.ok, 1);
        const bool cut = rest <= 4 || rest >= 15;
        if (cut) {
            EXPECT_EQ(r.cut_a, 0);
            EXPECT_EQ(cuts_of(engine)[0], (t_rect{300, 100, 300, 500}));
            EXPECT_EQ(engine.layout->cuts[0].thickness, rest <= 4 ? rest : 4);
            // Cut B stops at the piece's edge beside cut A.
            EXPECT_EQ(cuts_of(engine)[1], (t_rect{100, 200, 300, 200}));
        } else {
            EXPECT_EQ(r.cut_a, -1);
            EXPECT_EQ(cuts_of(engine), (t_rects{{100, 200, 300 + rest, 200}}));
        }
        if (rest >= 15) {
            EXPECT_EQ(r.waste_a, 0);
            EXPECT_EQ(wastes_of(engine)[0], (t_rect{304, 100, 300 + rest, 500}));
        } else {
            EXPECT_EQ(r.waste_a, -1);
        }
        // No waste without area is ever listed.
        for (const t_rect& w : wastes_of(engine)) {
            EXPECT_GT(w[2] - w[0], 0);
            EXPECT_GT(w[3] - w[1], 0);
        }
    }
}

TEST(LayoutEditorInsert, DecideCutTable)
{
    // Kerf 4, minimal_break_width 10 (read for the x axis), minimal_break_length
    // 0 (read for the y axis).
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.set_minimal_break_width(10);
    struct t_case {
        int32_t a, b, near_trim, far_trim;
        bool near_side;
        int32_t axis;
        bool cut;
    };
    const t_case cases[] = {
        {200, 200, 0, 0, true, 0, false},   // no room
        {200, 202, 0, 0, true, 0, true},    // 0 < room <= kerf
        {200, 204, 0, 0, true, 0, true},
        {200, 205, 0, 0, true, 0, false},   // above the kerf, not above kerf + 10
        {200, 214, 0, 0, true, 0, false},
        {200, 215, 0, 0, true, 0, true},
        {200, 205, 0, 0, true, 1, true},    // y axis: kerf + 0
        {200, 204, 0, 0, true, 1, true},
        {200, 216, 0, 16, true, 0, false},  // far trim 16: room 16 is not above max(16, 14)
        {200, 217, 0, 16, true, 0, true},
        {200, 213, 0, 2, true, 0, false},   // far trim 2 counts as kerf + 10: room 13 is not above 14
        {200, 230, 0, 29, true, 0, true},   // room 30 > 29
        {200, 230, 0, 30, true, 0, false},
        {200, 230, 20, 0, true, 0, false},  // near trim 20 on the piece's side: room 10
        {200, 230, 20, 0, false, 0, true},  // piece on the far side: rest side has trim 20, room 30 > 20
        {200, 203, 2, 0, true, 0, false},   // piece-side trim 2 takes kerf + 10: room < 0
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.near_trim << " " << c.far_trim << " "
                                        << c.near_side << " " << c.axis);
        EXPECT_EQ(engine.decide_cut(c.a, c.b, c.near_trim, c.far_trim, c.near_side, c.axis), c.cut);
    }
}

TEST(LayoutEditorInsert, DirectionOneWithoutRoomForCutA)
{
    // Height remainder 10 with minimal_break_length 10: no cut A; cut B and
    // waste B run over the waste's whole height (a cut B over the piece's
    // rows only would end inside the waste and leave no guillotine cut); the
    // strip below the piece stays unlisted.
    t_layout_editor_engine engine;
    setup(engine, 1000, 1000, {100, 100, 500, 210});
    engine.set_minimal_break_length(10);
    t_insert_result r = insert(engine, 100, 100, 300, 200, 1);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.cut_a, -1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{300, 100, 300, 210}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{304, 100, 500, 210}}));
    EXPECT_EQ(r.waste_b, 0);
}

TEST(LayoutEditorInsert, TrimStepsTopLeftAndBottomRight)
{
    const t_trims trims{10, 12, 14, 16};
    {
        t_layout_editor_engine engine;
        setup(engine, 1000, 500, {0, 0, 1000, 500}, trims);
        t_insert_result r = insert(engine, 20, 20, 220, 120, 1);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(pieces_of(engine), (t_rects{{12, 10, 212, 110}}));
        EXPECT_EQ(cuts_of(engine), (t_rects{{0, 110, 1000, 110}, {212, 0, 212, 110}, {8, 0, 8, 110}, {12, 6, 212, 6}}));
        EXPECT_EQ(wastes_of(engine), (t_rects{{0, 114, 1000, 500}, {216, 0, 1000, 110}, {0, 0, 8, 110}, {12, 0, 212, 6}}));
        EXPECT_EQ((std::vector<int32_t>{r.waste_a, r.waste_b, r.cut_a, r.cut_b}), (std::vector<int32_t>{0, 1, 0, 1}));
    }
    {
        t_layout_editor_engine engine;
        setup(engine, 1000, 500, {0, 0, 1000, 500}, trims);
        t_insert_result r = insert(engine, 900, 450, 1100, 550, 2);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(pieces_of(engine), (t_rects{{784, 386, 984, 486}}));
        EXPECT_EQ(cuts_of(engine),
                  (t_rects{{780, 0, 780, 500}, {784, 382, 1000, 382}, {984, 386, 984, 500}, {784, 486, 984, 486}}));
        EXPECT_EQ(wastes_of(engine),
                  (t_rects{{0, 0, 780, 500}, {784, 0, 1000, 382}, {988, 386, 1000, 500}, {784, 490, 984, 500}}));
    }
}

TEST(LayoutEditorInsert, OppositeTrimStepsWhenThePieceFillsTheWaste)
{
    // A sheet as wide as left trim + piece + right trim: the opposite side
    // edge is trimmed too; a sheet as high as top + piece + bottom likewise.
    const t_trims trims{10, 12, 14, 16};
    t_layout_editor_engine engine;
    setup(engine, 228, 124, {0, 0, 228, 124}, trims);
    t_insert_result r = insert(engine, 0, 0, 200, 100, 2);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(pieces_of(engine), (t_rects{{12, 10, 212, 110}}));
    EXPECT_EQ(r.cut_a, -1);
    EXPECT_EQ(r.cut_b, -1);
    // left, top, right, bottom (top-left piece: bottom runs wx1 .. X2).
    EXPECT_EQ(cuts_of(engine), (t_rects{{8, 0, 8, 110}, {12, 6, 212, 6}, {212, 0, 212, 110}, {0, 110, 212, 110}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 8, 110}, {12, 0, 212, 6}, {216, 0, 228, 110}, {0, 114, 212, 124}}));
}

TEST(LayoutEditorInsert, CanInsertChecksCornerAndFit)
{
    t_layout_editor_engine engine;
    setup(engine, 1000, 500, {100, 50, 700, 450});
    EXPECT_EQ(can_insert(engine, 99, 60, 299, 160), 0);
    EXPECT_EQ(can_insert(engine, 110, 49, 310, 149), 0);
    EXPECT_EQ(can_insert(engine, 100, 50, 300, 150), 1);
    // On the bottom-right corner, sticking out: its size fits, so 1.
    EXPECT_EQ(can_insert(engine, 700, 450, 900, 550), 1);
    EXPECT_EQ(can_insert(engine, 701, 450, 901, 550), 0);
    // Corners given backwards are swapped first.
    EXPECT_EQ(can_insert(engine, 300, 150, 100, 50), 1);
    // Too large.
    EXPECT_EQ(can_insert(engine, 100, 50, 701, 150), 0);
    // No area.
    EXPECT_EQ(can_insert(engine, 100, 50, 100, 150), 0);
    // Insert mode 1 refuses everything; a busy engine too.
    engine.set_insert_mode(1);
    EXPECT_EQ(can_insert(engine, 100, 50, 300, 150), 0);
    t_insert_result r = insert(engine, 100, 50, 300, 150);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.used_waste, -1);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    engine.set_insert_mode(0);
    engine.busy = 1;
    EXPECT_EQ(can_insert(engine, 100, 50, 300, 150), 0);
    r = insert(engine, 100, 50, 300, 150);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{100, 50, 700, 450}}));
}

TEST(LayoutEditorInsert, FitTestWithMinimalBreakLength)
{
    // minimal_break_length 10, kerf 4: 5 to 13 units of rest along x refuse.
    for (int32_t rest = 0; rest <= 20; rest++) {
        SCOPED_TRACE(rest);
        t_layout_editor_engine engine;
        setup(engine, 2000, 2000, {100, 100, 300 + rest, 500});
        engine.set_minimal_break_length(10);
        const uint8_t expected = (rest <= 4 || rest >= 14) ? 1 : 0;
        EXPECT_EQ(can_insert(engine, 100, 100, 300, 200, 2), expected);
    }
}

TEST(LayoutEditorInsert, MaximalCutLength)
{
    // Direction 1 in a waste 300 wide needs a cut of 300.
    for (int32_t limit : {299, 300}) {
        SCOPED_TRACE(limit);
        t_layout_editor_engine engine;
        setup(engine, 1000, 1000, {100, 100, 400, 500});
        engine.set_maximal_cut_length(limit);
        const uint8_t expected = limit >= 300 ? 1 : 0;
        EXPECT_EQ(can_insert(engine, 100, 100, 300, 200), expected);
        t_insert_result r = insert(engine, 100, 100, 300, 200);
        EXPECT_EQ(r.ok, expected);
        if (!expected) {
            // Refused: the layout is unchanged.
            EXPECT_EQ(r.used_waste, -1);
            EXPECT_EQ(engine.get_number_of_pieces(), 0);
            EXPECT_EQ(engine.get_number_of_cuts(), 0);
            EXPECT_EQ(wastes_of(engine), (t_rects{{100, 100, 400, 500}}));
            EXPECT_DOUBLE_EQ(engine.get_covered_area(), 0);
        } else {
            EXPECT_EQ(engine.get_number_of_pieces(), 1);
        }
    }
    // 0 becomes the sheet's larger side at the first check and stays; the
    // test runs even on a disabled engine.
    t_layout_editor_engine engine;
    setup(engine, 800, 1200, {0, 0, 800, 1200});
    engine.enabled = 0;
    EXPECT_EQ(can_insert(engine, 0, 0, 10, 10), 0);
    EXPECT_EQ(engine.get_maximal_cut_length(), 1200);
}

TEST(LayoutEditorInsert, NarrowTrimNeverPushesThePieceOutOfPlace)
{
    // A left trim of 2 under a kerf of 4 still takes a full cut at the left
    // edge, so the piece starts at x = 4: it must end by the sheet's edge
    // (right trim 0) or by the right trim.
    struct t_case {
        int32_t right_trim;
        int32_t plen;
        uint8_t ok;
    };
    const t_case cases[] = {{0, 998, 0}, {0, 997, 0}, {0, 996, 1}, {10, 988, 0}, {10, 987, 0}, {10, 986, 1}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.plen);
        t_layout_editor_engine engine;
        setup(engine, 1000, 500, {0, 0, 1000, 500}, t_trims{0, 2, 0, c.right_trim});
        EXPECT_EQ(can_insert(engine, 0, 0, c.plen, 100, 2), c.ok);
        t_insert_result r = insert(engine, 0, 0, c.plen, 100, 2);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok)
            EXPECT_EQ(pieces_of(engine), (t_rects{{4, 0, 4 + c.plen, 100}}));
        else
            EXPECT_EQ(engine.get_number_of_pieces(), 0);
    }
}

// Invariants over many random insertions: pieces and wastes lie inside the
// sheet and clear of its trims, never overlap one another, no cut band
// overlaps a piece, and the totals follow.
bool overlap(const t_rect& a, const t_rect& b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

TEST(LayoutEditorInsert, RandomInsertionsKeepTheLayoutSound)
{
    std::mt19937 random(20210301);
    int placed = 0;
    for (int round = 0; round < 60; round++) {
        SCOPED_TRACE(round);
        const int32_t length = 300 + int32_t(random() % 2000);
        const int32_t width = 300 + int32_t(random() % 1500);
        const int32_t kerf = int32_t(random() % 6);
        t_trims trims;
        if (round % 3 == 0) {
            trims.top = int32_t(random() % 20);
            trims.left = int32_t(random() % 20);
            trims.bottom = int32_t(random() % 20);
            trims.right = int32_t(random() % 20);
        }
        t_layout_editor_engine engine;
        engine.set_cutter_thickness(kerf);
        engine.set_minimal_break_width(int32_t(random() % 12));
        engine.set_minimal_break_length(int32_t(random() % 12));
        if (round % 4 == 1)
            engine.set_maximal_cut_length(length / 2 + 100);
        load(engine, length, width, {}, {{0, 0, length, width}}, {}, trims);
        double area = 0;
        for (int step = 0; step < 80; step++) {
            const int32_t plen = 1 + int32_t(random() % (length / 3));
            const int32_t pwid = 1 + int32_t(random() % (width / 3));
            const int32_t x = int32_t(random() % uint32_t(length + 1));
            const int32_t y = int32_t(random() % uint32_t(width + 1));
            const uint8_t direction = uint8_t(random() % 3);
            const uint8_t can = can_insert(engine, x, y, x + plen, y + pwid, direction);
            const int32_t before = engine.get_number_of_pieces();
            t_insert_result r = insert(engine, x, y, x + plen, y + pwid, direction);
            ASSERT_EQ(r.ok, can);
            ASSERT_EQ(engine.get_number_of_pieces(), before + (can ? 1 : 0));
            if (can) {
                area += double(plen) * double(pwid);
                placed++;
            }
        }
        const t_rects pieces = pieces_of(engine);
        const t_rects wastes = wastes_of(engine);
        EXPECT_DOUBLE_EQ(engine.get_covered_area(), area);
        double largest = 0;
        for (int32_t i = 0; i < engine.get_number_of_wastes(); i++) {
            const t_sheet_waste& w = engine.layout->wastes[i];
            EXPECT_EQ(w.width, w.bottom_x - w.top_x);
            EXPECT_EQ(w.height, w.bottom_y - w.top_y);
            EXPECT_GT(w.width, 0);
            EXPECT_GT(w.height, 0);
            largest = std::max(largest, double(w.width) * double(w.height));
        }
        EXPECT_DOUBLE_EQ(engine.layout->area_max1, largest);
        for (size_t i = 0; i < pieces.size(); i++) {
            const t_rect& p = pieces[i];
            EXPECT_GE(p[0], trims.left);
            EXPECT_GE(p[1], trims.top);
            EXPECT_LE(p[2], length - trims.right);
            EXPECT_LE(p[3], width - trims.bottom);
            EXPECT_EQ(engine.layout->pieces[i].part_index, int32_t(i));
            for (size_t j = i + 1; j < pieces.size(); j++)
                EXPECT_FALSE(overlap(p, pieces[j])) << i << " " << j;
            for (const t_rect& w : wastes)
                EXPECT_FALSE(overlap(p, w));
        }
        for (size_t i = 0; i < wastes.size(); i++) {
            EXPECT_GE(wastes[i][0], 0);
            EXPECT_GE(wastes[i][1], 0);
            EXPECT_LE(wastes[i][2], length);
            EXPECT_LE(wastes[i][3], width);
            for (size_t j = i + 1; j < wastes.size(); j++)
                EXPECT_FALSE(overlap(wastes[i], wastes[j])) << i << " " << j;
        }
        const t_rects cuts = cuts_of(engine);
        for (size_t i = 0; i < cuts.size(); i++) {
            // A cut is a kerf thick, or as thick as the rest it closes.
            const t_rect& c = cuts[i];
            const int32_t t = engine.layout->cuts[i].thickness;
            EXPECT_TRUE(t == kerf || (t > 0 && t < kerf));
            const t_rect band = c[1] == c[3] ? t_rect{c[0], c[1], c[2], c[1] + t} : t_rect{c[0], c[1], c[0] + t, c[3]};
            for (const t_rect& p : pieces)
                EXPECT_FALSE(overlap(band, p));
            for (const t_rect& w : wastes)
                EXPECT_FALSE(overlap(band, w));
        }
    }
    // The rounds place many pieces, not just a few.
    EXPECT_GT(placed, 300);
}

} // namespace
