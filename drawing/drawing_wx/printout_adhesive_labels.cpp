/*
 * Prints a parts list's adhesive labels through wxWidgets' printing, rows x columns of labels a
 * page. The constructor counts labels and pages once from the parts and the demand_labels
 * settings, and HasPage and GetPageInfo report that count. OnPrintPage lays out one page with the
 * shared label geometry and draws each label's lines in a font scaled from screen to printer
 * resolution. Without parts or settings the count stays 0 and no page exists.
 */
#include "drawing/drawing_wx/printout_adhesive_labels.h"

#include <vector>

#include "data/adhesive_label_settings.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "drawing/adhesive_labels.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"

namespace {

// For example, 7 rows by 3 columns gives 21 labels a page, and the page count is derived from
// this.
int labels_per_page(const t_adhesive_label_settings& labels)
{
    return adhesive_label_rows(labels) * adhesive_label_columns(labels);
}

}  // namespace

t_printout_adhesive_labels::t_printout_adhesive_labels(const t_parts_list* parts_, const t_interface_settings* settings_,
                                                       const wxString& title)
    : wxPrintout(title), settings(settings_), parts(parts_), page_count(0), label_count(0)
{
    if (parts && settings) {
        label_count = adhesive_label_count(*parts);
        page_count = adhesive_label_page_count(label_count, labels_per_page(settings->demand_labels));
    }
}

t_printout_adhesive_labels::~t_printout_adhesive_labels() = default;

bool t_printout_adhesive_labels::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_adhesive_labels::HasPage(int page) { return page >= 1 && page <= page_count; }

void t_printout_adhesive_labels::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    *min_page = 1;
    *max_page = page_count;
    *page_from = 1;
    *page_to = page_count;
}

std::string t_printout_adhesive_labels::format_date() { return adhesive_label_date(); }

bool t_printout_adhesive_labels::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // A missing dc returns false, which stops printing; missing data or a page out of range
    // returns true and leaves that page blank.
    if (!dc)
        return false;
    if (!parts || !settings || !HasPage(page))
        return true;
    const t_adhesive_label_settings& labels = settings->demand_labels;
    // The page in the printer's pixels, so that the font (scaled from the
    // screen to the printer) keeps its size in proportion to the page also
    // on a preview's smaller picture.
    const wxSize page_size = fit_printer_page(*this);
    const int width = page_size.x, height = page_size.y;
    int ppi_x = 0, ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    wxFont font;
    // The factor is printer over screen resolution: a 600-ppi printer over a 96-ppi screen makes
    // the font 6.25 times its screen size.
    font_info_to_wx_font_scaled(font, labels.font, double(ppi_x) / printing_screen_ppi(g_layout_view.screen_ppi_x));
    dc->SetFont(font);
    dc->SetTextForeground(*wxBLACK);

    const t_adhesive_label_geometry geometry = adhesive_label_geometry(labels, width, height);
    // Cells too small for text leave the page blank, yet it still counts as printed.
    if (!geometry.cells_have_room())
        return true;
    const std::string date = format_date();
    // These are indexes into parts->items, and k is each label's cell position on this page.
    const std::vector<int> on_page = adhesive_labels_of_page(*parts, labels_per_page(labels), page);
    for (int k = 0; k < int(on_page.size()); ++k) {
        int x = 0, y = 0;
        geometry.text_origin(k, x, y);
        const std::vector<std::string> lines = adhesive_label_lines(parts->items[on_page[k]], labels, date);
        // Every line is one size-line height below the one before.
        const int line_height = dc->GetTextExtent(wxString::FromUTF8(lines[0].c_str())).y;
        for (const std::string& line : lines) {
            // An empty line draws nothing but still takes its height, so the lines after it keep
            // their places.
            if (!line.empty())
                dc->DrawText(wxString::FromUTF8(line.c_str()), x, y);
            y += line_height;
        }
    }
    return true;
}
