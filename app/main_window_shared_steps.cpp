// Steps many handlers of the main window share: discarding the shown
// results, the results buttons, the Accept button.

#include <wx/dcclient.h>

#include "app/main_trvl_window.h"
#include "app/main_window_pictures.h"
#include "drawing/layout_view.h"
#include "gui/parts_grid.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"

void t_main_trvl_window::clear_results()
{
    if (g_project != nullptr)
        g_project->clear_results();
    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
    selected_layout_button = nullptr;
    results_list_sizer->Clear(true);
    results_list->FitInside();
    // Painting happens only in the drawing's paint handler: ask it to paint
    // the empty (white) drawing.
    drawing_window->Refresh();
    parts_grid->update_row_colours();
}

void t_main_trvl_window::update_result_buttons()
{
    const bool any = g_project != nullptr && g_project->rectangular_results != nullptr &&
                     g_project->rectangular_results->count() > 0;
    for (wxButton* button : {save_image_button, export_csv_button, export_dxf_button, print_layouts_button,
                             print_preview_button, statistics_button})
        button->Enable(any);
}

void t_main_trvl_window::update_accept_button()
{
    const int state = g_layout_view.accept_state;
    if (state == 0 || state == 1 || state == 2) {
        const bool undo = state == 2;
        accept_button->Enable(state != 0);
        accept_button->SetLabel(wxString::FromUTF8(ui_text(undo ? 372 : 6)) + wxT("\n"));
        accept_button->SetBitmap(wxBitmap(undo ? undo_picture : accept_picture), wxLEFT);
    }
    accept_button->Refresh();
    accept_button->SetBitmapPosition(wxLEFT);
    results_buttons_sizer->Layout();
}
