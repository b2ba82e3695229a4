// A printout's page as the print preview shows it, and the ink on pictures
// of pages: what the preview and the paper (a PDF read back as a picture)
// draw, compared in fractions of the page.
#ifndef TREVALO_TESTS_DRAWING_DRAWING_WX_PRINT_PREVIEW_PAGE_H
#define TREVALO_TESTS_DRAWING_DRAWING_WX_PRINT_PREVIEW_PAGE_H

#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/print.h>

struct t_preview_page {
    wxImage page;     // the printable page as the preview canvas shows it
    wxImage canvas;   // the whole canvas: the page with its shadow on grey
    int zoom = 0;     // the preview's zoom in per cent
    int page_width_pixels = 0;  // the page as the printout is told it
    int page_height_pixels = 0;
    int printer_ppi = 0;
};

// Renders page `page` of `view` the way the preview frame of the print
// commands does: a wxPrintPreview with fresh print settings (`print` for
// printing from it) in a wxPreviewFrame titled "Print Preview" at 100, 100
// of 600 x 650, not shown, at the frame's own zoom or at `zoom` per cent when
// it is above 0; the canvas painted into a bitmap as the frame paints it.
// Takes both printouts (the preview deletes them). False with `error` when
// the preview cannot be made or paints nothing.
bool render_preview_page(wxPrintout* view, wxPrintout* print, int page, t_preview_page& out, std::string& error,
                         int zoom = 0);

// Shows the preview of `view` (printing `print`) in a frame as the print
// commands show it, with the whole first page in sight, and takes a
// screenshot named `name` (see take_screenshot); answers its path or "".
// Takes both printouts.
std::string screenshot_preview(wxPrintout* view, wxPrintout* print, const std::string& name);

// Saves a picture as <screenshot folder>/<name>.png; answers the path, ""
// when it could not be saved.
std::string save_picture(const wxImage& image, const std::string& name);

// Page 1..n of a PDF as a picture `width` pixels wide (pdftoppm, no
// smoothing, so one-dot lines stay one pixel as in the preview); an invalid
// image when it cannot be read.
wxImage pdf_page_picture(const std::string& path, int page, int width, int height);

// The dark pixels of a picture (darker than `threshold` in every channel
// taken as grey: (r + g + b) / 3 < threshold) within a rectangle.
struct t_ink {
    long count = 0;
    int min_x = 0, min_y = 0, max_x = -1, max_y = -1;  // bounding box, empty when max < min

    bool empty() const { return count == 0; }
    int width() const { return max_x - min_x + 1; }
    int height() const { return max_y - min_y + 1; }
};
t_ink find_ink(const wxImage& image, int x0, int y0, int x1, int y1, int threshold = 160);
// The pixels within the rectangle that `is_ink` takes, given their red,
// green and blue bytes.
t_ink find_ink(const wxImage& image, int x0, int y0, int x1, int y1,
               const std::function<bool(const unsigned char* rgb)>& is_ink);
inline t_ink find_ink(const wxImage& image, int threshold = 160)
{
    return find_ink(image, 0, 0, image.GetWidth() - 1, image.GetHeight() - 1, threshold);
}

// A box in fractions of the page: left, top, right, bottom between 0 and 1.
struct t_page_box {
    double left = 0, top = 0, right = 0, bottom = 0;
};
t_page_box page_box(const t_ink& ink, const wxImage& image);
std::ostream& operator<<(std::ostream& out, const t_page_box& box);
std::string to_text(const t_page_box& box);

#endif
