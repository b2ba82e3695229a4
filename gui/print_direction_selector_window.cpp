/*
 * Builds a dialog with a three-entry radio box for the print direction and OK and Cancel buttons,
 * fitted to its contents. The radio index is the direction value itself, so get_direction needs no
 * mapping. relabel reloads every text from the current language and refits the dialog. on_show,
 * when bound, also resets the choice.
 */
#include "gui/print_direction_selector_window.h"

#include <wx/sizer.h>

#include "lang/ui_text.h"

t_print_direction_selector_window* g_print_direction_selector_window = nullptr;

t_print_direction_selector_window::t_print_direction_selector_window(wxWindow* parent, const wxString& title,
                                                                     const wxPoint& position, const wxSize& size,
                                                                     const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog"))
{
    if (icon.IsOk())
        SetIcon(icon);
    // Index = print direction: as it is, rotated, automatic.
    const wxString choices[] = {
        wxString::FromUTF8(ui_text(560)),
        wxString::FromUTF8(ui_text(562)),
        wxString::FromUTF8(ui_text(561)),
    };
    direction_box = new wxRadioBox(this, wxID_ANY, wxString::FromUTF8(ui_text(485)), wxDefaultPosition,
                                   wxDefaultSize, 3, choices, 1, wxRA_SPECIFY_COLS);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(direction_box, 0, wxEXPAND, 0);
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    // CreateStdDialogButtonSizer can return null, so the sizer is added only when one was made.
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, 0);
    SetSizerAndFit(column);
}

t_print_direction_selector_window::~t_print_direction_selector_window() {}

void t_print_direction_selector_window::relabel()
{
    SetTitle(wxString::FromUTF8(ui_text(238)));
    direction_box->SetLabel(wxString::FromUTF8(ui_text(485)));
    direction_box->SetString(0, wxString::FromUTF8(ui_text(560)));
    direction_box->SetString(1, wxString::FromUTF8(ui_text(562)));
    direction_box->SetString(2, wxString::FromUTF8(ui_text(561)));
    // Without a new best size, Fit would keep the box at the size it had for the old texts.
    direction_box->InvalidateBestSize();
    Layout();
    Fit();
}

void t_print_direction_selector_window::on_show(wxShowEvent& event)
{
    // Skip comes first so that the base handling runs for hidings too, which return right after.
    event.Skip();
    if (!event.IsShown())
        return;
    relabel();
    direction_box->SetSelection(0);
}

int32_t t_print_direction_selector_window::get_direction() const
{
    int selection = direction_box->GetSelection();
    // No selection (-1) or any index outside 0..2 gives 0, "as it is".
    return selection >= 0 && selection <= 2 ? selection : 0;
}
