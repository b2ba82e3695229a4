/*
 * Implements the edge-band and extra-component usage entries and their lists, and the products
 * list. The edge-band list keeps entries by value in a growable array; the other two lists keep
 * owning pointers handled by the slot_array helpers. Each entry carries a saved flag and each
 * usage list a modified flag: appending, subtracting and (for edge bands) merging clear saved, and
 * sync_with_library hands the unsaved entries through sync_entries to sync_entry, which writes
 * them into their library folders and sets saved back to 1. The products list keeps one saved flag
 * for the whole list.
 */
#include "data/usage_lists.h"

#include "data/edge_band.h"
#include "data/extra_component.h"
#include "data/material_library.h"
#include "data/material_list.h"
#include "data/xml_io.h"

// ---------------------------------------------------------------- entries

t_edge_band_usage::t_edge_band_usage() : price(0), saved(1) {}

// Every field is copied, saved included, so a copy of an unsaved entry stays unsaved.
t_edge_band_usage::t_edge_band_usage(const t_edge_band_usage& other)
    : name(other.name), quantity(other.quantity), thickness(other.thickness), price(other.price), saved(other.saved)
{
}

t_edge_band_usage& t_edge_band_usage::operator=(const t_edge_band_usage& other)
{
    if (this != &other) {
        name = other.name;
        quantity = other.quantity;
        thickness = other.thickness;
        price = other.price;
        saved = other.saved;
    }
    return *this;
}

bool t_edge_band_usage::same_name(const t_string& other_name) const { return name == other_name; }

bool t_edge_band_usage::different_name(const t_string& other_name) const { return !same_name(other_name); }

// saved is not touched here; missing thickness and quantity are reset to a default number rather
// than keeping what the entry held.
bool t_edge_band_usage::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "name", name);
    price = xml_read_double(element, "price", 0);
    if (!xml_read_mixed(element, "thickness", thickness))
        thickness = t_mixed_number();
    if (!xml_read_mixed(element, "quantity", quantity))
        quantity = t_mixed_number();
    return true;
}

bool t_edge_band_usage::load_from_library_folder(const char* folder, const char* entry_name)
{
    // saved becomes 1 only on a match, when the entry now mirrors the item file.
    bool same = load_library_item(*this, folder, entry_name, edge_band_item_file, edge_band_item_element);
    if (same)
        saved = 1;
    return same;
}

t_extra_component_usage::t_extra_component_usage() : price(0), saved(1) {}

t_extra_component_usage::t_extra_component_usage(const t_extra_component_usage& other)
    : name(other.name), unit(other.unit), price(other.price), quantity(other.quantity), saved(other.saved)
{
}

t_extra_component_usage& t_extra_component_usage::operator=(const t_extra_component_usage& other)
{
    if (this != &other) {
        name = other.name;
        unit = other.unit;
        price = other.price;
        quantity = other.quantity;
        saved = other.saved;
    }
    return *this;
}

bool t_extra_component_usage::same_name(const t_string& other_name) const { return name == other_name; }

bool t_extra_component_usage::different_name(const t_string& other_name) const { return !same_name(other_name); }

bool t_extra_component_usage::read_xml(pugi::xml_node element)
{
    xml_read_text(element, "name", name);
    xml_read_text(element, "unit", unit);
    price = xml_read_double(element, "price", 0);
    if (!xml_read_mixed(element, "quantity", quantity))
        quantity = t_mixed_number();
    return true;
}

bool t_extra_component_usage::load_from_library_folder(const char* folder, const char* entry_name)
{
    // Unlike edge bands, saved is left as it was; sync_entry sets it after writing.
    return load_library_item(*this, folder, entry_name, extra_component_item_file, extra_component_item_element);
}

