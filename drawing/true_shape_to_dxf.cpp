/*
 * Writes nested true-shape sheets into a DXF writer. t_sheet_frame measures the stock outline's
 * box, and true_shape_sheet_to_dxf shifts every coordinate by minus that box's lower corner plus a
 * stack offset, so each sheet's box starts at x 0 and y offset. The export functions set units and
 * extents around it, and stack_true_shape_sheets_dxf threads the running offset and the longest
 * length through a list. Every outline goes through add_outline_dxf, which writes polygons vertex
 * by vertex and circles whole.
 */
#include "drawing/true_shape_to_dxf.h"

#include <cmath>
#include <string>

#include "drawing/layout_to_dxf.h"
#include "drawing/true_shape_drawing.h"
#include "engines/nesting/hole.h"
#include "foundation/edge.h"

namespace {

// Used both to decide whether an arc's end points coincide and for the angle computation about the
// centre.
constexpr double k_point_tolerance = 1e-9;

// The lower corner and the size of the stock outline's box; zeros without
// outline.
struct t_sheet_frame {
    double min_x = 0;
    double min_y = 0;
    double length = 0;
    double height = 0;

    explicit t_sheet_frame(const t_true_shape_sheet& sheet)
    {
        // Without outline the frame stays all zeros, so the sheet is shifted only by the offset.
        if (!sheet.main_shape.has_outline())
            return;
        const t_bounding_box box = true_shape_outline_box(sheet.main_shape);
        min_x = box.min.x;
        min_y = box.min.y;
        length = box.max.x - box.min.x;
        height = box.max.y - box.min.y;
    }
};

}  // namespace

void add_outline_dxf(t_dxf_writer& writer, const char* layer, int32_t colour, const t_simple_shape& shape,
                     double dx, double dy)
{
    const t_polygon* polygon = shape.polygon;
    if (polygon != nullptr && polygon->num_vertices > 0 && polygon->vertices != nullptr &&
        polygon->edges != nullptr) {
        // The polyline is opened here and the following add_vertex calls append to it; vertex i
        // carries edge i, which runs to vertex (i + 1) % n, so for n 4 edge 3 closes from vertex 3
        // back to vertex 0.
        writer.add_polyline(layer, colour);
        const int32_t n = polygon->num_vertices;
        for (int32_t i = 0; i < n; ++i) {
            const t_point& from = polygon->vertices[i].point;
            const t_point& to = polygon->vertices[(i + 1) % n].point;
            const t_edge& edge = polygon->edges[i];
            // An arc edge whose ends coincide within the tolerance is written as a straight vertex
            // with both angles 0.
            const bool arc = edge.is_arc && !from.equals(to, k_point_tolerance);
            double start_angle = 0;
            double end_angle = 0;
            if (arc) {
                start_angle = angle_about_center(from, edge.center, k_point_tolerance);
                end_angle = angle_about_center(to, edge.center, k_point_tolerance);
            }
            // Only the coordinates are shifted; the angles are measured about the arc's centre and
            // do not change under a translation.
            writer.add_vertex(arc, arc && edge.direction == k_arc_clockwise, from.x + dx, from.y + dy, start_angle,
                              end_angle);
        }
    } else if (shape.circle != nullptr) {
        // Reached also when the polygon exists but has no vertices, or a null vertex or edge
        // array.
        writer.add_circle(layer, colour, shape.circle->center.x + dx, shape.circle->center.y + dy,
                          shape.circle->radius);
    }
}

void true_shape_sheet_to_dxf(t_dxf_writer& writer, const t_true_shape_sheet& sheet,
                             const t_dxf_export_options& options, double offset, double sheet_text_factor)
{
    const t_sheet_frame frame(sheet);
    // With a box lower corner of (10, -5) and offset 100, dx is -10 and dy 105, so the corner
    // lands at (0, 100).
    const double dx = -frame.min_x;
    const double dy = offset - frame.min_y;
    const double fh = options.font_height;
    if (options.export_sheet) {
        const char* layer = options.sheet_layer_name.c_str();
        add_outline_dxf(writer, layer, 0, sheet.main_shape, dx, dy);
        for (int32_t h = 0; h < sheet.num_holes && sheet.holes != nullptr; ++h)
            add_outline_dxf(writer, layer, dxf_colour_sheet_hole, sheet.holes[h].shape, dx, dy);
    }
    const std::string text = dxf_sheet_text("", sheet.label, sheet.quantity, options);
    // Nothing is written when the options give an empty text.
    if (!text.empty())
        writer.add_text(options.text_layer_name.c_str(), text.c_str(), 0, 0,
                        frame.height + (sheet_text_factor - 1) * fh + offset, fh, frame.height, 0);
    const char* parts_layer = options.parts_layer_name.c_str();
    // Pieces are written whether or not the sheet outline is.
    for (int32_t i = 0; i < sheet.num_pieces && sheet.pieces != nullptr; ++i) {
        const t_true_shape_piece& piece = sheet.pieces[i];
        add_outline_dxf(writer, parts_layer, 0, piece.main_shape, dx, dy);
        for (int32_t h = 0; h < piece.num_holes && piece.holes != nullptr; ++h)
            add_outline_dxf(writer, parts_layer, dxf_colour_piece_hole, piece.holes[h].shape, dx, dy);
    }
}

void export_true_shape_sheet_dxf(t_dxf_writer& writer, const t_true_shape_sheet& sheet,
                                 const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    const t_sheet_frame frame(sheet);
    // The extents start at the origin because the single sheet is shifted so its box starts there.
    writer.set_extents(0, 0, frame.length, frame.height);
    true_shape_sheet_to_dxf(writer, sheet, options, 0, dxf_sheet_text_factor);
}

double stack_true_shape_sheets_dxf(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options,
                                   double offset, double& largest)
{
    for (const t_list_node* node = sheets.head; node != nullptr; node = node->next) {
        const t_true_shape_sheet* sheet = static_cast<const t_true_shape_sheet*>(node->item);
        // A null item is skipped without moving the offset.
        if (sheet == nullptr)
            continue;
        true_shape_sheet_to_dxf(writer, *sheet, options, offset, dxf_sheet_text_factor);
        const t_sheet_frame frame(*sheet);
        // For sheets 1000 and 500 high with font height 10, the first lies at 0, the second at
        // 1014, and 1528 is returned.
        offset += frame.height + 1.4 * options.font_height;
        // largest is only ever raised, so the caller sets its start value.
        if (frame.length > largest)
            largest = frame.length;
    }
    return offset;
}

void export_true_shape_sheets_dxf(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    double largest = 0;
    // The extents are set after stacking because the total height is only known then; it includes
    // the gap after the last sheet.
    const double top = stack_true_shape_sheets_dxf(writer, sheets, options, 0, largest);
    writer.set_extents(0, 0, largest, top);
}
