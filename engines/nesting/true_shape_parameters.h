#pragma once

#include <cstdint>

#include <pugixml.hpp>

// The parameter record of the true-shape nester. The same record is the
// true-shape section of the technical parameters (saved in "technical.xml"
// and in project files) and the first member of the nesting engine, which
// holds what the component's setters accept.
struct t_true_shape_parameters {
    int32_t optimization_level;  // population size of the per-sheet search
    double precision;            // tolerance of every floating comparison
    double offset_step;          // step of the polygon offsetter; no XML key, no setter
    double cutter_diameter;      // gap kept around every part
    uint8_t rotation_center;     // 0 or 1: which centre the part rotations use
    double resolution;           // height of one raster row, in model units
    uint8_t starting_corner;     // 0 to 3: corner from which parts are packed
    uint8_t starting_direction;  // 0 or 1: packing direction from that corner
    uint8_t cutter_type;         // 0 or 1: 1 rounds the gap up to whole raster rows
    int32_t random_seed;
    uint8_t allow_part_in_part;  // parts may go into holes of other parts
    int32_t num_threads;         // stored, saved and loaded only

    t_true_shape_parameters();  // the defaults
    void set_defaults();        // the same defaults, offset_step included
};

// Appends the keys as children of `element` ("true_shape"), every value as
// element text: optimization_level, rotation_center, starting_corner,
// starting_direction, cutter_type ("%d"), precision, resolution,
// cutter_diameter ("%lf"), random_seed, allow_part_in_part, num_threads
// ("%d"). The caller sets the numeric locale. Always true.
bool write_true_shape_parameters(const t_true_shape_parameters& parameters, pugi::xml_node element);

// Reads every key from the children of `element`; a missing key stores its
// default, offset_step is never touched. The four byte keys take the digit of
// their text's first character (an empty text keeps the value). No range is
// checked here: the component clamps what it is given. Always true.
bool read_true_shape_parameters(t_true_shape_parameters& parameters, pugi::xml_node element);
