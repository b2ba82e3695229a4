// Helpers of the tests of nested sheets: outlines and a small sheet.
#ifndef TREVALO_TESTS_DRAWING_TRUE_SHAPE_TEST_UTIL_H
#define TREVALO_TESTS_DRAWING_TRUE_SHAPE_TEST_UTIL_H

#include <vector>

#include "data/true_shape_sheet.h"
#include "engines/nesting/hole.h"
#include "foundation/polygon.h"
#include "foundation/shape.h"

namespace true_shape_test {

// A polygon through the points moved by (dx, dy); edge `arc_edge` (when not
// -1) an arc about `center` (moved too) in `direction`.
inline t_polygon* polygon_through(const std::vector<t_point>& points, double dx = 0, double dy = 0,
                                  int arc_edge = -1, t_point center = t_point(), uint8_t direction = 0)
{
    t_polygon* polygon = new t_polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon->vertices[i] = t_point(points[i].x + dx, points[i].y + dy);
    if (arc_edge >= 0) {
        t_edge& edge = polygon->edges[arc_edge];
        edge.is_arc = 1;
        edge.direction = direction;
        edge.center = t_point(center.x + dx, center.y + dy);
        edge.radius = point_distance(edge.center, polygon->vertices[arc_edge].point);
    }
    polygon->update_arc_points(1e-9);
    polygon->update_bounding_box();
    return polygon;
}

inline void set_polygon(t_simple_shape& shape, t_polygon* polygon)
{
    shape.clear();
    shape.polygon = polygon;
    shape.update_bounding_box();
}

inline void set_circle(t_simple_shape& shape, double x, double y, double radius)
{
    shape.clear();
    shape.circle = new t_circle(x, y, radius);
    shape.update_bounding_box();
}

// A new array of `count` holes without outline, handed to the owner.
inline void make_holes(t_hole*& holes, int32_t& num_holes, int32_t count)
{
    delete[] holes;
    holes = count > 0 ? new t_hole[count] : nullptr;
    num_holes = count;
}

// Appends a default piece to the sheet and answers it.
inline t_true_shape_piece& add_piece(t_true_shape_sheet& sheet)
{
    t_true_shape_piece* pieces = new t_true_shape_piece[sheet.num_pieces + 1];
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        pieces[i] = sheet.pieces[i];
    delete[] sheet.pieces;
    sheet.pieces = pieces;
    sheet.piece_capacity = ++sheet.num_pieces;
    return sheet.pieces[sheet.num_pieces - 1];
}

// A half-round tab: a 200 x 200 square whose right side bulges out as a
// half circle about (200, 100), counter-clockwise; its box is 300 x 200.
inline t_polygon* d_shape(double dx, double dy)
{
    return polygon_through({t_point(0, 0), t_point(200, 0), t_point(200, 200), t_point(0, 200)}, dx, dy, 1,
                           t_point(200, 100), 0);
}

// Stock 1000 x 600 with its lower corner at (100, 50), labelled "Plate", 2
// sheets, a round hole of radius 30 at (1000, 550). Pieces: a D shape at
// (110, 60) with a round hole (radius 60 about (210, 160)) and a triangular
// hole; a disc of radius 40 in that round hole (inside_other_part 1); a
// triangle at (600, 100).
inline void make_sample_sheet(t_true_shape_sheet& sheet)
{
    set_polygon(sheet.main_shape,
                polygon_through({t_point(0, 0), t_point(1000, 0), t_point(1000, 600), t_point(0, 600)}, 100, 50));
    sheet.label = "Plate";
    sheet.quantity = 2;
    sheet.area_covered = 0.8751299;
    make_holes(sheet.holes, sheet.num_holes, 1);
    set_circle(sheet.holes[0].shape, 1000, 550, 30);

    t_true_shape_piece& tab = add_piece(sheet);
    set_polygon(tab.main_shape, d_shape(110, 60));
    tab.color = 0x0000ff;
    make_holes(tab.holes, tab.num_holes, 2);
    set_circle(tab.holes[0].shape, 210, 160, 60);
    set_polygon(tab.holes[1].shape, polygon_through({t_point(20, 20), t_point(60, 20), t_point(20, 60)}, 110, 60));

    t_true_shape_piece& disc = add_piece(sheet);
    set_circle(disc.main_shape, 210, 160, 40);
    disc.color = 0x00ff00;
    disc.inside_other_part = 1;

    t_true_shape_piece& triangle = add_piece(sheet);
    set_polygon(triangle.main_shape, polygon_through({t_point(0, 0), t_point(300, 0), t_point(0, 200)}, 600, 100));
    triangle.color = 0xff0000;
}

}  // namespace true_shape_test

#endif
