// The main window's grid handlers in a real window: cell clicks, cell
// checks with real keys, the row and column menus, sorting, pasting, the
// part colour, and the refusals while a run is active.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "app/main_trvl_window.h"
#include "app_test_support.h"
#include "data/interface_language_names.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_view.h"
#include "gui/grid_cell_table.h"
#include "gui/grid_model/grid_rows.h"
#include "gui/insert_piece_window.h"
#include "gui/parts_grid.h"
#include "gui/sort_options_dialog.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

// Default column indices of both grids.
constexpr int length_column = 0;
constexpr int width_column = 1;
constexpr int quantity_column = 2;
constexpr int grain_column = 3;
constexpr int color_column = 6;
constexpr int use_it_column = 7;

// Each test gets a started main window whose two grids are emptied. The parts-modified flag is
// reset and the Save button disabled, so any later change to either can only come from the handler
// under test.
class MainWindowGrids : public ProgramWindow {
protected:
    // clear_cells runs before the flag and the button are reset, so whatever the clearing does to
    // them is undone and every test starts from the same state.
    void SetUp() override
    {
        start();
        ASSERT_NE(window, nullptr);
        window->parts_grid->clear_cells();
        window->stock_grid->clear_cells();
        window->parts_grid->modified = 0;
        window->save_parts_button->Enable(false);
    }
    // run_active is cleared before the base teardown ends the program. A test whose ASSERT returns
    // early after setting it therefore does not leave the project marked as running.
    void TearDown() override
    {
        if (g_project != nullptr)
            g_project->run_active = 0;
        ProgramWindow::TearDown();
    }

    // A row of the parts grid: length, width, quantity, use-it "1".
    void put_row(wxGrid* grid, int row, const char* length, const char* width, const char* quantity)
    {
        // The use-it column gets "1" so the row counts as used; tests that need an unused row
        // overwrite that cell afterwards.
        grid->SetCellValue(row, length_column, wxString::FromUTF8(length));
        grid->SetCellValue(row, width_column, wxString::FromUTF8(width));
        grid->SetCellValue(row, quantity_column, wxString::FromUTF8(quantity));
        grid->SetCellValue(row, use_it_column, wxT("1"));
    }

    // Results as a finished run leaves them: one layout, Accept enabled.
    void add_results()
    {
        // Leaves one empty result, accept state 1 and refreshed buttons, so results_cleared() is
        // false until a handler under test clears them.
        g_project->rectangular_results->push_back(new t_sheet_result());
        g_layout_view.accept_state = 1;
        window->update_accept_button();
        window->update_result_buttons();
    }

    bool results_cleared() const
    {
        // All four conditions must hold. A handler that empties the list but leaves Accept or
        // Statistics enabled, or leaves accept_state non-zero, does not count as clearing.
        return g_project->rectangular_results->count() == 0 && g_layout_view.accept_state == 0 &&
               !window->accept_button->IsEnabled() && !window->statistics_button->IsEnabled();
    }

    void send_grid_event(wxGrid* grid, wxEventType type, int row, int column)
    {
        // The event goes straight to the grid's own handler, with no mouse or label hit-testing; a
        // row of -1 stands for a click on a column label.
        wxGridEvent event(grid->GetId(), type, grid, row, column);
        grid->GetEventHandler()->ProcessEvent(event);
    }

    // A key pressed in the grid, as the grid's key handler sees it.
    void send_key(wxGrid* grid, int code, bool control)
    {
        // The key code and the Control flag are set on the event's members directly, so ('V',
        // true) reaches the handler as Ctrl+V and (WXK_DOWN, false) as a plain arrow.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.SetEventObject(grid);
        event.m_keyCode = code;
        event.m_controlDown = control;
        grid->GetEventHandler()->ProcessEvent(event);
    }

