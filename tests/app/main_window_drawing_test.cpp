// The drawing window's mouse and keys in a real window: zoom, pan, the
// mouse position, the right-click hit tests and menus, dragging a piece
// (with the quarter turn), the menu commands and the screenshot mid-drag.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/main_trvl_window.h"
#include "app/main_window_drawing.h"
#include "app_test_support.h"
#include "data/interface_settings.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_view.h"
#include "gui/insert_piece_window.h"
#include "gui/parts_grid.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "project/project_statistics.h"
#include "support/layout_checker.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

using t_box = std::vector<double>;  // x1, y1, x2, y2

// This builds a t_mixed_number by assigning a double.
t_mixed_number mixed(double v)
{
    t_mixed_number m;
    m = v;
    return m;
}

// The box's x1, y1, x2, y2 go into top_x, top_y, bottom_x, bottom_y. It is a template so pieces,
// wastes and cuts share it.
template <typename Rectangle>
void set_box(Rectangle& item, const t_box& box)
{
    item.top_x = mixed(box[0]);
    item.top_y = mixed(box[1]);
    item.bottom_x = mixed(box[2]);
    item.bottom_y = mixed(box[3]);
}

// A kerf of 4 matches the fixture's gaps: piece 0 ends at 300, piece 1 starts at 304, and the
// wastes begin at 508 and 754.
constexpr double kerf = 4;
constexpr int origin = 10;
constexpr double scale = 0.5;

// Pixels of layout points in the view the fixture sets up: origin (10, 10),
// half a pixel per unit, board width 500.
int px(double x) { return origin + int(x * scale); }
// Layout y grows upward and screen y downward, so y is flipped against the board width of 500. For
// example, py(500) = 10, py(0) = 260 and px(750) = 10 + 375 = 385.
int py(double y) { return origin + int((500 - y) * scale); }

struct t_figures {
    double utilized, reused, garbage, cuts;
    int32_t parts;
};

// This walks the statistics list from head through next, keyed by material. Each entry's values
// are converted to doubles for tolerant comparison.
std::map<std::string, t_figures> figures_of(const t_material_statistics_list& list)
{
    std::map<std::string, t_figures> out;
    for (t_list_node* node = list.head; node != nullptr; node = node->next) {
        const t_material_statistics* s = t_material_statistics_list::item_at(node);
        out[s->material.c_str()] = {s->utilized_size.to_double(), s->reused_waste.to_double(),
                                    s->garbage_waste.to_double(), s->length_of_cuts.to_double(), s->count_parts};
    }
    return out;
}

// Every coordinate becomes integer thousandths by rounding, so 304 becomes 304000 and the kerf 4
// becomes 4000. Each piece's fifth field is -1, and each cut's fifth field is its thickness.
t_check_layout check_layout_of(const t_sheet_result& layout)
{
    const double k = 1000;
    auto v = [&](const t_mixed_number& m) { return int64_t(std::llround(m.to_double() * k)); };
    t_check_layout c;
    c.sheet.length = v(layout.board.length);
    c.sheet.width = v(layout.board.width);
    c.kerf = int64_t(std::llround(kerf * k));
    for (int32_t i = 0; i < layout.num_pieces; ++i) {
        const t_placed_part& p = layout.pieces[i];
        c.pieces.push_back({v(p.top_x), v(p.top_y), v(p.bottom_x), v(p.bottom_y), -1});
    }
    for (int32_t i = 0; i < layout.num_cuts; ++i) {
        const t_cut& cut = layout.cuts[i];
        c.cuts.push_back({v(cut.top_x), v(cut.top_y), v(cut.bottom_x), v(cut.bottom_y), v(cut.thickness)});
    }
    return c;
}

