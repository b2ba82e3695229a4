// The list of result layouts, the layout shown in the drawing, the results
// shown afresh, the drawing's paint and size, and the notebook's page change.

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/tglbtn.h>

#include "app/main_trvl_window.h"
#include "data/interface_settings.h"
#include "data/sheet_result_list.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "lang/ui_text.h"
#include "project/accept_solution.h"
#include "project/cutting_project.h"
#include "project/project_statistics.h"

namespace {

// The 2-D layouts when they may be read: none while a run writes them.
const t_sheet_result_list* readable_layouts()
{
    // Null without a project and during a run; callers then show no layout.
    if (g_project == nullptr || g_project->is_run_active())
        return nullptr;
    return g_project->rectangular_results;
}

// zoom 3 over zoom_base 1 gives 3.
double zoom_ratio() { return (double)g_layout_view.zoom / g_layout_view.zoom_base; }

// The layout texts measured on the drawing window, for a w x h area.
void add_texts(wxWindow* window, const t_sheet_result& layout, int w, int h)
{
    // A client DC on the drawing window, used to measure the texts.
    wxClientDC dc(window);
    const t_interface_settings_data& settings = g_interface_settings.settings;
    add_layout_texts(dc, layout, g_layout_view.drawing, settings, settings.font, w, zoom_ratio(), 1.0, h,
                     g_text_line_height);
}

// "# n", and "  (qx)" for a layout cut q >= 2 times.
wxString layout_button_label(int position, int32_t quantity)
{
    // Position 4 with quantity 3 gives "# 4  (3x)"; with quantity 1, "# 4".
    wxString label = wxString::Format(wxT("# %d"), position);
    if (quantity >= 2)
        label += wxString::Format(wxT("  (%dx)"), (int)quantity);
    return label;
}

}  // namespace

void t_main_trvl_window::fill_results_list()
{
    const t_sheet_result_list* layouts = readable_layouts();
    if (layouts == nullptr || layouts->count() == 0)
        return;
    // The callers empty the list first; a list left filled would show every
    // layout twice.
    selected_layout_button = nullptr;
    // Clear(true) destroys the old buttons; selected_layout_button was reset just before, so it
    // never points to a destroyed one.
    results_list_sizer->Clear(true);
    for (int i = 0; i < layouts->count(); ++i) {
        const t_sheet_result* layout = layouts->at(i);
        const int32_t quantity = layout != nullptr ? layout->quantity : 0;
        // Each button's id is its layout's index, which the click handler uses to find the layout.
        wxToggleButton* button = new wxToggleButton(results_list, i, layout_button_label(i + 1, quantity),
                                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                                    wxT("check"));
        button->Bind(wxEVT_TOGGLEBUTTON, &t_main_trvl_window::on_layout_button_clicked, this);
        // The tooltip is text 253 followed by ":" and the quantity.
        button->SetToolTip(wxString::FromUTF8(ui_text(253)) + wxString::Format(wxT(":%d"), (int)quantity));
        results_list_sizer->Add(button, 0, wxEXPAND | wxALL, 1);
    }
    results_list->FitInside();
    results_list->Layout();
    results_panel->Layout();

    // The first layout is selected, pressed and drawn.
    g_layout_view.current_layout = layouts->at(0);
    g_layout_view.current_layout_index = 0;
    selected_layout_button = dynamic_cast<wxToggleButton*>(results_list_sizer->GetItem((size_t)0)->GetWindow());
    if (selected_layout_button != nullptr)
        selected_layout_button->SetValue(true);
    redraw_layout(0);
}

void t_main_trvl_window::on_layout_button_clicked(wxCommandEvent& event)
{
    // The button is found by id, which is its layout index.
    wxToggleButton* clicked = dynamic_cast<wxToggleButton*>(results_list->FindWindow(event.GetId()));
    if (clicked == nullptr)
        return;
    // The pressed button stays down, so one layout is always selected.
    if (clicked == selected_layout_button) {
        // A second click does not release it.
        clicked->SetValue(true);
    } else {
        if (selected_layout_button != nullptr)
            selected_layout_button->SetValue(false);
        selected_layout_button = clicked;
        clicked->SetValue(true);
    }
    redraw_layout(selected_layout_button->GetId());
}

