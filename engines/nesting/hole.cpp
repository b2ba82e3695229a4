/*
 * Holds one hole's outline and caller flags, leaving rotation and mirroring to the outline, and
 * adds helpers for arrays of holes. Copy construction and operator= both go through assign.
 * copy_hole_array and equal_hole_arrays apply assign and equals hole by hole. refresh_hole_outline
 * rebuilds the arc data, area and box of the outline before answering its area.
 */
#include "engines/nesting/hole.h"

#include <cmath>

#include "engines/nesting/nesting_outline.h"

t_hole::t_hole() : AllowFillHole(0), _AllowFillHole(0), UserDefinedData(-1), trim(0), shape() {}

// Delegating to the default constructor gives assign initialised fields and an empty outline to
// replace.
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
    // The kind of outline is checked first: a polygon on one side only, or a different
    // AllowFillHole, settles the answer.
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
    // Each element is default-constructed and then assigned; the caller frees the array with
    // delete[].
    t_hole* copy = new t_hole[count];
    for (int i = 0; i < count; ++i)
        copy[i].assign(source[i]);
    return copy;
}

bool equal_hole_arrays(const t_hole* a, const t_hole* b, int count, double tolerance)
{
    if (count <= 0)
        return true;
    // Reached only with a count of 1 or more: one missing array is unequal, and two missing arrays
    // are equal.
    if (!a || !b)
        return a == b;
    for (int h = 0; h < count; ++h)
        if (!a[h].equals(b[h], tolerance))
            return false;
    return true;
}

double refresh_hole_outline(t_hole& hole, double tolerance)
{
    // A polygon is used when present, even if a circle is set too.
    if (hole.shape.polygon) {
        refresh_arc_data(*hole.shape.polygon, tolerance);
        hole.shape.polygon->compute_area();
        hole.shape.update_bounding_box();
        // The absolute value is returned, so the sign that compute_area leaves plays no part.
        return std::fabs(hole.shape.polygon->area);
    }
    if (hole.shape.circle) {
        hole.shape.circle->compute_area();
        hole.shape.update_bounding_box();
        return hole.shape.circle->area;
    }
    return 0;
}

t_polygon* hole_polygon(t_hole* holes, int32_t count, int32_t h)
{
    if (!holes || h < 0 || h >= count)
        return nullptr;
    return holes[h].shape.polygon;
}
