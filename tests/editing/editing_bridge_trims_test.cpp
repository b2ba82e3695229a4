// Editing trimmed sheets through the bridge: pieces stay within the trims
// when a sheet is emptied and filled again, when a piece goes into or is
// moved to a waste at a trimmed edge, and on layouts stored before the run's
// wastes stopped at the trims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/editing_bridge.h"
#include "editing_bridge_random_driver.h"
#include "editing_bridge_test_util.h"
#include "project/project_statistics.h"

namespace {

using namespace bridge_test;

t_mixed_number size_of(const char* text)
{
    t_mixed_number size;
    EXPECT_TRUE(parse_mixed_number(size, text)) << text;
    return size;
}

// A project of one part row and one sheet with the given trims (top, left,
// bottom, right), run with the given engine.
struct t_trimmed_run : t_bridge_fixture {
    t_trimmed_run(const char* length, const char* width, const char* part_length, const char* part_width,
                  int32_t quantity, const char* kerf, const std::vector<const char*>& trims, int engine = 0)
    {
        t_rectangular_parameters& r = project.technical_parameters->rectangular;
        r.optimization_level = 1;
        r.which_optimization_engine = uint8_t(engine);
        r.cutter_thickness = size_of(kerf);
        t_part part;
        part.length = size_of(part_length);
        part.width = size_of(part_width);
        part.quantity = quantity;
        part.material = "wood";
        project.parts->push_back(part);
        t_stock_item item;
        item.length = size_of(length);
        item.width = size_of(width);
        item.quantity = 1;
        item.material = "wood";
        item.grain = 0;
        item.trim.top = size_of(trims[0]);
        item.trim.left = size_of(trims[1]);
        item.trim.bottom = size_of(trims[2]);
        item.trim.right = size_of(trims[3]);
        project.stock->push_back(item);
        ran = project.run_all_optimizations(nullptr).status == 0 && project.rectangular_results->count() == 1;
        g_project = &project;
    }
    t_sheet_result& layout() { return *project.rectangular_results->at(0); }
    std::string problems() { return bridge_random::check_shown_layout(layout(), project) + bridge_random::check_statistics(project); }
    bool ran = false;
};

std::string piece_text(const t_placed_part& p)
{
    return "(" + text_of(p.top_x) + ", " + text_of(p.top_y) + ")-(" + text_of(p.bottom_x) + ", " + text_of(p.bottom_y) +
           ")";
}

TEST(EditingBridgeTrims, AnEmptiedSheetKeepsItsTrims)
{
    // Stock 1000 x 500 with trims top 20, left 30, bottom 20, right 30 and
    // one part of 300 x 200: Delete piece, then Insert piece 100 x 100.
    t_trimmed_run run("1000", "500", "300", "200", 1, "4", {"20", "30", "20", "30"});
    ASSERT_TRUE(run.ran);
    t_sheet_result& layout = run.layout();
    ASSERT_EQ(layout.num_pieces, 1);
    g_layout_view.clicked_piece_index = 0;
    int32_t quantity = -1;
    EXPECT_EQ(remove_piece_from_layout(&layout, quantity), 0);
    EXPECT_EQ(layout.num_pieces, 0);
    EXPECT_EQ(layout.num_cuts, 0);
    EXPECT_EQ(boxes_of_wastes(layout), (std::vector<t_box>{{30, 20, 970, 480}}));
    EXPECT_EQ(run.problems(), "");

    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = size_of("100");
    part.width = size_of("100");
    int32_t row = -1;
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    ASSERT_EQ(layout.num_pieces, 1);
    EXPECT_EQ(piece_text(layout.pieces[0]), "(30, 20)-(130, 120)");
    EXPECT_EQ(run.problems(), "");
}

TEST(EditingBridgeTrims, PiecesAtTheRightAndBottomTrimsStayOutOfThem)
{
    // Board 1000 x 610 with trims of 12.5 at the top, right and bottom, kerf
    // 3: two pieces of 492.25 fill the first row up to the right trim. A
    // piece of 150 x 100 inserted and dragged to the right end of the sheet
    // ends at the usable length 987.5; one dragged to the bottom right
    // corner ends at the usable width 597.5.
    for (int engine = 0; engine < 3; engine++) {
        SCOPED_TRACE(engine);
        t_trimmed_run run("1000", "610", "492.25", "100", 2, "3", {"12.5", "0", "12.5", "12.5"}, engine);
        ASSERT_TRUE(run.ran);
        t_sheet_result& layout = run.layout();
        EXPECT_EQ(run.problems(), "");
        // The largest waste.
        auto area = [&](int32_t i) { return layout.wastes[i].length.to_double() * layout.wastes[i].width.to_double(); };
        int32_t widest = 0;
        for (int32_t i = 1; i < layout.num_wastes; i++)
            if (area(i) > area(widest))
                widest = i;
        EXPECT_EQ(text_of(layout.wastes[widest].bottom_x), "987.5");
        g_layout_view.clicked_waste_index = widest;
        t_part part;
        part.length = size_of("150");
        part.width = size_of("100");
        int32_t row = -1;
        ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
        EXPECT_EQ(run.problems(), "");
        const int32_t inserted = layout.num_pieces - 1;

        // Dragged to the right end of its row, then to the bottom right.
        const double y = layout.pieces[inserted].top_y.to_double();
        ASSERT_TRUE(begin_piece_drag(&layout, inserted));
        ASSERT_TRUE(drop_dragged_piece(&layout, 900, y, 1050, y + 100, 0));
        EXPECT_EQ(text_of(layout.pieces[inserted].bottom_x), "987.5");
        EXPECT_EQ(run.problems(), "");
        ASSERT_TRUE(begin_piece_drag(&layout, inserted));
        ASSERT_TRUE(drop_dragged_piece(&layout, 900, 560, 1050, 660, 0));
        EXPECT_EQ(piece_text(layout.pieces[inserted]), "(837.5, 497.5)-(987.5, 597.5)");
        EXPECT_EQ(run.problems(), "");
    }
}

TEST(EditingBridgeTrims, StoredLayoutsWithWastesInTheTrims)
{
    // A layout as runs stored it before their wastes stopped at the trims:
    // the strip right of the last cut lies in the right trim, the waste
    // under the row runs over the right and bottom trims. A piece put or
    // moved into those wastes stays within the trims, and the wastes written
    // back stop at the trims.
    t_bridge_fixture f;
    f.add_part(492.25, 100, 2);
    t_sheet_result& layout = f.add_layout(1000, 610, 1, {{0, 12.5, 492.25, 112.5}, {495.25, 12.5, 987.5, 112.5}},
                                          {0, 0}, {{990.5, 12.5, 1000, 112.5}, {0, 115.5, 1000, 610}},
                                          {{0, 112.5, 1000, 112.5}, {492.25, 12.5, 492.25, 112.5},
                                           {987.5, 12.5, 987.5, 112.5}},
                                          3);
    layout.board.trim.top = size_of("12.5");
    layout.board.trim.bottom = size_of("12.5");
    layout.board.trim.right = size_of("12.5");
    update_rectangular_statistics(f.project);

    // A piece that fits the strip in the trim does not go into it.
    g_layout_view.clicked_waste_index = 0;
    t_part part;
    part.length = size_of("9");
    part.width = size_of("50");
    int32_t row = -1;
    EXPECT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_does_not_fit);

    // Into the waste under the row, then dragged to its bottom right.
    g_layout_view.clicked_waste_index = 1;
    part.length = size_of("150");
    part.width = size_of("100");
    ASSERT_EQ(insert_piece_into_layout(&layout, part, row), insert_piece_done);
    EXPECT_EQ(piece_text(layout.pieces[2]), "(0, 115.5)-(150, 215.5)");
    EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");
    ASSERT_TRUE(begin_piece_drag(&layout, 2));
    ASSERT_TRUE(drop_dragged_piece(&layout, 900, 560, 1050, 660, 0));
    EXPECT_EQ(piece_text(layout.pieces[2]), "(837.5, 497.5)-(987.5, 597.5)");
    EXPECT_EQ(bridge_random::check_shown_layout(layout, f.project), "");
    EXPECT_EQ(bridge_random::check_statistics(f.project), "");
}

} // namespace
