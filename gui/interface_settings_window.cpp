/*
 * Builds the interface settings dialog: a read-only language combo box, three group boxes that
 * each hold one font button, and OK and Cancel. The dialog keeps its own copies of the three fonts
 * in `fonts`. set_values fills these copies and the language from a settings record, each button
 * replaces one font, and get_values copies them back out. The title, group labels and button texts
 * are written only when the dialog is shown, so a language change between showings is picked up.
 * Each showing and each font change calls fit_dialog_to_contents with the size given to the
 * constructor.
 */
#include "gui/interface_settings_window.h"

#include <wx/statbox.h>

#include "data/interface_language_names.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/app_icon_picture.h"
#include "gui/dialog_fit.h"
#include "gui/font_chooser.h"
#include "lang/ui_text.h"

t_interface_settings_window* g_interface_settings_window = nullptr;

namespace {

// The group boxes as made and the interface entries they take when shown.
const char* const group_texts[t_interface_settings_window::font_count] = {"Drawing", "Printing", "Grid"};
// Interface text entries for the group labels, indexed like group_texts and the font enum:
// drawing, printing, grid.
const int group_entries[t_interface_settings_window::font_count] = {503, 555, 504};

}  // namespace

wxString font_button_label(const wxFont& font)
{
    // For example, a 12-point Times New Roman font gives "Times New Roman, 12".
    return font.GetFaceName() + wxT(", ") + wxString::Format(wxT("%d"), font.GetPointSize());
}

t_interface_settings_window::t_interface_settings_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& position, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE), nominal_size(size)
{
    SetIcon(make_app_icon());

    wxArrayString names;
    for (const char* name : interface_language_names)
        names.Add(wxString::FromUTF8(name));
    // Because the box is read-only, its text is always one of the listed names, and get_values
    // stores that text.
    language_choice = new wxComboBox(this, wxID_ANY, wxT("English"), wxDefaultPosition, wxDefaultSize, names,
                                     wxCB_READONLY);
    // English stays selected by index until set_values picks the record's language.
    language_choice->SetSelection(interface_language_english);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(language_choice, 0, wxEXPAND | wxALL, 10);
    // Each slot starts as the conversion of a default font record, so get_values has fonts to copy
    // even when set_values was never called.
    const t_font_info default_font;
    for (int i = 0; i < font_count; ++i) {
        font_groups[i] = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8(group_texts[i]));
        // The button is a child of the group's static box so that it sits inside the frame. Its
        // text is a placeholder until on_show writes the face name and size.
        font_buttons[i] = new wxButton(font_groups[i]->GetStaticBox(), wxID_ANY, wxT("Times New Roman"));
        font_groups[i]->Add(font_buttons[i], 1, wxEXPAND | wxALL, 10);
        top->Add(font_groups[i], 0, wxEXPAND | wxALL, 10);
        font_info_to_wx_font(fonts[i], default_font);
    }
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // There is one handler per button because each one forwards its own font index to
    // choose_font_of.
    font_buttons[drawing_font]->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_drawing_font_clicked, this);
    font_buttons[printing_font]->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_printing_font_clicked, this);
    font_buttons[grid_font]->Bind(wxEVT_BUTTON, &t_interface_settings_window::on_grid_font_clicked, this);
    Bind(wxEVT_SHOW, &t_interface_settings_window::on_show, this);
}

t_interface_settings_window::~t_interface_settings_window() = default;

void t_interface_settings_window::set_values(const t_interface_settings_data& record)
{
    language_choice->SetSelection(interface_language_or_english(record.language.c_str()));
    // The records are listed in enum order, so index i matches fonts[i] and font_buttons[i].
    const t_font_info* records[font_count] = {&record.font, &record.font_print, &record.font_grid};
    for (int i = 0; i < font_count; ++i) {
        wxFont font;
        font_info_to_wx_font(font, *records[i]);
        // This changes the stored font and the button's face but not its text. The text is
        // rewritten on the next showing.
        set_font_of(i, font);
    }
}

void t_interface_settings_window::get_values(t_interface_settings_data& record) const
{
    // A text that cannot be converted gives the empty text.
    record.language = language_choice->GetValue().utf8_string().c_str();
    t_font_info* records[font_count] = {&record.font, &record.font_print, &record.font_grid};
    for (int i = 0; i < font_count; ++i)
        wx_font_to_font_info(fonts[i], *records[i]);
}

void t_interface_settings_window::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(142)));
    for (int i = 0; i < font_count; ++i)
        font_groups[i]->GetStaticBox()->SetLabel(wxString::FromUTF8(ui_text(group_entries[i])));
}

void t_interface_settings_window::set_font_of(int which, const wxFont& font)
{
    // Keeps the stored font and the button face in step. Callers that need the button text changed
    // must set it themselves.
    fonts[which] = font;
    font_buttons[which]->SetFont(font);
}

void t_interface_settings_window::label_font_buttons()
{
    for (int i = 0; i < font_count; ++i)
        font_buttons[i]->SetLabel(font_button_label(fonts[i]));
}

void t_interface_settings_window::choose_font_of(int which)
{
    wxFont chosen;
    // A cancelled chooser leaves the font, the button and the dialog size untouched.
    if (!choose_font(this, fonts[which], chosen))
        return;
    set_font_of(which, chosen);
    font_buttons[which]->SetLabel(font_button_label(chosen));
    // The new face and text can change the button's width, so the dialog is refitted.
    fit_dialog_to_contents(*this, nominal_size);
}

void t_interface_settings_window::on_drawing_font_clicked(wxCommandEvent&)
{
    choose_font_of(drawing_font);
}

void t_interface_settings_window::on_printing_font_clicked(wxCommandEvent&)
{
    choose_font_of(printing_font);
}

void t_interface_settings_window::on_grid_font_clicked(wxCommandEvent&)
{
    choose_font_of(grid_font);
}

void t_interface_settings_window::on_show(wxShowEvent& event)
{
    // Only a showing relabels and refits; a hiding changes nothing here.
    if (event.IsShown()) {
        set_labels();
        label_font_buttons();
        fit_dialog_to_contents(*this, nominal_size);
    }
    // Skip lets the base dialog handle the show event as well.
    event.Skip();
}
