/*
 * Exercises the project-file layer end to end. A fixture builds a complete in-memory project and
 * saves it through save_project_file. It is read back through load_project_file with different
 * section flags and null targets, and the two sides are compared field by field or by
 * re-serialising each record to compact XML. Other checks read the written XML directly with
 * pugixml for section order and absence, run the save under a comma-decimal locale, and probe
 * files for the sections they hold. The rest cover the helpers the format leans on: date text and
 * XML, save/load option defaults, file and folder helpers, and the parts-only, linear and
 * true-shape variants.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "comma_locale.h"
#include "data/adhesive_label_settings.h"
#include "data/bar.h"
#include "data/file_helpers.h"
#include "data/interface_settings_data.h"
#include "data/linear_material.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/save_load_options.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/true_shape_sheet.h"
#include "material_test_util.h"

using trevalo_test::read_bytes;
using trevalo_test::scratch_folder;
using trevalo_test::write_bytes;

namespace {

// Parses a mixed number such as "720 1/2" into a t_mixed_number. A parse failure marks the test
// failed with the offending text, but the default-constructed value is still returned and the test
// carries on.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// Prints the node and its subtree with format_raw, so no indentation or newlines are added and
// equal records give byte-identical strings; this is what lets whole records be compared with
// EXPECT_EQ.
std::string xml_text(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Compares records through their XML: any type with write_xml(node) is written under a temporary
// "record" element and returned as compact text, as done below for interface settings and adhesive
// label records.
template <class T>
std::string record_xml(const T& record)
{
    pugi::xml_document doc;
    record.write_xml(doc.append_child("record"));
    return xml_text(doc.first_child());
}

// Both sides of every parameters comparison go through this same call, so whatever write_xml
// leaves out under these flags is simply not compared.
std::string parameters_xml(const t_technical_parameters& parameters)
{
    pugi::xml_document doc;
    // The sections a project file holds: the 2-D one and the two global values.
    parameters.write_xml(doc.append_child("record"), false, true, false);
    return xml_text(doc.first_child());
}

// A small but complete project: two parts, two stock items, changed
// parameters and settings, one 2-D layout of quantity 2.
struct sample_project {
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_result_list sheets;
    t_project_info info;
    t_interface_settings_data settings;

    // The values exercise the format: fractional sizes from mixed numbers, a label holding a
    // semicolon and a space, a non-default stock priority, and one layout with two pieces and a
    // cut.
    sample_project()
    {
        t_part door;
        door.length = size_of("720 1/2");
        door.width = 396;
        door.quantity = 2;
        door.grain = 1;
        door.label = "Door; left";
        door.customer = "Smith";
        // The second side is left empty, so the round trip in the first test also covers an empty
        // value between filled ones.
        door.edge_band = t_edge_band_sides("ABS", "", "ABS", "PVC");
        t_part shelf;
        shelf.length = 564.25;
        shelf.width = 300;
        shelf.quantity = 5;
        shelf.label = "Shelf";
        parts.push_back(door);
        parts.push_back(shelf);

        t_stock_item board;
        board.length = 2800;
        board.width = 2070;
        board.quantity = 3;
        board.price = 41.5;
        board.label = "Chipboard";
        t_stock_item offcut;
        offcut.length = size_of("1200 3/8");
        offcut.width = 600;
        offcut.quantity = 1;
        offcut.priority = 1;
        stock.push_back(board);
        stock.push_back(offcut);

        // The 2-D section and one global value are changed from their defaults, so a loader that
        // dropped them would show up in the parameters_xml comparison.
        parameters.rectangular.cutter_thickness = size_of("0 1/8");
        parameters.rectangular.optimization_level = 7;
        parameters.rectangular.number_of_stages = 3;
        parameters.round_to_fractional_index = 2;

        // resize_pieces and resize_cuts size the arrays before the indexed writes below; writing
        // pieces[0] or cuts[0] without them would run past the end.
        t_sheet_result* layout = new t_sheet_result();
        layout->board.length = 2800;
        layout->board.width = 2070;
        layout->board.label = "Chipboard";
        layout->quantity = 2;
        layout->resize_pieces(2);
        layout->pieces[0].length = size_of("720 1/2");
        layout->pieces[0].width = 396;
        layout->pieces[0].bottom_x = size_of("720 1/2");
        layout->pieces[0].bottom_y = 396;
        layout->pieces[0].label = "Door; left";
        layout->pieces[0].edge_band = t_edge_band_sides("ABS", "", "ABS", "PVC");
        layout->pieces[0].row_index = 0;
        layout->pieces[1].length = 564.25;
        layout->pieces[1].width = 300;
        // bottom_x is top_x plus the length: 724 + 564.25 = 1288.25.
        layout->pieces[1].top_x = 724;
        layout->pieces[1].bottom_x = 1288.25;
        layout->pieces[1].bottom_y = 300;
        layout->pieces[1].row_index = 1;
        layout->resize_cuts(1);
        // A single vertical cut at x 722, between the door's right edge at 720.5 and this piece's
        // left edge at 724, running the full board width of 2070.
        layout->cuts[0].top_x = 722;
        layout->cuts[0].bottom_x = 722;
        layout->cuts[0].bottom_y = 2070;
        sheets.push_back(layout);

        info.demand_file_name = "/home/u/kitchen.xml";
        info.inventory_file_name = "/home/u/stock.xml";
        info.version = "2021.09.27.0";
        info.settings_dir = "/home/u/settings/";
        // Every field, isdst included, is set to a non-zero value, so the round trip and the isdst
        // check in the first test would notice a field that is not written or not read.
        info.creation_time.year = 121;
        info.creation_time.mon = 8;
        info.creation_time.mday = 27;
        info.creation_time.hour = 10;
        info.creation_time.min = 5;
        info.creation_time.sec = 59;
        info.creation_time.isdst = 1;
        info.comments = "first draft";

        // Three settings differ from a fresh record. The adhesive-label test relies on a fresh
        // record reading "English", which differs from the German saved here.
        settings.language = "German";
        settings.image_margin_2d = 33;
        settings.group_similar_layout = 0;
    }

    // The null arguments are the bar list, the two adhesive-label records and one further slot.
    // The first test checks that the resulting file has no linear results, no materials and no
    // adhesive labels.
    bool save(const std::string& path) const
    {
        return save_project_file(path.c_str(), &parts, &stock, &parameters, nullptr, &sheets, nullptr, &info,
                                 &settings, nullptr, nullptr);
    }
};

// ASSERT_EQ on the counts returns from this helper early, so the loop never indexes past the
// shorter list. Items are compared with their own ==.
void expect_parts_equal(const t_parts_list& a, const t_parts_list& b)
{
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i)
        EXPECT_TRUE(a.items[i] == b.items[i]) << "part " << i;
}

// Same pattern as for parts: counts first, then the items one by one.
void expect_stock_equal(const t_stock_list& a, const t_stock_list& b)
{
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i)
        EXPECT_TRUE(a.items[i] == b.items[i]) << "stock item " << i;
}

// Layouts are compared through equals with a 1e-6 tolerance for the fractional coordinates;
// quantity is checked on its own as well.
void expect_sheets_equal(const t_sheet_result_list& a, const t_sheet_result_list& b)
{
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_TRUE(a.at(i)->equals(*b.at(i), 1e-6)) << "layout " << i;
        EXPECT_EQ(a.at(i)->quantity, b.at(i)->quantity);
    }
}

// working_dir is compared too, although the fixture leaves it at its default. Creation times are
// compared through their to_text forms, and a failure prints both texts.
void expect_info_equal(const t_project_info& a, const t_project_info& b)
{
    EXPECT_STREQ(a.demand_file_name.c_str(), b.demand_file_name.c_str());
    EXPECT_STREQ(a.inventory_file_name.c_str(), b.inventory_file_name.c_str());
    EXPECT_STREQ(a.version.c_str(), b.version.c_str());
    EXPECT_STREQ(a.working_dir.c_str(), b.working_dir.c_str());
    EXPECT_STREQ(a.settings_dir.c_str(), b.settings_dir.c_str());
    EXPECT_STREQ(a.comments.c_str(), b.comments.c_str());
    EXPECT_EQ(a.creation_time.to_text() == b.creation_time.to_text(), true)
        << a.creation_time.to_text().c_str() << " vs " << b.creation_time.to_text().c_str();
}

// Returns a heap bar of quantity 1 whose pointer the caller's list then holds; delete_bars frees
// it.
t_bar* bar_of(double length)
{
    t_bar* bar = new t_bar();
    bar->length = length;
    bar->quantity = 1;
    return bar;
}

// The list stores items untyped, so the cast back to t_bar* is needed for delete to run the bar's
// destructor. clear comes after the loop because the walk follows the next links.
void delete_bars(t_list& bars)
{
    for (t_list_node* node = bars.head; node != nullptr; node = node->next)
        delete static_cast<t_bar*>(node->item);
    bars.clear();
}

}  // namespace

// load_project_file takes each target followed by a flag choosing whether that section is read.
// The null target with false is a section this project does not use, and the last three pointers
// are the demand and inventory label records and the project information.
TEST(ProjectFile, RoundTripWithEverySectionTheApplicationWrites)
{
    scratch_folder folder("project");
    const std::string path = folder / "kitchen.xml";
    sample_project saved;
    ASSERT_TRUE(saved.save(path));

    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_result_list sheets;
    sheets.push_back(new t_sheet_result());  // replaced by the load
    t_list bars;
    bars.push_back(bar_of(6000));            // emptied by the load
    t_interface_settings_data settings;
    t_project_info info;
    // The interface flag without label records must not touch them.
    ASSERT_TRUE(load_project_file(path.c_str(), &parts, true, &stock, true, &parameters, true, nullptr, false,
                                  &sheets, true, &bars, true, &settings, true, nullptr, nullptr, &info));

    expect_parts_equal(parts, saved.parts);
    expect_stock_equal(stock, saved.stock);
    EXPECT_EQ(parameters_xml(parameters), parameters_xml(saved.parameters));
    // The placeholder layout pushed before the load is gone: the count matches the single saved
    // layout.
    expect_sheets_equal(sheets, saved.sheets);
    EXPECT_EQ(record_xml(settings), record_xml(saved.settings));
    expect_info_equal(info, saved.info);
    // The bar list held one entry before loading. Reading with its flag set, from a file without
    // linear results, leaves it empty.
    EXPECT_EQ(bars.count, 0);

    // What the application's save leaves out.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node data = doc.child("data");
    // The fixture's save passes no materials and no bars, so neither element appears.
    EXPECT_FALSE(data.child("materials"));
    EXPECT_FALSE(data.child("results").child("linear"));
    EXPECT_TRUE(data.child("results").child("rectangular").child("sheet"));
    // Every section of the technical parameters, set or not by a run.
    EXPECT_TRUE(data.child("technical_parameters").child("linear"));
    EXPECT_TRUE(data.child("technical_parameters").child("rectangular"));
    EXPECT_TRUE(data.child("technical_parameters").child("true_shape"));
    // No label records were given to the save, so the interface settings hold no adhesive_labels
    // child.
    EXPECT_FALSE(data.child("interface_settings").child("adhesive_labels"));
    // Sections in their order, the project information directly in data.
    std::string order;
    // Collects the child element names separated by spaces, trailing space included. The expected
    // string therefore pins both the order and the absence of any other element directly under
    // data.
    for (pugi::xml_node child : data.children())
        order += std::string(child.name()) + " ";
    EXPECT_EQ(order,
              "parts stock technical_parameters interface_settings results demand_file_name "
              "inventory_file_name version working_dir settings_dir creation_time comments ");
    // isdst is checked in the raw XML as the text "1", besides the to_text comparison in the round
    // trip.
    EXPECT_STREQ(data.child("creation_time").child("isdst").text().get(), "1");
}

// Save and load run under a locale whose decimal separator is a comma, when one is available. The
// checks show that numbers are still written with a point and read back correctly.
TEST(ProjectFile, NoResultsElementWithoutLayoutsAndNumbersAlwaysWithADecimalPoint)
{
    scratch_folder folder("project");
    const std::string path = folder / "empty_results.xml";
    sample_project saved;
    saved.sheets.clear();
    // A fractional price is what a locale-dependent number format would write with a comma.
    saved.stock.items[0].price = 41.5;

    // comma_locale returns 0 when no such locale exists; the save and load then run in the current
    // locale. uselocale switches only this thread and returns the locale it replaced.
    locale_t comma = trevalo_test::comma_locale();
    locale_t previous = (locale_t)0;
    if (comma != (locale_t)0)
        previous = uselocale(comma);
    bool ok = saved.save(path);
    t_stock_list stock;
    // Only the stock is read back; every other target is null with its flag false.
    bool loaded = load_project_file(path.c_str(), nullptr, false, &stock, true, nullptr, false, nullptr, false,
                                    nullptr, false, nullptr, false, nullptr, false, nullptr, nullptr, nullptr);
    // The previous locale is restored and the comma locale freed before any ASSERT can return
    // early, so a failure cannot leave the thread switched. That is why ok and loaded are stored
    // first.
    if (comma != (locale_t)0) {
        uselocale(previous);
        freelocale(comma);
    }
    ASSERT_TRUE(ok);
    ASSERT_TRUE(loaded);
    expect_stock_equal(stock, saved.stock);
    std::string bytes = read_bytes(path);
    EXPECT_EQ(bytes.find("<results"), std::string::npos);
    // The price is written as 41.500000, with six decimals and a point, even under the comma
    // locale.
    EXPECT_NE(bytes.find("<price>41.500000</price>"), std::string::npos);

    // A 1-D list without bars writes no results either.
    t_list no_bars;
    // saved.sheets was cleared above, so neither kind of result is present here.
    ASSERT_TRUE(save_project_file(path.c_str(), &saved.parts, nullptr, nullptr, nullptr, &saved.sheets, &no_bars,
                                  nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(read_bytes(path).find("<results"), std::string::npos);
}

// Opening with only the parts chosen: the loader still empties both result lists, while the
// unchosen stock and parameters keep the values the program held.
TEST(ProjectFile, OnlyPartsChosenStillEmptiesTheResultsAndKeepsStockAndParameters)
{
    scratch_folder folder("project");
    const std::string path = folder / "p.xml";
    sample_project saved;
    ASSERT_TRUE(saved.save(path));

    sample_project current;  // what the program holds before opening
    current.parts.clear();
    // These two changes make the kept values distinguishable from what the file holds, where the
    // quantity is 3 and the level is 7.
    current.stock.items[0].quantity = 99;
    current.parameters.rectangular.optimization_level = 2;
    ASSERT_EQ(current.sheets.count(), 1);
    t_list bars;
    bars.push_back(bar_of(3000));
    bars.push_back(bar_of(6000));

    // Every flag except the parts one is false. The sheet and bar lists are still passed, and the
    // checks below show the loader empties them.
    ASSERT_TRUE(load_project_file(path.c_str(), &current.parts, true, &current.stock, false, &current.parameters,
                                  false, nullptr, false, &current.sheets, false, &bars, false, &current.settings,
                                  false, nullptr, nullptr, nullptr));
    expect_parts_equal(current.parts, saved.parts);
    EXPECT_EQ(current.sheets.count(), 0);
    EXPECT_EQ(bars.count, 0);
    EXPECT_EQ(current.stock.items[0].quantity, 99);
    EXPECT_EQ(current.parameters.rectangular.optimization_level, 2);
    EXPECT_STREQ(current.settings.language.c_str(), "German");  // not chosen, and the same anyway
}

TEST(ProjectFile, ChosenSectionsMissingFromTheFileLeaveEmptyLists)
{
    scratch_folder folder("project");
    const std::string path = folder / "parts_only.xml";
    sample_project saved;
    ASSERT_TRUE(save_project_file(path.c_str(), &saved.parts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr));
    sample_project current;
    // The parameters flag is set but the file has no parameters section; the copy lets the final
    // comparison show they stay as they were.
    t_technical_parameters before = current.parameters;
    ASSERT_TRUE(load_project_file(path.c_str(), &current.parts, true, &current.stock, true, &current.parameters,
                                  true, nullptr, false, &current.sheets, true, nullptr, false, nullptr, false,
                                  nullptr, nullptr, nullptr));
    EXPECT_EQ(current.parts.count, 2);
    // Stock was chosen but is absent from the file, so the fixture's two items are removed rather
    // than kept. The same holds for the layout.
    EXPECT_EQ(current.stock.count, 0);
    EXPECT_EQ(current.sheets.count(), 0);
    EXPECT_EQ(parameters_xml(current.parameters), parameters_xml(before));
}

TEST(ProjectFile, AdhesiveLabelsAreWrittenInsideTheInterfaceSettingsAndReadBack)
{
    scratch_folder folder("project");
    const std::string path = folder / "labels.xml";
    sample_project saved;
    // Each label record changes a field from its defaults, so the two records can be told apart
    // after reading.
    t_adhesive_label_settings demand;
    demand.num_rows = 9;
    demand.text1 = "Workshop";
    t_adhesive_label_settings inventory;
    inventory.num_cols = 4;
    // Only the interface settings and the two label records are saved.
    ASSERT_TRUE(save_project_file(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  &saved.settings, &demand, &inventory));

    t_interface_settings_data settings;
    t_adhesive_label_settings demand_read, inventory_read;
    // Only one record given: the other is not touched (no null dereference).
    ASSERT_TRUE(load_project_file(path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, false, &settings, true, &demand_read, nullptr, nullptr));
    EXPECT_EQ(record_xml(demand_read), record_xml(demand));
    // The second load passes no settings record but keeps the interface flag set; the label
    // records are still read, and this time the inventory record is filled.
    ASSERT_TRUE(load_project_file(path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, false, nullptr, true, &demand_read, &inventory_read,
                                  nullptr));
    EXPECT_EQ(record_xml(inventory_read), record_xml(inventory));

    // The interface flag clear: nothing is read.
    t_interface_settings_data untouched;
    ASSERT_TRUE(load_project_file(path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, false, &untouched, false, nullptr, nullptr, nullptr));
    // A fresh settings record holds "English". That value is still there after the load, which
    // shows the clear flag stops the read even though the file holds "German".
    EXPECT_STREQ(untouched.language.c_str(), "English");
}

TEST(ProjectFile, BarsAreWrittenOnlyWhenGivenAndBringTheLinearParameters)
{
    scratch_folder folder("project");
    const std::string path = folder / "bars.xml";
    sample_project saved;
    t_list bars;
    bars.push_back(bar_of(6000));
    bars.push_back(bar_of(3000));
    // Parameters, sheets and two bars are given; the check below confirms the written parameters
    // carry their linear section.
    ASSERT_TRUE(save_project_file(path.c_str(), nullptr, nullptr, &saved.parameters, nullptr, &saved.sheets, &bars,
                                  nullptr, nullptr, nullptr, nullptr));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_TRUE(doc.child("data").child("technical_parameters").child("linear"));

    t_list read;
    t_sheet_result_list sheets;
    // Sheets and bars are both chosen. The bars come back in their saved order, and the one saved
    // layout is read as well.
    ASSERT_TRUE(load_project_file(path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  &sheets, true, &read, true, nullptr, false, nullptr, nullptr, nullptr));
    ASSERT_EQ(read.count, 2);
    EXPECT_TRUE(static_cast<t_bar*>(read.item_at(0))->equals(*static_cast<t_bar*>(bars.item_at(0))));
    EXPECT_TRUE(static_cast<t_bar*>(read.item_at(1))->equals(*static_cast<t_bar*>(bars.item_at(1))));
    EXPECT_EQ(sheets.count(), 1);
    // Each list is freed on its own.
    delete_bars(read);
    delete_bars(bars);
}

TEST(ProjectFile, UnreadableFilesChangeNothing)
{
    scratch_folder folder("project");
    const std::string broken = folder / "broken.xml";
    // The elements are never closed, so parsing fails.
    write_bytes(broken, "<data><parts><row>");
    const std::string other_root = folder / "other.xml";
    // Well-formed, but the root is project rather than data.
    write_bytes(other_root, "<project><parts/></project>");
    sample_project current;
    for (const std::string& path : {broken, other_root, folder / "missing.xml"}) {
        EXPECT_FALSE(load_project_file(path.c_str(), &current.parts, true, &current.stock, true, &current.parameters,
                                       true, nullptr, false, &current.sheets, true, nullptr, false, nullptr, false,
                                       nullptr, nullptr, nullptr))
            << path;
        // After each failed load the fixture's two parts, two stock items and one layout are
        // unchanged.
        EXPECT_EQ(current.parts.count, 2);
        EXPECT_EQ(current.stock.count, 2);
        EXPECT_EQ(current.sheets.count(), 1);

        // The flags start at 7, so the check below shows a failed probe writes 0 into each of
        // them; the comments string, by contrast, keeps "kept".
        uint8_t flags[9];
        for (uint8_t& flag : flags)
            flag = 7;
        t_string comments("kept");
        EXPECT_FALSE(probe_project_file(path.c_str(), &flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
                                        &flags[5], &flags[6], &flags[7], &flags[8], &comments));
        for (uint8_t flag : flags)
            EXPECT_EQ(flag, 0);
        EXPECT_STREQ(comments.c_str(), "kept");
    }
}

TEST(ProjectFile, AFailedWriteIsReported)
{
    scratch_folder folder("project");
    sample_project saved;
    // The parent folder does not exist, so the file cannot be opened.
    EXPECT_FALSE(saved.save(folder / "no_such_folder/p.xml"));
    // On Linux /dev/full opens but fails writes with a no-space error, which covers a failure
    // after the open. The check is skipped where the device does not exist.
    if (trevalo_test::exists("/dev/full")) {
        EXPECT_FALSE(saved.save("/dev/full"));
    }
}

TEST(ProjectFile, ProbeSetsTheFlagsOfTheSectionsFound)
{
    scratch_folder folder("project");
    const std::string path = folder / "probe.xml";
    write_bytes(path,
                "<?xml version=\"1.0\"?>\n<data><stock/><results/><materials><linear/><edge_bands/></materials>"
                "<products/></data>");
    // The flags start at 9, so every zero checked below was written by the probe.
    uint8_t f[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    t_string comments("old");
    ASSERT_TRUE(probe_project_file(path.c_str(), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8],
                                   &comments));
    // parts, stock, parameters, results, materials, linear, edge bands, extra components, products
    const uint8_t expected[9] = {0, 1, 0, 1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f[i], expected[i]) << "flag " << i;
    // The file has no comments element, so the old text becomes empty. A failed probe, above,
    // leaves the text as it was.
    EXPECT_STREQ(comments.c_str(), "");

    sample_project saved;
    ASSERT_TRUE(saved.save(path));
    ASSERT_TRUE(probe_project_file(path.c_str(), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8],
                                   &comments));
    // The saved sample sets parts, stock, parameters and results, and nothing from the materials
    // group or products.
    const uint8_t saved_flags[9] = {1, 1, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f[i], saved_flags[i]) << "flag " << i;
    EXPECT_STREQ(comments.c_str(), "first draft");
    // Null outputs are skipped.
    EXPECT_TRUE(probe_project_file(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr));
}

TEST(ProjectInfo, ProgramVersionWinsAndMissingKeysReadEmpty)
{
    pugi::xml_document doc;
    // Both version and program_version are present; the value read is program_version's.
    ASSERT_TRUE(doc.load_string("<data><version>2020.1.1.0</version><program_version>2021.09.27.0</program_version>"
                                "<demand_file_name>a.xml</demand_file_name></data>"));
    t_project_info info;
    // These old values show that read_xml clears fields whose elements are missing rather than
    // keeping them.
    info.comments = "old";
    info.settings_dir = "old";
    info.creation_time.year = 99;
    info.read_xml(doc.child("data"));
    EXPECT_STREQ(info.version.c_str(), "2021.09.27.0");
    EXPECT_STREQ(info.demand_file_name.c_str(), "a.xml");
    EXPECT_STREQ(info.comments.c_str(), "");
    EXPECT_STREQ(info.settings_dir.c_str(), "");
    // A missing creation_time reads as seven zeros.
    EXPECT_STREQ(info.creation_time.to_text().c_str(), "0-0-0-0-0-0-0-");

    // Without program_version, the plain version element is used.
    ASSERT_TRUE(doc.load_string("<data><version>2020.1.1.0</version></data>"));
    info.read_xml(doc.child("data"));
    EXPECT_STREQ(info.version.c_str(), "2020.1.1.0");

    t_project_info copy;
    copy = info;
    // Self-assignment must leave the value intact.
    copy = copy;
    EXPECT_STREQ(copy.version.c_str(), "2020.1.1.0");
}

TEST(DateTime, NowTextAndXml)
{
    t_date_time now;
    now.set_now();
    // The bounds follow the field ranges checked here: mon from 0 to 11 and mday from 1 up.
    EXPECT_GE(now.year, 120);
    EXPECT_GE(now.mon, 0);
    EXPECT_LE(now.mon, 11);
    EXPECT_GE(now.mday, 1);

    t_date_time moment;
    moment.year = 121;
    moment.mon = 8;
    moment.mday = 27;
    moment.hour = 23;
    moment.min = 5;
    moment.sec = 9;
    moment.isdst = 1;
    // to_text joins the seven fields with "-" and ends with a trailing "-".
    EXPECT_STREQ(moment.to_text().c_str(), "121-8-27-23-5-9-1-");

    t_date_time back;
    ASSERT_TRUE(back.from_text("121-8-27-23-5-9-1-"));
    EXPECT_STREQ(back.to_text().c_str(), "121-8-27-23-5-9-1-");
    ASSERT_TRUE(back.from_text("1-2-3-4-5-6-1"));  // no seventh "-": isdst 0
    EXPECT_STREQ(back.to_text().c_str(), "1-2-3-4-5-6-0-");
    // Five fields are too few, so the read fails.
    EXPECT_FALSE(back.from_text("1-2-3-4-5"));
    EXPECT_FALSE(back.from_text(nullptr));
    // A 40-digit first field is rejected. The check that follows shows the failed reads left the
    // previous value.
    EXPECT_FALSE(back.from_text((std::string(40, '7') + "-1-2-3-4-5-6-").c_str()));
    EXPECT_STREQ(back.to_text().c_str(), "1-2-3-4-5-6-0-");

    pugi::xml_document doc;
    moment.write_xml(doc.append_child("creation_time"));
    EXPECT_EQ(xml_text(doc.first_child()),
              "<creation_time><year>121</year><mon>8</mon><mday>27</mday><hour>23</hour><min>5</min><sec>9</sec>"
              "<isdst>1</isdst></creation_time>");
    // Missing children read as 0, so only year and sec are set.
    ASSERT_TRUE(doc.load_string("<t><year>100</year><sec>3</sec></t>"));
    back.read_xml(doc.child("t"));
    EXPECT_STREQ(back.to_text().c_str(), "100-0-0-0-0-3-0-");
}

TEST(SaveLoadOptions, DefaultsChooseTheFourSectionsAndFindThem)
{
    t_save_load_options options;
    // The flags are set to 5 first, so every value checked was written by set_defaults.
    for (uint8_t& flag : options.flags)
        flag = 5;
    options.set_defaults();
    // Two halves of eight, each with its first four flags set and the rest clear.
    const uint8_t expected[16] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(options.flags[i], expected[i]) << i;
        // set_defaults also leaves the global g_save_load_options with the same values.
        EXPECT_EQ(g_save_load_options.flags[i], expected[i]) << i;
    }
}

TEST(FileHelpers, SizeFoldersAndPlainNames)
{
    scratch_folder folder("helpers");
    write_bytes(folder / "five", "12345");
    EXPECT_EQ(file_size((folder / "five").c_str()), 5u);
    // A missing file and a null path both report 0, so a size of 0 does not tell an empty file
    // from an error.
    EXPECT_EQ(file_size((folder / "none").c_str()), 0u);
    EXPECT_EQ(file_size(nullptr), 0u);

    EXPECT_TRUE(is_directory(folder.path().c_str()));
    EXPECT_FALSE(is_directory((folder / "five").c_str()));
    EXPECT_FALSE(is_directory((folder / "none").c_str()));

    const std::string made = folder / "made";
    // The umask is pinned to 022 so the created mode is predictable, and it is restored straight
    // away, before any ASSERT can return.
    mode_t old_mask = umask(022);
    bool ok = make_directory(made.c_str());
    umask(old_mask);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(is_directory(made.c_str()));
    struct stat info;
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);  // 0777 under the umask 022
    // make_directory fails when the path exists. It does not create missing parents either: a/b
    // fails because a is absent.
    EXPECT_FALSE(make_directory(made.c_str()));  // exists already
    EXPECT_FALSE(make_directory((folder / "a/b").c_str()));

    // Names with a space or an extension pass. "..hidden" fails, as does "a..b" below: a ".."
    // anywhere rejects the name.
    for (const char* name : {"ABS", "Oak 18mm", "photo.png", "..hidden"})
        EXPECT_EQ(is_plain_entry_name(name), std::string(name) != "..hidden") << name;
    // Rejected: empty, dot names, any slash or backslash, and a control character such as a tab.
    for (const char* name : {"", ".", "..", "../x", "a/b", "/etc", "a\\b", "\\x", "x/..", "a..b", "tab\there"})
        EXPECT_FALSE(is_plain_entry_name(name)) << name;
    EXPECT_FALSE(is_plain_entry_name(nullptr));
}

TEST(ProjectFileVariants, PartsFileLinearAndTrueShapeForms)
{
    scratch_folder folder("project");
    sample_project saved;

    const std::string parts_path = folder / "parts.xml";
    // A successful save sets the list's saved flag to 1, and loading sets it too. A failed save
    // puts it back to 0.
    ASSERT_TRUE(save_project_parts_file(parts_path.c_str(), saved.parts));
    EXPECT_EQ(saved.parts.saved, 1);
    t_parts_list parts;
    ASSERT_TRUE(load_project_parts_file(parts_path.c_str(), parts));
    expect_parts_equal(parts, saved.parts);
    EXPECT_EQ(parts.saved, 1);
    EXPECT_FALSE(save_project_parts_file((folder / "none/p.xml").c_str(), parts));
    EXPECT_EQ(parts.saved, 0);

    // Linear form: materials/linear and results/linear come back.
    const std::string linear_path = folder / "linear.xml";
    t_linear_material_list materials;
    t_linear_material steel;
    steel.name = "steel";
    steel.oz_rotation_allowed = 0;
    // The rotation flag is set to 0 so the read-back value can be checked.
    materials.add(steel);
    t_list bars;
    bars.push_back(bar_of(6000));
    ASSERT_TRUE(save_project_file_linear(linear_path.c_str(), &saved.parts, &saved.stock, &materials,
                                         &saved.parameters, &bars, &saved.info, nullptr, nullptr, nullptr));
    t_linear_material_list materials_back;
    t_list bars_back;
    ASSERT_TRUE(load_project_file_linear(linear_path.c_str(), nullptr, false, nullptr, false, nullptr, false,
                                         &materials_back, true, &bars_back, true, nullptr, false, nullptr, nullptr));
    ASSERT_EQ(materials_back.count, 1);
    EXPECT_EQ(materials_back.items[0].oz_rotation_allowed, 0);
    ASSERT_EQ(bars_back.count, 1);
    EXPECT_TRUE(static_cast<t_bar*>(bars_back.item_at(0))->equals(*static_cast<t_bar*>(bars.item_at(0))));

    uint8_t f[9];
    ASSERT_TRUE(probe_project_file_sections(linear_path.c_str(), &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                                            &f[7], &f[8]));
    const uint8_t linear_flags[9] = {1, 1, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f[i], linear_flags[i]) << i;

    // True-shape form: the chosen sections, the sheets in their reduced form.
    const std::string shape_path = folder / "shape.xml";
    t_list true_shape_sheets;
    t_true_shape_sheet* sheet = new t_true_shape_sheet();
    sheet->material = "steel";
    sheet->quantity = 3;
    true_shape_sheets.push_back(sheet);
    // Each section is followed by whether to write it. Stock is passed with its flag false, so the
    // file has no stock, as the load below shows.
    ASSERT_TRUE(save_project_file_true_shape(shape_path.c_str(), &saved.parts, true, &saved.stock, false, nullptr,
                                             &saved.parameters, true, &saved.sheets, &bars, &true_shape_sheets, true,
                                             &saved.info, nullptr, nullptr, nullptr));
    t_sheet_result_list sheets_back;
    t_list shapes_back;
    // A placeholder shape; after the load the single entry holds the saved material and quantity.
    shapes_back.push_back(new t_true_shape_sheet());
    t_stock_list stock_back;
    // bars_back still holds the bar from the linear load. With its flag false it is emptied
    // anyway.
    ASSERT_TRUE(load_project_file_true_shape(shape_path.c_str(), nullptr, false, &stock_back, true, nullptr, false,
                                             nullptr, false, &sheets_back, true, &bars_back, false, &shapes_back,
                                             true, nullptr, false, nullptr, nullptr));
    EXPECT_EQ(stock_back.count, 0);  // not written
    EXPECT_EQ(sheets_back.count(), 1);
    EXPECT_EQ(bars_back.count, 0);   // emptied, not chosen
    ASSERT_EQ(shapes_back.count, 1);
    EXPECT_STREQ(static_cast<t_true_shape_sheet*>(shapes_back.item_at(0))->material.c_str(), "steel");
    EXPECT_EQ(static_cast<t_true_shape_sheet*>(shapes_back.item_at(0))->quantity, 3);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(shape_path.c_str()));
    EXPECT_TRUE(doc.child("data").child("technical_parameters").child("true_shape"));

    // Both shape lists hold heap sheets and are freed here with the matching cast before clearing.
    for (t_list* list : {&shapes_back, &true_shape_sheets}) {
        for (t_list_node* node = list->head; node != nullptr; node = node->next)
            delete static_cast<t_true_shape_sheet*>(node->item);
        list->clear();
    }
    delete_bars(bars);
    delete_bars(bars_back);
}
