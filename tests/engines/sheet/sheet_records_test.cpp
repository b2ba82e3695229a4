/*
 * Checks the sheet records: their default values, equality that ignores identity fields, the zero
 * test for trims, deep copying and growth of layouts, and writing to and reading from XML through
 * pugixml. Writing fills a given node with child elements, and reading takes values back from
 * named children. Missing or malformed children fall back to 0, or to -1 for id.
 */
#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_trim.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace {

std::string xml_text(const pugi::xml_node& node)
{
    std::ostringstream out;
    // The raw format adds no indentation or line breaks, so a whole subtree prints as one line
    // that can be compared exactly.
    node.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

TEST(SheetRecords, Defaults)
{
    t_sheet_part part;
    EXPECT_EQ(part.length, 0);
    EXPECT_EQ(part.allow_rotation, 255);
    EXPECT_EQ(part.grain, 255);
    EXPECT_EQ(part.stored_rotated, 0);
    t_sheet_stock stock;
    EXPECT_EQ(stock.grain, 255);
    EXPECT_EQ(stock.price, 0.0);
    EXPECT_TRUE(stock.trim.equals(t_sheet_trim(0)));
    t_sheet_waste waste;
    EXPECT_EQ(waste.parent_waste, -1);
    EXPECT_EQ(waste.top_cut, 0);
    t_sheet_layout layout;
    EXPECT_EQ(layout.index_repository, -1);
    EXPECT_EQ(layout.second_cuts, nullptr);
    t_sheet_parameters p;
    EXPECT_EQ(p.optimization_level, 100);
    EXPECT_EQ(p.maximal_cut_length, 7000);
    EXPECT_EQ(p.cutter_thickness, 0);
    EXPECT_EQ(p.number_of_stages, 0);
}

TEST(SheetRecords, EqualityIgnoresIdentity)
{
    t_sheet_part a;
    a.length = 10;
    a.width = 20;
    t_sheet_part b;
    // Equality ignores index, user_data and fit_count, but grain takes part in it.
    b.assign(a);
    b.index = 5;
    b.user_data = 99;
    b.fit_count = 3;
    EXPECT_TRUE(a.equals(b));
    b.grain = 1;
    EXPECT_FALSE(a.equals(b));

    t_sheet_stock s;
    s.length = 2440;
    s.width = 1220;
    s.price = 12.5;
    t_sheet_stock t;
    t.assign(s);
    t.user_data = 7;
    t.index = 3;
    // A price difference of 5e-7 still counts as equal, 0.01 does not. Trim sides and priority
    // also take part in equality.
    t.price = 12.5000005;
    EXPECT_TRUE(s.equals(t));
    t.price = 12.51;
    EXPECT_FALSE(s.equals(t));
    t.price = 12.5;
    t.trim.right_thick = 1;
    EXPECT_FALSE(s.equals(t));
    t.trim.right_thick = 0;
    t.priority = 1;
    EXPECT_FALSE(s.equals(t));
}

TEST(SheetRecords, TrimIsZeroOnlyWithoutAnySide)
{
    EXPECT_TRUE(t_sheet_trim().is_zero());
    EXPECT_TRUE(t_sheet_trim(0).is_zero());
    EXPECT_FALSE(t_sheet_trim(3).is_zero());
    // Each side alone, positive or negative, makes the trim non-zero.
    for (int side = 0; side < 4; ++side) {
        for (int32_t value : {1, -1}) {
            t_sheet_trim t;
            // Each pass sets exactly one side, so every side is shown to count on its own.
            int32_t* sides[4] = {&t.top_thick, &t.left_thick, &t.bottom_thick, &t.right_thick};
            *sides[side] = value;
            EXPECT_FALSE(t.is_zero()) << "side " << side << " value " << value;
        }
    }
}

TEST(SheetRecords, LayoutAssignIsDeepAndGrowKeepsEntries)
{
    t_sheet_layout a;
    a.L = 100;
    a.W = 50;
    a.part_count = 4;
    a.num_pieces = 2;
    a.pieces = new t_sheet_piece[4];
    a.pieces[1].top_x = 5;
    a.num_cuts = 1;
    a.cuts = new t_sheet_cut[1];
    a.cuts[0].top_x = 9;
    a.num_wastes = 1;
    a.wastes = new t_sheet_waste[1];
    a.wastes[0] = t_sheet_waste(1, 2, 3, 4);
    a.area_max2 = 3.5;
    a.index_repository = 2;

    t_sheet_layout b;
    // assign copies the arrays into new storage, so a later change to a's cuts leaves b's copy at
    // 9.
    b.assign(a);
    EXPECT_TRUE(b.equals(a));
    EXPECT_NE(b.pieces, a.pieces);
    EXPECT_EQ(b.part_count, 4);
    EXPECT_EQ(b.area_max2, 3.5);
    EXPECT_EQ(b.index_repository, 2);
    a.cuts[0].top_x = 10;
    EXPECT_EQ(b.cuts[0].top_x, 9);
    EXPECT_FALSE(b.equals(a));
    // Assigning a layout to itself leaves its contents intact.
    b.assign(b);
    EXPECT_EQ(b.cuts[0].top_x, 9);

    // grow_wastes only makes room. num_wastes stays at 1, the old entry is kept, and the new slot
    // holds a default waste with parent_waste -1.
    a.grow_wastes();
    EXPECT_EQ(a.num_wastes, 1);  // the caller raises the count
    EXPECT_EQ(a.wastes[0].bottom_y, 4);
    EXPECT_EQ(a.wastes[1].parent_waste, -1);
    a.wastes[1] = t_sheet_waste(7, 7, 8, 8);
    a.num_wastes = 2;
    a.grow_cuts();
    EXPECT_EQ(a.cuts[0].top_x, 10);
    a.num_cuts = 2;
    EXPECT_EQ(a.cuts[1].top_x, 0);

    t_sheet_layout empty;
    // On a layout with no arrays, the grow calls allocate fresh ones.
    empty.grow_cuts();
    empty.grow_wastes();
    EXPECT_NE(empty.cuts, nullptr);
    EXPECT_EQ(empty.wastes[0].parent_waste, -1);

    // clear keeps the sheet size L but drops the pieces and resets part_count.
    a.clear();
    EXPECT_EQ(a.L, 100);
    EXPECT_EQ(a.num_pieces, 0);
    EXPECT_EQ(a.pieces, nullptr);
    EXPECT_EQ(a.part_count, 0);
}

TEST(SheetRecordsXml, PartsWrittenAndReadBack)
{
    t_sheet_part parts[2];
    parts[0].length = 600;
    parts[0].width = 400;
    parts[0].user_data = 17;
    parts[1].length = 300;
    parts[1].width = 200;
    parts[1].grain = 1;
    parts[1].allow_rotation = 0;
    parts[1].user_data = -4;

    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("parts");
    write_sheet_parts_xml(node, parts, 2);
    // A grain or allow_rotation of 255 is written as -1, and user_data is written as id.
    EXPECT_EQ(xml_text(node),
              "<parts><row><length>600</length><width>400</width><grain>-1</grain><allow_rotation>-1</allow_rotation>"
              "<id>17</id></row><row><length>300</length><width>200</width><grain>1</grain>"
              "<allow_rotation>0</allow_rotation><id>-4</id></row></parts>");

    int32_t count = -1;
    // Reading turns -1 back into 255 and sets each part's index to its row position, so parts[1]
    // comes back with index 1.
    t_sheet_part* back = read_sheet_parts_xml(node, count);
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(back[0].equals(parts[0]));
    EXPECT_TRUE(back[1].equals(parts[1]));
    EXPECT_EQ(back[0].grain, 255);
    EXPECT_EQ(back[1].user_data, -4);
    EXPECT_EQ(back[1].index, 1);
    delete[] back;

    pugi::xml_document none;
    pugi::xml_node empty = none.append_child("parts");
    // A node with no rows gives a null array and a count of 0.
    EXPECT_EQ(read_sheet_parts_xml(empty, count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(SheetRecordsXml, StockTrimPieceAndWaste)
{
    t_sheet_stock s;
    s.length = 2440;
    s.width = 1220;
    s.trim.top_thick = 1;
    s.trim.left_thick = 2;
    s.trim.bottom_thick = 3;
    s.trim.right_thick = 4;
    s.price = 12.25;
    s.priority = 2;
    s.user_data = 9;
    pugi::xml_document doc;
    pugi::xml_node stock = doc.append_child("stock");
    write_sheet_stock_xml(stock, &s, 1);
    EXPECT_EQ(xml_text(stock),
              "<stock><row><length>2440</length><width>1220</width><grain>-1</grain><trim><top_thick>1</top_thick>"
              "<left_thick>2</left_thick><bottom_thick>3</bottom_thick><right_thick>4</right_thick></trim>"
              "<price>12.250000</price><priority>2</priority><id>9</id></row></stock>");

    t_sheet_trim trim;
    trim.read_xml(stock.child("row").child("trim"));
    EXPECT_TRUE(trim.equals(s.trim));
    pugi::xml_node partial = doc.append_child("partial");
    partial.append_child("left_thick").text().set("7");
    // Sides that are missing from the node are reset to 0, not kept from the earlier read of 1, 2,
    // 3 and 4.
    trim.read_xml(partial);
    EXPECT_EQ(trim.top_thick, 0);
    EXPECT_EQ(trim.left_thick, 7);
    EXPECT_EQ(trim.right_thick, 0);

    t_sheet_piece p;
    p.top_x = 10;
    p.top_y = 20;
    p.bottom_x = 110;
    p.bottom_y = 70;
    p.length = 100;
    p.width = 50;
    p.rotated = 1;
    p.user_data = 33;
    pugi::xml_node piece = doc.append_child("piece");
    p.write_xml(piece);
    EXPECT_EQ(xml_text(piece),
              "<piece><length>100</length><width>50</width><top_x>10</top_x><top_y>20</top_y><bottom_x>110</bottom_x>"
              "<bottom_y>70</bottom_y><rotated>1</rotated><id>33</id></piece>");
    t_sheet_piece q;
    q.read_xml(piece);
    EXPECT_EQ(q.bottom_x, 110);
    EXPECT_EQ(q.width, 50);
    EXPECT_EQ(q.rotated, 1);
    EXPECT_EQ(q.user_data, 33);

    pugi::xml_node sparse = doc.append_child("sparse");
    sparse.append_child("top_x").text().set(" 12abc");
    sparse.append_child("rotated");
    t_sheet_piece r;
    // " 12abc" reads as 12, skipping the leading space and ignoring the trailing letters. An empty
    // rotated element reads as 0, and a missing id reads as -1.
    r.read_xml(sparse);
    EXPECT_EQ(r.top_x, 12);
    EXPECT_EQ(r.bottom_y, 0);
    EXPECT_EQ(r.rotated, 0);
    EXPECT_EQ(r.user_data, -1);  // missing id

    pugi::xml_node huge = doc.append_child("huge");
    huge.append_child("top_x").text().set("99999999999999999999");
    huge.append_child("top_y").text().set("-99999999999999999999");
    // Values that overflow 32 bits are clamped to the int32 limits.
    r.read_xml(huge);
    EXPECT_EQ(r.top_x, INT32_MAX);
    EXPECT_EQ(r.top_y, INT32_MIN);

    // Length and width are derived from the corners: 45 - 5 = 40 and 26 - 6 = 20.
    t_sheet_waste w(5, 6, 45, 26);
    pugi::xml_node waste = doc.append_child("waste");
    w.write_xml(waste);
    EXPECT_EQ(xml_text(waste),
              "<waste><length>40</length><width>20</width><top_x>5</top_x><top_y>6</top_y><bottom_x>45</bottom_x>"
              "<bottom_y>26</bottom_y></waste>");
}
