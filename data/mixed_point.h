#pragma once

#include "foundation/mixed_number.h"

// The corner point of the 2-D result records.
struct t_mixed_point {
    t_mixed_number x;
    t_mixed_number y;

    t_mixed_point();

    // Both coordinates equal within 1e-6.
    bool operator==(const t_mixed_point& other) const;
    bool operator!=(const t_mixed_point& other) const;
};
