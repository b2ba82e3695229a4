/*
 * Translates between the project's shape model and the nester's flat, index-based calls, in both
 * directions. Feeding walks each group row once, repeats its outline, holes and rotation angles
 * for every unit into consecutive engine slots, and then starts the nester. Reading back rebuilds
 * polygons, circles and holes from the nester's per-vertex getters, recomputing each arc's radius
 * and angles at the nester's precision. update_true_shape_statistics later walks the merged sheets
 * to total the placed parts, the used stock and the material figures, and stops at the first sheet
 * whose rows no longer match the project's lists.
 */
#include <cmath>
#include <cstdint>

#include "data/parts_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/true_shape_piece.h"
#include "data/true_shape_sheet.h"
#include "engines/nesting/hole.h"
#include "engines/nesting/nesting_optimizer.h"
#include "foundation/shape.h"
#include "project/cutting_project.h"

// The true-shape run of the project: the materials that have a free-form part
// or stock item go through the shared group loop, which calls
// optimize_true_shape_group for each. Every unit of the group's parts and
// stock is described to the nester as an outline (a plain rectangle as four
// vertices), in the user's units without scaling. Inside the nester's
// finished callback every result sheet becomes a t_true_shape_sheet, and
// equal sheets are merged by quantity.

namespace {

// Reads the callback's user data as the project's address; the value must be a t_cutting_project
// pointer stored as an integer.
t_cutting_project* project_of(int64_t user_data)
{
    return reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
}

// The feeding calls of one kind of outline (a part, a part's hole, a stock
// item, a stock item's hole), so that one walk over a polygon serves all.
template <class t_set_vertex, class t_set_arc>
void feed_polygon(const t_polygon& polygon, int64_t tag, t_set_vertex set_vertex, t_set_arc set_arc)
{
    // A negative tag numbers each vertex and arc by its own position j; a tag of 0 or more is
    // given to all of them. Arcs are fed only for edges marked as arcs, indexed by their starting
    // vertex. A polygon without vertex or edge arrays feeds nothing of that kind.
    for (int32_t j = 0; polygon.vertices && j < polygon.num_vertices; ++j) {
        const t_vertex& vertex = polygon.vertices[j];
        set_vertex(j, tag < 0 ? j : tag, vertex.point.x, vertex.point.y);
    }
    for (int32_t j = 0; polygon.edges && j < polygon.num_vertices; ++j) {
        const t_edge& edge = polygon.edges[j];
        if (edge.is_arc)
            set_arc(j, edge.direction, tag < 0 ? j : tag, edge.center.x, edge.center.y);
    }
}

// The outline a shape gives the nester: a polygon (type 0) with its vertex
// count, or a circle (type 1) with its centre and radius.
struct t_outline_head {
    uint8_t type;
    int32_t vertex_count;
    double center_x;
    double center_y;
    double radius;
    // Borrowed from the shape, never allocated here; null for a circle and for the four-corner
    // rectangle head built when feeding.
    const t_polygon* polygon;
};

bool outline_head(const t_simple_shape* shape, t_outline_head& head)
{
    // The head is reset first, so a false answer leaves a zero polygon head behind.
    head = t_outline_head{0, 0, 0.0, 0.0, 0.0, nullptr};
    if (!shape)
        return false;
    // A polygon with vertices wins over a circle. A polygon with no vertices falls through to the
    // circle, and a shape with neither gives false.
    if (shape->polygon && shape->polygon->num_vertices > 0) {
        head.vertex_count = shape->polygon->num_vertices;
        head.polygon = shape->polygon;
        return true;
    }
    if (shape->circle) {
        head.type = 1;
        head.center_x = shape->circle->center.x;
        head.center_y = shape->circle->center.y;
        head.radius = shape->circle->radius;
        return true;
    }
    return false;
}

// The holes of an outline that the nester can take (a hole without outline
// is left out), in the order of the hole list.
int32_t usable_hole_count(const t_shape& shape)
{
    int32_t count = 0;
    // Skips exactly the holes that the feeding loops skip. The count declared for a unit therefore
    // matches the number of holes fed afterwards.
    const int holes = shape.hole_count();
    for (int h = 0; h < holes; ++h) {
        t_outline_head head;
        if (outline_head(shape.hole_at(h), head))
            ++count;
    }
    return count;
}

// A polygon read back from the nester: vertex j, and the edge from it to the
// next vertex (the last edge ends at the first vertex); an arc's radius is
// the distance from its centre to its start, its angles follow from its
// points.
template <class t_get_vertex>
t_polygon* polygon_from_nester(int32_t vertex_count, double precision, t_get_vertex get_vertex)
{
    // A count of 0 or less gives an empty polygon rather than null, so set_polygon always receives
    // an object.
    if (vertex_count <= 0)
        return new t_polygon;
    t_polygon* polygon = new t_polygon(vertex_count);
    for (int32_t j = 0; j < vertex_count; ++j) {
        uint8_t is_arc = 0;
        double x = 0.0, y = 0.0, center_x = 0.0, center_y = 0.0;
        uint8_t direction = 0;
        int64_t tag = 0;
        get_vertex(j, is_arc, x, y, center_x, center_y, direction, tag);
        // The first pass reads every vertex, because an edge's end is the next vertex, which is
        // unknown until all vertices are read. Example: with 4 vertices, edge 3 ends at vertex 0.
        polygon->vertices[j] = t_vertex(x, y, tag);
        t_edge& edge = polygon->edges[j];
        edge.is_arc = is_arc ? 1 : 0;
        edge.direction = direction;
        edge.center = t_point(center_x, center_y);
        edge.tag = tag;
    }
    for (int32_t j = 0; j < vertex_count; ++j) {
        t_edge& edge = polygon->edges[j];
        edge.start = polygon->vertices[j].point;
        edge.end = polygon->vertices[(j + 1) % vertex_count].point;
        if (edge.is_arc) {
            edge.update_radius();
            edge.update_angles(precision);
        }
    }
    polygon->update_bounding_box();
    polygon->compute_area();
    // The computed area's sign follows the winding direction; only its size is kept.
    if (polygon->area < 0)
        polygon->area = -polygon->area;
    return polygon;
}

void set_circle(t_simple_shape& shape, double center_x, double center_y, double radius)
{
    // The shape is cleared before the new circle is attached.
    shape.clear();
    shape.circle = new t_circle(center_x, center_y, radius);
    shape.update_bounding_box();
}

void set_polygon(t_simple_shape& shape, t_polygon* polygon)
{
    shape.clear();
    shape.polygon = polygon;
    shape.update_bounding_box();
}

}  // namespace

