/*
 * Tests the records that hold one nested sheet and its pieces: their XML writing and reading
 * through pugixml, equality, lookup by index, counting pieces inside holes, outline setting,
 * transforms, copying, allocation and clearing. The file-local helpers build shapes and raw hole
 * and piece arrays. set_holes and set_pieces free the old array with delete[] before they install
 * a new one from new[]. fill_sheet sets every written field plus some unwritten ones, so the
 * round-trip and equality tests can see what write_xml stores and what equals compares. Each XML
 * test keeps its t_element alive while it reads from the node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/part.h"
#include "data/parts_list.h"
#include "data/stock_item.h"
#include "data/stock_list.h"
#include "data/true_shape_piece.h"
#include "data/true_shape_sheet.h"
#include "engines/nesting/hole.h"

namespace {

// A distance tolerance passed to every equals call and to the hole count.
const double k_tol = 1e-6;

// An axis-parallel rectangle outline with its area and box computed.
t_simple_shape rectangle(double x0, double y0, double x1, double y1)
{
    // A polygon does not get its area or box by being built, so both are computed here;
    // set_outline_from_shapes picks its outline by box size.
    t_simple_shape shape(new t_polygon(t_vertex(x0, y0, 0), t_vertex(x1, y0, 0), t_vertex(x1, y1, 0),
                                       t_vertex(x0, y1, 0)));
    shape.polygon->compute_area();
    shape.update_bounding_box();
    return shape;
}

t_simple_shape circle(double x, double y, double r)
{
    t_simple_shape shape(new t_circle(x, y, r));
    shape.update_bounding_box();
    return shape;
}

// Returns null for no shapes, which matches the holes of a default record and the null that the
// readers leave when they read no hole.
t_hole* holes_of(const std::vector<t_simple_shape>& shapes)
{
    if (shapes.empty())
        return nullptr;
    t_hole* holes = new t_hole[shapes.size()];
    for (size_t i = 0; i < shapes.size(); ++i)
        holes[i].shape = shapes[i];
    return holes;
}

void set_holes(t_true_shape_piece& piece, const std::vector<t_simple_shape>& shapes)
{
    // The old array is freed first; the record keeps its holes as a raw array together with a
    // separate count.
    delete[] piece.holes;
    piece.holes = holes_of(shapes);
    piece.num_holes = (int32_t)shapes.size();
}

void set_holes(t_true_shape_sheet& sheet, const std::vector<t_simple_shape>& shapes)
{
    delete[] sheet.holes;
    sheet.holes = holes_of(shapes);
    sheet.num_holes = (int32_t)shapes.size();
}

void set_pieces(t_true_shape_sheet& sheet, const std::vector<const t_true_shape_piece*>& pieces)
{
    delete[] sheet.pieces;
    // Each piece is copied by assignment, and the copy test below shows that assignment
    // deep-copies holes. So the sheet's pieces still own their own holes after the local source
    // pieces go away.
    sheet.pieces = pieces.empty() ? nullptr : new t_true_shape_piece[pieces.size()];
    for (size_t i = 0; i < pieces.size(); ++i)
        sheet.pieces[i] = *pieces[i];
    sheet.num_pieces = (int32_t)pieces.size();
}

// Names of the child elements, one per line.
std::string names_of(pugi::xml_node element)
{
    // The newline-joined names let one string comparison check both which child elements exist and
    // their order.
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        out += std::string(child.name()) + "\n";
    return out;
}

struct t_element {
    // The document has to outlive node, since the node only points into it.
    pugi::xml_document doc;
    pugi::xml_node node;
    explicit t_element(const std::string& text)
    {
        // A malformed literal fails the test here, so the expected values below are never compared
        // against an empty node.
        EXPECT_TRUE(doc.load_string(text.c_str())) << text;
        node = doc.first_child();
    }
};

// A sheet with every stored field set, two holes and two pieces.
void fill_sheet(t_true_shape_sheet& sheet)
{
    sheet.main_shape = rectangle(0, 0, 1000, 500);
    set_holes(sheet, {circle(900, 400, 20), rectangle(800, 50, 850, 100)});
    sheet.trim = 2.5;
    sheet.area_covered = 0.375;
    sheet.quantity = 3;
    sheet.material = "Steel";
    sheet.label = "S1";
    sheet.priority = 4;
    sheet.solution_cost = 12.75;
    sheet.index = 2;
    sheet.stock_index = 6;
    // user_data and stock_area, like stock_index, are set so that tests can show they are not
    // written and that equality ignores them.
    sheet.user_data = 2;
    sheet.stock_area = 500000;

    t_true_shape_piece frame;
    frame.main_shape = rectangle(0, 0, 300, 300);
    set_holes(frame, {rectangle(50, 50, 250, 250)});
    frame.rotated_angle = 90;
    frame.mirrored = 1;
    frame.label = "frame";
    frame.customer = "Smith";
    frame.color = 0x112233;
    frame.offset_x = 10.5;
    frame.offset_y = -3;
    frame.index = 1;
    frame.user_data = 1;
    // The rotation step, the inside count and the second shape are not written. They are still set
    // so that the round trip shows them reading back as 0 or empty.
    frame.rotation_step = 15;
    frame.inside_other_part = 3;
    frame.second_shape = circle(1, 1, 1);

    t_true_shape_piece disc;
    disc.main_shape = circle(150, 150, 40);
    // The disc sets mirrored to 0, unlike a fresh piece's 1, so reading back tells a written 0
    // apart from the default.
    disc.mirrored = 0;
    disc.label = "disc";
    disc.index = 0;
    set_pieces(sheet, {&frame, &disc});
}

}  // namespace

TEST(TrueShapeResult, DefaultsOfTheRecords)
{
    t_true_shape_piece piece;
    // A fresh piece has mirrored 1, white as its color and index -1 for no part; a fresh sheet
    // also has index -1.
    EXPECT_EQ(piece.mirrored, 1);
    EXPECT_EQ(piece.color, 0xffffff);
    EXPECT_EQ(piece.index, -1);
    EXPECT_EQ(piece.holes, nullptr);
    EXPECT_EQ(piece.num_holes, 0);
    EXPECT_EQ(piece.inside_other_part, 0);
    EXPECT_FALSE(piece.main_shape.has_outline());

    t_true_shape_sheet sheet;
    EXPECT_EQ(sheet.index, -1);
    EXPECT_EQ(sheet.stock_index, 0);
    EXPECT_EQ(sheet.quantity, 0);
    EXPECT_EQ(sheet.pieces, nullptr);
    EXPECT_EQ(sheet.num_pieces, 0);
    EXPECT_EQ(sheet.piece_capacity, 0);
}

TEST(TrueShapeResult, SheetRoundTripKeepsWhatIsWritten)
{
    t_true_shape_sheet sheet;
    fill_sheet(sheet);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("sheet_true_shape");
    EXPECT_TRUE(sheet.write_xml(element));
    // write_xml writes exactly these elements in this order. stock_index, user_data and stock_area
    // are absent.
    EXPECT_EQ(names_of(element),
              "main_shape\nholes\ntrim\nnum_pieces\npieces\narea_covered\nquantity\nmaterial\nlabel\npriority\n"
              "solution_cost\nindex\n");
    // The holes element writes its count first and then one hole element per hole, with a circle
    // hole written as a circle child.
    EXPECT_EQ(names_of(element.child("holes")), "count\nhole\nhole\n");
    EXPECT_STREQ(element.child("holes").child("count").text().get(), "2");
    EXPECT_TRUE(element.child("holes").child("hole").child("circle"));
    pugi::xml_node first = element.child("pieces").child("piece");
    EXPECT_EQ(names_of(first),
              "main_shape\noffset_x\noffset_y\nrotated_angle\nmirrored\nlabel\ncustomer\nindex\ncolor\nholes\n");
    // Offsets are written with six decimal places, so 10.5 becomes "10.500000".
    EXPECT_STREQ(first.child("offset_x").text().get(), "10.500000");
    EXPECT_STREQ(first.child("mirrored").text().get(), "1");

    t_true_shape_sheet back;
    // Reading back restores every written field. Fields that are not written keep the reader's
    // defaults, as the checks after this show.
    EXPECT_TRUE(back.read_xml(element));
    EXPECT_EQ(back.trim, 2.5);
    EXPECT_EQ(back.area_covered, 0.375);
    EXPECT_EQ(back.quantity, 3);
    EXPECT_STREQ(back.material.c_str(), "Steel");
    EXPECT_STREQ(back.label.c_str(), "S1");
    EXPECT_EQ(back.priority, 4);
    EXPECT_EQ(back.solution_cost, 12.75);
    EXPECT_EQ(back.index, 2);
    EXPECT_EQ(back.stock_index, 0);  // not stored
    EXPECT_EQ(back.user_data, 0);
    ASSERT_EQ(back.num_holes, 2);
    ASSERT_NE(back.holes[0].shape.circle, nullptr);
    EXPECT_EQ(back.holes[0].shape.circle->radius, 20);
    ASSERT_NE(back.holes[1].shape.polygon, nullptr);
    ASSERT_EQ(back.num_pieces, 2);

    const t_true_shape_piece& frame = back.pieces[0];
    EXPECT_EQ(frame.offset_x, 10.5);
    EXPECT_EQ(frame.offset_y, -3);
    EXPECT_EQ(frame.rotated_angle, 90);
    EXPECT_EQ(frame.mirrored, 1);
    EXPECT_STREQ(frame.label.c_str(), "frame");
    EXPECT_STREQ(frame.customer.c_str(), "Smith");
    EXPECT_EQ(frame.color, 0x112233);
    EXPECT_EQ(frame.index, 1);
    ASSERT_EQ(frame.num_holes, 1);
    // Not written: they read as 0 or empty.
    EXPECT_EQ(frame.rotation_step, 0);
    EXPECT_EQ(frame.inside_other_part, 0);
    EXPECT_EQ(frame.user_data, 0);
    EXPECT_FALSE(frame.second_shape.has_outline());
    EXPECT_EQ(back.pieces[1].mirrored, 0);

    // Everything that is compared survives, apart from the rotation step.
    EXPECT_FALSE(back.equals(sheet, k_tol));
    sheet.pieces[0].rotation_step = 0;
    // Once the one unwritten value that equals compares is cleared, the two sheets are equal both
    // ways.
    EXPECT_TRUE(back.equals(sheet, k_tol));
    EXPECT_TRUE(sheet.equals(back, k_tol));
}

TEST(TrueShapeResult, AbsentValuesReadAsTheReaderDefaults)
{
    // The single piece has only a label; every other value of sheet and piece comes from the
    // reader.
    t_element e("<sheet_true_shape><pieces><piece><label>p</label></piece></pieces></sheet_true_shape>");
    t_true_shape_sheet sheet;
    sheet.read_xml(e.node);
    EXPECT_EQ(sheet.index, -1);
    EXPECT_EQ(sheet.quantity, 0);
    EXPECT_EQ(sheet.trim, 0);
    EXPECT_EQ(sheet.num_holes, 0);
    ASSERT_EQ(sheet.num_pieces, 1);
    const t_true_shape_piece& p = sheet.pieces[0];
    EXPECT_EQ(p.mirrored, 0);  // a fresh piece has 1; a read one without the element 0
    EXPECT_EQ(p.color, 0xffffff);
    EXPECT_EQ(p.index, -1);
    EXPECT_EQ(p.num_holes, 0);
    EXPECT_STREQ(p.label.c_str(), "p");

    // An empty mirrored element and a non-numeric one both read as 0, like an absent element. The
    // fourth piece shows that inside_other_part and rotation_step are read when present, although
    // write_xml never writes them.
    t_element mirrored_cases("<list><piece><mirrored></mirrored></piece><piece><mirrored>1</mirrored></piece>"
                             "<piece><mirrored>x</mirrored></piece><piece><inside_other_part>4</inside_other_part>"
                             "<rotation_step>7.5</rotation_step></piece></list>");
    const int expected[] = {0, 1, 0, 0};
    int i = 0;
    for (pugi::xml_node n = mirrored_cases.node.child("piece"); n; n = n.next_sibling("piece"), ++i) {
        t_true_shape_piece piece;
        piece.read_xml(n);
        EXPECT_EQ(piece.mirrored, expected[i]) << i;
        if (i == 3) {
            EXPECT_EQ(piece.inside_other_part, 4);
            EXPECT_EQ(piece.rotation_step, 7.5);
        }
    }
}

TEST(TrueShapeResult, HoleCountBoundsButNeverSizesTheHoles)
{
    // Two circle holes of radius 3 and 6, followed by a non-hole element that the reader skips.
    const std::string two_holes = "<hole><circle><center_x>1</center_x><center_y>2</center_y><radius>3</radius>"
                                  "</circle></hole><hole><circle><center_x>4</center_x><center_y>5</center_y>"
                                  "<radius>6</radius></circle></hole><other/>";
    // An "@" in the inner text stands for the two hole elements above. Each case gives the number
    // of holes that have to be read.
    struct {
        const char* holes;  // inner text of "holes"; null: no element
        int read;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"<count>1</count>", 0},
        {"<count>0</count>", 0},
        {"<count>-3</count>", 0},
        {"<count>abc</count>", 0},
        {"<count>1</count>@", 1},
        {"<count>2</count>@", 2},
        {"<count>1000000000</count>@", 2},
        {"<count>2147483647</count>@", 2},
        {"<count>99999999999999</count>@", 2},
        {"<count>-1</count>@", 0},
        {"@", 0},  // holes without a count
    };
    for (const auto& c : cases) {
        std::string inner;
        if (c.holes) {
            inner = c.holes;
            size_t at = inner.find('@');
            if (at != std::string::npos)
                inner.replace(at, 1, two_holes);
            inner = "<holes>" + inner + "</holes>";
        }
        t_element e("<sheet_true_shape>" + inner + "</sheet_true_shape>");
        t_true_shape_sheet sheet;
        sheet.read_xml(e.node);
        EXPECT_EQ(sheet.num_holes, c.read) << inner;
        // The hole array is null exactly when no hole was read.
        EXPECT_EQ(sheet.holes == nullptr, c.read == 0) << inner;
        if (c.read > 0) {
            ASSERT_NE(sheet.holes[0].shape.circle, nullptr);
            EXPECT_EQ(sheet.holes[0].shape.circle->radius, 3);
        }
        if (c.read > 1) {
            EXPECT_EQ(sheet.holes[1].shape.circle->radius, 6);
        }

        // A piece reads its holes the same way, with or without an index.
        t_element p("<piece><index>4</index>" + inner + "</piece>");
        // The index element in front of the holes shows that reading the holes does not depend on
        // their position among the piece's children.
        t_true_shape_piece piece;
        piece.read_xml(p.node);
        EXPECT_EQ(piece.num_holes, c.read) << inner;
        t_element q("<piece>" + inner + "</piece>");
        t_true_shape_piece no_index;
        no_index.read_xml(q.node);
        EXPECT_EQ(no_index.num_holes, c.read) << inner;
    }
}

TEST(TrueShapeResult, StoredPieceCountIsNotRead)
{
    // The stored count says 500000000, yet only the two piece elements are read; the x child is
    // skipped.
    t_element e("<sheet_true_shape><num_pieces>500000000</num_pieces><pieces><piece/><piece/><x/></pieces>"
                "</sheet_true_shape>");
    t_true_shape_sheet sheet;
    sheet.read_xml(e.node);
    EXPECT_EQ(sheet.num_pieces, 2);
    // A count with no pieces element gives no pieces and a null array.
    t_element none("<sheet_true_shape><num_pieces>3</num_pieces></sheet_true_shape>");
    t_true_shape_sheet empty;
    empty.read_xml(none.node);
    EXPECT_EQ(empty.num_pieces, 0);
    EXPECT_EQ(empty.pieces, nullptr);
}

TEST(TrueShapeResult, SheetEqualityComparesLayoutAndIgnoresTotals)
{
    t_true_shape_sheet base;
    fill_sheet(base);
    struct t_case {
        const char* what;
        void (*change)(t_true_shape_sheet&);
        bool equal;
    };
    // A change marked true leaves the sheets equal: totals, indices, user data, piece offsets,
    // inside counts and the case of the label are ignored. Every change marked false touches
    // something equals compares, including hole order, the fill flag and the piece rotation step.
    const t_case cases[] = {
        {"quantity", [](t_true_shape_sheet& s) { s.quantity = 50; }, true},
        {"area covered", [](t_true_shape_sheet& s) { s.area_covered = 0.9; }, true},
        {"index", [](t_true_shape_sheet& s) { s.index = 9; }, true},
        {"user data", [](t_true_shape_sheet& s) { s.user_data = 9; }, true},
        {"stock index", [](t_true_shape_sheet& s) { s.stock_index = 9; }, true},
        {"stock area", [](t_true_shape_sheet& s) { s.stock_area = 9; }, true},
        {"label case", [](t_true_shape_sheet& s) { s.label = "s1"; }, true},
        {"piece offset", [](t_true_shape_sheet& s) { s.pieces[0].offset_x = 99; }, true},
        {"piece index", [](t_true_shape_sheet& s) { s.pieces[0].index = 99; }, true},
        {"piece inside count", [](t_true_shape_sheet& s) { s.pieces[0].inside_other_part = 0; }, true},
        {"hole user data", [](t_true_shape_sheet& s) { s.holes[0].UserDefinedData = 5; }, true},
        {"outline", [](t_true_shape_sheet& s) { s.main_shape = rectangle(0, 0, 1000, 501); }, false},
        {"label", [](t_true_shape_sheet& s) { s.label = "S2"; }, false},
        {"material", [](t_true_shape_sheet& s) { s.material = "Wood"; }, false},
        {"trim", [](t_true_shape_sheet& s) { s.trim = 2.6; }, false},
        {"cost", [](t_true_shape_sheet& s) { s.solution_cost = 13; }, false},
        {"priority", [](t_true_shape_sheet& s) { s.priority = 5; }, false},
        {"hole count", [](t_true_shape_sheet& s) { set_holes(s, {circle(900, 400, 20)}); }, false},
        {"hole outline", [](t_true_shape_sheet& s) { s.holes[0].shape = circle(900, 400, 21); }, false},
        {"hole kind", [](t_true_shape_sheet& s) { s.holes[0].shape = rectangle(880, 380, 920, 420); }, false},
        {"hole order",
         [](t_true_shape_sheet& s) { set_holes(s, {rectangle(800, 50, 850, 100), circle(900, 400, 20)}); }, false},
        {"hole fill flag", [](t_true_shape_sheet& s) { s.holes[1].AllowFillHole = 1; }, false},
        {"piece count",
         [](t_true_shape_sheet& s) {
             // A copy of the first piece is needed because set_pieces frees the array that
             // pieces[0] is in before it copies the source.
             t_true_shape_piece first = s.pieces[0];
             set_pieces(s, {&first});
         },
         false},
        {"piece colour", [](t_true_shape_sheet& s) { s.pieces[1].color = 1; }, false},
        {"piece customer", [](t_true_shape_sheet& s) { s.pieces[0].customer = "Jones"; }, false},
        {"piece mirrored", [](t_true_shape_sheet& s) { s.pieces[1].mirrored = 1; }, false},
        {"piece angle", [](t_true_shape_sheet& s) { s.pieces[0].rotated_angle = 180; }, false},
        {"piece step", [](t_true_shape_sheet& s) { s.pieces[0].rotation_step = 30; }, false},
        {"piece outline", [](t_true_shape_sheet& s) { s.pieces[1].main_shape = circle(150, 150, 41); }, false},
        {"piece hole", [](t_true_shape_sheet& s) { s.pieces[0].holes[0].shape = rectangle(50, 50, 250, 251); },
         false},
    };
    // Each case changes a fresh filled sheet, so changes never add up from one case to the next.
    for (const t_case& c : cases) {
        t_true_shape_sheet other;
        fill_sheet(other);
        c.change(other);
        // Both directions are checked so that equals is shown to be symmetric for every change.
        EXPECT_EQ(base.equals(other, k_tol), c.equal) << c.what;
        EXPECT_EQ(other.equals(base, k_tol), c.equal) << c.what;
    }
}

TEST(TrueShapeResult, PartAndStockLookupByIndex)
{
    t_parts_list parts;
    t_part a;
    a.label = "A";
    t_part b;
    b.label = "B";
    parts.push_back(a);
    parts.push_back(b);

    t_true_shape_piece piece;
    t_part out;
    out.label = "untouched";
    // An index of -1 or one past the list fails, and the output part is left as it was.
    piece.index = -1;
    EXPECT_FALSE(piece.get_part(out, parts));
    EXPECT_STREQ(out.label.c_str(), "untouched");
    EXPECT_FALSE(piece.is_of_part(a, parts));
    piece.index = 2;
    EXPECT_FALSE(piece.get_part(out, parts));
    EXPECT_FALSE(piece.is_of_part(a, parts));
    EXPECT_STREQ(out.label.c_str(), "untouched");
    piece.index = 1;
    // Index 1 copies the second part, and is_of_part is true only for the part at that index.
    EXPECT_TRUE(piece.get_part(out, parts));
    EXPECT_STREQ(out.label.c_str(), "B");
    EXPECT_TRUE(piece.is_of_part(b, parts));
    EXPECT_FALSE(piece.is_of_part(a, parts));

    t_parts_list empty;
    piece.index = 0;
    // Index 0 in an empty list is out of range too.
    EXPECT_FALSE(piece.get_part(out, empty));

    t_stock_list stock;
    t_stock_item s;
    s.label = "sheet";
    stock.push_back(s);
    t_true_shape_sheet sheet;
    t_stock_item item;
    item.label = "untouched";
    // The stock item is found through the sheet's index and not through stock_index, which is 0
    // here and still does not match.
    EXPECT_FALSE(sheet.get_stock_item(item, stock));  // index -1
    sheet.index = 1;
    EXPECT_FALSE(sheet.get_stock_item(item, stock));
    EXPECT_STREQ(item.label.c_str(), "untouched");
    sheet.index = 0;
    EXPECT_TRUE(sheet.get_stock_item(item, stock));
    EXPECT_STREQ(item.label.c_str(), "sheet");
}

TEST(TrueShapeResult, CountPartsInsideHoles)
{
    // A small square lies in two holes of a second piece and in one hole of a
    // third: it counts 2, once per enclosing piece.
    t_true_shape_piece small;
    // The small square spans 110 to 120 on both axes.
    small.main_shape = rectangle(110, 110, 120, 120);
    t_true_shape_piece two_holes;
    two_holes.main_shape = rectangle(0, 0, 300, 300);
    // Both holes of this piece enclose the small square, yet the piece adds only one to its count.
    set_holes(two_holes, {rectangle(100, 100, 200, 200), rectangle(105, 105, 130, 130)});
    t_true_shape_piece ring;
    // The ring's hole spans 85 to 145 and also encloses the small square. The two-hole piece is
    // larger than that hole, so it does not count as inside.
    ring.main_shape = circle(115, 115, 100);
    set_holes(ring, {circle(115, 115, 30)});
    t_true_shape_piece apart;
    apart.main_shape = rectangle(500, 500, 510, 510);
    // This piece's hole encloses nothing, and no hole of any other piece reaches it.
    set_holes(apart, {rectangle(502, 502, 508, 508)});
    t_true_shape_piece no_outline;  // has no box to place in a hole

    t_true_shape_sheet sheet;
    set_pieces(sheet, {&small, &two_holes, &ring, &apart, &no_outline});
    // Starting every count at 77 shows that the method resets counts instead of adding to them.
    for (int i = 0; i < sheet.num_pieces; ++i)
        sheet.pieces[i].inside_other_part = 77;
    sheet.count_parts_inside_holes(k_tol);
    EXPECT_EQ(sheet.pieces[0].inside_other_part, 2);
    EXPECT_EQ(sheet.pieces[1].inside_other_part, 0);
    EXPECT_EQ(sheet.pieces[2].inside_other_part, 0);
    EXPECT_EQ(sheet.pieces[3].inside_other_part, 0);
    EXPECT_EQ(sheet.pieces[4].inside_other_part, 0);
}

TEST(TrueShapeResult, SetOutlineFromShapes)
{
    t_simple_shape big = rectangle(0, 0, 100, 50);
    t_simple_shape equal_big = rectangle(200, 0, 300, 50);
    t_simple_shape hole = circle(20, 20, 5);
    // A rectangle with zero height has no area.
    t_simple_shape flat = rectangle(0, 0, 10, 0);

    {
        // One shape: the outline, holes as they were.
        t_true_shape_piece piece;
        set_holes(piece, {circle(1, 1, 1)});
        t_list list;
        list.push_back(&big);
        // With one shape, that shape becomes the outline and the existing hole is left in place.
        EXPECT_TRUE(piece.set_outline_from_shapes(list));
        EXPECT_TRUE(piece.main_shape.equals(big, k_tol));
        ASSERT_EQ(piece.num_holes, 1);
        EXPECT_EQ(piece.holes[0].shape.circle->radius, 1);
    }
    {
        // The largest box wins, the first of equal ones; the others become
        // holes in list order.
        t_true_shape_piece piece;
        t_list list;
        // The box of big and of equal_big is 100 by 50, larger than the hole circle's box. big
        // comes first among the equal boxes and wins; hole and equal_big become holes in list
        // order.
        list.push_back(&hole);
        list.push_back(&big);
        list.push_back(&equal_big);
        piece.set_outline_from_shapes(list);
        EXPECT_TRUE(piece.main_shape.equals(big, k_tol));
        ASSERT_EQ(piece.num_holes, 2);
        EXPECT_TRUE(piece.holes[0].shape.equals(hole, k_tol));
        EXPECT_TRUE(piece.holes[1].shape.equals(equal_big, k_tol));
    }
    {
        // Only shapes without area: nothing changes.
        t_true_shape_piece piece;
        piece.main_shape = circle(5, 5, 5);
        t_list list;
        // With only zero-area shapes, the circle outline and the empty hole list stay unchanged.
        list.push_back(&flat);
        list.push_back(&flat);
        piece.set_outline_from_shapes(list);
        ASSERT_NE(piece.main_shape.circle, nullptr);
        EXPECT_EQ(piece.num_holes, 0);
    }
}

TEST(TrueShapeResult, PieceTransformsAndCopies)
{
    t_true_shape_piece piece;
    piece.main_shape = rectangle(0, 0, 10, 10);
    piece.second_shape = circle(0, 0, 1);
    set_holes(piece, {circle(5, 5, 2)});
    // The translation moves the outline and the holes but leaves the second shape where it was.
    piece.translate(100, 50);
    EXPECT_EQ(piece.main_shape.polygon->vertices[0].point.x, 100);
    EXPECT_EQ(piece.main_shape.polygon->vertices[0].point.y, 50);
    EXPECT_EQ(piece.holes[0].shape.circle->center.x, 105);
    EXPECT_EQ(piece.second_shape.circle->center.x, 0);

    // Turning 90 degrees about (100, 50) is counterclockwise. Vertex 1 at (110, 50) lies 10 along
    // x from the center and moves to (100, 60). The hole center at (105, 55) lies (5, 5) from the
    // center and moves to (95, 55).
    piece.rotate(t_point(100, 50), 90);
    EXPECT_NEAR(piece.main_shape.polygon->vertices[1].point.x, 100, 1e-9);
    EXPECT_NEAR(piece.main_shape.polygon->vertices[1].point.y, 60, 1e-9);
    EXPECT_NEAR(piece.holes[0].shape.circle->center.x, 95, 1e-9);

    t_true_shape_piece copy;
    // Assignment gives the copy its own hole array, so a later change to the source's hole radius
    // leaves the copy's radius at 2.
    copy = piece;
    ASSERT_EQ(copy.num_holes, 1);
    EXPECT_NE(copy.holes, piece.holes);
    EXPECT_TRUE(copy.equals(piece, k_tol));
    piece.holes[0].shape.circle->radius = 9;
    EXPECT_EQ(copy.holes[0].shape.circle->radius, 2);
    EXPECT_NE(copy.second_shape.circle, nullptr);

    t_true_shape_piece& self = copy;
    // Assigning a piece to itself keeps its one hole.
    copy = self;
    EXPECT_EQ(copy.num_holes, 1);

    // clear removes the holes, the outline and the second shape.
    copy.clear();
    EXPECT_EQ(copy.num_holes, 0);
    EXPECT_EQ(copy.holes, nullptr);
    EXPECT_FALSE(copy.main_shape.has_outline());
    EXPECT_FALSE(copy.second_shape.has_outline());
}

TEST(TrueShapeResult, AllocatePiecesAndClear)
{
    t_true_shape_sheet sheet;
    fill_sheet(sheet);
    // allocate_pieces builds an array of piece_capacity fresh pieces and sets quantity to 1. Slot
    // 4 has a fresh piece's mirrored value of 1.
    sheet.piece_capacity = 5;
    sheet.allocate_pieces();
    // The count of 2 stays because it fits in the new capacity of 5.
    EXPECT_EQ(sheet.num_pieces, 2);  // kept
    EXPECT_EQ(sheet.quantity, 1);
    ASSERT_NE(sheet.pieces, nullptr);
    EXPECT_EQ(sheet.pieces[4].mirrored, 1);

    sheet.piece_capacity = 1;  // never more pieces counted than the array holds
    sheet.allocate_pieces();
    EXPECT_EQ(sheet.num_pieces, 1);
    // A negative capacity leaves no array and a count of 0.
    sheet.piece_capacity = -4;
    sheet.allocate_pieces();
    EXPECT_EQ(sheet.num_pieces, 0);
    EXPECT_EQ(sheet.pieces, nullptr);

    // The sheet is filled again because the allocations above replaced its pieces.
    fill_sheet(sheet);
    sheet.clear();
    EXPECT_EQ(sheet.num_pieces, 0);
    EXPECT_EQ(sheet.num_holes, 0);
    EXPECT_EQ(sheet.area_covered, 0);
    EXPECT_FALSE(sheet.main_shape.has_outline());
    // clear keeps the quantity and the label while it resets the layout, the holes, the pieces and
    // the covered area.
    EXPECT_EQ(sheet.quantity, 3);
    EXPECT_STREQ(sheet.label.c_str(), "S1");
}
