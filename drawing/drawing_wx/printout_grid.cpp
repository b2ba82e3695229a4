#include "drawing/drawing_wx/printout_grid.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>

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

// How a cell is printed: by its own renderer, as a check box drawn at the
// row's size, or as a text wrapped into lines measured in page pixels.
enum class t_cell_kind { rendered, check_box, wrapped };

t_cell_kind cell_kind(wxGrid* grid, int row, int col)
{
    wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
    t_cell_kind kind = t_cell_kind::rendered;
    if (dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr)
        kind = t_cell_kind::check_box;
    else if (dynamic_cast<wxGridCellAutoWrapStringRenderer*>(renderer) != nullptr)
        kind = t_cell_kind::wrapped;
    if (renderer)
        renderer->DecRef();
    return kind;
}

// The space kept free on each side of a wrapped cell's text: one screen
// pixel, in page pixels.
int wrapped_text_inset(double scale) { return std::max(1, int(std::lround(scale))); }

// Measures texts in page pixels on a dc of its own, whatever the scale of
// the dc that draws them: a preview at any zoom and the paper break lines
// and size rows alike.
class t_page_measure {
public:
    t_page_measure() : bitmap(1, 1) { dc.SelectObject(bitmap); }

    int width(const wxString& text, const wxFont& font)
    {
        dc.SetFont(font);
        return dc.GetTextExtent(text).x;
    }
    // Where each character of the text ends, from the text's start.
    wxArrayInt character_ends(const wxString& text, const wxFont& font)
    {
        dc.SetFont(font);
        wxArrayInt ends;
        dc.GetPartialTextExtents(text, ends);
        return ends;
    }
    int line_height(const wxFont& font)
    {
        dc.SetFont(font);
        return std::max(1, int(dc.GetCharHeight()));
    }

    // The text broken into lines of at most `room` pixels: between words,
    // inside a word that is wider than a line, and at the text's own line
    // breaks. Every line holds at least one character.
    std::vector<wxString> lines(const wxString& text, const wxFont& font, int room)
    {
        dc.SetFont(font);
        std::vector<wxString> result;
        for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
            wxString line;
            for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
                if (word.empty())
                    continue;
                const wxString joined = line.empty() ? word : line + wxT(" ") + word;
                if (dc.GetTextExtent(joined).x <= room) {
                    line = joined;
                    continue;
                }
                if (!line.empty())
                    result.push_back(line);
                // A word wider than the line is cut where it reaches the
                // line's end.
                wxArrayInt ends;
                dc.GetPartialTextExtents(word, ends);
                size_t start = 0;
                int before = 0;
                while (start < ends.size() && ends.back() - before > room) {
                    size_t end = start + 1;
                    while (end < ends.size() && ends[end] - before <= room)
                        ++end;
                    result.push_back(word.Mid(start, end - start));
                    before = ends[end - 1];
                    start = end;
                }
                line = word.Mid(start);
            }
            if (!line.empty() || paragraph.empty())
                result.push_back(line);
        }
        while (!result.empty() && result.back().empty())
            result.pop_back();
        return result;
    }

    // The font, made smaller when the text is wider than `room`, so that
    // it fits.
    wxFont fitted_font(const wxString& text, const wxFont& font, int room)
    {
        wxFont fitted(font);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int text_width = width(text, fitted);
            if (text_width <= room || text_width <= 0)
                break;
            fitted = scaled_font(fitted, std::min(0.97, double(room) / text_width));
        }
        return fitted;
    }

private:
    wxBitmap bitmap;
    wxMemoryDC dc;
};

int cell_width_at(wxGrid* grid, int row, int col, double scale)
{
    return truncate_to_int32(grid->CellToRect(row, col).GetWidth() * scale);
}

std::vector<wxString> cell_lines(t_page_measure& measure, wxGrid* grid, int row, int col, double scale)
{
    const wxString text = grid->GetTable() ? grid->GetCellValue(row, col) : wxString();
    if (cell_kind(grid, row, col) != t_cell_kind::wrapped)
        return {text};
    const int room = cell_width_at(grid, row, col, scale) - 2 * wrapped_text_inset(scale);
    return measure.lines(text, scaled_font(grid->GetCellFont(row, col), scale), room);
}

