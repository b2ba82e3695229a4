/*
 * Places the size, label and customer texts inside one placed piece of a layout. Each public
 * function builds a t_piece_frame from the piece and tries a fixed sequence of arrangements, each
 * guarded by tests of the measured text widths against the piece, with the text height h and the
 * width wW of "W" as spare room. The first arrangement that fits adds its texts to layer 0.
 * Size-plus-one-name cases share place_sizes_and_name, whose margins differ between label and
 * customer. Every name case falls back to place_sizes, which drops the names.
 */
#include "drawing/piece_texts.h"

#include <string>

namespace {

// The piece's frame and the common arguments of every text it gets.
struct t_piece_frame {
    t_drawing& drawing;
    const t_drawing_pen& pen;
    const t_drawing_fill& fill;
    const t_font_info& font;
    double L, W;    // extents along x and y
    double x0, y0;  // lower corner
    double y1;      // upper edge: the top line's anchor
    double cx, cy;  // centre

    // x0 and y0 come from top_x and top_y, and the upper edge y1 from bottom_y; cx and cy are
    // derived from the lengths, not from the opposite corner.
    t_piece_frame(t_drawing& drawing_, const t_placed_part& piece, const t_drawing_pen& pen_,
                  const t_drawing_fill& fill_, const t_font_info& font_)
        : drawing(drawing_), pen(pen_), fill(fill_), font(font_), L(piece.length.to_double()),
          W(piece.width.to_double()), x0(piece.top_x.to_double()), y0(piece.top_y.to_double()),
          y1(piece.bottom_y.to_double()), cx(x0 + L / 2), cy(y0 + W / 2)
    {
    }

