#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/adhesive_label_settings.h"
#include "data/interface_layout.h"
#include "data/interface_settings_data.h"
#include "foundation/own_string.h"

// --- Column indices of the grids. Each record holds, per kind of column a
// grid can show, the grid column that shows it (-1: not shown). The program
// fills them at start; no file holds them. The XML forms write one child per
// named index ("%d"); a reader sets an index only when its child exists.

struct t_parts_column_indices {
    int32_t Index, use_it, Shape, ShapeButton, Length, Width, Quantity, Material, Label;
    int32_t BandTop, BandLeft, BandBottom, BandRight;
    int32_t GrindingTop, GrindingLeft, GrindingBottom, GrindingRight;
    int32_t A1, A2, Customer, Rotation, Mirror, Grain, Color;

    t_parts_column_indices() { set_defaults(); }
    void set_defaults();  // all -1
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

struct t_stock_column_indices {
    int32_t Index, use_it, Shape, ShapeButton, Length, Width, Quantity, Material, Label;
    int32_t TrimTop, TrimLeft, TrimBottom, TrimRight, Priority, Price, Grain;

    t_stock_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// Nine unnamed indices of the statistics window; no XML form.
struct t_nine_column_indices {
    int32_t columns[9];

    t_nine_column_indices() { set_defaults(); }
    void set_defaults();
};

struct t_edge_band_column_indices {
    int32_t index, name, thickness, price, label, quantity, color, button_color;

    t_edge_band_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

struct t_extra_component_column_indices {
    int32_t index, name, unit, price, label, quantity, color, button_color;

    t_extra_component_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// Sheet and bar materials.
struct t_material_column_indices {
    int32_t index, name, thickness, label, color, button_color;

    t_material_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

struct t_results_column_indices {
    int32_t Index, Length, Width, Quantity, Material, Label, Cuts, Waste, Waste_Percent, relative_cuts;

    t_results_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// Twelve indices; the unnamed ones (field_4, field_7, field_8, numbered by
// position from 1) have no XML key.
struct t_material_statistics_column_indices {
    int32_t Index, Material, UtilizedSize, field_4, ReusedWaste, GarbageWaste, field_7, field_8;
    int32_t SizeOfStock, LengthOfCuts, Price, CountParts;

    t_material_statistics_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// Twelve indices; the unnamed ones (field_5, field_6, field_7) have no XML key.
struct t_summary_statistics_column_indices {
    int32_t Index, UtilizedSize, ReusedWaste, GarbageWaste, field_5, field_6, field_7;
    int32_t SizeOfStock, LengthOfCuts, Price, CountParts, RunningTime;

    t_summary_statistics_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

struct t_layout_list_column_indices {
    int32_t index, length, width, quantity, material, pieces, wastes;

    t_layout_list_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// The vertex grid of a hand-made polygon: defaults 0 to 5.
struct t_polygon_vertex_column_indices {
    int32_t vertex_x, vertex_y, is_arc, arc_direction, arc_center_x, arc_center_y;

    t_polygon_vertex_column_indices() { set_defaults(); }
    void set_defaults();
    bool write_xml(pugi::xml_node element) const;
    bool read_xml(pugi::xml_node element);
};

// --- Import column orders: which file column goes to which field.
struct t_import_order {
    int32_t* columns;  // owned, new[]; null when count is 0
    int32_t count;

    t_import_order() : columns(nullptr), count(0) {}
    ~t_import_order() { clear(); }
    t_import_order(const t_import_order&) = delete;
    t_import_order& operator=(const t_import_order&) = delete;

    void clear()
    {
        delete[] columns;
        columns = nullptr;
        count = 0;
    }
};

// The most entries an import order read from a file holds: far more than any
// list has columns, and a bound on what an entry name ("i17") can ask for.
constexpr int32_t max_import_order_entries = 1024;

// --- Everything the user interface remembers between runs.
struct t_interface_settings {
    t_parts_column_indices parts_columns[4];
    t_stock_column_indices stock_columns[4];
    t_nine_column_indices statistics_columns[4];
    t_edge_band_column_indices edge_band_columns[2];
    t_extra_component_column_indices extra_component_columns[2];
    t_material_column_indices material_columns[2];
    t_results_column_indices results_columns[2];
    t_material_statistics_column_indices material_statistics_columns[3];
    t_summary_statistics_column_indices summary_statistics_columns[3];
    t_layout_list_column_indices layout_list_columns;
    t_polygon_vertex_column_indices polygon_vertex_columns;

    t_import_order import_parts_order;
    t_import_order import_stock_order;
    t_import_order import_edge_bands_order;
    t_import_order import_extra_components_order;
    t_import_order import_sheets_bars_order;

    t_interface_settings_data settings;
    t_interface_layout* layout;  // attached by the program, not owned
    t_adhesive_label_settings demand_labels;
    t_adhesive_label_settings inventory_labels;
    t_string version_text;  // the program's version; no file holds it
    int32_t first_start;    // 1 until a first start has finished

    t_interface_settings();
    ~t_interface_settings();
    t_interface_settings(const t_interface_settings&) = delete;
    t_interface_settings& operator=(const t_interface_settings&) = delete;

    // Every column-index record to its defaults, the import orders emptied.
    void init_columns();
    void free_import_orders();

    // One element per order, named as the order, with a child count and the
    // children i0, i1, ... holding the column numbers.
    bool write_import_orders(pugi::xml_node element) const;
    // Each order whose element exists gets the count of its count child (0
    // when missing), bounded by the children present (one past the highest
    // iN child) and by max_import_order_entries; an index without its child
    // reads -1. A negative count is refused and leaves that order as it was.
    bool read_import_orders(pugi::xml_node element);
};

extern t_interface_settings g_interface_settings;

// Writes "interface.xml": interface_settings (with adhesive_labels),
// interface_layout (only while a layout is attached, with the three section
// flags), columns and first_start, numbers under the "C" locale. True when
// the file was written completely.
bool save_interface_settings_file(const t_interface_settings& settings, const char* path, bool with_linear,
                                  bool with_rectangular, bool with_true_shape);
// Reads "interface.xml" (or the older "trvl.xml"); false, changing nothing,
// when the file cannot be read or parsed or has no data element. Missing
// elements leave their part of the object as it was.
bool load_interface_settings_file(t_interface_settings& settings, const char* path);

// True when the path can be examined (a file, folder or other entry).
bool path_exists(const char* path);
