#pragma once

#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/radiobox.h>

// The language chooser of the first start: one radio box of the interface
// languages in three columns, "English" chosen at first, and OK. Its texts
// are fixed English texts, as no language has been chosen yet. The caller
// reads the choice from the radio box, whatever ended the dialog.
class t_choose_lang_window : public wxDialog {
public:
    t_choose_lang_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                         const wxIcon& icon);
    ~t_choose_lang_window() override;

    wxRadioBox* language_box;
};

extern t_choose_lang_window* g_choose_lang_window;
