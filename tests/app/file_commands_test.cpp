// The parts and stock file commands: Open, Save, Save as, Clear, Load and
// append, Clear stock, the stock with its time-stamped copy, and printing a
// grid into a PDF file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/main_trvl_window.h"
#include "app/stock_backup_name.h"
#include "app/trvl_app.h"
#include "app/ui_hooks.h"
#include "app_test_support.h"
#include "data/parts_list.h"
#include "data/sheet_result_list.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "gui/progress_dialog_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "pdf_printing.h"
#include "program_window_fixture.h"
#include "project/cutting_project.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

using FileCommands = ProgramWindow;

// A file dialog that records the name it proposes and answers `path`.
t_dialog_script::t_action answer_with(const std::string& path, std::string* proposed)
{
    // The lambda copies path but keeps proposed as a pointer, so the caller's string must still
    // exist when the script meets the dialog during the click. The static_cast holds only because
    // the action is registered with expect_action<wxFileDialog>.
    return [path, proposed](wxDialog& dialog) {
        wxFileDialog& files = static_cast<wxFileDialog&>(dialog);
        // The dialog's file name is read before SetPath replaces it. This lets a test see the
        // default name the command offered.
        if (proposed != nullptr)
            *proposed = utf8(files.GetFilename());
        const wxString wanted = wxString::FromUTF8(path);
        files.SetPath(wanted);
        // Events are pumped until the dialog reports the wanted path, with 3000 as the limit. Only
        // then is wxID_OK returned, so the command reads the answered path with GetPath.
        run_events_until([&] { return files.GetPath() == wanted; }, 3000);
        return static_cast<int>(wxID_OK);
    };
}

// tm_year counts from 1900 and tm_mon from 0. So year 2022 - 1900 and month 0 print as "2022_1".
// Fields carry no zero padding: day 5 gives "5", second 9 gives "9", and the unset hour and minute
// give "0".
TEST(StockBackupName, PlainNumbersWithoutLeadingZeros)
{
    std::tm time{};
    time.tm_year = 2022 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_sec = 9;
    EXPECT_EQ(stock_backup_name(time), "stock_2022_1_5_0_0_9.xml");
    // The struct is reset so no field from the first case carries over. Month 11 prints as 12, and
    // the last seconds of the year check two-digit values in every place.
    time = std::tm{};
    time.tm_year = 2021 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 31;
    time.tm_hour = 23;
    time.tm_min = 59;
    time.tm_sec = 58;
    EXPECT_EQ(stock_backup_name(time), "stock_2021_12_31_23_59_58.xml");
}

