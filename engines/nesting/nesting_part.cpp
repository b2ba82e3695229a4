/*
 * Builds the parts the nester places: setters fill a polygon (type 0) or circle (type 1) outline,
 * its holes and a table of rotation angles; compute_part_areas derives area and perimeter; the
 * prepare functions turn each angle into a normalized outline at the origin plus an offset outline
 * grown by the cutter distance, dropping angles that repeat an earlier result. The part owns every
 * array through raw pointers: free_prepared drops what preparation and the index grid built, and
 * release drops everything. Calls run in order: a set_part form (which releases first), then
 * vertices, arcs and holes, then compute_part_areas, whose signed area prepare_polygon_part reads,
 * then preparation or copy_prepared_part, then the index grid. The lookups read the index grid's
 * positions and the kept angles.
 */
#include "engines/nesting/nesting_part.h"

#include <cmath>

#include "engines/nesting/nesting_outline.h"
#include "engines/nesting/orient_to_start.h"
#include "foundation/polygon_offset.h"
#include "foundation/tolerance.h"

namespace {

// The most angles a part takes: a step of 0.001 degrees still covers a whole
// turn, and no step or count given by a caller can make the table larger.
const int32_t k_max_rotation_count = 360000;

const double k_two_pi = 6.283185307179586;

// Rotations match when step, mirror flag and count agree and then every table entry agrees within
// the tolerance; a table missing on one side only makes them differ, while tables missing on both
// sides match.
bool same_rotations(const t_nesting_part& a, const t_nesting_part& b, double tolerance)
{
    if (!equal_within(a.rotation_step, b.rotation_step, tolerance) || a.allow_mirror != b.allow_mirror ||
        a.num_rotations != b.num_rotations)
        return false;
    // There are no angles to compare, so the tables are not read.
    if (a.num_rotations <= 0)
        return true;
    if (!a.rotation_table || !b.rotation_table)
        return a.rotation_table == b.rotation_table;
    for (int i = 0; i < a.num_rotations; ++i)
        if (!equal_within(a.rotation_table[i], b.rotation_table[i], tolerance))
            return false;
    return true;
}

// The own hole arrays (holes, oriented_holes) exist for every hole.
void ensure_own_hole_arrays(t_nesting_part& part)
{
    if (part.num_holes <= 0)
        return;
    // Only missing arrays are made; existing ones keep their contents.
    if (!part.holes)
        part.holes = new t_hole[part.num_holes];
    if (!part.oriented_holes)
        part.oriented_holes = new t_hole[part.num_holes];
}

// Fills the part after release(); the common start of both setters.
void fill_outline(t_nesting_part& part, uint8_t part_type, int32_t vertex_count, int32_t hole_count,
                  double center_x, double center_y, double radius)
{
    // Any other type allocates no outline, so is_usable later reports false.
    if (part_type == 0) {
        part.initial_polygon = new t_polygon(vertex_count);
        part.oriented_polygon = new t_polygon(vertex_count);
    } else if (part_type == 1) {
        part.initial_circle = new t_circle(center_x, center_y, radius);
        part.oriented_circle = new t_circle();
    }
    // A negative hole count becomes zero, leaving both hole arrays null.
    part.num_holes = hole_count > 0 ? hole_count : 0;
    ensure_own_hole_arrays(part);
}

t_hole** new_hole_slots(int count)
{
    t_hole** slots = new t_hole*[count];
    // Every slot starts null so the free and preparation loops can tell an empty slot from a
    // filled one.
    for (int i = 0; i < count; ++i)
        slots[i] = nullptr;
    return slots;
}

void free_hole_slots(t_hole**& slots, int count)
{
    // Each slot's hole array is deleted before the slot array itself; count must not exceed the
    // slots allocated, and the pointer is nulled so a second call does nothing.
    if (!slots)
        return;
    for (int i = 0; i < count; ++i)
        delete[] slots[i];
    delete[] slots;
    slots = nullptr;
}

// Number of index-grid positions that can be read.
int32_t positions_in_use(const t_nesting_part& part)
{
    if (!part.index_grid || part.num_positions_1x <= 0)
        return 0;
    const int32_t capacity = part.index_grid_capacity();
    // The readable count is the smaller of num_positions_1x and the capacity: 4 rotations with
    // mirroring give capacity 8, so a num_positions_1x of 10 reads as 8.
    return part.num_positions_1x < capacity ? part.num_positions_1x : capacity;
}

// Angle of the kept rotation of index-grid position i.
double angle_of_position(const t_nesting_part& part, int32_t i)
{
    // Position i must be below positions_in_use; a relative index outside the kept rotations, or
    // no angle table, yields 0.
    const int32_t r = part.index_grid[i].relative_rotation_index;
    if (!part.absolute_rotation_index || r < 0 || r >= part.num_rotations)
        return 0;
    return part.absolute_rotation_index[r];
}

// The kept rotation with the smallest box height (by_height) or length; the
// earliest wins ties.
int32_t smallest_rotation(const t_nesting_part& part, bool by_height, double tolerance)
{
    // Circles, a single rotation or an unprepared polygon give rotation 0.
    if (part.type != 0 || part.num_rotations < 2 || !part.normalized_polygons)
        return 0;
    auto extent = [&part, by_height](int j) {
        const t_bounding_box& box = part.normalized_polygons[j].bbox;
        // W is read as the height and L as the length; heights 5, 3, 3 keep index 1.
        return by_height ? box.W : box.L;
    };
    int32_t best = 0;
    double best_extent = extent(0);
    for (int j = 1; j < part.num_rotations; ++j) {
        const double e = extent(j);
        if (compare_within(e, best_extent, tolerance) < 0) {
            best = j;
            best_extent = e;
        }
    }
    return best;
}

int32_t first_position_of_rotation(const t_nesting_part& part, int32_t r, int32_t first)
{
    // Scans the readable positions from first for the first one whose relative rotation is r; with
    // no match it returns r itself.
    const int32_t used = positions_in_use(part);
    for (int i = first; i < used; ++i)
        if (part.index_grid[i].relative_rotation_index == r)
            return i;
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// t_nesting_part

t_nesting_part::t_nesting_part()
    : type(255), holes(nullptr), oriented_holes(nullptr), num_holes(0), normalized_holes(nullptr),
      offset_holes(nullptr), initial_polygon(nullptr), oriented_polygon(nullptr), normalized_polygons(nullptr),
      offset_polygons(nullptr), initial_circle(nullptr), oriented_circle(nullptr), normalized_circle(nullptr),
      offset_circle(nullptr), index_grid(nullptr), position_pairs(nullptr), allow_mirror(0), UserDefinedData(-1),
      num_rotations(0), num_positions_1x(0), num_positions_2x(1), index(-1), absolute_rotation_index(nullptr),
      rotation_table(nullptr), area(0), area_without_holes(0), rotation_step(0), perimeter(0), rot_center_x(0),
      rot_center_y(0)
{
}

// release frees the arrays of every pointer member.
t_nesting_part::~t_nesting_part() { release(); }

// Frees what preparation and the index grid built, keeping the supplied outline, holes and
// rotation table; each prepare function calls it first, and num_rotations is left as it is.
void t_nesting_part::free_prepared()
{
    // Per-rotation arrays hold entries only for the kept rotations.
    free_hole_slots(normalized_holes, num_rotations);
    free_hole_slots(offset_holes, num_rotations);
    delete[] normalized_polygons;
    normalized_polygons = nullptr;
    delete[] offset_polygons;
    offset_polygons = nullptr;
    delete[] absolute_rotation_index;
    absolute_rotation_index = nullptr;
    delete normalized_circle;
    normalized_circle = nullptr;
    delete offset_circle;
    offset_circle = nullptr;
    delete[] index_grid;
    index_grid = nullptr;
    delete[] position_pairs;
    position_pairs = nullptr;
}

void t_nesting_part::release()
{
    // Prepared data goes first, while num_rotations still counts its hole slots.
    free_prepared();
    delete[] rotation_table;
    rotation_table = nullptr;
    delete[] holes;
    holes = nullptr;
    delete[] oriented_holes;
    oriented_holes = nullptr;
    delete initial_polygon;
    initial_polygon = nullptr;
    delete oriented_polygon;
    oriented_polygon = nullptr;
    delete initial_circle;
    initial_circle = nullptr;
    delete oriented_circle;
    oriented_circle = nullptr;
    // The scalar fields return to their constructed values, type 255 making is_usable false;
    // num_positions_1x, num_positions_2x and the rotation centre are left as they are.
    type = 255;
    num_holes = 0;
    UserDefinedData = -1;
    num_rotations = 0;
    index = -1;
    allow_mirror = 0;
    area = 0;
    area_without_holes = 0;
    rotation_step = 0;
    perimeter = 0;
}

bool t_nesting_part::equals(const t_nesting_part& other, bool ignore_centre, double tolerance) const
{
    // Type and hole count must match before anything else is compared.
    if (type != other.type || num_holes != other.num_holes)
        return false;
    if (type == 1) {
        if (!initial_circle || !other.initial_circle || !initial_circle->equals(*other.initial_circle, tolerance))
            return false;
        // Equal parts share index grids, which must then have the same size.
        if (allow_mirror != other.allow_mirror)
            return false;
        // set_part gives a circle without holes a single angle, so rotations are compared only for
        // circles that have holes.
        if (num_holes > 0 && !same_rotations(*this, other, tolerance))
            return false;
    } else if (type == 0) {
        if (!same_rotations(*this, other, tolerance))
            return false;
        // The rotation centre counts unless ignore_centre is set; the outline is compared after
        // it.
        if (!ignore_centre &&
            (!equal_within(rot_center_x, other.rot_center_x, tolerance) ||
             !equal_within(rot_center_y, other.rot_center_y, tolerance)))
            return false;
        if (!initial_polygon || !other.initial_polygon ||
            !initial_polygon->equals(*other.initial_polygon, tolerance))
            return false;
    } else {
        // A part of no known type never equals another.
        return false;
    }
    // Both kinds end by comparing the supplied holes in order.
    return equal_hole_arrays(holes, other.holes, num_holes, tolerance);
}

bool t_nesting_part::is_usable() const
{
    // A polygon needs at least three vertices; a circle needs a finite radius above zero, so a NaN
    // or infinite radius fails.
    if (type == 0)
        return initial_polygon && initial_polygon->num_vertices >= 3;
    if (type == 1)
        return initial_circle && std::isfinite(initial_circle->radius) && initial_circle->radius > 0;
    return false;
}

int32_t t_nesting_part::index_grid_capacity() const
{
    if (num_rotations <= 0)
        return 0;
    // Mirroring doubles the slots: 4 rotations give 8 positions, or 4 without mirroring.
    return num_rotations * (allow_mirror ? 2 : 1);
}

bool t_nesting_part::set_part(int32_t k, uint8_t part_type, int32_t vertex_count, int32_t hole_count,
                              uint8_t mirror, double center_x, double center_y, double radius, double step,
                              double center_of_rotation_x, double center_of_rotation_y, int64_t user_data,
                              double precision)
{
    // A negative vertex count fails before release, leaving the part as it was.
    if (vertex_count < 0)
        return false;
    release();
    fill_outline(*this, part_type, vertex_count, hole_count, center_x, center_y, radius);

    // Only a polygon, or a circle with holes, gets more than one angle; a plain circle keeps angle
    // 0 whatever the step.
    const bool turns = part_type == 0 || (part_type == 1 && num_holes > 0);
    int32_t count = 1;
    // The step must be finite and above zero by more than the precision; otherwise a single angle
    // is made.
    if (turns && std::isfinite(step) && compare_within(step, 0, precision) > 0) {
        // A step above 360 still keeps the angle 0.
        const double q = 360.0 / step;
        // The count truncates 360 / step and stays between 1 and the maximum: step 90 gives 4,
        // step 7 gives 51 (0 to 350), step 400 gives 1, and step 0.0005 gives 720000, capped at
        // 360000.
        count = q >= k_max_rotation_count ? k_max_rotation_count : (q < 1 ? 1 : int32_t(q));
    }
    rotation_table = new double[count];
    for (int i = 0; i < count; ++i)
        rotation_table[i] = count == 1 ? 0 : i * step;
    num_rotations = count;

    // rotation_step keeps the given step even when the count fell back to 1.
    type = part_type;
    allow_mirror = mirror ? 1 : 0;
    rotation_step = step;
    UserDefinedData = user_data;
    index = k;
    rot_center_x = center_of_rotation_x;
    rot_center_y = center_of_rotation_y;
    return true;
}

bool t_nesting_part::set_part_with_rotation_table(int32_t k, uint8_t part_type, int32_t vertex_count,
                                                  int32_t hole_count, int32_t number_of_angles, uint8_t mirror,
                                                  double center_x, double center_y, double radius,
                                                  double center_of_rotation_x, double center_of_rotation_y,
                                                  int64_t user_data)
{
    if (vertex_count < 0)
        return false;
    release();
    fill_outline(*this, part_type, vertex_count, hole_count, center_x, center_y, radius);

    // The count is clamped between 1 and the maximum, and every angle stays 0 until
    // set_rotation_angle fills it.
    int32_t count = number_of_angles < 1 ? 1 : number_of_angles;
    if (count > k_max_rotation_count)
        count = k_max_rotation_count;
    rotation_table = new double[count];
    for (int i = 0; i < count; ++i)
        rotation_table[i] = 0;
    num_rotations = count;

    type = part_type;
    allow_mirror = mirror ? 1 : 0;
    // The step is stored as 0, so two parts set this way differ in same_rotations only by count,
    // mirror flag and angles.
    rotation_step = 0;
    UserDefinedData = user_data;
    index = k;
    rot_center_x = center_of_rotation_x;
    rot_center_y = center_of_rotation_y;
    return true;
}

bool t_nesting_part::set_rotation_angle(int32_t j, double angle)
{
    // Before preparation num_rotations is the table length; after it, the count of kept rotations,
    // so higher indices then fail.
    if (!rotation_table || j < 0 || j >= num_rotations)
        return false;
    rotation_table[j] = angle;
    return true;
}

bool t_nesting_part::set_vertex(int32_t j, int64_t tag, double x, double y)
{
    // A circle part has no initial polygon, so this returns false for it.
    return set_outline_vertex(initial_polygon, j, tag, x, y);
}

bool t_nesting_part::set_arc(int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y)
{
    return set_outline_arc(initial_polygon, j, direction, tag, center_x, center_y);
}

bool t_nesting_part::set_hole(int32_t h, int kind, int32_t vertex_count, uint8_t allow_fill, double center_x,
                              double center_y, double radius, int64_t user_data)
{
    if (!holes || h < 0 || h >= num_holes)
        return false;
    t_hole& hole = holes[h];
    // Any earlier shape of the hole is dropped first; kind 0 makes a polygon of vertex_count
    // vertices to fill with set_hole_vertex, and any other kind makes a circle.
    hole.shape.clear();
    if (kind == 0)
        hole.shape.polygon = new t_polygon(vertex_count);
    else
        hole.shape.circle = new t_circle(center_x, center_y, radius);
    // Both fill flags take the same value.
    hole.AllowFillHole = allow_fill;
    hole._AllowFillHole = allow_fill;
    hole.UserDefinedData = user_data;
    return true;
}

bool t_nesting_part::set_hole_vertex(int32_t h, int32_t j, int64_t tag, double x, double y)
{
    // set_outline_vertex returns false when hole_polygon gives no polygon.
    return set_outline_vertex(hole_polygon(holes, num_holes, h), j, tag, x, y);
}

bool t_nesting_part::set_hole_arc(int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x,
                                  double center_y)
{
    return set_outline_arc(hole_polygon(holes, num_holes, h), j, direction, tag, center_x, center_y);
}

// ---------------------------------------------------------------------------
// Areas

double cutter_distance(const t_true_shape_parameters& parameters)
{
    // Type 1 cutters round the diameter up to a whole number of resolution steps, keeping it when
    // it already fits within the precision: diameter 0.25 with step 0.1 gives 3 steps, 0.3, while
    // diameter 0.4 with step 0.2 stays 0.4. Any other type returns the diameter, and a non-finite
    // diameter gives 0.
    const double diameter = parameters.cutter_diameter;
    if (!std::isfinite(diameter))
        return 0;
    if (parameters.cutter_type != 1)
        return diameter;
    const double step = parameters.resolution;
    // A zero, negative or NaN resolution keeps the diameter.
    if (!(step > 0) || !std::isfinite(step))
        return diameter;
    const double rows = std::trunc(diameter / step);
    if (equal_within(step * rows, diameter, parameters.precision))
        return step * rows;
    return step * (rows + 1);
}

void compute_part_areas(t_nesting_part& part, double tolerance)
{
    // Results start at 0, and they stay 0 for a part that is not usable.
    part.area = 0;
    part.area_without_holes = 0;
    part.perimeter = 0;
    if (!part.is_usable())
        return;
    if (part.type == 1) {
        t_circle& c = *part.initial_circle;
        c.update_bounding_box();
        c.compute_area();
        part.area_without_holes = c.area;
        part.perimeter = c.radius * k_two_pi;
    } else {
        t_polygon& p = *part.initial_polygon;
        // Arc data is refreshed from the vertices first, so area and perimeter use the current arc
        // radii and angles.
        refresh_arc_data(p, tolerance);
        p.update_bounding_box();
        p.compute_area();
        p.compute_perimeter();
        // area_without_holes keeps the outline's sign, which prepare_polygon_part reads.
        part.area_without_holes = p.area;
        part.perimeter = p.perimeter;
    }
    // area takes the outline's magnitude minus each hole's: an outline of -100 with holes of 10
    // and -5 gives 85.
    part.area = std::fabs(part.area_without_holes);
    // Without a hole array only the outline counts.
    if (!part.holes)
        return;
    // A part counts every hole's area as positive (a not-a-number one too).
    for (int h = 0; h < part.num_holes; ++h)
        part.area -= std::fabs(refresh_hole_outline(part.holes[h], tolerance));
}

// ---------------------------------------------------------------------------
// Preparation

bool is_duplicate_rotation(const t_nesting_part& part, int32_t k, double tolerance)
{
    // Slot k is compared with each earlier slot, all of which hold kept rotations because the
    // slots are compacted; it is a duplicate when an outline matches and the holes match too, or
    // when there are no holes to compare. Slot 0 is never a duplicate.
    if (!part.normalized_polygons)
        return false;
    const t_polygon& candidate = part.normalized_polygons[k];
    for (int j = 0; j < k; ++j) {
        if (!part.normalized_polygons[j].equals(candidate, tolerance))
            continue;
        if (part.num_holes <= 0 || !part.normalized_holes ||
            equal_hole_arrays(part.normalized_holes[j], part.normalized_holes[k], part.num_holes, tolerance))
            return true;
    }
    return false;
}

bool is_duplicate_hole_rotation(const t_nesting_part& part, int32_t k, double tolerance)
{
    // For a circle only the holes decide: without holes every slot after the first is a duplicate,
    // so one angle is kept; slot 0 never is.
    for (int j = 0; j < k; ++j) {
        if (part.num_holes <= 0 || !part.normalized_holes ||
            equal_hole_arrays(part.normalized_holes[j], part.normalized_holes[k], part.num_holes, tolerance))
            return true;
    }
    return false;
}

namespace {

// Slot k's normalized holes: the supplied holes turned to the starting corner
// (kept in oriented_holes), made counter-clockwise when given clockwise, then
// placed by place(hole).
template <class Place>
void orient_slot_holes(t_nesting_part& part, int32_t k, const t_true_shape_parameters& parameters, Place place)
{
    // Nothing is made for a part without holes, leaving slot k null.
    if (part.num_holes <= 0 || !part.holes)
        return;
    ensure_own_hole_arrays(part);
    // Slot k is null here, either never filled or discarded, so no array is lost.
    part.normalized_holes[k] = new t_hole[part.num_holes];
    part.offset_holes[k] = new t_hole[part.num_holes];
    for (int h = 0; h < part.num_holes; ++h) {
        t_hole& supplied = part.holes[h];
        // Arcs are refreshed before copying, so the oriented copy carries current arc data.
        if (supplied.shape.polygon)
            refresh_arc_data(*supplied.shape.polygon, parameters.precision);
        t_hole& oriented = part.oriented_holes[h];
        // oriented_holes is rewritten from the supplied hole for every angle, with the same result
        // each time.
        oriented.assign(supplied);
        orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
        t_hole& normalized = part.normalized_holes[k][h];
        normalized.assign(oriented);
        // A negative area on the oriented copy marks a reversed hole; only the normalized copy is
        // turned counter-clockwise.
        if (oriented.shape.polygon && oriented.shape.polygon->area < 0)
            normalized.shape.polygon->make_counter_clockwise(parameters.precision);
        supplied.shape.update_bounding_box();
        // place applies the angle's own turn and shift.
        place(normalized);
    }
}

void discard_slot_holes(t_nesting_part& part, int32_t k)
{
    // Slots are nulled so later allocation and free_hole_slots see them as empty.
    delete[] part.normalized_holes[k];
    part.normalized_holes[k] = nullptr;
    delete[] part.offset_holes[k];
    part.offset_holes[k] = nullptr;
}

// A hole narrowed by d on every side: a circle loses d of its radius, a
// polygon (taken counter-clockwise) is offset inwards. A hole that d closes
// keeps no outline, so the part's raster stays solid there.
void narrow_hole(t_hole& hole, double d, double precision, double step)
{
    // A distance not above the precision, or a NaN one, leaves the hole as it is.
    if (!(d > precision))
        return;
    t_simple_shape& shape = hole.shape;
    if (shape.circle) {
        // A circle of radius 5 narrowed by 0.3 becomes 4.7; one of radius 0.2 is cleared.
        const double radius = shape.circle->radius - d;
        if (!(radius > precision)) {
            shape.clear();
            return;
        }
        shape.circle->radius = radius;
        shape.circle->compute_area();
    } else if (shape.polygon && shape.polygon->num_vertices > 0) {
        t_polygon& polygon = *shape.polygon;
        // Counter-clockwise order is forced before the inward offset; fewer than three vertices
        // left counts as a closed hole.
        polygon.make_counter_clockwise(precision);
        offset_polygon_inward_in_place(polygon, d, precision, step);
        if (polygon.num_vertices < 3) {
            shape.clear();
            return;
        }
        polygon.compute_area();
    } else {
        return;
    }
    shape.update_bounding_box();
}

// Offset holes of every kept rotation: the normalized ones moved into the
// offset outline's frame, where the normalized outline starts at (shift,
// shift), and narrowed by narrow (the gap that a part inside a hole keeps to
// the hole's edge when only the offset raster of the holed part carries it).
void build_offset_holes(t_nesting_part& part, double shift, double narrow, const t_true_shape_parameters& parameters)
{
    if (part.num_holes <= 0)
        return;
    for (int k = 0; k < part.num_rotations; ++k) {
        // Slots without hole arrays are skipped; each offset hole is copied afresh from its
        // normalized one, so the shift is applied once per call.
        if (!part.normalized_holes[k] || !part.offset_holes[k])
            continue;
        for (int h = 0; h < part.num_holes; ++h) {
            t_hole& hole = part.offset_holes[k][h];
            hole.assign(part.normalized_holes[k][h]);
            hole.shape.translate(shift, shift);
            narrow_hole(hole, narrow, parameters.precision, parameters.offset_step);
        }
    }
}

// How far the offset frame's holes are narrowed: with cutter type 1 only the
// holed part's offset raster keeps a part inside the hole away from its edge,
// so the hole loses the whole cutter distance, as a neighbour's outline grows
// by it; with cutter type 0 the part placed inside is grown itself.
double hole_narrowing(const t_true_shape_parameters& parameters, double d)
{
    return parameters.cutter_type == 1 ? d : 0;
}

// Slots for n angles; entries beyond the kept ones stay empty.
void allocate_rotation_slots(t_nesting_part& part, int32_t n, bool polygons)
{
    // Circles keep one normalized and one offset circle, so for them only the hole slots and
    // angles are per rotation; every angle starts at 0.
    if (polygons) {
        part.normalized_polygons = new t_polygon[n];
        part.offset_polygons = new t_inflated_polygon[n];
    }
    part.normalized_holes = new_hole_slots(n);
    part.offset_holes = new_hole_slots(n);
    part.absolute_rotation_index = new double[n];
    for (int i = 0; i < n; ++i)
        part.absolute_rotation_index[i] = 0;
}

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0; }

} // namespace

void prepare_polygon_part(t_nesting_part& part, const t_true_shape_parameters& parameters, bool mirrors, bool debug)
{
    // Earlier prepared data is dropped first.
    part.free_prepared();
    // A failed check leaves num_rotations at 0, which gives the part no index-grid capacity.
    if (part.type != 0 || !part.is_usable() || !part.rotation_table || part.num_rotations < 1) {
        part.num_rotations = 0;
        return;
    }
    const double precision = parameters.precision;
    const int32_t n = part.num_rotations;

    // 1-3: the oriented outline and the rotation centre, taken on the outline
    // as supplied.
    allocate_rotation_slots(part, n, true);
    // Slots are made for all n angles in the table; fewer may be kept.
    t_polygon& initial = *part.initial_polygon;
    initial.update_bounding_box();
    if (!part.oriented_polygon)
        part.oriented_polygon = new t_polygon();
    t_polygon& oriented = *part.oriented_polygon;
    oriented = initial;
    orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
    oriented.update_bounding_box();
    const t_point given(part.rot_center_x, part.rot_center_y);
    // The resolved centre is stored back on the part, so later equals calls compare it rather than
    // the given one.
    const t_point s = initial.rotation_center(parameters.rotation_center, given);
    part.rot_center_x = s.x;
    part.rot_center_y = s.y;

    // 5: every angle; repeats of a kept rotation are dropped.
    int32_t k = 0;
    // i walks the table and k marks the next free slot; a duplicate leaves k unchanged, so the
    // next angle overwrites that slot.
    for (int i = 0; i < n; ++i) {
        const double a = part.rotation_table[i];
        // Mirroring turns by the negated angle, while the angle kept in absolute_rotation_index
        // stays unnegated.
        const double turn = mirrors ? -a : a;

        t_polygon& turned = part.normalized_polygons[k];
        turned = oriented;
        // The outline is made counter-clockwise when compute_part_areas found a negative area, and
        // always when mirroring.
        if (part.area_without_holes < 0 || mirrors)
            turned.make_counter_clockwise(precision);
        turned.rotate(s, turn);
        turned.update_bounding_box();
        // The box's lower corner moves to the origin: a minimum of (3, -2) gives the shift (-3,
        // 2).
        const t_point v(-turned.bbox.min.x, -turned.bbox.min.y);
        turned.translate(v.x, v.y);

        // Holes turn by the same angle about the same centre and take the same shift below,
        // keeping their place inside the outline.
        orient_slot_holes(part, k, parameters, [&s, turn](t_hole& hole) {
            hole.rotate(s, turn);
            hole.shape.update_bounding_box();
        });
        if (part.normalized_holes[k])
            for (int h = 0; h < part.num_holes; ++h)
                part.normalized_holes[k][h].shape.translate(v.x, v.y);

        // A duplicate empties its slot so the next angle can reuse it: with angles 0, 90, 180
        // where 90 repeats 0, slot 1 ends up holding 180.
        if (is_duplicate_rotation(part, k, precision)) {
            turned = t_polygon();
            discard_slot_holes(part, k);
        } else {
            part.absolute_rotation_index[k] = a;
            ++k;
        }
    }
    // num_rotations is now the kept count, while rotation_table still holds all n angles.
    part.num_rotations = k;
    if (k < 1)
        return;

    // 7: offset outlines. The first is grown once; the others are that one
    // turned, which is the offset of their own normalized outline.
    const double diameter = finite_or_zero(parameters.cutter_diameter);
    const double d = cutter_distance(parameters);
    t_inflated_polygon& first = part.offset_polygons[0];
    first = part.normalized_polygons[0];
    offset_polygon_in_place(first, debug, d, precision, parameters.offset_step);
    // With kept angles 0 and 90, slot 1's offset is slot 0's turned by 90 about the origin, or by
    // -90 when mirroring.
    for (int r = 0; r < k; ++r) {
        t_inflated_polygon& offset = part.offset_polygons[r];
        if (r >= 1) {
            offset = first;
            double turn = part.absolute_rotation_index[r] - part.absolute_rotation_index[0];
            if (mirrors)
                turn = -turn;
            offset.rotate(t_point(0, 0), turn);
        }
        t_polygon& normalized = part.normalized_polygons[r];
        // The inflated bounds reach one diameter past the normalized box on each side: a box of
        // length 50 and height 20 with diameter 2 spans (-2, -2) to (52, 22).
        offset.inflated_min_x = -diameter;
        offset.inflated_min_y = -diameter;
        offset.inflated_max_x = normalized.bbox.L + diameter;
        offset.inflated_max_y = normalized.bbox.W + diameter;
        offset.update_bounding_box();
        // Both boxes then start at the origin.
        offset.move_to_origin();
        normalized.bbox.min = t_point(0, 0);
        offset.bbox.min = t_point(0, 0);
    }
    // The offsetter grows nothing by a distance not above the tolerance.
    const double shift = d > precision ? d : 0;
    build_offset_holes(part, shift, hole_narrowing(parameters, shift), parameters);
}

void prepare_circle_part(t_nesting_part& part, const t_true_shape_parameters& parameters)
{
    part.free_prepared();
    // The same guard and failure mark apply as for polygons.
    if (part.type != 1 || !part.is_usable() || !part.rotation_table || part.num_rotations < 1) {
        part.num_rotations = 0;
        return;
    }
    const double precision = parameters.precision;
    const int32_t n = part.num_rotations;

    // 1-3
    t_circle& initial = *part.initial_circle;
    initial.update_bounding_box();
    const t_point given(part.rot_center_x, part.rot_center_y);
    const t_point s = initial.rotation_center(parameters.rotation_center, given);
    part.rot_center_x = s.x;
    part.rot_center_y = s.y;
    // One normalized and one offset circle serve every rotation, since only the holes differ
    // between angles.
    part.normalized_circle = new t_circle();
    part.offset_circle = new t_inflated_circle();
    if (!part.oriented_circle)
        part.oriented_circle = new t_circle();
    t_circle& oriented = *part.oriented_circle;
    oriented = initial;
    orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
    oriented.update_bounding_box();
    t_circle& normalized = *part.normalized_circle;
    normalized = oriented;
    const t_point v(-normalized.bbox.min.x, -normalized.bbox.min.y);
    // The normalized circle moves so its box starts at the origin.
    normalized.translate(v.x, v.y);

    // 4-5: the angles whose turned holes differ.
    allocate_rotation_slots(part, n, false);
    const t_point centre = normalized.center;
    int32_t k = 0;
    for (int i = 0; i < n; ++i) {
        const double a = part.rotation_table[i];
        // Each hole takes the outline's shift, then turns by the table angle about the shifted
        // circle's centre; mirroring plays no part here.
        orient_slot_holes(part, k, parameters, [&v, &centre, a](t_hole& hole) {
            hole.shape.translate(v.x, v.y);
            hole.rotate(centre, a);
            hole.shape.update_bounding_box();
        });
        if (is_duplicate_hole_rotation(part, k, precision)) {
            discard_slot_holes(part, k);
        } else {
            part.absolute_rotation_index[k] = a;
            ++k;
        }
    }
    // The first angle is never a duplicate, so at least one rotation is kept.
    part.num_rotations = k;

    // 6-8: the offset circle and holes, both boxes from (0, 0).
    const double diameter = finite_or_zero(parameters.cutter_diameter);
    t_inflated_circle& offset = *part.offset_circle;
    offset = normalized;
    // The offset's inflated bounds start as the normalized box before inflation and are widened by
    // the diameter at the end.
    offset.inflated_min_x = normalized.bbox.min.x;
    offset.inflated_max_x = normalized.bbox.max.x;
    offset.inflated_min_y = normalized.bbox.min.y;
    offset.inflated_max_y = normalized.bbox.max.y;
    const double d = cutter_distance(parameters);
    offset.inflate(d);
    offset.compute_area();
    offset.update_bounding_box();
    // The grown circle moves so its box starts at the origin.
    offset.translate(-offset.bbox.min.x, -offset.bbox.min.y);
    // The normalized circle's centre in the offset frame tells the shift.
    const double shift = offset.center.x - normalized.center.x;
    // narrow_hole ignores distances not above the precision, so passing d here acts as the polygon
    // version's shift does.
    build_offset_holes(part, shift, hole_narrowing(parameters, d), parameters);

    // Both boxes keep their size but are recorded from (0, 0).
    normalized.bbox.max.x -= normalized.bbox.min.x;
    normalized.bbox.max.y -= normalized.bbox.min.y;
    normalized.bbox.min = t_point(0, 0);
    offset.bbox.max.x -= offset.bbox.min.x;
    offset.bbox.max.y -= offset.bbox.min.y;
    offset.inflated_min_x -= diameter;
    offset.inflated_min_y -= diameter;
    offset.inflated_max_x += diameter;
    offset.inflated_max_y += diameter;
    offset.bbox.min = t_point(0, 0);
}

void copy_prepared_part(t_nesting_part& part, const t_nesting_part& previous)
{
    // Copying a part onto itself would free its own data first, so it is skipped.
    if (&part == &previous)
        return;
    part.free_prepared();

    // Outlines are copied deeply, so each part owns its own.
    delete part.initial_polygon;
    part.initial_polygon = previous.initial_polygon ? new t_polygon(*previous.initial_polygon) : nullptr;
    delete part.oriented_polygon;
    part.oriented_polygon = previous.oriented_polygon ? new t_polygon(*previous.oriented_polygon) : nullptr;
    part.rot_center_x = previous.rot_center_x;
    part.rot_center_y = previous.rot_center_y;
    // num_positions_2x comes from previous; num_positions_1x stays the part's own.
    part.num_positions_2x = previous.num_positions_2x;

    // Only the holes that both parts have are copied.
    const int32_t shared = part.num_holes < previous.num_holes ? part.num_holes : previous.num_holes;
    // previous counts as prepared only when all three per-rotation arrays exist; otherwise the
    // part is left with no rotations.
    const int32_t k = previous.num_rotations > 0 && previous.normalized_polygons && previous.offset_polygons &&
                              previous.absolute_rotation_index
                          ? previous.num_rotations
                          : 0;
    part.num_rotations = k;
    if (k > 0) {
        allocate_rotation_slots(part, k, true);
        for (int r = 0; r < k; ++r) {
            part.normalized_polygons[r] = previous.normalized_polygons[r];
            part.offset_polygons[r] = previous.offset_polygons[r];
            part.absolute_rotation_index[r] = previous.absolute_rotation_index[r];
        }
        // Equal parts have as many holes; should they not, the part keeps its
        // own count and takes what there is.
        if (part.num_holes > 0) {
            for (int r = 0; r < k; ++r) {
                part.normalized_holes[r] = new t_hole[part.num_holes];
                part.offset_holes[r] = new t_hole[part.num_holes];
                for (int h = 0; h < shared; ++h) {
                    if (previous.normalized_holes && previous.normalized_holes[r])
                        part.normalized_holes[r][h].assign(previous.normalized_holes[r][h]);
                    if (previous.offset_holes && previous.offset_holes[r])
                        part.offset_holes[r][h].assign(previous.offset_holes[r][h]);
                }
            }
        }
    }

    // The index grid is sized from the copied rotation count and the part's own mirror flag; its
    // entries are not copied, while the position pairs are.
    const int32_t capacity = part.index_grid_capacity();
    part.index_grid = capacity > 0 ? new t_index_grid_entry[capacity] : nullptr;
    if (part.num_positions_2x > 0) {
        part.position_pairs = new t_position_pair[part.num_positions_2x];
        if (previous.position_pairs)
            for (int i = 0; i < part.num_positions_2x; ++i)
                part.position_pairs[i] = previous.position_pairs[i];
    }

    // Only the outlines of the own holes come from previous; their flags,
    // trim and UserDefinedData stay the part's own.
    ensure_own_hole_arrays(part);
    for (int h = 0; h < shared; ++h) {
        if (previous.holes)
            part.holes[h].shape = previous.holes[h].shape;
        if (previous.oriented_holes)
            part.oriented_holes[h].shape = previous.oriented_holes[h].shape;
    }
}

void init_polygon_index_grid(t_nesting_part& part)
{
    // Any earlier grid and pairs are freed; run after preparation, it sizes the grid from the kept
    // rotations, and pairs are made only for a positive num_positions_2x.
    delete[] part.index_grid;
    part.index_grid = nullptr;
    delete[] part.position_pairs;
    part.position_pairs = nullptr;
    const int32_t capacity = part.index_grid_capacity();
    if (capacity > 0)
        part.index_grid = new t_index_grid_entry[capacity];
    if (part.num_positions_2x > 0)
        part.position_pairs = new t_position_pair[part.num_positions_2x];
}

// Circles use the same sizing.
void init_circle_index_grid(t_nesting_part& part) { init_polygon_index_grid(part); }

// ---------------------------------------------------------------------------
// Lookups

int32_t find_lowest_rotation(const t_nesting_part& part, double tolerance)
{
    // Takes the rotation with the smallest box height, then its first position searched from 0.
    return first_position_of_rotation(part, smallest_rotation(part, true, tolerance), 0);
}

int32_t find_narrowest_rotation(const t_nesting_part& part, double tolerance)
{
    // Takes the rotation with the smallest box length, then its first position searched from 1.
    return first_position_of_rotation(part, smallest_rotation(part, false, tolerance), 1);
}

int32_t find_position_at_angle(const t_nesting_part& part, int32_t a, double offset, double tolerance)
{
    // a must be a readable position; otherwise the result is -1.
    const int32_t used = positions_in_use(part);
    if (a < 0 || a >= used)
        return -1;
    const double target = angle_of_position(part, a) + offset;
    // The scan stops at the first angle above the target, so it finds a match only among positions
    // whose angles rise in order: angles 0, 90, 180 with a = 0 give 2 for offset 180, and -1 at 90
    // for offset 45.
    for (int i = a + 1; i < used; ++i) {
        const double angle = angle_of_position(part, i);
        if (equal_within(angle, target, tolerance))
            return i;
        if (compare_within(target, angle, tolerance) < 0)
            return -1;
    }
    return -1;
}
