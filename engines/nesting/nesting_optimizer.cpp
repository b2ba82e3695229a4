/*
 * Exposes the engine as a component. Setters write parameters and input into the engine's parts
 * and stock, most of them only while the engine is idle, and they clamp or reject values out of
 * range. optimize and prepare_parts start engine.run or engine.prepare_only, with in_run blocking
 * a second start from inside a callback. Getters read back the input, the first prepared outline
 * of a part and the sheets of the result; since the engine releases these when it returns,
 * prepared outlines and sheets can be read only from within the callbacks. Sheet lookups share a
 * cursor, last_sheet_index and last_sheet_node, that lets reads in sheet order step the linked
 * list one node at a time, and the cursor is cleared around each run.
 */
#include "engines/nesting/nesting_optimizer.h"

#include <cmath>
#include <cstring>

#include "engines/nesting/nesting_result.h"

namespace {

const char k_nesting_version[] = "2020.10.30.0";

// The largest optimisation level taken: the population grows with the level.
const int32_t k_max_optimization_level = 1000;

// Gives back the polygon only when it has vertices and j lies in 0 to num_vertices - 1; every
// vertex and edge reader goes through it.
const t_polygon* valid_polygon(const t_polygon* polygon, int32_t j)
{
    if (!polygon || !polygon->vertices || j < 0 || j >= polygon->num_vertices)
        return nullptr;
    return polygon;
}

// On false nothing is written, so the caller's values stay as they were.
bool read_vertex(const t_polygon* polygon, int32_t j, double& x, double& y, int64_t& tag)
{
    if (!valid_polygon(polygon, j))
        return false;
    x = polygon->vertices[j].point.x;
    y = polygon->vertices[j].point.y;
    tag = polygon->vertices[j].tag;
    return true;
}

// Edges need their own array in addition to the vertex check.
bool read_edge(const t_polygon* polygon, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
               uint8_t& direction, int64_t& tag)
{
    if (!valid_polygon(polygon, j) || !polygon->edges)
        return false;
    const t_edge& edge = polygon->edges[j];
    is_arc = edge.is_arc;
    center_x = edge.center.x;
    center_y = edge.center.y;
    direction = edge.direction;
    tag = edge.tag;
    return true;
}

const t_hole* hole_of(const t_hole* holes, int32_t count, int32_t h)
{
    if (!holes || h < 0 || h >= count)
        return nullptr;
    return &holes[h];
}

// The outline figures of a part or sheet as supplied: a circle (type 1) gives
// its centre and radius, a polygon its vertex count; the others stay 0.
template <class T>
void read_outline(const T& item, uint8_t& type, int32_t& vertex_count, double& center_x, double& center_y,
                  double& radius)
{
    type = item.type;
    vertex_count = 0;
    center_x = 0;
    center_y = 0;
    radius = 0;
    // A type 1 item without a circle reports all zeros, and any other type without a polygon
    // reports a vertex count of 0.
    if (item.type == 1 && item.initial_circle) {
        center_x = item.initial_circle->center.x;
        center_y = item.initial_circle->center.y;
        radius = item.initial_circle->radius;
    } else if (item.type != 1 && item.initial_polygon) {
        vertex_count = item.initial_polygon->num_vertices;
    }
}

} // namespace

// last_sheet_index -1 with a null node marks the cursor as empty, so the first sheet lookup walks
// from the head.
t_nesting_optimizer::t_nesting_optimizer() : last_sheet_index(-1), last_sheet_node(nullptr), in_run(0)
{
    std::memset(version, 0, sizeof version);
    // The buffer is zeroed first, then the version text is copied together with its terminating
    // zero.
    std::memcpy(version, k_nesting_version, sizeof k_nesting_version);
}

// The cursor only points into the engine's result, so clearing it is all this destructor does
// before the members are destroyed.
t_nesting_optimizer::~t_nesting_optimizer() { reset_cursor(); }

// ---------------------------------------------------------------------------
// Run control

void t_nesting_optimizer::reset_cursor()
{
    last_sheet_index = -1;
    last_sheet_node = nullptr;
}

