/*
 * Builds the progress dialog: a horizontal gauge with range progress_gauge_range above a row
 * holding only Cancel, fitted to its contents. set_progress passes each value through
 * progress_gauge_value before it reaches the gauge.
 */
#include "gui/progress_dialog_window.h"

#include <wx/sizer.h>

#include "gui/dialog_model/progress_value.h"

t_progress_dialog_window* g_progress_dialog_window = nullptr;

t_progress_dialog_window::t_progress_dialog_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                                   const wxSize& size, long style, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, style, wxT("dialog"))
{
    if (icon.IsOk())
        SetIcon(icon);
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxCANCEL);
    gauge = new wxGauge(this, wxID_ANY, progress_gauge_range, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                        wxDefaultValidator, wxT("gauge"));
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    // The gauge takes the stretch factor, so it grows with the dialog.
    column->Add(gauge, 1, wxEXPAND, 0);
    // CreateStdDialogButtonSizer can return null, so the row is added only when one was made.
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, 0);
    SetSizerAndFit(column);
}

t_progress_dialog_window::~t_progress_dialog_window() {}

void t_progress_dialog_window::set_progress(int value)
{
    gauge->SetValue(progress_gauge_value(value));
}
