// Deleting cuts and changing cut directions.
#include <gtest/gtest.h>

#include <vector>

#include "layout_editor_invariant.h"
#include "layout_editor_test_util.h"

using namespace editor_test;

namespace {

using t_rects = std::vector<t_rect>;

int g_calls = 0;
void count_call(int64_t) { g_calls++; }

// Kerf 4, sheet 304 x 300: a horizontal cut at y = 150 with a vertical cut
// ending on it from above at x = 100, a piece on each side of that one, and
// the waste below (with the cut under it too when `cross`).
void load_junction(t_layout_editor_engine& engine, bool cross)
{
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    if (cross)
        load(engine, 304, 300, {{0, 0, 100, 150}, {104, 0, 304, 150}}, {{0, 154, 100, 300}, {104, 154, 304, 300}},
             {{0, 150, 304, 150}, {100, 0, 100, 150}, {100, 154, 100, 300}});
    else
        load(engine, 304, 300, {{0, 0, 100, 150}, {104, 0, 304, 150}}, {{0, 154, 304, 300}},
             {{0, 150, 304, 150}, {100, 0, 100, 150}});
}

TEST(LayoutEditorCuts, DirectionChangeAtATSplitsTheWasteBelow)
{
    t_layout_editor_engine engine;
    load_junction(engine, false);
    uint8_t ok = 7;
    engine.can_change_cut_direction(0, 98, 152, ok);
    EXPECT_EQ(ok, 1);
    g_calls = 0;
    uint8_t result = 7;
    engine.change_cut_direction(0, 98, 152, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(engine.notify, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 150, 100, 150}, {100, 0, 100, 300}, {104, 150, 304, 150}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 154, 100, 300}, {104, 154, 304, 300}}));
    EXPECT_EQ(editor_invariant::check_editor_layout(engine), "");
}

TEST(LayoutEditorCuts, DirectionChangeAtACrossMakesNoCut)
{
    t_layout_editor_engine engine;
    load_junction(engine, true);
    uint8_t ok = 7;
    engine.can_change_cut_direction(0, 98, 152, ok);
    EXPECT_EQ(ok, 1);
    g_calls = 0;
    uint8_t result = 7;
    engine.change_cut_direction(0, 98, 152, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 150, 100, 150}, {100, 0, 100, 300}, {104, 150, 304, 150}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 154, 100, 300}, {104, 154, 304, 300}}));

    // The same junction seen from below, with K vertical: the layout turned
    // a quarter (x and y exchanged).
    t_layout_editor_engine turned;
    turned.set_cutter_thickness(4);
    load(turned, 300, 304, {{0, 0, 150, 100}, {0, 104, 150, 304}}, {{154, 0, 300, 304}},
         {{150, 0, 150, 304}, {0, 100, 150, 100}});
    turned.can_change_cut_direction(0, 152, 98, ok);
    EXPECT_EQ(ok, 1);
    turned.change_cut_direction(0, 152, 98, result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(cuts_of(turned), (t_rects{{150, 0, 150, 100}, {0, 100, 300, 100}, {150, 104, 150, 304}}));
    EXPECT_EQ(wastes_of(turned), (t_rects{{154, 0, 300, 100}, {154, 104, 300, 304}}));
}

