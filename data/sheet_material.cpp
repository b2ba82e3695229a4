/*
 * Manages materials of sheets and bars. Each t_sheet_bar owns its picture array and is copied
 * deeply. t_sheet_bar_list keeps the materials in an exactly sized array through the exact_array
 * helpers, keyed by name. The list marks itself modified on each change, clears the mark after a
 * successful file save, and leaves it alone on reads and loads. Library folders, list files and
 * CSV output go through shared helpers.
 */
#include "data/sheet_material.h"

#include <vector>

#include "data/material_library.h"
#include "data/material_list.h"
#include "data/xml_io.h"

t_sheet_bar_list g_sheet_bar_materials;

// ---------------------------------------------------------------- t_sheet_bar

t_sheet_bar::t_sheet_bar() : images(nullptr), num_images(0) {}

t_sheet_bar::t_sheet_bar(const t_string& material_name) : name(material_name), images(nullptr), num_images(0) {}

t_sheet_bar::t_sheet_bar(const char* material_name) : name(material_name), images(nullptr), num_images(0) {}

t_sheet_bar::t_sheet_bar(const t_sheet_bar& other)
    : name(other.name), label(other.label), thickness(other.thickness),
      default_image_file_name(other.default_image_file_name),
      images(copy_embedded_files(other.images, other.num_images)), num_images(images ? other.num_images : 0)
{
}

t_sheet_bar& t_sheet_bar::operator=(const t_sheet_bar& other)
{
    if (this == &other)
        return *this;
    // Pictures are replaced before the texts; spare_size is not touched.
    assign_embedded_files(images, num_images, other.images, other.num_images);
    name = other.name;
    label = other.label;
    thickness = other.thickness;
    default_image_file_name = other.default_image_file_name;
    return *this;
}

// reset frees the owned pictures, so the destructor needs nothing else.
t_sheet_bar::~t_sheet_bar() { reset(); }

void t_sheet_bar::reset()
{
    name.clear();
    label.clear();
    thickness = t_mixed_number();
    default_image_file_name.clear();
    clear_embedded_files(images, num_images);
}

bool t_sheet_bar::same_name(const t_sheet_bar& other) const { return name == other.name; }

bool t_sheet_bar::different_name(const t_sheet_bar& other) const { return !same_name(other); }

bool t_sheet_bar::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_mixed(element, "thickness", thickness);
    xml_append_text(element, "label", label);
    xml_append_text(element, "default_image_file_name", default_image_file_name);
    write_embedded_files_xml(element.append_child("images"), images, num_images);
    return true;
}

bool t_sheet_bar::read_xml(pugi::xml_node element)
{
    // A missing child clears the field rather than keeping an earlier value, so reading into a
    // used entry gives the same texts and thickness as reading into a new one.
    if (!xml_read_text(element, "name", name))
        name.clear();
    if (!xml_read_text(element, "label", label))
        label.clear();
    if (!xml_read_text(element, "default_image_file_name", default_image_file_name))
        default_image_file_name.clear();
    if (!xml_read_mixed(element, "thickness", thickness))
        thickness = t_mixed_number();
    read_images_xml(element, images, num_images);
    return true;
}

bool t_sheet_bar::save_to_library_folder(const char* folder) const
{
    return save_library_item(*this, folder, sheet_bar_item_file, sheet_bar_item_element);
}

bool t_sheet_bar::write_images_to_folder(const char* folder) const
{
    return save_embedded_files_to_folder(images, num_images, folder);
}

bool t_sheet_bar::load_from_library_folder(const char* folder, const char* material_name)
{
    return load_library_item(*this, folder, material_name, sheet_bar_item_file, sheet_bar_item_element);
}

// ----------------------------------------------------------- t_sheet_bar_list

t_sheet_bar_list::t_sheet_bar_list() : items(nullptr), count(0), modified(0) {}

t_sheet_bar_list& t_sheet_bar_list::operator=(const t_sheet_bar_list& other)
{
    if (this != &other) {
        exact_array_assign(items, count, other.items, other.count);
        // Assignment marks the list modified even when the copied list was not.
        modified = 1;
    }
    return *this;
}

t_sheet_bar_list::~t_sheet_bar_list() { clear(); }

void t_sheet_bar_list::clear()
{
    exact_array_clear(items, count);
    modified = 0;
}

