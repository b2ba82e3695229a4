// Every printout's first page as the print preview shows it, against the
// same page printed into a PDF and read back as a picture: what is drawn
// lies within the page, and texts keep their size in proportion to the page.
// Of the grids also the cells themselves: check boxes, column labels and
// wrapped texts where the printout's places put them, at several zooms.
// The pictures of the preview pages are kept in the screenshot folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/renderer.h>

#include "data/adhesive_label_settings.h"
#include "data/interface_defaults.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "drawing/adhesive_labels.h"
#include "drawing/drawing_wx/printout_adhesive_labels.h"
#include "drawing/drawing_wx/printout_grid.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/drawing_wx/statistics_trvl_window.h"
#include "drawing/layout_view.h"
#include "drawing_wx_test_util.h"
#include "gui/grid_test_support.h"
#include "pdf_printing.h"
#include "print_preview_page.h"
#include "support/test_files.h"
#include "support_wx/wx_test_harness.h"

namespace {

t_mixed_number number(double value)
{
    t_mixed_number n;
    n = value;
    return n;
}

// The PDF paper of a preview page: the same size and printer resolution.
t_pdf_paper paper_of(const t_preview_page& preview)
{
    t_pdf_paper paper;
    paper.printer_ppi = preview.printer_ppi;
    paper.width_mm = preview.page_width_pixels * 25.4 / preview.printer_ppi;
    paper.height_mm = preview.page_height_pixels * 25.4 / preview.printer_ppi;
    return paper;
}

// Prints `printout` into a PDF of the preview's paper and answers its first
// page as a picture of the preview page's size.
wxImage paper_picture(wxPrintout& printout, const t_preview_page& preview, const std::string& name)
{
    const std::string pdf = temp_path(name + ".pdf");
    std::string error;
    EXPECT_GE(print_to_pdf(printout, pdf, paper_of(preview), &error), 1) << error;
    const wxImage picture = pdf_page_picture(pdf, 1, preview.page.GetWidth(), preview.page.GetHeight());
    std::remove(pdf.c_str());
    return picture;
}

// Page 1 of a printout (`make` gives a fresh one each call) in the preview
// and on paper: the preview's picture is kept as `name`; what the preview
// draws lies within the page, at least `inset` (a fraction of the page, or
// one pixel when it is 0) in from each edge, and takes the same part of the
// page as on paper, within 1.5 per cent of the page's width and height.
template <typename F>
void expect_preview_as_on_paper(F make, const std::string& name, double inset)
{
    t_preview_page preview;
    std::string error;
    ASSERT_TRUE(render_preview_page(make(), make(), 1, preview, error)) << error;
    const std::string path = save_picture(preview.canvas, name);
    if (!path.empty())
        std::printf("preview picture: %s\n", path.c_str());
    ASSERT_GT(preview.page_width_pixels, preview.page.GetWidth());  // the printer's pixels, shrunk
    const t_page_box on_preview = page_box(find_ink(preview.page), preview.page);

    std::unique_ptr<wxPrintout> printout(make());
    const wxImage paper = paper_picture(*printout, preview, name + "_paper");
    ASSERT_TRUE(paper.IsOk());
    const t_page_box on_paper = page_box(find_ink(paper), paper);
    std::printf("ink of the page: preview %s, paper %s\n", to_text(on_preview).c_str(), to_text(on_paper).c_str());

    const double inset_x = std::max(inset, 1.0 / preview.page.GetWidth());
    const double inset_y = std::max(inset, 1.0 / preview.page.GetHeight());
    EXPECT_GE(on_preview.left, inset_x) << on_preview;
    EXPECT_GE(on_preview.top, inset_y) << on_preview;
    EXPECT_LE(on_preview.right, 1 - inset_x) << on_preview;
    EXPECT_LE(on_preview.bottom, 1 - inset_y) << on_preview;
    EXPECT_NEAR(on_preview.left, on_paper.left, 0.015);
    EXPECT_NEAR(on_preview.top, on_paper.top, 0.015);
    EXPECT_NEAR(on_preview.right, on_paper.right, 0.015);
    EXPECT_NEAR(on_preview.bottom, on_paper.bottom, 0.015);
}

// Page 1 of a grid's printout in the preview at `zoom` per cent and on paper
// of the same size and resolution, with the places the printout gives its
// labels and cells (page pixels). Both pictures are kept as `name` and
// `name`_paper; the PDF stays until the object goes.
struct t_grid_page_pictures {
    t_preview_page preview;
    wxImage paper;
    std::string pdf;
    t_printed_grid_page places;

