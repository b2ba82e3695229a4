// Editing a trimmed sheet in the real window: the layout of a run on a sheet
// with trims, its only piece deleted through the popup's "Delete piece" and
// a new one inserted through "Insert piece": the new piece lands within the
// trims, and the screenshot shows it there.

#include <gtest/gtest.h>

#include <string>

#include "app/main_trvl_window.h"
#include "app/main_window_drawing.h"
#include "app_test_support.h"
#include "data/interface_settings.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"

namespace {

constexpr int origin = 10;
constexpr double scale = 0.5;

// Pixels of layout points at half a pixel per unit from the pixel origin
// (10, 10), y upwards on a board 500 wide.
int px(double x) { return origin + int(x * scale); }
int py(double y) { return origin + int((500 - y) * scale); }

t_mixed_number size_of(const char* text)
{
    t_mixed_number size;
    EXPECT_TRUE(parse_mixed_number(size, text)) << text;
    return size;
}

std::string box_of(const t_placed_part& p)
{
    return "(" + std::string(mixed_number_to_string(p.top_x).c_str()) + ", " +
           mixed_number_to_string(p.top_y).c_str() + ")-(" + mixed_number_to_string(p.bottom_x).c_str() + ", " +
           mixed_number_to_string(p.bottom_y).c_str() + ")";
}

class EditingTrims : public ProgramWindow {
protected:
    void TearDown() override
    {
        g_layout_view.current_layout = nullptr;
        g_layout_view.current_layout_index = -1;
        ProgramWindow::TearDown();
    }
};

TEST_F(EditingTrims, ScreenshotDeleteAndInsertPieceOnATrimmedSheet)
{
    start();
    ASSERT_NE(window, nullptr);
    window->SetSize(0, 0, 1260, 1000);
    window->main_splitter->SetSashPosition(560);
    window->Layout();
    window->Raise();

    // Stock 1000 x 500 with trims top 20, left 30, bottom 20, right 30, one
    // part 300 x 200 that may not turn, kerf 4: the run, as the worker makes
    // it.
    t_parts_list parts;
    t_part part;
    part.length = size_of("300");
    part.width = size_of("200");
    part.quantity = 1;
    part.allow_rotation = 0;
    parts.push_back(part);
    t_stock_list stock;
    t_stock_item item;
    item.length = size_of("1000");
    item.width = size_of("500");
    item.quantity = 1;
    item.grain = 0;
    item.trim.top = size_of("20");
    item.trim.left = size_of("30");
    item.trim.bottom = size_of("20");
    item.trim.right = size_of("30");
    stock.push_back(item);
    fill_grids(parts, stock);
    *g_project->parts = parts;
    *g_project->stock = stock;
    g_project->technical_parameters->rectangular.cutter_thickness = size_of("4");
    g_project->technical_parameters->rectangular.optimization_level = 1;
    ASSERT_EQ(g_project->run_all_optimizations(nullptr).status, 0);
    ASSERT_EQ(g_project->rectangular_results->count(), 1);
    t_sheet_result* layout = g_project->rectangular_results->at(0);
    ASSERT_EQ(layout->num_pieces, 1);
    EXPECT_EQ(box_of(layout->pieces[0]), "(30, 20)-(330, 220)");

    // The layout shown at the fixed view.
    window->fill_results_list();
    g_layout_view.current_layout = layout;
    g_layout_view.current_layout_index = 0;
    g_layout_view.results_from_file = 0;
    g_layout_view.zoom = 20;
    g_layout_view.zoom_base = 20;
    g_layout_view.fit_scale = scale;
    g_interface_settings.settings.move_pieces = 1;
    g_layout_view.accept_state = 1;
    window->update_accept_button();
    window->update_result_buttons();
    process_events(300);
    g_layout_view.fit_scale = scale;
    wxCommandEvent original(wxEVT_BUTTON);
    g_text_line_height = origin;
    window->on_original_clicked(original);
    rebuild_shown_layout(*window);
    process_events(200);

    // Delete piece: the sheet is empty, its waste the area within the trims.
    {
        t_popup_recorder popups;
        mouse(wxEVT_RIGHT_UP, px(180), py(120));
        ASSERT_EQ(popups.menus().size(), 1u);
        EXPECT_EQ(popups.menus()[0], window->piece_menu);
    }
    menu_command(delete_piece_command);
    ASSERT_EQ(layout->num_pieces, 0);
    ASSERT_EQ(layout->num_wastes, 1);
    EXPECT_EQ(utf8(window->parts_grid->GetCellValue(0, 0)), "");

    // Insert piece 100 x 100 into that waste: it lands at the trims' corner.
    insert_piece_at(px(500), py(250), "100", "100", "new");
    ASSERT_EQ(layout->num_pieces, 1);
    EXPECT_EQ(box_of(layout->pieces[0]), "(30, 20)-(130, 120)");
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_waste& w = layout->wastes[i];
        EXPECT_GE(w.top_x.to_double(), 30) << i;
        EXPECT_GE(w.top_y.to_double(), 20) << i;
        EXPECT_LE(w.bottom_x.to_double(), 970) << i;
        EXPECT_LE(w.bottom_y.to_double(), 480) << i;
    }
    EXPECT_EQ(utf8(window->parts_grid->GetCellValue(0, 0)), "100");

    rebuild_shown_layout(*window);
    window->drawing_window->Refresh();
    process_events(300);
    const std::string path = take_screenshot("trimmed_sheet_delete_and_insert_piece");
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
