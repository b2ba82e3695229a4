/*
 * Holds one true-shape nesting piece: an outline, optional holes, placement values and the index
 * of the part it came from. The piece owns its hole array. Assignment, clear and
 * set_outline_from_shapes each free the old array, and read_holes_xml frees it whenever a holes
 * element exists. write_xml and read_xml share child names, with the holes nested under "holes" as
 * a count followed by "hole" children. get_part and is_of_part resolve the index against a parts
 * list and refuse any index outside it.
 */
#include "data/true_shape_piece.h"

#include "data/part.h"
#include "data/parts_list.h"
#include "data/xml_io.h"
#include "engines/nesting/hole.h"
#include "foundation/tolerance.h"

namespace {

// The colour a new piece gets, and the fallback when a file gives none.
const int32_t k_white = 0xffffff;

// The value of the first character of the text as a decimal digit; 0 for a
// missing element, an empty text or a text that does not begin with a digit.
uint8_t read_digit_flag(pugi::xml_node element, const char* name)
{
    const char* text = xml_child_text(element, name);
    // Only the first character counts, so "1" and "12" both give 1, and "x" gives 0.
    if (text == nullptr || text[0] < '0' || text[0] > '9')
        return 0;
    return (uint8_t)(text[0] - '0');
}

}  // namespace

// --- hole arrays

void write_holes_xml(const t_hole* holes, int num_holes, pugi::xml_node element)
{
    // The count is written before the holes so that read_holes_xml can bound how many it takes.
    xml_append_int(element, "count", num_holes);
    for (int i = 0; i < num_holes; ++i)
        write_simple_shape_xml(holes[i].shape, element.append_child("hole"));
}

bool read_holes_xml(t_hole*& holes, int32_t& num_holes, pugi::xml_node owner)
{
    pugi::xml_node list = owner.child("holes");
    if (!list)
        return false;
    // The old array is freed only once a holes element is found; without one, the piece keeps its
    // holes.
    delete[] holes;
    holes = nullptr;
    num_holes = 0;
    const char* count_text = xml_child_text(list, "count");
    // A missing or non-positive count leaves the piece with no holes, even when hole children
    // follow.
    if (count_text == nullptr)
        return true;
    const int stated = text_to_int(count_text);
    if (stated <= 0)
        return true;
    // Only holes that are present are made: the count bounds them but never
    // sizes the array by itself.
    int present = 0;
    // Example: a count of 5 with three hole children makes three holes; a count of 2 with three
    // children makes two.
    for (pugi::xml_node h = list.child("hole"); h && present < stated; h = h.next_sibling("hole"))
        ++present;
    if (present == 0)
        return true;
    holes = new t_hole[present];
    int i = 0;
    for (pugi::xml_node h = list.child("hole"); h && i < present; h = h.next_sibling("hole"))
        read_simple_shape_xml(holes[i++].shape, h);
    num_holes = present;
    return true;
}

bool hole_arrays_equal(const t_hole* a, const t_hole* b, int n, double tolerance)
{
    for (int i = 0; i < n; ++i)
        if (!a[i].equals(b[i], tolerance))
            return false;
    return true;
}

// --- t_true_shape_piece

t_true_shape_piece::t_true_shape_piece()
    : rotated_angle(0),
      mirrored(1),
      user_data(0),
      rotation_step(0),
      color(k_white),
      inside_other_part(0),
      offset_x(0),
      offset_y(0),
      holes(nullptr),
      num_holes(0),
      index(-1)
{
}

// Delegating to the default constructor sets holes to null first, so the assignment's delete[]
// acts on null rather than on an unset pointer.
t_true_shape_piece::t_true_shape_piece(const t_true_shape_piece& other) : t_true_shape_piece() { *this = other; }

t_true_shape_piece& t_true_shape_piece::operator=(const t_true_shape_piece& other)
{
    if (this == &other)
        return *this;
    main_shape = other.main_shape;
    second_shape = other.second_shape;
    rotated_angle = other.rotated_angle;
    mirrored = other.mirrored;
    label = other.label;
    customer = other.customer;
    user_data = other.user_data;
    rotation_step = other.rotation_step;
    color = other.color;
    inside_other_part = other.inside_other_part;
    offset_x = other.offset_x;
    offset_y = other.offset_y;
    t_hole* copy = copy_hole_array(other.holes, other.num_holes);
    delete[] holes;
    holes = copy;
    // The count follows the copy, so a null array is never paired with a nonzero num_holes.
    num_holes = copy ? other.num_holes : 0;
    index = other.index;
    return *this;
}

t_true_shape_piece::~t_true_shape_piece() { clear(); }

void t_true_shape_piece::clear()
{
    // clear leaves the label, customer, placement values and index as they are.
    main_shape.clear();
    second_shape.clear();
    delete[] holes;
    holes = nullptr;
    num_holes = 0;
}

