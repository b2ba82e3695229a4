/*
 * Writes default column positions into chosen records of the interface settings, and default
 * column visibility and widths into a layout. The parameterless overloads apply the same to
 * g_interface_settings, and they skip the layout while its pointer is null. Column index records
 * not named here keep their earlier values.
 */
#include "data/interface_defaults.h"

namespace {

template <int Capacity>
void set_widths(t_column_widths<Capacity>& list, int count, int first, int others)
{
    static_assert(Capacity >= 2, "a width list holds at least the row labels and one column");
    // The count is clamped to the list's capacity, and entries beyond the count are left
    // untouched. With Capacity 6 and count 8, six widths are written: the first value for column 0
    // and the other value for columns 1 to 5.
    list.count = count <= Capacity ? count : Capacity;
    for (int i = 0; i < list.count; ++i)
        list.widths[i] = i == 0 ? first : others;
}

}  // namespace

void init_column_indices(t_interface_settings& settings)
{
    // Each record written here starts from all -1; the others are left.
    for (int record : {0, 3}) {
        t_parts_column_indices& parts = settings.parts_columns[record];
        parts.set_defaults();
        parts.Length = 0;
        parts.Width = 1;
        parts.Quantity = 2;
        parts.Grain = 3;
        parts.Label = 4;
        parts.Customer = 5;
        parts.Color = 6;
        t_stock_column_indices& stock = settings.stock_columns[record];
        stock.set_defaults();
        stock.Length = 0;
        stock.Width = 1;
        stock.Quantity = 2;
        stock.Grain = 3;
        stock.Label = 4;
        stock.Price = 5;
        stock.Priority = 6;
    }
    // Only the grids have the use-it column; the statistics window has not.
    settings.parts_columns[0].use_it = 7;
    settings.stock_columns[0].use_it = 7;

    // In statistics records 0 and 1, columns 2, 3, 4 and 8 get positions 0 to 3. The other columns
    // keep what set_defaults gave them.
    for (int record : {0, 1}) {
        settings.statistics_columns[record].set_defaults();
        int32_t* columns = settings.statistics_columns[record].columns;
        columns[2] = 0;
        columns[3] = 1;
        columns[4] = 2;
        columns[8] = 3;
    }

    // Only record 0 of the results, material statistics and summary statistics indices is given
    // positions.
    t_results_column_indices& results = settings.results_columns[0];
    results.set_defaults();
    results.Length = 0;
    results.Width = 1;
    results.Quantity = 2;
    results.Label = 3;
    results.Cuts = 4;

    t_material_statistics_column_indices& material = settings.material_statistics_columns[0];
    material.set_defaults();
    material.UtilizedSize = 0;
    material.ReusedWaste = 1;
    material.GarbageWaste = 2;
    material.SizeOfStock = 3;
    material.LengthOfCuts = 4;
    material.Price = 5;
    material.CountParts = 6;

    t_summary_statistics_column_indices& summary = settings.summary_statistics_columns[0];
    summary.set_defaults();
    summary.UtilizedSize = 0;
    summary.SizeOfStock = 1;
    // field_5 takes position 2, between SizeOfStock and ReusedWaste.
    summary.field_5 = 2;
    summary.ReusedWaste = 3;
    summary.GarbageWaste = 4;
    summary.LengthOfCuts = 5;
    summary.Price = 6;
    summary.CountParts = 7;
    summary.RunningTime = 8;
}

void init_interface_layout_defaults(t_interface_layout& layout)
{
    layout.show_parts_index_column = 0;
    layout.show_parts_grain_column = 0;
    layout.show_parts_edge_bands_column = 0;
    layout.show_parts_grinding_column = 0;
    layout.show_parts_customer_column = 0;
    layout.show_parts_use_it_column = 1;
    layout.show_parts_color_column = 1;
    layout.show_parts_angles_columns = 0;
    layout.show_parts_mirror_column = 0;
    layout.show_parts_size_columns = 1;
    layout.show_stock_index_column = 1;
    layout.show_stock_shape_column = 0;
    layout.show_stock_size_columns = 1;
    layout.show_stock_priority_column = 1;
    layout.show_stock_trim_column = 0;
    layout.show_stock_use_it_column = 1;

    set_widths(layout.PartsColsWidth, 8, 30, 65);
    set_widths(layout.StockColsWidth, 8, 30, 65);
    set_widths(layout.DemandUtilizationColsWidth2D, 8, 30, 65);
    set_widths(layout.InventoryUtilizationColsWidth2D, 8, 30, 65);
    set_widths(layout.ReusedWasteColsWidth2D, 4, 30, 65);
    set_widths(layout.GarbageWasteColsWidth2D, 4, 30, 65);
    // The material statistics start with two wide columns.
    set_widths(layout.MaterialStatisticsColsWidth2D, 8, 200, 65);
    layout.MaterialStatisticsColsWidth2D.widths[1] = 200;
    set_widths(layout.CutsColsWidth2D, 6, 30, 65);
    // set_widths gives column 5 the common width of 65 before it is widened to 300.
    layout.CutsColsWidth2D.widths[5] = 300;
    // Both miscellaneous columns get 200, since the first and other widths are equal.
    set_widths(layout.MiscelColsWidth2D, 2, 200, 200);
}

void init_column_indices() { init_column_indices(g_interface_settings); }

void init_interface_layout_defaults()
{
    if (g_interface_settings.layout != nullptr)
        init_interface_layout_defaults(*g_interface_settings.layout);
}
