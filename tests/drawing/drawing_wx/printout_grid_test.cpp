// The grid printout: a real grid printed into PDF files, its pages read back
// with pdftotext, and the rows each page printed recorded through the grid's
// table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/grid.h>

#include "drawing/drawing_wx/printout_grid.h"
#include "pdf_printing.h"
#include "support/test_files.h"

namespace {

// Records which page asked for which row label while printing.
struct t_recording_table : wxGridStringTable {
    // The label has four characters for rows below 999, for example row 0 gives R001; the tests
    // pick labels out of the PDF words by that size and the leading R.
    t_recording_table(int rows, int cols) : wxGridStringTable(rows, cols) {}
    wxString GetRowLabelValue(int row) override
    {
        // Label requests outside OnPrintPage (page 0) are not recorded, so label lookups made
        // before or after printing stay out of the record.
        if (page > 0)
            printed.push_back({page, row});
        return wxString::Format("R%03d", row + 1);
    }
    int page = 0;
    // One entry per label request, in call order; check_pages requires exactly one request per
    // printed row.
    std::vector<std::pair<int, int>> printed;  // page, row
};

// Sets the table's page for the duration of each page's printing, so each label request made
// during it is recorded with that page number.
struct t_recording_printout : t_printout_grid {
    t_recording_printout(wxGrid* grid, t_recording_table* table_) : t_printout_grid(grid, "PIECES"), table(table_) {}
    bool OnPrintPage(int page) override
    {
        table->page = page;
        const bool printed = t_printout_grid::OnPrintPage(page);
        // Resetting to 0 keeps requests between pages, or after the last one, out of the record.
        table->page = 0;
        return printed;
    }
    t_recording_table* table;
};

// A hidden frame holding a grid: columns Length, Width, Label and a check
// box column.
class GridPrintout : public ::testing::Test {
protected:
    // Each call creates a new frame, grid and table without destroying earlier ones; tests that
    // call it repeatedly destroy the frame themselves first.
    void make_grid(int rows, int cols = 4)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new wxGrid(frame, wxID_ANY);
        table = new t_recording_table(rows, cols);
        // The grid takes ownership of the table, so it is freed with the frame; the fixture keeps
        // the raw pointer only to read what was recorded.
        grid->SetTable(table, true);
        const char* labels[] = {"Length", "Width", "Label", "Use"};
        for (int c = 0; c < cols; ++c)
            grid->SetColLabelValue(c, c < 4 ? labels[c] : "More");
        // Column 3 gets the check box format only when the grid has at least four columns.
        if (cols > 3)
            grid->SetColFormatBool(3);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
    }

    // Column 2 stays empty on every third row (0, 3, 6, ...), so rows with an empty Label cell are
    // still expected to print.
    void fill_text_rows(int count)
    {
        const char* texts[] = {"alpha", "beta", "gamma"};
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < std::min(3, grid->GetNumberCols()); ++c)
                grid->SetCellValue(r, c, c == 2 && r % 3 == 0 ? "" : texts[c]);
    }

    // Invariants of the printed pages: every row up to the last non-empty
    // one exactly once, in order, every page with rows, rows of a page of
    // several fitting the usable height.
    void check_pages(const t_recording_printout& printout, int pages_printed, double scale, int page_height)
    {
        ASSERT_EQ(pages_printed, printout.page_count);
        // Sized pages + 1 so that 1-based page numbers index it directly; slot 0 stays unused.
        std::vector<int> rows_of_page(size_t(pages_printed) + 1, 0);
        int expected_row = 0;
        // Recorded rows must run 0, 1, 2, ... without gaps or repeats across all pages together.
        for (const auto& entry : table->printed) {
            EXPECT_EQ(entry.second, expected_row) << "row printed out of order or twice";
            ++expected_row;
            ASSERT_GE(entry.first, 1);
            ASSERT_LE(entry.first, pages_printed);
            ++rows_of_page[size_t(entry.first)];
        }
        // The last recorded row must be the printout's last_row, so rows after it are never
        // printed.
        EXPECT_EQ(expected_row, printout.last_row + 1);
        for (int p = 1; p <= pages_printed; ++p)
            EXPECT_GT(rows_of_page[size_t(p)], 0) << "empty page " << p;
        // Several rows on one page fit the usable height.
        const int margin = page_height / 100;
        const int usable = page_height - 2 * margin;
        std::map<int, int> used;
        for (const auto& entry : table->printed)
            used[entry.first] += int(grid->GetRowSize(entry.second) * scale);
        for (const auto& page : used) {
            // A page holding one row is exempt, because a single row may be taller than a page.
            if (rows_of_page[size_t(page.first)] > 1) {
                EXPECT_LE(int(grid->GetColLabelSize() * scale) + page.second, usable) << "page " << page.first;
            }
        }
    }

    wxFrame* frame = nullptr;
    wxGrid* grid = nullptr;
    t_recording_table* table = nullptr;
};

