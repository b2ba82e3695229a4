/*
 * Tests the XML forms of the font, print margin, print option, display option and company records,
 * each written into and read from a pugixml element. expect_round_trip writes a record, reads it
 * into a second one and writes that again, so any field that write_xml emits but read_xml drops
 * shows up as a difference in the text. The other checks pin each record's defaults, the order of
 * its keys, and the value each key takes when the element lacks it, which often differs from the
 * constructor's default.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/font_info.h"
#include "data/my_company.h"
#include "data/print_margins.h"
#include "data/sheets_print_options.h"
#include "data/show_info_1d.h"
#include "data/show_info_2d.h"
#include "data/statistics_print_options.h"
#include "settings_test_util.h"

namespace {

// Writes a record, reads it into `into`, writes that again: both texts must
// be the same, so every field went out and came back.
template <class t_record>
void expect_round_trip(const t_record& record, t_record& into)
{
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("record");
    record.write_xml(element);
    into.read_xml(element);
    // A fresh document for the second write, so it cannot include elements left by the first.
    pugi::xml_document again;
    pugi::xml_node element_again = again.append_child("record");
    into.write_xml(element_again);
    EXPECT_EQ(settings_element_text(element_again), settings_element_text(element));
}

pugi::xml_node parse(pugi::xml_document& doc, const char* xml)
{
    // Streaming xml into the failure message names the string that failed to parse; first_child is
    // then the root element.
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    return doc.first_child();
}

}  // namespace

TEST(FontInfo, DefaultsCopyAndAssignment)
{
    t_font_info font;
    EXPECT_STREQ(font.name, "Times New Roman");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.italic, 0);
    EXPECT_EQ(font.bold, 0);

    t_font_info arial("Arial", 10, 0, 1);
    t_font_info copy(arial);
    // The copy owns a separate name buffer, so the pointers differ while == still finds the two
    // records equal.
    EXPECT_NE(copy.name, arial.name);  // its own heap copy
    EXPECT_TRUE(copy == arial);
    // A null face name falls back to the default face.
    t_font_info null_face(nullptr, 9, 1, 0);
    EXPECT_STREQ(null_face.name, "Times New Roman");

    font = arial;
    EXPECT_STREQ(font.name, "Arial");
    font = font;  // self-assignment keeps the name
    EXPECT_STREQ(font.name, "Arial");
    // Passing the record's own name buffer to set_name must still leave Arial.
    font.set_name(font.name);
    EXPECT_STREQ(font.name, "Arial");
    font.set_defaults();
    EXPECT_TRUE(font == t_font_info());
}

TEST(FontInfo, XmlFormAndAbsentKeys)
{
    t_font_info font("Liberation Sans", 11, 1, 1);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("font");
    font.write_xml(element);
    EXPECT_EQ(settings_element_text(element),
              "<font><name>Liberation Sans</name><size>11</size><bold>1</bold><italic>1</italic></font>");
    t_font_info back;
    expect_round_trip(font, back);
    EXPECT_TRUE(back == font);

    // Without size: 10, not 12; without name the face stays; flags 0.
    pugi::xml_document d;
    t_font_info kept("Keep Me", 30, 1, 1);
    kept.read_xml(parse(d, "<font/>"));
    EXPECT_STREQ(kept.name, "Keep Me");
    EXPECT_EQ(kept.size, 10);
    EXPECT_EQ(kept.bold, 0);
    EXPECT_EQ(kept.italic, 0);
}

TEST(FontInfo, SizeOfZeroOrLessIsRepaired)
{
    // Zero, negative, non-numeric and empty sizes all read as 10, the same value a missing size
    // gets; only a positive size such as 8 is kept.
    const char* sizes[][2] = {{"0", "10"}, {"-5", "10"}, {"abc", "10"}, {"", "10"}, {"8", "8"}};
    for (auto& s : sizes) {
        pugi::xml_document d;
        pugi::xml_node element = d.append_child("font");
        element.append_child("size").text().set(s[0]);
        t_font_info font;
        font.read_xml(element);
        EXPECT_EQ(font.size, std::stoi(s[1])) << s[0];
    }
}

TEST(PrintMargins, RoundTripAndOlderForm)
{
    t_print_margins m;
    EXPECT_EQ(m.top, 5);
    EXPECT_EQ(m.right_percent, 5);
    m.top = 1;
    m.bottom = 2;
    m.left = 3;
    m.right = 4;
    m.top_percent = 11;
    m.bottom_percent = 12;
    m.left_percent = 13;
    m.right_percent = 14;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("print_margins");
    m.write_xml(element);
    // Percentages come first, then absolute values, and within each group the order is top, left,
    // bottom, right.
    EXPECT_EQ(settings_element_text(element),
              "<print_margins><top_percent>11</top_percent><left_percent>13</left_percent>"
              "<bottom_percent>12</bottom_percent><right_percent>14</right_percent><top>1</top><left>3</left>"
              "<bottom>2</bottom><right>4</right></print_margins>");
    t_print_margins back;
    expect_round_trip(m, back);
    EXPECT_EQ(back.left, 3);
    EXPECT_EQ(back.right_percent, 14);

    // Older form: only the plain key, holding the percentage.
    pugi::xml_document d;
    t_print_margins older;
    older.top = 33;
    // top_percent takes the 7 while top keeps the 33 it had.
    older.read_xml(parse(d, "<print_margins><top>7</top></print_margins>"));
    EXPECT_EQ(older.top_percent, 7);
    EXPECT_EQ(older.top, 33);
    EXPECT_EQ(older.left_percent, 5);  // both keys missing: 5 and 10
    EXPECT_EQ(older.left, 10);

    pugi::xml_document e;
    t_print_margins empty;
    // An empty element resets every percentage to 5 and every absolute margin to 10.
    empty.read_xml(parse(e, "<print_margins/>"));
    EXPECT_EQ(empty.top_percent, 5);
    EXPECT_EQ(empty.bottom_percent, 5);
    EXPECT_EQ(empty.left_percent, 5);
    EXPECT_EQ(empty.right_percent, 5);
    EXPECT_EQ(empty.top, 10);
    EXPECT_EQ(empty.bottom, 10);
    EXPECT_EQ(empty.left, 10);
    EXPECT_EQ(empty.right, 10);
}

TEST(PrintMargins, UpdateFromPageSize)
{
    t_print_margins m;
    m.left_percent = 5;
    m.right_percent = 10;
    m.top_percent = 3;
    m.bottom_percent = -3;
    // Left and right scale with the first argument and top and bottom with the second, then
    // truncate: 595 * 5 / 100 = 29.75 gives 29, 595 * 10 / 100 = 59.5 gives 59, 842 * 3 / 100 =
    // 25.26 gives 25, and -25.26 gives -25.
    m.update_from_page_size(595, 842);
    EXPECT_EQ(m.left, 29);
    EXPECT_EQ(m.right, 59);
    EXPECT_EQ(m.top, 25);
    EXPECT_EQ(m.bottom, -25);  // truncated toward zero
}

TEST(StatisticsPrintOptions, DefaultsRoundTripAndMissingKeys)
{
    t_statistics_print_options o;
    EXPECT_EQ(o.title, 0);
    // Eleven keys are written; by default every one except title is on, which gives 10.
    EXPECT_EQ(o.count_selected(), 10);
    o.clear();
    EXPECT_EQ(o.count_selected(), 0);
    o.title = 1;
    o.cuts = 1;
    o.edge_bands = 1;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("s");
    o.write_xml(element);
    std::string order;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        order += std::string(c.name()) + " ";
    EXPECT_EQ(order, "utilized_parts utilized_stock garbage_waste reused_waste materials cuts misc summary title "
                     "edge_bands extra_components ");
    t_statistics_print_options back;
    expect_round_trip(o, back);
    EXPECT_EQ(back.count_selected(), 3);
    EXPECT_EQ(back.title, 1);
    EXPECT_EQ(back.misc, 0);

    // Missing keys read as 1, title included.
    pugi::xml_document d;
    t_statistics_print_options missing;
    missing.clear();
    // Reading into a cleared record sets each absent key to 1, so only cuts stays 0 and ten of the
    // eleven count.
    missing.read_xml(parse(d, "<s><cuts>0</cuts></s>"));
    EXPECT_EQ(missing.title, 1);
    EXPECT_EQ(missing.cuts, 0);
    EXPECT_EQ(missing.count_selected(), 10);
}

TEST(SheetsPrintOptions, RoundTripAndMissingKeys)
{
    t_sheets_print_options o;
    o.sheets_per_page_horizontal = 3;
    o.sheets_per_page_vertical = 2;
    o.print_magnification = 87.654321;
    o.print_only_usable_parts = 1;
    o.fill_wastes = 0;
    o.print_margins.top_percent = 9;
    o.print_margins.right = 4;
    t_sheets_print_options back;
    expect_round_trip(o, back);
    EXPECT_EQ(back.sheets_per_page_horizontal, 3);
    // The magnification keeps all six decimals through the XML text.
    EXPECT_EQ(back.print_magnification, 87.654321);
    EXPECT_EQ(back.fill_wastes, 0);
    EXPECT_EQ(back.print_margins.top_percent, 9);
    EXPECT_EQ(back.print_margins.right, 4);

    pugi::xml_document d;
    t_sheets_print_options missing = o;
    missing.read_xml(parse(d, "<print_options/>"));
    // Absent keys give 1 and 1 sheets per page, magnification 100, usable parts only 0 and fill
    // wastes 1, replacing what the copy of o held.
    EXPECT_EQ(missing.sheets_per_page_horizontal, 1);
    EXPECT_EQ(missing.sheets_per_page_vertical, 1);
    EXPECT_EQ(missing.print_magnification, 100);
    EXPECT_EQ(missing.print_only_usable_parts, 0);
    EXPECT_EQ(missing.fill_wastes, 1);
    EXPECT_EQ(missing.print_margins.top_percent, 9);  // no print_margins: unchanged
}

TEST(ShowInfo, OneDRoundTripAndAsTextWhenAbsent)
{
    t_show_info_1d s;
    // as_text defaults to 1 here, yet an element without it reads as 0.
    EXPECT_EQ(s.as_text, 1);
    s.show_part_size_1d = 0;
    s.show_customer_name_1d = 1;
    s.group_identical_parts_1d = 1;
    s.show_waste_size_1d = 1;
    t_show_info_1d back;
    expect_round_trip(s, back);
    EXPECT_EQ(back.show_part_size_1d, 0);
    EXPECT_EQ(back.show_waste_size_1d, 1);

    pugi::xml_document d;
    t_show_info_1d missing;
    missing.read_xml(parse(d, "<show_info_1d/>"));
    EXPECT_EQ(missing.as_text, 0);
    EXPECT_EQ(missing.show_part_size_1d, 1);
    EXPECT_EQ(missing.show_part_label_1d, 1);
    EXPECT_EQ(missing.show_customer_name_1d, 0);
}

TEST(ShowInfo, TwoDRoundTripAndEdgeBandWhenAbsent)
{
    t_show_info_2d s;
    // show_edge_band defaults to 1, but an element without it reads as 0, and an absent custom
    // text reads as empty.
    EXPECT_EQ(s.show_edge_band, 1);
    s.show_customer_name_2d = 1;
    s.show_edge_band = 0;
    s.show_custom_text_for_parts = 1;
    // The custom text carries markup characters and non-ASCII letters; the round trip must return
    // it unchanged, so the escaping done on write is undone on read.
    s.custom_text_for_parts = "Größe <1> & \"2\"";
    s.show_cut_length = 1;
    s.show_waste_label_2d = 1;
    t_show_info_2d back;
    expect_round_trip(s, back);
    EXPECT_STREQ(back.custom_text_for_parts.c_str(), "Größe <1> & \"2\"");
    EXPECT_EQ(back.show_cut_length, 1);

    pugi::xml_document d;
    t_show_info_2d missing = s;
    missing.show_edge_band = 1;
    missing.read_xml(parse(d, "<show_info_2d/>"));
    EXPECT_EQ(missing.show_edge_band, 0);
    EXPECT_EQ(missing.show_part_size_2d, 1);
    EXPECT_EQ(missing.show_color_pieces_2d, 1);
    EXPECT_EQ(missing.show_customer_name_2d, 0);
    EXPECT_STREQ(missing.custom_text_for_parts.c_str(), "");
}

TEST(MyCompany, RoundTripAndMissingKeys)
{
    t_my_company c;
    c.name = "Brenlow & Sons";
    c.address_line1 = "1 Main St";
    // Markup characters here and non-ASCII text in the city must come back exactly as they went
    // out.
    c.address_line2 = "Unit <4>";
    c.city = "Zürich";
    c.zip = "8000";
    c.email = "a@b.c";
    c.phone = "+41 1";
    t_my_company back;
    expect_round_trip(c, back);
    EXPECT_STREQ(back.city.c_str(), "Zürich");
    EXPECT_STREQ(back.address_line2.c_str(), "Unit <4>");

    pugi::xml_document d;
    // Reading an element that has only zip empties every other text field rather than keeping the
    // previous value; clear then empties zip too.
    back.read_xml(parse(d, "<my_company><zip>1</zip></my_company>"));
    EXPECT_STREQ(back.name.c_str(), "");
    EXPECT_STREQ(back.zip.c_str(), "1");
    back.clear();
    EXPECT_STREQ(back.zip.c_str(), "");
}
