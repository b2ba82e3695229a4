/*
 * Tests the constructor values of t_interface_layout and its XML form. write_xml adds one child
 * element per key under the given element, and its three bool arguments choose which groups of
 * keys appear; read_xml takes them back. Width lists are written as w0, w1 and so on up to their
 * count, and the tests check that neither reading nor writing goes past a list's count or
 * capacity. child_names and settings_element_text turn the output into strings, so key order and
 * content compare exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/interface_layout.h"
#include "settings_test_util.h"

namespace {

// Direct child names, each followed by a space, which is why the expected strings end in a space.
std::string child_names(pugi::xml_node element)
{
    std::string names;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        names += std::string(c.name()) + " ";
    return names;
}

template <int N>
void fill(t_column_widths<N>& list, int count, int base)
{
    // Sets count and widths base, base+1 and so on; for example, count 3 from 40 gives 40, 41, 42.
    list.count = count;
    for (int i = 0; i < count; ++i)
        list.widths[i] = base + i;
}

}  // namespace

TEST(InterfaceLayout, ConstructorValues)
{
    t_interface_layout layout;
    EXPECT_EQ(layout.two_panels, 0);
    EXPECT_EQ(layout.PartsPanelHeight, 400);
    EXPECT_EQ(layout.BasicDataWidth, 500);
    EXPECT_EQ(layout.products_panel_width, 300);
    EXPECT_EQ(layout.show_stock_priority_column, 1);
    EXPECT_EQ(layout.show_stock_price_column, 1);
    EXPECT_EQ(layout.PartsColsWidth.count, 0);
    // capacity is the fixed size of each list and differs from list to list.
    EXPECT_EQ(layout.PartsColsWidth.capacity, 23);
    EXPECT_EQ(layout.StockColsWidth.capacity, 16);
    EXPECT_EQ(layout.MaterialStatisticsColsWidth2D.capacity, 12);
    EXPECT_EQ(layout.ImportPartsColsWidth.capacity, 19);
    EXPECT_EQ(layout.OpenDemandFilterIndex, 1);
    EXPECT_EQ(layout.SaveDemandFilterIndex, 1);
    EXPECT_EQ(layout.OpenInventoryFilterIndex, 1);
}

TEST(InterfaceLayout, TwoDFlagWritesItsKeysInOrder)
{
    t_interface_layout layout;
    fill(layout.PartsColsWidth, 3, 40);
    fill(layout.CutsColsWidth2D, 2, 60);
    fill(layout.products_cols_width, 1, 7);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("interface_layout");
    // With only the second flag set, the shape, mirror and angles flags, the 1D lists,
    // ImportPartsColsWidth and ManualPolygonColsWidth are all left out.
    EXPECT_TRUE(layout.write_xml(element, false, true, false));
    EXPECT_EQ(child_names(element),
              "two_panels show_parts_index_column show_parts_use_it_column show_parts_size_columns "
              "show_parts_customer_column show_parts_color_column show_parts_edge_bands_column "
              "show_parts_grinding_column show_parts_grain_column show_stock_index_column show_stock_use_it_column "
              "show_stock_size_columns show_stock_priority_column show_stock_price_column show_stock_trim_column "
              "PartsPanelHeight BasicDataWidth products_panel_width PartsColsWidth StockColsWidth CutsColsWidth2D "
              "products_cols_width OpenDemandFilterIndex SaveDemandFilterIndex OpenInventoryFilterIndex ");
    EXPECT_EQ(settings_element_text(element.child("PartsColsWidth")),
              "<PartsColsWidth><w0>40</w0><w1>41</w1><w2>42</w2></PartsColsWidth>");
    // A list with count 0 still writes its element, with no children.
    EXPECT_EQ(settings_element_text(element.child("StockColsWidth")), "<StockColsWidth/>");

    pugi::xml_document all;
    pugi::xml_node everything = all.append_child("interface_layout");
    // Setting all three flags adds exactly those keys, each placed within the same fixed order.
    layout.write_xml(everything, true, true, true);
    EXPECT_EQ(child_names(everything),
              "two_panels show_parts_index_column show_parts_use_it_column show_parts_size_columns "
              "show_parts_shape_column show_parts_mirror_column show_parts_customer_column show_parts_color_column "
              "show_parts_angles_columns show_parts_edge_bands_column show_parts_grinding_column "
              "show_parts_grain_column show_stock_index_column show_stock_use_it_column show_stock_size_columns "
              "show_stock_shape_column show_stock_priority_column show_stock_price_column show_stock_trim_column "
              "PartsPanelHeight BasicDataWidth products_panel_width PartsColsWidth StockColsWidth "
              "DemandUtilizationColsWidth1D InventoryUtilizationColsWidth1D ReusedWasteColsWidth1D "
              "GarbageWasteColsWidth1D MaterialStatisticsColsWidth1D CutsColsWidth1D MiscelColsWidth1D "
              "GraphicColsWidth1D ImportPartsColsWidth CutsColsWidth2D products_cols_width ManualPolygonColsWidth "
              "OpenDemandFilterIndex SaveDemandFilterIndex OpenInventoryFilterIndex ");
}

TEST(InterfaceLayout, RoundTripOfTheTwoDKeys)
{
    t_interface_layout layout;
    layout.two_panels = 1;
    layout.PartsPanelHeight = 321;
    layout.BasicDataWidth = 654;
    layout.products_panel_width = 99;
    layout.show_parts_index_column = 0;
    layout.show_parts_use_it_column = 1;
    layout.show_parts_size_columns = 0;
    layout.show_parts_customer_column = 1;
    layout.show_parts_color_column = 0;
    layout.show_parts_edge_bands_column = 1;
    layout.show_parts_grinding_column = 1;
    layout.show_parts_grain_column = 1;
    layout.show_stock_index_column = 1;
    layout.show_stock_use_it_column = 0;
    layout.show_stock_size_columns = 0;
    layout.show_stock_priority_column = 0;
    layout.show_stock_price_column = 0;
    layout.show_stock_trim_column = 1;
    layout.show_parts_shape_column = 0;  // not written with the 2-D flag alone
    layout.show_parts_mirror_column = 1;
    fill(layout.PartsColsWidth, 23, 100);
    fill(layout.StockColsWidth, 16, 200);
    fill(layout.DiagramColsWidth2D, 8, 300);
    fill(layout.misc_extra_stats_cols_width, 2, 400);
    layout.OpenDemandFilterIndex = 3;
    layout.SaveDemandFilterIndex = 2;
    layout.OpenInventoryFilterIndex = 0;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("interface_layout");
    layout.write_xml(element, false, true, false);

    t_interface_layout back;
    // back's lists get the same counts first, because reading fills only entries below a list's
    // current count.
    fill(back.PartsColsWidth, 23, 0);
    fill(back.StockColsWidth, 16, 0);
    fill(back.DiagramColsWidth2D, 8, 0);
    fill(back.misc_extra_stats_cols_width, 2, 0);
    back.read_xml(element);
    pugi::xml_document again;
    back.write_xml(again.append_child("interface_layout"), false, true, false);
    // Writing the same text back shows that every key written was read into its field.
    EXPECT_EQ(settings_element_text(again.first_child()), settings_element_text(element));
    // The last entries are 100 + 22 and 300 + 7.
    EXPECT_EQ(back.PartsColsWidth.widths[22], 122);
    EXPECT_EQ(back.DiagramColsWidth2D.widths[7], 307);
    // Keys missing from a 2-D file take their fixed values.
    EXPECT_EQ(back.show_parts_shape_column, 1);
    EXPECT_EQ(back.show_parts_mirror_column, 0);
    EXPECT_EQ(back.show_stock_shape_column, 1);
    EXPECT_EQ(back.show_parts_angles_columns, 1);
}

TEST(InterfaceLayout, WidthListsNeverTakeMoreThanTheirCount)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<interface_layout><PartsColsWidth><w0>1</w0><w1>2</w1><w2>3</w2><w3>4</w3>"
                                "<w99>9</w99></PartsColsWidth><StockColsWidth><w1>8</w1></StockColsWidth>"
                                "<MiscelColsWidth2D><w0>5</w0><w1>6</w1><w2>7</w2></MiscelColsWidth2D>"
                                "</interface_layout>"));
    t_interface_layout layout;
    fill(layout.PartsColsWidth, 2, 50);
    fill(layout.StockColsWidth, 3, 70);
    layout.MiscelColsWidth2D.count = 99;  // a count past the capacity is never followed
    layout.PartsPanelHeight = 12;
    layout.read_xml(doc.first_child());
    // Reading never changes a count, so the list keeps 2 entries and w2, w3 and w99 are ignored.
    EXPECT_EQ(layout.PartsColsWidth.count, 2);
    EXPECT_EQ(layout.PartsColsWidth.widths[0], 1);
    EXPECT_EQ(layout.PartsColsWidth.widths[1], 2);
    EXPECT_EQ(layout.PartsColsWidth.widths[2], 0);  // beyond the count: untouched
    EXPECT_EQ(layout.StockColsWidth.widths[0], 70);
    EXPECT_EQ(layout.StockColsWidth.widths[1], 8);
    // Entries missing from the XML keep their earlier values: 70 and 72 from fill.
    EXPECT_EQ(layout.StockColsWidth.widths[2], 72);
    // Only two entries are read, the list's capacity, even though the count says 99 and the XML
    // has three.
    EXPECT_EQ(layout.MiscelColsWidth2D.widths[0], 5);
    EXPECT_EQ(layout.MiscelColsWidth2D.widths[1], 6);
    EXPECT_EQ(layout.PartsPanelHeight, 12);  // missing: unchanged
    EXPECT_EQ(layout.two_panels, 0);

    // Writing such a list also stops at the capacity.
    pugi::xml_document out;
    pugi::xml_node element = out.append_child("interface_layout");
    layout.write_xml(element, false, true, false);
    EXPECT_EQ(settings_element_text(element.child("MiscelColsWidth2D")),
              "<MiscelColsWidth2D><w0>5</w0><w1>6</w1></MiscelColsWidth2D>");
}
