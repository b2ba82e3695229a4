// Start, the worker thread behind the progress dialog, the timer's end of a
// run with its summary message, the list of layouts and the drawing; the
// one-run rule.

#include <gtest/gtest.h>

#include <string>

#include <wx/tglbtn.h>

#include "app/main_trvl_window.h"
#include "app/nesting_thread.h"
#include "app/run_summary_message.h"
#include "app/trvl_app.h"
#include "app_test_support.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

// Settings with first_start 0 and two_panels 1. With these the main window puts its grids and its
// results on two notebook pages, which the first test checks before it runs.
const char* two_pages_settings = "<data><first_start>0</first_start><interface_layout><two_panels>1</two_panels>"
                                 "</interface_layout></data>";

// Keeps only the toggle buttons among the results sizer's children, in sizer order. The
// dynamic_cast drops any other child, including a sizer item whose GetWindow is null.
std::vector<wxToggleButton*> layout_buttons(t_main_trvl_window* window)
{
    std::vector<wxToggleButton*> buttons;
    for (wxSizerItem* item : window->results_list_sizer->GetChildren())
        if (wxToggleButton* button = dynamic_cast<wxToggleButton*>(item->GetWindow()))
            buttons.push_back(button);
    return buttons;
}

// The layout buttons: "# n", "  (qx)" for a quantity of 2 or more, the tool
// tip "Quantity:q", identifiers 0, 1, ...
void expect_listed_layouts(t_main_trvl_window* window)
{
    const t_sheet_result_list& layouts = *g_project->rectangular_results;
    const std::vector<wxToggleButton*> buttons = layout_buttons(window);
    // The counts must match before the loop indexes buttons[i]. ASSERT returns from this void
    // helper, so a mismatch stops the checks here.
    ASSERT_EQ((int)buttons.size(), layouts.count());
    for (int i = 0; i < layouts.count(); ++i) {
        const int quantity = layouts.at(i)->quantity;
        std::string label = "# " + std::to_string(i + 1);
        // For example, the third layout with quantity 3 gives "# 3  (3x)", and with quantity 1
        // just "# 3". There are two spaces before the bracket.
        if (quantity >= 2)
            label += "  (" + std::to_string(quantity) + "x)";
        EXPECT_EQ(utf8(buttons[i]->GetLabel()), label);
        EXPECT_EQ(utf8(buttons[i]->GetToolTipText()), "Quantity:" + std::to_string(quantity));
        EXPECT_EQ(buttons[i]->GetId(), i);
        // After a run only the first button is pressed.
        EXPECT_EQ(buttons[i]->GetValue(), i == 0) << i;
    }
    EXPECT_EQ(window->selected_layout_button, buttons[0]);
}

using OptimisationRun = ProgramWindow;