// The program with one layout shown: a board 1000 x 500 cut 4 times, kerf
// 4: piece 0 (300 x 500, part 0), piece 1 (200 x 150, part 1) under a waste,
// and two wastes split by a cut at x = 750. The parts grid: part 0 in row 0,
// row 1 empty, part 1 in row 2, an unplaced part in row 3.
class MainWindowDrawing : public ProgramWindow {
protected:
    void SetUp() override
    {
        // Row 1 is left empty, so grid rows and part order differ: the second part sits in grid
        // row 2.
        start();
        ASSERT_NE(window, nullptr);

        t_parts_grid* grid = window->parts_grid;
        grid->clear_cells();
        put_row(0, "300", "500", "3");
        put_row(2, "200", "150", "3");
        put_row(3, "100", "500", "5");
        // The project's parts are rebuilt from the grid, and all are given wood, the board's
        // material.
        g_project->parts->clear();
        grid->grid_to_list(*g_project->parts);
        for (int32_t i = 0; i < g_project->parts->count; ++i)
            g_project->parts->items[i].material = "wood";
        // The changed flag is zeroed and Save disabled so tests can see edits set them again.
        grid->modified = 0;
        window->save_parts_button->Enable(false);
        g_project->technical_parameters->rectangular.cutter_thickness = mixed(kerf);
        g_project->technical_parameters->rectangular.which_optimization_engine = 0;

        t_sheet_result* layout = new t_sheet_result();
        layout->board.length = mixed(1000);
        layout->board.width = mixed(500);
        layout->board.material = "wood";
        layout->quantity = 3;
        const std::vector<t_box> pieces = {{0, 0, 300, 500}, {304, 0, 504, 150}};
        layout->resize_pieces(2);
        for (int i = 0; i < 2; ++i) {
            t_placed_part& piece = layout->pieces[i];
            set_box(piece, pieces[i]);
            piece.length = mixed(pieces[i][2] - pieces[i][0]);
            piece.width = mixed(pieces[i][3] - pieces[i][1]);
            piece.row_index = i;
            piece.color = 0xFFFFFF;
            piece.allow_rotation = 1;
        }
        // 300 x 500 + 200 x 150 = 180000 covered. The wastes add up to 200 x 346 + 242 x 500 + 246
        // x 500 = 313200.
        layout->area_covered = mixed(300 * 500 + 200 * 150);
        const std::vector<t_box> wastes = {{304, 154, 504, 500}, {508, 0, 750, 500}, {754, 0, 1000, 500}};
        layout->resize_wastes(3);
        double waste_area = 0;
        for (int i = 0; i < 3; ++i) {
            set_box(layout->wastes[i], wastes[i]);
            layout->wastes[i].length = mixed(wastes[i][2] - wastes[i][0]);
            layout->wastes[i].width = mixed(wastes[i][3] - wastes[i][1]);
            waste_area += (wastes[i][2] - wastes[i][0]) * (wastes[i][3] - wastes[i][1]);
        }
        layout->waste_surface = mixed(waste_area);
        const std::vector<t_box> cuts = {{300, 0, 300, 500}, {504, 0, 504, 500}, {750, 0, 750, 500},
                                         {304, 150, 504, 150}};
        layout->resize_cuts(4);
        for (int i = 0; i < 4; ++i) {
            set_box(layout->cuts[i], cuts[i]);
            layout->cuts[i].thickness = mixed(kerf);
        }
        // Statistics are computed now from the hand-made layout. The drag test later compares
        // figures updated by an edit with figures rebuilt from scratch.
        g_project->rectangular_results->push_back(layout);
        update_rectangular_statistics(*g_project);
        this->layout = layout;

        window->drawing_window->SetFocus();
        g_layout_view.current_layout = layout;
        g_layout_view.current_layout_index = 0;
        g_layout_view.results_from_file = 0;
        // The wheel test shows the scale is fit_scale × zoom / zoom_base. Zoom 20 over base 20
        // therefore gives 0.5, zoom 1 gives 0.5 / 20 and zoom 200 gives 0.5 × 10.
        g_layout_view.zoom = 20;
        g_layout_view.zoom_base = 20;
        g_layout_view.fit_scale = scale;
        g_interface_settings.settings.move_pieces = 1;
        wxCommandEvent original(wxEVT_BUTTON);
        window->on_original_clicked(original);
        // After g_text_line_height is set to origin, the second Original leaves the view origin at
        // (10, 10), which px and py assume. The pan test checks this as origin_x and origin_y.
        g_text_line_height = origin;
        window->on_original_clicked(original);
        g_layout_view.accept_state = 1;
    }

