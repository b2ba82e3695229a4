/*
 * Tests t_interval_list, an array-backed row of integer [start, end] intervals. The fixed cases
 * cover merge_overlapping, insert_at and remove_at with out-of-range positions, merge_shifted,
 * append_shifted, clamping of shifted ends, and deep copies. t_linked_row repeats every operation
 * on a singly linked list. The random test runs 400 trials of 30 mixed operations on both rows and
 * compares the contents and count after each step.
 */
#include "engines/nesting/interval_list.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::pair<int, int>> t_rows;

// Copies the first count items in array order, as pairs, so whole rows compare with EXPECT_EQ.
t_rows contents(const t_interval_list& list)
{
    t_rows out;
    for (int32_t i = 0; i < list.count; ++i)
        out.push_back({list.items[i].start, list.items[i].end});
    return out;
}

// Only push_back is used, so the intervals keep the given order and nothing is merged.
t_interval_list make_list(const t_rows& intervals)
{
    t_interval_list list;
    for (const auto& p : intervals)
        list.push_back(p.first, p.second);
    return list;
}

// The row as singly linked nodes, each operation written step by step the
// way a linked row does it: the reference that the array row must match.
struct t_linked_row {
    struct t_node {
        t_node* next;
        int start;
        int end;
    };
    t_node* head = nullptr;
    t_node* tail = nullptr;
    int count = 0;

    // Copying is deleted because the nodes are owned: a memberwise copy would share them, and both
    // destructors would delete them.
    t_linked_row() = default;
    t_linked_row(const t_linked_row&) = delete;
    ~t_linked_row() { clear(); }

    void push_back(int s, int e)
    {
        t_node* n = new t_node{nullptr, s, e};
        if (tail)
            tail->next = n;
        else
            head = n;
        tail = n;
        ++count;
    }
    // Appends when the position is at or past the end, or when the row is empty. A position of
    // zero or less, including -1, makes a new head. Otherwise it walks to the node before the
    // position. The shift is added to both ends.
    void insert_at(int position, int s, int e, int shift)
    {
        if (position >= count || count == 0) {
            push_back(s + shift, e + shift);
            return;
        }
        t_node* n = new t_node{nullptr, s + shift, e + shift};
        if (position <= 0) {
            n->next = head;
            head = n;
        } else {
            t_node* p = head;
            for (int i = 0; i < position - 1; ++i)
                p = p->next;
            n->next = p->next;
            p->next = n;
        }
        ++count;
    }
    // Out-of-range positions do nothing. Removing the last node moves tail back to its
    // predecessor, or to null when the row empties.
    void remove_at(int position)
    {
        if (position < 0 || position >= count)
            return;
        t_node* prev = nullptr;
        t_node* n = head;
        for (int i = 0; i < position; ++i) {
            prev = n;
            n = n->next;
        }
        if (prev)
            prev->next = n->next;
        else
            head = n->next;
        if (n == tail)
            tail = prev;
        delete n;
        --count;
    }
    void clear()
    {
        while (count > 0)
            remove_at(0);
    }
    // Compares each node only with its successor. A successor starting at or before the current
    // end is absorbed, so [0, 5] and [5, 9] join to [0, 9]. A nested [3, 4] disappears without
    // shrinking the end.
    void merge_overlapping()
    {
        t_node* cur = head;
        while (cur && cur->next) {
            t_node* succ = cur->next;
            if (succ->start > cur->end) {
                cur = succ;
                continue;
            }
            if (succ->end > cur->end)
                cur->end = succ->end;
            cur->next = succ->next;
            if (succ == tail)
                tail = cur;
            delete succ;
            --count;
        }
    }
    // Each shifted interval of other goes before the first own node whose start is strictly
    // greater, so equal starts land after the own interval. After an insertion, cur stays put and
    // position moves past the new node. Leftovers are appended, then the whole row is merged.
    void merge_shifted(const t_rows& other, int shift)
    {
        int position = 0;
        t_node* cur = head;
        size_t k = 0;
        while (cur && k < other.size()) {
            if (other[k].first + shift < cur->start) {
                insert_at(position, other[k].first, other[k].second, shift);
                ++position;
                ++k;
            } else {
                cur = cur->next;
                ++position;
            }
        }
        for (; k < other.size(); ++k)
            push_back(other[k].first + shift, other[k].second + shift);
        merge_overlapping();
    }
    // Only the first shifted interval may join the existing tail: when the tail's end reaches its
    // start, the tail takes that interval's end. Every later interval is pushed without any check.
    void append_shifted(const t_rows& other, int shift)
    {
        for (size_t k = 0; k < other.size(); ++k) {
            const int s = other[k].first + shift;
            const int e = other[k].second + shift;
            if (k == 0 && tail && tail->end >= s)
                tail->end = e;
            else
                push_back(s, e);
        }
    }
    t_rows contents() const
    {
        t_rows out;
        for (t_node* n = head; n; n = n->next)
            out.push_back({n->start, n->end});
        return out;
    }
};

