// Display lists of free-form outlines: one outline with its holes, an
// editable set of outlines with its selection, and a nested sheet of the
// true-shape nester with its pieces.
#pragma once

#include "data/interface_settings_data.h"
#include "data/true_shape_sheet.h"
#include "drawing/drawing.h"
#include "foundation/bounding_box.h"
#include "foundation/shape.h"
#include "foundation/shape_set.h"

// The box of an outline, arcs included, computed on a copy so that the
// shape's stored box is neither read nor changed; empty without outline.
t_bounding_box true_shape_outline_box(const t_simple_shape& shape);

// Adds the outline to the layer as a circle item when it is a circle, else
// as a polygon item; nothing without outline.
void add_true_shape_outline(t_drawing& drawing, int32_t layer, const t_simple_shape& shape, int32_t pen_colour,
                            int32_t fill_colour, int32_t fill_kind);

// When the shape has a main outline: layer "first layer" with the main
// outline, then every hole, black and unfilled; then the bounds. Nothing
// otherwise.
void build_true_shape_outline_drawing(const t_shape& shape, t_drawing& drawing);

// When the set has items: layer "first layer" with every item's outline,
// unfilled, red for the current item, green for a selected one, black
// otherwise; then the bounds.
void build_shape_set_drawing(const t_shape_set& set, t_drawing& drawing);

// Layer "sheet" with the stock outline. With show_color_pieces_2d set, the
// layers "p#i" and "h#i" for every nesting level i from 0 to the deepest
// piece's inside_other_part, then "sheet_holes": each piece filled in its
// colour on its level's p layer, its holes white with a blue outline on the
// level's h layer, the sheet's holes white with a red outline. Without it
// everything goes on "sheet": pieces black and unfilled, their holes blue
// and unfilled, the sheet's holes red and filled white. Then the bounds.
void build_true_shape_sheet_drawing(const t_true_shape_sheet& sheet, t_drawing& drawing,
                                    const t_interface_settings_data& settings);
