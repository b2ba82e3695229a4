// The results page's commands on the real main window: the picture, the
// results CSV, the DXF drawings, printing and the preview, and the Project
// command's open and saves; plus the window-free steps they share.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include "app/main_trvl_window.h"
#include "app/results_command_steps.h"
#include "app/trvl_app.h"
#include "app_test_support.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/stock_list.h"
#include "drawing/adhesive_labels.h"
#include "drawing/drawing_test_util.h"
#include "drawing/drawing_wx/export_dxf_options_window.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/layout_view.h"
#include "gui/export_csv_options_window.h"
#include "gui/image_size_window.h"
#include "gui/parts_grid.h"
#include "gui/print_direction_selector_window.h"
#include "gui/project_save_load_options_window.h"
#include "gui/project_selector_window.h"
#include "gui/stock_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "preview_frame.h"
#include "same_items.h"
#include "support_wx/wx_app_harness.h"
#include "support_wx/wx_test_harness.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace drawing_test;

// Tests the results page's commands by calling the main window's handlers directly on a started
// program, with dialogs answered by scripted actions and each written file checked for existence
// and content. A fixture skips the first start, gives every test its own output folder, and
// installs results either as hand-made layouts or as the optimised sample data. Before any command
// the shown layout must be set in the global layout view, and TearDown clears it again before the
// program ends. The window-free helpers for picture width, numbered names, extensions and label
// counts are tested on plain values first.
std::string utf8(const wxString& text) { return text.utf8_string(); }

TEST(ResultsCommandSteps, PictureWidth)
{
    // A NaN or infinite length or width must give 0, meaning that no picture is made.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct t_case {
        int32_t height;
        double length, width;
        int32_t expected;
    };
    // Each case's width is height times length over width, truncated: 720 × 2800 / 2070 = 973.9
    // gives 973, and the swapped sheet gives 532. A result below one pixel is raised to 1 (1 × 1 /
    // 1000), a huge ratio is clamped to k_max_picture_width, and a zero or negative input gives 0.
    const t_case cases[] = {
        {720, 2800, 2070, 973},  // 973.9 truncated
        {720, 2070, 2800, 532},  {4096, 1000, 1000, 4096},
        {720, 2800, 0, 0},       {720, 2800, -5, 0},
        {720, nan, 2070, 0},     {720, 2800, nan, 0},
        {720, inf, 2070, 0},     {720, 0, 2070, 0},
        {720, 1e12, 1, k_max_picture_width},  // clamped, not a giant bitmap
        {1, 1, 1000, 1},         // below one pixel: one pixel
        {0, 2800, 2070, 0},      {-3, 2800, 2070, 0},
    };
    for (const t_case& c : cases)
        EXPECT_EQ(picture_width(c.height, c.length, c.width), c.expected)
            << c.height << " " << c.length << " x " << c.width;
}

TEST(ResultsCommandSteps, NamesAndLabels)
{
    // The number goes in brackets before the extension, or at the end when the name has none.
    EXPECT_EQ(utf8(numbered_file_path(wxT("/work/out/plan.dxf"), 3)), "/work/out/plan(3).dxf");
    EXPECT_EQ(utf8(numbered_file_path(wxT("/work/out/plan"), 12)), "/work/out/plan(12)");
    // The extension is added only when the file name has none, so "p.jpg" stays as it is. A dot in
    // a folder name does not count, and an empty extension leaves the path unchanged.
    EXPECT_EQ(utf8(path_with_extension(wxT("/a/p"), wxT("png"))), "/a/p.png");
    EXPECT_EQ(utf8(path_with_extension(wxT("/a/p.jpg"), wxT("png"))), "/a/p.jpg");
    EXPECT_EQ(utf8(path_with_extension(wxT("/a.b/p"), wxT("xml"))), "/a.b/p.xml");
    EXPECT_EQ(utf8(path_with_extension(wxT("/a/p"), wxT(""))), "/a/p");
}

