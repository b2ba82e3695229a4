/*
 * Keeps extra components, each owning its picture array, and a list of owned component pointers
 * stored in a slot array. Copies go through the embedded-file array helpers, so each copy owns its
 * own pictures. The list hands storage, copying, XML rows and lookup by name to the slot_array
 * helpers, and clears `saved` when entries are added, merged, appended or assigned.
 * add_products_to_library appends entries and makes library folders for them.
 */
#include "data/extra_component.h"

#include "data/material_library.h"
#include "data/material_list.h"
#include "data/usage_lists.h"
#include "data/xml_io.h"

// ---------------------------------------------------------- t_extra_component

t_extra_component::t_extra_component() : is_filled(0), price(0), images(nullptr), num_images(0) {}

// The count follows the copied array, not the source. copy_embedded_files answers null for a count
// of 0 or below, so a source with -2 pictures gives null and 0. is_filled becomes 1 whatever the
// source's flag.
t_extra_component::t_extra_component(const t_extra_component& other)
    : is_filled(1), name(other.name), unit(other.unit), price(other.price), quantity(other.quantity),
      label(other.label), default_image_file_name(other.default_image_file_name),
      images(copy_embedded_files(other.images, other.num_images)), num_images(images ? other.num_images : 0)
{
}

t_extra_component& t_extra_component::operator=(const t_extra_component& other)
{
    if (this == &other)
        return *this;
    // The pictures are replaced first, and is_filled is set to 1 even when the source was never
    // filled.
    assign_embedded_files(images, num_images, other.images, other.num_images);
    name = other.name;
    unit = other.unit;
    price = other.price;
    quantity = other.quantity;
    label = other.label;
    default_image_file_name = other.default_image_file_name;
    is_filled = 1;
    return *this;
}

t_extra_component::~t_extra_component() { reset(); }

void t_extra_component::reset()
{
    name.clear();
    unit.clear();
    price = 0;
    quantity = t_mixed_number();
    label.clear();
    default_image_file_name.clear();
    clear_embedded_files(images, num_images);
    is_filled = 0;
}

bool t_extra_component::same_name(const t_extra_component& other) const { return name == other.name; }

bool t_extra_component::different_name(const t_extra_component& other) const { return !same_name(other); }

bool t_extra_component::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_text(element, "unit", unit);
    xml_append_double(element, "price", price);
    xml_append_mixed(element, "quantity", quantity);
    xml_append_text(element, "label", label);
    xml_append_text(element, "default_image_file_name", default_image_file_name);
    write_embedded_files_xml(element.append_child("images"), images, num_images);
    return true;
}

bool t_extra_component::read_xml(pugi::xml_node element)
{
    // The answer of xml_read_text is ignored here, so a missing name or unit keeps the old text. A
    // missing label or default picture name is emptied instead.
    xml_read_text(element, "name", name);
    xml_read_text(element, "unit", unit);
    price = xml_read_double(element, "price", 0);
    if (!xml_read_mixed(element, "quantity", quantity))
        quantity = t_mixed_number();
    if (!xml_read_text(element, "label", label))
        label.clear();
    if (!xml_read_text(element, "default_image_file_name", default_image_file_name))
        default_image_file_name.clear();
    // read_images_xml has already replaced the pictures when it answers false. is_filled is then
    // left as it was and never lowered to 0, so a record filled earlier stays filled.
    if (!read_images_xml(element, images, num_images))
        return true;  // an empty "images" element leaves the record unfilled
    is_filled = 1;
    return true;
}

bool t_extra_component::round_down_quantity(int n) { return round_down_to_fraction(quantity, n); }

namespace {

void fill_default(t_extra_component& component, const char* name, double price, int quantity)
{
    // reset runs first, so the pictures, label and default picture name are cleared and is_filled
    // ends at 0. A default component therefore counts as not filled.
    component.reset();
    component.name = name;
    component.price = price;
    component.quantity = t_mixed_number(quantity);
    component.unit = "pcs";
}

}  // namespace

void t_extra_component::set_default_screw() { fill_default(*this, "screw m4", 1, 100); }

void t_extra_component::set_default_nut() { fill_default(*this, "nut m4", 0.5, 20); }

bool t_extra_component::save_to_library_folder(const char* folder) const
{
    return save_library_item(*this, folder, extra_component_item_file, extra_component_item_element);
}

bool t_extra_component::write_images_to_folder(const char* folder) const
{
    return save_embedded_files_to_folder(images, num_images, folder);
}

bool t_extra_component::load_from_library_folder(const char* folder, const char* component_name)
{
    // is_filled is raised only when the load succeeds; a failed load leaves the flag as it was.
    bool same =
        load_library_item(*this, folder, component_name, extra_component_item_file, extra_component_item_element);
    if (same)
        is_filled = 1;
    return same;
}

// ------------------------------------------------------ t_extra_component_list

t_extra_component_list::t_extra_component_list() : count(0), capacity(0), items(nullptr), spare_flag(0), saved(0) {}

t_extra_component_list::t_extra_component_list(const t_extra_component_list& other)
    : count(0), capacity(0), items(nullptr), spare_flag(0), saved(0)
{
    // The members start at zero and null before slot_array_copy fills them from the other list's
    // slots, count and capacity.
    slot_array_copy(items, count, capacity, other.items, other.count, other.capacity);
}

t_extra_component_list& t_extra_component_list::operator=(const t_extra_component_list& other)
{
    if (this != &other) {
        slot_array_copy(items, count, capacity, other.items, other.count, other.capacity);
        saved = 0;
    }
    return *this;
}

t_extra_component_list::~t_extra_component_list() { clear(); }

