/*
 * Checks the singly linked t_list and the doubly linked t_double_list, which hold untyped item
 * pointers, against expected sequences of ints. Items point into a static array, so each node's
 * value can be read back. The items_of helpers walk each list while checking head, tail, count
 * and, for the double list, prev links, so every test also checks those invariants. The tests
 * cover index access, removal, erasing while walking, moving and copying lists, and rings, and
 * they check that clearing a list never frees its items.
 */
#include "foundation/list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Fixed storage, so item(i) gives an address that stays valid for every test.
int values[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void* item(int i)
{
    return &values[i];
}

// The items in order, checking head, tail, next links and count on the way.
std::vector<int> items_of(const t_list& list)
{
    std::vector<int> out;
    const t_list_node* last = nullptr;
    for (const t_list_node* node = list.head; node; node = node->next) {
        out.push_back(*static_cast<int*>(t_list::item_of(node)));
        last = node;
    }
    // The tail must be the last node the walk reached, and the count must equal the number of
    // nodes.
    EXPECT_EQ(list.tail, last);
    EXPECT_EQ(list.count, static_cast<int>(out.size()));
    if (list.count == 0) {
        EXPECT_EQ(list.head, nullptr);
        EXPECT_EQ(list.tail, nullptr);
    }
    return out;
}

std::vector<int> items_of(const t_double_list& list)
{
    std::vector<int> out;
    const t_double_list_node* previous = nullptr;
    const t_double_list_node* node = list.head;
    // The walk stops after count nodes, so a closed ring or a broken link cannot loop forever. The
    // node after that must be null.
    for (int i = 0; node && i < list.count; ++i, node = node->next) {
        EXPECT_EQ(node->prev, previous);
        out.push_back(*static_cast<int*>(t_double_list::item_of(node)));
        previous = node;
    }
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(list.tail, previous);
    EXPECT_EQ(list.count, static_cast<int>(out.size()));
    return out;
}

void fill(t_list& list, int n)
{
    for (int i = 0; i < n; ++i)
        list.push_back(item(i));
}

TEST(List, IndexAccess)
{
    t_list list;
    EXPECT_EQ(list.item_at(0), nullptr);
    EXPECT_EQ(list.front(), nullptr);
    EXPECT_EQ(list.back(), nullptr);
    fill(list, 3);
    // Per these expectations, a negative index on item_at gives the first item and node_at(-1)
    // gives null. An index at count or beyond gives null.
    EXPECT_EQ(list.item_at(-5), item(0));
    EXPECT_EQ(list.item_at(2), item(2));
    EXPECT_EQ(list.item_at(3), nullptr);
    EXPECT_EQ(list.node_at(-1), nullptr);
    EXPECT_EQ(list.node_at(1)->item, item(1));
    EXPECT_EQ(list.front(), item(0));
    EXPECT_EQ(list.back(), item(2));
    EXPECT_EQ(t_list::item_of(nullptr), nullptr);

    // set_item_at returns the node it changed, or null with no change when the index is past the
    // end.
    EXPECT_EQ(list.set_item_at(-3, item(9)), list.head);
    EXPECT_EQ(list.set_item_at(3, item(9)), nullptr);
    EXPECT_EQ(items_of(list), (std::vector<int>{9, 1, 2}));
}

TEST(List, RemoveAtAndPop)
{
    t_list list;
    fill(list, 4);
    // An index of count or a negative one removes nothing here. After the last node is removed,
    // push_back must link after the new tail.
    list.remove_at(4);  // index equal to count: no change
    list.remove_at(-1);
    EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 2, 3}));
    list.remove_at(3);
    EXPECT_EQ(list.back(), item(2));
    list.push_back(item(7));
    EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 2, 7}));
    list.remove_at(1);
    list.remove_at(0);
    EXPECT_EQ(items_of(list), (std::vector<int>{2, 7}));

    t_list one;
    one.push_back(item(5));
    one.pop_front();
    EXPECT_EQ(items_of(one), std::vector<int>{});
    one.pop_front();  // empty: left alone
    EXPECT_EQ(one.count, 0);
    one.push_back(item(1));
    EXPECT_EQ(items_of(one), std::vector<int>{1});
}