double row_height_at(t_page_measure& measure, wxGrid* grid, int row, double scale)
{
    double height = grid->GetRowSize(row) * scale;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        if (grid->GetColSize(col) <= 0 || cell_kind(grid, row, col) != t_cell_kind::wrapped)
            continue;
        const size_t lines = cell_lines(measure, grid, row, col, scale).size();
        const int line_height = measure.line_height(scaled_font(grid->GetCellFont(row, col), scale));
        height = std::max(height, double(int(lines) * line_height + 2 * wrapped_text_inset(scale)));
    }
    return height;
}

t_printed_grid_page grid_page(t_page_measure& measure, wxGrid* grid, int content_height, int first_row,
                              int last_row, double scale, double margin, int page_width, int page_height)
{
    t_printed_grid_page page;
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
    page.scale = s;
    const int m = truncate_to_int32(margin);
    page.margin = m;

    // 2. Columns, their labels above the rows.
    page.row_labels_left = m;
    page.row_labels_width = truncate_to_int32(grid->GetRowLabelSize() * s);
    page.column_labels_top = m;
    page.column_labels_height = truncate_to_int32(grid->GetColLabelSize() * s);
    int x = truncate_to_int32(grid->GetRowLabelSize() * s + m);
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const int width = grid->GetColSize(col) > 0 ? truncate_to_int32(grid->GetColSize(col) * s) : 0;
        page.column_left.push_back(x);
        page.column_width.push_back(width);
        x += width;
    }

    // 3. Rows, each as tall as its lines need.
    page.first_row = first_row;
    double y = grid->GetColLabelSize() * s + m;
    for (int row = first_row; row <= last_row && row < grid->GetNumberRows(); ++row) {
        const int top = truncate_to_int32(y);
        const double height = row_height_at(measure, grid, row, s);
        page.row_top.push_back(top);
        page.row_height.push_back(truncate_to_int32(height));
        y = top + height;
    }
    return page;
}

// A label drawn from (x, y), made smaller when it is wider than `room` and
// then put on the same bottom line.
void draw_label(wxDC& dc, t_page_measure& measure, const wxString& text, const wxFont& font, int x, int y, int room)
{
    if (text.empty() || room <= 0)
        return;
    const wxFont fitted = measure.fitted_font(text, font, room);
    dc.SetFont(fitted);
    dc.DrawText(text, x, y + std::max(0, measure.line_height(font) - measure.line_height(fitted)));
}

void fill_cell(wxDC& dc, const wxRect& cell, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(cell);
}

// Where something `size` pixels long starts in `length` pixels from
// `start`, as the cell's alignment puts it; never before `start`.
int aligned_across(int start, int length, int size, int alignment)
{
    if (alignment & wxALIGN_RIGHT)
        return std::max(start, start + length - size);
    if (alignment & wxALIGN_CENTRE_HORIZONTAL)
        return std::max(start, start + (length - size) / 2);
    return start;
}
int aligned_down(int start, int length, int size, int alignment)
{
    if (alignment & wxALIGN_BOTTOM)
        return std::max(start, start + length - size);
    if (alignment & wxALIGN_CENTRE_VERTICAL)
        return std::max(start, start + (length - size) / 2);
    return start;
}

bool check_box_ticked(wxGrid* grid, int row, int col)
{
    wxGridTableBase* table = grid->GetTable();
    if (table == nullptr)
        return false;
    if (table->CanGetValueAs(row, col, wxGRID_VALUE_BOOL))
        return table->GetValueAsBool(row, col);
    return wxGridCellBoolEditor::IsTrueValue(table->GetValue(row, col));
}

