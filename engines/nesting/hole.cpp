#include "engines/nesting/hole.h"

t_hole::t_hole() : AllowFillHole(0), _AllowFillHole(0), UserDefinedData(-1), trim(0), shape() {}

t_hole::t_hole(const t_hole& other) : t_hole() { assign(other); }

t_hole::~t_hole()
{
    UserDefinedData = -1;
    AllowFillHole = 0;
    _AllowFillHole = 0;
    trim = 0;
    shape.clear();
}

t_hole& t_hole::assign(const t_hole& other)
{
    if (this == &other)
        return *this;
    UserDefinedData = other.UserDefinedData;
    AllowFillHole = other.AllowFillHole;
    _AllowFillHole = other._AllowFillHole;
    shape = other.shape;
    trim = other.trim;
    return *this;
}

bool t_hole::equals(const t_hole& other, double tolerance) const
{
    const bool has_polygon = shape.polygon != nullptr;
    const bool other_has_polygon = other.shape.polygon != nullptr;
    if (has_polygon != other_has_polygon || AllowFillHole != other.AllowFillHole)
        return false;
    if (has_polygon)
        return shape.polygon->equals(*other.shape.polygon, tolerance);
    if (shape.circle && other.shape.circle)
        return shape.circle->equals(*other.shape.circle, tolerance);
    // Neither has a polygon: equal only when neither has a circle either.
    return !shape.circle && !other.shape.circle;
}

void t_hole::rotate(const t_point& centre, double angle_degrees)
{
    // The centre may lie inside the outline that is being turned.
    const t_point about = centre;
    shape.rotate(about, angle_degrees);
}

void t_hole::flip_x() { shape.flip_x(); }

void t_hole::flip_y() { shape.flip_y(); }

t_hole* copy_hole_array(const t_hole* source, int count)
{
    if (count < 1 || !source)
        return nullptr;
    t_hole* copy = new t_hole[count];
    for (int i = 0; i < count; ++i)
        copy[i].assign(source[i]);
    return copy;
}
