#pragma once

#include <string>
#include <vector>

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

// "<length>x<width>", each as mixed-number text.
std::string dxf_size_text(const t_mixed_number& length, const t_mixed_number& width);
// The text line of a sheet: its size (when export_sheet_size is set and the
// size text is not empty), its label (export_sheet_label, when not empty)
// and the quantity with "x" (export_sheet_quantity), joined by ":".
std::string dxf_sheet_text(const std::string& size, const t_string& label, int32_t quantity,
                           const t_dxf_export_options& options);
// The text lines of a piece: its size (export_parts_size), its label
// (export_parts_label, when not empty) and its customer
// (export_customer_name, when not empty).
std::vector<std::string> dxf_piece_lines(const std::string& size, const t_string& label, const t_string& customer,
                                         const t_dxf_export_options& options);
// Up to three lines starting at x on the text layer, placed about `middle`:
// one line half a text height below it, two lines 1.2 and three lines 1.1
// text heights apart. `width` goes to the texts' width field.
void add_piece_lines_dxf(t_dxf_writer& writer, const t_dxf_export_options& options,
                         const std::vector<std::string>& lines, double x, double middle, double width);

// One layout, every y moved up by `offset`.
void layout_to_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options,
                   double offset, double sheet_text_factor);

// One layout: units from the options, extents (0, 0, L, W).
void export_layout_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options);

// The layouts of the list (t_sheet_result pointers, null ones skipped) from
// `offset` upwards, each 1.4 text heights above the one before; answers the
// offset above the last and raises `largest` to the longest board.
double stack_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options,
                         double offset, double& largest);

// The layouts of a list (owned t_sheet_result pointers, null ones skipped),
// stacked from the bottom up, each 1.4 text heights above the one before;
// extents (0, 0, largest length, total height).
void export_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options);
