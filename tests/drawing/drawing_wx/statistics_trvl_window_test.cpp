// The statistics window on a real run's results under the virtual display:
// grids refilled on every showing, widths to and from the interface layout,
// Copy, Save through its two dialogs, Print of the current page.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/frame.h>

#include "data/interface_defaults.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/statistics_lists.h"
#include "drawing/drawing_wx/print_statistics_options_window.h"
#include "drawing/drawing_wx/printout_grid.h"
#include "drawing/drawing_wx/statistics_trvl_window.h"
#include "drawing/statistics_tables.h"
#include "pdf_printing.h"
#include "project/cutting_project.h"
#include "support/test_files.h"
#include "support_wx/wx_test_harness.h"

namespace {

// Builds a t_mixed_number by assigning a double, so that part sizes can be written as plain
// numbers.
t_mixed_number number(double value)
{
    t_mixed_number n;
    n = value;
    return n;
}

// Builds one placed part with the fixed label "P". The grain is narrowed to int8_t, so the -1 used
// below stays -1.
t_part placed(double length, double width, int quantity, int grain, int32_t color)
{
    t_part part;
    part.length = number(length);
    part.width = number(width);
    part.quantity = quantity;
    part.grain = int8_t(grain);
    part.label = "P";
    part.color = color;
    return part;
}

// Turns a wx string into UTF-8 bytes, so expectations compare against plain narrow literals.
std::string text(const wxString& value) { return value.utf8_string(); }

// The project is shared by the whole suite, while the globals g_project and
// g_interface_settings.layout are swapped for each test and put back afterwards. Tests that change
// the shared project's lists restore them before they end.
class StatisticsWindow : public ::testing::Test {
protected:
    // The sample data and every optimization run happen once, before the first test, and all tests
    // read these same results.
    static void SetUpTestSuite()
    {
        project = new t_cutting_project;
        project->make_sample_data();
        project->run_all_optimizations(nullptr);
    }
    static void TearDownTestSuite()
    {
        delete project;
        project = nullptr;
    }

    // The previous globals are saved before they are replaced, so TearDown can restore them. The
    // window reads g_project and the layout pointer rather than taking them as arguments.
    void SetUp() override
    {
        previous_project = g_project;
        g_project = project;
        // Each test starts from default widths, so a width stored by one test cannot reach the
        // next.
        init_interface_layout_defaults(layout);
        previous_layout = g_interface_settings.layout;
        g_interface_settings.layout = &layout;
        // The parent is a shown frame, so CentreOnParent in show has a window to centre on, and
        // destroying the parent also takes the statistics window.
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Trevalo"), wxPoint(40, 20), wxSize(900, 900));
        parent->Show();
        window = new t_statistics_trvl_window(parent, wxT("Statistics"), wxDefaultPosition, wxSize(640, 480));
    }
    void TearDown() override
    {
        parent->Destroy();  // and the window with it
        // Pending events are run so that the destruction finishes while the test's globals are
        // still in place.
        process_events(20);
        g_project = previous_project;
        g_interface_settings.layout = previous_layout;
    }

    // Shows the window as the Statistics command does: the widths are
    // stored after OK only.
    int show(const t_modal_driver::t_action& action)
    {
        // The action runs while the window is modal and must close it with OK or Cancel, or the
        // showing never returns.
        window->CentreOnParent();
        const int answer = show_modal_driven(*window, action);
        if (answer == wxID_OK)
            window->store_column_widths(g_interface_settings.layout);
        return answer;
    }

    // Looks the child up by id and casts it without a check, so the id must belong to a wxButton
    // in the window.
    wxButton* button(int id) { return static_cast<wxButton*>(window->FindWindow(id)); }

    static t_cutting_project* project;
    t_cutting_project* previous_project = nullptr;
    t_interface_layout layout;
    t_interface_layout* previous_layout = nullptr;
    wxFrame* parent = nullptr;
    t_statistics_trvl_window* window = nullptr;
};

// The suite-wide pointer is null between suites; SetUpTestSuite fills it and TearDownTestSuite
// frees it.
t_cutting_project* StatisticsWindow::project = nullptr;

}  // namespace

