/*
 * Checks, in one table-driven test, string, double list, polygon and mixed-number operations whose
 * answers do not depend on their input. Each row pairs a label with a lambda that builds its own
 * object and renders the result as text, plus the text it must give. The loop at the end compares
 * the two and reports the label on a mismatch. fill, list_text, polygon_of and answer build the
 * shared inputs and render lists and bools.
 */
#include "foundation/list.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"
#include "foundation/polygon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// fill pushes the addresses of these three ints, so every row shares the same storage and can read
// the values after a list lets go of them.
int items[3] = {10, 20, 30};

// A text of what a double list holds: its count, then its items in order
// from the head (as many as count says), then whether head and tail are null.
std::string list_text(const t_double_list& list)
{
    std::string text = std::to_string(list.count) + ":";
    const t_double_list_node* node = list.head;
    // Bounding the walk by count as well as by null keeps a list closed into a ring from looping
    // forever; three filled items give "3: 10 20 30".
    for (int i = 0; node && i < list.count; ++i, node = node->next)
        text += " " + std::to_string(*static_cast<int*>(node->item));
    // " none" is added only when both ends are null, so an emptied list reads "0: none" while a
    // count of 0 with a stray end would read just "0:".
    if (!list.head && !list.tail)
        text += " none";
    return text;
}

void fill(t_double_list& list)
{
    for (int& value : items)
        list.push_back(&value);
}

t_polygon polygon_of(std::initializer_list<t_point> points)
{
    // The box and area are computed only after every vertex is set.
    t_polygon p(static_cast<int>(points.size()));
    int i = 0;
    for (const t_point& q : points) {
        p.vertices[i] = t_vertex(q.x, q.y, 0);
        ++i;
    }
    p.update_bounding_box();
    p.compute_area();
    return p;
}

std::string answer(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

// The small operations of the string, list and polygon types that answer
// the same whatever they are given: each row the operation with its input,
// what it gives, and what it must give.
TEST(ReservedOperations, AnswerAsDocumented)
{
    struct reserved_case {
        const char* operation;
        std::function<std::string()> run;
        const char* expected;
    };
    const reserved_case cases[] = {
        {"t_string::empty_copy of abc, then the copy and the source",
         [] {
             const t_string s("abc");
             const t_string e = s.empty_copy();
             return "[" + std::string(e.c_str()) + "] " + std::to_string(e.length()) + " " +
                    answer(e.is_empty()) + " " + s.c_str() + " " + answer(e.data != s.data);
         },
         "[] 0 true abc true"},
        {"t_string::empty_copy of the empty text",
         [] { return std::to_string(t_string().empty_copy().length()); }, "0"},
        {"t_double_list::remove_all of three items",
         [] {
             t_double_list list;
             fill(list);
             list.remove_all();
             // The sum 10 + 20 + 30 = 60 shows remove_all left the pointed-to ints untouched.
             return list_text(list) + " " + std::to_string(items[0] + items[1] + items[2]);
         },
         "0: none 60"},
        {"t_double_list::remove_all of a list closed into a ring",
         [] {
             t_double_list list;
             fill(list);
             list.close_ring();
             list.remove_all();
             return list_text(list);
         },
         "0: none"},
        {"t_double_list::remove_all, then a push",
         [] {
             t_double_list list;
             fill(list);
             list.remove_all();
             // The push must start a fresh one-item list, which needs head and tail reset by
             // remove_all.
             list.push_back(&items[2]);
             return list_text(list);
         },
         "1: 30"},
        {"t_double_list::remove_all of an empty list",
         [] {
             t_double_list list;
             list.remove_all();
             return list_text(list);
         },
         "0: none"},
        {"t_double_list::reserved_operation_1 and 2 on three items",
         [] {
             t_double_list list;
             fill(list);
             // The head node is kept to check that the two operations leave the same first node in
             // place, not just the same values.
             const t_double_list_node* head = list.head;
             list.reserved_operation_1();
             list.reserved_operation_2();
             return list_text(list) + " " + answer(list.head == head);
         },
         "3: 10 20 30 true"},
        {"t_double_list::reserved_operation_1 and 2 on an empty list",
         [] {
             t_double_list list;
             list.reserved_operation_1();
             list.reserved_operation_2();
             return list_text(list);
         },
         "0: none"},
        {"t_polygon::is_reserved_shape_1 and 2 of a square",
         [] {
             const t_polygon p = polygon_of({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
             // is_square is the control: the same polygon is seen as a square, so the false
             // answers come from the reserved checks, not from a malformed polygon.
             return answer(p.is_reserved_shape_1()) + " " + answer(p.is_reserved_shape_2()) + " " +
                    answer(p.is_square(1e-6));
         },
         "false false true"},
        {"t_polygon::is_reserved_shape_1 and 2 of a triangle",
         [] {
             const t_polygon p = polygon_of({{0, 0}, {3, 0}, {0, 2}});
             return answer(p.is_reserved_shape_1()) + " " + answer(p.is_reserved_shape_2());
         },
         "false false"},
        {"t_polygon::is_reserved_shape_1 and 2 of an empty polygon",
         [] {
             const t_polygon p;
             return answer(p.is_reserved_shape_1()) + " " + answer(p.is_reserved_shape_2());
         },
         "false false"},
        {"reserved_check_mixed_number_text of a size, of nonsense, of nothing",
         [] {
             // A valid size, a zero-denominator text and a null pointer all answer true.
             return answer(reserved_check_mixed_number_text("600 3/8")) + " " +
                    answer(reserved_check_mixed_number_text("x/0")) + " " +
                    answer(reserved_check_mixed_number_text(nullptr));
         },
         "true true true"},
    };
    // EXPECT_EQ does not stop the loop, so every row runs even after a failure, with its label in
    // the message.
    for (const reserved_case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.operation;
}
