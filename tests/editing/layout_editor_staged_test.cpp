// Staged insertion (insert mode 2): rows and columns, first-stage wastes, the
// size tolerance inside a strip and the first-stage trim strips.
#include <gtest/gtest.h>

#include <vector>

#include "editing/layout_editor_engine.h"
#include "layout_editor_test_util.h"

using namespace editor_test;

namespace {

using t_rects = std::vector<t_rect>;

// Kerf 4, staged insert mode 2, columns 0 for rows or 1 for columns. The sheet is loaded as one
// waste over its whole area, with the given trims.
void setup_staged(t_layout_editor_engine& engine, uint8_t columns, int32_t length, int32_t width,
                  t_trims trims = t_trims())
{
    engine.set_cutter_thickness(4);
    engine.set_insert_mode(2);
    engine.set_first_direction_multi_stages(columns);
    load(engine, length, width, {}, {{0, 0, length, width}}, {}, trims);
}

TEST(LayoutEditorStaged, RowsOpenAStripWithAFirstStageCut)
{
    t_layout_editor_engine engine;
    setup_staged(engine, 0, 1000, 500);
    // Direction 2 is passed here; the insertion below shows the strip uses direction 1 regardless.
    EXPECT_EQ(can_insert(engine, 1, 1, 201, 101, 2), 1);
    // The caller's direction is ignored: the strip gives direction 1.
    t_insert_result r = insert(engine, 1, 1, 201, 101, 2);
    EXPECT_EQ(r.ok, 1);
    // The requested 1,1..201,101 lands at 0,0..200,100: same size, moved to the waste's corner.
    EXPECT_EQ(pieces_of(engine), (t_rects{{0, 0, 200, 100}}));
    // First the first-stage cut at y = 100 across the whole sheet length, then the cut at x = 200
    // inside the strip 0..100.
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 100, 1000, 100}, {200, 0, 200, 100}}));
    // The band under the strip is 100..104 (kerf 4), so the lower waste starts at 104. The band
    // right of the piece is 200..204, so the strip's waste starts at 204.
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 104, 1000, 500}, {204, 0, 1000, 100}}));
    EXPECT_EQ((std::vector<int32_t>{r.used_waste, r.waste_a, r.waste_b, r.cut_a, r.cut_b}),
              (std::vector<int32_t>{0, 0, 1, 0, 1}));
    EXPECT_TRUE(engine.is_first_stage_waste(engine.layout->wastes[0]));
    EXPECT_TRUE(engine.is_first_stage_waste(engine.layout->wastes[1]));
}

TEST(LayoutEditorStaged, ColumnsCutAcrossFirst)
{
    t_layout_editor_engine engine;
    setup_staged(engine, 1, 1000, 500);
    t_insert_result r = insert(engine, 1, 1, 201, 101, 1);
    EXPECT_EQ(r.ok, 1);
    // Columns reverse the order: the vertical cut at x = 200 across the sheet's full width comes
    // first, then y = 100 within the column 0..200.
    EXPECT_EQ(cuts_of(engine), (t_rects{{200, 0, 200, 500}, {0, 100, 200, 100}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{204, 0, 1000, 500}, {0, 104, 200, 500}}));
}

TEST(LayoutEditorStaged, SecondPieceGoesAcrossTheStrip)
{
    struct t_case {
        uint8_t same_size;
        int32_t tolerance;
        uint8_t ok;
    };
    // The second piece is 80 high against the first's 100, a difference of 20. Without same-size
    // strips it goes in; with them, tolerance 10 refuses it and 20 accepts.
    const t_case cases[] = {{0, 0, 1}, {1, 10, 0}, {1, 20, 1}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        t_layout_editor_engine engine;
        setup_staged(engine, 0, 1000, 500);
        engine.set_only_pieces_of_the_same_size_in_a_strip(c.same_size);
        engine.set_size_tolerance(c.tolerance);
        ASSERT_EQ(insert(engine, 1, 1, 201, 101).ok, 1);
        EXPECT_EQ(can_insert(engine, 300, 10, 500, 90), c.ok);
        t_insert_result r = insert(engine, 300, 10, 500, 90);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.used_waste, 1);
            // The second piece starts at x = 204, past the first cut's band, at the strip's top
            // edge, and keeps its 200 x 80 size.
            EXPECT_EQ(pieces_of(engine), (t_rects{{0, 0, 200, 100}, {204, 0, 404, 80}}));
            // x = 404 closes the second piece within the strip. y = 80, from 204 to 404, cuts off
            // the 20 left under it, giving the waste 204,84..404,100.
            EXPECT_EQ(cuts_of(engine),
                      (t_rects{{0, 100, 1000, 100}, {200, 0, 200, 100}, {404, 0, 404, 100}, {204, 80, 404, 80}}));
            EXPECT_EQ(wastes_of(engine), (t_rects{{0, 104, 1000, 500}, {408, 0, 1000, 100}, {204, 84, 404, 100}}));
        } else {
            // A refusal reports used_waste -1 and leaves the two wastes from the first insertion
            // unchanged.
            EXPECT_EQ(r.used_waste, -1);
            EXPECT_EQ(engine.get_number_of_pieces(), 1);
            EXPECT_EQ(wastes_of(engine), (t_rects{{0, 104, 1000, 500}, {204, 0, 1000, 100}}));
        }
    }
}

