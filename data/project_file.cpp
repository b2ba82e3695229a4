/*
 * Saves, loads and probes project files, each one XML document whose root element comes from
 * xml_new_data when saving and from xml_load_data when loading. A save builds its sections from
 * the objects it is given while a t_numeric_locale_guard is alive, and only then hands the
 * document to xml_save_document. A load parses first, then takes the guard and passes each chosen
 * section to the read_xml of its target. The t_list result lists own their items: loaders delete
 * the old ones through clear_owned_items, and read_owned_items appends items made with new, which
 * also fills the 2-D sheet list. The probes only test which elements exist.
 */
#include "data/project_file.h"

#include <pugixml.hpp>

#include "data/adhesive_label_settings.h"
#include "data/bar.h"
#include "data/interface_settings_data.h"
#include "data/linear_material.h"
#include "data/numeric_locale.h"
#include "data/parts_list.h"
#include "data/project_info.h"
#include "data/record_list.h"
#include "data/sheet_material.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/true_shape_sheet.h"
#include "data/xml_io.h"

namespace {

// ------------------------------------------------------------------ writing

void write_interface(pugi::xml_node data, const t_interface_settings_data& settings,
                     const t_adhesive_label_settings* demand_labels, const t_adhesive_label_settings* inventory_labels)
{
    // The settings element is always written. "adhesive_labels" appears only when at least one
    // label record is given, and each of its two children only for its own given record.
    pugi::xml_node node = data.append_child("interface_settings");
    settings.write_xml(node);
    if (demand_labels == nullptr && inventory_labels == nullptr)
        return;
    pugi::xml_node labels = node.append_child("adhesive_labels");
    if (demand_labels != nullptr)
        demand_labels->write_xml(labels.append_child("demand_labels"));
    if (inventory_labels != nullptr)
        inventory_labels->write_xml(labels.append_child("inventory_labels"));
}

// The "parts" and "stock" sections of the lists given (null ones left out),
// in one row form.
void write_parts_and_stock(pugi::xml_node data, const t_parts_list* parts, const t_stock_list* stock,
                           t_row_form form)
{
    // A null list writes no section element. The loaders then find no section, and read_records
    // leaves a chosen list empty.
    if (parts != nullptr)
        write_record_rows(data.append_child("parts"), *parts, form);
    if (stock != nullptr)
        write_record_rows(data.append_child("stock"), *stock, form);
}

// A null list counts as empty, so the saves treat an absent result list and an empty one alike.
int list_count(const t_list* list) { return list == nullptr ? 0 : list->count; }

// One `element` child of `node` per item of a list of owned T.
template <class T>
void write_owned_items(pugi::xml_node node, const t_list& list, const char* element)
{
    // Items are written in list order, and a null item is skipped without a trace in the document.
    for (t_list_node* item = list.head; item != nullptr; item = item->next) {
        const T* value = static_cast<const T*>(item->item);
        if (value != nullptr)
            value->write_xml(node.append_child(element));
    }
}

void write_bars(pugi::xml_node results, const t_list& bars)
{
    // The "linear" element is appended even for an empty list, so callers that pass an empty list
    // still produce results/linear.
    write_owned_items<t_bar>(results.append_child("linear"), bars, "bar");
}

void write_sheets(pugi::xml_node results, const t_sheet_result_list& sheets, bool reduced)
{
    pugi::xml_node rectangular = results.append_child("rectangular");
    // Null layouts are skipped. With `reduced` each layout writes its true-shape form instead of
    // its full form, still as a "sheet" child.
    for (t_list_node* node = sheets.layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        if (layout == nullptr)
            continue;
        if (reduced)
            layout->write_xml_true_shape(rectangular.append_child("sheet"));
        else
            layout->write_xml(rectangular.append_child("sheet"));
    }
}

// ------------------------------------------------------------------ reading

// Destroys the owned T of a list and empties it.
template <class T>
void clear_owned_items(t_list& list)
{
    // Each item is deleted through a cast to T so that T's destructor runs. The pointers are freed
    // before list.clear() drops the nodes that hold them.
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        delete static_cast<T*>(node->item);
    list.clear();
}

void clear_bars(t_list& bars) { clear_owned_items<t_bar>(bars); }

// Empties a chosen parts or stock list and fills it from the section.
template <class L>
void read_records(pugi::xml_node data, const char* section, L* list, bool chosen)
{
    if (!chosen || list == nullptr)
        return;
    // A chosen list is emptied even when the file has no such section. For example, loading a file
    // without "parts" with with_parts set leaves the parts list empty.
    list->clear();
    pugi::xml_node node = data.child(section);
    if (node)
        list->read_xml(node);
}

void read_parameters(pugi::xml_node data, t_technical_parameters* parameters, bool chosen)
{
    // The record is read over its current values without a reset, so a file without the section
    // leaves the parameters as they were.
    pugi::xml_node node = data.child("technical_parameters");
    if (chosen && parameters != nullptr && node)
        parameters->read_xml(node);
}

void read_interface(pugi::xml_node data, t_interface_settings_data* settings, bool chosen,
                    t_adhesive_label_settings* demand_labels, t_adhesive_label_settings* inventory_labels)
{
    pugi::xml_node node = data.child("interface_settings");
    // Without the choice or without the section nothing changes, not even the label records.
    if (!chosen || !node)
        return;
    // A null settings record still lets the label records be read.
    if (settings != nullptr)
        settings->read_xml(node);
    pugi::xml_node labels = node.child("adhesive_labels");
    // Without "adhesive_labels" both label records keep their values.
    if (!labels)
        return;
    // A missing child reads as an element without keys.
    if (demand_labels != nullptr)
        demand_labels->read_xml(labels.child("demand_labels"));
    if (inventory_labels != nullptr)
        inventory_labels->read_xml(labels.child("inventory_labels"));
}

// Appends to `list` a new T read from each `element` child of `node`.
template <class T, class L>
void read_owned_items(pugi::xml_node node, const char* element, L& list)
{
    // The list is not emptied here, so callers clear it first. A missing `node` is a null pugixml
    // node whose child lookup returns null, and the loop then runs zero times. Each new item is
    // appended whatever its read_xml answers.
    for (pugi::xml_node child = node.child(element); child; child = child.next_sibling(element)) {
        T* value = new T();
        value->read_xml(child);
        list.push_back(value);
    }
}

// Empties a chosen list of sheet materials and fills it from
// "materials"/"rectangular".
void read_sheet_materials(pugi::xml_node data, t_sheet_bar_list* materials, bool chosen)
{
    pugi::xml_node material_node = data.child("materials");
    // Unlike read_records, this empties the list only when "materials" exists. With "materials"
    // present but no "rectangular" child, the list ends empty.
    if (materials != nullptr && chosen && material_node) {
        materials->clear();
        pugi::xml_node rectangular = material_node.child("rectangular");
        if (rectangular)
            materials->read_xml(rectangular);
    }
}

void set_flag(uint8_t* flag, bool value)
{
    // A null output is skipped. The probes pass pugixml nodes here, which convert to true exactly
    // when the element exists.
    if (flag != nullptr)
        *flag = value ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------- main forms

bool save_project_file(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                       const t_technical_parameters* parameters, const t_sheet_bar_list* materials,
                       const t_sheet_result_list* sheets, const t_list* bars, const t_project_info* info,
                       const t_interface_settings_data* interface_settings,
                       const t_adhesive_label_settings* demand_labels,
                       const t_adhesive_label_settings* inventory_labels, const t_list* true_shape_sheets)
{
    pugi::xml_document doc;
    {
        // The guard lives only in this block, while every section is written into the document. It
        // is gone before xml_save_document writes the file.
        t_numeric_locale_guard c_numbers;
        pugi::xml_node data = xml_new_data(doc);
        write_parts_and_stock(data, parts, stock, rows_rectangular);
        if (materials != nullptr)
            materials->write_xml(data.append_child("materials").append_child("rectangular"));
        // Every section the user may have set, also before the first run of
        // its engine.
        if (parameters != nullptr)
            parameters->write_xml(data.append_child("technical_parameters"), true, true, true);
        if (interface_settings != nullptr)
            write_interface(data, *interface_settings, demand_labels, inventory_labels);
        // The 2-D list is counted through count() and the other two through list_count. When all
        // three are empty no "results" element is written at all, and a later load_project_file
        // then leaves its given result lists empty.
        const bool has_sheets = sheets != nullptr && sheets->count() > 0;
        const bool has_bars = list_count(bars) > 0;
        const bool has_true_shape = list_count(true_shape_sheets) > 0;
        if (has_sheets || has_bars || has_true_shape) {
            pugi::xml_node results = data.append_child("results");
            if (has_sheets)
                write_sheets(results, *sheets, false);
            if (has_bars)
                write_bars(results, *bars);
            if (has_true_shape)
                write_owned_items<t_true_shape_sheet>(results.append_child("true_shape"), *true_shape_sheets,
                                                      "sheet_true_shape");
        }
        // The project information writes into "data" itself rather than into a child of its own.
        if (info != nullptr)
            info->write_xml(data);
    }
    return xml_save_document(doc, path);
}

bool load_project_file(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                       bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                       t_sheet_bar_list* materials, bool with_materials, t_sheet_result_list* sheets,
                       bool with_sheets, t_list* bars, bool with_bars, t_interface_settings_data* interface_settings,
                       bool with_interface, t_adhesive_label_settings* demand_labels,
                       t_adhesive_label_settings* inventory_labels, t_project_info* info, t_list* true_shape_sheets,
                       bool with_true_shape_sheets)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    // Failure returns before any target is touched, because every clear below comes after a
    // successful parse.
    if (!data)
        return false;
    // The guard is taken only after parsing, so it covers each section's read but not the parse.
    t_numeric_locale_guard c_numbers;
    read_records(data, "parts", parts, with_parts);
    read_records(data, "stock", stock, with_stock);
    read_parameters(data, parameters, with_parameters);
    read_interface(data, interface_settings, with_interface, demand_labels, inventory_labels);
    read_sheet_materials(data, materials, with_materials);
    // The given result lists are emptied whatever their with_ flags say: a non-null `sheets` with
    // with_sheets false ends empty and is not refilled.
    if (sheets != nullptr)
        sheets->clear();
    if (bars != nullptr)
        clear_bars(*bars);
    if (true_shape_sheets != nullptr)
        clear_owned_items<t_true_shape_sheet>(*true_shape_sheets);
    pugi::xml_node results = data.child("results");
    // Without "results" the emptied lists stay empty. A missing "rectangular", "linear" or
    // "true_shape" child adds nothing to its list.
    if (results) {
        if (with_sheets && sheets != nullptr)
            read_owned_items<t_sheet_result>(results.child("rectangular"), "sheet", *sheets);
        if (with_bars && bars != nullptr)
            read_owned_items<t_bar>(results.child("linear"), "bar", *bars);
        if (with_true_shape_sheets && true_shape_sheets != nullptr)
            read_owned_items<t_true_shape_sheet>(results.child("true_shape"), "sheet_true_shape",
                                                 *true_shape_sheets);
    }
    // The project information is read whenever it is given, since no flag controls it.
    if (info != nullptr)
        info->read_xml(data);
    return true;
}

bool probe_project_file(const char* path, uint8_t* has_parts, uint8_t* has_stock, uint8_t* has_parameters,
                        uint8_t* has_results, uint8_t* has_materials, uint8_t* has_linear_materials,
                        uint8_t* has_edge_bands, uint8_t* has_extra_components, uint8_t* has_products,
                        t_string* comments)
{
    // All given flags are zeroed before the file is opened, so a file that fails to load reports
    // every section as absent. `comments` is set only after a successful load.
    uint8_t* flags[9] = {has_parts,      has_stock,      has_parameters,       has_results, has_materials,
                         has_linear_materials, has_edge_bands, has_extra_components, has_products};
    for (uint8_t* flag : flags)
        set_flag(flag, false);
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    set_flag(has_parts, data.child("parts"));
    set_flag(has_stock, data.child("stock"));
    set_flag(has_parameters, data.child("technical_parameters"));
    set_flag(has_results, data.child("results"));
    pugi::xml_node material_node = data.child("materials");
    // Without "materials" the four material flags keep the 0 set above.
    if (material_node) {
        set_flag(has_materials, material_node.child("rectangular"));
        set_flag(has_linear_materials, material_node.child("linear"));
        set_flag(has_edge_bands, material_node.child("edge_bands"));
        set_flag(has_extra_components, material_node.child("extra_components"));
    }
    set_flag(has_products, data.child("products"));
    if (comments != nullptr) {
        // A missing "comments" element gives the empty string rather than leaving the old text.
        const char* text = xml_child_text(data, "comments");
        *comments = text != nullptr ? text : "";
    }
    return true;
}

// ------------------------------------------------------------------ variants

bool save_project_parts_file(const char* path, t_parts_list& parts)
{
    // The whole file is written by save_record_file with section name "parts" and the rectangular
    // row form, so none of the other sections appear.
    return save_record_file(parts, path, "parts", rows_rectangular);
}

bool load_project_parts_file(const char* path, t_parts_list& parts)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    t_numeric_locale_guard c_numbers;
    // Chosen is passed as true, so the list is emptied even when the file has no "parts". The
    // saved flag is then set to 1 whether or not any row was read.
    read_records(data, "parts", &parts, true);
    parts.saved = 1;
    return true;
}