void t_nesting_optimizer::optimize(t_engine_step_function step_function, t_engine_step_function end_function)
{
    // in_run catches a call made from inside a callback of a run, where the engine already reports
    // idle because it sets both run-state bytes before the finished slot; is_idle catches any
    // other run under way.
    if (in_run || !engine.is_idle())
        return;
    in_run = 1;
    // Cleared before the run as well, because the run clears and rebuilds the sheet list the
    // cursor pointed into.
    reset_cursor();
    engine.run(step_function, end_function, on_progress, on_finished, on_prepared);
    // The sheets the cursor pointed into are gone.
    reset_cursor();
    in_run = 0;
}

// Only raises the flag. The engine notices it at its next check after a step-function call, so a
// stop issued from the step function or the progress callback ends the run at that point.
void t_nesting_optimizer::stop() { engine.stop_requested = 1; }

// Uses the same guards as optimize around the preparation without nesting; on_part_prepared is the
// slot in which the prepared outlines can be read.
void t_nesting_optimizer::prepare_parts()
{
    if (in_run || !engine.is_idle())
        return;
    in_run = 1;
    reset_cursor();
    engine.prepare_only(on_part_prepared);
    reset_cursor();
    in_run = 0;
}

// ---------------------------------------------------------------------------
// Parameters

void t_nesting_optimizer::set_optimization_level(int32_t level)
{
    // Ignored while a run is under way. Example: 0 or -5 becomes 1, and 5000 becomes 1000.
    if (!is_idle())
        return;
    if (level <= 0)
        level = 1;
    if (level > k_max_optimization_level)
        level = k_max_optimization_level;
    engine.parameters.optimization_level = level;
}

void t_nesting_optimizer::set_precision(double value)
{
    // Values at or below 1e-8, NaN and infinities become 1e-6; this setter applies whether or not
    // a run is under way.
    if (!(value > 1e-8) || !std::isfinite(value))
        value = 1e-6;
    engine.parameters.precision = value;
}

void t_nesting_optimizer::get_precision(double& value) const { value = engine.parameters.precision; }

void t_nesting_optimizer::set_cutter_diameter(double value)
{
    // A non-finite diameter is ignored and the previous one kept.
    if (!is_idle() || !std::isfinite(value))
        return;
    engine.parameters.cutter_diameter = value;
}

void t_nesting_optimizer::set_rotation_center(uint8_t value)
{
    if (!is_idle())
        return;
    // Any value above 1 is stored as 1.
    engine.parameters.rotation_center = value > 1 ? 1 : value;
}

void t_nesting_optimizer::set_resolution(double value)
{
    if (!is_idle())
        return;
    // Zero, negative, NaN or infinite resolutions become 1.
    if (!(value > 0) || !std::isfinite(value))
        value = 1;
    engine.parameters.resolution = value;
}

void t_nesting_optimizer::set_starting_corner(uint8_t value)
{
    if (!is_idle())
        return;
    // An out-of-range corner falls back to 0, not to 3: 7 is stored as 0.
    engine.parameters.starting_corner = value > 3 ? 0 : value;
}

void t_nesting_optimizer::set_starting_direction(uint8_t value)
{
    if (!is_idle())
        return;
    // Any direction above 1 is stored as 1.
    engine.parameters.starting_direction = value > 1 ? 1 : value;
}

void t_nesting_optimizer::set_cutter_type(uint8_t value)
{
    // Unlike the other flag setters, a value above 1 is ignored rather than clamped.
    if (!is_idle() || value > 1)
        return;
    engine.parameters.cutter_type = value;
}

// Neither the seed nor the thread count requires idleness; run reads the seed when it starts.
void t_nesting_optimizer::set_random_seed(int32_t value) { engine.parameters.random_seed = value; }

void t_nesting_optimizer::set_num_threads(int32_t value) { engine.parameters.num_threads = value; }

// ---------------------------------------------------------------------------
// Parts

t_nesting_part* t_nesting_optimizer::part_at(int32_t k) const
{
    // Returns null for a negative or too large index, or when no items are allocated; every part
    // getter and setter goes through it.
    if (k < 0 || k >= engine.parts.count || !engine.parts.items)
        return nullptr;
    return &engine.parts.items[k];
}

t_stock_shape* t_nesting_optimizer::stock_at(int32_t k) const
{
    if (k < 0 || k >= engine.stock.count || !engine.stock.items)
        return nullptr;
    return &engine.stock.items[k];
}