// Save with no current file shows the file dialog, Save as picks the format from the extension,
// and a failed write keeps the changed state.
TEST_F(FileCommands, SaveProposesANameAndWritesByExtension)
{
    start();
    fill_sample();
    const int rows = filled_parts_rows();
    // The changed flag and the Save button are set by hand, as an edit would set them. The test
    // can then see a save clear both.
    window->parts_grid->modified = 1;
    window->save_parts_button->Enable(true);
    const std::string folder = home.path() + "/files";
    fs::create_directories(folder);

    // No current file: the proposed name, then "xml" added.
    std::string proposed;
    {
        t_dialog_script script;
        // The answer "list" has no extension, and the checks below find list.xml. This shows Save
        // adds xml when the typed name has none.
        script.expect_action<wxFileDialog>(answer_with(folder + "/list", &proposed));
        click_button(window->save_parts_button);
    }
    // The offered default is "PIECES_" followed by six zero-padded date and time fields. Stock
    // backup names, by contrast, drop the padding.
    EXPECT_TRUE(std::regex_match(proposed, std::regex("PIECES_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}"))) << proposed;
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/list.xml");
    EXPECT_EQ(utf8(window->parts_file_text->GetLabel()), folder + "/list.xml");
    EXPECT_EQ(utf8(window->parts_title->GetToolTipText()), folder + "/list.xml");
    t_parts_list read;
    // The file is read back and its count compared with the filled rows. This shows every filled
    // row was written, not just that a file appeared.
    ASSERT_TRUE(load_parts_file(read, (folder + "/list.xml").c_str()));
    EXPECT_EQ(read.count, rows);
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_FALSE(window->save_parts_button->IsEnabled());

    // Save as in capitals: the CSV form, the name as typed.
    {
        t_dialog_script script;
        // The upper-case CSV extension still selects the CSV form, and the file keeps the name
        // exactly as typed.
        script.expect_file_path(folder + "/LIST.CSV");
        click_button(window->save_parts_as_button);
    }
    const std::string csv = file_bytes(folder + "/LIST.CSV");
    // Each filled row becomes length;width;quantity; and a newline, using the cells as the grid
    // shows them.
    std::string expected;
    for (int row = 0; row < rows; ++row)
        expected += parts_cell(row, window->parts_grid->columns().length) + ";" +
                    parts_cell(row, window->parts_grid->columns().width) + ";" +
                    parts_cell(row, window->parts_grid->columns().quantity) + ";\n";
    EXPECT_EQ(csv, expected);

    // txt names no parts form: nothing written, the user told why, Save
    // stays on.
    window->parts_grid->modified = 1;
    window->save_parts_button->Enable(true);
    // A txt answer is refused with an Error box naming the path. The next check shows that the
    // refused path still becomes the current file name.
    click_for_one_box(window->save_parts_as_button, folder + "/list.txt", "Cannot save the file: " + folder + "/list.txt",
                      "Error");
    EXPECT_FALSE(fs::exists(folder + "/list.txt"));
    // The current name now has no parts form. Because of that, the next plain Save cannot write to
    // it and must ask again.
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/list.txt");
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
    // Save to that file asks for a name, as Save as does.
    {
        // Save falls back to the file dialog with a fresh PIECES_ name, as Save as does. The
        // answer "again" then gains xml.
        t_dialog_script script;
        std::string offered;
        script.expect_action<wxFileDialog>(answer_with(folder + "/again", &offered));
        click_button(window->save_parts_button);
        EXPECT_TRUE(std::regex_match(offered, std::regex("PIECES_[0-9_]+"))) << offered;
    }
    EXPECT_FALSE(fs::exists(folder + "/list.txt"));
    EXPECT_TRUE(fs::exists(folder + "/again.xml"));
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/again.xml");
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_FALSE(window->save_parts_button->IsEnabled());
    window->parts_grid->modified = 1;
    window->save_parts_button->Enable(true);

    // A current file in a folder that does not exist: the message, Save on.
    const std::string missing = folder + "/missing/list.xml";
    // The current path points into a folder never created, so Save writes without a dialog and the
    // write fails. Only a message box is scripted.
    g_parts_file_path = wxString::FromUTF8(missing);
    {
        t_dialog_script script;
        script.expect_message_box(wxID_OK);
        click_button(window->save_parts_button);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].message, "Cannot save the file: " + missing);
        EXPECT_EQ(script.message_boxes()[0].caption, "Error");
    }
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
}

