/*
 * Holds the out-of-line sort keys and the record-shape tests shared by the parts and stock lists.
 */
#include "data/record_list.h"

#include <cmath>
#include <cstring>

int sort_key_text(const t_string& a, const t_string& b)
{
    int result = std::strcmp(a.c_str(), b.c_str());
    // strcmp may answer any magnitude, so it is reduced to -1, 0 or 1. This keeps the negation in
    // sort_ascending well-defined.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

double record_size_key(const t_mixed_number& length, const t_mixed_number& width)
{
    double l = length.to_double();
    double w = width.to_double();
    // For example, length 3 and width 2 give 6; length 3 with width 0 or -2 gives 3.
    if (l > 0 && w > 0)
        return l * w;
    if (l > 0)
        return l;
    if (w > 0)
        return w;
    return 0;
}

bool record_size_above_zero(const t_mixed_number& size)
{
    // A size of 5e-7 lies within the tolerance of 0, so it does not count as above zero.
    return compare_within(size.to_double(), 0, record_size_tolerance) > 0;
}

bool outline_is_axis_parallel_rectangle(const t_true_shape& field)
{
    const t_shape* shape = field.shape;
    if (shape == nullptr || shape->main_shape == nullptr)
        return false;
    const t_simple_shape* main = shape->main_shape;
    if (main->polygon == nullptr || main->circle != nullptr)
        return false;
    const t_polygon* polygon = main->polygon;
    if (polygon->num_vertices != 4 || polygon->vertices == nullptr || polygon->edges == nullptr)
        return false;
    if (shape->has_holes())
        return false;
    bool vertical[4];
    bool horizontal[4];
    for (int i = 0; i < 4; ++i) {
        if (polygon->edges[i].is_arc)
            return false;
        const t_point& a = polygon->vertices[i].point;
        // Edge i runs from vertex i to vertex (i+1)%4, so edge 3 closes the outline back at vertex
        // 0.
        const t_point& b = polygon->vertices[(i + 1) % 4].point;
        vertical[i] = equal_within(a.x, b.x, record_size_tolerance);
        horizontal[i] = equal_within(a.y, b.y, record_size_tolerance);
    }
    // Either alternation counts. For example, (0,0),(0,2),(3,2),(3,0) gives vertical, horizontal,
    // vertical, horizontal.
    return (vertical[0] && horizontal[1] && vertical[2] && horizontal[3]) ||
           (horizontal[0] && vertical[1] && horizontal[2] && vertical[3]);
}

void read_row_outline_and_sizes(pugi::xml_node row, t_true_shape& shape, t_mixed_number& length,
                                t_mixed_number& width)
{
    // Any earlier outline is dropped before reading, so a row without one ends with none.
    shape.delete_shape();
    read_true_shape_xml(shape, row);
    if (shape.shape != nullptr) {
        const t_simple_shape* main = shape.shape->main_shape;
        if (main != nullptr && (main->polygon != nullptr || main->circle != nullptr) &&
            std::isfinite(main->bbox.L) && std::isfinite(main->bbox.W)) {
            length = main->bbox.L;
            width = main->bbox.W;
            return;
        }
        shape.delete_shape();  // an outline that cannot be used counts as none
    }
    length = t_mixed_number();
    width = t_mixed_number();
    // The presence of "height" alone marks the older form, in which the width and length keys are
    // swapped.
    if (row.child("height")) {
        xml_read_mixed(row, "height", width);
        xml_read_mixed(row, "width", length);
    } else {
        xml_read_mixed(row, "length", length);
        xml_read_mixed(row, "width", width);
    }
}
