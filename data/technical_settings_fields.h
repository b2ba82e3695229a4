#pragma once

#include <cstdint>

#include "data/technical_parameters.h"
#include "foundation/own_string.h"

// The texts of the technical settings dialog, apart from its window: the
// four size fields and the rounding choice, how a record fills them, how
// they are checked on OK and how they go back into the record.
struct t_technical_settings_fields {
    // The size fields, top to bottom.
    enum {
        cutter_thickness = 0,
        minimal_break_size = 1,
        maximal_cut_length = 2,
        usable_size = 3,
        count = 4,
    };

    t_string texts[count];             // UTF-8, as typed
    int32_t round_to_fractional_index;  // the rounding choice, 0 (1/2) to 4 (1/32)

    t_technical_settings_fields();

    // The record's cutter thickness, minimal break width, maximal cut length
    // and minimal useful size as mixed-number texts, and its rounding index.
    // The minimal break length of the record is not shown.
    void from_record(const t_technical_parameters& record);

    // Each text parsed into its record field: the minimal break size into
    // both break fields. A text that does not parse (or is blank) leaves its
    // field as it was. The rounding index is taken when it lies in 0..4.
    // Nothing else of the record changes.
    void to_record(t_technical_parameters& record) const;
};

// What the check on OK found.
struct t_technical_settings_check {
    int refused_field;  // the first field refused, or -1 when all passed
    t_string message;   // "Invalid number: " and the refused text; empty when all passed
};

// The check on OK, field by field from the top with the rounding choice of
// the fields: an empty text becomes "0"; a text must read as a mixed number
// (or a decimal) not below 0 (within 1e-6). An accepted text is replaced by
// its normal form with a fraction rounded up to the chosen step. The first
// refused field stops the check: it and the fields below it keep their texts.
t_technical_settings_check check_technical_settings_fields(t_technical_settings_fields& fields);
