#pragma once

#include <string>

// The text height of a DXF export as the options dialog shows and reads it,
// with the numeric conventions in force (the user's).

// A whole height as an integer ("20"), any other in its shortest exact form
// ("12.5", "0.25"), a large one without an exponent ("10000000000").
std::string dxf_font_height_text(double height);

// How a typed height is taken.
enum class t_dxf_font_height_check { accepted, not_a_number, not_above_zero };

// Reads a typed height: blanks around it are ignored; an empty text, a text
// that is not wholly a number and a height that is not finite ("nan", "inf")
// are not a number; 0 and below are refused too. `height` gets the value only
// when it is accepted.
t_dxf_font_height_check check_dxf_font_height(const char* text, double& height);