// Starts never decrease. A step of 0 gives equal starts, and short steps with lengths up to 7 give
// overlaps, so the merge code paths are exercised.
t_rows random_sorted_row(int n)
{
    t_rows out;
    int x = std::rand() % 10;
    for (int i = 0; i < n; ++i) {
        const int len = std::rand() % 8;
        out.push_back({x, x + len});
        x += std::rand() % 12; // starts sorted, intervals may overlap
    }
    return out;
}

} // namespace

TEST(IntervalList, MergeOverlappingJoinsTouchingAndNestedIntervals)
{
    const struct {
        t_rows in;
        t_rows out;
    } cases[] = {
        {{{0, 5}, {5, 9}}, {{0, 9}}},
        {{{0, 5}, {6, 9}}, {{0, 5}, {6, 9}}},
        {{{0, 5}, {3, 4}, {5, 9}, {11, 12}}, {{0, 9}, {11, 12}}},
        {{{2, 3}}, {{2, 3}}},
        {{}, {}},
        {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {{0, 6}}},
    };
    for (const auto& c : cases) {
        t_interval_list list = make_list(c.in);
        // For example, [0, 5], [3, 4], [5, 9], [11, 12] becomes [0, 9], [11, 12]: the nested
        // interval is absorbed and the touching one joined.
        list.merge_overlapping();
        EXPECT_EQ(contents(list), c.out);
        EXPECT_EQ(list.count, int32_t(c.out.size()));
    }
}

TEST(IntervalList, InsertRemoveAndClearKeepOrderAndCount)
{
    t_interval_list list = make_list({{0, 1}, {10, 11}});
    // The shift of 100 moves [5, 6] to [105, 106]. The row is not kept sorted by insert_at.
    list.insert_at(1, {5, 6}, 100);  // moved by the shift
    list.insert_at(0, {-3, -2}, 0);  // new head
    list.insert_at(99, {20, 21}, 0); // beyond the end appends
    EXPECT_EQ(contents(list), (t_rows{{-3, -2}, {0, 1}, {105, 106}, {10, 11}, {20, 21}}));
    list.remove_at(7); // nothing
    list.remove_at(-1);
    EXPECT_EQ(list.count, 5);
    list.remove_at(4); // tail
    list.remove_at(0); // head
    EXPECT_EQ(contents(list), (t_rows{{0, 1}, {105, 106}, {10, 11}}));
    list.clear();
    EXPECT_EQ(list.count, 0);
    list.push_back(7, 8);
    EXPECT_EQ(contents(list), (t_rows{{7, 8}}));
}

TEST(IntervalList, MergeShiftedPlacesEqualStartsAfterOwnAndMerges)
{
    t_interval_list list = make_list({{0, 2}, {10, 12}, {30, 31}});
    const t_interval_list other = make_list({{0, 1}, {15, 16}, {40, 45}});
    // Shifted by 10, other is [10, 11], [25, 26], [50, 55]. [10, 11] ties with [10, 12], goes
    // after it and is merged away. [25, 26] goes before [30, 31], and [50, 55] is appended.
    list.merge_shifted(other, 10); // [10, 11] ties with [10, 12]
    EXPECT_EQ(contents(list), (t_rows{{0, 2}, {10, 12}, {25, 26}, {30, 31}, {50, 55}}));

    t_interval_list empty;
    // On an empty row, both shifted intervals [0, 1] and [1, 5] are appended, then the touching
    // pair is merged to [0, 5].
    empty.merge_shifted(make_list({{3, 4}, {4, 8}}), -3);
    EXPECT_EQ(contents(empty), (t_rows{{0, 5}}));
}