void t_extra_component_list::clear() { slot_array_clear(items, count, capacity); }

bool t_extra_component_list::write_xml(pugi::xml_node element) const
{
    slot_array_write_xml(items, count, element, "row");
    return true;
}

bool t_extra_component_list::read_xml(pugi::xml_node element)
{
    // The old entries are destroyed before reading, so the list holds only what this element
    // supplies.
    clear();
    slot_array_read_xml(items, count, capacity, element, "row");
    return true;
}

bool t_extra_component_list::save_file(const char* path) const
{
    return save_material_list_file(path, "extra_components", [this](pugi::xml_node node) { write_xml(node); });
}

bool t_extra_component_list::load_file(const char* path)
{
    return load_material_list_file(path, "extra_components", [this](pugi::xml_node node) { read_xml(node); });
}

bool t_extra_component_list::write_csv(const char* path, char separator) const
{
    // Name, Quantity, Measurement unit, Price, Label.
    return write_material_csv_file(path, separator, {191, 253, 527, 233, 149}, [this](t_csv_out& out) {
        // Each entry gives one line whose fields follow the header columns in order. Entries are
        // reached through their slot pointers, so every slot below count must point to an entry.
        for (int32_t i = 0; i < count; ++i) {
            const t_extra_component& component = *items[i];
            out.text(component.name);
            out.size(component.quantity);
            out.text(component.unit);
            out.real(component.price);
            out.text(component.label, false);
            out.end_line();
        }
    });
}

int t_extra_component_list::find(const t_extra_component& component) const
{
    return slot_array_find_name(items, count, component.name);
}

int t_extra_component_list::find_name(const t_string& component_name) const
{
    return slot_array_find_name(items, count, component_name);
}

void t_extra_component_list::add_or_merge(const t_extra_component& component)
{
    // Entries match by name only. A match gains the quantity and keeps its own price, unit, label
    // and pictures: 100 screws merged with 20 give one entry of 120. Without a match, a heap copy
    // with its pictures is pushed.
    int found = find(component);
    if (found >= 0)
        items[found]->quantity += component.quantity;
    else
        slot_array_push(items, count, capacity, new t_extra_component(component));
    saved = 0;
}

void t_extra_component_list::append_all(const t_extra_component_list& other)
{
    // No merging by name happens here, so a name already present can appear twice afterwards.
    slot_array_append_copies(items, count, capacity, other.items, other.count);
    saved = 0;
}

void t_extra_component_list::resize(int n) { slot_array_resize(items, count, capacity, n); }

void t_extra_component_list::change_count(int delta) { slot_array_change_count(items, count, capacity, delta); }

bool t_extra_component_list::round_down_quantities(int n)
{
    // The loop never stops early, so every entry is rounded even after the first change.
    bool any = false;
    for (int32_t i = 0; i < count; ++i)
        if (items[i]->round_down_quantity(n))
            any = true;
    return any;
}

void t_extra_component_list::set_count(int n)
{
    // Only the top is capped: with capacity 10, a request for 15 entries becomes 10.
    if (n > capacity)
        n = capacity;
    slot_array_resize(items, count, capacity, n);
}

void t_extra_component_list::attach(t_extra_component** slots, int n, int slot_capacity)
{
    slot_array_attach(items, count, capacity, slots, n, slot_capacity);
}

bool t_extra_component_list::save_new_to_library(const char* base) const
{
    return save_new_items_to_library(
        count, [this](int32_t i) -> const t_extra_component& { return *items[i]; }, base);
}

bool t_extra_component_list::save_all_to_library(const char* base) const
{
    return save_all_items_to_library(
        count, [this](int32_t i) -> const t_extra_component& { return *items[i]; }, base);
}

bool t_extra_component_list::add_products_to_library(const t_products_list& products, const char* base)
{
    // Room for every product the list lacks, made beforehand.
    int32_t lacking = 0;
    // The count is an upper bound. A product named twice, or one whose folder exists, is counted
    // but may add no entry, so the single regrow can leave spare slots but never too few.
    for (int32_t p = 0; p < products.count; ++p)
        if (!products.items[p]->name.is_empty() && find_name(products.items[p]->name) < 0)
            ++lacking;
    if (capacity < count + lacking)
        slot_array_regrow(items, count, capacity, count + lacking);

    bool answer = true;
    for (int32_t p = 0; p < products.count; ++p) {
        const t_string& product_name = products.items[p]->name;
        if (product_name.is_empty() || find_name(product_name) >= 0)
            continue;
        t_string folder;
        // library_item_path reports whether the name gives a usable folder. An unusable name still
        // gets an entry, but no folder is made and the answer turns false.
        bool safe = library_item_path(base, product_name, folder);
        if (safe && is_directory(folder.c_str()))
            continue;
        bool made = false;
        // After the first failure no more folders are made. For products A, B and C where B's
        // folder cannot be made, A is saved, B and C are appended without folders, and the answer
        // is false.
        if (safe && answer)
            made = make_directory(folder.c_str());
        t_extra_component* entry = new t_extra_component();
        entry->name = product_name;
        slot_array_push(items, count, capacity, entry);
        saved = 0;
        // answer is lowered before the save, so it becomes true again only when this entry's
        // folder was made and the entry was saved into it.
        answer = false;
        if (made)
            answer = entry->save_to_library_folder((folder + library_path_separator).c_str());
    }
    return answer;
}

void t_extra_component_list::reserved_visit_1() const
{
    slot_array_visit(items, count, [](const t_extra_component& entry) { entry.reserved_step_1(); });
}

void t_extra_component_list::reserved_visit_2() const
{
    slot_array_visit(items, count, [](const t_extra_component& entry) { entry.reserved_step_2(); });
}
