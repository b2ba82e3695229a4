/*
 * Exercises the material lists (edge bands, sheet and bar materials, linear materials and extra
 * components) through their CSV writers, usage tallies, letter-case-blind lookup and merging, XML
 * record readers and list-file save and load. Small helpers turn text into mixed numbers and back,
 * attach pictures to records, and print a record's XML as one raw string, so two records can be
 * compared by what they write. Tests that touch files each get their own scratch folder, and the
 * CSV tests load the English UI texts first so the header names are fixed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "comma_locale.h"
#include "data/edge_band.h"
#include "data/extra_component.h"
#include "data/linear_material.h"
#include "data/sheet_material.h"
#include "lang/ui_text.h"
#include "material_test_util.h"

using trevalo_test::read_bytes;
using trevalo_test::scratch_folder;
using trevalo_test::write_bytes;

namespace {

// Parses text such as "3 1/4" into a mixed number. A parse failure is reported with the text but
// does not stop the test: the default value is returned.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Gives the canonical text form, so expectations can read "750 3/4" instead of comparing doubles.
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// The data is a fresh heap copy of the bytes, and data_length holds the byte count, so bytes with
// embedded zeros keep their full length.
t_embedded_file picture(const char* name, const std::string& bytes)
{
    t_embedded_file file;
    file.file_name = name;
    file.data = new unsigned char[bytes.size()];
    std::memcpy(file.data, bytes.data(), bytes.size());
    file.data_length = bytes.size();
    return file;
}

// Releases the record's old images array with delete[] and puts in a new one of exactly
// files.size() entries, with num_images kept in step.
template <class T>
void give_pictures(T& record, std::vector<t_embedded_file> files)
{
    delete[] record.images;
    record.num_images = (int32_t)files.size();
    record.images = new t_embedded_file[files.size()];
    for (size_t i = 0; i < files.size(); ++i)
        record.images[i] = files[i];
}

// Writes the record under a new "record" element and prints it with no indentation or newlines.
// Equal records then give byte-equal strings, which lets tests compare whole records at once.
template <class T>
std::string record_xml(const T& record)
{
    pugi::xml_document doc;
    record.write_xml(doc.append_child("record"));
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

t_edge_band band_of(const char* name, const char* quantity, const char* thickness, double price)
{
    t_edge_band band(name);
    band.quantity = size_of(quantity);
    band.thickness = size_of(thickness);
    band.price = price;
    return band;
}

// The English UI texts, set once for the CSV headers.
struct english_texts {
    // A test that holds this as a function-local static runs the loader at most once for that test
    // function.
    english_texts() { load_texts_english(); }
};

}  // namespace

// set_defaults gives two bands and sets modified to 1. Each CSV row ends in "\n", prices print
// with six decimals, and an empty label leaves the row ending in the separator.
TEST(EdgeBandList, DefaultCsvIsByteExact)
{
    static english_texts texts;
    scratch_folder folder("materials");
    t_edge_band_list list;
    list.set_defaults();
    EXPECT_EQ(list.modified, 1);
    ASSERT_TRUE(list.write_csv((folder / "bands.csv").c_str(), ';'));
    EXPECT_EQ(read_bytes(folder / "bands.csv"),
              "\xEF\xBB\xBFName;Quantity;Thickness;Price;Label\nABS;1000;2;1.000000;\nPVC;100;1;0.500000;\n");
    // The folder "missing" does not exist, so opening the file fails and write_csv must return
    // false.
    EXPECT_FALSE(list.write_csv((folder / "missing/bands.csv").c_str(), ';'));
    // On systems that have /dev/full, the file opens but every write fails. A true result here
    // would mean only a failed open is reported.
    if (trevalo_test::exists("/dev/full")) {
        EXPECT_FALSE(list.write_csv("/dev/full", ';'));
    }
}

// The default sheet list holds five entries in a fixed order. A label that contains the separator
// is written inside double quotes, and a fractional thickness is written as a mixed number.
TEST(MaterialLists, OtherCsvFormsAndDefaults)
{
    static english_texts texts;
    scratch_folder folder("materials");
    t_sheet_bar_list sheets;
    sheets.set_defaults();
    sheets.items[1].label = "raw; sanded";
    sheets.items[0].thickness = size_of("3 1/4");
    ASSERT_TRUE(sheets.write_csv((folder / "sheets.csv").c_str(), ';'));
    EXPECT_EQ(read_bytes(folder / "sheets.csv"),
              "\xEF\xBB\xBFName;Thickness;Label\nwood;3 1/4;\nMDF;2;\"raw; sanded\"\nglass;1;\npipe;20;\nmetal;1;\n");

    // Two components with different names stay as two rows. The unit column sits between quantity
    // and price.
    t_extra_component_list components;
    t_extra_component screw, nut;
    screw.set_default_screw();
    nut.set_default_nut();
    components.add_or_merge(screw);
    components.add_or_merge(nut);
    ASSERT_TRUE(components.write_csv((folder / "components.csv").c_str(), ';'));
    EXPECT_EQ(read_bytes(folder / "components.csv"),
              "\xEF\xBB\xBFName;Quantity;Measurement unit;Price;Label\nscrew m4;100;pcs;1.000000;\n"
              "nut m4;20;pcs;0.500000;\n");
}

// Top and bottom each add the part length per piece: (600 + 600) × 2 = 2400. "ABS" and "abs" merge
// into one item under the first spelling. The new item's price is 0, and tallying leaves the
// modified flag at 0.
TEST(EdgeBandList, TallyCountsLengthsForTopAndBottomAndWidthsForTheSides)
{
    t_edge_band_list tally;
    t_edge_band_sides sides("ABS", "", "abs", "");
    tally.add_part_usage(sides, t_mixed_number(600), t_mixed_number(300), 2);
    ASSERT_EQ(tally.count, 1);
    EXPECT_STREQ(tally.items[0].name.c_str(), "ABS");
    EXPECT_DOUBLE_EQ(tally.items[0].quantity.to_double(), 2400);
    EXPECT_DOUBLE_EQ(tally.items[0].price, 0);
    EXPECT_EQ(tally.modified, 0);

    // Left and right count the width; a fractional size appended as a mixed number.
    tally.add_part_usage(t_edge_band_sides("", "PVC", "", "ABS"), size_of("500 1/2"), size_of("250 1/4"), 3);
    // The sides each add the width: 250 1/4 × 3 = 750 3/4. ABS grows to 2400 + 750.75, and PVC is
    // new and prints as "750 3/4".
    ASSERT_EQ(tally.count, 2);
    EXPECT_DOUBLE_EQ(tally.items[0].quantity.to_double(), 2400 + 3 * 250.25);
    EXPECT_EQ(text_of(tally.items[1].quantity), "750 3/4");

    // An empty name adds only to a band that has an empty name.
    t_edge_band_list blank;
    // With no band named "", the four empty sides add nothing, so the list stays empty.
    blank.add_part_usage(t_edge_band_sides("", "", "", ""), t_mixed_number(600), t_mixed_number(300), 1);
    EXPECT_EQ(blank.count, 0);
    blank.append_usage(t_string(""), t_mixed_number(0));
    // Once an empty-named band exists, all four empty sides add to it: 600 + 300 + 600 + 300 =
    // 1800.
    blank.add_part_usage(t_edge_band_sides("", "", "", ""), t_mixed_number(600), t_mixed_number(300), 1);
    ASSERT_EQ(blank.count, 1);
    EXPECT_DOUBLE_EQ(blank.items[0].quantity.to_double(), 1800);
}

// Side names are looked up without regard to letter case. An empty or unknown name sets that
// side's thickness to 0, even over a preset value of 7.
TEST(EdgeBandList, LookupAddMergeAndRounding)
{
    t_edge_band_list list;
    list.set_defaults();
    t_edge_band_sides sides("pvc", "ABS", "", "unknown");
    sides.bottom_thick = 7;
    sides.right_thick = 7;
    list.lookup_thicknesses(sides);
    EXPECT_EQ(text_of(sides.top_thick), "1");
    EXPECT_EQ(text_of(sides.left_thick), "2");
    EXPECT_EQ(text_of(sides.bottom_thick), "0");
    EXPECT_EQ(text_of(sides.right_thick), "0");

    // Clearing the flag first shows that add_or_merge does not set it.
    list.modified = 0;
    // "abs" merges into the default ABS: the quantity is 1000 + 10 = 1010, and the existing
    // thickness 2 is kept rather than the incoming 5.
    list.add_or_merge(band_of("abs", "10", "5", 9));
    list.add_or_merge(band_of("Melamine", "20", "0 3/16", 2));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(text_of(list.items[0].quantity), "1010");
    EXPECT_EQ(text_of(list.items[0].thickness), "2");
    EXPECT_EQ(list.modified, 0);
    // find ignores letter case and returns the index, or -1 when no band matches.
    EXPECT_EQ(list.find(t_edge_band("MELAMINE")), 2);
    EXPECT_EQ(list.find(t_edge_band("none")), -1);

    // The thickness 3/16 rounds up to eighths: 1.5 eighths becomes 2, printed "1/4". A whole
    // thickness is left as it is. The true result reports that something changed.
    EXPECT_TRUE(list.round_up_thicknesses(8));
    EXPECT_EQ(text_of(list.items[2].thickness), "0 1/4");
    EXPECT_EQ(text_of(list.items[0].thickness), "2");
}

// The default PVC band (quantity 100, thickness 1) meets "pvc" (50, thickness 9), and the new "Oak
// veneer" carries two pictures.
TEST(EdgeBandList, MergeAddsKnownBandsAndWritesPicturesOfNewOnes)
{
    scratch_folder folder("materials");
    t_edge_band_list own;
    own.set_defaults();
    own.modified = 0;
    t_edge_band_list other;
    t_edge_band known = band_of("pvc", "50", "9", 9);
    t_edge_band fresh = band_of("Oak veneer", "30", "0 1/2", 3);
    give_pictures(fresh, {picture("oak.jpg", "JPEG"), picture("../escape.jpg", "bad")});
    other.add_or_merge(known);
    other.add_or_merge(fresh);
    other.add_or_merge(fresh);  // merged within the other list: 60

    // Merging an empty list changes nothing, so the flag stays 0.
    own.merge(t_edge_band_list(), folder.path().c_str());
    EXPECT_EQ(own.modified, 0);
    // The known band gains quantity, 100 + 50 = 150, and keeps its own thickness 1. The new band
    // is appended with its merged quantity of 60 and both picture records. Only the picture whose
    // name stays inside the folder is written to it: "../escape.jpg" is not created in the parent
    // folder.
    own.merge(other, folder.path().c_str());
    EXPECT_EQ(own.modified, 1);
    ASSERT_EQ(own.count, 3);
    EXPECT_EQ(text_of(own.items[1].quantity), "150");
    EXPECT_EQ(text_of(own.items[1].thickness), "1");
    EXPECT_STREQ(own.items[2].name.c_str(), "Oak veneer");
    EXPECT_EQ(text_of(own.items[2].quantity), "60");
    EXPECT_EQ(own.items[2].num_images, 2);
    EXPECT_EQ(read_bytes(folder / "oak.jpg"), "JPEG");
    EXPECT_FALSE(trevalo_test::exists(folder / "../escape.jpg"));

    // The count stays 3, so merging a list into itself adds no duplicate names.
    own.merge(own, nullptr);  // into itself: every quantity doubles
    EXPECT_EQ(own.count, 3);
    EXPECT_EQ(text_of(own.items[0].quantity), "2000");
}

// A copy and an assigned band both print the same XML as the original, and is_filled follows the
// source, 1 for a filled band against 0 for a default one.
TEST(EdgeBand, CopiesKeepEveryFieldAndReadsFollowTheirDefaults)
{
    t_edge_band band = band_of("ABS", "1000", "2", 1.5);
    band.label = "white";
    band.default_image_file_name = "front.png";
    give_pictures(band, {picture("front.png", "PNG")});
    t_edge_band copy(band);
    EXPECT_EQ(record_xml(copy), record_xml(band));
    EXPECT_EQ(copy.is_filled, 1);
    t_edge_band assigned;
    EXPECT_EQ(assigned.is_filled, 0);
    assigned = band;
    EXPECT_STREQ(assigned.label.c_str(), "white");
    EXPECT_EQ(record_xml(assigned), record_xml(band));
    // Self-assignment must leave every field, pictures included, as it was.
    assigned = assigned;
    EXPECT_EQ(record_xml(assigned), record_xml(band));

    pugi::xml_document doc;
    // When an element is absent, read_xml keeps name and default_image_file_name but resets label,
    // quantity and price. The images array is left alone unless an images element is present.
    ASSERT_TRUE(doc.load_string("<edge_band><thickness>1 1/2</thickness></edge_band>"));
    band.read_xml(doc.child("edge_band"));
    EXPECT_STREQ(band.name.c_str(), "ABS");                          // kept
    EXPECT_STREQ(band.default_image_file_name.c_str(), "front.png");  // kept
    EXPECT_STREQ(band.label.c_str(), "");                            // emptied
    EXPECT_EQ(text_of(band.quantity), "0");
    EXPECT_EQ(text_of(band.thickness), "1 1/2");
    EXPECT_DOUBLE_EQ(band.price, 0);
    EXPECT_EQ(band.num_images, 1);  // no "images": pictures kept

    // An empty images element clears the pictures completely: count 0 and a null array.
    ASSERT_TRUE(doc.load_string("<edge_band><images/></edge_band>"));
    band.read_xml(doc.child("edge_band"));
    EXPECT_EQ(band.num_images, 0);
    EXPECT_EQ(band.images, nullptr);

    // reset makes the band print the same as a default one and clears is_filled.
    band.reset();
    EXPECT_EQ(record_xml(band), record_xml(t_edge_band()));
    EXPECT_EQ(band.is_filled, 0);
}

// For a linear material, an absent name is kept, an absent color becomes 0, and an absent rotation
// flag becomes 1. Only oz is given here, so it alone reads 0.
TEST(MaterialRecords, ReadersOfTheOtherKinds)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<material><oz_rotation_allowed>0</oz_rotation_allowed></material>"));
    t_linear_material linear;
    linear.name = "steel";
    linear.color = 5;
    linear.ox_rotation_allowed = 0;
    linear.read_xml(doc.child("material"));
    EXPECT_STREQ(linear.name.c_str(), "steel");
    EXPECT_EQ(linear.color, 0);
    EXPECT_EQ(linear.ox_rotation_allowed, 1);
    EXPECT_EQ(linear.oy_rotation_allowed, 1);
    EXPECT_EQ(linear.oz_rotation_allowed, 0);
    // An empty flag element reads as 1, and "0x" reads its leading 0. The printed record shows the
    // fixed element order the writer uses.
    ASSERT_TRUE(doc.load_string("<material><name>alu</name><color>255</color><ox_rotation_allowed/>"
                                "<oy_rotation_allowed>0x</oy_rotation_allowed></material>"));
    linear.read_xml(doc.child("material"));
    EXPECT_EQ(record_xml(linear), "<record><name>alu</name><color>255</color><ox_rotation_allowed>1"
                                  "</ox_rotation_allowed><oy_rotation_allowed>0</oy_rotation_allowed>"
                                  "<oz_rotation_allowed>1</oz_rotation_allowed></record>");

    // Unlike the edge band, a sheet's reader empties an absent name as well as an absent label.
    // The pictures are kept because there is no images element.
    t_sheet_bar sheet("MDF");
    sheet.label = "raw";
    give_pictures(sheet, {picture("a.png", "A")});
    ASSERT_TRUE(doc.load_string("<material><thickness>18</thickness></material>"));
    sheet.read_xml(doc.child("material"));
    EXPECT_STREQ(sheet.name.c_str(), "");
    EXPECT_STREQ(sheet.label.c_str(), "");
    EXPECT_EQ(text_of(sheet.thickness), "18");
    EXPECT_EQ(sheet.num_images, 1);
    EXPECT_EQ(record_xml(sheet), "<record><name/><thickness>18</thickness><label/><default_image_file_name/>"
                                 "<images><image><data_length>1</data_length><file_name>a.png</file_name>"
                                 "<data>QQ</data></image></images></record>");

    // A component keeps an absent name and unit, resets its price to 0, empties its label, and
    // stays filled.
    t_extra_component component;
    component.set_default_screw();
    component.label = "zinc";
    ASSERT_TRUE(doc.load_string("<row><quantity>7</quantity></row>"));
    component.read_xml(doc.child("row"));
    EXPECT_STREQ(component.name.c_str(), "screw m4");
    EXPECT_STREQ(component.unit.c_str(), "pcs");
    EXPECT_DOUBLE_EQ(component.price, 0);
    EXPECT_EQ(text_of(component.quantity), "7");
    EXPECT_STREQ(component.label.c_str(), "");
    EXPECT_EQ(component.is_filled, 1);
    component.quantity = size_of("7 7/8");
    // In quarters, 7 7/8 is 31.5 quarters, which rounds down to 31, giving 7 3/4.
    EXPECT_TRUE(component.round_down_quantity(4));
    EXPECT_EQ(text_of(component.quantity), "7 3/4");
}

// The lists hold XML special characters, picture bytes that include a zero, and fractional sizes.
// All of them are saved and loaded under a comma decimal locale when one is available.
TEST(MaterialLists, ListFilesRoundTripWhateverTheLocale)
{
    scratch_folder folder("materials");
    t_edge_band_list bands;
    bands.set_defaults();
    bands.items[0].label = "white <gloss> & \"matt\"";
    bands.items[1].price = 0.125;
    give_pictures(bands.items[1], {picture("pvc.png", std::string("\0\1\2\3\377", 5))});
    t_sheet_bar_list sheets;
    sheets.set_defaults();
    sheets.items[4].thickness = size_of("1 1/16");
    t_linear_material_list linear;
    t_linear_material steel;
    steel.name = "steel";
    steel.color = 123456;
    steel.oy_rotation_allowed = 0;
    linear.add(steel);
    t_extra_component_list components;
    t_extra_component nut;
    nut.set_default_nut();
    nut.price = 0.75;
    components.add_or_merge(nut);

    // comma_locale may return 0. In that case the locale is never switched and the test runs in
    // the current one.
    locale_t comma = trevalo_test::comma_locale();
    locale_t previous = (locale_t)0;
    if (comma != (locale_t)0)
        previous = uselocale(comma);
    bool saved = bands.save_file((folder / "bands.xml").c_str()) && sheets.save_file((folder / "sheets.xml").c_str()) &&
                 linear.save_file((folder / "linear.xml").c_str()) &&
                 components.save_file((folder / "components.xml").c_str());
    t_edge_band_list bands_back;
    t_sheet_bar_list sheets_back;
    t_linear_material_list linear_back;
    t_extra_component_list components_back;
    bool loaded = bands_back.load_file((folder / "bands.xml").c_str()) &&
                  sheets_back.load_file((folder / "sheets.xml").c_str()) &&
                  linear_back.load_file((folder / "linear.xml").c_str()) &&
                  components_back.load_file((folder / "components.xml").c_str());
    // The thread's locale is restored and freed before any ASSERT, because a failing ASSERT
    // returns from the test and would leave the comma locale set.
    if (comma != (locale_t)0) {
        uselocale(previous);
        freelocale(comma);
    }
    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    // A successful save clears the modified flag that set_defaults had raised.
    EXPECT_EQ(bands.modified, 0);
    EXPECT_EQ(sheets.modified, 0);
    ASSERT_EQ(bands_back.count, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(record_xml(bands_back.items[i]), record_xml(bands.items[i]));
    ASSERT_EQ(sheets_back.count, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(record_xml(sheets_back.items[i]), record_xml(sheets.items[i]));
    ASSERT_EQ(linear_back.count, 1);
    EXPECT_EQ(record_xml(linear_back.items[0]), record_xml(steel));
    ASSERT_EQ(components_back.count, 1);
    // Component list items are pointers, unlike the items of the other lists.
    EXPECT_EQ(record_xml(*components_back.items[0]), record_xml(nut));
    // Even under the comma locale, the price is written with a dot.
    EXPECT_NE(read_bytes(folder / "components.xml").find("<price>0.750000</price>"), std::string::npos);

    std::string text = read_bytes(folder / "bands.xml");
    EXPECT_EQ(text.substr(0, 56), "<?xml version=\"1.0\"?>\n<data>\n\t<materials>\n\t\t<edge_bands>");
}

// Loading rejects a file without this list's section, unparsable XML and a missing file. A
// rejected load leaves the list's contents unchanged.
TEST(MaterialLists, ListFilesRefuseOtherFilesAndReportFailedWrites)
{
    scratch_folder folder("materials");
    write_bytes(folder / "sheets_only.xml", "<data><materials><rectangular/></materials></data>");
    write_bytes(folder / "broken.xml", "<data><materials>");
    t_edge_band_list bands;
    bands.set_defaults();
    for (const char* name : {"sheets_only.xml", "broken.xml", "missing.xml"})
        EXPECT_FALSE(bands.load_file((folder / name).c_str())) << name;
    EXPECT_EQ(bands.count, 2);
    // A failed save leaves the modified flag set.
    EXPECT_FALSE(bands.save_file((folder / "missing/b.xml").c_str()));
    EXPECT_EQ(bands.modified, 1);

    t_sheet_bar_list sheets;
    // For the sheet list, the same file is valid: it has its section, just no rows.
    ASSERT_TRUE(sheets.load_file((folder / "sheets_only.xml").c_str()));
    EXPECT_EQ(sheets.count, 0);

    // Reading a section without rows: the extra components get one default
    // entry, the other lists become empty.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<section/>"));
    t_extra_component_list components;
    components.read_xml(doc.child("section"));
    ASSERT_EQ(components.count, 1);
    EXPECT_STREQ(components.items[0]->name.c_str(), "");
    bands.read_xml(doc.child("section"));
    EXPECT_EQ(bands.count, 0);
    EXPECT_EQ(bands.modified, 1);  // reading leaves the flag alone
}

// add_name returns false without changing the flag when the name already exists in any letter
// case. A new name is appended and sets the flag.
TEST(SheetBarList, AddByNameIgnoresLetterCaseAndMergeSkipsKnownNames)
{
    t_sheet_bar_list list;
    list.set_defaults();
    list.modified = 0;
    EXPECT_FALSE(list.add_name(t_string("mdf")));
    EXPECT_EQ(list.modified, 0);
    EXPECT_TRUE(list.add_name(t_string("Plywood")));
    EXPECT_EQ(list.modified, 1);
    EXPECT_EQ(list.find_name(t_string("PLYWOOD")), 5);
    // add does not check names, so a second "GLASS" entry goes in.
    list.add(t_sheet_bar("GLASS"));
    EXPECT_EQ(list.count, 6);

    t_sheet_bar_list other;
    t_sheet_bar glass("glass");
    glass.thickness = 8;
    other.add(glass);
    other.add(t_sheet_bar("Acrylic"));
    // merge skips glass because the name is known, so index 2 keeps thickness 1. It appends only
    // "Acrylic".
    list.merge(other, nullptr);
    ASSERT_EQ(list.count, 7);
    EXPECT_EQ(text_of(list.items[2].thickness), "1");
    EXPECT_STREQ(list.items[6].name.c_str(), "Acrylic");

    t_sheet_bar_list copy;
    // Copy assignment carries the modified flag with it, and clear resets the flag to 0. The
    // global sheet list is untouched by all of this.
    copy = list;
    EXPECT_EQ(copy.count, 7);
    EXPECT_EQ(copy.modified, 1);
    copy.clear();
    EXPECT_EQ(copy.modified, 0);
    EXPECT_EQ(g_sheet_bar_materials.count, 0);
}

// Capacity grows in steps of ten: the first add gives room for 10, and the eleventh gives 20.
TEST(ExtraComponentList, SlotsGrowByTenAndCopiesKeepTheCapacity)
{
    t_extra_component_list list;
    for (int i = 0; i < 11; ++i) {
        t_extra_component component;
        component.name = ("part " + std::to_string(i)).c_str();
        component.quantity = i;
        list.add_or_merge(component);
        EXPECT_EQ(list.get_capacity(), i < 10 ? 10 : 20);
    }
    EXPECT_EQ(list.get_count(), 11);
    t_extra_component again;
    again.name = "PART 3";
    again.quantity = 4;
    // "PART 3" merges with "part 3" despite the letter case: 3 + 4 = 7.
    list.add_or_merge(again);
    EXPECT_EQ(list.count, 11);
    EXPECT_EQ(text_of(list.items[3]->quantity), "7");

    // The copy keeps the capacity of 20, and each of its item pointers is distinct from the
    // source's.
    t_extra_component_list copy(list);
    EXPECT_EQ(copy.count, 11);
    EXPECT_EQ(copy.capacity, 20);
    EXPECT_NE(copy.items[0], list.items[0]);
    EXPECT_EQ(copy.saved, 0);

    // Appending the list to itself doubles the count to 22, and the capacity grows to exactly 22.
    list.append_all(list);
    EXPECT_EQ(list.count, 22);
    EXPECT_EQ(list.capacity, 22);
    list.resize(5);
    EXPECT_EQ(list.count, 5);
    list.change_count(-2);
    EXPECT_EQ(list.count, 3);
    // Growing by 30 from 3 gives 33 items and a capacity of 33 + 10 = 43. The new slots hold
    // default components with empty names.
    list.change_count(30);
    EXPECT_EQ(list.count, 33);
    EXPECT_EQ(list.capacity, 43);
    EXPECT_STREQ(list.items[32]->name.c_str(), "");
    // change_count, set_count and resize clamp the count between 0 and the current capacity.
    list.change_count(-100);
    EXPECT_EQ(list.count, 0);
    list.set_count(1000);
    EXPECT_EQ(list.count, list.capacity);
    list.resize(-4);
    EXPECT_EQ(list.count, 0);

    // The array has three slots with only the first one filled. The test never frees it itself;
    // after clear, the list holds a null items pointer and capacity 0.
    t_extra_component** slots = new t_extra_component*[3]();
    slots[0] = new t_extra_component();
    slots[0]->set_default_nut();
    list.attach(slots, 1, 3);
    EXPECT_EQ(list.find_name(t_string("NUT M4")), 0);
    list.clear();
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.items, nullptr);
}