    void put(const char* text, double x, double y, double angle) const
    {
        drawing.add_text(0, text, font, pen, fill, x, y, angle, 1);
    }
    void flat(const char* text, double x, double y) const { put(text, x, y, 0); }
    void turned(const char* text, double x, double y) const { put(text, x, y, 90); }
};

// "LxW" and "LxW name".
std::string combined_sizes(const char* length_text, const char* width_text)
{
    std::string text(length_text);
    text += 'x';
    text += width_text;
    return text;
}

std::string combined_sizes_and_name(const char* length_text, const char* width_text, const char* name)
{
    // Example: "100", "50" and "A" give "100x50 A".
    std::string text = combined_sizes(length_text, width_text);
    text += ' ';
    text += name;
    return text;
}

// S1 to S6; `split` writes the combined size text of S5 and S6 as three
// texts (length, "x", width). Answers whether an arrangement fitted.
bool place_sizes(const t_piece_frame& f, const char* lt, const char* wt, double lw, double ww, double wW, double h,
                 bool split)
{
    // S1 and S2 keep the width turned at the left edge; S1 centres the length with one spare W,
    // and S2 puts it flush right. Example: L 60, W 10, lw 20, ww 15, wW 4, h 5 fails S1 and S2 on
    // W and takes S3.
    if (f.L >= lw + wW && f.W >= ww) {  // S1
        f.flat(lt, f.cx - lw / 2, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        return true;
    }
    if (f.L >= lw && f.W >= ww + h) {  // S2
        f.flat(lt, f.x0 + f.L - lw, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        return true;
    }
    if (f.L >= lw && f.L >= ww && f.W >= 2 * h) {  // S3
        f.flat(lt, f.cx - lw / 2, f.y1);
        f.flat(wt, f.cx - ww / 2, f.y1 - h);
        return true;
    }
    // S4 is S3 turned: the width text lies one h right of the length.
    if (f.W >= lw && f.W >= ww && f.L >= 2 * h) {  // S4
        f.turned(lt, f.x0, f.cy - lw / 2);
        f.turned(wt, f.x0 + h, f.cy - ww / 2);
        return true;
    }
    // Example: lw 20, ww 15, wW 4 give 39, so a piece 60 long and 6 high fails S1 to S4 and takes
    // S5, with the text starting 19.5 left of cx.
    const double combined = lw + ww + wW;
    if (f.W >= h && f.L >= combined) {  // S5
        const double p = f.cx - combined / 2;
        // The split form puts "x" at lw and the width at lw + wW, one W's width allowed for the
        // separator, rather than measuring the joined string.
        if (split) {
            f.flat(lt, p, f.y1);
            f.flat("x", p + lw, f.y1);
            f.flat(wt, p + lw + wW, f.y1);
        } else {
            f.flat(combined_sizes(lt, wt).c_str(), p, f.y1);
        }
        return true;
    }
    if (f.L >= h && f.W >= combined) {  // S6
        const double q = f.cy - combined / 2;
        if (split) {
            f.turned(lt, f.x0, q);
            f.turned("x", f.x0, q + lw);
            f.turned(wt, f.x0, q + lw + wW);
        } else {
            f.turned(combined_sizes(lt, wt).c_str(), f.x0, q);
        }
        return true;
    }
    return false;
}

// What differs between the label and the customer in N1 to N11.
struct t_name_margins {
    double d1;      // margin of the name in N1 and N3
    double d2;      // margin of the name in N2
    double sh;      // shift right of the middle name line in N1 to N3
    double shift4;  // shift right of the bottom name line in N4
};

// N1 to N11 with one name, then S1 to S6 without it.
void place_sizes_and_name(const t_piece_frame& f, const char* lt, const char* wt, const char* name, double lw,
                          double ww, double nw, double wW, double h, const t_name_margins& m)
{
    const double combined = lw + ww + wW;
    // One W's width stands for the "x" and one for the blank before the name.
    const double combined_named = lw + ww + nw + 2 * wW;
    // N1 to N4 keep the width turned at the left edge and put the name near the middle or, in N4,
    // at y0 + h.
    if (f.L >= lw + wW && f.W >= ww + wW && f.L >= nw + m.d1 && f.W >= 2 * h) {  // N1
        f.flat(lt, f.cx - lw / 2, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        f.flat(name, f.cx + m.sh - nw / 2, f.cy + h / 2);
        return;
    }
    // N2 and N3 share one placement: the length shifts half a W right of centre.
    if ((f.L >= lw + wW && f.W >= ww && f.L >= nw + m.d2 && f.W >= 2 * h) ||   // N2
        (f.L >= lw && f.W >= ww + wW && f.L >= nw + m.d1 && f.W >= 2 * h)) {  // N3
        f.flat(lt, f.cx + wW / 2 - lw / 2, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        f.flat(name, f.cx + m.sh - nw / 2, f.cy + h / 2);
        return;
    }
    if (f.L >= lw && f.W >= ww + 2 * wW && f.L >= nw) {  // N4
        f.flat(lt, f.cx + wW / 2 - lw / 2, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        f.flat(name, f.cx + m.shift4 - nw / 2, f.y0 + h);
        return;
    }
    // N5 to N7 use only flat lines; N8 to N11 turn the name or every text, for pieces higher than
    // long.
    if (f.W >= 2 * h && f.L >= combined && f.L >= nw) {  // N5
        f.flat(combined_sizes(lt, wt).c_str(), f.cx - combined / 2, f.y1);
        f.flat(name, f.cx - nw / 2, f.y1 - h);
        return;
    }
    if (f.W >= h && f.L >= combined_named) {  // N6
        f.flat(combined_sizes_and_name(lt, wt, name).c_str(), f.cx - combined_named / 2, f.y1);
        return;
    }
    if (f.W >= 3 * h && f.L >= lw && f.L >= ww && f.L >= nw) {  // N7
        f.flat(lt, f.cx - lw / 2, f.y1);
        f.flat(wt, f.cx - ww / 2, f.y1 - h);
        f.flat(name, f.cx - nw / 2, f.y1 - 2 * h);
        return;
    }
    if (f.L >= lw + wW && f.W >= ww + wW && f.W >= nw + wW) {  // N8
        f.flat(lt, f.cx - lw / 2, f.y1);
        f.turned(wt, f.x0, f.cy - ww / 2);
        f.turned(name, f.cx + h / 2, f.cy + wW / 2 - nw / 2);
        return;
    }
    if (f.L >= 2 * h && f.W >= combined && f.W >= nw) {  // N9
        f.turned(combined_sizes(lt, wt).c_str(), f.x0, f.cy - combined / 2);
        f.turned(name, f.x0 + h, f.cy + wW / 2 - nw / 2);
        return;
    }
    if (f.W >= lw && f.W >= ww && f.W >= nw && f.L >= 3 * h) {  // N10
        f.turned(lt, f.x0, f.cy - lw / 2);
        f.turned(wt, f.x0 + h, f.cy - ww / 2);
        f.turned(name, f.x0 + 2 * h, f.cy - nw / 2);
        return;
    }
    if (f.L >= h && f.W >= combined_named) {  // N11
        f.turned(combined_sizes_and_name(lt, wt, name).c_str(), f.x0, f.cy - combined_named / 2);
        return;
    }
    // Nothing fitted with the name: sizes only, joined into one text in S5 and S6.
    place_sizes(f, lt, wt, lw, ww, wW, h, false);
}

// One name centred on the piece: flat when L >= W (within 1e-6), else turned.
void place_single_name(const t_piece_frame& f, const t_placed_part& piece, const char* name, double nw, double h)
{
    // Compared as mixed numbers, so a square piece gets the flat name.
    if (piece.length >= piece.width)
        f.flat(name, f.cx - nw / 2, f.cy + h / 2);
    else
        f.turned(name, f.cx - h / 2, f.cy - nw / 2);
}

}  // namespace

void add_piece_texts_sizes(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                           const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill, double lw,
                           double ww, double wW, double h, const t_font_info& font)
{
    const t_piece_frame f(drawing, piece, pen, fill, font);
    place_sizes(f, length_text, width_text, lw, ww, wW, h, false);
}

void add_piece_texts_sizes_label(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                 const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill,
                                 double lw, double ww, double nw, double wW, double h, const t_font_info& font)
{
    const t_piece_frame f(drawing, piece, pen, fill, font);
    // Label margins: h in N1 to N3, a shift of half h for the middle line, and no shift in N4.
    const t_name_margins margins = {h, h, h / 2, 0};
    place_sizes_and_name(f, length_text, width_text, piece.label.c_str(), lw, ww, nw, wW, h, margins);
}

void add_piece_texts_sizes_customer(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                    const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill,
                                    double lw, double ww, double nw, double wW, double h, const t_font_info& font)
{
    const t_piece_frame f(drawing, piece, pen, fill, font);
    // Customer margins: one W in N1 and N3, none in N2, and a shift of half a W in N1 to N4.
    const t_name_margins margins = {wW, 0, wW / 2, wW / 2};
    place_sizes_and_name(f, length_text, width_text, piece.customer.c_str(), lw, ww, nw, wW, h, margins);
}

void add_piece_texts_sizes_label_customer(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                          const char* width_text, const t_drawing_pen& pen,
                                          const t_drawing_fill& fill, double lw, double ww, double tw, double cw,
                                          double wW, double h, const t_font_info& font)
{
    const t_piece_frame f(drawing, piece, pen, fill, font);
    const char* label = piece.label.c_str();
    const char* customer = piece.customer.c_str();
    const double combined = lw + ww + wW;
    // B1 to B3 show all four fields; B2 and B3 write the size as three texts, with the name lines
    // below it or beside it.
    if (f.L >= lw + wW && f.W >= ww + wW && f.L >= tw + wW && f.L >= cw + wW && f.W >= 3 * h) {  // B1
        f.flat(length_text, f.cx - lw / 2, f.y1);
        f.turned(width_text, f.x0, f.cy - ww / 2);
        f.flat(label, f.cx + wW / 2 - tw / 2, f.cy + h);
        f.flat(customer, f.cx + wW / 2 - cw / 2, f.cy);
        return;
    }
    if (f.W >= 3 * h && f.L >= combined && f.L >= cw && f.L >= tw) {  // B2
        const double p = f.cx - combined / 2;
        f.flat(length_text, p, f.y1);
        f.flat("x", p + lw, f.y1);
        f.flat(width_text, p + lw + wW, f.y1);
        f.flat(label, f.cx - tw / 2, f.y1 - h);
        f.flat(customer, f.cx - cw / 2, f.y1 - 2 * h);
        return;
    }
    if (f.L >= 3 * h && f.W >= combined && f.W >= cw && f.W >= tw) {  // B3
        const double q = f.cy - combined / 2;
        f.turned(length_text, f.x0, q);
        f.turned("x", f.x0, q + lw);
        f.turned(width_text, f.x0, q + lw + wW);
        f.turned(label, f.x0 + h, f.cy + wW / 2 - tw / 2);
        f.turned(customer, f.x0 + 2 * h, f.cy + wW / 2 - cw / 2);
        return;
    }
    // Fallback: sizes only, split into three texts as in B2 and B3.
    place_sizes(f, length_text, width_text, lw, ww, wW, h, true);
}

void add_piece_texts_label_customer(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                                    const t_drawing_fill& fill, const t_font_info& font, double tw, double cw,
                                    double h)
{
    const t_piece_frame f(drawing, piece, pen, fill, font);
    // Both names are flat, the label one h above the customer line at cy; nothing is drawn when
    // they do not fit.
    if (f.L >= tw && f.L >= cw && f.W >= 2 * h) {
        f.flat(piece.label.c_str(), f.cx - tw / 2, f.cy + h);
        f.flat(piece.customer.c_str(), f.cx - cw / 2, f.cy);
    }
}

void add_piece_label_text(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                          const t_drawing_fill& fill, const t_font_info& font, double nw, double h)
{
    place_single_name(t_piece_frame(drawing, piece, pen, fill, font), piece, piece.label.c_str(), nw, h);
}

void add_piece_customer_text(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                             const t_drawing_fill& fill, const t_font_info& font, double nw, double h)
{
    place_single_name(t_piece_frame(drawing, piece, pen, fill, font), piece, piece.customer.c_str(), nw, h);
}
