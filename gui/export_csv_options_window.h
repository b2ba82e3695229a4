#pragma once

#include <cstdint>

#include <wx/checkbox.h>
#include <wx/dialog.h>

// What the results CSV holds besides the sheet lines of each layout: the
// lists of placed pieces, of wastes and of cuts. The options travel as three
// one-byte flags in the order pieces, waste, cuts (1 ticked, 0 not).
class t_export_csv_options_window : public wxDialog {
public:
    t_export_csv_options_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                const wxSize& size);
    ~t_export_csv_options_window() override;

    void set_options(uint8_t pieces, uint8_t waste, uint8_t cuts);
    void get_options(uint8_t& pieces, uint8_t& waste, uint8_t& cuts) const;

    wxCheckBox* pieces_check;
    wxCheckBox* waste_check;
    wxCheckBox* cuts_check;

private:
    void on_show(wxShowEvent& event);
    // Title and box labels in the current language.
    void set_labels();
};

extern t_export_csv_options_window* g_export_csv_options_window;
