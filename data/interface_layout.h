#pragma once

#include <cstdint>

#include <pugixml.hpp>

// The widths of the columns of one grid or list: room for Capacity widths,
// of which the first `count` are in use. The count is set by the program,
// never read from a file.
template <int Capacity>
struct t_column_widths {
    static constexpr int capacity = Capacity;
    int32_t widths[Capacity];
    int32_t count;

    t_column_widths() : widths(), count(0) {}
};

// How the main window was arranged: the optional columns of the parts and
// stock grids, the column widths of every grid and list, the panel sizes and
// the last filters of the file dialogs. Stored as "interface_layout" in
// "interface.xml". Each field is named as its XML key.
struct t_interface_layout {
    uint8_t two_panels;
    int32_t PartsPanelHeight;
    int32_t BasicDataWidth;
    int32_t products_panel_width;

    uint8_t show_parts_index_column;
    uint8_t show_parts_grain_column;
    uint8_t show_parts_edge_bands_column;
    uint8_t show_parts_grinding_column;
    uint8_t show_parts_customer_column;
    uint8_t show_parts_use_it_column;
    uint8_t show_parts_color_column;
    uint8_t show_parts_angles_columns;
    uint8_t show_parts_shape_column;
    uint8_t show_parts_mirror_column;
    uint8_t show_parts_size_columns;
    uint8_t show_stock_index_column;
    uint8_t show_stock_shape_column;
    uint8_t show_stock_size_columns;
    uint8_t show_stock_priority_column;
    uint8_t show_stock_price_column;
    uint8_t show_stock_trim_column;
    uint8_t show_stock_use_it_column;

    t_column_widths<23> PartsColsWidth;
    t_column_widths<16> StockColsWidth;
    // Three lists that no file holds.
    t_column_widths<8> edge_bands_cols_width;
    t_column_widths<8> extra_components_cols_width;
    t_column_widths<6> materials_cols_width;
    t_column_widths<5> products_cols_width;
    t_column_widths<23> products_PartsColsWidth;
    t_column_widths<23> DemandUtilizationColsWidth1D;
    t_column_widths<16> InventoryUtilizationColsWidth1D;
    t_column_widths<5> ReusedWasteColsWidth1D;
    t_column_widths<5> GarbageWasteColsWidth1D;
    t_column_widths<11> MaterialStatisticsColsWidth1D;
    t_column_widths<8> CutsColsWidth1D;
    t_column_widths<2> MiscelColsWidth1D;
    t_column_widths<8> GraphicColsWidth1D;
    t_column_widths<23> DemandUtilizationColsWidth2D;
    t_column_widths<16> InventoryUtilizationColsWidth2D;
    t_column_widths<5> ReusedWasteColsWidth2D;
    t_column_widths<5> GarbageWasteColsWidth2D;
    t_column_widths<12> MaterialStatisticsColsWidth2D;
    t_column_widths<8> CutsColsWidth2D;
    t_column_widths<2> MiscelColsWidth2D;
    t_column_widths<8> DiagramColsWidth2D;
    t_column_widths<4> edge_bands_stats_cols_width;
    t_column_widths<5> extra_components_stats_cols_width;
    t_column_widths<2> misc_extra_stats_cols_width;
    t_column_widths<19> ImportPartsColsWidth;
    t_column_widths<7> ManualPolygonColsWidth;

    int32_t OpenDemandFilterIndex;
    int32_t SaveDemandFilterIndex;
    int32_t OpenInventoryFilterIndex;

    // two_panels 0, panels 400, 500 and 300, the stock priority and price
    // columns shown, the other column flags 0, every list empty, filters 1.
    t_interface_layout();

    // Appends the keys to `element`; the flags choose the 1-D, 2-D and
    // true-shape keys and lists. Always true.
    bool write_xml(pugi::xml_node element, bool with_linear, bool with_rectangular, bool with_true_shape) const;
    // Reads every key that exists, whatever flags wrote the file; a width list
    // takes at most its current count of widths. Missing column flags take
    // their fixed values. Always true.
    bool read_xml(pugi::xml_node element);
};
