#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/radiobox.h>

// Asks how each layout is placed on the printed page. The choice index is
// the print direction: 0 as it is, 1 rotated, 2 automatic (the orientation
// with the larger picture). The texts are those of the language active when
// the dialog is made; later showings keep them and the last choice.
class t_print_direction_selector_window : public wxDialog {
public:
    t_print_direction_selector_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                      const wxSize& size, const wxIcon& icon);
    ~t_print_direction_selector_window() override;

    int32_t get_direction() const;

    wxRadioBox* direction_box;
};

extern t_print_direction_selector_window* g_print_direction_selector_window;
