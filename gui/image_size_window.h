#pragma once

#include <cstdint>

#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Asks for the height in pixels (1 to 4096) of the picture that the save
// picture command writes. OK ends the dialog only for a valid height; a
// refused text is reported in a "Message" box and the focus returns to the
// field. The dialog keeps its choice and the last typed text between uses.
class t_image_size_window : public wxDialog {
public:
    t_image_size_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                        const wxIcon& icon);
    ~t_image_size_window() override;

    // The field's value without trailing white space as a base-10 integer,
    // 0 when it is not one. Read after OK only.
    int32_t get_size() const;

    // Whether "Save all images" is chosen. The save picture command writes
    // the current layout whatever the choice.
    bool is_all_images() const;

    // Title and labels in the current language.
    void relabel();

    wxRadioButton* current_image_radio;
    wxRadioButton* all_images_radio;
    wxStaticText* height_label;
    wxTextCtrl* size_field;

private:
    void on_show(wxShowEvent& event);
    void on_ok(wxCommandEvent& event);
};

extern t_image_size_window* g_image_size_window;
