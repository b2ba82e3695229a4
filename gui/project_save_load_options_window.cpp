/*
 * A modal dialog with four check boxes, one per project section in the index order of
 * t_project_sections_choice, above OK and Cancel. Every change of state goes through a
 * t_project_sections_choice value. read_boxes copies the enabled and ticked state of the boxes
 * into one, a method of the choice changes it, and show_boxes writes it back, so the boxes hold
 * all the state between calls. A click on the Results box reruns the Results rule this way. Each
 * showing reloads the labels from the interface texts and refits the dialog.
 */
#include "gui/project_save_load_options_window.h"

#include <wx/sizer.h>

#include "gui/dialog_fit.h"
#include "lang/ui_text.h"

t_project_save_load_options_window* g_project_save_load_options_window = nullptr;

namespace {

// English captions the boxes carry from construction until set_labels runs at the first showing.
// Their order must follow the section indices of t_project_sections_choice.
const char* const box_texts[t_project_sections_choice::count] = {"Parts", "Stock", "Parameters", "Results"};

wxString entry_text(int entry)
{
    return wxString::FromUTF8(ui_text(entry));
}

}  // namespace

t_project_save_load_options_window::t_project_save_load_options_window(wxWindow* parent, const wxString& title,
                                                                       const wxPoint& position, const wxSize& size,
                                                                       const wxIcon& icon)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE), nominal_size(size)
{
    SetIcon(icon);
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    // All boxes start enabled and ticked, so a dialog shown before set_options offers every
    // section.
    for (int i = 0; i < t_project_sections_choice::count; ++i) {
        section_boxes[i] = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8(box_texts[i]));
        section_boxes[i]->SetValue(true);
        top->Add(section_boxes[i], 0, wxEXPAND | wxALL, 10);
    }
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizer(top);

    // Only the Results box is bound, so the Results rule reruns on a click there and not on clicks
    // in the other boxes.
    section_boxes[t_project_sections_choice::results]->Bind(
        wxEVT_CHECKBOX, &t_project_save_load_options_window::on_results_clicked, this);
    Bind(wxEVT_SHOW, &t_project_save_load_options_window::on_show, this);
}

t_project_save_load_options_window::~t_project_save_load_options_window() = default;

t_project_sections_choice t_project_save_load_options_window::read_boxes() const
{
    t_project_sections_choice choice;
    for (int i = 0; i < t_project_sections_choice::count; ++i) {
        // Both flags are stored as 0 or 1. IsThisEnabled reads the box's own flag, not whether its
        // parent window is enabled.
        choice.boxes[i].enabled = section_boxes[i]->IsThisEnabled() ? 1 : 0;
        choice.boxes[i].ticked = section_boxes[i]->GetValue() ? 1 : 0;
    }
    return choice;
}

void t_project_save_load_options_window::show_boxes(const t_project_sections_choice& choice)
{
    for (int i = 0; i < t_project_sections_choice::count; ++i) {
        section_boxes[i]->Enable(choice.boxes[i].enabled != 0);
        section_boxes[i]->SetValue(choice.boxes[i].ticked != 0);
    }
}

// The choice is built from a default value and the options alone; what the boxes showed before is
// not read.
void t_project_save_load_options_window::set_options(const t_save_load_options& options)
{
    t_project_sections_choice choice;
    choice.set_options(options);
    show_boxes(choice);
}

void t_project_save_load_options_window::get_options(t_save_load_options& options) const
{
    read_boxes().get_options(options);
}

// Unlike set_options, this starts from what the boxes show, so only what set_ticks changes in the
// choice is replaced.
void t_project_save_load_options_window::set_ticks(const t_save_load_options& options)
{
    t_project_sections_choice choice = read_boxes();
    choice.set_ticks(options);
    show_boxes(choice);
}

void t_project_save_load_options_window::apply_results_rule()
{
    t_project_sections_choice choice = read_boxes();
    choice.apply_results_rule();
    show_boxes(choice);
}

void t_project_save_load_options_window::set_labels()
{
    SetTitle(entry_text(523));
    section_boxes[t_project_sections_choice::parts]->SetLabel(entry_text(216));
    section_boxes[t_project_sections_choice::stock]->SetLabel(entry_text(148));
    // The parameters label joins two interface entries as "first (second)".
    section_boxes[t_project_sections_choice::parameters]->SetLabel(entry_text(296) + wxT(" (") + entry_text(341) +
                                                                   wxT(")"));
    section_boxes[t_project_sections_choice::results]->SetLabel(entry_text(265));
}

void t_project_save_load_options_window::on_results_clicked(wxCommandEvent& event)
{
    apply_results_rule();
    // Skip lets other handlers of the event, such as the parent's, still see the click.
    event.Skip();
}

void t_project_save_load_options_window::on_show(wxShowEvent& event)
{
    // The show event also fires on hiding; only a showing relabels and refits. The size given at
    // construction is passed each time, so every fit starts from the same size.
    if (event.IsShown()) {
        set_labels();
        fit_dialog_to_contents(*this, nominal_size);
    }
    event.Skip();
}
