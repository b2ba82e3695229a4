/*
 * Defines the column-index records kept in the interface settings and the saving and loading of
 * the settings file. Most record types are described by a table of key names and member pointers,
 * which their set_defaults, write_xml and read_xml walk. The settings object holds arrays of these
 * records, five import orders, the label and settings members and an optional pointer to a layout
 * record. Saving writes all of them under the document's data root inside a numeric-locale guard,
 * and loading reads back whatever sections exist. Each read rebuilds an import order as a new
 * array, and free_import_orders empties all five.
 */
#include "data/interface_settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "data/numeric_locale.h"
#include "data/xml_io.h"

// --- Column indices ---------------------------------------------------------

namespace {

// The key is the element name in the file; the member pointer lets one generic loop reach that
// field in any record of the type.
template <class t_record>
struct t_column_key {
    const char* key;
    int32_t t_record::*field;
};

template <class t_record, size_t N>
void set_all(t_record& record, const t_column_key<t_record> (&keys)[N], int32_t value)
{
    // Only members listed in the table are touched, which is why some set_defaults methods add
    // their own assignments for other fields.
    for (const t_column_key<t_record>& k : keys)
        record.*k.field = value;
}

template <class t_record, size_t N>
void write_keys(const t_record& record, pugi::xml_node element, const t_column_key<t_record> (&keys)[N])
{
    // Every key in the table is written in table order whatever its value, -1 included.
    for (const t_column_key<t_record>& k : keys)
        xml_append_int(element, k.key, record.*k.field);
}

template <class t_record, size_t N>
void read_keys(t_record& record, pugi::xml_node element, const t_column_key<t_record> (&keys)[N])
{
    for (const t_column_key<t_record>& k : keys) {
        // A missing key keeps the field's current value, so a record read from a sparse file keeps
        // the defaults it had before.
        const char* text = xml_child_text(element, k.key);
        if (text != nullptr)
            record.*k.field = text_to_int(text);
    }
}

using t_parts = t_parts_column_indices;
// The key strings are the names stored in the file, so renaming one makes older files lose that
// column. Each entry must name a distinct member, or one field is set twice.
const t_column_key<t_parts> parts_keys[] = {
    {"Index", &t_parts::Index},
    {"use_it", &t_parts::use_it},
    {"Shape", &t_parts::Shape},
    {"ShapeButton", &t_parts::ShapeButton},
    {"Length", &t_parts::Length},
    {"Width", &t_parts::Width},
    {"Quantity", &t_parts::Quantity},
    {"Material", &t_parts::Material},
    {"Label", &t_parts::Label},
    {"BandTop", &t_parts::BandTop},
    {"BandLeft", &t_parts::BandLeft},
    {"BandBottom", &t_parts::BandBottom},
    {"BandRight", &t_parts::BandRight},
    {"GrindingTop", &t_parts::GrindingTop},
    {"GrindingLeft", &t_parts::GrindingLeft},
    {"GrindingBottom", &t_parts::GrindingBottom},
    {"GrindingRight", &t_parts::GrindingRight},
    {"A1", &t_parts::A1},
    {"A2", &t_parts::A2},
    {"Customer", &t_parts::Customer},
    {"Rotation", &t_parts::Rotation},
    {"Mirror", &t_parts::Mirror},
    {"Grain", &t_parts::Grain},
    {"Color", &t_parts::Color},
};

using t_stock = t_stock_column_indices;
// The stock table shares its first nine keys with the parts table and then continues with the
// trim, priority, price and grain keys.
const t_column_key<t_stock> stock_keys[] = {
    {"Index", &t_stock::Index},
    {"use_it", &t_stock::use_it},
    {"Shape", &t_stock::Shape},
    {"ShapeButton", &t_stock::ShapeButton},
    {"Length", &t_stock::Length},
    {"Width", &t_stock::Width},
    {"Quantity", &t_stock::Quantity},
    {"Material", &t_stock::Material},
    {"Label", &t_stock::Label},
    {"TrimTop", &t_stock::TrimTop},
    {"TrimLeft", &t_stock::TrimLeft},
    {"TrimBottom", &t_stock::TrimBottom},
    {"TrimRight", &t_stock::TrimRight},
    {"Priority", &t_stock::Priority},
    {"Price", &t_stock::Price},
    {"Grain", &t_stock::Grain},
};

using t_band = t_edge_band_column_indices;
const t_column_key<t_band> band_keys[] = {
    {"index", &t_band::index},       {"name", &t_band::name},         {"thickness", &t_band::thickness},
    {"price", &t_band::price},       {"label", &t_band::label},       {"quantity", &t_band::quantity},
    {"color", &t_band::color},       {"button_color", &t_band::button_color},
};

using t_extra = t_extra_component_column_indices;
const t_column_key<t_extra> extra_keys[] = {
    {"index", &t_extra::index}, {"name", &t_extra::name},         {"unit", &t_extra::unit},
    {"price", &t_extra::price}, {"label", &t_extra::label},       {"quantity", &t_extra::quantity},
    {"color", &t_extra::color}, {"button_color", &t_extra::button_color},
};

using t_material = t_material_column_indices;
const t_column_key<t_material> material_keys[] = {
    {"index", &t_material::index}, {"name", &t_material::name},   {"thickness", &t_material::thickness},
    {"label", &t_material::label}, {"color", &t_material::color}, {"button_color", &t_material::button_color},
};

using t_results = t_results_column_indices;
const t_column_key<t_results> results_keys[] = {
    {"Index", &t_results::Index},
    {"Length", &t_results::Length},
    {"Width", &t_results::Width},
    {"Quantity", &t_results::Quantity},
    {"Material", &t_results::Material},
    {"Label", &t_results::Label},
    {"Waste", &t_results::Waste},
    {"Waste_Percent", &t_results::Waste_Percent},
    {"Cuts", &t_results::Cuts},
    {"relative_cuts", &t_results::relative_cuts},
};

using t_material_stats = t_material_statistics_column_indices;
const t_column_key<t_material_stats> material_stats_keys[] = {
    {"Index", &t_material_stats::Index},
    {"Material", &t_material_stats::Material},
    {"UtilizedSize", &t_material_stats::UtilizedSize},
    {"ReusedWaste", &t_material_stats::ReusedWaste},
    {"GarbageWaste", &t_material_stats::GarbageWaste},
    {"SizeOfStock", &t_material_stats::SizeOfStock},
    {"LengthOfCuts", &t_material_stats::LengthOfCuts},
    {"Price", &t_material_stats::Price},
    {"CountParts", &t_material_stats::CountParts},
};

using t_summary = t_summary_statistics_column_indices;
const t_column_key<t_summary> summary_keys[] = {
    {"Index", &t_summary::Index},
    {"UtilizedSize", &t_summary::UtilizedSize},
    {"ReusedWaste", &t_summary::ReusedWaste},
    {"GarbageWaste", &t_summary::GarbageWaste},
    {"SizeOfStock", &t_summary::SizeOfStock},
    {"LengthOfCuts", &t_summary::LengthOfCuts},
    {"Price", &t_summary::Price},
    {"CountParts", &t_summary::CountParts},
    {"RunningTime", &t_summary::RunningTime},
};

using t_layouts = t_layout_list_column_indices;
const t_column_key<t_layouts> layout_list_keys[] = {
    {"index", &t_layouts::index},       {"length", &t_layouts::length}, {"width", &t_layouts::width},
    {"quantity", &t_layouts::quantity}, {"material", &t_layouts::material}, {"pieces", &t_layouts::pieces},
    {"wastes", &t_layouts::wastes},
};

using t_vertex = t_polygon_vertex_column_indices;
// Order matters here: set_defaults numbers these columns by their position, from vertex_x 0 up to
// arc_center_y 5.
const t_column_key<t_vertex> vertex_keys[] = {
    {"vertex_x", &t_vertex::vertex_x},           {"vertex_y", &t_vertex::vertex_y},
    {"is_arc", &t_vertex::is_arc},               {"arc_direction", &t_vertex::arc_direction},
    {"arc_center_x", &t_vertex::arc_center_x},   {"arc_center_y", &t_vertex::arc_center_y},
};

}  // namespace

