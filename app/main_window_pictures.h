#pragma once

// The pictures of the main window, as XPM images. The small ones are 16 x 16,
// the others 32 x 32; all have a transparent background.

// A green play triangle (Start). 32 x 32, 3 colours.
extern const char* const start_picture[];
// A folder holding a sheet (Project). 32 x 32, 5 colours.
extern const char* const project_picture[];
// A saw blade (Technical settings). 32 x 32, 4 colours.
extern const char* const technical_settings_picture[];
// A screen with a window on it (Interface settings). 32 x 32, 5 colours.
extern const char* const interface_settings_picture[];
// An information sign (About). 32 x 32, 3 colours.
extern const char* const about_picture[];
// A circle with a downward arrow (Check updates). 32 x 32, 3 colours.
extern const char* const check_updates_picture[];
// An open folder (image 1: Load, Load and append). 16 x 16, 4 colours.
extern const char* const open_small_picture[];
// A floppy disk (image 2: Save, Save as). 16 x 16, 5 colours.
extern const char* const save_small_picture[];
// A sheet crossed out (image 3: Clear). 16 x 16, 4 colours.
extern const char* const clear_small_picture[];
// A printer (image 4: Print). 16 x 16, 4 colours.
extern const char* const print_small_picture[];
// A tag (image 5: Labels). 16 x 16, 4 colours.
extern const char* const label_small_picture[];
// Bars of falling length and an arrow (image 6: Sort). 16 x 16, 3 colours.
extern const char* const sort_small_picture[];
// A floppy disk (saving the layout as a picture). 32 x 32, 5 colours.
extern const char* const save_picture_picture[];
// A sheet with a table (CSV export). 32 x 32, 4 colours.
extern const char* const export_csv_picture[];
// A sheet with a drawing (DXF export). 32 x 32, 5 colours.
extern const char* const export_dxf_picture[];
// A printer (image 7: Print and Preview of the layouts). 32 x 32, 5 colours.
extern const char* const print_layouts_picture[];
// A bar chart (Statistics). 32 x 32, 5 colours.
extern const char* const statistics_picture[];
// A board with its pieces (Original). 16 x 16, 3 colours.
extern const char* const original_picture[];
// A red cross (image 8: Delete piece, Delete cut). 16 x 16, 2 colours.
extern const char* const delete_picture[];
// A green plus (Insert piece). 16 x 16, 2 colours.
extern const char* const insert_piece_picture[];
// A double arrow (Change cut direction). 16 x 16, 2 colours.
extern const char* const change_direction_picture[];
// A table (the Data page). 16 x 16, 2 colours.
extern const char* const data_page_picture[];
// A board cut in three (the Results page). 16 x 16, 2 colours.
extern const char* const results_page_picture[];
// A green check mark on a pale disc, shaded (Accept). 32 x 32, 256 colours.
extern const char* const accept_picture[];
// An arrow turning back, shaded in 79 tones (Undo Accept). 32 x 32, 80 colours.
extern const char* const undo_picture[];
