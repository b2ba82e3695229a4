#pragma once

#include <wx/icon.h>

// The program's 32 x 32 picture (XPM): a board cut into coloured pieces along
// guillotine cuts. The main window's icon and the dialogs' icons are built
// from it.
extern const char* const app_icon_picture[];

// A new icon from the picture.
wxIcon make_app_icon();