void t_parts_column_indices::set_defaults() { set_all(*this, parts_keys, -1); }
bool t_parts_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, parts_keys); return true; }
bool t_parts_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, parts_keys); return true; }

void t_stock_column_indices::set_defaults() { set_all(*this, stock_keys, -1); }
bool t_stock_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, stock_keys); return true; }
bool t_stock_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, stock_keys); return true; }

void t_nine_column_indices::set_defaults()
{
    // This record has no key table, so it is reset through its columns array.
    for (int32_t& column : columns)
        column = -1;
}

void t_edge_band_column_indices::set_defaults() { set_all(*this, band_keys, -1); }
bool t_edge_band_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, band_keys); return true; }
bool t_edge_band_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, band_keys); return true; }

void t_extra_component_column_indices::set_defaults() { set_all(*this, extra_keys, -1); }
bool t_extra_component_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, extra_keys); return true; }
bool t_extra_component_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, extra_keys); return true; }

void t_material_column_indices::set_defaults() { set_all(*this, material_keys, -1); }
bool t_material_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, material_keys); return true; }
bool t_material_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, material_keys); return true; }

void t_results_column_indices::set_defaults() { set_all(*this, results_keys, -1); }
bool t_results_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, results_keys); return true; }
bool t_results_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, results_keys); return true; }