bool save_project_file_true_shape(const char* path, const t_parts_list* parts, bool with_parts,
                                  const t_stock_list* stock, bool with_stock, const t_sheet_bar_list* materials,
                                  const t_technical_parameters* parameters, bool with_parameters,
                                  const t_sheet_result_list* sheets, const t_list* bars,
                                  const t_list* true_shape_sheets, bool with_results, const t_project_info* info,
                                  const t_interface_settings_data* interface_settings,
                                  const t_adhesive_label_settings* demand_labels,
                                  const t_adhesive_label_settings* inventory_labels)
{
    pugi::xml_document doc;
    {
        t_numeric_locale_guard c_numbers;
        pugi::xml_node data = xml_new_data(doc);
        // Parts and stock are dropped by passing null when their flag is off, and they use the
        // true-shape row forms.
        write_parts_and_stock(data, with_parts ? parts : nullptr, with_stock ? stock : nullptr, rows_true_shape);
        // Unlike parts and stock, the sheet materials have no flag and are written whenever given.
        if (materials != nullptr)
            materials->write_xml(data.append_child("materials").append_child("rectangular"));
        // The first flag is false here, against true in save_project_file, and the parameters are
        // written only when chosen and given.
        if (with_parameters && parameters != nullptr)
            parameters->write_xml(data.append_child("technical_parameters"), false, true, true);
        if (interface_settings != nullptr)
            write_interface(data, *interface_settings, demand_labels, inventory_labels);
        // Unlike save_project_file, this writes "results" whenever with_results is set, even when
        // every list is null or empty. Each non-null list adds its child even when empty.
        if (with_results) {
            pugi::xml_node results = data.append_child("results");
            if (sheets != nullptr)
                write_sheets(results, *sheets, true);
            if (bars != nullptr)
                write_bars(results, *bars);
            if (true_shape_sheets != nullptr)
                write_owned_items<t_true_shape_sheet>(results.append_child("true_shape"), *true_shape_sheets,
                                                      "sheet_true_shape");
        }
        if (info != nullptr)
            info->write_xml(data);
    }
    return xml_save_document(doc, path);
}