TEST(List, EraseWhileWalkingKeepsHeadTailAndCount)
{
    // Every subset of a list of six, removed in one walk.
    for (int mask = 0; mask < 64; ++mask) {
        t_list list;
        fill(list, 6);
        t_list_node* previous = nullptr;
        t_list_node* node = list.head;
        while (node) {
            int value = *static_cast<int*>(node->item);
            if (mask & (1 << value)) {
                node = list.erase_node(node, previous);
            } else {
                previous = node;
                node = node->next;
            }
        }
        std::vector<int> expected;
        for (int i = 0; i < 6; ++i)
            if (!(mask & (1 << i)))
                expected.push_back(i);
        EXPECT_EQ(items_of(list), expected) << "mask " << mask;
        // Erasing the last node must have moved the tail; otherwise this push would link after a
        // freed node.
        list.push_back(item(9));  // the tail must still be right
        expected.push_back(9);
        EXPECT_EQ(items_of(list), expected) << "mask " << mask;
    }
    t_list empty;
    EXPECT_EQ(empty.erase_node(nullptr, nullptr), nullptr);
}

TEST(List, AppendListMovesTheNodesAndEmptiesTheOther)
{
    t_list a, b;
    fill(a, 2);
    b.push_back(item(5));
    b.push_back(item(6));
    // The nodes move rather than being copied, so b must be left empty and still usable.
    a.append_list(b);
    EXPECT_EQ(items_of(a), (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(b.head, nullptr);
    EXPECT_EQ(b.tail, nullptr);
    EXPECT_EQ(b.count, 0);
    b.push_back(item(8));  // the emptied list is usable again
    EXPECT_EQ(items_of(b), std::vector<int>{8});

    t_list empty;
    empty.append_list(a);
    EXPECT_EQ(items_of(empty), (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(a.count, 0);
    empty.append_list(a);  // an empty other list: nothing happens
    // Appending an empty list or the list to itself must change nothing.
    empty.append_list(empty);  // itself: nothing happens
    EXPECT_EQ(items_of(empty), (std::vector<int>{0, 1, 5, 6}));
    // Both lists are destroyed here; ASan reports any node freed twice.
}

TEST(List, CopiesHaveTheirOwnNodes)
{
    t_list a;
    fill(a, 3);
    // Copies get new nodes for the same item pointers; clearing a afterwards must leave b and c
    // whole, and c = c must keep its items.
    t_list b(a);
    EXPECT_EQ(items_of(b), (std::vector<int>{0, 1, 2}));
    EXPECT_NE(b.head, a.head);
    t_list c;
    c.push_back(item(9));
    c = a;
    EXPECT_EQ(items_of(c), (std::vector<int>{0, 1, 2}));
    c = c;
    EXPECT_EQ(items_of(c), (std::vector<int>{0, 1, 2}));
    a.clear();
    EXPECT_EQ(items_of(b), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(items_of(c), (std::vector<int>{0, 1, 2}));
}

TEST(List, ClearingNeverTouchesItems)
{
    // The same item is held by two lists. Clearing one and destroying both must never free or
    // change it; the test frees it itself.
    int* shared = new int(42);
    {
        t_list a, b;
        a.push_back(shared);
        b.push_back(shared);
        a.clear();
    }
    EXPECT_EQ(*shared, 42);
    delete shared;
}

TEST(List, RandomOperationsMatchAModel)
{
    std::mt19937 random(7);
    t_list list;
    std::vector<int> model;
    for (int step = 0; step < 2000; ++step) {
        // A push is forced when the model is empty, so pop_front is only tried on a non-empty
        // list. The remove index can equal size, which checks that an out-of-range removal is
        // ignored.
        int op = static_cast<int>(random() % 4);
        int value = static_cast<int>(random() % 16);
        if (op == 0 || model.empty()) {
            list.push_back(item(value));
            model.push_back(value);
        } else if (op == 1) {
            list.pop_front();
            model.erase(model.begin());
        } else {
            int index = static_cast<int>(random() % (model.size() + 1));
            list.remove_at(index);
            if (index < static_cast<int>(model.size()))
                model.erase(model.begin() + index);
        }
    }
    EXPECT_EQ(items_of(list), model);
}

TEST(DoubleList, InsertRemoveAndNeighbours)
{
    t_double_list list;
    list.push_back(item(1));
    list.push_back(item(3));
    // insert_at puts the item before the node at that index; an index past the end, like 9,
    // appends.
    list.insert_at(1, item(2));
    list.insert_at(0, item(0));
    list.insert_at(9, item(4));
    EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 2, 3, 4}));
    // On the double list, node_at(-1) gives the head and node_at(count) gives null.
    EXPECT_EQ(list.node_at(-1), list.head);
    EXPECT_EQ(list.node_at(5), nullptr);
    EXPECT_EQ(list.item_at(-2), item(0));
    EXPECT_EQ(list.item_at(5), nullptr);

    EXPECT_EQ(list.next_item(list.head), item(1));
    EXPECT_EQ(list.next_item(list.tail), nullptr);
    EXPECT_EQ(list.previous_item(list.head), nullptr);
    // The wrapping forms go from tail to head and from head to tail; the plain forms give null at
    // the ends.
    EXPECT_EQ(list.next_item_wrapping(list.tail), item(0));
    EXPECT_EQ(list.previous_item_wrapping(list.head), item(4));
    EXPECT_EQ(list.next_item(nullptr), nullptr);

    list.remove_at(2);
    EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 3, 4}));
    list.remove_at(3);
    list.remove_at(7);
    EXPECT_EQ(items_of(list), (std::vector<int>{0, 1, 3}));
    list.pop_front();
    EXPECT_EQ(items_of(list), (std::vector<int>{1, 3}));

    // erase_node returns the following node, which is null at the tail; erasing the only node must
    // clear head and tail.
    EXPECT_EQ(list.erase_node(list.tail), nullptr);
    EXPECT_EQ(items_of(list), std::vector<int>{1});
    EXPECT_EQ(list.erase_node(list.head), nullptr);
    EXPECT_EQ(items_of(list), std::vector<int>{});
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(DoubleList, EraseWhileWalking)
{
    for (int mask = 0; mask < 32; ++mask) {
        t_double_list list;
        for (int i = 0; i < 5; ++i)
            list.push_back(item(i));
        t_double_list_node* node = list.head;
        while (node) {
            // No previous node is passed in, since each node has its prev link.
            if (mask & (1 << *static_cast<int*>(node->item)))
                node = list.erase_node(node);
            else
                node = node->next;
        }
        std::vector<int> expected;
        for (int i = 0; i < 5; ++i)
            if (!(mask & (1 << i)))
                expected.push_back(i);
        EXPECT_EQ(items_of(list), expected) << "mask " << mask;
    }
}

