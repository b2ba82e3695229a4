// Helpers of the drawing tests: small layouts, a measurer with fixed text
// extents and the texts of a drawing as plain values.
#ifndef TREVALO_TESTS_DRAWING_DRAWING_TEST_UTIL_H
#define TREVALO_TESTS_DRAWING_DRAWING_TEST_UTIL_H

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "data/sheet_result.h"
#include "data/show_info_2d.h"
#include "drawing/drawing.h"
#include "drawing/text_measurer.h"

namespace drawing_test {

inline t_mixed_number number(double value)
{
    t_mixed_number n;
    n = value;
    return n;
}

inline void set_board(t_sheet_result& layout, double length, double width)
{
    layout.board.length = number(length);
    layout.board.width = number(width);
}

// Piece of length x width with its lower corner at (x, y).
inline t_placed_part& add_piece(t_sheet_result& layout, double x, double y, double length, double width,
                                int32_t color = 0xffffff)
{
    layout.resize_pieces(layout.num_pieces + 1);
    t_placed_part& piece = layout.pieces[layout.num_pieces - 1];
    piece.length = number(length);
    piece.width = number(width);
    piece.top_x = number(x);
    piece.top_y = number(y);
    piece.bottom_x = number(x + length);
    piece.bottom_y = number(y + width);
    piece.color = color;
    return piece;
}

inline t_waste& add_waste(t_sheet_result& layout, double x, double y, double length, double width)
{
    layout.resize_wastes(layout.num_wastes + 1);
    t_waste& waste = layout.wastes[layout.num_wastes - 1];
    waste.length = number(length);
    waste.width = number(width);
    waste.top_x = number(x);
    waste.top_y = number(y);
    waste.bottom_x = number(x + length);
    waste.bottom_y = number(y + width);
    return waste;
}

inline void add_cut(t_sheet_result& layout, double x1, double y1, double x2, double y2)
{
    layout.resize_cuts(layout.num_cuts + 1);
    t_cut& cut = layout.cuts[layout.num_cuts - 1];
    cut.top_x = number(x1);
    cut.top_y = number(y1);
    cut.bottom_x = number(x2);
    cut.bottom_y = number(y2);
}

// Board 2440 x 1220: a vertical cut at 1000 and a horizontal one at 600
// left of it; a red piece (0x0000FF: red in the low byte) below the
// horizontal cut and a waste above it.
inline void make_sample_layout(t_sheet_result& layout)
{
    set_board(layout, 2440, 1220);
    add_cut(layout, 1000, 0, 1000, 1220);
    add_cut(layout, 0, 600, 1000, 600);
    add_piece(layout, 0, 0, 1000, 600, 0x0000FF);
    add_waste(layout, 0, 600, 1000, 620);
    layout.quantity = 1;
}

// 40 x 25 pieces of 61 x 44 on a 2440 x 1220 board, each with a label and
// a customer, a cut along every row and column, and a waste per column.
inline void make_large_layout(t_sheet_result& layout)
{
    set_board(layout, 2440, 1220);
    layout.quantity = 1;
    layout.area_covered = number(2440.0 * 1220 * 0.9);
    for (int column = 0; column < 40; ++column) {
        for (int row = 0; row < 25; ++row) {
            t_placed_part& piece = add_piece(layout, column * 61, row * 44, 61, 44, 0x102030 * (row + column));
            piece.label = ("P" + std::to_string(column * 25 + row)).c_str();
            piece.customer = row % 2 ? "Acme" : "Smith & Sons";
        }
        add_cut(layout, column * 61, 0, column * 61, 1220);
        add_waste(layout, column * 61, 1100, 61, 120);
    }
    for (int row = 0; row < 25; ++row)
        add_cut(layout, 0, row * 44, 2440, row * 44);
}

// Every text and colour option of 2-D layouts on.
inline void show_everything(t_show_info_2d& show)
{
    show.show_part_size_2d = 1;
    show.show_part_label_2d = 1;
    show.show_customer_name_2d = 1;
    show.show_waste_size_2d = 1;
    show.show_color_pieces_2d = 1;
}

// Every text: `per_byte` pixels per byte wide, `height` pixels high.
struct t_fixed_measurer : t_text_measurer {
    int32_t per_byte;
    int32_t height;
    int calls = 0;
    t_fixed_measurer(int32_t per_byte_ = 10, int32_t height_ = 20) : per_byte(per_byte_), height(height_) {}
    int32_t text_width(const char* text, const t_font_info&, double) override
    {
        ++calls;
        return per_byte * int32_t(std::strlen(text));
    }
    int32_t text_height(const char*, const t_font_info&, double) override
    {
        ++calls;
        return height;
    }
};

struct t_text_value {
    std::string text;
    double x;
    double y;
    double angle;
    bool operator==(const t_text_value& o) const
    {
        return text == o.text && std::abs(x - o.x) < 1e-9 && std::abs(y - o.y) < 1e-9 && angle == o.angle;
    }
};

inline std::ostream& operator<<(std::ostream& out, const t_text_value& t)
{
    return out << "{\"" << t.text << "\", " << t.x << ", " << t.y << ", " << t.angle << "}";
}

// The texts of one layer in order.
inline std::vector<t_text_value> texts_of(const t_drawing& drawing, int layer = 0)
{
    std::vector<t_text_value> out;
    const t_drawing_layer* l = drawing.layer_at(layer);
    if (l == nullptr)
        return out;
    for (const t_list_node* n = l->texts.head; n != nullptr; n = n->next) {
        const t_drawing_text* t = static_cast<const t_drawing_text*>(n->item);
        out.push_back({t->c_str(), t->x, t->y, t->angle});
    }
    return out;
}

}  // namespace drawing_test

#endif
