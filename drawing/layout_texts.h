// The annotations of a 2-D result layout in its display list: the board's
// length above it and its width left of it, the header (quantity and the
// share of the board covered by pieces, then the board label), the texts of
// the pieces and the sizes of the wastes. Every text is measured by the
// device that will draw it and placed only where it fits.
#pragma once

#include <cstdint>

#include "data/font_info.h"
#include "data/interface_settings_data.h"
#include "data/sheet_result.h"
#include "data/true_shape_sheet.h"
#include "drawing/drawing.h"
#include "drawing/text_measurer.h"
#include "foundation/own_string.h"

// Adds the texts to the drawing's first layer, after build_layout_drawing.
// area_width x area_height is the drawing area in pixels, margin the free
// border kept around the drawing (pixels), zoom_ratio the view's zoom over
// its base zoom (1 when printing; a ratio that is not positive and finite
// counts as 1), font_scale the factor of the font's point size (1 on screen).
// Reads show_info_2d of the options.
void add_layout_texts(t_text_measurer& measurer, const t_sheet_result& layout, t_drawing& drawing,
                      const t_interface_settings_data& options, const t_font_info& font, int32_t area_width,
                      double zoom_ratio, double font_scale, int32_t area_height, int32_t margin);

// "Quantity=<q>; Area of utilized parts=<u>%", then two blanks and the board
// label when it has one (the two names from the UI text table). u is the
// share of the board covered by pieces in percent, cut (not rounded) to three
// decimals; a board without area shows 0.000.
t_string layout_header_text(const t_sheet_result& layout);

// The same header for a nested sheet: its quantity, its covered share
// (area_covered, a fraction of the sheet) and its label.
t_string true_shape_sheet_header_text(const t_true_shape_sheet& sheet);

// Adds the header of a nested sheet to the drawing's first layer, measured
// at the drawing's own fit scale (as add_layout_texts measures): centred
// with its top at the upper edge of the stock outline's box when that box is
// at least as long as it is high, else centred right of the box reading
// upwards. No other text; nothing for a sheet without outline.
void add_true_shape_sheet_header(t_text_measurer& measurer, const t_true_shape_sheet& sheet, t_drawing& drawing,
                                 const t_font_info& font, int32_t area_width, int32_t area_height,
                                 double zoom_ratio, double font_scale, int32_t margin);
