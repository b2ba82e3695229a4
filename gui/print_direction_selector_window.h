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

    // Title, box label and the three choices from the UI texts of the
    // current language; the dialog is fitted to them.
    void relabel();
    // For a showing (not a hiding): relabels and selects "As it is". Not
    // bound: the print commands keep the texts of the first print and the
    // last choice; a caller that wants every showing to start afresh binds
    // it to the dialog's show event.
    void on_show(wxShowEvent& event);

    wxRadioBox* direction_box;
};

extern t_print_direction_selector_window* g_print_direction_selector_window;
