/*
 * Tests for saving and loading the interface settings as XML, and for the XML forms of the column
 * index records, the DXF export options and the adhesive label settings. Most tests change a
 * record away from its defaults, write it to a temporary file or a pugixml element, and read it
 * into a fresh record. They then compare either the values or the text written a second time. The
 * loader tests pin down which values are kept, which are reset and which files are refused when
 * elements are absent, malformed or out of range.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "comma_locale.h"
#include "data/adhesive_label_settings.h"
#include "data/dxf_export_options.h"
#include "data/interface_settings.h"
#include "settings_test_util.h"

namespace {

// Each test gets its own record in a unique_ptr, so it is destroyed when the test ends.
std::unique_ptr<t_interface_settings> new_settings() { return std::unique_ptr<t_interface_settings>(new t_interface_settings); }

// Replaces the order with the given entries, in the given order. clear() runs first so the order
// starts from its empty state. The array comes from new[] and is left in the order; the test never
// deletes it itself.
void set_order(t_import_order& order, std::initializer_list<int> columns)
{
    order.clear();
    order.count = (int32_t)columns.size();
    order.columns = new int32_t[columns.size()];
    int i = 0;
    for (int c : columns)
        order.columns[i++] = c;
}

// Renders an order for comparison: {4,2,-1,0} gives "[4,2,-1,0]" and a count of 0 gives "[]". A
// comma goes before every entry except the first.
std::string order_text(const t_import_order& order)
{
    std::string text = "[";
    for (int i = 0; i < order.count; ++i)
        text += (i ? "," : "") + std::to_string(order.columns[i]);
    return text + "]";
}

// Loads a document given as text into the settings; answers the loader's answer.
bool load_text(t_interface_settings& settings, const std::string& xml)
{
    // The loader reads only from a path, so the text goes through a temporary file. The file is
    // removed before returning, whatever the loader answered.
    std::string path = settings_temp_path("interface_text.xml");
    settings_write_file(path, xml);
    bool loaded = load_interface_settings_file(settings, path.c_str());
    std::remove(path.c_str());
    return loaded;
}

// Changes every value of the object away from its default.
void change_everything(t_interface_settings& s)
{
    // Most values live in the settings data. The label settings, the import orders and first_start
    // belong to the outer object.
    t_interface_settings_data& d = s.settings;
    d.language = "Français";
    d.show_info_2d.show_edge_band = 0;
    d.show_info_2d.show_cut_index = 1;
    d.show_info_2d.custom_text_for_parts = "custom";
    d.show_info_1d.as_text = 0;
    d.show_info_1d.show_waste_size_1d = 1;
    d.line_thickness_cuts = 3;
    d.line_thickness_edge_bands = 4;
    d.my_company.name = "Firma";
    d.my_company.phone = "123";
    d.font = t_font_info("Liberation Sans", 9, 1, 0);
    d.font_grid = t_font_info("Liberation Serif", 15, 0, 1);
    d.font_print = t_font_info("Liberation Mono", 8, 1, 1);
    d.group_similar_layout = 0;
    d.show_edge_band_setting_in_new_window = 1;
    d.show_trim_setting_in_new_window = 1;
    d.group_parts_after_loading_from_file = 1;
    d.show_grinding_setting_in_new_window = 1;
    d.group_identical_parts_in_a_single_row = 1;
    d.same_grinding_for_all_edges = 1;
    d.same_edge_bands_for_all_edges = 1;
    d.same_trim_for_all_edges = 1;
    d.print_options.print_magnification = 75.5;
    d.print_options.print_margins.left = 17;
    d.print_statistics_options_1d.cuts = 0;
    d.print_statistics_options_2d.title = 1;
    d.print_statistics_options_true_shape.misc = 0;
    d.print_statistics_options_extra.summary = 0;
    d.image_margin_2d = 21;
    d.image_margin_1d = 22;
    d.cell_margin = 2;
    d.design_margin = 6;
    d.mirror = 0;
    d.move_pieces = 1;
    d.display_the_size_for_small_waste = 0;
    d.image_size_to_file = 1024;
    d.save_all_images = 1;
    d.save_image_filter_index = 2;
    d.dxf_export_options.export_all_diagrams = 1;
    d.dxf_export_options.measurement_unit = 1;
    d.dxf_export_options.font_height = 12.5;
    d.dxf_export_options.sheet_layer_name = "sheets";
    s.demand_labels.num_rows = 10;
    s.demand_labels.text1 = "Ünïcode ✓";
    s.demand_labels.label_margin = 0.25;
    s.demand_labels.font = t_font_info("Liberation Sans", 7, 0, 1);
    s.inventory_labels.print_1d = 1;
    s.inventory_labels.distance_between_rows = 3;
    // The -1 entry checks that a negative column survives the round trip.
    set_order(s.import_parts_order, {4, 2, -1, 0});
    set_order(s.import_sheets_bars_order, {1});
    // 0 differs from the default of 1 checked in ConstructionDefaults.
    s.first_start = 0;
}

}  // namespace

// Column index records start at -1, except the polygon vertex columns, which start at 0 to 5. No
// layout record is attached until a test attaches one.
TEST(InterfaceSettings, ConstructionDefaults)
{
    auto s = new_settings();
    EXPECT_EQ(s->first_start, 1);
    EXPECT_EQ(s->layout, nullptr);
    EXPECT_STREQ(s->settings.language.c_str(), "English");
    EXPECT_EQ(s->settings.font_grid.size, 14);
    EXPECT_EQ(s->settings.font.size, 12);
    EXPECT_STREQ(s->settings.font_print.name, "Times New Roman");
    EXPECT_EQ(s->settings.image_size_to_file, 720);
    EXPECT_EQ(s->settings.image_margin_2d, 20);
    EXPECT_EQ(s->settings.design_margin, 5);
    EXPECT_EQ(s->import_parts_order.count, 0);
    EXPECT_EQ(s->import_parts_order.columns, nullptr);
    EXPECT_EQ(s->parts_columns[0].Length, -1);
    EXPECT_EQ(s->parts_columns[3].Color, -1);
    EXPECT_EQ(s->stock_columns[2].Price, -1);
    EXPECT_EQ(s->statistics_columns[1].columns[8], -1);
    EXPECT_EQ(s->material_statistics_columns[2].field_7, -1);
    EXPECT_EQ(s->summary_statistics_columns[0].field_5, -1);
    EXPECT_EQ(s->polygon_vertex_columns.vertex_x, 0);
    EXPECT_EQ(s->polygon_vertex_columns.arc_center_y, 5);
    EXPECT_EQ(g_interface_settings.first_start, 1);
}

// The layout record lives on the stack and is reached only through the settings' pointer. Both
// pointers are cleared at the end, so neither settings object is left pointing at a layout that is
// destroyed before it.
TEST(InterfaceSettings, FullFileRoundTrip)
{
    auto s = new_settings();
    t_interface_layout layout;
    layout.PartsColsWidth.count = 2;
    layout.PartsColsWidth.widths[0] = 33;
    layout.PartsColsWidth.widths[1] = 44;
    layout.BasicDataWidth = 777;
    s->layout = &layout;
    change_everything(*s);
    std::string path = settings_temp_path("interface_full.xml");
    ASSERT_TRUE(save_interface_settings_file(*s, path.c_str(), false, true, false));
    std::string written = settings_file_bytes(path);

    // The file's top level, in order.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(written.c_str()));
    std::string top;
    for (pugi::xml_node c = doc.child("data").first_child(); c; c = c.next_sibling())
        top += std::string(c.name()) + " ";
    // The top-level children must appear in exactly this order, and adhesive_labels must close the
    // interface_settings element.
    EXPECT_EQ(top, "interface_settings interface_layout columns first_start ");
    EXPECT_STREQ(doc.child("data").child("interface_settings").last_child().name(), "adhesive_labels");
    // The file must begin with the declaration and tab indentation, and line_thickness_cuts must
    // be the first child of interface_settings.
    EXPECT_EQ(written.find("<?xml version=\"1.0\"?>\n<data>\n\t<interface_settings>\n\t\t<line_thickness_cuts>3"), 0u);

    auto back = new_settings();
    t_interface_layout back_layout;
    back_layout.PartsColsWidth.count = 2;
    back->layout = &back_layout;
    ASSERT_TRUE(load_interface_settings_file(*back, path.c_str()));
    std::string path_again = settings_temp_path("interface_again.xml");
    ASSERT_TRUE(save_interface_settings_file(*back, path_again.c_str(), false, true, false));
    // Rewriting what was loaded must give the same bytes. That proves every saved value is read
    // back, including the layout widths, import orders and first_start.
    EXPECT_EQ(settings_file_bytes(path_again), written);

    EXPECT_STREQ(back->settings.language.c_str(), "Français");
    EXPECT_STREQ(back->settings.font_grid.name, "Liberation Serif");
    EXPECT_EQ(back->settings.dxf_export_options.font_height, 12.5);
    EXPECT_STREQ(back->demand_labels.text1.c_str(), "Ünïcode ✓");
    EXPECT_EQ(back->inventory_labels.distance_between_rows, 3);
    EXPECT_EQ(order_text(back->import_parts_order), "[4,2,-1,0]");
    EXPECT_EQ(order_text(back->import_sheets_bars_order), "[1]");
    EXPECT_EQ(order_text(back->import_stock_order), "[]");
    EXPECT_EQ(back->first_start, 0);
    EXPECT_EQ(back_layout.BasicDataWidth, 777);
    EXPECT_EQ(back_layout.PartsColsWidth.widths[1], 44);
    back->layout = nullptr;
    s->layout = nullptr;
    std::remove(path.c_str());
    std::remove(path_again.c_str());
}

// The data file holds only the settings data. Both records are written to XML text and compared,
// rather than checked field by field.
TEST(InterfaceSettings, DataFileAloneRoundTrips)
{
    auto s = new_settings();
    change_everything(*s);
    std::string path = settings_temp_path("interface_data.xml");
    ASSERT_TRUE(save_interface_settings_data_file(s->settings, path.c_str()));
    t_interface_settings_data back;
    ASSERT_TRUE(load_interface_settings_data_file(back, path.c_str()));
    pugi::xml_document a, b;
    s->settings.write_xml(a.append_child("x"));
    back.write_xml(b.append_child("x"));
    EXPECT_EQ(settings_element_text(b.first_child()), settings_element_text(a.first_child()));
    // A file with a data root but without the settings element is refused.
    settings_write_file(path, "<data><other/></data>");
    EXPECT_FALSE(load_interface_settings_data_file(back, path.c_str()));
    std::remove(path.c_str());
}

// The expected results show the rules. Entries missing below the last one present read as -1, so
// [7,-1,9]. Child order does not matter. The array ends after the highest well-formed entry that
// is below both the count and a fixed limit. A count alone makes an empty order. Names such as i00
// or i2x are skipped. The first of two i0 entries wins.
TEST(InterfaceSettings, ImportOrdersFromAFile)
{
    struct {
        const char* element;  // the import_parts_order element
        const char* order;    // the order read
    } cases[] = {
        {"<import_parts_order><count>3</count><i0>7</i0><i2>9</i2></import_parts_order>", "[7,-1,9]"},
        {"<import_parts_order><count>2</count><i1>5</i1><i0>4</i0></import_parts_order>", "[4,5]"},
        // Bounded by the children present: a count never makes a larger array by itself.
        {"<import_parts_order><count>2000000000</count><i0>1</i0><i1>2</i1></import_parts_order>", "[1,2]"},
        {"<import_parts_order><count>5</count></import_parts_order>", "[]"},
        {"<import_parts_order><count>2</count><i0>1</i0><i5>6</i5></import_parts_order>", "[1]"},
        {"<import_parts_order><count>3</count><i00>1</i00><i2x>1</i2x><i1>3</i1></import_parts_order>", "[-1,3]"},
        {"<import_parts_order><i0>1</i0></import_parts_order>", "[]"},
        {"<import_parts_order><count>1</count><i0>8</i0><i0>9</i0></import_parts_order>", "[8]"},
        // An entry name is a number from the file too: one far past the
        // fixed limit of entries never sizes the array.
        {"<import_parts_order><count>2000000000</count><i0>1</i0><i1999999999>2</i1999999999></import_parts_order>",
         "[1]"},
        // A negative count is refused: the order stays as it was.
        {"<import_parts_order><count>-3</count><i0>1</i0></import_parts_order>", "[6,6]"},
    };
    for (auto& c : cases) {
        auto s = new_settings();
        // Both orders are filled first, so each case shows whether a load replaced an order or
        // kept it.
        set_order(s->import_parts_order, {6, 6});
        set_order(s->import_stock_order, {1, 2, 3});
        ASSERT_TRUE(load_text(*s, std::string("<data><columns>") + c.element + "</columns></data>"));
        EXPECT_EQ(order_text(s->import_parts_order), c.order) << c.element;
        EXPECT_EQ(order_text(s->import_stock_order), "[1,2,3]");  // no element: kept
    }
    // Without a columns element the orders are looked up under data itself.
    auto s = new_settings();
    ASSERT_TRUE(load_text(*s, "<data><import_stock_order><count>1</count><i0>3</i0></import_stock_order></data>"));
    EXPECT_EQ(order_text(s->import_stock_order), "[3]");
}

// All five orders are written in this fixed order, each with its count, even when empty. Entries
// are named i plus their index.
TEST(InterfaceSettings, ImportOrdersAreWrittenWithCountAndEntries)
{
    auto s = new_settings();
    set_order(s->import_edge_bands_order, {3, -1});
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("columns");
    s->write_import_orders(element);
    EXPECT_EQ(settings_element_text(element),
              "<columns><import_parts_order><count>0</count></import_parts_order>"
              "<import_stock_order><count>0</count></import_stock_order>"
              "<import_edge_bands_order><count>2</count><i0>3</i0><i1>-1</i1></import_edge_bands_order>"
              "<import_extra_components_order><count>0</count></import_extra_components_order>"
              "<import_sheets_bars_order><count>0</count></import_sheets_bars_order></columns>");
    // init_columns resets every order to a count of 0 with no array.
    s->init_columns();
    EXPECT_EQ(s->import_edge_bands_order.count, 0);
    EXPECT_EQ(s->import_edge_bands_order.columns, nullptr);
}

// The cases show that any first_start above 0 reads as 1. Zero, negatives and text that is not a
// number read as 0. The preset 7 makes sure each case writes a value.
TEST(InterfaceSettings, FirstStartLanguageAndMissingParts)
{
    struct {
        const char* text;
        int first_start;
    } cases[] = {{"5", 1}, {"1", 1}, {"0", 0}, {"-2", 0}, {"x", 0}};
    for (auto& c : cases) {
        auto s = new_settings();
        s->first_start = 7;
        ASSERT_TRUE(load_text(*s, std::string("<data><first_start>") + c.text + "</first_start></data>"));
        EXPECT_EQ(s->first_start, c.first_start) << c.text;
    }

    auto s = new_settings();
    t_interface_layout layout;
    layout.PartsPanelHeight = 123;
    s->layout = &layout;
    s->settings.language = "German";
    s->settings.image_margin_2d = 44;
    s->settings.image_size_to_file = 99;
    s->settings.font.set_name("Kept Face");
    s->demand_labels.num_rows = 42;
    // An empty interface_settings element treats fields differently. The language returns to
    // English and image_size_to_file takes 720, while image_margin_2d and the font name keep their
    // values.
    ASSERT_TRUE(load_text(*s, "<data><interface_settings/></data>"));
    EXPECT_STREQ(s->settings.language.c_str(), "English");
    EXPECT_EQ(s->settings.image_margin_2d, 44);     // kept when absent
    EXPECT_EQ(s->settings.image_size_to_file, 720);  // its value when absent
    EXPECT_STREQ(s->settings.font.name, "Kept Face");
    EXPECT_EQ(s->demand_labels.num_rows, 42);  // no adhesive_labels: unchanged
    EXPECT_EQ(layout.PartsPanelHeight, 123);   // no interface_layout: unchanged
    EXPECT_EQ(s->first_start, 1);

    // A layout element is read only while a layout record is attached.
    s->layout = nullptr;
    // With no layout attached, the interface_layout element is skipped and the record keeps 123.
    // Once a layout is attached again, the same file sets 5.
    ASSERT_TRUE(load_text(*s, "<data><interface_layout><PartsPanelHeight>5</PartsPanelHeight></interface_layout></data>"));
    EXPECT_EQ(layout.PartsPanelHeight, 123);
    s->layout = &layout;
    ASSERT_TRUE(load_text(*s, "<data><interface_layout><PartsPanelHeight>5</PartsPanelHeight></interface_layout></data>"));
    EXPECT_EQ(layout.PartsPanelHeight, 5);
    s->layout = nullptr;
}

TEST(InterfaceSettings, LoaderRefusesBadFilesAndChangesNothing)
{
    // Three inputs are refused: empty text, a data element that is never closed, and a root other
    // than data. In each case first_start keeps its default of 1.
    const char* bad[] = {"", "<data><first_start>0</first_start>", "<settings><first_start>0</first_start></settings>"};
    for (const char* text : bad) {
        auto s = new_settings();
        EXPECT_FALSE(load_text(*s, text)) << text;
        EXPECT_EQ(s->first_start, 1);
    }
    auto s = new_settings();
    EXPECT_FALSE(load_interface_settings_file(*s, settings_temp_path("missing.xml").c_str()));
    // Saving into a folder that does not exist fails. path_exists answers false for a null path.
    EXPECT_FALSE(save_interface_settings_file(*s, "/nonexistent-folder/interface.xml", false, true, false));
    EXPECT_FALSE(path_exists(settings_temp_path("missing.xml").c_str()));
    EXPECT_TRUE(path_exists(::testing::TempDir().c_str()));
    EXPECT_FALSE(path_exists(nullptr));
}

// Numbers must still be written with a decimal point and six decimals while a locale with a
// decimal comma is active, and must read back exactly.
TEST(InterfaceSettings, CommaLocaleStillWritesDecimalPoints)
{
    locale_t comma = trevalo_test::comma_locale();
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma";
    auto s = new_settings();
    s->settings.dxf_export_options.font_height = 12.5;
    s->demand_labels.label_margin = 0.75;
    std::string path = settings_temp_path("interface_comma.xml");
    locale_t previous = uselocale(comma);
    bool saved = save_interface_settings_file(*s, path.c_str(), false, true, false);
    auto back = new_settings();
    bool loaded = load_interface_settings_file(*back, path.c_str());
    // The previous locale is restored before any ASSERT can return from the test, so a failure
    // never leaves the comma locale active on the thread.
    uselocale(previous);
    freelocale(comma);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    std::string bytes = settings_file_bytes(path);
    EXPECT_NE(bytes.find("<font_height>12.500000</font_height>"), std::string::npos);
    EXPECT_NE(bytes.find("<label_margin>0.750000</label_margin>"), std::string::npos);
    EXPECT_EQ(back->settings.dxf_export_options.font_height, 12.5);
    EXPECT_EQ(back->demand_labels.label_margin, 0.75);
    std::remove(path.c_str());
}

TEST(ColumnIndices, XmlFormsWriteTheNamedIndices)
{
    t_summary_statistics_column_indices summary;
    summary.UtilizedSize = 0;
    summary.field_5 = 2;
    summary.RunningTime = 8;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("s");
    // Every field is written in a fixed order, starting with Index and ending with RunningTime.
    // Fields never set are written as -1.
    summary.write_xml(element);
    EXPECT_EQ(settings_element_text(element),
              "<s><Index>-1</Index><UtilizedSize>0</UtilizedSize><ReusedWaste>-1</ReusedWaste>"
              "<GarbageWaste>-1</GarbageWaste><SizeOfStock>-1</SizeOfStock><LengthOfCuts>-1</LengthOfCuts>"
              "<Price>-1</Price><CountParts>-1</CountParts><RunningTime>8</RunningTime></s>");

    t_results_column_indices results;
    pugi::xml_document r;
    ASSERT_TRUE(r.load_string("<r><Cuts>4</Cuts><Label>3</Label></r>"));
    // Only Cuts and Label are present, so every other index keeps -1.
    results.read_xml(r.first_child());
    EXPECT_EQ(results.Cuts, 4);
    EXPECT_EQ(results.Label, 3);
    EXPECT_EQ(results.Length, -1);  // only existing elements are read

    t_parts_column_indices parts;
    parts.Quantity = 2;
    parts.Color = 6;
    pugi::xml_document p;
    pugi::xml_node pe = p.append_child("p");
    parts.write_xml(pe);
    EXPECT_STREQ(pe.first_child().name(), "Index");
    EXPECT_STREQ(pe.last_child().name(), "Color");
    t_parts_column_indices parts_back;
    parts_back.read_xml(pe);
    EXPECT_EQ(parts_back.Quantity, 2);
    EXPECT_EQ(parts_back.Color, 6);

    t_polygon_vertex_column_indices vertex;
    pugi::xml_document v;
    pugi::xml_node ve = v.append_child("v");
    vertex.write_xml(ve);
    EXPECT_EQ(settings_element_text(ve),
              "<v><vertex_x>0</vertex_x><vertex_y>1</vertex_y><is_arc>2</is_arc><arc_direction>3</arc_direction>"
              "<arc_center_x>4</arc_center_x><arc_center_y>5</arc_center_y></v>");
}

// --- DXF export options ---------------------------------------------------------

TEST(DxfExportOptions, DefaultsRoundTripAndWrittenOrder)
{
    // Defaults of a new record. measurement_unit starts at 4 and font_height at 50.
    t_dxf_export_options o;
    EXPECT_EQ(o.export_customer_name, 0);
    EXPECT_EQ(o.measurement_unit, 4);
    EXPECT_EQ(o.font_height, 50.0);
    EXPECT_STREQ(o.text_layer_name.c_str(), "0");
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("dxf_export_options");
    EXPECT_TRUE(o.write_xml(element));
    // Fourteen children in this fixed order, with the height written to six decimals.
    EXPECT_EQ(settings_element_text(element),
              "<dxf_export_options><export_sheet_size>1</export_sheet_size><export_parts_size>1</export_parts_size>"
              "<export_parts_label>0</export_parts_label><export_sheet_label>1</export_sheet_label>"
              "<export_sheet>1</export_sheet><export_sheet_quantity>1</export_sheet_quantity>"
              "<measurement_unit>4</measurement_unit><font_height>50.000000</font_height>"
              "<text_layer_name>0</text_layer_name><sheet_layer_name>0</sheet_layer_name>"
              "<parts_layer_name>0</parts_layer_name><export_all_diagrams>0</export_all_diagrams>"
              "<export_all_diagrams_in_one_file>0</export_all_diagrams_in_one_file>"
              "<export_customer_name>0</export_customer_name></dxf_export_options>");
    t_dxf_export_options back;
    // The record is preset away from the defaults, so reading must overwrite every field to make
    // the rewritten text match.
    back.export_customer_name = 1;
    back.text_layer_name = "x";
    EXPECT_TRUE(back.read_xml(element));
    pugi::xml_document again;
    back.write_xml(again.append_child("dxf_export_options"));
    EXPECT_EQ(settings_element_text(again.first_child()), settings_element_text(element));

    // Values away from the defaults, including a fraction and a UTF-8 layer name, must survive a
    // write and read.
    o.export_all_diagrams_in_one_file = 1;
    o.export_parts_label = 1;
    o.measurement_unit = 6;
    o.font_height = 0.125;
    o.parts_layer_name = "Teile ü";
    pugi::xml_document d2;
    pugi::xml_node e2 = d2.append_child("dxf_export_options");
    o.write_xml(e2);
    back.read_xml(e2);
    EXPECT_EQ(back.export_all_diagrams_in_one_file, 1);
    EXPECT_EQ(back.export_parts_label, 1);
    EXPECT_EQ(back.measurement_unit, 6);
    EXPECT_EQ(back.font_height, 0.125);
    EXPECT_STREQ(back.parts_layer_name.c_str(), "Teile ü");
}

TEST(DxfExportOptions, AbsentAndOddChildren)
{
    t_dxf_export_options o;
    o.export_sheet_size = 0;
    o.export_parts_label = 1;
    o.measurement_unit = 2;
    o.sheet_layer_name = "kept?";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<dxf_export_options/>"));
    // Reading an empty element sets each field to its value for an absent element. For most fields
    // that equals the new-record default, but export_customer_name becomes 1.
    o.read_xml(doc.first_child());
    EXPECT_EQ(o.export_sheet_size, 1);
    EXPECT_EQ(o.export_parts_size, 1);
    EXPECT_EQ(o.export_sheet_label, 1);
    EXPECT_EQ(o.export_sheet, 1);
    EXPECT_EQ(o.export_sheet_quantity, 1);
    EXPECT_EQ(o.export_parts_label, 0);
    EXPECT_EQ(o.export_all_diagrams, 0);
    EXPECT_EQ(o.export_all_diagrams_in_one_file, 0);
    EXPECT_EQ(o.export_customer_name, 1);  // not the default 0
    EXPECT_EQ(o.measurement_unit, 4);
    EXPECT_EQ(o.font_height, 50.0);
    EXPECT_STREQ(o.sheet_layer_name.c_str(), "0");

    // An empty layer element gives an empty name; flags read "> 0"; a unit
    // outside 0..6 and a height not above 0 take the values of a new record.
    pugi::xml_document odd;
    ASSERT_TRUE(odd.load_string("<d><text_layer_name/><export_sheet>2</export_sheet><export_all_diagrams>-1"
                                "</export_all_diagrams><measurement_unit>9</measurement_unit>"
                                "<font_height>-3</font_height></d>"));
    o.read_xml(odd.first_child());
    EXPECT_STREQ(o.text_layer_name.c_str(), "");
    // "2" reads as 1 because flags only test for a value above 0.
    EXPECT_EQ(o.export_sheet, 1);
    EXPECT_EQ(o.export_all_diagrams, 0);
    EXPECT_EQ(o.measurement_unit, 4);
    EXPECT_EQ(o.font_height, 50.0);
    // Units 0 and 6 are kept, while -1 and 7 fall back to 4. u[1][0] - '0' turns the one-digit
    // expected text into its number, so "6" gives 6.
    const char* units[][2] = {{"0", "0"}, {"6", "6"}, {"-1", "4"}, {"7", "4"}};
    for (auto& u : units) {
        pugi::xml_document d;
        d.append_child("d").append_child("measurement_unit").text().set(u[0]);
        o.read_xml(d.first_child());
        EXPECT_EQ(o.measurement_unit, u[1][0] - '0') << u[0];
    }
    // Zero, text that is not a number, nan and inf all give the fallback height of 50.
    const char* heights[] = {"0", "abc", "nan", "inf"};
    for (const char* h : heights) {
        pugi::xml_document d;
        d.append_child("d").append_child("font_height").text().set(h);
        o.read_xml(d.first_child());
        EXPECT_EQ(o.font_height, 50.0) << h;
    }
    // set_defaults gives the new-record value of 0, unlike reading an empty element.
    o.set_defaults();
    EXPECT_EQ(o.export_customer_name, 0);
}

// --- Adhesive label settings ------------------------------------------------------

TEST(AdhesiveLabelSettings, NewRecordRoundTripsWithSixDecimals)
{
    t_adhesive_label_settings labels;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("demand_labels");
    // A new record writes font first and distance_between_rows last, with doubles to six decimals.
    // text1 is written even when it is empty.
    EXPECT_TRUE(labels.write_xml(element));
    EXPECT_STREQ(element.first_child().name(), "font");
    EXPECT_STREQ(element.last_child().name(), "distance_between_rows");
    EXPECT_STREQ(element.child("paper_top_margin_percent").text().get(), "1.000000");
    EXPECT_STREQ(element.child("label_margin").text().get(), "0.100000");
    EXPECT_TRUE(element.child("text1"));
    EXPECT_STREQ(element.child("text1").text().get(), "");

    t_adhesive_label_settings back;
    // back is preset to different values, so the read must replace them. The rewritten text must
    // then match the first.
    back.text1 = "something";
    back.print_2d = 0;
    EXPECT_TRUE(back.read_xml(element));
    EXPECT_STREQ(back.text1.c_str(), "");  // an empty text1 reads back empty
    pugi::xml_document again;
    back.write_xml(again.append_child("demand_labels"));
    EXPECT_EQ(settings_element_text(again.first_child()), settings_element_text(element));
    EXPECT_EQ(back.print_2d, 1);
    EXPECT_EQ(back.distance_between_rows, 10);
    EXPECT_EQ(back.label_margin, 0.1);
}

TEST(AdhesiveLabelSettings, EmptyElementGivesItsAbsentValues)
{
    t_adhesive_label_settings labels;
    labels.font = t_font_info("Kept", 20, 1, 1);
    labels.print_1d = 1;
    labels.show_date = 0;
    labels.text1 = "Old message";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<demand_labels/>"));
    labels.read_xml(doc.first_child());
    // A missing element takes a value that can differ from a new record. print_2d becomes 0 and
    // distance_between_rows 0, where a new record writes 1 and 10, and every margin becomes 0.
    EXPECT_EQ(labels.print_1d, 0);
    EXPECT_EQ(labels.print_2d, 0);
    EXPECT_EQ(labels.num_rows, 8);
    EXPECT_EQ(labels.num_cols, 3);
    EXPECT_EQ(labels.distance_between_rows, 0);
    double margins[] = {labels.paper_top_margin_percent, labels.paper_left_margin_percent,
                        labels.paper_right_margin_percent, labels.paper_bottom_margin_percent,
                        labels.label_margin_percent, labels.paper_top_margin, labels.paper_left_margin,
                        labels.paper_right_margin, labels.paper_bottom_margin, labels.label_margin};
    for (double m : margins)
        EXPECT_EQ(m, 0.0);
    uint8_t shows[] = {labels.show_company, labels.show_customer, labels.show_label, labels.show_size,
                       labels.show_edge_band, labels.show_material, labels.show_date, labels.show_custom_text1};
    for (uint8_t s : shows)
        EXPECT_EQ(s, 1);
    EXPECT_STREQ(labels.text1.c_str(), "");  // absent: no custom message
    EXPECT_EQ(labels.print_all_parts, 1);
    EXPECT_TRUE(labels.font == t_font_info("Kept", 20, 1, 1));  // no font element: unchanged
}

TEST(AdhesiveLabelSettings, ReadingRulesAndHugeMargins)
{
    struct {
        const char* text;
        int flag;
    } flags[] = {{"2", 1}, {"1", 1}, {"0", 0}, {"-1", 0}, {"abc", 0}};
    // Flags read as 1 for any number above 0. Zero, negatives and non-numbers read as 0.
    for (auto& f : flags) {
        pugi::xml_document d;
        d.append_child("l").append_child("show_label").text().set(f.text);
        t_adhesive_label_settings labels;
        labels.read_xml(d.first_child());
        EXPECT_EQ(labels.show_label, f.flag) << f.text;
    }
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string("<l><num_rows>abc</num_rows><num_cols>0</num_cols></l>"));
    t_adhesive_label_settings labels;
    labels.read_xml(d.first_child());
    // A num_rows that is not a number reads as 0, and a num_cols of 0 is kept rather than
    // replaced.
    EXPECT_EQ(labels.num_rows, 0);
    EXPECT_EQ(labels.num_cols, 0);

    // A margin whose text is far longer than 31 characters is written whole.
    t_adhesive_label_settings wide;
    wide.paper_left_margin = 1e30;
    wide.paper_top_margin = -1e25;
    pugi::xml_document w;
    pugi::xml_node element = w.append_child("l");
    wide.write_xml(element);
    t_adhesive_label_settings back;
    // Exact equality after reading shows the written text was not cut short. A value of 1e30
    // written to six decimals runs to 38 characters.
    back.read_xml(element);
    EXPECT_EQ(back.paper_left_margin, 1e30);
    EXPECT_EQ(back.paper_top_margin, -1e25);
}