t_run_summary t_cutting_project::run_true_shape_optimization()
{
    // Returns whatever summary the shared group loop builds for the true-shape kind.
    return run_material_groups(t_engine_run_kind::true_shape);
}

void t_cutting_project::set_true_shape_parameters()
{
    const t_true_shape_parameters& t = technical_parameters->true_shape;
    t_nesting_optimizer& engine = *nesting_optimizer;
    // Values pass unscaled, since the nester works in the user's units.
    engine.set_cutter_diameter(t.cutter_diameter);
    engine.set_cutter_type(t.cutter_type);
    engine.set_optimization_level(t.optimization_level);
    engine.set_starting_corner(t.starting_corner);
    engine.set_starting_direction(t.starting_direction);
    engine.set_precision(t.precision);
    engine.set_random_seed(t.random_seed);
    engine.set_resolution(t.resolution);
    engine.set_rotation_center(t.rotation_center);
    engine.set_num_threads(t.num_threads);
}

void t_cutting_project::optimize_true_shape_group(const t_parts_list& group_parts, int64_t part_units,
                                                  const t_stock_list& group_stock, int64_t stock_units)
{
    // A nester given no parts or no stock would end without reporting; such
    // a group is never run.
    if (part_units <= 0 || stock_units <= 0 || group_parts.count == 0 || group_stock.count == 0)
        return;
    // Refuses groups whose unit counts would not fit the int32 casts below.
    if (part_units > max_engine_units_per_group || stock_units > max_engine_units_per_group)
        return;
    t_nesting_optimizer& engine = *nesting_optimizer;
    // Read once and then given to every part hole as its fill flag.
    const uint8_t allow_part_in_part = technical_parameters->true_shape.allow_part_in_part;
    set_true_shape_parameters();

    engine.set_number_of_parts(static_cast<int32_t>(part_units));
    int32_t k = 0;
    for (int32_t i = 0; i < group_parts.count; ++i) {
        const t_part& part = group_parts.items[i];
        const t_shape* shape = part.shape.shape;
        t_outline_head head;
        const bool outlined = shape && outline_head(shape->main_shape, head);
        // A part is fed as a rectangle when it has no usable outline, or when its outline is
        // rectangular and has no holes.
        const bool rectangle = !outlined || (part.has_rectangular_outline() && !shape->has_holes());
        // Only holes with a usable outline are counted, matching the holes fed below.
        const int32_t hole_count = rectangle ? 0 : usable_hole_count(*shape);
        const double length = part.length.to_double();
        const double width = part.width.to_double();
        // Any positive allow_mirror value becomes 1.
        const uint8_t allow_mirror = part.allow_mirror > 0 ? 1 : 0;
        // A rotation table is used only when both the array and a positive count exist. Otherwise
        // the part's rotation step goes in.
        const bool with_table = part.rotation_table && part.rotation_table_count > 0;
        if (rectangle)
            head = t_outline_head{0, 4, 0.0, 0.0, 0.0, nullptr};

        for (int32_t unit = 0; unit < part.quantity; ++unit, ++k) {
            if (with_table)
                engine.set_part_with_rotation_table(k, head.type, head.vertex_count, hole_count,
                                                    part.rotation_table_count, allow_mirror, head.center_x,
                                                    head.center_y, head.radius, 0.0, 0.0, part.index);
            else
                engine.set_part(k, head.type, head.vertex_count, hole_count, allow_mirror, head.center_x,
                                head.center_y, head.radius, part.rotation_step, 0.0, 0.0, part.index);

            if (rectangle) {
                // Corners go in order (0,0), (L,0), (L,W), (0,W), each tagged with its own number,
                // from the part's length and width.
                engine.set_part_vertex(k, 0, 0, 0.0, 0.0);
                engine.set_part_vertex(k, 1, 1, length, 0.0);
                engine.set_part_vertex(k, 2, 2, length, width);
                engine.set_part_vertex(k, 3, 3, 0.0, width);
            } else if (head.polygon) {
                feed_polygon(
                    *head.polygon, -1,
                    [&](int32_t j, int64_t tag, double x, double y) { engine.set_part_vertex(k, j, tag, x, y); },
                    [&](int32_t j, uint8_t direction, int64_t tag, double cx, double cy) {
                        engine.set_part_arc(k, j, direction, tag, cx, cy);
                    });
            }

            // Holes, each with the fill flag of the parameters and its own
            // number as user data.
            int32_t h = 0;
            // h counts only the holes that are fed, so hole indices stay dense. Example: with
            // holes 0 and 2 usable and hole 1 without an outline, they are fed as 0 and 1.
            for (int n = 0; !rectangle && n < shape->hole_count(); ++n) {
                t_outline_head hole;
                if (!outline_head(shape->hole_at(n), hole))
                    continue;
                // The hole's own dense number h goes in as its user data.
                engine.set_part_hole(k, h, hole.type, hole.vertex_count, allow_part_in_part, hole.center_x,
                                     hole.center_y, hole.radius, h);
                if (hole.polygon)
                    feed_polygon(
                        *hole.polygon, -1,
                        [&](int32_t j, int64_t tag, double x, double y) {
                            engine.set_part_hole_vertex(k, h, j, tag, x, y);
                        },
                        [&](int32_t j, uint8_t direction, int64_t tag, double cx, double cy) {
                            engine.set_part_hole_arc(k, h, j, direction, tag, cx, cy);
                        });
                ++h;
            }

            for (int32_t j = 0; with_table && j < part.rotation_table_count; ++j)
                engine.set_part_rotation_angle(k, j, part.rotation_table[j]);
        }
    }

    engine.set_number_of_stock(static_cast<int32_t>(stock_units));
    k = 0;
    for (int32_t i = 0; i < group_stock.count; ++i) {
        const t_stock_item& item = group_stock.items[i];
        const t_shape* shape = item.shape.shape;
        t_outline_head head;
        const bool outlined = shape && outline_head(shape->main_shape, head);
        // A stock item that reports itself rectangular is fed as four corners even when its shape
        // has holes, and hole_count stays 0.
        const bool rectangle = item.is_rectangular() || !outlined;
        const int32_t hole_count = rectangle ? 0 : usable_hole_count(*shape);
        const double length = item.length.to_double();
        const double width = item.width.to_double();
        if (rectangle)
            head = t_outline_head{0, 4, 0.0, 0.0, 0.0, nullptr};

        for (int32_t unit = 0; unit < item.quantity; ++unit, ++k) {
            engine.set_stock(k, head.type, head.vertex_count, hole_count, 0, head.center_x, head.center_y,
                             head.radius, 0.0, item.index);
            if (rectangle) {
                engine.set_stock_vertex(k, 0, 0, 0.0, 0.0);
                engine.set_stock_vertex(k, 1, 1, length, 0.0);
                engine.set_stock_vertex(k, 2, 2, length, width);
                engine.set_stock_vertex(k, 3, 3, 0.0, width);
                // A rectangular unit is complete after its corners, so the hole loop is skipped.
                continue;
            }
            // A shaped outline's vertices carry the unit's number.
            if (head.polygon)
                feed_polygon(
                    *head.polygon, k,
                    [&](int32_t j, int64_t tag, double x, double y) { engine.set_stock_vertex(k, j, tag, x, y); },
                    [&](int32_t j, uint8_t direction, int64_t tag, double cx, double cy) {
                        engine.set_stock_arc(k, j, direction, tag, cx, cy);
                    });
            // Holes carry the item's position in the group's stock list.
            int32_t h = 0;
            for (int n = 0; n < shape->hole_count(); ++n) {
                t_outline_head hole;
                if (!outline_head(shape->hole_at(n), hole))
                    continue;
                engine.set_stock_hole(k, h, hole.type, hole.vertex_count, i, hole.center_x, hole.center_y,
                                      hole.radius, 0.0);
                if (hole.polygon)
                    feed_polygon(
                        *hole.polygon, -1,
                        [&](int32_t j, int64_t tag, double x, double y) {
                            engine.set_stock_hole_vertex(k, h, j, tag, x, y);
                        },
                        [&](int32_t j, uint8_t direction, int64_t tag, double cx, double cy) {
                            engine.set_stock_hole_arc(k, h, j, direction, tag, cx, cy);
                        });
                ++h;
            }
        }
    }

    engine.optimize(&t_cutting_project::on_nesting_step, nullptr);
}

