#pragma once

#include <cstdint>

#include "data/save_load_options.h"

// The four section boxes of the project options dialog (parts, stock,
// parameters, results), apart from its window: which are enabled and which
// ticked, and the Results rule that keeps results together with the data
// they were computed from.
struct t_project_sections_choice {
    enum {
        parts = 0,
        stock = 1,
        parameters = 2,
        results = 3,
        count = 4,
    };

    struct t_box {
        uint8_t enabled;
        uint8_t ticked;
    };

    t_box boxes[count];

    t_project_sections_choice();  // every box enabled and ticked

    // Each box enabled and ticked exactly when its section is available
    // (bytes 8 to 11 of the record); all 16 bytes of the record are copied
    // into g_save_load_options; then the Results rule.
    void set_options(const t_save_load_options& options);
    // Bytes 0 to 3 become 1 or 0 as the four boxes are ticked; no other byte
    // changes.
    void get_options(t_save_load_options& options) const;
    // Ticks the four boxes from bytes 0 to 3.
    void set_ticks(const t_save_load_options& options);

    // The Results rule. Results ticked: parts, stock and parameters are
    // ticked when enabled and unticked when disabled, then all three are
    // disabled. Results not ticked: each of the three is enabled exactly when
    // g_save_load_options says its section is available; ticks stay.
    void apply_results_rule();
};
