// The parts of the true-shape nester: one t_nesting_part per part unit, with
// its outline, holes, rotations and the shapes derived from them before
// nesting (per kept rotation a normalized outline at the origin and the same
// outline grown by the cutter distance), its index grid of (rotation, mirror)
// positions and the lookups that the rotation strategies use.
#pragma once

#include <cstdint>

#include "engines/nesting/hole.h"
#include "engines/nesting/true_shape_parameters.h"
#include "foundation/circle.h"
#include "foundation/inflated_polygon.h"
#include "foundation/polygon.h"

// One (rotation, mirror) position of a part.
struct t_index_grid_entry {
    int32_t grid_index;              // raster of the position in the engine's part raster lists
    int32_t relative_rotation_index; // index of the kept rotation
    uint8_t mirrored;                // 1 for the mirrored raster

    t_index_grid_entry() : grid_index(-1), relative_rotation_index(-1), mirrored(0) {}
};

// Two copies of a part placed together.
struct t_position_pair {
    int32_t grid_index; // raster of the pair; -1 when the part has no pair
    int32_t relative_rotation_index1;
    int32_t relative_rotation_index2;
    uint8_t mirrored1;
    uint8_t mirrored2;
    int32_t dx; // raster offset of the second copy
    int32_t dy;

    t_position_pair()
        : grid_index(-1), relative_rotation_index1(-1), relative_rotation_index2(-1), mirrored1(0), mirrored2(0),
          dx(0), dy(0)
    {
    }
};

struct t_nesting_part {
    uint8_t type;                        // 0 polygon, 1 circle, 255 not set
    t_hole* holes;                       // holes as supplied
    t_hole* oriented_holes;              // holes after orient_to_start (working copies)
    int32_t num_holes;                   // length of every hole array of the part
    t_hole** normalized_holes;           // per kept rotation: holes in the normalized frame (null without holes)
    t_hole** offset_holes;               // per kept rotation: holes in the offset frame
    t_polygon* initial_polygon;          // outline as supplied (polygon part)
    t_polygon* oriented_polygon;         // copy after orient_to_start
    t_polygon* normalized_polygons;      // per kept rotation: turned outline with its box at (0, 0)
    t_inflated_polygon* offset_polygons; // per kept rotation: that outline grown by the cutter distance
    t_circle* initial_circle;            // outline as supplied (circle part)
    t_circle* oriented_circle;           // copy after orient_to_start
    t_circle* normalized_circle;         // one for all rotations
    t_inflated_circle* offset_circle;    // the normalized circle grown by the cutter distance
    t_index_grid_entry* index_grid;      // num_rotations x (allow_mirror + 1) positions
    t_position_pair* position_pairs;     // num_positions_2x records
    uint8_t allow_mirror;                // 1: the part may also be placed mirrored
    int64_t UserDefinedData;             // caller's value; -1 when not set
    int32_t num_rotations;               // angles of rotation_table before preparation, kept rotations after
    int32_t num_positions_1x;            // index-grid entries in use (set by the rasterising)
    int32_t num_positions_2x;            // number of position_pairs
    int32_t index;                       // position of the part in the engine's parts
    double* absolute_rotation_index;     // angle (degrees) of each kept rotation
    double* rotation_table;              // angles asked for
    double area;                         // outline area less the hole areas
    double area_without_holes;           // outline area, signed until the engine makes it positive
    double rotation_step;                // step from which rotation_table was built
    double perimeter;                    // outline length
    double rot_center_x;                 // rotation centre: given by the caller, set by the preparation
    double rot_center_y;

    // type 255, nothing owned, num_holes 0, allow_mirror 0, UserDefinedData
    // -1, num_rotations 0, num_positions_1x 0, num_positions_2x 1, index -1,
    // the doubles 0.
    t_nesting_part();
    ~t_nesting_part();
    t_nesting_part(const t_nesting_part&) = delete;
    t_nesting_part& operator=(const t_nesting_part&) = delete;

    // Frees everything the part owns and puts the defaults back, except
    // num_positions_1x, num_positions_2x and the rotation centre.
    void release();

    // Same type and number of holes. Circles: equal initial circles and the
    // same allow_mirror; with holes also the rotations as for polygons.
    // Polygons: rotation_step, allow_mirror, num_rotations and every angle of
    // rotation_table, the rotation centre unless ignore_centre, and equal
    // initial polygons. Then the holes, pairwise in order. UserDefinedData,
    // index and the areas are not compared; a part without its outline never
    // equals another.
    bool equals(const t_nesting_part& other, bool ignore_centre, double tolerance) const;

    // Whether the part can be prepared and placed: a polygon part needs an
    // outline of at least 3 vertices, a circle part a circle of a radius
    // above 0. Any other part keeps zero areas and no rotation, and is never
    // placed.
    bool is_usable() const;

    // Slots of index_grid: num_rotations x (allow_mirror + 1).
    int32_t index_grid_capacity() const;