    t_grid_page_pictures(wxGrid* grid, const wxString& title, int zoom, const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(render_preview_page(new t_printout_grid(grid, title), new t_printout_grid(grid, title), 1,
                                        preview, error, zoom))
            << error;
        const std::string kept = save_picture(preview.page, name);
        if (!kept.empty())
            std::printf("preview picture: %s\n", kept.c_str());
        if (!preview.page.IsOk())
            return;
        t_printout_grid printout(grid, title);
        pdf = temp_path(name + ".pdf");
        EXPECT_GE(print_to_pdf(printout, pdf, paper_of(preview), &error), 1) << error;
        places = printout.printed_page(1);
        paper = pdf_page_picture(pdf, 1, preview.page.GetWidth(), preview.page.GetHeight());
        EXPECT_TRUE(paper.IsOk());
        if (paper.IsOk())
            save_picture(paper, name + "_paper");
    }
    ~t_grid_page_pictures() { std::remove(pdf.c_str()); }

    bool ok() const { return preview.page.IsOk() && paper.IsOk() && !places.row_top.empty(); }

    // The picture's pixels that a box of page pixels covers (last ones
    // included); the preview page and the paper picture have one size.
    wxRect on_picture(int x, int y, int width, int height) const
    {
        const double fx = double(preview.page.GetWidth()) / preview.page_width_pixels;
        const double fy = double(preview.page.GetHeight()) / preview.page_height_pixels;
        const int left = int(std::floor(x * fx)), top = int(std::floor(y * fy));
        return wxRect(left, top, int(std::ceil((x + width) * fx)) - left, int(std::ceil((y + height) * fy)) - top);
    }
    wxRect cell(size_t row, int col) const
    {
        return on_picture(places.column_left[size_t(col)], places.row_top[row], places.column_width[size_t(col)],
                          places.row_height[row]);
    }
    // Page pixels in PDF points.
    double points(int pixels) const { return pixels * 72.0 / preview.printer_ppi; }
};

t_ink ink_in(const wxImage& picture, const wxRect& box, int threshold = 160)
{
    return find_ink(picture, box.x, box.y, box.GetRight(), box.GetBottom(), threshold);
}

}  // namespace

// --- Adhesive labels ---------------------------------------------------------

namespace {

class LabelsPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_ppi = g_layout_view.screen_ppi_x;
        g_layout_view.screen_ppi_x = 96;
        g_interface_settings.demand_labels = t_adhesive_label_settings();
        t_part part;
        part.length = number(600);
        part.width = number(400);
        part.quantity = 24;
        part.label = "Door";
        parts.push_back(part);
    }
    void TearDown() override
    {
        g_interface_settings.demand_labels = t_adhesive_label_settings();
        g_layout_view.screen_ppi_x = kept_ppi;
    }

    t_printout_adhesive_labels* printout()
    {
        return new t_printout_adhesive_labels(&parts, &g_interface_settings, wxT("Adhesive labels"));
    }

    // Each label's ink lies inside its cell, and every cell of the page has
    // ink: no ink on the lines between cells nor outside the paper margins.
    static void expect_labels_in_their_cells(const wxImage& page, int labels)
    {
        const t_adhesive_label_settings& settings = g_interface_settings.demand_labels;
        const t_adhesive_label_geometry cells = adhesive_label_geometry(settings, page.GetWidth(), page.GetHeight());
        const int right = page.GetWidth() - cells.right, bottom = page.GetHeight() - cells.bottom;
        const t_ink all = find_ink(page);
        ASSERT_FALSE(all.empty());
        EXPECT_GE(all.min_x, cells.left);
        EXPECT_GE(all.min_y, cells.top);
        EXPECT_LT(all.max_x, right);
        EXPECT_LT(all.max_y, bottom);
        for (int k = 0; k < cells.columns * cells.rows; ++k) {
            const int x = cells.left + (k % cells.columns) * cells.cell_width;
            const int y = cells.top + (k / cells.columns) * cells.cell_height;
            SCOPED_TRACE("cell " + std::to_string(k));
            // One pixel in from the cell's sides: the ink of its own label.
            const t_ink inside = find_ink(page, x + 1, y + 1, x + cells.cell_width - 2, y + cells.cell_height - 2);
            const t_ink whole = find_ink(page, x, y, x + cells.cell_width - 1, y + cells.cell_height - 1);
            EXPECT_EQ(whole.count, inside.count) << "ink on the cell's border";
            EXPECT_EQ(!inside.empty(), k < labels);
        }
    }

    t_parts_list parts;
    int32_t kept_ppi = 0;
};

}  // namespace

