#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/own_string.h"

// The choices of a DXF export: what is drawn, in which units, the text height
// and the layers. Stored as "dxf_export_options" inside the interface
// settings.
struct t_dxf_export_options {
    uint8_t export_all_diagrams;
    uint8_t export_all_diagrams_in_one_file;
    uint8_t export_sheet_size;
    uint8_t export_sheet_label;
    uint8_t export_sheet;
    uint8_t export_sheet_quantity;
    uint8_t export_customer_name;
    uint8_t export_parts_size;
    uint8_t export_parts_label;
    int32_t measurement_unit;  // $INSUNITS 0 Unitless .. 6 Meters
    double font_height;        // drawing units, greater than 0
    t_string text_layer_name;
    t_string parts_layer_name;
    t_string sheet_layer_name;

    t_dxf_export_options();
    void set_defaults();

    bool write_xml(pugi::xml_node element) const;
    // Absent children: the size, sheet and quantity flags 1, the label and
    // all-diagrams flags 0, export_customer_name 1, unit 4, height 50, layers
    // "0". A unit outside 0..6 reads as 4 and a height that is not above 0 as
    // 50, the values a new record has.
    bool read_xml(pugi::xml_node element);
};

constexpr int32_t dxf_default_measurement_unit = 4;  // millimetres
constexpr double dxf_default_font_height = 50.0;
