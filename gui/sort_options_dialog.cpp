#include "gui/sort_options_dialog.h"

#include <wx/bitmap.h>
#include <wx/sizer.h>

#include "lang/ui_text.h"

namespace {

// Arrows of 16 x 16 pixels in grey tones on a transparent ground.
const char* const ascending_arrow_picture[] = {
    "16 16 3 1",
    ". c None",
    "# c #505050",
    "+ c #9A9A9A",
    "................",
    "........#.......",
    ".......###......",
    "......##+##.....",
    ".....##+.+##....",
    "....##+...+##...",
    "...##+.....+##..",
    "..##+.......+##.",
    "......+###+.....",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    "................"
};

const char* const descending_arrow_picture[] = {
    "16 16 3 1",
    ". c None",
    "# c #505050",
    "+ c #9A9A9A",
    "................",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    ".......###......",
    "......+###+.....",
    "..##+.......+##.",
    "...##+.....+##..",
    "....##+...+##...",
    ".....##+.+##....",
    "......##+##.....",
    ".......###......",
    "........#.......",
    "................"
};

}  // namespace

t_sort_options_dialog::t_sort_options_dialog(wxWindow* parent, const wxString& title, const wxPoint& position,
                                             const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog"))
{
    if (icon.IsOk())
        SetIcon(icon);
    column_name_text = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 22), wxDefaultPosition, wxDefaultSize, 0,
                                        wxASCII_STR("staticText"));
    ascending_button = new wxButton(this, wxID_ANY, wxT("Ascending          "), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, wxASCII_STR("button"));
    ascending_button->SetBitmap(wxBitmap(ascending_arrow_picture), wxLEFT);
    ascending_button->Bind(wxEVT_BUTTON, &t_sort_options_dialog::on_ascending_clicked, this);
    descending_button = new wxButton(this, wxID_ANY, wxT("Descending          "), wxDefaultPosition, wxDefaultSize,
                                     0, wxDefaultValidator, wxASCII_STR("button"));
    descending_button->SetBitmap(wxBitmap(descending_arrow_picture), wxLEFT);
    descending_button->Bind(wxEVT_BUTTON, &t_sort_options_dialog::on_descending_clicked, this);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(column_name_text, 0, wxEXPAND | wxALL, 10);
    sizer->Add(ascending_button, 0, wxEXPAND | wxALL, 10);
    sizer->Add(descending_button, 0, wxEXPAND | wxALL, 10);

    Bind(wxEVT_CHAR_HOOK, &t_sort_options_dialog::on_char_hook, this);
    Bind(wxEVT_SHOW, &t_sort_options_dialog::on_show, this);

    SetSizer(sizer);
    sizer->Fit(this);
}

t_sort_options_dialog::~t_sort_options_dialog() = default;

void t_sort_options_dialog::set_column_name(const wxString& text) { column_name_text->SetLabel(text); }

void t_sort_options_dialog::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(541)));
    ascending_button->SetLabel(wxString::FromUTF8(ui_text(557)));
    descending_button->SetLabel(wxString::FromUTF8(ui_text(558)));
}

void t_sort_options_dialog::on_ascending_clicked(wxCommandEvent&) { EndModal(ascending_result); }

void t_sort_options_dialog::on_descending_clicked(wxCommandEvent&) { EndModal(descending_result); }

void t_sort_options_dialog::on_char_hook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE || (event.GetKeyCode() == 'W' && event.CmdDown())) {
        EndModal(0);
        return;
    }
    event.Skip();
}

void t_sort_options_dialog::on_show(wxShowEvent& event)
{
    if (event.IsShown())
        set_labels();
    event.Skip();
}
