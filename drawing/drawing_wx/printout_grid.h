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

// Draws the column labels and the rows first ... last of the grid on the dc,
// scaled by `scale` (printer over screen resolution) and shrunk further when
// the grid is wider than the page or content_height (device pixels) taller
// than it, `margin` pixels in from the page's edges. The page is
// page_width x page_height device pixels.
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
};