TEST_F(GridPrintout, EmptyBlankAndCheckBoxRowsAtTheEndAreNotPrinted)
{
    // Rows 150 to 189 stay without text in the first three columns; the loop below gives them only
    // blank text or a checked box.
    make_grid(190);
    fill_text_rows(150);
    for (int r = 150; r < 190; ++r) {
        // Rows with r % 3 == 0 stay fully empty, r % 3 == 1 get only whitespace in Label, r % 3 ==
        // 2 only a checked box; all three kinds are expected to count as empty.
        if (r % 3 == 1)
            grid->SetCellValue(r, 2, "   \t");
        if (r % 3 == 2)
            grid->SetCellValue(r, 3, "1");
    }
    EXPECT_TRUE(is_grid_row_empty(grid, 189));
    EXPECT_TRUE(is_grid_row_empty(grid, 151));
    EXPECT_TRUE(is_grid_row_empty(grid, 152));
    // Row 149 has Length and Width text, so it is the last row to print.
    EXPECT_FALSE(is_grid_row_empty(grid, 149));
    t_recording_printout printout(grid, table);
    EXPECT_EQ(printout.last_row, 149);
    // The page count is still 0 before printing; pages are counted only once print_to_pdf runs.
    EXPECT_EQ(printout.page_count, 0);

    const std::string path = temp_path("grid.pdf");
    std::string error;
    const int pages = print_to_pdf(printout, path, t_pdf_paper(), &error);
    ASSERT_GT(pages, 1) << error;
    EXPECT_EQ(pdf_page_count(path), pages);
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.HasPage(pages + 1));
    // 300/96 is 3.125 printer pixels per screen pixel; the page height is 3507 printer pixels.
    check_pages(printout, pages, 300.0 / 96, int(297 / 25.4 * 300));

    // On paper: every row label once, the column labels on every page.
    std::map<std::string, int> seen;
    for (int p = 1; p <= pages; ++p) {
        const std::string text = pdf_page_text(path, p);
        EXPECT_NE(text.find("Length"), std::string::npos) << "page " << p;
        // Every printed row has alpha in Length, so each page must show some cell text as well as
        // the column labels.
        EXPECT_NE(text.find("alpha"), std::string::npos) << "page " << p;
        for (const t_pdf_word& word : pdf_page_words(path, p))
            if (word.text.size() == 4 && word.text[0] == 'R')
                ++seen[word.text];
    }
    // Exactly 150 distinct labels, R001 to R150, means no empty trailing row reached the paper.
    EXPECT_EQ(seen.size(), 150u);
    for (int r = 1; r <= 150; ++r)
        EXPECT_EQ(seen[std::string(wxString::Format("R%03d", r).utf8_str())], 1) << r;
    // The PDF is kept on failure so the pages can be inspected.
    if (!HasFailure())
        std::remove(path.c_str());
    else
        std::cout << "kept " << path << "\n";
}