// Ignored during a run, so the part list is not replaced while the engine works on it.
void t_nesting_optimizer::set_number_of_parts(int32_t n)
{
    if (!is_idle())
        return;
    engine.parts.allocate(n);
}

void t_nesting_optimizer::set_part(int32_t k, uint8_t type, int32_t vertex_count, int32_t hole_count,
                                   uint8_t allow_mirror, double center_x, double center_y, double radius,
                                   double rotation_step, double rot_center_x, double rot_center_y, int64_t user_data)
{
    // The engine's current precision is passed along, so set_precision has to come before set_part
    // for its value to apply to the part.
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_part(k, type, vertex_count, hole_count, allow_mirror, center_x, center_y, radius, rotation_step,
                       rot_center_x, rot_center_y, user_data, engine.parameters.precision);
}

void t_nesting_optimizer::set_part_with_rotation_table(int32_t k, uint8_t type, int32_t vertex_count,
                                                       int32_t hole_count, int32_t number_of_angles,
                                                       uint8_t allow_mirror, double center_x, double center_y,
                                                       double radius, double rot_center_x, double rot_center_y,
                                                       int64_t user_data)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_part_with_rotation_table(k, type, vertex_count, hole_count, number_of_angles, allow_mirror,
                                           center_x, center_y, radius, rot_center_x, rot_center_y, user_data);
}

// Unlike the other part setters, this one does not require idleness; a bad part index is ignored.
void t_nesting_optimizer::set_part_rotation_angle(int32_t k, int32_t j, double angle)
{
    t_nesting_part* part = part_at(k);
    if (part)
        part->set_rotation_angle(j, angle);
}

void t_nesting_optimizer::set_part_vertex(int32_t k, int32_t j, int64_t tag, double x, double y)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_vertex(j, tag, x, y);
}

void t_nesting_optimizer::set_part_arc(int32_t k, int32_t j, uint8_t direction, int64_t tag, double center_x,
                                       double center_y)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_arc(j, direction, tag, center_x, center_y);
}

void t_nesting_optimizer::set_part_hole(int32_t k, int32_t h, int kind, int32_t vertex_count, uint8_t allow_fill,
                                        double center_x, double center_y, double radius, int64_t user_data)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_hole(h, kind, vertex_count, allow_fill, center_x, center_y, radius, user_data);
}

void t_nesting_optimizer::set_part_hole_vertex(int32_t k, int32_t h, int32_t j, int64_t tag, double x, double y)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_hole_vertex(h, j, tag, x, y);
}

void t_nesting_optimizer::set_part_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t direction, int64_t tag,
                                            double center_x, double center_y)
{
    t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        part->set_hole_arc(h, j, direction, tag, center_x, center_y);
}

// ---------------------------------------------------------------------------
// Stock

void t_nesting_optimizer::set_number_of_stock(int32_t n)
{
    if (!is_idle())
        return;
    engine.stock.allocate(n);
}

void t_nesting_optimizer::set_stock(int32_t k, uint8_t type, int32_t vertex_count, int32_t hole_count,
                                    int32_t priority, double center_x, double center_y, double radius,
                                    double trim_margin, int64_t user_data)
{
    // A bad index or a run under way drops the call, as for the part setters.
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_stock(k, type, vertex_count, hole_count, priority, center_x, center_y, radius, trim_margin,
                        user_data);
}

void t_nesting_optimizer::set_stock_vertex(int32_t k, int32_t j, int64_t tag, double x, double y)
{
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_vertex(j, tag, x, y);
}

void t_nesting_optimizer::set_stock_arc(int32_t k, int32_t j, uint8_t direction, int64_t tag, double center_x,
                                        double center_y)
{
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_arc(j, direction, tag, center_x, center_y);
}

void t_nesting_optimizer::set_stock_hole(int32_t k, int32_t h, int kind, int32_t vertex_count, int64_t user_data,
                                         double center_x, double center_y, double radius, double trim)
{
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_hole(h, kind, vertex_count, user_data, center_x, center_y, radius, trim);
}

void t_nesting_optimizer::set_stock_hole_vertex(int32_t k, int32_t h, int32_t j, int64_t tag, double x, double y)
{
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_hole_vertex(h, j, tag, x, y);
}

void t_nesting_optimizer::set_stock_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t direction, int64_t tag,
                                             double center_x, double center_y)
{
    t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        item->set_hole_arc(h, j, direction, tag, center_x, center_y);
}

