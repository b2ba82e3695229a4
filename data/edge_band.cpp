/*
 * Implements an edge band record and the list that holds either the catalogue or a usage tally.
 * Each band owns its picture array through the embedded-file helpers, so copy, assignment and
 * reset deep-copy or free it. The list owns an exact-size array managed by the exact_array
 * helpers. add_part_usage and append_usage build a tally, merge and add_or_merge combine lists by
 * name, and lookup_thicknesses writes thicknesses back into a part's side record. File, CSV and
 * library work goes through shared helpers; clear and a successful save_file reset `modified`.
 */
#include "data/edge_band.h"

#include <vector>

#include "data/material_library.h"
#include "data/material_list.h"
#include "data/xml_io.h"

// ---------------------------------------------------------------- t_edge_band

t_edge_band::t_edge_band() : is_filled(0), price(0), images(nullptr), num_images(0) {}

t_edge_band::t_edge_band(const t_string& band_name)
    : is_filled(1), name(band_name), price(0), images(nullptr), num_images(0)
{
}

// Naming a band marks it filled at once, like the t_string constructor.
t_edge_band::t_edge_band(const char* band_name) : is_filled(1), name(band_name), price(0), images(nullptr), num_images(0)
{
}

// num_images follows the copied pointer, so an empty or null source gives a null array with count
// 0 rather than a count without pictures.
t_edge_band::t_edge_band(const t_edge_band& other)
    : is_filled(1), name(other.name), quantity(other.quantity), thickness(other.thickness), price(other.price),
      label(other.label), default_image_file_name(other.default_image_file_name),
      images(copy_embedded_files(other.images, other.num_images)), num_images(images ? other.num_images : 0)
{
}

t_edge_band& t_edge_band::operator=(const t_edge_band& other)
{
    if (this == &other)
        return *this;
    // assign_embedded_files copies the source before it frees the old array.
    assign_embedded_files(images, num_images, other.images, other.num_images);
    name = other.name;
    quantity = other.quantity;
    thickness = other.thickness;
    price = other.price;
    label = other.label;
    default_image_file_name = other.default_image_file_name;
    // The target becomes filled even when the source band is not.
    is_filled = 1;
    return *this;
}

// reset frees the picture array, so the destructor needs nothing more.
t_edge_band::~t_edge_band() { reset(); }

void t_edge_band::reset()
{
    name.clear();
    quantity = t_mixed_number();
    thickness = t_mixed_number();
    price = 0;
    label.clear();
    default_image_file_name.clear();
    clear_embedded_files(images, num_images);
    is_filled = 0;
}

// Uses t_string's equality operator on the names only; quantity, thickness, price and pictures
// take no part.
bool t_edge_band::same_name(const t_edge_band& other) const { return name == other.name; }

bool t_edge_band::different_name(const t_edge_band& other) const { return !same_name(other); }

bool t_edge_band::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_text(element, "default_image_file_name", default_image_file_name);
    xml_append_mixed(element, "thickness", thickness);
    xml_append_double(element, "price", price);
    xml_append_mixed(element, "quantity", quantity);
    xml_append_text(element, "label", label);
    // The "images" element is appended even when there are no pictures, so it is present in every
    // written band.
    write_embedded_files_xml(element.append_child("images"), images, num_images);
    return true;
}

bool t_edge_band::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "name", name);
    xml_read_text(element, "default_image_file_name", default_image_file_name);
    price = xml_read_double(element, "price", 0);
    // Thickness and quantity become 0 when their child is missing or does not read.
    if (!xml_read_mixed(element, "thickness", thickness))
        thickness = t_mixed_number();
    if (!xml_read_mixed(element, "quantity", quantity))
        quantity = t_mixed_number();
    if (!xml_read_text(element, "label", label))
        label.clear();
    // With no "images" child, the current pictures are kept and the read goes on to set is_filled.
    if (!read_images_xml(element, images, num_images))
        return true;  // an empty "images" element leaves the record unfilled
    is_filled = 1;
    return true;
}