TEST(LayoutEditorCuts, JunctionNearestToTheClick)
{
    // Vertical cuts end on the horizontal cut from above at x = 100 and 300.
    auto setup = [](t_layout_editor_engine& engine) {
        engine.set_cutter_thickness(4);
        load(engine, 504, 300, {{0, 0, 100, 150}, {104, 0, 300, 150}, {304, 0, 504, 150}}, {{0, 154, 504, 300}},
             {{0, 150, 504, 150}, {100, 0, 100, 150}, {300, 0, 300, 150}});
    };
    struct t_case {
        int32_t click_x;
        int32_t line_x;
    };
    for (const t_case c : {t_case{280, 300}, t_case{200, 100}, t_case{90, 100}, t_case{500, 300}}) {
        SCOPED_TRACE(c.click_x);
        t_layout_editor_engine engine;
        setup(engine);
        uint8_t result = 0;
        engine.change_cut_direction(0, c.click_x, 152, result);
        ASSERT_EQ(result, 1);
        // The line at line_x now runs through to the sheet's bottom edge.
        bool through = false;
        for (const t_rect& r : cuts_of(engine))
            through = through || r == t_rect{c.line_x, 0, c.line_x, 300};
        EXPECT_TRUE(through);
        EXPECT_EQ(editor_invariant::check_editor_layout(engine), "");
    }

    // A far-side waste narrower than the minimal break on one side of the
    // line refuses; insert mode 2 refuses every change.
    t_layout_editor_engine engine;
    setup(engine);
    uint8_t ok = 7;
    engine.set_minimal_break_length(101);
    engine.can_change_cut_direction(0, 98, 152, ok);
    EXPECT_EQ(ok, 0);
    engine.set_minimal_break_length(100);
    engine.can_change_cut_direction(0, 98, 152, ok);
    EXPECT_EQ(ok, 1);
    engine.set_insert_mode(2);
    engine.can_change_cut_direction(0, 98, 152, ok);
    EXPECT_EQ(ok, 0);
    const t_rects cuts = cuts_of(engine);
    uint8_t result = 7;
    engine.change_cut_direction(0, 98, 152, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(cuts_of(engine), cuts);

    // No cut ends on it, or an index outside the cuts: 0.
    engine.set_insert_mode(0);
    engine.can_change_cut_direction(1, 100, 50, ok);
    EXPECT_EQ(ok, 0);
    engine.can_change_cut_direction(3, 100, 50, ok);
    EXPECT_EQ(ok, 0);
    engine.can_change_cut_direction(-1, 100, 50, ok);
    EXPECT_EQ(ok, 0);
}

TEST(LayoutEditorCuts, DeleteCut)
{
    g_calls = 0;
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    load(engine, 304, 300, {}, {{0, 0, 100, 300}, {104, 0, 304, 300}}, {{100, 0, 100, 300}});
    uint8_t ok = 7;
    engine.can_delete_cut(0, ok);
    EXPECT_EQ(ok, 1);
    engine.delete_cut(0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(engine.get_number_of_cuts(), 0);
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 304, 300}}));
    EXPECT_EQ(engine.cut_marks, nullptr);

    // A cut that borders a piece stays; the callbacks still run.
    load(engine, 304, 300, {{0, 0, 100, 300}}, {{104, 0, 304, 300}}, {{100, 0, 100, 300}});
    engine.can_delete_cut(0, ok);
    EXPECT_EQ(ok, 0);
    engine.delete_cut(0);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(cuts_of(engine), (t_rects{{100, 0, 100, 300}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{104, 0, 304, 300}}));

    // A cut on which another cut ends stays until that one is gone.
    load(engine, 304, 300, {}, {{0, 0, 100, 300}, {104, 0, 304, 100}, {104, 104, 304, 300}},
         {{100, 0, 100, 300}, {104, 100, 304, 100}});
    engine.can_delete_cut(0, ok);
    EXPECT_EQ(ok, 0);
    engine.can_delete_cut(1, ok);
    EXPECT_EQ(ok, 1);

    // Outside the cuts or without a layout: 0, nothing read.
    engine.can_delete_cut(2, ok);
    EXPECT_EQ(ok, 0);
    engine.can_delete_cut(-1, ok);
    EXPECT_EQ(ok, 0);
    t_layout_editor_engine empty;
    ok = 7;
    empty.can_delete_cut(0, ok);
    EXPECT_EQ(ok, 0);
    empty.delete_cut(0);
}

TEST(LayoutEditorCuts, SplitWasteAndMakeCutContinuous)
{
    t_layout_editor_engine engine;
    engine.set_cutter_thickness(4);
    engine.set_minimal_break_width(10);
    load(engine, 304, 300, {}, {{0, 0, 304, 300}}, {});
    uint8_t ok = 7;
    int32_t new_cut = 7;
    // Horizontal cut at y: 10 above and 10 below needed.
    engine.can_split_waste(5, 9, 1, 4, ok);
    EXPECT_EQ(ok, 0);
    engine.can_split_waste(5, 10, 1, 4, ok);
    EXPECT_EQ(ok, 1);
    engine.can_split_waste(5, 10, 1, 5, ok);  // thicker than the kerf
    EXPECT_EQ(ok, 0);
    engine.split_waste(5, 100, 1, 4, ok, new_cut);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(new_cut, 0);
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 100, 304, 100}}));
    EXPECT_EQ(wastes_of(engine), (t_rects{{0, 0, 304, 100}, {0, 104, 304, 300}}));
    engine.split_waste(5, 5000, 1, 4, ok, new_cut);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(new_cut, -1);

    // make_cut_continuous with the roles in any order; a set that is no
    // junction changes nothing but the clean-up, which takes the lower cut
    // (no piece borders it) and joins the wastes beside it.
    t_layout_editor_engine junction;
    load_junction(junction, true);
    int32_t p = -1, k = -1, q = -1;
    junction.make_cut_continuous(1, 0, 2, ok, p, k, q);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(q, 2);
    EXPECT_EQ(cuts_of(junction), (t_rects{{0, 150, 100, 150}, {100, 0, 100, 300}, {104, 150, 304, 150}}));
    load_junction(junction, true);
    junction.make_cut_continuous(0, 1, 1, ok, p, k, q);
    EXPECT_EQ(ok, 0);
    junction.make_cut_continuous(0, 1, 7, ok, p, k, q);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cuts_of(junction), (t_rects{{0, 150, 304, 150}, {100, 0, 100, 150}}));
    EXPECT_EQ(wastes_of(junction), (t_rects{{0, 154, 304, 300}}));
}

