#include "drawing/drawing_wx/printout_grid.h"

#include <algorithm>
#include <cmath>

#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/layout_drawing.h"

namespace {

// The font with its pixel width and height multiplied by the factor and
// rounded; the height at least one pixel.
wxFont scaled_font(const wxFont& font, double factor)
{
    wxFont scaled(font);
    const wxSize size = font.GetPixelSize();
    const int width = std::max(0, int(std::lround(size.GetWidth() * factor)));
    const int height = std::max(1, int(std::lround(size.GetHeight() * factor)));
    scaled.SetPixelSize(wxSize(width, height));
    return scaled;
}

// The cell's attribute as the grid shows it, with its font scaled: a copy,
// so the grid's own attributes stay as they are.
wxGridCellAttr* printed_cell_attr(wxGrid* grid, int row, int col, double factor)
{
    wxGridCellAttr* attr = new wxGridCellAttr();
    attr->SetTextColour(grid->GetCellTextColour(row, col));
    attr->SetBackgroundColour(grid->GetCellBackgroundColour(row, col));
    attr->SetFont(scaled_font(grid->GetCellFont(row, col), factor));
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    grid->GetCellAlignment(row, col, &horizontal, &vertical);
    attr->SetAlignment(horizontal, vertical);
    attr->SetOverflow(grid->GetCellOverflow(row, col));
    return attr;
}

// Printer over screen resolution of a printout; an unknown screen
// resolution counts as 96.
double printout_scale(const wxPrintout& printout)
{
    int printer_x = 0, printer_y = 0, screen_x = 0, screen_y = 0;
    printout.GetPPIPrinter(&printer_x, &printer_y);
    printout.GetPPIScreen(&screen_x, &screen_y);
    return double(printer_y) / printing_screen_ppi(screen_y);
}

}  // namespace

bool is_grid_row_empty(wxGrid* grid, int row)
{
    wxGridTableBase* table = grid->GetTable();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
        const bool check_box = dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr;
        if (renderer)
            renderer->DecRef();
        if (check_box)
            continue;
        wxString value = table ? table->GetValue(row, col) : wxString();
        value.Trim(true);
        if (!value.empty())
            return false;
    }
    return true;
}

void print_grid_rows(wxGrid* grid, wxDC* dc, int content_height, int first_row, int last_row, double scale,
                     double margin, int page_width, int page_height)
{
    // 1. Shrink a page that would overflow.
    double total = grid->GetRowLabelSize();
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        total += grid->GetColSize(col);
    const int total_width = truncate_to_int32(total * scale);
    const double room_x = page_width - 2 * margin;
    const double room_y = page_height - 2 * margin;
    const double fx = total_width > room_x && room_x > 0 ? total_width / room_x : 1;
    const double fy = content_height > room_y && room_y > 0 ? content_height / room_y : 1;
    const double s = scale / std::max(fx, fy);

    // 2. The grid's font, in proportion, for the labels.
    const wxFont label_font = scaled_font(dc->GetFont(), s);
    dc->SetFont(label_font);
    dc->SetTextForeground(*wxBLACK);
    const int m = truncate_to_int32(margin);

    // 3. Column labels.
    double x = grid->GetRowLabelSize() * s + margin;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        if (grid->GetColSize(col) <= 0)
            continue;
        dc->DrawText(grid->GetColLabelValue(col), truncate_to_int32(x), m);
        x += grid->GetColSize(col) * s;
    }

    // 4. Rows, each cell by its own renderer.
    double y = grid->GetColLabelSize() * s + m;
    for (int row = first_row; row <= last_row && row < grid->GetNumberRows(); ++row) {
        const int top = truncate_to_int32(y);
        // The cells' renderers leave their own fonts and colours selected.
        dc->SetFont(label_font);
        dc->SetTextForeground(*wxBLACK);
        dc->DrawText(grid->GetRowLabelValue(row), m, top);
        int cell_x = truncate_to_int32(grid->GetRowLabelSize() * s + m);
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            if (grid->GetColSize(col) <= 0)
                continue;
            const wxRect cell = grid->CellToRect(row, col);
            const wxRect target(cell_x, top, truncate_to_int32(cell.GetWidth() * s),
                                truncate_to_int32(cell.GetHeight() * s));
            wxGridCellAttr* printed = printed_cell_attr(grid, row, col, s);
            wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
            if (renderer) {
                renderer->Draw(*grid, *printed, *dc, target, row, col, false);
                renderer->DecRef();
            }
            printed->DecRef();
            cell_x += truncate_to_int32(grid->GetColSize(col) * s);
        }
        y = top + grid->GetRowSize(row) * s;
    }
}

t_printout_grid::t_printout_grid(wxGrid* grid_, const wxString& title)
    : wxPrintout(title), grid(grid_), last_row(-1), page_count(0)
{
    if (grid == nullptr)
        return;
    for (int row = grid->GetNumberRows() - 1; row >= 0; --row)
        if (!is_grid_row_empty(grid, row)) {
            last_row = row;
            break;
        }
}

bool t_printout_grid::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_grid::HasPage(int page) { return page >= 1 && page <= page_count; }

void t_printout_grid::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    if (last_row < 0) {
        *min_page = *max_page = *page_from = *page_to = 1;
        return;
    }
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return;
    dc->SetFont(grid->GetFont());
    const int page_height = printer_page_size(*this).y;
    scale = printout_scale(*this);
    // One whole-pixel margin for counting and printing alike.
    margin = page_height / 100;
    const int usable = page_height - 2 * int(margin);
    const int top = truncate_to_int32(grid->GetColLabelSize() * scale);

    pages.clear();
    int y = top;
    for (int row = 0; row <= last_row; ++row) {
        const int height = truncate_to_int32(grid->GetRowSize(row) * scale);
        if (pages.empty() || (y + height > usable && y != top)) {
            pages.push_back({row, row, top});
            y = top;
        }
        y += height;
        pages.back().last_row = row;
        pages.back().content_height = y;
    }
    page_count = int32_t(pages.size());
    *min_page = 1;
    *max_page = page_count;
    *page_from = 1;
    *page_to = page_count;
}

bool t_printout_grid::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (page_count == 0 || dc == nullptr)
        return false;
    if (page < 1 || page > page_count)
        return true;
    const t_page& p = pages[size_t(page - 1)];
    // Drawn in the printer's pixels, shrunk to a preview's picture.
    const wxSize page_size = fit_printer_page(*this);
    dc->SetFont(grid->GetFont());
    print_grid_rows(grid, dc, p.content_height, p.first_row, p.last_row, scale, margin, page_size.x, page_size.y);
    return true;
}