// ---------------------------------------------------------------------------
// Read-back of the input

void t_nesting_optimizer::get_part(int32_t k, uint8_t& type, int32_t& vertex_count, double& center_x,
                                   double& center_y, double& radius, int32_t& hole_count, double& rotation_step,
                                   double& rot_center_x, double& rot_center_y, uint8_t& allow_mirror,
                                   int32_t& reserved, int64_t& user_data) const
{
    const t_nesting_part* part = part_at(k);
    if (!part)
        return;
    // Circles report their centre and radius with a vertex count of 0; polygons report only their
    // vertex count.
    read_outline(*part, type, vertex_count, center_x, center_y, radius);
    hole_count = part->num_holes;
    rotation_step = part->rotation_step;
    rot_center_x = part->rot_center_x;
    rot_center_y = part->rot_center_y;
    allow_mirror = part->allow_mirror;
    // reserved is always written as 0.
    reserved = 0;
    user_data = part->UserDefinedData;
}

void t_nesting_optimizer::get_part_vertex(int32_t k, int32_t j, double& x, double& y, int64_t& tag) const
{
    // Reads the outline as supplied, not a prepared one, and without the idle check that
    // get_part_arc makes.
    const t_nesting_part* part = part_at(k);
    if (part)
        read_vertex(part->initial_polygon, j, x, y, tag);
}

void t_nesting_optimizer::get_part_arc(int32_t k, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
                                       uint8_t& direction, int64_t& tag) const
{
    const t_nesting_part* part = is_idle() ? part_at(k) : nullptr;
    if (part)
        read_edge(part->initial_polygon, j, is_arc, center_x, center_y, direction, tag);
}

void t_nesting_optimizer::get_stock(int32_t k, uint8_t& type, int32_t& vertex_count, double& center_x,
                                    double& center_y, double& radius, int32_t& hole_count, double& trim_margin,
                                    int32_t& priority, int64_t& user_data) const
{
    const t_stock_shape* item = stock_at(k);
    if (!item)
        return;
    read_outline(*item, type, vertex_count, center_x, center_y, radius);
    hole_count = item->num_holes;
    trim_margin = item->TrimMargin;
    priority = item->priority;
    user_data = item->UserDefinedData;
}

void t_nesting_optimizer::get_stock_vertex(int32_t k, int32_t j, double& x, double& y, int64_t& tag) const
{
    const t_stock_shape* item = stock_at(k);
    if (item)
        read_vertex(item->initial_polygon, j, x, y, tag);
}

void t_nesting_optimizer::get_stock_arc(int32_t k, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
                                        uint8_t& direction, int64_t& tag) const
{
    const t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    if (item)
        read_edge(item->initial_polygon, j, is_arc, center_x, center_y, direction, tag);
}

void t_nesting_optimizer::get_stock_hole(int32_t k, int32_t h, uint8_t& is_circle, int32_t& vertex_count,
                                         double& center_x, double& center_y, double& radius, double& trim,
                                         int64_t& user_data) const
{
    const t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    // hole_of returns null for a bad hole index or a missing hole array, and then nothing is
    // written.
    const t_hole* hole = item ? hole_of(item->holes, item->num_holes, h) : nullptr;
    if (!hole)
        return;
    // A polygon hole reports only its vertex count and a circle hole only its centre and radius,
    // leaving the other outputs as they were. A hole with neither outline writes nothing, not even
    // trim or user data.
    if (hole->shape.polygon) {
        is_circle = 0;
        vertex_count = hole->shape.polygon->num_vertices;
    } else if (hole->shape.circle) {
        is_circle = 1;
        center_x = hole->shape.circle->center.x;
        center_y = hole->shape.circle->center.y;
        radius = hole->shape.circle->radius;
    } else {
        return;
    }
    trim = hole->trim;
    user_data = hole->UserDefinedData;
}

void t_nesting_optimizer::get_stock_hole_vertex(int32_t k, int32_t h, int32_t j, double& x, double& y,
                                                int64_t& tag) const
{
    const t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    const t_hole* hole = item ? hole_of(item->holes, item->num_holes, h) : nullptr;
    if (hole)
        read_vertex(hole->shape.polygon, j, x, y, tag);
}