bool t_sheet_bar_list::write_xml(pugi::xml_node element) const
{
    exact_array_write_xml(items, count, element, "material");
    return true;
}

bool t_sheet_bar_list::read_xml(pugi::xml_node element)
{
    exact_array_read_xml(items, count, element, "material");
    return true;
}

bool t_sheet_bar_list::save_file(const char* path)
{
    bool ok = save_material_list_file(path, "rectangular", [this](pugi::xml_node node) { write_xml(node); });
    // A failed save leaves the list marked modified, so unsaved changes stay flagged.
    modified = ok ? 0 : 1;
    return ok;
}

bool t_sheet_bar_list::load_file(const char* path)
{
    // Loading goes through read_xml and leaves modified as it was.
    return load_material_list_file(path, "rectangular", [this](pugi::xml_node node) { read_xml(node); });
}

bool t_sheet_bar_list::write_csv(const char* path, char separator) const
{
    // Name, Thickness, Label.
    return write_material_csv_file(path, separator, {191, 354, 149}, [this](t_csv_out& out) {
        // Each entry's name, thickness and label fill one line, in the column order of the titles.
        for (int32_t i = 0; i < count; ++i) {
            out.text(items[i].name);
            out.size(items[i].thickness);
            out.text(items[i].label, false);
            out.end_line();
        }
    });
}

void t_sheet_bar_list::set_defaults()
{
    const char* names[5] = {"wood", "MDF", "glass", "pipe", "metal"};
    const int thicknesses[5] = {3, 2, 1, 20, 1};
    // The defaults are built first and then assigned in one step, so all earlier entries are
    // discarded rather than merged.
    t_sheet_bar defaults[5];
    for (int i = 0; i < 5; ++i) {
        defaults[i].name = names[i];
        defaults[i].thickness = t_mixed_number(thicknesses[i]);
    }
    exact_array_assign(items, count, defaults, 5);
    modified = 1;
}

int t_sheet_bar_list::find(const t_sheet_bar& item) const { return exact_array_find_name(items, count, item.name); }

int t_sheet_bar_list::find_name(const t_string& material_name) const
{
    return exact_array_find_name(items, count, material_name);
}

void t_sheet_bar_list::add(const t_sheet_bar& item)
{
    // When the name is already present, add does nothing and modified stays as it was.
    if (find(item) >= 0)
        return;
    exact_array_append(items, count, item);
    modified = 1;
}

bool t_sheet_bar_list::add_name(const t_string& material_name)
{
    if (find_name(material_name) >= 0)
        return false;
    exact_array_append(items, count, t_sheet_bar(material_name));
    modified = 1;
    return true;
}

void t_sheet_bar_list::merge(const t_sheet_bar_list& other, const char* folder)
{
    if (other.count <= 0)
        return;
    // Both lists are copied first, so merging a list into itself finds every name and appends
    // nothing.
    std::vector<t_sheet_bar> merged(items, items + count);
    std::vector<t_sheet_bar> incoming(other.items, other.items + other.count);
    const int32_t own = count;
    for (const t_sheet_bar& item : incoming) {
        // Only the first `own` entries, those present before the merge, are searched: with "oak"
        // absent here and present twice in the other list, both copies are appended.
        if (exact_array_find_name(merged.data(), own, item.name) >= 0)
            continue;
        merged.push_back(item);
        if (folder != nullptr)
            item.write_images_to_folder(folder);
    }
    exact_array_assign(items, count, merged.data(), (int32_t)merged.size());
    modified = 1;
}

bool t_sheet_bar_list::save_new_to_library(const char* base) const
{
    // The accessor lambda lets the shared library helper walk the entries by row.
    return save_new_items_to_library(count, [this](int32_t i) -> const t_sheet_bar& { return items[i]; }, base);
}

bool t_sheet_bar_list::save_all_to_library(const char* base) const
{
    return save_all_items_to_library(count, [this](int32_t i) -> const t_sheet_bar& { return items[i]; }, base);
}

void t_sheet_bar_list::reserved_visit_1() const
{
    exact_array_visit(items, count, [](const t_sheet_bar& entry) { entry.reserved_step_1(); });
}

void t_sheet_bar_list::reserved_visit_2() const
{
    exact_array_visit(items, count, [](const t_sheet_bar& entry) { entry.reserved_step_2(); });
}
