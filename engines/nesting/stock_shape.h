// The stock sheets of the true-shape nester: one t_stock_shape per sheet (its
// outline, holes and the values derived before nesting) and the stock list of
// one run with its groups of equal sheets and its runs of equal priority.
#pragma once

#include <cstdint>

#include "engines/nesting/hole.h"
#include "engines/nesting/true_shape_parameters.h"
#include "foundation/circle.h"
#include "foundation/inflated_polygon.h"
#include "foundation/polygon.h"

struct t_stock_shape {
    uint8_t type;                           // 0 polygon, 1 circle, 255 not set
    t_polygon* initial_polygon;             // outline as supplied (polygon sheet), may be null
    t_polygon* oriented_polygon;            // the outline after orient_to_start
    t_inflated_polygon* normalized_polygon; // oriented outline with its box starting at (0, 0)
    t_circle* initial_circle;               // outline as supplied (circle sheet), may be null
    t_circle* oriented_circle;              // the circle after orient_to_start
    t_inflated_circle* normalized_circle;   // oriented, radius less TrimMargin, box at (0, 0)
    int64_t UserDefinedData;                // caller's value; -1 when not set
    t_hole* holes;                          // holes as supplied
    t_hole* oriented_holes;                 // holes after orient_to_start
    int32_t num_holes;                      // length of each of the three hole arrays
    t_hole* normalized_holes;               // holes in the frame of the normalized outline
    int32_t index_grid;                     // raster of the sheet in the engine; -1 before rasterising
    int32_t priority;                       // caller's priority; runs of equal priority form groups
    int32_t index;                          // position of the sheet in the stock list
    double TrimMargin;                      // margin taken off a circle sheet's radius
    double area;                            // outline area less the hole areas
    double area_without_holes;              // outline area, signed until the engine makes it positive

    // type 255, nothing owned, UserDefinedData -1, index_grid -1, priority 0,
    // index -1, the doubles 0.
    t_stock_shape();
    ~t_stock_shape();
    t_stock_shape(const t_stock_shape&) = delete;
    t_stock_shape& operator=(const t_stock_shape&) = delete;

    // Frees every outline and hole array and puts the defaults back.
    void release();

    // Same type and outline within the tolerance, then the same number of
    // holes, equal in order. priority, TrimMargin and UserDefinedData are not
    // compared. A sheet without its outline never equals another.
    bool equals(const t_stock_shape& other, double tolerance) const;

    // Whether the sheet can take parts: a polygon sheet needs an outline of at
    // least 3 vertices, a circle sheet a circle whose radius stays above 0 once
    // TrimMargin is taken off. Any other sheet is skipped by the nester: its
    // areas stay 0 and its preparation makes no normalized outline.
    bool is_usable() const;

    // --- filling by the component interface
    // Releases the sheet and fills it afresh: type 0 gets an initial and an
    // oriented polygon of vertex_count vertices (every edge a line), type 1 an
    // initial circle (the given one) and an oriented circle, any other type no
    // outline. A hole count above 0 gets the three hole arrays of empty holes;
    // a negative one counts as 0. Stores type, priority, index = k, TrimMargin
    // and UserDefinedData. A negative vertex_count changes nothing (false).
    bool set_stock(int32_t k, uint8_t stock_type, int32_t vertex_count, int32_t hole_count, int32_t stock_priority,
                   double center_x, double center_y, double radius, double trim_margin, int64_t user_data);
    // Vertex j of initial_polygon; its edge becomes a line.
    bool set_vertex(int32_t j, int64_t tag, double x, double y);
    // The edge from vertex j of initial_polygon becomes an arc.
    bool set_arc(int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);
    // Replaces the outline of hole h (kind 0: a polygon of vertex_count
    // vertices, any other kind: the circle) and sets its UserDefinedData and
    // trim; AllowFillHole 0.
    bool set_hole(int32_t h, int kind, int32_t vertex_count, int64_t user_data, double center_x, double center_y,
                  double radius, double hole_trim);
    bool set_hole_vertex(int32_t h, int32_t j, int64_t tag, double x, double y);
    bool set_hole_arc(int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);
};

// Fills area_without_holes (the signed outline area) and area (its absolute
// value less the hole areas), refreshing the arc data, areas and boxes of the
// outline and the holes on the way. An unusable sheet gets 0 for both.
void compute_stock_areas(t_stock_shape& stock, double tolerance);

// Preparation of a polygon sheet: the oriented outline and holes, and the
// normalized ones, counter-clockwise when the outline was given clockwise,
// moved so that the box starts at (0, 0). Reads starting_corner,
// starting_direction and precision. An unusable sheet keeps no normalized
// outline.
void prepare_stock_shape(t_stock_shape& stock, const t_true_shape_parameters& parameters);

// Preparation of a circle sheet: as above, with the normalized circle's
// radius reduced by TrimMargin and its centre at (r, r).
void prepare_circle_stock_shape(t_stock_shape& stock, const t_true_shape_parameters& parameters);

// The stock of one run. The stock order (sheet indices in filling order) is
// held by the engine and handed to the operations that walk along it.
struct t_nesting_stock_list {
    int32_t count;
    t_stock_shape* items;
    int32_t* group_ids;            // per order position: equal neighbours share an id
    int32_t distinct_count;        // distinct sheets along the order
    int32_t num_priority_groups;   // runs of equal priority along the order
    int32_t* priority_group_last;  // per group: its last order position
    int32_t* priority_group_of;    // per order position: its group

    // Everything 0 or null.
    t_nesting_stock_list();
    // release and free_priority_groups.
    ~t_nesting_stock_list();
    t_nesting_stock_list(const t_nesting_stock_list&) = delete;
    t_nesting_stock_list& operator=(const t_nesting_stock_list&) = delete;

    // Destroys every sheet and frees items and group_ids; count 0.
    void release();
    // release, then for n > 0 n sheets (type 0, priority 0, UserDefinedData -1,
    // index = position) and n group ids 0.
    void allocate(int32_t n);

    // order[i] = i for every sheet.
    void set_identity_order(int32_t* order) const;
    // group_ids along the order: a sheet equal to its predecessor takes its id,
    // any other one more than the largest id given so far.
    void assign_stock_groups(const int32_t* order, double tolerance);
    // distinct_count = n = 1 + the number of positions whose sheet differs from
    // the one before (0 for an empty list).
    void count_distinct_stock(const int32_t* order, int32_t& n, double tolerance);
    // The runs of equal priority along the order (see the fields above).
    void build_priority_groups(const int32_t* order);
    void free_priority_groups();

    // The largest box max x over the normalized outlines; 0 for an empty list.
    double largest_stock_max_x() const;
};
