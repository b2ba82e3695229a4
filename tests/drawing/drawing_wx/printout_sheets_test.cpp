// The printout of the 2-D layouts, printed into PDF files and read back with
// pdfinfo and pdftotext.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drawing/drawing_test_util.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing_wx_test_util.h"
#include "pdf_printing.h"
#include "support/test_files.h"

using namespace drawing_test;
using namespace drawing_wx_test;

namespace {

// Text of a mixed number as std::string, for searching the text pdftotext reads from a page.
std::string size_text(const t_mixed_number& number) { return mixed_number_to_string(number).c_str(); }

TEST(PrintoutSheets, DirectionTable)
{
    struct t_case {
        int32_t direction;
        double upright, turned;
        bool expected;
    };
    // Automatic turns the page only when the turned value is strictly larger; rotated and any
    // value other than the three named ones always turn.
    const t_case cases[] = {
        {k_print_as_it_is, 0.1, 0.5, false}, {k_print_as_it_is, 0.5, 0.1, false},
        {k_print_rotated, 0.5, 0.1, true},   {k_print_rotated, 0.1, 0.5, true},
        {k_print_automatic, 0.5, 0.1, false}, {k_print_automatic, 0.1, 0.5, true},
        {k_print_automatic, 0.3, 0.3, false},  // a tie prints upright
        {7, 0.5, 0.1, true},                   // any other value prints turned
    };
    for (const t_case& c : cases)
        EXPECT_EQ(print_page_turned(c.direction, c.upright, c.turned), c.expected)
            << c.direction << " " << c.upright << " " << c.turned;
    // A resolution of 0 or below falls back to 96; positive values pass through unchanged.
    EXPECT_EQ(printing_screen_ppi(0), 96);
    EXPECT_EQ(printing_screen_ppi(-5), 96);
    EXPECT_EQ(printing_screen_ppi(120), 120);
}

TEST(PrintoutSheets, SampleRunPrintsOnePagePerLayout)
{
    t_cutting_project& project = sample_project();
    ASSERT_EQ(project.rectangular_results->count(), 3);
    // The printout gets no project; setting stays in scope through the whole print.
    t_print_setting setting(project);
    t_printout_sheets printout("Print", k_print_automatic);
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));
    const std::string path = temp_path("sample_layouts.pdf");
    std::string error;
    // Pages 1 to 3 correspond to results 0 to 2, as the loop below checks with at(page - 1).
    ASSERT_EQ(print_to_pdf(printout, path, t_pdf_paper(), &error), 3) << error;
    EXPECT_EQ(pdf_page_count(path), 3);
    for (int page = 1; page <= 3; ++page) {
        const t_sheet_result& layout = *project.rectangular_results->at(page - 1);
        const std::string text = pdf_page_text(path, page);
        EXPECT_NE(text.find(size_text(layout.board.length)), std::string::npos) << "page " << page << ":\n" << text;
        EXPECT_NE(text.find("Quantity=" + std::to_string(layout.quantity)), std::string::npos) << text;
        EXPECT_NE(text.find("Area of utilized parts="), std::string::npos) << text;
    }
    std::remove(path.c_str());
}

// One long narrow layout on landscape and portrait A4 in each direction: the
// board length text is wider than tall on an upright page and taller than
// wide on a turned one.
TEST(PrintoutSheets, DirectionsOnLandscapeAndPortrait)
{
    t_cutting_project project;
    t_sheet_result* layout = new t_sheet_result();
    // A 3050 by 610 board, about five times longer than wide, so its orientation on the page shows
    // in the board length label.
    set_board(*layout, 3050, 610);
    add_piece(*layout, 0, 0, 1500, 600, 0x00FF00);
    layout->quantity = 1;
    layout->area_covered = number(900000);
    project.rectangular_results->push_back(layout);
    t_print_setting setting(project);

    struct t_case {
        const char* name;
        int32_t direction;
        bool landscape;
        bool turned;
    };
    // Automatic keeps the long board upright on landscape paper but turns it on portrait; the
    // named directions ignore the paper's orientation.
    const t_case cases[] = {
        {"automatic, landscape", k_print_automatic, true, false},
        {"automatic, portrait", k_print_automatic, false, true},
        {"rotated, landscape", k_print_rotated, true, true},
        {"as it is, portrait", k_print_as_it_is, false, false},
    };
    for (const t_case& c : cases) {
        t_printout_sheets printout("Print", c.direction);
        const std::string path = temp_path("direction.pdf");
        std::string error;
        ASSERT_EQ(print_to_pdf(printout, path, c.landscape ? a4_landscape() : t_pdf_paper(), &error), 1) << error;
        bool found = false;
        for (const t_pdf_word& word : pdf_page_words(path, 1)) {
            // Only the board length label is measured; turned text gives a bounding box taller
            // than it is wide.
            if (word.text != "3050")
                continue;
            found = true;
            const double width = word.x_max - word.x_min, height = word.y_max - word.y_min;
            if (c.turned)
                EXPECT_GT(height, width) << c.name;
            else
                EXPECT_GT(width, height) << c.name;
        }
        EXPECT_TRUE(found) << c.name;
        std::remove(path.c_str());
    }
}

TEST(PrintoutSheets, UnknownScreenResolutionStillPrints)
{
    t_print_setting setting(sample_project(), 0, 0);
    // Rotated direction with the sample project's three layouts; the first page must still carry
    // its text.
    t_printout_sheets printout("Print", k_print_rotated);
    const std::string path = temp_path("ppi0.pdf");
    std::string error;
    EXPECT_EQ(print_to_pdf(printout, path, t_pdf_paper(), &error), 3) << error;
    EXPECT_NE(pdf_page_text(path, 1).find("Quantity="), std::string::npos);
    std::remove(path.c_str());
}

TEST(PrintoutSheets, WithoutResultsThereIsNoPage)
{
    t_cutting_project empty;
    // The global project is swapped for an empty one and restored at the end; only EXPECT checks
    // come in between, so the restore is always reached.
    t_cutting_project* previous = g_project;
    g_project = &empty;
    t_printout_sheets printout("Print", k_print_automatic);
    int min_page = -1, max_page = -1, from = -1, to = -1;
    // With no results the highest page is 0, so a print would make no page.
    printout.GetPageInfo(&min_page, &max_page, &from, &to);
    EXPECT_EQ(max_page, 0);
    EXPECT_FALSE(printout.HasPage(1));
    EXPECT_FALSE(printout.OnPrintPage(1));  // no device context
    g_project = previous;
}

}  // namespace
