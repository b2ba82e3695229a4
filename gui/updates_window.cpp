/*
 * A modal dialog with two version lines and a Download button that hands download_address to
 * launch_browser. Both lines are padded to 46 characters at construction, and the dialog is fitted
 * to them. That fitted size becomes the nominal size that every later showing refits from. Each
 * showing relabels the button from the interface texts.
 */
#include "gui/updates_window.h"

#include <wx/sizer.h>

#include "gui/browser_launch.h"
#include "gui/dialog_fit.h"
#include "lang/ui_text.h"

namespace {

// The lines are made 46 characters wide; the window keeps at least the
// width they give it, however short the version texts written later.
wxString padded(const wxString& text)
{
    wxString line = text;
    // For example, "Current version" has 15 characters and gets 31 spaces added on the right.
    // Texts of 46 characters or more are left as they are.
    if (line.length() < 46)
        line.Pad(46 - line.length(), wxT(' '));
    return line;
}

}  // namespace

t_updates_window::t_updates_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                   const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog")),
      nominal_size(size)
{
    SetIcon(icon);
    current_version_line =
        new wxStaticText(this, wxID_ANY, padded(wxT("Current version")), wxDefaultPosition, wxDefaultSize, 0);
    new_version_line =
        new wxStaticText(this, wxID_ANY, padded(wxT("New version")), wxDefaultPosition, wxDefaultSize, 0);
    // The new version line is drawn in pure red.
    new_version_line->SetForegroundColour(wxColour(255, 0, 0));
    download_button = new wxButton(this, wxID_ANY, wxT("Download"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, wxT("button"));
    download_button->Bind(wxEVT_BUTTON, &t_updates_window::on_download_clicked, this);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* item : {static_cast<wxWindow*>(current_version_line), static_cast<wxWindow*>(new_version_line),
                           static_cast<wxWindow*>(download_button)})
        top->Add(item, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    // Fitting here, before any showing, measures the padded English lines. Reading GetSize
    // afterwards replaces the size passed in as the nominal size.
    fit_dialog_to_contents(*this, size);
    nominal_size = GetSize();

    Bind(wxEVT_SHOW, &t_updates_window::on_show, this);
}

t_updates_window::~t_updates_window() = default;

void t_updates_window::set_labels()
{
    download_button->SetLabel(wxString::FromUTF8(ui_text(547)));
}

void t_updates_window::on_show(wxShowEvent& event)
{
    if (event.IsShown()) {
        set_labels();
        fit_dialog_to_contents(*this, nominal_size);
    }
    event.Skip();
}

void t_updates_window::on_download_clicked(wxCommandEvent&)
{
    // The address is read at click time, so the value set by the latest update check is the one
    // used.
    launch_browser(download_address);
}
