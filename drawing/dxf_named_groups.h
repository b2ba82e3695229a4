// Named collections of a DXF drawing: groups of entities, groups of nesting
// parts, lists of names, and the look-up of an item by its name. Every
// record owns its name (a new[] copy) and what its lists hold. Names are
// compared byte for byte; a null name matches nothing.
#pragma once

#include <cstring>

#include "foundation/list.h"

struct t_nesting_part;

// A name and four lists of entities: t_dxf_line, t_dxf_arc, t_dxf_circle
// and t_dxf_polyline records, all deleted with the group.
struct t_dxf_entity_group {
    char* name;
    t_list lines;
    t_list arcs;
    t_list circles;
    t_list polylines;

    explicit t_dxf_entity_group(const char* name_ = nullptr);
    t_dxf_entity_group(const t_dxf_entity_group&) = delete;
    t_dxf_entity_group& operator=(const t_dxf_entity_group&) = delete;
    ~t_dxf_entity_group();
};

// A name and a list of nesting parts, deleted with the group.
struct t_named_part_group {
    char* name;
    t_list parts;  // t_nesting_part*

    explicit t_named_part_group(const char* name_ = nullptr);
    t_named_part_group(const t_named_part_group&) = delete;
    t_named_part_group& operator=(const t_named_part_group&) = delete;
    ~t_named_part_group();
};

// Groups of parts; the list owns them and deletes them when cleared.
struct t_named_part_group_list {
    t_list groups;  // t_named_part_group*

    t_named_part_group_list() = default;
    t_named_part_group_list(const t_named_part_group_list&) = delete;
    t_named_part_group_list& operator=(const t_named_part_group_list&) = delete;
    ~t_named_part_group_list() { clear(); }

    // Takes the group over; null is ignored.
    void push_back(t_named_part_group* group);
    void clear();
};

// Names; the list keeps copies and deletes them when cleared.
struct t_name_list {
    t_list names;  // char*, new[] copies

    t_name_list() = default;
    t_name_list(const t_name_list&) = delete;
    t_name_list& operator=(const t_name_list&) = delete;
    ~t_name_list() { clear(); }

    // Appends a copy of the name; null is ignored.
    void push_back(const char* name);
    void clear();
};

// The first item of the list whose leading `name` field equals the text, or
// null. Null items and items without name are passed over.
template <class T>
T* find_named_item(const t_list& list, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next) {
        T* item = static_cast<T*>(node->item);
        if (item != nullptr && item->name != nullptr && std::strcmp(item->name, name) == 0)
            return item;
    }
    return nullptr;
}

// Whether the list holds a name equal to the text.
bool name_list_contains(const t_name_list& list, const char* name);
