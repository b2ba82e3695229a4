#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/dxf_import_parameters.h"
#include "data/linear_parameters.h"
#include "data/rectangular_parameters.h"
#include "engines/nesting/true_shape_parameters.h"

// The technical parameters: one section per engine, two values for all
// engines and the DXF import values. Stored in "technical.xml" and as the
// technical_parameters section of project files.
struct t_technical_parameters {
    t_linear_parameters linear;
    t_rectangular_parameters rectangular;
    t_true_shape_parameters true_shape;
    int32_t price_per_what;             // price basis code, default 0
    int32_t round_to_fractional_index;  // fraction step 1/2^(index+1), 0 to 4, default 3
    t_dxf_import_parameters dxf;

    t_technical_parameters();

    // Appends price_per_what, round_to_fractional_index and the chosen
    // sections (rectangular, linear, then true_shape followed by dxf) to
    // `element` ("technical_parameters"). Always true.
    bool write_xml(pugi::xml_node element, bool with_linear, bool with_rectangular, bool with_true_shape) const;
    // Reads the two global values, the 2-D and 1-D sections from their child
    // elements (or, for older flat files, from `element` itself), and the true
    // shape and DXF sections only when their children exist. A
    // round_to_fractional_index outside 0..4 reads as 3. Always true.
    bool read_xml(pugi::xml_node element);

    // Rounds every size of the 1-D and 2-D sections up to the fraction step;
    // answers whether any changed.
    bool round_sizes_to_fraction();
    void reset_price_and_rounding();  // 0 and 3
};

// The fraction step index used when a stored one lies outside 0..4.
constexpr int32_t default_round_to_fractional_index = 3;

// 2^(index+1) for an index of 0..4 (2 to 32); 16 for any other index.
int64_t fraction_denominator(int32_t round_to_fractional_index);

// Writes <data><technical_parameters>...</technical_parameters></data> with
// the chosen sections under the "C" numeric locale; true when the file was
// written completely.
bool save_technical_parameters_file(const t_technical_parameters& parameters, const char* path, bool with_linear,
                                    bool with_rectangular, bool with_true_shape);

// Reads the record from a file; false, with the record untouched, when the
// file cannot be read or parsed or lacks data/technical_parameters.
bool load_technical_parameters_file(t_technical_parameters& parameters, const char* path);
