/*
 * Keeps the main-window arrangement record and stores it in XML. The constructor sets the start-up
 * values. write_xml appends each flag, panel size and filter index under its own key, and one
 * element per width list whose children are w0, w1 and so on up to the list's count; the three
 * kind flags choose which keys go out. read_xml takes back whatever keys exist, but each list
 * takes only as many widths as its current count allows, so the program must set the counts before
 * reading. Column flags are reduced to 0 or 1 on read, with a fixed fallback per flag when a key
 * is missing.
 */
#include "data/interface_layout.h"

#include <cstdio>

#include "data/xml_io.h"

// Only the stock priority and price columns start shown. read_xml gives most flags a fallback of 1
// for a missing key, so loading a file without flags sets more flags than a fresh record holds.
t_interface_layout::t_interface_layout()
    : two_panels(0),
      PartsPanelHeight(400),
      BasicDataWidth(500),
      products_panel_width(300),
      show_parts_index_column(0),
      show_parts_grain_column(0),
      show_parts_edge_bands_column(0),
      show_parts_grinding_column(0),
      show_parts_customer_column(0),
      show_parts_use_it_column(0),
      show_parts_color_column(0),
      show_parts_angles_columns(0),
      show_parts_shape_column(0),
      show_parts_mirror_column(0),
      show_parts_size_columns(0),
      show_stock_index_column(0),
      show_stock_shape_column(0),
      show_stock_size_columns(0),
      show_stock_priority_column(1),
      show_stock_price_column(1),
      show_stock_trim_column(0),
      show_stock_use_it_column(0),
      OpenDemandFilterIndex(1),
      SaveDemandFilterIndex(1),
      OpenInventoryFilterIndex(1)
{
}

namespace {

// The count actually usable: never below 0 nor above the capacity.
template <int N>
int usable_count(const t_column_widths<N>& list)
{
    // A negative count yields 0 and a count above capacity is cut to the capacity, e.g. 30 on a
    // 23-width list gives 23, so the loops below never index past widths.
    if (list.count < 0)
        return 0;
    return list.count > N ? N : list.count;
}

template <int N>
void write_widths(pugi::xml_node parent, const char* name, const t_column_widths<N>& list)
{
    // The element is appended even when the count is 0, which leaves it empty.
    pugi::xml_node element = parent.append_child(name);
    char key[16];
    for (int i = 0; i < usable_count(list); ++i) {
        // Keys run w0, w1 and so on; 16 bytes hold the letter, the digits of any int and the
        // terminator.
        std::snprintf(key, sizeof key, "w%d", i);
        xml_append_int(element, key, list.widths[i]);
    }
}

template <int N>
void write_widths_when_used(pugi::xml_node parent, const char* name, const t_column_widths<N>& list)
{
    // Skips the element altogether for an empty list, so these callers never leave an empty width
    // element in the file.
    if (usable_count(list) != 0)
        write_widths(parent, name, list);
}

template <int N>
void read_widths(pugi::xml_node parent, const char* name, t_column_widths<N>& list)
{
    pugi::xml_node element = parent.child(name);
    // A missing element leaves every width unchanged.
    if (!element)
        return;
    char key[16];
    // The loop runs to the list's count, not to the number of children present. Surplus wN
    // children are ignored and a missing one keeps its old width, so the counts must be set before
    // reading.
    for (int i = 0; i < usable_count(list); ++i) {
        std::snprintf(key, sizeof key, "w%d", i);
        const char* text = xml_child_text(element, key);
        if (text != nullptr)
            list.widths[i] = text_to_int(text);
    }
}

void read_kept_int(pugi::xml_node e, const char* key, int32_t& value)
{
    // Unlike read_flag, a missing key leaves the value untouched instead of replacing it with a
    // fallback.
    const char* text = xml_child_text(e, key);
    if (text != nullptr)
        value = text_to_int(text);
}

uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    // Any stored value above 0 becomes 1 and anything else becomes 0; the fallback goes through
    // the same test.
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

}  // namespace