void t_material_statistics_column_indices::set_defaults()
{
    set_all(*this, material_stats_keys, -1);
    // These three fields are not in the key table, so set_all misses them and write_xml and
    // read_xml never store them; they get -1 only here.
    field_4 = field_7 = field_8 = -1;
}
bool t_material_statistics_column_indices::write_xml(pugi::xml_node e) const
{
    write_keys(*this, e, material_stats_keys);
    return true;
}
bool t_material_statistics_column_indices::read_xml(pugi::xml_node e)
{
    read_keys(*this, e, material_stats_keys);
    return true;
}

void t_summary_statistics_column_indices::set_defaults()
{
    set_all(*this, summary_keys, -1);
    // The same applies to field_5, field_6 and field_7: they are set to -1 here and never appear
    // in the file.
    field_5 = field_6 = field_7 = -1;
}
bool t_summary_statistics_column_indices::write_xml(pugi::xml_node e) const
{
    write_keys(*this, e, summary_keys);
    return true;
}
bool t_summary_statistics_column_indices::read_xml(pugi::xml_node e)
{
    read_keys(*this, e, summary_keys);
    return true;
}

void t_layout_list_column_indices::set_defaults() { set_all(*this, layout_list_keys, -1); }
bool t_layout_list_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, layout_list_keys); return true; }
bool t_layout_list_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, layout_list_keys); return true; }

void t_polygon_vertex_column_indices::set_defaults()
{
    // Unlike every other record, the vertex columns default to their table positions 0 to 5
    // instead of -1.
    int32_t column = 0;
    for (const t_column_key<t_vertex>& k : vertex_keys)
        this->*k.field = column++;
}
bool t_polygon_vertex_column_indices::write_xml(pugi::xml_node e) const { write_keys(*this, e, vertex_keys); return true; }
bool t_polygon_vertex_column_indices::read_xml(pugi::xml_node e) { read_keys(*this, e, vertex_keys); return true; }

// --- The settings object -------------------------------------------------------

t_interface_settings::t_interface_settings() : layout(nullptr), first_start(1) { init_columns(); }

t_interface_settings::~t_interface_settings() { free_import_orders(); }

