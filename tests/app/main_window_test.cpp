// The main window as start-up builds it: labels, Accept states, the two
// arrangements, settings commands, the language change, Ctrl+Q and the
// screenshot of the first start.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "app_test_support.h"
#include "data/interface_language_names.h"
#include "data/interface_settings.h"
#include "drawing/drawing.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/about_window_trvl.h"
#include "gui/choose_lang_window.h"
#include "gui/interface_settings_window.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "gui/technical_settings_window.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Converts a toolkit string to UTF-8 so that EXPECT_EQ can compare it with plain string literals.
std::string utf8(const wxString& text) { return text.utf8_string(); }

// A started program whose settings skip the first start; `interface_xml`
// replaces the stored interface settings.
class MainWindow : public ::testing::Test {
protected:
    // The interface settings file is written under the temporary home before start, so the program
    // reads it. The default value skips the first start, and the script with no expectations
    // allows no dialog during start.
    void start(const std::string& interface_xml = "<data><first_start>0</first_start></data>",
               const std::vector<std::string>& arguments = {})
    {
        const std::string settings = home.documents() + "/brenlow/trevalo/settings";
        fs::create_directories(settings);
        write_file(settings + "/interface.xml", interface_xml);
        t_dialog_script script;
        ASSERT_TRUE(start_program(arguments));
        window = g_main_window;
        ASSERT_NE(window, nullptr);
    }
    // Every test ends the program it started, whether it passed or failed.
    void TearDown() override { end_program(); }

    // Each test has its own temporary home, so settings files never carry over between tests.
    t_temp_home home;
    t_main_trvl_window* window = nullptr;
};

TEST_F(MainWindow, LabelsFollowTheTextsAndTheAcceptState)
{
    start();
    EXPECT_EQ(utf8(window->GetTitle()), "Trevalo");
    EXPECT_EQ(utf8(window->start_button->GetLabel()), "Start\n");
    EXPECT_EQ(utf8(window->export_csv_button->GetLabel()), "Export\n");
    EXPECT_EQ(utf8(window->export_dxf_button->GetLabel()), "Export \n");
    EXPECT_EQ(utf8(window->new_parts_button->GetLabel()), "Clear");
    EXPECT_EQ(utf8(window->clear_stock_button->GetLabel()), "Clear");
    // The save-image label is the save-parts label with a line break added.
    EXPECT_EQ(utf8(window->save_image_button->GetLabel()), utf8(window->save_parts_button->GetLabel()) + "\n");
    EXPECT_EQ(utf8(window->parts_copy_item->GetItemLabelText()), "Copy");
    EXPECT_EQ(utf8(window->stock_paste_item->GetItemLabelText()), "Paste");
    EXPECT_EQ(utf8(window->original_button->GetLabel()), "Original");
    EXPECT_EQ(utf8(window->parts_title->GetLabel()), ui_text(216));
    EXPECT_EQ(utf8(window->two_panels_check_box->GetLabel()), ui_text(465));
    EXPECT_EQ(utf8(window->delete_piece_item->GetItemLabelText()), ui_text(73));
    EXPECT_FALSE(window->notebook->IsShown());
    EXPECT_EQ(window->notebook->GetPageCount(), 0u);
    EXPECT_TRUE(window->main_splitter->IsSplit());
    EXPECT_EQ(window->column_menu, nullptr);
    EXPECT_EQ(window->selected_layout_button, nullptr);
    EXPECT_EQ(window->worker, nullptr);
    EXPECT_FALSE(window->timer->IsRunning());
    EXPECT_EQ(window->popup_row, -1);
    EXPECT_EQ(window->results_list_sizer->GetItemCount(), 0u);
    // The shared line height, derived from the font, is positive; the window holds a pointer to it
    // rather than its own copy.
    EXPECT_GT(g_text_line_height, 2);
    EXPECT_EQ(window->text_line_height, &g_text_line_height);
    EXPECT_GT(g_layout_view.screen_ppi_x, 0);

    struct t_case {
        int state;
        const char* label;
        bool enabled;
    };
    // State 0 shows a disabled Accept, 1 an enabled Accept and 2 an enabled Undo Accept; each
    // keeps its bitmap.
    for (const t_case& test : {t_case{0, "Accept\n", false}, t_case{1, "Accept\n", true},
                               t_case{2, "Undo Accept\n", true}}) {
        g_layout_view.accept_state = test.state;
        window->update_accept_button();
        EXPECT_EQ(utf8(window->accept_button->GetLabel()), test.label) << test.state;
        EXPECT_EQ(window->accept_button->IsEnabled(), test.enabled) << test.state;
        EXPECT_TRUE(window->accept_button->GetBitmap().IsOk());
    }
    // Another state changes nothing.
    g_layout_view.accept_state = 7;
    window->update_accept_button();
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Undo Accept\n");
    g_layout_view.accept_state = 0;
}