bool t_edge_band::round_up_thickness(int n) { return round_up_to_fraction(thickness, n); }

bool t_edge_band::save_to_library_folder(const char* folder) const
{
    return save_library_item(*this, folder, edge_band_item_file, edge_band_item_element);
}

bool t_edge_band::write_images_to_folder(const char* folder) const
{
    return save_embedded_files_to_folder(images, num_images, folder);
}

bool t_edge_band::load_from_library_folder(const char* folder, const char* band_name)
{
    bool same = load_library_item(*this, folder, band_name, edge_band_item_file, edge_band_item_element);
    if (same)
        is_filled = 1;
    return same;
}

// ----------------------------------------------------------- t_edge_band_list

t_edge_band_list::t_edge_band_list() : items(nullptr), count(0), modified(0) {}

// Starting empty gives exact_array_assign nothing to free before it copies.
t_edge_band_list::t_edge_band_list(const t_edge_band_list& other) : items(nullptr), count(0), modified(1)
{
    exact_array_assign(items, count, other.items, other.count);
}

t_edge_band_list& t_edge_band_list::operator=(const t_edge_band_list& other)
{
    if (this != &other) {
        exact_array_assign(items, count, other.items, other.count);
        modified = 1;
    }
    return *this;
}

t_edge_band_list::~t_edge_band_list() { clear(); }

void t_edge_band_list::clear()
{
    exact_array_clear(items, count);
    modified = 0;
}

bool t_edge_band_list::write_xml(pugi::xml_node element) const
{
    exact_array_write_xml(items, count, element, "edge_band");
    return true;
}

bool t_edge_band_list::read_xml(pugi::xml_node element)
{
    exact_array_read_xml(items, count, element, "edge_band");
    return true;
}

bool t_edge_band_list::save_file(const char* path)
{
    // Example: a failed save sets modified to 1 even if it was 0 before; a successful one sets it
    // to 0.
    bool ok = save_material_list_file(path, "edge_bands", [this](pugi::xml_node node) { write_xml(node); });
    modified = ok ? 0 : 1;
    return ok;
}

bool t_edge_band_list::load_file(const char* path)
{
    // A load leaves `modified` as it was.
    return load_material_list_file(path, "edge_bands", [this](pugi::xml_node node) { read_xml(node); });
}

bool t_edge_band_list::write_csv(const char* path, char separator) const
{
    // Name, Quantity, Thickness, Price, Label.
    return write_material_csv_file(path, separator, {191, 253, 354, 233, 149}, [this](t_csv_out& out) {
        for (int32_t i = 0; i < count; ++i) {
            const t_edge_band& band = items[i];
            out.text(band.name);
            out.size(band.quantity);
            out.size(band.thickness);
            out.real(band.price);
            out.text(band.label, false);
            out.end_line();
        }
    });
}

void t_edge_band_list::set_defaults()
{
    // The two bands are built locally and copied in, replacing whatever the list held.
    t_edge_band defaults[2];
    defaults[0].name = "ABS";
    defaults[0].price = 1;
    defaults[0].quantity = t_mixed_number(1000);
    defaults[0].thickness = t_mixed_number(2);
    defaults[1].name = "PVC";
    defaults[1].price = 0.5;
    defaults[1].quantity = t_mixed_number(100);
    defaults[1].thickness = t_mixed_number(1);
    exact_array_assign(items, count, defaults, 2);
    modified = 1;
}

int t_edge_band_list::find(const t_edge_band& band) const { return exact_array_find_name(items, count, band.name); }

int t_edge_band_list::find_name(const t_string& band_name) const
{
    return exact_array_find_name(items, count, band_name);
}

void t_edge_band_list::add_or_merge(const t_edge_band& band)
{
    // Example: adding a "PVC" of quantity 50 to a list whose "PVC" holds 100 leaves one "PVC" of
    // 150; the incoming price, thickness and pictures are dropped.
    int i = find(band);
    if (i >= 0)
        items[i].quantity += band.quantity;
    else
        exact_array_append(items, count, band);
}

