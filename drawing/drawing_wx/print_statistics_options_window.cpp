/*
 * Runs the statistics print options dialog, which has one check box per flag of
 * t_statistics_print_options. The option_boxes table pairs each check box member with its flag and
 * its text entry through pointers to members. The constructor, set_options, get_options and
 * on_show all loop over that same table, so boxes, flags and labels stay in step. On every show
 * the title and labels are read again and the dialog is refitted. The destructor clears
 * g_print_statistics_options_window when it points at this dialog.
 */
#include "drawing/drawing_wx/print_statistics_options_window.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "lang/ui_text.h"

t_print_statistics_options_window* g_print_statistics_options_window = nullptr;

namespace {

struct t_option_box {
    // Pointers to members, applied with ->* to the dialog and with .* to the options.
    wxCheckBox* t_print_statistics_options_window::*box;
    uint8_t t_statistics_print_options::*flag;
    int entry;
};

// In the order of the dialog.
const t_option_box option_boxes[] = {
    {&t_print_statistics_options_window::title_check, &t_statistics_print_options::title, 490},
    {&t_print_statistics_options_window::utilized_parts_check, &t_statistics_print_options::utilized_parts, 381},
    {&t_print_statistics_options_window::utilized_stock_check, &t_statistics_print_options::utilized_stock, 383},
    {&t_print_statistics_options_window::reused_waste_check, &t_statistics_print_options::reused_waste, 266},
    {&t_print_statistics_options_window::garbage_waste_check, &t_statistics_print_options::garbage_waste, 123},
    {&t_print_statistics_options_window::materials_check, &t_statistics_print_options::materials, 174},
    {&t_print_statistics_options_window::cuts_check, &t_statistics_print_options::cuts, 62},
    {&t_print_statistics_options_window::misc_check, &t_statistics_print_options::misc, 187},
};

}  // namespace

t_print_statistics_options_window::t_print_statistics_options_window(wxWindow* parent, const wxString& title,
                                                                     const wxPoint& position, const wxSize& size)
    : wxDialog(parent, wxID_ANY, title, position, size, wxDEFAULT_DIALOG_STYLE, wxASCII_STR("dialog"))
{
    // The program's icon, as its parent window carries it.
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow))
        SetIcons(top->GetIcons());
    wxBoxSizer* boxes = new wxBoxSizer(wxVERTICAL);
    for (const t_option_box& option : option_boxes) {
        // Each new box is written into the member its row names, in table order.
        this->*option.box = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8(ui_text(option.entry)));
        boxes->Add(this->*option.box, 0, wxTOP | wxLEFT | wxRIGHT, 10);
    }
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(boxes, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // Fitting sets the dialog to the size its boxes and buttons need, replacing the size passed
    // in.
    SetSizerAndFit(top);
    Bind(wxEVT_SHOW, &t_print_statistics_options_window::on_show, this);
}

t_print_statistics_options_window::~t_print_statistics_options_window()
{
    if (g_print_statistics_options_window == this)
        g_print_statistics_options_window = nullptr;
}

void t_print_statistics_options_window::set_options(const t_statistics_print_options& options)
{
    for (const t_option_box& option : option_boxes)
        (this->*option.box)->SetValue(options.*option.flag != 0);
}

void t_print_statistics_options_window::get_options(t_statistics_print_options& options) const
{
    for (const t_option_box& option : option_boxes)
        options.*option.flag = (this->*option.box)->GetValue() ? 1 : 0;
}

void t_print_statistics_options_window::on_show(wxShowEvent& event)
{
    if (event.IsShown()) {
        SetTitle(wxString::FromUTF8(ui_text(328)));
        for (const t_option_box& option : option_boxes)
            (this->*option.box)->SetLabel(wxString::FromUTF8(ui_text(option.entry)));
        // Refits because translated labels can be longer or shorter.
        Fit();
    }
    event.Skip();
}
