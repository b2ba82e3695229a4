/*
 * Adds the texts of a result layout to the first layer of its display list, in model coordinates.
 * add_layout_texts fits the drawing's current bounds to the pixel area, and t_model_measures turns
 * the measurer's widths into model units through that scale and the zoom ratio. Then come the
 * board sizes, the header from header_text, each piece through add_piece_texts, which picks a
 * piece_texts function by the fields shown, and each waste through add_waste_texts. The drawing
 * must already hold the shapes, since the scale is read from its bounds.
 */
#include "drawing/layout_texts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "drawing/layout_drawing.h"
#include "drawing/piece_texts.h"
#include "drawing/true_shape_drawing.h"
#include "lang/ui_text.h"

namespace {

// Size texts: the text form of a mixed number.
struct t_size_text {
    char text[128];
    explicit t_size_text(const t_mixed_number& number) { mixed_number_to_text(number, text, sizeof text); }
};

// Measures in model units: pixels / fit scale / zoom ratio.
struct t_model_measures {
    t_text_measurer& measurer;
    const t_font_info& font;
    double font_scale;
    // Fit scale times zoom ratio, positive and finite as both callers set it. Example: a text 40
    // pixels wide at fit scale 2 and zoom ratio 1.5 measures 40 / 3, about 13.3 model units.
    double divisor;

    double width(const char* text) const { return measurer.text_width(text, font, font_scale) / divisor; }
    double height(const char* text) const { return measurer.text_height(text, font, font_scale) / divisor; }
};

// The six arrangements of a waste's size texts; the first that fits wins.
void add_waste_texts(t_drawing& drawing, const t_waste& waste, const t_model_measures& m, const t_drawing_pen& pen,
                     const t_drawing_fill& fill, double wW, double h, double xw)
{
    const t_size_text length_text(waste.length);
    const t_size_text width_text(waste.width);
    const double Lw = waste.length.to_double();
    const double Ww = waste.width.to_double();
    const double x0 = waste.top_x.to_double();
    const double y1 = waste.bottom_y.to_double();
    const double cx = x0 + Lw / 2;
    const double cy = waste.top_y.to_double() + Ww / 2;
    const double lt = m.width(length_text.text);
    const double wt = m.width(width_text.text);
    auto put = [&](const char* text, double x, double y, double angle) {
        drawing.add_text(0, text, m.font, pen, fill, x, y, angle, 1);
    };

    // First arrangement: the length centred on the bottom_y edge with one spare W, the width
    // turned at the left edge. Example: Lw 100, Ww 40, lt 20, wt 15, wW 5 pass 100 >= 25 and 40 >=
    // 15, so the length starts at x0 + 50 - 10 = x0 + 40.
    if (Lw >= lt + wW && Ww >= wt) {
        put(length_text.text, cx - lt / 2, y1, 0);
        put(width_text.text, x0, cy - wt / 2, 90);
    } else if (Lw >= lt && Ww >= wt + h) {
        put(length_text.text, x0 + Lw - lt, y1, 0);
        put(width_text.text, x0, cy - wt / 2, 90);
    } else if (Lw >= lt && Lw >= wt && Ww >= 2 * h) {
        put(length_text.text, cx - lt / 2, y1, 0);
        put(width_text.text, cx - wt / 2, y1 - h, 0);
    } else if (Ww >= lt && Ww >= wt && Lw >= 2 * h) {
        put(length_text.text, x0, cy - lt / 2, 90);
        put(width_text.text, x0 + h, cy - wt / 2, 90);
    } else if (Ww >= h && Lw >= lt + wt + xw) {
        const std::string both = std::string(length_text.text) + "x" + width_text.text;
        put(both.c_str(), cx - (lt + wt + xw) / 2, y1, 0);
    } else if (Lw >= h && Ww >= lt + wt + wW) {
        const std::string both = std::string(length_text.text) + "x" + width_text.text;
        put(both.c_str(), x0, cy - (lt + wt + xw) / 2, 90);
    }
}

void add_piece_texts(t_drawing& drawing, const t_placed_part& piece, const t_show_info_2d& show,
                     const t_model_measures& m, const t_drawing_pen& pen, const t_drawing_fill& fill, double wW,
                     double h)
{
    const t_size_text length_text(piece.length);
    const t_size_text width_text(piece.width);
    const bool sizes = show.show_part_size_2d != 0;
    // A name counts only when its flag is set and it is not empty, so an empty label picks a case
    // without it.
    const bool label = show.show_part_label_2d != 0 && !piece.label.is_empty();
    const bool customer = show.show_customer_name_2d != 0 && !piece.customer.is_empty();
    const double lw = m.width(length_text.text);
    const double ww = m.width(width_text.text);
    const double tw = m.width(piece.label.c_str());
    const double cw = m.width(piece.customer.c_str());
    const t_font_info& font = m.font;

    if (sizes && label && customer)
        add_piece_texts_sizes_label_customer(drawing, piece, length_text.text, width_text.text, pen, fill, lw, ww,
                                             tw, cw, wW, h, font);
    else if (sizes && label)
        add_piece_texts_sizes_label(drawing, piece, length_text.text, width_text.text, pen, fill, lw, ww, tw, wW, h,
                                    font);
    else if (sizes && customer)
        add_piece_texts_sizes_customer(drawing, piece, length_text.text, width_text.text, pen, fill, lw, ww, cw, wW,
                                       h, font);
    else if (sizes)
        add_piece_texts_sizes(drawing, piece, length_text.text, width_text.text, pen, fill, lw, ww, wW, h, font);
    else if (label && customer)
        add_piece_texts_label_customer(drawing, piece, pen, fill, font, tw, cw, h);
    else if (label)
        add_piece_label_text(drawing, piece, pen, fill, font, tw, h);
    else if (customer)
        add_piece_customer_text(drawing, piece, pen, fill, font, cw, h);
}

}  // namespace