bool save_project_file_linear(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                              const t_linear_material_list* materials, const t_technical_parameters* parameters,
                              const t_list* bars, const t_project_info* info,
                              const t_interface_settings_data* interface_settings,
                              const t_adhesive_label_settings* demand_labels,
                              const t_adhesive_label_settings* inventory_labels)
{
    pugi::xml_document doc;
    {
        t_numeric_locale_guard c_numbers;
        pugi::xml_node data = xml_new_data(doc);
        // Parts and stock use the linear row forms, and the materials go under materials/linear.
        write_parts_and_stock(data, parts, stock, rows_linear);
        if (materials != nullptr)
            materials->write_xml(data.append_child("materials").append_child("linear"));
        if (parameters != nullptr)
            parameters->write_xml(data.append_child("technical_parameters"), true, false, false);
        if (interface_settings != nullptr)
            write_interface(data, *interface_settings, demand_labels, inventory_labels);
        // A given bar list always creates "results"/"linear", even when empty. No 2-D sheets are
        // written in this form.
        if (bars != nullptr)
            write_bars(data.append_child("results"), *bars);
        if (info != nullptr)
            info->write_xml(data);
    }
    return xml_save_document(doc, path);
}

bool load_project_file_true_shape(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                                  bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                                  t_sheet_bar_list* materials, bool with_materials, t_sheet_result_list* sheets,
                                  bool with_sheets, t_list* bars, bool with_bars, t_list* true_shape_sheets,
                                  bool with_true_shape_sheets, t_interface_settings_data* interface_settings,
                                  bool with_interface, t_adhesive_label_settings* demand_labels,
                                  t_adhesive_label_settings* inventory_labels)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    t_numeric_locale_guard c_numbers;
    // Here the three result lists are emptied before any section is read, but still after a
    // successful parse. The project information is never read.
    if (sheets != nullptr)
        sheets->clear();
    if (bars != nullptr)
        clear_bars(*bars);
    if (true_shape_sheets != nullptr)
        clear_owned_items<t_true_shape_sheet>(*true_shape_sheets);
    read_records(data, "parts", parts, with_parts);
    read_records(data, "stock", stock, with_stock);
    read_parameters(data, parameters, with_parameters);
    read_interface(data, interface_settings, with_interface, demand_labels, inventory_labels);
    read_sheet_materials(data, materials, with_materials);
    pugi::xml_node results = data.child("results");
    if (results) {
        if (with_sheets && sheets != nullptr)
            read_owned_items<t_sheet_result>(results.child("rectangular"), "sheet", *sheets);
        if (with_bars && bars != nullptr)
            read_owned_items<t_bar>(results.child("linear"), "bar", *bars);
        if (with_true_shape_sheets && true_shape_sheets != nullptr)
            read_owned_items<t_true_shape_sheet>(results.child("true_shape"), "sheet_true_shape",
                                                 *true_shape_sheets);
    }
    return true;
}