void t_cutting_project::on_nesting_finished(int64_t user_data)
{
    t_cutting_project& project = *project_of(user_data);
    t_nesting_optimizer& engine = *project.nesting_optimizer;
    int32_t sheets = 0;
    // The sheet and placed-part counts are stored as the nester reports them, before any sheet is
    // dropped or merged.
    engine.get_number_of_sheets(sheets);
    int32_t placed = 0;
    engine.get_number_of_placed_parts(placed);
    project.true_shape_sheet_count = sheets;
    project.true_shape_placed_count = placed;
    // Stays at 1e-6 when the getter leaves it unchanged.
    double precision = 1e-6;
    engine.get_precision(precision);

    for (int32_t i = 0; i < sheets; ++i) {
        t_true_shape_sheet* sheet = new t_true_shape_sheet;
        // A sheet that cannot be converted is freed and skipped.
        if (!project.convert_nesting_sheet(*sheet, i)) {
            delete sheet;
            continue;
        }
        sheet->quantity = 1;
        // No price reaches the nester: the sheet's cost is 0 and stays 0.
        if (project.technical_parameters->price_per_what == 1)
            sheet->solution_cost = sheet->area_covered * sheet->solution_cost;

        bool merged = false;
        for (t_list_node* node = project.true_shape_results->head; node; node = node->next) {
            t_true_shape_sheet* kept = static_cast<t_true_shape_sheet*>(node->item);
            // Null entries are skipped. A match adds 1 because every new sheet has quantity 1; the
            // duplicate is then freed.
            if (kept && kept->equals(*sheet, 1e-6)) {
                kept->quantity += 1;
                project.true_shape_merged = 1;
                merged = true;
                break;
            }
        }
        if (merged) {
            delete sheet;
        } else {
            project.true_shape_results->push_back(sheet);
            // Parts lying in holes are counted once, only for a sheet that is newly kept, after it
            // is in the list.
            sheet->count_parts_inside_holes(precision);
        }
    }
}

