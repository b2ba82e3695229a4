// The texts of a whole layout, measured by a fixed measurer: 10 pixels per
// byte, 20 pixels high. Board 2000 x 1000 in a 220 x 120 area with margin
// 10 gives the scale 0.1, so one byte is 100 model units wide and a line 200
// high.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/layout_drawing.h"
#include "drawing/layout_texts.h"
#include "drawing/true_shape_drawing.h"
#include "drawing_test_util.h"
#include "lang/ui_text.h"
#include "true_shape_test_util.h"

using namespace drawing_test;

namespace {

// Each test starts from a 2000 x 1000 board with quantity 1 and all four text options off.
class LayoutTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_texts_english();
        set_board(layout, 2000, 1000);
        layout.quantity = 1;
        layout.area_covered = number(1750259.8);  // 87.51299 % of the board
        show(0, 0, 0, 0);
    }

    // Sets the four text options: sizes, label, customer and waste.
    void show(int sizes, int label, int customer, int waste)
    {
        options.show_info_2d.show_part_size_2d = uint8_t(sizes);
        options.show_info_2d.show_part_label_2d = uint8_t(label);
        options.show_info_2d.show_customer_name_2d = uint8_t(customer);
        options.show_info_2d.show_waste_size_2d = uint8_t(waste);
    }

    // Rebuilds the drawing before adding texts, since add_layout_texts appends to what is there.
    // The arguments are an area 220 wide and 120 high, margin 10, and the given zoom.
    std::vector<t_text_value> run(double zoom_ratio = 1)
    {
        drawing.clear();
        build_layout_drawing(layout, drawing, options);
        add_layout_texts(measurer, layout, drawing, options, font, 220, zoom_ratio, 1.0, 120, 10);
        return texts_of(drawing);
    }

    // The texts after the two board sizes and the header.
    std::vector<t_text_value> item_texts(double zoom_ratio = 1)
    {
        std::vector<t_text_value> all = run(zoom_ratio);
        EXPECT_GE(all.size(), 3u);
        return std::vector<t_text_value>(all.begin() + 3, all.end());
    }

    t_sheet_result layout;
    t_interface_settings_data options;
    t_font_info font;
    t_fixed_measurer measurer;
    t_drawing drawing;
};

TEST_F(LayoutTexts, OptionsOffGiveBoardSizesAndHeader)
{
    add_piece(layout, 0, 0, 400, 300).label = "Oak";
    add_waste(layout, 400, 0, 700, 250);
    // "2000" is 4 bytes = 400 units, centred on x 1000 at 800, one line (200) above the board.
    // "1000" is turned 90° one line left of it, centred at 500 - 200 = 300. The 42-byte header is
    // 4200 wide, centred at 1000 - 2100 = -1100.
    const std::vector<t_text_value> expected = {
        {"2000", 800, 1200, 0},
        {"1000", -200, 300, 90},
        {"Quantity=1; Area of utilized parts=87.512%", -1100, 0, 0},
    };
    EXPECT_EQ(run(), expected);
    const t_drawing_text* header = static_cast<const t_drawing_text*>(drawing.layer_at(0)->texts.item_at(2));
    EXPECT_EQ(header->flag, 1);
    EXPECT_EQ(header->pen, t_drawing_pen(1, 0));
    EXPECT_EQ(header->fill, t_drawing_fill(0, 0));
    // Texts never change the bounds, nor the shapes.
    EXPECT_EQ(drawing.bounds.max.x, 2000);
    EXPECT_EQ(drawing.layer_at(0)->rectangle_count(), 3);
}

TEST_F(LayoutTexts, HeaderEndsWithTheBoardLabel)
{
    layout.board.label = "Oak";
    const std::vector<t_text_value> texts = run();
    // The board label is added after two spaces, giving 47 bytes = 4700 units centred on x 1000.
    EXPECT_EQ(texts[2].text, "Quantity=1; Area of utilized parts=87.512%  Oak");
    EXPECT_DOUBLE_EQ(texts[2].x, 1000 - 4700 / 2.0);
}

