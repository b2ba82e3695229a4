#ifndef TREVALO_FOUNDATION_LIST_H
#define TREVALO_FOUNDATION_LIST_H

#include <cstdint>

// Non-owning linked lists of untyped item pointers. Neither list ever frees
// an item; whoever puts an item in keeps the duty to release it. Callers may
// walk the nodes from head along next and read items with item_of.
//
// Copying a list builds new nodes (the items are shared, not copied), so two
// lists never share nodes.

struct t_list_node {
    void* item;
    t_list_node* next;
};

struct t_list {
    t_list_node* head;
    t_list_node* tail;
    int32_t count;

    t_list();
    t_list(const t_list& other);             // new nodes, same items in order
    t_list& operator=(const t_list& other);  // releases own nodes, then copies
    ~t_list();

    void clear();
    t_list_node* push_back(void* item);
    void pop_front();
    void remove_at(int index);  // out of range (negative or >= count): no change
    void* item_at(int index) const;  // index <= 0: head's item; past the end: null
    t_list_node* node_at(int index) const;  // null when negative or past the end
    void* front() const;
    void* back() const;
    static void* item_of(const t_list_node* node) { return node ? node->item : nullptr; }

    // Releases node during a walk; previous is the node before it (ignored for
    // the head). Returns the node where the walk goes on (null at the end).
    t_list_node* erase_node(t_list_node* node, t_list_node* previous);

    // Moves every node of other to the end of this list; other is left empty
    // (head and tail null, count 0). Appending a list to itself does nothing.
    void append_list(t_list& other);

    // Replaces the item of the node at index (index <= 0: the head) and returns
    // that node; null and no change when the index lies past the last node.
    t_list_node* set_item_at(int index, void* item);
};

struct t_double_list_node {
    void* item;
    t_double_list_node* next;
    t_double_list_node* prev;
};

struct t_double_list {
    t_double_list_node* head;
    t_double_list_node* tail;
    int32_t count;

    t_double_list();
    t_double_list(const t_double_list& other);  // new nodes, same items
    t_double_list& operator=(const t_double_list& other);
    ~t_double_list();

    // Releases every node (count nodes from the head, so a list closed into a
    // ring is cleared too); items untouched.
    void clear();
    // The same as clear.
    void remove_all() { clear(); }
    // Reserved entries that do nothing.
    void reserved_operation_1() {}
    void reserved_operation_2() {}
    t_double_list_node* push_back(void* item);
    void pop_front();
    void remove_at(int index);  // out of range: no change
    void* item_at(int index) const;  // index <= 0: head's item; past the end: null
    t_double_list_node* node_at(int index) const;  // negative: head; past the end: null
    void* front() const;
    static void* item_of(const t_double_list_node* node) { return node ? node->item : nullptr; }

    // Item after (before) node; null at the end (start) or for a null node.
    void* next_item(const t_double_list_node* node) const;
    void* previous_item(const t_double_list_node* node) const;
    // Wrapping twins: past the tail the head's item, before the head the tail's.
    void* next_item_wrapping(const t_double_list_node* node) const;
    void* previous_item_wrapping(const t_double_list_node* node) const;

    // New node that ends at index (index >= count appends; 0 puts it first).
    t_double_list_node* insert_at(int index, void* item);

    // Releases node and returns the node after it (null after the tail).
    t_double_list_node* erase_node(t_double_list_node* node);
    // For a list closed into a ring: releases node and returns the head.
    t_double_list_node* erase_node_in_ring(t_double_list_node* node);

    // Links the tail to the head both ways; returns the head.
    t_double_list_node* close_ring();
};

#endif
