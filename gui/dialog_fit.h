#pragma once

#include <wx/dialog.h>

// Sizes a dialog so that its sizer's contents fit, never smaller than
// `minimum` (the size the dialog was made with; -1 parts count as 0), and
// makes that its minimum size, so nothing is cut off when the toolkit's
// controls are larger than the dialog's nominal size.
void fit_dialog_to_contents(wxDialog& dialog, const wxSize& minimum);
