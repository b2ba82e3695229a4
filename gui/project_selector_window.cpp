/*
 * A modal dialog of three picture buttons. Each click ends the modal loop with the open, save or
 * save-everything code of the header's enum. Escape or Ctrl+W ends it with the dismissed code, and
 * the caller reads the answer from ShowModal. Each showing reloads the title and labels from the
 * interface texts and refits the dialog from the construction size.
 */
#include "gui/project_selector_window.h"

#include <wx/bitmap.h>
#include <wx/sizer.h>

#include "gui/button_pictures.h"
#include "gui/dialog_fit.h"
#include "lang/ui_text.h"

t_project_selector_window* g_project_selector_window = nullptr;

t_project_selector_window::t_project_selector_window(wxWindow* parent, const wxString& title,
                                                     const wxPoint& position, const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE), nominal_size(size)
{
    SetIcon(icon);
    // The save picture is shared by both save buttons, and each button shows its picture to the
    // left of its label.
    const wxBitmap open_picture(project_open_picture_xpm);
    const wxBitmap save_picture(project_save_picture_xpm);
    // English labels that show only until set_labels runs at the first showing.
    load_button = new wxButton(this, wxID_ANY, wxT("Load"));
    load_button->SetBitmap(open_picture, wxLEFT);
    save_button = new wxButton(this, wxID_ANY, wxT("Save"));
    save_button->SetBitmap(save_picture, wxLEFT);
    save_everything_button = new wxButton(this, wxID_ANY, wxT("Save everything"));
    save_everything_button->SetBitmap(save_picture, wxLEFT);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {load_button, save_button, save_everything_button})
        top->Add(button, 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    load_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_load_clicked, this);
    save_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save_clicked, this);
    save_everything_button->Bind(wxEVT_BUTTON, &t_project_selector_window::on_save_everything_clicked, this);
    Bind(wxEVT_CHAR_HOOK, &t_project_selector_window::on_char_hook, this);
    Bind(wxEVT_SHOW, &t_project_selector_window::on_show, this);
}

t_project_selector_window::~t_project_selector_window() = default;

void t_project_selector_window::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(514)));
    load_button->SetLabel(wxString::FromUTF8(ui_text(207)));
    save_button->SetLabel(wxString::FromUTF8(ui_text(275)));
    save_everything_button->SetLabel(wxString::FromUTF8(ui_text(440)));
}

void t_project_selector_window::on_load_clicked(wxCommandEvent&)
{
    // EndModal makes ShowModal return this code. It differs from wxID_CANCEL, which the close box
    // gives, so the caller can tell the two apart.
    EndModal(project_selector_open);
}

void t_project_selector_window::on_save_clicked(wxCommandEvent&)
{
    EndModal(project_selector_save);
}

void t_project_selector_window::on_save_everything_clicked(wxCommandEvent&)
{
    EndModal(project_selector_save_everything);
}

// A char hook sees keys before the focused button does, so Escape closes the dialog with the
// dismissed code whichever control has the focus.
void t_project_selector_window::on_char_hook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Control is the Command key on macOS.
    if (key == WXK_ESCAPE || ((key == 'W' || key == 'w') && event.ControlDown())) {
        EndModal(project_selector_dismissed);
        return;
    }
    // Other keys go on to their normal handling.
    event.Skip();
}

void t_project_selector_window::on_show(wxShowEvent& event)
{
    // Relabelling at each showing picks up a language changed since the last one.
    if (event.IsShown()) {
        set_labels();
        fit_dialog_to_contents(*this, nominal_size);
    }
    event.Skip();
}
