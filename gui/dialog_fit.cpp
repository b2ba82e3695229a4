/*
 * Fits a dialog to its sizer's contents before layout; a dialog without a sizer is left as it is.
 */
#include "gui/dialog_fit.h"

#include <algorithm>

#include <wx/sizer.h>

void fit_dialog_to_contents(wxDialog& dialog, const wxSize& minimum)
{
    wxSizer* sizer = dialog.GetSizer();
    if (sizer == nullptr)
        return;
    const wxSize contents = sizer->ComputeFittingWindowSize(&dialog);
    // Example: contents 300x180 and minimum -1x200 give a size of 300x200.
    const wxSize size(std::max({contents.x, minimum.x, 0}), std::max({contents.y, minimum.y, 0}));
    dialog.SetMinSize(contents);
    dialog.SetSize(size);
    dialog.Layout();
}
