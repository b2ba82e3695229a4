#pragma once

// The machinery shared by the material lists and the usage lists, so that each
// list type only says what differs:
//  - exact arrays (data/record_list.h): value arrays from new[] holding
//    exactly `count` entries, grown by one entry per append (edge bands, sheet
//    and bar materials, linear materials);
//  - slot arrays: arrays of `capacity` pointer slots, the first `count`
//    pointing to owned entries and the rest null (extra components, the
//    extra-component usage list, the products list);
//  - list files: <data><materials><section>...</section></materials></data>;
//  - the CSV files of the lists: byte order mark, a header of UI texts, then
//    one line per entry.
//
// Entries are compared by `name` (t_string, ignoring letter case).

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "data/csv_text.h"
#include "data/numeric_locale.h"
#include "data/record_list.h"
#include "data/xml_io.h"
#include "foundation/own_string.h"

// ------------------------------------------------------------ visits

// Calls step on each of the first `count` entries of an exact array (a value
// array; items may be null).
template <class T, class Step>
void exact_array_visit(const T* items, int32_t count, const Step& step)
{
    for (int32_t i = 0; items != nullptr && i < count; ++i)
        step(items[i]);
}

// Calls step on each of the first `count` entries of a slot array.
template <class T, class Step>
void slot_array_visit(T* const* items, int32_t count, const Step& step)
{
    for (int32_t i = 0; items != nullptr && i < count; ++i)
        step(*items[i]);
}

// ------------------------------------------------------------- slot arrays

template <class T>
void slot_array_clear(T**& items, int32_t& count, int32_t& capacity)
{
    if (items != nullptr) {
        for (int32_t i = 0; i < count; ++i)
            delete items[i];
    }
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;
}

// Replaces the pointer array by one of `new_capacity` slots (at least
// `count`), the entries moved over and the other slots null.
template <class T>
void slot_array_regrow(T**& items, int32_t count, int32_t& capacity, int32_t new_capacity)
{
    if (new_capacity < count)
        new_capacity = count;
    T** grown = new_capacity > 0 ? new T*[new_capacity]() : nullptr;
    for (int32_t i = 0; i < count; ++i)
        grown[i] = items[i];
    delete[] items;
    items = grown;
    capacity = new_capacity;
}

// Takes ownership of `entry` and puts it at position `count`; a full array
// first grows by 10 slots.
template <class T>
void slot_array_push(T**& items, int32_t& count, int32_t& capacity, T* entry)
{
    if (count >= capacity)
        slot_array_regrow(items, count, capacity, capacity + 10);
    items[count++] = entry;
}

// Makes the list a copy of the source: the same count and capacity, its own
// pointer array and copies of the entries. The source may be the list itself.
template <class T>
void slot_array_copy(T**& items, int32_t& count, int32_t& capacity, T* const* source, int32_t source_count,
                     int32_t source_capacity)
{
    if (source == items)
        return;
    if (source_capacity < source_count)
        source_capacity = source_count;
    T** copy = source_capacity > 0 ? new T*[source_capacity]() : nullptr;
    for (int32_t i = 0; i < source_count; ++i)
        copy[i] = new T(*source[i]);
    slot_array_clear(items, count, capacity);
    items = copy;
    count = source_count;
    capacity = source_capacity;
}

// n entries: new default entries at the end, or the entries past n
// destroyed; the array grows to exactly n slots when it is smaller. A
// negative n counts as 0.
template <class T>
void slot_array_resize(T**& items, int32_t& count, int32_t& capacity, int32_t n)
{
    if (n < 0)
        n = 0;
    if (capacity < n)
        slot_array_regrow(items, count, capacity, n);
    for (int32_t i = count; i < n; ++i)
        items[i] = new T();
    for (int32_t i = n; i < count; ++i) {
        delete items[i];
        items[i] = nullptr;
    }
    count = n;
}

// delta more entries (default ones appended) or fewer (destroyed at the end);
// when the array is too small it grows to count + delta + 10 slots. The count
// never goes below 0.
template <class T>
void slot_array_change_count(T**& items, int32_t& count, int32_t& capacity, int32_t delta)
{
    int64_t wanted = (int64_t)count + delta;
    if (wanted < 0)
        wanted = 0;
    if (wanted > INT32_MAX - 10)
        return;
    if (capacity < wanted)
        slot_array_regrow(items, count, capacity, (int32_t)wanted + 10);
    slot_array_resize(items, count, capacity, (int32_t)wanted);
}