TEST_F(FileCommands, OpenAppendAndClear)
{
    start();
    {
        // Five parts are built: the sample parts, then copies of the first with lengths 301, 302
        // and so on until the count reaches 5.
        t_cutting_project sample;
        sample.make_sample_data();
        t_part part = sample.parts->items[0];
        for (int extra = 1; sample.parts->count < 5; ++extra) {
            part.length = 300 + extra;
            sample.parts->push_back(part);
        }
        fill_grids(*sample.parts, *sample.stock);
    }
    ASSERT_EQ(filled_parts_rows(), 5);
    {
        t_dialog_script script;
        // The progress dialog runs for real so the optimization produces results. The append check
        // below depends on results existing first, so that it can see them dropped.
        script.run_for_real<t_progress_dialog_window>();
        click_button(window->start_button);
    }
    ASSERT_GT(g_project->rectangular_results->count(), 0);
    const std::string folder = home.path() + "/files";
    fs::create_directories(folder);
    // The XML is cut off after its opening tags, so loading it fails.
    write_file(folder + "/bad.xml", "<data><parts>");
    // The file holds three rows of length;width;quantity;. Appended after five rows, its last row
    // lands at index 7.
    write_file(folder + "/three.csv", "100;200;1;\n300;400;2;\n500;600;3;\n");
    // This sets a baseline of a current path and the changed flag at 0. The failed load must leave
    // both as they are.
    g_parts_file_path = wxString::FromUTF8(folder + "/kept.xml");
    window->parts_grid->modified = 0;
    const std::string first_length = parts_cell(0, window->parts_grid->columns().length);

    // An unreadable file changes nothing.
    click_for_one_box(window->load_parts_button, folder + "/bad.xml", "Error loading file. " + folder + "/bad.xml",
                      "Error");
    // Path, row count, first cell, changed flag and results are all unchanged after the error box.
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/kept.xml");
    EXPECT_EQ(filled_parts_rows(), 5);
    EXPECT_EQ(parts_cell(0, window->parts_grid->columns().length), first_length);
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_GT(g_project->rectangular_results->count(), 0);

    // Load and append of three parts to five rows: eight, Save on, name kept.
    {
        t_dialog_script script;
        script.expect_file_path(folder + "/three.csv");
        click_button(window->append_parts_button);
    }
    // Five rows plus three gives eight. Appending marks the parts changed, drops the results and
    // resets accept_state, yet leaves kept.xml as the current path.
    EXPECT_EQ(filled_parts_rows(), 8);
    EXPECT_EQ(parts_cell(7, window->parts_grid->columns().length), "500");
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/kept.xml");
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_EQ(g_layout_view.accept_state, 0);

    // Open with changed parts: Cancel keeps everything and shows no dialog.
    {
        t_dialog_script script;
        // The append left the parts changed, so Open first asks whether to save. Cancel ends the
        // command before any file dialog, and the script expects none.
        script.expect_message_box(wxID_CANCEL);
        click_button(window->load_parts_button);
        EXPECT_EQ(script.message_boxes()[0].message, "Do you want to save the parts?");
        EXPECT_EQ(script.message_boxes()[0].caption, "info");
    }
    EXPECT_EQ(filled_parts_rows(), 8);
    // No: the file replaces the parts.
    {
        t_dialog_script script;
        // No discards the changes. The file then replaces all eight rows with its three and
        // becomes the current path, with the changed flag 0 and Save disabled.
        script.expect_message_box(wxID_NO);
        script.expect_file_path(folder + "/three.csv");
        click_button(window->load_parts_button);
    }
    EXPECT_EQ(filled_parts_rows(), 3);
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/three.csv");
    EXPECT_EQ(utf8(window->parts_file_text->GetLabel()), folder + "/three.csv");
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_FALSE(window->save_parts_button->IsEnabled());

    // Clear with changed parts, Yes and the Save dialog cancelled: nothing.
    window->parts_grid->modified = 1;
    // With no current path, answering Yes leads to the Save as dialog. Cancelling that dialog
    // aborts the whole Clear.
    g_parts_file_path.clear();
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        script.expect_code<wxFileDialog>(wxID_CANCEL);
        click_button(window->new_parts_button);
    }
    EXPECT_EQ(filled_parts_rows(), 3);
    // No: the grid empties.
    {
        t_dialog_script script;
        // No skips saving: the grid empties, and the path and the path label are cleared.
        script.expect_message_box(wxID_NO);
        click_button(window->new_parts_button);
    }
    EXPECT_EQ(filled_parts_rows(), 0);
    EXPECT_EQ(window->parts_grid->modified, 0);
    EXPECT_TRUE(g_parts_file_path.empty());
    EXPECT_EQ(utf8(window->parts_file_text->GetLabel()), "");
}

// A file of no parts form is named and changes nothing; a parts file whose
// rows carry what the grid does not keep is shown, and then an "Info" box
// names the file and what is not kept.
TEST_F(FileCommands, OpenedPartsFileThatTheGridDoesNotKeepWholeIsNamed)
{
    // The two loads below start from the sample rows with the changed flag 0, so Open asks nothing
    // before its file dialog.
    start();
    fill_sample();
    window->parts_grid->modified = 0;
    const std::string folder = home.path() + "/files";
    fs::create_directories(folder);
    const std::string oak = folder + "/oak.csv";
    // This row has columns past length, width and quantity, which the grid cannot hold.
    write_file(oak, "100;200;1;oak;1;door;band;;;;0.5;;;;Smith\n");
    // The rows are readable, but the txt extension names no parts form, so the load is refused.
    write_file(folder + "/list.txt", "100;200;1;\n");
    const std::string after_path =
        ".\nIts tables hold rectangular sizes only: a run or a save from this window leaves these out, and saving "
        "over the file loses them. project_run runs the file whole.";

    click_for_one_box(window->load_parts_button, folder + "/list.txt", "Error loading file. " + folder + "/list.txt",
                      "Error");
    EXPECT_EQ(filled_parts_rows(), 3);
    EXPECT_TRUE(g_parts_file_path.empty());

    // The told action records how many rows are filled when the Info box appears. A count of 1
    // after Open shows the grid is filled before the box is shown.
    int rows_when_told = -1;
    auto told = [&](wxDialog&) {
        rows_when_told = filled_parts_rows();
        return static_cast<int>(wxID_OK);
    };
    {
        t_dialog_script script;
        script.expect_file_path(oak);
        script.expect_action<wxMessageDialog>(told);
        click_button(window->load_parts_button);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].message,
                  oak + "\nholds what this window does not keep: materials, edge bands, grinding" + after_path);
        EXPECT_EQ(script.message_boxes()[0].caption, "Info");
        EXPECT_EQ(script.message_boxes()[0].buttons, wxOK);
    }
    EXPECT_EQ(rows_when_told, 1);
    // The text from the row's sixth column ("door") lands in the label column.
    EXPECT_EQ(parts_cell(0, window->parts_grid->columns().label), "door");
    EXPECT_EQ(utf8(g_parts_file_path), oak);

    // Load and append tells the same.
    {
        t_dialog_script script;
        script.expect_file_path(oak);
        script.expect_action<wxMessageDialog>(told);
        click_button(window->append_parts_button);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        EXPECT_EQ(script.message_boxes()[0].caption, "Info");
    }
    // Append tells the same way: two rows at that moment, the one opened before plus the appended
    // one.
    EXPECT_EQ(rows_when_told, 2);
}

