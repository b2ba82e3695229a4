/*
 * A modal dialog that shows a column name over an Ascending and a Descending button. Each button
 * carries an arrow picture drawn from an XPM array in this file. A click ends the modal loop with
 * ascending_result or descending_result, Escape or the command key with W ends it with 0, and the
 * close box gives wxID_CANCEL. The caller sets the column name with set_column_name before showing
 * the dialog. Each showing reloads the title and button labels from the interface texts and refits
 * the dialog.
 */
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

// The ascending arrow turned upside down: the same header line, colours and size, with the rows in
// reverse order.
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

t_sort_options_dialog* g_sort_options_dialog = nullptr;

t_sort_options_dialog::t_sort_options_dialog(wxWindow* parent, const wxString& title, const wxPoint& position,
                                             const wxSize& size, const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog"))
{
    // An icon that is not OK is left unset, so the dialog keeps its default icon.
    if (icon.IsOk())
        SetIcon(icon);
    // Twenty-two spaces give the label a starting width for the first Fit, before any column name
    // is set.
    column_name_text = new wxStaticText(this, wxID_ANY, wxString(wxT(' '), 22), wxDefaultPosition, wxDefaultSize, 0,
                                        wxASCII_STR("staticText"));
    // Each button gets its picture on the left and its handler bound here, so the two buttons
    // differ only in these three arguments.
    auto make_button = [this](const wxString& label, const char* const* picture,
                              void (t_sort_options_dialog::*handler)(wxCommandEvent&)) {
        wxButton* button = new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, wxASCII_STR("button"));
        button->SetBitmap(wxBitmap(picture), wxLEFT);
        button->Bind(wxEVT_BUTTON, handler, this);
        return button;
    };
    // The trailing spaces widen the English labels for the first Fit. set_labels replaces the
    // labels at the first showing.
    ascending_button = make_button(wxT("Ascending          "), ascending_arrow_picture,
                                   &t_sort_options_dialog::on_ascending_clicked);
    descending_button = make_button(wxT("Descending          "), descending_arrow_picture,
                                    &t_sort_options_dialog::on_descending_clicked);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(column_name_text, 0, wxEXPAND | wxALL, 10);
    sizer->Add(ascending_button, 0, wxEXPAND | wxALL, 10);
    sizer->Add(descending_button, 0, wxEXPAND | wxALL, 10);

    Bind(wxEVT_CHAR_HOOK, &t_sort_options_dialog::on_char_hook, this);
    Bind(wxEVT_SHOW, &t_sort_options_dialog::on_show, this);

    // The sizer fits the dialog to the controls once here; set_labels fits it again after each
    // relabelling.
    SetSizer(sizer);
    sizer->Fit(this);
}

t_sort_options_dialog::~t_sort_options_dialog() = default;

// There is no Fit here. A longer name gets its room from the Fit in set_labels at the next
// showing, so the name has to be set before the dialog is shown.
void t_sort_options_dialog::set_column_name(const wxString& text) { column_name_text->SetLabel(text); }

void t_sort_options_dialog::set_labels()
{
    SetTitle(wxString::FromUTF8(ui_text(541)));
    ascending_button->SetLabel(wxString::FromUTF8(ui_text(557)));
    descending_button->SetLabel(wxString::FromUTF8(ui_text(558)));
    // The words of another language may be longer than those the dialog
    // was fitted to.
    Fit();
}

void t_sort_options_dialog::on_ascending_clicked(wxCommandEvent&) { EndModal(ascending_result); }

void t_sort_options_dialog::on_descending_clicked(wxCommandEvent&) { EndModal(descending_result); }

void t_sort_options_dialog::on_char_hook(wxKeyEvent& event)
{
    // Only a capital W is compared. CmdDown tests Control on most platforms and Command on macOS.
    if (event.GetKeyCode() == WXK_ESCAPE || (event.GetKeyCode() == 'W' && event.CmdDown())) {
        // 0 differs from both result constants and from wxID_CANCEL, so the caller can tell a key
        // dismissal from the close box.
        EndModal(0);
        return;
    }
    event.Skip();
}

void t_sort_options_dialog::on_show(wxShowEvent& event)
{
    // Relabelling at each showing picks up a language changed since the last one, and set_labels
    // refits the dialog to the new words.
    if (event.IsShown())
        set_labels();
    event.Skip();
}