void t_nesting_optimizer::get_stock_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t& is_arc, double& center_x,
                                             double& center_y, uint8_t& direction, int64_t& tag) const
{
    const t_stock_shape* item = is_idle() ? stock_at(k) : nullptr;
    const t_hole* hole = item ? hole_of(item->holes, item->num_holes, h) : nullptr;
    if (hole)
        read_edge(hole->shape.polygon, j, is_arc, center_x, center_y, direction, tag);
}

void t_nesting_optimizer::get_stock_area(int32_t k, double& area) const
{
    const t_stock_shape* item = stock_at(k);
    // Writes 0 for an index outside the stock list, otherwise the stored area, which the engine's
    // preparation replaces with its absolute value.
    area = item ? item->area : 0;
}

void t_nesting_optimizer::get_prepared_part(int32_t k, uint8_t& is_circle, int32_t& vertex_count, double& center_x,
                                            double& center_y, double& radius, double& inflated_min_x,
                                            double& inflated_min_y, int64_t& user_data) const
{
    const t_nesting_part* part = part_at(k);
    if (!part)
        return;
    // A circle reports its offset circle and inflated minimum. A polygon reports the offset
    // outline at rotation index 0, with centre and radius set to 0. A part with neither prepared
    // writes nothing.
    if (part->type == 1 && part->offset_circle) {
        is_circle = 1;
        vertex_count = 0;
        center_x = part->offset_circle->center.x;
        center_y = part->offset_circle->center.y;
        radius = part->offset_circle->radius;
        inflated_min_x = part->offset_circle->inflated_min_x;
        inflated_min_y = part->offset_circle->inflated_min_y;
    } else if (part->type != 1 && part->offset_polygons && part->num_rotations > 0) {
        const t_inflated_polygon& outline = part->offset_polygons[0];
        is_circle = 0;
        vertex_count = outline.num_vertices;
        center_x = 0;
        center_y = 0;
        radius = 0;
        inflated_min_x = outline.inflated_min_x;
        inflated_min_y = outline.inflated_min_y;
    } else {
        return;
    }
    user_data = part->UserDefinedData;
}

void t_nesting_optimizer::get_prepared_part_vertex(int32_t k, int32_t j, uint8_t& is_arc, double& x, double& y,
                                                   double& center_x, double& center_y, uint8_t& direction,
                                                   int64_t& user_data) const
{
    const t_nesting_part* part = part_at(k);
    // Circles and parts without offset outlines give nothing; the vertex index must lie within the
    // first offset outline, which must also have edges.
    if (!part || part->type == 1 || !part->offset_polygons || part->num_rotations < 1)
        return;
    const t_polygon* outline = &part->offset_polygons[0];
    int64_t tag = 0;
    if (!valid_polygon(outline, j) || !outline->edges)
        return;
    // Both reads write the same local tag, which is not returned; only the coordinates, the arc
    // data and the part's user data reach the caller.
    read_vertex(outline, j, x, y, tag);
    read_edge(outline, j, is_arc, center_x, center_y, direction, tag);
    user_data = part->UserDefinedData;
}

// ---------------------------------------------------------------------------
// Results

t_nesting_sheet* t_nesting_optimizer::sheet_at(int32_t i)
{
    const t_list& sheets = engine.result.sheets;
    if (i < 0 || i >= sheets.count)
        return nullptr;
    t_list_node* node = nullptr;
    // The cursor serves a repeated index or the next one without walking: reading sheets 0, 1, 2
    // walks from the head only for 0, then steps to next twice. Any other index, such as 5 after
    // 2, walks from the head again.
    if (last_sheet_node && i == last_sheet_index)
        node = last_sheet_node;
    else if (last_sheet_node && last_sheet_index != -1 && i == last_sheet_index + 1)
        node = last_sheet_node->next;
    // Also reached when the cursor's next node is null.
    if (!node) {
        node = sheets.head;
        for (int32_t s = 0; s < i && node; ++s)
            node = node->next;
    }
    if (!node)
        return nullptr;
    // The cursor moves only on a successful lookup.
    last_sheet_index = i;
    last_sheet_node = node;
    return static_cast<t_nesting_sheet*>(t_list::item_of(node));
}

t_nesting_piece* t_nesting_optimizer::piece_at(int32_t i, int32_t j, t_nesting_sheet*& sheet)
{
    // sheet is set even when the piece index is then rejected.
    sheet = sheet_at(i);
    if (!sheet || !sheet->pieces || j < 0 || j >= sheet->num_pieces)
        return nullptr;
    return &sheet->pieces[j];
}