namespace {

// The quantity -q as a plain decimal.
t_mixed_number negated(const t_mixed_number& q)
{
    // Going through to_double turns a fraction into a decimal; for example q of 1 1/2 gives -1.5.
    t_mixed_number value;
    value = -q.to_double();
    return value;
}

// Writes one changed usage entry back into its library folder. `Record` is
// the library record of the kind; `fill` copies the entry's own fields into
// a record that has no item file (or a differently named one).
template <class Record, class Entry, class Fill>
bool sync_entry(Entry& entry, const char* base, Fill fill)
{
    t_string folder;
    // A name that gives no item path leaves the entry unsaved, so a later sync tries it again.
    if (!library_item_path(base, entry.name, folder))
        return false;
    // load_from_library_folder and save_to_library_folder expect folder text that ends with the
    // separator.
    folder += library_path_separator;
    Record record;
    // A stored item of the same name keeps its own fields and takes only the entry's quantity;
    // otherwise fill builds the record from the entry.
    if (record.load_from_library_folder(folder.c_str(), entry.name.c_str()))
        record.quantity = entry.quantity;
    else
        fill(record);
    // A failed save leaves saved 0, so the entry is retried on the next sync.
    if (!record.save_to_library_folder(folder.c_str()))
        return false;
    entry.saved = 1;
    return true;
}

// Writes every changed entry (saved 0) of a usage list back into its library
// folder, each tried whatever happened to the others; `entry_at(i)` gives
// entry i and `fill(entry, record)` is sync_entry's `fill`. Answers whether
// all were written.
template <class Record, class At, class Fill>
bool sync_entries(int32_t count, At entry_at, const char* base, Fill fill)
{
    bool all = true;
    // The loop goes on after a failure, so one unwritable entry does not stop the others.
    for (int32_t i = 0; i < count; ++i) {
        auto& entry = entry_at(i);
        if (entry.saved != 0)
            continue;
        // The lambda binds the entry to fill, giving sync_entry the one-argument form it calls.
        if (!sync_entry<Record>(entry, base, [&entry, &fill](Record& record) { fill(entry, record); }))
            all = false;
    }
    return all;
}

}  // namespace

// ------------------------------------------------------ t_edge_band_usage_list

t_edge_band_usage_list::t_edge_band_usage_list() : items(nullptr), count(0), capacity(0), modified(0) {}

t_edge_band_usage_list::t_edge_band_usage_list(const t_edge_band_usage_list& other)
    : items(nullptr), count(0), capacity(0), modified(0)
{
    // The list starts empty, so copy_construct deletes no storage here.
    copy_construct(other);
}

t_edge_band_usage_list& t_edge_band_usage_list::operator=(const t_edge_band_usage_list& other)
{
    if (this != &other)
        copy_construct(other);
    return *this;
}

t_edge_band_usage_list::~t_edge_band_usage_list() { clear(); }

void t_edge_band_usage_list::copy_construct(const t_edge_band_usage_list& other)
{
    if (this == &other)
        return;
    // Room is the larger of capacity and count; for example capacity 10 and count 3 give 10 slots,
    // 3 copied and 7 default entries.
    int32_t slots = other.capacity > other.count ? other.capacity : other.count;
    t_edge_band_usage* copy = slots > 0 ? new t_edge_band_usage[slots] : nullptr;
    for (int32_t i = 0; i < other.count; ++i)
        copy[i] = other.items[i];
    // The new array is complete before the old one is freed, so the list is never left pointing at
    // freed storage.
    delete[] items;
    items = copy;
    count = other.count;
    capacity = slots;
    modified = other.modified;
}

void t_edge_band_usage_list::clear()
{
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;
    modified = 0;
}

void t_edge_band_usage_list::grow_if_full()
{
    // Growth happens only when every slot is used; an empty list of capacity 0 gets 10 slots on
    // the first append.
    if (count < capacity)
        return;
    t_edge_band_usage* grown = new t_edge_band_usage[capacity + 10];
    for (int32_t i = 0; i < count; ++i)
        grown[i] = items[i];
    delete[] items;
    items = grown;
    capacity += 10;
}

int t_edge_band_usage_list::find(const t_edge_band_usage& entry) const { return find_name(entry.name); }

int t_edge_band_usage_list::find_name(const t_string& entry_name) const
{
    return exact_array_find_name(items, count, entry_name);
}

void t_edge_band_usage_list::add_or_merge(const t_edge_band_usage& entry)
{
    int found = find(entry);
    if (found >= 0) {
        items[found].quantity += entry.quantity;
        // Merging marks the entry unsaved but does not set modified, which only append sets.
        items[found].saved = 0;
        return;
    }
    append(entry);
}