// Kerf 4, sheet 608 x 300: a horizontal cut at y = 150 across the sheet,
// crossed at x = 100 and x = 300 by vertical cuts above and below it, a
// piece in each of the six fields.
void load_crossings(t_layout_editor_engine& engine)
{
    engine.set_cutter_thickness(4);
    engine.on_change.set(count_call, 0);
    load(engine, 608, 300,
         {{0, 0, 100, 150}, {104, 0, 300, 150}, {304, 0, 608, 150}, {0, 154, 100, 300}, {104, 154, 300, 300},
          {304, 154, 608, 300}},
         {}, {{0, 150, 608, 150}, {100, 0, 100, 150}, {100, 154, 100, 300}, {300, 0, 300, 150}, {300, 154, 300, 300}});
}

TEST(LayoutEditorCuts, IsCutCrossed)
{
    t_layout_editor_engine engine;
    load_crossings(engine);
    uint8_t crossed = 7;
    engine.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 1);
    // The vertical cuts end on the horizontal one; nothing crosses them.
    for (int32_t i = 1; i < 5; i++) {
        engine.is_cut_crossed(i, crossed);
        EXPECT_EQ(crossed, 0) << i;
    }
    // Outside the cuts, in insert mode 2, without a layout: 0.
    for (int32_t i : {-1, 5}) {
        crossed = 7;
        engine.is_cut_crossed(i, crossed);
        EXPECT_EQ(crossed, 0) << i;
    }
    engine.set_insert_mode(2);
    engine.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 0);
    t_layout_editor_engine empty;
    crossed = 7;
    empty.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 0);

    // A T (only the cuts above) is no crossing; a layout of one cut has none.
    t_layout_editor_engine t_junction;
    load_junction(t_junction, false);
    t_junction.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 0);
    t_layout_editor_engine single;
    load(single, 304, 300, {{0, 0, 100, 300}}, {{104, 0, 304, 300}}, {{100, 0, 100, 300}});
    single.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 0);

    // Cuts on the same line but at different places cross nothing.
    t_layout_editor_engine apart;
    apart.set_cutter_thickness(4);
    load(apart, 608, 300, {{0, 0, 100, 150}, {104, 0, 608, 150}, {0, 154, 300, 300}, {304, 154, 608, 300}}, {},
         {{0, 150, 608, 150}, {100, 0, 100, 150}, {300, 154, 300, 300}});
    apart.is_cut_crossed(0, crossed);
    EXPECT_EQ(crossed, 0);
}

TEST(LayoutEditorCuts, ChangeCutLineDirectionAtEveryCrossing)
{
    t_layout_editor_engine engine;
    load_crossings(engine);
    g_calls = 0;
    uint8_t changed = 7;
    engine.change_cut_line_direction(0, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(engine.notify, 1);
    // Both vertical lines run through; the horizontal line is split at each.
    EXPECT_EQ(cuts_of(engine), (t_rects{{0, 150, 100, 150},
                                        {100, 0, 100, 300},
                                        {104, 150, 300, 150},
                                        {300, 0, 300, 300},
                                        {304, 150, 608, 150}}));
    EXPECT_TRUE(engine.cuts_form_guillotine_tree());
    EXPECT_EQ(editor_invariant::check_editor_layout(engine), "");
    // Now the horizontal parts cross the vertical lines, not the other way.
    uint8_t crossed = 7;
    for (int32_t i = 0; i < engine.get_number_of_cuts(); i++) {
        engine.is_cut_crossed(i, crossed);
        EXPECT_EQ(crossed, i == 1 || i == 3 ? 1 : 0) << i;
    }

    // Without a crossing nothing changes; the clean-up and the callbacks
    // still run.
    t_layout_editor_engine t_junction;
    load_junction(t_junction, false);
    g_calls = 0;
    const t_rects cuts = cuts_of(t_junction);
    t_junction.change_cut_line_direction(0, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(cuts_of(t_junction), cuts);
    // An index outside the cuts answers 0 as well.
    t_junction.change_cut_line_direction(9, changed);
    EXPECT_EQ(changed, 0);

    // Insert mode 2 and an engine without a layout refuse, without callbacks.
    load_crossings(engine);
    engine.set_insert_mode(2);
    g_calls = 0;
    engine.change_cut_line_direction(0, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(engine.get_number_of_cuts(), 5);
    t_layout_editor_engine empty;
    changed = 7;
    empty.change_cut_line_direction(0, changed);
    EXPECT_EQ(changed, 0);
}

} // namespace
