/*
 * Gives ProgramWindow tests a running program and ways to drive it. start writes interface.xml
 * into the settings folder under the temporary home before start_program, and TearDown ends the
 * program, so each test begins from a fresh program. Grids are filled from lists through
 * clear_cells and list_to_grid, and clicks, mouse events and menu commands go through the window's
 * own event handlers. Dialogs are scripted with t_dialog_script, so every message box or file
 * dialog a command shows must be expected.
 */
#include "program_window_fixture.h"

#include <filesystem>

#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "app/trvl_app.h"
#include "app_test_support.h"
#include "gui/insert_piece_window.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

std::string utf8(const wxString& text) { return text.utf8_string(); }

void click_for_one_box(wxWindow* button, const std::string& path, const std::string& message,
                       const std::string& caption)
{
    t_dialog_script script;
    script.expect_file_path(path);
    script.expect_message_box(wxID_OK);
    click_button(button);
    ASSERT_EQ(script.message_boxes().size(), 1u);
    EXPECT_EQ(script.message_boxes()[0].message, message);
    EXPECT_EQ(script.message_boxes()[0].caption, caption);
}

// Message boxes are answered OK without being shown and their texts are kept. Returning wxID_NONE
// lets any other dialog show normally.
int t_any_message_boxes::Enter(wxDialog* dialog)
{
    if (wxMessageDialog* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        messages.push_back(utf8(box->GetMessage()));
        return wxID_OK;
    }
    return wxID_NONE;
}

void ProgramWindow::start(const std::string& interface_xml)
{
    const std::string settings = product_folder() + "/settings";
    std::filesystem::create_directories(settings);
    write_file(settings + "/interface.xml", interface_xml);
    // An empty script during start makes any dialog at startup a failure.
    t_dialog_script script;
    ASSERT_TRUE(start_program());
    window = g_main_window;
    ASSERT_NE(window, nullptr);
    process_events(100);
}

void ProgramWindow::TearDown() { end_program(); }

bool ProgramWindow::mouse(wxEventType type, int x, int y, bool left_down, int rotation)
{
    wxMouseEvent event(type);
    event.SetEventObject(window->drawing_window);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = left_down;
    event.m_wheelRotation = rotation;
    // 120 is the wheel delta, so a rotation of 120 is one notch.
    event.m_wheelDelta = 120;
    window->drawing_window->GetEventHandler()->ProcessEvent(event);
    // GetSkipped is true when the handler let the event go on.
    return event.GetSkipped();
}

void ProgramWindow::menu_command(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(event);
}

void ProgramWindow::insert_piece_at(int x, int y, const char* length, const char* width, const char* label)
{
    {
        // The recorder is scoped to this block, so it stops recording before the insert command
        // below.
        t_popup_recorder popups;
        mouse(wxEVT_RIGHT_UP, x, y);
        ASSERT_EQ(popups.menus().size(), 1u);
        ASSERT_EQ(popups.menus()[0], window->waste_menu);
    }
    t_dialog_script script;
    script.expect_action<t_insert_piece_window>([=](wxDialog& dialog) {
        t_insert_piece_window& insert = static_cast<t_insert_piece_window&>(dialog);
        insert.length_field->SetValue(wxString::FromUTF8(length));
        insert.width_field->SetValue(wxString::FromUTF8(width));
        insert.label_field->SetValue(wxString::FromUTF8(label));
        return static_cast<int>(wxID_OK);
    });
    menu_command(insert_piece_command);
}

void ProgramWindow::fill_grids(const t_parts_list& parts, const t_stock_list& stock)
{
    window->parts_grid->clear_cells();
    window->parts_grid->list_to_grid(parts);
    window->stock_grid->clear_cells();
    window->stock_grid->list_to_grid(stock);
}

void ProgramWindow::fill_sample()
{
    t_cutting_project sample;
    sample.make_sample_data();
    fill_grids(*sample.parts, *sample.stock);
}

void ProgramWindow::fill_long_run()
{
    // Level 6 with lengths 101 to 514 in steps of 7, widths 53 to 185, and quantities 3 to 6 makes
    // all 60 parts distinct by length.
    g_project->technical_parameters->rectangular.optimization_level = 6;
    t_parts_list parts;
    for (int i = 0; i < 60; ++i) {
        t_part part;
        part.length = 101 + 7 * i;
        part.width = 53 + 11 * (i % 13);
        part.quantity = 3 + i % 4;
        part.use_it = 1;
        parts.push_back(part);
    }
    t_cutting_project sample;
    sample.make_sample_data();
    fill_grids(parts, *sample.stock);
}

std::string ProgramWindow::parts_cell(int row, int column) const
{
    return utf8(window->parts_grid->GetCellValue(row, column));
}

int ProgramWindow::filled_parts_rows() const
{
    // Only non-empty length cells are counted, so empty rows between filled ones are skipped
    // rather than ending the count.
    int count = 0;
    const int length = window->parts_grid->columns().length;
    for (int row = 0; row < window->parts_grid->GetNumberRows(); ++row)
        if (!window->parts_grid->GetCellValue(row, length).empty())
            ++count;
    return count;
}

bool ProgramWindow::parts_row_grey(int row) const
{
    // A row counts as grey when its length cell's text colour equals the system grey text colour.
    return window->parts_grid->GetCellTextColour(row, window->parts_grid->columns().length) ==
           wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
}

std::vector<t_message_box_record> ProgramWindow::run_start(int message_boxes)
{
    t_dialog_script script;
    // The progress dialog runs for real. One OK answer is queued for each expected box, and the
    // boxes are returned in the order they were shown.
    script.run_for_real<t_progress_dialog_window>();
    for (int i = 0; i < message_boxes; ++i)
        script.expect_message_box(wxID_OK);
    click_button(window->start_button);
    return script.message_boxes();
}