// Shows the window twice on different results, to check that each showing reads the project again
// rather than keeping the first fill.
TEST_F(StatisticsWindow, EveryShowingListsTheCurrentResults)
{
    // The sample run must have placed parts, or the row-count checks below would pass on empty
    // grids.
    ASSERT_GT(project->rectangular_placed_parts.count, 0);
    show([&](wxDialog&) {
        EXPECT_EQ(window->utilized_parts_grid->GetNumberRows(), project->rectangular_placed_parts.count);
        EXPECT_EQ(window->cuts_grid->GetNumberRows(), project->rectangular_results->count());
        EXPECT_EQ(text(window->notebook->GetPageText(0)), "Utilized parts");
        EXPECT_EQ(text(window->utilized_stock_grid->GetColLabelValue(5)), "Price");
        EXPECT_EQ(text(window->misc_grid->GetRowLabelValue(2)), "Total used area %");
        EXPECT_EQ(text(window->misc_grid->GetCellValue(7, 0)), "17");
        EXPECT_EQ(text(window->save_button->GetLabel()), "Save");
        click_button(button(wxID_CANCEL));
    });

    // Other results: four placed parts, no material entry.
    t_parts_list kept(project->rectangular_placed_parts);
    // Replaces the shared project's parts with four known ones; the copy taken above restores them
    // at the end.
    project->rectangular_placed_parts.clear();
    project->rectangular_placed_parts.push_back(placed(600, 400, 2, 1, 0x0000FF));
    project->rectangular_placed_parts.push_back(placed(500, 300, 1, 2, 0x00FF00));
    project->rectangular_placed_parts.push_back(placed(400, 200, 1, 0, 0xFF0000));
    project->rectangular_placed_parts.push_back(placed(300, 100, 1, -1, 0));
    // Swapping head, tail and count hands the project's material statistics to totals and leaves
    // the project with the empty list totals was built with. The swap back below must happen
    // before totals leaves scope, so that each list again holds what it started with.
    t_material_statistics_list totals;
    std::swap(totals.head, project->rectangular_material_statistics.head);
    std::swap(totals.tail, project->rectangular_material_statistics.tail);
    std::swap(totals.count, project->rectangular_material_statistics.count);

    show([&](wxDialog&) {
        wxGrid* parts = window->utilized_parts_grid;
        ASSERT_EQ(parts->GetNumberRows(), 4);
        // The texture column follows the grain: 1 gives "=", 2 gives "||", and both 0 and -1 give
        // a blank.
        const char* textures[] = {"=", "||", " ", " "};
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(text(parts->GetCellValue(r, 3)), textures[r]) << r;
        // Colours are read with red in the low byte: 0x0000FF shows as (255, 0, 0) and 0xFF0000 as
        // (0, 0, 255).
        EXPECT_EQ(parts->GetCellBackgroundColour(0, 6), wxColour(255, 0, 0));
        EXPECT_EQ(parts->GetCellBackgroundColour(2, 6), wxColour(0, 0, 255));
        // The colour column shows its colour only as the cell background and holds no text.
        EXPECT_EQ(text(parts->GetCellValue(0, 6)), "");
        // Without a material entry every misc value is zero. Row 2 is the percentage row and is
        // written with three decimals, as "0.000".
        const char* misc[] = {"0", "0", "0.000", "0", "0", "0", "0", "0"};
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(text(window->misc_grid->GetCellValue(r, 0)), misc[r]) << r;
        // OK here also makes show store the widths into the fixture's layout.
        click_button(button(wxID_OK));
    });

    // Hands the material statistics back to the project before totals goes out of scope.
    std::swap(totals.head, project->rectangular_material_statistics.head);
    std::swap(totals.tail, project->rectangular_material_statistics.tail);
    std::swap(totals.count, project->rectangular_material_statistics.count);
    project->rectangular_placed_parts = kept;
}