    void menu_command(wxMenu* menu, int id)
    {
        // The command goes to the menu's handler first. Only if that leaves it unprocessed does it
        // go to the window's, so it reaches the command handler whichever of the two it is bound
        // to.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(menu);
        if (!menu->GetEventHandler()->ProcessEvent(event))
            window->GetEventHandler()->ProcessEvent(event);
    }

};

TEST_F(MainWindowGrids, UseItClicksToggleTheRowAndClearTheResults)
{
    // The same sequence runs on both grids: an unused row turns used on a click and grey-texted
    // unused on the next, and both clicks clear the results.
    wxGrid* grids[2] = {window->parts_grid, window->stock_grid};
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (wxGrid* grid : grids) {
        SCOPED_TRACE(grid == window->parts_grid ? "parts" : "stock");
        put_row(grid, 3, "100", "50", "2");
        // Emptying the use-it cell makes the row start unused, so the first click must set it to
        // "1" and restore the normal text colour.
        grid->SetCellValue(3, use_it_column, wxT(""));
        add_results();
        send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 3, use_it_column);
        EXPECT_EQ(utf8(grid->GetCellValue(3, use_it_column)), "1");
        EXPECT_EQ(grid->GetCellTextColour(3, length_column), normal);
        EXPECT_TRUE(results_cleared());

        add_results();
        send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 3, use_it_column);
        EXPECT_EQ(utf8(grid->GetCellValue(3, use_it_column)), "");
        EXPECT_EQ(grid->GetCellTextColour(3, length_column), grey);
        EXPECT_TRUE(results_cleared());

        // "0" counts as not used.
        grid->SetCellValue(3, use_it_column, wxT("0"));
        // No results are added before this click, so only the value is checked here.
        send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 3, use_it_column);
        EXPECT_EQ(utf8(grid->GetCellValue(3, use_it_column)), "1");
    }
    // Six clicks, three of them on the parts grid, still leave modified at 1. The stock grid's
    // clicks do not touch the parts flag.
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
}

TEST_F(MainWindowGrids, CellChecksRoundSizesDownAndRefuseBadText)
{
    // With eighths, sizes are rounded down to the nearest eighth. For example, 3/16 is 1.5 eighths
    // and becomes 1/8, giving "10 1/8"; 15/16 is 7.5 eighths and becomes 7/8.
    g_project->technical_parameters->round_to_fractional_index = 2;  // eighths
    struct t_case {
        int column;
        const char* typed;
        const char* message;  // "" when accepted
        const char* stored;   // the cell afterwards (old value "7")
    };
    // Trailing blanks are accepted. A decimal such as "12.5" is stored as written. A negative size
    // and a zero quantity are refused with the same message as text that is not a number. The
    // empty text and "12 " are accepted yet leave "7", because only a real editor stores them.
    const t_case cases[] = {
        {length_column, "10 3/16", "", "10 1/8"},
        {width_column, "4 15/16  ", "", "4 7/8"},
        {length_column, "12.5", "", "12.5"},
        {length_column, "", "", "7"},
        {length_column, "abc", "Invalid number:abc", "7"},
        {width_column, "-3", "Invalid number:-3", "7"},
        {quantity_column, "0", "Invalid number:0", "7"},
        {quantity_column, "12 ", "", "7"},
    };
    for (const t_case& test : cases) {
        SCOPED_TRACE(test.typed);
        wxGrid* grid = window->parts_grid;
        grid->SetCellValue(0, test.column, wxT("7"));
        add_results();
        // A message box answered with OK is expected only for refused texts; accepted ones must
        // show none.
        t_dialog_script script;
        if (*test.message != '\0')
            script.expect_message_box(wxID_OK);
        // The event carries the typed text as the editor would send it before committing; a
        // refusal vetoes it, which IsAllowed() then reports.
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, 0, test.column);
        event.SetString(wxString::FromUTF8(test.typed));
        grid->GetEventHandler()->ProcessEvent(event);
        if (*test.message != '\0') {
            ASSERT_EQ(script.message_boxes().size(), 1u);
            EXPECT_EQ(script.message_boxes()[0].message, test.message);
            EXPECT_EQ(script.message_boxes()[0].caption, "Message");
            EXPECT_FALSE(event.IsAllowed());
            // A refused text leaves the results from add_results in place.
            EXPECT_FALSE(results_cleared());
        } else {
            EXPECT_TRUE(results_cleared());
        }
        // The handler writes sizes itself; other accepted texts the grid stores.
        EXPECT_EQ(utf8(grid->GetCellValue(0, test.column)), test.stored);
    }
}

