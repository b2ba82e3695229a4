// The close step: the save question, the stock with its time-stamped copy,
// the panel layout kept for "interface.xml", a run still going waited for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "app_test_support.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

class MainWindowClose : public ProgramWindow {
protected:
    // Clicks the close box; true when the window went.
    bool close_window()
    {
        click_close_box(window);
        return run_events_until([] {
            wxTheApp->ProcessIdle();
            return g_main_window == nullptr;
        }, 20000);
    }
    std::string stock_file() const { return product_folder() + "/stock.xml"; }
    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(product_folder() + "/backup"))
            names.push_back(entry.path().string());
        return names;
    }
    // "stock.xml" written with one byte-equal copy in "backup".
    void expect_stock_saved()
    {
        ASSERT_TRUE(fs::exists(stock_file()));
        const std::vector<std::string> copies = backups();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(file_bytes(copies[0]), file_bytes(stock_file()));
        t_stock_list read;
        ASSERT_TRUE(load_stock_file(read, stock_file().c_str()));
        EXPECT_GT(read.count, 0);
    }
};

std::vector<int> widths_in(const pugi::xml_node& element)
{
    std::vector<int> widths;
    for (pugi::xml_node child : element.children())
        widths.push_back(child.text().as_int());
    return widths;
}

bool holds(const std::vector<int>& values, int value)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

TEST_F(MainWindowClose, UnchangedPartsCloseWithoutAQuestionAndKeepTheLayout)
{
    start();
    fill_sample();
    window->parts_grid->modified = 0;
    window->parts_grid->SetColSize(1, 77);
    window->stock_grid->SetColSize(2, 66);
    fs::remove(stock_file());
    const int basic_width = window->main_splitter->GetSashPosition();
    const int parts_height = window->data_splitter->GetSashPosition();
    {
        t_dialog_script script;  // no question
        ASSERT_TRUE(close_window());
    }
    expect_stock_saved();
    end_program();  // the exit step writes "interface.xml"

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((product_folder() + "/settings/interface.xml").c_str()));
    const pugi::xml_node layout = document.child("data").child("interface_layout");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout.child("BasicDataWidth").text().as_int(), basic_width);
    EXPECT_EQ(layout.child("PartsPanelHeight").text().as_int(), parts_height);
    EXPECT_EQ(layout.child("two_panels").text().as_int(), 0);
    EXPECT_TRUE(holds(widths_in(layout.child("PartsColsWidth")), 77));
    EXPECT_TRUE(holds(widths_in(layout.child("StockColsWidth")), 66));
}

TEST_F(MainWindowClose, ChangedPartsAskAndCancelOrAFailedSaveKeepTheWindow)
{
    start();
    fill_sample();
    {
        t_dialog_script script;
        script.run_for_real<t_progress_dialog_window>();
        click_button(window->start_button);
    }
    const int layouts = g_project->rectangular_results->count();
    ASSERT_GT(layouts, 0);
    window->parts_grid->modified = 1;
    fs::remove(stock_file());

    // Cancel: nothing written, the window and its results stay.
    {
        t_dialog_script script;
        script.expect_message_box(wxID_CANCEL);
        click_close_box(window);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].message, "Do you want to save the parts?");
        EXPECT_EQ(script.message_boxes()[0].caption, "info");
    }
    process_events(100);
    ASSERT_EQ(g_main_window, window);
    EXPECT_FALSE(fs::exists(stock_file()));
    EXPECT_EQ(g_project->rectangular_results->count(), layouts);
    EXPECT_NE(g_layout_view.current_layout, nullptr);

    // Yes with the Save dialog cancelled: the parts were not saved, so the
    // window stays.
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        script.expect_code<wxFileDialog>(wxID_CANCEL);
        click_close_box(window);
    }
    process_events(100);
    ASSERT_EQ(g_main_window, window);
    EXPECT_FALSE(fs::exists(stock_file()));
    EXPECT_EQ(window->parts_grid->modified, 1);

    // No: the window closes and the stock is saved.
    {
        t_dialog_script script;
        script.expect_message_box(wxID_NO);
        ASSERT_TRUE(close_window());
    }
    expect_stock_saved();
}

TEST_F(MainWindowClose, YesSavesThePartsBeforeClosing)
{
    start();
    fill_sample();
    window->parts_grid->modified = 1;
    const std::string parts_file = home.path() + "/parts.xml";
    g_parts_file_path = wxString::FromUTF8(parts_file);
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        ASSERT_TRUE(close_window());
    }
    t_parts_list read;
    ASSERT_TRUE(load_parts_file(read, parts_file.c_str()));
    EXPECT_EQ(read.count, 3);
}

// A current parts file whose extension names no parts form: Yes asks for a
// name; the same kind again is refused with its reason and the window stays;
// a parts file name saves and the window goes.
TEST_F(MainWindowClose, YesWithAFileOfNoPartsFormAsksForAName)
{
    start();
    fill_sample();
    window->parts_grid->modified = 1;
    const std::string text_file = home.path() + "/parts.txt";
    g_parts_file_path = wxString::FromUTF8(text_file);
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        script.expect_file_path(text_file);
        script.expect_message_box(wxID_OK);
        click_close_box(window);
        ASSERT_EQ(script.message_boxes().size(), 2u);
        EXPECT_EQ(script.message_boxes()[1].message, "Cannot save the file: " + text_file);
        EXPECT_EQ(script.message_boxes()[1].caption, "Error");
    }
    process_events(100);
    ASSERT_EQ(g_main_window, window);
    EXPECT_FALSE(fs::exists(text_file));
    EXPECT_EQ(window->parts_grid->modified, 1);

    const std::string parts_file = home.path() + "/parts.xml";
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        script.expect_file_path(parts_file);
        ASSERT_TRUE(close_window());
    }
    t_parts_list read;
    ASSERT_TRUE(load_parts_file(read, parts_file.c_str()));
    EXPECT_EQ(read.count, 3);
}

// A run whose progress dialog was cancelled is still going when the window
// closes: the close waits for its worker, then saves and goes.
TEST_F(MainWindowClose, CloseDuringACancelledRunWaitsForTheWorker)
{
    start();
    fill_long_run();
    window->parts_grid->modified = 0;
    fs::remove(stock_file());
    {
        t_dialog_script script;
        script.expect_code<t_progress_dialog_window>(wxID_CANCEL);
        click_button(window->start_button);
    }
    {
        t_dialog_script script;
        ASSERT_TRUE(close_window());
    }
    EXPECT_FALSE(g_project->is_run_active());
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_EQ(g_progress_dialog_window, nullptr);
    expect_stock_saved();
}

}  // namespace
