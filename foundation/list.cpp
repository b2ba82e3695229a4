/*
 * Implements two linked lists of untyped item pointers: a singly linked one with head, tail and
 * count, and a doubly linked one that can also be closed into a ring. Each list deletes only its
 * own nodes and never the items, which are stored and handed back as they are. Both share two
 * helpers: one assigns by building a full copy and then taking over its nodes, and the other links
 * a node behind the tail and updates count. In the doubly linked list, clear, node_at and the copy
 * constructor stop after count nodes, so they keep working after close_ring has joined the tail
 * back to the head.
 */
#include "foundation/list.h"

namespace {

// The assignment of both list kinds: the copy is built first, so that a
// failed allocation leaves the list as it was; then the list releases its
// own nodes and takes over the copy's.
template <class List>
List& assign_list(List& list, const List& other)
{
    if (&list == &other)
        return list;
    List copy(other);
    list.clear();
    list.head = copy.head;
    list.tail = copy.tail;
    list.count = copy.count;
    // The copy's links are emptied before it goes out of scope, so its destructor frees nothing
    // that the list now owns.
    copy.head = copy.tail = nullptr;
    copy.count = 0;
    return list;
}

// Links a new node (already pointing back to the tail where the kind has
// back links) behind the tail.
template <class List, class Node>
Node* link_at_back(List& list, Node* node)
{
    // An empty list has no tail, so the new node also becomes the head.
    if (list.tail)
        list.tail->next = node;
    else
        list.head = node;
    list.tail = node;
    ++list.count;
    return node;
}

} // namespace

// ---------------------------------------------------------------- t_list

t_list::t_list() : head(nullptr), tail(nullptr), count(0) {}

t_list::t_list(const t_list& other) : head(nullptr), tail(nullptr), count(0)
{
    for (const t_list_node* node = other.head; node; node = node->next)
        push_back(node->item);
}

t_list& t_list::operator=(const t_list& other)
{
    return assign_list(*this, other);
}

t_list::~t_list()
{
    clear();
}

void t_list::clear()
{
    t_list_node* node = head;
    while (node) {
        t_list_node* next = node->next;
        delete node;
        node = next;
    }
    head = tail = nullptr;
    count = 0;
}

t_list_node* t_list::push_back(void* item)
{
    // The node starts with no next link, which keeps the tail's next link null.
    return link_at_back(*this, new t_list_node{item, nullptr});
}

void t_list::pop_front()
{
    if (!head)
        return;
    t_list_node* node = head;
    head = node->next;
    // Removing the only node empties both ends; without this step, tail would point at the deleted
    // node.
    if (!head)
        tail = nullptr;
    delete node;
    --count;
}

void t_list::remove_at(int index)
{
    if (index < 0 || index >= count || !head)
        return;
    if (index == 0) {
        pop_front();
        return;
    }
    // The list is singly linked, so the walk stops at the node before the one removed in order to
    // relink it. Removing the tail moves tail back to that predecessor.
    t_list_node* previous = node_at(index - 1);
    if (!previous || !previous->next)
        return;
    t_list_node* node = previous->next;
    previous->next = node->next;
    if (node == tail)
        tail = previous;
    delete node;
    --count;
}

void* t_list::item_at(int index) const
{
    // An index of 0 or below answers the head's item, or null when the list is empty.
    if (index <= 0)
        return head ? head->item : nullptr;
    return item_of(node_at(index));
}

t_list_node* t_list::node_at(int index) const
{
    // A negative index finds nothing. An index at or past the end walks off the last node and
    // answers null.
    if (index < 0)
        return nullptr;
    t_list_node* node = head;
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    return node;
}

void* t_list::front() const
{
    return head ? head->item : nullptr;
}

void* t_list::back() const
{
    return tail ? tail->item : nullptr;
}

// Answers the node that now follows the removed one, so a walk can erase as it goes: in a, b, c,
// erasing b with previous a answers c. The caller supplies the predecessor because a singly linked
// node cannot reach it.
t_list_node* t_list::erase_node(t_list_node* node, t_list_node* previous)
{
    if (count <= 0 || !node)
        return nullptr;
    if (node == head) {
        head = node->next;
        if (!head)
            tail = nullptr;
        delete node;
        --count;
        return head;
    }
    if (!previous || previous->next != node)
        return nullptr;  // not the node's predecessor: leave the list alone
    t_list_node* next = node->next;
    previous->next = next;
    if (node == tail)
        tail = previous;
    delete node;
    --count;
    return next;
}

void t_list::append_list(t_list& other)
{
    // Moves all of other's nodes onto the end in constant time without copying them, and leaves
    // other empty. A list cannot be appended to itself, since that would link its tail to its own
    // head.
    if (&other == this || !other.head)
        return;
    if (tail)
        tail->next = other.head;
    else
        head = other.head;
    tail = other.tail;
    count += other.count;
    other.head = other.tail = nullptr;
    other.count = 0;
}

t_list_node* t_list::set_item_at(int index, void* item)
{
    // A negative index sets the head's item.
    t_list_node* node = node_at(index < 0 ? 0 : index);
    if (node)
        node->item = item;
    return node;
}

