// The message boxes of the commands that read and write files: a file not
// read, a file not written, and a file holding what the window does not keep.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

struct t_content_not_kept;

// "Error loading file." and the path, in an error box.
void report_not_read(wxWindow* parent, const wxString& path);

// The "cannot save" text, ": " and the path, in an error box.
void report_not_written(wxWindow* parent, const wxString& path);

// An "Info" box naming the file and what of it the window does not keep;
// nothing when it keeps everything.
void report_content_not_kept(wxWindow* parent, const wxString& path, const t_content_not_kept& content);
