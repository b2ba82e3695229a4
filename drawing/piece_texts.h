// Where the texts of one piece of a 2-D layout go inside the piece: its size
// texts, its label and its customer, in the combinations the layout options
// ask for. Each operation tries its arrangements in a fixed order and uses
// the first whose fit conditions all hold (plain comparisons of doubles that
// pass at equality); a text is never shortened. The extents are in model
// units, measured by the caller: lw and ww the widths of the length and width
// texts, tw and cw (nw for the one name an operation handles) those of the
// label and the customer, wW the width of "W" and h its height, the height of
// every line. Texts go to the drawing's first layer at angle 0 or 90, flag 1.
#pragma once

#include "data/font_info.h"
#include "data/placed_part.h"
#include "drawing/drawing.h"

// S1 to S6.
void add_piece_texts_sizes(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                           const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill, double lw,
                           double ww, double wW, double h, const t_font_info& font);
// N1 to N11 with the label, then S1 to S6 without it.
void add_piece_texts_sizes_label(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                 const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill,
                                 double lw, double ww, double nw, double wW, double h, const t_font_info& font);
// N1 to N11 with the customer, then S1 to S6 without it.
void add_piece_texts_sizes_customer(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                    const char* width_text, const t_drawing_pen& pen, const t_drawing_fill& fill,
                                    double lw, double ww, double nw, double wW, double h, const t_font_info& font);
// B1 to B3, then S1 to S6 without the names (the combined size text as three
// texts).
void add_piece_texts_sizes_label_customer(t_drawing& drawing, const t_placed_part& piece, const char* length_text,
                                          const char* width_text, const t_drawing_pen& pen,
                                          const t_drawing_fill& fill, double lw, double ww, double tw, double cw,
                                          double wW, double h, const t_font_info& font);
// Label and customer on two lines about the middle, when both fit.
void add_piece_texts_label_customer(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                                    const t_drawing_fill& fill, const t_font_info& font, double tw, double cw,
                                    double h);
// The one name centred on the piece, flat when the piece is not shorter than
// wide, else turned; without a fit test.
void add_piece_label_text(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                          const t_drawing_fill& fill, const t_font_info& font, double nw, double h);
void add_piece_customer_text(t_drawing& drawing, const t_placed_part& piece, const t_drawing_pen& pen,
                             const t_drawing_fill& fill, const t_font_info& font, double nw, double h);