// Takes over an array that the caller built: `items` of `capacity` slots,
// the first `count` owning entries. The old entries are destroyed first. A
// count outside 0..capacity is brought inside it.
template <class T>
void slot_array_attach(T**& items, int32_t& count, int32_t& capacity, T** new_items, int32_t new_count,
                       int32_t new_capacity)
{
    if (new_items == items)
        return;
    slot_array_clear(items, count, capacity);
    if (new_items == nullptr || new_capacity <= 0)
        return;
    if (new_count < 0)
        new_count = 0;
    if (new_count > new_capacity)
        new_count = new_capacity;
    items = new_items;
    count = new_count;
    capacity = new_capacity;
}

template <class T>
int slot_array_find_name(T* const* items, int32_t count, const t_string& name)
{
    for (int32_t i = 0; i < count; ++i)
        if (items[i]->name == name)
            return i;
    return -1;
}

// Appends copies of source[0..source_count), which may be the list's own
// entries; the array grows to exactly the slots needed when it is too small.
template <class T>
void slot_array_append_copies(T**& items, int32_t& count, int32_t& capacity, T* const* source,
                              int32_t source_count)
{
    if (source_count <= 0)
        return;
    // Copies first: the source may be this array.
    T** copies = new T*[source_count];
    for (int32_t i = 0; i < source_count; ++i)
        copies[i] = new T(*source[i]);
    if (capacity < count + source_count)
        slot_array_regrow(items, count, capacity, count + source_count);
    for (int32_t i = 0; i < source_count; ++i)
        items[count++] = copies[i];
    delete[] copies;
}

template <class T>
void slot_array_write_xml(T* const* items, int32_t count, pugi::xml_node node, const char* row)
{
    for (int32_t i = 0; i < count; ++i)
        items[i]->write_xml(node.append_child(row));
}

// Fills an empty list with one entry per `row` child, each read in order
// with the entry's reader; with no such child the list holds one default
// entry.
template <class T>
void slot_array_read_xml(T**& items, int32_t& count, int32_t& capacity, pugi::xml_node node, const char* row)
{
    int32_t rows = count_xml_rows(node, row);
    slot_array_resize(items, count, capacity, rows > 0 ? rows : 1);
    int32_t i = 0;
    for (pugi::xml_node child = node.child(row); child && i < rows; child = child.next_sibling(row), ++i)
        items[i]->read_xml(child);
}

// ---------------------------------------------------------------- list files

// Writes <data><materials><section/></materials></data>, the section filled
// by `fill(section_node)` under the "C" numeric locale. Answers whether the
// file was written completely.
template <class F>
bool save_material_list_file(const char* path, const char* section, F fill)
{
    pugi::xml_document doc;
    pugi::xml_node node = xml_new_data(doc).append_child("materials").append_child(section);
    {
        t_numeric_locale_guard c_numbers;
        fill(node);
    }
    return xml_save_document(doc, path);
}

// Parses a list file and hands data/materials/section to `read(node)` under
// the "C" numeric locale. False, without calling `read`, when the file cannot
// be read or parsed or one of the three elements is missing.
template <class F>
bool load_material_list_file(const char* path, const char* section, F read)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    pugi::xml_node node = data.child("materials").child(section);
    if (!node)
        return false;
    t_numeric_locale_guard c_numbers;
    read(node);
    return true;
}

// ---------------------------------------------------------------- CSV files

// Writes a list's CSV file: the byte order mark, the header of the UI texts
// `titles` (write_csv_header), then `lines(out)`, which writes every entry's
// line. Numbers follow the numeric conventions in force. Answers false when
// the file cannot be created or any write, the flush or the close fails.
template <class F>
bool write_material_csv_file(const char* path, char separator, const std::vector<int>& titles, F lines)
{
    return write_csv_file(path, separator, [&titles, &lines](t_csv_out& out) {
        out.raw("\xEF\xBB\xBF");
        write_csv_header(out, titles);
        lines(out);
    });
}
