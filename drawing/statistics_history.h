#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// One line of a history of optimisation results: when it was made, for which
// material and file, a comment, the size used (area of a 2-D result, length
// of a 1-D result) and the garbage waste. XML: the children "time",
// "material", "filename", "comment", the size (`size_key`) and
// "garbage_waste", each holding its value as text (numbers in the
// mixed-number text form).
struct t_statistics_history_fields {
    t_string time;
    t_string material;
    t_string file_name;
    t_string comment;
    t_mixed_number garbage_waste;

    t_statistics_history_fields();

    // A history record keeps no edit state and holds no value that needs a
    // check: it is never modified and always valid.
    bool is_modified() const { return false; }
    bool is_valid() const { return true; }

    // Appends the six children; always true.
    bool write_fields(pugi::xml_node parent, const char* size_key, const t_mixed_number& size) const;
    // Takes each child that exists: a missing text child leaves its field as
    // it was, a missing number child sets the number to 0. Always true.
    bool read_fields(pugi::xml_node node, const char* size_key, t_mixed_number& size);
};

struct t_statistics_history_2d : t_statistics_history_fields {
    t_mixed_number total_used_area;

    t_statistics_history_2d();
    bool operator==(const t_statistics_history_2d& other) const;
    bool write_xml(pugi::xml_node parent) const
    {
        return write_fields(parent, "total_used_area", total_used_area);
    }
    bool read_xml(pugi::xml_node node) { return read_fields(node, "total_used_area", total_used_area); }
};

struct t_statistics_history_1d : t_statistics_history_fields {
    t_mixed_number total_used_length;

    t_statistics_history_1d();
    bool operator==(const t_statistics_history_1d& other) const;
    bool write_xml(pugi::xml_node parent) const
    {
        return write_fields(parent, "total_used_length", total_used_length);
    }
    bool read_xml(pugi::xml_node node) { return read_fields(node, "total_used_length", total_used_length); }
};

// A value array of history records (one new[] array, null when empty) and
// its count. XML: one child "row" per record, in order.
template <class T>
struct t_statistics_history_list {
    T* items;
    int32_t count;

    t_statistics_history_list() : items(nullptr), count(0) {}
    t_statistics_history_list(const t_statistics_history_list&) = delete;
    t_statistics_history_list& operator=(const t_statistics_history_list&) = delete;
    ~t_statistics_history_list() { clear(); }

    void clear()
    {
        delete[] items;
        items = nullptr;
        count = 0;
    }
    void push_back(const T& record);
    bool write_xml(pugi::xml_node parent) const;
    // Replaces the list by the "row" children of the node, read in order.
    bool read_xml(pugi::xml_node node);
};

using t_statistics_history_2d_list = t_statistics_history_list<t_statistics_history_2d>;
using t_statistics_history_1d_list = t_statistics_history_list<t_statistics_history_1d>;

extern template struct t_statistics_history_list<t_statistics_history_2d>;
extern template struct t_statistics_history_list<t_statistics_history_1d>;
