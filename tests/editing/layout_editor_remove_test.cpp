// Removing and moving pieces.
#include <gtest/gtest.h>

#include <vector>

#include "editing/layout_editor_engine.h"
#include "layout_editor_test_util.h"

using namespace editor_test;

namespace {

using t_rects = std::vector<t_rect>;

// Global counter of on_change callbacks. Each test that counts resets it to 0 first, because it
// keeps its value from earlier tests.
int g_calls = 0;
// Ignores its int64 argument; only the number of calls matters.
void count_call(int64_t) { g_calls++; }

// With no cuts, removing the piece that covers the whole 1000 x 500 sheet leaves one waste of that
// size and a covered area of 0.
TEST(LayoutEditorRemove, PieceFillingTheSheetBecomesOneWaste)
{
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {{0, 0, 1000, 500}}, {}, {});
    engine.remove_piece(0);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1000, 500}}));
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), 0);
}

TEST(LayoutEditorRemove, CutThatOnlyServedThePieceGoes)
{
    // Removing the first piece of a fresh insertion gives the whole sheet back.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {});
    ASSERT_EQ(insert(engine, 10, 10, 210, 110).ok, 1);
    engine.remove_piece(0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1000, 500}}));
    // 500000 is 1000 x 500, the whole sheet's area.
    EXPECT_DOUBLE_EQ(engine.layout->area_max1, 500000.0);

    // A vertical cut beside the piece that borders nothing else.
    load(engine, 1000, 500, {{0, 0, 300, 500}}, {{304, 0, 1000, 500}}, {{300, 0, 300, 500}});
    // The piece spans 0..300, the cut's band 300..304 and the waste 304..1000. With the piece gone
    // the cut borders no piece, so it goes and both sides join into 0..1000.
    engine.remove_piece(0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1000, 500}}));
}

TEST(LayoutEditorRemove, CutBetweenTwoPiecesStays)
{
    g_calls = 0;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    load(engine, 1000, 500, {{0, 0, 300, 500}, {304, 0, 600, 500}, {604, 0, 1000, 500}}, {},
         {{300, 0, 300, 500}, {600, 0, 600, 500}});
    // The cut at 300 still borders the piece at 304..600, so it stays and the freed waste stops at
    // 300 without its band. The remaining pieces move down one index in their old order: user_data
    // 101 was the second piece loaded.
    engine.remove_piece(0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{300, 0, 300, 500}, {600, 0, 600, 500}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 300, 500}}));
    EXPECT_EQ(pieces_of(engine), (t_rects{{304, 0, 600, 500}, {604, 0, 1000, 500}}));
    EXPECT_EQ(engine.layout->pieces[0].part_index, 0);
    EXPECT_EQ(engine.layout->pieces[1].part_index, 1);
    EXPECT_EQ(engine.layout->pieces[0].user_data, 101);

    // An index beyond the pieces removes no piece but still drops unused
    // cuts and calls back.
    load(engine, 1000, 500, {{0, 0, 300, 500}}, {{304, 0, 600, 500}, {604, 0, 1000, 500}},
         {{300, 0, 300, 500}, {600, 0, 600, 500}});
    // Index 1 names no piece, since only one piece is loaded. The cut at 600 borders only the
    // wastes 304..600 and 604..1000, so it goes and they join over its band into 304..1000. The
    // cut at 300 still borders piece 0 and stays.
    engine.remove_piece(1);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(engine.get_number_of_pieces(), 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{300, 0, 300, 500}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{304, 0, 1000, 500}}));
}

TEST(LayoutEditorMove, MoveOntoItsOwnPlaceAndBack)
{
    g_calls = 0;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {});
    insert(engine, 10, 10, 210, 110, 0, 501);
    insert(engine, 300, 10, 400, 60, 0, 502);
    ASSERT_EQ(engine.get_number_of_pieces(), 2);
    // Reset after the insertions so that only the move's callbacks are counted.
    g_calls = 0;
    // Starts at 7, a value move_piece never writes, so a call that leaves ok untouched shows up.
    uint8_t ok = 7;
    // The target 0,0..200,100 overlaps the piece's own old rectangle at 10,10..210,110, yet the
    // move succeeds. Afterwards the moved piece (501) is last in the array and is marked rotated.
    engine.move_piece(0, 0, 0, 200, 100, 1, 0, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(engine.notify, 1);
    ASSERT_EQ(engine.get_number_of_pieces(), 2);
    EXPECT_EQ(engine.layout->pieces[1].user_data, 501);
    EXPECT_EQ(engine.layout->pieces[1].rotated, 1);
    EXPECT_EQ(engine.layout->pieces[0].user_data, 502);
    EXPECT_EQ(pieces_of(engine)[1], (t_rect{0, 0, 200, 100}));
}

TEST(LayoutEditorMove, FailedMoveLeavesTheLayoutAsItWas)
{
    g_calls = 0;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    load(engine, 1000, 500, {}, {{0, 0, 1000, 500}}, {});
    insert(engine, 10, 10, 210, 110);
    insert(engine, 300, 10, 400, 60);
    insert(engine, 10, 300, 60, 400);
    const t_rects pieces = pieces_of(engine);
    const t_rects cuts = cuts_of(engine);
    const t_rects wastes = wastes_of(engine);
    const double covered = engine.get_covered_area();
    g_calls = 0;
    uint8_t ok = 7;
    // The target is 5000 long, beyond the 1000 sheet, so the move must fail and leave pieces,
    // cuts, wastes and covered area as they were.
    engine.move_piece(1, 0, 0, 5000, 100, 0, 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(g_calls, 0);
    // notify reads 1 even after the failed move, while on_change was not called.
    EXPECT_EQ(engine.notify, 1);
    EXPECT_EQ(pieces_of(engine), pieces);
    EXPECT_EQ(cuts_of(engine), cuts);
    EXPECT_EQ(wastes_of(engine), wastes);
    EXPECT_DOUBLE_EQ(engine.get_covered_area(), covered);

    // An index that names no piece reports 0 and calls nothing.
    engine.move_piece(7, 0, 0, 10, 10, 0, 0, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(pieces_of(engine), pieces);

    // Without a layout: ok untouched, notify set again.
    t_layout_editor_engine empty;
    // With no layout loaded, move_piece leaves ok at 9 and only sets notify.
    ok = 9;
    empty.move_piece(0, 0, 0, 10, 10, 0, 0, ok);
    EXPECT_EQ(ok, 9);
    EXPECT_EQ(empty.notify, 1);
}

} // namespace