TEST_F(GridPrintout, GridOfBlankRowsPrintsNoPage)
{
    make_grid(20);
    // A space and a checked box on every row: the test expects no row to count as non-empty, so
    // last_row is -1 and nothing prints.
    for (int r = 0; r < 20; ++r) {
        grid->SetCellValue(r, 0, " ");
        grid->SetCellValue(r, 3, "1");
    }
    t_recording_printout printout(grid, table);
    EXPECT_EQ(printout.last_row, -1);
    const std::string path = temp_path("blank_grid.pdf");
    EXPECT_EQ(print_to_pdf(printout, path, t_pdf_paper()), 0);
    EXPECT_EQ(printout.page_count, 0);
    EXPECT_FALSE(printout.HasPage(1));
    EXPECT_TRUE(table->printed.empty());
    std::remove(path.c_str());
}

// Random row heights, with one row taller than a page: rows never lost,
// repeated or moved to an uncounted page; the tall row alone on its page.
TEST_F(GridPrintout, RandomRowHeightsKeepEveryRowOnce)
{
    // A fixed seed makes every run use the same 50 sets of heights.
    std::mt19937 random(20261214);
    const t_pdf_paper paper;
    const double scale = 300.0 / 96;
    const int page_height = int(paper.height_mm / 25.4 * paper.printer_ppi);
    for (int set = 0; set < 50; ++set) {
        make_grid(40, 2);
        fill_text_rows(40);
        // 5 to 600 screen pixels is 15 to 1875 printer pixels, so most pages hold several rows.
        std::uniform_int_distribution<int> height(5, 600);
        for (int r = 0; r < 40; ++r)
            grid->SetRowSize(r, height(random));
        const int tall = std::uniform_int_distribution<int>(0, 39)(random);
        grid->SetRowSize(tall, 1300);  // 4062 printer pixels: more than a page
        t_recording_printout printout(grid, table);
        const std::string path = temp_path("random_grid.pdf");
        std::string error;
        const int pages = print_to_pdf(printout, path, paper, &error);
        ASSERT_GT(pages, 0) << error;
        check_pages(printout, pages, scale, page_height);
        // The page of the tall row; check_pages has already required every row, the tall one
        // included, to be recorded exactly once.
        int tall_page = 0;
        for (const auto& entry : table->printed)
            if (entry.second == tall)
                tall_page = entry.first;
        for (const auto& entry : table->printed) {
            if (entry.second != tall) {
                EXPECT_NE(entry.first, tall_page) << "set " << set << ": row " << entry.second
                                                  << " shares the page of the tall row " << tall;
            }
        }
        std::remove(path.c_str());
        // Destroying and nulling the frame before the next set keeps TearDown from destroying a
        // frame twice.
        frame->Destroy();
        frame = nullptr;
    }
}

TEST_F(GridPrintout, WideGridIsShrunkWithItsFonts)
{
    // Prints a grid of the given column count and width and returns the height of the R001 label
    // in PDF points, a measure of the font size used.
    auto label_height = [&](int cols, int width) {
        make_grid(10, cols);
        fill_text_rows(10);
        for (int c = 0; c < cols; ++c)
            grid->SetColSize(c, width);
        t_recording_printout printout(grid, table);
        const std::string path = temp_path("wide_grid.pdf");
        std::string error;
        // Exactly one page: the wide grid is expected to be shrunk to the paper width, not split
        // over several pages.
        EXPECT_EQ(print_to_pdf(printout, path, t_pdf_paper(), &error), 1) << error;
        double height = 0, right = 0;
        int labels = 0;
        for (const t_pdf_word& word : pdf_page_words(path, 1)) {
            if (word.text == "R001")
                height = word.y_max - word.y_min;
            if (word.text.size() == 4 && word.text[0] == 'R')
                ++labels;
            right = std::max(right, word.x_max);
        }
        EXPECT_EQ(labels, 10);
        // 210 mm is 595.3 points, the right edge of the A4 sheet.
        EXPECT_LE(right, 210 / 25.4 * 72) << "printed beyond the paper";
        std::remove(path.c_str());
        frame->Destroy();
        frame = nullptr;
        return height;
    };
    const double normal = label_height(4, 80);
    // 12 columns of 180 screen pixels: about three pages wide.
    const double wide = label_height(12, 180);
    ASSERT_GT(normal, 0);
    ASSERT_GT(wide, 0);
    const double total_screen = 12 * 180 + 82.0;  // columns and row labels, roughly
    // 210/25.4*300*0.98 is about 2430.7 printer pixels, and 2242 screen pixels at 3.125 are about
    // 7006, so the expected ratio is about 0.347.
    const double expected_ratio = (210 / 25.4 * 300 * 0.98) / (total_screen * 300 / 96);
    // The normal grid fits at the full 300/96 scale, so only the wide one should shrink its label
    // font.
    EXPECT_LT(wide, normal * 0.6);
    EXPECT_NEAR(wide / normal, expected_ratio, 0.15);
}

