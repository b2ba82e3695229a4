// The arrangements of a piece's texts: for each family a table of pieces
// that reach exactly one arrangement (the earlier ones failing), with the
// texts it must get. Piece at (0, 0), length text "600", width text "400",
// label "Oak", customer "Acme"; extents given directly in model units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/piece_texts.h"
#include "drawing_test_util.h"

using namespace drawing_test;

namespace {

// One row of a table. The doubles are passed in this order after the pen and fill, and expected
// lists the texts in the order they are added. cw defaults to 0, so rows that do not use it can
// leave it out.
struct t_case {
    const char* name;
    double L, W;
    double lw, ww, nw, wW, h;  // nw: the name's width (tw for the label in B rows)
    std::vector<t_text_value> expected;
    double cw = 0;             // customer's width (B rows)
};

// A fresh piece of L by W at the origin, named "Oak" for customer "Acme", with a drawing that has
// one layer, "draw", to receive the texts.
struct t_piece_setup {
    t_sheet_result layout;
    t_drawing drawing;
    t_placed_part* piece;
    t_piece_setup(double L, double W)
    {
        piece = &add_piece(layout, 0, 0, L, W);
        piece->label = "Oak";
        piece->customer = "Acme";
        drawing.add_layer("draw");
    }
};

// The same pen, fill and default font are passed to every call that does not test them.
const t_drawing_pen pen(1, 0);
const t_drawing_fill fill(0, 0);
const t_font_info font;

// The rows are ordered so that each one fails every earlier arrangement. For example, S5 is too
// short for the stacked forms but has room for the joined "600x400", while a 10 by 10 piece fits
// nothing and gets no text.
TEST(PieceTexts, SizeArrangementsS1ToS6)
{
    const std::vector<t_case> cases = {
        {"S1 at equality", 40, 30, 30, 30, 0, 10, 20, {{"600", 5, 30, 0}, {"400", 0, 0, 90}}},
        {"S2", 30, 50, 30, 30, 0, 10, 20, {{"600", 0, 50, 0}, {"400", 0, 10, 90}}},
        {"S3", 30, 40, 30, 30, 0, 10, 20, {{"600", 0, 40, 0}, {"400", 0, 20, 0}}},
        {"S4", 45, 60, 50, 50, 0, 10, 20, {{"600", 0, 5, 90}, {"400", 20, 5, 90}}},
        {"S5", 70, 20, 30, 30, 0, 10, 20, {{"600x400", 0, 20, 0}}},
        {"S6", 20, 70, 30, 30, 0, 10, 20, {{"600x400", 0, 0, 90}}},
        {"none", 10, 10, 30, 30, 0, 10, 20, {}},
    };
    // Each row builds a new setup, so texts from earlier rows cannot pile up in the drawing.
    for (const t_case& c : cases) {
        t_piece_setup s(c.L, c.W);
        add_piece_texts_sizes(s.drawing, *s.piece, "600", "400", pen, fill, c.lw, c.ww, c.wW, c.h, font);
        EXPECT_EQ(texts_of(s.drawing), c.expected) << c.name;
    }
}

// The font, pen and fill go onto the text unchanged, and the text gets flag 1.
TEST(PieceTexts, TextsTakeTheCallersFontPenFillAndFlagOne)
{
    t_piece_setup s(40, 30);
    const t_font_info arial("Arial", 8, 1, 0);
    add_piece_texts_sizes(s.drawing, *s.piece, "600", "400", t_drawing_pen(2, 5), t_drawing_fill(7, 1), 30, 30, 10,
                          20, arial);
    const t_drawing_text* text = static_cast<const t_drawing_text*>(s.drawing.layer_at(0)->texts.front());
    EXPECT_EQ(text->font, arial);
    EXPECT_EQ(text->pen, t_drawing_pen(2, 5));
    EXPECT_EQ(text->fill, t_drawing_fill(7, 1));
    EXPECT_EQ(text->flag, 1);
}

// The last two rows show the fallbacks. A name 200 wide fits no N arrangement, so S1 is drawn
// without it. A 5 by 5 piece fits neither family, so it gets nothing.
TEST(PieceTexts, SizesWithTheLabelN1ToN11ThenS)
{
    const std::vector<t_case> cases = {
        {"N1", 50, 40, 30, 30, 30, 10, 20, {{"600", 10, 40, 0}, {"400", 0, 5, 90}, {"Oak", 20, 30, 0}}},
        {"N1 over N5", 80, 40, 30, 30, 30, 10, 20, {{"600", 25, 40, 0}, {"400", 0, 5, 90}, {"Oak", 35, 30, 0}}},
        {"N2", 50, 50, 30, 50, 30, 10, 20, {{"600", 15, 50, 0}, {"400", 0, 0, 90}, {"Oak", 20, 35, 0}}},
        {"N3", 50, 40, 45, 30, 30, 10, 20, {{"600", 7.5, 40, 0}, {"400", 0, 5, 90}, {"Oak", 20, 30, 0}}},
        {"N4", 30, 50, 30, 30, 30, 10, 30, {{"600", 5, 50, 0}, {"400", 0, 10, 90}, {"Oak", 0, 30, 0}}},
        {"N5", 70, 40, 30, 30, 60, 10, 20, {{"600x400", 0, 40, 0}, {"Oak", 5, 20, 0}}},
        {"N6", 110, 20, 30, 30, 30, 10, 20, {{"600x400 Oak", 0, 20, 0}}},
        {"N7", 30, 60, 30, 30, 30, 40, 20, {{"600", 0, 60, 0}, {"400", 0, 40, 0}, {"Oak", 0, 20, 0}}},
        {"N8", 40, 70, 30, 30, 60, 10, 20, {{"600", 5, 70, 0}, {"400", 0, 20, 90}, {"Oak", 30, 10, 90}}},
        {"N9", 30, 70, 30, 30, 35, 10, 15, {{"600x400", 0, 0, 90}, {"Oak", 15, 22.5, 90}}},
        {"N10", 30, 40, 40, 40, 40, 10, 10, {{"600", 0, 0, 90}, {"400", 10, 0, 90}, {"Oak", 20, 0, 90}}},
        {"N11", 20, 110, 30, 30, 30, 10, 20, {{"600x400 Oak", 0, 0, 90}}},
        {"S1 without the name", 40, 30, 30, 30, 200, 10, 20, {{"600", 5, 30, 0}, {"400", 0, 0, 90}}},
        {"nothing fits", 5, 5, 30, 30, 30, 10, 20, {}},
    };
    for (const t_case& c : cases) {
        t_piece_setup s(c.L, c.W);
        add_piece_texts_sizes_label(s.drawing, *s.piece, "600", "400", pen, fill, c.lw, c.ww, c.nw, c.wW, c.h,
                                    font);
        EXPECT_EQ(texts_of(s.drawing), c.expected) << c.name;
    }
}

// The customer has other margins and shifts: the same piece can reach
// another arrangement, and the name sits elsewhere.
TEST(PieceTexts, SizesWithTheCustomerUseItsOwnMargins)
{
    const std::vector<t_case> cases = {
        {"N1 (the label would get N8)", 40, 40, 30, 30, 30, 10, 20,
         {{"600", 5, 40, 0}, {"400", 0, 5, 90}, {"Acme", 10, 30, 0}}},
        {"N2 with no name margin", 40, 30, 30, 30, 40, 10, 15,
         {{"600", 10, 30, 0}, {"400", 0, 0, 90}, {"Acme", 5, 22.5, 0}}},
        {"N4 shifted right", 30, 50, 30, 30, 30, 10, 30,
         {{"600", 5, 50, 0}, {"400", 0, 10, 90}, {"Acme", 5, 30, 0}}},
        {"N6", 110, 20, 30, 30, 30, 10, 20, {{"600x400 Acme", 0, 20, 0}}},
    };
    for (const t_case& c : cases) {
        t_piece_setup s(c.L, c.W);
        add_piece_texts_sizes_customer(s.drawing, *s.piece, "600", "400", pen, fill, c.lw, c.ww, c.nw, c.wW, c.h,
                                       font);
        EXPECT_EQ(texts_of(s.drawing), c.expected) << c.name;
    }
    // The same 40 by 40 piece and the same widths, passed to the label form for comparison with
    // the first customer row.
    t_piece_setup label(40, 40);
    add_piece_texts_sizes_label(label.drawing, *label.piece, "600", "400", pen, fill, 30, 30, 30, 10, 20, font);
    EXPECT_EQ(texts_of(label.drawing),
              (std::vector<t_text_value>{{"600", 5, 40, 0}, {"400", 0, 5, 90}, {"Oak", 30, 10, 90}}));
}

// B2, B3 and the split rows break the size into three texts, "600", "x" and "400", each placed on
// its own.
TEST(PieceTexts, SizesWithBothNamesB1ToB3ThenSplitSizes)
{
    // nw is the label's width, cw the customer's.
    const std::vector<t_case> cases = {
        {"B1", 40, 60, 30, 30, 30, 10, 20,
         {{"600", 5, 60, 0}, {"400", 0, 15, 90}, {"Oak", 10, 50, 0}, {"Acme", 10, 30, 0}}, 30},
        {"B2", 70, 60, 30, 30, 65, 10, 20,
         {{"600", 0, 60, 0}, {"x", 30, 60, 0}, {"400", 40, 60, 0}, {"Oak", 2.5, 40, 0}, {"Acme", 20, 20, 0}}, 30},
        {"B3", 60, 70, 30, 30, 55, 10, 20,
         {{"600", 0, 0, 90}, {"x", 0, 30, 90}, {"400", 0, 40, 90}, {"Oak", 20, 12.5, 90}, {"Acme", 40, 25, 90}},
         30},
        {"S5 split", 70, 20, 30, 30, 30, 10, 20, {{"600", 0, 20, 0}, {"x", 30, 20, 0}, {"400", 40, 20, 0}}, 30},
        {"S6 split", 20, 70, 30, 30, 30, 10, 20, {{"600", 0, 0, 90}, {"x", 0, 30, 90}, {"400", 0, 40, 90}}, 30},
        {"S1 only", 40, 30, 30, 30, 30, 10, 20, {{"600", 5, 30, 0}, {"400", 0, 0, 90}}, 30},
    };
    for (const t_case& c : cases) {
        t_piece_setup s(c.L, c.W);
        add_piece_texts_sizes_label_customer(s.drawing, *s.piece, "600", "400", pen, fill, c.lw, c.ww, c.nw, c.cw,
                                             c.wW, c.h, font);
        EXPECT_EQ(texts_of(s.drawing), c.expected) << c.name;
    }
}

// Both names are drawn only when both fit. A length of 20 is too short for the 30-wide name, and a
// height of 39 is one short of the 40 that works.
TEST(PieceTexts, LabelAndCustomerOnTwoLinesOnlyWhenBothFit)
{
    t_piece_setup fits(30, 40);
    add_piece_texts_label_customer(fits.drawing, *fits.piece, pen, fill, font, 30, 20, 20);
    EXPECT_EQ(texts_of(fits.drawing), (std::vector<t_text_value>{{"Oak", 0, 40, 0}, {"Acme", 5, 20, 0}}));

    t_piece_setup too_short(20, 40);
    add_piece_texts_label_customer(too_short.drawing, *too_short.piece, pen, fill, font, 30, 20, 20);
    EXPECT_TRUE(texts_of(too_short.drawing).empty());

    t_piece_setup too_low(30, 39);
    add_piece_texts_label_customer(too_low.drawing, *too_low.piece, pen, fill, font, 30, 20, 20);
    EXPECT_TRUE(texts_of(too_low.drawing).empty());
}

// A name is centred along the piece: (40 - 30) / 2 = 5. A name of 100 on a piece of 40 gets x =
// (40 - 100) / 2 = -30 and is still drawn.
TEST(PieceTexts, SingleNameIsFlatUnlessThePieceIsShorterThanWide)
{
    struct t_single {
        double L, W, nw;
        bool customer;
        t_text_value expected;
    };
    const t_single cases[] = {
        {40, 20, 30, false, {"Oak", 5, 20, 0}},
        {20, 40, 30, false, {"Oak", 0, 5, 90}},
        {30, 30, 30, false, {"Oak", 0, 25, 0}},             // square: flat
        {30, 30.0000005, 30, false, {"Oak", 0, 25.00000025, 0}},  // square within 1e-6
        {40, 20, 100, false, {"Oak", -30, 20, 0}},          // longer than the piece: still drawn
        {20, 40, 30, true, {"Acme", 0, 5, 90}},
    };
    for (const t_single& c : cases) {
        t_piece_setup s(c.L, c.W);
        if (c.customer)
            add_piece_customer_text(s.drawing, *s.piece, pen, fill, font, c.nw, 20);
        else
            add_piece_label_text(s.drawing, *s.piece, pen, fill, font, c.nw, 20);
        EXPECT_EQ(texts_of(s.drawing), std::vector<t_text_value>{c.expected}) << c.L << "x" << c.W;
    }
}

}  // namespace
