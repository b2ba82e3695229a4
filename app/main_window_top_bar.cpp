// The top bar's commands: technical and interface settings, about, the two
// arrangements of the window, the update check, and the quit command.

#include <wx/msgdlg.h>

#include "app/main_trvl_window.h"
#include "app/main_window_drawing.h"
#include "app/trvl_app.h"
#include "app/update_check.h"
#include "data/interface_settings.h"
#include "data/maker_addresses.h"
#include "drawing/layout_view.h"
#include "foundation/foundation_wx/font_conversion.h"
#include "gui/about_window_trvl.h"
#include "gui/interface_settings_window.h"
#include "gui/parts_grid.h"
#include "gui/stock_grid.h"
#include "gui/technical_settings_window.h"
#include "gui/updates_window.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

namespace {

// Looks up an interface text by its entry number and converts it from UTF-8 to a wxString, so
// texts in any language show as written.
wxString text_of(int entry) { return wxString::FromUTF8(ui_text(entry)); }

// A centred box with only an OK button; no parent window is passed, so it is not tied to the main
// window.
void show_message(const wxString& text) { wxMessageBox(text, wxT("Message"), wxOK | wxCENTRE); }

}  // namespace

void t_main_trvl_window::on_technical_settings_clicked(wxCommandEvent&)
{
    // OK writes the parameters a run reads and clears its results.
    if (run_in_progress())
        return;
    // The dialog is made on first use and then kept in a global. Each opening loads it with the
    // project's current parameters, so leaving it with Cancel returns before anything is written.
    if (g_technical_settings_window == nullptr)
        g_technical_settings_window = new t_technical_settings_window(this, wxT("Technical Settings"), wxPoint(50, 50),
                                                                      wxSize(450, 340));
    g_technical_settings_window->set_values(*g_project->technical_parameters);
    g_technical_settings_window->CentreOnParent();
    if (g_technical_settings_window->ShowModal() != wxID_OK)
        return;
    g_technical_settings_window->get_values(*g_project->technical_parameters);
    clear_results();
    // State 0 disables Accept in update_accept_button. The result buttons are then enabled only if
    // results remain after clear_results.
    g_layout_view.accept_state = 0;
    update_accept_button();
    update_result_buttons();
}

void t_main_trvl_window::on_interface_settings_clicked(wxCommandEvent&)
{
    // Not guarded by run_in_progress. The settings are edited in place in g_interface_settings,
    // and they are only written back when the dialog ends with OK.
    if (g_interface_settings_window == nullptr)
        g_interface_settings_window = new t_interface_settings_window(this, wxT("Interface Settings"), wxPoint(50, 0),
                                                                      wxSize(450, -1));
    t_interface_settings_data& settings = g_interface_settings.settings;
    g_interface_settings_window->set_values(settings);
    g_interface_settings_window->CentreOnParent();
    if (g_interface_settings_window->ShowModal() != wxID_OK)
        return;
    g_interface_settings_window->get_values(settings);

    // English first, as at start-up: an entry the new language leaves unset
    // must not keep the previous language's text.
    apply_language("English");
    apply_language(settings.language.data);
    relabel_main_window(this);

    // A font that does not convert to a valid wxFont leaves both grids with their previous font.
    wxFont grid_font;
    font_info_to_wx_font(grid_font, settings.font_grid);
    if (grid_font.IsOk()) {
        // The casts give the two grid types one common element type for the initializer list. Each
        // grid gets the font for cells and labels and repaints at once.
        for (wxGrid* grid : {static_cast<wxGrid*>(parts_grid), static_cast<wxGrid*>(stock_grid)}) {
            grid->SetDefaultCellFont(grid_font);
            grid->SetLabelFont(grid_font);
            grid->ForceRefresh();
        }
    }

    // Kept so that only the change in line height is passed on. For example, a height going from
    // 14 to 18 refits the shown layout by 4.
    const int32_t previous_line_height = g_text_line_height;
    measure_text_line_height(4);

    // The shown layout with the new fonts, fitted anew: larger texts need a
    // larger margin.
    if (g_layout_view.current_layout != nullptr)
        refit_shown_layout(*this, g_text_line_height - previous_line_height);
}

void t_main_trvl_window::on_about_clicked(wxCommandEvent&)
{
    if (g_about_window == nullptr)
        g_about_window = new t_about_window_trvl(this, wxT("About"), wxPoint(50, 50), wxSize(450, 340));
    g_about_window->version_line->SetLabel(wxString::FromUTF8(g_interface_settings.version_text.data));
    g_about_window->CentreOnParent();
    g_about_window->ShowModal();
}

