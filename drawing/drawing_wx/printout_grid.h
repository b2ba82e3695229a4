// The printout of one grid's rows, page after page, with its column and row
// labels, scaled from screen to printer resolution.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/grid.h>
#include <wx/print.h>

// True when every cell of the row is empty after removing trailing white
// space; check-box cells (the boolean renderer) are not looked at. The value
// is the grid table's (empty without a table).
bool is_grid_row_empty(wxGrid* grid, int row);

// Where one printed page puts the labels and cells of a grid, in page pixels
// (the printer's pixels, before a preview shrinks them). Texts are measured
// in page pixels too, so the places are the same on paper and in a preview
// at any zoom.
struct t_printed_grid_page {
    double scale = 1;  // screen pixels to page pixels, shrunk to fit the page
    int margin = 0;
    int row_labels_left = 0;
    int row_labels_width = 0;
    int column_labels_top = 0;
    int column_labels_height = 0;
    std::vector<int> column_left;   // of every column
    std::vector<int> column_width;  // 0 for a hidden column
    int first_row = 0;              // row_top[0] is this row's top
    std::vector<int> row_top;
    std::vector<int> row_height;
};

// The lines in which a cell of the text-wrapping renderer is printed at
// `scale`, broken to the cell's printed width; one line for any other cell.
std::vector<wxString> printed_cell_lines(wxGrid* grid, int row, int col, double scale);

// Draws the column labels and the rows first ... last of the grid on the dc,
// scaled by `scale` (printer over screen resolution) and shrunk further when
// the grid is wider than the page or content_height (device pixels) taller
// than it, `margin` pixels in from the page's edges. The page is
// page_width x page_height device pixels. Labels stay within their column
// (or the row labels' width): when some are too wide the column labels take
// one smaller size, down to two thirds, and a label still too wide is made
// smaller alone. Check boxes are drawn as large in proportion to their rows
// as on screen; texts of the wrapping renderer are broken into lines
// measured in page pixels, and their rows grow to hold every line.
void print_grid_rows(wxGrid* grid, wxDC* dc, int content_height, int first_row, int last_row, double scale,
                     double margin, int page_width, int page_height);

class t_printout_grid : public wxPrintout {
public:
    t_printout_grid(wxGrid* grid, const wxString& title);

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    // Counts the pages once, with the one usable height that printing uses.
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

    // The places of page 1 ... page_count as it is printed (empty before
    // GetPageInfo has counted).
    t_printed_grid_page printed_page(int page) const;

    wxGrid* grid;       // not owned
    int32_t last_row;   // last row that is not empty, -1 when all are
    int32_t page_count; // 0 until GetPageInfo has counted

private:
    struct t_page {
        int first_row;
        int last_row;
        int content_height;  // end of its last row, column labels included
    };
    std::vector<t_page> pages;
    double scale = 1;
    double margin = 0;
    wxSize page_pixels;
};
