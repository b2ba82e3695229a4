#include "drawing/drawing_wx/printout_sheets.h"

#include "data/interface_settings.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "project/cutting_project.h"

namespace {

int result_count()
{
    if (g_project == nullptr || g_project->rectangular_results == nullptr)
        return 0;
    return g_project->rectangular_results->count();
}

}  // namespace

bool print_page_turned(int32_t direction, double upright_scale, double turned_scale)
{
    if (direction == k_print_as_it_is)
        return false;
    if (direction == k_print_automatic)
        return !(upright_scale >= turned_scale);
    return true;
}

int32_t printing_screen_ppi(int32_t measured) { return measured > 0 ? measured : 96; }

t_printout_sheets::t_printout_sheets(const wxString& title, int32_t direction_) : wxPrintout(title), direction(direction_)
{
}

bool t_printout_sheets::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_sheets::HasPage(int page) { return page >= 1 && page <= result_count(); }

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
    if (dc == nullptr)
        return false;
    if (!HasPage(page))
        return true;
    const t_sheet_result* layout = g_project->rectangular_results->at(page - 1);
    if (layout == nullptr)
        return true;

    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    int page_width = 0, page_height = 0;
    GetPageSizePixels(&page_width, &page_height);
    const double upright_font_scale = double(ppi_y) / printing_screen_ppi(g_layout_view.screen_ppi_y);
    const double turned_font_scale = double(ppi_y) / printing_screen_ppi(g_layout_view.screen_ppi_x);
    const t_interface_settings_data& settings = g_interface_settings.settings;
    const t_drawing_text w_text("W", settings.font_print);

    // Both candidates: margin, drawing and fit scale.
    const int32_t upright_margin = get_text_height(*dc, w_text, upright_font_scale) + 10;
    t_drawing upright;
    build_layout_drawing(*layout, upright, settings);
    double upright_scale = 1;
    fit_drawing_scale(page_width, page_height, upright_margin, upright_scale, upright);

    const int32_t turned_margin = get_text_height(*dc, w_text, turned_font_scale) + 10;
    t_drawing turned;
    build_layout_drawing(*layout, turned, settings);
    double turned_scale = 1;
    fit_drawing_scale(page_height, page_width, turned_margin, turned_scale, turned);

    if (!print_page_turned(direction, upright_scale, turned_scale)) {
        add_layout_texts(*dc, *layout, upright, settings, settings.font_print, page_width, 1.0, upright_font_scale,
                         page_height, upright_margin);
        render_layout_view(upright, *dc, page_width, page_height,
                           truncate_to_int32(upright_margin - upright.bounds.min.x * upright_scale),
                           truncate_to_int32(upright.bounds.min.y * upright_scale + upright_margin), upright_scale,
                           upright_font_scale, false);
    } else {
        add_layout_texts(*dc, *layout, turned, settings, settings.font_print, page_height, 1.0, turned_font_scale,
                         page_width, turned_margin);
        render_layout_view(turned, *dc, page_width, page_height,
                           truncate_to_int32(turned_margin - turned.bounds.min.y * turned_scale),
                           truncate_to_int32(turned.bounds.min.x * turned_scale + turned_margin), turned_scale,
                           turned_font_scale, true);
    }
    return true;
}