void t_interface_settings::init_columns()
{
    // Each record of each array is reset and then the import orders are emptied; the layout,
    // first_start, settings and label members are left as they are.
    for (auto& r : parts_columns) r.set_defaults();
    for (auto& r : stock_columns) r.set_defaults();
    for (auto& r : statistics_columns) r.set_defaults();
    for (auto& r : edge_band_columns) r.set_defaults();
    for (auto& r : extra_component_columns) r.set_defaults();
    for (auto& r : material_columns) r.set_defaults();
    for (auto& r : results_columns) r.set_defaults();
    for (auto& r : material_statistics_columns) r.set_defaults();
    for (auto& r : summary_statistics_columns) r.set_defaults();
    layout_list_columns.set_defaults();
    polygon_vertex_columns.set_defaults();
    free_import_orders();
}

void t_interface_settings::free_import_orders()
{
    import_parts_order.clear();
    import_stock_order.clear();
    import_edge_bands_order.clear();
    import_extra_components_order.clear();
    import_sheets_bars_order.clear();
}

namespace {

// Ties each import order member to its element name, so writing and reading walk the same five
// entries in the same order.
struct t_named_order {
    const char* name;
    t_import_order t_interface_settings::*order;
};

const t_named_order import_orders[] = {
    {"import_parts_order", &t_interface_settings::import_parts_order},
    {"import_stock_order", &t_interface_settings::import_stock_order},
    {"import_edge_bands_order", &t_interface_settings::import_edge_bands_order},
    {"import_extra_components_order", &t_interface_settings::import_extra_components_order},
    {"import_sheets_bars_order", &t_interface_settings::import_sheets_bars_order},
};

// The index of an element named "i" followed by a decimal number written
// without leading zeros ("i0", "i17"); -1 for any other name.
int import_entry_index(const char* name)
{
    // "i" alone fails here, because name[1] is then the terminator and not a digit.
    if (name[0] != 'i' || name[1] < '0' || name[1] > '9')
        return -1;
    // A leading zero is allowed only as the whole number: "i0" passes and "i07" gives -1.
    if (name[1] == '0' && name[2] != '\0')
        return -1;
    long value = 0;
    for (const char* p = name + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return -1;
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX)
            return -1;
    }
    // For example, "i17" gives 17, while "i1x" and "x1" give -1.
    return (int)value;
}

void read_import_order(pugi::xml_node element, t_import_order& order)
{
    // A missing count reads as 0, which leaves bound at 0 below and so empties the order.
    int count = xml_read_int(element, "count", 0);
    if (count < 0)
        return;  // never written by the program: the order stays as it was

    // The count is bounded by the entries the element really holds, so a
    // large number in the file never makes a large array by itself; an entry
    // name such as "i2000000000" is a number from the file too, so entries
    // past the fixed limit are ignored.
    if (count > max_import_order_entries)
        count = max_import_order_entries;
    // bound becomes one past the highest entry index below count. With count 5 and children i0, i3
    // and i9, bound is 4 and i9 is ignored.
    int bound = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        int index = import_entry_index(child.name());
        if (index >= 0 && index < count && index + 1 > bound)
            bound = index + 1;
    }
    // The old order is cleared before allocating, so a count of 0 or a lack of usable entries
    // leaves the order empty rather than unchanged.
    order.clear();
    if (bound == 0)
        return;

    // bound never exceeds max_import_order_entries, so neither array grows past that limit
    // whatever the file says.
    std::vector<bool> seen((size_t)bound, false);
    order.columns = new int32_t[(size_t)bound];
    order.count = bound;
    // Slots with no entry, such as i1 and i2 in the example above, stay -1.
    for (int i = 0; i < bound; ++i)
        order.columns[i] = -1;
    // The first child of each name counts, as a look-up by name would find.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        int index = import_entry_index(child.name());
        // seen stops a repeated name from overwriting the value taken from its first occurrence.
        if (index >= 0 && index < bound && !seen[(size_t)index]) {
            seen[(size_t)index] = true;
            order.columns[index] = text_to_int(child.text().get());
        }
    }
}

}  // namespace

