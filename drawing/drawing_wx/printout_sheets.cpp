/*
 * Prints one 2-D result layout per page: OnPrintPage takes layout page − 1 from g_project's
 * results and builds it twice as a t_page_candidate, once for the page as it is and once with
 * width and height swapped. print_page_turned then picks one by the print direction and the two
 * fit scales. The chosen candidate adds its texts to its drawing and renders it, rotated when
 * turned. The page count comes from result_count, so HasPage and GetPageInfo agree with it. Font
 * scales turn screen pixels into printer pixels through the printer's vertical resolution and the
 * screen resolution stored in g_layout_view.
 */
#include "drawing/drawing_wx/printout_sheets.h"

#include "data/interface_settings.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "project/cutting_project.h"

namespace {

// Zero without a project or without results, so the printout then has no pages and OnPrintPage
// never dereferences either pointer.
int result_count()
{
    if (g_project == nullptr || g_project->rectangular_results == nullptr)
        return 0;
    return g_project->rectangular_results->count();
}

// One way to put a layout on the page: its margin, fresh drawing and fit
// scale for an area of area_width x area_height device pixels.
struct t_page_candidate {
    // Printer pixels per screen pixel for text, e.g. 600 ppi printer over a 96 ppi screen gives
    // 6.25.
    double font_scale;
    int32_t area_width;
    int32_t area_height;
    // One line height of the measured text plus 10 device pixels, kept on every side of the
    // drawing.
    int32_t margin;
    t_drawing drawing;
    // Starts at 1 before fit_drawing_scale is given it in the constructor.
    double scale = 1;

    t_page_candidate(wxDC& dc, const t_sheet_result& layout, const t_interface_settings_data& settings,
                     const t_drawing_text& w_text, double font_scale_, int32_t area_width_, int32_t area_height_)
        : font_scale(font_scale_), area_width(area_width_), area_height(area_height_),
          margin(get_text_height(dc, w_text, font_scale_) + 10)
    {
        // The drawing is built before fitting, since fit_drawing_scale is given the drawing.
        build_layout_drawing(layout, drawing, settings);
        fit_drawing_scale(area_width, area_height, margin, scale, drawing);
    }

    // The texts, then the drawing with its bounds' minimum one margin in
    // from the page's top-left corner.
    void render(wxDC& dc, const t_sheet_result& layout, const t_interface_settings_data& settings, int32_t page_width,
                int32_t page_height, bool turned)
    {
        // Runs before rendering because add_layout_texts takes the drawing by non-const reference,
        // so any texts it adds are drawn with the rest; the zoom ratio is 1 on paper.
        add_layout_texts(dc, layout, drawing, settings, settings.font_print, area_width, 1.0, font_scale,
                         area_height, margin);
        // Turned, the page's horizontal runs along the drawing's y axis, so the bounds' axes swap.
        const double across = turned ? drawing.bounds.min.y : drawing.bounds.min.x;
        const double down = turned ? drawing.bounds.min.x : drawing.bounds.min.y;
        // Page n shows layout n whatever the results page shows, so this
        // draws the page's own drawing, not the shown layout's view.
        const wxRect clip(0, 0, page_width, page_height);
        // Places the bounds' minimum at the margin: margin 30, across 5, scale 2 gives origin_x =
        // 30 − 10 = 20.
        const int32_t origin_x = truncate_to_int32(margin - across * scale);
        // Here the scaled minimum is added instead: margin 30, down 5, scale 2 gives origin_y =
        // 40.
        const int32_t origin_y = truncate_to_int32(down * scale + margin);
        if (turned)
            render_drawing_rotated(drawing, dc, clip, scale, font_scale, origin_x, origin_y, true);
        else
            render_drawing(drawing, dc, clip, scale, font_scale, origin_x, origin_y, true);
    }
};

}  // namespace