void t_nesting_optimizer::sheet_stock(const t_nesting_sheet& sheet, int32_t& stock_index,
                                      int64_t& stock_user_data) const
{
    // stock_index comes from the sheet; the user data is written only when that index is still a
    // valid stock item.
    stock_index = sheet.index;
    const t_stock_shape* item = stock_at(sheet.index);
    if (item)
        stock_user_data = item->UserDefinedData;
}

void t_nesting_optimizer::piece_owner(const t_nesting_sheet& sheet, const t_nesting_piece& piece,
                                      int32_t& stock_index, int32_t& part_index, int64_t& stock_user_data,
                                      int64_t& part_user_data) const
{
    sheet_stock(sheet, stock_index, stock_user_data);
    part_index = piece.index;
    part_user_data = piece.UserDefinedData;
}

// The count is both written and returned.
int32_t t_nesting_optimizer::get_number_of_placed_parts(int32_t& count) const
{
    count = engine.result.placed_count;
    return count;
}

// Counts the result's sheets, which are present only until the run releases them.
void t_nesting_optimizer::get_number_of_sheets(int32_t& count) const { count = engine.result.sheets.count; }

void t_nesting_optimizer::get_sheet_flag(int32_t, uint8_t&) const {}

void t_nesting_optimizer::get_sheet_stock(int32_t i, uint8_t& stock_type, int32_t& stock_index,
                                          int64_t& stock_user_data)
{
    // Ignored during a run.
    if (!is_idle())
        return;
    const t_nesting_sheet* sheet = sheet_at(i);
    if (!sheet) {
        // For a missing sheet, stock_index becomes the stock count, one past the last valid index,
        // and the other outputs stay as they were.
        stock_index = engine.stock.count;
        return;
    }
    const t_stock_shape* item = stock_at(sheet->index);
    if (item)
        stock_type = item->type;
    sheet_stock(*sheet, stock_index, stock_user_data);
}

void t_nesting_optimizer::get_sheet_number_of_pieces(int32_t i, int32_t& pieces, int32_t& stock_index,
                                                     int64_t& stock_user_data)
{
    if (!is_idle())
        return;
    const t_nesting_sheet* sheet = sheet_at(i);
    // A missing sheet reports 0 pieces and leaves the stock outputs untouched.
    if (!sheet) {
        pieces = 0;
        return;
    }
    pieces = sheet->num_pieces;
    sheet_stock(*sheet, stock_index, stock_user_data);
}

void t_nesting_optimizer::get_sheet_utilization(int32_t i, double& utilization, int32_t& stock_index,
                                                int64_t& stock_user_data)
{
    // Does not require idleness. The stock's area is passed to sheet_utilization, and 0 is passed
    // when the sheet's stock index is no longer valid.
    const t_nesting_sheet* sheet = sheet_at(i);
    if (!sheet) {
        utilization = 0;
        return;
    }
    const t_stock_shape* item = stock_at(sheet->index);
    utilization = sheet_utilization(*sheet, item ? item->area : 0);
    sheet_stock(*sheet, stock_index, stock_user_data);
}

void t_nesting_optimizer::get_piece(int32_t i, int32_t j, uint8_t& type, int32_t& vertex_count, double& center_x,
                                    double& center_y, double& radius, double& angle, uint8_t& mirrored,
                                    int32_t& hole_count, double& offset_x, double& offset_y, int32_t& stock_index,
                                    int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data)
{
    if (!is_idle())
        return;
    t_nesting_sheet* sheet = nullptr;
    const t_nesting_piece* piece = piece_at(i, j, sheet);
    if (!piece)
        return;
    // Type and hole count come from the part while its index is still valid, and fall back to the
    // piece's own values otherwise.
    const t_nesting_part* part = part_at(piece->index);
    type = part ? part->type : piece->type;
    vertex_count = 0;
    center_x = 0;
    center_y = 0;
    radius = 0;
    if (piece->circle) {
        center_x = piece->circle->center.x;
        center_y = piece->circle->center.y;
        radius = piece->circle->radius;
    } else if (piece->polygon) {
        vertex_count = piece->polygon->num_vertices;
    }
    // The angle is looked up in absolute_rotation_index by the piece's rotation index; it stays 0
    // when that index is out of range or the table is missing.
    angle = 0;
    if (part && part->absolute_rotation_index && piece->rotation_index >= 0 &&
        piece->rotation_index < part->num_rotations)
        angle = part->absolute_rotation_index[piece->rotation_index];
    mirrored = piece->mirrored;
    hole_count = part ? part->num_holes : piece->num_holes;
    offset_x = piece->offset_x;
    offset_y = piece->offset_y;
    piece_owner(*sheet, *piece, stock_index, part_index, stock_user_data, part_user_data);
}