TEST_F(LabelsPreview, TwentyFourLabelsReadableInTheirCellsAsOnPaper)
{
    t_preview_page preview;
    std::string error;
    ASSERT_TRUE(render_preview_page(printout(), printout(), 1, preview, error)) << error;
    save_picture(preview.canvas, "labels_print_preview");
    ASSERT_GT(preview.page_width_pixels, preview.page.GetWidth());  // the printer's pixels, shrunk

    const t_ink ink = find_ink(preview.page);
    const double covered = double(ink.count) / (preview.page.GetWidth() * preview.page.GetHeight());
    std::printf("preview %dx%d of %dx%d at %d ppi, zoom %d: ink %.2f %% of the page, box %d..%d x %d..%d\n",
                preview.page.GetWidth(), preview.page.GetHeight(), preview.page_width_pixels,
                preview.page_height_pixels, preview.printer_ppi, preview.zoom, 100 * covered, ink.min_x, ink.max_x,
                ink.min_y, ink.max_y);
    EXPECT_GT(covered, 0.003);
    EXPECT_LT(covered, 0.06);
    expect_labels_in_their_cells(preview.page, 24);

    std::unique_ptr<t_printout_adhesive_labels> paper_printout(printout());
    const wxImage paper = paper_picture(*paper_printout, preview, "labels_preview_paper");
    ASSERT_TRUE(paper.IsOk());
    expect_labels_in_their_cells(paper, 24);
    const double on_paper_covered = double(find_ink(paper).count) / (paper.GetWidth() * paper.GetHeight());
    std::printf("paper: ink %.2f %% of the page\n", 100 * on_paper_covered);
    EXPECT_GT(covered, on_paper_covered / 2);
    EXPECT_LT(covered, on_paper_covered * 2);

    // The first label takes the same part of the page in both.
    const t_adhesive_label_geometry cells =
        adhesive_label_geometry(g_interface_settings.demand_labels, paper.GetWidth(), paper.GetHeight());
    const t_ink on_preview = find_ink(preview.page, cells.left, cells.top, cells.left + cells.cell_width - 1,
                                      cells.top + cells.cell_height - 1);
    const t_ink on_paper =
        find_ink(paper, cells.left, cells.top, cells.left + cells.cell_width - 1, cells.top + cells.cell_height - 1);
    std::printf("first label: preview %dx%d, paper %dx%d pixels\n", on_preview.width(), on_preview.height(),
                on_paper.width(), on_paper.height());
    EXPECT_NEAR(on_preview.width(), on_paper.width(), 0.1 * on_paper.width() + 2);
    EXPECT_NEAR(on_preview.height(), on_paper.height(), 0.1 * on_paper.height() + 2);
}

TEST_F(LabelsPreview, Screenshot)
{
    t_window_manager manager;
    screenshot_preview(printout(), printout(), "labels_print_preview_frame");
}

// --- Layouts -----------------------------------------------------------------

TEST(LayoutsPreview, FirstLayoutWithinThePageAsOnPaper)
{
    drawing_wx_test::t_print_setting setting(drawing_wx_test::sample_project());
    for (int32_t direction : {k_print_automatic, k_print_as_it_is}) {
        SCOPED_TRACE(direction);
        expect_preview_as_on_paper([&] { return new t_printout_sheets(wxT("My printout"), direction); },
                                   direction == k_print_automatic ? "layouts_print_preview"
                                                                  : "layouts_print_preview_as_it_is",
                                   0);
    }
}

TEST(LayoutsPreview, Screenshot)
{
    drawing_wx_test::t_print_setting setting(drawing_wx_test::sample_project());
    t_window_manager manager;
    screenshot_preview(new t_printout_sheets(wxT("My printout"), k_print_automatic),
                       new t_printout_sheets(wxT("My printout"), k_print_automatic), "layouts_print_preview_frame");
}