TEST_F(LayoutTexts, UtilisationIsCutNotRounded)
{
    struct t_case {
        double length, width, area;
        int quantity;
        const char* expected;
    };
    // The percentage is cut to three decimals, never rounded. For example, 1750259.8 / 2000000 =
    // 87.51299% shows 87.512, and 20 / 2000000 = 0.001% is the smallest value shown. A board
    // without area shows 0, and an overflowing ratio clamps to 2147483.647.
    const t_case cases[] = {
        {2000, 1000, 1750259.8, 1, "Quantity=1; Area of utilized parts=87.512%"},
        {2000, 1000, 2000000, 3, "Quantity=3; Area of utilized parts=100.000%"},
        {2000, 1000, 0, 1, "Quantity=1; Area of utilized parts=0.000%"},
        {2000, 1000, 19.99, 1, "Quantity=1; Area of utilized parts=0.000%"},
        {2000, 1000, 20, 1, "Quantity=1; Area of utilized parts=0.001%"},
        {0, 1000, 500, 1, "Quantity=1; Area of utilized parts=0.000%"},  // a board without area
        {0, 0, 0, 1, "Quantity=1; Area of utilized parts=0.000%"},
        {1e-100, 1e-100, 1e9, 1, "Quantity=1; Area of utilized parts=2147483.647%"},
    };
    for (const t_case& c : cases) {
        set_board(layout, c.length, c.width);
        layout.area_covered = number(c.area);
        layout.quantity = c.quantity;
        EXPECT_STREQ(layout_header_text(layout).c_str(), c.expected) << c.length << " " << c.area;
    }
}

TEST_F(LayoutTexts, SquareBoardGetsTheHeaderTurnedRightOfIt)
{
    set_board(layout, 1000, 1000);
    const std::vector<t_text_value> texts = run();
    ASSERT_EQ(texts.size(), 3u);
    // On a square board the header turns 90° at the right edge x 1000. Its 43 bytes (4300 units)
    // are centred on y 500.
    EXPECT_EQ(texts[2].x, 1000);
    EXPECT_EQ(texts[2].angle, 90);
    EXPECT_EQ(texts[2].text, "Quantity=1; Area of utilized parts=175.025%");
    EXPECT_DOUBLE_EQ(texts[2].y, 500 - 4300 / 2.0);
    // Longer than wide by no more than 1e-6 still counts as square.
    set_board(layout, 1000.0000005, 1000);
    EXPECT_EQ(run()[2].angle, 90);
}

TEST_F(LayoutTexts, PieceSizesAtEquality)
{
    add_piece(layout, 0, 0, 400, 300);
    show(1, 0, 0, 0);
    // "400" is 300 units wide, centred on x 200 at 50 along the top edge. "300" is turned and
    // centred on y 150 at 0.
    EXPECT_EQ(item_texts(), (std::vector<t_text_value>{{"400", 50, 300, 0}, {"300", 0, 0, 90}}));
}

TEST_F(LayoutTexts, WasteGetsTheOneCombinedText)
{
    add_waste(layout, 0, 0, 700, 250);
    show(0, 0, 0, 1);
    // A waste's two sizes are joined as "LxW" when they fit as one text.
    EXPECT_EQ(item_texts(), (std::vector<t_text_value>{{"700x250", 0, 250, 0}}));
}

// Waste rows 1 to 6 and a waste too small for any: placed at (1000, 0).
TEST_F(LayoutTexts, WasteArrangements)
{
    struct t_case {
        double L, W;
        std::vector<t_text_value> expected;
    };
    // The first case traces as: "400" centred at 1200 - 150 = 1050, and "300" turned at y 150 -
    // 150 = 0. A 450.5 x 600 waste gets both texts turned: "450.5" is 500 units at 300 - 250 = 50.
    // A 100 x 100 waste fits none.
    const std::vector<t_case> cases = {
        {400, 300, {{"400", 1050, 300, 0}, {"300", 1000, 0, 90}}},
        {300, 500, {{"300", 1000, 500, 0}, {"500", 1000, 100, 90}}},
        {300, 400, {{"300", 1000, 400, 0}, {"400", 1000, 200, 0}}},
        {450.5, 600, {{"450.5", 1000, 50, 90}, {"600", 1200, 150, 90}}},
        {700, 250, {{"700x250", 1000, 250, 0}}},
        {200, 700, {{"200x700", 1000, 0, 90}}},
        {100, 100, {}},
    };
    show(0, 0, 0, 1);
    for (const t_case& c : cases) {
        layout.resize_wastes(0);
        add_waste(layout, 1000, 0, c.L, c.W);
        EXPECT_EQ(item_texts(), c.expected) << c.L << "x" << c.W;
    }
}

