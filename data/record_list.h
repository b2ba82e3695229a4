#pragma once

// The machinery of the data model's arrays of records, so that each list only
// says what differs:
//  - exact arrays: value arrays from new[] holding exactly `count` entries,
//    grown by one entry per append (edge bands, sheet and bar materials,
//    linear materials);
//  - record arrays: the value arrays of the parts and stock lists, whose first
//    `count` entries are the records (the array may be longer), with the row
//    forms of their files, their CSV reading, their sort keys and what their
//    records (t_part, t_stock_item) share.

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/bubble_sort.h"
#include "data/csv_text.h"
#include "data/numeric_locale.h"
#include "data/xml_io.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"
#include "foundation/tolerance.h"
#include "foundation/true_shape.h"

// ------------------------------------------------------------ exact arrays

template <class T>
void exact_array_clear(T*& items, int32_t& count)
{
    delete[] items;
    items = nullptr;
    count = 0;
}

// Replaces the entries by copies of source[0..source_count); the source may
// be the array itself.
template <class T>
void exact_array_assign(T*& items, int32_t& count, const T* source, int32_t source_count)
{
    if (source == items && source_count == count)
        return;
    T* copy = nullptr;
    if (source_count > 0) {
        copy = new T[source_count];
        for (int32_t i = 0; i < source_count; ++i)
            copy[i] = source[i];
    }
    delete[] items;
    items = copy;
    count = source_count > 0 ? source_count : 0;
}

// Appends a copy of `item` (which may be one of the array's own entries).
template <class T>
void exact_array_append(T*& items, int32_t& count, const T& item)
{
    T* grown = new T[count + 1];
    for (int32_t i = 0; i < count; ++i)
        grown[i] = items[i];
    grown[count] = item;
    delete[] items;
    items = grown;
    ++count;
}

// The index of the first entry named `name` among the first `count`, or -1.
template <class T>
int exact_array_find_name(const T* items, int32_t count, const t_string& name)
{
    for (int32_t i = 0; i < count; ++i)
        if (items[i].name == name)
            return i;
    return -1;
}

template <class T>
void exact_array_write_xml(const T* items, int32_t count, pugi::xml_node node, const char* row)
{
    xml_write_array(node, row, items, count);
}

// Replaces the entries by one default entry per `row` child, each read in
// order with the entry's reader.
template <class T>
void exact_array_read_xml(T*& items, int32_t& count, pugi::xml_node node, const char* row)
{
    xml_read_array(node, row, items, count);
}

// ----------------------------------------------------------- record arrays

// Quantities are added without overflowing: the sum stops at the int range.
inline int32_t add_quantity_clamped(int32_t a, int32_t b)
{
    int64_t sum = (int64_t)a + (int64_t)b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return (int32_t)sum;
}

// Replaces the array by a new one of `length` entries (none for length <= 0)
// holding copies of the first `keep` entries.
template <class T>
void record_array_reallocate(T*& items, int length, int keep)
{
    T* array = length > 0 ? new T[length] : nullptr;
    for (int i = 0; i < keep && i < length; ++i)
        array[i] = items[i];
    delete[] items;
    items = array;
}

enum t_record_removal {
    record_not_removed,     // the index lies outside the list
    record_count_reduced,   // the last record: it stays allocated beyond the count
    record_array_replaced,  // the others were copied, in order, into a new array of count - 1
};

// Removes record i of the first `count`, keeping the order of the others.
template <class T>
t_record_removal record_array_remove_at(T*& items, int32_t& count, int i)
{
    if (count <= 0 || i < 0 || i >= count)
        return record_not_removed;
    if (i == count - 1) {
        --count;
        return record_count_reduced;
    }
    T* array = new T[count - 1];
    for (int k = 0, to = 0; k < count; ++k)
        if (k != i)
            array[to++] = items[k];
    delete[] items;
    items = array;
    --count;
    return record_array_replaced;
}

// Rounds every record with its round_to_fraction(n); answers whether any
// record changed.
template <class T>
bool record_array_round_to_fraction(T* items, int32_t count, int n)
{
    bool changed = false;
    for (int32_t i = 0; i < count; ++i)
        changed = items[i].round_to_fraction(n) || changed;
    return changed;
}

// Whether any record satisfies `test`.
template <class T, class P>
bool any_record(const T* items, int32_t count, P test)
{
    for (int32_t i = 0; i < count; ++i)
        if (test(items[i]))
            return true;
    return false;
}

// The sum of the quantities of the records that take part in optimisations
// (use_it set) and satisfy `test`.
template <class T, class P>
int64_t count_used_units(const T* items, int32_t count, P test)
{
    int64_t units = 0;
    for (int32_t i = 0; i < count; ++i)
        if (items[i].use_it != 0 && test(items[i]))
            units += items[i].quantity;
    return units;
}

// The three row forms of the parts and stock files.
enum t_row_form { rows_rectangular, rows_true_shape, rows_linear };

// One "row" child of `node` per record of the list, in the given form.
template <class L>
void write_record_rows(pugi::xml_node node, const L& list, t_row_form form)
{
    if (form == rows_true_shape)
        list.write_xml_true_shape(node);
    else if (form == rows_linear)
        list.write_xml_linear(node);
    else
        list.write_xml(node);
}