// A check box in the cell, as large in proportion to the row as the grid
// shows it: a white square with a dark border, ticked or empty, placed as
// the column's alignment says (centred unless the column sets another).
void draw_check_box(wxDC& dc, wxGrid* grid, int row, int col, const wxRect& cell, double scale)
{
    fill_cell(dc, cell, grid->GetCellBackgroundColour(row, col));
    const wxSize on_screen = wxRendererNative::Get().GetCheckBoxSize(grid, wxCONTROL_CELL);
    const int side = std::min({truncate_to_int32(std::max(on_screen.x, on_screen.y) * scale), cell.width - 2,
                               cell.height - 2});
    if (side < 3)
        return;
    int horizontal = wxALIGN_CENTRE, vertical = wxALIGN_CENTRE;
    int default_horizontal = wxALIGN_LEFT, default_vertical = wxALIGN_TOP;
    grid->GetCellAlignment(row, col, &horizontal, &vertical);
    grid->GetDefaultCellAlignment(&default_horizontal, &default_vertical);
    if (horizontal == default_horizontal)
        horizontal = wxALIGN_CENTRE;
    if (vertical == default_vertical)
        vertical = wxALIGN_CENTRE;
    const int x = aligned_across(cell.x + 1, cell.width - 2, side, horizontal);
    const int y = aligned_down(cell.y + 1, cell.height - 2, side, vertical);

    const int border = std::max(1, int(std::lround(scale)));
    dc.SetPen(wxPen(wxColour(60, 60, 60), border));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, side, side);
    if (!check_box_ticked(grid, row, col))
        return;
    const wxPoint tick[3] = {wxPoint(x + side * 22 / 100, y + side * 52 / 100),
                             wxPoint(x + side * 42 / 100, y + side * 72 / 100),
                             wxPoint(x + side * 78 / 100, y + side * 28 / 100)};
    wxPen pen(*wxBLACK, std::max(1, side / 8));
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    dc.SetPen(pen);
    dc.DrawLines(3, tick);
}

// A wrapped text in its lines, placed in page pixels as measured.
void draw_wrapped_cell(wxDC& dc, t_page_measure& measure, wxGrid* grid, int row, int col, const wxRect& cell,
                       double scale)
{
    fill_cell(dc, cell, grid->GetCellBackgroundColour(row, col));
    const wxFont font = scaled_font(grid->GetCellFont(row, col), scale);
    const std::vector<wxString> lines = cell_lines(measure, grid, row, col, scale);
    const int line_height = measure.line_height(font);
    wxRect room = cell;
    room.Deflate(wrapped_text_inset(scale));
    const int text_height = int(lines.size()) * line_height;
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_TOP;
    grid->GetCellAlignment(row, col, &horizontal, &vertical);
    int y = aligned_down(room.y, room.height, text_height, vertical);
    dc.SetFont(font);
    dc.SetTextForeground(grid->GetCellTextColour(row, col));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const wxString& line : lines) {
        // Each character where the page's measure puts it: a preview draws
        // small fonts a few per cent wider or narrower, which would add up
        // along a long line.
        const wxArrayInt ends = measure.character_ends(line, font);
        const int width = ends.empty() ? 0 : ends.back();
        const int x = aligned_across(room.x, room.width, width, horizontal);
        for (size_t i = 0; i < line.length() && i < ends.size(); ++i)
            if (line[i] != ' ')
                dc.DrawText(wxString(line[i]), x + (i == 0 ? 0 : ends[i - 1]), y);
        y += line_height;
    }
}

// A gap of a few screen pixels kept free after a label, so that neighbours
// never touch.
int label_gap(double scale) { return std::max(1, truncate_to_int32(4 * scale)); }

// One size for the column labels: the labels' font made smaller as far as
// the label that is widest for its column needs, but not below two thirds;
// a label that needs more is made smaller alone when it is drawn.
wxFont column_label_font(t_page_measure& measure, wxGrid* grid, const t_printed_grid_page& page,
                         const wxFont& font, int gap)
{
    double factor = 1;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const int room = page.column_width[size_t(col)] - gap;
        const wxString text = grid->GetColLabelValue(col);
        if (page.column_width[size_t(col)] <= 0 || text.empty())
            continue;
        const int width = measure.width(text, font);
        if (width > room && width > 0)
            factor = std::min(factor, double(std::max(room, 0)) / width);
    }
    factor = std::max(factor, 2.0 / 3);
    return factor < 1 ? scaled_font(font, factor) : font;
}

}  // namespace

