/*
 * Checks the defaults that init_column_indices and init_interface_layout_defaults write into
 * t_interface_settings and t_interface_layout. Each column-index record maps a named column to its
 * position in a grid, with -1 for a column that has no position. Only some records in each array
 * get positions; the rest stay at -1. Width lists are read through their count, so widths_of
 * compares only the entries in use. The last test swaps the global layout pointer to check the
 * forms without arguments, then restores it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/interface_defaults.h"

namespace {

template <int Capacity>
std::vector<int> widths_of(const t_column_widths<Capacity>& list)
{
    // Only the first count widths are in use; entries past the count are not compared.
    return std::vector<int>(list.widths, list.widths + list.count);
}

}  // namespace

TEST(InterfaceDefaults, GridColumnsInTheirOrder)
{
    t_interface_settings settings;
    settings.parts_columns[0].Material = 9;  // overwritten: the record starts from -1
    init_column_indices(settings);

    const t_parts_column_indices& parts = settings.parts_columns[0];
    const std::vector<int> parts_set = {parts.Length, parts.Width, parts.Quantity, parts.Grain,
                                        parts.Label,  parts.Customer, parts.Color, parts.use_it};
    // In record 0 of the parts grids, these eight columns take positions 0 to 7 in this order.
    EXPECT_EQ(parts_set, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Every other column of record 0 has no position.
    for (int field : {parts.Index, parts.Shape, parts.ShapeButton, parts.Material, parts.BandTop, parts.BandLeft,
                      parts.BandBottom, parts.BandRight, parts.GrindingTop, parts.GrindingLeft,
                      parts.GrindingBottom, parts.GrindingRight, parts.A1, parts.A2, parts.Rotation, parts.Mirror})
        EXPECT_EQ(field, -1);

    const t_stock_column_indices& stock = settings.stock_columns[0];
    const std::vector<int> stock_set = {stock.Length, stock.Width, stock.Quantity, stock.Grain,
                                        stock.Label,  stock.Price, stock.Priority, stock.use_it};
    // Record 0 of the stock grids follows the same pattern, with Price and Priority in place of
    // Customer and Color.
    EXPECT_EQ(stock_set, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int field : {stock.Index, stock.Shape, stock.ShapeButton, stock.Material, stock.TrimTop, stock.TrimLeft,
                      stock.TrimBottom, stock.TrimRight})
        EXPECT_EQ(field, -1);

    // The statistics window's utilised parts and stock: no use-it column.
    EXPECT_EQ(settings.parts_columns[3].Color, 6);
    EXPECT_EQ(settings.parts_columns[3].use_it, -1);
    EXPECT_EQ(settings.stock_columns[3].Priority, 6);
    EXPECT_EQ(settings.stock_columns[3].use_it, -1);
    // Records 1 and 2 are left unset for both grids.
    for (int record : {1, 2}) {
        EXPECT_EQ(settings.parts_columns[record].Length, -1);
        EXPECT_EQ(settings.stock_columns[record].Length, -1);
    }
}

TEST(InterfaceDefaults, StatisticsColumns)
{
    t_interface_settings settings;
    init_column_indices(settings);
    for (int record = 0; record < 4; ++record) {
        const int32_t* c = settings.statistics_columns[record].columns;
        std::vector<int> columns(c, c + 9);
        // Records 0 and 1 place four of the nine columns, at positions 0 to 3; records 2 and 3
        // place none.
        if (record < 2)
            EXPECT_EQ(columns, (std::vector<int>{-1, -1, 0, 1, 2, -1, -1, -1, 3}));
        else
            EXPECT_EQ(columns, std::vector<int>(9, -1));
    }
    const t_results_column_indices& r = settings.results_columns[0];
    // Five result columns take positions 0 to 4 in member order; record 1 is left unset.
    EXPECT_EQ((std::vector<int>{r.Index, r.Length, r.Width, r.Quantity, r.Material, r.Label, r.Cuts, r.Waste,
                                r.Waste_Percent, r.relative_cuts}),
              (std::vector<int>{-1, 0, 1, 2, -1, 3, 4, -1, -1, -1}));
    EXPECT_EQ(settings.results_columns[1].Length, -1);
    const t_material_statistics_column_indices& m = settings.material_statistics_columns[0];
    EXPECT_EQ((std::vector<int>{m.Index, m.Material, m.UtilizedSize, m.field_4, m.ReusedWaste, m.GarbageWaste,
                                m.field_7, m.field_8, m.SizeOfStock, m.LengthOfCuts, m.Price, m.CountParts}),
              (std::vector<int>{-1, -1, 0, -1, 1, 2, -1, -1, 3, 4, 5, 6}));
    const t_summary_statistics_column_indices& s = settings.summary_statistics_columns[0];
    // Positions here do not follow member order: SizeOfStock comes second and field_5 third.
    EXPECT_EQ((std::vector<int>{s.Index, s.UtilizedSize, s.ReusedWaste, s.GarbageWaste, s.field_5, s.field_6,
                                s.field_7, s.SizeOfStock, s.LengthOfCuts, s.Price, s.CountParts, s.RunningTime}),
              (std::vector<int>{-1, 0, 3, 4, 2, -1, -1, 1, 5, 6, 7, 8}));
    EXPECT_EQ(settings.summary_statistics_columns[1].UtilizedSize, -1);
}

TEST(InterfaceDefaults, LayoutFlagsAndWidths)
{
    t_interface_layout layout;
    init_interface_layout_defaults(layout);
    const std::vector<int> flags = {
        layout.show_parts_index_column,   layout.show_parts_grain_column,    layout.show_parts_edge_bands_column,
        layout.show_parts_grinding_column, layout.show_parts_customer_column, layout.show_parts_use_it_column,
        layout.show_parts_color_column,   layout.show_parts_angles_columns,  layout.show_parts_mirror_column,
        layout.show_parts_size_columns,   layout.show_stock_index_column,    layout.show_stock_shape_column,
        layout.show_stock_size_columns,   layout.show_stock_priority_column, layout.show_stock_price_column,
        layout.show_stock_trim_column,    layout.show_stock_use_it_column};
    // The flags are in the order listed above, with 1 meaning shown. By default the parts grid
    // shows only its use-it, color and size columns, and the stock grid shows index, size,
    // priority, price and use-it.
    EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0, 1}));

    // The eight-entry lists share one pattern: a first width of 30, then 65 for each other entry.
    const std::vector<int> grid = {30, 65, 65, 65, 65, 65, 65, 65};
    EXPECT_EQ(widths_of(layout.PartsColsWidth), grid);
    EXPECT_EQ(widths_of(layout.StockColsWidth), grid);
    EXPECT_EQ(widths_of(layout.DemandUtilizationColsWidth2D), grid);
    EXPECT_EQ(widths_of(layout.InventoryUtilizationColsWidth2D), grid);
    EXPECT_EQ(widths_of(layout.ReusedWasteColsWidth2D), (std::vector<int>{30, 65, 65, 65}));
    EXPECT_EQ(widths_of(layout.GarbageWasteColsWidth2D), (std::vector<int>{30, 65, 65, 65}));
    EXPECT_EQ(widths_of(layout.CutsColsWidth2D), (std::vector<int>{30, 65, 65, 65, 65, 300}));
    EXPECT_EQ(widths_of(layout.MiscelColsWidth2D), (std::vector<int>{200, 200}));
    EXPECT_EQ(widths_of(layout.MaterialStatisticsColsWidth2D), (std::vector<int>{200, 200, 65, 65, 65, 65, 65, 65}));
    // The other lists keep the constructor's empty count, the panels theirs.
    EXPECT_EQ(layout.DiagramColsWidth2D.count, 0);
    EXPECT_EQ(layout.DemandUtilizationColsWidth1D.count, 0);
    EXPECT_EQ(layout.PartsPanelHeight, 400);
}

TEST(InterfaceDefaults, GlobalSettingsWithoutLayoutRecord)
{
    t_interface_layout* attached = g_interface_settings.layout;
    // With no layout record attached, the form without arguments must do nothing rather than write
    // through null.
    g_interface_settings.layout = nullptr;
    init_interface_layout_defaults();  // nothing to fill, nothing happens
    t_interface_layout layout;
    // The forms without arguments act on g_interface_settings and on the layout it points to.
    g_interface_settings.layout = &layout;
    init_interface_layout_defaults();
    init_column_indices();
    EXPECT_EQ(layout.PartsColsWidth.count, 8);
    EXPECT_EQ(g_interface_settings.stock_columns[0].use_it, 7);
    // Restores the original pointer so that later tests see the state they expect.
    g_interface_settings.layout = attached;
}