template <class T, bool (T::*write)(pugi::xml_node) const>
void record_array_write_xml(const T* items, int32_t count, pugi::xml_node node)
{
    for (int32_t i = 0; i < count; ++i)
        (items[i].*write)(node.append_child("row"));
}

// Replaces the records by the "row" children of `node`, each record's index
// being its row number.
template <class T>
void record_array_read_xml(T*& items, int32_t& count, pugi::xml_node node)
{
    xml_read_array(node, "row", items, count);
    for (int32_t i = 0; i < count; ++i)
        items[i].index = i;
}

// A file <data><section>rows</section></data> of a list in the given row
// form, written under the "C" numeric locale. `saved` becomes the answer.
template <class L>
bool save_record_file(L& list, const char* path, const char* section, t_row_form form)
{
    pugi::xml_document doc;
    pugi::xml_node node = xml_new_data(doc).append_child(section);
    {
        t_numeric_locale_guard c_numbers;
        write_record_rows(node, list, form);
    }
    bool ok = xml_save_document(doc, path);
    list.saved = ok ? 1 : 0;
    return ok;
}

// Replaces the list's records by the rows of data/section under the "C"
// numeric locale; false, leaving the list unchanged, when the file cannot be
// read or parsed or lacks one of the two elements.
template <class L>
bool load_record_file(L& list, const char* path, const char* section)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    pugi::xml_node node = data.child(section);
    if (!node)
        return false;
    t_numeric_locale_guard c_numbers;
    list.read_xml(node);
    return true;
}

// Replaces the records by one default record per line of the CSV file that is
// longer than 4 characters (read_csv_lines), then fills them in order with
// `read(record, line)`; a line for which `read` answers false ends the
// reading there with the answer false, the records before it kept. `length`
// becomes the length of the new array. Answers false, leaving the array
// unchanged, when the file cannot be opened or read.
template <class T, class F>
bool read_csv_records(const char* path, T*& items, int32_t& count, int32_t& length, F read)
{
    std::vector<std::string> lines;
    if (!read_csv_lines(path, lines) || lines.size() > (size_t)INT32_MAX)
        return false;
    delete[] items;
    items = lines.empty() ? nullptr : new T[lines.size()];
    length = (int32_t)lines.size();
    count = 0;
    for (const std::string& line : lines) {
        if (!read(items[count], line))
            return false;
        ++count;
    }
    return true;
}

// Sorts the first `count` records with `compare` (bubble_sort); `saved` stays
// 1 only when nothing moved.
template <class T>
void record_array_sort(T* items, int32_t count, uint8_t& saved, int (*compare)(const void*, const void*))
{
    bool moved = bubble_sort(items, count, sizeof(T), compare);
    saved = (saved && !moved) ? 1 : 0;
}

// ---------------------------------------------------------------- sort keys

// The keys by which the parts and stock lists sort: each answers the
// three-way comparison of the first record's key with the second's. Sizes
// compare within 1e-6, integers exactly (never by subtraction), texts byte by
// byte, so letter case matters.
const double record_size_tolerance = 1e-6;

inline int sort_key_int(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int sort_key_text(const t_string& a, const t_string& b);

inline int sort_key_size(const t_mixed_number& a, const t_mixed_number& b)
{
    return compare_within(a.to_double(), b.to_double(), record_size_tolerance);
}

// The size of a record: length times width when both are positive, else the
// positive one, else 0.
double record_size_key(const t_mixed_number& length, const t_mixed_number& width);

template <class T>
int sort_key_record_size(const T& a, const T& b)
{
    return compare_within(record_size_key(a.length, a.width), record_size_key(b.length, b.width),
                          record_size_tolerance);
}

// The comparators for bubble_sort: the key as it is gives descending order,
// its negation ascending order.
template <class T, int (*key)(const T&, const T&)>
int sort_descending(const void* a, const void* b)
{
    return key(*static_cast<const T*>(a), *static_cast<const T*>(b));
}

template <class T, int (*key)(const T&, const T&)>
int sort_ascending(const void* a, const void* b)
{
    return -key(*static_cast<const T*>(a), *static_cast<const T*>(b));
}

// ------------------------------------------------------------------ records

// Whether a size lies above 0 by more than 1e-6.
bool record_size_above_zero(const t_mixed_number& size);

// The main outline is a polygon (not a circle) of 4 line edges without holes,
// whose edges in their stored order alternate vertical and horizontal.
bool outline_is_axis_parallel_rectangle(const t_true_shape& field);

// A linear record: of kind 1, or without outline with a length or width of 0.
template <class R>
bool record_is_linear(const R& record)
{
    if (record.kind == 1)
        return true;
    if (record.has_outline())
        return false;
    return record.length.to_double() == 0 || record.width.to_double() == 0;
}

// Reads the outline and the sizes of a row. When the outline gives a usable
// main outline (a polygon or circle with a finite box) its box gives the
// sizes; an unusable one counts as none. Otherwise the sizes come from
// "length" and "width", or in older files from "height" (the width) and
// "width" (the length); missing ones are 0.
void read_row_outline_and_sizes(pugi::xml_node row, t_true_shape& shape, t_mixed_number& length,
                                t_mixed_number& width);