TEST_F(FileCommands, ClearStockAndTheStockFiles)
{
    start();
    fill_sample();
    // stock.xml is written beforehand with known bytes. This shows that Clear stock leaves the
    // file untouched.
    const std::string stock_file = product_folder() + "/stock.xml";
    write_file(stock_file, "<data/>");
    {
        t_dialog_script script;
        // Answering No keeps the stock cells. Yes below empties the first three columns of row 0.
        script.expect_message_box(wxID_NO);
        click_button(window->clear_stock_button);
        EXPECT_EQ(script.message_boxes()[0].message, "Do you want to delete the data?");
        EXPECT_EQ(script.message_boxes()[0].caption, "Info");
    }
    EXPECT_FALSE(window->stock_grid->GetCellValue(0, 0).empty());
    {
        t_dialog_script script;
        script.expect_message_box(wxID_YES);
        click_button(window->clear_stock_button);
    }
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(window->stock_grid->GetCellValue(0, column).empty());
    EXPECT_EQ(file_bytes(stock_file), "<data/>");

    // The stock saved: "stock.xml" and a byte-equal copy named by the time.
    fill_sample();
    // save_stock writes stock.xml and one copy into the backup folder. directory_iterator throws
    // if that folder is missing, so the loop also needs save_stock to create it.
    window->save_stock();
    const std::string saved = file_bytes(stock_file);
    t_stock_list read;
    ASSERT_TRUE(load_stock_file(read, stock_file.c_str()));
    t_cutting_project sample;
    sample.make_sample_data();
    EXPECT_EQ(read.count, sample.stock->count);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(product_folder() + "/backup")) {
        const std::string name = entry.path().filename().string();
        // Every backup file must match the time-named pattern and have the same bytes as
        // stock.xml. There must be exactly one of them.
        EXPECT_TRUE(std::regex_match(name, std::regex("stock_\\d{4}(_\\d{1,2}){5}\\.xml"))) << name;
        EXPECT_EQ(file_bytes(entry.path().string()), saved);
        ++copies;
    }
    EXPECT_EQ(copies, 1);
}

// Printing a grid through the main window's print function, here into a
// PDF file without any dialog.
std::string g_pdf_path;
// These are globals because print_into_pdf is passed as a plain function pointer with a fixed
// signature and cannot capture state.
std::string g_printed_title;
bool print_into_pdf(wxWindow*, wxPrintout* printout)
{
    g_printed_title = utf8(printout->GetTitle());
    // It reports success only when print_to_pdf returns a count above zero. The printout's title
    // is kept for the test to check.
    return print_to_pdf(*printout, g_pdf_path, t_pdf_paper()) > 0;
}

TEST_F(FileCommands, PrintPartsPutsTheFilledRowsIntoThePdf)
{
    start();
    fill_sample();
    const t_grid_columns columns = window->parts_grid->columns();
    const int rows = filled_parts_rows();
    // Distinct labels such as Row-1 let each filled row be found in the PDF's page text.
    for (int row = 0; row < rows; ++row)
        window->parts_grid->SetCellValue(row, columns.label, wxString::Format("Row-%d", row + 1));
    g_pdf_path = home.path() + "/parts.pdf";
    // The print function is swapped in and then restored before any ASSERT that could leave the
    // test early. Later tests therefore get the previous function back.
    const t_print_function previous = set_print_function(print_into_pdf);
    {
        // The script holds no expectations, so any dialog during printing is unexpected.
        t_dialog_script script;  // no print dialog
        click_button(window->print_parts_button);
    }
    set_print_function(previous);
    ASSERT_GE(pdf_page_count(g_pdf_path), 1);
    const std::string text = pdf_page_text(g_pdf_path, 1);
    // The title names the print job; the page shows the grid.
    EXPECT_EQ(g_printed_title, "PIECES");
    EXPECT_NE(text.find("Length"), std::string::npos) << text;
    for (int row = 0; row < rows; ++row) {
        const std::string label = "Row-" + std::to_string(row + 1);
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
}

}  // namespace