namespace {

// "Quantity=<q>; Area of utilized parts=<u>%" and the label after two
// blanks, u the thousandths of a percent given.
t_string header_text(int32_t quantity, double thousandths_value, const t_string& label)
{
    // Starts at 0 so that an infinite or NaN quotient, as from a board without area, prints 0.000;
    // truncate_to_int32 holds other values at the int32 ends.
    int64_t thousandths = 0;
    if (std::isfinite(thousandths_value))
        thousandths = truncate_to_int32(thousandths_value);
    // The sign is printed on its own and the digits come from the magnitude, since dividing the
    // signed value would print -500 as "0.-500"; this way it prints "-0.500".
    const int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "=%d; ", quantity);
    t_string header(ui_text(253), numbers);
    header += ui_text(379);
    std::snprintf(numbers, sizeof numbers, "=%s%lld.%03lld%%", thousandths < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 1000), static_cast<long long>(magnitude % 1000));
    header += numbers;
    if (!label.is_empty()) {
        header += "  ";
        header += label;
    }
    return header;
}

}  // namespace

t_string layout_header_text(const t_sheet_result& layout)
{
    // Example: covered area 3000 on a 100 x 50 board gives 3000 / (5000 / 100000) = 60000
    // thousandths, shown as 60.000%.
    const double L = layout.board.length.to_double();
    const double W = layout.board.width.to_double();
    // trunc(a / (L * W / 100000)) / 1000, computed in this order; a board
    // without area (or a quotient out of range) shows 0.000.
    return header_text(layout.quantity, layout.area_covered.to_double() / (L * W / 100000), layout.board.label);
}

// Example: area_covered 0.4567891 gives 45678.91, which is cut to 45678 and shown as 45.678%.
t_string true_shape_sheet_header_text(const t_true_shape_sheet& sheet)
{
    // area_covered is the covered share of the sheet: trunc(a * 100000) / 1000.
    return header_text(sheet.quantity, sheet.area_covered * 100000, sheet.label);
}

