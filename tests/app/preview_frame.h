// The print preview frame that a command left open.
#ifndef TREVALO_TESTS_APP_PREVIEW_FRAME_H
#define TREVALO_TESTS_APP_PREVIEW_FRAME_H

#include <wx/prntbase.h>

#include "support_wx/wx_app_harness.h"

// The open preview frame, null when there is none.
inline wxPreviewFrame* open_preview_frame()
{
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (wxPreviewFrame* candidate = dynamic_cast<wxPreviewFrame*>(top))
            frame = candidate;
    return frame;
}

// Closes it and waits until it is gone.
inline void close_preview_frame(wxPreviewFrame* frame)
{
    frame->Close(true);
    run_events_until([] { return open_preview_frame() == nullptr; });
}

#endif
