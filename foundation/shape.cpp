/*
 * Implements the outline types: t_simple_shape owns a polygon, a circle or neither, and passes
 * each geometric operation to the one it holds, with the polygon taking precedence. t_shape owns a
 * main t_simple_shape and a t_list of hole shapes, which release_holes frees. Offsetting uses the
 * polygon offset functions for polygons and changes the radius for circles. Copies are deep, and
 * the assignments build the new data before releasing the old. The XML readers replace what a
 * shape held and refresh area caches and boxes.
 */
#include "foundation/shape.h"

#include <cmath>

#include "foundation/inflated_polygon.h"
#include "foundation/polygon_offset.h"

namespace {

// Tolerance used by t_shape::equals for the main outline and for every hole.
const double k_shape_tolerance = 1e-6;

// The list stores untyped items; every item of a hole list is a t_simple_shape that release_holes
// deletes.
t_simple_shape* hole_of(const t_list_node* node) { return static_cast<t_simple_shape*>(t_list::item_of(node)); }

// Deletes every hole, then the list, and nulls the caller's pointer so that later calls and clear
// see no list; a null list is left alone.
void release_holes(t_list*& holes)
{
    if (!holes)
        return;
    for (t_list_node* node = holes->head; node; node = node->next)
        delete hole_of(node);
    delete holes;
    holes = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// t_simple_shape

t_simple_shape::t_simple_shape() : polygon(nullptr), circle(nullptr), bbox() {}

t_simple_shape::t_simple_shape(t_polygon* owned_polygon) : polygon(owned_polygon), circle(nullptr), bbox() {}

t_simple_shape::t_simple_shape(t_circle* owned_circle) : polygon(nullptr), circle(owned_circle), bbox() {}

// A shape holding both outlines copies only the polygon, so the copy loses the circle.
t_simple_shape::t_simple_shape(const t_simple_shape& other) : polygon(nullptr), circle(nullptr), bbox(other.bbox)
{
    if (other.polygon)
        polygon = new t_polygon(*other.polygon);
    else if (other.circle)
        circle = new t_circle(*other.circle);
}

t_simple_shape& t_simple_shape::operator=(const t_simple_shape& other)
{
    if (this == &other)
        return *this;
    // The copies are made before clear, so the old outlines are released only once the new ones
    // exist; a circle is copied only when other has no polygon.
    t_polygon* new_polygon = other.polygon ? new t_polygon(*other.polygon) : nullptr;
    t_circle* new_circle = !other.polygon && other.circle ? new t_circle(*other.circle) : nullptr;
    clear();
    polygon = new_polygon;
    circle = new_circle;
    bbox = other.bbox;
    return *this;
}

t_simple_shape::~t_simple_shape() { clear(); }

void t_simple_shape::clear()
{
    delete polygon;
    polygon = nullptr;
    delete circle;
    circle = nullptr;
}

bool t_simple_shape::has_outline() const { return circle || (polygon && polygon->num_vertices > 0); }

void t_simple_shape::update_bounding_box()
{
    if (polygon) {
        polygon->update_bounding_box();
        bbox = polygon->bbox;
    } else if (circle) {
        circle->update_bounding_box();
        bbox = circle->bbox;
    }
}

void t_simple_shape::translate(double dx, double dy)
{
    if (polygon)
        polygon->translate(dx, dy);
    else if (circle)
        circle->translate(dx, dy);
    // The box is shifted directly rather than recomputed, and it is shifted even when the shape
    // has no outline.
    bbox.min.x += dx;
    bbox.min.y += dy;
    bbox.max.x += dx;
    bbox.max.y += dy;
}

void t_simple_shape::rotate(const t_point& center, double angle_degrees)
{
    if (polygon)
        polygon->rotate(center, angle_degrees);
    else if (circle)
        circle->rotate(center, angle_degrees);
}

void t_simple_shape::flip_x()
{
    if (polygon)
        polygon->flip_x();
    else if (circle)
        circle->flip_x();
}

void t_simple_shape::flip_y()
{
    if (polygon)
        polygon->flip_y();
    else if (circle)
        circle->flip_y();
}

bool t_simple_shape::equals(const t_simple_shape& other, double tolerance) const
{
    // Rejects a polygon facing a circle-only shape and a circle-only shape facing a polygon; two
    // shapes with no outline reach the final false and are unequal.
    if ((polygon && !other.polygon && other.circle) || (circle && !polygon && other.polygon))
        return false;
    if (polygon)
        return other.polygon && polygon->equals(*other.polygon, tolerance);
    if (circle)
        return other.circle && circle->equals(*other.circle, tolerance);
    return false;
}

t_point t_simple_shape::center() const
{
    if (polygon)
        return polygon->bounding_box_center();
    if (circle)
        return circle->center;
    return t_point(0, 0);
}

bool t_simple_shape::is_inside(const t_simple_shape& other, double tolerance) const
{
    // Any pair involving a polygon, or a shape with both outlines, falls through to the default.
    if (circle && other.circle && !polygon && !other.polygon)
        return circle->is_inside(*other.circle, tolerance);
    return false;
}

double t_simple_shape::gap_to(const t_simple_shape& other) const
{
    if (circle && other.circle && !polygon && !other.polygon)
        return circle->gap_to(*other.circle);
    return 0;
}

bool t_simple_shape::overlaps(const t_simple_shape& other, double tolerance) const
{
    if (circle && other.circle && !polygon && !other.polygon)
        return circle->overlaps(*other.circle, tolerance);
    return false;
}

void t_simple_shape::offset_copy(double d, bool debug, double tolerance, double angle_tolerance,
                                 t_simple_shape*& out) const
{
    out = new t_simple_shape();
    if (polygon) {
        t_polygon* raw = nullptr;
        // With clean false the return is null, so only raw is kept, and out takes ownership of it.
        offset_polygon(*polygon, false, raw, debug, d, tolerance, angle_tolerance);
        out->polygon = raw;
    } else if (circle) {
        t_circle* grown = new t_circle(*circle);
        // A non-finite d leaves the radius as it was; a radius at or below 0, or NaN, fails the
        // negated test and is clamped to 0.
        grown->radius = std::isfinite(d) ? grown->radius + d : grown->radius;
        if (!(grown->radius > 0))
            grown->radius = 0;
        grown->compute_area();
        out->circle = grown;
    }
    out->update_bounding_box();
}

void t_simple_shape::deflate(double d, double tolerance, double angle_tolerance, t_simple_shape*& out)
{
    out = new t_simple_shape();
    if (polygon) {
        t_polygon* raw = nullptr;
        // The clean inner outline replaces this polygon through its t_polygon part, and then the
        // inflated result is freed; with no result the polygon stays as it was.
        t_inflated_polygon* inner = offset_polygon_inward(*polygon, true, raw, d, tolerance, angle_tolerance);
        if (inner)
            *polygon = static_cast<const t_polygon&>(*inner);
        delete inner;
        // The raw inward outline is owned by out; this shape's own box is not refreshed here.
        out->polygon = raw;
    } else if (circle) {
        // Unlike offset_copy, this changes this shape's own circle before out gets a copy of it.
        if (std::isfinite(d))
            circle->radius -= d;
        if (!(circle->radius > 0))
            circle->radius = 0;
        circle->compute_area();
        out->circle = new t_circle(*circle);
    }
    out->update_bounding_box();
}

void t_simple_shape::print(FILE* file) const
{
    if (!file)
        return;
    if (polygon)
        polygon->print(file);
    else if (circle)
        fprintf(file, "%lf %lf %lf\n", circle->center.x, circle->center.y, circle->radius);
}

void t_simple_shape::dump(FILE* file) const
{
    if (!file)
        return;
    if (polygon) {
        fprintf(file, "POLYGON=\n");
        polygon->print(file);
    } else if (circle) {
        fprintf(file, "CIRCLE=\n");
        fprintf(file, "%lf %lf %lf\n", circle->center.x, circle->center.y, circle->radius);
    }
    fprintf(file, "BOUNDING BOX=\n");
    bbox.print(file);
}

bool t_simple_shape::read_text(FILE* file)
{
    if (!file)
        return false;
    if (polygon) {
        // The new polygon replaces the old one whether or not the read succeeds.
        t_polygon* fresh = new t_polygon();
        const bool ok = fresh->read_text(file);
        delete polygon;
        polygon = fresh;
        return ok;
    }
    double x = 0;
    double y = 0;
    double radius = 0;
    // Values that fscanf did not assign stay 0, and the circle is built from them even when the
    // read fails.
    const bool ok = fscanf(file, "%lf%lf%lf", &x, &y, &radius) == 3;
    delete circle;
    circle = new t_circle(x, y, radius);
    return ok;
}

bool write_simple_shape_xml(const t_simple_shape& shape, pugi::xml_node element)
{
    // A shape holding both outlines writes both, and read_simple_shape_xml restores both.
    if (shape.polygon)
        write_polygon_xml(*shape.polygon, element.append_child("polygon"));
    if (shape.circle)
        write_circle_xml(*shape.circle, element.append_child("circle"));
    return true;
}

bool read_simple_shape_xml(t_simple_shape& shape, pugi::xml_node element)
{
    // Clearing first means that an element with neither child leaves a shape without an outline;
    // its box stays, because update_bounding_box keeps it in that case.
    shape.clear();
    pugi::xml_node circle_node = element.child("circle");
    if (circle_node) {
        shape.circle = new t_circle();
        read_circle_xml(*shape.circle, circle_node);
        shape.circle->compute_area();
    }
    pugi::xml_node polygon_node = element.child("polygon");
    if (polygon_node) {
        shape.polygon = new t_polygon();
        read_polygon_xml(*shape.polygon, polygon_node);
        // The area cache too, so that an outline read from a file compares
        // equal to the same outline built in memory.
        shape.polygon->compute_area();
    }
    shape.update_bounding_box();
    return true;
}

// ---------------------------------------------------------------------------
// t_shape

t_shape::t_shape() : main_shape(new t_simple_shape()), holes(new t_list()) {}

// Null hole entries are dropped from the copy, so its hole count can be smaller.
t_shape::t_shape(const t_shape& other) : main_shape(nullptr), holes(nullptr)
{
    if (other.main_shape)
        main_shape = new t_simple_shape(*other.main_shape);
    if (other.holes) {
        holes = new t_list();
        for (t_list_node* node = other.holes->head; node; node = node->next)
            if (hole_of(node))
                holes->push_back(new t_simple_shape(*hole_of(node)));
    }
}

t_shape& t_shape::operator=(const t_shape& other)
{
    if (this == &other)
        return *this;
    // Copies first, then takes over the copy's pointers and nulls them so that its destructor
    // frees nothing; the old data is released only after the copy exists.
    t_shape copy(other);
    clear();
    main_shape = copy.main_shape;
    holes = copy.holes;
    copy.main_shape = nullptr;
    copy.holes = nullptr;
    return *this;
}

t_shape::~t_shape() { clear(); }

void t_shape::clear()
{
    delete main_shape;
    main_shape = nullptr;
    release_holes(holes);
}

bool t_shape::equals(const t_shape& other) const
{
    // Two null main shapes compare equal, whatever their holes.
    if (!main_shape && !other.main_shape)
        return true;
    if (!main_shape || !other.main_shape || !main_shape->equals(*other.main_shape, k_shape_tolerance))
        return false;
    // A null hole list equals only another null list, not an empty one.
    if (!holes || !other.holes)
        return !holes && !other.holes;
    if (holes->count != other.holes->count)
        return false;
    const t_list_node* a = holes->head;
    const t_list_node* b = other.holes->head;
    // The counts are equal, so both walks end together.
    for (; a && b; a = a->next, b = b->next) {
        const t_simple_shape* ha = hole_of(a);
        const t_simple_shape* hb = hole_of(b);
        if (!ha || !hb || !ha->equals(*hb, k_shape_tolerance))
            return false;
    }
    return true;
}

bool t_shape::has_holes() const { return holes && holes->count > 0; }

int t_shape::hole_count() const { return holes ? holes->count : 0; }

t_simple_shape* t_shape::hole_at(int index) const
{
    // An index out of range, or a missing list, gives null.
    if (!holes || index < 0 || index >= holes->count)
        return nullptr;
    return hole_of(holes->node_at(index));
}

void t_shape::update_bounding_boxes()
{
    if (main_shape)
        main_shape->update_bounding_box();
    if (holes)
        for (t_list_node* node = holes->head; node; node = node->next)
            if (hole_of(node))
                hole_of(node)->update_bounding_box();
}

void t_shape::update_arc_points(double tolerance)
{
    if (main_shape && main_shape->polygon)
        main_shape->polygon->update_arc_points(tolerance);
    if (holes)
        for (t_list_node* node = holes->head; node; node = node->next)
            if (hole_of(node) && hole_of(node)->polygon)
                hole_of(node)->polygon->update_arc_points(tolerance);
}

void t_shape::print(FILE* file) const
{
    if (!file)
        return;
    if (main_shape)
        main_shape->print(file);
    // The count is written even when it is zero, so read_text can always find it.
    fprintf(file, "%d\n", hole_count());
    if (holes)
        for (t_list_node* node = holes->head; node; node = node->next)
            if (hole_of(node))
                hole_of(node)->print(file);
}

bool t_shape::read_text(FILE* file)
{
    if (!file)
        return false;
    // The kind of the existing main shape decides what is read: a fresh main shape has no polygon,
    // so it reads a circle.
    if (!main_shape)
        main_shape = new t_simple_shape();
    if (!main_shape->read_text(file))
        return false;
    int count = 0;
    if (fscanf(file, "%d", &count) != 1)
        return false;
    // The old holes are released only after the main shape and the count were read; a failure
    // before this point keeps them.
    release_holes(holes);
    holes = new t_list();
    for (int i = 0; i < count; ++i) {
        t_simple_shape* hole = new t_simple_shape();
        // Holes already read stay in the list when a later one fails.
        if (!hole->read_text(file)) {
            delete hole;
            return false;
        }
        holes->push_back(hole);
    }
    return true;
}

bool write_shape_xml(const t_shape& shape, pugi::xml_node element)
{
    if (shape.main_shape)
        write_simple_shape_xml(*shape.main_shape, element.append_child("main_shape"));
    if (shape.has_holes()) {
        pugi::xml_node holes_node = element.append_child("holes");
        for (t_list_node* node = shape.holes->head; node; node = node->next)
            if (hole_of(node))
                write_simple_shape_xml(*hole_of(node), holes_node.append_child("hole"));
    }
    return true;
}

bool read_shape_xml(t_shape& shape, pugi::xml_node element)
{
    // After clear both pointers are null, so each failing return leaves the shape with no main
    // shape and no hole list.
    shape.clear();
    pugi::xml_node main_node = element.child("main_shape");
    if (!main_node)
        return false;
    t_simple_shape* main = new t_simple_shape();
    read_simple_shape_xml(*main, main_node);
    if (!main->has_outline()) {
        delete main;
        return false;
    }
    shape.main_shape = main;
    pugi::xml_node holes_node = element.child("holes");
    if (!holes_node)
        return true;
    shape.holes = new t_list();
    // Only children named hole are taken; other children of holes are ignored.
    for (pugi::xml_node hole_node = holes_node.child("hole"); hole_node; hole_node = hole_node.next_sibling("hole")) {
        t_simple_shape* hole = new t_simple_shape();
        read_simple_shape_xml(*hole, hole_node);
        if (!hole->has_outline()) {
            delete hole; // a hole without outline cuts nothing away
            continue;
        }
        shape.holes->push_back(hole);
    }
    return true;
}