// The cells' own renderers select their fonts on the dc; every row label is
// still drawn in the grid's label font.
TEST_F(GridPrintout, EveryRowLabelInTheSameFont)
{
    make_grid(4);
    fill_text_rows(4);
    // A 20-point cell font; the columns and rows are enlarged below so the text has room.
    grid->SetDefaultCellFont(wxFont(wxFontInfo(20).Family(wxFONTFAMILY_ROMAN)));
    grid->SetColSize(0, 200);
    for (int r = 0; r < 4; ++r)
        grid->SetRowSize(r, 60);
    t_recording_printout printout(grid, table);
    const std::string path = temp_path("grid_label_font.pdf");
    std::string error;
    ASSERT_EQ(print_to_pdf(printout, path, t_pdf_paper(), &error), 1) << error;
    std::map<std::string, double> heights;
    double cell_height = 0;
    for (const t_pdf_word& word : pdf_page_words(path, 1)) {
        if (word.text.size() == 4 && word.text[0] == 'R')
            heights[word.text] = word.y_max - word.y_min;
        if (word.text == "alpha")
            cell_height = word.y_max - word.y_min;
    }
    ASSERT_EQ(heights.size(), 4u);
    // Checks that the cell font really differs, so equal label heights cannot come from labels
    // drawn in the cell font.
    EXPECT_GT(cell_height, 1.5 * heights["R001"]);  // the cells' font is the larger
    for (const auto& label : heights)
        EXPECT_NEAR(label.second, heights["R001"], 0.5) << label.first;
    std::remove(path.c_str());
}

// How a wrapped cell's text is broken into printed lines; other cells keep
// their text whole.
TEST_F(GridPrintout, PrintedLinesOfCells)
{
    make_grid(1, 3);
    wxGridCellAttr* wrapped = new wxGridCellAttr;
    wrapped->SetRenderer(new wxGridCellAutoWrapStringRenderer);
    grid->SetColAttr(2, wrapped);
    const double scale = 300.0 / 96;
    // A column that holds any one of the words but no two.
    int widest = 0;
    for (const char* w : {"alpha", "beta", "gamma", "delta"})
        widest = std::max(widest, grid->GetTextExtent(w).x);
    // 8 pixels wider than the widest word, and by the assertion below at least 4 narrower than any
    // pair, so every word has a line of its own.
    const int one_word = widest + 8;
    for (const char* pair : {"alpha beta", "beta gamma", "gamma delta"})
        ASSERT_LT(one_word + 4, grid->GetTextExtent(pair).x) << pair;
    struct t_case {
        const char* text;
        int width;  // of the wrapped column, screen pixels
        std::vector<wxString> lines;
    };
    // Runs of spaces collapse and a trailing space disappears; each newline breaks the line, an
    // empty line between two newlines is kept, and a final newline adds no line.
    const t_case cases[] = {
        {"", 300, {}},
        {"alpha beta", 300, {"alpha beta"}},
        {"alpha   beta ", 300, {"alpha beta"}},
        {"alpha\nbeta", 300, {"alpha", "beta"}},
        {"alpha\n\nbeta\n", 300, {"alpha", "", "beta"}},
        {"alpha beta gamma delta", one_word, {"alpha", "beta", "gamma", "delta"}},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.text);
        grid->SetColSize(2, c.width);
        grid->SetCellValue(0, 2, c.text);
        // The lines are measured at print scale, so the test depends on the screen and printer
        // text widths staying proportional.
        EXPECT_EQ(printed_cell_lines(grid, 0, 2, scale), c.lines);
    }
    // A word wider than the column is cut into pieces that keep every
    // character in order, more pieces the narrower the column.
    const wxString word = "(800#0#800#1500)(0#500#800#500)(0#1000#800#1000)";
    grid->SetCellValue(0, 2, word);
    size_t previous = 0;
    // Column widths shrink step by step, so the piece count may only grow or stay the same.
    for (int width : {400, 200, 100, 50, 30}) {
        grid->SetColSize(2, width);
        const std::vector<wxString> lines = printed_cell_lines(grid, 0, 2, scale);
        wxString joined;
        for (const wxString& line : lines) {
            EXPECT_FALSE(line.empty());
            joined += line;
        }
        EXPECT_EQ(joined, word) << width;
        EXPECT_GE(lines.size(), previous) << width;
        previous = lines.size();
    }
    // At 30 screen pixels the word must need more than four pieces.
    EXPECT_GT(previous, 4u);
    // Not a wrapping cell: the text as it is.
    grid->SetCellValue(0, 1, "alpha beta gamma delta");
    grid->SetColSize(1, 30);
    EXPECT_EQ(printed_cell_lines(grid, 0, 1, scale), std::vector<wxString>{"alpha beta gamma delta"});
}