bool t_true_shape_piece::equals(const t_true_shape_piece& other, double tolerance) const
{
    // Equality skips second_shape, the offsets, user_data, inside_other_part and index. num_holes
    // is compared before the hole arrays, so hole_arrays_equal reads only entries both arrays
    // have.
    return main_shape.equals(other.main_shape, tolerance) && num_holes == other.num_holes &&
           customer == other.customer && label == other.label && color == other.color &&
           equal_within(rotated_angle, other.rotated_angle, tolerance) &&
           equal_within(rotation_step, other.rotation_step, tolerance) && mirrored == other.mirrored &&
           hole_arrays_equal(holes, other.holes, num_holes, tolerance);
}

bool t_true_shape_piece::get_part(t_part& part, const t_parts_list& parts) const
{
    // The default index of -1 means no part, so get_part answers false and leaves `part`
    // unchanged.
    if (index < 0 || index >= parts.count || parts.items == nullptr)
        return false;
    part = parts.items[index];
    return true;
}

bool t_true_shape_piece::is_of_part(const t_part& part, const t_parts_list& parts) const
{
    if (index < 0 || index >= parts.count || parts.items == nullptr)
        return false;
    return parts.items[index] == part;
}

void t_true_shape_piece::translate(double dx, double dy)
{
    // The holes move with the outline so they keep their place inside it; second_shape is not
    // moved.
    main_shape.translate(dx, dy);
    for (int i = 0; i < num_holes; ++i)
        holes[i].shape.translate(dx, dy);
}

void t_true_shape_piece::rotate(const t_point& center, double angle_degrees)
{
    main_shape.rotate(center, angle_degrees);
    for (int i = 0; i < num_holes; ++i)
        holes[i].shape.rotate(center, angle_degrees);
}

bool t_true_shape_piece::set_outline_from_shapes(t_list& shapes)
{
    // The outline is the shape with the largest bounding-box area. Ties keep the first, since only
    // a strictly larger area replaces it. If no shape has a positive area, the piece is unchanged
    // and the call still answers true.
    t_simple_shape* chosen = nullptr;
    double largest = 0;
    for (t_list_node* node = shapes.head; node; node = node->next) {
        t_simple_shape* shape = static_cast<t_simple_shape*>(node->item);
        if (shape == nullptr)
            continue;
        shape->update_bounding_box();
        const double area = shape->bbox.L * shape->bbox.W;
        if (area > largest) {
            largest = area;
            chosen = shape;
        }
    }
    if (chosen == nullptr)
        return true;
    main_shape = *chosen;
    // Every other node becomes a hole in list order, and a null node leaves a default hole in its
    // slot. With a single shape, the old holes stay. Example: areas 4, 10 and 6 give the 10 as
    // outline and the other two as holes.
    if (shapes.count >= 2) {
        t_hole* made = new t_hole[shapes.count - 1];
        int n = 0;
        for (t_list_node* node = shapes.head; node && n < shapes.count - 1; node = node->next) {
            t_simple_shape* shape = static_cast<t_simple_shape*>(node->item);
            if (shape == chosen)
                continue;
            if (shape != nullptr)
                made[n].shape = *shape;
            ++n;
        }
        delete[] holes;
        holes = made;
        num_holes = shapes.count - 1;
    }
    return true;
}

bool t_true_shape_piece::write_xml(pugi::xml_node element) const
{
    // rotation_step, inside_other_part, user_data and second_shape are not among the written
    // children.
    write_simple_shape_xml(main_shape, element.append_child("main_shape"));
    xml_append_double(element, "offset_x", offset_x);
    xml_append_double(element, "offset_y", offset_y);
    xml_append_double(element, "rotated_angle", rotated_angle);
    xml_append_int(element, "mirrored", mirrored);
    xml_append_text(element, "label", label);
    xml_append_text(element, "customer", customer);
    xml_append_int(element, "index", index);
    xml_append_int(element, "color", color);
    write_holes_xml(holes, num_holes, element.append_child("holes"));
    return true;
}

bool t_true_shape_piece::read_xml(pugi::xml_node element)
{
    pugi::xml_node shape = element.child("main_shape");
    // Without a main_shape child, the outline keeps its old value. The other values fall back to
    // defaults: offsets and angles 0, colour k_white, index -1, and mirrored 0, unlike the
    // constructor's 1.
    if (shape)
        read_simple_shape_xml(main_shape, shape);
    offset_x = xml_read_double(element, "offset_x", 0);
    offset_y = xml_read_double(element, "offset_y", 0);
    rotated_angle = xml_read_double(element, "rotated_angle", 0);
    rotation_step = xml_read_double(element, "rotation_step", 0);
    mirrored = read_digit_flag(element, "mirrored");
    color = xml_read_int(element, "color", k_white);
    xml_read_text(element, "label", label);
    xml_read_text(element, "customer", customer);
    index = xml_read_int(element, "index", -1);
    // Holes are replaced only when a holes child exists. The helper's answer is not passed on, so
    // read_xml always answers true.
    read_holes_xml(holes, num_holes, element);
    inside_other_part = xml_read_int(element, "inside_other_part", 0);
    return true;
}
