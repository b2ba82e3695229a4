/*
 * Tests the material library, which stores each edge band, sheet bar and extra component in a
 * folder named after the item. It also covers the usage lists, which subtract quantities and sync
 * them into the library, and the products list. save_new_to_library creates folders for new items
 * and skips folders that exist. save_all_to_library and sync_with_library write only into folders
 * that already exist. Names read from files never produce paths outside the library.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "comma_locale.h"
#include "data/edge_band.h"
#include "data/extra_component.h"
#include "data/sheet_material.h"
#include "data/usage_lists.h"
#include "material_test_util.h"

using trevalo_test::exists;
using trevalo_test::read_bytes;
using trevalo_test::scratch_folder;
using trevalo_test::write_bytes;

namespace {

t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Gives the text form as a std::string, so EXPECT_EQ compares contents.
std::string text_of(const t_mixed_number& value) { return mixed_number_to_string(value).c_str(); }

// Replaces the record's pictures with one embedded file holding a copy of the bytes. The data is
// not terminated, so its length is stored separately.
template <class T>
void give_picture(T& record, const char* name, const std::string& bytes)
{
    delete[] record.images;
    record.images = new t_embedded_file[1];
    record.num_images = 1;
    record.images[0].file_name = name;
    record.images[0].data = new unsigned char[bytes.size()];
    std::memcpy(record.images[0].data, bytes.data(), bytes.size());
    record.images[0].data_length = bytes.size();
}

t_edge_band band_of(const char* name, const char* quantity, const char* thickness, double price)
{
    t_edge_band band(name);
    band.quantity = size_of(quantity);
    band.thickness = size_of(thickness);
    band.price = price;
    return band;
}

// Every path below the folder, so that a test can show nothing else was written.
std::string listing(const std::string& folder)
{
    // The folder is quoted for the shell. The output lists "." and then every path below it, one
    // per line and sorted. If popen fails the result is empty, which fails any comparison.
    std::string command = "cd '" + folder + "' && find . | sort";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

}  // namespace

TEST(MaterialLibrary, AnEdgeBandIsWrittenIntoItsOwnFolder)
{
    scratch_folder library("library");
    t_edge_band_list list;
    t_edge_band abs = band_of("ABS", "1000 1/2", "2", 1.25);
    abs.label = "white";
    give_picture(abs, "abs.png", "PNG bytes");
    list.add_or_merge(abs);
    ASSERT_TRUE(list.save_new_to_library(library.path().c_str()));
    // Exactly one folder with the picture and the item file, and nothing else.
    EXPECT_EQ(listing(library.path()), ".\n./ABS\n./ABS/abs.png\n./ABS/edge_band.xml\n");
    EXPECT_EQ(read_bytes(library / "ABS/abs.png"), "PNG bytes");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((library / "ABS/edge_band.xml").c_str()));
    pugi::xml_node element = doc.child("data").child("edge_band");
    EXPECT_STREQ(element.child("name").text().get(), "ABS");
    EXPECT_STREQ(element.child("quantity").text().get(), "1000 1/2");
    // Prices are written to six decimals, and quantities in mixed-number form.
    EXPECT_STREQ(element.child("price").text().get(), "1.250000");
    EXPECT_TRUE(element.child("images").child("image"));

    t_edge_band back;
    ASSERT_TRUE(back.load_from_library_folder((library / "ABS/").c_str(), "ABS"));
    EXPECT_EQ(back.is_filled, 1);
    EXPECT_EQ(text_of(back.quantity), "1000 1/2");
    EXPECT_STREQ(back.label.c_str(), "white");
    EXPECT_EQ(back.num_images, 1);

    // The other letter case: false, but the values read are kept.
    t_edge_band other_case;
    // The folder is read even when the name is asked for in the other case. The call still answers
    // false, so a caller cannot take the values as a match.
    EXPECT_FALSE(other_case.load_from_library_folder((library / "ABS/").c_str(), "abs"));
    EXPECT_STREQ(other_case.name.c_str(), "ABS");
    EXPECT_EQ(text_of(other_case.thickness), "2");
    EXPECT_EQ(other_case.is_filled, 1);  // from reading

    EXPECT_FALSE(back.load_from_library_folder((library / "PVC/").c_str(), "PVC"));

    // A second save of new items skips the existing folder.
    list.items[0].label = "changed";
    // The folder exists, so this save skips the item and still answers true. The stored label
    // stays "white".
    EXPECT_TRUE(list.save_new_to_library(library.path().c_str()));
    ASSERT_TRUE(back.load_from_library_folder((library / "ABS/").c_str(), "ABS"));
    EXPECT_STREQ(back.label.c_str(), "white");
    // Saving all items rewrites it.
    EXPECT_TRUE(list.save_all_to_library(library.path().c_str()));
    ASSERT_TRUE(back.load_from_library_folder((library / "ABS/").c_str(), "ABS"));
    EXPECT_STREQ(back.label.c_str(), "changed");
}

TEST(MaterialLibrary, SavingNewItemsStopsMakingFoldersAfterAFailure)
{
    scratch_folder library("library");
    ::mkdir((library / "Exists").c_str(), 0777);
    write_bytes(library / "Blocked", "a file where the folder should be");
    t_sheet_bar_list list;
    for (const char* name : {"First", "", "Blocked", "Exists", "Later"})
        list.add(t_sheet_bar(name));
    // The result answers false. "Later" is never created because an earlier item failed, while
    // "Exists" was there before.
    EXPECT_FALSE(list.save_new_to_library(library.path().c_str()));
    EXPECT_EQ(listing(library.path()), ".\n./Blocked\n./Exists\n./First\n./First/sheet_bar.xml\n");
}

TEST(MaterialLibrary, NamesFromFilesNeverLeadOutOfTheLibrary)
{
    scratch_folder outer("library");
    const std::string base = outer / "lib/";
    ::mkdir(base.c_str(), 0777);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<edge_bands>"
                                "<edge_band><name>../evil</name></edge_band>"
                                "<edge_band><name>/tmp/x</name></edge_band>"
                                "<edge_band><name>a/b</name></edge_band>"
                                "<edge_band><name>..</name></edge_band>"
                                "<edge_band><name>Good</name><images><image><data_length>1</data_length>"
                                "<file_name>../../pic.png</file_name><data>QQ</data></image></images></edge_band>"
                                "</edge_bands>"));
    t_edge_band_list list;
    list.read_xml(doc.child("edge_bands"));
    // All five entries are read as they stand. Only the saves judge their names.
    ASSERT_EQ(list.count, 5);
    // Each save answers false because the bad names are refused and "Good" has no folder yet.
    EXPECT_FALSE(list.save_new_to_library(base.c_str()));
    EXPECT_FALSE(list.save_all_to_library(base.c_str()));
    ::mkdir((base + "Good").c_str(), 0777);
    // The item file is written, the picture with a path in its name is not.
    EXPECT_FALSE(list.save_all_to_library(base.c_str()));
    EXPECT_EQ(listing(outer.path()), ".\n./lib\n./lib/Good\n./lib/Good/edge_band.xml\n");
    EXPECT_FALSE(list.save_new_to_library(nullptr));
}

TEST(MaterialLibrary, SavingAllReportsMissingFoldersAndNumbersSurviveTheLocale)
{
    scratch_folder library("library");
    t_extra_component_list list;
    t_extra_component screw;
    screw.set_default_screw();
    screw.price = 0.125;
    screw.quantity = size_of("12 1/2");
    list.add_or_merge(screw);
    // save_all_to_library does not create folders, so it fails while "screw m4" has none.
    EXPECT_FALSE(list.save_all_to_library(library.path().c_str()));  // no folder "screw m4"

    locale_t comma = trevalo_test::comma_locale();
    // Without a comma locale the test still runs in the current locale, and the restore below is
    // skipped.
    locale_t previous = (locale_t)0;
    if (comma != (locale_t)0)
        previous = uselocale(comma);
    // save_new_to_library creates the folder and writes the price under a decimal comma locale.
    // The exact read of 0.125 shows a point was written.
    bool saved = list.save_new_to_library(library.path().c_str());
    t_extra_component back;
    bool loaded = back.load_from_library_folder((library / "screw m4/").c_str(), "screw m4");
    if (comma != (locale_t)0) {
        uselocale(previous);
        freelocale(comma);
    }
    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(back.price, 0.125);
    EXPECT_EQ(text_of(back.quantity), "12 1/2");
    EXPECT_STREQ(back.unit.c_str(), "pcs");
    EXPECT_TRUE(list.save_all_to_library(library.path().c_str()));
}

TEST(UsageLists, SubtractingAppendsNegativeEntriesAndMarksTheList)
{
    t_edge_band_usage_list bands;
    // The name is not in the list yet, so an entry with quantity -5 is appended. It is marked
    // unsaved and the list modified.
    bands.subtract(t_string("ABS"), t_mixed_number(5));
    ASSERT_EQ(bands.count, 1);
    EXPECT_DOUBLE_EQ(bands.items[0].quantity.to_double(), -5);
    EXPECT_EQ(bands.items[0].saved, 0);
    EXPECT_EQ(bands.modified, 1);
    bands.modified = 0;
    // The name matches ABS whatever its case, so the amount is taken off that entry, giving -10.
    // The list's modified flag stays 0.
    bands.subtract(t_string("abs"), t_mixed_number(5));
    EXPECT_EQ(bands.count, 1);
    EXPECT_DOUBLE_EQ(bands.items[0].quantity.to_double(), -10);
    EXPECT_EQ(bands.modified, 0);

    t_extra_component_usage_list components;
    components.subtract(t_string("screw"), size_of("2 1/2"));
    // The second call matches "screw" and gives -2.5 - 1 = -3.5.
    components.subtract(t_string("SCREW"), t_mixed_number(1));
    ASSERT_EQ(components.count, 1);
    EXPECT_DOUBLE_EQ(components.items[0]->quantity.to_double(), -3.5);
    EXPECT_EQ(components.modified, 1);
}

TEST(UsageLists, StorageGrowsByTenAndCopiesFollowTheirFlags)
{
    t_edge_band_usage_list bands;
    t_extra_component_usage_list components;
    t_products_list products;
    for (int i = 0; i < 11; ++i) {
        t_edge_band_usage band;
        band.name = ("band " + std::to_string(i)).c_str();
        // append answers the new count. Eleven entries make each capacity 20, which shows storage
        // grows in steps of ten.
        EXPECT_EQ(bands.append(band), i + 1);
        t_extra_component_usage component;
        component.name = band.name;
        EXPECT_EQ(components.append(component), i + 1);
        t_product product;
        product.name = band.name;
        products.add_or_merge(product);
    }
    EXPECT_EQ(bands.capacity, 20);
    EXPECT_EQ(components.capacity, 20);
    EXPECT_EQ(products.capacity, 20);
    EXPECT_EQ(products.saved, 0);

    bands.modified = 0;
    components.modified = 0;
    t_edge_band_usage_list band_copy(bands);
    t_extra_component_usage_list component_copy(components);
    t_products_list product_copy(products);
    // The band copy keeps the source's modified flag of 0. The component copy is marked modified,
    // and its items are separate objects from the source's.
    EXPECT_EQ(band_copy.count, 11);
    EXPECT_EQ(band_copy.capacity, 20);
    EXPECT_EQ(band_copy.modified, 0);
    EXPECT_EQ(component_copy.capacity, 20);
    EXPECT_EQ(component_copy.modified, 1);
    EXPECT_EQ(product_copy.capacity, 20);
    EXPECT_EQ(product_copy.saved, 0);
    EXPECT_NE(component_copy.items[0], components.items[0]);

    // Undoing an accept: the copies are assigned back.
    bands.subtract(t_string("band 0"), t_mixed_number(100));
    // Assigning the copy back undoes the subtraction of 100, and assigning a list to itself keeps
    // its eleven entries.
    bands = band_copy;
    EXPECT_DOUBLE_EQ(bands.items[0].quantity.to_double(), 0);
    components = component_copy;
    EXPECT_EQ(components.modified, 1);
    components = components;
    EXPECT_EQ(components.count, 11);
    products = product_copy;
    EXPECT_EQ(products.count, 11);

    // Merging keeps or clears saved as each list does.
    t_edge_band_usage more;
    more.name = "BAND 1";
    more.quantity = 3;
    bands.items[1].saved = 1;
    // A band merge matches names whatever their case, clears saved and leaves the quantity at 3. A
    // component merge keeps saved at 1 and adds no entry.
    bands.add_or_merge(more);
    EXPECT_EQ(bands.items[1].saved, 0);
    EXPECT_EQ(text_of(bands.items[1].quantity), "3");
    t_extra_component_usage merged;
    merged.name = "band 1";
    merged.quantity = 3;
    components.items[1]->saved = 1;
    components.add_or_merge(merged);
    EXPECT_EQ(components.items[1]->saved, 1);
    EXPECT_EQ(components.count, 11);

    bands.clear();
    // clear() frees the storage and resets modified.
    EXPECT_EQ(bands.capacity, 0);
    EXPECT_EQ(bands.modified, 0);
}

TEST(ProductsList, ReadingClearingAndRounding)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<products/>"));
    t_products_list products;
    // An empty products element still gives one entry, with an empty name and a quantity of 0.
    products.read_xml(doc.child("products"));
    ASSERT_EQ(products.count, 1);
    EXPECT_STREQ(products.items[0]->name.c_str(), "");
    EXPECT_EQ(text_of(products.items[0]->quantity), "0");

    t_products_list empty;
    // A new list counts as saved. Clearing an empty list keeps that, while clearing a list with
    // entries marks it unsaved.
    EXPECT_EQ(empty.saved, 1);
    empty.clear();
    EXPECT_EQ(empty.saved, 1);
    products.saved = 1;
    products.clear();
    EXPECT_EQ(products.saved, 0);

    ASSERT_TRUE(doc.load_string("<products><row><name>hinge</name><quantity>2 3/16</quantity></row>"
                                "<row><name>knob</name></row></products>"));
    products.read_xml(doc.child("products"));
    ASSERT_EQ(products.count, 2);
    // A row without a quantity reads as 1.
    EXPECT_EQ(text_of(products.items[1]->quantity), "1");
    pugi::xml_document out;
    products.write_xml(out.append_child("products"));
    t_products_list back;
    back.read_xml(out.child("products"));
    EXPECT_EQ(text_of(back.items[0]->quantity), "2 3/16");

    products.saved = 1;
    // Rounding up to quarters turns 2 3/16 into 2 1/4, answers true and marks the list unsaved.
    EXPECT_TRUE(products.round_up_quantities(4));
    EXPECT_EQ(text_of(products.items[0]->quantity), "2 1/4");
    EXPECT_EQ(products.saved, 0);
    // Appending the list to itself doubles it from 2 entries to 4. find locates knob at index 1.
    products.append_all(products);
    EXPECT_EQ(products.count, 4);
    EXPECT_EQ(products.capacity, 4);
    EXPECT_EQ(products.find(*back.items[1]), 1);
}

TEST(UsageLists, SyncWritesChangedEntriesBackToTheLibrary)
{
    scratch_folder library("library");
    // A stored band with more than the usage list knows.
    t_edge_band_list stored;
    t_edge_band abs = band_of("ABS", "1000", "2", 1.5);
    abs.label = "white";
    give_picture(abs, "abs.png", "PNG");
    stored.add_or_merge(abs);
    ASSERT_TRUE(stored.save_new_to_library(library.path().c_str()));
    ::mkdir((library / "PVC").c_str(), 0777);

    t_edge_band_usage_list usage;
    t_edge_band_usage entry;
    // A usage entry loaded from the library starts saved, with the stored quantity of 1000 and
    // price of 1.5.
    ASSERT_TRUE(entry.load_from_library_folder((library / "ABS/").c_str(), "ABS"));
    EXPECT_EQ(entry.saved, 1);
    EXPECT_EQ(text_of(entry.quantity), "1000");
    EXPECT_DOUBLE_EQ(entry.price, 1.5);
    usage.append(entry);
    usage.subtract(t_string("abs"), t_mixed_number(240));
    // abs takes 240 off the ABS entry, leaving 760. PVC is new, so it is appended at -30.
    usage.subtract(t_string("PVC"), t_mixed_number(30));

    // Nothing happens while the list is unmodified, even with unsaved entries.
    usage.modified = 0;
    // With modified at 0, sync writes nothing and answers true, even though entries are unsaved.
    EXPECT_TRUE(usage.sync_with_library(library.path().c_str()));
    EXPECT_FALSE(exists(library / "PVC/edge_band.xml"));
    EXPECT_EQ(usage.items[0].saved, 0);

    usage.modified = 1;
    // The PVC folder was made above, so both entries can be written. Success clears modified and
    // marks each entry saved.
    ASSERT_TRUE(usage.sync_with_library(library.path().c_str()));
    EXPECT_EQ(usage.modified, 0);
    EXPECT_EQ(usage.items[0].saved, 1);
    EXPECT_EQ(usage.items[1].saved, 1);

    t_edge_band back;
    ASSERT_TRUE(back.load_from_library_folder((library / "ABS/").c_str(), "ABS"));
    // Only the quantity changed. Thickness, label and picture, which the usage entry does not
    // carry, are still in the stored file.
    EXPECT_EQ(text_of(back.quantity), "760");
    EXPECT_EQ(text_of(back.thickness), "2");
    EXPECT_DOUBLE_EQ(back.price, 1.5);
    EXPECT_STREQ(back.label.c_str(), "white");
    EXPECT_EQ(back.num_images, 1);
    ASSERT_TRUE(back.load_from_library_folder((library / "PVC/").c_str(), "PVC"));
    EXPECT_DOUBLE_EQ(back.quantity.to_double(), -30);
}

TEST(UsageLists, AFailedSyncKeepsTheEntriesUnsaved)
{
    scratch_folder library("library");
    t_extra_component_usage_list usage;
    usage.subtract(t_string("hinge"), t_mixed_number(4));      // no folder: cannot be written
    usage.subtract(t_string("../../escape"), t_mixed_number(1));  // never a path
    // One entry has no folder and the other has a name that is refused. The sync fails, the
    // entries stay unsaved, the list stays modified and nothing is written.
    EXPECT_FALSE(usage.sync_with_library(library.path().c_str()));
    EXPECT_EQ(usage.items[0]->saved, 0);
    EXPECT_EQ(usage.items[1]->saved, 0);
    EXPECT_EQ(usage.modified, 1);
    EXPECT_EQ(listing(library.path()), ".\n");

    // Once the folder exists the next sync writes the entry.
    ::mkdir((library / "hinge").c_str(), 0777);
    // Marking the bad entry saved leaves it out, so the next sync writes only hinge.
    usage.items[1]->saved = 1;  // leave the bad name out
    ASSERT_TRUE(usage.sync_with_library(library.path().c_str()));
    EXPECT_EQ(usage.modified, 0);
    t_extra_component_usage back;
    ASSERT_TRUE(back.load_from_library_folder((library / "hinge/").c_str(), "hinge"));
    EXPECT_DOUBLE_EQ(back.quantity.to_double(), -4);
    EXPECT_FALSE(back.load_from_library_folder((library / "hinge/").c_str(), "HINGE"));
    // With a null library path, the call must not answer true while leaving the list modified.
    EXPECT_FALSE(usage.sync_with_library(nullptr) && usage.modified);
}

TEST(ExtraComponentList, ProductsMissingFromTheLibraryGetFolders)
{
    scratch_folder library("library");
    ::mkdir((library / "knob").c_str(), 0777);
    t_extra_component_list list;
    t_extra_component screw;
    screw.set_default_screw();
    list.add_or_merge(screw);
    t_products_list products;
    // The duplicate "hinge" merges in the products list. "SCREW M4" matches the screw already in
    // the list whatever its case, and the empty name is skipped.
    for (const char* name : {"SCREW M4", "hinge", "", "knob", "hinge"}) {
        t_product product;
        product.name = name;
        products.add_or_merge(product);
    }
    ASSERT_TRUE(list.add_products_to_library(products, library.path().c_str()));
    // Only hinge is added and written. knob already has a folder, so it gets no item file and is
    // not added.
    ASSERT_EQ(list.count, 2);
    EXPECT_STREQ(list.items[1]->name.c_str(), "hinge");
    EXPECT_TRUE(exists(library / "hinge/extra_component.xml"));
    EXPECT_FALSE(exists(library / "knob/extra_component.xml"));

    t_products_list bad;
    t_product escape;
    escape.name = "../out";
    bad.add_or_merge(escape);
    // A product name with a path is refused. The answer is false and no folder is created.
    EXPECT_FALSE(list.add_products_to_library(bad, library.path().c_str()));
    EXPECT_EQ(listing(library.path()), ".\n./hinge\n./hinge/extra_component.xml\n./knob\n");
}