bool load_project_file_linear(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                              bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                              t_linear_material_list* materials, bool with_materials, t_list* bars,
                              bool with_bars, t_interface_settings_data* interface_settings, bool with_interface,
                              t_adhesive_label_settings* demand_labels, t_adhesive_label_settings* inventory_labels)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    t_numeric_locale_guard c_numbers;
    read_records(data, "parts", parts, with_parts);
    read_records(data, "stock", stock, with_stock);
    read_parameters(data, parameters, with_parameters);
    read_interface(data, interface_settings, with_interface, demand_labels, inventory_labels);
    // The chained child lookups give a null node when "materials" is missing, so the test on
    // `linear` covers both levels. The linear material list is not emptied here and goes straight
    // to its read_xml.
    pugi::xml_node linear = data.child("materials").child("linear");
    if (materials != nullptr && with_materials && linear)
        materials->read_xml(linear);
    // Only in this loader are the bars emptied just when with_bars is set; otherwise the bar list
    // keeps its items.
    if (with_bars && bars != nullptr) {
        clear_bars(*bars);
        pugi::xml_node results = data.child("results");
        if (results)
            read_owned_items<t_bar>(results.child("linear"), "bar", *bars);
    }
    return true;
}

bool probe_project_file_sections(const char* path, uint8_t* has_parts, uint8_t* has_stock,
                                 uint8_t* has_parameters, uint8_t* has_materials, uint8_t* has_edge_bands,
                                 uint8_t* has_extra_components, uint8_t* has_products, uint8_t* has_sheets,
                                 uint8_t* has_bars)
{
    // Every given flag is zeroed first, so a failed load reports no sections.
    uint8_t* flags[9] = {has_parts,    has_stock,  has_parameters, has_materials, has_edge_bands,
                         has_extra_components, has_products, has_sheets, has_bars};
    for (uint8_t* flag : flags)
        set_flag(flag, false);
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    set_flag(has_parts, data.child("parts"));
    set_flag(has_stock, data.child("stock"));
    set_flag(has_parameters, data.child("technical_parameters"));
    // No existence test is needed. A missing "materials" or "results" yields a null node whose
    // child lookups are null too, so their flags stay 0.
    pugi::xml_node material_node = data.child("materials");
    set_flag(has_materials, material_node.child("rectangular"));
    set_flag(has_edge_bands, material_node.child("edge_bands"));
    set_flag(has_extra_components, material_node.child("extra_components"));
    set_flag(has_products, data.child("products"));
    pugi::xml_node results = data.child("results");
    set_flag(has_sheets, results.child("rectangular"));
    set_flag(has_bars, results.child("linear"));
    return true;
}
