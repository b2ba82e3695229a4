/*
 * Builds and tears down the named DXF collections. Each constructor stores its own copy of the
 * name. Each destructor frees that copy and deletes every item its lists hold. The two list types
 * ignore null input.
 */
#include "drawing/dxf_named_groups.h"

#include "drawing/drawing_items.h"
#include "drawing/dxf_writer.h"
#include "drawing/owned_list_items.h"
#include "engines/nesting/nesting_part.h"

t_dxf_entity_group::t_dxf_entity_group(const char* name_) : name(copy_drawing_text(name_)) {}

t_dxf_entity_group::~t_dxf_entity_group()
{
    delete[] name;
    delete_list_items<t_dxf_line>(lines);
    delete_list_items<t_dxf_arc>(arcs);
    delete_list_items<t_dxf_circle>(circles);
    delete_list_items<t_dxf_polyline>(polylines);
}

t_named_part_group::t_named_part_group(const char* name_) : name(copy_drawing_text(name_)) {}

t_named_part_group::~t_named_part_group()
{
    delete[] name;
    delete_list_items<t_nesting_part>(parts);
}

void t_named_part_group_list::push_back(t_named_part_group* group)
{
    if (group != nullptr)
        groups.push_back(group);
}

void t_named_part_group_list::clear() { delete_list_items<t_named_part_group>(groups); }

void t_name_list::push_back(const char* name)
{
    if (name != nullptr)
        names.push_back(copy_drawing_text(name));
}

void t_name_list::clear()
{
    // Each stored name is a new[] copy made by push_back, so it is freed with delete[] before the
    // list itself is emptied.
    for (t_list_node* node = names.head; node != nullptr; node = node->next)
        delete[] static_cast<char*>(node->item);
    names.clear();
}

bool name_list_contains(const t_name_list& list, const char* name)
{
    if (name == nullptr)
        return false;
    // A linear scan from the head: the first byte-for-byte match answers true, and null entries
    // are skipped.
    for (const t_list_node* node = list.names.head; node != nullptr; node = node->next) {
        const char* item = static_cast<const char*>(node->item);
        if (item != nullptr && std::strcmp(item, name) == 0)
            return true;
    }
    return false;
}
