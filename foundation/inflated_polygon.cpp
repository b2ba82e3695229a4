/*
 * Handles construction, copying, assignment and clearing for a polygon that carries four extra
 * bounds beside its outline. Taking in a plain polygon (the converting constructor, assignment
 * from a t_polygon) or calling clear sets the four bounds to 0. Copying or assigning from another
 * inflated polygon carries them over. The outline itself is left to t_polygon's own copy,
 * assignment, clear and dump, and this code only handles the bounds around those calls.
 */
#include "foundation/inflated_polygon.h"

t_inflated_polygon::t_inflated_polygon()
    : t_polygon(), inflated_min_x(0), inflated_min_y(0), inflated_max_x(0), inflated_max_y(0)
{
}

t_inflated_polygon::t_inflated_polygon(const t_polygon& polygon)
    : t_polygon(polygon), inflated_min_x(0), inflated_min_y(0), inflated_max_x(0), inflated_max_y(0)
{
}

// A copy is a whole copy: the outline as well as the bounds, like assignment.
t_inflated_polygon::t_inflated_polygon(const t_inflated_polygon& other)
    : t_polygon(other), inflated_min_x(other.inflated_min_x), inflated_min_y(other.inflated_min_y),
      inflated_max_x(other.inflated_max_x), inflated_max_y(other.inflated_max_y)
{
}

t_inflated_polygon& t_inflated_polygon::operator=(const t_inflated_polygon& other)
{
    if (this == &other)
        return *this;
    t_polygon::operator=(other);
    inflated_min_x = other.inflated_min_x;
    inflated_min_y = other.inflated_min_y;
    inflated_max_x = other.inflated_max_x;
    inflated_max_y = other.inflated_max_y;
    return *this;
}

t_inflated_polygon& t_inflated_polygon::operator=(const t_polygon& polygon)
{
    // Assigning the object's own base part skips the polygon copy but still resets the four bounds
    // to 0.
    if (static_cast<const t_polygon*>(this) != &polygon)
        t_polygon::operator=(polygon);
    inflated_min_x = 0;
    inflated_min_y = 0;
    inflated_max_x = 0;
    inflated_max_y = 0;
    return *this;
}

t_inflated_polygon::~t_inflated_polygon()
{
    t_polygon::clear();
}

void t_inflated_polygon::clear()
{
    t_polygon::clear();
    inflated_min_x = 0;
    inflated_min_y = 0;
    inflated_max_x = 0;
    inflated_max_y = 0;
}

void t_inflated_polygon::dump(FILE* file) const
{
    if (!file)
        return;
    t_polygon::dump(file);
    fprintf(file, "inflated_min_x=%lf\ninflated_min_y=%lf\ninflated_max_x=%lf\ninflated_max_y=%lf\n", inflated_min_x,
            inflated_min_y, inflated_max_x, inflated_max_y);
}