void t_main_trvl_window::on_two_panels_clicked(wxCommandEvent&)
{
    // The check box maps to apply_two_panels' argument: checked gives 1, unchecked 0.
    apply_two_panels(two_panels_check_box->GetValue() ? 1 : 0);
}

// Any value other than 1 selects the side-by-side splitter. Either direction returns early when
// the window is already in that arrangement, so a repeated call changes nothing.
void t_main_trvl_window::apply_two_panels(int two_pages)
{
    const bool has_pages = notebook->GetPageCount() > 0;
    if (two_pages == 1) {
        // Already on pages: adding them again would show each half twice.
        if (has_pages)
            return;
        // Unsplit takes the results panel out of the splitter before both panels are reparented to
        // the notebook.
        if (main_splitter->IsSplit())
            main_splitter->Unsplit(results_panel);
        data_panel->Reparent(notebook);
        results_panel->Reparent(notebook);
        // Unsplit hid the results panel, and a hidden page cannot be
        // selected.
        results_panel->Show();
        main_splitter->Hide();
        notebook->Show();
        notebook->AddPage(data_panel, wxT("Data"), true, 0);
        notebook->AddPage(results_panel, wxT("Results"), false, 1);
        // The notebook takes the sizer's spare space while it is shown; on the way back its
        // proportion returns to 0.
        GetSizer()->GetItem(notebook)->SetProportion(1);
        results_panel->Layout();
        Layout();
        return;
    }
    if (!has_pages)
        return;
    // RemovePage, unlike DeletePage, leaves the panels alive so they can go back into the
    // splitter.
    while (notebook->GetPageCount() > 0)
        notebook->RemovePage(0);
    data_panel->Reparent(main_splitter);
    results_panel->Reparent(main_splitter);
    notebook->Hide();
    GetSizer()->GetItem(notebook)->SetProportion(0);
    main_splitter->Show();
    data_panel->Show();
    results_panel->Show();
    // Unsplit first, so that SplitVertically starts from a splitter holding no pair.
    if (main_splitter->IsSplit())
        main_splitter->Unsplit();
    // The stored width of the data half, or 500 pixels when no layout settings exist.
    const int width = g_interface_settings.layout != nullptr ? g_interface_settings.layout->BasicDataWidth : 500;
    main_splitter->SplitVertically(data_panel, results_panel, width);
    Layout();
}

void t_main_trvl_window::on_check_updates_clicked(wxCommandEvent&)
{
    std::string answer;
    // Three steps, each of which can stop with a message: fetch the version file, judge the
    // version it shows against the running one, and open the updates window only when that version
    // is newer.
    switch (fetch_version_file(version_file_address(), answer)) {
    case t_version_fetch::bad_address:
        show_message(text_of(549));
        return;
    case t_version_fetch::unreadable:
        show_message(wxT("Cannot read version file!"));
        return;
    case t_version_fetch::read:
        break;
    }
    const std::string shown = shown_version_text(answer);
    switch (judge_version(shown, g_interface_settings.version_text.data)) {
    case t_version_verdict::incomplete:
        show_message(wxT("Incomplete version number! Please contact us at ") +
                     wxString::FromUTF8(maker_contact_email));
        return;
    case t_version_verdict::latest:
        show_message(text_of(548));
        return;
    case t_version_verdict::newer:
        break;
    }
    // Made once and reused. Its two version lines and its download address are set anew on every
    // opening.
    if (g_updates_window == nullptr)
        g_updates_window = new t_updates_window(this, text_of(543), wxDefaultPosition, wxDefaultSize,
                                                g_app_icon != nullptr ? *g_app_icon : wxNullIcon);
    g_updates_window->current_version_line->SetLabel(text_of(538) + wxT(": ") +
                                                     wxString::FromUTF8(g_interface_settings.version_text.data));
    g_updates_window->new_version_line->SetLabel(text_of(539) + wxT(": ") + wxString::FromUTF8(shown));
    g_updates_window->download_address = wxString::FromUTF8(maker_product_page_address);
    g_updates_window->CentreOnParent();
    g_updates_window->ShowModal();
}

// Close(false) sends a close event that the window's close handler may veto, unlike a forced
// close.
void t_main_trvl_window::on_exit_menu(wxCommandEvent&) { Close(false); }
