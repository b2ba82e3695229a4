#pragma once

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/icon.h>

// The small modal dialog shown while an optimisation runs: a gauge that the
// main window's timer moves and a Cancel button. Cancel, Escape and a close
// requested by the program all end the modal loop with wxID_CANCEL.
class t_progress_dialog_window : public wxDialog {
public:
    t_progress_dialog_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                             long style, const wxIcon& icon);
    ~t_progress_dialog_window() override;

    // Moves the gauge. The value is brought into 0..99 first, so a counter
    // that has wrapped below zero never reaches the gauge as it is.
    void set_progress(int value);

    wxGauge* gauge;
};

extern t_progress_dialog_window* g_progress_dialog_window;
