#pragma once

#include <cstdint>

// A part's colour as the data model stores it: red in the low byte, then
// green, then blue (red + 256 green + 65536 blue); the top byte stays 0.
constexpr int32_t encode_piece_colour(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<int32_t>(red) + 256 * static_cast<int32_t>(green) + 65536 * static_cast<int32_t>(blue);
}