    // --- filling by the component interface
    // Releases the part and fills it afresh: type 0 gets an initial and an
    // oriented polygon of vertex_count vertices (every edge a line), type 1 an
    // initial circle (the given one) and an oriented circle, any other type no
    // outline. Polygon parts and circle parts with holes get
    // int(360 / rotation_step) angles 0, step, 2 x step, ... (at least the
    // angle 0) when the step is above 0 within the precision, else {0}; a
    // circle without holes gets {0}. A hole count above 0 gets holes and
    // oriented_holes of empty holes; a negative one counts as 0. Stores the
    // values, index = k. A negative vertex_count changes nothing (false).
    bool set_part(int32_t k, uint8_t part_type, int32_t vertex_count, int32_t hole_count, uint8_t mirror,
                  double center_x, double center_y, double radius, double step, double center_of_rotation_x,
                  double center_of_rotation_y, int64_t user_data, double precision);
    // As set_part with rotation_step 0 and a rotation_table of
    // number_of_angles entries (at least 1), all 0 until set_rotation_angle
    // fills them; polygon and circle parts alike.
    bool set_part_with_rotation_table(int32_t k, uint8_t part_type, int32_t vertex_count, int32_t hole_count,
                                      int32_t number_of_angles, uint8_t mirror, double center_x, double center_y,
                                      double radius, double center_of_rotation_x, double center_of_rotation_y,
                                      int64_t user_data);
    // Entry j of rotation_table, when the table exists and j < num_rotations.
    bool set_rotation_angle(int32_t j, double angle);
    // Vertex j of initial_polygon; its edge becomes a line.
    bool set_vertex(int32_t j, int64_t tag, double x, double y);
    // The edge from vertex j of initial_polygon becomes an arc.
    bool set_arc(int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);
    // Replaces the outline of hole h (kind 0: a polygon of vertex_count
    // vertices, any other kind: the circle); both allow-fill flags take
    // allow_fill, UserDefinedData the given value.
    bool set_hole(int32_t h, int kind, int32_t vertex_count, uint8_t allow_fill, double center_x, double center_y,
                  double radius, int64_t user_data);
    bool set_hole_vertex(int32_t h, int32_t j, int64_t tag, double x, double y);
    bool set_hole_arc(int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);

    // Frees the shapes and arrays made by a preparation (per-rotation
    // outlines and holes, kept angles, normalized and offset circles, index
    // grid and position pairs).
    void free_prepared();
};

// The distance by which outlines are grown: cutter_diameter with cutter_type
// 0; with cutter_type 1 the cutter diameter rounded up to a whole number of
// raster rows (a whole multiple within the precision stays as it is).
double cutter_distance(const t_true_shape_parameters& parameters);

// Areas and perimeter: area_without_holes is the signed outline area, area its
// absolute value less the hole areas. The arc data, areas and boxes of the
// outline and the holes are refreshed on the way. An unusable part keeps 0.
void compute_part_areas(t_nesting_part& part, double tolerance);

// Preparation of a polygon part per angle of rotation_table: the turned
// outline (counter-clockwise, its box at (0, 0)) and holes; rotations whose
// outline and holes repeat an earlier kept one are dropped; then the offset
// outlines and holes of the kept ones. mirrors is the engine's orientation
// mirror flag; debug is handed to the polygon offsetter. An unusable part ends
// with no rotation.
void prepare_polygon_part(t_nesting_part& part, const t_true_shape_parameters& parameters, bool mirrors,
                          bool debug);

// Preparation of a circle part: one normalized and one offset circle for all
// rotations; the rotations kept are those whose turned holes differ (exactly
// one without holes).
void prepare_circle_part(t_nesting_part& part, const t_true_shape_parameters& parameters);

// For a polygon part equal to previous: takes previous's prepared shapes
// instead of preparing them again.
void copy_prepared_part(t_nesting_part& part, const t_nesting_part& previous);

// Index grid of num_rotations x (allow_mirror + 1) empty entries and, when
// num_positions_2x is not 0, that many empty position pairs.
void init_polygon_index_grid(t_nesting_part& part);
void init_circle_index_grid(t_nesting_part& part);

// Whether the outline and the holes of kept slot k repeat those of an earlier
// kept slot (polygon parts).
bool is_duplicate_rotation(const t_nesting_part& part, int32_t k, double tolerance);
// Whether the holes of slot k repeat those of an earlier kept slot (circle
// parts).
bool is_duplicate_hole_rotation(const t_nesting_part& part, int32_t k, double tolerance);

// The first index-grid position of the kept rotation whose normalized outline
// is lowest (smallest box height; the earliest wins ties), or that rotation
// index itself when no position in use has it. Circle parts and parts with
// fewer than 2 rotations use rotation 0.
int32_t find_lowest_rotation(const t_nesting_part& part, double tolerance);
// The same with the smallest box length; the index-grid search starts at
// position 1.
int32_t find_narrowest_rotation(const t_nesting_part& part, double tolerance);
// The first position after a whose rotation angle equals that of position a
// plus offset; -1 when the positions run out or the angles pass it.
int32_t find_position_at_angle(const t_nesting_part& part, int32_t a, double offset, double tolerance);
