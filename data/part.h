#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/edge_band_sides.h"
#include "data/sides_thickness.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"
#include "foundation/true_shape.h"

// One row of the demand: a piece to be cut, with its sizes, quantity, grain,
// texts, side finishes and, for a free-form part, its outline. One record
// serves all three engines; the predicates decide which engine may take it.
struct t_part {
    uint8_t kind;                 // 1 linear part (rebuilt from bar pieces), 2 every other part
    t_mixed_number length;
    t_mixed_number width;         // 0 for a linear part
    int32_t quantity;
    int8_t grain;                 // -1 not set, 0 none, 1 and 2 the two directions
    int8_t allow_rotation;        // -1 not set, 0 no, 1 yes
    t_string label;
    int32_t index;                // row number in its list; not stored
    int32_t id;
    t_string material;
    int8_t use_it;
    t_string customer;
    t_edge_band_sides edge_band;
    double angle_1;               // mitre angles of a linear part, degrees
    double angle_2;
    t_sides_thickness grinding;
    t_true_shape shape;           // free-form outline and the name of its file
    double rotation_step;         // degrees
    double* rotation_table;       // owned, rotation_table_count angles in degrees
    int32_t rotation_table_count;
    int8_t allow_mirror;
    uint8_t format_flag_1;        // 0 asks for 1-D start positions as fractions; not stored
    uint8_t format_flag_2;        // copied and compared only; not stored
    int32_t color;                // red + 256 green + 65536 blue
    int8_t utilized_in_optimization;

    t_part();
    t_part(const t_part& other);
    t_part& operator=(const t_part& other);
    ~t_part();

    // The equality by which the parts list merges equal parts: sizes, angles
    // and the rotation step within 1e-6, texts ignoring letter case, side
    // records, flags, colour, outline and rotation table. kind, quantity,
    // index, id and utilized_in_optimization take no part.
    bool operator==(const t_part& other) const;
    bool operator!=(const t_part& other) const { return !(*this == other); }

    bool has_outline() const { return shape.shape != nullptr; }
    bool is_linear() const;
    bool is_rectangular() const;
    bool has_rectangular_outline() const;
    bool is_true_shape() const;
    bool is_nestable() const;

    // Rounds length and width up, the four grinding thicknesses down, to the
    // step 1/n; answers whether any of the six changed.
    bool round_to_fraction(int n);

    // Replaces the rotation table by a copy of `count` angles (none when
    // count <= 0).
    void set_rotation_table(const double* angles, int count);

    // The children of one "row" element in the rectangular, true-shape or
    // linear form. Always answer true.
    bool write_xml(pugi::xml_node row) const;
    bool write_xml_true_shape(pugi::xml_node row) const;
    bool write_xml_linear(pugi::xml_node row) const;

    // Fills a freshly constructed part from a row of any of the three forms,
    // older element names included. Never fails: missing or unreadable values
    // give their defaults. Always answers true.
    bool read_xml(pugi::xml_node row);
};