TEST_F(OptimisationRun, SampleOnTwoPagesListsTheLayoutsAndDrawsTheFirst)
{
    start(two_pages_settings);
    ASSERT_EQ(window->notebook->GetPageCount(), 2u);
    fill_sample();
    // No message boxes are expected, so an empty result means the run ended without a summary
    // message.
    EXPECT_TRUE(run_start().empty());

    // The progress dialog outlives the run, hidden, with the main window as its parent.
    ASSERT_NE(g_progress_dialog_window, nullptr);
    EXPECT_EQ(utf8(g_progress_dialog_window->GetTitle()), "Optimizing...");
    EXPECT_FALSE(g_progress_dialog_window->IsShown());
    EXPECT_EQ(g_progress_dialog_window->GetParent(), window);
    // When click_button returns, the run has fully ended: the timer has stopped, the project is
    // released and the worker is reset.
    EXPECT_TRUE(g_layout_view.is_optimization_done());
    EXPECT_FALSE(window->timer->IsRunning());
    EXPECT_FALSE(g_project->is_run_active());
    EXPECT_EQ(window->worker, nullptr);

    // At least two layouts are needed for the clicks on the second button below.
    ASSERT_GT(g_project->rectangular_results->count(), 1);
    expect_listed_layouts(window);
    EXPECT_EQ(g_layout_view.current_layout, g_project->rectangular_results->at(0));
    EXPECT_EQ(g_layout_view.current_layout_index, 0);
    EXPECT_GT(g_layout_view.drawing.layers.count, 0);
    EXPECT_EQ(g_layout_view.zoom, g_layout_view.zoom_base);
    EXPECT_GT(g_layout_view.fit_scale, 0.0);
    // A freshly drawn layout starts at the base zoom, with its scale equal to the fitted scale.
    EXPECT_DOUBLE_EQ(g_layout_view.scale, g_layout_view.fit_scale);
    EXPECT_EQ(g_layout_view.accept_state, 1);
    EXPECT_EQ(utf8(window->accept_button->GetLabel()), "Accept\n");
    EXPECT_TRUE(window->accept_button->IsEnabled());
    EXPECT_TRUE(window->statistics_button->IsEnabled());
    // With two pages, a finished run switches to the results page at index 1.
    EXPECT_EQ(window->notebook->GetSelection(), 1);

    // The second layout; clicking it again keeps it pressed with the view
    // reset.
    std::vector<wxToggleButton*> buttons = layout_buttons(window);
    // The first pass sets the button on, as wx does for a click on a released button. The second
    // sets it off, as for a click on a pressed one, and the handler must press it again. Zoom is
    // set to 7 before each pass so that the reset to zoom_base can be seen.
    for (int click = 0; click < 2; ++click) {
        g_layout_view.zoom = 7;
        // The event id 1 matches the button's identifier, which is its layout index.
        wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, 1);
        toggle.SetEventObject(buttons[1]);
        buttons[1]->SetValue(click == 0);
        buttons[1]->HandleWindowEvent(toggle);
        EXPECT_TRUE(buttons[1]->GetValue());
        EXPECT_FALSE(buttons[0]->GetValue());
        EXPECT_EQ(window->selected_layout_button, buttons[1]);
        EXPECT_EQ(g_layout_view.current_layout, g_project->rectangular_results->at(1));
        EXPECT_EQ(g_layout_view.zoom, g_layout_view.zoom_base);
    }

    // Leaving the results page and coming back shows the same layout.
    window->notebook->SetSelection(0);
    // Returning to the results page must not reselect the first layout.
    window->notebook->SetSelection(1);
    EXPECT_EQ(g_layout_view.current_layout_index, 1);

    // A new size refits the drawing.
    for (const wxSize size : {wxSize(400, 300), wxSize(240, 500)}) {
        window->drawing_window->SetSize(size);
        // Processing events lets the size event reach the drawing's handler before the scale is
        // read.
        process_events(200);
        const wxSize area = window->drawing_window->GetClientSize();
        double expected = 0;
        // The expected value comes from the same fit function, called with the new client area.
        // The check is therefore that the view refitted, not that it reached a fixed number.
        fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, expected, g_layout_view.drawing);
        EXPECT_DOUBLE_EQ(g_layout_view.fit_scale, expected);
        EXPECT_DOUBLE_EQ(g_layout_view.scale, g_layout_view.fit_scale);
    }
}

// A part of 3000 by 3000 is placed one row below the sample's last filled row, leaving one empty
// row between them.
TEST_F(OptimisationRun, UnplacedPartAfterAnEmptyRowGreysOnlyItsRow)
{
    start();
    fill_sample();
    const int filled = filled_parts_rows();
    t_part big;
    big.length = 3000;
    big.width = 3000;
    big.quantity = 1;
    big.use_it = 1;
    window->parts_grid->put_part_in_row(big, filled + 1);  // one empty row above it

    // Exactly one Info box, with ui_text(202), the text that run_summary_message gives for status
    // 9.
    const std::vector<t_message_box_record> boxes = run_start(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, ui_text(202));
    EXPECT_EQ(boxes[0].caption, "Info");
    EXPECT_EQ(boxes[0].buttons & wxOK, wxOK);
    // Rows 0 through filled+1 are checked. Only the large part's row is greyed; the sample rows
    // and the empty row are not.
    for (int row = 0; row <= filled + 1; ++row)
        EXPECT_EQ(parts_row_grey(row), row == filled + 1) << row;
    EXPECT_GT(g_project->rectangular_results->count(), 0);
    expect_listed_layouts(window);
    // Side by side: no page to switch, the first layout shown by the list.
    EXPECT_EQ(window->notebook->GetPageCount(), 0u);
    EXPECT_EQ(g_layout_view.current_layout, g_project->rectangular_results->at(0));
}