bool t_interface_layout::write_xml(pugi::xml_node e, bool with_linear, bool with_rectangular,
                                   bool with_true_shape) const
{
    // The flags only gate what is written. A key left out here falls back in read_xml to its fixed
    // value, not to what the record held before.
    xml_append_int(e, "two_panels", two_panels);
    xml_append_int(e, "show_parts_index_column", show_parts_index_column);
    xml_append_int(e, "show_parts_use_it_column", show_parts_use_it_column);
    xml_append_int(e, "show_parts_size_columns", show_parts_size_columns);
    if (with_true_shape) {
        xml_append_int(e, "show_parts_shape_column", show_parts_shape_column);
        xml_append_int(e, "show_parts_mirror_column", show_parts_mirror_column);
    }
    xml_append_int(e, "show_parts_customer_column", show_parts_customer_column);
    xml_append_int(e, "show_parts_color_column", show_parts_color_column);
    if (with_linear)
        xml_append_int(e, "show_parts_angles_columns", show_parts_angles_columns);
    if (with_rectangular) {
        xml_append_int(e, "show_parts_edge_bands_column", show_parts_edge_bands_column);
        xml_append_int(e, "show_parts_grinding_column", show_parts_grinding_column);
        xml_append_int(e, "show_parts_grain_column", show_parts_grain_column);
    }

    xml_append_int(e, "show_stock_index_column", show_stock_index_column);
    xml_append_int(e, "show_stock_use_it_column", show_stock_use_it_column);
    xml_append_int(e, "show_stock_size_columns", show_stock_size_columns);
    if (with_true_shape)
        xml_append_int(e, "show_stock_shape_column", show_stock_shape_column);
    xml_append_int(e, "show_stock_priority_column", show_stock_priority_column);
    xml_append_int(e, "show_stock_price_column", show_stock_price_column);
    xml_append_int(e, "show_stock_trim_column", show_stock_trim_column);

    xml_append_int(e, "PartsPanelHeight", PartsPanelHeight);
    xml_append_int(e, "BasicDataWidth", BasicDataWidth);
    xml_append_int(e, "products_panel_width", products_panel_width);

    // The parts and stock lists, the 1-D lists and ManualPolygonColsWidth are written even when
    // empty; the 2-D, statistics and products lists are written only when their count is non-zero.
    write_widths(e, "PartsColsWidth", PartsColsWidth);
    write_widths(e, "StockColsWidth", StockColsWidth);
    if (with_linear) {
        write_widths(e, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D);
        write_widths(e, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D);
        write_widths(e, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D);
        write_widths(e, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D);
        write_widths(e, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D);
        write_widths(e, "CutsColsWidth1D", CutsColsWidth1D);
        write_widths(e, "MiscelColsWidth1D", MiscelColsWidth1D);
        write_widths(e, "GraphicColsWidth1D", GraphicColsWidth1D);
        write_widths(e, "ImportPartsColsWidth", ImportPartsColsWidth);
    }
    if (with_rectangular) {
        write_widths_when_used(e, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D);
        write_widths_when_used(e, "InventoryUtilizationColsWidth2D", InventoryUtilizationColsWidth2D);
        write_widths_when_used(e, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D);
        write_widths_when_used(e, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D);
        write_widths_when_used(e, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D);
        write_widths_when_used(e, "CutsColsWidth2D", CutsColsWidth2D);
        write_widths_when_used(e, "MiscelColsWidth2D", MiscelColsWidth2D);
        write_widths_when_used(e, "DiagramColsWidth2D", DiagramColsWidth2D);
    }
    // These five lists are written whatever the kind flags are.
    write_widths_when_used(e, "edge_bands_stats_cols_width", edge_bands_stats_cols_width);
    write_widths_when_used(e, "extra_components_stats_cols_width", extra_components_stats_cols_width);
    write_widths_when_used(e, "misc_extra_stats_cols_width", misc_extra_stats_cols_width);
    write_widths_when_used(e, "products_cols_width", products_cols_width);
    write_widths_when_used(e, "products_PartsColsWidth", products_PartsColsWidth);
    if (with_true_shape)
        write_widths(e, "ManualPolygonColsWidth", ManualPolygonColsWidth);

    xml_append_int(e, "OpenDemandFilterIndex", OpenDemandFilterIndex);
    xml_append_int(e, "SaveDemandFilterIndex", SaveDemandFilterIndex);
    xml_append_int(e, "OpenInventoryFilterIndex", OpenInventoryFilterIndex);
    return true;
}

