/*
 * Tests for sheet layouts (t_sheet_result) and their boards and placed pieces. They cover the XML
 * round trip and reading older or inconsistent XML, order-independent equality, turning a placed
 * piece back into a part, the CSV body under a decimal-point and a decimal-comma locale, and
 * in-memory edits of the piece, cut and waste arrays. fixture_layout gives one layout with nearly
 * every field set away from its default, and most tests start from it. csv_body sends write_csv
 * output through an anonymous temporary file so it can be compared byte for byte with fixture
 * files. t_layout_doc wraps hand-written XML in a sheet element for read_xml.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "data/numeric_locale.h"
#include "data/sheet_result.h"
#include "data/stock_list.h"
#include "lang/ui_text.h"
#include "support/test_files.h"

namespace {

// Parses a mixed number such as "300 1/2", a whole part and a fraction. A failed parse marks the
// test failed and names the text, but a value is still returned.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Tests compare the text form because it shows whether a value is kept as a fraction like "298000
// 1/2" or has become a plain decimal.
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Joins the child element names in document order, each followed by a space. One string comparison
// then checks both which fields are written and their order.
std::string element_names(pugi::xml_node element)
{
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        out += std::string(child.name()) + " ";
    return out;
}

// A layout of a 1200.5 x 600 board with two pieces (the second rotated), one
// waste and two cuts, every field set to something other than its default.
t_sheet_result fixture_layout()
{
    t_sheet_result layout;
    layout.board.length = 1200.5;
    layout.board.width = 600;
    layout.board.corner_2.x = 1200.5;
    layout.board.corner_2.y = 600;
    layout.board.sheet_price = 30.5;
    layout.board.grain = 1;
    // The read-back test finds trim.left is "0 1/8", so the second argument of t_trim is the left
    // side.
    layout.board.trim = t_trim(5, size_of("0 1/8"), 0, 2);
    layout.board.priority = 1;
    // The label contains a semicolon, which is the CSV field separator seen in the empty-layout
    // output, so the CSV fixture files also fix how such a label is written.
    layout.board.label = "Board; A";
    layout.board.material = "Oak";
    // index is set here but is not kept by XML; after reading it back it is -1.
    layout.board.index = 3;
    layout.board.id = 4;
    layout.quantity = 2;
    layout.accepted = 1;
    layout.solution_cost = 17.25;
    layout.area_covered = 120400;
    layout.garbage_waste = 1000;
    // A fractional total checks that mixed numbers come back from XML as fractions, not rounded
    // decimals.
    layout.waste_surface = size_of("298000 1/2");
    layout.cut_length = 1000;
    layout.cut_waste = 3200;

    layout.resize_pieces(2);
    t_placed_part& door = layout.pieces[0];
    door.length = size_of("300 1/2");
    door.width = 200;
    door.bottom_x = size_of("300 1/2");
    door.bottom_y = 200;
    door.grain = 1;
    door.allow_rotation = 0;
    door.label = "Door";
    door.customer = "Smith";
    // The names go top, left, bottom, right, so bands lie on the top and bottom edges, whose
    // thicknesses are set next.
    door.edge_band = t_edge_band_sides("PVC", "", "ABS", "");
    door.edge_band.top_thick = 1;
    door.edge_band.bottom_thick = size_of("0 1/2");
    door.grinding.left = size_of("0 1/4");
    door.color = 255;
    // 0 differs from the -1 that a newly sized piece gets.
    door.row_index = 0;
    t_placed_part& shelf = layout.pieces[1];
    shelf.length = 400;
    shelf.width = 150.25;
    shelf.top_x = 303.7;
    shelf.bottom_x = 703.7;
    shelf.bottom_y = 150.25;
    shelf.rotated = 1;
    shelf.manually_rotated = 1;
    // A line break in the label is checked in the XML round trip and in the CSV fixture bytes.
    shelf.label = "Shelf\nlow";
    shelf.row_index = 1;

    layout.resize_wastes(1);
    t_waste& waste = layout.wastes[0];
    waste.length = 496.8;
    waste.width = 600;
    waste.top_x = 703.7;
    waste.bottom_x = 1200.5;
    waste.bottom_y = 600;
    waste.label = "offcut";

    // One vertical cut at x 300 1/2 runs the full height, and one horizontal cut at y 150.25 runs
    // from x 303.7 to 703.7. They have levels 1 and 2, so the order of levels can be checked.
    layout.resize_cuts(2);
    layout.cuts[0].top_x = size_of("300 1/2");
    layout.cuts[0].bottom_x = size_of("300 1/2");
    layout.cuts[0].bottom_y = 600;
    layout.cuts[0].thickness = 3.2;
    layout.cuts[0].level = 1;
    layout.cuts[1].top_x = 303.7;
    layout.cuts[1].top_y = 150.25;
    layout.cuts[1].bottom_x = 703.7;
    layout.cuts[1].bottom_y = 150.25;
    layout.cuts[1].thickness = 3.2;
    layout.cuts[1].level = 2;
    return layout;
}

// The results CSV body of a layout as bytes.
std::string csv_body(const t_sheet_result& layout, bool pieces, bool wastes, bool cuts, bool* answer = nullptr)
{
    // write_csv writes to a FILE*, so the body goes to an anonymous temporary file. That file is
    // rewound, read back and removed on fclose. If tmpfile fails, the test fails and an empty
    // string is returned.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return std::string();
    // The success flag is handed out only on request, so a test can check both the bytes and the
    // result of write_csv.
    bool ok = layout.write_csv(file, pieces, wastes, cuts);
    if (answer != nullptr)
        *answer = ok;
    std::rewind(file);
    std::string bytes;
    int c;
    // fgetc returns an int so that EOF can be told apart from a 0xFF byte.
    while ((c = std::fgetc(file)) != EOF)
        bytes += (char)c;
    std::fclose(file);
    return bytes;
}

// A layout element parsed from text.
struct t_layout_doc {
    // The document owns the parsed nodes, so element is valid only while this object lives.
    pugi::xml_document doc;
    pugi::xml_node element;
    explicit t_layout_doc(const std::string& children)
    {
        // A parse failure is reported with the children text that caused it.
        EXPECT_TRUE(doc.load_string(("<sheet>" + children + "</sheet>").c_str())) << children;
        element = doc.child("sheet");
    }
};

// Builds a 100 x 50 piece whose bottom corner follows from its top corner. For example,
// piece_at(200, 0, 1) spans x 200 to 300 and y 0 to 50.
t_placed_part piece_at(double x, double y, int row)
{
    t_placed_part piece;
    piece.length = 100;
    piece.width = 50;
    piece.top_x = x;
    piece.top_y = y;
    piece.bottom_x = x + 100;
    piece.bottom_y = y + 50;
    piece.row_index = row;
    return piece;
}

}  // namespace

// --------------------------------------------------------------------- XML

TEST(SheetResultXml, WriteThenReadRestoresEveryWrittenField)
{
    t_sheet_result layout = fixture_layout();
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("sheet");
    ASSERT_TRUE(layout.write_xml(element));
    // These strings fix the exact order of the written children, so any added, removed or
    // reordered field breaks them.
    EXPECT_EQ(element_names(element),
              "board num_pieces pieces num_cuts cuts num_wastes wastes area_covered quantity garbage_waste "
              "waste_surface cut_length cut_waste solution_cost ");
    EXPECT_EQ(element_names(element.child("board")),
              "length width trim grain material label priority id sheet_price ");
    EXPECT_EQ(element_names(element.child("pieces").child("piece")),
              "length width top_x top_y bottom_x bottom_y grain allow_rotation rotated manually_rotated label "
              "customer edge_band grinding color row_index ");
    EXPECT_EQ(element_names(element.child("cuts").child("cut")), "top_x top_y bottom_x bottom_y thickness level ");
    EXPECT_EQ(element_names(element.child("wastes").child("waste")),
              "length width top_x top_y bottom_x bottom_y label ");
    // Counts are written as plain integers and solution_cost with six decimals, so 17.25 becomes
    // "17.250000".
    EXPECT_STREQ(element.child_value("num_pieces"), "2");
    EXPECT_STREQ(element.child_value("solution_cost"), "17.250000");

    t_sheet_result back;
    // back starts with a nonzero quantity and seven cuts. The checks below therefore show that
    // read_xml replaces these values rather than merging with them.
    back.quantity = 99;
    back.resize_cuts(7);  // what the layout held before is replaced
    ASSERT_TRUE(back.read_xml(element));

    const t_result_board& board = back.board;
    EXPECT_EQ(board.length.to_double(), 1200.5);
    EXPECT_EQ(board.width.to_double(), 600);
    // Corners are not among the written board fields. After reading, corner_1 is the default point
    // and corner_2 equals (length, width), as the board-source cases below also show.
    EXPECT_TRUE(board.corner_1 == t_mixed_point());
    EXPECT_TRUE(board.corner_2 == layout.board.corner_2);
    EXPECT_EQ(board.sheet_price, 30.5);
    EXPECT_EQ(board.grain, 1);
    EXPECT_TRUE(board.trim == layout.board.trim);
    EXPECT_EQ(text_of(board.trim.left), "0 1/8");
    EXPECT_EQ(board.priority, 1);
    EXPECT_STREQ(board.label.c_str(), "Board; A");
    EXPECT_STREQ(board.material.c_str(), "Oak");
    EXPECT_EQ(board.id, 4);
    EXPECT_EQ(board.index, -1);  // the stock row is not stored

    EXPECT_EQ(back.quantity, 2);
    EXPECT_EQ(back.accepted, 0);  // not stored
    EXPECT_EQ(back.solution_cost, 17.25);
    EXPECT_EQ(text_of(back.area_covered), "120400");
    EXPECT_EQ(text_of(back.garbage_waste), "1000");
    EXPECT_EQ(text_of(back.waste_surface), "298000 1/2");
    EXPECT_EQ(text_of(back.cut_length), "1000");
    EXPECT_EQ(text_of(back.cut_waste), "3200");

    ASSERT_EQ(back.num_pieces, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const t_placed_part& a = layout.pieces[i];
        const t_placed_part& b = back.pieces[i];
        // operator== is checked alongside field-by-field text comparisons, so a failure points to
        // the field that differs.
        EXPECT_TRUE(a == b);
        EXPECT_EQ(text_of(b.length), text_of(a.length));
        EXPECT_EQ(text_of(b.bottom_x), text_of(a.bottom_x));
        EXPECT_EQ(b.rotated, a.rotated);
        EXPECT_EQ(b.manually_rotated, a.manually_rotated);
        EXPECT_STREQ(b.label.c_str(), a.label.c_str());
        EXPECT_STREQ(b.customer.c_str(), a.customer.c_str());
        EXPECT_STREQ(b.edge_band.bottom_name.c_str(), a.edge_band.bottom_name.c_str());
        EXPECT_EQ(text_of(b.edge_band.bottom_thick), text_of(a.edge_band.bottom_thick));
        EXPECT_EQ(text_of(b.edge_band.top_thick), text_of(a.edge_band.top_thick));
        EXPECT_EQ(text_of(b.grinding.left), text_of(a.grinding.left));
        EXPECT_EQ(b.row_index, a.row_index);
    }
    ASSERT_EQ(back.num_cuts, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(text_of(back.cuts[i].top_x), text_of(layout.cuts[i].top_x));
        EXPECT_EQ(text_of(back.cuts[i].top_y), text_of(layout.cuts[i].top_y));
        EXPECT_EQ(text_of(back.cuts[i].bottom_x), text_of(layout.cuts[i].bottom_x));
        EXPECT_EQ(text_of(back.cuts[i].bottom_y), text_of(layout.cuts[i].bottom_y));
        // Both thicknesses were 3.2 as a double and read back as the text "3.2".
        EXPECT_EQ(text_of(back.cuts[i].thickness), "3.2");
        EXPECT_EQ(back.cuts[i].level, i + 1);
    }
    ASSERT_EQ(back.num_wastes, 1);
    EXPECT_TRUE(back.wastes[0] == layout.wastes[0]);
    EXPECT_STREQ(back.wastes[0].label.c_str(), "offcut");
    // The read-back layout equals the original even though accepted (1 against 0) and board.index
    // (3 against -1) differ, so equals does not compare those fields.
    EXPECT_TRUE(back.equals(layout, 1e-6));

    // A board read from a file has no stock row: looking it up gives nothing.
    t_stock_list stock;
    // item_at returns nullptr for -1 and for an index past the single row, so a board read from
    // XML never resolves to a stock row.
    stock.push_back(t_stock_item());
    EXPECT_EQ(stock.item_at(back.board.index), nullptr);
    EXPECT_EQ(stock.item_at(layout.board.index), nullptr);  // a row the list no longer has
}

TEST(SheetResultXml, TrueShapeFormWritesReducedPieces)
{
    t_sheet_result layout = fixture_layout();
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("sheet");
    // The reduced piece form leaves out grain, manually_rotated, edge band and grinding. read_xml
    // still accepts it, and those fields stay at their defaults.
    ASSERT_TRUE(layout.write_xml_true_shape(element));
    EXPECT_EQ(element_names(element.child("pieces").child("piece")),
              "length width top_x top_y bottom_x bottom_y allow_rotation rotated label customer color row_index ");
    t_sheet_result back;
    back.read_xml(element);
    ASSERT_EQ(back.num_pieces, 2);
    EXPECT_EQ(back.pieces[0].grain, 0);  // not in the reduced form
    // The door was written with allow_rotation 0, so this value is read, not defaulted.
    EXPECT_EQ(back.pieces[0].allow_rotation, 0);
    EXPECT_EQ(back.pieces[1].rotated, 1);
    EXPECT_EQ(back.pieces[1].manually_rotated, 0);
    EXPECT_EQ(back.pieces[0].color, 255);
}

TEST(SheetResultXml, EmptyLayoutWritesEmptySections)
{
    // Nothing is added to this layout, so every count is zero.
    t_sheet_result empty;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("sheet");
    empty.write_xml(element);
    // Empty sections are still written as elements, with zero counts.
    EXPECT_TRUE(element.child("pieces"));
    EXPECT_TRUE(element.child("cuts"));
    EXPECT_TRUE(element.child("wastes"));
    EXPECT_FALSE(element.child("pieces").first_child());
    EXPECT_STREQ(element.child_value("num_cuts"), "0");
    t_sheet_result back;
    back.read_xml(element);
    EXPECT_EQ(back.num_pieces, 0);
    // Reading empty sections gives null arrays, and board grain and id read as -1 when absent.
    EXPECT_EQ(back.pieces, nullptr);
    EXPECT_EQ(back.board.grain, -1);
    EXPECT_EQ(back.board.id, -1);
}

TEST(SheetResultXml, BoardFromBoardElseSheetElseTheElementItself)
{
    // Each case gives a different length to each possible source. The first case reads 10 from
    // board and ignores 20 in sheet and 30 on the element, and the second reads 20 from sheet.
    struct t_case {
        const char* children;
        double length;
        double price;
    } cases[] = {
        {"<board><length>10</length><sheet_price>1</sheet_price></board>"
         "<sheet><length>20</length></sheet><length>30</length>",
         10, 1},
        {"<sheet><length>20</length><sheet_price>2</sheet_price></sheet><length>30</length>", 20, 2},
        {"<length>30</length><width>15</width><sheet_price>3.5</sheet_price>", 30, 3.5},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.children);
        t_layout_doc doc(c.children);
        t_sheet_result layout;
        layout.read_xml(doc.element);
        EXPECT_EQ(layout.board.length.to_double(), c.length);
        EXPECT_EQ(layout.board.sheet_price, c.price);
        // corner_2.x follows the length that was read, whichever source supplied it.
        EXPECT_EQ(layout.board.corner_2.x.to_double(), c.length);
    }

    // Older boards: trims one element per side unless "trim" exists; missing
    // values take their defaults.
    t_layout_doc old("<length>2800</length><width>2070</width><trim_top>10</trim_top><trim_right>1 1/2</trim_right>"
                     "<label>Old</label><grain></grain>");
    t_sheet_result layout;
    layout.read_xml(old.element);
    EXPECT_EQ(text_of(layout.board.trim.top), "10");
    EXPECT_EQ(text_of(layout.board.trim.left), "0");
    EXPECT_EQ(text_of(layout.board.trim.right), "1 1/2");
    EXPECT_STREQ(layout.board.label.c_str(), "Old");
    // An empty grain element reads as -1, the same as a missing one.
    EXPECT_EQ(layout.board.grain, -1);
    EXPECT_EQ(layout.board.priority, 0);
    EXPECT_EQ(layout.board.id, -1);
    EXPECT_EQ(layout.board.corner_2.y.to_double(), 2070);
    EXPECT_EQ(layout.quantity, 0);  // no "quantity"

    t_layout_doc both("<board><trim_top>10</trim_top><trim><left_thick>4</left_thick></trim></board>");
    // The same layout is read a second time. Because trim is present, trim_top is ignored and top
    // becomes 0, so the per-side elements are only a fallback.
    layout.read_xml(both.element);
    EXPECT_EQ(text_of(layout.board.trim.top), "0");
    EXPECT_EQ(text_of(layout.board.trim.left), "4");
}

TEST(SheetResultXml, CountsComeFromTheChildElements)
{
    // The num_ values disagree with the content: 5 pieces are claimed but three are given,
    // 1000000000 cuts are claimed but one is given, and -4 wastes are claimed with no wastes
    // element. The other element between pieces is not counted, as pieces[2] holding length 3
    // shows.
    t_layout_doc doc("<num_pieces>5</num_pieces><pieces><piece><length>1</length></piece>"
                     "<piece><length>2</length><allow_rotation></allow_rotation><grain></grain></piece>"
                     "<other/><piece><length>3</length></piece></pieces>"
                     "<num_cuts>1000000000</num_cuts><cuts><cut><level>2</level><thickness>3</thickness></cut></cuts>"
                     "<num_wastes>-4</num_wastes>");
    t_sheet_result layout;
    layout.read_xml(doc.element);
    ASSERT_EQ(layout.num_pieces, 3);
    EXPECT_EQ(layout.pieces[2].length.to_double(), 3);
    EXPECT_EQ(layout.pieces[0].allow_rotation, -1);  // missing
    EXPECT_EQ(layout.pieces[1].allow_rotation, -1);  // empty counts as missing
    EXPECT_EQ(layout.pieces[1].grain, 0);
    // A piece without a colour element reads as 0xffffff.
    EXPECT_EQ(layout.pieces[0].color, 0xffffff);
    EXPECT_EQ(layout.pieces[0].row_index, -1);
    ASSERT_EQ(layout.num_cuts, 1);
    EXPECT_EQ(layout.cuts[0].level, 2);
    EXPECT_EQ(layout.cuts[0].thickness.to_double(), 3);
    EXPECT_EQ(layout.num_wastes, 0);  // no "wastes" element
    EXPECT_EQ(layout.wastes, nullptr);
}

// --------------------------------------------------------------- equality

TEST(SheetResultEquals, PiecesAndCutsInAnyOrder)
{
    t_sheet_result a = fixture_layout();
    t_sheet_result b = fixture_layout();
    std::swap(b.pieces[0], b.pieces[1]);
    std::swap(b.cuts[0], b.cuts[1]);
    b.quantity = 9;
    b.solution_cost = 1;
    b.waste_surface = 5;
    b.resize_wastes(3);
    b.board.label = "BOARD; a";
    b.board.material = "oak";
    b.board.index = 0;
    b.pieces[0].label = "SHELF\nLOW";
    b.pieces[1].color = 7;  // colour and sizes take no part in the pairing
    // Pieces and cuts are paired regardless of order. quantity, solution_cost, waste_surface, the
    // waste count, board index and the letter case of labels and material are not compared either.
    EXPECT_TRUE(a.equals(b, 1e-6));
    EXPECT_TRUE(b.equals(a, 1e-6));

    struct t_change {
        const char* name;
        void (*apply)(t_sheet_result&);
    } changes[] = {
        {"row_index", [](t_sheet_result& r) { r.pieces[1].row_index = 5; }},
        {"corner", [](t_sheet_result& r) { r.pieces[0].top_x = 0.00001; }},
        {"customer", [](t_sheet_result& r) { r.pieces[0].customer = "Jones"; }},
        {"edge band name", [](t_sheet_result& r) { r.pieces[0].edge_band.left_name = "X"; }},
        {"grinding", [](t_sheet_result& r) { r.pieces[1].grinding.top = 1; }},
        {"cut", [](t_sheet_result& r) { r.cuts[1].bottom_x = 704; }},
        {"piece count", [](t_sheet_result& r) { r.resize_pieces(1); }},
        {"cut count", [](t_sheet_result& r) { r.resize_cuts(3); }},
        {"board price", [](t_sheet_result& r) { r.board.sheet_price = 31; }},
        {"board trim", [](t_sheet_result& r) { r.board.trim.top = 6; }},
        {"board grain", [](t_sheet_result& r) { r.board.grain = 2; }},
        {"board priority", [](t_sheet_result& r) { r.board.priority = 0; }},
        {"board width", [](t_sheet_result& r) { r.board.width = 601; }},
    };
    // Each change alone must make the layouts unequal in both directions, and its name is printed
    // on failure. For example, the corner change moves top_x from 0 to 0.00001, which is beyond
    // the 1e-6 tolerance.
    for (const t_change& change : changes) {
        t_sheet_result other = fixture_layout();
        change.apply(other);
        EXPECT_FALSE(a.equals(other, 1e-6)) << change.name;
        EXPECT_FALSE(other.equals(a, 1e-6)) << change.name;
    }

    // A corner 1e-7 away is equal within 1e-6, not within 1e-8.
    t_sheet_result near = fixture_layout();
    near.pieces[1].top_x = 303.7 + 1e-7;
    EXPECT_TRUE(a.equals(near, 1e-6));
    EXPECT_FALSE(a.equals(near, 1e-8));
}

TEST(SheetResultEquals, EachPieceIsPairedOnce)
{
    t_sheet_result a;
    a.resize_pieces(2);
    a.pieces[0] = piece_at(0, 0, 1);
    a.pieces[1] = piece_at(0, 0, 1);
    t_sheet_result b;
    b.resize_pieces(2);
    b.pieces[0] = piece_at(0, 0, 1);
    b.pieces[1] = piece_at(200, 0, 1);
    // If one piece could be paired twice, both of a's identical pieces would match b.pieces[0] and
    // the layouts would seem equal. Pairing each piece once leaves b.pieces[1], at x 200,
    // unmatched.
    EXPECT_FALSE(a.equals(b, 1e-6));
    EXPECT_FALSE(b.equals(a, 1e-6));
    b.pieces[1] = piece_at(0, 0, 1);
    EXPECT_TRUE(a.equals(b, 1e-6));
    // Two empty layouts are equal.
    EXPECT_TRUE(t_sheet_result().equals(t_sheet_result(), 1e-6));
}

// ------------------------------------------------------ pieces and parts

TEST(PlacedPart, RotatedPieceTurnsBackIntoAPartThatMatchesIt)
{
    t_placed_part piece;
    piece.length = 600;
    piece.width = 400;
    piece.rotated = 1;
    piece.grain = 2;
    piece.allow_rotation = 1;
    piece.label = "Side";
    piece.customer = "Smith";
    piece.color = 0x00ff00;
    piece.row_index = 4;
    piece.edge_band = t_edge_band_sides("T", "L", "B", "R");
    piece.edge_band.top_thick = 1;
    piece.edge_band.left_thick = 2;
    piece.edge_band.bottom_thick = 3;
    piece.edge_band.right_thick = 4;
    // The sides go top, left, bottom, right, as the turned-back checks below confirm: top 1/8,
    // left 1/4, bottom 3/8, right 1/2.
    piece.grinding = t_sides_thickness(size_of("0 1/8"), size_of("0 1/4"), size_of("0 3/8"), size_of("0 1/2"));

    // part starts with quantity 9 and a material, so the checks show that to_part first resets it
    // to a default part.
    t_part part;
    part.quantity = 9;
    part.material = "kept?";
    // With both flags off, the 600 x 400 rotated piece gives back a 400 x 600 part, with its bands
    // and grinding turned back to the part's own sides.
    piece.to_part(part, false, false);
    EXPECT_EQ(part.length.to_double(), 400);
    EXPECT_EQ(part.width.to_double(), 600);
    // Turned back a quarter: top = old left, left = old bottom, bottom = old right, right = old top.
    EXPECT_STREQ(part.edge_band.top_name.c_str(), "L");
    EXPECT_STREQ(part.edge_band.left_name.c_str(), "B");
    EXPECT_STREQ(part.edge_band.bottom_name.c_str(), "R");
    EXPECT_STREQ(part.edge_band.right_name.c_str(), "T");
    EXPECT_EQ(part.edge_band.top_thick.to_double(), 2);
    // The thicknesses move with their names: the new top has the old left's 2, and the new right
    // has the old top's 1.
    EXPECT_EQ(part.edge_band.right_thick.to_double(), 1);
    EXPECT_EQ(text_of(part.grinding.top), "0 1/4");
    EXPECT_EQ(text_of(part.grinding.left), "0 3/8");
    EXPECT_EQ(text_of(part.grinding.bottom), "0 1/2");
    EXPECT_EQ(text_of(part.grinding.right), "0 1/8");
    EXPECT_EQ(part.edge_band.rotated, 1);
    EXPECT_EQ(part.grinding.rotated, 1);
    EXPECT_EQ(part.quantity, 1);
    EXPECT_EQ(part.grain, 2);
    EXPECT_EQ(part.allow_rotation, 1);
    EXPECT_STREQ(part.label.c_str(), "Side");
    EXPECT_STREQ(part.customer.c_str(), "Smith");
    EXPECT_STREQ(part.material.c_str(), "");  // a default part
    EXPECT_EQ(part.color, 0x00ff00);
    EXPECT_EQ(part.index, -1);
    EXPECT_EQ(part.use_it, 1);
    EXPECT_EQ(part.kind, 2);
    EXPECT_EQ(part.angle_1, 90);
    EXPECT_EQ(part.angle_2, 90);

    // The part just made from the piece must match it.
    EXPECT_TRUE(piece.matches_part(part));
    part.label = "SIDE";
    EXPECT_TRUE(piece.matches_part(part));  // letter case does not matter

    struct t_change {
        const char* name;
        void (*apply)(t_part&);
    } changes[] = {
        {"label", [](t_part& p) { p.label = "Top"; }},
        {"customer", [](t_part& p) { p.customer = "Jones"; }},
        {"grain", [](t_part& p) { p.grain = 1; }},
        {"colour", [](t_part& p) { p.color = 0; }},
        {"sizes not swapped", [](t_part& p) { std::swap(p.length, p.width); }},
        {"band as placed", [](t_part& p) { p.edge_band = t_edge_band_sides("T", "L", "B", "R"); }},
        {"grinding as placed", [](t_part& p) { p.grinding.rotate(1); }},
    };
    // Each change alone must make matches_part fail. It compares the label, customer, grain,
    // colour, the turned-back sizes and the turned-back band and grinding sides.
    for (const t_change& change : changes) {
        t_part other = part;
        change.apply(other);
        EXPECT_FALSE(piece.matches_part(other)) << change.name;
    }

    // With add_band the bands' thicknesses are added, with remove_grinding the
    // grinding is taken off, both on the turned-back sides.
    t_part sized;
    piece.to_part(sized, true, false);
    EXPECT_EQ(sized.length.to_double(), 400 + 3 + 1);  // left (old bottom) and right (old top)
    EXPECT_EQ(sized.width.to_double(), 600 + 2 + 4);
    // The second call on the same part does not keep the earlier band additions, so to_part
    // overwrites the sizes rather than adding to them.
    piece.to_part(sized, false, true);
    EXPECT_EQ(text_of(sized.length), "399 1/2");  // 400 - 3/8 - 1/8
    EXPECT_EQ(text_of(sized.width), "599 1/4");   // 600 - 1/4 - 1/2
}

TEST(PlacedPart, UnrotatedPieceMatchesItsPartDirectly)
{
    t_placed_part piece;
    piece.length = 600;
    piece.width = 400;
    piece.edge_band = t_edge_band_sides("T", "", "", "");
    t_part part;
    piece.to_part(part, false, false);
    EXPECT_EQ(part.length.to_double(), 600);
    EXPECT_STREQ(part.edge_band.top_name.c_str(), "T");
    EXPECT_TRUE(piece.matches_part(part));
    // Without rotation, sides are compared as placed, so moving the band from top to left breaks
    // the match.
    part.edge_band = t_edge_band_sides("", "T", "", "");
    EXPECT_FALSE(piece.matches_part(part));

    t_placed_part copy = piece;
    EXPECT_TRUE(copy == piece);
    copy.allow_rotation = 0;
    // Changing allow_rotation alone makes the copies differ, so operator== on pieces includes it.
    EXPECT_TRUE(copy != piece);
}

// --------------------------------------------------------------- CSV body

TEST(SheetResultCsv, FixtureLayoutByteForByte)
{
    // Column headings come from the loaded UI texts, so English texts are loaded before every CSV
    // comparison.
    load_texts_english();
    t_numeric_locale_guard c_numbers;  // numbers with a decimal point
    t_sheet_result layout = fixture_layout();
    bool ok = false;
    EXPECT_EQ(csv_body(layout, true, true, true, &ok), file_bytes(fixture("sheet_result_body.csv")));
    EXPECT_TRUE(ok);

    // Each block only when asked for.
    std::string full = file_bytes(fixture("sheet_result_body.csv"));
    // The blocks begin at the heading lines "Pieces;", "Waste;" and "Cuts;", in that order. Each
    // partial body must equal the board part plus the requested blocks cut from the full fixture.
    size_t pieces_at = full.find("Pieces;");
    size_t waste_at = full.find("Waste;");
    size_t cuts_at = full.find("Cuts;");
    EXPECT_EQ(csv_body(layout, false, false, false), full.substr(0, pieces_at));
    EXPECT_EQ(csv_body(layout, false, true, false), full.substr(0, pieces_at) + full.substr(waste_at, cuts_at - waste_at));
    EXPECT_EQ(csv_body(layout, false, false, true), full.substr(0, pieces_at) + full.substr(cuts_at));
}

TEST(SheetResultCsv, FixtureLayoutUnderACommaLocale)
{
    load_texts_english();
    // comma_locale gives 0 when no decimal-comma locale is installed. uselocale changes only the
    // calling thread, and the old locale is restored before the comparison, so a failed assertion
    // cannot leave the comma locale active.
    locale_t comma = trevalo_test::comma_locale();
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    locale_t before = uselocale(comma);
    std::string bytes = csv_body(fixture_layout(), true, true, true);
    uselocale(before);
    freelocale(comma);
    EXPECT_EQ(bytes, file_bytes(fixture("sheet_result_body_comma.csv")));
}

TEST(SheetResultCsv, EmptyBlocksAndFailures)
{
    load_texts_english();
    t_sheet_result empty;
    // An empty layout still writes each heading, a zero count and a blank line for every block.
    EXPECT_EQ(csv_body(empty, true, true, true),
              "Length;Width;Quantity;Label;Priority;\n"
              "0;0;0;;0;\n"
              "Pieces;0;\n"
              "Length;Width;Top X;Top Y;Bottom X;Bottom Y;Texture direction;Rotation;Label;Customer;Color;\n"
              "\n"
              "Waste;0;\n"
              "Length;Width;Top X;Top Y;Bottom X;Bottom Y;\n"
              "\n"
              "Cuts;0;\n"
              "Top X;Top Y;Bottom X;Bottom Y;Thickness\n"
              "\n");
    // A null file is refused with false.
    EXPECT_FALSE(empty.write_csv(nullptr, true, true, true));
#if defined(__linux__)
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        // /dev/full opens but fails every write. Without a buffer the failure shows at the write
        // itself, not at a later flush, so write_csv sees it.
        std::setvbuf(full, nullptr, _IONBF, 0);
        EXPECT_FALSE(fixture_layout().write_csv(full, true, true, true));
        std::fclose(full);
    }
#endif
}

// ----------------------------------------------------------- array edits

TEST(SheetResult, CopiesResizeAllocateTranslateAndClear)
{
    t_sheet_result layout = fixture_layout();
    t_sheet_result copy;
    // copy_construct makes new arrays and also keeps accepted and board.index, which the XML round
    // trip drops.
    copy.copy_construct(layout);
    EXPECT_NE(copy.pieces, layout.pieces);
    EXPECT_NE(copy.cuts, layout.cuts);
    EXPECT_TRUE(copy.equals(layout, 1e-6));
    EXPECT_EQ(copy.accepted, 1);
    EXPECT_EQ(copy.board.index, 3);
    EXPECT_EQ(copy.quantity, 2);
    EXPECT_EQ(text_of(copy.waste_surface), "298000 1/2");
    t_sheet_result assigned;
    assigned = layout;
    // Self-assignment must leave the layout and its arrays intact.
    assigned = assigned;
    EXPECT_TRUE(assigned.equals(layout, 1e-6));
    EXPECT_EQ(assigned.num_wastes, 1);

    // Growing keeps the existing pieces and adds default ones; the new third piece has row_index
    // -1. Shrinking keeps the first pieces.
    copy.resize_pieces(3);
    ASSERT_EQ(copy.num_pieces, 3);
    EXPECT_STREQ(copy.pieces[1].label.c_str(), "Shelf\nlow");
    EXPECT_EQ(copy.pieces[2].row_index, -1);
    copy.resize_pieces(1);
    EXPECT_EQ(copy.num_pieces, 1);
    EXPECT_STREQ(copy.pieces[0].label.c_str(), "Door");
    // A negative count is treated as 0 and leaves a null array.
    copy.resize_cuts(-3);
    EXPECT_EQ(copy.num_cuts, 0);
    EXPECT_EQ(copy.cuts, nullptr);

    copy.num_wastes = 2;
    copy.num_cuts = -1;
    // allocate_items builds fresh arrays from the num_ fields as they stand. A negative count
    // becomes 0, and existing entries are replaced, so the "offcut" waste is gone.
    copy.allocate_items();
    EXPECT_EQ(copy.num_wastes, 2);
    EXPECT_EQ(copy.num_cuts, 0);
    EXPECT_STREQ(copy.wastes[0].label.c_str(), "");

    t_sheet_result moved = fixture_layout();
    // translate shifts pieces, cuts, wastes and both board corners. For example, cut top_x 303.7
    // becomes 313.7, and corner_1 moves from (0, 0) to (10, 0).
    moved.translate(10, 0);
    EXPECT_EQ(text_of(moved.pieces[0].bottom_x), "310.5");  // a plain decimal now
    EXPECT_EQ(text_of(moved.pieces[0].bottom_y), "200");
    EXPECT_EQ(moved.cuts[1].top_x.to_double(), 313.7);
    EXPECT_EQ(moved.wastes[0].bottom_x.to_double(), 1210.5);
    EXPECT_EQ(moved.board.corner_1.x.to_double(), 10);
    EXPECT_EQ(text_of(moved.cuts[0].top_y), "0");
    moved.translate(0, size_of("0 1/2").to_double());
    EXPECT_EQ(moved.board.corner_2.y.to_double(), 600.5);
    EXPECT_EQ(moved.pieces[1].top_y.to_double(), 0.5);

    // clear empties the three arrays and resets the cost and area totals.
    layout.clear();
    EXPECT_EQ(layout.num_pieces, 0);
    EXPECT_EQ(layout.pieces, nullptr);
    EXPECT_EQ(layout.num_cuts, 0);
    EXPECT_EQ(layout.num_wastes, 0);
    EXPECT_EQ(layout.solution_cost, 0);
    EXPECT_EQ(layout.area_covered.to_double(), 0);
    EXPECT_EQ(layout.quantity, 2);  // not touched by clear
}

TEST(ResultBoard, ToStockItemAndEquals)
{
    t_sheet_result layout = fixture_layout();
    t_stock_item item;
    item.quantity = 50;
    item.use_it = 0;
    item.kind = 1;
    // Board fields are copied into item, and the rest becomes a single, used stock entry. The
    // preset quantity 50, use_it 0 and kind 1 come back as 1, 1 and 2, with index -1.
    layout.board.to_stock_item(item);
    EXPECT_EQ(item.length.to_double(), 1200.5);
    EXPECT_EQ(item.width.to_double(), 600);
    EXPECT_EQ(item.grain, 1);
    EXPECT_STREQ(item.label.c_str(), "Board; A");
    EXPECT_STREQ(item.material.c_str(), "Oak");
    EXPECT_EQ(item.id, 4);
    EXPECT_EQ(item.price, 30.5);
    EXPECT_TRUE(item.trim == layout.board.trim);
    EXPECT_EQ(item.priority, 1);
    EXPECT_EQ(item.index, -1);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.kind, 2);

    t_result_board copy(layout.board);
    EXPECT_TRUE(copy.equals(layout.board, 1e-6));
    // The length changes by 1e-3, which passes at a 1e-2 tolerance and fails at 1e-6.
    copy.length = 1200.5 + 1e-3;
    EXPECT_TRUE(copy.equals(layout.board, 1e-2));
    EXPECT_FALSE(copy.equals(layout.board, 1e-6));
}