TEST_F(MainWindow, StoredTwoPanelsShowTwoPagesAndTheBoxSwitchesBack)
{
    start("<data><first_start>0</first_start><interface_layout><two_panels>1</two_panels>"
          "<BasicDataWidth>450</BasicDataWidth></interface_layout></data>");
    // The stored two-panel setting puts the data and results panels on two notebook pages and
    // hides the splitter.
    ASSERT_EQ(g_interface_settings.layout->two_panels, 1);
    EXPECT_TRUE(window->two_panels_check_box->GetValue());
    ASSERT_EQ(window->notebook->GetPageCount(), 2u);
    EXPECT_EQ(utf8(window->notebook->GetPageText(0)), "Data");
    EXPECT_EQ(utf8(window->notebook->GetPageText(1)), "Results");
    EXPECT_EQ(window->notebook->GetSelection(), 0);
    EXPECT_EQ(window->notebook->GetPage(0), window->data_panel);
    EXPECT_TRUE(window->notebook->IsShown());
    EXPECT_FALSE(window->main_splitter->IsShown());

    // Shown again: still two pages, and the grids keep what was typed.
    window->parts_grid->SetCellValue(0, 4, wxT("typed"));
    // Hiding and showing the window must not add the pages again or refill the grids.
    window->Hide();
    window->Show();
    process_events(50);
    EXPECT_EQ(window->notebook->GetPageCount(), 2u);
    EXPECT_EQ(utf8(window->parts_grid->GetCellValue(0, 4)), "typed");

    // Wide enough for the stored sash (without a window manager the window
    // is not maximised).
    window->SetSize(1200, 900);
    process_events(50);
    window->two_panels_check_box->SetValue(false);
    // The box is unticked first and then sent the event a user's click would send, so the handler
    // sees the new value.
    wxCommandEvent untick(wxEVT_CHECKBOX, window->two_panels_check_box->GetId());
    untick.SetEventObject(window->two_panels_check_box);
    untick.SetInt(0);
    window->two_panels_check_box->HandleWindowEvent(untick);
    process_events(50);
    EXPECT_EQ(window->notebook->GetPageCount(), 0u);
    EXPECT_FALSE(window->notebook->IsShown());
    EXPECT_TRUE(window->main_splitter->IsShown());
    ASSERT_TRUE(window->main_splitter->IsSplit());
    EXPECT_EQ(window->main_splitter->GetWindow1(), window->data_panel);
    EXPECT_EQ(window->main_splitter->GetWindow2(), window->results_panel);
    // The splitter comes back with the stored BasicDataWidth of 450 as its sash.
    EXPECT_EQ(window->main_splitter->GetSashPosition(), 450);
    // Unticking again changes nothing.
    window->apply_two_panels(0);
    EXPECT_EQ(window->main_splitter->GetSashPosition(), 450);
    // And ticking puts both halves on pages once.
    window->apply_two_panels(1);
    window->apply_two_panels(1);
    EXPECT_EQ(window->notebook->GetPageCount(), 2u);
}