// Layout entries sit one place above the grid columns: CutsColsWidth2D.widths[5] sizes cuts column
// 4, and DemandUtilizationColsWidth2D.widths[1] sizes parts column 0.
TEST_F(StatisticsWindow, ColumnWidthsFromAndToTheLayout)
{
    // A width of 10 is too small; the showing raises it to 25 in the layout itself, before any
    // grid uses it.
    layout.DemandUtilizationColsWidth2D.widths[2] = 10;
    layout.CutsColsWidth2D.widths[5] = 280;
    show([&](wxDialog&) {
        EXPECT_EQ(window->cuts_grid->GetColSize(4), 280);
        // With the default layout, the misc grid's row labels are 200 wide.
        EXPECT_EQ(window->misc_grid->GetRowLabelSize(), 200);
        // The drag happens in the window, but Cancel must leave the layout untouched.
        window->cuts_grid->SetColSize(4, 333);  // as a drag leaves it
        click_button(button(wxID_CANCEL));
    });
    EXPECT_EQ(layout.DemandUtilizationColsWidth2D.widths[2], 25);  // raised before it was applied
    EXPECT_EQ(layout.CutsColsWidth2D.widths[5], 280);              // Cancel stores nothing

    // This time OK stores the dragged widths, shifted up by one index as above.
    show([&](wxDialog&) {
        window->cuts_grid->SetColSize(4, 333);
        window->utilized_parts_grid->SetColSize(0, 90);
        click_button(button(wxID_OK));
    });
    EXPECT_EQ(layout.CutsColsWidth2D.widths[5], 333);
    EXPECT_EQ(layout.DemandUtilizationColsWidth2D.widths[1], 90);
    // Storing the widths keeps the parts entry at eight widths.
    EXPECT_EQ(layout.DemandUtilizationColsWidth2D.count, 8);
}

// The window is never shown here: set_labels and fill_grids fill the grids directly, and the copy
// command goes straight to the window's event handler.
TEST_F(StatisticsWindow, ClipboardCopyOfACutsCell)
{
    window->set_labels();
    window->fill_grids();
    ASSERT_GT(window->cuts_grid->GetNumberRows(), 0);
    const std::string cuts = text(window->cuts_grid->GetCellValue(0, 4));
    // An rfind at position 0 tests only for a leading "(", so this checks that the cuts cell
    // starts with one.
    ASSERT_EQ(cuts.rfind("(", 0), 0u) << cuts;
    // The clipboard is first set to "before", so a copy that does nothing would leave "before"
    // there and fail the comparison.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxT("before")));
        wxTheClipboard->Close();
    }
    // These globals name the cell the copy handler reads, as a right-click on row 0, column 4
    // would set them.
    g_statistics_popup_row = 0;
    g_statistics_popup_col = 4;
    wxCommandEvent copy(wxEVT_MENU, statistics_copy_id);
    window->GetEventHandler()->ProcessEvent(copy);
    // "(none)" stays if the clipboard cannot be opened, and "(no text)" marks a clipboard with no
    // text on it.
    std::string copied = "(none)";
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        copied = wxTheClipboard->GetData(data) ? data.GetText().utf8_string() : "(no text)";
        wxTheClipboard->Close();
    }
    EXPECT_EQ(copied, cuts);
    g_statistics_popup_row = -1;  // a negative index copies nothing
    // The second copy asserts nothing; it must only return without touching the clipboard data
    // checked above.
    window->GetEventHandler()->ProcessEvent(copy);
    g_statistics_popup_row = 0;
}

