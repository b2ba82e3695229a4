/*
 * Defines the item file names, element names and path separator that the library templates join
 * into paths, plus helpers that build an item's folder path and open an item's record file.
 */
#include "data/material_library.h"

const char* const sheet_bar_item_file = "sheet_bar.xml";
const char* const sheet_bar_item_element = "sheet_bar";
const char* const edge_band_item_file = "edge_band.xml";
const char* const edge_band_item_element = "edge_band";
const char* const extra_component_item_file = "extra_component.xml";
const char* const extra_component_item_element = "extra_component";
const char* const library_path_separator = "/";

bool library_item_path(const char* base, const t_string& name, t_string& path)
{
    // The name is checked before any joining; on false, path keeps whatever it held before.
    if (base == nullptr || !is_plain_entry_name(name.c_str()))
        return false;
    path = t_string(base, name.c_str());
    return true;
}

pugi::xml_node load_library_item_document(pugi::xml_document& doc, const char* folder, const char* file_name)
{
    // A null folder gives an empty node, which callers treat like a file that failed to parse.
    if (folder == nullptr)
        return pugi::xml_node();
    t_string path(folder, file_name);
    return xml_load_data(doc, path.c_str());
}