// --- The parts and stock grids ---------------------------------------------

namespace {

// The parts and stock grids of the main window's data page, filled with the
// sample parts and stock.
class GridsPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_cutting_project& project = drawing_wx_test::sample_project();
        grids.parts->list_to_grid(*project.parts);
        grids.stock->list_to_grid(*project.stock);
        parts = grids.parts;
        stock = grids.stock;
    }

    t_grid_frame grids;
    t_parts_grid* parts = nullptr;
    t_stock_grid* stock = nullptr;
};

}  // namespace

TEST_F(GridsPreview, PartsGridWithinThePageAsOnPaper)
{
    ASSERT_FALSE(is_grid_row_empty(parts, 0));
    expect_preview_as_on_paper([&] { return new t_printout_grid(parts, wxT("PIECES")); }, "parts_grid_print_preview",
                               0.005);
}

TEST_F(GridsPreview, StockGridWithinThePageAsOnPaper)
{
    ASSERT_FALSE(is_grid_row_empty(stock, 0));
    expect_preview_as_on_paper([&] { return new t_printout_grid(stock, wxT("STOCK")); }, "stock_grid_print_preview",
                               0.005);
}

// The use-it check boxes of the parts grid, ticked and not, are as large in
// proportion to their rows in the preview (at two zooms) and on paper as on
// screen: a square most of the row's height, not a dot.
TEST_F(GridsPreview, CheckBoxesAtTheSizeOfTheirRows)
{
    int use_it = -1;
    for (int col = 0; col < parts->GetNumberCols() && use_it < 0; ++col) {
        wxGridCellRenderer* renderer = parts->GetCellRenderer(0, col);
        if (dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr)
            use_it = col;
        renderer->DecRef();
    }
    ASSERT_GE(use_it, 0);
    parts->SetCellValue(1, use_it, wxEmptyString);
    ASSERT_EQ(parts->GetCellValue(0, use_it), wxT("1"));
    const int on_screen = wxRendererNative::Get().GetCheckBoxSize(parts, wxCONTROL_CELL).y;
    for (int zoom : {100, 70}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        t_grid_page_pictures pictures(parts, wxT("PIECES"), zoom, "parts_grid_check_boxes_" + std::to_string(zoom));
        ASSERT_TRUE(pictures.ok());
        ASSERT_EQ(pictures.places.row_top.size(), 3u);
        for (size_t row = 0; row < 3; ++row) {
            const bool ticked = parts->GetCellValue(int(row), use_it) == wxT("1");
            const wxRect cell = pictures.cell(row, use_it);
            const double expected = std::min(double(cell.height - 2), on_screen * cell.height /
                                                                          double(parts->GetRowSize(int(row))));
            for (const wxImage* picture : {&pictures.preview.page, &pictures.paper}) {
                SCOPED_TRACE(std::string(picture == &pictures.paper ? "paper" : "preview") + ", row " +
                             std::to_string(row));
                // Whatever is darker than the white cell.
                const t_ink box = ink_in(*picture, cell, 235);
                std::printf("row %zu cell %dx%d: check box %dx%d, expected about %.1f\n", row, cell.width,
                            cell.height, box.width(), box.height(), expected);
                ASSERT_FALSE(box.empty());
                EXPECT_GE(box.height(), 0.45 * cell.height);
                EXPECT_NEAR(box.height(), expected, 0.15 * expected + 2);
                EXPECT_NEAR(box.width(), box.height(), 0.15 * box.height() + 1);  // a square
                // The tick inside the frame.
                const int inset = box.width() / 4;
                const t_ink inside = find_ink(*picture, box.min_x + inset, box.min_y + inset, box.max_x - inset,
                                              box.max_y - inset, 200);
                EXPECT_EQ(!inside.empty(), ticked);
            }
        }
    }
}

TEST_F(GridsPreview, Screenshot)
{
    t_window_manager manager;
    screenshot_preview(new t_printout_grid(parts, wxT("PIECES")), new t_printout_grid(parts, wxT("PIECES")),
                       "parts_grid_print_preview_frame");
    screenshot_preview(new t_printout_grid(stock, wxT("STOCK")), new t_printout_grid(stock, wxT("STOCK")),
                       "stock_grid_print_preview_frame");
}