    void TearDown() override
    {
        // The run flag is cleared, any drag forgotten and mouse capture released before the base
        // teardown. No test leaves a half-finished drag behind.
        if (g_project != nullptr)
            g_project->run_active = 0;
        g_layout_view.dragged_piece = nullptr;
        if (window != nullptr && window->drawing_window->HasCapture())
            window->drawing_window->ReleaseMouse();
        g_layout_view.current_layout = nullptr;
        g_layout_view.current_layout_index = -1;
        ProgramWindow::TearDown();
    }

    void put_row(int row, const char* length, const char* width, const char* quantity)
    {
        wxGrid* grid = window->parts_grid;
        grid->SetCellValue(row, 0, wxString::FromUTF8(length));
        grid->SetCellValue(row, 1, wxString::FromUTF8(width));
        grid->SetCellValue(row, 2, wxString::FromUTF8(quantity));
        grid->SetCellValue(row, 7, wxT("1"));
    }

    // The key event is processed directly on the drawing window's handler. It returns whether the
    // handler skipped the event; false means the key was swallowed.
    bool key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(window->drawing_window);
        event.m_keyCode = code;
        window->drawing_window->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }

    t_sheet_result* layout = nullptr;
};

TEST_F(MainWindowDrawing, WheelZoomsWithinItsBoundsAndTheLeftButtonPans)
{
    g_interface_settings.settings.move_pieces = 0;
    // Each notch of ±120 changes zoom by 1. Nineteen notches down take 20 to 1, and one more stays
    // at 1.
    for (int i = 0; i < 19; ++i)
        mouse(wxEVT_MOUSEWHEEL, 100, 100, false, -120);
    EXPECT_EQ(g_layout_view.zoom, 1);
    mouse(wxEVT_MOUSEWHEEL, 100, 100, false, -120);
    EXPECT_EQ(g_layout_view.zoom, 1);
    EXPECT_DOUBLE_EQ(g_layout_view.scale, scale / 20);
    // From 1, 180 notches up reach 181, and 30 more stop at 200. The zoom keeps origin_x at 10.
    for (int i = 0; i < 180; ++i)
        mouse(wxEVT_MOUSEWHEEL, 100, 100, false, 120);
    EXPECT_EQ(g_layout_view.zoom, 181);
    for (int i = 0; i < 30; ++i)
        mouse(wxEVT_MOUSEWHEEL, 100, 100, false, 120);
    EXPECT_EQ(g_layout_view.zoom, 200);
    EXPECT_DOUBLE_EQ(g_layout_view.scale, scale * 10);
    EXPECT_EQ(g_layout_view.origin_x, origin);
    EXPECT_GT(g_layout_view.drawing.layers.count, 0);

    // Original: back to the fitted view.
    wxCommandEvent click(wxEVT_BUTTON);
    window->on_original_clicked(click);
    EXPECT_EQ(g_layout_view.zoom, 20);
    EXPECT_DOUBLE_EQ(g_layout_view.scale, scale);

    // A pan moves the origin by the drag, and the next pan starts from there.
    EXPECT_TRUE(mouse(wxEVT_LEFT_DOWN, 100, 100));
    mouse(wxEVT_MOTION, 130, 90, true);
    EXPECT_EQ(g_layout_view.origin_x, origin + 30);
    EXPECT_EQ(g_layout_view.origin_y, origin - 10);
    mouse(wxEVT_LEFT_UP, 130, 90);
    EXPECT_FALSE(window->drawing_window->HasCapture());
    mouse(wxEVT_LEFT_DOWN, 200, 200);
    mouse(wxEVT_MOTION, 205, 210, true);
    EXPECT_EQ(g_layout_view.origin_x, origin + 35);
    EXPECT_EQ(g_layout_view.origin_y, origin);
    mouse(wxEVT_LEFT_UP, 205, 210);

    // With move pieces on, the wheel does nothing.
    g_interface_settings.settings.move_pieces = 1;
    mouse(wxEVT_MOUSEWHEEL, 100, 100, false, 120);
    EXPECT_EQ(g_layout_view.zoom, 20);
}

