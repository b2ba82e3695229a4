/*
 * Implements the picture-height dialog. The constructor builds two choice buttons, a label and a
 * text field, and on each showing the title and labels are re-read in the current language. OK is
 * intercepted so that the dialog ends only when the typed height passes check_image_size_text;
 * get_size and is_all_images are read afterwards.
 */
#include "gui/image_size_window.h"

#include <string>

#include <wx/sizer.h>

#include "data/interface_settings.h"
#include "foundation/foundation_wx/size_text_checks.h"
#include "gui/dialog_model/image_size_check.h"
#include "lang/ui_text.h"

// Global instance pointer, null until a dialog is assigned to it.
t_image_size_window* g_image_size_window = nullptr;

namespace {

wxString height_label_text()
{
    // The label text followed by the unit and the allowed range.
    return wxString::FromUTF8(ui_text(129)) + wxT(" (pixels) [1..4096]");
}

}  // namespace

t_image_size_window::t_image_size_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                         const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxT("dialog"))
{
    if (icon.IsOk())
        SetIcon(icon);
    // wxRB_GROUP starts the group, so the two buttons exclude each other; the first is selected
    // below.
    current_image_radio = new wxRadioButton(this, wxID_ANY, wxString::FromUTF8(ui_text(279)), wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
    all_images_radio = new wxRadioButton(this, wxID_ANY, wxString::FromUTF8(ui_text(276)));
    current_image_radio->SetValue(true);
    height_label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(ui_text(129)));
    size_field = new wxTextCtrl(this, wxID_ANY, wxT("720"));
    // The stored image_size_to_file setting replaces the field's initial text, so the field opens
    // on that value.
    size_field->SetValue(wxString::Format(wxT("%d"), (int)g_interface_settings.settings.image_size_to_file));

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(current_image_radio, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(all_images_radio, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(height_label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    column->Add(size_field, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    if (buttons != nullptr)
        column->Add(buttons, 0, wxEXPAND, 0);
    SetSizerAndFit(column);

    Bind(wxEVT_SHOW, &t_image_size_window::on_show, this);
    Bind(wxEVT_BUTTON, &t_image_size_window::on_ok, this, wxID_OK);
}

t_image_size_window::~t_image_size_window() {}

bool t_image_size_window::is_all_images() const { return all_images_radio->GetValue(); }

void t_image_size_window::relabel()
{
    SetTitle(wxString::FromUTF8(ui_text(275)));
    height_label->SetLabel(height_label_text());
    current_image_radio->SetLabel(wxString::FromUTF8(ui_text(279)));
    all_images_radio->SetLabel(wxString::FromUTF8(ui_text(276)));
    // The label grows by its range; the dialog grows with it.
    GetSizer()->SetSizeHints(this);
}

void t_image_size_window::on_show(wxShowEvent& event)
{
    // Relabelling on every showing picks up a language change made while the dialog was hidden;
    // Skip lets the default show handling run.
    if (event.IsShown())
        relabel();
    event.Skip();
}

void t_image_size_window::on_ok(wxCommandEvent& event)
{
    (void)event;
    // The event is not skipped, so the default OK handling never closes the dialog with a refused
    // height.
    std::string text = size_field->GetValue().utf8_string();
    t_image_size_check check = check_image_size_text(text.c_str());
    if (check.accepted()) {
        // When the dialog is shown modeless, an accepted height leaves it open.
        if (IsModal())
            EndModal(wxID_OK);
        return;
    }
    report_size_text_message(wxString::FromUTF8(image_size_message(check).c_str()));
    // The focus returns to the field so that the height can be corrected.
    size_field->SetFocus();
}

int32_t t_image_size_window::get_size() const
{
    std::string text = size_field->GetValue().utf8_string();
    return image_size_from_text(text.c_str());
}
