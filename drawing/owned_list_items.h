// Deleting the items of a list that owns what it points at: t_list never
// frees its items, so each owner deletes them with their own type.
#pragma once

#include "foundation/list.h"

// Deletes every item as a T and empties the list.
template <class T>
void delete_list_items(t_list& list)
{
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        delete static_cast<T*>(node->item);
    list.clear();
}