// Cells of the wrapping renderer whose texts need more lines on paper than
// their rows have on screen: the printed rows grow to hold every line, the
// pages still end within the usable height, and each cell's whole text is
// printed inside its own row, on the page that counts the row.
TEST_F(GridPrintout, WrappedTextsMakeTheirRowsTallEnough)
{
    make_grid(30, 3);
    wxGridCellAttr* wrapped = new wxGridCellAttr;
    wrapped->SetRenderer(new wxGridCellAutoWrapStringRenderer);
    grid->SetColAttr(2, wrapped);
    grid->SetColSize(2, 150);
    std::mt19937 random(5021);
    std::vector<wxString> texts;
    for (int r = 0; r < 30; ++r) {
        wxString text;
        // 1 to 14 words per cell; each word has one chance in six of being the long unbreakable
        // string, otherwise it is cut followed by a number.
        const int words = std::uniform_int_distribution<int>(1, 14)(random);
        for (int w = 0; w < words; ++w) {
            if (!text.empty())
                text += " ";
            if (std::uniform_int_distribution<int>(0, 5)(random) == 0)
                text += "(800#0#800#1500)(0#500#800#500)(0#1000#800#1000)";  // wider than the column
            else
                text += wxString::Format("cut%d", std::uniform_int_distribution<int>(0, 99999)(random));
        }
        texts.push_back(text);
        grid->SetCellValue(r, 0, "alpha");
        grid->SetCellValue(r, 2, text);
        // 20 screen pixels is 62 printer pixels, about one line, so most of these texts need more
        // room than their rows give on screen.
        grid->SetRowSize(r, 20);
    }
    t_recording_printout printout(grid, table);
    const t_pdf_paper paper;
    const double scale = 300.0 / 96;
    const int page_height = int(paper.height_mm / 25.4 * paper.printer_ppi);
    const std::string path = temp_path("wrapped_grid.pdf");
    std::string error;
    const int pages = print_to_pdf(printout, path, paper, &error);
    ASSERT_GT(pages, 1) << error;
    check_pages(printout, pages, scale, page_height);

    std::vector<std::string> printed(30);
    int grown = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        // printed_page gives the layout of one page in printer pixels: row tops and heights,
        // column lefts and widths, the first row index, the margin and the scale.
        const t_printed_grid_page places = printout.printed_page(p);
        ASSERT_FALSE(places.row_top.empty());
        EXPECT_DOUBLE_EQ(places.scale, scale);
        if (places.row_top.size() > 1) {
            // Rows on pages with several rows must end above the bottom margin, for example 3507 -
            // 35 = 3472 printer pixels.
            EXPECT_LE(places.row_top.back() + places.row_height.back(), page_height - places.margin);
        }
        // Converts 300 ppi printer pixels to PDF points at 72 per inch, so 300 pixels are 72
        // points.
        auto points = [](int pixels) { return pixels * 72.0 / 300; };
        const double left = points(places.column_left[2]);
        for (const t_pdf_word& word : pdf_page_words(path, p)) {
            const double middle = (word.y_min + word.y_max) / 2;
            // Half a point of tolerance absorbs rounding between the layout and the text positions
            // pdftotext reports.
            if (word.x_min < left - 0.5 || middle < points(places.row_top[0]))
                continue;  // another column's, or the column label
            size_t row = 0;
            // The word belongs to the last row whose top lies at or above its vertical middle.
            while (row + 1 < places.row_top.size() && middle >= points(places.row_top[row + 1]))
                ++row;
            SCOPED_TRACE("row " + std::to_string(places.first_row + int(row)) + ", " + word.text);
            EXPECT_GE(word.y_min, points(places.row_top[row]));
            EXPECT_LE(word.y_max, points(places.row_top[row] + places.row_height[row]));
            EXPECT_LE(word.x_max, points(places.column_left[2] + places.column_width[2]) + 0.5);
            // Words are joined without spaces, so the expected text below has its spaces removed;
            // pieces of a cut word join back into the whole word.
            printed[size_t(places.first_row) + row] += word.text;
        }
        for (size_t row = 0; row < places.row_top.size(); ++row) {
            const int r = places.first_row + int(row);
            const size_t lines = printed_cell_lines(grid, r, 2, scale).size();
            // A row counts as grown when it is taller than its 62-pixel screen height plus one
            // pixel of rounding; only a cell with several lines may cause that.
            if (places.row_height[row] > int(20 * scale) + 1) {
                ++grown;
                EXPECT_GT(lines, 1u);
            }
        }
    }
    // More than 10 of the 30 rows must have grown, so the check above is not satisfied vacuously.
    EXPECT_GT(grown, 10);
    for (int r = 0; r < 30; ++r) {
        wxString joined = texts[size_t(r)];
        joined.Replace(" ", "");
        EXPECT_EQ(printed[size_t(r)], std::string(joined.utf8_str())) << "row " << r;
    }
    if (!HasFailure())
        std::remove(path.c_str());
    else
        std::cout << "kept " << path << "\n";
}

