#pragma once

#include <wx/font.h>

#include "data/font_info.h"

// Conversions between font records and toolkit fonts. Point sizes handed to
// the toolkit are kept within 1..font_point_size_limit, so an absurd record
// never reaches the font machinery.
constexpr int font_point_size_limit = 10000;

// Sets `font` from the record: normal style and weight, the record's size, not
// underlined, the record's face (UTF-8); then bold and italic as the record
// says.
void font_info_to_wx_font(wxFont& font, const t_font_info& record);
// The same with the point size multiplied by `scale` and truncated.
void font_info_to_wx_font_scaled(wxFont& font, const t_font_info& record, double scale);
// Fills the record from the font: size, face (a new UTF-8 copy), bold when the
// weight is exactly bold, italic when the style is exactly italic. A font
// that is not valid leaves the record as it was.
void wx_font_to_font_info(const wxFont& font, t_font_info& record);

// Whether the record gives a usable font: a face that is not empty, installed
// on this system, and a valid toolkit font built from it.
bool font_info_is_usable(const t_font_info& record);

// Repairs a record whose face is empty or unusable: an unusable face takes the
// face and size of the system's default GUI font with bold and italic cleared;
// an empty face takes them with bold and italic kept. If the record is still
// not usable it takes the face and size of "Times New Roman" 12.
void validate_font_info(t_font_info& record);
