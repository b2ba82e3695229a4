#pragma once

#include <cstdint>

#include <pugixml.hpp>

// The DXF import values of the technical parameters.
struct t_dxf_import_parameters {
    uint8_t allow_mix_layers;  // flag
    double linking_distance;

    t_dxf_import_parameters() { set_defaults(); }
    void set_defaults();  // 1 and 0.01

    // Children linking_distance ("%lf") and allow_mix_layers ("%d").
    bool write_xml(pugi::xml_node element) const;
    // Missing keys: linking_distance 0.01, allow_mix_layers 1.
    bool read_xml(pugi::xml_node element);
};