// Real keys through the grid's own editor.
TEST_F(MainWindowGrids, FocusTypingIntoTheLengthCell)
{
    g_project->technical_parameters->round_to_fractional_index = 2;
    wxGrid* grid = window->parts_grid;
    put_row(grid, 0, "5", "6", "1");
    window->Raise();
    grid->SetFocus();
    grid->SetGridCursor(0, length_column);
    // Raising and focusing complete in the event loop, so events are run before any key is
    // simulated.
    process_events(300);
    add_results();
    // Save is disabled after add_results so that its later enabled state proves the accepted edit
    // set it.
    window->save_parts_button->Enable(false);
    wxUIActionSimulator keys;
    {
        t_dialog_script script;
        script.expect_message_box(wxID_OK);
        keys.Text("abc");
        process_events(200);
        // Return commits the editor. The refusal's message box is modal, so the loop runs until
        // the script has answered it.
        keys.Char(WXK_RETURN);
        run_events_until([&] { return script.pending() == 0; }, 3000);
        process_events(200);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].message, "Invalid number:abc");
        EXPECT_EQ(script.message_boxes()[0].caption, "Message");
    }
    // The refused "abc" is not stored and the results survive.
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "5");
    EXPECT_FALSE(results_cleared());

    // Cursor and focus are set again so the second text goes into the length cell's editor.
    grid->SetGridCursor(0, length_column);
    grid->SetFocus();
    process_events(200);
    keys.Text("10 3/16");
    process_events(200);
    keys.Char(WXK_RETURN);
    // The cell changes only once the commit has passed through the event loop, so the wait polls
    // for it instead of sleeping a fixed time.
    run_events_until([&] { return grid->GetCellValue(0, length_column) != wxT("5"); }, 3000);
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "10 1/8");
    EXPECT_TRUE(results_cleared());
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
}

TEST_F(MainWindowGrids, RowMenusDeleteOnlyFilledRows)
{
    // The recorder keeps every menu that is popped up, in order, so the later count of 3 covers
    // both parts right-clicks and the stock one.
    t_popup_recorder popups;
    wxGrid* grid = window->parts_grid;
    // Row 0 has no width, so it is not filled and its delete must do nothing.
    put_row(grid, 0, "100", "", "1");
    put_row(grid, 1, "200", "20", "1");
    const int rows = grid->GetNumberRows();
    send_grid_event(grid, wxEVT_GRID_CELL_RIGHT_CLICK, 0, width_column);
    ASSERT_EQ(popups.menus().size(), 1u);
    EXPECT_EQ(popups.menus()[0], window->parts_row_menu);
    // The right-click stores the row in popup_row; the delete command acts on that row, not on the
    // grid cursor.
    EXPECT_EQ(window->popup_row, 0);
    add_results();
    menu_command(window->parts_row_menu, parts_delete_row_command);
    EXPECT_EQ(grid->GetNumberRows(), rows);
    EXPECT_EQ(utf8(grid->GetCellValue(1, length_column)), "200");
    EXPECT_FALSE(results_cleared());
    // The refused delete neither clears the results nor marks the parts changed.
    EXPECT_EQ(window->parts_grid->modified, 0);

    send_grid_event(grid, wxEVT_GRID_CELL_RIGHT_CLICK, 1, length_column);
    menu_command(window->parts_row_menu, parts_delete_row_command);
    // The row is removed rather than emptied: the row count drops by one and the empty row below
    // moves up to row 1.
    EXPECT_EQ(grid->GetNumberRows(), rows - 1);
    EXPECT_EQ(utf8(grid->GetCellValue(1, length_column)), "");
    EXPECT_TRUE(results_cleared());
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());

    // The stock grid's menu and its own command.
    put_row(window->stock_grid, 2, "300", "30", "1");
    send_grid_event(window->stock_grid, wxEVT_GRID_CELL_RIGHT_CLICK, 2, length_column);
    ASSERT_EQ(popups.menus().size(), 3u);
    EXPECT_EQ(popups.menus()[2], window->stock_row_menu);
    menu_command(window->stock_row_menu, stock_delete_row_command);
    // The stock delete uses its own command id on its own menu and empties the stock grid's row 2.
    EXPECT_EQ(utf8(window->stock_grid->GetCellValue(2, length_column)), "");
}