// --------------------------------------------------------- t_double_list

t_double_list::t_double_list() : head(nullptr), tail(nullptr), count(0) {}

t_double_list::t_double_list(const t_double_list& other) : head(nullptr), tail(nullptr), count(0)
{
    const t_double_list_node* node = other.head;
    // The walk is bounded by count, so a list closed into a ring copies each node once; the copy
    // is always an open list.
    for (int i = 0; node && i < other.count; ++i, node = node->next)
        push_back(node->item);
}

t_double_list& t_double_list::operator=(const t_double_list& other)
{
    return assign_list(*this, other);
}

t_double_list::~t_double_list()
{
    clear();
}

void t_double_list::clear()
{
    // Walks count nodes rather than up to a null link: a list closed into a
    // ring has none.
    t_double_list_node* node = head;
    for (int i = 0; node && i < count; ++i) {
        t_double_list_node* next = node->next;
        delete node;
        node = next;
    }
    head = tail = nullptr;
    count = 0;
}

t_double_list_node* t_double_list::push_back(void* item)
{
    // The new node points back to the old tail before link_at_back makes it the tail.
    return link_at_back(*this, new t_double_list_node{item, nullptr, tail});
}

void t_double_list::pop_front()
{
    if (!head || count <= 0)
        return;
    erase_node(head);
}

void t_double_list::remove_at(int index)
{
    if (index < 0 || index >= count)
        return;
    t_double_list_node* node = node_at(index);
    if (node)
        erase_node(node);
}

void* t_double_list::item_at(int index) const
{
    if (index <= 0)
        return head ? head->item : nullptr;
    return item_of(node_at(index));
}

t_double_list_node* t_double_list::node_at(int index) const
{
    // Unlike t_list::node_at, a negative index answers the head, and an index at or past count
    // answers null without walking.
    if (index < 0)
        return head;
    if (index >= count)
        return nullptr;
    t_double_list_node* node = head;
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    return node;
}

void* t_double_list::front() const
{
    return head ? head->item : nullptr;
}

void* t_double_list::next_item(const t_double_list_node* node) const
{
    return node ? item_of(node->next) : nullptr;
}

void* t_double_list::previous_item(const t_double_list_node* node) const
{
    return node ? item_of(node->prev) : nullptr;
}

void* t_double_list::next_item_wrapping(const t_double_list_node* node) const
{
    if (!node)
        return nullptr;
    // Past the tail this wraps to the head, and before the head it wraps to the tail, so an open
    // list can be walked as a cycle.
    return node->next ? node->next->item : item_of(head);
}

void* t_double_list::previous_item_wrapping(const t_double_list_node* node) const
{
    if (!node)
        return nullptr;
    return node->prev ? node->prev->item : item_of(tail);
}

t_double_list_node* t_double_list::insert_at(int index, void* item)
{
    // An index at or past the end, or an empty list, appends. Otherwise the new node goes in front
    // of the node now at that index: index 1 in a, b, c links the new node between a and b.
    if (index >= count || !head)
        return push_back(item);
    t_double_list_node* after = index <= 0 ? nullptr : node_at(index - 1);
    t_double_list_node* before = after ? after->next : head;
    t_double_list_node* node = new t_double_list_node{item, before, after};
    if (after)
        after->next = node;
    if (before)
        before->prev = node;
    if (index <= 0)
        head = node;
    ++count;
    return node;
}

t_double_list_node* t_double_list::erase_node(t_double_list_node* node)
{
    if (count <= 0 || !node)
        return nullptr;
    t_double_list_node* result;
    // Answers the node that follows the removed one: the new head, the next node, or null when the
    // tail is removed.
    if (node == head) {
        head = node->next;
        if (head)
            head->prev = nullptr;
        if (count == 1) {
            head = nullptr;
            tail = nullptr;
        }
        result = head;
    } else if (node == tail) {
        tail = node->prev;
        if (tail)
            tail->next = nullptr;
        if (count == 1)
            head = nullptr;
        result = nullptr;
    } else {
        if (node->prev)
            node->prev->next = node->next;
        if (node->next)
            node->next->prev = node->prev;
        result = node->next;
    }
    delete node;
    --count;
    return result;
}

t_double_list_node* t_double_list::erase_node_in_ring(t_double_list_node* node)
{
    if (count <= 0 || !node)
        return nullptr;
    // A single node in a closed ring is its own neighbour, so relinking would leave head pointing
    // at the deleted node; this branch empties the list outright instead.
    if (count < 2) {
        delete node;
        head = tail = nullptr;
        count = 0;
        return nullptr;
    }
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    if (node == head)
        head = node->next;
    if (node == tail)
        tail = node->prev;
    delete node;
    --count;
    // Answers the head rather than the next node, unlike erase_node.
    return head;
}

t_double_list_node* t_double_list::close_ring()
{
    // Once the tail and head are joined both ways, the next and prev links never reach null, so
    // only walks bounded by count come to an end.
    if (head && tail) {
        tail->next = head;
        head->prev = tail;
    }
    return head;
}