bool t_interface_settings::write_import_orders(pugi::xml_node element) const
{
    char key[16];
    for (const t_named_order& named : import_orders) {
        // Each order's element is appended even when the order is empty, so a saved file always
        // holds all five elements.
        const t_import_order& order = this->*named.order;
        pugi::xml_node child = element.append_child(named.name);
        // A null array or a non-positive count is written as count 0 with no entries, which
        // read_import_order turns back into an empty order.
        int count = order.columns != nullptr && order.count > 0 ? order.count : 0;
        xml_append_int(child, "count", count);
        for (int i = 0; i < count; ++i) {
            // The entry names i0, i1 and so on have no leading zeros, which is the form
            // import_entry_index accepts.
            std::snprintf(key, sizeof key, "i%d", i);
            xml_append_int(child, key, order.columns[i]);
        }
    }
    return true;
}

bool t_interface_settings::read_import_orders(pugi::xml_node element)
{
    for (const t_named_order& named : import_orders) {
        pugi::xml_node child = element.child(named.name);
        // An absent order element leaves that order as it was; a present one rebuilds it from
        // scratch.
        if (child)
            read_import_order(child, this->*named.order);
    }
    return true;
}

// The one settings object of the program. Defined after the key tables
// above, which its constructor reads.
t_interface_settings g_interface_settings;

// --- interface.xml -----------------------------------------------------------

bool save_interface_settings_file(const t_interface_settings& settings, const char* path, bool with_linear,
                                  bool with_rectangular, bool with_true_shape)
{
    // The layout, the import orders and first_start go directly under the data root beside the
    // interface_settings section, and the layout goes only when one is attached.
    pugi::xml_document doc;
    pugi::xml_node data = xml_new_data(doc);
    {
        // The guard lives only across the writes and ends before the document is saved.
        t_numeric_locale_guard c_locale;
        pugi::xml_node section = data.append_child("interface_settings");
        settings.settings.write_xml(section);
        pugi::xml_node labels = section.append_child("adhesive_labels");
        settings.demand_labels.write_xml(labels.append_child("demand_labels"));
        settings.inventory_labels.write_xml(labels.append_child("inventory_labels"));
        if (settings.layout != nullptr)
            settings.layout->write_xml(data.append_child("interface_layout"), with_linear, with_rectangular,
                                       with_true_shape);
        settings.write_import_orders(data.append_child("columns"));
        xml_append_int(data, "first_start", settings.first_start);
    }
    // Returns what xml_save_document reports; this is the only step here whose result decides
    // success.
    return xml_save_document(doc, path);
}

bool load_interface_settings_file(t_interface_settings& settings, const char* path)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    // Only a failure to obtain the data root fails the load; every section below is optional, and
    // a missing one changes nothing.
    if (!data)
        return false;
    t_numeric_locale_guard c_locale;

    pugi::xml_node columns = data.child("columns");
    // Import orders are looked up in a "columns" element, or straight under the root when the file
    // has none.
    settings.read_import_orders(columns ? columns : data);
    const char* first_start = xml_child_text(data, "first_start");
    if (first_start != nullptr)
        settings.first_start = text_to_int(first_start) > 0 ? 1 : 0;

    pugi::xml_node section = data.child("interface_settings");
    if (section) {
        // Labels are read only inside the interface_settings section, and each label element is
        // optional.
        settings.settings.read_xml(section);
        pugi::xml_node labels = section.child("adhesive_labels");
        if (labels) {
            pugi::xml_node demand = labels.child("demand_labels");
            if (demand)
                settings.demand_labels.read_xml(demand);
            pugi::xml_node inventory = labels.child("inventory_labels");
            if (inventory)
                settings.inventory_labels.read_xml(inventory);
        }
    }
    pugi::xml_node layout = data.child("interface_layout");
    // With no layout attached, a stored layout is skipped and the load still reports success.
    if (layout && settings.layout != nullptr)
        settings.layout->read_xml(layout);
    return true;
}

bool path_exists(const char* path)
{
    // A null path gives false without calling stat; otherwise any existing entry counts, a
    // directory included.
    if (path == nullptr)
        return false;
    struct stat status;
    return stat(path, &status) == 0;
}
