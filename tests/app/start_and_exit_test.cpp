// Start-up and exit of the whole program in one process: folders, settings
// files, the first start, the command-line file.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "app/main_trvl_window.h"
#include "app/trvl_app.h"
#include "app_test_support.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "gui/choose_lang_window.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "project/cutting_project.h"
#include "support_wx/wx_app_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Starts and ends the whole program inside the test process under a temporary home, checking the
// folders and settings files it makes, the first start with its language chooser and sample data,
// and the messages shown when settings cannot be saved. A file given on the command line is opened
// according to its extension. Scripted dialogs both answer the expected boxes and record them, and
// each start_program is matched by an end_program before the next test. The helpers read grid
// cells and stored XML back so that the results can be compared as plain strings and numbers.
std::string product_folder(const t_temp_home& home) { return home.documents() + "/brenlow/trevalo"; }

// Joins the first cells of a row with "/". The first three parts columns give "500/800/10".
std::string grid_row(wxGrid* grid, int row, int columns)
{
    std::string text;
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            text += "/";
        text += grid->GetCellValue(row, column).utf8_string();
    }
    return text;
}

// A row counts as filled when its first cell is not empty, whatever the row count of the grid.
int filled_rows(wxGrid* grid)
{
    int count = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        count += grid->GetCellValue(row, 0).empty() ? 0 : 1;
    return count;
}

// Returns -1 when the file cannot be parsed, the node is missing, or its text is not a number, so
// these cases never match a stored 0.
int stored_first_start(const std::string& path)
{
    pugi::xml_document document;
    if (!document.load_file(path.c_str()))
        return -1;
    pugi::xpath_node node = document.select_node("//first_start");
    return node ? node.node().text().as_int(-1) : -1;
}

TEST(AppStart, FirstStartMakesTheFoldersShowsTheChooserAndFillsTheSamples)
{
    t_temp_home home;
    {
        t_dialog_script script;
        // The chooser only appears on a first start, and choosing English sets the language
        // setting.
        script.expect_action<t_choose_lang_window>([](wxDialog& dialog) { return choose_language(dialog, "English"); });
        ASSERT_TRUE(start_program());
    }
    ASSERT_NE(g_main_window, nullptr);
    EXPECT_TRUE(fs::is_directory(product_folder(home) + "/settings"));
    EXPECT_TRUE(fs::is_directory(product_folder(home) + "/backup"));
    EXPECT_EQ(g_app_paths.settings_folder.utf8_string(), product_folder(home) + "/settings");
    EXPECT_EQ(g_app_paths.stock_file.utf8_string(), product_folder(home) + "/stock.xml");
    EXPECT_STREQ(g_interface_settings.settings.language.data, "English");
    EXPECT_EQ(g_interface_settings.first_start, 0);
    EXPECT_STREQ(g_interface_settings.version_text.data, "2021.09.27.0");
    // The program sets the numeric C locale, so numbers are read and written with a decimal point.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    t_parts_grid* parts = g_main_window->parts_grid;
    ASSERT_EQ(parts->GetNumberCols(), 8);
    EXPECT_EQ(filled_rows(parts), 3);
    // The samples are three parts and two boards. Column 4 of the parts grid holds the name, as in
    // "door".
    EXPECT_EQ(grid_row(parts, 0, 3) + "/" + parts->GetCellValue(0, 4).utf8_string(), "500/800/10/door");
    EXPECT_EQ(grid_row(parts, 1, 3) + "/" + parts->GetCellValue(1, 4).utf8_string(), "300/700/5/shelf");
    EXPECT_EQ(grid_row(parts, 2, 3) + "/" + parts->GetCellValue(2, 4).utf8_string(), "800/700/2/side");
    t_stock_grid* stock = g_main_window->stock_grid;
    ASSERT_EQ(stock->GetNumberCols(), 8);
    EXPECT_EQ(filled_rows(stock), 2);
    EXPECT_EQ(grid_row(stock, 0, 3), "1000/2000/10");
    EXPECT_EQ(grid_row(stock, 1, 3), "2000/1500/7");
    EXPECT_TRUE(g_main_window->save_parts_button->IsEnabled());
    EXPECT_TRUE(g_main_window->IsShown());

    // Ending the program clears the main window, the project and the layout setting. It also
    // stores first_start as 0 and writes the technical settings file.
    end_program();
    EXPECT_EQ(g_main_window, nullptr);
    EXPECT_EQ(g_project, nullptr);
    EXPECT_EQ(g_interface_settings.layout, nullptr);
    const std::string settings = product_folder(home) + "/settings";
    EXPECT_EQ(stored_first_start(settings + "/interface.xml"), 0);
    EXPECT_TRUE(fs::exists(settings + "/technical.xml"));

    // The next start: no chooser (the script fails on any dialog), no samples.
    {
        t_dialog_script script;
        ASSERT_TRUE(start_program());
    }
    // The second start shows no chooser and leaves the parts empty, so saving the parts is
    // disabled.
    EXPECT_EQ(g_project->parts->count, 0);
    EXPECT_EQ(filled_rows(g_main_window->parts_grid), 0);
    EXPECT_FALSE(g_main_window->save_parts_button->IsEnabled());
    end_program();
}