// Whole-number lengths are mixed with one fraction, in list position 3. The stock length 2440.5,
// in grid row index 1, is shown as row # 2.
TEST_F(OptimisationRun, MixedNotationsNameTheGridRows)
{
    start();
    fill_sample();
    window->parts_grid->clear_cells();
    const t_grid_columns parts = window->parts_grid->columns();
    const char* lengths[] = {"100", "200", "10 1/2", "300"};
    for (int row = 0; row < 4; ++row) {
        window->parts_grid->SetCellValue(row, parts.length, lengths[row]);
        window->parts_grid->SetCellValue(row, parts.width, "50");
        window->parts_grid->SetCellValue(row, parts.quantity, "1");
    }
    window->stock_grid->SetCellValue(1, window->stock_grid->columns().length, "2440.5");

    const std::vector<t_message_box_record> boxes = run_start(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message,
              "You cannot mix fractional values with real values! STOCK row # 2=2440.500000 PIECES row # 3=10 1/2 ");
    EXPECT_EQ(boxes[0].caption, "Info");
    // The refused run leaves no results, accept_state 0 and Accept disabled.
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());

    // With an empty row above the fraction the message names its grid row.
    window->parts_grid->InsertRows(2, 1);
    // Inserting an empty row at index 2 moves the fraction to grid row index 3. The message must
    // now say row # 4, the grid row, rather than its list position 3.
    const std::vector<t_message_box_record> again = run_start(1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].message,
              "You cannot mix fractional values with real values! STOCK row # 2=2440.500000 PIECES row # 4=10 1/2 ");
}

// A size that no power of ten makes a whole number within the engines' range:
// the run ends with status 8, whose message names the size, and no layout.
TEST_F(OptimisationRun, SizeThatCannotBeScaledEndsWithItsMessage)
{
    // Status 8 test. The part is 1 by 100 and the sheet is 2440 by 1220, before the part's length
    // cell is retyped.
    start();
    t_parts_list parts;
    t_part part;
    part.length = t_mixed_number(1);
    part.width = t_mixed_number(100);
    part.quantity = 1;
    parts.push_back(part);
    t_stock_list stock;
    t_stock_item sheet;
    sheet.length = t_mixed_number(2440);
    sheet.width = t_mixed_number(1220);
    sheet.quantity = 1;
    stock.push_back(sheet);
    fill_grids(parts, stock);
    // As typed: seven decimals.
    window->parts_grid->SetCellValue(0, window->parts_grid->columns().length, wxT("0.3333333"));

    // One box is expected, with only an OK button.
    const std::vector<t_message_box_record> boxes = run_start(1);
    ASSERT_EQ(boxes.size(), 1u);
    // The value named is 2440, the sheet length, not the retyped 0.3333333.
    EXPECT_EQ(boxes[0].message, "The number is too big or it has too many digits after decimal separator!: 2440");
    EXPECT_EQ(boxes[0].caption, "Info");
    EXPECT_EQ(boxes[0].buttons, wxOK);
    EXPECT_EQ(g_project->get_run_summary().status, 8);
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_TRUE(layout_buttons(window).empty());
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->accept_button->IsEnabled());
    // No run placed anything, so no row is greyed.
    EXPECT_FALSE(parts_row_grey(0));
}

// Start on an empty parts grid must clear the previous results silently.
TEST_F(OptimisationRun, EmptyPartsGridClearsTheResultsWithoutARun)
{
    start();
    fill_sample();
    run_start();
    ASSERT_GT(g_project->rectangular_results->count(), 0);
    window->parts_grid->clear_cells();
    // The script has no expectations, so a progress dialog or a message box would fail here.
    t_dialog_script script;  // any dialog fails the test
    click_button(window->start_button);
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_TRUE(layout_buttons(window).empty());
    EXPECT_EQ(g_layout_view.current_layout, nullptr);
    EXPECT_FALSE(window->timer->IsRunning());
    EXPECT_FALSE(window->statistics_button->IsEnabled());
}

TEST_F(OptimisationRun, ThreadThatCannotStartEndsTheRunAndStartWorksAgain)
{
    start();
    fill_sample();
    {
        // While no_thread lives, creating the worker thread is expected to fail with
        // wxTHREAD_NO_RESOURCE. Start then logs exactly one error naming the analyzer.
        t_print_and_thread_stand_in no_thread(false, wxTHREAD_NO_RESOURCE);
        t_log_capture log;
        t_dialog_script script;  // no progress dialog
        click_button(window->start_button);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("Can't create the analyzer!"), std::string::npos) << log.errors()[0];
    }
    // After the failure the state must match a normal end, or the second run_start below would be
    // refused as a run still active.
    EXPECT_EQ(window->worker, nullptr);
    EXPECT_FALSE(g_project->is_run_active());
    EXPECT_TRUE(g_layout_view.is_optimization_done());
    EXPECT_FALSE(window->timer->IsRunning());
    EXPECT_EQ(g_layout_view.accept_state, 0);

    run_start();
    EXPECT_GT(g_project->rectangular_results->count(), 0);
    expect_listed_layouts(window);
}

