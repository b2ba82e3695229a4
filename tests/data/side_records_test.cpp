/*
 * Unit tests for the side records (trim, sides thickness, edge band sides) and for product and
 * mixed point. Most tests build a record, write it to a pugixml element, compare the children as
 * text and read it back, checking what a missing or an empty child element does to each field.
 * Others check equality within a small tolerance, quarter-turn rotation of the sides, and
 * letter-case-insensitive comparison of names. The helpers build numbers from text or from doubles
 * and flatten an element's children into "name=text" lines, so a whole output compares as one
 * string; the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/edge_band_sides.h"
#include "data/mixed_point.h"
#include "data/product.h"
#include "data/sides_thickness.h"
#include "data/trim.h"

namespace {

// Parses a text such as "12 3/8" and flags the test with that text when parsing fails; the value
// is returned either way, so a failure also shows up in the later checks.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Builds the number by assigning a double, so it prints as a decimal: plain(2.5) writes as "2.5",
// while a parsed "12 3/8" keeps its fraction form.
t_mixed_number plain(double value)
{
    t_mixed_number number;
    number = value;
    return number;
}

std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// The children of an element as "name=text" lines, in document order.
std::string children_of(pugi::xml_node element)
{
    std::string out;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        out += std::string(child.name()) + "=" + child.text().get() + "\n";
    return out;
}

}  // namespace

TEST(Trim, WritesFourSidesInOrderAndReadsThemBack)
{
    // The four sides mix a parsed fraction, a plain decimal, a fraction below one and a whole
    // number, so the written text shows that each form is kept.
    t_trim trim(size_of("12 3/8"), plain(2.5), size_of("0 1/16"), t_mixed_number(7));
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("trim");
    EXPECT_TRUE(trim.write_xml(element));
    EXPECT_EQ(children_of(element), "top_thick=12 3/8\nleft_thick=2.5\nbottom_thick=0 1/16\nright_thick=7\n");

    t_trim back;
    // Every side is set to 99 first, so a read that skipped a side would leave 99 behind and fail
    // the equality below.
    back.set_all(t_mixed_number(99));
    EXPECT_TRUE(back.read_xml(element));
    EXPECT_TRUE(back == trim);
    EXPECT_EQ(text_of(back.top), "12 3/8");
    EXPECT_EQ(text_of(back.bottom), "0 1/16");
}

TEST(Trim, MissingSidesReadAsZeroAndEmptyTextKeepsTheSide)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<trim><left_thick>4</left_thick><right_thick></right_thick></trim>"));
    t_trim trim;
    // Nine on every side tells apart a side the read left alone (right, whose text is empty) from
    // a side set to 0 because its element is missing (top and bottom).
    trim.set_all(t_mixed_number(9));
    trim.read_xml(doc.child("trim"));
    EXPECT_EQ(trim.top.to_double(), 0);
    EXPECT_EQ(trim.left.to_double(), 4);
    EXPECT_EQ(trim.bottom.to_double(), 0);
    EXPECT_EQ(trim.right.to_double(), 9);  // an empty text leaves the side as it was
}

TEST(Trim, NonFiniteTextNeverGivesANonFiniteSide)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<trim><top_thick>inf</top_thick><left_thick>nan</left_thick>"
                                "<bottom_thick>1e999</bottom_thick><right_thick>3</right_thick></trim>"));
    t_trim trim;
    trim.set_all(t_mixed_number(5));
    trim.read_xml(doc.child("trim"));
    // The parser refuses such texts; the sides keep their values.
    EXPECT_EQ(trim.top.to_double(), 5);
    EXPECT_EQ(trim.left.to_double(), 5);
    EXPECT_EQ(trim.bottom.to_double(), 5);
    EXPECT_EQ(trim.right.to_double(), 3);
}

TEST(Trim, EqualityWithinTolerance)
{
    struct {
        double delta;
        bool equal;
    } cases[] = {{0, true}, {1e-7, true}, {-9e-7, true}, {1e-5, false}, {-1e-5, false}};
    for (const auto& c : cases) {
        t_trim a;
        a.set_all(plain(10));
        for (int side = 0; side < 4; ++side) {
            t_trim b = a;
            // Pointers to the four sides let one loop change each side alone and check that both
            // == and != notice it.
            t_mixed_number* sides[4] = {&b.top, &b.left, &b.bottom, &b.right};
            *sides[side] = 10 + c.delta;
            EXPECT_EQ(a == b, c.equal) << c.delta << " side " << side;
            EXPECT_EQ(a != b, !c.equal);
        }
    }
    t_trim zero;
    EXPECT_TRUE(zero.is_zero());
    // is_zero is stricter than ==: 1e-9 on one side already makes it false, though == accepted a
    // difference of 1e-7 above.
    zero.left = 1e-9;
    EXPECT_FALSE(zero.is_zero());
}

TEST(Trim, TextConstructionAnswersTheLastParse)
{
    t_trim trim;
    // The answer follows only the last side parsed: "bad" on the left does not make this call
    // false because "4" parses, and in the next call "4x" makes it false although bottom still
    // becomes 3.
    EXPECT_TRUE(trim.set_texts("1", "bad", "3 1/2", "4"));
    EXPECT_FALSE(trim.set_texts("1", "2", "3", "4x"));
    EXPECT_EQ(trim.bottom.to_double(), 3);
}

TEST(SidesThickness, QuarterTurnsAndBack)
{
    t_sides_thickness sides(t_mixed_number(1), t_mixed_number(2), t_mixed_number(3), t_mixed_number(4));
    // One quarter turn moves each thickness one place: 1, 2, 3, 4 as top, left, bottom, right
    // become 4, 1, 2, 3, and the flag becomes 1.
    t_sides_thickness turned(sides, 1);
    EXPECT_EQ(turned.rotated, 1);
    // new top = old right, new left = old top, new bottom = old left, new right = old bottom
    EXPECT_EQ(turned.top.to_double(), 4);
    EXPECT_EQ(turned.left.to_double(), 1);
    EXPECT_EQ(turned.bottom.to_double(), 2);
    EXPECT_EQ(turned.right.to_double(), 3);

    turned.rotate_back(1);
    EXPECT_EQ(turned.top.to_double(), 1);
    EXPECT_EQ(turned.left.to_double(), 2);
    EXPECT_EQ(turned.bottom.to_double(), 3);
    EXPECT_EQ(turned.right.to_double(), 4);

    t_sides_thickness same(sides, 0);
    // A zero turn leaves both the values and the flag as they were.
    same.rotate(0);
    EXPECT_EQ(same.top.to_double(), 1);
    EXPECT_EQ(same.rotated, 0);

    // Four quarter turns bring the record home; the flag does not take part
    // in the comparison.
    t_sides_thickness spun = sides;
    for (int i = 0; i < 4; ++i)
        spun.rotate(1);
    EXPECT_TRUE(spun == sides);
    // One turn of 1, 2, 3, 4 gives other values, so != is true from the values alone.
    t_sides_thickness once(sides, 1);
    EXPECT_TRUE(once != sides);
}

TEST(SidesThickness, XmlRoundTripAndMissingSides)
{
    t_sides_thickness sides(size_of("1 1/2"), plain(0.25), t_mixed_number(0), t_mixed_number(3));
    // The flag is set before writing to show that write_xml leaves it out.
    sides.rotated = 1;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("grinding");
    sides.write_xml(element);
    EXPECT_EQ(children_of(element), "top_thick=1 1/2\nleft_thick=0.25\nbottom_thick=0\nright_thick=3\n");
    t_sides_thickness back;
    back.read_xml(element);
    EXPECT_TRUE(back == sides);
    EXPECT_EQ(back.rotated, 0);  // the flag is not stored

    pugi::xml_document partial;
    ASSERT_TRUE(partial.load_string("<grinding><bottom_thick>2</bottom_thick></grinding>"));
    // Reading into the same record shows that a missing side becomes 0 instead of keeping the
    // value read before.
    back.read_xml(partial.child("grinding"));
    EXPECT_EQ(back.top.to_double(), 0);
    EXPECT_EQ(back.left.to_double(), 0);
    EXPECT_EQ(back.bottom.to_double(), 2);
    EXPECT_EQ(back.right.to_double(), 0);
}

TEST(EdgeBandSides, NamesAndThicknessesTurnTogether)
{
    t_edge_band_sides bands("T", "L", "B", "R");
    bands.top_thick = 1;
    bands.left_thick = 2;
    bands.bottom_thick = 3;
    bands.right_thick = 4;

    // Names and thicknesses move by the same quarter: the old right "R" with 4 becomes top, the
    // old top "T" with 1 becomes left.
    t_edge_band_sides turned(bands, 1);
    EXPECT_STREQ(turned.top_name.c_str(), "R");
    EXPECT_STREQ(turned.left_name.c_str(), "T");
    EXPECT_STREQ(turned.bottom_name.c_str(), "L");
    EXPECT_STREQ(turned.right_name.c_str(), "B");
    EXPECT_EQ(turned.top_thick.to_double(), 4);
    EXPECT_EQ(turned.left_thick.to_double(), 1);
    EXPECT_EQ(turned.rotated, 1);

    // set_rotated with the flag it holds changes nothing.
    t_edge_band_sides again = turned;
    again.set_rotated(1);
    EXPECT_STREQ(again.top_name.c_str(), "R");
    EXPECT_EQ(again.top_thick.to_double(), 4);

    // Clearing the flag turns back.
    again.set_rotated(0);
    EXPECT_STREQ(again.top_name.c_str(), "T");
    EXPECT_STREQ(again.right_name.c_str(), "R");
    EXPECT_EQ(again.right_thick.to_double(), 4);
    EXPECT_EQ(again.rotated, 0);

    t_edge_band_sides back = turned;
    back.rotate_back(1);
    EXPECT_STREQ(back.top_name.c_str(), "T");
    EXPECT_STREQ(back.left_name.c_str(), "L");
    EXPECT_EQ(back.bottom_thick.to_double(), 3);

    // On a default record with empty names the flag is still set to 1.
    t_edge_band_sides plain_copy;
    plain_copy.set_rotated(1);
    EXPECT_EQ(plain_copy.rotated, 1);
}

TEST(EdgeBandSides, EqualityIgnoresCaseAndThicknesses)
{
    // The names differ only in letter case, and b also has another top thickness and flag, yet the
    // records compare equal.
    t_edge_band_sides a("Oak", "", "beech", "PVC");
    t_edge_band_sides b("OAK", "", "Beech", "pvc");
    b.top_thick = 2;
    b.rotated = 1;
    EXPECT_TRUE(a == b);
    // Only the left name differs here: empty against "x".
    t_edge_band_sides c("Oak", "x", "beech", "PVC");
    EXPECT_TRUE(a != c);
    EXPECT_FALSE(a.has_no_bands());
    EXPECT_TRUE(t_edge_band_sides().has_no_bands());
    // Empty names stay as empty fields between the separators.
    EXPECT_STREQ(a.joined_names(';').c_str(), "Oak;;beech;PVC");
}

TEST(EdgeBandSides, XmlOrderAndMissingElements)
{
    // The bottom name holds "&" and "<", which must come back unchanged through the XML write and
    // read.
    t_edge_band_sides bands("Oak", "", "Beech & Co <1>", "PVC");
    bands.top_thick = size_of("0 1/32");
    bands.right_thick = 2;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("edge_band");
    bands.write_xml(element);
    // Each side writes its name and then its thickness, in top, left, bottom, right order; an
    // empty name still writes an element with no text.
    EXPECT_EQ(children_of(element),
              "top_name=Oak\ntop_thick=0 1/32\nleft_name=\nleft_thick=0\n"
              "bottom_name=Beech & Co <1>\nbottom_thick=0\nright_name=PVC\nright_thick=2\n");
    t_edge_band_sides back;
    back.read_xml(element);
    EXPECT_TRUE(back == bands);
    EXPECT_EQ(text_of(back.top_thick), "0 1/32");
    EXPECT_EQ(back.right_thick.to_double(), 2);

    // Without top_name the name keeps its value; without top_thick it is 0.
    pugi::xml_document partial;
    ASSERT_TRUE(partial.load_string("<edge_band><left_name>New</left_name></edge_band>"));
    // Before the read top has the name "Keep" and thickness 5; after it the name is kept and the
    // thickness is 0.
    t_edge_band_sides kept("Keep", "Old", "", "");
    kept.top_thick = 5;
    kept.read_xml(partial.child("edge_band"));
    EXPECT_STREQ(kept.top_name.c_str(), "Keep");
    EXPECT_STREQ(kept.left_name.c_str(), "New");
    EXPECT_EQ(kept.top_thick.to_double(), 0);
}

TEST(Product, CopiesMarkFilledAndReadDefaults)
{
    // A default product is not filled and has quantity 0, unlike a read with no quantity element,
    // which gives 1.
    t_product empty;
    EXPECT_EQ(empty.is_filled, 0);
    EXPECT_EQ(empty.quantity.to_double(), 0);

    t_product chair;
    chair.name = "Chair";
    chair.quantity = 2.5;
    // Copy construction and assignment both set is_filled to 1 on the target, though the source
    // was never marked filled.
    t_product copy(chair);
    EXPECT_EQ(copy.is_filled, 1);
    EXPECT_STREQ(copy.name.c_str(), "Chair");
    t_product assigned;
    assigned = chair;
    EXPECT_EQ(assigned.is_filled, 1);
    EXPECT_TRUE(assigned.same_name(t_product(chair)));

    t_product other;
    other.name = "CHAIR";
    EXPECT_TRUE(chair.same_name(other));
    other.name = "Table";
    EXPECT_TRUE(chair.different_name(other));

    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    chair.write_xml(row);
    EXPECT_EQ(children_of(row), "name=Chair\nquantity=2.5\n");
    t_product back;
    // Reading marks the product filled as well.
    back.read_xml(row);
    EXPECT_EQ(back.is_filled, 1);
    EXPECT_STREQ(back.name.c_str(), "Chair");
    EXPECT_EQ(back.quantity.to_double(), 2.5);

    // No quantity reads as 1; an empty quantity keeps the value; no name keeps the name.
    pugi::xml_document partial;
    ASSERT_TRUE(partial.load_string("<a><row/><row><quantity/></row></a>"));
    t_product p;
    p.name = "Kept";
    p.quantity = 7;
    // The first row has no children, so quantity becomes 1 and the name stays "Kept"; the second
    // has an empty quantity element, which leaves 7.
    p.read_xml(partial.child("a").child("row"));
    EXPECT_EQ(p.quantity.to_double(), 1);
    EXPECT_STREQ(p.name.c_str(), "Kept");
    p.quantity = 7;
    p.read_xml(partial.child("a").child("row").next_sibling("row"));
    EXPECT_EQ(p.quantity.to_double(), 7);
}

TEST(Product, RoundsQuantityUpToTheStep)
{
    t_product p;
    p.quantity = size_of("2 1/16");
    // With step 8, 2 1/16 (2.0625) rounds up to the next eighth, 2.125, written "2 1/8".
    p.round_up_quantity(8);
    EXPECT_EQ(text_of(p.quantity), "2 1/8");
}

TEST(MixedPoint, EqualWithinTolerance)
{
    t_mixed_point a;
    t_mixed_point b;
    EXPECT_TRUE(a == b);
    // x off by 5e-7 is within the tolerance; y off by 2e-6 is not.
    b.x = 5e-7;
    EXPECT_TRUE(a == b);
    b.y = 2e-6;
    EXPECT_TRUE(a != b);
}
