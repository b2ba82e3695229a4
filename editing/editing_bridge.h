// The editing bridge: connects the layout shown on the results page (a
// t_sheet_result of the project's 2-D results, sizes as mixed numbers) with
// the layout editing engine g_layout_editor, which works in integers.
//
// Before every edit the shown layout is copied into the engine, scaled to
// integers by a power of ten computed for that layout (stored in
// g_layout_view.editor_scale and editor_decimals); the engine's change
// callback writes the cuts, the wastes and the moved or inserted piece back,
// divided by the same factor. Every edit takes the layout's figures out of
// the project's 2-D material statistics (in the callback) and puts the new
// ones back once it is complete.
//
// The main window's steps for the drawing's commands live here as plain
// functions too: the right click on a cut, delete cut, change cut direction
// and the drop of a dragged piece.
#ifndef TREVALO_EDITING_EDITING_BRIDGE_H
#define TREVALO_EDITING_EDITING_BRIDGE_H

#include <cstdint>

struct t_sheet_result;
struct t_part;
struct t_placed_part;

// Results of insert_piece_into_layout.
constexpr int32_t insert_piece_done = 0;
constexpr int32_t insert_piece_not_scalable = 5;
constexpr int32_t insert_piece_does_not_fit = 6;
constexpr int32_t insert_piece_mode_refused = 7;

// Copies the layout into g_layout_editor: free insertion, the board's size
// with its trims, the rectangular parameters (minimal break length included)
// and the pieces (row_index as user data), wastes and cuts, all scaled by the
// layout's own factor, which it stores in g_layout_view; installs the change
// callback. The factor is the smallest power of ten that makes every value
// loaded an integer (sizes, positions, the cuts' own thicknesses and the
// parameters), so a load and write-back moves nothing. Loads nothing and
// answers false while a run is active, without the project, the engine or a
// layout, or when the layout's values cannot be made integers within the
// engine's range.
bool load_layout_into_editor(t_sheet_result* layout);

// The engine's change callback (user value: the shown layout): takes the
// layout out of the 2-D material statistics and writes the engine's cuts and
// wastes (with cut_length, waste_surface as the wastes' total and
// garbage_waste) and the piece of the edit in progress back into it.
void on_layout_changed(int64_t user_data);

// "Delete piece": removes g_layout_view.clicked_piece_index from the layout
// and takes the layout's quantity off its part in the parts list, removing
// the part's row when nothing is left (the pieces of every 2-D layout then
// name their rows anew). Answers the part's row and its new quantity; -1
// (quantity untouched) when the piece names no row of the parts list (the
// piece is removed all the same) or when nothing could be removed.
int32_t remove_piece_from_layout(t_sheet_result* layout, int32_t& quantity);

// "Insert piece": puts the part (from the insert piece dialog; completed here
// with the layout's quantity, material and grain) into the waste
// g_layout_view.clicked_waste_index and adds it to the parts list (an equal
// part or a new row, given in row). The piece is cut at the part's size less
// its edge bands and plus its grinding where the parameters ask for it, and
// the layout's covered area grows by that size. Answers one of the
// insert_piece_ codes; only insert_piece_done changes the layout and the
// parts list.
int32_t insert_piece_into_layout(t_sheet_result* layout, t_part& part, int32_t& row);

// Takes piece index out of the layout as "Delete piece" does, without
// touching the parts list: the engine removes it, the layout's last piece
// takes its place, the covered area, the cost and the statistics follow.
// Gives the piece taken; false (nothing changed) for an index that names no
// piece or a layout that cannot be loaded.
bool take_piece_from_layout(t_sheet_result* layout, int32_t index, t_placed_part& piece);

// Puts a placed piece (taken from a layout) into the layout at the pixel
// position of the drawing (its smaller corner there), with its own length
// and width, or turned (its manually_rotated flag flipped) where that does
// not fit and the piece may turn: not when its allow_rotation is not 1 and
// both the piece and the board have a grain. The new last piece of the
// layout is a copy of the piece at its place, its rotated flag turned with
// it; the parts list is not touched. Answers the insert_piece_ codes.
int32_t put_piece_into_layout(t_sheet_result* layout, t_placed_part& piece, int32_t pixel_x, int32_t pixel_y);

// The right click on cut cut_index at (x, y) in layout units: loads the
// layout and answers which of the two cut commands the popup offers. The
// engine keeps the layout and the point for the command chosen.
void ask_cut_commands(t_sheet_result* layout, int32_t cut_index, double x, double y, uint8_t& can_delete,
                      uint8_t& can_change_direction);
// The two cut commands on the layout as loaded at the right click; each puts
// the layout's new figures back into the statistics.
void delete_clicked_cut(t_sheet_result* layout);
void change_clicked_cut_direction(t_sheet_result* layout);

// The left press on piece piece_index: loads the layout for the drag.
bool begin_piece_drag(t_sheet_result* layout, int32_t piece_index);
// The release: moves the dragged piece to the target rectangle (layout
// units) with the given rotated flag; on success the layout's figures go
// back into the statistics and the shown piece takes the flag. Answers
// whether the piece moved.
bool drop_dragged_piece(t_sheet_result* layout, double x1, double y1, double x2, double y2, uint8_t rotated);


#endif
