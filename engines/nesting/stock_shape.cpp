/*
 * Holds sheets of stock, each a polygon or a circle with holes, from their piecewise setup through
 * area computation to copies turned to the starting corner and shifted to the origin, and keeps a
 * list of such sheets. A sheet is set up by set_stock, then filled through the vertex, arc and
 * hole setters. compute_stock_areas must run before prepare_stock_shape, which reads the signed
 * area it leaves. The prepare functions rebuild the oriented and normalized outlines, and their
 * holes follow the same turn and shift. The list walks an order array of item indices and compares
 * neighbours to form runs of equal sheets and runs of equal priority.
 */
#include "engines/nesting/stock_shape.h"

#include <cmath>

#include "engines/nesting/nesting_outline.h"
#include "engines/nesting/orient_to_start.h"

namespace {

// Nulling the pointer after freeing lets release run any number of times, including from the
// destructor after an earlier call.
void delete_holes(t_hole*& holes)
{
    delete[] holes;
    holes = nullptr;
}

// Steps 5 and 6 of both sheet preparations: the holes turned to the starting
// corner, then copied into the frame of the normalized outline (moved by -m).
void prepare_stock_holes(t_stock_shape& stock, const t_true_shape_parameters& parameters, const t_point& m)
{
    const int n = stock.num_holes;
    if (n < 1 || !stock.holes)
        return;
    // Existing arrays are reused as they are, so they must already hold num_holes entries.
    if (!stock.oriented_holes)
        stock.oriented_holes = new t_hole[n];
    if (!stock.normalized_holes)
        stock.normalized_holes = new t_hole[n];
    // The source holes get fresh arc data at the nester's precision before they are copied and
    // turned.
    for (int i = 0; i < n; ++i)
        if (stock.holes[i].shape.polygon)
            refresh_arc_data(*stock.holes[i].shape.polygon, parameters.precision);
    for (int i = 0; i < n; ++i) {
        t_hole& oriented = stock.oriented_holes[i];
        oriented.assign(stock.holes[i]);
        orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
        // The box of the turned hole, so that the normalized hole carries its
        // real extents.
        oriented.shape.update_bounding_box();
        t_hole& normalized = stock.normalized_holes[i];
        normalized.assign(oriented);
        // Only the normalized copy of a hole with negative area is made counter-clockwise; the
        // oriented copy keeps its turn.
        if (oriented.shape.polygon && oriented.shape.polygon->area < 0)
            normalized.shape.polygon->make_counter_clockwise(parameters.precision);
        // The holes take the outline's shift, not their own, so they keep their place inside the
        // sheet: with an outline box minimum of (10, 5), a hole point at (30, 20) ends at (20,
        // 15).
        normalized.shape.translate(-m.x, -m.y);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// t_stock_shape

t_stock_shape::t_stock_shape()
    : type(255), initial_polygon(nullptr), oriented_polygon(nullptr), normalized_polygon(nullptr),
      initial_circle(nullptr), oriented_circle(nullptr), normalized_circle(nullptr), UserDefinedData(-1),
      holes(nullptr), oriented_holes(nullptr), num_holes(0), normalized_holes(nullptr), index_grid(-1), priority(0),
      index(-1), TrimMargin(0), area(0), area_without_holes(0)
{
}

t_stock_shape::~t_stock_shape() { release(); }

// Frees every outline and hole array and restores the constructor's values, so a released sheet
// has type 255 and is not usable; set_stock starts with it.
void t_stock_shape::release()
{
    delete_holes(holes);
    delete_holes(oriented_holes);
    delete_holes(normalized_holes);
    delete initial_polygon;
    initial_polygon = nullptr;
    delete oriented_polygon;
    oriented_polygon = nullptr;
    delete normalized_polygon;
    normalized_polygon = nullptr;
    delete initial_circle;
    initial_circle = nullptr;
    delete oriented_circle;
    oriented_circle = nullptr;
    delete normalized_circle;
    normalized_circle = nullptr;
    type = 255;
    UserDefinedData = -1;
    num_holes = 0;
    index_grid = -1;
    priority = 0;
    index = -1;
    TrimMargin = 0;
    area = 0;
    area_without_holes = 0;
}

bool t_stock_shape::equals(const t_stock_shape& other, double tolerance) const
{
    if (type != other.type)
        return false;
    // Any type other than 0 is compared by its circle, and a missing outline on either side makes
    // the sheets unequal, even when both are missing.
    if (type == 0) {
        if (!initial_polygon || !other.initial_polygon || !initial_polygon->equals(*other.initial_polygon, tolerance))
            return false;
    } else {
        if (!initial_circle || !other.initial_circle || !initial_circle->equals(*other.initial_circle, tolerance))
            return false;
    }
    if (num_holes != other.num_holes)
        return false;
    return equal_hole_arrays(holes, other.holes, num_holes, tolerance);
}

// A circle counts only if its radius after the trim margin is positive and finite: radius 10 with
// trim 10 gives 0 and fails. Types other than 0 and 1 never count.
bool t_stock_shape::is_usable() const
{
    if (type == 0)
        return initial_polygon && initial_polygon->num_vertices >= 3;
    if (type == 1) {
        if (!initial_circle)
            return false;
        const double r = initial_circle->radius - TrimMargin;
        return std::isfinite(r) && r > 0;
    }
    return false;
}

bool t_stock_shape::set_stock(int32_t k, uint8_t stock_type, int32_t vertex_count, int32_t hole_count,
                              int32_t stock_priority, double center_x, double center_y, double radius,
                              double trim_margin, int64_t user_data)
{
    // The check comes before release, so a rejected call leaves the sheet as it was.
    if (vertex_count < 0)
        return false;
    release();
    // An unknown type allocates no outline but is still stored below, which leaves the sheet
    // unusable.
    if (stock_type == 0) {
        initial_polygon = new t_polygon(vertex_count);
        oriented_polygon = new t_polygon(vertex_count);
    } else if (stock_type == 1) {
        initial_circle = new t_circle(center_x, center_y, radius);
        oriented_circle = new t_circle();
    }
    // A negative hole count is treated as no holes.
    num_holes = hole_count > 0 ? hole_count : 0;
    if (num_holes > 0) {
        holes = new t_hole[num_holes];
        oriented_holes = new t_hole[num_holes];
        normalized_holes = new t_hole[num_holes];
    }
    type = stock_type;
    priority = stock_priority;
    index = k;
    TrimMargin = trim_margin;
    UserDefinedData = user_data;
    return true;
}

// Only the initial outline is written; its oriented and normalized copies come from the
// preparation.
bool t_stock_shape::set_vertex(int32_t j, int64_t tag, double x, double y)
{
    return set_outline_vertex(initial_polygon, j, tag, x, y);
}

bool t_stock_shape::set_arc(int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y)
{
    return set_outline_arc(initial_polygon, j, direction, tag, center_x, center_y);
}

bool t_stock_shape::set_hole(int32_t h, int kind, int32_t vertex_count, int64_t user_data, double center_x,
                             double center_y, double radius, double hole_trim)
{
    if (!holes || h < 0 || h >= num_holes)
        return false;
    t_hole& hole = holes[h];
    // Clearing the shape first lets the same hole be set again with a different kind.
    hole.shape.clear();
    // Kind 0 gives a polygon with vertex_count slots, and every other kind gives a circle.
    // AllowFillHole starts at 0, though the rasteriser's stock mode uses every hole anyway.
    if (kind == 0)
        hole.shape.polygon = new t_polygon(vertex_count);
    else
        hole.shape.circle = new t_circle(center_x, center_y, radius);
    hole.UserDefinedData = user_data;
    hole.trim = hole_trim;
    hole.AllowFillHole = 0;
    return true;
}

bool t_stock_shape::set_hole_vertex(int32_t h, int32_t j, int64_t tag, double x, double y)
{
    // The hole must already have been given a polygon through set_hole.
    return set_outline_vertex(hole_polygon(holes, num_holes, h), j, tag, x, y);
}

bool t_stock_shape::set_hole_arc(int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x,
                                 double center_y)
{
    return set_outline_arc(hole_polygon(holes, num_holes, h), j, direction, tag, center_x, center_y);
}

// ---------------------------------------------------------------------------
// Areas and preparation

void compute_stock_areas(t_stock_shape& stock, double tolerance)
{
    // Zeroing first means an unusable sheet reports both areas as zero.
    stock.area = 0;
    stock.area_without_holes = 0;
    if (!stock.is_usable())
        return;
    if (stock.type != 0) {
        t_circle& c = *stock.initial_circle;
        c.update_bounding_box();
        c.compute_area();
        // A circle's area uses its untrimmed radius; the trim margin is applied only when the
        // sheet is prepared.
        stock.area_without_holes = c.area;
    } else {
        t_polygon& p = *stock.initial_polygon;
        refresh_arc_data(p, tolerance);
        p.compute_area();
        p.update_bounding_box();
        // The polygon's area stays signed here, and prepare_stock_shape reads its sign to decide
        // the orientation.
        stock.area_without_holes = p.area;
    }
    // The net area is the absolute outer area minus what each hole's refresh returns: an outline
    // of -100 with one hole of 10 gives 90.
    stock.area = std::fabs(stock.area_without_holes);
    if (!stock.holes)
        return;
    for (int i = 0; i < stock.num_holes; ++i)
        stock.area -= refresh_hole_outline(stock.holes[i], tolerance);
}

void prepare_stock_shape(t_stock_shape& stock, const t_true_shape_parameters& parameters)
{
    // The old normalized outline is dropped first, so a sheet that is unusable or not a polygon
    // ends without one.
    delete stock.normalized_polygon;
    stock.normalized_polygon = nullptr;
    if (!stock.is_usable() || stock.type != 0)
        return;
    const double precision = parameters.precision;

    t_polygon& initial = *stock.initial_polygon;
    initial.update_bounding_box();
    stock.normalized_polygon = new t_inflated_polygon();

    if (!stock.oriented_polygon)
        stock.oriented_polygon = new t_polygon();
    t_polygon& oriented = *stock.oriented_polygon;
    oriented = initial;
    // The box is refreshed after turning, so the shift below is taken from the turned shape.
    orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
    oriented.update_bounding_box();

    t_inflated_polygon& normalized = *stock.normalized_polygon;
    normalized = oriented;
    // The sign comes from the initial outline's area, so compute_stock_areas must have run first.
    if (stock.area_without_holes < 0)
        normalized.make_counter_clockwise(precision);

    const t_point m = normalized.bbox.min;
    normalized.translate(-m.x, -m.y);

    prepare_stock_holes(stock, parameters, m);

    // The box minimum is set to exactly (0, 0), as the rasteriser expects for its shapes.
    normalized.bbox.min = t_point(0, 0);
}

void prepare_circle_stock_shape(t_stock_shape& stock, const t_true_shape_parameters& parameters)
{
    delete stock.normalized_circle;
    stock.normalized_circle = nullptr;
    if (!stock.is_usable() || stock.type != 1)
        return;

    t_circle& initial = *stock.initial_circle;
    initial.update_bounding_box();
    stock.normalized_circle = new t_inflated_circle();

    if (!stock.oriented_circle)
        stock.oriented_circle = new t_circle();
    t_circle& oriented = *stock.oriented_circle;
    oriented = initial;
    orient_to_start(oriented, parameters.starting_corner, parameters.starting_direction);
    oriented.update_bounding_box();

    t_inflated_circle& normalized = *stock.normalized_circle;
    normalized = oriented;
    // The trim shrinks the sheet: radius 500 with trim 5 gives 495. Area and box are recomputed,
    // so the shift starts from the trimmed circle.
    normalized.radius -= stock.TrimMargin;
    normalized.compute_area();
    normalized.update_bounding_box();

    const t_point m = normalized.bbox.min;
    normalized.translate(-m.x, -m.y);

    prepare_stock_holes(stock, parameters, m);

    normalized.bbox.min = t_point(0, 0);
}

// ---------------------------------------------------------------------------
// t_nesting_stock_list

namespace {

// The sheet at order position i, or null for an order entry outside the list.
const t_stock_shape* sheet_at(const t_nesting_stock_list& list, const int32_t* order, int i)
{
    // A negative or too large order entry gives null, and same_sheet then treats that position as
    // different from its neighbours.
    const int32_t k = order[i];
    if (k < 0 || k >= list.count)
        return nullptr;
    return &list.items[k];
}

bool same_sheet(const t_stock_shape* a, const t_stock_shape* b, double tolerance)
{
    return a && b && a->equals(*b, tolerance);
}

} // namespace

t_nesting_stock_list::t_nesting_stock_list()
    : count(0), items(nullptr), group_ids(nullptr), distinct_count(0), num_priority_groups(0),
      priority_group_last(nullptr), priority_group_of(nullptr)
{
}

// release leaves the priority arrays alone, so they are freed separately.
t_nesting_stock_list::~t_nesting_stock_list()
{
    release();
    free_priority_groups();
}

void t_nesting_stock_list::release()
{
    count = 0;
    delete[] items;
    items = nullptr;
    delete[] group_ids;
    group_ids = nullptr;
}

// A count of zero or less leaves the list empty. New items get type 0 and their own index, but no
// outline until set_stock.
void t_nesting_stock_list::allocate(int32_t n)
{
    release();
    if (n <= 0)
        return;
    items = new t_stock_shape[n];
    group_ids = new int32_t[n];
    for (int i = 0; i < n; ++i) {
        items[i].type = 0;
        items[i].priority = 0;
        items[i].UserDefinedData = -1;
        items[i].index = i;
        group_ids[i] = 0;
    }
    count = n;
}

// order must have room for count entries.
void t_nesting_stock_list::set_identity_order(int32_t* order) const
{
    for (int i = 0; i < count; ++i)
        order[i] = i;
}

// Groups are runs of adjacent equal sheets along the order, stored per order position: sheets A A
// B A get 0 0 1 2, so equal sheets that are not adjacent land in different groups.
void t_nesting_stock_list::assign_stock_groups(const int32_t* order, double tolerance)
{
    if (count <= 0 || !order)
        return;
    if (!group_ids)
        group_ids = new int32_t[count];
    group_ids[0] = 0;
    int32_t largest = 0;
    for (int i = 1; i < count; ++i) {
        if (same_sheet(sheet_at(*this, order, i), sheet_at(*this, order, i - 1), tolerance))
            group_ids[i] = group_ids[i - 1];
        else
            group_ids[i] = ++largest;
    }
}

// Counts the same runs: A A B A gives 3, one more than the largest id from assign_stock_groups.
// The result is also kept in distinct_count.
void t_nesting_stock_list::count_distinct_stock(const int32_t* order, int32_t& n, double tolerance)
{
    n = 0;
    if (count > 0 && order) {
        n = 1;
        for (int i = 1; i < count; ++i)
            if (!same_sheet(sheet_at(*this, order, i), sheet_at(*this, order, i - 1), tolerance))
                ++n;
    }
    distinct_count = n;
}

// Splits the order into runs of equal priority, and a missing sheet counts as priority 0. The
// first pass counts the runs. In the second, each run's entry starts at the run's first position
// and grows by one per equal neighbour, so it ends at the run's last position. Priorities 5 5 7
// give last = [1, 2] and of = [0, 0, 1].
void t_nesting_stock_list::build_priority_groups(const int32_t* order)
{
    free_priority_groups();
    if (count <= 0 || !order)
        return;
    auto priority_at = [this, order](int i) {
        const t_stock_shape* sheet = sheet_at(*this, order, i);
        return sheet ? sheet->priority : 0;
    };
    int32_t groups = 1;
    for (int j = 0; j + 1 < count; ++j)
        if (priority_at(j) != priority_at(j + 1))
            ++groups;
    num_priority_groups = groups;
    priority_group_last = new int32_t[groups];
    priority_group_of = new int32_t[count];
    int32_t g = 0;
    priority_group_last[0] = 0;
    for (int j = 0; j + 1 < count; ++j) {
        priority_group_of[j] = g;
        if (priority_at(j) == priority_at(j + 1)) {
            priority_group_last[g] += 1;
        } else {
            priority_group_last[g + 1] = j + 1;
            ++g;
        }
    }
    // The loop stops before the final position, so that position is placed in the current run
    // here.
    priority_group_of[count - 1] = g;
}

void t_nesting_stock_list::free_priority_groups()
{
    delete[] priority_group_last;
    priority_group_last = nullptr;
    delete[] priority_group_of;
    priority_group_of = nullptr;
    num_priority_groups = 0;
}

// Normalized boxes start at 0, so this is the widest prepared sheet. Sheets without a normalized
// outline are skipped, and the result is 0 when none is prepared.
double t_nesting_stock_list::largest_stock_max_x() const
{
    double largest = 0;
    for (int i = 0; i < count; ++i) {
        const t_stock_shape& sheet = items[i];
        double max_x = 0;
        if (sheet.type == 0 && sheet.normalized_polygon)
            max_x = sheet.normalized_polygon->bbox.max.x;
        else if (sheet.type != 0 && sheet.normalized_circle)
            max_x = sheet.normalized_circle->bbox.max.x;
        else
            continue;
        if (max_x > largest)
            largest = max_x;
    }
    return largest;
}