TEST(LayoutEditorStaged, RowsWithTrims)
{
    t_layout_editor_engine engine;
    // Trims top 10, left 12, bottom 14, right 16.
    setup_staged(engine, 0, 1000, 500, t_trims{10, 12, 14, 16});
    t_insert_result r = insert(engine, 20, 20, 220, 120);
    EXPECT_EQ(r.ok, 1);
    // The piece lands at 12,10, the corner of the usable area inside the left and top trims.
    EXPECT_EQ(pieces_of(engine), (t_rects{{12, 10, 212, 110}}));
    // Trim cuts sit one kerf short of the trim lines: y = 6 (10 - 4) and x = 8 (12 - 4). The
    // strips 0..6 and 0..8 become wastes, next to the strip cut at y = 110 and the piece's cut at
    // x = 212.
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 6, 1000, 6}, {0, 110, 1000, 110}, {212, 10, 212, 110}, {8, 10, 8, 110}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1000, 6}, {0, 114, 1000, 500}, {216, 10, 1000, 110}, {0, 10, 8, 110}}));
    // The main cuts and wastes are reported, not the trim strips.
    EXPECT_EQ((std::vector<int32_t>{r.waste_a, r.waste_b, r.cut_a, r.cut_b}), (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST(LayoutEditorStaged, ColumnsWithTrims)
{
    t_layout_editor_engine engine;
    // Length 228 = 12 left trim + 200 piece + 16 right trim, so the piece's right edge at 212 lies
    // on the right trim's line.
    setup_staged(engine, 1, 228, 500, t_trims{10, 12, 14, 16});
    t_insert_result r = insert(engine, 20, 20, 220, 120);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(pieces_of(engine), (t_rects{{12, 10, 212, 110}}));
    EXPECT_EQ(cuts_of(engine), (t_rects{{8, 0, 8, 500}, {212, 0, 212, 500}, {12, 110, 212, 110}, {12, 6, 212, 6}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 8, 500}, {216, 0, 228, 500}, {12, 114, 212, 500}, {12, 0, 212, 6}}));
    // cut_a and waste_a come back -1, while cut_b and waste_b (index 2) name the y = 110 cut and
    // the waste 12,114..212,500 under it.
    EXPECT_EQ(r.cut_a, -1);
    EXPECT_EQ(r.waste_a, -1);
    EXPECT_EQ(r.cut_b, 2);
    EXPECT_EQ(r.waste_b, 2);
}

TEST(LayoutEditorStaged, OnlyFirstStageWastesTakePieces)
{
    // Rows: the horizontal cut above the waste (100, 204)-(1000, 500) stops
    // short of the sheet's right edge, so that waste is no strip waste.
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.set_insert_mode(2);
    // The cut at y = 200 spans only 104..1000, not the whole sheet, so in rows mode the waste
    // below it is no strip waste.
    load(engine, 1000, 500, {{0, 0, 100, 500}, {104, 0, 1000, 200}},
         {{104, 204, 1000, 500}}, {{100, 0, 100, 500}, {104, 200, 1000, 200}});
    EXPECT_FALSE(engine.is_first_stage_waste(engine.layout->wastes[0]));
    EXPECT_EQ(can_insert(engine, 200, 300, 300, 350), 0);
    t_insert_result r = insert(engine, 200, 300, 300, 350);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.used_waste, -1);
    EXPECT_EQ(engine.get_number_of_pieces(), 2);

    // The same waste below a cut right across the sheet is a strip waste.
    load(engine, 1000, 500, {{0, 0, 1000, 200}}, {{0, 204, 1000, 500}}, {{0, 200, 1000, 200}});
    EXPECT_TRUE(engine.is_first_stage_waste(engine.layout->wastes[0]));
    EXPECT_EQ(can_insert(engine, 200, 300, 300, 350), 1);

    // Columns: in the first layout the waste fills the column right of the
    // vertical cut across the whole sheet.
    engine.set_first_direction_multi_stages(1);
    load(engine, 1000, 500, {{0, 0, 100, 500}, {104, 0, 1000, 200}},
         {{104, 204, 1000, 500}}, {{100, 0, 100, 500}, {104, 200, 1000, 200}});
    EXPECT_TRUE(engine.is_first_stage_waste(engine.layout->wastes[0]));
    EXPECT_EQ(can_insert(engine, 200, 300, 300, 350), 1);
}

TEST(LayoutEditorStaged, MaximalCutLengthRefusesWithoutChange)
{
    // Rows, a new strip: direction 1 needs a cut of the sheet's length.
    t_layout_editor_engine engine;
    setup_staged(engine, 0, 1000, 500);
    // A new strip needs a cut of 1000, the sheet's length, and 999 is one short, so the insertion
    // must be refused with nothing changed.
    engine.set_maximal_cut_length(999);
    EXPECT_EQ(can_insert(engine, 1, 1, 201, 101), 0);
    t_insert_result r = insert(engine, 1, 1, 201, 101);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.used_waste, -1);
    EXPECT_EQ(engine.get_number_of_pieces(), 0);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 1000, 500}}));
    // After setting 0 the insertion goes through, and the maximal cut length then reads back as
    // 1000, the sheet's length.
    engine.set_maximal_cut_length(0);
    EXPECT_EQ(insert(engine, 1, 1, 201, 101).ok, 1);
    EXPECT_EQ(engine.get_maximal_cut_length(), 1000);
}

} // namespace
