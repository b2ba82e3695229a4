#pragma once

#include <cstdint>

// The progress gauge runs from 0 to 99 and starts again: it shows activity,
// not a share of the work. The value handed in is a counter (or the counter
// modulo 100) that may have wrapped below zero; every value is brought into
// 0..99 by the floor modulo, so the gauge keeps moving on either side of a
// wrap and never gets a value outside its range.
constexpr int32_t progress_gauge_range = 100;

constexpr int32_t progress_gauge_value(int32_t value)
{
    int32_t rest = value % progress_gauge_range;
    return rest < 0 ? rest + progress_gauge_range : rest;
}