TEST_F(LayoutTexts, EmptyNamesAreNotShown)
{
    t_placed_part& piece = add_piece(layout, 0, 0, 1000, 1000);
    piece.customer = "Acme";
    show(1, 1, 1, 0);
    const std::vector<t_text_value> texts = item_texts();
    // Sizes and customer only (N1 with the customer's margins).
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text, "Acme");
    // "Acme" is 400 units, centred on x 500 and shifted 50: 500 - 200 + 50.
    EXPECT_DOUBLE_EQ(texts[2].x, 500 + 50 - 200);
}

TEST_F(LayoutTexts, LabelOnlyTurnsOnAPieceShorterThanWide)
{
    add_piece(layout, 0, 0, 300, 800).label = "Oak";
    add_piece(layout, 300, 0, 800, 300).label = "Ash";
    add_piece(layout, 1100, 0, 100, 100);  // no label: nothing
    show(0, 1, 0, 0);
    // A 300 x 800 piece gets its label turned, at y 400 - 150 = 250. A wide piece keeps its label
    // flat.
    EXPECT_EQ(item_texts(), (std::vector<t_text_value>{{"Oak", 50, 250, 90}, {"Ash", 550, 250, 0}}));
}

TEST_F(LayoutTexts, LargerZoomShrinksFootprints)
{
    add_piece(layout, 0, 0, 200, 150);
    show(1, 0, 0, 0);
    // At zoom 1 "200" needs 300 units on a piece 200 long, so it is dropped. At zoom 2 a byte is
    // 50 units, and "200" is 150 wide, centred at 100 - 75 = 25.
    EXPECT_TRUE(item_texts(1).empty());
    EXPECT_EQ(item_texts(2), (std::vector<t_text_value>{{"200", 25, 150, 0}, {"150", 0, 0, 90}}));
    // A zoom ratio that is not positive counts as 1.
    EXPECT_TRUE(item_texts(0).empty());
    EXPECT_TRUE(item_texts(-2).empty());
}

TEST_F(LayoutTexts, DrawingWithoutLayersReceivesNothing)
{
    // A drawing without layers gets no layer created for the texts.
    t_drawing empty;
    add_layout_texts(measurer, layout, empty, options, font, 220, 1, 1, 120, 10);
    EXPECT_EQ(empty.layers.count, 0);
}

TEST_F(LayoutTexts, SecondCallDoublesEveryText)
{
    add_piece(layout, 0, 0, 400, 300);
    show(1, 0, 0, 0);
    const size_t once = run().size();
    // A second call appends a second copy, and clear_texts removes only the texts.
    add_layout_texts(measurer, layout, drawing, options, font, 220, 1, 1.0, 120, 10);
    EXPECT_EQ(texts_of(drawing).size(), 2 * once);
    drawing.clear_texts();
    add_layout_texts(measurer, layout, drawing, options, font, 220, 1, 1.0, 120, 10);
    EXPECT_EQ(texts_of(drawing).size(), once);
}

