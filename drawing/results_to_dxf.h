// Every sheet of a run as DXF: the nested sheets of the true-shape nester
// and the 2-D layouts of the sheet optimiser, stacked in one drawing or one
// file each.
#pragma once

#include "data/dxf_export_options.h"
#include "drawing/dxf_writer.h"
#include "foundation/list.h"
#include "foundation/own_string.h"

// The nested sheets (t_true_shape_sheet pointers) and then the layouts
// (t_sheet_result pointers) stacked from the bottom up, each 1.4 text heights
// above the one before; units from the options, extents (0, 0, the longest,
// total height). Null items are skipped. The writer is neither cleared nor
// saved.
void export_all_sheets_dxf(t_dxf_writer& writer, const t_list& true_shape_sheets, const t_list& layouts,
                           const t_dxf_export_options& options);

// With export_all_diagrams_in_one_file set: everything in one drawing saved
// as the base name followed by ".dxf". Otherwise one file per nested sheet
// and then per layout, named by the base name, "_", its number counted from
// 1 and ".dxf"; nothing is written when there is no sheet at all. False at
// the first file that cannot be written, whose name then goes to
// `failed_path` when given.
bool save_results_dxf(const char* base_name, const t_list& true_shape_sheets, const t_list& layouts,
                      const t_dxf_export_options& options, t_string* failed_path = nullptr);