TEST_F(MainWindow, TechnicalSettingsOkClearsTheResultsCancelKeepsThem)
{
    const std::string project = home.path() + "/x.XML";
    write_project_with_results(project);
    start("<data><first_start>0</first_start></data>", {project});
    ASSERT_GT(g_project->rectangular_results->count(), 0);
    ASSERT_TRUE(window->statistics_button->IsEnabled());

    {
        t_dialog_script script;
        // Cancel leaves the results and the Statistics button as they were.
        script.expect_code<t_technical_settings_window>(wxID_CANCEL);
        click_button(window->technical_settings_button);
    }
    EXPECT_GT(g_project->rectangular_results->count(), 0);
    EXPECT_TRUE(window->statistics_button->IsEnabled());

    const double thickness_before = g_project->technical_parameters->rectangular.cutter_thickness.whole;
    // Accept state is set to 1 so that its reset to 0 by OK can be seen.
    g_layout_view.accept_state = 1;
    {
        t_dialog_script script;
        script.expect_code<t_technical_settings_window>(wxID_OK);
        click_button(window->technical_settings_button);
    }
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());
    for (wxButton* button : {window->save_image_button, window->export_csv_button, window->export_dxf_button,
                             window->print_layouts_button, window->print_preview_button, window->statistics_button})
        EXPECT_FALSE(button->IsEnabled());
    // OK without edits keeps the cutter thickness; only the results and the buttons depending on
    // them are cleared.
    EXPECT_EQ(g_project->technical_parameters->rectangular.cutter_thickness.whole, thickness_before);
}

// Interface settings OK with a much larger drawing font: the shown layout is
// built with it and fitted anew to the window with the new line height, and
// the drawing starts at the new margin.
TEST_F(MainWindow, InterfaceSettingsOkRefitsTheShownLayout)
{
    const std::string project = home.path() + "/x.xml";
    write_project_with_results(project);
    start("<data><first_start>0</first_start></data>", {project});
    window->SetSize(1100, 800);
    process_events(100);
    const t_sheet_result* layout = g_layout_view.current_layout;
    ASSERT_NE(layout, nullptr);
    const int32_t line_before = g_text_line_height;
    const double fit_before = g_layout_view.fit_scale;
    // The drawing's margin equals the line height, so it must follow the new font after OK.
    ASSERT_EQ(g_layout_view.origin_x, line_before);

    t_interface_settings_data& settings = g_interface_settings.settings;
    settings.font = t_font_info("DejaVu Sans", 36, 1, 0);
    {
        t_dialog_script script;
        script.expect_code<t_interface_settings_window>(wxID_OK);
        click_button(window->interface_settings_button);
    }
    // "W" in the new font, plus 4.
    wxFont font;
    font_info_to_wx_font(font, settings.font);
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    EXPECT_EQ(g_text_line_height, dc.GetTextExtent(wxT("W")).GetHeight() + 4);
    EXPECT_GT(g_text_line_height, line_before + 20);

    // Fitted for the window's drawing area less the new margin.
    t_drawing fresh;
    // A fresh drawing of the same layout is built with the new settings and fitted to the same
    // area and margin; the shown fit must be equal to it.
    build_layout_drawing(*layout, fresh, settings);
    const wxSize area = window->drawing_window->GetClientSize();
    double expected_fit = 0;
    fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, expected_fit, fresh);
    EXPECT_DOUBLE_EQ(g_layout_view.fit_scale, expected_fit);
    EXPECT_LT(g_layout_view.fit_scale, fit_before);
    // The shown scale is zoom × fit_scale / zoom_base, so it follows the new fit with the same
    // zoom.
    EXPECT_DOUBLE_EQ(g_layout_view.scale, g_layout_view.zoom * g_layout_view.fit_scale / g_layout_view.zoom_base);
    EXPECT_EQ(g_layout_view.origin_x, g_text_line_height);
    EXPECT_EQ(g_layout_view.origin_y, g_text_line_height);
    EXPECT_EQ(g_layout_view.current_layout, layout);
    // The texts are those of the new font.
    int texts = 0;
    // Layers and their texts are linked lists; every text reached must carry the new face, and at
    // least one must exist.
    for (t_list_node* node = g_layout_view.drawing.layers.head; node != nullptr; node = node->next) {
        const t_drawing_layer* layer = static_cast<const t_drawing_layer*>(node->item);
        for (t_list_node* text = layer->texts.head; text != nullptr; text = text->next) {
            const t_drawing_text* item = static_cast<const t_drawing_text*>(text->item);
            EXPECT_STREQ(item->font.name, "DejaVu Sans");
            ++texts;
        }
    }
    EXPECT_GT(texts, 0);
}