bool is_grid_row_empty(wxGrid* grid, int row)
{
    wxGridTableBase* table = grid->GetTable();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        if (cell_kind(grid, row, col) == t_cell_kind::check_box)
            continue;
        wxString value = table ? table->GetValue(row, col) : wxString();
        value.Trim(true);
        if (!value.empty())
            return false;
    }
    return true;
}

std::vector<wxString> printed_cell_lines(wxGrid* grid, int row, int col, double scale)
{
    t_page_measure measure;
    return cell_lines(measure, grid, row, col, scale);
}

void print_grid_rows(wxGrid* grid, wxDC* dc, int content_height, int first_row, int last_row, double scale,
                     double margin, int page_width, int page_height)
{
    t_page_measure measure;
    const t_printed_grid_page page =
        grid_page(measure, grid, content_height, first_row, last_row, scale, margin, page_width, page_height);
    const double s = page.scale;

    // The grid's font, in proportion, for the labels.
    const wxFont label_font = scaled_font(dc->GetFont(), s);
    const int gap = label_gap(s);

    // Column labels, each within its column.
    const wxFont column_font = column_label_font(measure, grid, page, label_font, gap);
    dc->SetTextForeground(*wxBLACK);
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const int width = page.column_width[size_t(col)];
        if (width > 0)
            draw_label(*dc, measure, grid->GetColLabelValue(col), column_font, page.column_left[size_t(col)],
                       page.column_labels_top, width - gap);
    }

    // Rows, each cell by its own renderer, check boxes and wrapped texts
    // as measured here.
    for (size_t r = 0; r < page.row_top.size(); ++r) {
        const int row = page.first_row + int(r);
        const int top = page.row_top[r];
        // The cells leave their own fonts and colours selected.
        dc->SetTextForeground(*wxBLACK);
        draw_label(*dc, measure, grid->GetRowLabelValue(row), label_font, page.row_labels_left, top,
                   page.row_labels_width - gap);
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            if (page.column_width[size_t(col)] <= 0)
                continue;
            // A cell spanning more rows keeps the part below its own row as
            // the grid shows it.
            const wxRect on_screen = grid->CellToRect(row, col);
            const int below = std::max(0, on_screen.GetHeight() - grid->GetRowSize(row));
            const wxRect cell(page.column_left[size_t(col)], top, cell_width_at(grid, row, col, s),
                              page.row_height[r] + truncate_to_int32(below * s));
            switch (cell_kind(grid, row, col)) {
            case t_cell_kind::check_box:
                draw_check_box(*dc, grid, row, col, cell, s);
                break;
            case t_cell_kind::wrapped:
                draw_wrapped_cell(*dc, measure, grid, row, col, cell, s);
                break;
            case t_cell_kind::rendered: {
                wxGridCellAttr* printed = printed_cell_attr(grid, row, col, s);
                wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
                if (renderer) {
                    renderer->Draw(*grid, *printed, *dc, cell, row, col, false);
                    renderer->DecRef();
                }
                printed->DecRef();
                break;
            }
            }
        }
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
    page_pixels = printer_page_size(*this);
    const int page_height = page_pixels.y;
    scale = printout_scale(*this);
    // One whole-pixel margin for counting and printing alike.
    margin = page_height / 100;
    const int usable = page_height - 2 * int(margin);
    const int top = truncate_to_int32(grid->GetColLabelSize() * scale);

    pages.clear();
    t_page_measure measure;
    int y = top;
    for (int row = 0; row <= last_row; ++row) {
        const int height = truncate_to_int32(row_height_at(measure, grid, row, scale));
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

t_printed_grid_page t_printout_grid::printed_page(int page) const
{
    if (page < 1 || page > int(pages.size()))
        return t_printed_grid_page();
    const t_page& p = pages[size_t(page - 1)];
    t_page_measure measure;
    return grid_page(measure, grid, p.content_height, p.first_row, p.last_row, scale, margin, page_pixels.x,
                     page_pixels.y);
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