int t_edge_band_usage_list::append(const t_edge_band_usage& entry)
{
    t_edge_band_usage copy(entry);  // the entry may be one of the list's own
    grow_if_full();
    items[count] = copy;
    // saved is forced to 0 whatever the copy carried; the answer is the new count, one past the
    // entry's index.
    items[count].saved = 0;
    ++count;
    modified = 1;
    return count;
}

void t_edge_band_usage_list::subtract(const t_string& entry_name, const t_mixed_number& q)
{
    int found = find_name(entry_name);
    if (found >= 0) {
        items[found].quantity -= q;
        items[found].saved = 0;
        return;
    }
    t_edge_band_usage entry;
    entry.name = entry_name;
    // A missing name becomes a negative stock entry, later written to the library like any other.
    entry.quantity = negated(q);
    append(entry);
}

bool t_edge_band_usage_list::sync_with_library(const char* base)
{
    // modified is checked before base, so an unmodified list answers true even with a null base.
    if (modified == 0)
        return true;
    if (base == nullptr)
        return false;
    bool all = sync_entries<t_edge_band>(
        count, [this](int32_t i) -> t_edge_band_usage& { return items[i]; }, base,
        [](const t_edge_band_usage& entry, t_edge_band& record) {
            // Used only when the folder has no item file of that name.
            record.name = entry.name;
            record.thickness = entry.thickness;
            record.price = entry.price;
            record.quantity = entry.quantity;
        });
    // modified stays 1 after any failure so the next call retries the unsaved entries.
    if (all)
        modified = 0;
    return all;
}

// ------------------------------------------------ t_extra_component_usage_list

t_extra_component_usage_list::t_extra_component_usage_list() : count(0), capacity(0), items(nullptr), modified(0) {}

t_extra_component_usage_list::t_extra_component_usage_list(const t_extra_component_usage_list& other)
    : count(0), capacity(0), items(nullptr), modified(0)
{
    copy_construct(other);
}

t_extra_component_usage_list& t_extra_component_usage_list::operator=(const t_extra_component_usage_list& other)
{
    if (this != &other) {
        slot_array_copy(items, count, capacity, other.items, other.count, other.capacity);
        // modified is copied here, while the copy constructor's copy_construct sets it to 1.
        modified = other.modified;
    }
    return *this;
}

t_extra_component_usage_list::~t_extra_component_usage_list() { clear(); }

void t_extra_component_usage_list::copy_construct(const t_extra_component_usage_list& other)
{
    if (this == &other)
        return;
    slot_array_copy(items, count, capacity, other.items, other.count, other.capacity);
    modified = 1;
}

void t_extra_component_usage_list::clear()
{
    slot_array_clear(items, count, capacity);
    modified = 0;
}

int t_extra_component_usage_list::find(const t_extra_component_usage& entry) const { return find_name(entry.name); }

int t_extra_component_usage_list::find_name(const t_string& entry_name) const
{
    return slot_array_find_name(items, count, entry_name);
}

void t_extra_component_usage_list::add_or_merge(const t_extra_component_usage& entry)
{
    // On a merge neither saved nor modified changes; a new entry keeps the given saved, so
    // sync_with_library writes it only when that was 0.
    int found = find(entry);
    if (found >= 0) {
        items[found]->quantity += entry.quantity;
        return;
    }
    slot_array_push(items, count, capacity, new t_extra_component_usage(entry));
    modified = 1;
}

int t_extra_component_usage_list::append(const t_extra_component_usage& entry)
{
    t_extra_component_usage* copy = new t_extra_component_usage(entry);
    // Unlike add_or_merge, append always marks the copy unsaved.
    copy->saved = 0;
    slot_array_push(items, count, capacity, copy);
    modified = 1;
    return count;
}

void t_extra_component_usage_list::subtract(const t_string& entry_name, const t_mixed_number& q)
{
    int found = find_name(entry_name);
    if (found >= 0) {
        items[found]->quantity -= q;
        items[found]->saved = 0;
        return;
    }
    t_extra_component_usage entry;
    entry.name = entry_name;
    entry.quantity = negated(q);
    append(entry);
}