// Save shows two modal dialogs in turn, the section options and then the file dialog.
// wxTEST_DIALOG answers them in that order and fails if either is missing.
TEST_F(StatisticsWindow, SaveAsksForTheSectionsAndTheFile)
{
    window->set_labels();
    window->fill_grids();
    const std::string path = temp_path("statistics_window.csv");
    // The global options are edited in place, and the copy kept in before restores them at the
    // end.
    t_statistics_print_options& options = g_interface_settings.settings.print_statistics_options_2d;
    const t_statistics_print_options before = options;
    options.set_defaults();
    // The summary flag has no box in the dialog, so an OK from the dialog must leave it at 0.
    options.summary = 0;  // not shown by the dialog: kept
    wxCommandEvent click(wxEVT_BUTTON);
    // The options dialog answers OK with every section ticked.
    wxTEST_DIALOG(window->on_save_clicked(click), wxExpectDismissableModal<t_print_statistics_options_window>(wxID_OK),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(path.c_str())));
    const std::string bytes = file_bytes(path);
    // The file starts with the UTF-8 byte order mark, EF BB BF.
    EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    // Each section starts with a header of ';'-separated labels, each followed by ';', and then
    // rows numbered from 1.
    EXPECT_NE(bytes.find("#;Length;Width;Quantity;Texture;Label;Customer;Color;\n1;"), std::string::npos);
    EXPECT_NE(bytes.find("#;Value;\nTotal used area;"), std::string::npos);
    EXPECT_EQ(options.summary, 0);
    EXPECT_EQ(options.title, 0);
    // The options dialog is kept in a global, and it must have been created as a child of this
    // window.
    EXPECT_EQ(g_print_statistics_options_window->GetParent(), window);
    std::remove(path.c_str());

    // A file that cannot be written: the "Cannot save the file" box.
    t_message_box_seen seen;
    wxTEST_DIALOG(window->on_save_clicked(click), wxExpectDismissableModal<t_print_statistics_options_window>(wxID_OK),
                  wxExpectModal<wxFileDialog>(wxT("/nonexistent-folder/s.csv")),
                  t_expect_message_box(seen, wxID_OK));
    EXPECT_EQ(seen.message, "Cannot save the file");
    EXPECT_EQ(seen.caption, "Info");
    options = before;
}

// The dialog carries eight flags. set_options ticks the boxes from a record, and get_options
// writes the boxes back into another record.
TEST_F(StatisticsWindow, OptionsDialogEditsEightFlags)
{
    t_print_statistics_options_window dialog(window, wxT("Print Statistics Options"), wxPoint(50, 50),
                                             wxSize(450, 340));
    t_statistics_print_options options;
    options.clear();
    options.misc = 1;
    options.title = 1;
    dialog.set_options(options);
    EXPECT_TRUE(dialog.misc_check->GetValue());
    EXPECT_FALSE(dialog.cuts_check->GetValue());
    dialog.cuts_check->SetValue(true);
    dialog.title_check->SetValue(false);
    // back starts from its constructor's values, and some fields are then set by hand. This shows
    // which fields get_options overwrites and which it leaves alone.
    t_statistics_print_options back;  // all set but title
    back.edge_bands = back.extra_components = back.summary = 0;
    back.materials = 1;
    dialog.get_options(back);
    EXPECT_EQ(back.cuts, 1);
    EXPECT_EQ(back.misc, 1);
    EXPECT_EQ(back.title, 0);
    // materials was set to 1 by hand, but get_options replaces it with its unticked box, giving 0.
    EXPECT_EQ(back.materials, 0);
    EXPECT_EQ(back.utilized_parts, 0);
    EXPECT_EQ(back.summary, 0);  // not the dialog's
    EXPECT_EQ(back.edge_bands, 0);
}

