/*
 * Tests t_bar and t_bar_piece: their defaults, their XML writing and reading through pugixml,
 * equality, copying, and conversion to stock items and parts. The tests also cover the text form
 * of a cutting pattern and the grouping of equal neighbouring pieces. Helpers build mixed numbers
 * from text and print them back, so every comparison is made on text. Each bar owns its piece
 * array, which set_pieces replaces through new[] and delete[]. full_bar sets every stored field to
 * a value other than its default, so one write and read round trip checks each field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bar.h"
#include "data/part.h"
#include "data/stock_item.h"

namespace {

// A parse failure is reported as a test failure, so a mistyped size in a case shows up instead of
// passing unnoticed.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// For example, size_of("12.25") reads back as "12.25" and size_of("6000 1/2") as "6000 1/2".
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// The child elements of an element, one "name=text" per line; nested
// elements as "name{...}".
std::string children_of(pugi::xml_node element)
{
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        out += child.name();
        // Only the first child decides the form: an element that starts with an element is printed
        // in braces, and any other is printed as its text. An empty element such as an empty label
        // gives "label=".
        if (child.first_child() && child.first_child().type() == pugi::node_element)
            out += "{" + children_of(child) + "}";
        else
            out += std::string("=") + child.text().get();
        out += "\n";
    }
    return out;
}

// The node belongs to the document and is valid only while the document lives, so the two are kept
// together.
struct t_element {
    pugi::xml_document doc;
    pugi::xml_node node;
    explicit t_element(const std::string& text)
    {
        EXPECT_TRUE(doc.load_string(text.c_str())) << text;
        // If the parse fails, the failure is reported, and node is then the empty document's
        // missing first child.
        node = doc.first_child();
    }
};

t_bar_piece piece_of(const char* length, const char* label = "", double a1 = 90, double a2 = 90)
{
    t_bar_piece piece;
    piece.length = size_of(length);
    piece.label = label;
    piece.a1 = a1;
    piece.a2 = a2;
    // The original angles are set equal to the turned ones, so the only pieces whose angles differ
    // are those a test changes on purpose.
    piece.original_a1 = a1;
    piece.original_a2 = a2;
    return piece;
}

void set_pieces(t_bar& bar, const std::vector<t_bar_piece>& pieces)
{
    // The old array is deleted first so that a reused bar does not keep it. An empty list gives
    // nullptr rather than a zero-length array, which matches what read_xml gives for a bar with no
    // pieces.
    delete[] bar.pieces;
    bar.pieces = pieces.empty() ? nullptr : new t_bar_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
        bar.pieces[i] = pieces[i];
    bar.num_pieces = (int32_t)pieces.size();
}

// A bar with every stored field set to a value other than its default.
t_bar full_bar()
{
    t_bar bar;
    bar.length = size_of("6000 1/2");
    bar.width = size_of("60");
    bar.utilized_length = size_of("1450 3/8");
    bar.waste = size_of("4500");
    bar.garbage_waste = size_of("12.25");
    bar.quantity = 3;
    bar.material = "Oak";
    bar.label = "rail";
    bar.priority = 4;
    bar.bar_price = 12.5;
    bar.solution_cost = 7.25;
    bar.id = 17;
    // The trim's arguments are top, left, bottom and right, as the written top_thick=1 and
    // left_thick=2 1/4 show.
    bar.trim = t_trim(size_of("1"), size_of("2 1/4"), size_of("3"), size_of("4.5"));
    // stock_index, bar_index and accepted are not written to XML. They are set here so that the
    // assignment test can see them copied.
    bar.stock_index = 5;
    bar.bar_index = 9;
    bar.accepted = 1;

    t_bar_piece a = piece_of("950 3/8", "door", 45, 90);
    // The original angle 135 differs from the turned angle 45, so a test can tell which of the two
    // a method uses.
    a.original_a1 = 135;
    a.original_a2 = 90;
    a.rotated_ox = 1;
    a.rotated_oz = 1;
    a.customer = "Smith";
    a.priority = 2;
    a.part_index = 3;
    a.id = 21;
    // Written as the decimal 1193046; the default 0xffffff is written as 16777215.
    a.color = 0x123456;
    a.start_x = size_of("10 1/8");
    t_bar_piece b = piece_of("500");
    b.rotated_oy = 1;
    // part_index is not stored either, so after a round trip it reads as -1.
    b.part_index = 0;
    set_pieces(bar, {a, b});
    return bar;
}

}  // namespace

TEST(Bar, DefaultsOfTheRecords)
{
    t_bar bar;
    EXPECT_EQ(bar.pieces, nullptr);
    EXPECT_EQ(bar.num_pieces, 0);
    EXPECT_EQ(bar.quantity, 0);
    EXPECT_EQ(bar.accepted, 0);
    EXPECT_EQ(bar.stock_index, -1);
    EXPECT_EQ(bar.id, -1);
    EXPECT_EQ(bar.bar_index, -1);
    EXPECT_TRUE(bar.trim.is_zero());

    t_bar_piece piece;
    EXPECT_EQ(piece.a1, 90);
    EXPECT_EQ(piece.a2, 90);
    EXPECT_EQ(piece.original_a1, 90);
    EXPECT_EQ(piece.original_a2, 90);
    EXPECT_EQ(piece.part_index, -1);
    EXPECT_EQ(piece.id, -1);
    EXPECT_EQ(piece.color, 0xffffff);
}

// The expected text fixes the order of the children: num_pieces and pieces come right after width,
// and trim comes last. Doubles are written with six decimals, such as "45.000000", mixed numbers
// as their own text, and the colour in decimal.
TEST(Bar, WritesTheChildrenInOrderAndReadsThemBack)
{
    const t_bar bar = full_bar();
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("bar");
    EXPECT_TRUE(bar.write_xml(element));
    EXPECT_EQ(children_of(element),
              "length=6000 1/2\nwidth=60\nnum_pieces=2\n"
              "pieces{piece{length=950 3/8\na1=45.000000\noriginal_a1=135.000000\na2=90.000000\n"
              "original_a2=90.000000\nrotated_ox=1\nrotated_oy=0\nrotated_oz=1\npriority=2\nlabel=door\n"
              "customer=Smith\ncolor=1193046\nid=21\nstart_x=10 1/8\n}\n"
              "piece{length=500\na1=90.000000\noriginal_a1=90.000000\na2=90.000000\noriginal_a2=90.000000\n"
              "rotated_ox=0\nrotated_oy=1\nrotated_oz=0\npriority=0\nlabel=\ncustomer=\ncolor=16777215\nid=-1\n"
              "start_x=0\n}\n}\n"
              "utilized_length=1450 3/8\nquantity=3\nmaterial=Oak\nlabel=rail\npriority=4\nwaste=4500\n"
              "garbage_waste=12.25\nbar_price=12.500000\nsolution_cost=7.250000\nid=17\n"
              "trim{top_thick=1\nleft_thick=2 1/4\nbottom_thick=3\nright_thick=4.5\n}\n");

    t_bar back;
    EXPECT_TRUE(back.read_xml(element));
    EXPECT_EQ(text_of(back.length), "6000 1/2");
    EXPECT_EQ(text_of(back.width), "60");
    EXPECT_EQ(text_of(back.utilized_length), "1450 3/8");
    EXPECT_EQ(text_of(back.waste), "4500");
    EXPECT_EQ(text_of(back.garbage_waste), "12.25");
    EXPECT_EQ(back.quantity, 3);
    EXPECT_STREQ(back.material.c_str(), "Oak");
    EXPECT_STREQ(back.label.c_str(), "rail");
    EXPECT_EQ(back.priority, 4);
    EXPECT_EQ(back.bar_price, 12.5);
    EXPECT_EQ(back.solution_cost, 7.25);
    EXPECT_EQ(back.id, 17);
    EXPECT_TRUE(back.trim == bar.trim);
    // Not stored: they read as their defaults.
    EXPECT_EQ(back.stock_index, -1);
    EXPECT_EQ(back.bar_index, -1);
    EXPECT_EQ(back.accepted, 0);

    ASSERT_EQ(back.num_pieces, 2);
    const t_bar_piece& a = back.pieces[0];
    EXPECT_EQ(text_of(a.length), "950 3/8");
    EXPECT_STREQ(a.label.c_str(), "door");
    EXPECT_STREQ(a.customer.c_str(), "Smith");
    EXPECT_EQ(a.a1, 45);
    EXPECT_EQ(a.a2, 90);
    EXPECT_EQ(a.original_a1, 135);
    EXPECT_EQ(a.original_a2, 90);
    EXPECT_EQ(a.rotated_ox, 1);
    EXPECT_EQ(a.rotated_oy, 0);
    EXPECT_EQ(a.rotated_oz, 1);
    EXPECT_EQ(a.priority, 2);
    EXPECT_EQ(a.id, 21);
    EXPECT_EQ(a.color, 0x123456);
    EXPECT_EQ(text_of(a.start_x), "10 1/8");
    // 3 was set, but part_index is not written, so it reads back as the default.
    EXPECT_EQ(a.part_index, -1);
    EXPECT_EQ(back.pieces[1].rotated_oy, 1);
    // The second piece still compares equal although its part_index went from 0 to -1, because
    // piece equality does not look at part_index.
    EXPECT_TRUE(back.pieces[1] == bar.pieces[1]);

    // Written again, the read bar gives the same document.
    pugi::xml_document again;
    back.write_xml(again.append_child("bar"));
    // A second write of the read bar matches the first, so writing and reading are stable for
    // every stored field.
    EXPECT_EQ(children_of(again.child("bar")), children_of(element));
}

TEST(Bar, BarWithoutPiecesWritesAnEmptyPiecesElementAndReadsBackEmpty)
{
    t_bar bar;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("bar");
    // Even with no pieces, the bar writes num_pieces 0 and an empty pieces element.
    bar.write_xml(element);
    EXPECT_STREQ(element.child("num_pieces").text().get(), "0");
    ASSERT_TRUE(element.child("pieces"));
    EXPECT_FALSE(element.child("pieces").first_child());

    t_bar back;
    back.read_xml(element);
    EXPECT_EQ(back.num_pieces, 0);
    EXPECT_EQ(back.pieces, nullptr);
}

TEST(Bar, StoredPieceCountNeverSizesThePieces)
{
    // The stored count is ignored whatever it says: the pieces are the
    // "piece" children that are present.
    const char* counts[] = {"1000000000", "-7", "abc", "2147483648", "0"};
    // The counts cover a huge value, a negative one, text, one past the largest int32 and zero.
    // The "other" element is not counted, because only "piece" children become pieces.
    for (const char* count : counts) {
        t_element e(std::string("<bar><num_pieces>") + count +
                    "</num_pieces><pieces><piece><length>10</length></piece>"
                    "<piece><length>20</length></piece><other/></pieces></bar>");
        t_bar bar;
        bar.read_xml(e.node);
        ASSERT_EQ(bar.num_pieces, 2) << count;
        EXPECT_EQ(text_of(bar.pieces[1].length), "20");
    }
    // Without a pieces element, the bar reads back with no pieces, whatever num_pieces says.
    t_element none("<bar><num_pieces>5</num_pieces></bar>");
    t_bar bar;
    bar.read_xml(none.node);
    EXPECT_EQ(bar.num_pieces, 0);
    EXPECT_EQ(bar.pieces, nullptr);
}

TEST(Bar, ReadingAgainReleasesThePiecesItHeld)
{
    // Reading into a bar that already holds two pieces leaves only the one piece from the
    // document.
    t_bar bar = full_bar();
    t_element e("<bar><pieces><piece><length>7</length></piece></pieces></bar>");
    bar.read_xml(e.node);
    ASSERT_EQ(bar.num_pieces, 1);
    EXPECT_EQ(text_of(bar.pieces[0].length), "7");
}

TEST(Bar, OlderTrimFormAndTrimElementPrecedence)
{
    // Without a trim element, trim_left and trim_right fill the left and right sides, and top and
    // bottom stay 0.
    t_element old_form("<bar><trim_left>5</trim_left><trim_right>0 1/2</trim_right></bar>");
    t_bar bar;
    bar.read_xml(old_form.node);
    EXPECT_EQ(text_of(bar.trim.left), "5");
    EXPECT_EQ(text_of(bar.trim.right), "0 1/2");
    EXPECT_EQ(text_of(bar.trim.top), "0");
    EXPECT_EQ(text_of(bar.trim.bottom), "0");

    // When both forms are present, the trim element wins whole: right is 0 from the trim element,
    // not 6 from trim_right, and left is 2, not 5.
    t_element both("<bar><trim><top_thick>1</top_thick><left_thick>2</left_thick></trim>"
                   "<trim_left>5</trim_left><trim_right>6</trim_right></bar>");
    t_bar other;
    other.read_xml(both.node);
    EXPECT_EQ(text_of(other.trim.top), "1");
    EXPECT_EQ(text_of(other.trim.left), "2");
    EXPECT_EQ(text_of(other.trim.bottom), "0");
    EXPECT_EQ(text_of(other.trim.right), "0");
}

TEST(Bar, MissingElementsGiveTheReaderDefaults)
{
    t_element e("<bar><pieces><piece><length>300</length></piece></pieces></bar>");
    t_bar bar;
    bar.read_xml(e.node);
    EXPECT_EQ(bar.id, -1);
    EXPECT_EQ(bar.quantity, 0);
    EXPECT_EQ(bar.bar_price, 0);
    EXPECT_TRUE(bar.trim.is_zero());
    ASSERT_EQ(bar.num_pieces, 1);
    const t_bar_piece& p = bar.pieces[0];
    EXPECT_EQ(p.a1, 90);
    EXPECT_EQ(p.a2, 90);
    EXPECT_EQ(p.original_a1, 90);
    EXPECT_EQ(p.original_a2, 90);
    EXPECT_EQ(p.color, 0xffffff);
    EXPECT_EQ(p.id, -1);
    EXPECT_EQ(p.part_index, -1);
    EXPECT_EQ(p.priority, 0);
    EXPECT_EQ(p.rotated_ox + p.rotated_oy + p.rotated_oz, 0);
    EXPECT_EQ(text_of(p.start_x), "0");
}

TEST(Bar, RotationFlagsReadTheirFirstDigit)
{
    struct {
        const char* text;
        int flag;
    } cases[] = {{"1", 1}, {"0", 0}, {"17", 1}, {"", 0}, {"x", 0}, {"-1", 0}, {" 1", 0}};
    for (const auto& c : cases) {
        t_element e(std::string("<piece><rotated_oy>") + c.text + "</rotated_oy></piece>");
        t_bar_piece piece;
        piece.read_xml(e.node);
        EXPECT_EQ(piece.rotated_oy, c.flag) << "'" << c.text << "'";
    }
}

TEST(Bar, EqualityComparesTheCuttingAndIgnoresTotals)
{
    const t_bar base = full_bar();
    struct t_case {
        const char* what;
        void (*change)(t_bar&);
        bool equal;
    };
    // Bar equality ignores the totals, ids and piece colours, and it compares material without
    // regard to case. Lengths count as equal within 1e-6: 6000.5000005 is 5e-7 away and equal,
    // while 6000.51 is not. stock_index and bar_price do count. The piece colour is ignored here
    // even though piece == compares it.
    const t_case cases[] = {
        {"quantity", [](t_bar& b) { b.quantity = 99; }, true},
        {"waste", [](t_bar& b) { b.waste = size_of("1"); }, true},
        {"garbage waste", [](t_bar& b) { b.garbage_waste = size_of("2"); }, true},
        {"cost", [](t_bar& b) { b.solution_cost = 1000; }, true},
        {"priority", [](t_bar& b) { b.priority = 8; }, true},
        {"id", [](t_bar& b) { b.id = 8; }, true},
        {"accepted", [](t_bar& b) { b.accepted = 0; }, true},
        {"material case", [](t_bar& b) { b.material = "OAK"; }, true},
        {"length within 1e-6", [](t_bar& b) { b.length = 6000.5000005; }, true},
        {"piece colour", [](t_bar& b) { b.pieces[0].color = 1; }, true},
        {"piece original angle", [](t_bar& b) { b.pieces[0].original_a1 = 10; }, true},
        {"piece start", [](t_bar& b) { b.pieces[0].start_x = size_of("3"); }, true},
        {"material", [](t_bar& b) { b.material = "Pine"; }, false},
        {"length", [](t_bar& b) { b.length = 6000.51; }, false},
        {"width", [](t_bar& b) { b.width = size_of("50"); }, false},
        {"utilized length", [](t_bar& b) { b.utilized_length = size_of("1"); }, false},
        {"label", [](t_bar& b) { b.label = "other"; }, false},
        {"trim", [](t_bar& b) { b.trim.right = size_of("1"); }, false},
        {"stock index", [](t_bar& b) { b.stock_index = 6; }, false},
        {"price", [](t_bar& b) { b.bar_price = 12.51; }, false},
        {"piece count", [](t_bar& b) { set_pieces(b, {b.pieces[0]}); }, false},
        {"piece part", [](t_bar& b) { b.pieces[1].part_index = 7; }, false},
        {"piece length", [](t_bar& b) { b.pieces[1].length = size_of("501"); }, false},
        {"piece a2", [](t_bar& b) { b.pieces[0].a2 = 45; }, false},
        {"piece customer", [](t_bar& b) { b.pieces[0].customer = "Jones"; }, false},
        {"piece label", [](t_bar& b) { b.pieces[0].label = "window"; }, false},
    };
    for (const t_case& c : cases) {
        t_bar other = base;
        c.change(other);
        EXPECT_EQ(base.equals(other), c.equal) << c.what;
        // Both directions are checked so that equals must agree whichever bar it is called on.
        EXPECT_EQ(other.equals(base), c.equal) << c.what;
    }
}

TEST(Bar, AssignmentIsDeepAndSelfAssignmentKeepsTheBar)
{
    t_bar a = full_bar();
    t_bar b;
    b = a;
    // The copy gets its own array, so changing a's piece afterwards leaves b's label as "door".
    ASSERT_NE(b.pieces, a.pieces);
    a.pieces[0].label = "changed";
    EXPECT_STREQ(b.pieces[0].label.c_str(), "door");
    EXPECT_EQ(b.stock_index, 5);
    EXPECT_EQ(b.bar_index, 9);
    EXPECT_EQ(b.accepted, 1);

    t_bar& self = b;
    // Self-assignment must not delete the pieces before copying them, and the test checks they
    // survive.
    b = self;
    ASSERT_EQ(b.num_pieces, 2);
    EXPECT_STREQ(b.pieces[0].label.c_str(), "door");
    EXPECT_EQ(text_of(b.utilized_length), "1450 3/8");

    // clear empties the pieces, the label and utilized_length, but it keeps the material.
    b.clear();
    EXPECT_EQ(b.num_pieces, 0);
    EXPECT_EQ(b.pieces, nullptr);
    EXPECT_TRUE(b.label.is_empty());
    EXPECT_EQ(text_of(b.utilized_length), "0");
    EXPECT_STREQ(b.material.c_str(), "Oak");
}

TEST(Bar, ToStockItemFillsTheBarFieldsAndKeepsTheRest)
{
    const t_bar bar = full_bar();
    t_stock_item item;
    item.grain = 2;
    item.quantity = 40;
    item.use_it = 0;
    item.kind = 1;
    item.format_flag_1 = 0;
    item.shape.filename = "outline.dxf";
    // to_stock_item copies the bar's size, label, material, trim, priority, id and price, and it
    // takes index from stock_index. It sets quantity to 1, grain to 0, use_it to 1 and kind to 2,
    // and it leaves format_flag_1 and the shape as they were.
    bar.to_stock_item(item);
    EXPECT_EQ(text_of(item.length), "6000 1/2");
    EXPECT_EQ(text_of(item.width), "60");
    EXPECT_STREQ(item.label.c_str(), "rail");
    EXPECT_STREQ(item.material.c_str(), "Oak");
    EXPECT_TRUE(item.trim == bar.trim);
    EXPECT_EQ(item.priority, 4);
    EXPECT_EQ(item.index, 5);
    EXPECT_EQ(item.id, 17);
    EXPECT_EQ(item.price, 12.5);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.grain, 0);
    EXPECT_EQ(item.use_it, 1);
    EXPECT_EQ(item.kind, 2);
    EXPECT_EQ(item.format_flag_1, 0);
    EXPECT_STREQ(item.shape.filename.c_str(), "outline.dxf");
}

TEST(Bar, PieceTurnsIntoAPartThatItMatches)
{
    const t_bar bar = full_bar();
    const t_bar_piece& piece = bar.pieces[0];
    t_part part;
    part.width = size_of("40");
    part.quantity = 9;
    part.material = "kept";
    part.color = 0x123456;
    // to_part copies length, label and customer, and it takes index from part_index. It sets width
    // to 0 and quantity to 1, and it keeps the part's material and colour.
    piece.to_part(part);
    EXPECT_EQ(text_of(part.length), "950 3/8");
    EXPECT_EQ(text_of(part.width), "0");
    EXPECT_EQ(part.quantity, 1);
    EXPECT_STREQ(part.label.c_str(), "door");
    EXPECT_STREQ(part.customer.c_str(), "Smith");
    EXPECT_EQ(part.index, 3);
    EXPECT_EQ(part.angle_1, 135);  // the original angles, not the turned ones
    EXPECT_EQ(part.angle_2, 90);
    EXPECT_EQ(part.use_it, 1);
    EXPECT_EQ(part.kind, 1);
    EXPECT_STREQ(part.material.c_str(), "kept");
    // matches_part compares the label without regard to case, and it compares the colour, the
    // original angle, the length and the customer.
    EXPECT_TRUE(piece.matches_part(part));

    t_part other = part;
    other.label = "DOOR";
    EXPECT_TRUE(piece.matches_part(other));
    other = part;
    other.color = 0xffffff;
    EXPECT_FALSE(piece.matches_part(other));
    other = part;
    other.angle_1 = 45;  // the piece's turned angle is not what is compared
    EXPECT_FALSE(piece.matches_part(other));
    other = part;
    other.length = size_of("950 1/2");
    EXPECT_FALSE(piece.matches_part(other));
    other = part;
    other.customer = "Jones";
    EXPECT_FALSE(piece.matches_part(other));
}

TEST(Bar, PieceEqualityUsesTheTurnedAnglesFlagsAndColour)
{
    const t_bar_piece a = piece_of("500", "x", 45, 90);
    t_bar_piece b = a;
    // Piece equality ignores the original angles, the id, part_index, start_x and a label that
    // differs only in case. The rotation flags, the colour and the turned angles do count, and
    // even a 1e-5 change in a2 makes the pieces differ.
    EXPECT_TRUE(a == b);
    b.original_a1 = 10;
    b.id = 4;
    b.part_index = 8;
    b.start_x = size_of("100");
    b.label = "X";
    EXPECT_TRUE(a == b);
    b = a;
    b.rotated_oz = 1;
    EXPECT_TRUE(a != b);
    b = a;
    b.color = 3;
    EXPECT_TRUE(a != b);
    b = a;
    b.a2 = 90.00001;
    EXPECT_TRUE(a != b);
}

TEST(Bar, PatternText)
{
    struct t_case {
        const char* what;
        std::vector<t_bar_piece> pieces;
        bool group;
        bool labels;
        const char* text;
    };
    const std::vector<t_bar_piece> three = {piece_of("500"), piece_of("500"), piece_of("300")};
    // Grouped output joins runs of equal neighbours as "n x length", and labels appear in
    // parentheses. Ungrouped output leaves out pieces whose angles are not both 90, so a bar of
    // only such pieces gives "". Grouped output keeps them.
    const t_case cases[] = {
        {"grouped", three, true, false, "2 x 500+300"},
        {"not grouped", three, false, false, "500+500+300"},
        {"labels shown", {piece_of("450", "door")}, false, true, "(450 door)"},
        {"labels hidden", {piece_of("450", "door")}, false, false, "450"},
        {"grouped labels", {piece_of("450", "door"), piece_of("450", "door"), piece_of("200")}, true, true,
         "2 x (450 door)+200"},
        {"run of three", {piece_of("500"), piece_of("500"), piece_of("500")}, true, false, "3 x 500"},
        {"runs only of neighbours", {piece_of("500"), piece_of("300"), piece_of("500")}, true, false,
         "500+300+500"},
        {"fractions", {piece_of("12 3/8"), piece_of("12 3/8")}, true, false, "2 x 12 3/8"},
        {"mitred left out", {piece_of("500", "", 45, 90), piece_of("300")}, false, false, "300"},
        {"mitred kept when grouped", {piece_of("500", "", 45, 90), piece_of("300")}, true, false, "500+300"},
        {"only mitred", {piece_of("500", "", 45, 90), piece_of("400", "", 90, 60)}, false, true, ""},
        {"no pieces", {}, true, true, ""},
        {"no pieces ungrouped", {}, false, false, ""},
    };
    for (const t_case& c : cases) {
        t_bar bar;
        set_pieces(bar, c.pieces);
        EXPECT_STREQ(bar.pattern_text(c.group, c.labels).c_str(), c.text) << c.what;
    }
}

TEST(Bar, GroupBarPiecesMakesRunsOfEqualNeighbours)
{
    std::vector<t_bar_piece> pieces = {piece_of("500", "a"), piece_of("500", "A"), piece_of("300"),
                                       piece_of("500", "a"), piece_of("500", "a", 45, 90)};
    pieces[1].color = 5;  // colour and flags do not split a group
    pieces[1].rotated_ox = 1;
    // runs starts at -1 to show that the function always writes it.
    int runs = -1;
    t_bar_piece_group* groups = group_bar_pieces(pieces.data(), (int)pieces.size(), runs);
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(runs, 4);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(text_of(groups[0].length), "500");
    EXPECT_STREQ(groups[0].label.c_str(), "a");
    EXPECT_EQ(groups[1].count, 1);
    EXPECT_EQ(text_of(groups[1].length), "300");
    EXPECT_EQ(groups[2].count, 1);
    EXPECT_EQ(groups[3].count, 1);
    EXPECT_EQ(groups[3].a1, 45);
    EXPECT_EQ(groups[4].count, 0);  // the array keeps n entries
    EXPECT_TRUE(groups[0].differs(pieces[2]));
    // The caller owns the array and frees it with delete[].
    delete[] groups;

    EXPECT_EQ(group_bar_pieces(pieces.data(), 0, runs), nullptr);
    EXPECT_EQ(runs, 0);
    // A zero count or a null array gives nullptr and sets runs to 0.
    EXPECT_EQ(group_bar_pieces(nullptr, 3, runs), nullptr);
    EXPECT_EQ(runs, 0);
}