TEST(ResultsCommandSteps, LabelCountSumsInSixtyFourBits)
{
    t_parts_list parts;
    t_part part;
    // Only positive quantities count: 3 + 5 = 8, while -7 and 0 add nothing.
    for (int32_t quantity : {3, 5, -7, 0}) {
        part.quantity = quantity;
        parts.push_back(part);
    }
    EXPECT_EQ(adhesive_label_count(parts), 8);
    // Two parts of the largest int32_t quantity would overflow a 32-bit sum. The expected 8 +
    // 4294967294 shows the count is kept in 64 bits.
    part.quantity = 2147483647;
    parts.push_back(part);
    parts.push_back(part);
    EXPECT_EQ(adhesive_label_count(parts), 8 + 2 * int64_t(2147483647));
    EXPECT_EQ(adhesive_label_count(t_parts_list()), 0);
}

// A file dialog answer that first notes the name the command proposed.
t_dialog_script::t_action answer_file(const std::string& path, std::string* proposed)
{
    // The proposed name is read before SetPath replaces it, so the test sees what the command
    // offered.
    return [path, proposed](wxDialog& dialog) {
        wxFileDialog& files = static_cast<wxFileDialog&>(dialog);
        if (proposed != nullptr)
            *proposed = utf8(files.GetFilename());
        const wxString wanted = wxString::FromUTF8(path);
        files.SetPath(wanted);
        // SetPath may only take effect once events are processed, so this waits, with a limit of
        // 3000, until GetPath returns the chosen path before the dialog is confirmed.
        EXPECT_TRUE(run_events_until([&] { return files.GetPath() == wanted; }, 3000)) << path;
        return static_cast<int>(wxID_OK);
    };
}

// A file dialog answer in a folder that is removed once the chooser took the
// path: the command then writes into a folder that does not exist.
t_dialog_script::t_action answer_in_vanished_folder(const std::string& folder, const std::string& name)
{
    // The folder exists while the chooser takes the path and is removed before the command writes,
    // so the write fails inside the command and not in the dialog.
    return [folder, name](wxDialog& dialog) {
        fs::create_directories(folder);
        const int answer = answer_file(folder + "/" + name, nullptr)(dialog);
        fs::remove_all(folder);
        return answer;
    };
}

// The layout is heap-allocated, and show_layouts puts the pointer straight into the project's
// results list. It holds the board and one piece covering the quarter at the origin.
t_sheet_result* board_layout(double length, double width, int32_t quantity)
{
    t_sheet_result* layout = new t_sheet_result();
    set_board(*layout, length, width);
    add_piece(*layout, 0, 0, length / 2, width / 2, 0x00C000);
    layout->quantity = quantity;
    return layout;
}