// The grid font of the settings reaches both grids, their labels and their
// filled cells: at start, in rows filled later, and after Interface settings
// OK.
TEST_F(MainWindow, GridFontReachesBothGrids)
{
    const std::string project = home.path() + "/x.xml";
    write_project_with_results(project);
    start("<data><first_start>0</first_start><interface_settings><font_grid><name>DejaVu Serif</name><size>15</size>"
          "<bold>1</bold><italic>0</italic></font_grid></interface_settings></data>",
          {project});
    // For each grid, the default cell font, label font and the font of a filled cell in `row` must
    // all match. The cell is asserted non-empty, so the cell check covers a filled one.
    auto expect_font = [&](const char* face, int size, bool bold, bool italic, int row) {
        for (wxGrid* grid : {static_cast<wxGrid*>(window->parts_grid), static_cast<wxGrid*>(window->stock_grid)}) {
            SCOPED_TRACE(grid == window->parts_grid ? "parts" : "stock");
            ASSERT_FALSE(grid->GetCellValue(row, 0).empty());
            for (const wxFont& font : {grid->GetDefaultCellFont(), grid->GetLabelFont(), grid->GetCellFont(row, 0)}) {
                EXPECT_EQ(utf8(font.GetFaceName()), face);
                EXPECT_EQ(font.GetPointSize(), size);
                EXPECT_EQ(font.GetWeight() == wxFONTWEIGHT_BOLD, bold);
                EXPECT_EQ(font.GetStyle() == wxFONTSTYLE_ITALIC, italic);
            }
        }
    };
    expect_font("DejaVu Serif", 15, true, false, 0);

    // Only the grid font changes; OK must push it to both grids and their labels.
    g_interface_settings.settings.font_grid = t_font_info("Liberation Sans", 11, 1, 0);
    {
        t_dialog_script script;
        script.expect_code<t_interface_settings_window>(wxID_OK);
        click_button(window->interface_settings_button);
    }
    expect_font("Liberation Sans", 11, false, true, 1);

    // Rows filled afterwards take it too.
    t_cutting_project sample;
    // Refilling both grids from sample data shows that rows filled later also take the current
    // grid font.
    sample.make_sample_data();
    window->parts_grid->clear_cells();
    window->parts_grid->list_to_grid(*sample.parts);
    window->stock_grid->clear_cells();
    window->stock_grid->list_to_grid(*sample.stock);
    expect_font("Liberation Sans", 11, false, true, 1);
}