// The header of a nested sheet, measured at the drawing's own fit scale:
// in a 220 x 120 area with margin 10 a sheet 2000 long and 1000 high is
// drawn at 0.1, so one byte of text is 100 model units wide.
TEST_F(LayoutTexts, NestedSheetHeaderAboveOrBesideTheStock)
{
    struct t_case {
        double x0, y0, length, height;
        int32_t area_width, area_height;
        double zoom;
        double per_byte;  // model units
        bool beside;
    };
    const t_case cases[] = {
        {0, 0, 2000, 1000, 220, 120, 1, 100, false},
        {0, 0, 2000, 1000, 220, 120, 2, 50, false},    // a larger zoom shrinks the footprint
        {100, 50, 1000, 600, 220, 120, 1, 60, false},  // the scale 1/6 of a box away from (0, 0)
        {0, 0, 1000, 1000, 120, 120, 1, 100, false},   // square: above
        {0, 0, 1000, 2000, 120, 220, 1, 100, true},    // higher than long: right of it, reading upwards
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.height << " zoom " << c.zoom);
        t_true_shape_sheet sheet;
        true_shape_test::set_polygon(sheet.main_shape,
                                     true_shape_test::polygon_through({t_point(0, 0), t_point(c.length, 0),
                                                                       t_point(c.length, c.height),
                                                                       t_point(0, c.height)},
                                                                      c.x0, c.y0));
        sheet.quantity = 2;
        sheet.area_covered = 0.8751299;
        sheet.label = "Plate";
        t_drawing sheet_drawing;
        build_true_shape_sheet_drawing(sheet, sheet_drawing, options);
        add_true_shape_sheet_header(measurer, sheet, sheet_drawing, font, c.area_width, c.area_height, c.zoom, 1.0,
                                    10);
        const std::string header = "Quantity=2; Area of utilized parts=87.512%  Plate";
        const double width = c.per_byte * header.size();
        const std::vector<t_text_value> expected = {
            c.beside ? t_text_value{header, c.x0 + c.length, c.y0 + c.height / 2 - width / 2, 90}
                     : t_text_value{header, c.x0 + c.length / 2 - width / 2, c.y0 + c.height, 0}};
        EXPECT_EQ(texts_of(sheet_drawing), expected);
        const t_drawing_text* text = static_cast<const t_drawing_text*>(sheet_drawing.layer_at(0)->texts.front());
        EXPECT_EQ(text->flag, 1);
        EXPECT_EQ(text->pen, t_drawing_pen(1, 0));
        EXPECT_EQ(text->fill, t_drawing_fill(0, 0));
        EXPECT_STREQ(text->font.name, font.name);
    }
}

TEST_F(LayoutTexts, NestedSheetHeaderText)
{
    struct t_case {
        double covered;
        int32_t quantity;
        const char* label;
        const char* expected;
    };
    // area_covered is a fraction, shown as a percentage cut to three decimals. 0.0000125 is
    // 0.00125%, shown 0.001; 0.0000099 is 0.00099%, shown 0.000.
    const t_case cases[] = {
        {0.8751299, 1, "", "Quantity=1; Area of utilized parts=87.512%"},
        {1, 4, "Steel", "Quantity=4; Area of utilized parts=100.000%  Steel"},
        {0, 1, "", "Quantity=1; Area of utilized parts=0.000%"},
        {0.0000099, 1, "", "Quantity=1; Area of utilized parts=0.000%"},
        {0.0000125, 1, "", "Quantity=1; Area of utilized parts=0.001%"},
    };
    for (const t_case& c : cases) {
        t_true_shape_sheet sheet;
        sheet.area_covered = c.covered;
        sheet.quantity = c.quantity;
        sheet.label = c.label;
        EXPECT_STREQ(true_shape_sheet_header_text(sheet).c_str(), c.expected);
    }
}

TEST_F(LayoutTexts, NestedSheetWithoutOutlineOrLayersGetsNoHeader)
{
    t_true_shape_sheet sheet;
    t_drawing with_layer;
    with_layer.add_layer("sheet");
    // A sheet without an outline gets no header even when the drawing has a layer.
    add_true_shape_sheet_header(measurer, sheet, with_layer, font, 220, 120, 1, 1, 10);
    EXPECT_TRUE(texts_of(with_layer).empty());

    true_shape_test::make_sample_sheet(sheet);
    t_drawing empty;
    // A full sample sheet in a drawing without layers gets nothing, and no layer is created.
    add_true_shape_sheet_header(measurer, sheet, empty, font, 220, 120, 1, 1, 10);
    EXPECT_EQ(empty.layers.count, 0);
}

}  // namespace