// A started program (first start done) with a folder of its own for the
// files the commands write.
class ResultsCommands : public ::testing::Test {
protected:
    // A stored first_start of 0 keeps the language chooser from opening, and the empty script
    // during start expects no dialog at all.
    void SetUp() override
    {
        const std::string settings = home.documents() + "/brenlow/trevalo/settings";
        fs::create_directories(settings);
        write_file(settings + "/interface.xml", "<data><first_start>0</first_start></data>");
        t_dialog_script script;
        ASSERT_TRUE(start_program());
        window = g_main_window;
        ASSERT_NE(window, nullptr);
        folder = home.path() + "/out";
        fs::create_directories(folder);
    }
    // The global view is reset before end_program, so it keeps no pointer into results that belong
    // to the ending project.
    void TearDown() override
    {
        g_layout_view.current_layout = nullptr;
        g_layout_view.current_layout_index = -1;
        end_program();
    }
    // The layouts become the project's results, the first one shown.
    void show_layouts(const std::vector<t_sheet_result*>& layouts)
    {
        // Earlier results are dropped first. at(0) needs at least one layout in the list.
        g_project->rectangular_results->clear();
        for (t_sheet_result* layout : layouts)
            g_project->rectangular_results->push_back(layout);
        g_layout_view.current_layout = g_project->rectangular_results->at(0);
        g_layout_view.current_layout_index = 0;
    }
    // The sample data optimised: its three layouts shown.
    void show_sample_results()
    {
        // The sample data must give exactly three layouts, because the print and DXF tests count
        // one page or file per layout.
        g_project->make_sample_data();
        g_project->run_all_optimizations(nullptr);
        ASSERT_EQ(g_project->rectangular_results->count(), 3);
        // The grids are reloaded from the project's lists so that they match the data the
        // optimisation used.
        window->parts_grid->clear_cells();
        window->parts_grid->list_to_grid(*g_project->parts);
        window->stock_grid->clear_cells();
        window->stock_grid->list_to_grid(*g_project->stock);
        g_layout_view.current_layout = g_project->rectangular_results->at(0);
        g_layout_view.current_layout_index = 0;
    }
    // A handler is called with a default event, as if its button had been clicked.
    void command(void (t_main_trvl_window::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event;
        (window->*handler)(event);
    }

    t_temp_home home;
    t_main_trvl_window* window = nullptr;
    std::string folder;
};

// Sets the size dialog's field to 720 before confirming. The picture tests depend on this height
// for the 973 × 720 result.
int picture_height_720(wxDialog& dialog)
{
    static_cast<t_image_size_window&>(dialog).size_field->SetValue(wxT("720"));
    return wxID_OK;
}

TEST_F(ResultsCommands, PictureOfTheShownLayout)
{
    show_layouts({board_layout(2800, 2070, 1)});
    {
        t_dialog_script script;
        std::string proposed;
        script.expect_action<t_image_size_window>(picture_height_720)
            .expect_action<wxFileDialog>(answer_file(folder + "/p", &proposed));
        command(&t_main_trvl_window::on_save_image_clicked);
        // The proposed name starts with "Sheet_1_" and has no extension, so the PNG filter
        // supplies ".png".
        EXPECT_EQ(proposed.rfind("Sheet_1_", 0), 0u) << proposed;
        EXPECT_EQ(proposed.find('.'), std::string::npos) << proposed;
        EXPECT_TRUE(script.message_boxes().empty());
    }
    // The height entered in the dialog is kept in the interface settings.
    EXPECT_EQ(g_interface_settings.settings.image_size_to_file, 720);
    // No extension: the PNG filter's.
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(folder + "/p.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), 973);
    EXPECT_EQ(image.GetHeight(), 720);
    // The corner is paper white, the piece at the lower left is drawn.
    EXPECT_EQ(image.GetRed(2, 2), 255);

    // "jpg" is not one of the written kinds; a folder that does not exist
    // is reported.
    const std::string missing = folder + "/none/p.png";
    {
        t_dialog_script script;
        // The first run answers with a ".jpg" path, which writes no file and shows no message. The
        // second run picks a folder that vanishes and expects exactly one error box.
        script.expect_action<t_image_size_window>(picture_height_720)
            .expect_file_path(folder + "/p.jpg")
            .expect_action<t_image_size_window>(picture_height_720)
            .expect_action<wxFileDialog>(answer_in_vanished_folder(folder + "/none", "p.png"))
            .expect_message_box(wxID_OK);
        command(&t_main_trvl_window::on_save_image_clicked);
        command(&t_main_trvl_window::on_save_image_clicked);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        // The expected message is ui_text(469), then ": " and the full missing path.
        EXPECT_EQ(script.message_boxes()[0].message, std::string(ui_text(469)) + ": " + missing);
        EXPECT_EQ(script.message_boxes()[0].caption, "Error");
    }
    EXPECT_FALSE(fs::exists(folder + "/p.jpg"));
    EXPECT_FALSE(fs::exists(missing));

    // A board without a width: no picture and no file dialog.
    g_project->rectangular_results->at(0)->board.width = number(0);
    {
        t_dialog_script script;
        script.expect_action<t_image_size_window>(picture_height_720);
        // A zero width makes picture_width 0, so after the size dialog no file dialog may follow.
        command(&t_main_trvl_window::on_save_image_clicked);
    }
    // Without a shown layout nothing is asked.
    g_layout_view.current_layout = nullptr;
    // The empty script expects no dialog, because with no shown layout the command asks nothing.
    t_dialog_script script;
    command(&t_main_trvl_window::on_save_image_clicked);
}

TEST_F(ResultsCommands, PictureOfTheSampleForALook)
{
    show_sample_results();
    const std::string path = folder + "/sample.png";
    {
        t_dialog_script script;
        script.expect_action<t_image_size_window>(picture_height_720).expect_file_path(path);
        command(&t_main_trvl_window::on_save_image_clicked);
    }
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetHeight(), 720);
    const t_sheet_result& layout = *g_project->rectangular_results->at(0);
    // The width follows the same rule as picture_width, applied to the first sample board's size.
    EXPECT_EQ(image.GetWidth(), picture_width(720, layout.board.length.to_double(), layout.board.width.to_double()));
    // Kept with the screenshots for a look.
    fs::create_directories(screenshot_folder());
    // The copy overwrites any earlier one, so reruns keep the newest picture.
    fs::copy_file(path, screenshot_folder() + "/saved_layout_picture.png", fs::copy_options::overwrite_existing);
}

TEST_F(ResultsCommands, ResultsCsv)
{
    show_sample_results();
    std::string proposed;
    {
        t_dialog_script script;
        // All three content blocks are expected ticked by default. Unticking the cuts still leaves
        // a file to write.
        script.expect_action<t_export_csv_options_window>([](wxDialog& dialog) {
            auto& options = static_cast<t_export_csv_options_window&>(dialog);
            // All three blocks are offered ticked.
            EXPECT_TRUE(options.pieces_check->GetValue());
            EXPECT_TRUE(options.waste_check->GetValue());
            EXPECT_TRUE(options.cuts_check->GetValue());
            options.cuts_check->SetValue(false);
            return static_cast<int>(wxID_OK);
        });
        script.expect_action<wxFileDialog>(answer_file(folder + "/results", &proposed));
        command(&t_main_trvl_window::on_export_csv_clicked);
        EXPECT_TRUE(script.message_boxes().empty());
    }
    // As with the picture, the proposed name carries no extension and ".csv" is added.
    EXPECT_EQ(proposed.rfind("Sheet_", 0), 0u) << proposed;
    EXPECT_EQ(proposed.find('.'), std::string::npos) << proposed;
    const std::string text = file_bytes(folder + "/results.csv");
    // The written file must begin with its VERSION header field.
    EXPECT_EQ(text.rfind("VERSION;2021.01.24.0;", 0), 0u) << text.substr(0, 80);

    const std::string missing = folder + "/none/results.csv";
    t_dialog_script script;
    script.expect_code<t_export_csv_options_window>(wxID_OK)
        .expect_action<wxFileDialog>(answer_in_vanished_folder(folder + "/none", "results.csv"))
        .expect_message_box(wxID_OK);
    command(&t_main_trvl_window::on_export_csv_clicked);
    ASSERT_EQ(script.message_boxes().size(), 1u);
    EXPECT_EQ(script.message_boxes()[0].message, std::string(ui_text(469)) + ": " + missing);
    EXPECT_EQ(script.message_boxes()[0].caption, "Error");
}

TEST_F(ResultsCommands, DxfOneFileAllInOneAndOnePerLayout)
{
    show_sample_results();
    t_dxf_export_options& options = g_interface_settings.settings.dxf_export_options;
    struct t_case {
        uint8_t all, one_file;
        const char* name;
        std::vector<std::string> written;
    };
    // Not exporting all diagrams writes one file and adds ".dxf" to "one". Exporting all into one
    // file uses the chosen name. Exporting all into separate files numbers one file per layout,
    // from plan(1) to plan(3), and never writes the chosen name itself.
    const t_case cases[] = {
        {0, 0, "one", {"one.dxf"}},
        {1, 1, "all.dxf", {"all.dxf"}},
        {1, 0, "plan.dxf", {"plan(1).dxf", "plan(2).dxf", "plan(3).dxf"}},
    };
    for (const t_case& c : cases) {
        options.export_all_diagrams = c.all;
        options.export_all_diagrams_in_one_file = c.one_file;
        std::string proposed;
        {
            t_dialog_script script;
            script.expect_code<t_export_dxf_options_window>(wxID_OK)
                .expect_action<wxFileDialog>(answer_file(folder + "/" + c.name, &proposed));
            command(&t_main_trvl_window::on_export_dxf_clicked);
            EXPECT_TRUE(script.message_boxes().empty()) << c.name;
        }
        EXPECT_EQ(proposed.rfind("DXF_", 0), 0u) << proposed;
        // The values from the options dialog must remain in the settings after the export.
        EXPECT_EQ(options.export_all_diagrams, c.all) << "the dialog's values are kept";
        for (const std::string& name : c.written) {
            const std::string text = file_bytes(folder + "/" + name);
            // Each file must hold the DXF version marker in its header and the closing EOF.
            EXPECT_NE(text.find("AC1015"), std::string::npos) << name;
            EXPECT_NE(text.find("EOF"), std::string::npos) << name;
        }
    }
    EXPECT_FALSE(fs::exists(folder + "/plan.dxf"));
    // The drawing of all layouts holds more than the one of the first.
    EXPECT_GT(file_bytes(folder + "/all.dxf").size(), file_bytes(folder + "/plan(1).dxf").size());

    // A missing folder: one message, at the first file.
    t_dialog_script script;
    script.expect_code<t_export_dxf_options_window>(wxID_OK)
        .expect_action<wxFileDialog>(answer_in_vanished_folder(folder + "/none", "plan.dxf"))
        .expect_message_box(wxID_OK);
    command(&t_main_trvl_window::on_export_dxf_clicked);
    ASSERT_EQ(script.message_boxes().size(), 1u);
    // Only one box appears, naming plan(1).dxf, so no further file is attempted after the first
    // fails.
    EXPECT_EQ(script.message_boxes()[0].message, "Cannot create file: " + folder + "/none/plan(1).dxf");
    EXPECT_EQ(script.message_boxes()[0].caption, "Error");
}

// These globals are set by count_pages and read by the print test.
int g_printed_pages = 0;
std::string g_printout_title;

// Stands in for the print function: it counts the pages the printout reports across its full page
// range, keeps the title, and returns true as if printing had succeeded.
bool count_pages(wxWindow*, wxPrintout* printout)
{
    int min_page = 0, max_page = 0, from = 0, to = 0;
    printout->GetPageInfo(&min_page, &max_page, &from, &to);
    g_printed_pages = 0;
    for (int page = min_page; page <= max_page; ++page)
        if (printout->HasPage(page))
            ++g_printed_pages;
    g_printout_title = utf8(printout->GetTitle());
    return true;
}

TEST_F(ResultsCommands, PrintAllLayoutsAfterTheDirection)
{
    show_sample_results();
    // The previous print function is kept and restored at the end, so later tests print normally
    // again.
    const t_print_function previous = set_print_function(count_pages);
    g_printed_pages = 0;
    {
        t_dialog_script script;
        // Cancel at the direction dialog must end the command before anything is printed.
        script.expect_code<t_print_direction_selector_window>(wxID_CANCEL);
        command(&t_main_trvl_window::on_print_image_clicked);
    }
    EXPECT_EQ(g_printed_pages, 0) << "Cancel prints nothing";
    {
        t_dialog_script script;
        script.expect_code<t_print_direction_selector_window>(wxID_OK);
        command(&t_main_trvl_window::on_print_image_clicked);
    }
    // There is one page per sample layout, and the printout for printing is titled "Print".
    EXPECT_EQ(g_printed_pages, 3);
    EXPECT_EQ(g_printout_title, "Print");
    set_print_function(previous);
}

TEST_F(ResultsCommands, PreviewFrameOfAllLayoutsScreenshot)
{
    // The window manager is needed to open and find the preview frame during this test.
    t_window_manager manager;
    show_sample_results();
    {
        t_dialog_script script;
        script.expect_code<t_print_direction_selector_window>(wxID_OK);
        command(&t_main_trvl_window::on_print_preview_image_clicked);
    }
    wxPreviewFrame* frame = open_preview_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(utf8(frame->GetTitle()), "Print Preview");
    EXPECT_EQ(utf8(frame->GetName()), "frame");
    EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(frame->GetParent(), window);
    EXPECT_TRUE(frame->IsShown());
    // While the preview is open the main window is disabled, and it is enabled again after
    // close_preview_frame.
    EXPECT_FALSE(window->IsEnabled()) << "the preview is modal for the application";
    wxPrintPreviewBase* preview = nullptr;
    // The preview object is reached through the frame's control bar child.
    for (wxWindow* child : frame->GetChildren())
        if (wxPreviewControlBar* bar = dynamic_cast<wxPreviewControlBar*>(child))
            preview = bar->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    int min_page = 0, max_page = 0, from = 0, to = 0;
    preview->GetPrintout()->GetPageInfo(&min_page, &max_page, &from, &to);
    // The preview covers pages 1 to 3, one per layout, and also keeps a separate printout for
    // printing.
    EXPECT_EQ(min_page, 1);
    EXPECT_EQ(max_page, 3);
    EXPECT_TRUE(preview->GetPrintoutForPrinting() != nullptr);
    // The preview's printout has its own title, different from the "Print" title of direct
    // printing.
    EXPECT_EQ(utf8(preview->GetPrintout()->GetTitle()), "My printout");
    // Zoom 40 fits the whole page in the screenshot, and the events are processed so that it is
    // drawn first.
    preview->SetZoom(40);  // the whole page in sight
    process_events(500);
    take_screenshot("layouts_print_preview");
    close_preview_frame(frame);
    EXPECT_TRUE(window->IsEnabled());
}

// --- Project files ---------------------------------------------------------

void fill_stock(t_stock_list& stock, int32_t quantity)
{
    // Appends one 2800 × 2070 oak board with the given quantity.
    t_stock_item item;
    item.length = number(2800);
    item.width = number(2070);
    item.quantity = quantity;
    item.material = "Oak";
    stock.push_back(item);
}

void fill_parts(t_parts_list& parts, int32_t quantity)
{
    // Appends one 500 × 300 part with the given quantity.
    t_part part;
    part.length = number(500);
    part.width = number(300);
    part.quantity = quantity;
    parts.push_back(part);
}

// Of the four section boxes only box 1 is left ticked, so only the stock is opened.
int only_stock(wxDialog& dialog)
{
    auto& options = static_cast<t_project_save_load_options_window&>(dialog);
    for (int box = 0; box < 4; ++box)
        options.section_boxes[box]->SetValue(box == 1);
    return wxID_OK;
}

TEST_F(ResultsCommands, SaveWholeProjectThenOpenOnlyTheStock)
{
    // This unfinished XML is used at the end as a file that is not a project.
    write_file(folder + "/bad.xml", "<nothing");
    show_sample_results();
    t_stock_list saved_stock;
    window->stock_grid->grid_to_list(saved_stock);
    // The stock is read back from the grid, because the grid is what must be restored later.
    ASSERT_GT(saved_stock.count, 0) << "the sample stock is in the grid";
    {
        t_dialog_script script;
        std::string proposed;
        script.expect_code<t_project_selector_window>(project_selector_save_everything)
            .expect_action<wxFileDialog>(answer_file(folder + "/whole", &proposed));
        command(&t_main_trvl_window::on_project_clicked);
        // The proposed name starts with "Project_TRVL_", and ".xml" is added to the chosen path.
        EXPECT_EQ(proposed.rfind("Project_TRVL_", 0), 0u) << proposed;
        EXPECT_TRUE(script.message_boxes().empty());
    }
    const std::string whole = folder + "/whole.xml";
    const std::string text = file_bytes(whole);
    // Saving everything must write all five sections.
    for (const char* element : {"<parts>", "<stock>", "<technical_parameters>", "<interface_settings>", "<results>"})
        EXPECT_NE(text.find(element), std::string::npos) << element;
    EXPECT_NE(text.find("2021.09.27.0"), std::string::npos);

    // Both grids changed, a parts file named.
    t_stock_list other_stock;
    fill_stock(other_stock, 9);
    window->stock_grid->clear_cells();
    window->stock_grid->list_to_grid(other_stock);
    t_parts_list other_parts;
    fill_parts(other_parts, 4);
    window->parts_grid->clear_cells();
    window->parts_grid->list_to_grid(other_parts);
    t_parts_list grid_parts;
    window->parts_grid->grid_to_list(grid_parts);
    // Clearing the modified flag stops the open from asking to discard changes. The parts path,
    // label and tooltip are set so the test can see which of them the open clears.
    window->parts_grid->modified = 0;
    g_parts_file_path = wxString::FromUTF8(folder + "/parts.xml");
    window->parts_file_text->SetLabel(wxT("parts.xml"));
    window->parts_title->SetToolTip(wxT("parts.xml"));
    g_project->technical_parameters->rectangular.which_optimization_engine = 2;
    {
        t_dialog_script script;
        script.expect_code<t_project_selector_window>(project_selector_open)
            .expect_file_path(whole)
            .expect_action<t_project_save_load_options_window>(only_stock);
        command(&t_main_trvl_window::on_project_clicked);
    }
    t_stock_list stock_now;
    window->stock_grid->grid_to_list(stock_now);
    // Only the stock returns to the saved list, while the parts grid keeps what was put into it.
    EXPECT_TRUE(same_items(stock_now, saved_stock));
    t_parts_list parts_now;
    window->parts_grid->grid_to_list(parts_now);
    EXPECT_TRUE(same_items(parts_now, grid_parts));
    // The parts path is kept, but its label and tooltip are cleared.
    EXPECT_EQ(utf8(g_parts_file_path), folder + "/parts.xml");
    EXPECT_EQ(utf8(window->parts_file_text->GetLabel()), "");
    EXPECT_EQ(utf8(window->parts_title->GetToolTipText()), "");
    // Opening drops the current results and the shown layout, marks results as coming from a file,
    // and disables the picture button.
    EXPECT_EQ(g_project->rectangular_results->count(), 0);
    EXPECT_EQ(g_layout_view.current_layout, nullptr);
    EXPECT_EQ(g_project->technical_parameters->rectangular.which_optimization_engine, 0);
    EXPECT_EQ(g_layout_view.results_from_file, 1);
    EXPECT_EQ(g_layout_view.accept_state, 0);
    EXPECT_FALSE(window->save_image_button->IsEnabled());
    EXPECT_EQ(window->parts_grid->modified, 0);

    // With Parts ticked the parts count as changed.
    {
        t_dialog_script script;
        script.expect_code<t_project_selector_window>(project_selector_open)
            .expect_file_path(whole)
            .expect_code<t_project_save_load_options_window>(wxID_OK);
        command(&t_main_trvl_window::on_project_clicked);
    }
    EXPECT_EQ(window->parts_grid->modified, 1);
    EXPECT_TRUE(window->save_parts_button->IsEnabled());
    EXPECT_EQ(utf8(g_parts_file_path), "");
    window->parts_grid->grid_to_list(parts_now);
    EXPECT_GT(parts_now.count, 0);
    EXPECT_FALSE(same_items(parts_now, grid_parts));

    // Changed parts: Cancel at the question ends the command.
    g_project->technical_parameters->rectangular.which_optimization_engine = 2;
    {
        t_dialog_script script;
        script.expect_code<t_project_selector_window>(project_selector_open)
            .expect_file_path(whole)
            .expect_message_box(wxID_CANCEL);
        command(&t_main_trvl_window::on_project_clicked);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        // The question is ui_text(278), shown because the parts are flagged as modified.
        EXPECT_EQ(script.message_boxes()[0].message, ui_text(278));
        EXPECT_EQ(script.message_boxes()[0].caption, "Confirmation");
    }
    EXPECT_EQ(g_project->technical_parameters->rectangular.which_optimization_engine, 2);

    // A file that is no project ends the command with a box naming it, and
    // nothing changes.
    window->parts_grid->modified = 0;
    window->parts_grid->grid_to_list(parts_now);
    window->stock_grid->grid_to_list(stock_now);
    {
        t_dialog_script script;
        script.expect_code<t_project_selector_window>(project_selector_open)
            .expect_file_path(folder + "/bad.xml")
            .expect_message_box(wxID_OK);
        command(&t_main_trvl_window::on_project_clicked);
        ASSERT_EQ(script.message_boxes().size(), 1u);
        // The message names the file. Engine, grids and the modified flag must all be unchanged
        // afterwards.
        EXPECT_EQ(script.message_boxes()[0].message, "Error loading file. " + folder + "/bad.xml");
        EXPECT_EQ(script.message_boxes()[0].caption, "Error");
    }
    EXPECT_EQ(g_project->technical_parameters->rectangular.which_optimization_engine, 2);
    t_parts_list parts_after;
    window->parts_grid->grid_to_list(parts_after);
    EXPECT_TRUE(same_items(parts_after, parts_now));
    t_stock_list stock_after;
    window->stock_grid->grid_to_list(stock_after);
    EXPECT_TRUE(same_items(stock_after, stock_now));
    EXPECT_EQ(window->parts_grid->modified, 0);
}

TEST_F(ResultsCommands, SaveWithOptionsWithoutResults)
{
    // A non-ASCII parts path tests that the file name is stored in the project and read back
    // intact.
    g_parts_file_path = wxString::FromUTF8(folder + "/pièces é.xml");
    t_parts_list parts;
    fill_parts(parts, 2);
    window->parts_grid->clear_cells();
    window->parts_grid->list_to_grid(parts);
    t_parts_list grid_parts;
    window->parts_grid->grid_to_list(grid_parts);
    const std::string path = folder + "/chosen.xml";
    {
        t_dialog_script script;
        script.expect_code<t_project_selector_window>(project_selector_save)
            .expect_action<t_project_save_load_options_window>([](wxDialog& dialog) {
                auto& options = static_cast<t_project_save_load_options_window&>(dialog);
                // With no results, the results box (index 3) is disabled and unticked, while the
                // parts box stays enabled.
                EXPECT_TRUE(options.section_boxes[0]->IsEnabled());
                EXPECT_FALSE(options.section_boxes[3]->IsEnabled()) << "no results to save";
                EXPECT_FALSE(options.section_boxes[3]->GetValue());
                return static_cast<int>(wxID_OK);
            })
            .expect_file_path(path);
        command(&t_main_trvl_window::on_project_clicked);
        EXPECT_TRUE(script.message_boxes().empty());
    }
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("<parts>"), std::string::npos);
    // Saving with the default options writes the parts but neither the results nor the interface
    // settings.
    EXPECT_EQ(text.find("<results"), std::string::npos);
    EXPECT_EQ(text.find("<interface_settings"), std::string::npos);
    t_project_info info;
    t_parts_list read_parts;
    // Only the parts and the project info are read here. Every other section's pointer is null and
    // its flag false.
    ASSERT_TRUE(load_project_file(path.c_str(), &read_parts, true, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, false, nullptr, false, nullptr, nullptr, &info));
    EXPECT_EQ(std::string(info.demand_file_name.c_str()), folder + "/pièces é.xml");
    EXPECT_EQ(std::string(info.version.c_str()), "2021.09.27.0");
    EXPECT_TRUE(same_items(read_parts, grid_parts));
    // The saved parts must be the single part from the grid.
    EXPECT_EQ(read_parts.count, 1);

    // A folder that does not exist is reported.
    const std::string missing = folder + "/none/p.xml";
    t_dialog_script script;
    // Saving everything goes straight to the file dialog, and the vanished folder leads to the
    // same error box as the other commands.
    script.expect_code<t_project_selector_window>(project_selector_save_everything)
        .expect_action<wxFileDialog>(answer_in_vanished_folder(folder + "/none", "p.xml"))
        .expect_message_box(wxID_OK);
    command(&t_main_trvl_window::on_project_clicked);
    ASSERT_EQ(script.message_boxes().size(), 1u);
    EXPECT_EQ(script.message_boxes()[0].message, std::string(ui_text(469)) + ": " + missing);
    EXPECT_EQ(script.message_boxes()[0].caption, "Error");
}

TEST_F(ResultsCommands, ProjectRefusedWhileARunIsActive)
{
    // While a run is active the Project command must open no dialog. end_run is called even though
    // nothing was asked.
    g_project->begin_run();
    {
        t_dialog_script script;  // nothing may be asked
        command(&t_main_trvl_window::on_project_clicked);
    }
    g_project->end_run();
}

}  // namespace