TEST_F(MainWindowGrids, ColumnMenuHidesAColumnAndBringsItBackAt65)
{
    t_popup_recorder popups;
    wxGrid* grid = window->stock_grid;
    // A width of 90 is set so that the later restored width of 65 shows the column comes back at a
    // fixed width, not its previous one.
    grid->SetColSize(quantity_column, 90);
    send_grid_event(grid, wxEVT_GRID_LABEL_RIGHT_CLICK, -1, quantity_column);
    ASSERT_EQ(popups.menus().size(), 1u);
    wxMenu* menu = window->column_menu;
    ASSERT_EQ(popups.menus()[0], menu);
    // The menu holds one item per column; its ids are column_menu_first_command plus the column
    // index, and its labels are the column labels.
    ASSERT_EQ(menu->GetMenuItemCount(), size_t(grid->GetNumberCols()));
    wxMenuItem* item = menu->FindItem(column_menu_first_command + quantity_column);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(item->GetItemLabelText(), grid->GetColLabelValue(quantity_column));
    menu_command(menu, column_menu_first_command + quantity_column);
    // Choosing a checked item hides the column by setting its width to 0.
    EXPECT_EQ(grid->GetColSize(quantity_column), 0);

    // A new menu shows the column unchecked; choosing it shows it at 65.
    send_grid_event(grid, wxEVT_GRID_LABEL_RIGHT_CLICK, -1, length_column);
    ASSERT_EQ(popups.menus().size(), 2u);
    EXPECT_NE(window->column_menu, nullptr);
    EXPECT_FALSE(window->column_menu->FindItem(column_menu_first_command + quantity_column)->IsChecked());
    menu_command(window->column_menu, column_menu_first_command + quantity_column);
    EXPECT_EQ(grid->GetColSize(quantity_column), 65);
    // The parts grid's columns were left alone.
    EXPECT_GT(window->parts_grid->GetColSize(quantity_column), 0);
}