void add_layout_texts(t_text_measurer& measurer, const t_sheet_result& layout, t_drawing& drawing,
                      const t_interface_settings_data& options, const t_font_info& font, int32_t area_width,
                      double zoom_ratio, double font_scale, int32_t area_height, int32_t margin)
{
    // 1. The scale of the shapes; the texts never change it.
    double s = 1;
    // Called before any text is added here, so the bounds are those of the shapes alone; the
    // answer is also stored in s.
    fit_drawing_scale(area_width, area_height, margin, s, drawing);
    if (!(zoom_ratio > 0) || !std::isfinite(zoom_ratio))
        zoom_ratio = 1;
    const t_model_measures m = {measurer, font, font_scale, s * zoom_ratio};
    const t_drawing_pen pen(1, 0);
    const t_drawing_fill fill(0, 0);
    auto put = [&](const char* text, double x, double y, double angle) {
        drawing.add_text(0, text, font, pen, fill, x, y, angle, 1);
    };

    // 2. Reference extents and the board size texts.
    const double L = layout.board.length.to_double();
    const double W = layout.board.width.to_double();
    const t_size_text length_text(layout.board.length);
    const t_size_text width_text(layout.board.width);
    // The width and height of "W" are the spare room and line height of every arrangement below;
    // the width of "x" spaces the joined waste text.
    const double wW = m.width("W");
    const double h = m.height("W");
    const double xw = m.width("x");
    const double length_width = m.width(length_text.text);
    const double width_width = m.width(width_text.text);

    // 3. Board length above the board, board width left of it reading up.
    put(length_text.text, L / 2 - length_width / 2, W + h, 0);
    put(width_text.text, -h, W / 2 - width_width / 2, 90);

    // 4. The header below a board longer than wide, else right of it.
    const t_string header = layout_header_text(layout);
    const double header_width = m.width(header.c_str());
    // Compared as mixed numbers, so a square board takes the else branch and gets its header
    // turned at x = L.
    if (layout.board.length > layout.board.width)
        put(header.c_str(), L / 2 - header_width / 2, 0, 0);
    else
        put(header.c_str(), L, W / 2 - header_width / 2, 90);

    // 5. Pieces.
    const t_show_info_2d& show = options.show_info_2d;
    if ((show.show_part_size_2d || show.show_part_label_2d || show.show_customer_name_2d) && layout.num_pieces > 0)
        for (int i = 0; i < layout.num_pieces; ++i)
            add_piece_texts(drawing, layout.pieces[i], show, m, pen, fill, wW, h);

    // 6. Wastes.
    if (show.show_waste_size_2d && layout.num_wastes > 0)
        for (int i = 0; i < layout.num_wastes; ++i)
            add_waste_texts(drawing, layout.wastes[i], m, pen, fill, wW, h, xw);
}

void add_true_shape_sheet_header(t_text_measurer& measurer, const t_true_shape_sheet& sheet, t_drawing& drawing,
                                 const t_font_info& font, int32_t area_width, int32_t area_height,
                                 double zoom_ratio, double font_scale, int32_t margin)
{
    if (!sheet.main_shape.has_outline())
        return;
    double s = 1;
    fit_drawing_scale(area_width, area_height, margin, s, drawing);
    if (!(zoom_ratio > 0) || !std::isfinite(zoom_ratio))
        zoom_ratio = 1;
    const t_model_measures m = {measurer, font, font_scale, s * zoom_ratio};
    const t_string header = true_shape_sheet_header_text(sheet);
    const double width = m.width(header.c_str());
    const t_bounding_box box = true_shape_outline_box(sheet.main_shape);
    const t_drawing_pen pen(1, 0);
    const t_drawing_fill fill(0, 0);
    // A box at least as wide as high gets the flat header centred on its width at max y; otherwise
    // the header is turned at max x.
    if (box.max.x - box.min.x >= box.max.y - box.min.y)
        drawing.add_text(0, header.c_str(), font, pen, fill, (box.min.x + box.max.x) / 2 - width / 2, box.max.y, 0,
                         1);
    else
        drawing.add_text(0, header.c_str(), font, pen, fill, box.max.x, (box.min.y + box.max.y) / 2 - width / 2, 90,
                         1);
}