TEST(IntervalList, AppendShiftedJoinsOnlyTheFirstMovedInterval)
{
    t_interval_list list = make_list({{0, 10}});
    // [8, 11] starts before the tail's end 10, so the tail becomes [0, 11]. [13, 14] is only
    // appended.
    list.append_shifted(make_list({{0, 3}, {5, 6}}), 8); // [8, 11] starts before 10 ends
    EXPECT_EQ(contents(list), (t_rows{{0, 11}, {13, 14}}));
    list.append_shifted(make_list({{0, 1}}), 100);
    EXPECT_EQ(contents(list), (t_rows{{0, 11}, {13, 14}, {100, 101}}));
    EXPECT_EQ(list.count, 3);
}

TEST(IntervalList, ShiftsBeyondTheIntegerRangeAreClamped)
{
    t_interval_list list;
    // INT32_MAX - 5 + 10 would overflow int32; the expected end is held at INT32_MAX.
    list.merge_shifted(make_list({{0, 10}}), INT32_MAX - 5);
    EXPECT_EQ(contents(list), (t_rows{{INT32_MAX - 5, INT32_MAX}}));
}

TEST(IntervalList, CopiesAreDeepAndGrowPastTheInlineRoom)
{
    t_interval_list a;
    // Fifty intervals force the row past its inline room into separately allocated storage.
    for (int i = 0; i < 50; ++i)
        a.push_back(i * 10, i * 10 + 5);
    t_interval_list b(a);
    t_interval_list c = make_list({{1, 2}});
    c = a;
    // Changing a after both copies must leave b and c untouched.
    a.remove_at(0);
    a.push_back(1000, 1001);
    ASSERT_EQ(b.count, 50);
    ASSERT_EQ(c.count, 50);
    EXPECT_EQ(b.items[0].start, 0);
    EXPECT_EQ(c.items[49].end, 495);
    // Copying a short row onto a long one keeps the room (no reallocation).
    const t_interval* room = c.items;
    c = make_list({{4, 5}});
    EXPECT_EQ(c.items, room);
    EXPECT_EQ(contents(c), (t_rows{{4, 5}}));
    c = c; // self-assignment changes nothing
    EXPECT_EQ(contents(c), (t_rows{{4, 5}}));
}

// Random sequences of every operation give the same rows as the linked
// reference.
TEST(IntervalList, BehavesLikeTheLinkedRowOnRandomOperations)
{
    // A fixed seed makes every trial repeatable, so a failing trial and op number can be rerun.
    std::srand(12345);
    for (int trial = 0; trial < 400; ++trial) {
        t_interval_list row;
        t_linked_row reference;
        for (int op = 0; op < 30; ++op) {
            const int kind = std::rand() % 7;
            // Positions from -1 to 10 cover negative, in-range and past-the-end cases; shifts run
            // from -20 to 20.
            const int position = std::rand() % 12 - 1;
            const int shift = std::rand() % 41 - 20;
            if (kind == 0) {
                const int s = std::rand() % 100;
                row.push_back(s, s + std::rand() % 9);
                // The reference is given the values the row actually stored last.
                reference.push_back(row.last().start, row.last().end);
            } else if (kind == 1) {
                const int s = std::rand() % 100;
                const int e = s + std::rand() % 9;
                row.insert_at(position, {s, e}, shift);
                reference.insert_at(position, s, e, shift);
            } else if (kind == 2) {
                row.remove_at(position);
                reference.remove_at(position);
            } else if (kind == 3) {
                row.merge_overlapping();
                reference.merge_overlapping();
            } else if (kind == 4 || kind == 5) {
                const t_rows other = random_sorted_row(std::rand() % 7);
                const t_interval_list other_list = make_list(other);
                if (kind == 4) {
                    row.merge_shifted(other_list, shift);
                    reference.merge_shifted(other, shift);
                } else {
                    row.append_shifted(other_list, shift);
                    reference.append_shifted(other, shift);
                }
            } else if (std::rand() % 5 == 0) {
                row.clear();
                reference.clear();
            }
            ASSERT_EQ(contents(row), reference.contents()) << "trial " << trial << " op " << op << " kind " << kind
                                                           << " position " << position << " shift " << shift;
            ASSERT_EQ(row.count, reference.count);
        }
    }
}
