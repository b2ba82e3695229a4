#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/list.h"
#include "foundation/own_string.h"
#include "foundation/point.h"
#include "foundation/shape.h"

struct t_hole;
struct t_part;
struct t_parts_list;

// One free-form part as the nester placed it on a sheet: its outline at its
// place, its holes, and the rotation, mirroring and offset that put it there.
// Stored as a "piece" element of a "sheet_true_shape" element.
struct t_true_shape_piece {
    t_simple_shape main_shape;    // the outline at its place on the sheet
    t_simple_shape second_shape;  // copied and cleared with the piece; nothing fills it
    double rotated_angle;         // degrees
    uint8_t mirrored;             // 1 when placed mirrored
    t_string label;
    t_string customer;
    int64_t user_data;            // the nester's value for the part; not stored
    double rotation_step;         // degrees; read but not written
    int32_t color;
    int32_t inside_other_part;    // pieces of the sheet that hold this one in a hole; read but not written
    double offset_x;
    double offset_y;
    t_hole* holes;                // owned new[] array of num_holes entries, null when none
    int32_t num_holes;
    int32_t index;                // index of the part in the parts list

    t_true_shape_piece();
    t_true_shape_piece(const t_true_shape_piece& other);             // deep copy
    t_true_shape_piece& operator=(const t_true_shape_piece& other);  // deep copy
    ~t_true_shape_piece();

    // Clears both outlines and releases the holes.
    void clear();

    // Outline, holes (in order), texts, colour, rotation and mirroring;
    // offsets, index, user data and inside_other_part take no part.
    bool equals(const t_true_shape_piece& other, double tolerance) const;

    // Copies the parts-list entry at `index` into `part` and answers true;
    // false, with the part untouched, when index lies outside the list.
    bool get_part(t_part& part, const t_parts_list& parts) const;
    // Whether the parts-list entry at `index` equals the part; false when
    // index lies outside the list.
    bool is_of_part(const t_part& part, const t_parts_list& parts) const;

    // Moves the outline and every hole; second_shape stays.
    void translate(double dx, double dy);
    // Turns the outline and every hole about the point; boxes not refreshed.
    void rotate(const t_point& center, double angle_degrees);

    // From a list of t_simple_shape items: the one with the largest box area
    // becomes the outline (the first of equal ones; shapes of zero area never)
    // and, when there are two or more shapes, every other one becomes a hole
    // in list order. Nothing changes when no shape has an area. Always true.
    bool set_outline_from_shapes(t_list& shapes);

    // The children of a "piece" element. Always answer true.
    bool write_xml(pugi::xml_node element) const;
    // Fills the piece from a "piece" element; missing elements give the
    // reader's defaults (mirrored 0, colour 0xffffff, index -1). Always true.
    bool read_xml(pugi::xml_node element);
};

// The shared "holes" form of pieces and sheets: a "count" child, then one
// "hole" per hole holding its outline.
void write_holes_xml(const t_hole* holes, int num_holes, pugi::xml_node element);
// Reads the holes of `owner` (the element that holds "holes") into a new
// array, releasing what *holes held. Without "holes", nothing changes and the
// answer is false. Without "count", or with a count of 0 or below, there are
// no holes. Otherwise at most `count` holes are read, and never more than
// there are "hole" children: the stored count alone never sizes the array.
bool read_holes_xml(t_hole*& holes, int32_t& num_holes, pugi::xml_node owner);
// Hole arrays equal pairwise, in order.
bool hole_arrays_equal(const t_hole* a, const t_hole* b, int n, double tolerance);