bool t_cutting_project::convert_nesting_sheet(t_true_shape_sheet& sheet, int32_t i)
{
    t_nesting_optimizer& engine = *nesting_optimizer;
    int32_t sheets = 0;
    engine.get_number_of_sheets(sheets);
    // An index outside the nester's sheet count gives false and leaves the sheet unchanged.
    if (i < 0 || i >= sheets)
        return false;
    double precision = 1e-6;
    engine.get_precision(precision);

    // The sheet's stock: its engine index and the stock row it carries.
    uint8_t stock_type = 0;
    int32_t s = -1;
    int64_t stock_row = -1;
    // s is the nester's stock index; stock_row is the user data that was fed with it, kept as the
    // sheet's user data.
    engine.get_sheet_stock(i, stock_type, s, stock_row);
    sheet.stock_index = s;
    sheet.user_data = stock_row;
    // A row outside the project's stock list leaves the sheet unlinked (index -1).
    sheet.index = stock_row >= 0 && stock_row < stock->count ? static_cast<int32_t>(stock_row) : -1;

    uint8_t type = 0;
    int32_t vertex_count = 0;
    double center_x = 0.0, center_y = 0.0, radius = 0.0, trim = 0.0;
    int32_t hole_count = 0;
    int32_t priority = 0;
    int64_t user_data = -1;
    engine.get_stock(s, type, vertex_count, center_x, center_y, radius, hole_count, trim, priority, user_data);
    sheet.trim = trim;
    sheet.priority = priority;
    if (type == 1) {
        set_circle(sheet.main_shape, center_x, center_y, radius);
    } else {
        set_polygon(sheet.main_shape,
                    polygon_from_nester(vertex_count, precision,
                                        [&](int32_t j, uint8_t& is_arc, double& x, double& y, double& cx, double& cy,
                                            uint8_t& direction, int64_t& tag) {
                                            // Each vertex is read along with its arc flag and
                                            // centre. The arc's own tag is discarded, so the edge
                                            // takes the vertex's tag.
                                            engine.get_stock_vertex(s, j, x, y, tag);
                                            int64_t arc_tag = 0;
                                            engine.get_stock_arc(s, j, is_arc, cx, cy, direction, arc_tag);
                                        }));
    }

    // The stock's holes.
    delete[] sheet.holes;
    // Any earlier holes array is freed and emptied before the stock's holes are read in.
    sheet.holes = nullptr;
    sheet.num_holes = 0;
    if (hole_count > 0) {
        sheet.holes = new t_hole[hole_count];
        sheet.num_holes = hole_count;
        for (int32_t h = 0; h < hole_count; ++h) {
            t_hole& hole = sheet.holes[h];
            uint8_t is_circle = 0;
            int32_t hole_vertices = 0;
            double hx = 0.0, hy = 0.0, hr = 0.0, hole_trim = 0.0;
            int64_t hole_user_data = -1;
            engine.get_stock_hole(s, h, is_circle, hole_vertices, hx, hy, hr, hole_trim, hole_user_data);
            hole.trim = hole_trim;
            // The hole keeps the user data it was fed with, which is the item's position in the
            // group's stock list.
            hole.UserDefinedData = hole_user_data;
            if (is_circle)
                set_circle(hole.shape, hx, hy, hr);
            else
                set_polygon(hole.shape,
                            polygon_from_nester(hole_vertices, precision,
                                                [&](int32_t j, uint8_t& is_arc, double& x, double& y, double& cx,
                                                    double& cy, uint8_t& direction, int64_t& tag) {
                                                    engine.get_stock_hole_vertex(s, h, j, x, y, tag);
                                                    int64_t arc_tag = 0;
                                                    engine.get_stock_hole_arc(s, h, j, is_arc, cx, cy, direction,
                                                                              arc_tag);
                                                }));
        }
    }

    double stock_area = 0.0;
    engine.get_stock_area(s, stock_area);
    sheet.stock_area = stock_area;
    double utilization = 0.0;
    int32_t ignored_stock = 0;
    int64_t ignored_user_data = 0;
    engine.get_sheet_utilization(i, utilization, ignored_stock, ignored_user_data);
    // area_covered holds the nester's utilisation figure for the sheet, which the finished
    // callback uses with price_per_what 1.
    sheet.area_covered = utilization;

    // Pieces.
    int32_t num_pieces = 0;
    engine.get_sheet_number_of_pieces(i, num_pieces, ignored_stock, ignored_user_data);
    // A negative count from the nester is read as no pieces.
    if (num_pieces < 0)
        num_pieces = 0;
    sheet.piece_capacity = num_pieces;
    sheet.allocate_pieces();
    // If allocation leaves no array, the sheet holds no pieces, so the loop below never indexes a
    // null array.
    sheet.num_pieces = sheet.pieces ? num_pieces : 0;
    for (int32_t j = 0; j < sheet.num_pieces; ++j) {
        t_true_shape_piece& piece = sheet.pieces[j];
        uint8_t piece_type = 0;
        int32_t piece_vertices = 0;
        double px = 0.0, py = 0.0, pr = 0.0, angle = 0.0, offset_x = 0.0, offset_y = 0.0;
        uint8_t mirrored = 0;
        int32_t piece_holes = 0;
        int32_t piece_stock = 0;
        int32_t part_index = -1;
        int64_t piece_stock_user_data = -1;
        int64_t part_row = -1;
        engine.get_piece(i, j, piece_type, piece_vertices, px, py, pr, angle, mirrored, piece_holes, offset_x,
                         offset_y, piece_stock, part_index, piece_stock_user_data, part_row);
        piece.rotated_angle = angle;
        piece.mirrored = mirrored ? 1 : 0;
        piece.offset_x = offset_x;
        piece.offset_y = offset_y;
        piece.user_data = part_row;
        const t_part* part =
            part_row >= 0 && part_row < parts->count ? &parts->items[static_cast<int32_t>(part_row)] : nullptr;
        piece.index = part ? static_cast<int32_t>(part_row) : -1;
        if (part) {
            piece.label = part->label;
            piece.customer = part->customer;
            piece.color = part->color;
            piece.rotation_step = part->rotation_step;
        }

        // A circle is built only for type 1 with no vertices; a type-1 piece that does report
        // vertices is read as a polygon.
        if (piece_type == 1 && piece_vertices == 0) {
            set_circle(piece.main_shape, px, py, pr);
        } else {
            set_polygon(piece.main_shape,
                        polygon_from_nester(piece_vertices, precision,
                                            [&](int32_t v, uint8_t& is_arc, double& x, double& y, double& cx,
                                                double& cy, uint8_t& direction, int64_t& tag) {
                                                int32_t a = 0, b = 0;
                                                int64_t c = 0, d = 0;
                                                // The extra outputs a, b, c and d are read and
                                                // discarded.
                                                engine.get_piece_vertex(i, j, v, is_arc, x, y, cx, cy, direction, a,
                                                                        b, c, d, tag);
                                            }));
        }

        delete[] piece.holes;
        piece.holes = nullptr;
        piece.num_holes = 0;
        if (piece_holes > 0) {
            piece.holes = new t_hole[piece_holes];
            piece.num_holes = piece_holes;
            for (int32_t h = 0; h < piece_holes; ++h) {
                t_hole& hole = piece.holes[h];
                uint8_t is_circle = 0;
                int32_t hole_vertices = 0;
                double hx = 0.0, hy = 0.0, hr = 0.0;
                int32_t a = 0, b = 0;
                int64_t c = 0, d = 0, hole_user_data = -1;
                engine.get_piece_hole(i, j, h, is_circle, hole_vertices, hx, hy, hr, a, b, c, d, hole_user_data);
                // The hole keeps the number it was fed with, its dense position among the part's
                // usable holes.
                hole.UserDefinedData = hole_user_data;
                if (is_circle)
                    set_circle(hole.shape, hx, hy, hr);
                else
                    set_polygon(hole.shape,
                                polygon_from_nester(hole_vertices, precision,
                                                    [&](int32_t v, uint8_t& is_arc, double& x, double& y, double& cx,
                                                        double& cy, uint8_t& direction, int64_t& tag) {
                                                        int32_t e = 0, f = 0;
                                                        int64_t g = 0, n = 0, o = 0;
                                                        engine.get_piece_hole_vertex(i, j, h, v, is_arc, x, y, cx,
                                                                                     cy, direction, e, f, g, n, o,
                                                                                     tag);
                                                    }));
            }
        }
    }
    return true;
}