TEST_F(MainWindowGrids, SortNamesTheColumnAndSortsAllButGrain)
{
    wxGrid* grid = window->parts_grid;
    put_row(grid, 0, "30", "3", "1");
    put_row(grid, 2, "10", "1", "1");
    put_row(grid, 5, "20", "2", "1");
    std::string shown;
    // Each answer records the column name the dialog shows and closes it with the given code; 0
    // acts as a cancel.
    auto answer = [&shown](int code) {
        return [&shown, code](wxDialog& dialog) {
            shown = utf8(static_cast<t_sort_options_dialog&>(dialog).column_name_text->GetLabel());
            return code;
        };
    };

    // No cursor column: no dialog.
    grid->SetGridCursor(-1, -1);
    {
        t_dialog_script script;
        wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
        window->on_sort_parts_clicked(click);
    }

    // With the grain column the dialog still opens and names it, but the rows keep their order and
    // the results stay.
    grid->SetGridCursor(0, grain_column);
    add_results();
    {
        t_dialog_script script;
        script.expect_action<t_sort_options_dialog>(answer(t_sort_options_dialog::ascending_result));
        wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
        window->on_sort_parts_clicked(click);
    }
    EXPECT_EQ(shown, "Texture direction");
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "30");
    EXPECT_EQ(utf8(grid->GetCellValue(2, length_column)), "10");
    EXPECT_FALSE(results_cleared());

    // A cancelled dialog sorts nothing.
    grid->SetGridCursor(0, length_column);
    {
        t_dialog_script script;
        script.expect_action<t_sort_options_dialog>(answer(0));
        wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
        window->on_sort_parts_clicked(click);
    }
    // The name follows the cursor column even when the dialog is cancelled.
    EXPECT_EQ(shown, "Length");
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "30");

    {
        t_dialog_script script;
        script.expect_action<t_sort_options_dialog>(answer(t_sort_options_dialog::ascending_result));
        wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
        window->on_sort_parts_clicked(click);
    }
    // Rows 0, 2 and 5 held 30, 10 and 20. Ascending gives 10, 20, 30 packed into rows 0 to 2, with
    // blank rows after them.
    const char* expected[4] = {"10", "20", "30", ""};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(utf8(grid->GetCellValue(row, length_column)), expected[row]) << row;
    EXPECT_TRUE(results_cleared());
    EXPECT_EQ(window->parts_grid->modified, 1);

    // The stock grid names Price.
    window->stock_grid->SetGridCursor(0, 5);
    {
        t_dialog_script script;
        script.expect_action<t_sort_options_dialog>(answer(t_sort_options_dialog::descending_result));
        wxCommandEvent click(wxEVT_BUTTON, window->sort_stock_button->GetId());
        window->on_sort_stock_clicked(click);
    }
    EXPECT_EQ(shown, "Price");
}

// The Sort dialog fits its texts before it shows: the column's name and both
// buttons whole, in every language of the chooser, for the longest column
// name (grain) and a short one.
TEST_F(MainWindowGrids, SortDialogShowsItsTextsWholeInEveryLanguage)
{
    // The control is placed in the dialog's client coordinates. It is faulty if it is smaller than
    // its best size or reaches outside the client area, and then the fault text gives all the
    // numbers. An empty string means the control fits.
    auto whole = [](wxWindow* control) {
        const wxWindow* dialog = wxGetTopLevelParent(control);
        const wxRect room(wxPoint(0, 0), dialog->GetClientSize());
        const wxRect rect(dialog->ScreenToClient(control->GetScreenPosition()), control->GetSize());
        const wxSize need = control->GetBestSize();
        std::string fault;
        if (rect.width < need.x || rect.height < need.y || !room.Contains(rect))
            fault = utf8(control->GetLabel()) + ": " + std::to_string(rect.width) + " x " +
                    std::to_string(rect.height) + " at " + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                    " of " + std::to_string(need.x) + " x " + std::to_string(need.y) + " in " +
                    std::to_string(room.width) + " x " + std::to_string(room.height);
        return fault;
    };
    for (const char* language : interface_language_names) {
        // Each language is applied on top of English, as a language change does, so texts that the
        // language leaves out read as English.
        apply_language("English");
        apply_language(language);
        for (int column : {grain_column, length_column}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(column));
            window->parts_grid->SetGridCursor(0, column);
            std::vector<std::string> faults;
            // The driver runs when the dialog is shown modally. Events run first so the dialog's
            // layout is done before measuring, and EndModal(0) closes it without sorting.
            t_modal_driver driver([&](wxDialog& dialog) {
                t_sort_options_dialog& sort = static_cast<t_sort_options_dialog&>(dialog);
                process_events(30);
                for (wxWindow* control : {static_cast<wxWindow*>(sort.column_name_text),
                                          static_cast<wxWindow*>(sort.ascending_button),
                                          static_cast<wxWindow*>(sort.descending_button)})
                    faults.push_back(whole(control));
                dialog.EndModal(0);
            });
            wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
            window->on_sort_parts_clicked(click);
            EXPECT_TRUE(driver.acted());
            // Three empty strings: the column name and both buttons all fit.
            EXPECT_EQ(faults, std::vector<std::string>(3));
        }
    }
    // English is restored so later tests see the English texts.
    apply_language("English");
}

