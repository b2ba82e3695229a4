// Nested sheets of the true-shape nester drawn into a DXF writer: the stock
// outline with its holes and every placed piece's outline with its holes
// (polygons as closed polylines with their arcs as bulges, circles as
// circles), in coordinates taken from the lower corner of the stock
// outline's box. The writer is neither cleared nor saved here.
#pragma once

#include "data/dxf_export_options.h"
#include "data/true_shape_sheet.h"
#include "drawing/dxf_writer.h"
#include "foundation/list.h"
#include "foundation/shape.h"

// Colours of the outlines (the DXF colour numbers 1 red and 5 blue).
constexpr int32_t dxf_colour_sheet_hole = 1;
constexpr int32_t dxf_colour_piece_hole = 5;

// An outline moved by (dx, dy): a polygon as a closed polyline whose arc
// edges keep their direction and take their angles from their end points
// about the arc's centre (an arc whose end points coincide is drawn as a
// straight edge), a circle as a circle. Nothing without outline.
void add_outline_dxf(t_dxf_writer& writer, const char* layer, int32_t colour, const t_simple_shape& shape,
                     double dx, double dy);

// One sheet, every y moved up by `offset`. With export_sheet set the stock
// outline (colour 0) and its holes (colour 1) go on the sheet layer. The
// sheet text (the label when export_sheet_label is set and it has one, the
// quantity with "x" when export_sheet_quantity is set, joined by ":") lies
// at x 0, (factor - 1) text heights above the sheet, whether export_sheet is
// set or not. Every piece's outline (colour 0) and holes (colour 5) go on
// the parts layer; pieces get no texts.
void true_shape_sheet_to_dxf(t_dxf_writer& writer, const t_true_shape_sheet& sheet,
                             const t_dxf_export_options& options, double offset, double sheet_text_factor);

// One sheet: units from the options, extents (0, 0, sheet length, sheet
// height).
void export_true_shape_sheet_dxf(t_dxf_writer& writer, const t_true_shape_sheet& sheet,
                                 const t_dxf_export_options& options);

// The sheets of the list (t_true_shape_sheet pointers, null ones skipped)
// from `offset` upwards, each 1.4 text heights above the one before; answers
// the offset above the last and raises `largest` to the longest sheet.
double stack_true_shape_sheets_dxf(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options,
                                   double offset, double& largest);

// The sheets stacked from the bottom up; units from the options, extents
// (0, 0, longest sheet, total height).
void export_true_shape_sheets_dxf(t_dxf_writer& writer, const t_list& sheets, const t_dxf_export_options& options);
