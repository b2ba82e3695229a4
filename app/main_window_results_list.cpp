// The list of result layouts, the results shown afresh, the drawing's paint
// and size, and the notebook's page change. Not built yet: the events go on
// to the toolkit, and the drawing is painted white.

#include <wx/dcbuffer.h>

#include "app/main_trvl_window.h"

void t_main_trvl_window::fill_results_list() {}

void t_main_trvl_window::refresh_results() {}

void t_main_trvl_window::on_results_list_double_click(wxMouseEvent& event) { event.Skip(); }

void t_main_trvl_window::on_drawing_paint(wxPaintEvent&)
{
    // The window has no automatic background: a paint handler must paint.
    wxAutoBufferedPaintDC dc(drawing_window);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
}

void t_main_trvl_window::on_drawing_size(wxSizeEvent& event) { event.Skip(); }

void t_main_trvl_window::on_notebook_page_changed(wxBookCtrlEvent& event) { event.Skip(); }