// While a run holds the project, every command that would change its lists
// or results is refused.
TEST_F(OptimisationRun, CommandsAreRefusedWhileARunIsActive)
{
    start();
    fill_sample();
    run_start();
    const int layouts = g_project->rectangular_results->count();
    ASSERT_GT(layouts, 0);
    // The flag is set so that the check after the clicks shows it untouched by the refused save
    // and new commands.
    window->parts_grid->modified = 1;
    // A parts file is written to the home folder. The empty script fails any file dialog, and
    // filled_parts_rows must stay the same.
    const std::string file = home.path() + "/three.csv";
    write_file(file, "1;2;3;\n4;5;6;\n7;8;9;\n");
    const int parts_rows = filled_parts_rows();

    // begin_run takes the project as a run would, with no worker and no timer. end_run must follow
    // so that the results and buttons can be checked afterwards.
    ASSERT_TRUE(g_project->begin_run());
    {
        t_dialog_script script;  // nothing may show a dialog
        for (wxButton* button : {window->start_button, window->load_parts_button, window->new_parts_button,
                                 window->append_parts_button, window->clear_stock_button, window->save_parts_button,
                                 window->save_parts_as_button, window->technical_settings_button})
            click_button(button);
    }
    EXPECT_FALSE(window->timer->IsRunning());
    EXPECT_EQ(filled_parts_rows(), parts_rows);
    EXPECT_FALSE(window->stock_grid->GetCellValue(0, 0).empty());
    EXPECT_EQ(window->parts_grid->modified, 1);
    g_project->end_run();
    // The refused Start cleared nothing: the layouts and their buttons are as before.
    EXPECT_EQ(g_project->rectangular_results->count(), layouts);
    EXPECT_EQ((int)layout_buttons(window).size(), layouts);
}

// Many parts at a high level: a run of seconds, cancelled at once; the main
// window takes input while the worker goes on, and shows the end.
TEST_F(OptimisationRun, CancelledRunShowsItsEndAndRefusesCommandsMeanwhile)
{
    start();
    fill_long_run();
    {
        t_dialog_script script;
        // The progress dialog answers Cancel at once instead of running modally.
        script.expect_code<t_progress_dialog_window>(wxID_CANCEL);
        click_button(window->start_button);
    }
    // Start returned with the dialog's Cancel; the stop was asked for.
    EXPECT_TRUE(window->timer->IsRunning());
    // This block is guarded because the worker may already have finished before this point.
    if (g_project->is_run_active()) {
        t_dialog_script script;
        click_button(window->start_button);
        click_button(window->new_parts_button);
        click_button(window->technical_settings_button);
        // 60 is the number of rows fill_long_run wrote; the refused New leaves them in place.
        EXPECT_EQ(filled_parts_rows(), 60);
    }
    // A run stopped early may leave parts unplaced: then its end says so.
    t_any_message_boxes boxes;
    // The end comes from the timer; the loop pumps events until the timer stops, bounded by 60000
    // in run_events_until's unit.
    const bool ended = run_events_until([&] { return !window->timer->IsRunning(); }, 60000);
    ASSERT_TRUE(ended);
    for (const std::string& message : boxes.messages)
        EXPECT_EQ(message, ui_text(202));
    EXPECT_EQ(window->worker, nullptr);
    EXPECT_FALSE(g_project->is_run_active());
    // Accept is on only if the cancelled run kept at least one layout.
    EXPECT_EQ(g_layout_view.accept_state, g_project->rectangular_results->count() > 0 ? 1 : 0);
    EXPECT_EQ((int)layout_buttons(window).size(), g_project->rectangular_results->count());
}

