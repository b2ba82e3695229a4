#pragma once

#include "data/dxf_export_options.h"
#include "data/sheet_result.h"
#include "drawing/dxf_writer.h"
#include "foundation/list.h"

// 2-D result layouts drawn into a DXF writer, in the layout's own
// coordinates (x along the sheet's length, y along its width, the sheet's
// corner at (0, 0)): the sheet as a rectangle with a text line above it, each
// piece as a rectangle with up to three text lines inside it, on the layers
// and with the text height of the options. The writer is neither cleared nor
// saved here.

// The factor every caller passes: the sheet text lies 0.2 text heights above
// the sheet's upper edge.
constexpr double dxf_sheet_text_factor = 1.2;

// One layout, every y moved up by `offset`.
void layout_to_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options,
                   double offset, double sheet_text_factor);

// One layout: units from the options, extents (0, 0, L, W).
void export_layout_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options);

// The layouts of a list (owned t_sheet_result pointers, null ones skipped),
// stacked from the bottom up, each 1.4 text heights above the one before;
// extents (0, 0, largest length, total height).
void export_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options);