TEST(DoubleList, CopiesAndRings)
{
    t_double_list a;
    for (int i = 0; i < 4; ++i)
        a.push_back(item(i));
    t_double_list b(a);
    EXPECT_EQ(items_of(b), (std::vector<int>{0, 1, 2, 3}));
    t_double_list c;
    c = a;
    EXPECT_EQ(items_of(c), (std::vector<int>{0, 1, 2, 3}));

    // A ring: erasing walks on from the head; destroying it frees every node once.
    EXPECT_EQ(a.close_ring(), a.head);
    EXPECT_EQ(a.tail->next, a.head);
    EXPECT_EQ(a.head->prev, a.tail);
    // Copying a ring copies count nodes and stops.
    t_double_list ring_copy(a);  // copies count nodes, not forever
    EXPECT_EQ(ring_copy.count, 4);
    // Erasing the head of a ring returns the new head, the old second node, and joins tail and
    // head again; erasing the last two nodes leaves the list empty.
    EXPECT_EQ(a.erase_node_in_ring(a.head), a.head);
    EXPECT_EQ(a.head->item, item(1));
    EXPECT_EQ(a.tail->next, a.head);
    EXPECT_EQ(a.head->prev, a.tail);
    a.erase_node_in_ring(a.tail);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.tail->item, item(2));
    EXPECT_EQ(a.tail->next, a.head);
    a.erase_node_in_ring(a.head);
    a.erase_node_in_ring(a.head);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.head, nullptr);

    // The ring is left closed, so destruction must free exactly count nodes and stop.
    t_double_list ring;
    for (int i = 0; i < 3; ++i)
        ring.push_back(item(i));
    ring.close_ring();
    // Left closed: the destructor must still end.
}

}  // namespace
