#pragma once

#include <cstdint>

// The section flags of the project commands. Bytes 0 to 3: the sections chosen
// for a load or save (parts, stock, parameters, results). Bytes 8 to 11: the
// same four sections as found in a file by the probe; bytes 12 to 15: further
// sections found by the probe (products, materials of sheets and bars, extra
// components, edge bands). Bytes 4 to 7 are always 0.
struct t_save_load_options {
    uint8_t flags[16];

    enum {
        parts = 0,
        stock = 1,
        parameters = 2,
        results = 3,
        found_parts = 8,
        found_stock = 9,
        found_parameters = 10,
        found_results = 11,
        found_products = 12,
        found_materials = 13,
        found_extra_components = 14,
        found_edge_bands = 15,
    };

    t_save_load_options() { set_defaults(); }

    // Bytes 0 to 3 and 8 to 11 set to 1, the others 0.
    void set_defaults();
};

// The options of the project commands, set to their defaults before the
// program starts.
extern t_save_load_options g_save_load_options;
