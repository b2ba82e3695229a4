/*
 * Extends and tests boxes. add_rectangle widens the corners with tolerant comparisons. An empty
 * box, whose corners are huge and inverted, therefore takes the first rectangle's corners
 * outright. L and W are always rederived from the corners afterwards.
 */
#include "foundation/bounding_box.h"

void t_bounding_box::add_rectangle(const t_point& size, int placement_code, int rotated, double x, double y,
                                   double tolerance)
{
    if (placement_code >= 0 && placement_code <= 3) {
        double w = size.x;
        double h = size.y;
        if (rotated) {
            w = size.y;
            h = size.x;
        }
        // Because the comparisons allow for the tolerance, a corner stays where it is when the new
        // edge lies beyond it by no more than the tolerance.
        if (compare_within(min.x, x, tolerance) > 0)
            min.x = x;
        if (compare_within(max.x, x + w, tolerance) < 0)
            max.x = x + w;
        if (compare_within(min.y, y, tolerance) > 0)
            min.y = y;
        if (compare_within(max.y, y + h, tolerance) < 0)
            max.y = y + h;
    }
    // This also runs when the placement code is out of range. On a box that was never widened it
    // gives -2 * 1.79769e307.
    L = max.x - min.x;
    W = max.y - min.y;
}

bool t_bounding_box::is_inside(const t_bounding_box& other, double tolerance) const
{
    if (L > other.L || W > other.W)
        return false;
    // The sizes are checked first; each corner may then lie up to twice the tolerance outside the
    // other box's corner.
    const double slack = 2 * tolerance;
    return min.x >= other.min.x - slack && max.x <= other.max.x + slack && min.y >= other.min.y - slack &&
           max.y <= other.max.y + slack;
}

void t_bounding_box::print(FILE* file) const
{
    if (!file)
        return;
    fprintf(file, "min_x=%lf\nmin_y=%lf\nmax_x=%lf\nmax_y=%lf\nL=%lf\nW=%lf\n", min.x, min.y, max.x, max.y, L, W);
}

void t_bounding_box::set_size(double length, double width)
{
    set(length, width, 0, 0, length, width);
}

void t_bounding_box::set(double length, double width, double min_x, double min_y, double max_x, double max_y)
{
    L = length;
    W = width;
    min = t_point(min_x, min_y);
    max = t_point(max_x, max_y);
}