void t_cutting_project::on_nesting_part_prepared(int64_t)
{
    // The preparation-only path is not used: nothing to convert.
}

void t_cutting_project::update_true_shape_statistics()
{
    // Everything is cleared first, so a pass that returns early leaves no stale totals from a
    // previous call.
    true_shape_used_stock.clear();
    true_shape_placed_parts.clear();
    true_shape_material_statistics.clear();
    if (stock && stock->count > 0)
        true_shape_used_stock.reserve(stock->count);
    if (parts && parts->count > 0)
        true_shape_placed_parts.reserve(parts->count);
    // Checked after the clears, so missing lists leave empty statistics.
    if (!true_shape_results || !parts || !stock)
        return;

    for (t_list_node* node = true_shape_results->head; node; node = node->next) {
        const t_true_shape_sheet* sheet = static_cast<const t_true_shape_sheet*>(node->item);
        if (!sheet)
            continue;
        for (int32_t j = 0; sheet->pieces && j < sheet->num_pieces; ++j) {
            t_part part;
            if (!sheet->pieces[j].get_part(part, *parts)) {
                // A row that is no row of the parts list: what was gathered
                // cannot be trusted.
                true_shape_used_stock.clear();
                true_shape_placed_parts.clear();
                return;
            }
            // Each placed part takes the sheet's material, whatever the row holds.
            part.material = sheet->material;
            // Each piece is counted once per copy of its merged sheet, so the sheet's quantity is
            // passed along.
            true_shape_placed_parts.add_or_merge(part, sheet->quantity);
        }
        t_stock_item item;
        // The sheet's stock row must resolve too, or the gathered totals are dropped as well.
        if (!sheet->get_stock_item(item, *stock)) {
            true_shape_used_stock.clear();
            true_shape_placed_parts.clear();
            return;
        }
        true_shape_used_stock.add_or_merge(item, sheet->quantity);
        true_shape_material_statistics.add_true_shape_sheet(*sheet);
    }
}
