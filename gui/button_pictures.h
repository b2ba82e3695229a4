#pragma once

// The small pictures of the project selector's buttons: 16 x 16 pixels in
// XPM form, a few colours and a transparent background, kept in the
// program so that no icon theme is needed.

// An open folder (the Open button).
extern const char* const project_open_picture_xpm[];
// A floppy disk (the two Save buttons).
extern const char* const project_save_picture_xpm[];
