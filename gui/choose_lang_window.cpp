#include "gui/choose_lang_window.h"

#include <wx/sizer.h>

#include "data/interface_language_names.h"
#include "gui/dialog_fit.h"

t_choose_lang_window* g_choose_lang_window = nullptr;

t_choose_lang_window::t_choose_lang_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                           const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE)
{
    SetIcon(icon);
    wxArrayString names;
    for (const char* name : interface_language_names)
        names.Add(wxString::FromUTF8(name));
    language_box = new wxRadioBox(this, wxID_ANY, wxT("Language"), wxDefaultPosition, wxDefaultSize, names, 3,
                                  wxRA_SPECIFY_COLS);
    language_box->SetSelection(interface_language_english);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(language_box, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 10);
    SetSizer(top);
    fit_dialog_to_contents(*this, size);

    // GTK measures a radio box of many items only once it is realised, and
    // then still one row short: the size computed here leaves the last row
    // outside the box and squeezes the OK button. Fit again once the dialog
    // is on the screen.
    Bind(wxEVT_SHOW, [this, size](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        CallAfter([this, size]() {
            // The box is still one row short of its items: give it that row.
            language_box->InvalidateBestSize();
            const wxSize best = language_box->GetBestSize();
            language_box->SetMinSize(wxSize(best.x, best.y + language_box->GetCharHeight() + 8));
            fit_dialog_to_contents(*this, size);
            CentreOnParent();
        });
    });
}

t_choose_lang_window::~t_choose_lang_window() = default;