// e.g. automatic with upright 0.8 and turned 1.1 turns the page; with equal scales it stays
// upright.
bool print_page_turned(int32_t direction, double upright_scale, double turned_scale)
{
    if (direction == k_print_as_it_is)
        return false;
    // The negated comparison also turns the page when either scale is NaN, since any comparison
    // with NaN is false.
    if (direction == k_print_automatic)
        return !(upright_scale >= turned_scale);
    // k_print_rotated and any unknown direction value land here.
    return true;
}

// e.g. a measured 0 or −1 gives 96, and a measured 120 stays 120.
int32_t printing_screen_ppi(int32_t measured) { return measured > 0 ? measured : 96; }

wxSize printer_page_size(const wxPrintout& printout)
{
    wxDC* dc = printout.GetDC();
    // Without a dc there is nothing to measure, so the page is 0 x 0.
    if (dc == nullptr)
        return wxSize(0, 0);
    int width = 0, height = 0;
    printout.GetPageSizePixels(&width, &height);
    // Falls back to the dc's size when either page dimension is not positive.
    if (width <= 0 || height <= 0)
        dc->GetSize(&width, &height);
    return wxSize(width, height);
}

wxSize fit_printer_page(wxPrintout& printout)
{
    const wxSize page = printer_page_size(printout);
    // A 0 x 0 page is returned without fitting, so the dc's scale is left untouched.
    if (page.x > 0 && page.y > 0)
        printout.FitThisSizeToPage(page);
    return page;
}

t_printout_sheets::t_printout_sheets(const wxString& title, int32_t direction_) : wxPrintout(title), direction(direction_)
{
}

bool t_printout_sheets::OnBeginDocument(int start_page, int end_page)
{
    // Only forwards to the base class; returning its result keeps a refused start aborting the
    // job.
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_sheets::HasPage(int page) { return page >= 1 && page <= result_count(); }

// The whole range 1..count is offered and preselected; with no results min_page 1 and max_page 0
// leave nothing to print.
void t_printout_sheets::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    const int count = result_count();
    *min_page = 1;
    *max_page = count;
    *page_from = 1;
    *page_to = count;
}

bool t_printout_sheets::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Returning false from OnPrintPage cancels the print job, so a missing dc stops it.
    if (dc == nullptr)
        return false;
    // Out-of-range pages print nothing but answer true, so the job continues.
    if (!HasPage(page))
        return true;
    // Pages count from 1 and results from 0; HasPage has already ensured that g_project and its
    // results exist.
    const t_sheet_result* layout = g_project->rectangular_results->at(page - 1);
    if (layout == nullptr)
        return true;

    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    // Fitting happens before the candidates are built, so preview and paper give the same page
    // size.
    const wxSize page_size = fit_printer_page(*this);
    const int32_t page_width = page_size.x, page_height = page_size.y;
    // Upright, the page's vertical is the screen's vertical: printer ppi_y 600 over a screen ppi_y
    // of 96 gives 6.25.
    const double upright_font_scale = double(ppi_y) / printing_screen_ppi(g_layout_view.screen_ppi_y);
    // Turned, the page's vertical lies along the screen's horizontal, so the screen's x resolution
    // is used instead.
    const double turned_font_scale = double(ppi_y) / printing_screen_ppi(g_layout_view.screen_ppi_x);
    const t_interface_settings_data& settings = g_interface_settings.settings;
    // The line height of this text sets each candidate's margin.
    const t_drawing_text w_text("W", settings.font_print);

    // Both candidates: the area is the page, or the page turned.
    t_page_candidate upright(*dc, *layout, settings, w_text, upright_font_scale, page_width, page_height);
    // Width and height are swapped, so the fit is computed for the page rotated by 90 degrees.
    t_page_candidate turned(*dc, *layout, settings, w_text, turned_font_scale, page_height, page_width);
    // Both candidates are always built; only the chosen one renders, and it is still clipped to
    // the unswapped page.
    if (!print_page_turned(direction, upright.scale, turned.scale)) {
        upright.render(*dc, *layout, settings, page_width, page_height, false);
    } else {
        turned.render(*dc, *layout, settings, page_width, page_height, true);
    }
    return true;
}