bool t_extra_component_usage_list::sync_with_library(const char* base)
{
    if (modified == 0)
        return true;
    if (base == nullptr)
        return false;
    // Record built from name, unit, price and quantity when no item file of that name exists.
    bool all = sync_entries<t_extra_component>(
        count, [this](int32_t i) -> t_extra_component_usage& { return *items[i]; }, base,
        [](const t_extra_component_usage& entry, t_extra_component& record) {
            record.name = entry.name;
            record.unit = entry.unit;
            record.price = entry.price;
            record.quantity = entry.quantity;
        });
    if (all)
        modified = 0;
    return all;
}

void t_extra_component_usage_list::resize(int n) { slot_array_resize(items, count, capacity, n); }

void t_extra_component_usage_list::change_count(int delta)
{
    slot_array_change_count(items, count, capacity, delta);
}

// n above capacity is cut to capacity; for example capacity 20 and n 25 give 20.
void t_extra_component_usage_list::set_count(int n) { slot_array_resize(items, count, capacity, n > capacity ? capacity : n); }

void t_extra_component_usage_list::attach(t_extra_component_usage** slots, int n, int slot_capacity)
{
    slot_array_attach(items, count, capacity, slots, n, slot_capacity);
}

// ------------------------------------------------------------ t_products_list

t_products_list::t_products_list() : count(0), capacity(0), items(nullptr), saved(1) {}

t_products_list::t_products_list(const t_products_list& other) : count(0), capacity(0), items(nullptr), saved(1)
{
    copy_construct(other);
}

t_products_list& t_products_list::operator=(const t_products_list& other)
{
    if (this != &other)
        copy_construct(other);
    return *this;
}

t_products_list::~t_products_list() { clear(); }

void t_products_list::copy_construct(const t_products_list& other)
{
    if (this == &other)
        return;
    slot_array_copy(items, count, capacity, other.items, other.count, other.capacity);
    // Any copy marks the list unsaved, even when the other list was saved.
    saved = 0;
}

void t_products_list::clear()
{
    // Clearing an empty list keeps saved; destroying products clears it.
    if (count > 0)
        saved = 0;
    slot_array_clear(items, count, capacity);
}

int t_products_list::find(const t_product& product) const
{
    // The first product for which same_name holds wins; -1 when none does.
    for (int32_t i = 0; i < count; ++i)
        if (items[i]->same_name(product))
            return i;
    return -1;
}

void t_products_list::add_or_merge(const t_product& product)
{
    int found = find(product);
    if (found >= 0) {
        // A merge adds the quantity but leaves saved as it was.
        items[found]->quantity += product.quantity;
        return;
    }
    slot_array_push(items, count, capacity, new t_product(product));
    saved = 0;
}

void t_products_list::append_all(const t_products_list& other)
{
    slot_array_append_copies(items, count, capacity, other.items, other.count);
    saved = 0;
}

bool t_products_list::round_up_quantities(int n)
{
    bool any = false;
    // The loop does not stop at the first change, so every quantity is rounded; for example n 4
    // turns 1.3 into 1.5.
    for (int32_t i = 0; i < count; ++i)
        if (round_up_to_fraction(items[i]->quantity, n))
            any = true;
    if (any)
        saved = 0;
    return any;
}

bool t_products_list::write_xml(pugi::xml_node element) const
{
    slot_array_write_xml(items, count, element, "row");
    return true;
}

bool t_products_list::read_xml(pugi::xml_node element)
{
    // clear marks the list unsaved when it held products; reading itself does not change saved.
    clear();
    slot_array_read_xml(items, count, capacity, element, "row");
    return true;
}

void t_products_list::resize(int n) { slot_array_resize(items, count, capacity, n); }

void t_products_list::change_count(int delta) { slot_array_change_count(items, count, capacity, delta); }

// n above capacity is cut to capacity before the resize.
void t_products_list::set_count(int n) { slot_array_resize(items, count, capacity, n > capacity ? capacity : n); }

void t_products_list::attach(t_product** slots, int n, int slot_capacity)
{
    slot_array_attach(items, count, capacity, slots, n, slot_capacity);
}