void t_nesting_optimizer::get_piece_vertex(int32_t i, int32_t j, int32_t v, uint8_t& is_arc, double& x, double& y,
                                           double& center_x, double& center_y, uint8_t& direction,
                                           int32_t& stock_index, int32_t& part_index, int64_t& stock_user_data,
                                           int64_t& part_user_data, int64_t& tag)
{
    if (!is_idle())
        return;
    t_nesting_sheet* sheet = nullptr;
    const t_nesting_piece* piece = piece_at(i, j, sheet);
    if (!piece || !valid_polygon(piece->polygon, v) || !piece->polygon->edges)
        return;
    // The edge's tag goes into a local and is dropped; tag returns the vertex's tag.
    int64_t edge_tag = 0;
    read_edge(piece->polygon, v, is_arc, center_x, center_y, direction, edge_tag);
    read_vertex(piece->polygon, v, x, y, tag);
    piece_owner(*sheet, *piece, stock_index, part_index, stock_user_data, part_user_data);
}

void t_nesting_optimizer::get_piece_hole(int32_t i, int32_t j, int32_t h, uint8_t& is_circle,
                                         int32_t& vertex_count, double& center_x, double& center_y, double& radius,
                                         int32_t& stock_index, int32_t& part_index, int64_t& stock_user_data,
                                         int64_t& part_user_data, int64_t& hole_user_data)
{
    if (!is_idle())
        return;
    t_nesting_sheet* sheet = nullptr;
    const t_nesting_piece* piece = piece_at(i, j, sheet);
    // hole_of checks the hole index against the piece's own hole count.
    const t_hole* hole = piece ? hole_of(piece->holes, piece->num_holes, h) : nullptr;
    if (!hole)
        return;
    // As in get_stock_hole, only the fields of the hole's kind are written; the owner and the
    // hole's user data follow only when the hole has an outline.
    if (hole->shape.polygon) {
        is_circle = 0;
        vertex_count = hole->shape.polygon->num_vertices;
    } else if (hole->shape.circle) {
        is_circle = 1;
        center_x = hole->shape.circle->center.x;
        center_y = hole->shape.circle->center.y;
        radius = hole->shape.circle->radius;
    } else {
        return;
    }
    piece_owner(*sheet, *piece, stock_index, part_index, stock_user_data, part_user_data);
    hole_user_data = hole->UserDefinedData;
}

void t_nesting_optimizer::get_piece_hole_vertex(int32_t i, int32_t j, int32_t h, int32_t v, uint8_t& is_arc,
                                                double& x, double& y, double& center_x, double& center_y,
                                                uint8_t& direction, int32_t& stock_index, int32_t& part_index,
                                                int64_t& stock_user_data, int64_t& part_user_data,
                                                int64_t& hole_user_data, int64_t& tag)
{
    if (!is_idle())
        return;
    t_nesting_sheet* sheet = nullptr;
    const t_nesting_piece* piece = piece_at(i, j, sheet);
    const t_hole* hole = piece ? hole_of(piece->holes, piece->num_holes, h) : nullptr;
    // The vertex index must lie within a polygon hole that has edges, so circle holes give
    // nothing.
    if (!hole || !valid_polygon(hole->shape.polygon, v) || !hole->shape.polygon->edges)
        return;
    // The edge's tag is dropped and the vertex's tag is returned, as for piece vertices.
    int64_t edge_tag = 0;
    read_edge(hole->shape.polygon, v, is_arc, center_x, center_y, direction, edge_tag);
    read_vertex(hole->shape.polygon, v, x, y, tag);
    piece_owner(*sheet, *piece, stock_index, part_index, stock_user_data, part_user_data);
    hole_user_data = hole->UserDefinedData;
}
