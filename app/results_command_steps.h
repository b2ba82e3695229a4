#pragma once

#include <cstdint>

#include <wx/string.h>

// Small steps of the results page's commands that need no window: picture
// sizes and file names.

// The largest picture width written, in pixels.
constexpr int32_t k_max_picture_width = 16384;

// The width of a picture `height` pixels high of a board `length` x `width`:
// height x length / width, truncated, kept within 1..k_max_picture_width.
// 0 when no picture can be made: a height below 1, a board width of 0 or
// less, or a ratio that is not a finite positive number.
int32_t picture_width(int32_t height, double board_length, double board_width);

// `path` as it is when its file name has an extension, else with
// "." + `extension` (nothing when `extension` is empty).
wxString path_with_extension(const wxString& path, const wxString& extension);

// The file of layout `number` when every layout goes into its own file:
// "plan.dxf" -> "plan(3).dxf", "plan" -> "plan(3)", in the same folder.
wxString numbered_file_path(const wxString& path, int32_t number);

