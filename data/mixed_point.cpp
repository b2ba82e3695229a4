/*
 * Compares the 2-D corner points: both coordinates must be equal under t_mixed_number's
 * comparison.
 */
#include "data/mixed_point.h"

t_mixed_point::t_mixed_point() {}

bool t_mixed_point::operator==(const t_mixed_point& other) const { return x == other.x && y == other.y; }

bool t_mixed_point::operator!=(const t_mixed_point& other) const { return !(*this == other); }