TEST_F(StatisticsWindow, PrintOfTheCurrentPage)
{
    window->set_labels();
    // Widths are applied before the fill, so the printed grid has the layout's column widths.
    window->apply_column_widths(&layout);
    window->fill_grids();
    wxString title;
    window->notebook->SetSelection(statistics_misc);
    // printable_grid returns the grid of the selected notebook page and sets title to that page's
    // heading.
    wxGrid* grid = window->printable_grid(title);
    ASSERT_EQ(grid, window->misc_grid);
    EXPECT_EQ(text(title), "Other statistics");
    t_printout_grid printout(grid, title);
    const std::string pdf = temp_path("statistics_misc.pdf");
    std::string error;
    // print_to_pdf returns the number of pages written, 1 here, and reports failures through
    // error.
    ASSERT_EQ(print_to_pdf(printout, pdf, t_pdf_paper(), &error), 1) << error;
    EXPECT_EQ(pdf_page_count(pdf), 1);
    const std::string page = pdf_page_text(pdf, 1);
    for (const char* label : {"Total used area", "Area of utilized sheets", "Total used area %", "All reused waste",
                              "All discarded scrap", "The length of the cut", "Price", "Number of utilized parts",
                              "Running time"})
        EXPECT_NE(page.find(label), std::string::npos) << label;
    std::remove(pdf.c_str());

    // An empty utilized-parts page prints nothing.
    window->utilized_parts_grid->DeleteRows(0, window->utilized_parts_grid->GetNumberRows());
    // An empty page yields no grid, so there is nothing to print.
    window->notebook->SetSelection(statistics_utilized_parts);
    EXPECT_EQ(window->printable_grid(title), nullptr);
}

namespace {

// Print of the statistics window into a PDF file instead of a printer.
std::string g_statistics_pdf;
// The count stays -1 until the replacement print function runs, and the tests read -1 as "nothing
// was printed".
int g_statistics_pages = -1;
std::string g_statistics_title;

// Replaces the printer during tests: it records the printout's title and writes the pages to
// g_statistics_pdf. It reports success only when at least one page was written.
bool print_statistics_into_pdf(wxWindow*, wxPrintout* printout)
{
    g_statistics_title = text(printout->GetTitle());
    std::string error;
    g_statistics_pages = print_to_pdf(*printout, g_statistics_pdf, t_pdf_paper(), &error);
    // An EXPECT inside this helper is reported against whichever test is running when the print
    // button calls it.
    EXPECT_GE(g_statistics_pages, 0) << error;
    return g_statistics_pages > 0;
}

// Strips all whitespace, so that text pulled from the PDF, with its own spacing and line breaks,
// can be compared with the table cells.
std::string without_blanks(const std::string& text)
{
    std::string kept;
    // The cast to unsigned char keeps bytes above 127, such as those of UTF-8 text, from reaching
    // isspace as negative values.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            kept += c;
    return kept;
}

}  // namespace