TEST_F(GridPrintout, UnknownScreenResolutionStillPrints)
{
    make_grid(30);
    fill_text_rows(30);
    t_recording_printout printout(grid, table);
    t_pdf_paper paper;
    // A screen resolution of 0; the expected scale stays 300/96, as printing_screen_ppi falls back
    // to 96 for values of 0 or less.
    paper.screen_ppi = 0;
    const std::string path = temp_path("grid_ppi0.pdf");
    std::string error;
    const int pages = print_to_pdf(printout, path, paper, &error);
    ASSERT_GT(pages, 0) << error;
    check_pages(printout, pages, 300.0 / 96, int(297 / 25.4 * 300));
    std::remove(path.c_str());
}

TEST_F(GridPrintout, TinyScaleKeepsFontsAtLeastOnePixel)
{
    make_grid(5);
    fill_text_rows(5);
    // A 1-point font on cell (0,0), which at this scale is the smallest text the printout must
    // handle.
    wxGridCellAttr* attr = new wxGridCellAttr();
    attr->SetFont(wxFont(wxFontInfo(1)));
    grid->SetAttr(0, 0, attr);
    t_recording_printout printout(grid, table);
    t_pdf_paper paper;
    paper.printer_ppi = 10;  // scale 10 / 96: fonts would round to 0 pixels
    const std::string path = temp_path("grid_tiny.pdf");
    std::string error;
    // The test only requires the single page to print without an error.
    EXPECT_EQ(print_to_pdf(printout, path, paper, &error), 1) << error;
    std::remove(path.c_str());
}

}  // namespace