TEST_F(MainWindowDrawing, MotionWritesThePositionInLayoutUnits)
{
    // px(200) = 110 and py(400) = 60 read back as (200; 400). One pixel right of px(0) is 2 units
    // at half a pixel per unit.
    EXPECT_TRUE(mouse(wxEVT_MOTION, px(200), py(400)));
    EXPECT_EQ(utf8(window->drawing_info_text->GetLabel()), "(200; 400)");
    mouse(wxEVT_MOTION, px(0) + 1, py(0));
    EXPECT_EQ(utf8(window->drawing_info_text->GetLabel()), "(2; 0)");
    EXPECT_EQ(window->last_mouse_point, wxPoint(px(0) + 1, py(0)));
}

TEST_F(MainWindowDrawing, RightClicksHitCutsWithinFivePixelsAndOpenTheirMenus)
{
    t_popup_recorder popups;
    const int cut_x = px(750);
    const int y = py(250);
    // 5 pixels beside the cut between the two wastes: the cut menu.
    mouse(wxEVT_RIGHT_UP, cut_x + 5, y);
    ASSERT_EQ(popups.menus().size(), 1u);
    EXPECT_EQ(popups.menus()[0], window->cut_menu);
    EXPECT_EQ(g_layout_view.clicked_cut_index, 2);
    // 6 pixels beside: the waste behind it.
    mouse(wxEVT_RIGHT_UP, cut_x + 6, y);
    ASSERT_EQ(popups.menus().size(), 2u);
    EXPECT_EQ(popups.menus()[1], window->waste_menu);
    EXPECT_EQ(g_layout_view.clicked_cut_index, -1);
    EXPECT_EQ(g_layout_view.clicked_waste_index, 2);
    // Inside a piece: the piece menu; on its drawn edge: nothing.
    mouse(wxEVT_RIGHT_UP, px(400), py(75));
    ASSERT_EQ(popups.menus().size(), 3u);
    EXPECT_EQ(popups.menus()[2], window->piece_menu);
    EXPECT_EQ(g_layout_view.clicked_piece_index, 1);
    // py(0) is piece 0's bottom edge. A click on a drawn edge opens no menu and clears the clicked
    // piece.
    mouse(wxEVT_RIGHT_UP, px(150), py(0));
    EXPECT_EQ(popups.menus().size(), 3u);
    EXPECT_EQ(g_layout_view.clicked_piece_index, -1);

    // Delete cut: the two wastes become one.
    mouse(wxEVT_RIGHT_UP, cut_x - 5, y);
    ASSERT_EQ(popups.menus().size(), 4u);
    EXPECT_EQ(popups.menus()[3], window->cut_menu);
    // Deleting the cut at 750 merges the wastes 508..750 and 754..1000, leaving 3 cuts and 2
    // wastes. check_layout then confirms the geometry is still valid.
    menu_command(delete_cut_command);
    EXPECT_EQ(layout->num_cuts, 3);
    EXPECT_EQ(layout->num_wastes, 2);
    EXPECT_EQ(g_layout_view.clicked_cut_index, -1);
    const t_check_report report = check_layout(check_layout_of(*layout));
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST_F(MainWindowDrawing, NoEditsOnResultsFromAFileOrDuringARun)
{
    t_popup_recorder popups;
    const wxPoint inside(px(400), py(75));
    // With results from a file, neither a left press starts a drag nor a right click opens a menu.
    g_layout_view.results_from_file = 1;
    mouse(wxEVT_LEFT_DOWN, inside.x, inside.y);
    EXPECT_EQ(g_layout_view.dragged_piece, nullptr);
    mouse(wxEVT_LEFT_UP, inside.x, inside.y);
    mouse(wxEVT_RIGHT_UP, inside.x, inside.y);
    EXPECT_TRUE(popups.menus().empty());
    g_layout_view.results_from_file = 0;

    // A press on a piece's drawn edge starts no drag.
    mouse(wxEVT_LEFT_DOWN, px(304), inside.y);
    // px(304) is piece 1's left edge.
    EXPECT_EQ(g_layout_view.dragged_piece, nullptr);
    mouse(wxEVT_LEFT_UP, px(304), inside.y);

    // While a cancelled run's worker still runs, keys are swallowed and the
    // drop changes nothing.
    mouse(wxEVT_LEFT_DOWN, inside.x, inside.y);
    ASSERT_NE(g_layout_view.dragged_piece, nullptr);
    // run_active is set after the drag has begun. Keys are then not skipped and have no effect,
    // and the drop at 600 leaves piece 1 at 304.
    g_project->run_active = 1;
    EXPECT_FALSE(key(WXK_SPACE));
    EXPECT_FALSE(key('A'));
    EXPECT_EQ(layout->pieces[1].manually_rotated, 0);
    mouse(wxEVT_LEFT_UP, px(600), inside.y);
    EXPECT_EQ(layout->pieces[1].top_x.to_double(), 304);
    g_project->run_active = 0;
    // Once the run flag clears, 'A' is skipped again. This shows it was the run that swallowed it.
    EXPECT_TRUE(key('A'));

    // Capture lost ends the drag and forgets the pending turn.
    EXPECT_TRUE(key(WXK_SPACE));
    // Space during a drag toggles manually_rotated. The capture-lost event below clears it along
    // with the drag.
    EXPECT_EQ(layout->pieces[1].manually_rotated, 1);
    wxMouseCaptureLostEvent lost(window->drawing_window->GetId());
    window->drawing_window->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(g_layout_view.dragged_piece, nullptr);
    EXPECT_EQ(g_layout_view.dragged_piece_index, -1);
    EXPECT_EQ(layout->pieces[1].manually_rotated, 0);
    // A hand-sent capture-lost event does not release the real capture, so it is released here.
    if (window->drawing_window->HasCapture())
        window->drawing_window->ReleaseMouse();
}

TEST_F(MainWindowDrawing, ScreenshotDragIntoAWasteMovesThePiece)
{
    // The window is enlarged and the sash moved so the drawing shows the board. The resize re-fits
    // the view, so the fixture's scale is restored below.
    window->SetSize(0, 0, 1260, 1000);
    window->main_splitter->SetSashPosition(560);
    window->Layout();
    window->Raise();
    process_events(500);
    // The new size fitted the layout anew: back to the fixture's view.
    g_layout_view.fit_scale = scale;
    wxCommandEvent original(wxEVT_BUTTON);
    window->on_original_clicked(original);
    rebuild_shown_layout(*window);
    process_events(200);
    // Piece 1 (304..504) dragged so that its left edge lands at x = 800, in
    // the right waste (754..1000), which takes it at its corner.
    const wxPoint press(px(400), py(75));
    // Press at (210, 222) inside piece 1. The offset of px(800) − px(304) = 248 pixels moves the
    // left edge from 304 to 800. drag_size 100 × 75 is the 200 × 150 piece at half scale.
    const wxPoint release = press + wxPoint(px(800) - px(304), 0);
    mouse(wxEVT_LEFT_DOWN, press.x, press.y);
    ASSERT_EQ(g_layout_view.dragged_piece, &layout->pieces[1]);
    EXPECT_EQ(g_layout_view.dragged_piece_index, 1);
    EXPECT_EQ(window->drag_size, wxSize(100, 75));
    mouse(wxEVT_MOTION, release.x, release.y, true);
    EXPECT_EQ(window->drag_point, release);
    const std::string path = take_screenshot("drawing_mid_drag");
    mouse(wxEVT_LEFT_UP, release.x, release.y);
    EXPECT_EQ(g_layout_view.dragged_piece, nullptr);
    EXPECT_EQ(g_layout_view.dragged_piece_index, -1);

    ASSERT_EQ(layout->num_pieces, 2);
    const t_placed_part& moved = layout->pieces[1];
    // The piece keeps its 200 × 150 size, unturned, inside the right waste 754..1000.
    EXPECT_GE(moved.top_x.to_double(), 754);
    EXPECT_LE(moved.bottom_x.to_double(), 1000);
    EXPECT_DOUBLE_EQ(moved.bottom_x.to_double() - moved.top_x.to_double(), 200);
    EXPECT_DOUBLE_EQ(moved.bottom_y.to_double() - moved.top_y.to_double(), 150);
    EXPECT_EQ(moved.rotated, 0);
    const t_check_report report = check_layout(check_layout_of(*layout));
    EXPECT_TRUE(report.ok()) << report.text();
    // The statistics as left by the drop must equal a full recomputation within 1e-6 for every
    // material.
    const auto edited = figures_of(g_project->rectangular_material_statistics);
    update_rectangular_statistics(*g_project);
    const auto rebuilt = figures_of(g_project->rectangular_material_statistics);
    ASSERT_EQ(edited.size(), rebuilt.size());
    for (const auto& [material, figures] : rebuilt) {
        ASSERT_TRUE(edited.count(material)) << material;
        const t_figures& e = edited.at(material);
        EXPECT_NEAR(e.utilized, figures.utilized, 1e-6) << material;
        EXPECT_NEAR(e.reused, figures.reused, 1e-6) << material;
        EXPECT_NEAR(e.garbage, figures.garbage, 1e-6) << material;
        EXPECT_NEAR(e.cuts, figures.cuts, 1e-6) << material;
        EXPECT_EQ(e.parts, figures.parts) << material;
    }
    // The skip comes after all checks, so the drag is verified even with no display. An empty
    // screenshot path means none was taken.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

TEST_F(MainWindowDrawing, SpaceAndRightButtonTurnOnlyWhereGrainAllows)
{
    const wxPoint press(px(400), py(75));
    // Piece and board with grain: neither the key nor the button turns.
    layout->pieces[1].grain = 1;
    layout->board.grain = 1;
    mouse(wxEVT_LEFT_DOWN, press.x, press.y);
    ASSERT_NE(g_layout_view.dragged_piece, nullptr);
    EXPECT_TRUE(key(WXK_SPACE));
    mouse(wxEVT_RIGHT_UP, press.x, press.y);
    EXPECT_EQ(layout->pieces[1].manually_rotated, 0);
    mouse(wxEVT_LEFT_UP, press.x, press.y);
    EXPECT_EQ(layout->pieces[1].top_x.to_double(), 304);

    // A board without grain: space and the right button each turn the
    // outline; the drop places the piece turned (150 x 200) into the right
    // waste, the outline's upper-left corner at (800, 250).
    layout->board.grain = 0;
    mouse(wxEVT_LEFT_DOWN, press.x, press.y);
    ASSERT_NE(g_layout_view.dragged_piece, nullptr);
    key(WXK_SPACE);
    EXPECT_EQ(layout->pieces[1].manually_rotated, 1);
    mouse(wxEVT_RIGHT_UP, press.x, press.y);
    EXPECT_EQ(layout->pieces[1].manually_rotated, 0);
    // Space, right button, space leaves manually_rotated at 1. The y offset py(250) − py(150) =
    // −50 pixels moves the outline up by 100 units.
    key(WXK_SPACE);
    const wxPoint release = press + wxPoint(px(800) - px(304), py(250) - py(150));
    mouse(wxEVT_MOTION, release.x, release.y, true);
    mouse(wxEVT_LEFT_UP, release.x, release.y);
    const t_placed_part& moved = layout->pieces[1];
    // The drop turns the pending turn into rotated = 1 and clears manually_rotated. The piece now
    // spans 150 × 200.
    EXPECT_EQ(moved.rotated, 1);
    EXPECT_EQ(moved.manually_rotated, 0);
    EXPECT_GE(moved.top_x.to_double(), 754);
    EXPECT_LE(moved.bottom_x.to_double(), 1000);
    EXPECT_DOUBLE_EQ(moved.bottom_x.to_double() - moved.top_x.to_double(), 150);
    EXPECT_DOUBLE_EQ(moved.bottom_y.to_double() - moved.top_y.to_double(), 200);
    const t_check_report report = check_layout(check_layout_of(*layout));
    EXPECT_TRUE(report.ok()) << report.text();
}

TEST_F(MainWindowDrawing, DeletingTheOnlyPieceOfAPartRemovesItsGridRow)
{
    t_popup_recorder popups;
    mouse(wxEVT_RIGHT_UP, px(400), py(75));
    ASSERT_EQ(popups.menus().size(), 1u);
    EXPECT_EQ(popups.menus()[0], window->piece_menu);
    // Deleting piece 1, the only piece of the part in grid row 2, removes that row. Row 3's part
    // (100, quantity 5) moves up to row 2, and empty row 1 stays.
    menu_command(delete_piece_command);
    EXPECT_EQ(layout->num_pieces, 1);
    wxGrid* grid = window->parts_grid;
    EXPECT_EQ(utf8(grid->GetCellValue(0, 0)), "300");
    EXPECT_EQ(utf8(grid->GetCellValue(1, 0)), "");
    EXPECT_EQ(utf8(grid->GetCellValue(2, 0)), "100");
    EXPECT_EQ(utf8(grid->GetCellValue(2, 2)), "5");
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
    ASSERT_EQ(g_project->parts->count, 2);
    // Two parts remain, and piece 0 still points to row 0.
    EXPECT_EQ(layout->pieces[0].row_index, 0);
}

TEST_F(MainWindowDrawing, InsertPieceFillsTheRowAfterTheFilledRows)
{
    // The point (600, 250) lies in waste 508..750. The new piece takes the waste's left edge, 508.
    insert_piece_at(px(600), py(250), "150", "120", "shelf");
    ASSERT_EQ(layout->num_pieces, 3);
    EXPECT_DOUBLE_EQ(layout->pieces[2].top_x.to_double(), 508);
    wxGrid* grid = window->parts_grid;
    EXPECT_EQ(utf8(grid->GetCellValue(1, 0)), "");
    // The new part goes into row 4, after the last filled row 3; the empty row 1 is not reused.
    EXPECT_EQ(utf8(grid->GetCellValue(4, 0)), "150");
    EXPECT_EQ(utf8(grid->GetCellValue(4, 1)), "120");
    EXPECT_EQ(utf8(grid->GetCellValue(4, 2)), "3");
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_EQ(g_layout_view.clicked_waste_index, -1);
    const t_check_report report = check_layout(check_layout_of(*layout));
    EXPECT_TRUE(report.ok()) << report.text();
}

// The insert piece dialog goes with its main window and the program forgets
// it: a later window of the same process makes its own instead of showing
// the one destroyed.
TEST_F(MainWindowDrawing, InsertPieceDialogGoesWithItsWindow)
{
    t_popup_recorder popups;
    mouse(wxEVT_RIGHT_UP, px(600), py(250));
    {
        t_dialog_script script;
        // Cancelling only closes the dialog. The program still holds the window in
        // g_insert_piece_window.
        script.expect_action<t_insert_piece_window>([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        menu_command(insert_piece_command);
    }
    ASSERT_NE(g_insert_piece_window, nullptr);
    EXPECT_EQ(g_insert_piece_window->GetParent(), window);
    TearDown();
    // gtest calls TearDown again after the body. With window null, its capture release is skipped,
    // while the global must already be null once the main window is gone.
    window = nullptr;
    EXPECT_EQ(g_insert_piece_window, nullptr);
}

}  // namespace