// The texts after applying `first` then `second` through the interface
// settings dialog must be those of English followed by `second`.
TEST_F(MainWindow, LanguageChangeStartsFromEnglish)
{
    start();
    std::vector<const char*> present;
    // Only languages with a table that can be loaded are tried.
    for (const char* name : interface_language_names) {
        const t_language_table* table = find_language_table(name);
        if (table != nullptr && table->load != nullptr)
            present.push_back(name);
    }
    ASSERT_FALSE(present.empty());

    // Picks the language in the settings dialog and closes it with OK, as a user would.
    auto choose = [&](const char* language) {
        t_dialog_script script;
        script.expect_action<t_interface_settings_window>([language](wxDialog& dialog) {
            auto& settings = static_cast<t_interface_settings_window&>(dialog);
            EXPECT_TRUE(settings.language_choice->SetStringSelection(wxString::FromUTF8(language))) << language;
            return static_cast<int>(wxID_OK);
        });
        click_button(window->interface_settings_button);
    };
    auto snapshot = [] {
        std::vector<std::string> texts;
        // Every entry from 0 to ui_text_last_entry is read, so the snapshot covers the whole text
        // table.
        for (int entry = 0; entry <= ui_text_last_entry; ++entry)
            texts.push_back(ui_text(entry));
        return texts;
    };
    // For every ordered pair, the texts after choosing first and then second must equal English
    // with second applied on top. An entry that second lacks therefore reads as English, not as
    // first's.
    for (const char* first : present) {
        for (const char* second : present) {
            SCOPED_TRACE(std::string(first) + " then " + second);
            choose(first);
            choose(second);
            const std::vector<std::string> shown = snapshot();
            apply_language("English");
            apply_language(second);
            EXPECT_TRUE(shown == snapshot());
            EXPECT_STREQ(g_interface_settings.settings.language.data, second);
            EXPECT_EQ(utf8(window->parts_title->GetLabel()), ui_text(216));
        }
    }
    EXPECT_GT(g_text_line_height, 4);
}

TEST_F(MainWindow, AboutShowsTheProgramVersion)
{
    start();
    t_dialog_script script;
    script.expect_code<t_about_window_trvl>(wxID_OK);
    click_button(window->about_button);
    ASSERT_NE(g_about_window, nullptr);
    EXPECT_EQ(utf8(g_about_window->version_line->GetLabel()), "2021.09.27.0");
    // The about window is a child of the main window.
    EXPECT_EQ(g_about_window->GetParent(), window);
}

// The fixture is not used: closing the window clears g_main_window, and the program is ended here
// once the close has been seen.
TEST(MainWindowFocus, CtrlQClosesTheWindowLikeItsCloseBox)
{
    t_temp_home home;
    const std::string settings = home.documents() + "/brenlow/trevalo/settings";
    fs::create_directories(settings);
    write_file(settings + "/interface.xml", "<data><first_start>0</first_start></data>");
    {
        t_dialog_script script;
        ASSERT_TRUE(start_program());
    }
    ASSERT_NE(g_main_window, nullptr);
    g_main_window->Raise();
    g_main_window->start_button->SetFocus();
    process_events(300);
    wxUIActionSimulator keys;
    // Without a window manager the keys go to the window under the pointer.
    keys.MouseMove(g_main_window->start_button->GetScreenRect().GetPosition() + wxPoint(5, 5));
    process_events(100);
    keys.Char('q', wxMOD_CONTROL);
    // Idle processing runs in each loop so the window's deferred destruction completes and clears
    // g_main_window.
    const bool closed = run_events_until([] {
        wxTheApp->ProcessIdle();
        return g_main_window == nullptr;
    }, 5000);
    EXPECT_TRUE(closed) << "Ctrl+Q did not close the window";
    end_program();
}

TEST(MainWindowScreenshot, MaximisedFirstStart)
{
    // Without interface settings the first start asks for a language, which is answered with
    // English.
    t_window_manager manager;
    t_temp_home home;
    {
        t_dialog_script script;
        script.expect_action<t_choose_lang_window>([](wxDialog& dialog) { return choose_language(dialog, "English"); });
        ASSERT_TRUE(start_program());
    }
    // The wait for maximising runs only when a window manager is running, since without one the
    // window is not maximised.
    if (manager.running()) {
        EXPECT_TRUE(run_events_until([] { return g_main_window->IsMaximized(); }, 5000));
    }
    process_events(500);
    // The parts grid starts with 8 columns, each with a label.
    EXPECT_EQ(g_main_window->parts_grid->GetNumberCols(), 8);
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(g_main_window->parts_grid->GetColLabelValue(column).empty()) << column;
    const std::string path = take_screenshot("main_window_first_start");
    end_program();
    // An empty path means no screenshot could be taken. The program is already ended, so the skip
    // leaves nothing running.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
