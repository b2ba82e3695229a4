#ifndef TREVALO_ENGINES_SHEET_PATTERN_GENERATION_H
#define TREVALO_ENGINES_SHEET_PATTERN_GENERATION_H

#include "engines/sheet/sheet_layout_set.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_pattern.h"
#include "engines/sheet/sheet_stock.h"
#include "foundation/list.h"

#include <cstdint>

// Solving a whole run by cutting patterns: equal parts form part types and
// equal sheets stock types; every part type gets a homogeneous pattern (a
// grid of that part on one sheet); a linear programme gives each pattern a
// number of repetitions that covers the demand at the lowest sheet price;
// the repetitions, rounded down, become result layouts; what is left is
// handled again the same way.
//
// Inside this code the sizes of the part and stock types are the real sizes
// increased by the kerf ct, so that k parts with their kerfs fit into a sheet
// with one extra kerf; the layouts themselves are in real sizes.

// Solves a run by patterns. parts and stock are the run's working arrays
// (equal parts and equal sheets next to each other); the set must have been
// reset with num_parts and num_stocks covering the part and sheet indices.
// Layouts are appended to the set, each a copy of a pattern's layout on the
// next unused sheet of its stock type, its pieces given the next parts of
// their types (index and user data); the set's maps and totals follow.
// leftover_parts and leftover_stock receive (appended, not owned) pointers to
// the parts and sheets that no layout uses, each once, type by type.
// maximal_cut_length 0 means no limit; a negative ct counts as 0.
void run_pattern_generation(t_sheet_layout_set& set, t_sheet_part* parts, int32_t num_parts, t_sheet_stock* stock,
                            int32_t num_stock, int32_t ct, int32_t minimal_break_length,
                            int32_t minimal_break_width, int32_t maximal_cut_length, t_list& leftover_parts,
                            t_list& leftover_stock);

// One homogeneous pattern per part type (sizes already increased by ct):
// on the first stock type, in list order, that has sheets left, is large
// enough, lets the part lie unturned under the grain rules and gives at
// least one piece, nx columns x ny rows with
//   nx = (L - left - max(right, minimal break length)) / l,
//   ny = (W - top - max(bottom, minimal break width)) / w,
// holding min(quantity, nx x ny) pieces. The layout fills horizontal strips
// from the top-left trim corner, or vertical strips when a maximal cut length
// is set that is shorter than the sheet's length but not than its width. A
// sheet on which the saw could not make the cuts (the limit shorter than both
// sides, or some cut of the grid longer than the limit) gets no pattern.
// unused_length holds the sheet area. Patterns are appended to the list.
void make_homogeneous_patterns(const t_sheet_part_type* part_types, int32_t num_part_types,
                               const t_sheet_stock_type* stock_types, int32_t num_stock_types, int32_t ct,
                               int32_t minimal_break_length, int32_t minimal_break_width,
                               int32_t maximal_cut_length, t_list& patterns);

// Makes the homogeneous patterns and solves the covering programme: one row
// per part type (demand = its quantity, or 0 for a type that no pattern
// holds), one column per pattern (cost = its stock type's price). Every
// pattern that is basic with a value above 1e-6 gets that value as its
// repetitions; the others keep 0. False when there is no pattern or the
// programme cannot be solved.
bool select_patterns_by_lp(const t_sheet_part_type* part_types, int32_t num_part_types,
                           const t_sheet_stock_type* stock_types, int32_t num_stock_types, t_list& patterns,
                           int32_t ct, int32_t minimal_break_length, int32_t minimal_break_width,
                           int32_t maximal_cut_length);

// One pattern per layout of the list (t_sheet_layout*): its quantities count
// the pieces by their part's type (part_map by the part index), each piece
// then naming its type in part_index (-1 when the map knows no type);
// unused_length = the layout's waste_surface, utilized_part_length = its
// covered area, stock_index = stock_map[index_repository] (-1 outside the
// map). The pattern takes the layout over and the list entry is cleared.
void collect_patterns_from_layouts(t_list& patterns, t_list& layouts, const int32_t* part_map,
                                   int32_t part_map_size, int32_t num_part_types, const int32_t* stock_map,
                                   int32_t stock_map_size);

#endif