// --- Statistics ------------------------------------------------------------

namespace {

// The statistics window filled from the sample results.
class StatisticsPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_project = g_project;
        g_project = &drawing_wx_test::sample_project();
        init_interface_layout_defaults(layout);
        parent = new wxFrame(nullptr, wxID_ANY, wxT("Trevalo"));
        window = new t_statistics_trvl_window(parent, wxT("Statistics"), wxDefaultPosition, wxSize(640, 480));
        window->set_labels();
        window->apply_column_widths(&layout);
        window->fill_grids();
    }
    void TearDown() override
    {
        parent->Destroy();
        process_events(20);
        g_project = previous_project;
    }

    t_cutting_project* previous_project = nullptr;
    t_interface_layout layout;
    wxFrame* parent = nullptr;
    t_statistics_trvl_window* window = nullptr;
};

}  // namespace

TEST_F(StatisticsPreview, EveryPageWithinThePageAsOnPaper)
{
    const char* names[statistics_page_count] = {"utilized_parts", "utilized_stock", "cuts",
                                                "reused_waste",   "garbage_waste",  "misc"};
    int previewed = 0;
    for (int page = 0; page < statistics_page_count; ++page) {
        SCOPED_TRACE(names[page]);
        window->notebook->SetSelection(page);
        wxString title;
        wxGrid* grid = window->printable_grid(title);
        if (grid == nullptr)
            continue;  // nothing to print
        ++previewed;
        expect_preview_as_on_paper([&] { return new t_printout_grid(grid, title); },
                                   std::string("statistics_") + names[page] + "_print_preview", 0.005);
    }
    EXPECT_GE(previewed, 5);  // the sample results have no garbage waste
}

// The column labels of the utilized parts (the grid's large font) each stay
// within their own column, in the preview and on paper, and keep a readable
// size.
TEST_F(StatisticsPreview, ColumnLabelsWithinTheirColumns)
{
    window->notebook->SetSelection(statistics_utilized_parts);
    wxString title;
    wxGrid* grid = window->printable_grid(title);
    ASSERT_NE(grid, nullptr);
    t_grid_page_pictures pictures(grid, title, 100, "statistics_utilized_parts_labels");
    ASSERT_TRUE(pictures.ok());
    const t_printed_grid_page& places = pictures.places;
    const int columns = grid->GetNumberCols();

    // On paper: every label a word of its own, inside its column.
    std::vector<t_pdf_word> header;
    double row_label_height = 0;
    for (const t_pdf_word& word : pdf_page_words(pictures.pdf, 1)) {
        if (word.y_max <= pictures.points(places.row_top[0]))
            header.push_back(word);
        if (word.text == "1")
            row_label_height = word.y_max - word.y_min;
    }
    ASSERT_EQ(int(header.size()), columns);
    ASSERT_GT(row_label_height, 0);
    for (int col = 0; col < columns; ++col) {
        SCOPED_TRACE("column " + std::to_string(col));
        const t_pdf_word& word = header[size_t(col)];
        EXPECT_EQ(wxString::FromUTF8(word.text.c_str()), grid->GetColLabelValue(col));
        EXPECT_GE(word.x_min, pictures.points(places.column_left[size_t(col)]) - 0.5);
        EXPECT_LT(word.x_max, pictures.points(places.column_left[size_t(col)] + places.column_width[size_t(col)]));
        EXPECT_GE(word.y_max - word.y_min, 0.6 * row_label_height);
    }

    // In the preview and on paper: ink of every label, and the last two
    // pixels before the next column's edge free of it.
    const wxRect band = pictures.on_picture(places.column_left[0], places.column_labels_top,
                                            places.column_left.back() + places.column_width.back(),
                                            places.row_top[0] - places.column_labels_top);
    const double fx = double(pictures.preview.page.GetWidth()) / pictures.preview.page_width_pixels;
    for (const wxImage* picture : {&pictures.preview.page, &pictures.paper}) {
        for (int col = 0; col < columns; ++col) {
            SCOPED_TRACE(std::string(picture == &pictures.paper ? "paper" : "preview") + ", column " +
                         std::to_string(col));
            const int left = int(std::ceil(places.column_left[size_t(col)] * fx));
            // The last pixel wholly inside the column.
            const int right =
                int(std::floor((places.column_left[size_t(col)] + places.column_width[size_t(col)]) * fx)) - 1;
            const t_ink label = find_ink(*picture, left, band.y, right, band.GetBottom());
            EXPECT_FALSE(label.empty());
            EXPECT_LT(label.max_x, right - 1) << "the label runs into the next column";
        }
    }
}