TEST(AppStart, OnlyTheOlderCombinedFileKeepsItsEngineVariant)
{
    struct t_case {
        bool with_technical_file;
        int expected_engine;
    };
    // Both files are saved with engine 2. The test expects 2 from trvl.xml alone, but 0 once
    // technical.xml is present too.
    for (const t_case& test : {t_case{false, 2}, t_case{true, 0}}) {
        SCOPED_TRACE(test.with_technical_file ? "trvl.xml and technical.xml" : "trvl.xml alone");
        t_temp_home home;
        const std::string settings = product_folder(home) + "/settings";
        fs::create_directories(settings);
        t_technical_parameters parameters;
        parameters.rectangular.which_optimization_engine = 2;
        ASSERT_TRUE(save_technical_parameters_file(parameters, (settings + "/trvl.xml").c_str(), false, true, false));
        if (test.with_technical_file) {
            ASSERT_TRUE(save_technical_parameters_file(parameters, (settings + "/technical.xml").c_str(), false, true,
                                                       false));
        }
        {
            t_dialog_script script;
            script.expect_action<t_choose_lang_window>(
                [](wxDialog& dialog) { return choose_language(dialog, "English"); });
            ASSERT_TRUE(start_program());
        }
        EXPECT_EQ(g_project->technical_parameters->rectangular.which_optimization_engine, test.expected_engine);
        end_program();
    }
}

TEST(AppStart, SettingsThatCannotBeSavedAreReportedAtExit)
{
    t_temp_home home;
    const std::string settings = product_folder(home) + "/settings";
    // Folders where the files belong: nothing can be read or written there.
    fs::create_directories(settings + "/interface.xml");
    fs::create_directories(settings + "/technical.xml");
    {
        t_dialog_script script;
        script.expect_action<t_choose_lang_window>([](wxDialog& dialog) { return choose_language(dialog, "English"); });
        ASSERT_TRUE(start_program());
    }
    t_dialog_script script;
    // Two boxes are expected in order, first for the interface settings and then for the technical
    // ones. Each is an error with only an OK button.
    script.expect_message_box(wxID_OK).expect_message_box(wxID_OK);
    end_program();
    ASSERT_EQ(script.message_boxes().size(), 2u);
    EXPECT_EQ(script.message_boxes()[0].message,
              "Cannot save interface settings! Please contact us at support@trevalo.invalid");
    EXPECT_EQ(script.message_boxes()[1].message,
              "Cannot save technical settings! Please contact us at support@trevalo.invalid");
    for (const t_message_box_record& box : script.message_boxes()) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.buttons, wxOK);
    }
    EXPECT_EQ(g_project, nullptr);
}