// Print on each page of the notebook, as the button does, into a PDF: the
// pages and texts against the six tables of the same results. 60 placed
// parts more than the run made put the parts table on two pages.
TEST_F(StatisticsWindow, PrintPutsTheCurrentTableOnPaper)
{
    // These are the test's own results, so the 60 extra parts never reach the shared project.
    // TearDown points g_project back to the saved project.
    t_cutting_project results;
    results.make_sample_data();
    results.run_all_optimizations(nullptr);
    for (int i = 0; i < 60; ++i)
        results.rectangular_placed_parts.push_back(placed(100 + i, 50 + i, i + 1, i % 3, 0xffffff));
    g_project = &results;
    window->set_labels();
    window->apply_column_widths(&layout);
    window->fill_grids();
    // The tables are filled separately from the same results, with pages indexed like the
    // notebook, and serve as the expected text.
    t_statistics_tables tables;
    fill_statistics_tables(tables, results);

    g_statistics_pdf = temp_path("statistics_print.pdf");
    // The previous print function is kept and put back after the loop.
    const t_statistics_print_function previous = set_statistics_print_function(print_statistics_into_pdf);
    for (int page = 0; page < statistics_page_count; ++page) {
        const t_statistics_table& table = tables.pages[page];
        SCOPED_TRACE(table.tab_label);
        window->notebook->SetSelection(page);
        // Each page resets the recorded values and deletes the old PDF, so nothing left from the
        // previous page can satisfy its checks.
        g_statistics_pages = -1;
        g_statistics_title.clear();
        std::remove(g_statistics_pdf.c_str());
        click_button(window->print_button);
        // A table without rows must never reach the print function, so the page count stays -1.
        if (table.row_count() == 0) {
            EXPECT_EQ(g_statistics_pages, -1) << "a table without rows prints nothing";
            continue;
        }
        EXPECT_EQ(g_statistics_title, table.tab_label);
        const int pages = pdf_page_count(g_statistics_pdf);
        EXPECT_EQ(pages, g_statistics_pages);
        // Only the parts table, with its 60 extra rows, spills onto a second page.
        EXPECT_EQ(pages, page == statistics_utilized_parts ? 2 : 1);
        // Every page has the column labels; the rows follow each other over
        // the pages, each with its label and its cells in column order.
        std::string all;
        for (int p = 1; p <= pages; ++p) {
            const std::string on_page = pdf_page_text(g_statistics_pdf, p);
            for (const std::string& label : table.column_labels)
                EXPECT_NE(on_page.find(label), std::string::npos) << "page " << p << ": " << label;
            all += without_blanks(on_page);
        }
        // The search restarts just past each row found, so the rows must appear in table order,
        // and a row cannot match text that came before it.
        size_t at = 0;
        for (int r = 0; r < table.row_count(); ++r) {
            std::string row = table.row_labels[size_t(r)];
            for (const std::string& cell : table.cells[size_t(r)])
                row += cell;
            row = without_blanks(row);
            const size_t found = all.find(row, at);
            EXPECT_NE(found, std::string::npos) << "row " << r << ": " << row << "\nprinted: " << all;
            if (found != std::string::npos)
                at = found + row.size();
        }
    }
    set_statistics_print_function(previous);
    std::remove(g_statistics_pdf.c_str());
}

// Saves screenshots of the cuts and parts pages. An empty path means no screenshot was taken; that
// is only left unprinted and is not a failure.
TEST_F(StatisticsWindow, Screenshot)
{
    t_window_manager manager;
    show([&](wxDialog&) {
        window->notebook->SetSelection(statistics_cuts);
        // Events are processed so that the newly selected page is painted before the capture.
        process_events(100);
        const std::string path = take_screenshot("statistics_window_cuts");
        if (!path.empty())
            std::printf("screenshot: %s\n", path.c_str());
        window->notebook->SetSelection(statistics_utilized_parts);
        process_events(100);
        const std::string parts = take_screenshot("statistics_window_parts");
        if (!parts.empty())
            std::printf("screenshot: %s\n", parts.c_str());
        click_button(button(wxID_CANCEL));
    });
}

// The cuts column wraps its text, so row heights depend on that column's width. Only a size event
// for that column changes them.
TEST_F(StatisticsWindow, ResizingTheCutsColumnReflowsItsRows)
{
    window->set_labels();
    window->apply_column_widths(&layout);
    window->fill_grids();
    wxGrid* cuts = window->cuts_grid;
    ASSERT_GT(cuts->GetNumberRows(), 0);
    const int wide_height = cuts->GetRowSize(0);
    // Sends the size event the grid raises after a user drag. SetColSize alone changes the width
    // but leaves the row heights as they were.
    auto resized = [&](int column) {
        wxGridSizeEvent event(cuts->GetId(), wxEVT_GRID_COL_SIZE, cuts, column);
        cuts->GetEventHandler()->ProcessEvent(event);
    };
    cuts->SetColSize(statistics_cuts_column, 80);
    resized(2);  // another column: the rows stay
    EXPECT_EQ(cuts->GetRowSize(0), wide_height);
    resized(statistics_cuts_column);
    // At 80 pixels the cuts text wraps into more lines, so row 0 becomes taller than at the
    // layout's width.
    EXPECT_GT(cuts->GetRowSize(0), wide_height);  // the narrow column wraps into more lines
}