void t_main_trvl_window::redraw_layout(int32_t index)
{
    const t_sheet_result_list* layouts = readable_layouts();
    t_sheet_result* layout = nullptr;
    // A negative index is taken as 0 and an index past the end gives no layout: with 5 layouts, -1
    // shows layout 0 and 5 shows none (index -1).
    if (layouts != nullptr && layouts->count() > 0 && index < layouts->count())
        layout = layouts->at(index <= 0 ? 0 : index);
    g_layout_view.current_layout = layout;
    g_layout_view.current_layout_index = layout != nullptr ? (index <= 0 ? 0 : index) : -1;

    // A new layout starts unzoomed, with its origin one text line height in.
    g_layout_view.zoom = g_layout_view.zoom_base;
    g_layout_view.origin_x = g_text_line_height;
    g_layout_view.origin_y = g_text_line_height;
    pan_base = wxPoint(g_text_line_height, g_text_line_height);

    // The drawing is emptied even when no layout is found; the paint handler then paints only
    // white.
    g_layout_view.drawing.clear();
    const wxSize area = drawing_window->GetClientSize();
    if (layout != nullptr) {
        build_layout_drawing(*layout, g_layout_view.drawing, g_interface_settings.settings);
        fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, g_layout_view.fit_scale,
                          g_layout_view.drawing);
        add_texts(drawing_window, *layout, area.GetWidth(), area.GetHeight());
    }
    // Right after the reset zoom equals zoom_base, so the scale is the fit scale; zoom 2 over
    // zoom_base 1 would double it.
    g_layout_view.scale = g_layout_view.zoom * g_layout_view.fit_scale / g_layout_view.zoom_base;
    // Refresh(false) skips erasing the background, since the paint handler covers the whole
    // window.
    drawing_window->Refresh(false);
}

void t_main_trvl_window::refresh_results()
{
    if (g_project == nullptr || g_project->is_run_active())
        return;
    // The time is zeroed before the statistics are brought up to date.
    g_project->rectangular_seconds = 0;
    update_rectangular_statistics(*g_project);
    if (g_interface_settings.settings.group_similar_layout != 0)
        group_rectangular_layouts(*g_project);
    else
        ungroup_rectangular_layouts(*g_project);

    // The list is rebuilt from the regrouped layouts.
    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
    selected_layout_button = nullptr;
    results_list_sizer->Clear(true);
    results_list->FitInside();

    const bool any = g_project->rectangular_results->count() > 0;
    // With two pages the results page is chosen when there are layouts, otherwise the data page;
    // without two pages the list is simply filled, and fill_results_list returns at once when it
    // is empty.
    if (notebook->GetPageCount() == 2) {
        notebook->SetSelection(any ? 1 : 0);
        if (any)
            fill_results_list();
    } else {
        fill_results_list();
    }
    // After every refresh the result counts as not yet accepted.
    g_layout_view.accept_state = 0;
    update_accept_button();
}

void t_main_trvl_window::on_results_list_double_click(wxMouseEvent&) {}

void t_main_trvl_window::on_drawing_paint(wxPaintEvent&)
{
    // The window has no automatic background: the handler paints it all.
    wxAutoBufferedPaintDC dc(drawing_window);
    // With no layout the whole window is painted white.
    if (g_layout_view.current_layout == nullptr) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const wxSize size = dc.GetSize();
    render_layout_view(g_layout_view.drawing, dc, size.GetWidth(), size.GetHeight(), g_layout_view.origin_x,
                       g_layout_view.origin_y, g_layout_view.scale, 1.0, false);
    if (g_layout_view.dragged_piece != nullptr) {
        // The outline of the dragged piece, turned while it is turned. Drawn
        // over the freshly rendered list at every paint: exclusive-or drawing
        // fills the rectangle black on cairo.
        dc.SetPen(*wxBLACK_DASHED_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Width and height swap while the piece is turned. Pressing at (100,50) on a piece whose
        // corner is at (80,40) and dragging to (130,70) draws the outline at (110,60).
        wxSize outline = drag_size;
        if (g_layout_view.dragged_piece->manually_rotated != 0)
            outline = wxSize(outline.GetHeight(), outline.GetWidth());
        dc.DrawRectangle(drag_point.x + drag_corner.x - press_point.x, drag_point.y + drag_corner.y - press_point.y,
                         outline.GetWidth(), outline.GetHeight());
    }
}

void t_main_trvl_window::on_drawing_size(wxSizeEvent& event)
{
    event.Skip();
    const t_sheet_result* layout = g_layout_view.current_layout;
    // Without a layout nothing is recomputed.
    if (layout == nullptr)
        return;
    wxClientDC dc(drawing_window);
    const wxSize area = dc.GetSize();
    fit_drawing_scale(area.GetWidth(), area.GetHeight(), g_text_line_height, g_layout_view.fit_scale,
                      g_layout_view.drawing);
    // Only the fit scale and the texts are redone for the new size; the shapes of the drawing are
    // kept.
    g_layout_view.drawing.clear_texts();
    const t_interface_settings_data& settings = g_interface_settings.settings;
    add_layout_texts(dc, *layout, g_layout_view.drawing, settings, settings.font, area.GetWidth(), zoom_ratio(), 1.0,
                     area.GetHeight(), g_text_line_height);
    g_layout_view.scale = g_layout_view.zoom * g_layout_view.fit_scale / g_layout_view.zoom_base;
    drawing_window->Refresh(false);
}

void t_main_trvl_window::on_notebook_page_changed(wxBookCtrlEvent&)
{
    // Entering the results page redraws the shown layout, or the first one when none is shown.
    if (notebook->GetSelection() == 1)
        redraw_layout(g_layout_view.current_layout_index == -1 ? 0 : g_layout_view.current_layout_index);
}
