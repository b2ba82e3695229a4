#pragma once

// Material library folders: below a base folder every sheet or bar material,
// edge band and extra component has a folder named after the item, holding
// one XML file with the item's record ("sheet_bar.xml", "edge_band.xml" or
// "extra_component.xml": root "data" with one element of the kind) and the
// item's pictures as plain files.
//
// Folder texts are joined as they are: a base folder text ends with the path
// separator, an item's folder text is base + name + separator. Item names and
// picture names come from XML, so a name that is not a plain entry name
// (is_plain_entry_name: no separator, no "..") never becomes part of a path.
//
// The records' library operations (save_to_library_folder,
// load_from_library_folder, write_images_to_folder and the lists'
// save_new_to_library and save_all_to_library) are built on the templates
// below.

#include <cstring>

#include <pugixml.hpp>

#include "data/embedded_file.h"
#include "data/file_helpers.h"
#include "data/numeric_locale.h"
#include "data/xml_io.h"
#include "foundation/own_string.h"

// The item file names and elements of the three kinds.
extern const char* const sheet_bar_item_file;        // "sheet_bar.xml"
extern const char* const sheet_bar_item_element;     // "sheet_bar"
extern const char* const edge_band_item_file;        // "edge_band.xml"
extern const char* const edge_band_item_element;     // "edge_band"
extern const char* const extra_component_item_file;  // "extra_component.xml"
extern const char* const extra_component_item_element;  // "extra_component"

// The path separator joined into folder texts.
extern const char* const library_path_separator;  // "/"

// base + name (without separator). False when the base text is null or the
// name is not a plain entry name.
bool library_item_path(const char* base, const t_string& name, t_string& path);

// Parses folder + file name and answers its root "data", or an empty node when
// the folder text is null or the file does not parse or has no such root.
pugi::xml_node load_library_item_document(pugi::xml_document& doc, const char* folder, const char* file_name);

// Saving one item into its folder text F: a document with the root "data" and
// the kind's element, filled by the record's XML writer under the "C" numeric
// locale, saved as F + file name; then every picture written into F, whatever
// the outcome of the save. Answers whether the XML file and every picture
// were written completely.
template <class T>
bool save_library_item(const T& item, const char* folder, const char* file_name, const char* element)
{
    if (folder == nullptr)
        return false;
    pugi::xml_document doc;
    pugi::xml_node node = xml_new_data(doc).append_child(element);
    {
        t_numeric_locale_guard c_numbers;
        item.write_xml(node);
    }
    t_string path(folder, file_name);
    bool saved = xml_save_document(doc, path.c_str());
    bool pictures = save_embedded_files_to_folder(item.images, item.num_images, folder);
    return saved && pictures;
}

// Loading one item from its folder text F: false when F + file name does not
// parse or has no root "data". Otherwise the record reads the kind's element
// (an item file without it reads as an element without children) under the
// "C" numeric locale and keeps what it read; the answer is whether its name
// now equals `name` byte for byte (letter case counts).
template <class T>
bool load_library_item(T& item, const char* folder, const char* name, const char* file_name, const char* element)
{
    pugi::xml_document doc;
    pugi::xml_node data = load_library_item_document(doc, folder, file_name);
    if (!data)
        return false;
    {
        t_numeric_locale_guard c_numbers;
        item.read_xml(data.child(element));
    }
    return name != nullptr && std::strcmp(item.name.c_str(), name) == 0;
}

// Saving the items whose folders are missing (base folder text B): for each
// item with a name, in order, whose folder B + name is not a folder yet,
// while no failure has happened: make the folder and save the item into it.
// Items whose folder exists are skipped; after a failure, later items with a
// missing folder are skipped. A name that is not a plain entry name counts as
// a failure. Answers whether no failure happened.
template <class Get>
bool save_new_items_to_library(int32_t count, Get item_at, const char* base)
{
    if (base == nullptr)
        return false;
    bool answer = true;
    for (int32_t i = 0; i < count; ++i) {
        const auto& item = item_at(i);
        if (item.name.is_empty())
            continue;
        t_string folder;
        if (!library_item_path(base, item.name, folder)) {
            answer = false;
            continue;
        }
        if (is_directory(folder.c_str()) || !answer)
            continue;
        if (!make_directory(folder.c_str()))
            answer = false;
        else
            answer = item.save_to_library_folder((folder + library_path_separator).c_str());
    }
    return answer;
}

// Saving every item with a name into B + name + separator; folders are not
// made. Answers whether every item was saved (a missing folder or a name
// that is not a plain entry name counts as a failure).
template <class Get>
bool save_all_items_to_library(int32_t count, Get item_at, const char* base)
{
    if (base == nullptr)
        return false;
    bool answer = true;
    for (int32_t i = 0; i < count; ++i) {
        const auto& item = item_at(i);
        if (item.name.is_empty())
            continue;
        t_string folder;
        if (!library_item_path(base, item.name, folder) ||
            !item.save_to_library_folder((folder + library_path_separator).c_str()))
            answer = false;
    }
    return answer;
}
