/*
 * Formats a DXF text height for the options dialog and reads a typed height back, trimming blanks
 * and sorting the input into three outcomes.
 */
#include "drawing/dxf_font_height.h"

#include <cmath>
#include <cstdio>

#include "foundation/number_text.h"
#include "foundation/round_trip_text.h"

std::string dxf_font_height_text(double height)
{
    // Only whole values below 1e15 in magnitude take the "%.0f" path, so 20.0 gives "20"; 12.5
    // falls through to the round-trip form.
    if (std::isfinite(height) && std::fabs(height) < 1e15 && height == std::trunc(height)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", height);
        return buffer;
    }
    return double_to_round_trip_text(height).c_str();
}

t_dxf_font_height_check check_dxf_font_height(const char* text, double& height)
{
    if (text == nullptr)
        return t_dxf_font_height_check::not_a_number;
    std::string trimmed(text);
    const char* blanks = " \t\r\n";
    trimmed.erase(0, trimmed.find_first_not_of(blanks) == std::string::npos ? trimmed.size()
                                                                              : trimmed.find_first_not_of(blanks));
    // On an all-blank text the first erase already emptied the string, and npos + 1 wraps to 0, so
    // this erase does nothing.
    trimmed.erase(trimmed.find_last_not_of(blanks) + 1);
    double value = 0;
    if (trimmed.empty() || !parse_double_strict(trimmed.c_str(), value) || !std::isfinite(value))
        return t_dxf_font_height_check::not_a_number;
    if (value <= 0)
        return t_dxf_font_height_check::not_above_zero;
    height = value;
    return t_dxf_font_height_check::accepted;
}