bool t_interface_layout::read_xml(pugi::xml_node e)
{
    // two_panels is reduced to 0 or 1, while the panel sizes and filter indices below take the
    // stored number as it stands; all of them keep their value when the key is missing.
    const char* text = xml_child_text(e, "two_panels");
    if (text != nullptr)
        two_panels = text_to_int(text) > 0 ? 1 : 0;
    read_kept_int(e, "PartsPanelHeight", PartsPanelHeight);
    read_kept_int(e, "BasicDataWidth", BasicDataWidth);
    read_kept_int(e, "products_panel_width", products_panel_width);
    read_kept_int(e, "OpenDemandFilterIndex", OpenDemandFilterIndex);
    read_kept_int(e, "SaveDemandFilterIndex", SaveDemandFilterIndex);
    read_kept_int(e, "OpenInventoryFilterIndex", OpenInventoryFilterIndex);

    // The reading order does not matter, since each list looks up its own element by name.
    read_widths(e, "PartsColsWidth", PartsColsWidth);
    read_widths(e, "StockColsWidth", StockColsWidth);
    read_widths(e, "products_cols_width", products_cols_width);
    read_widths(e, "products_PartsColsWidth", products_PartsColsWidth);
    read_widths(e, "DemandUtilizationColsWidth1D", DemandUtilizationColsWidth1D);
    read_widths(e, "InventoryUtilizationColsWidth1D", InventoryUtilizationColsWidth1D);
    read_widths(e, "ReusedWasteColsWidth1D", ReusedWasteColsWidth1D);
    read_widths(e, "GarbageWasteColsWidth1D", GarbageWasteColsWidth1D);
    read_widths(e, "MaterialStatisticsColsWidth1D", MaterialStatisticsColsWidth1D);
    read_widths(e, "CutsColsWidth1D", CutsColsWidth1D);
    read_widths(e, "MiscelColsWidth1D", MiscelColsWidth1D);
    read_widths(e, "GraphicColsWidth1D", GraphicColsWidth1D);
    read_widths(e, "DemandUtilizationColsWidth2D", DemandUtilizationColsWidth2D);
    read_widths(e, "InventoryUtilizationColsWidth2D", InventoryUtilizationColsWidth2D);
    read_widths(e, "ReusedWasteColsWidth2D", ReusedWasteColsWidth2D);
    read_widths(e, "GarbageWasteColsWidth2D", GarbageWasteColsWidth2D);
    read_widths(e, "MaterialStatisticsColsWidth2D", MaterialStatisticsColsWidth2D);
    read_widths(e, "CutsColsWidth2D", CutsColsWidth2D);
    read_widths(e, "MiscelColsWidth2D", MiscelColsWidth2D);
    read_widths(e, "DiagramColsWidth2D", DiagramColsWidth2D);
    read_widths(e, "edge_bands_stats_cols_width", edge_bands_stats_cols_width);
    read_widths(e, "extra_components_stats_cols_width", extra_components_stats_cols_width);
    read_widths(e, "misc_extra_stats_cols_width", misc_extra_stats_cols_width);
    read_widths(e, "ImportPartsColsWidth", ImportPartsColsWidth);
    read_widths(e, "ManualPolygonColsWidth", ManualPolygonColsWidth);

    // A missing parts flag does not keep its current value. Index, size, angles, shape, customer,
    // color and use-it fall back to shown, while grain, mirror, edge bands and grinding fall back
    // to hidden.
    show_parts_index_column = read_flag(e, "show_parts_index_column", 1);
    show_parts_size_columns = read_flag(e, "show_parts_size_columns", 1);
    show_parts_angles_columns = read_flag(e, "show_parts_angles_columns", 1);
    show_parts_shape_column = read_flag(e, "show_parts_shape_column", 1);
    show_parts_customer_column = read_flag(e, "show_parts_customer_column", 1);
    show_parts_color_column = read_flag(e, "show_parts_color_column", 1);
    show_parts_use_it_column = read_flag(e, "show_parts_use_it_column", 1);
    show_parts_grain_column = read_flag(e, "show_parts_grain_column", 0);
    show_parts_mirror_column = read_flag(e, "show_parts_mirror_column", 0);
    show_parts_edge_bands_column = read_flag(e, "show_parts_edge_bands_column", 0);
    show_parts_grinding_column = read_flag(e, "show_parts_grinding_column", 0);
    // Stock works the same way: size, use-it, shape, priority and price fall back to 1, and index
    // and trim fall back to 0.
    show_stock_size_columns = read_flag(e, "show_stock_size_columns", 1);
    show_stock_use_it_column = read_flag(e, "show_stock_use_it_column", 1);
    show_stock_shape_column = read_flag(e, "show_stock_shape_column", 1);
    show_stock_priority_column = read_flag(e, "show_stock_priority_column", 1);
    show_stock_price_column = read_flag(e, "show_stock_price_column", 1);
    show_stock_index_column = read_flag(e, "show_stock_index_column", 0);
    show_stock_trim_column = read_flag(e, "show_stock_trim_column", 0);
    return true;
}