TEST_F(MainWindowGrids, ClipboardPasteMarksThePartsChangedAndClearsTheResults)
{
    wxGrid* grid = window->parts_grid;
    ASSERT_TRUE(wxTheClipboard->Open());
    // Tabs separate columns and the newline separates rows. Pasted at row 1, length column, the
    // text fills rows 1 and 2, so row 2's quantity becomes "1".
    wxTheClipboard->SetData(new wxTextDataObject(wxT("120\t40\t3\n80\t20\t1")));
    wxTheClipboard->Close();
    grid->SetGridCursor(1, length_column);
    add_results();
    send_key(grid, 'V', true);
    EXPECT_EQ(utf8(grid->GetCellValue(1, length_column)), "120");
    EXPECT_EQ(utf8(grid->GetCellValue(2, quantity_column)), "1");
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
    EXPECT_TRUE(results_cleared());

    // Ctrl+C copies the cursor cell; the Paste command pastes it into stock.
    grid->ClearSelection();
    grid->SetGridCursor(2, length_column);
    send_key(grid, 'C', true);
    put_row(window->stock_grid, 0, "300", "30", "1");
    window->stock_grid->SetGridCursor(0, width_column);
    // The stock flag is checked at 0 first, so its later 1 comes from the paste command.
    EXPECT_EQ(window->stock_grid->modified, 0);
    menu_command(window->stock_row_menu, stock_paste_command);
    EXPECT_EQ(utf8(window->stock_grid->GetCellValue(0, width_column)), "80");
    EXPECT_EQ(window->stock_grid->modified, 1);

    // Down arrow in the last row appends a used row.
    const int rows = grid->GetNumberRows();
    grid->SetGridCursor(rows - 1, length_column);
    // Down in the last row adds a row instead of stopping, and the new row starts used.
    send_key(grid, WXK_DOWN, false);
    ASSERT_EQ(grid->GetNumberRows(), rows + 1);
    EXPECT_EQ(utf8(grid->GetCellValue(rows, use_it_column)), "1");
}

TEST_F(MainWindowGrids, EditsAreRefusedWhileARunIsActive)
{
    wxGrid* grid = window->parts_grid;
    put_row(grid, 0, "100", "50", "1");
    // While a run is active, the use-it click, cell change, row delete, sort and paste must all
    // leave the grid, results and modified flag as they were.
    g_project->run_active = 1;
    add_results();
    send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 0, use_it_column);
    EXPECT_EQ(utf8(grid->GetCellValue(0, use_it_column)), "1");
    wxGridEvent changing(grid->GetId(), wxEVT_GRID_CELL_CHANGING, grid, 0, length_column);
    changing.SetString(wxT("20"));
    grid->GetEventHandler()->ProcessEvent(changing);
    EXPECT_FALSE(changing.IsAllowed());
    // popup_row is set directly because no right-click opens the menu here.
    window->popup_row = 0;
    menu_command(window->parts_row_menu, parts_delete_row_command);
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "100");
    grid->SetGridCursor(0, length_column);
    {
        t_dialog_script script;  // no sort dialog
        wxCommandEvent click(wxEVT_BUTTON, window->sort_parts_button->GetId());
        window->on_sort_parts_clicked(click);
        menu_command(window->parts_row_menu, parts_paste_command);
    }
    EXPECT_EQ(utf8(grid->GetCellValue(0, length_column)), "100");
    EXPECT_FALSE(results_cleared());
    EXPECT_EQ(window->parts_grid->modified, 0);
    g_project->run_active = 0;
}