TEST(RunSummaryMessage, PlacesOfRowsAndParameters)
{
    apply_language("English");
    t_mixed_number quarter(0, 1, 4);
    // Negative codes name optimisation parameters: -11 gives Cut thickness for the real value, and
    // -4 gives Minimal useful size for the fraction. The real value comes first in the message.
    EXPECT_STREQ(format_mixed_values_message(-11, -4, quarter, 4, 2, 0.5).c_str(),
                 "You cannot mix fractional values with real values! Cut thickness=0.500000 Minimal useful size=0 1/4 ");
    t_mixed_number half(10, 1, 2);
    // With 4 parts and 2 stock items, positions count parts first (0 to 3) and then stock (4 and
    // 5). Position 5 is stock index 1, shown as STOCK row # 2, and position 2 is parts index 2,
    // shown as PIECES row # 3.
    EXPECT_STREQ(format_mixed_values_message(5, 2, half, 4, 2, 2440.5).c_str(),
                 "You cannot mix fractional values with real values! STOCK row # 2=2440.500000 PIECES row # 3=10 1/2 ");
    // Grid rows in place of list positions.
    t_listed_rows rows;
    rows.parts = {0, 1, 3, 4};
    rows.stock = {2, 5};
    // With rows given, list indexes map to grid rows. Stock index 1 maps to 5 (row # 6) and parts
    // index 2 maps to 3 (row # 4).
    EXPECT_STREQ(format_mixed_values_message(5, 2, half, 4, 2, 2440.5, rows).c_str(),
                 "You cannot mix fractional values with real values! STOCK row # 6=2440.500000 PIECES row # 4=10 1/2 ");
    // Beyond the lists an optimisation parameter; -7 and -100 add nothing.
    EXPECT_STREQ(format_mixed_values_message(6, 7, half, 4, 2, 0.25).c_str(),
                 "You cannot mix fractional values with real values! An optimization parameter is a real "
                 "number.=0.250000 An optimization parameter is fractional number.=10 1/2 ");
    EXPECT_STREQ(format_mixed_values_message(-7, -100, half, 4, 2, 0.25).c_str(),
                 "You cannot mix fractional values with real values! ");
    const struct {
        int code;
        const char* label;
    } labels[] = {{-1, "Cut thickness"},        {-2, "Maximal cut length"},      {-3, "Minimal break size"},
                  {-4, "Minimal useful size"},  {-5, "Tolerance for height"},    {-6, "Tolerance for edge bands"},
                  {-12, "Minimal useful size"}, {-13, "The range for waste"},    {-14, "The range for waste"}};
    // Each code is used for the real value, with -100 for the fraction so it adds nothing. The
    // heading is ui_text(400).
    for (const auto& entry : labels)
        EXPECT_EQ(std::string(format_mixed_values_message(entry.code, -100, half, 1, 1, 1.5).c_str()),
                  std::string(ui_text(400)) + " " + entry.label + "=1.500000 ")
            << entry.code;

    t_run_summary summary;
    // A default summary gives no message.
    EXPECT_EQ(run_summary_message(summary, 1, 1), "");
    summary.status = 8;
    summary.size_values[0] = t_mixed_number(12, 3, 8);
    // Status 8 appends the first size value, written as a mixed number.
    EXPECT_EQ(run_summary_message(summary, 1, 1),
              "The number is too big or it has too many digits after decimal separator!: 12 3/8");
    summary.status = 9;
    EXPECT_EQ(run_summary_message(summary, 1, 1), ui_text(202));
}

// What the user sees after the sample run on the first start: the list of
// layouts beside the drawing of the first.
TEST(OptimisationRunScreenshot, SampleRunShowsTheListAndTheFirstLayout)
{
    t_window_manager manager;
    t_temp_home home;
    start_first_maximised(manager);
    t_main_trvl_window* window = g_main_window;
    ASSERT_NE(window, nullptr);
    run_with_progress();
    ASSERT_GT(g_project->rectangular_results->count(), 0);
    expect_listed_layouts(window);
    EXPECT_EQ(g_layout_view.current_layout, g_project->rectangular_results->at(0));
    // The drawing is fitted to the window as it is now.
    const wxSize area = window->drawing_window->GetClientSize();
    double expected = 0;
    fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, expected, g_layout_view.drawing);
    EXPECT_DOUBLE_EQ(g_layout_view.fit_scale, expected);
    const std::string path = take_screenshot("main_window_sample_run");
    end_program();
    // An empty screenshot path is taken to mean no display. The test is skipped only after the
    // checks above have run.
    if (path.empty())
        GTEST_SKIP() << "no display";
}

}  // namespace