// The wrapped cut lists: every line inside its row, in the preview at 40 and
// 100 per cent and on paper; the preview puts the lines where the paper has
// them, and the paper holds the whole text.
TEST_F(StatisticsPreview, WrappedCutsInsideTheirRowsAtEveryZoom)
{
    window->notebook->SetSelection(statistics_cuts);
    wxString title;
    wxGrid* grid = window->printable_grid(title);
    ASSERT_NE(grid, nullptr);
    const int col = statistics_cuts_column;
    for (int zoom : {40, 100}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        t_grid_page_pictures pictures(grid, title, zoom, "statistics_cuts_" + std::to_string(zoom));
        ASSERT_TRUE(pictures.ok());
        const t_printed_grid_page& places = pictures.places;
        ASSERT_EQ(int(places.row_top.size()), grid->GetNumberRows());
        const std::vector<t_pdf_word> words = pdf_page_words(pictures.pdf, 1);
        const double left = pictures.points(places.column_left[size_t(col)]);
        for (size_t row = 0; row < places.row_top.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const std::vector<wxString> lines = printed_cell_lines(grid, int(row), col, places.scale);
            ASSERT_GT(lines.size(), 1u);  // the sample's cut lists need several lines
            // On paper, the lines in order, each inside the row.
            const double top = pictures.points(places.row_top[row]);
            const double bottom = pictures.points(places.row_top[row] + places.row_height[row]);
            std::string text;
            for (const t_pdf_word& word : words) {
                const double middle = (word.y_min + word.y_max) / 2;
                if (word.x_min < left - 0.5 || middle < top || middle >= bottom)
                    continue;
                EXPECT_GE(word.y_min, top) << word.text;
                EXPECT_LE(word.y_max, bottom) << word.text;
                text += word.text;
            }
            EXPECT_EQ(wxString::FromUTF8(text.c_str()), grid->GetCellValue(int(row), col));
            // In the preview, the ink of the row's cut list lies where the
            // paper's does: its last line complete, none more. The ink is
            // looked for up to the page's edge, to see lines that run out.
            const wxRect cell = pictures.cell(row, col);
            const int right = pictures.preview.page.GetWidth() - 1;
            const t_ink on_preview = find_ink(pictures.preview.page, cell.x, cell.y, right, cell.GetBottom());
            const t_ink on_paper = find_ink(pictures.paper, cell.x, cell.y, right, cell.GetBottom());
            ASSERT_FALSE(on_preview.empty());
            ASSERT_FALSE(on_paper.empty());
            std::printf("row %zu: %zu lines, cell y %d..%d; ink preview y %d..%d, paper y %d..%d\n", row,
                        lines.size(), cell.y, cell.GetBottom(), on_preview.min_y, on_preview.max_y, on_paper.min_y,
                        on_paper.max_y);
            EXPECT_NEAR(on_preview.min_y, on_paper.min_y, 2);
            EXPECT_NEAR(on_preview.max_y, on_paper.max_y, 2);
            EXPECT_LT(on_preview.max_y, cell.GetBottom() + 1);
            // Nor does a line run out of its column.
            EXPECT_LE(on_preview.max_x, cell.GetRight());
            EXPECT_LE(on_paper.max_x, cell.GetRight());
        }
    }
}

TEST_F(StatisticsPreview, Screenshot)
{
    t_window_manager manager;
    wxString title;
    window->notebook->SetSelection(statistics_cuts);
    wxGrid* grid = window->printable_grid(title);
    ASSERT_NE(grid, nullptr);
    screenshot_preview(new t_printout_grid(grid, title), new t_printout_grid(grid, title),
                       "statistics_cuts_print_preview_frame");
    window->notebook->SetSelection(statistics_utilized_parts);
    grid = window->printable_grid(title);
    ASSERT_NE(grid, nullptr);
    screenshot_preview(new t_printout_grid(grid, title), new t_printout_grid(grid, title),
                       "statistics_utilized_parts_print_preview_frame");
}