// A file that cannot be read changes nothing and is named in an "Error"
// box; a file holding what the grids do not keep is named in an "Info" box.
TEST(AppStart, CommandLineFileIsOpenedByItsExtension)
{
    t_temp_home home;
    const std::string folder = home.path() + "/files";
    fs::create_directories(folder);
    // The cases include upper-case extensions, a missing file, a folder with a .csv name, a broken
    // project file, a truncated project file, an unknown .txt extension, and files holding
    // materials, edge bands or profiles that the grids do not keep.
    write_file(folder + "/P.CSV", "100;200;1;\n300;400;2;\n500;600;3;\n");
    write_project_with_results(folder + "/x.XML");
    write_file(folder + "/y.xml", "<data><parts>");
    const std::string half = file_bytes(folder + "/x.XML");
    write_file(folder + "/half_written.xml", half.substr(0, half.size() / 2));
    write_file(folder + "/a.txt", "100;200;1;\n");
    write_file(folder + "/oak.csv", "100;200;1;oak;1;door;band;;;;;;;;Smith\n");
    fs::create_directories(folder + "/folder.csv");
    fs::copy_file(std::string(TREVALO_SOURCE_DIR) + "/examples/profiles.xml", folder + "/profiles.xml");
    // Settings that skip the first start.
    const std::string settings = product_folder(home) + "/settings";
    fs::create_directories(settings);
    write_file(settings + "/interface.xml", "<data><first_start>0</first_start></data>");

    const std::string not_kept = "\nholds what this window does not keep: ";
    const std::string rest = ".\nIts tables hold rectangular sizes only: a run or a save from this window leaves "
                             "these out, and saving over the file loses them. project_run runs the file whole.";
    struct t_case {
        const char* file;
        int parts;
        bool parts_path_set;
        int results_from_file;
        bool results_buttons;
        const char* caption;  // of the one message box; none when null
        std::string message;  // after the path
    };
    const t_case cases[] = {
        {"P.CSV", 3, true, 0, false, nullptr, ""},
        {"q.csv", 0, false, 0, false, "Error", ""},  // not there: never the parts file
        {"folder.csv", 0, false, 0, false, "Error", ""},
        {"x.XML", 3, false, 1, true, nullptr, ""},
        {"y.xml", 0, false, 0, false, "Error", ""},
        {"half_written.xml", 0, false, 0, false, "Error", ""},
        {"a.txt", 0, false, 0, false, nullptr, ""},
        {"oak.csv", 1, true, 0, false, "Info", not_kept + "materials, edge bands" + rest},
        {"profiles.xml", 4, false, 1, false, "Info",
         not_kept + "materials, mitre angles, bars and bar pieces (width 0)" + rest},
    };
    // Each case starts the program with the file first and P.CSV second. The q.csv case leaves 0
    // parts, so only the first argument is opened.
    for (const t_case& test : cases) {
        SCOPED_TRACE(test.file);
        const std::string path = folder + "/" + test.file;
        {
            t_dialog_script script;
            if (test.caption != nullptr)
                script.expect_message_box(wxID_OK);
            ASSERT_TRUE(start_program({path, folder + "/P.CSV"}));
            ASSERT_EQ(script.message_boxes().size(), test.caption != nullptr ? 1u : 0u);
            if (test.caption != nullptr) {
                EXPECT_EQ(script.message_boxes()[0].caption, test.caption);
                // An error box reads "Error loading file. " followed by the path. An Info box is
                // the path followed by the case's message.
                EXPECT_EQ(script.message_boxes()[0].message, std::string(test.caption) == "Error"
                                                                 ? "Error loading file. " + path
                                                                 : path + test.message);
                EXPECT_EQ(script.message_boxes()[0].buttons, wxOK);
            }
        }
        EXPECT_EQ(g_project->parts->count, test.parts);
        EXPECT_EQ(filled_rows(g_main_window->parts_grid), test.parts);
        // The parts path is set only for CSV files that were read. A project file leaves it empty
        // even when it fills the parts.
        EXPECT_EQ(g_parts_file_path.utf8_string(), test.parts_path_set ? path : std::string());
        EXPECT_EQ(g_layout_view.results_from_file, test.results_from_file);
        // The statistics and DXF buttons are enabled only by x.XML, which holds results. The
        // profiles file marks results as coming from a file but enables neither button.
        EXPECT_EQ(g_main_window->statistics_button->IsEnabled(), test.results_buttons);
        EXPECT_EQ(g_main_window->export_dxf_button->IsEnabled(), test.results_buttons);
        end_program();
    }
}

}  // namespace