void t_edge_band_list::merge(const t_edge_band_list& other, const char* folder)
{
    if (other.count <= 0)
        return;
    // Work on copies, so that merging a list into itself is safe.
    std::vector<t_edge_band> merged(items, items + count);
    std::vector<t_edge_band> incoming(other.items, other.items + other.count);
    // `own` limits the name search to the bands this list held before the merge. Two incoming
    // bands with the same new name are therefore both appended rather than added together.
    const int32_t own = count;
    for (const t_edge_band& band : incoming) {
        int found = exact_array_find_name(merged.data(), own, band.name);
        if (found >= 0) {
            merged[found].quantity += band.quantity;
        } else {
            merged.push_back(band);
            // Pictures are written only for appended bands; a known name only adds its quantity.
            if (folder != nullptr)
                band.write_images_to_folder(folder);
        }
    }
    // The merged copy replaces the array in one step.
    exact_array_assign(items, count, merged.data(), (int32_t)merged.size());
    modified = 1;
}

void t_edge_band_list::append_usage(const t_string& band_name, const t_mixed_number& quantity)
{
    // A fresh band has price and thickness 0 and no pictures.
    t_edge_band band;
    band.name = band_name;
    band.quantity = quantity;
    exact_array_append(items, count, band);
}

void t_edge_band_list::add_part_usage(const t_edge_band_sides& sides, const t_mixed_number& length,
                                      const t_mixed_number& width, int n)
{
    // Top and bottom run along the length and left and right along the width; the two arrays must
    // stay aligned side by side.
    const t_string* names[4] = {&sides.top_name, &sides.bottom_name, &sides.left_name, &sides.right_name};
    const t_mixed_number* sizes[4] = {&length, &length, &width, &width};
    for (int side = 0; side < 4; ++side) {
        const t_string& band_name = *names[side];
        // An empty name is still looked up. It adds to a band with an empty name if the list has
        // one; otherwise the side is skipped.
        int found = find_name(band_name);
        if (found >= 0)
            items[found].quantity = items[found].quantity.to_double() + (double)n * sizes[side]->to_double();
        else if (!band_name.is_empty())
            append_usage(band_name, *sizes[side] * n);
    }
}

void t_edge_band_list::lookup_thicknesses(t_edge_band_sides& sides) const
{
    // The order here is top, left, bottom, right, and the name and thickness arrays must match it
    // entry by entry.
    const t_string* names[4] = {&sides.top_name, &sides.left_name, &sides.bottom_name, &sides.right_name};
    t_mixed_number* thicknesses[4] = {&sides.top_thick, &sides.left_thick, &sides.bottom_thick, &sides.right_thick};
    for (int side = 0; side < 4; ++side) {
        // An empty name skips the search, so unlike add_part_usage it never matches a nameless
        // band and gives 0.
        int found = names[side]->is_empty() ? -1 : find_name(*names[side]);
        *thicknesses[side] = found >= 0 ? items[found].thickness : t_mixed_number();
    }
}

bool t_edge_band_list::round_up_thicknesses(int n)
{
    bool any = false;
    // Every band is rounded; the loop does not stop at the first change.
    for (int32_t i = 0; i < count; ++i)
        if (items[i].round_up_thickness(n))
            any = true;
    return any;
}

bool t_edge_band_list::save_new_to_library(const char* base) const
{
    // The lambda gives the library helper indexed access to the bands without copying them.
    return save_new_items_to_library(count, [this](int32_t i) -> const t_edge_band& { return items[i]; }, base);
}

bool t_edge_band_list::save_all_to_library(const char* base) const
{
    return save_all_items_to_library(count, [this](int32_t i) -> const t_edge_band& { return items[i]; }, base);
}

void t_edge_band_list::reserved_visit_1() const
{
    exact_array_visit(items, count, [](const t_edge_band& entry) { entry.reserved_step_1(); });
}

void t_edge_band_list::reserved_visit_2() const
{
    exact_array_visit(items, count, [](const t_edge_band& entry) { entry.reserved_step_2(); });
}