// Two layouts naming parts 0 and 1 (grid rows 0 and 2, row 1 empty).
TEST_F(MainWindowGrids, ColourRecoloursExactlyThatPartAndSurvivesAccept)
{
    wxGrid* grid = window->parts_grid;
    put_row(grid, 0, "100", "50", "2");
    put_row(grid, 2, "60", "30", "2");
    // The empty row 1 is skipped, so grid row 2 becomes part 1.
    window->parts_grid->grid_to_list(*g_project->parts);
    ASSERT_EQ(g_project->parts->count, 2);
    for (int i = 0; i < 2; ++i) {
        // Both layouts hold a white piece for part 0 and one for part 1, so a recolour of part 1
        // must change exactly one piece in each.
        t_sheet_result* layout = new t_sheet_result();
        layout->board.length = 200;
        layout->board.width = 100;
        layout->quantity = 1;
        layout->resize_pieces(2);
        layout->pieces[0].row_index = 0;
        layout->pieces[1].row_index = 1;
        layout->pieces[0].color = 0xFFFFFF;
        layout->pieces[1].color = 0xFFFFFF;
        g_project->rectangular_results->push_back(layout);
    }
    g_layout_view.current_layout = g_project->rectangular_results->at(0);
    g_layout_view.current_layout_index = 0;
    // The toolkit's own colour dialog reads its colour back from the native
    // chooser, so the chooser is replaced instead.
    static wxColour preset;
    static bool answer_ok = true;
    // The chooser receives the current colour in `colour` and, on OK, replaces it with orange.
    const t_piece_colour_chooser previous = set_piece_colour_chooser([](wxWindow*, wxColour& colour) {
        preset = colour;
        if (answer_ok)
            colour = wxColour(255, 128, 0);
        return answer_ok;
    });
    const wxColour before = grid->GetCellBackgroundColour(2, color_column);
    send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 2, color_column);
    // The chooser is handed the cell's current background as its starting colour.
    EXPECT_EQ(preset, before);
    // Red is kept in the low byte and green in the next: 255 + 256 × 128 = 33023, which is #FF8000
    // on screen.
    const int32_t orange = 255 + 256 * 128;
    EXPECT_EQ(utf8(grid->GetCellBackgroundColour(2, color_column).GetAsString(wxC2S_HTML_SYNTAX)), "#FF8000");
    for (int i = 0; i < 2; ++i) {
        const t_sheet_result* layout = g_project->rectangular_results->at(i);
        EXPECT_EQ(layout->pieces[0].color, 0xFFFFFF) << i;
        EXPECT_EQ(layout->pieces[1].color, orange) << i;
    }
    EXPECT_EQ(g_project->parts->items[1].color, orange);
    // Unlike other edits, a colour change keeps both results; it marks the parts changed instead.
    EXPECT_EQ(g_project->rectangular_results->count(), 2);
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());

    // Accept and Undo refill the grid from the project's parts: the colour
    // is there.
    g_layout_view.accept_state = 1;
    wxCommandEvent accept(wxEVT_BUTTON, window->accept_button->GetId());
    window->on_accept_clicked(accept);
    ASSERT_EQ(g_layout_view.accept_state, 2);
    window->on_accept_clicked(accept);
    ASSERT_EQ(g_layout_view.accept_state, 0);
    ASSERT_EQ(utf8(grid->GetCellValue(1, length_column)), "60");
    EXPECT_EQ(grid->GetCellBackgroundColour(1, color_column), wxColour(255, 128, 0));

    // A cancelled chooser changes nothing.
    answer_ok = false;
    // With answer_ok false, the chooser leaves the colour unchanged and returns false.
    send_grid_event(grid, wxEVT_GRID_CELL_LEFT_CLICK, 0, color_column);
    answer_ok = true;
    // The previous chooser is put back before the checks, so it is restored even if an EXPECT
    // fails.
    set_piece_colour_chooser(previous);
    EXPECT_EQ(g_project->rectangular_results->at(0)->pieces[0].color, 0xFFFFFF);
    EXPECT_NE(grid->GetCellBackgroundColour(0, color_column), wxColour(255, 128, 0));
    // The view's layout pointer and index are reset to none.
    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
}

}  // namespace
